#include "league/game_mode/season/brackets.h"

#include <algorithm>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace brackets_local {

GAMEMODE_BRACKET_SERVICES services = {};
const GAMEMODE_BRACKET_KEY_ROW* key_rows = nullptr;
int32_t key_row_count = 0;

constexpr int32_t kFirstSeriesOfRound[5] = {0, 1, 3, 7, 15};
constexpr int32_t kDayGaps[GAMEMODE_BRACKET_COUNT][GAMEMODE_BRACKET_SERIES_GAMES] = {{0, 2, 2, 2, 2, 2, 2},
                                                                                    {0, 1, 1, 1, 1, 1, 1}};
// 1: the team with home court hosts the game.
constexpr uint8_t kPattern1[7] = {1, 1, 1, 1, 1, 1, 1};
constexpr uint8_t kPattern3[7] = {1, 0, 1, 1, 1, 1, 1};
constexpr uint8_t kPattern5[7] = {1, 1, 0, 0, 1, 1, 1};
constexpr uint8_t kPattern7[7] = {1, 1, 0, 0, 1, 0, 1};
constexpr uint8_t kPatternFinal[7] = {1, 1, 0, 0, 0, 1, 1};
// Series length by a round's franchise option value.
constexpr int32_t kLengthByOption[4] = {7, 1, 3, 5};
// The loser's playoff result by the round of the series it lost.
constexpr int32_t kLoserResultByRound[4] = {4, 3, 2, 1};
constexpr int32_t kChampionResult = 5;
struct PAIR {
  uint8_t a, b;
};
constexpr PAIR kPairs2[1] = {{0, 1}};
constexpr PAIR kPairs4[2] = {{0, 3}, {1, 2}};
constexpr PAIR kPairs8[4] = {{0, 7}, {3, 4}, {2, 5}, {1, 6}};

int32_t ValidBracket(int32_t b) { return b >= 0 && b < GAMEMODE_BRACKET_COUNT; }
int32_t ValidSeries(int32_t s) { return s >= 0 && s < GAMEMODE_BRACKET_SERIES_COUNT; }

uint8_t SlotOf(const TEAMDATA* team) {
  if (!team) return GAMEMODE_BRACKET_NO_TEAM;
  const int32_t slot = GameMode_GetTeamSlot(team);
  return slot >= 0 && slot < GAMEMODE_BRACKET_NO_TEAM ? static_cast<uint8_t>(slot) : GAMEMODE_BRACKET_NO_TEAM;
}
TEAMDATA* TeamOf(int32_t slot) { return slot == GAMEMODE_BRACKET_NO_TEAM ? nullptr : GameMode_GetTeamBySlot(slot); }

int32_t TeamA(const GAMEMODE_BRACKET_SERIES* s) { return GAMEMODE_SERIES_TEAM_A::Get(s->word0); }
int32_t TeamB(const GAMEMODE_BRACKET_SERIES* s) { return GAMEMODE_SERIES_TEAM_B::Get(s->word0); }
int32_t Winner(const GAMEMODE_BRACKET_SERIES* s) { return GAMEMODE_SERIES_WINNER::Get(s->word0); }
int32_t WinsA(const GAMEMODE_BRACKET_SERIES* s) { return GAMEMODE_SERIES_WINS_A::Get(s->word0); }
int32_t WinsB(const GAMEMODE_BRACKET_SERIES* s) { return GAMEMODE_SERIES_WINS_B::Get(s->word0); }
int32_t Decided(const GAMEMODE_BRACKET_SERIES* s) { return Winner(s) != GAMEMODE_BRACKET_NO_TEAM; }
int32_t WinsNeeded(const GAMEMODE_BRACKET_SERIES* s) { return s->value4 / 2 + 1; }

// The bracket and index of a series record; 0 for a pointer outside both.
int32_t Locate(const GAMEMODE_BRACKET_SERIES* series, int32_t* bracket, int32_t* index) {
  if (!series) return 0;
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b) {
    const GAMEMODE_BRACKET_SERIES* first = GameMode_GetBracket(b)->series;
    if (series >= first && series < first + GAMEMODE_BRACKET_SERIES_COUNT) {
      *bracket = b;
      *index = static_cast<int32_t>(series - first);
      return 1;
    }
  }
  return 0;
}

void ClearSeries(GAMEMODE_BRACKET_SERIES* s) {
  GAMEMODE_SERIES_OWNER::Set(&s->word0, 0);
  GAMEMODE_SERIES_TEAM_A::Set(&s->word0, GAMEMODE_BRACKET_NO_TEAM);
  GAMEMODE_SERIES_TEAM_B::Set(&s->word0, GAMEMODE_BRACKET_NO_TEAM);
  GAMEMODE_SERIES_WINNER::Set(&s->word0, GAMEMODE_BRACKET_NO_TEAM);
  GAMEMODE_SERIES_WINS_A::Set(&s->word0, 0);
  GAMEMODE_SERIES_WINS_B::Set(&s->word0, 0);
  for (int32_t& date : s->values) GameMode_SetStateValue(&date, 0);
}

// A 19:00 start on the day n days after the date.
LEAGUE_DATE EveningAfter(LEAGUE_DATE date, int32_t days) {
  LEAGUE_DATE d = RosterData_AddDays(date & ~31u, days);
  if (d) RosterData_SetDateTime(&d, GAMEMODE_BRACKET_GAME_HOUR, 0);
  return d;
}

int32_t IsLeagueTeam(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t division = RosterRecord_ReadField(team, TEAMDATA_DIVISION);
  return (division >= 0 && division <= 5) || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4;
}

int32_t RoundComplete(const GAMEMODE_BRACKET* b, int32_t round) {
  for (int32_t s = kFirstSeriesOfRound[round]; s < kFirstSeriesOfRound[round + 1]; ++s)
    if (!Decided(&b->series[s])) return 0;
  return 1;
}

// The index of the date key among the group's games, -1 when absent; the
// walk never passes the table's end, whatever a loaded table holds.
int32_t FindGroupGame(const GAMEMODE_BRACKET* b, uint32_t key) {
  for (int32_t i = 0; i < GAMEMODE_BRACKET_GROUP_GAMES && b->values40[i]; ++i)
    if (static_cast<uint32_t>(b->values40[i]) == key) return i;
  return -1;
}

}  // namespace brackets_local

namespace BKL = brackets_local;

void GameMode_SetBracketServices(const GAMEMODE_BRACKET_SERVICES* services) {
  BKL::services = services ? *services : GAMEMODE_BRACKET_SERVICES{};
}
const GAMEMODE_BRACKET_SERVICES& GameMode_GetBracketServices() { return BKL::services; }

void GameMode_SetBracketKeyTable(const GAMEMODE_BRACKET_KEY_ROW* rows, int32_t count) {
  BKL::key_rows = count > 0 ? rows : nullptr;
  BKL::key_row_count = rows && count > 0 ? count : 0;
}

GAMEMODE_BRACKET_REQUEST GameMode_MakeBracketRequest(int32_t bracket) {
  GAMEMODE_BRACKET_REQUEST r = {};
  r.bracket = bracket;
  for (auto& half : r.seeds)
    for (uint8_t& seed : half) seed = GAMEMODE_BRACKET_NO_TEAM;
  r.half_count = 1;
  return r;
}

// ------------------------------------------------------------ set-up

void GameMode_ResetBrackets() {
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b) {
    GAMEMODE_BRACKET* bracket = GameMode_GetBracket(b);
    GameMode_ResetBracket(bracket);
    for (GAMEMODE_BRACKET_SERIES& s : bracket->series) {
      BKL::ClearSeries(&s);
      GameMode_SetStateValue(&s.value4, 7);
    }
    for (int32_t& v : bracket->values4) GameMode_SetStateValue(&v, 7);
  }
  GameMode_SetDefaultBrackets();
}

void GameMode_SetDefaultBrackets() {
  struct DEFAULTS {
    uint32_t name;
    int32_t teams;
    int32_t per_round[3];
  };
  static constexpr DEFAULTS kDefaults[GAMEMODE_BRACKET_COUNT] = {{GAMEMODE_BRACKET0_NAME, 16, {7, 7, 7}},
                                                                 {GAMEMODE_BRACKET1_NAME, 8, {3, 1, 1}}};
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b) {
    GAMEMODE_BRACKET* bracket = GameMode_GetBracket(b);
    GAMEMODE_BRACKET_FORMAT::Set(&bracket->word0, 0);
    GAMEMODE_BRACKET_HOME_RULE::Set(&bracket->word0, 0);
    GameMode_SetStateValue(&bracket->value4060, kDefaults[b].name);
    GameMode_SetStateValue(&bracket->value4064, kDefaults[b].teams);
    for (int32_t i = 0; i < 3; ++i) GameMode_SetStateValue(&bracket->values4[i], kDefaults[b].per_round[i]);
  }
}

void GameMode_SetRoundSeriesLength(int32_t bracket, int32_t round, int32_t length) {
  // A length outside 1..7 or even would leave a series without a winner.
  if (!BKL::ValidBracket(bracket) || round < 0 || round > 3 || length < 1 || length > 7 || length % 2 == 0) return;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  for (int32_t s = BKL::kFirstSeriesOfRound[round]; s < BKL::kFirstSeriesOfRound[round + 1]; ++s)
    GameMode_SetStateValue(&b->series[s].value4, length);
}

int32_t GameMode_FillBracket(const GAMEMODE_BRACKET_REQUEST* request) {
  if (!request || !BKL::ValidBracket(request->bracket)) return 0;
  const int32_t halves = request->half_count;
  const int32_t teams = request->team_count;
  if (halves < 1 || halves > 2 || teams < 2 || teams > 16 || teams % halves) return 0;
  const int32_t per_half = teams / halves;
  const BKL::PAIR* pairs = per_half == 8 ? BKL::kPairs8 : per_half == 4 ? BKL::kPairs4 : per_half == 2 ? BKL::kPairs2 : nullptr;
  if (!pairs) return 0;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(request->bracket);
  for (int32_t h = 0; h < 2; ++h)
    for (int32_t p = 0; p < GAMEMODE_BRACKET_SEEDS; ++p) GameMode_SetStateValue(&b->rows[h][p], request->seeds[h][p]);
  // A new tree: nothing of an earlier one may advance into it.
  for (GAMEMODE_BRACKET_SERIES& s : b->series) BKL::ClearSeries(&s);
  const int32_t first = teams / 2 - 1;
  for (int32_t h = 0; h < halves; ++h)
    for (int32_t j = 0; j < per_half / 2; ++j) {
      GAMEMODE_BRACKET_SERIES* s = &b->series[first + per_half / 2 * h + j];
      GAMEMODE_SERIES_OWNER::Set(&s->word0, request->bracket);
      GAMEMODE_SERIES_TEAM_A::Set(&s->word0, request->seeds[h][pairs[j].a]);
      GAMEMODE_SERIES_TEAM_B::Set(&s->word0, request->seeds[h][pairs[j].b]);
    }
  for (int32_t h = 0; h < halves; ++h)
    for (int32_t j = 0; j < per_half / 2; ++j)
      GameMode_ScheduleSeriesGames(&b->series[first + per_half / 2 * h + j], request->start);
  return 1;
}

void GameMode_StartLeaguePlayoffs() {
  if (BKL::services.franchise_update_standings) BKL::services.franchise_update_standings();
  GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
  TEAMDATA* teams[2][GAMEMODE_BRACKET_SEEDS];
  for (int32_t h = 0; h < 2; ++h)
    for (int32_t seed = 0; seed < GAMEMODE_BRACKET_SEEDS; ++seed) {
      teams[h][seed] = GameMode_FindTeamBySeed(h, seed);
      r.seeds[h][seed] = BKL::SlotOf(teams[h][seed]);
    }
  if (BKL::services.set_bracket_screen_teams) BKL::services.set_bracket_screen_teams(teams[0], teams[1]);
  r.team_count = 16;
  r.half_count = 2;
  const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
  r.start = BKL::EveningAfter(last ? RosterData_GetGameDate(last) : GameMode_GetLeagueDate(), 2);
  for (int32_t round = 0; round < 4; ++round)
    GameMode_SetRoundSeriesLength(0, round, BKL::kLengthByOption[GameMode_GetFranchiseFourWay(round) & 3]);
  GameMode_FillBracket(&r);
  for (int32_t slot = 0; slot < 30; ++slot) {
    if (BKL::services.franchise_team_playoff_step) BKL::services.franchise_team_playoff_step(slot);
    TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team) continue;
    if (BKL::services.set_team_playoff_result) BKL::services.set_team_playoff_result(team, 0, nullptr);
    if (GameMode_IsTeamSeeded(team) && BKL::services.franchise_set_playoff_team)
      BKL::services.franchise_set_playoff_team(team, 1);
  }
  if (BKL::services.refresh_player_season_records)
    for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i)
      if (PLAYERDATA* player = RosterData_GetPlayer(i)) BKL::services.refresh_player_season_records(player);
}

void GameMode_StartTournamentBracket() {
  TEAMDATA* teams[GAMEMODE_BRACKET_SEEDS] = {};
  if (!BKL::services.franchise_choose_tournament_teams || !BKL::services.franchise_choose_tournament_teams(teams))
    return;
  GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(1);
  for (int32_t i = 0; i < GAMEMODE_BRACKET_SEEDS; ++i) r.seeds[0][i] = BKL::SlotOf(teams[i]);
  r.team_count = 8;
  r.half_count = 1;
  r.start = BKL::EveningAfter(GameMode_GetLeagueDate(), 0);
  for (int32_t round = 0; round < 3; ++round) GameMode_SetRoundSeriesLength(1, round, 3);
  if (GameMode_FillBracket(&r)) GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT, 1);
  for (int32_t i = 0; i < GAMEMODE_BRACKET_SEEDS; ++i) GameMode_SetPlayoffSeed(teams[i], i);
}

void GameMode_ImportBracket(const SCHEDULE_GAME* games, int32_t count, TEAMDATA* const* half0,
                            TEAMDATA* const* half1) {
  GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
  TEAMDATA* const* given[2] = {half0, half1};
  for (int32_t h = 0; h < 2; ++h)
    if (given[h])
      for (int32_t p = 0; p < GAMEMODE_BRACKET_SEEDS; ++p) r.seeds[h][p] = BKL::SlotOf(given[h][p]);
  r.team_count = 16;
  r.half_count = 2;
  for (int32_t round = 0; round < 4; ++round) GameMode_SetRoundSeriesLength(0, round, 7);
  GameMode_FillBracket(&r);
  if (!games || count <= 0) return;
  int32_t i = 0;
  while (i < count && !RosterData_IsGameKind3(&games[i])) ++i;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(0);
  for (; i < count; ++i) {
    const SCHEDULE_GAME* game = &games[i];
    const uint8_t home = BKL::SlotOf(RosterData_GetGameTeam0(game));
    const uint8_t away = BKL::SlotOf(RosterData_GetGameTeam1(game));
    if (home == GAMEMODE_BRACKET_NO_TEAM || away == GAMEMODE_BRACKET_NO_TEAM) continue;
    for (int32_t s = 0; s < GAMEMODE_BRACKET_SERIES_COUNT; ++s) {
      const int32_t a = BKL::TeamA(&b->series[s]), c = BKL::TeamB(&b->series[s]);
      if ((a == home && c == away) || (a == away && c == home)) {
        GameMode_RecordSeriesGame(0, s, game);
        break;
      }
    }
  }
}

int32_t GameMode_SetupBracketFromKey(uint32_t key) {
  GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(-1);
  for (int32_t i = 0; i < BKL::key_row_count; ++i) {
    const GAMEMODE_BRACKET_KEY_ROW& row = BKL::key_rows[i];
    if (row.key != key || !BKL::ValidBracket(row.bracket)) continue;
    if (r.bracket < 0) r.bracket = row.bracket;
    if (!BKL::ValidBracket(row.source_bracket) || row.source_place < 0 || row.source_place >= 8 ||
        row.target_seed < 0 || row.target_seed >= 2)
      continue;
    r.seeds[0][row.target_seed] = GameMode_GetBracket(row.source_bracket)->bytes32[row.source_place];
  }
  if (r.bracket < 0) return 0;
  r.team_count = 2;
  r.half_count = 1;
  r.start = BKL::EveningAfter(GameMode_GetLeagueDate(), 2);
  return GameMode_FillBracket(&r);
}

void GameMode_ScheduleSeriesGames(GAMEMODE_BRACKET_SERIES* series, LEAGUE_DATE start) {
  if (!series) return;
  const int32_t a = BKL::TeamA(series), b = BKL::TeamB(series);
  if (a == GAMEMODE_BRACKET_NO_TEAM || b == GAMEMODE_BRACKET_NO_TEAM) return;
  int32_t bracket_index = 0, index = 0;
  if (!BKL::Locate(series, &bracket_index, &index)) return;
  const int32_t owner = GAMEMODE_SERIES_OWNER::Get(series->word0) & 1;
  const GAMEMODE_BRACKET* bracket = GameMode_GetBracket(owner);
  TEAMDATA* team_a = BKL::TeamOf(a);
  TEAMDATA* team_b = BKL::TeamOf(b);
  const int32_t rule = GAMEMODE_BRACKET_HOME_RULE::Get(bracket->word0);
  const int32_t a_home = rule == 0   ? GameMode_CompareSeeds(owner, team_a, team_b)
                         : rule == 1 ? GameMode_CompareTeamRecords(team_a, team_b)
                                     : 0;
  TEAMDATA* home = a_home ? team_a : team_b;
  TEAMDATA* other = a_home ? team_b : team_a;
  if (!start) return;
  GAMEMODE_SERIES_WINS_A::Set(&series->word0, 0);
  GAMEMODE_SERIES_WINS_B::Set(&series->word0, 0);
  GAMEMODE_SERIES_WINNER::Set(&series->word0, GAMEMODE_BRACKET_NO_TEAM);
  const int32_t length = std::clamp(series->value4, 0, GAMEMODE_BRACKET_SERIES_GAMES);
  const uint8_t* pattern = length <= 1   ? BKL::kPattern1
                           : length <= 3 ? BKL::kPattern3
                           : length <= 5 ? BKL::kPattern5
                           : index == 0  ? BKL::kPatternFinal
                                         : BKL::kPattern7;
  const int32_t user = GameMode_IsUserTeam(team_a) || GameMode_IsUserTeam(team_b);
  LEAGUE_DATE date = start & ~31u;
  for (int32_t i = 0; i < length; ++i) {
    date = BKL::EveningAfter(date, BKL::kDayGaps[owner][i]);
    SCHEDULE_GAME* game = date ? RosterData_InsertGame(date) : nullptr;
    if (!game) break;
    GameMode_SetStateValue(&series->values[i], RosterData_GetGameDate(game));
    RosterData_SetGameTeam0(game, pattern[i] ? home : other);
    RosterData_SetGameTeam1(game, pattern[i] ? other : home);
    RosterData_SetGameKind(game, 3);
    if (user) RosterData_SetGameMarkA(game, 1);
    if (owner == 1) RosterData_SetGameEvent(game, 3);
  }
}

// ------------------------------------------------------------ results

int32_t GameMode_OnBracketGameFinished(const SCHEDULE_GAME* game) {
  const uint32_t key = RosterData_GetGameDate(game);
  if (!key) return 0;
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b) {
    const GAMEMODE_BRACKET* bracket = GameMode_GetBracket(b);
    if (GAMEMODE_BRACKET_FORMAT::Get(bracket->word0) == 1) {
      if (BKL::FindGroupGame(bracket, key) >= 0) {
        GameMode_UpdateGroupStandings(b);
        return 1;
      }
      continue;
    }
    for (int32_t s = 0; s < GAMEMODE_BRACKET_SERIES_COUNT; ++s)
      for (int32_t k = 0; k < GAMEMODE_BRACKET_SERIES_GAMES; ++k)
        if (static_cast<uint32_t>(bracket->series[s].values[k]) == key) {
          GameMode_RecordSeriesResult(b, s, game);
          return 1;
        }
  }
  return 0;
}

void GameMode_RecordSeriesResult(int32_t bracket, int32_t series, const SCHEDULE_GAME* game) {
  if (!BKL::ValidBracket(bracket) || !BKL::ValidSeries(series) || !game) return;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  GAMEMODE_BRACKET_SERIES* s = &b->series[series];
  // A decided series takes no further result; a drawn game decides nothing.
  if (BKL::Decided(s)) return;
  TEAMDATA* winner = RosterData_GetGameWinner(game);
  TEAMDATA* loser = RosterData_GetGameLoser(game);
  const int32_t w = BKL::SlotOf(winner);
  if (!winner || winner == loser || (w != BKL::TeamA(s) && w != BKL::TeamB(s))) return;
  const int32_t needed = BKL::WinsNeeded(s);
  if (w != BKL::TeamA(s)) {
    const int32_t wins = BKL::WinsB(s) + 1;
    GAMEMODE_SERIES_WINS_B::Set(&s->word0, wins);
    if (wins >= needed) GAMEMODE_SERIES_WINNER::Set(&s->word0, w);
  } else {
    const int32_t wins = BKL::WinsA(s) + 1;
    GAMEMODE_SERIES_WINS_A::Set(&s->word0, wins);
    if (wins >= needed) GAMEMODE_SERIES_WINNER::Set(&s->word0, w);
  }
  if (!BKL::Decided(s)) return;
  const int32_t round = GameMode_GetRoundOfSeries(series);
  TEAMDATA* series_loser = BKL::TeamOf(w == BKL::TeamA(s) ? BKL::TeamB(s) : BKL::TeamA(s));
  if (series == 0) {
    GameMode_SetStateValue(&b->bytes32[0], w);
    GameMode_SetStateValue(&b->bytes32[1], BKL::SlotOf(series_loser));
    GameMode_FinishBracket(bracket);
  }
  if (BKL::IsLeagueTeam(series_loser) && BKL::services.set_team_playoff_result)
    BKL::services.set_team_playoff_result(series_loser, BKL::kLoserResultByRound[round], winner);
  // The games the series no longer needs leave the schedule.
  for (int32_t k = std::min(BKL::WinsA(s) + BKL::WinsB(s), GAMEMODE_BRACKET_SERIES_GAMES);
       k < GAMEMODE_BRACKET_SERIES_GAMES; ++k) {
    if (!s->values[k]) continue;
    RosterData_RemoveGameByDate(static_cast<uint32_t>(s->values[k]));
    GameMode_SetStateValue(&s->values[k], 0);
  }
  if (bracket == 0) {
    const int32_t mode = GameMode_GetLeagueMode();
    if (mode == 1 || mode == 3) {
      GameMode_RecordPlayoffSeries(winner, series_loser, round);
      if (series != 0 && !GameMode_GetOnlineFranchise()) GameMode_ShowUserTeamMessage(series_loser);
    } else if (mode == 2) {
      GameMode_ShowUserTeamMessage(series_loser);
    }
  }
  if (series != 0) GameMode_AdvanceSeriesWinner(bracket, series, winner, BKL::EveningAfter(GameMode_GetLeagueDate(), 2));
  const int32_t notice = BKL::services.get_playoff_notice_setting ? BKL::services.get_playoff_notice_setting() : 0;
  if ((series == 0 && (notice == 1 || notice == 2)) || (series != 0 && notice == 1 && BKL::RoundComplete(b, round)))
    GameMode_RequestCalendarStop(1);
}

void GameMode_RecordSeriesGame(int32_t bracket, int32_t series, const SCHEDULE_GAME* game) {
  if (!BKL::ValidBracket(bracket) || !BKL::ValidSeries(series) || !game) return;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  GAMEMODE_BRACKET_SERIES* s = &b->series[series];
  if (BKL::Decided(s)) return;
  const uint32_t key = RosterData_GetGameDate(game);
  if (RosterData_GetGameStatus(game) != 2) {
    for (int32_t& slot : s->values)
      if (!slot) {
        GameMode_SetStateValue(&slot, key);
        break;
      }
    return;
  }
  const int32_t played = BKL::WinsA(s) + BKL::WinsB(s);
  const int32_t w = BKL::SlotOf(RosterData_GetGameWinner(game));
  if (played >= GAMEMODE_BRACKET_SERIES_GAMES || (w != BKL::TeamA(s) && w != BKL::TeamB(s))) return;
  GameMode_SetStateValue(&s->values[played], key);
  int32_t wins;
  if (w == BKL::TeamA(s)) {
    wins = BKL::WinsA(s) + 1;
    GAMEMODE_SERIES_WINS_A::Set(&s->word0, wins);
  } else {
    wins = BKL::WinsB(s) + 1;
    GAMEMODE_SERIES_WINS_B::Set(&s->word0, wins);
  }
  if (wins < BKL::WinsNeeded(s)) return;
  GAMEMODE_SERIES_WINNER::Set(&s->word0, w);
  if (series == 0) {
    GameMode_SetStateValue(&b->bytes32[0], w);
    GameMode_SetStateValue(&b->bytes32[1], w == BKL::TeamA(s) ? BKL::TeamB(s) : BKL::TeamA(s));
  } else {
    GameMode_AdvanceSeriesWinner(bracket, series, BKL::TeamOf(w), 0);
  }
}

void GameMode_AdvanceSeriesWinner(int32_t bracket, int32_t series, TEAMDATA* team, LEAGUE_DATE date) {
  if (!BKL::ValidBracket(bracket) || series < 1 || series >= GAMEMODE_BRACKET_SERIES_COUNT) return;
  const uint8_t slot = BKL::SlotOf(team);
  if (slot == GAMEMODE_BRACKET_NO_TEAM) return;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  const int32_t parent = (series - 1) / 2;
  GAMEMODE_BRACKET_SERIES* p = &b->series[parent];
  if (BKL::TeamA(p) == slot || BKL::TeamB(p) == slot) return;
  GAMEMODE_SERIES_OWNER::Set(&p->word0, bracket);
  if (BKL::TeamA(p) == GAMEMODE_BRACKET_NO_TEAM) {
    GAMEMODE_SERIES_TEAM_A::Set(&p->word0, slot);
  } else {
    GAMEMODE_SERIES_TEAM_B::Set(&p->word0, slot);
    const int32_t a = BKL::TeamA(p);
    // Team A is always the better seed.
    if (GameMode_GetSeedPosition(bracket, team) < GameMode_GetSeedPosition(bracket, BKL::TeamOf(a))) {
      GAMEMODE_SERIES_TEAM_A::Set(&p->word0, slot);
      GAMEMODE_SERIES_TEAM_B::Set(&p->word0, a);
    }
  }
  const int32_t round = GameMode_GetRoundOfSeries(parent);
  for (int32_t s = BKL::kFirstSeriesOfRound[round]; s < BKL::kFirstSeriesOfRound[round + 1]; ++s)
    if (BKL::TeamA(&b->series[s]) == GAMEMODE_BRACKET_NO_TEAM || BKL::TeamB(&b->series[s]) == GAMEMODE_BRACKET_NO_TEAM)
      return;
  for (int32_t s = BKL::kFirstSeriesOfRound[round]; s < BKL::kFirstSeriesOfRound[round + 1]; ++s)
    GameMode_ScheduleSeriesGames(&b->series[s], date);
}

void GameMode_RecordPlayoffSeries(TEAMDATA* winner, TEAMDATA* loser, int32_t round) {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode != 1 && mode != 3) return;
  const GAMEMODE_BRACKET_SERVICES& sv = BKL::services;
  if ((round == 3 || round == 1) && sv.franchise_playoff_progress) sv.franchise_playoff_progress(winner);
  if (round == 1 && sv.franchise_add_finals_appearance) sv.franchise_add_finals_appearance(winner);
  if (sv.franchise_round_step) {
    sv.franchise_round_step(winner, round, 1);
    sv.franchise_round_step(loser, round, 0);
  }
  if (mode == 3) {
    TEAMDATA* career = sv.career_get_team ? sv.career_get_team() : nullptr;
    if (career && career == winner) {
      static constexpr int32_t kMilestone[4] = {0, 3, 2, 1};
      if (round >= 1 && round <= 3 && sv.career_post_milestone) sv.career_post_milestone(kMilestone[round]);
      const int32_t flag = sv.career_is_flag_set ? sv.career_is_flag_set() : 0;
      if (round == 0 && !flag && sv.career_post_championship) sv.career_post_championship();
    }
    return;
  }
  if (GameMode_IsUserTeam(loser) && sv.franchise_post_elimination_news) sv.franchise_post_elimination_news(loser, round);
  if (round == 0 && GameMode_IsUserTeam(winner) && !GameMode_GetOnlineFranchise() && sv.franchise_record_championship)
    sv.franchise_record_championship(winner, RosterData_GetDateYear(GameMode_GetLeagueDate()));
}

void GameMode_FinishBracket(int32_t bracket) {
  if (!BKL::ValidBracket(bracket)) return;
  const GAMEMODE_BRACKET_SERIES* final = &GameMode_GetBracket(bracket)->series[0];
  const int32_t w = BKL::Winner(final);
  if (w == GAMEMODE_BRACKET_NO_TEAM) return;
  TEAMDATA* champion = BKL::TeamOf(w);
  TEAMDATA* runner_up = BKL::TeamOf(w == BKL::TeamA(final) ? BKL::TeamB(final) : BKL::TeamA(final));
  if (bracket == 1) {
    GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT, 0);
    return;
  }
  const int32_t loser_wins = w == BKL::TeamA(final) ? BKL::WinsB(final) : BKL::WinsA(final);
  if (BKL::services.record_finals_result)
    BKL::services.record_finals_result(champion, runner_up, BKL::WinsNeeded(final), loser_wins);
  GameMode_ShowChampionMessage(bracket);
  if (BKL::services.set_team_playoff_result)
    BKL::services.set_team_playoff_result(champion, BKL::kChampionResult, runner_up);
}

void GameMode_UpdateGroupStandings(int32_t bracket) {
  if (!BKL::ValidBracket(bracket)) return;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  struct TALLY {
    int32_t position, points, difference, scored;
  };
  TALLY tally[GAMEMODE_BRACKET_SEEDS];
  for (int32_t p = 0; p < GAMEMODE_BRACKET_SEEDS; ++p) tally[p] = {p, 0, 0, 0};
  for (int32_t i = 0; i < GAMEMODE_BRACKET_GROUP_GAMES && b->values40[i]; ++i) {
    const SCHEDULE_GAME* game = RosterData_FindScheduledGame(static_cast<uint32_t>(b->values40[i]));
    if (!game) break;
    if (RosterData_GetGameStatus(game) != 2) return;
    int32_t side[2] = {-1, -1};
    for (int32_t k = 0; k < 2; ++k) {
      const uint8_t slot = BKL::SlotOf(RosterData_GetGameTeam(game, k));
      for (int32_t p = 0; p < GAMEMODE_BRACKET_SEEDS && slot != GAMEMODE_BRACKET_NO_TEAM; ++p)
        if (b->rows[0][p] == slot) side[k] = p;
    }
    if (side[0] < 0 || side[1] < 0) continue;
    const int32_t score[2] = {RosterData_GetGameScore(game, 0), RosterData_GetGameScore(game, 1)};
    for (int32_t k = 0; k < 2; ++k) {
      TALLY& t = tally[side[k]];
      t.scored += score[k];
      t.difference += score[k] - score[1 - k];
      t.points += score[k] > score[1 - k] ? 3 : score[k] == score[1 - k] ? 1 : 0;
    }
  }
  std::stable_sort(tally, tally + GAMEMODE_BRACKET_SEEDS, [](const TALLY& x, const TALLY& y) {
    if (x.points != y.points) return x.points > y.points;
    if (x.difference != y.difference) return x.difference > y.difference;
    return x.scored > y.scored;
  });
  const int32_t teams = std::clamp(b->value4064, 0, GAMEMODE_BRACKET_SEEDS);
  for (int32_t place = 0; place < GAMEMODE_BRACKET_SEEDS; ++place)
    GameMode_SetStateValue(&b->bytes32[place], place < teams ? b->rows[0][tally[place].position] : GAMEMODE_BRACKET_NO_TEAM);
  GameMode_SetupBracketFromKey(static_cast<uint32_t>(bracket));
}

// ------------------------------------------------------------ queries

GAMEMODE_BRACKET_SERIES* GameMode_GetSeries(int32_t bracket, int32_t series) {
  if (!BKL::ValidBracket(bracket) || !BKL::ValidSeries(series)) return nullptr;
  return &GameMode_GetBracket(bracket)->series[series];
}
int32_t GameMode_GetRoundOfSeries(int32_t series) {
  if (!BKL::ValidSeries(series)) return GAMEMODE_BRACKET_NO_ROUND;
  return series == 0 ? 0 : series <= 2 ? 1 : series <= 6 ? 2 : 3;
}
int32_t GameMode_GetFirstSeriesOfRound(int32_t round) {
  return round >= 0 && round <= 3 ? BKL::kFirstSeriesOfRound[round] : GAMEMODE_BRACKET_SERIES_COUNT;
}
TEAMDATA* GameMode_GetSeriesTeamA(const GAMEMODE_BRACKET_SERIES* s) { return s ? BKL::TeamOf(BKL::TeamA(s)) : nullptr; }
TEAMDATA* GameMode_GetSeriesTeamB(const GAMEMODE_BRACKET_SERIES* s) { return s ? BKL::TeamOf(BKL::TeamB(s)) : nullptr; }
TEAMDATA* GameMode_GetSeriesWinner(const GAMEMODE_BRACKET_SERIES* s) { return s ? BKL::TeamOf(BKL::Winner(s)) : nullptr; }
int32_t GameMode_GetSeriesTeamAWins(const GAMEMODE_BRACKET_SERIES* s) { return s ? BKL::WinsA(s) : 0; }
int32_t GameMode_GetSeriesTeamBWins(const GAMEMODE_BRACKET_SERIES* s) { return s ? BKL::WinsB(s) : 0; }
int32_t GameMode_GetSeriesGamesPlayed(const GAMEMODE_BRACKET_SERIES* s) { return s ? BKL::WinsA(s) + BKL::WinsB(s) : 0; }
int32_t GameMode_GetSeriesLength(const GAMEMODE_BRACKET_SERIES* s) { return s ? s->value4 : 0; }
uint32_t GameMode_GetSeriesGameDate(const GAMEMODE_BRACKET_SERIES* s, int32_t game) {
  if (!s || game < 0 || game >= GAMEMODE_BRACKET_SERIES_GAMES) return 0;
  return static_cast<uint32_t>(s->values[game]);
}
int32_t GameMode_SeriesHasGames(const GAMEMODE_BRACKET_SERIES* s) { return GameMode_GetSeriesGameDate(s, 0) != 0; }
uint32_t GameMode_GetSeriesNextGameDate(const GAMEMODE_BRACKET_SERIES* s) {
  if (!s || BKL::Decided(s)) return 0;
  return GameMode_GetSeriesGameDate(s, BKL::WinsA(s) + BKL::WinsB(s));
}

GAMEMODE_BRACKET_SERIES* GameMode_FindSeriesOfTeamInRound(int32_t bracket, int32_t round, const TEAMDATA* team) {
  if (!BKL::ValidBracket(bracket) || round < 0 || round > 3) return nullptr;
  const uint8_t slot = BKL::SlotOf(team);
  if (slot == GAMEMODE_BRACKET_NO_TEAM) return nullptr;
  GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  for (int32_t s = BKL::kFirstSeriesOfRound[round]; s < BKL::kFirstSeriesOfRound[round + 1]; ++s)
    if (BKL::TeamA(&b->series[s]) == slot || BKL::TeamB(&b->series[s]) == slot) return &b->series[s];
  return nullptr;
}
GAMEMODE_BRACKET_SERIES* GameMode_FindSeriesOfTeam(int32_t bracket, const TEAMDATA* team) {
  for (int32_t round = 0; round < 4; ++round)
    if (GAMEMODE_BRACKET_SERIES* s = GameMode_FindSeriesOfTeamInRound(bracket, round, team)) return s;
  return nullptr;
}

GAMEMODE_BRACKET_SERIES* GameMode_FindSeriesOfGame(const SCHEDULE_GAME* game) {
  const uint32_t key = RosterData_GetGameDate(game);
  if (!key) return nullptr;
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b)
    for (GAMEMODE_BRACKET_SERIES& s : GameMode_GetBracket(b)->series)
      for (int32_t date : s.values)
        if (static_cast<uint32_t>(date) == key) return &s;
  return nullptr;
}
int32_t GameMode_GetGameIndexInSeries(const SCHEDULE_GAME* game) {
  const GAMEMODE_BRACKET_SERIES* s = GameMode_FindSeriesOfGame(game);
  if (!s) return -1;
  const uint32_t key = RosterData_GetGameDate(game);
  for (int32_t k = 0; k < GAMEMODE_BRACKET_SERIES_GAMES; ++k)
    if (static_cast<uint32_t>(s->values[k]) == key) return k;
  return -1;
}
int32_t GameMode_GetRoundOfGame(const SCHEDULE_GAME* game) {
  int32_t b = 0, s = 0;
  if (!BKL::Locate(GameMode_FindSeriesOfGame(game), &b, &s)) return GAMEMODE_BRACKET_NO_ROUND;
  return GameMode_GetRoundOfSeries(s);
}
int32_t GameMode_GetBracketOfGame(const SCHEDULE_GAME* game) {
  int32_t b = 0, s = 0;
  return BKL::Locate(GameMode_FindSeriesOfGame(game), &b, &s) ? b : -1;
}
int32_t GameMode_GetRoundOfScheduledGame(const SCHEDULE_GAME* game) { return GameMode_GetRoundOfGame(game); }

int32_t GameMode_ShowSeriesGames(void* page, int32_t bracket) {
  if (!BKL::ValidBracket(bracket)) return 0;
  const int32_t selected = BKL::services.get_selected_series ? BKL::services.get_selected_series() : 0;
  const GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(bracket, selected);
  if (!s) return 0;
  SCHEDULE_GAME* games[GAMEMODE_BRACKET_SERIES_GAMES];
  int32_t count = 0;
  const int32_t played = std::min(GameMode_GetSeriesGamesPlayed(s), GAMEMODE_BRACKET_SERIES_GAMES);
  for (int32_t k = 0; k < played; ++k)
    if (SCHEDULE_GAME* game = RosterData_FindScheduledGame(static_cast<uint32_t>(s->values[k]))) games[count++] = game;
  if (!count) return 0;
  if (BKL::services.show_game_list) BKL::services.show_game_list(page, games, count, -1, 1);
  return 1;
}

uint32_t GameMode_GetEarliestSeriesGameDate(int32_t bracket) {
  if (!BKL::ValidBracket(bracket)) return 0;
  uint32_t earliest = 0;
  for (const GAMEMODE_BRACKET_SERIES& s : GameMode_GetBracket(bracket)->series)
    for (int32_t date : s.values) {
      const uint32_t d = static_cast<uint32_t>(date);
      if (d && (!earliest || d < earliest)) earliest = d;
    }
  return earliest;
}

int32_t GameMode_HasBracketStarted(int32_t bracket) {
  if (!BKL::ValidBracket(bracket)) return 0;
  const GAMEMODE_BRACKET* b = GameMode_GetBracket(bracket);
  if (GAMEMODE_BRACKET_FORMAT::Get(b->word0) == 1) return b->values40[0] != 0;
  return GameMode_GetEarliestSeriesGameDate(bracket) != 0;
}

int32_t GameMode_IsTeamAliveInPlayoffs(const TEAMDATA* team) {
  const uint8_t slot = BKL::SlotOf(team);
  if (slot == GAMEMODE_BRACKET_NO_TEAM) return 0;
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b) {
    const GAMEMODE_BRACKET* bracket = GameMode_GetBracket(b);
    if (GAMEMODE_BRACKET_FORMAT::Get(bracket->word0) != 0) continue;
    for (const GAMEMODE_BRACKET_SERIES& s : bracket->series)
      if (BKL::TeamA(&s) == slot || BKL::TeamB(&s) == slot) return !BKL::Decided(&s) || BKL::Winner(&s) == slot;
  }
  return 0;
}

int32_t GameMode_IsTeamSeeded(const TEAMDATA* team) {
  const uint8_t slot = BKL::SlotOf(team);
  if (slot == GAMEMODE_BRACKET_NO_TEAM) return 0;
  for (int32_t b = 0; b < GAMEMODE_BRACKET_COUNT; ++b)
    for (const auto& half : GameMode_GetBracket(b)->rows)
      for (uint8_t seed : half)
        if (seed == slot) return 1;
  return 0;
}

int32_t GameMode_GetSeedPosition(int32_t bracket, const TEAMDATA* team) {
  const uint8_t slot = BKL::SlotOf(team);
  if (!BKL::ValidBracket(bracket) || slot == GAMEMODE_BRACKET_NO_TEAM) return 0;
  for (const auto& half : GameMode_GetBracket(bracket)->rows)
    for (int32_t p = 0; p < GAMEMODE_BRACKET_SEEDS; ++p)
      if (half[p] == slot) return p;
  return 0;
}

TEAMDATA* GameMode_GetSeedTeam(int32_t bracket, int32_t half, int32_t position) {
  if (!BKL::ValidBracket(bracket) || half < 0 || half > 1 || position < 0 || position >= GAMEMODE_BRACKET_SEEDS)
    return nullptr;
  return BKL::TeamOf(GameMode_GetBracket(bracket)->rows[half][position]);
}
TEAMDATA* GameMode_GetResultTeam(int32_t bracket, int32_t place) {
  if (!BKL::ValidBracket(bracket) || place < 0 || place >= GAMEMODE_BRACKET_SEEDS) return nullptr;
  return BKL::TeamOf(GameMode_GetBracket(bracket)->bytes32[place]);
}
uint32_t GameMode_GetBracketName(int32_t bracket) {
  return BKL::ValidBracket(bracket) ? static_cast<uint32_t>(GameMode_GetBracket(bracket)->value4060) : 0;
}
int32_t GameMode_GetBracketEntrantCount(int32_t bracket) {
  return BKL::ValidBracket(bracket) ? GameMode_GetBracket(bracket)->value4064 : 0;
}

int32_t GameMode_CompareSeeds(int32_t bracket, const TEAMDATA* t1, const TEAMDATA* t2) {
  return GameMode_GetSeedPosition(bracket, t1) < GameMode_GetSeedPosition(bracket, t2);
}
int32_t GameMode_CompareTeamRecords(const TEAMDATA* t1, const TEAMDATA* t2) {
  int32_t w1 = 0, l1 = 0, w2 = 0, l2 = 0;
  if (t1) RosterData_GetTeamRecordInRange(t1, 0, 0xFFFFFFFFu, &w1, &l1, nullptr);
  if (t2) RosterData_GetTeamRecordInRange(t2, 0, 0xFFFFFFFFu, &w2, &l2, nullptr);
  return w1 - l1 > w2 - l2;
}

void GameMode_ShowChampionMessage(int32_t bracket) {
  if (!BKL::ValidBracket(bracket) || GameMode_GetOnlineFranchise()) return;
  if (BKL::services.is_champion_message_forbidden && BKL::services.is_champion_message_forbidden()) return;
  TEAMDATA* champion = GameMode_GetResultTeam(bracket, 0);
  if (!champion || !BKL::services.show_champion_message) return;
  BKL::services.show_champion_message(GameMode_GetBracketName(bracket), champion, GameMode_IsUserTeam(champion));
}

void GameMode_ShowUserTeamMessage(TEAMDATA* team) {
  if (team && GameMode_IsUserTeam(team) && BKL::services.show_user_team_message)
    BKL::services.show_user_team_message(team);
}

int32_t GameMode_GetSeriesStateOfGame(const SCHEDULE_GAME* game, const TEAMDATA* winner, int32_t* round,
                                      int32_t* winner_wins, int32_t* loser_wins, int32_t* decided) {
  const GAMEMODE_BRACKET_SERIES* series = GameMode_FindSeriesOfGame(game);
  if (!series) return 0;
  const int32_t a = GameMode_GetSeriesTeamAWins(series), b = GameMode_GetSeriesTeamBWins(series);
  const bool winner_is_a = GameMode_GetSeriesTeamA(series) == winner;
  if (round) *round = GameMode_GetRoundOfGame(game);
  if (winner_wins) *winner_wins = winner_is_a ? a : b;
  if (loser_wins) *loser_wins = winner_is_a ? b : a;
  if (decided) *decided = GameMode_GetSeriesWinner(series) != nullptr;
  return 1;
}
