/*
 * Fills and converts the interpreter's value slots, and keeps the table of callbacks through which
 * script code reaches the running match. The typed setters mostly share a few basic ones, which
 * put a payload in the leading words and then stamp the type. Apart from the whole-value copy,
 * they leave the other words as they were, so a reused slot can still hold old data there. The
 * object setters also consult the callback table, so what they store depends on the services
 * installed at the time of the call.
 */
#include "script/bind/script_value.h"

#include <cmath>

#include "gameplay/rules/flow/match_clock.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"

namespace script_value_local {

// Starts with every entry null, so a caller must test an entry before calling through it.
SCRIPT_GAME_SERVICES g_services = {};

// Falls back to the object itself when the lookup finds nothing, so a non-null input never becomes
// null.
const void* MatchRecordOf(const void* object) {
  if (!object || !g_services.find_match_player) return object;
  const void* record = g_services.find_match_player(object);
  return record ? record : object;
}

}  // namespace script_value_local
namespace SVL = script_value_local;

void Script_SetGameServices(const SCRIPT_GAME_SERVICES* services) {
  SVL::g_services = services ? *services : SCRIPT_GAME_SERVICES{};
}

// The reference is to the live table: a later Script_SetGameServices changes what its holder sees.
const SCRIPT_GAME_SERVICES& Script_GetGameServices() { return SVL::g_services; }

int32_t Script_CopyValueWithType(SCRIPT_VALUE* destination, const SCRIPT_VALUE* source, uint32_t type) {
  if (!destination || !source) return 0;
  // An in-place cast passes the same slot twice; memcpy must not get overlapping ranges. The type
  // is stamped afterwards because the copy overwrites it.
  if (destination != source) std::memcpy(destination, source, sizeof(SCRIPT_VALUE));
  destination->type = type;
  return 1;
}

int32_t Script_SetValueType(SCRIPT_VALUE* value, uint32_t type) {
  if (!value) return 0;
  value->type = type;
  return 1;
}

int32_t Script_SetIntValue(SCRIPT_VALUE* value, int32_t number, uint32_t type) {
  if (!value) return 0;
  // Floats hold every integer only up to 16777216; 16777217 is stored as 16777216.
  Script_PutValueNumber(value, 0, static_cast<float>(number));
  value->type = type;
  return 1;
}

int32_t Script_SetNonNegIntValue(SCRIPT_VALUE* value, int32_t number, uint32_t type) {
  if (number < 0) return 0;
  return Script_SetIntValue(value, number, type);
}

// Here the type comes before the number, unlike in the other setters; swapped arguments would
// still compile through implicit conversion.
int32_t Script_SetFloatValue(SCRIPT_VALUE* value, uint32_t type, float number) {
  if (!value) return 0;
  Script_PutValueNumber(value, 0, number);
  value->type = type;
  return 1;
}

int32_t Script_SetBoolValue(SCRIPT_VALUE* value, int32_t flag, uint32_t type) {
  return Script_SetFloatValue(value, type, flag ? 1.0f : 0.0f);
}

int32_t Script_SetVectorValue(SCRIPT_VALUE* value, const float* vector, uint32_t type) {
  if (!value || !vector) return 0;
  // The floats are packed two to an 8-byte word, so components cannot be read by word index.
  std::memcpy(value->value.words, vector, 4 * sizeof(float));
  value->type = type;
  return 1;
}

int32_t Script_SetObjectValue(SCRIPT_VALUE* value, const void* object, uint32_t type) {
  if (!value) return 0;
  Script_PutValueObject(value, 0, SVL::MatchRecordOf(object));
  value->type = type;
  return object ? 1 : 0;
}

int32_t Script_SetDateValue(SCRIPT_VALUE* value, uint32_t date, uint32_t type) {
  if (!value) return 0;
  // Stored as raw bits, not as a float, so it must be read back with Script_GetValueWord.
  Script_PutValueWord(value, 0, date);
  value->type = type;
  return RosterData_IsValidDate(date) ? 1 : 0;
}

int32_t Script_SetPointerValue(SCRIPT_VALUE* value, const void* pointer, uint32_t type) {
  if (!Script_SetPointerValueAlways(value, pointer, type)) return 0;
  return pointer ? 1 : 0;
}

// Stores the pointer exactly as given, without the in-match lookup of Script_SetObjectValue.
int32_t Script_SetPointerValueAlways(SCRIPT_VALUE* value, const void* pointer, uint32_t type) {
  if (!value) return 0;
  Script_PutValueObject(value, 0, pointer);
  value->type = type;
  return 1;
}

int32_t Script_SetUnsignedValue(SCRIPT_VALUE* value, uint32_t number, uint32_t type) {
  // The exact value is representable as a double; one rounding to float.
  double exact = static_cast<double>(static_cast<int32_t>(number));
  // For 0xFFFFFFFF the signed reading is -1, the sum 4294967295.0, and the stored float
  // 4294967296.0.
  if (static_cast<int32_t>(number) < 0) exact += 4294967296.0;
  return Script_SetFloatValue(value, type, static_cast<float>(exact));
}

int32_t Script_SetOwnedVectorValue(SCRIPT_VALUE* value, const float* vector, int32_t direction, uint32_t type) {
  if (!value || !vector) return 0;
  value->direction = direction ? direction : Rules_GetOffenceDirection();
  // The fourth input float is never read, so three are enough.
  const float v[4] = {vector[0], vector[1], vector[2], 1.0f};
  std::memcpy(value->value.words, v, sizeof(v));
  value->type = type;
  return 1;
}

int32_t Script_SetPairValue(SCRIPT_VALUE* value, const void* first, const void* second, const void* third,
                            uint32_t type) {
  if (!value) return 0;
  // The casts are unchecked: without a third word, the first two must really be a game and a team.
  if (!third && first && second)
    third = RosterData_GetGameOpponent(static_cast<const SCHEDULE_GAME*>(first), static_cast<const TEAMDATA*>(second));
  Script_PutValueObject(value, 0, first);
  Script_PutValueObject(value, 1, second);
  Script_PutValueObject(value, 2, third);
  value->type = type;
  return first && second ? 1 : 0;
}

int32_t Script_SetObjectIndexValue(SCRIPT_VALUE* value, const void* object, uint32_t index, uint32_t type) {
  if (!value) return 0;
  Script_PutValueObject(value, 0, object);
  Script_PutValueWord(value, 1, index);
  value->type = type;
  // Succeeds even for a null object, so the caller must test for that itself.
  return 1;
}

int32_t Script_SetObjectPairValue(SCRIPT_VALUE* value, const void* first, const void* second, uint32_t type) {
  if (!value || !first || !second) return 0;
  Script_PutValueObject(value, 0, SVL::MatchRecordOf(first));
  Script_PutValueObject(value, 1, SVL::MatchRecordOf(second));
  value->type = type;
  return 1;
}

// Takes 32-bit words only; a native pointer would not fit.
int32_t Script_SetTripleValue(SCRIPT_VALUE* value, uint32_t first, uint32_t second, uint32_t third, uint32_t type) {
  if (!value) return 0;
  Script_PutValueWord(value, 0, first);
  Script_PutValueWord(value, 1, second);
  Script_PutValueWord(value, 2, third);
  value->type = type;
  return second ? 1 : 0;
}

int32_t Script_SetNumberValue(SCRIPT_VALUE* value, int32_t number) { return Script_SetIntValue(value, number, 0); }

int32_t Script_SetFloatNumberValue(SCRIPT_VALUE* value, float number) { return Script_SetFloatValue(value, 0, number); }

int32_t Script_CastToBase(SCRIPT_VALUE* destination, const SCRIPT_VALUE* source) {
  return Script_CopyValueWithType(destination, source, 0);
}

int32_t Script_SetZeroNumber(SCRIPT_VALUE* value) { return Script_SetFloatValue(value, 0, 0.0f); }

int32_t Script_GetValueInt(const SCRIPT_VALUE* v, int32_t k) {
  const float number = Script_GetValueNumber(v, k);
  // Only NaN differs from itself. It would pass both range tests below and reach a cast that is
  // undefined for it.
  if (!(number == number)) return 0;
  const double t = std::trunc(static_cast<double>(number));
  // Limits are compared as doubles, which hold both exactly: 3e9 gives 0x7fffffff, and -2.7 gives
  // -2.
  if (t >= 2147483647.0) return 0x7fffffff;
  if (t <= -2147483648.0) return static_cast<int32_t>(0x80000000u);
  return static_cast<int32_t>(t);
}
