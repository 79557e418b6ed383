// Sequence streams: an audio stream with its own copy of a stream sequence
// and the state that walks it. Every audio segment is queued ahead, each
// behind a pause mark; runs of consecutive audio segments lose their marks
// together as playback reaches them, gaps are timed, callback steps polled,
// and the end hook is called when the last segment is done. The stream
// also holds its voices' volume, pitch, pan, sends and matrix and applies
// them every frame. Streams tied to an online match step at numbered sync
// points so that every peer starts, steps and ends together. A clocked
// stream walks on the frames' clock instead: each run of audio segments is
// done once the frames' time since it began reaches its length, whatever
// the device has played, so that what its owner reads of it (busy, the
// step reached, its callbacks) is the same on every device and load; the
// device plays behind the walk, and a sequence started while it still plays
// the last one's end takes that end's place.
//
// A stream channel borrows a sequence stream from a pool by priority and
// keeps its own level settings for whichever stream it holds. Read buffers
// come from one pool of 15 blocks of 98,304 bytes taken from the stream
// heap, as runs of one block per channel. Main thread.
#pragma once
#include <cstdint>

#include "audio/streams/audio_stream.h"
#include "audio/streams/stream_sequence.h"

struct MIX_BUS;
struct SEQUENCE_STREAM;
struct STREAM_CHANNEL;

constexpr uint32_t SEQUENCE_STREAM_BLOCK_BYTES = 98304;
constexpr int32_t SEQUENCE_STREAM_BLOCKS = 15;
constexpr int32_t SEQUENCE_STREAM_SYNC_SLOTS = 6;
constexpr int32_t SEQUENCE_STREAM_SENDS = 32;

using SEQUENCE_FADE_DONE_CALLBACK = void (*)(void* data, SEQUENCE_STREAM* stream);
// (flag, argument): flag 1 when another channel takes the stream politely;
// a non-zero answer means the owner lets it go by itself.
using STREAM_STEAL_CALLBACK = int32_t (*)(int32_t flag, void* argument);

struct SEQUENCE_STREAM {
  SEQUENCE_STREAM();
  ~SEQUENCE_STREAM();
  SEQUENCE_STREAM(const SEQUENCE_STREAM&) = delete;
  SEQUENCE_STREAM& operator=(const SEQUENCE_STREAM&) = delete;

  static int Init(SEQUENCE_STREAM* stream, int32_t bus_index, const AUDIO_STREAM_FORMAT* format,
                  int32_t online_synced, const char16_t* name);
  static void Close(SEQUENCE_STREAM* stream);
  static void Reformat(SEQUENCE_STREAM* stream, const AUDIO_STREAM_FORMAT* format);
  static int Load(SEQUENCE_STREAM* stream, const AUDIOSTREAM_SEQUENCE* sequence);
  static int Start(SEQUENCE_STREAM* stream, const AUDIOSTREAM_SEQUENCE* sequence);
  static void ReleaseHeld(SEQUENCE_STREAM* stream);
  static void Stop(SEQUENCE_STREAM* stream);
  static int32_t IsBusy(const SEQUENCE_STREAM* stream);
  static int32_t IsReady(const SEQUENCE_STREAM* stream);
  static int32_t IsPaused(const SEQUENCE_STREAM* stream);
  static int32_t Pause(SEQUENCE_STREAM* stream);
  static void Resume(SEQUENCE_STREAM* stream);
  static float GetRemainingTime(const SEQUENCE_STREAM* stream);
  static void SetVolume(SEQUENCE_STREAM* stream, float volume);
  static void SetMixBus(SEQUENCE_STREAM* stream, MIX_BUS* chain);
  static void SetPitch(SEQUENCE_STREAM* stream, float cents);
  static void SetPan(SEQUENCE_STREAM* stream, float pan);
  static void SetFrontRear(SEQUENCE_STREAM* stream, float front_rear);
  static void SetMatrix(SEQUENCE_STREAM* stream, float g1, float g2, float g3, float g4, float g5, float g6);
  static void ClearMatrix(SEQUENCE_STREAM* stream);
  static int32_t SetBusSend(SEQUENCE_STREAM* stream, int32_t index, float level);
  static int32_t SetOwnBusSend(SEQUENCE_STREAM* stream, float level);
  static void SetFilter(SEQUENCE_STREAM* stream, float cutoff);
  static void SetSubmixBus(SEQUENCE_STREAM* stream, int32_t bus_index);
  static void SetClocked(SEQUENCE_STREAM* stream, int32_t clocked);
  // The next step: a whole run of audio segments, a gap or a callback step.
  static void Advance(SEQUENCE_STREAM* stream);
  static void ApplyMix(SEQUENCE_STREAM* stream);

  KZAUDIOSTREAM audio;
  AUDIOSTREAM_SEQUENCE sequence;
  int64_t holds[AUDIOSTREAM_SEQUENCE_SEGMENTS];  // each audio segment's pause mark
  float elapsed;
  int32_t held;
  int32_t active;
  int32_t index;
  float run_time;
  float run_seconds;
  float gap_time;
  // Clocked: the walk by the frames' clock, and the seconds of the audio
  // run it stands on.
  int32_t clocked;
  float clock_seconds;
  SEQUENCE_STREAM* next;
  int32_t step_consumed;
  int32_t step_wanted;
  int32_t ready;
  int32_t ready_consumed;
  int32_t sync_slot;
  MIX_BUS* chain;
  float volume;
  float pitch;  // cents
  int32_t submix_bus;
  // The stream fade.
  float fade_target;
  float fade_remaining;
  int32_t fade_in_match;
  SEQUENCE_FADE_DONE_CALLBACK fade_done;
  void* fade_data;
  int32_t fade_visited;
  SEQUENCE_STREAM* next_fade;
  int32_t pause_count;
  // The pool.
  SEQUENCE_STREAM* pool_next;
  int32_t owner_priority;
  int32_t being_taken;
  STREAM_CHANNEL* owner;
  int32_t online;
  uint32_t channel_count;
  float effective;
  float pan;  // -1 left .. +1 right
  float balance;  // -1 rear .. +1 front
  float matrix[6];
  float sends[SEQUENCE_STREAM_SENDS];
  int32_t routing;  // 0 pan and balance, 1 gain matrix
  int32_t open;
};

struct STREAM_POOL {
  SEQUENCE_STREAM* head;

  static void Add(STREAM_POOL* pool, SEQUENCE_STREAM* stream);
  static SEQUENCE_STREAM* Take(STREAM_POOL* pool);
  static void Disown(SEQUENCE_STREAM* stream);
};

struct STREAM_CHANNEL {
  SEQUENCE_STREAM* stream;
  STREAM_POOL* pool;
  STREAM_STEAL_CALLBACK steal;
  void* steal_argument;
  int32_t priority;
  MIX_BUS* chain;
  float volume;
  float pitch;
  float pan;  // 0 left .. 1 right
  float front_rear;  // 0 rear .. 1 front
  float cutoff;
  int32_t bus;
  float sends[SEQUENCE_STREAM_SENDS];
  int32_t matrix_set;
  float matrix[6];

  static void Init(STREAM_CHANNEL* channel, STREAM_POOL* pool, int32_t priority, STREAM_STEAL_CALLBACK steal,
                   void* argument);
  static void InitDirect(STREAM_CHANNEL* channel, SEQUENCE_STREAM* stream);
  static void ResetSettings(STREAM_CHANNEL* channel);
  // 0 acquired, 1 being freed (ask again), 2 none available.
  static int32_t Acquire(STREAM_CHANNEL* channel, int32_t polite);
  static void Release(STREAM_CHANNEL* channel);
  static void SetMixBus(STREAM_CHANNEL* channel, MIX_BUS* chain);
  static void SetVolume(STREAM_CHANNEL* channel, float volume);
  static void SetPan(STREAM_CHANNEL* channel, float pan);
  static void SetFrontRear(STREAM_CHANNEL* channel, float front_rear);
  static void SetBusSend(STREAM_CHANNEL* channel, int32_t index, float level);
  static void SetOwnBusSend(STREAM_CHANNEL* channel, float level);
  static void SetMatrix(STREAM_CHANNEL* channel, float g1, float g2, float g3, float g4, float g5, float g6);
  static void SetBus(STREAM_CHANNEL* channel, int32_t bus_index);
  static int Play(STREAM_CHANNEL* channel, const AUDIOSTREAM_SEQUENCE* sequence);
  static int Load(STREAM_CHANNEL* channel, const AUDIOSTREAM_SEQUENCE* sequence);
  static void Stop(STREAM_CHANNEL* channel);
  static int32_t IsBusy(const STREAM_CHANNEL* channel);
  static int32_t IsReady(const STREAM_CHANNEL* channel);
  static int32_t IsPaused(const STREAM_CHANNEL* channel);
  static void Pause(STREAM_CHANNEL* channel);
  static void Resume(STREAM_CHANNEL* channel);
  static void Reformat(STREAM_CHANNEL* channel, const AUDIO_STREAM_SOURCE* source);
  // Hands the channel's settings to its stream.
  static void Apply(STREAM_CHANNEL* channel);
};

void Audio_InitSequenceStreams();
// Destroys a stream made with new: it is closed at once and freed once no
// voice plays from it any more (a released voice chain lets go of its
// buffers on the voice service after the close). Null does nothing.
void Audio_ReleaseStream(SEQUENCE_STREAM* stream);
// Frees the released streams no voice plays from; the per-frame update
// runs it. The count still waiting.
int32_t Audio_FreeReleasedStreams();
void Audio_UpdateSequenceStreams(float dt);
void Audio_PauseSequenceStreams();
void Audio_ResumeSequenceStreams();
void Audio_ClearSequenceStreamPauses();
// The first run of `count` free read blocks (first fit from block 0), or null.
uint8_t* Audio_AllocStreamBlocks(uint32_t count);
void Audio_FreeStreamBlocks(uint8_t* address, uint32_t count);
uint32_t Audio_GetStreamBlockMask();

// Stream fades: the volume moves linearly to the target and the done
// callback is called.
void Audio_FadeStream(SEQUENCE_STREAM* stream, SEQUENCE_FADE_DONE_CALLBACK done, float target, float seconds,
                      void* data);
int32_t Audio_IsStreamFading(const SEQUENCE_STREAM* stream);
void Audio_StopStreamFade(SEQUENCE_STREAM* stream);
void Audio_RemoveStreamFade(SEQUENCE_STREAM* stream);
void Audio_ResetStreamFades();
// The stream half of the fades' update step.
void Audio_UpdateStreamFades(float dt);
