// Career accomplishments: the constant table of 382 accomplishments (row 0
// is empty) with their kind, availability, position class, time class,
// reward in career points, name hash and condition record, and the
// 10,736-byte accomplishment state the career save block carries (per row
// a status word, five best values and a progress ratio; the three most
// recent big accomplishments; four career counters).
//
// The table is data: "accomplishments.dat" on "DVD:", written by the
// project's own writer. Until a file is installed, and after a damaged one
// is refused (the installed table kept, the reason in
// GameMode_GetAccomplishmentTableError), every row reads kind 0. A row of
// kind 1 holds stat conditions; kind 5 a callback check chosen by id from
// this module's check list; kinds 2-4 hold bytes that the career scenes
// read and are kept as given.
//
// The rules (tests, progress, completion, callbacks) act only in a career
// at stage 4; the queries, the reset and the save block always answer.
// Stat values come through GAMEMODE_ACCOMPLISHMENT_SERVICES; a null entry
// answers as a world without it (value 0, no rank, no menu); the period
// comes through the match link. A
// missing career player gives zero values. A state block is refused whole
// when a recent entry names a row outside 0..381 or a best value or ratio
// is not a number. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct GAMEMODE_CAREER_SECTION;

constexpr int32_t ACCOMPLISHMENT_ROWS = 382;
constexpr int32_t ACCOMPLISHMENT_MAIN_CONDITIONS = 5;
constexpr int32_t ACCOMPLISHMENT_EXTRA_CONDITIONS = 2;
constexpr int32_t ACCOMPLISHMENT_RECENT = 3;
constexpr int32_t ACCOMPLISHMENT_COUNTERS = 4;
constexpr float ACCOMPLISHMENT_NO_BEST = 3.4028235e38f;
// The row the announcement only marks.
constexpr int32_t ACCOMPLISHMENT_SILENT_ROW = 8;
constexpr uint32_t ACCOMPLISHMENT_ANNOUNCE_EVENT = 0x85EB3CC9u;

enum ACCOMPLISHMENT_KIND : int32_t {
  ACCOMPLISHMENT_KIND_NONE = 0,
  ACCOMPLISHMENT_KIND_STATS = 1,
  ACCOMPLISHMENT_KIND_CALLBACK = 5,
};
enum ACCOMPLISHMENT_COMPARISON : int32_t {
  ACCOMPLISHMENT_NO_TEST = 0,
  ACCOMPLISHMENT_AT_LEAST = 1,
  ACCOMPLISHMENT_LESS_THAN = 2,
};

// Status word bits; bits 3 and up count the games of a counter-mode row.
constexpr uint32_t ACCOMPLISHMENT_COMPLETED = 1u << 0;
constexpr uint32_t ACCOMPLISHMENT_MET = 1u << 1;
constexpr uint32_t ACCOMPLISHMENT_ANNOUNCED = 1u << 2;
constexpr int32_t ACCOMPLISHMENT_COUNTER_SHIFT = 3;

// Condition flags of a kind-1 row.
constexpr uint32_t ACCOMPLISHMENT_COUNTER_MODE = 1u << 1;
constexpr int32_t ACCOMPLISHMENT_COUNT_SHIFT = 2;  // bits 2-9 the count needed
constexpr uint32_t ACCOMPLISHMENT_COUNT_MASK = 0xFFu;

struct ACCOMPLISHMENT_ROW {
  int32_t kind;
  int32_t availability;    // 1 always; 0 only while GameMode_IsCareerFlagSet is false
  int32_t position_class;  // 0 any; 1 PG, 2 SG, 3 SF, 4 PF and C
  int32_t time_class;      // 1 game, 2 season, 3 career
  int32_t reward;
  uint32_t name_hash;
  uint32_t condition;  // index of the row's condition record, 0 none
};
static_assert(sizeof(ACCOMPLISHMENT_ROW) == 28, "accomplishment row");

struct ACCOMPLISHMENT_CONDITION {
  int32_t stat;
  int32_t comparison;
  float threshold;
};
static_assert(sizeof(ACCOMPLISHMENT_CONDITION) == 12);

struct ACCOMPLISHMENT_CONDITIONS {
  ACCOMPLISHMENT_CONDITION main[ACCOMPLISHMENT_MAIN_CONDITIONS];
  ACCOMPLISHMENT_CONDITION extra[ACCOMPLISHMENT_EXTRA_CONDITIONS];
  uint32_t flags;
};
static_assert(sizeof(ACCOMPLISHMENT_CONDITIONS) == 88, "accomplishment condition record");

// The checks a kind-5 row can name.
enum ACCOMPLISHMENT_CHECK : int32_t {
  ACCOMPLISHMENT_CHECK_LEAGUE_COUNT = 1,   // league count above the threshold
  ACCOMPLISHMENT_CHECK_RANKS = 2,          // each listed ranking 1..threshold
  ACCOMPLISHMENT_CHECK_WORD16_LOW = 3,     // bits 0-8 of the record's 16-bit word
  ACCOMPLISHMENT_CHECK_WORD16_HIGH = 4,    // bits 9-15 of it
  ACCOMPLISHMENT_CHECK_WORD32_TOP = 5,     // top three bits of the record's 32-bit word
  ACCOMPLISHMENT_CHECK_OVERTIME = 6,       // met when the period is above 6
  ACCOMPLISHMENT_CHECK_COUNTER = 7,        // career counter args[0] at least the threshold
  ACCOMPLISHMENT_CHECK_SEASON_RECORD = 8,  // met when a season value beats a league record
  ACCOMPLISHMENT_CHECK_COUNT = 9,
};
constexpr int32_t ACCOMPLISHMENT_CHECK_ARGS = 8;

// The condition record of a kind-5 row, in the same 88 bytes.
struct ACCOMPLISHMENT_CALLBACK {
  int32_t check;
  int32_t event;  // the event code the check answers
  float threshold;
  int32_t arg_count;
  int32_t args[ACCOMPLISHMENT_CHECK_ARGS];
  uint8_t unused[40];
};
static_assert(sizeof(ACCOMPLISHMENT_CALLBACK) == sizeof(ACCOMPLISHMENT_CONDITIONS), "callback record");

// ------------------------------------------------------------ the table file

constexpr uint32_t ACCOMPLISHMENT_FILE_MAGIC = 0x43415A4Bu;  // "KZAC"
constexpr uint32_t ACCOMPLISHMENT_FILE_VERSION = 1;

struct ACCOMPLISHMENT_FILE_ROW {
  int32_t kind;
  int32_t availability;
  int32_t position_class;
  int32_t time_class;
  int32_t reward;
  uint32_t name_hash;
  uint8_t condition[sizeof(ACCOMPLISHMENT_CONDITIONS)];  // by kind: conditions, callback or opaque
};
static_assert(sizeof(ACCOMPLISHMENT_FILE_ROW) == 112, "accomplishment file row");

struct ACCOMPLISHMENT_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t rows;  // ACCOMPLISHMENT_ROWS
  ACCOMPLISHMENT_FILE_ROW row[ACCOMPLISHMENT_ROWS];
};
static_assert(sizeof(ACCOMPLISHMENT_FILE) == 12 + 382 * 112, "accomplishment file");

inline constexpr char16_t ACCOMPLISHMENT_FILE_PATH[] = u"DVD:accomplishments.dat";

// 1 when the bytes form a valid table file and were installed; 0 (table
// unchanged) otherwise.
int32_t GameMode_InstallAccomplishmentTable(const void* bytes, uint32_t size);
// Reads ACCOMPLISHMENT_FILE_PATH and installs it; 0 with the empty table
// when the file is missing or refused.
int32_t GameMode_LoadAccomplishmentTable();
void GameMode_ResetAccomplishmentTable();  // every row kind 0
const char* GameMode_GetAccomplishmentTableError();

// The row; a row outside 0..381 reads the empty row 0.
const ACCOMPLISHMENT_ROW* GameMode_GetAccomplishmentRow(int32_t row);
// The condition record of a kind-1 or kind-5 row, else null.
const ACCOMPLISHMENT_CONDITIONS* GameMode_GetAccomplishmentConditions(int32_t row);
const ACCOMPLISHMENT_CALLBACK* GameMode_GetAccomplishmentCallback(int32_t row);

// ------------------------------------------------------------ the state

struct ACCOMPLISHMENT_PROGRESS {
  uint32_t status;
  float best[ACCOMPLISHMENT_MAIN_CONDITIONS];
  float ratio;
};
static_assert(sizeof(ACCOMPLISHMENT_PROGRESS) == 28);

struct ACCOMPLISHMENT_RECENT_ENTRY {
  int32_t row;
  LEAGUE_DATE date;
};
static_assert(sizeof(ACCOMPLISHMENT_RECENT_ENTRY) == 8);

struct ACCOMPLISHMENT_STATE {
  ACCOMPLISHMENT_PROGRESS row[ACCOMPLISHMENT_ROWS];
  ACCOMPLISHMENT_RECENT_ENTRY recent[ACCOMPLISHMENT_RECENT];  // newest first
  int32_t counters[ACCOMPLISHMENT_COUNTERS];
};
static_assert(offsetof(ACCOMPLISHMENT_STATE, recent) == 10696 && offsetof(ACCOMPLISHMENT_STATE, counters) == 10720,
              "accomplishment state layout");
static_assert(sizeof(ACCOMPLISHMENT_STATE) == 10736, "accomplishment state");

ACCOMPLISHMENT_STATE* GameMode_GetAccomplishmentState();
int32_t GameMode_GetAccomplishmentStateSize();
void GameMode_SaveAccomplishments(void* buffer);
// 1 when the block may load.
int32_t GameMode_ValidateAccomplishments(const void* buffer);
// 0 (nothing changed) when the block is refused.
int32_t GameMode_LoadAccomplishments(const void* buffer);
// The state as the career save block's accomplishment section.
const GAMEMODE_CAREER_SECTION* GameMode_GetAccomplishmentSection();

// The four career counters (0 outside 0..3; writes outside ignored).
int32_t GameMode_GetAccomplishmentCounter(int32_t index);
void GameMode_SetAccomplishmentCounter(int32_t index, int32_t value);

// ------------------------------------------------------------ services

struct GAMEMODE_ACCOMPLISHMENT_SERVICES {
  // Career rules: the player's value of a stat in a scope (0 game, 19
  // season, 24 career).
  float (*get_career_stat)(int32_t stat, int32_t scope, const PLAYERDATA* player);
  // Statistics: the kind of a stat id; a season ranking finished, and the
  // player's rank in it (0 unranked).
  int32_t (*get_stat_kind)(int32_t stat);
  void (*finish_ranking)(int32_t table);
  int32_t (*get_stat_rank)(int32_t table, const PLAYERDATA* player);
  // Career rules: the league count the count checks compare; the two
  // record words the word checks read.
  int32_t (*get_league_count)();
  uint32_t (*get_record_word16)(const PLAYERDATA* player);
  uint32_t (*get_record_word32)(const PLAYERDATA* player);
  // Menu framework: an event with a parameter block posted to a menu.
  void (*post_menu_event)(void* menu, uint32_t event, const void* parameters, int32_t size);
};
// Copies the table; null restores the empty world.
void GameMode_SetAccomplishmentServices(const GAMEMODE_ACCOMPLISHMENT_SERVICES* services);
const GAMEMODE_ACCOMPLISHMENT_SERVICES& GameMode_GetAccomplishmentServices();

// ------------------------------------------------------------ rules

void GameMode_ResetAccomplishments();
void GameMode_InitAccomplishmentProgress(int32_t row);
int32_t GameMode_TestAccomplishmentExtras(int32_t row);
int32_t GameMode_TestAccomplishment(int32_t row);
void GameMode_SetAccomplishmentState(int32_t row, int32_t met, int32_t pending);
void GameMode_CheckAccomplishment(int32_t row, int32_t pending);
void GameMode_UpdateAccomplishmentProgress(int32_t row);
void GameMode_NotifyAccomplishmentCallback(int32_t row, int32_t event);
int32_t GameMode_AccomplishmentUsesRankedStat(const ACCOMPLISHMENT_CONDITIONS* conditions);
void GameMode_AnnounceAccomplishments(void* menu);

// ------------------------------------------------------------ queries

int32_t GameMode_IsAccomplishmentCompleted(int32_t row);
int32_t GameMode_IsAccomplishmentAnnounced(int32_t row);
void GameMode_SetAccomplishmentAnnounced(int32_t row, int32_t value);
void GameMode_MarkAccomplishmentsAnnounced();  // every completed or met row
int32_t GameMode_CountUnannouncedAccomplishments();
uint32_t GameMode_GetAccomplishmentNameHash(int32_t row);
int32_t GameMode_GetAccomplishmentTimeClass(int32_t row);
int32_t GameMode_GetAccomplishmentReward(int32_t row);
// Copies at most min(count, 3) entries; the number copied.
int32_t GameMode_GetRecentAccomplishments(ACCOMPLISHMENT_RECENT_ENTRY* out, int32_t count);
int32_t GameMode_IsCareerAccomplishmentRow(int32_t row);
int32_t GameMode_IsAccomplishmentTrackable(int32_t row);
uint32_t GameMode_GetAccomplishmentClassName(int32_t time_class);

// The career player's list: 0 when none is left or without a career player.
int32_t GameMode_FirstAccomplishmentForPosition();
int32_t GameMode_NextAccomplishmentForPosition(int32_t cursor);
int32_t GameMode_FirstPendingAccomplishment();
int32_t GameMode_NextPendingAccomplishment(int32_t cursor);
