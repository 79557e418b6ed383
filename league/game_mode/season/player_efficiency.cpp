#include "league/game_mode/season/player_efficiency.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/season_awards.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"

namespace PEL {

GAMEMODE_AWARD_SERVICES services = {};

int32_t award_position = 0;
int32_t award_count = 0;
PLAYERDATA* award_players[GAMEMODE_AWARD_OUTPUT] = {};
TEAMDATA* award_teams[GAMEMODE_AWARD_OUTPUT] = {};

constexpr RECORD_FIELD kWeeksWon = {280, 0, 9, 0};
constexpr RECORD_FIELD kMonthsWon = {280, 9, 7, 0};
constexpr RECORD_FIELD kRookieWeeksWon = {292, 0, 5, 0};
constexpr RECORD_FIELD kRookieMonthsWon = {296, 29, 3, 0};
constexpr RECORD_FIELD kYearsInLeague = {116, 14, 5, 0};

constexpr float kReplacementLevel[5] = {11.0f, 10.5f, 10.5f, 11.5f, 10.6f};
constexpr int32_t kWeeks = 26;
constexpr int32_t kMonths = 6;
constexpr uint32_t kWeekNewsKind = 0xe0e861bdu;

float PlayerValue(const PLAYERDATA* p, int32_t stat, int32_t scope) {
  return services.get_player_value ? services.get_player_value(p, stat, scope, 0) : 0.0f;
}
float TeamValue(const TEAMDATA* t, int32_t stat, int32_t scope) {
  return services.get_team_value ? services.get_team_value(t, stat, scope, 0) : 0.0f;
}
float PerformanceScore(const PLAYERDATA* p) {
  return services.get_performance_score ? services.get_performance_score(p, 0, -1.0f, 0) : 0.0f;
}
float Scale(int32_t divisor) { return divisor ? 12.0f / static_cast<float>(divisor) : 0.0f; }

void RaiseCounter(PLAYERDATA* p, RECORD_FIELD field) {
  const uint32_t max = (1u << field.width) - 1u;
  const uint32_t value = static_cast<uint32_t>(RosterRecord_ReadField(p, field));
  if (value < max) RosterRecord_StorePlayerField(p, field, static_cast<int32_t>(value + 1));
}

uint16_t IndexOf(const PLAYERDATA* p) {
  const int32_t index = RosterData_GetPlayerIndex(p);
  return index < 0 || index > 0xfffe ? 0xffff : static_cast<uint16_t>(index);
}

void StoreEntry(GAMEMODE_AWARD_ENTRY* entry, const PLAYERDATA* p, const TEAMDATA* t) {
  if (!entry || !GameMode_IsLeagueStateWritable()) return;
  entry->player = IndexOf(p);
  const int32_t slot = GameMode_GetTeamSlot(t);
  entry->slot = slot >= 0 && slot < 255 ? static_cast<uint8_t>(slot) : 255;
}

int32_t IsRookie(const PLAYERDATA* p) { return RosterRecord_ReadField(p, kYearsInLeague) < 2; }

// One award race of a period: the best adjusted score per conference.
struct RACE {
  PLAYERDATA* winner[2] = {};
  TEAMDATA* team[2] = {};
  float best[2] = {-FLT_MAX, -FLT_MAX};
};

// recent[k][c]: the roster index of the winner k + 1 periods back.
void Compete(RACE* race, int32_t conference, PLAYERDATA* p, TEAMDATA* t, float s, const uint16_t (*recent)[2],
             const float* factors, int32_t periods) {
  if (s < race->best[conference]) return;
  float e = s;
  const uint16_t index = IndexOf(p);
  for (int32_t k = 0; k < periods; ++k)
    if (index != 0xffff && recent[k][conference] == index) e *= factors[k];
  if (e >= race->best[conference]) {
    race->best[conference] = e;
    race->winner[conference] = p;
    race->team[conference] = t;
  }
}

// Walks every player of every league team of conference 0 or 1.
template <typename VISIT>
void ForEachConferencePlayer(VISIT visit) {
  const int32_t size = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < size; ++slot) {
    TEAMDATA* t = GameMode_GetTeamBySlot(slot);
    if (!t) continue;
    const int32_t conference = RosterRecord_GetConferenceOfDivision(GameMode_GetTeamDivision(t));
    if (conference != 0 && conference != 1) continue;
    for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(t); p; p = RosterRecord_GetNextPlayer(t, p))
      visit(p, t, conference);
  }
}

void CareerLog(PLAYERDATA* p, int32_t kind, int32_t conference, uint32_t start, uint32_t date, int32_t count,
               int32_t first_topic) {
  if (!GameMode_IsCareerPlayer(p)) return;
  if (services.append_career_event) services.append_career_event(GameMode_GetLeagueDate(), kind, conference, start, date);
  if (GameMode_GetCareerStage() == 4 && services.raise_career_topic)
    services.raise_career_topic(count <= 1 ? first_topic : first_topic + 1);
}

}  // namespace PEL

void GameMode_SetAwardServices(const GAMEMODE_AWARD_SERVICES* services) {
  PEL::services = services ? *services : GAMEMODE_AWARD_SERVICES{};
}
const GAMEMODE_AWARD_SERVICES& GameMode_GetAwardServices() { return PEL::services; }

int32_t GameMode_GetAwardPosition() { return PEL::award_position; }
void GameMode_SetAwardPosition(int32_t value) { PEL::award_position = value; }
int32_t GameMode_GetAwardCount() { return PEL::award_count; }
void GameMode_SetAwardCount(int32_t value) { PEL::award_count = value; }
PLAYERDATA* GameMode_GetAwardPlayer(int32_t i) {
  return i >= 0 && i < GAMEMODE_AWARD_OUTPUT ? PEL::award_players[i] : nullptr;
}
TEAMDATA* GameMode_GetAwardTeam(int32_t i) {
  return i >= 0 && i < GAMEMODE_AWARD_OUTPUT ? PEL::award_teams[i] : nullptr;
}
void GameMode_SetAwardCandidate(int32_t i, PLAYERDATA* player, TEAMDATA* team) {
  if (i < 0 || i >= GAMEMODE_AWARD_OUTPUT) return;
  PEL::award_players[i] = player;
  PEL::award_teams[i] = team;
}
void GameMode_ClearAwardCandidates() {
  for (int32_t i = 0; i < GAMEMODE_AWARD_OUTPUT; ++i) GameMode_SetAwardCandidate(i, nullptr, nullptr);
}

int32_t GameMode_GetWeeksWon(const PLAYERDATA* p) { return p ? RosterRecord_ReadField(p, PEL::kWeeksWon) : 0; }
int32_t GameMode_GetMonthsWon(const PLAYERDATA* p) { return p ? RosterRecord_ReadField(p, PEL::kMonthsWon) : 0; }
int32_t GameMode_GetRookieWeeksWon(const PLAYERDATA* p) {
  return p ? RosterRecord_ReadField(p, PEL::kRookieWeeksWon) : 0;
}
int32_t GameMode_GetRookieMonthsWon(const PLAYERDATA* p) {
  return p ? RosterRecord_ReadField(p, PEL::kRookieMonthsWon) : 0;
}

// ------------------------------------------------- efficiency

float GameMode_SumLeagueTeamStat(int32_t stat, int32_t scope) {
  float sum = 0.0f;
  const int32_t size = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < size; ++slot)
    if (const TEAMDATA* t = GameMode_GetTeamBySlot(slot)) sum += PEL::TeamValue(t, stat, scope);
  return sum;
}

int32_t GameMode_FillEfficiencyEntries(GAMEMODE_PLAYER_LIST_ENTRY* entries, int32_t capacity, int32_t qualify,
                                       int32_t scope) {
  if (!entries || capacity <= 0) return 0;
  const int32_t T = GameMode_GetSeasonPhase() == 14 && RosterData_GetSeasonStatPart() == 1 ? 38 : 23;
  const float lgFT = GameMode_SumLeagueTeamStat(1, T), lgFTA = GameMode_SumLeagueTeamStat(2, T);
  const float lgFG = GameMode_SumLeagueTeamStat(3, T), lgFGA = GameMode_SumLeagueTeamStat(4, T);
  const float lgORB = GameMode_SumLeagueTeamStat(13, T), lgPF = GameMode_SumLeagueTeamStat(17, T);
  const float lgAST = GameMode_SumLeagueTeamStat(18, T), lgTOV = GameMode_SumLeagueTeamStat(19, T);
  const float lgPTS = GameMode_SumLeagueTeamStat(55, T), lgTRB = GameMode_SumLeagueTeamStat(108, T);
  const int32_t size = GameMode_GetLeagueSize();
  const float pace = size > 0 ? GameMode_SumLeagueTeamStat(114, T) / static_cast<float>(size) : 0.0f;

  const float factor = 2.0f / 3.0f - (0.5f * lgAST / lgFG) / (2.0f * lgFG / lgFT);
  const float drbp = (lgTRB - lgORB) / lgTRB;
  const float vop = lgPTS / (lgFGA - lgORB + lgTOV + 0.44f * lgFTA);
  const float q = PEL::Scale(GameMode_GetQuarterMinutes());
  const float o = PEL::Scale(PEL::services.get_overtime_minutes ? PEL::services.get_overtime_minutes() : 0);

  int32_t n = 0;
  float sum_rm = 0.0f, sum_m = 0.0f;
  for (int32_t slot = 0; slot < size && n < capacity; ++slot) {
    TEAMDATA* t = GameMode_GetTeamBySlot(slot);
    if (!t) continue;
    const float possessions = PEL::TeamValue(t, 114, T) + PEL::TeamValue(t, 116, T);
    const float w = possessions > 0.0f ? 2.0f * pace / possessions : 0.0f;
    const float r = PEL::TeamValue(t, 18, T) / PEL::TeamValue(t, 3, T);
    for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(t); p && n < capacity; p = RosterRecord_GetNextPlayer(t, p)) {
      const auto v = [p, scope](int32_t stat) { return PEL::PlayerValue(p, stat, scope); };
      const float M = v(72) * q + v(73) * o;
      float rating = 0.0f;
      if (M > 0.0f) {
        const float fg = v(3), ft = v(1);
        rating = (1.0f / M) *
                 (v(7) + 2.0f / 3.0f * v(18) + (2.0f - factor * r) * fg + ft * 0.5f * (1.0f + (1.0f - r) + 2.0f / 3.0f * r) -
                  vop * v(19) - vop * drbp * (v(4) - fg) - vop * 0.44f * (0.44f + 0.56f * drbp) * (v(2) - ft) +
                  vop * (1.0f - drbp) * v(14) + vop * drbp * v(13) + vop * v(15) + vop * drbp * v(16) -
                  v(17) * (lgFT / lgPF - 0.44f * lgFTA / lgPF * vop));
        if (!std::isfinite(rating)) rating = 0.0f;
      }
      GAMEMODE_PLAYER_LIST_ENTRY& e = entries[n++];
      e.player = p;
      e.qualified = qualify ? static_cast<uint32_t>(PEL::services.is_stat_qualified
                                                        ? PEL::services.is_stat_qualified(p, 204)
                                                        : 1)
                            : 1u;
      e.rating = rating * w;
      e.wins_added = 0.0f;
      sum_rm += e.rating * M;
      sum_m += M;
    }
  }
  // No minutes anywhere (or a zero average) leaves every rating 0.
  float L = 15.0f / (sum_rm / sum_m);
  if (!std::isfinite(L)) L = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    GAMEMODE_PLAYER_LIST_ENTRY& e = entries[i];
    const PLAYERDATA* p = e.player.get();
    e.rating = e.rating * L;
    const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
    e.wins_added = position <= 4 ? PEL::PlayerValue(p, 174, scope) * (e.rating - PEL::kReplacementLevel[position]) /
                                       67.0f / 30.0f
                                 : 0.0f;
  }
  return n;
}

void GameMode_FillEfficiencyList(int32_t qualify, int32_t scope) {
  GAMEMODE_PLAYER_LIST_ENTRY* entries = GameMode_GetPlayerListEntries();
  if (entries) GameMode_FillEfficiencyEntries(entries, GameMode_GetPlayerListCount(), qualify, scope);
}

namespace PEL {
int32_t RatingBits(const void* e) {
  int32_t bits;
  std::memcpy(&bits, &static_cast<const GAMEMODE_PLAYER_LIST_ENTRY*>(e)->rating, 4);
  return bits;
}
int Sign(int64_t d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }
}  // namespace PEL

int GameMode_ComparePlayerListEntries(const void* earlier, const void* later) {
  const uint32_t a = static_cast<const GAMEMODE_PLAYER_LIST_ENTRY*>(earlier)->player.offset;
  const uint32_t b = static_cast<const GAMEMODE_PLAYER_LIST_ENTRY*>(later)->player.offset;
  return PEL::Sign(static_cast<int64_t>(b) - static_cast<int64_t>(a));
}
int GameMode_CompareEfficiency(const void* earlier, const void* later) {
  return PEL::Sign(static_cast<int64_t>(PEL::RatingBits(earlier)) - PEL::RatingBits(later));
}
int GameMode_CompareQualifiedEfficiency(const void* earlier, const void* later) {
  const bool qa = static_cast<const GAMEMODE_PLAYER_LIST_ENTRY*>(earlier)->qualified != 0;
  const bool qb = static_cast<const GAMEMODE_PLAYER_LIST_ENTRY*>(later)->qualified != 0;
  if (qa != qb) return qa ? 1 : -1;
  return GameMode_CompareEfficiency(earlier, later);
}

// ------------------------------------------------- vote shares

void GameMode_DistributeVoteShares() {
  float v[5];
  for (int32_t i = 0; i < 5; ++i) {
    const PLAYERDATA* p = PEL::award_players[i];
    const TEAMDATA* t = PEL::award_teams[i];
    if (!p || !t) return;
    v[i] = static_cast<float>(RosterData_GetTeamCurrentStat(t, 0)) * 100.0f + PEL::PerformanceScore(p);
  }
  // Five equal values would divide by zero: the gaps then count as 0.
  const float spread = v[0] - v[4];
  const auto gap = [spread](float d) { return spread != 0.0f ? d / spread : 0.0f; };
  const auto clamp = [](float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; };
  float remaining = 2.5f;
  float share = clamp((gap(v[1] - v[4]) - 0.35f) * -0.25f * 1.6666666f + 1.0f, 0.75f, 1.0f);
  for (int32_t i = 0; i < 5; ++i) {
    if (i > 0) {
      const float d = clamp((gap(v[i - 1] - v[i]) - 0.05f) * -0.6f * 1.1111112f + 0.95f, 0.35f, 0.95f);
      share = share * d < remaining ? share * d : remaining;
    }
    remaining -= share;
    PLAYERDATA* p = PEL::award_players[i];
    if (RosterRecord_IsWritable(p)) {
      p->value120 += share;
      RosterRecord_MarkPlayerModified(p);
    }
  }
}

// ------------------------------------------------- players of the week and month

void GameMode_NamePlayersOfWeek(uint32_t date, int32_t week) {
  if (week == -1) {
    for (week = 0; week < PEL::kWeeks; ++week)
      if (GameMode_GetWeeklyAward(0, week, 0)->player == 0xffff && GameMode_GetWeeklyAward(0, week, 1)->player == 0xffff)
        break;
  }
  if (week < 0 || week >= PEL::kWeeks) return;
  const uint32_t start = RosterData_GetDayUpperBound(RosterData_GetDatePart(RosterData_SubtractWeek(date)));

  uint16_t recent[2][4][2];
  for (int32_t rookie = 0; rookie < 2; ++rookie)
    for (int32_t k = 0; k < 4; ++k)
      for (int32_t c = 0; c < 2; ++c)
        recent[rookie][k][c] = week - 1 - k >= 0 ? GameMode_GetWeeklyAward(rookie, week - 1 - k, c)->player : 0xffff;
  static constexpr float kFactors[4] = {0.8f, 0.85f, 0.9f, 0.95f};

  PEL::RACE race[2];  // player, rookie
  PEL::ForEachConferencePlayer([&](PLAYERDATA* p, TEAMDATA* t, int32_t c) {
    const float s = static_cast<float>(PEL::services.get_period_performance_score
                                           ? PEL::services.get_period_performance_score(p, t, start, date)
                                           : 0);
    PEL::Compete(&race[0], c, p, t, s, recent[0], kFactors, 4);
    if (PEL::IsRookie(p)) PEL::Compete(&race[1], c, p, t, s, recent[1], kFactors, 4);
  });

  for (int32_t rookie = 0; rookie < 2; ++rookie)
    for (int32_t c = 0; c < 2; ++c) {
      PLAYERDATA* p = race[rookie].winner[c];
      if (!p || !(race[rookie].best[c] > 0.0f)) {
        race[rookie].winner[c] = nullptr;
        continue;
      }
      PEL::StoreEntry(GameMode_GetWeeklyAward(rookie, week, c), p, race[rookie].team[c]);
      if (rookie) {
        PEL::RaiseCounter(p, PEL::kRookieWeeksWon);
        continue;
      }
      PEL::RaiseCounter(p, PEL::kWeeksWon);
      if (PEL::services.record_weekly_award) PEL::services.record_weekly_award(p, c == 0, date);
      PEL::CareerLog(p, 13, c, start, date, GameMode_GetWeeksWon(p), 45);
    }
  if (race[0].winner[0] && race[0].winner[1])
    GameMode_PostPlayerNews17(PEL::kWeekNewsKind, race[0].team[0], race[0].team[1], race[0].winner[0],
                              race[0].winner[1]);
}

void GameMode_NamePlayersOfMonth(uint32_t date, int32_t month, int32_t this_month) {
  if (month < 0 || month >= PEL::kMonths) return;
  const uint32_t start =
      this_month ? RosterData_GetMonthStart(date) : RosterData_GetMonthStart(RosterData_PreviousMonth(date));

  uint16_t recent[2][2][2];
  for (int32_t rookie = 0; rookie < 2; ++rookie)
    for (int32_t k = 0; k < 2; ++k)
      for (int32_t c = 0; c < 2; ++c)
        recent[rookie][k][c] =
            month - 1 - k >= 0 ? GameMode_GetMonthlyAward(rookie, month - 1 - k, c)->player : 0xffff;
  static constexpr float kFactors[2] = {0.8f, 0.9f};

  PEL::RACE race[2];
  PEL::ForEachConferencePlayer([&](PLAYERDATA* p, TEAMDATA* t, int32_t c) {
    const float s = static_cast<float>(PEL::services.get_period_performance_score
                                           ? PEL::services.get_period_performance_score(p, t, start, date)
                                           : 0);
    PEL::Compete(&race[0], c, p, t, s, recent[0], kFactors, 2);
    if (PEL::IsRookie(p)) PEL::Compete(&race[1], c, p, t, s, recent[1], kFactors, 2);
  });

  const int32_t date_month = RosterData_GetDateMonth(date);
  for (int32_t rookie = 0; rookie < 2; ++rookie)
    for (int32_t c = 0; c < 2; ++c) {
      PLAYERDATA* p = race[rookie].winner[c];
      if (!p) continue;
      PEL::StoreEntry(GameMode_GetMonthlyAward(rookie, month, c), p, race[rookie].team[c]);
      if (rookie) {
        PEL::RaiseCounter(p, PEL::kRookieMonthsWon);
        if (PEL::services.record_monthly_rookie_award) PEL::services.record_monthly_rookie_award(p, c == 0, date_month);
        PEL::CareerLog(p, 15, c, start, date, GameMode_GetRookieMonthsWon(p), 49);
      } else {
        PEL::RaiseCounter(p, PEL::kMonthsWon);
        if (PEL::services.record_monthly_award) PEL::services.record_monthly_award(p, c == 0, date_month);
        PEL::CareerLog(p, 14, c, start, date, GameMode_GetMonthsWon(p), 47);
        if (GameMode_IsCareerPlayer(p) && PEL::services.raise_career_unlock) PEL::services.raise_career_unlock(13);
      }
    }
  // The month stories' kinds are the news module's defaults (none given).
  if (race[0].winner[0] && race[0].winner[1])
    GameMode_PostPlayerNews18(0, race[0].team[0], race[0].team[1], race[0].winner[0], race[0].winner[1]);
  if (race[1].winner[0] && race[1].winner[1])
    GameMode_PostPlayerNews16(0, race[1].team[0], race[1].team[1], race[1].winner[0], race[1].winner[1]);
}
