// The progress frame that keeps the screen alive during long league work.
// The progress display is not enabled before the text providers exist, so
// a pump draws nothing and runs no pass of the main loop. Main thread.
#pragma once
#include <cstdint>

void GameText_PumpProgressFrame(void* context, int32_t flag);
int32_t GameText_IsProgressDisplayEnabled();
