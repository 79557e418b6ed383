// The ball and possession event glue: when the ball code releases a shot or
// a pass, the ball strikes the backboard, a screen collides, an actor takes
// an impact or the rules restart play, one routine here fans the happening
// out, in a fixed order, to the parties that must hear of it (the defence
// scheme's pass hook, the drill hooks, the presentation, the online
// listener, the game type, sounds and statistics); the order matters
// because the later parties read what the earlier ones wrote. Beside them
// the inbound set-up of a throw-in.
//
// The parties are the code of other subsystems, each a named entry of
// COURTEVAL_EVENT_SERVICES; unset, a party does not hear (no launch, no
// bookkeeping, no event, no drill or online hook, the game type takes no
// shot, no violation holds, the shooting state has no arc value). The shot
// blend and the restart's own steps are court evaluation's. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/players/order/behavior_stack_types.h"

struct GAME_ACTOR;
struct GAME_BALL;

constexpr float COURTEVAL_INBOUND_BALL_TIMER = 1.5f;
constexpr float COURTEVAL_IMPACT_HOLD = 3.0f;
constexpr float COURTEVAL_IMPACT_HOLD_TIME = 2.0f;

struct COURTEVAL_EVENT_SERVICES {
  // Shot release.
  int32_t (*state_arc_value)(GAME_ACTOR* shooter, float* value);  // 1 with the shooting state's own arc value
  void (*shooter_bookkeeping)(GAME_ACTOR* shooter);
  int32_t (*is_release_violation)(GAME_ACTOR* shooter);
  void (*handle_violation)(GAME_ACTOR* shooter);
  void (*drill_release_hook)(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float arc);
  void (*online_release)(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float arc);
  void (*launch)(GAME_BALL* ball, float release);
  void (*shot_start_bookkeeping)(GAME_BALL* ball);
  int32_t (*game_type_takes_shot)(GAME_ACTOR* shooter, GAME_BALL* ball);
  void (*post_shot_event)(GAME_ACTOR* shooter);
  void (*record_release)(GAME_ACTOR* shooter);
  void (*ball_sound)(GAME_BALL* ball);
  void (*release_bookkeeping)(GAME_BALL* ball, GAME_ACTOR* shooter);
  // The ball's shot-arc step, handed the shooter's arc record (bit 9 of the
  // ball's flags and a shooting state that carries one).
  int32_t (*shot_arc_record)(GAME_ACTOR* shooter, const void** record);
  void (*shot_arc_step)(GAME_BALL* ball, const void* record);
  void (*commentary_shot_cue)(GAME_ACTOR* shooter, float release, float distance);
  void (*shot_statistics)(GAME_ACTOR* shooter);
  // Pass release.
  void (*pass_bookkeeping)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*post_pass_event)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, const float target[4],
                          int32_t flag, int32_t lob, uint32_t flags);
  void (*pass_screen_test)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*drill_pass_hook)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*online_pass)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*catch_preparation)(GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t flags, const float target[4]);
  void (*inbound_pass_follow_up)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*receiver_hand_over)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4]);
  // Backboard, pick and impact.
  void (*backboard_sound)(GAME_BALL* ball);
  void (*post_backboard_event)(GAME_BALL* ball, float strength);
  void (*game_type_backboard)(GAME_BALL* ball);
  void (*backboard_follow_up)(GAME_BALL* ball);
  void (*post_collision_event)(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t kind);
  void (*pick_statistics)(GAME_ACTOR* screener, GAME_ACTOR* screened);
  void (*drill_pick_hook)(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t kind, int32_t flag);
  void (*record_last_pick)(GAME_ACTOR* opponent, float time);
  void (*react_to_pick)(GAME_ACTOR* screener, GAME_ACTOR* screened);
  void (*switch_after_pick)(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t flag);
  void (*refresh_pick_state)(GAME_ACTOR* screener);
  void (*online_pick)(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t second);
  void (*drill_impact_hook)(GAME_ACTOR* actor, int32_t kind, float strength);
  // Pair action: the arena's special actor marked touched by a kind 4 or 5
  // action (the arena tells whether the partner is that actor), and the
  // online listener's answer (1 without a listener).
  void (*touch_arena_actor)(GAME_ACTOR* partner);
  int32_t (*online_pair_action)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t kind);
  // Restart.
  void (*restart_follow_up)();
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetEventServices(const COURTEVAL_EVENT_SERVICES* services);
const COURTEVAL_EVENT_SERVICES& CourtEval_GetEventServices();

// E over the shooter's distance to the attacked basket: {30.48, 182.88,
// 304.8 | 0.3, 0.3, 0.6}.
float CourtEval_GetShotBlend(float distance);
void CourtEval_OnShotRelease(GAME_BALL* ball, GAME_ACTOR* shooter, float release, float arc1, float arc2,
                             uint32_t flags);
void CourtEval_OnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, int32_t kind, const float target[4],
                      uint32_t flags);
void CourtEval_OnBackboardHit(GAME_BALL* ball, int32_t kind, float strength);
void CourtEval_OnPickCollision(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t kind, int32_t flag);
void CourtEval_OnActorImpact(GAME_ACTOR* actor, int32_t kind, float strength);
// A two-actor action of a kind: the drill's pair hook hears of it in drill
// mode; a kind 4 or 5 action of an actor touches the arena's special actor
// when the partner is that actor; the result is the online listener's
// answer, 1 without one.
int32_t CourtEval_NotifyPairAction(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t kind);
void CourtEval_RestartPlay();
// 1 when the offence's play state kind is 2; otherwise the launch runs.
int32_t CourtEval_LaunchShot(GAME_ACTOR* shooter);
// A free throw's release (free-throw mode: the rules mark the shot in
// flight as a free throw): one shot fewer left, the ball's three-point
// flag cleared; the last one of the trip restarts live play (not in game
// type 5).
void CourtEval_OnFreeThrowReleased(GAME_BALL* ball);
// A shot stripped from its shooter's hands by a block, released into its
// flight: his release as the block gives it (chance 0.4, weights 1.0), so
// that his shot record opens and both sides turn to the rebound. The ball
// is not launched: the block's touch sends it, and the attempt ends as his
// missed field goal with the block credited.
void CourtEval_ProcessBallRelease(GAME_BALL* ball, GAME_ACTOR* holder);
// The hold for a decision (row flags 4): done once the gameplay time passes
// the end time. Before it the controller gets flag 0x40 with the flag-out
// word and its force-switch word is cleared; with the holder-only word a
// player who is not the current ball's holder stays and the holder is done;
// without it a player who is not the holder is done and the holder offers
// the frame to the quick decision and stays.
struct BEHAVIOR_HOLD_FOR_DECISION_PARAMS {
  float end_time;
  int32_t flag_out;
  int32_t holder_only;
};
extern const BEHAVIOR_DESC BEHAVIOR_HOLD_FOR_DECISION;
int32_t CourtEval_UpdateHoldForDecision(GAME_ACTOR* actor, void* params);

// 1 when the actor runs toward the point: a planar speed of at least
// 60.96 cm/s whose heading is within `limit` (16-bit units, exclusive) of
// the direction to the point; 0 without an actor.
constexpr float COURTEVAL_RUNNING_SPEED = 60.96f;
int32_t CourtEval_IsRunningToward(const GAME_ACTOR* actor, const float point[4], int32_t limit);
// Outside live play, cancels the pending reaction requests 12, 13, 5, 6, 7,
// 8, 10 and 11 (in that order) of every on-court actor.
void CourtEval_ClearDefenceRequests();
// The line blocker of a pick: of the defence's on-court players whose court
// slot bit is not in the mask, the one with the least count, where a player
// standing on the line from `from` to the attacked basket (within his
// collision radius of it, between the two ends) counts with his distance
// along the line from `from`, and any other player with his own distance to
// the basket. Null without such a player or without `from`.
GAME_ACTOR* CourtEval_FindLineBlocker(GAME_ACTOR* from, uint32_t slot_mask);

// The pass pair: passer and receiver of the last pass whose receiver was in
// a catch state of category 10 or 11.
GAME_ACTOR* CourtEval_GetPassPairPasser();
GAME_ACTOR* CourtEval_GetPassPairReceiver();
void CourtEval_ResetEventGlue();
