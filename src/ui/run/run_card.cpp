/*
 * Builds the widget tree of one consultation screen, stacked from top to bottom in a single
 * column. The screens of a run start in newScreen, which puts a sheet made from a CardStyle on the
 * new root, and end in finish, which adds the answers so far and the row of controls. Between the
 * two, texts and buttons carry dynamic properties that the sheet's selectors match. The state is
 * read only while a screen is being built, so a change in it needs a new screen. Handlers hold
 * copies of the ids and actions they use, and the returned widget has no parent until the caller
 * gives it one.
 */
#include "ui/run/run_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "model/queries.h"
#include "model/screen_texts.h"
#include "model/shown_text.h"
#include "model/text_rules.h"
#include "model/visual_style.h"
#include "ui/looks/looks.h"
#include "ui/looks/screen_layouts.h"
#include "ui/looks/screen_look.h"

namespace kvarelo {
namespace {

constexpr int kImageMaxHeight = 250;
// The selectors in sheetFor and consultationStyleSheet spell this property name out, so a new name
// has to be written there too.
constexpr const char* kControl = "screenControl";

QString qs(const std::string& text) { return QString::fromStdString(text); }
// The result is plain text. Where it goes into a rich text label it must still be escaped, as
// historyBlock and conclusionScreen do.
QString line(const std::string& text) { return qs(shownLine(text)); }

// The parts of a card that follow the screen: the text colour, the title size, "Nastavi" in the
// accent and the result box of a conclusion. The rest is the same on every screen.
struct CardStyle {
    // This and resultText have no default, and a default QColor is invalid, so both styleOf
    // functions have to fill them in.
    QColor text;
    double titleSize = 22;
    QColor accent = QColor(0x42, 0x63, 0xeb);
    QColor resultBackground = QColor(0xee, 0xf2, 0xff);
    QColor resultBorder = QColor(0xc7, 0xd2, 0xfe);
    QColor resultText;
};

// The defaults of CardStyle are handed to screenColor as its second argument. The text colour has
// to be set first, because the result's text colour is given style.text in the same way.
CardStyle styleOf(const ScreenDesign& d) {
    CardStyle style;
    style.text = screenColor(d.textColor, QColor(0x17, 0x20, 0x33));
    style.titleSize = screenTitleSize(d);
    style.accent = screenColor(d.accent, style.accent);
    const ResultBoxLook result = resultBoxLook(d);
    style.resultBackground = screenColor(result.background, style.resultBackground);
    style.resultBorder = screenColor(result.border, style.resultBorder);
    style.resultText = screenColor(result.textColor, style.text);
    return style;
}

// For the dead end and the messages, which have a colour but no design. The title size and accent
// keep their defaults, which does not show: those screens have neither a title nor "Nastavi".
CardStyle styleOf(const QColor& text) {
    CardStyle style;
    style.text = text;
    style.resultText = text;
    return style;
}

QString sheetFor(const CardStyle& c) {
    QColor subtitle = c.text;
    // Scales the colour's own alpha instead of replacing it, so a see-through text colour stays in
    // proportion: 1.0 becomes 0.72, and 0.5 becomes 0.36.
    subtitle.setAlphaF(subtitle.alphaF() * 0.72);
    // The general QLabel rule has to stay first: its selector weighs as much as those with a
    // value, and among equals the later rule wins. All values go in with one call of arg, so
    // nothing inserted is searched for markers again. The title size is rounded to whole pixels
    // (21.5 gives 22), and darker(112) divides the accent's brightness by 1.12, about 235 to 210
    // for the default blue.
    return QStringLiteral(R"QSS(
QLabel[screenText] { color: %1; font-size: 14px; }
QLabel[screenText="step"], QLabel[screenText="note"] { color: #687386; font-size: 12px; }
QLabel[screenText="title"] { font-size: %2px; font-weight: 700; }
QLabel[screenText="subtitle"] { color: %3; font-size: 13px; }
QLabel[screenText="result"] { font-size: 18px; font-weight: 700; }
QLabel[screenText="conclusion"] { color: %4; font-size: %2px; font-weight: 700; }
QLabel[screenText="rule"] { color: #172033; font-size: 12px; }
QLabel[screenText="history"] { font-size: 12px; }
QFrame[screenPart="rule"] { background: #dfe4ec; border: none; }
QPushButton[screenControl="continue"] {
    background: %5; color: #ffffff; border: 1px solid %5; border-radius: 9px;
    padding: 9px 14px; font-size: 13px;
}
QPushButton[screenControl="continue"]:pressed { background: %6; border-color: %6; }
)QSS")
        .arg(cssColor(c.text), QString::number(qRound(c.titleSize)), cssColor(subtitle),
             cssColor(c.resultText), cssColor(c.accent), cssColor(c.accent.darker(112)));
}

// The same colour as the sheet's rule for the "rule" frame, so the lines between answers match the
// solid one above them.
const QColor kRule(0xdf, 0xe4, 0xec);

// The result box in its plain look.
ScreenBox* plainResult(const QString& text) {
    // Only a background is given, where the conclusion's box gets a border colour as well. The
    // text colour comes from the sheet's general rule, since "result" sets only size and weight.
    return new ScreenBox(new ScreenText(text, "result", 1.4), {QColor(0xee, 0xf9, 0xf1)});
}

// A new card content with its column, styled for the screen.
QWidget* newScreen(const CardStyle& style, MarginColumn** column) {
    auto* screen = new QWidget;
    // The sheet sits on the screen itself, so it goes when the screen goes. In Qt a nearer sheet
    // wins over an outer one whatever the selectors, which is why "Nastavi" keeps its accent under
    // the mouse although the view's sheet gives controls a :hover background.
    screen->setStyleSheet(sheetFor(style));
    *column = new MarginColumn(screen);
    return screen;
}

// Accepts what could still become a decimal number as the user types it.
class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // Never answers Intermediate: QLineEdit holds back returnPressed until its text is
        // Acceptable, so a half-typed number would then answer to the button but not to Enter.
        // Invalid makes the field refuse the change.
        return numberFieldAccepts(input.toStdString()) ? Acceptable : Invalid;
    }
};

QPushButton* controlButton(const QString& text, const char* variant = "plain") {
    auto* b = new QPushButton(text);
    // "plain" has no rule of its own and gets just the general look of the view's sheet;
    // "continue" is picked out by sheetFor.
    b->setProperty(kControl, QString::fromLatin1(variant));
    b->setCursor(Qt::PointingHandCursor);
    // Inside a dialog a push button is auto-default unless told otherwise, and could then take an
    // Enter meant for another control.
    b->setAutoDefault(false);
    return b;
}

QWidget* answerButtons(const EditorState& s, const Node& question, const ScreenDesign& d,
                       const CardActions& actions) {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    const int columns = answerColumns(d);
    // Every column gets an equal share, even one left without a button, so a single answer in two
    // columns keeps to its half.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    const AnswerButtonLook look = answerButtonLook(d);
    int i = 0;
    for (const Node* answer : offeredAnswers(s, question.id)) {
        auto* b = new AnswerButton(line(answer->text), look, kConsultationAnswerShape);
        // The handler copies the action and both ids, so it does not depend on the nodes staying
        // where they are in the state. With area as context, the connection ends with it.
        QObject::connect(
            b, &QPushButton::clicked, area,
            [choose = actions.choose, q = question.id, a = answer->id] { choose(q, a); });
        // Fills row by row: with 2 columns the fifth answer, i = 4, lands in row 2, column 0. The
        // column count is a divisor here and must be at least 1.
        grid->addWidget(b, i / columns, i % columns);
        ++i;
    }
    return area;
}

QWidget* answerField(const Node& question, const QString& title, const CardActions& actions) {
    // Any other input type is taken as free text.
    const bool number = question.inputType == "number";
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLineEdit* field = looks::textField(row);
    field->setPlaceholderText(number ? QStringLiteral("Unesi broj")
                                     : QStringLiteral("Unesi odgovor"));
    // The title asks the question; the placeholder says what to type.
    field->setAccessibleName(title);
    // Read back from the field so that the spoken hint and the visible one cannot differ; the
    // placeholder must be set before this.
    field->setAccessibleDescription(field->placeholderText());
    if (number) {
        // setValidator does not take ownership; the field as parent is what deletes the validator.
        field->setValidator(new NumberValidator(field));
        // Merely a wish to on-screen keyboards; the validator is what enforces the rule.
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    QPushButton* next = controlButton(QStringLiteral("Nastavi"), "continue");
    layout->addWidget(field, 1);
    layout->addWidget(next);
    // One handler serves the button and Enter, so both send the same value. Free text is handed on
    // as typed, even when empty, while a number goes through numberFieldValue first. The bare
    // field pointer holds because row, the context of both connections, contains the field.
    const auto submit = [field, number, submitAnswer = actions.submit, q = question.id] {
        const std::string typed = field->text().toStdString();
        submitAnswer(q, number ? numberFieldValue(typed) : typed);
    };
    QObject::connect(next, &QPushButton::clicked, row, submit);
    QObject::connect(field, &QLineEdit::returnPressed, row, submit);
    return row;
}

QWidget* historyBlock(const EditorState& s) {
    auto* block = new QWidget;
    auto* column = new MarginColumn(block);
    auto* rule = new QFrame(block);
    rule->setProperty("screenPart", QStringLiteral("rule"));
    rule->setFixedHeight(1);  // the solid rule over the answers
    column->addWidget(rule, 0, 14);
    QLabel* heading = looks::smallText({{QStringLiteral("Dosadašnji odgovori"), true}});
    heading->setAccessibleName(QStringLiteral("Dosadašnji odgovori"));
    column->addWidget(heading, 0, 0);
    for (const RunAnswer& a : s.run.answers) {
        const QString question = line(a.question);
        const QString answer = line(a.answer);
        auto* entry = new ScreenText({}, "history");
        entry->setTextFormat(Qt::RichText);
        // Both texts are escaped, so an answer such as "a<b" shows as written instead of being
        // read as a tag; only the <b> pair here is markup.
        entry->setText(question.toHtmlEscaped() + QStringLiteral(" → <b>") +
                       answer.toHtmlEscaped() + QStringLiteral("</b>"));
        // Uses the unescaped strings: an accessible name is plain text, and "&lt;" would be read
        // out literally.
        entry->setAccessibleName(question + QStringLiteral(" → ") + answer);
        column->addWidget(new RuledLine(entry, kRule), 0, 0);
    }
    return block;
}

// The answers so far, when there are any, then the row of controls.
void finish(MarginColumn* column, const EditorState& s, const CardActions& actions,
            bool backEnabled, bool restart) {
    // Without answers the whole block is left out, its solid rule and heading included.
    if (!s.run.answers.empty()) column->addWidget(historyBlock(s), 16, 0);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QPushButton* back = controlButton(QStringLiteral("← Nazad"));
    // Disabled, not left out, so the row looks the same on every screen.
    back->setEnabled(backEnabled);
    // Calling an empty std::function throws, so the caller must always supply back, and restart
    // for the screens that offer it.
    QObject::connect(back, &QPushButton::clicked, row, [f = actions.back] { f(); });
    layout->addWidget(back);
    if (restart) {
        QPushButton* again = controlButton(QStringLiteral("Pokreni ponovo"));
        QObject::connect(again, &QPushButton::clicked, row, [f = actions.restart] { f(); });
        layout->addWidget(again);
    }
    layout->addStretch(1);
    column->addWidget(row, 14, 0);
}

void addImage(MarginColumn* column, const ScreenDesign& d, ImagePlacement where) {
    // Screens call this once for each place, and the design's placement lets at most one of the
    // calls add the image.
    if (screenImagePlacement(d) != where) return;
    column->addWidget(new ScreenImageView(d.imageData, kImageMaxHeight), 0, 17);
}

void addSubtitle(MarginColumn* column, const ScreenDesign& d) {
    // Trimmed before the test, so a subtitle of nothing but spaces adds neither a text nor its
    // gaps. Below a title with 18 px under it, the subtitle starts 11 px down.
    const std::string subtitle = trimText(d.subtitle);
    if (subtitle.empty()) return;
    // Drawn 7 px closer to what stands above it than that one's own space below.
    column->addWidget(new ScreenText(qs(shownText(subtitle)), "subtitle", 1.5), -7, 16);
}

}  // namespace

QWidget* questionScreen(const EditorState& s, const Node& question, const ScreenDesign& d,
                        const CardActions& actions) {
    MarginColumn* column;
    QWidget* screen = newScreen(styleOf(d), &column);
    // Counts the recorded answers: after two of them this is "Pitanje 3".
    const QString step = QStringLiteral("Pitanje %1").arg(s.run.answers.size() + 1);
    column->addWidget(new ScreenText(step, "step"), 0, 8);
    addImage(column, d, ImagePlacement::Above);
    const QString title = line(screenTitle(d, question));
    column->addWidget(new ScreenText(title, "title", 1.35), 0, 18);
    addSubtitle(column, d);
    addImage(column, d, ImagePlacement::Below);
    // The offered answers decide, not the input type: a "number" question that has answers still
    // shows buttons.
    if (!offeredAnswers(s, question.id).empty())
        column->addWidget(answerButtons(s, question, d, actions), 0, 0);
    else
        column->addWidget(answerField(question, title, actions), 0, 0);
    // Back depends on the run's history, not on the answers that number the step.
    finish(column, s, actions, !s.run.history.empty(), false);
    return screen;
}

QWidget* conclusionScreen(const EditorState& s, const Node& conclusion,
                          const DecisionRule* matchedRule, const ScreenDesign& d,
                          const CardActions& actions) {
    MarginColumn* column;
    // Kept in a variable because it is used twice: the sheet colours the result's text, while the
    // box is handed its background and border directly.
    const CardStyle style = styleOf(d);
    QWidget* screen = newScreen(style, &column);
    column->addWidget(new ScreenText(QStringLiteral("Rezultat"), "step"), 0, 8);
    if (matchedRule) {
        const QString name = line(matchedRule->name);
        auto* rule = new ScreenText({}, "rule");
        rule->setTextFormat(Qt::RichText);
        rule->setText(QStringLiteral("<b>Pogođeno pravilo:</b> ") + name.toHtmlEscaped());
        rule->setAccessibleName(QStringLiteral("Pogođeno pravilo: ") + name);
        // Its colours are the program's own, whatever the screen's design.
        column->addWidget(
            new ScreenBox(rule, {QColor(0xee, 0xf2, 0xff), QColor(0x42, 0x63, 0xeb), 12, 12}), 0,
            12);
    }
    addImage(column, d, ImagePlacement::Above);
    // Here the subtitle comes before the result box, which holds the title, whereas a question has
    // it after the title.
    addSubtitle(column, d);
    auto* result = new ScreenText(line(screenTitle(d, conclusion)), "conclusion", 1.4);
    column->addWidget(new ScreenBox(result, {style.resultBackground, style.resultBorder}), 0, 0);
    addImage(column, d, ImagePlacement::Below);
    finish(column, s, actions, !s.run.history.empty(), true);
    return screen;
}

QWidget* deadEndScreen(const EditorState& s, const Node& answer, const QColor& textColour,
                       const CardActions& actions) {
    MarginColumn* column;
    QWidget* screen = newScreen(styleOf(textColour), &column);
    column->addWidget(new ScreenText(QStringLiteral("Nedovršena grana"), "step"), 0, 8);
    // An answer "Da" gives „Da“ nema definisan sledeći korak.
    const QString result =
        QStringLiteral("„%1“ nema definisan sledeći korak.").arg(line(answer.text));
    column->addWidget(plainResult(result), 0, 0);
    column->addWidget(
        new ScreenText(
            QStringLiteral("Nijedno složeno zaključno pravilo nije pogođeno, a ovaj odgovor "
                           "nema ni sledeću vezu toka. Dodaj još kombinacija u tabu „Zaključna "
                           "pravila“ ili poveži odgovor sa sledećim pitanjem."),
            "note"),
        14, 0);
    // Back is always possible here: the answer that led nowhere is recorded.
    finish(column, s, actions, true, true);
    return screen;
}

QWidget* messageScreen(const EditorState& s, const QString& title, const QString& text,
                       const QColor& textColour, const CardActions& actions) {
    MarginColumn* column;
    QWidget* screen = newScreen(styleOf(textColour), &column);
    column->addWidget(new ScreenText(title, "step"), 0, 8);
    // The text is shown as given, without passing through line, so the caller has to prepare it
    // for display.
    column->addWidget(plainResult(text), 0, 0);
    finish(column, s, actions, !s.run.history.empty(), true);
    return screen;
}

QWidget* emptyScreen(const QString& text) {
    auto* screen = new QWidget;
    auto* column = new MarginColumn(screen);
    // No sheet of its own and no row of controls: the box is styled by the program's sheet alone.
    column->addWidget(looks::emptyState(text), 0, 0);
    return screen;
}

QWidget* primaryControl(QWidget* screen) {
    // The search goes through all levels below the screen. Only a question without offered answers
    // has a field.
    if (auto* field = screen->findChild<QLineEdit*>()) return field;
    const QList<QPushButton*> buttons = screen->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (dynamic_cast<AnswerButton*>(b)) return b;
    // On a conclusion with no history "← Nazad" is disabled, so this gives "Pokreni ponovo"; with
    // a history it gives "← Nazad", which was added first.
    for (QPushButton* b : buttons)
        if (b->isEnabled()) return b;
    return nullptr;
}

QString consultationStyleSheet() {
    // [screenControl] without a value matches every button that has the property. The :pressed
    // rule must follow :hover: a button pressed with the mouse matches both, and the later one
    // wins.
    return QStringLiteral(R"QSS(
QPushButton[screenControl] {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 9px;
    padding: 9px 12px; font-size: 13px;
}
QPushButton[screenControl]:hover { background: #f8f9fc; }
QPushButton[screenControl]:pressed { background: #f1f3f7; }
QPushButton[screenControl]:disabled { color: #a3abb9; background: #f5f6f9; }
)QSS");
}

}  // namespace kvarelo
