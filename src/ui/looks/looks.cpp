#include "ui/looks/looks.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ui/looks/drop_down.h"
#include "ui/looks/small_text_label.h"
#include "ui/looks/text_label.h"

namespace kvarelo::looks {
namespace {

constexpr int kTextAreaMinHeight = 76;
// 12 px text at a line height of 1.45.
constexpr int kSmallTextLineHeight = 17;

// Property names read by the style sheet and by `Column`.
constexpr const char* kLook = "look";
constexpr const char* kVariant = "variant";
constexpr const char* kAbove = "spaceAbove";
constexpr const char* kBelow = "spaceBelow";
constexpr const char* kKeepsKeys = "keepsKeys";

QString escaped(const QString& text) {
    // Line breaks stay line breaks; everything else shows as typed.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString paragraph(const QString& html) {
    return QStringLiteral("<div style=\"line-height:%1px\">%2</div>")
        .arg(kSmallTextLineHeight)
        .arg(html);
}

// A badge draws its pill itself, so that the ends stay round whatever its height.
class Badge : public TextLabel {
public:
    using TextLabel::TextLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kSoftAccent));
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.end();
        TextLabel::paintEvent(e);
    }
};

// The handle in a text area's lower right corner that makes it taller or shorter.
class VerticalGrip : public QWidget {
public:
    explicit VerticalGrip(QPlainTextEdit* area) : QWidget(area), area_(area) {
        setFixedSize(14, 14);
        setCursor(Qt::SizeVerCursor);
        area->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == area_ && e->type() == QEvent::Resize) place();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xa3, 0xab, 0xb9), 1.2));
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        p.drawLine(QPointF(8, 12), QPointF(12, 8));
    }
    void mousePressEvent(QMouseEvent* e) override {
        startY_ = e->globalPosition().y();
        startHeight_ = area_->height();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const int h = startHeight_ + int(e->globalPosition().y() - startY_);
        area_->setFixedHeight(std::max(kTextAreaMinHeight, h));
    }

private:
    void place() { move(area_->width() - width() - 2, area_->height() - height() - 2); }

    QPlainTextEdit* area_;
    double startY_ = 0;
    int startHeight_ = 0;
};

}  // namespace

QLabel* sectionHeading(const QString& text, QWidget* parent) {
    auto* l = new TextLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setProperty(kLook, QStringLiteral("sectionHeading"));
    QFont f = l->font();
    f.setCapitalization(QFont::AllUppercase);
    // 0.07 em of the 13 px heading after every letter.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.07 * 13);
    l->setFont(f);
    setSpacing(l, 22, 10);
    return l;
}

namespace {

QLabel* smallTextOf(const QList<TextRun>& runs, const QString& html, QWidget* parent) {
    auto* l = new SmallTextLabel(runs, paragraph(html), kSmallTextLineHeight, parent);
    l->setProperty(kLook, QStringLiteral("smallText"));
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    l->setEvenLines(true);  // a paragraph of a fixed line height
    return l;
}

}  // namespace

QLabel* smallText(const QString& text, QWidget* parent) {
    return smallTextOf({{text}}, escaped(text), parent);
}

QLabel* smallText(std::initializer_list<TextRun> runs, QWidget* parent) {
    QString html;
    for (const TextRun& r : runs)
        html += r.bold ? QStringLiteral("<b>%1</b>").arg(escaped(r.text)) : escaped(r.text);
    return smallTextOf(QList<TextRun>(runs), html, parent);
}

QPushButton* panelButton(const QString& text, ButtonVariant variant, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setProperty(kLook, QStringLiteral("panelButton"));
    switch (variant) {
        case ButtonVariant::Plain:
            break;
        case ButtonVariant::Primary:
            b->setProperty(kVariant, QStringLiteral("primary"));
            break;
        case ButtonVariant::QuestionTint:
            b->setProperty(kVariant, QStringLiteral("question"));
            break;
        case ButtonVariant::AnswerTint:
            b->setProperty(kVariant, QStringLiteral("answer"));
            break;
        case ButtonVariant::Danger:
            b->setProperty(kVariant, QStringLiteral("danger"));
            break;
    }
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setCursor(Qt::PointingHandCursor);
    setSpacing(b, 0, 8);
    return b;
}

QFrame* framedSection(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setProperty(kLook, QStringLiteral("framedSection"));
    auto* layout = new QVBoxLayout(f);
    // 12 px of padding; the style sheet's 1 px border already keeps the layout inside it.
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    setSpacing(f, 0, 12);
    return f;
}

QVBoxLayout* framedLayout(QFrame* section) { return static_cast<QVBoxLayout*>(section->layout()); }

QVBoxLayout* sidePanel(QScrollArea* area, const QString& side, const QString& accessibleName) {
    constexpr int kPadding = 18;
    area->setProperty(kLook, QStringLiteral("sidePanel"));
    area->setProperty("side", side);
    area->setAccessibleName(accessibleName);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);

    auto* content = new QWidget(area);
    content->setProperty(kLook, QStringLiteral("sidePanelContent"));
    // A plain white page: when the content grows or shrinks, only the uncovered part and the
    // controls that moved are painted again, not the whole panel.
    content->setAttribute(Qt::WA_StaticContents);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(0);
    // In the area while still empty: the area measures its content as it takes it, and the
    // controls put in afterwards are measured only once the layout runs, by when the panel has
    // the window's font and style (measured at once, they would be measured in the plain font
    // of a panel not yet in the window, and then again).
    area->setWidget(content);
    return layout;
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* l = new TextLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setProperty(kLook, QStringLiteral("fieldLabel"));
    l->setWordWrap(true);
    setSpacing(l, 10, 5);
    return l;
}

void label(QLabel* fieldLabel, QWidget* field) {
    fieldLabel->setBuddy(field);
    field->setAccessibleName(fieldLabel->text());
    // The open list of a drop-down is a window of its own to a screen reader; it is named by
    // the same label.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->view()->setAccessibleName(fieldLabel->text());
}

QLineEdit* textField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setProperty(kLook, QStringLiteral("textField"));
    e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return e;
}

QComboBox* dropDown(QWidget* parent) {
    auto* c = new DropDown(parent);
    c->setProperty(kLook, QStringLiteral("dropDown"));
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    return c;
}

QPlainTextEdit* textArea(QWidget* parent) {
    auto* t = new QPlainTextEdit(parent);
    t->setProperty(kLook, QStringLiteral("textArea"));
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    t->setFixedHeight(kTextAreaMinHeight);
    t->setTabChangesFocus(true);
    new VerticalGrip(t);
    return t;
}

QLabel* emptyState(const QString& text, QWidget* parent) {
    auto* l = new TextLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setProperty(kLook, QStringLiteral("emptyState"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QLabel* badge(const QString& text, QWidget* parent) {
    auto* l = new Badge(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setProperty(kLook, QStringLiteral("badge"));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new TextLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* wrappedPlainLabel(const QString& text, QWidget* parent) {
    auto* l = new TextLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

void markKeepsKeys(QWidget* control) { control->setProperty(kKeepsKeys, true); }

bool keepsKeys(const QWidget* focus) {
    // The focus may sit in a part of a compound control (the line edit of a spin box or of an
    // editable drop-down), so the control's ancestors count too.
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
            qobject_cast<const QCheckBox*>(w) || w->property(kKeepsKeys).toBool())
            return true;
        if (w->isWindow()) break;
    }
    return false;
}

void setSpacing(QWidget* w, int above, int below) {
    w->setProperty(kAbove, above);
    w->setProperty(kBelow, below);
}

int spaceAbove(const QWidget* w) { return w->property(kAbove).toInt(); }
int spaceBelow(const QWidget* w) { return w->property(kBelow).toInt(); }

void Column::add(QWidget* w) {
    const int above = spaceAbove(w);
    const int gap = pendingBelow_ >= 0 ? std::max(pendingBelow_, above) : leadingSpace_ ? above : 0;
    if (gap > 0) layout_->addSpacing(gap);
    layout_->addWidget(w);
    pendingBelow_ = spaceBelow(w);
}

void Column::finish(bool stretch) {
    if (pendingBelow_ > 0) layout_->addSpacing(pendingBelow_);
    if (stretch) layout_->addStretch(1);
}

}  // namespace kvarelo::looks
