/*
 * Builds a condition with null `extra` and `valueAsRead` left unset.
 */
#include "model/records.h"

namespace kvarelo {

DecisionCondition blankCondition() { return DecisionCondition{"", "eq", "", Json()}; }

}  // namespace kvarelo
