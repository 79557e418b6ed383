// Speech variation tracking: while the online configuration asks for it,
// every commentary and public-address line appended to a stream sequence
// from one of the ten tracked speech streams is recorded with the game
// situation of that moment (1024 records a match at most); the match end
// hands the records to the online service as one named item. Main thread.
#pragma once
#include <cstdint>

class AUDIOSTREAM_SEQUENCE;

constexpr int32_t SPEECH_TRACKING_RECORDS = 1024;
constexpr int32_t SPEECH_TRACKING_STREAMS = 10;

// One record as uploaded (little-endian).
struct SPEECH_TRACKING_RECORD {
  int32_t line;
  uint16_t take;
  uint8_t variant;
  uint8_t stream;  // place of the stream's name hash in the tracked table
  uint16_t period;
  uint16_t period_ticks;  // time played in the period, 1/60 s
  uint16_t excitement;  // integer part of gameplay value 6
  uint16_t score_one;
  uint16_t score_two;
  uint16_t queued_hundredths;  // commentary still to play, at most 655.35 s
};
static_assert(sizeof(SPEECH_TRACKING_RECORD) == 20, "tracking records are 20 bytes");

struct SPEECH_TRACKING_HEADER {
  uint16_t play_type;
  uint16_t user_sides;  // user setups 0..9 that have a side
};
static_assert(sizeof(SPEECH_TRACKING_HEADER) == 4, "the upload header is 4 bytes");

struct SPEECH_TRACKING_BLOCK {
  int32_t tracking;
  int32_t upload;
  int32_t count;
  SPEECH_TRACKING_HEADER header;
  SPEECH_TRACKING_RECORD records[SPEECH_TRACKING_RECORDS];
  uint8_t tail[4];  // the stored block's four bytes past the last record
};
static_assert(sizeof(SPEECH_TRACKING_BLOCK) == 20500, "the tracking block is 20,500 bytes");

extern const uint32_t Audio_TrackedSpeechStreams[SPEECH_TRACKING_STREAMS];

// Match start: clears the block and switches tracking on when the online
// configuration and the platform ask for it.
void Audio_BeginSpeechTracking();
// Right after a line was appended to a sequence: records it when its last
// segment is a streamed range of a tracked stream.
void Audio_TrackSpeechLine(const AUDIOSTREAM_SEQUENCE* sequence, int32_t line, int32_t take, int32_t variant);
// Match end: uploads the header and records when any exist.
void Audio_EndSpeechTracking();
const SPEECH_TRACKING_BLOCK& Audio_GetSpeechTracking();
// Commentary seconds as a record stores them: at most 655.35, in
// hundredths, truncated in single precision.
uint16_t Audio_SpeechTrackingHundredths(float seconds);
// Matches in which tracking was on since the program started.
int32_t Audio_GetTrackedMatchCount();
