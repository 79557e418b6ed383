// Small game-mode predicates of the per-game player code.
#pragma once
#include <cstdint>

// 1 for play type 4 with play variant 1.
int32_t Player_IsPlayType4Variant1();
