// The game's text providers as the main loop drives them: the text styles
// that follow the game mode, the on-screen text overlay and the pending
// automatic-save request. Nothing is shown or armed before their content
// exists.
#pragma once

void GameText_Update(float seconds);
void GameText_UpdateOverlayText(float seconds);
void GameText_DrawOverlayText();
void GameText_UpdateAutosaveRequest(float seconds);
