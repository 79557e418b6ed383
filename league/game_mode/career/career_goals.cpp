#include "league/game_mode/career/career_goals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"
#include "engine/math/point_table.h"
#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"

// Kinds 11, 15, 16, 20 and 21 are fractions; kind 4 (a pair) is judged at
// the end; kinds 9 and 19 count what a player should keep low. The counting
// kinds scale with the playing time.
const COACH_GOAL_KIND_ROW COACH_GOAL_KIND_TABLE[COACH_GOAL_KINDS] = {
    {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_BY_DIRECTION, 1},
    {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_AT_END, 0},       {1, COACH_GOAL_BY_DIRECTION, 1},
    {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_BY_DIRECTION, 1},
    {1, COACH_GOAL_INVERTED, 1},     {1, COACH_GOAL_BY_DIRECTION, 1}, {0, COACH_GOAL_BY_DIRECTION, 0},
    {1, COACH_GOAL_BY_DIRECTION, 0}, {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_BY_DIRECTION, 1},
    {0, COACH_GOAL_BY_DIRECTION, 0}, {0, COACH_GOAL_BY_DIRECTION, 0}, {1, COACH_GOAL_BY_DIRECTION, 1},
    {1, COACH_GOAL_BY_DIRECTION, 1}, {1, COACH_GOAL_INVERTED, 1},     {0, COACH_GOAL_BY_DIRECTION, 0},
    {0, COACH_GOAL_BY_DIRECTION, 0},
};

const int32_t COACH_GRADE_POINTS[COACH_GRADES] = {-500, -500, -450, -350, -250, -100, 0,
                                                  200,  300,  400,  600,  700,  800,  1000};

const int8_t COACH_ROLE_GROUP_TABLE[COACH_GOAL_ROLES] = {4, 5, 2, 3, 1, 6, 5, 2,  3, 1,  7, 6, 5, 2, 3, 1,
                                                         7, 11, 6, 2, 1, 9, 10, 8, 6, 2, 1, 9, 10, 8, 6};

const float COACH_GOAL_BRACKET_LEVELS[COACH_GOAL_BRACKETS] = {0.3f, 0.4f, 0.5f, 0.75f, 0.85f};

namespace career_goals_local {

GAMEMODE_COACH_GOAL_SERVICES services = {};
COACH_GOAL_TABLE_FILE tables;
int32_t filled = 0;
const char* error = "";

// The step of the minutes by the game score: the first row the score is
// above; below them all -3.
struct MINUTES_STEP {
  float above;
  int32_t step;
};
constexpr MINUTES_STEP kMinutesSteps[] = {{80, 2}, {70, 2}, {65, 1}, {60, 0}, {55, -1}, {50, -2}};
constexpr int32_t kLowestStep = -3;
// The most minutes an overall rating allows.
constexpr float kMinutesTop[] = {50, 28, 65, 35, 75, 38, 85, 41};
constexpr int32_t kLeagueFloor = 12, kOtherFloor = 24;
constexpr int32_t kLeagueGroups = 6;

void EnsureFilled() {
  if (filled) return;
  GameMode_FillDefaultCoachGoalTables(&tables);
  filled = 1;
}

const char* Check(const COACH_GOAL_TABLE_FILE& t) {
  if (t.magic != COACH_GOAL_FILE_MAGIC) return "coach goals: not a coach goal table file";
  if (t.version != COACH_GOAL_FILE_VERSION) return "coach goals: unknown version";
  if (t.kinds != COACH_GOAL_KINDS || t.roles != COACH_GOAL_ROLES || t.brackets != COACH_GOAL_BRACKETS ||
      t.reserved != 0)
    return "coach goals: table shape does not match";
  for (const auto& table : t.values)
    for (const auto& kind : table)
      for (const auto& role : kind)
        for (int8_t v : role)
          if (v < COACH_GOAL_NO_VALUE) return "coach goals: goal value out of range";
  for (const auto& table : t.weights)
    for (const auto& kind : table)
      for (int8_t w : kind)
        if (w < 0 || w > COACH_GOAL_TOP_WEIGHT) return "coach goals: pick weight out of range";
  for (const auto& role : t.role_stats)
    for (const COACH_ROLE_STAT& pair : role)
      if (pair.stat < -1 || pair.stat > COACH_TOP_STAT || pair.weight < 0 || pair.weight > COACH_GOAL_TOP_WEIGHT)
        return "coach goals: role stat out of range";
  if (t.padding != 0) return "coach goals: table shape does not match";
  for (const auto& position : t.position_stats)
    for (int16_t stat : position)
      if (stat < -1 || stat > COACH_TOP_STAT) return "coach goals: position stat out of range";
  for (const auto& position : t.position_groups) {
    for (const COACH_POSITION_GROUP& group : position) {
      for (int16_t flag : group.flags)
        if (flag < -1 || flag >= CAREER_FLAG_COUNT) return "coach goals: position flag out of range";
      if (group.accomplishment_row < 0 || group.accomplishment_row >= ACCOMPLISHMENT_ROWS || group.unused != 0)
        return "coach goals: position row out of range";
    }
  }
  return nullptr;
}

const COACH_GOAL_KIND_ROW& KindRow(int32_t kind) {
  static constexpr COACH_GOAL_KIND_ROW kUnknown = {1, COACH_GOAL_BY_DIRECTION, 0};
  return kind >= 0 && kind < COACH_GOAL_KINDS ? COACH_GOAL_KIND_TABLE[kind] : kUnknown;
}

// Whether the career player took part in the game.
int32_t Played() {
  const PLAYERDATA* player = GameMode_GetCareerPlayerInGame();
  return player && GameMode_GetPeriodPlayerStat(CAREER_PLAYED_STAT, 0, player) > 0.0f;
}

int32_t Grade(float score) { return std::clamp(GameMode_MatchGradeFromScore(score), 0, COACH_GRADES - 1); }

// A league club: a team group below 6 or a place in the league's slots.
int32_t IsLeagueClub(const TEAMDATA* team) {
  if (!team) return 0;
  return RosterRecord_ReadField(team, TEAMDATA_GROUP) < kLeagueGroups ||
                 GameMode_GetTeamSlot(team) < LEAGUE_HEADER_SLOTS
             ? 1
             : 0;
}

// The pause menus' career screen states.
constexpr int32_t kPauseScreenA = 4, kPauseScreenB = 5;

int32_t CountsStreak(const TEAMDATA* team) {
  if (!team || GameMode_GetLeagueMode() != 3 || GameMode_GetCareerStage() != 4) return 0;
  const int32_t screen = GameMode_GetCareerScreenState();
  if (screen == kPauseScreenA || screen == kPauseScreenB) return 0;
  const TEAMDATA* own = GameMode_GetCareerPlayerTeam();
  return own && own->team_id == team->team_id;
}

void StepCounter(const TEAMDATA* team, int32_t counter, int32_t count) {
  if (!CountsStreak(team)) return;
  GameMode_SetAccomplishmentCounter(counter, count ? GameMode_GetAccomplishmentCounter(counter) + 1 : 0);
}

int32_t Pick(const int32_t* weights) {
  if (!services.pick_weighted) return 0;
  return std::clamp(services.pick_weighted(COACH_GOAL_KINDS, weights), 0, COACH_GOAL_KINDS - 1);
}

}  // namespace career_goals_local

namespace CGL = career_goals_local;

void GameMode_SetCoachGoalServices(const GAMEMODE_COACH_GOAL_SERVICES* services) {
  CGL::services = services ? *services : GAMEMODE_COACH_GOAL_SERVICES{};
}
const GAMEMODE_COACH_GOAL_SERVICES& GameMode_GetCoachGoalServices() { return CGL::services; }

// ------------------------------------------------------------ the table file

void GameMode_FillDefaultCoachGoalTables(COACH_GOAL_TABLE_FILE* t) {
  std::memset(t, 0, sizeof *t);
  t->magic = COACH_GOAL_FILE_MAGIC;
  t->version = COACH_GOAL_FILE_VERSION;
  t->kinds = COACH_GOAL_KINDS;
  t->roles = COACH_GOAL_ROLES;
  t->brackets = COACH_GOAL_BRACKETS;
  std::memset(t->values, COACH_GOAL_NO_VALUE, sizeof t->values);
  for (auto& role : t->role_stats)
    for (COACH_ROLE_STAT& pair : role) pair = {-1, 0};
  for (auto& position : t->position_stats)
    for (int16_t& stat : position) stat = -1;
  for (auto& position : t->position_groups)
    for (COACH_POSITION_GROUP& group : position) group = {{-1, -1, -1, -1}, 0, 0};
}

void GameMode_ResetCoachGoalTables() {
  GameMode_FillDefaultCoachGoalTables(&CGL::tables);
  CGL::filled = 1;
}

int32_t GameMode_InstallCoachGoalTables(const void* bytes, uint32_t size) {
  if (!bytes || size != sizeof(COACH_GOAL_TABLE_FILE)) {
    CGL::error = "coach goals: wrong file size";
    return 0;
  }
  auto candidate = std::make_unique<COACH_GOAL_TABLE_FILE>();
  std::memcpy(candidate.get(), bytes, sizeof *candidate);
  if (const char* why = CGL::Check(*candidate)) {
    CGL::error = why;
    return 0;
  }
  CGL::tables = *candidate;
  CGL::filled = 1;
  CGL::error = "";
  return 1;
}

int32_t GameMode_LoadCoachGoalTables() {
  GameMode_ResetCoachGoalTables();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, COACH_GOAL_FILE_PATH)) {
    CGL::error = "coach goals: coachgoals.dat not found";
    return 0;
  }
  if (info.size != sizeof(COACH_GOAL_TABLE_FILE)) {
    CGL::error = "coach goals: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(sizeof(COACH_GOAL_TABLE_FILE));
  if (!files.LoadFile(COACH_GOAL_FILE_PATH, bytes.get(), 0, sizeof(COACH_GOAL_TABLE_FILE))) {
    CGL::error = "coach goals: coachgoals.dat cannot be read";
    return 0;
  }
  return GameMode_InstallCoachGoalTables(bytes.get(), sizeof(COACH_GOAL_TABLE_FILE));
}

const char* GameMode_GetCoachGoalTablesError() { return CGL::error; }

int32_t GameMode_GetCoachGoalValue(int32_t table, int32_t kind, int32_t role, int32_t bracket) {
  CGL::EnsureFilled();
  if (table < 0 || table > 1 || kind < 0 || kind >= COACH_GOAL_KINDS || role < 0 || role >= COACH_GOAL_ROLES ||
      bracket < 0 || bracket >= COACH_GOAL_BRACKETS)
    return COACH_GOAL_NO_VALUE;
  return CGL::tables.values[table][kind][role][bracket];
}

int32_t GameMode_GetCoachGoalWeight(int32_t table, int32_t kind, int32_t role) {
  CGL::EnsureFilled();
  if (table < 0 || table > 1 || kind < 0 || kind >= COACH_GOAL_KINDS || role < 0 || role >= COACH_GOAL_ROLES)
    return 0;
  return CGL::tables.weights[table][kind][role];
}

const COACH_ROLE_STAT* GameMode_GetRoleStatRow(int32_t role) {
  CGL::EnsureFilled();
  return role >= 0 && role < COACH_ROLE_TABLE_ROLES ? CGL::tables.role_stats[role] : nullptr;
}

const int16_t* GameMode_GetPositionStats(int32_t position) {
  CGL::EnsureFilled();
  return position >= 0 && position < COACH_POSITIONS ? CGL::tables.position_stats[position] : nullptr;
}

const COACH_POSITION_GROUP* GameMode_GetPositionGroups(int32_t position) {
  CGL::EnsureFilled();
  return position >= 0 && position < COACH_POSITIONS ? CGL::tables.position_groups[position] : nullptr;
}

// ------------------------------------------------------------ goals

float GameMode_GetGoalShownValue(const CAREER_GOAL_RECORD* goal) {
  if (!goal) return 0.0f;
  return CGL::KindRow(goal->Kind).shown_as_is ? goal->Value : goal->Value * 100.0f;
}

float GameMode_GetGoalShownTarget(const CAREER_GOAL_RECORD* goal) {
  if (!goal) return 0.0f;
  return CGL::KindRow(goal->Kind).shown_as_is ? goal->Target : goal->Target * 100.0f;
}

int32_t GameMode_EvaluateCoachGoal(const CAREER_GOAL_RECORD* goal, int32_t final) {
  if (!goal) return COACH_GOAL_OPEN;
  if (!CGL::Played()) return final ? COACH_GOAL_FAILED : COACH_GOAL_OPEN;
  const COACH_GOAL_KIND_ROW& kind = CGL::KindRow(goal->Kind);
  if (!final && (!kind.shown_as_is || kind.decision == COACH_GOAL_AT_END)) return COACH_GOAL_OPEN;
  const int32_t limit = kind.decision == COACH_GOAL_INVERTED ? goal->Direction == 1 : goal->Direction == 0;
  if (limit) {
    const bool m = goal->Value <= goal->Target;
    if (!final) return m ? COACH_GOAL_OPEN : COACH_GOAL_FAILED;
    return m ? COACH_GOAL_MET : COACH_GOAL_FAILED;
  }
  const bool m = goal->Value >= goal->Target;
  if (!final) return m ? COACH_GOAL_MET : COACH_GOAL_OPEN;
  return m ? COACH_GOAL_MET : COACH_GOAL_FAILED;
}

int32_t GameMode_UpdateCoachGoal(CAREER_GOAL_RECORD* goal, int32_t final, int32_t, float* out) {
  if (!goal) return 0;
  goal->Value = GameMode_GetGoalValue(goal->Kind, GameMode_GetCareerPlayerInGame(), final);
  const int32_t before = goal->Status;
  goal->Status = GameMode_EvaluateCoachGoal(goal, final);
  if (goal->Status != COACH_GOAL_MET || before == COACH_GOAL_MET) return 0;
  if (out) *out = 100.0f;
  return 1;
}

// ------------------------------------------------------------ grades and trust

int32_t GameMode_GetGradePoints(float score) { return COACH_GRADE_POINTS[CGL::Grade(score)]; }

int32_t GameMode_TestGoalGradeBonus(float* out, float score) {
  const int32_t bonus = CGL::Grade(score) >= GameMode_GetCoachTrustLevel() && CGL::Played();
  if (out) *out = bonus ? 100.0f : 0.0f;
  return bonus;
}

int32_t GameMode_GetCoachTrustLevel() {
  return std::clamp(GameMode_GetSelectionWord(), COACH_TRUST_LOWEST, COACH_TRUST_HIGHEST);
}
void GameMode_SetCoachTrustLevel(int32_t level) {
  GameMode_SetSelectionWord(std::clamp(level, COACH_TRUST_LOWEST, COACH_TRUST_HIGHEST));
}
int32_t GameMode_GetCoachTrustLock() { return GameMode_GetCareerState()->coach_trust_lock; }
void GameMode_SetCoachTrustLock(int32_t mark) { GameMode_GetCareerState()->coach_trust_lock = mark ? 1 : 0; }
int32_t GameMode_GetCoachTrustPending() { return GameMode_GetCareerState()->coach_trust_pending; }
void GameMode_SetCoachTrustPending(int32_t value) { GameMode_GetCareerState()->coach_trust_pending = value; }

void GameMode_UpdateCoachTrust() {
  const CAREER_DATA* data = GameMode_GetCareerData();
  if (data->GradedGames <= 2) return;
  if (GameMode_GetCoachTrustLock()) {
    GameMode_SetCoachTrustPending(0);
    return;
  }
  const float mean = (data->GradeHistory[0].Grade + data->GradeHistory[1].Grade + data->GradeHistory[2].Grade) / 3.0f;
  int32_t level = GameMode_GetCoachTrustLevel();
  level = CGL::Grade(mean) < level ? std::max(level - 1, COACH_TRUST_LOWEST) : std::min(level + 1, COACH_TRUST_HIGHEST);
  // Little playing time holds the coach's expectation down.
  const int32_t minutes = data->ExpectedMinutes;
  if (minutes <= 5) level = COACH_TRUST_LOWEST;
  else if (minutes <= 10 && level > 8) level = 9;
  GameMode_SetCoachTrustLevel(level);
}

// ------------------------------------------------------------ playing time

int32_t GameMode_GetExpectedMinutesTop(int32_t overall) {
  return static_cast<int32_t>(std::lround(Util_EvalPointTable(CGL::kMinutesTop, 4, static_cast<float>(overall))));
}

void GameMode_UpdateExpectedMinutes(float score) {
  int32_t step = CGL::kLowestStep;
  for (const CGL::MINUTES_STEP& s : CGL::kMinutesSteps) {
    if (score > s.above) {
      step = s.step;
      break;
    }
  }
  const int32_t minutes = GameMode_GetExpectedMinutes();
  const int32_t cap = minutes > 25 ? 1 : minutes > 20 ? 2 : 3;
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  const int32_t floor = CGL::IsLeagueClub(GameMode_GetCareerPlayerTeam()) ? CGL::kLeagueFloor : CGL::kOtherFloor;
  const int32_t top = GameMode_GetExpectedMinutesTop(player ? RosterRecord_GetOverallRating(player) : 0);
  const int32_t next = std::min(std::max(minutes + std::min(step, cap), floor), top);
  GameMode_SetExpectedMinutes(next);
  if (player) RosterRecord_SetMinutesAllotment(player, next);
}

// ------------------------------------------------------------ picking goals

void GameMode_GetGoalBrackets(float level, int32_t* lo, int32_t* hi) {
  int32_t low = 0, high = COACH_GOAL_BRACKETS - 1;
  for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b)
    if (COACH_GOAL_BRACKET_LEVELS[b] <= level) low = b;
  for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b) {
    if (COACH_GOAL_BRACKET_LEVELS[b] >= level) {
      high = b;
      break;
    }
  }
  if (lo) *lo = low;
  if (hi) *hi = high;
}

void GameMode_GetCoachGoalWeights(int32_t table, int32_t role, float level, int32_t* weights) {
  int32_t lo = 0, hi = 0;
  GameMode_GetGoalBrackets(level, &lo, &hi);
  for (int32_t g = 0; g < COACH_GOAL_KINDS; ++g) {
    const int32_t present = GameMode_GetCoachGoalValue(table, g, role, lo) != COACH_GOAL_NO_VALUE &&
                            GameMode_GetCoachGoalValue(table, g, role, hi) != COACH_GOAL_NO_VALUE;
    weights[g] = present ? GameMode_GetCoachGoalWeight(table, g, role) : 0;
  }
}

void GameMode_PickCoachGoals(int32_t role, int32_t role2, float level, float opponent_level, int32_t minutes,
                             CAREER_GOAL_RECORD* first, CAREER_GOAL_RECORD* second) {
  const float time_share = static_cast<float>(minutes) / 48.0f;
  struct PICK {
    CAREER_GOAL_RECORD* goal;
    int32_t table;
    int32_t direction;
  };
  for (const PICK& p : {PICK{first, COACH_GOAL_REACH, 1}, PICK{second, COACH_GOAL_LIMIT, 0}}) {
    if (!p.goal) continue;
    int32_t weights[COACH_GOAL_KINDS];
    GameMode_GetCoachGoalWeights(p.table, role, level, weights);
    *p.goal = CAREER_GOAL_RECORD{};
    p.goal->Kind = CGL::Pick(weights);
    p.goal->Target = static_cast<float>(
        GameMode_GetGoalTarget(p.goal->Kind, role2, role, time_share, level, opponent_level, p.table));
    p.goal->Direction = p.direction;
  }
}

// ------------------------------------------------------------ roles and small values

int32_t GameMode_GetRoleGroup(const PLAYERDATA* player) {
  const int32_t role = player ? RosterRecord_ReadField(player, PLAYERDATA_ROLE) : COACH_GOAL_ROLES;
  return role < COACH_GOAL_ROLES ? COACH_ROLE_GROUP_TABLE[role] : 0;
}

int32_t GameMode_SignedHundred(int32_t flag, int32_t value) {
  return static_cast<int64_t>(value) == -static_cast<int64_t>(flag) ? 100 : -100;
}

int32_t GameMode_FlagHundred(int32_t flag) { return flag ? 100 : 0; }

// ------------------------------------------------------------ win streak counters

void GameMode_CountCareerWinStreak(const TEAMDATA* team) { CGL::StepCounter(team, 1, 1); }
void GameMode_ResetCareerWinStreak(const TEAMDATA* team) { CGL::StepCounter(team, 1, 0); }
void GameMode_CountCareerWinStreakFirst(const TEAMDATA* team) { CGL::StepCounter(team, 0, 1); }
void GameMode_ResetCareerWinStreakFirst(const TEAMDATA* team) { CGL::StepCounter(team, 0, 0); }
