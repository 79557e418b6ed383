/*
 * Holds one pair of slot numbers in a static array: the setter replaces both, the getter copies
 * out those whose pointer is given.
 */
#include "presentation/flow/free_user_slots.h"

namespace free_user_slots_local {
int32_t g_slots[2] = {0, 0};
}  // namespace free_user_slots_local

void Presentation_SetFreeUserSlots(int32_t first, int32_t second) {
  free_user_slots_local::g_slots[0] = first;
  free_user_slots_local::g_slots[1] = second;
}
void Presentation_GetFreeUserSlots(int32_t* first, int32_t* second) {
  if (first) *first = free_user_slots_local::g_slots[0];
  if (second) *second = free_user_slots_local::g_slots[1];
}
