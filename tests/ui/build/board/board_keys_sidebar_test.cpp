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

}  // namespace
}  // namespace kvarelo::testing
