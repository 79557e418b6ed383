// The users' control records of the game set-up: the tracked-focus record
// (the on-court player whose user the presentation follows; mode 0 and 1
// leave it inactive, and the presentation code that sets another mode and
// the tracked player is not written yet, so nothing follows a user) and
// the two teams' input flags (set by the game set-up for a team whose
// assisted players take the user's moves 100 and 124; 0 until set). Both
// reset with the game state. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct PLAYER_CONTROL_FOCUS {
  int32_t mode;
  GAME_ACTOR* tracked;
  int32_t changed;
};

PLAYER_CONTROL_FOCUS* Player_GetControlFocus();
void Player_ResetControlRecords();
// When the record is active and a or b is its tracked player, the other one
// becomes tracked if it has a user; the changed word is set either way.
void Player_NoteControlFocus(GAME_ACTOR* a, GAME_ACTOR* b);

// Team index 0 or 1; others read 0 and set nothing.
int32_t Player_GetTeamInputFlag(int32_t team);
void Player_SetTeamInputFlag(int32_t team, int32_t flag);
