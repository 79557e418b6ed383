// The points scored after a full-court press: each side's two counters
// (within 5 s and within 2 s of the press's end) of the points its
// opponents' made field goals gave while the press had just ended, read
// from court evaluation's press end times. A restart puts both times at the
// lowest float, so no press counts across it. Nothing in the rules counts a
// made field goal yet; the counters are kept for the scoring to come and
// cleared with the reset. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

constexpr float RULES_PRESS_WINDOW = 5.0f;
constexpr float RULES_PRESS_QUICK_WINDOW = 2.0f;

// A restart: no press counts across it.
void Rules_ResetPressEndTimes();
// A made field goal of the scoring team: the points count for the side that
// presses or pressed when less than 5 s (and, for the quick counter, 2 s)
// of gameplay time have passed since its press ended.
void Rules_CountPointsAfterPress(const TEAM_GAME_RECORD* scoring, int32_t points);
// The side's counter (quick: the 2 s one); 0 outside sides 0 and 1.
int32_t Rules_GetPointsAfterPress(int32_t side, int32_t quick);
void Rules_ResetPointsAfterPress();
