#include "gameplay/players/stoppage/match_box_line.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "gameplay/players/order/team_game_record.h"

namespace match_box_line_local {

uint16_t Wrapped(uint16_t c, int32_t amount) { return static_cast<uint16_t>(c + static_cast<uint32_t>(amount)); }
int32_t Wrapped(int32_t c, int32_t amount) {
  return static_cast<int32_t>(static_cast<uint32_t>(c) + static_cast<uint32_t>(amount));
}

// AT names one counter of a row: at(block, row) is its reference.
template <typename AT>
auto* Add(BoxScoreBlock* block, int32_t amount, int32_t period, AT at) {
  using COUNTER = std::remove_reference_t<decltype(at(*block, 0))>;
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!block || row < 0) return static_cast<COUNTER*>(nullptr);
  COUNTER& c = at(*block, row);
  c = Wrapped(c, amount);
  if (row != 0) {
    COUNTER& total = at(*block, 0);
    total = Wrapped(total, amount);
  }
  return &c;
}

template <typename AT>
void Uncount(BoxScoreBlock* block, int32_t period, AT at) {
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!block || row < 0) return;
  uint16_t& c = at(*block, row);
  if (c == 0) return;
  --c;
  // A total already at 0 was damaged elsewhere; it does not wrap.
  if (row != 0 && at(*block, 0) > 0) --at(*block, 0);
}

BoxScoreBlock* TeamBlock(int32_t away) {
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(away ? 1 : 0);
  return team ? team->box_score : nullptr;
}

template <typename AT>
int32_t ReadTeam(int32_t away, int32_t period, AT at) {
  BoxScoreBlock* block = TeamBlock(away);
  const int32_t row = Player_GetBoxScoreRow(period);
  return block && row >= 0 ? static_cast<int32_t>(at(*block, row)) : 0;
}

template <int N>
uint16_t& Row(BoxScoreBlock& b, int32_t r) {
  return b.period_rows[r][N];
}
template <int N>
uint16_t& Pair(BoxScoreBlock& b, int32_t r) {
  return b.period_pairs[r][N];
}
template <int N>
uint16_t& Group(BoxScoreBlock& b, int32_t r) {
  return b.period_groups[r][N];
}
int32_t& TotalB(BoxScoreBlock& b, int32_t r) { return b.period_totals_b[r]; }
int32_t& TotalC(BoxScoreBlock& b, int32_t r) { return b.period_totals_c[r]; }

}  // namespace match_box_line_local

namespace MBL = match_box_line_local;

int32_t Player_GetBoxPoints(const BoxScoreBlock* block, int32_t period) {
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!block || row < 0) return 0;
  int32_t points = 0;
  std::memcpy(&points, &block->period_rows[row][0], sizeof(points));
  return points;
}

void Player_AddBoxPoints(BoxScoreBlock* block, int32_t amount, int32_t period) {
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!block || row < 0) return;
  for (int32_t r : {row, 0}) {
    const int32_t points = MBL::Wrapped(Player_GetBoxPoints(block, r), amount);
    std::memcpy(&block->period_rows[r][0], &points, sizeof(points));
    if (row == 0) break;
  }
}

// ------------------------------------------------------------ update family

uint16_t* Player_CountRowStat3(BoxScoreBlock* block, int32_t period) { return MBL::Add(block, 1, period, MBL::Row<3>); }
uint16_t* Player_CountRowStat5(BoxScoreBlock* block, int32_t period) { return MBL::Add(block, 1, period, MBL::Row<5>); }
uint16_t* Player_CountRowStat7(BoxScoreBlock* block, int32_t period) { return MBL::Add(block, 1, period, MBL::Row<7>); }
uint16_t* Player_CountRowStat9(BoxScoreBlock* block, int32_t period) { return MBL::Add(block, 1, period, MBL::Row<9>); }
uint16_t* Player_AddRowStat12(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<12>);
}
uint16_t* Player_AddRowStat13(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<13>);
}
uint16_t* Player_AddRowStat16(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<16>);
}
uint16_t* Player_CountRowStat18(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Row<18>);
}
uint16_t* Player_AddRowStat21(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<21>);
}
uint16_t* Player_AddRowStat22(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<22>);
}
uint16_t* Player_CountRowStat24(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Row<24>);
}
uint16_t* Player_CountRowStat25(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Row<25>);
}
uint16_t* Player_AddRowStat31(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<31>);
}
uint16_t* Player_AddRowStat34(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<34>);
}
uint16_t* Player_AddRowStat37(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<37>);
}
uint16_t* Player_AddRowStat40(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<40>);
}
uint16_t* Player_AddRowStat43(BoxScoreBlock* block, int32_t amount, int32_t period) {
  return MBL::Add(block, amount, period, MBL::Row<43>);
}
void Player_UncountPairStat0(BoxScoreBlock* block, int32_t period) { MBL::Uncount(block, period, MBL::Pair<0>); }
void Player_UncountPairStat1(BoxScoreBlock* block, int32_t period) { MBL::Uncount(block, period, MBL::Pair<1>); }
uint16_t* Player_CountGroupStat0(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Group<0>);
}
uint16_t* Player_CountGroupStat1(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Group<1>);
}
void Player_UncountGroupStat1(BoxScoreBlock* block, int32_t period) { MBL::Uncount(block, period, MBL::Group<1>); }
uint16_t* Player_CountGroupStat2(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Group<2>);
}
uint16_t* Player_CountGroupStat6(BoxScoreBlock* block, int32_t period) {
  return MBL::Add(block, 1, period, MBL::Group<6>);
}
int32_t* Player_CountTotalB(BoxScoreBlock* block, int32_t period) { return MBL::Add(block, 1, period, MBL::TotalB); }
int32_t* Player_CountTotalC(BoxScoreBlock* block, int32_t period) { return MBL::Add(block, 1, period, MBL::TotalC); }

// ------------------------------------------------------------ team reads

int32_t Player_GetTeamRowStat2(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Row<2>); }
int32_t Player_GetTeamRowStat4(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Row<4>); }
int32_t Player_GetTeamRowStat6(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Row<6>); }
int32_t Player_GetTeamRowStat7(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Row<7>); }
int32_t Player_GetTeamRowStats4And6(int32_t away, int32_t period) {
  return Player_GetTeamRowStat4(away, period) + Player_GetTeamRowStat6(away, period);
}
int32_t Player_GetTeamRowStats5And7(int32_t away, int32_t period) {
  return MBL::ReadTeam(away, period, MBL::Row<5>) + Player_GetTeamRowStat7(away, period);
}
int32_t Player_GetTeamPairStat0(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Pair<0>); }
int32_t Player_GetTeamPairStat1(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Pair<1>); }
int32_t Player_GetTeamGroupStat0(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Group<0>); }
int32_t Player_GetTeamGroupStat1(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Group<1>); }
int32_t Player_GetTeamGroupStat4(int32_t away, int32_t period) { return MBL::ReadTeam(away, period, MBL::Group<4>); }
int32_t Player_GetTeamGroupStat5PlusTotalA(int32_t away, int32_t period) {
  BoxScoreBlock* block = MBL::TeamBlock(away);
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!block || row < 0) return 0;
  return MBL::Wrapped(block->period_totals_a[row], block->period_groups[row][5]);
}
