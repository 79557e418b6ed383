// Message digests: MD5 (RFC 1321) and SHA-1 (FIPS 180-1), each as an
// incremental context (init, update, final) and a one-shot call, and MD5 as
// lower-case hexadecimal text. The contexts are plain structures owned by the
// caller; nothing allocates. Any count, including 0, may be passed to update.
#pragma once
#include <cstddef>
#include <cstdint>

struct KZMD5_CONTEXT {
  uint32_t state[4];    // chaining words A, B, C, D
  uint8_t buffer[64];   // bytes of the block being filled
  uint32_t bits[2];     // message length in bits, low word first
  uint32_t buffered;    // bytes waiting in the buffer, 0..63
};

struct KZSHA1_CONTEXT {
  uint32_t bits[2];     // message length in bits, low word first
  uint32_t state[5];    // H0..H4
  uint32_t buffered;    // bytes waiting in the buffer, 0..63
  uint32_t schedule[80];  // message schedule; its first 64 bytes are the block buffer
};

constexpr uint32_t KZMD5_DIGEST_SIZE = 16;
constexpr uint32_t KZSHA1_DIGEST_SIZE = 20;
constexpr uint32_t KZMD5_HEX_SIZE = 33;  // 32 digits and a terminating zero

void File_Md5Init(KZMD5_CONTEXT* context);
void File_Md5Update(KZMD5_CONTEXT* context, const void* bytes, size_t count);
void File_Md5Final(KZMD5_CONTEXT* context, uint8_t digest[KZMD5_DIGEST_SIZE]);
void File_Md5(KZMD5_CONTEXT* context, const void* bytes, size_t count,
              uint8_t digest[KZMD5_DIGEST_SIZE]);
// The digest as 32 lower-case hexadecimal digits and a terminating zero.
void File_Md5Hex(KZMD5_CONTEXT* context, const void* text, size_t count,
                 char hex[KZMD5_HEX_SIZE]);

void File_Sha1Init(KZSHA1_CONTEXT* context);
void File_Sha1Update(KZSHA1_CONTEXT* context, const void* bytes, size_t count);
void File_Sha1Final(KZSHA1_CONTEXT* context, uint8_t digest[KZSHA1_DIGEST_SIZE]);
void File_Sha1(KZSHA1_CONTEXT* context, const void* bytes, size_t count,
               uint8_t digest[KZSHA1_DIGEST_SIZE]);
