// The user slots' control tables. The in-game input channels they feed come
// with the controller management; until then applying a slot's entries
// changes nothing.
#pragma once
#include <cstdint>

void FrontEndPage_ApplyUserControlTable(int32_t user_slot);
