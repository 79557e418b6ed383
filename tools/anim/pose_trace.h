// A seeded run of pose sampling and cross-fading over two writer clips (21
// joints, one in full and one in compact keys), hashed frame by frame. The
// same seed gives the same hash in every build: tests keep the value and the
// pose benchmark prints the one its optimised build gives.
#pragma once
#include <cstdint>

// FNV-1a (64-bit) of every frame's blended poses; 0 when a clip cannot be
// written or bound.
uint64_t PoseTrace_CrossFadeHash(uint32_t seed, int32_t frames);
