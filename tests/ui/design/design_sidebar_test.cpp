/*
 * Drives the sidebar of DESIGN through its own widgets and checks that each action lands in three
 * places: the draft held in the editor state, the controls themselves, and the box that tells
 * whether the draft is saved. All tests but the last put in the fixture's small document and then
 * open one of its screens, in that order, since opening drops the old draft and enters DESIGN by
 * the mode switch. Controls write to the draft; the design stored per block changes only through a
 * save button. Where a test writes to the draft directly, it must redraw before it looks at the
 * controls.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QColorDialog>
#include <QImage>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <functional>

#include "design_fixture.h"
#include "model/design_draft.h"
#include "ui/design/colour_picker.h"
#include "ui/design/number_field.h"
#include "ui/design/design_sidebar_boxes.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/status_overlay.h"

namespace kvarelo::testing {
namespace {

using DesignControls = DesignWindow;

// A small picture in PNG form.
QByteArray pngOf(const QColor& colour) {
    QImage image(4, 3, QImage::Format_RGB32);
    // A picture of one colour, so two colours give two different byte strings and a test can tell
    // which picture was read.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// What is typed stays in the field as it is, while the draft takes a usable number made from it.
// 10 stays "10" but is stored as 16, and 50 as 36, the ends of the range. 0, "-" and an emptied
// field store 22; 0 is not raised to 16 as 10 is.
TEST_F(DesignControls, TheTitleSizeFieldIsANumberFieldThatKeepsWhatWasTyped) {
    useSmallDocument();
    openInDesign("q1");
    NumberField* field = sidebar->titleSizeField();
    QSlider* slider = sidebar->titleSizeSlider();
    EXPECT_EQ(field->minimum(), 16);
    EXPECT_EQ(field->maximum(), 36);
    // Looks the label up at each call, so no pointer to it is kept across a redraw of the card.
    const auto drawnSize = [this] { return previewText("title")->font().pixelSize(); };
    struct Case {
        const char* typed;
        const char* shown;  // letters are refused
        double stored;
        // The slider and the drawn text hold whole pixels: 20.5 is stored as typed, but both of
        // these show 21.
        int slider;
        int drawn;
    } cases[] = {{"0", "0", 22, 22, 22},         {"", "", 22, 22, 22},
                 {"abc", "", 22, 22, 22},        {"10", "10", 16, 16, 16},
                 {"50", "50", 36, 36, 36},       {"20.5", "20.5", 20.5, 21, 21},
                 {"2x5", "25", 25, 25, 25},      {"-", "-", 22, 22, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setFocus();
        field->selectAll();
        // Emptying the field first makes each case independent of the one before. For the empty
        // case this key press is the whole input, as no characters follow it.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(state().designDraft->questionSize, c.stored);
        EXPECT_EQ(slider->value(), c.slider);
        EXPECT_EQ(drawnSize(), c.drawn);
    }

    // The arrow keys step whole numbers within the range, from whatever was typed.
    const struct {
        // A step goes to the next whole number, so 20.5 gives 21 or 20, not 21.5 or 19.5. From
        // outside the range it lands on the nearer end: 50 with Down gives 36, not 49, and 10 with
        // Up gives 16.
        const char* typed;
        Qt::Key key;
        const char* shown;
    } steps[] = {{"20.5", Qt::Key_Up, "21"},   {"20.5", Qt::Key_Down, "20"},
                 {"50", Qt::Key_Down, "36"},   {"36", Qt::Key_Up, "36"},
                 {"16", Qt::Key_Down, "16"},   {"10", Qt::Key_Up, "16"}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.typed);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        QTest::keyClick(field, c.key);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        // After a step the field and the draft agree, unlike after typing, so the expected number
        // can be read from the shown text.
        EXPECT_EQ(state().designDraft->questionSize, QString::fromUtf8(c.shown).toDouble());
    }

    // The other direction: moving the slider writes the draft and replaces the text of the field.
    slider->setValue(30);
    EXPECT_EQ(state().designDraft->questionSize, 30);
    EXPECT_EQ(field->text(), QStringLiteral("30"));
}

TEST_F(DesignControls, ChoosingTheEntryADropDownShowsChangesNothing) {
    useSmallDocument();
    openInDesign("q1");
    // A value only a read file can hold: its drop-down shows no entry.
    state().designDraft->answerLayout = "cards";
    // The draft was written past the controls, so they take up the value only with this redraw.
    view->renderDesign();
    // Chooses the entry in the drop-down's open list and confirms it with Enter, as the user does.
    const auto pick = [](QComboBox* box, int row) {
        // The choice has to go through the open list. QComboBox reports an activated entry even
        // when it is the one already shown, and this is the case under test; setting the box's
        // index would report nothing to the sidebar's handler for a user's choice.
        box->showPopup();
        QAbstractItemView* list = box->view();
        // Moves only the highlight in the list; the box takes the entry when Enter confirms it.
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
    };
    const struct {
        const char* name;
        QComboBox* box;
        // The member of the design that the drop-down writes, so one loop can check all three
        // drop-downs.
        std::string ScreenDesign::*field;
        int row;
        bool changes;
        std::string value;
    } cases[] = {
        {"the layout shown", sidebar->layoutChoice(), &ScreenDesign::answerLayout, -1, true, "stack"},
        {"the layout again", sidebar->layoutChoice(), &ScreenDesign::answerLayout, 0, false, "stack"},
        {"another layout", sidebar->layoutChoice(), &ScreenDesign::answerLayout, 1, true, "grid"},
        {"the style shown", sidebar->buttonStyleChoice(), &ScreenDesign::buttonStyle, 0, false,
         "outline"},
        {"another style", sidebar->buttonStyleChoice(), &ScreenDesign::buttonStyle, 2, true, "soft"},
        {"the position shown", sidebar->imagePositionChoice(), &ScreenDesign::imagePosition, 0,
         false, "above"},
        {"another position", sidebar->imagePositionChoice(), &ScreenDesign::imagePosition, 1, true,
         "below"},
    };
    // The order of the cases matters. The first turns "cards" into "stack", the second picks
    // "stack" again and must change nothing, and the third moves on to "grid".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving clears the mark of the previous case, so a dirty draft after the pick can come
        // only from this pick, and an unchanged one must leave the box at Saved.
        click(QStringLiteral("Sačuvaj samo za ovaj blok"));
        ASSERT_FALSE(state().designDirty);
        // Row -1: the first entry, chosen while the drop-down shows none.
        pick(c.box, c.row < 0 ? 0 : c.row);
        EXPECT_EQ(state().designDirty, c.changes);
        EXPECT_EQ(sidebar->saveState()->look(),
                  c.changes ? SaveStateLook::Unsaved : SaveStateLook::Saved);
        EXPECT_EQ((*state().designDraft).*c.field, c.value);
    }
}

TEST_F(DesignControls, TheSaveStateBoxKeepsItsPaddingAndCornersInEveryLook) {
    useSmallDocument();
    openInDesign("q1");
    settle();
    SaveStateBox* box = sidebar->saveState();
    // The room of the text inside the box: 8 px / 10 px of padding inside the 1 px border, the
    // line's height of 1.45 spread above and below the one line.
    const auto insets = [box] {
        // QRect::right() is left + width - 1, hence the extra 1. In a box 200 px wide with 11 px
        // on each side the contents run from 11 to 188, and 200 - 1 - 188 gives 11 again.
        const QRect r = box->contentsRect();
        return QMargins(r.left(), r.top(), box->width() - 1 - r.right(),
                        box->height() - 1 - r.bottom());
    };
    const QMargins padded = insets();
    EXPECT_EQ(padded.left(), 11);
    EXPECT_EQ(padded.right(), 11);
    EXPECT_GE(padded.top(), 9);
    EXPECT_GE(padded.bottom(), 9);
    // Two borders of 1 px, two paddings of 8 px and a line of 12 * 1.45 = 17.4 px make 35.4, so a
    // height of 35 or 36 passes.
    EXPECT_NEAR(box->height(), 2 + 16 + 12 * 1.45, 1.0);
    const int oneLine = box->height();
    // The box as the panel shows it.
    QWidget* panel = box->parentWidget();
    // The box is later grabbed through this ancestor, because its rounded corners show what lies
    // behind it.
    while (panel && panel->property("look").toString() != QStringLiteral("sidePanelContent"))
        panel = panel->parentWidget();
    ASSERT_NE(panel, nullptr);

    const struct {
        const char* name;
        // The cases run in order, each on the state the last one left. The two changes use
        // different radii, 3 and 4, because a slider reports nothing when it is set to the value
        // it already has.
        std::function<void()> act;
        SaveStateLook look;
        QColor border;
        QColor background;
    } cases[] = {
        {"a change", [this] { sidebar->radiusSlider()->setValue(3); }, SaveStateLook::Unsaved,
         QColor(0xf0, 0xb4, 0x5c), QColor(0xff, 0xf8, 0xe8)},
        {"saved", [this] { click(QStringLiteral("Sačuvaj samo za ovaj blok")); },
         SaveStateLook::Saved, QColor(0xb8, 0xe3, 0xd4), QColor(0xef, 0xfa, 0xf6)},
        {"another change", [this] { sidebar->radiusSlider()->setValue(4); },
         SaveStateLook::Unsaved, QColor(0xf0, 0xb4, 0x5c), QColor(0xff, 0xf8, 0xe8)},
        {"drawn anew",
         [this] {
             // Saving first removes the unsaved change of the case before; the redraw then takes
             // the box from Saved back to Neutral.
             click(QStringLiteral("Sačuvaj samo za ovaj blok"));
             view->renderDesign();
         },
         SaveStateLook::Neutral, QColor(0xdf, 0xe4, 0xec), QColor(0xfa, 0xfb, 0xfe)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Lets the new look be laid out and painted before it is measured.
        QTest::qWait(20);
        ASSERT_EQ(box->look(), c.look);
        EXPECT_EQ(insets(), padded);
        // The bold text of the unsaved look may take a second line in a narrow panel.
        if (c.look != SaveStateLook::Unsaved) {
            EXPECT_EQ(box->height(), oneLine);
        }
        // Its border and fill, and its 9 px corners rounded off to the panel's white.
        const QImage shown =
            panel->grab(QRect(box->mapTo(panel, QPoint(0, 0)), box->size())).toImage();
        // The pixel positions below count in the box's own units, which holds only if the grabbed
        // image has the same size as the box.
        ASSERT_EQ(shown.size(), box->size());
        // Halfway down the left edge is border, clear of the corners. Row 3 is below the 1 px
        // border and above the text, which starts at row 9 or lower, so it shows the plain fill.
        EXPECT_EQ(shown.pixelColor(0, box->height() / 2), c.border);
        EXPECT_EQ(shown.pixelColor(box->width() / 2, 3), c.background);
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::white));
        // Still outside the rounding: the middle of this pixel is 7.5 px from the arc's centre in
        // both directions, about 10.6 px in all, more than the radius of 9.
        EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white));
    }
}

TEST_F(DesignControls, EveryControlChangesTheDraftOnly) {
    useSmallDocument();
    openInDesign("c1");
    // A copy, not a reference, so that a control writing to the stored design would show up in the
    // comparison at the end. The small document starts with no stored designs, so opening the
    // screen must have made this entry, or at() would throw.
    const ScreenDesign saved = state().screenDesign.at("c1");

    sidebar->radiusSlider()->setValue(7);
    QComboBox* style = sidebar->buttonStyleChoice();
    style->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so the test emits it
    // itself.
    emit style->activated(2);
    QComboBox* position = sidebar->imagePositionChoice();
    position->setCurrentIndex(1);
    emit position->activated(1);
    typeInto(sidebar->subtitleArea(), QStringLiteral("Opis"));

    const ScreenDesign& d = *state().designDraft;
    EXPECT_EQ(d.radius, 7);
    EXPECT_EQ(d.buttonStyle, "soft");
    EXPECT_EQ(d.imagePosition, "below");
    EXPECT_EQ(d.subtitle, "Opis");
    EXPECT_TRUE(state().designDirty);
    EXPECT_EQ(state().screenDesign.at("c1"), saved);
}

TEST_F(DesignControls, TheWheelScrollsPastDropDownsAndSlidersWithoutChangingThem) {
    useSmallDocument();
    openInDesign("q1");
    window->activateWindow();
    // The focus lies in the title area, so neither control under the wheel has it.
    sidebar->titleArea()->setFocus();
    for (QWidget* control : std::initializer_list<QWidget*>{sidebar->layoutChoice(),
                                                            sidebar->radiusSlider()}) {
        const QPointF at(control->width() / 2.0, control->height() / 2.0);
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &wheel);
    }
    // The values a fresh design starts with, so the notch moved neither control.
    EXPECT_EQ(state().designDraft->answerLayout, "stack");
    EXPECT_EQ(state().designDraft->radius, 16);
    EXPECT_FALSE(state().designDirty);
}

TEST_F(DesignControls, AColourFollowsThePickAndCancellingTakesItBack) {
    useSmallDocument();
    openInDesign("c1");
    ColourPicker* picker = sidebar->colourPicker(DesignTextField::ResultBorder);
    // An empty value shows its stand-in colour; the draft keeps it empty until a pick.
    state().designDraft->resultBorder = "";
    view->renderDesign();
    EXPECT_EQ(picker->colourText(), QStringLiteral("#c7d2fe"));
    EXPECT_EQ(state().designDraft->resultBorder, "");

    picker->openDialog();
    // openDialog returns while the dialog is still open, which lets the test work in it.
    QColorDialog* dialog = picker->dialog();
    ASSERT_TRUE(dialog);
    // The draft follows the dialog's current colour at once, before anything is accepted.
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(state().designDraft->resultBorder, "#123456");
    dialog->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(state().designDraft->resultBorder, "#abcdef");  // lower case, as pickers give it
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);

    // Cancelling writes back the colour the picker showed when the dialog opened. The draft
    // therefore ends with "#c7d2fe" written out, although it held no colour of its own before.
    dialog->reject();
    EXPECT_EQ(state().designDraft->resultBorder, "#c7d2fe");
    EXPECT_EQ(picker->colourText(), QStringLiteral("#c7d2fe"));
}

TEST_F(DesignControls, TheSaveStateBoxGoesFromSavedToUnsavedWithTheNextChange) {
    useSmallDocument();
    openInDesign("q1");
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Neutral);
    typeInto(sidebar->titleArea(), QStringLiteral("N"));
    click(QStringLiteral("Sačuvaj samo za ovaj blok"));
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Saved);
    EXPECT_EQ(sidebar->saveState()->text(), QStringLiteral("Dizajn je sačuvan samo za ovaj blok."));
    EXPECT_EQ(window->status().message(), QStringLiteral("Dizajn je sačuvan samo za ovaj blok."));

    sidebar->radiusSlider()->setValue(2);
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);
    EXPECT_EQ(sidebar->saveState()->text(), QStringLiteral("Ima nesačuvanih izmena u ovom dizajnu."));

    click(QStringLiteral("Sačuvaj dizajn za ekrane ovog nivoa"));
    EXPECT_EQ(sidebar->saveState()->text(), QStringLiteral("Dizajn je sačuvan za nivo 1."));
    // Saving for a level gives two different messages: the box names the level, the status also
    // counts the screens. Saving for one block shows the same text in both.
    EXPECT_EQ(window->status().message(), QStringLiteral("Dizajn je sačuvan za 2 ekrana nivoa 1."));

    // The reset works on the draft alone: the title empties and the radius returns to 16, but the
    // stored design keeps "N" until the next save, so the box shows Unsaved.
    click(QStringLiteral("Vrati podrazumevani izgled"));
    EXPECT_EQ(sidebar->titleArea()->toPlainText(), QString());
    EXPECT_EQ(sidebar->radiusSlider()->value(), 16);
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);
    EXPECT_EQ(state().screenDesign.at("q1").title, "N");
}

TEST_F(DesignControls, RemovingAnAbsentImageStillMarksTheDraftUnsaved) {
    useSmallDocument();
    openInDesign("q1");
    // The click itself marks the draft, whether or not there was an image. Drop-downs differ:
    // choosing the entry already shown leaves the draft unmarked.
    click(QStringLiteral("Ukloni sliku"));
    EXPECT_TRUE(state().designDirty);
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);
}

TEST_F(DesignControls, ChoosingTheSameImageTwiceReplacesItBothTimes) {
    useSmallDocument();
    openInDesign("q1");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slika.png"));
    const auto write = [&](const QByteArray& bytes) {
        // The file closes when the lambda ends, so its new bytes are on disk before the next click
        // makes the sidebar read it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    dialogs.imagePath = path.toStdString();
    const QByteArray first = pngOf(Qt::red);
    const QByteArray second = pngOf(Qt::blue);

    write(first);
    click(QStringLiteral("Izaberi sliku…"));
    // The click only starts the reading; this runs the event loop until it has ended, for at most
    // 2 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!sidebar->readingImage(), 2000);
    EXPECT_EQ(state().designDraft->imageData,
              "data:image/png;base64," + first.toBase64().toStdString());

    write(second);
    click(QStringLiteral("Izaberi sliku…"));
    QTRY_VERIFY_WITH_TIMEOUT(!sidebar->readingImage(), 2000);
    EXPECT_EQ(state().designDraft->imageData,
              "data:image/png;base64," + second.toBase64().toStdString());
    // The user was asked for a file both times, so the second picture did not come from a
    // remembered choice.
    EXPECT_EQ(dialogs.imageRequests, 2);
    EXPECT_TRUE(state().designDirty);
}

TEST_F(DesignControls, AReadingOutrunByRemovingTheImageIsDropped) {
    useSmallDocument();
    openInDesign("q1");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slika.png"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pngOf(Qt::green));
    // Closed by hand because f lives on to the end of the test, and unwritten bytes would be
    // missing from the reading.
    f.close();
    dialogs.imagePath = path.toStdString();

    sidebar->chooseImage();
    click(QStringLiteral("Ukloni sliku"));
    // Nothing is expected to happen, so there is no condition to wait for; the fixed time gives a
    // late result the chance to arrive and be caught by the check.
    QTest::qWait(100);
    EXPECT_EQ(state().designDraft->imageData, "");

    // This file was never made, so the reading must end by itself and report the failure.
    dialogs.imagePath = dir.filePath(QStringLiteral("nema.png")).toStdString();
    sidebar->chooseImage();
    QTRY_VERIFY_WITH_TIMEOUT(!sidebar->readingImage(), 2000);
    EXPECT_EQ(window->status().message(), QStringLiteral("Slika nije mogla da se pročita."));
}

TEST_F(DesignControls, TheSidebarShowsTheLogicAndFitsThePanel) {
    // Keeps the document the window started with, and takes the expected counts from the state
    // instead of fixed numbers.
    click(QStringLiteral("DESIGN"));
    EXPECT_EQ(sidebar->logicSummary()->countsText(),
              QStringLiteral("%1 blokova · %2 veza · %3 zaključnih pravila")
                  .arg(state().nodes.size())
                  .arg(state().rules.size())
                  .arg(state().decisionRules.size()));
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 1"));
    // No control makes the sidebar wider than the panel leaves it.
    EXPECT_LE(sidebar->minimumSizeHint().width(), sidebar->width());
    // The right edge is in the coordinates of the sidebar's parent, and it must not pass the width
    // that the scrolled panel can show.
    EXPECT_LE(sidebar->geometry().right(), window->leftPanel().viewport()->width());

    // Every control can be told by its name: a button by its text, the others by their label.
    for (QWidget* w : sidebar->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_FALSE(b->text().isEmpty() && b->accessibleName().isEmpty());
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                   qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                   // A number field's own editor is read as part of the field.
                   (qobject_cast<QLineEdit*>(w) &&
                    !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))) {
            // A failure names the widget's class, since a control without a name has nothing else
            // to be told by.
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

}  // namespace
}  // namespace kvarelo::testing
