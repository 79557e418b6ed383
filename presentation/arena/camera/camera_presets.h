// The preset gameplay camera type: its configuration holds nine situation
// presets, and every frame the one that fits the play (a shot in flight,
// play in the lane, a baseline corner, the back court, an inbound from the
// baseline or a sideline, a holder's special move) is copied into the
// camera's active parameters before the standard gameplay camera runs.
// When the preset changes the camera's three blends restart with the new
// preset's pairs. Deterministic; main thread.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Word positions in the configuration (32-bit floats and words).
constexpr int32_t ARENA_PRESET_COUNT = 9;
constexpr int32_t ARENA_PRESET_BASE = 448;
constexpr int32_t ARENA_PRESET_WORDS = 425;
constexpr int32_t ARENA_PRESET_CONFIG_WORDS = ARENA_PRESET_BASE + ARENA_PRESET_COUNT * ARENA_PRESET_WORDS;

// What the preset camera asks of the camera system and of the players'
// behaviours. Null entries answer as a world without them: no override, a
// standard camera that answers 0 and does nothing, no watched behaviour.
struct ARENA_PRESET_CAMERA_SERVICES {
  void* (*Camera_GetOverride)() = nullptr;
  int32_t (*Camera_StandardGameplayQuery)(void* camera, uint32_t* configuration) = nullptr;
  int32_t (*Camera_StandardGameplayOp1)(void* camera, uint32_t* configuration, int32_t a, int32_t b) = nullptr;
  int32_t (*Camera_StandardGameplayOp2)(void* camera, uint32_t* configuration) = nullptr;
  void (*Camera_UpdateStandardGameplay)(void* camera, uint32_t* configuration, void* output, int32_t flags,
                                        float dt) = nullptr;
  // Blend 0..2 of the camera restarted with a (time, shape) pair; the
  // camera's refresh flag.
  void (*Camera_RestartBlend)(void* camera, int32_t blend, float time, float shape) = nullptr;
  void (*Camera_SetRefresh)(void* camera) = nullptr;
  int32_t (*Player_IsRunningWatchedBehavior)(const GAME_ACTOR* player) = nullptr;
};
void Arena_SetPresetCameraServices(const ARENA_PRESET_CAMERA_SERVICES* services);  // copied; null: none
const ARENA_PRESET_CAMERA_SERVICES& Arena_GetPresetCameraServices();

// The camera-type operations in table order.
struct ARENA_CAMERA_TYPE_OPS {
  int32_t (*query)(void* camera, uint32_t* configuration);
  int32_t (*op1)(void* camera, uint32_t* configuration, int32_t a, int32_t b);
  int32_t (*op2)(void* camera, uint32_t* configuration);
  void (*update)(void* camera, uint32_t* configuration, void* output, int32_t flags, float dt);
};
const ARENA_CAMERA_TYPE_OPS* Arena_GetPresetCameraOps();

// First match wins: 8 (kept in flight, or game state 14), 5 and 4 in game
// state 8, then without preset 2 current 2, 1, 7, 6, 3 by their tests,
// with preset 2 current 2 while its keep test holds; else 0. Presets 1..8
// take part only with their enabled word set.
int32_t Arena_SelectCameraPreset(const uint32_t* configuration, int32_t current);
// Copies preset k's words into the active parameters.
void Arena_ApplyCameraPreset(uint32_t* configuration, int32_t preset);
int32_t Arena_GetCurrentCameraPreset();
void Arena_SetCurrentCameraPreset(int32_t preset);  // 0 at load

// The situation tests (the lane margins in centimetres).
int32_t Camera_IsPointInLaneArea(const float point[4], float margin);
// Any of the player's three reference points, or all of them with `all`.
int32_t Camera_IsPlayerInLaneArea(const GAME_ACTOR* player, float margin, int32_t all);

int32_t Arena_PresetCameraQuery(void* camera, uint32_t* configuration);
int32_t Arena_PresetCameraOp1(void* camera, uint32_t* configuration, int32_t a, int32_t b);
int32_t Arena_PresetCameraOp2(void* camera, uint32_t* configuration);
void Arena_UpdatePresetCamera(void* camera, uint32_t* configuration, void* output, int32_t flags, float dt);
