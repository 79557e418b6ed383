// The rule values and tests the defence asks: the referee's call chances
// by rule and slider, the close-steal rule flag, whether an actor may act,
// the facing difference toward another actor and the distance to an
// actor's assignment and the heading to it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// How readily the referee calls each kind of infraction, 0..1: 0.5 for a
// null player; 0 unless bit n (10..15) of rule word 0 is set; else the
// foul slider of that rule for the player's slider side as a level
// (s + 1) / 2, clamped. Sliders by bit: 10 -> 32, 11 -> 33, 12 -> 34,
// 13 -> 35, 14 -> 37, 15 -> 36.
float Rules_GetRuleChance10(const GAME_ACTOR* player);  // loose-ball foul
float Rules_GetRuleChance11(const GAME_ACTOR* player);  // charge and strip
float Rules_GetRuleChance12(const GAME_ACTOR* player);  // contact
float Rules_GetRuleChance13(const GAME_ACTOR* player);  // ball-handler foul
float Rules_GetRuleChance14(const GAME_ACTOR* player);  // collision
float Rules_GetRuleChance15(const GAME_ACTOR* player);  // shooting foul
// The chance of a referee-call kind: 1 charge, 2 contact, 3 ball-handler
// foul, 4 shooting foul, 5 collision, 6 loose-ball foul; other kinds have
// none and answer otherwise.
float Rules_GetCallKindChance(const GAME_ACTOR* player, int32_t kind, float otherwise);
int32_t Rules_IsCloseStealRule();
void Rules_SetCloseStealRule(int32_t on);
// Clears the close-steal flag.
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
