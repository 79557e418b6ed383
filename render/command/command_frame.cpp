#include "render/command/command_frame.h"

#include <atomic>
#include <initializer_list>

#include "render/command/module_data.h"
#include "render/command/writer_state.h"
#include "render/device/headless_device.h"

namespace command_frame_local {

// Set on the recording thread, heard on the replaying one too (it names
// the presentation): the one hook both threads read.
std::atomic<void (*)(const char*)> trace{nullptr};

// The replay's end of a draw callback record.
void RunDrawCallback(void* callback, void* owner, void* data, void*) {
  GFX_REPLAY_CONTEXT context;
  GFX_HEADLESS_DEVICE* device = Gfx_GetDevice();
  context.transform = device ? device->GetTransform() : Gfx_GetIdentityTransform();
  context.owner = owner;
  reinterpret_cast<GFX_DRAW_CALLBACK>(callback)(&context, data);
}

void EmptyWriters(GFX_COMMAND_BUFFER* buffer) {
  for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next) {
    Gfx_EmptyCommandWriter(w);
    w->pending_draws = 0;
  }
}

}  // namespace command_frame_local

void* Gfx_AllocFrameMemory(uint32_t bytes) {
  return Gfx_CarveCommandMemory(Gfx_GetCommandWriter(), bytes, 16);
}

int Gfx_AddDrawCallback(void* owner, GFX_DRAW_CALLBACK callback, void* data) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !callback) return 0;
  if (writer->dirty) Gfx_FlushLazyState(writer, 1);
  if (!Gfx_RecordCallback4(writer, &command_frame_local::RunDrawCallback, reinterpret_cast<void*>(callback), owner, data,
                           nullptr))
    return 0;
  writer->issued = 1;
  ++writer->pending_draws;
  return 1;
}

uint32_t Gfx_GetPendingDrawCount() {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  uint32_t count = 0;
  for (GFX_COMMAND_WRITER* w = buffer ? buffer->writers : nullptr; w; w = w->next) count += w->pending_draws;
  return count;
}

void Gfx_PresentCommandBuffer(GFX_COMMAND_BUFFER* buffer) {
  if (!buffer) return;
  Gfx_TraceFrameStep("Gfx_PresentFrame");
  for (GFX_FRAME_CALLBACK* c = buffer->callback_head; c; c = c->next) c->function(buffer, c->data);
  buffer->callback_head = buffer->callback_tail = nullptr;
  if (buffer->writers) Gfx_FinishAndReplayCommandList(buffer->writers);
  command_frame_local::EmptyWriters(buffer);
  // The frame is done, as the GPU thread marks one it presents: its fence
  // no longer counts as in flight, so releases waiting on what it drew
  // return. An open frame keeps its fence until it ends.
  if (buffer != Gfx_GetModuleData()->current_buffer) std::atomic_ref<uint32_t>(buffer->frame_number).store(0);
}

void Gfx_ReplayCurrentBuffer() { Gfx_PresentCommandBuffer(Gfx_GetCurrentCommandBuffer()); }

void Gfx_DiscardFrame() {
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  if (!buffer) return;
  buffer->callback_head = buffer->callback_tail = nullptr;
  command_frame_local::EmptyWriters(buffer);
}

void Gfx_SetFrameTrace(void (*trace)(const char*)) {
  command_frame_local::trace.store(trace, std::memory_order_release);
}

void Gfx_TraceFrameStep(const char* step_name) {
  if (void (*trace)(const char*) = command_frame_local::trace.load(std::memory_order_acquire)) trace(step_name);
}
