// "Obriši vezu" of a card of the flow-link list: a button without a frame, laid over its card.
#include <QEvent>
#include <QPainter>

#include "ui/build/panels/panel_link_card.h"
#include "ui/looks/looks.h"

namespace kvarelo::panels {

using linkcard::deleteText;
using linkcard::kTextPx;

// Room around the text for the focus ring, so that the text itself sits where the card puts it.
constexpr int kFocusMargin = 3;

LinkDeleteButton::LinkDeleteButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("deleteLink"));
    setText(deleteText());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QRect LinkDeleteButton::textRect() const {
    QFont f = font();
    f.setPixelSize(kTextPx);
    const QFontMetrics m(f);
    return {kFocusMargin, kFocusMargin, advanceOf(f, text()), m.height()};
}

QSize LinkDeleteButton::sizeHint() const {
    return textRect().size() + QSize(2 * kFocusMargin, 2 * kFocusMargin);
}

bool LinkDeleteButton::event(QEvent* e) {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    if (e->type() == QEvent::FocusIn) emit focused();
    return QAbstractButton::event(e);
}

void LinkDeleteButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(kTextPx);
    f.setUnderline(underMouse() || isDown());
    p.setFont(f);
    p.setPen(QColor(looks::kDanger));
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(looks::kAccent), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

}  // namespace kvarelo::panels
