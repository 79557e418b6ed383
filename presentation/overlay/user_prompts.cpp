/*
 * Neither function reads its arguments or keeps any state.
 */
#include "presentation/overlay/user_prompts.h"

int32_t Overlay_IsSidePromptable(int32_t) { return 0; }
void Overlay_ShowUserPrompt(int32_t, int32_t) {}
