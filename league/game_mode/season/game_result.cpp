#include "league/game_mode/season/game_result.h"

#include <cmath>
#include <cstring>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/post_game.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_season_record.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/uniform_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

namespace game_result_local {

GAMEMODE_RESULT_SERVICES services = {};
GAME_RESULT static_record = {};

// The box counter of each packed counter, in the packed order.
constexpr int32_t kBoxCounter[GAME_RESULT_COUNTERS] = {
    GAMEMODE_BOX_FREE_THROWS_MADE,  GAMEMODE_BOX_FREE_THROWS_ATTEMPTED, GAMEMODE_BOX_TWOS_MADE,
    GAMEMODE_BOX_TWOS_ATTEMPTED,    GAMEMODE_BOX_THREES_MADE,           GAMEMODE_BOX_THREES_ATTEMPTED,
    GAMEMODE_BOX_CATEGORY_POINTS,   GAMEMODE_BOX_OFFENSIVE_REBOUNDS,    GAMEMODE_BOX_DEFENSIVE_REBOUNDS,
    GAMEMODE_BOX_STEALS,            GAMEMODE_BOX_BLOCKS_MADE,           GAMEMODE_BOX_PERSONAL_FOULS,
    GAMEMODE_BOX_ASSISTS,           GAMEMODE_BOX_TURNOVERS,
};

constexpr uint32_t kSixBits = 0x3F;
constexpr uint32_t kStartedBit = 1u << 24;
constexpr int32_t kPlusMinusShift = 25;

// The situational counter bytes of TEAMDATA.
constexpr uint16_t kBeatWinningTeam = 356, kShootingWin = 357, kReboundWin = 358, kTurnoverWin = 359;
constexpr uint16_t kFirstPeriodLeadWin = 360, kFirstPeriodTrailWin = 361, kHalfLeadWin = 362, kHalfTrailWin = 363;
constexpr uint16_t kLostToWinningTeam = 364, kShootingLoss = 365, kReboundLoss = 366, kTurnoverLoss = 367;
constexpr uint16_t kFirstPeriodTrailLoss = 368, kFirstPeriodLeadLoss = 369, kHalfTrailLoss = 370,
                   kHalfLeadLoss = 371;

// The look-back for a winning streak's news stops at a game with this mark.
constexpr int32_t kStreakLookBack = 5;

// Season-stat fields of the player line.
enum : int32_t {
  kGamesPlayed = 0,
  kGamesStarted = 1,
  kMinutes = 2,
  kFieldGoalsMade = 4,
  kFieldGoalsAttempted = 5,
  kThreesMade = 6,
  kThreesAttempted = 7,
  kFreeThrowsMade = 8,
  kFreeThrowsAttempted = 9,
  kOffensiveRebounds = 10,
  kDefensiveRebounds = 11,
  kSteals = 12,
  kBlocks = 13,
  kFouls = 14,
  kAssists = 15,
  kTurnovers = 16,
  kPoints = 17,
  kPlusMinus = 18,
};

uint32_t Pack(uint32_t value) { return value & kSixBits; }

void SetCounter(GAME_RESULT_LINE* line, int32_t counter, int32_t value) {
  uint32_t* words[3] = {&line->word_a, &line->word_b, &line->word_c};
  const int32_t shift = 6 * (counter % 5);
  uint32_t& w = *words[counter / 5];
  w = (w & ~(kSixBits << shift)) | (Pack(static_cast<uint32_t>(value)) << shift);
}

GAME_RESULT_LINE* Lines(GAME_RESULT* r, int32_t side) { return side == 0 ? r->home_lines : r->away_lines; }
const GAME_RESULT_LINE* Lines(const GAME_RESULT* r, int32_t side) { return side == 0 ? r->home_lines : r->away_lines; }
uint16_t* Ids(GAME_RESULT* r, int32_t side) { return side == 0 ? r->home_ids : r->away_ids; }
const uint16_t* Ids(const GAME_RESULT* r, int32_t side) { return side == 0 ? r->home_ids : r->away_ids; }
GAME_RESULT_INJURY* Injuries(GAME_RESULT* r, int32_t side) { return side == 0 ? r->home_injuries : r->away_injuries; }
uint32_t& InjuryCount(GAME_RESULT* r, int32_t side) { return side == 0 ? r->home_injury_count : r->away_injury_count; }

int32_t QuarterMinutes(const GAME_RESULT* r) { return static_cast<int32_t>((r->key_word >> 13) & 0x1F); }
int32_t HomeTeamId(const GAME_RESULT* r) { return static_cast<int32_t>((r->key_word >> 18) & 0x7FF); }
int32_t AwayTeamId(const GAME_RESULT* r) { return r->away_team_id & 0x7FF; }
int32_t TeamTurnovers(const GAME_RESULT* r, int32_t side) { return (side == 0 ? r->home_team_a : r->away_team_a) & 0x7F; }
int32_t TeamRebounds(const GAME_RESULT* r, int32_t side) {
  const uint16_t a = side == 0 ? r->home_team_a : r->away_team_a;
  const uint16_t b = side == 0 ? r->home_team_b : r->away_team_b;
  return ((a >> 7) & 0x7F) + (b & 0x7F);
}

// Seconds from an outside record: anything that is not a positive finite
// number played no time.
float Seconds(const GAME_RESULT_LINE* line) {
  const float s = line->seconds;
  return std::isfinite(s) && s > 0.0f ? (s < 1.0e6f ? s : 1.0e6f) : 0.0f;
}

// The box-score store's playing time: whole minutes rounded half away from
// zero, a part of the first minute counting as one.
float BoxMinutes(const GAME_RESULT_LINE* line) {
  const float m = Seconds(line) / 60.0f;
  if (m > 0.0f && m < 1.0f) return 1.0f;
  return std::floor(m + 0.5f);
}

int32_t Division(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_DIVISION); }
int32_t Group(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_GROUP); }
bool IsLeagueTeam(const TEAMDATA* team) { return Division(team) <= 5 || Group(team) == 4; }

void BumpCounter(TEAMDATA* team, uint16_t offset) {
  if (!team || !RosterRecord_IsWritable(team)) return;
  const RECORD_FIELD field = {offset, 0, 8, 0};
  RosterRecord_StoreTeamField(team, field, (RosterRecord_ReadField(team, field) + 1) & 0xFF);
}

// The copy's starting five may name the in-match records or the roster
// rows they stand for: the unique id settles it.
bool IsStarter(const TEAMDATA* game_team, const PLAYERDATA* match_player) {
  if (!game_team || !match_player) return false;
  for (const KZPTR32<PLAYERDATA>& s : game_team->starters)
    if (s.get() && s.get()->unique_id == match_player->unique_id) return true;
  return false;
}

// A side's sums over its listed lines.
struct SIDE_TOTALS {
  int32_t values[GAME_RESULT_COUNTERS];
  int32_t points;
};
SIDE_TOTALS Totals(const GAME_RESULT* r, int32_t side) {
  SIDE_TOTALS t = {};
  const int32_t n = GameMode_GetResultPlayerCount(r, side);
  for (int32_t i = 0; i < n; ++i) {
    const GAME_RESULT_LINE* line = &Lines(r, side)[i];
    for (int32_t c = 0; c < GAME_RESULT_COUNTERS; ++c) t.values[c] += GameMode_GetResultCounter(line, c);
    t.points += GameMode_GetResultLinePoints(line);
  }
  return t;
}

}  // namespace game_result_local

namespace GRL = game_result_local;

void GameMode_SetResultServices(const GAMEMODE_RESULT_SERVICES* services) {
  GRL::services = services ? *services : GAMEMODE_RESULT_SERVICES{};
}
const GAMEMODE_RESULT_SERVICES& GameMode_GetResultServices() { return GRL::services; }

// ------------------------------------------------------------ reading

int32_t GameMode_GetResultPlayerCount(const GAME_RESULT* record, int32_t side) {
  if (!record || (side != 0 && side != 1)) return 0;
  const uint16_t* ids = GRL::Ids(record, side);
  int32_t n = 0;
  while (n < GAME_RESULT_SIDE_PLAYERS && ids[n] != GAME_RESULT_NO_PLAYER) ++n;
  return n;
}

int32_t GameMode_GetResultCounter(const GAME_RESULT_LINE* line, int32_t counter) {
  if (!line || counter < 0 || counter >= GAME_RESULT_COUNTERS) return 0;
  const uint32_t words[3] = {line->word_a, line->word_b, line->word_c};
  return static_cast<int32_t>((words[counter / 5] >> (6 * (counter % 5))) & GRL::kSixBits);
}

int32_t GameMode_GetResultStarted(const GAME_RESULT_LINE* line) { return line && (line->word_c & GRL::kStartedBit) ? 1 : 0; }

int32_t GameMode_GetResultPlusMinus(const GAME_RESULT_LINE* line) {
  return line ? static_cast<int32_t>((line->word_c >> GRL::kPlusMinusShift) & GRL::kSixBits) : 0;
}

int32_t GameMode_GetResultLinePoints(const GAME_RESULT_LINE* line) {
  if (!line) return 0;
  int32_t sum = 0;
  for (uint8_t b : line->period_points) sum += b;
  return sum;
}

int32_t GameMode_GetResultLineMinutes(const GAME_RESULT_LINE* line) {
  return line ? static_cast<int32_t>((GRL::Seconds(line) + 30.0f) / 60.0f) : 0;
}

int32_t GameMode_GetResultInjuryCount(const GAME_RESULT* record, int32_t side) {
  if (!record || (side != 0 && side != 1)) return 0;
  const int32_t n = static_cast<int32_t>((side == 0 ? record->home_injury_count : record->away_injury_count) & 0xF);
  return n < GAME_RESULT_SIDE_INJURIES ? n : GAME_RESULT_SIDE_INJURIES;
}

int32_t GameMode_SumResultPoints(const GAME_RESULT* record, int32_t side) {
  const int32_t n = GameMode_GetResultPlayerCount(record, side);
  int32_t sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += GameMode_GetResultLinePoints(&GRL::Lines(record, side)[i]);
  return sum;
}

int32_t GameMode_SumResultPeriodPoints(const GAME_RESULT* record, int32_t side, int32_t period) {
  if (period < 1 || period > 5) return 0;
  const int32_t n = GameMode_GetResultPlayerCount(record, side);
  int32_t sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += GRL::Lines(record, side)[i].period_points[period - 1];
  return sum;
}

float GameMode_GetTeamWinFraction2(const TEAMDATA* team) {
  const int32_t games = RosterData_GetTeamCurrentStat(team, 0) + RosterData_GetTeamCurrentStat(team, 1);
  return games > 0 ? static_cast<float>(RosterData_GetTeamCurrentStat(team, 0)) / static_cast<float>(games) : 0.0f;
}

float GameMode_GetTeamMinutesPerGame(const TEAMDATA* team) {
  const int32_t games = RosterData_GetTeamCurrentStat(team, 0) + RosterData_GetTeamCurrentStat(team, 1);
  return games > 0 ? static_cast<float>(RosterData_GetTeamCurrentStat(team, 19)) / static_cast<float>(games) : 48.0f;
}

// ------------------------------------------------------------ building

void GameMode_ResetGameResult(GAME_RESULT* record) {
  if (!record) return;
  std::memset(record, 0, sizeof(*record));
  for (int32_t i = 0; i < GAME_RESULT_SIDE_PLAYERS; ++i) {
    record->home_ids[i] = GAME_RESULT_NO_PLAYER;
    record->away_ids[i] = GAME_RESULT_NO_PLAYER;
  }
}

namespace game_result_local {

void BuildSide(GAME_RESULT* r, int32_t side, TEAMDATA* team) {
  const TEAMDATA* game_team = GameMode_MatchGetGameTeam(side);
  const int32_t count = GameMode_MatchGetPlayerCount(side);
  int32_t listed = 0;
  for (int32_t slot = 0; slot < count && listed < GAME_RESULT_SIDE_PLAYERS; ++slot) {
    PLAYERDATA* match_player = GameMode_MatchGetGamePlayer(side, slot);
    if (!match_player) continue;
    Ids(r, side)[listed] = match_player->unique_id;
    GAME_RESULT_LINE* line = &Lines(r, side)[listed++];
    for (int32_t c = 0; c < GAME_RESULT_COUNTERS; ++c)
      SetCounter(line, c, GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, kBoxCounter[c]));
    if (IsStarter(game_team, match_player)) line->word_c |= kStartedBit;
    const uint32_t plus_minus =
        static_cast<uint32_t>(GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_PLUS_MINUS));
    line->word_c |= Pack(plus_minus) << kPlusMinusShift;
    line->seconds = GameMode_MatchGetBoxSeconds(match_player, GAMEMODE_BOX_TOTAL);
    for (int32_t p = 0; p < GAMEMODE_BOX_PERIODS; ++p)
      line->period_points[p] = static_cast<uint8_t>(GameMode_MatchGetBoxPoints(match_player, p));

    // Room for eight injuries a side: a ninth is dropped, the first eight stay.
    const PLAYERDATA* roster_row = GameMode_MatchGetRosterRow(match_player);
    uint32_t& injuries = InjuryCount(r, side);
    if (roster_row && GameMode_GetInjuryType(roster_row) != GameMode_GetInjuryType(match_player) &&
        injuries < static_cast<uint32_t>(GAME_RESULT_SIDE_INJURIES)) {
      GAME_RESULT_INJURY& e = Injuries(r, side)[injuries++];
      e.id_type = (static_cast<uint32_t>(match_player->unique_id) << 1) |
                  ((static_cast<uint32_t>(RosterRecord_ReadField(match_player, PLAYERDATA_INJURY_TYPE)) & 0xFF) << 17);
      e.days = match_player->injury_days | (static_cast<uint32_t>(match_player->value58) << 16);
      e.word60 = static_cast<uint32_t>(match_player->value60);
      e.word64 = static_cast<uint32_t>(match_player->value64);
    }

    if (GameMode_GetQuarterMinutes() == 5) {
      const int32_t rebounds = GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_OFFENSIVE_REBOUNDS) +
                               GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_DEFENSIVE_REBOUNDS);
      GameMode_ReportOnlineFeats(match_player, team, GameMode_MatchGetBoxPoints(match_player, GAMEMODE_BOX_TOTAL), rebounds,
                                 GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_ASSISTS),
                                 GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_STEALS),
                                 GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_BLOCKS_MADE));
    }
  }
}

uint16_t TeamWord(int32_t side) {
  const uint32_t turnovers = static_cast<uint32_t>(GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_TURNOVERS));
  const uint32_t rebounds = static_cast<uint32_t>(GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_A));
  return static_cast<uint16_t>((turnovers & 0x7F) | ((rebounds & 0x7F) << 7));
}

}  // namespace game_result_local

void GameMode_BuildGameResult(GAME_RESULT* record) {
  SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  if (!record || !game) return;
  GameMode_ResetGameResult(record);
  record->game = *game;
  TEAMDATA* home = GameMode_GetHomeTeam();
  TEAMDATA* away = GameMode_GetAwayTeam();
  const uint32_t key = RosterData_GetScheduledGameKey(game);
  const uint32_t quarter = static_cast<uint32_t>(GameMode_GetQuarterMinutes());
  const uint32_t home_id = home ? home->team_id : 0x7FFu;
  record->key_word = (key & 0x1FFF) | ((quarter & 0x1F) << 13) | ((home_id & 0x7FF) << 18);
  record->away_team_id = static_cast<uint16_t>((away ? away->team_id : 0x7FFu) & 0x7FF);
  record->home_team_a = GRL::TeamWord(0);
  record->home_team_b = static_cast<uint16_t>(
      GameMode_MatchGetTeamBoxValue(0, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_B) & 0x7F);
  record->away_team_a = GRL::TeamWord(1);
  record->away_team_b = static_cast<uint16_t>(
      GameMode_MatchGetTeamBoxValue(1, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_B) & 0x7F);
  GRL::BuildSide(record, 0, home);
  GRL::BuildSide(record, 1, away);
}

GAME_RESULT* GameMode_GetGameResult() { return &GRL::static_record; }

int32_t GameMode_SendOrBuildGameResult() {
  if (!RosterData_GetCurrentScheduledGame()) return 0;
  if (!GameMode_GetOnlineFranchise()) {
    GameMode_BuildGameResult(&GRL::static_record);
    return 1;
  }
  const GAMEMODE_RESULT_SERVICES& s = GRL::services;
  void* request = s.create_post_game_request ? s.create_post_game_request() : nullptr;
  if (!request) return 0;
  GAME_RESULT* payload = s.get_request_payload ? s.get_request_payload(request) : nullptr;
  int32_t sent = 0;
  if (payload) {
    GameMode_BuildGameResult(payload);
    for (int32_t attempt = 0; attempt < GAME_RESULT_SEND_ATTEMPTS && !sent; ++attempt)
      sent = s.send_request && s.send_request(request, GAME_RESULT_SEND_TIMEOUT_SECONDS) == 1 ? 1 : 0;
  }
  if (s.destroy_request) s.destroy_request(request);
  return sent;
}

// ------------------------------------------------------------ recording

namespace game_result_local {

void SelectSeasonStatPart(const TEAMDATA* team) {
  const int32_t phase = GameMode_GetSeasonPhase();
  if (phase == 14 || phase == 12 || (GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() < 4))
    RosterData_SetSeasonStatPart(1);
  if (Division(team) > 5 && Group(team) != 4) RosterData_SetAlternateSeasonSlot(1);
}

bool PassesStatGuard(const TEAMDATA* team) {
  if (GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() < 4) return true;
  const int32_t division = Division(team);
  return division <= 5 || Group(team) == 4 || division == 6 || division == 7;
}

void RecordInjuries(GAME_RESULT* r, int32_t side) {
  const int32_t n = GameMode_GetResultInjuryCount(r, side);
  for (int32_t i = 0; i < n; ++i) {
    const GAME_RESULT_INJURY& e = Injuries(r, side)[i];
    PLAYERDATA* player = RosterData_FindPlayerById(static_cast<int32_t>((e.id_type >> 1) & 0xFFFF));
    if (!player) continue;
    const int32_t type = static_cast<int32_t>((e.id_type >> 17) & 0xFF);
    const int32_t days = static_cast<int32_t>(e.days & 0xFFFF);
    RosterRecord_StorePlayerField(player, PLAYERDATA_INJURY_TYPE, type);
    RosterRecord_StorePlayerField(player, RECORD_FIELD{56, 0, 16, 0}, days);
    RosterRecord_StorePlayerField(player, RECORD_FIELD{60, 0, 32, 0}, static_cast<int32_t>(e.word60));
    RosterRecord_StorePlayerField(player, RECORD_FIELD{64, 0, 32, 0}, static_cast<int32_t>(e.word64));
    GameMode_SetPlayerInjury(player, GameMode_GetInjuryType(player), days, 1);
    const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(GameMode_GetInjuryType(player));
    if (row && !row->playable) RosterRecord_ClearMinutesAllotment(player);
  }
}

bool StreakNewsDue(TEAMDATA* winner, const SCHEDULE_GAME* game) {
  if (!GameMode_IsUserTeam(winner) || RosterRecord_GetTeamStreak(winner) <= 4) return false;
  const SCHEDULE_GAME* at = RosterData_FindScheduledGame(game->key);
  for (int32_t n = 0; at && n < kStreakLookBack; ++n) {
    at = RosterData_GetPreviousGameOfTeam(at, winner);
    if (at && RosterData_GetGameMarkB(at)) return false;
  }
  return true;
}

}  // namespace game_result_local

void GameMode_StoreResultBoxScore(GAME_RESULT* r) {
  using namespace game_result_local;
  SCHEDULE_GAME* game = &r->game;
  if (GameMode_SumResultPeriodPoints(r, 0, 5) > 0 || GameMode_SumResultPeriodPoints(r, 1, 5) > 0)
    RosterData_SetGameOvertimes(game, 1);
  const int32_t home_n = GameMode_GetResultPlayerCount(r, 0);
  const int32_t away_n = GameMode_GetResultPlayerCount(r, 1);
  if (!RosterData_AllocGameLines(&game->lines, home_n, away_n)) return;
  if (GameMode_SumResultPoints(r, 0) + GameMode_SumResultPoints(r, 1) <= 0) return;
  struct KIND {
    int32_t stat;
    int32_t counter;
  };
  static constexpr KIND kKinds[] = {
      {1, GAME_RESULT_FREE_THROWS_MADE}, {2, GAME_RESULT_FREE_THROWS_ATTEMPTED}, {7, GAME_RESULT_THREES_MADE},
      {8, GAME_RESULT_THREES_ATTEMPTED}, {13, GAME_RESULT_OFFENSIVE_REBOUNDS},   {14, GAME_RESULT_DEFENSIVE_REBOUNDS},
      {15, GAME_RESULT_STEALS},          {16, GAME_RESULT_BLOCKS},               {17, GAME_RESULT_PERSONAL_FOULS},
      {18, GAME_RESULT_ASSISTS},         {19, GAME_RESULT_TURNOVERS},
  };
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t n = side == 0 ? home_n : away_n;
    for (int32_t i = 0; i < n; ++i) {
      BOX_LINE* box = RosterData_GetGameLine(&game->lines, side, i);
      if (!box) continue;
      const GAME_RESULT_LINE* line = &Lines(r, side)[i];
      RosterData_SetBoxLinePlayer(box, RosterData_FindPlayerById(Ids(r, side)[i]));
      for (const KIND& k : kKinds)
        RosterData_SetBoxLineStat(box, k.stat, static_cast<float>(GameMode_GetResultCounter(line, k.counter)));
      const int32_t made = GameMode_GetResultCounter(line, GAME_RESULT_TWOS_MADE) +
                           GameMode_GetResultCounter(line, GAME_RESULT_THREES_MADE);
      const int32_t attempted = GameMode_GetResultCounter(line, GAME_RESULT_TWOS_ATTEMPTED) +
                                GameMode_GetResultCounter(line, GAME_RESULT_THREES_ATTEMPTED);
      RosterData_SetBoxLineStat(box, 3, static_cast<float>(made));
      RosterData_SetBoxLineStat(box, 4, static_cast<float>(attempted));
      RosterData_SetBoxLineStat(box, 97, static_cast<float>(GameMode_GetResultPlusMinus(line)));
      RosterData_SetBoxLineStat(box, 71, GameMode_GetResultStarted(line) ? 1.0f : 0.0f);
      RosterData_SetBoxLineStat(box, 174, BoxMinutes(line));
    }
  }
}

void GameMode_RecordResultPlayers(GAME_RESULT* r, TEAMDATA* team, int32_t side) {
  using namespace game_result_local;
  RecordInjuries(r, side);
  SelectSeasonStatPart(team);
  const int32_t game_minutes = QuarterMinutes(r) * 4;
  const int32_t phase = GameMode_GetSeasonPhase();
  const bool guard = PassesStatGuard(team);
  const int32_t n = GameMode_GetResultPlayerCount(r, side);
  for (int32_t i = 0; i < n; ++i) {
    PLAYERDATA* player = RosterData_FindPlayerById(Ids(r, side)[i]);
    if (!player) continue;
    const GAME_RESULT_LINE* line = &Lines(r, side)[i];
    auto c = [line](int32_t counter) { return GameMode_GetResultCounter(line, counter); };
    const int32_t minutes = GameMode_GetResultLineMinutes(line);
    const int32_t started = GameMode_GetResultStarted(line);
    const int32_t points = GameMode_GetResultLinePoints(line);
    const int32_t made = c(GAME_RESULT_TWOS_MADE) + c(GAME_RESULT_THREES_MADE);
    const int32_t attempted = c(GAME_RESULT_TWOS_ATTEMPTED) + c(GAME_RESULT_THREES_ATTEMPTED);
    const int32_t rebounds = c(GAME_RESULT_OFFENSIVE_REBOUNDS) + c(GAME_RESULT_DEFENSIVE_REBOUNDS);
    if (services.add_player_fatigue)
      services.add_player_fatigue(player, game_minutes > 0 ? static_cast<float>(minutes) / static_cast<float>(game_minutes)
                                                           : 0.0f);
    if (guard) {
      if (Seconds(line) > 0.0f) RosterData_AddPlayerSeasonStat(player, team, kGamesPlayed, 1);
      if (started) RosterData_AddPlayerSeasonStat(player, team, kGamesStarted, 1);
      const int32_t fields[][2] = {
          {kMinutes, minutes},
          {kFieldGoalsMade, made},
          {kFieldGoalsAttempted, attempted},
          {kThreesMade, c(GAME_RESULT_THREES_MADE)},
          {kThreesAttempted, c(GAME_RESULT_THREES_ATTEMPTED)},
          {kFreeThrowsMade, c(GAME_RESULT_FREE_THROWS_MADE)},
          {kFreeThrowsAttempted, c(GAME_RESULT_FREE_THROWS_ATTEMPTED)},
          {kOffensiveRebounds, c(GAME_RESULT_OFFENSIVE_REBOUNDS)},
          {kDefensiveRebounds, c(GAME_RESULT_DEFENSIVE_REBOUNDS)},
          {kSteals, c(GAME_RESULT_STEALS)},
          {kBlocks, c(GAME_RESULT_BLOCKS)},
          {kFouls, c(GAME_RESULT_PERSONAL_FOULS)},
          {kAssists, c(GAME_RESULT_ASSISTS)},
          {kTurnovers, c(GAME_RESULT_TURNOVERS)},
          {kPoints, points},
          {kPlusMinus, GameMode_GetResultPlusMinus(line)},
      };
      for (const auto& f : fields) RosterData_AddPlayerSeasonStat(player, team, f[0], f[1]);
    }
    if (phase != 12 && IsLeagueTeam(team)) {
      const float book[10] = {static_cast<float>(points),
                              static_cast<float>(made),
                              static_cast<float>(c(GAME_RESULT_THREES_MADE)),
                              static_cast<float>(c(GAME_RESULT_FREE_THROWS_MADE)),
                              static_cast<float>(rebounds),
                              static_cast<float>(c(GAME_RESULT_ASSISTS)),
                              static_cast<float>(c(GAME_RESULT_BLOCKS)),
                              static_cast<float>(c(GAME_RESULT_STEALS)),
                              static_cast<float>(minutes),
                              static_cast<float>(c(GAME_RESULT_TURNOVERS))};
      GameMode_RecordGameInBooks(player, team, book);
    }
    if (phase == 13 && IsLeagueTeam(team)) {
      const int32_t highs[14] = {points,
                                 made,
                                 attempted,
                                 c(GAME_RESULT_STEALS),
                                 c(GAME_RESULT_BLOCKS),
                                 c(GAME_RESULT_THREES_ATTEMPTED),
                                 c(GAME_RESULT_THREES_MADE),
                                 c(GAME_RESULT_FREE_THROWS_ATTEMPTED),
                                 c(GAME_RESULT_FREE_THROWS_MADE),
                                 c(GAME_RESULT_OFFENSIVE_REBOUNDS),
                                 c(GAME_RESULT_DEFENSIVE_REBOUNDS),
                                 rebounds,
                                 c(GAME_RESULT_ASSISTS),
                                 minutes};
      GameMode_RecordPlayerHighs(player, highs);
    }
    if ((phase == 13 || phase == 14) && GameMode_GetInjuryType(player) == 0 && services.apply_playing_time)
      services.apply_playing_time(player, minutes, game_minutes, started, c(GAME_RESULT_PERSONAL_FOULS));
  }
  RosterData_SetSeasonStatPart(0);
  RosterData_SetAlternateSeasonSlot(0);
}

void GameMode_RecordResultTeams(GAME_RESULT* r, TEAMDATA* home, TEAMDATA* away) {
  using namespace game_result_local;
  TEAMDATA* teams[2] = {home, away};
  SIDE_TOTALS totals[2] = {Totals(r, 0), Totals(r, 1)};
  int32_t turnovers[2] = {}, rebounds[2] = {}, made[2] = {}, attempted[2] = {};
  bool results = true;
  for (int32_t side = 0; side < 2; ++side) {
    TEAMDATA* team = teams[side];
    const SIDE_TOTALS& t = totals[side];
    GameMode_RecordResultPlayers(r, team, side);
    RosterData_AddTeamCurrentStat(team, 2, t.points);
    RosterData_AddTeamCurrentStat(team, 3, totals[1 - side].points);
    made[side] = t.values[GAME_RESULT_TWOS_MADE] + t.values[GAME_RESULT_THREES_MADE];
    attempted[side] = t.values[GAME_RESULT_TWOS_ATTEMPTED] + t.values[GAME_RESULT_THREES_ATTEMPTED];
    rebounds[side] = TeamRebounds(r, side) + t.values[GAME_RESULT_OFFENSIVE_REBOUNDS] +
                     t.values[GAME_RESULT_DEFENSIVE_REBOUNDS];
    turnovers[side] = TeamTurnovers(r, side) + t.values[GAME_RESULT_TURNOVERS];
    // Such a side keeps no further team statistics and no results; the other
    // side's players are still recorded.
    const int32_t division = Division(team);
    if (division == 9 || division == 10) {
      results = false;
      continue;
    }
    const int32_t kinds[][2] = {
        {19, QuarterMinutes(r) * 4},
        {4, t.values[GAME_RESULT_CATEGORY_POINTS]},
        {7, t.values[GAME_RESULT_THREES_MADE]},
        {8, t.values[GAME_RESULT_THREES_ATTEMPTED]},
        {9, t.values[GAME_RESULT_FREE_THROWS_MADE]},
        {10, t.values[GAME_RESULT_FREE_THROWS_ATTEMPTED]},
        {11, t.values[GAME_RESULT_OFFENSIVE_REBOUNDS]},
        {12, t.values[GAME_RESULT_DEFENSIVE_REBOUNDS]},
        {13, t.values[GAME_RESULT_STEALS]},
        {14, t.values[GAME_RESULT_TURNOVERS]},
        {16, t.values[GAME_RESULT_BLOCKS]},
        {17, t.values[GAME_RESULT_ASSISTS]},
        {18, t.values[GAME_RESULT_PERSONAL_FOULS]},
        {5, made[side]},
        {6, attempted[side]},
    };
    for (const auto& k : kinds) RosterData_AddTeamCurrentStat(team, k[0], k[1]);
  }
  if (!results) return;
  RosterData_AddTeamCurrentStat(home, 15, turnovers[1]);
  RosterData_AddTeamCurrentStat(away, 15, turnovers[0]);

  const bool home_won = totals[0].points > totals[1].points;
  if (attempted[0] > 0 && attempted[1] > 0 &&
      static_cast<float>(made[0]) / static_cast<float>(attempted[0]) >
          static_cast<float>(made[1]) / static_cast<float>(attempted[1]))
    BumpCounter(home, home_won ? kShootingWin : kShootingLoss);
  else
    BumpCounter(away, home_won ? kShootingLoss : kShootingWin);
  if (rebounds[1] < rebounds[0])
    BumpCounter(home, home_won ? kReboundWin : kReboundLoss);
  else
    BumpCounter(away, home_won ? kReboundLoss : kReboundWin);
  if (turnovers[0] < turnovers[1])
    BumpCounter(home, home_won ? kTurnoverWin : kTurnoverLoss);
  else
    BumpCounter(away, home_won ? kTurnoverLoss : kTurnoverWin);

  TEAMDATA* winner = home_won ? home : away;
  TEAMDATA* loser = home_won ? away : home;
  RosterData_AddTeamCurrentStat(winner, 0, 1);
  RosterData_AddTeamCurrentStat(loser, 1, 1);
  GameMode_RecordTeamResult(winner, loser, home_won ? 1 : 0);
  if (StreakNewsDue(winner, &r->game) && services.news_step) services.news_step(4, winner);
  if (services.note_league_game_teams) services.note_league_game_teams(winner, loser);

  const int32_t w = home_won ? 0 : 1;
  const int32_t w1 = GameMode_SumResultPeriodPoints(r, w, 1), l1 = GameMode_SumResultPeriodPoints(r, 1 - w, 1);
  const int32_t wh = w1 + GameMode_SumResultPeriodPoints(r, w, 2);
  const int32_t lh = l1 + GameMode_SumResultPeriodPoints(r, 1 - w, 2);
  if (RosterData_GetTeamCurrentStat(loser, 0) >= RosterData_GetTeamCurrentStat(loser, 1)) BumpCounter(winner, kBeatWinningTeam);
  if (l1 < w1) BumpCounter(winner, kFirstPeriodLeadWin);
  if (w1 < l1) BumpCounter(winner, kFirstPeriodTrailWin);
  if (lh < wh) BumpCounter(winner, kHalfLeadWin);
  if (wh < lh) BumpCounter(winner, kHalfTrailWin);
  if (RosterData_GetTeamCurrentStat(winner, 0) >= RosterData_GetTeamCurrentStat(winner, 1)) BumpCounter(loser, kLostToWinningTeam);
  if (w1 < l1) BumpCounter(loser, kFirstPeriodTrailLoss);
  if (l1 < w1) BumpCounter(loser, kFirstPeriodLeadLoss);
  if (wh < lh) BumpCounter(loser, kHalfTrailLoss);
  if (lh < wh) BumpCounter(loser, kHalfLeadLoss);

  if (services.franchise_team_step) {
    services.franchise_team_step(home);
    services.franchise_team_step(away);
  }
}

void GameMode_FinishResultGame(GAME_RESULT* r, TEAMDATA* home, TEAMDATA* away) {
  using namespace game_result_local;
  SCHEDULE_GAME* game = &r->game;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t p = 1; p <= 5; ++p) RosterData_SetGamePeriodScore(game, side, p - 1, GameMode_SumResultPeriodPoints(r, side, p));
  RosterData_MarkGamePlayed(game, 1);
  SCHEDULE_GAME* entry = RosterData_FindScheduledGame(game->key);
  if (entry && RosterData_CanWriteStats()) *entry = *game;
  RosterData_AdvanceFirstUnplayed(RosterData_GetSchedule());
  if (entry && RosterData_IsGameKind3(entry)) GameMode_OnBracketGameFinished(entry);
  const int32_t mode = GameMode_GetLeagueMode();
  SCHEDULE_GAME* follow = entry ? entry : game;
  if ((mode == 1 || (mode == 3 && !(services.career_is_flag_set && services.career_is_flag_set()))) && services.league_mode_follow_up)
    services.league_mode_follow_up(follow);
  const bool home_won = GameMode_SumResultPoints(r, 0) > GameMode_SumResultPoints(r, 1);
  if ((GameMode_IsGroupPairScheduledGame(follow) || GameMode_IsSpecialPairingGame(follow)) && services.special_game_result)
    services.special_game_result(home_won ? home : away, home_won ? away : home);
  if (mode == 1 && services.franchise_post_game) services.franchise_post_game(home, away);
  if (mode == 3) GameMode_UpdateCareerAfterGame(follow);
  if (GameMode_GetOnlineFranchise() && services.daily_team_step) {
    services.daily_team_step(home);
    services.daily_team_step(away);
  }
}

void GameMode_RecordScheduledGame(GAME_RESULT* record) {
  if (!record) return;
  // The teams are the roster's with the ids in the record; a record naming
  // a team the roster does not have records nothing.
  TEAMDATA* home = RosterData_FindTeamById(GRL::HomeTeamId(record), nullptr);
  TEAMDATA* away = RosterData_FindTeamById(GRL::AwayTeamId(record), nullptr);
  if (!home || !away) return;
  if (const UNIFORMDATA* u = RosterData_GetTeamUniformAt(home, GameMode_GetHomeUniform()))
    RosterData_SetGameUniform(&record->game, 0, u);
  if (const UNIFORMDATA* u = RosterData_GetTeamUniformAt(away, GameMode_GetAwayUniform()))
    RosterData_SetGameUniform(&record->game, 1, u);
  if (RosterData_IsGamePlayed(&record->game)) return;
  // A restored or resent record of a game the schedule already has as played.
  if (RosterData_IsGamePlayed(RosterData_FindScheduledGame(record->game.key))) return;
  GameMode_StoreResultBoxScore(record);
  GameMode_RecordResultTeams(record, home, away);
  GameMode_FinishResultGame(record, home, away);
  if (GRL::services.update_team_after_game) {
    GRL::services.update_team_after_game(home);
    GRL::services.update_team_after_game(away);
  }
}
