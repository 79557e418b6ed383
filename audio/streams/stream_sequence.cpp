/*
 * Builds and copies playlists of up to 20 segments, keeping their buffer acquisitions, summed
 * length and format lock in step. An append first passes the shared refusal rule, then takes the
 * slot at count and fills it. A slot's kind tells which of its fields have meaning and whether a
 * release is owed, so a slot is released before it is cleared or refilled. The last function does
 * without a sequence and queues a line straight on a stream.
 */
#include "audio/streams/stream_sequence.h"

#include "audio/streams/audio_stream.h"

#include <cstring>

namespace stream_sequence_local {
// Gives nothing back: a slot that may hold a buffer goes through ReleaseBuffer first, or its
// acquisition is lost.
void Clear(AUDIOSTREAM_SEGMENT* s) {
  std::memset(static_cast<void*>(s), 0, sizeof *s);
  s->kind = AUDIOSTREAM_SEGMENT_EMPTY;
}
// Clearing the slot after the release makes a second call do nothing, so Destroy after Reset
// releases no buffer twice.
void ReleaseBuffer(AUDIOSTREAM_SEGMENT* s) {
  if (s->kind != AUDIOSTREAM_SEGMENT_BUFFER) return;
  if (s->release) s->release(s->release_argument);
  Clear(s);
}
}  // namespace stream_sequence_local
namespace SQ = stream_sequence_local;

// Takes the slots as raw memory and releases nothing. On a sequence already in use, Reset is the
// call that gives the buffers back.
void AUDIOSTREAM_SEQUENCE::Construct() {
  count = 0;
  std::memset(format, 0, sizeof format);
  for (AUDIOSTREAM_SEGMENT& s : segments) SQ::Clear(&s);
  total_seconds = 0.0f;
  end_hook = nullptr;
  end_argument = 0;
}

// Touches the slot alone: count and total_seconds stay, so a slot released in the middle remains
// in the sequence as an empty segment.
void AUDIOSTREAM_SEQUENCE::ReleaseSegment(AUDIOSTREAM_SEGMENT* segment) {
  if (!segment) return;
  SQ::ReleaseBuffer(segment);
  segment->kind = AUDIOSTREAM_SEGMENT_EMPTY;
}

// Walks all the slots, not just the first count, since ones past the end can still hold a buffer.
void AUDIOSTREAM_SEQUENCE::Reset() {
  for (AUDIOSTREAM_SEGMENT& s : segments) {
    SQ::ReleaseBuffer(&s);
    SQ::Clear(&s);
  }
  count = 0;
  end_hook = nullptr;
  end_argument = 0;
  std::memset(format, 0, sizeof format);
  total_seconds = 0.0f;
}

void AUDIOSTREAM_SEQUENCE::Destroy() {
  for (int32_t i = AUDIOSTREAM_SEQUENCE_SEGMENTS - 1; i >= 0; --i) ReleaseSegment(&segments[i]);
}

// The kind is tested before loop because loop shares its storage with gap_seconds and callback; a
// gap of 1.0 second would otherwise read as a loop. A looping buffer does not close the sequence.
bool AUDIOSTREAM_SEQUENCE::Refused() const {
  if (count >= AUDIOSTREAM_SEQUENCE_SEGMENTS) return true;
  if (count < 0) return true;
  const AUDIOSTREAM_SEGMENT* last = count > 0 ? &segments[count - 1] : nullptr;
  return last && last->kind == AUDIOSTREAM_SEGMENT_STREAM && last->loop != 0;
}

// The index is not checked here, so callers must have passed Refused first.
AUDIOSTREAM_SEGMENT* AUDIOSTREAM_SEQUENCE::TakeSlot() {
  AUDIOSTREAM_SEGMENT* s = &segments[count];
  SQ::ReleaseBuffer(s);
  SQ::Clear(s);
  ++count;
  return s;
}

// The first range with a non-zero first format word locks the sequence to its three words, and the
// lock lasts until Reset or CopyFrom replaces it. After a range with words 1, 2, 3, one with 1, 2,
// 4 is refused before a slot is taken, so nothing changes. Buffer segments neither set nor check
// the lock.
int32_t AUDIOSTREAM_SEQUENCE::AppendStream(const AUDIO_STREAM_RANGE& range, int32_t line_id, int32_t take,
                                           uintptr_t loop) {
  if (Refused() || !range.source) return 0;
  if (format[0] != 0 && std::memcmp(format, range.source->format, sizeof format) != 0) return 0;
  if (format[0] == 0) std::memcpy(format, range.source->format, sizeof format);
  AUDIOSTREAM_SEGMENT* s = TakeSlot();
  s->kind = AUDIOSTREAM_SEGMENT_STREAM;
  s->range = range;
  s->loop = loop;
  s->line_id = line_id;
  s->take = take;
  total_seconds += range.seconds;
  return 1;
}

int32_t AUDIOSTREAM_SEQUENCE::AppendBuffer(const AUDIO_BUFFER_OWNER* owner, const void* data, uint32_t size,
                                           uintptr_t loop, AUDIO_BUFFER_ACQUIRE acquire, void* acquire_argument,
                                           AUDIO_BUFFER_RELEASE release, void* release_argument) {
  if (Refused()) return 0;
  AUDIOSTREAM_SEGMENT* s = TakeSlot();
  s->kind = AUDIOSTREAM_SEGMENT_BUFFER;
  s->loop = loop;
  s->owner = owner;
  s->data = data;
  s->size = size;
  s->acquire = acquire;
  s->acquire_argument = acquire_argument;
  s->release = release;
  s->release_argument = release_argument;
  // This acquisition is paired with the release in ReleaseBuffer. It comes after the refusal
  // check, so a refused append owes nothing.
  if (acquire) acquire(acquire_argument, release_argument);
  total_seconds += owner ? owner->seconds : 0.0f;
  return 1;
}

int32_t AUDIOSTREAM_SEQUENCE::AppendGap(float seconds) {
  if (Refused()) return 0;
  AUDIOSTREAM_SEGMENT* s = TakeSlot();
  s->kind = AUDIOSTREAM_SEGMENT_GAP;
  s->gap_seconds = seconds;
  total_seconds += seconds;
  return 1;
}

// Adds nothing to total_seconds, because how long the step waits depends on the callback's
// answers.
int32_t AUDIOSTREAM_SEQUENCE::AppendCallback(AUDIO_SEQUENCE_CALLBACK callback, uint32_t argument) {
  if (Refused()) return 0;
  AUDIOSTREAM_SEGMENT* s = TakeSlot();
  s->kind = AUDIOSTREAM_SEGMENT_CALLBACK;
  s->callback = callback;
  s->callback_argument = argument;
  return 1;
}

int32_t AUDIOSTREAM_SEQUENCE::AppendSegment(const AUDIOSTREAM_SEGMENT& segment) {
  if (Refused()) return 0;
  // Streamed segments take the full append so that the format lock is applied to them; the other
  // kinds are copied directly.
  if (segment.kind == AUDIOSTREAM_SEGMENT_STREAM)
    return AppendStream(segment.range, segment.line_id, segment.take, segment.loop);
  AUDIOSTREAM_SEGMENT* s = TakeSlot();
  AssignSegment(s, segment);
  total_seconds += SegmentSeconds(*s);
  return 1;
}

// A resident line drops line_id and take, which only streamed segments keep. An unknown kind is
// refused.
int32_t AUDIOSTREAM_SEQUENCE::AppendLine(const SPEECH_LINE_REF& line, int32_t line_id, int32_t take,
                                         uintptr_t loop) {
  if (line.kind == SPEECH_LINE_STREAMED)
    return AppendStream({line.source, line.start, line.end, line.seconds}, line_id, take, loop);
  if (line.kind == SPEECH_LINE_RESIDENT)
    return AppendBuffer(line.owner, line.data, line.size, loop, line.acquire, line.acquire_argument, line.release,
                        line.release_argument);
  return 0;
}

// The self check matters, as releasing the target would otherwise wipe the source. The player's
// tickets are not copied and stay 0, so a copy carries no submission from the original. An unknown
// kind leaves the target empty.
void AUDIOSTREAM_SEQUENCE::AssignSegment(AUDIOSTREAM_SEGMENT* target, const AUDIOSTREAM_SEGMENT& source) {
  if (!target || target == &source) return;
  SQ::ReleaseBuffer(target);
  SQ::Clear(target);
  switch (source.kind) {
    case AUDIOSTREAM_SEGMENT_STREAM:
      target->kind = source.kind;
      target->range = source.range;
      target->loop = source.loop;
      target->line_id = source.line_id;
      target->take = source.take;
      break;
    case AUDIOSTREAM_SEGMENT_BUFFER:
      target->kind = source.kind;
      target->loop = source.loop;
      target->owner = source.owner;
      target->data = source.data;
      target->size = source.size;
      target->acquire = source.acquire;
      target->acquire_argument = source.acquire_argument;
      target->release = source.release;
      target->release_argument = source.release_argument;
      // Every copy holds its own acquisition.
      if (target->acquire) target->acquire(target->acquire_argument, target->release_argument);
      break;
    case AUDIOSTREAM_SEGMENT_GAP:
      target->kind = source.kind;
      target->gap_seconds = source.gap_seconds;
      break;
    case AUDIOSTREAM_SEGMENT_CALLBACK:
      target->kind = source.kind;
      target->callback = source.callback;
      target->callback_argument = source.callback_argument;
      break;
    default: break;
  }
}

// Assigns every slot, including those past count, so buffers the target held before are released
// and none is left over from its old contents.
void AUDIOSTREAM_SEQUENCE::CopyFrom(const AUDIOSTREAM_SEQUENCE& other) {
  if (&other == this) return;
  count = other.count;
  std::memcpy(format, other.format, sizeof format);
  for (int32_t i = 0; i < AUDIOSTREAM_SEQUENCE_SEGMENTS; ++i) AssignSegment(&segments[i], other.segments[i]);
  total_seconds = other.total_seconds;
  end_hook = other.end_hook;
  end_argument = other.end_argument;
}

void AUDIOSTREAM_SEQUENCE::SetEndHook(AUDIO_SEQUENCE_CALLBACK hook, uint32_t argument) {
  end_hook = hook;
  end_argument = argument;
}

// A looping segment counts for one pass, and so does its share of total_seconds.
float AUDIOSTREAM_SEQUENCE::SegmentSeconds(const AUDIOSTREAM_SEGMENT& s) {
  switch (s.kind) {
    case AUDIOSTREAM_SEGMENT_STREAM: return s.range.seconds;
    case AUDIOSTREAM_SEGMENT_BUFFER: return s.owner ? s.owner->seconds : 0.0f;
    case AUDIOSTREAM_SEGMENT_GAP: return s.gap_seconds;
    default: return 0.0f;
  }
}

// The ticket is set to -1 first, so a line of unknown kind or a streamed one without a source
// leaves it refused. A resident line's acquire callback is not called here, so the caller must
// keep its data alive while it plays.
int Audio_SubmitLine(const SPEECH_LINE_REF& line, KZAUDIOSTREAM* stream, int64_t* ticket) {
  if (ticket) *ticket = -1;
  if (line.kind == SPEECH_LINE_STREAMED && line.source)
    return Audio_QueueStreamFile(stream, line.source->file, line.start, line.end, ticket);
  if (line.kind == SPEECH_LINE_RESIDENT) return Audio_QueueStreamData(stream, line.data, line.size, ticket);
  return 0;
}
