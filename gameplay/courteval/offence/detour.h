// The detour one actor makes through another on the way to the attacked
// basket. Main thread only.
#pragma once

struct GAME_ACTOR;

// With a and b moved by min(t, 1) times their planar velocity (per
// second): |a - b| + a's distance to the attacked basket - b's distance to
// it - k x (b's distance - a's distance).
float CourtEval_DetourThrough(const GAME_ACTOR* a, const GAME_ACTOR* b, float t, float k);
