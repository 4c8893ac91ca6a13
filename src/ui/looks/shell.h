// What a view may ask of the frame around it, beyond the redraws of EditorHooks: switching the
// mode and the rules panel's tab.
#pragma once

#include "model/records.h"

namespace kvarelo {

class Shell {
public:
    virtual ~Shell() = default;
    // Shows that mode's sidebar and workspace, and the rules panel in BUILD only; entering
    // DESIGN or RUN redraws that mode's view. Keeps all of the state.
    virtual void setMode(Mode mode) = 0;
    // Shows the flow links panel or the conclusion rule editor.
    virtual void setRulesTab(RulesTab tab) = 0;
};

}  // namespace kvarelo
