/*
 * Turns moments of play into stored replay clips and answers questions about them. A start call
 * fills a live request, Replay_UpdateCaptures counts its timers down, and once its post-roll has
 * run out the request is copied into a slot and handed to the clip writer, which reports back
 * through Replay_OnClipStored. Requests, slots, flags and timers share one static block, so the
 * order of steps within an update matters. The next slot is picked while the current one is being
 * stored, so a store normally finds its slot waiting. The queries at the end read the slots and
 * requests and return neutral values for captures they cannot use.
 */
#include "presentation/replay/replay_captures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "script/natives/native_call.h"

namespace replay_captures_local {

// The state shared by the functions below. Replay_GetCaptureBlock hands out a reference to it, so
// code elsewhere can see and change it between calls.
REPLAY_CAPTURE_STORE_BLOCK block;
// Starts with null entries. Calls to these services go through Ask or test the pointer first,
// which lets the code run before any services are set.
REPLAY_CAPTURE_SERVICES services{};

// Seconds. A floor under the clip length, so a short or unread window cannot give a new request a
// tiny deadline.
constexpr float kMinClip = 10.0f;
constexpr float kRecordAge = 3.0f;     // an action record joins a clip this long after its start
constexpr float kAmbientQuiet = 8.0f;  // seconds between ambient clips
constexpr float kRecentSeconds = 5.0f;
// The z of the basket that shot distances are measured to, in centimetres, as the conversion to
// feet below implies.
constexpr float kBasketZ = 1274.445f;
constexpr float kFeetPerCentimetre = 0.0328084f;

// Calls an optional service, or returns the given fallback when its pointer is null. R and A are
// deduced from both the function pointer and the arguments, so the types must agree exactly; that
// is why callers cast their nullptr fallbacks and some arguments.
template <typename R, typename... A>
R Ask(R (*f)(A...), R none, A... a) {
  return f ? f(a...) : none;
}

// Reads the stream's window at most once until window_cached is cleared, which
// Replay_UpdateCaptures does on each active update. Callers within one update therefore work with
// the same length.
float WindowLength() {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  if (!b.window_cached) {
    b.window_length = Replay_GetWindowLength(Replay_GetClipStoreStream());
    b.window_cached = 1;
  }
  return b.window_length;
}

// The longest window seen, the current one and 10 s: the largest.
float ClipLength() {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  // longest_window only grows here and goes back to 0 in Replay_ResetCaptures. With windows of 8,
  // 14 and then 12 seconds the clip length is 10, 14 and 14.
  b.longest_window = std::max(b.longest_window, WindowLength());
  return std::max(b.longest_window, kMinClip);
}

bool IsPlay(const REPLAY_CAPTURE* c) { return c && c->AsPlay(); }
const REPLAY_CAPTURE_PLAY* AsPlay(const REPLAY_CAPTURE* c) { return c ? c->AsPlay() : nullptr; }
const REPLAY_CAPTURE_AMBIENT* AsAmbient(const REPLAY_CAPTURE* c) { return c ? c->AsAmbient() : nullptr; }
// The low two bits of state say whether a capture can be used: complete, or still held in memory.
// With both clear the slot counts as free.
bool Valid(const REPLAY_CAPTURE* c) { return c && (c->state & 3u); }

// A play capture of the request's own categories (not ambient, not photo).
const REPLAY_CAPTURE_PLAY* PlayOf(const REPLAY_CAPTURE* c) {
  const REPLAY_CAPTURE_PLAY* p = AsPlay(c);
  return p && p->Category() != REPLAY_CATEGORY_AMBIENT && p->Category() != REPLAY_CATEGORY_PHOTO ? p : nullptr;
}

const TEAMDATA* SideTeam(const void* object) { return Ask(services.Player_GetSideTeam, static_cast<const TEAMDATA*>(nullptr), object); }

// An action record old enough to be part of a clip.
bool Settled(const REPLAY_CAPTURE_RECORD& r, float now) {
  // All three conditions must hold. At time 100 a record that started at 97 qualifies once its end
  // has passed, while one that started at 97.5 has to wait.
  return (r.flags & REPLAY_CAPTURE_ACTIVE) && (r.flags & REPLAY_CAPTURE_END_PASSED) && r.start_time <= now - kRecordAge;
}

// Copies in table order and stops when the output is full, so with too many settled records the
// later table entries are dropped. The output must have room for REPLAY_CAPTURE_ACTION_RECORDS
// entries.
uint16_t CopySettledRecords(REPLAY_CAPTURE_RECORD* out) {
  const float now = Replay_GetElapsedTime();
  const REPLAY_CAPTURE_RECORD* table = Replay_GetCaptureRecords();
  uint16_t n = 0;
  for (int32_t i = 0; i < REPLAY_CAPTURE_RECORDS && n < REPLAY_CAPTURE_ACTION_RECORDS; ++i)
    if (Settled(table[i], now)) out[n++] = table[i];
  return n;
}

// The highest value among an ambient capture's kind-1 records; -1 none.
float HighestKindOneValue(const REPLAY_CAPTURE_AMBIENT& c) {
  float best = -1.0f;
  for (int32_t i = 0; i < c.record_count; ++i)
    if ((c.records[i].flags & REPLAY_CAPTURE_KIND_MASK) == 1u) best = std::max(best, static_cast<float>(c.records[i].value));
  return best;
}
// Looks at records of every kind, unlike the function above. The ambient threshold uses this one,
// while the choice of slot to overwrite uses the kind-1 version.
float HighestValue(const REPLAY_CAPTURE_AMBIENT& c) {
  float best = -1.0f;
  for (int32_t i = 0; i < c.record_count; ++i) best = std::max(best, static_cast<float>(c.records[i].value));
  return best;
}

bool InReel(const REPLAY_CAPTURE* c) { return Ask(services.Replay_IsCaptureInReel, 0, c) != 0; }

// Distance in feet from the possession's shot to the basket, or 0 when there is no shot event or
// it lacks its second part. With x 300, z 1000 and forward set, dx is 300 and dz is -274.445,
// which gives about 406.6 cm or 13.3 feet.
float ShotDistance() {
  const DIRECTOR_EVENT* e = Replay_FindEventInPossession(DIRECTOR_EVENT_SHOT_INITIATED);
  if (!e || !e->part[1]) return 0.0f;
  // The fields are read by byte offset, so the offsets must follow the layout of the object behind
  // this part. Copying with memcpy avoids alignment and aliasing trouble.
  const uint8_t* p = static_cast<const uint8_t*>(e->part[1].get());
  float x, z;
  uint32_t forward;
  std::memcpy(&x, p + 56, 4);
  std::memcpy(&z, p + 64, 4);
  std::memcpy(&forward, p + 36, 4);
  // Shots toward the other basket are turned to face this one.
  const float mirror = forward ? 1.0f : -1.0f;
  const float dx = x * mirror, dz = z * mirror - kBasketZ;
  return std::sqrt(dx * dx + dz * dz) * kFeetPerCentimetre;
}

void Situation(REPLAY_CAPTURE* c) {
  c->period = Ask(services.Rules_GetPeriod, 0);
  c->game_clock = Ask(services.Rules_GetGameClock, 0.0f);
}

// Picks the play slot for the store after the current one. A free slot wins at once; otherwise the
// capture with the lowest score plus gameplay timer gives way. Returns -1 when every slot is in
// memory or used by the reel.
int32_t NextFreePlaySlot() {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  for (int32_t i = 0; i < REPLAY_PLAY_SLOTS; ++i)
    if (!(b.plays[i].state & 3u)) return i;
  // Reaching this point means no slot was free. From then on Replay_CountCaptures reports the full
  // number of slots, although the slot chosen next has its complete bit cleared.
  b.play_wrapped = 1;
  int32_t best = -1;
  float best_score = 0.0f;
  for (int32_t i = 0; i < REPLAY_PLAY_SLOTS; ++i) {
    const REPLAY_CAPTURE_PLAY& c = b.plays[i];
    if ((c.state & REPLAY_CAPTURE_IN_MEMORY) || InReel(&c)) continue;
    // Adding the timer favours later captures: one worth 5 at timer 100 totals 105 and gives way
    // before one worth 2 at timer 110, which totals 112.
    const float score = Replay_GetCaptureScore(&c) + c.gameplay_timer;
    if (best < 0 || score < best_score) best = i, best_score = score;
  }
  return best;
}

// The same two passes as for plays, but the second one ranks complete captures by their highest
// kind-1 value. A capture without such records counts as -1 and so tends to go first.
int32_t NextFreeAmbientSlot() {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  for (int32_t i = 0; i < REPLAY_AMBIENT_SLOTS; ++i)
    if (!(b.ambients[i].state & 3u)) return i;
  b.ambient_wrapped = 1;
  int32_t best = -1;
  float best_value = 0.0f;
  for (int32_t i = 0; i < REPLAY_AMBIENT_SLOTS; ++i) {
    const REPLAY_CAPTURE_AMBIENT& c = b.ambients[i];
    // A slot still in memory is waiting for its clip to be written, and one in the reel is in use,
    // so neither may be overwritten.
    if (!(c.state & REPLAY_CAPTURE_COMPLETE) || (c.state & REPLAY_CAPTURE_IN_MEMORY) || InReel(&c)) continue;
    const float v = HighestKindOneValue(c);
    if (best < 0 || v < best_value) best = i, best_value = v;
  }
  return best;
}

// The slot chosen next loses its clip (bit 0) and its number moves on, so
// nothing finds the old file under it.
void PreChoose(REPLAY_CAPTURE* c) {
  c->state &= ~REPLAY_CAPTURE_COMPLETE;
  // Works on the raw 11-bit number, which wraps at 2048: 5 becomes 205, and 2047, which reads as
  // -1, becomes 199. The store puts the real slot number back when it fills the slot.
  c->SetFileNumber((static_cast<int32_t>(c->state >> 5 & 0x7FFu) + 200) % 2048);
}

// Moves a play request into its slot, or into the kept list, and starts the clip write. The slot
// copy is made before anything may reset the request, and the request itself stays active until
// Replay_OnClipStored releases it.
void StorePlay(int32_t i) {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  REPLAY_CAPTURE_PLAY_REQUEST& req = b.play_requests[i];
  REPLAY_CAPTURE_PLAY& c = req.capture;
  const int32_t kind = c.Kind();
  REPLAY_CAPTURE_PLAY* target = nullptr;
  int32_t slot = REPLAY_FILE_NONE;
  if (kind == REPLAY_CAPTURE_KIND_KEPT) {
    // A full kept list drops its oldest entry: the second moves down to the first place and the
    // new capture takes the second. This shift relies on there being two kept slots.
    if (b.kept_count == REPLAY_KEPT_SLOTS) {
      b.kept[0] = b.kept[1];
      b.kept[1].Reset();
      b.kept_count = 1;
    }
    target = &b.kept[b.kept_count++];
  } else {
    slot = b.next_play_slot;
    if (slot < 0) {
      req.Reset();
      return;
    }
    // Records are taken now and not when the request started, so actions that settled during the
    // post-roll are included.
    c.record_count = CopySettledRecords(c.records);
    target = &b.plays[slot];
  }
  // Marks the capture as waiting for its file. The in-memory bit stops the update from storing the
  // request again and keeps the slot from being picked as the next free one below, so it must be
  // set before the copy and the search.
  c.state = (c.state & ~REPLAY_CAPTURE_COMPLETE) | REPLAY_CAPTURE_IN_MEMORY;
  c.SetFileNumber(slot);
  c.size = 0;
  c.length = WindowLength();
  *target = c;
  const int32_t next = kind == REPLAY_CAPTURE_KIND_PLAY ? NextFreePlaySlot() : -1;
  if (next < 0 || kind != REPLAY_CAPTURE_KIND_PLAY) {
    // A kept capture lives in memory only; a play with no slot to follow
    // keeps its clip in memory too.
    req.Reset();
    return;
  }
  b.next_play_slot = next;
  // Done before the write starts, so the old capture in the next slot no longer counts as complete
  // while its place is being handed over.
  PreChoose(&b.plays[next]);
  // The flag and the request index must be set before Replay_WriteClip, because
  // Replay_OnClipStored uses them to find the request that belongs to the finished write.
  b.play_storing = 1;
  b.play_request_storing = i;
  if (services.Replay_ClearMomentSubjects) services.Replay_ClearMomentSubjects();
  b.since_play_store = 0.0f;
  // The two -1 values stand where an ambient store passes the start and end of its span; a play
  // passes no span.
  Replay_WriteClip(REPLAY_CLIP_PLAY, &Replay_OnClipStored, slot, next, -1.0f, -1.0f);
}

// The ambient counterpart of StorePlay. It also tries to cut the clip down to the time its action
// records cover, and falls back to the whole window when that span cannot be worked out.
void StoreAmbient(int32_t i) {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  REPLAY_CAPTURE_AMBIENT_REQUEST& req = b.ambient_requests[i];
  REPLAY_CAPTURE_AMBIENT& c = req.capture;
  const int32_t slot = b.next_ambient_slot;
  if (slot < 0) {
    req.Reset();
    return;
  }
  c.record_count = CopySettledRecords(c.records);
  float first = -1.0f, last = -1.0f;
  for (int32_t k = 0; k < c.record_count; ++k) {
    // A negative first means nothing has been found yet, so the first record is taken whatever its
    // start time.
    if (first < 0.0f || c.records[k].start_time < first) first = c.records[k].start_time;
    last = std::max(last, c.records[k].end_time);
  }
  const REPLAY_STREAM* live = Replay_GetClipStoreStream();
  // Replay_GetFrameTime takes the time as a 32-bit pattern. The float's bits are copied, since a
  // plain conversion would round 12.5 to 12 and change the meaning.
  uint32_t first_bits, last_bits;
  std::memcpy(&first_bits, &first, 4);
  std::memcpy(&last_bits, &last, 4);
  const float a = c.record_count ? Replay_GetFrameTime(live, first_bits) : -1.0f;
  const float e = c.record_count ? Replay_GetFrameTime(live, last_bits) : -1.0f;
  // Both ends must have a positive frame time. With a at 42 and e at 49.5 the length is 7.5
  // seconds; if either end fails, the length is the window's and -1 goes to the writer for both.
  const bool span = a > 0.0f && e > 0.0f;
  c.state = (c.state & ~REPLAY_CAPTURE_COMPLETE) | REPLAY_CAPTURE_IN_MEMORY;
  c.SetFileNumber(slot);
  c.size = 0;
  c.length = span ? e - a : WindowLength();
  // Must come before the search for the next slot, so that the in-memory bit set above shields
  // this slot from being chosen.
  b.ambients[slot] = c;
  const int32_t next = NextFreeAmbientSlot();
  if (next < 0) {
    req.Reset();
    return;
  }
  b.next_ambient_slot = next;
  PreChoose(&b.ambients[next]);
  b.ambient_storing = 1;
  b.ambient_request_storing = i;
  b.since_ambient_store = 0.0f;
  Replay_WriteClip(REPLAY_CLIP_AMBIENT, &Replay_OnClipStored, slot, next, span ? a : -1.0f, span ? e : -1.0f);
}

// Raises the bar for automatic clips once the ambient slots have filled up. If the complete clips
// peak at 6, 4 and 9 and the threshold is 3, it becomes 4. It never goes down here;
// Replay_ResetCaptures puts it back to -1.
void UpdateAmbientThreshold() {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  if (!b.ambient_wrapped) return;
  float lowest = 0.0f;
  bool any = false;
  for (const REPLAY_CAPTURE_AMBIENT& c : b.ambients) {
    if (!(c.state & REPLAY_CAPTURE_COMPLETE)) continue;
    const float v = HighestValue(c);
    if (!any || v < lowest) lowest = v;
    any = true;
  }
  if (any) b.ambient_threshold = std::max(b.ambient_threshold, lowest);
}

// Starts one ambient clip when a settled record reaches the threshold. The zero post-roll lets the
// same update go on to store it, provided the gate is open and no write is in progress.
void AutomaticAmbient() {
  REPLAY_CAPTURE_STORE_BLOCK& b = block;
  if (b.since_ambient_store <= kAmbientQuiet) return;
  for (const REPLAY_CAPTURE_AMBIENT_REQUEST& r : b.ambient_requests)
    if (r.active && r.post_roll < kAmbientQuiet) return;
  const float now = Replay_GetElapsedTime();
  const REPLAY_CAPTURE_RECORD* table = Replay_GetCaptureRecords();
  for (int32_t i = 0; i < REPLAY_CAPTURE_RECORDS; ++i) {
    if (Settled(table[i], now) && static_cast<float>(table[i].value) >= b.ambient_threshold) {
      Replay_StartAmbientCapture(0.0f);
      return;
    }
  }
}

// The window step of one request; true when the request was reset.
template <typename REQUEST>
void StepWindow(REQUEST& r, int32_t index, int32_t storing, int32_t storing_index) {
  if (!r.active || r.window_remaining > 0.0f) return;
  const float w = std::max({block.longest_window, WindowLength(), kMinClip});
  // The window grew while the request was waiting, so its moment stays available for longer. A
  // clip length of 10 against a window of 14 gives 4 more seconds and a clip length of 14.
  if (w > r.clip_length) {
    r.window_remaining = w - r.clip_length;
    r.clip_length = w;
  } else if (storing && storing_index != index) {
    r.Reset();  // its moment is about to leave the ring
  }
}

// Compares elapsed_time across the valid play slots; on a tie the lower slot wins. Returns null
// when the category has no valid capture.
const REPLAY_CAPTURE_PLAY* NewestOfCategory(int32_t category) {
  const REPLAY_CAPTURE_PLAY* newest = nullptr;
  for (const REPLAY_CAPTURE_PLAY& c : block.plays)
    if (Valid(&c) && c.Category() == category && (!newest || c.elapsed_time > newest->elapsed_time)) newest = &c;
  return newest;
}

REPLAY_CAPTURE_PLAY* Mutable(const REPLAY_CAPTURE_PLAY* c) { return const_cast<REPLAY_CAPTURE_PLAY*>(c); }

}  // namespace replay_captures_local

namespace RCL = replay_captures_local;

// ---------------------------------------------------------------- classes

int32_t REPLAY_CAPTURE::FileNumber() const {
  // An 11-bit two's complement number kept in bits 5 to 15 of state. Raw 1023 stays 1023, raw 1024
  // reads as -1024 and raw 2047 as -1, so negative numbers survive being packed.
  const int32_t n = static_cast<int32_t>(state >> 5 & 0x7FFu);
  return n & 0x400 ? n - 0x800 : n;
}

void REPLAY_CAPTURE::Reset() {
  // Clears the low five bits and leaves the file number alone. Code that wants the number gone as
  // well must set state or the number itself, as Replay_ResetCaptures does.
  state &= ~0x1Fu;
  SetCategory(0);
  possession = 996;
  size = 0;
  length = 0.0f;
  period = 0;
  game_clock = 0.0f;
  shot_distance = 0.0f;
}

void REPLAY_CAPTURE_PLAY::Reset() {
  REPLAY_CAPTURE::Reset();
  player = nullptr;
  team = nullptr;
  event = nullptr;
  participant_count = 0;
  record_count = 0;
  player_id = -1;
  gameplay_timer = event_clock = elapsed_time = value = -1.0f;
  std::memset(participants, 0, sizeof participants);
  std::memset(records, 0, sizeof records);
}

void REPLAY_CAPTURE_AMBIENT::Reset() {
  REPLAY_CAPTURE::Reset();
  record_count = 0;
  std::memset(records, 0, sizeof records);
}

void REPLAY_CAPTURE_PRESSBOOK_PHOTO::Reset() {
  REPLAY_CAPTURE::Reset();
  SetKind(REPLAY_CAPTURE_KIND_PHOTO);
  SetCategory(REPLAY_CATEGORY_PHOTO);
  page = nullptr;
}

// Clearing active is what frees the request for a new start. The update skips inactive requests,
// so their timers stand still.
void REPLAY_CAPTURE_REQUEST::Reset() {
  post_roll = 3030.0f;
  window_remaining = 3030.0f;
  active = 0;
  clip_length = 0.0f;
}
void REPLAY_CAPTURE_PLAY_REQUEST::Reset() {
  REPLAY_CAPTURE_REQUEST::Reset();
  capture.Reset();
}
void REPLAY_CAPTURE_AMBIENT_REQUEST::Reset() {
  REPLAY_CAPTURE_REQUEST::Reset();
  capture.Reset();
}

REPLAY_CAPTURE_STORE_BLOCK& Replay_GetCaptureBlock() { return RCL::block; }

void Replay_SetCaptureServices(const REPLAY_CAPTURE_SERVICES* services) {
  // Stores a copy, so the caller's table need not outlive the call. Null installs an empty table,
  // and Ask then returns its fallbacks.
  RCL::services = services ? *services : REPLAY_CAPTURE_SERVICES{};
}
const REPLAY_CAPTURE_SERVICES& Replay_GetCaptureServices() { return RCL::services; }

// -------------------------------------------------------------- lifecycle

void Replay_ResetCaptures() {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  b.active = 0;
  b.play_started = b.play_refused = b.play_storing = b.next_play_request = b.play_request_storing = 0;
  b.ambient_started = b.ambient_refused = b.ambient_storing = b.next_ambient_request = b.ambient_request_storing = 0;
  for (auto& r : b.play_requests) r.Reset();
  for (auto& r : b.ambient_requests) r.Reset();
  // Reset keeps the file number bits, so state is zeroed afterwards to wipe them too.
  for (auto& c : b.plays) c.Reset(), c.state = 0;
  for (auto& c : b.ambients) c.Reset(), c.state = 0;
  for (auto& c : b.kept) c.Reset(), c.state = 0;
  b.play_wrapped = b.last_play_slot = b.next_play_slot = 0;
  b.ambient_wrapped = b.last_ambient_slot = b.next_ambient_slot = 0;
  b.ambient_threshold = -1.0f;
  b.kept_count = 0;
  b.window_cached = 0;
  b.window_length = b.longest_window = b.since_play_store = b.since_ambient_store = 0.0f;
}

void Replay_StartCaptures() {
  Replay_ResetCaptures();
  // Replaces the zero left by the reset with more than the 8 second ambient pause, so the first
  // automatic clip does not have to wait for it.
  RCL::block.since_play_store = RCL::block.since_ambient_store = 999.0f;
  RCL::block.active = 1;
}

void Replay_StopCaptures() { Replay_ResetCaptures(); }

// Drops requests that have not been handed to a slot. Those in memory are left alone, because
// Replay_OnClipStored still has to match them to their write. Participants already gathered for
// the next start are lost as well.
void Replay_ResetLiveRequests() {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  for (auto& r : b.play_requests)
    if (!(r.capture.state & REPLAY_CAPTURE_IN_MEMORY)) r.Reset();
  for (auto& r : b.ambient_requests)
    if (!(r.capture.state & REPLAY_CAPTURE_IN_MEMORY)) r.Reset();
}

// Conditions shared by starting and storing. The stream is checked before the window is read from
// it, and the short-circuit keeps that order. Missing services count as no reel loading and no
// override.
int32_t Replay_IsCaptureGateOpen() {
  const REPLAY_CAPTURE_SERVICES& s = RCL::services;
  return RCL::block.active && !RCL::Ask(s.Replay_IsReelLoading, 0) && Replay_GetClipStoreStream() &&
                 RCL::WindowLength() >= 0.1f && Replay_IsClipDeviceReady() && !RCL::Ask(s.GameMode_IsOverrideEnabled, 0)
             ? 1
             : 0;
}

// One step for all requests. Refusals are settled first, then the automatic clip may start, then
// the request indices move on, and last the timers run and due requests are stored.
void Replay_UpdateCaptures(float dt) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  if (!b.active) return;
  b.since_play_store += dt;
  b.since_ambient_store += dt;
  b.window_cached = 0;
  // Must run before next_play_request moves on, since it clears the request that index points to.
  // Otherwise participants gathered for a refused start would join the next capture.
  if (b.play_refused) Replay_ClearNextParticipants();
  b.play_refused = b.ambient_refused = 0;
  RCL::AutomaticAmbient();
  // The index moves here and not at the start itself, so participants a script adds after the
  // start but before this update still reach the request just started.
  if (b.play_started) b.next_play_request = (b.next_play_request + 1) % REPLAY_CAPTURE_REQUESTS;
  if (b.ambient_started) b.next_ambient_request = (b.next_ambient_request + 1) % REPLAY_CAPTURE_REQUESTS;
  b.play_started = b.ambient_started = 0;
  const int32_t recording = Replay_IsCapturing();
  for (int32_t i = 0; i < REPLAY_CAPTURE_REQUESTS; ++i) {
    REPLAY_CAPTURE_PLAY_REQUEST& r = b.play_requests[i];
    if (!r.active) continue;
    r.post_roll -= dt;
    // The window deadline runs down only while recording, whereas the post-roll runs down
    // regardless.
    if (recording) r.window_remaining -= dt;
    // The in-memory check keeps a request from being stored twice, and the two busy checks let one
    // write finish before another begins. A due request that is held up here is tried again on the
    // next update.
    if (r.post_roll <= 0.0f && !(r.capture.state & REPLAY_CAPTURE_IN_MEMORY) && Replay_IsCaptureGateOpen() &&
        !b.play_storing && !Replay_IsClipStoreBusy())
      RCL::StorePlay(i);
    // Runs after the store attempt, so a request whose write has just begun is recognised by its
    // index and spared. One that the store reset is inactive and gets skipped.
    RCL::StepWindow(r, i, b.play_storing, b.play_request_storing);
  }
  for (int32_t i = 0; i < REPLAY_CAPTURE_REQUESTS; ++i) {
    REPLAY_CAPTURE_AMBIENT_REQUEST& r = b.ambient_requests[i];
    if (!r.active) continue;
    r.post_roll -= dt;
    if (recording) r.window_remaining -= dt;
    if (r.post_roll <= 0.0f && !(r.capture.state & REPLAY_CAPTURE_IN_MEMORY) && Replay_IsCaptureGateOpen() &&
        !b.ambient_storing && !Replay_IsClipStoreBusy())
      RCL::StoreAmbient(i);
    RCL::StepWindow(r, i, b.ambient_storing, b.ambient_request_storing);
  }
}

// Stores live requests at once, without waiting for their post-roll or testing the gate. Requests
// already in memory are skipped, as they have been handed over before.
void Replay_StoreAllRequests() {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  const bool online = RCL::Ask(RCL::services.Online_IsGameInProgress, 0) != 0;
  Replay_WaitClipStore();
  for (int32_t i = 0; i < REPLAY_CAPTURE_REQUESTS; ++i) {
    REPLAY_CAPTURE_PLAY_REQUEST& p = b.play_requests[i];
    if (p.active && !(p.capture.state & REPLAY_CAPTURE_IN_MEMORY)) {
      RCL::StorePlay(i);
      // Offline the loop waits for the write, because the block remembers a single storing request
      // per type.
      if (!online) Replay_WaitClipStore();
    }
    REPLAY_CAPTURE_AMBIENT_REQUEST& a = b.ambient_requests[i];
    if (a.active && !(a.capture.state & REPLAY_CAPTURE_IN_MEMORY)) {
      RCL::StoreAmbient(i);
      if (!online) Replay_WaitClipStore();
    }
  }
}

// Makes active requests due, so the next update tries to store them. It writes nothing itself, and
// the window deadline is cut to 2 seconds at most.
void Replay_FlushLiveRequests() {
  auto flush = [](REPLAY_CAPTURE_REQUEST& r) {
    if (!r.active) return;
    r.post_roll = 0.0f;
    r.window_remaining = std::min(r.window_remaining, 2.0f);
  };
  for (auto& r : RCL::block.play_requests) flush(r);
  for (auto& r : RCL::block.ambient_requests) flush(r);
}

// --------------------------------------------------------------- starting

int32_t Replay_StartPlayCapture(int32_t category, GAME_ACTOR* player, const TEAMDATA* team, float value,
                                float post_roll, int32_t kind) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  const REPLAY_CAPTURE_SERVICES& s = RCL::services;
  REPLAY_CAPTURE_PLAY_REQUEST& req = b.play_requests[b.next_play_request];
  if (!Replay_IsCaptureGateOpen() || b.play_started || req.active || (!player && !team) ||
      category == REPLAY_CATEGORY_AMBIENT) {
    b.play_refused = 1;
    return 0;
  }
  const float length = RCL::ClipLength();
  // The rules add a play's participants to the next request before they
  // start it (a refused start clears them at the next update): they stay.
  const uint16_t participant_count = req.capture.participant_count;
  REPLAY_CAPTURE_PARTICIPANT participants[REPLAY_CAPTURE_PARTICIPANTS];
  std::memcpy(participants, req.capture.participants, sizeof participants);
  req.Reset();
  req.capture.participant_count = participant_count;
  std::memcpy(req.capture.participants, participants, sizeof participants);
  req.post_roll = post_roll;
  req.clip_length = length;
  // The deadline falls 2 seconds short of the clip length: a 14 second clip has 12 seconds of
  // recording before StepWindow acts on it.
  req.window_remaining = length - 2.0f;
  req.active = 1;
  REPLAY_CAPTURE_PLAY& c = req.capture;
  // Assigns the whole word, which wipes file number, kind and category, so those three must be set
  // after this line.
  c.state = REPLAY_CAPTURE_COMPLETE;
  c.SetFileNumber(REPLAY_FILE_NONE);
  c.SetKind(kind);
  c.SetCategory(category);
  c.possession = static_cast<uint16_t>(Replay_GetPossessionIndex());
  c.gameplay_timer = RCL::Ask(s.Main_GetGameplayTimer, 0.0f);
  c.event_clock = Replay_GetEventClock();
  c.elapsed_time = Replay_GetElapsedTime();
  c.value = value;
  c.player = player;
  c.size = 0;
  c.player_id = player ? RCL::Ask(s.Player_GetActorPlayerId, -1, static_cast<const GAME_ACTOR*>(player)) : -1;
  // A capture given just a player takes that player's side team, so team queries still have an
  // answer.
  c.team = team ? team : RCL::SideTeam(player);
  // The event of the rule now running takes precedence; without one the newest director event is
  // used.
  const void* rule_event = RCL::Ask(s.Script_GetCurrentRuleEvent, static_cast<const void*>(nullptr));
  const auto* trigger = static_cast<const DIRECTOR_EVENT*>(rule_event ? rule_event : Replay_GetNewestEvent());
  c.event = trigger;
  RCL::Situation(&c);
  c.shot_distance = RCL::ShotDistance();
  // A shot category is a clip only once its shot has an outcome.
  const bool shot = (category >= 7 && category <= 10) || category == 15;
  // For example, category 8 started by a shot-initiated event loses the complete bit, while the
  // same category started by a shot outcome keeps it.
  if (shot && !(trigger && trigger->id == DIRECTOR_EVENT_SHOT_OUTCOME)) c.state &= ~REPLAY_CAPTURE_COMPLETE;
  b.play_started = !b.play_refused;
  return b.play_started;
}

// Resolves one script subject both as an actor and as a team. If neither lookup finds anything,
// the start is refused.
int32_t Replay_ScriptStartPlayCapture(int32_t category, int32_t subject, float value, float post_roll) {
  const REPLAY_CAPTURE_SERVICES& s = RCL::services;
  return Replay_StartPlayCapture(category, RCL::Ask(s.Overlay_GetSubjectActor, static_cast<GAME_ACTOR*>(nullptr), subject),
                                 RCL::Ask(s.Overlay_GetSubjectTeam, static_cast<const TEAMDATA*>(nullptr), subject), value,
                                 post_roll, REPLAY_CAPTURE_KIND_PLAY);
}

// Allows one active ambient request at a time, across all of them and not just the next. Returns
// the request so the caller can go on to adjust it, or null when refused.
REPLAY_CAPTURE_AMBIENT_REQUEST* Replay_StartAmbientCapture(float post_roll) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  bool any_active = false;
  for (const auto& r : b.ambient_requests) any_active |= r.active != 0;
  if (!Replay_IsCaptureGateOpen() || any_active || b.ambient_started) {
    b.ambient_refused = 1;
    return nullptr;
  }
  const float length = RCL::ClipLength();
  REPLAY_CAPTURE_AMBIENT_REQUEST& req = b.ambient_requests[b.next_ambient_request];
  req.Reset();
  req.post_roll = post_roll;
  req.clip_length = length;
  req.window_remaining = length - 2.0f;
  req.active = 1;
  REPLAY_CAPTURE_AMBIENT& c = req.capture;
  c.state = REPLAY_CAPTURE_COMPLETE;
  c.SetKind(REPLAY_CAPTURE_KIND_AMBIENT);
  c.SetCategory(REPLAY_CATEGORY_AMBIENT);
  c.SetFileNumber(REPLAY_FILE_NONE);
  c.possession = static_cast<uint16_t>(Replay_GetPossessionIndex());
  c.size = 0;
  RCL::Situation(&c);
  c.shot_distance = 0.0f;
  b.ambient_started = !b.ambient_refused;
  return &req;
}

// Adds to play captures; for any other type, or null, the cast fails and nothing happens. A full
// list drops the newcomer. Repeats are not merged, so adding the same object twice counts both
// values in the score.
void Replay_AddParticipant(const void* object, const TEAMDATA* team, float value, REPLAY_CAPTURE* capture,
                           int32_t key) {
  REPLAY_CAPTURE_PLAY* c = dynamic_cast<REPLAY_CAPTURE_PLAY*>(capture);
  if (!c || (!object && !team) || c->participant_count >= REPLAY_CAPTURE_PARTICIPANTS) return;
  if (!team) team = RCL::SideTeam(object);
  c->participants[c->participant_count++] = REPLAY_CAPTURE_PARTICIPANT{key, object, team, value};
}

namespace replay_captures_local {
void AddSubject(REPLAY_CAPTURE* capture, int32_t key, int32_t subject, float value) {
  Replay_AddParticipant(Ask(services.Overlay_GetSubjectActor, static_cast<GAME_ACTOR*>(nullptr), subject),
                        Ask(services.Overlay_GetSubjectTeam, static_cast<const TEAMDATA*>(nullptr), subject), value,
                        capture, key);
}
}  // namespace replay_captures_local

void Replay_ScriptAddParticipant(int32_t key, int32_t subject, float value) {
  RCL::AddSubject(&RCL::block.play_requests[RCL::block.next_play_request].capture, key, subject, value);
}

void Replay_ScriptAddParticipantToLast(int32_t key, int32_t subject, float value) {
  // The slot of the latest write that ended, successful or not. The complete check below keeps a
  // failed one from collecting participants.
  const int32_t last = RCL::block.last_play_slot;
  if (last < 0 || last >= REPLAY_PLAY_SLOTS) return;
  REPLAY_CAPTURE_PLAY& c = RCL::block.plays[last];
  if (c.state & REPLAY_CAPTURE_COMPLETE) RCL::AddSubject(&c, key, subject, value);
}

void Replay_ScriptAddParticipantToCategory(int32_t category, int32_t subject, float value) {
  // The participant's key is the category it was added through.
  const REPLAY_CAPTURE_PLAY* c = RCL::NewestOfCategory(category);
  if (c) RCL::AddSubject(RCL::Mutable(c), category, subject, value);
}

void Replay_ClearNextParticipants() {
  REPLAY_CAPTURE_PLAY& c = RCL::block.play_requests[RCL::block.next_play_request].capture;
  c.participant_count = 0;
  std::memset(c.participants, 0, sizeof c.participants);
}

namespace replay_captures_local {
// The parameter types are those the script passes: byte keys and 16-bit subjects. The three
// natives do nothing while the gate is closed, so scripts need no check of their own.
void NativeAddParticipant(uint8_t key, uint16_t subject, float value) {
  if (Replay_IsCaptureGateOpen()) Replay_ScriptAddParticipant(key, subject, value);
}
void NativeAddParticipantToLast(uint8_t key, uint16_t subject, float value) {
  if (Replay_IsCaptureGateOpen()) Replay_ScriptAddParticipantToLast(key, subject, value);
}
// The post-roll arrives as a byte, so scripts can ask for whole seconds from 0 to 255.
void NativeStartPlayCapture(uint8_t category, uint8_t post_roll, uint16_t subject, float value) {
  if (Replay_IsCaptureGateOpen()) Replay_ScriptStartPlayCapture(category, subject, value, post_roll);
}
}  // namespace replay_captures_local

void Replay_ScriptNatives() {
  struct ROW {
    uint32_t row;
    SCRIPT_NATIVE_FN native;
  };
  const ROW rows[] = {
      {54, reinterpret_cast<SCRIPT_NATIVE_FN>(&RCL::NativeAddParticipant)},
      {55, reinterpret_cast<SCRIPT_NATIVE_FN>(&RCL::NativeAddParticipantToLast)},
      {56, reinterpret_cast<SCRIPT_NATIVE_FN>(&RCL::NativeStartPlayCapture)},
  };
  for (const ROW& r : rows) {
    Script_SetNativeRow(1, r.row, r.native, nullptr);
    // The same native also goes into table 0 when the row has a counterpart there; a negative
    // result means it has none.
    if (const int32_t v2 = Script_GetV2NativeRow(r.row); v2 >= 0)
      Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, nullptr);
  }
}

// The page index doubles as photo slot and file number, so adding a page again overwrites its
// earlier capture. Returns null for an index outside the pages or slots, or for a page that is not
// there.
REPLAY_CAPTURE_PRESSBOOK_PHOTO* Replay_AddPressbookPhoto(int32_t page_index) {
  if (page_index < 0 || page_index >= std::min(Overlay_GetPressbookPageCount(), REPLAY_PHOTO_SLOTS)) return nullptr;
  const PHOTO_RECORD* page = Overlay_GetPressbookPage(page_index);
  if (!page) return nullptr;
  REPLAY_CAPTURE_PRESSBOOK_PHOTO& c = RCL::block.photos[page_index];
  c.Reset();
  c.state |= REPLAY_CAPTURE_COMPLETE;
  c.SetFileNumber(page_index);
  c.size = static_cast<uint32_t>(page->store_value);
  c.page = page;
  return &c;
}

// Completes a store. The slot and the request that filled it leave the in-memory state, success
// marks the slot complete with its size, and the storing flag is cleared even when the slot is out
// of range, since the update starts no further store of that type until then.
void Replay_OnClipStored(int32_t file_number, int32_t kind) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  if (kind != REPLAY_CLIP_PLAY && kind != REPLAY_CLIP_AMBIENT) return;
  const bool play = kind == REPLAY_CLIP_PLAY;
  REPLAY_CAPTURE_REQUEST& storing = play ? static_cast<REPLAY_CAPTURE_REQUEST&>(b.play_requests[b.play_request_storing])
                                         : static_cast<REPLAY_CAPTURE_REQUEST&>(b.ambient_requests[b.ambient_request_storing]);
  // The slot is the one the store was asked to write (a failure names none).
  const int32_t slot = file_number >= 0 ? file_number : storing.Capture()->FileNumber();
  const int32_t slots = play ? REPLAY_PLAY_SLOTS : REPLAY_AMBIENT_SLOTS;
  if (slot >= 0 && slot < slots) {
    REPLAY_CAPTURE& target = play ? static_cast<REPLAY_CAPTURE&>(b.plays[slot]) : b.ambients[slot];
    (play ? b.last_play_slot : b.last_ambient_slot) = slot;
    target.state &= ~REPLAY_CAPTURE_IN_MEMORY;
    if (file_number < 0) {
      // The store cleared the complete bit earlier, so after a failure both low bits are off and
      // the slot is free again.
      target.SetFileNumber(REPLAY_FILE_NONE);
    } else {
      target.state |= REPLAY_CAPTURE_COMPLETE;
      // Kept because Replay_LoadCaptureClip passes this size when it reads the clip back.
      target.size = Replay_GetClipBufferBytes();
      if (!play) RCL::UpdateAmbientThreshold();
    }
    // Tracks whether a live request still stands behind this write. If it was reset in the
    // meantime, nothing matches and the slot loses its complete bit, which discards the clip.
    bool held = false;
    for (auto& r : b.play_requests) {
      if (!r.active || !(r.capture.state & REPLAY_CAPTURE_IN_MEMORY) || r.capture.FileNumber() != slot || !play) continue;
      r.active = 0;
      // The request's copy takes over the slot's result, so both agree on whether the clip is
      // complete.
      r.capture.state = (r.capture.state & ~3u) | (target.state & REPLAY_CAPTURE_COMPLETE);
      held = true;
    }
    for (auto& r : b.ambient_requests) {
      if (!r.active || !(r.capture.state & REPLAY_CAPTURE_IN_MEMORY) || r.capture.FileNumber() != slot || play) continue;
      r.active = 0;
      r.capture.state &= ~REPLAY_CAPTURE_IN_MEMORY;
      held = true;
    }
    if (!held) target.state &= ~REPLAY_CAPTURE_COMPLETE;
  }
  (play ? b.play_storing : b.ambient_storing) = 0;
}

// ---------------------------------------------------------------- queries

REPLAY_CAPTURE* Replay_FindCapture(int32_t kind, int32_t index) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  if (kind == REPLAY_CAPTURE_KIND_PLAY && index >= 0 && index < REPLAY_PLAY_SLOTS && RCL::Valid(&b.plays[index]))
    return &b.plays[index];
  if (kind == REPLAY_CAPTURE_KIND_KEPT && index >= 0 && index < b.kept_count && RCL::Valid(&b.kept[index]))
    return &b.kept[index];
  if (index == 0 && b.play_storing) {
    REPLAY_CAPTURE_PLAY& c = b.play_requests[b.play_request_storing].capture;
    if (c.Kind() == kind) return &c;
  }
  for (auto& r : b.play_requests)
    if (r.active && r.capture.Kind() == kind && r.capture.FileNumber() == index) return &r.capture;
  return nullptr;
}

REPLAY_CAPTURE* Replay_FindAmbientCapture(int32_t index) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  if (index >= 0 && index < REPLAY_AMBIENT_SLOTS && RCL::Valid(&b.ambients[index])) return &b.ambients[index];
  if (index == 0 && b.ambient_storing) return &b.ambient_requests[b.ambient_request_storing].capture;
  return nullptr;
}

// Prefers the live play request with the highest gameplay timer. Without one it falls back to the
// last stored slot, then the request being written, then a live request with the last slot's
// number.
REPLAY_CAPTURE* Replay_GetBestCapture() {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  REPLAY_CAPTURE_PLAY* best = nullptr;
  for (auto& r : b.play_requests)
    if (r.active && r.capture.Kind() == REPLAY_CAPTURE_KIND_PLAY &&
        (!best || r.capture.gameplay_timer > best->gameplay_timer))
      best = &r.capture;
  if (best) return best;
  const int32_t last = b.last_play_slot;
  if (last >= 0 && last < REPLAY_PLAY_SLOTS && RCL::Valid(&b.plays[last])) return &b.plays[last];
  if (b.play_storing) return &b.play_requests[b.play_request_storing].capture;
  for (auto& r : b.play_requests)
    if (r.active && r.capture.FileNumber() == last) return &r.capture;
  return nullptr;
}

// Returns a slot index, or -1 when nothing is recent or a saved replay is playing. At time 60 a
// capture from 55 still counts and one from 54.9 does not.
int32_t Replay_GetRecentCapture() {
  if (RCL::Ask(RCL::services.Replay_IsSavedReplayPlaying, 0)) return -1;
  const float now = Replay_GetElapsedTime();
  int32_t newest = -1;
  for (int32_t i = 0; i < REPLAY_PLAY_SLOTS; ++i) {
    const REPLAY_CAPTURE_PLAY& c = RCL::block.plays[i];
    if (!RCL::Valid(&c) || c.elapsed_time < now - RCL::kRecentSeconds) continue;
    if (newest < 0 || c.elapsed_time > RCL::block.plays[newest].elapsed_time) newest = i;
  }
  return newest;
}

// For plays this is the highest valid slot plus one, which serves as a loop bound: with slots 0
// and 3 valid it returns 4. Callers still have to check each slot.
int32_t Replay_CountCaptures(int32_t kind) {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  if (kind == REPLAY_CAPTURE_KIND_PLAY) {
    if (b.play_wrapped) return REPLAY_PLAY_SLOTS;
    for (int32_t i = REPLAY_PLAY_SLOTS - 1; i >= 0; --i)
      if (RCL::Valid(&b.plays[i])) return i + 1;
    return 0;
  }
  if (kind == REPLAY_CAPTURE_KIND_KEPT) return Replay_CountLiveRequestsOfKind(REPLAY_CAPTURE_KIND_KEPT) + b.kept_count;
  return 0;
}

int32_t Replay_CountAmbientCaptures() {
  REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  if (b.ambient_wrapped) return REPLAY_AMBIENT_SLOTS;
  for (int32_t i = REPLAY_AMBIENT_SLOTS - 1; i >= 0; --i)
    if (RCL::Valid(&b.ambients[i])) return i + 1;
  return 0;
}

int32_t Replay_CountValidCaptures(int32_t kind) {
  int32_t n = 0;
  for (const auto& c : RCL::block.plays)
    if (RCL::Valid(&c) && c.Kind() == kind && c.FileNumber() != -1) ++n;
  return n + Replay_CountLiveRequestsOfKind(kind);
}

// Counts play and ambient requests together, including those whose clip is being written, because
// they stay active until the write ends.
int32_t Replay_CountLiveRequests() {
  int32_t n = 0;
  for (const auto& r : RCL::block.play_requests) n += r.active ? 1 : 0;
  for (const auto& r : RCL::block.ambient_requests) n += r.active ? 1 : 0;
  return n;
}

int32_t Replay_CountLiveRequestsOfKind(int32_t kind) {
  int32_t n = 0;
  for (const auto& r : RCL::block.play_requests) n += r.active && r.capture.Kind() == kind ? 1 : 0;
  for (const auto& r : RCL::block.ambient_requests) n += r.active && r.capture.Kind() == kind ? 1 : 0;
  return n;
}

// Finds the capture by address in the four arrays. Null or a capture inside a request gives 0, the
// same as a first slot, so 0 alone does not prove a match.
int32_t Replay_GetCaptureIndex(const REPLAY_CAPTURE* c) {
  const REPLAY_CAPTURE_STORE_BLOCK& b = RCL::block;
  auto in = [c](const auto& array) -> int32_t {
    for (size_t i = 0; i < std::size(array); ++i)
      if (&array[i] == c) return static_cast<int32_t>(i);
    return -1;
  };
  for (int32_t i : {in(b.plays), in(b.ambients), in(b.photos), in(b.kept)})
    if (i >= 0) return i;
  return 0;
}

int32_t Replay_IsCaptureValid(const REPLAY_CAPTURE* c) { return RCL::Valid(c) ? 1 : 0; }
// Negative numbers mark captures without a file, so this is narrower than being valid.
int32_t Replay_IsCaptureNumbered(const REPLAY_CAPTURE* c) { return RCL::Valid(c) && c->FileNumber() >= 0 ? 1 : 0; }
int32_t Replay_GetCaptureKind(const REPLAY_CAPTURE* c) { return RCL::Valid(c) ? c->Kind() : 0; }
int32_t Replay_GetCaptureFileNumber(const REPLAY_CAPTURE* c) { return RCL::Valid(c) ? c->FileNumber() : 0; }
int32_t Replay_GetCaptureCategory(const REPLAY_CAPTURE* c) { return RCL::Valid(c) ? c->Category() : 0; }
int32_t Replay_GetCapturePeriod(const REPLAY_CAPTURE* c) { return RCL::Valid(c) ? c->period : 0; }

// A photo takes its player from its page, and the other captures from the one saved at the start.
// Ambient captures have none and give null.
GAME_ACTOR* Replay_GetCapturePlayer(const REPLAY_CAPTURE* c) {
  if (!c) return nullptr;
  if (c->Category() == REPLAY_CATEGORY_PHOTO) {
    const auto* photo = dynamic_cast<const REPLAY_CAPTURE_PRESSBOOK_PHOTO*>(c);
    return photo && photo->page ? photo->page->actor_a.get() : nullptr;
  }
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  return p ? p->player : nullptr;
}

const TEAMDATA* Replay_GetCaptureTeam(const REPLAY_CAPTURE* c) {
  if (!c) return nullptr;
  if (c->Category() == REPLAY_CATEGORY_PHOTO) {
    GAME_ACTOR* a = Replay_GetCapturePlayer(c);
    return a ? RCL::SideTeam(a) : nullptr;
  }
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  return p ? p->team : nullptr;
}

const void* Replay_GetCaptureEvent(const REPLAY_CAPTURE* c) {
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  return p ? p->event : nullptr;
}
float Replay_GetCaptureEventClock(const REPLAY_CAPTURE* c) {
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  return p ? p->event_clock : -1.0f;
}
float Replay_GetCaptureElapsedTime(const REPLAY_CAPTURE* c) {
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  return p ? p->elapsed_time : -1.0f;
}

// The play's own value plus those of its participants: 5 with participants worth 2 and 1.5 scores
// 8.5. Photos score 0; quarter, ambient and unusable captures give REPLAY_NO_SCORE.
float Replay_GetCaptureScore(const REPLAY_CAPTURE* c) {
  if (!RCL::Valid(c)) return REPLAY_NO_SCORE;
  const int32_t category = c->Category();
  if (category == REPLAY_CATEGORY_QUARTER || category == REPLAY_CATEGORY_AMBIENT) return REPLAY_NO_SCORE;
  if (category == REPLAY_CATEGORY_PHOTO) return 0.0f;
  const REPLAY_CAPTURE_PLAY* p = RCL::AsPlay(c);
  if (!p) return REPLAY_NO_SCORE;
  float score = p->value;
  for (int32_t i = 0; i < p->participant_count; ++i) score += p->participants[i].value;
  return score;
}

int32_t Replay_GetCaptureParticipantCount(const REPLAY_CAPTURE* c) {
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  return p ? p->participant_count : 0;
}

namespace replay_captures_local {
const REPLAY_CAPTURE_PARTICIPANT* Participant(const REPLAY_CAPTURE* c, int32_t i) {
  const REPLAY_CAPTURE_PLAY* p = PlayOf(c);
  // The bound is the array's capacity and not the participant count. Unused entries are zeroed
  // when participants are cleared, so reading past the count gives key 0 and null pointers.
  return p && i >= 0 && i < REPLAY_CAPTURE_PARTICIPANTS ? &p->participants[i] : nullptr;
}
}  // namespace replay_captures_local

int32_t Replay_GetCaptureParticipantKey(const REPLAY_CAPTURE* c, int32_t i) {
  const REPLAY_CAPTURE_PARTICIPANT* p = RCL::Participant(c, i);
  return p ? p->key : 0;
}
const void* Replay_GetCaptureParticipantObject(const REPLAY_CAPTURE* c, int32_t i) {
  const REPLAY_CAPTURE_PARTICIPANT* p = RCL::Participant(c, i);
  return p ? p->object : nullptr;
}
const TEAMDATA* Replay_GetCaptureParticipantTeam(const REPLAY_CAPTURE* c, int32_t i) {
  const REPLAY_CAPTURE_PARTICIPANT* p = RCL::Participant(c, i);
  return p ? p->team : nullptr;
}

// Returns the first match, so when a key was added more than once the earliest entry is found.
int32_t Replay_FindCaptureParticipant(const REPLAY_CAPTURE* c, int32_t key) {
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  for (int32_t i = 0; p && i < p->participant_count; ++i)
    if (p->participants[i].key == key) return i;
  return -1;
}
int32_t Replay_HasCaptureParticipant(const REPLAY_CAPTURE* c, int32_t key) {
  return Replay_FindCaptureParticipant(c, key) >= 0 ? 1 : 0;
}

int32_t Replay_GetCaptureActionRecordCount(const REPLAY_CAPTURE* c) {
  if (const REPLAY_CAPTURE_PLAY* p = RCL::AsPlay(c)) return std::min<int32_t>(p->record_count, REPLAY_CAPTURE_ACTION_RECORDS);
  if (const REPLAY_CAPTURE_AMBIENT* a = RCL::AsAmbient(c))
    return std::min<int32_t>(a->record_count, REPLAY_CAPTURE_ACTION_RECORDS);
  return 0;
}

const REPLAY_CAPTURE_RECORD* Replay_GetCaptureActionRecord(const REPLAY_CAPTURE* c, int32_t i) {
  // The count is 0 for anything but plays and ambients, so past this check the capture is one of
  // the two and the ambient cast below cannot be null.
  if (i < 0 || i >= Replay_GetCaptureActionRecordCount(c)) return nullptr;
  if (const REPLAY_CAPTURE_PLAY* p = RCL::AsPlay(c)) return &p->records[i];
  return &RCL::AsAmbient(c)->records[i];
}

const REPLAY_CAPTURE_RECORD* Replay_FindCaptureActionRecord(const REPLAY_CAPTURE* c, int32_t kind, const void* object) {
  for (int32_t i = 0; i < Replay_GetCaptureActionRecordCount(c); ++i) {
    const REPLAY_CAPTURE_RECORD* r = Replay_GetCaptureActionRecord(c, i);
    if (static_cast<int32_t>(r->flags & REPLAY_CAPTURE_KIND_MASK) == kind && r->object == object) return r;
  }
  return nullptr;
}

// Accepts a record of the object itself or of someone on its side, so passing a team finds the
// first record of that kind by any of its players.
const REPLAY_CAPTURE_RECORD* Replay_FindCaptureActionRecordOfTeam(const REPLAY_CAPTURE* c, int32_t kind,
                                                                  const void* object) {
  for (int32_t i = 0; i < Replay_GetCaptureActionRecordCount(c); ++i) {
    const REPLAY_CAPTURE_RECORD* r = Replay_GetCaptureActionRecord(c, i);
    if (static_cast<int32_t>(r->flags & REPLAY_CAPTURE_KIND_MASK) != kind) continue;
    if (r->object == object || (r->object && RCL::SideTeam(r->object) == object)) return r;
  }
  return nullptr;
}

// The earliest start among the action records, or -1 when the capture is unusable or has none.
// Callers should test for a negative result before using it as a time.
float Replay_GetCaptureStart(const REPLAY_CAPTURE* c) {
  if (!RCL::Valid(c)) return -1.0f;
  float start = -1.0f;
  for (int32_t i = 0; i < Replay_GetCaptureActionRecordCount(c); ++i) {
    const float t = Replay_GetCaptureActionRecord(c, i)->start_time;
    if (start < 0.0f || t < start) start = t;
  }
  return start;
}

float Replay_GetCaptureEnd(const REPLAY_CAPTURE* c) {
  if (!RCL::Valid(c)) return -1.0f;
  float end = -1.0f;
  for (int32_t i = 0; i < Replay_GetCaptureActionRecordCount(c); ++i)
    end = std::max(end, Replay_GetCaptureActionRecord(c, i)->end_time);
  return end;
}

// Walks from the newest event back, so the first hit is the latest event of that id at or before
// the capture. Events after it are passed over.
DIRECTOR_EVENT* Replay_FindCaptureEventBefore(const REPLAY_CAPTURE* c, int32_t event_id) {
  const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
  if (!p || event_id <= 0) return nullptr;
  for (DIRECTOR_EVENT* e = Replay_GetNewestEvent(); e; e = Replay_GetOlderEvent(e))
    if (e->id == event_id && e->elapsed_time <= p->elapsed_time) return e;
  return nullptr;
}

// Maps a category to the event it is about, for example 8 to a shot and 13 to a foul. Categories
// outside the mapping give 0, which the search above treats as nothing to find.
int32_t Replay_GetCategoryEventId(int32_t category) {
  if ((category >= 1 && category <= 11) || category == 15 || category == 20) return DIRECTOR_EVENT_SHOT_INITIATED;
  switch (category) {
    case 12:
    case 13:
    case 14: return DIRECTOR_EVENT_FOUL;
    case 16: return DIRECTOR_EVENT_OFFENSE_REBOUND;
    case 17: return DIRECTOR_EVENT_DEFENSE_REBOUND;
    case 18: return DIRECTOR_EVENT_BLOCK;
    case 19: return DIRECTOR_EVENT_STEAL;
    case 21: return DIRECTOR_EVENT_TURNOVER;
    case 22: return DIRECTOR_EVENT_QUARTER_START;
    default: return 0;
  }
}

DIRECTOR_EVENT* Replay_FindCategoryEvent(const REPLAY_CAPTURE* c) {
  return c ? Replay_FindCaptureEventBefore(c, Replay_GetCategoryEventId(c->Category())) : nullptr;
}

// Writes category, player id, home id, away id and score as one comma-separated line, such as
// 8,1234,5,9,8.50. Missing ids are written as -1. The length includes the terminator, and longer
// text is cut to fit.
void Replay_FormatCaptureDescriptor(const REPLAY_CAPTURE* c, char16_t* buffer, int32_t length) {
  if (!buffer || length <= 0) return;
  char text[96];
  if (!c) {
    std::snprintf(text, sizeof text, ",,,,0.0");
  } else {
    const REPLAY_CAPTURE_SERVICES& s = RCL::services;
    const GAME_ACTOR* player = Replay_GetCapturePlayer(c);
    const REPLAY_CAPTURE_PLAY* p = RCL::PlayOf(c);
    // A play uses the id saved when it started; a photo has none saved, so its player is asked for
    // it now.
    const int32_t id = p ? p->player_id : (player ? RCL::Ask(s.Player_GetActorPlayerId, -1, player) : -1);
    const bool team = Replay_GetCaptureTeam(c) != nullptr;
    const TEAMDATA* home = RCL::Ask(s.GameMode_GetHomeTeam, static_cast<const TEAMDATA*>(nullptr));
    const TEAMDATA* away = RCL::Ask(s.GameMode_GetAwayTeam, static_cast<const TEAMDATA*>(nullptr));
    const int32_t home_id = team ? RCL::Ask(s.Team_GetTeamId, -1, home) : -1;
    const int32_t away_id = team ? RCL::Ask(s.Team_GetTeamId, -1, away) : -1;
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%3.2f", c->Category(), player ? id : -1, home_id, away_id,
                  static_cast<double>(Replay_GetCaptureScore(c)));
  }
  int32_t i = 0;
  // The text holds plain ASCII, so widening it byte by byte gives valid UTF-16.
  for (; i < length - 1 && text[i]; ++i) buffer[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  buffer[i] = 0;
}

const char16_t* Replay_GetCaptureDescriptor(int32_t slot) {
  // One static buffer serves all calls, so the next call overwrites the text. Callers that need
  // two descriptors must copy the first.
  static char16_t text[256];
  text[0] = 0;
  if (slot < 0 || slot >= REPLAY_PLAY_SLOTS) return text;
  const REPLAY_CAPTURE_PLAY& c = RCL::block.plays[slot];
  // A slot without a file number or with category 0 gives an empty string, the same as an index
  // out of range.
  if (Replay_IsCaptureNumbered(&c) && c.Category() > 0) Replay_FormatCaptureDescriptor(&c, text, 256);
  return text;
}

// Complete captures are read back from the clip store. Those valid only through the in-memory bit
// have no finished file, so the recording is taken out of its parked state instead. The result 1
// says a load was requested, not that it succeeded.
int32_t Replay_LoadCaptureClip(const REPLAY_CAPTURE* c, int32_t no_wait, int32_t apply) {
  if (!RCL::Valid(c)) return 0;
  if (c->state & REPLAY_CAPTURE_COMPLETE)
    Replay_ReadClip(c->Kind(), c->FileNumber(), static_cast<int32_t>(c->size), no_wait, apply);
  else
    Replay_UnparkRecording(no_wait, apply);
  return 1;
}
