// The timing of a shot's release: the windows that grade a release early,
// on time or late, widened by the shooter's range rating at the ball's
// distance, the bounds of each grade for the shot meter, and the range
// projections read outside a live shot (a player's own range percentage,
// the roster forms for the player screens) with the chance of the shot
// code's two release routines. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

// {t0, t1, t2, t3} with t0 < t1 < 0 < t2 < t3, in units of the release
// timing value (0 the ideal moment).
struct TEAMAI_RELEASE_WINDOWS {
  float t[4];
};
static_assert(sizeof(TEAMAI_RELEASE_WINDOWS) == 16, "four floats");

const TEAMAI_RELEASE_WINDOWS* TeamAI_GetReleaseWindows(const GAME_ACTOR* actor);
float TeamAI_GetShotRangeRating(const GAME_ACTOR* actor);
// clamp(0.5 + (range rating - 40) x 0.02, 0.5, 1.5).
float TeamAI_GetRatingScale(const GAME_ACTOR* actor);
// 1 in a state of category 10, 22, 23, 38 or 39 that times its release.
int32_t TeamAI_IsTimedShotState(const GAME_ACTOR* actor);
// 0 outside a timed shot state, else 1..5 by the scaled windows (the lower
// two bounds exclusive, the upper two inclusive).
int32_t TeamAI_GetReleaseGrade(const GAME_ACTOR* actor, float timing);
// A grade outside 0..5 gets grade 0's bounds.
void TeamAI_GetReleaseGradeBounds(const GAME_ACTOR* actor, int32_t grade, float* lower, float* upper);
float TeamAI_GetOwnRangePercent(const GAME_ACTOR* actor, float* out_value, int32_t* out_count);
float TeamAI_GetRosterRangePercent(const PLAYERDATA* record, int32_t raw, float distance);
float TeamAI_GetRosterCategoryModifier(const PLAYERDATA* record, int32_t category, float distance);
// 0..1 from rating 7, the two qualities, the side's release adjustment and
// the wait for the next animation action.
float TeamAI_GetReleaseChance(const GAME_ACTOR* actor, float a, float b);
