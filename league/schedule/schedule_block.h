// The stored form of a season schedule: one relocatable block that the
// league save keeps as it is. Its 101,292 fixed bytes hold up to 1952 games
// in ascending order of a unique date key, the current and first-unplayed
// indices, the open period, the day scoreboard, the box-score line store,
// the season line store, the split store, the playoff seeds, award slots,
// ranking candidates and ranked lists; five arrays sized by
// SCHEDULE_CAPACITIES follow it, each reached through a pointer field of a
// store (a window offset, KZPTR32, in memory; self-relative in a saved
// block). Every record here is byte-exact; the offsets are checked below.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

constexpr int32_t SCHEDULE_MAX_GAMES = 1952;
constexpr uint32_t SCHEDULE_NO_TEAM = 0x3ff;

// ------------------------------------------------------------ game entry

// Line block of a game: its run of box-score lines, home lines first.
struct GAME_LINE_BLOCK {
  uint16_t first;
  uint8_t home_count;
  uint8_t away_count;
};
static_assert(sizeof(GAME_LINE_BLOCK) == 4, "game line block");

// The flags byte (+30): kind bits 0-1 (3 = playoff game), event kind bits
// 2-3, status bits 4-5 (2 = final), mark A bit 6, mark B bit 7.
struct SCHEDULE_GAME {
  uint32_t key;          // LEAGUE_DATE whose low 5 bits are a sub-slot 1..31
  uint32_t reserved;
  uint32_t listed_date;
  uint32_t teams;        // ids of side 0 (bits 0-9) and 1 (10-19), uniforms + 1 (20-25, 26-31)
  GAME_LINE_BLOCK lines; // +16
  uint8_t home_points[4];
  uint8_t away_points[4];
  uint8_t home_overtime;  // all overtime periods together
  uint8_t away_overtime;
  uint8_t flags;          // +30
  uint8_t overtimes;      // +31
};
static_assert(sizeof(SCHEDULE_GAME) == 32, "schedule game");
static_assert(offsetof(SCHEDULE_GAME, lines) == 16 && offsetof(SCHEDULE_GAME, flags) == 30, "schedule game layout");

// Input from which the season engine builds a schedule. Flags: 0x08 playoff
// game, 0x20 kind 1, 0x40 event kind 3.
struct SCHEDULE_SOURCE_GAME {
  uint32_t date;
  uint16_t slot0;
  uint16_t slot1;
  uint32_t flags;
  uint32_t unused;
};
static_assert(sizeof(SCHEDULE_SOURCE_GAME) == 16, "schedule source game");

// The game list: the entries, the count in use and the cached index of the
// first game of event kind 1.
struct SCHEDULE_GAME_LIST {
  SCHEDULE_GAME games[SCHEDULE_MAX_GAMES];
  int32_t count;
  int32_t event1_index;
};
static_assert(sizeof(SCHEDULE_GAME_LIST) == 62472, "game list");

// ------------------------------------------------------------ box-score lines

// Three words of bit fields: the player id and in-use bit, then one field
// per stored stat (league/schedule/box_lines.h).
struct BOX_LINE {
  uint32_t words[3];
};
static_assert(sizeof(BOX_LINE) == 12, "box-score line");

constexpr int32_t BOX_LINES_PER_GAME = 30;

struct BOX_LINE_STORE {
  int32_t next;
  int32_t capacity;
  KZPTR32<BOX_LINE> lines;
};
static_assert(sizeof(BOX_LINE_STORE) == 12, "box-score line store");

// ------------------------------------------------------------ scoreboard

// The state word (+4): state bits 0-1, period 2-5, minutes 6-9, seconds
// 10-15, side 0 and 1 value A (16-19, 20-23), value B (24-27, 28-31).
struct SCOREBOARD_ENTRY {
  uint32_t key;
  uint32_t state;
  uint8_t points[2][8];
  uint16_t scorer_id[2];
  uint16_t scorer_points[2];
};
static_assert(sizeof(SCOREBOARD_ENTRY) == 32, "scoreboard entry");

constexpr int32_t SCOREBOARD_MAX_ENTRIES = 15;
struct SCOREBOARD {
  SCOREBOARD_ENTRY entries[SCOREBOARD_MAX_ENTRIES];
  int32_t count;
};
static_assert(sizeof(SCOREBOARD) == 484, "scoreboard");

// ------------------------------------------------------------ season lines and splits

// Their lines and blocks are laid out by the season-line and split code.
struct SEASON_PLAYER_LINE;
struct SEASON_TEAM_LINE;
struct PLAYER_SPLITS;
struct TEAM_SPLITS;

constexpr int32_t SEASON_LINE_SIZE = 32;
constexpr int32_t PLAYER_SPLITS_SIZE = 964;
constexpr int32_t TEAM_SPLITS_SIZE = 1348;
constexpr int32_t SEASON_PARTS = 4;
constexpr int32_t SEASON_INDEXED_PLAYERS = 4000;
constexpr int32_t SEASON_INDEXED_TEAMS = 32;

struct SEASON_LINE_STORE {
  int32_t player_count;
  int32_t player_capacity;
  int32_t players_sorted;
  int32_t team_count;
  int32_t team_capacity;
  int32_t teams_sorted;
  uint16_t player_index[SEASON_PARTS][SEASON_INDEXED_PLAYERS];  // line index, 0 = not indexed
  uint16_t team_index[SEASON_PARTS][SEASON_INDEXED_TEAMS];
  KZPTR32<SEASON_PLAYER_LINE> player_lines;
  KZPTR32<SEASON_TEAM_LINE> team_lines;
};
static_assert(sizeof(SEASON_LINE_STORE) == 32288, "season line store");

struct SPLIT_STORE {
  int32_t player_count;
  int32_t player_capacity;
  int32_t players_sorted;
  int32_t team_count;
  int32_t team_capacity;
  int32_t teams_sorted;
  KZPTR32<PLAYER_SPLITS> player_blocks;  // null for a capacity of 0
  KZPTR32<TEAM_SPLITS> team_blocks;
};
static_assert(sizeof(SPLIT_STORE) == 32, "split store");

// ------------------------------------------------------------ awards and rankings

// Word 0: player id (bits 0-13, 0x3fff empty), position group (14-15);
// word 1: the score, compared as unsigned.
struct RANK_ENTRY {
  uint32_t word0;
  uint32_t score;
};
static_assert(sizeof(RANK_ENTRY) == 8, "rank entry");

constexpr int32_t SCHEDULE_RANK_CANDIDATES = 450;
constexpr int32_t SCHEDULE_RANKED_LISTS = 8;
constexpr int32_t SCHEDULE_RANKED_ENTRIES = 32;

// ------------------------------------------------------------ the block

struct SCHEDULE {
  uint32_t current_key;
  int32_t current_kind;
  uint32_t open_first;  // first day of the open period
  uint32_t open_end;    // first day after it
  int32_t current_index;
  int32_t first_unplayed;
  SCHEDULE_GAME_LIST list;  // +24
  SCOREBOARD scoreboard;    // +62496
  BOX_LINE_STORE lines;     // +62980
  SEASON_LINE_STORE season; // +62992
  SPLIT_STORE splits;       // +95280
  uint32_t playoff_seeds[2][8];  // team id + 1, 0 = empty
  uint16_t weekly_award[2][32];
  uint16_t monthly_award_a[2][10];
  uint16_t monthly_staff_award[2][10];
  uint16_t monthly_award_c[2][10];
  int32_t candidate_count;
  RANK_ENTRY candidates[SCHEDULE_RANK_CANDIDATES];
  uint32_t key_date1;
  uint32_t key_date2;
  int32_t ranked_valid;
  RANK_ENTRY ranked[SCHEDULE_RANKED_LISTS][SCHEDULE_RANKED_ENTRIES];
  uint32_t size;  // +101288: the whole block, variable part included
};
constexpr uint32_t SCHEDULE_FIXED_SIZE = 101292;
static_assert(sizeof(SCHEDULE) == SCHEDULE_FIXED_SIZE, "schedule block");
static_assert(offsetof(SCHEDULE, list) == 24 && offsetof(SCHEDULE, scoreboard) == 62496 &&
                  offsetof(SCHEDULE, lines) == 62980 && offsetof(SCHEDULE, season) == 62992 &&
                  offsetof(SCHEDULE, splits) == 95280 && offsetof(SCHEDULE, playoff_seeds) == 95312 &&
                  offsetof(SCHEDULE, weekly_award) == 95376 && offsetof(SCHEDULE, monthly_award_a) == 95504 &&
                  offsetof(SCHEDULE, monthly_staff_award) == 95544 && offsetof(SCHEDULE, monthly_award_c) == 95584 &&
                  offsetof(SCHEDULE, candidate_count) == 95624 && offsetof(SCHEDULE, key_date1) == 99228 &&
                  offsetof(SCHEDULE, ranked_valid) == 99236 && offsetof(SCHEDULE, ranked) == 99240 &&
                  offsetof(SCHEDULE, size) == 101288,
              "schedule block layout");

// Player lines, team lines, box-score games, player splits, team splits.
struct SCHEDULE_CAPACITIES {
  int32_t player_lines;
  int32_t team_lines;
  int32_t box_games;
  int32_t player_splits;
  int32_t team_splits;
};
static_assert(sizeof(SCHEDULE_CAPACITIES) == 20, "schedule capacities");
inline constexpr SCHEDULE_CAPACITIES SCHEDULE_DEFAULT_CAPACITIES = {1700, 60, 654, 40, 2};
