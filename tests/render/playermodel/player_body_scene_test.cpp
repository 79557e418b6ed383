// The made-up floor body and head skinned by their rigs' rest output: a
// standing player about two metres tall (toes lowest, skull highest, arms
// out to the sides), each vertex wholly one joint's and lying next to the
// rig's joints, so the bind matches the rig the clips drive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/matrix.h"
#include "render/model/model.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "tools/players/player_scene_writer.h"
#include "tools/rig/rig_block_writer.h"

namespace player_body_scene_test {

struct POINT3 {
  float x, y, z;
};

// The model's vertices skinned by the rest outputs the way the skinning
// palette does: rows 0-2 of the output times (v - bind), plus its row 3.
// A vertex names one of the skinned-model shader's palette slots; a model
// whose skeleton has more joints than slots reaches its joints through
// its draw's bone map (and marks its palettes as mapped by a side record).
std::vector<POINT3> SkinAtRest(const model_writer::MODEL& m, const std::vector<KZMATRIX>& rest) {
  std::vector<POINT3> out;
  const model_writer::SET& set = m.sets.at(0);
  const std::vector<uint8_t>& positions = set.streams.at(0).data;
  const std::vector<uint8_t>& blends = set.streams.at(1).data;
  const float q = m.elements.at(0).decode[0];
  EXPECT_EQ(positions.size() / 16, blends.size() / 8);
  for (size_t v = 0; v * 16 < positions.size(); ++v) {
    int16_t s[3];
    std::memcpy(s, &positions[v * 16], sizeof s);
    const uint8_t slot = blends[v * 8];
    EXPECT_EQ(blends[v * 8 + 4], 255) << "vertex " << v << " is wholly one joint's";
    EXPECT_LT(slot, GFX_MODEL_BONE_MAP_SLOTS);
    size_t bone = slot;
    if (m.joints.size() > GFX_MODEL_BONE_MAP_SLOTS) {
      EXPECT_EQ(m.side_words.size(), 1u);
      const model_writer::DRAW& draw = m.draws.at(0);
      EXPECT_EQ(draw.bone_map, 1);
      EXPECT_EQ(draw.bone_first, 0);
      if (slot >= draw.bone_entries.size()) {
        ADD_FAILURE() << "slot " << int{slot} << " outside the bone map";
        continue;
      }
      bone = static_cast<size_t>(draw.bone_entries[slot]);
    }
    if (bone >= m.joints.size()) {
      ADD_FAILURE() << "joint " << bone << " outside the skeleton";
      continue;
    }
    const float* b = m.joints[bone].bind.data();
    const float d[3] = {s[0] * q - b[0], s[1] * q - b[1], s[2] * q - b[2]};
    const KZMATRIX& r = rest[bone];
    POINT3 p{};
    float* c = &p.x;
    for (int i = 0; i < 3; ++i) c[i] = d[0] * r.m[0][i] + d[1] * r.m[1][i] + d[2] * r.m[2][i] + r.m[3][i];
    out.push_back(p);
  }
  return out;
}

std::vector<KZMATRIX> SecondaryRest() {
  std::vector<KZMATRIX> channels(RIG_BODY_CHANNELS), rest(RIG_BODY_OUTPUTS);
  for (KZMATRIX& c : channels) Util_MakeScaleMatrix(&c, 1.0f, 1.0f, 1.0f);
  std::vector<float> inputs(1024, 0.0f), parts(64, 0.0f), models(16, 0.0f);
  Rig_EvaluateFloorSecondary(&channels[0].m[0][0], inputs.data(), &rest[0].m[0][0], parts.data(), models.data());
  return rest;
}

// Distance from p to the nearest joint's rest position.
float NearestJoint(const POINT3& p, const std::vector<KZMATRIX>& rest) {
  float best = 1e30f;
  for (const KZMATRIX& r : rest) {
    const float dx = p.x - r.m[3][0], dy = p.y - r.m[3][1], dz = p.z - r.m[3][2];
    best = std::fmin(best, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return best;
}

TEST(PlayerBodyScene, TheRestPoseSkinsToAStandingPlayerAboutTwoMetresTall) {
  const std::vector<KZMATRIX> body_rest = SecondaryRest();
  std::vector<KZMATRIX> channels(RIG_BODY_CHANNELS), head_rest(RIG_FLOOR_MAIN_OUTPUTS);
  for (KZMATRIX& c : channels) Util_MakeScaleMatrix(&c, 1.0f, 1.0f, 1.0f);
  std::vector<float> inputs(1024, 0.0f), parts(64, 0.0f), models(16, 0.0f);
  const std::vector<float> block = RigBlockWriter_FloorMain();
  RigFloor_EvaluateWithBlock(block.data(), &channels[0].m[0][0], inputs.data(), &head_rest[0].m[0][0], parts.data(),
                             models.data());

  const model_writer::MODEL head = PlayerSceneWriter_FloorHeadModel();
  ASSERT_EQ(head.joints.size(), PLAYER_SCENE_HEAD_JOINTS);
  float top = -1e30f;
  for (const POINT3& p : SkinAtRest(head, head_rest)) top = std::fmax(top, p.y);

  for (int32_t kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    const model_writer::MODEL body = PlayerSceneWriter_FloorBodyModel(kind);
    ASSERT_EQ(body.joints.size(), PLAYER_SCENE_BODY_JOINTS);
    const std::vector<POINT3> skinned = SkinAtRest(body, body_rest);
    ASSERT_GT(skinned.size(), 100u);
    float low = 1e30f, high = -1e30f, left = 1e30f, right = -1e30f;
    for (const POINT3& p : skinned) {
      low = std::fmin(low, p.y);
      high = std::fmax(high, p.y);
      left = std::fmin(left, p.x);
      right = std::fmax(right, p.x);
      // Every box lies along the rig's joints, not turned away from them.
      EXPECT_LT(NearestJoint(p, body_rest), 30.0f) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_GT(top, high) << "the skull tops the body";
    EXPECT_GT(top - low, 180.0f);
    EXPECT_LT(top - low, 215.0f);
    // Arms out at rest: both hands reach past 70 cm from the middle.
    EXPECT_LT(left, -70.0f);
    EXPECT_GT(right, 70.0f);
  }
}

}  // namespace player_body_scene_test
