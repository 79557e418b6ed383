/*
 * Hands out one shared record by reference, so callers write its fields directly; a reset
 * overwrites it in place.
 */
#include "script/bind/presentation_variables.h"

namespace presentation_variables_local {
SCRIPT_PRESENTATION_VARIABLES variables{};
}  // namespace presentation_variables_local

SCRIPT_PRESENTATION_VARIABLES& Script_PresentationVariables() { return presentation_variables_local::variables; }

void Script_ResetPresentationVariables() { presentation_variables_local::variables = SCRIPT_PRESENTATION_VARIABLES{}; }
