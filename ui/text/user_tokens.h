// The user match record kept in every user slot's record block (a running
// summary of the user's matches), its update at the end of each match, and
// the user tokens of the front-end texts. The user's games are counted by
// his VIP profile (vip_context.h); a slot without one keeps its record. The
// presentation's and the online layer's answers come through
// GAMETEXT_USER_RECORD_SERVICES. Main thread only.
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
constexpr int32_t USER_RECORD_CONTROLLERS = 10;

struct TEAM_HISTORY_RECORD;

// What the match and the online layer know of a user.
struct GAMETEXT_USER_RECORD_SERVICES {
  // 1 when the match just ended is not recorded.
  int32_t (*Presentation_IsUnrecordedMatch)();
  // The side's second in-match team counter (home 1, away 0).
  int32_t (*Main_GetTeamSecondCounter)(int32_t home);
  // The online member of a user index and its name (null for none), and
  // the writer of that narrow name.
  const void* (*Online_GetMemberOfUser)(int32_t user);
  const char* (*Online_GetMemberName)(const void* member);
  void (*Online_WriteNarrowText)(KZSTRINGBUFFER* pipe, const char* text);
  // A slot's online level and the level's title and name texts.
  int32_t (*OnlineStats_GetUserLevel)(const USER_SLOT* slot);
  uint32_t (*OnlineStats_GetLevelTitleText)(int32_t level);
  uint32_t (*OnlineStats_GetLevelText)(int32_t level);
};
void GameText_SetUserRecordServices(const GAMETEXT_USER_RECORD_SERVICES* services);  // null: none
const GAMETEXT_USER_RECORD_SERVICES& GameText_GetUserRecordServices();

USER_MATCH_RECORD* GameText_GetUserMatchRecord(USER_SLOT* slot);  // null for none
// At a match's end: every controller in use that has a user slot updates
// that slot's record (nothing for a match that is not recorded).
void GameText_UpdateUserMatchRecords();
// home: the user played the home side; locked: he played one player.
void GameText_UpdateUserMatchRecord(int32_t home, USER_SLOT* slot, int32_t locked);
int32_t GameText_FindUserController(const USER_SLOT* slot);  // -1 none
float GameText_GetUserShootingRatio(int32_t user);
void GameText_WriteQuotedDefaultName(KZSTRINGBUFFER* pipe, const USER_SLOT* slot);
uint32_t GameText_GetUserPerformanceGrade(USER_SLOT* slot);  // 0 for none
uint32_t GameText_GetUserGradeD(USER_SLOT* slot);
uint32_t GameText_GetUserGradeE(USER_SLOT* slot);
float GameText_GetUserTestShare(USER_SLOT* slot, int32_t k);
// Value: USER_SLOT* const*. The user tokens by their first name.
void GameText_ExpandUserToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
