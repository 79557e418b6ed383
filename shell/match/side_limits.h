// Per-side user limits from the match settings (the match services' setting
// A): setting 0 allows 5 users on each side; settings 1 and 2 allow 4 on
// side B and the play variant's size on side A; any other setting allows
// none. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t MAIN_SIDE_LIMIT_SETTING = 0;

int32_t Main_GetSideLimitA();
int32_t Main_GetSideLimitB();
