// The option setters and queries of a move decision record (MOVE_DECISION,
// gameplay/actors/core/move_decision_types.h).
#pragma once
#include <cstdint>

#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/teamai/shots/shot_chance.h"

// The option setters: the value written into one word of every listed
// option (the pass kind, the lead side, the flight code).
void Player_SetDecisionListKinds(MOVE_DECISION* record, int32_t value);
void Player_SetDecisionSides(MOVE_DECISION* record, int32_t value);
void Player_SetDecisionWord3(MOVE_DECISION* record, int32_t value);
// The current option; null when the index names no listed option.
MOVE_OPTION* MoveDecision_GetCurrentOption(MOVE_DECISION* record);
const MOVE_OPTION* MoveDecision_GetCurrentOption(const MOVE_DECISION* record);
// An open kind-1 option: a pass of kind 1 whose lane nothing threatens
// (openness 1). 0 for none.
int32_t MoveDecision_IsOpenKind1Option(const MOVE_OPTION* option);
