// A trade proposal of the franchise as its screens and calendar events carry
// it: a leading word and twelve items, each naming the team that gives it
// and the team that gets it by league slot, and a player or a draft pick.
// The queries find a team's items and the proposal's teams. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct TEAMDATA;

struct FRANCHISE_TRADE_ITEM {
  uint8_t first_slot;   // the giving team's league slot
  uint8_t second_slot;  // the receiving team's
  uint16_t player;      // player index, 0xFFFF none
  uint8_t pick;         // a pick record; round bits 0-1 clear: none
  uint8_t reserved;
};
static_assert(sizeof(FRANCHISE_TRADE_ITEM) == 6, "trade item");
constexpr int32_t FRANCHISE_TRADE_ITEMS = 12;
constexpr int32_t FRANCHISE_TRADE_TEAMS = 3;
struct FRANCHISE_TRADE_PROPOSAL {
  uint32_t word0;
  FRANCHISE_TRADE_ITEM items[FRANCHISE_TRADE_ITEMS];  // +4
};
static_assert(offsetof(FRANCHISE_TRADE_PROPOSAL, items) == 4, "trade proposal");

// An item holds a player or a pick.
int32_t Franchise_IsTradeItemInUse(const FRANCHISE_TRADE_ITEM* item);
// The n-th item in use (from 0, in item order) whose giving (receiving)
// team is the team's league slot; null when there are fewer.
const FRANCHISE_TRADE_ITEM* Franchise_FindTradeItemByFirstTeam(const FRANCHISE_TRADE_PROPOSAL* proposal,
                                                               const TEAMDATA* team, int32_t n);
const FRANCHISE_TRADE_ITEM* Franchise_FindTradeItemBySecondTeam(const FRANCHISE_TRADE_PROPOSAL* proposal,
                                                                const TEAMDATA* team, int32_t n);
// The proposal's teams: the league slots its items in use name, giving team
// before receiving team, in item order, each once, at most three; the count.
int32_t Franchise_GetProposalTeams(const FRANCHISE_TRADE_PROPOSAL* proposal, TEAMDATA* teams[FRANCHISE_TRADE_TEAMS]);
