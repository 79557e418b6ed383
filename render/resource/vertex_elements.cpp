/*
 * Converts vertex elements between their stored types and four floats, packs normals, and picks
 * and builds element formats. Readers decode and then apply scale and bias; writers apply scale
 * and bias and then encode. Both sit in tables indexed by declaration type, and the public
 * functions check their arguments and dispatch through them. Gfx_BuildVertexElement stores such a
 * type as an element's code, which Gfx_ReadFormattedElements later uses as its table index. The
 * integer encoders round under the thread's current SSE mode, so Gfx_WriteVertexElements sets that
 * mode around its call.
 */
#include "render/resource/vertex_elements.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"

namespace vertex_elements_local {

// Strides are in bytes. The index is widened to pointer size before the product, so on a 64-bit
// build a large index times its stride does not overflow 32 bits.
inline const uint8_t* At(const void* base, int32_t i, int32_t stride) {
  return static_cast<const uint8_t*>(base) + static_cast<intptr_t>(i) * stride;
}
inline uint8_t* At(void* base, int32_t i, int32_t stride) {
  return static_cast<uint8_t*>(base) + static_cast<intptr_t>(i) * stride;
}

// Elements sit at arbitrary byte offsets in a vertex, so loads and stores are the unaligned kind.
// They touch 16 bytes each time.
inline __m128 Load4(const void* p) { return _mm_loadu_ps(static_cast<const float*>(p)); }
inline void Store4(void* p, __m128 v) { _mm_storeu_ps(static_cast<float*>(p), v); }
// The bias with its zero lanes as -0: x + (-0) is x for every x, where
// x + (+0) turns a negative zero positive.
inline __m128 LoadBias(const float* bias) {
  const __m128 b = Load4(bias);
  // The compare holds for +0 and -0 alike, and only those lanes gain the sign bit; a bias of 0.25
  // passes through unchanged.
  return _mm_or_ps(b, _mm_and_ps(_mm_cmpeq_ps(b, _mm_setzero_ps()), _mm_set1_ps(-0.0f)));
}
inline float ZeroKeepingBias(float bias) { return bias == 0.0f ? -0.0f : bias; }
// Copying through memcpy keeps unaligned addresses and type aliasing well defined.
inline uint32_t LoadWord(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
inline void StoreWord(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

// ---- float types, shared: (x, y, z, w) with absent y, z = 0 and w = 1.

template <int N>
void ReadFloats(int32_t count, const void* source, void* destination, int32_t source_stride,
                int32_t destination_stride, const float* scale, const float* bias) {
  for (int32_t i = 0; i < count; ++i) {
    float v[4] = {0, 0, 0, 1};
    // Only the first N floats are replaced, so for N = 2 a stored (3, 4) becomes (3, 4, 0, 1).
    // Scale and bias then act on the filled-in lanes as well: a w scale of 2 turns the default 1
    // into 2.
    std::memcpy(v, At(source, i, source_stride), N * sizeof(float));
    float* d = reinterpret_cast<float*>(At(destination, i, destination_stride));
    for (int c = 0; c < 4; ++c) v[c] = v[c] * scale[c] + ZeroKeepingBias(bias[c]);
    std::memcpy(d, v, sizeof v);
  }
}

template <int N>
void WriteFloats(int32_t count, const void* source, void* destination, int32_t source_stride,
                 int32_t destination_stride, const float* scale, const float* bias) {
  for (int32_t i = 0; i < count; ++i) {
    float v[4];
    // All four floats are read even when N is 1, so each source element needs 16 readable bytes.
    // Only N * 4 bytes are written, which leaves the neighbouring elements of the vertex alone.
    std::memcpy(v, At(source, i, source_stride), sizeof v);
    for (int c = 0; c < N; ++c) v[c] = v[c] * scale[c] + ZeroKeepingBias(bias[c]);
    std::memcpy(At(destination, i, destination_stride), v, N * sizeof(float));
  }
}

// Fills the last slot of both tables, the type whose size is 0, so that dispatching it needs no
// null check and leaves the destination as it was.
void Nothing(int32_t, const void*, void*, int32_t, int32_t, const float*, const float*) {}

// ---- SSE2 integer types.

// Lanes y and z from `v`, with lanes 2 and 3 set to 0 and 1 (two-component types).
inline __m128 KeepTwo(__m128 v) {
  const __m128 zw = _mm_set_ps(0, 0, 1, 0);  // low lanes (0, 1)
  // The low half of v stays and the low half of zw becomes the high half: (7, 9, a, b) turns into
  // (7, 9, 0, 1).
  return _mm_movelh_ps(v, zw);
}

template <typename DECODE>
void ReadRun(int32_t count, const void* source, void* destination, int32_t source_stride,
             int32_t destination_stride, const float* scale, const float* bias, DECODE decode) {
  // Shared loop of the non-float readers: decode yields four floats for one element, and scale and
  // bias are loaded once for the run. Each pass stores 16 bytes, so a destination stride below 16
  // would let an element overwrite the tail of the one before.
  const __m128 s = Load4(scale), b = LoadBias(bias);
  for (int32_t i = 0; i < count; ++i) {
    const __m128 v = decode(At(source, i, source_stride));
    Store4(At(destination, i, destination_stride), _mm_add_ps(_mm_mul_ps(v, s), b));
  }
}

template <typename ENCODE>
void WriteRun(int32_t count, const void* source, void* destination, int32_t source_stride,
              int32_t destination_stride, const float* scale, const float* bias, ENCODE encode) {
  // Mirror of ReadRun. Scale and bias come before encode, so the encoder's clamp sees the final
  // value and a large scale saturates instead of wrapping.
  const __m128 s = Load4(scale), b = LoadBias(bias);
  for (int32_t i = 0; i < count; ++i) {
    const __m128 v = _mm_add_ps(_mm_mul_ps(Load4(At(source, i, source_stride)), s), b);
    encode(v, At(destination, i, destination_stride));
  }
}

inline __m128i Bytes(const uint8_t* p) {
  const __m128i w = _mm_cvtsi32_si128(static_cast<int32_t>(LoadWord(p)));
  const __m128i zero = _mm_setzero_si128();
  // Interleaving with zeros twice widens each byte to a 32-bit lane, lowest address first: bytes
  // 11 22 33 44 (hex) give lanes 0x11, 0x22, 0x33, 0x44.
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(w, zero), zero);
}
inline __m128i SignedShorts(const uint8_t* p, int n) {
  // With n = 2 only 4 bytes are read, so a two-component element at the end of a buffer is not
  // overrun; the upper lanes are then 0, and the callers replace them through KeepTwo.
  __m128i w = n == 2 ? _mm_cvtsi32_si128(static_cast<int32_t>(LoadWord(p)))
                     : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  // Pairing each short with itself puts a copy in the upper half of its lane, and the arithmetic
  // shift extends the sign: 0xFFFE becomes 0xFFFEFFFE and then -2.
  return _mm_srai_epi32(_mm_unpacklo_epi16(w, w), 16);
}
inline __m128i UnsignedShorts(const uint8_t* p, int n) {
  __m128i w = n == 2 ? _mm_cvtsi32_si128(static_cast<int32_t>(LoadWord(p)))
                     : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  // Zeros in the upper halves keep the values unsigned: 0xFFFE stays 65534.
  return _mm_unpacklo_epi16(w, _mm_setzero_si128());
}

// Clamped, rounded under the current mode, saturated to bytes.
inline uint32_t PackBytes(__m128 v) {
  // The operand order matters: the SSE maximum returns its second operand when the first is NaN,
  // so a NaN packs as 0. A value of 300 packs as 255.
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  const __m128i i = _mm_cvtps_epi32(v);
  const __m128i s = _mm_packs_epi32(i, i);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
}
inline __m128i PackSignedShorts(__m128 v) {
  // Clamping must come before the conversion, which turns any float outside the 32-bit range into
  // 0x80000000; a huge positive value would otherwise pack as -32768.
  v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-32768.0f)), _mm_set1_ps(32767.0f));
  const __m128i i = _mm_cvtps_epi32(v);
  return _mm_packs_epi32(i, i);
}
inline __m128i PackUnsignedShorts(__m128 v) {
  v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(65535.0f));
  // SSE2 has no unsigned 32-to-16-bit pack, so the range is moved down by 32768 to fit the signed
  // one, and flipping the top bit moves it back: 65535 becomes 32767, packs as 0x7FFF and ends as
  // 0xFFFF.
  const __m128i bias = _mm_set1_epi32(32768);
  const __m128i i = _mm_sub_epi32(_mm_cvtps_epi32(v), bias);
  return _mm_xor_si128(_mm_packs_epi32(i, i), _mm_set1_epi16(static_cast<int16_t>(0x8000)));
}
inline void StoreShorts(uint8_t* p, __m128i packed, int n) {
  // Two components store 4 bytes and four store 8, so nothing past the element is touched.
  if (n == 2)
    StoreWord(p, static_cast<uint32_t>(_mm_cvtsi128_si32(packed)));
  else
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
}

// The three lanes' low 10 bits at bits 22, 12 and 2 of one word.
inline uint32_t PackTenBits(__m128i i) {
  // The mask drops the sign extension of negative values, which would otherwise spill into the
  // neighbouring fields. Lanes (1, 2, 3) give 1 << 22 | 2 << 12 | 3 << 2, which is 0x0040200C; the
  // lowest two bits stay 0.
  const __m128i ten = _mm_and_si128(i, _mm_set1_epi32(0x3FF));
  const __m128i x = _mm_and_si128(_mm_slli_epi32(ten, 22), _mm_set_epi32(0, 0, 0, -1));
  const __m128i y = _mm_and_si128(_mm_slli_epi32(ten, 12), _mm_set_epi32(0, 0, -1, 0));
  const __m128i z = _mm_and_si128(_mm_slli_epi32(ten, 2), _mm_set_epi32(0, -1, 0, 0));
  __m128i all = _mm_or_si128(_mm_or_si128(x, y), z);
  // Shifting by 8 bytes folds lane 2 onto lane 0, and then shifting by 4 folds lane 1 in, so lane
  // 0 ends up holding all three fields.
  all = _mm_or_si128(all, _mm_srli_si128(all, 8));
  all = _mm_or_si128(all, _mm_srli_si128(all, 4));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(all));
}

inline __m128 HalvesToFloats(__m128i h) {
  const __m128i sign = _mm_slli_epi32(_mm_and_si128(h, _mm_set1_epi32(0x8000)), 16);
  const __m128i exponent = _mm_and_si128(_mm_srli_epi32(h, 10), _mm_set1_epi32(0x1F));
  const __m128i mantissa = _mm_and_si128(h, _mm_set1_epi32(0x3FF));
  // The exponent bias goes from 15 to 127, hence the 112: 0x3C00 has exponent 15, which becomes
  // 127 and reads as 1.0. Exponent 31 gets no special case, so 0x7C00 reads as 65536.
  __m128i bits = _mm_or_si128(_mm_slli_epi32(_mm_add_epi32(exponent, _mm_set1_epi32(112)), 23),
                              _mm_slli_epi32(mantissa, 13));
  // Exponent 0 clears everything but the sign, so subnormal halves read as a zero of the same
  // sign.
  bits = _mm_andnot_si128(_mm_cmpeq_epi32(exponent, _mm_setzero_si128()), bits);
  return _mm_castsi128_ps(_mm_or_si128(bits, sign));
}
inline __m128i FloatsToHalves(__m128 v) {
  const __m128i bits = _mm_castps_si128(v);
  const __m128i sign = _mm_and_si128(_mm_srli_epi32(bits, 16), _mm_set1_epi32(0x8000));
  // Rebiased for a half: 1.0 has exponent 127, which becomes 15 and yields 0x3C00. The mantissa
  // below is cut to its top ten bits, not rounded, so the MXCSR rounding mode has no effect here.
  const __m128i exponent =
      _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xFF)), _mm_set1_epi32(112));
  const __m128i mantissa = _mm_and_si128(_mm_srli_epi32(bits, 13), _mm_set1_epi32(0x3FF));
  __m128i half = _mm_or_si128(_mm_slli_epi32(exponent, 10), mantissa);
  // Exponents outside 1 to 30 have left stray bits in half, and the two masks replace them. Above
  // 30, which includes 65536, infinity and NaN, the result is 0x7FFF.
  const __m128i over = _mm_cmpgt_epi32(exponent, _mm_set1_epi32(30));
  half = _mm_or_si128(_mm_andnot_si128(over, half), _mm_and_si128(over, _mm_set1_epi32(0x7FFF)));
  // Values below the smallest normal half, 2 to the power -14, become zero; the sign is added
  // afterwards, so a tiny negative number gives -0.
  half = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_set1_epi32(1), exponent), half);
  // Same signed-pack detour as in PackUnsignedShorts, needed because halves with the sign bit set
  // exceed 32767.
  const __m128i h = _mm_sub_epi32(_mm_or_si128(half, sign), _mm_set1_epi32(32768));
  return _mm_xor_si128(_mm_packs_epi32(h, h), _mm_set1_epi16(static_cast<int16_t>(0x8000)));
}

// Builds a kernel with the tables' signature from a decode body that sees only p. The body is
// variadic because commas outside parentheses, as in a declaration of several variables, would
// split it into separate macro arguments.
#define KZ_READER(NAME, ...)                                                                  \
  void NAME(int32_t count, const void* source, void* destination, int32_t source_stride,       \
            int32_t destination_stride, const float* scale, const float* bias) {               \
    ReadRun(count, source, destination, source_stride, destination_stride, scale, bias,        \
            [](const uint8_t* p) -> __m128 { __VA_ARGS__ });                                          \
  }
// The writer's counterpart: the body sees v, already scaled and biased, and p, the destination
// element.
#define KZ_WRITER(NAME, ...)                                                                  \
  void NAME(int32_t count, const void* source, void* destination, int32_t source_stride,       \
            int32_t destination_stride, const float* scale, const float* bias) {               \
    WriteRun(count, source, destination, source_stride, destination_stride, scale, bias,       \
             [](__m128 v, uint8_t* p) { __VA_ARGS__ });                                               \
  }

// Memory holds blue, green, red, alpha, and the shuffle swaps lanes 0 and 2: bytes 00 80 FF FF
// (hex) read as about (1, 0.502, 0, 1). WriteColor applies the same swap, which is its own
// inverse.
KZ_READER(ReadColor, {
  const __m128 bgra = _mm_div_ps(_mm_cvtepi32_ps(Bytes(p)), _mm_set1_ps(255.0f));
  return _mm_shuffle_ps(bgra, bgra, _MM_SHUFFLE(3, 0, 1, 2));
})
KZ_READER(ReadUbyte4, { return _mm_cvtepi32_ps(Bytes(p)); })
KZ_READER(ReadShort2, { return KeepTwo(_mm_cvtepi32_ps(SignedShorts(p, 2))); })
KZ_READER(ReadShort4, { return _mm_cvtepi32_ps(SignedShorts(p, 4)); })
KZ_READER(ReadUbyte4N, { return _mm_div_ps(_mm_cvtepi32_ps(Bytes(p)), _mm_set1_ps(255.0f)); })
KZ_READER(ReadShort2N,
          { return KeepTwo(_mm_div_ps(_mm_cvtepi32_ps(SignedShorts(p, 2)), _mm_set1_ps(32767.0f))); })
KZ_READER(ReadShort4N, { return _mm_div_ps(_mm_cvtepi32_ps(SignedShorts(p, 4)), _mm_set1_ps(32767.0f)); })
KZ_READER(ReadUshort2N,
          { return KeepTwo(_mm_div_ps(_mm_cvtepi32_ps(UnsignedShorts(p, 2)), _mm_set1_ps(65535.0f))); })
KZ_READER(ReadUshort4N,
          { return _mm_div_ps(_mm_cvtepi32_ps(UnsignedShorts(p, 4)), _mm_set1_ps(65535.0f)); })
KZ_READER(ReadUdec3, {
  const __m128i w = _mm_set1_epi32(static_cast<int32_t>(LoadWord(p)));
  const __m128i x = _mm_srli_epi32(w, 22), y = _mm_srli_epi32(_mm_slli_epi32(w, 10), 22),
                z = _mm_srli_epi32(_mm_slli_epi32(w, 20), 22);
  const __m128i xy = _mm_unpacklo_epi32(x, y), zw = _mm_unpacklo_epi32(z, _mm_set1_epi32(1));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi64(xy, zw));
})
KZ_READER(ReadDec3N, {
  const __m128i w = _mm_set1_epi32(static_cast<int32_t>(LoadWord(p)));
  const __m128i x = _mm_srai_epi32(w, 22), y = _mm_srai_epi32(_mm_slli_epi32(w, 10), 22),
                z = _mm_srai_epi32(_mm_slli_epi32(w, 20), 22);
  const __m128i xyz = _mm_unpacklo_epi64(_mm_unpacklo_epi32(x, y), _mm_unpacklo_epi32(z, z));
  const __m128 v = _mm_div_ps(_mm_cvtepi32_ps(xyz), _mm_set1_ps(511.0f));
  return _mm_movelh_ps(v, _mm_unpackhi_ps(v, _mm_set1_ps(1.0f)));
})
KZ_READER(ReadHalf2, {
  return KeepTwo(HalvesToFloats(_mm_unpacklo_epi16(_mm_cvtsi32_si128(static_cast<int32_t>(LoadWord(p))),
                                                   _mm_setzero_si128())));
})
KZ_READER(ReadHalf4, {
  return HalvesToFloats(
      _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128()));
})

KZ_WRITER(WriteColor, {
  const __m128 bgra = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 1, 2));
  StoreWord(p, PackBytes(_mm_mul_ps(bgra, _mm_set1_ps(255.0f))));
})
KZ_WRITER(WriteUbyte4, { StoreWord(p, PackBytes(v)); })
KZ_WRITER(WriteShort2, { StoreShorts(p, PackSignedShorts(v), 2); })
KZ_WRITER(WriteShort4, { StoreShorts(p, PackSignedShorts(v), 4); })
KZ_WRITER(WriteUbyte4N, { StoreWord(p, PackBytes(_mm_mul_ps(v, _mm_set1_ps(255.0f)))); })
KZ_WRITER(WriteShort2N, { StoreShorts(p, PackSignedShorts(_mm_mul_ps(v, _mm_set1_ps(32767.0f))), 2); })
KZ_WRITER(WriteShort4N, { StoreShorts(p, PackSignedShorts(_mm_mul_ps(v, _mm_set1_ps(32767.0f))), 4); })
KZ_WRITER(WriteUshort2N, { StoreShorts(p, PackUnsignedShorts(_mm_mul_ps(v, _mm_set1_ps(65535.0f))), 2); })
KZ_WRITER(WriteUshort4N, { StoreShorts(p, PackUnsignedShorts(_mm_mul_ps(v, _mm_set1_ps(65535.0f))), 4); })
KZ_WRITER(WriteUdec3, {
  const __m128 c = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1023.0f));
  StoreWord(p, PackTenBits(_mm_cvtps_epi32(c)));
})
KZ_WRITER(WriteDec3N, {
  // The 16-bit value's top ten bits (value * 511, rounded down).
  const __m128 c = _mm_min_ps(_mm_max_ps(_mm_mul_ps(v, _mm_set1_ps(32704.0f)), _mm_set1_ps(-32768.0f)),
                              _mm_set1_ps(32767.0f));
  StoreWord(p, PackTenBits(_mm_srai_epi32(_mm_cvtps_epi32(c), 6)));
})
KZ_WRITER(WriteHalf2, { StoreWord(p, static_cast<uint32_t>(_mm_cvtsi128_si32(FloatsToHalves(v)))); })
KZ_WRITER(WriteHalf4, { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), FloatsToHalves(v)); })

#undef KZ_READER
#undef KZ_WRITER

// ---- normal packers, four vectors a step.

template <bool DEC3, bool INDEXED>
void PackNormals(int32_t count, const float* source, int32_t source_stride, const uint16_t* source_indices,
                 void* destination, int32_t destination_stride, const uint16_t* destination_indices) {
  for (int32_t i = 0; i < count; i += 4) {
    // The last group may hold fewer than four vectors: a count of 6 gives groups of 4 and 2.
    const int32_t n = count - i < 4 ? count - i : 4;
    __m128 row[4];
    for (int k = 0; k < 4; ++k) {
      // Unused rows are zeroed instead of loaded, so nothing is read past the end of the source or
      // of its index list.
      if (k >= n) {
        row[k] = _mm_setzero_ps();
        continue;
      }
      const int32_t at = INDEXED ? source_indices[i + k] : i + k;
      // Loads 16 bytes though only x, y and z are used, so the last normal needs 4 readable bytes
      // after its z.
      row[k] = Load4(At(source, at, source_stride));
    }
    // Turns four vectors into one row of each component, so four lengths are computed at once; the
    // w row is ignored from here on.
    _MM_TRANSPOSE4_PS(row[0], row[1], row[2], row[3]);
    const __m128 length2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(row[0], row[0]), _mm_mul_ps(row[1], row[1])),
                                      _mm_mul_ps(row[2], row[2]));
    // This is only an estimate, good to about 12 bits. The 16-bit form refines it with one
    // Newton-Raphson step, while the ten-bit form uses it as it is.
    __m128 r = _mm_rsqrt_ps(length2);
    if (!DEC3)
      r = _mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(1.5f),
                                   _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.5f), length2), _mm_mul_ps(r, r))));
    // A zero vector would be 0 * infinity: it packs as zeros.
    r = _mm_andnot_ps(_mm_cmpeq_ps(length2, _mm_setzero_ps()), r);
    // 4194304 is 2 to the power 22, so the ten-bit form lands in the top ten bits of a 32-bit
    // integer. A unit component gives 511 * 2^22, and the room left up to 2^31 absorbs the
    // estimate's error.
    const __m128 factor = _mm_mul_ps(r, _mm_set1_ps(DEC3 ? 511.0f * 4194304.0f : 32767.0f));
    alignas(16) int32_t lane[3][4];
    for (int c = 0; c < 3; ++c) {
      __m128 value = _mm_mul_ps(row[c], factor);
      // The cast to int16_t below does not saturate: without the clamp, a component rounded up to
      // 32768 would wrap to -32768.
      if (!DEC3) value = _mm_min_ps(_mm_max_ps(value, _mm_set1_ps(-32768.0f)), _mm_set1_ps(32767.0f));
      _mm_store_si128(reinterpret_cast<__m128i*>(lane[c]), _mm_cvtps_epi32(value));
    }
    for (int k = 0; k < n; ++k) {
      const int32_t at = INDEXED ? destination_indices[i + k] : i + k;
      uint8_t* d = At(destination, at, destination_stride);
      if (DEC3) {
        // The shift drops the fraction bits, which rounds down: 0.5 is 255.5 and stores 255, while
        // -0.5 is -255.5 and stores -256, or 0x300 after the mask.
        const uint32_t x = (static_cast<uint32_t>(lane[0][k]) >> 22) & 0x3FF;
        const uint32_t y = (static_cast<uint32_t>(lane[1][k]) >> 22) & 0x3FF;
        const uint32_t z = (static_cast<uint32_t>(lane[2][k]) >> 22) & 0x3FF;
        StoreWord(d, x | y << 10 | z << 20);
      } else {
        const int16_t words[3] = {static_cast<int16_t>(lane[0][k]), static_cast<int16_t>(lane[1][k]),
                                  static_cast<int16_t>(lane[2][k])};
        // Writes 6 bytes, so the fourth short of a four-short element keeps its old content.
        std::memcpy(d, words, sizeof words);
      }
    }
  }
}

}  // namespace vertex_elements_local

using namespace vertex_elements_local;

// Indexed by declaration type. The order must match the GFX_DECLTYPE values, the writer table and
// kSizes in Gfx_DeclTypeSize, so a new type has to be added at the same place in all of them.
const GFX_VERTEX_KERNEL GFX_VERTEX_READERS[GFX_DECLTYPE_COUNT] = {
    ReadFloats<1>, ReadFloats<2>, ReadFloats<3>, ReadFloats<4>, ReadColor,    ReadUbyte4,
    ReadShort2,    ReadShort4,    ReadUbyte4N,   ReadShort2N,   ReadShort4N,  ReadUshort2N,
    ReadUshort4N,  ReadUdec3,     ReadDec3N,     ReadHalf2,     ReadHalf4,    Nothing};
const GFX_VERTEX_KERNEL GFX_VERTEX_WRITERS[GFX_DECLTYPE_COUNT] = {
    WriteFloats<1>, WriteFloats<2>, WriteFloats<3>, WriteFloats<4>, WriteColor,    WriteUbyte4,
    WriteShort2,    WriteShort4,    WriteUbyte4N,   WriteShort2N,   WriteShort4N,  WriteUshort2N,
    WriteUshort4N,  WriteUdec3,     WriteDec3N,     WriteHalf2,     WriteHalf4,    Nothing};
// The index is 1 for ten-bit output plus 2 for indexed vertices: entry 3 packs ten-bit normals
// through both index lists.
const GFX_NORMAL_PACKER GFX_NORMAL_PACKERS[4] = {PackNormals<false, false>, PackNormals<true, false>,
                                                 PackNormals<false, true>, PackNormals<true, true>};

int32_t Gfx_DeclTypeSize(int32_t type) {
  static constexpr int8_t kSizes[GFX_DECLTYPE_COUNT] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8, 0};
  // Bytes one element takes in a vertex. 0 stands both for an unknown type and for the last one,
  // which stores nothing.
  return type >= 0 && type < GFX_DECLTYPE_COUNT ? kSizes[type] : 0;
}

namespace {
// Identity scale and bias, for calls that want the decoded value as it is.
constexpr float kOne[4] = {1, 1, 1, 1};
constexpr float kZero[4] = {0, 0, 0, 0};
}  // namespace

void Gfx_ReadVertexElements(int32_t type, int32_t count, const void* source, float* destination,
                            int32_t source_stride, int32_t destination_stride) {
  // An unknown type or an empty run returns without touching the destination, so the caller cannot
  // tell from here that nothing was read.
  if (count <= 0 || type < 0 || type >= GFX_DECLTYPE_COUNT) return;
  GFX_VERTEX_READERS[type](count, source, destination, source_stride, destination_stride, kOne, kZero);
}

void Gfx_WriteVertexElements(int32_t type, int32_t count, const float* source, void* destination,
                             int32_t source_stride, int32_t destination_stride) {
  if (count <= 0 || type < 0 || type >= GFX_DECLTYPE_COUNT) return;
  // The encoders convert under the MXCSR rounding mode, so it is forced to nearest for the call
  // and the caller's setting is put back afterwards. A stored byte of 2.5 thus becomes 2 and 3.5
  // becomes 4, whatever mode the thread was in. Code calling the writer table directly gets the
  // current mode.
  const unsigned int saved = _mm_getcsr();
  _mm_setcsr((saved & ~static_cast<unsigned int>(_MM_ROUND_MASK)) | _MM_ROUND_NEAREST);
  GFX_VERTEX_WRITERS[type](count, source, destination, source_stride, destination_stride, kOne, kZero);
  _mm_setcsr(saved);
}

void Gfx_ReadFormattedElements(const GFX_DATA_FORMAT* element, int32_t count, const void* vertices,
                               float* destination, int32_t source_stride, int32_t destination_stride) {
  // Only this class keeps a declaration type in its code; an engine-class code uses another
  // numbering and would pick the wrong reader.
  if (!element || count <= 0 || Gfx_FormatClass(element) != GFX_FORMAT_CLASS_DECL) return;
  const int32_t type = static_cast<int32_t>(element->code);
  if (type < 0 || type >= GFX_DECLTYPE_COUNT) return;
  // The source points at the start of the first vertex, and the element's own offset is added
  // once; the stride then steps from vertex to vertex.
  const uint8_t* first = static_cast<const uint8_t*>(vertices) + Gfx_FormatByteOffset(element);
  // Without the flag the element's multiplier and offset are ignored, whatever they hold.
  const bool transform = (element->flags & GFX_FORMAT_TRANSFORM) != 0;
  GFX_VERTEX_READERS[type](count, first, destination, source_stride, destination_stride,
                           transform ? element->decode_multiplier : kOne, transform ? element->offset : kZero);
}

namespace {
// Usages whose vectors are directions (normal, tangent, binormal).
bool IsDirectionUsage(uint32_t usage) { return usage == 0xd17daf62u || usage == 0x1b5ff5f2u || usage == 0xbfb62492u; }
}  // namespace

int32_t Gfx_ChooseElementFormat(int32_t kind, uint32_t usage_hash, int32_t c, int32_t size_hint,
                                int32_t* normalised) {
  const bool float_kind = kind == GFX_ELEMENT_KIND_FLOAT || kind == GFX_ELEMENT_KIND_HALF;
  // Any other kind is taken to be a format index already and comes straight back, with normalised
  // left as the caller set it.
  if (!float_kind && kind != GFX_ELEMENT_KIND_PACKED) return kind;
  if (kind == GFX_ELEMENT_KIND_PACKED || IsDirectionUsage(usage_hash)) {
    *normalised = 1;
    // Packed kinds and directions ignore the float or half request. A count of 0 is handled like 3
    // and 4.
    if (c == 0 || c == 3 || c == 4) return 48;
    if (c == 1) return 17;
    if (c == 2) return 18;
    return 20;
  }
  switch (usage_hash) {
    case 0x3f840275u:
    case 0x91028a59u:
    case 0x1ad58651u:
      *normalised = usage_hash != 0x1ad58651u;
      // A count of 0 means four components, so the result runs from 5 for one to 8 for four.
      return 5 + ((c == 0 ? 4 : c) - 1);
    case 0x1c7ee841u:
      // An unset count becomes 2, and a small size hint also cuts 3 or 4 down to 2. With a hint of
      // 4, a requested 3 stays 3.
      if (c == 0 || (size_hint <= 3 && c > 2)) c = 2;
      break;
    case 0x801f78b9u:
      // An unset count or a fourth component is reduced to 3.
      if (c == 0 || c == 4) c = 3;
      break;
    default:
      if (c == 0) c = 4;
      break;
  }
  // Float formats run from 33 to 36 and half formats from 29 to 32 for one to four components.
  // Three halves give 31, which DeclTypeOfEngineFormat maps to the four-half type.
  return kind == GFX_ELEMENT_KIND_FLOAT ? 32 + c : 28 + c;
}

namespace {
int32_t DeclTypeOfEngineFormat(int32_t index, bool n) {
  // Maps an engine format index to the declaration type that carries it; n selects the normalised
  // variant where the group has one.
  switch (index) {
    case 0: case 1: case 2: case 4: case 16:
      // Index 16 alone in this group has a normalised form; the others are four floats either way.
      return index == 16 && n ? GFX_DECLTYPE_USHORT4N : GFX_DECLTYPE_FLOAT4;
    case 3: return GFX_DECLTYPE_D3DCOLOR;
    case 5: case 6: case 7: case 8: case 37: case 39: case 41: case 43: case 45:
      return n ? GFX_DECLTYPE_UBYTE4N : GFX_DECLTYPE_UBYTE4;
    case 9: case 10: case 17: case 18: case 40:
      return n ? GFX_DECLTYPE_SHORT2N : GFX_DECLTYPE_SHORT2;
    case 11: case 12: case 19: case 20: case 38: case 42: case 44: case 46:
      return n ? GFX_DECLTYPE_SHORT4N : GFX_DECLTYPE_SHORT4;
    // In 13 to 15 the flag changes the storage as well as the scaling: normalised they are
    // unsigned shorts, otherwise one, two or three floats.
    case 13: return n ? GFX_DECLTYPE_USHORT2N : GFX_DECLTYPE_FLOAT1;
    case 14: return n ? GFX_DECLTYPE_USHORT2N : GFX_DECLTYPE_FLOAT2;
    case 15: return n ? GFX_DECLTYPE_USHORT4N : GFX_DECLTYPE_FLOAT3;
    case 21: case 25: case 33: return GFX_DECLTYPE_FLOAT1;
    case 22: case 26: case 34: return GFX_DECLTYPE_FLOAT2;
    case 23: case 27: case 35: case 49: case 50: case 51: return GFX_DECLTYPE_FLOAT3;
    case 24: case 28: case 36: return GFX_DECLTYPE_FLOAT4;
    case 29: case 30: return GFX_DECLTYPE_FLOAT16_2;
    case 31: case 32: return GFX_DECLTYPE_FLOAT16_4;
    case 47: return n ? GFX_DECLTYPE_SHORT4N : GFX_DECLTYPE_UDEC3;
    case 48: return n ? GFX_DECLTYPE_DEC3N : GFX_DECLTYPE_SHORT4;
    default: return -1;
  }
}
}  // namespace

int32_t Gfx_BuildVertexElement(GFX_DATA_FORMAT* element, int32_t kind, uint32_t usage_hash, int32_t usage_index,
                               int32_t engine_format_index, int32_t normalised, int32_t component_count,
                               int32_t keep_engine_format) {
  std::memset(element, 0, sizeof *element);
  // The multipliers must not stay at the zero left by the memset, since a transform would then
  // wipe out every value.
  for (int c = 0; c < 4; ++c) element->decode_multiplier[c] = element->encode_multiplier[c] = 1.0f;
  element->usage_hash = usage_hash;
  // Only the low 8 bits of the index fit the flags, while the name hash below uses the whole
  // number.
  element->flags = static_cast<uint32_t>(usage_index & 0xFF) << GFX_FORMAT_USAGE_INDEX_SHIFT;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", usage_index);
  char16_t wide[16] = {};
  for (int i = 0; digits[i]; ++i) wide[i] = static_cast<char16_t>(digits[i]);
  // The name continues the usage's hash with the index in decimal, so index 2 hashes as the usage
  // name followed by "2". Widening digit by digit is enough because the text is plain ASCII.
  element->name_hash = Util_ContinueNameHash(usage_hash, wide, KZHASH_NO_LIMIT);
  // For these kinds the chosen format replaces the index passed in, and normalised may be changed
  // as well.
  if (kind == GFX_ELEMENT_KIND_FLOAT || kind == GFX_ELEMENT_KIND_HALF || kind == GFX_ELEMENT_KIND_PACKED) {
    // The builder has no size to narrow by: the requested count stands.
    engine_format_index = Gfx_ChooseElementFormat(kind, usage_hash, component_count, 4, &normalised);
    // The ten-bit formats are replaced by 20 here. A three-component direction is chosen as 48
    // with normalised set, so it ends as the SHORT4N type.
    if (engine_format_index == 47 || engine_format_index == 48) engine_format_index = 20;
  }
  // A failed build still leaves the usage, name hash and multipliers filled in, but with the class
  // that marks no format.
  if (engine_format_index < 0 || engine_format_index > GFX_ENGINE_FORMAT_LIMIT) {
    element->flags |= GFX_FORMAT_CLASS_NONE;
    return 0;
  }
  if (keep_engine_format) {
    element->flags |= GFX_FORMAT_CLASS_ENGINE;
    // The flag records the absence of normalisation, so it is set when normalised is 0.
    element->code = static_cast<uint32_t>(engine_format_index) | (normalised ? 0 : GFX_FORMAT_ENGINE_RAW);
  } else {
    element->flags |= GFX_FORMAT_CLASS_DECL;
    // An index without a match gives -1, stored as 0xFFFFFFFF with the result still 1;
    // Gfx_ReadFormattedElements casts it back to -1 and reads nothing.
    element->code = static_cast<uint32_t>(DeclTypeOfEngineFormat(engine_format_index, normalised != 0));
  }
  return 1;
}
