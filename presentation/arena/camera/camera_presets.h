// The preset gameplay camera type (solver kind 9 of the camera system): its
// configuration is a venue camera record whose nine variants are situation
// presets, and every frame the one that fits the play (a shot in flight,
// play in the lane, a baseline corner, the back court, an inbound from the
// baseline or a sideline, a holder's special move) is copied into the
// camera's working parameters before the rule-driven gameplay solve runs.
// When the preset changes the camera's three springs restart with the new
// preset's constants. The choice is also the camera system's variant
// choice of its default broadcast camera. Deterministic; main thread.
#pragma once
#include <cstdint>

struct CAMERA_GAMEPLAY_BASE;
struct CAMERA_STATE;
struct GAME_ACTOR;
struct GameplayRigRecord;
struct GameplayRigVariant;
struct KZVECTOR4;

constexpr int32_t ARENA_PRESET_COUNT = 9;

// What the preset camera asks of the players' behaviours; null: no watched
// behaviour runs.
struct ARENA_PRESET_CAMERA_SERVICES {
  int32_t (*Player_IsRunningWatchedBehavior)(const GAME_ACTOR* player) = nullptr;
};
void Arena_SetPresetCameraServices(const ARENA_PRESET_CAMERA_SERVICES* services);  // copied; null: none
const ARENA_PRESET_CAMERA_SERVICES& Arena_GetPresetCameraServices();

// First match wins: 8 (kept in flight, or game state 14), 5 and 4 in game
// state 8, then without preset 2 current 2, 1, 7, 6, 3 by their tests,
// with preset 2 current 2 while its keep test holds; else 0. Presets 1..8
// take part only with their enabled word set.
int32_t Arena_SelectCameraPreset(const GameplayRigVariant* presets, int32_t current);
// Copies preset k into the active parameters (all but their enabled word).
void Arena_ApplyCameraPreset(GameplayRigRecord* active, const GameplayRigVariant* presets, int32_t preset);
int32_t Arena_GetCurrentCameraPreset();
void Arena_SetCurrentCameraPreset(int32_t preset);  // 0 at load

// The situation tests (the lane margins in centimetres).
int32_t Camera_IsPointInLaneArea(const float point[4], float margin);
// Any of the player's three reference points, or all of them with `all`.
int32_t Camera_IsPlayerInLaneArea(const GAME_ACTOR* player, float margin, int32_t all);

// The camera-type operations in the camera system's table order: the
// availability of a preset on its record, the focus target, the enter and
// the per-frame update.
int32_t Arena_PresetCameraQuery(int32_t preset, const void* configuration);
void Arena_PresetCameraOp1(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity);
void Arena_PresetCameraOp2(CAMERA_GAMEPLAY_BASE* camera);
void Arena_UpdatePresetCamera(CAMERA_GAMEPLAY_BASE* camera, const CAMERA_STATE* state, float dt);
