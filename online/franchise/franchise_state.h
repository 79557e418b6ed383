// The online franchise's state block, as far as the league writes it: the
// 30-entry team-order table. Entries are kept and read back; an entry is
// written only while the league's stats may be written
// (RosterData_CanWriteStats) and only for a state block and an index
// 0..29. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t ONLINE_FRANCHISE_TEAM_ORDER_COUNT = 30;

struct ONLINE_FRANCHISE_STATE {
  int32_t team_order[ONLINE_FRANCHISE_TEAM_ORDER_COUNT];
};

// void* so the league can hand it through without knowing the block.
void* Online_GetFranchiseState();
void Online_SetFranchiseTeamOrderEntry(void* state, int32_t index, int32_t value);
// 0 for a null state or an index outside 0..29.
int32_t Online_GetFranchiseTeamOrderEntry(const void* state, int32_t index);
