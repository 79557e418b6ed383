#include "league/game_mode/career/career_marquee.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"

namespace career_marquee_local {

MARQUEE_TABLE table = {{}, 0, -1, {-1, -1, -1, -1}, 0};
GAMEMODE_MARQUEE_SERVICES services = {};

constexpr int32_t kPriority[GAMEMODE_MARQUEE_KINDS] = {0, 2, 2, 2, 3, 4, 1, 6, 5, 7, 7, 7};
constexpr int32_t kDuelThreshold[6] = {85, 84, 83, 84, 81, 100};
constexpr int32_t kDuelThresholdSeason1[6] = {84, 84, 82, 82, 80, 100};
constexpr int32_t kGamesLeftForRaces = 13;
constexpr uint32_t kThirtyDays = 0x1e0000u;  // 30 in the day field of a key
constexpr float kCloseSeriesMargin = 8.0f;

PLAYERDATA* CareerPlayer() { return GameMode_GetCareerPlayer(); }
TEAMDATA* CareerTeam() { return GameMode_GetCareerPlayerTeam(); }

int32_t InCareerLeague() { return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 4; }

int32_t Balance(const TEAMDATA* team) {
  return RosterData_GetTeamCurrentStat(team, 0) - RosterData_GetTeamCurrentStat(team, 1);
}

int32_t IsRegular(const SCHEDULE_GAME* game) { return RosterData_GetGameKind(game) == 0; }

int32_t IsRival(const TEAMDATA* team, const TEAMDATA* opponent) {
  if (!services.get_rival_team || !team || !opponent) return 0;
  for (int32_t k = 0; k < 3; ++k)
    if (services.get_rival_team(team, k) == opponent) return 1;
  return 0;
}

// The first entry whose date is not below the date.
int32_t LowerBound(uint32_t date) {
  int32_t lo = 0;
  int32_t hi = table.count;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    if (table.entries[mid].date < date) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The series of S still being played, in either bracket.
GAMEMODE_BRACKET_SERIES* OpenSeriesOf(const TEAMDATA* team) {
  for (int32_t b = 0; b < 2; ++b)
    for (int32_t s = 0; s < 15; ++s) {
      GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(b, s);
      if (!series) continue;
      if (GameMode_GetSeriesTeamA(series) != team && GameMode_GetSeriesTeamB(series) != team) continue;
      if (GameMode_GetSeriesNextGameDate(series)) return series;
    }
  return nullptr;
}

int32_t SeriesWinsOf(const GAMEMODE_BRACKET_SERIES* series, const TEAMDATA* team) {
  return GameMode_GetSeriesTeamA(series) == team ? GameMode_GetSeriesTeamAWins(series)
                                                 : GameMode_GetSeriesTeamBWins(series);
}

}  // namespace career_marquee_local

namespace CML = career_marquee_local;

void GameMode_SetMarqueeServices(const GAMEMODE_MARQUEE_SERVICES* services) {
  CML::services = services ? *services : GAMEMODE_MARQUEE_SERVICES{};
}
const GAMEMODE_MARQUEE_SERVICES& GameMode_GetMarqueeServices() { return CML::services; }

// ------------------------------------------------------------ the table

MARQUEE_TABLE* GameMode_GetMarqueeTable() { return &CML::table; }

void GameMode_ResetMarqueeTable() { CML::table = MARQUEE_TABLE{{}, 0, -1, {-1, -1, -1, -1}, 0}; }

void GameMode_ClearMarqueeEntries() {
  std::memset(CML::table.entries, 0, sizeof(CML::table.entries));
  CML::table.count = 0;
}

int32_t GameMode_GetMarqueeSize() { return static_cast<int32_t>(sizeof(MARQUEE_TABLE)); }

void GameMode_WriteMarqueeTable(void* buffer) {
  if (buffer) std::memcpy(buffer, &CML::table, sizeof(MARQUEE_TABLE));
}

int32_t GameMode_ValidateMarqueeTable(const void* buffer) {
  if (!buffer) return 0;
  int32_t count = 0;
  std::memcpy(&count, static_cast<const uint8_t*>(buffer) + offsetof(MARQUEE_TABLE, count), sizeof(count));
  return count >= 0 && count <= GAMEMODE_MARQUEE_ENTRIES ? 1 : 0;
}

int32_t GameMode_ReadMarqueeTable(const void* buffer) {
  if (!GameMode_ValidateMarqueeTable(buffer)) return 0;
  std::memcpy(&CML::table, buffer, sizeof(MARQUEE_TABLE));
  return 1;
}

const GAMEMODE_CAREER_SECTION* GameMode_GetMarqueeSection() {
  static const GAMEMODE_CAREER_SECTION section = {
      GameMode_GetMarqueeSize, GameMode_WriteMarqueeTable, GameMode_ValidateMarqueeTable,
      [](const void* buffer) { GameMode_ReadMarqueeTable(buffer); }};
  return &section;
}

int32_t GameMode_GetMarqueeCount() { return CML::table.count; }

int32_t GameMode_IsMarqueeDate(uint32_t date) {
  const int32_t i = CML::LowerBound(date);
  return i < CML::table.count && CML::table.entries[i].date == date ? 1 : 0;
}

int32_t GameMode_GetNextMarqueeKind() { return CML::table.entries[0].kind; }

void GameMode_InsertMarqueeEntry(int32_t index, const SCHEDULE_GAME* game, int32_t kind) {
  MARQUEE_TABLE& t = CML::table;
  if (t.count >= GAMEMODE_MARQUEE_ENTRIES || index < 0 || index > t.count) return;
  std::memmove(&t.entries[index + 1], &t.entries[index], sizeof(MARQUEE_ENTRY) * (t.count - index));
  t.entries[index] = {RosterData_GetGameDate(game), kind};
  ++t.count;
}

void GameMode_RemoveMarqueeEntry(int32_t index) {
  MARQUEE_TABLE& t = CML::table;
  if (index < 0 || index >= t.count) return;
  std::memmove(&t.entries[index], &t.entries[index + 1], sizeof(MARQUEE_ENTRY) * (t.count - index - 1));
  --t.count;
  t.entries[t.count] = {0, 0};
}

// ------------------------------------------------------------ kinds

int32_t GameMode_GetMarqueePriority(int32_t kind) {
  return kind >= 0 && kind < GAMEMODE_MARQUEE_KINDS ? CML::kPriority[kind] : 0;
}

int32_t GameMode_ChooseMarqueeKind(const int32_t flags[GAMEMODE_MARQUEE_KINDS]) {
  int32_t best = 0;
  for (int32_t kind = 1; kind < GAMEMODE_MARQUEE_KINDS; ++kind)
    if (flags[kind] && CML::kPriority[kind] > CML::kPriority[best]) best = kind;
  return best;
}

int32_t GameMode_IsPlayoffRaceGame(const TEAMDATA* opponent, const TEAMDATA* team) {
  if (!opponent || !team) return 0;
  if (CML::services.update_standings) CML::services.update_standings(0);
  const int32_t a = GameMode_GetPlayoffSeed(opponent);
  const int32_t b = GameMode_GetPlayoffSeed(team);
  const int32_t m = CML::Balance(opponent) - CML::Balance(team);
  if (a <= 7 && std::abs(a - b) == 1 && std::abs(m) <= 2) return 1;
  if (a == 7 && b > 7 && m < 3) return 1;
  if (a > 7 && b == 7 && m > -3) return 1;
  return 0;
}

int32_t GameMode_IsDivisionLeadGame(const TEAMDATA* team, const TEAMDATA* opponent) {
  if (!team || !opponent) return 0;
  const int32_t division = GameMode_GetTeamDivision(team);
  if (division != GameMode_GetTeamDivision(opponent)) return 0;
  if (CML::services.begin_standings_comparison) CML::services.begin_standings_comparison();
  const TEAMDATA* leader = nullptr;
  const int32_t count = GameMode_CountDivisionTeams(division);
  for (int32_t n = 0; n < count; ++n) {
    const TEAMDATA* other = GameMode_GetDivisionTeam(division, n);
    if (!other) continue;
    if (!leader) {
      leader = other;
      continue;
    }
    const int32_t d[2] = {CML::Balance(other), CML::Balance(leader)};
    const int32_t ahead = d[0] > d[1] ||
                          (d[0] == d[1] && CML::services.is_ahead_in_standings &&
                           CML::services.is_ahead_in_standings(other, leader, d));
    if (ahead) leader = other;
  }
  if (CML::services.end_standings_comparison) CML::services.end_standings_comparison();
  if (leader != team && leader != opponent) return 0;
  return RosterRecord_GetGamesRemaining(team) >= std::abs(CML::Balance(opponent) - CML::Balance(team)) ? 1 : 0;
}

int32_t GameMode_IsStarPlayer(const PLAYERDATA* player) {
  return player && GameMode_IsListedStarPlayer(player->unique_id) ? 1 : 0;
}

PLAYERDATA* GameMode_FindStarDuel(const SCHEDULE_GAME* game, PLAYERDATA** player_out) {
  if (player_out) *player_out = nullptr;
  PLAYERDATA* career = CML::CareerPlayer();
  TEAMDATA* team = CML::CareerTeam();
  if (!game || !career || !team) return nullptr;
  const int32_t position = RosterRecord_ReadField(career, PLAYERDATA_POSITION);
  if (position > 4 || team->starters[position].get() != career) return nullptr;
  TEAMDATA* opponent = RosterData_GetGameOpponent(game, team);
  PLAYERDATA* rival = opponent ? opponent->starters[position].get() : nullptr;
  if (!rival) return nullptr;
  const float overall = RosterRecord_GetOverallFraction(rival);
  const int32_t season = GameMode_GetSeasonIndex();
  const int32_t holds = (overall >= CML::kDuelThreshold[position] * 0.01f && season >= 2) ||
                        (overall >= CML::kDuelThresholdSeason1[position] * 0.01f && season == 1) ||
                        GameMode_IsStarPlayer(rival);
  if (!holds) return nullptr;
  if (player_out) *player_out = rival;
  return rival;
}

SCHEDULE_GAME* GameMode_GetDebutGame() {
  const TEAMDATA* team = CML::CareerTeam();
  if (!team) return nullptr;
  for (SCHEDULE_GAME* game = RosterData_GetFirstGameOfTeam(team); game;
       game = RosterData_GetNextGameOfTeam(game, team))
    if (CML::IsRegular(game)) return game;
  return nullptr;
}

int32_t GameMode_IsCareerPlayerOnLeagueTeam() {
  const TEAMDATA* team = CML::CareerTeam();
  if (!team) return 0;
  return GameMode_GetTeamDivision(team) < 6 || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4 ? 1 : 0;
}

int32_t GameMode_ClassifyMarqueeGame(const SCHEDULE_GAME* game, int32_t* kind_out) {
  if (kind_out) *kind_out = 0;
  if (!game || RosterData_GetGameDate(game) < GameMode_GetLeagueDate()) return 0;
  PLAYERDATA* career = CML::CareerPlayer();
  TEAMDATA* team = CML::CareerTeam();
  if (!career || !team || !RosterData_GameInvolvesTeam(game, team)) return 0;
  const TEAMDATA* opponent = RosterData_GetGameOpponent(game, team);
  const uint32_t date = RosterData_GetGameDate(game);
  int32_t flags[GAMEMODE_MARQUEE_KINDS] = {};
  if (CML::IsRegular(game)) {
    const int32_t late = RosterRecord_GetGamesRemaining(team) < CML::kGamesLeftForRaces;
    flags[1] = CML::IsRival(team, opponent);
    flags[2] = opponent && opponent->team_id == CML::table.eliminator_id;
    flags[4] = late && GameMode_IsPlayoffRaceGame(opponent, team);
    flags[5] = late && GameMode_IsDivisionLeadGame(team, opponent);
    flags[6] = GameMode_FindStarDuel(game, nullptr) != nullptr;
  }
  flags[10] = GameMode_GetDebutGame() == game && GameMode_GetSeasonIndex() == 0 &&
              RosterRecord_ReadField(career, {116, 14, 5, 0}) < 2;
  if (!GameMode_IsCareerFlagSet()) {
    if (CML::table.role_game_date == date) {
      flags[11] = 1;
    } else if (CML::table.role_game_date == 0 && GameMode_GetCareerRole(career, team) == 0) {
      flags[11] = 1;
      CML::table.role_game_date = date;
    }
  }
  if (RosterData_GetGameKind(game) == 3) {
    const GAMEMODE_BRACKET_SERIES* series = GameMode_FindSeriesOfGame(game);
    if (series) {
      const int32_t d = GameMode_GetSeriesGamesPlayed(series);
      const int32_t e = CML::SeriesWinsOf(series, team);
      const int32_t c = d - e;
      flags[7] = e == 3 && c < 3;
      flags[8] = c == 3 && e < 3;
      flags[9] = e == 3 && c == 3;
    }
  }
  const int32_t kind = GameMode_ChooseMarqueeKind(flags);
  if (kind_out) *kind_out = kind;
  return kind != 0 ? 1 : 0;
}

// ------------------------------------------------------------ upkeep

void GameMode_SyncMarqueeRange(uint32_t from, uint32_t to) {
  const TEAMDATA* team = CML::CareerTeam();
  if (!team) return;
  SCHEDULE_GAME* game = RosterData_FindScheduledGame(from);
  if (!game || !RosterData_GameInvolvesTeam(game, team)) game = RosterData_GetNextGameOfTeamAfterDate(team, from);
  while (game && RosterData_GetGameDate(game) <= to) {
    const uint32_t date = RosterData_GetGameDate(game);
    const int32_t i = CML::LowerBound(date);
    int32_t kind = 0;
    if (i < CML::table.count && CML::table.entries[i].date == date) {
      if (!GameMode_ClassifyMarqueeGame(game, &kind)) GameMode_RemoveMarqueeEntry(i);
    } else if (GameMode_ClassifyMarqueeGame(game, &kind)) {
      GameMode_InsertMarqueeEntry(i, game, kind);
    }
    game = RosterData_GetNextGameOfTeam(game, team);
  }
}

void GameMode_RebuildMarqueeTable() {
  GameMode_ClearMarqueeEntries();
  const SCHEDULE_GAME* first = RosterData_GetFirstScheduledGame();
  const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
  if (first && last) GameMode_SyncMarqueeRange(RosterData_GetGameDate(first), RosterData_GetGameDate(last));
}

void GameMode_UpdateMarqueeAfterGame(const TEAMDATA* team, const SCHEDULE_GAME* game) {
  if (!CML::InCareerLeague() || !game) return;
  if (!team) team = CML::CareerTeam();
  if (!team) return;
  const uint32_t date = RosterData_GetGameDate(game);
  const SCHEDULE_GAME* next = RosterData_GetNextGameOfTeamAfterDate(team, date);
  MARQUEE_TABLE& t = CML::table;
  while (t.count >= 1 && date >= t.entries[0].date) GameMode_RemoveMarqueeEntry(0);
  if (RosterData_GetGameKind(game) != 3) {
    if (next) {
      const uint32_t from = RosterData_GetGameDate(next);
      GameMode_SyncMarqueeRange(from, from + CML::kThirtyDays);
    }
    return;
  }
  const GAMEMODE_BRACKET_SERIES* series = GameMode_FindSeriesOfGame(game);
  const TEAMDATA* opponent = RosterData_GetGameOpponent(game, team);
  if (series && opponent) {
    const int32_t d = GameMode_GetSeriesGamesPlayed(series);
    const int32_t f = CML::SeriesWinsOf(series, team);
    if (f == d - 4) t.eliminator_id = opponent->team_id;
    if (d >= 6) {
      int32_t margins = 0;
      int32_t counted = 0;
      for (int32_t k = 0; k < d; ++k) {
        const SCHEDULE_GAME* played = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(series, k));
        if (!played) continue;
        margins += std::abs(RosterData_GetGameScore(played, 0) - RosterData_GetGameScore(played, 1));
        ++counted;
      }
      if (counted && static_cast<float>(margins) / static_cast<float>(counted) < CML::kCloseSeriesMargin) {
        int32_t free_slot = -1;
        int32_t listed = 0;
        for (int32_t s = 0; s < GAMEMODE_MARQUEE_CLOSE_SERIES; ++s) {
          if (t.close_series_ids[s] == opponent->team_id) listed = 1;
          if (t.close_series_ids[s] == -1 && free_slot < 0) free_slot = s;
        }
        if (!listed && free_slot >= 0) t.close_series_ids[free_slot] = opponent->team_id;
      }
    }
  }
  GameMode_AddNextPlayoffGame();
}

void GameMode_AddNextPlayoffGame() {
  const TEAMDATA* team = CML::CareerTeam();
  if (!team || !GameMode_IsPlayoffs()) return;
  const GAMEMODE_BRACKET_SERIES* series = CML::OpenSeriesOf(team);
  if (!series) return;
  const SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesNextGameDate(series));
  int32_t kind = 0;
  if (GameMode_ClassifyMarqueeGame(game, &kind)) GameMode_InsertMarqueeEntry(0, game, kind);
}

void GameMode_ConfirmNextMarqueeGame(const SCHEDULE_GAME* game) {
  MARQUEE_TABLE& t = CML::table;
  if (!game || t.count < 1 || t.entries[0].date != RosterData_GetGameDate(game)) return;
  if (t.entries[0].kind == 6 && !GameMode_FindStarDuel(game, nullptr)) {
    GameMode_RemoveMarqueeEntry(0);
  } else if (t.entries[0].kind == 11 && GameMode_GetCareerRole(CML::CareerPlayer(), CML::CareerTeam()) != 0) {
    GameMode_RemoveMarqueeEntry(0);
    t.role_game_date = 0;
  }
}

void GameMode_OnCareerPlayerMoved(const PLAYERDATA* player) {
  if (GameMode_GetLeagueMode() != 3 || !GameMode_IsCareerPlayerOnLeagueTeam()) return;
  const PLAYERDATA* career = CML::CareerPlayer();
  if (!player || !career || player->unique_id != career->unique_id) return;
  GameMode_ClearMarqueeEntries();
  const int32_t phase = GameMode_GetSeasonPhase();
  if (phase == 13) {
    const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
    const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
    if (current && last) GameMode_SyncMarqueeRange(RosterData_GetGameDate(current), RosterData_GetGameDate(last));
  } else if (phase == 14) {
    GameMode_AddNextPlayoffGame();
  }
}
