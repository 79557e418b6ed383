#include "presentation/arena/audio/arena_audio.h"

#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/commentary_speech.h"
#include "audio/speech/speech_lookup.h"

namespace arena_audio_local {
int32_t phase = 0;
}  // namespace arena_audio_local

void Arena_StartArenaAudio() {
  if (Audio_AttachCommentarySpeech(Audio_GetMatchSpeechContextHash())) {
    const AUDIO_STREAM_SOURCE* source = Audio_GetSpeechLookup(0)->GetStreamName();
    if (source) Audio_StartCommentary(&source->stream_format);
  }
  Audio_LoadCommentaryMemory();
  arena_audio_local::phase = 2;
}

void Arena_StopArenaAudio() {
  Audio_SaveCommentaryMemory();
  Audio_StopCommentary();
  Audio_DetachCommentarySpeech();
  arena_audio_local::phase = 0;
}

void Arena_UpdatePASpeechLookup(float dt) {
  if (arena_audio_local::phase != 2) return;
  Audio_UpdateCommentaryTimers(dt);
  Audio_ServiceCommentaryRequest();
  Audio_UpdateCommentaryMemoryClock();
}

int32_t Arena_GetArenaAudioPhase() { return arena_audio_local::phase; }
