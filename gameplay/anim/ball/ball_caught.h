// The bookkeeping of a new possession, run whenever a ball becomes attached
// to an actor: every actor starts tracking the ball, the spin is reset, the
// game type and the presentation hear of the catch, the rules credit
// rebounds, steals and completed passes, the user's control may move to the
// receiver and the receiver's reaction timer is set. The nineteen steps run
// in one fixed order, written out once in Anim_OnBallCaught; a trace hook
// sees the number of each step as it starts.
//
// The rules' side (rules_catch.h), the steal posts, the touch flags and the
// reaction timer are their subsystems' own. The script binding refresh, the
// presentation event and the online input object lie above gameplay, and the
// multi-actor animations' player hooks, the game types' and the drill's catch
// operations, the rules' rebound rule and repeat bookkeeping, the ball
// physics' team update, the team AI's user switch, and the actor core's
// defence update, ball awareness, switch tests and queued-move record are not
// built yet: named entries of a services table, a null entry answering as a
// world without them (no offset, no hook, no error, no rule, nobody may
// switch, no queued move). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr uint32_t ANIM_BALL_FLAG_STEAL_BLOCKED = 1u << 14;  // no steal for this catch; cleared by every catch
constexpr uint32_t ANIM_BALL_FLAG_PASS_CHECKED = 1u << 4;   // the pass-catch violation was already called
constexpr uint32_t ANIM_BALL_CAUGHT_CLEARS = (1u << 16) | (1u << 23);
constexpr uint32_t ANIM_CAUGHT_FLAG_WORD1_CLEARS = 0x3e0u | (1u << 31);  // bits 5-9 and 31
constexpr int32_t ANIM_CATCH_NO_EVENT_CATEGORY = 0x13;
constexpr float ANIM_REACH_PER_SCALE = 30.48f;  // cm of reach radius per unit of model scale

struct ANIM_BALL_CAUGHT_SERVICES {
  void (*Script_RefreshCatchBinding)();
  // 1 with an offset in out.
  int32_t (*GameType_GetDrillCatchOffset)(GAME_BALL* ball, GAME_ACTOR* receiver, float out[4]);
  int32_t (*Online_GetCatchOffset)(GAME_BALL* ball, GAME_ACTOR* receiver, float out[4]);
  void (*MultiAnim_RunPlayerHooks)(GAME_ACTOR* player, int32_t hook);
  // Their result is returned at once when it is not 0.
  int32_t (*GameType_DrillCatch)(GAME_BALL* ball, GAME_ACTOR* receiver);
  int32_t (*GameType_OnCatch)(GAME_BALL* ball, GAME_ACTOR* receiver);
  // The rule under which an offensive catch after a shot is no rebound.
  int32_t (*Rules_IsReboundRuleActive)(GAME_ACTOR* receiver);
  float (*Rules_GetReboundTimer)();
  void (*Rules_RunOffenceRepeat)(GAME_ACTOR* receiver);
  void (*Rules_RunDefenceRepeat)(GAME_ACTOR* receiver);
  void (*Actor_UpdateDefenceOnCatch)(GAME_ACTOR* receiver);
  void (*Ball_UpdateTeamOnCatch)(GAME_BALL* ball, GAME_ACTOR* receiver);
  int32_t (*Actor_IsLockedToUser)(GAME_ACTOR* actor);
  int32_t (*Actor_MaySwitchTo)(GAME_ACTOR* user_actor, GAME_ACTOR* receiver);
  void (*Actor_RefreshBallAwareness)(GAME_ACTOR* actor);
  void (*TeamAI_SwitchUserToReceiver)(GAME_ACTOR* receiver, GAME_ACTOR* candidate);
  // The user's queued move (0 none) and its consumption.
  int32_t (*Input_GetQueuedMove)(int32_t user_slot);
  void (*Input_ConsumeQueuedMove)(int32_t user_slot);
  void (*Presentation_PostBallCaughtEvent)(GAME_ACTOR* receiver, GAME_BALL* ball);
  // The play record's watched player and its count; null none.
  GAME_ACTOR* (*Rules_GetWatchedPlayer)(int32_t* count);
  GAME_ACTOR* (*Rules_GetPairedPlayer)(GAME_ACTOR* receiver);
  void (*Behavior_PushOpenSpotForMate)(GAME_ACTOR* receiver);
};
void Anim_SetBallCaughtServices(const ANIM_BALL_CAUGHT_SERVICES* services);  // null: every entry null
ANIM_BALL_CAUGHT_SERVICES Anim_GetBallCaughtServices();  // the table in use

// Called with the number (1..19) of each step as it starts; null none.
typedef void (*ANIM_BALL_CAUGHT_TRACE)(int32_t step);
void Anim_SetBallCaughtTrace(ANIM_BALL_CAUGHT_TRACE trace);

// 0, or the error code of the game type's catch operation.
int32_t Anim_OnBallCaught(GAME_BALL* ball, GAME_ACTOR* receiver);
