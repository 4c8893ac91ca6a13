#include "ui/shell/left_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/looks/looks.h"
#include "ui/looks/segmented_switch.h"
#include "ui/shell/build_sidebar.h"

namespace kvarelo {
namespace {

QWidget* brandRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* mark = new QLabel(QStringLiteral("R"), row);
    mark->setObjectName(QStringLiteral("brandMark"));
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedSize(38, 38);
    mark->setAccessibleName(QStringLiteral("Kvarelo logo"));
    layout->addWidget(mark, 0, Qt::AlignVCenter);

    auto* names = new QVBoxLayout();
    names->setSpacing(1);
    auto* name = looks::plainLabel(QStringLiteral("Kvarelo"), row);
    name->setProperty("look", QStringLiteral("heading"));
    names->addWidget(name);
    auto* line = looks::smallText(QStringLiteral("Logika + dizajn bez gubitka toka"), row);
    line->setWordWrap(false);
    names->addWidget(line);
    layout->addLayout(names, 1);
    looks::setSpacing(row, 0, 18);
    return row;
}

// The RUN sidebar: what RUN shows and how it moves from screen to screen.
QWidget* runSidebar(QWidget* parent) {
    auto* sidebar = new QWidget(parent);
    auto* layout = new QVBoxLayout(sidebar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    looks::Column column(layout, false);
    column.add(looks::sectionHeading(QStringLiteral("Run režim"), sidebar));
    auto* intro = looks::smallText(
        QStringLiteral("RUN prikazuje upitnik tačno onako kako bi ga video krajnji korisnik i "
                       "prati veze koje si napravila u mreži."),
        sidebar);
    looks::setSpacing(intro, 0, 12);
    column.add(intro);

    auto* box = looks::framedSection(sidebar);
    auto* title = looks::plainLabel(QStringLiteral("Logika prelaza"), box);
    title->setObjectName(QStringLiteral("runLogicTitle"));
    looks::framedLayout(box)->addWidget(title);
    looks::framedLayout(box)->addSpacing(6);
    looks::framedLayout(box)->addWidget(looks::smallText(
        QStringLiteral("Pitanje → ponuđeni odgovor → sledeći blok. Ako odgovor nema sledeću "
                       "vezu, RUN se zaustavlja i prijavljuje da grana nije završena."),
        box));
    column.add(box);
    column.finish(false);
    return sidebar;
}

}  // namespace

int modeIndex(Mode mode) {
    switch (mode) {
        case Mode::Build:
            return 0;
        case Mode::Design:
            return 1;
        case Mode::Run:
            return 2;
    }
    return 0;
}

Mode modeAt(int index) {
    static constexpr Mode kModes[] = {Mode::Build, Mode::Design, Mode::Run};
    return kModes[std::clamp(index, 0, 2)];
}

LeftPanel::LeftPanel(BuildSidebar* build, QWidget* parent) : QScrollArea(parent) {
    column_ = looks::sidePanel(this, QStringLiteral("left"), QStringLiteral("Bočni panel"));
    QWidget* content = column_->parentWidget();

    column_->addWidget(brandRow(content));
    column_->addSpacing(18);
    modeSwitch_ = new SegmentedSwitch(
        {QStringLiteral("BUILD"), QStringLiteral("DESIGN"), QStringLiteral("RUN")},
        SegmentedSwitch::kModes, content);
    modeSwitch_->setAccessibleName(QStringLiteral("Režim"));
    column_->addWidget(modeSwitch_);

    // The switch's 18 px below meets the sidebars' first heading's 22 px above.
    column_->addSpacing(22);
    firstSidebar_ = column_->count();
    column_->addStretch(1);
    // BUILD's sidebar shows with the panel. Shown now, it would lay itself out at once, its
    // texts measured in the plain font of a panel not yet in the window (and then again).
    place(0, build, true);
}

void LeftPanel::place(int index, QWidget* sidebar, bool shown) {
    // Otherwise hidden before it joins the column, so that the column does not show it of
    // itself.
    if (sidebar->parentWidget() != column_->parentWidget())
        sidebar->setParent(column_->parentWidget());
    if (!shown) sidebar->hide();
    // In the order BUILD, DESIGN, RUN, whichever came first.
    int at = firstSidebar_;
    for (int i = 0; i < index; ++i) at += sidebars_[i] ? 1 : 0;
    column_->insertWidget(at, sidebar);
    sidebars_[index] = sidebar;
}

void LeftPanel::placeDesignSidebar(QWidget* design) {
    if (!sidebars_[1]) place(1, design);
}

void LeftPanel::showMode(Mode mode) {
    const int current = modeIndex(mode);
    if (current == 2 && !sidebars_[2]) {
        place(2, runSidebar(widget()));
    }
    modeSwitch_->setCurrent(current);
    for (int i = 0; i < 3; ++i)
        if (sidebars_[i]) sidebars_[i]->setVisible(i == current);
}

}  // namespace kvarelo
