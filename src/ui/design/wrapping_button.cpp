#include "ui/design/wrapping_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <memory>

namespace kvarelo {
namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Its height follows its width: as many lines as the label needs there.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrappingButton::labelRect(const QSize& size) const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = QRect(QPoint(0, 0), size);
    // The look's border and inner spacing, as the style sheet gives them.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
}

int WrappingButton::heightForWidth(int width) const {
    const QSize probe(width, 200);
    const QRect inner = labelRect(probe);
    const QRect text =
        fontMetrics().boundingRect(QRect(0, 0, std::max(1, inner.width()), 10000), kTextFlags,
                                   this->text());
    return text.height() + (probe.height() - inner.height());
}

QSize WrappingButton::sizeHint() const {
    const QSize one = QPushButton::sizeHint();
    return {one.width(), heightForWidth(one.width())};
}

QSize WrappingButton::minimumSizeHint() const {
    // As narrow as its longest word.
    int widest = 0;
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const QSize probe(200, 200);
    const int chrome = probe.width() - labelRect(probe).width();
    return {widest + chrome, QPushButton::minimumSizeHint().height()};
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The frame and background of the look, then the label, wrapped.
    opt.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::ButtonText));
    p.drawText(labelRect(size()), kTextFlags, text());
}

QPushButton* wrappingPanelButton(const QString& text, looks::ButtonVariant variant,
                                 QWidget* parent) {
    // The common look is given by the properties the factory sets; take them over whole.
    const std::unique_ptr<QPushButton> model(looks::panelButton(text, variant));
    auto* b = new WrappingButton(text, parent);
    for (const QByteArray& name : model->dynamicPropertyNames())
        b->setProperty(name.constData(), model->property(name.constData()));
    b->setCursor(model->cursor());
    b->setAccessibleName(text);
    return b;
}

}  // namespace kvarelo
