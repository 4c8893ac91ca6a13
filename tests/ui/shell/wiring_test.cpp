/*
 * Drives the window's buttons with mouse clicks and checks that each one reaches the document and
 * that the toolbar follows. Most tests start from the built-in example of 25 blocks and 24 links,
 * so the expected counts build on those numbers. The fake dialogs supply the answers and file
 * paths, which must be set before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/editing.h"
#include "model/queries.h"
#include "ui/shell/build_toolbar.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

using Wiring = StartedWindow;

TEST_F(Wiring, AddBlockButtonsAddAQuestionAndAConclusion) {
    click(QString::fromUtf8("＋ Novo pitanje"));
    ASSERT_EQ(state().nodes.size(), 26u);
    EXPECT_TRUE(isQuestion(state().nodes.back()));
    click(QString::fromUtf8("＋ Samostalni odgovor / rezultat"));
    ASSERT_EQ(state().nodes.size(), 27u);
    EXPECT_TRUE(isConclusion(state().nodes.back()));
    // The example's 25 blocks and the two new ones make 27. Neither comes with a link, so the 24
    // stays.
    EXPECT_EQ(window->toolbar().summary(),
              QString::fromUtf8("27 blokova · 24 veza · 2 zaključnih pravila"));
}

TEST_F(Wiring, ClearAllAsksFirstAndClearsOnlyOnYes) {
    dialogs.answerYes = false;
    click(QString::fromUtf8("Obriši sve"));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], "Obrisati sve blokove i pravila?");
    EXPECT_EQ(state().nodes.size(), 25u);

    // The refusal above left all 25 blocks in place, so the same click now differs only in the
    // answer.
    dialogs.answerYes = true;
    click(QString::fromUtf8("Obriši sve"));
    EXPECT_TRUE(state().nodes.empty());
    EXPECT_EQ(window->toolbar().summary(),
              QString::fromUtf8("0 blokova · 0 veza · 0 zaključnih pravila"));

    click(QString::fromUtf8("Učitaj primer"));
    EXPECT_EQ(state().nodes.size(), 25u);
    EXPECT_EQ(state().selectedNodeId, "q_edu");
}

TEST_F(Wiring, ExportThenImportRestoresTheDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("primer.json")).toStdString();
    dialogs.savePath = path;
    click(QStringLiteral("Izvezi JSON"));
    EXPECT_EQ(dialogs.suggested, "kvarelo-sa-dizajnom.json");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));

    // The document is emptied between export and import, so the counts at the end can only come
    // from the file.
    dialogs.answerYes = true;
    click(QString::fromUtf8("Obriši sve"));
    ASSERT_TRUE(state().nodes.empty());

    dialogs.openPath = path;
    click(QStringLiteral("Uvezi JSON"));
    EXPECT_EQ(dialogs.openRequests, 1);
    EXPECT_EQ(state().nodes.size(), 25u);
    EXPECT_EQ(state().rules.size(), 24u);
}

TEST_F(Wiring, DeleteLinkButtonFollowsTheSelectionAndDeletesIt) {
    const std::string id = state().rules.back().id;
    selectEdge(state(), *window, id);
    EXPECT_TRUE(window->toolbar().deleteLink()->isVisible());
    click(QString::fromUtf8("Obriši vezu"));
    EXPECT_EQ(findRule(state(), id), nullptr);
    EXPECT_EQ(state().rules.size(), 23u);
    EXPECT_FALSE(window->toolbar().deleteLink()->isVisible());
}

TEST_F(Wiring, ZoomButtonsStepByATenthAndTheLabelFollows) {
    BuildToolbar& bar = window->toolbar();
    // Starting from 1.0 makes the steps predictable: three tenths up give 1.3, one down 1.2. The
    // comparison allows for rounding, as repeated tenths are not exact in binary.
    QTest::mouseClick(bar.zoomReset(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(state().zoom, 1.0);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(bar.zoomIn(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(state().zoom, 1.3);
    EXPECT_EQ(window->toolbar().zoomLabel(), "130%");
    QTest::mouseClick(bar.zoomOut(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(state().zoom, 1.2);
    EXPECT_EQ(window->toolbar().zoomLabel(), "120%");
}

TEST_F(Wiring, SummaryCountsAutomaticLinksAndKeepsItsWords) {
    // A question with three offered answers, and a conclusion reached from the first by a
    // manual link.
    dialogs.answerYes = true;
    click(QString::fromUtf8("Obriši sve"));
    addNode(state(), *window, "question");
    // A copy of the id, so it stays usable while more blocks are added to the list.
    const std::string q = state().nodes.back().id;
    // The wording does not bend to the number: one block still reads "blokova".
    EXPECT_EQ(window->toolbar().summary(),
              QString::fromUtf8("1 blokova · 0 veza · 0 zaključnih pravila"));
    for (const char* text : {"Da", "Ne", "Možda"}) addAnswerToQuestion(state(), *window, q, text);
    addNode(state(), *window, "answer");
    const std::string conclusion = state().nodes.back().id;
    // Links the first answer, "Da", to the conclusion. The question, three answers and the
    // conclusion make 5 blocks; three automatic links and this manual one make 4.
    createConnectionByDrag(state(), *window, offeredAnswers(state(), q)[0]->id, conclusion);
    EXPECT_EQ(window->toolbar().summary(),
              QString::fromUtf8("5 blokova · 4 veza · 0 zaključnih pravila"));
}

}  // namespace
}  // namespace kvarelo::testing
