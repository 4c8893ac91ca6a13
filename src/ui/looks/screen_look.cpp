/*
 * Turns the colour texts of a screen design into colours and paints the parts of a questionnaire
 * screen with QPainter: the card and its shadow, texts, boxes, ruled lines, answer buttons and
 * pictures. Answer buttons, and texts with a line height of their own, are measured and drawn by
 * the same text routine, so the height a layout reserves is the height the painting fills.
 * Pictures come from the shared ScreenImages cache, at once or later through its signal, and are
 * then scaled and rounded through a short list of pixmaps common to all views. That list has no
 * lock and holds pixmaps, so the painting belongs on the interface thread.
 */
#include "ui/looks/screen_look.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "model/screen_design.h"

namespace kvarelo {
namespace {

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit; hexColour relies on the
// negative value to reject the whole text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", as a page reads them.
std::optional<QColor> hexColour(std::string_view t) {
    // The text must not be empty: the size less one would wrap round and t[0] would not exist.
    // screenColor checks this before calling.
    const size_t n = t.size() - 1;
    if (t[0] != '#' || (n != 3 && n != 4 && n != 6 && n != 8)) return std::nullopt;
    int v[8];
    for (size_t i = 0; i < n; ++i)
        if ((v[i] = hexValue(t[i + 1])) < 0) return std::nullopt;
    if (n <= 4) {
        // A single digit stands for itself doubled, and d * 16 + d is d * 17: "#4af" gives 68,
        // 170, 255, the same as "#44aaff". Without a fourth digit the colour is opaque.
        return QColor(v[0] * 17, v[1] * 17, v[2] * 17, n == 4 ? v[3] * 17 : 255);
    }
    return QColor(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5],
                  n == 8 ? v[6] * 16 + v[7] : 255);
}

bool isColourName(std::string_view t) {
    return std::all_of(t.begin(), t.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Text laid out for a width, breaking between words and, for a word longer than the width,
// inside it. Each line is lineHeight pixels tall (the font's own line height when 0), its text
// centred in it as a page centres a line in its line height. Gives the height it takes; draws
// it at `at` when a painter is given.
int layOutText(const QString& text, const QFont& font, int width, QPainter* p = nullptr,
               QPointF at = {}, double lineHeight = 0) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A box narrower than its padding can ask for a zero or negative width; one pixel is the
        // least, so the text still breaks into lines.
        line.setLineWidth(std::max(1, width));
        const double box = lineHeight > 0 ? lineHeight : line.height();
        // With a line height of 24 and a font line of 18, the text starts 3 px down in its line. A
        // line height below the font's gives a negative shift, so neighbouring lines overlap
        // evenly.
        line.setPosition(QPointF(0, y + (box - line.height()) / 2));
        y += box;
    }
    layout.endLayout();
    if (p) layout.draw(p, at);
    // The small subtraction absorbs floating-point error in the sum: 60.0000000001 gives 60, where
    // a bare ceil would give 61 and add an empty pixel row.
    return int(std::ceil(y - 1e-6));
}

// The widest line of a text set without wrapping.
int naturalTextWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is far beyond that of ordinary text, so lines end only at the text's own line
        // separators.
        line.setLineWidth(1e6);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return int(std::ceil(widest));
}

QPainterPath roundedPath(const QRectF& r, double radius) {
    const double limit = std::min(r.width(), r.height()) / 2;
    // The radius is held between 0 and half the shorter side, so callers may pass a negative or
    // oversized one: 30 on a 100 by 40 box becomes 20. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    const double rad = std::clamp(radius, 0.0, std::max(0.0, limit));
    QPainterPath path;
    path.addRoundedRect(r, rad, rad);
    return path;
}

// The pictures last drawn on screens, scaled and rounded: a screen drawn again, in RUN or in the
// design preview, shows its image without scaling it again.
QPixmap roundedPicture(const std::shared_ptr<const ScreenPicture>& picture, QSize pixels,
                       double ratio) {
    struct Drawn {
        // A weak reference, so that this list does not keep a decoded picture alive after the
        // cache drops it. An expired entry locks to null and so matches no living picture; it
        // leaves when newer ones push it out.
        std::weak_ptr<const ScreenPicture> picture;
        QSize pixels;
        QPixmap pixmap;
    };
    static std::vector<Drawn> drawn;  // most recent last
    constexpr size_t kKept = 6;
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
        if (it->picture.lock() == picture && it->pixels == pixels &&
            it->pixmap.devicePixelRatio() == ratio) {
            // Moves the entry found to the end, as the most recently used; the iterator is not
            // used after this, since the function returns.
            std::rotate(it, it + 1, drawn.end());
            return drawn.back().pixmap;
        }
    }
    const QImage scaled =
        picture->image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The picture is the brush rather than being drawn under a clip, so the antialiased edge of
    // the path smooths its corners too.
    p.setBrush(QBrush(scaled));
    // Painting here is in device pixels, hence the radius times the ratio: 10 becomes 20 at a
    // ratio of 2. The pixmap gets its ratio only after the painter has ended; set earlier, it
    // would scale the path a second time.
    p.drawPath(roundedPath(QRectF(QPointF(0, 0), QSizeF(pixels)), 10 * ratio));
    p.end();
    pixmap.setDevicePixelRatio(ratio);
    if (drawn.size() >= kKept) drawn.erase(drawn.begin());
    drawn.push_back({picture, pixels, pixmap});
    return pixmap;
}

}  // namespace

// Blanks around the text are ignored, and an empty, malformed or unknown colour gives the
// fallback, so a caller gets a usable colour as long as its fallback is one.
QColor screenColor(const std::string& text, const QColor& fallback) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t.empty()) return fallback;
    if (t[0] == '#') return hexColour(t).value_or(fallback);
    // Only short texts made of plain letters reach Qt's parser, so the other notations it knows
    // are not accepted here.
    if (isColourName(t) && t.size() <= 32) {
        const QColor named = QColor::fromString(QLatin1StringView(t.data(), qsizetype(t.size())));
        if (named.isValid()) return named;
    }
    return fallback;
}

QString cssColor(const QColor& colour) { return colour.name(QColor::HexArgb); }

// Each colour of the look that cannot be read falls back on its own to that of the default design,
// so one bad value does not reset the others. The radius is passed on as it is.
CardColours cardColours(const CardLook& look) {
    const CardLook base = screenCardLook(defaultScreenDesign());
    return {screenColor(look.pageBg, QColor(QString::fromStdString(base.pageBg))),
            screenColor(look.cardBg, QColor(QString::fromStdString(base.cardBg))),
            screenColor(look.textColor, QColor(QString::fromStdString(base.textColor))),
            screenColor(look.border, screenColor(base.border, Qt::gray)), look.radius};
}

// The same values as kBackground, kPanel, kText and kBorder in looks.h, written out again; a
// change of the palette has to be repeated here.
CardColours initialCardColours() {
    return {QColor(0xf5, 0xf7, 0xfb), Qt::white, QColor(0x17, 0x20, 0x33), QColor(0xdf, 0xe4, 0xec),
            16};
}

ScreenCard::ScreenCard(QWidget* parent) : QFrame(parent) {
    const CardColours initial = initialCardColours();
    background_ = initial.card;
    border_ = initial.border;
    radius_ = initial.radius;
    auto* layout = new QVBoxLayout(this);
    const int inset = kPadding + 1;  // inside the 1 px border
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
}

// The 40 px asked of the parent cover the whole shadow: paintCardShadow clips at its blur of 24
// plus its offset of 8, so at most 32 px below the card.
void ScreenCard::setColours(const QColor& background, const QColor& border, double radius) {
    background_ = background;
    border_ = border;
    radius_ = radius;
    update();
    // The shadow behind the card follows its corners.
    if (parentWidget()) parentWidget()->update(geometry().adjusted(-40, -40, 40, 40));
}

// Replaces the card's content and takes charge of the old one, which must be a different widget
// from the new. Null leaves the card empty. Deletion waits for the event loop, so a control inside
// the old content may trigger the change from its own signal.
void ScreenCard::setContent(QWidget* content) {
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) layout()->addWidget(content_);
}

void ScreenCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so half a pixel inwards puts the border exactly on the
    // outermost row of pixels instead of smearing it over two.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border_, 1));
    p.setBrush(background_);
    p.drawPath(roundedPath(r, radius_));
}

void paintCardShadow(QPainter& p, const QRectF& card, double radius) {
    // Nested layers, each faint, together ramp the shadow's edge from nothing to its full
    // 8 % over the blur's width, as the blurred shadow of a page does.
    constexpr int kLayers = 10;
    constexpr double kBlur = 24;
    constexpr double kOffset = 8;
    const QRectF base = card.translated(0, kOffset);
    // A shadow shows only outside the card, so the card's inside (all but its corners) is left
    // out: blending there would cost the most and show nothing.
    const double inset = std::clamp(radius, 0.0, std::min(card.width(), card.height()) / 2);
    QRegion around(base.adjusted(-kBlur, -kBlur, kBlur, kBlur).toAlignedRect());
    // The two subtractions form a cross. For a 300 by 200 card with radius 16 they take out 268 by
    // 198 and 298 by 168, leaving the four 16 px corners and a 1 px rim, where the card's
    // antialiased edge lets the shadow through.
    around -= card.adjusted(inset, 1, -inset, -1).toRect();
    around -= card.adjusted(1, inset, -1, -inset).toRect();
    p.save();
    // Intersecting keeps whatever clip the caller has already set on the painter; save and restore
    // bring it back afterwards.
    p.setClipRegion(around, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 33, 50, 2));
    for (int k = 0; k < kLayers; ++k) {
        // The spreads run from 10.8 down to -10.8 in steps of 2.4. Five of the ten layers reach
        // beyond the shadow's nominal edge, so it has about half its full strength there. The
        // corner radius changes with the spread to keep the layers' corners concentric.
        const double spread = kBlur / 2 - kBlur * (k + 0.5) / kLayers;
        const QRectF r = base.adjusted(-spread, -spread, spread, spread);
        p.drawPath(roundedPath(r, std::max(0.0, radius + spread)));
    }
    p.restore();
}

// A positive lineHeight is a multiple of the font's pixel size and makes the label measure and
// paint its own text; zero or less leaves both to QLabel.
ScreenText::ScreenText(const QString& text, const char* role, double lineHeight, QWidget* parent)
    : QLabel(parent), lineHeight_(lineHeight) {
    // With QLabel's default automatic format, a text that looks like markup would be rendered as
    // such.
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setProperty(kScreenTextRole, QString::fromLatin1(role));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

double ScreenText::linePitch() const {
    if (lineHeight_ <= 0) return 0;
    // A 14 px font with a factor of 1.5 gives lines of 21 px. QFontInfo is asked because
    // QFont::pixelSize() is -1 for a font set in points.
    return QFontInfo(font()).pixelSize() * lineHeight_;
}

QString ScreenText::shownText() const {
    // A line break of the text ends a line, as it does in a label.
    QString shown = text();
    // QTextLayout breaks lines at the separator character, not at "\n". The pair goes first;
    // otherwise "\r\n" would become two breaks.
    shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shown.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return shown;
}

// Keeps the heights of up to four widths and drops the oldest one added. A new text is noticed
// here by comparison; changes of font, style or margins are not, so changeEvent clears the list
// for them.
int ScreenText::rememberedHeight(int width, const std::function<int(int)>& measure) const {
    if (text() != measuredText_) {
        measuredText_ = text();
        heights_.clear();
    }
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const int h = measure(width);
    if (heights_.size() >= 4) heights_.erase(heights_.begin());
    heights_.emplace_back(width, h);
    return h;
}

int ScreenText::textHeight(int width) const {
    return rememberedHeight(width, [this](int w) {
        return layOutText(shownText(), font(), w, nullptr, {}, linePitch());
    });
}

QSize ScreenText::sizeHint() const {
    if (lineHeight_ <= 0) return QLabel::sizeHint();
    // The style sheet's font arrives when the widget is polished; measuring before that would use
    // the wrong font.
    ensurePolished();
    const QMargins m = contentsMargins();
    const int w = std::max(1, naturalTextWidth(shownText(), font()));
    return {w + m.left() + m.right(), textHeight(w) + m.top() + m.bottom()};
}

QSize ScreenText::minimumSizeHint() const {
    if (lineHeight_ <= 0) return QLabel::minimumSizeHint();
    ensurePolished();
    const QMargins m = contentsMargins();
    // The least width is the margins alone, so the label can shrink, while the height is the one
    // needed at the width it has now.
    const int w = std::max(1, width() - m.left() - m.right());
    return {m.left() + m.right(), textHeight(w) + m.top() + m.bottom()};
}

int ScreenText::heightForWidth(int width) const {
    // A rich text lays itself out anew for every height asked, and a layout asks many times.
    if (lineHeight_ <= 0)
        return rememberedHeight(width, [this](int w) { return QLabel::heightForWidth(w); });
    ensurePolished();
    const QMargins m = contentsMargins();
    return textHeight(std::max(1, width - m.left() - m.right())) + m.top() + m.bottom();
}

void ScreenText::paintEvent(QPaintEvent* e) {
    if (lineHeight_ <= 0) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    // Uses the same text, font and line pitch as textHeight, so the drawing fills the height that
    // was reported to the layout.
    layOutText(shownText(), font(), r.width(), &p, r.topLeft(), linePitch());
}

void ScreenText::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
        e->type() == QEvent::ContentsRectChange) {
        heights_.clear();
        updateGeometry();
    }
}

ScreenBox::ScreenBox(ScreenText* text, const BoxLook& look, QWidget* parent)
    : QFrame(parent), text_(text), look_(look) {
    auto* layout = new QVBoxLayout(this);
    // The border takes a pixel of its own only when it is visible; paintEvent makes the same test,
    // and the two must agree or the text's padding changes.
    const int inset = look.padding + (look.border.alpha() > 0 ? 1 : 0);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(text);
}

void ScreenBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bordered = look_.border.alpha() > 0;
    const QRectF r = bordered ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    p.setPen(bordered ? QPen(look_.border, 1) : QPen(Qt::NoPen));
    p.setBrush(look_.background);
    p.drawPath(roundedPath(r, look_.radius));
}

RuledLine::RuledLine(ScreenText* text, const QColor& rule, QWidget* parent)
    : QWidget(parent), rule_(rule) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 7, 0, 8);  // the rule takes the last pixel
    layout->addWidget(text);
}

void RuledLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(rule_, 1, Qt::CustomDashLine);
    // Dash lengths count in pen widths, so with this 1 px pen they are 3 px drawn and 3 px left
    // open.
    pen.setDashPattern({3, 3});
    p.setPen(pen);
    // The middle of the last pixel row: 39.5 for a height of 40, which keeps the 1 px line inside
    // the widget.
    const double y = height() - 0.5;
    p.drawLine(QPointF(0, y), QPointF(width(), y));
}

AnswerButton::AnswerButton(const QString& text, const AnswerButtonLook& look,
                           const AnswerButtonShape& shape, QWidget* parent)
    : QPushButton(parent),
      label_(text),
      background_(screenColor(look.background, Qt::white)),
      border_(screenColor(look.border, QColor(0xdf, 0xe4, 0xec))),
      text_(screenColor(look.textColor, QColor(0x17, 0x20, 0x33))),
      borderWidth_(look.borderWidth),
      shape_(shape) {
    // A doubled "&" keeps the button from taking a letter of the answer as its shortcut.
    setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setAccessibleName(text);
    // Repaints the button when the pointer enters or leaves, which the hover tint in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Lets a layout ask heightForWidth; otherwise a long answer that wraps would get only the
    // one-line height of sizeHint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont AnswerButton::textFont() const {
    QFont f = font();
    f.setWeight(QFont::Weight(shape_.weight));
    return f;
}

// Rounded up so that the text stays clear of a partly covered pixel: a 1.5 px border counts as 2.
int AnswerButton::frame() const { return int(std::ceil(borderWidth_)); }

QSize AnswerButton::sizeHint() const {
    const QFontMetrics fm(textFont());
    // The extra pixel makes up for the rounding of the measured width, which could otherwise fall
    // just short and wrap the last word.
    return {fm.horizontalAdvance(label_) + 2 * (shape_.paddingHorizontal + frame()) + 1,
            fm.height() + 2 * (shape_.paddingVertical + frame())};
}

QSize AnswerButton::minimumSizeHint() const {
    const QFontMetrics fm(textFont());
    // Room for about three characters; at such widths the text wraps, and heightForWidth gives the
    // real height.
    return {2 * (shape_.paddingHorizontal + frame()) + fm.averageCharWidth() * 3,
            fm.height() + 2 * (shape_.paddingVertical + frame())};
}

int AnswerButton::heightForWidth(int width) const {
    const int inner = width - 2 * (shape_.paddingHorizontal + frame());
    return layOutText(label_, textFont(), inner) + 2 * (shape_.paddingVertical + frame());
}

void AnswerButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path, so moving it in by half the border keeps the whole border
    // inside the widget.
    const double half = borderWidth_ / 2;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    const QPainterPath shape = roundedPath(r, shape_.radius);
    p.fillPath(shape, background_);
    if (isDown())
        p.fillPath(shape, QColor(0, 0, 0, 20));
    else if (underMouse())
        p.fillPath(shape, QColor(0, 0, 0, 10));
    p.strokePath(shape, QPen(border_, borderWidth_));
    // Qt sets this attribute on the window once focus has moved by keyboard, so a mouse click
    // alone does not bring up the ring.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QColor ring = text_;
        ring.setAlpha(150);
        const QRectF inner = r.adjusted(3, 3, -3, -3);
        p.strokePath(roundedPath(inner, shape_.radius - 3), QPen(ring, 1.5, Qt::DashLine));
    }
    p.setPen(text_);
    // A button taller than its text (beside a longer answer in the same row) centres it.
    const int inset = shape_.paddingHorizontal + frame();
    const int inner = width() - 2 * inset;
    const int textHeight = layOutText(label_, textFont(), inner);
    // In a button 60 px tall, a text of 20 px starts at 20. When the text has no room to spare,
    // the padding sets the least distance from the top.
    const int top = std::max(shape_.paddingVertical + frame(), (height() - textHeight) / 2);
    layOutText(label_, textFont(), inner, &p, QPointF(inset, top));
}

ScreenImageView::ScreenImageView(const std::string& dataUrl, int maxHeight, QWidget* parent)
    : QWidget(parent), maxHeight_(maxHeight) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until a picture is there, so a text that holds none takes no room in the
    // column.
    hide();
    ScreenImages& images = ScreenImages::shared();
    const ScreenImages::Lookup found = images.find(dataUrl);
    if (found.state == ScreenImages::State::Pending) {
        ticket_ = found.ticket;
        // Connecting after find() misses nothing: the cache delivers a worker's result through the
        // event loop, which cannot run in between. With this view as the context, the connection
        // ends when the view is destroyed.
        connect(&images, &ScreenImages::pictureReady, this,
                [this](quint64 ticket, std::shared_ptr<const ScreenPicture> picture) {
                    if (ticket != ticket_) return;
                    take({picture->image.isNull() ? ScreenImages::State::NotAPicture
                                                  : ScreenImages::State::Ready,
                          std::move(picture), ticket});
                });
        return;
    }
    take(found);
}

void ScreenImageView::take(const ScreenImages::Lookup& lookup) {
    // Tickets start at 1, so 0 matches no later announcement.
    ticket_ = 0;
    if (lookup.state != ScreenImages::State::Ready || !lookup.picture) return;
    picture_ = lookup.picture;
    show();
    updateGeometry();
}

QSize ScreenImageView::displaySize(int width) const {
    if (!picture_) return {0, 0};
    const QSize natural = picture_->naturalSize;
    const QSize box(std::max(0, width), maxHeight_);
    if (natural.width() <= box.width() && natural.height() <= box.height()) return natural;
    // In a box of 720 by 250, a picture of 1440 by 900 shrinks to 400 by 250: the height is the
    // tighter limit. Smaller pictures are returned above at their own size.
    return natural.scaled(box, Qt::KeepAspectRatio);
}

QSize ScreenImageView::sizeHint() const {
    if (!picture_) return {0, 0};
    return displaySize(kScreenImageBoxWidth);
}

void ScreenImageView::paintEvent(QPaintEvent*) {
    if (!picture_) return;
    const QSize size = displaySize(width());
    if (size.isEmpty()) return;
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    // The view holds on to its last pixmap, so ordinary repaints skip the shared list, which keeps
    // only six. A new size or a move to a screen with another pixel ratio fetches a new one.
    if (drawn_.size() != pixels || drawn_.devicePixelRatio() != ratio)
        drawn_ = roundedPicture(picture_, pixels, ratio);
    QPainter p(this);
    p.drawPixmap((width() - size.width()) / 2, 0, drawn_);
}

}  // namespace kvarelo
