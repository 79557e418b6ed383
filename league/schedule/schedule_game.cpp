// The fields of one game entry. Points are bytes: a stored value outside
// 0..255 is clamped rather than wrapped.
#include <cstring>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "league/schedule/schedule.h"

namespace schedule_game_local {

constexpr uint8_t kKindMask = 0x03, kEventShift = 2, kStatusShift = 4, kMarkA = 0x40, kMarkB = 0x80;

int32_t CanWrite() { return RosterData_CanWriteStats(); }

uint32_t TeamField(const SCHEDULE_GAME* game, int32_t side) {
  return side == 0 ? game->teams & 0x3ffu : (game->teams >> 10) & 0x3ffu;
}

void StoreTeamField(SCHEDULE_GAME* game, int32_t side, uint32_t id) {
  const uint32_t shift = side == 0 ? 0 : 10;
  game->teams = (game->teams & ~(0x3ffu << shift)) | ((id & 0x3ffu) << shift);
}

void StoreFlags(SCHEDULE_GAME* game, uint8_t mask, uint8_t value) {
  game->flags = static_cast<uint8_t>((game->flags & ~mask) | (value & mask));
}

uint8_t* PeriodByte(SCHEDULE_GAME* game, int32_t side, int32_t period) {
  if (side < 0 || side > 1 || period < 0 || period > 4) return nullptr;
  if (period == 4) return side == 0 ? &game->home_overtime : &game->away_overtime;
  return side == 0 ? &game->home_points[period] : &game->away_points[period];
}

uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

int32_t TeamGroup(const TEAMDATA* team) { return team ? static_cast<int32_t>(team->word496 >> 26) : -1; }

// Side of the winner (0 or 1), -1 on equal points.
int32_t WinnerSide(const SCHEDULE_GAME* game) {
  const int32_t home = RosterData_GetGameScore(game, 0), away = RosterData_GetGameScore(game, 1);
  return home > away ? 0 : away > home ? 1 : -1;
}

}  // namespace schedule_game_local

namespace SGL = schedule_game_local;

void RosterData_ClearGame(SCHEDULE_GAME* game) {
  if (!game || !SGL::CanWrite()) return;
  std::memset(game, 0, sizeof(*game));
  game->teams = SCHEDULE_NO_TEAM | (SCHEDULE_NO_TEAM << 10);
}

void RosterData_ResetGame(SCHEDULE_GAME* game, uint32_t date) {
  if (!game || !SGL::CanWrite()) return;
  RosterData_ClearGame(game);
  game->key = date;
  game->listed_date = date;
}

void RosterData_ConstructGame(SCHEDULE_GAME* game, const SCHEDULE_SOURCE_GAME* source) {
  if (!game || !source || !SGL::CanWrite()) return;
  RosterData_ResetGame(game, source->date);
  const TEAMDATA* t0 = GameMode_GetTeamBySlot(source->slot0);
  const TEAMDATA* t1 = GameMode_GetTeamBySlot(source->slot1);
  RosterData_SetGameTeam0(game, t0);
  RosterData_SetGameTeam1(game, t1);
  const uint32_t flags = source->flags;
  RosterData_SetGameKind(game, flags & 0x20 ? 1 : flags & 0x08 ? 3 : 2);
  int32_t event = 0;
  if (flags & 0x40) {
    event = 3;
  } else {
    const int32_t g0 = SGL::TeamGroup(t0), g1 = SGL::TeamGroup(t1);
    if ((g0 == 6 && g1 == 7) || (g0 == 7 && g1 == 6)) event = 1;
    else if ((g0 == 16 && g1 == 17) || (g0 == 17 && g1 == 16)) event = 2;
  }
  RosterData_SetGameEvent(game, event);
}

int32_t RosterData_IsGameValid(const SCHEDULE_GAME* game) {
  return game && RosterData_IsValidDate(game->key) && RosterData_GetGameTeam0(game) && RosterData_GetGameTeam1(game)
             ? 1
             : 0;
}

uint32_t RosterData_GetGameDate(const SCHEDULE_GAME* game) { return game ? game->key : 0; }
void RosterData_SetGameDate(SCHEDULE_GAME* game, uint32_t key) {
  if (game && SGL::CanWrite()) game->key = key;
}
uint32_t RosterData_GetGameListedDate(const SCHEDULE_GAME* game) { return game ? game->listed_date : 0; }
void RosterData_SetGameListedDate(SCHEDULE_GAME* game, uint32_t date) {
  if (game && SGL::CanWrite()) game->listed_date = date;
}

int32_t RosterData_GetGameTeamId(const SCHEDULE_GAME* game, int32_t side) {
  if (!game || side < 0 || side > 1) return static_cast<int32_t>(SCHEDULE_NO_TEAM);
  return static_cast<int32_t>(SGL::TeamField(game, side));
}

TEAMDATA* RosterData_GetGameTeam(const SCHEDULE_GAME* game, int32_t side) {
  if (!game || side < 0 || side > 1) return nullptr;
  const uint32_t id = SGL::TeamField(game, side);
  return id == SCHEDULE_NO_TEAM ? nullptr : RosterData_FindTeamById(static_cast<int32_t>(id), nullptr);
}
TEAMDATA* RosterData_GetGameTeam0(const SCHEDULE_GAME* game) { return RosterData_GetGameTeam(game, 0); }
TEAMDATA* RosterData_GetGameTeam1(const SCHEDULE_GAME* game) { return RosterData_GetGameTeam(game, 1); }

TEAMDATA* RosterData_GetOtherGameTeam(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team) return nullptr;
  TEAMDATA* home = RosterData_GetGameTeam(game, 0);
  TEAMDATA* away = RosterData_GetGameTeam(game, 1);
  return home == team ? away : away == team ? home : nullptr;
}

void RosterData_SetGameTeam0(SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (game && SGL::CanWrite()) SGL::StoreTeamField(game, 0, team ? team->team_id : SCHEDULE_NO_TEAM);
}
void RosterData_SetGameTeam1(SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (game && SGL::CanWrite()) SGL::StoreTeamField(game, 1, team ? team->team_id : SCHEDULE_NO_TEAM);
}

int32_t RosterData_IsHomeTeam(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return game && team && SGL::TeamField(game, 0) == (team->team_id & 0x3ffu) ? 1 : 0;
}
int32_t RosterData_IsAwayTeam(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return game && team && SGL::TeamField(game, 1) == (team->team_id & 0x3ffu) ? 1 : 0;
}
int32_t RosterData_GameInvolvesTeam(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return RosterData_IsHomeTeam(game, team) || RosterData_IsAwayTeam(game, team) ? 1 : 0;
}
TEAMDATA* RosterData_GetGameOpponent(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (RosterData_IsHomeTeam(game, team)) return RosterData_GetGameTeam1(game);
  if (RosterData_IsAwayTeam(game, team)) return RosterData_GetGameTeam0(game);
  return nullptr;
}

int32_t RosterData_GetGameKind(const SCHEDULE_GAME* game) { return game ? game->flags & SGL::kKindMask : 0; }
void RosterData_SetGameKind(SCHEDULE_GAME* game, int32_t kind) {
  if (game && SGL::CanWrite()) SGL::StoreFlags(game, SGL::kKindMask, static_cast<uint8_t>(kind));
}
int32_t RosterData_IsGameKind1(const SCHEDULE_GAME* game) { return RosterData_GetGameKind(game) == 1 ? 1 : 0; }
int32_t RosterData_IsGameKind3(const SCHEDULE_GAME* game) { return RosterData_GetGameKind(game) == 3 ? 1 : 0; }

int32_t RosterData_GetGameEvent(const SCHEDULE_GAME* game) { return game ? (game->flags >> SGL::kEventShift) & 3 : 0; }
void RosterData_SetGameEvent(SCHEDULE_GAME* game, int32_t event) {
  if (game && SGL::CanWrite()) SGL::StoreFlags(game, 0x0C, static_cast<uint8_t>(event << SGL::kEventShift));
}
int32_t RosterData_IsGamePhase1(const SCHEDULE_GAME* game) { return RosterData_GetGameEvent(game) == 1 ? 1 : 0; }
int32_t RosterData_IsGameEvent2(const SCHEDULE_GAME* game) { return RosterData_GetGameEvent(game) == 2 ? 1 : 0; }
int32_t RosterData_IsGameEvent3(const SCHEDULE_GAME* game) { return RosterData_GetGameEvent(game) == 3 ? 1 : 0; }

int32_t RosterData_GetGameStatus(const SCHEDULE_GAME* game) {
  return game ? (game->flags >> SGL::kStatusShift) & 3 : 0;
}
void RosterData_SetGameStatus(SCHEDULE_GAME* game, int32_t status) {
  if (game && SGL::CanWrite()) SGL::StoreFlags(game, 0x30, static_cast<uint8_t>(status << SGL::kStatusShift));
}
int32_t RosterData_IsGamePlayed(const SCHEDULE_GAME* game) { return RosterData_GetGameStatus(game) == 2 ? 1 : 0; }
void RosterData_MarkGamePlayed(SCHEDULE_GAME* game, int32_t played) { RosterData_SetGameStatus(game, played ? 2 : 0); }

int32_t RosterData_GetGameMarkA(const SCHEDULE_GAME* game) { return game && (game->flags & SGL::kMarkA) ? 1 : 0; }
void RosterData_SetGameMarkA(SCHEDULE_GAME* game, int32_t mark) {
  if (game && SGL::CanWrite()) SGL::StoreFlags(game, SGL::kMarkA, mark ? SGL::kMarkA : 0);
}
int32_t RosterData_GetGameMarkB(const SCHEDULE_GAME* game) { return game && (game->flags & SGL::kMarkB) ? 1 : 0; }
void RosterData_SetGameMarkB(SCHEDULE_GAME* game, int32_t mark) {
  if (game && SGL::CanWrite()) SGL::StoreFlags(game, SGL::kMarkB, mark ? SGL::kMarkB : 0);
}

int32_t RosterData_GetGameOvertimes(const SCHEDULE_GAME* game) { return game ? game->overtimes : 0; }
void RosterData_SetGameOvertimes(SCHEDULE_GAME* game, int32_t overtimes) {
  if (game && SGL::CanWrite()) game->overtimes = static_cast<uint8_t>(overtimes);
}
int32_t RosterData_IsGameMarked(const SCHEDULE_GAME* game) { return RosterData_GetGameOvertimes(game) != 0 ? 1 : 0; }

void RosterData_ResetGameResult(SCHEDULE_GAME* game) {
  if (!game || !SGL::CanWrite()) return;
  SGL::StoreFlags(game, 0xF0, 0);
  game->overtimes = 0;
}

int32_t RosterData_GetGamePeriodScore(const SCHEDULE_GAME* game, int32_t side, int32_t period) {
  if (!game) return 0;
  const uint8_t* b = SGL::PeriodByte(const_cast<SCHEDULE_GAME*>(game), side, period);
  return b ? *b : 0;
}
void RosterData_SetGamePeriodScore(SCHEDULE_GAME* game, int32_t side, int32_t period, int32_t points) {
  if (!game || !SGL::CanWrite()) return;
  if (uint8_t* b = SGL::PeriodByte(game, side, period)) *b = SGL::ClampByte(points);
}
int32_t RosterData_GetGameScore(const SCHEDULE_GAME* game, int32_t side) {
  int32_t sum = 0;
  for (int32_t p = 0; p < 5; ++p) sum += RosterData_GetGamePeriodScore(game, side, p);
  return sum;
}
void RosterData_ClearGameScores(SCHEDULE_GAME* game) {
  if (!game || !SGL::CanWrite()) return;
  std::memset(game->home_points, 0, 10);
}
void RosterData_CopyGameScores(SCHEDULE_GAME* destination, const SCHEDULE_GAME* source) {
  if (!destination || !source || !SGL::CanWrite()) return;
  std::memcpy(destination->home_points, source->home_points, 10);
}

void RosterData_SetGameScoresFromMatch(SCHEDULE_GAME* game) {
  if (!game || !SGL::CanWrite()) return;
  RosterData_ClearGameScores(game);
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  if (!s.get_team_value) return;
  TEAMDATA* teams[2] = {s.get_home_game_team ? s.get_home_game_team() : nullptr,
                        s.get_away_game_team ? s.get_away_game_team() : nullptr};
  // Scopes 1..4 are the periods, 11 all overtime.
  static constexpr int32_t kScopes[5] = {1, 2, 3, 4, 11};
  for (int32_t side = 0; side < 2; ++side) {
    if (!teams[side]) continue;
    for (int32_t p = 0; p < 5; ++p) {
      const float v = s.get_team_value(teams[side], 55, kScopes[p], 0);
      RosterData_SetGamePeriodScore(game, side, p, v > 255.0f ? 255 : v > 0.0f ? static_cast<int32_t>(v) : 0);
    }
  }
}

TEAMDATA* RosterData_GetGameWinner(const SCHEDULE_GAME* game) {
  const int32_t side = game ? SGL::WinnerSide(game) : -1;
  return side < 0 ? nullptr : RosterData_GetGameTeam(game, side);
}
TEAMDATA* RosterData_GetGameLoser(const SCHEDULE_GAME* game) {
  const int32_t side = game ? SGL::WinnerSide(game) : -1;
  return side < 0 ? nullptr : RosterData_GetGameTeam(game, 1 - side);
}

UNIFORMDATA* RosterData_GetGameUniform(const SCHEDULE_GAME* game, int32_t side) {
  if (!game || side < 0 || side > 1) return nullptr;
  const uint32_t stored = (game->teams >> (side == 0 ? 20 : 26)) & 0x3fu;
  const TEAMDATA* team = RosterData_GetGameTeam(game, side);
  return stored && team ? RosterData_GetTeamUniformAt(team, static_cast<int32_t>(stored) - 1) : nullptr;
}

void RosterData_SetGameUniform(SCHEDULE_GAME* game, int32_t side, const UNIFORMDATA* uniform) {
  if (!game || side < 0 || side > 1 || !SGL::CanWrite()) return;
  const TEAMDATA* team = RosterData_GetGameTeam(game, side);
  uint32_t stored = 0;
  const int32_t n = team && uniform ? RosterData_CountUniformsOfTeam(team) : 0;
  for (int32_t i = 0; i < n && i < 63; ++i)
    if (RosterData_GetTeamUniformAt(team, i) == uniform) {
      stored = static_cast<uint32_t>(i) + 1;
      break;
    }
  const uint32_t shift = side == 0 ? 20 : 26;
  game->teams = (game->teams & ~(0x3fu << shift)) | (stored << shift);
}

int32_t RosterData_IsHomeTeamGroup25(const SCHEDULE_GAME* game) {
  return SGL::TeamGroup(RosterData_GetGameTeam0(game)) == 25 ? 1 : 0;
}
