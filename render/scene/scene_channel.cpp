/*
 * Samples animated channels at a given time, writes the result to the target each one names, and
 * converts channels between stored and loaded form. Gfx_ApplyChannel picks a handler by value
 * kind; the handlers preset an array, let Gfx_EvalChannelComponents overwrite the components the
 * channel carries, and build a matrix, colour or bit from it. A stored channel passes
 * Gfx_CheckStoredChannel while its references are still self-relative, then Gfx_FixupChannel, and
 * evaluation relies on the window offsets that result. Evaluating a curve also moves the search
 * cursor in its state word, so sampling writes to the scene data even though the channel is const.
 */
#include "render/scene/scene_channel.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/color.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_parameters.h"
#include "gameplay/anim/services/small_math.h"
#include "render/scene/scene_data.h"
#include "render/scene/scene_format.h"
#include "stats/text/stat_text.h"

namespace scene_channel_local {

// Bit b of the low twelve type bits says component b is carried; bit b of the next twelve says it
// is one constant float instead of a curve.
uint32_t Present(const GFX_SCENE_CHANNEL* c) { return c->type & 0xfff; }
uint32_t Constant(const GFX_SCENE_CHANNEL* c) { return (c->type >> 12) & 0xfff; }
uint32_t HighestBit(uint32_t bits) {
  uint32_t n = 0;
  while (bits >> n) ++n;
  return n;  // one past the highest set bit
}
// The state word packs the index of the last key in bits 0-13 and the search cursor in bits 14-27;
// the looping flag shares the word, so writes must mask.
uint32_t Last(const GFX_ANIM_CURVE* c) { return c->state & 0x3fff; }
uint32_t Cursor(const GFX_ANIM_CURVE* c) { return (c->state >> 14) & 0x3fff; }
uint32_t CurveSize(const GFX_ANIM_CURVE* c) { return c->state & GFX_CURVE_LOOPING ? GFX_LOOPING_CURVE_SIZE : GFX_CURVE_SIZE; }

// Cubic in Horner form, highest power first, with u counted from the segment's own start key; at u
// = 0 it yields s[3].
float Segment(const float* s, float u) { return ((s[0] * u + s[1]) * u + s[2]) * u + s[3]; }

// Walks the component data: f(bit, address, is_curve).
template <typename F>
void ForEachComponent(const GFX_SCENE_CHANNEL* c, uint8_t* data, F f) {
  // Components lie packed in bit order with no index, so each address depends on the sizes of all
  // those before it.
  const uint32_t present = Present(c), constant = Constant(c), end = HighestBit(present);
  for (uint32_t b = 0; b < end; ++b) {
    if (!(present & (1u << b))) continue;
    if (constant & (1u << b)) {
      f(b, data, 0);
      data += 4;
    } else {
      auto* curve = reinterpret_cast<GFX_ANIM_CURVE*>(data);
      f(b, data, 1);
      // The size is read after f has run, so a callback must leave the looping flag as it was.
      data += CurveSize(curve);
    }
  }
}

KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return KZVECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return KZVECTOR4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

void ScaleRows(KZMATRIX* m, const float* scale) {
  // Row 3 holds the translation and is left alone, so the scale does not move the object.
  if (scale[0] == 1.0f && scale[1] == 1.0f && scale[2] == 1.0f) return;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k) m->m[r][k] *= scale[r];
}

}  // namespace scene_channel_local

// Maps a float to an integer that sorts the same way, so key times compare as integers. Negative
// floats have bit patterns that grow with magnitude, hence the subtraction: 1.0 gives 0x3f800000,
// -1.0 gives -0x3f800000, and -0.0 gives 0 just like +0.0.
int32_t Gfx_TimeKey(float time) {
  int32_t bits;
  std::memcpy(&bits, &time, 4);
  return bits >= 0 ? bits : static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(bits));
}

namespace scene_channel_local {

// The curve's value with the window base at hand (a scene's channels are
// evaluated many at a time).
float EvalCurve(uint8_t* base, GFX_ANIM_CURVE* curve, int32_t key, float time) {
  const auto* keys = reinterpret_cast<const float*>(base + curve->keys);
  const auto* segments = reinterpret_cast<const float*>(base + curve->segments);
  const uint32_t last = Last(curve);
  // At or before the first key the curve holds its start value, the constant term of segment 0.
  if (key <= Gfx_TimeKey(keys[0])) return segments[3];
  // From the last key on, the final segment is evaluated at its full length, which holds the end
  // value. There is one segment fewer than keys, so last must be at least 1.
  if (key >= Gfx_TimeKey(keys[last])) return Segment(segments + 4 * (last - 1), keys[last] - keys[last - 1]);
  // The search starts at the segment found last time, so steady playback takes few steps. With
  // keys 0, 10, 20 and cursor 0, time 12 steps to segment 1 and evaluates it at u = 2.
  uint32_t i = Cursor(curve);
  if (i >= last) i = last - 1;
  while (i > 0 && key < Gfx_TimeKey(keys[i])) --i;
  while (i + 1 < last && key >= Gfx_TimeKey(keys[i + 1])) ++i;
  // i is below last and so fits fourteen bits; the last-key index and the flags are kept.
  curve->state = (curve->state & ~(0x3fffu << 14)) | (i << 14);
  return Segment(segments + 4 * i, time - keys[i]);
}

}  // namespace scene_channel_local

float Gfx_EvalComponentCurve(GFX_ANIM_CURVE* curve, int32_t key, float time) {
  return scene_channel_local::EvalCurve(Window_Base(), curve, key, time);
}

// Writes just the components the channel carries. The others keep what the caller put in out,
// which is how defaults work; out needs room up to the highest carried component.
void Gfx_EvalChannelComponents(const GFX_SCENE_CHANNEL* c, float time, float* out) {
  using namespace scene_channel_local;
  if (!c->data) return;
  uint8_t* base = Window_Base();
  ForEachComponent(c, base + c->data, [&](uint32_t b, uint8_t* at, int is_curve) {
    if (!is_curve) {
      std::memcpy(&out[b], at, 4);
      return;
    }
    auto* curve = reinterpret_cast<GFX_ANIM_CURVE*>(at);
    if (!(curve->state & GFX_CURVE_LOOPING)) {
      out[b] = EvalCurve(base, curve, Gfx_TimeKey(time), time);
      return;
    }
    const auto* keys = reinterpret_cast<const float*>(base + curve->keys);
    const float first = keys[0], span = keys[Last(curve)] - keys[0];
    // Wraps the time into the key range, with reciprocal acting as one over the span. For keys
    // from 2 to 6, reciprocal 0.25 and time 11, the phase is 2.25, its fraction 0.25, and t is 3.
    const float t = first + Util_GetFractionalPart((time - first) * curve->reciprocal) * span;
    out[b] = EvalCurve(base, curve, Gfx_TimeKey(t), t);
  });
}

void Gfx_ApplyTransformChannel(const GFX_SCENE_CHANNEL* c, float time) {
  // Room for all twelve components a channel may carry.
  float v[12] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  // Components 0-2 are the translation, 3-5 the scale, 6-8 the angles; the presets make an absent
  // scale 1 and the rest 0.
  Gfx_EvalChannelComponents(c, time, v);
  KZMATRIX m;
  uint32_t rotation[3];
  std::memcpy(rotation, v + 6, 12);
  // The angles are tested as bits, so a -0.0 takes the general path; with no rotation the matrix
  // is just the scale on the diagonal.
  if (!rotation[0] && !rotation[1] && !rotation[2]) {
    m = KZMATRIX{{{v[3], 0, 0, 0}, {0, v[4], 0, 0}, {0, 0, v[5], 0}, {0, 0, 0, 1}}};
  } else {
    auto angle = [](float a) {
      return static_cast<int32_t>(Gfx_RoundSaturate(std::trunc(static_cast<double>(a)), INT32_MIN, INT32_MAX));
    };
    Util_MatrixFromAngles16(&m, angle(v[6]), angle(v[7]), angle(v[8]));
    scene_channel_local::ScaleRows(&m, v + 3);
  }
  // Added after scaling, so the translation stays in unscaled units.
  m.m[3][0] += v[0];
  m.m[3][1] += v[1];
  m.m[3][2] += v[2];
  std::memcpy(Gfx_ScenePtr<KZMATRIX>(c->target), &m, sizeof(m));
}

void Gfx_LookAtMatrix(KZMATRIX* out, const KZVECTOR4* eye, const KZVECTOR4* target, const KZVECTOR4* up_point) {
  using namespace scene_channel_local;
  const KZVECTOR4 to = Sub(*target, *eye);
  const KZVECTOR4 forward = Util_NormalizeVec4(&to);
  const KZVECTOR4 up = Sub(*up_point, *eye);
  // The up vector needs no normalising, since its length only affects side, which is normalised
  // next. row1 is the product of two perpendicular unit vectors and so already has unit length. An
  // eye at the origin looking at (0, 0, -1) with up point (0, 1, 0) gives the identity matrix.
  const KZVECTOR4 side = Cross(forward, up);
  const KZVECTOR4 row0 = Util_NormalizeVec4(&side);
  const KZVECTOR4 row1 = Cross(row0, forward);
  *out = KZMATRIX{{{row0.x, row0.y, row0.z, 0},
                   {row1.x, row1.y, row1.z, 0},
                   {-forward.x, -forward.y, -forward.z, 0},
                   {eye->x, eye->y, eye->z, 1}}};
}

void Gfx_ApplyLookAtChannel(const GFX_SCENE_CHANNEL* c, float time) {
  float v[12] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  Gfx_EvalChannelComponents(c, time, v);
  const KZVECTOR4 eye{v[0], v[1], v[2], 0}, target{v[6], v[7], v[8], 0};
  // Bits 9-11 carry the up point. If any is present the missing ones count as 0; if none is, a
  // point 100 above the eye in y stands in.
  const KZVECTOR4 up = (c->type & 0xe00) ? KZVECTOR4{v[9], v[10], v[11], 0} : KZVECTOR4{v[0], v[1] + 100.0f, v[2], 0};
  KZMATRIX m;
  Gfx_LookAtMatrix(&m, &eye, &target, &up);
  scene_channel_local::ScaleRows(&m, v + 3);
  std::memcpy(Gfx_ScenePtr<KZMATRIX>(c->target), &m, sizeof(m));
}

void Gfx_ApplyColourChannel(const GFX_SCENE_CHANNEL* c, float time) {
  uint32_t* word = Gfx_ScenePtr<uint32_t>(c->target);
  const uint32_t w = *word;
  // Seeded from the current ARGB word, so a channel that carries alpha alone leaves red, green and
  // blue as they are.
  float v[12] = {((w >> 16) & 255) / 255.0f, ((w >> 8) & 255) / 255.0f, (w & 255) / 255.0f, (w >> 24) / 255.0f};
  Gfx_EvalChannelComponents(c, time, v);
  // Clamps to 0..1; the comparison is written so that a NaN also becomes 0.
  for (int k = 0; k < 4; ++k) v[k] = v[k] > 0.0f ? (v[k] < 1.0f ? v[k] : 1.0f) : 0.0f;
  *word = Util_PackColorARGB(v[3], v[0], v[1], v[2]);
}

void Gfx_ApplyVisibilityChannel(const GFX_SCENE_CHANNEL* c, float time) {
  uint32_t* word = Gfx_ScenePtr<uint32_t>(c->target);
  const uint32_t mask = c->sub_target;
  float v[12] = {};
  Gfx_EvalChannelComponents(c, time, v);
  // A channel without component 0 reads as 0 and hides the part; the word is written only when the
  // state changes.
  const int on = v[0] >= 0.5f, was = (*word & mask) != 0;
  if (on != was) *word = on ? (*word | mask) : (*word & ~mask);
}

void Gfx_ApplyChannel(const GFX_SCENE_CHANNEL* c, int32_t, float time) {
  if (!c->target) return;
  switch (Gfx_ChannelValueKind(c)) {
    case GFX_CHANNEL_FLOATS:
      // Evaluates straight into the target, so absent components keep their present values there.
      Gfx_EvalChannelComponents(c, time, Gfx_ScenePtr<float>(c->target));
      break;
    case GFX_CHANNEL_TRANSFORM: Gfx_ApplyTransformChannel(c, time); break;
    case GFX_CHANNEL_LOOK_AT: Gfx_ApplyLookAtChannel(c, time); break;
    case GFX_CHANNEL_COLOUR: Gfx_ApplyColourChannel(c, time); break;
    case GFX_CHANNEL_VECTOR: {
      // Components past the vector's four are evaluated and dropped.
      float v[12] = {};
      Gfx_EvalChannelComponents(c, time, v);
      std::memcpy(Gfx_ScenePtr<float>(c->target), v, 16);
      break;
    }
    case GFX_CHANNEL_VISIBILITY: Gfx_ApplyVisibilityChannel(c, time); break;
    default: break;
  }
}

void Gfx_ApplyChannelAtKey(const GFX_SCENE_CHANNEL* c, const float* time) { Gfx_ApplyChannel(c, Gfx_TimeKey(*time), *time); }

float Gfx_ChannelEndTime(const GFX_SCENE_CHANNEL* c) {
  using namespace scene_channel_local;
  float end = 0.0f;
  int any = 0;
  uint8_t* data = Gfx_ScenePtr<uint8_t>(c->data);
  if (data)
    ForEachComponent(c, data, [&](uint32_t, uint8_t* at, int is_curve) {
      if (!is_curve) return;
      auto* curve = reinterpret_cast<GFX_ANIM_CURVE*>(at);
      const float last = Gfx_ScenePtr<float>(curve->keys)[Last(curve)];
      // The any flag lets a first curve that ends at a negative time replace the initial 0.
      if (!any || last > end) end = last;
      any = 1;
    });
  // With constants alone there is no end, so the largest float is returned.
  return any ? end : std::numeric_limits<float>::max();
}

uint32_t Gfx_ChannelValueSize(uint32_t value_kind, uint32_t type) {
  switch (value_kind) {
    // Gaps count too: components 0 and 2 need 12 bytes, because each is written at its own index.
    case GFX_CHANNEL_FLOATS: return 4 * scene_channel_local::HighestBit(type & 0xfff);
    case GFX_CHANNEL_TRANSFORM:
    case GFX_CHANNEL_LOOK_AT: return 64;
    case GFX_CHANNEL_COLOUR:
    case GFX_CHANNEL_VISIBILITY: return 4;
    case GFX_CHANNEL_VECTOR: return 16;
    default: return 0;
  }
}

int Gfx_CheckStoredChannel(const GFX_SCENE_CHANNEL* c, const void* block, uint32_t size) {
  using namespace scene_channel_local;
  const uint32_t kind = Gfx_ChannelValueKind(c);
  if (!Util_CheckSelfRelative(&c->target, block, size, Gfx_ChannelValueSize(kind, c->type), 4)) return 0;
  // Passes size 0 because the length of the component data is known only by walking it below.
  if (!Util_CheckSelfRelative(&c->data, block, size, 0, 4)) return 0;
  const uint8_t* at = Util_SelfRelativeTarget(&c->data, c->data);
  if (!at) return Present(c) == 0;
  const uint32_t present = Present(c), constant = Constant(c), end = HighestBit(present);
  for (uint32_t b = 0; b < end; ++b) {
    if (!(present & (1u << b))) continue;
    if (constant & (1u << b)) {
      if (!Gfx_RangeInData(at, 4, block, size)) return 0;
      at += 4;
      continue;
    }
    // The smaller size is checked first, since the state word must be read to learn whether the
    // curve is the looping size.
    if (!Gfx_RangeInData(at, GFX_CURVE_SIZE, block, size)) return 0;
    const auto* curve = reinterpret_cast<const GFX_ANIM_CURVE*>(at);
    const uint32_t bytes = CurveSize(curve), last = Last(curve);
    // Enforces what EvalCurve relies on: at least one segment, last + 1 key times and last
    // segments of four floats, none of them null.
    if (!Gfx_RangeInData(at, bytes, block, size) || last < 1 ||
        !Util_CheckSelfRelative(&curve->keys, block, size, uint64_t{last + 1} * 4, 4) ||
        !Util_CheckSelfRelative(&curve->segments, block, size, uint64_t{last} * 16, 4) || !curve->keys ||
        !curve->segments)
      return 0;
    at += bytes;
  }
  return 1;
}

void Gfx_FixupChannel(GFX_SCENE_CHANNEL* c) {
  using namespace scene_channel_local;
  Util_FixUpSelfRelative(&c->target);
  // The data reference must be converted before the walk, which reaches the curves through it.
  Util_FixUpSelfRelative(&c->data);
  if (uint8_t* data = Gfx_ScenePtr<uint8_t>(c->data))
    ForEachComponent(c, data, [](uint32_t, uint8_t* at, int is_curve) {
      if (!is_curve) return;
      auto* curve = reinterpret_cast<GFX_ANIM_CURVE*>(at);
      Util_FixUpSelfRelative(&curve->keys);
      Util_FixUpSelfRelative(&curve->segments);
    });
}

void Gfx_UnfixChannel(GFX_SCENE_CHANNEL* c) {
  using namespace scene_channel_local;
  // Reverse of the fix-up: the curves go first, while c->data is still a window offset.
  if (uint8_t* data = Gfx_ScenePtr<uint8_t>(c->data))
    ForEachComponent(c, data, [](uint32_t, uint8_t* at, int is_curve) {
      if (!is_curve) return;
      auto* curve = reinterpret_cast<GFX_ANIM_CURVE*>(at);
      Util_UndoSelfRelative(&curve->keys);
      Util_UndoSelfRelative(&curve->segments);
    });
  // The stored type has to be back before the target is handled below, as that choice reads the
  // type word.
  if (Gfx_IsRetypedTextChannel(c) && c->sub_target) {
    c->type = c->sub_target;
    c->sub_target = 0;
  }
  if (Gfx_IsResolvedChannel(c))
    c->target = 0;
  else
    Util_UndoSelfRelative(&c->target);
  Util_UndoSelfRelative(&c->data);
}

void Gfx_FixupSceneModelEntry(uint8_t* item) {
  Util_FixUpSelfRelative(reinterpret_cast<uint32_t*>(item + 64));
  Util_FixUpSelfRelative(reinterpret_cast<uint32_t*>(item + 112));
}

void Gfx_UnfixSceneModelEntry(uint8_t* item) {
  Util_UndoSelfRelative(reinterpret_cast<uint32_t*>(item + 64));
  Util_UndoSelfRelative(reinterpret_cast<uint32_t*>(item + 112));
}

void Gfx_FixupModelEntryTable(uint8_t* item) {
  auto* field = reinterpret_cast<uint32_t*>(item + 76);
  // A null field stays null, and there is no table to visit.
  if (!*field) return;
  Util_FixUpSelfRelative(field);
  Util_FixUpParameterTable(Gfx_ScenePtr<KZPARAMETER_TABLE>(*field));
}

void Gfx_UnfixModelEntryTable(uint8_t* item) {
  auto* field = reinterpret_cast<uint32_t*>(item + 76);
  if (!*field) return;
  // The table is undone while the field still leads to it.
  Util_UnfixParameterTable(Gfx_ScenePtr<KZPARAMETER_TABLE>(*field));
  Util_UndoSelfRelative(field);
}

int Gfx_RefreshBoundParameters(const GFX_SCENE_PARAMETER* ps, int32_t count, uint8_t* data) {
  int any = 0;
  for (int32_t i = 0; ps && i < count; ++i) {
    const GFX_SCENE_PARAMETER* p = &ps[i];
    if (!p->link_offset) continue;
    const auto* l = reinterpret_cast<const GFX_PARAMETER_LINK*>(data + p->link_offset);
    // Only a link with a source and no next link is refreshed here.
    if (!l->source || l->next) continue;
    // Writes the whole array from element 0; or-ing the result keeps later parameters being
    // written after one has reported a change.
    any |= Gfx_WriteChainRange(p, data, 0, static_cast<int32_t>(Gfx_FormatArrayLength(p->format)),
                               Gfx_ScenePtr<uint8_t>(l->source), Gfx_ChooseSourceDescriptor(p));
  }
  return any;
}
