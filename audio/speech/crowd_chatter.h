// Crowd chatter: single spectators' remarks around the court. In a match a
// timer asks the rules every 2 to 5 seconds (director event 1) whether
// chatter should be spoken; their natives answer with a burst of lines
// about a subject from speech lookup slot 13 (placed at random) or 14
// (placed where the rule says). Each line takes a free one of three
// "SpeechChatter" streams, at a random place around the listener, and the
// lines of a burst start staggered. Lines of one burst whose takes carry
// the same extra value are spoken once. Main thread only.
#pragma once
#include <cstdint>

#include "audio/streams/sequence_stream.h"
#include "gameplay/gametype/core/director_event_ids.h"

constexpr int32_t CROWD_CHATTER_STREAMS = 3;
constexpr int32_t CROWD_CHATTER_PRIORITY = 10;
constexpr int32_t CROWD_CHATTER_LOOKUP = 13;
constexpr int32_t CROWD_CHATTER_PLACED_LOOKUP = 14;
constexpr int32_t CROWD_CHATTER_GENERIC_LINE = 9999;

struct CROWD_CHATTER_TUNING {
  float minimum_interval = 2.0f;
  float maximum_interval = 5.0f;
  float raised_volume = 1.0f;
};

struct CROWD_CHATTER_STATE {
  int32_t enabled;
  int32_t variant;  // passed as the variant of chatter lookups (0)
  SEQUENCE_STREAM* streams[CROWD_CHATTER_STREAMS];
  STREAM_POOL pool;
  STREAM_CHANNEL channel;
  float timer;  // seconds to the next trigger; 0: none
};

// Nothing without a bank context, where the game does not permit chatter
// or while the arena's speech state is not 0; a failed allocation leaves
// chatter off.
void Audio_StartCrowdChatter(const AUDIO_STREAM_FORMAT* bank_context);
void Audio_StopCrowdChatter();
void Audio_UpdateCrowdChatter(float dt);

// Bursts of `count` lines `spacing` seconds apart (staggered at random).
void Audio_PlayChatterLines(int32_t line, int32_t subject, float spacing, int32_t count);
void Audio_PlayChatterLinesNow(int32_t line, int32_t subject, float spacing, int32_t count);
void Audio_PlayGenericChatterLines(int32_t subject, float spacing, int32_t count);
// Pan 0..1 and volume; a negative value keeps the random placement's.
void Audio_PlayPlacedChatterLines(int32_t line, int32_t subject, float spacing, int32_t count, float pan,
                                  float volume);
void Audio_PlayPlacedGenericChatterLines(int32_t subject, int32_t count, float spacing, float pan, float volume);
// A gap of `pre_gap` seconds and the line on the channel's stream, when it
// has one and it is idle; the stream is let go when the line ends.
void Audio_PlayChatterReference(const SPEECH_LINE_REF& line, float pre_gap);
// The random placement before each line (nothing while the channel's
// stream is busy).
void Audio_PlaceChatter();

float Audio_DrawChatterInterval();
const CROWD_CHATTER_STATE& Audio_GetCrowdChatter();
CROWD_CHATTER_TUNING& Audio_GetCrowdChatterTuning();
