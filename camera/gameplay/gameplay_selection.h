// Which gameplay-camera preset runs: the camera context the kind of game
// chooses, whether a preset may run now, and the selection layer (the
// selected and spectator presets, the per-user-slot presets and their
// positions in the player-camera list 21, 5, 7, 22).
//
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 0..10, first rule that holds: presentation 9; career 10; a running drill
// 6; dunk contest 4; play type 4 variant 1 5; game-type kind 2 7; play
// type 3 option 6 8; play types 3..6 or a drill 2; else 1 with no
// controller active, 0 with one.
int32_t Camera_GetGameplayContext();
// 6 + (game-type rule word 2, bit 5) in play types 3..6 or a drill, else 2.
int32_t Camera_GetGameplayModeCode();
int32_t Camera_IsPresetAvailable(int32_t preset);
// The preset a refused one falls back to: 5 for mode codes 6 and 7, else 1.
int32_t Camera_GetFallbackPreset();

void Camera_SelectGameplayPresets();
void Camera_ClearGameplayPresets();
int32_t Camera_GetSelectedPreset();
// In a match only: the spectator preset while no controller is active,
// else the selected one; the reset flag resets the camera to gameplay.
void Camera_SetSelectedPreset(int32_t preset, int32_t reset);
// The current context's selection entry in a match (nothing in context 9),
// entry 0 outside one.
void Camera_SetContextPreset(int32_t preset);
void Camera_SetUserPreset(int32_t slot, int32_t preset);
// 0 for a slot outside 0..9.
int32_t Camera_GetUserPreset(int32_t slot);
int32_t Camera_NextPlayerPreset(int32_t slot);
int32_t Camera_PreviousPlayerPreset(int32_t slot);

// The number of user setups with a side; with exactly one, the first
// on-court player whose controller belongs to a user is the lone user's.
void Camera_CountLocalUsers();
GAME_ACTOR* Camera_GetLoneUserPlayer();
// The player the camera kept following (dropped when more than one user plays).
GAME_ACTOR* Camera_GetRememberedPlayer();
// Every frame: recounts the users; a lone user's player on the gameplay
// camera's preset 1 moves the camera to preset 21.
void Camera_UpdateGameplayHook(float real_dt);
