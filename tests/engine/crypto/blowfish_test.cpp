/*
 * Holds the Blowfish functions to known 64-bit vectors, then to their rules for short, padded and
 * in-place buffers. A context must get its key before it is used, because the encipher and
 * decipher calls work from the schedule stored there. The buffer calls return the number of bytes
 * they produced, with 0 as the refusal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/crypto/blowfish.h"

namespace blowfish_test {

// Most significant byte first: 0x0123456789ABCDEF gives out[0] = 0x01 (shift 56) and out[7] = 0xEF
// (shift 0).
void Bytes(uint64_t v, uint8_t out[8]) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (56 - 8 * i));
}

TEST(Blowfish, PublishedVectors) {
  struct {
    uint64_t key, plain, cipher;
  } cases[] = {
      {0x0000000000000000ull, 0x0000000000000000ull, 0x4EF997456198DD78ull},
      {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x51866FD5B85ECB8Aull},
      {0x3000000000000000ull, 0x1000000000000001ull, 0x7D856F9A613063F2ull},
      {0x1111111111111111ull, 0x1111111111111111ull, 0x2466DD878B963C9Dull},
      {0x0123456789ABCDEFull, 0x1111111111111111ull, 0x61F9C3802281B096ull},
      {0xFEDCBA9876543210ull, 0x0123456789ABCDEFull, 0x0ACEAB0FC6A0A28Dull},
  };
  KZBLOWFISH_CONTEXT c;
  for (auto& t : cases) {
    uint8_t key[8], plain[8], cipher[8], out[8];
    Bytes(t.key, key);
    Bytes(t.plain, plain);
    Bytes(t.cipher, cipher);
    File_BlowfishSetKey(&c, key, 8);
    EXPECT_EQ(File_BlowfishEncipher(&c, out, 8, plain, 8), 8u);
    EXPECT_EQ(0, std::memcmp(out, cipher, 8)) << std::hex << t.key;
    EXPECT_EQ(File_BlowfishDecipher(&c, out, out, 8), 8u);  // in place
    EXPECT_EQ(0, std::memcmp(out, plain, 8));
    // The block call takes the high half as l and the low half as r and overwrites both, so it
    // agrees with the buffer call only if that one loads its bytes big-endian.
    uint32_t l = static_cast<uint32_t>(t.plain >> 32), r = static_cast<uint32_t>(t.plain);
    File_BlowfishEncipherBlock(&c, &l, &r);
    EXPECT_EQ((uint64_t{l} << 32) | r, t.cipher);
  }
}

TEST(Blowfish, PartialBlocksAndKeyRepetition) {
  KZBLOWFISH_CONTEXT c, d;
  const uint8_t key[4] = {1, 2, 3, 4};
  // Blowfish cycles the key over 18 subkeys of four bytes, so 72 bytes spell out what a 4-byte key
  // repeats.
  uint8_t long_key[72];
  for (int i = 0; i < 72; ++i) long_key[i] = key[i % 4];
  File_BlowfishSetKey(&c, key, 4);
  File_BlowfishSetKey(&d, long_key, 72);
  EXPECT_EQ(0, std::memcmp(&c, &d, sizeof(c)));

  // Nine bytes encipher as two blocks, the second completed with zeros.
  uint8_t in[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The seventeenth byte is a guard that catches a write past the two blocks.
  uint8_t out[17];
  std::memset(out, 0xAB, sizeof(out));
  EXPECT_EQ(File_BlowfishEncipher(&c, out, 16, in, 9), 16u);
  EXPECT_EQ(out[16], 0xAB);
  uint8_t padded[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  uint8_t ref[16];
  EXPECT_EQ(File_BlowfishEncipher(&c, ref, 16, padded, 16), 16u);
  EXPECT_EQ(0, std::memcmp(out, ref, 16));
  // No room for the rounded length: nothing is written.
  uint8_t small[12];
  std::memset(small, 0xCD, sizeof(small));
  EXPECT_EQ(File_BlowfishEncipher(&c, small, sizeof(small), in, 9), 0u);
  EXPECT_EQ(small[0], 0xCD);

  // Nine bytes decipher as one block; the ninth byte is left alone.
  uint8_t back[9];
  std::memset(back, 0xEE, sizeof(back));
  EXPECT_EQ(File_BlowfishDecipher(&c, back, out, 9), 8u);
  EXPECT_EQ(0, std::memcmp(back, in, 8));
  EXPECT_EQ(back[8], 0xEE);

  // In place equals apart.
  uint8_t buf[16];
  std::memcpy(buf, padded, 16);
  File_BlowfishEncipher(&c, buf, 16, buf, 16);
  EXPECT_EQ(0, std::memcmp(buf, ref, 16));
}

}  // namespace blowfish_test
