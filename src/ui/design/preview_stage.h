// The preview stage: a framed area in the screen's page colour that centres the preview card
// both ways, with the card's shadow around it. Changes of the page's and the card's colours
// and corners glide over 0.15 s.
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace kvarelo {

class ScreenCard;

// What the stage and the card look like: page background, card background, card border and
// corner radius.
struct StageLook {
    QColor page;
    QColor card;
    QColor border;
    double radius = 16;

    bool operator==(const StageLook&) const = default;
};

class PreviewStage : public QWidget {
public:
    static constexpr int kMinHeight = 590;
    static constexpr int kPadding = 38;
    static constexpr int kCardWidth = 720;
    static constexpr int kRadius = 18;
    static constexpr int kAnimationMs = 150;

    explicit PreviewStage(QWidget* parent = nullptr);

    ScreenCard& card() const { return *card_; }

    // Moves the look towards `look`, gliding from what is shown now.
    void setLook(const StageLook& look);
    // Where the look is going, and what is shown at this moment.
    const StageLook& targetLook() const { return to_; }
    const StageLook& shownLook() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void show(const StageLook& look);

    ScreenCard* card_;
    StageLook from_;
    StageLook to_;
    StageLook shown_;
    QVariantAnimation animation_;
};

}  // namespace kvarelo
