// The player play types screen: for every listed player of a team, four
// preferred play types (slot 0 in bits 25-28 of the player row's word at
// byte 172, slots 1..3 in bits 0-3, 4-7 and 8-11 of the word at 176), each
// 0..8; an explanation page of static diagrams per play type. Changes are
// written into the rows (or, in an online franchise, collected on a
// working copy and sent when the screen is left). Menus, sounds, the
// franchise and the online franchise come through PLAY_TYPES_SERVICES.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t PLAY_TYPES_SLOTS = 4;
constexpr int32_t PLAY_TYPES_VALUES = 9;
constexpr int32_t PLAY_TYPES_MAX_PLAYERS = 20;
constexpr int32_t PLAY_TYPES_ROW_BYTES = 464;
constexpr int32_t PLAY_TYPES_DIAGRAM_TYPES = 8;
extern const uint32_t PLAY_TYPES_VALUE_NAMES[PLAY_TYPES_VALUES];
// Per play type 0..7: five dots then the ball, (x, y) in per cent.
extern const int8_t PLAY_TYPES_DIAGRAM_POINTS[PLAY_TYPES_DIAGRAM_TYPES][6][2];

struct PLAY_TYPES_STATE {
  const TEAMDATA* team;  // the team's player list
  int32_t team_index;    // its roster index; -1 from the screen_team service
  int32_t player_count;
  int32_t current;  // the current player's list index; -1 none
  int32_t values[PLAY_TYPES_MAX_PLAYERS][PLAY_TYPES_SLOTS];  // read at entry (collected online)
  uint8_t working[PLAY_TYPES_ROW_BYTES];  // the online franchise's copy of the current row
  int32_t changed;
  int32_t page;  // 0 or 1
  int32_t explaining;
};

struct PLAY_TYPES_SERVICES {
  const TEAMDATA* (*screen_team)() = nullptr;  // the team on entry; null: by situation, below
  // The situations: a running match, the league mode, the franchise and
  // league user teams (roster team indices, -1 none), the kind-mask walk.
  int32_t (*Main_GetActiveMatch)() = nullptr;
  int32_t (*in_match_team)() = nullptr;  // the opening user's side's team
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  int32_t (*online_franchise_team)() = nullptr;
  int32_t (*Franchise_GetUserTeam)() = nullptr;
  int32_t (*Franchise_NextUserTeam)(int32_t team) = nullptr;
  int32_t (*Franchise_PreviousUserTeam)(int32_t team) = nullptr;
  int32_t (*Franchise_CountUserTeams)() = nullptr;
  int32_t (*GameMode_GetUserTeam)() = nullptr;
  int32_t (*league_slot_team)(int32_t slot) = nullptr;
  int32_t (*GameMode_NextUserLeagueTeam)(int32_t team) = nullptr;
  int32_t (*GameMode_PreviousUserLeagueTeam)(int32_t team) = nullptr;
  int32_t (*GameMode_GetFirstTeamOfKinds)(uint32_t mask) = nullptr;
  int32_t (*GameMode_GetNextTeamOfKinds)(int32_t team, uint32_t mask) = nullptr;
  int32_t (*GameMode_GetPreviousTeamOfKinds)(int32_t team, uint32_t mask) = nullptr;
  int32_t (*is_online_franchise)() = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  void (*play_list_sound)(int32_t sound) = nullptr;
  void (*refresh)() = nullptr;
  // The three-way box with the current player's row: 0 discard, 1 send, 2 stay.
  int32_t (*three_way_dialog)(const PLAYERDATA* row) = nullptr;
  void (*OnlineFranchiseSetPlayerPlayTypesRequest)(const TEAMDATA* team, const int32_t values[][PLAY_TYPES_SLOTS],
                                                  int32_t count) = nullptr;
  void (*update_appearance)(PLAYERDATA* row, const TEAMDATA* team, int32_t position) = nullptr;
  void (*Audio_SetSoundtrackSlot)(int32_t slot, int32_t pending) = nullptr;
};
PLAY_TYPES_SERVICES& Overlay_GetPlayTypesServices();
const PLAY_TYPES_STATE& Overlay_GetPlayTypesState();

// A slot's value in a player row; writes only the slot's bits.
int32_t Overlay_GetPlayerPlayType(const PLAYERDATA* row, int32_t slot);
void Overlay_SetPlayerPlayTypeBits(PLAYERDATA* row, int32_t slot, int32_t value);
uint32_t Overlay_GetPlayTypeNameText(int32_t value);

void Overlay_PlayTypesEnter();
// The step elements' team steps (forward 1, backward -1) where the
// situation lets them act: list sound 2, player 0, the lists refreshed.
void Overlay_PlayTypesStepTeam(int32_t direction);
void Overlay_PlayTypesSelectPlayer(int32_t index);
void Overlay_PlayTypesNextPlayer();
void Overlay_PlayTypesPreviousPlayer();
void Overlay_PlayTypesSetSlot(int32_t slot, int32_t value);
// direction -1 previous (0 gives 8), 1 next (8 gives 0).
void Overlay_PlayTypesStepSlot(int32_t slot, int32_t direction);
// 1 when the screen may close (2, stay, keeps it open).
int32_t Overlay_PlayTypesLeave();
void Overlay_PlayTypesNextPage();
void Overlay_PlayTypesPreviousPage();
// The explanation page's diagram of play type (row + 4 x page): the five
// dots (the first at depth 0, the others at 4, 8, 12 and 16) and the ball
// (depth 20) placed through the play diagram's elements.
void Overlay_PlayTypesShowDiagram(int32_t row);
// The diagram point of a play type's point n (0..4 dots, 5 the ball).
void Overlay_GetPlayTypesDiagramPoint(int32_t type, int32_t n, float out[2]);
// The current player's row (the working copy in an online franchise).
PLAYERDATA* Overlay_GetPlayTypesRow();
