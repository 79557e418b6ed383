// The expression layer's entry points the gaze calls: the restart of an
// actor's face layer when a timed look begins or ends, and the exchange
// expression of a free-throw look exchange. The face records, rows and
// clips are not built yet: no actor has an expression record, so both
// calls find none and change nothing. Main thread only.
#pragma once

struct GAME_ACTOR;

void TeamAI_RestartExpressionLayer(GAME_ACTOR* actor);
void TeamAI_SetExchangeExpression(GAME_ACTOR* actor, float seconds);
