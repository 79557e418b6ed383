// The save summary: one record describing the user's current game for the
// save and load screens (the career player, the user's team and its
// standing, a 512 x 512 picture), written at the front of a save and read
// back. Every field of its saved form sits at a fixed offset; wide texts lie
// on even offsets, so the career-player section ends at exactly 274 bytes
// and the team section at 278. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/resource/texture.h"

constexpr uint32_t SAVE_SUMMARY_FIXED_BYTES = 2779;
constexpr uint32_t SAVE_SUMMARY_PICTURE_SIDE = 512;
constexpr uint32_t SAVE_SUMMARY_PICTURE_BYTES = SAVE_SUMMARY_PICTURE_SIDE * SAVE_SUMMARY_PICTURE_SIDE * 4;

// The career player (274 bytes).
struct SAVE_SUMMARY_CAREER_SECTION {
  uint8_t present;
  uint8_t jersey;    // 7 bits
  uint8_t position;  // 3 bits
  uint8_t pad3;
  char16_t first_name[32];  // +4
  char16_t last_name[32];   // +68
  uint8_t colours[3][3];    // +132: red, green, blue of the default uniform's three colours
  uint8_t team_bytes[3];    // +141
  char16_t team_name[32];   // +144
  uint8_t next_first_side;  // +208: the player's team is the next game's first side
  uint8_t pad209;
  char16_t opponent[32];  // +210
};
static_assert(sizeof(SAVE_SUMMARY_CAREER_SECTION) == 274 && offsetof(SAVE_SUMMARY_CAREER_SECTION, colours) == 132 &&
                  offsetof(SAVE_SUMMARY_CAREER_SECTION, team_name) == 144 &&
                  offsetof(SAVE_SUMMARY_CAREER_SECTION, opponent) == 210,
              "the career-player section's saved layout");

// A team and its standing (278 bytes).
struct SAVE_SUMMARY_TEAM_SECTION {
  uint8_t present;
  uint8_t pad1;
  char16_t city[32];         // +2
  char16_t name[32];         // +66
  char16_t short_name[32];   // +130
  uint8_t colours[3][3];     // +194
  uint8_t team_bytes[3];     // +203
  uint8_t group;             // +206: conference or division, 4 bits
  uint8_t record_kind;       // +207: 4 for wins and losses
  uint8_t counts[2];         // +208: wins and losses, or the series score
  uint8_t place;             // +210
  uint8_t place_tied;        // +211
  uint8_t next_first_side;   // +212
  uint8_t pad213;
  char16_t opponent[32];  // +214
};
static_assert(sizeof(SAVE_SUMMARY_TEAM_SECTION) == 278 && offsetof(SAVE_SUMMARY_TEAM_SECTION, colours) == 194 &&
                  offsetof(SAVE_SUMMARY_TEAM_SECTION, counts) == 208 && offsetof(SAVE_SUMMARY_TEAM_SECTION, opponent) == 214,
              "the team section's saved layout");

// The saved form's fixed part, offset for offset (its first 2,779 bytes).
struct SAVE_SUMMARY_BLOCK {
  uint32_t header[8];                  // 0
  uint8_t section1[268];               // 32
  SAVE_SUMMARY_TEAM_SECTION team;      // 300
  uint8_t section3[268];               // 578
  SAVE_SUMMARY_CAREER_SECTION career;  // 846
  uint8_t byte_value;                  // 1120
  uint8_t word_value[4];               // 1121
  uint8_t section5[804];               // 1125
  uint8_t section6[834];               // 1929
  uint8_t words2763[12];               // 2763
  uint8_t word2775[4];                 // 2775
  uint8_t unsaved_pad;                 // 2779: the record's own, never stored
};
static_assert(sizeof(SAVE_SUMMARY_BLOCK) == SAVE_SUMMARY_FIXED_BYTES + 1 && offsetof(SAVE_SUMMARY_BLOCK, team) == 300 &&
                  offsetof(SAVE_SUMMARY_BLOCK, section3) == 578 && offsetof(SAVE_SUMMARY_BLOCK, career) == 846 &&
                  offsetof(SAVE_SUMMARY_BLOCK, byte_value) == 1120 && offsetof(SAVE_SUMMARY_BLOCK, section5) == 1125 &&
                  offsetof(SAVE_SUMMARY_BLOCK, section6) == 1929 && offsetof(SAVE_SUMMARY_BLOCK, words2763) == 2763 &&
                  offsetof(SAVE_SUMMARY_BLOCK, word2775) == 2775,
              "the save summary's saved offsets");

struct SaveSummaryRecord {
  int32_t filled;
  int32_t changed;
  int32_t dirty;
  SAVE_SUMMARY_BLOCK block;
  GFX_TEXTURE picture;
  uint8_t* picture_memory;  // SAVE_SUMMARY_PICTURE_BYTES, A8R8G8B8
  int32_t picture_made;
};

// What the record asks of the save-file manager above it: a save's summary
// read into the record (1 when one was found and read).
struct SAVE_SUMMARY_SERVICES {
  int32_t (*Main_LoadRememberedSave)(SaveSummaryRecord* record) = nullptr;
  int32_t (*Main_LoadCurrentSlotSave)(SaveSummaryRecord* record, void* menu, int32_t slot) = nullptr;
  // No dialog open on the menu's process and no text template active.
  int32_t (*VelkoMenu_IsQuiet)(void* menu) = nullptr;
  // The franchise's team (kind 5) and the online franchise's text.
  const struct TEAMDATA* (*Franchise_GetUserTeam)() = nullptr;
  const char16_t* (*Online_GetFranchiseText)() = nullptr;
};
void Replay_SetSaveSummaryServices(const SAVE_SUMMARY_SERVICES* services);
const SAVE_SUMMARY_SERVICES& Replay_GetSaveSummaryServices();

// Made on first use; null when its picture memory cannot be had.
SaveSummaryRecord* Replay_GetSaveSummary();
void Replay_ResetSaveSummarySections(SaveSummaryRecord* record);
int32_t Replay_RefreshSaveSummary(void* menu, int32_t slot);
void Replay_InvalidateSaveSummary();
int32_t Replay_IsSaveSummaryFilled();
int32_t Replay_IsSaveSummaryChanged();
uint32_t Replay_GetSaveSummarySize();
// The saved form into buffer (Replay_GetSaveSummarySize bytes); 0 without
// a record or buffer.
int32_t Replay_WriteSaveSummary(void* buffer, uint32_t size);
// The saved form from a save: 0, the record unchanged, when the size does
// not hold it or a wide text of a section is not terminated.
int32_t Replay_ReadSaveSummary(const void* buffer, uint32_t size);
// Kinds 3 and 4 the career player (league mode 3), 6 the season's user
// team into the team section, 5 the franchise's team into section 6
// (league modes 1 and 2); 1 when the section's bytes changed.
int32_t Replay_UpdateSaveSummarySection(SaveSummaryRecord* record, int32_t kind);
