/*
 * Keeps three independent values, each with a plain getter and setter that neither check nor
 * convert. Nothing here resets them, so a value stays until the next set.
 */
#include "presentation/arena/arena_shared_word.h"

namespace arena_shared_word_local {
int32_t word = 0;
float distance = 1500.0f;
int32_t crowd_cut_time = 0;
}  // namespace arena_shared_word_local

int32_t Arena_IsDofEnabled() { return arena_shared_word_local::word; }
void Arena_SetDofEnabled(int32_t value) { arena_shared_word_local::word = value; }
float Arena_GetDofFocusDistance() { return arena_shared_word_local::distance; }
void Arena_SetDofFocusDistance(float distance) { arena_shared_word_local::distance = distance; }
int32_t Arena_GetCrowdCameraCutTime() { return arena_shared_word_local::crowd_cut_time; }
void Arena_SetCrowdCameraCutTime(int32_t milliseconds) { arena_shared_word_local::crowd_cut_time = milliseconds; }
