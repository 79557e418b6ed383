// The venue's basket frames. With no venue model loaded yet every arena
// has the regulation court's two baskets: rim centres at (0, 304.8,
// ±1274.445), the frames unturned. Pure.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// Side 0 the basket at +z, any other the one at -z; a row-vector frame
// (translation in the last row).
void Arena_GetBasketMatrix(int32_t side, KZMATRIX* out);
