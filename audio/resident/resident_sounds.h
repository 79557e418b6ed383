// Resident sounds: the arena's fixed set of 99 numbered records (crowd
// loops and one-shots, horns, the whistle, wipes, the score ticker) that
// bank loads fill with sample data by name. Each play goes into a
// caller's sound handle with a volume, a left-right pan, a front-rear
// balance and a pitch, re-requests the data of the record's current
// variation, and is captured for replays on the "Aa", "Ae" and "As"
// channels. Also the distance and direction rule that turns a world
// position into gain, pan and balance. Main thread.
#pragma once
#include <cstdint>

#include "audio/mix/mix_buses.h"
#include "audio/sound/voice.h"

struct SOUND_HANDLE;
struct AUDIO_RESIDENT_BANK;

constexpr int32_t AUDIO_RESIDENT_COUNT = 99;
constexpr int32_t AUDIO_RESIDENT_BANK_COUNT = 4;
constexpr int32_t AUDIO_RESIDENT_REQUEST_PRIORITY = 20;
constexpr float AUDIO_PLACEMENT_REFERENCE = 20.0f * 30.48f;  // cm
constexpr float AUDIO_PLACEMENT_NEAR = 3.0f * 30.48f;        // cm

// A sound slot with the record's current and previous variation.
class AUDIO_STATIC_SOUND : public AUDIO_SOUND {
 public:
  int32_t current_variation = 0;
  int32_t previous_variation = 0;
};

using AUDIO_RESIDENT_PREPLAY = void (*)(int32_t index, const void* data);
using AUDIO_RESIDENT_END_CALLBACK = void (*)(void* data, SOUND_HANDLE* handle);

struct AUDIO_RESIDENT_SOUND {
  int32_t state = 0;  // 1 playable, 0 empty
  int32_t index = 0;
  int32_t bus_index = 0;  // -1 none
  int32_t looping = 0;
  AUDIO_RESIDENT_PREPLAY pre_play = nullptr;
  const void* pre_play_data = nullptr;
  MIX_BUS* volume_chain = nullptr;
  int32_t spare = 0;
  AUDIO_STATIC_SOUND sound;
};

struct AUDIO_RESIDENT_BANK_ENTRY {
  int32_t index;
  const char16_t* base_name;
  int32_t category;  // 0 none, 1 Effects, 2 Arena, 3 Crowd, 4 CrowdReactions, 5 Announcer
  const float* volume_ref;  // null: level 1.0
  int32_t looping;
  MIX_BUS* bus;
};

struct AUDIO_RESIDENT_BANK {
  const char16_t* name;  // may be null
  uint32_t group_mask;
  AUDIO_RESIDENT_BANK_ENTRY* entries;
  int32_t count;
};

// Replay records.
struct RESIDENT_REPLAY_RECORD {
  int32_t index;
  float volume;
};
static_assert(sizeof(RESIDENT_REPLAY_RECORD) == 8, "Aa record is 8 bytes");
struct RESIDENT_REPLAY_AT_RECORD {
  int32_t index;
  float volume;
  float position[3];
};
static_assert(sizeof(RESIDENT_REPLAY_AT_RECORD) == 20, "Ae record is 20 bytes");
struct SOUND_ITEM_REPLAY_RECORD {
  char16_t name[32];
  float volume;
  float pitch;
  float position[3];
};
static_assert(sizeof(SOUND_ITEM_REPLAY_RECORD) == 84, "As record is 84 bytes");

struct AUDIO_SOUND_PLACEMENT {
  float gain;
  float pan;         // 0 left .. 1 right
  float front_rear;  // 1 front .. 0 rear
};

// ---- records ----
AUDIO_RESIDENT_SOUND* Audio_GetResidentRecord(int32_t index);
int32_t Audio_SetResidentSound(int32_t index, AUDIO_SOUND_DATA* data, int32_t looping, MIX_BUS* volume_chain,
                               AUDIO_RESIDENT_PREPLAY pre_play, const void* pre_play_data, const char16_t* name,
                               int32_t bus_index);
void Audio_ClearResidentSound(int32_t index);
void Audio_ClearResidentVariations();
// Start-up: every record's words, owner, item, data, name and variations.
void Audio_ResetStaticSounds();
int32_t Audio_CallResidentPrePlay(AUDIO_RESIDENT_SOUND* record);

// ---- plays ----
int32_t Audio_StartResidentVoice(AUDIO_RESIDENT_SOUND* record, float volume, float pan, float front_rear,
                                 float pitch, SOUND_HANDLE* handle, AUDIO_RESIDENT_END_CALLBACK end_callback,
                                 void* end_data, int32_t bus_index);
void Audio_OnResidentVoiceEnd(AUDIO_VOICE* voice, int32_t code, uint32_t user_data);
int32_t Audio_PlayResident(int32_t index, SOUND_HANDLE* handle, float volume,
                           AUDIO_RESIDENT_END_CALLBACK end_callback, void* end_data, int32_t bus_index);
int32_t Audio_PlayResidentAt(int32_t index, const float* position, float volume, const float* listener_position,
                             uint16_t listener_heading);
int32_t Audio_PlaySoundItemAt(const float* position, const char16_t* name, float volume, float pitch,
                              const float* listener_position, uint16_t listener_heading);
AUDIO_SOUND_PLACEMENT Audio_ComputeSoundPlacement(const float* position, const float* listener_position,
                                                  uint16_t listener_heading);

// ---- banks and variations ----
const AUDIO_RESIDENT_BANK* Audio_GetResidentBanks();
void Audio_LoadResidentBank(const AUDIO_RESIDENT_BANK* bank);
void Audio_SetResidentBankGroups(uint32_t mask);
uint32_t Audio_GetResidentBankGroups();
// Start-up: the remembered mask becomes 1, then the banks of group 2 load.
void Audio_InitResidentBankGroups();
void Audio_OnResidentPrePlay(int32_t index, const void* bank);
AUDIO_SOUND_DATA* Audio_RequestResidentVariation(int32_t variation, const char16_t* base_name,
                                                 KZRESOURCECONTEXT** out_context, RESOURCE_ITEM** out_item);
int32_t Audio_ResidentVariationExists(int32_t variation, const char16_t* base_name);
uint32_t Audio_ResidentVariationHash(int32_t variation, const char16_t* base_name);
AUDIO_SOUND* Audio_LoadResidentVariation(int32_t index, const char16_t* base_name, KZRESOURCECONTEXT** out_context,
                                         RESOURCE_ITEM** out_item);
AUDIO_SOUND* Audio_ReloadResidentVariation(int32_t index, const char16_t* base_name,
                                           KZRESOURCECONTEXT** out_context, RESOURCE_ITEM** out_item);

// ---- replays ----
void Audio_ReplayResident(const RESIDENT_REPLAY_RECORD* record, int32_t skip);
void Audio_ReplayResidentAt(const RESIDENT_REPLAY_AT_RECORD* record, int32_t skip);
void Audio_ReplaySoundItemAt(const SOUND_ITEM_REPLAY_RECORD* record, int32_t skip);
// Start-up: the three channels go to the replay system.
void Audio_LinkResidentReplayChannels();
struct AUDIO_REPLAY_CHANNEL;
// 0 "Aa", 1 "Ae", 2 "As".
AUDIO_REPLAY_CHANNEL* Audio_GetResidentReplayChannel(int32_t which);

// ---- index classes ----
int32_t Audio_IsResidentPlayRecorded(int32_t index);
int32_t Audio_IsFrontResident(int32_t index);
int32_t Audio_IsRearResident(int32_t index);
