/*
 * Encodes curve channels into a relocatable record and can pack several records into a package.
 * CurveWriter_Build checks each curve, then spreads it over four growing buffers: headers, key
 * words, tangents and time deltas. A header notes where its curve starts in the other three, so it
 * is made before the curve's keys are appended. The buffers are joined behind the record only
 * after every channel has passed, so a refused description leaves out as it was.
 */
#include "tools/anim/curve_writer.h"

#include <cmath>
#include <cstring>

#include "tools/package/package_writer.h"

namespace curve_writer_local {

// 30 bits of payload on top of the 0x4000 values the shorter forms cover, 0x40003FFF in all.
constexpr uint32_t kMaxVarint = (0x3FFFu << 16) + 0xFFFFu + 0x4000u;

void Pad4(std::vector<uint8_t>* b) {
  while (b->size() & 3u) b->push_back(0);
}

void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }

void Append16(std::vector<uint8_t>* b, uint16_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}

// Equal neighbouring times pass and give a delta of 0. Times start at 0 and may not fall, so the
// subtraction cannot overflow. With an end of 0 only two-key curves pass, as a middle key would
// have to lie before 0.
int CheckCurve(const std::vector<CURVE_WRITER_KEY>& keys, uint32_t end) {
  if (keys.size() < 2 || keys[0].time != 0) return 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const CURVE_WRITER_KEY& k = keys[i];
    if (k.value < -2048 || k.value > 2047 || k.in_mode > 3 || k.out_mode > 3) return 0;
    if (i && (k.time < keys[i - 1].time || static_cast<uint32_t>(k.time - keys[i - 1].time) > kMaxVarint)) return 0;
    const int last = i + 1 == keys.size();
    if (i && !last && static_cast<uint32_t>(k.time) >= end) return 0;
    if (last && static_cast<uint32_t>(k.time) < end) return 0;
  }
  return 1;
}

}  // namespace curve_writer_local

// Each form starts where the shorter one stops, so no value has two encodings. 300 is stored as
// 172, bytes 80 AC; the two-byte form ends at BF 7F for 0x3FFF and the four-byte form begins at BF
// 80 00 00 for 0x4000.
int CurveWriter_AppendVarint(uint32_t value, std::vector<uint8_t>* out) {
  if (value < 128u) {
    out->push_back(static_cast<uint8_t>(value));
  } else if (value < 0x4000u) {
    const uint32_t u = value - 128u;
    out->push_back(static_cast<uint8_t>(0x80u | (u >> 8)));
    out->push_back(static_cast<uint8_t>(u));
  } else {
    if (value > curve_writer_local::kMaxVarint) return 0;
    const uint32_t rest = value - 0x4000u;
    // The 128 comes off here as in the two-byte form, so a reader can add it back before testing
    // bit 14.
    const uint32_t u = 0x4000u | (rest >> 16);  // bit 14 asks for two more bytes
    out->push_back(static_cast<uint8_t>(0x80u | ((u - 128u) >> 8)));
    out->push_back(static_cast<uint8_t>(u - 128u));
    out->push_back(static_cast<uint8_t>(rest >> 8));
    out->push_back(static_cast<uint8_t>(rest));
  }
  return 1;
}

int CurveWriter_FloatToHalf(float value, uint16_t* out) {
  if (!std::isfinite(value)) return 0;
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
  const float a = std::fabs(value);
  if (a < 6.103515625e-05f) {  // below 2^-14: subnormal steps of 2^-24
    // Scaling by a power of two is exact, so rounding happens once, ties to even in the default
    // mode. Zero keeps its sign: -0.0 gives 0x8000.
    const float m = std::nearbyint(a * 16777216.0f);  // 1024 rounds up into the smallest normal
    *out = static_cast<uint16_t>(sign | static_cast<uint16_t>(m));
    return 1;
  }
  // Moves the exponent bias from 127 to 15: 1.0 has 127 here, becomes 15 and yields 0x3C00.
  const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFFu) - 112;
  uint32_t half = (static_cast<uint32_t>(exponent) << 10) | ((bits & 0x7FFFFFu) >> 13);
  const uint32_t rest = bits & 0x1FFFu;
  if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half;  // a carry moves into the exponent
  // Exponent 31 is accepted as an ordinary number, so 65536 becomes 0x7C00. Tested after rounding,
  // since the carry can push a value over the limit.
  if (half > 0x7FFFu) return 0;
  *out = static_cast<uint16_t>(sign | half);
  return 1;
}

int CurveWriter_Build(const CURVE_DESCRIPTION& description, std::vector<uint8_t>* out) {
  using namespace curve_writer_local;
  const CURVE_DESCRIPTION& d = description;
  if (d.channels.size() > CURVEANIM_MAX_CHANNELS || d.end_time > 0xFFFFu) return 0;
  std::vector<uint8_t> keys, tangents, times, headers;
  CURVEANIM_RECORD record{};
  record.end_time = static_cast<uint16_t>(d.end_time);
  record.channel_count = static_cast<uint16_t>(d.channels.size());
  uint32_t key_count = 0, tangent_count = 0;
  for (size_t i = 0; i < d.channels.size(); ++i) {
    const CURVE_WRITER_CHANNEL& c = d.channels[i];
    if (c.kind > 7 || c.curves.size() != Anim_CurvesOfKind(c.kind)) return 0;
    // Ten 3-bit kinds to a word: channel 12 lands in word 1 at bit 6.
    record.channel_kinds[i / 10] |= c.kind << (3 * (i % 10));
    for (const std::vector<CURVE_WRITER_KEY>& curve : c.curves) {
      if (!CheckCurve(curve, d.end_time)) return 0;
      // The first number is a byte offset, as deltas vary in length; the other two count keys and
      // tangents.
      const int32_t header[3] = {static_cast<int32_t>(times.size()), static_cast<int32_t>(key_count),
                                 static_cast<int32_t>(tangent_count)};
      headers.insert(headers.end(), reinterpret_cast<const uint8_t*>(header),
                     reinterpret_cast<const uint8_t*>(header) + sizeof header);
      for (size_t k = 0; k < curve.size(); ++k) {
        const CURVE_WRITER_KEY& key = curve[k];
        // The first key writes no delta, its time being 0 by rule, so a curve of n keys has n - 1
        // deltas.
        if (k && !CurveWriter_AppendVarint(static_cast<uint32_t>(key.time - curve[k - 1].time), &times)) return 0;
        // Value in the top 12 bits, then two bits per mode: value -1 with modes 3 and 0 gives
        // 0xFFFC.
        Append16(&keys, static_cast<uint16_t>(((static_cast<uint32_t>(key.value) & 0xFFFu) << 4) |
                                              (key.in_mode << 2) | key.out_mode));
        ++key_count;
        // One tangent is stored even when both modes are 3. Other keys store none, so tangent
        // indices run behind key indices.
        if (key.in_mode == 3 || key.out_mode == 3) {
          uint16_t half;
          if (!CurveWriter_FloatToHalf(key.tangent, &half)) return 0;
          Append16(&tangents, half);
          ++tangent_count;
        }
      }
    }
  }
  std::vector<uint8_t>& b = *out;
  b.assign(sizeof record, 0);
  // Part places, then the self-relative words of the record.
  auto place = [&](const std::vector<uint8_t>& part, size_t field) {
    // An empty part keeps the 0 from the cleared record, which means no pointer.
    if (part.empty()) return;
    Pad4(&b);
    // Computed after padding and before the insert, when the size is the part's start. A part at
    // 100 named by a field at 40 stores 61.
    Put32(&b, field, static_cast<uint32_t>(b.size() - field + 1));
    b.insert(b.end(), part.begin(), part.end());
  };
  // Must come before the place calls, or it would overwrite their pointer words with zeros.
  std::memcpy(b.data(), &record, sizeof record);
  place(headers, offsetof(CURVEANIM_RECORD, curves));
  place(keys, offsetof(CURVEANIM_RECORD, keys));
  place(tangents, offsetof(CURVEANIM_RECORD, tangents));
  place(times, offsetof(CURVEANIM_RECORD, times));
  Pad4(&b);
  return 1;
}

int CurveWriter_BuildPackage(const std::vector<CURVE_WRITER_ITEM>& items, std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.allocator_kind = CURVEANIM_DATA_KIND;
  block.data_kind = CURVEANIM_DATA_KIND;
  block.alignment = 16;
  for (const CURVE_WRITER_ITEM& i : items) {
    std::vector<uint8_t> record;
    // One refused item fails the whole package, before out is written.
    if (!CurveWriter_Build(i.curves, &record)) return 0;
    while (block.data.size() & 15u) block.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = i.name_hash;
    item.type_hash = CURVEANIM_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), record.begin(), record.end());
    d.items.push_back(item);
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
