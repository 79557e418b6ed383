// How excited each side of the match should be: a value in [-1, 1] per
// side from the time left in the period, the score margin, the short
// excitement events the rules raise and a blow-out term, with a discrete
// level and the fraction of the way to the next. Side 0 is the away team
// (team one), side 1 the home team (team two). The match start resets the
// model, each match frame advances it, the match end clears it. Main
// thread only; single precision throughout, so every machine agrees.
#pragma once
#include <cstdint>

constexpr int32_t PRESENTATION_EXCITEMENT_EVENT_ROWS = 7;

// An event row: the input's range for the side it favours (own) and the
// other side, how long it holds at full strength and lasts, and which
// side (1 the raising side, 0 the other) its own columns belong to.
struct PRESENTATION_EXCITEMENT_EVENT {
  float own_low, own_high, other_low, other_high;
  float hold, duration;
  int32_t side_flag;
};
extern const PRESENTATION_EXCITEMENT_EVENT PRESENTATION_EXCITEMENT_EVENTS[PRESENTATION_EXCITEMENT_EVENT_ROWS];

// A piecewise curve over the fraction of the period left: row k runs from
// its x to the next row's (the last to 1) from y0 to y1 along its ease.
struct PRESENTATION_CURVE_ROW {
  float x, y0, y1;
  int32_t ease;
};
constexpr int32_t PRESENTATION_PERIOD_CURVE_ROWS = 3;
// Periods 1 to 4 and overtime: the game's tuning, rising towards each
// period's end.
extern const PRESENTATION_CURVE_ROW PRESENTATION_PERIOD_CURVES[5][PRESENTATION_PERIOD_CURVE_ROWS];
float Presentation_EvaluatePeriodCurve(int32_t curve, float fraction_left);
// The margin curve at a margin (the side's own lead): 0.4 at 20 rising to
// 1 at 3, 1 through -3, down to 0 at -13 and -1 at -22, clamped beyond.
float Presentation_EvaluateMarginCurve(int32_t margin);

void Presentation_ResetExcitement();
void Presentation_ClearExcitement();
void Presentation_UpdateExcitement(float dt);
// An event of a row (0..6; others ignored) raised for a side.
void Presentation_StartExcitementEvent(int32_t row, int32_t side);
// Level 0, 1, 4, 5 or 6 from the value (2, 3 or 5 while an override
// holds; 5 or 1 once the game is decided); 0 before any update.
int32_t Presentation_GetExcitementLevel(int32_t side);
// The way from the level's threshold to the next one's; 1 while an
// override holds or the game is decided, 0 with no level yet.
float Presentation_GetExcitementFraction(int32_t side);
