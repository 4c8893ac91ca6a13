/*
 * Manages a working copy of one screen's design, kept apart from the saved designs. Opening a
 * screen copies its saved design into designDraft; field changes go to that draft, raise
 * designDirty and refresh the preview; saving copies the draft back under the open screen's id.
 * ensureScreenDesign runs before a draft is looked up, as it may move the open screen. The
 * functions at the end bring title sizes and corner radii into their allowed ranges.
 */
#include "model/design_draft.h"

#include <algorithm>
#include <cmath>

#include "model/queries.h"
#include "model/screen_design.h"
#include "model/text_rules.h"

namespace kvarelo {
namespace {

constexpr const char* kSavedForBlock = "Dizajn je sačuvan samo za ovaj blok.";
constexpr const char* kDefaultLoaded =
    "Podrazumevani izgled je učitan u nacrt. Sačuvaj ga željenim dugmetom.";

constexpr double kTitleSizeDefault = 22;
constexpr double kTitleSizeMin = 16;
constexpr double kTitleSizeMax = 36;
constexpr double kRadiusMax = 32;

}  // namespace

// Unsaved changes win over the message: with dirty true and a saved message given, the result is
// still Unsaved.
DesignSaveState designSaveState(bool dirty, std::string_view savedMessage) {
    if (dirty) return {SaveStateLook::Unsaved, "Ima nesačuvanih izmena u ovom dizajnu."};
    if (!savedMessage.empty()) return {SaveStateLook::Saved, std::string(savedMessage)};
    return {SaveStateLook::Neutral, "Nema nesačuvanih izmena."};
}

std::string& designField(ScreenDesign& d, DesignTextField field) {
    switch (field) {
        case DesignTextField::PageBg:
            return d.pageBg;
        case DesignTextField::CardBg:
            return d.cardBg;
        case DesignTextField::TextColor:
            return d.textColor;
        case DesignTextField::Accent:
            return d.accent;
        case DesignTextField::AnswerLayout:
            return d.answerLayout;
        case DesignTextField::ButtonStyle:
            return d.buttonStyle;
        case DesignTextField::Title:
            return d.title;
        case DesignTextField::Subtitle:
            return d.subtitle;
        case DesignTextField::ImageData:
            return d.imageData;
        case DesignTextField::ImagePosition:
            return d.imagePosition;
        case DesignTextField::ResultBg:
            return d.resultBg;
        case DesignTextField::ResultBorder:
            return d.resultBorder;
        case DesignTextField::ResultTextColor:
            return d.resultTextColor;
    }
    // Reached only for a value outside the enumerators; the function must still return a reference
    // to something.
    return d.title;
}

double& designField(ScreenDesign& d, DesignNumberField field) {
    return field == DesignNumberField::Radius ? d.radius : d.questionSize;
}

const Node* currentDesignNode(const EditorState& s) {
    return findNode(s, s.selectedDesignNodeId);
}

ScreenDesign cloneDesign(const ScreenDesign* d) { return d ? *d : defaultScreenDesign(); }

namespace {

// Loads the draft of a screen from designs already in line with the blocks.
ScreenDesign* loadNormalisedDraft(EditorState& s, std::string_view id) {
    // An empty id is not looked up; it takes the same path as an unknown one and drops the draft.
    const auto saved = id.empty() ? s.screenDesign.end() : s.screenDesign.find(std::string(id));
    if (saved == s.screenDesign.end()) {
        s.designDraft.reset();
        s.designDirty = false;
        return nullptr;
    }
    s.designDraft = cloneDesign(&saved->second);
    s.designDirty = false;
    return &*s.designDraft;
}

}  // namespace

ScreenDesign* loadDesignDraft(EditorState& s, const std::string& nodeId) {
    // The id is taken before normalisation, which may move the open screen elsewhere.
    const std::string id = nodeId;
    ensureScreenDesign(s);
    return loadNormalisedDraft(s, id);
}

// Passes a reference into the state itself, which is why the other overload copies the id before
// normalising.
ScreenDesign* loadDesignDraft(EditorState& s) { return loadDesignDraft(s, s.selectedDesignNodeId); }

ScreenDesign* currentScreenDesign(EditorState& s) {
    ensureScreenDesign(s);
    if (s.selectedDesignNodeId.empty()) return nullptr;
    // Loads only when there is no draft; otherwise the existing one is returned with its unsaved
    // edits, which a reload would discard.
    if (!s.designDraft) return loadNormalisedDraft(s, s.selectedDesignNodeId);
    return &*s.designDraft;
}

void markDesignDirty(EditorState& s, DesignHooks& view) {
    s.designDirty = true;
    view.renderDesignSaveState({});
}

void updateCurrentDesign(EditorState& s, DesignHooks& view, DesignTextField field,
                         std::string value) {
    ScreenDesign* draft = currentScreenDesign(s);
    if (!draft) return;
    designField(*draft, field) = std::move(value);
    markDesignDirty(s, view);
    view.renderDesignPreview();
}

void updateCurrentDesign(EditorState& s, DesignHooks& view, DesignNumberField field,
                         double value) {
    ScreenDesign* draft = currentScreenDesign(s);
    if (!draft) return;
    designField(*draft, field) = value;
    markDesignDirty(s, view);
    view.renderDesignPreview();
}

void saveDesignForCurrentBlock(EditorState& s, EditorHooks& ui, DesignHooks& view) {
    // The draft first: its normalisation may move the open screen, and the copy must be stored
    // under the screen the draft belongs to.
    ScreenDesign* draft = currentScreenDesign(s);
    const Node* node = currentDesignNode(s);
    if (!node || !draft) return;
    // Stores a copy, so further edits to the draft leave the saved design as it is until the next
    // save.
    s.screenDesign[node->id] = cloneDesign(draft);
    s.designDirty = false;
    view.renderDesignSaveState(kSavedForBlock);
    ui.showStatus(kSavedForBlock);
}

void resetCurrentDesign(EditorState& s, EditorHooks& ui, DesignHooks& view) {
    // Normalised first, so that the default draft belongs to a screen that exists.
    ensureScreenDesign(s);
    if (s.selectedDesignNodeId.empty()) return;
    // Only the draft takes the defaults; the saved design stays, and the dirty flag marks the
    // draft as not yet stored.
    s.designDraft = defaultScreenDesign();
    s.designDirty = true;
    view.renderDesign();
    view.renderDesignSaveState({});
    ui.showStatus(kDefaultLoaded);
}

double titleSizeFromNumber(double value) {
    // NaN has to be caught before the clamp, which would let it through. Zero counts as no size
    // given: 0 becomes 22, while 10 becomes 16 and 50 becomes 36.
    if (std::isnan(value) || value == 0) value = kTitleSizeDefault;
    return std::clamp(value, kTitleSizeMin, kTitleSizeMax);
}

double titleSizeFromText(std::string_view text) {
    // Text that yields no number and text that reads as 0 both end at 22.
    const std::optional<double> n = textToNumber(trimView(text));
    return titleSizeFromNumber(n.value_or(kTitleSizeDefault));
}

double cornerRadiusFromNumber(double value) {
    // Zero is a valid radius, unlike a title size, so only NaN is singled out; -5 gives 0 and 40
    // gives 32.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, kRadiusMax);
}

}  // namespace kvarelo
