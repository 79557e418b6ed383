/*
 * Keeps a team's season record in packed fields and derives standings from its wins and losses.
 * Recording a result takes two calls per team, one for the streak and one for the last-ten
 * registers, and neither changes the win and loss stats that the standings read. Stores go through
 * RosterRecord_StoreTeamField, except for the league flag table, whose entries are set directly
 * after a lock check. The standings half only reads, and leans on the division and conference
 * queries of the team queries module.
 */
#include "league/records/teams/team_season_record.h"

#include <initializer_list>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_data.h"
#include "league/roster/history/team_stats.h"

namespace team_season_record_local {

// Each field is byte offset, first bit, width in bits and whether it is signed.
constexpr RECORD_FIELD kStreak = {496, 10, 8, 1};
constexpr RECORD_FIELD kPreviousStreak = {496, 18, 8, 1};
constexpr RECORD_FIELD kHomeStreak = {534, 0, 8, 1};
constexpr RECORD_FIELD kRoadStreak = {535, 0, 8, 1};
constexpr RECORD_FIELD kRegisters[3] = {{752, 0, 10, 0}, {752, 10, 10, 0}, {752, 20, 10, 0}};
// Counts of the home and road registers; the overall one has none.
constexpr RECORD_FIELD kCounts[3] = {{756, 0, 0, 0}, {756, 0, 4, 0}, {756, 4, 4, 0}};
// Seven unsigned bits hold at most 127, which is why the running streaks stop at 127 and -127.
constexpr RECORD_FIELD kLongestWin = {756, 8, 7, 0};
constexpr RECORD_FIELD kLongestLoss = {756, 15, 7, 0};
constexpr RECORD_FIELD kSeasonValueA = {500, 5, 8, 0};
constexpr RECORD_FIELD kSeasonValueB = {500, 13, 8, 0};
constexpr int32_t kFlagRows = 60;
constexpr int32_t kFlagSlots = 30;
constexpr int32_t kConferenceTeams = 15;
// Seed reported for a null team, one past the 15 places of a conference.
constexpr int32_t kNoSeed = 16;

int32_t Balance(const TEAMDATA* team) {
  return RosterData_GetTeamCurrentStat(team, 0) - RosterData_GetTeamCurrentStat(team, 1);
}

}  // namespace team_season_record_local

namespace TSR = team_season_record_local;

int32_t RosterRecord_GetTeamStreak(const TEAMDATA* team) { return team ? RosterRecord_ReadField(team, TSR::kStreak) : 0; }

// Splits the signed streak by sign: 4 reads as a winning run of 4 and a losing run of 0, and -3 as
// 0 and 3.
int32_t RosterRecord_GetWinStreak(const TEAMDATA* team) {
  const int32_t streak = RosterRecord_GetTeamStreak(team);
  return streak > 0 ? streak : 0;
}
int32_t RosterRecord_GetLossStreak(const TEAMDATA* team) {
  const int32_t streak = RosterRecord_GetTeamStreak(team);
  return streak < 0 ? -streak : 0;
}

int32_t RosterRecord_GetTeamPreviousStreak(const TEAMDATA* team) {
  return team ? RosterRecord_ReadField(team, TSR::kPreviousStreak) : 0;
}

int32_t RosterRecord_GetLongestWinningStreak(const TEAMDATA* team) {
  return team ? RosterRecord_ReadField(team, TSR::kLongestWin) : 0;
}

int32_t RosterRecord_GetLongestLosingStreak(const TEAMDATA* team) {
  return team ? RosterRecord_ReadField(team, TSR::kLongestLoss) : 0;
}

int32_t RosterRecord_GetLastTenRegister(const TEAMDATA* team, int32_t which) {
  if (!team || which < 0 || which > 2) return 0;
  return RosterRecord_ReadField(team, TSR::kRegisters[which]);
}

int32_t RosterRecord_GetLastTenCount(const TEAMDATA* team, int32_t which) {
  if (!team || which < 1 || which > 2) return 0;
  return RosterRecord_ReadField(team, TSR::kCounts[which]);
}

void RosterRecord_ResetTeamSeasonRecord(TEAMDATA* team) {
  if (!team) return;
  // The sixteen counters are single bytes in a row, so each gets a field built on the spot.
  for (uint16_t i = 0; i < 16; ++i) RosterRecord_StoreTeamField(team, RECORD_FIELD{static_cast<uint16_t>(356 + i), 0, 8, 0}, 0);
  for (RECORD_FIELD f : {TSR::kStreak, TSR::kPreviousStreak, TSR::kHomeStreak, TSR::kRoadStreak, TSR::kLongestWin,
                         TSR::kLongestLoss, TSR::kRegisters[0], TSR::kRegisters[1], TSR::kRegisters[2], TSR::kCounts[1],
                         TSR::kCounts[2]})
    RosterRecord_StoreTeamField(team, f, 0);
}

// Extends a winning run or turns a losing one. A streak of -3 is saved as the previous streak and
// the new one starts at 1; from 0 it goes to 1 and the previous streak is left alone.
void RosterRecord_RecordTeamWin(TEAMDATA* team, int32_t home) {
  if (!team) return;
  int32_t streak = RosterRecord_ReadField(team, TSR::kStreak);
  if (streak < 0) {
    RosterRecord_StoreTeamField(team, TSR::kPreviousStreak, streak);
    streak = 1;
  } else if (streak < 127) {  // the byte holds no longer streak
    ++streak;
  }
  RosterRecord_StoreTeamField(team, TSR::kStreak, streak);
  if (streak > RosterRecord_ReadField(team, TSR::kLongestWin)) RosterRecord_StoreTeamField(team, TSR::kLongestWin, streak);
  // The home or road field receives the overall streak as it stands after this game, not a count
  // of home or road wins alone.
  RosterRecord_StoreTeamField(team, home ? TSR::kHomeStreak : TSR::kRoadStreak, streak);
}

void RosterRecord_RecordTeamLoss(TEAMDATA* team, int32_t home) {
  if (!team) return;
  int32_t streak = RosterRecord_ReadField(team, TSR::kStreak);
  if (streak > 0) {
    RosterRecord_StoreTeamField(team, TSR::kPreviousStreak, streak);
    // Mirror of the win case: the ended winning run is saved with its positive sign before the
    // count restarts at -1.
    streak = -1;
  } else if (streak > -127) {  // nor a longer losing one (the longest field holds 127)
    --streak;
  }
  RosterRecord_StoreTeamField(team, TSR::kStreak, streak);
  // The longest losing run is stored as a positive length, so the sign is turned for both the
  // comparison and the store.
  if (-streak > RosterRecord_ReadField(team, TSR::kLongestLoss)) RosterRecord_StoreTeamField(team, TSR::kLongestLoss, -streak);
  RosterRecord_StoreTeamField(team, home ? TSR::kHomeStreak : TSR::kRoadStreak, streak);
}

void RosterRecord_RecordTeamLastTen(TEAMDATA* team, int32_t home, int32_t won) {
  if (!team) return;
  const int32_t which = home ? 1 : 2;
  const int32_t bit = won ? 1 : 0;
  const int32_t side = RosterRecord_ReadField(team, TSR::kRegisters[which]);
  // Shifts older games up and puts the newest in bit 0; the mask drops the eleventh. A register of
  // binary 1011 followed by a win becomes 10111.
  RosterRecord_StoreTeamField(team, TSR::kRegisters[which], (side << 1 | bit) & 0x3FF);
  const int32_t count = RosterRecord_ReadField(team, TSR::kCounts[which]);
  // A zero bit can mean a loss or no game yet, so the count tells how many bits of the side's
  // register are real. It stops at 10, the register's width.
  if (count < 10) RosterRecord_StoreTeamField(team, TSR::kCounts[which], count + 1);
  const int32_t all = RosterRecord_ReadField(team, TSR::kRegisters[0]);
  RosterRecord_StoreTeamField(team, TSR::kRegisters[0], (all << 1 | bit) & 0x3FF);
}

void RosterRecord_ResetTeamNewSeason(TEAMDATA* team) {
  if (!team) return;
  RosterRecord_StoreTeamField(team, TSR::kSeasonValueA, 0);
  RosterRecord_StoreTeamField(team, TSR::kSeasonValueB, 9);
  // The flag entries below are written directly and not through the team store, so the write lock
  // has to be tested here.
  if (RosterData_IsWriteLocked()) return;
  const int32_t slot = GameMode_GetTeamSlot(team);
  if (slot < 0 || slot >= TSR::kFlagSlots) return;
  for (int32_t row = 0; row < TSR::kFlagRows; ++row) GAMEMODE_FLAG_ENTRY_FLAG22::Set(&GameMode_GetFlagEntry(row, slot)->word0, 0);
}

void RosterRecord_ResetTeamPairs(TEAMDATA* team) {
  if (!team) return;
  for (uint16_t i = 0; i < 3; ++i) {
    // The pairs lie eight bytes apart: 504/508, 512/516 and 520/524, the first half becoming 0 and
    // the second -1.
    RosterRecord_StoreTeamField(team, RECORD_FIELD{static_cast<uint16_t>(504 + 8 * i), 0, 32, 1}, 0);
    RosterRecord_StoreTeamField(team, RECORD_FIELD{static_cast<uint16_t>(508 + 8 * i), 0, 32, 1}, -1);
  }
}

// Measured across the conference, unlike RosterRecord_GetDivisionGamesBehind. A 30-20 team stands
// at 5.0 and a 38-12 leader at 13.0, so the answer is 8.0. The list is taken to end at the first
// missing team.
float RosterRecord_GetGamesBehind(const TEAMDATA* team) {
  const int32_t conference = RosterRecord_GetTeamConference(team);
  const float own = static_cast<float>(TSR::Balance(team)) / 2.0f;
  float behind = 0.0f;
  for (int32_t n = 0; n < TSR::kConferenceTeams; ++n) {
    const TEAMDATA* other = GameMode_GetNthTeamOfConference(conference, n);
    if (!other) break;
    const float gap = static_cast<float>(TSR::Balance(other)) / 2.0f - own;
    if (gap > behind) behind = gap;
  }
  return behind;
}

// Counts the conference teams that go ahead of this one, starting from seed 1. For a team at +10
// that leads no division, rivals at +14 and +12 and another division's leader at +6 give seed 1 +
// 2 + 1 = 4. Ties do not move the seed, and either output may be null.
void RosterRecord_GetConferenceSeed(const TEAMDATA* team, int32_t* out_seed, int32_t* out_tied) {
  int32_t seed = TSR::kNoSeed;
  int32_t tied = 0;
  if (team) {
    seed = 1;
    const int32_t d = TSR::Balance(team);
    const int32_t r = RosterRecord_GetDivisionRank(team);
    const int32_t conference = RosterRecord_GetTeamConference(team);
    const int32_t division = GameMode_GetTeamDivision(team);
    int32_t counting = 1;
    int32_t first = -1;
    const int32_t slots = GameMode_GetLeagueTeamCount();
    for (int32_t slot = 0; slot < slots; ++slot) {
      const TEAMDATA* other = GameMode_GetTeamBySlot(slot);
      if (!other || other == team || RosterRecord_GetTeamConference(other) != conference) continue;
      const int32_t x = TSR::Balance(other);
      const int32_t other_division = GameMode_GetTeamDivision(other);
      // Tested first so that a division leader who also has the better balance is counted once.
      if (x > d) {
        ++seed;
      } else if (counting && r != 1 && other_division != division && other_division != first &&
                 RosterRecord_GetDivisionRank(other) == 1) {
        // A leader of another division goes ahead of a team that leads none.
        ++seed;
        // Remembers the first division counted this way, so co-leaders who share rank 1 there do
        // not count twice; after a second division is counted, no more are.
        if (first < 0) first = other_division;
        else counting = 0;
      } else if (x == d) {
        // Reached only by equal teams that were not already placed ahead as a division leader.
        tied = 1;
      }
    }
    // A division leader with five better teams would come out 6th and is lifted to 4th.
    if (r == 1 && seed > 4) seed = 4;
  }
  if (out_seed) *out_seed = seed;
  if (out_tied) *out_tied = tied;
}

// Assumes every remaining game is won: 30-20 in an 82-game season gives 30 + 32 = 62.
int32_t RosterRecord_GetMaxWins(const TEAMDATA* team) {
  if (!team) return 0;
  return RosterData_GetTeamCurrentStat(team, 0) + RosterRecord_GetGamesRemaining(team);
}
