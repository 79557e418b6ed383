/*
 * Fills the referee's constant table at compile time, so no code runs at start-up. Small constexpr
 * helpers build matrices, points and stretch joints, and one builder places them in a zeroed
 * struct: fingers, legs, shared frames, arms, stretch groups, then output binds. The made-up
 * rotations all come from one random stream passed by reference, so the order of the draws is part
 * of the data. Some values for one side are mirrored from the other, so the side that owns the
 * draw has to be filled first.
 */
#include "render/rig/programs/referee_rig.h"

#include <cstdint>

// The referee's rig data. The lengths, pivots, targets, thresholds and the
// finger offsets are the referee's skeleton's; the rotations nobody measured
// (the finger imports, the ankle and foot frames, the shoulder references,
// K36 and the referee's own output binds) are made up for the standard
// skeleton: small turns drawn from a fixed seed at compile time, the -x
// hand's finger imports the +x hand's mirrored in x. K_p, the ankle frames
// and the shoulder bases' rotations (the clavicles' S) are the template's.
namespace referee_rig_data_local {

using M = KZMATRIX;
using V = KZVECTOR4;

// Newton's iteration, usable in constant expressions. Starting at the larger of x and 1 puts r at
// or above the root, so it comes down to it and never divides by zero. For x = 4 it goes 4, 2.5,
// 2.05, 2.0006. The one caller passes 1 plus squares, so x is at least 1.
constexpr double Sqrt(double x) {
  double r = x > 1.0 ? x : 1.0;
  for (int i = 0; i < 64; ++i) r = 0.5 * (r + x / r);
  return r;
}

// A 64-bit linear congruential stream; Next gives (-1, 1).
struct STREAM {
  uint64_t state;
  constexpr double Next() {
    // Unsigned arithmetic wraps modulo 2^64, which is the generator's modulus and is allowed in a
    // constant expression.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The shift keeps the 53 high bits, as many as a double holds exactly. Divided by 2^52 they
    // span 0 up to just under 2, and subtracting 1 centres them on zero.
    return static_cast<double>(state >> 11) / 4503599627370496.0 - 1.0;
  }
};

// The rotation of the unit quaternion (1, x, y, z) / |.| with x, y, z drawn
// within +-spread (about 2 x spread radians at most).
constexpr M SmallTurn(STREAM& s, double spread) {
  // Three draws per call, in the order x, y, z, since each declarator is evaluated before the
  // next. A single component of 0.12 with the others zero turns by 2 x atan(0.12), about 0.239
  // radians or 13.7 degrees.
  const double x = s.Next() * spread, y = s.Next() * spread, z = s.Next() * spread;
  const double n = Sqrt(1.0 + x * x + y * y + z * z);
  const double w = 1.0 / n, a = x / n, b = y / n, c = z / n;
  M m{};
  // Row-vector form: row i is where axis i goes, so the w terms have the opposite signs to the
  // column-vector formula. Transposing it would reverse every turn.
  m.m[0][0] = static_cast<float>(1 - 2 * (b * b + c * c));
  m.m[0][1] = static_cast<float>(2 * (a * b + w * c));
  m.m[0][2] = static_cast<float>(2 * (a * c - w * b));
  m.m[1][0] = static_cast<float>(2 * (a * b - w * c));
  m.m[1][1] = static_cast<float>(1 - 2 * (a * a + c * c));
  m.m[1][2] = static_cast<float>(2 * (b * c + w * a));
  m.m[2][0] = static_cast<float>(2 * (a * c + w * b));
  m.m[2][1] = static_cast<float>(2 * (b * c - w * a));
  m.m[2][2] = static_cast<float>(1 - 2 * (a * a + b * b));
  m.m[3][3] = 1.0f;
  return m;
}

// The mirror image in x: X M X with X = diag(-1, 1, 1).
constexpr M MirrorX(const M& m) {
  // Row 3 is copied as it is, so a translation keeps its x sign. Callers that need a mirrored
  // position set it with Place afterwards.
  M r = m;
  // Entries with exactly one x index change sign; m[0][0] has two and keeps its own. The result is
  // still a proper rotation: turns about x stay, turns about y and z reverse.
  for (int i = 1; i < 3; ++i) r.m[0][i] = -r.m[0][i], r.m[i][0] = -r.m[i][0];
  return r;
}

// The w lanes are taken from the arguments unchanged, so pass D for the three axes and P for the
// position. Without a position the matrix sits at the origin.
constexpr M Rows(V r0, V r1, V r2, V p = V{0.0f, 0.0f, 0.0f, 1.0f}) {
  M m{};
  const V rows[4] = {r0, r1, r2, p};
  for (int i = 0; i < 4; ++i) m.m[i][0] = rows[i].x, m.m[i][1] = rows[i].y, m.m[i][2] = rows[i].z, m.m[i][3] = rows[i].w;
  return m;
}
// Takes m by value and replaces the whole of row 3, so a shared matrix such as kTilt can be placed
// several times without being altered.
constexpr M Place(M m, float x, float y, float z) {
  m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z, m.m[3][3] = 1.0f;
  return m;
}
// The w of 1 lets a matrix's translation row act on the point; D's w of 0 leaves it out.
constexpr V P(float x, float y, float z) { return V{x, y, z, 1.0f}; }
constexpr V D(float x, float y, float z) { return V{x, y, z, 0.0f}; }

// 2.365 degrees about x, and KS's 0.503 degrees.
constexpr M kTilt = Rows(D(1.0f, 0.0f, 0.0f), D(0.0f, 0.999148f, 0.041266f), D(0.0f, -0.041266f, 0.999148f));
constexpr M kShinEnd = Rows(D(1.0f, 0.0f, 0.0f), D(0.0f, 0.99996147f, 0.0087788934f),
                            D(0.0f, -0.0087788934f, 0.99996147f), P(0.0f, 45.360512f, 0.0f));
// Channel 10's and 16's S of the template's imports.
constexpr M kClavicleS[2] = {
    Rows(D(0.1677994f, 0.9403762f, 0.2958647f), D(-0.9858212f, 0.160064f, 0.05035995f), D(0.0f, -0.3001201f, 0.9539014f)),
    Rows(D(0.1677994f, -0.9403762f, -0.2958647f), D(0.9858212f, 0.160064f, 0.05035995f), D(0.0f, -0.3001201f, 0.9539014f)),
};

// The reciprocal is one over the rest length: 0.088076 for output 28 means about 11.35 units. A
// pivot or target given as V{} is not a point at the origin but one that arm and point select.
// Only outputs 109 to 111 pass further targets.
constexpr RIG_REFEREE_STRETCH J(int32_t out, V pivot, V target, float reciprocal, uint32_t flags, int32_t arm = 0,
                                int32_t point = 0, V second = V{}, V third = V{}) {
  RIG_REFEREE_STRETCH s{};
  s.joint.pivot = pivot;
  s.joint.target = target;
  s.joint.reciprocal = reciprocal;
  s.second = second;
  s.third = third;
  s.flags = flags;
  s.out = out;
  s.arm = arm;
  s.point = point;
  return s;
}

// Carried by the side and shoulder groups, which all leave their target as V{}.
constexpr uint32_t kFromVector = 136;

constexpr RIG_REFEREE_CONSTANTS Build() {
  RIG_REFEREE_CONSTANTS k{};
  // Draws run in this order: finger S and T, the foot frame, K36, the shoulder reference, the
  // binds. Adding, removing or moving one changes every rotation drawn after it.
  STREAM s{0x5EED0108u};

  // Fingers: +x hand first, finger f joint j at 3f + j; the -x hand mirrors it.
  constexpr float kOffset[2][15][3] = {
      {{-1.22661f, -0.146029f, 2.9302f},    {0.579377f, -2.38103f, 3.65809f},   {1.12738f, -2.32602f, 2.24239f},
       {4.77918f, -1.1211f, 6.44779f},      {2.36038f, -2.40104f, 2.66099f},    {1.19138f, -1.77302f, 1.36289f},
       {6.56068f, -1.51911f, 4.25989f},     {2.54767f, -2.94704f, 2.62658f},    {1.47608f, -2.48502f, 1.49059f},
       {6.86337f, -2.6401f, 1.77648f},      {2.81558f, -2.54604f, 1.94189f},    {1.21718f, -2.26002f, 1.17079f},
       {6.37456f, -3.74808f, -0.263222f},   {2.31268f, -2.47203f, 0.816386f},   {0.703883f, -1.85801f, 0.94339f}},
      {{1.22562f, -0.146467f, 2.93093f},    {-0.579413f, -2.38101f, 3.65807f},  {-1.12735f, -2.32641f, 2.24237f},
       {-4.78022f, -1.12205f, 6.44849f},    {-2.36036f, -2.40054f, 2.66099f},   {-1.1914f, -1.77267f, 1.36291f},
       {-6.56171f, -1.51982f, 4.26063f},    {-2.54759f, -2.94629f, 2.62653f},   {-1.47615f, -2.48508f, 1.49055f},
       {-6.86433f, -2.64035f, 1.77716f},    {-2.81557f, -2.546f, 1.94191f},     {-1.21718f, -2.26013f, 1.1708f},
       {-6.37552f, -3.74869f, -0.262485f},  {-2.31272f, -2.47217f, 0.816322f},  {-0.703856f, -1.8579f, 0.9434f}},
  };
  // Index i is the channel less 23 on the +x hand, and 15 more on the -x hand. Finger 1 joint 1 is
  // i = 4, so channel 27 and its twin, channel 42.
  for (int i = 0; i < 15; ++i) {
    k.finger_s[i] = SmallTurn(s, 0.12);
    k.finger_t[i] = SmallTurn(s, 0.06);
    // Mirroring takes no draws, so the -x hand does not advance the stream.
    k.finger_s[15 + i] = MirrorX(k.finger_s[i]);
    k.finger_t[15 + i] = MirrorX(k.finger_t[i]);
    // Offsets are listed for both hands instead of mirrored because they differ slightly, for
    // example -1.22661 against 1.22562 in the first joint.
    for (int h = 0; h < 2; ++h) k.finger_offset[15 * h + i] = D(kOffset[h][i][0], kOffset[h][i][1], kOffset[h][i][2]);
  }

  k.shin_end = kShinEnd;
  // The transpose of channel 6's S.
  k.kp = Rows(D(0.9985713f, 0.008228254f, -0.05279905f), D(0.009270969f, -0.9997662f, 0.01953431f),
              D(-0.05262597f, -0.0199959f, -0.9984141f), P(29.8556f, -4.539227f, -0.831392f));

  RIG_REFEREE_LEG& a = k.leg[0];
  a.hip = Place(Rows(D(1.0f, 0.0f, 0.0f), D(0.0f, 1.0f, 0.0f), D(0.0f, 0.0f, 1.0f)), -9.229f, -4.709f, 0.258f);
  a.ankle_frame = Rows(D(-0.999831f, 0.016887f, 0.007322f), D(-0.002085f, 0.291345f, -0.956616f),
                       D(-0.018287f, -0.956469f, -0.29126f));
  a.foot_frame = Place(SmallTurn(s, 0.05), 0.0f, 15.0f, 0.0f);
  a.root_up = P(-30.0486f, -4.43819f, -0.999327f);
  a.twist_up = P(-20.8593f, 0.0f, 0.0f);
  a.heel = P(7.44379f, 0.914029f, 0.067514f);
  // With point_ups at 1, root_up and twist_up are read as points, and both flag words are 266. The
  // other leg uses axes and 14, so the flags and point_ups have to change together.
  a.root_flags = 266, a.twist_flags = 266, a.point_ups = 1, a.shin_up_from_reference = 0;
  a.shin_length = 5.1f, a.ankle_length = 20.1371f;
  a.toe_height = 2.298151f, a.foot_cap = 3.526601f, a.fallback_x = -11.66541f, a.fallback_z = 16.21683f;
  // The leg fills outputs 12 to 21 and the +x leg 1 to 10, which leaves 22 and 11 for the thigh
  // stretch joints.
  a.thigh_channel = 2, a.knee_channel = 3, a.ankle_channel = 4, a.root_out = 12;

  RIG_REFEREE_LEG& b = k.leg[1];
  b.hip = Place(Rows(D(1.0f, 0.0f, 0.0f), D(0.0f, 1.0f, 0.0f), D(0.0f, 0.0f, 1.0f)), 9.229f, -4.709f, 0.258f);
  b.ankle_frame = Rows(D(-0.999831f, -0.016887f, -0.007322f), D(0.002086f, 0.291296f, -0.956631f),
                       D(0.018287f, -0.956484f, -0.291211f));
  // Needs leg 0's foot frame to be filled already. root_up and twist_up are not set for this leg,
  // because its ups are axes.
  b.foot_frame = Place(MirrorX(a.foot_frame), 0.0f, 15.0f, 0.0f);
  b.heel = P(7.45079f, -0.852713f, -0.093078f);
  b.root_flags = 14, b.twist_flags = 14, b.point_ups = 0, b.shin_up_from_reference = 1;
  b.shin_length = 5.12621f, b.ankle_length = 20.1241f;
  b.toe_height = 2.303016f, b.foot_cap = 3.528759f, b.fallback_x = 11.08402f, b.fallback_z = 16.32445f;
  b.thigh_channel = 6, b.knee_channel = 7, b.ankle_channel = 8, b.root_out = 1;

  k.tilt = kTilt;
  k.corrective_frame = Place(kTilt, 0.000166f, 23.998f, -5.3249f);
  k.raise_frame = Place(kTilt, 0.0f, 7.9947f, 3.4669f);
  k.k36 = SmallTurn(s, 0.05);
  // Each up has two ends, one in each bone it spans. U_ab and U_nk lie 50 units out along +x,
  // while U_fr lies about 50 along +z.
  k.ab_root = P(50.0f, 12.34f, 0.0f), k.ab_torso = P(50.0f, -12.2934f, -1.38248f);
  k.nk_torso = P(50.0f, 30.7604f, 2.81043f), k.nk_neck = P(50.0f, -8.33788f, -0.415855f);
  k.fr_torso = P(0.0f, 26.2111f, 52.603f), k.fr_neck = P(0.0f, -10.8286f, 49.5221f);
  // Entry 2 stays zero. The side joints use only points 0, 1 and 3, so a new joint must not pick 2
  // without filling it.
  k.upper_points[0] = P(-0.000303f, -0.000155f, -0.00001f);
  k.upper_points[1] = P(-0.000303f, 1.59579f, -0.00001f);
  k.upper_points[3] = P(-0.000303f, 3.06587f, -0.00001f);
  k.head[0] = P(-3.345f, 5.2113f, 7.8571f), k.head[1] = P(3.3669f, 5.175f, 7.8571f), k.head[2] = P(0.0f, 3.2363f, 0.78774f);
  // The sides cross: output 30 pivots at x = 3.26391 but its up point is at x = -7.42771, and
  // output 31 is the reverse.
  k.clavicle_ups[0] = P(-7.42771f, 18.2398f, -21.8413f), k.clavicle_ups[1] = P(7.42771f, 18.2398f, -21.8413f);

  RIG_REFEREE_ARM& r = k.arm[0];
  r.shoulder_base = Place(kClavicleS[0], 0.0f, 19.275f, 0.0f);
  r.shoulder_reference = Place(SmallTurn(s, 0.05), 15.781f, 29.567f, 0.27986f);
  r.clavicle_root = P(0.246f, 4.9972f, 0.91499f);
  r.clavicle_point = P(0.245998f, 4.99716f, 0.914994f);
  r.shoulder_point = P(-0.835911f, 5.96452f, -0.844073f);
  r.sector_offset = P(3.263912f, 21.488f, 7.329f);
  r.raise_point = P(11.297f, 22.3982f, 2.71674f);
  r.corrective_pivot = P(0.38051f, -0.701298f, -2.08481f);
  r.raise_sign = 1.0f, r.hand_length = 5.19687f, r.corrective_x = 1.29907f, r.depth_weight = 1, r.upper_flags = 266;
  r.clavicle_channel = 10, r.upper_channel = 12, r.fore_channel = 13, r.hand_channel = 14;
  // Each output here is 28 above the other arm's, as each channel is 6 below. The fifteen finger
  // joints fill 91 to 105, right up to the corrective at 106.
  r.clavicle_out = 79, r.upper_out = 80, r.elbow_out = 85, r.hand_out = 90, r.corrective_out = 106, r.finger_out = 91;

  RIG_REFEREE_ARM& l = k.arm[1];
  l.shoulder_base = Place(kClavicleS[1], 0.0f, 19.275f, 0.0f);
  // Reads arm 0's reference, so arm 0 comes first. Place then supplies the negative x that MirrorX
  // leaves positive.
  l.shoulder_reference = Place(MirrorX(r.shoulder_reference), -15.781f, 29.567f, 0.27986f);
  l.clavicle_root = P(-0.246004f, 4.99798f, 0.915023f);
  l.clavicle_point = P(-0.246004f, 4.99798f, 0.915023f);
  l.shoulder_point = P(0.835911f, 5.96452f, -0.844073f);
  l.sector_offset = P(-3.26391f, 21.48786f, 7.328999f);
  l.raise_point = P(-11.2977f, 22.3982f, 2.71674f);
  l.corrective_pivot = P(-0.3805f, -0.702f, -2.0848f);
  l.raise_sign = -1.0f, l.hand_length = 5.19533f, l.corrective_x = -1.29907f, l.depth_weight = 3, l.upper_flags = 14;
  l.clavicle_channel = 16, l.upper_channel = 18, l.fore_channel = 19, l.hand_channel = 20;
  l.clavicle_out = 51, l.upper_out = 52, l.elbow_out = 57, l.hand_out = 62, l.corrective_out = 78, l.finger_out = 63;

  // Pivots are in the root's frame and targets in the torso's. The pairs do not keep one side
  // order: 112 is -x and 113 +x, but 114 is +x and 115 -x.
  const RIG_REFEREE_STRETCH abdomen[6] = {
      J(112, P(-5.44665f, -7.48159f, 8.77588f), P(-6.09583f, -1.47401f, 13.3687f), 0.031515f, 14),
      J(113, P(5.447f, -7.48159f, 8.77588f), P(6.096f, -1.47401f, 13.3687f), 0.031515f, 14),
      J(114, P(13.8416f, 3.51391f, 2.13535f), P(15.0825f, -3.54746f, 2.33612f), 0.056178f, 14),
      J(115, P(-13.8416f, 3.51391f, 2.13535f), P(-15.0908f, -3.54746f, 2.28184f), 0.056178f, 14),
      J(116, P(-7.55151f, 5.4392f, -7.57071f), P(-8.37844f, -4.22843f, -9.79165f), 0.068113f, 14),
      J(117, P(7.552f, 5.4392f, -7.57071f), P(8.378f, -4.22843f, -9.79165f), 0.068113f, 14),
  };
  // The target is upper_points[point] on the upper arm that arm selects. The last pair is not
  // symmetric: 41 follows u_0 with a rest length of about 19.1, and 42 follows u_1 with about
  // 20.2.
  const RIG_REFEREE_STRETCH side[10] = {
      J(32, P(15.2364f, -3.29619f, -0.264458f), V{}, 0.038233f, kFromVector, 0, 0),
      J(33, P(-15.2364f, -3.29619f, -0.264458f), V{}, 0.038233f, kFromVector, 1, 0),
      J(34, P(9.33113f, 0.86717f, -9.64599f), V{}, 0.038233f, kFromVector, 0, 1),
      J(35, P(-9.33113f, 0.86717f, -9.64599f), V{}, 0.038233f, kFromVector, 1, 1),
      J(37, P(7.0527f, 6.75853f, 13.2193f), V{}, 0.040016f, kFromVector, 0, 3),
      J(38, P(-7.0527f, 6.75853f, 13.2193f), V{}, 0.040016f, kFromVector, 1, 3),
      J(39, P(0.879196f, 15.2655f, 11.5177f), V{}, 0.040016f, kFromVector, 0, 3),
      J(40, P(-0.879196f, 15.2655f, 11.5177f), V{}, 0.040016f, kFromVector, 1, 3),
      J(41, P(3.99463f, 18.8868f, -10.2066f), V{}, 0.052427f, kFromVector, 0, 0),
      J(42, P(-3.99463f, 18.8868f, -10.2066f), V{}, 0.049394f, kFromVector, 1, 1),
  };
  // arm 1: the joint aims up U_fr; the last three take the neck-driven
  // pivots N_29, N_47, N_48 (point: 0, 3, 4 of RigReferee_NeckPivots).
  const RIG_REFEREE_STRETCH neck[8] = {
      J(28, P(0.0f, 22.0405f, 5.28827f), P(0.0f, -5.77719f, 4.44989f), 0.088076f, 266, 1),
      J(45, P(0.931f, 21.757f, 8.56285f), P(5.197f, -0.339946f, -1.28017f), 0.053626f, 14),
      J(46, P(-0.930705f, 21.757f, 8.56285f), P(-5.19686f, -0.339946f, -1.28017f), 0.053626f, 14),
      J(49, P(-5.9446f, 22.8575f, 6.19121f), P(-5.19686f, -0.339946f, -2.45367f), 0.059577f, 14),
      J(50, P(5.945f, 22.8575f, 6.19121f), P(5.197f, -0.339946f, -2.45367f), 0.059577f, 14),
      J(29, V{}, P(0.0f, -1.27693f, -5.19116f), 0.133462f, 14, 0, 0),
      J(47, V{}, P(-4.003f, -0.339946f, -4.37137f), 0.094644f, 14, 0, 3),
      J(48, V{}, P(4.003f, -0.339946f, -4.37137f), 0.094644f, 14, 0, 4),
  };
  // The target is the clavicle_point of the arm given in the last argument.
  const RIG_REFEREE_STRETCH clavicle[2] = {
      J(30, P(3.26391f, 21.488f, 7.329f), V{}, 0.052427f, 266, 0),
      J(31, P(-3.26391f, 21.4879f, 7.329f), V{}, 0.052427f, 14, 1),
  };
  // Neither end is stored here: point picks pivot 1 or 2 of RigReferee_NeckPivots, and the target
  // is that arm's shoulder_point. With the neck group's 0, 3 and 4, each of the five pivots is
  // used once.
  const RIG_REFEREE_STRETCH shoulder[2] = {
      J(43, V{}, V{}, 0.056178f, kFromVector, 0, 1),
      J(44, V{}, V{}, 0.056178f, kFromVector, 1, 2),
  };
  // arm: the thigh output the target and the up follow (0: output 2, 1:
  // output 13); a midpoint's second point is from the root.
  const RIG_REFEREE_STRETCH hip[4] = {
      J(107, P(15.1093f, 4.75877f, -1.3389f), P(6.20631f, 5.97848f, 0.447408f), 0.045576f, 14, 0),
      J(108, P(-15.109f, 4.75877f, -1.3389f), P(-6.14857f, 6.00929f, 0.391999f), 0.045576f, 14, 1),
      J(109, P(5.891f, 5.01247f, -8.22786f), P(0.425558f, 4.84338f, 4.09236f), 0.045576f, 14, 0, 0,
        P(9.544f, -16.1284f, -3.62872f)),
      J(110, P(-5.89132f, 5.01247f, -8.22786f), P(-0.400304f, 4.84867f, 4.08083f), 0.045576f, 14, 1, 0,
        P(-9.54388f, -16.1284f, -3.62872f)),
  };
  // Arrays cannot be assigned whole, so they are copied by element. The bounds must match the
  // sizes in the header, or the joints left over would stay zeroed and name output 0.
  for (int i = 0; i < 6; ++i) k.abdomen[i] = abdomen[i];
  for (int i = 0; i < 10; ++i) k.side[i] = side[i];
  for (int i = 0; i < 8; ++i) k.neck[i] = neck[i];
  for (int i = 0; i < 2; ++i) k.clavicle[i] = clavicle[i], k.shoulder[i] = shoulder[i];
  for (int i = 0; i < 4; ++i) k.hip[i] = hip[i];
  // From the root, output 12 and output 1.
  k.centre = J(111, P(0.0f, 1.3347f, 2.35475f), P(0.0f, -18.8627f, 8.18855f), 0.047567f, 14, 0, 0,
               P(9.87322f, 14.1662f, -7.08724f), P(-9.75057f, 14.2194f, -7.14983f));
  // Targets from the root.
  k.thigh[0] = J(22, P(6.34654f, 16.2079f, -3.11207f), P(-3.377f, -2.23612f, 8.43543f), 0.040016f, 14);
  // Index 0 is the -x thigh and 1 the +x, as in leg. Both entries leave arm at 0, so it does not
  // tell the sides apart.
  k.thigh[1] = J(11, P(-6.21199f, 16.2408f, -3.14193f), P(3.377f, -2.23612f, 8.43543f), 0.040016f, 14);

  // The referee's own binds: the knee, shin, ankle and toe segments, the
  // stretch joints, output 36 and the shoulder correctives.
  constexpr int32_t kOwn[] = {6,  7,  8,  10, 11, 17, 18, 19, 21, 22, 28, 29, 30, 31, 32, 33,
                              34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                              50, 78, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117};
  // These are the last draws, so an output appended to the list leaves all other rotations
  // unchanged, while one inserted changes the binds after it. Outputs not listed keep a zero
  // matrix, not an identity.
  for (int32_t j : kOwn) k.bind[j] = SmallTurn(s, 0.04);
  return k;
}

}  // namespace referee_rig_data_local

// The header's extern declaration gives this external linkage; without that include, a constexpr
// variable would be private to this source file. Constant evaluation also turns an out-of-range
// index in the builder into a compile error.
constexpr RIG_REFEREE_CONSTANTS RIG_REFEREE_TABLE = referee_rig_data_local::Build();
