// Selection teams: the franchise engine's special teams filled from the
// whole league (drawn from one conference, or of first- or second-year
// players), filled by position with a fallback order and repaired when a
// selected player drops out; the team order an online franchise installs;
// and a few player and team fields those lists and the create-player
// field tables use.
//
// A position is the primary position (+52 bits 8-10); a stored 5..7 reads
// as a centre (4) when it picks a fallback row. Position groups: 0-1 group
// 1, 2-3 group 2, 4 group 3; a removed player whose position is 5..7 is
// group 0, which any position may replace. Team lists are walked to at
// most 20 players whatever the count byte says.
//
// Every team write is guarded (RosterRecord_IsWritable) and sets the
// team's modified mark; a refused write is skipped. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// The online franchise's team-order table, handed down by the online
// services: its state block and the entry setter (which writes only while
// the league's stats may be written). Null entries write nothing.
struct GAMEMODE_SELECTION_SERVICES {
  void* (*get_online_franchise_state)();
  void (*set_franchise_team_order_entry)(void* state, int32_t index, int32_t value);
};
// Null clears the table.
void GameMode_SetSelectionServices(const GAMEMODE_SELECTION_SERVICES* services);
const GAMEMODE_SELECTION_SERVICES& GameMode_GetSelectionServices();

constexpr int32_t GAMEMODE_TEAM_ORDER_COUNT = 30;
// Entry i of the fixed online team order.
int32_t GameMode_GetOnlineTeamOrderValue(int32_t index);

// For each empty slot s of the five, in order, the positions of fallback
// row s are tried in order; the first candidate of that position not in
// the used list fills the slot and is appended to it (*count + 1). A slot
// without such a candidate stays empty.
void GameMode_FillSlotsByFallback(PLAYERDATA* slots[5], int32_t* count, PLAYERDATA* const* candidates,
                                  int32_t candidate_count, PLAYERDATA** used);
// Up to n entries into out_list from *out_index on (which ends after the
// last one written), taken by the fallback order of row 0..4 and skipping
// used candidates; each taken one is appended to the used list too.
void GameMode_FillFromFallbackRow(int32_t* count, int32_t row, PLAYERDATA** out_list, int32_t* out_index,
                                  PLAYERDATA* const* candidates, int32_t candidate_count, int32_t n,
                                  PLAYERDATA** used);

// Clears the player from the team's depth chart and starting five and
// from its list; the later players of his position move up one place each
// so the hole ends up after the last of them. Answers the index left
// empty, -1 when he is not in the list.
int32_t GameMode_RemoveFromSelectionTeam(TEAMDATA* team, const PLAYERDATA* player);
// Remove the player, then fill his place with the best performance score
// (a later candidate wins a tie) among the uninjured players of every
// league member team in the league slots, of the removed player's position
// group, not in the team already (by unique id) and not the removed player
// himself: of a team of the given conference (scores compared as integer
// parts), or with 2 years in the league (second set) or 1 (float scores).
void GameMode_ReplaceFromConference(const PLAYERDATA* player, TEAMDATA* team, int32_t conference);
void GameMode_ReplaceByYearsInLeague(const PLAYERDATA* player, TEAMDATA* team, int32_t second);

void GameMode_SetOnlineTeamOrder();

// Division (+756 bits 23-26) below 6, or team group 4.
int32_t GameMode_IsLeagueMemberTeam(const TEAMDATA* team);
// +116 bits 14-18: 1 in a player's first season.
int32_t GameMode_GetPlayerYearsInLeague(const PLAYERDATA* player);
void GameMode_SetPlayerYearsInLeague(PLAYERDATA* player, int32_t value);
// +52 bits 11-13 and bits 15-16.
int32_t GameMode_GetPlayerField52Bits11(const PLAYERDATA* player);
int32_t GameMode_GetPlayerField52Bits15(const PLAYERDATA* player);
