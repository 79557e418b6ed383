// The user match record kept in every user slot's record block (a running
// summary of the user's matches), its update at the end of each match, and
// the user tokens of the front-end texts. The VIP profile that counts the
// user's games and grades comes through GAMETEXT_USER_RECORD_SERVICES;
// without a profile no record changes. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/menu/user_slots.h"

class KZSTRINGBUFFER;

struct USER_MATCH_RECORD {
  int32_t ranked;  // the profile holds at least two games
  int32_t test_total;
  int32_t test_counts[4];
  float share;
  int32_t streak;  // above 0 wins in a row, below 0 losses
  int32_t point_differential;
  int32_t games_a, games_b;  // the slot's two tallies
  float average_points;
  float average_second;
  float performance_average;
  float stat_87, stat_90;
  uint32_t sentences[6];  // three of category 1, three of category 0
  float summary_values[8];
  uint32_t move_name;
};
static_assert(sizeof(USER_MATCH_RECORD) == sizeof(USER_SLOT::record_block), "the record fills the record block");
static_assert(offsetof(USER_SLOT, record_block) + offsetof(USER_MATCH_RECORD, games_a) == 1416,
              "games A and B are the slot's tallies");

constexpr uint32_t USER_TEXT_VALUE = 0xB5DCB09Du;
constexpr uint32_t USER_NO_MOVE = 0xBDB1D214u;

// The profile of a slot and the match just ended.
struct GAMETEXT_USER_RECORD_SERVICES {
  // 1 with the profile's two game counters, 0 without a profile.
  int32_t (*profile_games)(const USER_SLOT* slot, int32_t* games_a, int32_t* games_b);
  int32_t (*team_score)(int32_t home);           // the side's points
  int32_t (*team_second_counter)(int32_t home);  // its second match counter
  float (*performance_score)(int32_t controller);
};
void GameText_SetUserRecordServices(const GAMETEXT_USER_RECORD_SERVICES* services);  // null: none
const GAMETEXT_USER_RECORD_SERVICES& GameText_GetUserRecordServices();

USER_MATCH_RECORD* GameText_GetUserMatchRecord(USER_SLOT* slot);  // null for none
void GameText_UpdateUserMatchRecord(int32_t home, USER_SLOT* slot, int32_t locked, int32_t controller);
// Value: USER_SLOT* const*. The user tokens by their first name.
void GameText_ExpandUserToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// The same with the token's first three names read (0 for a missing one).
void GameText_ExpandUserTokenName(KZSTRINGBUFFER* pipe, USER_SLOT* slot, uint32_t name, uint32_t next,
                                  uint32_t third);
