// Drawing a questionnaire screen in its design: the colours of a design's texts, the card and its
// shadow, the texts of a screen, the answer buttons and the screen image. The consultation
// screen and the design preview both build their screens from these.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/visual_style.h"
#include "ui/looks/screen_image.h"

class QPainter;

namespace kvarelo {

// A design's colour text as a colour: "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa" (opacity last),
// or a colour name such as "blue" or "transparent". Anything else, which only a read file can
// hold, gives the fallback.
QColor screenColor(const std::string& text, const QColor& fallback);
// A colour as style sheets read it, whatever text it came from.
QString cssColor(const QColor& colour);

// The colours of the page and the card, read from a design's card look. Colours that cannot be
// read keep the default design's.
struct CardColours {
    QColor page;
    QColor card;
    QColor text;
    QColor border;
    double radius = 16;
};
CardColours cardColours(const CardLook& look);
// The card before any screen has set its colours: white, with the common border.
CardColours initialCardColours();

// The card of a screen: its background, border and corners drawn from its colours, 24 px of
// inner spacing inside a 1 px border, and one content widget, replaced whole for each screen.
class ScreenCard : public QFrame {
public:
    static constexpr int kPadding = 24;

    explicit ScreenCard(QWidget* parent = nullptr);

    void setColours(const QColor& background, const QColor& border, double radius);
    QColor background() const { return background_; }
    QColor border() const { return border_; }
    double radius() const { return radius_; }

    // Puts content in place of the current one, which is deleted once control returns to the
    // event loop: it may hold the button whose click is asking for the new screen.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor background_;
    QColor border_;
    double radius_ = 16;
    QWidget* content_ = nullptr;
};

// The raised card's shadow, 0 8 px 24 px rgba(25,33,50,0.08), painted by the widget behind the
// card around the card's rectangle (in that widget's coordinates).
void paintCardShadow(QPainter& p, const QRectF& card, double radius);

// A text of a screen, shown as plain text that wraps. `role` names it for the screen's style
// sheet. A line height (a factor of the font size; 0 for the font's own) makes every line that
// tall, its text centred in it, as a page's line height does.
class ScreenText : public QLabel {
public:
    ScreenText(const QString& text, const char* role, double lineHeight = 0,
               QWidget* parent = nullptr);

    // The distance from one line to the next in pixels; 0 for the font's own.
    double linePitch() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString shownText() const;
    int textHeight(int width) const;
    // The height at this width, measured once while the text stays the same.
    int rememberedHeight(int width, const std::function<int(int)>& measure) const;

    double lineHeight_;
    // The heights at the last few widths asked for, while the text stays the same (of the text
    // laid out at the line height, or of the label's own layout when there is none).
    mutable std::vector<std::pair<int, int>> heights_;
    mutable QString measuredText_;
};

// A box around one screen text: background, border and corners drawn by the box, inner spacing
// between its border and the text. The result boxes and the rule line of a screen.
struct BoxLook {
    QColor background;
    QColor border = Qt::transparent;  // transparent: no border
    double radius = 12;
    int padding = 16;
};

class ScreenBox : public QFrame {
public:
    ScreenBox(ScreenText* text, const BoxLook& look, QWidget* parent = nullptr);
    const BoxLook& look() const { return look_; }
    ScreenText* text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ScreenText* text_;
    BoxLook look_;
};

// A screen text with a dashed rule under it and 7 px of space above and below the text: a line
// of the answers so far.
class RuledLine : public QWidget {
public:
    RuledLine(ScreenText* text, const QColor& rule, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor rule_;
};

// The property that names a screen text's role, read by the screen's style sheet as
// QLabel[screenText="title"].
inline constexpr const char* kScreenTextRole = "screenText";

// The place an answer button stands in: its inner spacing, corners and text weight. Its colours
// come from the design (answerButtonLook).
struct AnswerButtonShape {
    int paddingVertical = 13;
    int paddingHorizontal = 14;
    double radius = 12;
    int weight = 400;  // as QFont::Weight
};
inline constexpr AnswerButtonShape kConsultationAnswerShape{13, 14, 12, 400};

// An answer button: its text aligned left and wrapped when the column is narrow, its colours
// from the design's answer button look, a faint shade under the pointer and while pressed, and
// a ring when it has the keyboard focus. Its accessible name is its text. The text is the
// answer's own, shown as it is: an "&" in it is a letter, never a keyboard shortcut.
class AnswerButton : public QPushButton {
public:
    AnswerButton(const QString& text, const AnswerButtonLook& look, const AnswerButtonShape& shape,
                 QWidget* parent = nullptr);

    // The answer's text as shown (text() holds it with every "&" doubled).
    QString label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QColor backgroundColour() const { return background_; }
    QColor borderColour() const { return border_; }
    QColor textColour() const { return text_; }
    double borderWidth() const { return borderWidth_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont textFont() const;
    int frame() const;

    QString label_;
    QColor background_;
    QColor border_;
    QColor text_;
    double borderWidth_;
    AnswerButtonShape shape_;
};

// The screen image: the picture of a design's data URL, centred across its column, scaled down,
// never up, to the column's width and maxHeight, with 10 px rounded corners. It stays hidden
// while its text is not a picture, and until a large picture has been decoded.
class ScreenImageView : public QWidget {
public:
    ScreenImageView(const std::string& dataUrl, int maxHeight, QWidget* parent = nullptr);

    // The picture is known and shown.
    bool hasPicture() const { return picture_ != nullptr; }
    // The size the picture is drawn at in a column of this width.
    QSize displaySize(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return displaySize(width).height(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void take(const ScreenImages::Lookup& lookup);

    std::shared_ptr<const ScreenPicture> picture_;
    int maxHeight_;
    quint64 ticket_ = 0;
    // The picture at the size last drawn, so that repainting does not scale it again.
    QPixmap drawn_;
};

}  // namespace kvarelo
