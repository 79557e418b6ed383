// The arena's speech data: the two audio package contexts, the speech-bank
// schedule that says which bank and index build which lookup, the 21
// aggregate lookups the commentary, crowd, music, ambience and
// public-address code ask by index, and the speech phase and blocked word.
// The schedule is outside bytes: a name reference outside the item, a
// count past its size, a slot above 20 or a kind above 3 refuses it whole
// (no lookups, no speech). Main thread only (packages load on the loading
// thread; the lookups are built after loading completed).
#pragma once
#include <cstdint>

class SPEECH_LOOKUP;
class SPEECH_AGGREGATE_LOOKUP;

constexpr uint32_t ARENA_FIRST_AUDIO_CONTEXT = 0x784093D3u;
constexpr uint32_t ARENA_SECOND_AUDIO_CONTEXT = 0x7E1E7573u;
constexpr uint32_t SPEECH_BANK_SCHEDULE_NAME = 0x41347E2Eu;
constexpr uint32_t SPEECH_BANK_SCHEDULE_TYPE = 0xFF882772u;
constexpr uint32_t SPEECH_BANK_RESOURCE_TYPE = 0x61DF2234u;
constexpr int32_t SPEECH_SCHEDULE_SLOTS = 21;
constexpr int32_t SPEECH_SCHEDULE_MAX_ENTRIES = 64;

// The stored entry: two self-relative references to wide names, the slot
// and the kind (0 speech stream index, 1 mapping table, 2 event-response
// table stored whole, 3 event-response table over an index resource).
struct SPEECH_BANK_SCHEDULE_ENTRY {
  uint32_t bank_name;
  uint32_t index_name;
  uint32_t slot;
  uint32_t kind;
};
static_assert(sizeof(SPEECH_BANK_SCHEDULE_ENTRY) == 16, "a schedule entry is 16 bytes");
struct SPEECH_BANK_SCHEDULE {
  uint32_t count;
  SPEECH_BANK_SCHEDULE_ENTRY entries[1];
};
static_assert(sizeof(uint32_t) + sizeof(SPEECH_BANK_SCHEDULE_ENTRY) == 20, "count then entries");

// Index resource types by kind.
constexpr uint32_t SPEECH_SCHEDULE_INDEX_TYPES[4] = {0x2AA494E0u, 0xB2B7D680u, 0xEA308DD4u, 0xB3C71121u};

// An entry as read: the name hashes of its two names, slot and kind.
struct SPEECH_SCHEDULE_ROW {
  uint32_t bank_hash;
  uint32_t index_hash;
  uint32_t slot;
  uint32_t kind;
};
// The entry count with up to `capacity` rows filled, or -1 when the
// schedule is damaged (the reason in Arena_GetSpeechScheduleError).
int32_t Arena_ReadSpeechBankSchedule(const uint8_t* data, uint32_t size, SPEECH_SCHEDULE_ROW* rows,
                                     int32_t capacity);
const char* Arena_GetSpeechScheduleError();

// Packages. Patchable audio into the first context (phase 1, lookups
// built); the mode audio into the second: "legends_audio.iff" for play
// type 6, else "patchableaudio.iff".
void Arena_LoadPatchableAudio();
void Arena_LoadModeAudio();
void Arena_UnloadPatchableAudio();
void Arena_UnloadModeAudio();
// The package the mode audio asks for (no load).
const char16_t* Arena_GetModeAudioPackage(int32_t play_type);

// Lookups: rebuilt from the loaded schedule (none loaded: empty slots).
void Arena_BuildSpeechLookups();
// One entry; 1 when it added a lookup to its slot.
int32_t Arena_BuildSpeechLookup(int32_t entry, const SPEECH_SCHEDULE_ROW& row);
void Arena_ReleaseSpeechLookups();
// Aggregate 0..20; the empty lookup for any other index, negative ones too.
SPEECH_LOOKUP* Arena_GetSpeechLookup(int32_t index);
SPEECH_LOOKUP* Arena_GetCommentaryLookup();
// How many lookups the last build made (schedule entries that bound).
int32_t Arena_GetBuiltSpeechLookupCount();
// The schedule's own entry count as last built (-1 damaged, 0 none).
int32_t Arena_GetSpeechScheduleCount();

// Phase and blocked word.
void Arena_ResetSpeechState();
int32_t Arena_IsSpeechBlocked();
int32_t Arena_GetSpeechPhase();
void Arena_SetSpeechPhase(int32_t phase);

// What the speech data reads of the game.
struct ARENA_SPEECH_SERVICES {
  int32_t (*play_type)() = nullptr;
  int32_t (*play_type_option)() = nullptr;
  int32_t (*drill_flag_set)(uint32_t mask) = nullptr;
  void (*reset_speech)() = nullptr;
};
void Arena_SetSpeechServices(const ARENA_SPEECH_SERVICES* services);
const ARENA_SPEECH_SERVICES& Arena_GetSpeechServices();
// 0 for play type 3 with an option other than 1, or when the drill flag
// 0x400000 is set; else 1.
int32_t Arena_IsSpeechAllowed();
