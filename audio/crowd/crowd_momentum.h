// The crowd momentum: one number in -100..100 for how excited the home
// crowd is, built from the recent run of play. Each side keeps a ring of
// ten possessions into which its baskets add points and bonuses; the rings
// are weighted into a recent and a long momentum, whose differences pick
// adjustments from constant tables; the score state by closeness class and
// period, the playoff time curve and the blowout damping complete it.
// Advanced once per match frame; fed every posted director event. Main
// thread only; gameplay code, so deterministic.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t AUDIO_MOMENTUM_RING = 10;
constexpr int32_t AUDIO_MOMENTUM_EVENT_CHANGE_OF_POSSESSION = 33;
constexpr int32_t AUDIO_MOMENTUM_EVENT_SHOT_OUTCOME = 102;
constexpr float AUDIO_MOMENTUM_QUICK_SCORE_SECONDS = 15.0f;
constexpr float AUDIO_MOMENTUM_STAR_FRACTION = 0.9f;

struct AUDIO_MOMENTUM_TUNING {
  float points_factor;
  float deficit_cut_bonus;
  float within_five_bonus;
  float within_nine_bonus;
  float quick_score_bonus;
  float star_shooter_bonus;
};
extern const AUDIO_MOMENTUM_TUNING Audio_MomentumTuning;

struct AUDIO_MOMENTUM {
  float rings[2][AUDIO_MOMENTUM_RING];  // side 0 the first team record (home)
  int32_t ring_index[2];
  float possession_bonus;
  const float (*time_curve)[5];   // 4 period rows
  const float (*score_state)[5];  // the class's 4 period rows
  const float (*damping)[5];      // 4 period rows
  float recent[2];
  float long_term[2];
  float long_adjust;
  float recent_adjust;
  float cleared[2];
  int32_t deficit_cut[2];
  int32_t recompute_pending;
  float since_change;  // seconds since the last change of possession
};

// A posted director event as the momentum reads it: the poster's id, the
// offence side (0 when the team on offence is the first team record), the
// change kind of a change of possession (the payload's second word; 0
// without a payload) and, for a shot outcome, its two made flags, points,
// shooter and the score at the event.
struct AUDIO_MOMENTUM_EVENT {
  int32_t id;
  int32_t side;
  int32_t change_kind;
  int32_t made[2];
  int8_t points;
  const PLAYERDATA* shooter;
  int32_t home_score;
  int32_t away_score;
};

// What the momentum reads of the game, handed down by the shell. A null
// entry answers as a world without a game: no playoffs, class 0, scores 0,
// a stopped clock, period 1 and no star shooter.
struct AUDIO_MOMENTUM_INPUTS {
  int32_t (*is_playoffs)();
  int32_t (*closeness_class)();   // 0..6
  int32_t (*side_score)(int32_t side);
  float (*game_clock)();
  float (*period_length)();
  int32_t (*clock_running)();     // the game clock's first flag bit
  int32_t (*period)();
  float (*overall_fraction)(const PLAYERDATA* player);
};
// The table is copied; null restores the world without a game.
void Audio_SetMomentumInputs(const AUDIO_MOMENTUM_INPUTS* inputs);
const AUDIO_MOMENTUM_INPUTS& Audio_GetMomentumInputs();

// Constant tables, as data.
extern const float Audio_MomentumPlayoffTimeCurve[4][5];
extern const float Audio_MomentumFlatTimeCurve[4][5];
extern const float Audio_MomentumScoreState[2][7][4][5];  // [0 leading or tied, 1 trailing]
extern const float Audio_MomentumDamping[2][4][5];
struct AUDIO_MOMENTUM_RANGE {
  float low, high, value;
};
extern const AUDIO_MOMENTUM_RANGE Audio_MomentumRecentDifference[12];
extern const AUDIO_MOMENTUM_RANGE Audio_MomentumLongDifference[10];
// By change-of-possession kind 0..7; any other kind reads as 0.
float Audio_GetPossessionBonus(int32_t kind);

void Audio_ResetMomentum();
void Audio_UpdateMomentum(float dt);
void Audio_OnMomentumEvent(const AUDIO_MOMENTUM_EVENT* event);
void Audio_RecomputeMomentum();
float Audio_GetMomentum();
float Audio_GetMomentumFraction();
const AUDIO_MOMENTUM& Audio_GetMomentumRecord();

// A five-value row read at the game clock: the step value and the next
// value; both 0 while the clock does not run.
float Audio_GetMomentumStepValue(const float (*rows)[5]);
float Audio_GetMomentumNextValue(const float (*rows)[5]);
float Audio_GetMomentumTimeCurveValue();

// The script-readable parts.
enum AUDIO_MOMENTUM_PART : int32_t {
  AUDIO_MOMENTUM_RECENT_1 = 0,
  AUDIO_MOMENTUM_RECENT_0,
  AUDIO_MOMENTUM_RECENT_DIFFERENCE,  // side 0 minus side 1
  AUDIO_MOMENTUM_LONG_0,
  AUDIO_MOMENTUM_LONG_1,
  AUDIO_MOMENTUM_LONG_DIFFERENCE,
  AUDIO_MOMENTUM_LONG_ADJUSTMENT,
  AUDIO_MOMENTUM_TIME_CURVE,
  AUDIO_MOMENTUM_SCORE_STATE,
};
// 0 for a part outside the list.
float Audio_GetMomentumPart(int32_t part);
