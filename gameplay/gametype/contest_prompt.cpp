#include "gameplay/gametype/contest_prompt.h"

void GameType_DrawContestPrompt() {}
