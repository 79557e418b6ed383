// The default data set's model in a match frame: each frame of a seeded
// live game the bar is skinned at a player and drawn twice, the second
// time with other weights; both draws are recorded and the weights apply
// once, from the first draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_order.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/model/model_draw.h"
#include "render/model/model_morph.h"
#include "render/view/view.h"
#include "tests/render/model/bound_model.h"
#include "tests/support/match_fixture.h"
#include "tools/model/model_writer.h"

namespace model_match_frame_test {

class ModelMatchFrame : public match_fixture::GAME_START_TEST {};

TEST_F(ModelMatchFrame, AModelDrawnTwiceInAFrameRecordsBothDrawsAndMorphsOnce) {
  StartLiveGame(11);
  model_writer::MODEL d = model_writer::ModelWriter_DefaultModel();
  d.flags |= GFX_MODEL_MORPH_AT_ONCE;  // applied at the draw: no replay here
  bound_model::BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  ASSERT_NE(player, nullptr);
  uint32_t stamp = 5000;
  int weights_seen = 0;
  float last = -1.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    Gfx_ResetCommandBuffer(buffer, ++stamp);
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    ASSERT_NE(writer, nullptr);
    KZMATRIX joints[2] = {};
    for (KZMATRIX& j : joints) {
      for (int k = 0; k < 4; ++k) j.m[k][k] = 1.0f;
      for (int k = 0; k < 3; ++k) j.m[3][k] = player->physics->position[k];
    }
    joints[1].m[3][0] += 1.0f;
    // The weight follows the player across the court.
    const float w = std::fmod(std::fabs(player->physics->position[0]) + frame / 30.0f, 1.0f);
    const float other = 1.0f - w;
    const uint32_t words = 0x3;
    const uint8_t* from = writer->cur;
    Gfx_DrawSkinnedModel(m, joints, nullptr, &w, 0, &words);
    Gfx_DrawSkinnedModel(m, joints, nullptr, &other, 0, &words);
    int draws = 0;
    for (const uint8_t* at = from; at < writer->cur;) {
      const uint32_t h = Gfx_ReadCommandWord(at);
      if (Gfx_CommandKind(h) == GFX_CMD_DRAW_INDEXED) ++draws;
      at += 4 + Gfx_CommandPayloadSize(h);
    }
    EXPECT_EQ(draws, 2) << frame;
    const GFX_MODEL_BUFFER_SET& set = m->buffer_sets.get()[stamp % 2];
    EXPECT_EQ(set.weights.get()[0], w) << frame;
    int16_t tip_y;
    std::memcpy(&tip_y, set.streams.get()[0].data.get() + 64 + 16 + 2, 2);
    EXPECT_EQ(tip_y, -102 + ((128 * Gfx_MorphWeightToInteger(w)) >> 14)) << frame;
    if (w != last) ++weights_seen;
    last = w;
    Gfx_EmptyCommandWriter(writer);
  }
  EXPECT_GT(weights_seen, 10);  // the frames' weights differ
  m->morph_frame = 0;
  Gfx_SetView(nullptr);  // the draws' flush made the screen view current
}

}  // namespace model_match_frame_test
