/*
 * Serialises clips, multi-actor clips, pose tables and graphs into byte vectors. Blocks refer to
 * each other by self-relative words, so a result does not depend on its load address. The clip and
 * graph builders first compute the offset of every block, then size the buffer once with zeros and
 * fill it in, which leaves padding and absent links at 0. Positions are kept as offsets and not
 * pointers, because appending another actor can reallocate the vector. Builders return 1 on
 * success and 0 for input that does not fit the format.
 */
#include "tools/anim/clip_writer.h"

#include <cmath>
#include <cstring>

namespace clip_writer_local {

// The added 1 keeps 0 free to mean no link: a field at 8 pointing to 40 stores 33, and one
// pointing to itself would store 1.
uint32_t SelfRelative(uint64_t field, uint64_t target) { return static_cast<uint32_t>(target - field + 1); }

// Neither writer grows the buffer, so it must already reach past the value. The copy uses the
// host's byte order and needs no alignment.
void PutWord(std::vector<uint8_t>* out, uint64_t at, uint32_t v) { std::memcpy(out->data() + at, &v, 4); }
void PutHalf(std::vector<uint8_t>* out, uint64_t at, int16_t v) { std::memcpy(out->data() + at, &v, 2); }
void Link(std::vector<uint8_t>* out, uint64_t field, uint64_t target) {
  PutWord(out, field, SelfRelative(field, target));
}

// Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8.
uint64_t Align(uint64_t at) { return (at + 3) & ~uint64_t{3}; }

int32_t Clamp(float v, int32_t lo, int32_t hi) {
  const float r = std::round(v);
  // The negated comparison also catches NaN, which becomes lo. Both bounds are tested before the
  // cast, since converting an out-of-range float to an integer is undefined.
  if (!(r >= static_cast<float>(lo))) return lo;
  if (r > static_cast<float>(hi)) return hi;
  return static_cast<int32_t>(r);
}

// Counts only bits that belong to a joint: mask 0b1011 with 3 joints gives 2. The pose loop in
// AppendClip skips the same joints, so the counts in the header match the values written.
uint32_t Count(uint32_t mask, uint32_t joints) {
  uint32_t n = 0;
  for (uint32_t j = 0; j < joints && j < 32; ++j) n += (mask >> j) & 1u;
  return n;
}

// The largest component first: its index and the three after it, made positive.
uint32_t Split(const KZQUATERNION& q, float rest[3]) {
  float c[4] = {q.w, q.x, q.y, q.z};
  uint32_t m = 0;
  for (uint32_t i = 1; i < 4; ++i)
    if (std::fabs(c[i]) > std::fabs(c[m])) m = i;
  // A quaternion and its negation are the same rotation, so flipping the signs loses nothing and
  // lets a reader take the dropped component as the positive root of what is left of 1. The other
  // three follow cyclically: for y they are z, w, x.
  const float sign = c[m] < 0.0f ? -1.0f : 1.0f;
  for (uint32_t i = 0; i < 3; ++i) rest[i] = sign * c[(m + 1 + i) & 3];
  return m;
}

// The index of the dropped component fills the top two bits, and three signed 10-bit fields lie
// below it. In a unit quaternion the other components are at most about 0.7071, which scales to
// about 504 and fits under 511. The mask keeps the sign bits of a negative field out of its
// neighbours.
uint32_t CompactRotation(const KZQUATERNION& q) {
  float r[3];
  const uint32_t m = Split(q, r);
  uint32_t v = m << 30;
  for (uint32_t i = 0; i < 3; ++i)
    v |= (static_cast<uint32_t>(Clamp(r[i] * (16384.0f / 23.0f), -512, 511)) & 0x3FFu) << (10 * i);
  return v;
}

// Quarter units in 11, 10 and 11 bits, so y reaches only -128 to 127.75 while x and z reach -256
// to 255.75; anything beyond is clamped. An x of 1.5 is stored as 6.
uint32_t CompactTranslation(const KZVECTOR4& t) {
  return (static_cast<uint32_t>(Clamp(t.x * 4.0f, -1024, 1023)) & 0x7FFu) |
         ((static_cast<uint32_t>(Clamp(t.y * 4.0f, -512, 511)) & 0x3FFu) << 11) |
         ((static_cast<uint32_t>(Clamp(t.z * 4.0f, -1024, 1023)) & 0x7FFu) << 21);
}

// Offsets from the start of the output vector, in the order the blocks are laid out; end is the
// size the vector needs.
struct PLACES {
  uint64_t header, events, payloads, gaps, poses, roots, named, curves, end;
};

// The limits are the widths of the header's bit fields: 15 bits for keys, 6 for joints and curves,
// 8 for the key rate and 4 for cycles. Zero keys are refused before n - 1 is formed, which would
// wrap.
int Consistent(const CLIP_DESCRIPTION& d) {
  const size_t n = d.keys.size();
  if (n == 0 || n > 0x7FFF || d.gaps.size() != n - 1 || d.root_keys.size() != n) return 0;
  if (d.joint_count > 63 || d.curves.size() > 63 || d.key_rate > 255 || d.cycles > 15) return 0;
  for (const auto& k : d.keys)
    if (k.size() != d.joint_count) return 0;
  for (const auto& c : d.named)
    if (c.keys.size() != n) return 0;
  for (const auto& c : d.curves)
    if (c.size() < 2) return 0;
  return 1;
}

// The counts are shifted in without a mask, so a value over its width would spill into the next
// field. Rate 30 with 20 joints, 5 rotations, 2 translations and 1 curve packs word_a as
// 0x0421541E. The whole header is overwritten with its links at 0, so this must run before any
// Link into it.
void PutHeader(const CLIP_DESCRIPTION& d, std::vector<uint8_t>* out, uint64_t at) {
  const uint32_t r = Count(d.rotation_mask, d.joint_count), t = Count(d.translation_mask, d.joint_count);
  const uint32_t k = static_cast<uint32_t>(d.curves.size());
  ANIM_CLIP h{};
  h.rotation_mask = d.rotation_mask;
  h.translation_mask = d.translation_mask;
  h.word_a = (d.key_rate & 0xFFu) | (d.joint_count << 8) | (r << 14) | (t << 20) | (k << 26);
  h.word_b = (d.flags & 0xFu) | (d.cycles << 4) | (d.compact ? ANIM_CLIP_COMPACT : 0u) |
             (static_cast<uint32_t>(d.keys.size()) << 17);
  h.word_c = d.word_c;
  h.time_scale = d.time_scale;
  h.duration = d.duration;
  std::memcpy(out->data() + at, &h, sizeof h);
}

// Appends the clip at the 4-aligned end of out; its offset in *at.
int AppendClip(const CLIP_DESCRIPTION& d, std::vector<uint8_t>* out, uint64_t* at) {
  if (!Consistent(d)) return 0;
  const uint64_t n = d.keys.size();
  const uint32_t r = Count(d.rotation_mask, d.joint_count), t = Count(d.translation_mask, d.joint_count);
  const uint32_t k = static_cast<uint32_t>(d.curves.size());
  const uint32_t stride = d.compact ? 4 : 6;
  const int heading = !(d.flags & ANIM_CLIP_NO_ROOT_HEADING);
  PLACES p;
  p.header = Align(out->size());
  // The link words of the curves sit directly behind the header, so the events start 4 * k bytes
  // later. One extra event is reserved for the end marker.
  p.events = p.header + sizeof(ANIM_CLIP) + 4ull * k;
  p.payloads = p.events + 12ull * (d.events.size() + 1);
  uint64_t payload_bytes = 0;
  for (const auto& e : d.events) payload_bytes += 4ull * e.payload.size();
  p.gaps = p.payloads + payload_bytes;
  p.poses = Align(p.gaps + n - 1);
  // Three keys with 5 rotations and 2 translations take 3 * 7 * 4 = 84 bytes when compact and 126
  // otherwise, which the alignment pads before the roots.
  p.roots = Align(p.poses + n * (r + t) * stride);
  p.named = Align(p.roots + n * (heading ? 8 : 6));
  p.curves = p.named + (d.named.empty() ? 0 : 4 + 8ull * d.named.size() + 12ull * d.named.size() * n);
  p.end = p.curves;
  for (const auto& c : d.curves) p.end += 4ull * c.size();
  // Tested before the vector grows, so a refused clip leaves out unchanged.
  if (p.end > 0x7FFFFFFFu) return 0;
  out->resize(p.end, 0);
  PutHeader(d, out, p.header);
  const uint64_t h = p.header;
  if (n > 1) Link(out, h + offsetof(ANIM_CLIP, key_gaps), p.gaps);
  if (r + t) Link(out, h + offsetof(ANIM_CLIP, key_poses), p.poses);
  Link(out, h + offsetof(ANIM_CLIP, root_keys), p.roots);
  Link(out, h + offsetof(ANIM_CLIP, events), p.events);
  if (!d.named.empty()) Link(out, h + offsetof(ANIM_CLIP, named_channels), p.named);

  uint64_t payload = p.payloads;
  // Runs one step past the last event to write the end marker. Payloads are packed one after
  // another in event order, and an event without one keeps a link of 0.
  for (size_t i = 0; i <= d.events.size(); ++i) {
    const uint64_t e = p.events + 12 * i;
    if (i == d.events.size()) {
      PutWord(out, e, static_cast<uint32_t>(ANIM_EVENT_END_ID));
      break;
    }
    PutWord(out, e, static_cast<uint32_t>(d.events[i].id));
    std::memcpy(out->data() + e + 4, &d.events[i].time, 4);
    if (!d.events[i].payload.empty()) {
      Link(out, e + 8, payload);
      for (uint32_t w : d.events[i].payload) {
        PutWord(out, payload, w);
        payload += 4;
      }
    }
  }
  if (n > 1) std::memcpy(out->data() + p.gaps, d.gaps.data(), n - 1);
  for (uint64_t key = 0; key < n; ++key) {
    uint64_t at_value = p.poses + key * (r + t) * stride;
    // Within a key all rotations come first, then all translations, each in ascending joint order.
    // Joints from 32 up have no mask bit and are never written; testing j first also avoids an
    // undefined shift.
    for (int pass = 0; pass < 2; ++pass) {
      const uint32_t mask = pass ? d.translation_mask : d.rotation_mask;
      for (uint32_t j = 0; j < d.joint_count; ++j) {
        if (j >= 32 || !((mask >> j) & 1u)) continue;
        const ANIM_JOINT& joint = d.keys[key][j];
        if (d.compact) {
          PutWord(out, at_value, pass ? CompactTranslation(joint.translation) : CompactRotation(joint.rotation));
        } else if (pass) {
          PutHalf(out, at_value, static_cast<int16_t>(Clamp(joint.translation.x * 128.0f, -32768, 32767)));
          PutHalf(out, at_value + 2, static_cast<int16_t>(Clamp(joint.translation.y * 128.0f, -32768, 32767)));
          PutHalf(out, at_value + 4, static_cast<int16_t>(Clamp(joint.translation.z * 128.0f, -32768, 32767)));
        } else {
          // Packs the whole joint but keeps only its six rotation bytes, as translations have
          // their own pass and their own mask.
          ANIM_PACKED_JOINT packed;
          Anim_PackJoint(&joint, &packed, 0);
          std::memcpy(out->data() + at_value, packed.rotation, 6);
        }
        at_value += stride;
      }
    }
    const CLIP_WRITER_ROOT_KEY& root = d.root_keys[key];
    const uint64_t rk = p.roots + key * (heading ? 8 : 6);
    // Positions are stored in eighths and the heading in steps of 8: an x of 2.5 becomes 20 and a
    // heading of 4096 becomes 512.
    PutHalf(out, rk, static_cast<int16_t>(Clamp(root.x * 8.0f, -32768, 32767)));
    PutHalf(out, rk + 2, static_cast<int16_t>(Clamp(root.y * 8.0f, -32768, 32767)));
    PutHalf(out, rk + 4, static_cast<int16_t>(Clamp(root.z * 8.0f, -32768, 32767)));
    if (heading) PutHalf(out, rk + 6, static_cast<int16_t>(Clamp(root.heading / 8.0f, -32768, 32767)));
  }
  if (!d.named.empty()) {
    PutWord(out, p.named, static_cast<uint32_t>(d.named.size()));
    for (size_t c = 0; c < d.named.size(); ++c) {
      ANIM_NAMED_CHANNEL entry{d.named[c].name_hash, d.named[c].joint, 0};
      std::memcpy(out->data() + p.named + 4 + 8 * c, &entry, 8);
      for (uint64_t key = 0; key < n; ++key) {
        ANIM_PACKED_JOINT packed;
        Anim_PackJoint(&d.named[c].keys[key], &packed, 0);
        // The keys follow the complete entry table, channel by channel: with 3 keys, key 2 of
        // channel 1 is packed joint 1 * 3 + 2 = 5, 60 bytes in.
        std::memcpy(out->data() + p.named + 4 + 8 * d.named.size() + 12 * (c * n + key), &packed, 12);
      }
    }
  }
  uint64_t curve = p.curves;
  for (uint32_t c = 0; c < k; ++c) {
    Link(out, h + sizeof(ANIM_CLIP) + 4ull * c, curve);
    for (const CLIP_WRITER_CURVE_KEY& key : d.curves[c]) {
      // The time goes above the low byte, which the value must fit: time 5 with value 128 gives
      // 0x580.
      PutWord(out, curve, (static_cast<uint32_t>(key.time) << 8) | key.value);
      curve += 4;
    }
  }
  *at = p.header;
  return 1;
}

void AppendAliasHeader(const CLIP_DESCRIPTION& d, uint32_t source, std::vector<uint8_t>* out, uint64_t* at) {
  *at = Align(out->size());
  out->resize(*at + sizeof(ANIM_CLIP) + 4 * d.curves.size(), 0);
  PutHeader(d, out, *at);
  // The source goes in as given and not as a self-relative link. The other links, including the
  // words reserved for curves, stay 0.
  PutWord(out, *at + offsetof(ANIM_CLIP, key_poses), source);
}

}  // namespace clip_writer_local

// The vector is emptied first, so the clip starts at offset 0, and it stays empty on failure.
int ClipWriter_Build(const CLIP_DESCRIPTION& d, std::vector<uint8_t>* out) {
  out->clear();
  uint64_t at;
  return clip_writer_local::AppendClip(d, out, &at);
}

int ClipWriter_BuildAlias(const CLIP_DESCRIPTION& d, uint32_t source, std::vector<uint8_t>* out) {
  out->clear();
  // Only the curve count is checked here, so the other header fields must already be within their
  // widths.
  if (d.curves.size() > 63) return 0;
  uint64_t at;
  clip_writer_local::AppendAliasHeader(d, source, out, &at);
  return 1;
}

namespace clip_writer_local {

// Writes a table of 16-byte rows, each a link and three actor words, then the clips behind it. A
// null alias_source selects full clips, otherwise headers alone. On failure out keeps what was
// built so far, so callers must test the result.
int BuildMulti(const std::vector<CLIP_DESCRIPTION>& actors, const uint32_t* alias_source,
               std::vector<uint8_t>* out) {
  out->assign(sizeof(ANIM_MULTI_CLIP) + 16 * actors.size(), 0);
  PutWord(out, offsetof(ANIM_MULTI_CLIP, actor_count), static_cast<uint32_t>(actors.size()));
  for (size_t i = 0; i < actors.size(); ++i) {
    uint64_t at;
    if (alias_source) {
      if (actors[i].curves.size() > 63) return 0;
      // Only the first actor carries the source; the others store 0.
      AppendAliasHeader(actors[i], i == 0 ? *alias_source : 0u, out, &at);
    } else if (!AppendClip(actors[i], out, &at)) {
      return 0;
    }
    Link(out, sizeof(ANIM_MULTI_CLIP) + 16 * i, at);
    for (int w = 0; w < 3; ++w) PutWord(out, sizeof(ANIM_MULTI_CLIP) + 16 * i + 4 + 4 * w, actors[i].actor_words[w]);
  }
  return out->size() <= 0x7FFFFFFFu;
}

}  // namespace clip_writer_local

int ClipWriter_BuildMulti(const std::vector<CLIP_DESCRIPTION>& actors, std::vector<uint8_t>* out) {
  return clip_writer_local::BuildMulti(actors, nullptr, out);
}

int ClipWriter_BuildMultiAlias(const std::vector<CLIP_DESCRIPTION>& actors, uint32_t source,
                               std::vector<uint8_t>* out) {
  return clip_writer_local::BuildMulti(actors, &source, out);
}

// Two count words, then 12 bytes per joint, pose by pose. With 20 joints, joint 3 of pose 1 lies
// at 8 + 12 * 23 = 284. All poses must have the same joint count, and an empty list gives just the
// 8 zero bytes of the counts.
int ClipWriter_BuildPoseTable(const std::vector<std::vector<ANIM_JOINT>>& poses, std::vector<uint8_t>* out) {
  using namespace clip_writer_local;
  out->clear();
  const uint64_t joints = poses.empty() ? 0 : poses[0].size();
  if (joints > static_cast<uint64_t>(ANIM_POSE_JOINTS) || poses.size() > 0xFFFFu) return 0;
  for (const auto& pose : poses)
    if (pose.size() != joints) return 0;
  out->assign(8 + 12 * joints * poses.size(), 0);
  PutWord(out, 0, static_cast<uint32_t>(poses.size()));
  PutWord(out, 4, static_cast<uint32_t>(joints));
  uint64_t at = 8;
  for (const auto& pose : poses) {
    for (const ANIM_JOINT& joint : pose) {
      ANIM_PACKED_JOINT packed;
      Anim_PackJoint(&joint, &packed, 0);
      std::memcpy(out->data() + at, &packed, 12);
      at += 12;
    }
  }
  return 1;
}

int GraphWriter_Build(const GRAPH_DESCRIPTION& d, std::vector<uint8_t>* out) {
  using namespace clip_writer_local;
  constexpr uint32_t kHeader = 136;
  constexpr uint32_t kSizes[5] = {24, 8, 12, 4, 16};
  // Pointer words inside the entries of B, C, D, E, F.
  const std::vector<std::vector<uint32_t>> kWords = {{16, 20}, {4}, {0}, {0}, {0}};
  uint64_t at = kHeader;
  const uint64_t nodes = at;
  at += 40ull * d.nodes.size();
  uint64_t lists[5], transitions[10];
  for (int i = 0; i < 5; ++i) {
    lists[i] = at;
    at += static_cast<uint64_t>(kSizes[i]) * d.list_counts[i];
  }
  for (int i = 0; i < 10; ++i) {
    transitions[i] = at;
    at += 20ull * d.transition_counts[i];
  }
  // Sixteen zero bytes at the end serve as the one target of all placeholder pointers.
  const uint64_t target = at;
  at += 16;
  if (at > 0x7FFFFFFFu) return 0;
  out->assign(at, 0);
  // Without d.linked these pointer words stay 0; the links to the lists themselves are written
  // either way.
  auto point = [&](uint64_t field) {
    if (d.linked) Link(out, field, target);
  };
  PutWord(out, 0, static_cast<uint32_t>(d.nodes.size()));
  PutWord(out, 4, d.list_counts[0]);
  // The first list's count sits at 4 and the others from 12 on, so the word at 8 stays 0. The
  // links below have a similar gap at 76, which takes a placeholder pointer.
  for (int i = 1; i < 5; ++i) PutWord(out, 8 + 4 * i, d.list_counts[i]);
  for (int i = 0; i < 10; ++i) PutWord(out, 28 + 4 * i, d.transition_counts[i]);
  if (!d.nodes.empty()) Link(out, 68, nodes);
  if (d.list_counts[0]) Link(out, 72, lists[0]);
  point(76);
  for (int i = 1; i < 5; ++i)
    if (d.list_counts[i]) Link(out, 76 + 4 * i, lists[i]);
  for (int i = 0; i < 10; ++i)
    if (d.transition_counts[i]) Link(out, 96 + 4 * i, transitions[i]);
  for (size_t i = 0; i < d.nodes.size(); ++i) {
    const uint64_t node = nodes + 40 * i;
    PutWord(out, node + 8, d.nodes[i].name_hash);
    PutWord(out, node + 20, d.nodes[i].flags);
    point(node + 28);
    point(node + 36);
  }
  // List entries get only their pointer words, at the offsets kWords gives for each list; the rest
  // of an entry stays 0.
  for (int i = 0; i < 5; ++i)
    for (uint32_t e = 0; e < d.list_counts[i]; ++e)
      for (uint32_t w : kWords[i]) point(lists[i] + static_cast<uint64_t>(kSizes[i]) * e + w);
  for (int i = 0; i < 10; ++i)
    for (uint32_t e = 0; e < d.transition_counts[i]; ++e)
      for (uint32_t w : {4u, 8u, 12u, 16u}) point(transitions[i] + 20ull * e + w);
  return 1;
}
