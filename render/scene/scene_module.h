// The scene module's process-wide data: the registered definitions (a
// circular list headed by a sentinel definition), the scene lock, the
// parked texture bindings, the state of an expression run and the text
// class's interface. It lives in the address window (32-bit links and
// interface words point into it) and is published in the boot block under
// 0xfb3503b4, where every module of the process finds the same block.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_text.h"

constexpr uint32_t GFX_SCENE_MODULE_KEY = 0xfb3503b4u;

struct GFX_SCENE_MODULE_DATA {
  uint32_t start_count;
  uint32_t definition_count;
  uint32_t definition_bytes;
  GFX_SCENE_DEFINITION sentinel;
  UTIL_LOCK scene_lock;
  GFX_TEXTURE_BINDING parked;  // head of the parked bindings (next, previous)
  // The expression run in progress (under the scene lock).
  uint8_t* current_data;
  const GFX_SCENE_DEFINITION* current_definition;
  uint32_t texel_changes;
  GFX_SCENE_TEXT_INTERFACE text_interface;  // what bound text records name
};

GFX_SCENE_MODULE_DATA* Gfx_GetSceneModuleData();
UTIL_LOCK* Gfx_GetSceneLock();
// Counts a pipeline start; the first completes every parked binding's
// sampler states from the default texture.
void Gfx_StartSceneModule();

// Bytes in the address window for the program's own scene records
// (built-in definitions and static nodes), carved once and never freed;
// null when the window is exhausted.
void* Gfx_AllocStaticSceneMemory(uint32_t bytes, uint32_t alignment);
