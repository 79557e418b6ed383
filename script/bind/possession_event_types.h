// The rule language's view of how a possession stands and came about: the
// possession record's swing run, lead changes and closeness, rebounds,
// picks, steals and what led into them, the ball handler's dribble moves
// with how well they worked, and substitutions: who came on and went off,
// why, and how many starters. Each type's self value is a node of the
// director-event history. Main thread only; the accessors keep no state.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_SWAP_IN_MODE = 31;
constexpr uint32_t SCRIPT_TYPE_SWAP_IN_PLAYER = 32;
constexpr uint32_t SCRIPT_TYPE_SWAP_OUT_PLAYER = 33;
constexpr uint32_t SCRIPT_TYPE_SWAP_IN = 34;
constexpr uint32_t SCRIPT_TYPE_SWAP_OUT = 35;
constexpr uint32_t SCRIPT_TYPE_PLAYER_SWAP = 36;
constexpr uint32_t SCRIPT_TYPE_SUBSTITUTION_COUNTS = 37;
constexpr uint32_t SCRIPT_TYPE_SUBSTITUTION = 38;
constexpr uint32_t SCRIPT_TYPE_POSSESSION_STATE = 56;
constexpr uint32_t SCRIPT_TYPE_REBOUND = 58;
constexpr uint32_t SCRIPT_TYPE_PICK = 59;
constexpr uint32_t SCRIPT_TYPE_STEAL_LEAD_IN = 60;
constexpr uint32_t SCRIPT_TYPE_STEAL = 61;
constexpr uint32_t SCRIPT_TYPE_BACK_DOWN = 144;
constexpr uint32_t SCRIPT_TYPE_PUMP_FAKE = 145;
constexpr uint32_t SCRIPT_TYPE_PRO_HOP = 146;
constexpr uint32_t SCRIPT_TYPE_CROSSOVER = 148;

const SCRIPT_FIELD_ROW* ScriptBind_FindPossessionTypeRows(uint32_t v1_type, int32_t* count);
void ScriptBind_FillPossessionGlobals(SCRIPT_GLOBAL_CALLS* calls);

// The end event of a dribble move within its possession; null for a fake
// pass, any other kind, or when the move has not ended.
const void* ScriptBind_GetMoveEnd(const void* move);
// Among the one-player swaps of the batch before the node, the one with the
// smallest priority code (k 1) or the second smallest (k 2); ties keep the
// newer swap; null for any other k or a null node.
const void* ScriptBind_FindMainSwap(const void* node, int32_t k);
// 0..6: how close the home side's margin is for the possessions left.
int32_t ScriptBind_GetClosenessBucket();
