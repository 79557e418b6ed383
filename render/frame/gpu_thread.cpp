/*
 * Runs the GPU side of the frame cycle: takes packets from a locked queue, replays and presents
 * frames, and carries out window and device requests. A submitter links its packet and signals
 * work_event; the thread unlinks it, runs it, marks it done and signals done_event, on which
 * waiters test their condition again. Where no thread takes packets, Gfx_SubmitFrame does the work
 * on the calling thread before it returns. Packets belong to their submitter and must stay alive
 * until they are done. Gfx_ExecuteFrame takes the device around Gfx_PresentFrame and then hands
 * the buffer back to the recording side.
 */
#include "render/frame/gpu_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/time/timer.h"
#include "platform/thread.h"
#include "platform/window.h"
#include "render/command/command_frame.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/device/headless_gpu.h"
#include "render/display/frame_pacing.h"
#include "render/frame/app_window.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_timing.h"
#include "render/frame/window_glue.h"

namespace gpu_thread_local {

// A GL driver's frames need far more than the 16 KB the thread once had.
constexpr uint32_t kStackBytes = 1u << 20;
// Bounds an idle wait, so quit, the cursor and window messages are still looked at while no packet
// comes.
constexpr uint64_t kWakeMicroseconds = 10000;

GFX_GPU_THREAD* record_for_modules = nullptr;
// The modules get the address of the pointer and not its value: they see the record once
// Gfx_InitGpuThread stores it, and null again after Gfx_StopGpuThread.
KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE default_module(&record_for_modules);
KZGPUTHREAD_LOCKSTEP_GRAPHICS_MODULE lock_step_module(&record_for_modules);
KZGPUTHREAD_PLUGIN_GRAPHICS_MODULE plugin_module;
int32_t module_index = 0;
int32_t window_flag = 0;
int32_t terminate_on_quit = 0;
GPU_DIRECT3D* (*direct3d_maker)() = nullptr;
std::atomic<void (*)(int32_t, uint32_t)> packet_trace{nullptr};

// Acquire here pairs with the release in Store: a thread that reads a packet as done also sees
// what was written before that store, such as its times.
int32_t Load(const int32_t& w) { return std::atomic_ref<const int32_t>(w).load(std::memory_order_acquire); }
void Store(int32_t& w, int32_t v) { std::atomic_ref<int32_t>(w).store(v, std::memory_order_release); }

void SetGpuThreadId(uint32_t id) {
  std::atomic_ref<uint32_t>(Gfx_GetModuleData()->gpu_thread_id).store(id, std::memory_order_release);
}

// Module indices whose packets go through the queue: for 0 the thread is started here, for 2
// through the module's own Start. The index is read at every submit.
int Threaded() { return module_index == 0 || module_index == 2; }

// The head is a sentinel in a circular list and new packets go in before it, at the tail. Unlink
// takes from the front, so A queued before B is taken first. The caller holds the queue lock for
// both.
void Link(GFX_GPU_PACKET* head, GFX_GPU_PACKET* p) {
  p->previous = head->previous;
  p->next = head;
  head->previous->next = p;
  head->previous = p;
}

GFX_GPU_PACKET* Unlink(GFX_GPU_PACKET* head) {
  GFX_GPU_PACKET* p = head->next;
  if (p == head) return nullptr;
  head->next = p->next;
  p->next->previous = head;
  // A taken packet points at itself, so it keeps no link into the queue.
  p->next = p->previous = p;
  return p;
}

int QueueEmpty(GFX_GPU_THREAD* r) {
  UTIL_SCOPED_LOCK hold(r->queue_lock);
  return r->queue.next == &r->queue;
}

void Queue(GFX_GPU_THREAD* r, GFX_GPU_PACKET* p) {
  {
    UTIL_SCOPED_LOCK hold(r->queue_lock);
    Link(&r->queue, p);
  }
  // The signal follows the link, and the thread resets work_event under the lock before it
  // unlinks. A packet is therefore either found by that unlink or signalled after the reset, and
  // no wake-up is lost.
  r->work_event.Signal();
}

void Complete(GFX_GPU_THREAD* r, GFX_GPU_PACKET* p) {
  UTIL_SCOPED_LOCK hold(r->queue_lock);
  // Written before the state, since a submitter that reads the packet as done may drop it at once
  // (in Gfx_SendPacket it lives on the stack). Nothing touches p after the store below.
  p->time_done = Util_ReadTimer();
  Store(p->state, GFX_PACKET_DONE);
  r->done_event.Signal();
}

// Has to run before the packet is executed: a finished frame sets its buffer's number to 0 and
// moves next_to_replay on. Packets of other kinds report frame 0.
void Trace(GFX_GPU_PACKET* p) {
  auto trace = packet_trace.load();
  if (!trace) return;
  uint32_t frame = 0;
  if (p->kind == GFX_PACKET_FRAME) {
    GFX_COMMAND_BUFFER* b = Gfx_GetModuleData()->next_to_replay;
    frame = b ? b->frame_number : 0;
  }
  trace(p->kind, frame);
}

void Pump(GFX_GPU_THREAD* r, uint64_t* time) {
  const uint64_t start = Util_ReadTimer();
  (void)r;
  Gfx_PumpWindowMessages();
  if (time) *time += Util_ReadTimer() - start;
}

// Null for a module that does not derive from the default one; such frames get no BeginScene,
// EndScene or Present from here.
KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE* Scenes(GFX_GPU_THREAD* r) {
  return dynamic_cast<KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE*>(r->module);
}

// Picks the query whose frame must be finished before Present returns. Limit 1 gives the current
// frame's own query, limit 3 the one two frames back. A limit of 5 walks the ring of four round to
// its start and leaves no wait, as does a limit of 0 or less.
void PlaceWaitEntry(GFX_GPU_THREAD* r) {
  const int32_t limit = Gfx_GetOption(GFX_OPTION_FLIP_QUEUE_LENGTH);
  r->wait_query = nullptr;
  if (limit <= 0 || !r->current_query) return;
  GFX_FRAME_QUERY* q = r->current_query;
  for (int32_t i = 0; i < limit - 1; ++i) {
    q = q->previous;
    if (q == r->current_query) return;  // a limit above four
  }
  r->wait_query = q;
}

}  // namespace gpu_thread_local

void Gfx_RunPacketDirect(GFX_GPU_THREAD* r, GFX_GPU_PACKET* p) {
  switch (p->kind) {
    case GFX_PACKET_CREATE_WINDOW:
      Gfx_CreateWindowPacket(r);
      break;
    case GFX_PACKET_DESTROY_WINDOW:
      // Listeners hear of it first, while the window still exists.
      Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_DESTROYING, nullptr);
      r->module->DestroyWindow();
      break;
    case GFX_PACKET_CREATE_DEVICE:
      Gfx_CreateDevicePacket(r);
      break;
    case GFX_PACKET_RELEASE_DEVICE:
      Gfx_ReleaseDevicePacket(r);
      break;
    case GFX_PACKET_RESET_DEVICE:
      if (auto* m = dynamic_cast<KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE*>(r->module)) m->ResetDevice();
      break;
    // A kind not handled here does nothing, yet its submitter still sees it completed.
    default:
      break;
  }
}

KZGPUTHREAD_GRAPHICS_INTERFACE* Gfx_GetGraphicsModule(int32_t index) {
  namespace L = gpu_thread_local;
  switch (index) {
    case 0: return &L::default_module;
    case 1: return &L::lock_step_module;
    case 4: return &L::plugin_module;
    default: return nullptr;  // the external modules need an outside host
  }
}

// Choose the module before Gfx_InitGpuThread: the record takes its module there, while the choice
// between queue and direct run follows this index at each submit.
void Gfx_SetGraphicsModuleIndex(int32_t index) {
  if (Gfx_GetGraphicsModule(index)) gpu_thread_local::module_index = index;
}
int32_t Gfx_GetGraphicsModuleIndex() { return gpu_thread_local::module_index; }
void Gfx_SetDirect3DMaker(GPU_DIRECT3D* (*maker)()) { gpu_thread_local::direct3d_maker = maker; }
void Gfx_SetPacketTrace(void (*trace)(int32_t, uint32_t)) { gpu_thread_local::packet_trace.store(trace); }

// Module slots shared by the default and lock-step modules.
void* KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::GetWindow() { return Record() ? Record()->window : nullptr; }

GPU_DIRECT3D* KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::CreateDirect3D() {
  if (gpu_thread_local::direct3d_maker) return gpu_thread_local::direct3d_maker();
  return GpuHeadless_CreateDirect3D(nullptr);
}

// Fills the caller's parameters from the display settings and returns the new device without
// storing it. Null means that the Direct3D object, the record or the parameters were missing, or
// that creation failed.
GPU_DEVICE* KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::CreateDevice(GPU_PRESENT_PARAMETERS* out) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  GFX_GPU_THREAD* r = Record();
  GPU_DIRECT3D* d3d = Gfx_GetThreadDirect3D();
  if (!d3d || !r || !out) return nullptr;
  Gfx_BuildPresentParameters(r->window, out, &m->display_settings);
  GPU_DEVICE* device = nullptr;
  if (d3d->CreateDevice(static_cast<uint32_t>(m->display_settings.adapter), r->device_type, out->window,
                        r->behaviour_flags, out, &device) != GPU_OK)
    return nullptr;
  return device;
}

void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::ReleaseDirect3D() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->shared_d3d) m->shared_d3d->ReleaseObject();
  m->shared_d3d = nullptr;
}

// Clearing the pointer makes a second release do nothing.
void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::ReleaseDevice() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->shared_device) m->shared_device->ReleaseDevice();
  m->shared_device = nullptr;
}

void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::PumpMessages() { Gfx_PumpMessages(Record()); }
void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::ApplyWindowMode() {
  Gfx_ApplyWindowMode(Record(), Gfx_IsDisplayChangePending());
}
void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::CreateWindow(int32_t x, int32_t y) { Gfx_CreateAppWindow(Record(), x, y); }
void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::DestroyWindow() { Gfx_DestroyAppWindow(Record()); }

// Reports the record's own quit word, so the assignment in the thread's loop changes nothing for
// these modules; another module can report a quit of its own through it.
int32_t KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::GetStatus(int32_t* exit_code) {
  GFX_GPU_THREAD* r = Record();
  if (!r) return 0;
  if (exit_code) *exit_code = r->exit_code;
  return r->quit;
}

void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::BeginScene() {
  if (GPU_DEVICE* d = Gfx_GetThreadDevice()) d->BeginScene();
}

void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::EndScene() {
  GFX_GPU_THREAD* r = Record();
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  if (!d) return;
  // The event query goes in after the frame's commands, so its completion tells Present that the
  // GPU has got through this frame. Without a limit nothing waits on it, and it is not issued.
  if (r && Gfx_GetOption(GFX_OPTION_FLIP_QUEUE_LENGTH) > 0 && r->current_query && r->current_query->query)
    d->Issue(r->current_query->query, GPU_ISSUE_END);
  d->EndScene();
}

void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::Present(GFX_COMMAND_BUFFER* buffer) {
  GFX_GPU_THREAD* r = Record();
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  if (!d || !r) return;
  const uint32_t frame = buffer ? buffer->frame_number : r->last_frame;
  // Swaps wait the frame pacing's interval of refreshes while option 3 asks
  // for vertical sync at all.
  const int32_t refreshes = Gfx_GetOption(GFX_OPTION_VSYNC) ? Gfx_GetPresentationInterval() : 0;
  const uint32_t interval = Gfx_PresentInterval(refreshes, r->present_parameters.windowed);
  // The new interval is remembered only when the device takes it, so a refused change is tried
  // again at the next present.
  if (interval != r->present_parameters.presentation_interval && d->SetPresentInterval(interval) == GPU_OK)
    r->present_parameters.presentation_interval = interval;
  Gfx_BeginTimingStage(GFX_STAGE_D3D_PRESENT, frame);
  d->Present();
  Gfx_EndTimingStage(GFX_STAGE_D3D_PRESENT, frame);
  Gfx_BeginTimingStage(GFX_STAGE_D3D_WAIT, frame);
  // Both ring pointers step once per present, which keeps the distance set by PlaceWaitEntry: at
  // limit 2 each present waits for the frame before the one just presented.
  if (r->current_query) r->current_query = r->current_query->next;
  if (r->wait_query && r->wait_query->query) {
    const int32_t sleep = Gfx_GetOption(GFX_OPTION_FLIP_QUEUE_SLEEP);
    // Only GPU_S_FALSE, not finished yet, keeps the loop going; an error ends it like a success.
    // With option 2 set the thread sleeps between polls, otherwise it spins.
    while (d->GetData(r->wait_query->query, nullptr, 0, GPU_GETDATA_FLUSH) == GPU_S_FALSE)
      if (sleep) KZTHREAD_PLATFORM::Sleep(1000);
    r->wait_query = r->wait_query->next;
  }
  Gfx_EndTimingStage(GFX_STAGE_D3D_WAIT, frame);
}

void KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE::ResetDevice() { Gfx_ResetDevicePacket(Record()); }

uint32_t KZGPUTHREAD_THREADER::Run(uint32_t, uintptr_t user_data) {
  return Gfx_GpuThreadMain(reinterpret_cast<GFX_GPU_THREAD*>(user_data));
}

// Links four event queries into a ring, entry 0 having 1 as next and 3 as previous. Without a
// device, handles stay 0, which issue, wait and release test for. The rebuild flag makes the next
// drawn frame choose its wait entry again, since the old choice is cleared here.
void Gfx_CreateFrameQueries(GFX_GPU_THREAD* r) {
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  for (int i = 0; i < 4; ++i) {
    GFX_FRAME_QUERY& q = r->queries[i];
    q.query = 0;
    if (d) d->CreateQuery(GPU_QUERY_EVENT, &q.query);
    q.next = &r->queries[(i + 1) % 4];
    q.previous = &r->queries[(i + 3) % 4];
  }
  r->current_query = &r->queries[0];
  r->wait_query = nullptr;
  std::atomic_ref<int32_t>(r->limiter_rebuild).store(1);
}

// current_query still points into the ring, but with handles at 0 EndScene issues nothing and
// Present waits for nothing.
void Gfx_ReleaseFrameQueries(GFX_GPU_THREAD* r) {
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  for (GFX_FRAME_QUERY& q : r->queries) {
    if (d && q.query) d->Release(q.query);
    q.query = 0;
  }
  r->wait_query = nullptr;
}

int Gfx_InitGpuThread(GFX_GPU_THREAD* r, int32_t window_flag) {
  namespace L = gpu_thread_local;
  if (!r) return 0;
  if (!r->work_event.Create(1) || !r->done_event.Create(0) || !r->queue_lock.Init()) {
    r->work_event.Close();
    r->done_event.Close();
    r->queue_lock.Destroy();
    return 0;
  }
  r->quit = r->exit_code = r->terminate_on_quit = 0;
  // An empty queue is the head linked to itself; QueueEmpty and Unlink test for exactly that.
  r->queue.next = r->queue.previous = &r->queue;
  Gfx_InitGpuResourceLists(&r->resources);
  r->last_frame = 0;
  for (GFX_GPU_TIMING& t : r->timing) t = GFX_GPU_TIMING{};
  // The ring runs write, then the one cleared next, then the published one:
  // the record the main thread may be reading is never the one cleared.
  r->write_timing = &r->timing[0];
  r->published_timing = &r->timing[2];
  r->set_up_time = Util_ReadTimer();
  r->write_timing->start = r->set_up_time;
  r->limiter_rebuild = 1;
  r->window = nullptr;
  r->fullscreen = 0;
  L::window_flag = window_flag;
  Gfx_SetWindowFlag(window_flag);
  r->module = Gfx_GetGraphicsModule(L::module_index);
  // Module, record pointer and queue have to be in place before the thread starts, because its
  // first act in the loop is to ask the module for its status, which reads the record.
  L::record_for_modules = r;
  r->lock_step = r->module->IsLockStep();
  // In lock step no GPU thread pumps the window, so its messages are handled from the call-all
  // list instead.
  if (r->lock_step) Util_AddCallAllFunction(&Gfx_PumpWindowMessages, 1);
  Gfx_StartGpuThread(r);
  return 1;
}

// Starts nothing for modules 1 and 4, whose packets run on the submitting thread.
void Gfx_StartGpuThread(GFX_GPU_THREAD* r) {
  namespace L = gpu_thread_local;
  if (L::module_index == 0) {
    r->started = 1;  // before the thread exists: it reads the word
    if (!r->threader.Start("pusher", 0, reinterpret_cast<uintptr_t>(r), 1, L::kStackBytes, 0, 1)) r->started = 0;
  } else if (L::module_index == 2) {
    r->module->Start(&Gfx_GpuThreadMain, r);
  }
}

// A queued packet may still be pending on return; one that runs here is done. A null packet is
// ignored, and a null record selects the direct path.
void Gfx_SubmitFrame(GFX_GPU_THREAD* r, GFX_GPU_PACKET* p) {
  namespace L = gpu_thread_local;
  if (!p) return;
  // Stored before the packet is linked: afterwards the thread may already have marked it taken,
  // and this store would undo that.
  L::Store(p->state, GFX_PACKET_SUBMITTED);
  p->time_submitted = Util_ReadTimer();
  // Without a GPU side (before the pipeline starts, or after it stopped)
  // the submitter runs every packet itself, as the lock-step module does.
  const int threaded = r && r->started && L::Threaded();
  const int lock_step = !r || !r->started || r->lock_step;
  switch (p->kind) {
    case GFX_PACKET_SERVICE:
    case GFX_PACKET_FRAME: {
      if (threaded) {
        L::Queue(r, p);
        return;
      }
      if (r) Gfx_WaitPacket(r, nullptr);
      L::Store(p->state, GFX_PACKET_TAKEN);
      p->time_taken = Util_ReadTimer();
      L::Trace(p);
      // For the length of the replay the caller counts as the GPU thread, which the device
      // ownership calls depend on; the value 0xFFFFFFFF is put back when nobody replays.
      L::SetGpuThreadId(KZTHREAD_PLATFORM::GetCurrentThreadId());
      // Returns 1 when it has completed the packet itself, as for a frame; a service packet is
      // completed here.
      if (!Gfx_ExecuteFrame(r, p)) {
        p->time_done = Util_ReadTimer();
        L::Store(p->state, GFX_PACKET_DONE);
      }
      L::SetGpuThreadId(0xFFFFFFFFu);
      return;
    }
    case GFX_PACKET_SYNC:
      if (threaded) {
        L::Queue(r, p);
        return;
      }
      // Packets run in the caller on this path, so there is nothing queued for a sync to wait
      // behind.
      L::Store(p->state, GFX_PACKET_TAKEN);
      p->time_taken = p->time_done = Util_ReadTimer();
      L::Store(p->state, GFX_PACKET_DONE);
      return;
    case GFX_PACKET_QUIT:
      if (threaded) {
        L::Queue(r, p);
      } else {
        L::Store(p->state, GFX_PACKET_DONE);  // nothing runs to leave
      }
      return;
    default:
      if (!lock_step && threaded) {
        L::Queue(r, p);
        return;
      }
      if (r) Gfx_WaitPacket(r, nullptr);
      L::Store(p->state, GFX_PACKET_TAKEN);
      p->time_taken = Util_ReadTimer();
      L::Trace(p);
      if (r) Gfx_RunPacketDirect(r, p);
      p->time_done = Util_ReadTimer();
      L::Store(p->state, GFX_PACKET_DONE);
      return;
  }
}

// With a packet, returns once that packet is done. With null, drains the queue: it waits until the
// queue is empty and then sends a sync packet, because an empty queue only says that the last
// packet was taken. The sync is reached after that packet has finished.
void Gfx_WaitPacket(GFX_GPU_THREAD* r, GFX_GPU_PACKET* p) {
  namespace L = gpu_thread_local;
  if (!p) {
    if (!r || !r->started || !L::Threaded()) return;
    while (!L::QueueEmpty(r)) {
      UTIL_SCOPED_LOCK hold(r->queue_lock);
      if (r->queue.next == &r->queue) break;
      // Reset under the lock and after the test, so a completion that follows signals again and is
      // not missed. The lock is left by hand for the wait, since completing a packet needs it, and
      // entered again so that the scoped lock releases what it holds.
      r->done_event.Reset();
      r->queue_lock.Leave();
      r->done_event.Wait(THREAD_EVENT_INFINITE);
      r->queue_lock.Enter();
    }
    Gfx_SendPacket(r, GFX_PACKET_SYNC);
    return;
  }
  if (L::Load(p->state) == GFX_PACKET_DONE) return;
  if (!r) return;
  UTIL_SCOPED_LOCK hold(r->queue_lock);
  while (L::Load(p->state) != GFX_PACKET_DONE) {
    // A packet nobody took and nothing will take (its queue has stopped)
    // must not be waited for.
    if (!r->started && L::Load(p->state) != GFX_PACKET_TAKEN) break;
    r->done_event.Reset();
    r->queue_lock.Leave();
    r->done_event.Wait(THREAD_EVENT_INFINITE);
    r->queue_lock.Enter();
  }
}

// Submits a packet and waits for it, which is what allows the packet to live on this stack frame.
void Gfx_SendPacket(GFX_GPU_THREAD* r, int32_t kind) {
  GFX_GPU_PACKET p{};
  p.next = p.previous = &p;
  p.kind = kind;
  Gfx_SubmitFrame(r, &p);
  Gfx_WaitPacket(r, &p);
}

// Waits for a completion and not for an empty queue: with three packets queued it can return after
// the first. With none queued it sends a service packet and waits for that.
void Gfx_FlushQueue(GFX_GPU_THREAD* r) {
  if (!r) return;
  if (!gpu_thread_local::QueueEmpty(r)) {
    UTIL_SCOPED_LOCK hold(r->queue_lock);
    r->done_event.Reset();
    r->queue_lock.Leave();
    r->done_event.Wait(THREAD_EVENT_INFINITE);
    r->queue_lock.Enter();
    return;
  }
  Gfx_SendPacket(r, GFX_PACKET_SERVICE);
}

void Gfx_FlushDeferred(GFX_GPU_THREAD* r) {
  if (!r) return;
  for (;;) {
    // A list counts as pending while the low 32 bits of its head word are not zero; the upper half
    // does not take part in the test.
    auto pending = [](KZLOCKFREE_HEAD& h) { return static_cast<uint32_t>(std::atomic_ref<uint64_t>(h.value).load()) != 0; };
    const int releases = pending(r->resources.release);
    const int others = pending(r->resources.creation) || pending(r->resources.transfer);
    // Waiting releases keep the loop going even on a lost device, while creations and transfers
    // count only when the device is present, so a lost device cannot hold the caller here for
    // them.
    if (!(releases || (others && !Gfx_IsDeviceLost()))) break;
    // Records kept for frames still in flight leave only once those frames
    // are replayed: a service packet alone would loop for ever.
    const uint32_t before = r->last_frame;
    Gfx_SendPacket(r, GFX_PACKET_SERVICE);
    if (!others && r->last_frame == before && pending(r->resources.release)) break;
  }
  Gfx_WaitPacket(r, nullptr);
}

// Each pass refreshes the quit status and the cursor, then takes at most one packet. The lock
// covers only the unlinking, so packets can be submitted while one is being run.
uint32_t Gfx_GpuThreadMain(GFX_GPU_THREAD* r) {
  namespace L = gpu_thread_local;
  // x87 precision does not apply on x86-64: SSE arithmetic is always single
  // or double as written.
  Gfx_SetThreadName("pusher");
  L::SetGpuThreadId(KZTHREAD_PLATFORM::GetCurrentThreadId());
  for (;;) {
    r->quit = r->module->GetStatus(&r->exit_code);
    // Done before taking a packet, so a pending display change gets its window messages even when
    // the queue never runs empty.
    if (Gfx_IsDisplayChangePending() && !r->lock_step) L::Pump(r, &r->write_timing->pump);
    Gfx_ApplyCursor(r);
    GFX_GPU_PACKET* p = nullptr;
    {
      UTIL_SCOPED_LOCK hold(r->queue_lock);
      r->work_event.Reset();
      p = L::Unlink(&r->queue);
      if (p) {
        p->time_taken = Util_ReadTimer();
        L::Store(p->state, GFX_PACKET_TAKEN);
        r->done_event.Reset();
      }
    }
    if (!p) {
      if (!r->lock_step) L::Pump(r, &r->write_timing->pump);
      const uint64_t start = Util_ReadTimer();
      r->work_event.Wait(static_cast<uint32_t>(L::kWakeMicroseconds));
      r->write_timing->wait += Util_ReadTimer() - start;
      continue;
    }
    L::Trace(p);
    int completed = 0;
    int leave = 0;
    switch (p->kind) {
      case GFX_PACKET_SERVICE:
      case GFX_PACKET_FRAME:
        completed = Gfx_ExecuteFrame(r, p);
        break;
      case GFX_PACKET_SYNC:
        // A sync has no work of its own: being reached proves that the packets queued before it
        // are done.
        break;
      case GFX_PACKET_QUIT:
        leave = 1;
        break;
      default:
        Gfx_RunPacketDirect(r, p);
        break;
    }
    // Comes before the exit test, so the sender of a quit packet is released too. Frames completed
    // themselves in Gfx_ExecuteFrame, and their packet may be gone by now.
    if (!completed) L::Complete(r, p);
    if (leave) break;
  }
  L::SetGpuThreadId(0xFFFFFFFFu);
  PlatformWindow_EndThread();
  return 0;
}

// Returns 1 when the packet was completed here, 0 when the caller must do it. A frame packet does
// not name its buffer: next_to_replay does, so frames replay in ring order and each frame packet
// needs one submitted buffer.
int32_t Gfx_ExecuteFrame(GFX_GPU_THREAD* r, GFX_GPU_PACKET* p) {
  namespace L = gpu_thread_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (p->kind == GFX_PACKET_SERVICE) {
    Gfx_AcquireDevice(m, GFX_ACQUIRE_GPU);
    if (r) Gfx_TestTerminate(r);
    Gfx_PresentFrame(r, nullptr);
    Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE);
    return 0;
  }
  if (p->kind != GFX_PACKET_FRAME) return 0;
  GFX_COMMAND_BUFFER* buffer = m->next_to_replay;
  Gfx_SetBufferState(buffer, GFX_BUFFER_REPLAYING);
  Gfx_AcquireDevice(m, GFX_ACQUIRE_GPU);
  if (r) {
    Gfx_TestTerminate(r);
    UTIL_SCOPED_LOCK hold(r->queue_lock);  // the main thread copies the published record under it
    // The running record ends and the next one starts at the same tick, so no time falls between
    // them. From the initial state, records 0, 1 and 2 are published in turn while 1, 2 and 0 are
    // written.
    const uint64_t now = Util_ReadTimer();
    r->write_timing->end = now;
    GFX_GPU_TIMING* written = r->write_timing;
    GFX_GPU_TIMING* next = written + 1 == r->timing + 3 ? r->timing : written + 1;
    r->published_timing = written;
    *next = GFX_GPU_TIMING{};
    next->start = now;
    r->write_timing = next;
  }
  const uint64_t start = Util_ReadTimer();
  Gfx_PresentFrame(r, buffer);
  if (r) r->write_timing->replay += Util_ReadTimer() - start;
  Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE);
  // The device has been released by now, so waiting for the buffer's jobs does not keep it from
  // another thread.
  if (buffer->job_done_event && buffer->writers) buffer->job_done_event->Wait(THREAD_EVENT_INFINITE);
  if (r) r->queue_lock.Enter();
  p->time_done = Util_ReadTimer();
  L::Store(p->state, GFX_PACKET_DONE);
  // The ring moves on and the number is cleared while the buffer's state still blocks recording.
  // Free is stored last, because from then on the main thread may record into the buffer again; it
  // is not touched afterwards.
  std::atomic_ref<GFX_COMMAND_BUFFER*>(m->next_to_replay).store(buffer->next);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  std::atomic_ref<uint32_t>(buffer->frame_number).store(0);
  Gfx_SetBufferState(buffer, GFX_BUFFER_FINISHING);
  Gfx_SetBufferState(buffer, GFX_BUFFER_FREE);
  if (r) {
    r->done_event.Signal();
    r->queue_lock.Leave();
    // Pumps after every frame, since with a full queue the loop does not come to its idle pump.
    if (!r->lock_step && r->started) L::Pump(r, &r->write_timing->pump);
  }
  return 1;
}

// Order of a frame: callbacks, device check, creations and transfers, replay, releases, present,
// post callbacks. With a null buffer, as for a service packet, only the device check and the
// resource lists run.
void Gfx_PresentFrame(GFX_GPU_THREAD* r, GFX_COMMAND_BUFFER* buffer) {
  namespace L = gpu_thread_local;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (buffer) {
    Gfx_TraceFrameStep("Gfx_PresentFrame");
    // The next link is read after the call, so a callback must leave its node intact. The list is
    // emptied afterwards, so a reused buffer does not run it again.
    for (GFX_FRAME_CALLBACK* c = buffer->callback_head; c; c = c->next) c->function(buffer, c->data);
    buffer->callback_head = buffer->callback_tail = nullptr;
  }
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  if (device) {
    // Only these three answers change the flag; another result leaves device_lost as it was.
    const int32_t level = device->TestCooperativeLevel();
    if (level == GPU_DEVICELOST || level == GPU_DEVICENOTRESET)
      std::atomic_ref<int32_t>(m->device_lost).store(1);
    else if (level == GPU_OK)
      std::atomic_ref<int32_t>(m->device_lost).store(0);
  }
  // Objects asked for while the frame was recorded exist before its replay
  // reads their cells.
  if (r && device) {
    Gfx_RunCreationList(&r->resources);
    Gfx_RunTransferList(&r->resources);
  }
  // Without a GPU side (no pipeline) the list replays into the headless
  // recorder alone: no scene, no present.
  const int draw = buffer && (device || !r) && !Gfx_IsDeviceLost() && !(r && Gfx_IsDisplayChangePending());
  int drawn = 0;
  if (buffer) {
    const uint32_t frame = buffer->frame_number;
    Gfx_BeginTimingStage(GFX_STAGE_D3D_PUSH, frame);
    if (r) r->last_frame = frame;
    KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE* scenes = r ? L::Scenes(r) : nullptr;
    if (draw && L::Load(buffer->has_frame)) {
      while (r && std::atomic_ref<int32_t>(r->limiter_rebuild).exchange(0)) L::PlaceWaitEntry(r);
      if (scenes) scenes->BeginScene();
      GPU_HANDLE back = 0, depth = 0;
      if (device) device->GetBackBuffer(0, 0, &back);
      if (device) device->GetDepthStencilSurface(&depth);
      // The back buffer and depth surface are fetched around the replay, and each handle obtained
      // must be released once it ends.
      if (buffer->writers) Gfx_FinishAndReplayCommandList(buffer->writers);
      if (back) device->Release(back);
      if (depth) device->Release(depth);
      if (r) r->module->AfterReplay();
      if (scenes) scenes->EndScene();
      drawn = device && r;
    } else if (buffer->writers) {
      // A frame that is not drawn still has its command list finished, so its writers can be
      // emptied below and the buffer recorded again.
      Gfx_FinishCommandList(buffer->writers);
    }
    for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next) {
      Gfx_EmptyCommandWriter(w);
      w->pending_draws = 0;
    }
    Gfx_EndTimingStage(GFX_STAGE_D3D_PUSH, frame);
  }
  // A service packet comes after every frame submitted before it: what
  // those frames used is done with on this side (the device defers a
  // delete the GPU still reads), so a release waiting for a spare never
  // waits for a frame nobody will submit.
  if (r) Gfx_RunReleaseList(&r->resources, buffer ? r->last_frame : r->last_frame + 1);
  // Unbinds textures, streams, shaders and indices after a drawn frame, so nothing this frame used
  // stays set on the device. The loops stop at the device's own limit or at 16, whichever is
  // lower.
  if (drawn) {
    GPU_CAPS caps = m->caps;
    for (uint32_t s = 0; s < caps.max_simultaneous_textures && s < 16; ++s) device->SetTexture(s, 0);
    for (uint32_t s = 0; s < caps.max_streams && s < 16; ++s) device->SetStreamSource(s, 0, 0, 0);
    device->SetFVF(GPU_FVF_XYZ);
    device->SetVertexShader(0);
    device->SetPixelShader(0);
    device->SetIndices(0);
    const uint64_t start = Util_ReadTimer();
    if (KZGPUTHREAD_DEFAULT_GRAPHICS_MODULE* scenes = L::Scenes(r)) scenes->Present(buffer);
    r->write_timing->present += Util_ReadTimer() - start;
  }
  if (buffer) {
    // Runs for a frame that was not drawn or presented too, so code waiting on a post callback is
    // not left behind by a lost device.
    for (GFX_FRAME_CALLBACK* c = buffer->post_head; c; c = c->next) c->function(buffer, c->data);
    buffer->post_head = buffer->post_tail = nullptr;
  }
}

// Called with the device held. Without the terminate flag it only reports: the exit code is
// written before quit_seen, so whoever sees the flag finds the code.
void Gfx_TestTerminate(GFX_GPU_THREAD* r) {
  if (!r || !r->quit) return;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!r->terminate_on_quit && !gpu_thread_local::terminate_on_quit) {
    Util_GetBootModuleData()->exit_code = r->exit_code;
    std::atomic_ref<int32_t>(m->quit_seen).store(1);
    return;
  }
  if (m->shared_device) r->module->ReleaseDevice();
  if (m->shared_d3d) r->module->ReleaseDirect3D();
  if (r->window) {
    Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_DESTROYING, nullptr);
    r->module->DestroyWindow();
  }
  // _Exit runs no destructors or exit handlers and need not flush streams, so the output is
  // written out first.
  std::fflush(nullptr);
  std::_Exit(r->exit_code);
}

// Applies only to the thread started here for module 0; otherwise there is no thread id to use.
void Gfx_SetGpuThreadProcessor(GFX_GPU_THREAD* r, int32_t processor) {
  if (!r || gpu_thread_local::module_index != 0 || !r->started) return;
  Gfx_SetThreadProcessor(r->threader.GetThreadId(), processor);
}

// Can be called before the record exists: Gfx_InitGpuThread clears the record's flag, but
// Gfx_TestTerminate accepts either one.
void Gfx_SetTerminateOnQuit(int32_t flag) {
  gpu_thread_local::terminate_on_quit = flag ? 1 : 0;
  if (GFX_GPU_THREAD* r = Gfx_GetModuleData()->gpu_thread) r->terminate_on_quit = flag ? 1 : 0;
}

int32_t Gfx_GetTerminateOnQuit() { return gpu_thread_local::terminate_on_quit; }

void Gfx_SetThreadName(const char* name) { Platform_SetCurrentThreadName(name); }

void Gfx_StopGpuThread(GFX_GPU_THREAD* r) {
  if (!r) return;
  // The device goes before the window it presents to, and both while the thread still runs, so
  // they are released on the thread that served them.
  Gfx_SendPacket(r, GFX_PACKET_RELEASE_DEVICE);
  Gfx_SendPacket(r, GFX_PACKET_DESTROY_WINDOW);
  if (r->started && gpu_thread_local::Threaded()) {
    Gfx_SendPacket(r, GFX_PACKET_QUIT);
    r->threader.Join();
    r->threader.Close();
  }
  // From here packets run on the submitting thread and a drain returns at once. The events and the
  // lock are closed only after the join, when the thread can no longer use them.
  r->started = 0;
  if (r->lock_step) Util_RemoveCallAllFunction(&Gfx_PumpWindowMessages);
  r->work_event.Close();
  r->done_event.Close();
  r->queue_lock.Destroy();
  gpu_thread_local::record_for_modules = nullptr;
}
