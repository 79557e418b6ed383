#include "audio/system/audio_system.h"

#include <cstring>

#include "audio/macro/audio_macro.h"
#include "audio/movie/movie_player.h"
#include "audio/mix/mix_buses.h"
#include "audio/music/event_response_music.h"
#include "audio/music/presentation_audio.h"
#include "audio/system/audio_services.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/sound_requests.h"
#include "audio/sound/voice.h"
#include "audio/streams/audio_stream.h"
#include "audio/streams/sequence_stream.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/scenes/draft_speech.h"
#include "audio/voice/voice_engine.h"
#include "engine/startup/engine_start.h"
#include "engine/core/hooks.h"
#include "engine/time/timer.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/view/view.h"

namespace audio_system_local {
KZHEAPINTERFACE* stream_heap = nullptr;
uint32_t pool_size = 0;
int32_t movie_count = 0;

const KZENGINE_AUDIO_SERVICES kEngineServices = {&Audio_SetStreamHeap, &Audio_InitVoiceSystem};

AUDIO_UPDATE_STEP steps[AUDIO_UPDATE_STEP_COUNT] = {
    {"Audio_UpdateSounds", &Audio_UpdateSounds},
    {"Audio_UpdatePresentation", &Audio_UpdatePresentation},
    {"Audio_UpdateMixBuses", &Audio_UpdateMixBuses},
    {"Audio_UpdateFades", &Audio_UpdateFades},
    {"Audio_UpdateMacros", &Audio_UpdateMacrosStep},  // with the replay-hold argument 0
    {"Audio_UpdateSoundRequests", &Audio_UpdateSoundRequests},
    {"Audio_UpdateSequenceStreams", &Audio_UpdateSequenceStreams},
    {"Audio_UpdatePositionedSounds", &Audio_UpdatePositionedSounds},
    {"Audio_UpdateDraftSpeech", &Audio_UpdateDraftSpeech},
};

}  // namespace audio_system_local

void Audio_SetStreamHeap(KZHEAPINTERFACE* heap) { audio_system_local::stream_heap = heap; }
KZHEAPINTERFACE* Audio_GetStreamHeap() { return audio_system_local::stream_heap; }

void Audio_InstallEngineServices() { Util_SetEngineAudioServices(&audio_system_local::kEngineServices); }
void Audio_SetMemoryPoolSize(uint32_t bytes) { audio_system_local::pool_size = bytes; }
uint32_t Audio_GetMemoryPoolSize() { return audio_system_local::pool_size; }

int Audio_InitMovieSystem() {
  namespace L = audio_system_local;
  if (L::movie_count++ > 0) return 1;
  Util_StartCallAll();
  const uint64_t time_base = Util_ReadTimer();
  if (!Util_AddCallAllFunction(&Audio_UpdateMovies, 1)) {
    Util_StopCallAll();
    L::movie_count = 0;
    return 0;
  }
  Audio_ResetMovieList(time_base);
  return 1;
}

int32_t Audio_GetMovieSystemCount() { return audio_system_local::movie_count; }

void Audio_Update(float seconds) {
  for (const AUDIO_UPDATE_STEP& step : audio_system_local::steps)
    if (step.run) step.run(seconds);
}

AUDIO_UPDATE_STEP* Audio_GetUpdateSteps() { return audio_system_local::steps; }

int Audio_SetUpdateStep(const char* name, void (*run)(float)) {
  for (AUDIO_UPDATE_STEP& step : audio_system_local::steps)
    if (name && std::strcmp(step.name, name) == 0) {
      step.run = run;
      return 1;
    }
  return 0;
}
void Audio_UpdateEventResponseQueue(float seconds) { Audio_GetEventMusic().Update(seconds); }
void Audio_DrawDebugOverlay() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  const GFX_VIEW saved = writer->view;
  const uint32_t had_view = writer->view_set;
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
  Gfx_SetView(&screen);
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (s.Audio_DrawMusicDebug) s.Audio_DrawMusicDebug();
  Audio_DrawStreamDebug();
  Audio_DrawVoiceDebug();
  if (had_view)
    Gfx_SetView(&saved);
  else
    writer->view_set = 0;
}
