// Recording into the current frame and presenting it.
//
// Draw callbacks, clears and per-frame data go to the current command
// buffer's designated writer (render/command/module_data.h). Presenting a
// buffer runs its frame callbacks in list order, empties the list, and only
// then replays its primary writer's commands on the device, so a frame's
// jobs run before the commands that use their results. The GPU thread's
// replay (render/frame/gpu_thread.h) and the in-place replay below both
// come here.
#pragma once
#include <cstdint>

#include "render/command/command_list.h"

// What a draw callback sees at replay: the transform in force (identity
// when none was recorded) and the owner it was recorded with.
struct GFX_REPLAY_CONTEXT {
  const float (*transform)[4];
  void* owner;
};
using GFX_DRAW_CALLBACK = void (*)(GFX_REPLAY_CONTEXT* context, void* data);

// Memory that lives until the frame is replayed, carved from the current
// writer (16-byte aligned); null when the frame has no room.
void* Gfx_AllocFrameMemory(uint32_t bytes);
// Records that the callback runs with the data when the frame is replayed
// (the owner, the caller's own or null, comes back in its context); 0 when
// the frame has no room.
int Gfx_AddDrawCallback(void* owner, GFX_DRAW_CALLBACK callback, void* data);
// Draw callbacks recorded into the current buffer since it was last
// replayed.
uint32_t Gfx_GetPendingDrawCount();
// Runs the buffer's frame callbacks, empties the list, then replays the
// primary writer's commands on the calling thread; afterwards every writer
// starts empty again and, unless it is the open frame's, the buffer carries
// no frame fence.
void Gfx_PresentCommandBuffer(GFX_COMMAND_BUFFER* buffer);
// Replays what was recorded into the current buffer outside a frame, in
// place, on the calling thread.
void Gfx_ReplayCurrentBuffer();
// Drops what the current buffer holds without replaying it.
void Gfx_DiscardFrame();

// A trace callback, when set, hears the name of every step of the frame's
// begin, end and presentation as it is reached.
void Gfx_SetFrameTrace(void (*trace)(const char* step_name));
void Gfx_TraceFrameStep(const char* step_name);
