// The rules' per-player items, scores and matchups as the league reads
// them before possession and the rules exist: the item table has no
// entries (the performance score is player_channels.h's), no player is
// matched up until the rules set one, and the two team scores
// are the points of the home and away teams' box-score blocks (0 before
// the game binds them). Main thread only.
#pragma once
#include <climits>
#include <cstdint>

struct TEAM_GAME_RECORD;

struct GAME_ACTOR;

constexpr int32_t RULES_ITEM_COLUMNS = 79;
constexpr int32_t RULES_NO_VALUE = INT_MAX;

// 0 when the row is out of range or the entry is absent; the outputs are
// then left unchanged.
int32_t Rules_GetPlayerItem(int32_t row, int32_t column, int32_t* value, int32_t* count, int32_t* extra);
// The grade 1..13 of a rating or a performance score: 1 below 60, then one step at each
// of 60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93 and 97.
int32_t Rules_GetRatingGrade(float score);
// The name hash of the grade's letter text ("F" for grade 1 up to "A+"
// for grade 13, from 97 on).
constexpr int32_t RULES_GRADES = 13;
uint32_t Rules_GetRatingGradeText(float rating);
// The first word (the name hash) of entry index of the grade table of
// two-word entries {hash, lower bound}; 0 outside 0..12.
uint32_t Rules_GetHashTableEntry(int32_t index);
int32_t Rules_GetTeamOneScore();
int32_t Rules_GetTeamTwoScore();
// The score of side 0 (home) or 1 (away); 0 for any other side.
int32_t Rules_GetSideScore(int32_t side);
// The sum over the side's on-court and bench players of their box-score
// points in row `index` (0 the game, 1-4 the periods, 5 overtime); 0 for
// a null side.
int32_t Rules_SumSideBoxScore(const TEAM_GAME_RECORD* side, int32_t index);
// 1 while the two team scores are level.
int32_t Rules_IsTieGame();
// -1 for the no-value marker, the value itself otherwise.
int32_t Rules_MapNoneToMinusOne(int32_t value);
// The rules' own matchup of an on-court player (its side's entry by court
// slot); null until the rules set one.
GAME_ACTOR* Rules_GetMatchupOpponent(const GAME_ACTOR* actor);
void Rules_SetMatchupOpponent(const GAME_ACTOR* actor, GAME_ACTOR* opponent);
void Rules_ClearMatchupOpponents();
