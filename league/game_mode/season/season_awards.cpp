#include "league/game_mode/season/season_awards.h"

#include <cmath>
#include <cstring>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/util/sort.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"

namespace SAL {

constexpr uint32_t kFileHash = 0x5a4e0a17u;
constexpr int32_t kTop = 10;
constexpr RECORD_FIELD kYearsInLeague = {116, 14, 5, 0};

struct AWARD_ROW {
  int32_t kind;
  int32_t field;
  int32_t book_id;
  int32_t career_id;
  int32_t award_class;  // 0 team, 1..3
};
constexpr AWARD_ROW kAwards[GAMEMODE_AWARD_POSITIONS] = {
    {7, 24, 12, 24, 0}, {7, 25, 13, 25, 0},  {7, 26, 14, 26, 0},  {10, 27, 15, 27, 0},
    {10, 28, 16, 28, 0}, {8, 29, 17, 29, 0}, {8, 30, 18, 30, 0},  {7, 19, 7, 23, 1},
    {8, 20, 8, 16, 2},   {9, 21, 9, 21, 2},  {10, 22, 10, 20, 3}, {11, 23, 11, 22, 3},
};
constexpr float kJitter[5] = {1.04f, 1.02f, 1.0f, 0.98f, 0.96f};
constexpr int32_t kLeaderStats[6] = {114, 117, 121, 122, 123, 125};

struct PLAYER_LIST {
  GAMEMODE_PLAYER_LIST_ENTRY* entries = nullptr;
  int32_t count = 0;
  int32_t order = 0;
};
PLAYER_LIST list;

const GAMEMODE_AWARD_SERVICES& Services() { return GameMode_GetAwardServices(); }

float Performance(const PLAYERDATA* p, int32_t last_season, float weight, int32_t team_flag) {
  return Services().get_performance_score ? Services().get_performance_score(p, last_season, weight, team_flag) : 0.0f;
}

int32_t PositionGroupOf(const PLAYERDATA* p) {
  const int32_t position = RosterRecord_ReadField(p, PLAYERDATA_POSITION);
  return position < 2 ? 1 : position < 4 ? 2 : position == 4 ? 3 : 0;
}
int32_t InGroup(const PLAYERDATA* p, int32_t group) { return group == 0 || PositionGroupOf(p) == group; }

// Whether the player is a candidate of the kind, and his score.
int32_t Score(int32_t kind, int32_t group, const PLAYERDATA* p, const TEAMDATA* t, int32_t scaled, int32_t team_wins,
              uint32_t reference_date, float* out) {
  const int32_t years = RosterRecord_ReadField(p, kYearsInLeague);
  switch (kind) {
    case 7:
      if (!InGroup(p, group)) return 0;
      *out = Performance(p, 0, -1.0f, 0);
      if (team_wins) *out = static_cast<float>(RosterData_GetTeamCurrentStat(t, 0)) * 100.0f + *out;
      return 1;
    case 8:
      if (years != 1 || !InGroup(p, group)) return 0;
      *out = Performance(p, 0, 0.6f, 0);
      return 1;
    case 9:
      if (!InGroup(p, group) || RosterData_GetPlayerSeasonStat(p, 1) * 4 > RosterData_GetPlayerSeasonStat(p, 0))
        return 0;
      *out = Performance(p, 0, -1.0f, 0);
      return 1;
    case 10:
      if (!InGroup(p, group)) return 0;
      *out = Services().get_defensive_score ? Services().get_defensive_score(p) : 0.0f;
      return 1;
    case 11: {
      if (years <= 1 || !InGroup(p, group) || RosterRecord_GetAgeOnDate(p, reference_date) > 27) return 0;
      const int32_t games = RosterData_GetPlayerSeasonStat(p, 0);
      const int32_t last_games = RosterData_GetPlayerSeasonStatAt(p, 0, 1);
      if (games < (scaled ? 6 : 12) || last_games < 8) return 0;
      const float now = Performance(p, 0, -1.0f, 0), before = Performance(p, 1, -1.0f, 0);
      if (now == 0.0f || before == 0.0f) return 0;
      *out = now / static_cast<float>(games) - before / static_cast<float>(last_games);
      return 1;
    }
    case 13:
    case 14:
      *out = Performance(p, 0, -1.0f, 1);
      return 1;
    default:
      return 0;
  }
}

}  // namespace SAL

// ------------------------------------------------- ranking

int32_t GameMode_RankAwardCandidates(int32_t kind, int32_t group, int32_t first, int32_t count, int32_t scaled,
                                     int32_t team_wins, PLAYERDATA** out_players, TEAMDATA** out_teams,
                                     const PLAYERDATA* excluded, const TEAMDATA* team) {
  const int32_t season_year = 2011 + GameMode_GetSeasonIndex();
  const uint32_t reference_date = RosterData_MakeDate(season_year, 7, 1, 0, 0);
  const int32_t teams = GameMode_GetLeagueMode() == 2 ? GameMode_GetLeagueTeamCount() : 30;

  PLAYERDATA* top_players[SAL::kTop] = {};
  TEAMDATA* top_teams[SAL::kTop] = {};
  float top_scores[SAL::kTop];
  for (float& s : top_scores) s = -0.0f;
  int32_t ranked = 0;

  for (int32_t slot = 0; slot < teams; ++slot) {
    TEAMDATA* t = GameMode_GetTeamBySlot(slot);
    if (!t || ((kind == 13 || kind == 14) && t != team)) continue;
    for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(t); p; p = RosterRecord_GetNextPlayer(t, p)) {
      float s = 0.0f;
      if (p == excluded || !SAL::Score(kind, group, p, t, scaled, team_wins, reference_date, &s)) continue;
      if (scaled) {
        const uint32_t key = static_cast<uint32_t>(RosterRecord_ReadField(p, PLAYERDATA_BIRTH_DAY)) *
                                 static_cast<uint32_t>(season_year) +
                             static_cast<uint32_t>(RosterData_GetTeamIndex(t));
        s = std::round(s * SAL::kJitter[key % 5]);
      }
      // A later player with an equal score stays behind; an empty place
      // takes any score from -0 up.
      int32_t at = 0;
      while (at < SAL::kTop && !(top_players[at] ? top_scores[at] < s : top_scores[at] <= s)) ++at;
      if (at == SAL::kTop) continue;
      for (int32_t k = SAL::kTop - 1; k > at; --k) {
        top_players[k] = top_players[k - 1];
        top_teams[k] = top_teams[k - 1];
        top_scores[k] = top_scores[k - 1];
      }
      top_players[at] = p;
      top_teams[at] = t;
      top_scores[at] = s;
      if (ranked < SAL::kTop) ++ranked;
    }
  }

  for (int32_t i = 0; i < count; ++i) {
    const int32_t from = first + i;
    PLAYERDATA* p = from >= 0 && from < SAL::kTop ? top_players[from] : nullptr;
    TEAMDATA* t = from >= 0 && from < SAL::kTop ? top_teams[from] : nullptr;
    if (!out_players && !out_teams) {
      GameMode_SetAwardCandidate(i, p, t);
      continue;
    }
    if (out_players) out_players[i] = p;
    if (out_teams) out_teams[i] = t;
  }
  return ranked;
}

void GameMode_SelectAllLeagueTeam(int32_t tier, int32_t kind) {
  GameMode_ClearAwardCandidates();
  if (tier < 0 || tier > 2) return;
  PLAYERDATA* best = nullptr;
  TEAMDATA* best_team = nullptr;
  int32_t best_group = -1;
  if (tier == 0 && kind == 7) {
    GameMode_RankAwardCandidates(kind, 0, 0, 1, 0, 1, &best, &best_team, nullptr);
    if (best) best_group = SAL::PositionGroupOf(best);
  }
  struct PART {
    int32_t group, count;
  };
  static constexpr PART kLeague[3] = {{1, 2}, {2, 2}, {3, 1}};
  static constexpr PART kRookies[1] = {{0, 5}};
  const PART* parts = kind == 8 ? kRookies : kLeague;
  const int32_t part_count = kind == 8 ? 1 : 3;
  int32_t out = 0;
  for (int32_t i = 0; i < part_count; ++i) {
    const PART& part = parts[i];
    int32_t taken = part.count;
    if (part.group == best_group) {
      GameMode_SetAwardCandidate(out++, best, best_team);
      --taken;
    }
    PLAYERDATA* players[5] = {};
    TEAMDATA* teams[5] = {};
    GameMode_RankAwardCandidates(kind, part.group, part.count * tier, taken, 0, 0, players, teams, best);
    for (int32_t k = 0; k < taken; ++k) GameMode_SetAwardCandidate(out++, players[k], teams[k]);
  }
  GameMode_SetAwardCount(out);
}

// ------------------------------------------------- season end

namespace SAL {

void CareerNote(const PLAYERDATA* p, const TEAMDATA* t, const AWARD_ROW& row, int32_t year) {
  if (GameMode_GetLeagueMode() != 3 || !GameMode_IsCareerPlayer(p)) return;
  const uint32_t date = GameMode_GetLeagueDate();
  const int32_t conference = RosterRecord_GetConferenceOfDivision(GameMode_GetTeamDivision(t));
  if (Services().post_career_news)
    Services().post_career_news(date, row.book_id, conference, RosterData_MakeDate(year, 10, 30, 0, 0));
  if (Services().log_career_award) Services().log_career_award(row.career_id, date);
}

void RecordBook(int32_t id, int32_t year, const TEAMDATA* t, float value, const void* holder) {
  if (Services().record_award) Services().record_award(id, year, t, nullptr, value, 0.0f, holder);
}

}  // namespace SAL

void GameMode_RecordSeasonAwards() {
  const int32_t year = RosterData_GetDateYear(GameMode_GetLeagueDate()) - 1;
  const GAMEMODE_AWARD_SERVICES& sv = SAL::Services();
  if (sv.prepare_award_screen) sv.prepare_award_screen();

  for (int32_t position = 7; position <= 11; ++position) {
    const SAL::AWARD_ROW& row = SAL::kAwards[position];
    GameMode_SetAwardPosition(position);
    GameMode_ClearAwardCandidates();
    const int32_t entries = position == 7 ? 5 : 1;
    GameMode_RankAwardCandidates(row.kind, 0, 0, entries, 0, 1, nullptr, nullptr, nullptr);
    GameMode_SetAwardCount(entries);
    PLAYERDATA* winner = GameMode_GetAwardPlayer(0);
    TEAMDATA* team = GameMode_GetAwardTeam(0);
    if (!winner) continue;
    RosterData_SetPlayerSeasonStat(winner, nullptr, row.field, 1);
    if (row.award_class == 1) GameMode_SetSeasonAward(position, row.field, winner, 1);
    const int32_t season_value = RosterData_GetPlayerSeasonStat(winner, row.field);
    SAL::RecordBook(row.book_id, year, team, static_cast<float>(season_value), winner);
    if (row.award_class <= 2) GameMode_PostPlayerNews29(0, team, winner, season_value);
    SAL::CareerNote(winner, team, row, year);
    if (position == 7 && GameMode_GetLeagueMode() == 3 && GameMode_IsCareerPlayer(winner) && sv.run_career_scene_hook)
      sv.run_career_scene_hook(14);
  }

  for (int32_t position = 0; position <= 6; ++position) {
    const SAL::AWARD_ROW& row = SAL::kAwards[position];
    GameMode_SetAwardPosition(position);
    const int32_t tier = position <= 2 ? position : position <= 4 ? position - 3 : position - 5;
    GameMode_SelectAllLeagueTeam(tier, row.kind);
    for (int32_t i = 0; i < 5; ++i) {
      PLAYERDATA* p = GameMode_GetAwardPlayer(i);
      TEAMDATA* t = GameMode_GetAwardTeam(i);
      if (!p) continue;
      if (sv.add_award_screen_entry) sv.add_award_screen_entry(position, i, p, t);
      RosterData_SetPlayerSeasonStat(p, nullptr, row.field, 1);
      SAL::RecordBook(row.book_id, year, t, 0.0f, p);
      SAL::CareerNote(p, t, row, year);
    }
  }

  // Statistical leaders among the players with games this season on teams
  // of groups 0 and 4.
  PLAYERDATA* leaders[6] = {};
  float best[6] = {};
  const int32_t players = RosterData_GetPlayerCount();
  for (int32_t i = 0; i < players; ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    const TEAMDATA* t = p ? p->team.get() : nullptr;
    if (!t || RosterData_GetPlayerSeasonStat(p, 0) <= 0) continue;
    const int32_t group = RosterRecord_ReadField(t, TEAMDATA_GROUP);
    if (group != 0 && group != 4) continue;
    for (int32_t k = 0; k < 6; ++k) {
      const float v = sv.get_player_value ? sv.get_player_value(p, SAL::kLeaderStats[k], 23, 0) : 0.0f;
      if (!leaders[k] || v > best[k]) {
        leaders[k] = p;
        best[k] = v;
      }
    }
  }
  for (int32_t k = 0; k < 6; ++k)
    if (leaders[k]) SAL::RecordBook(k + 1, year, leaders[k]->team.get(), best[k], leaders[k]);
  if (sv.finish_award_pass) sv.finish_award_pass();
}

int32_t GameMode_RunSeasonEndAwards(void* process) {
  GameMode_RecordSeasonAwards();
  const GAMEMODE_AWARD_SERVICES& sv = SAL::Services();
  if (GameMode_GetLeagueMode() == 3) {
    const PLAYERDATA* career = GameMode_GetCareerPlayer();
    const int32_t mvp = career ? RosterData_GetPlayerSeasonStat(career, 19) : 0;
    if (mvp < 1) return mvp;
    return sv.continue_career_season_end ? sv.continue_career_season_end(process) : 1;
  }
  return sv.continue_franchise_season_end ? sv.continue_franchise_season_end(process) : 1;
}

void GameMode_RecordChampion(TEAMDATA* champion, TEAMDATA* runner_up, int32_t a, int32_t b) {
  (void)a;
  (void)b;
  const int32_t mode = GameMode_GetLeagueMode();
  if (!champion || (mode != 1 && mode != 3)) return;
  if (RosterRecord_IsWritable(champion)) {
    uint8_t& titles = champion->bytes126[1];  // +127
    if (titles < 0xff) ++titles;
    RosterRecord_MarkTeamModified(champion);
  }
  const GAMEMODE_AWARD_SERVICES& sv = SAL::Services();
  if (sv.record_champion_step) sv.record_champion_step(champion, runner_up);
  PLAYERDATA* finals = nullptr;
  GameMode_RankAwardCandidates(13, 0, 0, 1, 0, 0, &finals, nullptr, nullptr, champion);
  GameMode_PostPlayerNews37(0, champion, finals);

  if (mode != 3 || GameMode_GetCareerStage() != 4) return;
  PLAYERDATA* career = GameMode_GetCareerPlayer();
  if (!career || career->team.get() != champion) return;
  const int32_t position = RosterRecord_ReadField(career, PLAYERDATA_POSITION);
  if (position > 4 || champion->starters[position].get() != career) return;
  const uint32_t date = GameMode_GetLeagueDate();
  if (sv.raise_career_topic) sv.raise_career_topic(16);
  if (sv.append_career_event) sv.append_career_event(date, 1, 0, date, date);
  if (sv.post_career_news) sv.post_career_news(date, 33, GameMode_GetTeamSlot(champion), 0);
}

// ------------------------------------------------- coach of the year

int32_t GameMode_GetCoachScore(const TEAMDATA* team) {
  if (!team) return 0;
  static constexpr int32_t kLengths[4] = {14, 29, 58, 82};
  const int32_t setting = GameMode_GetSeasonLengthSetting();
  const float g = static_cast<float>(kLengths[setting >= 0 && setting < 4 ? setting : 3]) / 82.0f;
  const GAMEMODE_AWARD_SERVICES& sv = SAL::Services();
  const float wins = static_cast<float>(RosterData_GetTeamCurrentStat(team, 0));
  const float last = static_cast<float>(sv.get_last_season_wins ? sv.get_last_season_wins(team) : 0);
  const float s = sv.get_team_strength ? sv.get_team_strength(team) : 0.0f;
  const auto clamp100 = [](float x) { return x < 0.0f ? 0.0f : x > 100.0f ? 100.0f : x; };
  const int32_t win_score = static_cast<int32_t>(std::round(clamp100(100.0f * (wins - 25.0f * g) / (40.0f * g))));
  const int32_t improvement = static_cast<int32_t>(clamp100(100.0f * (wins - last + 15.0f * g) / (35.0f * g)));
  const int32_t u = (static_cast<int32_t>(-100.0f * s) + 50) * 60 / 50;
  const float e = u >= 1 ? 10.0f : u < -59 ? 70.0f : static_cast<float>(10 - u);
  const int32_t surprise = static_cast<int32_t>(clamp100(100.0f * (wins - e + 15.0f * g) / (30.0f * g)));
  return 5 * win_score + 3 * improvement + 2 * surprise;
}

void GameMode_RankCoaches(COACHDATA** out_staff, TEAMDATA** out_team) {
  TEAMDATA* best = nullptr;
  int32_t best_score = 0;
  const int32_t size = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < size; ++slot) {
    TEAMDATA* t = GameMode_GetTeamBySlot(slot);
    if (!t) continue;
    const int32_t score = GameMode_GetCoachScore(t);
    if (!best || score > best_score) {
      best = t;
      best_score = score;
    }
  }
  if (out_team) *out_team = best;
  if (out_staff) *out_staff = best ? RosterData_GetTeamStaff(best, 0, 0) : nullptr;
}

void GameMode_RecordCoachOfTheYear(int32_t record) {
  COACHDATA* staff = nullptr;
  TEAMDATA* team = nullptr;
  GameMode_RankCoaches(&staff, &team);
  if (!record || !team) return;
  const int32_t year = RosterData_GetDateYear(GameMode_GetLeagueDate()) - 1;
  SAL::RecordBook(19, year - 1, team, 0.0f, staff);
  if (SAL::Services().finish_award_pass) SAL::Services().finish_award_pass();
}

// ------------------------------------------------- league player list

void GameMode_BuildPlayerList(int32_t order, int32_t value) {
  if (SAL::list.entries) return;
  int32_t count = 0;
  const int32_t size = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < size; ++slot)
    if (const TEAMDATA* t = GameMode_GetTeamBySlot(slot))
      for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(t); p; p = RosterRecord_GetNextPlayer(t, p)) ++count;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (count <= 0 || !heap) return;
  const uint32_t bytes = static_cast<uint32_t>(count) * sizeof(GAMEMODE_PLAYER_LIST_ENTRY);
  auto* entries = static_cast<GAMEMODE_PLAYER_LIST_ENTRY*>(
      heap->Alloc(bytes, 4, KZHEAP_PLACEMENT_DEFAULT, SAL::kFileHash, __LINE__));
  if (!entries) return;
  std::memset(entries, 0, bytes);
  SAL::list.entries = entries;
  SAL::list.count = GameMode_FillEfficiencyEntries(entries, count, 0, 23);
  SAL::list.order = order ? 1 : 0;
  if (order)
    Util_ShellSort(entries, SAL::list.count, sizeof(*entries), GameMode_ComparePlayerListEntries, 0);
  else if (value)
    Util_ShellSort(entries, SAL::list.count, sizeof(*entries), GameMode_CompareEfficiency, 0);
}

void GameMode_FreePlayerList() {
  if (!SAL::list.entries) return;
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(SAL::list.entries, SAL::kFileHash, __LINE__);
  SAL::list = {};
}

GAMEMODE_PLAYER_LIST_ENTRY* GameMode_GetPlayerListEntries() { return SAL::list.entries; }
int32_t GameMode_GetPlayerListCount() { return SAL::list.entries ? SAL::list.count : 0; }
float GameMode_GetPlayerListValue(int32_t index) {
  return index >= 0 && index < GameMode_GetPlayerListCount() ? SAL::list.entries[index].rating : 0.0f;
}
PLAYERDATA* GameMode_GetPlayerListPlayer(int32_t index) {
  return index >= 0 && index < GameMode_GetPlayerListCount() ? SAL::list.entries[index].player.get() : nullptr;
}

float GameMode_GetLeaguePlayerValue(const PLAYERDATA* player) {
  const bool temporary = !SAL::list.entries;
  if (temporary) GameMode_BuildPlayerList(1, 0);
  float result = 0.0f;
  if (player && SAL::list.entries) {
    GAMEMODE_PLAYER_LIST_ENTRY key = {};
    key.player = const_cast<PLAYERDATA*>(player);
    if (SAL::list.order) {
      // Sorted larger reference first.
      int32_t lo = 0, hi = SAL::list.count - 1;
      while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = GameMode_ComparePlayerListEntries(&SAL::list.entries[mid], &key);
        if (c == 0) {
          result = SAL::list.entries[mid].rating;
          break;
        }
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
      }
    } else {
      for (int32_t i = 0; i < SAL::list.count; ++i)
        if (SAL::list.entries[i].player == key.player) {
          result = SAL::list.entries[i].rating;
          break;
        }
    }
  }
  if (temporary) GameMode_FreePlayerList();
  return result;
}
