#include "audio/speech/chatter_lines.h"

#include <cstring>

namespace chatter_lines_local {

AUDIO_CHATTER_REQUEST queue[AUDIO_CHATTER_QUEUE] = {};
int32_t count = 0;
// The request being built: its subject and line, reset after a subject's.
int32_t pending_subject = -1;
int32_t pending_line = 0;

void Push(const AUDIO_CHATTER_REQUEST& r) {
  pending_subject = r.subject;
  pending_line = r.line;
  if (count < AUDIO_CHATTER_QUEUE) queue[count++] = r;
}
void ResetPending() {
  pending_subject = -1;
  pending_line = 0;
}

}  // namespace chatter_lines_local

namespace CLL = chatter_lines_local;

void Audio_QueueChatterLine(int32_t subject, int32_t line, int32_t extra, float delay, int32_t attempts) {
  CLL::Push({0, subject, line, extra, delay, attempts, AUDIO_CHATTER_DEFAULT_LEVEL, AUDIO_CHATTER_DEFAULT_LEVEL});
  CLL::ResetPending();
}

void Audio_QueueChatterLineNoSubject(int32_t line, int32_t extra, float delay, int32_t attempts) {
  CLL::Push({0, AUDIO_CHATTER_NO_SUBJECT, line, extra, delay, attempts, AUDIO_CHATTER_DEFAULT_LEVEL,
             AUDIO_CHATTER_DEFAULT_LEVEL});
}

void Audio_QueueChatterLineEx(int32_t subject, int32_t line, float delay, int32_t attempts, float level_a,
                              float level_b) {
  CLL::Push({1, subject, line, 0, delay, attempts, level_a, level_b});
  CLL::ResetPending();
}

int32_t Audio_GetChatterRequestCount() { return CLL::count; }
const AUDIO_CHATTER_REQUEST* Audio_GetChatterRequest(int32_t index) {
  return index >= 0 && index < CLL::count ? &CLL::queue[index] : nullptr;
}

int32_t Audio_TakeChatterRequest(AUDIO_CHATTER_REQUEST* out) {
  if (CLL::count == 0) return 0;
  if (out) *out = CLL::queue[0];
  for (int32_t i = 1; i < CLL::count; ++i) CLL::queue[i - 1] = CLL::queue[i];
  --CLL::count;
  return 1;
}

void Audio_ClearChatterRequests() {
  CLL::count = 0;
  CLL::ResetPending();
}

void Audio_SetSpeechMatch(AUDIO_SPEECH_MATCH* match, const void* index_entry, int32_t entry_number) {
  if (!match) return;
  match->zero = 0;
  if (index_entry) std::memcpy(match->entry, index_entry, sizeof match->entry);
  else std::memset(match->entry, 0, sizeof match->entry);
  match->entry_number = entry_number;
}
