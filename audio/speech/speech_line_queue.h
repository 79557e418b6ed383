// Speech line queues: announcements assembled from several recorded lines
// (a public-address introduction of position, number and name, an arena
// chant). A caller opens a batch, queues lines looked up in a speech
// lookup and pauses, and commits it; at most one batch waits, and it plays
// on the queue's stream channel as soon as the channel is free. A batch
// that waits longer than its maximum wait is dropped, and a waiting batch
// absorbs one following batch when the two fit. Main thread only.
#pragma once
#include <cstdint>

#include "audio/streams/sequence_stream.h"

class SPEECH_LOOKUP;

// Intensity codes: 0 normal, 1 high, any other "other".
using SPEECH_TAKE_CHOOSER = int32_t (*)(int32_t line, int32_t intensity);
using SPEECH_INTENSITY_CHOOSER = int32_t (*)(int32_t line);
using SPEECH_LINE_CHECK = int32_t (*)(SPEECH_LOOKUP* lookup, int32_t line, int32_t intensity, int32_t take);

struct SPEECH_LINE_QUEUE {
  void* channel_owner = nullptr;
  STREAM_CHANNEL channel = {};
  AUDIOSTREAM_SEQUENCE waiting;
  int32_t is_waiting = 0;
  float max_wait = 0.0f;
  float waited = 0.0f;
  int32_t merge_count = 0;  // batches in the waiting one (1 for itself)
  int32_t end_notify = 0;
  void (*end_callback)() = nullptr;
  int32_t in_update = 0;
  int32_t suspended = 0;
  // Set by the owner: the queue then updates during the match frame too.
  int32_t update_in_match = 0;
  AUDIOSTREAM_SEQUENCE batch;
  float batch_wait = 0.0f;
  int32_t batch_open = 0;
  SPEECH_TAKE_CHOOSER take_chooser = nullptr;
  SPEECH_INTENSITY_CHOOSER intensity_chooser = nullptr;
  SPEECH_LINE_CHECK line_check = nullptr;
  float gain = 1.0f;
  float default_max_wait = 3.4028235e38f;
  // Set by the owner of the public-address queue: its traces say "PA".
  int32_t public_address = 0;

  static void Init(SPEECH_LINE_QUEUE* queue, STREAM_POOL* pool, SPEECH_TAKE_CHOOSER take_chooser,
                   SPEECH_INTENSITY_CHOOSER intensity_chooser, SPEECH_LINE_CHECK line_check,
                   void (*end_callback)(), MIX_BUS* bus);
  static void BeginBatch(SPEECH_LINE_QUEUE* queue);
  static int32_t IsBatchOpen(const SPEECH_LINE_QUEUE* queue);
  static void AppendPause(SPEECH_LINE_QUEUE* queue, float seconds);
  // Intensity and take -1 are chosen by the queue's choosers. 1 when the
  // line was appended; a line queued outside a batch plays on its own.
  static int32_t QueueLine(SPEECH_LINE_QUEUE* queue, SPEECH_LOOKUP* lookup, int32_t line, int32_t intensity,
                           int32_t take, const AUDIO_BUFFER_OWNER* owner, int32_t* out_entry);
  static void CommitBatch(SPEECH_LINE_QUEUE* queue);
  static void Submit(SPEECH_LINE_QUEUE* queue, const AUDIOSTREAM_SEQUENCE* sequence, float max_wait);
  static void Update(SPEECH_LINE_QUEUE* queue, float dt);
  static void NotifyWhenIdle(SPEECH_LINE_QUEUE* queue);
  // Fade in seconds; 0 stops at once.
  static void Stop(SPEECH_LINE_QUEUE* queue, float fade);
  static void Release(SPEECH_LINE_QUEUE* queue, void* context);
  static int32_t IsBusy(const SPEECH_LINE_QUEUE* queue);
};

// The intensity's words in traces: "high", "normal", "other".
const char* Audio_SpeechIntensityWord(int32_t intensity);
