// A user's team history, the team records' links to it, and what the game
// derives from it for a match.
//
// The history record (33192 bytes, one per user slot) is kept in a saved
// profile, so its layout is fixed: little-endian fixed-width fields, the
// user's name as UTF-16 code units, no references. It holds the team's
// play memory: possession banks by score-margin class, remembered shot,
// drive and screen spots, rings of recent passes, screens and handler spots,
// the per-player-code choice tables and saturating counters. A team record
// links to at most one history: kind 1 when the history is the only user's
// on that side (it is recorded during the match), kind 2 when it is the
// history of the user slot assigned to that team (the team plays from it).
//
// Each team also gets, at game start, its tendency record (the shares the
// possession plans draw from) and its situation block (thresholds and the
// walker's step state). Both live only in memory. Main thread only.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "gameplay/rules/history/team_record_book_layout.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

static_assert(std::endian::native == std::endian::little, "the history record is stored little-endian");

constexpr uint32_t RULES_HISTORY_BYTES = 33192;
constexpr int32_t RULES_HISTORY_NAME_CHARS = 16;
constexpr int32_t RULES_BANKS = 3;
constexpr int32_t RULES_BANK_ENTRIES = 80;
constexpr int32_t RULES_ENTRY_BYTES = 60;
constexpr int32_t RULES_ENTRY_ACTIONS = 4;
constexpr int32_t RULES_ACTION_BYTES = 10;
constexpr int32_t RULES_ACTIONS_AT = 20;
constexpr int32_t RULES_SHOT_SPOTS = 130;
constexpr int32_t RULES_DRIVE_SPOTS = 75;
constexpr int32_t RULES_SCREEN_SPOTS = 45;
constexpr int32_t RULES_RING_ENTRIES = 45;
constexpr int32_t RULES_HANDLER_RING = 20;
constexpr int32_t RULES_TALLY_RING = 50;
constexpr int32_t RULES_PLAYER_CODES = 7;
constexpr int32_t RULES_CHOICE_TABLE_BYTES = 520;
constexpr int32_t RULES_PRESSURE_MASKS = 64;
constexpr int32_t RULES_MOVE_KINDS = 8;

// A 520-byte table per player code: 64 cells (one per pressure mask) of 8
// byte counters (one per move kind), a sample count and a float mean.
struct RULES_CHOICE_TABLE {
  uint8_t cells[RULES_PRESSURE_MASKS][RULES_MOVE_KINDS];
  uint32_t count;
  float mean;
};
static_assert(sizeof(RULES_CHOICE_TABLE) == RULES_CHOICE_TABLE_BYTES);

struct RULES_POSSESSION_BANK {
  uint32_t write_index;
  uint8_t entries[RULES_BANK_ENTRIES][RULES_ENTRY_BYTES];
};
static_assert(sizeof(RULES_POSSESSION_BANK) == 4804);

struct RULES_MATCHUP_TALLY {
  float sum;
  uint32_t count;
};

// Everything the history record holds; the record pads it to its size.
struct RULES_HISTORY_FIELDS {
  uint32_t size_word;  // RULES_HISTORY_BYTES once initialised
  char16_t name[RULES_HISTORY_NAME_CHARS];
  int32_t kind;
  uint8_t count;      // read with sub_count by the remembered-player refresh
  uint8_t sub_count;
  uint8_t front_shots[2];  // shots past the front line and their companion
  RULES_CHOICE_TABLE move_choice[RULES_PLAYER_CODES];    // also the pressure blocks
  RULES_CHOICE_TABLE attack_choice[RULES_PLAYER_CODES];
  // The play memory, from here to the end of the fields.
  RULES_POSSESSION_BANK banks[RULES_BANKS];
  RULES_MATCHUP_TALLY matchups[RULES_BANKS][12];  // attacker rating class + 4 x defender class
  uint32_t shot_spot_index;
  uint32_t drive_spot_index;
  uint32_t pass_ring_index;
  uint32_t screen_ring_index;
  uint32_t handler_ring_index[2];  // on-ball, off-ball
  uint32_t tally_ring_index;
  uint32_t soon_shots;             // shots soon after a stamp of the rules state
  uint32_t unrecorded_shots[2];    // shots without a record and their companion
  uint32_t defence_triples[RULES_BANKS * 4][3];
  float guard_time;
  float on_ball_time;
  float off_ball_time[5];
  uint8_t shot_spots[RULES_SHOT_SPOTS][10];
  uint8_t drive_spots[RULES_DRIVE_SPOTS][12];
  uint8_t screen_spots[2][RULES_SCREEN_SPOTS][8];
  uint8_t pass_ring[RULES_RING_ENTRIES][8];
  uint8_t screen_ring[RULES_RING_ENTRIES][8];
  uint8_t handler_rings[2][RULES_HANDLER_RING][8];
  uint8_t tally_ring[RULES_TALLY_RING][12];
  uint8_t event_groups[3][10];  // by rating class: positions 0..7, total, once per game
  uint8_t kind_groups[3][12];   // by rating class: kinds 0..7, total, three further
  uint8_t code_weights[RULES_PLAYER_CODES][6];
  uint8_t follow_weights[RULES_PLAYER_CODES][4];  // the team-finish entries
  uint8_t shot_categories[RULES_PLAYER_CODES][8];
  uint8_t finish_categories[RULES_PLAYER_CODES][2][12];
  uint8_t post_entries[RULES_PLAYER_CODES][3];
  uint8_t handler_counters[10];
  uint8_t first_touch_counters[6];
};

// The play memory, then the record book (team_record_book_layout.h) at byte
// 27196, the roster-kind counters right after it and the team tallies at
// byte 31320, then bytes kept clear.
struct RULES_HISTORY_AND_BOOK : RULES_HISTORY_FIELDS {
  RULES_RECORD_BOOK book;
  RULES_ROSTER_KINDS roster_kinds;
  RULES_HISTORY_TALLY_BLOCK team_tallies;
};

struct TEAM_HISTORY_RECORD : RULES_HISTORY_AND_BOOK {
  uint8_t reserved[RULES_HISTORY_BYTES - sizeof(RULES_HISTORY_AND_BOOK)];
};
static_assert(sizeof(TEAM_HISTORY_RECORD) == RULES_HISTORY_BYTES, "the stored history record is 33192 bytes");
static_assert(offsetof(RULES_HISTORY_FIELDS, kind) == 36, "size word, then 16 UTF-16 name units, then the kind");
static_assert(offsetof(RULES_HISTORY_FIELDS, count) == 40);
static_assert(offsetof(RULES_HISTORY_FIELDS, move_choice) == 44);
static_assert(offsetof(RULES_HISTORY_FIELDS, banks) == 44 + 2 * 7 * 520);
// Where the stored record book starts (readers of the raw bytes use it).
constexpr size_t RULES_RECORD_BOOK_OFFSET = 27196;
// The record derives from the play memory (members on two levels), so its
// offsets are conditionally supported; both compilers give the real ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(TEAM_HISTORY_RECORD, book) == RULES_RECORD_BOOK_OFFSET, "the record book follows the play memory");
static_assert(offsetof(TEAM_HISTORY_RECORD, roster_kinds) == RULES_RECORD_BOOK_OFFSET + sizeof(RULES_RECORD_BOOK));
static_assert(offsetof(TEAM_HISTORY_RECORD, team_tallies) == 31320);
#pragma GCC diagnostic pop

// The stored bytes: 1 and the record when size is 33192, else 0 with the
// error text (out untouched). A record whose size word is not 33192 reads
// cleared with its size word set; write indices and counts read clamped to
// their rings.
int32_t Rules_ReadTeamHistory(const uint8_t* bytes, size_t size, TEAM_HISTORY_RECORD* out);
const char* Rules_GetTeamHistoryError();
// The record's 33192 bytes.
void Rules_WriteTeamHistory(const TEAM_HISTORY_RECORD* record, uint8_t out[RULES_HISTORY_BYTES]);
// Every ring index and count brought back inside its ring.
void Rules_ClampTeamHistory(TEAM_HISTORY_RECORD* record);
// The play memory's heads cleared: the bank write indices and every ring
// and list index, so the record starts its memory again.
void Rules_ResetPlayMemory(TEAM_HISTORY_RECORD* record);

// ------------------------------------------------------------ team links
constexpr int32_t RULES_LINK_RECORDED = 1;
constexpr int32_t RULES_LINK_ASSIGNED = 2;

struct RULES_HISTORY_LINK {
  TEAM_HISTORY_RECORD* record;  // null: no link
  int32_t kind;
};
// The link of the home (0) or away (1) team record; the away link for any
// other record.
RULES_HISTORY_LINK* Rules_GetHistoryLink(const TEAM_GAME_RECORD* team);
// The team's history when it records (link kind 1 with a record), else null.
TEAM_HISTORY_RECORD* Rules_GetRecordingHistory(const TEAM_GAME_RECORD* team);
int32_t Rules_HasLinkOfKind(const TEAM_GAME_RECORD* team, int32_t kind);

// What the user layers answer, filled by the shell; an empty entry answers
// "no history" and "not kept".
struct RULES_HISTORY_SERVICES {
  TEAM_HISTORY_RECORD* (*VelkoMenu_GetUserHistory)(int32_t user_slot);
  void (*VelkoMenu_ResetPlayMemory)(TEAM_HISTORY_RECORD* record);
  int32_t (*GameText_IsTeamHistoryKept)(int32_t play_type, int32_t side);
  // The text of a user slot's name (null when none), copied into a kind-1 link.
  const char16_t* (*User_GetName)(int32_t user_slot);
  // The user slot assigned to the home or away team for the match; -1 none.
  int32_t (*GameMode_GetHomeUserSlot)();
  int32_t (*GameMode_GetAwayUserSlot)();
};
void Rules_SetHistoryServices(const RULES_HISTORY_SERVICES* services);  // copied; null: all empty
const RULES_HISTORY_SERVICES* Rules_GetHistoryServices();

// -------------------------------------------------------- tendency record
constexpr int32_t RULES_CLOCK_BUCKETS = 3;
constexpr int32_t RULES_TEAM_SPOTS = 20;
constexpr int32_t RULES_ACTION_VALUES = 11;
constexpr int32_t RULES_SPOT_FAMILIES = 5;
constexpr int32_t RULES_SPOT_CODES = 27;

struct RULES_PASS_ENTRY {
  float probability;
  int32_t kind;
};

struct RULES_TEAM_SPOT {
  int8_t spot[2];  // court feet (x, depth)
  uint8_t unused;
  uint8_t index;
  int32_t words[3];
  float probability;
};
static_assert(sizeof(RULES_TEAM_SPOT) == 20, "a team spot list entry is 20 bytes");

// One per team, built at game start from the linked history.
struct RULES_TEAM_TENDENCIES {
  RULES_PASS_ENTRY pass_table[RULES_CLOCK_BUCKETS][5];
  float action_counts[RULES_BANKS][RULES_CLOCK_BUCKETS][RULES_PLAYER_CODES][RULES_ACTION_VALUES];
  float bucket_totals[RULES_BANKS][RULES_CLOCK_BUCKETS];
  float free_moves[RULES_CLOCK_BUCKETS];
  float handler_probability;
  int32_t spot_count;
  RULES_TEAM_SPOT spots[RULES_TEAM_SPOTS];
  int8_t default_spot[2];
  float spot_pair_weights[RULES_SPOT_CODES][6];
  float lane_means[3];
  float lane_shares[3];
  float pressure_time[RULES_BANKS][4][3];  // margin class, defender class, attacker class
  // By arc side (0 inside, 1 beyond): openness by bucket, rating by bucket x
  // player code, shooter share by bucket, the rest unused.
  float arc_groups[2][37];
  float entry_share[RULES_CLOCK_BUCKETS];
  float quick_screen_share[RULES_PLAYER_CODES];
  float late_screen_share[RULES_PLAYER_CODES];
  float spot_shares[RULES_PLAYER_CODES][RULES_SPOT_FAMILIES][RULES_SPOT_CODES];
  float mid_share[RULES_PLAYER_CODES];  // share of the 13..17 group among 9..17
  float bucket_nibbles[RULES_CLOCK_BUCKETS];
  int32_t mode;  // 1 tallying, 2 set offence; 0 neither
  int32_t no_spot_flag;  // 1 once a set offence's spot draw found none
};
RULES_TEAM_TENDENCIES* Rules_GetTeamTendencies(const TEAM_GAME_RECORD* team);
inline float Rules_ArcOpenness(const RULES_TEAM_TENDENCIES* t, int32_t side, int32_t b) { return t->arc_groups[side][b]; }
inline float Rules_ArcRating(const RULES_TEAM_TENDENCIES* t, int32_t side, int32_t b, int32_t code) {
  return t->arc_groups[side][3 + b * RULES_PLAYER_CODES + code];
}
inline float Rules_ArcShooterShare(const RULES_TEAM_TENDENCIES* t, int32_t side, int32_t b) {
  return t->arc_groups[side][24 + b];
}

// ---------------------------------------------------- situation block
struct RULES_SITUATION_BLOCK {
  GAME_ACTOR* remembered_player;
  int32_t thresholds[RULES_CLOCK_BUCKETS][3];  // entry, shooter, unused
  int32_t step_state;  // 0 idle, 1 waiting for team-mates, 2 waiting out the wait, 3 go
  float wait_start;    // the gameplay time state 2 began
};
RULES_SITUATION_BLOCK* Rules_GetSituationBlock(const TEAM_GAME_RECORD* team);

// The margin class of a margin (0 below -9, 1 for -9..10, 2 above 10), the
// clock bucket of a time left (0 up to 8 s, 1 up to 16 s, else 2) and the
// rating class of a composite rating (0 for 80 up, 1 for 60..79, else 2).
int32_t Rules_GetMarginClass(int32_t margin);
int32_t Rules_GetClockBucket(float time_left);
int32_t Rules_GetRatingClass(int32_t composite);
// The player's court-slot code 0..6 kept for the tendencies (0 without one).
int32_t Rules_GetPlayerCode(const GAME_ACTOR* actor);
void Rules_SetPlayerCode(GAME_ACTOR* actor, int32_t code);

// Clears the links, tendency records, situation blocks and player codes.
void Rules_ResetTeamHistories();
