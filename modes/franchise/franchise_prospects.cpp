#include "modes/franchise/franchise_prospects.h"

#include "engine/math/random.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/game_mode_player.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace franchise_prospects_local {

PLAYERDATA* prospects[FRANCHISE_PROSPECT_CAPACITY] = {};
int32_t count = 0;

constexpr int32_t kNameTries = 25;
constexpr RECORD_FIELD kTaken = {32, 9, 1, 0};

uint64_t Next() { return Util_GetRandomGenerator().Next(); }

bool IsFree(const PLAYERDATA* row, const PLAYERDATA* career) {
  return row && !RosterRecord_ReadField(row, PLAYERDATA_ACTIVE) && row != career && row->head;
}

const char16_t* RandomName(int32_t table, int32_t group) {
  const int32_t n = RosterData_GetTableCount(table);
  if (n <= 0) return nullptr;
  auto* rows = static_cast<NAMEDATA*>(RosterData_GetTableRecord(table, 0));
  int32_t matching = 0;
  for (int32_t i = 0; i < n; ++i)
    if (static_cast<int32_t>(rows[i].word8 & 0x7FFF) == group) ++matching;
  if (!matching) return rows[n - 1].name.get();
  const char16_t* text = nullptr;
  for (int32_t attempt = 0; attempt < kNameTries; ++attempt) {
    int32_t pick = static_cast<int32_t>(Next() % static_cast<uint64_t>(matching));
    for (int32_t i = 0; i < n; ++i) {
      if (static_cast<int32_t>(rows[i].word8 & 0x7FFF) != group) continue;
      if (pick-- == 0) {
        text = rows[i].name.get();
        break;
      }
    }
    if (text && text[0]) return text;
  }
  return text;
}

}  // namespace franchise_prospects_local

int32_t Franchise_GetProspectCount() { return franchise_prospects_local::count; }

PLAYERDATA* Franchise_GetProspect(int32_t index) {
  namespace L = franchise_prospects_local;
  return index >= 0 && index < L::count ? L::prospects[index] : nullptr;
}

void Franchise_ResetProspects() {
  namespace L = franchise_prospects_local;
  for (PLAYERDATA*& p : L::prospects) p = nullptr;
  L::count = 0;
}

void Franchise_AddProspect(PLAYERDATA* player) {
  namespace L = franchise_prospects_local;
  if (!player || L::count >= FRANCHISE_PROSPECT_CAPACITY) return;
  L::prospects[L::count++] = player;
}

PLAYERDATA* Franchise_TakeFreeRosterRow(int32_t remaining) {
  namespace L = franchise_prospects_local;
  if (remaining <= 0) return nullptr;
  const PLAYERDATA* career = GameMode_GetCareerPlayer();
  const int32_t n = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS);
  int32_t pick = static_cast<int32_t>(L::Next() % static_cast<uint64_t>(remaining));
  for (int32_t i = 0; i < n; ++i) {
    auto* row = static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (!L::IsFree(row, career) || pick-- > 0) continue;
    RosterRecord_StorePlayerField(row, L::kTaken, 1);
    RosterRecord_StorePlayerField(row, PLAYERDATA_ACTIVE, 1);
    return row;
  }
  return nullptr;
}

const char16_t* Franchise_RandomLastName(int32_t group) {
  return franchise_prospects_local::RandomName(ROSTER_TABLE_LAST_NAMES, group);
}
const char16_t* Franchise_RandomFirstName(int32_t group) {
  return franchise_prospects_local::RandomName(ROSTER_TABLE_FIRST_NAMES, group);
}
