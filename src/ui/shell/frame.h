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

    // Made in the window first and given its columns once they are made in it: a column made
    // apart and then moved into the styled window would measure all it holds at once, in the
    // size it had apart, as its style changes.
    explicit Frame(QWidget* parent);
    void hold(QWidget* left, QWidget* workspace, QWidget* rules);

    // Whether the third column (the rules panel) is part of the frame, as in BUILD.
    void setRulesShown(bool shown);
    // True while the rules panel lies over the right edge.
    bool narrow() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void arrange();

    QWidget* left_ = nullptr;
    QWidget* workspace_ = nullptr;
    QWidget* rules_ = nullptr;
    QWidget* shadow_ = nullptr;
    bool rulesShown_ = true;
};

}  // namespace kvarelo
