#include "league/season/awards.h"

#include "league/game_mode/season/brackets.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace awards_local {

constexpr int32_t kPositionGroups[8] = {1, 1, 2, 2, 3, 0, 1, 1};
// Month 0..11 -> slot (October first); -1 without one.
constexpr int8_t kMonthSlots[12] = {3, 4, 5, 6, 7, 8, 9, -1, -1, 0, 1, 2};

bool Writable(const SCHEDULE* schedule) { return schedule && RosterData_CanWriteStats(); }
bool GroupValid(int32_t group) { return group == 0 || group == 1; }
bool PositionGroupValid(int32_t group) { return group >= 0 && group < 4; }

uint32_t EntryId(const RANK_ENTRY& e) { return e.word0 & 0x3fffu; }
int32_t EntryGroup(const RANK_ENTRY& e) { return static_cast<int32_t>((e.word0 >> 14) & 3u); }
RANK_ENTRY Empty() { return RANK_ENTRY{RANK_ENTRY_EMPTY, 0}; }
PLAYERDATA* EntryPlayer(const RANK_ENTRY& e) {
  return EntryId(e) == RANK_ENTRY_EMPTY ? nullptr : RosterData_FindPlayerById(static_cast<int32_t>(EntryId(e)));
}

PLAYERDATA* PlayerOfId(uint16_t id) { return id ? RosterData_FindPlayerById(id) : nullptr; }

// The conference group of the player's team, -1 for another conference
// or no team.
int32_t ConferenceGroup(const PLAYERDATA* player) {
  const TEAMDATA* team = player ? player->team.get() : nullptr;
  if (!team) return -1;
  const int32_t conference = RosterRecord_GetTeamConference(team);
  return conference == 1 ? 0 : (conference == 0 ? 1 : -1);
}

// Before the first entry that is empty, names no player or scores below
// the candidate; equal scores stay ahead. Not placed when all 32 stay.
void Insert(RANK_ENTRY* list, const RANK_ENTRY& candidate) {
  int32_t at = 0;
  for (; at < SCHEDULE_RANKED_ENTRIES; ++at)
    if (!EntryPlayer(list[at]) || list[at].score < candidate.score) break;
  if (at == SCHEDULE_RANKED_ENTRIES) return;
  for (int32_t i = SCHEDULE_RANKED_ENTRIES - 1; i > at; --i) list[i] = list[i - 1];
  list[at] = candidate;
}

void StoreMonth(uint16_t (*slots)[10], const SCHEDULE* schedule, int32_t group, int32_t month, uint16_t id) {
  const int32_t slot = RosterData_GetAwardMonthSlot(month);
  if (Writable(schedule) && GroupValid(group) && slot >= 0) slots[group][slot] = id;
}

uint16_t ReadMonth(const uint16_t (*slots)[10], int32_t group, int32_t month) {
  const int32_t slot = RosterData_GetAwardMonthSlot(month);
  return GroupValid(group) && slot >= 0 ? slots[group][slot] : 0;
}

}  // namespace awards_local
namespace AWL = awards_local;

int32_t RosterData_SetPlayoffSeed(SCHEDULE* schedule, int32_t list, int32_t slot, const TEAMDATA* team) {
  if (!schedule || list < 0 || list > 1 || slot < 0 || slot > 7) return 0;
  if (RosterData_CanWriteStats()) schedule->playoff_seeds[list][slot] = team ? team->team_id + 1u : 0u;
  return 1;
}

void RosterData_ClearPlayoffSeeds(SCHEDULE* schedule) {
  if (!AWL::Writable(schedule)) return;
  for (auto& list : schedule->playoff_seeds)
    for (uint32_t& slot : list) slot = 0;
}

void RosterData_ApplyPlayoffSeeds(SCHEDULE* schedule) {
  if (!schedule) return;
  TEAMDATA* seeds[2][GAMEMODE_BRACKET_SEEDS];
  for (int32_t list = 0; list < 2; ++list)
    for (int32_t slot = 0; slot < GAMEMODE_BRACKET_SEEDS; ++slot) {
      const uint32_t v = schedule->playoff_seeds[list][slot];
      seeds[list][slot] = v ? RosterData_FindTeamById(static_cast<int32_t>(v - 1), nullptr) : nullptr;
    }
  GameMode_ResetBrackets();
  GameMode_ImportBracket(RosterData_GetGameAt(&schedule->list, 0), RosterData_GetGameCount(&schedule->list), seeds[1],
                         seeds[0]);
}

int32_t RosterData_GetWeekOfSeason(uint32_t date) {
  if (!date) return -1;
  int32_t year = RosterData_GetDateYear(date);
  if (RosterData_GetDateMonth(date) <= 7) --year;
  LEAGUE_DATE start = RosterData_MakeDate(year, 8, 30, 0, 0);
  if (!start) return -1;
  for (int32_t i = 0; i < 7 && RosterData_GetDayOfWeek(start) != 1; ++i) start = RosterData_PreviousDay(start);
  const int32_t week = (RosterData_GetDayNumber(date) - RosterData_GetDayNumber(start)) / 7;
  return week >= 0 && week < 32 ? week : -1;
}

int32_t RosterData_GetAwardMonthSlot(int32_t month) { return month >= 0 && month < 12 ? AWL::kMonthSlots[month] : -1; }

void RosterData_SetWeeklyAward(SCHEDULE* schedule, const PLAYERDATA* player, int32_t group, uint32_t date) {
  const int32_t week = RosterData_GetWeekOfSeason(date);
  if (AWL::Writable(schedule) && AWL::GroupValid(group) && week >= 0)
    schedule->weekly_award[group][week] = player ? player->unique_id : 0;
}

PLAYERDATA* RosterData_GetWeeklyAward(const SCHEDULE* schedule, int32_t group, uint32_t date) {
  const int32_t week = RosterData_GetWeekOfSeason(date);
  if (!schedule || !AWL::GroupValid(group) || week < 0) return nullptr;
  return AWL::PlayerOfId(schedule->weekly_award[group][week]);
}

void RosterData_SetMonthlyAwardA(SCHEDULE* schedule, const PLAYERDATA* player, int32_t group, int32_t month) {
  if (schedule) AWL::StoreMonth(schedule->monthly_award_a, schedule, group, month, player ? player->unique_id : 0);
}
PLAYERDATA* RosterData_GetMonthlyAwardA(const SCHEDULE* schedule, int32_t group, int32_t month) {
  return schedule ? AWL::PlayerOfId(AWL::ReadMonth(schedule->monthly_award_a, group, month)) : nullptr;
}
void RosterData_SetMonthlyAwardC(SCHEDULE* schedule, const PLAYERDATA* player, int32_t group, int32_t month) {
  if (schedule) AWL::StoreMonth(schedule->monthly_award_c, schedule, group, month, player ? player->unique_id : 0);
}
PLAYERDATA* RosterData_GetMonthlyAwardC(const SCHEDULE* schedule, int32_t group, int32_t month) {
  return schedule ? AWL::PlayerOfId(AWL::ReadMonth(schedule->monthly_award_c, group, month)) : nullptr;
}

void RosterData_SetMonthlyStaffAward(SCHEDULE* schedule, const COACHDATA* staff, int32_t group, int32_t month) {
  if (!schedule) return;
  const uint16_t id = staff ? static_cast<uint16_t>(RosterRecord_ReadField(staff, COACHDATA_STAFF_ID)) : 0;
  AWL::StoreMonth(schedule->monthly_staff_award, schedule, group, month, id);
}
COACHDATA* RosterData_GetMonthlyStaffAward(const SCHEDULE* schedule, int32_t group, int32_t month) {
  if (!schedule) return nullptr;
  const uint16_t id = AWL::ReadMonth(schedule->monthly_staff_award, group, month);
  return id ? RosterData_FindStaffById(id, nullptr) : nullptr;
}

uint32_t RosterData_GetSeasonKeyDate1(const SCHEDULE* schedule) { return schedule ? schedule->key_date1 : 0; }
uint32_t RosterData_GetSeasonKeyDate1() { return RosterData_GetSeasonKeyDate1(RosterData_GetSchedule()); }
void RosterData_SetSeasonKeyDate1(SCHEDULE* schedule, uint32_t date) {
  if (AWL::Writable(schedule)) schedule->key_date1 = date;
}
uint32_t RosterData_GetSeasonKeyDate2(const SCHEDULE* schedule) { return schedule ? schedule->key_date2 : 0; }
uint32_t RosterData_GetSeasonKeyDate2() { return RosterData_GetSeasonKeyDate2(RosterData_GetSchedule()); }
void RosterData_SetSeasonKeyDate2(SCHEDULE* schedule, uint32_t date) {
  if (AWL::Writable(schedule)) schedule->key_date2 = date;
}

int32_t RosterData_GetRankPositionGroup(const PLAYERDATA* player) {
  return player ? AWL::kPositionGroups[RosterRecord_ReadField(player, PLAYERDATA_POSITION) & 7] : 0;
}

void RosterData_ClearRankCandidates(SCHEDULE* schedule) {
  if (!AWL::Writable(schedule)) return;
  for (RANK_ENTRY& e : schedule->candidates) e = AWL::Empty();
  schedule->candidate_count = 0;
}

int32_t RosterData_AddRankCandidate(SCHEDULE* schedule, const PLAYERDATA* player, int32_t position_group,
                                    uint32_t score) {
  if (!AWL::Writable(schedule)) return 0;
  const int32_t n = schedule->candidate_count;
  if (n < 0 || n >= SCHEDULE_RANK_CANDIDATES) return 0;
  const uint32_t id = player ? player->unique_id & 0x3fffu : RANK_ENTRY_EMPTY;
  schedule->candidates[n] = RANK_ENTRY{id | (static_cast<uint32_t>(position_group & 3) << 14), score};
  schedule->candidate_count = n + 1;
  schedule->ranked_valid = 0;
  return 1;
}

int32_t RosterData_AddRankCandidate(const PLAYERDATA* player, uint32_t score) {
  return RosterData_AddRankCandidate(RosterData_GetSchedule(), player, RosterData_GetRankPositionGroup(player), score);
}

uint32_t RosterData_GetCandidateScore(const SCHEDULE* schedule, const PLAYERDATA* player) {
  if (!schedule || !player) return 0;
  for (const RANK_ENTRY& e : schedule->candidates)
    if (AWL::EntryPlayer(e) == player) return e.score;
  return 0;
}

void RosterData_ClearRankedLists(SCHEDULE* schedule) {
  if (!AWL::Writable(schedule)) return;
  for (auto& list : schedule->ranked)
    for (RANK_ENTRY& e : list) e = AWL::Empty();
  schedule->ranked_valid = 0;
}

void RosterData_ClearRankings(SCHEDULE* schedule) {
  RosterData_ClearRankCandidates(schedule);
  RosterData_ClearRankedLists(schedule);
}

void RosterData_BuildRankedLists(SCHEDULE* schedule) {
  if (!AWL::Writable(schedule) || schedule->ranked_valid) return;
  RosterData_ClearRankedLists(schedule);
  for (const RANK_ENTRY& candidate : schedule->candidates) {
    const PLAYERDATA* player = AWL::EntryPlayer(candidate);
    if (!player) continue;
    const int32_t group = AWL::ConferenceGroup(player);
    if (group < 0) continue;
    AWL::Insert(schedule->ranked[group * 4 + AWL::EntryGroup(candidate)], candidate);
    AWL::Insert(schedule->ranked[group * 4], candidate);
  }
  schedule->ranked_valid = 1;
}

int32_t RosterData_CountRankedPlayers(SCHEDULE* schedule, int32_t group, int32_t position_group) {
  if (!schedule || !AWL::GroupValid(group) || !AWL::PositionGroupValid(position_group)) return 0;
  RosterData_BuildRankedLists(schedule);
  int32_t n = 0;
  for (const RANK_ENTRY& e : schedule->ranked[group * 4 + position_group])
    if (AWL::EntryId(e) != RANK_ENTRY_EMPTY) ++n;
  return n;
}

PLAYERDATA* RosterData_GetRankedPlayer(SCHEDULE* schedule, int32_t group, int32_t position_group, int32_t rank) {
  if (!schedule || !AWL::GroupValid(group) || !AWL::PositionGroupValid(position_group)) return nullptr;
  if (rank < 1 || rank > SCHEDULE_RANKED_ENTRIES) return nullptr;
  RosterData_BuildRankedLists(schedule);
  return AWL::EntryPlayer(schedule->ranked[group * 4 + position_group][rank - 1]);
}

PLAYERDATA* RosterData_GetRankedPlayer(int32_t group, int32_t position_group, int32_t rank) {
  return RosterData_GetRankedPlayer(RosterData_GetSchedule(), group, position_group, rank + 1);
}

int32_t RosterData_GetPlayerRank(SCHEDULE* schedule, const PLAYERDATA* player, int32_t position_group) {
  if (!schedule || !player || !AWL::PositionGroupValid(position_group)) return -1;
  RosterData_BuildRankedLists(schedule);
  const int32_t group = AWL::ConferenceGroup(player);
  if (group < 0) return -1;
  const RANK_ENTRY* list = schedule->ranked[group * 4 + position_group];
  for (int32_t i = 0; i < SCHEDULE_RANKED_ENTRIES; ++i)
    if (AWL::EntryPlayer(list[i]) == player) return i + 1;
  return -1;
}

int32_t RosterData_GetPlayerRank(const PLAYERDATA* player) {
  return RosterData_GetPlayerRank(RosterData_GetSchedule(), player, RosterData_GetRankPositionGroup(player));
}

int32_t RosterData_GetPlayerOverallRank(const PLAYERDATA* player) {
  return RosterData_GetPlayerRank(RosterData_GetSchedule(), player, 0);
}
