// The roster database: the whole league as one relocatable 2,227,200-byte
// blob (ROSTERDATA) of 40 record tables behind a 496-byte header. Stored
// blobs ("roster.iff", saves, roster files, transfers) hold self-relative
// pointers; exactly one blob is installed at a time, with its pointers fixed
// up to window offsets (KZPTR32), and the game reads and writes its rows in
// place through the installed-roster pointer.
//
// Roster items and saved rosters are outside input: every blob is checked
// before any byte of the roster buffer changes (header inside the blob,
// counts not negative, tables inside the blob and apart from one another,
// every pointer landing inside the blob on a row of the table it names,
// texts inside the text pool, which ends with a terminator so that every
// text in it is terminated). A blob that fails is refused
// whole: the call returns 0, the installed roster stays and
// RosterData_GetLastError says why. A fixed-up blob is never fixed up a
// second time, and only a fixed-up blob is undone.
//
// The bind runs on the loading thread while the main thread waits; every
// other call runs on the main thread. Buffers come from the main heap once
// and are never freed, except the snapshot buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

constexpr uint32_t ROSTERDATA_SIZE = 2227200;
constexpr uint32_t ROSTERDATA_HEADER_SIZE = 496;
constexpr uint32_t ROSTERDATA_WORK_SIZE = 614400;
constexpr int32_t ROSTERDATA_TABLE_COUNT = 40;
constexpr uint32_t ROSTERDATA_TYPE_HASH = 0xC61649B2u;
constexpr uint32_t ROSTERDELTADATA_TYPE_HASH = 0xDF89B92Cu;
constexpr uint32_t ROSTERDATA_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t ROSTERDATA_CONTEXT_HASH = 0x90416A7Fu;
constexpr uint32_t ROSTERDATA_WAIT_TEXT_HASH = 0x3F4A3806u;
constexpr int32_t ROSTERDATA_WRITE_LOCK_DEPTH = 8;
constexpr int32_t FREEAGENTDATA_SLOTS = 1000;

// Table numbers.
enum ROSTERDATA_TABLE_ID : int32_t {
  ROSTER_TABLE_CHECKSUM = 0,
  ROSTER_TABLE_DIRTY_STRINGS = 1,
  ROSTER_TABLE_PLAYERS = 2,  // 2..7 are PLAYERDATA
  ROSTER_TABLE_PLAYERS_3 = 3,
  ROSTER_TABLE_PLAYERS_4 = 4,
  ROSTER_TABLE_PLAYERS_5 = 5,
  ROSTER_TABLE_PLAYERS_6 = 6,
  ROSTER_TABLE_PLAYERS_7 = 7,
  ROSTER_TABLE_FREE_AGENTS = 8,
  ROSTER_TABLE_STADIUMS = 9,
  ROSTER_TABLE_TEAMS = 10,
  ROSTER_TABLE_COLLEGES = 11,
  ROSTER_TABLE_SCHEDULE = 12,  // 12..16 SCHEDULEDATA
  ROSTER_TABLE_SCHEDULE_16 = 16,
  ROSTER_TABLE_STAFF = 17,
  ROSTER_TABLE_STAFF_STATS = 18,
  ROSTER_TABLE_PLAYBOOKS = 19,
  ROSTER_TABLE_PLAYER_STATS = 20,
  ROSTER_TABLE_TEAM_STATS = 21,
  ROSTER_TABLE_FIRST_NAMES = 22,
  ROSTER_TABLE_LAST_NAMES = 23,
  ROSTER_TABLE_UNIFORMS = 24,
  ROSTER_TABLE_HEADS = 25,
  ROSTER_TABLE_SPECIAL_TEAMS = 26,
  ROSTER_TABLE_RATINGS = 27,  // 27..31 PLAYERRATINGDATA
  ROSTER_TABLE_RECORDS = 32,
  ROSTER_TABLE_HISTORY = 33,
  ROSTER_TABLE_DRAFT = 34,
  ROSTER_TABLE_TRADES = 35,
  ROSTER_TABLE_INFO = 36,
  ROSTER_TABLE_MATCHUPS = 37,
  ROSTER_TABLE_HALL_OF_FAME = 38,
  ROSTER_TABLE_ONLINE_TEAM_UPDATES = 39,
};

struct ROSTERDATA_TABLE {
  int32_t count;
  KZPTR32<uint8_t> records;  // self-relative while stored
  uint32_t signature;
};
static_assert(sizeof(ROSTERDATA_TABLE) == 12, "roster table entry");

struct ROSTERDATA_HEADER {
  ROSTERDATA_TABLE tables[ROSTERDATA_TABLE_COUNT];
  KZPTR32<char16_t> pool_next;   // +480: next free text position
  KZPTR32<char16_t> pool_start;  // +484
  KZPTR32<char16_t> pool_end;    // +488: allocation stays below it
  KZPTR32<uint8_t> extra;        // +492: read only by the roster import
};
static_assert(sizeof(ROSTERDATA_HEADER) == ROSTERDATA_HEADER_SIZE, "roster header");

struct ROSTERDATA {
  ROSTERDATA_HEADER header;
  uint8_t body[ROSTERDATA_SIZE - ROSTERDATA_HEADER_SIZE];
};
static_assert(sizeof(ROSTERDATA) == ROSTERDATA_SIZE, "roster blob");
static_assert(offsetof(ROSTERDATA, header.pool_next) == 480, "text pool pointers");

// The free-agent block, a row of table 8.
struct PLAYERDATA;
struct FREEAGENTDATA {
  KZPTR32<PLAYERDATA> players[FREEAGENTDATA_SLOTS];
  uint16_t count;  // +4000
  uint16_t unused4002;
  uint32_t changed;  // +4004
};
static_assert(sizeof(FREEAGENTDATA) == 4008, "free-agent block");

// What a pointer field may name: a text of the pool, a row of a table
// (PLAYER: any of tables 2..7), or anything inside the blob.
enum ROSTERDATA_REFERENCE_KIND : uint8_t {
  ROSTER_REF_ANY,
  ROSTER_REF_TEXT,
  ROSTER_REF_PLAYER,
  ROSTER_REF_TEAM,
  ROSTER_REF_STAFF,
  ROSTER_REF_STADIUM,
  ROSTER_REF_COLLEGE,
  ROSTER_REF_HEAD,
  ROSTER_REF_RECORD,
};
// A run of count pointer fields 4 bytes apart from offset.
struct ROSTERDATA_REFERENCE_RUN {
  uint16_t offset;
  uint8_t count;
  uint8_t kind;
};
enum ROSTERDATA_WALK : uint8_t {
  ROSTER_WALK_NONE,         // only the table pointer is converted
  ROSTER_WALK_RECORDS,      // the runs of every record 0 .. count - 1
  ROSTER_WALK_FREE_AGENTS,  // 1000 player slots per block
};
struct ROSTERDATA_TABLE_INFO {
  const char* name;
  uint32_t record_bytes;
  uint8_t walk;
  uint8_t run_count;
  const ROSTERDATA_REFERENCE_RUN* runs;
  uint32_t signature;
};
const ROSTERDATA_TABLE_INFO& RosterData_GetTableInfo(int32_t table);

// ---------------------------------------------------------------- module

// Module start (once, before any roster load): clears the state, registers
// both resource handlers and allocates the roster and work buffers.
void RosterData_Init();
// Prepares the roster accessors' state: the player-id cache starts empty.
void RosterData_InitAccessors();
int32_t RosterData_IsLoaded();
const char* RosterData_GetLastError();

// The handlers: the roster item is validated, copied into the roster
// buffer and installed with rebuild; 0 (and the loaded flag 0) when the
// item has no data, holds fewer than 2,227,200 bytes or fails the check.
// The delta item is accepted and its image dropped: the installed roster
// never changes through it.
class KZRESOURCEHANDLER;
KZRESOURCEHANDLER* RosterData_GetResourceHandler();
KZRESOURCEHANDLER* RosterData_GetDeltaResourceHandler();

// Checks a stored (self-relative) blob of size bytes; no byte is written
// and the blob need not lie in the window. 1 when it may be installed.
int32_t RosterData_ValidateBlob(const void* blob, uint32_t size);
// Converts every pointer to window offsets (the blob is checked first and
// must lie in the window; a blob already fixed up is refused) and back (only
// a fixed-up blob). 1 on success, 0 with nothing changed.
int32_t RosterData_FixUpPointers(ROSTERDATA* blob);
int32_t RosterData_UnfixPointers(ROSTERDATA* blob);
// Makes a stored blob the installed roster: fix-up, then with rebuild the
// derived league data, always the history summary, all with the record
// marks suppressed. 0 when the fix-up refuses the blob (nothing changes).
int32_t RosterData_Install(ROSTERDATA* blob, int32_t rebuild);

// Saved form: uint32 byte count n, then n bytes with self-relative pointers.
uint32_t RosterData_GetSaveSize();
void RosterData_SaveTo(void* dest);
int32_t RosterData_LoadFrom(const void* saved, int32_t rebuild);
// The check RosterData_LoadFrom makes first, over a saved form of at most
// size bytes: 1 when it would install.
int32_t RosterData_CheckSaved(const void* saved, uint32_t size);

int32_t RosterData_Snapshot();
int32_t RosterData_RestoreSnapshot(int32_t release);

// Reloads the roster from the package at path with the fallback
// "NO_SYNC_SERVICE:roster.iff", waiting for the loading service to be idle
// before the package is unloaded, dialog or not.
void RosterData_Reset(void* dialog_parent, const char16_t* path);
void RosterData_ResetToDefault();
void RosterData_RefreshMatchTeams();
uint32_t RosterData_GetRosterCrc();

ROSTERDATA* RosterData_GetInstalled();
void RosterData_SetInstalled(ROSTERDATA* blob);
uint8_t* RosterData_GetWorkBuffer();
ROSTERDATA* RosterData_GetBuffer();

// 1 when the address lies in the roster buffer (start up to start +
// capacity); always 0 without a buffer.
int32_t RosterData_ContainsAddress(const void* address);
int32_t RosterData_CanWrite(const void* address);
// Marks the installed roster as edited; nothing without one.
void RosterData_MarkRosterChanged();
void RosterData_SetPristineFlag(int32_t value, ROSTERDATA* blob);
int32_t RosterData_IsPristineRoster();

// The write-lock stack: entry 0 is the base (0), up to eight pushed values.
int32_t RosterData_PushWriteLock(int32_t value);
int32_t RosterData_PopWriteLock();
void RosterData_ClearWriteLocks();
int32_t RosterData_IsWriteLocked();
int32_t RosterData_CanWriteStats();

// ------------------------------------------------- handed-down services

// What the reset needs of the menu framework, the online sync service and
// the network log, filled by the shell at start-up. A null entry answers as
// a world without that service: no menu process, no dialog (the reset
// still waits for the load), no sync service (nothing cached), no log.
struct ROSTERDATA_SERVICES {
  int32_t (*get_top_process_kind)();
  // Runs a modal wait dialog while poll answers 1.
  void (*open_wait_dialog)(void* parent, uint32_t text_hash, int32_t (*poll)(float seconds));
  void (*pause_sync)();
  void (*resume_sync)();
  int32_t (*get_cached_file_crc)(const char* path, uint32_t* out_crc);
  void (*log_line)(const char* label, int32_t line, const char* level, const char* message);
};
void RosterData_SetServices(const ROSTERDATA_SERVICES* services);
const ROSTERDATA_SERVICES& RosterData_GetServices();

// Steps of the installation that later code owns: the suspend switches of
// the arena, schedule and season-stat record families and the rebuilds of
// the season-stat free lists and the league-history summary. Null entries
// do nothing.
struct ROSTERDATA_SUSPEND_SWITCH {
  int32_t (*get)();
  void (*set)(int32_t flag);
};
struct ROSTERDATA_INSTALL_STEPS {
  ROSTERDATA_SUSPEND_SWITCH arena;
  ROSTERDATA_SUSPEND_SWITCH schedule;
  ROSTERDATA_SUSPEND_SWITCH player_stats;
  ROSTERDATA_SUSPEND_SWITCH team_stats;
  void (*rebuild_player_stat_free_list)();
  void (*rebuild_team_stat_free_list)();
  void (*rebuild_coach_stat_free_list)();
  void (*rebuild_history_summary)();
};
// Null sets the roster's own table: the arena, schedule and player and team
// season-stat switches, the three free-list rebuilds and the history
// summary.
void RosterData_SetInstallSteps(const ROSTERDATA_INSTALL_STEPS* steps);
const ROSTERDATA_INSTALL_STEPS& RosterData_GetInstallSteps();
ROSTERDATA_INSTALL_STEPS RosterData_GetDefaultInstallSteps();
// Hears the name of every step the installation runs; null turns it off.
void RosterData_SetInstallTrace(void (*trace)(const char* step));
