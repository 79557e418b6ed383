/*
 * Gives the rules the parts of the presentation date and the components and length of a vector.
 * The date namespace is only a placeholder value: its rows ignore it and fetch the date
 * themselves, whereas the vector rows read the object they are given. Both row tables are reached
 * through ScriptBind_FindDateTypeRows.
 */
#include "script/bind/date_values.h"

#include <array>
#include <cmath>

#include "league/roster/league_date.h"
#include "script/bind/script_globals.h"

namespace date_values_local {

LEAGUE_DATE Today() {
  const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
  // Without the service the date is 0, and the parts are then worked out from that value.
  return s.Overlay_GetPresentationDate ? s.Overlay_GetPresentationDate() : 0;
}

// Each field asks for the date afresh.
template <int32_t (*PART)(LEAGUE_DATE)>
int32_t DatePart(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  if (!result) return 0;
  // Since nothing is kept between fields, two parts read at different times can belong to
  // different dates.
  return Script_SetIntValue(result, PART(Today()), 0);
}

// k indexes a four-float array unchecked, so it must be 0 to 3; the rows here use 1 and 2.
int32_t VectorComponent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result, int32_t k) {
  if (!object || !result) return 0;
  float v[4];
  Script_GetValueVector(object, v);
  return Script_SetFloatValue(result, 0, v[k]);
}
int32_t VectorY(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) { return VectorComponent(object, result, 1); }
int32_t VectorZ(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) { return VectorComponent(object, result, 2); }
int32_t VectorLength(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  float v[4];
  Script_GetValueVector(object, v);
  // The fourth component counts too: (3, 4, 0, 0) gives 5, but (1, 1, 1, 1) gives 2, not the 1.73
  // of three components.
  return Script_SetFloatValue(result, 0, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]));
}

constexpr std::array<SCRIPT_FIELD_ROW, 7> kCurrentDate = {
    Script_ObjectRow(1, &DatePart<RosterData_GetDateMinute>), Script_ObjectRow(1, &DatePart<RosterData_GetDateHour>),
    Script_ObjectRow(1, &DatePart<RosterData_GetDayOfWeek>),  Script_ObjectRow(1, &DatePart<RosterData_GetDateDay>),
    Script_ObjectRow(1, &DatePart<RosterData_GetDateMonth>),  Script_ObjectRow(1, &DatePart<RosterData_GetDateYear>),
    SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 5> kVector = {
    Script_ObjectRow(0, &ScriptBind_GetFirstFloat), Script_ObjectRow(0, &VectorY), Script_ObjectRow(0, &VectorZ),
    Script_ObjectRow(0, &VectorLength), SCRIPT_FIELD_ROW{}};

}  // namespace date_values_local
namespace DVL = date_values_local;

int32_t ScriptBind_GetDateNamespace(SCRIPT_VALUE* result, uint32_t) {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  // The namespace can't be had while the presentation is blocked; a missing callback counts as not
  // blocked.
  if (!result || (s.presentation_blocked && s.presentation_blocked())) return 0;
  return Script_SetIntValue(result, 0, 0);
}

// Serves as the vector's first row, reading the value as a plain number instead of unpacking four
// floats as the Y and Z rows do.
int32_t ScriptBind_GetFirstFloat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetFloatValue(result, 0, Script_GetValueNumber(object));
}

const SCRIPT_FIELD_ROW* ScriptBind_FindDateTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_CURRENT_DATE: return Script_TableRows(DVL::kCurrentDate, count);
    case SCRIPT_TYPE_VECTOR: return Script_TableRows(DVL::kVector, count);
    // *count is not written for an unknown type, so test the pointer before using it.
    default: return nullptr;
  }
}
