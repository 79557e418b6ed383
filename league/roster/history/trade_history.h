// The franchise's trades: table 35, TRADEHISTORYDATA, one 148-byte record a
// trade, its date (0: a free record) and twelve items, each a player or a
// draft pick moving between two teams. Item k lives at +4 + 12k: player
// unique id (+0 bits 0-13, signed), team id (+2 bits 0-13, signed), the
// 2-bit value and 4-bit kind (+4: value bits 0-1, kind bits 2-5; item 11
// keeps kind in bits 0-3 and value in bits 4-5), the team the item leaves
// (+4 bits 6-19) and the team it goes to (+8 bits 0-13), both unsigned.
// Bit 14 of +144 is the record's modified mark.
//
// Every setter is a tracked store without the lock guard: it writes the
// installed roster even while it is write-locked. A new trade takes the
// first free record, else the oldest (smallest date, first in table order),
// so the table is a ring of the latest trades. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

constexpr int32_t TRADEHISTORY_ITEMS = 12;

struct TRADEHISTORYDATA {
  uint32_t date;  // LEAGUE_DATE; 0 marks a free record
  uint8_t items[TRADEHISTORY_ITEMS * 12];
};
static_assert(sizeof(TRADEHISTORYDATA) == 148, "trade record");

int32_t RosterData_IsTradeUsed(const TRADEHISTORYDATA* record);
int32_t RosterData_CountTrades();
TRADEHISTORYDATA* RosterData_GetTrade(int32_t n);
// Null for an item outside 0..11, a null record or a field of -1 (none).
PLAYERDATA* RosterData_GetTradeItemPlayer(const TRADEHISTORYDATA* record, int32_t item);
TEAMDATA* RosterData_GetTradeItemTeam(const TRADEHISTORYDATA* record, int32_t item);
TEAMDATA* RosterData_GetTradeItemFromTeam(const TRADEHISTORYDATA* record, int32_t item);
TEAMDATA* RosterData_GetTradeItemToTeam(const TRADEHISTORYDATA* record, int32_t item);
// -1 for a null record or an item outside 0..11.
int32_t RosterData_GetTradeItemKind(const TRADEHISTORYDATA* record, int32_t item);
int32_t RosterData_GetTradeItemValue(const TRADEHISTORYDATA* record, int32_t item);

// A cleared (and marked) record; null when table 35 is empty.
TRADEHISTORYDATA* RosterData_NewTrade();
// Kind, player unique id (-1 for none), team id (-1 for none), value.
void RosterData_SetTradeItem(TRADEHISTORYDATA* record, int32_t item, int32_t kind, const PLAYERDATA* player,
                             const TEAMDATA* team, int32_t value);
void RosterData_SetTradeItemFromTeam(TRADEHISTORYDATA* record, int32_t item, const TEAMDATA* team);
void RosterData_SetTradeItemToTeam(TRADEHISTORYDATA* record, int32_t item, const TEAMDATA* team);

// The field setters of item K: RosterData_SetTradeItemPlayerK, TeamK,
// ValueK, KindK, FromK and ToK, and the mark's own setter.
#define KZ_TRADE_ITEM_SETTERS(K)                                          \
  void RosterData_SetTradeItemPlayer##K(TRADEHISTORYDATA* record, int32_t value); \
  void RosterData_SetTradeItemTeam##K(TRADEHISTORYDATA* record, int32_t value);   \
  void RosterData_SetTradeItemValue##K(TRADEHISTORYDATA* record, int32_t value);  \
  void RosterData_SetTradeItemKind##K(TRADEHISTORYDATA* record, int32_t value);   \
  void RosterData_SetTradeItemFrom##K(TRADEHISTORYDATA* record, int32_t value);   \
  void RosterData_SetTradeItemTo##K(TRADEHISTORYDATA* record, int32_t value);
#define KZ_TRADE_ITEMS(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11)
KZ_TRADE_ITEMS(KZ_TRADE_ITEM_SETTERS)
#undef KZ_TRADE_ITEM_SETTERS
void RosterData_SetTradeMark(TRADEHISTORYDATA* record, int32_t flag);

// The date, then every field through its setter item by item, the mark
// last. 0 without destination, source or map.
int32_t RosterData_CopyTradeRecord(TRADEHISTORYDATA* destination, const TRADEHISTORYDATA* source,
                                   const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
