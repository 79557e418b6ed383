// The box-score statistics block of a player (the head of his per-game
// state's rules record) and of a team (reached through the team record's
// reference, null until the game binds it). Every table keeps row 0 for
// the game total, rows 1..4 for the four periods and row 5 for every
// overtime period together; a caller's period p means row min(p, 5).
//
// The update family always changes the period's counter and the same
// counter of the total together; an increment returns the address of the
// period's counter, a decrement changes nothing while the period's counter
// is 0. A null block, or a period below 0, changes nothing; period 0 is
// the total itself and changes it once. The team reads take a side flag (0
// home, else away) and answer 0 while the team has no block.
//
// A counter's number, counted over the block's 16-bit counters from its
// start, is its place in the game-total row: 0..43 the row counters (0 and
// 1 together the signed 32-bit points), 264 and 265 the pair counters,
// 276..289 the group counters. Counters wrap at 16 bits. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t BOX_SCORE_ROWS = 6;  // 0 game total, 1..4 periods, 5 all overtime
constexpr int32_t BOX_SCORE_ROW_COUNTERS = 44;
constexpr int32_t BOX_SCORE_PAIR_COUNTERS = 2;
constexpr int32_t BOX_SCORE_GROUP_COUNTERS = 14;

struct BoxScoreBlock {
  uint16_t period_rows[BOX_SCORE_ROWS][BOX_SCORE_ROW_COUNTERS];  // counters 0 and 1: the points
  uint16_t period_pairs[BOX_SCORE_ROWS][BOX_SCORE_PAIR_COUNTERS];
  uint16_t period_groups[BOX_SCORE_ROWS][BOX_SCORE_GROUP_COUNTERS];
  int32_t period_totals_a[BOX_SCORE_ROWS];
  int32_t period_totals_b[BOX_SCORE_ROWS];
  int32_t period_totals_c[BOX_SCORE_ROWS];
};
static_assert(sizeof(BoxScoreBlock) == 792, "the box-score block is saved with the per-game state");
static_assert(offsetof(BoxScoreBlock, period_pairs) == 528 && offsetof(BoxScoreBlock, period_groups) == 552 &&
                  offsetof(BoxScoreBlock, period_totals_a) == 720 && offsetof(BoxScoreBlock, period_totals_b) == 744 &&
                  offsetof(BoxScoreBlock, period_totals_c) == 768,
              "box-score block layout");

// The row of a caller's period: min(p, 5); -1 below 0.
constexpr int32_t Player_GetBoxScoreRow(int32_t period) {
  return period < 0 ? -1 : (period < BOX_SCORE_ROWS - 1 ? period : BOX_SCORE_ROWS - 1);
}

// The signed 32-bit points at the head of the period's row; 0 for a null
// block or a period below 0.
int32_t Player_GetBoxPoints(const BoxScoreBlock* block, int32_t period);
// Adds to the points of the period and of the total.
void Player_AddBoxPoints(BoxScoreBlock* block, int32_t amount, int32_t period);

// ------------------------------------------------------------ update family

uint16_t* Player_CountRowStat3(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountRowStat5(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountRowStat7(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountRowStat9(BoxScoreBlock* block, int32_t period);
uint16_t* Player_AddRowStat12(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat13(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat16(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_CountRowStat18(BoxScoreBlock* block, int32_t period);
uint16_t* Player_AddRowStat21(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat22(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_CountRowStat24(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountRowStat25(BoxScoreBlock* block, int32_t period);
uint16_t* Player_AddRowStat31(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat34(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat37(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat40(BoxScoreBlock* block, int32_t amount, int32_t period);
uint16_t* Player_AddRowStat43(BoxScoreBlock* block, int32_t amount, int32_t period);
void Player_UncountPairStat0(BoxScoreBlock* block, int32_t period);
void Player_UncountPairStat1(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountGroupStat0(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountGroupStat1(BoxScoreBlock* block, int32_t period);
void Player_UncountGroupStat1(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountGroupStat2(BoxScoreBlock* block, int32_t period);
uint16_t* Player_CountGroupStat6(BoxScoreBlock* block, int32_t period);
int32_t* Player_CountTotalB(BoxScoreBlock* block, int32_t period);
int32_t* Player_CountTotalC(BoxScoreBlock* block, int32_t period);

// ------------------------------------------------------------ team reads

int32_t Player_GetTeamRowStat2(int32_t away, int32_t period);
int32_t Player_GetTeamRowStat4(int32_t away, int32_t period);
int32_t Player_GetTeamRowStat6(int32_t away, int32_t period);
int32_t Player_GetTeamRowStat7(int32_t away, int32_t period);
int32_t Player_GetTeamRowStats4And6(int32_t away, int32_t period);
int32_t Player_GetTeamRowStats5And7(int32_t away, int32_t period);
int32_t Player_GetTeamPairStat0(int32_t away, int32_t period);
int32_t Player_GetTeamPairStat1(int32_t away, int32_t period);
int32_t Player_GetTeamGroupStat0(int32_t away, int32_t period);
int32_t Player_GetTeamGroupStat1(int32_t away, int32_t period);
int32_t Player_GetTeamGroupStat4(int32_t away, int32_t period);
int32_t Player_GetTeamGroupStat5PlusTotalA(int32_t away, int32_t period);
