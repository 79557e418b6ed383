/*
 * Turns the clock and the score into an excitement value for each side, then into a level and a
 * fraction. The update recomputes both sides from the match state and stores the results, which
 * the level and fraction getters read along with the game-over test. Starting an event records the
 * current base values, so its strength depends on the mood when it was raised. A single override,
 * shared by both sides, can replace the computed levels.
 */
#include "presentation/hud/team_excitement.h"

#include <algorithm>

#include "camera/core/camera_lens.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/possession_events.h"

const PRESENTATION_EXCITEMENT_EVENT PRESENTATION_EXCITEMENT_EVENTS[PRESENTATION_EXCITEMENT_EVENT_ROWS] = {
    {0.2f, 1.0f, 0.0f, -0.7f, 4.0f, 8.0f, 1},  {0.3f, 1.0f, -0.1f, -1.0f, 5.0f, 10.0f, 1},
    {0.2f, 1.0f, 0.0f, -1.0f, 4.0f, 8.0f, 0},  {0.5f, 1.0f, -0.2f, -1.0f, 6.0f, 15.0f, 1},
    {0.1f, 1.0f, 0.0f, -0.7f, 2.0f, 5.0f, 1},  {0.1f, 1.0f, 0.0f, -0.5f, 2.0f, 5.0f, 0},
    {0.3f, 1.0f, 0.0f, -0.5f, 3.0f, 6.0f, 1},
};

// Each row ends at the value where the next begins, so the curves have no jumps; x must ascend
// within a curve. Low x means little time left.
const PRESENTATION_CURVE_ROW PRESENTATION_PERIOD_CURVES[5][PRESENTATION_PERIOD_CURVE_ROWS] = {
    {{0.0f, 0.5f, 0.1f, 3}, {0.2f, 0.1f, -0.1f, 0}, {0.6f, -0.1f, -0.2f, 0}},
    {{0.0f, 0.6f, 0.1f, 3}, {0.2f, 0.1f, -0.1f, 0}, {0.6f, -0.1f, -0.2f, 0}},
    {{0.0f, 0.6f, 0.2f, 3}, {0.2f, 0.2f, 0.0f, 0}, {0.6f, 0.0f, -0.1f, 0}},
    {{0.0f, 1.0f, 0.6f, 2}, {0.15f, 0.6f, 0.2f, 3}, {0.5f, 0.2f, 0.0f, 0}},
    {{0.0f, 1.0f, 0.8f, 0}, {0.4f, 0.8f, 0.5f, 3}, {0.8f, 0.5f, 0.4f, 0}},
};

namespace team_excitement_local {

// Thresholds descend through the table, and the fraction reads the entry before the chosen one as
// its upper bound, so order and adjacency both matter.
struct LEVEL_ENTRY {
  float threshold;
  int32_t level;
};
// In the order tested: the first whose threshold the value reaches.
constexpr LEVEL_ENTRY kLevels[5] = {{0.8f, 6}, {0.5f, 5}, {0.2f, 4}, {-0.3f, 0}, {-1.0f, 1}};

struct MARGIN_BAND {
  float upper, lower;  // margins at the band's ends
  float from, to;      // values there
  int32_t ease;
};
// Margins fall from upper to lower inside a band, so "from" belongs to the upper end. Neighbouring
// bands share their end values.
constexpr MARGIN_BAND kMarginBands[4] = {
    {20.0f, 3.0f, 0.4f, 1.0f, 4},
    {3.0f, -3.0f, 1.0f, 1.0f, 0},
    {-3.0f, -13.0f, 1.0f, 0.0f, 3},
    {-13.0f, -22.0f, 0.0f, -1.0f, 0},
};

// 1 - 0.8 as a float, and its reciprocal.
constexpr float kSecondWeight = 0.19999999f;
constexpr float kBlowOutScale = 5.0000005f;

struct STATE {
  int32_t initialised;
  float multiplier[2];
  const LEVEL_ENTRY* entry[2];
  int32_t row, event_side;
  float remaining, progress;
  float snapshot[2];
  int32_t override_level;
  float base[2];
  float final_value[2];
};
STATE state{};

void Clear() {
  state = STATE{};
  // Zero would count as an override to level 0, so "none" has to be negative.
  state.override_level = -1;
}
void EnsureInitialised() {
  if (state.initialised) return;
  state.initialised = 1;
  // The update multiplies by these, so left at zero they would flatten every value.
  state.multiplier[0] = state.multiplier[1] = 1.0f;
}

// Accepts its bounds in either order, which the event ranges that run downwards (0 to -0.7) depend
// on.
float Clamp(float v, float a, float b) { return std::min(std::max(v, std::min(a, b)), std::max(a, b)); }

// Team one is the away side, team two the home side.
int32_t Score(int32_t team_two) { return Presentation_GetSideScore(team_two ? 0 : 1); }
int32_t TeamOneLead() { return Score(0) - Score(1); }

int32_t Period(float* clock) {
  int32_t p = 0;
  Rules_GetPeriodAndClock(&p, clock);
  return p;
}

float TimeInput(int32_t play_type) {
  if (play_type == 6) return 0.3f;
  float clock = 0.0f;
  const int32_t p = Period(&clock);
  int32_t curve = 0;
  float length = 0.0f;
  if (p >= 5) {
    curve = 4;
    length = Rules_GetOvertimeLength();
  } else {
    curve = std::max(p, 1) - 1;
    // The fourth period is always measured against 720: one that starts with 300 on the clock
    // enters its curve at about 0.42, not at 1.
    length = p == 4 ? 720.0f : Rules_GetPeriodLength();
  }
  const float f = length > 0.0f ? Clamp(clock / length, 0.0f, 1.0f) : 0.0f;
  return Presentation_EvaluatePeriodCurve(curve, f);
}

float EventInput(int32_t side, int32_t play_type) {
  const PRESENTATION_EXCITEMENT_EVENT& e = PRESENTATION_EXCITEMENT_EVENTS[state.row];
  // With a side flag of 0 the own columns go to the side that did not raise the event. Row 2
  // raised by side 0 gives side 1 the range 0.2 to 1 and side 0 the range 0 to -1.
  const int32_t own = play_type == 6 || side == state.event_side ? 1 : 0;
  const bool own_columns = play_type == 6 || own == e.side_flag;
  const float low = own_columns ? e.own_low : e.other_low;
  const float high = own_columns ? e.own_high : e.other_high;
  float w = 0.0f;
  if (play_type == 6) {
    w = own == e.side_flag ? 1.0f : 0.3f;
  } else {
    // Maps a base value of -0.3 to 0 and 1.0 to 1, then squares it. A snapshot of 0.35 gives 0.5,
    // so w is 0.25, and row 0's own range yields 0.4.
    const float x = Clamp((state.snapshot[side] + 0.3f) / 1.3f, 0.0f, 1.0f);
    w = x * x;
  }
  return Clamp(low + (high - low) * w, low, high);
}

// Only the trailing side, from the fourth period: its deficit past 3
// (half a point worse when it has the ball) squared over the clock left.
float BlowOutInput(int32_t side) {
  float clock = 0.0f;
  if (Period(&clock) < 4) return 0.0f;
  // The opponent's lead, that is, this side's deficit.
  const int32_t lead = side == 1 ? TeamOneLead() : -TeamOneLead();
  if (lead <= 0) return 0.0f;
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* record = Player_GetTeamGameRecord(side == 1 ? 0 : 1);
  const bool offence = r && record && r->offence == record;
  const float g = std::max(0.0f, static_cast<float>(lead) - 3.0f + (offence ? 0.5f : -0.5f));
  // Returning here keeps 0/0 out when the clock is at zero. Down 15 with the ball and 60 left, g
  // is 12.5 and the result about 2.6.
  if (g == 0.0f) return 0.0f;
  return g * g / clock;
}

float StateFactor(int32_t play_type) {
  if (play_type == 6) return 1.0f;
  const int32_t s = Rules_GetGameState();
  if (s == 8) return 0.7f;
  // No match options word is kept, so the end of a period always damps.
  if (s == 13 || s == 16 || s == 17 || s == 12) return 0.3f;
  return 1.0f;
}

bool HomeHasBall() {
  const RULES_STATE* r = Rules_GetState();
  // The test on offence stops two null records from counting as possession.
  return r && r->offence && r->offence == Player_GetTeamGameRecord(0);
}

}  // namespace team_excitement_local

namespace TEL = team_excitement_local;

float Presentation_EvaluatePeriodCurve(int32_t curve, float f) {
  if (curve < 0 || curve > 4) return 0.0f;
  const PRESENTATION_CURVE_ROW* rows = PRESENTATION_PERIOD_CURVES[curve];
  int32_t k = 0;
  while (k + 1 < PRESENTATION_PERIOD_CURVE_ROWS && f >= rows[k + 1].x) ++k;
  const float end = k + 1 < PRESENTATION_PERIOD_CURVE_ROWS ? rows[k + 1].x : 1.0f;
  // Position within the row: curve 0 at 0.4 lies in the row from 0.2 to 0.6, so u is 0.5. A row
  // without width counts as finished.
  const float u = end > rows[k].x ? TEL::Clamp((f - rows[k].x) / (end - rows[k].x), 0.0f, 1.0f) : 1.0f;
  return rows[k].y0 + (rows[k].y1 - rows[k].y0) * Camera_Ease(rows[k].ease, u);
}

float Presentation_EvaluateMarginCurve(int32_t margin) {
  int32_t band = 0;
  while (band < 3 && margin <= 2 && static_cast<float>(margin) < TEL::kMarginBands[band + 1].upper) ++band;
  const TEL::MARGIN_BAND& b = TEL::kMarginBands[band];
  // Margins beyond the table take its end values: 35 counts as 20 and -40 as -22. A margin of -8
  // falls in the third band with u at 0.5.
  const float m = TEL::Clamp(static_cast<float>(margin), b.lower, b.upper);
  const float u = (b.upper - m) / (b.upper - b.lower);
  return b.from + (b.to - b.from) * Camera_Ease(b.ease, u);
}

void Presentation_ResetExcitement() { TEL::Clear(); }
void Presentation_ClearExcitement() { TEL::Clear(); }

void Presentation_UpdateExcitement(float dt) {
  using namespace team_excitement_local;
  EnsureInitialised();
  const PRESENTATION_EXCITEMENT_EVENT& e = PRESENTATION_EXCITEMENT_EVENTS[state.row];
  state.remaining = std::max(0.0f, state.remaining - dt);
  const float span = e.duration - e.hold;
  // Stays at 1 during the hold, then fades. Row 0 lasts 8 with a hold of 4: with 6 remaining it is
  // 1, with 2 remaining 0.5.
  state.progress = span > 0.0f ? Clamp(state.remaining / span, 0.0f, 1.0f) : 0.0f;

  const int32_t play_type = GameMode_GetPlayType();
  const float time = TimeInput(play_type);
  const float factor = StateFactor(play_type);
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t own_lead = i == 1 ? -TeamOneLead() : TeamOneLead();
    const float margin = play_type == 6 ? 0.3f : Presentation_EvaluateMarginCurve(own_lead);
    // The lower input dominates, so both must be high for a high value: time 0.6 and margin 1.0
    // give (0.48 + 0.2) * 0.9 = 0.612.
    float h = (std::min(time, margin) * 0.8f + std::max(time, margin) * kSecondWeight) * 0.9f;
    const float blow_out = BlowOutInput(i);
    if (blow_out >= 0.8f && h > -0.5f) {
      // The pull towards -0.5 grows from 0.2 at a blow-out of 0.8 to 1 at 1.0. A value already at
      // or below -0.5 is left alone, since the blend would raise it.
      const float l = Clamp((blow_out - 0.8f) * 0.8f * kBlowOutScale + 0.2f, 0.2f, 1.0f);
      h = (1.0f - l) * h + l * -0.5f;
    }
    // Stored before the event is added, so a later event's snapshot does not build on an earlier
    // event.
    state.base[i] = h;
    if (state.progress > 0.0f) h = Clamp(state.progress * EventInput(i, play_type) + h, -1.0f, 1.0f);
    h *= state.multiplier[i] * factor;
    // The last entry is the fallback for everything below -0.3.
    int32_t entry = 4;
    for (int32_t k = 0; k < 4; ++k) {
      if (kLevels[k].threshold <= h) {
        entry = k;
        break;
      }
    }
    state.entry[i] = &kLevels[entry];
    state.final_value[i] = Clamp(h, -1.0f, 1.0f);
  }

  // Level 3 is dropped every frame and set again below only while its conditions hold; other
  // overrides last until the running event ends.
  if (state.remaining <= 0.0f || state.override_level == 3) state.override_level = -1;
  float clock = 0.0f;
  if (Period(&clock) < 4) return;
  const int32_t lead = TeamOneLead();
  // Needs the home side in possession, level or up to three points ahead, with no event running.
  if (play_type != 6 && time >= 0.8f && HomeHasBall() && state.remaining <= 0.0f && lead >= -3 && lead <= 0) {
    state.override_level = 3;
    return;
  }
  const int32_t game_state = Rules_GetGameState();
  if (clock < 20.0f && game_state >= 8 && game_state <= 10 && lead > 8) state.override_level = 5;
}

void Presentation_StartExcitementEvent(int32_t row, int32_t side) {
  using namespace team_excitement_local;
  if (row < 0 || row >= PRESENTATION_EXCITEMENT_EVENT_ROWS) return;
  EnsureInitialised();
  state.row = row;
  state.event_side = side;
  state.remaining = PRESENTATION_EXCITEMENT_EVENTS[row].duration;
  state.snapshot[0] = state.base[0];
  state.snapshot[1] = state.base[1];
  // True when the event's own columns belong to the home side (side 1). Level 3 then becomes 2,
  // which holds while the event runs.
  if (PRESENTATION_EXCITEMENT_EVENTS[row].side_flag != (side == 0 ? 1 : 0) && state.override_level == 3)
    state.override_level = 2;
}

int32_t Presentation_GetExcitementLevel(int32_t side) {
  using namespace team_excitement_local;
  // Tested before the override, so the final result wins. Level scores would give side 0 a 1 and
  // side 1 a 5.
  if (Rules_IsGameOver()) {
    const bool team_one_leads = TeamOneLead() > 0;
    return side == 0 ? (team_one_leads ? 5 : 1) : (team_one_leads ? 1 : 5);
  }
  if (state.override_level >= 0) return state.override_level;
  const LEVEL_ENTRY* e = side == 0 || side == 1 ? state.entry[side] : nullptr;
  return e ? e->level : 0;
}

float Presentation_GetExcitementFraction(int32_t side) {
  using namespace team_excitement_local;
  if (state.override_level >= 0 || Rules_IsGameOver()) return 1.0f;
  const LEVEL_ENTRY* e = side == 0 || side == 1 ? state.entry[side] : nullptr;
  if (!e) return 0.0f;
  const float above = e == &kLevels[0] ? 1.0f : (e - 1)->threshold;
  // A final value of 0.35 sits between the thresholds 0.2 and 0.5, giving 0.5.
  return (state.final_value[side] - e->threshold) / (above - e->threshold);
}
