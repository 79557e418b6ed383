/*
 * Answers script reads on five small types, from the arena and its display to packed roster
 * fields, through tables of accessor rows. ScriptBind_FindArenaTypeRows picks the table for a type
 * number, and a row's place in its table is the number a script reads it by, so reordering entries
 * changes what scripts get. An accessor writes its value into result, or returns 0 when it has
 * none to give. The two namespace functions and the two PlayerStats functions make the values from
 * which such reads start. No mutable state is kept here.
 */
#include "script/bind/arena_types.h"

#include <array>
#include <bit>
#include <utility>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/record_fields.h"
#include "script/bind/layer_natives.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_bind.h"
#include "script/bind/stat_line_fields.h"
#include "stats/value/stat_value.h"

namespace arena_types_local {

// Eleven bits hold 0 to 2047, so 1023 is the largest id that stays positive and 2047 reads as -1.
constexpr RECORD_FIELD kVenueId = {48, 0, 11, 1};  // signed: 1024 and up read negative
// The packed roster fields of type 64, in row order; all unsigned.
constexpr RECORD_FIELD kPackedFields[13] = {
    {192, 17, 8, 0}, {316, 0, 6, 0},   {196, 12, 5, 0}, {196, 27, 5, 0}, {196, 0, 7, 0},
    {192, 25, 7, 0}, {200, 11, 6, 0},  {296, 12, 7, 0}, {196, 22, 5, 0}, {196, 7, 5, 0},
    {196, 17, 5, 0}, {200, 0, 5, 0},   {316, 6, 6, 0},
};
// Points, stat 18, rebounds, stat 15, stat 16.
constexpr int32_t kDoubleDigitStats[5] = {55, 18, 108, 15, 16};

int32_t VenueId(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const STADIUMDATA* venue = GameMode_GetVenue();
  if (!venue || !result) return 0;
  return Script_SetIntValue(result, RosterRecord_ReadField(venue, kVenueId), 0);
}
int32_t CrowdFill(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  if (!s.crowd_fill || !result) return 0;
  return Script_SetFloatValue(result, 0, s.crowd_fill());
}
int32_t LastCue(SCRIPT_VALUE* result, uint32_t) {
  return result ? Script_SetIntValue(result, ScriptBind_GetLastDisplayCue(), 0) : 0;
}
// The channel is fixed by the table entry; the index passed at run time is ignored.
template <int32_t CHANNEL>
int32_t CueElapsed(SCRIPT_VALUE* result, uint32_t) {
  return result ? Script_SetFloatValue(result, 0, ScriptBind_GetDisplayCueElapsed(CHANNEL)) : 0;
}
int32_t StarSubKind(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return result ? Script_SetIntValue(result, ScriptBind_GetStarSubKind(), 0) : 0;
}
// The object is ignored because ScriptBind_GetStarNamespace stores a null pointer; the star comes
// from the script layer's current state.
int32_t StarObject(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return result ? Script_SetObjectValue(result, ScriptBind_GetStarObject(), 0) : 0;
}
template <int32_t ROW>
int32_t DoubleDigits(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* player = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 1));
  if (!player) return 0;
  uint32_t reached = 0;
  // Bit k stands for entry k of kDoubleDigitStats. With 22 points, 11 rebounds and the rest below
  // 10, reached is 1 + 4 = 5, which row 1 turns into code 1 (the pair AC).
  for (int32_t k = 0; k < 5; ++k)
    if (Stats_GetPlayerValue(player, kDoubleDigitStats[k], 0, 0) >= 10.0f) reached |= 1u << k;
  return Script_SetIntValue(result, ScriptBind_DoubleDigitCode(ROW, reached), 0);
}

// The packed fields read the player in the value's second word, where the
// statistics namespace's row keeps him.
template <int32_t ROW>
int32_t PackedField(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const auto* player = object ? static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 1)) : nullptr;
  if (!player || !result) return 0;
  // Stored as a real number to match the rows' type 0.
  return Script_SetFloatValue(result, 0, static_cast<float>(RosterRecord_ReadField(player, kPackedFields[ROW])));
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> PackedRows(std::index_sequence<I...>) {
  // The trailing empty row ends the table, so 13 fields make 14 entries.
  return {Script_ArgumentRow(0, &PackedField<static_cast<int32_t>(I)>)..., SCRIPT_FIELD_ROW{}};
}
// Must equal the length of kPackedFields: a larger count would index past it, a smaller one would
// drop the last fields.
constexpr auto kPacked = PackedRows(std::make_index_sequence<13>());

// The content the arena display shows on a channel (0 while nothing wires one).
template <int32_t CHANNEL>
int32_t CueContent(SCRIPT_VALUE* result, uint32_t) {
  const auto content = Script_GetGameServices().Arena_GetDisplayContent;
  return result ? Script_SetIntValue(result, content ? content(CHANNEL) : 0, 0) : 0;
}

// Channels 0 and 1 come before 2 and 3, content before elapsed time within each pair, so channel
// 2's content is row 5 and its elapsed time row 7. Type 1 goes with whole numbers and 0 with real
// ones.
const std::array<SCRIPT_FIELD_ROW, 10> kDisplay = {
    Script_IndexedRow(1, &LastCue),        Script_IndexedRow(1, &CueContent<0>), Script_IndexedRow(1, &CueContent<1>),
    Script_IndexedRow(0, &CueElapsed<0>), Script_IndexedRow(0, &CueElapsed<1>), Script_IndexedRow(1, &CueContent<2>),
    Script_IndexedRow(1, &CueContent<3>), Script_IndexedRow(0, &CueElapsed<2>), Script_IndexedRow(0, &CueElapsed<3>),
    SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 4> kArena = {
    Script_ArgumentRow(1, &VenueId), Script_IndexedRow(SCRIPT_TYPE_ARENA_DISPLAY, &ScriptBind_TypedZero),
    Script_ArgumentRow(0, &CrowdFill), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 3> kStar = {Script_ArgumentRow(1, &StarSubKind),
                                               Script_ArgumentRow(SCRIPT_TYPE_PLAYER, &StarObject), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 5> kDoubleDigits = {
    Script_ArgumentRow(1, &DoubleDigits<0>), Script_ArgumentRow(1, &DoubleDigits<1>),
    Script_ArgumentRow(1, &DoubleDigits<2>), Script_ArgumentRow(1, &DoubleDigits<3>), SCRIPT_FIELD_ROW{}};

}  // namespace arena_types_local
namespace ATL = arena_types_local;

int32_t ScriptBind_DoubleDigitCode(int32_t row, uint32_t reached) {
  // Bits above E would spoil the count below.
  reached &= 0x1Fu;
  const int32_t n = std::popcount(reached);
  // The categories' pairs and triples in the order AB, AC, ..., DE and ABC, ..., CDE.
  auto rank = [reached](int32_t size) {
    int32_t index = 0;
    // Three places are enough because rank is called only once n is known to be 2 or 3.
    int32_t members[3] = {-1, -1, -1}, m = 0;
    for (int32_t k = 0; k < 5; ++k)
      if (reached >> k & 1u) members[m++] = k;
    // For B and D (reached 10) the loop passes AB, AC, AD, AE and BC and returns 5.
    if (size == 2) {
      for (int32_t a = 0; a < 5; ++a)
        for (int32_t b = a + 1; b < 5; ++b, ++index)
          if (a == members[0] && b == members[1]) return index;
    } else {
      // For B, D and E (reached 26) eight triples come first, so the code is 8.
      for (int32_t a = 0; a < 5; ++a)
        for (int32_t b = a + 1; b < 5; ++b)
          for (int32_t c = b + 1; c < 5; ++c, ++index)
            if (a == members[0] && b == members[1] && c == members[2]) return index;
    }
    return -1;
  };
  switch (row) {
    case 0:
      return n == 1 ? std::countr_zero(reached) : -1;
    case 1:
      return n == 2 ? rank(2) : -1;
    case 2:
      return n == 3 ? rank(3) : -1;
    case 3:
      // At most one category can be missing from here on, so the order of the tests does not
      // matter. Reached 29 lacks B and gives 4; reached 15 lacks E and gives 3.
      if (n < 4) return -1;
      if (!(reached & 2u)) return 4;   // B missing
      if (!(reached & 16u)) return 3;  // E missing
      if (!(reached & 1u)) return 2;   // A missing
      if (!(reached & 4u)) return 1;   // C missing
      return 0;                        // D missing, or all five
    default:
      return -1;
  }
}

int32_t ScriptBind_PlayerStatsPackedFields(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const int32_t ok = Script_SetObjectValue(result, Script_GetValueObject(object, 1), SCRIPT_TYPE_PLAYER_PACKED_FIELDS);
  // Word 1 is copied from the result, not from the object, so it must follow the call that fills
  // word 0. PackedField reads only word 1 and would find no player without it.
  Script_PutValueObject(result, 1, Script_GetValueObject(result, 0));
  return ok;
}

int32_t ScriptBind_PlayerStatsPlayerType(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object) return 0;
  return Script_SetObjectValue(result, Script_GetValueObject(object, 1), SCRIPT_TYPE_PLAYER_STATS_PLAYER);
}

int32_t ScriptBind_GetArenaNamespace(const SCRIPT_EVENT* context, uint8_t, SCRIPT_VALUE* result) {
  if (!result) return 0;
  // Returns 1 even when the pointer is null, since the arena's rows do not look at it.
  Script_SetPointerValue(result, ScriptBind_GetRecordEvent(context ? context->node : nullptr), 0);
  return 1;
}
int32_t ScriptBind_GetStarNamespace(const SCRIPT_EVENT*, uint8_t, SCRIPT_VALUE* result) {
  if (!result) return 0;
  Script_SetPointerValue(result, nullptr, 0);
  return 1;
}

// For an unknown type count is left as it was, so test the returned pointer first.
const SCRIPT_FIELD_ROW* ScriptBind_FindArenaTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_ARENA: return Script_TableRows(ATL::kArena, count);
    case SCRIPT_TYPE_ARENA_DISPLAY: return Script_TableRows(ATL::kDisplay, count);
    case SCRIPT_TYPE_STAR: return Script_TableRows(ATL::kStar, count);
    case SCRIPT_TYPE_PLAYER_DOUBLE_DIGITS: return Script_TableRows(ATL::kDoubleDigits, count);
    case SCRIPT_TYPE_PLAYER_PACKED_FIELDS: return Script_TableRows(ATL::kPacked, count);
    default: return nullptr;
  }
}
