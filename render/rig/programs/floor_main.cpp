#include "render/rig/programs/floor_main.h"

#include <immintrin.h>

#include <cstring>

#include "render/math/math_kernels.h"
#include "render/math/math_node.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main_steps.h"
#include "render/scene/scene_instance.h"

namespace floor_main_local {

// Block positions of the stage's own values.
constexpr int32_t kRemap627 = 627, kRemap631 = 631, kComplement = 626;
constexpr int32_t kFirstInputRemap = 5784, kFirstCurve = 9840, kFirstConstantRemap = 1035;
// The inputs whose remaps read their modelValues copies, in copy order; the
// eighth (1668) is copied but its remaps read inputs.
constexpr uint16_t kModelInputs[8] = {564, 692, 820, 1204, 1332, 1396, 1460, 1668};

inline float Input(const float* inputs, int32_t byte) { return inputs[byte / 4]; }

inline const KZVECTOR4* Vector(const float* block, int32_t k) { return reinterpret_cast<const KZVECTOR4*>(block + k); }

// Four terms into their places. Most of the wiring feeds runs of
// neighbouring sums: those take the four at once, each sum the same one
// addition.
inline void AddFour(float* sum, const int16_t* place, __m128 terms) {
  float* at = sum + place[0];
  if (place[1] == place[0] + 1 && place[2] == place[0] + 2 && place[3] == place[0] + 3) {
    _mm_storeu_ps(at, _mm_add_ps(_mm_loadu_ps(at), terms));
    return;
  }
  alignas(16) float r[4];
  _mm_store_ps(r, terms);
  sum[place[0]] += r[0];
  sum[place[1]] += r[1];
  sum[place[2]] += r[2];
  sum[place[3]] += r[3];
}

inline __m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// The N-knot curves of the four records from `at` down by 8 at x: the
// segment, clamps and operations of Gfx_EvalCurve3 / Gfx_EvalCurve4, lane by
// lane, so the same bits.
template <int N>
inline __m128 FourCurves(const float* at, float x) {
  __m128 v0 = _mm_load_ps(at), v1 = _mm_load_ps(at - 8), v2 = _mm_load_ps(at - 16), v3 = _mm_load_ps(at - 24);
  __m128 k0 = _mm_load_ps(at + 4), k1 = _mm_load_ps(at - 4), k2 = _mm_load_ps(at - 12), k3 = _mm_load_ps(at - 20);
  _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
  _MM_TRANSPOSE4_PS(k0, k1, k2, k3);
  const __m128 t = _mm_set1_ps(x);
  const __m128 above1 = _mm_cmpgt_ps(t, k1);
  __m128 ka = Select(above1, k1, k0), kb = Select(above1, k2, k1);
  __m128 va = Select(above1, v1, v0), vb = Select(above1, v2, v1);
  if (N == 4) {
    const __m128 above2 = _mm_cmpgt_ps(t, k2);
    ka = Select(above2, k2, ka), kb = Select(above2, k3, kb);
    va = Select(above2, v2, va), vb = Select(above2, v3, vb);
  }
  __m128 r = _mm_add_ps(va, _mm_mul_ps(_mm_div_ps(_mm_sub_ps(t, ka), _mm_sub_ps(kb, ka)), _mm_sub_ps(vb, va)));
  r = Select(_mm_cmpge_ps(t, N == 4 ? k3 : k2), N == 4 ? v3 : v2, r);
  return Select(_mm_cmple_ps(t, k0), v0, r);
}

// Every place a term feeds, by its number in the wiring (the driver sums'
// rest floats, then the handed terms).
constexpr int32_t kPlaces = RIG_FLOOR_HANDED_PLACE + RIG_FLOOR_HANDED_TERMS;

// An input's remap terms in groups of four records (they lie downwards,
// one vector each; remap the first record's float, place its first term's
// place), as many groups as `groups`: the same clamps and operations as
// RigFloor_InputRemap, lane by lane.
struct REMAP_GROUPS {
  static void Add(float* sum, const int16_t* place, const float* block, int32_t remap, __m128 vx, int32_t groups) {
    for (int32_t g = 0; g < groups; ++g, remap -= 16, place += 4) {
      // Rows are records; transposed, each holds one field of the four.
      __m128 gain = _mm_load_ps(block + remap), offset = _mm_load_ps(block + remap - 4);
      __m128 upper = _mm_load_ps(block + remap - 8), lower = _mm_load_ps(block + remap - 12);
      _MM_TRANSPOSE4_PS(gain, offset, upper, lower);
      const __m128 v = _mm_min_ps(upper, _mm_max_ps(lower, vx));
      AddFour(sum, place, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v, lower), gain), offset));
    }
  }
};

// The same two groups at a time where the processor has AVX2: the pair's
// transposes and operations in the two halves of each register, lane by
// lane the same, and the first group's terms added before the second's.
struct WIDE_REMAP_GROUPS {
  // The record at `at` and the one four records down, in the two halves.
  [[gnu::target("avx2")]] static __m256 Pair(const float* at) {
    return _mm256_set_m128(_mm_load_ps(at - 16), _mm_load_ps(at));
  }
  [[gnu::target("avx2")]] static void Add(float* sum, const int16_t* place, const float* block, int32_t remap,
                                          __m128 vx, int32_t groups) {
    const __m256 wx = _mm256_set_m128(vx, vx);
    int32_t g = 0;
    for (; g + 2 <= groups; g += 2, remap -= 32, place += 8) {
      const float* at = block + remap;
      __m256 gain = Pair(at), offset = Pair(at - 4), upper = Pair(at - 8), lower = Pair(at - 12);
      const __m256 t0 = _mm256_unpacklo_ps(gain, offset), t1 = _mm256_unpacklo_ps(upper, lower);
      const __m256 t2 = _mm256_unpackhi_ps(gain, offset), t3 = _mm256_unpackhi_ps(upper, lower);
      gain = _mm256_shuffle_ps(t0, t1, 0x44);
      offset = _mm256_shuffle_ps(t0, t1, 0xee);
      upper = _mm256_shuffle_ps(t2, t3, 0x44);
      lower = _mm256_shuffle_ps(t2, t3, 0xee);
      const __m256 v = _mm256_min_ps(upper, _mm256_max_ps(lower, wx));
      const __m256 terms = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(v, lower), gain), offset);
      AddFour(sum, place, _mm256_castps256_ps128(terms));
      AddFour(sum, place + 4, _mm256_extractf128_ps(terms, 1));
    }
    REMAP_GROUPS::Add(sum, place, block, remap, vx, groups - g);
  }
};

template <class GROUPS>
void EvaluateDrivers(const float* block, const float* inputs, float* partValues, float* modelValues,
                     RIG_FACE_GROUP_INPUT* face);

// The program's driver stage, RigFloor_EvaluateDrivers below.
template <class GROUPS>
struct DRIVER_STAGE {
  static void Evaluate(const float* block, const float* inputs, float* partValues, float* modelValues,
                       RIG_FACE_GROUP_INPUT* face) {
    EvaluateDrivers<GROUPS>(block, inputs, partValues, modelValues, face);
  }
};

}  // namespace floor_main_local

using namespace floor_main_local;

float RigFloor_InputRemap(const float* r, float x) {
  float v = x;
  if (r[3] > v) v = r[3];
  if (v > r[2]) v = r[2];
  return (v - r[3]) * r[0] + r[1];
}

float RigFloor_ConstantRemap(const float* r) { return RigFloor_InputRemap(r + 1, r[0]); }

const float* RigFloor_GetBlock(const GFX_SCENE_INSTANCE* instance) {
  if (!instance || !instance->mathnode) return nullptr;
  GFX_MATHNODE_OWNER owner{Gfx_ScenePtr<GFX_MATHNODE_DATA>(instance->mathnode), nullptr,
                           const_cast<GFX_SCENE_INSTANCE*>(instance)};
  if (!owner.data || !owner.data->constants) return nullptr;
  return reinterpret_cast<const float*>(Gfx_GetMathNodeConstants(&owner));
}

template <class GROUPS>
void floor_main_local::EvaluateDrivers(const float* block, const float* inputs, float* partValues, float* modelValues,
                                       RIG_FACE_GROUP_INPUT* face) {
  // Driver sums by their rest floats; each handed term alone in its place,
  // from -0 (which adds nothing, not even to a -0 term).
  float sum[kPlaces];
  for (int32_t k = 477; k <= 625; ++k) sum[k] = block[k];
  for (int32_t k = RIG_FLOOR_HANDED_PLACE; k < kPlaces; ++k) sum[k] = -0.0f;
  int32_t remap = kFirstInputRemap, curve = kFirstCurve;
  // An input's own terms feed sums, its part-value remaps (after them)
  // partValues: the wiring has no other place.
  const int16_t* place = RIG_FLOOR_TERM_PLACE;
  for (const RIG_FLOOR_INPUT_TERMS& in : RIG_FLOOR_INPUT_ORDER) {
    if (in.input == 1668)
      for (int32_t i = 0; i < 8; ++i) modelValues[i] = Input(inputs, kModelInputs[i]);
    float x = Input(inputs, in.input);
    for (int32_t i = 0; i < 7; ++i)
      if (in.input == kModelInputs[i]) x = modelValues[i];
    int32_t t = 0;
    if (in.kind == RIG_FLOOR_REMAP) {
      // Four records at a time (they lie downwards, one vector each): the
      // same clamps and operations as RigFloor_InputRemap, lane by lane.
      const int32_t groups = in.terms / 4;
      GROUPS::Add(sum, place, block, remap, _mm_set1_ps(x), groups);
      t = 4 * groups, remap -= 16 * groups, place += 4 * groups;
      for (; t < in.terms; ++t, remap -= 4) sum[*place++] += RigFloor_InputRemap(block + remap, x);
    } else {
      // Values first, then knots; four records at a time as the remaps.
      const bool four = in.kind == RIG_FLOOR_CURVE4;
      for (; t + 4 <= in.terms; t += 4, curve -= 32, place += 4)
        AddFour(sum, place, four ? FourCurves<4>(block + curve, x) : FourCurves<3>(block + curve, x));
      for (; t < in.terms; ++t, curve -= 8) {
        const KZVECTOR4* values = Vector(block, curve);
        const KZVECTOR4* knots = Vector(block, curve + 4);
        sum[*place++] += four ? Gfx_EvalCurve4(knots, values, x) : Gfx_EvalCurve3(knots, values, x);
      }
    }
    for (int32_t p = 0; p < in.parts; ++p, remap -= 4) partValues[-1 - *place++] = RigFloor_InputRemap(block + remap, x);
  }
  for (int32_t c = 0; c < RIG_FLOOR_CONSTANT_REMAPS; ++c)
    sum[*place++] += RigFloor_ConstantRemap(block + kFirstConstantRemap - 5 * c);
  face->look_weight = RigBody_OrderedRemap(block + kRemap627, Input(inputs, 1488));
  face->follow_weight = RigBody_OrderedRemap(block + kRemap631, Input(inputs, 1484));
  sum[475] = block[475] - face->look_weight;
  sum[476] = block[476] - face->follow_weight;
  std::memcpy(face->sum, sum + RIG_FACE_FIRST_SUM, sizeof(face->sum));
  // The lid sums: rest value and the terms before the eye-look curves
  // added left to right, the ones after them kept for the face group.
  const float* handed = sum + RIG_FLOOR_HANDED_PLACE;
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i) {
    const RIG_FLOOR_LID_ROW& row = RIG_FLOOR_LID_ROWS[i];
    RIG_FACE_LID_SUM& lid = face->lid[i];
    float head = block[row.rest];
    for (int32_t t = 0; t < row.before; ++t) head += handed[t];
    lid.head = head;
    lid.tail_count = row.terms - row.before;
    for (int32_t t = 0; t < lid.tail_count; ++t) lid.tail[t] = handed[row.before + t];
    handed += row.terms;
  }
}

[[gnu::flatten]] void RigFloor_EvaluateDrivers(const float* block, const float* inputs, float* partValues,
                                               float* modelValues, RIG_FACE_GROUP_INPUT* face) {
  EvaluateDrivers<REMAP_GROUPS>(block, inputs, partValues, modelValues, face);
}

void RigFloor_GatherBody(const float* block, RIG_BODY_CONSTANTS* k) {
  // The integer words (flag words, channel and output numbers) are the
  // template's own, taken with the floor model's record; every float the
  // steps below read then comes from the block.
  std::memcpy(static_cast<void*>(k), &RIG_FLOOR_BODY_TABLE, sizeof(*k));
  // Float by float, not memcpy: a byte copy might change anything, so the
  // block pointer would be fetched again for every field.
  RigFloor_VisitBody(*k, [block](float* field, int32_t count, int32_t at) {
    for (int32_t i = 0; i < count; ++i) field[i] = block[at + i];
  });
  // This program's forms of the template's steps.
  k->twist_chains = 1;
  k->neck_turns = 1;
  k->knee_bends = 1;
  k->leg_points = 1;
  k->own_gains = 1;
  k->torso_remaps = 1;
  k->corrective_remaps = 1;
  k->lid_forms = 1;
  k->armpit_forms = 1;
  k->shoulder_forms = 1;
  k->helper_depth = 1.0f;  // each helper term has a factor of its own
  // Values several steps share: the look-at blends' numerator, the chains'
  // wrap minuend, the torso turn's knots (430 and 429; their span is a
  // division here).
  k->look_blend = block[kComplement];
  for (RIG_TWIST_CHAIN& c : k->chain) c.minus = block[floor_main_layout::kTwistMinuend];
  k->torso_bearing = block[429];
  k->torso_span = RIG_SPAN{block[429] - block[430], 1};
}

namespace floor_main_local {

// Built whole (flatten), as the template's sections are for the jersey:
// left to itself the compiler keeps the small kernels as calls. Once for
// any processor and once for AVX2 ones (RigBody_WideBuilds).
[[gnu::flatten]] void EvaluateAnyProcessor(const float* block, const float* channels, const float* inputs,
                                           float* outputs, float* partValues, float* modelValues) {
  RIG_FLOOR_MAIN_STEPS<RIG_BODY_KERNELS, DRIVER_STAGE<REMAP_GROUPS>>::Evaluate(block, channels, inputs, outputs,
                                                                               partValues, modelValues);
}
[[gnu::flatten, gnu::target("avx2")]] void EvaluateAvx2(const float* block, const float* channels,
                                                        const float* inputs, float* outputs, float* partValues,
                                                        float* modelValues) {
  RIG_FLOOR_MAIN_STEPS<RIG_BODY_KERNELS, DRIVER_STAGE<WIDE_REMAP_GROUPS>>::Evaluate(block, channels, inputs, outputs,
                                                                                    partValues, modelValues);
}

}  // namespace floor_main_local

void RigFloor_EvaluateWithBlock(const float* block, const float* channels, const float* inputs, float* outputs,
                                float* partValues, float* modelValues) {
  namespace local = floor_main_local;
  (RigBody_WideBuilds() ? local::EvaluateAvx2 : local::EvaluateAnyProcessor)(block, channels, inputs, outputs,
                                                                             partValues, modelValues);
}

void Rig_EvaluateFloorMain(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                           float* outputs, float* partValues, float* modelValues) {
  const float* block = RigFloor_GetBlock(instance);
  if (!block) return;  // a model binds this program only to an instance with a block
  RigFloor_EvaluateWithBlock(block, channels, inputs, outputs, partValues, modelValues);
}
