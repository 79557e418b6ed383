// The team AI's tip search: over one tip table, the row and the point of
// its clip to start from at which the tipping hand (hand A for a tip-in
// row, hand B for a tip-out row) meets the current ball's path best. The
// hand's meeting point of each clip is where that hand stands highest.
// The search skips at most the query's limit (frames of 1/60 s) of a
// clip's wind-up; a meeting counts when the ball lies at most 30.48 cm
// off the hand in the floor plane and between 7.62 cm below and 30.48 cm
// above it. A team-mate tip's query names the team-mate's point: a
// meeting counts only with the ball within the query's radius of him
// (floor plane). A held ball or a row whose clip is missing finds nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct BALL_TIP_QUERY;
struct BALL_TIP_SEARCH;

constexpr float TEAMAI_TIP_REACH = 30.48f;
constexpr float TEAMAI_TIP_BELOW = 7.62f;
constexpr float TEAMAI_TIP_FRAME = 1.0f / 60.0f;

// 1 when the record holds a found row better than what it held before.
int32_t TeamAI_SearchTipAnimation(BALL_TIP_SEARCH* record, const BALL_TIP_QUERY* query);
// Drops the kept meeting points (clips unloaded).
void TeamAI_ForgetTipClips();
