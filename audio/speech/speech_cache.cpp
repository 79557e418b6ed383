/*
 * Keeps takes of cached speech lines in memory and replaces a take with the next one after use.
 * Binding checks a packed item, adopts its records in place and links the cache into a locked
 * list. A lookup hands out the resident bytes with use-count hooks and marks the entry. The
 * per-frame update then starts a background read into the staging buffer and, in a later step,
 * copies the result over the resident bytes once nobody holds them. The caches share one thread
 * and one lock, so a single read is in flight at a time.
 */
#include "audio/speech/speech_cache.h"

#include <algorithm>
#include <cstring>

#include "audio/speech/commentary_player.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/audio_stream.h"
#include "audio/system/audio_core.h"
#include "audio/system/startup_objects.h"
#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "engine/resource/resource_context.h"

namespace speech_cache_local {

constexpr uint32_t kStaging = 16, kCount = 20, kFile = 24, kOffsets = 28, kOffsetsEnd = 32, kEntries = 36,
                   kOwner = 40;
// Keeps entry arithmetic inside 32 bits: 1048576 entries of 32 bytes come to 33554432 bytes, so an
// offset built from an index cannot wrap.
constexpr int32_t kMaxEntries = 1 << 20;

// Holds the pointer given to Fail, so a reason must outlive the call, as the literals used here
// do. A successful check leaves the last reason in place, so read it after a failure.
const char* error = "";

UTIL_LOCK lock;
// Head of a circular list. A null link means the list was not set up yet, while an empty list has
// both links pointing at the sentinel itself.
constinit SPEECH_PREBUILT_CACHE sentinel;
SPEECH_PREBUILT_CACHE::THREAD thread;
// The cache whose read holds the one thread, or null.
SPEECH_PREBUILT_CACHE* thread_owner = nullptr;
// Objects sit in static storage and are reused, so a pointer from a bind keeps its address across
// items.
SPEECH_PREBUILT_CACHE objects[SPEECH_CACHE_OBJECTS];
int32_t object_used[SPEECH_CACHE_OBJECTS];

uint32_t Word(const uint8_t* data, uint32_t at) {
  uint32_t w;
  std::memcpy(&w, data + at, 4);
  return w;
}

// The target offset of the reference at `at`: 1 with it inside the item
// (and `need` bytes there), 0 for a none or a target outside.
int Target(const uint8_t* data, uint32_t size, uint32_t at, uint64_t need, uint32_t* out, int* none) {
  // The distance is signed, so a target may lie before its reference. A word of 48 at offset 24
  // gives target 72. The sum is done in 64 bits so that no distance can wrap back into range. On
  // failure `out` stays untouched, and `none` tells a zero reference from a bad one.
  const int32_t rel = int32_t(Word(data, at));
  if (none) *none = rel == 0;
  if (rel == 0) return 0;
  const int64_t target = int64_t(at) + rel;
  // With a need of 0 a target equal to the size passes, which the reference one past the last
  // offset relies on when the offsets close the item.
  if (target < 0 || uint64_t(target) + need > size) return 0;
  *out = uint32_t(target);
  return 1;
}

// Ranges are half open, so neighbours that merely touch do not clash: 0 to 72 and 72 to 100 are
// apart. An empty range overlaps nothing.
bool Overlaps(uint64_t a, uint64_t an, uint64_t b, uint64_t bn) { return an && bn && a < b + bn && b < a + an; }

int Fail(const char* reason) {
  error = reason;
  return 0;
}

// Appends at the tail, so caches are stepped in bind order. The sentinel is closed on itself first
// if needed, since the insertion writes through its links.
void Link(SPEECH_PREBUILT_CACHE* c) {
  UTIL_SCOPED_LOCK hold(lock);
  if (!sentinel.list_next) sentinel.list_next = sentinel.list_prev = &sentinel;
  c->list_prev = sentinel.list_prev;
  c->list_next = &sentinel;
  sentinel.list_prev->list_next = c;
  sentinel.list_prev = c;
}

// An unlinked cache carries null links, which makes a second call do nothing.
void Unlink(SPEECH_PREBUILT_CACHE* c) {
  UTIL_SCOPED_LOCK hold(lock);
  if (!c->list_next) return;
  c->list_prev->list_next = c->list_next;
  c->list_next->list_prev = c->list_prev;
  c->list_next = c->list_prev = nullptr;
}

// GetLine puts these hooks into the reference it hands out. While the count is above zero,
// StepCache does not overwrite the resident bytes.
void Acquire(void* entry, void*) { ++static_cast<SPEECH_CACHE_ENTRY*>(entry)->use_count; }
void Release(void* entry) { --static_cast<SPEECH_CACHE_ENTRY*>(entry)->use_count; }

// A buffer segment of the commentary player's sequences still holds the entry.
bool CommentaryHolds(const SPEECH_CACHE_ENTRY* entry) {
  // Looks at the player's own stream, its immediate stream and the queued ones, matching on the
  // release argument that GetLine sets to the entry.
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  if (!p) return false;
  auto holds = [entry](const AUDIOSTREAM_SEQUENCE& q) {
    for (int32_t i = 0; i < q.count && i < AUDIOSTREAM_SEQUENCE_SEGMENTS; ++i)
      if (q.segments[i].kind == AUDIOSTREAM_SEGMENT_BUFFER && q.segments[i].release_argument == entry) return true;
    return false;
  };
  if (holds(p->stream.sequence) || holds(p->Immediate()->sequence)) return true;
  for (int32_t i = 0; i < p->queue_count; ++i)
    if (holds(p->Queued(i)->sequence)) return true;
  return false;
}

// The thread is waited for and let go (main thread, outside the lock:
// a running read takes the lock once before it ends).
void JoinThread(SPEECH_PREBUILT_CACHE* c) {
  // A cache that does not own the thread returns at once, so another cache's read is never waited
  // for here.
  if (thread_owner != c) return;
  thread.Join();
  thread.Close();
  thread_owner = nullptr;
}

// One step of the read cycle, run with the lock held. Joining under the lock cannot deadlock here:
// the reader writes the done or failed state in its own locked section, which must have ended
// before this code got the lock.
void StepCache(SPEECH_PREBUILT_CACHE* c) {
  switch (c->read_state) {
    case SPEECH_CACHE_READING:
      return;
    case SPEECH_CACHE_READ_DONE: {
      SPEECH_CACHE_ENTRY* e = c->Entry(c->read_entry);
      // The entry is still in use, so the take waits in staging and a later step tries again. The
      // thread stays owned meanwhile, which also keeps the other caches from starting a read.
      if (e->use_count != 0 || CommentaryHolds(e)) return;
      JoinThread(c);
      std::memcpy(c->ResidentData(c->read_entry), c->staging, c->SlotSize(c->read_slot));
      // `current` counts from the entry's first slot: slot 4 of an entry that starts at 3 becomes
      // 1. It is updated along with the bytes because GetLine derives the size from it.
      e->current = c->read_slot - e->first;
      e->refill = 0;
      Audio_Trace("SPC Copying %d, %d", c->read_entry, c->read_slot);
      c->read_state = SPEECH_CACHE_IDLE;
      return;
    }
    // The refill mark stays set, so a later idle step picks the entry again.
    case SPEECH_CACHE_READ_FAILED:
      JoinThread(c);
      c->read_state = SPEECH_CACHE_IDLE;
      Audio_Trace("SPC Read Failed");
      return;
    default:
      break;
  }
  // Idle: one read in flight for all caches, since they share the thread.
  if (thread_owner) return;
  // Takes the first marked entry in index order and starts at most one read per step.
  for (int32_t i = 0; i < c->entry_count; ++i) {
    SPEECH_CACHE_ENTRY* e = c->Entry(i);
    if (!e->refill) continue;
    c->read_entry = i;
    // The next take in ring order: an entry that starts at 3 with 2 takes and current 1 reads slot
    // 3 + 2 % 2 = 3. An entry with one take reads the same slot again.
    c->read_slot = e->first + (e->current + 1) % c->TakeCount(i);
    // Slot, state and owner are set before the thread starts, because Run reads the slot without
    // the lock and its final state must not be overwritten by this one.
    c->read_state = SPEECH_CACHE_READING;
    Audio_Trace("SPC Reading %d, %d", i, c->read_slot);
    thread_owner = c;
    if (!thread.Start("SPEECH_PREBUILT_CACHE", 0, reinterpret_cast<uintptr_t>(c), 0, SPEECH_CACHE_THREAD_STACK, 0,
                      0)) {
      // No thread: the read failed, and the same slot is tried again later.
      thread_owner = nullptr;
      c->read_state = SPEECH_CACHE_IDLE;
      Audio_Trace("SPC Read Failed");
    }
    return;
  }
}

}  // namespace speech_cache_local

namespace SPCL = speech_cache_local;

const char* Audio_GetSpeechCacheError() { return SPCL::error; }

// Scans two bytes at a time for a zero unit and returns a pointer into the item, so the name lives
// as long as the item does. A missing, odd-placed, unterminated or empty name gives null.
const char16_t* Audio_GetSpeechCacheFileName(const uint8_t* data, uint32_t size) {
  if (!data || size < SPEECH_CACHE_HEADER_BYTES) return nullptr;
  uint32_t at = 0;
  if (!SPCL::Target(data, size, SPCL::kFile, 2, &at, nullptr) || (at & 1)) return nullptr;
  // Terminated inside the item.
  for (uint32_t p = at; p + 2 <= size; p += 2)
    if (data[p] == 0 && data[p + 1] == 0) return p > at ? reinterpret_cast<const char16_t*>(data + at) : nullptr;
  return nullptr;
}

// Goes from the header words to the take offsets and then to the entries, because each stage reads
// through values that an earlier one has bounded. The item is not written.
int Audio_CheckSpeechCache(const uint8_t* data, uint32_t size, uint64_t file_size) {
  if (!data || size < SPEECH_CACHE_HEADER_BYTES) return SPCL::Fail("shorter than its header");
  if (reinterpret_cast<uintptr_t>(data) & 3) return SPCL::Fail("not aligned");
  if (!Audio_GetSpeechCacheFileName(data, size)) return SPCL::Fail("no bank file name");
  const int32_t count = int32_t(SPCL::Word(data, SPCL::kCount));
  if (count < 0 || count > SPCL::kMaxEntries) return SPCL::Fail("entry count out of range");
  uint32_t entries = 0, offsets = 0, end = 0, staging = 0;
  int none = 0;
  if (count > 0 &&
      (!SPCL::Target(data, size, SPCL::kEntries, uint64_t(count) * SPEECH_CACHE_ENTRY_BYTES, &entries, nullptr) ||
       (entries & 3)))
    return SPCL::Fail("entries outside the item");
  if (!SPCL::Target(data, size, SPCL::kOffsets, 4, &offsets, nullptr) || (offsets & 3))
    return SPCL::Fail("take offsets outside the item");
  if (!SPCL::Target(data, size, SPCL::kOffsetsEnd, 0, &end, nullptr) || end <= offsets || ((end - offsets) & 3))
    return SPCL::Fail("take offsets without an end");
  // Each take needs the offset after it, so five offsets span 20 bytes and give 20 / 4 - 1 = 4
  // takes.
  const int32_t slots = int32_t((end - offsets) / 4) - 1;
  uint32_t largest = 0;
  for (int32_t k = 0; k < slots; ++k) {
    const uint32_t a = SPCL::Word(data, offsets + 4 * uint32_t(k)), b = SPCL::Word(data, offsets + 4 * uint32_t(k) + 4);
    // Equal offsets make an empty take and pass. A fall would become a huge size, since SlotSize
    // subtracts unsigned values.
    if (b < a) return SPCL::Fail("take offsets fall back");
    if (b > file_size) return SPCL::Fail("a take lies past the bank file's end");
    if (b - a > largest) largest = b - a;
  }
  // One buffer serves all entries, so the largest take of the item sets its room. A missing
  // reference is refused too, as Target returns 0 for it.
  if (count > 0 && !SPCL::Target(data, size, SPCL::kStaging, largest, &staging, &none))
    return SPCL::Fail("the staging buffer has no room for the largest take");
  // What the reads and copies write must leave the item's own records be.
  const uint32_t name = uint32_t(reinterpret_cast<const uint8_t*>(Audio_GetSpeechCacheFileName(data, size)) - data);
  uint32_t name_end = name;
  while (data[name_end] || data[name_end + 1]) name_end += 2;
  // The ranges that hold structure; the name counts its two-byte terminator. Without entries the
  // second range is empty and cannot clash.
  const uint64_t records[4][2] = {{0, SPEECH_CACHE_HEADER_BYTES},
                                  {entries, uint64_t(count) * SPEECH_CACHE_ENTRY_BYTES},
                                  {offsets, end - offsets},
                                  {name, name_end + 2 - name}};
  auto clashes = [&](uint64_t at, uint64_t n) {
    for (const auto& r : records)
      if (SPCL::Overlaps(at, n, r[0], r[1])) return true;
    return false;
  };
  if (count > 0 && clashes(staging, largest)) return SPCL::Fail("the staging buffer overlaps the item's records");
  for (int32_t i = 0; i < count; ++i) {
    SPEECH_CACHE_ENTRY e;
    const uint32_t at = entries + uint32_t(i) * SPEECH_CACHE_ENTRY_BYTES;
    std::memcpy(&e, data + at, sizeof e);
    // An entry's takes end where the next entry's begin, and the last entry's end at the slot
    // count. Starts of 0 and 3 with 5 slots give 3 and 2 takes. Each entry thus has at least one
    // take, which the code that divides by TakeCount needs.
    const int32_t next = i + 1 < count ? int32_t(SPCL::Word(data, at + SPEECH_CACHE_ENTRY_BYTES)) : slots;
    if (e.first < 0 || e.first >= next || next > slots) return SPCL::Fail("an entry's takes are out of order");
    if (i > 0) {
      SPEECH_CACHE_ENTRY p;
      std::memcpy(&p, data + at - SPEECH_CACHE_ENTRY_BYTES, sizeof p);
      // The order is strict, so duplicates are refused as well. FindEntry's binary search depends
      // on it.
      const bool ascending = p.line < e.line || (p.line == e.line && (p.variant < e.variant ||
                                                                      (p.variant == e.variant && p.take < e.take)));
      if (!ascending) return SPCL::Fail("entries not sorted by line, variant and take");
    }
    // The entry's takes are copied to the same resident area in turn, so the longest one sets the
    // room.
    uint32_t room = 0;
    for (int32_t k = e.first; k < next; ++k) {
      const uint32_t n = SPCL::Word(data, offsets + 4 * uint32_t(k) + 4) - SPCL::Word(data, offsets + 4 * uint32_t(k));
      if (n > room) room = n;
    }
    uint32_t resident = 0;
    // `at + 8` is the entry's data word, and the distance counts from that word. A zero reference
    // passes here, unlike for staging, and GetLine then reports no line for the entry.
    if (!SPCL::Target(data, size, at + 8, room, &resident, &none) && !none)
      return SPCL::Fail("an entry's resident data has no room for its largest take");
    if (!none && (clashes(resident, room) || SPCL::Overlaps(resident, room, staging, largest)))
      return SPCL::Fail("an entry's resident data overlaps the item's records or the staging buffer");
  }
  return 1;
}

// ------------------------------------------------------------ the cache

SPEECH_CACHE_ENTRY* SPEECH_PREBUILT_CACHE::Entry(int32_t index) const { return &entries[index]; }

int32_t SPEECH_PREBUILT_CACHE::TakeCount(int32_t index) const {
  const int32_t next = index + 1 < entry_count ? entries[index + 1].first : slot_count;
  return next - entries[index].first;
}

uint32_t SPEECH_PREBUILT_CACHE::SlotSize(int32_t slot) const { return offsets[slot + 1] - offsets[slot]; }

// The distance is taken from the address of the data field itself, not from the start of the entry
// or the item.
uint8_t* SPEECH_PREBUILT_CACHE::ResidentData(int32_t index) const {
  SPEECH_CACHE_ENTRY* e = &entries[index];
  return e->data ? reinterpret_cast<uint8_t*>(&e->data) + e->data : nullptr;
}

int32_t SPEECH_PREBUILT_CACHE::GetReadState() const {
  UTIL_SCOPED_LOCK hold(SPCL::lock);
  return read_state;
}

// Lower-bound search over line, variant and take. The position found is where the key would be
// inserted and may be one past the end, so it is still compared afterwards.
int32_t SPEECH_PREBUILT_CACHE::FindEntry(int32_t line, int32_t variant, int32_t take, int32_t* entry) {
  int32_t lo = 0, hi = entry_count;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const SPEECH_CACHE_ENTRY& e = entries[mid];
    const bool less = e.line < line || (e.line == line && (e.variant < variant || (e.variant == variant && e.take < take)));
    if (less)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo >= entry_count) return 0;
  const SPEECH_CACHE_ENTRY& e = entries[lo];
  if (e.line != line || e.variant != variant || e.take != take) return 0;
  if (entry) *entry = lo;
  return 1;
}

// The take argument is ignored: the search uses take -1, and the caller gets whichever take is
// resident. A null `out` merely asks whether the line is cached and leaves the refill mark alone.
int32_t SPEECH_PREBUILT_CACHE::GetLine(int32_t line, int32_t variant, int32_t, SPEECH_LINE_REF* out) {
  int32_t i = -1;
  if (!FindEntry(line, variant, -1, &i)) return 0;
  if (!out) return 1;
  SPEECH_CACHE_ENTRY* e = &entries[i];
  // An entry stored without resident data has nothing to hand out.
  uint8_t* data = ResidentData(i);
  if (!data) return 0;
  *out = {};
  out->kind = SPEECH_LINE_RESIDENT;
  out->data = data;
  // The resident area is sized for the longest take, so the size has to come from the current one.
  out->size = SlotSize(e->first + e->current);
  AUDIO_BUFFER_OWNER& taken = take_owners[i];
  taken.format = owner.format;
  // The bytes are divided by the channels to get one channel's share, with zero channels counted
  // as one to keep the division defined. A result that is not above zero falls back on the stored
  // length.
  const float seconds = Audio_StreamBytesToSeconds(owner.format.kind, out->size / std::max(owner.format.channels, 1u),
                                                   owner.format.sample_rate);
  taken.seconds = seconds > 0.0f ? seconds : owner.seconds;
  out->owner = &taken;
  out->acquire = &SPCL::Acquire;
  out->acquire_argument = e;
  out->release = &SPCL::Release;
  out->release_argument = e;
  // Set at lookup rather than at release: the read can start early because it fills staging, while
  // the copy waits for the use count.
  e->refill = 1;
  Audio_Trace("SPC::Lookup %d, %d, %d", i, e->current, int32_t(out->size));
  return 1;
}

// Range and flag play no part, and GetLine later ignores the take it is given.
int32_t SPEECH_PREBUILT_CACHE::PickTake(int32_t line, int32_t variant, int32_t* take, int32_t, int32_t, int32_t) {
  if (!FindEntry(line, variant, -1, nullptr)) return 0;
  if (take) *take = 1;
  return 1;
}

void SPEECH_PREBUILT_CACHE::Bind(const void* data, const SPEECH_BANK*) {
  // The const is dropped because the item is live state: entry fields change and takes are copied
  // inside it.
  item = static_cast<uint8_t*>(const_cast<void*>(data));
  uint32_t at = 0;
  entry_count = int32_t(SPCL::Word(item, SPCL::kCount));
  file = Audio_GetSpeechCacheFileName(item, size);
  SPCL::Target(item, size, SPCL::kOffsets, 4, &at, nullptr);
  offsets = reinterpret_cast<const uint32_t*>(item + at);
  uint32_t end = 0;
  SPCL::Target(item, size, SPCL::kOffsetsEnd, 0, &end, nullptr);
  slot_count = int32_t((end - at) / 4) - 1;
  entries = nullptr;
  if (entry_count > 0 && SPCL::Target(item, size, SPCL::kEntries, 0, &at, nullptr))
    entries = reinterpret_cast<SPEECH_CACHE_ENTRY*>(item + at);
  staging = SPCL::Target(item, size, SPCL::kStaging, 0, &at, nullptr) ? item + at : nullptr;
  std::memcpy(&owner.seconds, item + SPCL::kOwner, 4);
  std::memcpy(&owner.format, item + SPCL::kOwner + 4, sizeof owner.format);
  // One owner per entry lets two lines that play at once keep their own lengths.
  take_owners.reset(entry_count > 0 ? new AUDIO_BUFFER_OWNER[size_t(entry_count)]() : nullptr);
  // These run-time fields start over, whatever the item stored. With current 0 and the mark set,
  // the first read of an entry fetches the take after its first.
  for (int32_t i = 0; i < entry_count; ++i) {
    entries[i].current = 0;
    entries[i].refill = 1;
    entries[i].use_count = 0;
  }
  read_state = SPEECH_CACHE_IDLE;
  SPCL::Link(this);
}

// The read is finished before the item goes away, because the reader writes into the staging
// buffer inside that item.
void SPEECH_PREBUILT_CACHE::Unbind() {
  DeinitGame();
  SPCL::Unlink(this);
}

void SPEECH_PREBUILT_CACHE::BeginGame() {
  RANDOM_GENERATOR& r = Audio_GetMatchSoundRandom();
  for (int32_t i = 0; i < entry_count; ++i) {
    // A random start varies which take is read next: with 4 takes and a value of 3 the ring
    // continues at 0. The unsigned cast keeps a negative random number from giving a negative
    // index.
    entries[i].current = int32_t(uint32_t(r.Next()) % uint32_t(TakeCount(i)));
    entries[i].refill = 1;
  }
}

// The marks are cleared after the wait, so no read starts until a lookup or BeginGame sets one
// again.
void SPEECH_PREBUILT_CACHE::EndGame() {
  DeinitGame();
  for (int32_t i = 0; i < entry_count; ++i) entries[i].refill = 0;
}

// Reads the state under the lock but joins without it, since a running reader needs the lock to
// store its result and would otherwise never end. A take that was read but not yet copied is
// dropped, and its entry keeps the refill mark.
void SPEECH_PREBUILT_CACHE::DeinitGame() {
  int32_t state;
  {
    UTIL_SCOPED_LOCK hold(SPCL::lock);
    state = read_state;
  }
  if (state == SPEECH_CACHE_IDLE) return;
  SPCL::JoinThread(this);
  UTIL_SCOPED_LOCK hold(SPCL::lock);
  read_state = SPEECH_CACHE_IDLE;
  Audio_Trace("SPC DeinitGame");
}

// Runs on the reader thread. StepCache changes nothing while the state is reading, so slot and
// buffers are used here without the lock.
uint32_t SPEECH_PREBUILT_CACHE::THREAD::Run(uint32_t, uintptr_t user_data) {
  auto* c = reinterpret_cast<SPEECH_PREBUILT_CACHE*>(user_data);
  const int32_t slot = c->read_slot;
  KZFILEHANDLE handle;
  int ok = File_GetFileSystem().OpenForRead(&handle, c->file);
  if (ok) ok = handle.Read(c->staging, c->offsets[slot], c->SlotSize(slot));
  handle.Close();
  // The state is stored after the bytes are in staging, so a main thread that sees the done state
  // under this lock also sees the whole take.
  UTIL_SCOPED_LOCK hold(SPCL::lock);
  c->read_state = ok ? SPEECH_CACHE_READ_DONE : SPEECH_CACHE_READ_FAILED;
  return 0;
}

// ------------------------------------------------------------ objects and handler

SPEECH_PREBUILT_CACHE* Audio_FindSpeechCache(const void* item_data) {
  for (int32_t i = 0; i < SPEECH_CACHE_OBJECTS; ++i)
    if (SPCL::object_used[i] && SPCL::objects[i].item == item_data) return &SPCL::objects[i];
  return nullptr;
}

// Opens the bank file to learn its size, which the check needs to bound the takes; each read opens
// it again by name. An object is claimed after the checks, so a refused item uses none up.
SPEECH_PREBUILT_CACHE* Audio_BindSpeechCache(uint8_t* data, uint32_t size) {
  const char16_t* name = Audio_GetSpeechCacheFileName(data, size);
  if (!name) return SPCL::Fail("no bank file name"), nullptr;
  KZFILEHANDLE handle;
  if (!File_GetFileSystem().OpenForRead(&handle, name)) {
    Loading_ReportFailedFile(name);
    return SPCL::Fail("the bank file does not open"), nullptr;
  }
  const uint64_t file_size = handle.size;
  handle.Close();
  if (!Audio_CheckSpeechCache(data, size, file_size)) {
    Loading_ReportFailedFile(name);
    return nullptr;
  }
  for (int32_t i = 0; i < SPEECH_CACHE_OBJECTS; ++i) {
    if (SPCL::object_used[i]) continue;
    // Link takes the lock during Bind, so the lock has to exist by then.
    if (!SPCL::lock.initialised) Audio_InitSpeechCaches();
    SPCL::object_used[i] = 1;
    SPEECH_PREBUILT_CACHE* c = &SPCL::objects[i];
    // Bind resolves references against this size, so it is set first.
    c->size = size;
    c->Bind(data, nullptr);
    return c;
  }
  return SPCL::Fail("every cache object is taken"), nullptr;
}

void Audio_UnbindSpeechCache(SPEECH_PREBUILT_CACHE* c) {
  if (!c) return;
  c->Unbind();
  // The object stays for the next item: it answers nothing meanwhile.
  c->item = nullptr;
  c->entries = nullptr;
  c->entry_count = 0;
  c->slot_count = 0;
  for (int32_t i = 0; i < SPEECH_CACHE_OBJECTS; ++i)
    if (&SPCL::objects[i] == c) SPCL::object_used[i] = 0;
}

int SPEECHPREBUILTCACHE_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  return data && Audio_BindSpeechCache(data, size) ? 1 : 0;
}

// The cache is found by the address of the item's data, which must be the same as at the bind.
// Returns 0 when no cache holds it.
int SPEECHPREBUILTCACHE_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  SPEECH_PREBUILT_CACHE* c = data ? Audio_FindSpeechCache(data) : nullptr;
  if (!c) return 0;
  Audio_UnbindSpeechCache(c);
  return 1;
}

// ------------------------------------------------------------ the list

void Audio_InitSpeechCaches() {
  // Calling this again is harmless: the lock is created once, and an existing list is left as it
  // is.
  if (!SPCL::lock.initialised) SPCL::lock.Init();
  UTIL_SCOPED_LOCK hold(SPCL::lock);
  if (!SPCL::sentinel.list_next) SPCL::sentinel.list_next = SPCL::sentinel.list_prev = &SPCL::sentinel;
}

int32_t Audio_AreSpeechCachesReady() { return SPCL::lock.initialised; }

// The lock is held for the whole walk, so the list cannot change under it. A read started here can
// store its result after the walk at the earliest.
void Audio_UpdateSpeechCaches() {
  if (!SPCL::lock.initialised) return;
  UTIL_SCOPED_LOCK hold(SPCL::lock);
  if (!SPCL::sentinel.list_next) return;
  for (SPEECH_PREBUILT_CACHE* c = SPCL::sentinel.list_next; c != &SPCL::sentinel; c = c->list_next)
    SPCL::StepCache(c);
}

int32_t Audio_GetSpeechCacheCount() {
  if (!SPCL::lock.initialised) return 0;
  UTIL_SCOPED_LOCK hold(SPCL::lock);
  int32_t n = 0;
  if (SPCL::sentinel.list_next)
    for (SPEECH_PREBUILT_CACHE* c = SPCL::sentinel.list_next; c != &SPCL::sentinel; c = c->list_next) ++n;
  return n;
}

// A running read takes the lock before it ends, so the thread is joined first and the lock
// destroyed after.
void Audio_ReleaseSpeechCacheThread() {
  if (SPCL::thread_owner) {
    SPCL::thread.Join();
    SPCL::thread.Close();
    SPCL::thread_owner = nullptr;
  }
  if (SPCL::lock.initialised) SPCL::lock.Destroy();
}
