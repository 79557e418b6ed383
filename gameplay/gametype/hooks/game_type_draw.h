// What the match's draw asks of the current game type: the poses of its
// own actors (kinds 11 and 12), which no game type has models for yet, and
// the dunk contest's prompts (contests/dunk_prompts.h): the line sequence,
// then the stack's prompts while it is asked.
// Main thread only.
#pragma once

void GameType_PoseKind11Actors();
void GameType_PoseKind12Actors();
void GameType_DrawContestPrompt();
