// Audio macros: named, data-defined sound events of up to ten layers, each
// a family of numbered sound variations with its own delay, volume, pitch
// and filter (fixed, following an intensity, randomised), mix bus, speaker
// levels and 3-D behaviour. Banks come bound from packages (newest first,
// each sorted by name hash); 64 instances start their layers' voices when
// the delays pass, keep volumes and positions current and end when no
// layer waits or plays. Main thread.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct AUDIO_VOICE;
struct MIX_BUS;
struct KZPACKAGE_HEADER;
struct RESOURCE_ITEM;

constexpr int32_t AUDIO_MACRO_INSTANCE_COUNT = 64;
constexpr int32_t AUDIO_MACRO_MAX_LAYERS = 10;
constexpr float AUDIO_MACRO_NEAR_SQUARED = 40000.0f;  // 200 cm

struct AUDIO_MACRO_VARIATION {
  int32_t current;
  uint32_t base_hash;
};

struct AUDIO_MACRO_LAYER {
  KZPTR32<AUDIO_MACRO_VARIATION> variation;
  float delay_low, delay_high;
  float unused12;
  float intensity_low, intensity_high;
  float volume;
  int32_t volume_follows;
  float volume_follow_low, volume_follow_high;
  int32_t volume_random;
  float volume_random_low, volume_random_high;
  float pitch;
  int32_t pitch_follows;
  float pitch_follow_low, pitch_follow_high;
  int32_t pitch_random;
  float pitch_random_low, pitch_random_high;
  float cutoff;
  int32_t cutoff_follows;
  float cutoff_follow_low, cutoff_follow_high;
  int32_t cutoff_random;
  float cutoff_random_low, cutoff_random_high;
  int32_t has_distance;
  float min_distance, max_distance;
  float left, right;
  float speakers[6];
  int32_t off;
  int32_t split_stereo;
  int32_t three_d;
  int32_t skip_positioned;
  int32_t category;
  int32_t recordable;
  uint8_t unused176[12];
};
static_assert(sizeof(AUDIO_MACRO_LAYER) == 188, "macro layer is 188 bytes");

struct AUDIO_MACRO {
  uint32_t name_hash;
  int32_t layer_count;
  KZPTR32<AUDIO_MACRO_LAYER> layers;
};
static_assert(sizeof(AUDIO_MACRO) == 12, "macro entry is 12 bytes");

struct AUDIO_MACRO_BANK {
  int32_t count;
  KZPTR32<AUDIO_MACRO> macros;
  KZPTR32<AUDIO_MACRO_BANK> next;  // written at bind
};
static_assert(sizeof(AUDIO_MACRO_BANK) == 12, "macro bank head is 12 bytes");

struct MACRO_LAYER_STATE {
  float start_time;
  float volume, pitch, cutoff;
  AUDIO_VOICE* voice_a;
  AUDIO_VOICE* voice_b;
  int32_t second_pending;
};

struct MACRO_INSTANCE;
using MACRO_END_CALLBACK = void (*)(void* data);

struct MACRO_INSTANCE {
  float position[4];
  float velocity[4];
  const AUDIO_MACRO* macro;  // null: free
  MACRO_END_CALLBACK end_callback;
  void* end_data;
  float elapsed;
  float intensity;
  MACRO_LAYER_STATE layers[AUDIO_MACRO_MAX_LAYERS];
  uint8_t variations[AUDIO_MACRO_MAX_LAYERS];
  int32_t positioned;
  int32_t near_listener;
  int32_t first_update;
  int32_t started_in_match;
};

// The "AM" replay record of a macro start.
struct MACRO_REPLAY_RECORD {
  float position[4];
  float velocity[4];
  uint32_t name_hash;
  float intensity;
  uint8_t variations[AUDIO_MACRO_MAX_LAYERS];
  uint8_t unused42[2];
  int32_t positioned;
  int32_t near_listener;
  uint8_t unused60[4];
};
static_assert(sizeof(MACRO_REPLAY_RECORD) == 64, "macro replay record is 64 bytes");

// 1 when a stored bank of `size` bytes is sound: counts, every pointer
// inside it, entries sorted by name hash, layer arrays and variation
// records inside.
int Audio_CheckMacroBank(const uint8_t* bank, uint32_t size);
void Audio_BindMacroBank(AUDIO_MACRO_BANK* bank);
void Audio_UnbindMacroBank(AUDIO_MACRO_BANK* bank);
const AUDIO_MACRO* Audio_FindMacro(uint32_t name_hash);

MACRO_INSTANCE* Audio_StartMacro(const AUDIO_MACRO* macro, const float* position, const float* velocity,
                                 float intensity, MACRO_END_CALLBACK end_callback, void* end_data);
void Audio_ComputeMacroLayers(MACRO_INSTANCE* image);
// Fills the "AM" record and the image's variation bytes; the start hands
// it to the replay capture when every used layer is recordable.
void Audio_RecordMacroStart(MACRO_INSTANCE* image, MACRO_REPLAY_RECORD* record);
// A recorded start played again (new random draws, the recorded
// variations); nothing when skipped or while replayed game audio is muted.
MACRO_INSTANCE* Audio_ReplayMacroStart(const MACRO_REPLAY_RECORD* record, int32_t skip);
struct AUDIO_REPLAY_CHANNEL;
AUDIO_REPLAY_CHANNEL* Audio_GetMacroReplayChannel();
// The end callback of every layer voice (user data: its layer state).
void Audio_OnMacroVoiceEnd(AUDIO_VOICE* voice, int32_t code, void* layer_state);
MACRO_INSTANCE* Audio_FindFreeMacroInstance();
void Audio_UpdateMacros(int32_t replay_hold, float dt);
void Audio_SetMacroPosition(MACRO_INSTANCE* instance, const float* position);
void Audio_SetMacroVelocity(MACRO_INSTANCE* instance, const float* velocity);
void Audio_StopMacros();
void Audio_ResetMacros();
void Audio_AdvanceVariation(const AUDIO_MACRO_LAYER* layer);
uint32_t Audio_MacroVariationHash(uint32_t base_hash, int32_t variation);
// The bus of a layer's mix-bus category, null for none.
MIX_BUS* Audio_GetMacroCategoryBus(int32_t category);
MACRO_INSTANCE* Audio_GetMacroInstances();
// The audio update's step: Audio_UpdateMacros (0, dt).
void Audio_UpdateMacrosStep(float dt);
