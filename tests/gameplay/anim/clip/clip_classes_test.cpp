// The movement class a clip carries in its word C reaches its readers
// through the player's clip word: the contact approach of a standing
// player, the reach limit of each class and the ball look of a running one,
// each seen in a match frame with the default clips playing.
#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/multianim/ball/ball_look.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace clip_classes_test {

class CLIP_CLASSES : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(CLIP_CLASSES, ReadersOfTheClipWordSeeTheClassOfTheClipPlayed) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Place(a, 0.0f, 0.0f);
  Place(b, 0.0f, 300.0f);
  const float toward_b[4] = {0.0f, 0.0f, 400.0f, 0.0f};
  struct CASE {
    uint32_t clip;
    bool approaches;       // a standing player scores no contact approach
    int32_t reaches_200;   // the class's reach limit against 200 cm
    bool running_look;     // looks 3 and 4 belong to a running gait
  };
  for (const CASE& c : {CASE{ANIM_CLIP_IDLE, false, 0, false}, CASE{ANIM_CLIP_WALK, true, 0, false},
                        CASE{ANIM_CLIP_JOG, true, 1, true}, CASE{ANIM_CLIP_SPRINT, true, 1, true}}) {
    Anim_PlayOnActorSimple(a, clips_.Clip(c.clip), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    EXPECT_EQ(Anim_ScoreContactApproach(a, toward_b, b) > 0.0f, c.approaches) << std::hex << c.clip;
    EXPECT_EQ(MultiAnim_IsWithinReachForAnimFlags(a, 200.0f), c.reaches_200) << std::hex << c.clip;
    const int32_t look = MultiAnim_GetBallLookDirection(a);
    EXPECT_EQ(look == 3 || look == 4, c.running_look) << std::hex << c.clip << " look " << look;
  }
}

}  // namespace clip_classes_test
