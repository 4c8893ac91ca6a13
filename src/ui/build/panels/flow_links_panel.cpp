#include "ui/build/panels/flow_links_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "model/editing.h"
#include "model/id_index.h"
#include "ui/build/panels/panel_choice_model.h"
#include "ui/build/panels/panel_link_list.h"
#include "ui/build/panels/panel_looks.h"
#include "ui/build/panels/panel_text.h"
#include "ui/looks/looks.h"

namespace kvarelo {

FlowLinksPanel::FlowLinksPanel(EditorState& state, EditorHooks& ui, QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui) {
    setAccessibleName(QStringLiteral("Veze toka"));
    panels::takeLooksAtPolish(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    looks::Column column(layout, false);

    column.add(looks::smallText(QStringLiteral("Najbrže je da prevučeš plavi kružić sa jednog "
                                               "bloka na drugi. Forma ispod je ručna alternativa."),
                                this));
    // The small text meets the form's frame with the frame's own space.
    auto* form = looks::framedSection(this);
    looks::setSpacing(form, 12, 12);
    looks::Column fields(looks::framedLayout(form), false);
    // Both block lists show the same entries, so they share one list of them.
    blocks_ = new panels::ChoiceModel(QStringLiteral("— izaberi blok —"), this);
    const auto blockList = [&](const QString& name) {
        auto* label = looks::fieldLabel(name, form);
        auto* list = looks::dropDown(form);
        list->setModel(blocks_);
        looks::label(label, list);
        fields.add(label);
        fields.add(list);
        return list;
    };
    const auto textField = [&](const QString& name, const QString& placeholder) {
        auto* label = looks::fieldLabel(name, form);
        auto* field = looks::textField(form);
        field->setPlaceholderText(placeholder);
        looks::label(label, field);
        fields.add(label);
        fields.add(field);
        return field;
    };
    from_ = blockList(QStringLiteral("OD BLOKA"));
    condition_ = textField(QStringLiteral("Oznaka veze"),
                           QStringLiteral("npr. Nastavi, Da, Standardni tok..."));
    to_ = blockList(QStringLiteral("DO BLOKA"));
    label_ = textField(QStringLiteral("Naziv veze"), QStringLiteral("npr. Nastavi na proveru"));
    add_ = looks::panelButton(QStringLiteral("＋ Dodaj vezu"), looks::ButtonVariant::Primary, form);
    looks::setSpacing(add_, 12, 0);
    fields.add(add_);
    connect(add_, &QPushButton::clicked, this, &FlowLinksPanel::addLink);
    column.add(form);

    column.add(looks::sectionHeading(QStringLiteral("Aktivne veze"), this));
    empty_ = looks::emptyState(QStringLiteral("Još nema pravila."), this);
    column.add(empty_);
    list_ = new panels::FlowLinkList(this);
    list_->hide();
    list_->onDelete([this](const std::string& ruleId) {
        const std::string id = ruleId;
        deleteRuleConnection(state_, ui_, id);
    });
    column.add(list_);
    column.finish(false);
    renderSelects();
}

std::string FlowLinksPanel::chosenId(const QComboBox* list) const {
    return blocks_->idAt(list->currentIndex());
}

void FlowLinksPanel::renderSelects() {
    const std::string from = chosenId(from_);
    const std::string to = chosenId(to_);
    std::vector<panels::ChoiceModel::Entry> entries;
    entries.reserve(state_.nodes.size());
    for (const Node& n : state_.nodes) entries.push_back({n.id, panels::oneLine(n.text)});
    // With the same blocks as before only changed texts are touched and both lists keep their
    // choices by themselves; otherwise each chooses its block again, or none when it is gone.
    blocks_->setEntries(std::move(entries));
    from_->setCurrentIndex(blocks_->rowOf(from));
    to_->setCurrentIndex(blocks_->rowOf(to));
}

void FlowLinksPanel::renderRules() {
    const bool none = state_.rules.empty();
    empty_->setVisible(none);
    list_->setVisible(!none);

    // Each block's text on one line, converted when a link first shows it, once however many
    // links do. An id names the first block that has it.
    IdIndex blocks(state_.nodes);
    for (int i = 0; i < int(state_.nodes.size()); ++i) blocks.add(i);
    std::vector<std::optional<QString>> texts(state_.nodes.size());
    const auto blockText = [&](const std::string& id) {
        const int at = blocks.findEvenEmpty(id);
        if (at == IdIndex::kNone) return QStringLiteral("?");
        std::optional<QString>& text = texts[size_t(at)];
        if (!text) text = panels::oneLine(state_.nodes[size_t(at)].text);
        return *text;
    };

    std::vector<panels::LinkCard> cards;
    cards.reserve(state_.rules.size());
    int number = 0;
    for (const FlowRule& r : state_.rules) {
        panels::LinkCard c;
        c.ruleId = r.id;
        c.number = ++number;
        c.label = r.label.empty() ? QStringLiteral("Pravilo") : panels::oneLine(r.label);
        c.isAuto = r.autoLink;
        c.from = blockText(r.from);
        c.condition = r.condition.empty() ? QStringLiteral("uvek") : panels::oneLine(r.condition);
        c.to = blockText(r.to);
        cards.push_back(std::move(c));
    }
    list_->setCards(std::move(cards));
}

void FlowLinksPanel::addLink() {
    const FlowLinkForm form{chosenId(from_), chosenId(to_), condition_->text().toStdString(),
                            label_->text().toStdString()};
    // A made link empties the two texts; both blocks stay chosen for the next link.
    if (addRule(state_, ui_, form)) {
        condition_->clear();
        label_->clear();
    }
}

}  // namespace kvarelo
