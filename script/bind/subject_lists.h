// The presentation subjects the script types expose one field each, in
// the two orders every per-subject family follows: the object subjects
// (players and other game objects; V2 appends eight) and the team
// subjects. A compiled database addresses such a field by its place in
// the list alone, so the lists are part of the database format. The
// families generate one accessor per list entry with its subject id built
// in; every read resolves the subject anew. Main thread only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "script/runtime/script_registry.h"

using PresentationSubjectId = int32_t;

constexpr int32_t OBJECT_SUBJECT_COUNT_V1 = 1128;
constexpr int32_t OBJECT_SUBJECT_COUNT_V2 = 1136;
constexpr int32_t TEAM_SUBJECT_COUNT = 133;

// The subject at a place of each list; 0 (no subject) past its end.
constexpr PresentationSubjectId ScriptBind_ObjectSubjectAt(int32_t position) {
  if (position < 0) return 0;
  if (position <= 1101) return position + 1;
  if (position == 1102) return 1240;
  if (position <= 1110) return position + 142;
  if (position <= 1116) return position + 143;
  if (position <= 1127) return position + 157;
  if (position < OBJECT_SUBJECT_COUNT_V2) return position + 180;
  return 0;
}
constexpr PresentationSubjectId ScriptBind_TeamSubjectAt(int32_t position) {
  if (position < 0) return 0;
  if (position <= 93) return position + 1103;
  if (position <= 97) return position + 1147;
  if (position <= 111) return position + 1162;
  if (position < TEAM_SUBJECT_COUNT) return position + 1173;
  return 0;
}

namespace subject_lists_local {
template <size_t... I>
constexpr std::array<PresentationSubjectId, sizeof...(I)> ObjectList(std::index_sequence<I...>) {
  return {ScriptBind_ObjectSubjectAt(static_cast<int32_t>(I))...};
}
template <size_t... I>
constexpr std::array<PresentationSubjectId, sizeof...(I)> TeamList(std::index_sequence<I...>) {
  return {ScriptBind_TeamSubjectAt(static_cast<int32_t>(I))...};
}
}  // namespace subject_lists_local

// The whole V2 object list (its first OBJECT_SUBJECT_COUNT_V1 entries are
// V1's) and the team list.
inline constexpr std::array<PresentationSubjectId, OBJECT_SUBJECT_COUNT_V2> OBJECT_SUBJECT_LIST =
    subject_lists_local::ObjectList(std::make_index_sequence<OBJECT_SUBJECT_COUNT_V2>());
inline constexpr std::array<PresentationSubjectId, TEAM_SUBJECT_COUNT> TEAM_SUBJECT_LIST =
    subject_lists_local::TeamList(std::make_index_sequence<TEAM_SUBJECT_COUNT>());

// The one generator of per-subject rows: FAMILY<id>::Read is the family's
// accessor (call kind 0) for subject id; rows FIRST .. FIRST + COUNT - 1
// of a list, each {result type, 0, the accessor of its place's subject}.
// A type table copies them in at its offset.
template <template <int32_t> class FAMILY, size_t FIRST, size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> ScriptBind_ObjectSubjectRowsAt(uint32_t result_type,
                                                                                   std::index_sequence<I...>) {
  return {Script_ObjectRow(result_type, &FAMILY<ScriptBind_ObjectSubjectAt(static_cast<int32_t>(FIRST + I))>::Read)...};
}
template <template <int32_t> class FAMILY, size_t FIRST, size_t COUNT>
constexpr std::array<SCRIPT_FIELD_ROW, COUNT> ScriptBind_ObjectSubjectRows(uint32_t result_type) {
  return ScriptBind_ObjectSubjectRowsAt<FAMILY, FIRST>(result_type, std::make_index_sequence<COUNT>());
}
template <template <int32_t> class FAMILY, size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> ScriptBind_TeamSubjectRowsAt(uint32_t result_type,
                                                                                 std::index_sequence<I...>) {
  return {Script_ObjectRow(result_type, &FAMILY<ScriptBind_TeamSubjectAt(static_cast<int32_t>(I))>::Read)...};
}
template <template <int32_t> class FAMILY>
constexpr std::array<SCRIPT_FIELD_ROW, TEAM_SUBJECT_COUNT> ScriptBind_TeamSubjectRows(uint32_t result_type) {
  return ScriptBind_TeamSubjectRowsAt<FAMILY>(result_type, std::make_index_sequence<TEAM_SUBJECT_COUNT>());
}
