#include "render/effects/effect_slots.h"

namespace effect_slots_local {
struct SLOT {
  int32_t level = 1;
  int32_t value = 0;
};
SLOT slots[GFX_EFFECT_SLOT_COUNT];
int32_t combined = 1;

void Refresh() {
  combined = 1;
  for (const SLOT& s : slots)
    if (s.level > combined) combined = s.level;
}
}  // namespace effect_slots_local

void Gfx_SetEffectSlot(int32_t index, int32_t level, int32_t value) {
  using namespace effect_slots_local;
  if (index < 0 || index >= GFX_EFFECT_SLOT_COUNT) return;
  slots[index].level = level;
  slots[index].value = value;
  Refresh();
}

int32_t Gfx_GetEffectSlotLevel(int32_t index) {
  return index >= 0 && index < GFX_EFFECT_SLOT_COUNT ? effect_slots_local::slots[index].level : 0;
}

int32_t Gfx_GetEffectSlotValue(int32_t index) {
  return index >= 0 && index < GFX_EFFECT_SLOT_COUNT ? effect_slots_local::slots[index].value : 0;
}

int32_t Gfx_GetCombinedEffectLevel() { return effect_slots_local::combined; }

void Gfx_ResetEffectSlots() {
  using namespace effect_slots_local;
  for (SLOT& s : slots) s = SLOT{};
  Refresh();
}
