#include "ui/design/design_entry.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include "model/design_navigation.h"
#include "model/queries.h"
#include "ui/looks/shell.h"

namespace kvarelo {

void openDesignForNode(EditorState& s, EditorHooks& ui, Shell& shell, const std::string& id,
                       DesignHooks* view) {
    if (!prepareDesignForNode(s, ui, id)) return;
    // Entering DESIGN draws the design view from the fresh draft.
    shell.setMode(Mode::Design);
    if (view) view->renderDesign();
}

void focusNodeOnBuild(EditorState& s, EditorHooks& ui, Shell& shell, const std::string& id) {
    const Node* block = findNode(s, id);
    if (!block) return;
    s.selectedNodeId = block->id;
    shell.setMode(Mode::Build);
    ui.render();

    // The board's cards are laid out on the next pass of the event loop; scroll after that. The
    // block is looked up again then, and the window (when it is a QObject) guards the call.
    QObject* guard = dynamic_cast<QObject*>(&ui);
    if (!guard) guard = QCoreApplication::instance();
    QTimer::singleShot(0, guard, [&s, &ui, target = block->id] {
        if (const Node* b = findNode(s, target)) {
            const BoardOffsets o = boardOffsetsForBlock(*b, s.zoom);
            ui.scrollBoardSmoothlyTo(o.left, o.top);
        }
    });
}

}  // namespace kvarelo
