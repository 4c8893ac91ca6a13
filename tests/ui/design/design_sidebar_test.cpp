#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorDialog>
#include <QImage>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "design_fixture.h"
#include "model/design_draft.h"
#include "ui/design/colour_picker.h"
#include "ui/design/design_sidebar_boxes.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/status_overlay.h"

namespace kvarelo::testing {
namespace {

using DesignControls = DesignWindow;

// A small picture in PNG form.
QByteArray pngOf(const QColor& colour) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(DesignControls, TheTitleSizeFieldFollowsTheRuleAndKeepsWhatWasTyped) {
    useSmallDocument();
    openInDesign("q1");
    QLineEdit* field = sidebar->titleSizeField();
    QSlider* slider = sidebar->titleSizeSlider();
    struct Case {
        const char* typed;
        double stored;
        int slider;
    } cases[] = {{"0", 22, 22}, {"", 22, 22}, {"abc", 22, 22}, {"10", 16, 16},
                 {"50", 36, 36}, {"20.5", 20.5, 21}};
    for (const Case& c : cases) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(state().designDraft->questionSize, c.stored) << c.typed;
        EXPECT_EQ(slider->value(), c.slider) << c.typed;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
    }

    slider->setValue(30);
    EXPECT_EQ(state().designDraft->questionSize, 30);
    EXPECT_EQ(field->text(), QStringLiteral("30"));
}

TEST_F(DesignControls, EveryControlChangesTheDraftOnly) {
    useSmallDocument();
    openInDesign("c1");
    const ScreenDesign saved = state().screenDesign.at("c1");

    sidebar->radiusSlider()->setValue(7);
    QComboBox* style = sidebar->buttonStyleChoice();
    style->setCurrentIndex(2);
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
    sidebar->titleArea()->setFocus();
    for (QWidget* control : std::initializer_list<QWidget*>{sidebar->layoutChoice(),
                                                            sidebar->radiusSlider()}) {
        const QPointF at(control->width() / 2.0, control->height() / 2.0);
        QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &wheel);
    }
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
    QColorDialog* dialog = picker->dialog();
    ASSERT_TRUE(dialog);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(state().designDraft->resultBorder, "#123456");
    dialog->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(state().designDraft->resultBorder, "#abcdef");  // lower case, as pickers give it
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);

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
    EXPECT_EQ(window->status().message(), QStringLiteral("Dizajn je sačuvan za 2 ekrana nivoa 1."));

    click(QStringLiteral("Vrati podrazumevani izgled"));
    EXPECT_EQ(sidebar->titleArea()->toPlainText(), QString());
    EXPECT_EQ(sidebar->radiusSlider()->value(), 16);
    EXPECT_EQ(sidebar->saveState()->look(), SaveStateLook::Unsaved);
    EXPECT_EQ(state().screenDesign.at("q1").title, "N");
}

TEST_F(DesignControls, RemovingAnAbsentImageStillMarksTheDraftUnsaved) {
    useSmallDocument();
    openInDesign("q1");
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
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    dialogs.imagePath = path.toStdString();
    const QByteArray first = pngOf(Qt::red);
    const QByteArray second = pngOf(Qt::blue);

    write(first);
    click(QStringLiteral("Izaberi sliku…"));
    QTRY_VERIFY_WITH_TIMEOUT(!sidebar->readingImage(), 2000);
    EXPECT_EQ(state().designDraft->imageData,
              "data:image/png;base64," + first.toBase64().toStdString());

    write(second);
    click(QStringLiteral("Izaberi sliku…"));
    QTRY_VERIFY_WITH_TIMEOUT(!sidebar->readingImage(), 2000);
    EXPECT_EQ(state().designDraft->imageData,
              "data:image/png;base64," + second.toBase64().toStdString());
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
    f.close();
    dialogs.imagePath = path.toStdString();

    sidebar->chooseImage();
    click(QStringLiteral("Ukloni sliku"));
    QTest::qWait(100);
    EXPECT_EQ(state().designDraft->imageData, "");

    dialogs.imagePath = dir.filePath(QStringLiteral("nema.png")).toStdString();
    sidebar->chooseImage();
    QTRY_VERIFY_WITH_TIMEOUT(!sidebar->readingImage(), 2000);
    EXPECT_EQ(window->status().message(), QStringLiteral("Slika nije mogla da se pročita."));
}

TEST_F(DesignControls, TheSidebarShowsTheLogicAndFitsThePanel) {
    click(QStringLiteral("DESIGN"));
    EXPECT_EQ(sidebar->logicSummary()->countsText(),
              QStringLiteral("%1 blokova · %2 veza · %3 zaključnih pravila")
                  .arg(state().nodes.size())
                  .arg(state().rules.size())
                  .arg(state().decisionRules.size()));
    EXPECT_EQ(sidebar->currentBlock()->levelText(), QStringLiteral("Nivo 1"));
    // No control makes the sidebar wider than the panel leaves it.
    EXPECT_LE(sidebar->minimumSizeHint().width(), sidebar->width());
    EXPECT_LE(sidebar->geometry().right(), window->leftPanel().viewport()->width());

    // Every control can be told by its name: a button by its text, the others by their label.
    for (QWidget* w : sidebar->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_FALSE(b->text().isEmpty() && b->accessibleName().isEmpty());
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                   qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

}  // namespace
}  // namespace kvarelo::testing
