// The shared rules by which choosers pick one animation out of a constant
// table of candidates, and the small pickers over fixed tables. Every row
// that fits is a candidate; ties are broken by one of two reservoirs, each
// drawing once per fitting candidate in table order from the game's
// generator:
// - uniform: the n-th fit (from 1) replaces the choice when draw mod n is 0;
// - weighted: a fit of weight w replaces it when a float draw is below w / S,
//   S the running sum including w.
// Input, the shot approach angle, the game type's catch placement rows and
// the catch situation mask belong to later subsystems and come through a
// services table; a null entry answers as a world without them (no input
// word, nothing pressed, a straight approach, no placement row, no wanted
// bits). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

struct ANIM_PICKER_SERVICES {
  // The user's synchronised input word 7 for this frame.
  uint32_t (*Online_GetInputWord7)(int32_t user_slot);
  // The input bits pressed this frame by the user.
  uint32_t (*Input_GetPressed)(int32_t user_slot);
  // The shot approach angle of the actor (16-bit, signed).
  int32_t (*Ball_GetShotApproachAngle)(const GAME_ACTOR* actor);
  // The shared placement test of a speed-matched row, plain or mirrored;
  // null: no row places.
  int32_t (*Anim_TestRowPlacement)(const struct ANIM_SPEED_ROW* row, const GAME_ACTOR* actor, int32_t angle,
                                   int32_t turn, int32_t mirror);
  // The current game type's catch placement rows; null: none.
  const struct ANIM_CATCH_PLACEMENT_ROW* (*GameType_GetCatchPlacementRows)(int32_t* count);
  // The wanted situation mask and value of a catch for side code o and the
  // hand bits b0, b1; null: no bits wanted (mask and value 0).
  void (*Anim_BuildCatchSituationMask)(int32_t o, int32_t b0, int32_t b1, uint64_t* mask, uint64_t* value);
};
// Null: every entry null.
void Anim_SetPickerServices(const ANIM_PICKER_SERVICES* services);
const ANIM_PICKER_SERVICES& Anim_GetPickerServices();

struct ANIM_UNIFORM_RESERVOIR {
  uint32_t count = 0;
  // One draw; 1 when this fitting candidate becomes the choice.
  int32_t Offer() {
    ++count;
    return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % count == 0 ? 1 : 0;
  }
};

struct ANIM_WEIGHTED_RESERVOIR {
  float sum = 0.0f;
  int32_t Offer(float weight) {
    sum += weight;
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    return sum > 0.0f && r < weight / sum ? 1 : 0;
  }
};

// A row with a float weight; null for no rows.
template <class Row>
const Row* Anim_PickRandomWeighted(const Row* rows, int32_t count) {
  const Row* pick = nullptr;
  ANIM_WEIGHTED_RESERVOIR r;
  for (int32_t i = 0; i < count; ++i)
    if (r.Offer(rows[i].weight)) pick = &rows[i];
  return pick;
}

// The four sit-down ranges, in whole degrees: -120..120 twice, -180..-120,
// 120..180. The index of the row chosen (uniform over the rows containing
// the angle, bounds included); 0 when none does.
int32_t Anim_PickAngleRange(int32_t angle);

// A candidate row of the speed-and-angle choosers.
constexpr uint32_t ANIM_CANDIDATE_ANY_DIRECTION = 1u << 0;
struct ANIM_CANDIDATE_ROW {
  ANIM_REF plain;
  ANIM_REF mirrored;  // name hash 0: no mirrored variant
  uint32_t flags[2];  // bits 0..31 and 32..63
  float low, high;    // the value window, both bounds included
  float angle;        // degrees
  float speed_low, speed_high;  // feet per second
};

// What a search keeps across rows.
struct ANIM_CANDIDATE_RESULT {
  const ANIM_CANDIDATE_ROW* row;
  int32_t mirror;
  float best_difference;  // degrees; start at +infinity
  uint32_t ties;
};

// 1 when the row fits (flags, value, direction); keeps the best angle
// difference and the tie count, and takes the row as the choice by the
// tie rule.
int32_t Anim_FilterCandidate(const ANIM_CANDIDATE_ROW* row, ANIM_CANDIDATE_RESULT* result, float angle, float value,
                             uint64_t mask, uint64_t wanted);
// The 64-bit flags as a mirrored row sees them (17/18, 24/25, 26/27 and
// 32/33 exchanged).
uint64_t Anim_MirrorCandidateFlags(uint64_t flags);
// Speed in cm/s, angle and facing 16-bit. 1 with the chosen row in result.
int32_t Anim_PickBySpeedAndAngle(ANIM_CANDIDATE_RESULT* result, const GAME_ACTOR* actor,
                                 const ANIM_CANDIDATE_ROW* rows, int32_t count, int32_t angle, float speed,
                                 int32_t facing, uint64_t mask, uint64_t wanted);

// Computer control: 0..15 at random; user control: the highest index whose
// mask the input word holds whole; -1 when none.
int32_t Anim_PickByStickPosition(const GAME_ACTOR* actor, const uint32_t masks[16]);

constexpr int32_t ANIM_SELECTABLE_DUNKS = 33;
constexpr uint32_t ANIM_INPUT_SELECT_UP = 1u << 12;
constexpr uint32_t ANIM_INPUT_SELECT_DOWN = 1u << 13;
// The index (0..32) of the selectable dunk row: at random for computer
// control, else the stored index stepped by the pressed input, wrapping.
int32_t Anim_StepSelectableClip(const GAME_ACTOR* actor);
void Anim_ResetSelectableClip();

// Bit (12 + band) of the row's size word; 1 for actors that are not
// on-court players.
int32_t Anim_GetSizeBand(uint32_t size_word, int32_t mirror, const GAME_ACTOR* actor);
int32_t Anim_IsClearOfBasket(const float point[4]);
// 3 from about 140 degrees, else 2 for a negative angle, else 1.
int32_t Anim_GetShotApproachSide(const GAME_ACTOR* actor);
int32_t Anim_IsTurnedAwayFromBall(const GAME_ACTOR* actor);
int32_t Anim_IsFacingBasketFrom(int32_t a, const float point[4], int32_t b);

// A catch placement row's mask test: 1 plain, 2 mirrored (bits 0/1 and 3/4
// of mask and value exchanged), 0 no match.
int32_t Anim_MatchPlacementRow(uint64_t row_mask, uint64_t mask, uint64_t value);

struct MULTI_ANIM_CANDIDATE;
// The number of used participant slots (0..4) of the row the weighted
// reservoir chooses among rows with (flags_a & mask_a) = value_a and
// (flags_b & mask_b) = value_b; 0 for no row.
int32_t Anim_PickWeightedGroup(int32_t count, const MULTI_ANIM_CANDIDATE* rows, uint32_t mask_a, uint32_t mask_b,
                               uint32_t value_a, uint32_t value_b);

// A row of a basket-angle table: degrees and a value window, bounds included.
struct ANIM_BASKET_ANGLE_ROW {
  ANIM_REF ref;
  float angle_low, angle_high;
  float value_low, value_high;
};
// Uniform over the rows containing (the heading from the actor to the
// basket it attacks - angle, negated when mirrored) and the value; null
// for none.
const ANIM_BASKET_ANGLE_ROW* Anim_PickByAngleToBasket(const GAME_ACTOR* actor, int32_t angle, float value,
                                                      int32_t mirror, const ANIM_BASKET_ANGLE_ROW* rows,
                                                      int32_t count);

// The team-mate (team order, the actor excepted) whose model scale differs
// least from the actor's, the difference below 100; a later one replaces
// only on a strictly smaller difference. Null for a row of fewer than two
// participants.
GAME_ACTOR* Anim_FindNearestPartnerByHeight(int32_t participants, const GAME_ACTOR* actor);

struct ANIM_CLIP;
// 1 when a jump of the actor with vertical speed v (feet per second) can
// land into the clip's event 41 from row time r within span d: the flight
// reaches the clip's landing height, the run agrees in direction (within
// about 50 degrees) and speed (within 243.84 cm/s) with the clip's root
// just after event 41, and (t41 - r) / d lies in [0.75, 1.25].
int32_t Anim_FitsLandingTiming(const GAME_ACTOR* actor, const ANIM_CLIP* clip, float v, float r, float d);

struct ANIM_SPEED_ROW {
  ANIM_REF refs[2];  // plain, mirrored
  uint32_t flags;
  float reference_speed;  // cm/s at model scale 1
  float height_offset;    // cm at model scale 1
};
// Uniform over the rows whose speed ratio (speed / scale / reference) lies
// in [0.75, 1] and whose scaled height offset lies within -152.4..60.96 of
// the actor's height, each placing plain and, when allowed, mirrored; null
// for none. *mirror receives the chosen candidate's mirror flag.
const ANIM_SPEED_ROW* Anim_PickSpeedMatched(const GAME_ACTOR* actor, const ANIM_SPEED_ROW* rows, int32_t count,
                                            int32_t angle, float speed, int32_t turn, int32_t* mirror,
                                            int32_t mirror_allowed);

// Where the actor lets the ball go when it plays the animation from clip
// time t0 at the rate: 1 with the point (at 243.84 cm) and the facing at
// the release (the first event 29 or 30) when the clip also has its landing
// event 41; 0 otherwise. Either output may be null.
int32_t Anim_PredictReleasePoint(const ANIM_CLIP* clip, const GAME_ACTOR* actor, float t0, float rate,
                                 float out_point[4], int32_t* out_facing);

// A catch placement row the game type supplies.
struct ANIM_CATCH_PLACEMENT_ROW {
  ANIM_REF plain;
  ANIM_REF mirrored;
  uint32_t size_word;  // bits 12..14: the size bands it fits
  float time;          // s: the row's clip time; below 1.1920929e-7 unused
  float angle;         // degrees
  uint64_t mask;
};
struct ANIM_CATCH_PLACEMENT_RESULT {
  int32_t word;  // 0
  const ANIM_CLIP* clip;
  int32_t spare;
  int32_t root_angle;  // the clip's root angle at the row time
  float time;
};
// A uniform pick over the placement rows whose clip, played from the row
// time over span d, releases clear of the basket, facing it, and lands in
// step with the actor's jump of vertical speed v. 1 with the result (and
// the release point when out_point is given); 0 for none or d below 0.25.
int32_t Anim_PickCatchPlacement(int32_t mode, const GAME_ACTOR* actor, float v, float d,
                                ANIM_CATCH_PLACEMENT_RESULT* result, float out_point[4]);

// Three timed rows: the clip, the clip time from which it may start (for
// one frame step at its rate), the blend time and rate it plays with and
// its turn.
struct ANIM_TIMED_SIDE_ROW {
  ANIM_REF ref;
  float start;
  float blend_time;
  float rate;
  int32_t turn;  // 16-bit
};
// With the stick at 0.75 or more (and no kind-2 drill): the row by the
// stick's angle to the attacked basket (2 from about 135 degrees, 1 below
// 22, else 0), played when the current clip time is inside its start
// window. 1 when a clip started.
int32_t Anim_PickBasketSideClip(GAME_ACTOR* actor, const ANIM_TIMED_SIDE_ROW rows[3], int32_t mirror);
