// The crowd's camera flashes: short bright sprites among the spectators,
// more the more excited the crowd is, each frame recorded into the replay
// stream as a "Cf" state (a count, then the alive particles) so that a
// replay draws exactly the flashes recorded for its frame. A fixed array of
// 128 eight-byte particles with 16-bit positions. Main thread only.
#pragma once
#include <cstdint>

#include "engine/util/replay_channel.h"

struct GFX_TEXTURE;

constexpr int32_t ARENA_FLASHES = 128;
constexpr uint16_t ARENA_FLASH_CHANNEL_TAG = 0x6643;  // "Cf"
constexpr uint32_t ARENA_FLASH_TEXTURES[3] = {0x610C2A07u, 0x160B1A91u, 0x8F024B2Bu};
constexpr uint32_t ARENA_FLASH_TEXTURE_PARAMETER = 0xFA070824u;
constexpr float ARENA_FLASH_AGE_RATE = 485437.03f;  // per second: a life of 0.0675 s
constexpr int32_t ARENA_FLASH_FRAME_STATES = 21846;  // states per sprite frame

struct ARENA_FLASH {
  uint16_t state;  // bit 0 alive, bits 1..15 the age 0..32767
  int16_t position[3];
};
static_assert(sizeof(ARENA_FLASH) == 8, "a flash particle is 8 bytes");

struct ARENA_FLASH_STATE {
  int32_t started;
  float intensity;
  GFX_TEXTURE* textures[3];
  ARENA_FLASH particles[ARENA_FLASHES];
  REPLAY_CHANNEL channel;
};

// One corner of a flash's quad as the flash material takes it.
struct ARENA_FLASH_VERTEX {
  float corner;
  float state;
  float position[3];
};

struct ARENA_FLASH_SERVICES {
  // A random spectator's position and 16-bit facing; 0 when none.
  int32_t (*Arena_GetRandomSpectatorSeat)(float out_position[4], int32_t* out_angle) = nullptr;
  // The match loader's item 13 context, where the flash textures live (0: any).
  uint32_t (*GameLoader_GetItemContext)(int32_t item) = nullptr;
  // One batch of quads with the frame's texture on the flash material.
  void (*Gfx_DrawFlashQuads)(GFX_TEXTURE* texture, const ARENA_FLASH_VERTEX* vertices, int32_t count) = nullptr;
};
void Arena_SetFlashServices(const ARENA_FLASH_SERVICES* services);  // null: none
const ARENA_FLASH_SERVICES& Arena_GetFlashServices();

void Arena_StartCameraFlashes();
void Arena_StopCameraFlashes();
void Arena_SetFlashIntensity(float value);
void Arena_UpdateCameraFlashes(float dt);
// The live particles (record null), or those of a replay frame's "Cf"
// record; a record shorter than its count says draws nothing.
void Arena_DrawCameraFlashes(const uint8_t* record, int32_t size);
// 0 for an index of 128 or more or a dead particle; else (x, y, z, 1) and
// the age as a fraction of the life.
int32_t Arena_GetCameraFlash(int32_t index, float out_position[4], float* out_age);
// The particles of a "Cf" record: their count (at most the capacity), or
// -1 when the record is shorter than its count says.
int32_t Arena_ReadFlashRecord(const uint8_t* record, int32_t size, ARENA_FLASH* out, int32_t capacity);
// The vertices of one sprite frame's particles (four a particle); their count.
int32_t Arena_BuildFlashQuads(const ARENA_FLASH* particles, int32_t count, int32_t frame, ARENA_FLASH_VERTEX* out);
int32_t Arena_IsVenue611();
int32_t Arena_IsVenue613();
const ARENA_FLASH_STATE& Arena_GetFlashState();
