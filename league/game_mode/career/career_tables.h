// The career's constant tables, kept as one data file ("careertables.dat"
// on "DVD:", written by the project's own writer): the rating cap and the
// upgrade cost multiplier of each rating field 0..150 and archetype 0..30,
// the height table of the five positions (and a sixth, empty row) and the
// list of star players. Until a file is installed, and after a damaged one
// is refused, every cap reads 99, every multiplier 1.0, every height 0.0
// with the factor 1.0, and no player is a star. Main thread.
//
// The file is a plain little-endian image of CAREER_TABLE_FILE; it is
// refused whole (and the tables already installed kept) when its size,
// head or any value is out of range, with the reason in
// GameMode_GetCareerTablesError.
#pragma once
#include <cstdint>

constexpr int32_t CAREER_TABLE_FIELDS = 151;
constexpr int32_t CAREER_TABLE_ARCHETYPES = 31;
constexpr int32_t CAREER_TABLE_POSITIONS = 6;
constexpr int32_t CAREER_TABLE_HEIGHTS = 13;
constexpr int32_t CAREER_TABLE_STARS = 35;
constexpr uint32_t CAREER_TABLE_MAGIC = 0x54435A4Bu;  // "KZCT"
constexpr uint32_t CAREER_TABLE_VERSION = 1;
constexpr int32_t CAREER_TABLE_TOP_CAP = 99;
constexpr float CAREER_TABLE_TOP_MULTIPLIER = 9.0f;

struct CAREER_HEIGHT_ENTRY {
  float height_cm;  // rising within a row; 0.0 pads the row
  float factor;
};
static_assert(sizeof(CAREER_HEIGHT_ENTRY) == 8);

struct CAREER_TABLE_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t fields;          // CAREER_TABLE_FIELDS
  uint32_t archetypes;      // CAREER_TABLE_ARCHETYPES
  uint32_t positions;       // CAREER_TABLE_POSITIONS
  uint32_t height_entries;  // CAREER_TABLE_HEIGHTS
  uint32_t star_capacity;   // CAREER_TABLE_STARS
  uint32_t star_count;      // 0..star_capacity
  uint8_t caps[CAREER_TABLE_FIELDS][CAREER_TABLE_ARCHETYPES];  // 1..99
  uint8_t padding[3];                                          // zero
  float multipliers[CAREER_TABLE_FIELDS][CAREER_TABLE_ARCHETYPES];  // 0.0..9.0
  CAREER_HEIGHT_ENTRY heights[CAREER_TABLE_POSITIONS][CAREER_TABLE_HEIGHTS];
  uint32_t star_ids[CAREER_TABLE_STARS];  // player unique ids; past the count zero
};
static_assert(sizeof(CAREER_TABLE_FILE) == 24204, "career table file");

inline constexpr char16_t CAREER_TABLE_FILE_PATH[] = u"DVD:careertables.dat";

// The tables as nothing was given: caps 99, multipliers 1.0, heights 0.0
// with factor 1.0, no stars (the file's head filled in).
void GameMode_FillDefaultCareerTables(CAREER_TABLE_FILE* tables);
// Back to the defaults.
void GameMode_ResetCareerTables();
// 1 when the bytes form a valid table file and were installed; 0 (tables
// unchanged) otherwise.
int32_t GameMode_InstallCareerTables(const void* bytes, uint32_t size);
// Reads CAREER_TABLE_FILE_PATH through the file system and installs it; 0
// with the defaults in place when the file is missing or refused.
int32_t GameMode_LoadCareerTables();
const char* GameMode_GetCareerTablesError();

// Lookups; an argument out of range reads what a missing row reads.
int32_t GameMode_GetCapTableValue(int32_t field, int32_t archetype);
float GameMode_GetCostMultiplier(int32_t field, int32_t archetype);
const CAREER_HEIGHT_ENTRY* GameMode_GetHeightRow(int32_t position);  // null outside 0..5
int32_t GameMode_IsListedStarPlayer(uint32_t unique_id);
