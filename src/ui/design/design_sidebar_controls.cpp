// The DESIGN sidebar's bindings: what each control hands to the draft, and how the controls are
// filled from the open screen and its draft.
#include "ui/design/design_sidebar.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "model/queries.h"
#include "model/screen_levels.h"
#include "model/screen_texts.h"
#include "model/shown_text.h"
#include "ui/design/colour_picker.h"
#include "ui/design/design_entry.h"
#include "ui/design/design_sidebar_boxes.h"
#include "ui/design/image_chooser.h"
#include "ui/design/number_field.h"
#include "ui/looks/screen_look.h"
#include "ui/looks/shell.h"

namespace kvarelo {
namespace {

// Where the title size slider is put when the draft's size is not a finite number.
constexpr int kTitleSizeMax = 36;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Shows the option holding the value; none when no option holds it (possible in a read file).
void showChoice(QComboBox* box, const std::string& value) {
    const QSignalBlocker quiet(box);
    // findData gives -1 for an unknown value, and index -1 leaves the box without a choice. The
    // draft keeps its value until the user picks an entry.
    box->setCurrentIndex(box->findData(qs(value)));
}

// Up to 12 significant digits without trailing zeros: 28 gives "28" and 28.5 gives "28.5".
QString numberText(double value) { return QString::number(value, 'g', 12); }

}  // namespace

// Needs all controls and pickers to exist already. Edits end in setText or setNumber, which pass
// them to the draft. Signals that also fire when code sets a value, such as textChanged and
// valueChanged, must be blocked wherever the controls are filled, or filling would count as an
// edit.
void DesignSidebar::connectControls() {
    // Without an open screen this still switches to BUILD, whereas showBlock_ does nothing then.
    connect(backToBoard_, &QPushButton::clicked, this, [this] {
        if (const Node* open = currentDesignNode(state_))
            focusNodeOnBuild(state_, ui_, shell_, open->id);
        else
            shell_.setMode(Mode::Build);
    });
    connect(showBlock_, &QPushButton::clicked, this, [this] {
        if (const Node* open = currentDesignNode(state_))
            focusNodeOnBuild(state_, ui_, shell_, open->id);
    });

    // whole() turns the area's text into the draft's value, the counterpart of hold() in
    // renderControls; sending the area's text directly would bypass what heldTitle_ keeps.
    connect(titleArea_, &QPlainTextEdit::textChanged, this, [this] {
        setText(DesignTextField::Title, heldTitle_.whole(titleArea_->toPlainText().toStdString()));
    });
    connect(subtitleArea_, &QPlainTextEdit::textChanged, this, [this] {
        setText(DesignTextField::Subtitle,
                heldSubtitle_.whole(subtitleArea_->toPlainText().toStdString()));
    });

    for (const auto& [field, picker] : pickers_) {
        // The init capture gives the callback its own copy of the field; before C++20 a structured
        // binding cannot be captured by its plain name.
        picker->onPicked([this, f = field](const QString& colour) {
            setText(f, colour.toStdString());
        });
    }

    // activated fires on a user's choice and not on setCurrentIndex, but also when the shown entry
    // is picked again; choose() filters that case out.
    connect(layoutChoice_, &QComboBox::activated, this,
            [this] { choose(DesignTextField::AnswerLayout, layoutChoice_); });
    connect(buttonStyleChoice_, &QComboBox::activated, this,
            [this] { choose(DesignTextField::ButtonStyle, buttonStyleChoice_); });
    connect(imagePositionChoice_, &QComboBox::activated, this,
            [this] { choose(DesignTextField::ImagePosition, imagePositionChoice_); });

    // The field gets the same size that goes to the draft, so slider, field and draft agree.
    connect(titleSizeSlider_, &QSlider::valueChanged, this, [this](int value) {
        const double size = titleSizeFromNumber(value);
        titleSizeField_->setText(numberText(size));
        setNumber(DesignNumberField::QuestionSize, size);
    });
    connect(titleSizeField_, &NumberField::edited, this, [this](const QString& typed) {
        const double size = titleSizeFromText(numberFieldValue(typed.toStdString()));
        {
            // If the typed size comes out as 28.5, the slider moves to 29. Unblocked, its own
            // handler would then write "29" over what the user is typing and send 29 to the draft
            // first.
            const QSignalBlocker quiet(titleSizeSlider_);
            titleSizeSlider_->setValue(int(std::lround(size)));
        }
        setNumber(DesignNumberField::QuestionSize, size);
    });
    connect(radiusSlider_, &QSlider::valueChanged, this, [this](int value) {
        setNumber(DesignNumberField::Radius, cornerRadiusFromNumber(value));
    });

    connect(imageChooser_->button(), &QPushButton::clicked, this, &DesignSidebar::chooseImage);
    // The screen id given to choose() comes back with the result, so imageRead can tell which
    // screen the picture was meant for.
    imageChooser_->onRead([this](const std::optional<std::string>& dataUrl,
                                 const std::string& screenId) { imageRead(dataUrl, screenId); });
    connect(removeImage_, &QPushButton::clicked, this, [this] {
        imageChooser_->clear();
        setText(DesignTextField::ImageData, {});
    });

    // The save and reset buttons need the attached view; before attach() a click on them does
    // nothing.
    connect(saveForBlock_, &QPushButton::clicked, this, [this] {
        if (view_) saveDesignForCurrentBlock(state_, ui_, *view_);
    });
    connect(saveForLevel_, &QPushButton::clicked, this, [this] {
        if (view_) copyCurrentDesignToAll(state_, ui_, *view_);
    });
    connect(saveForTree_, &QPushButton::clicked, this, [this] {
        if (view_) saveDesignForWholeTree(state_, ui_, *view_);
    });
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (view_) resetCurrentDesign(state_, ui_, *view_);
    });
}

// The one way for text values into the draft. Before a view is attached the edit is dropped, not
// kept for later.
void DesignSidebar::setText(DesignTextField field, std::string value) {
    if (view_) updateCurrentDesign(state_, *view_, field, std::move(value));
}

void DesignSidebar::choose(DesignTextField field, const QComboBox* box) {
    const std::string value = box->currentData().toString().toStdString();
    ScreenDesign* draft = currentScreenDesign(state_);
    // Compares with the draft rather than with the box's previous entry, so a choice made while
    // the box showed none is still stored.
    if (draft && designField(*draft, field) == value) return;
    setText(field, value);
}

void DesignSidebar::setNumber(DesignNumberField field, double value) {
    if (view_) updateCurrentDesign(state_, *view_, field, value);
}

// Returns null for a field without a picker. renderControls uses the result unchecked, so the four
// general and three conclusion colours must all be in pickers_.
ColourPicker* DesignSidebar::colourPicker(DesignTextField field) const {
    for (const auto& [f, picker] : pickers_)
        if (f == field) return picker;
    return nullptr;
}

void DesignSidebar::renderSummary() {
    // state_.rules are the links between blocks; the conclusion rules are counted apart from them.
    summary_->showCounts(state_.nodes.size(), state_.rules.size(), state_.decisionRules.size());
}

void DesignSidebar::renderNoScreen() { currentBlock_->showNoScreen(); }

// The fingerprint is worked out on each call, the level only when the fingerprint or the open
// screen has changed. A screen without a level is remembered too: the outer optional says whether
// there is a stored result, the inner one whether there is a level.
std::optional<int> DesignSidebar::openScreenLevel() {
    const uint64_t fingerprint = screenLevelsFingerprint(state_);
    if (!shownLevel_ || shownLevel_->fingerprint != fingerprint ||
        shownLevel_->screenId != state_.selectedDesignNodeId)
        shownLevel_ = ShownLevel{fingerprint, state_.selectedDesignNodeId,
                                 currentDesignLevel(state_)};
    return shownLevel_->level;
}

// Expects the open screen and its own draft, since the level is worked out from the selected
// screen and not from the argument.
void DesignSidebar::renderControls(const Node& screen, const ScreenDesign& d) {
    // The name on one line, as lists show block texts: a conclusion's closing line break, for
    // one, would leave an empty line in the box.
    currentBlock_->showScreen(isQuestion(screen), qs(shownLine(screen.text)), qs(screen.id),
                              qs(screen.key), openScreenLevel());

    // Filling the controls is no edit: their change signals stay quiet meanwhile, and a text
    // area that already shows the text keeps its cursor and undo history.
    const auto fill = [](QPlainTextEdit* area, looks::HeldText& held, const std::string& text) {
        // hold() comes before the early return because a later edit goes through the same held
        // text, even when the area need not be refilled.
        const QString value = held.hold(text);
        if (area->toPlainText() == value) return;
        const QSignalBlocker quiet(area);
        area->setPlainText(value);
    };
    fill(titleArea_, heldTitle_, d.title);
    fill(subtitleArea_, heldSubtitle_, d.subtitle);

    const QColor black(Qt::black);  // what a colour picker shows for a value it cannot read
    colourPicker(DesignTextField::PageBg)->setColour(screenColor(d.pageBg, black));
    colourPicker(DesignTextField::CardBg)->setColour(screenColor(d.cardBg, black));
    colourPicker(DesignTextField::TextColor)->setColour(screenColor(d.textColor, black));
    colourPicker(DesignTextField::Accent)->setColour(screenColor(d.accent, black));

    showChoice(layoutChoice_, d.answerLayout);
    showChoice(buttonStyleChoice_, d.buttonStyle);
    {
        const QSignalBlocker quiet(titleSizeSlider_);
        // 28.4 puts the slider at 28 while the draft keeps 28.4. The finite test comes first
        // because lround has no defined result for NaN or infinity.
        titleSizeSlider_->setValue(std::isfinite(d.questionSize) ? int(std::lround(d.questionSize))
                                                                 : kTitleSizeMax);
    }
    // While the user types, a text that already means the draft's size is left alone, so an
    // unfinished or differently written number is not replaced under the cursor. A different size,
    // from a reset or another screen for example, is written even with the focus.
    if (!titleSizeField_->hasFocus() ||
        titleSizeFromText(numberFieldValue(titleSizeField_->text().toStdString())) !=
            d.questionSize)
        titleSizeField_->setText(numberText(d.questionSize));
    {
        const QSignalBlocker quiet(radiusSlider_);
        // A radius that is not finite puts the slider at 0; the draft is not changed.
        radiusSlider_->setValue(std::isfinite(d.radius) ? int(std::lround(d.radius)) : 0);
    }
    showChoice(imagePositionChoice_, d.imagePosition);

    // The conclusion's colours; the pickers stand in for empty values, the draft keeps them.
    const bool conclusion = isConclusion(screen);
    // The three pickers are filled below even while hidden, so they are up to date when a
    // conclusion is opened.
    conclusionColours_->setVisible(conclusion);
    // The result text falls back in two steps: its own colour, then the draft's text colour, then
    // #172033.
    const std::string textFallback = d.textColor.empty() ? "#172033" : d.textColor;
    colourPicker(DesignTextField::ResultBg)
        ->setColour(screenColor(d.resultBg.empty() ? "#eef2ff" : d.resultBg, black));
    colourPicker(DesignTextField::ResultBorder)
        ->setColour(screenColor(d.resultBorder.empty() ? "#c7d2fe" : d.resultBorder, black));
    colourPicker(DesignTextField::ResultTextColor)
        ->setColour(screenColor(d.resultTextColor.empty() ? textFallback : d.resultTextColor,
                                black));
}

void DesignSidebar::renderSaveState(const std::string& savedMessage) {
    saveState_->showState(designSaveState(state_.designDirty, savedMessage));
}

void DesignSidebar::useDialogs(std::function<Dialogs&()> dialogs) {
    imageChooser_->useDialogs(std::move(dialogs));
}

QPushButton* DesignSidebar::imageChooser() const { return imageChooser_->button(); }

bool DesignSidebar::readingImage() const { return imageChooser_->reading(); }

// The id is taken now, as the user may open another screen while the file is being read.
void DesignSidebar::chooseImage() { imageChooser_->choose(state_.selectedDesignNodeId); }

// Runs when the background reading ends. The screen test comes first, so a failed reading for a
// screen no longer open shows no message either.
void DesignSidebar::imageRead(const std::optional<std::string>& dataUrl,
                              const std::string& screenId) {
    // The picture belongs to the screen it was chosen for; another open screen does not get it.
    if (screenId != state_.selectedDesignNodeId) return;
    if (!dataUrl) {
        ui_.showStatus("Slika nije mogla da se pročita.");
        return;
    }
    // Goes through setText like any other edit, so the picture lands in the draft and is not saved
    // by itself.
    setText(DesignTextField::ImageData, *dataUrl);
}

}  // namespace kvarelo
