// The speech service's chatter lines as the rules queue them: a line
// number, a subject (a player's speech number, a team id, 9999 for none),
// a delay in seconds and a number of attempts; lookup 13's requests carry
// an extra value (mode 0, both levels at the service's default -2.0),
// lookup 14's two levels (mode 1). Requests wait in a queue of 16 (a 17th
// is dropped) until the service that plays them takes them; nothing
// plays them yet. The pending line parameters (the subject and the line of
// the request being built) reset after a subject's request.
//
// Also the speech lookups' found-line record fill. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_CHATTER_QUEUE = 16;
constexpr int32_t AUDIO_CHATTER_NO_SUBJECT = 9999;
constexpr float AUDIO_CHATTER_DEFAULT_LEVEL = -2.0f;

struct AUDIO_CHATTER_REQUEST {
  int32_t mode;  // 0 lookup 13, 1 lookup 14
  int32_t subject;
  int32_t line;
  int32_t extra;
  float delay;
  int32_t attempts;
  float level_a;
  float level_b;
};

void Audio_QueueChatterLine(int32_t subject, int32_t line, int32_t extra, float delay, int32_t attempts);
void Audio_QueueChatterLineNoSubject(int32_t line, int32_t extra, float delay, int32_t attempts);
void Audio_QueueChatterLineEx(int32_t subject, int32_t line, float delay, int32_t attempts, float level_a,
                              float level_b);
int32_t Audio_GetChatterRequestCount();
const AUDIO_CHATTER_REQUEST* Audio_GetChatterRequest(int32_t index);
// Takes the oldest request into out (1), or 0 when none waits.
int32_t Audio_TakeChatterRequest(AUDIO_CHATTER_REQUEST* out);
void Audio_ClearChatterRequests();

// {0, the 16 bytes of the index entry found, the entry number}.
struct AUDIO_SPEECH_MATCH {
  uint32_t zero;
  uint8_t entry[16];
  int32_t entry_number;
};
void Audio_SetSpeechMatch(AUDIO_SPEECH_MATCH* match, const void* index_entry, int32_t entry_number);
