/*
 * Turns clip data into poses of 64 joint slots and blends, packs and converts those poses. A
 * sample finds the two keys around a time, decodes both through a slot map, blends them by the
 * fraction between them and fills the masked slots past the clip's joints from curve channels.
 * Decoded keys and finished samples are kept in two global tables that belong to the first thread
 * to ask, while other threads decode afresh. One blend exists one, four and eight joints wide, and
 * these must give equal bits, so a change to the arithmetic of one has to be made in the others
 * too. The last part chains joint poses down a skeleton into dual quaternions.
 */
#include "gameplay/anim/clip/anim_pose.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

#include <emmintrin.h>
#include <immintrin.h>
#include <initializer_list>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"

namespace anim_pose_local {

// The three stored components of a unit quaternion are the smaller ones, so none exceeds 0.7071 in
// size. A signed 10-bit field reaches -512, and 512 * 23 / 16384 = 0.71875, which just covers
// that.
constexpr float kCompactRotation = 23.0f / 16384.0f;
// The same reach of 0.71875 for signed 15-bit fields (16384 * 23 / 524288), with steps 32 times
// finer. Anim_PackJoint multiplies by the inverse of this number, so the two must change together.
constexpr float kFullRotation = 23.0f / 524288.0f;

constexpr ANIM_JOINT kIdentity{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

// Maps joint j to slot j whether or not the clip is mirrored, with kind 0 throughout. A null map
// is read as this one.
constexpr ANIM_JOINT_MAP BuildIdentity() {
  ANIM_JOINT_MAP m{};
  for (int j = 0; j < ANIM_POSE_JOINTS; ++j) m.rows[j] = {0, static_cast<uint8_t>(j), static_cast<uint8_t>(j)};
  return m;
}
constexpr ANIM_JOINT_MAP kIdentityMap = BuildIdentity();

// Shifting left puts the field's top bit at bit 31 and drops what lies above, and the shift back
// copies that sign down. With 10 bits, 0x1FF gives 511 and 0x3FF gives -1. With 15 bits, bit 15 of
// a half, which carries part of the selector, falls away.
int32_t SignExtend(uint32_t v, int bits) {
  return static_cast<int32_t>(v << (32 - bits)) >> (32 - bits);
}

// q[s] = the reconstructed largest component, the three stored ones after it.
KZQUATERNION Rebuild(float a, float b, float c, uint32_t s) {
  // Three stored values near 0.7 leave 1 - 1.47, below zero, so the root is taken for a positive
  // remainder only and the component is 0 otherwise, not NaN. The root has no sign, hence a packer
  // must make the dropped component positive first.
  const float left = 1.0f - a * a - b * b - c * c;
  float q[4];
  q[s & 3] = left > 0.0f ? std::sqrt(left) : 0.0f;
  q[(s + 1) & 3] = a;
  q[(s + 2) & 3] = b;
  q[(s + 3) & 3] = c;
  return {q[0], q[1], q[2], q[3]};
}

// The top bits of the first two halves form the selector, the first one counting 2. With only the
// first set, s is 2: y is rebuilt and the stored values go to z, w and x in that order.
KZQUATERNION FullRotation(const int16_t* v) {
  const uint32_t s = 2u * ((static_cast<uint16_t>(v[0]) >> 15) & 1u) + ((static_cast<uint16_t>(v[1]) >> 15) & 1u);
  return Rebuild(SignExtend(static_cast<uint16_t>(v[0]), 15) * kFullRotation,
                 SignExtend(static_cast<uint16_t>(v[1]), 15) * kFullRotation,
                 SignExtend(static_cast<uint16_t>(v[2]), 15) * kFullRotation, s);
}

KZQUATERNION CompactRotation(uint32_t v) {
  return Rebuild(SignExtend(v & 0x3FFu, 10) * kCompactRotation, SignExtend((v >> 10) & 0x3FFu, 10) * kCompactRotation,
                 SignExtend((v >> 20) & 0x3FFu, 10) * kCompactRotation, v >> 30);
}

uint32_t ReadWord(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void ReadHalves(const uint8_t* p, int16_t out[3]) { std::memcpy(out, p, 6); }

uint64_t Mask64(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(high) << 32) | low; }

int Bit(uint32_t low, uint32_t high, uint32_t j) { return j < 32 ? (low >> j) & 1u : (high >> (j - 32)) & 1u; }

// Kind 0 is an ordinary joint with rotation and translation, and kind 1 holds weight and value
// byte pairs in the joint's bytes. Blending and key sampling leave slots of higher kinds
// untouched. Without a map each slot is ordinary.
uint32_t KindOf(const ANIM_JOINT_MAP* map, uint32_t j) { return map ? map->rows[j].kind : 0u; }

uint32_t ValueBytes(const ANIM_CLIP* clip) { return (clip->word_b & ANIM_CLIP_COMPACT) ? 4u : 6u; }

// Key poses lie end to end without padding, rotations first and translations after. With 20
// rotations and 2 translations in the 4-byte form a key takes 88 bytes, so key 3 starts at byte
// 264.
const uint8_t* KeyPose(const ANIM_CLIP* clip, uint32_t k) {
  const uint64_t values = Anim_ClipRotationCount(clip) + Anim_ClipTranslationCount(clip);
  return clip->key_poses.get() + k * values * ValueBytes(clip);
}

// A quaternion of length zero stays as it is instead of being divided by zero. The wide blends
// copy this case with a mask.
void Normalise(KZQUATERNION* q) {
  const float len = std::sqrt(q->w * q->w + q->x * q->x + q->y * q->y + q->z * q->z);
  if (len > 0.0f) {
    const float inv = 1.0f / len;
    q->w *= inv;
    q->x *= inv;
    q->y *= inv;
    q->z *= inv;
  }
}

// Turns x and z about the vertical axis. With sine 1 and cosine 0, (2, 5) becomes (5, -2). Both
// old values are read before either is written, as each result needs both.
void TurnTranslation(KZVECTOR4* t, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  const float x = t->x, z = t->z;
  t->x = x * c + z * s;
  t->z = z * c - x * s;
}

// Drops the fraction and saturates, since casting a float outside the int32 range is undefined.
// The first test is written negated so that NaN enters it too, and NaN gives 0.
int32_t Truncate(float v) {
  if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
  if (v >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Halves round away from zero and values out of range saturate. The negated comparison sends NaN
// to -32768 before the cast can see it.
int16_t RoundToInt16(float v) {
  const float r = std::round(v);
  if (!(r >= -32768.0f)) return -32768;
  if (r > 32767.0f) return 32767;
  return static_cast<int16_t>(r);
}

// A key record of a named channel: full rotation, translation x 1/16 cm.
ANIM_JOINT NamedKey(const int16_t* v) {
  return {FullRotation(v), {v[3] / 16.0f, v[4] / 16.0f, v[5] / 16.0f, 1.0f}};
}


// ------------------------------------------------------- four-wide decode
//
// Channels are decoded in groups of four, lane l holding channel i + l. The
// arithmetic is the scalar one lane by lane (the same operations in the same
// order, no fused steps), so a group gives the bits a joint-by-joint decode
// gives. A group that runs past the last channel reads zeros for its empty
// lanes from a copy of the real values, and those lanes write to slot 63.

__m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

__m128 SelectorIs(__m128i s, int value) { return _mm_castsi128_ps(_mm_cmpeq_epi32(s, _mm_set1_epi32(value))); }

// Only the sign bit is set in -0.0, so xor with it negates a lane and andnot with it takes the
// absolute value.
const __m128 kSignBit = _mm_set1_ps(-0.0f);

// The stored values of four channels, 4 or 6 bytes each. A group that ends
// part-way is read from a zero-padded copy, so no load passes the key data.
struct FOUR_VALUES {
  alignas(16) uint8_t padded[24];
  const uint8_t* bytes;
  FOUR_VALUES(const uint8_t* p, uint32_t left, uint32_t stride) : bytes(p) {
    // With four or more values left, the loads below stay inside them: 16 bytes for the 4-byte
    // form, 24 for the 6-byte form.
    if (left >= 4) return;
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, p, left * stride);
    // From here the pointer aims into this very object, so a copied FOUR_VALUES would read the
    // buffer of the one it was copied from. Pass it by reference, as both decoders do.
    bytes = padded;
  }
  // Fits the 4-byte form alone, where four values fill one register. The 6-byte form goes through
  // Halves.
  __m128i Words() const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
  // The three int16 of each lane's 6-byte value, zero-extended to int32 lanes.
  void Halves(__m128i out[3]) const {
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i back = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 16));
    // Each value at the bottom of its own register, then interleaved.
    const __m128i v0 = front, v1 = _mm_srli_si128(front, 6);
    // Value 2 covers bytes 12 to 17 and so straddles the two loads: its first four bytes come from
    // the front one, its last two from the back one, moved up behind them.
    const __m128i v2 = _mm_or_si128(_mm_srli_si128(front, 12), _mm_slli_si128(back, 4));
    const __m128i v3 = _mm_srli_si128(back, 2);
    const __m128i low = _mm_unpacklo_epi16(v0, v1), high = _mm_unpacklo_epi16(v2, v3);
    // After both interleaves ab holds the first half of the four values and then the second half,
    // and c holds the third half in its low part. The bytes of neighbouring values that came along
    // in the shifts end in parts that are not read.
    const __m128i ab = _mm_unpacklo_epi32(low, high), c = _mm_unpackhi_epi32(low, high);
    const __m128i zero = _mm_setzero_si128();
    out[0] = _mm_unpacklo_epi16(ab, zero);
    out[1] = _mm_unpackhi_epi16(ab, zero);
    out[2] = _mm_unpacklo_epi16(c, zero);
  }
};

// The left shift drops the bits above the field, and the arithmetic right shift drops those below
// and copies the sign. For 10 bits starting at bit 11 the shifts are 11 and then 22.
__m128i SignedField(__m128i v, int low, int bits) {
  return _mm_srai_epi32(_mm_slli_epi32(v, 32 - low - bits), 32 - bits);
}

// Output slot of lane l of the group at channel i: slot 63 past the last.
uint8_t LaneSlot(const uint8_t* slots, uint32_t i, uint32_t count, int l) {
  return i + l < count ? slots[i + l] : ANIM_SCRATCH_SLOT;
}

void DecodeRotations(const FOUR_VALUES& v, int compact, int mirrored, const uint8_t* slots, uint32_t i,
                     uint32_t count, ANIM_JOINT* out) {
  __m128 a, b, c;
  __m128i s;
  if (compact) {
    const __m128i w = v.Words();
    const __m128 step = _mm_set1_ps(kCompactRotation);
    a = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(w, 0, 10)), step);
    b = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(w, 10, 10)), step);
    c = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(w, 20, 10)), step);
    s = _mm_srli_epi32(w, 30);
  } else {
    __m128i h[3];
    v.Halves(h);
    const __m128 step = _mm_set1_ps(kFullRotation);
    a = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(h[0], 0, 15)), step);
    b = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(h[1], 0, 15)), step);
    c = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(h[2], 0, 15)), step);
    // The halves were zero-extended, so a shift by 15 leaves just the top bit. This builds the
    // same selector as FullRotation.
    s = _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(h[0], 15), 1), _mm_srli_epi32(h[1], 15));
  }
  const __m128 left =
      _mm_sub_ps(_mm_sub_ps(_mm_sub_ps(_mm_set1_ps(1.0f), _mm_mul_ps(a, a)), _mm_mul_ps(b, b)), _mm_mul_ps(c, c));
  // The root of a negative remainder is NaN, and the mask turns it into +0, which is what Rebuild
  // returns there. An empty lane has zeros throughout, so its w comes out as 1.
  const __m128 d = _mm_and_ps(_mm_sqrt_ps(left), _mm_cmpgt_ps(left, _mm_setzero_ps()));
  const __m128 s0 = SelectorIs(s, 0), s1 = SelectorIs(s, 1), s2 = SelectorIs(s, 2);
  // q[s] = d and the stored three after it, cyclically over (w, x, y, z).
  __m128 qw = Select(s0, d, Select(s1, c, Select(s2, b, a)));
  // For s = 1 the four lines give w = c, x = d, y = a and z = b, the same places Rebuild fills
  // counting on from s.
  __m128 qx = Select(s0, a, Select(s1, d, Select(s2, c, b)));
  __m128 qy = Select(s0, b, Select(s1, a, Select(s2, d, c)));
  __m128 qz = Select(s0, c, Select(s1, b, Select(s2, a, d)));
  // A reflection in x keeps w and x of a rotation and negates y and z. The translations of the
  // same clip negate x, and the decode map sends the value to the mirrored slot. The three belong
  // together.
  if (mirrored) {
    qy = _mm_xor_ps(qy, kSignBit);
    qz = _mm_xor_ps(qz, kSignBit);
  }
  // Turns four registers of one component each into four whole quaternions. The stores that follow
  // rely on w, x, y and z lying next to each other in the joint.
  _MM_TRANSPOSE4_PS(qw, qx, qy, qz);
  const __m128 rows[4] = {qw, qx, qy, qz};
  // Several lanes may name slot 63, so what it holds afterwards is whatever came last. Nothing
  // should be read from it as a joint.
  for (int l = 0; l < 4; ++l) _mm_storeu_ps(&out[LaneSlot(slots, i, count, l)].rotation.w, rows[l]);
}

void DecodeTranslations(const FOUR_VALUES& v, int compact, int mirrored, const uint8_t* slots, uint32_t i,
                        uint32_t count, ANIM_JOINT* out) {
  __m128 x, y, z;
  if (compact) {
    const __m128i w = v.Words();
    // The word holds x in 11 bits, y in 10 and z in 11, in quarter units. That gives x and z a
    // range of -256 to 255.75 and y a range of -128 to 127.75.
    const __m128 step = _mm_set1_ps(0.25f);
    x = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(w, 0, 11)), step);
    y = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(w, 11, 10)), step);
    z = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(w, 21, 11)), step);
  } else {
    __m128i h[3];
    v.Halves(h);
    // x / 128 is exact, so the product by its inverse is the same number.
    const __m128 step = _mm_set1_ps(1.0f / 128.0f);
    x = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(h[0], 0, 16)), step);
    y = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(h[1], 0, 16)), step);
    z = _mm_mul_ps(_mm_cvtepi32_ps(SignedField(h[2], 0, 16)), step);
  }
  if (mirrored) x = _mm_xor_ps(x, kSignBit);
  // The fourth component is 1 in each lane, so an empty lane writes a zero translation with w = 1.
  __m128 one = _mm_set1_ps(1.0f);
  _MM_TRANSPOSE4_PS(x, y, z, one);
  const __m128 rows[4] = {x, y, z, one};
  for (int l = 0; l < 4; ++l) _mm_storeu_ps(&out[LaneSlot(slots, i, count, l)].translation.x, rows[l]);
}

// -------------------------------------------------------- four-wide blend
//
// Four ordinary joints at once, lane by lane the operations of the engine's
// slerp, the normalisation and the lerp of Anim_BlendJoint, so the result
// is the one joint-by-joint blending gives, bit for bit.

__m128 SlerpSineFour(__m128 x) {
  // Sine for angles from 0 to half a circle. Below a quarter turn an odd polynomial in x is used,
  // and from there on a cosine polynomial of x minus the quarter turn. Both are computed and each
  // lane picks one by its own angle.
  const __m128 s = _mm_mul_ps(x, x);
  __m128 low = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.0001950727f), s), _mm_set1_ps(0.008332076f));
  low = _mm_sub_ps(_mm_mul_ps(low, s), _mm_set1_ps(0.16666652f));
  low = _mm_mul_ps(x, _mm_add_ps(_mm_mul_ps(low, s), _mm_set1_ps(1.0f)));
  const __m128 y = _mm_sub_ps(x, _mm_set1_ps(1.5707964f));
  const __m128 t = _mm_mul_ps(y, y);
  __m128 high = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.0013602249f), t), _mm_set1_ps(0.041656695f));
  high = _mm_sub_ps(_mm_mul_ps(high, t), _mm_set1_ps(0.49999902f));
  high = _mm_add_ps(_mm_mul_ps(high, t), _mm_set1_ps(1.0f));
  return Select(_mm_cmplt_ps(x, _mm_set1_ps(1.5707964f)), low, high);
}

// a[4], b[4]: (w, x, y, z) of four quaternions, component-major.
void SlerpFour(const __m128 a[4], const __m128 b[4], __m128 t, __m128 out[4]) {
  const __m128 d = _mm_add_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(a[0], b[0]), _mm_mul_ps(a[1], b[1])), _mm_mul_ps(a[2], b[2])),
      _mm_mul_ps(a[3], b[3]));
  const __m128 ad = _mm_andnot_ps(kSignBit, d);
  // Near 1 the sine of the angle approaches zero and the arc weights lose their precision, so
  // those lanes take the straight line. The choice also drops the NaN a lane gets when rounding
  // lifts |d| above 1.
  const __m128 close = _mm_cmpgt_ps(ad, _mm_set1_ps(0.9998f));
  const __m128 same_side = _mm_cmpge_ps(d, _mm_setzero_ps());
  const __m128 d2 = _mm_mul_ps(d, d);
  const __m128 d4 = _mm_mul_ps(d2, d2);
  __m128 high = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.0012624911f), ad), _mm_set1_ps(0.00667009f));
  high = _mm_sub_ps(_mm_mul_ps(high, ad), _mm_set1_ps(0.017088126f));
  high = _mm_add_ps(_mm_mul_ps(high, ad), _mm_set1_ps(0.03089188f));
  __m128 low = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.050174303f), ad), _mm_set1_ps(0.08897899f));
  low = _mm_sub_ps(_mm_mul_ps(low, ad), _mm_set1_ps(0.2145988f));
  low = _mm_add_ps(_mm_mul_ps(low, ad), _mm_set1_ps(1.5707963f));
  const __m128 one = _mm_set1_ps(1.0f);
  // The angle between the two rotations is taken as sqrt(1 - |d|) times a polynomial in |d|, whose
  // upper part is scaled by d to the fourth. At d = 0 this gives 1.5707963, a quarter turn.
  const __m128 theta = _mm_mul_ps(_mm_sqrt_ps(_mm_sub_ps(one, ad)), _mm_add_ps(_mm_mul_ps(high, d4), low));
  const __m128 root = _mm_sqrt_ps(_mm_sub_ps(one, d2));
  // One over the sine of the angle. Where the root is exactly zero, the mask clears the infinite
  // quotient.
  const __m128 k = _mm_and_ps(_mm_div_ps(one, root), _mm_cmpneq_ps(root, _mm_setzero_ps()));
  const __m128 wa = _mm_mul_ps(k, SlerpSineFour(_mm_mul_ps(theta, _mm_sub_ps(one, t))));
  // Opposite quaternions describe the same rotation, so a negative dot product flips the sign of
  // b's weight and the blend takes the shorter way round.
  const __m128 kb = _mm_xor_ps(k, _mm_and_ps(_mm_cmplt_ps(d, _mm_setzero_ps()), kSignBit));
  const __m128 wb = _mm_mul_ps(kb, SlerpSineFour(_mm_mul_ps(theta, t)));
  for (int c = 0; c < 4; ++c) {
    // The straight line follows the same rule: for a negative dot product a - t * (b + a) equals a
    // * (1 - t) - b * t, a line towards -b. The result is not of unit length, and the caller
    // normalises it.
    const __m128 along = Select(same_side, _mm_add_ps(a[c], _mm_mul_ps(t, _mm_sub_ps(b[c], a[c]))),
                                _mm_sub_ps(a[c], _mm_mul_ps(t, _mm_add_ps(b[c], a[c]))));
    const __m128 arc = _mm_add_ps(_mm_mul_ps(wa, a[c]), _mm_mul_ps(wb, b[c]));
    out[c] = Select(close, along, arc);
  }
}

// Joints j..j+3 of a and b blended by the four weights t into out.
void BlendFour(const ANIM_JOINT* a, const ANIM_JOINT* b, uint32_t j, __m128 t, ANIM_JOINT* out) {
  __m128 qa[4], qb[4], pa[4], pb[4];
  // The four joints of both poses are loaded before the first store, so out may be the same array
  // as a or b. Anim_BlendKeyPoses depends on that.
  for (int l = 0; l < 4; ++l) {
    qa[l] = _mm_loadu_ps(&a[j + l].rotation.w);
    qb[l] = _mm_loadu_ps(&b[j + l].rotation.w);
    pa[l] = _mm_loadu_ps(&a[j + l].translation.x);
    pb[l] = _mm_loadu_ps(&b[j + l].translation.x);
  }
  _MM_TRANSPOSE4_PS(qa[0], qa[1], qa[2], qa[3]);
  _MM_TRANSPOSE4_PS(qb[0], qb[1], qb[2], qb[3]);
  __m128 q[4];
  SlerpFour(qa, qb, t, q);
  const __m128 length = _mm_sqrt_ps(_mm_add_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(q[0], q[0]), _mm_mul_ps(q[1], q[1])), _mm_mul_ps(q[2], q[2])),
      _mm_mul_ps(q[3], q[3])));
  const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), length);
  const __m128 some = _mm_cmpgt_ps(length, _mm_setzero_ps());
  // Lanes of length zero keep their components, as in Normalise, and the infinite inverse computed
  // for them is discarded.
  for (__m128& c : q) c = Select(some, _mm_mul_ps(c, inverse), c);
  _MM_TRANSPOSE4_PS(q[0], q[1], q[2], q[3]);
  // Spreads each joint's own weight over a register, because the translations are blended joint by
  // joint while the rotations were blended component by component.
  const __m128 lane[4] = {_mm_shuffle_ps(t, t, 0x00), _mm_shuffle_ps(t, t, 0x55), _mm_shuffle_ps(t, t, 0xAA),
                          _mm_shuffle_ps(t, t, 0xFF)};
  for (int l = 0; l < 4; ++l) {
    _mm_storeu_ps(&out[j + l].rotation.w, q[l]);
    _mm_storeu_ps(&out[j + l].translation.x, _mm_add_ps(pa[l], _mm_mul_ps(_mm_sub_ps(pb[l], pa[l]), lane[l])));
  }
}

// Eight joints at once where the processor has 256-bit registers: joints
// j..j+3 in the low halves and j+4..j+7 in the high ones, each lane doing
// BlendFour's operations in its order (256-bit shuffles and unpacks work
// within each half, so the four-wide transposes carry over), hence the same
// bits. No fused multiply-add: the target enables none.
#define KZ_POSE_AVX __attribute__((target("avx")))

KZ_POSE_AVX inline __m256 Select8(__m256 mask, __m256 a, __m256 b) {
  return _mm256_or_ps(_mm256_and_ps(mask, a), _mm256_andnot_ps(mask, b));
}

KZ_POSE_AVX inline __m256 Set8(float v) { return _mm256_set1_ps(v); }

// Transposes two independent 4 by 4 blocks in place, one per 128-bit half. The first step pairs up
// halves of rows, the second picks the even or odd elements, so r0 ends as the first elements of
// the four rows.
KZ_POSE_AVX inline void Transpose8(__m256& r0, __m256& r1, __m256& r2, __m256& r3) {
  const __m256 t0 = _mm256_shuffle_ps(r0, r1, 0x44), t2 = _mm256_shuffle_ps(r0, r1, 0xEE);
  const __m256 t1 = _mm256_shuffle_ps(r2, r3, 0x44), t3 = _mm256_shuffle_ps(r2, r3, 0xEE);
  r0 = _mm256_shuffle_ps(t0, t1, 0x88);
  r1 = _mm256_shuffle_ps(t0, t1, 0xDD);
  r2 = _mm256_shuffle_ps(t2, t3, 0x88);
  r3 = _mm256_shuffle_ps(t2, t3, 0xDD);
}

// The twin of SlerpSineFour. Constants, order of operations and the comparison must match it, or a
// joint would change by a bit depending on which width its group happened to take.
KZ_POSE_AVX inline __m256 SlerpSineEight(__m256 x) {
  const __m256 s = _mm256_mul_ps(x, x);
  __m256 low = _mm256_add_ps(_mm256_mul_ps(Set8(-0.0001950727f), s), Set8(0.008332076f));
  low = _mm256_sub_ps(_mm256_mul_ps(low, s), Set8(0.16666652f));
  low = _mm256_mul_ps(x, _mm256_add_ps(_mm256_mul_ps(low, s), Set8(1.0f)));
  const __m256 y = _mm256_sub_ps(x, Set8(1.5707964f));
  const __m256 t = _mm256_mul_ps(y, y);
  __m256 high = _mm256_add_ps(_mm256_mul_ps(Set8(-0.0013602249f), t), Set8(0.041656695f));
  high = _mm256_sub_ps(_mm256_mul_ps(high, t), Set8(0.49999902f));
  high = _mm256_add_ps(_mm256_mul_ps(high, t), Set8(1.0f));
  return Select8(_mm256_cmp_ps(x, Set8(1.5707964f), _CMP_LT_OS), low, high);
}

KZ_POSE_AVX inline void SlerpEight(const __m256 a[4], const __m256 b[4], __m256 t, __m256 out[4]) {
  const __m256 sign = Set8(-0.0f), zero = _mm256_setzero_ps(), one = Set8(1.0f);
  const __m256 d = _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(a[0], b[0]), _mm256_mul_ps(a[1], b[1])), _mm256_mul_ps(a[2], b[2])),
      _mm256_mul_ps(a[3], b[3]));
  const __m256 ad = _mm256_andnot_ps(sign, d);
  const __m256 close = _mm256_cmp_ps(ad, Set8(0.9998f), _CMP_GT_OS);
  const __m256 same_side = _mm256_cmp_ps(d, zero, _CMP_GE_OS);
  const __m256 d2 = _mm256_mul_ps(d, d);
  const __m256 d4 = _mm256_mul_ps(d2, d2);
  __m256 high = _mm256_add_ps(_mm256_mul_ps(Set8(-0.0012624911f), ad), Set8(0.00667009f));
  high = _mm256_sub_ps(_mm256_mul_ps(high, ad), Set8(0.017088126f));
  high = _mm256_add_ps(_mm256_mul_ps(high, ad), Set8(0.03089188f));
  __m256 low = _mm256_add_ps(_mm256_mul_ps(Set8(-0.050174303f), ad), Set8(0.08897899f));
  low = _mm256_sub_ps(_mm256_mul_ps(low, ad), Set8(0.2145988f));
  low = _mm256_add_ps(_mm256_mul_ps(low, ad), Set8(1.5707963f));
  const __m256 theta =
      _mm256_mul_ps(_mm256_sqrt_ps(_mm256_sub_ps(one, ad)), _mm256_add_ps(_mm256_mul_ps(high, d4), low));
  const __m256 root = _mm256_sqrt_ps(_mm256_sub_ps(one, d2));
  // The unordered comparison is true for NaN, as the 128-bit not-equal one is, so both widths
  // treat such a lane alike.
  const __m256 k = _mm256_and_ps(_mm256_div_ps(one, root), _mm256_cmp_ps(root, zero, _CMP_NEQ_UQ));
  const __m256 wa = _mm256_mul_ps(k, SlerpSineEight(_mm256_mul_ps(theta, _mm256_sub_ps(one, t))));
  const __m256 kb = _mm256_xor_ps(k, _mm256_and_ps(_mm256_cmp_ps(d, zero, _CMP_LT_OS), sign));
  const __m256 wb = _mm256_mul_ps(kb, SlerpSineEight(_mm256_mul_ps(theta, t)));
  for (int c = 0; c < 4; ++c) {
    const __m256 along =
        Select8(same_side, _mm256_add_ps(a[c], _mm256_mul_ps(t, _mm256_sub_ps(b[c], a[c]))),
                _mm256_sub_ps(a[c], _mm256_mul_ps(t, _mm256_add_ps(b[c], a[c]))));
    const __m256 arc = _mm256_add_ps(_mm256_mul_ps(wa, a[c]), _mm256_mul_ps(wb, b[c]));
    out[c] = Select8(close, along, arc);
  }
}

KZ_POSE_AVX inline __m256 LoadPair(const float* low, const float* high) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

KZ_POSE_AVX inline void StorePair(float* low, float* high, __m256 v) {
  _mm_storeu_ps(low, _mm256_castps256_ps128(v));
  _mm_storeu_ps(high, _mm256_extractf128_ps(v, 1));
}

// Joints j..j+7 of a and b blended by the eight weights t into out.
KZ_POSE_AVX void BlendEight(const ANIM_JOINT* a, const ANIM_JOINT* b, uint32_t j, const float t8[8],
                            ANIM_JOINT* out) {
  const __m256 t = _mm256_loadu_ps(t8);
  __m256 qa[4], qb[4], pa[4], pb[4];
  for (int l = 0; l < 4; ++l) {
    // Lane l pairs joint j + l with joint j + 4 + l, and the eight weights lie in the same order.
    // The stores at the end split the halves again, after both inputs were read in full, so out
    // may be a or b here too.
    qa[l] = LoadPair(&a[j + l].rotation.w, &a[j + 4 + l].rotation.w);
    qb[l] = LoadPair(&b[j + l].rotation.w, &b[j + 4 + l].rotation.w);
    pa[l] = LoadPair(&a[j + l].translation.x, &a[j + 4 + l].translation.x);
    pb[l] = LoadPair(&b[j + l].translation.x, &b[j + 4 + l].translation.x);
  }
  Transpose8(qa[0], qa[1], qa[2], qa[3]);
  Transpose8(qb[0], qb[1], qb[2], qb[3]);
  __m256 q[4];
  SlerpEight(qa, qb, t, q);
  const __m256 length = _mm256_sqrt_ps(_mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(q[0], q[0]), _mm256_mul_ps(q[1], q[1])), _mm256_mul_ps(q[2], q[2])),
      _mm256_mul_ps(q[3], q[3])));
  const __m256 inverse = _mm256_div_ps(Set8(1.0f), length);
  const __m256 some = _mm256_cmp_ps(length, _mm256_setzero_ps(), _CMP_GT_OS);
  for (__m256& c : q) c = Select8(some, _mm256_mul_ps(c, inverse), c);
  Transpose8(q[0], q[1], q[2], q[3]);
  const __m256 lane[4] = {_mm256_shuffle_ps(t, t, 0x00), _mm256_shuffle_ps(t, t, 0x55),
                          _mm256_shuffle_ps(t, t, 0xAA), _mm256_shuffle_ps(t, t, 0xFF)};
  for (int l = 0; l < 4; ++l) {
    StorePair(&out[j + l].rotation.w, &out[j + 4 + l].rotation.w, q[l]);
    StorePair(&out[j + l].translation.x, &out[j + 4 + l].translation.x,
              _mm256_add_ps(pa[l], _mm256_mul_ps(_mm256_sub_ps(pb[l], pa[l]), lane[l])));
  }
}

// The processor is asked once and the answer holds for the whole run. BlendEight must not be
// reached without this test, since its instructions fault on a processor that lacks them.
bool HasEightWide() {
  static const bool avx = __builtin_cpu_supports("avx");
  return avx;
}

// Limits the top only: 1.5 becomes 1, while a negative weight passes through unchanged.
float CapWeight(float w) { return w > 1.0f ? 1.0f : w; }

// The masked blends with the weight of joint j from weight(j).
template <typename WEIGHT>
void BlendMasked(const ANIM_JOINT* a, const ANIM_JOINT* b, uint64_t mask, const ANIM_JOINT_MAP* map,
                 const WEIGHT& weight, ANIM_JOINT* out) {
  // Works in groups of four slots. With mask 0x3F the first group is full and goes through a wide
  // blend if its kinds are 0, and joints 4 and 5 of the second are blended one at a time.
  const bool eight = HasEightWide();
  auto ordinary = [map](uint32_t j) {
    return !map || (map->rows[j].kind == 0 && map->rows[j + 1].kind == 0 && map->rows[j + 2].kind == 0 &&
                    map->rows[j + 3].kind == 0);
  };
  for (uint32_t j = 0; j < 64; j += 4) {
    const uint32_t bits = static_cast<uint32_t>(mask >> j) & 0xFu;
    if (!bits) continue;
    // A wide blend writes all four joints, so the group must be fully masked and of kind 0.
    // Otherwise it would overwrite slots the caller did not ask for, or mix weight pairs as if
    // they were floats.
    if (bits == 0xFu && ordinary(j)) {
      if (eight && j + 4 < 64 && ((mask >> (j + 4)) & 0xFu) == 0xFu && ordinary(j + 4)) {
        const float t[8] = {weight(j),     weight(j + 1), weight(j + 2), weight(j + 3),
                            weight(j + 4), weight(j + 5), weight(j + 6), weight(j + 7)};
        BlendEight(a, b, j, t, out);
        // Skips the second group of the pair, and the loop's own step skips the first.
        j += 4;
        continue;
      }
      BlendFour(a, b, j, _mm_setr_ps(weight(j), weight(j + 1), weight(j + 2), weight(j + 3)), out);
      continue;
    }
    for (uint32_t l = 0; l < 4; ++l) {
      if (!((bits >> l) & 1u)) continue;
      const uint32_t kind = KindOf(map, j + l);
      // Slots of higher kinds are passed over, so out keeps what it held there.
      if (kind <= 1) Anim_BlendJoint(&out[j + l], &a[j + l], &b[j + l], weight(j + l), kind == 1);
    }
  }
}

// Scaled time in 1/300 s, rounded half away from zero, as curve keys count.
int64_t CurveFrame(float tau) {
  // Clamping happens in double before the cast, which would be undefined out of range. The negated
  // test sends NaN to the lower limit. A time of 0.5 s gives 150.
  double scaled = std::round(static_cast<double>(tau) * 300.0);
  if (!(scaled >= -2147483648.0)) scaled = -2147483648.0;
  if (scaled > 2147483647.0) scaled = 2147483647.0;
  return static_cast<int64_t>(scaled);
}

// A curve key holds a signed time in its upper 24 bits and a value in its lowest byte: 0x00012C07
// is time 300, one second, with value 7.
int32_t CurveKeyTime(uint32_t key) { return static_cast<int32_t>(key) >> 8; }

// The keys of a bound curve channel: up to the first after key 0 at or past
// the clip's end, the one bind looked for.
uint32_t CurveKeyCount(const ANIM_CLIP* clip, const uint32_t* channel) {
  const int64_t end = CurveFrame(clip->duration * clip->time_scale);
  // Key 0 does not end the search even when it lies at the end time, so the result is at least 2.
  // With the end at 300 and keys at 0, 150, 310 and 450 it is 3. Nothing but a key at or past the
  // end stops the loop.
  uint32_t m = 1;
  while (CurveKeyTime(channel[m]) < end) ++m;
  return m + 1;
}

// ------------------------------------------------------- decoded keys
//
// At 30 keys a second and 60 frames, each key of a playing clip is decoded
// for about four frames running (as the first of a segment, then the
// second). Decoded keys are kept here by the address of their bytes, and a
// kept one answers only when everything the decode reads is the same: the
// clip's counts and flags, its masks, the joint map's rows and the key bytes
// themselves (so a clip freed and another loaded at the same place misses).
// It answers with the very halves the decode writes, so callers get the same
// bits either way. One thread keeps it; others decode every time.

constexpr uint32_t kKeptKeys = 256;
constexpr uint32_t kKeptKeyBytes = 384;  // 64 values of 6 bytes
// The slots a kept key has room for: 0 to 31, and the scratch slot stored as entry 32.
constexpr uint64_t kKeptSlots = 0xFFFFFFFFull | (1ull << ANIM_SCRATCH_SLOT);

struct KEPT_KEY {
  const uint8_t* key;  // null: empty
  uint32_t word_a, flags, rotation_mask, translation_mask;
  uint32_t joints_written;                  // J: slots 0..J-1 are written whole
  uint64_t rotation_past, translation_past;  // the halves written past them
  ANIM_JOINT_MAP_ROW rows[32];
  uint8_t bytes[kKeptKeyBytes];
  ANIM_JOINT joints[33];  // slots 0..31, then slot 63
};

// A key has one possible place here, given by KeptIndex, and a different key landing on it
// replaces what was there.
KEPT_KEY kept_keys[kKeptKeys];
// Set by the first thread that asks and not cleared again, so the tables have one owner for the
// whole run and need no lock.
std::atomic<int> kept_keys_claimed{0};
thread_local int8_t keeps_keys = 0;  // 1: this thread keeps them, -1: not

bool KeepsKeys() {
  // The exchange returns 0 to exactly one thread. The answer is stored per thread, so the shared
  // flag is touched once by each.
  if (keeps_keys == 0) keeps_keys = kept_keys_claimed.exchange(1) == 0 ? 1 : -1;
  return keeps_keys > 0;
}

// A multiplicative hash of the address. The shift by 56 leaves eight bits, 0 to 255, which must
// match kKeptKeys if that changes.
uint32_t KeptIndex(const uint8_t* key) {
  return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(key) >> 2) * 0x9E3779B97F4A7C15ull >> 56);
}

// Just the two flags that alter how key bytes are decoded. Clips that differ in other flags can
// share a kept key.
uint32_t KeptFlags(const ANIM_CLIP* clip) { return clip->word_b & (ANIM_CLIP_COMPACT | ANIM_CLIP_MIRRORED); }

// The decode map reads rows for joints 0 to 31 at most, so later rows cannot change a decoded key
// and are left out of the comparison.
uint32_t MapRows(const ANIM_CLIP* clip) {
  const uint32_t joints = Anim_ClipJointCount(clip);
  return joints < 32 ? joints : 32;
}

uint32_t KeyBytes(const ANIM_CLIP* clip) {
  return (Anim_ClipRotationCount(clip) + Anim_ClipTranslationCount(clip)) * ValueBytes(clip);
}

uint32_t KeptSlot(uint32_t j) { return j < 32 ? j : 32; }

// Copies the written halves from one pose layout to the other: slots
// 0..J-1, which the decode writes whole, as one block, then the halves it
// writes past them.
template <bool kToKept>
void CopyHalves(const KEPT_KEY& e, ANIM_JOINT* pose, ANIM_JOINT* kept) {
  if (kToKept) std::memcpy(kept, pose, e.joints_written * sizeof *pose);
  else std::memcpy(pose, kept, e.joints_written * sizeof *pose);
  // Moves only the rotation of these slots, so their translation in the caller's pose stays as it
  // was, just as after a fresh decode. The second loop does the reverse.
  for (uint64_t bits = e.rotation_past; bits; bits &= bits - 1) {
    const uint32_t j = static_cast<uint32_t>(__builtin_ctzll(bits));
    if (kToKept) kept[KeptSlot(j)].rotation = pose[j].rotation;
    else pose[j].rotation = kept[KeptSlot(j)].rotation;
  }
  for (uint64_t bits = e.translation_past; bits; bits &= bits - 1) {
    const uint32_t j = static_cast<uint32_t>(__builtin_ctzll(bits));
    if (kToKept) kept[KeptSlot(j)].translation = pose[j].translation;
    else pose[j].translation = kept[KeptSlot(j)].translation;
  }
}

// The slots Anim_DecodeKeyPose writes: 0..J-1 whole, each value's slot, and
// slot 63 for the empty lanes of a last group of four.
uint64_t WrittenSlots(const uint8_t* slots, uint32_t count, uint32_t joints) {
  // Shifting a 64-bit one by 64 is undefined, hence the separate case. For 20 joints the result is
  // 0xFFFFF.
  uint64_t bits = joints >= 64 ? ~0ull : (1ull << joints) - 1;
  for (uint32_t i = 0; i < count; ++i) bits |= 1ull << slots[i];
  // Six values make a full group and one with two empty lanes, and those lanes write the scratch
  // slot.
  if (count % 4) bits |= 1ull << ANIM_SCRATCH_SLOT;
  return bits;
}

// Decodes key k of clip into out, from the kept keys where they hold it;
// decode is the clip's decode map, built the first time it is needed.
void DecodeKey(ANIM_JOINT* out, const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, uint32_t k, ANIM_DECODE_MAP* decode,
               bool* built) {
  const uint8_t* key = KeyPose(clip, k);
  // The two keys of one sample share the decode map and this flag, so the map is built once at
  // most, and not at all when both keys are found in the table.
  auto build = [&] {
    if (!*built) Anim_BuildDecodeMap(clip, map, decode);
    *built = true;
  };
  const uint32_t size = KeyBytes(clip);
  // These keys are decoded without touching the table. KeepsKeys comes last, so a thread does not
  // claim the tables for a key that could not be kept anyway.
  if (size == 0 || size > kKeptKeyBytes || !key || !KeepsKeys()) {
    build();
    Anim_DecodeKeyPose(out, clip, key, decode);
    return;
  }
  const ANIM_JOINT_MAP* rows = map ? map : &kIdentityMap;
  const uint32_t n = MapRows(clip);
  KEPT_KEY& e = kept_keys[KeptIndex(key)];
  // The map is compared by the content of its rows, not by its address, so a map edited in place
  // misses. The byte comparisons come last because they cost most.
  if (e.key == key && e.word_a == clip->word_a && e.flags == KeptFlags(clip) &&
      e.rotation_mask == clip->rotation_mask && e.translation_mask == clip->translation_mask &&
      std::memcmp(e.rows, rows->rows, n * sizeof e.rows[0]) == 0 && std::memcmp(e.bytes, key, size) == 0) {
    CopyHalves<false>(e, out, e.joints);
    return;
  }
  build();
  Anim_DecodeKeyPose(out, clip, key, decode);
  const uint32_t joints = Anim_ClipJointCount(clip);
  const uint64_t rotation = WrittenSlots(decode->rotation, Anim_ClipRotationCount(clip), joints);
  const uint64_t translation = WrittenSlots(decode->translation, Anim_ClipTranslationCount(clip), joints);
  // The record has no room for slots 32 to 62, so a clip with more than 32 joints, or a map row
  // that points there, is not kept. The caller already has its decoded pose, and the old record
  // stays valid.
  if ((rotation | translation) & ~kKeptSlots) return;
  e.key = key;
  e.word_a = clip->word_a;
  e.flags = KeptFlags(clip);
  e.rotation_mask = clip->rotation_mask;
  e.translation_mask = clip->translation_mask;
  const uint64_t whole = joints >= 64 ? ~0ull : (1ull << joints) - 1;
  e.joints_written = joints;
  // Slots below the joint count are copied whole, so just the ones past it need their written half
  // noted.
  e.rotation_past = rotation & ~whole;
  e.translation_past = translation & ~whole;
  std::memcpy(e.rows, rows->rows, n * sizeof e.rows[0]);
  std::memcpy(e.bytes, key, size);
  CopyHalves<true>(e, out, e.joints);
}


// ------------------------------------------------------- kept samples
//
// Court-side actors that share a clip play it in step, so most samples of a
// frame repeat one taken a moment before: the same clip, keys, fraction,
// masks and map. A kept sample answers only when everything the sample reads
// is the same (the clip's words and masks, the map's rows, both keys' bytes
// and the root headings the root translation turns by) and gives back the
// very joints the sample wrote, no others. Samples that read curve
// channels, or that turn a root joint the blend leaves alone, are not kept.
// The thread that keeps the decoded keys keeps these.

constexpr uint32_t kKeptSamples = 128;

// Holds everything a sample read, next to its result. The fraction is stored as raw bits, because
// a neighbouring fraction would give other joints.
struct KEPT_SAMPLE {
  const ANIM_CLIP* clip;  // null: empty
  const ANIM_JOINT_MAP* map;
  const uint8_t* keys[2];
  uint32_t k, k1, u_bits, mask_low, mask_high;
  uint32_t word_a, word_b, rotation_mask, translation_mask;
  int32_t headings[2];
  uint64_t written;
  ANIM_JOINT_MAP_ROW rows[ANIM_POSE_JOINTS];
  uint8_t bytes[2][kKeptKeyBytes];
  ANIM_JOINT joints[ANIM_POSE_JOINTS];
};

KEPT_SAMPLE kept_samples[kKeptSamples];

// What one sample reads and writes, worked out before it is taken.
struct SAMPLE_KEY {
  const ANIM_CLIP* clip;
  const ANIM_JOINT_MAP* map;
  const uint8_t* keys[2];
  uint32_t k, k1, u_bits, mask_low, mask_high, size;
  int32_t headings[2];
};

// The second key and the upper mask are left out of the hash. SameSample compares them, so leaving
// them out can cause a collision but not a wrong answer. The shift by 57 leaves 0 to 127, matching
// kKeptSamples.
uint32_t KeptSampleIndex(const SAMPLE_KEY& s) {
  uint64_t h = reinterpret_cast<uintptr_t>(s.clip) >> 3;
  h = (h ^ s.k) * 0x9E3779B97F4A7C15ull;
  h = (h ^ s.u_bits) * 0x9E3779B97F4A7C15ull;
  h = (h ^ s.mask_low ^ (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s.map)) << 7)) * 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(h >> 57);
}

// Whether a masked slot past the clip's joints samples a curve channel (the
// others are cleared).
bool ReadsCurve(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, uint64_t past, uint32_t joints) {
  const uint32_t curves = Anim_ClipCurveCount(clip);
  if (!past || !curves) return false;
  KZPTR32<const uint32_t>* channels = Anim_GetCurveChannels(clip);
  for (uint64_t bits = past; bits; bits &= bits - 1) {
    const uint32_t j = static_cast<uint32_t>(__builtin_ctzll(bits));
    // Curve channels are numbered from the first slot past the joints: with 20 joints, a row whose
    // slot is 23 reads channel 3. Anim_SamplePose uses the same rule, and the two must agree.
    const int32_t c = static_cast<int32_t>(map ? map->rows[j].slot : j) - static_cast<int32_t>(joints);
    // A missing channel means the slot is cleared, which does not depend on time, so such a sample
    // can still be kept.
    if (c >= 0 && static_cast<uint32_t>(c) < curves && channels[c].get()) return true;
  }
  return false;
}

// An empty record has a null clip and so matches no sample. All 64 map rows are compared here,
// unlike for a kept key, because the blend and the curve slots look at rows past the joints as
// well.
bool SameSample(const KEPT_SAMPLE& e, const SAMPLE_KEY& s) {
  const ANIM_CLIP* clip = s.clip;
  const ANIM_JOINT_MAP* rows = s.map ? s.map : &kIdentityMap;
  return e.clip == clip && e.map == s.map && e.k == s.k && e.k1 == s.k1 && e.u_bits == s.u_bits &&
         e.mask_low == s.mask_low && e.mask_high == s.mask_high && e.keys[0] == s.keys[0] &&
         e.keys[1] == s.keys[1] && e.word_a == clip->word_a && e.word_b == clip->word_b &&
         e.rotation_mask == clip->rotation_mask && e.translation_mask == clip->translation_mask &&
         e.headings[0] == s.headings[0] && e.headings[1] == s.headings[1] &&
         std::memcmp(e.rows, rows->rows, sizeof e.rows) == 0 && std::memcmp(e.bytes[0], s.keys[0], s.size) == 0 &&
         std::memcmp(e.bytes[1], s.keys[1], s.size) == 0;
}

// Run by run of neighbouring slots (most samples write one).
void CopyWritten(uint64_t written, const ANIM_JOINT* from, ANIM_JOINT* to) {
  while (written) {
    const uint32_t j = static_cast<uint32_t>(__builtin_ctzll(written));
    // The lowest clear bit after the shift gives the length of the run. For 0b110111 the loop
    // copies slots 0 to 2 and then 4 and 5. The value is zero only when all 64 slots were written,
    // and the run is 64 then.
    const uint64_t rest = ~(written >> j);
    const uint32_t n = rest ? static_cast<uint32_t>(__builtin_ctzll(rest)) : 64u - j;
    std::memcpy(&to[j], &from[j], n * sizeof *to);
    // Ends the loop when a run reaches slot 63, which also avoids shifting by 64.
    written = n + j >= 64 ? 0 : written & ~((((1ull << n) - 1)) << j);
  }
}

void KeepSample(KEPT_SAMPLE& e, const SAMPLE_KEY& s, uint64_t written, const ANIM_JOINT* out) {
  const ANIM_CLIP* clip = s.clip;
  e.clip = clip;
  e.map = s.map;
  e.keys[0] = s.keys[0];
  e.keys[1] = s.keys[1];
  e.k = s.k;
  e.k1 = s.k1;
  e.u_bits = s.u_bits;
  e.mask_low = s.mask_low;
  e.mask_high = s.mask_high;
  e.word_a = clip->word_a;
  e.word_b = clip->word_b;
  e.rotation_mask = clip->rotation_mask;
  e.translation_mask = clip->translation_mask;
  e.headings[0] = s.headings[0];
  e.headings[1] = s.headings[1];
  e.written = written;
  std::memcpy(e.rows, (s.map ? s.map : &kIdentityMap)->rows, sizeof e.rows);
  std::memcpy(e.bytes[0], s.keys[0], s.size);
  std::memcpy(e.bytes[1], s.keys[1], s.size);
  // Slots outside the written set keep joints of older samples in this record, so they must be
  // read back through its written bits alone.
  CopyWritten(written, out, e.joints);
}

}  // namespace anim_pose_local

const ANIM_JOINT_MAP* Anim_GetIdentityJointMap() { return &anim_pose_local::kIdentityMap; }

void Anim_BuildDecodeMap(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, ANIM_DECODE_MAP* out) {
  // Entries past the stored values point at the scratch slot, so a lane without a value has a
  // harmless target.
  std::memset(out, ANIM_SCRATCH_SLOT, sizeof *out);
  if (!map) map = &anim_pose_local::kIdentityMap;
  const int mirrored = (clip->word_b & ANIM_CLIP_MIRRORED) != 0;
  uint32_t r = 0, t = 0;
  for (uint32_t j = 0; j < Anim_ClipJointCount(clip); ++j) {
    uint8_t slot = mirrored ? map->rows[j].mirrored_slot : map->rows[j].slot;
    if (slot > ANIM_SCRATCH_SLOT) slot = ANIM_SCRATCH_SLOT;
    if (j >= 32) break;  // the masks name joints 0..31 only
    // The i-th set bit of the mask owns the i-th stored value: mask 0b1011 assigns values 0, 1 and
    // 2 to joints 0, 1 and 3. The value index therefore moves on only when the bit is set.
    if ((clip->rotation_mask >> j) & 1u) out->rotation[r++] = slot;
    if ((clip->translation_mask >> j) & 1u) out->translation[t++] = slot;
  }
}

// Slots below the joint count come out complete, as the identity where the key stores nothing.
// Past that count a slot gets just the half a value maps to it, and the rest of out is left as it
// was.
void Anim_DecodeKeyPose(ANIM_JOINT* out, const ANIM_CLIP* clip, const uint8_t* key, const ANIM_DECODE_MAP* map) {
  using namespace anim_pose_local;
  const uint32_t joints = Anim_ClipJointCount(clip);
  for (uint32_t j = 0; j < joints; ++j) out[j] = kIdentity;
  const uint32_t rotations = Anim_ClipRotationCount(clip);
  const uint32_t translations = Anim_ClipTranslationCount(clip);
  const int compact = (clip->word_b & ANIM_CLIP_COMPACT) != 0;
  const int mirrored = (clip->word_b & ANIM_CLIP_MIRRORED) != 0;
  const uint32_t stride = ValueBytes(clip);
  for (uint32_t i = 0; i < rotations; i += 4) {
    FOUR_VALUES v(key + i * stride, rotations - i, stride);
    DecodeRotations(v, compact, mirrored, map->rotation, i, rotations, out);
  }
  const uint8_t* base = key + rotations * stride;
  for (uint32_t i = 0; i < translations; i += 4) {
    FOUR_VALUES v(base + i * stride, translations - i, stride);
    DecodeTranslations(v, compact, mirrored, map->translation, i, translations, out);
  }
}

// Masked joints below the clip's joint count are blended from two keys, and masked slots past it
// are sampled from curves or cleared. Unmasked slots and blended slots of kinds above 1 keep their
// content, with the root turn at the end as the one exception.
void Anim_SamplePose(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, float t, uint32_t mask_low,
                     uint32_t mask_high, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k1, &u);

  const uint32_t joints = Anim_ClipJointCount(clip);
  const uint64_t joint_bits = joints >= 64 ? ~0ull : (1ull << joints) - 1;
  const uint64_t mask = ((static_cast<uint64_t>(mask_high) << 32) | mask_low);
  // A clip without joints has no root joint to turn.
  const int turn = joints > 0 && (clip->translation_mask & 1u) && (mask_low & 1u) &&
                   !(clip->word_b & ANIM_CLIP_NO_ROOT_HEADING);
  int32_t hk = 0, hk1 = 0;
  if (turn) {
    hk = Anim_RootKeyHeading(clip, k);
    hk1 = Anim_RootKeyHeading(clip, k1);
  }
  // The decode fills a and b completely only below the joint count, and above it they may hold
  // garbage. Cutting the mask here keeps the blend away from that.
  const uint64_t blend = mask & joint_bits;

  KEPT_SAMPLE* kept = nullptr;
  SAMPLE_KEY key;
  const uint32_t size = KeyBytes(clip);
  // If the blend leaves slot 0 alone, the turn at the end acts on whatever the caller had there,
  // so the result is not a function of the clip alone. Curves are read by time, and their bytes
  // are not in the record.
  if (size <= kKeptKeyBytes && KeepsKeys() && !(turn && KindOf(map, 0) > 1) &&
      !ReadsCurve(clip, map, mask & ~joint_bits, joints)) {
    const uint8_t* keys = clip->key_poses.get();
    if (keys) {
      const uint64_t stride =
          (static_cast<uint64_t>(Anim_ClipRotationCount(clip)) + Anim_ClipTranslationCount(clip)) * ValueBytes(clip);
      key.keys[0] = keys + k * stride;
      key.keys[1] = keys + k1 * stride;
      key.clip = clip;
      key.map = map;
      key.k = k;
      key.k1 = k1;
      // Copied as bits, so equality is exact and the fraction can enter the hash as an integer.
      std::memcpy(&key.u_bits, &u, sizeof u);
      key.mask_low = mask_low;
      key.mask_high = mask_high;
      key.size = size;
      key.headings[0] = hk;
      key.headings[1] = hk1;
      kept = &kept_samples[KeptSampleIndex(key)];
      // The same map rows, masks and joint count: the same slots written.
      if (SameSample(*kept, key)) {
        CopyWritten(kept->written, kept->joints, out);
        return;
      }
    }
  }

  ANIM_DECODE_MAP decode;
  bool built = false;
  ANIM_JOINT a[ANIM_POSE_JOINTS], b[ANIM_POSE_JOINTS];
  DecodeKey(a, clip, map, k, &decode, &built);
  DecodeKey(b, clip, map, k1, &decode, &built);

  // Brings the second key's root translation into the first key's heading so both blend in one
  // frame, and the result is then turned to the heading in between. With headings 0 and 1000 and u
  // = 0.25 the turns are 1000 and -250. At u = 1 they cancel and the second key comes out
  // unchanged.
  if (turn) TurnTranslation(&b[0].translation, hk1 - hk);
  Anim_BlendPoseMasked(a, b, static_cast<uint32_t>(blend), static_cast<uint32_t>(blend >> 32), map, u, out);
  if (turn) TurnTranslation(&out[0].translation, Truncate(u * static_cast<float>(hk - hk1)));

  // Curve channels, each read no further than its last key: the first at or
  // past the clip's end, which bind saw inside the block.
  const uint32_t curves = Anim_ClipCurveCount(clip);
  KZPTR32<const uint32_t>* channels = Anim_GetCurveChannels(clip);
  // Curve times count in scaled seconds, and CurveKeyCount scales the clip's end in the same way.
  const float tau = t * clip->time_scale;
  for (uint32_t j = joints; j < 64; ++j) {
    // The kind is not looked at here, so a masked slot past the joints is written whatever its
    // kind. The set of written slots below starts from the same bits.
    if (!((mask >> j) & 1u)) continue;
    const int32_t c = static_cast<int32_t>(map ? map->rows[j].slot : j) - static_cast<int32_t>(joints);
    const uint32_t* channel = c >= 0 && static_cast<uint32_t>(c) < curves ? channels[c].get() : nullptr;
    if (channel)
      Anim_SampleCurveChannel(channel, CurveKeyCount(clip, channel), tau, &out[j]);
    else
      std::memset(&out[j], 0, sizeof out[j]);
  }
  if (kept) {
    // The blend wrote the masked joints of kinds 0 and 1; the masked slots
    // past the joints were sampled or cleared.
    uint64_t written = mask & ~joint_bits;
    for (uint64_t bits = blend; bits; bits &= bits - 1) {
      const uint32_t j = static_cast<uint32_t>(__builtin_ctzll(bits));
      if (KindOf(map, j) <= 1) written |= 1ull << j;
    }
    KeepSample(*kept, key, written, out);
  }
}

void Anim_SampleKeyPose(const ANIM_CLIP* clip, uint32_t key, uint32_t mask_low, uint32_t mask_high,
                        const ANIM_JOINT_MAP* map, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  // A key past the last one leaves out untouched, so the caller decides what it stands for.
  if (key >= Anim_ClipKeyCount(clip)) return;
  ANIM_DECODE_MAP decode;
  Anim_BuildDecodeMap(clip, map, &decode);
  // Slots past the clip's joints that the map leaves unwritten read as identity.
  ANIM_JOINT scratch[ANIM_POSE_JOINTS];
  for (ANIM_JOINT& j : scratch) j = kIdentity;
  Anim_DecodeKeyPose(scratch, clip, KeyPose(clip, key), &decode);
  for (uint32_t j = 0; j < 64; ++j) {
    if (!Bit(mask_low, mask_high, j)) continue;
    const uint32_t kind = KindOf(map, j);
    // Ordinary joints take the decoded value, weight-pair slots become an empty list, and higher
    // kinds keep what out held.
    if (kind == 0)
      out[j] = scratch[j];
    else if (kind == 1)
      std::memset(&out[j], 0, sizeof out[j]);
  }
}

// Reads the two keys around t for one named channel and returns the fraction between them, leaving
// the blend to the caller.
float Anim_SampleNamedKeys(const ANIM_CLIP* clip, int32_t channel, float t, const ANIM_JOINT_MAP* map,
                           ANIM_NAMED_KEY* key0, ANIM_NAMED_KEY* key1) {
  using namespace anim_pose_local;
  const ANIM_NAMED_CHANNEL* entry = Anim_GetNamedChannelEntry(clip, channel);
  // An unknown channel gives two identities with slot -1 and fraction 0, so a caller that blends
  // them gets the identity.
  if (!entry) {
    *key0 = *key1 = {kIdentity, -1};
    return 0.0f;
  }
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k1, &u);
  const int32_t count = Anim_GetNamedChannelCount(clip);
  // The keys follow a 4-byte count and 8 bytes per channel entry, one channel after another at 12
  // bytes a key. With 3 channels and 10 keys in the clip, key 4 of channel 1 is at 28 + 14 * 12 =
  // 196.
  const uint8_t* keys = reinterpret_cast<const uint8_t*>(clip->named_channels.get()) + 4 + 8ull * count;
  const uint64_t first = static_cast<uint64_t>(channel) * Anim_ClipKeyCount(clip);
  int16_t v0[6], v1[6];
  std::memcpy(v0, keys + (first + k) * 12, 12);
  std::memcpy(v1, keys + (first + k1) * 12, 12);
  key0->joint = NamedKey(v0);
  key1->joint = NamedKey(v1);
  int32_t slot = entry->joint;
  if (slot >= ANIM_POSE_JOINTS) slot = ANIM_SCRATCH_SLOT;  // bind refuses these
  // A negative joint is passed through unmapped, since it cannot index the map.
  if (slot >= 0) {
    const ANIM_JOINT_MAP* m = map ? map : &kIdentityMap;
    slot = (clip->word_b & ANIM_CLIP_MIRRORED) ? m->rows[slot].mirrored_slot : m->rows[slot].slot;
  }
  key0->slot = key1->slot = slot;
  // The same sign changes the key decode makes for a mirrored clip.
  if (clip->word_b & ANIM_CLIP_MIRRORED) {
    for (ANIM_NAMED_KEY* key : {key0, key1}) {
      key->joint.rotation.y = -key->joint.rotation.y;
      key->joint.rotation.z = -key->joint.rotation.z;
      key->joint.translation.x = -key->joint.translation.x;
    }
  }
  return u;
}

// Uses the identity map, so the slot is the channel's own joint number. The rotation gets no
// normalising step after the slerp, unlike in Anim_BlendJoint.
void Anim_SampleChannelTransform(const ANIM_CLIP* clip, int32_t channel, float t, ANIM_NAMED_KEY* out) {
  ANIM_NAMED_KEY a, b;
  const float u = Anim_SampleNamedKeys(clip, channel, t, nullptr, &a, &b);
  Util_SlerpQuaternions(&out->joint.rotation, &a.joint.rotation, &b.joint.rotation, u);
  const KZVECTOR4& p = a.joint.translation;
  const KZVECTOR4& q = b.joint.translation;
  out->joint.translation = {p.x + (q.x - p.x) * u, p.y + (q.y - p.y) * u, p.z + (q.z - p.z) * u, 1.0f};
  out->slot = a.slot;
}

// Writes the joint's bytes as weight and value pairs, with weights summing to 255. A weight of
// zero ends such a list, so the cleared rest reads as empty.
void Anim_SampleCurveChannel(const uint32_t* channel, uint32_t key_count, float tau, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  std::memset(out, 0, sizeof *out);
  if (key_count == 0) return;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
  if (key_count == 1) {
    bytes[0] = 255;
    bytes[1] = static_cast<uint8_t>(channel[0]);
    return;
  }
  const int64_t f = CurveFrame(tau);
  auto time = [&](uint32_t i) { return static_cast<int64_t>(CurveKeyTime(channel[i])); };
  // The walk stops at the last but one key, so key k + 1 always exists. A time before the first
  // key stays at k = 0.
  uint32_t k = 0;
  while (k + 2 < key_count && time(k + 1) < f) ++k;
  const uint8_t v0 = static_cast<uint8_t>(channel[k]), v1 = static_cast<uint8_t>(channel[k + 1]);
  // Two pairs with one value must not be written, since Anim_BlendWeightPairs takes a value once
  // per list and would lose the second weight.
  if (v0 == v1) {
    bytes[0] = 255;
    bytes[1] = v0;
    return;
  }
  // Outside the keys the nearer key holds alone.
  const int64_t span = time(k + 1) - time(k);
  // With value 3 at time 0 and value 9 at 300, a tau of 0.25 s is 75 and r is 63, giving 192 for
  // value 3 and 63 for value 9. Two keys at one time give the later one full weight.
  int64_t r = span > 0 ? (f - time(k)) * 255 / span : 255;
  if (r < 0) r = 0;
  if (r > 255) r = 255;
  // The heavier pair goes first. At the ends the zero weight therefore lands in the second pair,
  // where it ends the list instead of hiding the pair behind it.
  if (r < 128) {
    bytes[0] = static_cast<uint8_t>(255 - r);
    bytes[1] = v0;
    bytes[2] = static_cast<uint8_t>(r);
    bytes[3] = v1;
  } else {
    bytes[0] = static_cast<uint8_t>(r);
    bytes[1] = v1;
    bytes[2] = static_cast<uint8_t>(255 - r);
    bytes[3] = v0;
  }
}

void Anim_PackJoint(const ANIM_JOINT* joint, ANIM_PACKED_JOINT* out, int32_t raw) {
  using namespace anim_pose_local;
  if (raw) {
    // Only the first sizeof *out bytes of a weight-pair joint are stored. Unpacking clears the
    // rest, so pairs behind them are lost.
    std::memcpy(out, joint, sizeof *out);
    return;
  }
  float q[4] = {joint->rotation.w, joint->rotation.x, joint->rotation.y, joint->rotation.z};
  uint32_t m = 0;
  for (uint32_t i = 1; i < 4; ++i)
    if (std::fabs(q[i]) > std::fabs(q[m])) m = i;
  // A quaternion and its negative are the same rotation. The largest component is not stored and
  // is rebuilt as a positive root, so it has to be positive here.
  if (q[m] < 0.0f)
    for (float& c : q) c = -c;
  for (uint32_t i = 0; i < 3; ++i) {
    // For a unit quaternion these three stay within 0.7071, about 16119 steps, so they fit the
    // signed 15 bits that the mask on the next step keeps.
    const int32_t v = static_cast<int32_t>(std::round(q[(m + 1 + i) & 3] * (524288.0f / 23.0f)));
    out->rotation[i] = static_cast<int16_t>(static_cast<uint16_t>(v & 0x7FFF));
  }
  // The index of the dropped component is split over the free top bits of the first two halves,
  // the upper bit first, as FullRotation reads it. For m = 2 just the first is set.
  out->rotation[0] = static_cast<int16_t>(static_cast<uint16_t>(out->rotation[0]) | ((m >> 1) << 15));
  out->rotation[1] = static_cast<int16_t>(static_cast<uint16_t>(out->rotation[1]) | ((m & 1u) << 15));
  // Sixteenths in an int16 reach from -2048 to just under 2048, and values beyond saturate.
  out->translation[0] = RoundToInt16(joint->translation.x * 16.0f);
  out->translation[1] = RoundToInt16(joint->translation.y * 16.0f);
  out->translation[2] = RoundToInt16(joint->translation.z * 16.0f);
}

void Anim_UnpackJoint(ANIM_JOINT* out, const ANIM_PACKED_JOINT* packed, int32_t raw) {
  if (raw) {
    std::memset(out, 0, sizeof *out);
    std::memcpy(out, packed, sizeof *packed);
    return;
  }
  int16_t v[6];
  std::memcpy(v, packed, sizeof v);
  *out = anim_pose_local::NamedKey(v);
}

void Anim_PackPose(const ANIM_JOINT* joints, ANIM_PACKED_JOINT* out, int32_t count, const ANIM_JOINT_MAP* map) {
  for (int32_t i = 0; i < count && i < ANIM_POSE_JOINTS; ++i)
    Anim_PackJoint(&joints[i], &out[i], anim_pose_local::KindOf(map, static_cast<uint32_t>(i)) != 0);
}

// The packed data does not say which joints were stored raw, so this needs the same map kinds that
// Anim_PackPose was given. Counts above 64 are cut in both.
void Anim_UnpackPose(ANIM_JOINT* out, const ANIM_PACKED_JOINT* packed, int32_t count, const ANIM_JOINT_MAP* map) {
  for (int32_t i = 0; i < count && i < ANIM_POSE_JOINTS; ++i)
    Anim_UnpackJoint(&out[i], &packed[i], anim_pose_local::KindOf(map, static_cast<uint32_t>(i)) != 0);
}

// For unit quaternions the result is 0 for equal rotations, also when one has the opposite sign,
// and 1 for rotations half a turn apart.
float Anim_QuatDistance(const KZQUATERNION* a, const KZQUATERNION* b, int32_t zero) {
  if (zero) return 0.0f;
  return 1.0f - std::fabs(a->w * b->w + a->x * b->x + a->y * b->y + a->z * b->z);
}

void Anim_BlendJoint(ANIM_JOINT* out, const ANIM_JOINT* a, const ANIM_JOINT* b, float w, int32_t pairs) {
  if (pairs) {
    Anim_BlendWeightPairs(w, out, a, b);
    return;
  }
  // Both translations are copied before anything is written, so out may be a or b.
  const KZVECTOR4 p = a->translation, q = b->translation;
  Util_SlerpQuaternions(&out->rotation, &a->rotation, &b->rotation, w);
  anim_pose_local::Normalise(&out->rotation);
  out->translation = {p.x + (q.x - p.x) * w, p.y + (q.y - p.y) * w, p.z + (q.z - p.z) * w, p.w + (q.w - p.w) * w};
}

// Blends two lists of up to eight weight and value byte pairs. Values in both lists have their
// weights mixed, others are scaled by their own side's share. Pairs {255, 3} and {255, 9} at w =
// 0.25 give {191, 3} and {64, 9}.
void Anim_BlendWeightPairs(float w, ANIM_JOINT* out, const ANIM_JOINT* a, const ANIM_JOINT* b) {
  // Working on copies allows out to be one of the inputs, as it is cleared before the result is
  // written.
  uint8_t pa[16], pb[16];
  std::memcpy(pa, a, 16);
  std::memcpy(pb, b, 16);
  auto length = [](const uint8_t* p) {
    int n = 0;
    while (n < 8 && p[2 * n] != 0) ++n;
    return n;
  };
  const int na = length(pa), nb = length(pb);
  // The pair with the smallest value above previous, -1 when none.
  auto next = [](const uint8_t* p, int n, int previous) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (p[2 * i + 1] > previous && (best < 0 || p[2 * i + 1] < p[2 * best + 1])) best = i;
    return best;
  };
  struct MERGED {
    float weight;
    uint8_t value;
  } merged[16];
  // The lists are walked in rising order of value, and previous starts below 0 so that value 0 is
  // found. Two lists of eight can give 16 entries, the size of the array.
  int count = 0, previous = -1;
  for (;;) {
    const int ia = next(pa, na, previous), ib = next(pb, nb, previous);
    if (ia < 0 && ib < 0) break;
    // An exhausted list counts as 256, above any byte, so the other list is taken.
    const int va = ia >= 0 ? pa[2 * ia + 1] : 256, vb = ib >= 0 ? pb[2 * ib + 1] : 256;
    MERGED m;
    if (va == vb) {
      m = {(1.0f - w) * pa[2 * ia] + w * pb[2 * ib], static_cast<uint8_t>(va)};
    } else if (va < vb) {
      m = {(1.0f - w) * pa[2 * ia], static_cast<uint8_t>(va)};
    } else {
      m = {w * pb[2 * ib], static_cast<uint8_t>(vb)};
    }
    merged[count++] = m;
    previous = m.value;
  }
  std::memset(out, 0, sizeof *out);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
  int sum = 0;
  // The heaviest entries are written first, and anything past the eighth is dropped without giving
  // its weight to the others.
  for (int n = 0; n < 8; ++n) {
    int best = -1;
    for (int i = 0; i < count; ++i)
      if (merged[i].weight > 0.0f && (best < 0 || merged[i].weight > merged[best].weight)) best = i;
    if (best < 0) break;
    int weight = static_cast<int>(merged[best].weight + 0.5f);
    // Rounding up several weights could push the sum past 255, and the cut falls on the lighter
    // entries because they come last.
    if (weight > 255 - sum) weight = 255 - sum;
    // The entries come in falling order, so once one rounds to zero the rest would too.
    if (weight <= 0) break;
    bytes[2 * n] = static_cast<uint8_t>(weight);
    bytes[2 * n + 1] = merged[best].value;
    sum += weight;
    merged[best].weight = 0.0f;
  }
}

void Anim_BlendPoseMasked(const ANIM_JOINT* a, const ANIM_JOINT* b, uint32_t mask_low, uint32_t mask_high,
                          const ANIM_JOINT_MAP* map, float w, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  const float capped = CapWeight(w);
  BlendMasked(a, b, Mask64(mask_low, mask_high), map, [capped](uint32_t) { return capped; }, out);
}

void Anim_BlendPosePerJoint(const ANIM_JOINT* a, const ANIM_JOINT* b, uint32_t mask_low, uint32_t mask_high,
                            const ANIM_JOINT_MAP* map, const float* weights, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  // The weights are indexed by joint, so the array must reach as far as the highest masked joint.
  BlendMasked(a, b, Mask64(mask_low, mask_high), map, [weights](uint32_t j) { return CapWeight(weights[j]); }, out);
}

void Anim_PoseToMatrices(KZMATRIX* out, const ANIM_JOINT* joints, int32_t count) {
  // The rotations side by side, so that the conversion takes four at once.
  KZQUATERNION rotations[ANIM_POSE_JOINTS];
  // Counts above 64 are handled in batches that reuse the buffer.
  for (int32_t first = 0; first < count; first += ANIM_POSE_JOINTS) {
    const int32_t n = count - first < ANIM_POSE_JOINTS ? count - first : ANIM_POSE_JOINTS;
    for (int32_t i = 0; i < n; ++i) rotations[i] = joints[first + i].rotation;
    Util_QuaternionsToMatrices(rotations, n, &out[first]);
  }
  // The translation goes into row 3 in a second pass, after the rotations of all batches were
  // converted.
  for (int32_t i = 0; i < count; ++i) {
    const KZVECTOR4& t = joints[i].translation;
    out[i].m[3][0] = t.x;
    out[i].m[3][1] = t.y;
    out[i].m[3][2] = t.z;
    out[i].m[3][3] = 1.0f;
  }
}

void Anim_BlendKeyPoses(const ANIM_CLIP* clip, const uint8_t* list, uint32_t mask_low, uint32_t mask_high,
                        const ANIM_JOINT_MAP* map, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  for (uint32_t j = 0; j < 64; ++j)
    if (Bit(mask_low, mask_high, j) && KindOf(map, j) <= 1) out[j] = kIdentity;
  // The identity's share is what the eight weight bytes leave of 255.
  float c = 255.0f;
  // Adds up a running mean. Weights 100 and 55 leave the identity 100: the first key raises c to
  // 200 and blends at 0.5, the second raises it to 255 and blends at 55 / 255. The final shares
  // are 100, 100 and 55 of 255.
  for (int i = 0; i < 8; ++i) c -= list[2 * i];
  for (int i = 0; i < 8 && list[2 * i] != 0; ++i) {
    const uint8_t v = list[2 * i];
    // A key the clip lacks blends in as the identity.
    ANIM_JOINT scratch[ANIM_POSE_JOINTS];
    for (ANIM_JOINT& j : scratch) j = kIdentity;
    Anim_SampleKeyPose(clip, list[2 * i + 1], mask_low, mask_high, map, scratch);
    c += v;
    // The pose so far is both input and output. If the identity had no share, the first weight is
    // v / v = 1 and replaces it completely.
    Anim_BlendPoseMasked(out, scratch, mask_low, mask_high, map, v / c, out);
  }
}

void Anim_CopyPoseNormalized(const ANIM_PLAYER* player, ANIM_JOINT* out, const ANIM_JOINT* pose, uint32_t mask) {
  using namespace anim_pose_local;
  for (uint32_t j = 0; j < 32; ++j) {
    if (!((mask >> j) & 1u)) continue;
    // The bytes of other kinds are not a quaternion, and scaling them to unit length would destroy
    // them, so they are copied as they stand.
    if (KindOf(player->joint_map, j) != 0) {
      std::memcpy(&out[j], &pose[j], sizeof out[j]);
      continue;
    }
    out[j] = pose[j];
    Normalise(&out[j].rotation);
  }
}

namespace anim_pose_local {

// Picks the one of two equal quaternions whose w is not negative.
KZQUATERNION Canonical(const KZQUATERNION& q) { return q.w < 0.0f ? KZQUATERNION{-q.w, -q.x, -q.y, -q.z} : q; }

KZQUATERNION Pure(float x, float y, float z) { return {0.0f, x, y, z}; }

KZQUATERNION Product(const KZQUATERNION& a, const KZQUATERNION& b) {
  KZQUATERNION r;
  Util_MultiplyQuaternions(&r, &a, &b);
  return r;
}

KZQUATERNION Sum(const KZQUATERNION& a, const KZQUATERNION& b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }

KZQUATERNION Difference(const KZQUATERNION& a, const KZQUATERNION& b) {
  return {a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z};
}

// Output records keep w last.
void Store(float out[4], const KZQUATERNION& q) {
  out[0] = q.x;
  out[1] = q.y;
  out[2] = q.z;
  out[3] = q.w;
}

KZQUATERNION Load(const float in[4]) { return {in[3], in[0], in[1], in[2]}; }

}  // namespace anim_pose_local

// Walks the bones from parent to child and composes each joint's rotation and translation onto its
// parent's dual quaternion. Returns 1 when done, or 0 for an unusable skeleton or output, and
// since the checks run first nothing has been written then.
int32_t Anim_PoseToDualQuaternions(ANIM_DUAL_QUAT_POSE* out, const ANIM_SKELETON* skeleton, const KZVECTOR4* t0,
                                   const ANIM_JOINT* joints, const KZQUATERNION* q0, float scale) {
  using namespace anim_pose_local;
  const int32_t n = skeleton ? skeleton->bone_count : 0;
  if (n < 1 || n > ANIM_POSE_JOINTS || !skeleton->bones || !out->bones) return 0;
  // Parents before children: a chain that named a later bone would read an
  // output not yet written.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t parent = skeleton->bones[i].parent;
    // Bone 0 must have parent -1, which equals i - 1. Later bones may name the bone just before
    // them or an earlier one.
    if (parent != i - 1 && (parent < 0 || parent >= i)) return 0;
  }
  out->scale = scale;
  KZQUATERNION r = Canonical(*q0);
  // The dual part of a rigid motion is half its translation times its rotation. The root
  // translation is divided by the scale, which is stored in the output, while bone lengths are
  // used as they are.
  KZQUATERNION d = Product(Pure(t0->x / (2.0f * scale), t0->y / (2.0f * scale), t0->z / (2.0f * scale)), r);
  for (int32_t i = 0; i < n; ++i) {
    const ANIM_SKIN_BONE& bone = skeleton->bones[i];
    // When the parent is the previous bone, r and d still hold it and nothing is loaded. Another
    // parent is read back from its output, with the dual part that does not yet contain the bind
    // offset.
    if (bone.parent != i - 1) {
      r = Load(out->bones[bone.parent].real);
      d = Load(out->bones[bone.parent].chain_dual);
    }
    const KZQUATERNION l = Canonical(joints[i].rotation);
    const KZVECTOR4& t = joints[i].translation;
    const KZQUATERNION dl = Product(Pure(t.x / 2.0f, t.y / 2.0f, t.z / 2.0f), l);
    const KZQUATERNION reach =
        Product(r, Pure(bone.parent_offset[0] / 2.0f, bone.parent_offset[1] / 2.0f, bone.parent_offset[2] / 2.0f));
    // Composes the parent's motion, the bone's offset from its parent and the joint's own
    // translation and rotation. It needs the parent's r, so r may be updated only after this line.
    d = Sum(Product(Sum(d, reach), l), Product(r, dl));
    r = Product(r, l);
    // Takes the bone's bind offset, turned by the new rotation, out of the skinning part alone.
    // Children chain from d without this step, since their own offsets are measured from the
    // joint.
    const KZQUATERNION bind =
        Product(r, Pure(bone.bind_offset[0] / 2.0f, bone.bind_offset[1] / 2.0f, bone.bind_offset[2] / 2.0f));
    ANIM_DUAL_QUAT_BONE& o = out->bones[i];
    Store(o.real, r);
    Store(o.skin_dual, Difference(d, bind));
    Store(o.chain_dual, d);
  }
  return 1;
}
