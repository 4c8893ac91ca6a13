// The boxes of the DESIGN sidebar that show rather than edit: the lock note, the logic summary,
// the current-block box, the save-state box and the navigation buttons. Their looks are in
// `designSidebarStyleSheet`, which the sidebar sets on itself.
#pragma once

#include <QFrame>
#include <QLabel>
#include <optional>

#include "model/design_draft.h"

class QPushButton;
class QSpacerItem;

namespace kvarelo {

// "Logika je zaključana u DESIGN režimu" with its lock sign.
QFrame* lockNote(QWidget* parent = nullptr);

// The counts of blocks, flow links and conclusion rules, which DESIGN does not change.
class LogicSummary : public QFrame {
public:
    explicit LogicSummary(QWidget* parent = nullptr);
    void showCounts(size_t blocks, size_t links, size_t decisionRules);
    // The counts as one line of plain text.
    QString countsText() const { return countsText_; }

private:
    QLabel* counts_;
    QString countsText_;
};

// The screen open in DESIGN: its kind, name, id and key, and its level.
class CurrentBlockBox : public QFrame {
public:
    explicit CurrentBlockBox(QWidget* parent = nullptr);

    void showScreen(bool question, const QString& name, const QString& id, const QString& key,
                    std::optional<int> level);
    // "Nije izabran ekran": no screen to design.
    void showNoScreen();

    QString kindText() const { return kind_->text(); }
    QString nameText() const { return name_->text(); }
    QString keyText() const { return keyLine_; }
    // "Nivo {n}", or empty when the pill is hidden.
    QString levelText() const;

private:
    QLabel* kind_;
    QLabel* name_;
    QLabel* key_;
    QLabel* level_;
    QSpacerItem* keyGap_;
    QSpacerItem* levelGap_;
    QString keyLine_;
};

// The one-line box that says whether the draft holds unsaved changes.
class SaveStateBox : public QLabel {
public:
    explicit SaveStateBox(QWidget* parent = nullptr);
    void showState(const DesignSaveState& state);
    SaveStateLook look() const { return look_; }

private:
    SaveStateLook look_ = SaveStateLook::Neutral;
};

// A button of the navigation row.
QPushButton* navigationButton(const QString& text, QWidget* parent = nullptr);

// The looks of the boxes above, by object name.
const QString& designSidebarStyleSheet();

}  // namespace kvarelo
