#include "presentation/arena/audio/arena_audio.h"

#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/commentary_speech.h"
#include "audio/speech/crowd_chatter.h"
#include "audio/speech/speech_lookup.h"
#include "audio/speech/speech_tracking.h"
#include "presentation/arena/audio/commentary_listener.h"
#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/public_address.h"
#include "presentation/arena/audio/speech_schedule.h"
#include "presentation/arena/audio/venue_ambience.h"

namespace arena_audio_local {
ARENA_AUDIO_LOG log{};

void Step(const char* name) {
  if (log.count < 64) log.steps[log.count++] = name;
}
}  // namespace arena_audio_local
namespace AAL = arena_audio_local;

const ARENA_AUDIO_LOG& Arena_GetArenaAudioLog() { return AAL::log; }
void Arena_ClearArenaAudioLog() { AAL::log = ARENA_AUDIO_LOG{}; }

void Arena_StartArenaAudio() {
  // The match's sounds draw from a generator of their own, seeded here from
  // the match's; the game's draws stay where they are.
  Audio_SeedMatchSoundRandomFromGame();
  Arena_BuildSpeechLookups();
  AAL::Step("lookups");
  // Commentary: the match's speech package joins lookup 0, then its stream
  // opens (not for the play types that speak none) and the listener joins
  // the director's list.
  if (Audio_AttachCommentarySpeech(Audio_GetMatchSpeechContextHash())) {
    const AUDIO_STREAM_SOURCE* source = Arena_GetSpeechLookup(0)->GetStreamName();
    if (source) Audio_StartCommentary(&source->stream_format);
  }
  if (Audio_IsCommentaryEnabled()) Arena_RegisterCommentaryListener();
  Audio_LoadCommentaryMemory();
  Audio_BeginSpeechTracking();
  AAL::Step("commentary");
  // The PA voice and chant channels speak with lookup 10's bank format.
  const AUDIO_STREAM_SOURCE* pa = Arena_GetSpeechLookup(ARENA_PA_LOOKUP)->GetStreamName();
  Arena_StartPAChannel(pa ? &pa->stream_format : nullptr);
  Arena_StartPAChantChannel(pa ? &pa->stream_format : nullptr);
  AAL::Step("pa");
  // Chatter speaks with the stream format of its lookup's bank.
  if (const AUDIO_STREAM_SOURCE* chatter = Arena_GetSpeechLookup(13)->GetStreamName())
    Audio_StartCrowdChatter(&chatter->stream_format);
  AAL::Step("chatter");
  Arena_StartAmbience();
  AAL::Step("ambience");
  Arena_GetCrowdCues()->Init();
  AAL::Step("cues");
  Arena_SetSpeechPhase(2);
}

void Arena_StopArenaAudio() {
  Arena_GetCrowdCues()->Shutdown();
  AAL::Step("cues");
  Arena_StopAmbience();
  AAL::Step("ambience");
  Audio_StopCrowdChatter();
  AAL::Step("chatter");
  Arena_StopPAChannels();
  AAL::Step("pa");
  Audio_EndSpeechTracking();
  Audio_SaveCommentaryMemory();
  Audio_StopCommentary();
  Audio_DetachCommentarySpeech();
  AAL::Step("commentary");
  Arena_ReleaseSpeechLookups();
  Arena_UnloadModeAudio();
  AAL::Step("lookups");
  Arena_SetSpeechPhase(0);
}

void Arena_UpdatePASpeechLookup(float dt) {
  if (Arena_IsSpeechBlocked() || Arena_GetSpeechPhase() != 2) return;
  // The frame runs this inside the match update, whose flag is then always
  // set: the update is not held back by it.
  Audio_UpdateCommentaryTimers(dt);
  Audio_UpdateCrowdChatter(dt);
  Audio_ServiceCommentaryRequest();
  Audio_UpdateCommentaryMemoryClock();
  Arena_UpdatePAQueue(dt);
  Arena_UpdatePAChantQueue(dt);
  Arena_GetCrowdCues()->Update(dt);
  Arena_UpdateAmbience();
  ++AAL::log.updates;
}

int32_t Arena_GetArenaAudioPhase() { return Arena_GetSpeechPhase(); }
