// The pass decision flow: every pass of a player goes through
// MultiAnim_StartPass, the enter of the pass states of requested moves
// 1..16 and 122. It checks that the pass may happen, takes the special
// branches (baseline inbound, direct pass, pass with a non-player, hand-off,
// directed cut), chooses the pass animation with its fall-backs and hands
// the choice to the pass plan. A pass from a given record list and one from
// an animation event start here too. The plan, the release spot and heading,
// the pass animation's play and the pass-family states are the pass plan's
// (MULTIANIM_PASS_PLAN_OPS, installed by it); until then no planned pass
// starts and the passer stays in free movement. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/passes/pass_strategy.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MOVE_DECISION;

struct MULTIANIM_PASS_PLAN_OPS {
  // The planned pass from the choice (the passer's state and animation,
  // the catch point, the timing and the launch).
  void (*MultiAnim_StartPassPlan)(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision,
                                  const PASS_CHOICE* choice, int32_t heading);
  // The release heading and spot of a record's throw, and the throw's play
  // on the passer (rate 1, turned by turn).
  int32_t (*MultiAnim_GetReleaseHeading)(GAME_ACTOR* passer, const PASS_CHOICE* choice, int32_t heading);
  void (*MultiAnim_GetReleaseSpot)(GAME_ACTOR* passer, const PASS_CHOICE* choice, int32_t heading, float out[4]);
  void (*MultiAnim_PlayPassAnimation)(GAME_ACTOR* passer, const PASS_CHOICE* choice, float rate, int32_t turn);
  // The court evaluation's launch of a pass from a spot to a point, caught
  // at the game time (the hand-off's: both positions, time 0, factor 1).
  void (*CourtEval_LaunchPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float from[4], const float to[4],
                               float catch_time, int32_t kind, int32_t lob, int32_t a, float factor);
  // The pass-family states: the pass-throw state, the normal pass state
  // (category 0x1f, second record) and the inbound pass state (first).
  const ANIM_STATE_DESC* pass_throw_state;
  const ANIM_STATE_DESC* normal_pass_state;
  const ANIM_STATE_DESC* inbound_pass_state;
};
// Copied; null empties it.
void MultiAnim_SetPassPlanOps(const MULTIANIM_PASS_PLAN_OPS* ops);
const MULTIANIM_PASS_PLAN_OPS& MultiAnim_GetPassPlanOps();

// The directed-cut record: the passer and receiver of the last cut, when
// it was sent, whether it still waits, the passer's stick, and whether the
// last call started a cut.
struct PASS_DIRECTED_CUT {
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  float time;
  int32_t set;
  int32_t stick_angle;
  float stick_magnitude;
  int32_t started;
};
PASS_DIRECTED_CUT* MultiAnim_GetDirectedCut();
// Per controller slot: passes, and passes with a move argument.
struct PASS_USER_COUNTERS {
  uint16_t passes;
  uint16_t passes_with_argument;
};
const PASS_USER_COUNTERS* MultiAnim_GetPassCounters(int32_t slot);
// Game start: the cut record and the counters cleared.
void MultiAnim_ResetPassFlow();

// The flight speed (cm/s) of a direct pass of list kind at the planar
// distance; kinds 0, 2 and 3 capped with the court-evaluation mode bit.
float MultiAnim_GetDirectPassSpeed(int32_t kind, float distance, int32_t capped);

void MultiAnim_StartPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags);
// A pass that does not start: the passer's lock is cleared and he moves
// freely, and the receiver, when named, is flagged as refused at the game
// time (Actor_IsPassRefused: the choosers, MultiAnim_CanPassTo and the pass
// waits pass over him for 10 s, so the same pass is not asked for again).
void MultiAnim_RefusePass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// The receiver's refusal flag set at the game time; nothing for null.
void MultiAnim_MarkPassRefused(GAME_ACTOR* receiver);
// 1 when the passer holds a ball, the receiver exists and is not him, and
// in game state 8 the camera allows the inbound (and a user's passer
// without assist flags is ready for it).
int32_t MultiAnim_CanPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_IsBaselineInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_StartListPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t heading,
                                const PASS_ANIM_RECORD* records, int32_t count, MOVE_DECISION* decision);
// The receiver data pair of the event (the stored selection words).
int32_t MultiAnim_StartEventPass(GAME_ACTOR* passer, const int32_t receiver_data[2]);
int32_t MultiAnim_TryPassOrFallback(PASS_CHOICE* choice, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                    MOVE_DECISION* decision, int32_t heading, int32_t second_try);
// The list pair of the selected option's list kind: the second pair with
// decision bit 4 and without bit 23, else the first; null for none.
const PASS_ANIM_RECORD* MultiAnim_GetFallbackList(const MOVE_DECISION* decision, int32_t* count);
const PASS_ANIM_RECORD* MultiAnim_GetAuxiliaryList(const MOVE_DECISION* decision, int32_t* count);
int32_t MultiAnim_GetPassHeading(const GAME_ACTOR* passer, const MOVE_DECISION* decision);

int32_t MultiAnim_TryCrossTeamPass(PASS_CHOICE* choice, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                   const MOVE_DECISION* decision);
int32_t MultiAnim_TryClosePass(PASS_CHOICE* choice, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                               const MOVE_DECISION* decision);
int32_t MultiAnim_TryHandOff(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision, int32_t move);
// The best of the 23 hand-off candidates for the pair; 1 below score 30.
int32_t MultiAnim_FindHandOff(MULTI_ANIM_MATCH* match, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                              const MOVE_DECISION* decision);
int32_t MultiAnim_IsGiverOnPositiveSide(const MULTI_ANIM_MATCH* match);
int32_t MultiAnim_TryDirectedCut(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// The gameplay step's part: after 0.3 s (0.5 s while the receiver still
// sets up his cut) the passer throws to the cutter (move 11).
void MultiAnim_CompleteDirectedCut();

void MultiAnim_StartBaselineInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void MultiAnim_StartDirectPass(GAME_ACTOR* passer, MOVE_DECISION* decision, GAME_ACTOR* receiver);
void MultiAnim_StartAuxiliaryPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_ChooseAuxiliaryRecord(PASS_CHOICE* choice, GAME_ACTOR* passer, const MOVE_DECISION* decision,
                                        int32_t heading);
