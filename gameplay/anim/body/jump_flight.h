// Jump and flight solving: a jumping clip carries its own root motion, but
// the actor must take off and land where the game needs it. These read a
// clip's events and root track, solve the ballistic flight between take-off
// and landing under the jump gravity (not the court's), and write the
// velocities and stride scales into the actor's physics record and state.
// They also move points between an actor's frame and the court, and find
// the hand and rim points of a dunk.
//
// Clip events: 33 take-off point reached (34, when present, a second
// placement point that stands in for it as the apex), 35 take-off, 40
// leaving the ground, 41 landing. Angles are 16-bit; frames turn by
// (x cos + z sin, z cos - x sin). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"

struct ANIM_CLIP;
struct ANIM_LAYER;
struct GAME_ACTOR;

constexpr float ANIM_JUMP_GRAVITY = 926.592f;       // cm/s², 30.4 ft/s²
constexpr float ANIM_JUMP_HALF_GRAVITY = 463.296f;
constexpr int32_t ANIM_EVENT_APEX = 33;
constexpr int32_t ANIM_EVENT_PLACEMENT = 34;
constexpr int32_t ANIM_EVENT_TAKE_OFF = 35;
constexpr int32_t ANIM_EVENT_LEAVE_FLOOR = 40;
constexpr int32_t ANIM_EVENT_LAND = 41;

// The flight plan of a jump or a dunk; a state that plans a flight keeps it
// from its parameter word 4 on. The pivot is the point the plan turns
// about; the dunk plan fills the points after the target, the jump plan
// the start, the angle, the speed terms and the times.
struct ANIM_FLIGHT_PLAN {
  float pivot[4];
  float start[4];       // kept twice: the second copy is the one the
  float start_copy[4];  // flight code moves
  float target[4];      // the event-33 point of a dunk
  float contact_point[4];  // at event 40
  float hand_point[4];     // at event 21
  float landing_point[4];  // at event 41
  float rim_point[4];
  float lead_point[4];  // at event 1 + 0.01 s
  float lead_time;
  int32_t start_facing;
  float height_correction;
  int32_t has_hang;  // the clip has the hang event 34
  int32_t angle;     // launch angle
  float speed_x;     // planar velocity terms, cm/s
  float speed_z;
  float speed;       // launch speed along the angle
  float flight_time;
  float extra_air_time;  // from the apex down to the landing height
  int32_t reset_word;
  float height_offset;
};
static_assert(sizeof(ANIM_FLIGHT_PLAN) == 48 * 4, "forty-eight words");

// The parameter words of the approach-and-jump state (the dunk's state)
// and of the other states that plan a jump: word 0 the clip, the plan
// from word 4, the hang words, the ball release request and the path.
struct ANIM_APPROACH_JUMP_WORDS {
  const ANIM_CLIP* clip;  // word 0 (two words on this host)
  int32_t words2[2];
  ANIM_FLIGHT_PLAN plan;  // words 4..51
  int32_t words52[4];
  float hang_timer;  // word 56; below 0 off
  int32_t words57[3];
  int32_t contest_step_posted;  // word 60
  int32_t words61[2];
  int32_t hanging;           // word 63: the hanging phase
  float hang_start_time;     // word 64 (clip time)
  int32_t release_dropped;   // word 65: 0 thrown, else dropped
  int32_t release_ball;      // word 66: the ball's number + 1; 0 no request
  float path[5];             // words 67..71: x, z, progress, elapsed, duration
  int32_t hang_variant;      // word 72
};
static_assert(offsetof(ANIM_APPROACH_JUMP_WORDS, plan) == 4 * 4, "the plan at word 4");
static_assert(offsetof(ANIM_APPROACH_JUMP_WORDS, hang_timer) == 56 * 4, "word 56");
static_assert(offsetof(ANIM_APPROACH_JUMP_WORDS, contest_step_posted) == 60 * 4, "word 60");
static_assert(offsetof(ANIM_APPROACH_JUMP_WORDS, hanging) == 63 * 4, "word 63");
static_assert(offsetof(ANIM_APPROACH_JUMP_WORDS, path) == 67 * 4, "words 67..71");
static_assert(offsetof(ANIM_APPROACH_JUMP_WORDS, hang_variant) == 72 * 4, "word 72");

// A landing state's parameter words that the stride scale reads.
struct ANIM_LANDING_STRIDE_WORDS {
  int32_t words0[4];
  float landing_time;  // word 4
  int32_t words5[4];
  float base_height;  // word 9
  int32_t words10[2];
  float target_height;  // word 12
  int32_t words13[2];
  float landing_value;  // word 15: the rules' landing value
};
static_assert(sizeof(ANIM_LANDING_STRIDE_WORDS) == 16 * 4, "words 0..15");

// What the solvers ask of layers above: the arena's basket frame and the
// game's settings. Unset, the basket is the court's own (rim centre at
// (0, 304.8, ±1274.445), unturned), the hand span 0, the rim height 304.8
// and the rules' landing value 0.
struct ANIM_FLIGHT_SERVICES {
  // Side flag set the basket at +z, clear the one at -z; a row-vector matrix.
  void (*Arena_GetBasketMatrix)(int32_t side, KZMATRIX* out);
  float (*hand_span_setting)();
  float (*rim_setting)();
  float (*Rules_GetLandingValue)();
};
void Anim_SetFlightServices(const ANIM_FLIGHT_SERVICES* services);  // copied; null clears
const ANIM_FLIGHT_SERVICES& Anim_GetFlightServices();

// ------------------------------------------------------------- frames
// (side, 0, forward, 1) of point - origin seen from heading a.
void Anim_ToLocalFrame(int32_t a, const float point[4], float origin_x, float origin_z, float out[4]);
// The point turned by the actor's heading and moved to its position (the
// height is kept).
void Anim_ToWorldFrame(const float point[4], const GAME_ACTOR* actor, float out[4]);
// x into [m - 762, 762 - m]; z into the half the offence attacks.
void Anim_ClampToCourt(float point[4], float margin);
// base + scale x the root displacement from t0 to t1 turned by heading; the
// height moves by scale x the root's rise over the span.
void Anim_PredictRootOffset(const ANIM_CLIP* clip, const float base[4], float scale, float t0, float t1,
                            int32_t heading, float out[4]);
// The direction the root travels now: its displacement over [t - 0.05,
// t + 0.05] (within the clip) turned by the heading.
int32_t Anim_GetRootHeadingNow(const GAME_ACTOR* actor);
// Where to start the clip so that its whole root motion, scaled and turned
// by facing + its root turn, ends on the target; facing is the direction
// from the actor to the target.
void Anim_SolveStartPoint(const ANIM_CLIP* clip, const float target[4], int32_t facing, float scale, float out[4],
                          int32_t* out_angle, float* out_rate);
// Turns the start and its copy, the target and the contact, hand and
// landing points about the pivot; heights stay.
void Anim_RotateFlightPlan(ANIM_FLIGHT_PLAN* plan, int32_t angle);

// ------------------------------------------------------------- flights
// Plans the ballistic flight from the actor's position to the plan's
// target (plus its height offset) over the clip's events 40..33 (34 when
// present); returns the rate (apex time over flight time) that makes the
// clip meet it, or 1 when that rate lies outside [0.25, 3] or no flight
// fits (a level target, or one straight above): then the speed terms are 0.
float Anim_PlanJumpFlight(ANIM_FLIGHT_PLAN* plan, const ANIM_CLIP* clip, const GAME_ACTOR* actor);
// Starts the planned jump at clip time t: the state's plan and path words
// (67..71), the body's vertical speed to the target, the clip at rate 1.
void Anim_StartJumpFlight(GAME_ACTOR* actor, float t);
// The clip's own launch from event 35 to the landing height of event 41:
// the planar velocity (w 0) and the flight time (t41 - t35 when no flight
// reaches it), also written to time_to_land when given.
float Anim_SolveTakeoffVelocity(float out_velocity[4], const GAME_ACTOR* owner, const ANIM_CLIP* clip,
                                float* time_to_land);
// Brings the height offset down to 0 by the clip's landing.
void Anim_SetVerticalLaunch(GAME_ACTOR* actor, float t);
// Scales the landing stride so that the body lands at the state's target
// height; the factor stays within [0.8, 1.2]. The rules form first stores
// the rules' landing value and reads a missing landing as never.
void Anim_ScaleLandingStride(GAME_ACTOR* actor, const ANIM_LAYER* layer, const ANIM_CLIP* clip);
void Anim_ScaleLandingStrideRules(GAME_ACTOR* actor, const ANIM_LAYER* layer, const ANIM_CLIP* clip);
// The landing velocity block of the owner's state: a speed w x (d feet -
// the miss of the clip's displacement to t from the target) along angle.
void Anim_SetLandingVelocity(GAME_ACTOR* owner, const ANIM_CLIP* clip, float target_x, float target_z, float t,
                             int32_t mirror, float distance_feet, float weight, int32_t angle);

// ------------------------------------------------------------- the rim
// The side flag of the basket nearest a court z (set: +z).
inline int32_t Anim_BasketSideOf(float z) { return z >= 0.0f ? 1 : 0; }
// The point moved onto the ring of the hand span around the basket of the
// side, 7.62 cm above its rim (upper) or 8.89 cm below.
void Anim_GetHandTargetPoint(int32_t side, const float point[4], int32_t upper, float out[4]);
// The point's direction on the rim's edge ring (22.320251 cm) of the side's
// basket, at the rim setting - 2.
void Anim_GetRimSidePoint(float out[4], const float point[4], int32_t side);
