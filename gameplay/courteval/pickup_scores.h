// What the behaviour decisions ask of court evaluation that its own Parts
// build later: the pick-up score of a defender for an attacker, and the
// words of the current play-situation record.
//
// The pick-up score is the least the behaviour decisions need: the distance
// table at the planar distance between the two, weighted w, plus the angle
// table at the angle, seen from the attacker, between his way to the basket
// he attacks and the defender (a defender in front scores high), weighted
// 1 - w. No play situation is recorded yet: every word reads 0. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Tables of (x, y) float pairs (Util_EvalPointTable).
struct COURTEVAL_POINT_TABLE {
  const float* points;
  int32_t count;
};
float CourtEval_MatchupScore(const GAME_ACTOR* defender, const GAME_ACTOR* attacker,
                             const COURTEVAL_POINT_TABLE* distance, const COURTEVAL_POINT_TABLE* angle, float weight);

int32_t CourtEval_GetPlaySituationWord(int32_t word);
