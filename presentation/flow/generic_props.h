// The presentation's generic props: one per prop slot, created by its
// model's name hash and marked in use. No prop model is loaded yet, so a
// created slot holds no prop; its in-use mark is kept until the slot is
// destroyed. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t PRESENTATION_PROP_SLOTS = 4;

// A slot outside 0..3 is left alone.
void Presentation_CreateGenericProp(int32_t slot);
void Presentation_DestroyGenericProp(int32_t slot);
int32_t Presentation_IsGenericPropInUse(int32_t slot);
// The slot's prop object; null without a prop model.
void* Presentation_GetGenericProp(int32_t slot);
