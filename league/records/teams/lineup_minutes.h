// Lineup values and rotation minutes. A team's rotation shares 240 minutes
// (five positions of 48); each player's share is his minutes allotment,
// bits 17-23 of +52. The depth chart ranks its starters and its six depth
// levels by the lineup values here; the moves below bring a player into
// the active roster (list slots 0..11) or the starting five and keep the
// rotation's sum at 240.
//
// Team lists are walked over at most 20 entries whatever the count byte
// (+125) says; a null list entry is skipped. A position above 4 reads as 4
// wherever it indexes a five-entry table or the starting five. Level 0 is
// the starting five (+208), levels 1..6 the depth chart's rows (+228).
//
// Every write of a minutes field, a list slot or a lineup entry goes
// through the record guard with the written record's modified mark; a
// refused write is skipped and the rest goes on. Every loop that tops up
// or trims minutes stops after 240 passes (or a pass that changes
// nothing), so a team whose rotation cannot reach 240 keeps what it has.
//
// What lies above the league (the franchise engine's role factor, the
// career data's expected minutes and sitting-out flag) comes through
// ROSTERRECORD_LINEUP_SERVICES; a null entry answers as a world without
// it. Availability is GameMode_IsPlayerAvailable (injuries.h). Main thread
// only; the one draw (a career player on a team of group 16 or 17) comes
// from the game's generator.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;

inline constexpr RECORD_FIELD PLAYERDATA_MINUTES = {52, 17, 7, 0};
inline constexpr RECORD_FIELD PLAYERDATA_SECONDARY_POSITION = {52, 11, 3, 0};  // 5 and above: none
inline constexpr RECORD_FIELD PLAYERDATA_TEAM_ROLE = {116, 7, 3, 0};

constexpr int32_t ROSTERRECORD_ROTATION_MINUTES = 240;
constexpr int32_t ROSTERRECORD_MAX_PLAYER_MINUTES = 48;
constexpr int32_t ROSTERRECORD_ACTIVE_SLOTS = 12;
constexpr int32_t ROSTERRECORD_LINEUP_LEVELS = 7;  // the starting five and six depth levels
constexpr int32_t ROSTERRECORD_LINEUP_MODES = 8;

struct ROSTERRECORD_LINEUP_SERVICES {
  // Franchise engine: the factor of the player's team role. Null: 1.0.
  float (*get_role_factor)(const PLAYERDATA* player);
  // Career data: the career player's expected minutes per game. Null: his
  // own minutes allotment, which that value mirrors.
  int32_t (*get_career_expected_minutes)();
  // Career data: the career player sits out injured. Null: 0.
  int32_t (*is_career_player_sitting_out)();
};
// Copies the table; null restores the empty world.
void RosterRecord_SetLineupServices(const ROSTERRECORD_LINEUP_SERVICES* services);
const ROSTERRECORD_LINEUP_SERVICES& RosterRecord_GetLineupServices();

// ------------------------------------------------------------ small reads

// The default minutes of list slot 0..11 (0 elsewhere) and the role bonus
// (role 4 adds 4, role 5 adds 6).
int32_t RosterRecord_GetDefaultSlotMinutes(int32_t slot);
int32_t RosterRecord_GetRoleBonusMinutes(const PLAYERDATA* player);
// The listed players that GameMode_IsPlayerAvailable accepts.
int32_t RosterRecord_CountAvailablePlayers(const TEAMDATA* team);
// The list slot of the player, -1 when he is not listed (or null).
int32_t RosterRecord_FindListSlot(const TEAMDATA* team, const PLAYERDATA* player);
// The starting-five entry of the position (0..4, above 4 reads 4).
PLAYERDATA* RosterRecord_GetStarterAtPosition(const TEAMDATA* team, int32_t position);
// The player is in the starting five or any depth level; 0 for null. The
// grid is searched column by column (position 0's starter and six levels,
// then position 1's ...); `column` gets the column where the search
// stopped (5 when the player is in none).
int32_t RosterRecord_IsInLineup(const TEAMDATA* team, const PLAYERDATA* player, int32_t* column = nullptr);
// The career player sits out (through the services).
int32_t GameMode_IsCareerPlayerSittingOut();

// ------------------------------------------------------------ values

// The player's overall: cached overall while uninjured, else the overall
// fraction times 1 + 0.3 × (role factor − 1) in franchise and career
// leagues with franchise option 5 on.
float RosterRecord_GetStarterValue(const PLAYERDATA* player);
// The value by which the depth chart ranks the player for list order
// (mode 0), the starting five (1) and depth levels 1..6 (modes 2..7); an
// unavailable player's value is a tenth. 0 for a null player or a mode
// outside 0..7.
float RosterRecord_GetLineupValue(const TEAMDATA* team, const PLAYERDATA* player, int32_t mode);
// 7 + round(5 × the head coach's byte 97 / 100), at most 12; 10 without a
// head coach.
int32_t GameMode_GetRotationSize(const TEAMDATA* team);

// ------------------------------------------------------------ minutes

void RosterRecord_SetMinutesAllotment(PLAYERDATA* player, int32_t minutes);  // clamped to 0..127
void RosterRecord_ClearMinutesAllotment(PLAYERDATA* player);                 // null ignored
// The listed players' minutes, uncapped; unavailable players only with
// the flag. Complete: exactly 240.
int32_t RosterRecord_SumTeamMinutes(const TEAMDATA* team, int32_t include_unavailable);
int32_t RosterRecord_AreMinutesComplete(const TEAMDATA* team, int32_t include_unavailable);

// Shares the 240 minutes over the rotation: with clear_first every listed
// player's minutes are cleared first; with fill_defaults a player at 0
// gets his slot's default plus his role bonus; the sum is then trimmed
// from the bottom of the active roster and topped up from the top of the
// rotation. A team below the required available count (5; 6 or 7 for the
// career player's team) keeps its minutes.
void GameMode_DistributeMinutes(TEAMDATA* team, int32_t fill_defaults, int32_t clear_first);
// A player listed at slot 12 or later trades places with slot 11, whose
// minutes are cleared and handed out again over the rotation.
void GameMode_MoveIntoActiveRoster(TEAMDATA* team, PLAYERDATA* player);
// Sets the player's minutes (0 for the career player sitting out) and
// rebalances the others to 240; with starter_check he becomes the starter
// at his position when he now plays more than its starter (or the level-1
// player replaces him when that one plays more).
void GameMode_SetPlayerMinutes(TEAMDATA* team, PLAYERDATA* player, int32_t minutes, int32_t starter_check);
void GameMode_ClearPlayerMinutes(TEAMDATA* team, PLAYERDATA* player);

// ------------------------------------------------------------ lineup moves

// The player's starting slot when he already starts; otherwise he swaps
// with the starter at his position at levels 0 and 1 and the second
// swap's result is returned.
int32_t GameMode_MakeStarter(TEAMDATA* team, PLAYERDATA* player);
// Exchanges p and q at level 0..6 (see the source for the list-slot
// rules); 1 when both are listed, else 0.
int32_t GameMode_SwapPlayers(TEAMDATA* team, PLAYERDATA* p, PLAYERDATA* q, int32_t level);
// Sorts five players by primary position, then secondary, then height
// (stable); 0 without sorting when any is null.
int32_t GameMode_SortFiveByPosition(PLAYERDATA* five[5]);
