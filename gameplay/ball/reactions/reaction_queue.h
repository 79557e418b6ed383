// The defence's help call: a happening of the reaction pool (at most 30,
// multianim/services/reaction_slots.h) of kind 8 on the ball handler, posted into
// the help row (slot 10) of the defence's primary help defender, whose
// row launches his help move toward the handler after his slot delay. A
// happening the helper's occupied slot refuses goes back to the pool at
// the rules' per-frame release. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t BALL_HELP_KIND = 8;
constexpr int32_t BALL_HELP_SLOT = 10;

// {kind 8, target and parameter 1 the handler, position the handler's
// spot}. Nothing under the game-mode override's flag 0x100, while the
// offence runs a play of kind 4, without a ball handler or a help
// defender, or with every happening in use.
void Ball_QueueDefenceHelp();
// The game-mode override's flag word (null: none set).
void Ball_SetHelpOverrideFlagsQuery(uint32_t (*query)());
