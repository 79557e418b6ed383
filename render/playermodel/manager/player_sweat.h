// Sweat: each cloth-wearing player's sweat level, which rises with the
// minutes he plays, and his sweat spray, a cloud of up to 100 droplets
// drawn with the shared spray scene. The cloud is drawn from the engine's
// global generator, never the game's, so what is drawn never moves the
// gameplay's sequence.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct GFX_SCENE_INSTANCE;
struct GFX_TEXTURE;
struct MATCH_PLAYER;

constexpr int32_t PLAYERSWEAT_SAMPLES = 100;
constexpr float PLAYERSWEAT_MAX_SPEED = 200.0f;
constexpr uint32_t PLAYERSWEAT_DROPLET_TEXTURE = 0xff2ea65bu;
// The spray scene's name.
constexpr uint32_t PLAYERSWEAT_SPRAY_SCENE = "sweat_spray"_kzhash;
constexpr int32_t PLAYERSWEAT_LEVEL_STAT = 54;
constexpr float PLAYERSWEAT_ENTRY_RAMP = 120.0f;  // seconds after coming on

// The player's dynamic texture pair with his sweat words.
struct PLAYERMODEL_DYNAMIC_RECORD {
  GFX_TEXTURE* textures[2];
  uint32_t state[2];
  float accumulated;  // the non-negative amounts handed in
  float level;        // 0..1
};

struct alignas(16) PLAYERSWEAT_SPRAY {
  int32_t active;
  int32_t mode;  // 0 or 1
  int32_t regenerate;
  float spread;
  float level;
  float position[4];
  float velocity[4];  // magnitude at most 200
  GFX_TEXTURE* droplet_texture;
  float cloud[PLAYERSWEAT_SAMPLES][4];
};

// What the sweat level reads above render: whether a match runs. Null:
// never in a match.
struct PLAYERSWEAT_SERVICES {
  int32_t (*Main_GetActiveMatch)();
};
void PlayerSweat_SetServices(const PLAYERSWEAT_SERVICES* services);
const PLAYERSWEAT_SERVICES& PlayerSweat_GetServices();

void PlayerSweat_Accumulate(PLAYERMODEL_DYNAMIC_RECORD* record, float amount);
// The level from the player's playing time this game; 0 outside a match or
// with a game length of 0.
void PlayerSweat_ComputeLevel(PLAYERMODEL_DYNAMIC_RECORD* record, const MATCH_PLAYER* player);
// The level rule: the stat over the game length G (twice the game length
// value), capped at 1; within 120 s of coming on (at the latest G in
// period 3 or later) the stat counts from a quarter up to whole; 0 for a G
// of 0.
float PlayerSweat_LevelFromPlayingTime(float stat, float game_length, float entry_time, int32_t period,
                                       float elapsed);
void PlayerSweat_Init(PLAYERSWEAT_SPRAY* spray, GFX_TEXTURE* droplet_texture);
void PlayerSweat_Clear(PLAYERSWEAT_SPRAY* spray);
void PlayerSweat_Update(PLAYERSWEAT_SPRAY* spray, int32_t active, int32_t mode, float spread, const float* position,
                        const float* velocity, float level);
// 1..100 droplets of an active spray.
int32_t PlayerSweat_DropletCount(const PLAYERSWEAT_SPRAY* spray);
// The spray scene's parameters, then its draw with the droplet count as
// the instance count; nothing while inactive or with a spread outside 0..2.
void PlayerSweat_Draw(PLAYERSWEAT_SPRAY* spray);
// The shared spray scene (null when not loaded).
GFX_SCENE_INSTANCE* PlayerSweat_GetSprayScene();
