/*
 * Plays queued files and memory blocks through voices without loading them whole. A planned read
 * goes into one read ring per stream, by the async thread or a plain copy; its bytes are then
 * dealt into a ring per channel, which the voices use as sample memory. Audio_UpdateStreams moves
 * linked streams along one stage at a time, while segment lists record which item the bytes belong
 * to. Atomic state words hand over reads and fills. Channel count, interleave, rate and both
 * buffers must be set before Audio_StartStream.
 */
#include "audio/streams/audio_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/system/audio_system.h"
#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"

namespace audio_stream_local {

// Counts calls to Audio_InitStreamSystem, so that a repeated call changes nothing but this number.
int32_t init_count = 0;
// Head of the list of streams that the update passes visit. Both ends of the list hold null links.
KZAUDIOSTREAM* first = nullptr;
// Taken once at set-up: asking for it later from inside the update pass
// would take its lock under the hooks' lock.
KZASYNCTHREAD* thread = nullptr;
// One message shared by all streams; each newly failed item overwrites it.
char last_error[160] = "";

void ClearAllStreamBytes(AUDIO_VOICE* head);

// Lets the waiting loops below give up at shutdown. Without boot data the answer is no.
bool Quitting() {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  return boot && boot->quit_flag.load(std::memory_order_relaxed) != 0;
}

// Segment and item lists: doubly linked, head and tail.
template <class LIST, class NODE>
void Push(LIST& l, NODE* s) {
  // Old links are overwritten, so the node must already be out of its former list; pushing a node
  // that is still linked would break that other list.
  s->next = nullptr;
  s->prev = l.tail;
  if (l.tail)
    l.tail->next = s;
  else
    l.head = s;
  l.tail = s;
}
// The node must be in this list. A detached node has two null links, so unlinking it here would
// set both head and tail to null and lose the whole list.
template <class LIST, class NODE>
void Unlink(LIST& l, NODE* s) {
  (s->prev ? s->prev->next : l.head) = s->next;
  (s->next ? s->next->prev : l.tail) = s->prev;
  s->prev = s->next = nullptr;
}
// Takes the oldest segment, or gives null when the list is empty, which the loops here use as
// their end test.
AUDIO_STREAM_SEGMENT* Pop(AUDIO_STREAM_SEGMENT_LIST& l) {
  AUDIO_STREAM_SEGMENT* s = l.head;
  if (s) Unlink(l, s);
  return s;
}
// Appends in order, so the segments keep their sequence behind whatever the target already holds.
void MoveAll(AUDIO_STREAM_SEGMENT_LIST& from, AUDIO_STREAM_SEGMENT_LIST& to) {
  while (AUDIO_STREAM_SEGMENT* s = Pop(from)) Push(to, s);
}

// The items go back to the pool with their old contents; TakeItem clears them on reuse. Segments
// that point at items must be dropped first, as Audio_StopStream does.
void FreeAllItems(KZAUDIOSTREAM& s) {
  while (AUDIO_STREAM_ITEM* i = s.items.head) {
    Unlink(s.items, i);
    Push(s.free_items, i);
  }
}

// The read state's bookkeeping, keeping the open file and a state word that
// a running read still owns.
void ResetReadState(KZAUDIOSTREAM& s) {
  // In flight or cancelled means that the read's completion will still exchange this word. Storing
  // idle now would let a new read be planned into the buffer while the old one still writes there.
  int32_t st = s.read_state.load(std::memory_order_acquire);
  if (st != AUDIO_READ_IN_FLIGHT && st != AUDIO_READ_CANCEL) s.read_state.store(AUDIO_READ_IDLE);
  s.read_position = 0;
  s.used = 0;
  s.plan_position = 0;
  s.plan_length = 0;
  s.plan = {};
  s.chunks = {};
  s.free_records = {};
  // The three lists were just emptied without returning their records, so the free list is rebuilt
  // from the whole array. Nothing may hold a record pointer across this.
  for (AUDIO_STREAM_SEGMENT& r : s.records) {
    r = {};
    Push(s.free_records, &r);
  }
  s.schedule_key = AUDIO_STREAM_RESET_URGENCY;
}

// Empties the ring and rebuilds the free list from the segment array. State, buffer, size and
// owner are left to the caller, because a fill may still be under way.
void ResetChannel(AUDIO_STREAM_CHANNEL& c) {
  c.read_position = 0;
  c.queued = 0;
  c.filling = nullptr;
  c.queue = {};
  c.free_list = {};
  for (AUDIO_STREAM_SEGMENT& seg : c.segments) {
    seg = {};
    Push(c.free_list, &seg);
  }
  c.urgency = AUDIO_STREAM_RESET_URGENCY;
}

// Channels keep their states (a fill may still be finishing); shares of
// the channel memory are handed out again.
void ResetChannels(KZAUDIOSTREAM& s) {
  // A count that is unset or out of range is treated as 1, which also avoids dividing by zero.
  // With 6000 bytes and 6 channels each share is 1000, and channel 2 starts at byte 2000.
  const uint32_t count = s.channel_count >= 1 && s.channel_count <= 6 ? s.channel_count : 1;
  const uint32_t share = s.channel_memory_size / count;
  for (uint32_t i = 0; i < AUDIO_STREAM_MAX_CHANNELS; ++i) {
    AUDIO_STREAM_CHANNEL& c = s.channels[i];
    c.owner = &s;
    ResetChannel(c);
    c.buffer = i < count && s.channel_memory ? s.channel_memory + i * share : nullptr;
    c.size = i < count ? share : 0;
  }
  // The voices must forget their byte counts together with the rings, or they would go on
  // expecting data that has been thrown away.
  ClearAllStreamBytes(s.voices);
}

// A stream outside the list points at itself. Null cannot serve as that mark, since the last
// stream in the list has a null next.
bool Linked(const KZAUDIOSTREAM& s) { return s.next != &s; }

// Appends at the tail and does nothing for a stream already in the list, so a restarted stream can
// keep its place.
void LinkStream(KZAUDIOSTREAM& s) {
  if (Linked(s)) return;
  s.prev = nullptr;
  s.next = nullptr;
  if (!first) {
    first = &s;
    return;
  }
  KZAUDIOSTREAM* t = first;
  while (t->next) t = t->next;
  t->next = &s;
  s.prev = t;
}

// Restores the self-pointing mark, so a second call is harmless. A loop that may unlink its
// current stream has to save next beforehand.
void UnlinkStream(KZAUDIOSTREAM& s) {
  if (!Linked(s)) return;
  if (s.prev)
    s.prev->next = s.next;
  else if (first == &s)
    first = s.next;
  if (s.next) s.next->prev = s.prev;
  s.prev = s.next = &s;
}

// Advances an item's interleave position by n bytes already counted in
// `requested` (the running total before these bytes).
void StepInterleave(const KZAUDIOSTREAM& s, const AUDIO_STREAM_ITEM& item, uint32_t& channel, uint32_t& offset,
                    uint32_t block, uint32_t n) {
  // With 2 channels, a block of 400 and offset 300 in channel 0, stepping 100 bytes gives offset
  // 400, hence one channel further and offset 0. The block must not be zero.
  offset += n;
  channel = (channel + offset / block) % s.channel_count;
  offset %= block;
  (void)item;
}

// The block size at `requested` bytes: the last, partial round of a file
// item is split evenly.
uint32_t BlockAt(const KZAUDIOSTREAM& s, const AUDIO_STREAM_ITEM& item, uint32_t requested, uint32_t block) {
  // For 2 channels with interleave 1000 and 5000 bytes in total, a round is 2000 and 1000 bytes
  // remain. From byte 4000 on, the block becomes 500, so both channels get an equal last part.
  if (item.kind != AUDIO_ITEM_FILE || s.channel_count < 2) return block;
  const uint64_t round = uint64_t(s.channel_count) * s.interleave;
  const uint32_t r = uint32_t(item.total % round);
  // A block that already differs from the interleave has been shortened before and is kept, so the
  // last round is split once.
  if (r == 0 || requested < item.total - r || block != s.interleave) return block;
  const uint32_t even = r / s.channel_count;
  // With fewer leftover bytes than channels the even share is 0; the whole remainder then becomes
  // one block, because a zero block would divide by zero in StepInterleave.
  return even ? even : r;
}

// An item before the first pause mark still has data to read.
bool DataLeftBeforePause(const KZAUDIOSTREAM& s) {
  for (const AUDIO_STREAM_ITEM* i = s.items.head; i; i = i->next) {
    if (i->kind == AUDIO_ITEM_PAUSE) return false;
    if (!i->failed && i->requested < i->total) return true;
  }
  return false;
}

// Passing null asks whether the list holds a pause anywhere.
bool PauseBefore(const KZAUDIOSTREAM& s, const AUDIO_STREAM_ITEM* item) {
  for (const AUDIO_STREAM_ITEM* i = s.items.head; i && i != item; i = i->next)
    if (i->kind == AUDIO_ITEM_PAUSE) return true;
  return false;
}

// Segments may still hold this pointer, so callers finish an item when its bytes are used up or
// when Referenced finds nothing. After this the slot can be handed out for a new item.
void FinishItem(KZAUDIOSTREAM& s, AUDIO_STREAM_ITEM* item) {
  Unlink(s.items, item);
  Push(s.free_items, item);
}

// Looks in each place that keeps an item pointer: the plan, the chunks of the read ring, a running
// fill and the channel queues.
bool Referenced(const KZAUDIOSTREAM& s, const AUDIO_STREAM_ITEM* item) {
  for (const AUDIO_STREAM_SEGMENT* r = s.plan.head; r; r = r->next)
    if (r->item == item) return true;
  for (const AUDIO_STREAM_SEGMENT* r = s.chunks.head; r; r = r->next)
    if (r->item == item) return true;
  for (uint32_t c = 0; c < s.channel_count && c < 6; ++c) {
    const AUDIO_STREAM_CHANNEL& ch = s.channels[c];
    if (ch.filling && ch.filling->item == item) return true;
    for (const AUDIO_STREAM_SEGMENT* g = ch.queue.head; g; g = g->next)
      if (g->item == item) return true;
  }
  return false;
}

// A damaged item plays what was dealt of it and no more.
void FailItem(AUDIO_STREAM_ITEM* item, const char* why) {
  std::snprintf(last_error, sizeof last_error, "stream item %lld: %s", static_cast<long long>(item->id), why);
  item->failed = 1;
  // Lowering the play length to what was already dealt lets the item reach its end.
  // SweepFailedItems then frees it, since the normal finish tests skip failed items.
  item->play_bytes = item->buffered;
}

// Frees failed items that nothing refers to any more.
void SweepFailedItems(KZAUDIOSTREAM& s) {
  for (AUDIO_STREAM_ITEM* i = s.items.head; i;) {
    // Finishing moves the item into the free list and rewrites its next link, so the successor is
    // read first.
    AUDIO_STREAM_ITEM* next = i->next;
    if (i->failed && i->played >= i->play_bytes && !Referenced(s, i)) FinishItem(s, i);
    i = next;
  }
}

// The read buffer gives up `raw` bytes from its oldest chunk.
void GiveUpRead(KZAUDIOSTREAM& s, uint32_t raw) {
  // The position wraps: with a ring of 1000, position 900 and 200 bytes given up, the oldest data
  // now starts at 100. The 64-bit sum keeps the addition from overflowing.
  if (s.read_size) s.read_position = uint32_t((uint64_t(s.read_position) + raw) % s.read_size);
  s.used -= std::min(raw, s.used);
  // The bytes may span several chunks. An emptied chunk returns its record, which the next plan
  // needs.
  while (raw && s.chunks.head) {
    AUDIO_STREAM_SEGMENT* c = s.chunks.head;
    const uint32_t n = std::min(raw, c->bytes);
    c->bytes -= n;
    raw -= n;
    if (c->bytes == 0) Push(s.free_records, Pop(s.chunks));
  }
}

// Every voice of the chain is told of its own channel's bytes.
void ClearAllStreamBytes(AUDIO_VOICE* head) {
  for (AUDIO_VOICE* v = head; v; v = v->next >= 0 ? Audio_FindVoiceByIndex(v->next) : nullptr)
    Audio_ClearStreamBytes(v);
}

// The callback is optional and runs inside the caller, which is often in the middle of an update
// pass over the stream list.
void Notify(KZAUDIOSTREAM& s, int32_t code) {
  if (s.callback) s.callback(&s, code, s.callback_data, 0);
}

// Books a finished fill on the updating side. The state exchange succeeds once per fill, so the
// read bytes cannot be given up twice; a channel that is idle or still filling is left alone.
void CommitChannel(KZAUDIOSTREAM& s, uint32_t index) {
  AUDIO_STREAM_CHANNEL& c = s.channels[index];
  int32_t expected = AUDIO_CHANNEL_FILLED;
  if (c.state.compare_exchange_strong(expected, AUDIO_CHANNEL_IDLE)) {
    AUDIO_STREAM_SEGMENT* seg = c.filling;
    c.filling = nullptr;
    if (!seg) return;
    // In a channel segment, word holds the bytes taken from the read ring, while bytes holds those
    // written to the channel. They differ for kinds 9 and 10, where a record of 7000 bytes may
    // fill a slot of 8192.
    GiveUpRead(s, seg->word);
    AUDIO_STREAM_ITEM* item = seg->item;
    const uint32_t before = item->buffered;
    item->buffered += seg->bytes;
    bool keep = true;
    if (s.resync) {
      const uint32_t block = s.interleave ? s.interleave : 1;
      // After an underrun the channels must begin together again. Data is dropped until channel 0
      // receives a piece that starts on a block boundary of the item; with a block of 1000, an
      // earlier total of 3000 qualifies and 3200 does not.
      if (index == 0 && before % block == 0) {
        s.resync = 0;
      } else {
        keep = false;
      }
    }
    if (!keep) {
      // Dropped bytes count as played, otherwise the item's total would fall short and it would
      // stay in the list.
      item->played += seg->bytes;
      Push(c.free_list, seg);
      if (!item->failed && item->played >= item->play_bytes) FinishItem(s, item);
      return;
    }
    c.queued += seg->bytes;
    // Joining neighbours of the same item keeps the queue short and returns a segment, without
    // which the next fill could not start.
    if (c.queue.tail && c.queue.tail->item == item) {
      c.queue.tail->bytes += seg->bytes;
      c.queue.tail->word += seg->word;
      Push(c.free_list, seg);
    } else {
      Push(c.queue, seg);
    }
    return;
  }
  // The stream was stopped or ran dry during the copy. The segment is returned without giving up
  // read bytes or adding to the queue.
  expected = AUDIO_CHANNEL_ABANDONED;
  if (c.state.compare_exchange_strong(expected, AUDIO_CHANNEL_IDLE)) {
    if (c.filling) Push(c.free_list, c.filling);
    c.filling = nullptr;
  }
}

// Turns a finished plan into readable chunks. Items advance here and not at planning time, so
// after a failed read the item still asks for the same bytes.
void TakeReadsIn(KZAUDIOSTREAM& s) {
  int32_t expected = AUDIO_READ_FINISHED;
  if (s.read_state.compare_exchange_strong(expected, AUDIO_READ_IDLE, std::memory_order_acq_rel)) {
    while (AUDIO_STREAM_SEGMENT* r = Pop(s.plan)) {
      AUDIO_STREAM_ITEM* item = r->item;
      // Zero marks an item that no read has reached yet.
      if (item->block == 0) item->block = s.interleave;
      item->requested += r->bytes;
      StepInterleave(s, *item, item->channel, item->offset, item->block, r->bytes);
      item->block = BlockAt(s, *item, item->requested, item->block);
      s.used += r->bytes;
      s.total_read += r->bytes;
      AUDIO_STREAM_SEGMENT* last = s.chunks.tail;
      // In plan and chunk records word is the channel index. Joining is right only for the same
      // item and channel, since a chunk is later dealt to a single channel.
      if (last && last->item == item && last->word == r->word) {
        last->bytes += r->bytes;
        Push(s.free_records, r);
      } else {
        Push(s.chunks, r);
      }
    }
    s.plan_position = s.plan_length = 0;
    return;
  }
  expected = AUDIO_READ_FAILED;
  // A cancelled read also arrives here as failed. The records go back unused and the state becomes
  // idle, so planning can go on.
  if (s.read_state.compare_exchange_strong(expected, AUDIO_READ_IDLE, std::memory_order_acq_rel)) {
    MoveAll(s.plan, s.free_records);
    s.plan_position = s.plan_length = 0;
  }
}

void ConsumptionOf(KZAUDIOSTREAM& s);

}  // namespace audio_stream_local

namespace SL = audio_stream_local;

// Does the blocking read on the request thread and passes the handle's error code to the
// completion. The completion touches nothing but the state word, so the lists need no lock.
void KZAUDIOSTREAM_ASYNCTHREADREQUEST::Execute() {
  uint32_t error = 0;
  if (handle) {
    handle->Read(destination, offset, size);
    error = handle->GetErrorCode();
  }
  if (completion) completion(user_data, error);
}

// The object holds pointers into itself: the list mark, the sample set and the owners. It must
// therefore stay at its address and cannot be copied as plain bytes.
KZAUDIOSTREAM::KZAUDIOSTREAM()
    : read_state(AUDIO_READ_IDLE),
      read_buffer(nullptr),
      read_size(0),
      read_position(0),
      used(0),
      total_read(0),
      plan{},
      plan_position(0),
      plan_length(0),
      chunks{},
      free_records{},
      records{},
      schedule_key(AUDIO_STREAM_RESET_URGENCY),
      file_hash(0),
      prev(this),
      next(this),
      busy(0),
      pitch(0.0f),
      started(0),
      paused(0),
      waiting(0),
      resync(0),
      channel_count(AUDIO_STREAM_UNSET),
      interleave(AUDIO_STREAM_UNSET),
      sample_rate(AUDIO_STREAM_UNSET),
      kind(1),
      packet_size(AUDIO_STREAM_PACKET_SIZE),
      chunk_size(0),
      max_read(AUDIO_STREAM_UNSET),
      start_threshold(AUDIO_STREAM_RESET_URGENCY),
      callback(nullptr),
      callback_data(nullptr),
      started_notified(0),
      id_counter(0),
      items{},
      free_items{},
      item_pool{},
      bus(-1),
      voices(nullptr),
      sample_set{0, sample_descs},
      sample_descs{},
      channel_memory(nullptr),
      channel_memory_size(0),
      starve_count(0) {
  for (AUDIO_STREAM_CHANNEL& c : channels) {
    c.state.store(AUDIO_CHANNEL_IDLE);
    c.buffer = nullptr;
    c.size = 0;
    c.owner = this;
    SL::ResetChannel(c);
  }
  SL::ResetReadState(*this);
  for (AUDIO_STREAM_ITEM& i : item_pool) {
    i.owner = this;
    SL::Push(free_items, &i);
  }
  request.owner = this;
}

// Stops first, while the channels are intact, then leaves the list so that no update pass can
// reach the stream. The file is closed last because a pending request reads through that handle.
KZAUDIOSTREAM::~KZAUDIOSTREAM() {
  Audio_StopStream(this);
  SL::UnlinkStream(*this);
  // No buffer end may reach the records once they are gone.
  Audio_RetireSampleBuffers(sample_descs, AUDIO_STREAM_MAX_CHANNELS);
  // A read still on the request thread would write into a dead record.
  if (!request.IsDone() && audio_stream_local::thread) audio_stream_local::thread->CancelRequest(&request, 1);
  file.Close();
}

// The voice layer restarted (its device reopened): the records a started
// stream held were reset and are free, so each takes a new list, as a
// stalled one does, without touching the old.
void Audio_RetakeStreamVoices() {
  for (KZAUDIOSTREAM* p = SL::first; p;) {
    // The stream may leave the list in this round, so its successor is saved first.
    KZAUDIOSTREAM* next = p->next;
    KZAUDIOSTREAM& s = *p;
    p = next;
    if (!s.started) continue;
    // Cleared before the stop, so that Audio_StopStream and the channel reset find no voices and
    // leave the reset records alone.
    s.voices = nullptr;
    Audio_StopStream(&s);
    // Audio_StartStream treats a started stream as merely paused, so the flag must be down before
    // new voices can be created. The stop needs it up, hence this order.
    s.started = 0;
    // Still linked, it keeps its place; one that gets no voices leaves.
    if (!Audio_StartStream(&s)) SL::UnlinkStream(s);
  }
}

// Only the first call sets things up. It registers the update pass, so afterwards the streams
// advance with the library's update functions.
void Audio_InitStreamSystem() {
  if (SL::init_count++ > 0) return;
  Util_StartCallAll();
  Audio_SetVoiceRestartHook(&Audio_RetakeStreamVoices);
  Audio_InitVoiceSystem();
  SL::first = nullptr;
  Util_AddCallAllFunction(&Audio_UpdateStreams, 1);
  SL::thread = Util_GetGlobalAsyncThread();
}

// Returns a stream to its unset condition. Buffers are forgotten but not freed, so their owner
// must still release them, and they have to be set again before a start.
void Audio_ResetStream(KZAUDIOSTREAM* stream) {
  if (!stream) return;
  KZAUDIOSTREAM& s = *stream;
  // With a request outstanding the worker still uses the buffer, the handle and the state word. In
  // that case only the settings and the item pool are reset.
  if (s.request.IsDone()) {
    SL::UnlinkStream(s);
    s.read_state.store(AUDIO_READ_IDLE);
    s.read_buffer = nullptr;
    s.read_size = 0;
    s.total_read = 0;
    s.busy = s.started = s.paused = s.waiting = s.resync = 0;
    s.pitch = 0.0f;
    s.kind = 1;
    s.packet_size = AUDIO_STREAM_PACKET_SIZE;
    s.chunk_size = 0;
    s.callback = nullptr;
    s.callback_data = nullptr;
    s.started_notified = 0;
    s.voices = nullptr;
    s.channel_memory = nullptr;
    s.channel_memory_size = 0;
    s.starve_count = 0;
    s.id_counter = 0;
    s.sample_set = {0, s.sample_descs};
    Audio_ClearSampleRecords(s.sample_descs, AUDIO_STREAM_MAX_CHANNELS);
    for (AUDIO_STREAM_CHANNEL& c : s.channels) {
      c.state.store(AUDIO_CHANNEL_IDLE);
      c.buffer = nullptr;
      c.size = 0;
      SL::ResetChannel(c);
    }
    SL::ResetReadState(s);
  }
  s.channel_count = AUDIO_STREAM_UNSET;
  s.interleave = AUDIO_STREAM_UNSET;
  s.sample_rate = AUDIO_STREAM_UNSET;
  s.max_read = AUDIO_STREAM_UNSET;
  s.bus = -1;
  s.start_threshold = AUDIO_STREAM_RESET_URGENCY;
  s.items = {};
  s.free_items = {};
  for (AUDIO_STREAM_ITEM& i : s.item_pool) {
    i = {};
    i.owner = &s;
    SL::Push(s.free_items, &i);
  }
}

// Ends playback, waits for outstanding reads, closes the file and clears the stream. It can block,
// and it runs the update functions while waiting, so callbacks of other streams may fire from
// inside this call.
void Audio_CloseStream(KZAUDIOSTREAM* stream) {
  if (!stream) return;
  KZAUDIOSTREAM& s = *stream;
  if (s.started) Audio_DestroyStream(stream);
  // Busy makes the scheduling and dealing passes skip this stream, so the updates run below cannot
  // start new work on it.
  s.busy = 1;
  auto reading = [&] {
    const int32_t st = s.read_state.load(std::memory_order_acquire);
    return st == AUDIO_READ_IN_FLIGHT || st == AUDIO_READ_CANCEL;
  };
  while (reading() && !SL::Quitting()) KZLIBRARY::RunUpdateFunctions();
  for (AUDIO_STREAM_CHANNEL& c : s.channels) {
    const int32_t st = c.state.load();
    if (st == AUDIO_CHANNEL_FILLING || st == AUDIO_CHANNEL_ABANDON || st == AUDIO_CHANNEL_ABANDONED) {
      c.state.store(AUDIO_CHANNEL_IDLE);
      SL::ResetChannel(c);
    }
  }
  while (!s.request.IsDone() && !SL::Quitting()) KZLIBRARY::RunUpdateFunctions();
  // A nonzero hash records that this stream opened a file.
  if (s.file_hash) {
    s.file.Close();
    s.file_hash = 0;
  }
  s.busy = 0;
  Audio_ResetStream(stream);
}

void Audio_SetStreamChannels(KZAUDIOSTREAM* s, uint32_t count) {
  if (s) s->channel_count = count;
}
uint32_t Audio_GetStreamChannels(const KZAUDIOSTREAM* s) { return s ? s->channel_count : 0; }
void Audio_SetStreamInterleave(KZAUDIOSTREAM* s, uint32_t bytes) {
  if (s) s->interleave = bytes;
}
void Audio_SetStreamRate(KZAUDIOSTREAM* s, uint32_t rate) {
  if (s) s->sample_rate = rate;
}
void Audio_SetStreamKind(KZAUDIOSTREAM* s, uint32_t kind) {
  if (s) s->kind = kind;
}
void Audio_SetStreamPacketSize(KZAUDIOSTREAM* s, uint32_t bytes) {
  if (s) s->packet_size = bytes;
}
void Audio_SetStreamChunkSize(KZAUDIOSTREAM* s, uint32_t bytes) {
  if (s) s->chunk_size = bytes;
}
void Audio_SetStreamBus(KZAUDIOSTREAM* s, int32_t bus) {
  if (s) s->bus = bus;
}
int32_t Audio_GetStreamBus(const KZAUDIOSTREAM* s) { return s ? s->bus : -1; }
void Audio_SetStreamCallback(KZAUDIOSTREAM* s, AUDIO_STREAM_CALLBACK callback, void* user_data) {
  if (!s) return;
  s->callback = callback;
  s->callback_data = user_data;
}
// While the stream is waiting or paused the voices carry the held pitch. The new value is then
// just stored, and Audio_UpdateStreamStarts applies it on release.
void Audio_SetStreamPitch(KZAUDIOSTREAM* s, float octaves) {
  if (!s) return;
  s->pitch = octaves;
  if (s->voices && !s->waiting && !s->paused) Audio_SetVoicePitch(s->voices, octaves);
}

// Sets how many seconds each channel must hold before playback begins, capped at half of a
// channel's share. Set the kind, count, rate and channel memory first: with no memory or rate the
// cap is 0, and so is the threshold.
void Audio_SetStreamStartTime(KZAUDIOSTREAM* s, float seconds) {
  if (!s) return;
  const uint32_t count = s->channel_count >= 1 && s->channel_count <= 6 ? s->channel_count : 1;
  const float half = Audio_StreamBytesToSeconds(s->kind, s->channel_memory_size / count / 2, s->sample_rate);
  s->start_threshold = std::min(seconds, half);
}

// Keeps a pointer to the caller's memory. The shares are handed out in Audio_StartStream, so new
// memory takes effect at the next start.
void Audio_SetStreamChannelMemory(KZAUDIOSTREAM* s, uint8_t* memory, uint32_t size) {
  if (!s) return;
  // The same block with an equal or larger size leaves existing ring contents valid, so nothing is
  // reset.
  if (memory != s->channel_memory || size < s->channel_memory_size) {
    s->busy = 1;
    if (!SL::Quitting())
      for (AUDIO_STREAM_CHANNEL& c : s->channels) {
        if (c.state.load() == AUDIO_CHANNEL_IDLE) continue;
        c.state.store(AUDIO_CHANNEL_IDLE);
        SL::ResetChannel(c);
      }
  }
  s->channel_memory = memory;
  s->channel_memory_size = size;
  s->busy = 0;
}

int Audio_GetStreamChannelMemory(const KZAUDIOSTREAM* s, uint8_t** memory, uint32_t* size) {
  if (!s) return 0;
  if (memory) *memory = s->channel_memory;
  if (size) *size = s->channel_memory_size;
  return s->channel_memory != nullptr;
}

// Replaces the read ring. If the block changes or shrinks, it waits for a running read, because
// the worker writes directly into the old memory.
void Audio_SetStreamReadBuffer(KZAUDIOSTREAM* s, uint8_t* buffer, uint32_t size) {
  if (!s) return;
  if (buffer != s->read_buffer || size < s->read_size) {
    s->busy = 1;
    auto pending = [&] {
      const int32_t st = s->read_state.load(std::memory_order_acquire);
      return st != AUDIO_READ_IDLE && st != AUDIO_READ_FAILED;
    };
    while (pending() && !SL::Quitting()) {
      if (s->read_state.load() == AUDIO_READ_PLANNED) {
        // A plan that was never issued holds nothing: drop it.
        SL::MoveAll(s->plan, s->free_records);
        s->read_state.store(AUDIO_READ_IDLE);
        break;
      }
      KZLIBRARY::RunUpdateFunctions();
      // The update pass takes in reads of linked streams only. An unlinked stream would stay
      // finished and this loop would not end, so its read is taken in here.
      if (s->read_state.load(std::memory_order_acquire) == AUDIO_READ_FINISHED) SL::TakeReadsIn(*s);
    }
    // Data waiting in the old buffer is gone with it.
    SL::ResetReadState(*s);
  }
  s->read_buffer = buffer;
  // An odd size is cut to the next lower even one, for example 1001 to 1000.
  s->read_size = size & ~1u;
  s->busy = 0;
}

int Audio_GetStreamReadBuffer(const KZAUDIOSTREAM* s, uint8_t** buffer, uint32_t* size) {
  if (!s) return 0;
  if (buffer) *buffer = s->read_buffer;
  if (size) *size = s->read_size;
  return s->read_buffer != nullptr;
}

// Gives null without a heap. Memory from here goes back through Audio_FreeStreamMemory; the pair
// below uses a different heap, so the two must not be mixed.
void* Audio_AllocStreamMemory(uint32_t size) {
  KZHEAPINTERFACE* heap = Audio_GetMutexHeap();
  return heap ? heap->Alloc(size, 16, 4, 0, __LINE__) : nullptr;
}
void Audio_FreeStreamMemory(void* memory) {
  KZHEAPINTERFACE* heap = Audio_GetMutexHeap();
  if (heap && memory) heap->Free(memory, 0, __LINE__);
}
void* Audio_StreamHeapAlloc(uint32_t size) {
  KZHEAPINTERFACE* heap = Audio_GetStreamHeap();
  return heap ? heap->Alloc(size, 16, 4, 0, 382) : nullptr;
}
void Audio_StreamHeapFree(void* memory) {
  KZHEAPINTERFACE* heap = Audio_GetStreamHeap();
  if (heap && memory) heap->Free(memory, 0, 390);
}

namespace audio_stream_local {

// Takes a slot from the fixed pool and appends it, so items play in the order they were queued.
// With a null stream or an exhausted pool it returns null and sets the id to -1; callers rely on
// this for their own checks.
AUDIO_STREAM_ITEM* TakeItem(KZAUDIOSTREAM* s, int32_t kind, int64_t* id) {
  if (id) *id = -1;
  if (!s || !s->free_items.head) return nullptr;
  AUDIO_STREAM_ITEM* i = s->free_items.head;
  Unlink(s->free_items, i);
  *i = {};
  // Clearing the slot also wiped its owner, so that is set again. Ids keep counting up and are not
  // tied to the slot.
  i->owner = s;
  i->kind = kind;
  i->id = s->id_counter++;
  Push(s->items, i);
  if (id) *id = i->id;
  return i;
}

}  // namespace audio_stream_local

// Queues the byte range from start up to but not including end: 1000 to 5000 gives 4000 bytes. The
// file is not opened until its first read, so a missing file is not reported here.
int Audio_QueueStreamFile(KZAUDIOSTREAM* s, const char16_t* path, uint64_t start, uint64_t end, int64_t* id) {
  if (!path) {
    if (id) *id = -1;
    return 0;
  }
  AUDIO_STREAM_ITEM* i = SL::TakeItem(s, AUDIO_ITEM_FILE, id);
  if (!i) return 0;
  i->start = uint32_t(start);
  i->total = uint32_t(end) - uint32_t(start);
  i->play_bytes = i->total;
  int32_t n = 0;
  // A longer path is cut to fit, leaving room for the terminator.
  for (; n < AUDIO_STREAM_PATH_CHARS - 1 && path[n]; ++n) i->path[n] = path[n];
  i->path[n] = 0;
  return 1;
}

// The pointer is kept and the bytes are copied piece by piece in later passes, so the caller's
// memory must stay valid until they have been read. Null data counts as length 0.
int Audio_QueueStreamData(KZAUDIOSTREAM* s, const void* data, uint32_t size, int64_t* id) {
  AUDIO_STREAM_ITEM* i = SL::TakeItem(s, AUDIO_ITEM_DATA, id);
  if (!i) return 0;
  i->data = static_cast<const uint8_t*>(data);
  i->total = data ? size : 0;
  i->play_bytes = i->total;
  return 1;
}

// Playback stops at this mark, but reading goes on behind it, so later data is ready. The pause
// has no bytes to use up; removing it by its id lets the following data through.
int Audio_QueueStreamPause(KZAUDIOSTREAM* s, int64_t* id) { return SL::TakeItem(s, AUDIO_ITEM_PAUSE, id) != nullptr; }

// Removes an item that nothing has touched yet and returns 0 otherwise.
int Audio_RemoveStreamItem(KZAUDIOSTREAM* s, int64_t id) {
  if (!s) return 0;
  for (AUDIO_STREAM_ITEM* i = s->items.head; i; i = i->next) {
    if (i->id != id) continue;
    if (i->requested > 0 || i->buffered > 0 || i->played > 0) return 0;
    // A planned or running read has not raised the requested count yet, so the plan must be
    // searched as well.
    for (AUDIO_STREAM_SEGMENT* r = s->plan.head; r; r = r->next)
      if (r->item == i) return 0;
    SL::FinishItem(*s, i);
    return 1;
  }
  return 0;
}

// An unknown id counts as finished, because finished items leave the list. For 4000 bytes: nothing
// requested is pending, 2000 requested with none dealt is buffering, 4000 dealt is buffered, and
// the first played byte makes it playing.
int32_t Audio_GetStreamItemStatus(const KZAUDIOSTREAM* s, int64_t id) {
  if (!s) return AUDIO_ITEM_FINISHED;
  for (const AUDIO_STREAM_ITEM* i = s->items.head; i; i = i->next) {
    if (i->id != id) continue;
    if (i->played >= i->play_bytes) return AUDIO_ITEM_FINISHED;
    if (i->played > 0) return AUDIO_ITEM_PLAYING;
    if (i->buffered < i->play_bytes) return i->requested == 0 ? AUDIO_ITEM_PENDING : AUDIO_ITEM_BUFFERING;
    return AUDIO_ITEM_BUFFERED;
  }
  return AUDIO_ITEM_FINISHED;
}

const char* Audio_GetStreamItemStatusName(int32_t status) {
  // The names are padded to nine characters so that debug columns line up.
  static const char* const names[5] = {"FINISHED ", "PLAYING  ", "BUFFERED ", "BUFFERING", "PENDING  "};
  return status >= 0 && status < 5 ? names[status] : "";
}

// Converts bytes to seconds. Most cases divide by the bytes per frame; the default estimates about
// 2.84 frames per byte before dividing by channels. An unset or zero rate gives 0, which also
// avoids a division by zero.
float Audio_StreamBytesToSeconds(uint32_t kind, uint32_t bytes, uint32_t rate) {
  if (rate == 0 || rate == AUDIO_STREAM_UNSET) return 0.0f;
  uint32_t frames = 0;
  switch (kind) {
    case 0: frames = bytes; break;
    case 3: frames = bytes / 2; break;
    case 6: frames = bytes / 6; break;
    case 1: frames = bytes / 2; break;
    case 4: frames = bytes / 4; break;
    case 7: frames = bytes / 12; break;
    default: {
      const uint32_t channels = kind == 5 || kind == 10 ? 2 : kind == 8 ? 6 : 1;
      frames = uint32_t(uint64_t(float(bytes) * 512.0f * 0.0055555557f)) / channels;
      break;
    }
  }
  // Whole seconds and remainder are converted separately to keep precision: 120000 frames at 48000
  // give 2 + 0.5 = 2.5.
  return float(frames / rate) + float(frames % rate) / float(rate);
}

// Creates the voices and links the stream, but keeps it silent until enough data has arrived. On a
// started stream it only lifts the pause. It returns 0 when a setting or buffer is missing or no
// voices can be had.
int Audio_StartStream(KZAUDIOSTREAM* stream) {
  if (!stream) return 0;
  KZAUDIOSTREAM& s = *stream;
  if (s.started) {
    s.paused = 0;
    return 1;
  }
  if (s.channel_count < 1 || s.channel_count > uint32_t(AUDIO_STREAM_MAX_CHANNELS) || !s.read_buffer ||
      !s.channel_memory || s.read_size < 2)
    return 0;
  // The ring is laid out as two reads, so one half can be filled while the other is used. A size
  // of 1002 gives reads of 500 and a ring of 1000.
  if (s.max_read > s.read_size) {
    s.max_read = (s.read_size / 2) & ~1u;
    s.read_size = s.max_read * 2;
  }
  if (s.channel_count == 1) s.interleave = AUDIO_STREAM_UNSET;
  // The interleave is used as a divisor in every step, so zero is refused here.
  if (s.interleave == 0) return 0;
  SL::ResetReadState(s);
  SL::ResetChannels(s);
  s.waiting = 1;
  const uint32_t share = s.channel_memory_size / s.channel_count;
  const float half = Audio_StreamBytesToSeconds(s.kind, share / 2, s.sample_rate);
  const float whole = Audio_StreamBytesToSeconds(s.kind, share, s.sample_rate);
  // A channel cannot hold more than its share, so a threshold above that would never be reached
  // and the stream would wait forever. Half a share is used in its place.
  if (s.start_threshold == AUDIO_STREAM_RESET_URGENCY || s.start_threshold > whole) s.start_threshold = half;
  s.sample_set.count = s.channel_count;
  s.sample_set.samples = s.sample_descs;
  // Voices this stream gave back may still hold buffers from the records.
  Audio_ClearSampleRecords(s.sample_descs, AUDIO_STREAM_MAX_CHANNELS);
  // Each voice gets its channel ring as sample memory, so later fills write straight into what is
  // being played.
  for (uint32_t i = 0; i < s.channel_count; ++i) {
    AUDIO_SAMPLE_DESC& d = s.sample_descs[i];
    d.kind = s.kind;
    d.data = s.channels[i].buffer;
    d.size = s.channels[i].size;
    d.sample_rate = s.sample_rate;
    d.block_align = uint16_t(s.packet_size);
  }
  s.voices = Audio_CreateVoiceList(&s.sample_set, 100, s.bus, 1);
  if (!s.voices) {
    s.started = 0;
    return 0;
  }
  Audio_SetVoiceChunkSize(s.voices, s.chunk_size);
  Audio_ProtectVoices(s.voices);
  // The held pitch keeps the voices silent until Audio_UpdateStreamStarts finds enough data
  // queued.
  Audio_SetVoicePitch(s.voices, AUDIO_HELD_PITCH);
  s.started_notified = 0;
  s.started = 1;
  SL::LinkStream(s);
  return 1;
}

// Halts playback and throws away all data and queued items, but keeps the voices and the place in
// the list. The stream stays started and waiting, so newly queued items make it play again.
void Audio_StopStream(KZAUDIOSTREAM* stream) {
  if (!stream || !stream->started) return;
  KZAUDIOSTREAM& s = *stream;
  if (s.voices && s.voices->playing) Audio_StopVoices(s.voices);
  s.busy = 1;
  int32_t expected = AUDIO_READ_IN_FLIGHT;
  // A running read cannot be withdrawn; marked cancelled, it ends as failed and its data is
  // ignored. The state stays non-idle until then, which keeps new reads out of the buffer.
  if (!s.read_state.compare_exchange_strong(expected, AUDIO_READ_CANCEL, std::memory_order_acq_rel))
    SL::TakeReadsIn(s);
  for (uint32_t i = 0; i < AUDIO_STREAM_MAX_CHANNELS; ++i) {
    AUDIO_STREAM_CHANNEL& c = s.channels[i];
    int32_t filling = AUDIO_CHANNEL_FILLING;
    // A copy in progress is marked abandoned so that its result is dropped later. Otherwise a
    // finished fill is booked now, before the lists are emptied.
    if (!c.state.compare_exchange_strong(filling, AUDIO_CHANNEL_ABANDON)) SL::CommitChannel(s, i);
  }
  s.busy = 0;
  SL::ResetReadState(s);
  SL::ResetChannels(s);
  s.waiting = 1;
  s.resync = 0;
  // Items are freed last, once the plan, chunks and queues that pointed at them are empty.
  SL::FreeAllItems(s);
}

// Only sets a flag; the next update pass applies the held pitch. Data keeps loading meanwhile.
void Audio_PauseStream(KZAUDIOSTREAM* s) {
  if (s) s->paused = 1;
}
void Audio_ResumeStream(KZAUDIOSTREAM* s) {
  if (s) s->paused = 0;
}

// The stop comes first because it needs the started flag and the voices. Items are lost, while the
// buffers and settings remain, so the stream can be started again.
void Audio_DestroyStream(KZAUDIOSTREAM* stream) {
  if (!stream) return;
  KZAUDIOSTREAM& s = *stream;
  Audio_StopStream(stream);
  SL::UnlinkStream(s);
  if (s.voices) {
    Audio_UnprotectVoices(s.voices);
    Audio_ReleaseVoiceList(s.voices);
    s.voices = nullptr;
  }
  s.started = 0;
}

// Ends because each call unlinks the current head.
void Audio_DestroyAllStreams() {
  while (SL::first) Audio_DestroyStream(SL::first);
}

AUDIO_VOICE* Audio_GetStreamVoices(const KZAUDIOSTREAM* s) { return s ? s->voices : nullptr; }
uint32_t Audio_GetStreamStarveCount(const KZAUDIOSTREAM* s) { return s ? s->starve_count : 0; }
const char* Audio_GetStreamLastError() { return SL::last_error; }
KZAUDIOSTREAM* Audio_GetFirstStream() { return SL::first; }

// One full pass. Data advances over several of these: a memory item is copied in pass 1, becomes
// chunks and is dealt to a channel in pass 2, and is committed and able to start in pass 3.
// Committing precedes the start test, and consumption precedes dealing so that freed space is
// usable at once.
void Audio_UpdateStreams() {
  for (KZAUDIOSTREAM* s = SL::first; s; s = s->next)
    if ((s->waiting || s->paused) && s->voices) Audio_SetVoicePitch(s->voices, AUDIO_HELD_PITCH);
  Audio_CompleteStreamReads();
  Audio_CommitStreamFills();
  Audio_UpdateStreamStarts();
  Audio_UpdateStreamConsumption();
  Audio_ScheduleStreamReads();
  Audio_DistributeStreamData();
}

void Audio_CompleteStreamReads() {
  for (KZAUDIOSTREAM* s = SL::first; s; s = s->next) SL::TakeReadsIn(*s);
}

// Visits all channel slots, not only those in use, so an abandoned fill is cleared even after the
// channel count has changed.
void Audio_CommitStreamFills() {
  for (KZAUDIOSTREAM* s = SL::first; s; s = s->next) {
    for (uint32_t i = 0; i < AUDIO_STREAM_MAX_CHANNELS; ++i) SL::CommitChannel(*s, i);
    SL::SweepFailedItems(*s);
  }
}

void Audio_UpdateStreamStarts() {
  for (KZAUDIOSTREAM* p = SL::first; p; p = p->next) {
    KZAUDIOSTREAM& s = *p;
    if (!s.voices) continue;
    if (s.waiting) {
      float threshold = s.start_threshold;
      // When no more data can arrive before a pause or the end, a tail shorter than the threshold
      // would wait forever. The threshold then drops to 0, though each channel must still hold
      // something.
      if (!SL::DataLeftBeforePause(s)) {
        const AUDIO_STREAM_SEGMENT* oldest = s.chunks.head;
        if (!oldest || SL::PauseBefore(s, oldest->item)) threshold = 0.0f;
      }
      bool ready = true;
      for (uint32_t i = 0; i < s.channel_count && ready; ++i) {
        const AUDIO_STREAM_CHANNEL& c = s.channels[i];
        ready = c.queued > 0 && Audio_StreamBytesToSeconds(s.kind, c.queued, s.sample_rate) >= threshold;
      }
      if (!ready) continue;
    }
    // Read before the pitch is changed below, as it is the sign that the stream was silent until
    // now. It keeps the notification to one per release.
    const bool held = Audio_GetVoicePitch(s.voices) == AUDIO_HELD_PITCH;
    s.waiting = 0;
    if (s.paused) continue;
    if (!s.voices->playing) {
      Audio_SetVoiceStreaming(s.voices, 1);
      Audio_PlayVoices(s.voices);
    }
    Audio_SetVoicePitch(s.voices, s.pitch);
    if (held && s.callback) {
      if (s.started_notified) {
        SL::Notify(s, AUDIO_STREAM_RESUMED);
      } else {
        s.started_notified = 1;
        SL::Notify(s, AUDIO_STREAM_STARTED);
      }
    }
  }
}

// Retires bytes that a voice has played, freeing ring space and crediting the items. The amount is
// capped at what is queued, so the counters cannot go below zero.
void Audio_ConsumeChannel(AUDIO_STREAM_CHANNEL* channel, uint32_t played) {
  if (!channel || !channel->owner) return;
  AUDIO_STREAM_CHANNEL& c = *channel;
  KZAUDIOSTREAM& s = *c.owner;
  played = std::min(played, c.queued);
  if (c.size) c.read_position = uint32_t((uint64_t(c.read_position) + played) % c.size);
  c.queued -= played;
  while (played && c.queue.head) {
    AUDIO_STREAM_SEGMENT* g = c.queue.head;
    const uint32_t n = std::min(played, g->bytes);
    AUDIO_STREAM_ITEM* item = g->item;
    item->played += n;
    g->bytes -= n;
    played -= n;
    if (g->bytes == 0) SL::Push(c.free_list, SL::Pop(c.queue));
    // Played bytes of all channels add up in one item, so the channel that consumes the last piece
    // finishes it. Failed items are left to SweepFailedItems.
    if (!item->failed && item->played >= item->play_bytes) SL::FinishItem(s, item);
  }
}

// Silences a stream that has used up its data, discards what the channels still hold and returns
// it to waiting. The normal end of the last item comes through here too. A stream already waiting
// is ignored, so the notice is sent once.
void Audio_StreamUnderrun(KZAUDIOSTREAM* stream) {
  if (!stream || stream->waiting) return;
  KZAUDIOSTREAM& s = *stream;
  if (s.voices) Audio_SetVoicePitch(s.voices, AUDIO_HELD_PITCH);
  s.waiting = 1;
  // Only interleaved channels need realigning; a mono stream goes on where
  // its data goes on.
  s.resync = s.channel_count > 1 ? 1 : 0;
  if (s.voices && s.voices->playing) Audio_StopVoices(s.voices);
  SL::Notify(s, AUDIO_STREAM_RAN_DRY);
  // Running dry at the end of the data or at a pause is expected; only a lack of data that was
  // still to be read counts as starving.
  if (SL::DataLeftBeforePause(s)) ++s.starve_count;
  for (uint32_t i = 0; i < AUDIO_STREAM_MAX_CHANNELS; ++i) {
    AUDIO_STREAM_CHANNEL& c = s.channels[i];
    int32_t filling = AUDIO_CHANNEL_FILLING;
    if (!c.state.compare_exchange_strong(filling, AUDIO_CHANNEL_ABANDON)) {
      int32_t filled = AUDIO_CHANNEL_FILLED;
      if (c.state.compare_exchange_strong(filled, AUDIO_CHANNEL_IDLE)) {
        // The read buffer still gives the bytes up; the item skips them.
        if (AUDIO_STREAM_SEGMENT* g = c.filling) {
          c.filling = nullptr;
          SL::GiveUpRead(s, g->word);
          AUDIO_STREAM_ITEM* item = g->item;
          // The bytes are counted as dealt and played at once, which keeps the item's totals right
          // so that it can still finish.
          item->buffered += g->bytes;
          item->played += g->bytes;
          SL::Push(c.free_list, g);
          if (!item->failed && item->played >= item->play_bytes) SL::FinishItem(s, item);
        }
      }
    }
    while (AUDIO_STREAM_SEGMENT* g = c.queue.head) {
      AUDIO_STREAM_ITEM* item = g->item;
      item->played += g->bytes;
      SL::Push(c.free_list, SL::Pop(c.queue));
      if (!item->failed && item->played >= item->play_bytes) SL::FinishItem(s, item);
    }
    if (c.state.load() == AUDIO_CHANNEL_IDLE) SL::ResetChannel(c);
    else {
      // A running fill still holds one of the segments, so rebuilding the lists would hand that
      // segment out twice. Only the counters are cleared.
      c.read_position = 0;
      c.queued = 0;
      c.urgency = AUDIO_STREAM_RESET_URGENCY;
    }
  }
  SL::ClearAllStreamBytes(s.voices);
}

void Audio_UpdateStreamConsumption() {
  for (KZAUDIOSTREAM* p = SL::first; p;) {
    KZAUDIOSTREAM* next = p->next;
    KZAUDIOSTREAM& s = *p;
    p = next;
    if (!s.started || !s.voices) continue;
    // Stalled voices are given back and new ones requested. The stop also empties the item list,
    // so the restarted stream waits for newly queued data.
    if (Audio_IsVoiceStalled(s.voices)) {
      Audio_StopStream(&s);
      s.started = 0;
      AUDIO_VOICE* voices = s.voices;
      Audio_UnprotectVoices(voices);
      Audio_ReleaseVoiceList(voices);
      s.voices = nullptr;
      SL::UnlinkStream(s);
      Audio_StartStream(&s);
      continue;
    }
    // Every channel follows the head voice: the voices play in step.
    const uint32_t head_position = Audio_GetVoicePlayPosition(s.voices, 0);
    for (uint32_t i = 0; i < s.channel_count; ++i) {
      AUDIO_STREAM_CHANNEL& c = s.channels[i];
      // A waiting stream compares its own position with itself and so consumes nothing.
      const uint32_t position = s.waiting ? c.read_position : head_position;
      int64_t played = int64_t(position) - int64_t(c.read_position);
      // The play position wraps with the ring: size 1000, read position 900 and head at 100 give
      // -800 + 1000 = 200 bytes played.
      if (played < 0) played += c.size;
      // Equality counts as dry as well, because nothing would be left to play. The underrun resets
      // all channels, so the loop ends there.
      if (!s.waiting && uint64_t(played) >= c.queued) {
        Audio_StreamUnderrun(&s);
        break;
      }
      Audio_ConsumeChannel(&c, uint32_t(played));
    }
  }
}

// Plans a read for each stream that can take one, then issues them with the emptiest read ring
// first, measured in seconds. A stream holding 0.1 s goes before one with 0.2 s; ties keep list
// order.
void Audio_ScheduleStreamReads() {
  KZAUDIOSTREAM* planned[64];
  int32_t count = 0;
  for (KZAUDIOSTREAM* s = SL::first; s; s = s->next) {
    s->schedule_key = AUDIO_STREAM_RESET_URGENCY;
    if (s->busy) continue;
    if (Audio_PlanStreamRead(s) && count < 64) {
      s->schedule_key = Audio_StreamBytesToSeconds(s->kind, s->used, s->sample_rate);
      planned[count++] = s;
    }
  }
  std::stable_sort(planned, planned + count,
                   [](const KZAUDIOSTREAM* a, const KZAUDIOSTREAM* b) { return a->schedule_key < b->schedule_key; });
  for (int32_t i = 0; i < count; ++i) Audio_IssueStreamRead(planned[i]);
}

// Chooses the next read and cuts it into pieces per channel, without changing the item. It returns
// 0 when a read is outstanding, no item has data left, or space or records are short.
int Audio_PlanStreamRead(KZAUDIOSTREAM* stream) {
  if (!stream || stream->read_state.load(std::memory_order_acquire) != AUDIO_READ_IDLE) return 0;
  KZAUDIOSTREAM& s = *stream;
  if (!s.read_buffer || s.read_size == 0 || s.channel_count < 1 || s.channel_count > 6) return 0;
  // Reading runs ahead of playing, so fully requested items are passed over, and so are pauses,
  // whose length is 0.
  AUDIO_STREAM_ITEM* item = s.items.head;
  while (item && (item->failed || item->requested >= item->total)) item = item->next;
  if (!item) return 0;
  const uint32_t size = std::min(s.max_read, item->total - item->requested);
  // Waits until a whole read fits, which avoids many tiny reads.
  if (s.read_size - s.used < size) return 0;
  const uint32_t position = uint32_t((uint64_t(s.read_position) + s.used) % s.read_size);
  // A read must be contiguous, so it stops at the end of the ring. With a ring of 1000, position
  // 600 and 300 used, it starts at 900 and takes 100 bytes; the next one starts at 0.
  const uint32_t length = std::min(size, s.read_size - position);
  uint32_t requested = item->requested, channel = item->channel, offset = item->offset;
  uint32_t block = item->block ? item->block : s.interleave;
  block = SL::BlockAt(s, *item, requested, block);
  uint32_t left = length;
  // With 2 channels, block 400 and offset 300 in channel 0, 1000 bytes become pieces of 100, 400,
  // 400 and 100 for channels 0, 1, 0 and 1, unless the last round shortens the block.
  while (left) {
    AUDIO_STREAM_SEGMENT* r = SL::Pop(s.free_records);
    if (!r) {
      // Half a plan is useless, so its records are returned and planning is tried again in a later
      // pass.
      SL::MoveAll(s.plan, s.free_records);
      s.plan_position = s.plan_length = 0;
      return 0;
    }
    const uint32_t n = std::min(block - offset, left);
    r->bytes = n;
    r->word = channel;
    r->item = item;
    SL::Push(s.plan, r);
    left -= n;
    requested += n;
    SL::StepInterleave(s, *item, channel, offset, block, n);
    block = SL::BlockAt(s, *item, requested, block);
  }
  s.plan_position = position;
  s.plan_length = length;
  s.read_state.store(AUDIO_READ_PLANNED, std::memory_order_release);
  return 1;
}

// Submits the planned range as an asynchronous read. Returning 0 makes the caller drop the plan,
// and a later pass tries again.
int Audio_OpenAndReadStream(KZAUDIOSTREAM* stream, AUDIO_STREAM_ITEM* item) {
  KZAUDIOSTREAM& s = *stream;
  // The handle is the worker's until the last request is done.
  if (!s.request.IsDone()) return 0;
  const uint32_t hash = Util_HashWideStringUpper(item->path, AUDIO_STREAM_PATH_CHARS);
  // Successive reads of the same path reuse the open handle. It is reopened when the hash changes
  // or the handle was closed.
  if (hash != s.file_hash || s.file.mode == KZFILEHANDLE_MODE_CLOSED) {
    if (s.file_hash) s.file.Close();
    s.file_hash = 0;
    if (!File_GetFileSystem().OpenForRead(&s.file, item->path)) {
      Loading_ReportFailedFile(item->path);
      return 0;
    }
    s.file_hash = hash;
  }
  KZASYNCTHREAD* thread = SL::thread;
  if (!thread) return 0;
  s.request.owner = &s;
  s.request.handle = &s.file;
  s.request.destination = s.read_buffer + s.plan_position;
  s.request.size = s.plan_length;
  // The requested count excludes the present plan, so it marks exactly where this read begins.
  s.request.offset = uint64_t(item->start) + item->requested;
  s.request.completion = &Audio_OnStreamReadDone;
  s.request.user_data = &s;
  const int64_t ticket = thread->Submit(&s.request);
  return ticket != KZASYNCTHREAD::INVALID_TICKET && ticket != -1;
}

void Audio_IssueStreamRead(KZAUDIOSTREAM* stream) {
  if (!stream || stream->read_state.load() != AUDIO_READ_PLANNED || !stream->plan.head) return;
  KZAUDIOSTREAM& s = *stream;
  AUDIO_STREAM_ITEM* item = s.plan.head->item;
  // Must come before the submit: the completion may run on the other thread at once and expects
  // this value. Stored later, it would overwrite a finished state.
  s.read_state.store(AUDIO_READ_IN_FLIGHT, std::memory_order_release);
  bool ok = false;
  if (item->kind == AUDIO_ITEM_FILE) {
    ok = Audio_OpenAndReadStream(stream, item) != 0;
  } else if (item->kind == AUDIO_ITEM_DATA && item->data) {
    std::memcpy(s.read_buffer + s.plan_position, item->data + item->requested, s.plan_length);
    int32_t expected = AUDIO_READ_IN_FLIGHT;
    // Memory items take the same state changes as a file read, so Audio_CompleteStreamReads treats
    // both alike in the next pass.
    if (!s.read_state.compare_exchange_strong(expected, AUDIO_READ_FINISHED, std::memory_order_acq_rel)) {
      expected = AUDIO_READ_CANCEL;
      s.read_state.compare_exchange_strong(expected, AUDIO_READ_FAILED, std::memory_order_acq_rel);
    }
    ok = true;
  }
  if (!ok) {
    SL::MoveAll(s.plan, s.free_records);
    s.plan_position = s.plan_length = 0;
    s.read_state.store(AUDIO_READ_IDLE, std::memory_order_release);
  }
}

// Runs on the request thread, so it changes only the atomic state. A successful read that was
// cancelled meanwhile still ends as failed, because its plan no longer exists.
void Audio_OnStreamReadDone(void* user_data, uint32_t error_code) {
  auto* s = static_cast<KZAUDIOSTREAM*>(user_data);
  int32_t expected = AUDIO_READ_IN_FLIGHT;
  const int32_t outcome = error_code == KZFILE_SUCCESS_HASH ? AUDIO_READ_FINISHED : AUDIO_READ_FAILED;
  if (s->read_state.compare_exchange_strong(expected, outcome, std::memory_order_acq_rel)) return;
  expected = AUDIO_READ_CANCEL;
  s->read_state.compare_exchange_strong(expected, AUDIO_READ_FAILED, std::memory_order_acq_rel);
}

// Gives the seconds left in a channel, smaller being more urgent. Only the channel that owns the
// oldest chunk qualifies, as the read ring is given up in order; that allows at most one fill per
// stream in a pass.
float Audio_GetChannelUrgency(AUDIO_STREAM_CHANNEL* channel) {
  AUDIO_STREAM_CHANNEL& c = *channel;
  KZAUDIOSTREAM& s = *c.owner;
  const uint32_t index = uint32_t(&c - s.channels);
  const AUDIO_STREAM_SEGMENT* oldest = s.chunks.head;
  if (c.state.load() != AUDIO_CHANNEL_IDLE || !oldest || oldest->word != index || !c.free_list.head ||
      c.queued >= c.size)
    return c.urgency = AUDIO_STREAM_NO_URGENCY;
  return c.urgency = Audio_StreamBytesToSeconds(s.kind, c.queued, s.sample_rate);
}

namespace audio_stream_local {

// Copies `n` bytes from the read buffer at `from` (wrapping at its end).
void ReadWrapped(const KZAUDIOSTREAM& s, uint32_t from, uint8_t* to, uint32_t n) {
  // With a ring of 1000, 100 bytes from position 950 are copied as 50 from the end and 50 from the
  // start.
  const uint32_t first = std::min(n, s.read_size - from);
  std::memcpy(to, s.read_buffer + from, first);
  if (n > first) std::memcpy(to + first, s.read_buffer, n - first);
}

// The record at the read position, checked against the slot; its size, or
// 0 when it must wait for more data, or -1 with a reason when damaged.
int64_t WmaRecordSize(const KZAUDIOSTREAM& s, uint32_t slot, const char** why) {
  if (s.used < sizeof(AUDIO_FORMAT_HEADER)) return 0;
  AUDIO_FORMAT_HEADER h;
  ReadWrapped(s, s.read_position, reinterpret_cast<uint8_t*>(&h), sizeof h);
  const uint32_t packet = h.block_align, count = h.frame_factor;
  if (packet == 0) {
    *why = "xWMA record with packet size 0";
    return -1;
  }
  // The header is followed by count packets with 4 extra bytes each, and the sum is rounded up to
  // even. Three packets of 2230 bytes take 3 x 2234 = 6702 bytes after the header. The 64-bit
  // arithmetic keeps large header values from wrapping past the slot check.
  const uint64_t record = (sizeof h + uint64_t(count) * (uint64_t(packet) + 4) + 1) & ~uint64_t(1);
  if (count == 0 || record > slot) {
    *why = "xWMA record does not fit the chunk slot";
    return -1;
  }
  return int64_t(record);
}

}  // namespace audio_stream_local

// Returns 1 when copied, 0 when the record has not fully arrived and -1 when it is damaged. Plain
// data is copied as it is, so the caller must limit the amount to contiguous bytes in both rings.
int Audio_CopyStreamChunk(AUDIO_STREAM_CHANNEL* channel, AUDIO_STREAM_SEGMENT* segment, uint32_t amount,
                          uint32_t write_position) {
  AUDIO_STREAM_CHANNEL& c = *channel;
  KZAUDIOSTREAM& s = *c.owner;
  uint8_t* to = c.buffer + write_position;
  if (s.kind != 9 && s.kind != 10) {
    std::memcpy(to, s.read_buffer + s.read_position, amount);
    return 1;
  }
  const char* why = "";
  const int64_t record = SL::WmaRecordSize(s, s.chunk_size, &why);
  if (record < 0) return -1;
  if (record == 0 || s.used < uint64_t(record)) return 0;
  AUDIO_FORMAT_HEADER h;
  SL::ReadWrapped(s, s.read_position, reinterpret_cast<uint8_t*>(&h), sizeof h);
  s.packet_size = h.block_align;
  // Records vary in length but slots do not, so the rest of the slot is zeroed.
  std::memset(to, 0, s.chunk_size);
  SL::ReadWrapped(s, s.read_position, to, uint32_t(record));
  if (!Audio_CheckWmaChunk(to, uint32_t(record))) {
    // The slot lies in memory the voice plays from, so the rejected bytes are wiped.
    std::memset(to, 0, s.chunk_size);
    return -1;
  }
  // A record of 7000 bytes in a slot of 8192 gives up 7000 from the read ring and adds 8192 to the
  // channel.
  segment->word = uint32_t(record);
  segment->bytes = s.chunk_size;
  return 1;
}

// Copies one piece from the oldest chunk into the channel ring. The read ring is not advanced
// here; CommitChannel does that in the next pass.
void Audio_FillStreamChannel(AUDIO_STREAM_CHANNEL* channel) {
  AUDIO_STREAM_CHANNEL& c = *channel;
  KZAUDIOSTREAM& s = *c.owner;
  AUDIO_STREAM_SEGMENT* chunk = s.chunks.head;
  if (!chunk) return;
  AUDIO_STREAM_ITEM* item = chunk->item;
  // The data stays in the read ring until the pause is removed.
  if (SL::PauseBefore(s, item)) return;
  if (item->failed) {
    // Data of a damaged item is dropped unplayed.
    SL::GiveUpRead(s, chunk->bytes);
    return;
  }
  const bool wma = s.kind == 9 || s.kind == 10;
  uint32_t n = std::min(chunk->bytes, s.read_size - s.read_position);
  if (wma) {
    if (s.chunk_size < sizeof(AUDIO_FORMAT_HEADER)) {
      SL::FailItem(item, "xWMA chunk slot smaller than a header");
      return;
    }
    n = s.chunk_size;
  }
  const uint32_t w = uint32_t((uint64_t(c.read_position) + c.queued) % (c.size ? c.size : 1));
  // Room is the contiguous space: size 1000, position 600 and 300 queued write at 900 with room
  // for 100. Equal positions mean either empty or full, so free is needed to tell them apart.
  const uint32_t room = (w >= c.read_position ? c.size : c.read_position) - w;
  const uint32_t free = c.size - c.queued;
  const uint32_t amount = std::min({n, room, free});
  // A record slot cannot be split, so kinds 9 and 10 wait until a whole one fits.
  if (amount == 0 || (wma && amount < s.chunk_size)) return;
  AUDIO_STREAM_SEGMENT* seg = SL::Pop(c.free_list);
  if (!seg) return;
  c.filling = seg;
  c.state.store(AUDIO_CHANNEL_FILLING);
  seg->bytes = amount;
  seg->word = amount;
  seg->item = item;
  const int copied = Audio_CopyStreamChunk(&c, seg, amount, w);
  if (copied <= 0) {
    c.filling = nullptr;
    SL::Push(c.free_list, seg);
    c.state.store(AUDIO_CHANNEL_IDLE);
    if (copied < 0) {
      const char* why = "xWMA record is damaged";
      // Repeated only to learn the reason. If the header was sound and the content check failed,
      // the general text remains.
      SL::WmaRecordSize(s, s.chunk_size, &why);
      SL::FailItem(item, why);
      SL::GiveUpRead(s, chunk->bytes);
    }
    return;
  }
  // Each voice is told of its own channel's data, so all play in step.
  AUDIO_VOICE* v = s.voices;
  for (uint32_t i = 0; v && i < uint32_t(&c - s.channels); ++i) v = Audio_FindVoiceByIndex(v->next);
  Audio_AddStreamBytes(v, int32_t(seg->bytes));
  int32_t expected = AUDIO_CHANNEL_FILLING;
  // If the exchange fails, the stream was stopped or ran dry during the copy. The fill then ends
  // as abandoned and CommitChannel returns its segment.
  if (!c.state.compare_exchange_strong(expected, AUDIO_CHANNEL_FILLED)) {
    expected = AUDIO_CHANNEL_ABANDON;
    c.state.compare_exchange_strong(expected, AUDIO_CHANNEL_ABANDONED);
  }
}

// Collects the channels that can take data before filling any, then serves those closest to
// running out first. Busy or unstarted streams are left out.
void Audio_DistributeStreamData() {
  struct CANDIDATE {
    AUDIO_STREAM_CHANNEL* channel;
    float urgency;
  };
  CANDIDATE list[64 * AUDIO_STREAM_MAX_CHANNELS];
  int32_t count = 0;
  for (KZAUDIOSTREAM* s = SL::first; s; s = s->next) {
    if (s->busy || !s->started) continue;
    for (uint32_t i = 0; i < s->channel_count && i < 6; ++i) {
      const float u = Audio_GetChannelUrgency(&s->channels[i]);
      if (u < AUDIO_STREAM_NO_URGENCY && count < int32_t(std::size(list))) list[count++] = {&s->channels[i], u};
    }
  }
  std::stable_sort(list, list + count, [](const CANDIDATE& a, const CANDIDATE& b) { return a.urgency < b.urgency; });
  for (int32_t i = 0; i < count; ++i) Audio_FillStreamChannel(list[i].channel);
}

// Writes the starve count, items, chunks, plan and channel queues line by line. The text buffer is
// reused, so the receiver must use or copy each line before returning. D, S and P are the
// requested, buffered and played bytes.
void Audio_FormatStreamDebug(const KZAUDIOSTREAM* stream, void (*line)(const char* text, void* user), void* user) {
  if (!stream || !line) return;
  const KZAUDIOSTREAM& s = *stream;
  char text[512];
  std::snprintf(text, sizeof text, "%s : %u", "", s.starve_count);
  line(text, user);
  for (const AUDIO_STREAM_ITEM* i = s.items.head; i; i = i->next) {
    const unsigned long id = static_cast<unsigned long>(i->id);
    const char* status = Audio_GetStreamItemStatusName(Audio_GetStreamItemStatus(&s, i->id));
    if (i->kind == AUDIO_ITEM_DATA) {
      std::snprintf(text, sizeof text, "[%4lu] %s DATA 0x%p %u  D:%u S:%u P:%u", id, status,
                    static_cast<const void*>(i->data), i->total, i->requested, i->buffered, i->played);
    } else if (i->kind == AUDIO_ITEM_FILE) {
      char path[AUDIO_STREAM_PATH_CHARS];
      int32_t n = 0;
      // The output is narrow text, so characters outside ASCII are shown as question marks.
      for (; n < AUDIO_STREAM_PATH_CHARS - 1 && i->path[n]; ++n) path[n] = i->path[n] < 0x80 ? char(i->path[n]) : '?';
      path[n] = 0;
      std::snprintf(text, sizeof text, "[%4lu] %s FILE '%s'(%u) %u  D:%u S:%u P:%u", id, status, path, i->start,
                    i->total, i->requested, i->buffered, i->played);
    } else {
      std::snprintf(text, sizeof text, "PAUSE");
    }
    line(text, user);
  }
  for (const AUDIO_STREAM_SEGMENT* c = s.chunks.head; c; c = c->next) {
    std::snprintf(text, sizeof text, "[%4lu] ch%u %u", static_cast<unsigned long>(c->item ? c->item->id : -1), c->word,
                  c->bytes);
    line(text, user);
  }
  for (const AUDIO_STREAM_SEGMENT* r = s.plan.head; r; r = r->next) {
    std::snprintf(text, sizeof text, "[%4lu] c%u %u", static_cast<unsigned long>(r->item ? r->item->id : -1), r->word,
                  r->bytes);
    line(text, user);
  }
  for (uint32_t ch = 0; ch < s.channel_count && ch < uint32_t(AUDIO_STREAM_MAX_CHANNELS); ++ch) {
    const AUDIO_STREAM_CHANNEL& c = s.channels[ch];
    for (const AUDIO_STREAM_SEGMENT* g = c.queue.head; g; g = g->next) {
      std::snprintf(text, sizeof text, "[%4lu] %u", static_cast<unsigned long>(g->item ? g->item->id : -1), g->bytes);
      line(text, user);
    }
    // A running fill is in no queue, so it is listed separately.
    if (c.filling && c.filling->item) {
      std::snprintf(text, sizeof text, "[%4lu] %u", static_cast<unsigned long>(c.filling->item->id), c.filling->bytes);
      line(text, user);
    }
  }
}
