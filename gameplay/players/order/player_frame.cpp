#include "gameplay/players/order/player_frame.h"

namespace player_frame_local {
uint32_t skipped = 0;
}

void Player_MarkFrameSkipped() { ++player_frame_local::skipped; }
void Player_AdvanceAnimationTimers(float) {}
uint32_t Player_GetSkippedFrameCount() { return player_frame_local::skipped; }
