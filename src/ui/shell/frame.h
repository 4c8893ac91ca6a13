// The frame that fills the window: the left panel (310 px), the workspace (the rest) and, in
// BUILD, the rules panel (330 px). When the window is 1050 px wide or narrower, the rules panel
// is laid over the right edge instead: 320 px wide, from 64 px below the top to the bottom, with
// a shadow on its left, while the three columns keep their widths.
#pragma once

#include <QWidget>

namespace kvarelo {

class Frame : public QWidget {
public:
    static constexpr int kLeftWidth = 310;
    static constexpr int kRulesWidth = 330;
    static constexpr int kNarrowWidth = 1050;
    static constexpr int kOverlayWidth = 320;
    static constexpr int kOverlayTop = 64;
    static constexpr int kMinHeight = 720;

    Frame(QWidget* left, QWidget* workspace, QWidget* rules, QWidget* parent = nullptr);

    // Whether the third column (the rules panel) is part of the frame, as in BUILD.
    void setRulesShown(bool shown);
    // True while the rules panel lies over the right edge.
    bool narrow() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void arrange();

    QWidget* left_;
    QWidget* workspace_;
    QWidget* rules_;
    QWidget* shadow_;
    bool rulesShown_ = true;
};

}  // namespace kvarelo
