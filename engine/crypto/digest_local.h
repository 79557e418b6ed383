// Block transforms behind digest.h, exposed so that tests can check the
// portable and the SHA-extension SHA-1 paths against each other.
#pragma once
#include <cstddef>
#include <cstdint>

namespace digest_local {

void Md5Compress(uint32_t state[4], const uint8_t* blocks, size_t count);
void Sha1CompressPortable(uint32_t state[5], const uint8_t* blocks, size_t count);
// Null when the processor lacks the SHA extensions.
typedef void (*SHA1_COMPRESS)(uint32_t state[5], const uint8_t* blocks, size_t count);
SHA1_COMPRESS Sha1CompressHardware();

}  // namespace digest_local
