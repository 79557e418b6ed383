#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/ball_anim_tables.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_anim_tables_test {

using default_clips_fixture::LOADED_CLIPS;

class BallAnimTables : public match_fixture::MATCH_TEST {};

TEST_F(BallAnimTables, TheGameStartResolvesTheJumpRowsFromTheDefaultSet) {
  {
    LOADED_CLIPS clips;
    Start();  // the gameplay initialiser resolves the ball module's tables
    const uint32_t names[BALL_JUMP_ROWS] = {ANIM_CLIP_REBOUND_JUMP, ANIM_CLIP_SHOT_JUMP};
    for (int32_t i = 0; i < BALL_JUMP_ROWS; ++i) {
      SCOPED_TRACE(i);
      const BALL_JUMP_ROW& r = Ball_GetJumpTable()[i];
      const ANIM_CLIP* clip = LOADED_CLIPS::Clip(names[i]);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(r.ref.animation.get(), clip);
      EXPECT_EQ(r.on_time, Anim_GetEventTime(clip, 41));
      EXPECT_GT(r.on_time, 0.0f) << "the set's jumps land with event 41";
      EXPECT_EQ(r.off_time, Anim_GetEventTime(clip, 38));
      EXPECT_EQ(r.land_height, Anim_SampleRootHeight(clip, r.on_time));
      EXPECT_EQ(r.length, clip->duration);
    }
  }
  // Without the package the rows hold nothing, derived values included.
  Ball_ResolveJumpTable(BALL_JUMP_ROWS, Ball_GetJumpTable());
  EXPECT_EQ(Ball_GetJumpTable()[0].ref.animation.get(), nullptr);
  EXPECT_EQ(Ball_GetJumpTable()[0].length, 0.0f);
}

TEST(BallAnimTablesRows, UnnamedRowsResolveToNothingAndStayUnlooked) {
  BALL_JUMP_ROW rows[2] = {{{ANIM_NO_ANIMATION_HASH, {}}, 1, 1, 1, 1}, {{0, {}}, 1, 1, 1, 1}};
  Ball_ResolveJumpTable(2, rows);
  for (BALL_JUMP_ROW& r : rows) {
    EXPECT_EQ(r.ref.animation.get(), nullptr);
    EXPECT_EQ(r.on_time, 0.0f);
    EXPECT_EQ(r.length, 0.0f);
    EXPECT_EQ(Anim_GetRefAnimation(&r.ref), nullptr) << "no look-up on use either";
  }
}

}  // namespace ball_anim_tables_test
