// What the operations ask of the user interface. The window implements these; tests fake them.
#pragma once

#include <optional>
#include <string>

namespace kvarelo {

class EditorHooks {
public:
    virtual ~EditorHooks() = default;

    // The full redraw: designs normalised, cards, lists, block editor, start questions, the
    // open mode's view and rules tab, the links on the next frame, the summary line. It also
    // shows or hides "Obriši vezu" with the link selection.
    virtual void render() = 0;
    // Every card of the board and nothing else.
    virtual void renderNodes() = 0;
    // After a keystroke in the block editor's text: cards, block lists, flow link list, start
    // question list, and the links on the next frame; never the block editor itself.
    virtual void renderAfterTextEdit() = 0;
    // The links of the board only (also syncs "Obriši vezu" with the link selection).
    virtual void renderEdges() = 0;
    // After the selected block changed and nothing else: what shows the selection (the cards'
    // marks and the block editor). Looks as the full redraw would; a window may do less work.
    virtual void renderSelection() { render(); }
    // The one-line status message at the bottom of the workspace.
    virtual void showStatus(const std::string& text) = 0;
    // Fits the board to all blocks.
    virtual void fitAll() = 0;
    // Scrolls the board smoothly so that its top-left corner comes to these view pixels.
    virtual void scrollBoardSmoothlyTo(double left, double top) = 0;
};

// The file choosers, the save location and the one yes/no question. Paths are UTF-8.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A ".json" file to read, or nothing when the user chose none.
    virtual std::optional<std::string> chooseJsonToOpen() = 0;
    // Where to write a file, proposing the given name; nothing when cancelled.
    virtual std::optional<std::string> chooseSaveLocation(const std::string& suggestedName) = 0;
    // A yes/no question; true for yes.
    virtual bool confirm(const std::string& question) = 0;
    // An image file to read, or nothing when the user chose none.
    virtual std::optional<std::string> chooseImageFile() = 0;
};

}  // namespace kvarelo
