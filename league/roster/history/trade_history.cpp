#include "league/roster/history/trade_history.h"

#include <cstring>

#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"

namespace trade_history_local {

enum FIELD : int32_t { PLAYER, TEAM, VALUE, KIND, FROM, TO, FIELD_COUNT };

RECORD_FIELD Field(int32_t item, int32_t field) {
  const uint16_t b = static_cast<uint16_t>(4 + 12 * item);
  const bool last = item == TRADEHISTORY_ITEMS - 1;  // kind and value trade places
  switch (field) {
    case PLAYER: return {b, 0, 14, 1};
    case TEAM: return {b, 16, 14, 1};
    case VALUE: return last ? RECORD_FIELD{static_cast<uint16_t>(b + 4), 4, 2, 0} : RECORD_FIELD{static_cast<uint16_t>(b + 4), 0, 2, 0};
    case KIND: return last ? RECORD_FIELD{static_cast<uint16_t>(b + 4), 0, 4, 0} : RECORD_FIELD{static_cast<uint16_t>(b + 4), 2, 4, 0};
    case FROM: return {static_cast<uint16_t>(b + 4), 6, 14, 0};
    default: return {static_cast<uint16_t>(b + 8), 0, 14, 0};
  }
}
constexpr RECORD_FIELD kMark = {144, 14, 1, 0};
constexpr uint32_t kNoTeam = 0x3FFF;

bool IsItem(const TRADEHISTORYDATA* record, int32_t item) {
  return record && item >= 0 && item < TRADEHISTORY_ITEMS;
}

void Store(TRADEHISTORYDATA* record, int32_t item, int32_t field, int32_t value) {
  if (!IsItem(record, item)) return;
  RosterData_TrackedStore(TRACKED_TRADES, record, Field(item, field), value);
}

int32_t Read(const TRADEHISTORYDATA* record, int32_t item, int32_t field) {
  return RosterRecord_ReadField(record, Field(item, field));
}

TEAMDATA* TeamOf(int32_t id) {
  return id < 0 || static_cast<uint32_t>(id) == kNoTeam ? nullptr : RosterData_FindTeamById(id, nullptr);
}

int32_t TableCount() { return RosterData_GetTableCount(ROSTER_TABLE_TRADES); }
TRADEHISTORYDATA* Row(int32_t i) {
  return static_cast<TRADEHISTORYDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_TRADES, i));
}

}  // namespace trade_history_local

namespace THL = trade_history_local;

int32_t RosterData_IsTradeUsed(const TRADEHISTORYDATA* record) { return record && record->date != 0 ? 1 : 0; }

int32_t RosterData_CountTrades() {
  int32_t n = 0;
  for (int32_t i = 0, count = THL::TableCount(); i < count; ++i) n += RosterData_IsTradeUsed(THL::Row(i));
  return n;
}

TRADEHISTORYDATA* RosterData_GetTrade(int32_t n) {
  if (n < 0) return nullptr;
  for (int32_t i = 0, count = THL::TableCount(); i < count; ++i) {
    TRADEHISTORYDATA* r = THL::Row(i);
    if (RosterData_IsTradeUsed(r) && n-- == 0) return r;
  }
  return nullptr;
}

PLAYERDATA* RosterData_GetTradeItemPlayer(const TRADEHISTORYDATA* record, int32_t item) {
  if (!THL::IsItem(record, item)) return nullptr;
  const int32_t id = THL::Read(record, item, THL::PLAYER);
  return id < 0 ? nullptr : RosterData_FindPlayerById(id);
}
TEAMDATA* RosterData_GetTradeItemTeam(const TRADEHISTORYDATA* record, int32_t item) {
  return THL::IsItem(record, item) ? THL::TeamOf(THL::Read(record, item, THL::TEAM)) : nullptr;
}
TEAMDATA* RosterData_GetTradeItemFromTeam(const TRADEHISTORYDATA* record, int32_t item) {
  return THL::IsItem(record, item) ? THL::TeamOf(THL::Read(record, item, THL::FROM)) : nullptr;
}
TEAMDATA* RosterData_GetTradeItemToTeam(const TRADEHISTORYDATA* record, int32_t item) {
  return THL::IsItem(record, item) ? THL::TeamOf(THL::Read(record, item, THL::TO)) : nullptr;
}
int32_t RosterData_GetTradeItemKind(const TRADEHISTORYDATA* record, int32_t item) {
  return THL::IsItem(record, item) ? THL::Read(record, item, THL::KIND) : -1;
}
int32_t RosterData_GetTradeItemValue(const TRADEHISTORYDATA* record, int32_t item) {
  return THL::IsItem(record, item) ? THL::Read(record, item, THL::VALUE) : -1;
}

TRADEHISTORYDATA* RosterData_NewTrade() {
  const int32_t count = THL::TableCount();
  TRADEHISTORYDATA* chosen = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    TRADEHISTORYDATA* r = THL::Row(i);
    if (!r) continue;
    if (r->date == 0) {
      chosen = r;
      break;
    }
    if (!chosen || r->date < chosen->date) chosen = r;
  }
  if (!chosen) return nullptr;
  std::memset(chosen, 0, sizeof(*chosen));
  RosterData_TrackRecordChange(TRACKED_TRADES, chosen);
  return chosen;
}

void RosterData_SetTradeItem(TRADEHISTORYDATA* record, int32_t item, int32_t kind, const PLAYERDATA* player,
                             const TEAMDATA* team, int32_t value) {
  if (!THL::IsItem(record, item)) return;
  THL::Store(record, item, THL::KIND, kind);
  THL::Store(record, item, THL::PLAYER, player ? RosterRecord_ReadField(player, PLAYERDATA_UNIQUE_ID) : -1);
  THL::Store(record, item, THL::TEAM, team ? team->team_id : -1);
  THL::Store(record, item, THL::VALUE, value);
}

void RosterData_SetTradeItemFromTeam(TRADEHISTORYDATA* record, int32_t item, const TEAMDATA* team) {
  if (team) THL::Store(record, item, THL::FROM, team->team_id);
}
void RosterData_SetTradeItemToTeam(TRADEHISTORYDATA* record, int32_t item, const TEAMDATA* team) {
  if (team) THL::Store(record, item, THL::TO, team->team_id);
}

#define KZ_DEFINE_TRADE_ITEM_SETTERS(K)                                                                  \
  void RosterData_SetTradeItemPlayer##K(TRADEHISTORYDATA* r, int32_t v) { THL::Store(r, K, THL::PLAYER, v); } \
  void RosterData_SetTradeItemTeam##K(TRADEHISTORYDATA* r, int32_t v) { THL::Store(r, K, THL::TEAM, v); }     \
  void RosterData_SetTradeItemValue##K(TRADEHISTORYDATA* r, int32_t v) { THL::Store(r, K, THL::VALUE, v); }   \
  void RosterData_SetTradeItemKind##K(TRADEHISTORYDATA* r, int32_t v) { THL::Store(r, K, THL::KIND, v); }     \
  void RosterData_SetTradeItemFrom##K(TRADEHISTORYDATA* r, int32_t v) { THL::Store(r, K, THL::FROM, v); }     \
  void RosterData_SetTradeItemTo##K(TRADEHISTORYDATA* r, int32_t v) { THL::Store(r, K, THL::TO, v); }
KZ_TRADE_ITEMS(KZ_DEFINE_TRADE_ITEM_SETTERS)
#undef KZ_DEFINE_TRADE_ITEM_SETTERS

void RosterData_SetTradeMark(TRADEHISTORYDATA* record, int32_t flag) {
  if (record) RosterData_TrackedStore(TRACKED_TRADES, record, THL::kMark, flag);
}

int32_t RosterData_CopyTradeRecord(TRADEHISTORYDATA* destination, const TRADEHISTORYDATA* source,
                                   const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  (void)destination_blob;
  if (!destination || !source || !map) return 0;
  destination->date = source->date;
  for (int32_t item = 0; item < TRADEHISTORY_ITEMS; ++item)
    for (int32_t field = 0; field < THL::FIELD_COUNT; ++field)
      THL::Store(destination, item, field, THL::Read(source, item, field));
  RosterData_SetTradeMark(destination, RosterRecord_ReadField(source, THL::kMark));
  return 1;
}
