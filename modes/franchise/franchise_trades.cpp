#include "modes/franchise/franchise_trades.h"

#include "league/game_mode/state/league_header.h"

namespace franchise_trades_local {

const FRANCHISE_TRADE_ITEM* Find(const FRANCHISE_TRADE_PROPOSAL* proposal, const TEAMDATA* team, int32_t n,
                                 bool giving) {
  if (!proposal || !team || n < 0) return nullptr;
  const int32_t slot = GameMode_GetTeamSlot(team);
  if (slot < 0 || slot == LEAGUE_HEADER_NO_SLOT) return nullptr;
  for (const FRANCHISE_TRADE_ITEM& item : proposal->items) {
    if (!Franchise_IsTradeItemInUse(&item)) continue;
    if ((giving ? item.first_slot : item.second_slot) != slot) continue;
    if (n-- == 0) return &item;
  }
  return nullptr;
}

}  // namespace franchise_trades_local

int32_t Franchise_IsTradeItemInUse(const FRANCHISE_TRADE_ITEM* item) {
  return item && (item->player != 0xFFFFu || (item->pick & 3u)) ? 1 : 0;
}

const FRANCHISE_TRADE_ITEM* Franchise_FindTradeItemByFirstTeam(const FRANCHISE_TRADE_PROPOSAL* proposal,
                                                               const TEAMDATA* team, int32_t n) {
  return franchise_trades_local::Find(proposal, team, n, true);
}

const FRANCHISE_TRADE_ITEM* Franchise_FindTradeItemBySecondTeam(const FRANCHISE_TRADE_PROPOSAL* proposal,
                                                                const TEAMDATA* team, int32_t n) {
  return franchise_trades_local::Find(proposal, team, n, false);
}

int32_t Franchise_GetProposalTeams(const FRANCHISE_TRADE_PROPOSAL* proposal, TEAMDATA* teams[FRANCHISE_TRADE_TEAMS]) {
  int32_t count = 0;
  if (!proposal) return 0;
  int32_t slots[FRANCHISE_TRADE_TEAMS];
  for (const FRANCHISE_TRADE_ITEM& item : proposal->items) {
    if (!Franchise_IsTradeItemInUse(&item)) continue;
    for (const int32_t slot : {static_cast<int32_t>(item.first_slot), static_cast<int32_t>(item.second_slot)}) {
      bool seen = false;
      for (int32_t k = 0; k < count; ++k) seen = seen || slots[k] == slot;
      TEAMDATA* team = seen || count == FRANCHISE_TRADE_TEAMS ? nullptr : GameMode_GetTeamBySlot(slot);
      if (!team) continue;
      if (teams) teams[count] = team;
      slots[count++] = slot;
    }
  }
  return count;
}
