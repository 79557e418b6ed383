// The team vocabulary: (pipe, cell holding the team record's address, rest
// of the token): its names in four forms, season and split records, places
// and games behind, streaks, rating, payroll, roster size, age, honoured
// numbers and the current match's opponent. A null record or rest, or an
// unlisted name, writes nothing. What the front end and the franchise
// answer comes through the queries below (unset: nothing for those forms).
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct TEAMDATA;

// The calendar's ranking record: its date and the league slots in ranked
// order.
struct GAMETEXT_RANKING_RECORD {
  uint32_t date;  // LEAGUE_DATE
  int32_t count;
  uint8_t slots[32];
};

struct GAMETEXT_TEAM_QUERIES {
  uint32_t (*FrontEndPage_GetConferenceNameText)(int32_t conference);
  uint32_t (*FrontEndPage_GetDivisionNameText)(int32_t division);
  // Counter 0..7: wins, losses as first side; as second side; conference;
  // division.
  int32_t (*Franchise_GetSplitCounter)(const TEAMDATA* team, int32_t counter);
  // Kind 0 all, 1 first side, 2 second side.
  int32_t (*Franchise_GetRecentWins)(const TEAMDATA* team, int32_t kind);
  int32_t (*Franchise_GetRecentLosses)(const TEAMDATA* team, int32_t kind);
  // Kind 0..4; negative for losses.
  int32_t (*Franchise_GetStreak)(const TEAMDATA* team, int32_t kind);
  // The team's honoured numbers (100 stands for "00"): count, and entry n.
  int32_t (*Franchise_CountHonouredNumbers)(const TEAMDATA* team);
  int32_t (*honoured_number)(const TEAMDATA* team, int32_t n);
  // Room under the first and second payroll limits.
  int32_t (*Franchise_GetPayrollRoomA)(const TEAMDATA* team, int32_t seasons_ahead, float factor);
  int32_t (*Franchise_GetPayrollRoomB)(const TEAMDATA* team, int32_t seasons_ahead, float factor);
  // The name of the online franchise member who owns the team's league
  // slot; null when none is found.
  const char16_t* (*owner_name)(const TEAMDATA* team);
  // The scoring-run element of the match overlay: 0 when none is shown;
  // else the team's points in it (the run team's, or the other side's
  // during the run) and the run's length in seconds.
  int32_t (*scoring_run)(const TEAMDATA* team, int32_t* points, float* seconds);
  // Null while the calendar keeps no ranking.
  const GAMETEXT_RANKING_RECORD* (*GameMode_GetRankingRecord)();
};
// Null removes them.
void GameText_SetTeamQueries(const GAMETEXT_TEAM_QUERIES* queries);
const GAMETEXT_TEAM_QUERIES* GameText_GetTeamQueries();

void GameText_ExpandTeamToken(KZSTRINGBUFFER* pipe, const TEAMDATA* const* team, const char16_t** cursor);
// The same as an argument writer: value is the address of a team pointer,
// the field's format the team token.
void GameText_WriteTeamArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// For a team group with season years (3, 24 and 28): the years before and
// of the season, less 1900; 0 and nothing stored otherwise.
int32_t GameText_GetTeamSeasonYears(const TEAMDATA* team, int32_t* previous_year, int32_t* year);
// 1 + the team's place in the ranking record, 0 when it is not ranked.
int32_t GameText_GetRankingPosition(const GAMETEXT_RANKING_RECORD* record, const TEAMDATA* team);
// The team's wins and losses among its count played games before the
// game (0 for a null game or team).
void GameText_CountRecentResults(const void* game, const TEAMDATA* team, int32_t count, int32_t* wins,
                                 int32_t* losses);
