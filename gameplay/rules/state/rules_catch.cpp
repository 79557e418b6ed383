#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/stats/shot_box_records.h"

#include "gameplay/rules/practice/lesson_drills.h"

#include <limits>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/stats/stat_hooks.h"

namespace rules_catch_local {
constexpr uint32_t kHandedOn = 0x4000000u;
constexpr uint32_t kGiveClears = 0x800u | 0x2000000u | kHandedOn;  // release and pass marks
RULES_CATCH_RECORD record = {nullptr, 0, nullptr, nullptr, 0, {0.0f, 0.0f}, nullptr, -1, nullptr, 0, 0};
}  // namespace rules_catch_local

namespace RCL = rules_catch_local;

RULES_CATCH_RECORD* Rules_GetCatchRecord() { return &rules_catch_local::record; }

void Rules_ResetCatchRecord() {
  rules_catch_local::record = RULES_CATCH_RECORD{};
  rules_catch_local::record.last_passer_slot = -1;
}

int32_t Rules_GiveBallToActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return -1;
  if (Actor_IsHoldingBall(actor)) return 0;  // one ball a hand: the held one stays
  // A counting shot caught in flight ends (its rebound bookkeeping) first.
  GAME_ACTOR* shooter = ball->last_holder;
  if (ball->state == 3 && (ball->flags & RULES_BALL_SHOT_COUNTS) && shooter && shooter->kind == ACTOR_KIND_PLAYER)
    Rules_OnShotEnded(ball, Actor_GetAttackDirection(shooter->team));
  ball->previous_state = ball->state;
  if (ball->holder) {
    // The same bit marks a held ball the holder's opponent goes for, so
    // only a mark the release itself set means it passed the ball on.
    const uint32_t marked = ball->flags & RCL::kHandedOn;
    Ball_ReleaseFromHolder(ball, 7);
    if (!marked && (ball->flags & RCL::kHandedOn)) return 0;
  }
  Ball_SetHolder(ball, actor);
  const int32_t result = Anim_OnBallCaught(ball, actor);
  ball->state = 1;
  ball->flags &= ~RCL::kGiveClears;
  ball->receiver = nullptr;
  // A caught pass reaches a running drill.
  if (ball->previous_state == 5) Rules_NotifyDrillPassCaught(actor);
  return result;
}

void Rules_RecordNewHolder(GAME_ACTOR* actor) {
  rules_catch_local::record.holder = actor;
  rules_catch_local::record.shot_loose = 0;
  Rules_NoteBallHolder(actor);
  Rules_TakeOverPendingHandler(actor);
  Rules_StatOnNewHolder(actor);
}

void Rules_SetLastPasserSlot(int32_t slot) { rules_catch_local::record.last_passer_slot = slot; }

void Rules_OnBallReachedPlayer(GAME_ACTOR* actor, GAME_BALL* ball, const float*) {
  RULES_CATCH_RECORD& r = rules_catch_local::record;
  if (!r.shot_loose || !actor || actor->kind != ACTOR_KIND_PLAYER || !ball || ball != Ball_GetCurrentBall()) return;
  if (Rules_GetGameState() == 10) r.repeat_catch = 1;
}
// A player's catch of the current ball is a gain of possession: its timers and, for
// the defence (an interception, a steal, a defensive rebound), the change of
// possession. The catch step runs this after its rebound and steal
// bookkeeping, which read the possession before the catch.
void Rules_OnCatchTimers(GAME_ACTOR* receiver) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!receiver || receiver->kind != ACTOR_KIND_PLAYER || !receiver->team || !ball || ball->holder != receiver) return;
  Rules_OnPossessionGained(receiver, ball);
}
void Rules_ResetTeamPlayRecord(int32_t) {}
