// What the behaviour decisions ask of court evaluation: the pair value of
// two players, and the words of the current play-situation record.
//
// The pair value of A and B: the angle table at the angle, seen from B,
// between his way to the attacked basket and A (Ball_GetAngleOffBasketLine:
// a player in front scores high), weighted 1 - x, plus the distance table
// at the planar distance between the two, weighted x. No play situation is
// recorded yet: every word reads 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Tables of (x, y) float pairs (Util_EvalPointTable).
struct COURTEVAL_POINT_TABLE {
  const float* points;
  int32_t count;
};
float CourtEval_GetPairValue(const GAME_ACTOR* a, const GAME_ACTOR* b, const COURTEVAL_POINT_TABLE* distance,
                             const COURTEVAL_POINT_TABLE* angle, float x);

int32_t CourtEval_GetPlaySituationWord(int32_t word);
