// The rule language's view of the director-event history: per event kind
// a script type whose rows give the event's stamps, lead into the
// navigators and read its payload fields; the finder, navigator and tester
// types that pick an event of a kind from a cursor; the any-kind type; the
// history type and its two global functions. Every table is generated from
// the kind table and the field table. The history itself lies above the
// script runtime and is read through the game services' history entries.
// Main thread only; the accessors keep no state and never allocate.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr int32_t SCRIPT_EVENT_KIND_COUNT = 112;
constexpr int32_t SCRIPT_EVENT_PRESSBOOK_KIND = 109;
constexpr int32_t SCRIPT_EVENT_SHOT_OUTCOME_KIND = 102;
constexpr int32_t SCRIPT_EVENT_TURNOVER_KIND = 86;

// Type indexes in registry V1 (V2 is their map; kind 109's type is V2's 548).
constexpr uint32_t SCRIPT_EVENT_SHOT_OUTCOME = 89;
// Two of the per-kind types the rules read most: the shoot and the shot start.
constexpr uint32_t SCRIPT_EVENT_SHOOT = 434;
constexpr uint32_t SCRIPT_EVENT_SHOT_INITIATED = 438;
constexpr uint32_t SCRIPT_EVENT_TURNOVER = 518;
constexpr uint32_t SCRIPT_EVENT_LATEST = 543;
constexpr uint32_t SCRIPT_EVENT_LATEST_IN_POSSESSION = 544;
constexpr uint32_t SCRIPT_EVENT_FIRST_IN_POSSESSION = 545;
constexpr uint32_t SCRIPT_EVENT_NEXT = 546;
constexpr uint32_t SCRIPT_EVENT_NEXT_IN_POSSESSION = 547;
constexpr uint32_t SCRIPT_EVENT_PREVIOUS = 548;
constexpr uint32_t SCRIPT_EVENT_PREVIOUS_IN_POSSESSION = 549;
constexpr uint32_t SCRIPT_EVENT_PRESENT_IN_POSSESSION = 550;
constexpr uint32_t SCRIPT_EVENT_ANY = 551;
constexpr uint32_t SCRIPT_EVENT_HISTORY = 552;
constexpr uint32_t SCRIPT_EVENT_PRESSBOOK_PHOTO_V2 = 548;

// The V1 type of an event kind; 0 for kind 109 and kinds outside 1..112.
uint32_t ScriptBind_EventKindType(int32_t kind);
// The event kind a V1 finder, navigator or tester row stands for (rows past
// the kinds: 0).
int32_t ScriptBind_EventRowKind(uint32_t row);
// The V1 rows of one of this family's types (count without the end row);
// null for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindEventTypeRows(uint32_t v1_type, int32_t* count);
// V2's own rows of the family: kind 109's type (548) and the row of kind 109
// that V2 puts at row 108 of V1 type 543 + i (i 0..7); V2 result types.
const SCRIPT_FIELD_ROW* ScriptBind_GetPressbookTypeRowsV2(int32_t* count);
extern const SCRIPT_FIELD_ROW ScriptBind_PressbookFinderRowsV2[8];
// The part sizes the field table needs of a kind (part 1, part 2 as the
// field table counts them; 0 when no field lies there).
uint32_t ScriptBind_EventFieldPartEnd(int32_t kind, int32_t part);

// The shared rows, the finders, navigators, testers and any-kind rows.
int32_t Script_GetEventTime(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetEventTimeSince(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetEventAsCursor(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetEventIfCurrentPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindLatestEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindLatestEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindFirstEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindNextEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindNextEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindPreviousEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_FindPreviousEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t Script_HasEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetNewestAnyEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetNewerAnyEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetOlderAnyEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// History rows: the cursor re-typed; the stamps the next event would get.
int32_t Script_CopyEventCursor(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetEventGameTime(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetEventElapsedTime(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// The shot outcome's flag word (part 1, offset 28) as a number.
int32_t Script_GetShotOutcomeFlags(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
// Globals: the history (the context's event, else the newest) and the last
// turnover at or before the context's event.
int32_t Script_GetEventHistory(const SCRIPT_EVENT* context, SCRIPT_VALUE* result);
int32_t Script_GetLastTurnover(const SCRIPT_EVENT* context, SCRIPT_VALUE* result);

// Payload part 1 or 2 of a node as the field table counts them (the
// history counts them 0 and 1); null when absent.
const uint8_t* ScriptBind_GetEventPart(const void* node, int32_t part);
// The 16 bytes at OFFSET of part 2 as (x, y, z, 1) with the fourth float
// truncated into the direction; 0 when the node or its part 2 is absent.
template <int32_t OFFSET>
int32_t Script_GetEventPosition(const void* node, float out[4], int32_t* direction);
