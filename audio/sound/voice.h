// Sound slots and their voices. A slot (AUDIO_SOUND) binds one sound item
// of a loaded package to the voices made from its sample set; each start
// makes a voice chain in the voice layer, recorded in a SOUND_VOICE linked
// to the slot. A slot stays busy while any voice plays and, on the retiring
// list, while the voice layer still queues buffers of its data.
//
// 128 slots and 128 entries live in static tables on intrusive circular
// lists with sentinels, so nothing here allocates. The stuck-voice watchdog,
// the global pause count and the wait before packages are unloaded live
// here too. Main thread only; the sample use count is changed by the voice
// layer under its lock and only read here (except after the release grace).
#pragma once
#include <cstdint>

#include "audio/voice/voice_engine.h"

class KZRESOURCECONTEXT;
struct RESOURCE_ITEM;

constexpr int32_t AUDIO_SOUND_SLOT_COUNT = 128;
constexpr int32_t AUDIO_SOUND_VOICE_COUNT = 128;
constexpr uint32_t AUDIO_SOUND_RESOURCE_TYPE = 0x1AEDDA1Fu;
constexpr uint32_t AUDIO_SOUND_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t AUDIO_RELEASE_POPUP_TEXT = 0x1B8E3118u;
constexpr int32_t AUDIO_RELEASE_POPUP_KIND = 3;
constexpr float AUDIO_RELEASE_GRACE_SECONDS = 5.0f;

class AUDIO_SOUND;
struct SOUND_VOICE;

// A sound item's sample set as its bound package holds it: the count and
// the descriptions (whose data words are window offsets once bound).
struct AUDIO_SOUND_DATA {
  uint32_t count;
  KZPTR32<AUDIO_SAMPLE_DESC> samples;
};
static_assert(sizeof(AUDIO_SOUND_DATA) == 8, "sample set head is 8 bytes");
// The voice layer's view of it.
inline AUDIO_SAMPLE_SET Audio_GetSampleSet(const AUDIO_SOUND_DATA* data) {
  return data ? AUDIO_SAMPLE_SET{data->count, data->samples.get()} : AUDIO_SAMPLE_SET{0, nullptr};
}

// (voice, code, user data): code 3 when the voice was released.
using SOUND_VOICE_END_CALLBACK = void (*)(AUDIO_VOICE* voice, int32_t code, void* user_data);
// (slot, data kind, context, item, user data) once the slot's data is there.
using AUDIO_SOUND_READY_CALLBACK = void (*)(AUDIO_SOUND* slot, uint32_t kind, KZRESOURCECONTEXT* context,
                                            RESOURCE_ITEM* item, void* user_data);

struct SOUND_VOICE_LINK {
  SOUND_VOICE_LINK* prev = this;
  SOUND_VOICE_LINK* next = this;
  bool Empty() const { return next == this; }
};

struct SOUND_VOICE : SOUND_VOICE_LINK {
  AUDIO_VOICE* voice = nullptr;
  AUDIO_SOUND* slot = nullptr;
  int32_t looping = 0;
  float play_time = 0.0f;  // accumulated seconds
  uint64_t start_tick = 0;  // 0 while not running
  SOUND_VOICE_END_CALLBACK end_callback = nullptr;
  void* end_data = nullptr;
};

class AUDIO_SOUND {
 public:
  AUDIO_SOUND() = default;
  AUDIO_SOUND(const AUDIO_SOUND&) = delete;
  AUDIO_SOUND& operator=(const AUDIO_SOUND&) = delete;
  virtual ~AUDIO_SOUND() = default;
  virtual void Touch() {}
  virtual bool IsLoaded() const { return data != nullptr; }

  AUDIO_SOUND* prev = this;
  AUDIO_SOUND* next = this;
  SOUND_VOICE_LINK voices;
  KZRESOURCECONTEXT* owner = nullptr;
  RESOURCE_ITEM* item = nullptr;
  AUDIO_SOUND_DATA* data = nullptr;
  char16_t name[64] = {};
  AUDIO_SOUND_READY_CALLBACK ready_callback = nullptr;
  void* ready_data = nullptr;
};

// ---- slots ----
AUDIO_SOUND* Audio_AcquireSoundSlot(KZRESOURCECONTEXT* context, RESOURCE_ITEM* item, AUDIO_SOUND_DATA* data);
void Audio_ReleaseSoundSlot(AUDIO_SOUND* slot);
void Audio_ResetSoundSlot(AUDIO_SOUND* slot);
AUDIO_SOUND* Audio_LoadSound(KZRESOURCECONTEXT* context, RESOURCE_ITEM* item, uint32_t option,
                             AUDIO_SOUND_READY_CALLBACK callback, void* user_data);
// Context hash 0 searches every context.
AUDIO_SOUND* Audio_LoadSoundByHash(uint32_t context_hash, uint32_t name_hash, uint32_t option,
                                   AUDIO_SOUND_READY_CALLBACK callback, void* user_data);
void Audio_OnSoundDataReady(void* data, uint32_t kind, KZRESOURCECONTEXT* context, RESOURCE_ITEM* item,
                            uintptr_t slot);

// ---- voices ----
// Not started; bus -1 means no send, loop mode 1 loops.
SOUND_VOICE* Audio_StartSoundVoice(AUDIO_SOUND* slot, int32_t priority, int32_t bus, int32_t loop_mode);
void Audio_PlaySoundVoice(SOUND_VOICE* entry);
void Audio_StopSoundVoice(SOUND_VOICE* entry);
void Audio_ProtectSoundVoice(SOUND_VOICE* entry);
void Audio_UnprotectSoundVoice(SOUND_VOICE* entry);
void Audio_SetSoundVoiceVolume(SOUND_VOICE* entry, float volume);
void Audio_SetSoundVoiceEndCallback(SOUND_VOICE* entry, SOUND_VOICE_END_CALLBACK callback, void* user_data);
// The voice layer's end callback of every entry (user data: entry index).
void Audio_OnSoundVoiceEnd(AUDIO_VOICE* voice, int32_t code, uint32_t entry_index);
void Audio_StopVoiceHandle(AUDIO_VOICE* voice);
void Audio_PauseVoiceHandle(AUDIO_VOICE* voice);
void Audio_ResumeVoiceHandle(AUDIO_VOICE* voice);
// Elapsed seconds of an entry: the accumulated time plus its running span.
float Audio_GetSoundVoiceTime(const SOUND_VOICE* entry);

// ---- owners, pause and release ----
// 1 once everything of the context (every context for null) is released.
int Audio_StopSounds(KZRESOURCECONTEXT* context);
void Audio_PauseAllSounds();
void Audio_ResumeAllSounds();
void Audio_Pause();
void Audio_Resume();
void Audio_ForceResume();
int Audio_IsPaused();
int32_t Audio_GetPauseCount();
int Audio_HasRearSpeakers();
void Audio_WaitForSoundsReleased();
int Audio_PollSoundsReleased();
// The first step of the audio update: clock, watchdog, retiring slots.
void Audio_UpdateSounds(float dt);
float Audio_GetAudioClock();

// ---- start-up steps ----
void Audio_ClearSoundClock();
void Audio_ResetSlotLists();
void Audio_FillFreeLists();

// ---- the lists, for the modules built on them and tests ----
AUDIO_SOUND* Audio_GetSoundSlots();
SOUND_VOICE* Audio_GetSoundVoices();
AUDIO_SOUND* Audio_GetFreeSlotList();
AUDIO_SOUND* Audio_GetActiveSlotList();
AUDIO_SOUND* Audio_GetRetiringSlotList();
SOUND_VOICE_LINK* Audio_GetFreeSoundVoiceList();

