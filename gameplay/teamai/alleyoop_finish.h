// The per-frame pieces of an alley-oop finish that stand alone: the weight
// with which a self-lob receiver's hands reach for the ball around the
// catch time. Main thread only.
#pragma once

// 0 until 0.0833 s before the catch, rising to 1 at 0.0333 s before it,
// falling back to 0 at 0.0833 s after it; clamped to 0..1.
float TeamAI_GetCatchReachWeight(float now, float catch_time);
