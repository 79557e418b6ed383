// The small computations the launchers start their behaviours with: the
// open spot on the arc and the spacing spot beside the ball, the sixteen
// words every shot-taking behaviour begins with, the rating blends and
// curves, and the timing rolls (the ball-take delay, the range of a jump
// shot, each player's delay after a missed shot). None of them pushes a
// behaviour; besides the records named below they only draw from the
// game's random generator, in the order their steps give.
//
// Court frame: x across, z along, y up, centimetres; a team's basket lies
// at (0, 0, dir x 1274.445). Angles are 16-bit. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t BEHAVIOR_SHOT_CHOICE_WORDS = 16;

// Words of the shot-choice block that a shot-taking behaviour reads.
constexpr int32_t BEHAVIOR_SHOT_WORD_NOT_BEFORE = 4;  // float: now + 0.4 + random x 0.4
constexpr int32_t BEHAVIOR_SHOT_WORD_FAR = 5;         // distance > 1097.28
constexpr int32_t BEHAVIOR_SHOT_WORD_MID = 6;         // distance > 640.08
constexpr int32_t BEHAVIOR_SHOT_WORD_OPEN_SIDE = 10;  // 0 near a baseline
constexpr int32_t BEHAVIOR_SHOT_WORD_LEAD_IN = 11;    // 0, 9, 19, 86 or 89
constexpr int32_t BEHAVIOR_SHOT_WORD_ARMED = 12;      // 1

// The point on the 876.3 circle around the offence's basket nearest the
// actor's bearing from it, at most 35 degrees off the line toward
// mid-court, clamped to |z| <= 762 and |x| <= 731.52 (w 1). Returns the
// clamped bearing.
int32_t Behavior_ComputeOpenSpot(const GAME_ACTOR* actor, float out[4]);
// The spot the spacing kind of the actor's court slot gives beside the
// current ball (kinds 1 to 4), or 182.88 from the ball toward the actor
// (any other kind; the ball's own position when the actor stands on it).
// Returns the kind, 0 in the default case.
int32_t Behavior_ComputeSpacingSpot(const GAME_ACTOR* actor, float out[4]);
// Fills the sixteen words (zeroed first); one draw for word 4 and, within
// 914.4 of the basket, one for the lead-in move.
void Behavior_InitShotChoice(GAME_ACTOR* actor, uint32_t block[BEHAVIOR_SHOT_CHOICE_WORDS]);

// f = (rating 13 + 2 x rating 25) / 3 at 243.84, g = (rating 12 + 2 x
// rating 25) / 3 at 487.68, linear between and held beyond.
float Behavior_BlendShotRating(const GAME_ACTOR* actor, float distance);
// Seconds the defender waits before going for the target's ball: from the
// target's hold mark or its clip's events, the defender's blended rating
// and one draw (two when the early chance is rolled). Never below 0.
float Behavior_RollBallTakeDelay(const GAME_ACTOR* defender, GAME_ACTOR* target);
// 1, 2 or 3: the range of rating 31, 32 or 33 for a requested kind 0..3.
int32_t Behavior_RollShotKind(const GAME_ACTOR* actor, int32_t requested);
// Rolls the shot kind into the actor's pinned entry (words 17 and 18)
// unless it already holds the requested kind; the kind (word 17), 0 without
// a pinned entry.
int32_t Behavior_SetPinnedShotKind(GAME_ACTOR* actor, int32_t requested);

// The delays after a missed shot, seconds (negative goes early).
float Behavior_RollReboundDelay(const GAME_ACTOR* player, const GAME_BALL* ball);
float Behavior_RollDefensiveReboundDelay(const GAME_ACTOR* player, const GAME_BALL* ball);
// Every on-court player's second stack float: the offence's roll for the
// offence, the defensive roll for the others.
void Behavior_SetAllReboundDelays(const GAME_BALL* ball);

// The four rebound curves, writable tuning with their point counts.
constexpr int32_t BEHAVIOR_REBOUND_CURVE_POINTS = 4;
struct BEHAVIOR_REBOUND_CURVE {
  float points[2 * BEHAVIOR_REBOUND_CURVE_POINTS];  // (rating, seconds)
  int32_t count;
};
struct BEHAVIOR_REBOUND_CURVES {
  BEHAVIOR_REBOUND_CURVE offence_rolls_done;  // ball flag bit 11 set
  BEHAVIOR_REBOUND_CURVE offence;
  BEHAVIOR_REBOUND_CURVE defence_rolls_done;
  BEHAVIOR_REBOUND_CURVE defence;
};
BEHAVIOR_REBOUND_CURVES* Behavior_GetReboundCurves();
// Puts the curves back to their load values.
void Behavior_ResetReboundCurves();

// 518.16 when rating 8 is below 65, else 1036.32.
float Behavior_GetRatedRange(const GAME_ACTOR* actor);
// Ratings 30..33 (tendencies 0..3) at 152.4, 365.76, 579.12, 762, 792.48.
float Behavior_GetShotRatingCurve(const GAME_ACTOR* actor, float distance);
float Behavior_GetShotTendencyCurve(const GAME_ACTOR* actor, float distance);
// 1 when the top entry is the multi-step pinned push and the actor stands
// closer than the radius to its point.
int32_t Behavior_IsTopStepSpotWithin(GAME_ACTOR* actor, float radius);
