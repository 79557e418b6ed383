/*
 * Checks, binds and plays banks of layered sound macros. A start builds an instance image on the
 * stack, draws its layer values, notes the variation numbers for replay and copies the image into
 * a free slot; no voice starts there. The update then moves each instance's clock, starts layers
 * whose delay has passed and frees the instance once nothing waits or plays. Voice end callbacks
 * clear the handles that the update looks at. A bank must pass the check in its stored form before
 * it is bound, since binding rewrites its pointer fields in place.
 */
#include "audio/macro/audio_macro.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/voice.h"
#include "audio/system/audio_services.h"
#include "audio/system/replay_channels.h"
#include "audio/voice/voice_engine.h"
#include "engine/hash/name_format.h"
#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"

namespace audio_macro_local {
AUDIO_MACRO_BANK* banks = nullptr;
MACRO_INSTANCE instances[AUDIO_MACRO_INSTANCE_COUNT];
// The replay_hold value of the last update, kept so that the update can notice the hold ending.
int32_t hold = 0;
void ReplayStart(const void* record, int32_t skip) {
  Audio_ReplayMacroStart(static_cast<const MACRO_REPLAY_RECORD*>(record), skip);
}
// Linked into the replay system by address in Audio_ResetMacros, so it has to be static. The
// record size must match what Audio_RecordMacroStart fills.
AUDIO_REPLAY_CHANNEL channel = {{'A', 'M'}, int32_t(sizeof(MACRO_REPLAY_RECORD)), &ReplayStart};

float R() { return Util_RandomBitsToFloat(uint32_t(Util_GetRandomGenerator().Next())); }

int MatchUpdating() {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  return sv.Main_IsMatchUpdating && sv.Main_IsMatchUpdating();
}

// The bank check sets no upper limit on layer_count, while an instance has room for ten layers;
// every loop over instance layers has to use this clamped count.
int32_t UsedLayers(const AUDIO_MACRO* m) { return std::clamp(m->layer_count, 0, AUDIO_MACRO_MAX_LAYERS); }

// The order of the tests matters: p is known to be at or above blob before the difference is made
// unsigned, and the sum is 64-bit so a large n can't wrap.
bool Inside(const uint8_t* p, uint64_t n, const uint8_t* blob, uint32_t size) {
  return p >= blob && uint64_t(p - blob) + n <= size;
}

float Level(const AUDIO_MACRO_LAYER& l, float volume) {
  return Audio_MapLevel(Audio_GetBusLevel(Audio_GetMacroCategoryBus(l.category), volume));
}

// The callback is copied out and called last, when the slot already counts as free, so a callback
// that starts another macro may be given this same slot.
void Free(MACRO_INSTANCE* in) {
  const MACRO_END_CALLBACK cb = in->end_callback;
  void* data = in->end_data;
  in->macro = nullptr;
  in->end_callback = nullptr;
  in->end_data = nullptr;
  if (cb) cb(data);
}

void StopLayers(MACRO_INSTANCE* in) {
  for (MACRO_LAYER_STATE& s : in->layers) {
    if (s.voice_a) Audio_StopVoiceHandle(s.voice_a);
    if (s.voice_b) Audio_StopVoiceHandle(s.voice_b);
    s.voice_a = s.voice_b = nullptr;
  }
}

// Starts one layer's voice; 0 when it was skipped.
void StartLayer(MACRO_INSTANCE* in, int32_t i, bool frame_3d) {
  const AUDIO_MACRO_LAYER& l = in->macro->layers.get()[i];
  MACRO_LAYER_STATE& s = in->layers[i];
  // A layer that is switched off or has no variation record starts nothing, and the instance's
  // next update then finds no voice for it.
  if (l.off) return;
  const AUDIO_MACRO_VARIATION* v = l.variation.get();
  if (!v) return;
  AUDIO_SOUND* slot =
      Audio_LoadSoundByHash(0, Audio_MacroVariationHash(v->base_hash, in->variations[i]), 0, nullptr, nullptr);
  // Moves the shared record on for the next start of the macro. This start keeps the number in
  // in->variations, and the second half of a split pair doesn't advance, so both halves play the
  // same variation.
  if (!s.second_pending) Audio_AdvanceVariation(&l);
  if (!slot || (frame_3d && l.skip_positioned)) {
    // The slot was loaded just for this start; it is given back only if no other voice is using
    // it.
    if (slot && slot->voices.Empty()) Audio_ReleaseSoundSlot(slot);
    return;
  }
  SOUND_VOICE* e = Audio_StartSoundVoice(slot, 0, -1, 0);
  if (!e || !e->voice) {
    if (slot->voices.Empty()) Audio_ReleaseSoundSlot(slot);
    return;
  }
  AUDIO_VOICE* voice = e->voice;
  Audio_SetVoicePitch(voice, s.pitch);
  Audio_SetVoiceVolume(voice, Level(l, s.volume));
  // A cutoff of exactly 0 means no filter.
  if (s.cutoff != 0.0f) Audio_SetVoiceFilter(voice, 0, s.cutoff, -20.0f);
  const bool layer_3d = frame_3d && l.three_d;
  const float* sp = l.speakers;
  if (layer_3d) {
    Audio_SetVoicePositioning(voice, AUDIO_POSITION_3D);
    Audio_SetVoiceMinDistance(voice, l.has_distance ? (l.min_distance > 1.0f ? l.min_distance : 1.0f) : 500.0f);
    Audio_SetVoiceMaxDistance(voice, l.has_distance ? l.max_distance : 1e9f);
    Audio_SetVoicePosition(voice, in->position);
    Audio_SetVoiceVelocity(voice, in->velocity);
  } else if (sp[1] == 0.0f && sp[0] == sp[2] && sp[3] == sp[4] && sp[0] + sp[3] == 1.0f) {
    Audio_SetVoicePositioning(voice, AUDIO_POSITION_PAN);
    Audio_SetVoiceBalance(voice, std::clamp(2.0f * sp[0] - 1.0f, -1.0f, 1.0f));
  } else {
    Audio_SetVoicePositioning(voice, AUDIO_POSITION_MATRIX);
    for (int32_t row = 2; row < 6; ++row) Audio_SetVoiceMatrixRow(voice, row, 0.0f);
    const float left = std::clamp(l.left, 0.0f, 1.0f), right = std::clamp(l.right, 0.0f, 1.0f);
    // A split layer plays as two voices: the first feeds only row 0 and the second only row 1.
    // second_pending tells them apart, so it must not be cleared before this point.
    if (l.split_stereo) {
      Audio_SetVoiceMatrixRow(voice, 0, s.second_pending ? 0.0f : left);
      Audio_SetVoiceMatrixRow(voice, 1, s.second_pending ? right : 0.0f);
    } else if (Audio_CountVoices(voice) == 2) {
      Audio_SetHeadVoiceMatrixRow(voice, 0, left);
      Audio_SetHeadVoiceMatrixRow(voice, 1, 0.0f);
      AUDIO_VOICE* second = Audio_GetSecondVoice(voice);
      Audio_SetHeadVoiceMatrixRow(second, 0, 0.0f);
      Audio_SetHeadVoiceMatrixRow(second, 1, right);
    } else {
      Audio_SetVoiceMatrixRow(voice, 0, left);
      Audio_SetVoiceMatrixRow(voice, 1, right);
    }
  }
  if (s.second_pending) {
    s.voice_b = voice;
    s.second_pending = 0;
  } else {
    s.voice_a = voice;
    // Makes the next update call StartLayer again for the other half. A layer played in 3-D needs
    // only one voice.
    s.second_pending = l.split_stereo && !layer_3d;
  }
  // The callback keeps the address of the layer state. That works because voices are started only
  // for instances in the static array, never for the stack image of a start. It is set before
  // playback begins, so no end is missed.
  Audio_SetSoundVoiceEndCallback(e, &Audio_OnMacroVoiceEnd, &s);
  Audio_ProtectVoices(voice);
  Audio_PlaySoundVoice(e);
}

void UpdateInstance(MACRO_INSTANCE* in, float dt) {
  const float previous = in->elapsed;
  float t = previous;
  // The clock stands still on the first update, and also while the match is updating for an
  // instance that was started outside a match update.
  if (!MatchUpdating() || in->started_in_match) t += in->first_update ? 0.0f : dt;
  const bool frame_3d = in->positioned && !in->near_listener;
  bool finished = true;
  const int32_t n = UsedLayers(in->macro);
  for (int32_t i = 0; i < n; ++i) {
    const AUDIO_MACRO_LAYER& l = in->macro->layers.get()[i];
    MACRO_LAYER_STATE& s = in->layers[i];
    if (t < s.start_time) {
      finished = false;
      continue;
    }
    // A layer starts in the one update whose step crosses its delay: with a delay of 0.5, a step
    // from 0.48 to 0.51 starts it and the next step doesn't. The first update needs its own test,
    // because a delay of 0 is not above the previous time of 0.
    if (s.second_pending || in->first_update || s.start_time > previous) {
      // Holds the instance for one more update even if StartLayer skips the layer; that next
      // update sees whether a voice exists.
      finished = false;
      StartLayer(in, i, frame_3d);
      continue;
    }
    if (s.voice_a) {
      finished = false;
      // Set again on every update so that changes of the bus level reach voices already playing.
      Audio_SetVoiceVolume(s.voice_a, Level(l, s.volume));
      if (frame_3d && l.three_d) {
        Audio_SetVoicePosition(s.voice_a, in->position);
        Audio_SetVoiceVelocity(s.voice_a, in->velocity);
      }
    } else if (s.voice_b) {
      finished = false;
    }
  }
  in->elapsed = t;
  in->first_update = 0;
  if (finished) Free(in);
}
}  // namespace audio_macro_local
namespace AM = audio_macro_local;

// The number is appended to the base name's hash with at least two digits, so variation 3 hashes
// as the base name followed by _03.
uint32_t Audio_MacroVariationHash(uint32_t base_hash, int32_t variation) {
  return Util_HashAppendFormat(base_hash, "_%02d", int(variation));
}

MIX_BUS* Audio_GetMacroCategoryBus(int32_t category) {
  switch (category) {
    case 0: return Audio_GetCrowd1Bus();
    case 1: case 2: return Audio_GetArenaBus();
    case 3: return Audio_GetSpeech2Bus();
    case 4: return Audio_GetEffectsBus();
    case 5: case 6: case 7: case 8: return Audio_GetEffects1Bus();
    case 9: return Audio_GetEffects4Bus();
    case 10: return Audio_GetEffects5Bus();
    case 11: case 12: return Audio_GetArenaEffectsBus();
    default: return nullptr;
  }
}

// Binding writes every pointer field and each variation record's current
// number: the head, the entries, the layer arrays and the records may not
// overlap (records may be shared whole), so no write changes a checked field.
int Audio_CheckMacroBank(const uint8_t* bank, uint32_t size) {
  if (!bank || size < sizeof(AUDIO_MACRO_BANK)) return 0;
  AUDIO_MACRO_BANK head;
  std::memcpy(&head, bank, sizeof head);
  // Self-relative offsets count from the address of the field itself, so they are read in place in
  // the bank and not from the copied head. The macros field sits 4 bytes in, after the count.
  const uint32_t* field = reinterpret_cast<const uint32_t*>(bank + 4);
  if (head.count < 0 || (head.count > 0 && *field == 0) || head.next.offset != 0) return 0;  // a run-time link
  if (!Util_CheckSelfRelative(field, bank, size, uint64_t(head.count) * sizeof(AUDIO_MACRO), 4)) return 0;
  // 1: a structure's byte; 3 and 2: the first and later bytes of a record.
  std::vector<uint8_t> marks(size, 0);
  // Marks a range as taken and fails when a byte is outside the bank or already marked, which is
  // how overlapping structures are found.
  auto claim = [&](const uint8_t* p, uint64_t n) {
    if (!AM::Inside(p, n, bank, size)) return false;
    for (uint64_t i = 0; i < n; ++i)
      if (marks[size_t(p - bank) + i]++) return false;
    return true;
  };
  if (!claim(bank, sizeof head)) return 0;
  const uint8_t* entries = Util_SelfRelativeTarget(field, *field);
  if (head.count > 0 && !claim(entries, uint64_t(head.count) * sizeof(AUDIO_MACRO))) return 0;
  uint32_t last = 0;
  for (int32_t i = 0; i < head.count; ++i) {
    const uint8_t* e = entries + size_t(i) * sizeof(AUDIO_MACRO);
    AUDIO_MACRO m;
    std::memcpy(&m, e, sizeof m);
    // Hashes must rise strictly, so duplicates are refused too; the binary search in
    // Audio_FindMacro depends on this order.
    if ((i > 0 && m.name_hash <= last) || m.layer_count < 0) return 0;
    last = m.name_hash;
    const uint32_t* lf = reinterpret_cast<const uint32_t*>(e + 8);
    if (m.layer_count > 0 && *lf == 0) return 0;
    if (!Util_CheckSelfRelative(lf, bank, size, uint64_t(m.layer_count) * sizeof(AUDIO_MACRO_LAYER), 4)) return 0;
    if (m.layer_count > 0 &&
        !claim(Util_SelfRelativeTarget(lf, *lf), uint64_t(m.layer_count) * sizeof(AUDIO_MACRO_LAYER)))
      return 0;
  }
  // Variation records are checked in a second pass, after every layer array is marked, so a record
  // that overlaps the layers of a later macro is also caught.
  for (int32_t i = 0; i < head.count; ++i) {
    const uint8_t* e = entries + size_t(i) * sizeof(AUDIO_MACRO);
    AUDIO_MACRO m;
    std::memcpy(&m, e, sizeof m);
    const uint32_t* lf = reinterpret_cast<const uint32_t*>(e + 8);
    const uint8_t* layers = Util_SelfRelativeTarget(lf, *lf);
    for (int32_t k = 0; k < m.layer_count; ++k) {
      const uint32_t* vf = reinterpret_cast<const uint32_t*>(layers + size_t(k) * sizeof(AUDIO_MACRO_LAYER));
      if (!Util_CheckSelfRelative(vf, bank, size, sizeof(AUDIO_MACRO_VARIATION), 4)) return 0;
      if (*vf == 0) continue;
      const size_t at = size_t(Util_SelfRelativeTarget(vf, *vf) - bank);
      // A record must be untouched or exactly one seen before. With a record at bytes 100 to 107,
      // another reference to 100 finds 3 followed by 2s and passes, while one to 104 starts on a 2
      // and is refused.
      const bool fresh = std::all_of(&marks[at], &marks[at] + sizeof(AUDIO_MACRO_VARIATION),
                                     [](uint8_t b) { return b == 0; });
      const bool shared = marks[at] == 3 && std::all_of(&marks[at + 1], &marks[at] + sizeof(AUDIO_MACRO_VARIATION),
                                                        [](uint8_t b) { return b == 2; });
      if (!fresh && !shared) return 0;
      // The current number is the bound bank's: stored, it is 0.
      int32_t current;
      std::memcpy(&current, bank + at, 4);
      if (current != 0) return 0;
      marks[at] = 3;
      std::fill(&marks[at + 1], &marks[at] + sizeof(AUDIO_MACRO_VARIATION), uint8_t(2));
    }
  }
  return 1;
}

// Pointers are fixed from the outside in, because each array can be reached only through a pointer
// that is already fixed. Every variation starts at number 1. The bank goes to the head of the
// list, so its macros hide those of the same name in older banks.
void Audio_BindMacroBank(AUDIO_MACRO_BANK* bank) {
  Util_FixUpSelfRelative(&bank->macros.offset);
  AUDIO_MACRO* m = bank->macros.get();
  for (int32_t i = 0; i < bank->count; ++i) {
    Util_FixUpSelfRelative(&m[i].layers.offset);
    AUDIO_MACRO_LAYER* l = m[i].layers.get();
    for (int32_t k = 0; k < m[i].layer_count; ++k) {
      Util_FixUpSelfRelative(&l[k].variation.offset);
      if (AUDIO_MACRO_VARIATION* v = l[k].variation.get()) v->current = 1;
    }
  }
  bank->next = AM::banks;
  AM::banks = bank;
}

void Audio_UnbindMacroBank(AUDIO_MACRO_BANK* bank) {
  const uint8_t* begin = reinterpret_cast<const uint8_t*>(bank->macros.get());
  const uint8_t* end = begin + size_t(bank->count) * sizeof(AUDIO_MACRO);
  // Instances point straight into the bank's entries, so those whose macro lies in this bank are
  // stopped and freed while the memory still holds bound data.
  for (MACRO_INSTANCE& in : AM::instances) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(in.macro);
    if (!p || p < begin || p >= end) continue;
    AM::StopLayers(&in);
    AM::Free(&in);
  }
  // Unlink from the list (newest first).
  if (AM::banks == bank) {
    AM::banks = bank->next.get();
  } else {
    for (AUDIO_MACRO_BANK* b = AM::banks; b; b = b->next.get())
      if (b->next.get() == bank) {
        b->next = bank->next.get();
        break;
      }
  }
  // The stored form needs a zero link and zero current numbers, or Audio_CheckMacroBank would
  // refuse the bank if it were checked again.
  bank->next.offset = 0;
  // Back to the stored form.
  AUDIO_MACRO* m = bank->macros.get();
  // Undone from the inside out, the reverse of binding: once a pointer is back in its stored form,
  // what lies behind it can no longer be reached through get().
  for (int32_t i = 0; m && i < bank->count; ++i) {
    AUDIO_MACRO_LAYER* l = m[i].layers.get();
    for (int32_t k = 0; l && k < m[i].layer_count; ++k) {
      if (AUDIO_MACRO_VARIATION* v = l[k].variation.get()) v->current = 0;
      Util_UndoSelfRelative(&l[k].variation.offset);
    }
    Util_UndoSelfRelative(&m[i].layers.offset);
  }
  Util_UndoSelfRelative(&bank->macros.offset);
}

const AUDIO_MACRO* Audio_FindMacro(uint32_t name_hash) {
  // The first match wins, so a newer bank overrides an older one. An empty bank gives hi = -1 and
  // its search ends at once.
  for (AUDIO_MACRO_BANK* b = AM::banks; b; b = b->next.get()) {
    const AUDIO_MACRO* m = b->macros.get();
    int32_t lo = 0, hi = b->count - 1;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (m[mid].name_hash == name_hash) return &m[mid];
      if (m[mid].name_hash < name_hash) lo = mid + 1;
      else hi = mid - 1;
    }
  }
  return nullptr;
}

// Meant for an image that isn't playing yet: it clears the voice handles, so voices of a running
// instance would be lost from view. Each draw advances the shared random generator, once for the
// delay and once more for each value marked random.
void Audio_ComputeMacroLayers(MACRO_INSTANCE* in) {
  const int32_t n = AM::UsedLayers(in->macro);
  for (int32_t i = 0; i < n; ++i) {
    const AUDIO_MACRO_LAYER& l = in->macro->layers.get()[i];
    MACRO_LAYER_STATE& s = in->layers[i];
    // The intensity's place in the layer's range, held to 0..1: with a range of 20 to 60, an
    // intensity of 50 gives 0.75. An empty or reversed range gives 0 and avoids a division by
    // zero.
    const float e = l.intensity_high > l.intensity_low
                        ? std::clamp((in->intensity - l.intensity_low) / (l.intensity_high - l.intensity_low), 0.0f, 1.0f)
                        : 0.0f;
    s.start_time = l.delay_low + AM::R() * (l.delay_high - l.delay_low);
    // Adds the parts that are switched on to the base. A base of 1.0 that follows -0.5 to 0.5 at e
    // = 0.75 gives 1.25, before any random part.
    auto value = [&](float base, int32_t follows, float fl, float fh, int32_t random, float rl, float rh) {
      float v = base;
      if (follows) v += fl + (fh - fl) * e;
      if (random) v += rl + AM::R() * (rh - rl);
      return v;
    };
    s.volume = value(l.volume, l.volume_follows, l.volume_follow_low, l.volume_follow_high, l.volume_random,
                     l.volume_random_low, l.volume_random_high);
    s.pitch = value(l.pitch, l.pitch_follows, l.pitch_follow_low, l.pitch_follow_high, l.pitch_random,
                    l.pitch_random_low, l.pitch_random_high);
    s.cutoff = value(l.cutoff, l.cutoff_follows, l.cutoff_follow_low, l.cutoff_follow_high, l.cutoff_random,
                     l.cutoff_random_low, l.cutoff_random_high);
    s.voice_a = s.voice_b = nullptr;
    s.second_pending = 0;
  }
}

void Audio_RecordMacroStart(MACRO_INSTANCE* in, MACRO_REPLAY_RECORD* r) {
  *r = {};
  std::memcpy(r->position, in->position, sizeof r->position);
  std::memcpy(r->velocity, in->velocity, sizeof r->velocity);
  r->name_hash = in->macro->name_hash;
  r->intensity = in->intensity;
  const int32_t n = AM::UsedLayers(in->macro);
  for (int32_t i = 0; i < AUDIO_MACRO_MAX_LAYERS; ++i) {
    const AUDIO_MACRO_VARIATION* v = i < n ? in->macro->layers.get()[i].variation.get() : nullptr;
    // 0xFF marks places beyond the used layers; a used layer without a variation record stores 0.
    r->variations[i] = i < n ? uint8_t(v ? v->current : 0) : 0xFF;
  }
  r->positioned = in->positioned;
  r->near_listener = in->near_listener;
  // The instance plays from these copied numbers, so a later start that advances the shared record
  // can't change a layer still waiting for its delay.
  std::memcpy(in->variations, r->variations, sizeof in->variations);
}

MACRO_INSTANCE* Audio_FindFreeMacroInstance() {
  for (MACRO_INSTANCE& in : AM::instances)
    if (!in.macro) return &in;
  return nullptr;
}

// Returns null for a null macro or when all slots are taken, and the end callback is then never
// called. A returned instance is valid until it ends; after that its slot may serve another macro.
MACRO_INSTANCE* Audio_StartMacro(const AUDIO_MACRO* macro, const float* position, const float* velocity,
                                 float intensity, MACRO_END_CALLBACK end_callback, void* end_data) {
  if (!macro) return nullptr;
  MACRO_INSTANCE image{};
  const float origin[4] = {0, 0, 0, 1}, zero[4] = {0, 0, 0, 0};
  std::memcpy(image.position, position ? position : origin, sizeof image.position);
  std::memcpy(image.velocity, velocity ? velocity : zero, sizeof image.velocity);
  image.macro = macro;
  image.end_callback = end_callback;
  image.end_data = end_data;
  image.intensity = intensity;
  // 3-D needs both a position and a velocity; a position alone is still used for the listener test
  // below.
  image.positioned = position && velocity;
  image.first_update = 1;
  image.started_in_match = AM::MatchUpdating();
  if (position) {
    float listener[4] = {0, 0, 0, 1};
    Audio_GetListenerPosition(listener);
    // Distance on the floor plane only, height ignored. An offset of 120 and 150 gives 14400 +
    // 22500 = 36900, below 40000, so the macro counts as near and its layers play without 3-D.
    const float dx = image.position[0] - listener[0], dz = image.position[2] - listener[2];
    if (dx * dx + dz * dz < AUDIO_MACRO_NEAR_SQUARED) image.near_listener = 1;
  }
  Audio_ComputeMacroLayers(&image);
  MACRO_REPLAY_RECORD record;
  Audio_RecordMacroStart(&image, &record);
  bool recordable = true;
  for (int32_t i = 0; i < AM::UsedLayers(macro); ++i) recordable = recordable && macro->layers.get()[i].recordable;
  // Captured before a slot is sought, so the start is recorded even when no instance is free. A
  // single layer that isn't recordable keeps the whole macro out.
  if (recordable) Audio_CaptureReplayRecord(&AM::channel, &record);
  MACRO_INSTANCE* in = Audio_FindFreeMacroInstance();
  if (!in) return nullptr;
  *in = image;
  return in;
}

void Audio_UpdateMacros(int32_t replay_hold, float dt) {
  // The first update after a hold ends is skipped whole, so its dt never reaches the instance
  // clocks. During the hold itself the instances go on updating.
  if (AM::hold && !replay_hold) {
    AM::hold = 0;
    return;
  }
  AM::hold = replay_hold;
  for (MACRO_INSTANCE& in : AM::instances)
    if (in.macro) AM::UpdateInstance(&in, dt);
}

void Audio_UpdateMacrosStep(float dt) { Audio_UpdateMacros(0, dt); }

// Only stores the value; playing 3-D voices receive it at the next update.
void Audio_SetMacroPosition(MACRO_INSTANCE* in, const float* p) {
  if (in && p) std::memcpy(in->position, p, sizeof in->position);
}
void Audio_SetMacroVelocity(MACRO_INSTANCE* in, const float* v) {
  if (in && v) std::memcpy(in->velocity, v, sizeof in->velocity);
}

// Ends every instance at once, and each one's end callback is run by Free.
void Audio_StopMacros() {
  for (MACRO_INSTANCE& in : AM::instances) {
    if (!in.macro) continue;
    AM::StopLayers(&in);
    AM::Free(&in);
  }
}

// Unlike Audio_StopMacros, this clears the instances without stopping voices or running end
// callbacks, and it empties the bank list without returning the banks to their stored form.
void Audio_ResetMacros() {
  AM::hold = 0;
  AM::banks = nullptr;
  for (MACRO_INSTANCE& in : AM::instances) in = MACRO_INSTANCE{};
  Audio_LinkReplayChannel(&AM::channel);
}

AUDIO_REPLAY_CHANNEL* Audio_GetMacroReplayChannel() { return &AM::channel; }

void Audio_OnMacroVoiceEnd(AUDIO_VOICE* voice, int32_t code, void* state) {
  auto* s = static_cast<MACRO_LAYER_STATE*>(state);
  // Code 0 leaves the handles alone. Any other code lifts the protection set in StartLayer and
  // clears the matching handle, which lets UpdateInstance see that the layer is done. Comparing
  // the voice first keeps a late call from clearing a newer voice.
  if (code == 0 || !s) return;
  Audio_UnprotectVoices(voice);
  if (s->voice_a == voice) s->voice_a = nullptr;
  if (s->voice_b == voice) s->voice_b = nullptr;
}

// Builds the image as Audio_StartMacro does, but captures no new record and sets no end callback.
// started_in_match stays 0, so the clock of a replayed macro stands still while the match is
// updating.
MACRO_INSTANCE* Audio_ReplayMacroStart(const MACRO_REPLAY_RECORD* r, int32_t skip) {
  if (skip || !r || Audio_IsReplayAudioMuted()) return nullptr;
  const AUDIO_MACRO* macro = Audio_FindMacro(r->name_hash);
  if (!macro) return nullptr;
  MACRO_INSTANCE image{};
  std::memcpy(image.position, r->position, sizeof image.position);
  std::memcpy(image.velocity, r->velocity, sizeof image.velocity);
  image.macro = macro;
  image.intensity = r->intensity;
  image.positioned = r->positioned;
  std::memcpy(image.variations, r->variations, sizeof image.variations);
  image.first_update = 1;
  Audio_ComputeMacroLayers(&image);
  MACRO_INSTANCE* in = Audio_FindFreeMacroInstance();
  if (!in) return nullptr;
  *in = image;
  return in;
}

void Audio_AdvanceVariation(const AUDIO_MACRO_LAYER* layer) {
  AUDIO_MACRO_VARIATION* v = layer ? layer->variation.get() : nullptr;
  if (!v) return;
  // Tries the next number, then 0, then 1, and takes the first that exists as a sound. A family of
  // 01 to 03 goes from 3 to 1, since 4 and 0 are not found; if none exists the number stays.
  for (int32_t n : {v->current + 1, 0, 1})
    if (Util_FindResourceItem(0, Audio_MacroVariationHash(v->base_hash, n), AUDIO_SOUND_RESOURCE_TYPE, nullptr)) {
      v->current = n;
      return;
    }
}

// The whole array of AUDIO_MACRO_INSTANCE_COUNT slots, free ones included; those have a null
// macro.
MACRO_INSTANCE* Audio_GetMacroInstances() { return AM::instances; }
