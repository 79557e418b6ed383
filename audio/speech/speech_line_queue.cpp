/*
 * Collects speech lines into a batch, holds at most one committed batch in a waiting slot, and
 * plays it once the queue's channel is idle. A line queued with no batch open gets a batch of its
 * own, committed at once; between BeginBatch and CommitBatch, lines and pauses gather into one
 * sequence. Submit copies the batch into the waiting slot or merges it there, then runs Update,
 * which ages the wait, starts playback and reports the end.
 */
#include "audio/speech/speech_line_queue.h"

#include "audio/speech/speech_lookup.h"
#include "audio/speech/speech_tracking.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"

namespace speech_line_queue_local {

// At exactly 10 seconds waiting, a batch of one segment is refused, while one of two segments can
// still merge.
constexpr float kLongBatchSeconds = 10.0f;

const char* IntensityCode(int32_t intensity) {
  return intensity == 1 ? "HX" : (intensity == 0 ? "LX" : "??");
}

void ClearSpeakingFlag() {
  if (auto* clear = Audio_GetServices().ScriptBind_ClearSpeakingFlag) clear();
}

// Merges `s` behind the waiting batch: 0 when it does not fit.
int32_t Merge(SPEECH_LINE_QUEUE* q, const AUDIOSTREAM_SEQUENCE& s) {
  // The merged count must stay below the segment limit, not merely reach it.
  if (q->waiting.count + s.count >= AUDIOSTREAM_SEQUENCE_SEGMENTS) return 0;
  if (s.count == 1 && q->waiting.total_seconds >= kLongBatchSeconds) return 0;
  // Submit sets merge_count to 1 and a merge raises it to 2, so a waiting batch takes in one
  // further batch at most. The merged result keeps the first batch's max_wait and elapsed wait.
  if (q->merge_count > 1) return 0;
  for (int32_t i = 0; i < s.count; ++i) q->waiting.AppendSegment(s.segments[i]);
  ++q->merge_count;
  return 1;
}

void StopAfterFade(void*, SEQUENCE_STREAM* stream) { SEQUENCE_STREAM::Stop(stream); }

}  // namespace speech_line_queue_local

namespace SLQL = speech_line_queue_local;

const char* Audio_SpeechIntensityWord(int32_t intensity) {
  return intensity == 1 ? "high" : (intensity == 0 ? "normal" : "other");
}

void SPEECH_LINE_QUEUE::Init(SPEECH_LINE_QUEUE* q, STREAM_POOL* pool, SPEECH_TAKE_CHOOSER take_chooser,
                             SPEECH_INTENSITY_CHOOSER intensity_chooser, SPEECH_LINE_CHECK line_check,
                             void (*end_callback)(), MIX_BUS* bus) {
  if (!q) return;
  q->take_chooser = take_chooser;
  q->intensity_chooser = intensity_chooser;
  q->line_check = line_check;
  q->end_callback = end_callback;
  q->gain = 1.0f;
  q->batch_open = 0;
  // The largest finite float: by default no finite wait exceeds it, so a waiting batch does not
  // expire.
  q->default_max_wait = 3.4028235e38f;
  q->batch.Reset();
  STREAM_CHANNEL::Init(&q->channel, pool, 0, nullptr, nullptr);
  STREAM_CHANNEL::SetMixBus(&q->channel, bus);
  q->is_waiting = 0;
  q->end_notify = 0;
  q->in_update = 0;
  q->suspended = 0;
}

void SPEECH_LINE_QUEUE::BeginBatch(SPEECH_LINE_QUEUE* q) {
  q->batch_open = 1;
  q->batch.Reset();
  q->batch_wait = q->default_max_wait;
}

int32_t SPEECH_LINE_QUEUE::IsBatchOpen(const SPEECH_LINE_QUEUE* q) { return q->batch_open; }

// With no batch open the pause is dropped.
void SPEECH_LINE_QUEUE::AppendPause(SPEECH_LINE_QUEUE* q, float seconds) {
  if (q->batch_open) q->batch.AppendGap(seconds);
}

// Returns 1 once the line is in a batch, which Submit may still drop. On 0 an open batch is
// unchanged and out_entry is not written.
int32_t SPEECH_LINE_QUEUE::QueueLine(SPEECH_LINE_QUEUE* q, SPEECH_LOOKUP* lookup, int32_t line, int32_t intensity,
                                     int32_t take, const AUDIO_BUFFER_OWNER* owner, int32_t* out_entry) {
  const int32_t was_open = q->batch_open;
  // Intensity is settled first because the take chooser receives it.
  if (intensity == -1 && q->intensity_chooser) intensity = q->intensity_chooser(line);
  if (take == -1 && q->take_chooser) take = q->take_chooser(line, intensity);
  const char* word = Audio_SpeechIntensityWord(intensity);
  if (!q->line_check) {
    if (q->public_address)
      Audio_Trace("PA Line %05d-%03d at %s intensity", line, take, word);
    else
      Audio_Trace("Line %05d%s-%03d", line, SLQL::IntensityCode(intensity), take);
  } else if (!q->line_check(lookup, line, intensity, take)) {
    if (q->public_address)
      Audio_Trace("PA Line %d missing!! (at %s intensity)", line, word);
    else
      Audio_Trace("Line %d missing!! (at %s intensity)", line, word);
    return 0;
  }
  SPEECH_LINE_REF ref = {};
  if (!lookup || !lookup->GetLine(line, intensity, take, &ref)) return 0;
  if (out_entry) *out_entry = ref.EntryIndex();
  if (!was_open) BeginBatch(q);
  // The line's own owner record when it has one (a resident line), else the caller's.
  if (ref.kind == SPEECH_LINE_RESIDENT && !ref.owner) ref.owner = owner;
  q->batch.AppendLine(ref, line, take, 0);
  Audio_TrackSpeechLine(&q->batch, line, take, intensity);
  q->batch_wait = q->default_max_wait;
  if (!was_open) CommitBatch(q);
  return 1;
}

void SPEECH_LINE_QUEUE::CommitBatch(SPEECH_LINE_QUEUE* q) {
  if (!q->batch_open) return;
  // Closed before Submit, whose Update can call the end callback; a line queued from there then
  // starts its own batch.
  q->batch_open = 0;
  Submit(q, &q->batch, q->batch_wait);
  q->batch.Reset();
}

void SPEECH_LINE_QUEUE::Submit(SPEECH_LINE_QUEUE* q, const AUDIOSTREAM_SEQUENCE* s, float max_wait) {
  if (s) {
    if (q->is_waiting) {
      // A batch that cannot be merged is lost.
      SLQL::Merge(q, *s);
    } else {
      q->waiting.CopyFrom(*s);
      q->max_wait = max_wait;
      q->is_waiting = 1;
      q->waited = 0.0f;
      q->merge_count = 1;
    }
  }
  Update(q, 0.0f);
}

void SPEECH_LINE_QUEUE::Update(SPEECH_LINE_QUEUE* q, float dt) {
  // Submit also calls Update, so a callback that queues a line would re-enter here. The nested
  // call returns and the batch waits for a later Update.
  if (q->in_update) return;
  const AUDIO_SERVICES& s = Audio_GetServices();
  // Returning before dt is added means time held back by a match does not count towards max_wait.
  if (!q->update_in_match && s.Main_GetActiveMatch && s.Main_GetActiveMatch() && s.Main_IsMatchUpdating &&
      s.Main_IsMatchUpdating())
    return;
  q->in_update = 1;
  q->waited += dt;
  // Runs even while suspended, so a batch can expire without having had a chance to play.
  if (q->is_waiting && q->waited > q->max_wait) {
    q->is_waiting = 0;
    q->waiting.Reset();
    SLQL::ClearSpeakingFlag();
  }
  if (!q->suspended) {
    // If the channel is still idle after Play, the second pass finds nothing waiting and releases
    // it, so the loop ends.
    while (!STREAM_CHANNEL::IsBusy(&q->channel)) {
      if (!q->is_waiting) {
        STREAM_CHANNEL::Release(&q->channel);
        break;
      }
      STREAM_CHANNEL::Acquire(&q->channel, 0);
      q->is_waiting = 0;
      // Without a stream every waiting step is told it was stopped.
      STREAM_CHANNEL::Play(&q->channel, &q->waiting);
      q->waiting.Reset();
    }
  }
  if (!STREAM_CHANNEL::IsBusy(&q->channel) && q->end_notify) {
    // Cleared before the call, so the callback can ask for another notification without losing it.
    q->end_notify = 0;
    if (q->end_callback) q->end_callback();
  }
  q->in_update = 0;
}

void SPEECH_LINE_QUEUE::NotifyWhenIdle(SPEECH_LINE_QUEUE* q) { q->end_notify = 1; }

// Leaves end_notify set, so a pending notification is still given by a later Update that finds the
// channel idle. With a positive fade the stream plays on until StopAfterFade ends it.
void SPEECH_LINE_QUEUE::Stop(SPEECH_LINE_QUEUE* q, float fade) {
  q->batch_open = 0;
  q->batch.Reset();
  q->is_waiting = 0;
  q->waiting.Reset();
  SLQL::ClearSpeakingFlag();
  SEQUENCE_STREAM* stream = q->channel.stream;
  if (!stream) return;
  if (fade > 0.0f)
    Audio_FadeStream(stream, &SLQL::StopAfterFade, 0.0f, fade, nullptr);
  else
    SEQUENCE_STREAM::Stop(stream);
}

void SPEECH_LINE_QUEUE::Release(SPEECH_LINE_QUEUE* q, void*) { STREAM_CHANNEL::Release(&q->channel); }

// Reports the channel only; a batch still waiting does not count as busy.
int32_t SPEECH_LINE_QUEUE::IsBusy(const SPEECH_LINE_QUEUE* q) { return STREAM_CHANNEL::IsBusy(&q->channel); }
