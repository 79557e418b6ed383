// The current contest's on-screen prompt. No game type draws a prompt yet,
// so nothing is drawn. Main thread only.
#pragma once

void GameType_DrawContestPrompt();
