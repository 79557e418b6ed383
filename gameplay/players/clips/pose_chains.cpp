/*
 * Samples clips into joint buffers on the stack and turns those into matrices, world rotations or
 * root displacements, with some small angle and arc helpers beside them. There are two matrix
 * routes: the sampled pose matrices go through the installed finisher service, while the world
 * matrices are chained here from parent to child over the installed skeleton. Skeleton, generation
 * counter and service table are plain globals without a lock, so installing either must not
 * overlap a call that reads them. Parents numbered below their children is the rule the chain code
 * rests on, and the skeleton setter enforces it.
 */
#include "gameplay/players/clips/pose_chains.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include <immintrin.h>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/physics/ball_gravity.h"

namespace pose_chains_local {

PLAYER_SKELETON Standard() {
  PLAYER_SKELETON k{};
  const ANIM_STANDARD_SKELETON& s = ANIM_STANDARD_SKELETON_TABLE;
  for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j) k.parents[j - 1] = s.parents[j - 1];
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j) k.offsets[j] = s.offsets[j];
  return k;
}

PLAYER_SKELETON skeleton = Standard();
// Starts at 1 and rises with each accepted skeleton, so a holder that begins with 0 sees a
// difference at its first compare.
uint32_t skeleton_generation = 1;
PLAYER_POSE_CHAIN_SERVICES services = {};

// std::round takes halves away from zero, 2.5 to 3 and -2.5 to -3, where the cast alone would cut
// both towards zero. The result is not wrapped to 16 bits.
int32_t RoundAway(float v) { return static_cast<int32_t>(std::round(v)); }

void Identity(KZMATRIX* m) {
  std::memset(m, 0, sizeof *m);
  for (int32_t i = 0; i < 4; ++i) m->m[i][i] = 1.0f;
}

// The service reads and writes the same array, so whatever is installed must cope with out being
// its input. The identity root adds no placement of its own.
void Finish(KZMATRIX* matrices) {
  if (!services.draw_player_snapshot) return;
  KZMATRIX root;
  Identity(&root);
  services.draw_player_snapshot(matrices, matrices, &root);
}

// The mask has 23 bits set although only 21 joints become matrices later. Callers pass an
// uncleared stack buffer, so they may use only the joints the sampler has written.
void SampleStandard(const ANIM_CLIP* clip, float t, ANIM_JOINT* pose) {
  Anim_SamplePose(clip, Anim_GetStandardJointMap(), t, PLAYER_SKELETON_MASK, 0, pose);
}

// The root joint and the root translation turned by a heading.
void TurnRoot(ANIM_JOINT* root, int32_t heading) {
  Util_RotateQuaternionY(&root->rotation, heading);
  float s, c;
  Util_AngleSinCos(heading, &s, &c);
  // Both components are saved first because the z line still needs the old x.
  const float x = root->translation.x, z = root->translation.z;
  root->translation.x = x * c - z * s;
  root->translation.z = x * s + z * c;
}

// The correction is the right-hand factor, on the child side of the joint's rotation, as the world
// rotation walk puts parents on the left. Each call multiplies again, so applying it twice
// corrects twice.
void Correct(ANIM_JOINT* pose, const KZQUATERNION& q12, const KZQUATERNION& q18) {
  if (!pose) return;
  Util_MultiplyQuaternions(&pose[12].rotation, &pose[12].rotation, &q12);
  Util_MultiplyQuaternions(&pose[18].rotation, &pose[18].rotation, &q18);
}

void AddDelta(ANIM_ROOT_DELTA* sum, const ANIM_ROOT_DELTA& part) {
  sum->dx += part.dx;
  sum->dz += part.dz;
  // The mask wraps the sum to one turn: 0xF000 + 0x2000 = 0x11000 becomes 0x1000.
  sum->heading = (sum->heading + part.heading) & 0xFFFF;
  sum->dt += part.dt;
  // The height is replaced, not summed, so the parts must be added in the order they are played.
  sum->y = part.y;
}

}  // namespace pose_chains_local

const PLAYER_SKELETON* Player_GetStandardSkeleton() { return &pose_chains_local::skeleton; }

int32_t Player_SetStandardSkeleton(const PLAYER_SKELETON* skeleton) {
  if (!skeleton) return 0;
  // Joint 1 can only have parent 0, and joint 5 any of 0..4. This is what lets the builders read a
  // parent's finished matrix from the output and makes every walk to the root end. All entries are
  // checked before anything is stored, so a refused rig changes neither the skeleton nor the
  // generation.
  for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j)
    if (skeleton->parents[j - 1] < 0 || skeleton->parents[j - 1] >= j) return 0;
  pose_chains_local::skeleton = *skeleton;
  ++pose_chains_local::skeleton_generation;
  return 1;
}

uint32_t Player_GetSkeletonGeneration() { return pose_chains_local::skeleton_generation; }

int32_t Player_GetJointParent(int32_t joint) {
  if (joint < 1 || joint >= PLAYER_SKELETON_JOINTS) return -1;
  return pose_chains_local::skeleton.parents[joint - 1];
}

void Player_SetPoseChainServices(const PLAYER_POSE_CHAIN_SERVICES* services) {
  pose_chains_local::services = services ? *services : PLAYER_POSE_CHAIN_SERVICES{};
}
const PLAYER_POSE_CHAIN_SERVICES& Player_GetPoseChainServices() { return pose_chains_local::services; }

void Player_SamplePoseMatrices(const ANIM_CLIP* clip, KZMATRIX* out, float time) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  pose_chains_local::SampleStandard(clip, time, pose);
  Anim_PoseToMatrices(out, pose, PLAYER_SKELETON_JOINTS);
  pose_chains_local::Finish(out);
}

void Player_SampleBlendedPoseMatrices(const ANIM_CLIP* a, const ANIM_CLIP* b, float time_a, float time_b,
                                      uint32_t mask, float weight, KZMATRIX* out) {
  ANIM_JOINT pose_a[ANIM_POSE_JOINTS];
  ANIM_JOINT pose_b[ANIM_POSE_JOINTS];
  pose_chains_local::SampleStandard(a, time_a, pose_a);
  pose_chains_local::SampleStandard(b, time_b, pose_b);
  // Pose a is both the first input and the destination, so the conversion below reads the blended
  // pose from it.
  Anim_BlendPoseMasked(pose_a, pose_b, mask, 0, Anim_GetIdentityJointMap(), weight, pose_a);
  Anim_PoseToMatrices(out, pose_a, PLAYER_SKELETON_JOINTS);
  pose_chains_local::Finish(out);
}

// Multiplying each parent on the left builds root * ... * parent * joint. The joint number indexes
// the buffer unchecked; one above 20 that the buffer does hold has no parent here and yields just
// its own rotation.
void Player_GetJointWorldRotationIn(const ANIM_JOINT* joints, int32_t joint, KZQUATERNION* out) {
  *out = joints[joint].rotation;
  // Parents come before their children, so the walk ends within 20 steps.
  for (int32_t j = Player_GetJointParent(joint); j >= 0; j = Player_GetJointParent(j))
    Util_MultiplyQuaternions(out, &joints[j].rotation, out);
}

void Player_GetJointWorldRotation(const ANIM_JOINT* pose_record, int32_t joint, KZQUATERNION* out) {
  Player_GetJointWorldRotationIn(pose_record, joint, out);
}

void Player_SampleJointWorldRotation(const ANIM_CLIP* clip, int32_t joint, float time, KZQUATERNION* out) {
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  pose_chains_local::SampleStandard(clip, time, pose);
  Player_GetJointWorldRotationIn(pose, joint, out);
}

// Builds the whole set to return one matrix, because the finisher works on the full array. The
// joint must be 0..20. A caller that wants several joints at the same time does better to sample
// the matrices once.
void Player_SampleJointMatrix(const ANIM_CLIP* clip, int32_t joint, float time, KZMATRIX* out) {
  KZMATRIX matrices[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(clip, matrices, time);
  *out = matrices[joint];
}

namespace pose_chains_local {
// Joint L of a block of four placed under its parent: rows[r][c] holds
// rotation element (r, c) of the block's joints, one a lane, and
// translation is the joint's own (x, y, z lanes). The product's rows are
// summed as Util_MultiplyAffine sums them, so the bits are the same as the
// local matrix built first and multiplied.
template <int L>
inline void PlaceBlockJoint(KZMATRIX* out, const __m128 (&rows)[3][3], __m128 translation, const KZMATRIX* parent) {
  const __m128 b0 = _mm_loadu_ps(parent->m[0]), b1 = _mm_loadu_ps(parent->m[1]);
  const __m128 b2 = _mm_loadu_ps(parent->m[2]), b3 = _mm_loadu_ps(parent->m[3]);
  const __m128 keep_xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  // 0x55 is the two-bit pattern 01 four times, so L * 0x55 repeats lane L in all four selectors: L
  // = 2 gives 0xAA, lane 2 everywhere.
  constexpr int kLane = L * 0x55;
  for (int i = 0; i < 3; ++i) {
    const __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(rows[i][0], rows[i][0], kLane), b0),
                                           _mm_mul_ps(_mm_shuffle_ps(rows[i][1], rows[i][1], kLane), b1)),
                                _mm_mul_ps(_mm_shuffle_ps(rows[i][2], rows[i][2], kLane), b2));
    _mm_storeu_ps(out->m[i], _mm_and_ps(r, keep_xyz));
  }
  const __m128 t = translation;
  const __m128 r = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(t, t, 0x00), b0),
                                                    _mm_mul_ps(_mm_shuffle_ps(t, t, 0x55), b1)),
                                         _mm_mul_ps(_mm_shuffle_ps(t, t, 0xaa), b2)),
                              b3);
  // The mask has cleared lane 3, so the OR simply puts 1 there. With an unrotated parent at (10,
  // 0, 0), a joint translation of (1, 2, 3) gives the row (11, 2, 3, 1).
  _mm_storeu_ps(out->m[3], _mm_or_ps(_mm_and_ps(r, keep_xyz), _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f)));
}

// The same products two rows to a 256-bit register where the processor has
// them: rows 0 and 1 in one, row 2 and the translation row in the other.
// upper[c] holds rotation elements (0, c) and (1, c) of the block's joints,
// lower[c] element (2, c) and translation c. Row 2 gains -0 where the
// translation row gains the parent's: x + -0 is x for every x, so the bits
// are PlaceBlockJoint's. No fused multiply-add: the target enables none.
#define KZ_CHAIN_AVX __attribute__((target("avx")))

template <int L>
KZ_CHAIN_AVX __attribute__((always_inline)) inline void PlaceBlockJointWide(KZMATRIX* out, const __m256 (&upper)[3],
                                                                            const __m256 (&lower)[3],
                                                                            const KZMATRIX* parent) {
  const __m256 b0 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(parent->m[0]));
  const __m256 b1 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(parent->m[1]));
  const __m256 b2 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(parent->m[2]));
  // The low half belongs to row 2 and the high half to the translation row. A +0 in the low half
  // would turn a -0 element into +0 and break the bit equality with the narrow form.
  const __m256 b3 = _mm256_insertf128_ps(_mm256_set1_ps(-0.0f), _mm_loadu_ps(parent->m[3]), 1);
  const __m256 keep_xyz = _mm256_castsi256_ps(_mm256_setr_epi32(-1, -1, -1, 0, -1, -1, -1, 0));
  constexpr int kLane = L * 0x55;
  // The 256-bit shuffle selects within each 128-bit half separately, so one selector picks the
  // same joint's element for both rows.
  const __m256 rows01 =
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_shuffle_ps(upper[0], upper[0], kLane), b0),
                                  _mm256_mul_ps(_mm256_shuffle_ps(upper[1], upper[1], kLane), b1)),
                    _mm256_mul_ps(_mm256_shuffle_ps(upper[2], upper[2], kLane), b2));
  const __m256 rows23 = _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_shuffle_ps(lower[0], lower[0], kLane), b0),
                                  _mm256_mul_ps(_mm256_shuffle_ps(lower[1], lower[1], kLane), b1)),
                    _mm256_mul_ps(_mm256_shuffle_ps(lower[2], lower[2], kLane), b2)),
      b3);
  // Each store writes two matrix rows, which relies on the four rows of KZMATRIX lying next to
  // each other without padding.
  _mm256_storeu_ps(out->m[0], _mm256_and_ps(rows01, keep_xyz));
  _mm256_storeu_ps(out->m[2], _mm256_or_ps(_mm256_and_ps(rows23, keep_xyz),
                                           _mm256_setr_ps(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f)));
}

// The block of N joints from joint j with the wide placement (N < 4: the
// last, short block, whose missing lanes read zeros and place nothing).
template <int32_t N>
KZ_CHAIN_AVX __attribute__((always_inline)) inline void PlaceWideBlock(KZMATRIX* out, const ANIM_JOINT* local_pose,
                                                                       const KZMATRIX* root, int32_t j) {
  const PLAYER_SKELETON& k = skeleton;
  __m128 q[4], t[4];
  for (int32_t l = 0; l < 4; ++l) {
    // For the short block at joint 20, loading lane 1 would read skeleton offset 21, one past the
    // end of the array.
    if (l < N) {
      // Four floats are loaded from w onward, so the quaternion lies in memory as w, x, y, z.
      // After the transpose q[0] holds the four w values, q[1] the x values and so on; t[0] to
      // t[2] likewise hold x, y and z.
      q[l] = _mm_loadu_ps(&local_pose[j + l].rotation.w);
      t[l] = _mm_add_ps(_mm_loadu_ps(&local_pose[j + l].translation.x), _mm_loadu_ps(&k.offsets[j + l].x));
    } else {
      q[l] = t[l] = _mm_setzero_ps();
    }
  }
  _MM_TRANSPOSE4_PS(q[0], q[1], q[2], q[3]);
  _MM_TRANSPOSE4_PS(t[0], t[1], t[2], t[3]);
  __m128 rows[3][3];
  Util_QuaternionRotationLanes(q[0], q[1], q[2], q[3], rows);
  __m256 upper[3], lower[3];
  for (int32_t c = 0; c < 3; ++c) {
    // The first argument is the high half, so row 1 lies above row 0, and the translation above
    // row 2 in the next line.
    upper[c] = _mm256_set_m128(rows[1][c], rows[0][c]);
    lower[c] = _mm256_set_m128(t[c], rows[2][c]);
  }
  // A joint's parent may sit in the same block, so the four placements below must run in ascending
  // order: each reads a matrix that an earlier one has stored.
  const auto parent = [&](int32_t i) { return i == 0 ? root : &out[k.parents[i - 1]]; };
  PlaceBlockJointWide<0>(&out[j], upper, lower, parent(j));
  if constexpr (N > 1) PlaceBlockJointWide<1>(&out[j + 1], upper, lower, parent(j + 1));
  if constexpr (N > 2) PlaceBlockJointWide<2>(&out[j + 2], upper, lower, parent(j + 2));
  if constexpr (N > 3) PlaceBlockJointWide<3>(&out[j + 3], upper, lower, parent(j + 3));
}

KZ_CHAIN_AVX void BuildWorldWide(KZMATRIX* out, const ANIM_JOINT* local_pose, const KZMATRIX* root) {
  constexpr int32_t kFull = PLAYER_SKELETON_JOINTS / 4 * 4;
  // 21 / 4 * 4 is 20. The blocks are written out by hand, so a different joint count must stop the
  // build here rather than leave joints unplaced.
  static_assert(PLAYER_SKELETON_JOINTS - kFull == 1, "five blocks of four and one joint");
  PlaceWideBlock<4>(out, local_pose, root, 0);
  PlaceWideBlock<4>(out, local_pose, root, 4);
  PlaceWideBlock<4>(out, local_pose, root, 8);
  PlaceWideBlock<4>(out, local_pose, root, 12);
  PlaceWideBlock<4>(out, local_pose, root, 16);
  PlaceWideBlock<1>(out, local_pose, root, kFull);
}

bool ChainsWide() {
  // The processor is asked once, at the first call, and the answer is kept for the rest of the
  // run.
  static const bool avx = __builtin_cpu_supports("avx");
  return avx;
}
}  // namespace pose_chains_local

// Which of the two paths runs depends on the processor, so a change to the placement must be made
// in both or poses will differ between machines. The output needs room for 21 matrices and also
// serves as the store of parent matrices during the build.
KZMATRIX* Player_BuildWorldMatrices(KZMATRIX* out, const ANIM_JOINT* local_pose, const KZMATRIX* root) {
  using namespace pose_chains_local;
  if (ChainsWide()) {
    BuildWorldWide(out, local_pose, root);
    return &out[PLAYER_SKELETON_JOINTS - 1];
  }
  const PLAYER_SKELETON& k = skeleton;
  const auto parent = [&](int32_t j) { return j == 0 ? root : &out[k.parents[j - 1]]; };
  // The local translation plus the skeleton's offset (lane w unused).
  const auto translation = [&](int32_t j) {
    return _mm_add_ps(_mm_loadu_ps(&local_pose[j].translation.x), _mm_loadu_ps(&k.offsets[j].x));
  };
  // Four joints at a time, their rotations worked out one a lane and each
  // joint multiplied straight from them: no local matrices in memory.
  int32_t j = 0;
  for (; j + 4 <= PLAYER_SKELETON_JOINTS; j += 4) {
    // Until the transpose these four hold whole quaternions, of joints j to j + 3; only afterwards
    // do they hold the components they are named for.
    __m128 w = _mm_loadu_ps(&local_pose[j].rotation.w), x = _mm_loadu_ps(&local_pose[j + 1].rotation.w);
    __m128 y = _mm_loadu_ps(&local_pose[j + 2].rotation.w), z = _mm_loadu_ps(&local_pose[j + 3].rotation.w);
    _MM_TRANSPOSE4_PS(w, x, y, z);
    __m128 rows[3][3];
    Util_QuaternionRotationLanes(w, x, y, z, rows);
    PlaceBlockJoint<0>(&out[j], rows, translation(j), parent(j));
    PlaceBlockJoint<1>(&out[j + 1], rows, translation(j + 1), parent(j + 1));
    PlaceBlockJoint<2>(&out[j + 2], rows, translation(j + 2), parent(j + 2));
    PlaceBlockJoint<3>(&out[j + 3], rows, translation(j + 3), parent(j + 3));
  }
  // The rest as Util_QuaternionsToMatrices converts a short tail.
  for (; j < PLAYER_SKELETON_JOINTS; ++j) {
    KZMATRIX local;
    Util_QuaternionsToMatrices(&local_pose[j].rotation, 1, &local);
    local.m[3][0] = local_pose[j].translation.x + k.offsets[j].x;
    local.m[3][1] = local_pose[j].translation.y + k.offsets[j].y;
    local.m[3][2] = local_pose[j].translation.z + k.offsets[j].z;
    local.m[3][3] = 1.0f;
    Util_MultiplyAffine(&out[j], &local, parent(j));
  }
  return &out[PLAYER_SKELETON_JOINTS - 1];
}

void Player_SampleTurnedPose(const ANIM_CLIP* a, const ANIM_CLIP* b, float time_a, float time_b, float weight,
                             KZMATRIX* out, const KZMATRIX* root, int32_t turn) {
  using namespace pose_chains_local;
  ANIM_JOINT pose_a[ANIM_POSE_JOINTS];
  SampleStandard(a, time_a, pose_a);
  // Each root is turned by its own clip's heading before the blend, so both poses are blended in a
  // common frame rather than each in its own.
  TurnRoot(&pose_a[0], Anim_SampleRootAngle(a, time_a));
  if (b) {
    ANIM_JOINT pose_b[ANIM_POSE_JOINTS];
    SampleStandard(b, time_b, pose_b);
    // The mask also brings a negative sum into range: heading 0x0800 with turn -0x1000 becomes
    // 0xF800.
    TurnRoot(&pose_b[0], (Anim_SampleRootAngle(b, time_b) + turn) & 0xFFFF);
    Anim_BlendPoseMasked(pose_a, pose_b, PLAYER_SKELETON_MASK, 0, Anim_GetIdentityJointMap(), weight, pose_a);
  }
  Player_BuildWorldMatrices(out, pose_a, root);
}

void Player_ApplyJointCorrection(ANIM_JOINT* a, ANIM_JOINT* b, ANIM_JOINT* c) {
  using namespace pose_chains_local;
  // The corrections come from the fixed table, not from the installed skeleton, so replacing the
  // rig does not change them. The removal below reads the same table and undoes them only on
  // joints whose rotation has not been multiplied on the right since.
  const ANIM_STANDARD_SKELETON& k = ANIM_STANDARD_SKELETON_TABLE;
  for (ANIM_JOINT* pose : {a, b, c}) Correct(pose, k.correction_a, k.correction_b);
}

void Player_RemoveJointCorrection(ANIM_JOINT* a, ANIM_JOINT* b) {
  using namespace pose_chains_local;
  const ANIM_STANDARD_SKELETON& k = ANIM_STANDARD_SKELETON_TABLE;
  for (ANIM_JOINT* pose : {a, b}) Correct(pose, k.removal_a, k.removal_b);
}

void Player_BallisticPoint(KZVECTOR4* out, const KZVECTOR4* start, const KZVECTOR4* end, float t0, float t1,
                           float t) {
  // The span divides below, so t1 must differ from t0. A time outside the two is not clamped and
  // continues the same path.
  const float span = t1 - t0;
  const float dt = t - t0;
  const float f = dt / span;
  const float g = Ball_GetGravity();
  // Both ends are copied before the first write, so out may be either of them.
  const KZVECTOR4 s = *start, e = *end;
  out->x = s.x + (e.x - s.x) * f;
  out->z = s.z + (e.z - s.z) * f;
  // The bracket is the launch speed that makes the arc meet the end height at t1. Gravity is
  // signed, negative pulling down: with both heights 0, a span of 2 and g = -10 it is 10, and at
  // dt = 1 the height is 10 - 5 = 5.
  out->y = s.y + ((e.y - s.y) / span - span * g / 2.0f) * dt + dt * dt * g / 2.0f;
  out->w = e.w;
}

void Player_RootDeltaAcrossLoop(const ANIM_CLIP* clip, ANIM_ROOT_DELTA* out, float a, float b) {
  const float d = clip->duration;
  // Playing backwards over the start: with duration 2, a = 0.3 and b = -0.2 the parts are 0.3 to 0
  // and 2 to 1.8. Only one crossing is split, so b must lie within one duration of the clip's end
  // it passes.
  if (a > b && b < 0.0f) {
    ANIM_ROOT_DELTA second;
    Anim_SampleRootDelta(clip, a, 0.0f, out);
    Anim_SampleRootDelta(clip, d, b + d, &second);
    pose_chains_local::AddDelta(out, second);
  } else if (a <= b && b > d) {
    ANIM_ROOT_DELTA second;
    Anim_SampleRootDelta(clip, a, d, out);
    Anim_SampleRootDelta(clip, 0.0f, b - d, &second);
    pose_chains_local::AddDelta(out, second);
  } else {
    Anim_SampleRootDelta(clip, a, b, out);
  }
}

int32_t Player_Angle9ToAngle16(uint16_t field) { return Player_Angle9ToAngle16B(field); }

int32_t Player_Angle9ToAngle16B(uint32_t field) {
  // Only the low nine bits count. The scale is 65536 / 511, so 256 gives 32832 and 511 gives
  // 65536, a full turn that is not wrapped to 0.
  return pose_chains_local::RoundAway(static_cast<float>(field & 0x1FFu) * 128.25049f);
}

int32_t Player_DegreesToAngle16(float degrees, int32_t negate) {
  // The factors amount to 65536 / 360: 90 degrees gives 16384, or -16384 when negated. Negative
  // results stay negative.
  float v = degrees * 32768.0f * 2.0f * 0.0027777778f;
  if (negate) v = -v;
  return pose_chains_local::RoundAway(v);
}

int32_t Player_TenthDegreesToAngle16(uint32_t word) {
  // The value is the signed top 15 bits, in tenths of a degree. The shift is done on a signed word
  // to keep the sign: 900 there gives 90 degrees and 16384, -900 gives -16384.
  const int32_t tenths = static_cast<int32_t>(word) >> 17;
  return pose_chains_local::RoundAway(static_cast<float>(tenths) * 0.1f * 65536.0f / 360.0f);
}

void Player_MirrorTransform(float* out, const float* in) {
  // Copying first and negating in the output afterwards lets out and in be the same array.
  for (int32_t i = 0; i < 6; ++i) out[i] = in[i];
  out[0] = -out[0];
  out[1] = -out[1];
}
