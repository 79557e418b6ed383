#include "presentation/flow/generic_props.h"

namespace generic_props_local {
struct SLOT {
  void* prop;
  int32_t in_use;
};
SLOT slots[PRESENTATION_PROP_SLOTS] = {};
bool Valid(int32_t slot) { return slot >= 0 && slot < PRESENTATION_PROP_SLOTS; }
}  // namespace generic_props_local

namespace gpl = generic_props_local;

void Presentation_CreateGenericProp(int32_t slot) {
  if (!gpl::Valid(slot)) return;
  // The prop's model is looked up by the slot's name hash; none is loaded.
  gpl::slots[slot].prop = nullptr;
  gpl::slots[slot].in_use = 1;
}

void Presentation_DestroyGenericProp(int32_t slot) {
  if (!gpl::Valid(slot)) return;
  gpl::slots[slot] = gpl::SLOT{};
}

int32_t Presentation_IsGenericPropInUse(int32_t slot) { return gpl::Valid(slot) ? gpl::slots[slot].in_use : 0; }
void* Presentation_GetGenericProp(int32_t slot) { return gpl::Valid(slot) ? gpl::slots[slot].prop : nullptr; }
