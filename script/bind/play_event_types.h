// The rule language's view of the events around a raised event: the foul
// of the possession and its kind, the free throws it gave, a block, a
// double team, a pass, a loose-ball catch, a ball save, an injury, a fast
// break, a milestone; and the court points rules measure positions with
// (feet or centimetres, zones, the baseline and the basket). The registry's
// global functions hand the events out relative to the record being
// evaluated. Main thread only; the accessors keep no state.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_MILESTONE = 30;
constexpr uint32_t SCRIPT_TYPE_FOUL_TYPE = 39;
constexpr uint32_t SCRIPT_TYPE_FOUL_EXTRA = 40;
constexpr uint32_t SCRIPT_TYPE_FOUL = 41;
constexpr uint32_t SCRIPT_TYPE_INJURY = 57;
constexpr uint32_t SCRIPT_TYPE_EVENT_LEAD_IN = 62;
constexpr uint32_t SCRIPT_TYPE_LOOSE_BALL = 63;
constexpr uint32_t SCRIPT_TYPE_FREE_THROWS = 69;
constexpr uint32_t SCRIPT_TYPE_BLOCK = 70;
constexpr uint32_t SCRIPT_TYPE_DOUBLE_TEAM = 71;
constexpr uint32_t SCRIPT_TYPE_COLLISION = 72;
constexpr uint32_t SCRIPT_TYPE_COURT_POINT_UNITS = 73;
constexpr uint32_t SCRIPT_TYPE_COURT_POINT = 74;
constexpr uint32_t SCRIPT_TYPE_DIRECTED_POINT = 75;
constexpr uint32_t SCRIPT_TYPE_PASS_DETAILS = 76;
constexpr uint32_t SCRIPT_TYPE_PASS = 77;
constexpr uint32_t SCRIPT_TYPE_EVENT_MOVES = 140;
constexpr uint32_t SCRIPT_TYPE_RECORD_EVENT = 141;
constexpr uint32_t SCRIPT_TYPE_CATCH = 142;
constexpr uint32_t SCRIPT_TYPE_FAST_BREAK = 143;
constexpr uint32_t SCRIPT_TYPE_MOVE = 147;
constexpr uint32_t SCRIPT_TYPE_BALL_SAVE = 173;

// The rows of this family's types (count without the end row); null for
// any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindPlayEventTypeRows(uint32_t v1_type, int32_t* count);
// The global functions of this family into the registry's call table.
void ScriptBind_FillPlayEventGlobals(SCRIPT_GLOBAL_CALLS* calls);

// A court point's unit flag, kept in the value's extra word.
constexpr uint32_t SCRIPT_POINT_FEET = 0;
constexpr uint32_t SCRIPT_POINT_CENTIMETRES = 1;
