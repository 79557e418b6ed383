// Services that turn, place and check players for the shot, ball and
// behaviour code: the landing window of a jump, the event-mark animation
// that best places a player at a court spot, and the turn balance an
// actor accrues each frame. The turnaround rows are kept here as data for
// the turnaround start.
//
// The court spot table and the reach correction belong to later
// subsystems and come through a services table; a null entry is a world
// without them (no spot: nothing is placed; no correction: no landing
// fits). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_EVENT_ROW;
struct GAME_ACTOR;

struct ANIM_TURNAROUND_ROW {
  ANIM_REF plain;
  ANIM_REF mirrored;
  int32_t largest_turn;  // 16-bit units
  float start;           // s
  float duration;        // s; negative: the animation's length
  float rate;
  int32_t foot_plant;
};
static_assert(sizeof(ANIM_TURNAROUND_ROW) == 36, "two references and five words");
constexpr int32_t ANIM_TURNAROUND_ROWS = 5;
extern ANIM_TURNAROUND_ROW ANIM_MOVING_TURN_ROWS[ANIM_TURNAROUND_ROWS];
extern ANIM_TURNAROUND_ROW ANIM_STANDING_TURN_ROWS[ANIM_TURNAROUND_ROWS];

constexpr float ANIM_LANDING_DEEP_Z = 1005.84f;
constexpr float ANIM_LANDING_SIDE_LIMIT = 670.56f;
constexpr float ANIM_LANDING_SIDE_MARGIN = 121.92f;
constexpr float ANIM_LANDING_BASKET_RANGE_SQ = 715411.44f;  // 845.82 cm
constexpr float ANIM_LANDING_OFFSET_CAP = 45.72f;

struct ANIM_TURNAROUND_SERVICES {
  // The court spot i in attack-frame coordinates; 0 when there is none.
  int32_t (*get_court_spot)(int32_t index, float out[4]);
  // The reach correction of the animation's pose at time t: 1 and the two
  // components of its offset, or 0 when the pose gives none.
  int32_t (*reach_correction)(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t, float tolerance_a,
                              float tolerance_b, float* out_first, float* out_second);
  // The ball, multi-actor and player subsystems' parts of a turnaround:
  // the signature turn L added to the direction to the basket (null:
  // none), the ball-in-first-hand flag and the foot-plant start of a clip
  // (null: 0).
  int32_t (*signature_turn)(GAME_ACTOR* actor);
  int32_t (*ball_in_first_hand)(const GAME_ACTOR* actor);
  float (*foot_plant_start)(GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t event, float tolerance, float bound);
  // The arc correction of a landing point near the three-point line in
  // steps of step_a and step_b: 1 and the shift, or 0 for none.
  int32_t (*arc_correction)(GAME_ACTOR* player, const float point[4], float step_a, float step_b, float out_shift[4]);
};
void Anim_SetTurnaroundServices(const ANIM_TURNAROUND_SERVICES* services);  // null: none
const ANIM_TURNAROUND_SERVICES& Anim_GetTurnaroundServices();

constexpr float ANIM_TURNAROUND_FAR = 914.4f;
constexpr int32_t ANIM_TURNAROUND_TURNED = 18204;  // 100 degrees
constexpr float ANIM_MOVING_TURN_RANGE = 368.80804f;
constexpr float ANIM_MOVING_TURN_SPEED = 210.0f;  // cm/s

// A turn toward the attacked basket in ANIM_STATE_TIMED_CLIP from the
// moving-turn rows (moving fast, in the front court, heading where the
// body faces) or the standing-turn rows; 1 when it started.
int32_t Anim_StartTurnaround(GAME_ACTOR* actor);

// 1 when a jump played from `from` to `to` with heading h lands where a
// shot may be taken; out gets the correction's offset {second, first}
// (its length capped), 0, from and the window's last start
// (zeros when it does not fit).
int32_t Anim_MeetsLandingWindow(GAME_ACTOR* actor, int32_t heading, const ANIM_CLIP* clip, float from, float to,
                                float out[5]);

// A planned spot-up move: its clip played from start_time at the start
// point and facing, moved by the offset and turned by the turn.
struct ANIM_SPOT_UP_PLAN {
  float start[4];
  int32_t facing;
  const ANIM_CLIP* clip;
  float start_time;
  float end_time;
  float offset[2];  // x, z
  int32_t turn;
  int32_t keep_landing;  // set: no arc correction
};
constexpr float ANIM_SPOT_UP_BAND = 121.92f;  // either side of the arc
constexpr int32_t ANIM_SPOT_UP_TURN_RATE = 14564;  // 80 degrees a second
constexpr int32_t ANIM_SPOT_UP_RATING = 33;
constexpr int32_t ANIM_SPOT_UP_MIN_RATING = 61;

// Where an offence player's spot-up lands (kind 1, speed value at least
// 0.1), moved off the three-point line when he is good enough. The out
// point and facing are written; 1 when they differ from what they held.
int32_t Anim_AdjustSpotUpLanding(const ANIM_SPOT_UP_PLAN* plan, GAME_ACTOR* player, float speed_value,
                                 float out_point[4], int32_t* out_facing);

// The event-mark row of kind k that best takes a player travelling from
// point to spot i to its mark with heading a, facing the target; side -1
// mirrors. 1 when one was found: point becomes where the row starts and
// out the row's mark. `row` may be null.
int32_t Anim_FindNearestMarkPlacement(int32_t spot_index, const float target[4], int32_t heading, int32_t kind,
                                      int32_t side, float point[4], float out[4], const ANIM_EVENT_ROW** row);
// The spot exclusion bit of spot i, mirrored for side -1.
uint32_t Anim_PlacementSpotBit(int32_t spot_index, int32_t side);

// The frame's change of the turn balance for facing a against headings b
// and c, and its accrual into the actor's state.
float Anim_GetTurnBalanceRate(int32_t rating, int32_t a, int32_t b, int32_t c);
void Anim_AccrueTurnBalance(GAME_ACTOR* player, int32_t a, int32_t b, int32_t c);
