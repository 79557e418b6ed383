#include "audio/system/audio_modules.h"

#include <cstring>

#include "audio/macro/audio_macro.h"
#include "audio/mix/mix_buses.h"
#include "audio/resident/resident_sounds.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/sound_requests.h"
#include "audio/sound/voice.h"
#include "audio/speech/scenes/speech_list.h"
#include "audio/system/startup_objects.h"
#include "audio/voice/voice_engine.h"
#include "gameplay/coach/game_type_listener.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/thread.h"

namespace audio_modules_local {
constinit SPEECHPREBUILTCACHE_RESOURCE_HANDLER speech_prebuilt_cache;
SPEECHBANKSCHEDULE_RESOURCE_HANDLER speech_bank_schedule;
constinit SPEECHINDEX_RESOURCE_HANDLER speech_index;
constinit SPEECHINDEX_NEW_RESOURCE_HANDLER speech_index_new;
constinit AUDIOFILTER_RESOURCE_HANDLER filter;
constinit AUDIOMACRORESOURCE_HANDLER macro;
AORESOURCE_HANDLER object;
AOSSRESOURCE_HANDLER object_set;
const uint8_t* filter_table = nullptr;

void FullMasterVolume() { Audio_SetMasterVolume(1.0f); }

AUDIO_INIT_STEP init_steps[AUDIO_INIT_SOUND_STEP_COUNT] = {
    {"Audio_ClearSoundClock", &Audio_ClearSoundClock},  // pause count, audio clock, listener words
    {"Audio_ResetSlotLists", &Audio_ResetSlotLists},
    {"Audio_FillFreeLists", &Audio_FillFreeLists},
    {"Audio_ResetStaticSounds", &Audio_ResetStaticSounds},
    {"Audio_ResetSoundRequests", &Audio_ResetSoundRequests},
    {"Audio_InitListenerAndBankGroups", &Audio_InitListenerAndBankGroups},
    {"Audio_InitMixBuses", &Audio_InitMixBuses},
    {"Audio_ResetFades", &Audio_ResetFades},
    {"Audio_SetMasterVolume(1.0)", &FullMasterVolume},
    {"Replay_LinkClip(Aa, Ae, As)", &Audio_LinkResidentReplayChannels},
    {"Audio_ResetTrackedSounds", &Audio_ResetTrackedSounds},
};
}  // namespace audio_modules_local

namespace L = audio_modules_local;

void Audio_RegisterSpeechPrebuiltCacheHandler() { Util_RegisterResourceHandler(&L::speech_prebuilt_cache); }
void Arena_RegisterSpeechBankScheduleHandler() { Util_RegisterResourceHandler(&L::speech_bank_schedule); }
void Audio_RegisterSpeechIndexHandler() { Util_RegisterResourceHandler(&L::speech_index); }
void Audio_RegisterSpeechIndexNewHandler() { Util_RegisterResourceHandler(&L::speech_index_new); }
void Audio_RegisterStringHandler() { Util_RegisterResourceHandler(Audio_GetStringHandler()); }
SPEECHBANKSCHEDULE_RESOURCE_HANDLER::SPEECHBANKSCHEDULE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SPEECH_LIST_TYPE) {}
int SPEECHBANKSCHEDULE_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  const uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  return data && Audio_ReadSpeechList(data, size, nullptr, 0) >= 0 ? 1 : 0;
}

int AUDIOFILTER_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  const uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data) return 0;
  // The count must cover only entries that are there.
  uint32_t count = 0;
  if (size < 4) return 0;
  std::memcpy(&count, data, 4);
  if (uint64_t(count) * 8064u > size - 4) return 0;
  if (item->name_hash == AUDIOFILTER_TABLE_NAME && !L::filter_table) L::filter_table = data;
  return 1;
}
int AUDIOFILTER_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  if (!Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size)) return 0;
  L::filter_table = nullptr;
  return 1;
}
const uint8_t* Audio_GetFilterTable() { return L::filter_table; }

int AUDIOMACRORESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data || !Audio_CheckMacroBank(data, size)) return 0;
  Audio_BindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(data));
  return 1;
}
int AUDIOMACRORESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data) return 0;
  Audio_UnbindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(data));
  return 1;
}

void Audio_RegisterFilterHandler() { Util_RegisterResourceHandler(&L::filter); }
void Audio_RegisterMacroHandler() { Util_RegisterResourceHandler(&L::macro); }
void Audio_RegisterObjectHandler() { Util_RegisterResourceHandler(&L::object); }
void Audio_RegisterObjectSetHandler() { Util_RegisterResourceHandler(&L::object_set); }

void Audio_InitSoundSystem() {
  for (const AUDIO_INIT_STEP& step : L::init_steps)
    if (step.run) step.run();
}

AUDIO_INIT_STEP* Audio_GetInitSoundSteps() { return L::init_steps; }

int Audio_SetInitSoundStep(const char* name, void (*run)()) {
  for (AUDIO_INIT_STEP& step : L::init_steps)
    if (name && std::strcmp(step.name, name) == 0) {
      step.run = run;
      return 1;
    }
  return 0;
}
void Audio_InitListenerAndBankGroups() {
  Audio_SetListenerCallbacks(&GameType_GetListenerPosition, &GameType_GetListenerHeading);
  Audio_InitResidentBankGroups();
}
void Audio_InitMacroSounds() { Audio_ResetMacros(); }

void Audio_UnlinkFilterAndMacroHandlers() {
  L::filter.Unlink();
  L::macro.Unlink();
}

void Audio_TearDownSpeechResources() {
  L::speech_index.Unlink();
  L::speech_index_new.Unlink();
  L::speech_prebuilt_cache.Unlink();
  Audio_ReleaseSpeechCacheThread();
}
