/*
 * Expands a key into a context, then passes 64-bit blocks through sixteen rounds in which each
 * half is mixed into the other. The key schedule enciphers with the half-built context itself, so
 * File_BlowfishSetKey has to run before the other calls. Those take the context as const and carry
 * nothing from one block to the next.
 */
#include "engine/crypto/blowfish.h"

#include <cstring>

#include "engine/util/byte_order.h"

namespace blowfish_local {

// The published initial values: pi's fractional hexadecimal digits, P-array
// first. Regenerate with engine/crypto/blowfish_pi.py.
const uint32_t kPiWords[18 + 4 * 256] = {
#include "engine/crypto/blowfish_pi.inc"
};
// File_BlowfishSetKey copies the table over the whole struct, so p must stay ahead of s with
// nothing added between them.
static_assert(sizeof(kPiWords) == sizeof(KZBLOWFISH_CONTEXT), "initial table fills a context");

inline uint32_t Round(const KZBLOWFISH_CONTEXT* c, uint32_t x) {
  return ((c->s[0][x >> 24] + c->s[1][(x >> 16) & 0xFF]) ^ c->s[2][(x >> 8) & 0xFF]) +
         c->s[3][x & 0xFF];
}

inline void Encipher(const KZBLOWFISH_CONTEXT* c, uint32_t& left, uint32_t& right) {
  uint32_t l = left, r = right;
  l ^= c->p[0];
  // Each pass does two rounds with the halves trading roles, so nothing is swapped inside the
  // loop; the crossed store at the end accounts for the last exchange.
  for (int i = 1; i <= 16; i += 2) {
    r ^= Round(c, l) ^ c->p[i];
    l ^= Round(c, r) ^ c->p[i + 1];
  }
  r ^= c->p[17];
  left = r;
  right = l;
}

inline void Decipher(const KZBLOWFISH_CONTEXT* c, uint32_t& left, uint32_t& right) {
  uint32_t l = left, r = right;
  // The same walk with p taken from 17 down to 0 undoes Encipher, because each xor cancels itself.
  l ^= c->p[17];
  for (int i = 16; i >= 1; i -= 2) {
    r ^= Round(c, l) ^ c->p[i];
    l ^= Round(c, r) ^ c->p[i - 1];
  }
  r ^= c->p[0];
  left = r;
  right = l;
}

}  // namespace blowfish_local

void File_BlowfishSetKey(KZBLOWFISH_CONTEXT* context, const void* key, size_t key_length) {
  std::memcpy(context, blowfish_local::kPiWords, sizeof(*context));
  const uint8_t* k = static_cast<const uint8_t*>(key);
  static const uint8_t kZero = 0;
  if (key_length == 0 || !k) {
    k = &kZero;
    key_length = 1;
  }
  size_t at = 0;
  for (int i = 0; i < 18; ++i) {
    uint32_t word = 0;
    for (int b = 0; b < 4; ++b) {
      // The key repeats cyclically: bytes 41 42 43 give 0x41424341 for the first word and
      // 0x42434142 for the second.
      word = (word << 8) | k[at];
      if (++at == key_length) at = 0;
    }
    context->p[i] ^= word;
  }
  uint32_t l = 0, r = 0;
  for (int i = 0; i < 18; i += 2) {
    // l and r carry over from call to call, and each result replaces entries that the next call
    // reads, so the order (p first, then the boxes) decides the final tables.
    blowfish_local::Encipher(context, l, r);
    context->p[i] = l;
    context->p[i + 1] = r;
  }
  for (int box = 0; box < 4; ++box) {
    for (int i = 0; i < 256; i += 2) {
      blowfish_local::Encipher(context, l, r);
      context->s[box][i] = l;
      context->s[box][i + 1] = r;
    }
  }
}

void File_BlowfishEncipherBlock(const KZBLOWFISH_CONTEXT* context, uint32_t* left, uint32_t* right) {
  blowfish_local::Encipher(context, *left, *right);
}

void File_BlowfishDecipherBlock(const KZBLOWFISH_CONTEXT* context, uint32_t* left, uint32_t* right) {
  blowfish_local::Decipher(context, *left, *right);
}

size_t File_BlowfishEncipher(const KZBLOWFISH_CONTEXT* context, void* output, size_t output_size,
                             const void* input, size_t length) {
  size_t rounded = (length + 7) & ~size_t{7};
  // A length of 13 needs 16 bytes of output; a length within 7 of the size_t maximum wraps to a
  // small value and is refused here.
  if (rounded < length || output_size < rounded) return 0;
  uint8_t* out = static_cast<uint8_t*>(output);
  const uint8_t* in = static_cast<const uint8_t*>(input);
  size_t whole = length & ~size_t{7};
  for (size_t i = 0; i < whole; i += 8) {
    // Both halves are loaded before either is stored, which is what lets output equal input.
    uint32_t l = Util_LoadBigEndian32(in + i), r = Util_LoadBigEndian32(in + i + 4);
    blowfish_local::Encipher(context, l, r);
    Util_StoreBigEndian32(out + i, l);
    Util_StoreBigEndian32(out + i + 4, r);
  }
  if (whole < length) {
    // Only the caller's bytes are read; the block is completed with zeros.
    uint8_t block[8] = {};
    std::memcpy(block, in + whole, length - whole);
    uint32_t l = Util_LoadBigEndian32(block), r = Util_LoadBigEndian32(block + 4);
    blowfish_local::Encipher(context, l, r);
    Util_StoreBigEndian32(out + whole, l);
    Util_StoreBigEndian32(out + whole + 4, r);
  }
  return rounded;
}

size_t File_BlowfishDecipher(const KZBLOWFISH_CONTEXT* context, void* output, const void* input,
                             size_t length) {
  uint8_t* out = static_cast<uint8_t*>(output);
  const uint8_t* in = static_cast<const uint8_t*>(input);
  size_t whole = length & ~size_t{7};
  for (size_t i = 0; i < whole; i += 8) {
    uint32_t l = Util_LoadBigEndian32(in + i), r = Util_LoadBigEndian32(in + i + 4);
    blowfish_local::Decipher(context, l, r);
    Util_StoreBigEndian32(out + i, l);
    Util_StoreBigEndian32(out + i + 4, r);
  }
  return whole;
}
