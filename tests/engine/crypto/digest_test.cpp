/*
 * Compares MD5 and SHA-1 results with the standard vectors, then compares different routes to the
 * same digest with each other. One-shot calls serve as the reference for Init, Update and Final
 * fed in pieces, and the portable SHA-1 compression serves as the reference for the hardware one.
 * The random input comes from fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/crypto/digest.h"
#include "engine/crypto/digest_local.h"

namespace digest_test {

// The high half of a byte comes first and leading zeros stay: 0x0F gives "0f", so n bytes make 2 *
// n characters.
std::string Hex(const uint8_t* d, size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[d[i] >> 4];
    s += kDigits[d[i] & 15];
  }
  return s;
}

// The hex buffer has to hold 32 digits and the terminator, which both strlen and the conversion to
// std::string rely on.
std::string Md5(const std::string& text) {
  KZMD5_CONTEXT c;
  char hex[KZMD5_HEX_SIZE];
  File_Md5Hex(&c, text.data(), text.size(), hex);
  EXPECT_EQ(std::strlen(hex), 32u);
  return hex;
}

std::string Sha1(const std::string& text) {
  KZSHA1_CONTEXT c;
  uint8_t d[KZSHA1_DIGEST_SIZE];
  File_Sha1(&c, text.data(), text.size(), d);
  return Hex(d, sizeof(d));
}

TEST(Digest, Md5StandardVectors) {
  EXPECT_EQ(Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(Md5("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
  EXPECT_EQ(Md5("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
            "d174ab98d277d9f5a5611c2c9f419d9f");
  EXPECT_EQ(Md5("1234567890123456789012345678901234567890123456789012345678901234567890123456"
                "7890"),
            "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Digest, Sha1StandardVectors) {
  EXPECT_EQ(Sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // 56 bytes: the length no longer fits the first padding block.
  EXPECT_EQ(Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Sha1(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// Lengths around the padding boundary, fed whole and in pieces.
TEST(Digest, PiecesGiveTheSameDigest) {
  std::mt19937 rng(9);
  std::vector<uint8_t> data(1000);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  // Padding adds one byte and an 8-byte length: 55 + 9 = 64 just fills a block, while 56 spills
  // into a second. 119 and 120 repeat that edge one block later.
  for (size_t length : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
    KZMD5_CONTEXT m;
    KZSHA1_CONTEXT s;
    uint8_t md5_whole[16], sha_whole[20];
    File_Md5(&m, data.data(), length, md5_whole);
    File_Sha1(&s, data.data(), length, sha_whole);
    for (size_t piece : {1u, 55u, 56u, 63u, 64u}) {
      // The contexts were used for the whole digests and for earlier pieces, so they must start
      // afresh here.
      File_Md5Init(&m);
      File_Sha1Init(&s);
      for (size_t at = 0; at < length; at += piece) {
        size_t n = std::min(piece, length - at);
        File_Md5Update(&m, data.data() + at, n);
        // An empty update between two pieces must leave the buffered bytes and the length as they
        // are.
        File_Md5Update(&m, data.data(), 0);
        File_Sha1Update(&s, data.data() + at, n);
      }
      uint8_t md5[16], sha[20];
      File_Md5Final(&m, md5);
      File_Sha1Final(&s, sha);
      EXPECT_EQ(0, std::memcmp(md5, md5_whole, 16)) << length << " in " << piece;
      EXPECT_EQ(0, std::memcmp(sha, sha_whole, 20)) << length << " in " << piece;
    }
  }
}

TEST(Digest, Sha1HardwareMatchesPortable) {
  digest_local::SHA1_COMPRESS hardware = digest_local::Sha1CompressHardware();
  if (!hardware) GTEST_SKIP() << "no SHA extensions";
  std::mt19937 rng(5);
  std::vector<uint8_t> data(64 * 37);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  uint32_t a[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  uint32_t b[5];
  std::memcpy(b, a, sizeof(a));
  // One call takes all 37 blocks, so the chaining from block to block is compared as well as the
  // rounds. Both states start from the same SHA-1 initial values.
  digest_local::Sha1CompressPortable(a, data.data(), 37);
  hardware(b, data.data(), 37);
  EXPECT_EQ(0, std::memcmp(a, b, sizeof(a)));
}

}  // namespace digest_test
