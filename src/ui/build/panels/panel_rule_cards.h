// The list of saved conclusion rules in the "Zaključna pravila" tab: one card for each rule with
// its name, AND / OR, its conditions joined by "I" / "ILI", its conclusion and "Obriši pravilo".
// A card is kept from one redraw to the next while its rule shows the same texts, so a redraw
// with unchanged rules builds nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kvarelo::panels {

// What one card shows, every text already on one line.
struct RuleCardView {
    struct Condition {
        QString question;  // the question's text, or "Obrisano pitanje"
        QString op;        // the operator's label
        QString value;
        bool operator==(const Condition&) const = default;
    };
    std::string ruleId;
    QString name;
    bool all = true;  // "AND" and "I"; otherwise "OR" and "ILI"
    std::vector<Condition> conditions;
    QString result;  // the conclusion's text, or "Obrisan rezultat"
    bool operator==(const RuleCardView&) const = default;
};

class RuleCardList : public QWidget {
public:
    explicit RuleCardList(QWidget* parent = nullptr);

    // Shows these cards, numbered from 1 in this order; with none, the empty-state box.
    void setRules(std::vector<RuleCardView> rules);
    // Called with the rule's id when its "Obriši pravilo" is clicked.
    void onDelete(std::function<void(const std::string&)> f) { onDelete_ = std::move(f); }

    // The cards in list order, for tests.
    std::vector<QWidget*> cards() const;
    QLabel* emptyState() const { return empty_; }

private:
    struct Card {
        RuleCardView view;
        QWidget* frame = nullptr;
        QLabel* name = nullptr;
    };
    QWidget* buildCard(const RuleCardView& view, QLabel** nameLabel);

    QVBoxLayout* layout_;
    QLabel* empty_;
    std::vector<std::string> order_;
    std::unordered_map<std::string, Card> cards_;
    std::function<void(const std::string&)> onDelete_;
};

}  // namespace kvarelo::panels
