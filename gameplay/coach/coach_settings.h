// The coach settings of the running game: 21 strategy values 0..100 per
// side (read as fractions), two bytes per setting, side 0 (home) first,
// and the coach's on/off option words (23 words, the side's word of option
// o at a fixed place). The clipboard changes settings through the setters
// here, which all clamp alike: 0 stays 0, 1..99 are kept, 100 and more
// store 100. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t COACH_SETTING_COUNT = 21;
constexpr int32_t COACH_SETTING_TEMPO = 0;
constexpr int32_t COACH_SETTING_FAST_BREAK = 3;
constexpr int32_t COACH_SETTING_OFFENSIVE_REBOUNDING = 4;

struct CoachSettings {
  uint8_t values[COACH_SETTING_COUNT][2];
};
static_assert(sizeof(CoachSettings) == 42, "21 settings of two sides");

CoachSettings* GameType_GetCoachSettings();
// The side's value of setting n; 0 for a side outside 0..1 or n outside 0..20.
int32_t GameType_GetCoachSetting(int32_t side, int32_t n);

// Each stores the clamped value in the side's byte (nothing for a side
// outside 0..1) and returns it.
int32_t GameType_SetCoachTempo(int32_t side, uint8_t value);
int32_t GameType_SetCoachFastBreak(int32_t side, uint8_t value);
int32_t GameType_SetCoachOffensiveRebounding(int32_t side, uint8_t value);
// The same for any setting n of 0..20 (a negative value stores 0).
int32_t GameType_SetCoachSetting(int32_t side, int32_t n, int32_t value);

// The option words: the side's word of option 0..5 is word 21 + s, s,
// 16 + s, 14 + s, 10 + s and 12 + s of the block; null for a side outside
// 0..1 or an option outside 0..5.
constexpr int32_t COACH_OPTION_WORDS = 23;
constexpr int32_t COACH_OPTION_COUNT = 6;
struct CoachOptions {
  int32_t words[COACH_OPTION_WORDS];
};
CoachOptions* GameType_GetCoachOptions();
int32_t* GameType_GetCoachOptionWord(int32_t side, int32_t option);
