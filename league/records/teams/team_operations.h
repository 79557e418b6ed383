// Operations on one team row and the players it lists: adding and removing
// players, the payroll, a player's seven-year contract and his mood
// reactions, the head coach's setting bytes, and the passes that prepare
// every team when a roster is installed. The season record (streaks, last
// ten, standings) is team_season_record.h; the record copies used while a
// new roster is built are record_copies.h.
//
// Every store goes through the guard of the record it writes and sets that
// record's modified mark (record_guard.h); a refused store is skipped
// silently and the operation goes on. A null team or player does nothing
// (and answers 0 or null). Team lists are walked over at most 20 entries
// whatever the count byte +125 says. Main thread only.
//
// What the franchise engine decides (player roles, requests) is handed
// down as a table; a null entry answers as an engine with nothing to do.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct TEAMDATA;
struct PLAYERDATA;
struct ROSTERDATA;

struct ROSTERRECORD_TEAM_SERVICES {
  // Recomputes the roles of the team's listed players.
  void (*assign_player_roles)(TEAMDATA* team);
  // 1 when the team's roles form a valid distribution.
  int32_t (*has_valid_roles)(const TEAMDATA* team);
  // The league option that lets players file requests.
  int32_t (*are_requests_enabled)();
  // Which of the two news ids a discontent item takes.
  int32_t (*use_first_news_id)();
  // Files a request of kind 0 (trade) or 1 (complaint).
  void (*file_player_request)(PLAYERDATA* player, TEAMDATA* team, int32_t kind);
};
void RosterRecord_SetTeamServices(const ROSTERRECORD_TEAM_SERVICES* services);
const ROSTERRECORD_TEAM_SERVICES& RosterRecord_GetTeamServices();

constexpr int32_t TEAMDATA_LIST_CAPACITY = 20;

// ---------------------------------------------------------- player list

// 1, or 0 when the list already holds 20 players. Clears the player's
// minutes first (also when the list is full), appends him, sets his team
// and, for a league division (below 6) or a team of group 4, his league
// team (+276); then rebuilds the depth chart.
int32_t RosterRecord_AddPlayerToTeam(TEAMDATA* team, PLAYERDATA* player);
// As above for a list with room, keeping the player's minutes and sharing
// the rotation's minutes out again; nothing on a full list.
void RosterRecord_AddPlayerToRotation(TEAMDATA* team, PLAYERDATA* player);
// The count byte when the player is not listed (nothing changes);
// otherwise closes the gap, clears him from the chart and his team
// pointer and answers the depth chart rebuild's result.
int32_t RosterRecord_RemovePlayerFromTeam(TEAMDATA* team, PLAYERDATA* player);
// Writes the player into slot count and raises the count: 1, or 0 with
// nothing written when the list already holds 20 players.
int32_t RosterRecord_AppendTeamPlayer(TEAMDATA* team, PLAYERDATA* player);
// The first of the players with the highest overall fraction at his own
// position (base values); null entries are passed over; null for count 0.
PLAYERDATA* RosterRecord_GetBestPlayer(const KZPTR32<PLAYERDATA>* players, int32_t count);
PLAYERDATA* RosterRecord_GetTeamBestPlayer(const TEAMDATA* team);

// -------------------------------------------------- payroll and contract

// Payroll +140 = the year-0 amounts of the listed players whose contract
// status is not 0.
void RosterRecord_UpdateTeamPayroll(TEAMDATA* team);
// Years 0..6 of the contract (+240) become 0.
void RosterRecord_ClearContract(PLAYERDATA* player);
// Previous season's amount (+304) = year 0; every year moves down one,
// year 6 becomes 0.
void RosterRecord_AdvanceContractYear(PLAYERDATA* player);
// Contract status, the contract bits of +184, +208 bit 29 and +288 bits
// 30-31 become 0, then the contract is cleared.
void RosterRecord_ReleaseContract(PLAYERDATA* player);
// The franchise's reactions to a new mood value (0..127) of a player: his
// request state (+296 bits 26-28) and the requests he files. Only in
// franchise or career leagues with player factors on, outside the
// playoffs, never for the career player. No news item is posted.
void RosterRecord_UpdatePlayerMood(PLAYERDATA* player, int32_t mood);

// ------------------------------------------------ head coach settings

// Setting byte n (0..20, staff bytes +92..+112) of the team's head coach
// one up (not past 100) or one down (not below 0), staff guard and mark;
// nothing without a head coach or for n outside 0..20.
void RosterRecord_RaiseCoachSetting(TEAMDATA* team, int32_t n);
void RosterRecord_LowerCoachSetting(TEAMDATA* team, int32_t n);
#define KZ_COACH_SETTING(NN, n)                                                                \
  inline void RosterRecord_RaiseCoachSetting##NN(TEAMDATA* team) { RosterRecord_RaiseCoachSetting(team, n); } \
  inline void RosterRecord_LowerCoachSetting##NN(TEAMDATA* team) { RosterRecord_LowerCoachSetting(team, n); }
KZ_COACH_SETTING(00, 0)
KZ_COACH_SETTING(01, 1)
KZ_COACH_SETTING(02, 2)
KZ_COACH_SETTING(03, 3)
KZ_COACH_SETTING(04, 4)
KZ_COACH_SETTING(05, 5)
KZ_COACH_SETTING(06, 6)
KZ_COACH_SETTING(07, 7)
KZ_COACH_SETTING(08, 8)
KZ_COACH_SETTING(09, 9)
KZ_COACH_SETTING(10, 10)
KZ_COACH_SETTING(11, 11)
KZ_COACH_SETTING(12, 12)
KZ_COACH_SETTING(13, 13)
KZ_COACH_SETTING(14, 14)
KZ_COACH_SETTING(15, 15)
KZ_COACH_SETTING(16, 16)
KZ_COACH_SETTING(17, 17)
KZ_COACH_SETTING(18, 18)
KZ_COACH_SETTING(19, 19)
KZ_COACH_SETTING(20, 20)
#undef KZ_COACH_SETTING

// ------------------------------------------------ roster installation

// For each row of the lineup table (table 26): the team's list, starting
// five and count emptied, the lineup-from-table mark (+500 bit 0) set, the
// row's twelve players stored in list slots 0..11 (0..4 also as the
// starters), then the depth chart completed. Rows without a team, and
// player references that are not players of the roster, are passed over.
void RosterRecord_ApplyLineupTable(ROSTERDATA* roster);
// For every team of the installed roster: the depth chart completed, then
// the franchise engine's roles for teams of group 4 or 24, and of group 0
// when their roles are not valid.
void RosterRecord_PrepareTeams();
