/*
 * Turns a byte stream into an MD5 or SHA-1 digest. Update adds to the bit count and hands the
 * bytes to Absorb, which passes whole 64-byte blocks to a compress function and keeps the
 * remainder in the context. Final pushes padding and the saved length through the same update, so
 * the last block takes the ordinary path, and then writes out the state. A context must be
 * initialised before its first update and again after final, since final leaves the finished state
 * in it. SHA-1 picks a portable or a processor-assisted compress function once, at first use.
 */
#include "engine/crypto/digest.h"

#include <cstring>

#include "engine/crypto/digest_local.h"
#include "engine/util/byte_order.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
// This only compiles the intrinsic path in; Sha1CompressHardware decides at run time whether the
// processor can run it.
#define KZ_DIGEST_SHA_EXTENSIONS 1
#endif

namespace digest_local {

// n must be 1 to 31, because a shift by 32 is undefined; the callers here pass constants between 1
// and 30.
inline uint32_t Rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }
// The copy allows any alignment, as blocks may point straight into the caller's input.
inline uint32_t LoadLe32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // the host is little-endian
}

// A bitwise choice: where x is 1 the z terms cancel and y remains, where x is 0 the result is z.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// The same choice with z as the selector: x where z is 1, y where it is 0.
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
// The new value lands in a, and the calls rotate the argument names instead of moving values
// between variables. After four steps every name is back in its first position.
#define MD5_STEP(f, a, b, c, d, m, t, s) \
  a += MD5_##f(b, c, d) + (m) + (t);      \
  a = Rotl(a, s) + (b)
// G as two disjoint halves: the half without b is added before b is ready.
#define MD5_STEP_G(a, b, c, d, m, t, s) \
  a += ((c) & ~(d)) + (m) + (t);       \
  a += (b) & (d);                      \
  a = Rotl(a, s) + (b)

// The chaining words stay in locals across all blocks and are stored once at the end; a count of 0
// leaves the state as it was.
void Md5Compress(uint32_t state[4], const uint8_t* blocks, size_t count) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (; count; --count, blocks += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadLe32(blocks + 4 * i);
    // The values before the block are added back after the 64 steps, chaining each block to those
    // before it.
    const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;
    MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478, 7);
    MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756, 12);
    MD5_STEP(F, c, d, a, b, x[2], 0x242070db, 17);
    MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceee, 22);
    MD5_STEP(F, a, b, c, d, x[4], 0xf57c0faf, 7);
    MD5_STEP(F, d, a, b, c, x[5], 0x4787c62a, 12);
    MD5_STEP(F, c, d, a, b, x[6], 0xa8304613, 17);
    MD5_STEP(F, b, c, d, a, x[7], 0xfd469501, 22);
    MD5_STEP(F, a, b, c, d, x[8], 0x698098d8, 7);
    MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7af, 12);
    MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1, 17);
    MD5_STEP(F, b, c, d, a, x[11], 0x895cd7be, 22);
    MD5_STEP(F, a, b, c, d, x[12], 0x6b901122, 7);
    MD5_STEP(F, d, a, b, c, x[13], 0xfd987193, 12);
    MD5_STEP(F, c, d, a, b, x[14], 0xa679438e, 17);
    MD5_STEP(F, b, c, d, a, x[15], 0x49b40821, 22);
    // Step i of this group, counted from 0, reads word (5i + 1) mod 16: 1, 6, 11, 0 and so on.
    MD5_STEP_G(a, b, c, d, x[1], 0xf61e2562, 5);
    MD5_STEP_G(d, a, b, c, x[6], 0xc040b340, 9);
    MD5_STEP_G(c, d, a, b, x[11], 0x265e5a51, 14);
    MD5_STEP_G(b, c, d, a, x[0], 0xe9b6c7aa, 20);
    MD5_STEP_G(a, b, c, d, x[5], 0xd62f105d, 5);
    MD5_STEP_G(d, a, b, c, x[10], 0x02441453, 9);
    MD5_STEP_G(c, d, a, b, x[15], 0xd8a1e681, 14);
    MD5_STEP_G(b, c, d, a, x[4], 0xe7d3fbc8, 20);
    MD5_STEP_G(a, b, c, d, x[9], 0x21e1cde6, 5);
    MD5_STEP_G(d, a, b, c, x[14], 0xc33707d6, 9);
    MD5_STEP_G(c, d, a, b, x[3], 0xf4d50d87, 14);
    MD5_STEP_G(b, c, d, a, x[8], 0x455a14ed, 20);
    MD5_STEP_G(a, b, c, d, x[13], 0xa9e3e905, 5);
    MD5_STEP_G(d, a, b, c, x[2], 0xfcefa3f8, 9);
    MD5_STEP_G(c, d, a, b, x[7], 0x676f02d9, 14);
    MD5_STEP_G(b, c, d, a, x[12], 0x8d2a4c8a, 20);
    // Here the word index is (3i + 5) mod 16: 5, 8, 11, 14, 1.
    MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942, 4);
    MD5_STEP(H, d, a, b, c, x[8], 0x8771f681, 11);
    MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122, 16);
    MD5_STEP(H, b, c, d, a, x[14], 0xfde5380c, 23);
    MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44, 4);
    MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9, 11);
    MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60, 16);
    MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70, 23);
    MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6, 4);
    MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fa, 11);
    MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085, 16);
    MD5_STEP(H, b, c, d, a, x[6], 0x04881d05, 23);
    MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039, 4);
    MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5, 11);
    MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8, 16);
    MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665, 23);
    // Here it is 7i mod 16: 0, 7, 14, 5.
    MD5_STEP(I, a, b, c, d, x[0], 0xf4292244, 6);
    MD5_STEP(I, d, a, b, c, x[7], 0x432aff97, 10);
    MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7, 15);
    MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039, 21);
    MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3, 6);
    MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92, 10);
    MD5_STEP(I, c, d, a, b, x[10], 0xffeff47d, 15);
    MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1, 21);
    MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4f, 6);
    MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    MD5_STEP(I, c, d, a, b, x[6], 0xa3014314, 15);
    MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1, 21);
    MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82, 6);
    MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235, 10);
    MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391, 21);
    a += a0;
    b += b0;
    c += c0;
    d += d0;
  }
  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I
#undef MD5_STEP
#undef MD5_STEP_G

// SHA-1 with a rolling 16-word schedule; each step names its registers so
// the compiler keeps all five in registers through the unrolled rounds.
#define SHA1_W(i) \
  (w[(i) & 15] = Rotl(w[((i) + 13) & 15] ^ w[((i) + 8) & 15] ^ w[((i) + 2) & 15] ^ w[(i) & 15], 1))
// The sum goes into e, which the next step names as its a. f reads b, so b may be rotated only
// after the sum. wi appears once because SHA1_W stores into w as it is evaluated.
#define SHA1_STEP(a, b, c, d, e, f, k, wi) \
  e += Rotl(a, 5) + (f) + (k) + (wi);     \
  b = Rotl(b, 30)
#define SHA1_CH(b, c, d) ((d) ^ ((b) & ((c) ^ (d))))
#define SHA1_PAR(b, c, d) ((b) ^ (c) ^ (d))
// Each result bit is the value held by at least two of the three inputs.
#define SHA1_MAJ(b, c, d) (((b) & (c)) | ((d) & ((b) | (c))))
#define SHA1_R0(a, b, c, d, e, i) SHA1_STEP(a, b, c, d, e, SHA1_CH(b, c, d), 0x5A827999u, w[i])
// Same function and constant as SHA1_R0, but the word is computed. SHA1_W(i) overwrites the word
// from 16 rounds earlier, so rounds from 16 on must run in ascending order, each exactly once.
#define SHA1_R1(a, b, c, d, e, i) SHA1_STEP(a, b, c, d, e, SHA1_CH(b, c, d), 0x5A827999u, SHA1_W(i))
#define SHA1_R2(a, b, c, d, e, i) SHA1_STEP(a, b, c, d, e, SHA1_PAR(b, c, d), 0x6ED9EBA1u, SHA1_W(i))
#define SHA1_R3(a, b, c, d, e, i) SHA1_STEP(a, b, c, d, e, SHA1_MAJ(b, c, d), 0x8F1BBCDCu, SHA1_W(i))
#define SHA1_R4(a, b, c, d, e, i) SHA1_STEP(a, b, c, d, e, SHA1_PAR(b, c, d), 0xCA62C1D6u, SHA1_W(i))
// Five steps bring the five register names back to where they began, so groups can follow one
// another with the same arguments.
#define SHA1_FIVE(R, i)           \
  R(a, b, c, d, e, (i));          \
  R(e, a, b, c, d, (i) + 1);      \
  R(d, e, a, b, c, (i) + 2);      \
  R(c, d, e, a, b, (i) + 3);      \
  R(b, c, d, e, a, (i) + 4)

void Sha1CompressPortable(uint32_t state[5], const uint8_t* blocks, size_t count) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (; count; --count, blocks += 64) {
    uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = Util_LoadBigEndian32(blocks + 4 * i);
    const uint32_t a0 = a, b0 = b, c0 = c, d0 = d, e0 = e;
    SHA1_FIVE(SHA1_R0, 0);
    SHA1_FIVE(SHA1_R0, 5);
    SHA1_FIVE(SHA1_R0, 10);
    // Rounds 15 to 19 are spelled out because the source of the words changes inside this group:
    // round 15 uses the last loaded word, round 16 the first computed one.
    SHA1_R0(a, b, c, d, e, 15);
    SHA1_R1(e, a, b, c, d, 16);
    SHA1_R1(d, e, a, b, c, 17);
    SHA1_R1(c, d, e, a, b, 18);
    SHA1_R1(b, c, d, e, a, 19);
    SHA1_FIVE(SHA1_R2, 20);
    SHA1_FIVE(SHA1_R2, 25);
    SHA1_FIVE(SHA1_R2, 30);
    SHA1_FIVE(SHA1_R2, 35);
    SHA1_FIVE(SHA1_R3, 40);
    SHA1_FIVE(SHA1_R3, 45);
    SHA1_FIVE(SHA1_R3, 50);
    SHA1_FIVE(SHA1_R3, 55);
    SHA1_FIVE(SHA1_R4, 60);
    SHA1_FIVE(SHA1_R4, 65);
    SHA1_FIVE(SHA1_R4, 70);
    SHA1_FIVE(SHA1_R4, 75);
    a += a0;
    b += b0;
    c += c0;
    d += d0;
    e += e0;
  }
  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
  state[4] = e;
}

#undef SHA1_W
#undef SHA1_STEP
#undef SHA1_CH
#undef SHA1_PAR
#undef SHA1_MAJ
#undef SHA1_R0
#undef SHA1_R1
#undef SHA1_R2
#undef SHA1_R3
#undef SHA1_R4
#undef SHA1_FIVE

#ifdef KZ_DIGEST_SHA_EXTENSIONS
// Four rounds per group g (0..19) with the SHA extensions. The message
// registers rotate: m[g % 4] holds words 4g..4g+3; msg1, xor and msg2 build
// the words of groups g + 3, g + 2 and g + 1 while group g runs.
template <int G>
__attribute__((target("sha,sse4.1"), always_inline)) inline void Sha1Group(__m128i& abcd,
                                                                           __m128i* e, __m128i* m) {
  constexpr int kCur = G % 4;
  // Each of the four round functions covers 20 rounds, that is five groups; the instruction takes
  // the function number as an immediate and supplies the constant too.
  constexpr int kFunc = G / 5;
  // The first group gets E itself. Later groups get an earlier A, which sha1nexte rotates by 30 to
  // make it E before adding the words.
  if constexpr (G == 0) {
    e[0] = _mm_add_epi32(e[0], m[0]);
  } else {
    e[G % 2] = _mm_sha1nexte_epu32(e[G % 2], m[kCur]);
  }
  // Saved before the rounds change it: the A in this register becomes E four rounds later.
  e[(G + 1) % 2] = abcd;
  // Group 4's words, for example, take msg1 in group 1, the xor in group 2 and msg2 in group 3.
  // The last ones needed, for group 19, take groups 16, 17 and 18, which is where the three upper
  // bounds come from.
  if constexpr (G >= 3 && G <= 18) m[(G + 1) % 4] = _mm_sha1msg2_epu32(m[(G + 1) % 4], m[kCur]);
  abcd = _mm_sha1rnds4_epu32(abcd, e[G % 2], kFunc);
  if constexpr (G >= 1 && G <= 16) m[(G + 3) % 4] = _mm_sha1msg1_epu32(m[(G + 3) % 4], m[kCur]);
  if constexpr (G >= 2 && G <= 17) m[(G + 2) % 4] = _mm_xor_si128(m[(G + 2) % 4], m[kCur]);
}

// The comma fold runs the groups strictly left to right, as the register rotation needs.
template <int... G>
__attribute__((target("sha,sse4.1"), always_inline)) inline void Sha1Groups(__m128i& abcd,
                                                                            __m128i* e,
                                                                            __m128i* m) {
  (Sha1Group<G>(abcd, e, m), ...);
}

// Runs only on processors with SSE4.1 and the SHA extensions, so obtain it through
// Sha1CompressHardware, which checks for both.
__attribute__((target("sha,sse4.1"))) void Sha1CompressNi(uint32_t state[5], const uint8_t* blocks,
                                                           size_t count) {
  // Reverses all 16 bytes, which makes each word big-endian and puts the first word in the top
  // lane, where the SHA instructions expect it.
  const __m128i order = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  // 0x1B reverses the four words, so state[0] goes to the top lane; the same shuffle restores
  // memory order at the end.
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  // E sits in the top lane and the others stay zero, because group 0 adds this whole vector to the
  // message words.
  __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  for (; count; --count, blocks += 64) {
    const __m128i abcd_save = abcd, e_save = e0;
    __m128i e[2] = {e0, _mm_setzero_si128()};
    __m128i m[4];
    for (int i = 0; i < 4; ++i)
      m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)),
                              order);
    Sha1Groups<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19>(abcd, e, m);
    // After group 19, e[0] holds the state from before the last four rounds. This one instruction
    // rotates its A into the final E and adds the E saved at the start of the block.
    e0 = _mm_sha1nexte_epu32(e[0], e_save);
    abcd = _mm_add_epi32(abcd, abcd_save);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}
#endif

SHA1_COMPRESS Sha1CompressHardware() {
#ifdef KZ_DIGEST_SHA_EXTENSIONS
  // The probe runs once and its answer is kept for later calls.
  static const SHA1_COMPRESS hardware = [] {
    unsigned a, b, c, d;
    // CPUID leaf 1 reports SSE4.1 in ECX bit 19; leaf 7 reports the SHA extensions in EBX bit 29.
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & (1u << 19))) return SHA1_COMPRESS{nullptr};
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d) || !(b & (1u << 29))) return SHA1_COMPRESS{nullptr};
    return SHA1_COMPRESS{Sha1CompressNi};  // SSE4.1 and the SHA extensions
  }();
  return hardware;
#else
  return nullptr;
#endif
}

// The choice is fixed on the first call, so later blocks cost one indirect call and no new probe.
inline void Sha1Compress(uint32_t state[5], const uint8_t* blocks, size_t count) {
  static const SHA1_COMPRESS compress =
      Sha1CompressHardware() ? Sha1CompressHardware() : Sha1CompressPortable;
  compress(state, blocks, count);
}

// Shared update of both digests: fill the buffer, run whole blocks straight
// from the input, keep the rest.
template <typename COMPRESS>
inline void Absorb(uint8_t* buffer, uint32_t& buffered, const uint8_t* in, size_t count,
                   COMPRESS compress) {
  // With 60 bytes waiting and 70 arriving, 4 complete the buffered block, 64 are compressed
  // straight from the input and 2 are kept.
  if (buffered) {
    size_t take = 64 - buffered;
    if (take > count) take = count;
    std::memcpy(buffer + buffered, in, take);
    buffered += static_cast<uint32_t>(take);
    in += take;
    count -= take;
    // The input ran out before the block was full, so there is nothing to compress yet.
    if (buffered < 64) return;
    compress(buffer, 1);
    buffered = 0;
  }
  if (count >= 64) {
    compress(in, count / 64);
    in += count & ~size_t{63};
    count &= 63;
  }
  if (count) {
    // The buffer is empty here, either from the start or because its block has just been
    // compressed, so the remainder goes to its beginning and buffered stays below 64.
    std::memcpy(buffer, in, count);
    buffered = static_cast<uint32_t>(count);
  }
}

// The two halves are joined so that a carry out of the low word reaches the high one; the total
// wraps modulo 2^64.
inline void AddBits(uint32_t bits[2], size_t count) {
  uint64_t total = (uint64_t{bits[1]} << 32 | bits[0]) + uint64_t{count} * 8;
  bits[0] = static_cast<uint32_t>(total);
  bits[1] = static_cast<uint32_t>(total >> 32);
}

}  // namespace digest_local

void File_Md5Init(KZMD5_CONTEXT* context) {
  context->state[0] = 0x67452301;
  context->state[1] = 0xEFCDAB89;
  context->state[2] = 0x98BADCFE;
  context->state[3] = 0x10325476;
  std::memset(context->buffer, 0, sizeof(context->buffer));
  context->bits[0] = context->bits[1] = 0;
  context->buffered = 0;
}

void File_Md5Update(KZMD5_CONTEXT* context, const void* bytes, size_t count) {
  // Leaves before bytes is touched, so a null pointer is acceptable with a count of 0.
  if (count == 0) return;
  digest_local::AddBits(context->bits, count);
  digest_local::Absorb(context->buffer, context->buffered, static_cast<const uint8_t*>(bytes), count,
                       [context](const uint8_t* blocks, size_t n) {
                         digest_local::Md5Compress(context->state, blocks, n);
                       });
}

void File_Md5Final(KZMD5_CONTEXT* context, uint8_t digest[KZMD5_DIGEST_SIZE]) {
  uint8_t length[8];
  // The length is taken before padding, since the updates below count their own bytes as well. MD5
  // stores it least significant byte first.
  for (int i = 0; i < 4; ++i) {
    length[i] = static_cast<uint8_t>(context->bits[0] >> (8 * i));
    length[4 + i] = static_cast<uint8_t>(context->bits[1] >> (8 * i));
  }
  static const uint8_t kPad[64] = {0x80};
  uint32_t used = context->buffered;
  // Pads to 56 bytes modulo 64, leaving room for the length. With 10 bytes waiting it adds 46;
  // with 60 it adds 60, spilling into another block. The longest case, 56 waiting, uses all 64
  // bytes of kPad.
  File_Md5Update(context, kPad, used < 56 ? 56 - used : 120 - used);
  File_Md5Update(context, length, 8);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<uint8_t>(context->state[i] >> (8 * k));
}

void File_Md5(KZMD5_CONTEXT* context, const void* bytes, size_t count,
              uint8_t digest[KZMD5_DIGEST_SIZE]) {
  File_Md5Init(context);
  File_Md5Update(context, bytes, count);
  File_Md5Final(context, digest);
}

void File_Md5Hex(KZMD5_CONTEXT* context, const void* text, size_t count, char hex[KZMD5_HEX_SIZE]) {
  static const char kDigits[] = "0123456789abcdef";
  uint8_t digest[KZMD5_DIGEST_SIZE];
  File_Md5(context, text, count, digest);
  for (uint32_t i = 0; i < KZMD5_DIGEST_SIZE; ++i) {
    // The high half of each byte comes first, so 0x4F becomes "4f".
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 15];
  }
  hex[2 * KZMD5_DIGEST_SIZE] = 0;
}

void File_Sha1Init(KZSHA1_CONTEXT* context) {
  context->bits[0] = context->bits[1] = 0;
  context->state[0] = 0x67452301;
  context->state[1] = 0xEFCDAB89;
  context->state[2] = 0x98BADCFE;
  context->state[3] = 0x10325476;
  context->state[4] = 0xC3D2E1F0;
  context->buffered = 0;
  std::memset(context->schedule, 0, sizeof(context->schedule));
}

void File_Sha1Update(KZSHA1_CONTEXT* context, const void* bytes, size_t count) {
  if (count == 0) return;
  digest_local::AddBits(context->bits, count);
  // The block buffer is the start of schedule, addressed as bytes.
  digest_local::Absorb(reinterpret_cast<uint8_t*>(context->schedule), context->buffered,
                       static_cast<const uint8_t*>(bytes), count,
                       [context](const uint8_t* blocks, size_t n) {
                         digest_local::Sha1Compress(context->state, blocks, n);
                       });
}

void File_Sha1Final(KZSHA1_CONTEXT* context, uint8_t digest[KZSHA1_DIGEST_SIZE]) {
  uint8_t length[8];
  // SHA-1 wants the length most significant byte first, hence the high word ahead of the low one;
  // as in MD5, it must be read before padding adds to it.
  Util_StoreBigEndian32(length, context->bits[1]);
  Util_StoreBigEndian32(length + 4, context->bits[0]);
  static const uint8_t kPad[64] = {0x80};
  uint32_t used = context->buffered;
  File_Sha1Update(context, kPad, used < 56 ? 56 - used : 120 - used);
  File_Sha1Update(context, length, 8);
  for (int i = 0; i < 5; ++i) Util_StoreBigEndian32(digest + 4 * i, context->state[i]);
}

void File_Sha1(KZSHA1_CONTEXT* context, const void* bytes, size_t count,
               uint8_t digest[KZSHA1_DIGEST_SIZE]) {
  File_Sha1Init(context);
  File_Sha1Update(context, bytes, count);
  File_Sha1Final(context, digest);
}
