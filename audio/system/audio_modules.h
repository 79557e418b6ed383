// The audio code's resource handlers and start-up calls. The speech index
// handlers check and fix their items (speech_index.h), the event-response,
// beat-table and string handlers theirs (response_resources.h); a handler
// whose type is not known before its data exists has type 0, which matches
// no item; the speech-bank schedule handler binds a speech list once its
// rows are checked (speech/scenes/speech_list.h).
#pragma once
#include <cstdint>

#include "audio/speech/speech_cache.h"
#include "audio/speech/speech_index.h"
#include "audio/system/response_resources.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t SPEECHINDEX_RESOURCE_TYPE = 0x4014B412u;
constexpr uint32_t SPEECHINDEX_NEW_RESOURCE_TYPE = 0x2AA494E0u;
constexpr uint32_t AUDIOFILTER_RESOURCE_TYPE = 0x1A6D8DAAu;
constexpr uint32_t AUDIOMACRO_RESOURCE_TYPE = 0x249FD2C9u;
constexpr uint32_t AO_RESOURCE_TYPE = 0xF34BED13u;
constexpr uint32_t AOSS_RESOURCE_TYPE = 0x1ADE2460u;

// The speech list (type 0xff882772): bound when its rows, references and
// texts lie inside it; it stays in its stored form.
class SPEECHBANKSCHEDULE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SPEECHBANKSCHEDULE_RESOURCE_HANDLER();
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};

constexpr uint32_t AUDIOFILTER_TABLE_NAME = 0x834B81A8u;

// Binds a macro bank once it is checked; a damaged bank is refused.
class AUDIOMACRORESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr AUDIOMACRORESOURCE_HANDLER() : KZRESOURCEHANDLER(AUDIOMACRO_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// Keeps the filter table (the item 0x834B81A8: a count, then 8064-byte
// entries); nothing reads its entries.
class AUDIOFILTER_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr AUDIOFILTER_RESOURCE_HANDLER() : KZRESOURCEHANDLER(AUDIOFILTER_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// Audio object and object-set items: read outside the audio code; binding
// only succeeds.
class AORESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  AORESOURCE_HANDLER() : KZRESOURCEHANDLER(AO_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
class AOSSRESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  AOSSRESOURCE_HANDLER() : KZRESOURCEHANDLER(AOSS_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
// The held filter table, or null.
const uint8_t* Audio_GetFilterTable();

// Each links its handler into the registry's list.
void Audio_RegisterSpeechPrebuiltCacheHandler();
void Arena_RegisterSpeechBankScheduleHandler();
void Audio_RegisterSpeechIndexHandler();
void Audio_RegisterSpeechIndexNewHandler();
void Audio_RegisterStringHandler();
void Audio_RegisterFilterHandler();
void Audio_RegisterMacroHandler();
void Audio_RegisterObjectHandler();
void Audio_RegisterObjectSetHandler();

// The sound system's start in its eleven steps, in order; a step whose
// module does not exist yet has no function and does nothing, and the
// modules put theirs in with Audio_SetInitSoundStep.
struct AUDIO_INIT_STEP {
  const char* name;
  void (*run)();
};
constexpr int32_t AUDIO_INIT_SOUND_STEP_COUNT = 11;
void Audio_InitSoundSystem();
AUDIO_INIT_STEP* Audio_GetInitSoundSteps();
// 0 for a name that is not a step.
int Audio_SetInitSoundStep(const char* name, void (*run)());
void Audio_InitListenerAndBankGroups();
// The macros' start: Audio_ResetMacros (the "AM" channel is linked).
void Audio_InitMacroSounds();
