#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/ball/plays/set_play_preview.h"
#include "gameplay/ball/plays/play_steps.h"
#include "tests/support/play_table_rows.h"
#include "tools/play/play_data_writer.h"

namespace set_play_preview_test {

namespace {

// One play over the five slots spread along x; the test's words.
class Preview : public ::testing::Test {
 protected:
  void TearDown() override { PlayTableRows_Set(nullptr, 0); }
  const PLAY_RECORD* Install(const std::vector<uint32_t>& words, int32_t handler = 0) {
    PLAY_WRITER_PLAY p;
    p.key = 1;
    p.flags = PlayWriter_Flags(0, 0, handler, 0, 1);
    for (int32_t i = 0; i < PLAY_SLOTS; ++i) p.spots[i][0] = static_cast<int16_t>(300 * i), p.spots[i][1] = 0;
    p.words = words;
    EXPECT_NE(PlayTableRows_SetBytes(PlayWriter_Build({p})), nullptr) << Ball_GetPlayDataError();
    return Ball_GetPlayRecord(0);
  }
  // Frames of dt until the preview finishes (at most n); the count.
  int32_t RunToEnd(int32_t n, float dt) {
    for (int32_t f = 1; f <= n; ++f) {
      Ball_UpdateSetPlay(&v, dt);
      if (v.finished) return f;
    }
    return -1;
  }
  SetPlayPreview v;
};

}  // namespace

TEST_F(Preview, AnEndFirstPlayFinishesOnTheFirstFrame) {
  std::vector<uint32_t> w;
  PlayWriter_End(&w, 0.0f);
  Ball_StartSetPlayPreview(&v, Install(w, 2));
  EXPECT_EQ(v.holder, 2);
  EXPECT_EQ(v.target, -1);
  EXPECT_FLOAT_EQ(v.ball[0], 600.0f) << "on the handler's marker";
  EXPECT_EQ(v.block.first_receiver, 1);
  EXPECT_EQ(RunToEnd(1, 0.1f), 1);
  Ball_StartSetPlayPreview(&v, nullptr);
  EXPECT_EQ(v.finished, 1);
}

// The pass marker flies 1500 cm/s from the passer's marker to the
// receiver's; the receiver's move waits for its arrival, then walks at 500
// cm/s.
TEST_F(Preview, TheBallMarkerFliesAndTheNextStepWaitsForIt) {
  std::vector<uint32_t> w;
  PlayWriter_Pass(&w, 0, 4, 0.0f, 0, 0);  // 1200 cm
  PlayWriter_Move(&w, 4, 0.0f, {{1200, 500}});
  PlayWriter_End(&w, 0.0f);
  Ball_StartSetPlayPreview(&v, Install(w));
  Ball_UpdateSetPlay(&v, 0.1f);
  EXPECT_EQ(v.target, 4);
  EXPECT_EQ(v.word_index, 1) << "the move waits";
  for (int32_t f = 0; f < 8; ++f) Ball_UpdateSetPlay(&v, 0.1f);
  EXPECT_NEAR(v.ball[0], 1200.0f, 1e-3f) << "eight frames of 150 cm";
  EXPECT_EQ(v.holder, 4);
  EXPECT_EQ(v.target, -1);
  EXPECT_EQ(v.word_index, 1) << "the receiver went idle in the frame after";
  Ball_UpdateSetPlay(&v, 0.1f);
  EXPECT_EQ(v.word_index, 4) << "the move (three words) applied";
  EXPECT_EQ(v.block.slots[4].role_state, PLAY_ROLE_ACTING);
  // 500 cm at 500 cm/s along the spline: about ten frames, the ball marker
  // riding along.
  const int32_t frames = RunToEnd(40, 0.1f);
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 13);
  EXPECT_NEAR(v.markers[4][2], 500.0f, 1e-3f);
  EXPECT_NEAR(v.ball[2], 500.0f, 1e-3f);
}

TEST_F(Preview, APassOptionShowsThePassToItsFirstOption) {
  std::vector<uint32_t> w;
  PlayWriter_PassOption(&w, 0, 0.0f, {{3, 4, 0, 0}, {1, 6, 0, 0}});  // words 0-2
  PlayWriter_End(&w, 0.0f);                                          // 3
  PlayWriter_SlotStep(&w, PLAY_KIND_SPOT_UP, 2, 0.0f, 2.0f);         // 4: option 3's branch
  PlayWriter_End(&w, 0.0f);                                          // 5
  PlayWriter_SlotStep(&w, PLAY_KIND_SPOT_UP, 1, 0.0f, 3.0f);         // 6: option 1's branch
  PlayWriter_End(&w, 0.0f);
  Ball_StartSetPlayPreview(&v, Install(w));
  Ball_UpdateSetPlay(&v, 0.1f);
  EXPECT_EQ(v.target, 3);
  EXPECT_EQ(v.block.option_phase, 0);
  EXPECT_EQ(v.word_index, 5) << "the branch of option 0, its spot-up applied";
  EXPECT_FLOAT_EQ(v.block.slots[2].step_value, 2.0f);
  EXPECT_EQ(v.block.slots[1].step_value, 0.0f);
  EXPECT_GT(RunToEnd(20, 0.1f), 0);
  EXPECT_EQ(v.holder, 3);
}

// Every shipped play's diagram reaches its end.
TEST_F(Preview, EveryShippedPlayRunsToItsEnd) {
  ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(PlayWriter_DefaultPlays())), nullptr);
  for (int32_t i = 0; i < Ball_GetPlayRecordCount(); ++i) {
    Ball_StartSetPlayPreview(&v, Ball_GetPlayRecord(static_cast<uint32_t>(i)));
    EXPECT_GT(RunToEnd(1200, 1.0f / 60.0f), 0) << std::hex << Ball_GetPlayRecord(static_cast<uint32_t>(i))->key;
  }
}

}  // namespace set_play_preview_test
