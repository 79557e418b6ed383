// The rules' side of the actors' reaction slots (multianim/reaction_slots.h):
// attaching a posted node as the slot's only node, stepping one actor's
// slots by the per-slot rules and the per-frame release of happenings that
// reached nobody. No per-slot rule exists yet, so a step fires nothing and
// posted happenings wait until withdrawn. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct REACTION_NODE;
struct REACTION_TABLE;

// Removes every node the slot holds, then makes the node its only one.
void Rules_AttachReactionNode(REACTION_TABLE* table, int32_t slot, REACTION_NODE* node);
void Rules_StepReactionSlots(GAME_ACTOR* actor);
// Every happening whose reference count is 0 or less is released.
void Rules_StepReactionFollowUp();
