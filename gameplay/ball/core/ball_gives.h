// Handing a ball to an actor by its kind: an on-court player through the
// rules' give, a bench actor (kinds 2 and 10) and a kind-3 actor through
// the non-player gives, which attach the ball at the head of the actor's
// list and run the ball-gained bookkeeping; the pick-up of a free ball;
// and the two animation-event actions that only move a ball between
// holders (the free current ball to the actor, the nearest held ball
// taken). The catch sound, the pick-up's director event, the ball-save
// outcome and the game type's pick-up notice belong to modules not written
// here (BALL_GIVE_SERVICES; a null entry is a world without them). Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// What the give of the actor's kind returns; 0 and nothing for a null
// ball, a null actor or any other kind.
int32_t Ball_GiveToActorByKind(GAME_BALL* ball, GAME_ACTOR* actor);
struct BALL_GIVE_SERVICES {
  void (*CourtEval_PlayBallCatchSound)(GAME_BALL* ball);
  void (*Presentation_PostPlayerPickupBallEvent)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*CourtEval_PostBallSaveOutcome)(GAME_ACTOR* actor, int32_t outcome);
  void (*GameType_OnBallPickedUp)(GAME_BALL* ball, GAME_ACTOR* actor);
  // The catch's listeners: the court evaluation's out-of-bounds watch flag
  // cleared, the team AI's gain notice, the set-play code's pass completion
  // (catcher, gameplay time) with its catch reaction, the drill's catch
  // hook (called only under the override switch), the online controller's
  // catch notice (called only while it syncs), the team AI's possession
  // gain and the game mode's catch notice.
  void (*CourtEval_ClearOutOfBoundsWatch)();
  void (*TeamAI_OnPlayerGainsBall)(GAME_ACTOR* actor);
  void (*Ball_OnSetPlayPassCaught)(GAME_ACTOR* catcher, float time);
  void (*drill_catch_hook)(GAME_ACTOR* actor, GAME_BALL* ball);
  int32_t (*Online_IsCatchSyncOn)();
  void (*Online_OnBallCaught)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*TeamAI_OnPossessionGained)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*GameMode_OnBallCaught)(GAME_ACTOR* actor);
};
void Ball_SetGiveServices(const BALL_GIVE_SERVICES* services);  // null: every entry null
const BALL_GIVE_SERVICES& Ball_GetGiveServices();

// A held ball is released into state 7 first; then the ball is the
// actor's (state 1), names no shooter, flags 0x6000000 clear, its hold
// time stamped and no pass arrival due. The bookkeeping's result.
int32_t Ball_GiveToBenchActor(GAME_BALL* ball, GAME_ACTOR* actor);
int32_t Ball_GiveToKind3Actor(GAME_BALL* ball, GAME_ACTOR* actor);
// A free ball: the catch sound, then a player takes it through the rules'
// give (the pick-up event, the ball-save outcome 3, rumble effect 10, the
// possession credit), a bench or kind-3 actor by his give, any other kind
// (ball boys too) not at all. Every pick-up stamps the time and tells the
// game type.
constexpr int32_t BALL_PICK_UP_SAVE_OUTCOME = 3;
constexpr int32_t BALL_PICK_UP_RUMBLE = 10;
void Ball_PickUpByActor(GAME_BALL* ball, GAME_ACTOR* actor);
// A catch: the catch sound; a free ball is given by the actor's kind; then,
// for a player only: the possession credit and the rules' record of the
// new holder (both skipped with BALL_CATCH_QUIET), the out-of-bounds watch
// cleared, the team AI told, the set-play pass completion when a passer
// threw it, animation-state flags 22 and 23 cleared, the drill and online
// notices, then the rules' gain (Rules_OnPossessionGained), the team AI's
// and the game mode's. A held ball skips only the give.
constexpr uint32_t BALL_CATCH_QUIET = 1u;
constexpr uint32_t BALL_CATCH_CLEARED_ANIM_FLAGS = (1u << 22) | (1u << 23);
void Ball_CatchByActor(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t flags);
// Animation event 21 of category 0x39: the current ball goes to the actor
// by kind unless it is held (in the local play variant, always).
void Ball_GiveIfFree(GAME_ACTOR* actor);
// Animation event 2: the nearest held ball leaves its holder (state 7) and
// goes to the actor by kind; nothing without one.
void Ball_TakeNearestHeldBall(GAME_ACTOR* actor);
// An actor holding a ball passes it to the target: his controller gets
// assist flag 0x2000 with its buttons and stick cleared, and the pass
// behaviour goes under his pinned entry with the current ball (unless it is
// on top already). Without a target he drops it: released into state 7 and
// stopped. Nothing for an actor without a ball.
constexpr uint32_t BALL_PASS_OR_DROP_ASSIST = 0x2000u;
void Ball_PassOrDropForActor(GAME_ACTOR* target, GAME_ACTOR* actor);
