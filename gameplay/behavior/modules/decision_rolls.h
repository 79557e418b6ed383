// The random rolls and small tuning lookups that team AI, the decision
// routines and the bench and crowd code use to decide whether a computer
// player acts now: the team's staff value (0..10) and three-knot curves of
// it, score-dependent random ranges, the match class (0 plain, 1 league,
// 2 a user team's league game), weighted picks and a few lookups and
// option scores.
//
// Every draw comes from the game's random generator (one draw, its low
// bits as a float in [0, 1)); a roll is 1 when the draw is strictly below
// the curve's value. Random in [a, b] is a + draw x (b - a). Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PLAYERDATA;
struct TUNING_CURVE3;

constexpr int32_t BEHAVIOR_STAFF_NONE = 5;  // a team without a staff record
constexpr int32_t BEHAVIOR_STAFF_MAX = 10;
constexpr int32_t BEHAVIOR_REACTION_DELAY_KINDS = 6;
constexpr int32_t BEHAVIOR_SCORE_RANGES = 6;
constexpr int32_t BEHAVIOR_HISTORIC_GAMES = 15;

struct BEHAVIOR_RANGE {
  float lo, hi;
};

// The tables, exact.
extern const int32_t BEHAVIOR_STAFF_OFFSETS[4];  // by team record kind 0..3
extern const BEHAVIOR_RANGE BEHAVIOR_REACTION_DELAYS[BEHAVIOR_REACTION_DELAY_KINDS];
extern const BEHAVIOR_RANGE BEHAVIOR_SCORE_RANGE_A[BEHAVIOR_SCORE_RANGES];
extern const BEHAVIOR_RANGE BEHAVIOR_SCORE_RANGE_B[BEHAVIOR_SCORE_RANGES];
extern const BEHAVIOR_RANGE BEHAVIOR_SCORE_RANGE_C[BEHAVIOR_SCORE_RANGES];
extern const float BEHAVIOR_BENCH_ROLL[3];  // by match class
extern const int32_t BEHAVIOR_HISTORIC_CLASS[BEHAVIOR_HISTORIC_GAMES];
extern const TUNING_CURVE3 BEHAVIOR_LATE_PERIOD_CURVE;
extern const TUNING_CURVE3 BEHAVIOR_INVERSE_CURVE;
extern const TUNING_CURVE3 BEHAVIOR_STATE_CURVE;
extern const TUNING_CURVE3 BEHAVIOR_SIDELINE_CURVE;

// One draw of the game's generator as a float in [0, 1).
float Behavior_Roll();
// lo + draw x (hi - lo).
float Behavior_RandomIn(float lo, float hi);

// The low byte of the staff record's rating word (+120 of the team's head
// staff record, RosterData_GetTeamStaff role 0; 5 without one), home team
// for side 0 and away otherwise, plus the offset of the team record's kind
// word (kind 1 without a team record; a kind outside 0..3 adds nothing),
// held to 0..10.
int32_t Behavior_GetStaffValue(const GAME_ACTOR* actor);
// In an odd period below 5, or with at least 90 s on the game clock: the
// late-period curve's roll; otherwise 1.
int32_t Behavior_RollLatePeriod(const GAME_ACTOR* actor);
int32_t Behavior_RollInverse(const GAME_ACTOR* actor);
// 0 while the actor's event mark is 1, 2 or 8 or in game state 3; else the
// state curve's roll.
int32_t Behavior_RollByState(const GAME_ACTOR* actor);
// 0 for kind 0, for kind 5 with an index other than 1 and for an index
// outside 0..5; else random in the index's range when its max is above 0.
float Behavior_GetReactionDelay(int32_t kind, int32_t index);
int32_t Behavior_GetMatchClass();
// The range index: (the team's margin below 1) + 2 x the match class.
int32_t Behavior_GetScoreRangeIndex(const GAME_ACTOR* actor);
float Behavior_RandomScoreRangeA(const GAME_ACTOR* actor);
float Behavior_RandomScoreRangeB(const GAME_ACTOR* actor);
// The third range plus the bonus of a recent game event 102 (1.0; in match
// class 2 4.0 for the team's best player by overall, 2.0 for the next).
float Behavior_RandomRangeByClass(const GAME_ACTOR* actor);
int32_t Behavior_RollBenchByClass(const GAME_ACTOR* actor);

// A list of (value, weight) pairs with their count and total weight.
struct BEHAVIOR_WEIGHTED_PAIR {
  int32_t value;
  float weight;
};
struct BEHAVIOR_WEIGHTED_LIST {
  const BEHAVIOR_WEIGHTED_PAIR* pairs;
  int32_t count;
  float total;
};
// r = draw x total; the first pair whose weight exceeds what is left of r
// (each passed weight taken off), else the last pair's value. An empty
// list (or none) has no last pair: 0, with no draw.
int32_t Behavior_PickWeighted(const BEHAVIOR_WEIGHTED_LIST* list);
// Option 1 (rating 12 x 0.25), option 2 (rating 13 x 2.0) and option 0
// (1.0); with a drill actor of the actor's team or drill flag bit 8, option
// 1 weighs 1.0 and option 2 is left out.
int32_t Behavior_PickDrillOption(const GAME_ACTOR* actor);

int32_t Behavior_IsLateCloseGame(const GAME_ACTOR* actor);
// The game clock within [28, 35], unless from period 4 on the offence
// leads.
int32_t Behavior_IsLateClockWindow();
// With game rule bit 16 a rating above 65 becomes 2 x rating - 65.
int32_t Behavior_AdjustRatingForRule(int32_t rating);
float Behavior_GetSpeedByDistance(float distance);
// The stick magnitude a computer actor eases toward the target with.
float Behavior_RampSpeed(const GAME_ACTOR* actor, float current, float target, float low, float high);

// Option scores: ball-handler options 8 and 10, off-ball option 3.
float Behavior_ScoreTimerCue(const GAME_ACTOR* actor);
float Behavior_IsCategory20Or21(const GAME_ACTOR* actor);
int32_t Behavior_IsSlotTimerLow(const GAME_ACTOR* actor);

// The team's roster record with the largest overall fraction other than
// the excluded one, walking the team's player iterator; null none.
PLAYERDATA* Behavior_GetBestOtherByOverall(const TEAM_GAME_RECORD* team, const PLAYERDATA* excluded);
