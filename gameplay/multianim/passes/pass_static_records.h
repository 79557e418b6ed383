// The pass module's own record arrays, resolved by the pass set-up beside
// the loaded table's lists: the throw tables A (38 records) and B (27) and
// the inbound throw table (10), the close-pass pair, the eight records of
// play type 6 (resolved only in that play type), the fifteen event-pass
// records and the baseline-inbound record. A record names a clip of the
// default set where the set has that pass (the chest, bounce and inbound
// passes); the others name none and hold no key, so no choice takes them.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/passes/pass_table.h"

enum PASS_STATIC_ARRAY : int32_t {
  PASS_STATIC_THROW_A = 0,
  PASS_STATIC_THROW_B,
  PASS_STATIC_INBOUND_THROW,
  PASS_STATIC_CLOSE,
  PASS_STATIC_PLAY_TYPE_6,
  PASS_STATIC_EVENT,
  PASS_STATIC_BASELINE_INBOUND,
  PASS_STATIC_ARRAYS
};
constexpr int32_t PASS_STATIC_COUNTS[PASS_STATIC_ARRAYS] = {38, 27, 10, 2, 8, 15, 1};

// The array and its count (0 and null for no such array).
PASS_ANIM_RECORD* MultiAnim_GetStaticPassRecords(int32_t array, int32_t* count);
// Set-up step: every array resolved (the play-type-6 one only when the play
// type is 6; elsewhere its animation words are cleared).
void MultiAnim_ResolveStaticPassRecords();
