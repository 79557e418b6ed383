#include "audio/system/audio_modules.h"

#include "engine/resource/resource_registry.h"
#include "engine/thread/thread.h"

namespace audio_modules_local {
SPEECHPREBUILTCACHE_RESOURCE_HANDLER speech_prebuilt_cache;
SPEECHBANKSCHEDULE_RESOURCE_HANDLER speech_bank_schedule;
SPEECHINDEX_RESOURCE_HANDLER speech_index;
SPEECHINDEX_NEW_RESOURCE_HANDLER speech_index_new;
EVENTRESPONSE_RESOURCE_HANDLER event_response;
EVENTRESPONSE_BEAT_TABLE_RESOURCE_HANDLER event_response_beat_table;
STRING_RESOURCE_HANDLER string_table;
AUDIOFILTER_RESOURCE_HANDLER filter;
AUDIOMACRORESOURCE_HANDLER macro;
AORESOURCE_HANDLER object;
AOSSRESOURCE_HANDLER object_set;
UTIL_LOCK speech_cache_lock;
}  // namespace audio_modules_local

namespace L = audio_modules_local;

void Audio_RegisterSpeechPrebuiltCacheHandler() { Util_RegisterResourceHandler(&L::speech_prebuilt_cache); }
void Audio_RegisterSpeechBankScheduleHandler() { Util_RegisterResourceHandler(&L::speech_bank_schedule); }
void Audio_RegisterSpeechIndexHandler() { Util_RegisterResourceHandler(&L::speech_index); }
void Audio_RegisterSpeechIndexNewHandler() { Util_RegisterResourceHandler(&L::speech_index_new); }
void Audio_RegisterEventResponseHandler() { Util_RegisterResourceHandler(&L::event_response); }
void Audio_RegisterEventResponseBeatTableHandler() { Util_RegisterResourceHandler(&L::event_response_beat_table); }
void Audio_RegisterStringHandler() { Util_RegisterResourceHandler(&L::string_table); }
void Audio_RegisterFilterHandler() { Util_RegisterResourceHandler(&L::filter); }
void Audio_RegisterMacroHandler() { Util_RegisterResourceHandler(&L::macro); }
void Audio_RegisterObjectHandler() { Util_RegisterResourceHandler(&L::object); }
void Audio_RegisterObjectSetHandler() { Util_RegisterResourceHandler(&L::object_set); }

void Audio_InitSpeechCaches() {
  if (!L::speech_cache_lock.initialised) L::speech_cache_lock.Init();
}
int32_t Audio_AreSpeechCachesReady() { return L::speech_cache_lock.initialised; }
void Audio_InitSoundSystem() {}
void Audio_InitMacroSounds() {}
void Audio_InitStaticSounds() {}
void Audio_ResetSoundObjects() {}
void Audio_InitPublicAddress() {}
void Audio_InitEventResponses() {}
