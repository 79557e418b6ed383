// Where the on-court player's main program finds the body template's
// constants in its rig constant block. The block's own entries (channel
// import, pre-rotations, the late products, the shoulder children) sit at
// their fixed positions; every other float of the template's record has a
// place of its own in the block's free runs, handed out in the order the
// visitor walks the record. The program gathers the record from the block
// with this walk and the block writer scatters it with the same walk, so
// both always agree.
#pragma once
#include <cstdint>
#include <type_traits>

#include "render/rig/programs/body_template.h"

constexpr int32_t RIG_FLOOR_BLOCK_FLOATS = 11372;
constexpr uint32_t RIG_FLOOR_BLOCK_BYTES = 4u * RIG_FLOOR_BLOCK_FLOATS;
constexpr int32_t RIG_FLOOR_MAIN_OUTPUTS = 151;

// The output stage's pre-rotated outputs in its order; the k-th is turned
// by block 3-row matrix 6012 + 12 (113 - k).
inline constexpr int16_t RIG_FLOOR_PREROTATED[114] = {
    25,  149, 150, 142, 141, 143, 144, 145, 146, 13,  1,   74,  68,  66,  72,  70,  71,  73,  67,  69,
    75,  76,  77,  62,  64,  107, 79,  27,  28,  133, 105, 14,  2,   15,  3,   31,  32,  16,  4,   134,
    17,  5,   138, 136, 139, 137, 135, 140, 18,  6,   24,  12,  19,  7,   108, 80,  20,  8,   109, 81,
    110, 82,  30,  29,  111, 83,  21,  9,   112, 84,  113, 85,  114, 86,  115, 87,  23,  11,  116, 88,
    117, 89,  22,  10,  118, 121, 124, 127, 130, 90,  93,  96,  99,  102, 119, 122, 125, 128, 131, 91,
    94,  97,  100, 103, 120, 123, 126, 129, 132, 92,  95,  98,  101, 104};

namespace floor_main_layout {

// Free runs [first, last] of the block that no fixed entry uses.
struct RUN {
  int32_t first, last;
};
inline constexpr RUN kFree[] = {
    {5828, 6007}, {7440, 7475}, {7552, 7563}, {7892, 7903}, {7932, 7979}, {8008, 8031}, {8092, 8150},
    {10284, 10811}, {10940, 10971}, {11004, 11019}, {11052, 11083}, {11116, 11358}, {275, 291},
    {309, 322}, {373, 382}, {437, 448}, {452, 459}, {173, 176}, {356, 359}, {366, 371}, {412, 417},
    {424, 428}, {472, 473}, {11360, 11371}, {213, 214}, {216, 217}, {248, 249}, {389, 390}, {407, 407}};
inline constexpr int32_t kRuns = static_cast<int32_t>(sizeof(kFree) / sizeof(kFree[0]));

// Hands out block floats first fit: each field at the start of the room
// left in the first run that still holds it whole.
struct ALLOCATOR {
  int32_t used[kRuns] = {};
  constexpr int32_t Take(int32_t count) {
    for (int32_t r = 0; r < kRuns; ++r)
      if (kFree[r].first + used[r] + count - 1 <= kFree[r].last) {
        const int32_t at = kFree[r].first + used[r];
        used[r] += count;
        return at;
      }
    return -1;
  }
};

// The import table's S, T and offset positions by channel (-1: none).
inline constexpr int32_t kImportS[21] = {-1,   -1,   10212, 10092, 10036, -1,   10188, 10064, 10008, 10240, 10164,
                                         -1,   9980, 9924,  9868,  10136, 10120, -1,   9952,  9896,  9852};
inline constexpr int32_t kImportT[21] = {-1,   -1,   10200, 10080, 10024, -1, 10176, 10052, 9996, 10228, 10152,
                                         -1,   9968, 9912,  -1,    -1,    10108, -1,   9940,  9884, -1};
inline constexpr int32_t kImportOffset[21] = {-1,   -1,   -1,   10076, 10020, -1,   -1,   10048, 9992, 10224, 10148,
                                              -1,   9964, 9908, 9864,  10132, 10104, -1,   9936,  9880, 9848};

// The stretch joints' (sx, sz, k) block floats: per leg (-x, +x) the
// ankle and thigh helpers and the inner, outer and front hip joints
// (outputs 23, 24, 138, 136, 139 and 11, 12, 137, 135, 140); the abdomen
// (141-146); the torso sides (66-77); the shoulders (62, 64).
struct STRETCH_AT {
  int32_t sx, sz, k;
};
inline constexpr STRETCH_AT kLegStretch[2][5] = {
    {{120, 119, 12}, {145, 144, 50}, {157, 156, 56}, {155, 154, 55}, {153, 152, 54}},
    {{118, 117, 11}, {143, 142, 49}, {151, 150, 53}, {149, 148, 52}, {147, 146, 51}}};
inline constexpr STRETCH_AT kAbdomenStretch[6] = {{301, 300, 109}, {303, 302, 110}, {299, 298, 108},
                                                  {297, 296, 107}, {295, 294, 106}, {293, 292, 105}};
inline constexpr STRETCH_AT kSideStretch[12] = {{270, 269, 102}, {259, 258, 97}, {272, 271, 103}, {257, 256, 96},
                                                {266, 265, 100}, {263, 262, 99}, {268, 267, 101}, {261, 260, 98},
                                                {274, 273, 104}, {255, 254, 95}, {253, 252, 90}, {251, 250, 89}};
inline constexpr STRETCH_AT kShoulderStretch[2] = {{241, 240, 88}, {239, 238, 87}};

// The twist chains' block floats: +x leg, -x leg, +x upper arm, -x upper
// arm, +x forearm, -x forearm.
struct TWIST_AT {
  int32_t share, g0, limit, g1, g2, x[4], z[4], t[4];
};
inline constexpr TWIST_AT kTwist[6] = {
    {183, 244, 205, 243, 242, {78, 74, 62, 58}, {77, 73, 61, 57}, {7628, 7620, 7572, 7564}},
    {184, 247, 206, 246, 245, {80, 76, 64, 60}, {79, 75, 63, 59}, {7632, 7624, 7576, 7568}},
    {141, 165, 159, 164, 163, {40, 36, 32, 24}, {39, 35, 31, 23}, {7536, 7528, 7520, 7480}},
    {140, 161, 158, 160, 162, {38, 34, 30, 22}, {37, 33, 29, 21}, {7532, 7524, 7516, 7476}},
    {182, 223, 192, 222, 221, {20, 16, 10, 6}, {19, 15, 9, 5}, {7424, 7416, 7408, 7400}},
    {181, 220, 190, 219, 218, {18, 14, 8, 4}, {17, 13, 7, 3}, {7420, 7412, 7404, 7396}}};
inline constexpr int32_t kTwistMinuend = 215;

}  // namespace floor_main_layout

// Walks the record's floats that the block supplies (K is
// RIG_BODY_CONSTANTS, const or not): v(field, count, block_float) for each
// field, its position fixed or, for the template's other constants, the one
// take(count) gives. The integer words (flag words, channel and output
// numbers) are the program's and are not walked.
template <typename K, typename V, typename T>
constexpr void RigFloor_WalkBody(K& k, V&& v, T&& take) {
  using namespace floor_main_layout;
  auto f = [&](auto& field, int32_t count) { v(field, count, take(count)); };
  auto fixed = [&](auto& field, int32_t count, int32_t at) { v(field, count, at); };
  auto vec = [&](auto& field) { f(field, 4); };
  auto mat = [&](auto& field) { f(field, 16); };
  auto remap = [&](auto& r) { f(r, 5); };
  // A stretch joint's points, and its (sx, sz, k) at their block floats.
  auto stretch = [&](auto& s, const STRETCH_AT& at) {
    vec(s.pivot);
    vec(s.target);
    fixed(s.sx, 1, at.sx);
    fixed(s.sz, 1, at.sz);
    fixed(s.reciprocal, 1, at.k);
  };
  for (int32_t c = 0; c < 21; ++c) {
    if (kImportS[c] >= 0) fixed(k.s[c], 12, kImportS[c]);
    if (kImportT[c] >= 0) fixed(k.t[c], 12, kImportT[c]);
    if (kImportOffset[c] >= 0) fixed(k.offset[c], 4, kImportOffset[c]);
  }
  vec(k.torso_look);
  // The torso turn: its height point, the remaps of its two values, its x
  // and z angles (its knots are block floats 430 and 429).
  fixed(k.torso_height_point, 4, 6008);
  fixed(k.torso_lo, 4, 468);
  fixed(k.torso_hi, 4, 464);
  fixed(k.torso_x, 1, 116);
  fixed(k.torso_z, 1, 115);
  vec(k.neck_look);
  vec(k.neck_up);
  remap(k.neck_yaw);
  remap(k.neck_pitch);
  remap(k.neck_slide);
  // The neck's two turns, its offset (0, block float 361, block float 360)
  // and its look-at turns' other angles.
  fixed(k.neck_turn_from, 12, 7916);
  fixed(k.neck_turn_to, 12, 7904);
  fixed(k.neck_offset.y, 1, 361);
  fixed(k.neck_offset.z, 1, 360);
  fixed(k.neck_x_turn_y, 1, 387);
  fixed(k.neck_x_turn_z, 1, 388);
  fixed(k.neck_y_turn_x, 1, 408);
  fixed(k.neck_y_turn_z, 1, 409);
  vec(k.eye_look);
  vec(k.eye_up);
  vec(k.eye_side);
  // The eyes' angle factors, bounds (the lower first) and z turns.
  fixed(k.eye_pitch_gain, 1, 224);
  fixed(k.eye_yaw_gain, 1, 227);
  fixed(k.eye_pitch_lo, 1, 210);
  fixed(k.eye_pitch_hi, 1, 209);
  fixed(k.eye_yaw_lo, 1, 208);
  fixed(k.eye_yaw_hi, 1, 207);
  fixed(k.eye_roll[0], 1, 82);
  fixed(k.eye_roll[1], 1, 81);
  // The eyes' turns with the eye positions as their rows 3, the lids'
  // turns (29, 30, 31, 32).
  fixed(k.eye_bind[0], 12, 7800);
  fixed(k.eye_bind[0].m[3], 4, 7860);
  fixed(k.eye_bind[1], 12, 7788);
  fixed(k.eye_bind[1].m[3], 4, 7864);
  fixed(k.lid_bind[0], 12, 7484);
  fixed(k.lid_bind[1], 12, 7500);
  fixed(k.lid_bind[2], 12, 7604);
  fixed(k.lid_bind[3], 12, 7588);
  // The lids' factors and thresholds: l1 = 187 p from p = 180 up, else
  // 188 p; l2 the same with 185, 186 and 179.
  fixed(k.first_lid_down, 1, 188);
  fixed(k.first_lid_up, 1, 187);
  fixed(k.second_lid_down, 1, 186);
  fixed(k.second_lid_up, 1, 185);
  fixed(k.first_lid_at, 1, 180);
  fixed(k.second_lid_at, 1, 179);
  // The lids' contact points: q_29, q_30 from the provisional lids, r_31,
  // r_32 from the second lids.
  fixed(k.contact_first[0], 4, 5808);
  fixed(k.contact_first[1], 4, 5812);
  fixed(k.contact_second[0], 4, 5804);
  fixed(k.contact_second[1], 4, 5800);
  // The first lids' contact gains (29, 30), and each lid's form: position,
  // turn angles, the first lids' provisional turn and share of l1.
  fixed(k.contact_gain[0], 1, 138);
  fixed(k.contact_gain[1], 1, 139);
  constexpr int32_t kLid[4][8] = {{10860, 7496, 26, 25, 70, 69, 166, 177},
                                  {10876, 7512, 28, 27, 72, 71, 167, 178},
                                  {-1, 7616, 68, 67, -1, -1, -1, -1},
                                  {-1, 7600, 66, 65, -1, -1, -1, -1}};
  for (int32_t i = 0; i < 4; ++i) {
    auto& lid = k.lid[i];
    const int32_t* at = kLid[i];
    fixed(lid.point, 4, at[1]);
    fixed(lid.y, 1, at[2]);
    fixed(lid.z, 1, at[3]);
    if (at[0] < 0) continue;
    fixed(lid.provisional, 12, at[0]);
    fixed(lid.provisional_y, 1, at[4]);
    fixed(lid.provisional_z, 1, at[5]);
    fixed(lid.share, 1, at[6]);
    fixed(lid.factor, 1, at[7]);
  }
  mat(k.neck_reference);
  vec(k.helper_up);
  vec(k.helper_side);
  remap(k.helper_yaw);
  remap(k.helper_pitch);
  remap(k.helper_slide);
  // The neck helper's terms each with a factor of its own.
  fixed(k.helper_factors[0], 1, 323);
  fixed(k.helper_factors[1], 1, 204);
  fixed(k.helper_factors[2], 1, 203);
  for (auto& p : k.helper_q) vec(p);
  mat(k.ankle_reference);
  vec(k.thigh_aim_offset);
  vec(k.slide_knee);
  mat(k.corrective_frame);
  mat(k.half_turn);
  vec(k.abdomen_root);
  vec(k.abdomen_torso);
  for (int32_t leg = 0; leg < 2; ++leg) {
    auto& g = k.leg[leg];
    mat(g.hip);
    mat(g.fa);
    mat(g.thigh_hint_frame);
    vec(g.thigh_hint);
    vec(g.twist_point);
    vec(g.toe_tip);
    vec(g.ball);
    vec(g.correction);
    vec(g.mid_root);
    vec(g.mid_twist);
    vec(g.corrective_point);
    const STRETCH_AT* at = kLegStretch[leg];
    stretch(g.ankle_helper, at[0]);
    stretch(g.thigh_helper, at[1]);
    stretch(g.inner, at[2]);
    stretch(g.outer, at[3]);
    stretch(g.front, at[4]);
    f(g.upper_shin, 5);  // upper_shin, lower_shin, tip_floor, ball_floor, correction_offset
  }
  for (int32_t i = 0; i < 6; ++i) stretch(k.abdomen[i], kAbdomenStretch[i]);
  f(k.knee_wrap, 4);    // knee_wrap .. hip_point_reach
  f(k.twist_wrap, 11);  // twist_wrap .. slide_floor_drop
  // The legs' fixed points.
  vec(k.thigh_reference_point);
  vec(k.knee_point);
  vec(k.toe_point);
  vec(k.floor_point);
  vec(k.thigh_helper_hint);
  for (int32_t leg = 0; leg < 2; ++leg) {
    vec(k.upper_shin_point[leg]);
    vec(k.lower_shin_point[leg]);
    vec(k.ankle_point[leg]);
  }
  // The knee bends (-x, +x): the frame taken out, g1, g0, limit, c, g2,
  // share and the turn's y and z.
  constexpr int32_t kBend[2][9] = {{8076, 462, 461, 423, 432, 460, 411, 114, 113},
                                   {8064, 451, 450, 422, 431, 449, 410, 112, 111}};
  for (int32_t leg = 0; leg < 2; ++leg) {
    auto& b = k.knee_bend[leg];
    const int32_t* at = kBend[leg];
    fixed(b.frame, 12, at[0]);
    fixed(b.g1, 1, at[1]);
    fixed(b.g0, 1, at[2]);
    fixed(b.limit, 1, at[3]);
    fixed(b.c, 1, at[4]);
    fixed(b.g2, 1, at[5]);
    fixed(b.share, 1, at[6]);
    fixed(b.y, 1, at[7]);
    fixed(b.z, 1, at[8]);
  }
  remap(k.slide);
  f(k.corrective_keys, 8);
  remap(k.corrective);
  f(k.corrective_square, 3);
  // The hip correctives (-x: output 150, +x: 149): turn, angle and height
  // remaps, the square's factor, the turn's y and z, the point's x and z.
  constexpr int32_t kCorrective[2][8] = {{7980, 391, 395, 420, 362, 363, 383, 384},
                                         {7992, 399, 403, 421, 364, 365, 385, 386}};
  for (int32_t leg = 0; leg < 2; ++leg) {
    auto& h = k.hip_corrective[leg];
    const int32_t* at = kCorrective[leg];
    fixed(h.turn, 12, at[0]);
    fixed(h.angle, 4, at[1]);
    fixed(h.height, 4, at[2]);
    fixed(h.square, 1, at[3]);
    fixed(h.y, 1, at[4]);
    fixed(h.z, 1, at[5]);
    fixed(h.px, 1, at[6]);
    fixed(h.pz, 1, at[7]);
  }
  mat(k.clavicle_rest);
  vec(k.elevation_offset);
  vec(k.armpit_offset);
  vec(k.elbow_point);
  // The twist chains (in the template's chain order): share, g0, limit,
  // g1, g2, each joint's x and z angles and offset. The wrap's minuend is
  // block float 215 for all six.
  for (int32_t c = 0; c < 6; ++c) {
    const TWIST_AT& at = kTwist[c];
    auto& chain = k.chain[c];
    fixed(chain.share, 1, at.share);
    fixed(chain.g0, 1, at.g0);
    fixed(chain.limit, 1, at.limit);
    fixed(chain.g1, 1, at.g1);
    fixed(chain.g2, 1, at.g2);
    for (int32_t i = 0; i < 4; ++i) {
      fixed(chain.x[i], 1, at.x[i]);
      fixed(chain.z[i], 1, at.z[i]);
      fixed(chain.t[i], 4, at.t[i]);
    }
  }
  vec(k.elbow_offset);
  vec(k.armpit_hint_offset);
  vec(k.shoulder_knots);
  vec(k.gate_knots);
  vec(k.hump);
  for (int32_t arm = 0; arm < 2; ++arm) {
    auto& g = k.arm[arm];
    mat(g.shoulder_frame);
    fixed(g.shoulder_child, 16, arm == 0 ? 10844 : 10828);
    for (auto& m : g.fingers) mat(m);
    fixed(g.clavicle_offset, 4, arm == 0 ? 8060 : 8044);
    vec(g.clavicle_point);
    vec(g.swing_hint);
    vec(g.hand_offset);
    fixed(g.armpit_pivot, 4, arm == 0 ? 7816 : 7812);
    vec(g.sector_rest_offset);
    vec(g.shoulder_pivot);
    vec(g.shoulder_hint);
    if (arm == 1)
      fixed(g.swing_sign, 1, 264);  // the -x swing's factor
    else
      f(g.swing_sign, 1);
    // The shoulder frames: the clavicle's turn, the sector rest frames
    // of the clavicle and the upper arm, the swing turn's x and z.
    auto& sh = k.shoulder[arm];
    fixed(sh.clavicle_turn, 12, arm == 0 ? 8048 : 8032);
    fixed(sh.clavicle_rest_frame, 16, arm == 0 ? 11084 : 11100);
    fixed(sh.upper_rest_frame, 16, arm == 0 ? 10988 : 10972);
    fixed(sh.swing_x, 1, arm == 0 ? 86 : 84);
    fixed(sh.swing_z, 1, arm == 0 ? 85 : 83);
    f(g.armpit_x, 1);
    fixed(g.shoulder_sx, 1, kShoulderStretch[arm].sx);
    fixed(g.shoulder_sz, 1, kShoulderStretch[arm].sz);
    fixed(g.shoulder_reciprocal, 1, kShoulderStretch[arm].k);
    f(g.shoulder_divisors, 4);
  }
  for (int32_t i = 0; i < 12; ++i) stretch(k.side[i].joint, kSideStretch[i]);
  remap(k.swing);
  f(k.arm_twist_wrap, 2);
  f(k.sector_keys, 12);  // keys, clavicle divisors, upper divisors
  remap(k.shoulder_ramp);
  remap(k.gate);
  remap(k.lift);
  f(k.side_limit, 1);
  f(k.armpit_hint_gain, 5);
  // The armpit helpers (+x: output 133, -x: 105): K_s, the gates' curves,
  // the hint points, the target's remaps and x, the hint angle's base and
  // the hint turn's y and z.
  fixed(k.armpit_frame, 16, 11020);
  fixed(k.elevation_frame, 16, 11036);  // K_e
  constexpr int32_t kArmpit[2][11] = {{7876, 7852, 324, 332, 234, 328, 336, 191, 305, 92, 91},
                                      {7868, 7856, 340, 348, 230, 344, 352, 189, 306, 94, 93}};
  for (int32_t arm = 0; arm < 2; ++arm) {
    auto& q = k.armpit[arm];
    const int32_t* at = kArmpit[arm];
    fixed(q.gate_values, 4, at[0]);
    fixed(q.gate_knots, 4, at[0] + 4);
    fixed(q.hint_point, 4, at[1]);
    fixed(q.y0, 4, at[2]);
    fixed(q.y2, 4, at[3]);
    fixed(q.z1, 4, at[4]);
    fixed(q.z2, 4, at[5]);
    fixed(q.a2, 4, at[6]);
    fixed(q.x, 1, at[7]);
    fixed(q.angle, 1, at[8]);
    fixed(q.hint_y, 1, at[9]);
    fixed(q.hint_z, 1, at[10]);
  }
  // The output stage: rows 0-2 of each pre-rotation, the two late products
  // whole.
  for (int32_t n = 0; n < 114; ++n) {
    const int32_t out = RIG_FLOOR_PREROTATED[n];
    const int32_t j = out < 33 ? out : out >= 62 ? out - 29 : -1;
    if (j >= 0) fixed(k.bind[j], 12, 6012 + 12 * (113 - n));
  }
  fixed(k.bind[118], 16, 10252);
  fixed(k.bind[119], 16, 10268);
}

namespace floor_main_layout {

constexpr int32_t CountPlaced() {
  RIG_BODY_CONSTANTS k{};
  int32_t n = 0;
  RigFloor_WalkBody(k, [](auto&, int32_t, int32_t) {}, [&](int32_t) { return n++; });
  return n;
}
inline constexpr int32_t kPlaced = CountPlaced();

struct POSITIONS {
  int32_t at[kPlaced];
};
// The free-run positions, handed out once, at compile time.
constexpr POSITIONS Place() {
  RIG_BODY_CONSTANTS k{};
  POSITIONS p{};
  ALLOCATOR a;
  int32_t n = 0;
  RigFloor_WalkBody(k, [](auto&, int32_t, int32_t) {}, [&](int32_t count) { return p.at[n++] = a.Take(count); });
  return p;
}
inline constexpr POSITIONS kPositions = Place();

constexpr bool EveryFieldPlaced() {
  for (int32_t i = 0; i < kPlaced; ++i)
    if (kPositions.at[i] < 0) return false;
  return true;
}
static_assert(EveryFieldPlaced(), "the free runs hold every constant of the template");

}  // namespace floor_main_layout

// Calls v(float* field, int32_t count, int32_t block_float) for every float
// run of the record that the block supplies (const float* for a const K).
template <typename K, typename V>
void RigFloor_VisitBody(K& k, V&& v) {
  int32_t n = 0;
  RigFloor_WalkBody(
      k,
      [&](auto& field, int32_t count, int32_t at) {
        if constexpr (std::is_const_v<K>)
          v(reinterpret_cast<const float*>(&field), count, at);
        else
          v(reinterpret_cast<float*>(&field), count, at);
      },
      [&](int32_t) { return floor_main_layout::kPositions.at[n++]; });
}
