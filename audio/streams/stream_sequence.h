// Stream sequences: short playlists that one sequence stream plays back to
// back (speech lines cut out of bank files, resident sound buffers, timed
// gaps and waiting steps), and the speech line reference that lookups
// answer with. A sequence owns nothing it points to; each buffer segment
// holds one acquisition of its buffer from its append (or copy) until it
// is released. Main thread.
#pragma once
#include <cstdint>

constexpr int32_t AUDIOSTREAM_SEQUENCE_SEGMENTS = 20;

// How a stream's data is laid out: what a sequence stream is formatted
// with before it plays a sequence.
struct AUDIO_STREAM_FORMAT {
  uint32_t channels;
  uint32_t sample_rate;
  uint32_t interleave;  // bytes of one channel per round
  uint32_t kind;  // sample kind 0..10
};

// The head of a bank's stream description: the bank file and the three
// format words a sequence locks to (compared as they are), then the format
// record the stream takes.
struct AUDIO_STREAM_SOURCE {
  const char16_t* file;
  uint32_t format[3];
  AUDIO_STREAM_FORMAT stream_format;
};

// The owner record of a resident buffer: its length in seconds and how
// its data is laid out.
struct AUDIO_BUFFER_OWNER {
  float seconds;
  AUDIO_STREAM_FORMAT format;
};

using AUDIO_BUFFER_ACQUIRE = void (*)(void* acquire_argument, void* release_argument);
using AUDIO_BUFFER_RELEASE = void (*)(void* release_argument);
// (flag, argument): flag 1 when the sequence is stopped; a non-zero answer
// lets a callback step advance.
using AUDIO_SEQUENCE_CALLBACK = int32_t (*)(int32_t flag, uint32_t argument);

enum AUDIOSTREAM_SEGMENT_KIND : int32_t {
  AUDIOSTREAM_SEGMENT_EMPTY = 0,
  AUDIOSTREAM_SEGMENT_STREAM = 1,
  AUDIOSTREAM_SEGMENT_BUFFER = 2,
  AUDIOSTREAM_SEGMENT_GAP = 3,
  AUDIOSTREAM_SEGMENT_CALLBACK = 4,
};

// A streamed range: the source, the byte range in its bank file, seconds.
struct AUDIO_STREAM_RANGE {
  const AUDIO_STREAM_SOURCE* source;
  uint32_t start;
  uint32_t end;
  float seconds;
};

struct AUDIOSTREAM_SEGMENT {
  int32_t kind;
  union {
    uintptr_t loop;  // kinds 1 and 2: non-zero repeats for ever
    float gap_seconds;
    AUDIO_SEQUENCE_CALLBACK callback;
  };
  uint32_t callback_argument;
  // The player's tickets: the submission in flight, the restart of a loop.
  int64_t play_ticket;
  int64_t restart_ticket;
  // Kind 1.
  AUDIO_STREAM_RANGE range;
  int32_t line_id;
  int32_t take;
  // Kind 2.
  const AUDIO_BUFFER_OWNER* owner;
  const void* data;
  uint32_t size;
  AUDIO_BUFFER_ACQUIRE acquire;
  void* acquire_argument;
  AUDIO_BUFFER_RELEASE release;
  void* release_argument;
};

struct KZAUDIOSTREAM;

enum SPEECH_LINE_KIND : int32_t { SPEECH_LINE_STREAMED = 0, SPEECH_LINE_RESIDENT = 1 };

struct SPEECH_LINE_REF {
  int32_t kind;
  // Kind 0.
  const AUDIO_STREAM_SOURCE* source;
  uint32_t start;
  uint32_t end;
  float seconds;
  int32_t entry_index;
  // Kind 1.
  const AUDIO_BUFFER_OWNER* owner;
  const void* data;
  uint32_t size;
  AUDIO_BUFFER_ACQUIRE acquire;
  void* acquire_argument;
  AUDIO_BUFFER_RELEASE release;
  void* release_argument;

  // The stored entry index of a streamed line, -1 for any other.
  int32_t EntryIndex() const { return kind == SPEECH_LINE_STREAMED ? entry_index : -1; }
};

class AUDIOSTREAM_SEQUENCE {
 public:
  AUDIOSTREAM_SEQUENCE() { Construct(); }
  AUDIOSTREAM_SEQUENCE(const AUDIOSTREAM_SEQUENCE&) = delete;
  AUDIOSTREAM_SEQUENCE& operator=(const AUDIOSTREAM_SEQUENCE&) = delete;
  virtual ~AUDIOSTREAM_SEQUENCE() { Destroy(); }

  void Construct();
  void Reset();
  void Destroy();
  void ReleaseSegment(AUDIOSTREAM_SEGMENT* segment);

  int32_t AppendStream(const AUDIO_STREAM_RANGE& range, int32_t line_id, int32_t take, uintptr_t loop);
  int32_t AppendBuffer(const AUDIO_BUFFER_OWNER* owner, const void* data, uint32_t size, uintptr_t loop,
                       AUDIO_BUFFER_ACQUIRE acquire, void* acquire_argument, AUDIO_BUFFER_RELEASE release,
                       void* release_argument);
  int32_t AppendGap(float seconds);
  int32_t AppendCallback(AUDIO_SEQUENCE_CALLBACK callback, uint32_t argument);
  int32_t AppendSegment(const AUDIOSTREAM_SEGMENT& segment);
  int32_t AppendLine(const SPEECH_LINE_REF& line, int32_t line_id, int32_t take, uintptr_t loop);
  int32_t AppendLine(const SPEECH_LINE_REF& line, uintptr_t loop) { return AppendLine(line, 0, 0, loop); }
  static void AssignSegment(AUDIOSTREAM_SEGMENT* target, const AUDIOSTREAM_SEGMENT& source);
  void CopyFrom(const AUDIOSTREAM_SEQUENCE& other);
  void SetEndHook(AUDIO_SEQUENCE_CALLBACK hook, uint32_t argument);

  // The seconds a segment lasts: a range's, a buffer owner's, a gap's, else 0.
  static float SegmentSeconds(const AUDIOSTREAM_SEGMENT& segment);

  int32_t count;
  uint32_t format[3];
  AUDIOSTREAM_SEGMENT segments[AUDIOSTREAM_SEQUENCE_SEGMENTS];
  float total_seconds;
  AUDIO_SEQUENCE_CALLBACK end_hook;
  uint32_t end_argument;

 private:
  // The refusal rule of every append: full, or after a looping range.
  bool Refused() const;
  // The slot at count, a buffer it still holds released; count + 1.
  AUDIOSTREAM_SEGMENT* TakeSlot();
};

// Starts a line on an audio stream without a sequence: a streamed line's
// byte range or a resident line's buffer. 1 when queued; the stream's
// ticket goes to `ticket` (-1 when refused).
int Audio_SubmitLine(const SPEECH_LINE_REF& line, KZAUDIOSTREAM* stream, int64_t* ticket);
