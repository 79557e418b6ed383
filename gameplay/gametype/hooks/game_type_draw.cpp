#include "gameplay/gametype/hooks/game_type_draw.h"

#include "gameplay/contests/dunk_prompts.h"

void GameType_PoseKind11Actors() {}
void GameType_PoseKind12Actors() {}
void GameType_DrawContestPrompt() {
  GameType_GetLineSequence()->Draw();
  DC_SEQUENCE_3D_STACK* stack = GameType_GetStackSequence();
  if (!stack->active || stack->finished) return;
  for (DC_COMMAND* c = stack->head; c; c = c->next) c->Draw();
}
