// What the match's draw asks of the current game type: the poses of its
// own actors (kinds 11 and 12) and the contest's on-screen prompt. No game
// type has actor models or draws a prompt yet, so nothing is handed over.
// Main thread only.
#pragma once

void GameType_PoseKind11Actors();
void GameType_PoseKind12Actors();
void GameType_DrawContestPrompt();
