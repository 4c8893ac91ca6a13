/*
 * Builds the widgets that show a question's or a conclusion's screen as the draft would draw it.
 * Each builder starts a screen that carries one style sheet made from the draft, then adds rows to
 * its column from top to bottom; the order of the calls is the order on the screen. Colours and
 * sizes reach the texts through that sheet, while weight and letter spacing are set on the fonts
 * directly. Nothing is updated in place: a changed draft needs a newly built screen.
 */
#include "ui/design/design_preview.h"

#include <QGridLayout>
#include <QLineEdit>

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

// Passed as the defaults for the draft's text and accent colours. The card's default is white,
// given where it is read.
constexpr QColor kDefaultText(0x17, 0x20, 0x33);
constexpr QColor kDefaultAccent(0x42, 0x63, 0xeb);
// Answer buttons of the preview: 12 px / 14 px inner spacing, 11 px corners, semi-bold.
constexpr AnswerButtonShape kPreviewAnswerShape{12, 14, 11, 600};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Multiplies the alpha the colour already has instead of replacing it: a colour at 0.5 faded by
// 0.62 ends at 0.31.
QColor faded(QColor c, double opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

// The parts of the preview that follow the draft, as one style sheet for the card's content.
QString sheetFor(const ScreenDesign& d) {
    const QColor text = screenColor(d.textColor, kDefaultText);
    const QColor accent = screenColor(d.accent, kDefaultAccent);
    const QColor card = screenColor(d.cardBg, Qt::white);
    // The conclusion's text colour takes the draft's text colour as its default, so it follows
    // that colour unless it has one of its own.
    const ResultBoxLook result = resultBoxLook(d);
    // All seven values go in through one arg() call, which fills the places in a single pass. The
    // order of the arguments must match %1 to %7; %1 and %3 each appear more than once.
    return QStringLiteral(R"QSS(
QLabel[screenText] { color: %1; font-size: 14px; }
QLabel[screenText="step"] { color: %2; font-size: 11px; }
QLabel[screenText="title"] { font-size: %3px; }
QLabel[screenText="subtitle"] { color: %4; font-size: 13px; }
QLabel[screenText="conclusion"] { color: %5; font-size: %3px; }
QLineEdit[screenControl="field"], QLineEdit[screenControl="field"]:disabled {
    background: %6; color: %1; border: 1px solid %7; border-radius: 9px;
    padding: 9px 10px; font-size: 13px;
}
)QSS")
        .arg(cssColor(text), cssColor(faded(text, 0.62)),
             QString::number(qRound(screenTitleSize(d))), cssColor(faded(text, 0.70)),
             cssColor(screenColor(result.textColor, text)), cssColor(card), cssColor(accent));
}

// The small text under the screen: the common look, as plain text, which lays out far faster
// than the rich text of a paragraph and is rebuilt with every change of the draft.
QLabel* note(const QString& text) {
    QLabel* l = looks::smallText(text);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// Hands back two things: the screen as the result and its column through the pointer. The sheet
// sits on the screen, so it applies to the rows added later as well.
QWidget* newScreen(const ScreenDesign& d, MarginColumn** column) {
    auto* screen = new QWidget;
    screen->setStyleSheet(sheetFor(d));
    *column = new MarginColumn(screen);
    return screen;
}

// Changes a copy of the font and sets it back, then returns the same text so that the call can
// wrap a new ScreenText. The cast admits weights between Qt's named ones, such as the conclusion's
// 750.
ScreenText* weighted(ScreenText* text, int weight) {
    QFont f = text->font();
    f.setWeight(QFont::Weight(weight));
    text->setFont(f);
    return text;
}

// "Pitanje · {key}" or "Zaključak · {key}", with the id standing in for an empty key; drawn in
// upper case with 0.07 em between letters.
ScreenText* stepLine(const char* kind, const Node& block) {
    const std::string& key = block.key.empty() ? block.id : block.key;
    auto* step = new ScreenText(
        QString::fromUtf8(kind) + QStringLiteral(" · ") + qs(shownLine(key)), "step");
    QFont f = step->font();
    f.setCapitalization(QFont::AllUppercase);
    // 11 is the step line's font size in sheetFor(), so the gap is 0.77 px. Change the two
    // together.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 11 * 0.07);
    step->setFont(f);
    return step;
}

void addImage(MarginColumn* column, const ScreenDesign& d, ImagePlacement where) {
    // Both builders call this twice, once for each place, and the call whose place doesn't match
    // adds nothing. With the image set to Below, the first call returns here and the second adds
    // the view, so it never shows twice.
    if (screenImagePlacement(d) != where) return;
    column->addWidget(new ScreenImageView(d.imageData, kPreviewImageMaxHeight), 0, 17);
}

void addSubtitle(MarginColumn* column, const ScreenDesign& d) {
    const std::string subtitle = trimText(d.subtitle);
    // A subtitle that trims to nothing adds no row, so no gap is left where it would stand.
    if (subtitle.empty()) return;
    // Line breaks are kept.
    column->addWidget(new ScreenText(qs(shownText(subtitle)), "subtitle", 1.5), 0, 15);
}

QWidget* answerButtons(const std::vector<const Node*>& answers, const ScreenDesign& d) {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(9);
    const int columns = answerColumns(d);
    // Equal stretch keeps the columns equally wide, however long the answers in them are.
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
    const AnswerButtonLook look = answerButtonLook(d);
    int i = 0;
    for (const Node* answer : answers) {
        // Shown, not working: the preview's buttons lead nowhere.
        auto* b = new AnswerButton(qs(shownLine(answer->text)), look, kPreviewAnswerShape, area);
        b->setCursor(Qt::ArrowCursor);
        // Fills row by row. With two columns the third answer (i = 2) lands in row 1, column 0.
        // The column count must be at least 1, as it is the divisor.
        grid->addWidget(b, i / columns, i % columns);
        ++i;
    }
    return area;
}

// Stands in for the answer buttons when the question offers none. The title becomes the field's
// accessible name, since no label is tied to it.
QWidget* answerField(const Node& question, const QString& title) {
    auto* field = new QLineEdit;
    field->setProperty("screenControl", QStringLiteral("field"));
    field->setPlaceholderText(QStringLiteral("Polje za odgovor"));
    if (question.inputType == "number") field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAccessibleName(title);
    field->setAccessibleDescription(question.inputType == "number"
                                        ? QStringLiteral("Polje za odgovor (broj)")
                                        : QStringLiteral("Polje za odgovor"));
    // The sheet names the :disabled state along with the normal one, so the field keeps the
    // draft's colours instead of turning grey.
    field->setEnabled(false);
    return field;
}

}  // namespace

QWidget* questionPreview(const EditorState& s, const Node& question, const ScreenDesign& d) {
    MarginColumn* column;
    QWidget* screen = newScreen(d, &column);
    column->addWidget(stepLine("Pitanje", question), 0, 9);
    addImage(column, d, ImagePlacement::Above);
    // Made once and used twice: as the heading and, for a question without offered answers, as the
    // name of the answer field.
    const QString title = qs(shownLine(screenTitle(d, question)));
    column->addWidget(weighted(new ScreenText(title, "title", 1.3), 800), 0, 7);
    addSubtitle(column, d);
    addImage(column, d, ImagePlacement::Below);
    const std::vector<const Node*> answers = offeredAnswers(s, question.id);
    if (!answers.empty())
        column->addWidget(answerButtons(answers, d), 0, 0);
    else
        column->addWidget(answerField(question, title), 0, 0);
    column->addWidget(note(QStringLiteral("Tok posle odgovora određuje BUILD logika, ne ovaj ekran.")),
                      16, 0);
    return screen;
}

// Differs from a question in its order: the additional text comes first and the title follows
// inside the result box.
QWidget* conclusionPreview(const Node& conclusion, const ScreenDesign& d) {
    MarginColumn* column;
    QWidget* screen = newScreen(d, &column);
    column->addWidget(stepLine("Zaključak", conclusion), 0, 9);
    addImage(column, d, ImagePlacement::Above);
    addSubtitle(column, d);
    // The result box: its colours from the draft, its spacing and corners the program's own.
    const QString title = qs(shownLine(screenTitle(d, conclusion)));
    const ResultBoxLook result = resultBoxLook(d);
    // The two colours written out here are the defaults for the draft's background and border.
    const BoxLook box{screenColor(result.background, QColor(0xee, 0xf2, 0xff)),
                      screenColor(result.border, QColor(0xc7, 0xd2, 0xfe)), 12, 16};
    column->addWidget(
        new ScreenBox(weighted(new ScreenText(title, "conclusion", 1.4), 750), box), 0, 0);
    addImage(column, d, ImagePlacement::Below);
    column->addWidget(note(QStringLiteral("Ovaj ekran se prikazuje samo kada postojeća logika "
                                          "dovede do ovog zaključka.")),
                      16, 0);
    return screen;
}

// There is no draft to follow here, so the screen gets no style sheet from sheetFor().
QWidget* emptyPreview() {
    auto* screen = new QWidget;
    auto* column = new MarginColumn(screen);
    column->addWidget(looks::emptyState(QStringLiteral("Dodaj pitanje ili zaključak u BUILD režimu.")),
                      0, 0);
    return screen;
}

}  // namespace kvarelo
