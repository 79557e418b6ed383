/*
 * Supplies the field tables through which scripts reach players, teams and coaches, either by a
 * fixed place in a list or by a presentation subject. The accessors are templates with the place
 * or subject as argument, so a row needs just a plain function pointer. Helpers expand an index
 * sequence into rows, and TABLE lays the pieces end to end while compiling. Records are looked up
 * when an accessor runs, through the subject services, the match or the roster, so results follow
 * the current state. ScriptBind_FindDirectoryTypeRows picks the finished table for a type number.
 */
#include "script/bind/named_directories.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/player_types.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_types.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/subject_lists.h"
#include "script/runtime/rule_slots.h"

namespace named_directories_local {

// Also sizes the literal array at the head of kPlayerEnum: a value larger than the rows written
// there would leave empty rows that look like the end row.
constexpr int32_t kEnumSubjectOffset = 4;  // players-namespace fields before its subjects
constexpr int32_t kCoachSubjects = 15;
// The coach subjects of the coaches namespace, in field order.
constexpr PresentationSubjectId kCoachSubjectIds[kCoachSubjects] = {1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204,
                                                                    1205, 1206, 1207, 1208, 1274, 1306, 1307};

}  // namespace named_directories_local
namespace NDL = named_directories_local;

const PLAYERDATA* ScriptBind_GetNamedPlayer(int32_t index) {
  if (index < 0 || index >= LISTED_PLAYER_COUNT) return nullptr;
  const uint16_t id = static_cast<uint16_t>(LISTED_PLAYER_IDS[index]);
  // The session keeps its records after a match: they count only until it
  // ends.
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  // A missing hook counts as being in a match, so the match's record is still preferred.
  const bool in_match = !s.match_records_current || s.match_records_current();
  // When the match is over, or has no record of this player, the roster is asked instead.
  if (const PLAYERDATA* match = in_match ? ScriptBind_FindMatchPlayer(id) : nullptr) return match;
  return RosterData_FindPlayerById(id);
}

uint32_t ScriptBind_GetNamedPlayerId(int32_t index) {
  // A place outside the list gives id 0; no record is looked up.
  return index >= 0 && index < LISTED_PLAYER_COUNT ? LISTED_PLAYER_IDS[index] : 0;
}

// The per-entry accessors: each has its place or subject built in and
// ignores its own value.
template <int32_t ID>
struct ScriptBind_GetSubjectPlayer {
  static int32_t Read(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
    const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
    // With the hook unset the setter is given null; the read does not return early.
    return Script_SetObjectValue(result, s.Overlay_GetSubjectObject ? s.Overlay_GetSubjectObject(ID) : nullptr, 0);
  }
};
template <int32_t ID>
struct ScriptBind_TeamSubjectAccessor {
  static int32_t Read(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
    const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
    // Teams and coaches go out as pointer values, players as object values, so each kind uses its
    // own hook and setter.
    return Script_SetPointerValue(result, s.Overlay_GetSubjectValue ? s.Overlay_GetSubjectValue(ID) : nullptr, 0);
  }
};
template <int32_t ID>
int32_t ScriptBind_CoachSubjectAccessor(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
  return Script_SetPointerValue(result, s.Overlay_GetSubjectCoach ? s.Overlay_GetSubjectCoach(ID) : nullptr, 0);
}
template <int32_t I>
int32_t ScriptBind_NamedPlayerAccessor(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetObjectValue(result, ScriptBind_GetNamedPlayer(I), 0);
}
template <int32_t I>
int32_t ScriptBind_NamedCoachAccessor(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetPointerValue(result, Script_GetNamedCoach(I), 0);
}

// The coach id's one field: the roster's staff record of the number.
int32_t ScriptBind_GetCoachOfId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // Unlike the accessors above, this one reads its own value: the integer in it is the staff
  // number to search for.
  if (!object || !result) return 0;
  return Script_SetPointerValue(result, RosterData_FindStaffById(Script_GetValueInt(object), nullptr), 0);
}

namespace named_directories_local {

// The id itself becomes a template argument, so the row returns a constant and needs no lookup at
// run time.
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> ListedIdRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_PLAYER_ID,
                           &ScriptBind_ConstantGetter<static_cast<int32_t>(LISTED_PLAYER_IDS[I])>)...};
}
// Here the place in the list is built in, not the id, so the player's record is searched again at
// each read.
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> NamedPlayerRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_PLAYER, &ScriptBind_NamedPlayerAccessor<static_cast<int32_t>(I)>)...};
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> TeamIdRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TEAM_ID, &ScriptBind_ConstantGetter<SCRIPT_TEAM_IDS[I]>)...};
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> CoachIdRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_COACH_ID, &ScriptBind_ConstantGetter<SCRIPT_COACH_IDS[I]>)...};
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> CoachSubjectRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_COACH, &ScriptBind_CoachSubjectAccessor<kCoachSubjectIds[I]>)...};
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> NamedCoachRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_COACH, &ScriptBind_NamedCoachAccessor<static_cast<int32_t>(I)>)...};
}

// A table of N rows and its end row from parts laid end to end; rows no
// part covers stay unfilled.
template <size_t N>
struct TABLE {
  // The extra element is the end row; at is the place where the next part starts.
  std::array<SCRIPT_FIELD_ROW, N + 1> rows{};
  size_t at = 0;
  constexpr TABLE() {
    // A default row would equal the end row, so uncovered places get the unfilled marker before
    // any part is laid down.
    for (size_t i = 0; i < N; ++i) rows[i] = Script_UnfilledRow();
    rows[N] = SCRIPT_FIELD_ROW{};
  }
  constexpr TABLE& Skip(size_t n) {
    at += n;
    return *this;
  }
  // The parts together must fit in N rows. One row more would overwrite the end row, and anything
  // beyond that would index outside the array.
  template <size_t M>
  constexpr TABLE& Add(const std::array<SCRIPT_FIELD_ROW, M>& part) {
    for (size_t i = 0; i < M; ++i) rows[at + i] = part[i];
    at += M;
    return *this;
  }
};

// Fields 0 to 3 come first, subjects start at field 4, and the listed ids start at 4 +
// OBJECT_SUBJECT_COUNT_V1.
constexpr size_t kPlayerEnumRows = kEnumSubjectOffset + OBJECT_SUBJECT_COUNT_V1 + LISTED_PLAYER_COUNT;
// Fields 0-3 (ball and defence state) belong to the player family.
constexpr auto kPlayerEnum =
    TABLE<kPlayerEnumRows>()
        .Add(std::array<SCRIPT_FIELD_ROW, kEnumSubjectOffset>{Script_ArgumentRow(1, &ScriptBind_PlayersFacingOpponent),
                                                              Script_IndexedRow(1, &ScriptBind_PlayersDefenceLaneClock),
                                                              Script_UnfilledRow(),
                                                              Script_IndexedRow(0, &ScriptBind_PlayersBallHeldSeconds)})
        .Add(ScriptBind_ObjectSubjectRows<ScriptBind_GetSubjectPlayer, 0, OBJECT_SUBJECT_COUNT_V1>(SCRIPT_TYPE_PLAYER))
        .Add(ListedIdRows(std::make_index_sequence<LISTED_PLAYER_COUNT>()))
        .rows;
// Place i here and the i-th id row of kPlayerEnum mean the same player, as both count through
// LISTED_PLAYER_IDS.
constexpr auto kNamedPlayers =
    TABLE<LISTED_PLAYER_COUNT>().Add(NamedPlayerRows(std::make_index_sequence<LISTED_PLAYER_COUNT>())).rows;
// Field TEAM_SUBJECT_COUNT + t gives SCRIPT_TEAM_IDS[t].
constexpr auto kTeamEnum = TABLE<TEAM_SUBJECT_COUNT + SCRIPT_TEAM_COUNT>()
                           .Add(ScriptBind_TeamSubjectRows<ScriptBind_TeamSubjectAccessor>(SCRIPT_TYPE_TEAM))
                           .Add(TeamIdRows(std::make_index_sequence<SCRIPT_TEAM_COUNT>()))
                           .rows;
// Fields 0 to 14 are the coach subjects; field 15 + c gives SCRIPT_COACH_IDS[c].
constexpr auto kCoachEnum = TABLE<kCoachSubjects + SCRIPT_COACH_COUNT>()
                            .Add(CoachSubjectRows(std::make_index_sequence<kCoachSubjects>()))
                            .Add(CoachIdRows(std::make_index_sequence<SCRIPT_COACH_COUNT>()))
                            .rows;
constexpr auto kNamedCoaches =
    TABLE<SCRIPT_COACH_COUNT>().Add(NamedCoachRows(std::make_index_sequence<SCRIPT_COACH_COUNT>())).rows;
// Written as a plain array, so the end row that TABLE would add has to be given by hand.
constexpr std::array<SCRIPT_FIELD_ROW, 2> kCoachId = {Script_ObjectRow(SCRIPT_TYPE_COACH, &ScriptBind_GetCoachOfId),
                                                  SCRIPT_FIELD_ROW{}};

}  // namespace named_directories_local

namespace {
// Starts at the first subject after V1's last, so no subject is in both tables.
constexpr auto kPlayerEnumV2 =
    ScriptBind_ObjectSubjectRows<ScriptBind_GetSubjectPlayer, OBJECT_SUBJECT_COUNT_V1,
                                 OBJECT_SUBJECT_COUNT_V2 - OBJECT_SUBJECT_COUNT_V1>(SCRIPT_TYPE_PLAYER);
}  // namespace
const SCRIPT_FIELD_ROW ScriptBind_PlayerEnumRowsV2[8] = {kPlayerEnumV2[0], kPlayerEnumV2[1], kPlayerEnumV2[2],
                                                         kPlayerEnumV2[3], kPlayerEnumV2[4], kPlayerEnumV2[5],
                                                         kPlayerEnumV2[6], kPlayerEnumV2[7]};

// For a type outside this family count is left unwritten, so test the returned pointer before
// using it.
const SCRIPT_FIELD_ROW* ScriptBind_FindDirectoryTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TEAM_ENUM: return Script_TableRows(NDL::kTeamEnum, count);
    case SCRIPT_TYPE_COACH_ID: return Script_TableRows(NDL::kCoachId, count);
    case SCRIPT_TYPE_PLAYERS: return Script_TableRows(NDL::kPlayerEnum, count);
    case SCRIPT_LISTED_PLAYERS: return Script_TableRows(NDL::kNamedPlayers, count);
    case SCRIPT_TYPE_COACHES: return Script_TableRows(NDL::kCoachEnum, count);
    case SCRIPT_TYPE_NAMED_COACHES: return Script_TableRows(NDL::kNamedCoaches, count);
    default: return nullptr;
  }
}
