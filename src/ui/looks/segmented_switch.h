// A row of equal buttons on a grey tray, one of them current: the mode switch and the rules
// panel's tabs.
#pragma once

#include <QFrame>
#include <QStringList>
#include <functional>
#include <vector>

class QPushButton;

namespace kvarelo {

class SegmentedSwitch : public QFrame {
public:
    struct Metrics {
        int trayPadding;
        int gap;
        int shadowAlpha;      // of the current button's shadow, in 0..255
        const char* variant;  // the style sheet's name for this kind of switch
    };
    static const Metrics kModes;
    static const Metrics kTabs;

    SegmentedSwitch(const QStringList& labels, const Metrics& metrics, QWidget* parent = nullptr);

    // Called with the button's index on every press, also of the current one.
    void onChosen(std::function<void(int)> chosen) { chosen_ = std::move(chosen); }
    // Marks a button as the current one.
    void setCurrent(int index);
    int current() const { return current_; }
    QPushButton* button(int index) const { return buttons_.at(index); }

private:
    std::vector<QPushButton*> buttons_;
    std::function<void(int)> chosen_;
    int shadowAlpha_;
    int current_ = -1;
};

}  // namespace kvarelo
