// Record lookups over the installed roster: counts, rows by index, the
// index of a row, stepping through a table, rows found by id or by a field,
// team members, staff by role, the free-agent list and the league order of
// teams. Every lookup reads the installed roster at the moment of the call
// and answers 0, -1 or null without one or for an index out of range;
// searches scan from index 0 and return the first match, with its index in
// *out_index (the number of rows scanned when nothing matches). Only the
// player-id cache keeps state: ids below 4000 are answered from it, and a
// cached row whose id no longer matches sends the lookup to a rebuild and
// a scan. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct STADIUMDATA;
struct COLLEGEDATA;
struct UNIFORMDATA;
struct FREEAGENTDATA;

// Generic table access (table 0..39).
int32_t RosterData_GetTableCount(int32_t table);
// Table 4's record count plus 30 (the custom arena audio's team list size).
int32_t RosterData_GetTable4Count();
void* RosterData_GetTableRecord(int32_t table, int32_t index);
int32_t RosterData_GetTableRecordIndex(int32_t table, const void* record);
void* RosterData_GetNextTableRecord(int32_t table, const void* record);
void* RosterData_GetPreviousTableRecord(int32_t table, const void* record);
void* RosterData_GetTableData(int32_t table);

int32_t RosterData_GetPlayerCount();
PLAYERDATA* RosterData_GetPlayer(int32_t index);
// A row of the second player table (table 3), null out of range.
PLAYERDATA* RosterData_GetStoredPlayer(int32_t index);
int32_t RosterData_GetPlayerIndex(const PLAYERDATA* player);
int32_t RosterData_GetTeamCount();
TEAMDATA* RosterData_GetTeam(int32_t index);
int32_t RosterData_GetTeamIndex(const TEAMDATA* team);
TEAMDATA* RosterData_GetNextTeam(const TEAMDATA* team);
TEAMDATA* RosterData_GetPreviousTeam(const TEAMDATA* team);
int32_t RosterData_GetStadiumCount();
STADIUMDATA* RosterData_GetStadium(int32_t index);
STADIUMDATA* RosterData_GetNextStadium(const STADIUMDATA* stadium);
STADIUMDATA* RosterData_GetPreviousStadium(const STADIUMDATA* stadium);
int32_t RosterData_GetCollegeCount();
COLLEGEDATA* RosterData_GetCollege(int32_t index);
int32_t RosterData_GetStaffCount();
COACHDATA* RosterData_GetStaff(int32_t index);
int32_t RosterData_GetUniformCount();
UNIFORMDATA* RosterData_GetUniform(int32_t index);
int32_t RosterData_GetUniformIndex(const UNIFORMDATA* uniform);
FREEAGENTDATA* RosterData_GetFreeAgentBlock(int32_t index);

// Players.
PLAYERDATA* RosterData_FindPlayerById(int32_t id);
PLAYERDATA* RosterData_FindPlayerByKey28(int32_t key, int32_t* out_index);
int32_t RosterData_IsPlayerStatus1(const PLAYERDATA* player);
int32_t RosterData_IsPlayerStatus2(const PLAYERDATA* player);
int32_t RosterData_CountUsedCreatedPlayers();
int32_t RosterData_CountFreeCreatedPlayers();
PLAYERDATA* RosterData_GetUsedCreatedPlayer(int32_t n);
PLAYERDATA* RosterData_FindFreeCreatedPlayerSlot();
PLAYERDATA* RosterData_FindFreeTeamPlayerSlot();
PLAYERDATA* RosterData_FindPlayer5ByRole(int32_t role);
PLAYERDATA* RosterData_FindPlayer6ByRole(int32_t role);
// The attribute templates of generated players: the rows of table 5.
int32_t RosterData_GetAttributeTemplateCount();
PLAYERDATA* RosterData_GetAttributeTemplate(int32_t index);
int32_t RosterData_IsPlayerOnTeam(const TEAMDATA* team, const PLAYERDATA* player);
int32_t RosterData_IsPlayerInTeamList(const TEAMDATA* team, const PLAYERDATA* player);
// Forgets the id cache (the roster module's start does).
void RosterData_ClearPlayerIdCache();

// Teams.
TEAMDATA* RosterData_FindTeamById(int32_t id, int32_t* out_index);
int32_t RosterData_CountTeamsInGroup(int32_t group);
TEAMDATA* RosterData_FindTeamByGroup(int32_t group, int32_t n);
TEAMDATA* RosterData_GetTeamInGroup(int32_t group, int32_t n);
TEAMDATA* RosterData_GetPopulatedTeamInGroup(int32_t group, int32_t n);
int32_t RosterData_CountPopulatedTeamsInGroup(int32_t group);
int32_t RosterData_CountEmptyTeamsInGroup(int32_t group);
TEAMDATA* RosterData_FindCustomTeamSlot();
int32_t RosterData_GetTeamRankInGroup(const TEAMDATA* team);
int32_t RosterData_GetLeagueTeamCount();
int32_t RosterData_GetTeamLeagueIndex(const TEAMDATA* team);
TEAMDATA* RosterData_GetTeamByLeagueIndex(int32_t index);
TEAMDATA* RosterData_GetNextLeagueTeam(const TEAMDATA* team);
TEAMDATA* RosterData_GetPreviousLeagueTeam(const TEAMDATA* team);
TEAMDATA* RosterData_FindTeamOfPlayerInSet(const PLAYERDATA* player);
// The first team of the roster's team list whose player list holds a
// player with the same unique id; null when none or for null.
TEAMDATA* RosterData_FindTeamOfPlayer(const PLAYERDATA* player);
// The team the player row refers to (+20); null for none or no row.
TEAMDATA* RosterData_GetPlayerTeam(const PLAYERDATA* player);

// Staff.
COACHDATA* RosterData_GetTeamStaff(const TEAMDATA* team, int32_t role, int32_t n);
TEAMDATA* RosterData_FindTeamOfRecord(const COACHDATA* staff, int32_t role, int32_t* out_team_id);
COACHDATA* RosterData_FindStaffById(int32_t id, int32_t* out_index);

// Venues, colleges, playbooks. An unknown venue id gives the first venue.
STADIUMDATA* RosterData_FindVenueById(int32_t id, int32_t* out_index);
COLLEGEDATA* RosterData_FindCollegeById(int32_t id, int32_t* out_index);
void* RosterData_FindPlaybookById(int32_t id, int32_t* out_index);

// The free-agent list: block 0 of table 8. Position 5 means any position.
int32_t RosterData_GetPlayerListCount();
PLAYERDATA* RosterData_GetPlayerListEntry(int32_t index);
int32_t RosterData_IsInPlayerList(const PLAYERDATA* player, int32_t* out_index);
int32_t RosterData_CountListPlayersAtPosition(int32_t position);
PLAYERDATA* RosterData_GetListPlayerAtPosition(int32_t n, int32_t position);
void RosterData_SetPlayerListEntry(FREEAGENTDATA* block, int32_t index, PLAYERDATA* player);

uint32_t RosterData_GetGradeTextId(int32_t grade);
int32_t RosterData_GetTeamFileBufferSize();
// For a list {int32 count, pointer to 17-byte items}: item i, or null.
struct ROSTERDATA_ITEM_LIST {
  int32_t count;
  uint8_t* items;
};
uint8_t* RosterData_GetListItem(const ROSTERDATA_ITEM_LIST* list, int32_t index);
