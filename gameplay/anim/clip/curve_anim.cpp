#include "gameplay/anim/clip/curve_anim.h"

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/curve_keys.h"

namespace curve_anim_local {

uint32_t CurveCount(const CURVEANIM_RECORD* r) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < r->channel_count && i < CURVEANIM_MAX_CHANNELS; ++i)
    n += Anim_CurvesOfKind(Anim_CurveChannelKind(r, i));
  return n;
}

// Form of the record: 1 stored, 0 bound, -1 when its pointers disagree.
// A record without pointers counts as stored.
int StoredForm(const CURVEANIM_RECORD* r) {
  const uint32_t words[] = {r->curves.offset, r->keys.offset, r->tangents.offset, r->times.offset};
  int odd = 0, even = 0;
  for (uint32_t w : words) {
    if (w == 0) continue;
    if (w & 1u) odd = 1;
    else even = 1;
  }
  if (odd && even) return -1;
  return even ? 0 : 1;
}

// A part's place as bytes from the record, or -1 when the pointer names
// nothing; 0 (refused) when it lies outside the item after the record or
// is not 4-aligned.
int PartAt(const uint32_t* field, int stored, const uint8_t* blob, uint64_t size, int64_t* at) {
  *at = -1;
  const uint32_t v = *field;
  if (v == 0) return 1;
  int64_t p;
  if (stored) {
    p = (reinterpret_cast<const uint8_t*>(field) - blob) + static_cast<int32_t>(v - 1u);
  } else {
    const uintptr_t a = reinterpret_cast<uintptr_t>(Window_FromOffset(v));
    const uintptr_t b = reinterpret_cast<uintptr_t>(blob);
    if (a < b || a - b > size) return 0;
    p = static_cast<int64_t>(a - b);
  }
  if (p < static_cast<int64_t>(sizeof(CURVEANIM_RECORD)) || static_cast<uint64_t>(p) >= size || (p & 3)) return 0;
  *at = p;
  return 1;
}

// A part of the record: where it starts, as bytes from the record (-1 when
// the record names none), and where the next part or the item ends.
struct PART {
  int64_t at;
  uint64_t end;
};

// Walks one curve exactly as far as sampling can read it: to the first key
// at or past the end time. Each read stays inside its own part.
int CheckCurve(const CURVEANIM_CURVE& c, const uint8_t* blob, const PART& keys, const PART& tangents,
               const PART& times, int32_t end_time) {
  if (c.time_offset < 0 || c.first_key < 0 || c.first_tangent < 0) return 0;
  const uint64_t time_bytes = times.end - static_cast<uint64_t>(times.at);
  const uint64_t key_words = (keys.end - static_cast<uint64_t>(keys.at)) / 2;
  if (static_cast<uint64_t>(c.time_offset) >= time_bytes || static_cast<uint64_t>(c.first_key) >= key_words) return 0;
  CURVE_DECODER d{};
  d.end_time = end_time;
  d.times = blob + times.at + c.time_offset;
  d.times_end = blob + times.end;
  d.keys = reinterpret_cast<const int16_t*>(blob + keys.at) + c.first_key;
  d.keys_end = reinterpret_cast<const int16_t*>(blob + keys.at) + key_words;
  if (tangents.at >= 0) {
    const uint64_t n = (tangents.end - static_cast<uint64_t>(tangents.at)) / 2;
    if (static_cast<uint64_t>(c.first_tangent) > n) return 0;
    d.tangents = reinterpret_cast<const uint16_t*>(blob + tangents.at) + c.first_tangent;
    d.tangents_end = reinterpret_cast<const uint16_t*>(blob + tangents.at) + n;
  } else if (c.first_tangent != 0) {
    return 0;
  }
  Anim_StartCurveWindow(&d);
  while (!d.fault && Anim_CurveWindowKey(&d, 3).time < d.end_time) Anim_AdvanceCurveWindow(&d);
  return !d.fault;
}

// The item's record with the bytes up to the next item's data in its block:
// the record and every part it names must lie there, so that no other
// item's bind can change what was checked.
CURVEANIM_RECORD* RecordOf(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, uint32_t* size) {
  *size = 0;
  if (!item || !header) return nullptr;
  void* data = Util_GetItemDataExtent(header, item, ANIM_CLIP_DATA_KIND, size);
  if (!data || *size < sizeof(CURVEANIM_RECORD) || (reinterpret_cast<uintptr_t>(data) & 3u)) return nullptr;
  return reinterpret_cast<CURVEANIM_RECORD*>(data);
}

// A sampled angle as a 16-bit angle unit; saturated, 0 for no number.
int32_t TruncateAngle(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

void SetTranslation(KZMATRIX* m, float x, float y, float z) {
  *m = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

CURVEANIM_RESOURCE_HANDLER handler;

}  // namespace curve_anim_local

uint32_t Anim_CurvesOfKind(uint32_t kind) {
  if (kind == 2) return 6;
  if (kind == 3 || kind == 4) return 1;
  return 3;
}

int Anim_CheckCurveAnimation(const void* data, uint64_t size) {
  using namespace curve_anim_local;
  const uint8_t* blob = static_cast<const uint8_t*>(data);
  if (!blob || size < sizeof(CURVEANIM_RECORD) || (reinterpret_cast<uintptr_t>(blob) & 3u)) return 0;
  const CURVEANIM_RECORD* r = static_cast<const CURVEANIM_RECORD*>(data);
  if (r->channel_count > CURVEANIM_MAX_CHANNELS) return 0;
  const int stored = StoredForm(r);
  if (stored < 0) return 0;
  PART part[4];  // curves, keys, tangents, times
  const uint32_t* fields[4] = {&r->curves.offset, &r->keys.offset, &r->tangents.offset, &r->times.offset};
  for (int i = 0; i < 4; ++i)
    if (!PartAt(fields[i], stored, blob, size, &part[i].at)) return 0;
  // The parts carry no sizes: each ends where the next one starts.
  for (int i = 0; i < 4; ++i) {
    part[i].end = size;
    for (int j = 0; j < 4; ++j)
      if (part[j].at > part[i].at && static_cast<uint64_t>(part[j].at) < part[i].end)
        part[i].end = static_cast<uint64_t>(part[j].at);
  }
  const uint32_t n = CurveCount(r);
  if (n == 0) return 1;
  if (part[0].at < 0 || part[1].at < 0 || part[3].at < 0) return 0;
  if (12ull * n > part[0].end - static_cast<uint64_t>(part[0].at)) return 0;
  const CURVEANIM_CURVE* curves = reinterpret_cast<const CURVEANIM_CURVE*>(blob + part[0].at);
  for (uint32_t i = 0; i < n; ++i)
    if (!CheckCurve(curves[i], blob, part[1], part[2], part[3], r->end_time)) return 0;
  return 1;
}

namespace curve_anim_local {

float SampleCurve(const CURVEANIM_RECORD* record, uint32_t curve, float tick) {
  const CURVEANIM_CURVE& c = record->curves.get()[curve];
  CURVE_DECODER d{};
  d.end_time = record->end_time;
  d.times = record->times.get() + c.time_offset;
  d.keys = record->keys.get() + c.first_key;
  d.tangents = record->tangents ? record->tangents.get() + c.first_tangent : nullptr;
  // Outside 0 .. end the first value, or the last, holds.
  const float end = static_cast<float>(d.end_time);
  const float t = tick > 0.0f ? (tick < end ? tick : end) : 0.0f;
  Anim_StartCurveWindow(&d);
  while (static_cast<float>(Anim_CurveWindowKey(&d, 2).time) < t) Anim_AdvanceCurveWindow(&d);
  const CURVE_KEY& k1 = Anim_CurveWindowKey(&d, 1);
  const CURVE_KEY& k2 = Anim_CurveWindowKey(&d, 2);
  const float m = Anim_CurveOutTangent(&d, 1);
  const float g = Anim_CurveInTangent(&d, 2);
  const float h = t / 60.0f - k1.seconds;
  float l = k2.seconds - k1.seconds;
  if (h == 0.0f) l = 1.0f;
  if (l == 0.0f) return k1.value;
  const float y1 = k1.value, y2 = k2.value;
  return y1 + m * h + ((3.0f * (y2 - y1) - (2.0f * m + g) * l) / (l * l)) * h * h +
         (((g + m) * l + 2.0f * (y1 - y2)) / (l * l * l)) * h * h * h;
}

}  // namespace curve_anim_local

float Anim_SampleCurve(const CURVEANIM_RECORD* record, uint32_t curve, float tick) {
  if (!record || curve >= curve_anim_local::CurveCount(record)) return 0.0f;
  return curve_anim_local::SampleCurve(record, curve, tick);
}

int32_t Anim_SampleCurveAnimation(const CURVEANIM_RECORD* record, float tick, KZMATRIX* matrices, float* values) {
  using namespace curve_anim_local;
  if (!record || record->channel_count == 0) return 0;
  uint32_t curve = 0;
  int32_t channels = 0;
  for (uint32_t i = 0; i < record->channel_count && i < CURVEANIM_MAX_CHANNELS; ++i, ++channels) {
    const uint32_t kind = Anim_CurveChannelKind(record, i);
    if (kind == 3 || kind == 4) {
      const float v = SampleCurve(record, curve++, tick);
      if (values) *values++ = v;
      continue;
    }
    float s[6];
    const uint32_t n = Anim_CurvesOfKind(kind);
    for (uint32_t j = 0; j < n; ++j) s[j] = SampleCurve(record, curve++, tick);
    if (!matrices) continue;
    KZMATRIX* m = matrices++;
    if (kind == 0) {
      SetTranslation(m, s[0], s[1], s[2]);
      continue;
    }
    Util_EulerToMatrix(m, TruncateAngle(s[0]), TruncateAngle(s[1]), TruncateAngle(s[2]));
    if (kind == 2) {
      m->m[3][0] += s[3];
      m->m[3][1] += s[4];
      m->m[3][2] += s[5];
    }
  }
  return channels;
}

int CURVEANIM_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace curve_anim_local;
  uint32_t size = 0;
  CURVEANIM_RECORD* r = RecordOf(item, header, &size);
  if (!r || !Anim_CheckCurveAnimation(r, size)) return 0;
  if (StoredForm(r) == 1) Anim_FixUpCurveRecord(r, 1);
  return 1;
}

int CURVEANIM_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace curve_anim_local;
  uint32_t size = 0;
  CURVEANIM_RECORD* r = RecordOf(item, header, &size);
  if (!r || StoredForm(r) == 1) return 1;
  if (!Anim_CheckCurveAnimation(r, size)) return 0;
  Anim_FixUpCurveRecord(r, 0);
  return 1;
}

CURVEANIM_RESOURCE_HANDLER& Anim_GetCurveHandler() { return curve_anim_local::handler; }

void Anim_RegisterCurveHandler() {
  KZRESOURCEHANDLER* sentinel = &Util_GetResourceRegistry().handlers;
  KZRESOURCEHANDLER* h = &curve_anim_local::handler;
  h->Unlink();
  h->LinkFront(sentinel->prev);
}
