/*
 * Answers script reads about a club's playoff series from the bracket, the schedule and the
 * running match. Values carry a club pointer from type to type: the rows leading into the playoff
 * types pass it on only during the playoffs, and the last rows find the series from that club and
 * store a number. Win counts come from the bracket, with the current series adding the match in
 * progress, while single games are judged by their scheduled game's score. No state is kept here,
 * so each read looks everything up again.
 */
#include "script/bind/team_series.h"

#include <array>

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "stats/value/stat_value.h"

namespace team_series_local {

const TEAMDATA* Club(const SCRIPT_VALUE* object) {
  return object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
}
// Compares team ids because the roster's record and the match's copy of one club are different
// objects. A null on either side counts as no match.
bool SameClub(const TEAMDATA* a, const TEAMDATA* b) { return a && b && a->team_id == b->team_id; }
const TEAMDATA* RosterClub(const TEAMDATA* club) { return club ? RosterData_FindTeamById(club->team_id, nullptr) : nullptr; }

// The club's wins (or the opponent's) in a series; 0 for no series.
int32_t Wins(const GAMEMODE_BRACKET_SERIES* series, const TEAMDATA* club, bool opponent) {
  if (!series) return 0;
  const bool club_is_a = SameClub(GameMode_GetSeriesTeamA(series), club);
  // Side A's wins are wanted when the club is A and asks for itself, or is not A and asks for its
  // opponent. With A at 3 and B at 2, club A reads 3 for itself and 2 for the opponent, and club B
  // the reverse.
  return club_is_a != opponent ? GameMode_GetSeriesTeamAWins(series) : GameMode_GetSeriesTeamBWins(series);
}

template <bool OPPONENT>
int32_t CurrentWins(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // The bracket's count and the live game are added: at 2 wins to 1 with the club ahead in the
  // running match, its own row reads 3 and the opponent's 1.
  const int32_t wins = Wins(GameMode_FindSeriesOfTeam(0, club), club, OPPONENT) +
                       ScriptBind_LiveSeriesWin(club, OPPONENT ? 1 : 0);
  return Script_SetIntValue(result, wins, 0);
}
template <int32_t STAGE, bool OPPONENT>
int32_t StageWins(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // The live game is not added here, so these rows show just the wins the bracket holds.
  return Script_SetIntValue(result, Wins(GameMode_FindSeriesOfTeamInRound(0, STAGE, club), club, OPPONENT), 0);
}
// Passes the club on unchanged; the game rows find the series again for themselves.
int32_t SeriesGames(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club) return 0;
  return Script_SetPointerValue(result, club, 0);
}
template <int32_t GAME>
int32_t GameResult(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // A result of -1 is stored as an ordinary value, so the read succeeds even when the game has no
  // result.
  return Script_SetIntValue(result, ScriptBind_SeriesGameResult(GameMode_GetTeamSlot(club), GAME), 0);
}
// The playoff rows hand on the roster's record of the club.
int32_t ToFacet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !GameMode_IsPlayoffs()) return 0;
  return Script_SetPointerValue(result, RosterClub(club), 0);
}

// The four rows share one accessor and differ in result type alone, which decides the table that
// the next field is looked up in.
constexpr std::array<SCRIPT_FIELD_ROW, 5> kPlayoffs = {
    Script_ArgumentRow(SCRIPT_TYPE_TEAM_SERIES, &ToFacet), Script_ArgumentRow(SCRIPT_TYPE_TEAM_STAGE_3, &ToFacet),
    Script_ArgumentRow(SCRIPT_TYPE_TEAM_STAGE_2, &ToFacet), Script_ArgumentRow(SCRIPT_TYPE_TEAM_STAGE_1, &ToFacet),
    SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 4> kSeries = {Script_ArgumentRow(1, &CurrentWins<false>),
                                                     Script_ArgumentRow(1, &CurrentWins<true>),
                                                     Script_ArgumentRow(SCRIPT_TYPE_TEAM_SERIES_GAMES, &SeriesGames),
                                                     SCRIPT_FIELD_ROW{}};
// One table per stage, with static storage, so the pointer handed to the registry stays valid.
template <int32_t STAGE>
constexpr std::array<SCRIPT_FIELD_ROW, 3> kStage = {Script_ArgumentRow(1, &StageWins<STAGE, false>),
                                                    Script_ArgumentRow(1, &StageWins<STAGE, true>), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 8> kGames = {
    Script_ArgumentRow(1, &GameResult<1>), Script_ArgumentRow(1, &GameResult<2>), Script_ArgumentRow(1, &GameResult<3>),
    Script_ArgumentRow(1, &GameResult<4>), Script_ArgumentRow(1, &GameResult<5>), Script_ArgumentRow(1, &GameResult<6>),
    Script_ArgumentRow(1, &GameResult<7>), SCRIPT_FIELD_ROW{}};

}  // namespace team_series_local
namespace TSL = team_series_local;

int32_t ScriptBind_LiveSeriesWin(const TEAMDATA* club, int32_t opponent_row) {
  const TEAMDATA* home = Player_GetHomeGameTeam();
  const TEAMDATA* away = Player_GetAwayGameTeam();
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  // The active_match entry is tested before it is called, since a service may be unset.
  if (!club || !home || !away || !s.active_match || !s.active_match()) return 0;
  const float home_points = Stats_GetTeamValue(home, 55, 0, 0), away_points = Stats_GetTeamValue(away, 55, 0, 0);
  // With home at 60 and away at 55, the home club's own row gets 1 and its opponent row 0; for the
  // away club it is 0 and 1.
  const bool leads = TSL::SameClub(club, home) ? home_points - away_points > 0 : away_points - home_points > 0;
  return opponent_row ? (leads ? 0 : 1) : (leads ? 1 : 0);
}

int32_t ScriptBind_SeriesGameResult(int32_t slot, int32_t game) {
  const TEAMDATA* club = GameMode_GetTeamBySlot(slot);
  const GAMEMODE_BRACKET_SERIES* series = club ? GameMode_FindSeriesOfTeam(0, club) : nullptr;
  if (!series || game < 1 || game > 7) return -1;
  // Games count from 1 here and from 0 in the bracket, so game 7 asks for index 6. A date of 0
  // means no such game, and the schedule is not searched.
  const uint32_t key = GameMode_GetSeriesGameDate(series, game - 1);
  const SCHEDULE_GAME* g = key ? RosterData_FindScheduledGame(key) : nullptr;
  if (!g) return -1;
  const int32_t s0 = RosterData_GetGameScore(g, 0), s1 = RosterData_GetGameScore(g, 1);
  // The club's side is worked out for each game, because it may be either team of a scheduled
  // game.
  const bool side0 = TSL::SameClub(RosterData_GetGameTeam0(g), club);
  // Equal scores have no winner, so a game standing at 0-0 reads -1 and not as a loss. At 98-104
  // the club on side 1 gets 1 and the other club 0.
  if (s0 == s1) return -1;
  return (side0 ? s0 > s1 : s1 > s0) ? 1 : 0;
}

// Hands the club on as given; the playoff rows that follow swap it for the roster's record.
int32_t ScriptBind_TeamStatsPlayoffs(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = TSL::Club(object);
  if (!club || !GameMode_IsPlayoffs()) return 0;
  return Script_SetPointerValue(result, club, 0);
}

// An unknown type returns null with count untouched.
const SCRIPT_FIELD_ROW* ScriptBind_FindTeamSeriesTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_TEAM_PLAYOFFS: return Script_TableRows(TSL::kPlayoffs, count);
    case SCRIPT_TYPE_TEAM_SERIES: return Script_TableRows(TSL::kSeries, count);
    case SCRIPT_TYPE_TEAM_SERIES_GAMES: return Script_TableRows(TSL::kGames, count);
    case SCRIPT_TYPE_TEAM_STAGE_3: return Script_TableRows(TSL::kStage<3>, count);
    case SCRIPT_TYPE_TEAM_STAGE_2: return Script_TableRows(TSL::kStage<2>, count);
    case SCRIPT_TYPE_TEAM_STAGE_1: return Script_TableRows(TSL::kStage<1>, count);
    default: return nullptr;
  }
}
