/*
 * Scores each side's possessions from baskets and answers momentum queries from the result. A
 * basket adds to its side's current ring slot, while Audio_RecomputeMomentum turns both rings into
 * stored adjustments and picks the table rows. That recompute runs at a change of possession and
 * on the first update after a reset, so a basket shows in the stored parts only then. The getters
 * combine those stored parts with the game clock, read anew at each call. All state sits in one
 * static record, and the inputs belong in place before Audio_ResetMomentum, which asks for the
 * playoffs once.
 */
#include "audio/crowd/crowd_momentum.h"

#include <cmath>
#include <cstring>


// Filled by position in the header's field order, so the closing 2.0 is star_shooter_bonus.
const AUDIO_MOMENTUM_TUNING Audio_MomentumTuning = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f};

const float Audio_MomentumPlayoffTimeCurve[4][5] = {
    {30, 25, 20, 20, 20}, {30, 25, 20, 20, 20}, {30, 25, 20, 20, 20}, {30, 25, 20, 20, 20}};
// All zeros, so outside the playoffs the time curve adds nothing and its reader needs no special
// case.
const float Audio_MomentumFlatTimeCurve[4][5] = {};

#define ALL(v) {v, v, v, v, v}
// Indexed by variant, closeness class, period row and clock column. For example [1][4][3] is side
// 0 trailing in class 4 with the last period row: 0 in the first quarter of the clock fraction,
// -25 after it.
const float Audio_MomentumScoreState[2][7][4][5] = {
    {
        {ALL(0), ALL(0), ALL(0), {0, 0, 20, 25, 30}},
        {ALL(5), {5, 5, 5, 10, 10}, ALL(5), {10, 20, 20, 25, 30}},
        {ALL(20), ALL(20), ALL(20), {20, 25, 20, 25, 25}},
        {ALL(30), ALL(30), ALL(30), ALL(30)},
        {ALL(0), ALL(0), ALL(0), ALL(0)},
        {ALL(0), ALL(0), ALL(0), ALL(0)},
        {ALL(30), ALL(15), ALL(15), ALL(10)},
    },
    {
        {ALL(0), ALL(0), ALL(0), {0, 0, 20, 25, 30}},
        {ALL(0), ALL(0), ALL(0), {0, 0, 20, 25, 30}},
        {ALL(-20), ALL(-20), ALL(-20), ALL(-20)},
        {ALL(-30), ALL(-30), ALL(-30), ALL(-30)},
        {ALL(0), ALL(0), ALL(0), {0, -25, -25, -25, -25}},
        {ALL(0), ALL(0), ALL(0), {0, -30, -30, -30, -30}},
        {ALL(-30), ALL(-30), ALL(-30), ALL(-40)},
    },
};
// The share taken off the total in class 6, by variant and period row. A value of 0.8 leaves a
// fifth of the momentum.
const float Audio_MomentumDamping[2][4][5] = {
    {ALL(0.25f), ALL(0.2f), ALL(0.16f), ALL(0.16f)},
    {ALL(0.2f), ALL(0.25f), ALL(0.3f), {0.3f, 0.5f, 0.6f, 0.7f, 0.8f}},
};
#undef ALL

// Rows are tried in order and both bounds are inclusive, so a difference of exactly 5 takes the
// row worth 0 before the one worth 10. Reordering the rows changes such shared bounds.
const AUDIO_MOMENTUM_RANGE Audio_MomentumRecentDifference[12] = {
    {-100, -15, -50}, {-14, -13, -40}, {-12, -12, -25}, {-11, -11, -15}, {-10, -8, -10}, {-7, -5, -5},
    {-5, 5, 0},       {5, 6, 10},      {6, 7, 15},      {8, 10, 25},     {11, 12, 35},  {13, 15, 45}};
const AUDIO_MOMENTUM_RANGE Audio_MomentumLongDifference[10] = {
    {-100, -30, 0}, {-29, -20, 0}, {-19, -16, 0}, {-15, -11, 0}, {-10, -6, 0},
    {-5, 5, 0},     {6, 10, 0},    {11, 15, 0},   {16, 19, 0},   {20, 100, 0}};

namespace crowd_momentum_local {
AUDIO_MOMENTUM record;
AUDIO_MOMENTUM_INPUTS inputs{};

constexpr float RECENT_WEIGHTS[4] = {1.0f, 0.9f, 0.8f, 0.7f};
constexpr float LONG_WEIGHTS[10] = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.55f};

int32_t IsPlayoffs() { return inputs.is_playoffs ? inputs.is_playoffs() : 0; }
int32_t Closeness() { return inputs.closeness_class ? inputs.closeness_class() : 0; }
int32_t SideScore(int32_t side) { return inputs.side_score ? inputs.side_score(side) : 0; }
float GameClock() { return inputs.game_clock ? inputs.game_clock() : 0.0f; }
float PeriodLength() { return inputs.period_length ? inputs.period_length() : 0.0f; }
int32_t ClockRunning() { return inputs.clock_running ? inputs.clock_running() : 0; }
int32_t Period() { return inputs.period ? inputs.period() : 1; }
float OverallFraction(const PLAYERDATA* p) { return inputs.overall_fraction ? inputs.overall_fraction(p) : 0.0f; }

// The class clamped into the table (the query answers 0..6).
int32_t ClassIndex(int32_t c) { return c < 0 ? 0 : c > 6 ? 6 : c; }

// Period 5 shares the fourth row; any other period outside 1..4 reads the first.
int32_t PeriodRow() {
  const int32_t p = Period();
  if (p >= 1 && p <= 4) return p - 1;
  return p == 5 ? 3 : 0;
}
// The length test keeps a missing period length from dividing by zero; the fraction is then 0 and
// the first column applies.
float Fraction() {
  const float length = PeriodLength();
  return length > 0.0f ? GameClock() / length : 0.0f;
}
float Trunc(float v) { return std::trunc(v); }

// Weighs the newest slot, at index, with weights[0] and walks backwards through the ring.
float Weighted(const float* ring, int32_t index, const float* weights, int32_t n) {
  float sum = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added ring size: index 1
    // with k = 3 gives -2, then 8.
    const int32_t at = ((index - k) % AUDIO_MOMENTUM_RING + AUDIO_MOMENTUM_RING) % AUDIO_MOMENTUM_RING;
    sum += weights[k] * ring[at];
  }
  return sum;
}

// Takes the first row that contains the difference. When none does, *adjust keeps the value it
// had.
template <int N>
void Match(const AUDIO_MOMENTUM_RANGE (&rows)[N], float difference, float* adjust) {
  for (const AUDIO_MOMENTUM_RANGE& r : rows)
    if (r.low <= difference && difference <= r.high) {
      *adjust = r.value;
      return;
    }
}
}  // namespace crowd_momentum_local
namespace CML = crowd_momentum_local;

void Audio_SetMomentumInputs(const AUDIO_MOMENTUM_INPUTS* inputs) {
  CML::inputs = inputs ? *inputs : AUDIO_MOMENTUM_INPUTS{};
}
const AUDIO_MOMENTUM_INPUTS& Audio_GetMomentumInputs() { return CML::inputs; }

float Audio_GetPossessionBonus(int32_t kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 7:
      return 1.0f;
    default:
      return 0.0f;  // kinds 0, 4, 5, 6 and any kind outside 0..7
  }
}

void Audio_ResetMomentum() {
  AUDIO_MOMENTUM& m = CML::record;
  std::memset(&m, 0, sizeof m);
  // Starts both sides at the last slot, so the first change of possession wraps to slot 0.
  m.ring_index[0] = m.ring_index[1] = AUDIO_MOMENTUM_RING - 1;
  m.possession_bonus = 0.0f;
  // Chosen here and nowhere else; a playoff answer that changes later has no effect until the next
  // reset.
  m.time_curve = CML::IsPlayoffs() ? Audio_MomentumPlayoffTimeCurve : Audio_MomentumFlatTimeCurve;
  m.score_state = Audio_MomentumScoreState[0][1];
  m.damping = Audio_MomentumDamping[0];
  // The score state and damping set above are placeholders until the next update recomputes them
  // from the live score.
  m.recompute_pending = 1;
}

void Audio_UpdateMomentum(float dt) {
  AUDIO_MOMENTUM& m = CML::record;
  // Measures the time for the quick score bonus; only a change of possession or a reset sets it
  // back to 0.
  m.since_change += dt;
  if (m.recompute_pending) {
    Audio_RecomputeMomentum();
    m.recompute_pending = 0;
  }
}

// Handles two event ids and ignores the rest. For example, a three by side 0 that makes it 90-94
// starts at 3, gains 1 for coming within five (from 7 behind), 2 for a star shooter, 1 from a
// possession bonus and 1 for a quick score: 8 goes into the slot.
void Audio_OnMomentumEvent(const AUDIO_MOMENTUM_EVENT* event) {
  if (!event) return;
  AUDIO_MOMENTUM& m = CML::record;
  const int32_t side = event->side == 0 ? 0 : 1;
  const AUDIO_MOMENTUM_TUNING& t = Audio_MomentumTuning;
  if (event->id == AUDIO_MOMENTUM_EVENT_CHANGE_OF_POSSESSION) {
    m.since_change = 0.0f;
    m.possession_bonus = Audio_GetPossessionBonus(event->change_kind);
    // Recomputes before the ring advances, so the possession just ended still carries the full
    // weight of 1.0. Done afterwards, the new empty slot would take that weight.
    Audio_RecomputeMomentum();
    m.ring_index[side] = (m.ring_index[side] + 1) % AUDIO_MOMENTUM_RING;
    // The slot being reused holds the possession from ten turns ago and must be emptied, because
    // baskets are added to it.
    m.rings[side][m.ring_index[side]] = 0.0f;
    return;
  }
  if (event->id != AUDIO_MOMENTUM_EVENT_SHOT_OUTCOME) return;
  if (!event->made[0] && !event->made[1]) return;
  const int32_t p = event->points;
  // Truncated here and after each bonus, so the slots hold whole numbers even with fractional
  // tuning.
  float v = CML::Trunc(float(p) * t.points_factor);
  // The margin from the scoring side's view, with the basket already counted: m_margin - p below
  // stands for the margin before it.
  const int32_t m_margin =
      side == 0 ? event->home_score - event->away_score : event->away_score - event->home_score;
  if (m_margin < 0) {
    // Given when the remaining deficit is smaller than the basket's points, and once per side
    // until the next reset.
    if (-m_margin < p && !m.deficit_cut[side]) {
      v = CML::Trunc(v + t.deficit_cut_bonus);
      m.deficit_cut[side] = 1;
    }
    if (m_margin >= -5) {
      // Rewards crossing into the band, not being in it: a two from 8 behind to 6 behind earns
      // nothing here, a three from 8 to 5 does.
      if (m_margin - p < -6) v = CML::Trunc(v + t.within_five_bonus);
    } else if (m_margin >= -9 && m_margin - p < -9) {
      v = CML::Trunc(v + t.within_nine_bonus);
    }
  }
  if (event->shooter && CML::OverallFraction(event->shooter) >= AUDIO_MOMENTUM_STAR_FRACTION)
    v = CML::Trunc(v + t.star_shooter_bonus);
  float w = CML::Trunc(v + m.possession_bonus);
  if (m.since_change <= AUDIO_MOMENTUM_QUICK_SCORE_SECONDS) w = CML::Trunc(w + t.quick_score_bonus);
  m.rings[side][m.ring_index[side]] += w;
}

void Audio_RecomputeMomentum() {
  AUDIO_MOMENTUM& m = CML::record;
  // Side 0 decides the variant, and a tie counts as leading.
  const int32_t variant = CML::SideScore(0) >= CML::SideScore(1) ? 0 : 1;
  const int32_t c = CML::ClassIndex(CML::Closeness());
  m.score_state = Audio_MomentumScoreState[variant][c];
  m.damping = Audio_MomentumDamping[variant];
  for (int32_t s = 0; s < 2; ++s) {
    m.recent[s] = CML::Weighted(m.rings[s], m.ring_index[s], CML::RECENT_WEIGHTS, 4);
    m.long_term[s] = CML::Weighted(m.rings[s], m.ring_index[s], CML::LONG_WEIGHTS, 10);
  }
  CML::Match(Audio_MomentumLongDifference, m.long_term[0] - m.long_term[1], &m.long_adjust);
  CML::Match(Audio_MomentumRecentDifference, m.recent[0] - m.recent[1], &m.recent_adjust);
}

// Columns change at 0.25, 0.5, 0.75 and 0.9 of the clock fraction. The null test also covers a
// record not yet reset, whose table pointers are still null.
float Audio_GetMomentumStepValue(const float (*rows)[5]) {
  if (!rows || !CML::ClockRunning()) return 0.0f;
  const float* row = rows[CML::PeriodRow()];
  const float f = CML::Fraction();
  return f < 0.25f ? row[0] : f < 0.5f ? row[1] : f < 0.75f ? row[2] : f < 0.9f ? row[3] : row[4];
}

// The column after the one the step value reads. From 0.9 on both read the last column, so the
// interpolation goes flat there.
float Audio_GetMomentumNextValue(const float (*rows)[5]) {
  if (!rows || !CML::ClockRunning()) return 0.0f;
  const float* row = rows[CML::PeriodRow()];
  const float f = CML::Fraction();
  return f < 0.25f ? row[1] : f < 0.5f ? row[2] : f < 0.75f ? row[3] : row[4];
}

// Interpolates between the step value and the next one. At a fraction of 0.3 in the playoffs these
// are 25 and 20, the remainder is 0.05, and the result is 25 - 5 * 0.05 * 4 = 24.
float Audio_GetMomentumTimeCurveValue() {
  if (!CML::ClockRunning()) return 0.0f;
  const float a = Audio_GetMomentumStepValue(CML::record.time_curve);
  const float b = Audio_GetMomentumNextValue(CML::record.time_curve);
  float g = CML::Fraction();
  // A clock past its period's length (or a negative one) cannot loop long.
  for (int32_t k = 0; g >= 0.25f && k < 64; ++k) g -= 0.25f;
  return a + (b - a) * g * 4.0f;
}

// With the clock stopped the score state, time curve and damping all read 0, so only the two
// stored adjustments remain, undamped.
float Audio_GetMomentum() {
  const AUDIO_MOMENTUM& m = CML::record;
  float r = Audio_GetMomentumStepValue(m.score_state) + Audio_GetMomentumTimeCurveValue() + m.recent_adjust +
            m.long_adjust;
  // The class is asked again here, while the damping rows date from the last recompute.
  if (CML::ClassIndex(CML::Closeness()) == 6) r *= 1.0f - Audio_GetMomentumStepValue(m.damping);
  return r < -100.0f ? -100.0f : r > 100.0f ? 100.0f : r;
}

// Maps -100..100 onto 0..1, with a neutral crowd at 0.5.
float Audio_GetMomentumFraction() { return (Audio_GetMomentum() + 100.0f) * 0.005f; }

const AUDIO_MOMENTUM& Audio_GetMomentumRecord() { return CML::record; }

// The recent and long parts are as old as the last recompute; the time curve and score state
// follow the clock at the moment of the call.
float Audio_GetMomentumPart(int32_t part) {
  const AUDIO_MOMENTUM& m = CML::record;
  switch (part) {
    case AUDIO_MOMENTUM_RECENT_1: return m.recent[1];
    case AUDIO_MOMENTUM_RECENT_0: return m.recent[0];
    case AUDIO_MOMENTUM_RECENT_DIFFERENCE: return m.recent[0] - m.recent[1];
    case AUDIO_MOMENTUM_LONG_0: return m.long_term[0];
    case AUDIO_MOMENTUM_LONG_1: return m.long_term[1];
    case AUDIO_MOMENTUM_LONG_DIFFERENCE: return m.long_term[0] - m.long_term[1];
    case AUDIO_MOMENTUM_LONG_ADJUSTMENT: return m.long_adjust;
    case AUDIO_MOMENTUM_TIME_CURVE: return Audio_GetMomentumTimeCurveValue();
    case AUDIO_MOMENTUM_SCORE_STATE: return Audio_GetMomentumStepValue(m.score_state);
    default: return 0.0f;
  }
}
