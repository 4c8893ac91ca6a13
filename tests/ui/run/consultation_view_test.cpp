// The consultation screen through its widgets, as the user meets it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>

#include "model/editing.h"
#include "run_window.h"

namespace kvarelo::testing {
namespace {

using Consultation = RunWindow;

// What the content shows while no consultation has a current block; the tests expect it to be the
// only text there.
const QString kInitial = QString::fromUtf8("Izaberi početno pitanje i klikni „Pokreni“.");

TEST_F(Consultation, ARuleNamesItselfOnItsConclusionAndBackForgetsIt) {
    start();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Pitanje 1"),
                                    QString::fromUtf8("Koliko godina iskustva imaš?")}));
    ASSERT_EQ(answerButtons().size(), 2);
    // Nothing has been answered yet, so there is no step to go back to.
    EXPECT_FALSE(cardButton(QString::fromUtf8("← Nazad"))->isEnabled());

    QTest::mouseClick(answerButtons()[1], Qt::LeftButton);  // "2 ili više": the rule holds
    EXPECT_EQ(step(), QStringLiteral("Rezultat"));
    EXPECT_TRUE(showsText(QString::fromUtf8("Pogođeno pravilo: Iskusan kandidat")));
    EXPECT_TRUE(showsText(QStringLiteral("Primljen")));
    EXPECT_NE(cardButton(QStringLiteral("Pokreni ponovo")), nullptr);

    // Back takes the last answer away, and with it the conclusion and the rule that led there.
    press(QString::fromUtf8("← Nazad"));
    EXPECT_EQ(step(), QStringLiteral("Pitanje 1"));
    // The other way, through the links, reaches a conclusion with no rule line.
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    typeAnswer(QStringLiteral("Python"));
    typeAnswer(QStringLiteral("4"));
    EXPECT_EQ(step(), QStringLiteral("Rezultat"));
    EXPECT_TRUE(showsText(QStringLiteral("Junior")));
    // Checks that the rule named in the first round is really forgotten: this conclusion came
    // through links, so no line may begin with the rule's label.
    for (const QString& t : texts()) EXPECT_FALSE(t.startsWith(QString::fromUtf8("Pogođeno")));
    // The answers so far, oldest first, from the recorded texts.
    EXPECT_TRUE(showsText(QString::fromUtf8("Koliko godina iskustva imaš? → Manje od 2")));
    EXPECT_TRUE(showsText(QString::fromUtf8("Koji jezik koristiš? → Python")));
    EXPECT_TRUE(showsText(QString::fromUtf8("Broj projekata → 4")));
}

// The number shown is one more than the answers recorded, so it goes up with each answer and down
// again with each Back.
TEST_F(Consultation, TheStepNumberCountsTheRecordedAnswers) {
    start();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    EXPECT_EQ(step(), QStringLiteral("Pitanje 2"));
    typeAnswer(QStringLiteral("Go"));
    EXPECT_EQ(step(), QStringLiteral("Pitanje 3"));
    press(QString::fromUtf8("← Nazad"));
    EXPECT_EQ(step(), QStringLiteral("Pitanje 2"));
    press(QString::fromUtf8("← Nazad"));
    EXPECT_EQ(step(), QStringLiteral("Pitanje 1"));
    EXPECT_FALSE(cardButton(QString::fromUtf8("← Nazad"))->isEnabled());
    // With the last answer taken back the history is empty, and then its heading is not drawn
    // either.
    EXPECT_FALSE(showsText(QString::fromUtf8("Dosadašnji odgovori")));
}

TEST_F(Consultation, ABlankAnswerToARequiredQuestionDoesNothing) {
    start();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    // A redraw puts a new widget in place of the content, so comparing this pointer later shows
    // whether the card was drawn again.
    QWidget* screen = content();
    // typeAnswer() hands the text on by itself; the button is then pressed as well, so both ways
    // of answering are tried with blanks.
    typeAnswer(QStringLiteral("   "));
    press(QStringLiteral("Nastavi"));
    EXPECT_EQ(content(), screen);
    // The one answer is that of the first question; the blank one was not recorded.
    EXPECT_EQ(state().run.answers.size(), 1u);
    EXPECT_EQ(step(), QStringLiteral("Pitanje 2"));
}

TEST_F(Consultation, TheNumberFieldHandsOnANumberWithAPoint) {
    start();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    typeAnswer(QStringLiteral("Rust"));
    ASSERT_EQ(field()->placeholderText(), QStringLiteral("Unesi broj"));
    QTest::keyClicks(field(), QStringLiteral("3x,a5"));  // letters are not taken
    EXPECT_EQ(field()->text(), QStringLiteral("3,5"));
    press(QStringLiteral("Nastavi"));
    ASSERT_EQ(state().run.answers.size(), 3u);
    // The field shows the comma as typed, but the recorded answer has a point: "3,5" becomes
    // "3.5".
    EXPECT_EQ(state().run.answers.back().answer, "3.5");

    // An unfinished number hands on the empty text.
    press(QString::fromUtf8("← Nazad"));
    typeAnswer(QStringLiteral("1e"));
    // Back removed the 3.5, and the empty answer took its place, so there are three answers again.
    // Unlike the blank answer to a required question, it is recorded and the consultation goes on.
    ASSERT_EQ(state().run.answers.size(), 3u);
    EXPECT_EQ(state().run.answers.back().answer, "");
}

TEST_F(Consultation, EnteringRunKeepsAConsultationUnderWayAsDrawn) {
    start();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    QWidget* screen = content();
    // Edits made meanwhile do not redraw the card.
    state().nodes[3].text = "Promenjeno";
    click(QStringLiteral("BUILD"));
    // Even a full render of the window leaves the card alone; the old question text is still
    // expected on it below.
    window->render();
    click(QStringLiteral("RUN"));
    EXPECT_EQ(content(), screen);
    EXPECT_TRUE(showsText(QString::fromUtf8("Koji jezik koristiš?")));
}

// A link to the empty id leads to a missing block: the consultation is at "Kraj", not idle, so
// entering RUN again keeps that card.
TEST_F(Consultation, AKrajCardOfTheEmptyIdStaysOnEnteringRun) {
    // The rule that holds for "2 ili više" would lead to its conclusion before the link is
    // followed, so it has to go.
    state().decisionRules.clear();
    for (FlowRule& r : state().rules)
        if (r.from == "a2") r.to = "";
    start();
    QTest::mouseClick(answerButtons()[1], Qt::LeftButton);
    ASSERT_EQ(step(), QStringLiteral("Kraj"));
    // The current id is empty, so the state of the consultation cannot be told from this id alone.
    ASSERT_EQ(state().run.currentNodeId, "");
    QWidget* screen = content();
    click(QStringLiteral("BUILD"));
    click(QStringLiteral("RUN"));
    EXPECT_EQ(content(), screen);
    EXPECT_EQ(step(), QStringLiteral("Kraj"));
    EXPECT_TRUE(cardButton(QString::fromUtf8("← Nazad"))->isEnabled());
}

// A block passed through on the way applies its design (a block that is no screen has the
// default one): "Kraj" after it stands in those colours, not in the question's before it.
TEST_F(Consultation, KrajAfterAPassedBlockIsDrawnInThatBlocksDesign) {
    state().decisionRules.clear();
    // "p" is linked to "ghost", an id that no block has, so the way from the answer passes through
    // "p" and ends at a missing block.
    DocumentBuilder(state()).conclusion("p", "Prolaz").link("p", "ghost");
    state().nodes.back().type = "note";  // a block of another kind, as a file may hold
    for (FlowRule& r : state().rules)
        if (r.from == "a2") r.to = "p";
    // A colour unlike the default makes it visible whether "Kraj" still stands in the question's
    // design.
    state().screenDesign["q1"].pageBg = "#102030";
    start();
    ASSERT_EQ(view().pageColour(), QColor(0x10, 0x20, 0x30));
    QTest::mouseClick(answerButtons()[1], Qt::LeftButton);
    EXPECT_EQ(step(), QStringLiteral("Kraj"));
    // The current id is that of the missing block, while the colours come from "p", the last block
    // that was there.
    EXPECT_EQ(state().run.currentNodeId, "ghost");
    EXPECT_EQ(view().pageColour(), QColor(QString::fromStdString(defaultScreenDesign().pageBg)));
}

// The answer field of a question removed in BUILD meanwhile still answers it.
TEST_F(Consultation, NastaviAnswersAQuestionRemovedInBuildMeanwhile) {
    start();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    ASSERT_EQ(step(), QStringLiteral("Pitanje 2"));
    click(QStringLiteral("BUILD"));
    // The block goes from the document while its card stays on the screen, since entering RUN does
    // not redraw a consultation under way.
    removeNode(state(), *window, "q2");
    click(QStringLiteral("RUN"));
    ASSERT_EQ(step(), QStringLiteral("Pitanje 2"));
    QTest::keyClicks(field(), QStringLiteral(" Go "));
    press(QStringLiteral("Nastavi"));
    EXPECT_EQ(step(), QStringLiteral("Grana nije završena"));
    // The blanks around the typed text are cut off before it is used, so the message names „Go“
    // and not „ Go “.
    EXPECT_TRUE(showsText(QString::fromUtf8("Za odgovor „Go“ nije definisan sledeći blok.")));
    ASSERT_EQ(state().run.answers.size(), 2u);
    // The card remembers which question it asked, so the answer is recorded under "q2" although
    // the document no longer has that block.
    EXPECT_EQ(state().run.answers[1].questionId, "q2");
    EXPECT_TRUE(showsText(QString::fromUtf8("Koji jezik koristiš? → Go")));
}

TEST_F(Consultation, EnteringRunWithoutACurrentBlockShowsTheInitialTextInTheLastColours) {
    EXPECT_EQ(texts(), QStringList{kInitial});
    state().screenDesign["q1"].pageBg = "#102030";
    // "2 ili više" without its rule and its link leads nowhere: the dead end.
    state().decisionRules.clear();
    // The last link is the one from "2 ili više".
    state().rules.pop_back();
    start();
    QTest::mouseClick(answerButtons()[1], Qt::LeftButton);
    EXPECT_EQ(step(), QStringLiteral("Nedovršena grana"));
    EXPECT_TRUE(showsText(QString::fromUtf8("„2 ili više“ nema definisan sledeći korak.")));
    EXPECT_TRUE(cardButton(QString::fromUtf8("← Nazad"))->isEnabled());

    click(QStringLiteral("BUILD"));
    click(QStringLiteral("RUN"));
    // Unlike at "Kraj", no block is current at a dead end, so entering RUN puts the initial text
    // in place of the card.
    EXPECT_EQ(texts(), QStringList{kInitial});
    // The initial text has no design of its own: the page keeps the colour that q1 gave it.
    EXPECT_EQ(view().pageColour(), QColor(0x10, 0x20, 0x30));
    // The recorded answers stay in the consultation, unseen.
    EXPECT_EQ(state().run.answers.size(), 1u);
}

TEST_F(Consultation, WithoutAStartQuestionPokreniSaysSo) {
    state().nodes.clear();
    state().rules.clear();
    // The state was changed directly, so the window must be rendered for the start list to follow.
    window->render();
    QComboBox* list = view().startQuestions();
    // The list is not left empty: its single entry says that there are no questions.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QString::fromUtf8("— nema pitanja —"));
    for (const QString& button : {QStringLiteral("Pokreni"), QStringLiteral("Restart")}) {
        // Clears the message left by the button before, so that each button has to bring it up
        // itself.
        view().resetRunCard();
        click(button);
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8("Nema definisanog početnog pitanja.")});
    }
}

TEST_F(Consultation, TheStartListIsOrderedOnTheBoardAndKeepsItsChoice) {
    DocumentBuilder(state()).question("q9", "Drugi početak");
    state().nodes[0].x = 400;  // q1 now lies further from the corner than q9
    window->render();
    QComboBox* list = view().startQuestions();
    // Only q1 and q9 are listed; the questions reached through the links of other blocks are not
    // offered as a start.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemData(0).toString(), QStringLiteral("q9"));
    // Chooses q1, which has moved to the second place behind q9.
    list->setCurrentIndex(1);
    state().nodes[0].text = "Iskustvo\n(godine)";  // an edit elsewhere redraws the list
    window->renderAfterTextEdit();
    // The list was filled anew, but the choice is still the same question.
    EXPECT_EQ(list->currentData().toString(), QStringLiteral("q1"));
    // A list entry is one line, so the line break in the question's text is shown as a blank.
    EXPECT_EQ(list->currentText(), QStringLiteral("Iskustvo (godine)"));
    // "Restart" starts from the question chosen now.
    click(QStringLiteral("Restart"));
    EXPECT_EQ(state().run.currentNodeId, "q1");
}

TEST_F(Consultation, AScreenIsDrawnInItsSavedDesign) {
    ScreenDesign& d = state().screenDesign["q1"];
    d.title = "  Iskustvo  ";
    d.subtitle = "  Prvi red\nDrugi red ";
    d.pageBg = "#fafafa";
    d.cardBg = "#101010";
    d.textColor = "#eeeeee";
    d.accent = "#abcdef";
    d.radius = 4;
    d.answerLayout = "grid";
    d.buttonStyle = "solid";
    start();
    // Positions and widths are compared below, so the layout has to be finished first.
    settle();
    // Blanks around the title and the subtitle are cut off, but the line break inside the subtitle
    // is kept.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Pitanje 1"), QStringLiteral("Iskustvo"),
                                    QStringLiteral("Prvi red\nDrugi red")}));
    EXPECT_EQ(view().pageColour(), QColor(0xfa, 0xfa, 0xfa));
    EXPECT_EQ(view().card()->background(), QColor(0x10, 0x10, 0x10));
    // The card's border is not set by itself: it is the accent with an opacity of 0x66.
    EXPECT_EQ(view().card()->border(), QColor(0xab, 0xcd, 0xef, 0x66));
    EXPECT_EQ(view().card()->radius(), 4);

    const QList<AnswerButton*> buttons = answerButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(
        buttons[0]->accessibleName().isEmpty() ? buttons[0]->text() : buttons[0]->accessibleName(),
        QStringLiteral("Manje od 2"));
    // The solid style fills the button with the full accent and writes on it in white, not in the
    // design's text colour.
    EXPECT_EQ(buttons[0]->backgroundColour(), QColor(0xab, 0xcd, 0xef));
    EXPECT_EQ(buttons[0]->textColour(), QColor(Qt::white));
    // Two equal columns, side by side.
    EXPECT_EQ(buttons[0]->y(), buttons[1]->y());
    EXPECT_NEAR(buttons[0]->width(), buttons[1]->width(), 1);
    EXPECT_LT(buttons[0]->x(), buttons[1]->x());

    // A title of blanks only counts as none; the stack layout puts the answers one under the
    // other.
    d.title = " \n ";
    d.answerLayout = "stack";
    // The design was changed behind the card's back; starting again draws the first screen anew
    // with the new values.
    click(QStringLiteral("Restart"));
    settle();
    // The saved title is empty once trimmed, so the question's own text takes its place.
    EXPECT_EQ(texts().value(1), QString::fromUtf8("Koliko godina iskustva imaš?"));
    EXPECT_LT(answerButtons()[0]->y(), answerButtons()[1]->y());
}

TEST_F(Consultation, DocumentTextsAreShownAsPlainText) {
    // Markup, an entity and a line break in one text: the first two must appear letter for letter,
    // while the break and the blanks after it become one blank.
    state().nodes[0].text = "<b>Jezik</b>\n  &amp; alati";
    state().nodes[1].text = "<i>Da</i>";
    state().nodes[2].text = "R&D";
    start();
    // An "&" is a letter of the answer, not the mark of a keyboard shortcut.
    AnswerButton* ampersand = answerButtons()[1];
    // label() gives the answer as it was written, while text() is what Qt searches for a shortcut
    // mark, so the two are checked separately.
    EXPECT_EQ(ampersand->label(), QStringLiteral("R&D"));
    EXPECT_EQ(ampersand->accessibleName(), QStringLiteral("R&D"));
    EXPECT_TRUE(QKeySequence::mnemonic(ampersand->text()).isEmpty());

    EXPECT_EQ(texts().value(1), QStringLiteral("<b>Jezik</b> &amp; alati"));
    for (QLabel* l : content()->findChildren<QLabel*>()) {
        if (l->property(kScreenTextRole).toString() == QStringLiteral("title")) {
            // Without this format a QLabel guesses from the text whether it is rich text, and <b>
            // would be taken as markup.
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    }
    EXPECT_EQ(answerButtons()[0]->text(), QStringLiteral("<i>Da</i>"));

    state().rules.erase(state().rules.begin() + 2);  // a1 leads nowhere now
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    EXPECT_TRUE(showsText(QStringLiteral("<b>Jezik</b> &amp; alati → <i>Da</i>")));
    // The history lines are rich text, so the document's texts have to be escaped in them. The
    // check above looks at the text as read; this one looks at the label's raw text for the
    // escaped form.
    bool escaped = false;
    for (QLabel* l : content()->findChildren<QLabel*>())
        escaped |= l->text().contains(QStringLiteral("&lt;i&gt;Da&lt;/i&gt;"));
    EXPECT_TRUE(escaped);
}

// A picture this small is decoded at once, so the screen has it when it is drawn. Its height of 30
// is what the test below expects.
std::string smallPicture() {
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

TEST_F(Consultation, TheScreenImageStandsAboveOrBelowTheTextsOrNowhere) {
    // One question and one conclusion, as both kinds of screen carry an image; c3 is reached by
    // the second answer of q1.
    for (const char* screen : {"q1", "c3"}) {
        ScreenDesign& d = state().screenDesign[screen];
        d.imageData = smallPicture();
        d.subtitle = "Dodatni tekst";
        // "beside" is neither of the two known places, and such a value leaves the image out
        // altogether.
        for (const char* position : {"above", "below", "beside"}) {
            d.imagePosition = position;
            start();
            if (std::string(screen) == "c3") QTest::mouseClick(answerButtons()[1], Qt::LeftButton);
            settle();
            // Goes through all widgets and picks the images by their C++ type, hidden ones
            // included, so an image that is merely hidden would be counted as well.
            QList<ScreenImageView*> images;
            for (QWidget* w : content()->findChildren<QWidget*>())
                if (auto* image = dynamic_cast<ScreenImageView*>(w)) images << image;
            if (std::string(position) == "beside") {
                EXPECT_TRUE(images.isEmpty()) << screen;
                continue;
            }
            ASSERT_EQ(images.size(), 1) << screen << " " << position;
            ScreenImageView* image = images[0];
            EXPECT_TRUE(image->isVisible());
            EXPECT_EQ(image->height(), 30);  // never scaled up
            // The image against the subtitle, which stands near the top on both screens.
            QLabel* subtitle = nullptr;
            for (QLabel* l : content()->findChildren<QLabel*>())
                if (l->text() == QStringLiteral("Dodatni tekst")) subtitle = l;
            ASSERT_NE(subtitle, nullptr);
            // Both positions are converted to the content's coordinates, because y() alone counts
            // from a widget's own parent and the two parents may differ.
            const int imageY = image->mapTo(content(), QPoint()).y();
            const int subtitleY = subtitle->mapTo(content(), QPoint()).y();
            if (std::string(position) == "above")
                EXPECT_LT(imageY, subtitleY) << screen;
            else
                EXPECT_GT(imageY, subtitleY) << screen;
        }
    }
}

TEST_F(Consultation, ATypedAnswerWithNoWayOnEndsTheBranchWithAMessage) {
    // With a single link q2 goes on after any text, as with "Python" and "Rust" above; a second
    // link makes the typed text decide.
    DocumentBuilder(state()).link("q2", "c2", "java");  // q2 now has two ways, neither "Go"
    start();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    typeAnswer(QStringLiteral("  Go "));
    // The complete list of texts, in order: nothing else is on the card, and the answer that led
    // nowhere is in the history too.
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("Grana nije završena"),
                           QString::fromUtf8("Za odgovor „Go“ nije definisan sledeći blok."),
                           QString::fromUtf8("Dosadašnji odgovori"),
                           QString::fromUtf8("Koliko godina iskustva imaš? → Manje od 2"),
                           QString::fromUtf8("Koji jezik koristiš? → Go")}));
    EXPECT_TRUE(cardButton(QString::fromUtf8("← Nazad"))->isEnabled());
    press(QStringLiteral("Pokreni ponovo"));
    // Starting again drops the recorded answers, so the numbering begins anew.
    EXPECT_EQ(step(), QStringLiteral("Pitanje 1"));
}

TEST_F(Consultation, AnAnswerThatHasGoneDoesNothing) {
    start();
    // Only the document changes here; nothing is rendered, so the button for the removed answer is
    // still on the card and can be clicked.
    state().nodes.erase(state().nodes.begin() + 1);  // "Manje od 2" removed meanwhile
    QWidget* screen = content();
    QTest::mouseClick(answerButtons()[0], Qt::LeftButton);
    EXPECT_EQ(content(), screen);
    // The click neither recorded an answer nor moved on, so the consultation still waits at its
    // first question.
    EXPECT_TRUE(state().run.answers.empty());
}

}  // namespace
}  // namespace kvarelo::testing
