#include "league/game_mode/career/career_topics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"

namespace career_topics_local {

CAREER_TOPIC_ROW rows[CAREER_TOPIC_COUNT] = {};
const char* error = "";
CAREER_TOPIC_STATE state = {};
GAMEMODE_TOPIC_SERVICES services = {};

// Stat ids of the game line and the scope of the game.
constexpr int32_t kGameScope = 0;
constexpr int32_t kStatFreeThrowsMade = 1;
constexpr int32_t kStatFreeThrowsAttempted = 2;
constexpr int32_t kStatFieldGoalsAttempted = 4;
constexpr int32_t kStatThreesMade = 7;
constexpr int32_t kStatThreesAttempted = 8;
constexpr int32_t kStatSteals = 15;
constexpr int32_t kStatBlocks = 16;
constexpr int32_t kStatFouls = 17;
constexpr int32_t kStatAssists = 18;
constexpr int32_t kStatTurnovers = 19;
constexpr int32_t kStatMinutes = 54;
constexpr int32_t kStatPoints = 55;
constexpr int32_t kStat78 = 78;
constexpr int32_t kStat79 = 79;
constexpr int32_t kStatRebounds = 108;
constexpr int32_t kStatFieldGoalPercent = 109;
constexpr int32_t kStat110 = 110;
constexpr int32_t kStatThreePercent = 112;

constexpr int32_t kNoEvaluation = 30;
constexpr int32_t kLeagueDivisions = 6;  // divisions 0..5 are the league's
constexpr RECORD_FIELD kInjuryByte = {52, 0, 8, 0};

// The player-id table indices of the listed opponents, carrying the pairs
// 87/88 .. 109/110.
constexpr int32_t kListedOpponents[12] = {62, 202, 115, 13, 415, 375, 298, 328, 400, 186, 283, 350};
// Player items read after an unflagged game.
constexpr int32_t kItem80 = 23, kItem81a = 21, kItem81b = 54, kItem82 = 41, kItem83 = 43;

bool ValidTopic(int32_t topic) { return topic >= 0 && topic < CAREER_TOPIC_COUNT; }
bool InCareer() { return GameMode_GetLeagueMode() == 3; }
bool RulesActive() { return InCareer() && GameMode_GetCareerStage() == 4; }

CAREER_TOPIC_STATE MakeTemplate() {
  CAREER_TOPIC_STATE s = {};
  s.starter_id = s.previous_starter_id = CAREER_NO_PLAYER_ID;
  s.scene_value = CAREER_TOPIC_SCENE_VALUE_START;
  s.club_id = -1;
  for (CAREER_OPPONENT_RECORD& r : s.opponent) r.player_id = CAREER_NO_PLAYER_ID;
  return s;
}

void ClearTopic(int32_t topic) {
  state.topic[topic].flags &= ~CAREER_TOPIC_RAISED;
  state.topic[topic].raised = 0;
}

void Raise(LEAGUE_DATE date, int32_t topic) { GameMode_RaiseCareerTopic(date, topic); }
void RaiseNow(int32_t topic) { GameMode_RaiseCareerTopic(GameMode_GetLeagueDate(), topic); }
// The first topic after a win, the second after a loss.
void RaisePair(LEAGUE_DATE date, bool won, int32_t first) { Raise(date, won ? first : first + 1); }

int32_t TeamId(const TEAMDATA* team) { return team ? static_cast<int32_t>(team->team_id) : -1; }
int32_t PlayerId(const PLAYERDATA* player) {
  return player ? static_cast<int32_t>(player->unique_id) : CAREER_NO_PLAYER_ID;
}
bool LeagueTeam(const TEAMDATA* team) {
  return team && RosterRecord_ReadField(team, TEAMDATA_DIVISION) < kLeagueDivisions;
}

float PlayerStat(const PLAYERDATA* player, int32_t stat) {
  return player && services.get_player_stat ? services.get_player_stat(player, stat, kGameScope) : 0.0f;
}
float TeamStat(const TEAMDATA* team, int32_t stat) {
  return team && services.get_team_stat ? services.get_team_stat(team, stat, kGameScope) : 0.0f;
}

// The career player's line of the game; all 0 in a flagged game.
struct GAME_LINE {
  float points, fg_percent, fg_attempts, ft_attempts, ft_made, assists, rebounds, steals, blocks;
  float three_percent, three_attempts, threes_made, turnovers, fouls, minutes, stat78, stat79;
};

GAME_LINE ReadLine(const PLAYERDATA* cp, bool flagged) {
  GAME_LINE l = {};
  if (flagged) return l;
  l.points = PlayerStat(cp, kStatPoints);
  l.fg_percent = PlayerStat(cp, kStatFieldGoalPercent);
  l.fg_attempts = PlayerStat(cp, kStatFieldGoalsAttempted);
  l.ft_attempts = PlayerStat(cp, kStatFreeThrowsAttempted);
  l.ft_made = PlayerStat(cp, kStatFreeThrowsMade);
  l.assists = PlayerStat(cp, kStatAssists);
  l.rebounds = PlayerStat(cp, kStatRebounds);
  l.steals = PlayerStat(cp, kStatSteals);
  l.blocks = PlayerStat(cp, kStatBlocks);
  l.three_percent = PlayerStat(cp, kStatThreePercent);
  l.three_attempts = PlayerStat(cp, kStatThreesAttempted);
  l.threes_made = PlayerStat(cp, kStatThreesMade);
  l.turnovers = PlayerStat(cp, kStatTurnovers);
  l.fouls = PlayerStat(cp, kStatFouls);
  l.minutes = PlayerStat(cp, kStatMinutes);
  l.stat78 = PlayerStat(cp, kStat78);
  l.stat79 = PlayerStat(cp, kStat79);
  return l;
}

// The club's points minus the opponent's in a game.
int32_t Margin(const SCHEDULE_GAME* game, const TEAMDATA* club) {
  const int32_t side = RosterData_IsHomeTeam(game, club) ? 0 : 1;
  return RosterData_GetGameScore(game, side) - RosterData_GetGameScore(game, 1 - side);
}

bool Ordinary(const SCHEDULE_GAME* game) { return !RosterData_IsGameKind1(game) && !RosterData_IsGameKind3(game); }

// Minutes as in a 48-minute game.
float ScaledMinutes(float minutes) {
  const int32_t quarter = GameMode_GetQuarterMinutes();
  return quarter > 0 ? minutes / static_cast<float>(4 * quarter) * 48.0f : 0.0f;
}

bool GoodLine(int32_t position, const GAME_LINE& l) {
  switch (position) {
    case 0:
      return (l.points >= 15 && l.assists >= 5) || l.assists >= 8 || (l.points >= 10 && l.steals >= 5);
    case 1:
      return l.points >= 25 || (l.points >= 18 && l.rebounds >= 3 && l.assists >= 3);
    case 2:
      return l.points >= 25 || (l.points >= 20 && l.rebounds >= 4) ||
             (l.points >= 10 && l.steals >= 3 && l.blocks >= 2);
    case 3:
    case 4:
      return l.points >= 20 || (l.points >= 15 && l.rebounds >= 10) ||
             (l.points >= 10 && l.rebounds >= 8 && l.steals >= 2 && l.blocks >= 2);
    default:
      return false;
  }
}

void RaiseFirstTime(LEAGUE_DATE date, int32_t mark, int32_t topic, bool holds) {
  if (!holds || state.first_time[mark]) return;
  state.first_time[mark] = 1;
  Raise(date, topic);
}

// ---- the series topics

struct SERIES_VIEW {
  const GAMEMODE_BRACKET_SERIES* series;
  bool club_is_a;
};

bool ClubWonGame(const SCHEDULE_GAME* game, const TEAMDATA* club) {
  return RosterData_GetGameWinner(game) == club;
}

// The running difference of the club's wins and losses over the played
// games; the largest lead (sign 1) or deficit (sign -1).
int32_t SeriesExtreme(const GAMEMODE_BRACKET_SERIES* series, int32_t sign) {
  const TEAMDATA* club = GameMode_GetCareerPlayerTeam();
  if (!series || !club) return 0;
  const int32_t played = GameMode_GetSeriesTeamAWins(series) + GameMode_GetSeriesTeamBWins(series);
  int32_t running = 0, best = 0;
  for (int32_t slot = 0; slot < played && slot < GAMEMODE_BRACKET_SERIES_GAMES; ++slot) {
    const SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(series, slot));
    if (!game || !RosterData_GameInvolvesTeam(game, club)) continue;
    running += ClubWonGame(game, club) ? 1 : -1;
    if (sign * running > best) best = sign * running;
  }
  return best;
}

void RaiseSeriesTopics(const SCHEDULE_GAME* game, const TEAMDATA* club) {
  const GAMEMODE_BRACKET_SERIES* series = GameMode_FindSeriesOfGame(game);
  if (!series) return;
  const bool club_is_a = GameMode_GetSeriesTeamA(series) == club;
  if (!club_is_a && GameMode_GetSeriesTeamB(series) != club) return;
  const int32_t a = GameMode_GetSeriesTeamAWins(series), b = GameMode_GetSeriesTeamBWins(series);
  const int32_t w = club_is_a ? a : b, l = club_is_a ? b : a;
  const int32_t round = GameMode_GetRoundOfGame(game);
  const bool final = round == 0;
  const bool home = RosterData_IsHomeTeam(game, club) != 0;
  const LEAGUE_DATE g = RosterData_GetGameDate(game);
  bool home_move = false, road_move = false;
  if (w < 4 && l < 4) {
    const SCHEDULE_GAME* next = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(series, w + l));
    if (next && RosterData_GameInvolvesTeam(next, club)) {
      const bool next_home = RosterData_IsHomeTeam(next, club) != 0;
      home_move = !home && next_home;
      road_move = home && !next_home;
    }
  }
  auto by_move = [&](int32_t on_home_move, int32_t on_road_move) {
    if (home_move) Raise(g, on_home_move);
    if (road_move) Raise(g, on_road_move);
  };
  if (w < 4 && l < 4) {
    if (w == 1 && l == 0) Raise(g, 171);
    if (w == 0 && l == 1) Raise(g, 172);
    if (w == 3 && l == 0) Raise(g, 177);
    if (w == 0 && l == 3) Raise(g, 178);
    if (w == 2 && l == 1) Raise(g, 187);
    if (w == 1 && l == 2) Raise(g, 188);
    if (w == 2 && l == 0) {
      by_move(173, 174);
      if (final) by_move(203, 204);
    }
    if (w == 0 && l == 2) {
      by_move(175, 176);
      if (final) by_move(205, 206);
    }
    if (w == 1 && l == 1) by_move(181, 182);
    if (w == 2 && l == 2) {
      if (final) Raise(g, 211);
      else by_move(183, 184);
    }
    if (w == 3 && l == 3) {
      if (final) Raise(g, home ? 212 : 213);
      else by_move(185, 186);
    }
    if (w == 3 && l == 2) {
      if (final) by_move(207, 208);
      Raise(g, 189);
    }
    if (w == 2 && l == 3) {
      if (final) by_move(209, 210);
      Raise(g, 190);
    }
    return;
  }
  if (w == 4) {
    if (!final) {
      Raise(g, l == 0 ? 179 : l <= 2 ? 191 : 193);
      if (round == 1) Raise(g, l == 0 ? 199 : l <= 2 ? 200 : home ? 201 : 202);
      if (l == 0) {
        const int32_t run = GameMode_CountPlayoffSweepRun(round);
        if (run == 2) Raise(g, 197);
        if (run == 3) Raise(g, 198);
      }
      if (GameMode_GetSeriesMaxDeficit(series) >= 2) Raise(g, 195);
    } else {
      if (l == 0) {
        if (GameMode_CountPlayoffSweepRun(0) == 4) Raise(g, 226);
        Raise(g, home ? 214 : 215);
      } else if (l <= 2) {
        Raise(g, 218);
      } else {
        Raise(g, home ? 220 : 221);
        Raise(g, 193);
      }
      if (GameMode_GetSeriesMaxDeficit(series) >= 2) Raise(g, 224);
    }
    Raise(g, 2);
    return;
  }
  if (!final) {
    Raise(g, w == 0 ? 180 : w <= 2 ? 192 : 194);
    if (GameMode_GetSeriesMaxLead(series) >= 2) Raise(g, 196);
  } else {
    if (w == 0) Raise(g, home ? 216 : 217);
    else if (w <= 2) Raise(g, 219);
    else {
      Raise(g, home ? 222 : 223);
      Raise(g, 194);
    }
    if (GameMode_GetSeriesMaxLead(series) >= 2) Raise(g, 225);
  }
}

// ---- the table file

const char* CheckRow(int32_t i, const CAREER_TOPIC_ROW& r) {
  if (i == 0 && (r.question != 0.0f || r.minimum_days != 0 || r.expiring != 0)) return "topics: row 0 is not empty";
  if (!std::isfinite(r.question)) return "topics: question not a number";
  if (r.minimum_days < 0) return "topics: negative minimum days";
  if (r.expiring != 0 && r.expiring != 1) return "topics: bad expiring flag";
  return nullptr;
}

bool Mark(int32_t v) { return v == 0 || v == 1; }
bool Id(int32_t v) { return v >= CAREER_NO_PLAYER_ID; }

}  // namespace career_topics_local

namespace CTL = career_topics_local;

// ------------------------------------------------------------ table

int32_t GameMode_InstallTopicTable(const void* bytes, uint32_t size) {
  if (!bytes || size != sizeof(CAREER_TOPIC_FILE)) {
    CTL::error = "topics: wrong file size";
    return 0;
  }
  auto file = std::make_unique<CAREER_TOPIC_FILE>();
  std::memcpy(file.get(), bytes, sizeof(CAREER_TOPIC_FILE));
  if (file->magic != CAREER_TOPIC_FILE_MAGIC || file->version != CAREER_TOPIC_FILE_VERSION ||
      file->rows != static_cast<uint32_t>(CAREER_TOPIC_COUNT)) {
    CTL::error = "topics: bad file head";
    return 0;
  }
  for (int32_t i = 0; i < CAREER_TOPIC_COUNT; ++i)
    if (const char* why = CTL::CheckRow(i, file->row[i])) {
      CTL::error = why;
      return 0;
    }
  std::memcpy(CTL::rows, file->row, sizeof CTL::rows);
  CTL::error = "";
  return 1;
}

int32_t GameMode_LoadTopicTable() {
  GameMode_ResetTopicTable();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, CAREER_TOPIC_FILE_PATH)) {
    CTL::error = "topics: careertopics.dat not found";
    return 0;
  }
  if (info.size != sizeof(CAREER_TOPIC_FILE)) {
    CTL::error = "topics: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(sizeof(CAREER_TOPIC_FILE));
  if (!files.LoadFile(CAREER_TOPIC_FILE_PATH, bytes.get(), 0, sizeof(CAREER_TOPIC_FILE))) {
    CTL::error = "topics: careertopics.dat cannot be read";
    return 0;
  }
  return GameMode_InstallTopicTable(bytes.get(), sizeof(CAREER_TOPIC_FILE));
}

void GameMode_ResetTopicTable() { std::memset(CTL::rows, 0, sizeof CTL::rows); }
const char* GameMode_GetTopicTableError() { return CTL::error; }
const CAREER_TOPIC_ROW* GameMode_GetTopicRow(int32_t topic) { return &CTL::rows[CTL::ValidTopic(topic) ? topic : 0]; }

// ------------------------------------------------------------ state

CAREER_TOPIC_STATE* GameMode_GetCareerTopicState() { return &CTL::state; }
int32_t GameMode_GetCareerTopicStateSize() { return static_cast<int32_t>(sizeof(CAREER_TOPIC_STATE)); }
void GameMode_SaveCareerTopics(void* buffer) { std::memcpy(buffer, &CTL::state, sizeof(CAREER_TOPIC_STATE)); }

int32_t GameMode_ValidateCareerTopics(const void* buffer) {
  if (!buffer) return 0;
  auto s = std::make_unique<CAREER_TOPIC_STATE>();
  std::memcpy(s.get(), buffer, sizeof(CAREER_TOPIC_STATE));
  for (const CAREER_TOPIC_RECORD& r : s->topic)
    if (r.flags & ~CAREER_TOPIC_RAISED) return 0;
  for (int32_t m : s->first_time)
    if (!CTL::Mark(m)) return 0;
  for (const CAREER_OPPONENT_RECORD& r : s->opponent)
    if (!CTL::Id(r.player_id)) return 0;
  if (!CTL::Id(s->starter_id) || !CTL::Id(s->previous_starter_id)) return 0;
  if (s->scene_value < 0 || s->scene_value > 100) return 0;
  if (!CTL::Mark(s->in_club) || !CTL::Mark(s->mid_season_used) || !CTL::Mark(s->topic43_used) ||
      !CTL::Mark(s->arrival.valid) || !CTL::Mark(s->game_flag))
    return 0;
  if (s->arrival.kind < 0 || s->arrival.kind > 2) return 0;
  if (s->win_streak < 0 || s->loss_streak < 0 || s->stat78_streak < 0 || s->twenty_point_run < 0 ||
      s->ten_point_streak < 0)
    return 0;
  return 1;
}

int32_t GameMode_LoadCareerTopics(const void* buffer) {
  if (!GameMode_ValidateCareerTopics(buffer)) return 0;
  std::memcpy(&CTL::state, buffer, sizeof(CAREER_TOPIC_STATE));
  return 1;
}

namespace career_topics_local {
void ReadSection(const void* buffer) { GameMode_LoadCareerTopics(buffer); }
const GAMEMODE_CAREER_SECTION section = {nullptr, GameMode_SaveCareerTopics, GameMode_ValidateCareerTopics,
                                         ReadSection};
}  // namespace career_topics_local

const GAMEMODE_CAREER_SECTION* GameMode_GetCareerTopicSection() { return &CTL::section; }

int32_t GameMode_IsCareerTopicRaised(int32_t topic) {
  return CTL::ValidTopic(topic) && (CTL::state.topic[topic].flags & CAREER_TOPIC_RAISED) ? 1 : 0;
}

void GameMode_SetTopicServices(const GAMEMODE_TOPIC_SERVICES* services) {
  CTL::services = services ? *services : GAMEMODE_TOPIC_SERVICES{};
}
const GAMEMODE_TOPIC_SERVICES& GameMode_GetTopicServices() { return CTL::services; }

// ------------------------------------------------------------ operations

void GameMode_RaiseCareerTopic(LEAGUE_DATE date, int32_t topic) {
  if (!CTL::RulesActive() || !CTL::ValidTopic(topic)) return;
  CAREER_TOPIC_RECORD& r = CTL::state.topic[topic];
  if (r.used && std::abs(RosterData_DaysBetween(r.used, date)) < CTL::rows[topic].minimum_days) return;
  r.flags |= CAREER_TOPIC_RAISED;
  r.raised = GameMode_GetLeagueDate();
}

void GameMode_OnCareerPlayerTraded(const PLAYERDATA* player, const TEAMDATA* joined, const TEAMDATA* other) {
  (void)other;
  if (!CTL::RulesActive() || !player) return;
  const PLAYERDATA* cp = GameMode_GetCareerPlayer();
  if (!cp) return;
  CAREER_TOPIC_STATE& s = CTL::state;
  if (player != cp) {
    if (!joined || joined != GameMode_GetCareerPlayerTeam()) return;
    if (RosterRecord_ReadField(player, PLAYERDATA_POSITION) != RosterRecord_ReadField(cp, PLAYERDATA_POSITION) &&
        RosterRecord_GetOverallRating(player) >= 70)
      CTL::RaiseNow(38);
    if (CTL::PlayerId(cp) == s.starter_id && CTL::PlayerId(player) == s.previous_starter_id) CTL::RaiseNow(37);
    return;
  }
  s.first_time[CAREER_FIRST_8] = 0;
  s.first_time[CAREER_FIRST_9_10] = 0;
  CTL::ClearTopic(11);
  s.club_id = CTL::TeamId(joined);
  GameMode_ResetStarterTracking();
  s.arrival = {GameMode_GetLeagueDate(), CTL::TeamId(joined), 1, GameMode_IsOffseasonPhase() ? 2 : 1};
}

void GameMode_ResetCareerTopicState() { CTL::state = CTL::MakeTemplate(); }

void GameMode_ClearCareerTopics() {
  if (!CTL::InCareer()) return;
  for (CAREER_TOPIC_RECORD& r : CTL::state.topic) {
    r.flags &= ~CAREER_TOPIC_RAISED;
    r.raised = 0;
    r.used = 0;
  }
  CTL::state.stat78_streak = 0;
  CTL::state.twenty_point_run = 0;
  CTL::state.ten_point_streak = 0;
  CTL::state.mid_season_used = 0;
}

void GameMode_ShiftCareerGameLines() {
  if (!CTL::RulesActive()) return;
  CAREER_TOPIC_STATE& s = CTL::state;
  for (CAREER_OPPONENT_RECORD& r : s.opponent) r = {CAREER_NO_PLAYER_ID, {}};
  for (auto& h : s.history) {
    for (int32_t i = CAREER_TOPIC_HISTORY_ENTRIES - 1; i > 0; --i) h[i] = h[i - 1];
    h[0] = 0;
  }
  s.hook_mark[0] = s.hook_mark[1] = 0;
  s.match_value[0] = s.match_value[1] = 0;
  s.game_flag = 0;
}

void GameMode_RaiseTopic73() { CTL::RaiseNow(73); }
void GameMode_ClearTopics73And11() {
  CTL::ClearTopic(73);
  CTL::ClearTopic(11);
}
void GameMode_ClearTopics23And34() {
  CTL::ClearTopic(23);
  CTL::ClearTopic(34);
}

void GameMode_ResetStarterTracking() {
  CTL::state.starter_id = CTL::state.previous_starter_id = CAREER_NO_PLAYER_ID;
  CTL::state.in_club = 0;
  CTL::state.scene_value = CAREER_TOPIC_SCENE_VALUE_START;
}

// ------------------------------------------------------------ series queries

int32_t GameMode_GetSeriesMaxLead(const GAMEMODE_BRACKET_SERIES* series) { return CTL::SeriesExtreme(series, 1); }
int32_t GameMode_GetSeriesMaxDeficit(const GAMEMODE_BRACKET_SERIES* series) {
  return CTL::SeriesExtreme(series, -1);
}

int32_t GameMode_CountPlayoffSweepRun(int32_t round) {
  const TEAMDATA* club = GameMode_GetCareerPlayerTeam();
  if (!club) return 0;
  int32_t count = 0;
  for (int32_t r = round < 0 ? 0 : round; r <= 3; ++r) {
    const GAMEMODE_BRACKET_SERIES* s = GameMode_FindSeriesOfTeamInRound(0, r, club);
    const bool a = s && GameMode_GetSeriesTeamA(s) == club;
    const int32_t w = !s ? 0 : a ? GameMode_GetSeriesTeamAWins(s) : GameMode_GetSeriesTeamBWins(s);
    const int32_t l = !s ? 0 : a ? GameMode_GetSeriesTeamBWins(s) : GameMode_GetSeriesTeamAWins(s);
    count = s && w == 4 && l == 0 ? count + 1 : 0;
  }
  return count;
}

// ------------------------------------------------------------ opponent tracking

CAREER_OPPONENT_RECORD* GameMode_FindOrAddOpponentRecord(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const int32_t id = CTL::PlayerId(player);
  for (CAREER_OPPONENT_RECORD& r : CTL::state.opponent)
    if (r.player_id == id) return &r;
  for (CAREER_OPPONENT_RECORD& r : CTL::state.opponent)
    if (r.player_id == CAREER_NO_PLAYER_ID) {
      r.player_id = id;
      return &r;
    }
  return nullptr;
}

int32_t GameMode_IsCareerMatchupSlot(const void* actor) {
  if (!actor || !GameMode_MatchIsActive() || !CTL::services.get_career_actor || !CTL::services.get_actor_court_slot)
    return 0;
  const void* cp = CTL::services.get_career_actor();
  if (!cp || cp == actor) return 0;
  return CTL::services.get_actor_court_slot(actor) == CTL::services.get_actor_court_slot(cp) ? 1 : 0;
}

// ------------------------------------------------------------ the post-game rules

void GameMode_RaiseTopicsAfterGame(const SCHEDULE_GAME* game) {
  // 1.
  if (!CTL::RulesActive() || !game) return;
  PLAYERDATA* cp = GameMode_GetCareerPlayer();
  TEAMDATA* club = GameMode_GetCareerPlayerTeam();
  if (!cp || !club) return;
  CAREER_TOPIC_STATE& s = CTL::state;
  const GAMEMODE_TOPIC_SERVICES& sv = CTL::services;
  const LEAGUE_DATE g = RosterData_GetGameDate(game);
  const bool flagged = RosterData_GetGameMarkB(game) != 0;
  s.game_flag = flagged ? 1 : 0;
  const TEAMDATA* opponent = RosterData_GetGameOpponent(game, club);
  const int32_t margin = CTL::Margin(game, club);
  const bool won = margin > 0;
  const bool ordinary = CTL::Ordinary(game);
  const int32_t games = GameMode_GetGamesPlayed();
  const int32_t position = RosterRecord_ReadField(cp, PLAYERDATA_POSITION);
  const CTL::GAME_LINE line = CTL::ReadLine(cp, flagged);

  // 2. Games between the league and the special teams.
  const TEAMDATA* home = RosterData_GetGameTeam0(game);
  if (home && !CTL::LeagueTeam(home) && CTL::LeagueTeam(club)) {
    CTL::Raise(g, 6);
    return;
  }
  if (home && CTL::LeagueTeam(home) && !CTL::LeagueTeam(club)) {
    CTL::Raise(g, 3);
    return;
  }
  // 3.
  const bool special = GameMode_IsSpecialPairingGame(game) != 0;
  if (special || GameMode_IsGroupPairScheduledGame(game)) {
    const bool good = (line.points >= 15 && line.fg_percent >= 0.4f) || line.rebounds >= 10 || line.assists >= 8;
    const bool poor = line.points < 5 || (line.fg_percent < 0.3f && line.fg_attempts >= 10);
    const int32_t first = special ? 165 : 168;
    const int32_t topic = good ? first : poor ? first + 1 : first + 2;
    if (special) CTL::RaiseNow(topic);
    else CTL::Raise(g, topic);
    CTL::ClearTopic(special ? 44 : 22);
    return;
  }
  // 4.
  if (CTL::TeamId(club) != s.club_id) {
    s.club_id = CTL::TeamId(club);
    GameMode_ResetStarterTracking();
  }
  // 5.
  CTL::RaiseFirstTime(g, CAREER_FIRST_7, 7, CTL::LeagueTeam(club));
  CTL::RaiseFirstTime(g, CAREER_FIRST_8, 8, s.arrival.kind == 1);
  if (!s.first_time[CAREER_FIRST_9_10] && (s.arrival.kind == 1 || s.arrival.kind == 2) &&
      (s.arrival.team_id == CTL::TeamId(club) || s.arrival.team_id == CTL::TeamId(opponent))) {
    s.first_time[CAREER_FIRST_9_10] = 1;
    CTL::Raise(g, s.arrival.kind == 1 ? 9 : 10);
  }
  // 6.
  if (!won) {
    s.win_streak = 0;
    ++s.loss_streak;
    if (s.loss_streak == 3) CTL::RaiseNow(30);
    if (s.loss_streak == 7) CTL::RaiseNow(29);
    if (s.loss_streak == 10) CTL::RaiseNow(28);
  } else {
    s.loss_streak = 0;
    ++s.win_streak;
    if (s.win_streak == 7) CTL::RaiseNow(31);
    if (s.win_streak == 5) CTL::RaiseNow(32);
    if (s.win_streak == 3) CTL::RaiseNow(33);
  }
  // 7.
  const int32_t own_games = GameMode_GetOwnTeamGames();
  if (own_games >= 15 && own_games <= 19 && GameMode_GetExpectedMinutes() < 20) CTL::Raise(g, 17);
  // 8. Mid-season, 15..30 January of the season's second year.
  if (!s.mid_season_used) {
    const SCHEDULE_GAME* first = RosterData_GetFirstScheduledGame();
    if (first) {
      const int32_t year = RosterData_GetDateYear(RosterData_GetGameDate(first)) + 1;
      const int32_t day = RosterData_GetDateDay(g);
      if (RosterData_GetDateYear(g) == year && RosterData_GetDateMonth(g) == 0 && day > 15 && day < 30) {
        const int32_t played = RosterData_GetTeamCurrentStat(club, 22);
        const float ratio =
            played > 0 ? static_cast<float>(RosterData_GetTeamCurrentStat(club, 0)) / static_cast<float>(played) : 0.0f;
        CTL::Raise(g, ratio <= 0.4f ? 40 : ratio <= 0.55f ? 41 : 42);
      }
    }
  }
  // 9. Three losses in a row on the road or at home.
  {
    const SCHEDULE_GAME* run[3] = {game, nullptr, nullptr};
    run[1] = RosterData_GetPreviousGameOfTeam(game, club);
    run[2] = run[1] ? RosterData_GetPreviousGameOfTeam(run[1], club) : nullptr;
    if (run[1] && run[2]) {
      bool road = true, at_home = true;
      for (const SCHEDULE_GAME* r : run) {
        const bool lost = CTL::Margin(r, club) <= 0;
        const bool h = RosterData_IsHomeTeam(r, club) != 0;
        road = road && lost && !h;
        at_home = at_home && lost && h;
      }
      if (road) CTL::Raise(g, 51);
      if (at_home) CTL::Raise(g, 52);
    }
  }
  // 10.
  if (!won && margin <= -15) CTL::Raise(g, 53);
  if (won && margin > 14) CTL::Raise(g, 54);
  {
    const int32_t size = std::abs(margin);
    CTL::RaisePair(g, won, size <= 6 ? 142 : size <= 10 ? 144 : 146);
  }
  // 11. Against the previous game.
  if (const SCHEDULE_GAME* previous = RosterData_GetPreviousGameOfTeam(game, club)) {
    const int32_t m = CTL::Margin(previous, club);
    if (won && m < -14) CTL::Raise(g, 148);
    if (!won && m > 14) CTL::Raise(g, 149);
    if (!won && margin <= -15 && m < -14) CTL::Raise(g, 150);
    if (won && margin > 14 && m > 14) CTL::Raise(g, 151);
  }
  // 12. Club shooting and rebounding.
  {
    const float fg = CTL::TeamStat(club, CTL::kStatFieldGoalPercent);
    if (!won && fg >= 0.5f) CTL::Raise(g, 153);
    if (won && fg <= 0.4f) CTL::Raise(g, 152);
    if (CTL::TeamStat(opponent, CTL::kStatRebounds) - CTL::TeamStat(club, CTL::kStatRebounds) >= 10.0f)
      CTL::Raise(g, won ? 154 : 155);
    if (!won && CTL::TeamStat(club, CTL::kStat110) < 0.7f) CTL::Raise(g, 156);
  }
  // 13.
  if (CTL::GoodLine(position, line) && !s.topic43_used) CTL::Raise(g, 43);
  // 14.
  {
    const float points = line.points < 10 ? 0.0f : line.points;
    if (points >= 10 && line.rebounds >= 5 && line.assists >= 5) CTL::RaisePair(g, won, 121);
  }
  // 15. 16. 17. By position.
  const bool listed_position = position >= 0 && position <= 4;
  static constexpr int32_t kBlocks[5] = {3, 3, 3, 5, 5}, kSteals[5] = {4, 4, 4, 3, 3}, kThrees[5] = {5, 5, 5, 3, 3};
  if (listed_position && line.blocks >= static_cast<float>(kBlocks[position])) CTL::RaisePair(g, won, 115);
  if (listed_position && line.steals >= static_cast<float>(kSteals[position])) CTL::RaisePair(g, won, 117);
  CTL::RaiseFirstTime(g, CAREER_FIRST_57, 57, line.stat78 > 0);
  CTL::RaiseFirstTime(g, CAREER_FIRST_58, 58, line.stat79 > 0);
  CTL::RaiseFirstTime(g, CAREER_FIRST_59, 59, line.blocks >= 5);
  CTL::RaiseFirstTime(g, CAREER_FIRST_60, 60, line.steals >= 5);
  CTL::RaiseFirstTime(g, CAREER_FIRST_61, 61, line.assists >= 10);
  if (line.fg_attempts >= 6 && line.fg_percent <= 0.25f) CTL::Raise(g, 64);
  if (line.fg_attempts >= 10 && line.fg_percent >= 0.6f) CTL::RaisePair(g, won, 123);
  if (line.three_attempts >= 5 && line.three_percent <= 0.2f) CTL::Raise(g, 65);
  if (listed_position && line.three_percent >= 0.3f && line.threes_made >= static_cast<float>(kThrees[position]))
    CTL::RaisePair(g, won, 119);
  // 18.
  if (line.turnovers >= 4) CTL::Raise(g, 67);
  {
    const float missed = line.ft_attempts - line.ft_made;
    if (missed >= 5) CTL::Raise(g, 79);
    if (missed >= 10) CTL::RaisePair(g, won, 111);
  }
  // 19. Streaks; the 20-point counter runs like the 10-point streak.
  s.stat78_streak = line.stat78 > 0 ? s.stat78_streak + 1 : 0;
  if (s.stat78_streak >= 5) CTL::Raise(g, 84);
  s.twenty_point_run = line.points >= 20 ? s.twenty_point_run + 1 : 0;
  if (s.twenty_point_run >= 10) CTL::Raise(g, 85);
  s.ten_point_streak = line.points >= 10 ? s.ten_point_streak + 1 : 0;
  if (s.ten_point_streak >= 50) CTL::Raise(g, 86);
  // 20. Foul trouble.
  const float minutes48 = CTL::ScaledMinutes(line.minutes);
  if ((minutes48 <= 20 && line.fouls >= 4) || (minutes48 <= 30 && line.fouls >= 5)) CTL::Raise(g, 63);
  // 21. Usage.
  {
    const int32_t quarter = GameMode_GetQuarterMinutes();
    const float usage = quarter > 0 ? 12.0f / static_cast<float>(quarter) *
                                          (0.44f * line.ft_attempts + line.fg_attempts + 0.33f * line.assists +
                                           line.turnovers)
                                    : 0.0f;
    if (usage >= (position == 0 ? 72.0f : 60.0f)) CTL::RaisePair(g, won, 130);
  }
  // 22.
  if ((sv.get_team_evaluation ? sv.get_team_evaluation() : CTL::kNoEvaluation) < 35) CTL::Raise(g, 20);
  // 23. The starter at the career player's position.
  {
    const int32_t was_in_club = s.in_club;
    s.in_club = 0;
    for (int32_t i = 0; i < club->player_count && i < 20; ++i)
      if (const PLAYERDATA* p = club->players[i].get(); p && p->unique_id == cp->unique_id) s.in_club = 1;
    const PLAYERDATA* starter = RosterRecord_GetStarterAtPosition(club, position);
    if (starter == cp && was_in_club) {
      CTL::Raise(g, 13);
      const PLAYERDATA* remembered =
          s.starter_id >= 0 ? RosterData_FindPlayerById(s.starter_id) : nullptr;
      if (remembered && RosterRecord_ReadField(remembered, CTL::kInjuryByte) != 0 && remembered->team.get() == club)
        CTL::Raise(g, 24);
    }
    const int32_t starter_id = CTL::PlayerId(starter);
    if (starter_id != s.starter_id) {
      s.previous_starter_id = s.starter_id;
      s.starter_id = starter_id;
    }
  }
  // 24.
  if (ordinary && line.points > static_cast<float>(s.highest_points)) {
    s.highest_points = static_cast<int32_t>(line.points);
    if (line.points > 16 && games >= 10) CTL::Raise(g, 62);
  }
  // 25. Opponent tracking.
  {
    int32_t sum[CAREER_OPPONENT_COUNTERS] = {};
    for (const CAREER_OPPONENT_RECORD& r : s.opponent)
      if (r.player_id != CAREER_NO_PLAYER_ID)
        for (int32_t k = 0; k < CAREER_OPPONENT_COUNTERS; ++k) sum[k] += r.counters[k];
    if (sum[0] >= 20) CTL::Raise(g, 55);
    if (sum[1] >= 8 && static_cast<float>(sum[1]) > 2.0f * line.rebounds) CTL::Raise(g, 66);
    const int32_t contested = sum[2] + sum[3];
    if ((s.match_value[0] == 0 && minutes48 >= 12 && sum[0] <= 5) ||
        (contested >= 10 && static_cast<float>(sum[2]) / static_cast<float>(contested) <= 0.3f) || sum[4] >= 5)
      CTL::RaisePair(g, won, 113);
    if (won && margin <= 3 && s.hook_mark[0]) CTL::Raise(g, 125);
    if (!won && margin >= -2 && s.hook_mark[1]) CTL::Raise(g, 126);
  }
  // 26. League leader in three rankings.
  if (ordinary && games >= 10 && sv.get_stat_rank) {
    static constexpr int32_t kTables[3] = {33, 31, 27};
    for (int32_t i = 0; i < 3; ++i) {
      if (sv.finish_ranking) sv.finish_ranking(kTables[i]);
      if (sv.get_stat_rank(kTables[i], cp) == 1) CTL::Raise(g, 127 + i);
    }
  }
  // 27. The standing topics.
  for (int32_t t : {69, 77, 157, 158, 159, 162}) CTL::Raise(g, t);
  if (ordinary) {
    if (games > 4) CTL::Raise(g, 75);
    if (games > 14) CTL::Raise(g, 76);
    if (games > 19) CTL::Raise(g, 70);
    if (games > 24) {
      CTL::Raise(g, 68);
      CTL::Raise(g, 78);
    }
    if (games > 34) CTL::Raise(g, 71);
    if (games > 39) CTL::Raise(g, 74);
  }
  if (const SCHEDULE_GAME* next = RosterData_GetNextGameOfTeam(game, club);
      games > 9 && next && std::abs(RosterData_DaysBetween(g, RosterData_GetGameDate(next))) <= 1)
    CTL::Raise(g, 72);
  // 28. Items, grade and the listed opponents.
  if (!flagged) {
    auto item = [](int32_t column) {
      int32_t value = 0, count = 0, extra = 0;
      GameMode_MatchGetPlayerItem(GameMode_MatchMapNoneToMinusOne(0), column, &value, &count, &extra);
      return count;
    };
    if (item(CTL::kItem80) > 4) CTL::Raise(g, 80);
    if (item(CTL::kItem81a) + item(CTL::kItem81b) > 2) CTL::Raise(g, 81);
    if (item(CTL::kItem82) > 4) CTL::Raise(g, 82);
    if (item(CTL::kItem83) > 4) CTL::Raise(g, 83);
    if (sv.grade_from_score) {
      const int32_t grade = sv.grade_from_score(GameMode_MatchGetPlayerPerformanceScore(0));
      if (grade < 5) CTL::RaiseNow(56);
      else if (grade == 5) CTL::RaiseNow(won ? 138 : 139);
      else if (grade <= 9) CTL::RaiseNow(won ? 136 : 137);
      else if (grade <= 12) CTL::RaiseNow(won ? 134 : 135);
      else CTL::RaiseNow(won ? 132 : 133);
      if (grade > 10 && s.previous_grade >= 1 && s.previous_grade <= 7) CTL::RaiseNow(140);
      if (grade <= 7 && s.previous_grade > 10) CTL::RaiseNow(141);
      s.previous_grade = grade;
    }
    if (sv.get_script_player_id && opponent) {
      for (int32_t i = 0; i < opponent->player_count && i < 20; ++i) {
        const PLAYERDATA* p = opponent->players[i].get();
        if (!p) continue;
        for (int32_t k = 0; k < 12; ++k) {
          if (sv.get_script_player_id(CTL::kListedOpponents[k]) != static_cast<int32_t>(p->unique_id)) continue;
          if (!GameMode_MatchFindPlayerById(p)) break;
          const float points = CTL::PlayerStat(p, CTL::kStatPoints);
          if (points >= 20 && CTL::PlayerStat(p, CTL::kStatFieldGoalPercent) >= 0.4f) CTL::Raise(g, 87 + 2 * k);
          else if (points < 15 && won) CTL::Raise(g, 88 + 2 * k);
          break;
        }
      }
    }
  }
  // 29.
  if (RosterData_IsGameKind3(game)) CTL::RaiseSeriesTopics(game, club);
  // 30.
  if (sv.is_award_leader && sv.is_award_leader(cp)) CTL::Raise(g, 16);
  if (ordinary) {
    const SCHEDULE_GAME* later = RosterData_GetNextGameOfTeam(game, club);
    while (later && !CTL::Ordinary(later)) later = RosterData_GetNextGameOfTeam(later, club);
    if (!later) CTL::Raise(g, GameMode_GetSeasonIndex() == 0 ? 163 : 164);
  }
  // 31. Expiry, after a flagged game only.
  if (flagged) {
    const LEAGUE_DATE today = GameMode_GetLeagueDate();
    for (int32_t t = 0; t < CAREER_TOPIC_COUNT; ++t) {
      CAREER_TOPIC_RECORD& r = s.topic[t];
      if (!(r.flags & CAREER_TOPIC_RAISED)) continue;
      if (!CTL::rows[t].expiring || std::abs(RosterData_DaysBetween(r.raised, today)) > CAREER_TOPIC_EXPIRY_DAYS)
        r.flags &= ~CAREER_TOPIC_RAISED;
    }
  }
}
