// The per-frame animation bookkeeping that the frame limiter touches. No
// player models or animated objects exist before a match has set them up,
// so the walks find nothing; the calls are counted so that a skipped frame
// can be seen.
#pragma once
#include <cstdint>

void Player_MarkFrameSkipped();
void Player_AdvanceAnimationTimers(float seconds);
uint32_t Player_GetSkippedFrameCount();
