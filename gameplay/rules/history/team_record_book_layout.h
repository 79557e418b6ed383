// The record book inside the stored team history (team_history.h): the
// team's and its players' single-game records, wins and losses with the
// streak and two running means, the last game's summary with its shot
// chart, and the head-to-head table. Stored little-endian at fixed places
// like the rest of the history; dates are eight little-endian bytes, names
// UTF-16 code units. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t RULES_TEAM_RECORDS = 12;
constexpr int32_t RULES_PLAYER_RECORDS = 9;
constexpr int32_t RULES_TEAM_NAME_CHARS = 16;
constexpr int32_t RULES_HOLDER_CHARS = 64;
constexpr int32_t RULES_CHART_SHOTS = 70;
constexpr int32_t RULES_HEAD_TO_HEAD_ROWS = 30;
constexpr int32_t RULES_LAST_GAME_PERIODS = 5;
constexpr int32_t RULES_LEADERS = 3;

// When a record was set: the system date plus the league's offset, the
// season index and the league's second word.
struct RULES_RECORD_STAMP {
  uint8_t date[8];  // little-endian 64-bit
  int32_t season;
  uint32_t league_word;
};
static_assert(sizeof(RULES_RECORD_STAMP) == 16);

struct RULES_TEAM_RECORD_ENTRY {
  uint16_t value;
  uint16_t opponent_id;
  char16_t opponent_names[2][RULES_TEAM_NAME_CHARS];
  RULES_RECORD_STAMP stamp;
};
static_assert(sizeof(RULES_TEAM_RECORD_ENTRY) == 84);

// "first last" bounded to 64 code units, two small roster values and the
// player's 16-bit id.
struct RULES_RECORD_HOLDER {
  char16_t name[RULES_HOLDER_CHARS];
  uint8_t small_a;  // 7 bits: the overall rating
  uint8_t small_b;  // 3 bits: the primary position
  uint16_t player_id;
};
static_assert(sizeof(RULES_RECORD_HOLDER) == 132);

struct RULES_PLAYER_RECORD_ENTRY {
  uint16_t value;
  uint16_t holder_id;
  RULES_RECORD_HOLDER holder;
  RULES_RECORD_STAMP stamp;
};
static_assert(sizeof(RULES_PLAYER_RECORD_ENTRY) == 152);

struct RULES_LAST_GAME_LEADER {
  char16_t name[RULES_HOLDER_CHARS];
  uint16_t value;
  uint16_t unused;
};

struct RULES_LAST_GAME_TEAM {
  char16_t name[RULES_HOLDER_CHARS];
  uint8_t period_points[RULES_LAST_GAME_PERIODS];  // 255 at most
  uint8_t unused[3];
  RULES_LAST_GAME_LEADER leaders[RULES_LEADERS];  // scorer, rebounder, assists
};

constexpr uint32_t RULES_LAST_GAME_OVERTIME = 1u << 0;
constexpr uint32_t RULES_LAST_GAME_HOME = 1u << 1;

struct RULES_LAST_GAME {
  uint32_t flags;
  int32_t season;
  uint32_t league_word;
  uint16_t opponent_numbers[4];
  char16_t opponent_name[RULES_HOLDER_CHARS];
  RULES_LAST_GAME_TEAM teams[2];  // the team, then its opponent
  uint32_t chart_count;           // read clamped to 70
  uint16_t chart[RULES_CHART_SHOTS];  // bit 0 made, bits 1-8 x feet, 9-15 z feet
};

struct RULES_HEAD_TO_HEAD {
  int32_t opponent_id;  // -1 free
  uint8_t games;
  uint8_t unused;
  uint16_t wins;
  uint16_t losses;
  uint16_t unused2;
};
static_assert(sizeof(RULES_HEAD_TO_HEAD) == 12);

// The roster-kind counters a game end counts into: the games counted, then
// seven counts of games with such players (Rules_CountRosterKinds). One
// saturating group: a counter reaching 255 halves all eight, so each count
// keeps its share of the games.
constexpr int32_t RULES_ROSTER_KIND_COUNTS = 7;
struct RULES_ROSTER_KINDS {
  uint8_t games;
  uint8_t counts[RULES_ROSTER_KIND_COUNTS];
};
static_assert(sizeof(RULES_ROSTER_KINDS) == 8);

// The side's float tallies of the team events (box_recorders.h), as the
// game end copies the working block in: the tallies are all of the block
// that the program keeps.
constexpr int32_t RULES_HISTORY_TALLIES = 19;
struct RULES_HISTORY_TALLY_BLOCK {
  float tallies[RULES_HISTORY_TALLIES];
};
static_assert(sizeof(RULES_HISTORY_TALLY_BLOCK) == 76);

struct RULES_RECORD_BOOK {
  uint32_t valid;  // 1: the book may be written
  RULES_TEAM_RECORD_ENTRY team_records[RULES_TEAM_RECORDS];
  RULES_PLAYER_RECORD_ENTRY player_records[RULES_PLAYER_RECORDS];
  uint32_t wins;
  uint32_t losses;
  uint32_t streak;
  float mean_period_length;
  float mean_scale_level;
  RULES_LAST_GAME last_game;
  RULES_HEAD_TO_HEAD head_to_head[RULES_HEAD_TO_HEAD_ROWS];
};
static_assert(offsetof(RULES_RECORD_BOOK, team_records) == 4 && offsetof(RULES_RECORD_BOOK, player_records) == 1012 &&
                  offsetof(RULES_RECORD_BOOK, wins) == 2380 && offsetof(RULES_RECORD_BOOK, last_game) == 2400,
              "record book layout");
static_assert(offsetof(RULES_RECORD_BOOK, head_to_head) == 3756 && sizeof(RULES_RECORD_BOOK) == 4116 &&
                  offsetof(RULES_LAST_GAME, teams) == 148 && offsetof(RULES_LAST_GAME, chart_count) == 1212,
              "record book layout");
