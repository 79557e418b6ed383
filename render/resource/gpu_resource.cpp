/*
 * Moves a device object from request to release through two words in its record, state and
 * request, changed by compare-exchange so that askers and the device thread need no lock. An asker
 * turns state 1 into 2 and posts the record. The device thread creates the object, fills the
 * waiting cells and, if a request is pending, moves the record on to the transfer list. Destroying
 * cancels the request, waits until the record is idle and hands the object to a spare on the
 * release list. The thread, device and frame queries go through a replaceable host table, and the
 * creation work through callbacks registered per type.
 */
#include "render/resource/gpu_resource.h"

#include <atomic>
#include <cstring>

#include "engine/thread/thread.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"

namespace gpu_resource_local {

// A record has this one link field for the creation and transfer lists alike, so it can sit on one
// of them at a time. Waiter cells use offset 0 instead, the cell itself being the link word.
constexpr uint32_t kListLink = offsetof(GFX_GPU_RESOURCE, link);

int32_t Load(const int32_t& word) { return std::atomic_ref<int32_t>(const_cast<int32_t&>(word)).load(); }
void Store(int32_t& word, int32_t value) { std::atomic_ref<int32_t>(word).store(value); }
// The value found: the exchange happened when it equals `expected`.
int32_t Cas(int32_t& word, int32_t expected, int32_t desired) {
  // On failure compare_exchange_strong overwrites expected with the value it met, and on success
  // expected already equals it, so both ways yield the earlier value. Cas(state, 4, 5) on a word
  // holding 6 returns 6 and changes nothing, which lets callers use a failed exchange as a read.
  std::atomic_ref<int32_t>(word).compare_exchange_strong(expected, desired);
  return expected;
}
GPU_HANDLE LoadObject(const GFX_GPU_RESOURCE* r) {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return std::atomic_ref<GPU_HANDLE>(const_cast<GPU_HANDLE&>(r->object)).load();
}
void StoreObject(GFX_GPU_RESOURCE* r, GPU_HANDLE object) {
  std::atomic_ref<GPU_HANDLE>(r->object).store(object);
  std::atomic_thread_fence(std::memory_order_seq_cst);
}
void StoreCell(uint32_t* cell, GPU_HANDLE value) {
  if (cell) std::atomic_ref<uint32_t>(*cell).store(value);
}

GFX_GPU_RESOURCE* Aliased(const GFX_GPU_RESOURCE* r) { return static_cast<GFX_GPU_RESOURCE*>(Window_FromOffset(r->tag)); }
// Walks a chain of aliases to the record that owns the object: an alias of an alias of a type 1
// record takes two hops. The limit of 64 ends the walk if aliases point at each other.
GFX_GPU_RESOURCE* Follow(GFX_GPU_RESOURCE* r) {
  for (int hops = 0; r && Load(r->type) == 7 && hops < 64; ++hops) r = Aliased(r);
  return r;
}
bool Empty(KZLOCKFREE_HEAD& h) { return static_cast<uint32_t>(std::atomic_ref<uint64_t>(h.value).load()) == 0; }
// Drops the registered cells without storing an object in them, so callers that still want a null
// in their own cell store it again afterwards, over the link the cell held.
void EmptyWaiters(GFX_GPU_RESOURCE* r) {
  while (Util_LockFreePop(&r->waiters, 0)) {
  }
}

// Indexed by record type. A null callback skips its step: without create the object is null,
// without transfer the request ends as done.
GFX_GPU_RESOURCE_TYPE types[GFX_GPU_RESOURCE_TYPES] = {};

// The frame cycle's GPU thread module.
GFX_GPU_RESOURCE_LISTS* FrameLists() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  return m->pipeline_running && m->gpu_thread ? &m->gpu_thread->resources : nullptr;
}
int32_t FrameRunning() { return Gfx_GetModuleData()->pipeline_running; }
// Threads other than the main one may wait at once. The main thread is refused while it is the one
// recording, and otherwise runs the frame hook before it waits.
int32_t FrameBeginWait() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = KZTHREAD_PLATFORM::GetCurrentThreadId();
  if (m->main_thread != self) return 1;
  if (m->recording && m->recording_thread == self) return 0;
  Gfx_CallFrameHook();
  return 1;
}
void FrameService() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->gpu_thread) return;
  Gfx_SendPacket(m->gpu_thread, GFX_PACKET_SERVICE);
  if (m->main_thread == KZTHREAD_PLATFORM::GetCurrentThreadId()) Gfx_CheckDeviceAtFrameStart(0);
}
void FrameWaitHook() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->wait_hook) m->wait_hook();
}
// An installed hook replaces the queueing altogether, so it takes over the duty of getting the
// object released.
void FrameReleaseHook(const GFX_GPU_RESOURCE* r) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (m->release_hook) m->release_hook(r);
  else Gfx_QueueDeferredRelease(FrameLists(), r);
}
uint32_t FrameLastReplayed() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  return m->gpu_thread ? std::atomic_ref<uint32_t>(m->gpu_thread->last_frame).load() : 0;
}
GPU_HANDLE FrameBackBuffer() {
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  GPU_HANDLE back = 0;
  // The device keeps its own reference: the handle stays valid after ours goes.
  if (device && device->GetBackBuffer(0, 0, &back) == GPU_OK && back) device->Release(back);
  return back;
}

const GFX_GPU_RESOURCE_HOST kDefaultHost = {FrameLists,     Gfx_IsDeviceThread,  Gfx_GetThreadDevice,
                                            FrameRunning,   FrameBeginWait,      FrameService,
                                            FrameWaitHook,  FrameLastReplayed,   FrameBackBuffer,
                                            FrameReleaseHook};
std::atomic<const GFX_GPU_RESOURCE_HOST*> host{&kDefaultHost};
const GFX_GPU_RESOURCE_HOST& Host() { return *host.load(); }
// A host may leave entries null. Here a missing entry reads as no device thread, and below as not
// being on it.
GFX_GPU_RESOURCE_LISTS* Lists() { return Host().lists ? Host().lists() : nullptr; }
int32_t OnDeviceThread() { return Host().is_device_thread && Host().is_device_thread(); }

// The state is stored last, behind the fence, so a thread that sees it non-zero also sees the
// type, tag, owner and object that go with it.
void Init(GFX_GPU_RESOURCE* r, void* owner, int32_t type, uint32_t tag, int32_t state, GPU_HANDLE object) {
  if (!r) return;
  std::memset(static_cast<void*>(r), 0, sizeof(*r));
  r->tag = tag;
  r->type = type;
  r->owner = static_cast<uint8_t*>(owner);
  r->object = object;
  std::atomic_thread_fence(std::memory_order_seq_cst);
  Store(r->state, state);
}

void Clear(GFX_GPU_RESOURCE* r) {
  std::memset(static_cast<void*>(r), 0, sizeof(*r));
  std::atomic_thread_fence(std::memory_order_seq_cst);
}

}  // namespace gpu_resource_local

int32_t Gfx_IsDeviceThread() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t self = KZTHREAD_PLATFORM::GetCurrentThreadId();
  if (Gfx_IsGpuThread()) return 1;
  // A borrowing thread counts only while the ownership word is 0 and the recorded owner id is its
  // own; a matching id alone is not enough.
  return std::atomic_ref<int32_t>(m->ownership).load() == 0 &&
         std::atomic_ref<uint32_t>(m->owner_thread_id).load() == self;
}

// Keeps the pointer, not a copy, so the table must outlive its use as host.
void Gfx_SetGpuResourceHost(const GFX_GPU_RESOURCE_HOST* h) {
  gpu_resource_local::host.store(h ? h : &gpu_resource_local::kDefaultHost);
}
const GFX_GPU_RESOURCE_HOST* Gfx_GetGpuResourceHost() { return gpu_resource_local::host.load(); }

void Gfx_InitGpuResource(GFX_GPU_RESOURCE* r, void* owner, uint32_t tag) { gpu_resource_local::Init(r, owner, 1, tag, 1, 0); }
void Gfx_InitGpuResourceType4(GFX_GPU_RESOURCE* r, void* owner) { gpu_resource_local::Init(r, owner, 4, 0, 1, 0); }
void Gfx_InitGpuResourceType5(GFX_GPU_RESOURCE* r, void* owner) { gpu_resource_local::Init(r, owner, 5, 0, 1, 0); }
// Starts in state 4 because there is nothing to create: the handle is asked of the host at each
// read, and the record's own field stays null.
void Gfx_InitBackBufferResource(GFX_GPU_RESOURCE* r, void* owner) { gpu_resource_local::Init(r, owner, 6, 0, 4, 0); }
// Starts in state 1 although it owns nothing. The creation pass then stores only the marker, and
// readers follow the tag to the aliased record.
void Gfx_InitAliasResource(GFX_GPU_RESOURCE* r, void* owner, GFX_GPU_RESOURCE* aliased) {
  gpu_resource_local::Init(r, owner, 7, Window_ToOffset(aliased), 1, 0);
}
// The object exists already, hence state 4. It stays the caller's: releasing a type 8 record
// clears the handle without calling the device.
void Gfx_InitWrappedResource(GFX_GPU_RESOURCE* r, void* owner, GPU_HANDLE object) {
  gpu_resource_local::Init(r, owner, 8, 0, 4, object);
}
int32_t Gfx_IsAliasResource(const GFX_GPU_RESOURCE* r) { return r && gpu_resource_local::Load(r->type) == 7; }

void Gfx_RegisterGpuResourceType(int32_t type, const GFX_GPU_RESOURCE_TYPE& callbacks) {
  if (type >= 0 && type < static_cast<int32_t>(GFX_GPU_RESOURCE_TYPES)) gpu_resource_local::types[type] = callbacks;
}

void Gfx_UnregisterGpuResourceType(int32_t type) {
  namespace L = gpu_resource_local;
  if (type < 0 || type >= static_cast<int32_t>(GFX_GPU_RESOURCE_TYPES)) return;
  GFX_GPU_RESOURCE_LISTS* pending = L::Lists();
  if (pending && L::Empty(pending->creation) && L::Empty(pending->transfer) && L::Empty(pending->release))
    pending = nullptr;  // nothing for the GPU thread to run first
  // Records still on the lists may need this type's callbacks, so the lists are run before the
  // entry is cleared. The device thread runs them itself; another thread gives it the chance
  // through the wait hook.
  if (pending && L::Host().module_running && L::Host().module_running()) {
    if (GFX_GPU_RESOURCE_LISTS* lists = pending; L::OnDeviceThread()) {
      Gfx_RunCreationList(lists);
      Gfx_RunTransferList(lists);
      Gfx_RunReleaseList(lists, L::Host().last_replayed_frame ? L::Host().last_replayed_frame() : 0);
    } else if (L::Host().wait_hook) {
      L::Host().wait_hook();
    }
  }
  L::types[type] = GFX_GPU_RESOURCE_TYPE{};
}

void Gfx_PushCreation(GFX_GPU_RESOURCE_LISTS* lists, GFX_GPU_RESOURCE* r) {
  if (lists && r) Util_LockFreePush(&lists->creation, r, gpu_resource_local::kListLink);
}

void Gfx_RequestGpuObject(GFX_GPU_RESOURCE* r, uint32_t frame, uint32_t* cell) {
  namespace L = gpu_resource_local;
  if (!r) {
    L::StoreCell(cell, 0);
    return;
  }
  const int alias = L::Load(r->type) == 7;
  // The aliased record is posted as well, since the alias's own creation pass makes no object. It
  // gets no cell, because the caller's cell is handled here.
  if (alias) Gfx_RequestGpuObject(L::Aliased(r), frame, nullptr);
  // Askers on any thread stamp it: the newest stamp wins.
  std::atomic_ref<uint32_t> last_use(r->last_use_frame);
  // Frame 0 leaves the stamp alone, so internal askers such as Gfx_GetGpuObject do not disturb the
  // age that the release list tests.
  if (frame != 0) last_use.store(frame);
  // A cell is written when creation completes, after this call returned:
  // only a window word the caller keeps can wait.
  const int waits = cell && !alias && Window_Contains(cell, sizeof(*cell));
  for (;;) {
    const int32_t state = L::Load(r->state);
    // States 4, 5 and 6 all have creation behind them, so a pending or running transfer does not
    // hold back the handle. It may still be null if creation failed without a lost device.
    if (state >= GFX_GPU_READY) {
      // A ready alias's own field holds only the marker: the cell is
      // replayed as a device handle, so it takes the aliased object.
      L::StoreCell(cell, alias || L::Load(r->type) == 6 ? Gfx_PeekGpuObject(r) : L::LoadObject(r));
      return;
    }
    L::StoreCell(cell, 0);
    // The cell is registered before the exchange. Once the record is posted the device thread may
    // finish it at any moment, and a cell pushed after that would miss the pass that fills the
    // waiters.
    if (waits) Util_LockFreePush(&r->waiters, cell, 0);
    const int32_t found = L::Cas(r->state, 1, 2);
    if (found == 0) {
      if (waits) L::EmptyWaiters(r);
      L::StoreCell(cell, 0);
      return;
    }
    if (found == 1) {
      GFX_GPU_RESOURCE_LISTS* lists = L::Lists();
      if (!lists) {
        // No device thread to take it: not posted.
        L::Cas(r->state, 2, 1);
        if (waits) L::EmptyWaiters(r);
        return;
      }
      // The waiters already registered (this cell among them) stay: an
      // asker that saw the post meanwhile counts on its cell being filled.
      Gfx_PushCreation(lists, r);
      return;
    }
    // The pass has not begun. It moves to state 3 before it pops the waiters, so it will find this
    // cell.
    if (found == 2) return;
    if (found == 3) {
      // The running pass may have emptied the waiters before this cell was pushed. Putting the
      // state back to 2 makes its closing exchange from 3 fail, and Gfx_FinishGpuObjectCreation
      // goes round again and fills the cell. The object is not made twice, as the second round
      // finds it in the record.
      const int32_t again = L::Cas(r->state, 3, 2);
      if (again == 0) {
        L::StoreCell(cell, 0);
        return;
      }
      if (again == 1) {
        L::EmptyWaiters(r);
        L::StoreCell(cell, 0);
        return;
      }
      if (again == 2 || again == 3) return;
    }
    // Ready meanwhile: the next pass reads the object itself.
    if (waits) L::EmptyWaiters(r);
  }
}

// Returns 0 only when no object came out and the device reports that it is not usable, which tells
// the caller to go back to state 1 for a later attempt. A null object on a working device returns
// 1 and the record becomes ready with a null handle.
int32_t Gfx_CreateGpuObjectNow(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  const int32_t type = L::Load(r->type);
  if (type < 1 || type > 5) return 1;
  // A create callback that leaves this alone gets an upload; it must write 0 to go without.
  int32_t needs = 1;
  GPU_HANDLE object = 0;
  if (L::types[type].create) object = L::types[type].create(r->owner.get(), &needs);
  L::StoreObject(r, object);
  if (object) {
    // Runs in state 3, so scheduling stores request 2 and sets the state back to 2. The caller's
    // exchange from 3 then finds 2 and repeats; its second round sees the request, picks state 5
    // and pushes the record for transfer.
    if (needs) Gfx_ScheduleTransfer(r, 0);
    return 1;
  }
  GPU_DEVICE* device = L::Host().device ? L::Host().device() : nullptr;
  if (device && device->TestCooperativeLevel() != GPU_OK) return 0;
  return 1;
}

int32_t Gfx_GetGpuResourceState(const GFX_GPU_RESOURCE* r) {
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(r->state)).load(std::memory_order_acquire);
}

void Gfx_FinishGpuObjectCreation(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  for (;;) {
    // Taking 2 to 3 claims the record for this pass. Any other state means there is nothing to
    // create, and the record is left as it is.
    if (L::Cas(r->state, 2, 3) != 2) return;
    int32_t next = L::Load(r->request) != 0 ? 5 : 4;
    if (L::Load(r->type) == 7) {
      L::StoreObject(r, GFX_GPU_ALIAS_MARKER);
    } else if (!L::LoadObject(r) && !Gfx_CreateGpuObjectNow(r)) {
      // The waiting cells still get the null handle below. A new request is needed to post the
      // record again.
      next = 1;
    }
    const GPU_HANDLE object = L::LoadObject(r);
    while (void* cell = Util_LockFreePop(&r->waiters, 0)) L::StoreCell(static_cast<uint32_t*>(cell), object);
    // Finding 2 means an asker or a transfer request arrived during the pass, after the waiters or
    // the request word may have been read, so both are read again.
    const int32_t found = L::Cas(r->state, 3, next);
    if (found == 2) continue;
    if (found == 3 && next == 5)
      if (GFX_GPU_RESOURCE_LISTS* lists = L::Lists()) Util_LockFreePush(&lists->transfer, r, L::kListLink);
    return;
  }
}

// Merges a request into the word. A pending 1 or 2 keeps its place against a new 1 or 2 and yields
// only to 4; a cancelled word stays cancelled; a running 3 is replaced, so that the end of that
// run finds the word changed and does not clear the new request.
void Gfx_SetTransferRequest(GFX_GPU_RESOURCE* r, int32_t value) {
  namespace L = gpu_resource_local;
  for (;;) {
    const int32_t found = L::Cas(r->request, 0, value);
    if (found == 0 || found == 4) return;
    if (found == 1 || found == 2) {
      if (value != 4 || L::Cas(r->request, found, 4) == found) return;
      continue;
    }
    if (found == 3) {
      if (L::Cas(r->request, 3, value) == 3) return;
      continue;
    }
    return;
  }
}

void Gfx_ScheduleTransfer(GFX_GPU_RESOURCE* r, int32_t read_back) {
  namespace L = gpu_resource_local;
  const int32_t value = read_back ? 1 : 2;
  r = L::Follow(r);
  if (!r) return;
  for (;;) {
    // Both a claim and a read: from state 4 it takes the right to push the record, and from any
    // other state it changes nothing and tells which case applies.
    const int32_t state = L::Cas(r->state, 4, 5);
    switch (state) {
      case 0:
        return;
      case 1:
      case 2:
        Gfx_SetTransferRequest(r, value);
        // Writes back the value it expects, purely to check that the state has not moved. If it
        // has not, the creation pass is still to come and will read the request; if it has, the
        // request may have been missed and the loop decides anew.
        if (L::Cas(r->state, state, state) == state) return;
        continue;
      case 3: {
        Gfx_SetTransferRequest(r, value);
        // The creation pass may have read the request word already, so it is sent round again. A
        // result of 1 also ends here: creation failed, and the request waits for the next attempt.
        if (L::Cas(r->state, 3, 2) <= 3) return;
        continue;
      }
      case 4:
        // The request is stored before the push, so the device thread finds it when it pops the
        // record.
        Gfx_SetTransferRequest(r, value);
        if (GFX_GPU_RESOURCE_LISTS* lists = L::Lists()) Util_LockFreePush(&lists->transfer, r, L::kListLink);
        return;
      case 5: {
        const int32_t request = L::Cas(r->request, 3, value);
        // Can occur while another thread has taken state 5 but not yet stored its request. Storing
        // ours and looking again settles which of the two stands.
        if (request == 0) {
          Gfx_SetTransferRequest(r, value);
          continue;
        }
        // A request is already pending and keeps its place: ours is merged
        // into it here, at the exchange. Merging again later could find it
        // run and ended, store ours afresh and leave it on no list.
        if (request == 1 || request == 2) return;
        if (request == 3) continue;
        return;
      }
      case 6: {
        // Taking 6 back to 5 makes the running transfer's closing exchange fail, so it neither
        // marks the record idle nor pushes it. This thread then does the one push for the next
        // run.
        const int32_t found = L::Cas(r->state, 6, 5);
        if (found == 6) {
          Gfx_SetTransferRequest(r, value);
          if (GFX_GPU_RESOURCE_LISTS* lists = L::Lists()) Util_LockFreePush(&lists->transfer, r, L::kListLink);
          return;
        }
        if (found == 5) return;
        continue;
      }
      default:
        return;
    }
  }
}

void Gfx_RequestTransfer(GFX_GPU_RESOURCE* r, int32_t direction) {
  namespace L = gpu_resource_local;
  r = L::Follow(r);
  if (!r) return;
  // Off the device thread this is all that happens. On it, the work is also run at once, except in
  // state 1, where the request waits until somebody asks for the object.
  Gfx_ScheduleTransfer(r, direction == GFX_TRANSFER_READ_BACK);
  if (!L::OnDeviceThread()) return;
  const int32_t state = L::Load(r->state);
  if (state == 2) Gfx_GetGpuObject(r);
  else if (state == 5)
    if (GFX_GPU_RESOURCE_LISTS* lists = L::Lists()) Gfx_RunTransferList(lists);
}

int32_t Gfx_CompleteTransfer(GFX_GPU_RESOURCE* r, KZLOCKFREE_HEAD* requeue) {
  namespace L = gpu_resource_local;
  // Read before the state is claimed and checked by the second exchange, so the callback runs for
  // the request that was really there. An upload takes the request through 2, 3, 0 and the state
  // through 5, 6, 4.
  const int32_t request = L::Load(r->request);
  if (L::Cas(r->state, 5, 6) != 5) return 1;
  const int32_t running = request == 4 ? 4 : 3;
  if (L::Cas(r->request, request, running) != request) {
    // Changed meanwhile: the record is ready again and a later post runs it.
    L::Cas(r->state, 6, 4);
    return 1;
  }
  int32_t result = 1, lost = 0;
  const int32_t type = L::Load(r->type);
  if ((request == 1 || request == 2) && type >= 0 && type < static_cast<int32_t>(GFX_GPU_RESOURCE_TYPES) &&
      L::types[type].transfer)
    result = L::types[type].transfer(r->owner.get(), request == 1 ? GFX_TRANSFER_READ_BACK : GFX_TRANSFER_UPLOAD, &lost);
  // A cancelled request stays 4, so later transfer requests on the record are refused too.
  const int32_t end = request <= 2 ? 0 : request;
  int32_t next = 4;
  if (!result && lost) {
    // A lost device restores the original request and state 5, and the record goes on the requeue
    // list for another try. A failure without loss ends the request like a success.
    if (L::Cas(r->request, running, request) == running && request != 4) next = 5;
  } else {
    L::Cas(r->request, running, end);
  }
  if (L::Cas(r->state, 6, next) == 6 && next == 5 && requeue) Util_LockFreePush(requeue, r, L::kListLink);
  return result;
}

GPU_HANDLE Gfx_PeekGpuObject(const GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  if (!r) return 0;
  const int32_t type = L::Load(r->type);
  // The back buffer is fetched on each call, since the record does not hold its handle. Unlike
  // Gfx_GetGpuObject, this function posts nothing and may return null for an object not yet made.
  if (type == 6) return L::Host().back_buffer ? L::Host().back_buffer() : 0;
  if (type == 7) return Gfx_PeekGpuObject(L::Follow(const_cast<GFX_GPU_RESOURCE*>(r)));
  return L::LoadObject(r);
}

GPU_HANDLE Gfx_GetGpuObject(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  if (!r) return 0;
  const int32_t type = L::Load(r->type);
  if (type == 6) return Gfx_PeekGpuObject(r);
  if (type == 7) return Gfx_GetGpuObject(L::Follow(r));
  GFX_GPU_RESOURCE_LISTS* lists = L::Lists();
  // The object is read from the record once ready: no cell on this stack.
  Gfx_RequestGpuObject(r, 0, nullptr);
  for (int pass = 0; pass < 64; ++pass) {
    switch (L::Load(r->state)) {
      case 2:
      case 3:
        // An empty list means this thread cannot advance the record, so it gives up instead of
        // spinning.
        if (!lists || !Gfx_RunCreationList(lists)) return 0;
        continue;
      case 4:
      case 6:
        return L::LoadObject(r);
      case 5:
        if (lists) Gfx_RunTransferList(lists);
        return L::LoadObject(r);
      default:
        return 0;
    }
  }
  return 0;
}

void Gfx_WaitForTransfer(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  r = L::Follow(r);
  if (!r) return;
  // Only posts: nothing registers a cell that outlives this call.
  Gfx_RequestGpuObject(r, 0, nullptr);
  Gfx_RequestGpuObject(r, 0, nullptr);
  if (L::Load(r->request) == 0) return;
  // The device thread has to do the work itself: waiting for itself would not end.
  if (L::OnDeviceThread()) {
    if (GFX_GPU_RESOURCE_LISTS* lists = L::Lists()) {
      Gfx_RunCreationList(lists);
      Gfx_RunTransferList(lists);
    }
    return;
  }
  if (!L::Lists() || !L::Host().service) return;  // no GPU thread to wait on
  // A refused wait returns with the transfer still pending. Otherwise the loop below sends service
  // packets until the request word is 0, the record is emptied or the lists go away.
  if (L::Host().begin_wait && !L::Host().begin_wait()) return;
  while (L::Load(r->request) != 0 && L::Load(r->state) != 0 && L::Lists()) L::Host().service();
}

void Gfx_DestroyGpuResource(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  if (!r || L::Load(r->state) == 0) return;
  for (;;) {
    // Cancelling first means a transfer still posted is popped without calling its callback. The
    // record passes from 5 through 6 to 4, where the loop below can take it.
    const int32_t found = L::Cas(r->request, 0, 4);
    if (found == 0 || found == 4) break;
    if (found >= 1 && found <= 3) {
      if (L::Cas(r->request, found, 4) == found) break;
      continue;
    }
    break;
  }
  const int running = L::Host().module_running && L::Host().module_running();
  for (;;) {
    // The exchange to 0 picks one destroyer: a second caller finds 0 and returns, so the object is
    // handed over once. State 1 has no object to hand over and is simply cleared.
    const int32_t found = L::Cas(r->state, 4, 0);
    if (found == 0) return;
    if (found == 1) {
      const int32_t again = L::Cas(r->state, 1, 0);
      if (again == 0) return;
      if (again == 1) {
        L::Clear(r);
        return;
      }
      continue;
    }
    if (found == 4) {
      // The hand-over comes before the clear because it reads type, object and last use from this
      // record.
      if (running) {
        if (L::Host().release_hook) L::Host().release_hook(r);
        else Gfx_QueueDeferredRelease(L::Lists(), r);
      }
      L::Clear(r);
      return;
    }
    // The device thread has work on it: let it finish first.
    if (!running || !L::Lists()) {
      // No device thread exists to finish it: nothing reads the record.
      L::Clear(r);
      return;
    }
    if (L::OnDeviceThread()) {
      Gfx_RunCreationList(L::Lists());
      Gfx_RunTransferList(L::Lists());
    } else if (L::Host().wait_hook) {
      L::Host().wait_hook();
    }
  }
}

void Gfx_CopyGpuResourceIdentity(GFX_GPU_RESOURCE* spare, const GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  spare->type = L::Load(r->type);
  spare->object = L::LoadObject(r);
  spare->last_use_frame = std::atomic_ref<uint32_t>(const_cast<uint32_t&>(r->last_use_frame)).load();
  // The spare can outlive the object that embeds the record, so the owner is dropped. Release
  // callbacks must manage with the handle, the type and, for type 1, the tag.
  spare->tag = spare->type == 1 ? r->tag : 0;
  spare->owner = nullptr;
}

void Gfx_ReleaseGpuObject(GFX_GPU_RESOURCE* spare) {
  namespace L = gpu_resource_local;
  // Types 6 and 7 match no branch, since neither owns an object; an alias's marker therefore does
  // not reach the device.
  const int32_t type = spare->type;
  if (type == 1 || type == 4 || type == 5) {
    if (L::types[type].release) L::types[type].release(spare, spare->object);
  } else if (type == 2 || type == 3) {
    GPU_DEVICE* device = L::Host().device ? L::Host().device() : nullptr;
    if (device && spare->object) device->Release(spare->object);
  } else if (type == 8) {
    spare->object = 0;
  }
}

void Gfx_ReinitGpuResource(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  if (!r) return;
  // Taken before the destroy, which zeroes the record; the type, owner, tag and aliased record are
  // read from the copy afterwards. Types 2 and 3 have no initialiser here and stay cleared.
  const GFX_GPU_RESOURCE copy = *r;
  Gfx_DestroyGpuResource(r);
  void* owner = copy.owner.get();
  switch (copy.type) {
    case 1: Gfx_InitGpuResource(r, owner, copy.tag); break;
    case 4: Gfx_InitGpuResourceType4(r, owner); break;
    case 5: Gfx_InitGpuResourceType5(r, owner); break;
    case 6: Gfx_InitBackBufferResource(r, owner); break;
    case 7: Gfx_InitAliasResource(r, owner, L::Aliased(&copy)); break;
    case 8: Gfx_InitWrappedResource(r, owner, 0); break;
    default: break;
  }
}

void Gfx_DetachAliasResource(GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  if (!r || L::Load(r->type) != 7) return;
  // Owner and target are saved before the destroy wipes them. The record then starts over as one
  // of the target's type with an object of its own still to be created; it does not inherit the
  // target's handle.
  void* owner = r->owner.get();
  GFX_GPU_RESOURCE* aliased = L::Aliased(r);
  Gfx_DestroyGpuResource(r);
  switch (aliased ? L::Load(aliased->type) : 0) {
    case 1: Gfx_InitGpuResource(r, owner, aliased->tag); break;
    case 4: Gfx_InitGpuResourceType4(r, owner); break;
    case 5: Gfx_InitGpuResourceType5(r, owner); break;
    case 6: Gfx_InitBackBufferResource(r, owner); break;
    default: break;
  }
}

void Gfx_InitGpuResourceLists(GFX_GPU_RESOURCE_LISTS* lists) {
  if (!lists) return;
  // Forgets whatever the lists held, so it must run before any thread uses them.
  std::memset(static_cast<void*>(lists), 0, sizeof(*lists));
  for (GFX_GPU_RESOURCE& s : lists->spares) Util_LockFreePush(&lists->free, &s, gpu_resource_local::kListLink);
}

int32_t Gfx_RunCreationList(GFX_GPU_RESOURCE_LISTS* lists) {
  int32_t taken = 0;
  // The pop frees the link field before the record is finished, which matters because finishing
  // may push the same record on the transfer list through that field. Records posted during the
  // pass are taken too.
  while (void* r = Util_LockFreePop(&lists->creation, gpu_resource_local::kListLink)) {
    Gfx_FinishGpuObjectCreation(static_cast<GFX_GPU_RESOURCE*>(r));
    ++taken;
  }
  return taken;
}

int32_t Gfx_RunTransferList(GFX_GPU_RESOURCE_LISTS* lists) {
  namespace L = gpu_resource_local;
  // Records to retry are gathered here and put back after the loop. Pushed straight back, they
  // would be popped again at once and the loop would not end while the device is lost.
  KZLOCKFREE_HEAD requeue{};
  int32_t taken = 0;
  while (void* r = Util_LockFreePop(&lists->transfer, L::kListLink)) {
    Gfx_CompleteTransfer(static_cast<GFX_GPU_RESOURCE*>(r), &requeue);
    ++taken;
  }
  while (void* r = Util_LockFreePop(&requeue, L::kListLink)) Util_LockFreePush(&lists->transfer, r, L::kListLink);
  return taken;
}

void Gfx_RunReleaseList(GFX_GPU_RESOURCE_LISTS* lists, uint32_t frame) {
  namespace L = gpu_resource_local;
  KZLOCKFREE_HEAD keep{};
  while (void* node = Util_LockFreePop(&lists->release, L::kListLink)) {
    GFX_GPU_RESOURCE* spare = static_cast<GFX_GPU_RESOURCE*>(node);
    // The signed difference keeps working when the frame counter wraps. With frame 100, last uses
    // 100 to 103 give ages 0 to -3 and are kept, while 99 gives 1 and 104 gives -4, and both are
    // released. A last use of 0 means not stamped and is released at once.
    const int32_t age = static_cast<int32_t>(frame - spare->last_use_frame);
    if (spare->last_use_frame != 0 && age <= 0 && age > -4) {
      Util_LockFreePush(&keep, spare, L::kListLink);
      continue;
    }
    Gfx_ReleaseGpuObject(spare);
    std::memset(static_cast<void*>(spare), 0, sizeof(*spare));
    Util_LockFreePush(&lists->free, spare, L::kListLink);
  }
  while (void* node = Util_LockFreePop(&keep, L::kListLink)) Util_LockFreePush(&lists->release, node, L::kListLink);
}

void Gfx_QueueDeferredRelease(GFX_GPU_RESOURCE_LISTS* lists, const GFX_GPU_RESOURCE* r) {
  namespace L = gpu_resource_local;
  if (!lists || !r) return;
  for (;;) {
    if (void* node = Util_LockFreePop(&lists->free, L::kListLink)) {
      GFX_GPU_RESOURCE* spare = static_cast<GFX_GPU_RESOURCE*>(node);
      // Copies what release needs, so the caller may clear or discard its record as soon as this
      // returns.
      Gfx_CopyGpuResourceIdentity(spare, r);
      spare->state = 4;
      Util_LockFreePush(&lists->release, spare, L::kListLink);
      return;
    }
    // All spares are in use. Running the release list frees those whose frames have been replayed,
    // and the loop then tries again.
    if (L::OnDeviceThread()) {
      Gfx_RunReleaseList(lists, L::Host().last_replayed_frame ? L::Host().last_replayed_frame() : 0);
    } else if (L::Host().service) {
      L::Host().service();
    } else {
      return;
    }
  }
}

void Gfx_DeferGpuRelease(int32_t type, GPU_HANDLE object) {
  if ((type != 2 && type != 3) || !object) return;
  // A stack record will do, as queueing copies it into a spare. Its last use stays 0, so the next
  // release pass takes the object without an age test.
  GFX_GPU_RESOURCE transient{};
  transient.type = type;
  transient.state = 4;
  transient.object = object;
  Gfx_QueueDeferredRelease(gpu_resource_local::Lists(), &transient);
}
