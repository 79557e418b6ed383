#include "gameplay/courteval/contests/command_prompts.h"

#include "gameplay/contests/dunk_prompts.h"
#include "gameplay/players/order/game_order.h"

// The prompts run on the frame's raw time: the stack is asked in slow
// motion, and the line keeps its pace whatever the game speed.
void CourtEval_DrawCommandSequences() {
  GameType_UpdateContestPrompts(Player_GetLastFrameTime());
}
