// The locomotion set table the game ships: 78 rows in scan order and the
// default row. The rows the default clip set fills are the first four (an
// attacker's and a defender's, each with and without the approach mark):
// standing with the turns on the spot, walking, jogging, running and
// sprinting by the wanted speed, and for the defender the shuffles in place
// of the walk; every other row is empty and matches no
// situation. The entries name their clips by hash; the game start
// resolves them (a name no package holds stays null) and installs the
// table (MultiAnim_SetLocomotionSets), which lets the locomotion kinds
// start. Main thread only.
#pragma once
#include <cstdint>

struct LOCOMOTION_SET_TABLE;

constexpr int32_t LOCOMOTION_SET_ROWS = 78;

const LOCOMOTION_SET_TABLE* MultiAnim_GetShippedLocomotionSets();
// Resolves every entry's clip.
void MultiAnim_ResolveLocomotionSets();
// Every entry's clip back to null (its package unloaded).
void MultiAnim_ForgetLocomotionSetClips();
