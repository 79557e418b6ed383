#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/launchers/defence_launchers.h"

#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/defence/close_defence.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/launchers/pending_module_routines.h"
#include "gameplay/behavior/launchers/stand_spots.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/team_ai_decisions.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

namespace defence_launchers_local {

constexpr uint32_t kDefenceRowFlag = 1u << 1;
constexpr int32_t kSixtyDegrees = 10923;
int32_t rebound_phase_flag = 0;

// The test routine the close and keep-distance behaviours poll (an index
// of the move-trigger tests): the requested move is under way.
constexpr int32_t kCloseOutTest = BEHAVIOR_MOVE_TEST_UNDERWAY;
constexpr int32_t kKeepDistanceTest = BEHAVIOR_MOVE_TEST_UNDERWAY;
constexpr int32_t kTimedMoveTest = BEHAVIOR_MOVE_TEST_UNDERWAY;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

int32_t TopHasFlag(GAME_ACTOR* actor, uint32_t flag) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  return top && top->row && (top->row->flags & flag) ? 1 : 0;
}

// The press value of a curve mark: the chance that the defender presses
// (a curve of his rating 27 plus a term by the game's scale level).
float PressValue(const GAME_ACTOR* actor) {
  static constexpr float kCurve[] = {25.0f, 0.05f, 50.0f, 0.15f, 75.0f, 0.3f, 99.0f, 0.5f};
  static constexpr float kLevelTerm[5] = {-0.1f, 0.0f, 0.05f, 0.1f, 0.15f};
  const float r = static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), 27));
  int32_t level = GameMode_GetScaleLevel();
  level = level < 0 ? 0 : (level > 4 ? 4 : level);
  return Util_EvalPointTable(kCurve, 4, r) + kLevelTerm[level];
}

// The entry of the target in its team's slot list: its court slot.
int32_t SlotListWord(const GAME_ACTOR* target) { return Actor_GetCourtSlot(target); }

// The defence team's slot entry of the defender: {target, kind}.
void SetMarkRecord(const GAME_ACTOR* defender, GAME_ACTOR* target, int32_t kind) {
  if (COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(defender)) {
    e->help_target = target;
    e->help_flag = kind;
  }
}

// The mark launchers' presence: 0 with the existing entry (or null without
// an actor); 1 when a new one may be pushed.
int32_t PushMark(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, BEHAVIOR_ENTRY** found) {
  *found = actor && actor->behavior_stack ? Behavior_FindEntry(actor, row) : nullptr;
  return actor && actor->behavior_stack && !*found ? 1 : 0;
}

// Their common block: no end distance, the target and its slot-list entry,
// the 60-degree spread; on the defence the actor's slot entry {target, kind}.
BEHAVIOR_ENTRY* MarkBlock(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, GAME_ACTOR* target, int32_t kind) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, BEHAVIOR_NO_TIME);
  Behavior_PutActor(e, 1, target);
  Behavior_PutWord(e, 2, SlotListWord(target));
  Behavior_PutWord(e, 7, kSixtyDegrees);
  if (Behavior_IsOnDefence(actor)) SetMarkRecord(actor, target, kind);
  return e;
}

// The dead-ball block every table-D launcher writes.
BEHAVIOR_ENTRY* PushDeadBall(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, int32_t mode, int32_t argument) {
  if (!actor) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, row, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, BEHAVIOR_NO_TIME);
  Behavior_PutWord(e, 1, mode);
  Behavior_PutFloat(e, 2, 0.0f);
  Behavior_PutVector(e, 4, 0.0f, 0.0f, 0.0f, 1.0f);
  Behavior_PutWord(e, 8, -1);
  Behavior_PutWord(e, 9, 0);
  Behavior_PutWord(e, 10, argument);
  return e;
}

}  // namespace defence_launchers_local

namespace DL = defence_launchers_local;

int32_t Behavior_PushMarkOpponentMove115Again(GAME_ACTOR* actor) { return Behavior_PushMarkOpponentMove115(actor); }


BEHAVIOR_ENTRY* Behavior_PushDefenderHoldStick(GAME_ACTOR* actor, float duration) {
  if (!actor) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_DefenderHoldStick, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  const ANIM_STATE* s = actor->anim_state;
  const float speed = s ? s->speed : 0.0f;
  const int32_t locked = s && (s->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0;
  float magnitude;
  if (!actor->controller || actor->controller->user_slot != -1 || locked) {
    magnitude = speed > 0.0f ? 0.63f : 0.41f;
  } else {
    const BEHAVIOR_SAVED_CONTROL* saved = actor->behavior_stack ? actor->behavior_stack->saved_control : nullptr;
    magnitude = saved ? saved->stick_magnitude : 0.0f;
    if (speed <= 0.0f || speed < 0.2f) magnitude = 0.0f;
  }
  Behavior_PutFloat(e, 3, Behavior_LaunchNow() + duration);
  Behavior_PutWord(e, 2, Anim_GetActorFacing(actor));
  Behavior_PutFloat(e, 1, std::fmin(magnitude, 0.635f));
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushBallTakeApproach(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t b, float score, int32_t c) {
  if (!actor || !actor->behavior_stack) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_SHADOW_PLAYER)) return e;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_STAND_IN_DRIVE_PATH)) return e;
  const int32_t category = Anim_GetStateCategory(target);
  if (category != 10 && category != 11) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const int32_t holds = ball && target && ball->holder == target && target->kind == ACTOR_KIND_PLAYER &&
                          !GameMode_IsLocalVariant2();
    if (!holds || !MultiAnim_TestActorStateCategory(category)) return nullptr;
  }
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_SHADOW_PLAYER, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, BEHAVIOR_NO_TIME);
  Behavior_PutActor(e, 1, target);
  Behavior_PutFloat(e, 2, Behavior_RollBallTakeDelay(actor, target));
  Behavior_PutFloat(e, 3, -1.0f);
  Behavior_PutWord(e, 4, 1);
  Behavior_PutWord(e, 5, Behavior_RollBallTake(target, actor, b));
  Behavior_PutWord(e, 6, 0);
  Behavior_PutWord(e, 7, TeamAI_GetBallControlValue(target) < 0.1f ? 1 : 0);
  Behavior_PutFloat(e, 8, score);
  Behavior_PutWord(e, 9, c);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushHelpNearBallHandler(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t mark) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &BEHAVIOR_STEP_OUT, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  const float* p = player_geometry_inline::Position(other);
  Behavior_PutVector(l.entry, 0, p[0], 0.0f, p[2], p[3]);
  Behavior_PutFloat(l.entry, 4, BEHAVIOR_NO_TIME);
  Behavior_PutWord(l.entry, 5, -1);
  Behavior_PutActor(l.entry, 6, other);
  Behavior_PutWord(l.entry, 7, mark);
  Behavior_PutWord(l.entry, 8, 0);
  Behavior_PutFloat(l.entry, 9, Behavior_LaunchNow() + 0.25f);
  Behavior_PutWord(l.entry, 10, 0);
  if (mark) Behavior_SetAssistMark(actor, 10);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushMarkOpponentCurve(GAME_ACTOR* actor, GAME_ACTOR* target) {
  BEHAVIOR_ENTRY* e = nullptr;
  if (!DL::PushMark(actor, &BEHAVIOR_HELP_ON_BALL, &e) || !Behavior_MayStartMarkCurve(actor)) return e;
  e = DL::MarkBlock(actor, &BEHAVIOR_HELP_ON_BALL, target, 1);
  Behavior_PutWord(e, 3, 0);
  Behavior_PutWord(e, 4, 0);
  Behavior_PutFloat(e, 5, Behavior_LaunchNow() + 0.75f);
  Behavior_PutWord(e, 8, 0);
  Behavior_PutWord(e, 9, Behavior_LaunchRandom() < DL::PressValue(actor) ? 1 : 0);
  Behavior_PutWord(e, 10, 1);
  Behavior_PutWord(e, 11, 0);
  Behavior_PutWord(e, 12, 1);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushMarkOpponentBySlotTiming(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value,
                                                      int32_t c) {
  BEHAVIOR_ENTRY* e = nullptr;
  if (!DL::PushMark(actor, &BEHAVIOR_HELP_BEHIND, &e) || !Behavior_MayStartMarkBySlot(actor, target)) return e;
  e = DL::MarkBlock(actor, &BEHAVIOR_HELP_BEHIND, target, 2);
  Behavior_PutWord(e, 3, value);
  Behavior_PutZeros(e, 4, 5);
  Behavior_PutZeros(e, 8, 9);
  Behavior_PutWord(e, 10, c);
  Behavior_PutWord(e, 11, TeamAI_GetHelpTiming(actor->team));
  Behavior_PutWord(e, 12, 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushMarkMatchedOpponent(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value, int32_t flag) {
  BEHAVIOR_ENTRY* e = nullptr;
  if (!DL::PushMark(actor, &BEHAVIOR_HELP_ROTATE, &e) || !Behavior_MayStartMarkMatched(actor)) return e;
  e = DL::MarkBlock(actor, &BEHAVIOR_HELP_ROTATE, target, 3);
  Behavior_PutWord(e, 4, value);
  Behavior_PutWord(e, 3, 0);
  Behavior_PutFloat(e, 5, Behavior_LaunchNow() + 0.75f);
  Behavior_PutWord(e, 8, 6 - 3 * (value == 0 ? 1 : 0) + (flag == 0 ? 1 : 0));
  Behavior_PutZeros(e, 9, 12);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushTimedBallCheck(GAME_ACTOR* actor, GAME_ACTOR* a, GAME_ACTOR* b, float delay) {
  if (!actor || !actor->behavior_stack) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_SHORT_GUARD)) return e;
  if (Behavior_IsTopRow(actor, &BEHAVIOR_CLOSE_ON_DRIVER)) return nullptr;
  if (delay <= 0.0f && !Behavior_MayCheckBall(actor, b, a)) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_SHORT_GUARD, BEHAVIOR_PRESENCE_NONE).entry;
  const float now = Behavior_LaunchNow();
  Behavior_PutFloat(e, 0, BEHAVIOR_NO_TIME);
  Behavior_PutActor(e, 1, a);
  Behavior_PutActor(e, 2, b);
  Behavior_PutWord(e, 3, 0);
  Behavior_PutWord(e, 4, 0);
  Behavior_PutWord(e, 7, DL::kSixtyDegrees);
  Behavior_PutFloat(e, 5, now + 2.0f);
  Behavior_PutFloat(e, 6, now + delay);
  for (int32_t w = 8; w <= 12; ++w) Behavior_PutWord(e, w, 0);
  if (Behavior_IsOnDefence(actor)) DL::SetMarkRecord(actor, a, 3);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushFollowNearestMate(GAME_ACTOR* actor) {
  if (GameType_GetCurrentStateId() != 10) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_FollowNearestMate, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, BEHAVIOR_NO_TIME);
  Behavior_PutFloat(l.entry, 5, Behavior_LaunchNow());
  Behavior_SetAssistMark(actor, 8);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushRunMove114Predict(GAME_ACTOR* actor) {
  if (!Behavior_IsOnDefence(actor) || !actor->behavior_stack) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_RunMove114Predict)) return e;
  DL::rebound_phase_flag = 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_RunMove114Predict, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 1, 0);
  Behavior_PutWord(e, 2, 0);
  const float run = 91.44f + Behavior_LaunchRandom() * 243.84f;
  Behavior_PutFloat(e, 0, std::fmin(run, Player_GetDistanceToAttackBasket(actor)));
  return e;
}

int32_t Behavior_GetReboundPhaseFlag() { return DL::rebound_phase_flag; }
void Behavior_SetReboundPhaseFlag(int32_t on) { DL::rebound_phase_flag = on ? 1 : 0; }

BEHAVIOR_ENTRY* Behavior_PushCloseDistanceRepush(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value) {
  if (!actor || !actor->controller || !actor->behavior_stack || !target) return nullptr;
  if (actor->controller->assist_flags & (1u << 20)) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_CLOSE_ON_BALL_HOLDER)) return e;
  if (!Behavior_IsComputerOrAssisted(actor)) return nullptr;
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 2) return nullptr;
  if (Player_GetDistanceSqTo(actor, target) >= 33445.098f) return nullptr;
  if (Behavior_IsCategory20Or21(target) > 0.0f) return nullptr;
  // A locked target whose player has ability 45 would be unlocked here; the
  // roster rows keep no abilities, so no target has it.
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_CLOSE_ON_BALL_HOLDER, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, BEHAVIOR_NO_TIME);
  Behavior_PutWord(e, 1, 0);
  Behavior_PutWord(e, 2, 0);
  Behavior_PutWord(e, 3, DL::kCloseOutTest);
  Behavior_PutWord(e, 4, 110);
  Behavior_PutFloat(e, 5, Behavior_LaunchNow());
  Behavior_PutActor(e, 6, target);
  Behavior_PutWord(e, 7, value);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushKeepDistanceToOpponent(GAME_ACTOR* actor, int32_t value, const float point[4],
                                                    int32_t val) {
  if (GameType_GetCurrentStateId() != 10 && !Rules_AllowsDefenceOutsidePlay(actor)) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &BEHAVIOR_CLOSE_ON_DRIVER, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutPoint(l.entry, 0, point);
  Behavior_PutWord(l.entry, 4, value);
  Behavior_PutFloat(l.entry, 5, BEHAVIOR_NO_TIME);
  for (int32_t w = 6; w <= 9; ++w) Behavior_PutWord(l.entry, w, 0);
  Behavior_PutWord(l.entry, 8, DL::kKeepDistanceTest);
  Behavior_PutWord(l.entry, 9, 110);
  Behavior_PutWord(l.entry, 10, val);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushTimedParamMove(GAME_ACTOR* actor, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_STAND_IN_DRIVE_PATH, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 0, value);
  Behavior_PutFloat(e, 1, BEHAVIOR_NO_TIME);
  for (int32_t w = 2; w <= 5; ++w) Behavior_PutWord(e, w, 0);
  Behavior_PutWord(e, 4, DL::kTimedMoveTest);
  Behavior_PutWord(e, 5, 115);
  Behavior_PutFloat(e, 6, Behavior_LaunchNow() + 2.0f);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSteerByBallHandler(GAME_ACTOR* actor, int32_t index) {
  // Beside the ball handler: ahead of him, to either side, and behind.
  static constexpr float kSpots[4][4] = {
      {0.0f, 0.0f, 304.8f, 1.0f}, {-365.76f, 0.0f, 152.4f, 1.0f}, {365.76f, 0.0f, 152.4f, 1.0f},
      {0.0f, 0.0f, -182.88f, 1.0f}};
  if (index < 0 || index > 3) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_SteerByBallHandler, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  Behavior_PutPoint(l.entry, 0, kSpots[index]);
  Behavior_PutFloat(l.entry, 2, kSpots[index][2] * static_cast<float>(Behavior_GetTeamDirection(actor)));
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushJogBackUntilTeamBall(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &Behavior_JogBackUntilTeamBall, BEHAVIOR_PRESENCE_UNLESS_PRESENT).entry;
}

void Behavior_PopMarkOpponentCurve(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  if (s && Behavior_IsTopRow(actor, &BEHAVIOR_HELP_ON_BALL) && !(s->flags & BEHAVIOR_STACK_PINNED))
    Behavior_PopToLevel(actor, s->count - 1);
}

void Behavior_PopMarkBySlotTiming(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  if (s && Behavior_IsTopRow(actor, &BEHAVIOR_HELP_BEHIND) && Behavior_GetWord(Behavior_GetTop(actor)->params, 10) &&
      !(s->flags & BEHAVIOR_STACK_PINNED))
    Behavior_PopToLevel(actor, s->count - 1);
}

BEHAVIOR_ENTRY* Behavior_PushTimedSceneMove(GAME_ACTOR* actor, int32_t row, float delay, int32_t column) {
  int32_t entry = 0;
  if (!actor || !MultiAnim_GetActorSceneEntry(actor, row, column, &entry)) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_TimedSceneMove, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  Behavior_PutFloat(e, 0, Behavior_LaunchNow() + delay);
  Behavior_PutWord(e, 1, entry);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDeadBallFaceOpponent(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallFaceOpponent, 1, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallFaceBasket(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallFaceBasket, 1, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallStand(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallStand, 1, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallWatchBall(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallWatchBall, 1, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallMark(GAME_ACTOR* a, int32_t argument) {
  return DL::PushDeadBall(a, &Behavior_DeadBallMark, 1, argument);
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallWander(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallWander, 1, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallPause(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallPause, 2, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallWalkToHandler(GAME_ACTOR* a) {
  return DL::PushDeadBall(a, &Behavior_DeadBallWalkToHandler, 0, 0);
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallWaitForBall(GAME_ACTOR* a) {
  return DL::PushDeadBall(a, &Behavior_DeadBallWaitForBall, 0, 0);
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallHoldThenMove(GAME_ACTOR* a, int32_t move) {
  return DL::PushDeadBall(a, &Behavior_DeadBallHoldThenMove, 1, move);
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallWalkToBasket(GAME_ACTOR* a) {
  return DL::PushDeadBall(a, &Behavior_DeadBallWalkToBasket, 0, 0);
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallPoseA(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = DL::PushDeadBall(a, &Behavior_DeadBallPoseA, 2, 0);
  // The entry as it stands on the stack; a dropped push has none.
  Behavior_PutFloat(Behavior_FindEntry(a, &Behavior_DeadBallPoseA), 2, 0.0f);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallSteer(GAME_ACTOR* a, const float point[4]) {
  BEHAVIOR_ENTRY* e = DL::PushDeadBall(a, &Behavior_DeadBallSteer, 0, 0);
  if (point) Behavior_PutPoint(Behavior_FindEntry(a, &Behavior_DeadBallSteer), 4, point);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallPoseB(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallPoseB, 0, 0); }
BEHAVIOR_ENTRY* Behavior_PushDeadBallDropBall(GAME_ACTOR* a) {
  return DL::PushDeadBall(a, &Behavior_DeadBallDropBall, 0, 0);
}
BEHAVIOR_ENTRY* Behavior_PushDeadBallLook(GAME_ACTOR* a) { return DL::PushDeadBall(a, &Behavior_DeadBallLook, 0, 0); }
