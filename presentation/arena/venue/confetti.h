// The celebration's confetti: 48,000 pieces in the leading team's two
// colours raining over the court, run by a particle system on a heap of
// its own over a block its caller lends, so that the pieces never touch
// the main heap. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"

struct GFX_COMMAND_WRITER;
struct GFX_MODEL;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
class PARTICLESYSTEM_SIMPLE;

constexpr int32_t ARENA_CONFETTI_PIECES = 48000;
constexpr uint32_t ARENA_CONFETTI_SCENE = Util_HashNameConst("confetti");  // of the model package
constexpr uint32_t ARENA_CONFETTI_TEXTURE = 0x42090A49u;
constexpr uint32_t ARENA_CONFETTI_TEXTURE_PARAMETER = 0x891BEB7Bu;
constexpr uint32_t ARENA_CONFETTI_SHAPE_PARAMETER = 0x49CE4B2Eu;
constexpr uint32_t ARENA_CONFETTI_COLOUR_PARAMETERS[2] = {0x4B1093C6u, 0xE1626B7Fu};
constexpr uint32_t ARENA_CONFETTI_DEFAULT_COLOURS[2] = {0xFFFF00FFu, 0xFF00FF00u};

struct ARENA_CONFETTI_STATE {
  int32_t initialised;
  int32_t running;
  float elapsed;
  float emitter_time;  // the time the emitter was last given
  KZHEAP2* heap;
  void* block;
  void* header;
  PARTICLESYSTEM_SIMPLE* emitter;
  const GFX_MODEL* model;  // the particle layout
  GFX_SCENE_NODE* node;    // the emitter's material
  GFX_TEXTURE* texture;
  float colours[2][4];  // linear light
};


// Finds the confetti scene (its first skeleton's layout, its first node)
// and texture, and sets up over them.
void Arena_InitConfetti();
void Arena_SetUpConfetti(const GFX_MODEL* model, GFX_SCENE_NODE* node, GFX_TEXTURE* texture);
// Nothing when the block, the header or the emitter is missing.
void Arena_StartConfetti(void* block, uint32_t length);
void Arena_AdvanceConfetti(float dt);
// Hands the elapsed time to the emitter, whose shader moves the pieces by it.
void Arena_UpdateConfetti();
void Arena_DrawConfetti(GFX_COMMAND_WRITER* writer);
void Arena_StopConfetti();
void Arena_ShutdownConfetti();
int32_t Arena_IsConfettiRunning();
const ARENA_CONFETTI_STATE& Arena_GetConfettiState();
