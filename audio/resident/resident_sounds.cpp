/*
 * Plays numbered arena sounds from a fixed table of records and fills that table from banks of
 * named sample data. Selecting a group mask loads banks: each entry gets a volume bus, a first
 * data request and a pre-play hook on its record. A play captures itself for replays, runs the
 * hook, which requests the data of the record's current variation again, and then starts a voice
 * chain. The voice's end callback finds the caller's handle through a table keyed by voice index.
 * Replay channels feed captured records back into the same play functions. Records must be reset
 * at start-up before banks load, since the reset wipes state, hooks and names.
 */
#include "audio/resident/resident_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sound/positioned_sounds.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/sound_requests.h"
#include "audio/system/audio_services.h"
#include "audio/system/replay_channels.h"
#include "audio/system/startup_objects.h"
#include "audio/voice/voice_engine.h"
#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/resource/resource_registry.h"

namespace resident_sounds_local {
// Built by its constructors (g++ leaves a constinit array of these
// self-linked records unbuilt in zeroed memory).
AUDIO_RESIDENT_SOUND records[AUDIO_RESIDENT_COUNT];
// The handle of each playing resident chain, by its head voice's index:
// the voice layer's callback word is too narrow for a pointer.
SOUND_HANDLE* voice_handles[AUDIO_VOICE_COUNT] = {};
// The mask last given to Audio_SetResidentBankGroups. The next change uses it to decide which
// banks to clear.
uint32_t group_mask = 0;

// Tuning levels of the crowd loop banks.
const float kWipe = 0.7f, kCheer = 0.868f, kScream = 0.843f, kFull = 1.0f, kStick = 0.6f;

// The bus stays null here, because BindEntryBuses fills it in during static initialisation.
constexpr AUDIO_RESIDENT_BANK_ENTRY Entry(int32_t index, const char16_t* name, int32_t category, const float* ref,
                                          int32_t loop) {
  return {index, name, category, ref, loop, nullptr};
}

// One bus per entry, in the order of the bank table: ticker, inside loops, dunk-contest loops,
// effects, 47 in all. An entry added to a bank must be counted here and in that bank's count, or
// BindEntryBuses runs past the end of this array.
MIX_BUS entry_buses[1 + 11 + 11 + 24];

AUDIO_RESIDENT_BANK_ENTRY ticker[] = {Entry(85, u"score-ticker", 1, nullptr, 0)};
// The list is expanded twice so that each loop bank owns its entries and therefore its buses. Both
// copies use the same record indices, so if both banks load, the later one takes over those
// records.
#define CROWD_LOOP_ENTRIES                                                                             \
  Entry(3, u"kavwipe", 1, &kWipe, 0), Entry(43, u"crowd-cheer-loop", 3, &kCheer, 1),                  \
      Entry(44, u"crowd-scream-loop", 3, &kScream, 1), Entry(45, u"crowd-clap-loop", 3, &kFull, 1),   \
      Entry(46, u"crowd-boo-loop", 3, &kFull, 1), Entry(47, u"crowd-stomp-loop", 3, &kFull, 1),       \
      Entry(50, u"crowd-tstick-loop", 3, &kStick, 1), Entry(48, u"crowd-lferumble-loop", 3, &kFull, 1), \
      Entry(75, u"horn-24-second", 4, &kFull, 0), Entry(76, u"horn-period", 4, &kFull, 0),            \
      Entry(78, u"ref-whistle", 4, &kFull, 0)
AUDIO_RESIDENT_BANK_ENTRY loops_inside[] = {CROWD_LOOP_ENTRIES};
AUDIO_RESIDENT_BANK_ENTRY loops_dunk[] = {CROWD_LOOP_ENTRIES};
#undef CROWD_LOOP_ENTRIES
// These fill records 51 to 74. Front or rear placement follows from the index ranges tested by
// Audio_IsFrontResident and Audio_IsRearResident, not from the name, so changing an index can move
// a sound.
AUDIO_RESIDENT_BANK_ENTRY effects[] = {
    Entry(53, u"cwd-cheer-sml-front", 4, &kFull, 0), Entry(54, u"cwd-cheer-med-front", 4, &kFull, 0),
    Entry(55, u"cwd-cheer-lrg-front", 4, &kFull, 0), Entry(51, u"cwd-ahh-front", 4, &kFull, 0),
    Entry(52, u"cwd-boo-front", 4, &kFull, 0),       Entry(56, u"cwd-freethrow-front", 4, &kFull, 0),
    Entry(63, u"cwd-cheer-explode", 4, &kFull, 0),   Entry(64, u"cwd-small-ahh-front", 4, &kFull, 0),
    Entry(65, u"cwd-rmp-sml", 4, &kFull, 0),         Entry(66, u"cwd-rmp-med", 4, &kFull, 0),
    Entry(67, u"cwd-rmp-lrg", 4, &kFull, 0),         Entry(68, u"cwd-rmp-brk-med", 4, &kFull, 0),
    Entry(69, u"cwd-rmp-brk-lrg", 4, &kFull, 0),     Entry(70, u"cwd-rmp-cnc-med", 4, &kFull, 0),
    Entry(71, u"cwd-rmp-cnc-lrg", 4, &kFull, 0),     Entry(72, u"cwd-rmp-hsc-lrg", 4, &kFull, 0),
    Entry(73, u"cwd-rmp-fast", 4, &kFull, 0),        Entry(74, u"cwd-rmp-shoot", 4, &kFull, 0),
    Entry(59, u"cwd-cheer-sml-rear", 4, &kFull, 0),  Entry(60, u"cwd-cheer-med-rear", 4, &kFull, 0),
    Entry(61, u"cwd-cheer-lrg-rear", 4, &kFull, 0),  Entry(57, u"cwd-ahh-rear", 4, &kFull, 0),
    Entry(58, u"cwd-boo-rear", 4, &kFull, 0),        Entry(62, u"cwd-freethrow-rear", 4, &kFull, 0),
};

// The second field holds the group bits in which a bank is wanted. Mask 4, for example, selects
// the ticker, the inside loops and the effects: 1 + 11 + 24 = 36 records. Mask 2 selects the
// ticker alone.
AUDIO_RESIDENT_BANK banks[AUDIO_RESIDENT_BANK_COUNT] = {
    {nullptr, 2 | 4 | 8, ticker, 1},
    {u"crowd_loops_inside", 4, loops_inside, 11},
    {u"crowd_loops_dunkcontest", 8, loops_dunk, 11},
    {nullptr, 4 | 8, effects, 24},
};

// Each entry owns one bus of the table (its volume chain).
bool BindEntryBuses() {
  // The counter runs on across the banks, so no two entries share a bus: the ticker gets bus 0,
  // the inside loops 1 to 11, the dunk-contest loops 12 to 22 and the effects 23 to 46.
  int32_t n = 0;
  for (AUDIO_RESIDENT_BANK& b : banks)
    for (int32_t i = 0; i < b.count; ++i) b.entries[i].bus = &entry_buses[n++];
  return true;
}
// The variable exists only to run the binding during static initialisation. It must stay below the
// bank table and the bus array, because objects in one source file are initialised in the order of
// their definitions.
const bool buses_bound = BindEntryBuses();

// Gives the parent bus for an entry's own bus. Category 0 and unknown values give null, so the
// entry's bus then has no parent.
MIX_BUS* CategoryBus(int32_t category) {
  switch (category) {
    case 1: return Audio_GetEffectsBus();
    case 2: return Audio_GetArenaBus();
    case 3: return Audio_GetCrowdBus();
    case 4: return Audio_GetCrowdReactionsBus();
    case 5: return Audio_GetAnnouncerBus();
    default: return nullptr;
  }
}

// Also used on a stack record by Audio_PlaySoundItemAt. The bus index becomes -1, unlike the 0 of
// the field's initialiser, so that a voice started from a reset record sets no send levels.
void ResetRecord(AUDIO_RESIDENT_SOUND& r) {
  r.state = 0;
  r.index = 0;
  r.bus_index = -1;
  r.looping = 0;
  r.pre_play = nullptr;
  r.pre_play_data = nullptr;
  r.volume_chain = nullptr;
  r.spare = 0;
  AUDIO_STATIC_SOUND& s = r.sound;
  // A link pointing to itself is an empty list. Resetting a record whose voice list is in use
  // would cut it off from those voices, so the teardown checks for that first.
  s.prev = s.next = &s;
  s.voices.prev = s.voices.next = &s.voices;
  s.owner = nullptr;
  s.item = nullptr;
  s.data = nullptr;
  std::memset(s.name, 0, sizeof s.name);
  s.ready_callback = nullptr;
  s.ready_data = nullptr;
  s.current_variation = 0;
  s.previous_variation = 0;
}

bool Recorded(int32_t index) { return Audio_IsResidentPlayRecorded(index) != 0; }

// The limit leaves out the terminator, so the output needs room for max_chars + 1 characters. A
// null name gives an empty string, and a longer name is cut.
void CopyName(char16_t* out, const char16_t* name, int32_t max_chars) {
  int32_t i = 0;
  for (; name && name[i] && i < max_chars; ++i) out[i] = name[i];
  out[i] = 0;
}

// The fourth component is 1 to match the listener's, so their difference adds nothing to the
// distance in Audio_ComputeSoundPlacement.
void FourFrom3(const float* xyz, float* out) {
  out[0] = xyz[0];
  out[1] = xyz[1];
  out[2] = xyz[2];
  out[3] = 1.0f;
}

// Balance for plays without a world position: 1 for indices 51 to 56, 0 for 57 to 62, and the
// middle for the rest.
float FrontRearOf(int32_t index) {
  if (Audio_IsFrontResident(index)) return 1.0f;
  if (Audio_IsRearResident(index)) return 0.0f;
  return 0.5f;
}

// Searches by record index, not by position in the bank: index 53 is the first entry of the
// effects bank.
const AUDIO_RESIDENT_BANK_ENTRY* FindEntry(const AUDIO_RESIDENT_BANK* bank, int32_t index) {
  if (!bank) return nullptr;
  for (int32_t i = 0; i < bank->count; ++i)
    if (bank->entries[i].index == index) return &bank->entries[i];
  return nullptr;
}

void PlayAa(const void* r, int32_t skip) { Audio_ReplayResident(static_cast<const RESIDENT_REPLAY_RECORD*>(r), skip); }
void PlayAe(const void* r, int32_t skip) {
  Audio_ReplayResidentAt(static_cast<const RESIDENT_REPLAY_AT_RECORD*>(r), skip);
}
void PlayAs(const void* r, int32_t skip) {
  Audio_ReplaySoundItemAt(static_cast<const SOUND_ITEM_REPLAY_RECORD*>(r), skip);
}
// The order is fixed by use: the play functions capture on channels 0, 1 and 2 by number, and
// Audio_GetResidentReplayChannel hands them out the same way. Each size must match the record type
// its play function casts to.
AUDIO_REPLAY_CHANNEL channels[3] = {
    {{'A', 'a'}, int32_t(sizeof(RESIDENT_REPLAY_RECORD)), &PlayAa},
    {{'A', 'e'}, int32_t(sizeof(RESIDENT_REPLAY_AT_RECORD)), &PlayAe},
    {{'A', 's'}, int32_t(sizeof(SOUND_ITEM_REPLAY_RECORD)), &PlayAs},
};

// The playback flag of the replay channels while a record plays again.
struct PLAYBACK_SCOPE {
  // Tying the flag to a scope ends playback on every return path of the replay function that
  // opened it.
  PLAYBACK_SCOPE() { Audio_BeginReplayPlayback(); }
  ~PLAYBACK_SCOPE() { Audio_EndReplayPlayback(); }
};
}  // namespace resident_sounds_local
namespace RS = resident_sounds_local;

AUDIO_RESIDENT_SOUND* Audio_GetResidentRecord(int32_t index) {
  return index >= 0 && index < AUDIO_RESIDENT_COUNT ? &RS::records[index] : nullptr;
}

int32_t Audio_SetResidentSound(int32_t index, AUDIO_SOUND_DATA* data, int32_t looping, MIX_BUS* volume_chain,
                               AUDIO_RESIDENT_PREPLAY pre_play, const void* pre_play_data, const char16_t* name,
                               int32_t bus_index) {
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!r) return bus_index;
  // Null data leaves the record unplayable but still registered. Its pre-play hook can find the
  // data at a later play and set the state to 1.
  r->state = data ? 1 : 0;
  r->sound.data = data;
  r->looping = looping;
  r->volume_chain = volume_chain;
  r->pre_play = pre_play;
  r->pre_play_data = pre_play_data;
  r->bus_index = bus_index;
  // 63 characters and the terminator; the rest of a longer name is dropped.
  RS::CopyName(r->sound.name, name, 63);
  return bus_index;
}

// The hook has to go along with the state. If it stayed, the next play would run it, and it could
// request the data again and make the cleared record playable. Data, name and volume chain are
// left as they were.
void Audio_ClearResidentSound(int32_t index) {
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!r) return;
  r->state = 0;
  r->pre_play = nullptr;
  r->pre_play_data = nullptr;
}

// Variation 0 is the one whose resource name ends in "_01".
void Audio_ClearResidentVariations() {
  for (AUDIO_RESIDENT_SOUND& r : RS::records) r.sound.current_variation = r.sound.previous_variation = 0;
}

void Audio_ResetStaticSounds() {
  for (AUDIO_RESIDENT_SOUND& r : RS::records) RS::ResetRecord(r);
  // With the handles forgotten, an end report from a voice started earlier finds null and calls
  // nobody.
  std::fill(std::begin(RS::voice_handles), std::end(RS::voice_handles), nullptr);
}

// The hook receives the index stored in the record, so the caller must set it first, as both play
// functions do. Returns 1 if a hook ran.
int32_t Audio_CallResidentPrePlay(AUDIO_RESIDENT_SOUND* record) {
  if (!record || !record->pre_play) return 0;
  record->pre_play(record->index, record->pre_play_data);
  return 1;
}

int32_t Audio_StartResidentVoice(AUDIO_RESIDENT_SOUND* record, float volume, float pan, float front_rear,
                                 float pitch, SOUND_HANDLE* handle, AUDIO_RESIDENT_END_CALLBACK end_callback,
                                 void* end_data, int32_t bus_index) {
  // An empty record counts as a sound that ended at once: the callback runs before this function
  // returns, and the handle's fields are not written. Callers must be ready for a callback during
  // the play call itself.
  if (!record || record->state == 0) {
    if (end_callback) end_callback(end_data, handle);
    return 0;
  }
  const float level = Audio_MapLevel(Audio_GetBusLevel(record->volume_chain, volume));
  // Limits the level to 0..1. The comparison is written so that a NaN also becomes 0.
  const float gain = level > 0.0f ? std::min(level, 1.0f) : 0.0f;
  // Pan and balance arrive as 0..1 while the voice takes -1..1: 0.5 becomes 0, 0 becomes -1 and 1
  // stays 1.
  const float lr = pan * 2.0f - 1.0f, fr = front_rear * 2.0f - 1.0f;
  if (record->state != 1 || !record->sound.data) return 0;
  const AUDIO_SAMPLE_SET set = Audio_GetSampleSet(record->sound.data);
  AUDIO_VOICE* voice = Audio_CreateVoiceList(&set, 0, bus_index, record->looping);
  if (!voice) return 0;
  Audio_ProtectVoices(voice);
  // A chain of two voices is treated as a left and right pair, panned fully to each side. The
  // caller's pan is then ignored, but balance, volume and pitch still apply to it.
  const bool pair = Audio_CountVoices(voice) == 2;
  if (pair) {
    Audio_SetHeadVoicePan(voice, -1.0f);
    Audio_SetHeadVoicePan(Audio_GetSecondVoice(voice), 1.0f);
  }
  // The chain is protected while it is being set up. A one-shot gives that up before it plays, and
  // a looping sound keeps it.
  if (!record->looping) Audio_UnprotectVoices(voice);
  // Stored before the callback is set and the voice is played, so an end report can find its
  // handle. A null handle is stored too, which overwrites whatever an earlier sound left under
  // this voice index.
  RS::voice_handles[voice->index] = handle;
  Audio_SetVoiceCallback(voice, &Audio_OnResidentVoiceEnd, uint32_t(voice->index));
  if (!pair) Audio_SetVoicePan(voice, lr);
  // Without rear speakers the balance is set fully to the front, so nothing is sent to channels
  // that are not there.
  Audio_SetVoiceBalance(voice, Audio_HasRearSpeakers() ? fr : 1.0f);
  Audio_SetVoiceVolume(voice, Audio_MapLevel(gain));
  Audio_SetVoicePitch(voice, Audio_CentsToOctaves(pitch));
  // This is the record's own bus for sends. The bus_index parameter is a different value and goes
  // only to the creation of the voice list.
  if (record->bus_index != -1) {
    Audio_SetVoiceSendLevel(voice, record->bus_index, 1.0f);
    Audio_SetVoiceSendScaled(voice, record->bus_index, 1);
  }
  // The handle is filled before the voices start. It keeps the caller's volume and the volume
  // chain rather than the computed gain, so the level can be worked out again from them.
  if (handle) {
    handle->voice = voice;
    handle->end_callback = end_callback;
    handle->end_data = end_data;
    handle->volume_chain = record->volume_chain;
    handle->volume = volume;
    handle->playing = 1;
    handle->looping = record->looping;
  }
  Audio_PlayVoices(voice);
  return 1;
}

// Every voice of a chain reports its end; the handle is told once.
void Audio_OnResidentVoiceEnd(AUDIO_VOICE*, int32_t code, uint32_t user_data) {
  // Code 0 is not taken as an end. The range check protects the table, since the word is used
  // directly as an index.
  if (code == 0 || user_data >= uint32_t(AUDIO_VOICE_COUNT)) return;
  SOUND_HANDLE* h = RS::voice_handles[user_data];
  // Cleared before the callback runs, for two reasons: a second report finds null, and a callback
  // that starts a new sound on the same voice index does not have its new handle wiped afterwards.
  RS::voice_handles[user_data] = nullptr;
  if (!h || !h->end_callback) return;
  h->playing = 0;
  h->end_callback(h->end_data, h);
}

int32_t Audio_PlayResident(int32_t index, SOUND_HANDLE* handle, float volume,
                           AUDIO_RESIDENT_END_CALLBACK end_callback, void* end_data, int32_t bus_index) {
  // Only the index and the caller's volume are captured, so a replayed play goes through the bus
  // levels in force at that time. Handle and callback are not part of the record.
  if (RS::Recorded(index)) {
    const RESIDENT_REPLAY_RECORD rec = {index, volume};
    Audio_CaptureReplayRecord(&RS::channels[0], &rec);
  }
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!r) return 0;
  // Neither the reset nor Audio_SetResidentSound stores the index, and the pre-play hook uses it
  // to find its bank entry, so it must be set before the hook runs.
  r->index = index;
  Audio_CallResidentPrePlay(r);
  return Audio_StartResidentVoice(r, volume, 0.5f, RS::FrontRearOf(index), 0.0f, handle, end_callback, end_data,
                                  bus_index);
}

// Position and listener must each point to four floats, because the placement reads a fourth
// component. The capture holds the world position and the plain volume, so a replay works out gain
// and pan for its own listener.
int32_t Audio_PlayResidentAt(int32_t index, const float* position, float volume, const float* listener_position,
                             uint16_t listener_heading) {
  if (!position || !listener_position) return 0;
  if (RS::Recorded(index)) {
    const RESIDENT_REPLAY_AT_RECORD rec = {index, volume, {position[0], position[1], position[2]}};
    Audio_CaptureReplayRecord(&RS::channels[1], &rec);
  }
  const AUDIO_SOUND_PLACEMENT p = Audio_ComputeSoundPlacement(position, listener_position, listener_heading);
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!r) return 0;
  r->index = index;
  Audio_CallResidentPrePlay(r);
  return Audio_StartResidentVoice(r, volume * p.gain, p.pan, p.front_rear, 0.0f, nullptr, nullptr, nullptr, -1);
}

int32_t Audio_PlaySoundItemAt(const float* position, const char16_t* name, float volume, float pitch,
                              const float* listener_position, uint16_t listener_heading) {
  if (!position || !name || !listener_position) return 0;
  SOUND_ITEM_REPLAY_RECORD rec = {};
  // The copy cut to 31 characters is also the one hashed below, so the first play and its replay
  // look up the same key even for a longer name.
  RS::CopyName(rec.name, name, 31);
  rec.volume = volume;
  rec.pitch = pitch;
  std::memcpy(rec.position, position, sizeof rec.position);
  Audio_CaptureReplayRecord(&RS::channels[2], &rec);
  const AUDIO_SOUND_PLACEMENT p = Audio_ComputeSoundPlacement(position, listener_position, listener_heading);
  void* data = Util_FindResource(AUDIO_SOUND_DATA_KIND, 0, Util_HashWideString(rec.name, KZHASH_NO_LIMIT),
                                 AUDIO_SOUND_RESOURCE_TYPE, 0, nullptr, 0);
  // A record on the stack is enough because no handle is passed and so nothing keeps a pointer to
  // it. If the resource was not found, the state is 0 and the start returns 0.
  AUDIO_RESIDENT_SOUND temporary;
  RS::ResetRecord(temporary);
  temporary.state = data ? 1 : 0;
  temporary.volume_chain = Audio_GetEffects1Bus();
  temporary.sound.data = static_cast<AUDIO_SOUND_DATA*>(data);
  // Distance gain and pan come from the placement, while the balance is fixed at the front.
  return Audio_StartResidentVoice(&temporary, volume * p.gain, p.pan, 1.0f, pitch, nullptr, nullptr, nullptr, -1);
}

AUDIO_SOUND_PLACEMENT Audio_ComputeSoundPlacement(const float* position, const float* listener,
                                                  uint16_t heading) {
  float d[4];
  // The vector runs from the sound to the listener, so a sound straight ahead gives a vector
  // pointing backwards. The signs of the sine and cosine below depend on this.
  for (int i = 0; i < 4; ++i) d[i] = listener[i] - position[i];
  const float r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
  AUDIO_SOUND_PLACEMENT p = {1.0f, 0.5f, 0.5f};
  const float R = AUDIO_PLACEMENT_REFERENCE;
  // This equals R / r, since 3.321928 is log2(10). At twice the reference distance, 1219.2 cm, the
  // exponent is -1 and the gain 0.5. Inside 609.6 cm the gain stays 1.
  if (r >= R) p.gain = std::exp2(-(std::log10(r) - std::log10(R)) * 3.321928f);
  // Closer than 91.44 cm the direction changes too quickly to be of use, so pan and balance stay
  // in the middle. This also keeps a zero vector away from the arctangent.
  if (r < AUDIO_PLACEMENT_NEAR) return p;
  // Both angles count 65536 units to a full turn, and the factor is 2 pi / 65536. A difference of
  // a quarter turn has sine 1 and gives pan 0, left; half a turn has cosine -1 and gives balance
  // 1, front.
  const float a = (float(heading) - Util_Atan2Angle16(d[0], d[2])) * 9.58738e-5f;
  p.pan = std::clamp((1.0f - std::sin(a)) * 0.5f, 0.0f, 1.0f);
  p.front_rear = std::clamp((1.0f - std::cos(a)) * 0.5f, 0.0f, 1.0f);
  return p;
}

// ---- banks ----

const AUDIO_RESIDENT_BANK* Audio_GetResidentBanks() { return RS::banks; }

// Variations count from 0 and names from 01: variation 0 of "crowd-boo-loop" hashes
// "crowd-boo-loop_01", and variation 11 ends in "_12". The number is held to 0..99, so it stays at
// two digits.
uint32_t Audio_ResidentVariationHash(int32_t variation, const char16_t* base_name) {
  char16_t name[64];
  int32_t n = 0;
  // 59 characters, the underscore, two digits and the terminator make 63, which fits the buffer of
  // 64.
  for (; base_name && base_name[n] && n < 59; ++n) name[n] = base_name[n];
  const int32_t v = std::clamp(variation + 1, 0, 99);
  name[n++] = u'_';
  name[n++] = char16_t(u'0' + v / 10);
  name[n++] = char16_t(u'0' + v % 10);
  name[n] = 0;
  return Util_HashWideString(name, KZHASH_NO_LIMIT);
}

AUDIO_SOUND_DATA* Audio_RequestResidentVariation(int32_t variation, const char16_t* base_name,
                                                 KZRESOURCECONTEXT** out_context, RESOURCE_ITEM** out_item) {
  return static_cast<AUDIO_SOUND_DATA*>(Audio_RequestSound(nullptr, Audio_ResidentVariationHash(variation, base_name),
                                                           AUDIO_RESIDENT_REQUEST_PRIORITY, nullptr, nullptr,
                                                           out_context, out_item));
}

// Looks for the item under the same hash that the request uses, without asking for its data.
int32_t Audio_ResidentVariationExists(int32_t variation, const char16_t* base_name) {
  return Util_FindResourceItem(0, Audio_ResidentVariationHash(variation, base_name), AUDIO_SOUND_RESOURCE_TYPE,
                               nullptr)
             ? 1
             : 0;
}

// The bank pointer is stored in each record as hook data, so the bank and its entries must outlive
// the records' registration. The bus is set up before the record that takes it as its volume
// chain.
void Audio_LoadResidentBank(const AUDIO_RESIDENT_BANK* bank) {
  if (!bank) return;
  for (int32_t i = 0; i < bank->count; ++i) {
    const AUDIO_RESIDENT_BANK_ENTRY& e = bank->entries[i];
    MIX_BUS* parent = RS::CategoryBus(e.category);
    if (e.volume_ref)
      Audio_InitBusRef(e.bus, e.volume_ref, parent);
    else
      Audio_InitBus(e.bus, parent, 1.0f);
    // Asks for the first variation so that data is on its way before the first play. It may still
    // be null here; the hook asks again at each play.
    AUDIO_SOUND_DATA* data = Audio_RequestResidentVariation(0, e.base_name, nullptr, nullptr);
    Audio_SetResidentSound(e.index, data, e.looping, e.bus, &Audio_OnResidentPrePlay, bank, e.base_name, -1);
  }
}

// Clearing comes first because banks share record indices. Going from mask 4 to 8, both loop banks
// use record 43, and clearing after loading would empty what had just been filled. Passing the
// same mask again reloads its banks, and 0 clears them all.
void Audio_SetResidentBankGroups(uint32_t mask) {
  for (int32_t b = AUDIO_RESIDENT_BANK_COUNT - 1; b >= 0; --b)
    if (RS::banks[b].group_mask & RS::group_mask)
      for (int32_t i = 0; i < RS::banks[b].count; ++i) Audio_ClearResidentSound(RS::banks[b].entries[i].index);
  for (const AUDIO_RESIDENT_BANK& b : RS::banks)
    if (b.group_mask & mask) Audio_LoadResidentBank(&b);
  RS::group_mask = mask;
}

uint32_t Audio_GetResidentBankGroups() { return RS::group_mask; }

void Audio_InitResidentBankGroups() {
  // No bank has group bit 1, so the call below finds nothing to clear and loads only the ticker
  // bank.
  RS::group_mask = 1;
  Audio_SetResidentBankGroups(2);
}

void Audio_OnResidentPrePlay(int32_t index, const void* bank_data) {
  const auto* bank = static_cast<const AUDIO_RESIDENT_BANK*>(bank_data);
  const AUDIO_RESIDENT_BANK_ENTRY* e = RS::FindEntry(bank, index);
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!e || !r) return;
  AUDIO_STATIC_SOUND& s = r->sound;
  // Saved before the fallback below, so Audio_ReloadResidentVariation can return to the value the
  // record held when this play began.
  s.previous_variation = s.current_variation;
  // Wraps a number past the last variation to the first. With "_01" to "_03" present, a current
  // variation of 3 looks for "_04", finds nothing and becomes 0.
  if (!Audio_ResidentVariationExists(s.current_variation, e->base_name)) s.current_variation = 0;
  s.data = Audio_RequestResidentVariation(s.current_variation, e->base_name, nullptr, nullptr);
  // A record whose first data was late becomes playable once it arrives.
  r->state = s.data ? 1 : 0;
}

AUDIO_SOUND* Audio_LoadResidentVariation(int32_t index, const char16_t* base_name, KZRESOURCECONTEXT** out_context,
                                         RESOURCE_ITEM** out_item) {
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!r) return nullptr;
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = nullptr;
  // Called for the context and item it reports; the returned data is not used. Both locals start
  // as null, so the outputs are defined and the load is skipped if the request fills neither.
  Audio_RequestResidentVariation(r->sound.current_variation, base_name, &context, &item);
  if (out_context) *out_context = context;
  if (out_item) *out_item = item;
  return context && item ? Audio_LoadSound(context, item, 0, nullptr, nullptr) : nullptr;
}

AUDIO_SOUND* Audio_ReloadResidentVariation(int32_t index, const char16_t* base_name,
                                           KZRESOURCECONTEXT** out_context, RESOURCE_ITEM** out_item) {
  AUDIO_RESIDENT_SOUND* r = Audio_GetResidentRecord(index);
  if (!r) return nullptr;
  // This changes the record itself, so later plays also start from the restored variation.
  r->sound.current_variation = r->sound.previous_variation;
  return Audio_LoadResidentVariation(index, base_name, out_context, out_item);
}

// ---- replays ----

void Audio_ReplayResident(const RESIDENT_REPLAY_RECORD* rec, int32_t skip) {
  if (skip || !rec) return;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  // Either service pointer may be null. A missing instant-replay query counts as no instant
  // replay, and a missing audio query counts as replay audio off.
  const bool instant = sv.Replay_IsInstantReplayActive && sv.Replay_IsInstantReplayActive();
  // During an instant replay the sound plays only with replay audio on. Outside one, that setting
  // is not consulted.
  if (instant && !(sv.Replay_IsReplayAudioOn && sv.Replay_IsReplayAudioOn())) return;
  RS::PLAYBACK_SCOPE scope;
  Audio_PlayResident(rec->index, nullptr, rec->volume, nullptr, nullptr, -1);
}

void Audio_ReplayResidentAt(const RESIDENT_REPLAY_AT_RECORD* rec, int32_t skip) {
  if (skip || !rec) return;
  RS::PLAYBACK_SCOPE scope;
  // The listener is read now, not taken from the record, so the sound is placed for the current
  // view.
  float listener[4] = {0, 0, 0, 1}, position[4];
  Audio_GetListenerPosition(listener);
  RS::FourFrom3(rec->position, position);
  Audio_PlayResidentAt(rec->index, position, rec->volume, listener, Audio_GetListenerHeading());
}

void Audio_ReplaySoundItemAt(const SOUND_ITEM_REPLAY_RECORD* rec, int32_t skip) {
  if (skip || !rec) return;
  RS::PLAYBACK_SCOPE scope;
  float listener[4] = {0, 0, 0, 1}, position[4];
  Audio_GetListenerPosition(listener);
  RS::FourFrom3(rec->position, position);
  char16_t name[32];
  RS::CopyName(name, rec->name, 31);  // a stored record need not end in a NUL
  Audio_PlaySoundItemAt(position, name, rec->volume, rec->pitch, listener, Audio_GetListenerHeading());
}

void Audio_LinkResidentReplayChannels() {
  // The replay system receives pointers into the static table, so the entries must stay where they
  // are.
  for (AUDIO_REPLAY_CHANNEL& c : RS::channels) Audio_LinkReplayChannel(&c);
}

AUDIO_REPLAY_CHANNEL* Audio_GetResidentReplayChannel(int32_t which) {
  return which >= 0 && which < 3 ? &RS::channels[which] : nullptr;
}

// The front free-throw crowd sound (56) and the score ticker (85) are left out of replays.
int32_t Audio_IsResidentPlayRecorded(int32_t index) { return index == 56 || index == 85 ? 0 : 1; }
int32_t Audio_IsFrontResident(int32_t index) { return index >= 51 && index <= 56 ? 1 : 0; }
int32_t Audio_IsRearResident(int32_t index) { return index >= 57 && index <= 62 ? 1 : 0; }

// Resetting a record empties its voice list by pointing it at itself, so only records with no
// voices on the list are reset.
void Audio_TearDownResidentSounds() {
  // A record still sounding keeps its links (the voices' shutdown lets go).
  for (int32_t i = AUDIO_RESIDENT_COUNT - 1; i >= 0; --i)
    if (RS::records[i].sound.voices.Empty()) RS::ResetRecord(RS::records[i]);
}
