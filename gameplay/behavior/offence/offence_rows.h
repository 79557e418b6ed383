// The offence behaviours a computer-controlled attacker runs on its
// behaviour stack (the backcourt advance, waiting for a receiver, the
// isolation, the cut to a zone, the repeated pass, the spot-up, leaving
// the lane, a brief wait, a scripted move and the pass drill) and the pass
// operations other behaviours call.
//
// Each update takes the actor and its entry's parameter block and returns
// a stack code: 0 stay, 1 pop, 2 run the new top again after a push, 3 pop
// and run the new top again. Two steps open several of them: the input
// clear (a computer-controlled or assisted actor loses button bits 0..2, 4
// and 5 and its stick magnitude) and the reaction check (a reaction the
// team AI fires returns 2). "Holding the ball" means a ball attachment.
//
// Positions are centimetres, headings 16-bit angles, times the root
// timer's seconds. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

// ------------------------------------------------- rows

extern const BEHAVIOR_DESC Behavior_AdvanceBall;
extern const BEHAVIOR_DESC Behavior_WaitForReceiver;
extern const BEHAVIOR_DESC Behavior_RunIsolation;  // replaced by the next push
extern const BEHAVIOR_DESC Behavior_CutToZone;
extern const BEHAVIOR_DESC Behavior_RepeatPass;
extern const BEHAVIOR_DESC Behavior_SpotUp;        // replaced by the next push
extern const BEHAVIOR_DESC Behavior_LeaveLane;     // keeps the player out of team-AI choices
extern const BEHAVIOR_DESC Behavior_WaitBriefly;
extern const BEHAVIOR_DESC Behavior_ScriptedMove;
extern const BEHAVIOR_DESC Behavior_DrillPass;     // no reactions while pushed

// ------------------------------------------------- parameter blocks

constexpr int32_t BEHAVIOR_ADVANCE_MODE = 4;
constexpr int32_t BEHAVIOR_DEFAULT_MOVE_BYTES = 64;

struct BEHAVIOR_ADVANCE_PARAMS {
  float target[4];
  BEHAVIOR_ACTOR_REF holder;
  int32_t mode;  // BEHAVIOR_ADVANCE_MODE while the actor itself advances the ball
  float wait;    // the advance pass's wait; below 0 any open team-mate will do
  BEHAVIOR_ACTOR_REF receiver;  // the catcher of the last advance pass
  int32_t cleared;
};

struct BEHAVIOR_WAIT_RECEIVER_PARAMS {
  BEHAVIOR_ACTOR_REF receiver;
  float start_time;  // restamped on the receiver's first ready frame
  int32_t ready;
  int32_t timer_running;
  int32_t cut_started;
  int32_t quick;
  alignas(16) float cut_point[4];
  alignas(16) unsigned char default_move[BEHAVIOR_DEFAULT_MOVE_BYTES];
};

struct BEHAVIOR_ISOLATION_PARAMS {
  int32_t shot_tried;  // the catch-and-shoot chance is taken once
  int32_t has_target;
  float speed;
  alignas(16) float target[4];
  alignas(16) float direction[4];  // planar unit direction toward the target when it was set
  alignas(16) unsigned char default_move[BEHAVIOR_DEFAULT_MOVE_BYTES];
};

struct BEHAVIOR_CUT_ZONE_PARAMS {
  float cut_point[4];
  int32_t cutting;
  int32_t zone;  // the zone the actor left last; 0 none
  int32_t words[3];
  int32_t hold_default;  // word 9: default move instead of a cut unless the late plan is 4
  alignas(16) unsigned char default_move[BEHAVIOR_DEFAULT_MOVE_BYTES];
};

struct BEHAVIOR_REPEAT_PASS_PARAMS {
  BEHAVIOR_ACTOR_REF target;
  int32_t word;
  int32_t ready;
  int32_t immediate;
  float tries;
};

struct BEHAVIOR_SPOT_UP_PARAMS {
  float first_run;       // stamped once
  float time_stamp;      // the input is kept in the frame of this game time
  float next_reaction;   // negative when not set
  int32_t word;
  int32_t on_way;        // still moving to the spot
  int32_t words[3];
  alignas(16) unsigned char default_move[BEHAVIOR_DEFAULT_MOVE_BYTES];
};

struct BEHAVIOR_WAIT_BRIEFLY_PARAMS {
  int32_t words[2];
  int32_t started;
  int32_t word;
  float wait;  // seconds; the end time once started
};

struct BEHAVIOR_SCRIPTED_MOVE_PARAMS {
  float point[4];          // handed to the move behaviour of the fallback
  int32_t move_words[2];   // with it
  int32_t move;
  int32_t started;
};

constexpr int32_t BEHAVIOR_DRILL_WAITING = 1;
constexpr int32_t BEHAVIOR_DRILL_LOOKING = 2;
struct BEHAVIOR_DRILL_PASS_PARAMS {
  int32_t state;  // BEHAVIOR_DRILL_WAITING, _LOOKING
  float time_left;
};

static_assert(sizeof(BEHAVIOR_ADVANCE_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_WAIT_RECEIVER_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_ISOLATION_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_CUT_ZONE_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_REPEAT_PASS_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_SPOT_UP_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_WAIT_BRIEFLY_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_SCRIPTED_MOVE_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");
static_assert(sizeof(BEHAVIOR_DRILL_PASS_PARAMS) <= BEHAVIOR_PARAM_BYTES, "fits the block");

// ------------------------------------------------- update routines

int32_t Actor_UpdateAdvanceBall(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateWaitForReceiver(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateIsolation(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateCutToZone(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateRepeatPass(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateSpotUp(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateLeaveLane(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateWaitBriefly(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateScriptedMove(GAME_ACTOR* actor, void* params);
int32_t Actor_UpdateDrillPass(GAME_ACTOR* actor, void* params);

// ------------------------------------------------- pass operations

// 1 when the pass behaviour toward the receiver was pushed (the passer's
// stack emptied first): the chosen entry is a pass (kind 1), open or to a
// user's receiver facing the basket with his catch bits up, and its
// openness exceeds the minimum.
int32_t Actor_TryPassIfOpen(GAME_ACTOR* passer, GAME_ACTOR* receiver, float min_openness);
// 1 when a pass to a spot-up shooter or, without no_cut in possession
// phase 6, to a cutter was pushed.
int32_t Actor_PassToSpotUpShooter(GAME_ACTOR* passer, int32_t no_cut);
// 0 lane not clear, 1 receiver busy or the evaluated point away from the
// point, 2 a drill-role actor present or openness below the minimum, 3
// open enough.
int32_t Actor_RatePassOption(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4],
                             const float direction[4], int32_t lane_flag, float minimum, int32_t check);
// The pass drill's step for one receiver: waiting for the drill's signal
// (then 5 s to pass) or looking, with a cut-value threshold falling from
// 0.8 at 5 s left to 0.25 at 1 s. 1 when the pass was requested.
int32_t Actor_TryDrillPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t* state, float* time_left);
// Only in the live game state: the advance target ahead of the actor and,
// once its decision time has come while it holds the ball, the pass to the
// most open team-mate ahead (openness above 0.8), or once the wait ran out
// to the most open one. The receiver's court slot when a pass was
// requested, else 0.
int32_t Actor_FindAdvanceTarget(GAME_ACTOR* actor, BEHAVIOR_ADVANCE_PARAMS* params);

// The player who advances the ball in the backcourt, recorded by the
// advance behaviour; null none. Cleared with the reset.
GAME_ACTOR* Actor_GetAdvancingBallHandler();
void Actor_ResetOffenceRows();
