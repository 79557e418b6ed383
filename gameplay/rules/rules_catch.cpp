/*
 * Hands the ball to an actor and keeps a single shared record of the holder, last passer slot and
 * rebounds. Giving the ball changes the ball itself but not this record, which
 * Rules_RecordNewHolder updates separately.
 */
#include "gameplay/rules/rules_catch.h"

#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/rules/option_start.h"

namespace rules_catch_local {
RULES_CATCH_RECORD record = {nullptr, 0, nullptr, nullptr, 0, {0.0f, 0.0f}, nullptr, -1, nullptr, 0};
}  // namespace rules_catch_local

RULES_CATCH_RECORD* Rules_GetCatchRecord() { return &rules_catch_local::record; }

void Rules_ResetCatchRecord() {
  rules_catch_local::record = RULES_CATCH_RECORD{};
  // Comes after the blank record is stored, since that assignment replaces every field.
  rules_catch_local::record.last_passer_slot = -1;
}

int32_t Rules_GiveBallToActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return -1;
  // Saved before the state becomes 1, or the state the ball came from would be lost.
  ball->previous_state = ball->state;
  Ball_SetHolder(ball, actor);
  ball->state = 1;
  return Anim_OnBallCaught(ball, actor);
}

void Rules_RecordNewHolder(GAME_ACTOR* actor) {
  rules_catch_local::record.holder = actor;
  Rules_TakeOverPendingHandler(actor);
}

void Rules_SetLastPasserSlot(int32_t slot) { rules_catch_local::record.last_passer_slot = slot; }

void Rules_CreditRebound(GAME_ACTOR* actor, GAME_BALL*) {
  // A null actor leaves both the last rebounder and the count as they were.
  if (!actor) return;
  rules_catch_local::record.rebounder = actor;
  ++rules_catch_local::record.rebounds;
}

int32_t Rules_TestCatchViolation(GAME_ACTOR*) { return 0; }
int32_t Rules_CallCatchViolation(GAME_ACTOR*) { return 0; }
void Rules_CallBallViolation(GAME_ACTOR*) {}
void Rules_OnBallReachedPlayer(GAME_ACTOR*, GAME_BALL*, const float*) {}
void Rules_OnCatchTimers(GAME_ACTOR*) {}
void Rules_ResetTeamPlayRecord(int32_t) {}
