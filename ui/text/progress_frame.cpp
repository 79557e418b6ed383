#include "ui/text/progress_frame.h"

void GameText_PumpProgressFrame(void*, int32_t) {}
int32_t GameText_IsProgressDisplayEnabled() { return 0; }
