/*
 * Drives DESIGN mode through the window's own widgets and checks what the sidebar, the preview
 * card and the stage show against the document state behind them. A test usually loads the small
 * document and opens one block's screen, which puts a draft of its design in the state. Edits made
 * by typing, by the controls or through updateCurrentDesign change that draft and the preview at
 * once, while the stored design and the exported JSON change only on saving. Fields written
 * straight into the state show nothing by themselves, so a render or a later update has to follow
 * them. The fixture's window, sidebar and view are shared by the steps of a test, so the order of
 * clicks between BUILD, DESIGN and RUN matters.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QLineEdit>
#include <QSlider>
#include <QPushButton>
#include <QScrollBar>

#include "design_fixture.h"
#include "model/design_draft.h"
#include "model/editing.h"
#include "model/json_writer.h"
#include "model/visual_style.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/design/design_entry.h"
#include "ui/design/design_sidebar_boxes.h"
#include "ui/design/preview_stage.h"
#include "ui/run/run_view.h"
#include "ui/shell/status_overlay.h"

namespace kvarelo::testing {
namespace {

using DesignPreview = DesignWindow;

TEST_F(DesignPreview, AnEmptyDocumentShowsNoScreenAndIgnoresTheControls) {
    // The lists are emptied directly in the state, so the window learns of it only through the
    // render() that follows.
    state().nodes.clear();
    state().rules.clear();
    state().decisionRules.clear();
    window->render();
    click(QStringLiteral("DESIGN"));

    EXPECT_EQ(sidebar->currentBlock()->kindText(), QStringLiteral("Nije izabran ekran"));
    EXPECT_EQ(sidebar->currentBlock()->nameText(),
              QStringLiteral("Dvoklikni pitanje ili zaključak na BUILD dijagramu."));
    auto* empty = view->card().content()->findChild<QLabel*>();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), QStringLiteral("Dodaj pitanje ili zaključak u BUILD režimu."));

    // With no screen open, the edits and both ways of saving must all come to nothing: no draft is
    // made, nothing turns dirty and no design is stored.
    typeInto(sidebar->titleArea(), QStringLiteral("Naslov"));
    sidebar->radiusSlider()->setValue(3);
    click(QStringLiteral("Ukloni sliku"));
    click(QStringLiteral("Sačuvaj samo za ovaj blok"));
    click(QStringLiteral("Sačuvaj dizajn za celo stablo odlučivanja"));
    EXPECT_FALSE(state().designDraft);
    EXPECT_FALSE(state().designDirty);
    EXPECT_TRUE(state().screenDesign.empty());
    EXPECT_EQ(sidebar->saveState()->text(), QStringLiteral("Nema nesačuvanih izmena."));
}

TEST_F(DesignPreview, TheTitleShowsAsTypedAndBlanksFallBackToTheBlocksText) {
    useSmallDocument();
    openInDesign("q1");
    EXPECT_EQ(previewText("title")->text(), QStringLiteral("Koliko godina iskustva?"));

    typeInto(sidebar->titleArea(), QStringLiteral("<b>Iskustvo</b> & staž"));
    EXPECT_EQ(previewText("title")->text(), QStringLiteral("<b>Iskustvo</b> & staž"));
    // QLabel::text() returns the string it was given even when it draws it as rich text, so the
    // comparison above cannot tell the two apart. The format has to be checked as well.
    EXPECT_EQ(previewText("title")->textFormat(), Qt::PlainText);
    EXPECT_EQ(state().designDraft->title, "<b>Iskustvo</b> & staž");

    // Three spaces count as no title, so the block's own text comes back.
    typeInto(sidebar->titleArea(), QStringLiteral("   "));
    EXPECT_EQ(previewText("title")->text(), QStringLiteral("Koliko godina iskustva?"));

    // Only the outer blanks are trimmed: the two spaces at either end go, the line break in the
    // middle stays.
    typeInto(sidebar->subtitleArea(), QStringLiteral("  prvi red\ndrugi red  "));
    EXPECT_EQ(previewText("subtitle")->text(), QStringLiteral("prvi red\ndrugi red"));
}

TEST_F(DesignPreview, TheStepLineShowsTheKeyElseTheIdInUpperCase) {
    useSmallDocument();
    openInDesign("q1");
    EXPECT_EQ(previewText("step")->text(), QStringLiteral("Pitanje · q1"));
    // The capitals come from the font alone, so text() still gives the id as written, q1 and not
    // Q1.
    EXPECT_EQ(previewText("step")->font().capitalization(), QFont::AllUppercase);
    openInDesign("c1");
    EXPECT_EQ(previewText("step")->text(), QStringLiteral("Zaključak · c1"));
}

TEST_F(DesignPreview, AQuestionShowsItsAnswersOrADisabledField) {
    useSmallDocument();
    openInDesign("q1");
    auto buttons = view->card().content()->findChildren<AnswerButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Da"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Ne"));
    // Grid: two columns side by side.
    sidebar->layoutChoice()->setCurrentIndex(1);
    // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the
    // signal is sent by hand after the index is set.
    emit sidebar->layoutChoice()->activated(1);
    settle();
    // The buttons are looked up again because a change of layout may rebuild the card's content,
    // which would leave the earlier pointers dangling.
    buttons = view->card().content()->findChildren<AnswerButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
    EXPECT_LT(buttons[0]->x(), buttons[1]->x());

    openInDesign("q2");
    auto* field = view->card().content()->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Polje za odgovor"));
    // The hints are a set of flags, so the one of interest is masked out and others may be set
    // beside it.
    EXPECT_EQ(field->inputMethodHints() & Qt::ImhFormattedNumbersOnly,
              Qt::ImhFormattedNumbersOnly);
}

TEST_F(DesignPreview, AConclusionShowsItsColourBlockAndResultBox) {
    useSmallDocument();
    openInDesign("c1");
    EXPECT_TRUE(sidebar->conclusionColours()->isVisible());
    EXPECT_EQ(sidebar->currentBlock()->kindText(), QStringLiteral("Dizajniraš zaključak"));
    ASSERT_TRUE(previewText("conclusion"));
    EXPECT_EQ(previewText("conclusion")->text(), QStringLiteral("Primljen"));
    // A conclusion's text carries the role "conclusion" in place of "title", so a lookup by
    // "title" finds nothing here, just as "conclusion" finds nothing on a question below.
    EXPECT_FALSE(previewText("title"));

    // The result box: its own colours, or the accent's tints where they are empty; the title
    // 16 px inside its 1 px border.
    const auto resultBox = [this] {
        return dynamic_cast<ScreenBox*>(previewText("conclusion")->parentWidget());
    };
    ASSERT_TRUE(resultBox());
    EXPECT_EQ(resultBox()->look().background, QColor(0xee, 0xf2, 0xff));
    updateCurrentDesign(state(), *view, DesignTextField::ResultBg, "");
    updateCurrentDesign(state(), *view, DesignTextField::ResultBorder, "");
    // Both fallbacks are the accent 4263eb with a different alpha: 0x18 is 24 of 255, about 9 %,
    // for the fill, and 0x55 is 85 of 255, a third, for the border.
    EXPECT_EQ(resultBox()->look().background, QColor(0x42, 0x63, 0xeb, 0x18));
    EXPECT_EQ(resultBox()->look().border, QColor(0x42, 0x63, 0xeb, 0x55));
    updateCurrentDesign(state(), *view, DesignTextField::ResultBg, "#123456");
    EXPECT_EQ(resultBox()->look().background, QColor(0x12, 0x34, 0x56));
    // Positions are valid only once the layout has run. The one read next is relative to the
    // result box, so 1 + 16 = 17 holds wherever the box lies in the card.
    settle();
    EXPECT_EQ(previewText("conclusion")->geometry().topLeft(), QPoint(17, 17));

    openInDesign("q1");
    EXPECT_FALSE(sidebar->conclusionColours()->isVisible());
    EXPECT_FALSE(previewText("conclusion"));
}

TEST_F(DesignPreview, TheStageAndCardTakeTheDraftsColoursGliding) {
    useSmallDocument();
    openInDesign("q1");
    sidebar->radiusSlider()->setValue(30);
    // The reference is held across both updates and read again below, so it relies on them
    // changing the draft in place.
    ScreenDesign& draft = *state().designDraft;
    updateCurrentDesign(state(), *view, DesignTextField::PageBg, "#102030");
    updateCurrentDesign(state(), *view, DesignTextField::Accent, "#ff0000");

    const StageLook& target = view->stage().targetLook();
    EXPECT_EQ(target.page, QColor(0x10, 0x20, 0x30));
    // The stage's border is the accent at alpha 0x66, 102 of 255 or 40 %.
    EXPECT_EQ(target.border, QColor(0xff, 0x00, 0x00, 0x66));
    EXPECT_EQ(target.radius, 30);
    EXPECT_EQ(draft.radius, 30);
    // The change glides: not there at once, there after 0.15 s.
    EXPECT_NE(view->stage().shownLook(), target);
    // The wait runs the event loop, without which the animation would not advance.
    QTRY_COMPARE_WITH_TIMEOUT(view->stage().shownLook() == target, true, 1000);
    EXPECT_EQ(view->card().background(), QColor(Qt::white));
    EXPECT_EQ(view->card().radius(), 30);
}

TEST_F(DesignPreview, AShrinkingCardLeavesNoShadowBehind) {
    useSmallDocument();
    openInDesign("c1");
    // A tall picture above the result makes the card tall; removing it shrinks the card.
    QImage picture(300, 220, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Written straight into the draft; the update of the picture right after it is what brings
    // both to the preview.
    state().designDraft->imagePosition = "above";
    updateCurrentDesign(state(), *view, DesignTextField::ImageData,
                        "data:image/png;base64," + png.toBase64().toStdString());
    QTest::qWait(300);  // laid out, painted, and the look's glide over
    const int tallHeight = view->card().height();
    click(QStringLiteral("Ukloni sliku"));
    QTest::qWait(100);
    // The picture is 220 px high, so a loss of more than 200 px shows that its room went with it.
    // Without a real shrink the check below would prove nothing.
    ASSERT_LT(view->card().height(), tallHeight - 200);

    // What the window shows of the stage, away from the card's own shadow (24 px blur, 8 px
    // down): the page colour alone.
    PreviewStage& stage = view->stage();
    const QPoint origin = stage.mapTo(window.get(), QPoint(0, 0));
    // The pixels are taken from the screen, not with QWidget::grab(), which would paint the stage
    // afresh and so hide anything left over from the taller card.
    const QImage shown =
        window->screen()->grabWindow(window->winId(), origin.x(), origin.y(), stage.width(),
                                     stage.height()).toImage();
    // The image counts device pixels and the stage logical ones, so the sizes agree only at a
    // scale of 1. The loop depends on that, as it uses stage coordinates to index the image.
    ASSERT_EQ(shown.size(), stage.size());
    const QRect card = view->card().geometry();
    const QColor page = stage.shownLook().page;
    int stale = 0;
    for (int y = 20; y < stage.height() - 20; ++y) {
        // Whole rows are skipped, not just the card's width: a card from y = 100 to 299 leaves out
        // rows 71 to 328. The rows below that, which the taller card used to cover, are the ones
        // that matter.
        if (y > card.top() - 30 && y < card.bottom() + 30) continue;
        for (int x = 20; x < stage.width() - 20; ++x)
            if (shown.pixelColor(x, y) != page) ++stale;
    }
    EXPECT_EQ(stale, 0);
}

TEST_F(DesignPreview, OpeningAScreenFromTheBoardDropsUnsavedChangesButTheModeSwitchKeepsThem) {
    useSmallDocument();
    openInDesign("q1");
    typeInto(sidebar->titleArea(), QStringLiteral("Nesačuvano"));
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);

    click(QStringLiteral("BUILD"));
    click(QStringLiteral("DESIGN"));
    EXPECT_EQ(sidebar->titleArea()->toPlainText(), QStringLiteral("Nesačuvano"));
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);
    EXPECT_EQ(sidebar->saveState()->text(), QStringLiteral("Ima nesačuvanih izmena u ovom dizajnu."));

    click(QStringLiteral("BUILD"));
    // The same block is opened again on purpose: the draft is dropped even when the screen asked
    // for is the one already open.
    openDesignForNode(state(), *window, *window, "q1");
    EXPECT_EQ(state().mode, Mode::Design);
    EXPECT_EQ(sidebar->titleArea()->toPlainText(), QString());
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Neutral);
    // at() throws when there is no entry, so this also requires a stored design for q1, one that
    // the typed title never reached.
    EXPECT_EQ(state().screenDesign.at("q1").title, "");
}

TEST_F(DesignPreview, AnOfferedAnswerHasNoScreenOfItsOwn) {
    useSmallDocument();
    openDesignForNode(state(), *window, *window, "a1");
    EXPECT_EQ(state().mode, Mode::Build);
    EXPECT_EQ(window->status().message(),
              QStringLiteral("Ponuđeni odgovor nema zaseban ekran. Dizajnira se u okviru pitanja."));

    openDesignForNode(state(), *window, *window, "c1");
    EXPECT_EQ(state().mode, Mode::Design);
    EXPECT_EQ(state().selectedNodeId, "c1");
    EXPECT_EQ(sidebar->currentBlock()->nameText(), QStringLiteral("Primljen"));
    EXPECT_EQ(sidebar->currentBlock()->keyText(), QStringLiteral("BUILD ID: c1"));
    // Levels count questions and conclusions but not the answers between them: q1 is 1, and c1,
    // reached through the answer Da, is 2.
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 2"));
}

// The level shown follows the links: after links changed in BUILD, the screen open before shows
// its new level, and so does the next one opened.
TEST_F(DesignPreview, TheLevelShownFollowsTheLinksChangedMeanwhile) {
    useSmallDocument();
    openDesignForNode(state(), *window, *window, "c1");
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 2"));

    click(QStringLiteral("BUILD"));
    // q1 → Ne → q2 → c1, where q1 → Da → c1 was.
    createConnectionByDrag(state(), *window, "a2", "q2");
    createConnectionByDrag(state(), *window, "q2", "c1");
    // Until r3, the old link from Da, is deleted, c1 can be reached by both ways. Afterwards only
    // q1, q2, c1 is left, which makes its level 3.
    selectEdge(state(), *window, "r3");
    deleteSelectedEdge(state(), *window);
    // The screen is not opened anew here, only the mode changes, so the level must be worked out
    // again for a screen that was already open.
    click(QStringLiteral("DESIGN"));
    EXPECT_EQ(sidebar->currentBlock()->nameText(), QStringLiteral("Primljen"));
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 3"));

    openDesignForNode(state(), *window, *window, "q2");
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 2"));
    // A text typed into a block changes no level.
    setNodeText(state(), *window, "q2", "Drugo pitanje");
    window->render();
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 2"));
}

TEST_F(DesignPreview, ShowBuildBlockSelectsAndScrollsTheBoardToIt) {
    useSmallDocument();
    state().nodes[4].x = 500;
    state().nodes[4].y = 300;
    // At zoom 1 the block's coordinates are also pixels of scrolling, which the numbers expected
    // below rely on.
    window->board().setZoom(1, false);
    openInDesign("q2");
    click(QStringLiteral("Prikaži BUILD blok"));

    EXPECT_EQ(state().mode, Mode::Build);
    EXPECT_EQ(state().selectedNodeId, "q2");
    EXPECT_EQ(state().selectedDesignNodeId, "q2");
    QScrollBar* h = window->board().horizontalScrollBar();
    QScrollBar* v = window->board().verticalScrollBar();
    // The block at 500, 300 ends up 120 px from the left and the top of the view: 500 - 120 = 380
    // and 300 - 120 = 180. A scroll bar stops at its maximum, hence the min for a board too small
    // to scroll that far.
    QTRY_COMPARE_WITH_TIMEOUT(h->value(), std::min(380, h->maximum()), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(v->value(), std::min(180, v->maximum()), 2000);
}

TEST_F(DesignPreview, BackToTheDiagramWithoutAScreenOnlySwitchesToBuild) {
    state().nodes.clear();
    state().rules.clear();
    window->render();
    click(QStringLiteral("DESIGN"));
    click(QStringLiteral("Prikaži BUILD blok"));
    // With no screen there is no block to show, so the click leaves the mode alone.
    EXPECT_EQ(state().mode, Mode::Design);
    click(QStringLiteral("← Nazad na dijagram"));
    EXPECT_EQ(state().mode, Mode::Build);
}

TEST_F(DesignPreview, AnUnsavedDraftReachesNeitherRunNorTheFile) {
    useSmallDocument();
    openInDesign("q1");
    typeInto(sidebar->titleArea(), QStringLiteral("Samo nacrt"));

    EXPECT_EQ(documentToJson(state(), 0).find("Samo nacrt"), std::string::npos);
    // The consultation's screen, as RUN draws it.
    const auto runTitle = [this] {
        click(QStringLiteral("RUN"));
        click(QStringLiteral("Pokreni"));
        ConsultationView* run = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (auto* v = dynamic_cast<ConsultationView*>(w)) run = v;
        QString title;
        for (QLabel* l : run->card()->content()->findChildren<QLabel*>())
            if (l->property(kScreenTextRole).toString() == QLatin1String("title")) title = l->text();
        // Ending in DESIGN keeps the save button, clicked between the two calls, within reach.
        click(QStringLiteral("DESIGN"));
        return title;
    };
    EXPECT_EQ(runTitle(), QStringLiteral("Koliko godina iskustva?"));
    EXPECT_EQ(state().designDirty, true);  // the trip through RUN keeps the draft unsaved

    click(QStringLiteral("Sačuvaj samo za ovaj blok"));
    EXPECT_EQ(runTitle(), QStringLiteral("Samo nacrt"));
    EXPECT_NE(documentToJson(state(), 0).find("Samo nacrt"), std::string::npos);
}

TEST_F(DesignPreview, TheBoardAndTheBlockEditorOpenTheirScreenWithACleanDraft) {
    useSmallDocument();
    state().nodes[3].text = "Primljen\n";  // as the example's conclusions end
    openInDesign("q1");
    // The draft of q1 is made dirty first, so that the clean state after opening c1 shows it was
    // dropped.
    typeInto(sidebar->titleArea(), QStringLiteral("Nesačuvano"));
    click(QStringLiteral("BUILD"));

    // What a double-click on the conclusion's card asks for.
    emit window->board().openDesignRequested(QStringLiteral("c1"));
    EXPECT_EQ(state().mode, Mode::Design);
    EXPECT_EQ(state().selectedDesignNodeId, "c1");
    EXPECT_EQ(state().selectedNodeId, "c1");
    EXPECT_EQ(sidebar->currentBlock()->nameText(), QStringLiteral("Primljen"));
    EXPECT_FALSE(state().designDirty);
    EXPECT_EQ(state().screenDesign.at("q1").title, "");  // the other screen's draft is gone
    EXPECT_EQ(previewText("conclusion")->text(), QStringLiteral("Primljen"));

    click(QStringLiteral("BUILD"));
    // The selection is written straight into the state, so the block editor has to be rendered
    // before its button stands for q2.
    state().selectedNodeId = "q2";
    window->render();
    auto* editor = window->findChild<BlockEditorPanel*>();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->designButton(), Qt::LeftButton);
    EXPECT_EQ(state().mode, Mode::Design);
    EXPECT_EQ(state().selectedDesignNodeId, "q2");
    EXPECT_EQ(previewText("title")->text(), QStringLiteral("Broj godina"));
}

}  // namespace
}  // namespace kvarelo::testing
