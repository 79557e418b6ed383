// The showcase model: layer timing (loops that wrap more than once, clamps),
// the height cap that stays in force, the cross-fade that ends on the new
// clip's own pose, and the root matrix on the spot with the heading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "league/records/player_data.h"
#include "presentation/overlay/posed/showcase_model.h"
#include "tools/anim/clip_writer.h"

namespace showcase_model_test {

// A one-second clip of 21 joints: joint rotations turn with `turn` per key,
// the root walks 10 cm a key along z and starts at `heading`.
struct CLIP {
  explicit CLIP(float lean, int32_t heading) {
    CLIP_DESCRIPTION d;
    d.key_rate = 30;
    d.duration = 1.0f;
    d.joint_count = OVERLAY_SHOWCASE_BONES;
    d.rotation_mask = d.translation_mask = (1u << OVERLAY_SHOWCASE_BONES) - 1u;
    d.gaps.assign(30, 0);
    for (int32_t k = 0; k <= 30; ++k) {
      std::vector<ANIM_JOINT> key(OVERLAY_SHOWCASE_BONES);
      for (int32_t j = 0; j < OVERLAY_SHOWCASE_BONES; ++j) {
        const float a = lean * static_cast<float>(j + 1);
        key[j] = ANIM_JOINT{{std::cos(a), std::sin(a), 0.0f, 0.0f}, {0.0f, 5.0f * static_cast<float>(j), 0.0f, 1.0f}};
      }
      d.keys.push_back(key);
      CLIP_WRITER_ROOT_KEY r;
      r.y = 90.0f;
      r.z = 10.0f * static_cast<float>(k);
      r.heading = heading;
      d.root_keys.push_back(r);
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ClipWriter_Build(d, &bytes), 1);
    size = bytes.size();
    pages = Window_AllocPages(size, 1);
    std::memcpy(pages, bytes.data(), size);
    clip = static_cast<ANIM_CLIP*>(pages);
    EXPECT_EQ(Anim_CheckClip(pages, size), 1);
    Anim_FixUpRecord(clip);
  }
  ~CLIP() { Window_FreePages(pages, size); }
  void* pages = nullptr;
  size_t size = 0;
  ANIM_CLIP* clip = nullptr;
};

TEST(ShowcaseModel, LoopsWrapAsOftenAsTheyPassTheEndAndOtherModesHoldTheLastFrame) {
  struct ROW {
    float time, loop_start, dt;
    int32_t mode;
    float expected;
  } rows[] = {
      {0.5f, 0.0f, 1.7f, OVERLAY_SHOWCASE_LOOP, 0.2f},     // 2.2 -> 1.2 -> 0.2: twice
      {0.5f, 0.25f, 1.7f, OVERLAY_SHOWCASE_LOOP, 0.7f},    // 2.2 -> 1.45 -> 0.7
      {0.9f, 0.0f, 0.05f, OVERLAY_SHOWCASE_LOOP, 0.95f},   // inside: no wrap
      {0.5f, 0.0f, 1.7f, 0, 1.0f},                         // clamped
      {0.5f, 0.0f, 1.7f, 2, 1.0f},
  };
  for (const ROW& r : rows) {
    OVERLAY_SHOWCASE_LAYER layer{nullptr, r.time, r.loop_start, 1.0f, 1.0f, r.mode};
    Overlay_AdvanceShowcaseLayer(&layer, r.dt);
    EXPECT_NEAR(layer.time, r.expected, 1e-5f) << r.time << " + " << r.dt << " mode " << r.mode;
  }
  OVERLAY_SHOWCASE_LAYER clamped{nullptr, 1.0f, 0.0f, 1.0f, 1.0f, 0};
  Overlay_AdvanceShowcaseLayer(&clamped, 0.5f);
  EXPECT_EQ(clamped.time, 1.0f) << "a clamped layer stays on its last frame";
}

TEST(ShowcaseModel, ATallPlayerIsHeldAtTheMaximumHeightAndTheReducedSizeStays) {
  CLIP pose(0.02f, 0);
  PLAYERDATA tall{};
  tall.height_cm = 221.0f;
  OVERLAY_SHOWCASE_MODEL model;
  model.player = &tall;
  model.size = 1.3f;
  model.max_height = 0.9f;
  Overlay_StartShowcaseAnimation(&model, pose.clip, OVERLAY_SHOWCASE_LOOP, 0);
  const float h = tall.height_cm * 0.0053931614f * 0.95f;
  ASSERT_GT(1.3f * h, 0.9f);
  EXPECT_EQ(Overlay_UpdateShowcaseModel(&model, 1, 0.1f), 1);
  EXPECT_FLOAT_EQ(model.size * h, 0.9f);
  const float reduced = model.size;
  EXPECT_EQ(Overlay_UpdateShowcaseModel(&model, 2, 0.1f), 1);
  EXPECT_EQ(model.size, reduced) << "the reduced size stays for the next frames";
  // The bones carry size x height: joint 0's first axis has length 0.9.
  const float* axis = model.bones[0].m[0];
  EXPECT_NEAR(std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]), 0.9f, 1e-4f);

  // A short player under the maximum keeps his size.
  PLAYERDATA short_player{};
  short_player.height_cm = 170.0f;
  OVERLAY_SHOWCASE_MODEL small;
  small.player = &short_player;
  small.size = 0.5f;
  small.max_height = 0.9f;
  Overlay_StartShowcaseAnimation(&small, pose.clip, 0, 0);
  Overlay_UpdateShowcaseModel(&small, 1, 0.1f);
  EXPECT_EQ(small.size, 0.5f);
}

TEST(ShowcaseModel, TheCrossFadeReachesWeightOneAtItsDurationAndEndsOnTheNewClipsPose) {
  CLIP first(0.02f, 0), second(0.06f, 0);
  OVERLAY_SHOWCASE_MODEL model;
  Overlay_StartShowcaseAnimation(&model, first.clip, OVERLAY_SHOWCASE_LOOP, 1);
  EXPECT_EQ(model.blending, 0) << "nothing to fade from";
  Overlay_UpdateShowcaseModel(&model, 1, 0.3f);
  model.blend_duration = 0.5f;
  Overlay_StartShowcaseAnimation(&model, second.clip, 0, 1);
  ASSERT_EQ(model.blending, 1);
  EXPECT_EQ(model.secondary.animation, first.clip);
  EXPECT_FLOAT_EQ(model.secondary.time, 0.3f);
  EXPECT_EQ(model.primary.animation, second.clip);
  EXPECT_EQ(model.primary.end, 1.0f);

  Overlay_UpdateShowcaseModel(&model, 2, 0.25f);
  EXPECT_EQ(model.blending, 1);
  EXPECT_FLOAT_EQ(Overlay_GetShowcaseBlendWeight(&model), 0.5f);
  EXPECT_FLOAT_EQ(model.secondary.time, 0.55f) << "the old layer keeps playing while it fades";
  const KZMATRIX halfway = model.bones[5];

  Overlay_UpdateShowcaseModel(&model, 3, 0.25f);
  EXPECT_EQ(model.blending, 0) << "blending stops at the duration";
  EXPECT_EQ(model.blend_time, 0.5f);
  EXPECT_EQ(Overlay_GetShowcaseBlendWeight(&model), 1.0f);
  OVERLAY_SHOWCASE_MODEL alone;
  Overlay_StartShowcaseAnimation(&alone, second.clip, 0, 0);
  Overlay_UpdateShowcaseModel(&alone, 1, 0.5f);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(model.bones[5].m[r][c], alone.bones[5].m[r][c]);
  EXPECT_NE(std::memcmp(&halfway, &alone.bones[5], sizeof(KZMATRIX)), 0) << "the halfway pose was a mix";

  // A clamped primary that reached its end is replaced without a fade.
  Overlay_UpdateShowcaseModel(&model, 4, 1.0f);
  Overlay_StartShowcaseAnimation(&model, first.clip, 0, 1);
  EXPECT_EQ(model.blending, 0);
}

int32_t g_calls = 0;
int32_t CountRoot(OVERLAY_SHOWCASE_MODEL* model, const KZMATRIX* root) {
  ++g_calls;
  return root == &model->root ? 7 : -1;
}

TEST(ShowcaseModel, TheRootStandsOnTheSpotTurnedByTheHeadingLessTheClipsStartAngle) {
  // The clip starts turned a quarter; the base heading is a half turn.
  CLIP walk(0.0f, 16384);
  OVERLAY_SHOWCASE_MODEL model;
  model.position = KZVECTOR4{100.0f, 0.0f, -50.0f, 1.0f};
  model.heading = 32768;
  model.use_root_translation = 1;
  model.root_callback = &CountRoot;
  Overlay_StartShowcaseAnimation(&model, walk.clip, 0, 0);
  g_calls = 0;
  EXPECT_EQ(Overlay_UpdateShowcaseModel(&model, 1, 0.5f), 7) << "the callback's answer";
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(model.valid, 1);
  // 0.5 s walked 150 cm along the clip's z; the turn of a quarter (half
  // less the clip's own quarter) takes it to the world's x axis, the root's
  // own quarter to the other half turn: the root faces back along z.
  KZMATRIX turn;
  Util_MatrixFromAngleY(&turn, 16384);
  const float along_x = 150.0f * turn.m[2][0], along_z = 150.0f * turn.m[2][2];
  const float root_x = 150.0f * turn.m[2][0];  // the root's own z, unscaled (no player: h 1)
  EXPECT_NEAR(model.root.m[3][0], 100.0f + along_x + root_x, 1e-2f);
  EXPECT_NEAR(model.root.m[3][1], 90.0f, 1e-3f);
  EXPECT_NEAR(model.root.m[3][2], -50.0f + along_z + 150.0f * turn.m[2][2], 1e-2f);
  KZMATRIX half;
  Util_MatrixFromAngleY(&half, 32768);
  for (int32_t c = 0; c < 3; ++c) EXPECT_NEAR(model.root.m[2][c], half.m[2][c], 1e-4f) << c;

  // No clip: no root, valid cleared, the callback not called.
  Overlay_StartShowcaseAnimation(&model, nullptr, 0, 0);
  EXPECT_EQ(Overlay_PoseShowcaseModel(&model), 0);
  EXPECT_EQ(model.valid, 0);
  EXPECT_EQ(g_calls, 1);
}

}  // namespace showcase_model_test
