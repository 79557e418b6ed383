// The overlay's prompts to a user before the overlay scenes exist: no
// side's coaching record is set up, so no side is promptable (career
// mode, play types 3 and 8 and league mode 3 never are), and a prompt
// shows nothing. Main thread only.
#pragma once
#include <cstdint>

// Side 0 home, 1 away.
int32_t Overlay_IsSidePromptable(int32_t side);
// Prompt 7: a fouled-out player.
void Overlay_ShowUserPrompt(int32_t prompt, int32_t user);
