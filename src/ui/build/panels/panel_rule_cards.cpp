#include "ui/build/panels/panel_rule_cards.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/build/panels/panel_looks.h"
#include "ui/build/panels/panel_text.h"
#include "ui/looks/looks.h"

namespace kvarelo::panels {
namespace {

// The card: 1 px border, 11 px padding, 10 px between cards; the name line 8 px above the
// conditions; a condition line has 3 px above and below and a line height of 1.4 at 12 px; a
// join pill 2 px above and below; the result 7 px below the conditions with 7 px between its
// dashed rule and its text; the action line 9 px below.
// The style sheet's borders (the card's, the result's dashed rule) are already outside the
// layouts' room.
constexpr int kPadding = 11;
constexpr int kCardGap = 10;
constexpr int kNameBelow = 8;
constexpr int kConditionPad = 3;
constexpr qreal kConditionLineHeight = 12 * 1.4;
constexpr int kPillMargin = 2;
constexpr int kResultAbove = 7;
constexpr int kResultRuleBelow = 7;
constexpr int kActionAbove = 9;

QString numbered(int number, const QString& name) {
    return QStringLiteral("%1. %2").arg(number).arg(name);
}

}  // namespace

RuleCardList::RuleCardList(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Zaključna pravila"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kCardGap);
    empty_ = looks::emptyState(QStringLiteral("Još nema zaključnih pravila."), this);
    layout_->addWidget(empty_);
}

QWidget* RuleCardList::buildCard(const RuleCardView& v, QLabel** nameLabel) {
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("ruleCard"));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    l->setSpacing(0);

    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    auto* name = looks::wrappedPlainLabel(QString(), card);
    name->setObjectName(QStringLiteral("ruleName"));
    top->addWidget(name, 1, Qt::AlignTop);
    top->addWidget(looks::badge(v.all ? QStringLiteral("AND") : QStringLiteral("OR"), card), 0,
                   Qt::AlignTop | Qt::AlignRight);
    l->addLayout(top);
    *nameLabel = name;

    // The name line's space below meets the first condition line, which keeps no space of its
    // own; without conditions it meets the result line's space above, and the larger applies.
    l->addSpacing(v.conditions.empty() ? std::max(kNameBelow, kResultAbove) : kNameBelow);
    bool first = true;
    for (const RuleCardView::Condition& c : v.conditions) {
        if (!first) {
            auto* pill = looks::plainLabel(v.all ? QStringLiteral("I") : QStringLiteral("ILI"), card);
            pill->setObjectName(QStringLiteral("joinPill"));
            pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            l->addSpacing(kPillMargin);
            l->addWidget(pill, 0, Qt::AlignLeft);
            l->addSpacing(kPillMargin);
        }
        first = false;
        auto* condition = new RunsLabel(card);
        condition->setObjectName(QStringLiteral("ruleCondition"));
        condition->setRuns({{c.question, true},
                            {QStringLiteral(" ") + c.op + QStringLiteral(" "), false},
                            {c.value, true}},
                           12, kConditionLineHeight);
        l->addSpacing(kConditionPad);
        l->addWidget(condition);
        l->addSpacing(kConditionPad);
    }

    auto* result = new QFrame(card);
    result->setObjectName(QStringLiteral("ruleResult"));
    auto* rl = new QVBoxLayout(result);
    rl->setContentsMargins(0, kResultRuleBelow, 0, 0);
    auto* resultText = looks::wrappedPlainLabel(QString(), result);
    resultText->setText(QStringLiteral("ONDA → ") + v.result);
    resultText->setObjectName(QStringLiteral("ruleResultText"));
    rl->addWidget(resultText);
    if (!v.conditions.empty()) l->addSpacing(kResultAbove);
    l->addWidget(result);

    auto* remove = new QPushButton(QStringLiteral("Obriši pravilo"), card);
    remove->setObjectName(QStringLiteral("deleteRule"));
    remove->setAccessibleDescription(v.name);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(remove, &QPushButton::clicked, this, [this, id = v.ruleId] {
        if (onDelete_) onDelete_(id);
    });
    l->addSpacing(kActionAbove);
    l->addWidget(remove, 0, Qt::AlignLeft);
    return card;
}

void RuleCardList::setRules(std::vector<RuleCardView> rules) {
    empty_->setVisible(rules.empty());

    std::vector<std::string> order;
    order.reserve(rules.size());
    std::unordered_map<std::string, Card> kept;
    std::unordered_map<std::string, int> seen;
    bool built = false;
    int number = 0;
    for (RuleCardView& v : rules) {
        // A read file may repeat an id; each of its rules still gets a card of its own.
        std::string key = v.ruleId;
        if (const int n = seen[key]++; n > 0) key += '\x1f' + std::to_string(n);

        Card card;
        const auto found = cards_.find(key);
        if (found != cards_.end() && found->second.view == v) {
            card = found->second;
            cards_.erase(found);
        } else {
            if (found != cards_.end()) {
                discard(found->second.frame);
                cards_.erase(found);
            }
            card.frame = buildCard(v, &card.name);
            card.view = std::move(v);
            built = true;
        }
        // The number follows the position, so it changes without the rest of the card.
        const QString title = numbered(++number, card.view.name);
        if (card.name->text() != title) card.name->setText(title);
        order.push_back(key);
        kept.emplace(key, card);
    }
    for (auto& [key, card] : cards_) discard(card.frame);
    cards_ = std::move(kept);

    if (built || order != order_) {
        for (const std::string& key : order) layout_->removeWidget(cards_.at(key).frame);
        for (const std::string& key : order) {
            QWidget* frame = cards_.at(key).frame;
            layout_->addWidget(frame);
            frame->show();
        }
    }
    order_ = std::move(order);
}

std::vector<QWidget*> RuleCardList::cards() const {
    std::vector<QWidget*> out;
    out.reserve(order_.size());
    for (const std::string& key : order_) out.push_back(cards_.at(key).frame);
    return out;
}

}  // namespace kvarelo::panels
