// The make chance of a shot and the defenders' contest of it. The chance
// mixes the shot's own quality with the contest, the shooter's composure,
// his range ratings through the per-band curves, the game sliders, the
// difficulty level, a short penalty right after an action, the shot
// category's modifier and the zone tendency bonus. The contest measures
// every opposing player against the shooter by distance, path, facing,
// height and rating, weighting the five strongest. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/defence/shot_contest_types.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

extern const TUNING_CURVE3 TEAMAI_SHOT_DISTANCE_WEIGHT;
extern const TUNING_CURVE3 TEAMAI_COMPOSURE_CURVE;
constexpr int32_t TEAMAI_CLOSE_SHOT_BANDS = 7;
extern const TUNING_CURVE3 TEAMAI_CLOSE_SHOT_CURVES[TEAMAI_CLOSE_SHOT_BANDS][3];

// What the layers above answer (the shell fills the sliders, the control
// mode, the next-action time and the skeleton points), each null entry
// answering as a world without it: the game sliders by side (a range
// band's slider 0..3 and the kind-2 shot slider; 0), the team's control
// mode (0), the time of the shooter's next action (none: no recency
// penalty), the skeleton's body, ball-hand and bone points (0: no
// skeleton; nobody counts as lying and the plain positions are measured),
// the contest's run-time tuning value (0); for the release, whether the
// shooter's state keeps a timed-release record (0: no release is timed)
// and the side's release adjustment (0).
struct TEAMAI_SHOT_SEAMS {
  float (*GameMode_GetRangeSlider)(int32_t side, int32_t band);
  float (*GameMode_GetShotSlider)(int32_t side);
  int32_t (*TeamAI_GetControlMode)(const TEAM_GAME_RECORD* team);
  int32_t (*Anim_GetNextActionTime)(const GAME_ACTOR* actor, float* time);
  int32_t (*Anim_GetBodyPoint)(const GAME_ACTOR* actor, float out[4]);
  int32_t (*Anim_GetBallHandPoint)(const GAME_ACTOR* actor, float out[4]);
  int32_t (*Anim_GetBonePoint)(const GAME_ACTOR* actor, int32_t bone, float out[4]);
  float (*Behavior_GetContestTuning)();
  int32_t (*Anim_HasTimedRelease)(const GAME_ACTOR* actor);
  float (*GameMode_GetReleaseAdjust)(int32_t side);
};
// The table is copied; null restores the empty world.
void TeamAI_SetShotSeams(const TEAMAI_SHOT_SEAMS* seams);
const TEAMAI_SHOT_SEAMS* TeamAI_GetShotSeams();
// Clamped to 0..seconds: how long until the actor's next animation action.
float TeamAI_GetTimeToNextAction(const GAME_ACTOR* actor, float seconds);

// Kind 2, 3 or 4; the reduced flag scales a x b by 0.45. The result is
// 0..1.
float TeamAI_ComputeShotChance(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, float a, float b,
                               int32_t category, float quality, int32_t kind, int32_t reduced);
// Kind 3; types 1..5 are categories 1, 5, 2, 3, 4; post types 6..10 scale
// the quality by the post factor.
float TeamAI_GetShotChanceByType(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, int32_t type, float a,
                                 float b, float quality, int32_t reduced);
// Kind 2: category 12 (bit 7), 10 (bits 8, 9), 11 (bit 11), else 0.
float TeamAI_GetShotChanceByFlags(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, uint32_t flags, float a,
                                  float b, float quality);
// Kind 4: close-shot moves 0..6 are categories 6, 9, 7, 8, 0, 0, 0.
float TeamAI_GetShotChanceByMove(TEAMAI_CONTEST_RESULT* result, GAME_ACTOR* shooter, int32_t move, float a,
                                 float b, float quality, int32_t reduced);

// The dunk value the dunk release compares with its drawn threshold: the
// close-shot chance of move 0 (category 6) with the release quality as
// its first term and the weight as its second.
float TeamAI_DunkValue(GAME_ACTOR* actor, float timing, float weight);

// Mode 0 measures the players' positions at their heights; modes 1 and 2
// the best pair of contest points.
void TeamAI_EvaluateContest(GAME_ACTOR* shooter, TEAMAI_CONTEST_RESULT* result, int32_t mode);
// The best (defender point, shooter point) pair for modes 1 and 2.
void TeamAI_FindContestPoints(GAME_ACTOR* shooter, int32_t mode, GAME_ACTOR* defender, float defender_point[4],
                              float shooter_point[4]);
float TeamAI_ComputeDefenderContest(const float defender_point[4], const GAME_ACTOR* defender,
                                    const float shooter_point[4], float shooter_distance, int32_t mode);
// The ball the shooter holds, else the current ball.
GAME_BALL* TeamAI_GetShooterBall(const GAME_ACTOR* shooter);
// Category 1..12 reads rating 43 + c; 0 gives 0.
float TeamAI_GetShotCategoryModifier(const GAME_ACTOR* shooter, int32_t category, float distance);
// The same curves over a rating 25..99.
float TeamAI_EvalCategoryModifier(int32_t category, int32_t rating, float distance);
