// The venue's looping ambience in play types 4 and 5: one entry of an
// ambience bank chosen by the venue's ambience index, with a default bank
// for street venues and one for all others, on a single looping segment
// of the "StreetAmbience" stream; street venues can add one resident
// sound. Started, updated and stopped with the match. Main thread only.
#pragma once
#include <cstdint>

class AUDIOSTREAM_SEQUENCE;

constexpr uint32_t ARENA_VENUE_AMBIENCE_BANK = 0xE5CFC781u;
constexpr uint32_t ARENA_STREET_AMBIENCE_BANK = 0x45B1313Bu;
constexpr uint32_t ARENA_DEFAULT_AMBIENCE_BANK = 0x26610401u;
constexpr int32_t ARENA_AMBIENCE_EXTRA_SOUND = 39;

// What the ambience reads of the game. A null venue word is no venue.
struct VENUE_AMBIENCE_SERVICES {
  int32_t (*play_type)() = nullptr;
  int32_t (*league_mode)() = nullptr;
  int32_t (*venue_word)(uint32_t* word) = nullptr;  // 1 with the venue's word
  int32_t (*local_option_e_one)() = nullptr;
  // An ambience bank's entry count, -1 when the bank is not loaded.
  int32_t (*bank_entry_count)(uint32_t bank) = nullptr;
};
void Arena_SetVenueAmbienceServices(const VENUE_AMBIENCE_SERVICES* services);
const VENUE_AMBIENCE_SERVICES& Arena_GetVenueAmbienceServices();

// A stream bank's entry count in the loaded packages, -1 when it is not
// loaded or damaged.
int32_t Arena_GetLoadedAmbienceBankEntryCount(uint32_t bank);

// The venue word's ambience index (bits 11-16, signed; -1 when all six
// bits are set) and whether its kind (bits 22-24) is 3, 4 or 5.
int32_t Arena_GetVenueAmbienceIndex(uint32_t venue_word);
int32_t Arena_IsStreetVenueWord(uint32_t venue_word);

struct VENUE_AMBIENCE_CHOICE {
  uint32_t bank;  // 0 none
  int32_t entry;
};
// The bank and entry for a venue (bank 0 when no bank is loaded).
VENUE_AMBIENCE_CHOICE Arena_ChooseAmbience(uint32_t venue_word);

void Arena_StartAmbience();
void Arena_UpdateAmbience();
void Arena_StopAmbience();
int32_t Arena_IsAmbienceActive();
// The choice the last start played (bank 0 when none).
VENUE_AMBIENCE_CHOICE Arena_GetAmbienceChoice();
int32_t Arena_IsAmbienceStreamPlaying();
AUDIOSTREAM_SEQUENCE* Arena_GetAmbienceSequence();
