// The DESIGN workspace: the info box over the live preview of the open screen's draft.
//
// It is also what the draft operations redraw (DesignHooks): the sidebar's controls, the
// preview and the save-state box.
#pragma once

#include <QWidget>

#include "model/design_draft.h"
#include "model/editor_hooks.h"
#include "model/records.h"

class QLabel;
class QScrollArea;

namespace kvarelo {

class DesignSidebar;
class PreviewStage;
class ScreenCard;
class Shell;

class DesignView : public QWidget, public DesignHooks {
    Q_OBJECT

public:
    DesignView(EditorState& state, EditorHooks& ui, Shell& shell, DesignSidebar& sidebar,
               QWidget* parent = nullptr);

    // Redraws the DESIGN sidebar's controls from the open screen and its draft, then the
    // preview.
    void renderDesign() override;
    // Redraws the preview alone.
    void renderDesignPreview() override;
    // The sidebar's save-state box.
    void renderDesignSaveState(const std::string& savedMessage) override;

    // The pieces of the view, for tests.
    PreviewStage& stage() const { return *stage_; }
    ScreenCard& card() const;
    QScrollArea& scrollArea() const { return *scroll_; }

private:
    void showEmptyPreview();

    EditorState& state_;
    EditorHooks& ui_;
    Shell& shell_;
    DesignSidebar& sidebar_;
    QScrollArea* scroll_;
    PreviewStage* stage_;
};

}  // namespace kvarelo
