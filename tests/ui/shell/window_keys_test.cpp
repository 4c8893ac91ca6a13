/*
 * Checks who gets Backspace, Delete and Escape while a link is selected in the window. With the
 * focus in a control that edits or keeps keys, the link must survive and stay selected; with it on
 * an ordinary button, the board or the window itself, the keys delete the link or clear the
 * selection. The fixture selects a manual link and records the number of links, and the tests then
 * move the focus, send real key events and compare the state and the toolbar with that start.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <functional>

#include "model/queries.h"
#include "ui/build/board/board_view.h"
#include "ui/design/colour_picker.h"
#include "ui/looks/looks.h"
#include "ui/shell/build_sidebar.h"
#include "ui/shell/build_toolbar.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

class WindowKeys : public StartedWindow {
protected:
    // Picks the first link that is not automatic and leaves it selected. The assertion keeps a
    // test body from running with an empty id, which would mean no selection. The count is taken
    // last and stays fixed, so a test that deletes more than one link needs its own count.
    void SetUp() override {
        StartedWindow::SetUp();
        for (const FlowRule& r : state().rules)
            if (!r.autoLink) {
                linkId = r.id;
                break;
            }
        ASSERT_FALSE(linkId.empty());
        selectEdge(linkId);
        links = state().rules.size();
    }

    // The id goes into the state unchecked, so tests can also pass an empty one or one that
    // matches no link. The state is a plain field, so the window has to be told to render the
    // edges again.
    void selectEdge(const std::string& id) {
        state().selectedRuleId = id;
        window->renderEdges();
    }

    // Puts the focus on a control placed in the BUILD sidebar.
    void focus(QWidget* control) {
        // setParent() hides a widget, and a hidden widget cannot hold the focus, so show() must
        // come between the two calls. The sidebar also becomes the owner, which is why tests never
        // delete the controls they create.
        control->setParent(&window->buildSidebar());
        control->show();
        control->setFocus(Qt::OtherFocusReason);
        QWidget* focused = QApplication::focusWidget();
        // A compound control may pass the focus to a child, so either counts. Callers with such
        // controls send keys to QApplication::focusWidget() and not to the control.
        ASSERT_TRUE(focused == control || control->isAncestorOf(focused));
    }

    std::string linkId;
    size_t links = 0;
};

// Holds a factory and not a widget, because the parameters are created when the tests are
// registered, before a fixture has opened its window.
struct TextEntry {
    const char* name;
    std::function<QWidget*()> make;    // Test listings name the case, not its bytes.
    friend void PrintTo(const TextEntry& c, std::ostream* os) { *os << c.name; }
};

class KeysInTextEntry : public WindowKeys, public ::testing::WithParamInterface<TextEntry> {};

TEST_P(KeysInTextEntry, StayWithTheControlAndLeaveTheLinkSelected) {
    QWidget* control = GetParam().make();
    focus(control);
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape})
        QTest::keyClick(QApplication::focusWidget(), key);
    // The count would drop if Backspace or Delete reached the link, and the selection would be
    // empty if Escape got through, so both are compared.
    EXPECT_EQ(state().rules.size(), links);
    EXPECT_EQ(state().selectedRuleId, linkId);
    EXPECT_TRUE(window->toolbar().deleteLink()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, KeysInTextEntry,
    ::testing::Values(TextEntry{"TextField", [] { return looks::textField(); }},
                      TextEntry{"TextArea", [] { return looks::textArea(); }},
                      TextEntry{"DropDown", [] { return looks::dropDown(); }},
                      TextEntry{"EditableDropDown",
                                [] {
                                    auto* c = looks::dropDown();
                                    c->setEditable(true);
                                    return c;
                                }},
                      TextEntry{"NumberField", [] { return new QSpinBox; }},
                      TextEntry{"CheckBox",
                                [] { return new QCheckBox(QStringLiteral("Obavezno pitanje")); }},
                      TextEntry{"Slider", [] { return new QSlider(Qt::Horizontal); }},
                      TextEntry{"MarkedPicker",
                                [] {
                                    auto* b = new QPushButton(QStringLiteral("#4263eb"));
                                    // A button does not keep these keys by itself: on the export
                                    // button below, Backspace deletes the link. Here the mark has
                                    // to make the difference.
                                    looks::markKeepsKeys(b);
                                    return b;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowKeys, TheDesignSidebarsPickersKeepTheKeys) {
    // The colour pickers and the image file picker are buttons to the toolkit, yet they hold
    // the keys as text fields do.
    click(QStringLiteral("DESIGN"));
    QWidget* colour = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (dynamic_cast<ColourPicker*>(b)) colour = b;
    ASSERT_NE(colour, nullptr);
    for (QWidget* picker :
         {colour, static_cast<QWidget*>(button(QString::fromUtf8("Izaberi sliku…")))}) {
        ASSERT_NE(picker, nullptr);
        picker->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), picker);
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape})
            QTest::keyClick(picker, key);
        EXPECT_EQ(state().rules.size(), links) << picker->accessibleName().toStdString();
        EXPECT_EQ(state().selectedRuleId, linkId);
    }
}

TEST_F(WindowKeys, BackspaceInATextFieldEditsTheText) {
    auto* field = looks::textField();
    focus(field);
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Backspace);
    // The key must do its normal work in the field, not merely be kept from the link: "abc"
    // becomes "ab".
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(state().rules.size(), links);
}

TEST_F(WindowKeys, BackspaceOrDeleteOnAButtonDeletesTheSelectedLink) {
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        selectEdge(linkId);
        // Counted anew for each key, since the first deletion makes the fixture's count stale:
        // with 24 links, Backspace leaves 23 and Delete 22.
        const size_t before = state().rules.size();
        focus(window->buildSidebar().exportFile());
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(state().rules.size(), before - 1);
        EXPECT_EQ(findRule(state(), linkId), nullptr);
        EXPECT_FALSE(window->toolbar().deleteLink()->isVisible());
        // The next manual link, for the second key.
        for (const FlowRule& r : state().rules)
            if (!r.autoLink) {
                linkId = r.id;
                break;
            }
    }
}

TEST_F(WindowKeys, EscapeOnTheBoardClearsTheSelectionAndKeepsTheLink) {
    window->board().setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window->board(), Qt::Key_Escape);
    EXPECT_TRUE(state().selectedRuleId.empty());
    EXPECT_EQ(state().rules.size(), links);
    EXPECT_FALSE(window->toolbar().deleteLink()->isVisible());
}

TEST_F(WindowKeys, ActInEveryMode) {
    window->setMode(Mode::Run);
    // With the focus on the window itself, no control can take the key first.
    window->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(state().rules.size(), links - 1);
}

TEST_F(WindowKeys, DoNothingWithoutASelectedLink) {
    selectEdge("");
    window->setFocus(Qt::OtherFocusReason);
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape})
        QTest::keyClick(window.get(), key);
    // A selection naming a link that no longer exists counts as none.
    selectEdge("r_vanished");
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_EQ(state().rules.size(), links);
    // The key neither deletes a link nor tidies up the selection, so the unmatched id stays as it
    // was.
    EXPECT_EQ(state().selectedRuleId, "r_vanished");
}

}  // namespace
}  // namespace kvarelo::testing
