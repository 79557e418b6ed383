// The engine's global objects in their one fixed order.
//
// Start-up hooks run in registration order, so the order in which global
// hook objects register is written out here, once, instead of being left to
// the order of static construction. The shell calls
// Util_RegisterStaticObjects first thing; a second call does nothing.
#pragma once

struct KZSTATIC_HOOK_SLOT {
  const char* name;
  void (*register_hook)();  // null until its owner fills it
};

void Util_RegisterStaticObjects();
// Gives a slot its owner's function from an area above the engine; before
// the registration only. 1 when the slot is now that function's, 0 when
// there is no such slot, another function holds it or it is too late.
int Util_FillStaticHookSlot(const char* name, void (*register_hook)());
// The start-up hooks in registration order, and their count.
const KZSTATIC_HOOK_SLOT* Util_GetStaticHookSlots(int* count);
