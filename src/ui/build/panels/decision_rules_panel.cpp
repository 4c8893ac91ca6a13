/*
 * Lets the user compose a conclusion rule in a form and shows the saved rules as cards below it.
 * The conditions being composed live in the state's draft, while the name, mode and result stay in
 * the form's widgets until saveRule collects them. Row handlers write each edit into the draft; a
 * new question or operator then runs renderDecisionBuilder again, which compares a fresh
 * rowSources snapshot with builtFrom_ to decide whether the rows can stay. The cards are drawn
 * separately by renderDecisionRules, which reads saved rules and never the draft.
 */
#include "ui/build/panels/decision_rules_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>
#include <unordered_map>

#include "inference/decision_rules.h"
#include "model/decision_editing.h"
#include "model/queries.h"
#include "ui/build/panels/panel_choice_model.h"
#include "ui/build/panels/panel_looks.h"
#include "ui/build/panels/panel_rule_cards.h"
#include "ui/build/panels/panel_text.h"
#include "ui/looks/looks.h"

namespace kvarelo {
namespace {

// Used both as the top margin of the rows' layout and as the spacing between rows, so the first
// row gets the same 8 px above it as the others.
constexpr int kRowAbove = 8;

}  // namespace

DecisionRulesPanel::DecisionRulesPanel(EditorState& state, EditorHooks& ui, QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui) {
    setAccessibleName(QStringLiteral("Zaključna pravila"));
    panels::takeLooksAtPolish(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    looks::Column column(layout, false);

    // The builder box.
    auto* box = looks::framedSection(this);
    looks::setSpacing(box, 0, 14);
    looks::Column builder(looks::framedLayout(box), false);
    auto* title = looks::plainLabel(QStringLiteral("Novo zaključno pravilo"), box);
    title->setObjectName(QStringLiteral("builderTitle"));
    looks::setSpacing(title, 0, 4);
    builder.add(title);
    builder.add(looks::smallText({{QStringLiteral("Primer: Stepen obrazovanja = VSS ")},
                                  {QStringLiteral("I"), true},
                                  {QStringLiteral(" Strani jezik = Da → Zaključak 1.")}},
                                 box));

    // Appends to the builder box at once, so the order of the calls is the order on screen.
    const auto labelled = [&](const QString& text, QWidget* field) {
        auto* label = looks::fieldLabel(text, box);
        looks::label(label, field);
        builder.add(label);
        builder.add(field);
    };
    name_ = looks::textField(box);
    name_->setPlaceholderText(QStringLiteral("npr. VSS + strani jezik"));
    labelled(QStringLiteral("Naziv pravila"), name_);
    mode_ = looks::dropDown(box);
    // The item data, not the visible text, is what saveRule stores as the mode, and
    // renderDecisionRules compares it with "all". The wording can change freely, the codes cannot.
    mode_->addItem(QStringLiteral("SVI uslovi moraju biti ispunjeni (AND)"), QStringLiteral("all"));
    mode_->addItem(QStringLiteral("Dovoljan je BILO KOJI uslov (OR)"), QStringLiteral("any"));
    labelled(QStringLiteral("Kombinacija uslova"), mode_);

    rowsBox_ = new QWidget(box);
    rowsBox_->setAccessibleName(QStringLiteral("Uslovi"));
    rowsLayout_ = new QVBoxLayout(rowsBox_);
    rowsLayout_->setContentsMargins(0, kRowAbove, 0, 0);
    rowsLayout_->setSpacing(kRowAbove);
    builder.add(rowsBox_);

    addCondition_ = looks::panelButton(QStringLiteral("＋ Dodaj uslov"), looks::ButtonVariant::Plain,
                                       box);
    looks::setSpacing(addCondition_, 9, 8);
    builder.add(addCondition_);
    connect(addCondition_, &QPushButton::clicked, this, [this] {
        addDecisionCondition(state_);
        renderDecisionBuilder();
    });

    // Every conclusion sits in one list of entries, refreshed in place at each redraw.
    questions_ = new panels::ChoiceModel(QStringLiteral("— izaberi pitanje —"), this);
    // Both models are children of the panel, not of a drop-down, so questions_ outlives the
    // condition rows that share it when they are discarded.
    results_ = new panels::ChoiceModel(QStringLiteral("— izaberi zaključak —"), this);
    result_ = looks::dropDown(box);
    result_->setModel(results_);
    labelled(QStringLiteral("ONDA → zaključak / rezultat"), result_);

    save_ = looks::panelButton(QStringLiteral("Sačuvaj zaključno pravilo"),
                               looks::ButtonVariant::Primary, box);
    looks::setSpacing(save_, 12, 0);
    builder.add(save_);
    connect(save_, &QPushButton::clicked, this, &DecisionRulesPanel::saveRule);
    column.add(box);

    column.add(looks::sectionHeading(QStringLiteral("Zaključna pravila"), this));
    ruleList_ = new panels::RuleCardList(this);
    // The id is copied before the deletion, so it stays valid whatever happens to the card that
    // passed the reference.
    ruleList_->onDelete([this](const std::string& ruleId) {
        const std::string id = ruleId;
        deleteDecisionRule(state_, ui_, id);
    });
    column.add(ruleList_);
    column.finish(false);
}

// The qualifier is needed: inside the class the bare name would find this method, not the free
// function.
void DecisionRulesPanel::ensureDecisionDraft() { kvarelo::ensureDecisionDraft(state_); }

void DecisionRulesPanel::renderDecisionBuilder() {
    kvarelo::ensureDecisionDraft(state_);

    std::vector<panels::ChoiceModel::Entry> conclusions;
    std::vector<panels::ChoiceModel::Entry> questions;
    for (const Node& n : state_.nodes) {
        if (isConclusion(n))
            conclusions.push_back({n.id, panels::oneLine(n.text)});
        else if (isQuestion(n))
            questions.push_back({n.id, panels::oneLine(n.text)});
    }
    // The conclusion chosen before stays chosen while it is still a conclusion.
    const std::string chosen = results_->idAt(result_->currentIndex());
    // The choice is carried over by id because row numbers shift: when a conclusion is inserted
    // ahead of the chosen one, the old row number would point at a different conclusion.
    results_->setEntries(std::move(conclusions));
    result_->setCurrentIndex(results_->rowOf(chosen));

    std::vector<RowSource> sources = rowSources();
    bool questionsSet = false;
    // Equal snapshots mean the existing rows still match the draft, so they can be kept along with
    // their focus and caret.
    if (sources == builtFrom_ && rows_.size() == sources.size()) {
        // Only the questions' texts may have changed, and the drop-downs follow them.
        if (!questions_->setEntries(std::move(questions))) return;
        // Reaching this point means the rows are rebuilt although the conditions are unchanged.
        // The flag keeps the list, already moved from, from being set a second time below.
        questionsSet = true;
    }

    // The old rows let go of the question entries before these change under them.
    int focusRow = -1;
    int focusPart = -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (const int part = rows_[i].focusedPart(); part >= 0) {
            // Kept as numbers because the widgets are about to go. If the third of three rows had
            // the focus and two rows remain, min(2, 1) moves it to the second row.
            focusRow = static_cast<int>(i);
            focusPart = part;
        }
    for (const panels::ConditionRow& row : rows_) panels::discard(row.frame);
    rows_.clear();
    // While the snapshot is empty, the bounds checks in the value handlers keep them from writing
    // into an outdated entry.
    builtFrom_.clear();
    if (!questionsSet) questions_->setEntries(std::move(questions));
    rebuildRows();
    builtFrom_ = std::move(sources);
    // The control that had the keyboard focus is found again in its rebuilt row.
    if (focusRow >= 0 && !rows_.empty())
        rows_[std::min<size_t>(size_t(focusRow), rows_.size() - 1)].focusPart(focusPart);
}

// Collects what a row's controls depend on: the condition itself and the texts of its question's
// offered answers. The question's own text is left out because the shared model handles it. A
// question that cannot be found gives no answers.
std::vector<DecisionRulesPanel::RowSource> DecisionRulesPanel::rowSources() const {
    std::vector<RowSource> out;
    out.reserve(state_.decisionDraft.conditions.size());
    for (const DecisionCondition& c : state_.decisionDraft.conditions) {
        RowSource s{c.questionId, c.op, c.value, {}};
        if (const Node* q = findNode(state_, c.questionId))
            for (const Node* a : offeredAnswers(state_, q->id)) s.answers.push_back(a->text);
        out.push_back(std::move(s));
    }
    return out;
}

// Expects rows_ to be empty. Each handler captures its row's index, which is also the condition's
// index in the draft, so adding or removing a condition requires a full rebuild.
void DecisionRulesPanel::rebuildRows() {
    const auto& draft = state_.decisionDraft.conditions;
    rows_.reserve(draft.size());
    for (size_t i = 0; i < draft.size(); ++i) {
        const DecisionCondition& c = draft[i];
        const Node* q = findNode(state_, c.questionId);
        const std::vector<const Node*> answers =
            q ? offeredAnswers(state_, q->id) : std::vector<const Node*>();
        panels::ConditionRow row = buildConditionRow(rowsBox_, questions_, c, answers);
        rowsLayout_->addWidget(row.frame);
        row.frame->show();

        // Choosing a question or an operator empties the value and redraws the rows, so the
        // value control follows; a value only sets the value.
        connect(row.question, &QComboBox::activated, this, [this, i](int entry) {
            const std::string id = questions_->idAt(entry);
            // The drop-down reports a choice even when the same entry is picked again; returning
            // here keeps the value already entered.
            if (i >= state_.decisionDraft.conditions.size() ||
                state_.decisionDraft.conditions[i].questionId == id)
                return;
            setDecisionConditionQuestion(state_, i, id);
            renderDecisionBuilder();
        });
        // The drop-down's pointer is captured by value, since row is a local that ends with this
        // pass of the loop.
        connect(row.op, &QComboBox::activated, this, [this, i, op = row.op](int entry) {
            const std::string code = op->itemData(entry).toString().toStdString();
            if (i >= state_.decisionDraft.conditions.size() ||
                state_.decisionDraft.conditions[i].op == code)
                return;
            setDecisionConditionOperator(state_, i, code);
            renderDecisionBuilder();
        });
        if (row.valueList) {
            connect(row.valueList, &QComboBox::activated, this,
                    [this, i, list = row.valueList](int entry) {
                        const std::string value = list->itemData(entry).toString().toStdString();
                        setDecisionConditionValue(state_, i, value);
                        // The snapshot follows the edit. Otherwise, after typing "VSS", the next
                        // redraw would compare the old value with "VSS", find a difference and
                        // rebuild the row under the user's caret.
                        if (i < builtFrom_.size()) builtFrom_[i].value = value;
                    });
        } else {
            connect(row.valueField, &QLineEdit::textEdited, this, [this, i](const QString& text) {
                const std::string value = text.toStdString();
                setDecisionConditionValue(state_, i, value);
                if (i < builtFrom_.size()) builtFrom_[i].value = value;
            });
        }
        connect(row.remove, &QPushButton::clicked, this, [this, i] {
            removeDecisionCondition(state_, i);
            renderDecisionBuilder();
        });
        rows_.push_back(row);
    }
}

// The form carries only name, mode and result; the conditions are already in the state's draft.
void DecisionRulesPanel::saveRule() {
    const DecisionRuleForm form{name_->text().toStdString(),
                                mode_->currentData().toString().toStdString(),
                                results_->idAt(result_->currentIndex())};
    // The form starts over only when the rule was saved; a refusal leaves everything as typed.
    saveDecisionRule(state_, ui_, form, [this] {
        name_->clear();
        mode_->setCurrentIndex(0);
        result_->setCurrentIndex(0);
    });
}

void DecisionRulesPanel::renderDecisionRules() {
    // Keys and pointers refer straight into state_.nodes, so the map must not outlive this call or
    // a change to the nodes. If two nodes share an id, the first one is used.
    std::unordered_map<std::string_view, const Node*> blocks;
    blocks.reserve(state_.nodes.size());
    for (const Node& n : state_.nodes) blocks.emplace(n.id, &n);
    // A block that is gone, or has no text, is named by what the rule lost.
    const auto textOf = [&](const std::string& id, const QString& lost) {
        const auto found = blocks.find(id);
        if (found == blocks.end() || found->second->text.empty()) return lost;
        return panels::oneLine(found->second->text);
    };

    std::vector<panels::RuleCardView> views;
    views.reserve(state_.decisionRules.size());
    for (const DecisionRule& r : state_.decisionRules) {
        panels::RuleCardView v;
        v.ruleId = r.id;
        v.name = panels::oneLine(r.name);
        // Any mode other than "all" is shown as the any-condition kind.
        v.all = r.mode == "all";
        for (const DecisionCondition& c : r.conditions)
            v.conditions.push_back({textOf(c.questionId, QStringLiteral("Obrisano pitanje")),
                                    QString::fromStdString(operatorLabel(c.op)),
                                    panels::oneLine(c.value)});
        v.result = textOf(r.resultNodeId, QStringLiteral("Obrisan rezultat"));
        views.push_back(std::move(v));
    }
    ruleList_->setRules(std::move(views));
}

}  // namespace kvarelo
