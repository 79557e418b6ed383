// The rules' enumerations of fixed tables and their value types: the
// context-object ids (665: every id a camera or presentation rule can be
// about), the highlight packages (425), the director's replay story kinds
// (680) and the presentation flow-state ids (718), each member a constant
// typed with the value type below it; the story and flow-state value types
// (679, 717) read the entry's state (the director's own record; the
// presentation through the subject services). Also the handles through which the
// rules reach them and the other single constant rows: the highlight entry
// list's (428), the director namespace's (684,
// 678), the contest's (720, 714) and the around-the-league's (730, 727)
// and the reel's (432); those types' other rows belong to other families.
// V1 numbering; V2's context ids 1197-1204 and 2038-2063 are inserted rows.
// Constant rows read no game state. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_HIGHLIGHT_PACKAGE_ID = 424;
constexpr uint32_t SCRIPT_HIGHLIGHT_PACKAGE_ENUM = 425;
constexpr uint32_t SCRIPT_HIGHLIGHT_ENTRY_LIST = 428;
constexpr uint32_t SCRIPT_TYPE_CONTEXT_OBJECT = 664;
constexpr uint32_t SCRIPT_TYPE_CONTEXT_OBJECTS = 665;
constexpr uint32_t SCRIPT_REPLAY_STORY_ID = 679;
constexpr uint32_t SCRIPT_REPLAY_STORY_ENUM = 680;
constexpr uint32_t SCRIPT_TYPE_DIRECTOR = 684;
constexpr uint32_t SCRIPT_FLOW_STATE_ID = 717;
constexpr uint32_t SCRIPT_FLOW_STATE_ENUM = 718;
constexpr uint32_t SCRIPT_TYPE_CONTEST = 720;
constexpr uint32_t SCRIPT_TYPE_AROUND_LEAGUE = 730;

constexpr int32_t SCRIPT_CONTEXT_IDS_V1 = 2030;
constexpr int32_t SCRIPT_CONTEXT_IDS_V2 = 2064;
constexpr int32_t SCRIPT_HIGHLIGHT_PACKAGES = 86;
constexpr int32_t SCRIPT_REPLAY_STORIES = 38;
constexpr int32_t SCRIPT_FLOW_STATE_IDS = 42;

// The id V1 context member k yields (k for 0..1196, k + 8 from 1197); -1
// past its last member.
constexpr int32_t ScriptBind_ContextIdOfV1Member(int32_t k) {
  if (k < 0 || k >= SCRIPT_CONTEXT_IDS_V1) return -1;
  return k < 1197 ? k : k + 8;
}

// The member that always fails: writes nothing, 0.
int32_t ScriptBind_NoValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The V1 rows of the types above (count without the end row); null for
// any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindEnumTypeRows(uint32_t v1_type, int32_t* count);
// V2's inserted context members: ids 1197-1204 and 2038-2063 (result type 673).
extern const SCRIPT_FIELD_ROW ScriptBind_ContextRowsV2Middle[8];
extern const SCRIPT_FIELD_ROW ScriptBind_ContextRowsV2End[26];
