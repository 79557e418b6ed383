// League-wide rating statistics in one static record: the range of every
// RATING_INDEX at each position over the players of roster teams 0..29,
// the range of each normalised score block, the mean adjusted field and
// skill level of the league's starters per position, and each player's
// league rank and rank within his position (PLAYERDATA +268 and +270,
// 1 = best). Ranges are computed when a roster is installed; averages and
// ranks lazily, after a rating setter raised the ratings-changed flag
// (rating_scheme.h), and never while an online franchise is active.
//
// A position without players keeps the range {100, 0} and the score range
// {1, 0}; a position without starters keeps averages of 0. Team lists are
// walked up to 20 players whatever their count byte says, and a stored
// position 5..7 counts as 4. The ranking array comes from the ranking heap
// (the main heap unless set); when it cannot be had the ranks stay as they
// are and the flag stays set, so the next query tries again. Rank writes
// leave no modified mark. Main thread only; the record is unguarded.
#pragma once
#include <cstdint>

#include "league/records/ratings/rating_scheme.h"

class KZHEAPINTERFACE;

constexpr int32_t LEAGUE_SCORE_BLOCK_COUNT = 10;
// Score blocks: 0 size, 1/4/5/6/7 the normalised scores, 8 and 9 the
// masked overalls A and B on base values; 2 and 3 hold nothing.
enum : int32_t {
  LEAGUE_SCORE_SIZE = 0,
  LEAGUE_SCORE_1 = 1,
  LEAGUE_SCORE_4 = 4,
  LEAGUE_SCORE_5 = 5,
  LEAGUE_SCORE_6 = 6,
  LEAGUE_SCORE_7 = 7,
  LEAGUE_SCORE_MASKED_A = 8,
  LEAGUE_SCORE_MASKED_B = 9,
};

struct LEAGUE_RATING_RANGE {
  float lo;
  float hi;
};
struct LEAGUE_RATING_STATS {
  LEAGUE_RATING_RANGE fields[RATING_INDEX_COUNT][5];
  LEAGUE_RATING_RANGE scores[LEAGUE_SCORE_BLOCK_COUNT][5];
  float field_averages[RATING_INDEX_COUNT][5];
  float skill_averages[8][5];
};

// The one record (tests set ranges through it). The range getters give
// {0, 0} outside the tables.
LEAGUE_RATING_STATS* RosterRecord_GetLeagueRatingStats();
LEAGUE_RATING_RANGE RosterRecord_GetLeagueFieldRange(int32_t index, int32_t position);
LEAGUE_RATING_RANGE RosterRecord_GetLeagueScoreRange(int32_t block, int32_t position);

void RosterRecord_ComputeLeagueRanges();
// After a roster install: the ranges, then the reindexing.
void RosterRecord_InitLeagueStats();
// Row i gets roster index i (+312) and its cached overall; the row count.
int32_t RosterRecord_ReindexPlayers();
void RosterRecord_ComputeLeagueFieldAverages();
void RosterRecord_ComputeLeagueSkillAverages();
// Averages and ranks; without force only while the flag is set.
void RosterRecord_RankLeaguePlayers(int32_t force);
float RosterRecord_GetLeagueFieldAverage(int32_t index, int32_t position);
int32_t RosterRecord_GetLeagueSkillAverage(int32_t row, int32_t position);

int32_t RosterRecord_GetLeagueRank(const PLAYERDATA* player);
int32_t RosterRecord_GetPositionRank(const PLAYERDATA* player);

// Null restores the main heap.
void RosterRecord_SetRankingHeap(KZHEAPINTERFACE* heap);
