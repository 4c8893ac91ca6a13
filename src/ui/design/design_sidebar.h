// The DESIGN sidebar in the left panel: the open screen, its title, text, colours, layout,
// image, and the buttons that save or reset its design. The left panel places it 22 px under
// the mode switch, which is the space above its first section heading: its column starts without
// a space of its own (looks::Column with leadingSpace false).
//
// Every control changes the draft of the open screen only (updateCurrentDesign); the three save
// buttons write the saved designs.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/design_draft.h"
#include "model/editor_hooks.h"
#include "model/records.h"
#include "ui/looks/held_text.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace kvarelo {

class ColourPicker;
class ImageChooser;
class CurrentBlockBox;
class LogicSummary;
class NumberField;
class SaveStateBox;
class Shell;

class DesignSidebar : public QWidget {
    Q_OBJECT

public:
    DesignSidebar(EditorState& state, EditorHooks& ui, Shell& shell, QWidget* parent = nullptr);
    ~DesignSidebar() override;

    // The design view that the controls' changes redraw; the view attaches itself.
    void attach(DesignHooks& view) { view_ = &view; }
    // Where the image file chooser comes from: the window's dialogs, or a test's.
    void useDialogs(std::function<Dialogs&()> dialogs);

    // The counts of the logic summary, from the document as it is.
    void renderSummary();
    // No screen to design: only the current-block box changes; the other controls keep what they
    // showed.
    void renderNoScreen();
    // Every control from the open screen and its draft.
    void renderControls(const Node& screen, const ScreenDesign& draft);
    // The save-state box for the unsaved flag and the saved message (empty for none).
    void renderSaveState(const std::string& savedMessage);

    // "Izaberi sliku…": asks for an image file and reads it into the draft in the background.
    void chooseImage();
    // Whether an image file is being read.
    bool readingImage() const;

    // The controls, for the design view's tests.
    QPlainTextEdit* titleArea() const { return titleArea_; }
    QPlainTextEdit* subtitleArea() const { return subtitleArea_; }
    ColourPicker* colourPicker(DesignTextField field) const;
    QWidget* conclusionColours() const { return conclusionColours_; }
    QComboBox* layoutChoice() const { return layoutChoice_; }
    QComboBox* buttonStyleChoice() const { return buttonStyleChoice_; }
    QSlider* titleSizeSlider() const { return titleSizeSlider_; }
    NumberField* titleSizeField() const { return titleSizeField_; }
    QSlider* radiusSlider() const { return radiusSlider_; }
    QPushButton* imageChooser() const;
    QComboBox* imagePositionChoice() const { return imagePositionChoice_; }
    CurrentBlockBox* currentBlock() const { return currentBlock_; }
    LogicSummary* logicSummary() const { return summary_; }
    SaveStateBox* saveState() const { return saveState_; }

private:
    void build();
    QWidget* colourGrid(std::initializer_list<std::pair<const char*, DesignTextField>> cells);
    QWidget* titleSizeRow();
    void connectControls();

    void setText(DesignTextField field, std::string value);
    // A drop-down's choice: choosing the entry it already shows changes nothing.
    void choose(DesignTextField field, const QComboBox* box);
    void setNumber(DesignNumberField field, double value);
    void imageRead(const std::optional<std::string>& dataUrl, const std::string& screenId);

    EditorState& state_;
    EditorHooks& ui_;
    Shell& shell_;
    DesignHooks* view_ = nullptr;

    LogicSummary* summary_ = nullptr;
    CurrentBlockBox* currentBlock_ = nullptr;
    QPushButton* backToBoard_ = nullptr;
    QPushButton* showBlock_ = nullptr;
    QPlainTextEdit* titleArea_ = nullptr;
    QPlainTextEdit* subtitleArea_ = nullptr;
    // What the two areas hold of the draft's title and subtitle.
    looks::HeldText heldTitle_;
    looks::HeldText heldSubtitle_;
    // The open screen's level as last worked out, kept while the blocks and links it depends on
    // are as they were: in a large document the walk takes longer than a frame.
    struct ShownLevel {
        uint64_t fingerprint;
        std::string screenId;
        std::optional<int> level;
    };
    std::optional<ShownLevel> shownLevel_;
    std::optional<int> openScreenLevel();
    std::vector<std::pair<DesignTextField, ColourPicker*>> pickers_;
    QWidget* conclusionColours_ = nullptr;
    QComboBox* layoutChoice_ = nullptr;
    QComboBox* buttonStyleChoice_ = nullptr;
    QSlider* titleSizeSlider_ = nullptr;
    NumberField* titleSizeField_ = nullptr;
    QSlider* radiusSlider_ = nullptr;
    ImageChooser* imageChooser_ = nullptr;
    QComboBox* imagePositionChoice_ = nullptr;
    QPushButton* removeImage_ = nullptr;
    SaveStateBox* saveState_ = nullptr;
    QPushButton* saveForBlock_ = nullptr;
    QPushButton* saveForLevel_ = nullptr;
    QPushButton* saveForTree_ = nullptr;
    QPushButton* reset_ = nullptr;
};

}  // namespace kvarelo
