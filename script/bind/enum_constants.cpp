/*
 * Builds the rows through which rules name entries of fixed enumerations, mostly at compile time
 * from index sequences. A rule first reads a member of an enumeration type, which stores the
 * member's number under a value type. For stories and flow states, a field of that value type then
 * turns the number back into an id and asks the director or the presentation about it.
 * ScriptBind_FindEnumTypeRows serves the V1 tables, while the context members added in V2 are
 * exported as two separate arrays.
 */
#include "script/bind/enum_constants.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "camera/director/director_stories.h"
#include "script/bind/script_globals.h"

int32_t ScriptBind_NoValue(const SCRIPT_VALUE*, SCRIPT_VALUE*) { return 0; }

namespace enum_constants_local {

// The entry number a value of an id type holds, truncated toward zero
// (saturated; NaN is 0).
int32_t NumberOf(const SCRIPT_VALUE* object) { return Script_GetValueInt(object); }

// The object holds the story's number, as the story enumeration stored it. A null object or result
// gives no value.
int32_t StoryChosen(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetBoolValue(result, Camera_IsStoryKindUsed(NumberOf(object)), 0);
}
int32_t StoryWaiting(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetBoolValue(result, Camera_StoryKindHasRows(NumberOf(object)), 0);
}
int32_t FlowStateRunning(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
  // Without the presentation service the state counts as not running, so the field still has a
  // value, false, that a rule can test.
  return Script_SetBoolValue(result, s.Overlay_IsFlowStateRunning && s.Overlay_IsFlowStateRunning(NumberOf(object)),
                             0);
}
// Missing, not 0, while no state with the id runs: a rule comparing the
// time of a state that is not on screen must not pass.
int32_t FlowStateTime(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
  const int32_t id = NumberOf(object);
  if (!s.Overlay_IsFlowStateRunning || !s.Overlay_IsFlowStateRunning(id)) return 0;
  // Reached only when the state runs. If just the time service is absent, the field reads 0.0 and
  // is not missing.
  return Script_SetFloatValue(result, 0, s.Overlay_GetFlowStateTime ? s.Overlay_GetFlowStateTime(id) : 0.0f);
}

// Rows of constants FIRST .. FIRST + COUNT - 1 (V1 context members map
// their place to their id).
template <size_t FIRST, size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> ConstantRows(uint32_t type, std::index_sequence<I...>) {
  // Each index becomes its own instance of the constant getter, so a row needs no stored number.
  // With FIRST 2038 and 26 indices the rows yield 2038 to 2063.
  return {Script_ObjectRow(type, &ScriptBind_ConstantGetter<static_cast<int32_t>(FIRST + I)>)...};
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> ContextRowsV1(std::index_sequence<I...>) {
  // The ids jump at member 1197: member 1196 yields 1196, member 1197 yields 1205 and the last,
  // 2029, yields 2037. The eight ids left out are the ones V2 inserts.
  return {Script_ObjectRow(SCRIPT_TYPE_CONTEXT_OBJECT,
                           &ScriptBind_ConstantGetter<ScriptBind_ContextIdOfV1Member(static_cast<int32_t>(I))>)...};
}

// An enumeration of COUNT members whose member 0 fails (FAILS_AT_0) or
// yields 0, every other member k yielding k; and its end row.
template <size_t COUNT, bool FAILS_AT_0>
constexpr std::array<SCRIPT_FIELD_ROW, COUNT + 1> Enumeration(uint32_t type) {
  // The members are built without an end row and then copied into an array one longer, whose last
  // element stays value-initialised and ends the table.
  const auto members = ConstantRows<0>(type, std::make_index_sequence<COUNT>());
  std::array<SCRIPT_FIELD_ROW, COUNT + 1> rows{};
  for (size_t i = 0; i < COUNT; ++i) rows[i] = members[i];
  // Replaces the getter of 0, so that a rule naming member 0 gets no value instead of entry 0.
  if (FAILS_AT_0) rows[0] = Script_ObjectRow(type, &ScriptBind_NoValue);
  return rows;
}

// A type of COUNT rows, unfilled but those given.
template <size_t COUNT>
constexpr std::array<SCRIPT_FIELD_ROW, COUNT + 1> Partial(std::initializer_list<std::pair<size_t, SCRIPT_FIELD_ROW>> given) {
  // Rows not given are marked unfilled, which keeps them apart from the empty end row. A given
  // field must be below COUNT: index COUNT would overwrite the end row.
  std::array<SCRIPT_FIELD_ROW, COUNT + 1> rows{};
  for (size_t i = 0; i < COUNT; ++i) rows[i] = Script_UnfilledRow();
  for (const auto& [field, row] : given) rows[field] = row;
  return rows;
}
constexpr SCRIPT_FIELD_ROW Zero(uint32_t type) { return Script_ObjectRow(type, &ScriptBind_ConstantGetter<0>); }
constexpr SCRIPT_FIELD_ROW Constant1(uint32_t type) { return Script_ObjectRow(type, &ScriptBind_ConstantGetter<1>); }
constexpr SCRIPT_FIELD_ROW Constant2(uint32_t type) { return Script_ObjectRow(type, &ScriptBind_ConstantGetter<2>); }

constexpr auto kContextIds = [] {
  const auto members = ContextRowsV1(std::make_index_sequence<SCRIPT_CONTEXT_IDS_V1>());
  std::array<SCRIPT_FIELD_ROW, SCRIPT_CONTEXT_IDS_V1 + 1> rows{};
  for (size_t i = 0; i < members.size(); ++i) rows[i] = members[i];
  return rows;
}();
// The rows carry the value type's number (424), while the table is found under the enumeration's
// own number (425). The two after it are paired in the same way.
constexpr auto kHighlightPackages = Enumeration<SCRIPT_HIGHLIGHT_PACKAGES, true>(SCRIPT_HIGHLIGHT_PACKAGE_ID);
constexpr auto kReplayStories = Enumeration<SCRIPT_REPLAY_STORIES, true>(SCRIPT_REPLAY_STORY_ID);
// Unlike the two above, member 0 is a real entry here and yields 0.
constexpr auto kFlowStates = Enumeration<SCRIPT_FLOW_STATE_IDS, false>(SCRIPT_FLOW_STATE_ID);
constexpr std::array<SCRIPT_FIELD_ROW, 3> kReplayStoryId = {Script_ObjectRow(1, &StoryChosen),
                                                            Script_ObjectRow(1, &StoryWaiting), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 3> kFlowStateId = {Script_ObjectRow(1, &FlowStateRunning),
                                                          Script_ObjectRow(0, &FlowStateTime), SCRIPT_FIELD_ROW{}};

// Type 714 has two members, and they yield 1 and 2, not their positions.
const auto kContestPages = Partial<2>({{0, Constant1(713)}, {1, Constant2(713)}});

// V2 numbers of the inserted context members' result type.
constexpr uint32_t kContextIdV2 = 673;

}  // namespace enum_constants_local
namespace ECL = enum_constants_local;

// These fill the gap that V1's numbering skips. Their result type 673 is a V2 number; in V1
// numbering 673 is the director's shot slots, so these rows do not belong in a V1 table.
const SCRIPT_FIELD_ROW ScriptBind_ContextRowsV2Middle[8] = {
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1197>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1198>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1199>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1200>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1201>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1202>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1203>),
    Script_ObjectRow(ECL::kContextIdV2, &ScriptBind_ConstantGetter<1204>),
};
namespace {
// Continues after 2037, the last id V1 yields. V1's 2030 members, the 8 in the middle and these 26
// make up the 2064 of V2.
constexpr auto kContextEndV2 = ECL::ConstantRows<2038>(ECL::kContextIdV2, std::make_index_sequence<26>());
}
// The header declares a plain array, which cannot be initialised from a std::array, so the
// elements are listed one by one.
const SCRIPT_FIELD_ROW ScriptBind_ContextRowsV2End[26] = {
    kContextEndV2[0],  kContextEndV2[1],  kContextEndV2[2],  kContextEndV2[3],  kContextEndV2[4],  kContextEndV2[5],
    kContextEndV2[6],  kContextEndV2[7],  kContextEndV2[8],  kContextEndV2[9],  kContextEndV2[10], kContextEndV2[11],
    kContextEndV2[12], kContextEndV2[13], kContextEndV2[14], kContextEndV2[15], kContextEndV2[16], kContextEndV2[17],
    kContextEndV2[18], kContextEndV2[19], kContextEndV2[20], kContextEndV2[21], kContextEndV2[22], kContextEndV2[23],
    kContextEndV2[24], kContextEndV2[25],
};

// An unlisted type returns null and leaves count untouched.
const SCRIPT_FIELD_ROW* ScriptBind_FindEnumTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_CONTEXT_OBJECTS: return Script_TableRows(ECL::kContextIds, count);
    case SCRIPT_HIGHLIGHT_PACKAGE_ENUM: return Script_TableRows(ECL::kHighlightPackages, count);
    case SCRIPT_REPLAY_STORY_ENUM: return Script_TableRows(ECL::kReplayStories, count);
    case SCRIPT_FLOW_STATE_ENUM: return Script_TableRows(ECL::kFlowStates, count);
    case SCRIPT_REPLAY_STORY_ID: return Script_TableRows(ECL::kReplayStoryId, count);
    case SCRIPT_FLOW_STATE_ID: return Script_TableRows(ECL::kFlowStateId, count);
    case 714: return Script_TableRows(ECL::kContestPages, count);
    default: return nullptr;
  }
}
