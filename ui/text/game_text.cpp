/*
 * Gives the main loop its text entry points, whose bodies are empty.
 */
#include "ui/text/game_text.h"

void GameText_Update(float) {}
void GameText_UpdateOverlayText(float) {}
void GameText_DrawOverlayText() {}
void GameText_UpdateAutosaveRequest(float) {}
