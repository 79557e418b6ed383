// The rule values and tests the defence asks before the rules exist: each
// side's steal rule value (kept for the code that sets it, read only while
// rule bit 11 is on), the close-steal rule flag, whether an actor may act,
// the facing difference toward another actor and the distance to an
// actor's assignment and the heading to it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The steal rule value of the actor's team: 0 without a team or while rule
// bit 11 is off.
float Rules_GetStealRule(const GAME_ACTOR* actor);
void Rules_SetStealRule(int32_t side, float value);  // side 0 home, 1 away
int32_t Rules_IsCloseStealRule();
void Rules_SetCloseStealRule(int32_t on);
// Clears both steal values and the close-steal flag.
void Rules_ResetStealRules();
// No rule holds an actor yet: 1 for an actor, 0 for null.
int32_t Rules_CanAct(const GAME_ACTOR* actor);
// |actor's facing - heading from the actor to the other|, 0..32768.
int32_t Rules_GetFacingDifference(const GAME_ACTOR* actor, const GAME_ACTOR* other);
// The planar distance to the actor it is assigned to; 0 without one.
float Rules_GetDistanceToAssignment(const GAME_ACTOR* actor);
// The 16-bit heading from the actor to the actor it is assigned to; its
// own facing without one.
int32_t Rules_GetAngleToAssignment(const GAME_ACTOR* actor);
