// The open-side search of a ball handler: a constant record of rays around
// the heading to the basket his side attacks, each with a weight, a ray
// offset and half-width (16-bit angles) and the facing offset in degrees
// it stands for. A ray is open when no opponent within the record's reach
// lies inside its half-width; its score is then its weight, else 0. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BALL_SEARCH_ROW {
  float weight;
  int32_t ray_offset;
  int32_t half_width;
  float degrees;
};
struct BALL_SEARCH_RECORD {
  float reach;
  int32_t count;
  const BALL_SEARCH_ROW* rows;
};
// The best row's index (the first of equal scores) and its score; -1 and 0
// when none scores above 0.
int32_t Behavior_ScoreScriptList(const BALL_SEARCH_RECORD* search, const GAME_ACTOR* handler, float* best_score);
