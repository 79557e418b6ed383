// The game mode's draft-class generator. No franchise engine generates a
// draft class yet, so the generator answers 0 (nothing generated).
#pragma once
#include <cstdint>

// 1 when a draft class was generated into the class block, else 0.
int32_t GameMode_GenerateDraftClass();
