// The kind of the menu process on top, as the roster reset asks for it.
// Processes carry only their kind hash until the framework numbers its
// process kinds, so no process is of a numbered kind: 0.
#pragma once
#include <cstdint>

int32_t VelkoMenu_GetTopProcessKind();
