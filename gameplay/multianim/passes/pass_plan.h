// The pass plan: a chosen pass (PASS_CHOICE) becomes a timed plan, where
// the receiver catches, when the ball leaves the hand, how long it flies,
// where it is released and which way the passer turns; the pass animation
// plays (alone, or on passer and receiver as a two-actor animation), the
// plan is written into the passer's parameter block as the PASS_BLOCK and
// the pass is launched. The release itself comes later (pass_release.h).
// Also the two-actor pass state, the give-and-go record and the readers of
// the plan. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/ball/catch_estimate_types.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MOVE_DECISION;
struct PASS_CHOICE;

// The plan, at the start of the passer's parameter block, 128 bytes in
// while the passer is in the two-actor pass state (as the participant
// block lies). Zero-filled before it is written.
struct PASS_BLOCK {
  float release_spot[4];  // world
  float ball_offset[4];   // the record's ball at the release x the model scale (x negated mirrored)
  float catch_point[4];
  float turn_rate;     // 16-bit angle units per second, within +-32768
  float release_time;  // within the animation; the turn window's start
  float window_end;    // the passer's animation duration - 1/6 s
  GAME_ACTOR* receiver;
  int32_t list_kind;
  int32_t catch_height_class;  // 1 fraction above 0.9, 2 below 0.25, else 0
  float release_game_time;
  float catch_game_time;
  uint32_t decision_flags[2];
  uint32_t record_mask[2];
  int32_t out_of_bounds;  // at the start; the pass state's in-court push reads it
  int32_t start_motion;   // record mask bit 1, 3 or 4; the pass state steers with it
  int32_t pending;        // 1 until the release
  int32_t last;
};

constexpr uint32_t PASS_DECISION_LOB = 1u << 22;     // first situation word
constexpr uint32_t PASS_DECISION_LOOSE = 1u << 3;    // the pass goes loose
constexpr uint32_t PASS_DECISION_BOUNCE = 1u << 13;  // a kind-4 pass bounces
constexpr uint32_t PASS_DECISION2_NO_CATCH = 1u << 0;
constexpr float PASS_LOB_TIME_FACTOR = 1.1f;
constexpr int32_t PASS_TIMING_TRIES = 8;

// The plan of the actor's state (see above); never null for an actor with
// a state, null without.
PASS_BLOCK* MultiAnim_GetPassBlock(const GAME_ACTOR* actor);

// Two-actor pass state, id 0x1f000004.
extern const ANIM_STATE_DESC PASS_TWO_ACTOR_STATE;
int32_t MultiAnim_UpdateTwoActorPass(GAME_ACTOR* actor);
void MultiAnim_FinishTwoActorPass(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void MultiAnim_ExitTwoActorPass(GAME_ACTOR* actor);

// The team AI's pass speed for the decision's current option (cm/s, at
// least 1).
float MultiAnim_GetPlanPassSpeed(const MOVE_DECISION* decision, uint32_t mask, float distance);
// The receiver's catch estimate written as the decision's catch point and
// checked against the team AI's timing: a refused estimate is made again
// (the repeat word cleared) at most PASS_TIMING_TRIES times, then the last
// one stands, so a refusing team AI cannot hold the frame.
void MultiAnim_EstimateAcceptedCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision, uint32_t mask,
                                     float release_time, PASS_CATCH_ESTIMATE* out);

// The result of the launch (1 when no launch service refuses).
int32_t MultiAnim_StartPassPlan(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision,
                                PASS_CHOICE* choice, int32_t heading);
void MultiAnim_GetReleaseSpot(const GAME_ACTOR* passer, float out[4], const PASS_CHOICE* choice, int32_t heading);
int32_t MultiAnim_GetReleaseHeading(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, const MOVE_DECISION* decision,
                                    const PASS_CHOICE* choice, int32_t heading, const float catch_point[4]);
void MultiAnim_PlayPassAnimation(GAME_ACTOR* passer, const MOVE_DECISION* decision, PASS_CHOICE* choice,
                                 int32_t heading);
// The passer's animation of the choice (the first participant's of a
// two-actor record); null without one.
const ANIM_CLIP* MultiAnim_GetPassAnimation(const PASS_CHOICE* choice);
int32_t MultiAnim_IsPasserOutOfBounds(const GAME_ACTOR* passer);

struct PASS_GIVE_AND_GO {
  GAME_ACTOR* receiver;
  GAME_ACTOR* first_passer;
  float expiry;  // game time
};
void MultiAnim_SetGiveAndGo(GAME_ACTOR* passer, GAME_ACTOR* receiver, float catch_time);
const PASS_GIVE_AND_GO* MultiAnim_GetGiveAndGo();
void MultiAnim_ClearGiveAndGo();

// Gives the pass decision flow the plan's operations and the pass-family
// states (the game start's set-up runs it).
void MultiAnim_InstallPassPlanOps();

// Readers of the plan.
GAME_ACTOR* MultiAnim_GetPassReceiver(const GAME_ACTOR* actor);
// The plan's record mask (0) and release spot (out unchanged) are read
// only while the actor is in a pass state (category 0x1d or a pass
// category).
uint64_t MultiAnim_GetPassRecordMask(const GAME_ACTOR* actor);
void MultiAnim_GetPassReleaseSpot(const GAME_ACTOR* actor, float out[4]);
