/*
 * Stacks the sidebar's headings, buttons, block editor and hint in one column, from top to bottom
 * in the order they are added. It connects no clicks itself: the buttons are handed out through
 * the getters for others to connect.
 */
#include "ui/shell/build_sidebar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/looks/looks.h"

namespace kvarelo {

using looks::ButtonVariant;

BuildSidebar::BuildSidebar(QWidget* blockEditor, QWidget* parent) : QWidget(parent) {
    // It paints nothing itself: when the selected block's editor grows or shrinks, the controls
    // above it are left as they are painted.
    setAttribute(Qt::WA_StaticContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The column adds to the layout above, whose own spacing is zero; finish is called once, after
    // the last control has been added.
    looks::Column column(layout, false);

    column.add(looks::sectionHeading(QStringLiteral("Dodaj blok"), this));
    newQuestion_ =
        looks::panelButton(QStringLiteral("＋ Novo pitanje"), ButtonVariant::QuestionTint, this);
    column.add(newQuestion_);
    newConclusion_ = looks::panelButton(QStringLiteral("＋ Samostalni odgovor / rezultat"),
                                        ButtonVariant::AnswerTint, this);
    column.add(newConclusion_);

    column.add(looks::sectionHeading(QStringLiteral("Izabrani blok"), this));
    // The editor is made by the caller and must not be null. From here on the sidebar is its
    // parent and deletes it along with its other children.
    blockEditor->setParent(this);
    column.add(blockEditor);

    column.add(looks::sectionHeading(QStringLiteral("Podaci"), this));
    exportFile_ = looks::panelButton(QStringLiteral("Izvezi JSON"), ButtonVariant::Plain, this);
    column.add(exportFile_);
    importFile_ = looks::panelButton(QStringLiteral("Uvezi JSON"), ButtonVariant::Plain, this);
    column.add(importFile_);
    clearAll_ = looks::panelButton(QStringLiteral("Obriši sve"), ButtonVariant::Danger, this);
    column.add(clearAll_);
    column.add(looks::smallText(
        QStringLiteral("Pitanju dodaj ponuđene odgovore. Oni se automatski vezuju za pitanje, a "
                       "zatim svaki odgovor možeš povezati sa sledećim pitanjem ili rezultatom."),
        this));
    column.finish(false);
}

}  // namespace kvarelo
