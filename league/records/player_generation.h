// Generating a player (a draft prospect) from two template rows. The
// caller copies template A into the new player's row and sets its
// archetype number and primary position; the blend then draws each of the
// 149 stored rating fields uniformly between the two templates' base
// values (one draw per field, also when they are equal) and the finish
// gives the player a fresh identity: origin, jersey number, appearance,
// height and weight, secondary position, handedness, peak ages, ratings
// 33, 15, 16 and 23, the archetype attribute groups, and clean injury,
// contract, team and history fields. Names and draft data are the
// caller's.
//
// Draws come from the game's generator, in the order of the finish's
// steps; the same generator state gives the same player. Every store goes
// through the player write guard with the modified mark; under the write
// lock the steps still run and draw, and the row keeps its values.
//
// Positions above 4 read as 4 in the per-position tables. An origin table
// without rows leaves the origin and the appearance as they were (the
// other steps run). Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

// Per-position tables (index = primary position 0..4).
constexpr int32_t PLAYER_GENERATION_HEIGHT_STEPS = 10;
constexpr int32_t PLAYER_GENERATION_WEIGHT_STEPS = 13;
struct PLAYER_GENERATION_BODY {
  int32_t base_height_in;
  int32_t height_weights[PLAYER_GENERATION_HEIGHT_STEPS];
  int32_t base_weight_lb;
  int32_t weight_weights[PLAYER_GENERATION_WEIGHT_STEPS];
};
extern const PLAYER_GENERATION_BODY PLAYER_GENERATION_BODIES[5];

// Null arguments leave everything unchanged and draw nothing.
void RosterRecord_BlendPlayerFromTemplates(PLAYERDATA* player, const PLAYERDATA* template_a,
                                           const PLAYERDATA* template_b, int32_t foreign);
// Called only at the end of the blend.
void RosterRecord_FinishGeneratedPlayer(PLAYERDATA* player, const PLAYERDATA* template_a,
                                        const PLAYERDATA* template_b, int32_t foreign);
