// The unit settings the player editor steps height and weight in, and the
// game mode's draft-class generator. No settings screen stores units yet,
// so both read 0 (inches and pounds); no franchise engine generates a
// draft class yet, so the generator answers 0 (nothing generated).
#pragma once
#include <cstdint>

// 0..3: 0 and 1 show inches, 2 and 3 centimetres.
int32_t GameMode_GetHeightUnit();
// 1 shows kilograms, any other value pounds.
int32_t GameMode_GetWeightUnit();
// 1 when a draft class was generated into the class block, else 0.
int32_t GameMode_GenerateDraftClass();
