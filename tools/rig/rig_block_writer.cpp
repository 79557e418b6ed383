#include "tools/rig/rig_block_writer.h"

#include <cstring>
#include <utility>

#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"

namespace rig_block_writer_local {

// A small made-up value from an index: a gain of 0.05 to 0.5.
inline float Gain(int32_t k) { return 0.05f * static_cast<float>(1 + (k * 7) % 10); }

// The inverse of a 3x3's transpose, in double: a turn that undoes the
// transpose of a nearly orthonormal T as closely as floats allow.
KZMATRIX InverseTranspose3(const KZMATRIX& t) {
  double a[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = t.m[j][i];
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  KZMATRIX r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      r.m[i][j] = static_cast<float>((a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1]) / det);
    }
  r.m[3][3] = 1.0f;
  return r;
}

void Translation(float* at, float x, float y, float z) {
  for (int i = 0; i < 16; ++i) at[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  at[12] = x, at[13] = y, at[14] = z;
}

}  // namespace rig_block_writer_local

std::vector<float> RigBlockWriter_FloorMain() {
  using namespace rig_block_writer_local;
  std::vector<float> b(RIG_FLOOR_BLOCK_FLOATS, 0.0f);
  float* block = b.data();

  // The driver stage. Rest values: angles of a few degrees, offsets of a
  // few centimetres; input remaps map [0, 1] to [0, gain] (upper 1, lower
  // 0, offset 0); curves are 0 at and below 0 and rise to the gain at 1;
  // constant remaps remap x 0.
  for (int32_t k = 475; k <= 625; ++k) block[k] = 0.5f * static_cast<float>((k * 13) % 9) - 2.0f;
  block[475] = 1.0f;  // the eye-look blend's weight sum
  block[476] = 1.0f;
  for (int32_t k = 168; k <= 172; ++k) block[k] = 0.25f * static_cast<float>(k - 170);
  block[626] = 1.0f;
  const float ordered[4] = {1.0f, 1.0f, 0.0f, 0.0f};  // gain, upper, lower, offset
  std::memcpy(block + 627, ordered, sizeof(ordered));
  std::memcpy(block + 631, ordered, sizeof(ordered));
  for (int32_t r = 1040; r <= 5784; r += 4) {
    block[r] = Gain(r);
    block[r + 1] = 0.0f;
    block[r + 2] = 1.0f;
    block[r + 3] = 0.0f;
  }
  for (int32_t r = 635; r <= 1035; r += 5) {
    block[r] = 0.0f;
    block[r + 1] = Gain(r);
    block[r + 2] = 0.0f;
    block[r + 3] = 1.0f;
    block[r + 4] = 0.0f;
  }
  for (int32_t r = 8152; r <= 9840; r += 8) {
    const float g = Gain(r);
    const float values[4] = {0.0f, 0.5f * g, g, g}, knots[4] = {0.0f, 0.5f, 1.0f, 2.0f};
    std::memcpy(block + r, values, sizeof(values));
    std::memcpy(block + r + 4, knots, sizeof(knots));
  }

  // The face group's frames: the face root a little above the head-follow
  // frame, the supplied head frame and the two look frames before the eyes
  // (the neck's turns, none, come with the body below).
  Translation(block + 10812, 0.0f, 2.0f, 0.0f);
  Translation(block + 10924, 0.0f, 0.0f, 0.0f);
  Translation(block + 10908, -3.2f, 5.0f, 10.0f);
  Translation(block + 10892, 3.2f, 5.0f, 10.0f);
  // Default look points: a metre ahead, held to +-5 cm; their factors 1.
  for (int32_t k : {225, 226, 227, 228, 229}) block[k] = 1.0f;
  for (int32_t k : {201, 196, 199, 194}) block[k] = 5.0f;
  for (int32_t k : {202, 197, 200, 195}) block[k] = -5.0f;
  block[198] = block[193] = 100.0f;

  // The body: the floor model's template values where the program gathers
  // them; the torso turn's knots at -85 and 85.
  // The limbs' twist segments as chains: the template's wrap and share of
  // the twist in radians (factors 57.29578), its segment offsets.
  RIG_BODY_CONSTANTS body = RIG_FLOOR_BODY_TABLE;
  for (int32_t c = 0; c < 6; ++c) {
    RIG_TWIST_CHAIN& chain = body.chain[c];
    const int leg = c < 2;
    chain.share = leg ? body.twist_share : body.arm_twist_share;
    chain.limit = leg ? body.twist_wrap : body.arm_twist_wrap;
    chain.g0 = chain.g1 = chain.g2 = 57.29578f;
    for (int32_t i = 0; i < 4; ++i)
      chain.t[i] = leg ? KZVECTOR4{0.0f, i ? body.twist_next : body.twist_first, 0.0f, 1.0f}
                       : c < 4 ? body.upper_segments[i] : body.fore_segments[i];
  }
  block[floor_main_layout::kTwistMinuend] = 360.0f;
  // The torso turn's values as remaps of the height (-+ the turn times the
  // height above its lower bound, held to its bounds); the neck helper's
  // common depth as each term's factor.
  body.torso_lo[0] = -body.torso_turn, body.torso_hi[0] = body.torso_turn;
  for (float* r : {body.torso_lo, body.torso_hi}) r[1] = body.torso_height_hi, r[2] = body.torso_height_lo, r[3] = 0.0f;
  for (float& g : body.helper_factors) g = body.helper_depth;
  // The hip correctives: the template's clamped map of 180 w3^2 times its
  // angle gain and its reach along the frame's y.
  for (int32_t leg = 0; leg < 2; ++leg) {
    RIG_HIP_CORRECTIVE& h = body.hip_corrective[leg];
    const RIG_REMAP& r = body.corrective;
    h.turn = body.half_turn;
    h.square = body.corrective_square;
    const float angle[4] = {r.gain * body.corrective_gain, r.hi, r.lo, r.offset * body.corrective_gain};
    const float height[4] = {r.gain * body.corrective_reach, r.hi, r.lo,
                             body.leg[leg].corrective_point.y + r.offset * body.corrective_reach};
    std::memcpy(h.angle, angle, sizeof(angle));
    std::memcpy(h.height, height, sizeof(height));
    h.px = body.leg[leg].corrective_point.x;
    h.pz = body.leg[leg].corrective_point.z;
  }
  // The lids: the template's binds for the provisional first lids, the
  // eyes' positions, all of l1.
  for (int32_t i = 0; i < 4; ++i) {
    RIG_LID_FORM& lid = body.lid[i];
    const KZMATRIX& eye = body.eye_bind[i % 2];
    lid.point = KZVECTOR4{eye.m[3][0], eye.m[3][1], eye.m[3][2], 1.0f};
    lid.provisional = body.lid_bind[i % 2];
    lid.share = lid.factor = 1.0f;
  }
  // The armpit helpers: the gate's clamped ramp as a curve, the template's
  // clamped weights and factors as remaps of [0, 1].
  body.armpit_frame = body.clavicle_rest;
  body.armpit_frame.m[3][0] = body.armpit_offset.x, body.armpit_frame.m[3][1] = body.armpit_offset.y;
  body.armpit_frame.m[3][2] = body.armpit_offset.z, body.armpit_frame.m[3][3] = 1.0f;
  for (int32_t arm = 0; arm < 2; ++arm) {
    RIG_ARMPIT_FORM& q = body.armpit[arm];
    const RIG_REMAP& g = body.gate;
    const float at_lo = (g.lo + g.bias) * g.gain + g.offset, at_hi = (g.hi + g.bias) * g.gain + g.offset;
    q.gate_values = KZVECTOR4{at_lo, at_hi, at_hi, 0.0f};
    q.gate_knots = KZVECTOR4{g.lo, g.hi, g.hi + 1.0f, 0.0f};
    q.hint_point = body.armpit_hint_offset;
    auto unit = [](float* r, float gain) { r[0] = gain, r[1] = 1.0f, r[2] = 0.0f, r[3] = 0.0f; };
    unit(q.y0, body.armpit_lift);
    unit(q.y2, -1.0f);
    unit(q.z1, -body.armpit_depth);
    unit(q.z2, body.armpit_drop);
    unit(q.a2, body.armpit_hint_gain);
    q.x = body.arm[arm].armpit_x;
    q.angle = -body.armpit_hint_tilt;
  }
  // The shoulders: the clavicle's T turned back in, the template's K_e and
  // sector rest frames.
  body.elevation_frame = body.clavicle_rest;
  for (int i = 0; i < 3; ++i) body.elevation_frame.m[3][i] = (&body.elevation_offset.x)[i];
  body.elevation_frame.m[3][3] = 1.0f;
  for (int32_t arm = 0; arm < 2; ++arm) {
    RIG_SHOULDER_FORM& sh = body.shoulder[arm];
    const RIG_BODY_ARM& a = body.arm[arm];
    auto place = [](KZMATRIX m, const KZVECTOR4& p) {
      m.m[3][0] = p.x, m.m[3][1] = p.y, m.m[3][2] = p.z, m.m[3][3] = 1.0f;
      return m;
    };
    sh.clavicle_turn = InverseTranspose3(body.t[a.clavicle_channel]);
    sh.clavicle_rest_frame = place(body.t[a.clavicle_channel], a.clavicle_offset);
    sh.upper_rest_frame = place(body.t[a.upper_channel], a.sector_rest_offset);
  }
  // The knees: the shins' shared T taken out, the template's wrap and share
  // of the bend in radians.
  for (RIG_KNEE_BEND& b : body.knee_bend) {
    b.frame = body.t[3];
    b.g0 = b.g1 = b.g2 = 57.29578f;
    b.limit = body.knee_wrap;
    b.c = -360.0f;
    b.share = body.knee_share;
  }
  // The neck's bearing gain and the helper's, which the jersey keeps in its
  // tuning.
  body.neck_yaw.gain = RIG_FLOOR_JERSEY_TUNING.neck_gain;
  body.helper_yaw.gain = body.helper_pitch.gain = RIG_FLOOR_JERSEY_TUNING.helper_gain;
  // The legs' fixed points: the template's (0, value, 0) and the thigh
  // helpers' hint (1, 0, 0).
  auto up = [](float y) { return KZVECTOR4{0.0f, y, 0.0f, 1.0f}; };
  body.thigh_reference_point = up(body.thigh_reference_drop);
  body.knee_point = up(body.knee_offset);
  body.toe_point = up(body.toe_offset);
  body.floor_point = up(body.slide_floor_drop);
  body.thigh_helper_hint = KZVECTOR4{1.0f, 0.0f, 0.0f, 0.0f};
  for (int32_t leg = 0; leg < 2; ++leg) {
    body.upper_shin_point[leg] = up(body.leg[leg].upper_shin);
    body.lower_shin_point[leg] = body.ankle_point[leg] = up(body.leg[leg].lower_shin);
  }
  RigFloor_VisitBody(static_cast<const RIG_BODY_CONSTANTS&>(body), [&](const float* field, int32_t count, int32_t at) {
    std::memcpy(block + at, field, 4 * static_cast<size_t>(count));
  });
  block[429] = RIG_FLOOR_BODY_TABLE.torso_bearing;
  block[430] = -RIG_FLOOR_BODY_TABLE.torso_bearing;
  return b;
}

int RigBlockWriter_BuildFloorMain(std::vector<uint8_t>* out) {
  if (!out) return 0;
  const std::vector<float> b = RigBlockWriter_FloorMain();
  out->resize(RIG_FLOOR_BLOCK_BYTES);
  // The host is little-endian: the floats' bytes as they lie.
  std::memcpy(out->data(), b.data(), RIG_FLOOR_BLOCK_BYTES);
  return 1;
}

int RigBlockWriter_BuildPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  scene_writer::SCENE scene;
  scene.name = u"floor_main_rig";
  scene.mathnode.present = 1;
  scene.mathnode.constants = RigBlockWriter_FloorMain();
  scene.mathnode.locals = {0.0f};
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = model_writer::ModelWriter_Hash(scene.name);
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.offsets = {0};
  block.data = scene_writer::SceneWriter_Build(scene);
  d.items.push_back(item);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
