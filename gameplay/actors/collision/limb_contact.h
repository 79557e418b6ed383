// Limb contact between players: four times a frame the contact step predicts
// every player's 25 joints a quarter further along their motion, tests the
// body parts of each near pair against each other and collects, for each of
// the eleven limb chains, the longest push it received. A player touched in
// a sub-step is then tested against itself, so a limb pushed into its own
// body reacts too.
//
// A part pair's push P moves actor 1's part out of actor 2's; the share of
// the pair's relative velocity (actor 2's motion less actor 1's) along P is
// added to the side it drives toward. Self tests leave out parts that share
// a joint, parts excluded by a part's mask, parts whose joints are all kept
// still this frame and, near the body's core parts, touches on the near half
// of the other part; they need the self-contact group mask, closed (0) by
// default. Main thread only; nothing allocates.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/collision/limb_reactions.h"

struct ACTOR_CONTACT_PAIR;

constexpr int32_t LIMB_SUBSTEPS = 4;
constexpr int32_t LIMB_EXTRA_JOINTS = 11;
constexpr int32_t LIMB_PREDICTION_SLOTS = 10;  // players by pool index

// One player's prediction for the current sub-step.
struct LIMB_PREDICTION {
  float joints[BODY_JOINTS][4];
  float extra[LIMB_EXTRA_JOINTS][4];  // added to the joints of the extra-joint table
  int32_t cleared;
  int32_t pad[3];
  float step[4];      // a quarter of the frame's root step
  float velocity[4];  // per-joint drift per sub-step
  float root[4];
};
static_assert(sizeof(LIMB_PREDICTION) == 640, "prediction record");

// What the sub-steps share, by player pool index.
struct LIMB_SUBSTEP_STATE {
  LIMB_PREDICTION predictions[LIMB_PREDICTION_SLOTS];
  LIMB_CHAIN_PUSHES pushes[LIMB_PREDICTION_SLOTS];
  int32_t valid[LIMB_PREDICTION_SLOTS];    // the player has a prediction
  int32_t touched[LIMB_PREDICTION_SLOTS];  // touched in some sub-step
};

// The joints that receive an extra offset, in the order of the offsets.
const int32_t* Actor_GetLimbExtraJoints();

// The self-contact group mask (0: self tests find nothing).
void Actor_SetSelfContactGroupMask(uint32_t mask);
uint32_t Actor_GetSelfContactGroupMask();

// The prediction of sub-step c (0..3) for one player from its body's work
// records; 0 when the player has none (it then takes no part).
int32_t Actor_PredictPlayerLimbs(LIMB_PREDICTION* out, GAME_ACTOR* actor, const float step[4], int32_t c);
void Actor_PredictLimbsForSubstep(LIMB_SUBSTEP_STATE* state, ACTOR_CONTACT_PAIR* pairs, int32_t c,
                                  int32_t count);
int32_t Actor_CollideLimbPair(ACTOR_CONTACT_PAIR* pair, LIMB_SUBSTEP_STATE* state, int32_t c, int32_t* touched);
// Bit 0: actor 1 was pushed; bit 1: actor 2 was. Parts without joint bits
// are empty entries and never tested.
int32_t Actor_CollideLimbParts(const LIMB_PART* parts1, const LIMB_PART* parts2, int32_t self,
                               const float relative_velocity[4], uint32_t mask1, uint32_t mask2,
                               LIMB_CHAIN_PUSHES* out1, LIMB_CHAIN_PUSHES* out2);
// After the sub-steps: each player's limb mask is renewed, its chains bend
// by their pushes and the joints not bent this frame recover.
void Actor_SettleLimbs(GAME_ACTOR* actor, const LIMB_CHAIN_PUSHES* pushes);
