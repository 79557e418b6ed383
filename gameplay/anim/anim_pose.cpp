/*
 * Turns a clip's packed key poses into joints, and joints into packed records, blends and
 * matrices. Sampling finds the two keys around a time, maps the stored values to joint slots,
 * decodes both keys through that map and blends them by the fraction between them. A joint's kind
 * decides how its record is read: kind 0 is a rotation and a translation, kind 1 holds byte pairs
 * of weight and value in the same memory, and blending leaves other kinds untouched. No state is
 * kept between calls; the caller's mask picks the joints that are written.
 */
#include "gameplay/anim/anim_pose.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/anim/anim_root.h"

namespace anim_pose_local {

// Both scales map the most negative stored integer to -0.71875 (512 x 23 / 16384 and 16384 x 23 /
// 524288). That covers the 0.7071 which the three smaller components of a unit quaternion cannot
// exceed.
constexpr float kCompactRotation = 23.0f / 16384.0f;
constexpr float kFullRotation = 23.0f / 524288.0f;

constexpr ANIM_JOINT kIdentity{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

// Both slots of a row are the joint itself, so a mirrored clip sampled without a map does not swap
// sides.
constexpr ANIM_JOINT_MAP BuildIdentity() {
  ANIM_JOINT_MAP m{};
  for (int j = 0; j < ANIM_POSE_JOINTS; ++j) m.rows[j] = {0, static_cast<uint8_t>(j), static_cast<uint8_t>(j)};
  return m;
}
constexpr ANIM_JOINT_MAP kIdentityMap = BuildIdentity();

// Moves the field's sign bit to bit 31 and shifts back, copying the sign: with 10 bits, 0x3FF
// gives -1 and 0x200 gives -512.
int32_t SignExtend(uint32_t v, int bits) {
  return static_cast<int32_t>(v << (32 - bits)) >> (32 - bits);
}

// q[s] = the reconstructed largest component, the three stored ones after it.
KZQUATERNION Rebuild(float a, float b, float c, uint32_t s) {
  // Rounding of the stored components can push their squares past 1, so a negative rest counts as
  // 0 instead of giving a NaN root. With s = 1 the root lands in q[1] and a, b, c in q[2], q[3],
  // q[0].
  const float left = 1.0f - a * a - b * b - c * c;
  float q[4];
  q[s & 3] = left > 0.0f ? std::sqrt(left) : 0.0f;
  q[(s + 1) & 3] = a;
  q[(s + 2) & 3] = b;
  q[(s + 3) & 3] = c;
  return {q[0], q[1], q[2], q[3]};
}

KZQUATERNION FullRotation(const int16_t* v) {
  // The index of the dropped component sits in the top bits of the first two words, high bit
  // first: set in v[0] and clear in v[1] means 2.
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

int Bit(uint32_t low, uint32_t high, uint32_t j) { return j < 32 ? (low >> j) & 1u : (high >> (j - 32)) & 1u; }

uint32_t KindOf(const ANIM_JOINT_MAP* map, uint32_t j) { return map ? map->rows[j].kind : 0u; }

uint32_t ValueBytes(const ANIM_CLIP* clip) { return (clip->word_b & ANIM_CLIP_COMPACT) ? 4u : 6u; }

const uint8_t* KeyPose(const ANIM_CLIP* clip, uint32_t k) {
  // A key pose is its rotations, then its translations, with no padding. For example, 20 rotations
  // and 1 translation in compact form take 84 bytes, so key 3 starts at byte 252. k is not checked
  // here.
  const uint64_t values = Anim_ClipRotationCount(clip) + Anim_ClipTranslationCount(clip);
  return clip->key_poses.get() + k * values * ValueBytes(clip);
}

void Normalise(KZQUATERNION* q) {
  const float len = std::sqrt(q->w * q->w + q->x * q->x + q->y * q->y + q->z * q->z);
  // A zero quaternion is left as it is, which avoids a division by zero.
  if (len > 0.0f) {
    const float inv = 1.0f / len;
    q->w *= inv;
    q->x *= inv;
    q->y *= inv;
    q->z *= inv;
  }
}

void TurnTranslation(KZVECTOR4* t, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  // Both inputs are copied first because the z line still needs the old x. With sine 1 and cosine
  // 0, (0, 0, 1) becomes (1, 0, 0).
  const float x = t->x, z = t->z;
  t->x = x * c + z * s;
  t->z = z * c - x * s;
}

int32_t Truncate(float v) {
  // Casting a float outside the int32 range is undefined, so both ends saturate. The negated test
  // also catches NaN, which becomes 0.
  if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
  if (v >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(v);
}

int16_t RoundToInt16(float v) {
  const float r = std::round(v);
  // NaN fails this test too and becomes -32768.
  if (!(r >= -32768.0f)) return -32768;
  if (r > 32767.0f) return 32767;
  return static_cast<int16_t>(r);
}

// A key record of a named channel: full rotation, translation x 1/16 cm.
ANIM_JOINT NamedKey(const int16_t* v) {
  return {FullRotation(v), {v[3] / 16.0f, v[4] / 16.0f, v[5] / 16.0f, 1.0f}};
}

}  // namespace anim_pose_local

const ANIM_JOINT_MAP* Anim_GetIdentityJointMap() { return &anim_pose_local::kIdentityMap; }

void Anim_BuildDecodeMap(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, ANIM_DECODE_MAP* out) {
  // Fills every byte, so entries without a stored value name the scratch slot.
  std::memset(out, ANIM_SCRATCH_SLOT, sizeof *out);
  if (!map) map = &anim_pose_local::kIdentityMap;
  const int mirrored = (clip->word_b & ANIM_CLIP_MIRRORED) != 0;
  uint32_t r = 0, t = 0;
  for (uint32_t j = 0; j < Anim_ClipJointCount(clip); ++j) {
    uint8_t slot = mirrored ? map->rows[j].mirrored_slot : map->rows[j].slot;
    if (slot > ANIM_SCRATCH_SLOT) slot = ANIM_SCRATCH_SLOT;
    if (j >= 32) break;  // the masks name joints 0..31 only
    // Stored values follow the set bits in joint order: a rotation mask of binary 1011 sends
    // values 0, 1, 2 to the slots of joints 0, 1, 3. Both counters move separately, since a joint
    // may have one channel and not the other.
    if ((clip->rotation_mask >> j) & 1u) out->rotation[r++] = slot;
    if ((clip->translation_mask >> j) & 1u) out->translation[t++] = slot;
  }
}

void Anim_DecodeKeyPose(ANIM_JOINT* out, const ANIM_CLIP* clip, const uint8_t* key, const ANIM_DECODE_MAP* map) {
  using namespace anim_pose_local;
  const uint32_t joints = Anim_ClipJointCount(clip);
  // Joints for which the clip stores nothing keep this identity.
  for (uint32_t j = 0; j < joints; ++j) out[j] = kIdentity;
  const uint32_t rotations = Anim_ClipRotationCount(clip);
  const uint32_t translations = Anim_ClipTranslationCount(clip);
  const int compact = (clip->word_b & ANIM_CLIP_COMPACT) != 0;
  const int mirrored = (clip->word_b & ANIM_CLIP_MIRRORED) != 0;
  const uint32_t stride = ValueBytes(clip);
  for (uint32_t i = 0; i < rotations; ++i) {
    const uint8_t* p = key + i * stride;
    KZQUATERNION q;
    if (compact) {
      q = CompactRotation(ReadWord(p));
    } else {
      int16_t v[3];
      ReadHalves(p, v);
      q = FullRotation(v);
    }
    // Mirroring reflects across the plane x = 0: a rotation changes the sign of y and z, a
    // translation that of x. The left-right swap itself comes from the mirrored slots in the map.
    if (mirrored) {
      q.y = -q.y;
      q.z = -q.z;
    }
    out[map->rotation[i]].rotation = q;
  }
  const uint8_t* base = key + rotations * stride;
  for (uint32_t i = 0; i < translations; ++i) {
    const uint8_t* p = base + i * stride;
    KZVECTOR4 v;
    if (compact) {
      // Fields of 11, 10 and 11 bits in steps of a quarter: x and z span -256 to 255.75, y spans
      // -128 to 127.75.
      const uint32_t w = ReadWord(p);
      v = {SignExtend(w & 0x7FFu, 11) * 0.25f, SignExtend((w >> 11) & 0x3FFu, 10) * 0.25f,
           SignExtend(w >> 21, 11) * 0.25f, 1.0f};
    } else {
      int16_t h[3];
      ReadHalves(p, h);
      v = {h[0] / 128.0f, h[1] / 128.0f, h[2] / 128.0f, 1.0f};
    }
    if (mirrored) v.x = -v.x;
    out[map->translation[i]].translation = v;
  }
}

void Anim_SamplePose(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, float t, uint32_t mask_low,
                     uint32_t mask_high, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k1, &u);
  ANIM_DECODE_MAP decode;
  Anim_BuildDecodeMap(clip, map, &decode);
  ANIM_JOINT a[ANIM_POSE_JOINTS], b[ANIM_POSE_JOINTS];
  Anim_DecodeKeyPose(a, clip, KeyPose(clip, k), &decode);
  Anim_DecodeKeyPose(b, clip, KeyPose(clip, k1), &decode);

  const uint32_t joints = Anim_ClipJointCount(clip);
  // A shift by 64 is undefined, so 64 or more joints take the full mask directly.
  const uint64_t joint_bits = joints >= 64 ? ~0ull : (1ull << joints) - 1;
  const uint64_t mask = ((static_cast<uint64_t>(mask_high) << 32) | mask_low);
  // The root is interpolated in a turning frame only if its translation is stored and asked for,
  // and the clip does not rule heading out.
  const int turn = (clip->translation_mask & 1u) && (mask_low & 1u) && !(clip->word_b & ANIM_CLIP_NO_ROOT_HEADING);
  int32_t hk = 0, hk1 = 0;
  if (turn) {
    hk = Anim_RootKeyHeading(clip, k);
    hk1 = Anim_RootKeyHeading(clip, k1);
    // Brings the second key's root into the first key's heading, so the blend below does not cut
    // across the turn. With headings 0 and 4096 it is turned by 4096 here; at u = 0.5 the result
    // is turned back by 2048. At u = 0 and u = 1 the turns cancel and the stored keys come out.
    TurnTranslation(&b[0].translation, hk1 - hk);
  }
  // Only the clip's own joints are blended; higher mask bits are handled by the curve loop below.
  const uint64_t blend = mask & joint_bits;
  Anim_BlendPoseMasked(a, b, static_cast<uint32_t>(blend), static_cast<uint32_t>(blend >> 32), map, u, out);
  if (turn) TurnTranslation(&out[0].translation, Truncate(u * static_cast<float>(hk - hk1)));

  // Curve channels, at scaled times no later than the clip's end (bind saw
  // keys that far).
  const uint32_t curves = Anim_ClipCurveCount(clip);
  KZPTR32<const uint32_t>* channels = Anim_GetCurveChannels(clip);
  const float end = clip->duration * clip->time_scale;
  float tau = t * clip->time_scale;
  // The curve scan has no end test of its own and relies on this limit. The negated comparison
  // sends a NaN time to the end as well.
  if (!(tau <= end)) tau = end;
  for (uint32_t j = joints; j < 64; ++j) {
    if (!((mask >> j) & 1u)) continue;
    // Curve channels are numbered after the joints: with 20 joints, slot 22 reads channel 2. A
    // masked joint whose channel is absent is cleared, so it holds an empty pair list.
    const int32_t c = static_cast<int32_t>(map ? map->rows[j].slot : j) - static_cast<int32_t>(joints);
    const uint32_t* channel = c >= 0 && static_cast<uint32_t>(c) < curves ? channels[c].get() : nullptr;
    if (channel)
      Anim_SampleCurveChannel(channel, tau, &out[j]);
    else
      std::memset(&out[j], 0, sizeof out[j]);
  }
}

void Anim_SampleKeyPose(const ANIM_CLIP* clip, uint32_t key, uint32_t mask_low, uint32_t mask_high,
                        const ANIM_JOINT_MAP* map, ANIM_JOINT* out) {
  using namespace anim_pose_local;
  // A key past the end leaves out untouched.
  if (key >= Anim_ClipKeyCount(clip)) return;
  ANIM_DECODE_MAP decode;
  Anim_BuildDecodeMap(clip, map, &decode);
  ANIM_JOINT scratch[ANIM_POSE_JOINTS];
  Anim_DecodeKeyPose(scratch, clip, KeyPose(clip, key), &decode);
  for (uint32_t j = 0; j < 64; ++j) {
    if (!Bit(mask_low, mask_high, j)) continue;
    const uint32_t kind = KindOf(map, j);
    if (kind == 0)
      out[j] = scratch[j];
    else if (kind == 1)
      std::memset(&out[j], 0, sizeof out[j]);
  }
}

float Anim_SampleNamedKeys(const ANIM_CLIP* clip, int32_t channel, float t, const ANIM_JOINT_MAP* map,
                           ANIM_NAMED_KEY* key0, ANIM_NAMED_KEY* key1) {
  using namespace anim_pose_local;
  const ANIM_NAMED_CHANNEL* entry = Anim_GetNamedChannelEntry(clip, channel);
  // An absent channel yields two identity keys with slot -1, so a caller can tell it from a real
  // one by the slot.
  if (!entry) {
    *key0 = *key1 = {kIdentity, -1};
    return 0.0f;
  }
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k1, &u);
  const int32_t count = Anim_GetNamedChannelCount(clip);
  // After the count word and one 8-byte entry per channel come 12-byte keys, all keys of a channel
  // together. With 2 channels of 10 keys, the keys start at byte 20 and channel 1, key 3 is record
  // 13, at byte 176.
  const uint8_t* keys = reinterpret_cast<const uint8_t*>(clip->named_channels.get()) + 4 + 8ull * count;
  const uint64_t first = static_cast<uint64_t>(channel) * Anim_ClipKeyCount(clip);
  int16_t v0[6], v1[6];
  std::memcpy(v0, keys + (first + k) * 12, 12);
  std::memcpy(v1, keys + (first + k1) * 12, 12);
  key0->joint = NamedKey(v0);
  key1->joint = NamedKey(v1);
  int32_t slot = entry->joint;
  if (slot >= ANIM_POSE_JOINTS) slot = ANIM_SCRATCH_SLOT;  // bind refuses these
  // A negative joint names no row, so it passes through unchanged instead of indexing the map.
  if (slot >= 0) {
    const ANIM_JOINT_MAP* m = map ? map : &kIdentityMap;
    slot = (clip->word_b & ANIM_CLIP_MIRRORED) ? m->rows[slot].mirrored_slot : m->rows[slot].slot;
  }
  key0->slot = key1->slot = slot;
  if (clip->word_b & ANIM_CLIP_MIRRORED) {
    for (ANIM_NAMED_KEY* key : {key0, key1}) {
      key->joint.rotation.y = -key->joint.rotation.y;
      key->joint.rotation.z = -key->joint.rotation.z;
      key->joint.translation.x = -key->joint.translation.x;
    }
  }
  return u;
}

void Anim_SampleChannelTransform(const ANIM_CLIP* clip, int32_t channel, float t, ANIM_NAMED_KEY* out) {
  ANIM_NAMED_KEY a, b;
  // The null map selects the identity map, so the slot returned is the channel's own joint number.
  const float u = Anim_SampleNamedKeys(clip, channel, t, nullptr, &a, &b);
  Util_SlerpQuaternions(&out->joint.rotation, &a.joint.rotation, &b.joint.rotation, u);
  const KZVECTOR4& p = a.joint.translation;
  const KZVECTOR4& q = b.joint.translation;
  out->joint.translation = {p.x + (q.x - p.x) * u, p.y + (q.y - p.y) * u, p.z + (q.z - p.z) * u, 1.0f};
  out->slot = a.slot;
}

void Anim_SampleCurveChannel(const uint32_t* channel, float tau, ANIM_JOINT* out) {
  std::memset(out, 0, sizeof *out);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
  // Key times are whole ticks, 300 per unit of tau: 0.5 becomes 150. Limiting in double keeps the
  // cast in range, as both int32 bounds are exact there.
  double scaled = std::round(static_cast<double>(tau) * 300.0);
  if (!(scaled >= -2147483648.0)) scaled = -2147483648.0;
  if (scaled > 2147483647.0) scaled = 2147483647.0;
  const int64_t f = static_cast<int64_t>(scaled);
  // A key word holds a signed time in its upper 24 bits and the value in its low byte. The scan
  // stops at the first interval whose later key is not before f, so a key at or after f must
  // exist.
  auto time = [&](uint32_t i) { return static_cast<int64_t>(static_cast<int32_t>(channel[i]) >> 8); };
  uint32_t k = 0;
  while (time(k + 1) < f) ++k;
  const uint8_t v0 = static_cast<uint8_t>(channel[k]), v1 = static_cast<uint8_t>(channel[k + 1]);
  // Equal values need one pair of full weight; two pairs would list the value twice.
  if (v0 == v1) {
    bytes[0] = 255;
    bytes[1] = v0;
    return;
  }
  const int64_t span = time(k + 1) - time(k);
  // Scales the position to 0..255, so the two weights sum to 255. With keys at 0 and 30 and f =
  // 10, r is 85: the pairs are (170, v0) and (85, v1). A zero span takes the later value alone
  // instead of dividing by zero.
  const int64_t r = span ? (f - time(k)) * 255 / span : 255;
  // The heavier pair goes first, because a zero weight ends the list for readers.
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
  // Raw records are copied byte for byte, as many leading bytes as the packed form holds; packing
  // weight pairs as a rotation would garble them.
  if (raw) {
    std::memcpy(out, joint, sizeof *out);
    return;
  }
  float q[4] = {joint->rotation.w, joint->rotation.x, joint->rotation.y, joint->rotation.z};
  uint32_t m = 0;
  for (uint32_t i = 1; i < 4; ++i)
    if (std::fabs(q[i]) > std::fabs(q[m])) m = i;
  // The dropped component is rebuilt as a positive root, so its sign must be positive here.
  // Negating all four keeps the same rotation.
  if (q[m] < 0.0f)
    for (float& c : q) c = -c;
  for (uint32_t i = 0; i < 3; ++i) {
    // Takes the components in the cyclic order Rebuild expects, and keeps 15 bits so that the top
    // bit is free for the index. A component of 0.5 is stored as 11398 and reads back as about
    // 0.50002.
    const int32_t v = static_cast<int32_t>(std::round(q[(m + 1 + i) & 3] * (524288.0f / 23.0f)));
    out->rotation[i] = static_cast<int16_t>(static_cast<uint16_t>(v & 0x7FFF));
  }
  out->rotation[0] = static_cast<int16_t>(static_cast<uint16_t>(out->rotation[0]) | ((m >> 1) << 15));
  out->rotation[1] = static_cast<int16_t>(static_cast<uint16_t>(out->rotation[1]) | ((m & 1u) << 15));
  // Sixteenth steps: 2.5 is stored as 40. Values beyond about 2048 either way saturate.
  out->translation[0] = RoundToInt16(joint->translation.x * 16.0f);
  out->translation[1] = RoundToInt16(joint->translation.y * 16.0f);
  out->translation[2] = RoundToInt16(joint->translation.z * 16.0f);
}

void Anim_UnpackJoint(ANIM_JOINT* out, const ANIM_PACKED_JOINT* packed, int32_t raw) {
  if (raw) {
    // The packed record is shorter than a joint; the cleared tail ends a pair list there.
    std::memset(out, 0, sizeof *out);
    std::memcpy(out, packed, sizeof *packed);
    return;
  }
  int16_t v[6];
  std::memcpy(v, packed, sizeof v);
  *out = anim_pose_local::NamedKey(v);
}

// Any kind but 0 is packed raw, so unpacking must use a map with the same kinds.
void Anim_PackPose(const ANIM_JOINT* joints, ANIM_PACKED_JOINT* out, int32_t count, const ANIM_JOINT_MAP* map) {
  for (int32_t i = 0; i < count && i < ANIM_POSE_JOINTS; ++i)
    Anim_PackJoint(&joints[i], &out[i], anim_pose_local::KindOf(map, static_cast<uint32_t>(i)) != 0);
}

void Anim_UnpackPose(ANIM_JOINT* out, const ANIM_PACKED_JOINT* packed, int32_t count, const ANIM_JOINT_MAP* map) {
  for (int32_t i = 0; i < count && i < ANIM_POSE_JOINTS; ++i)
    Anim_UnpackJoint(&out[i], &packed[i], anim_pose_local::KindOf(map, static_cast<uint32_t>(i)) != 0);
}

// For unit quaternions this is 0 for equal rotations and 1 for rotations half a turn apart. The
// absolute value is needed because q and -q are the same rotation.
float Anim_QuatDistance(const KZQUATERNION* a, const KZQUATERNION* b, int32_t zero) {
  if (zero) return 0.0f;
  return 1.0f - std::fabs(a->w * b->w + a->x * b->x + a->y * b->y + a->z * b->z);
}

void Anim_BlendJoint(ANIM_JOINT* out, const ANIM_JOINT* a, const ANIM_JOINT* b, float w, int32_t pairs) {
  if (pairs) {
    Anim_BlendWeightPairs(w, out, a, b);
    return;
  }
  const KZVECTOR4 p = a->translation, q = b->translation;
  Util_SlerpQuaternions(&out->rotation, &a->rotation, &b->rotation, w);
  // Brings the slerp result back to unit length, so repeated blends do not drift.
  anim_pose_local::Normalise(&out->rotation);
  out->translation = {p.x + (q.x - p.x) * w, p.y + (q.y - p.y) * w, p.z + (q.z - p.z) * w, p.w + (q.w - p.w) * w};
}

void Anim_BlendWeightPairs(float w, ANIM_JOINT* out, const ANIM_JOINT* a, const ANIM_JOINT* b) {
  // Working on copies lets out be the same record as a or b.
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
    // Finds values in ascending order without sorting the list. If a list names a value twice,
    // only the first pair counts, since the next search starts above that value.
    for (int i = 0; i < n; ++i)
      if (p[2 * i + 1] > previous && (best < 0 || p[2 * i + 1] < p[2 * best + 1])) best = i;
    return best;
  };
  struct MERGED {
    float weight;
    uint8_t value;
  } merged[16];
  int count = 0, previous = -1;
  for (;;) {
    const int ia = next(pa, na, previous), ib = next(pb, nb, previous);
    if (ia < 0 && ib < 0) break;
    // 256 lies above any byte, so an exhausted list loses every comparison. At w = 0.5, {(255, 3)}
    // and {(155, 3), (100, 7)} merge to 205 for value 3 and 50 for value 7.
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
  // Writes the heaviest pairs first, at most eight; what is left over is dropped and its weight is
  // not shared out. Equal weights keep ascending value order.
  for (int n = 0; n < 8; ++n) {
    int best = -1;
    for (int i = 0; i < count; ++i)
      if (merged[i].weight > 0.0f && (best < 0 || merged[i].weight > merged[best].weight)) best = i;
    if (best < 0) break;
    int weight = static_cast<int>(merged[best].weight + 0.5f);
    // Rounding up could pass a total of 255: two weights of 127.5 would both give 128, so the
    // second is cut to 127.
    if (weight > 255 - sum) weight = 255 - sum;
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
  // Only the upper side is limited; w must not be negative.
  if (w > 1.0f) w = 1.0f;
  for (uint32_t j = 0; j < 64; ++j) {
    if (!Bit(mask_low, mask_high, j)) continue;
    const uint32_t kind = KindOf(map, j);
    if (kind <= 1) Anim_BlendJoint(&out[j], &a[j], &b[j], w, kind == 1);
  }
}

void Anim_PoseToMatrices(KZMATRIX* out, const ANIM_JOINT* joints, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Each matrix comes from its own joint alone, with no parent applied, and carries the
    // translation in row 3.
    Util_QuaternionsToMatrices(&joints[i].rotation, 1, &out[i]);
    const KZVECTOR4& t = joints[i].translation;
    out[i].m[3][0] = t.x;
    out[i].m[3][1] = t.y;
    out[i].m[3][2] = t.z;
    out[i].m[3][3] = 1.0f;
  }
}
