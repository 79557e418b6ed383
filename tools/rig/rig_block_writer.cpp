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
