// The DESIGN sidebar's controls, built top to bottom in the order the panel shows them.
#include "ui/design/design_sidebar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/design/colour_picker.h"
#include "ui/design/design_sidebar_boxes.h"
#include "ui/design/image_chooser.h"
#include "ui/design/number_field.h"
#include "ui/design/wrapping_button.h"
#include "ui/looks/looks.h"

namespace kvarelo {
namespace {

// The slider and the number field share these two limits. The field's accessible description
// spells them out as text and has to be changed with them.
constexpr int kTitleSizeMin = 16;
constexpr int kTitleSizeMax = 36;
constexpr int kRadiusMax = 32;
constexpr int kTitleSizeFieldWidth = 92;

// A text area of the given number of rows, never lower than the common 76 px.
QPlainTextEdit* textAreaOfRows(int rows, const QString& placeholder, QWidget* parent) {
    // The height is set once, from the number of rows, and stays fixed; a longer text scrolls
    // inside the area.
    QPlainTextEdit* area = looks::textArea(parent);
    area->setPlaceholderText(placeholder);
    // This font serves only to measure and isn't set on the area. If the size the area is drawn
    // with changes, the 13 here must follow, or the rows no longer fit.
    QFont f = area->font();
    f.setPixelSize(13);
    // Rows, the document's margin above and below, and 12 px more. With a line spacing of 16 and a
    // margin of 4, three rows need 48 + 8 + 12 = 68 px, which is under 76, so the common height
    // wins.
    const int inner = rows * QFontMetrics(f).lineSpacing() +
                      2 * int(area->document()->documentMargin()) + 2 * 5 + 2;
    area->setFixedHeight(std::max(area->height(), inner));
    return area;
}

// Each pair is a shown text and a value kept as the item's data. Code can go by the value, so a
// label may be reworded without touching what it stands for. The first option is the one a new box
// starts on.
QComboBox* choice(std::initializer_list<std::pair<const char*, const char*>> options,
                  QWidget* parent) {
    QComboBox* box = looks::dropDown(parent);
    for (const auto& [text, value] : options)
        box->addItem(QString::fromUtf8(text), QString::fromLatin1(value));
    return box;
}

// A labelled control in a column: the field label names the control.
QWidget* labelled(const QString& text, QWidget* control, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    QLabel* label = looks::fieldLabel(text, cell);
    looks::label(label, control);
    // Moves the control into the cell whatever parent it came with, so it may be created with
    // none, as the title size slider is. From here on the cell owns it.
    control->setParent(cell);
    column->addWidget(label);
    column->addWidget(control);
    return cell;
}

}  // namespace

// build() comes before connectControls(), because it creates the controls that the member pointers
// refer to.
DesignSidebar::DesignSidebar(EditorState& state, EditorHooks& ui, Shell& shell, QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui), shell_(shell) {
    setAccessibleName(QStringLiteral("Dizajn ekrana"));
    setStyleSheet(designSidebarStyleSheet());
    build();
    connectControls();
}

DesignSidebar::~DesignSidebar() = default;

// Adds the controls in reading order, so moving an add() call moves the control on the panel. The
// layout has no spacing of its own: gaps come from the column and from the setSpacing() pairs,
// space above first and space below second. Labels tied to a control are added right before it.
void DesignSidebar::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    looks::Column column(layout, false);

    column.add(looks::sectionHeading(QStringLiteral("Dizajn ekrana"), this));
    column.add(lockNote(this));
    summary_ = new LogicSummary(this);
    column.add(summary_);
    currentBlock_ = new CurrentBlockBox(this);
    column.add(currentBlock_);

    auto* navigation = new QWidget(this);
    auto* navRow = new QHBoxLayout(navigation);
    navRow->setContentsMargins(0, 0, 0, 0);
    navRow->setSpacing(7);
    backToBoard_ = navigationButton(QStringLiteral("← Nazad na dijagram"), navigation);
    showBlock_ = navigationButton(QStringLiteral("Prikaži BUILD blok"), navigation);
    // Equal stretch gives both buttons half of the row, whatever the length of their texts.
    navRow->addWidget(backToBoard_, 1);
    navRow->addWidget(showBlock_, 1);
    looks::setSpacing(navigation, 0, 12);
    column.add(navigation);

    titleArea_ = textAreaOfRows(2, QStringLiteral("Prazno = koristi tekst pitanja / zaključka"),
                                this);
    QLabel* titleLabel = looks::fieldLabel(QStringLiteral("Naslov na ekranu"), this);
    looks::label(titleLabel, titleArea_);
    column.add(titleLabel);
    column.add(titleArea_);

    subtitleArea_ =
        textAreaOfRows(3, QStringLiteral("Opcioni opis, instrukcija ili objašnjenje"), this);
    QLabel* subtitleLabel = looks::fieldLabel(QStringLiteral("Dodatni tekst"), this);
    looks::label(subtitleLabel, subtitleArea_);
    column.add(subtitleLabel);
    column.add(subtitleArea_);

    column.add(looks::sectionHeading(QStringLiteral("Boje"), this));
    // The text beside each field is only the label; the field is what ties the picker to a part of
    // the draft in pickers_.
    column.add(colourGrid({{"Pozadina", DesignTextField::PageBg},
                           {"Kartica", DesignTextField::CardBg},
                           {"Tekst", DesignTextField::TextColor},
                           {"Akcent / dugmad", DesignTextField::Accent}}));

    // The heading and the three pickers sit in one container, so showing or hiding it switches the
    // whole group and leaves no gap behind. It starts hidden and has to be shown for a conclusion.
    conclusionColours_ = new QWidget(this);
    auto* conclusionLayout = new QVBoxLayout(conclusionColours_);
    conclusionLayout->setContentsMargins(0, 0, 0, 0);
    conclusionLayout->setSpacing(0);
    looks::Column conclusionColumn(conclusionLayout, true);
    conclusionColumn.add(looks::sectionHeading(QStringLiteral("Izgled zaključka"), this));
    QWidget* conclusionGrid = colourGrid({{"Pozadina zaključka", DesignTextField::ResultBg},
                                          {"Ivica zaključka", DesignTextField::ResultBorder},
                                          {"Tekst zaključka", DesignTextField::ResultTextColor}});
    // colourGrid() makes its grid a child of the sidebar, so it is moved here to be hidden and
    // shown with the container.
    conclusionGrid->setParent(conclusionColours_);
    conclusionColumn.add(conclusionGrid);
    conclusionColumn.finish(false);
    conclusionColours_->hide();
    column.add(conclusionColours_);

    // "stack" and "grid" are the values kept with the options; the Serbian texts are only for
    // display.
    layoutChoice_ = choice({{"Jedan ispod drugog", "stack"}, {"Dve kolone", "grid"}}, this);
    QLabel* layoutLabel = looks::fieldLabel(QStringLiteral("Raspored odgovora"), this);
    looks::label(layoutLabel, layoutChoice_);
    column.add(layoutLabel);
    column.add(layoutChoice_);

    buttonStyleChoice_ =
        choice({{"Outline", "outline"}, {"Puno dugme", "solid"}, {"Soft", "soft"}}, this);
    QLabel* styleLabel = looks::fieldLabel(QStringLiteral("Stil odgovora"), this);
    looks::label(styleLabel, buttonStyleChoice_);
    column.add(styleLabel);
    column.add(buttonStyleChoice_);

    column.add(titleSizeRow());

    radiusSlider_ = new QSlider(Qt::Horizontal, this);
    radiusSlider_->setRange(0, kRadiusMax);
    radiusSlider_->setSingleStep(1);
    // A page step of 4 crosses the whole range of 0 to 32 in eight steps, while the arrow keys
    // move by 1.
    radiusSlider_->setPageStep(4);
    QLabel* radiusLabel = looks::fieldLabel(QStringLiteral("Zaobljenje kartice"), this);
    looks::label(radiusLabel, radiusSlider_);
    column.add(radiusLabel);
    column.add(radiusSlider_);

    column.add(looks::sectionHeading(QStringLiteral("Slika"), this));
    imageChooser_ = new ImageChooser(this);
    column.add(imageChooser_);
    imagePositionChoice_ =
        choice({{"Iznad pitanja", "above"}, {"Ispod pitanja", "below"}}, this);
    QLabel* positionLabel = looks::fieldLabel(QStringLiteral("Pozicija slike"), this);
    looks::label(positionLabel, imagePositionChoice_);
    column.add(positionLabel);
    column.add(imagePositionChoice_);

    // The actions, 7 px apart and 12 px under the drop-down.
    removeImage_ = wrappingPanelButton(QStringLiteral("Ukloni sliku"), looks::ButtonVariant::Plain,
                                      this);
    // Spacing is set before the button is added, as for the other controls below that have their
    // own gaps.
    looks::setSpacing(removeImage_, 12, 7);
    column.add(removeImage_);
    saveState_ = new SaveStateBox(this);
    looks::setSpacing(saveState_, 0, 7);
    column.add(saveState_);
    saveForBlock_ = wrappingPanelButton(QStringLiteral("Sačuvaj samo za ovaj blok"),
                                       looks::ButtonVariant::Primary, this);
    saveForLevel_ = wrappingPanelButton(QStringLiteral("Sačuvaj dizajn za ekrane ovog nivoa"),
                                       looks::ButtonVariant::Plain, this);
    saveForTree_ = wrappingPanelButton(QStringLiteral("Sačuvaj dizajn za celo stablo odlučivanja"),
                                      looks::ButtonVariant::Plain, this);
    // The three save buttons share one spacing and stand from the narrowest reach to the widest:
    // this block, its level, the whole tree.
    for (QPushButton* b : {saveForBlock_, saveForLevel_, saveForTree_}) {
        looks::setSpacing(b, 0, 7);
        column.add(b);
    }
    QLabel* note = looks::smallText(
        QStringLiteral("Kod čuvanja za nivo ili celo stablo prenosi se vizuelni stil. Naslov, "
                       "dodatni tekst i slika ostaju posebni za svaki ekran."),
        this);
    looks::setSpacing(note, 0, 7);
    column.add(note);
    reset_ = wrappingPanelButton(QStringLiteral("Vrati podrazumevani izgled"),
                                looks::ButtonVariant::Danger, this);
    // The last control leaves no space below itself.
    looks::setSpacing(reset_, 0, 0);
    column.add(reset_);
    column.finish(false);
}

// Builds a two-column grid of labelled pickers and appends each to pickers_ with its field.
// build() calls it twice, so the list ends up with the four screen colours followed by the three
// conclusion colours. The grid's widgets own the pickers; pickers_ only points to them.
QWidget* DesignSidebar::colourGrid(
    std::initializer_list<std::pair<const char*, DesignTextField>> cells) {
    auto* grid = new QWidget(this);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    // Both columns get the same stretch, so the swatches are equally wide even where one label is
    // longer.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    int i = 0;
    for (const auto& [text, field] : cells) {
        auto* picker = new ColourPicker(grid);
        pickers_.emplace_back(field, picker);
        // Cells fill row by row: the third (i = 2) goes to row 1, column 0. With three cells the
        // last place stays empty.
        layout->addWidget(labelled(QString::fromUtf8(text), picker, grid), i / 2, i % 2,
                          Qt::AlignTop);
        ++i;
    }
    // The first labels' space above, as a column would give it.
    looks::setSpacing(grid, 10, 0);
    return grid;
}

// Puts the slider and the number field for the same size side by side. The slider takes the spare
// width through its stretch of 1, the field keeps its fixed width.
QWidget* DesignSidebar::titleSizeRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // Created without a parent, because labelled() gives it one just below.
    titleSizeSlider_ = new QSlider(Qt::Horizontal);
    titleSizeSlider_->setRange(kTitleSizeMin, kTitleSizeMax);
    titleSizeSlider_->setSingleStep(1);
    // With a range of 16 to 36, ten page steps cross it.
    titleSizeSlider_->setPageStep(2);
    layout->addWidget(labelled(QStringLiteral("Veličina naslova"), titleSizeSlider_, row), 1,
                      Qt::AlignBottom);

    // A number field that keeps what was typed: the stored size follows the title size rule.
    titleSizeField_ = new NumberField(kTitleSizeMin, kTitleSizeMax, row);
    titleSizeField_->setFixedWidth(kTitleSizeFieldWidth);
    // The visible label is tied to the slider, so the field needs a name of its own for screen
    // readers.
    titleSizeField_->setAccessibleName(QStringLiteral("Veličina naslova"));
    titleSizeField_->setAccessibleDescription(QStringLiteral("Od 16 do 36"));
    // Aligned at the bottom, the field stands level with the slider and not with the label above
    // it.
    layout->addWidget(titleSizeField_, 0, Qt::AlignBottom);
    looks::setSpacing(row, 10, 0);
    return row;
}

}  // namespace kvarelo
