#include "gameplay/coach/rating_presets.h"

#include <algorithm>
#include <cstdlib>

#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_copies.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"

const RATING_PRESET_ROW RATING_PRESETS[RATING_PRESET_ROWS + 1] = {
    {21, 0, 0, 0, 0},   {21, 1, 12, 0, 0},  {13, 1, 12, 1, 21}, {14, 1, 19, 0, 0},  {4, 0, 0, 0, 0},
    {2, 1, 3, 1, 30},   {6, 1, 7, 1, 24},   {40, 1, 41, 1, 8},  {25, 1, 26, 1, 11}, {20, 1, 28, 0, 0},
    {18, 1, 28, 1, 31}, {31, 1, 34, 0, 0},  {17, 1, 28, 0, 0},  {31, 1, 18, 1, 20}, {15, 1, 29, 1, 30},
    {9, 1, 6, 1, 32},   {31, 1, 29, 1, 28}, {25, 1, 26, 1, 24}, {31, 1, 18, 1, 20}, {11, 1, 21, 1, 32},
    {34, 1, 17, 1, 18}, {-1, 0, 0, 0, 0},
};

namespace rating_presets_local {
const RATING_PRESET_ROW& Row(int32_t row) {
  return RATING_PRESETS[row >= 0 && row < RATING_PRESET_ROWS ? row : RATING_PRESET_ROWS];
}
}  // namespace rating_presets_local

int32_t GameType_GetRatingPresetA(int32_t row) { return rating_presets_local::Row(row).rating_a; }
int32_t GameType_GetRatingPresetHasB(int32_t row) { return rating_presets_local::Row(row).has_b; }
int32_t GameType_GetRatingPresetB(int32_t row) { return rating_presets_local::Row(row).rating_b; }
int32_t GameType_GetRatingPresetHasC(int32_t row) { return rating_presets_local::Row(row).has_c; }
int32_t GameType_GetRatingPresetC(int32_t row) { return rating_presets_local::Row(row).rating_c; }

int32_t GameType_GetUserSlotInRow(const SELECTION_ENTRY* row) {
  if (!row) return 0;
  int32_t first_list = 0;
  for (int32_t i = 0; i < SELECTION_ROW_LIMIT; ++i) {
    const SELECTION_ENTRY& e = row[i];
    if (e.position_key == -1) return 0;
    if (e.flags & SELECTION_FIRST_USER) return first_list;
    if (e.flags & SELECTION_FIRST_LIST) ++first_list;
  }
  return 0;
}

int32_t GameType_GetSelectionTime(int32_t kind) {
  if (kind == 0) return 0;
  return kind == 2 || kind == 3 ? 400 : 200;
}

float GameType_GetHalf() { return 0.5f; }

float GameType_GetRowAverageRating(const PLAYERDATA* player, const int32_t* row) {
  if (!player || !row) return 0.0f;
  float sum = 0.0f;
  int32_t n = 0;
  for (; n < RATING_ROW_MAX && row[n] != -1; ++n) sum += static_cast<float>(RosterRecord_GetFieldByIndex(player, row[n]));
  return n ? sum / static_cast<float>(n) : 0.0f;
}

namespace rating_presets_local {
bool Holds(PLAYERDATA* const* list, int32_t count, const PLAYERDATA* p) {
  for (int32_t i = 0; list && i < count; ++i)
    if (list[i] == p) return true;
  return false;
}
}  // namespace rating_presets_local

PLAYERDATA* GameType_PickForPosition(PLAYERDATA* const* candidates, int32_t count, PLAYERDATA* const* excluded_a,
                                     int32_t count_a, int32_t position, PLAYERDATA* const* excluded_b,
                                     int32_t count_b) {
  if (!candidates || count <= 0) return nullptr;
  struct PICK {
    PLAYERDATA* player;
    int32_t distance;
    int32_t overall;
  };
  PICK picks[SELECTION_CANDIDATES_MAX];
  int32_t n = 0;
  for (int32_t i = 0; i < count && n < SELECTION_CANDIDATES_MAX; ++i) {
    PLAYERDATA* p = candidates[i];
    if (!p || rating_presets_local::Holds(excluded_a, count_a, p) || rating_presets_local::Holds(excluded_b, count_b, p))
      continue;
    picks[n++] = {p, std::abs(RosterRecord_GetPrimaryPosition(p) - position), RosterRecord_GetOverallRating(p)};
  }
  if (n == 0) return candidates[0];
  std::stable_sort(picks, picks + n, [](const PICK& a, const PICK& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.overall > b.overall;
  });
  return picks[0].player;
}

namespace rating_presets_local {
struct TEAM_LIST {
  PLAYERDATA* players[SPECIAL_TEAM_LIST_MAX + SPECIAL_TEAM_USERS_MAX];
  int32_t count;
  int32_t next;  // the next place a pick or a user's player takes
};
// Moves the list's player at index from to the next place, the players
// between shifting one back.
void MoveToNext(TEAM_LIST& l, int32_t from) {
  if (from < l.next) return;
  PLAYERDATA* p = l.players[from];
  for (int32_t i = from; i > l.next; --i) l.players[i] = l.players[i - 1];
  l.players[l.next++] = p;
}
// Puts the player at the next place (moving him when listed already).
void PutAtNext(TEAM_LIST& l, PLAYERDATA* p) {
  for (int32_t i = 0; i < l.count; ++i)
    if (l.players[i] == p) return MoveToNext(l, i);
  if (l.count >= SPECIAL_TEAM_LIST_MAX + SPECIAL_TEAM_USERS_MAX) return;
  l.players[l.count++] = p;
  MoveToNext(l, l.count - 1);
}
// The first team's players carry neither side bit (word +32 bits 10 and
// 11), the second's bit 10.
void WriteTeam(int32_t group, const TEAM_LIST& l) {
  TEAMDATA* team = RosterData_FindTeamByGroup(group, 0);
  if (!team || !RosterRecord_IsWritable(team)) return;
  const int32_t second = group == SPECIAL_TEAM_GROUP_SECOND ? 1 : 0;
  for (int32_t i = 0; i < l.count && i < SPECIAL_TEAM_LIST_MAX; ++i) {
    PLAYERDATA* p = l.players[i];
    if (!second) RosterRecord_SetPlayerFlag32Bit11(p, 0);
    RosterRecord_SetPlayerFlag32Bit10(p, second);
    RosterRecord_AppendTeamPlayer(team, p);
  }
  RosterRecord_MarkTeamModified(team);
}
}  // namespace rating_presets_local

void GameType_SelectSpecialTeams(PLAYERDATA** list_a, int32_t count_a, PLAYERDATA** list_b, int32_t count_b,
                                 const SELECTION_ENTRY* row, const SPECIAL_TEAM_USERS* users) {
  namespace L = rating_presets_local;
  for (int32_t group : {SPECIAL_TEAM_GROUP_FIRST, SPECIAL_TEAM_GROUP_SECOND}) {
    TEAMDATA* team = RosterData_FindTeamByGroup(group, 0);
    if (team && RosterRecord_IsWritable(team)) RosterRecord_ClearTeamPlayers(team);
  }
  L::TEAM_LIST lists[2]{};
  PLAYERDATA** in[2] = {list_a, list_b};
  const int32_t counts[2] = {count_a, count_b};
  for (int32_t k = 0; k < 2; ++k)
    for (int32_t i = 0; in[k] && i < std::min(counts[k], SPECIAL_TEAM_LIST_MAX); ++i)
      if (in[k][i]) lists[k].players[lists[k].count++] = in[k][i];

  PLAYERDATA* user_players[SPECIAL_TEAM_USERS_MAX]{};
  int32_t user_count = 0;
  const int32_t mode = users ? users->mode : 0;
  const int32_t users_in = users ? std::clamp(users->count, 0, SPECIAL_TEAM_USERS_MAX) : 0;
  for (int32_t i = 0; i < users_in; ++i)
    if (users->players[i]) user_players[user_count++] = users->players[i];
  PLAYERDATA* first_user = users_in > 0 ? users->players[0] : nullptr;
  PLAYERDATA* second_user = users_in > 1 && mode == 4 ? users->players[1] : nullptr;

  PLAYERDATA* chosen[SELECTION_CANDIDATES_MAX];
  int32_t chosen_count = 0;
  for (int32_t e = 0; row && e < SELECTION_ROW_LIMIT && row[e].position_key != -1; ++e) {
    const SELECTION_ENTRY& entry = row[e];
    L::TEAM_LIST& l = lists[entry.flags & SELECTION_FIRST_LIST ? 0 : 1];
    PLAYERDATA* user = entry.flags & SELECTION_FIRST_USER    ? first_user
                       : entry.flags & SELECTION_SECOND_USER ? second_user
                                                             : nullptr;
    if (user) {
      L::PutAtNext(l, user);
      continue;
    }
    PLAYERDATA* pick = GameType_PickForPosition(l.players, l.count, chosen, chosen_count, entry.position_key,
                                                user_players, user_count);
    if (!pick) continue;
    if (entry.flags & (SELECTION_FIRST_LIST | SELECTION_KEEP_ORDER))
      for (int32_t i = 0; i < l.count; ++i)
        if (l.players[i] == pick) {
          L::MoveToNext(l, i);
          break;
        }
    if (chosen_count < SELECTION_CANDIDATES_MAX) chosen[chosen_count++] = pick;
  }
  if (mode != 4)
    for (int32_t i = 1; i < users_in; ++i)
      if (users->players[i] && !L::Holds(lists[0].players, lists[0].count, users->players[i]) &&
          lists[0].count < SPECIAL_TEAM_LIST_MAX + SPECIAL_TEAM_USERS_MAX)
        lists[0].players[lists[0].count++] = users->players[i];
  L::WriteTeam(SPECIAL_TEAM_GROUP_FIRST, lists[0]);
  L::WriteTeam(SPECIAL_TEAM_GROUP_SECOND, lists[1]);
}

namespace rating_presets_local {
SPECIAL_TEAM_SERVICES special_services{};
constexpr int32_t kSecondListConference = 1;
constexpr int32_t kStaff = 9;
}  // namespace rating_presets_local

void GameType_SetSpecialTeamServices(const SPECIAL_TEAM_SERVICES* services) {
  rating_presets_local::special_services = services ? *services : SPECIAL_TEAM_SERVICES{};
}
const SPECIAL_TEAM_SERVICES& GameType_GetSpecialTeamServices() { return rating_presets_local::special_services; }

void GameType_FillSpecialTeams(const SELECTION_ENTRY* row, const SPECIAL_TEAM_USERS* selection) {
  namespace L = rating_presets_local;
  TEAMDATA* candidates = L::special_services.FrontEnd_GetCandidateTeam ? L::special_services.FrontEnd_GetCandidateTeam()
                                                                         : nullptr;
  if (!candidates) return;
  PLAYERDATA* lists[2][SPECIAL_TEAM_LIST_MAX]{};
  int32_t counts[2] = {};
  for (int32_t i = 0; i < std::min<int32_t>(candidates->player_count, SPECIAL_TEAM_LIST_MAX); ++i) {
    PLAYERDATA* p = candidates->players[i].get();
    if (!p) continue;
    const int32_t k =
        RosterRecord_GetTeamConference(RosterData_FindTeamOfPlayerInSet(p)) == L::kSecondListConference ? 1 : 0;
    lists[k][counts[k]++] = p;
  }
  GameType_SelectSpecialTeams(lists[0], counts[0], lists[1], counts[1], row, selection);
  for (int32_t group : {SPECIAL_TEAM_GROUP_FIRST, SPECIAL_TEAM_GROUP_SECOND}) {
    TEAMDATA* team = RosterData_FindTeamByGroup(group, 0);
    if (!team || team == candidates || !RosterRecord_IsWritable(team)) continue;
    for (int32_t s = 0; s < L::kStaff; ++s) team->staff[s] = candidates->staff[s].get();
    RosterRecord_MarkTeamModified(team);
  }
}

int32_t GameType_GetSelectionWord124(const int32_t* selection) { return selection ? selection[124] : 0; }
int32_t GameType_GetSelectionWord125(const int32_t* selection) { return selection ? selection[125] : 0; }
int32_t GameType_GetSelectionWord126(const int32_t* selection) { return selection ? selection[126] : 0; }

