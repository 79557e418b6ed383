// Frame timing: where each frame's time goes, per frame number, in named
// stages marked from the main thread, the GPU thread and the cloth
// workers; and the feed of the thread timeline graph. The record's lock
// serialises marks and readers.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/debug/timeline.h"
#include "engine/thread/thread.h"

constexpr uint32_t GFX_TIMING_STAGES = 13;
constexpr uint32_t GFX_TIMING_SLOTS = 8;

enum GFX_TIMING_STAGE : uint32_t {
  GFX_STAGE_CPU_UPDATE = 0,
  GFX_STAGE_CPU_WAIT = 1,
  GFX_STAGE_CPU_RENDER = 2,
  GFX_STAGE_D3D_PUSH = 3,
  GFX_STAGE_D3D_PRESENT = 4,
  GFX_STAGE_D3D_WAIT = 5,
  // The cloth workers' and the GPU thread's waits for them.
  GFX_STAGE_CLOTH0 = 6,
  GFX_STAGE_CLOTH1 = 7,
  GFX_STAGE_CLOTH_FRAME_WAIT = 8,  // "pusher" at the end of a frame's commands
  GFX_STAGE_CLOTH_GPU_STALL = 9,   // "pusher" waiting for one job's vertices
  GFX_STAGE_CLOTH2 = 10,
  GFX_STAGE_CLOTH3 = 11,
};

struct GFX_TIMING_ENTRY {
  uint64_t start;
  uint64_t end;
  uint64_t paused;
  uint64_t last_end;
  uint32_t flags;  // bit 0 started, bit 1 ended
};

struct GFX_TIMING_SLOT {
  GFX_TIMING_ENTRY stages[GFX_TIMING_STAGES];
  uint32_t frame;
  GFX_TIMING_SLOT* next;
};

struct GFX_FRAME_TIMING {
  GFX_TIMING_SLOT slots[GFX_TIMING_SLOTS];
  GFX_TIMING_SLOT* current;
  UTIL_LOCK lock;
  const char16_t* names[GFX_TIMING_STAGES];
  float name_width;
  int32_t overlay;
  float layout[2];
};

void Gfx_InitFrameTiming();
GFX_FRAME_TIMING* Gfx_GetFrameTiming();
// The graphics pipeline's start-up hook: sets up the frame timing record.
class KZGFXPIPELINE_INIT final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
};
KZGFXPIPELINE_INIT& Gfx_GetPipelineInit();
// Registers the hook with priority 0 (its start-up slot calls this).
void Gfx_RegisterPipelineInit();
// Stages of 13 or more are ignored. A stage begun again after its end
// resumes: the time between counts as paused.
void Gfx_MarkTimingStage(uint32_t stage, uint32_t frame, int32_t begin);
void Gfx_BeginTimingStage(uint32_t stage, uint32_t frame);
void Gfx_EndTimingStage(uint32_t stage, uint32_t frame);
void Gfx_SetTimingStageName(uint32_t stage, const char16_t* name);
int32_t Gfx_IsTimingOverlayOn();
// A copy of the entry of the stage for the frame; 0 when no slot holds it.
int Gfx_GetTimingEntry(uint32_t stage, uint32_t frame, GFX_TIMING_ENTRY* out);

// The module data's timeline graph, rebuilt from the previous frame's
// measurements at each Gfx_BeginFrame: the threads' rows, then each
// timing-overlay hook's (the model module's "Model" row), in the order
// they were added, given the tick from the frame's start at which its
// recording began.
UTIL_TIMELINE* Gfx_GetTimeline();
void Gfx_FeedTimeline(uint64_t now);
using GFX_TIMING_OVERLAY_HOOK = void (*)(UTIL_TIMELINE* graph, uint64_t start);
constexpr uint32_t GFX_TIMING_OVERLAY_HOOKS = 8;
// 0 when the list is full or holds the hook already.
int Gfx_AddTimingOverlayHook(GFX_TIMING_OVERLAY_HOOK hook);
int Gfx_RemoveTimingOverlayHook(GFX_TIMING_OVERLAY_HOOK hook);
