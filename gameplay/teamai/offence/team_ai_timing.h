// Small services of the team AI that the situation tests and the offence
// roles call: the delay before a player's next play action, a bell-shaped
// random deviate and the shot-spot sampling built on it, the test whether a
// player breaks to the basket, the team-phase gate of that test and the
// game-situation gate of aggressive options.
//
// The play kind and focus actor are those of the offence's team-AI record
// (slot_states.h, team_ai_records.h); the team phase is the second word of
// the team's play record. Draws come from the game generator in the order
// each function gives. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// A stored shot spot in whole feet, in the offence's frame (z positive
// toward the basket it attacks), with its spreads in feet.
struct TEAMAI_SHOT_SPOT {
  int8_t x;
  int8_t z;
  float spread_x;
  float spread_z;
};

// Seconds before the actor's next play action (0 for a null actor).
float TeamAI_GetPlayActionDelay(const GAME_ACTOR* actor);
// a + b z with z bell-shaped: uniform inside the bands that the normal
// distribution's 68.3, 90, 95.4 and 99 percent points bound, within 3 b.
float TeamAI_RandomBellDeviate(float a, float b);
// Writes a spot sampled around the stored one (x, z in whole feet, the
// offence's frame); a three-point spot stays beyond the arc.
void TeamAI_SampleShotSpot(const TEAMAI_SHOT_SPOT* spot, int8_t out[2]);
int32_t TeamAI_IsBreakingToBasket(const GAME_ACTOR* player);
int32_t TeamAI_IsTeamPhase6Allowed(const GAME_ACTOR* actor);
int32_t TeamAI_IsAggressionAllowed(const GAME_ACTOR* p, const GAME_ACTOR* v);
