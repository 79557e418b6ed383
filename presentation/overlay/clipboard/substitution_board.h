// Each side's substitution board: the five court positions of the lineup,
// the player shown for each, twenty substitute candidates per position,
// eight lineup presets and the controllers' claims on positions. Editing
// ends by queueing the changed positions as the team's pending
// substitutions; the board never moves players itself. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t BOARD_POSITIONS = 6;
constexpr int32_t BOARD_CANDIDATES = 20;
constexpr int32_t BOARD_PRESETS = 8;

struct BOARD_CLAIM {
  int32_t claimed;
  int32_t controller;  // -1 none
};

struct SUBSTITUTION_BOARD_SIDE {
  PLAYERDATA* current[BOARD_POSITIONS];
  PLAYERDATA* planned[BOARD_POSITIONS];
  PLAYERDATA* shown[BOARD_POSITIONS];
  PLAYERDATA* candidates[BOARD_POSITIONS][BOARD_CANDIDATES];
  PLAYERDATA* presets[BOARD_PRESETS][BOARD_POSITIONS];
  int32_t preset_index;
  int32_t text_word;
  int32_t show_current;
  BOARD_CLAIM claims[BOARD_POSITIONS];
};

struct SUBSTITUTION_BOARD {
  SUBSTITUTION_BOARD_SIDE sides[2];
  int32_t owner[3];      // sides 0, 1, 2
  int32_t view_mode[3];  // 1: the board only shows
};

void Overlay_StartSubstitutionBoard();
void Overlay_StopSubstitutionBoard();
SUBSTITUTION_BOARD* Overlay_GetSubstitutionBoard();
// The board position of a court slot (0..5): slot 0 gives 5, slot n gives n - 1.
int32_t Overlay_GetBoardPosition(int32_t court_slot);
int32_t Overlay_JoinSubstitutionBoard(int32_t controller);
int32_t Overlay_LeaveSubstitutionBoard(int32_t controller, int32_t apply);
int32_t Overlay_ApplyControllerSubstitutions(int32_t controller);
void Overlay_MoveBoardClaim(int32_t controller, int32_t down);
void Overlay_CycleSubstitute(int32_t controller, int32_t position, int32_t forward);
void Overlay_CycleOwnSubstitute(int32_t controller, int32_t forward);
void Overlay_NextLineupPreset(int32_t controller);
void Overlay_PreviousLineupPreset(int32_t controller);
uint32_t Overlay_GetLineupPresetText(int32_t side);
int32_t Overlay_IsControllerOnBoard(int32_t controller);
int32_t Overlay_IsControllerOnSideBoard(int32_t side, int32_t controller);
int32_t Overlay_GetClaimedPosition(int32_t* position, int32_t controller);
int32_t Overlay_GetPositionController(int32_t side, int32_t position);
PLAYERDATA* Overlay_GetShownPlayer(int32_t side, int32_t position);
int32_t Overlay_GetBoardViewMode(int32_t side);
void Overlay_SetBoardViewMode(int32_t value, int32_t side);
int32_t Overlay_HasPendingSubstitutions(int32_t side);
