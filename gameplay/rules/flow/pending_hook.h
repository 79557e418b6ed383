// The rules state's pending-situation hook: one restart callback at a time,
// a due test and an action with a record {player, second player, start
// time, due time} and a value. The game flow runs it once a frame: when
// the test answers non-zero the action runs (an action clears the hook
// itself when it is done with it). The armed mark is the rules state's
// pending-condition word, so code that clears that word disarms the hook.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct RULES_RESTART_RECORD {
  GAME_ACTOR* player;
  GAME_ACTOR* second_player;
  float start_time;
  float due_time;
};
using RulesRestartTest = int32_t (*)();
using RulesRestartAction = void (*)();

// Arms the hook unless one is armed: 1 when armed now. A null record arms
// {none, none, now, now}.
int32_t Player_ScheduleRestartCallback(RulesRestartTest test, RulesRestartAction action,
                                       const RULES_RESTART_RECORD* record, float value);
// The same with the due time now + delay.
int32_t Rules_ScheduleRestartIn(RulesRestartTest test, RulesRestartAction action, float delay);
void Rules_RunPendingHook();
void Rules_ClearPendingHook();
int32_t Rules_IsPendingHookArmed();
RulesRestartTest Rules_GetPendingTest();
RulesRestartAction Rules_GetPendingAction();
const RULES_RESTART_RECORD* Rules_GetPendingRecord();
// The record's player and second player.
GAME_ACTOR* Rules_GetPendingActor();
GAME_ACTOR* Rules_GetPendingSecond();

// A user's confirm press (polled and consumed unless gameplay is held)
// 2.5 s or more after the record's start time: the restart may be forced.
int32_t Rules_IsRestartForced();
// The standard due test: the court is settled (Rules_IsCourtSettled) and
// the gameplay time has passed the record's due time or the restart is
// forced. (The AI's restart guard has no service yet and never holds.)
int32_t Rules_IsRestartDue();
// 1 when gameplay is not held, the court is settled and no presentation
// flow holds the start.
int32_t Rules_IsRestartReady();
