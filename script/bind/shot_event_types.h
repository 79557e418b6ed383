// The rule language's view of one shot: the shot-initiated node of the
// director-event history and its facets (style, size match-up, situation,
// context, defence, timing, players, extra values) and the shot's result
// with the rim and backboard classifier. Every facet holds the same node
// retyped; its rows search the history around it and read the payloads the
// posting code left there. Main thread only; the accessors keep no state.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_SHOT_STYLE = 78;
constexpr uint32_t SCRIPT_TYPE_SHOT_SIZE_MATCHUP = 79;
constexpr uint32_t SCRIPT_TYPE_SHOT_SITUATION = 80;
constexpr uint32_t SCRIPT_TYPE_SHOT_CONTEXT = 81;
constexpr uint32_t SCRIPT_TYPE_SHOT_DEFENCE = 82;
constexpr uint32_t SCRIPT_TYPE_SHOT_TIMING = 83;
constexpr uint32_t SCRIPT_TYPE_SHOT_PLAYERS = 84;
constexpr uint32_t SCRIPT_TYPE_SHOT_EXTRA_VALUES = 85;
constexpr uint32_t SCRIPT_TYPE_SHOT = 86;
constexpr uint32_t SCRIPT_TYPE_SHOT_RESULT = 87;
// Any node; its row 0 is the shot outcome's flag word (the per-kind type of
// the shot outcome, whose other rows are the history's shared rows).
constexpr uint32_t SCRIPT_TYPE_EVENT_NODE = 89;

// The V1 rows of types 78..87 but 86's B row 7 (count without the end row);
// null for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindShotTypeRows(uint32_t v1_type, int32_t* count);
// Registry B's one extra row of the shot type: the nominal point value at
// row 7.
extern const SCRIPT_FIELD_ROW ScriptBind_ShotNominalValueRowV2[1];

// The classifiers, on a node of the history (null: 0 or -1 as noted).
// The shot-type code: 4 when a change-shot follows it in its possession,
// else the shot's own code.
int32_t ScriptBind_GetShotTypeCode(const void* shot);
// The rim part a rim hit touched (3, 4 the sides, 5 the front, 6 the back);
// -1 for a null node.
int32_t ScriptBind_GetRimHitSide(const void* hit);
// Rim and backboard class 0..13 of a made or missed node; -1 when the read
// fails (no shot before it in its possession, or a null node).
int32_t ScriptBind_ClassifyRimContact(const void* result);
