/*
 * Writes all or a span of the live replay recording to temporary files, reads them back and
 * restores them, and can park the whole recording in a file of its own. A request is kept in
 * pending and args and started when the store is idle, so that operations take turns with the
 * shared buffer. File commands run on the file thread; their completions move the write, read and
 * parked state numbers, and the update steps the store on from those. Online, an operation that
 * succeeds ends with a wait for the other machines.
 */
#include "presentation/replay/clip_store.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"
#include "engine/file/file_thread.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace clip_store_local {

// write_state and parked_state share their end: 5 is finished, 6 waiting for the other machines, 7
// failed. In write_state 0 is an output to create, 1 creating, 2 outputs ready, 3 writing and 4
// closing. In parked_state 0 is nothing parked, 1 parked, 2 creating or reading, 3 writing and 4
// closing. read_state differs: 0 done, 1 failed, 2 on the file thread, 3 landed, 4 waiting for the
// others, 5 cancelled.
REPLAY_CLIP_STORE g{};
REPLAY_CLIP_STORE_SERVICES services{};
// The handles live beside the state: a handle is not a plain record.
KZFILEHANDLE outputs[REPLAY_CLIP_KINDS];
KZFILEHANDLE read_file;
KZFILEHANDLE parked_file;
constexpr uint32_t kTmpHash = "TMP:"_kzhash;
constexpr uint32_t kFileHash = 0x434C5053u;  // this file's allocations
constexpr char16_t kParkedName[] = u"TMP:tcurrent.tr";
constexpr char16_t kCreateText[] = u"MPB";

FILE_THREAD* Thread() { return File_GetFileThread(); }
// A missing service counts as offline here and as reached below, so without services no sync wait
// holds the store up.
bool Online() { return services.Online_IsGameInProgress && services.Online_IsGameInProgress(); }
bool Reached() { return !services.Online_IsSyncPointReached || services.Online_IsSyncPointReached(REPLAY_CLIP_SYNC_POINT); }
void Consume() {
  if (services.Online_ConsumeSyncPoint) services.Online_ConsumeSyncPoint(REPLAY_CLIP_SYNC_POINT);
  g.sync_timer = 0.0f;
}
// The wait loops here have to call this, since the file completions it delivers change the state
// they test.
void Pump() {
  if (services.Main_RunUpdatePass) services.Main_RunUpdatePass();
  else File_DeliverFileCommandCompletion();
}

// One step of the wait for the other machines; true when it is over.
bool WaitOthers(float dt) {
  // Giving up clears sync_active until the store is opened again: later waits end at once, and an
  // online read is refused.
  if (!g.sync_active) return true;
  g.in_wait = 1;
  g.sync_timer += dt;
  if (Reached() || g.sync_timer > REPLAY_CLIP_SYNC_SECONDS) {
    if (!Reached()) g.sync_active = 0;  // given up: the others took too long
    g.in_wait = 0;
    return true;
  }
  return false;
}

bool LiveReady() {
  const REPLAY_DOCUMENT* d = Replay_GetLiveDocument();
  return d && Replay_GetLiveStream() && Replay_GetLiveDocumentSize() > 0;
}
uint32_t WholeSize() { return Replay_GetClipFileSize(); }

// The history block in its saved form, then the live document.
bool FillWhole() {
  const uint32_t size = Replay_GetLiveDocumentSize();
  if (!g.buffer || WholeSize() > g.buffer_size) return false;
  const uint32_t history = Replay_GetClipHistorySize();
  // The conversion is done on the live block itself, so it has to be turned back straight after
  // the copy.
  Replay_MakeHistoryRelative();
  std::memcpy(g.buffer, Replay_GetHistoryBlock(), history);
  Replay_MakeHistoryAbsolute();
  // Replay_RestoreClipBytes relies on this layout: history first, document right behind it.
  std::memcpy(g.buffer + history, Replay_GetLiveDocument(), size);
  g.bytes = WholeSize();
  return true;
}

bool FillSpan(float start, float end) {
  REPLAY_STREAM* live = Replay_GetLiveStream();
  const uint32_t n = Replay_MeasureSpan(live, 0, start, end, nullptr);
  // buffer_size is 0 when there is no buffer, so a missing buffer is turned away here too.
  if (!n || n > g.buffer_size) return false;
  REPLAY_STREAM* target = Replay_InitStream(g.buffer, n);
  if (!target || !Replay_ExtractSpan(target, live, start, end, 0, nullptr)) return false;
  g.bytes = n;
  return true;
}

// ------------------------------------------------ file-thread completions

bool HandleOk(uintptr_t handle) {
  const KZFILEHANDLE* h = reinterpret_cast<const KZFILEHANDLE*>(handle);
  return h && h->error_code == KZFILE_SUCCESS_HASH;
}

void OnDeleted(uintptr_t, uintptr_t) { g.sweep_state = 0; }

void OnCreated(KZFILEDEVICE*, uintptr_t handle, uintptr_t) {
  const KZFILEHANDLE* h = reinterpret_cast<const KZFILEHANDLE*>(handle);
  g.write_state = h && h->mode != KZFILEHANDLE_MODE_CLOSED ? 5 : 7;
}

void OnWriteClosed(KZFILEDEVICE*, uintptr_t handle, uintptr_t user) {
  g.written_number = static_cast<int32_t>(user);
  g.write_state = HandleOk(handle) ? 5 : 7;
}

void OnWritten(KZFILEDEVICE*, uintptr_t handle, uintptr_t user) {
  KZFILEHANDLE* h = reinterpret_cast<KZFILEHANDLE*>(handle);
  const bool ok = HandleOk(handle);
  // The same handle goes straight on to its close. If that cannot be queued it is closed here, and
  // the write counts as failed even when the data landed.
  if (!ok || !Thread()->QueueClose(h, OnWriteClosed, user)) {
    g.write_state = 7;
    if (h) h->Close();
    return;
  }
  g.write_state = 4;
  g.last_written[g.current_kind] = static_cast<int32_t>(user);
}

void OnKindClosed(KZFILEDEVICE*, uintptr_t, uintptr_t) { g.write_state = 5; }

void OnReadClosed(KZFILEDEVICE*, uintptr_t, uintptr_t ok) {
  if (g.read_state == 5) return;  // cancelled: nothing is restored
  // ok is the result of the read, carried through the close as its user value. The restore waits
  // for the close, and a failed read and bytes that do not check out both end as 1.
  if (!ok || (g.apply_after_read && !Replay_RestoreClipBytes(g.buffer, g.bytes))) {
    g.read_state = 1;
    return;
  }
  g.read_state = 3;
}

void OnRead(KZFILEDEVICE*, uintptr_t handle, uintptr_t) {
  KZFILEHANDLE* h = reinterpret_cast<KZFILEHANDLE*>(handle);
  const uintptr_t ok = HandleOk(handle) ? 1 : 0;
  if (!Thread()->QueueClose(h, OnReadClosed, ok)) {
    if (h) h->Close();
    if (g.read_state != 5) g.read_state = 1;
  }
}

void OnParkClosed(KZFILEDEVICE*, uintptr_t handle, uintptr_t) { g.parked_state = HandleOk(handle) ? 5 : 7; }

void OnParkWritten(KZFILEDEVICE*, uintptr_t handle, uintptr_t) {
  if (!HandleOk(handle) || !Thread()->QueueClose(&parked_file, OnParkClosed, 0)) {
    parked_file.Close();
    g.parked_state = 7;
    return;
  }
  g.parked_state = 4;
}

void OnParkCreated(KZFILEDEVICE*, uintptr_t handle, uintptr_t) {
  const KZFILEHANDLE* h = reinterpret_cast<const KZFILEHANDLE*>(handle);
  // The park runs as a chain of create, write and close, each queued by the completion before it;
  // the shared buffer must keep its bytes until the write has landed.
  if (!h || h->mode == KZFILEHANDLE_MODE_CLOSED ||
      !Thread()->QueueWrite(&parked_file, g.buffer, 0, g.bytes, OnParkWritten, 0)) {
    parked_file.Close();
    g.parked_state = 7;
    return;
  }
  g.parked_state = 3;
}

void OnUnparkClosed(KZFILEDEVICE*, uintptr_t, uintptr_t ok) {
  if (!ok || (g.apply_after_read && !Replay_RestoreClipBytes(g.buffer, g.bytes))) {
    g.parked_state = 7;
    return;
  }
  g.parked_state = 5;
}

void OnUnparkRead(KZFILEDEVICE*, uintptr_t handle, uintptr_t) {
  const uintptr_t ok = HandleOk(handle) ? 1 : 0;
  if (!Thread()->QueueClose(&parked_file, OnUnparkClosed, ok)) {
    parked_file.Close();
    g.parked_state = 7;
  }
}

// ------------------------------------------------------------ operations

bool Name(int32_t kind, int32_t number, char16_t* out) {
  return Replay_FormatClipFileName(kind, number, out, FILE_THREAD_PATH_CHARS);
}

void StartPending();

void StartWrite() {
  const auto& a = g.args;
  // In the idle state, write_state 2 means that each kind has its output file open already. A
  // request that cannot run is answered with -1, so the caller still gets its completion.
  if (!g.open || !Replay_IsClipDeviceReady() || !LiveReady() || g.write_state != 2 || a.file_number >= REPLAY_CLIP_MAX_FILES ||
      a.file_number < 0 || a.kind < 0 || a.kind >= REPLAY_CLIP_KINDS) {
    if (a.completion) a.completion(-1, a.kind);
    return;
  }
  g.state = 3;
  g.current_kind = a.kind;
  g.completion = a.completion;
  g.write_state = 3;
  // The output written below was created earlier, under the next number as it stood then. The
  // value stored here names the file opened once this write is over.
  g.next_file_number[a.kind] = a.next_file_number;
  // Two negative times ask for the whole recording with its history; otherwise the span alone is
  // copied, so -1 and -1 saves everything and 2 and 5 saves a span.
  const bool filled = a.start < 0.0f && a.end < 0.0f ? FillWhole() : FillSpan(a.start, a.end);
  if (!filled || !Thread()->QueueWrite(&outputs[a.kind], g.buffer, 0, g.bytes, OnWritten,
                                       static_cast<uintptr_t>(a.file_number)))
    g.write_state = 7;
}

void StartRead() {
  const auto& a = g.args;
  g.state = 4;
  g.current_kind = a.kind;
  g.read_state = 2;
  g.bytes = static_cast<uint32_t>(a.size);
  g.apply_after_read = a.apply;
  char16_t path[FILE_THREAD_PATH_CHARS];
  if (static_cast<uint32_t>(a.size) > g.buffer_size || !Name(a.kind, a.file_number, path) ||
      !File_GetFileSystem().OpenForRead(&read_file, path)) {
    g.read_state = 1;
    return;
  }
  if (!Thread()->QueueRead(&read_file, g.buffer, 0, g.bytes, OnRead, 0)) {
    read_file.Close();
    g.read_state = 1;
    return;
  }
  // value holds no_wait. A blocking read waits here; pending is already clear, so the updates run
  // by the wait do not start it a second time.
  if (!a.value) Replay_WaitClipStore();
}

void StartPark() {
  if (!g.open || !Replay_IsClipDeviceReady() || !LiveReady() || g.parked_state != 0 || g.state != 0) return;
  g.state = 5;
  g.parked_state = 2;
  if (!FillWhole() || !Thread()->QueueCreateForWrite(&parked_file, kParkedName, kCreateText, OnParkCreated, 0))
    g.parked_state = 7;
}

void StartUnpark() {
  if (g.parked_state != 1) return;
  g.state = 6;
  g.parked_state = 2;
  g.apply_after_read = g.args.apply;
  // The size of the parked file is worked out anew, so the live document must keep its size
  // between parking and unparking.
  g.bytes = WholeSize();
  if (g.bytes > g.buffer_size || !File_GetFileSystem().OpenForRead(&parked_file, kParkedName)) {
    g.parked_state = 7;
    return;
  }
  if (!Thread()->QueueRead(&parked_file, g.buffer, 0, g.bytes, OnUnparkRead, 0)) {
    parked_file.Close();
    g.parked_state = 7;
  }
}

void StartCloseKind() {
  const int32_t k = g.args.kind;
  g.state = 7;
  g.current_kind = k;
  g.write_state = 4;
  // Numbering starts over: the idle step finds this output closed and creates it again as file 0.
  g.next_file_number[k] = 0;
  g.last_written[k] = 0;
  g.largest_size[k] = 0;
  if (!Thread()->QueueClose(&outputs[k], OnKindClosed, 0)) g.write_state = 5;  // nothing open: closed already
}

void StartPending() {
  if (g.state != 0 || !g.pending) return;
  const int32_t op = g.pending;
  g.pending = 0;
  switch (op) {
    case 3: StartWrite(); break;
    case 4: StartRead(); break;
    case 5: StartPark(); break;
    case 6: StartUnpark(); break;
    case 7: StartCloseKind(); break;
    default: break;
  }
}

void Sweep() {
  if (!Replay_IsClipDeviceReady() || g.sweep_state == 2 || g.sweep_number >= REPLAY_CLIP_MAX_FILES) return;
  // The kind is advanced before use, so the sweep starts at kind 1, number 0; Replay_OpenClipStore
  // deletes kind 0, number 0 itself. At most one deletion is queued per call, and its result is
  // ignored.
  if (++g.sweep_kind >= REPLAY_CLIP_KINDS) {
    g.sweep_kind = 0;
    ++g.sweep_number;
  }
  char16_t path[FILE_THREAD_PATH_CHARS];
  if (Name(g.sweep_kind, g.sweep_number, path) && Thread()->QueueDeleteFile(path, OnDeleted, 0)) g.sweep_state = 2;
}

// The write machine's synchronised end: done -> waiting -> over.
bool SyncedEnd(int32_t* machine, float dt) {
  // Consuming the sync point also zeroes the timer, so it happens once, on the way from 5 to 6.
  // With no sync active the wait is over in the same step.
  if (*machine == 5) {
    Consume();
    *machine = 6;
  }
  return *machine == 6 && WaitOthers(dt);
}

// The states are 0 idle, 1 the wait after opening, 2 creating an output, 3 writing, 4 reading, 5
// parking, 6 unparking and 7 closing a kind. The numbers from 3 on match those in pending.
void Step(float dt) {
  switch (g.state) {
    case 0:
      if (!Replay_IsClipDeviceReady()) {
        // A write taken before the device failed is answered, never left.
        if (g.pending == 3) StartPending();
        break;
      }
      for (int32_t k = 0; k < REPLAY_CLIP_KINDS; ++k) {
        // Outputs are opened ahead, one per kind, and this step opens a missing one before it
        // turns to a pending request.
        if (outputs[k].mode != KZFILEHANDLE_MODE_CLOSED) continue;
        g.current_kind = k;
        g.write_state = 0;
        g.state = 2;
        return;
      }
      if (g.write_state == 2) StartPending();
      break;
    case 1:
      if (WaitOthers(dt)) g.state = 0;
      break;
    case 2: {
      const int32_t k = g.current_kind;
      if (g.write_state == 0) {
        char16_t path[FILE_THREAD_PATH_CHARS];
        Name(k, g.next_file_number[k], path);
        g.write_state = 1;
        if (!Thread()->QueueCreateForWrite(&outputs[k], path, kCreateText, OnCreated, static_cast<uintptr_t>(k)))
          g.write_state = 0;
      } else if (g.write_state == 7) {
        g.state = 0;  // failed: the device stays not ready until the store reopens
      } else if (g.write_state == 2) {
        g.state = 0;
      } else if (SyncedEnd(&g.write_state, dt)) {
        g.write_state = 2;
      }
      break;
    }
    case 3:
      if (g.write_state == 7) {
        g.state = 0;
        if (g.completion) g.completion(-1, g.current_kind);
      } else if (SyncedEnd(&g.write_state, dt)) {
        const int32_t k = g.current_kind;
        if (g.bytes > g.largest_size[k]) g.largest_size[k] = g.bytes;
        // Back to state 2 to open the next output for this kind. The completion is called last,
        // once the state is settled, so it may ask for another write itself.
        g.state = 2;
        g.write_state = 0;
        if (g.completion) g.completion(g.written_number, k);
      }
      break;
    case 4:
      if (g.read_state == 1 || g.read_state == 5) {
        g.state = 0;
      } else if (g.read_state == 3) {
        Consume();
        g.read_state = 4;
      } else if (g.read_state == 4 && WaitOthers(dt)) {
        // Online, a read whose wait was given up counts as failed even though its bytes arrived.
        g.read_state = g.sync_active || !Online() ? 0 : 1;
        g.state = 0;
      }
      break;
    case 5:
    case 6:
      if (g.parked_state == 7) {
        g.state = 0;
      } else if (SyncedEnd(&g.parked_state, dt)) {
        g.parked_state = g.state == 5 ? 1 : 0;
        g.state = 0;
      }
      break;
    case 7:
      if (g.write_state == 7) {
        g.state = 0;
      } else if (SyncedEnd(&g.write_state, dt)) {
        g.state = 0;
        g.write_state = 0;
      }
      break;
    default:
      break;
  }
}

// A file command of the store's own is on the file thread.
bool Awaiting() {
  return g.sweep_state == 2 || g.write_state == 1 || g.write_state == 3 || g.write_state == 4 || g.read_state == 2 ||
         (g.parked_state >= 2 && g.parked_state <= 4);
}

// The store's file commands land before its next step, so that when a clip
// is stored, read or restored (and all that follows in the match, down to
// the game's random sequence) depends on the frames played, never on how
// fast the file thread ran. The wait is bounded like the online sync.
void Settle() {
  for (int32_t rounds = 0; Awaiting() && rounds * 0.001f < REPLAY_CLIP_SYNC_SECONDS; ++rounds) {
    Pump();
    if (Awaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Kept outside the function because the completion captures nothing and so can reach no local.
int32_t handle_closed = 0;

void CloseHandleNow(KZFILEHANDLE* h) {
  if (h->mode == KZFILEHANDLE_MODE_CLOSED) return;
  // Through the file thread, so that it never races a command on the
  // handle; its completion tells the close is done.
  handle_closed = 0;
  if (!Thread()->QueueClose(h, [](KZFILEDEVICE*, uintptr_t, uintptr_t) { handle_closed = 1; }, 0)) {
    h->Close();
    return;
  }
  while (!handle_closed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Pump();
  }
}

}  // namespace clip_store_local

namespace CLSL = clip_store_local;

const REPLAY_CLIP_STORE& Replay_GetClipStoreState() { return CLSL::g; }

void Replay_SetClipStoreServices(const REPLAY_CLIP_STORE_SERVICES* services) {
  CLSL::services = services ? *services : REPLAY_CLIP_STORE_SERVICES{};
}
const REPLAY_CLIP_STORE_SERVICES& Replay_GetClipStoreServices() { return CLSL::services; }

bool Replay_FormatClipFileName(int32_t kind, int32_t file_number, char16_t* out, int32_t capacity) {
  static const char* const kFormats[REPLAY_CLIP_KINDS] = {"TMP:tr%d%06d.iff", "TMP:amb%d%06d.iff", "TMP:seq%d%05d.iff",
                                                          "TMP:ts%d%06d.iff"};
  if (kind < 0 || kind >= REPLAY_CLIP_KINDS || !out || capacity <= 0) return false;
  char text[FILE_THREAD_PATH_CHARS];
  // The first number is fixed at 0: kind 0, number 7 gives TMP:tr0000007.iff. Text that would not
  // fit is refused, not cut.
  const int n = std::snprintf(text, sizeof text, kFormats[kind], 0, file_number);
  if (n < 0 || n >= capacity || n >= static_cast<int>(sizeof text)) return false;
  for (int i = 0; i <= n; ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  return true;
}

void Replay_OpenClipStore(KZHEAPINTERFACE* heap, int32_t document_index) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (g.open) Replay_CloseClipStore();
  g = REPLAY_CLIP_STORE{};
  g.open = 1;
  g.heap = heap;
  g.document_index = document_index;
  // The buffer is sized for the live document as it is now, so the recording must be set up before
  // the store opens; without a document no buffer is taken.
  g.buffer_size = Replay_GetClipFileSize();
  if (heap && g.buffer_size > Replay_GetClipHistorySize())
    g.buffer = static_cast<uint8_t*>(heap->Alloc(g.buffer_size, 0, KZHEAP_PLACEMENT_DEFAULT, CLSL::kFileHash, __LINE__));
  if (!g.buffer) g.buffer_size = 0;
  if (!Replay_IsClipDeviceReady()) return;
  char16_t path[FILE_THREAD_PATH_CHARS];
  Replay_FormatClipFileName(0, 0, path, FILE_THREAD_PATH_CHARS);
  if (CLSL::Thread()->QueueDeleteFile(path, CLSL::OnDeleted, 0)) {
    g.sweep_state = 2;
    // Waits for the deletion because file 0 of this kind is created again soon after.
    while (g.sweep_state == 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      CLSL::Pump();
    }
  }
  g.sync_active = 1;
  g.state = 1;
  if (!g.in_wait) CLSL::Consume();
}

void Replay_CloseClipStore() {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (!g.open) return;
  if (Replay_IsClipDeviceReady()) {
    // Cancelling first means that a read still on the file thread restores nothing into the live
    // recording.
    Replay_CancelClipRead();
    g.pending = 0;
    Replay_WaitClipStore();
  }
  // A deletion still queued completes into the state below; wait it out.
  while (g.sweep_state == 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CLSL::Pump();
  }
  // Both handles are closed before the buffer is freed, as a command queued on them may still be
  // using it.
  CLSL::CloseHandleNow(&CLSL::read_file);
  CLSL::CloseHandleNow(&CLSL::parked_file);
  if (g.buffer && g.heap) g.heap->Free(g.buffer, CLSL::kFileHash, __LINE__);
  // With open back at 0, an update run from inside the waits below returns at once.
  g = REPLAY_CLIP_STORE{};
  for (KZFILEHANDLE& h : CLSL::outputs) CLSL::CloseHandleNow(&h);
}

void Replay_UpdateClipStore(float seconds) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (!g.open) return;
  CLSL::Settle();
  CLSL::Sweep();
  const int32_t before = g.state;
  CLSL::Step(seconds);
  // When an operation has just ended, a second step of no time lets the idle state start a pending
  // request or open a missing output without losing a frame.
  if (before != 0 && g.state == 0) CLSL::Step(0.0f);
}

void Replay_WaitClipStore() {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (!g.open) return;
  if (g.sync_active && g.sync_timer > REPLAY_CLIP_SYNC_SECONDS) g.sync_active = 0;
  if (CLSL::services.Online_SignalSyncPoint) CLSL::services.Online_SignalSyncPoint(REPLAY_CLIP_SYNC_POINT);
  // The waits inside count real time: with a step of 0 the sync timer
  // would never run out.
  int32_t rounds = 0;
  while (g.open && g.state != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    CLSL::Pump();
    // Each round counts as 16 ms. Past the limit the sync is given up, which lets the next step
    // end its wait.
    if (++rounds * 0.016f > REPLAY_CLIP_SYNC_SECONDS) g.sync_active = 0;
    Replay_UpdateClipStore(0.0f);
  }
  // Starts what was queued behind the finished operation, so the store may be busy again on
  // return.
  CLSL::StartPending();
}

void Replay_WriteClip(int32_t kind, REPLAY_CLIP_COMPLETION completion, int32_t file_number, int32_t next_file_number,
                      float start, float end) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  // A request that cannot be taken now (a closed store, no device, no live
  // recording, another operation pending) is answered at once: a caller
  // waiting for its completion would otherwise wait for ever.
  if (!g.open || !Replay_IsClipDeviceReady() || !CLSL::LiveReady() || g.pending || kind < 0 ||
      kind >= REPLAY_CLIP_KINDS) {
    if (completion) completion(-1, kind);
    return;
  }
  // A negative number takes the next one in line: with 4 next, this file is 4 and the following
  // one 5.
  if (file_number < 0) {
    file_number = g.next_file_number[kind];
    next_file_number = file_number + 1;
  }
  g.pending = 3;
  g.args = {};
  g.args.completion = completion;
  g.args.kind = kind;
  g.args.file_number = file_number;
  g.args.next_file_number = next_file_number;
  g.args.start = start;
  g.args.end = end;
  if (g.state == 0 && g.write_state == 2) CLSL::StartPending();
}

int32_t Replay_ReadClip(int32_t kind, int32_t file_number, int32_t size, int32_t no_wait, int32_t apply) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (!g.open || (CLSL::Online() && !g.sync_active) || !Replay_IsClipDeviceReady() || file_number >= REPLAY_CLIP_MAX_FILES ||
      file_number < 0 || size < 0 || kind < 0 || kind >= REPLAY_CLIP_KINDS)
    return 0;
  // The wait also starts any request already pending, which frees the slot for this one.
  if (!no_wait) Replay_WaitClipStore();
  if (g.pending) return 0;
  g.pending = 4;
  g.args = {};
  g.args.kind = kind;
  g.args.file_number = file_number;
  g.args.size = size;
  g.args.value = no_wait;
  g.args.apply = apply;
  if (g.state == 0) CLSL::StartPending();
  // 1 means accepted, not finished; Replay_IsClipReadDone tells whether the read has ended well.
  return 1;
}

int32_t Replay_ParkRecording(int32_t no_wait) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  // Parks nest: of two parks followed by two unparks, the first park writes the file and the last
  // unpark reads it.
  const int32_t was = g.use_count++;
  if (was != 0 || g.parked_state != 0) return 1;
  if (g.pending) return 0;
  if (!no_wait) Replay_WaitClipStore();
  g.pending = 5;
  g.args = {};
  if (g.state == 0) CLSL::StartPending();
  return 1;
}

void Replay_UnparkRecording(int32_t no_wait, int32_t apply) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  --g.use_count;
  if (g.use_count > 0 || g.parked_state != 1) return;
  g.use_count = 0;
  if (!no_wait) Replay_WaitClipStore();
  if (g.pending) return;
  g.pending = 6;
  g.args = {};
  g.args.apply = apply;
  if (g.state == 0) CLSL::StartPending();
}

int32_t Replay_CloseClipKind(int32_t kind) {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (!g.open || g.state != 0 || g.pending || kind < 0 || kind >= REPLAY_CLIP_KINDS) return 0;
  g.pending = 7;
  g.args = {};
  g.args.kind = kind;
  CLSL::StartPending();
  return 1;
}

void Replay_CancelClipRead() {
  REPLAY_CLIP_STORE& g = CLSL::g;
  if (g.pending == 4) g.pending = 0;
  // The file command still runs to its end; OnReadClosed sees the 5 and restores nothing.
  if (g.state == 4 && g.read_state == 2) g.read_state = 5;
}

int32_t Replay_RestoreClipBytes(uint8_t* bytes, uint32_t count) {
  REPLAY_DOCUMENT* doc = Replay_GetLiveDocument();
  REPLAY_STREAM* live = Replay_GetLiveStream();
  const uint32_t size = Replay_GetLiveDocumentSize();
  if (!bytes || !doc || !live || !size) return 0;
  const uint32_t history = Replay_GetClipHistorySize();
  // The size alone tells the two forms apart: a whole recording is history plus document, and
  // other sizes are taken as a bare stream.
  if (count == size + history) {
    uint8_t* copy = bytes + history;
    REPLAY_DOCUMENT header;
    std::memcpy(&header, copy, sizeof header);
    // The document names the live document's own blocks, or it is not ours.
    if (header.total_size != doc->total_size || header.settings_size != doc->settings_size ||
        header.settings.offset != doc->settings.offset || header.roster_size != doc->roster_size ||
        header.roster.offset != doc->roster.offset || header.block_a.offset != doc->block_a.offset ||
        header.block_b.offset != doc->block_b.offset || header.stream_size != doc->stream_size ||
        header.stream.offset != doc->stream.offset || header.block_a_size != doc->block_a_size ||
        header.block_b_size != doc->block_b_size)
      return 0;
    const uint32_t at = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(live) - reinterpret_cast<uint8_t*>(doc));
    // Written as a subtraction so that no sum can overflow: with size 1000 and the stream at 200,
    // at most 800 bytes fit.
    if (at > size || doc->stream_size > size - at) return 0;
    const auto* stream_copy = reinterpret_cast<const REPLAY_STREAM*>(copy + at);
    if (!Replay_CheckStreamCopy(stream_copy, doc->stream_size, live)) return 0;
    // The history's own checks run on the live block. A game's open history
    // stays as it is: the game goes on while a clip plays (a package in a
    // dead ball), and a stored or parked moment's history over it would
    // lose what was posted since and turn its clocks back.
    std::vector<uint8_t> kept(history);
    std::memcpy(kept.data(), Replay_GetHistoryBlock(), history);
    // Asked before the restore below replaces the block it looks at.
    const bool game_open = Replay_GetNewestEvent() != nullptr;
    Replay_RestoreHistoryBlock(bytes, history);
    const int32_t sound = Replay_MakeHistoryAbsolute();
    if (!sound || game_open) Replay_RestoreHistoryBlock(kept.data(), history);
    if (!sound) return 0;
    // The document is copied last, after the checks, so a rejected clip leaves the live recording
    // as it was.
    std::memcpy(doc, copy, size);
  } else {
    auto* span = reinterpret_cast<REPLAY_STREAM*>(bytes);
    // Size and 4-byte alignment are tested before the stream is looked at through the pointer.
    if (count < REPLAY_STREAM_MIN_SIZE || (reinterpret_cast<uintptr_t>(bytes) & 3u) ||
        !Replay_CheckStreamCopy(span, count, span))
      return 0;
    // The extra second puts the end of the span past the window's length, so its last moment is
    // included.
    if (!Replay_ExtractSpan(live, span, 0.0f, Replay_GetWindowLength(span) + 1.0f, 0, nullptr)) return 0;
  }
  Replay_Seek(live, 0.0f);
  return 1;
}

uint8_t* Replay_GetClipBuffer() { return CLSL::g.buffer; }
uint32_t Replay_GetClipBufferBytes() { return CLSL::g.bytes; }
uint32_t Replay_GetClipKindMaxSize(int32_t kind) {
  return kind >= 0 && kind < REPLAY_CLIP_KINDS ? CLSL::g.largest_size[kind] : 0u;
}
uint32_t Replay_GetClipHistorySize() { return Replay_GetHistoryBlockSize(); }
uint32_t Replay_GetClipFileSize() { return Replay_GetLiveDocumentSize() + Replay_GetClipHistorySize(); }
int32_t Replay_IsClipSyncOk() { return CLSL::g.sync_active || !CLSL::Online() ? 1 : 0; }
int32_t Replay_IsClipStoreBusy() { return CLSL::g.state != 0 || CLSL::g.pending != 0 ? 1 : 0; }
int32_t Replay_IsClipReadDone() { return CLSL::g.read_state == 0 ? 1 : 0; }
int32_t Replay_IsRecordingParked() { return CLSL::g.parked_state == 1 ? 1 : 0; }
int32_t Replay_GetParkCount() { return CLSL::g.use_count; }
REPLAY_STREAM* Replay_GetClipStoreStream() { return CLSL::g.open ? Replay_GetLiveStream() : nullptr; }
int32_t Replay_GetClipStoreDocumentIndex() { return CLSL::g.document_index; }

int32_t Replay_IsClipDeviceReady() {
  // A failed write or park keeps the device not ready, so later writes, reads and parks are
  // refused even if the disk itself is present.
  if (CLSL::g.write_state == 7 || CLSL::g.parked_state == 7) return 0;
  KZFILEDEVICE* device = File_GetFileSystem().FindDevice(CLSL::kTmpHash);
  return device && device->IsDevicePresent() && device->IsMediaPresent() ? 1 : 0;
}
