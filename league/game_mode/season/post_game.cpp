#include "league/game_mode/season/post_game.h"

#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/game_result.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/record_book.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"

namespace post_game_local {

GAMEMODE_POSTGAME_SERVICES services = {};
int32_t career_injured_in_match = 0;

constexpr int32_t kRegularSeason = 13;
constexpr int32_t kPlayoffs = 14;
constexpr int32_t kPreseasonPlayoffPart = 12;
constexpr int32_t kHistoricPlayType = 8;
constexpr int32_t kCareerStagePlaying = 4;
constexpr int32_t kLeagueGroup = 4;
constexpr int32_t kMaxSidePlayers = 12;
constexpr int32_t kFeatQuarterMinutes = 5;
// The statistics engine's playing time in a match.
constexpr int32_t kStatMinutes = 72;
constexpr int32_t kStatPersonalFouls = 17;
// The rules' per-player item whose count corrects the personal-foul term.
constexpr int32_t kFoulItemColumn = 31;

// A box line's game totals; a player without per-game state reads zeros.
struct BOX {
  int32_t points;
  int32_t ft_made, ft_attempted;
  int32_t fg_made, fg_attempted;
  int32_t threes_made, threes_attempted;
  int32_t offensive_rebounds, defensive_rebounds;
  int32_t steals, blocks, fouls, assists, turnovers;
  int32_t plus_minus;
  int32_t category_points;
  float seconds;
  int32_t rebounds() const { return offensive_rebounds + defensive_rebounds; }
};

// The counters a player's and a team's line share; c reads one counter of
// the game totals.
template <typename COUNTER>
BOX ReadSharedCounters(int32_t points, COUNTER c) {
  BOX b = {};
  b.points = points;
  b.ft_made = c(GAMEMODE_BOX_FREE_THROWS_MADE);
  b.ft_attempted = c(GAMEMODE_BOX_FREE_THROWS_ATTEMPTED);
  b.threes_made = c(GAMEMODE_BOX_THREES_MADE);
  b.threes_attempted = c(GAMEMODE_BOX_THREES_ATTEMPTED);
  b.fg_made = c(GAMEMODE_BOX_TWOS_MADE) + b.threes_made;
  b.fg_attempted = c(GAMEMODE_BOX_TWOS_ATTEMPTED) + b.threes_attempted;
  b.offensive_rebounds = c(GAMEMODE_BOX_OFFENSIVE_REBOUNDS);
  b.defensive_rebounds = c(GAMEMODE_BOX_DEFENSIVE_REBOUNDS);
  b.steals = c(GAMEMODE_BOX_STEALS);
  b.blocks = c(GAMEMODE_BOX_BLOCKS_MADE);
  b.assists = c(GAMEMODE_BOX_ASSISTS);
  b.turnovers = c(GAMEMODE_BOX_TURNOVERS);
  b.category_points = c(GAMEMODE_BOX_CATEGORY_POINTS);
  return b;
}

BOX ReadPlayerBox(const PLAYERDATA* match_player) {
  auto c = [match_player](int32_t counter) {
    return GameMode_MatchGetBoxCounter(match_player, GAMEMODE_BOX_TOTAL, counter);
  };
  BOX b = ReadSharedCounters(GameMode_MatchGetBoxPoints(match_player, GAMEMODE_BOX_TOTAL), c);
  b.fouls = c(GAMEMODE_BOX_PERSONAL_FOULS);
  b.plus_minus = c(GAMEMODE_BOX_PLUS_MINUS);
  b.seconds = GameMode_MatchGetBoxSeconds(match_player, GAMEMODE_BOX_TOTAL);
  return b;
}

struct TEAM_BOX {
  BOX box;
  int32_t team_turnovers;
  int32_t team_fouls;
  // Player turnovers and those of the team.
  int32_t all_turnovers() const { return box.turnovers + team_turnovers; }
};

TEAM_BOX ReadTeamBox(int32_t side) {
  auto c = [side](int32_t counter) { return GameMode_MatchGetTeamBoxCounter(side, GAMEMODE_BOX_TOTAL, counter); };
  TEAM_BOX t = {};
  t.box = ReadSharedCounters(GameMode_MatchGetTeamBoxPoints(side, GAMEMODE_BOX_TOTAL), c);
  t.team_turnovers = GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_TURNOVERS);
  t.team_fouls = GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_FOULS);
  return t;
}

// A float toward zero as an int; NaN reads 0 and the range is clamped, so a
// damaged value never reaches an undefined conversion.
int32_t Truncate(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483520.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t Clamp(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value));
}

// Whole seconds played, kept small enough that the minute rounding cannot
// overflow.
int32_t WholeSeconds(float seconds) {
  const int32_t s = Truncate(seconds);
  return s < 0 ? 0 : (s > 0x3FFFFFFF ? 0x3FFFFFFF : s);
}

int32_t Division(const TEAMDATA* team) { return team ? RosterRecord_ReadField(team, TEAMDATA_DIVISION) : -1; }
int32_t Group(const TEAMDATA* team) { return team ? RosterRecord_ReadField(team, TEAMDATA_GROUP) : -1; }

int32_t IsCareerBelowStage() {
  return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() < kCareerStagePlaying;
}
// A franchise league, or a career once its player plays.
int32_t IsPlayingLeague() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || (mode == 3 && GameMode_GetCareerStage() == kCareerStagePlaying);
}

// The in-match team copy a match player plays for: bits 10-11 of word +116
// of his copy name the away side when set.
constexpr RECORD_FIELD kMatchSide = {116, 10, 2, 0};

int32_t FindStarter(const PLAYERDATA* match_player) {
  TEAMDATA* game_team = RosterRecord_ReadField(match_player, kMatchSide) ? GameMode_MatchGetAwayGameTeam()
                                                                          : GameMode_MatchGetHomeGameTeam();
  for (int32_t slot = 0; slot < 5; ++slot)
    if (RosterRecord_IsInStartingSlot(game_team, match_player, slot)) return 1;
  return 0;
}

// A situational counter byte of the team, through the record guard.
void CountSituation(TEAMDATA* team, int32_t offset) {
  if (!RosterRecord_IsWritable(team)) return;
  uint8_t* byte = reinterpret_cast<uint8_t*>(team) + offset;
  *byte = static_cast<uint8_t>(*byte + 1);
  RosterRecord_MarkTeamModified(team);
}

// The highs of the 14 game values in PLAYERDATA: career, then season.
struct HIGH_FIELDS {
  RECORD_FIELD career;
  RECORD_FIELD season;
};
constexpr HIGH_FIELDS kHighs[GAMEMODE_GAME_VALUE_COUNT] = {
    {{192, 17, 8, 0}, {204, 0, 8, 0}},    // points
    {{192, 25, 7, 0}, {204, 8, 7, 0}},    // field goals made
    {{196, 0, 7, 0}, {204, 15, 7, 0}},    // field goals attempted
    {{196, 7, 5, 0}, {200, 22, 5, 0}},    // steals
    {{196, 12, 5, 0}, {200, 17, 5, 0}},   // blocks
    {{196, 17, 5, 0}, {200, 27, 5, 0}},   // three-pointers attempted
    {{200, 0, 5, 0}, {208, 0, 5, 0}},     // three-pointers made
    {{200, 5, 6, 0}, {208, 5, 6, 0}},     // free throws attempted
    {{200, 11, 6, 0}, {208, 11, 6, 0}},   // free throws made
    {{196, 22, 5, 0}, {204, 22, 5, 0}},   // offensive rebounds
    {{196, 27, 5, 0}, {204, 27, 5, 0}},   // defensive rebounds
    {{316, 6, 6, 0}, {208, 23, 6, 0}},    // rebounds
    {{316, 0, 6, 0}, {208, 17, 6, 0}},    // assists
    {{296, 12, 7, 0}, {296, 19, 7, 0}},   // minutes
};
// The league-record entry of each game value (entries 5 and 6 hold the
// three-pointers made and attempted, the other way round from the highs).
constexpr int32_t kLeagueRecordEntry[GAMEMODE_GAME_VALUE_COUNT] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13};

void RaiseHigh(PLAYERDATA* player, RECORD_FIELD field, int32_t value) {
  if (value <= RosterRecord_ReadField(player, field) || !RosterRecord_IsWritable(player)) return;
  // A value past the field's width is stored masked, as the field holds it.
  RosterRecord_StoreField(player, field, value);
  RosterRecord_MarkPlayerModified(player);
}

}  // namespace post_game_local

namespace PGL = post_game_local;

void GameMode_SetPostGameServices(const GAMEMODE_POSTGAME_SERVICES* services) {
  PGL::services = services ? *services : GAMEMODE_POSTGAME_SERVICES{};
}
const GAMEMODE_POSTGAME_SERVICES& GameMode_GetPostGameServices() { return PGL::services; }

void GameMode_SetCareerInjuredInMatch(int32_t flag) { PGL::career_injured_in_match = flag; }
int32_t GameMode_IsCareerInjuredInMatch() { return PGL::career_injured_in_match; }

// ------------------------------------------------- recording

void GameMode_RecordFinishedMatch() {
  const GAMEMODE_POSTGAME_SERVICES& sv = PGL::services;
  SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  switch (GameMode_GetLeagueMode()) {
    case 0:
    case 2:
      if (GameMode_GetPlayType() == PGL::kHistoricPlayType) {
        if (sv.check_historic_game_result) sv.check_historic_game_result(GameMode_MatchGetMainProcess(), game);
        return;
      }
      break;
    case 1:
    case 3:
      // The league's menus process the played game when they come back.
      if (sv.set_post_game_advance) sv.set_post_game_advance(1);
      GameMode_SetLeagueOption(1);
      GameMode_SetLeagueOptions01(1, 1);
      break;
    default:
      break;
  }
  if (game) {
    // An online franchise's server records the sent result for everyone.
    if (!GameMode_GetOnlineFranchise()) GameMode_RecordScheduledGame(GameMode_GetGameResult());
    return;
  }
  GameMode_RecordTeamMatch(GameMode_GetHomeTeam(), GameMode_MatchGetHomeGameTeam(), 0);
  GameMode_RecordTeamMatch(GameMode_GetAwayTeam(), GameMode_MatchGetAwayGameTeam(), 1);
}

void GameMode_RecordTeamMatch(TEAMDATA* team, TEAMDATA* game_team, int32_t side) {
  const GAMEMODE_POSTGAME_SERVICES& sv = PGL::services;
  side = side ? 1 : 0;
  const PGL::TEAM_BOX own = PGL::ReadTeamBox(side);
  const PGL::TEAM_BOX opponent = PGL::ReadTeamBox(1 - side);
  const int32_t won = own.box.points > opponent.box.points;

  if (team && GameMode_GetLeagueMode() == 1 && GameMode_IsUserTeam(team) && sv.count_team_game)
    sv.count_team_game(team, 0);

  int32_t refresh = 0;
  const int32_t count = game_team ? game_team->player_count : 0;
  for (int32_t i = 0; i < PGL::kMaxSidePlayers && i < count; ++i) {
    PLAYERDATA* match_player = GameMode_MatchGetGamePlayer(side, i);
    GameMode_RecordPlayerMatch(GameMode_MatchGetRosterRow(match_player), match_player, team, &refresh);
  }

  if (!team) return;
  const int32_t division = PGL::Division(team);
  if (division == 9 || division == 10) return;

  const PGL::BOX& b = own.box;
  const int32_t amounts[] = {
      b.points,           opponent.box.points, b.category_points,    b.fg_made,
      b.fg_attempted,     b.threes_made,       b.threes_attempted,   b.ft_made,
      b.ft_attempted,     b.offensive_rebounds, b.defensive_rebounds, b.steals,
      own.all_turnovers(), opponent.all_turnovers(), b.blocks,       b.assists,
      own.team_fouls,     GameMode_GetQuarterMinutes() * 4,
  };
  static_assert(sizeof(amounts) / sizeof(amounts[0]) == 18, "team kinds 2..19");
  for (int32_t k = 0; k < 18; ++k) RosterData_AddTeamCurrentStat(team, 2 + k, amounts[k]);

  // Shooting compares only when both sides took a field-goal shot; a tie
  // on points counts as a loss.
  if (b.fg_attempted > 0 && opponent.box.fg_attempted > 0 &&
      static_cast<float>(b.fg_made) / static_cast<float>(b.fg_attempted) >
          static_cast<float>(opponent.box.fg_made) / static_cast<float>(opponent.box.fg_attempted))
    PGL::CountSituation(team, won ? 357 : 365);
  if (b.rebounds() > opponent.box.rebounds()) PGL::CountSituation(team, won ? 358 : 366);
  if (own.all_turnovers() < opponent.all_turnovers()) PGL::CountSituation(team, won ? 359 : 367);

  if (refresh) {
    if (!GameMode_IsUserTeam(team) && sv.sign_replacement_player) sv.sign_replacement_player(team);
    GameMode_FillDepthChart(team, 1, 0);
  }
}

void GameMode_RecordPlayerMatch(PLAYERDATA* player, PLAYERDATA* match_player, TEAMDATA* team, int32_t* refresh) {
  const GAMEMODE_POSTGAME_SERVICES& sv = PGL::services;
  if (!player || !match_player) return;
  int32_t local_refresh = 0;
  if (!refresh) refresh = &local_refresh;
  const int32_t mode = GameMode_GetLeagueMode();
  const int32_t phase = GameMode_GetSeasonPhase();

  // The match copy carries an injury the gameplay code gave him.
  if (team) {
    const int32_t before = GameMode_GetInjuryType(player);
    const int32_t after = GameMode_GetInjuryType(match_player);
    if (before != after && after != 0) {
      GameMode_SetPlayerInjury(player, after, match_player->injury_days, 1);
      if (GameMode_IsCareerPlayer(player)) GameMode_SetCareerInjuredInMatch(1);
      if (!GameMode_GetInjuryTypeRow(after)->playable) RosterRecord_ClearMinutesAllotment(player);
      if (GameMode_GetOnlineFranchise()) {
        *refresh = 1;
      } else if (GameMode_IsUserTeam(team)) {
        // Only the first injured player of the side asks the user.
        if (!*refresh)
          *refresh = GameMode_ShowInjuryDialog(player, team, GameMode_MatchGetMainProcess(), 1) ? 1 : 0;
      } else {
        GameMode_NoticeInjuredPlayer(player, team, reinterpret_cast<TEAMDATA*>(player->reference276.get()),
                                     GameMode_MatchGetMainProcess());
        *refresh = 1;
      }
    }
  }

  GameMode_SelectPostGameStatSlot(team);

  int32_t minutes = 0;
  const PGL::BOX box = PGL::ReadPlayerBox(match_player);
  if (const PLAYERDATA* found = GameMode_MatchFindPlayerById(match_player)) {
    minutes = sv.get_player_value ? PGL::Truncate(sv.get_player_value(found, PGL::kStatMinutes, 0, 0)) : 0;
  } else {
    minutes = (PGL::WholeSeconds(box.seconds) + 30) / 60;
  }
  const int32_t game_minutes = GameMode_GetQuarterMinutes() * 4;
  if (sv.add_player_fatigue && game_minutes > 0)
    sv.add_player_fatigue(player, static_cast<float>(minutes) / static_cast<float>(game_minutes));

  if (GameMode_IsSeasonStatTeam(team)) {
    if (PGL::WholeSeconds(box.seconds) >= 1) RosterData_AddPlayerSeasonStat(player, team, 0, 1);
    const int32_t started = PGL::FindStarter(match_player);
    if (started) RosterData_AddPlayerSeasonStat(player, nullptr, 1, 1);
    const int32_t fields[] = {minutes,          0,           box.fg_made,         box.fg_attempted,
                              box.threes_made,  box.threes_attempted, box.ft_made, box.ft_attempted,
                              box.offensive_rebounds, box.defensive_rebounds, box.steals, box.blocks,
                              box.fouls,        box.assists, box.turnovers,       box.points,
                              box.plus_minus};
    static_assert(sizeof(fields) / sizeof(fields[0]) == 17, "season fields 2..18");
    for (int32_t k = 0; k < 17; ++k)
      if (k != 1) RosterData_AddPlayerSeasonStat(player, nullptr, 2 + k, fields[k]);

    const int32_t league_team = GameMode_IsRecordedLeagueTeam(team);
    if ((mode == 1 || mode == 3) && league_team) {
      const float line[GAMEMODE_RECORD_BOOK_LINE] = {
          static_cast<float>(box.points),    static_cast<float>(box.fg_made),
          static_cast<float>(box.threes_made), static_cast<float>(box.ft_made),
          static_cast<float>(box.rebounds()), static_cast<float>(box.assists),
          static_cast<float>(box.blocks),    static_cast<float>(box.steals),
          static_cast<float>(minutes),       static_cast<float>(box.turnovers)};
      GameMode_RecordGameInBooks(player, team, line);
    }
    if (phase == PGL::kRegularSeason && PGL::IsPlayingLeague() && league_team) {
      int32_t values[GAMEMODE_GAME_VALUE_COUNT] = {};
      values[GAMEMODE_GAME_POINTS] = box.points;
      values[GAMEMODE_GAME_FG_MADE] = box.fg_made;
      values[GAMEMODE_GAME_FG_ATTEMPTED] = box.fg_attempted;
      values[GAMEMODE_GAME_STEALS] = box.steals;
      values[GAMEMODE_GAME_BLOCKS] = box.blocks;
      values[GAMEMODE_GAME_THREES_ATTEMPTED] = box.threes_attempted;
      values[GAMEMODE_GAME_THREES_MADE] = box.threes_made;
      values[GAMEMODE_GAME_FT_ATTEMPTED] = box.ft_attempted;
      values[GAMEMODE_GAME_FT_MADE] = box.ft_made;
      values[GAMEMODE_GAME_OFFENSIVE_REBOUNDS] = box.offensive_rebounds;
      values[GAMEMODE_GAME_DEFENSIVE_REBOUNDS] = box.defensive_rebounds;
      values[GAMEMODE_GAME_REBOUNDS] = box.rebounds();
      values[GAMEMODE_GAME_ASSISTS] = box.assists;
      values[GAMEMODE_GAME_MINUTES] = minutes;
      GameMode_RecordPlayerHighs(player, values);
    }
    if (PGL::IsPlayingLeague() && (phase == PGL::kRegularSeason || phase == PGL::kPlayoffs) &&
        GameMode_GetInjuryType(player) == 0 && sv.apply_playing_time)
      sv.apply_playing_time(player, minutes, game_minutes, started, box.fouls);
  }

  GameMode_ReportOnlineFeats(match_player, team, box.points, box.rebounds(), box.assists, box.steals, box.blocks);
  GameMode_ClearPostGameStatSlot();
}

// ------------------------------------------------- shared steps

int32_t GameMode_IsRecordedLeagueTeam(const TEAMDATA* team) {
  if (!team) return 0;
  const int32_t division = PGL::Division(team);
  return (division >= 0 && division <= 5) || PGL::Group(team) == PGL::kLeagueGroup;
}

int32_t GameMode_IsSeasonStatTeam(const TEAMDATA* team) {
  if (PGL::IsCareerBelowStage()) return 1;
  const int32_t division = PGL::Division(team);
  return GameMode_IsRecordedLeagueTeam(team) || division == 6 || division == 7;
}

void GameMode_SelectPostGameStatSlot(const TEAMDATA* team) {
  const int32_t phase = GameMode_GetSeasonPhase();
  if (phase == PGL::kPlayoffs || phase == PGL::kPreseasonPlayoffPart || PGL::IsCareerBelowStage())
    RosterData_SetSeasonStatPart(1);
  const int32_t division = PGL::Division(team);
  if (division == 6 || division == 7) RosterData_SetAlternateSeasonSlot(1);
}

void GameMode_ClearPostGameStatSlot() {
  RosterData_SetSeasonStatPart(0);
  RosterData_SetAlternateSeasonSlot(0);
}

void GameMode_RecordGameInBooks(PLAYERDATA* player, TEAMDATA* team, const float* line) {
  if (!player || !line) return;
  const int32_t phase = GameMode_GetSeasonPhase();
  if (phase == PGL::kPreseasonPlayoffPart) return;
  const uint32_t date = GameMode_GetLeagueDate();
  RosterData_OfferGameRecords(player, team, phase == PGL::kPlayoffs, line, date);
  if (phase == PGL::kPlayoffs) return;
  // Once the team's season is over every season row is offered.
  const int32_t finished = RosterData_GetNextGameOfTeamAfterDate(team, date) == nullptr;
  RosterData_OfferSeasonRecords(player, team, finished, date);
  RosterData_OfferCareerRecords(player, team, 0, date);
}

void GameMode_RecordPlayerHighs(PLAYERDATA* player, const int32_t* values) {
  if (!player || !values) return;
  for (int32_t v = 0; v < GAMEMODE_GAME_VALUE_COUNT; ++v) PGL::RaiseHigh(player, PGL::kHighs[v].career, values[v]);
  for (int32_t v = 0; v < GAMEMODE_GAME_VALUE_COUNT; ++v) PGL::RaiseHigh(player, PGL::kHighs[v].season, values[v]);
  // Only a strictly greater value takes a record: the first holder keeps
  // a tie.
  const uint32_t date = GameMode_GetLeagueDate();
  for (int32_t v = 0; v < GAMEMODE_GAME_VALUE_COUNT; ++v) {
    const int32_t entry = PGL::kLeagueRecordEntry[v];
    if (values[v] > GameMode_GetLeagueRecordValue(entry))
      GameMode_SetLeagueRecord(entry, player->unique_id, date, values[v]);
  }
}

void GameMode_ReportOnlineFeats(PLAYERDATA* match_player, TEAMDATA* team, int32_t points, int32_t rebounds,
                                int32_t assists, int32_t steals, int32_t blocks) {
  const GAMEMODE_POSTGAME_SERVICES& sv = PGL::services;
  if (GameMode_GetQuarterMinutes() != PGL::kFeatQuarterMinutes) return;
  void* reporter = sv.get_feat_reporter ? sv.get_feat_reporter() : nullptr;
  if (points >= 50 && sv.report_fifty_point_game) sv.report_fifty_point_game(reporter, match_player, team, points);
  const int32_t categories = (points >= 10) + (rebounds >= 10) + (steals >= 10) + (assists >= 10) + (blocks >= 10);
  if (categories >= 3 && sv.report_triple_double)
    sv.report_triple_double(reporter, match_player, team, points, assists, rebounds, steals, blocks);
  if (points >= 30 && rebounds >= 15 && sv.report_thirty_fifteen_game)
    sv.report_thirty_fifteen_game(reporter, match_player, team, points, rebounds);
}

// ------------------------------------------------- game score

// Every row weighs points, rebounds, assists, steals, blocks, personal
// fouls, turnovers and stat ids 176 and 177, in that order.
#define KZ_SCORE_ROW(a, b, c, d, e, f, g, h, i) \
  {{55, a}, {108, b}, {18, c}, {15, d}, {16, e}, {17, f}, {19, g}, {176, h}, {177, i}}
const GAMEMODE_SCORE_TERM GAMEMODE_SCORE_TABLE[GAMEMODE_SCORE_ROLES][GAMEMODE_SCORE_TERMS] = {
    KZ_SCORE_ROW(15, 15, 30, 30, 30, -10, -5, -5, -5),   KZ_SCORE_ROW(15, 15, 25, 30, 30, -10, -10, -5, -5),
    KZ_SCORE_ROW(15, 15, 20, 50, 50, -5, -5, -5, -5),    KZ_SCORE_ROW(20, 15, 20, 30, 30, -10, -10, -2, -5),
    KZ_SCORE_ROW(15, 15, 25, 30, 30, -5, -5, -5, -5),    KZ_SCORE_ROW(15, 15, 20, 30, 30, -10, -10, -5, -5),
    KZ_SCORE_ROW(20, 15, 20, 25, 30, -10, -10, -7, -7),  KZ_SCORE_ROW(20, 20, 20, 50, 40, -10, -10, -5, -5),
    KZ_SCORE_ROW(20, 20, 20, 30, 20, -10, -10, -3, -3),  KZ_SCORE_ROW(20, 15, 20, 25, 30, -10, -10, -6, -6),
    KZ_SCORE_ROW(20, 15, 25, 30, 30, -5, -5, -5, -5),    KZ_SCORE_ROW(15, 15, 20, 30, 30, -10, -10, -5, -5),
    KZ_SCORE_ROW(17, 15, 20, 30, 30, -10, -10, -6, -6),  KZ_SCORE_ROW(15, 17, 20, 50, 50, -5, -5, -7, -7),
    KZ_SCORE_ROW(20, 15, 20, 30, 30, -7, -7, -2, -5),    KZ_SCORE_ROW(17, 17, 25, 35, 35, -5, -5, -5, -5),
    KZ_SCORE_ROW(17, 17, 25, 30, 30, -5, -5, -5, -5),    KZ_SCORE_ROW(17, 17, 25, 30, 30, -7, -5, -5, -5),
    KZ_SCORE_ROW(17, 17, 20, 30, 30, -7, -7, -5, -5),    KZ_SCORE_ROW(15, 25, 20, 55, 65, -6, -6, -4, -4),
    KZ_SCORE_ROW(20, 20, 20, 30, 35, -6, -6, -4, -4),    KZ_SCORE_ROW(20, 17, 20, 30, 30, -6, -6, -5, -5),
    KZ_SCORE_ROW(17, 17, 20, 30, 30, -6, -6, -5, -5),    KZ_SCORE_ROW(13, 25, 20, 30, 40, -6, -6, -5, -5),
    KZ_SCORE_ROW(20, 20, 20, 30, 35, -6, -6, -5, -5),    KZ_SCORE_ROW(12, 25, 15, 25, 75, -5, -5, -5, -5),
    KZ_SCORE_ROW(12, 20, 20, 25, 60, -5, -10, -5, -5),   KZ_SCORE_ROW(15, 15, 25, 30, 40, -10, -10, -5, -5),
    KZ_SCORE_ROW(15, 25, 25, 30, 50, -10, -10, -5, -5),  KZ_SCORE_ROW(15, 30, 20, 30, 40, -10, -10, -5, -5),
    KZ_SCORE_ROW(15, 20, 20, 40, 40, -10, -10, -5, -5),
};
#undef KZ_SCORE_ROW

int32_t GameMode_ScoreGameByRole(const PLAYERDATA* match_player) {
  if (!match_player) return 0;
  const int32_t role = RosterRecord_ReadField(match_player, PLAYERDATA_ROLE);
  if (role >= GAMEMODE_SCORE_ROLES) return 0;
  const GAMEMODE_POSTGAME_SERVICES& sv = PGL::services;
  int32_t score = 0;
  for (const GAMEMODE_SCORE_TERM& term : GAMEMODE_SCORE_TABLE[role]) {
    const float value = sv.get_player_value ? sv.get_player_value(match_player, term.stat_id, 0, 0) : 0.0f;
    score = PGL::Truncate(value * static_cast<float>(term.weight) + static_cast<float>(score));
    if (term.stat_id == PGL::kStatPersonalFouls) {
      int32_t item_value = 0, count = 0, extra = 0;
      if (GameMode_MatchGetPlayerItem(GameMode_MatchMapNoneToMinusOne(0), PGL::kFoulItemColumn, &item_value, &count,
                                      &extra))
        score = PGL::Clamp(static_cast<int64_t>(score) - static_cast<int64_t>(term.weight) * count);
    }
  }
  return score;
}
