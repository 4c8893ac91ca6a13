// The board as a screen reader sees it, in the real window: the list of cards with their names,
// descriptions and states, the links under their source cards, the item objects made only when
// asked for and kept across redraws, and the events that announce the focus, the selection and
// the changes, with keys pressed on the window.
#include "ui/build/board/board_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPlainTextEdit>

#include "model/editing.h"
#include "ui/build/board/board_keys_fixture.h"

namespace kvarelo::testing {
namespace {

struct Heard {
    QAccessible::Event type;
    QString name;
};

std::vector<Heard>* heard = nullptr;

void listen(QAccessibleEvent* e) {
    if (!heard) return;
    QAccessibleInterface* item = e->accessibleInterface();
    heard->push_back({e->type(), item ? item->text(QAccessible::Name) : QString()});
}

class BoardScreenReader : public KeyboardWindow {
protected:
    void SetUp() override {
        KeyboardWindow::SetUp();
        heard = &events;
        // The board's announcements; the platform has no accessibility offscreen, so Qt's own
        // update handler would hear nothing.
        BoardAccessibility::listenForTests(listen);
    }
    void TearDown() override {
        BoardAccessibility::listenForTests(nullptr);
        heard = nullptr;
        KeyboardWindow::TearDown();
    }

    QAccessibleInterface* boardItem() const {
        return QAccessible::queryAccessibleInterface(&board());
    }
    QAccessibleInterface* cardItem(int i) const { return boardItem()->child(i); }
    BoardAccessibility& accessibility() const { return *board().accessibility(); }

    // Whether an event of this kind was heard for an item of this name since the last clear.
    bool heardEvent(QAccessible::Event type, const QString& name) const {
        for (const Heard& h : events)
            if (h.type == type && h.name == name) return true;
        return false;
    }

    std::vector<Heard> events;
};

struct CardCase {
    const char* name;
    const char* description;
    std::vector<const char*> links;
};

TEST_F(BoardScreenReader, TheBoardIsAListOfCardsWithTheirLinksUnderThem) {
    showCycleDocument();
    QAccessibleInterface* list = boardItem();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Mreža pitanja i pravila"));
    // The dangling r5 and r6 are not drawn, and not told.
    const CardCase cases[] = {
        {"PITANJE: Prvo pitanje",
         "2 veze ka: Da, Ne; 1 veza od: Drugo pitanje",
         {"Da: Prvo pitanje → Da", "Ne: Prvo pitanje → Ne"}},
        {"PONUĐENI ODGOVOR: Da",
         "2 veze ka: Drugo pitanje, Kraj; 1 veza od: Prvo pitanje",
         {"Nastavi: Da → Drugo pitanje", "Dalje: Da → Kraj"}},
        {"PONUĐENI ODGOVOR: Ne", "1 veza od: Prvo pitanje", {}},
        {"PITANJE: Drugo pitanje",
         "1 veza ka: Prvo pitanje; 1 veza od: Da",
         {"Pravilo: Drugo pitanje → Prvo pitanje"}},
        {"ZAKLJUČAK / REZULTAT: Kraj", "1 veza od: Da", {}},
    };
    ASSERT_GE(list->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const CardCase& c = cases[i];
        SCOPED_TRACE(c.name);
        QAccessibleInterface* card = list->child(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->role(), QAccessible::ListItem);
        EXPECT_EQ(card->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(card->text(QAccessible::Description), QString::fromUtf8(c.description));
        EXPECT_EQ(card->parent(), list);
        EXPECT_EQ(list->indexOfChild(card), i);
        EXPECT_FALSE(card->rect().isEmpty());
        ASSERT_EQ(card->childCount(), int(c.links.size()));
        for (int l = 0; l < card->childCount(); ++l) {
            QAccessibleInterface* link = card->child(l);
            EXPECT_EQ(link->role(), QAccessible::Link);
            EXPECT_EQ(link->text(QAccessible::Name), QString::fromUtf8(c.links[size_t(l)]));
            EXPECT_EQ(link->parent(), card);
            EXPECT_EQ(card->indexOfChild(link), l);
        }
    }
    // After the cards, the view's own parts: the links' surface keeps its name.
    bool surface = false;
    for (int i = 5; i < list->childCount(); ++i)
        surface |= list->child(i)->text(QAccessible::Name) == QStringLiteral("Veze između blokova");
    EXPECT_TRUE(surface);
}

// A read file may repeat ids, or leave them empty: every block is a card of its own, found again
// where it stands, and the links hang under the first block of their source id and lead to the
// first of their target id, as the board draws them.
TEST_F(BoardScreenReader, RepeatedAndEmptyIdsAreCardsOfTheirOwn) {
    EditorState& s = state();
    const auto block = [](Node n, const char* text) {
        n.text = text;
        return n;
    };
    s.nodes = {block(makeQuestion("a", "k", 100, 100), "Prvo a"),
               block(makeConclusion("a", 500, 100), "Drugo a"),
               block(makeConclusion("", 100, 400), "Prvo bez id"),
               block(makeConclusion("", 500, 400), "Drugo bez id"),
               block(makeConclusion("a", 900, 100), "Treće a")};
    s.rules = {makeLink("x", "a", "", false), makeLink("x", "", "a", false),
               makeLink("y", "a", "a", false)};
    s.rules[0].label = "Prva x";
    s.rules[1].label = "Druga x";
    s.rules[2].label.clear();
    window->render();
    settle();

    const CardCase cases[] = {
        {"PITANJE: Prvo a",
         "2 veze ka: Prvo bez id, Prvo a; 2 veze od: Prvo bez id, Prvo a",
         {"Prva x: Prvo a → Prvo bez id", "Pravilo: Prvo a → Prvo a"}},
        {"ZAKLJUČAK / REZULTAT: Drugo a", "bez veza", {}},
        {"ZAKLJUČAK / REZULTAT: Prvo bez id",
         "1 veza ka: Prvo a; 1 veza od: Prvo a",
         {"Druga x: Prvo bez id → Prvo a"}},
        {"ZAKLJUČAK / REZULTAT: Drugo bez id", "bez veza", {}},
        {"ZAKLJUČAK / REZULTAT: Treće a", "bez veza", {}},
    };
    QAccessibleInterface* list = boardItem();
    for (int i = 0; i < 5; ++i) {
        const CardCase& c = cases[i];
        SCOPED_TRACE(c.name);
        QAccessibleInterface* card = list->child(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(card->text(QAccessible::Description), QString::fromUtf8(c.description));
        EXPECT_EQ(list->indexOfChild(card), i);
        ASSERT_EQ(card->childCount(), int(c.links.size()));
        for (int l = 0; l < card->childCount(); ++l) {
            QAccessibleInterface* link = card->child(l);
            EXPECT_EQ(link->text(QAccessible::Name), QString::fromUtf8(c.links[size_t(l)]));
            EXPECT_EQ(link->parent(), card);
            EXPECT_EQ(card->indexOfChild(link), l);
        }
    }
}

TEST_F(BoardScreenReader, ItemsAreMadeWhenAskedAndKeptAcrossRedraws) {
    // The example: nothing is made until a tool asks for a card.
    EXPECT_EQ(accessibility().builtItems(), 0u);
    QAccessibleInterface* list = boardItem();
    EXPECT_EQ(list->childCount() - int(state().nodes.size()) >= 0, true);
    EXPECT_EQ(accessibility().builtItems(), 0u);
    QAccessibleInterface* first = list->child(0);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("PITANJE: Stepen obrazovanja"));
    EXPECT_EQ(accessibility().builtItems(), 1u);
    const QAccessible::Id id = QAccessible::uniqueId(first);

    window->render();
    settle();
    EXPECT_EQ(list->child(0), first);
    EXPECT_EQ(QAccessible::uniqueId(list->child(0)), id);
    EXPECT_EQ(accessibility().builtItems(), 1u);

    // A card that goes takes its item with it, announced.
    events.clear();
    const std::string firstId = state().nodes.front().id;
    removeNode(state(), *window, firstId);
    settle();
    EXPECT_TRUE(
        heardEvent(QAccessible::ObjectDestroyed, QStringLiteral("PITANJE: Stepen obrazovanja")));
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_NE(list->child(0)->text(QAccessible::Name),
              QStringLiteral("PITANJE: Stepen obrazovanja"));
}

// On a board of 10,000 cards, a tool that opens the list and asks for one card, the focused one,
// or the links of one card makes the items of what it asked for and nothing else.
TEST_F(BoardScreenReader, ALargeBoardMakesOnlyTheItemsAskedFor) {
    // A tool that only asks: announcements, which make the items they speak of, are not heard.
    BoardAccessibility::listenForTests(nullptr);
    EditorState& s = state();
    s.nodes.clear();
    s.rules.clear();
    s.decisionRules.clear();
    for (int i = 0; i < 10000; ++i) {
        Node q = makeQuestion("q" + std::to_string(i), "k" + std::to_string(i), 40 + 300 * (i % 100),
                              40 + 200 * (i / 100));
        q.text = "Pitanje " + std::to_string(i);
        s.nodes.push_back(q);
        if (i > 0)
            s.rules.push_back(makeLink("r" + std::to_string(i), "q" + std::to_string(i - 1),
                                       q.id, false));
    }
    s.selectedNodeId = "q0";
    window->render();
    settle();
    ASSERT_EQ(accessibility().builtItems(), 0u);

    QAccessibleInterface* list = boardItem();
    EXPECT_GE(list->childCount(), 10000);
    EXPECT_EQ(accessibility().builtItems(), 0u);
    QAccessibleInterface* card = list->child(5000);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("PITANJE: Pitanje 5000"));
    EXPECT_EQ(card->text(QAccessible::Description),
              QStringLiteral("1 veza ka: Pitanje 5001; 1 veza od: Pitanje 4999"));
    EXPECT_EQ(accessibility().builtItems(), 1u);
    EXPECT_EQ(card->childCount(), 1);
    EXPECT_EQ(accessibility().builtItems(), 1u);
    EXPECT_EQ(card->child(0)->text(QAccessible::Name),
              QString::fromUtf8("Nastavi: Pitanje 5000 → Pitanje 5001"));
    EXPECT_EQ(accessibility().builtItems(), 2u);

    tabToBoard();
    QAccessibleInterface* focused = list->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("PITANJE: Pitanje 0"));
    EXPECT_EQ(accessibility().builtItems(), 3u);
    // Asked again, after a redraw: the same items, none more.
    window->render();
    settle();
    EXPECT_EQ(list->child(5000), card);
    EXPECT_EQ(accessibility().builtItems(), 3u);
}

TEST_F(BoardScreenReader, FocusAndSelectionAreAnnouncedAsTheKeysMove) {
    showCycleDocument();
    events.clear();
    tabToBoard();
    settle();
    const QString q1 = QStringLiteral("PITANJE: Prvo pitanje");
    const QString a1 = QString::fromUtf8("PONUĐENI ODGOVOR: Da");
    EXPECT_TRUE(heardEvent(QAccessible::Focus, q1));
    // The card's focus comes last, after the window's for the board, so that it is what a tool
    // presents.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, q1);
    EXPECT_EQ(boardItem()->focusChild(), cardItem(0));
    EXPECT_TRUE(cardItem(0)->state().focused);
    EXPECT_TRUE(cardItem(0)->state().selected);

    events.clear();
    key(Qt::Key_Right);
    EXPECT_TRUE(heardEvent(QAccessible::Focus, a1));
    EXPECT_TRUE(heardEvent(QAccessible::Selection, a1));
    EXPECT_TRUE(heardEvent(QAccessible::StateChanged, q1));
    EXPECT_TRUE(cardItem(1)->state().focused);
    EXPECT_TRUE(cardItem(1)->state().selected);
    EXPECT_FALSE(cardItem(0)->state().focused);
    EXPECT_FALSE(cardItem(0)->state().selected);

    // The link walk: the link is focused and selected, under its card.
    events.clear();
    key(Qt::Key_Down, Qt::ControlModifier);
    const QString r3 = QStringLiteral("Nastavi: Da → Drugo pitanje");
    EXPECT_TRUE(heardEvent(QAccessible::Focus, r3));
    EXPECT_TRUE(heardEvent(QAccessible::Selection, r3));
    QAccessibleInterface* link = cardItem(1)->child(0);
    EXPECT_EQ(link->text(QAccessible::Name), r3);
    EXPECT_TRUE(link->state().focused);
    EXPECT_TRUE(link->state().selected);
    EXPECT_EQ(boardItem()->focusChild(), link);

    // Deleted by the window-wide key: the link's item goes, its card tells one link fewer.
    events.clear();
    key(Qt::Key_Delete);
    EXPECT_TRUE(heardEvent(QAccessible::ObjectDestroyed, r3));
    EXPECT_TRUE(heardEvent(QAccessible::DescriptionChanged, a1));
    EXPECT_EQ(cardItem(1)->childCount(), 1);
    EXPECT_EQ(cardItem(1)->text(QAccessible::Description),
              QStringLiteral("1 veza ka: Kraj; 1 veza od: Prvo pitanje"));
    EXPECT_EQ(boardItem()->focusChild(), cardItem(1));
}

TEST_F(BoardScreenReader, APointerClickIsAnnouncedAndARenameToo) {
    showCycleDocument();
    QAccessibleInterface* q2 = cardItem(3);
    events.clear();
    BoardCard* card = board().items().card("q2");
    QTest::mouseClick(board().viewport(), Qt::LeftButton, {},
                      board().mapFromScene(card->pos() + QPointF(100, 70)));
    settle();
    EXPECT_TRUE(heardEvent(QAccessible::Selection, QStringLiteral("PITANJE: Drugo pitanje")));
    EXPECT_TRUE(q2->state().selected);

    events.clear();
    setNodeText(state(), *window, "q2", "Treće pitanje");
    settle();
    EXPECT_TRUE(heardEvent(QAccessible::NameChanged, QString::fromUtf8("PITANJE: Treće pitanje")));
    EXPECT_EQ(cardItem(3), q2);
}

TEST_F(BoardScreenReader, ActionsSelectAndFocusAsTheBoardDoes) {
    showCycleDocument();
    QAccessibleInterface* c1 = cardItem(4);
    ASSERT_NE(c1->actionInterface(), nullptr);
    c1->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(state().selectedNodeId, "c1");
    EXPECT_EQ(editorText(), QStringLiteral("Kraj"));

    QAccessibleInterface* a2 = cardItem(2);
    a2->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    settle();
    EXPECT_EQ(QApplication::focusWidget(), &board());
    EXPECT_EQ(board().keyboard().cursorId(), "a2");
    EXPECT_EQ(state().selectedNodeId, "a2");
    EXPECT_TRUE(a2->state().focused);

    QAccessibleInterface* cycle = cardItem(3)->child(0);
    cycle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(state().selectedRuleId, "r4");
    EXPECT_TRUE(cycle->state().selected);
}

}  // namespace
}  // namespace kvarelo::testing
