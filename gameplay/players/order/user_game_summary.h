// The small per-user records of a game: two words filled at game start
// (the play type of the game settings and the user layout code), then one
// 84-byte record per controller slot with the user's side and set-up and
// the counters of his shots in the dunk-contest-like state, then two team
// blocks of up to 40 values for the online report (count 0 until something
// fills them). The records are static and cleared at every game start.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t USER_GAME_RECORDS = 10;
constexpr int32_t USER_GAME_ZONES = 15;

struct USER_GAME_RECORD {
  int32_t in_use;
  int32_t is_home;       // 1 when the user plays the home side
  uint8_t setup_byte;    // from the user's set-up
  uint8_t pad9;
  uint16_t move_count;
  uint16_t shot_count;
  uint16_t zone_counts[USER_GAME_ZONES];  // by court zone 0..14
  uint16_t extra_counts[2];              // bytes 44 and 46
  uint16_t event_counts[17];             // bytes 48 to 81
  uint8_t pad82[2];
};
static_assert(sizeof(USER_GAME_RECORD) == 84, "user game record");
static_assert(offsetof(USER_GAME_RECORD, setup_byte) == 8 && offsetof(USER_GAME_RECORD, move_count) == 10 &&
                  offsetof(USER_GAME_RECORD, shot_count) == 12 && offsetof(USER_GAME_RECORD, zone_counts) == 14 &&
                  offsetof(USER_GAME_RECORD, extra_counts) == 44 && offsetof(USER_GAME_RECORD, event_counts) == 48,
              "user game record offsets");

constexpr int32_t USER_GAME_TEAM_VALUES = 40;

// A team's values for the online report: the count, two bytes unused, the
// values.
struct USER_GAME_TEAM_BLOCK {
  uint16_t count;
  uint8_t unused[2];
  int32_t values[USER_GAME_TEAM_VALUES];
};
static_assert(sizeof(USER_GAME_TEAM_BLOCK) == 164, "user game team block");

struct USER_GAME_SUMMARY {
  int32_t settings_word;  // the play type
  int32_t layout;         // Player_GetUserLayout at game start
  USER_GAME_RECORD records[USER_GAME_RECORDS];
  USER_GAME_TEAM_BLOCK teams[2];  // home, away
};
static_assert(sizeof(USER_GAME_SUMMARY) == 8 + 10 * 84 + 2 * 164, "two words, ten records and two team blocks");

USER_GAME_SUMMARY* Player_GetUserGameSummary();

// Game start: the summary cleared, the two words filled, and every slot
// whose synchronised input row is in use and that has a user record marked
// in use with its side and set-up byte (the low byte of the control
// scheme).
void Player_InitUserGameSummary();

// The shot event a shot handler hands over.
struct USER_SHOT_EVENT {
  GAME_ACTOR* shooter;
};
// In the dunk-contest-like state (game state 10 of the current game type)
// for a user-controlled shooter whose slot is in use: the move count unless
// the requested move is 18 or 19, the shot count unless it is 17 to 20,
// then the zone count of the shooter's shot zone when it is 0..14.
void Player_CountUserShot(const USER_SHOT_EVENT* event);
