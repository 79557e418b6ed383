// What the game start and the gameplay frame step ask of the rules before
// possession, periods, clocks and the rules' per-player records exist. The
// four-word record keeps its words for the code that sets them; every
// reset and update answers as rules with nothing to reset or time: no
// period flags, event channels, tuning, streak, timer, clock event,
// practice option or ball-holder watch exists yet. The rules
// state itself, the court sides and the clock flags are rules_state.h's.
// Main thread only.
#pragma once
#include <cstdint>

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
void Rules_UpdatePracticeOption();
void Rules_UpdateClockEvents(float dt);
void Rules_UpdateBallHolderWatch(float dt);
