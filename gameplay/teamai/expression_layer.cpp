#include "gameplay/teamai/expression_layer.h"

void TeamAI_RestartExpressionLayer(GAME_ACTOR*) {}
void TeamAI_SetExchangeExpression(GAME_ACTOR*, float) {}
