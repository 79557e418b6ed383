#include "ui/menu/user_history.h"

// A profile keeps no team history yet, so no slot, active or not, has one.
void* VelkoMenu_GetUserHistory(int32_t) { return nullptr; }
