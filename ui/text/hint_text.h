// The layouts' shared hint line and the global UI alpha. The hint line
// shows its text hash while it is non-zero (the option rows set it to the
// selected row's help text); faded texts and scene parts multiply in the UI
// alpha (0..1, 1 until a fade sets it). Main thread only.
#pragma once
#include <cstdint>

void GameText_SetHintText(uint32_t text_hash);
uint32_t GameText_GetHintText();

float GameText_GetUiAlpha();
void GameText_SetUiAlpha(float alpha);
