// The sidebar while the arrow keys walk the board: the block editor follows each selection, and
// what the window shows of the side panel is what a full paint of it draws, though only what
// changed is painted again from one move to the next.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

#include "ui/build/board/board_keys_fixture.h"
#include "ui/build/panels/block_editor_panel.h"

namespace kvarelo::testing {
namespace {

class SidebarWhileWalking : public KeyboardWindow {
protected:
    BlockEditorPanel& editor() const { return *window->findChild<BlockEditorPanel*>(); }

    // The side panel that holds the block editor.
    QScrollArea& sidePanel() const {
        QWidget* w = &editor();
        while (w && !qobject_cast<QScrollArea*>(w)) w = w->parentWidget();
        return *qobject_cast<QScrollArea*>(w);
    }

    // The kind of block the editor names, as shown.
    QString shownKind() const {
        for (const QLabel* l : editor().findChildren<QLabel*>())
            if (l->isVisible() && (l->text() == QStringLiteral("Pitanje") ||
                                   l->text() == QStringLiteral("Ponuđeni odgovor") ||
                                   l->text() == QStringLiteral("Zaključak / rezultat")))
                return l->text();
        return QString();
    }

    // Pixels of the side panel where the window shows something else than a full paint draws.
    int stalePixels() {
        QScrollArea& panel = sidePanel();
        const QPoint origin = panel.mapTo(window.get(), QPoint(0, 0));
        const QImage shown = window->screen()
                                 ->grabWindow(window->winId(), origin.x(), origin.y(),
                                              panel.width(), panel.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage painted = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != painted.size()) return -1;
        int stale = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != painted.pixel(x, y)) ++stale;
        return stale;
    }

    // What the window shows of a widget.
    QImage shownOf(const QWidget* w) const {
        const QPoint origin = w->mapTo(window.get(), QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), w->width(), w->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The side panel's notes (small text) that show now.
    std::vector<QLabel*> shownNotes() const {
        std::vector<QLabel*> notes;
        for (QLabel* l : sidePanel().findChildren<QLabel*>())
            if (l->isVisible() && l->property("look").toString() == QStringLiteral("smallText"))
                notes.push_back(l);
        return notes;
    }

    // What a plain label with the note's text, look and place shows in the window in its stead:
    // the note as painted afresh, laid out and shaped for this paint alone.
    QImage freshPaintOf(QLabel* note) {
        QLabel twin(note->text(), note->parentWidget());
        twin.setProperty("look", note->property("look"));
        twin.setTextFormat(note->textFormat());
        twin.setWordWrap(note->wordWrap());
        twin.setAlignment(note->alignment());
        twin.setGeometry(note->geometry());
        QSizePolicy keepPlace = note->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        note->setSizePolicy(keepPlace);
        note->hide();
        twin.show();
        settle();
        const QImage fresh = shownOf(&twin);
        twin.hide();
        note->show();
        settle();
        return fresh;
    }
};

// Questions, answers and the conclusion in turns, so that the editor grows and shrinks and the
// controls under it move up and down; twice over, as the second pass meets controls it has
// shown before.
TEST_F(SidebarWhileWalking, TheEditorFollowsEachMoveAndThePanelShowsNoStalePixels) {
    showCycleDocument();
    tabToBoard();
    struct Move {
        Qt::Key key;
        const char* selected;
        const char* kind;
    };
    const Move moves[] = {
        {Qt::Key_Right, "a1", "Ponuđeni odgovor"}, {Qt::Key_Right, "c1", "Zaključak / rezultat"},
        {Qt::Key_Left, "a1", "Ponuđeni odgovor"},  {Qt::Key_Left, "q1", "Pitanje"},
        {Qt::Key_Down, "q2", "Pitanje"},           {Qt::Key_Right, "a2", "Ponuđeni odgovor"},
        {Qt::Key_Up, "a1", "Ponuđeni odgovor"},    {Qt::Key_Left, "q1", "Pitanje"},
        {Qt::Key_Right, "a1", "Ponuđeni odgovor"}, {Qt::Key_Right, "c1", "Zaključak / rezultat"},
    };
    for (const Move& m : moves) {
        key(m.key);
        SCOPED_TRACE(m.selected);
        ASSERT_EQ(state().selectedNodeId, m.selected);
        const Node& n = *findNode(state(), m.selected);
        EXPECT_EQ(shownKind(), QString::fromUtf8(m.kind));
        EXPECT_EQ(editor().textArea()->toPlainText().toStdString(), n.text);
        EXPECT_EQ(editor().keyField()->text().toStdString(), n.key);
        EXPECT_EQ(editor().typeList()->isVisible(), isQuestion(n));
        std::vector<QString> answers;
        for (const Node* a : offeredAnswers(state(), n.id))
            answers.push_back(QString::fromStdString(a->text));
        EXPECT_EQ(editor().listedAnswers(), isQuestion(n) ? answers : std::vector<QString>{});
        EXPECT_EQ(stalePixels(), 0);
    }
}

// Two blocks with the same text and key: moving from one to the other still starts the fields
// afresh, with nothing left to undo and the caret where a newly shown block puts it.
TEST_F(SidebarWhileWalking, ABlockWithTheSameTextStartsItsFieldsAfresh) {
    showCycleDocument();
    for (Node& n : state().nodes)
        if (n.id == "q2") {
            n.text = "Prvo pitanje";
            n.key = "q1";
        }
    window->render();
    settle();
    tabToBoard();
    QPlainTextEdit* area = editor().textArea();
    QLineEdit* keyField = editor().keyField();
    // The user moves the caret in both fields of q1 and types a letter into the key.
    QTextCursor caret = area->textCursor();
    caret.setPosition(3);
    area->setTextCursor(caret);
    keyField->setFocus();
    QTest::keyClick(keyField, Qt::Key_Home);
    QTest::keyClick(keyField, Qt::Key_X);
    QTest::keyClick(keyField, Qt::Key_Backspace);
    ASSERT_EQ(findNode(state(), "q1")->key, "q1");
    tabToBoard();
    key(Qt::Key_Down);
    ASSERT_EQ(state().selectedNodeId, "q2");
    EXPECT_EQ(area->toPlainText(), QStringLiteral("Prvo pitanje"));
    EXPECT_EQ(area->textCursor().position(), 0);
    EXPECT_FALSE(area->document()->isUndoAvailable());
    EXPECT_EQ(keyField->text(), QStringLiteral("q1"));
    EXPECT_EQ(keyField->cursorPosition(), 2);
    EXPECT_FALSE(keyField->isUndoAvailable());
}

// The notes that move up and down with the editor (its own notes and the sidebar's last one)
// show the pixels a fresh paint of their text draws, after the moves that move them and back.
TEST_F(SidebarWhileWalking, MovedNotesShowWhatAFreshPaintDraws) {
    showCycleDocument();
    tabToBoard();
    const struct {
        Qt::Key key;
        const char* selected;
    } moves[] = {{Qt::Key_Right, "a1"}, {Qt::Key_Right, "c1"}, {Qt::Key_Left, "a1"},
                 {Qt::Key_Left, "q1"},  {Qt::Key_Right, "a1"}, {Qt::Key_Left, "q1"}};
    for (const auto& m : moves) {
        key(m.key);
        SCOPED_TRACE(m.selected);
        ASSERT_EQ(state().selectedNodeId, m.selected);
        const std::vector<QLabel*> notes = shownNotes();
        ASSERT_FALSE(notes.empty());
        for (QLabel* note : notes) {
            SCOPED_TRACE(note->text().toStdString());
            const QImage shown = shownOf(note);
            EXPECT_EQ(shown, freshPaintOf(note));
        }
    }
}

// An edit of a block's text in the editor, then moves away and back, between kinds: the editor
// shows each block's text as it now is, and the question lists its answer's new text.
TEST_F(SidebarWhileWalking, TheEditorShowsEditedTextsAfterMovesAway) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Right);
    ASSERT_EQ(state().selectedNodeId, "a1");
    QPlainTextEdit* area = editor().textArea();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(area, "!");
    settle();
    ASSERT_EQ(findNode(state(), "a1")->text, "Da!");
    tabToBoard();
    const struct {
        Qt::Key key;
        const char* selected;
        const char* text;
        std::vector<QString> answers;
    } moves[] = {
        {Qt::Key_Left, "q1", "Prvo pitanje", {QStringLiteral("Da!"), QStringLiteral("Ne")}},
        {Qt::Key_Right, "a1", "Da!", {}},
        {Qt::Key_Right, "c1", "Kraj", {}},
        {Qt::Key_Left, "a1", "Da!", {}},
        {Qt::Key_Left, "q1", "Prvo pitanje", {QStringLiteral("Da!"), QStringLiteral("Ne")}},
    };
    for (const auto& m : moves) {
        key(m.key);
        SCOPED_TRACE(m.selected);
        ASSERT_EQ(state().selectedNodeId, m.selected);
        EXPECT_EQ(area->toPlainText(), QString::fromUtf8(m.text));
        EXPECT_EQ(editor().listedAnswers(), m.answers);
    }
}

}  // namespace
}  // namespace kvarelo::testing
