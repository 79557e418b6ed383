/*
 * Checks the vertex element readers, writers, normal packers and format builders against a scalar
 * statement of the rules and against hand-worked values. ReferenceWrite and ReferenceRead handle
 * one element by type number; the strided test runs them beside the real kernels and compares
 * whole buffers bit for bit, feeding the written bytes to both readers. The later tests pin single
 * results: stated bytes, signed zeros, rounding, transforms, packed normals, and the choice and
 * building of formats. The tests share no data, but Round follows the thread's rounding mode, so
 * the test that changes the mode has to put it back.
 */
#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/hash/name_hash.h"
#include "render/resource/vertex_elements.h"

namespace vertex_elements_test {

// ---- a scalar reference of every reader and writer, straight from the rules.

float Half(uint16_t h) {
  // The exponent moves from bias 15 to bias 127, hence the 112: 0x3C00 has e = 15, which becomes
  // 127 and reads as 1.0. Exponent 31 is an ordinary exponent here, not infinity or NaN, so 0x7C00
  // reads as 65536.
  const uint32_t sign = static_cast<uint32_t>(h & 0x8000) << 16, e = (h >> 10) & 0x1F, m = h & 0x3FF;
  // Exponent 0 drops the mantissa, so a denormal half becomes a zero that keeps only its sign.
  const uint32_t bits = e ? sign | (e + 112) << 23 | m << 13 : sign;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// Truncates the mantissa instead of rounding it. Anything below the smallest normal half, 2^-14,
// becomes a signed zero, and anything from 65536 up becomes 0x7FFF with the sign, which Half reads
// back as 131008.
uint16_t ToHalf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  const uint32_t sign = (bits >> 16) & 0x8000;
  const int32_t e = static_cast<int32_t>((bits >> 23) & 0xFF) - 112;
  if (e <= 0) return static_cast<uint16_t>(sign);
  if (e > 30) return static_cast<uint16_t>(sign | 0x7FFF);
  return static_cast<uint16_t>(sign | static_cast<uint32_t>(e) << 10 | ((bits >> 13) & 0x3FF));
}
// Clamping comes before the cast, so a large value saturates instead of overflowing the integer.
// With the default mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(float v, float low, float high) { return static_cast<int32_t>(std::nearbyint(std::clamp(v, low, high))); }

void ReferenceRead(int type, const uint8_t* p, float* out) {
  // Components that a type does not store read as 0, 0, 0, 1, so a two-component element comes out
  // as x, y, 0, 1.
  float v[4] = {0, 0, 0, 1};
  int16_t s[4];
  uint16_t u[4];
  uint32_t w;
  // Eight bytes are copied whatever the type, so p needs eight readable bytes even for a four-byte
  // element. The strided run's 20-byte slots provide them.
  std::memcpy(s, p, 8);
  std::memcpy(u, p, 8);
  std::memcpy(&w, p, 4);
  // These four types store two components; the others that loop to n store four.
  const int n = type == 6 || type == 9 || type == 11 || type == 15 ? 2 : 4;
  switch (type) {
    case 0: case 1: case 2: case 3: std::memcpy(v, p, 4 * (type + 1)); break;
    // The first three bytes hold the components in reverse, z, y, x, and the fourth holds w.
    case 4: for (int c = 0; c < 4; ++c) v[c] = p[c == 3 ? 3 : 2 - c] / 255.0f; break;
    case 5: for (int c = 0; c < 4; ++c) v[c] = p[c]; break;
    case 8: for (int c = 0; c < 4; ++c) v[c] = p[c] / 255.0f; break;
    case 6: case 7: for (int c = 0; c < n; ++c) v[c] = s[c]; break;
    case 9: case 10: for (int c = 0; c < n; ++c) v[c] = s[c] / 32767.0f; break;
    case 11: case 12: for (int c = 0; c < n; ++c) v[c] = u[c] / 65535.0f; break;
    // x sits in bits 22-31, y in 12-21 and z in 2-11; the low two bits are ignored. The values
    // stay whole numbers from 0 to 1023.
    case 13: v[0] = static_cast<float>(w >> 22), v[1] = static_cast<float>((w >> 12) & 0x3FF), v[2] = static_cast<float>((w >> 2) & 0x3FF); break;
    case 14: {
      // Each field is shifted up to the top of the word and then back down as a signed number,
      // which extends its sign. In 0x7FC00804 the z field is 0x201, which becomes -511 and reads
      // as -1.
      const int32_t x = static_cast<int32_t>(w) >> 22, y = static_cast<int32_t>(w << 10) >> 22,
                    z = static_cast<int32_t>(w << 20) >> 22;
      v[0] = x / 511.0f, v[1] = y / 511.0f, v[2] = z / 511.0f;
      break;
    }
    case 15: case 16: for (int c = 0; c < n; ++c) v[c] = Half(u[c]); break;
    default: break;
  }
  for (float& x : v) x = x * 1.0f;  // the plain read's scale; its zero bias keeps a negative zero
  std::memcpy(out, v, sizeof v);
}

void ReferenceWrite(int type, const float* given, uint8_t* p) {
  float v[4];
  for (int c = 0; c < 4; ++c) v[c] = given[c] * 1.0f;
  int16_t s[4];
  uint16_t u[4];
  uint32_t w = 0;
  const int n = type == 6 || type == 9 || type == 11 || type == 15 ? 2 : 4;
  // Cases that store bytes, shorts or floats copy them and return. Only the two packed 10-bit
  // types fill w and go on to the shared copy at the end.
  switch (type) {
    case 0: case 1: case 2: case 3: std::memcpy(p, v, 4 * (type + 1)); return;
    case 4: for (int c = 0; c < 4; ++c) p[c == 3 ? 3 : 2 - c] = static_cast<uint8_t>(Round(v[c] * 255, 0, 255)); return;
    case 5: for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(Round(v[c], 0, 255)); return;
    case 8: for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(Round(v[c] * 255, 0, 255)); return;
    case 6: case 7: for (int c = 0; c < n; ++c) s[c] = static_cast<int16_t>(Round(v[c], -32768, 32767)); std::memcpy(p, s, 2 * n); return;
    case 9: case 10: for (int c = 0; c < n; ++c) s[c] = static_cast<int16_t>(Round(v[c] * 32767, -32768, 32767)); std::memcpy(p, s, 2 * n); return;
    case 11: case 12: for (int c = 0; c < n; ++c) u[c] = static_cast<uint16_t>(Round(v[c] * 65535, 0, 65535)); std::memcpy(p, u, 2 * n); return;
    case 13: w = static_cast<uint32_t>(Round(v[0], 0, 1023)) << 22 | static_cast<uint32_t>(Round(v[1], 0, 1023)) << 12 | static_cast<uint32_t>(Round(v[2], 0, 1023)) << 2; break;
    // The scale 32704 is 511 * 64: the value is rounded and saturated as a 16-bit number, then
    // loses its low six bits. So 1.0 gives 511, but the shift rounds down: 0.5 gives 16352 >> 6 =
    // 255 and -0.5 gives -256. Large negative input ends at -512.
    case 14:
      for (int c = 0; c < 3; ++c)
        w |= (static_cast<uint32_t>(Round(v[c] * 32704, -32768, 32767) >> 6) & 0x3FF) << (22 - 10 * c);
      break;
    case 15: case 16: for (int c = 0; c < n; ++c) u[c] = ToHalf(v[c]); std::memcpy(p, u, 2 * n); return;
    // An unlisted type writes nothing, so its slot keeps the caller's fill bytes.
    default: return;
  }
  std::memcpy(p, &w, 4);
}

TEST(VERTEX_ELEMENTS, EveryKernelAgreesWithTheScalarRulesOnAStridedRun) {
  // Values around every type's range, with the ties and the saturation edges.
  std::mt19937 rng(7);
  // The wide range passes the 16-bit limits and the unit range passes 1 on both sides, so integer
  // and normalised types both saturate.
  std::uniform_real_distribution<float> wide(-70000, 70000), unit(-1.5f, 1.5f);
  // An odd count leaves a tail for a kernel that works in groups. Both strides exceed the largest
  // element, 16 bytes, so there are gaps in which a stray write would show.
  constexpr int kCount = 37, kStride = 20, kFloatStride = 24;
  for (int type = 0; type < GFX_DECLTYPE_COUNT; ++type) {
    SCOPED_TRACE(type);
    std::vector<float> source(kCount * kFloatStride / 4);
    for (int i = 0; i < kCount; ++i)
      for (int c = 0; c < 4; ++c) {
        const int kind = static_cast<int>(rng() % 4);
        // Kind 2 makes exact halves up to about 1094 in size, ties for the byte and 10-bit types.
        // The last kind stays within 1.5e-4, on both sides of the smallest normal half, about
        // 6.1e-5.
        source[i * 6 + c] = kind == 0 ? wide(rng) : kind == 1 ? unit(rng) : kind == 2 ? std::floor(wide(rng) / 64) + 0.5f : unit(rng) * 1e-4f;
      }
    // Both buffers start with the same fill, so comparing them whole also proves that the gaps
    // between elements were left alone.
    std::vector<uint8_t> ours(kCount * kStride, 0xAB), theirs(kCount * kStride, 0xAB);
    Gfx_WriteVertexElements(type, kCount, source.data(), ours.data(), kFloatStride, kStride);
    for (int i = 0; i < kCount; ++i) ReferenceWrite(type, &source[i * 6], &theirs[i * kStride]);
    EXPECT_EQ(ours, theirs);
    // The -7 marks floats that must stay untouched: the last two of each six, and all of them for
    // the unused type, which the reference loop skips because ReferenceRead would store 0, 0, 0,
    // 1.
    std::vector<float> read(kCount * 6, -7), expect(kCount * 6, -7);
    Gfx_ReadVertexElements(type, kCount, ours.data(), read.data(), kStride, kFloatStride);
    for (int i = 0; i < kCount; ++i)
      if (type != GFX_DECLTYPE_UNUSED) ReferenceRead(type, &ours[i * kStride], &expect[i * 6]);
    // Comparing bytes tells a negative zero from a positive one, which a float comparison would
    // not.
    EXPECT_EQ(0, std::memcmp(read.data(), expect.data(), read.size() * 4));
  }
}

TEST(VERTEX_ELEMENTS, StatedReadsAndWrites) {
  struct CASE {
    int type;
    float value[4];
    std::vector<uint8_t> bytes;
  };
  // Worked values: 0.5 * 255 = 127.5 is a tie and goes to the even 128. For UDEC3, 2000 saturates
  // at 1023, so the word is 1023 << 22 | 1023 << 12 | 1 << 2 = 0xFFFFF004, low byte first. SHORT2N
  // takes -2 down to -32768, not -32767.
  const CASE writes[] = {
      {GFX_DECLTYPE_UBYTE4N, {1.2f, -0.1f, 0.5f, 1}, {255, 0, 128, 255}},
      {GFX_DECLTYPE_UBYTE4, {2.5f, 3.5f, 0, 300}, {2, 4, 0, 255}},
      {GFX_DECLTYPE_D3DCOLOR, {1, 0.5f, 0, 1}, {0, 128, 255, 255}},
      // x = 511 at bits 22-31, y = 0, z = -511 at bits 2-11.
      {GFX_DECLTYPE_DEC3N, {1, 0, -1, 1}, {0x04, 0x08, 0xC0, 0x7F}},
      {GFX_DECLTYPE_FLOAT16_2, {1, 0, 0, 0}, {0x00, 0x3C, 0x00, 0x00}},
      {GFX_DECLTYPE_FLOAT16_2, {-1e-9f, 1e-9f, 0, 0}, {0x00, 0x80, 0x00, 0x00}},
      // Past the half range: the largest magnitude, sign kept.
      {GFX_DECLTYPE_FLOAT16_2, {1e6f, -1e6f, 0, 0}, {0xFF, 0x7F, 0xFF, 0xFF}},
      {GFX_DECLTYPE_SHORT2N, {2, -2, 0, 0}, {0xFF, 0x7F, 0x00, 0x80}},
      {GFX_DECLTYPE_USHORT2N, {1.5f, -1, 0, 0}, {0xFF, 0xFF, 0x00, 0x00}},
      {GFX_DECLTYPE_UDEC3, {1023, 2000, 1, 0}, {0x04, 0xF0, 0xFF, 0xFF}},
  };
  for (const CASE& c : writes) {
    SCOPED_TRACE(c.type);
    std::vector<uint8_t> out(c.bytes.size(), 0xEE);
    Gfx_WriteVertexElements(c.type, 1, c.value, out.data(), 16, 0);
    EXPECT_EQ(out, c.bytes);
  }
  struct READ {
    int type;
    std::vector<uint8_t> bytes;
    float value[4];
  };
  // The half 0x0001 is a denormal and reads as 0, and 0x7C00 reads as 65536. Short types show the
  // filled-in 0 and 1.
  const READ reads[] = {
      {GFX_DECLTYPE_FLOAT1, {0x00, 0x00, 0x20, 0x40}, {2.5f, 0, 0, 1}},
      {GFX_DECLTYPE_SHORT2, {0x00, 0x80, 0x07, 0x00}, {-32768, 7, 0, 1}},
      {GFX_DECLTYPE_DEC3N, {0x04, 0x08, 0xC0, 0x7F}, {1, 0, -1, 1}},
      {GFX_DECLTYPE_FLOAT16_2, {0x00, 0x3C, 0x01, 0x00}, {1, 0, 0, 1}},
      {GFX_DECLTYPE_FLOAT16_4, {0x00, 0xBC, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x38}, {-1, 65536, 0, 0.5f}},
  };
  for (const READ& r : reads) {
    SCOPED_TRACE(r.type);
    float out[4];
    Gfx_ReadVertexElements(r.type, 1, r.bytes.data(), out, 0, 16);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(out[k], r.value[k]) << k;
  }
}

TEST(VERTEX_ELEMENTS, HalfFloatsKeepTheSignOfZero) {
  auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  // Exponent 0 reads as a zero of the half's sign; a zero writes with its sign.
  for (const uint16_t h : {uint16_t{0x0000}, uint16_t{0x8000}, uint16_t{0x8001}, uint16_t{0x83FF}, uint16_t{0x03FF}}) {
    const uint16_t two[2] = {h, h};
    const uint16_t four[4] = {h, h, h, h};
    float out2[4], out4[4];
    Gfx_ReadVertexElements(GFX_DECLTYPE_FLOAT16_2, 1, two, out2, 0, 16);
    Gfx_ReadVertexElements(GFX_DECLTYPE_FLOAT16_4, 1, four, out4, 0, 16);
    // The expected float is the half's sign bit moved from bit 15 to bit 31, with nothing else
    // set.
    const uint32_t zero = (h & 0x8000u) << 16;
    EXPECT_EQ(bits(out2[0]), zero) << std::hex << h;
    EXPECT_EQ(bits(out2[1]), zero) << std::hex << h;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(bits(out4[c]), zero) << std::hex << h << " lane " << c;
  }
  // The last value is not zero but far too small for a half, so it must come out as a negative
  // zero.
  const float zeros[4] = {-0.0f, 0.0f, -0.0f, -1e-30f};
  uint16_t written[4] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
  Gfx_WriteVertexElements(GFX_DECLTYPE_FLOAT16_4, 1, zeros, written, 16, 0);
  EXPECT_EQ(written[0], 0x8000);
  EXPECT_EQ(written[1], 0x0000);
  EXPECT_EQ(written[2], 0x8000);
  EXPECT_EQ(written[3], 0x8000);
  // Float elements keep a negative zero through the plain read and write too.
  float f[4] = {9, 9, 9, 9};
  Gfx_ReadVertexElements(GFX_DECLTYPE_FLOAT4, 1, zeros, f, 16, 16);
  EXPECT_EQ(bits(f[0]), 0x80000000u);
  EXPECT_EQ(bits(f[1]), 0u);
}

TEST(VERTEX_ELEMENTS, NothingHappensForNoElementsAndWritesRoundToNearestWhateverTheMode) {
  const float v[4] = {2.5f, 2.5f, 2.5f, 2.5f};
  uint8_t out[4] = {9, 9, 9, 9};
  // A zero or negative count must leave the destination as it was.
  Gfx_WriteVertexElements(GFX_DECLTYPE_UBYTE4, 0, v, out, 16, 4);
  Gfx_WriteVertexElements(GFX_DECLTYPE_UBYTE4, -3, v, out, 16, 4);
  float r[4] = {9, 9, 9, 9};
  Gfx_ReadVertexElements(GFX_DECLTYPE_FLOAT4, 0, v, r, 16, 16);
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(r[0], 9);
  const unsigned int saved = _mm_getcsr();
  // Rounding up would turn 2.5 into 3, so the 2 expected below shows that the writer does not
  // follow the caller's mode. The mode must also still be set when the call returns.
  _mm_setcsr((saved & ~_MM_ROUND_MASK) | _MM_ROUND_UP);
  Gfx_WriteVertexElements(GFX_DECLTYPE_UBYTE4, 1, v, out, 16, 4);
  EXPECT_EQ(_mm_getcsr() & _MM_ROUND_MASK, static_cast<unsigned>(_MM_ROUND_UP));
  _mm_setcsr(saved);
  EXPECT_EQ(out[0], 2);
}

TEST(VERTEX_ELEMENTS, FormattedReadsApplyTheTransformAtTheElementsOffset) {
  GFX_DATA_FORMAT e{};
  ASSERT_EQ(Gfx_BuildVertexElement(&e, 0, 0x12345678u, 0, 10, 1, 0, 0), 1);  // SHORT2N
  ASSERT_EQ(e.code, static_cast<uint32_t>(GFX_DECLTYPE_SHORT2N));
  // The offset is in bytes: 6 skips three shorts of the ten-byte vertex, so the element is the
  // fourth and fifth short.
  e.flags |= 6u << GFX_FORMAT_OFFSET_SHIFT;
  const int16_t vertices[2][5] = {{0, 0, 0, 32767, 0}, {0, 0, 0, -32767, 32767}};
  float out[2][4];
  Gfx_ReadFormattedElements(&e, 2, vertices, out[0], 10, 16);
  EXPECT_EQ(out[0][0], 1.0f);
  EXPECT_EQ(out[1][1], 1.0f);
  e.flags |= GFX_FORMAT_TRANSFORM;
  // The multiplier applies before the offset: 1 * 2 + 0.5 = 2.5, where the other order would give
  // 3. The filled-in w is transformed too.
  for (int c = 0; c < 4; ++c) e.decode_multiplier[c] = 2, e.offset[c] = 0.5f;
  Gfx_ReadFormattedElements(&e, 2, vertices, out[0], 10, 16);
  EXPECT_EQ(out[0][0], 2.5f);
  EXPECT_EQ(out[1][0], -1.5f);
  EXPECT_EQ(out[1][3], 2.5f);  // w = 1
}

TEST(VERTEX_ELEMENTS, NormalPackersNormaliseEveryVectorOfARunAndKeepTheFourthWord) {
  // Seven vectors: one step of four and a tail of three, plus a zero vector.
  const float normals[7][4] = {{0, 0, 2, 9}, {3, 0, 0, 0}, {0, -5, 0, 0}, {1, 1, 0, 0},
                               {0, 0, 0, 0}, {0, 0, -0.25f, 0}, {2, 2, 2, 0}};
  int16_t shorts[7][4];
  for (auto& s : shorts) s[3] = 1234;
  GFX_NORMAL_PACKERS[GFX_NORMAL_PACK_SHORT](7, normals[0], 16, nullptr, shorts, 8, nullptr);
  // 23170 is 32767 / sqrt(2) and 18918 is 32767 / sqrt(3). The zero vector must stay zero, and the
  // 9 in the first vector's fourth float must not affect its length.
  const int16_t expect[7][3] = {{0, 0, 32767}, {32767, 0, 0}, {0, -32767, 0}, {23170, 23170, 0},
                                {0, 0, 0},     {0, 0, -32767}, {18918, 18918, 18918}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(shorts[i][c], expect[i][c], 2);
    EXPECT_EQ(shorts[i][3], 1234);
  }
  uint32_t words[7];
  GFX_NORMAL_PACKERS[GFX_NORMAL_PACK_DEC3](7, normals[0], 16, nullptr, words, 4, nullptr);
  // Here x is in the lowest ten bits, then y, then z, unlike DEC3N above, where x is at the top.
  // The shift pair brings out component c with its sign.
  auto field = [](uint32_t w, int c) { return static_cast<int32_t>(w << (22 - 10 * c)) >> 22; };
  EXPECT_EQ(words[0] & 0xC00FFFFFu, 0u);
  EXPECT_NEAR(field(words[0], 2), 511, 1);
  EXPECT_NEAR(field(words[2], 1), -511, 1);
  EXPECT_EQ(words[4], 0u);
  EXPECT_NEAR(field(words[6], 0), 295, 1);
  // Indexed: sources 6 and 0 into slots 1 and 0.
  const uint16_t from[2] = {6, 0}, to[2] = {1, 0};
  uint32_t indexed[2] = {};
  GFX_NORMAL_PACKERS[GFX_NORMAL_PACK_DEC3_INDEXED](2, normals[0], 16, from, indexed, 4, to);
  EXPECT_EQ(indexed[0], words[0]);
  EXPECT_EQ(indexed[1], words[6]);
  int16_t indexed_shorts[2][4] = {};
  GFX_NORMAL_PACKERS[GFX_NORMAL_PACK_SHORT_INDEXED](2, normals[0], 16, from, indexed_shorts, 8, to);
  // Only six bytes are compared because the packer leaves the fourth word alone: it is 0 here and
  // 1234 in the earlier run.
  EXPECT_EQ(0, std::memcmp(indexed_shorts[1], shorts[6], 6));
}

TEST(VERTEX_ELEMENTS, ChoosingAnElementFormat) {
  struct CASE {
    int kind;
    uint32_t usage;
    int count, hint, normalised_in;
    int index, normalised;
  };
  // Columns are kind, usage, count, hint and incoming flag, then the expected index and flag. The
  // same usage can give different indices: 0xbfb62492 gives 18 for a count of 2 and 20 for 5.
  const CASE cases[] = {
      {4, 0x11111111u, 0, 4, 0, 48, 1},  {1, 0xd17daf62u, 3, 4, 0, 48, 1}, {2, 0x1b5ff5f2u, 1, 4, 0, 17, 1},
      {1, 0xbfb62492u, 2, 4, 0, 18, 1},  {1, 0xbfb62492u, 5, 4, 0, 20, 1}, {1, 0x3f840275u, 0, 4, 0, 8, 1},
      {2, 0x91028a59u, 3, 4, 0, 7, 1},   {1, 0x1ad58651u, 0, 4, 1, 8, 0},  {1, 0x1c7ee841u, 0, 4, 0, 34, 0},
      {1, 0x1c7ee841u, 4, 3, 1, 34, 1},  {2, 0x1c7ee841u, 4, 4, 0, 32, 0}, {1, 0x801f78b9u, 4, 4, 0, 35, 0},
      {2, 0x801f78b9u, 0, 4, 0, 31, 0},  {1, 0x22222222u, 0, 4, 0, 36, 0}, {2, 0x22222222u, 1, 4, 1, 29, 1},
      {7, 0x22222222u, 3, 4, 1, 7, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << std::hex << c.usage << " " << c.count);
    // The flag goes in and comes out through the same variable; some rows expect it changed in
    // either direction, others expect it kept.
    int32_t normalised = c.normalised_in;
    EXPECT_EQ(Gfx_ChooseElementFormat(c.kind, c.usage, c.count, c.hint, &normalised), c.index);
    EXPECT_EQ(normalised, c.normalised);
  }
}

TEST(VERTEX_ELEMENTS, BuildingAVertexElement) {
  struct CASE {
    int kind, index, normalised, count, keep;
    uint32_t flags_class, code;
  };
  // With keep set, the class is 5 and the code holds the index itself, with the top bit set when
  // the element is not normalised. Otherwise the class is 1 and the code is a declaration type.
  const CASE cases[] = {
      {0, 3, 1, 0, 0, 1, GFX_DECLTYPE_D3DCOLOR},     {0, 47, 0, 0, 0, 1, GFX_DECLTYPE_UDEC3},
      {0, 48, 1, 0, 0, 1, GFX_DECLTYPE_DEC3N},       {0, 13, 0, 0, 0, 1, GFX_DECLTYPE_FLOAT1},
      {0, 16, 1, 0, 0, 1, GFX_DECLTYPE_USHORT4N},    {0, 40, 0, 0, 0, 1, GFX_DECLTYPE_SHORT2},
      {0, 51, 0, 0, 0, 1, GFX_DECLTYPE_FLOAT3},      {0, 30, 0, 0, 0, 1, GFX_DECLTYPE_FLOAT16_2},
      {0, 12, 0, 0, 1, 5, 12u | 0x80000000u},        {0, 12, 1, 0, 1, 5, 12u},
      // A packed normal chooses 48, which a layout stores as 20.
      {4, 9, 0, 0, 0, 1, GFX_DECLTYPE_SHORT4N},      {4, 9, 0, 0, 1, 5, 20u},
      {1, 0, 0, 2, 0, 1, GFX_DECLTYPE_FLOAT2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.index);
    GFX_DATA_FORMAT e;
    // The fill makes a field that the builder fails to set show up in the checks.
    std::memset(&e, 0xCD, sizeof e);
    ASSERT_EQ(Gfx_BuildVertexElement(&e, c.kind, 0x22222222u, 3, c.index, c.normalised, c.count, c.keep), 1);
    EXPECT_EQ(e.flags & GFX_FORMAT_CLASS_MASK, c.flags_class);
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.flags >> GFX_FORMAT_USAGE_INDEX_SHIFT, 3u);
    EXPECT_EQ(e.usage_hash, 0x22222222u);
    // The name hash continues the usage hash with the usage index written as decimal text.
    EXPECT_EQ(e.name_hash, Util_ContinueNameHash(0x22222222u, u"3", KZHASH_NO_LIMIT));
    // A sum of 2 fits an offset of 0 and two multipliers of 1, a transform that changes nothing.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(e.offset[k] + e.decode_multiplier[k] + e.encode_multiplier[k], 2.0f);
  }
  GFX_DATA_FORMAT e;
  // Index 51 is accepted above; 52 is refused with a return of 0 and the class set to none.
  EXPECT_EQ(Gfx_BuildVertexElement(&e, 0, 0, 0, 52, 0, 0, 0), 0);
  EXPECT_EQ(e.flags & GFX_FORMAT_CLASS_MASK, GFX_FORMAT_CLASS_NONE);
  EXPECT_EQ(Gfx_BuildVertexElement(&e, 0, 0, 12, 0, 0, 0, 0), 1);
  // With a usage hash of 0, the name hash equals that of the index text alone, here two digits.
  EXPECT_EQ(e.name_hash, Util_HashWideString(u"12", KZHASH_NO_LIMIT));
}

TEST(VERTEX_ELEMENTS, ElementSizes) {
  // Sizes in bytes, indexed by type number; type 17 takes none, and numbers outside the table on
  // either side also give 0.
  const int sizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8, 0};
  for (int t = 0; t < 18; ++t) EXPECT_EQ(Gfx_DeclTypeSize(t), sizes[t]) << t;
  EXPECT_EQ(Gfx_DeclTypeSize(18), 0);
  EXPECT_EQ(Gfx_DeclTypeSize(-1), 0);
}

}  // namespace vertex_elements_test
