// The working copy of the design of the screen open in DESIGN, and its unsaved-changes flag.
//
// Every control of the design view changes the draft only; RUN and the document file read the
// saved designs. Saving stores a copy of the draft, so later changes do not reach the stored one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

// What the draft operations ask of the design view. The window's design view implements these;
// tests fake them.
class DesignHooks {
public:
    virtual ~DesignHooks() = default;
    // The DESIGN sidebar's controls filled from the draft, then the preview.
    virtual void renderDesign() = 0;
    // The preview alone.
    virtual void renderDesignPreview() = 0;
    // The save-state box, as `designSaveState` gives it for the flag and this message.
    virtual void renderDesignSaveState(const std::string& savedMessage) = 0;
};

// The three looks of the save-state box.
enum class SaveStateLook { Neutral, Unsaved, Saved };

struct DesignSaveState {
    SaveStateLook look = SaveStateLook::Neutral;
    std::string text;

    bool operator==(const DesignSaveState&) const = default;
};

// Unsaved changes win over a saved message; without either the box is neutral.
DesignSaveState designSaveState(bool dirty, std::string_view savedMessage = {});

// The fields of a design that hold a text, and the two that hold a number.
enum class DesignTextField {
    PageBg,
    CardBg,
    TextColor,
    Accent,
    AnswerLayout,
    ButtonStyle,
    Title,
    Subtitle,
    ImageData,
    ImagePosition,
    ResultBg,
    ResultBorder,
    ResultTextColor,
};
enum class DesignNumberField { QuestionSize, Radius };

std::string& designField(ScreenDesign& d, DesignTextField field);
double& designField(ScreenDesign& d, DesignNumberField field);

// The block open in DESIGN, of any kind, or null.
const Node* currentDesignNode(const EditorState& s);

// An independent copy of the design, or a new default design for null.
ScreenDesign cloneDesign(const ScreenDesign* d);

// Makes the draft a clean copy of the saved design of nodeId and gives it; with no saved design
// under that id the draft goes and the result is null. Unsaved changes are dropped silently.
ScreenDesign* loadDesignDraft(EditorState& s, const std::string& nodeId);
// The same for the screen open in DESIGN at the call.
ScreenDesign* loadDesignDraft(EditorState& s);

// The draft, loaded first when there is none; null when no screen is open in DESIGN.
ScreenDesign* currentScreenDesign(EditorState& s);

// The one way the design controls change the draft: sets the field, marks the draft unsaved and
// redraws the preview. Nothing happens when there is no draft.
void updateCurrentDesign(EditorState& s, DesignHooks& view, DesignTextField field,
                         std::string value);
void updateCurrentDesign(EditorState& s, DesignHooks& view, DesignNumberField field,
                         double value);

// Marks the draft unsaved and shows it in the save-state box.
void markDesignDirty(EditorState& s, DesignHooks& view);

// "Sačuvaj samo za ovaj blok": stores a copy of the whole draft as the open screen's design.
void saveDesignForCurrentBlock(EditorState& s, EditorHooks& ui, DesignHooks& view);

// "Vrati podrazumevani izgled": the draft becomes a new default design, texts and image
// included, and is unsaved; the saved design stays until one of the save buttons is used.
void resetCurrentDesign(EditorState& s, EditorHooks& ui, DesignHooks& view);

// The title size from the number field's text: not a number, empty or 0 gives 22; the result
// is kept within 16..36 without rounding.
double titleSizeFromText(std::string_view text);
// The same rule for a value that is already a number (the slider's).
double titleSizeFromNumber(double value);
// The corner radius within 0..32; a value that is not a number gives 0.
double cornerRadiusFromNumber(double value);

}  // namespace kvarelo
