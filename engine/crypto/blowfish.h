// The Blowfish block cipher (64-bit blocks, 16 rounds, variable-length keys)
// in electronic-codebook use over byte buffers. A block is two 32-bit words
// read and written most significant byte first, as in the published test
// vectors. The context holds the expanded key only; it may be reused and
// re-keyed at any time. Output and input may be the same buffer.
#pragma once
#include <cstddef>
#include <cstdint>

struct KZBLOWFISH_CONTEXT {
  uint32_t p[18];
  uint32_t s[4][256];
};
static_assert(sizeof(KZBLOWFISH_CONTEXT) == 4168, "P-array and four S-boxes");

// Key schedule over key_length bytes (bytes past the first 72 have no effect;
// a length of 0 acts as a single zero byte).
void File_BlowfishSetKey(KZBLOWFISH_CONTEXT* context, const void* key, size_t key_length);
void File_BlowfishEncipherBlock(const KZBLOWFISH_CONTEXT* context, uint32_t* left, uint32_t* right);
void File_BlowfishDecipherBlock(const KZBLOWFISH_CONTEXT* context, uint32_t* left, uint32_t* right);

// Enciphers length bytes rounded up to whole blocks; a partial last block is
// read as its remaining bytes followed by zeros. output must have room for
// the rounded length (output_size): returns the bytes written, or 0 (writing
// nothing) when it has not.
size_t File_BlowfishEncipher(const KZBLOWFISH_CONTEXT* context, void* output, size_t output_size,
                             const void* input, size_t length);
// Deciphers length / 8 whole blocks; trailing bytes are neither read nor
// written. Returns the bytes written.
size_t File_BlowfishDecipher(const KZBLOWFISH_CONTEXT* context, void* output, const void* input,
                             size_t length);
