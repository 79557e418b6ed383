// The render-effect system's slot table: each slot holds a level (and a
// second value) that one client sets; the combined effect level is the
// highest level any slot asks for (1 normal). The instant-replay viewer
// owns slot 0, the camera's cuts slot 3.
//
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GFX_EFFECT_SLOT_COUNT = 8;

// An index out of range is ignored.
void Gfx_SetEffectSlot(int32_t index, int32_t level, int32_t value);
int32_t Gfx_GetEffectSlotLevel(int32_t index);
int32_t Gfx_GetEffectSlotValue(int32_t index);
// The highest slot level, at least 1.
int32_t Gfx_GetCombinedEffectLevel();
// Every slot back to level 1, value 0.
void Gfx_ResetEffectSlots();
