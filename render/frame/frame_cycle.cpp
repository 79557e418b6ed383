/*
 * Brackets each frame on the recording thread and arbitrates which thread may use the one shared
 * graphics device. Gfx_BeginFrame waits until the next command buffer in the ring is free and
 * opens it; Gfx_EndFrame closes its writers, marks it submitted and hands its packet to the GPU
 * thread. The two meet through the buffer's state word and the module data, so they must
 * alternate. Outside that path, a thread borrows the device with Gfx_BeginDeviceAccess and gives
 * it back with Gfx_EndDeviceAccess, while the wait functions let a caller block until submitted
 * work has been replayed.
 */
#include "render/frame/frame_cycle.h"

#include <atomic>

#include "engine/debug/timeline.h"
#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "platform/thread.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/frame/debug_overlays.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_stats.h"
#include "render/frame/frame_timing.h"
#include "render/scene/timing_overlay.h"
#include "render/frame/gpu_thread.h"

namespace frame_cycle_local {

// Starts at 1 and grows by 2, so it stays odd even when it wraps (0xFFFFFFFF + 2 gives 1) and 0
// never names a generation.
std::atomic<uint32_t> display_generation{1};
uint32_t frame_counter = 0;  // the frame number last given
// Counts finished frames. Unlike frame_counter it is untouched by Gfx_SetFrameNumber and does not
// skip 0.
uint32_t frames_closed = 0;
std::atomic<void (*)(const GFX_COMMAND_BUFFER*, int32_t)> state_trace{nullptr};

// The acquire load pairs with the release store in Gfx_SetBufferState: a thread that sees a new
// state also sees what was written before it.
int32_t Load(const int32_t& word) { return std::atomic_ref<const int32_t>(word).load(std::memory_order_acquire); }
void Store(int32_t& word, int32_t value) { std::atomic_ref<int32_t>(word).store(value, std::memory_order_release); }

uint32_t Self() { return KZTHREAD_PLATFORM::GetCurrentThreadId(); }

uint32_t Owner(GFX_MODULE_DATA* m) { return std::atomic_ref<uint32_t>(m->owner_thread_id).load(); }
void SetOwner(GFX_MODULE_DATA* m, uint32_t id) { std::atomic_ref<uint32_t>(m->owner_thread_id).store(id); }

uint32_t GpuThreadId(GFX_MODULE_DATA* m) {
  return std::atomic_ref<uint32_t>(m->gpu_thread_id).load(std::memory_order_acquire);
}

// Step 2 of the frame start, for the main thread (option 4) or the GPU
// thread (option 5) on its own frame-start command.
void SyncProcessor(GFX_MODULE_DATA* m, int32_t option, int32_t* copy) {
  // The copy holds the processor last taken over, so an unchanged option costs one comparison a
  // frame.
  if (*copy == m->options[option]) return;
  *copy = m->options[option];
  if (m->pipeline_running) Gfx_SetThreadProcessor(Self(), *copy);
}

}  // namespace frame_cycle_local

void Gfx_SetThreadProcessor(uint32_t thread_id, int32_t processor) { Platform_SetThreadProcessor(thread_id, processor); }

void Gfx_BeginFrame() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint64_t start = Util_ReadTimer();
  // Zero is skipped on wrap: after 0xFFFFFFFF the sum is 0 and the frame gets 1. The number is
  // only a candidate until a buffer has been obtained; an early return leaves frame_counter as it
  // was.
  uint32_t number = L::frame_counter + 1;
  if (number == 0) number = 1;
  // Closes the stage that the previous Gfx_EndFrame opened under the same number, which is why
  // both functions apply the same skip over 0.
  Gfx_EndTimingStage(GFX_STAGE_CPU_UPDATE, number);
  m->main_thread = L::Self();
  L::SyncProcessor(m, GFX_OPTION_MAIN_THREAD, &m->main_processor);
  Gfx_FeedTimeline(start);
  m->previous_frame_start = m->stamps[0];
  m->stamps[0] = start;
  Gfx_CheckDeviceAtFrameStart(1);

  Gfx_BeginTimingStage(GFX_STAGE_CPU_WAIT, number);
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();  // makes the ring on first use
  // The call above matters for its side effect; the buffer to record comes from next_to_record,
  // which Gfx_EndFrame advances.
  buffer = m->next_to_record;
  if (!buffer) return;
  // The state is read again after each wait, since only GFX_BUFFER_FREE, not the end of the wait,
  // shows that the buffer may be reused.
  for (;;) {
    int32_t state = L::Load(buffer->state);
    if (state == GFX_BUFFER_FREE) break;
    if (state == GFX_BUFFER_RECORDING || state == GFX_BUFFER_CLOSING) {
      Gfx_SetBufferState(buffer, GFX_BUFFER_FREE);  // a frame left open is reclaimed
      break;
    }
    Gfx_WaitPacket(m->gpu_thread, buffer->packet);
  }
  // Measured from the frame's start, so it also covers the device check and not just the wait for
  // the buffer.
  m->stamps[1] = Util_ReadTimer() - start;
  Gfx_EndTimingStage(GFX_STAGE_CPU_WAIT, number);
  Gfx_BeginTimingStage(GFX_STAGE_CPU_RENDER, number);

  L::frame_counter = number;
  m->current_buffer = buffer;
  Gfx_SetBufferState(buffer, GFX_BUFFER_RECORDING);
  L::Store(buffer->has_frame, 1);
  m->recording = 1;
  m->recording_thread = L::Self();
  m->frame_fence = number;
  Gfx_SetFrameOpen(1);
  Gfx_TraceFrameStep("Gfx_ResetCommandBuffer");
  Gfx_ResetCommandBuffer(buffer, number);
  // Recorded before the start hooks run, so that the shader cache is reset at replay ahead of what
  // they record into this writer.
  if (buffer->designated) Gfx_RecordCallback(buffer->designated, &Gfx_StartFrameCommand, nullptr);
  const uint64_t hooks = Util_ReadTimer();
  Gfx_RunFrameStartHooks();
  const uint64_t done = Util_ReadTimer();
  m->stamps[2] = done - hooks;
  m->stamps[3] = done - start;
}

// Runs when the frame is replayed, not when it is recorded. Overwriting the cached handles keeps a
// shader remembered from an earlier frame from being taken as still set.
void Gfx_StartFrameCommand(void*) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  for (GPU_HANDLE& cached : m->shader_cache) cached = 0xFFFFFFFFu;
  GFX_GPU_THREAD* record = m->gpu_thread;
  // Only the threaded default module has a thread of its own to move.
  if (record && !record->lock_step && Gfx_GetGraphicsModuleIndex() == 0)
    frame_cycle_local::SyncProcessor(m, GFX_OPTION_GPU_THREAD, &m->gpu_processor);
}

// Does nothing between frames, when no buffer is current. Stencil is included only if the display
// settings have stencil bits.
void Gfx_ClearFrame(uint32_t colour, uint32_t stencil, float depth) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->current_buffer) return;
  Gfx_ClearColor(m->current_buffer->designated, 1, depth, stencil, m->display_settings.stencil_bits > 0, colour, 1);
}

void Gfx_EndFrame() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  GFX_COMMAND_BUFFER* buffer = m->current_buffer;
  if (!buffer) return;  // no frame is open
  Gfx_DrawDebugOverlays();
  // Kept in a local because the number is still needed after the buffer has been handed over, when
  // it may no longer be read here.
  const uint32_t number = buffer->frame_number;
  Gfx_EndTimingStage(GFX_STAGE_CPU_RENDER, number);
  const uint64_t start = Util_ReadTimer();
  m->stamps[4] = start;
  Gfx_TraceFrameStep("Gfx_BroadcastTargets");
  Gfx_BroadcastTargets(buffer, Gfx_GetBackBuffer(), nullptr, 0, 0, 0);
  const uint64_t hooks = Util_ReadTimer();
  // Hooks, statistics, timeline and overlay all run while the buffer is still current and its
  // writers are open; moved below the close, they would have nowhere to record.
  Gfx_RunFrameEndHooks();
  m->stamps[5] = Util_ReadTimer() - hooks;
  Gfx_RunStatsCallbacks();  // while the statistics display is on
  Util_TimelineDraw(Gfx_GetTimeline());  // the thread timeline graph, when enabled
  Gfx_DrawFrameTiming();  // the timing overlay, when switched on
  Gfx_TraceFrameStep("Gfx_FinishJobGraph");
  Gfx_FinishJobGraph(buffer);
  // From here a second Gfx_EndFrame or a Gfx_ClearFrame returns at once, until the next
  // Gfx_BeginFrame.
  m->current_buffer = nullptr;
  m->next_to_record = buffer->next;
  Gfx_TraceFrameStep("Gfx_CloseCommandWriters");
  Gfx_CloseCommandWriters(buffer);
  m->recording = 0;
  m->recording_thread = 0xFFFFFFFFu;
  Gfx_SetFrameOpen(0);
  Gfx_SetBufferState(buffer, GFX_BUFFER_CLOSING);
  Gfx_SetBufferState(buffer, GFX_BUFFER_SUBMITTED);
  ++L::frames_closed;
  if (buffer->packet) {
    // Clears the state left by the packet's previous trip, so that an old GFX_PACKET_DONE is not
    // taken for this frame's completion.
    if (L::Load(buffer->packet->state) != GFX_PACKET_IDLE) L::Store(buffer->packet->state, GFX_PACKET_IDLE);
    Gfx_SubmitFrame(m->gpu_thread, buffer->packet);
  }
  const uint64_t handed = Util_ReadTimer();
  m->stamps[6] = handed - start;
  m->stamps[7] = 0;
  // With this option on, the CPU waits here for the replay, and the time is kept apart from the
  // hand-over time in stamps[6].
  if (m->options[GFX_OPTION_STALL_CPU]) {
    Gfx_WaitGpuIdle();
    m->stamps[7] = Util_ReadTimer() - handed;
  }
  m->previous_end_stamp = Util_ReadTimer();
  uint32_t next = number + 1;
  Gfx_BeginTimingStage(GFX_STAGE_CPU_UPDATE, next ? next : 1);
}

// The ownership word is 1 when free, 0 when borrowed and 2 when the GPU thread has it. Taking it
// swaps 1 for the mode and retries without a time limit, so a thread that already holds the device
// must not ask again: it would wait for itself. Release answers 1 for the holder or a free device,
// 0 for anyone else or a bad argument.
int32_t Gfx_AcquireDevice(GFX_MODULE_DATA* m, int32_t mode) {
  namespace L = frame_cycle_local;
  if (!m || mode < 0 || mode > 2) return 0;
  std::atomic_ref<int32_t> word(m->ownership);
  const uint32_t self = L::Self();
  for (;;) {
    // A failed exchange overwrites this with the value it found, so it must be set to 1 again on
    // every pass.
    int32_t expected = 1;
    if (mode != GFX_ACQUIRE_RELEASE) {
      if (word.compare_exchange_strong(expected, mode)) {
        if (mode == GFX_ACQUIRE_BORROW) {
          L::SetOwner(m, self);
          m->borrow_d3d = m->shared_d3d;
          m->borrow_device = m->shared_device;
          // Clearing the other side's pointers means the GPU thread gets null from
          // Gfx_GetThreadDevice while the device is lent out.
          m->gpu_d3d = nullptr;
          m->gpu_device = nullptr;
        } else {
          m->gpu_d3d = m->shared_d3d;
          m->gpu_device = m->shared_device;
          m->borrow_d3d = nullptr;
          m->borrow_device = nullptr;
        }
        if (m->shared_device) m->shared_device->BindThread();
        return 1;
      }
      KZTHREAD_PLATFORM::Sleep(1000);
      continue;
    }
    int32_t now = word.load();
    if (now == 1) return 1;  // releasing a free device changes nothing
    if (now == 0 && L::Owner(m) == self) {
      // Order matters: unbind and clear the owner first, free the word last. Once the word is 1
      // another thread may take the device, and a later SetOwner here would erase its id.
      if (m->shared_device) m->shared_device->UnbindThread();
      L::SetOwner(m, 0xFFFFFFFFu);
      expected = 0;
      word.compare_exchange_strong(expected, 1);
      return 1;
    }
    if (now == 2 && L::GpuThreadId(m) == self) {
      if (m->shared_device) m->shared_device->UnbindThread();
      expected = 2;
      word.compare_exchange_strong(expected, 1);
      return 1;
    }
    return 0;  // not the holder: nothing to release
  }
}

// The GPU thread and a current borrower get 1 at once. Others drain the submitted frames and the
// deferred work before borrowing. Calls are not counted: after two begins, the first
// Gfx_EndDeviceAccess already releases the device.
int32_t Gfx_BeginDeviceAccess() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = L::Self();
  if (L::GpuThreadId(m) == self) return 1;
  if (std::atomic_ref<int32_t>(m->ownership).load() == 0 && L::Owner(m) == self) return 1;
  Gfx_WaitGpuIdle();
  if (m->gpu_thread) Gfx_FlushDeferred(m->gpu_thread);
  return Gfx_AcquireDevice(m, GFX_ACQUIRE_BORROW);
}

int32_t Gfx_HoldsDevice() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = L::Self();
  return L::GpuThreadId(m) == self || (std::atomic_ref<int32_t>(m->ownership).load() == 0 && L::Owner(m) == self);
}

int32_t Gfx_EndDeviceAccess() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = L::Self();
  if (L::GpuThreadId(m) == self) return 1;
  if (std::atomic_ref<int32_t>(m->ownership).load() == 0 && L::Owner(m) == self)
    return Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE);
  return 0;
}

// The owner id alone is enough to recognise a borrower, because release resets it to 0xFFFFFFFF.
// Threads holding nothing get the shared pointer, which does not mean they have access.
GPU_DEVICE* Gfx_GetThreadDevice() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = L::Self();
  if (L::GpuThreadId(m) == self) return m->gpu_device;
  if (L::Owner(m) == self) return m->borrow_device;
  return m->shared_device;
}

GPU_DIRECT3D* Gfx_GetThreadDirect3D() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = L::Self();
  if (L::GpuThreadId(m) == self) return m->gpu_d3d;
  if (L::Owner(m) == self) return m->borrow_d3d;
  return m->shared_d3d;
}

void Gfx_SetOption(int32_t index, int32_t value) {
  if (index < 0 || index >= GFX_OPTION_COUNT) return;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->options[index] == value) return;
  // Stored before the switch, so whatever a case triggers already finds the new value.
  std::atomic_ref<int32_t>(m->options[index]).store(value);  // the GPU thread reads them as it presents
  switch (index) {
    case GFX_OPTION_FLIP_QUEUE_LENGTH:
      if (m->pipeline_running && m->gpu_thread) std::atomic_ref<int32_t>(m->gpu_thread->limiter_rebuild).store(1);
      break;
    case GFX_OPTION_VSYNC: {
      GFX_DISPLAY_MODE settings = m->display_settings;
      Gfx_ApplyDisplaySettings(&settings);
      break;
    }
    case GFX_OPTION_MAIN_THREAD:
      if (m->pipeline_running) {
        // Moves the calling thread, so this option has to be set from the main thread. Updating
        // main_processor keeps the next Gfx_BeginFrame from repeating the move.
        Gfx_SetThreadProcessor(frame_cycle_local::Self(), value);
        m->main_processor = value;
      }
      break;
    case GFX_OPTION_GPU_THREAD:
      if (m->pipeline_running && m->gpu_thread) {
        Gfx_SetGpuThreadProcessor(m->gpu_thread, value);
        if (Gfx_GetGraphicsModuleIndex() == 0) m->gpu_processor = value;
      }
      break;
    default:
      break;
  }
}

// An index out of range reads as 0, the same as an option set to 0.
int32_t Gfx_GetOption(int32_t index) {
  return index >= 0 && index < GFX_OPTION_COUNT ? std::atomic_ref<int32_t>(Gfx_GetModuleData()->options[index]).load() : 0;
}

void Gfx_WaitGpuIdle() {
  namespace L = frame_cycle_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  for (;;) {
    GFX_COMMAND_BUFFER* buffer = std::atomic_ref<GFX_COMMAND_BUFFER*>(m->next_to_replay).load();
    if (!buffer) return;
    int32_t state = L::Load(buffer->state);
    if (state == GFX_BUFFER_SUBMITTED || state == GFX_BUFFER_REPLAYING) Gfx_WaitPacket(m->gpu_thread, buffer->packet);
    // Idle only if the same buffer is still next and its state has not moved since it was read;
    // otherwise the replay advanced meanwhile and the check starts over.
    if (std::atomic_ref<GFX_COMMAND_BUFFER*>(m->next_to_replay).load() == buffer && L::Load(buffer->state) == state &&
        state != GFX_BUFFER_SUBMITTED && state != GFX_BUFFER_REPLAYING)
      return;
  }
}

void Gfx_WaitForCommandBuffer(GFX_COMMAND_BUFFER* buffer) {
  namespace L = frame_cycle_local;
  if (!buffer) return;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  for (;;) {
    const int32_t state = L::Load(buffer->state);
    if (state != GFX_BUFFER_SUBMITTED && state != GFX_BUFFER_REPLAYING && state != GFX_BUFFER_FINISHING) return;
    GFX_GPU_PACKET* packet = buffer->packet;
    if (!packet) return;  // nothing replays a buffer without its packet
    if (L::Load(packet->state) == GFX_PACKET_DONE) {
      KZTHREAD_PLATFORM::Yield();  // the replay is handing the buffer back
      continue;
    }
    Gfx_WaitPacket(m->gpu_thread, packet);
    // A stopped queue never takes it: waiting longer would never end.
    if (L::Load(packet->state) != GFX_PACKET_DONE) return;
  }
}

// Only stores the request, with any nonzero flag kept as 1, and returns the earlier request so a
// caller can restore it.
int32_t Gfx_SetCursorVisible(int32_t flag) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  int32_t previous = m->cursor_requested;
  std::atomic_ref<int32_t>(m->cursor_requested).store(flag ? 1 : 0);
  return previous;
}

int32_t Gfx_IsDeviceLost() { return std::atomic_ref<int32_t>(Gfx_GetModuleData()->device_lost).load(); }
uint32_t Gfx_GetDisplayGeneration() { return frame_cycle_local::display_generation.load(); }
// Odd values only.
void Gfx_BumpDisplayGeneration() { frame_cycle_local::display_generation.fetch_add(2); }
uint32_t Gfx_GetFrameNumber() { return frame_cycle_local::frame_counter; }
uint32_t Gfx_GetFrameCount() { return frame_cycle_local::frames_closed; }
// Sets the last number given, not the next: after 41 the next frame is 42.
void Gfx_SetFrameNumber(uint32_t number) { frame_cycle_local::frame_counter = number; }

void Gfx_SetBufferStateTrace(void (*trace)(const GFX_COMMAND_BUFFER*, int32_t)) {
  frame_cycle_local::state_trace.store(trace);
}

void Gfx_SetBufferState(GFX_COMMAND_BUFFER* buffer, int32_t state) {
  std::atomic_ref<int32_t>(buffer->state).store(state, std::memory_order_release);
  // Called after the store, on the thread that made the change. Another thread may have moved the
  // buffer on by then, so a trace should rely on the state it is passed.
  if (auto trace = frame_cycle_local::state_trace.load()) trace(buffer, state);
}
