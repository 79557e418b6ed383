// The stored team tendency record: how a team played, filled during play
// by the rules and ball code (kind 1) or drawn from by the computer team
// (kind 2). A team game record references at most one; null, or any other
// kind, is inactive. The record is stored and read back byte for byte, so
// its layout is fixed by offset. Counts read from it are clamped to their
// arrays. The scouting statistics the screens read are the ratios and
// scores of this header. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct TEAM_GAME_RECORD;
struct PLAYERDATA;
struct TEAMDATA;
struct PLAY_DATA;

constexpr int32_t TENDENCY_KIND_RECORD = 1;
constexpr int32_t TENDENCY_KIND_APPLY = 2;
constexpr int32_t TENDENCY_LOG_ENTRIES = 80;
constexpr int32_t TENDENCY_LOG_ENTRY_SIZE = 60;
constexpr int32_t TENDENCY_SHOT_LOG_ENTRIES = 131;
constexpr int32_t TENDENCY_SHOT_ENTRY_SIZE = 10;
constexpr int32_t TENDENCY_ID_ROWS = 10;
constexpr int32_t TENDENCY_PLAY_ROWS = 10;
constexpr int32_t TENDENCY_CATEGORIES = 7;

// One possession log: a count word and 80 entries of 60 bytes. An entry
// begins with a flag word (bit 0 used), has its result code at +16 and four
// 10-byte spot sub-entries at +20, +30, +40 and +50.
struct TENDENCY_POSSESSION_LOG {
  uint32_t count;
  uint8_t entries[TENDENCY_LOG_ENTRIES][TENDENCY_LOG_ENTRY_SIZE];
};
static_assert(sizeof(TENDENCY_POSSESSION_LOG) == 4804);

struct TENDENCY_PLAY_ROW {
  uint32_t play_handle;
  uint8_t use_count;
  uint8_t unused[3];
};

struct TEAM_TENDENCY_RECORD {
  uint8_t head[0x24];
  int32_t kind;
  uint32_t head_word;
  float total_seconds;
  uint32_t category_counts[TENDENCY_CATEGORIES];
  uint8_t area_4c[0x1ec - 0x4c];
  uint32_t triples[12][3];  // {total, value A, value B}
  TENDENCY_POSSESSION_LOG logs[3];
  uint8_t area_3ac8[0x3cb4 - 0x3ac8];
  uint32_t kind_attempts;
  uint32_t kind_misses;
  uint8_t area_3cbc[0x43de - 0x3cbc];
  uint8_t shot_log[TENDENCY_SHOT_LOG_ENTRIES][TENDENCY_SHOT_ENTRY_SIZE];
  uint8_t area_48fc[0x6c24 - 0x48fc];
  uint8_t made_groups[7][8];   // made/attempted pairs at bytes 0/1 and 2/3
  uint8_t mix_groups[14][12];  // read by MultiAnim_GetShotMixShares
  uint8_t area_6d04[0x6d20 - 0x6d04];
  uint8_t seven_bytes[7 * 3];  // one counting byte every 3
  uint8_t area_6d35[3];
  uint32_t band_counters[4][2];  // {attempts, made} by shooter rating band
  uint8_t area_6d58[0x6d80 - 0x6d58];
  int32_t possessions[2];
  uint8_t area_6d88[0x7990 - 0x6d88];
  int32_t team_ids[TENDENCY_ID_ROWS][2];  // id -1 = none
  uint8_t area_79e0[0x7af8 - 0x79e0];
  TENDENCY_PLAY_ROW plays[2][TENDENCY_PLAY_ROWS];
  uint8_t five_bytes[5];
  uint8_t four_bytes[4];
  uint8_t area_7ba1;
  uint16_t short_counts[5];
  uint32_t count_b;  // +0x7bac
  uint32_t count_a;  // +0x7bb0
};

static_assert(offsetof(TEAM_TENDENCY_RECORD, kind) == 0x24);
static_assert(offsetof(TEAM_TENDENCY_RECORD, total_seconds) == 0x2c);
static_assert(offsetof(TEAM_TENDENCY_RECORD, category_counts) == 0x30);
static_assert(offsetof(TEAM_TENDENCY_RECORD, triples) == 0x1ec);
static_assert(offsetof(TEAM_TENDENCY_RECORD, logs) == 0x27c);
static_assert(offsetof(TEAM_TENDENCY_RECORD, logs) + sizeof(TENDENCY_POSSESSION_LOG) == 0x1540);
static_assert(offsetof(TEAM_TENDENCY_RECORD, logs) + 2 * sizeof(TENDENCY_POSSESSION_LOG) == 0x2804);
static_assert(offsetof(TEAM_TENDENCY_RECORD, kind_attempts) == 0x3cb4);
static_assert(offsetof(TEAM_TENDENCY_RECORD, kind_misses) == 0x3cb8);
static_assert(offsetof(TEAM_TENDENCY_RECORD, shot_log) == 0x43de);
static_assert(offsetof(TEAM_TENDENCY_RECORD, made_groups) == 0x6c24);
static_assert(offsetof(TEAM_TENDENCY_RECORD, mix_groups) == 0x6c5c);
static_assert(offsetof(TEAM_TENDENCY_RECORD, seven_bytes) == 0x6d20);
static_assert(offsetof(TEAM_TENDENCY_RECORD, band_counters) == 0x6d38);
static_assert(offsetof(TEAM_TENDENCY_RECORD, possessions) == 0x6d80);
static_assert(offsetof(TEAM_TENDENCY_RECORD, team_ids) == 0x7990);
static_assert(offsetof(TEAM_TENDENCY_RECORD, plays) == 0x7af8);
static_assert(offsetof(TEAM_TENDENCY_RECORD, plays) + sizeof(TENDENCY_PLAY_ROW) * TENDENCY_PLAY_ROWS == 0x7b48);
static_assert(offsetof(TEAM_TENDENCY_RECORD, five_bytes) == 0x7b98);
static_assert(offsetof(TEAM_TENDENCY_RECORD, four_bytes) == 0x7b9d);
static_assert(offsetof(TEAM_TENDENCY_RECORD, short_counts) == 0x7ba2);
static_assert(offsetof(TEAM_TENDENCY_RECORD, count_b) == 0x7bac);
static_assert(offsetof(TEAM_TENDENCY_RECORD, count_a) == 0x7bb0);
static_assert(sizeof(TEAM_TENDENCY_RECORD) == 0x7bb4);

// Reads a stored record: 1 and the record, or 0 with the error text for
// bytes of any other size (out untouched).
int32_t MultiAnim_ReadTendencyRecord(const uint8_t* bytes, size_t size, TEAM_TENDENCY_RECORD* out);
const char* MultiAnim_GetTendencyRecordError();

void MultiAnim_SetTendencyRecord(TEAM_GAME_RECORD* team, TEAM_TENDENCY_RECORD* record);
TEAM_TENDENCY_RECORD* MultiAnim_GetTendencyRecord(const TEAM_GAME_RECORD* team);
int32_t MultiAnim_IsRecordingTeam(const TEAM_GAME_RECORD* team);
// The team's record when its kind is the given one, else null.
TEAM_TENDENCY_RECORD* MultiAnim_GetTendencyRecordOfKind(const TEAM_GAME_RECORD* team, int32_t kind);

// Possession log k (0..2), null for any other k or a null record; its count
// read clamped to 80.
TENDENCY_POSSESSION_LOG* MultiAnim_GetPossessionLog(TEAM_TENDENCY_RECORD* record, int32_t k);
uint32_t MultiAnim_GetPossessionLogCount(const TEAM_TENDENCY_RECORD* record, int32_t k);

// ------------------------------------------------------- scouting statistics
// (the flag shares are in scouting_block.h)
int32_t MultiAnim_CountShotsOfCategory(const TEAM_TENDENCY_RECORD* record, int32_t category);
int32_t MultiAnim_CountCategorisedShots(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetShotRangeScore(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetShotQualityScore(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetFiveWayShare(const TEAM_TENDENCY_RECORD* record, int32_t k);
float MultiAnim_GetFiveWayRate(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetFourWayShare(const TEAM_TENDENCY_RECORD* record, int32_t k);
float MultiAnim_GetFourWayRate(const TEAM_TENDENCY_RECORD* record);
const PLAY_DATA* MultiAnim_GetFavouritePlay(const TEAM_TENDENCY_RECORD* record, int32_t k);
const PLAY_DATA* MultiAnim_GetFavouritePlay2(const TEAM_TENDENCY_RECORD* record, int32_t k);
float MultiAnim_GetFavouritePlayShare(const TEAM_TENDENCY_RECORD* record, int32_t k);
float MultiAnim_GetFavouritePlayShare2(const TEAM_TENDENCY_RECORD* record, int32_t k);
float MultiAnim_GetCountPerSecond(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetRatePerMinute(const TEAM_TENDENCY_RECORD* record);
void MultiAnim_GetTripleShares(const TEAM_TENDENCY_RECORD* record, float* out_a, float* out_b);
float MultiAnim_GetCountShare(const TEAM_TENDENCY_RECORD* record, int32_t k);
float MultiAnim_GetCountShareA(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetCountShareB(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetSevenByteRate(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetResultShare(const TEAM_TENDENCY_RECORD* record);
float MultiAnim_GetMadeShare(const TEAM_TENDENCY_RECORD* record);
void MultiAnim_GetShotMixShares(const TEAM_TENDENCY_RECORD* record, float* out_a, float x, float* out_b);
float MultiAnim_GetMissShare(const TEAM_TENDENCY_RECORD* record);
// A 7-word rating record {total, three pairs}: k 1..3 the pair over the
// total, any other k the last word (out_b untouched).
void MultiAnim_GetPairShares(const int32_t rating_record[7], int32_t k, float* out_a, float* out_b);
TEAMDATA* MultiAnim_GetScoutedTeam(const TEAM_TENDENCY_RECORD* record, int32_t k);
