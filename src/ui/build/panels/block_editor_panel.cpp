#include "ui/build/panels/block_editor_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "model/branch_copy.h"
#include "model/editing.h"
#include "model/queries.h"
#include "model/text_rules.h"
#include "ui/build/panels/panel_looks.h"
#include "ui/build/panels/panel_text.h"
#include "ui/looks/looks.h"

namespace kvarelo {
namespace {

// "Tip odgovora": the answer types a question can have, in the order offered.
struct InputTypeEntry {
    const char* value;
    const char* text;
};
constexpr InputTypeEntry kInputTypes[] = {{"single", "Jedan izbor"},
                                          {"multiple", "Više izbora"},
                                          {"text", "Tekst"},
                                          {"number", "Broj"},
                                          {"boolean", "Da / Ne"}};

int inputTypeRow(const std::string& value) {
    for (int i = 0; i < int(std::size(kInputTypes)); ++i)
        if (value == kInputTypes[i].value) return i;
    return -1;  // a value a read file may hold: nothing is shown as chosen
}

QString kindText(const Node& n) {
    if (isQuestion(n)) return QStringLiteral("Pitanje");
    if (isOfferedAnswer(n)) return QStringLiteral("Ponuđeni odgovor");
    return QStringLiteral("Zaključak / rezultat");
}

QPushButton* quickButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setProperty("look", QStringLiteral("quickButton"));
    b->setCursor(Qt::PointingHandCursor);
    // Ignored, so that the two buttons share the line equally whatever their texts.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return b;
}

QWidget* line(QWidget* parent, int spacing, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget* child : widgets) {
        child->setParent(w);
        l->addWidget(child, child->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed ? 0 : 1);
    }
    return w;
}

// The text area's content as the block's text: line breaks as "\n", no-break spaces kept.
std::string areaText(const QPlainTextEdit* area) {
    QString raw = area->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return raw.toStdString();
}

}  // namespace

BlockEditorPanel::BlockEditorPanel(EditorState& state, EditorHooks& ui, Shell& shell,
                                   QWidget* parent)
    : QFrame(parent), state_(state), ui_(ui), shell_(shell) {
    setProperty("look", QStringLiteral("framedSection"));
    setAccessibleName(QStringLiteral("Izabrani blok"));
    panels::takeLooksAtPolish(this);
    looks::setSpacing(this, 0, 12);
    layout_ = new QVBoxLayout(this);
    // A framed section: 12 px of padding inside the border that the style sheet draws and
    // leaves out of the layout's room.
    layout_->setContentsMargins(12, 12, 12, 12);
    layout_->setSpacing(0);
    buildControls();
    // The content before the first redraw.
    layout_->addWidget(empty_);
    empty_->show();
}

void BlockEditorPanel::buildControls() {
    empty_ = looks::emptyState(QStringLiteral("Klikni na blok u mreži da ga izmeniš."), this);

    badge_ = looks::badge(QString(), this);
    looks::setSpacing(badge_, 0, 10);
    design_ = looks::panelButton(QStringLiteral("🎨 Dizajniraj ovaj ekran"),
                                 looks::ButtonVariant::Plain, this);
    connect(design_, &QPushButton::clicked, this,
            [this] { emit designRequested(QString::fromStdString(nodeId_)); });

    textLabel_ = looks::fieldLabel(QStringLiteral("Tekst"), this);
    text_ = looks::textArea(this);
    looks::label(textLabel_, text_);
    connect(text_, &QPlainTextEdit::textChanged, this, &BlockEditorPanel::textEdited);

    keyLabel_ = looks::fieldLabel(QStringLiteral("Interni ključ"), this);
    key_ = looks::textField(this);
    looks::label(keyLabel_, key_);
    connect(key_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string id = nodeId_;
        setNodeKey(state_, ui_, id, text.toStdString());
    });

    typeLabel_ = looks::fieldLabel(QStringLiteral("Tip odgovora"), this);
    type_ = looks::dropDown(this);
    for (const InputTypeEntry& t : kInputTypes)
        type_->addItem(QString::fromUtf8(t.text), QString::fromUtf8(t.value));
    looks::label(typeLabel_, type_);
    connect(type_, &QComboBox::activated, this, [this](int row) {
        const Node* n = findNode(state_, nodeId_);
        if (!n || row < 0 || row >= int(std::size(kInputTypes))) return;
        const std::string value = kInputTypes[row].value;
        if (n->inputType == value) return;
        const std::string id = nodeId_;
        setNodeInputType(state_, ui_, id, value);
    });

    required_ = new QCheckBox(QStringLiteral("Obavezno pitanje"));
    required_->setObjectName(QStringLiteral("requiredCheck"));
    required_->setCursor(Qt::PointingHandCursor);
    required_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(required_, &QCheckBox::clicked, this, [this](bool ticked) {
        const std::string id = nodeId_;
        setNodeRequired(state_, ui_, id, ticked);
    });
    requiredLine_ = line(this, 0, {required_});
    qobject_cast<QHBoxLayout*>(requiredLine_->layout())->addStretch(1);
    looks::setSpacing(requiredLine_, 10, 0);

    answersHeading_ = looks::sectionHeading(QStringLiteral("Ponuđeni odgovori"), this);
    looks::setSpacing(answersHeading_, 18, 9);
    answers_ = new QWidget(this);
    answers_->setAccessibleName(QStringLiteral("Ponuđeni odgovori"));
    answersLayout_ = new QVBoxLayout(answers_);
    answersLayout_->setContentsMargins(0, 0, 0, 0);
    answersLayout_->setSpacing(7);

    newAnswer_ = looks::textField();
    newAnswer_->setPlaceholderText(QStringLiteral("npr. Da, Ne, Nikada..."));
    newAnswer_->setAccessibleName(QStringLiteral("Novi odgovor"));
    connect(newAnswer_, &QLineEdit::returnPressed, this, [this] { addTypedAnswer(true); });
    addAnswer_ = new QPushButton(QStringLiteral("＋"));
    addAnswer_->setObjectName(QStringLiteral("addAnswer"));
    addAnswer_->setToolTip(QStringLiteral("Dodaj odgovor"));
    addAnswer_->setAccessibleName(QStringLiteral("Dodaj odgovor"));
    addAnswer_->setCursor(Qt::PointingHandCursor);
    addAnswer_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(addAnswer_, &QPushButton::clicked, this, [this] { addTypedAnswer(false); });
    newAnswerLine_ = line(this, 7, {newAnswer_, addAnswer_});
    looks::setSpacing(newAnswerLine_, 7, 0);

    auto* yesNo = quickButton(QStringLiteral("＋ Da / Ne"), nullptr);
    connect(yesNo, &QPushButton::clicked, this, [this] {
        const std::string id = nodeId_;
        addYesNo(state_, ui_, id);
    });
    auto* oneTwoThree = quickButton(QStringLiteral("＋ 1 / 2 / 3"), nullptr);
    connect(oneTwoThree, &QPushButton::clicked, this, [this] {
        const std::string id = nodeId_;
        addOneTwoThree(state_, ui_, id);
    });
    quickLine_ = line(this, 7, {yesNo, oneTwoThree});
    looks::setSpacing(quickLine_, 7, 0);

    copyBranch_ = looks::panelButton(QStringLiteral("⧉ Kopiraj celu granu ↓"),
                                     looks::ButtonVariant::Plain, this);
    looks::setSpacing(copyBranch_, 8, 8);
    connect(copyBranch_, &QPushButton::clicked, this, [this] {
        const std::string id = nodeId_;
        duplicateBranch(state_, ui_, id, BranchDirection::Down);
    });
    copyNote_ = looks::smallText(
        QStringLiteral("Kopira pitanje, njegove odgovore i sve blokove koji se dalje nastavljaju "
                       "iz te grane. Ulazna veza ka originalnom pitanju se ne kopira."),
        this);
    answerNote_ = looks::smallText(
        QStringLiteral("Ovaj odgovor je automatski vezan za svoje pitanje. Poveži ga ručnim "
                       "pravilom sa sledećim pitanjem ili rezultatom."),
        this);
    looks::setSpacing(answerNote_, 10, 0);

    controls_ = {empty_,         badge_,      design_,         textLabel_,     text_,
                 keyLabel_,      key_,        typeLabel_,      type_,          requiredLine_,
                 answersHeading_, answers_,   newAnswerLine_,  quickLine_,     copyBranch_,
                 copyNote_,      answerNote_};
    for (QWidget* w : controls_) w->hide();
}

void BlockEditorPanel::renderEditor() {
    const Node* n = findNode(state_, state_.selectedNodeId);
    nodeId_ = n ? n->id : std::string();

    // The controls this kind of block shows, top to bottom.
    std::vector<QWidget*> shown;
    if (!n) {
        shown = {empty_};
    } else {
        shown.push_back(badge_);
        if (isScreen(*n)) shown.push_back(design_);
        shown.insert(shown.end(), {textLabel_, text_, keyLabel_, key_});
        if (isQuestion(*n))
            shown.insert(shown.end(), {typeLabel_, type_, requiredLine_, answersHeading_, answers_,
                                       newAnswerLine_, quickLine_, copyBranch_, copyNote_});
        if (isOfferedAnswer(*n)) shown.push_back(answerNote_);
    }

    // Lay the shown controls out again when another kind of block shows other controls. Controls
    // that stay keep their widgets, and with them the keyboard focus; the same controls keep
    // their places, so nothing around them is laid out or painted again.
    if (shown != shownControls_) {
        while (QLayoutItem* item = layout_->takeAt(0)) delete item;
        looks::Column column(layout_, false);
        for (QWidget* w : shown) column.add(w);
        for (QWidget* w : controls_)
            w->setVisible(std::find(shown.begin(), shown.end(), w) != shown.end());
        shownControls_ = shown;
    }
    if (!n) return;

    // Each value is set only when it differs from what is shown: setting the same text again
    // would lay the control out and paint it anew.
    const QString kind = kindText(*n);
    if (badge_->text() != kind) badge_->setText(kind);
    {
        const QString text = heldText_.hold(n->text);
        const QTextCursor caret = text_->textCursor();
        const bool asSet = text_->document()->toRawText() == text &&
                           !text_->document()->isUndoAvailable() && caret.position() == 0 &&
                           !caret.hasSelection();
        if (!asSet) {
            const QSignalBlocker quiet(text_);
            text_->setPlainText(text);
        }
    }
    const QString key = QString::fromStdString(n->key);
    if (key_->text() != key || key_->isUndoAvailable() || key_->hasSelectedText() ||
        key_->cursorPosition() != key.size())
        key_->setText(key);
    if (!newAnswer_->text().isEmpty() || newAnswer_->isUndoAvailable()) newAnswer_->clear();
    if (isQuestion(*n)) {
        type_->setCurrentIndex(inputTypeRow(n->inputType));
        required_->setChecked(n->required);
        fillAnswers(n->id);
    }
}

void BlockEditorPanel::fillAnswers(const std::string& questionId) {
    const std::vector<const Node*> answers = offeredAnswers(state_, questionId);
    // The same answers listed already (back on the question after one of its answers): the rows
    // stay as they are.
    std::vector<std::pair<std::string, std::string>> listed;
    for (const Node* a : answers) listed.emplace_back(a->id, a->text);
    if (!answerRows_.empty() && listed == listedRows_) return;
    listedRows_ = std::move(listed);

    for (QWidget* old : answerRows_) panels::discard(old);
    answerRows_.clear();

    if (answers.empty()) {
        QLabel* none = looks::emptyState(QStringLiteral("Dodaj prvi odgovor ispod."), answers_);
        answersLayout_->addWidget(none);
        none->show();
        answerRows_.push_back(none);
        return;
    }
    for (const Node* a : answers) {
        auto* row = new QFrame(answers_);
        row->setObjectName(QStringLiteral("answerRow"));
        auto* l = new QHBoxLayout(row);
        // 8 px / 9 px of padding inside the border, which the style sheet leaves out of the
        // layout's room.
        l->setContentsMargins(9, 8, 9, 8);
        l->setSpacing(8);
        const QString text = panels::oneLine(a->text);
        auto* label = looks::wrappedPlainLabel(text, row);
        label->setObjectName(QStringLiteral("answerText"));
        l->addWidget(label, 1, Qt::AlignVCenter);
        auto* remove = new QPushButton(QStringLiteral("×"), row);
        remove->setObjectName(QStringLiteral("removeAnswer"));
        remove->setToolTip(QStringLiteral("Obriši odgovor"));
        remove->setAccessibleName(QStringLiteral("Obriši odgovor"));
        remove->setAccessibleDescription(text);
        remove->setCursor(Qt::PointingHandCursor);
        l->addWidget(remove, 0, Qt::AlignVCenter);
        connect(remove, &QPushButton::clicked, this, [this, id = a->id] {
            removeOfferedAnswer(state_, ui_, id);
        });
        answersLayout_->addWidget(row);
        // Added to a panel that may already be showing, so shown explicitly.
        row->show();
        answerRows_.push_back(row);
    }
}

std::vector<QString> BlockEditorPanel::listedAnswers() const {
    std::vector<QString> out;
    if (answers_->isHidden()) return out;
    for (QWidget* row : answerRows_)
        if (auto* label = row->findChild<QLabel*>(QStringLiteral("answerText")))
            out.push_back(label->text());
    return out;
}

void BlockEditorPanel::textEdited() {
    const Node* n = findNode(state_, nodeId_);
    if (!n) return;
    std::string text = heldText_.whole(areaText(text_));
    if (text == n->text) return;
    // Only the cards, the lists and the links follow; this panel is left as it is, so the
    // caret stays where the user is typing.
    const std::string id = nodeId_;
    setNodeText(state_, ui_, id, text);
}

void BlockEditorPanel::addTypedAnswer(bool byEnter) {
    const std::string text = newAnswer_->text().toStdString();
    // A blank entry adds nothing, says nothing and stays in the field.
    if (trimView(text).empty()) return;
    const size_t before = state_.nodes.size();
    const std::string id = nodeId_;
    addAnswerToQuestion(state_, ui_, id, text);
    // After Enter the next answer can be typed straight away.
    if (byEnter && state_.nodes.size() > before && newAnswer_->isVisible()) newAnswer_->setFocus();
}

}  // namespace kvarelo
