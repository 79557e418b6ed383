// The stored key format of clips read one value at a time, without the
// sampler's grouped decode: the reference that the pose tests and the pose
// benchmark hold the sampler to.
#pragma once
#include <cstdint>

#include "engine/math/quaternion.h"

// One rotation value (compact: 4 bytes, full: 6 bytes) rebuilt with its
// largest component.
KZQUATERNION KeyReference_Rotation(int32_t compact, const uint8_t* value);
// One translation value, w = 1.
KZVECTOR4 KeyReference_Translation(int32_t compact, const uint8_t* value);
