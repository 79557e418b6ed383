#include "league/roster/player_reset.h"

#include <cstring>

#include "engine/math/random.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/record_utils.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/roster/head_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"

namespace player_reset_local {

constexpr int32_t kNameCharacters = 15;  // 16 with the terminator
constexpr int32_t kCollegePicks = 100;
constexpr int32_t kBirthYear = 1990;
constexpr int32_t kMonthDays1990[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct FIELD_VALUE {
  RECORD_FIELD field;
  int32_t value;
};

// Steps 7 to 15 after the names, in their order.
constexpr FIELD_VALUE kFreshValues[] = {
    {{156, 16, 6, 0}, 0},
    {{156, 13, 3, 0}, 4},
    {{156, 26, 3, 0}, 1},
    {{52, 31, 1, 0}, 1},
    {{160, 4, 4, 0}, 0},
    {{160, 8, 2, 0}, 0},
    {{164, 8, 1, 0}, 1},
    {{168, 12, 4, 0}, 4},
    {{152, 29, 1, 0}, 0},
    {{128, 0, 32, 0}, static_cast<int32_t>(0xFF000000u)},
    {{132, 0, 32, 0}, static_cast<int32_t>(0xFF808080u)},
    {{136, 0, 32, 0}, static_cast<int32_t>(0xFFFFFFFFu)},
    {{140, 0, 32, 0}, static_cast<int32_t>(0xFFFFFFFFu)},
    {{144, 0, 32, 0}, static_cast<int32_t>(0xFF808080u)},
    {{148, 0, 32, 0}, static_cast<int32_t>(0xFF000000u)},
    {{152, 17, 3, 0}, 0},
    {{152, 20, 3, 0}, 1},
    {{152, 23, 3, 0}, 0},
    {{152, 26, 3, 0}, 1},
    {{116, 14, 5, 0}, 1},
    {{192, 8, 8, 0}, 47},
};

// Steps 21 and 22.
constexpr FIELD_VALUE kCareerValues[] = {
    {{296, 6, 2, 0}, 0}, {{296, 8, 1, 0}, 1}, {{296, 9, 2, 0}, 0}, {{296, 11, 1, 0}, 1},
    {{160, 0, 4, 0}, 1}, {{156, 8, 1, 0}, 1}, {{116, 19, 3, 0}, 0}, {{184, 27, 3, 0}, 0},
};

// Steps 25 to 28: two-bit pairs with the low bit set, then two single bits.
constexpr FIELD_VALUE kStyleValues[] = {
    {{320, 22, 2, 0}, 1}, {{320, 24, 2, 0}, 1}, {{320, 26, 2, 0}, 1}, {{320, 28, 2, 0}, 1},
    {{320, 30, 2, 0}, 1}, {{324, 0, 2, 0}, 1},  {{324, 2, 2, 0}, 1},  {{324, 4, 2, 0}, 1},
    {{324, 6, 2, 0}, 1},  {{324, 8, 2, 0}, 1},  {{324, 10, 2, 0}, 1}, {{324, 12, 2, 0}, 1},
    {{324, 14, 2, 0}, 1}, {{212, 2, 2, 0}, 1},  {{188, 17, 1, 0}, 1},
};

void Store(PLAYERDATA* p, RECORD_FIELD f, int32_t v) { RosterRecord_StorePlayerField(p, f, v); }
void StoreWord(PLAYERDATA* p, uint16_t offset, uint32_t v) {
  Store(p, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(v));
}
template <int32_t N>
void StoreAll(PLAYERDATA* p, const FIELD_VALUE (&values)[N]) {
  for (const FIELD_VALUE& fv : values) Store(p, fv.field, fv.value);
}

int32_t Draw(int32_t modulus) {
  return static_cast<int32_t>(Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(modulus));
}

void StoreName(PLAYERDATA* p, KZPTR32<char16_t>* field, const char16_t* (*source)(int32_t)) {
  if (!source) return;
  const char16_t* name = source(0);
  if (!name) return;
  RosterRecord_StoreRecordText(field, p, name, kNameCharacters);
  RosterRecord_MarkPlayerModified(p);
}

void PickCollege(PLAYERDATA* p) {
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_COLLEGES);
  if (count <= 0) return;
  for (int32_t pick = 0; pick < kCollegePicks; ++pick) {
    auto* college = static_cast<COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, Draw(count)));
    StoreWord(p, 36, KZPTR32<COLLEGEDATA>(college).offset);
    if (college && RosterRecord_ReadField(college, COLLEGEDATA_ELIGIBLE)) return;
  }
}

}  // namespace player_reset_local

void RosterData_ResetPlayer(PLAYERDATA* player) {
  namespace L = player_reset_local;
  if (!player || !RosterData_CanWrite(player)) return;
  const uint32_t last_name = player->last_name.offset;
  const uint32_t first_name = player->first_name.offset;
  const uint16_t unique_id = player->unique_id;
  const int32_t id_key = RosterRecord_ReadField(player, PLAYERDATA_ID_KEY);
  const int32_t slot_kind = RosterRecord_ReadField(player, PLAYERDATA_SLOT_KIND);
  const uint16_t slot = player->player_slot;
  const uint32_t head = player->head.offset;

  if (HEADDATA* h = player->head.get())
    for (int32_t i = 2; i <= 50; ++i) RosterData_SetHeadValue(h, i, 0);

  std::memset(player, 0, sizeof(PLAYERDATA));

  L::StoreWord(player, 4, last_name);
  L::StoreWord(player, 0, first_name);
  L::Store(player, PLAYERDATA_SLOT_KIND, slot_kind);
  L::StoreWord(player, 44, head);
  L::Store(player, PLAYERDATA_UNIQUE_ID, unique_id);
  L::Store(player, PLAYERDATA_ID_KEY, id_key);
  L::Store(player, RECORD_FIELD{312, 0, 16, 0}, slot);

  L::Store(player, RECORD_FIELD{56, 16, 16, 0}, 0xFFFF);
  for (int32_t i = 0; i < 24; ++i) RosterRecord_SetPlayerStatSlot(player, i, -1);

  const ROSTERDATA_OPERATION_SERVICES& s = RosterData_GetOperationServices();
  L::StoreName(player, &player->last_name, s.random_last_name);
  L::StoreName(player, &player->first_name, s.random_first_name);

  RosterRecord_SetPlayerHeight(player, 190.5f);
  RosterRecord_SetPlayerWeight(player, 190.0f);
  L::StoreAll(player, L::kFreshValues);

  L::PickCollege(player);
  L::Store(player, PLAYERDATA_BIRTH_YEAR, L::kBirthYear);
  const int32_t month = L::Draw(12) + 1;
  L::Store(player, PLAYERDATA_BIRTH_MONTH, month);
  L::Store(player, PLAYERDATA_BIRTH_DAY, L::Draw(L::kMonthDays1990[month - 1]) + 1);
  L::Store(player, RECORD_FIELD{32, 13, 7, 0}, L::Draw(101));
  L::Store(player, RECORD_FIELD{156, 0, 7, 0}, L::Draw(53));

  L::StoreAll(player, L::kCareerValues);
  L::Store(player, RECORD_FIELD{32, 20, 6, 0}, RosterRecord_GetAge(player) + 5);
  L::Store(player, RECORD_FIELD{32, 26, 6, 0}, RosterRecord_GetAge(player) + 10);
  RosterRecord_SetRating33(player, 90);
  L::StoreAll(player, L::kStyleValues);
}
