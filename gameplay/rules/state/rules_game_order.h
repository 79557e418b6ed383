// The resets of the game start and the updates of the gameplay frame step
// that the order of those steps names on the rules, and the rules'
// four-word record. The rules state, its clocks and the court sides are
// rules_state.h's and match_clock.h's; the player records' types are
// written here. The channel reset and update are player_channels.h's
// start and per-frame step, the timers the tallies' step
// (box_recorders.h). The practice hook (Rules_RunPracticeHook) and the
// off-ball control's watch (Rules_UpdateOffBallControl) are their own
// modules'; the channels' possession time steps beside the watch. The
// period flags and the tuning name no work of the rules code and stay
// empty. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/practice/practice_situations.h"

// The rules module's four-word record.
struct RULES_FOUR_WORD_RECORD {
  int32_t word0;
  int32_t word1;
  int32_t word2;
  int32_t word3;
};
static_assert(sizeof(RULES_FOUR_WORD_RECORD) == 16, "rules four-word record");
RULES_FOUR_WORD_RECORD* Rules_GetFourWordRecord();
// {0, 0, 0, -1}.
void Rules_ResetFourWordRecord();

// The game start (the transform entries' reset is actor_services.h's
// Actor_ResetExtraBlocks).
void Rules_InitPeriodFlags();
void Rules_ResetPlayerChannels();
void Rules_ResetPlayerRecords();
void Rules_ResetTuning();

// The frame step.
void Rules_UpdateTimers(float dt);
void Rules_UpdateClockEvents(float dt);
