/*
 * Builds the sidebar's display boxes and navigation buttons and writes the style sheet that gives
 * them their looks. Each box creates its labels once in its constructor, names them so that the
 * sheet's selectors find them, and ends in a defined first state: zero counts, no screen, or a
 * draft without changes. After that the show functions set texts, hide or show labels and resize
 * spacers, without creating widgets. The save-state box also picks its colours through a dynamic
 * property that the sheet tests. Text shown in two forms, marked up or with invisible breaks, is
 * kept a second time in plain form for screen readers and callers.
 */
#include "ui/design/design_sidebar_boxes.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStyle>
#include <cmath>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/design/wrapping_button.h"
#include "ui/looks/looks.h"

namespace kvarelo {
namespace {

constexpr QChar kBreakAnywhere(0x200B);  // a zero-width space: lets a line break there

// The rules match by object name, so a name changed here must change in the setObjectName call
// too. %1 and %2 are the save-state box's top and bottom padding, filled in by
// designSidebarStyleSheet; another percent sign followed by a digit would be taken for a place
// marker as well.
const char* kSheet = R"QSS(
QFrame#designLockNote {
    background: #effaf6; border: 1px solid #b8e3d4; border-radius: 10px;
}
QFrame#designLockNote QLabel { color: #246a55; font-size: 11px; }
QFrame#designLockNote QLabel#designLockTitle { font-weight: bold; }
QFrame#designLogicSummary {
    background: #fafbfe; border: 1px solid #dfe4ec; border-radius: 10px;
}
QFrame#designLogicSummary QLabel { color: #687386; font-size: 11px; }
QFrame#designCurrentBlock {
    background: #eef2ff; border: 2px solid #4263eb; border-radius: 12px;
}
QLabel#designKind { color: #4263eb; font-size: 10px; font-weight: 800; }
QLabel#designBlockName { color: #172033; font-size: 14px; font-weight: 800; }
QLabel#designBlockKey { color: #687386; font-size: 10px; }
QLabel#designLevel {
    background: #ffffff; border: 1px solid #dfe4ec; border-radius: 9px; padding: 3px 7px;
    color: #687386; font-size: 10px; font-weight: 800;
}
QPushButton#designNavigation {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 9px;
    padding: 8px 9px; font-size: 11px;
}
QPushButton#designNavigation:hover { background: #f8f9fc; }
QPushButton#designNavigation:pressed { background: #f1f3f7; }
QLabel#designSaveState {
    border-radius: 9px; padding: %1px 10px %2px 10px; font-size: 12px;
    border: 1px solid #dfe4ec; background: #fafbfe; color: #687386;
}
QLabel#designSaveState[saveState="unsaved"] {
    border-color: #f0b45c; background: #fff8e8; color: #8a5a12; font-weight: bold;
}
QLabel#designSaveState[saveState="saved"] {
    border-color: #b8e3d4; background: #effaf6; color: #246a55;
}
)QSS";

// Wrapping lets a long text grow downwards instead of asking for a wider sidebar.
QLabel* boxText(const QString& text, QWidget* parent) {
    QLabel* l = looks::plainLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// The line height of small box texts: the font's own line spacing widened to `factor`.
void spreadLines(QLabel* l, int pixelSize, double factor) {
    // A copy, used for measuring only. The pixel size has to be passed in because the label gets
    // its real size from the style sheet, not from this font.
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    // With 14 px and 1.35 the wanted height is 18.9, rounded to 19; a font with a line spacing of
    // 17 then gives 2 extra pixels. A font that is already taller gives 0, never a negative
    // margin. The extra goes around the whole text, not between its wrapped lines.
    const int extra = std::max(0, int(std::lround(pixelSize * factor)) - QFontMetrics(f).lineSpacing());
    // An odd pixel goes below: 3 extra become 1 above and 2 below.
    l->setContentsMargins(0, extra / 2, 0, extra - extra / 2);
}

// Ids and keys may have no spaces to wrap at. The result holds invisible characters, so it is for
// display only; compare or read out the original text instead.
QString withBreaksAnywhere(const QString& text) {
    QString out;
    // At most one break follows each character, so twice the length is enough room.
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        // Never inside a surrogate pair.
        if (i + 1 < text.size() && !text[i].isHighSurrogate()) out += kBreakAnywhere;
    }
    return out;
}

// The names must equal the values in the sheet's saveState selectors. "neutral" has no rule there,
// which leaves the box with the plain designSaveState look.
QString saveStateName(SaveStateLook look) {
    switch (look) {
        case SaveStateLook::Unsaved:
            return QStringLiteral("unsaved");
        case SaveStateLook::Saved:
            return QStringLiteral("saved");
        case SaveStateLook::Neutral:
            break;
    }
    return QStringLiteral("neutral");
}

}  // namespace

// Built on the first call and kept for the life of the program. That call measures a font, so the
// application object must exist by then.
const QString& designSidebarStyleSheet() {
    // The save-state box's 8 px of padding above and below widened by its line height of 1.45
    // at 12 px. It is padding, not a margin of the label's own: the style sheet keeps the
    // label's border and padding in its margins, set anew whenever its look changes.
    static const QString sheet = [] {
        QFont f;
        f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(12);
        // 12 * 1.45 is 17.4, rounded to 17. A line spacing of 14 leaves 3 extra pixels, which
        // makes the padding 9 above and 10 below.
        const int extra =
            std::max(0, int(std::lround(12 * 1.45)) - QFontMetrics(f).lineSpacing());
        return QString::fromUtf8(kSheet).arg(8 + extra / 2).arg(8 + extra - extra / 2);
    }();
    return sheet;
}

// The note never changes after this, so no pointers to its labels are kept. The parent owns it;
// without one the caller does.
QFrame* lockNote(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("designLockNote"));
    auto* row = new QHBoxLayout(box);
    // 9 px / 10 px inside the border, which the style sheet keeps out of the layout's room.
    row->setContentsMargins(10, 9, 10, 9);
    row->setSpacing(7);
    QLabel* sign = looks::plainLabel(QStringLiteral("🔒"), box);
    // Gives screen readers a word in place of the picture character.
    sign->setAccessibleName(QStringLiteral("Zaključano"));
    row->addWidget(sign, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QLabel* title = boxText(QStringLiteral("Logika je zaključana u DESIGN režimu"), box);
    title->setObjectName(QStringLiteral("designLockTitle"));
    texts->addWidget(title);
    texts->addWidget(boxText(QStringLiteral("Ovde se menjaju samo boje, raspored i izgled. Veze "
                                            "i zaključna pravila ostaju iz BUILD-a."),
                             box));
    // The stretch gives the texts all the width the sign leaves, and they wrap within it.
    row->addLayout(texts, 1);
    looks::setSpacing(box, 0, 12);
    return box;
}

LogicSummary::LogicSummary(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("designLogicSummary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 9, 10, 9);
    column->setSpacing(2);
    counts_ = new QLabel(this);
    counts_->setTextFormat(Qt::RichText);  // numbers only; no document text
    counts_->setWordWrap(true);
    column->addWidget(counts_);
    column->addWidget(boxText(QStringLiteral("DESIGN ne menja nijednu od ovih veza."), this));
    looks::setSpacing(this, 0, 10);
    showCounts(0, 0, 0);
}

// Writes the same counts twice: with bold, darker numbers for the eye, and as plain text for
// countsText and screen readers. For 12, 9 and 3 the plain line is "12 blokova · 9 veza · 3
// zaključnih pravila". Change both wordings together.
void LogicSummary::showCounts(size_t blocks, size_t links, size_t decisionRules) {
    const auto number = [](size_t n) {
        return QStringLiteral("<b style=\"color:#172033\">%1</b>").arg(n);
    };
    counts_->setText(number(blocks) + QStringLiteral(" blokova · ") + number(links) +
                     QStringLiteral(" veza · ") + number(decisionRules) +
                     QStringLiteral(" zaključnih pravila"));
    countsText_ = QStringLiteral("%1 blokova · %2 veza · %3 zaključnih pravila")
                      .arg(blocks)
                      .arg(links)
                      .arg(decisionRules);
    counts_->setAccessibleName(countsText_);
}

CurrentBlockBox::CurrentBlockBox(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("designCurrentBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 11, 12, 11);  // 11 px / 12 px inside the 2 px border
    column->setSpacing(0);

    kind_ = looks::plainLabel({}, this);
    kind_->setObjectName(QStringLiteral("designKind"));
    QFont f = kind_->font();
    // Capitals are a matter of drawing only; kindText still returns the text in mixed case.
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);  // 0.08 em of 10 px
    kind_->setFont(f);
    kind_->setWordWrap(true);
    column->addWidget(kind_);
    column->addSpacing(4);

    name_ = boxText({}, this);
    name_->setObjectName(QStringLiteral("designBlockName"));
    spreadLines(name_, 14, 1.35);
    column->addWidget(name_);

    key_ = boxText({}, this);
    key_->setObjectName(QStringLiteral("designBlockKey"));
    // The layout owns the spacer once it is added; the pointer is kept so that the gap can be
    // closed when the key line is hidden. The same holds for levelGap_.
    keyGap_ = new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(keyGap_);
    column->addWidget(key_);

    level_ = looks::plainLabel({}, this);
    level_->setObjectName(QStringLiteral("designLevel"));
    level_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    levelGap_ = new QSpacerItem(0, 7, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(levelGap_);
    // Left alignment keeps the pill as wide as its text instead of stretching it across the box.
    column->addWidget(level_, 0, Qt::AlignLeft);
    looks::setSpacing(this, 0, 10);
    showNoScreen();
}

// Sets every part that showNoScreen changes, so the two can follow each other in any order. With
// id "n7" and key "age" the line reads "BUILD ID: n7 · key: age"; an empty key leaves out the
// second half.
void CurrentBlockBox::showScreen(bool question, const QString& name, const QString& id,
                                 const QString& key, std::optional<int> level) {
    kind_->setText(question ? QStringLiteral("Dizajniraš pitanje")
                            : QStringLiteral("Dizajniraš zaključak"));
    name_->setText(name);
    keyLine_ = QStringLiteral("BUILD ID: ") + id;
    if (!key.isEmpty()) keyLine_ += QStringLiteral(" · key: ") + key;
    key_->setText(withBreaksAnywhere(keyLine_));
    key_->setAccessibleName(keyLine_);
    key_->show();
    if (level) {
        // Levels count from 0 and are shown from 1, so level 0 reads "Nivo 1".
        level_->setText(QStringLiteral("Nivo %1").arg(*level + 1));
        level_->show();
    } else {
        level_->clear();
        level_->hide();
    }
    // The spaces above the key line and the pill come and go with them.
    keyGap_->changeSize(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
    levelGap_->changeSize(0, level ? 7 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer's changeSize does not tell the layout; without this the old gaps could stay until
    // something else caused a new layout.
    layout()->invalidate();
}

void CurrentBlockBox::showNoScreen() {
    kind_->setText(QStringLiteral("Nije izabran ekran"));
    name_->setText(QStringLiteral("Dvoklikni pitanje ili zaključak na BUILD dijagramu."));
    keyLine_.clear();
    key_->clear();
    key_->hide();
    level_->clear();
    level_->hide();
    keyGap_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    levelGap_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
}

// isHidden tells whether the pill itself was hidden. isVisible would also be false while the
// window is not on screen yet, and the text would be lost.
QString CurrentBlockBox::levelText() const { return level_->isHidden() ? QString() : level_->text(); }

SaveStateBox::SaveStateBox(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("designSaveState"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // The box reads out its changes to screen readers as they come.
    setAccessibleName(QStringLiteral("Stanje dizajna"));
    showState(designSaveState(false));
}

void SaveStateBox::showState(const DesignSaveState& state) {
    const QString text = QString::fromStdString(state.text);
    if (this->text() != text) setText(text);
    setAccessibleDescription(text);
    // look_ starts as Neutral, so the first neutral state would look unchanged; the property test
    // makes sure that the property is still set once. Later calls with the same look skip the
    // costly repolish.
    if (look_ == state.look && property("saveState").isValid()) return;
    look_ = state.look;
    setProperty("saveState", saveStateName(look_));
    // A changed property takes effect in the style sheet only once the widget is polished anew.
    style()->unpolish(this);
    style()->polish(this);
}

QPushButton* navigationButton(const QString& text, QWidget* parent) {
    auto* b = new WrappingButton(text, parent);
    b->setObjectName(QStringLiteral("designNavigation"));
    b->setCursor(Qt::PointingHandCursor);
    // Inside a dialog, the Enter key would otherwise be able to press this button.
    b->setAutoDefault(false);
    // The row's two columns stay equal whatever the texts' widths; a text that does not fit
    // its column wraps, and both buttons take the taller one's height.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Without this flag the layout would not ask for the height that the wrapped text needs at a
    // given width.
    policy.setHeightForWidth(true);
    b->setSizePolicy(policy);
    b->setAccessibleName(text);
    return b;
}

}  // namespace kvarelo
