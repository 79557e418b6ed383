// The start of a pass from a player's requested move: the receiver and the
// pass flags from the move, the choice between the multi-actor pass and a
// thrown pass, and for a thrown pass the receiver's catch plan (a catch
// point and time, a finishing move he starts as the ball arrives, or a
// fallback catch), the risk roll of a pass toward the basket (a risky pass
// has its point scattered), the pass animation's choice and rate, the
// passer's pass record and the launch. The plans, the animation
// choice and the release belong to the team AI and the multi-actor code
// (BALL_PASS_SEAMS). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// The catch plan (one module record): the catch point, the target point,
// the start time and its extra, the actor it is planned for, his
// assignment and the frame it was written in (a plan is current only in
// that frame), the next time a plan may be made, the kind word and the
// active flag; for a finishing move its row's flags and time values and
// the two hand contact points (events 14 and 20).
struct BALL_CATCH_PLAN {
  float catch_point[4];
  float target_point[4];
  const void* row;
  const ANIM_CLIP* animation;
  float start_time;
  float start_extra;
  int32_t heading;
  GAME_ACTOR* actor;
  int32_t stamp;
  float next_allowed;
  int32_t kind;
  int32_t active;
  uint32_t row_flags;
  GAME_ACTOR* assignment;
  float row_times[2];
  float contact_points[2][4];
};
BALL_CATCH_PLAN* Ball_GetCatchPlan();
// 1 while the plan was written this frame.
int32_t Ball_IsCatchPlanCurrent();

// The pass set-up of the team AI: its pass kind, flags and word.
struct BALL_PASS_SETUP {
  int32_t pass_kind;
  uint32_t flags;
  int32_t word;
};
// The pass animation chosen: its duration, flags (bit 5 a lob), the
// release offset (model units) and the turn it plays with (16-bit).
struct BALL_PASS_ANIMATION {
  const ANIM_CLIP* clip;
  float duration;
  uint32_t flags;
  float release_offset[4];
  int32_t mirrored;
  int32_t turn;
};

struct BALL_PASS_SEAMS {
  int32_t (*MultiAnim_GetPassLane)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  int32_t (*MultiAnim_WantsFinishPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lane, int32_t* out_lob);
  // The planners write Ball_GetCatchPlan(); 1 when a plan was made.
  int32_t (*TeamAI_PlanReceiverCatch)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lane);
  int32_t (*TeamAI_PlanReceiverFinish)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lob, int32_t lane);
  int32_t (*TeamAI_PlanFallbackCatch)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*TeamAI_PreparePass)(BALL_PASS_SETUP* setup, GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags);
  int32_t (*MultiAnim_ChoosePassAnimation)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const BALL_PASS_SETUP* setup,
                                           int32_t facing, BALL_PASS_ANIMATION* out);
  // The release of the choice computed into the passer's (cleared) pass
  // record; the rest of the record is written next, then the release is
  // applied and the pass utility installed.
  void (*MultiAnim_ComputePassRelease)(GAME_ACTOR* passer, const BALL_PASS_ANIMATION* choice, float rate);
  void (*MultiAnim_ApplyPassRelease)(GAME_ACTOR* passer, const BALL_PASS_ANIMATION* choice, float rate);
  void (*TeamAI_StartPlannedMove)(GAME_ACTOR* actor, const void* row, float start, int32_t flag);
};
void Ball_SetPassSeams(const BALL_PASS_SEAMS* seams);  // copied; null: all empty
const BALL_PASS_SEAMS& Ball_GetPassSeams();

// The animation's rate toward the arrival: duration / (arrival - now) in
// [0.75, 1.4]; 1.4 at or after the arrival.
float Ball_GetPassSpeedFactor(float duration, float arrival, float now);

// The receiver of the pass that the requested move (1..16) asks for: the
// multi-actor pass code's choice from the move, its argument (a court slot
// or an actor handle selects him) and the passer's pass input; null none.
// The value, pointer and flag of the pass target are not read.
GAME_ACTOR* Ball_ChoosePassReceiver(GAME_ACTOR* actor, int32_t move, int32_t argument, float value,
                                    const void* pointer, int32_t flag);

// The enter of the category-0x0c pass state: the receiver of the request
// and the pass or throw to him.
extern const ANIM_STATE_DESC BALL_PASS_STATE;
void Ball_EnterPassState(GAME_ACTOR* actor);
// Kind 7 switches into the plain 0x0c state and passes or throws; other
// kinds switch into the given state and start the multi-actor pass. The
// pass flags are the move's (CourtEval_PassFlagsForMove) with the extra
// flags.
void Ball_StartPassByMove(GAME_ACTOR* actor, const ANIM_STATE_DESC* pass_state, uint32_t extra_flags);
void Ball_StartPassVariantA(GAME_ACTOR* actor);
void Ball_StartPassVariantB(GAME_ACTOR* actor, int32_t move, int32_t argument);
// An inbound from the backcourt or to the other team starts the
// multi-actor pass; otherwise the throw, and without one the passer goes
// back to locomotion.
void Ball_PassOrThrowTo(GAME_ACTOR* actor, GAME_ACTOR* receiver, uint32_t flags);
// 1 when the pass was launched.
int32_t Ball_ThrowPassTo(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags);
