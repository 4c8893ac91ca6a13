// Long lists as a screen reader reads them: a drop-down of thousands of blocks and the list of
// thousands of links give every entry to the accessibility interface, and after the document is
// replaced they give the new document's entries and nothing of the old one.
#include <QAccessible>

#include "model/demo.h"
#include "model/question_chain.h"
#include "panels_fixture.h"
#include "ui/build/panels/panel_link_list.h"

namespace kvarelo::testing {
namespace {

using LongListsAccessible = PanelsWindow;

// The entries of a drop-down as its accessible list holds them.
QStringList spokenEntries(QComboBox* box) {
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(box);
    QAccessibleInterface* list = nullptr;
    for (int i = 0; combo && i < combo->childCount() && !list; ++i)
        if (combo->child(i)->role() == QAccessible::List) list = combo->child(i);
    QStringList entries;
    for (int i = 0; list && i < list->childCount(); ++i)
        entries << list->child(i)->text(QAccessible::Name);
    return entries;
}

// The rows of the link list as a screen reader reads them.
QStringList spokenLinks(panels::FlowLinkList* links) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(links);
    QStringList rows;
    for (int i = 0; list && i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        if (row->role() == QAccessible::ListItem) rows << row->text(QAccessible::Name);
    }
    return rows;
}

TEST_F(LongListsAccessible, EveryBlockAndLinkIsReadAndAReplacedDocumentLeavesNone) {
    constexpr int kBlocks = 3000;
    auto [nodes, rules] = questionChain(kBlocks);
    state().nodes = nodes;
    state().rules = rules;
    window->render();
    settle();

    FlowLinksPanel& p = flow();
    const QStringList blocks = spokenEntries(p.fromList());
    ASSERT_EQ(blocks.size(), kBlocks + 1);
    EXPECT_EQ(blocks.front(), QStringLiteral("— izaberi blok —"));
    EXPECT_EQ(blocks[1], QStringLiteral("Pitanje broj 0"));
    EXPECT_EQ(blocks.back(), QStringLiteral("Pitanje broj 2999"));

    const QStringList links = spokenLinks(p.linkList());
    ASSERT_EQ(links.size(), kBlocks - 1);
    EXPECT_TRUE(links.back().startsWith(QStringLiteral("2999. Dalje 2999")))
        << links.back().toStdString();
    EXPECT_TRUE(links.back().contains(QStringLiteral("Pitanje broj 2998")))
        << links.back().toStdString();

    loadDemo(state(), *window);
    settle();
    const QStringList example = spokenEntries(p.toList());
    ASSERT_EQ(example.size(), int(state().nodes.size()) + 1);
    for (size_t i = 0; i < state().nodes.size(); ++i)
        EXPECT_FALSE(example[int(i) + 1].startsWith(QStringLiteral("Pitanje broj ")));
    EXPECT_EQ(spokenLinks(p.linkList()).size(), int(state().rules.size()));
}

}  // namespace
}  // namespace kvarelo::testing
