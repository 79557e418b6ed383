/*
 * Plays sequences of audio segments, gaps and callbacks, each sequence through one audio stream.
 * Load queues every audio segment behind a pause item, and Advance removes those pauses when the
 * step's turn comes, so data is read well before it is heard. Audio_UpdateSequenceStreams drives
 * all open streams once per call: it sets pitch and mix, settles readiness, runs the clocks and
 * moves from step to step, with online streams waiting on sync points. Read buffers come from one
 * shared block heap, and volume fades run on a list of their own. Pools and channels sit on top: a
 * channel keeps the mix settings and lends itself a stream by priority.
 */
#include "audio/streams/sequence_stream.h"

#include <algorithm>
#include <cstring>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/streams/stream_bank.h"
#include "audio/system/audio_services.h"
#include "audio/voice/voice_engine.h"
#include "engine/core/hooks.h"
#include "engine/time/timer.h"

namespace sequence_stream_local {

// Head of the open streams, linked through next. Init puts a stream in front and Close takes it
// out, so the update and the global pauses see open streams.
SEQUENCE_STREAM* first = nullptr;
// Next sync slot to hand out: raised by Init and lowered by Close, for online streams alone.
int32_t slot_counter = 0;
// Depth of the global pause. A stream opened while it is above zero starts out paused.
int32_t pause_count = 0;
// One allocation cut into equal blocks; bit n of block_mask is set while block n is taken.
uint8_t* blocks = nullptr;
uint32_t block_mask = 0;
uint32_t block_size = SEQUENCE_STREAM_BLOCK_BYTES;
uint32_t channel_size = SEQUENCE_STREAM_BLOCK_BYTES;
// Streams with a running fade, linked through next_fade; this list is independent of the open
// list.
SEQUENCE_STREAM* fades = nullptr;

// (step point, ready point) of each sync slot.
constexpr int32_t kSyncPoints[SEQUENCE_STREAM_SYNC_SLOTS][2] = {{4, 3}, {6, 5}, {8, 7}, {10, 9}, {12, 11}, {14, 13}};

// The slot number is clamped, so streams past the sixth share the last pair: slot 7 reads row 5
// and gets step point 14 and ready point 13.
int32_t StepPoint(const SEQUENCE_STREAM& s) { return kSyncPoints[std::clamp(s.sync_slot, 0, 5)][0]; }
int32_t ReadyPoint(const SEQUENCE_STREAM& s) { return kSyncPoints[std::clamp(s.sync_slot, 0, 5)][1]; }
void Signal(int32_t point) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Online_SignalSyncPoint) sv.Online_SignalSyncPoint(point);
}
int32_t Reached(int32_t point) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  // Without the service a point counts as reached, so an online stream does not wait for ever.
  return sv.Online_IsSyncPointReached ? sv.Online_IsSyncPointReached(point) : 1;
}
void Consume(int32_t point) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Online_ConsumeSyncPoint) sv.Online_ConsumeSyncPoint(point);
}

int MatchUpdating() {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  return sv.Main_IsMatchUpdating && sv.Main_IsMatchUpdating();
}

bool FormatValid(const AUDIO_STREAM_FORMAT* f) {
  // A stream takes one read block per channel, so the channel count may not exceed the number of
  // blocks.
  return Audio_IsStreamFormatValid(f) && f->channels <= uint32_t(SEQUENCE_STREAM_BLOCKS);
}

bool IsAudio(int32_t kind) { return kind == AUDIOSTREAM_SEGMENT_STREAM || kind == AUDIOSTREAM_SEGMENT_BUFFER; }

// Step 3 of Init: the audio stream configured for a format with its
// existing memory; paused at the end when asked.
void Configure(SEQUENCE_STREAM& s, int32_t bus, const AUDIO_STREAM_FORMAT& f, bool pause) {
  KZAUDIOSTREAM& a = s.audio;
  // Read before the reset and handed back after it, so the stream goes on with the memory Init
  // gave it. The read size comes from channel_count, the count the blocks were allocated for, not
  // from the new format.
  uint8_t *memory = a.channel_memory, *read = a.read_buffer;
  const uint32_t memory_size = a.channel_memory_size, read_size = s.channel_count * block_size;
  Audio_ResetStream(&a);
  Audio_SetStreamBus(&a, bus);
  Audio_SetStreamChannels(&a, f.channels);
  Audio_SetStreamRate(&a, f.sample_rate);
  Audio_SetStreamInterleave(&a, f.interleave);
  for (AUDIO_STREAM_CHANNEL& c : a.channels) {
    const int32_t st = c.state.load();
    if (st == AUDIO_CHANNEL_ABANDONED) c.state.store(AUDIO_CHANNEL_IDLE);
  }
  // The exchange changes the state only if it is AUDIO_READ_FAILED; a read in another state is
  // left alone.
  int32_t failed = AUDIO_READ_FAILED;
  a.read_state.compare_exchange_strong(failed, AUDIO_READ_IDLE);
  Audio_SetStreamChannelMemory(&a, memory, memory_size);
  Audio_SetStreamReadBuffer(&a, read, read_size);
  Audio_SetStreamKind(&a, f.kind);
  Audio_SetStreamChunkSize(&a, f.interleave);
  Audio_SetStreamPacketSize(&a, f.kind == 10 ? 1485 : 1487);
  Audio_SetStreamStartTime(&a, 0.5f);
  Audio_StartStream(&a);
  if (pause) Audio_PauseStream(&a);
}

// Stops the audio stream and gives its voices back.
void TearDown(SEQUENCE_STREAM& s) {
  AUDIO_VOICE* v = s.audio.voices;
  if (v && !v->playing) Audio_PlayVoices(v);
  Audio_DestroyStream(&s.audio);
}

void CallEndHook(SEQUENCE_STREAM& s, int32_t flag) {
  AUDIO_SEQUENCE_CALLBACK hook = s.sequence.end_hook;
  if (!hook) return;
  // The hook is taken off while it runs, so a nested call cannot enter it again, and put back
  // afterwards. The flag is 1 when Stop cut the sequence short and 0 when it ran to its end.
  s.sequence.end_hook = nullptr;
  hook(flag, s.sequence.end_argument);
  s.sequence.end_hook = hook;
}

// Clears both halves of the two handshakes, step and ready, so the next sequence consumes its sync
// points afresh.
void ClearFlags(SEQUENCE_STREAM& s) { s.step_consumed = s.step_wanted = s.ready = s.ready_consumed = 0; }

// The bytes still to be read are few enough that the read buffer could
// not take another read: the stream holds what it needs to start.
bool Buffered(const SEQUENCE_STREAM& s) {
  const KZAUDIOSTREAM& a = s.audio;
  uint64_t left = 0;
  for (const AUDIO_STREAM_ITEM* i = a.items.head; i; i = i->next)
    if (i->kind != AUDIO_ITEM_PAUSE) left += i->total - std::min(i->requested, i->total);
  // Nothing left to request counts as buffered, which also covers a sequence without audio.
  if (left == 0) return true;
  // Free space is compared with the size of the next read. With a read_size of 64, 40 used and a
  // max_read of 32, 24 bytes are free: with 100 bytes left the next read needs 32 and does not
  // fit, so the stream is buffered; with 20 left it still fits, so it is not.
  return uint64_t(a.read_size - std::min(a.used, a.read_size)) < std::min<uint64_t>(a.max_read, left);
}

int64_t QueueAudio(SEQUENCE_STREAM& s, const AUDIOSTREAM_SEGMENT& g) {
  // The ticket stays -1 when the segment has no source or is not audio. The update later asks for
  // the item's status by this ticket.
  int64_t id = -1;
  if (g.kind == AUDIOSTREAM_SEGMENT_STREAM && g.range.source)
    Audio_QueueStreamFile(&s.audio, g.range.source->file, g.range.start, g.range.end, &id);
  else if (g.kind == AUDIOSTREAM_SEGMENT_BUFFER)
    Audio_QueueStreamData(&s.audio, g.data, g.size, &id);
  return id;
}

void ListFade(SEQUENCE_STREAM& s) {
  // A stream already listed keeps its place. Linking it twice would turn the list into a ring.
  for (SEQUENCE_STREAM* f = fades; f; f = f->next_fade)
    if (f == &s) return;
  s.next_fade = fades;
  fades = &s;
}

bool UnlistFade(SEQUENCE_STREAM& s) {
  // Walks the links rather than the streams, so the head needs no case of its own. The result
  // tells Audio_StopStreamFade whether a fade was running and its callback is due.
  for (SEQUENCE_STREAM** p = &fades; *p; p = &(*p)->next_fade)
    if (*p == &s) {
      *p = s.next_fade;
      s.next_fade = nullptr;
      return true;
    }
  return false;
}

}  // namespace sequence_stream_local

namespace QL = sequence_stream_local;

// A new stream is closed, with open at 0, and Load refuses it until Init succeeds. An index of -1
// means before the first segment, and a submix_bus of -1 means no submix.
SEQUENCE_STREAM::SEQUENCE_STREAM()
    : holds{},
      elapsed(0),
      held(0),
      active(0),
      index(-1),
      run_time(0),
      run_seconds(0),
      gap_time(0),
      clocked(0),
      clock_seconds(0),
      next(nullptr),
      step_consumed(0),
      step_wanted(0),
      ready(0),
      ready_consumed(0),
      sync_slot(0),
      chain(nullptr),
      volume(1.0f),
      pitch(0),
      submix_bus(-1),
      fade_target(0),
      fade_remaining(0),
      fade_in_match(0),
      fade_done(nullptr),
      fade_data(nullptr),
      fade_visited(0),
      next_fade(nullptr),
      pause_count(0),
      pool_next(nullptr),
      owner_priority(0),
      being_taken(0),
      owner(nullptr),
      online(0),
      channel_count(0),
      effective(1.0f),
      pan(0),
      balance(1.0f),
      matrix{},
      sends{},
      routing(0),
      open(0) {}

SEQUENCE_STREAM::~SEQUENCE_STREAM() {
  if (open) Close(this);
  // Close unlists the fade of an open stream, but a closed one can be on the fade list too, and
  // the list must not keep a deleted stream.
  QL::UnlistFade(*this);
}

// Opens the stream and returns 1, or returns 0 with nothing held. An open stream is refused, since
// a second Init would lose its memory and link it twice.
int SEQUENCE_STREAM::Init(SEQUENCE_STREAM* stream, int32_t bus_index, const AUDIO_STREAM_FORMAT* format,
                          int32_t online_synced, const char16_t*) {
  if (!stream || !QL::FormatValid(format) || stream->open) return 0;
  SEQUENCE_STREAM& s = *stream;
  uint8_t* read = Audio_AllocStreamBlocks(format->channels);
  if (!read) return 0;
  const uint32_t memory_size = format->channels * QL::channel_size;
  auto* memory = static_cast<uint8_t*>(Audio_AllocStreamMemory(memory_size));
  if (!memory) {
    // The blocks are already marked as taken, so they have to go back when the second allocation
    // fails.
    Audio_FreeStreamBlocks(read, format->channels);
    return 0;
  }
  std::memset(memory, 0, memory_size);
  // Must be set before Configure, which works out the read buffer size from it. The two memory
  // calls below come first for the same reason: Configure picks the pointers up from the stream.
  s.channel_count = format->channels;
  Audio_ResetStream(&s.audio);
  Audio_SetStreamChannelMemory(&s.audio, memory, memory_size);
  Audio_SetStreamReadBuffer(&s.audio, read, format->channels * QL::block_size);
  QL::Configure(s, bus_index, *format, true);
  // Started again: a started stream only loses its paused flag.
  Audio_StartStream(&s.audio);
  s.held = s.active = 0;
  QL::ClearFlags(s);
  s.pause_count = 0;
  s.pool_next = nullptr;
  s.owner_priority = 0;
  s.being_taken = 0;
  s.owner = nullptr;
  s.online = online_synced ? 1 : 0;
  // Starting from a counter of 0, the third online stream gets slot 2 and with it step point 8 and
  // ready point 7.
  s.sync_slot = s.online ? QL::slot_counter++ : 0;
  s.sequence.Reset();
  s.index = -1;
  s.pitch = 0;
  s.chain = nullptr;
  s.submix_bus = bus_index;
  s.routing = 0;
  s.balance = 1.0f;
  s.pan = 0;
  std::fill(std::begin(s.sends), std::end(s.sends), 0.0f);
  s.volume = 1.0f;
  s.effective = 1.0f;
  s.open = 1;
  s.next = QL::first;
  QL::first = &s;
  // Takes part in a global pause already under way: the count of 1 is the one
  // Audio_ResumeSequenceStreams will take off again.
  if (QL::pause_count > 0) {
    s.pause_count = 1;
    Audio_PauseStream(&s.audio);
  }
  return 1;
}

// Gives back everything Init took. Unlike Stop it does not call the end hook or the callback
// steps, so a caller who needs those must call Stop first.
void SEQUENCE_STREAM::Close(SEQUENCE_STREAM* stream) {
  if (!stream || !stream->open) return;
  SEQUENCE_STREAM& s = *stream;
  if (s.online) {
    QL::Signal(QL::StepPoint(s));
    QL::Signal(QL::ReadyPoint(s));
    if (QL::slot_counter > 0) --QL::slot_counter;
  }
  // Runs the fade's done callback while the stream is still open and has its memory.
  Audio_StopStreamFade(stream);
  QL::TearDown(s);
  s.sequence.Reset();
  // Taken before Audio_CloseStream and freed after it, so the memory outlives the stream that uses
  // it.
  uint8_t* memory = s.audio.channel_memory;
  uint8_t* read = s.audio.read_buffer;
  Audio_CloseStream(&s.audio);
  Audio_FreeStreamMemory(memory);
  // Must be the count given at allocation. Reformat leaves channel_count alone, so it still is.
  Audio_FreeStreamBlocks(read, s.channel_count);
  if (s.owner) s.owner->stream = nullptr;
  s.owner = nullptr;
  for (SEQUENCE_STREAM** p = &QL::first; *p; p = &(*p)->next)
    if (*p == stream) {
      *p = s.next;
      break;
    }
  s.next = nullptr;
  s.active = 0;
  s.open = 0;
}

// Rebuilds the audio stream for another format in the memory it already has. A playing sequence is
// stopped first, with its callbacks and end hook told so.
void SEQUENCE_STREAM::Reformat(SEQUENCE_STREAM* stream, const AUDIO_STREAM_FORMAT* format) {
  if (!stream || !stream->open || !QL::FormatValid(format)) return;
  SEQUENCE_STREAM& s = *stream;
  Stop(stream);
  s.audio.paused = 0;
  // Read before the stream is torn down and reset, because Configure needs it to return to the
  // same bus.
  const int32_t bus = s.audio.bus;
  QL::TearDown(s);
  QL::Configure(s, bus, *format, false);
  s.held = s.active = 0;
  QL::ClearFlags(s);
  s.sequence.Reset();
  s.submix_bus = s.audio.bus;
  ApplyMix(stream);
}

// Copies the sequence and queues its audio but leaves it held, so it buffers without playing until
// ReleaseHeld. Returns 0 while another sequence is active.
int SEQUENCE_STREAM::Load(SEQUENCE_STREAM* stream, const AUDIOSTREAM_SEQUENCE* sequence) {
  if (!stream || !sequence || !stream->open || stream->active) return 0;
  SEQUENCE_STREAM& s = *stream;
  // The first audio segment sets the format for the whole sequence. If it names no format, the
  // stream keeps its present one. This has to happen before the copy below, because Reformat
  // resets the stream's sequence and clears held and active.
  for (int32_t i = 0; i < sequence->count && i < AUDIOSTREAM_SEQUENCE_SEGMENTS; ++i) {
    const AUDIOSTREAM_SEGMENT& g = sequence->segments[i];
    const AUDIO_STREAM_FORMAT* f = nullptr;
    if (g.kind == AUDIOSTREAM_SEGMENT_STREAM && g.range.source) f = &g.range.source->stream_format;
    if (g.kind == AUDIOSTREAM_SEGMENT_BUFFER && g.owner) f = &g.owner->format;
    if (!QL::IsAudio(g.kind)) continue;
    if (f) Reformat(stream, f);
    break;
  }
  s.sequence.CopyFrom(*sequence);
  s.active = 1;
  s.held = 1;
  s.index = -1;
  s.elapsed = 0;
  s.run_time = s.run_seconds = s.gap_time = s.clock_seconds = 0;
  for (int32_t i = 0; i < s.sequence.count; ++i) {
    AUDIOSTREAM_SEGMENT& g = s.sequence.segments[i];
    if (!QL::IsAudio(g.kind)) continue;
    g.play_ticket = -1;
    g.restart_ticket = -1;
    int64_t hold = -1;
    // Each audio segment waits behind its own pause. For a gap, a stream A and a looping buffer B
    // the queue is pause, A, pause, B, B. If the pause cannot be queued, the audio is left out as
    // well, since nothing would hold it back until its turn.
    if (!Audio_QueueStreamPause(&s.audio, &hold)) continue;
    s.holds[i] = hold;
    g.play_ticket = QL::QueueAudio(s, g);
    // A looping segment is queued twice, so the second pass is in place before the first one ends.
    if (g.loop) g.restart_ticket = QL::QueueAudio(s, g);
  }
  return 1;
}

int SEQUENCE_STREAM::Start(SEQUENCE_STREAM* stream, const AUDIOSTREAM_SEQUENCE* sequence) {
  if (!Load(stream, sequence)) return 0;
  ReleaseHeld(stream);
  return 1;
}

void SEQUENCE_STREAM::ReleaseHeld(SEQUENCE_STREAM* stream) {
  // Clearing held makes a second call harmless. Advance then takes index from -1 to the first
  // segment.
  if (!stream || !stream->held) return;
  stream->held = 0;
  Advance(stream);
}

// Moves to the next segment and sets it going; the stream must not be null. Whether a segment is
// finished is decided by the update, not here.
void SEQUENCE_STREAM::Advance(SEQUENCE_STREAM* stream) {
  SEQUENCE_STREAM& s = *stream;
  ++s.index;
  s.run_time = 0;
  if (s.index >= s.sequence.count) {
    // The end goes through the step point like a callback does, so online streams finish together
    // with it.
    s.step_wanted = 1;
    return;
  }
  const AUDIOSTREAM_SEGMENT& g = s.sequence.segments[s.index];
  s.run_seconds = AUDIOSTREAM_SEQUENCE::SegmentSeconds(g);
  switch (g.kind) {
    case AUDIOSTREAM_SEGMENT_STREAM:
    case AUDIOSTREAM_SEGMENT_BUFFER: {
      int32_t i = s.index;
      s.clock_seconds = 0;
      // Neighbouring audio segments are released in one go, so no update has to fall between them.
      // For A of 2 s, B of 3 s and a gap, both pauses are removed, index ends on B and
      // clock_seconds is 5; the next Advance reaches the gap.
      while (i < s.sequence.count && QL::IsAudio(s.sequence.segments[i].kind)) {
        Audio_RemoveStreamItem(&s.audio, s.holds[i]);
        s.clock_seconds += AUDIOSTREAM_SEQUENCE::SegmentSeconds(s.sequence.segments[i]);
        s.index = i;
        s.run_seconds += i + 1 < s.sequence.count ? AUDIOSTREAM_SEQUENCE::SegmentSeconds(s.sequence.segments[i + 1]) : 0.0f;
        ++i;
      }
      break;
    }
    case AUDIOSTREAM_SEGMENT_GAP:
      s.gap_time = 0;
      break;
    case AUDIOSTREAM_SEGMENT_CALLBACK:
      // The callback is not run here: the update first passes the step point and then calls it.
      s.step_wanted = 1;
      break;
    default:
      break;
  }
}

// Ends the sequence early and leaves the stream open and running for the next one. Nothing happens
// when no sequence is active.
void SEQUENCE_STREAM::Stop(SEQUENCE_STREAM* stream) {
  if (!stream || !stream->active) return;
  SEQUENCE_STREAM& s = *stream;
  if (s.online) {
    QL::Signal(QL::StepPoint(s));
    QL::Signal(QL::ReadyPoint(s));
  }
  QL::ClearFlags(s);
  QL::TearDown(s);
  Audio_StartStream(&s.audio);
  // Callback steps from the current one on are told 1, meaning cancelled. A sequence still held
  // has an index of -1, so the walk starts at 0 and reaches all of them.
  for (int32_t i = std::max(s.index, 0); i < s.sequence.count; ++i) {
    const AUDIOSTREAM_SEGMENT& g = s.sequence.segments[i];
    if (g.kind == AUDIOSTREAM_SEGMENT_CALLBACK && g.callback) g.callback(1, g.callback_argument);
  }
  // Cleared before the hook, so IsBusy already answers 0 inside it and a nested Stop returns at
  // once.
  s.active = 0;
  QL::CallEndHook(s, 1);
  s.sequence.Reset();
  // The restart may have brought other voices, so the mix is set on them now and not at the next
  // update.
  ApplyMix(stream);
}

int32_t SEQUENCE_STREAM::IsBusy(const SEQUENCE_STREAM* s) { return s ? s->active : 0; }
int32_t SEQUENCE_STREAM::IsReady(const SEQUENCE_STREAM* s) { return s ? s->ready : 0; }
int32_t SEQUENCE_STREAM::IsPaused(const SEQUENCE_STREAM* s) { return s ? s->pause_count > 0 : 0; }

// Pauses nest, and the old depth is returned. The global pause adds to this same count, so the
// stream sounds again when both are undone.
int32_t SEQUENCE_STREAM::Pause(SEQUENCE_STREAM* s) {
  if (!s) return 0;
  const int32_t before = s->pause_count++;
  if (before == 0) Audio_PauseStream(&s->audio);
  return before;
}

void SEQUENCE_STREAM::Resume(SEQUENCE_STREAM* s) {
  if (!s || s->pause_count == 0) return;
  if (--s->pause_count == 0) Audio_ResumeStream(&s->audio);
}

float SEQUENCE_STREAM::GetRemainingTime(const SEQUENCE_STREAM* s) {
  // Not clamped: elapsed adds up frame time, so the result can drop below zero when playback
  // outlasts total_seconds.
  return s && s->active ? s->sequence.total_seconds - s->elapsed : 0.0f;
}

void SEQUENCE_STREAM::SetVolume(SEQUENCE_STREAM* s, float volume) {
  if (!s) return;
  s->volume = volume;
  // Worked out again by ApplyMix at each update, which is how later changes of the bus level come
  // through.
  s->effective = s->chain ? volume * Audio_GetBusLevel(s->chain, 1.0f) : volume;
}

void SEQUENCE_STREAM::SetMixBus(SEQUENCE_STREAM* s, MIX_BUS* chain) {
  if (!s) return;
  s->chain = chain;
  SetVolume(s, s->volume);
}

void SEQUENCE_STREAM::SetPitch(SEQUENCE_STREAM* s, float cents) {
  // Only stored; the update converts the cents to octaves.
  if (s) s->pitch = cents;
}
void SEQUENCE_STREAM::SetPan(SEQUENCE_STREAM* s, float p) {
  // Maps 0..1 to -1..1, so 0.5 is the centre. SetFrontRear uses the same mapping, where 1 stays 1.
  if (s) s->pan = p * 2.0f - 1.0f;
}
void SEQUENCE_STREAM::SetFrontRear(SEQUENCE_STREAM* s, float f) {
  if (s) s->balance = f * 2.0f - 1.0f;
}

void SEQUENCE_STREAM::SetMatrix(SEQUENCE_STREAM* s, float g1, float g2, float g3, float g4, float g5, float g6) {
  if (!s) return;
  // The arguments are not in row order: g2 goes to row 2, g3 to row 1 and g6 to row 3. The matrix
  // has an effect only while submix_bus is -1.
  s->routing = 1;
  s->matrix[0] = g1;
  s->matrix[2] = g2;
  s->matrix[1] = g3;
  s->matrix[4] = g4;
  s->matrix[5] = g5;
  s->matrix[3] = g6;
}

void SEQUENCE_STREAM::ClearMatrix(SEQUENCE_STREAM* s) {
  if (s) s->routing = 0;
}

int32_t SEQUENCE_STREAM::SetBusSend(SEQUENCE_STREAM* s, int32_t index, float level) {
  if (!s || index < 0 || index >= SEQUENCE_STREAM_SENDS) return 0;
  s->sends[index] = level;
  // Returns 1 for a level above zero, so 0 stands for a silent send as well as a bad index. The
  // level reaches the voices with the next ApplyMix.
  return level > 0.0f;
}

int32_t SEQUENCE_STREAM::SetOwnBusSend(SEQUENCE_STREAM* s, float level) {
  // With submix_bus at -1 the index check in SetBusSend turns the call away.
  return s ? SetBusSend(s, s->submix_bus, level) : 0;
}

void SEQUENCE_STREAM::SetFilter(SEQUENCE_STREAM* s, float cutoff) {
  // Goes straight to the voices that exist now and is not kept in the stream; ApplyMix does not
  // repeat it. It has to be set again after voices are replaced.
  if (s && s->audio.voices) Audio_SetVoiceFilter(s->audio.voices, 0, cutoff, -20.0f);
}

void SEQUENCE_STREAM::SetClocked(SEQUENCE_STREAM* s, int32_t clocked) {
  // When set, segments that do not loop end by the clock, run_time against clock_seconds, instead
  // of by the status of the stream item.
  if (s) s->clocked = clocked ? 1 : 0;
}

void SEQUENCE_STREAM::SetSubmixBus(SEQUENCE_STREAM* s, int32_t bus_index) {
  if (!s || !s->open) return;
  // Changing the bus means rebuilding the audio stream, so a playing sequence ends here, even when
  // the bus is the same as before.
  Stop(s);
  QL::TearDown(*s);
  Audio_SetStreamBus(&s->audio, bus_index);
  s->submix_bus = bus_index;
  Audio_StartStream(&s->audio);
  ApplyMix(s);
}

// Puts the stored settings on the voices by one of two routes: through the sends when there is a
// submix bus, else directly with pan or matrix. Without voices there is nothing to set, and the
// next update tries again.
void SEQUENCE_STREAM::ApplyMix(SEQUENCE_STREAM* stream) {
  if (!stream || !stream->open || !stream->audio.voices) return;
  SEQUENCE_STREAM& s = *stream;
  AUDIO_VOICE* v = s.audio.voices;
  s.effective = s.chain ? s.volume * Audio_GetBusLevel(s.chain, 1.0f) : s.volume;
  auto pans = [&](float balance) {
    Audio_SetVoicePositioning(v, AUDIO_POSITION_PAN);
    // Two voices are placed separately, and panning moves one towards the other. A pan of 0 gives
    // -1 and 1, a pan of 0.5 gives 0 and 1, and a pan of -1 puts both at -1.
    if (Audio_CountVoices(v) == 2) {
      float l = -1.0f, r = 1.0f;
      if (s.pan > 0) l = 2.0f * s.pan - 1.0f;
      if (s.pan < 0) r = 1.0f + 2.0f * s.pan;
      Audio_SetHeadVoicePan(v, l);
      Audio_SetHeadVoicePan(Audio_GetSecondVoice(v), r);
    } else {
      Audio_SetVoicePan(v, s.pan);
    }
    Audio_SetVoiceBalance(v, balance);
  };
  if (s.submix_bus != -1) {
    // An effective level of 1.5 is sent as 1, and a level of 0 as AUDIO_MIN_SEND_LEVEL, before the
    // factor of each send.
    const float g = std::clamp(s.effective, AUDIO_MIN_SEND_LEVEL, 1.0f);
    // The direct path is silenced so the sound is heard through its sends alone. The direct route
    // below does the reverse and sets the sends to 0.
    Audio_SetVoiceVolume(v, 0.0f);
    for (int32_t i = 0; i < SEQUENCE_STREAM_SENDS; ++i) {
      Audio_SetVoiceSendLevel(v, i, g * s.sends[i]);
      Audio_SetVoiceSendScaled(v, i, 0);
    }
    pans(1.0f);
    return;
  }
  Audio_SetVoiceVolume(v, Audio_MapLevel(s.effective));
  for (int32_t i = 0; i < SEQUENCE_STREAM_SENDS; ++i) Audio_SetVoiceSendLevel(v, i, 0.0f);
  if (s.routing == 0) {
    pans(s.balance);
  } else {
    Audio_SetVoicePositioning(v, AUDIO_POSITION_MATRIX);
    for (int32_t row : {0, 1, 2, 4, 5, 3}) Audio_SetVoiceMatrixRow(v, row, s.matrix[row]);
  }
}

// Starts the system from nothing. No stream may be open at this point: the open list is dropped
// and the block heap that read buffers point into is replaced.
void Audio_InitSequenceStreams() {
  Audio_InitStreamSystem();
  QL::first = nullptr;
  QL::slot_counter = 0;
  QL::pause_count = 0;
  QL::block_mask = 0;
  QL::block_size = QL::channel_size = SEQUENCE_STREAM_BLOCK_BYTES;
  if (QL::blocks) Audio_StreamHeapFree(QL::blocks);
  QL::blocks = static_cast<uint8_t*>(Audio_StreamHeapAlloc(SEQUENCE_STREAM_BLOCKS * SEQUENCE_STREAM_BLOCK_BYTES));
}

uint8_t* Audio_AllocStreamBlocks(uint32_t count) {
  if (!QL::blocks || count == 0 || count > uint32_t(SEQUENCE_STREAM_BLOCKS)) return nullptr;
  const uint32_t run = (1u << count) - 1;
  // First fit for a run of neighbouring blocks. With blocks 0 and 2 taken (mask 5) and two wanted,
  // the run mask 3 collides at positions 0, 1 and 2 and fits at 3, which makes the mask 29.
  for (uint32_t first = 0; first + count <= uint32_t(SEQUENCE_STREAM_BLOCKS); ++first)
    if ((QL::block_mask & (run << first)) == 0) {
      QL::block_mask |= run << first;
      return QL::blocks + first * QL::block_size;
    }
  return nullptr;
}

void Audio_FreeStreamBlocks(uint8_t* address, uint32_t count) {
  if (!address || !QL::blocks || count == 0 || count > uint32_t(SEQUENCE_STREAM_BLOCKS)) return;
  // The block number follows from the address, so the address must be the start of a run and count
  // the one it was allocated with.
  const uint32_t first = uint32_t((address - QL::blocks) / QL::block_size);
  QL::block_mask &= ~(((1u << count) - 1) << first);
}

uint32_t Audio_GetStreamBlockMask() { return QL::block_mask; }


namespace sequence_stream_release_local {
constexpr int32_t kWaiting = 32;
// Closed streams that cannot be deleted yet because a voice still refers to them.
// Audio_FreeReleasedStreams empties the places.
SEQUENCE_STREAM* waiting[kWaiting] = {};

bool VoicesPlayFrom(const SEQUENCE_STREAM* stream) {
  const AUDIO_VOICE* voices = Audio_GetVoices();
  if (!voices) return false;
  // Compares addresses: a sample that lies within the bytes of the stream object belongs to it,
  // and deleting the object would leave the voice pointing at freed memory.
  const auto* first = reinterpret_cast<const uint8_t*>(stream);
  for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i) {
    const auto* sample = reinterpret_cast<const uint8_t*>(voices[i].sample);
    // A released voice keeps its sample, and its buffers, until the voice
    // service resets it.
    if (sample >= first && sample < first + sizeof(SEQUENCE_STREAM)) return true;
  }
  return false;
}
}  // namespace sequence_stream_release_local

// Closes the stream and takes over its deletion, at once or later, so the caller must not use the
// pointer afterwards.
void Audio_ReleaseStream(SEQUENCE_STREAM* stream) {
  namespace RL = sequence_stream_release_local;
  if (!stream) return;
  SEQUENCE_STREAM::Close(stream);
  // Drops a fade that is still listed after Close, without its callback. Close handles the fade
  // only if the stream was open.
  Audio_RemoveStreamFade(stream);
  if (!RL::VoicesPlayFrom(stream)) {
    delete stream;
    return;
  }
  for (SEQUENCE_STREAM*& slot : RL::waiting)
    if (!slot) {
      slot = stream;
      return;
    }
  // Every waiting place taken: wait for the voice service here.
  const uint64_t start = Util_ReadTimer();
  // This call blocks, so the update functions are run from inside the loop to let the voices move
  // on. The wait lasts five seconds at most.
  while (RL::VoicesPlayFrom(stream) && float(Util_ReadTimer() - start) * Util_SecondsPerTick < 5.0f)
    KZLIBRARY::RunUpdateFunctions();
  delete stream;
}

// Deletes the waiting streams that no voice refers to any more and returns how many remain. Each
// stream update calls it, so places come free by themselves.
int32_t Audio_FreeReleasedStreams() {
  namespace RL = sequence_stream_release_local;
  int32_t left = 0;
  for (SEQUENCE_STREAM*& slot : RL::waiting) {
    if (!slot) continue;
    if (RL::VoicesPlayFrom(slot)) {
      ++left;
      continue;
    }
    delete slot;
    slot = nullptr;
  }
  return left;
}

void Audio_UpdateSequenceStreams(float dt) {
  Audio_FreeReleasedStreams();
  for (SEQUENCE_STREAM* p = QL::first; p; p = p->next) {
    SEQUENCE_STREAM& s = *p;
    // Pitch and mix are set even for streams without a sequence, so settings are in force when one
    // starts.
    Audio_SetStreamPitch(&s.audio, Audio_CentsToOctaves(s.pitch));
    SEQUENCE_STREAM::ApplyMix(&s);
    if (!s.active) continue;
    if (!s.ready && QL::Buffered(s)) {
      // Readiness takes at least two updates, offline too: the first one that finds the stream
      // buffered consumes the ready point, and a later one sets ready once the point is reached.
      if (!s.ready_consumed) {
        if (s.online) QL::Consume(QL::ReadyPoint(s));
        s.ready_consumed = 1;
      } else if (!s.online || QL::Reached(QL::ReadyPoint(s))) {
        s.ready = 1;
      }
    }
    // A held sequence may buffer and become ready, but its clocks stand still until ReleaseHeld.
    if (s.held) continue;
    if (s.pause_count == 0) {
      s.elapsed += dt;
      s.run_time += dt;
    }
    float t = dt;
    // Passes through as many finished steps as it can in one update. The frame time counts in the
    // first pass alone, so a gap reached after other steps does not receive the same dt.
    for (;; t = 0) {
      if (s.step_wanted) {
        if (s.online) {
          // The step point is consumed once per step, then asked about at each update until it is
          // reached. Offline streams pass straight through.
          if (!s.step_consumed) {
            QL::Consume(QL::StepPoint(s));
            s.step_consumed = 1;
          }
          if (!QL::Reached(QL::StepPoint(s))) break;
          s.step_consumed = 0;
        }
        s.step_wanted = 0;
      }
      if (s.index >= s.sequence.count) {
        s.active = 0;
        // The sequence ended before it became ready, so its ready point is signalled here instead
        // of being left open.
        if (s.online && !s.ready) QL::Signal(QL::ReadyPoint(s));
        s.ready = s.ready_consumed = 0;
        QL::CallEndHook(s, 0);
        s.sequence.Reset();
        break;
      }
      AUDIOSTREAM_SEGMENT& g = s.sequence.segments[s.index];
      if (QL::IsAudio(g.kind)) {
        // True while the audio is still playing. Index stands on the last segment of the run, so
        // its ticket covers the run; by the clock, a run of 2 s and 3 s ends once run_time reaches
        // 5.
        if (s.clocked && !g.loop ? s.run_time < s.clock_seconds
                                 : Audio_GetStreamItemStatus(&s.audio, g.play_ticket) != AUDIO_ITEM_FINISHED)
          break;
        if (!g.loop) {
          SEQUENCE_STREAM::Advance(&s);
        } else {
          // The copy queued ahead becomes the playing one and a new copy goes in behind it, so one
          // pass is kept in reserve. This branch does not call Advance, so the loop goes on until
          // Stop or Close.
          g.play_ticket = g.restart_ticket;
          g.restart_ticket = QL::QueueAudio(s, g);
          s.run_time = 0;
        }
        continue;
      }
      if (g.kind == AUDIOSTREAM_SEGMENT_GAP) {
        // Tested before time is added. For a gap of 0.5 s and a dt of 0.2, gap_time grows to 0.2,
        // 0.4 and 0.6, and the fourth update leaves the gap.
        if (s.gap_time > g.gap_seconds) {
          SEQUENCE_STREAM::Advance(&s);
          continue;
        }
        s.gap_time += t;
        break;
      }
      if (g.kind == AUDIOSTREAM_SEGMENT_CALLBACK) {
        // Called with 0 at each update until it returns non-zero, so a callback can hold the
        // sequence back. A step with no callback is passed over.
        if (g.callback && g.callback(0, g.callback_argument)) {
          SEQUENCE_STREAM::Advance(&s);
          continue;
        }
        if (!g.callback) {
          SEQUENCE_STREAM::Advance(&s);
          continue;
        }
        break;
      }
      break;
    }
  }
}

void Audio_PauseSequenceStreams() {
  // Only the outermost pause touches the streams. Each gets one more level, so a stream with its
  // own pause goes from 1 to 2 and is still paused when the global one is lifted.
  if (QL::pause_count++ > 0) return;
  for (SEQUENCE_STREAM* s = QL::first; s; s = s->next)
    if (s->pause_count++ == 0) Audio_PauseStream(&s->audio);
}

void Audio_ResumeSequenceStreams() {
  if (QL::pause_count == 0) return;
  if (--QL::pause_count > 0) return;
  // The check against zero covers streams whose count SEQUENCE_STREAM::Resume has already brought
  // down.
  for (SEQUENCE_STREAM* s = QL::first; s; s = s->next)
    if (s->pause_count > 0 && --s->pause_count == 0) Audio_ResumeStream(&s->audio);
}

void Audio_ClearSequenceStreamPauses() {
  // Drops every level at once, including those set through SEQUENCE_STREAM::Pause.
  QL::pause_count = 0;
  for (SEQUENCE_STREAM* s = QL::first; s; s = s->next) {
    if (s->pause_count > 0) Audio_ResumeStream(&s->audio);
    s->pause_count = 0;
  }
}

// ---- fades ---------------------------------------------------------------------

void Audio_FadeStream(SEQUENCE_STREAM* stream, SEQUENCE_FADE_DONE_CALLBACK done, float target, float seconds,
                      void* data) {
  if (!stream) return;
  // Starts from the current volume. A fade already running is replaced in place, and its done
  // callback is overwritten without being called.
  stream->fade_target = target;
  stream->fade_remaining = seconds;
  stream->fade_done = done;
  stream->fade_data = data;
  stream->fade_in_match = QL::MatchUpdating();
  QL::ListFade(*stream);
}

int32_t Audio_IsStreamFading(const SEQUENCE_STREAM* stream) {
  for (const SEQUENCE_STREAM* f = QL::fades; f; f = f->next_fade)
    if (f == stream) return 1;
  return 0;
}

void Audio_StopStreamFade(SEQUENCE_STREAM* stream) {
  // The volume stays where the fade had brought it. The stream is unlisted before the callback, so
  // the callback may start a new fade.
  if (!stream || !QL::UnlistFade(*stream)) return;
  if (stream->fade_done) stream->fade_done(stream->fade_data, stream);
}

void Audio_RemoveStreamFade(SEQUENCE_STREAM* stream) {
  if (stream) QL::UnlistFade(*stream);
}

void Audio_ResetStreamFades() {
  while (QL::fades) QL::UnlistFade(*QL::fades);
}

void Audio_UpdateStreamFades(float dt) {
  // The marks let the loop below start over from the head without moving a fade twice in one
  // update.
  for (SEQUENCE_STREAM* f = QL::fades; f; f = f->next_fade) f->fade_visited = 0;
  const int in_match = QL::MatchUpdating();
  SEQUENCE_STREAM* s = QL::fades;
  while (s) {
    // While a match is updating, fades begun outside a match update stand still; at other times
    // all of them move.
    if (s->fade_visited || (in_match && !s->fade_in_match)) {
      s = s->next_fade;
      continue;
    }
    s->fade_visited = 1;
    // The last step sets the target exactly, without dividing by a tiny remainder. A fade of 0
    // seconds lands here on the first update with a positive dt.
    if (dt > s->fade_remaining) {
      SEQUENCE_STREAM::SetVolume(s, s->fade_target);
      QL::UnlistFade(*s);
      if (s->fade_done) s->fade_done(s->fade_data, s);
      // The callback may have changed the list, so the walk begins again at the head.
      s = QL::fades;
      continue;
    }
    // Covers the share dt has in the time left, which gives a straight line. From 1 to 0 with 0.5
    // s left and a dt of 0.1 the volume becomes 0.8, then 0.6 with 0.4 s left. A volume set in
    // mid-fade becomes the new starting point.
    SEQUENCE_STREAM::SetVolume(s, s->volume + (s->fade_target - s->volume) * dt / s->fade_remaining);
    s->fade_remaining -= dt;
    s = s->next_fade;
  }
}

// ---- pools and channels ----------------------------------------------------------

void STREAM_POOL::Add(STREAM_POOL* pool, SEQUENCE_STREAM* stream) {
  if (!pool || !stream) return;
  // There is one pool_next per stream, so a stream can be in one pool at a time and must not be
  // added twice.
  stream->pool_next = pool->head;
  pool->head = stream;
}

SEQUENCE_STREAM* STREAM_POOL::Take(STREAM_POOL* pool) {
  if (!pool || !pool->head) return nullptr;
  SEQUENCE_STREAM* s = pool->head;
  // Removes the stream added last, whether or not a channel owns it.
  pool->head = s->pool_next;
  s->pool_next = nullptr;
  return s;
}

void STREAM_POOL::Disown(SEQUENCE_STREAM* stream) {
  if (!stream) return;
  // Separates stream and channel on both sides. The stream stays in its pool, free for the next
  // Acquire.
  SEQUENCE_STREAM::Stop(stream);
  if (stream->owner) stream->owner->stream = nullptr;
  stream->owner = nullptr;
}

void STREAM_CHANNEL::ResetSettings(STREAM_CHANNEL* c) {
  if (!c) return;
  c->chain = nullptr;
  c->volume = 1.0f;
  // The defaults are in the 0..1 form of the setters: a pan of 0.5 becomes centre 0 and a
  // front_rear of 1 becomes balance 1.
  c->pan = 0.5f;
  c->front_rear = 1.0f;
  c->cutoff = 0;
  c->bus = -1;
  std::fill(std::begin(c->sends), std::end(c->sends), 0.0f);
  c->matrix_set = 0;
  std::fill(std::begin(c->matrix), std::end(c->matrix), 0.0f);
}

void STREAM_CHANNEL::Init(STREAM_CHANNEL* c, STREAM_POOL* pool, int32_t priority, STREAM_STEAL_CALLBACK steal,
                          void* argument) {
  if (!c) return;
  // A channel with a pool starts empty and gets its stream from Acquire; settings made before that
  // are kept and applied then.
  c->stream = nullptr;
  c->pool = pool;
  c->steal = steal;
  c->steal_argument = argument;
  c->priority = priority;
  ResetSettings(c);
}

void STREAM_CHANNEL::InitDirect(STREAM_CHANNEL* c, SEQUENCE_STREAM* stream) {
  if (!c) return;
  // Ties the channel to one stream for good: with no pool, Acquire finds the stream already there
  // and Release does nothing.
  Init(c, nullptr, 0, nullptr, nullptr);
  c->pitch = 0;
  c->stream = stream;
  c->bus = stream ? stream->submix_bus : -1;
}

// Carries all settings of the channel over to its stream. It ends a playing sequence, because
// SetSubmixBus stops the stream.
void STREAM_CHANNEL::Apply(STREAM_CHANNEL* c) {
  SEQUENCE_STREAM* s = c ? c->stream : nullptr;
  if (!s) return;
  for (int32_t i = 0; i < SEQUENCE_STREAM_SENDS; ++i) SEQUENCE_STREAM::SetBusSend(s, i, c->sends[i]);
  SEQUENCE_STREAM::SetSubmixBus(s, c->bus);
  SEQUENCE_STREAM::SetMixBus(s, c->chain);
  SEQUENCE_STREAM::SetVolume(s, c->volume);
  SEQUENCE_STREAM::SetPitch(s, c->pitch);
  // Has to follow SetSubmixBus, which restarts the stream: the filter is set on the voices
  // themselves.
  SEQUENCE_STREAM::SetFilter(s, c->cutoff);
  if (c->matrix_set) {
    SEQUENCE_STREAM::SetMatrix(s, c->matrix[0], c->matrix[1], c->matrix[2], c->matrix[3], c->matrix[4], c->matrix[5]);
  } else {
    SEQUENCE_STREAM::ClearMatrix(s);
    SEQUENCE_STREAM::SetPan(s, c->pan);
    SEQUENCE_STREAM::SetFrontRear(s, c->front_rear);
  }
}

// Gets a stream for the channel. Returns 0 when it has one, 1 when the present owner was asked to
// give way and the caller must try again, and 2 when there is none to be had.
int32_t STREAM_CHANNEL::Acquire(STREAM_CHANNEL* c, int32_t polite) {
  if (!c) return 2;
  if (c->stream) return 0;
  if (!c->pool) return 2;
  SEQUENCE_STREAM* pick = nullptr;
  for (SEQUENCE_STREAM* s = c->pool->head; s; s = s->pool_next)
    if (!s->owner) {
      pick = s;
      break;
    }
  if (!pick) {
    for (SEQUENCE_STREAM* s = c->pool->head; s; s = s->pool_next) {
      // A larger number means less important, and only owners with a larger number than ours can
      // lose their stream. With priority 3, owners at 3 are passed over, and 7 is chosen before 5.
      if (s->owner_priority <= c->priority) continue;
      if (!pick) {
        pick = s;
        continue;
      }
      // A stream already being taken goes first, then the larger priority number, then the
      // shortest remaining time, so that as little as possible is cut off.
      if (s->being_taken != pick->being_taken) {
        if (s->being_taken) pick = s;
        continue;
      }
      if (s->owner_priority != pick->owner_priority) {
        if (s->owner_priority > pick->owner_priority) pick = s;
        continue;
      }
      if (SEQUENCE_STREAM::GetRemainingTime(s) < SEQUENCE_STREAM::GetRemainingTime(pick)) pick = s;
    }
    if (!pick) return 2;
  }
  if (pick->owner && polite) {
    STREAM_CHANNEL* old = pick->owner;
    // A non-zero answer to 1 means the owner sees to the ending itself; otherwise the stream is
    // faded out over half a second. The owner keeps it for now.
    if (!old->steal || !old->steal(1, old->steal_argument)) Audio_FadeStream(pick, nullptr, 0.0f, 0.5f, nullptr);
    pick->being_taken = 1;
    return 1;
  }
  if (STREAM_CHANNEL* old = pick->owner) {
    // The 0 tells the owner that the stream is being taken now, while its channel still points to
    // it.
    if (old->steal) old->steal(0, old->steal_argument);
    old->stream = nullptr;
  }
  Audio_StopStreamFade(pick);
  SEQUENCE_STREAM::Stop(pick);
  pick->owner = c;
  pick->owner_priority = c->priority;
  pick->being_taken = 0;
  // Set before Apply, which reaches the stream through the channel.
  c->stream = pick;
  Apply(c);
  return 0;
}

void STREAM_CHANNEL::Release(STREAM_CHANNEL* c) {
  // Without a pool the stream belongs to the channel for good and is kept.
  if (!c || !c->stream || !c->pool) return;
  SEQUENCE_STREAM::Stop(c->stream);
  c->stream->owner = nullptr;
  c->stream = nullptr;
}

// Like the setters below, this keeps the value in the channel and passes it on. The stream setters
// accept null, so a channel without a stream can be set up in advance, and Apply delivers the
// values later.
void STREAM_CHANNEL::SetMixBus(STREAM_CHANNEL* c, MIX_BUS* chain) {
  if (!c) return;
  c->chain = chain;
  SEQUENCE_STREAM::SetMixBus(c->stream, chain);
}
void STREAM_CHANNEL::SetVolume(STREAM_CHANNEL* c, float volume) {
  if (!c) return;
  c->volume = volume;
  SEQUENCE_STREAM::SetVolume(c->stream, volume);
}
void STREAM_CHANNEL::SetPan(STREAM_CHANNEL* c, float pan) {
  if (!c) return;
  c->pan = pan;
  SEQUENCE_STREAM::SetPan(c->stream, pan);
}
void STREAM_CHANNEL::SetFrontRear(STREAM_CHANNEL* c, float front_rear) {
  if (!c) return;
  c->front_rear = front_rear;
  SEQUENCE_STREAM::SetFrontRear(c->stream, front_rear);
}
void STREAM_CHANNEL::SetBusSend(STREAM_CHANNEL* c, int32_t index, float level) {
  if (!c || index < 0 || index >= SEQUENCE_STREAM_SENDS) return;
  c->sends[index] = level;
  SEQUENCE_STREAM::SetBusSend(c->stream, index, level);
}
void STREAM_CHANNEL::SetOwnBusSend(STREAM_CHANNEL* c, float level) {
  if (!c) return;
  // A channel without a submix bus has no send of its own, so nothing is stored.
  if (c->bus >= 0 && c->bus < SEQUENCE_STREAM_SENDS) c->sends[c->bus] = level;
  SEQUENCE_STREAM::SetOwnBusSend(c->stream, level);
}
void STREAM_CHANNEL::SetMatrix(STREAM_CHANNEL* c, float g1, float g2, float g3, float g4, float g5, float g6) {
  if (!c) return;
  // Stays set until ResetSettings; until then Apply uses the matrix and skips pan and front_rear.
  // The six values are kept in argument order, as SEQUENCE_STREAM::SetMatrix does the sorting into
  // rows.
  c->matrix_set = 1;
  const float g[6] = {g1, g2, g3, g4, g5, g6};
  std::copy(g, g + 6, c->matrix);
  SEQUENCE_STREAM::SetMatrix(c->stream, g1, g2, g3, g4, g5, g6);
}
void STREAM_CHANNEL::SetBus(STREAM_CHANNEL* c, int32_t bus_index) {
  if (!c) return;
  SEQUENCE_STREAM::Stop(c->stream);
  c->bus = bus_index;
  SEQUENCE_STREAM::SetSubmixBus(c->stream, bus_index);
}

int STREAM_CHANNEL::Play(STREAM_CHANNEL* c, const AUDIOSTREAM_SEQUENCE* sequence) {
  // With a stream, the result is that of Start, which is 0 if a sequence is already active.
  if (c && c->stream) return SEQUENCE_STREAM::Start(c->stream, sequence);
  // Nothing plays: the waiting steps are told so at once.
  if (sequence)
    for (int32_t i = 0; i < sequence->count && i < AUDIOSTREAM_SEQUENCE_SEGMENTS; ++i) {
      const AUDIOSTREAM_SEGMENT& g = sequence->segments[i];
      if (g.kind == AUDIOSTREAM_SEGMENT_CALLBACK && g.callback) g.callback(1, g.callback_argument);
    }
  return 0;
}
int STREAM_CHANNEL::Load(STREAM_CHANNEL* c, const AUDIOSTREAM_SEQUENCE* sequence) {
  return c && c->stream ? SEQUENCE_STREAM::Load(c->stream, sequence) : 0;
}
void STREAM_CHANNEL::Stop(STREAM_CHANNEL* c) {
  if (c) SEQUENCE_STREAM::Stop(c->stream);
}
int32_t STREAM_CHANNEL::IsBusy(const STREAM_CHANNEL* c) { return c && c->stream ? SEQUENCE_STREAM::IsBusy(c->stream) : 0; }
int32_t STREAM_CHANNEL::IsReady(const STREAM_CHANNEL* c) {
  // Answers 1 without a stream, so a caller waiting for readiness is not held up by a channel that
  // has nothing to load.
  return c && c->stream ? SEQUENCE_STREAM::IsReady(c->stream) : 1;
}
int32_t STREAM_CHANNEL::IsPaused(const STREAM_CHANNEL* c) {
  return c && c->stream ? SEQUENCE_STREAM::IsPaused(c->stream) : 0;
}
void STREAM_CHANNEL::Pause(STREAM_CHANNEL* c) {
  if (c) SEQUENCE_STREAM::Pause(c->stream);
}
void STREAM_CHANNEL::Resume(STREAM_CHANNEL* c) {
  if (c) SEQUENCE_STREAM::Resume(c->stream);
}
void STREAM_CHANNEL::Reformat(STREAM_CHANNEL* c, const AUDIO_STREAM_SOURCE* source) {
  if (!c || !c->stream || !source) return;
  SEQUENCE_STREAM::Reformat(c->stream, &source->stream_format);
  // The stream was rebuilt, so the settings of the channel, the filter among them, are put on it
  // again.
  Apply(c);
}
