// Reel transitions: queueing onto a reel's current or next slot, the
// fade's times and its screen fade, the bloom's glow ramp and its
// alternation that restores the glow from before both, and the frame that
// is done the moment it covers.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_transitions.h"

namespace reel_transitions_test {

struct WORLD {
  int32_t glow_on = 0;
  float glow[3] = {1.0f, 0.1f, 0.7f};
  std::vector<uint32_t> cues;
  int32_t fade_mode = -1;
  uint32_t fade_colour = 0;
  float fade_seconds = 0.0f, fade_hold = -1.0f;
};
WORLD g;

class TRANSITIONS : public ::testing::Test {
 protected:
  void SetUp() override {
    g = WORLD{};
    REEL_TRANSITION_SERVICES s{};
    s.Gfx_GetGlow = [](int32_t* on, float v[3]) {
      *on = g.glow_on;
      for (int i = 0; i < 3; ++i) v[i] = g.glow[i];
    };
    s.Gfx_SetGlow = [](int32_t on, const float v[3]) {
      g.glow_on = on;
      for (int i = 0; i < 3; ++i) g.glow[i] = v[i];
    };
    s.Audio_PlayCue = [](uint32_t h) { g.cues.push_back(h); };
    s.Main_StartScreenFade = [](uint32_t, int32_t mode, uint32_t colour, float seconds) {
      g.fade_mode = mode;
      g.fade_colour = colour;
      g.fade_seconds = seconds;
    };
    s.Main_SetScreenFadeHold = [](float seconds) { g.fade_hold = seconds; };
    Replay_SetReelTransitionServices(&s);
    Replay_ResetReelTransitions();
  }
  void TearDown() override {
    Replay_ResetReelTransitions();
    Replay_SetReelTransitionServices(nullptr);
  }
  HIGHLIGHT_REEL reel{};
};

TEST_F(TRANSITIONS, AQueuedTransitionIsCurrentUntilOneRunsThenNextAndAWipeWithoutAnimationChangesNothing) {
  Replay_QueueWipe(&reel, nullptr);
  EXPECT_EQ(reel.transition, nullptr);
  EXPECT_EQ(reel.next_transition, nullptr);
  Replay_QueueFade(&reel, 0xff102030u, 0.8f, 0.4f);
  ASSERT_EQ(reel.transition, &Replay_GetFade(1));
  EXPECT_EQ(reel.next_transition, nullptr);
  // The fade: middle 0.4 s, total 1.2 s; its start is the shell's fade out
  // to the colour and back in, held for the hold.
  HIGHLIGHT_TRANSITION& fade = *reel.transition;
  EXPECT_FLOAT_EQ(fade.GetMiddleTime(), 0.4f);
  EXPECT_FLOAT_EQ(fade.GetTotalTime(), 1.2f);
  fade.Start();
  EXPECT_EQ(g.fade_mode, 2);
  EXPECT_EQ(g.fade_colour, 0xff102030u);
  EXPECT_EQ(g.fade_seconds, 0.8f);
  EXPECT_EQ(g.fade_hold, 0.4f);
  EXPECT_EQ(fade.IsActive(), 1);
  EXPECT_EQ(fade.IsDone(), 1) << "no screen fade runs in this world";
  Replay_QueueFadeOut(&reel, 0xff000000u, 1.0f);
  EXPECT_EQ(reel.transition, &Replay_GetFade(1));
  EXPECT_EQ(reel.next_transition, &Replay_GetFade(2));
  EXPECT_EQ(Replay_GetFade(2).hold, 0.4f);
  // The resets put fade 1 back.
  Replay_ResetReelTransitions();
  EXPECT_EQ(Replay_GetFade(1).colour, 0xff000000u);
  EXPECT_EQ(Replay_GetFade(1).duration, 0.8f);
  EXPECT_EQ(Replay_GetFade(1).IsActive(), 0);
}

TEST_F(TRANSITIONS, ABloomRampsTheGlowAndASecondOneAlternatesAndRestoresTheGlowFromBeforeBoth) {
  Replay_QueueBloom(&reel, 0.8f);
  ASSERT_EQ(reel.transition, &Replay_GetBloom(1));
  HIGHLIGHT_BLOOM& first = Replay_GetBloom(1);
  first.Start();
  EXPECT_EQ(g.glow_on, 1);
  ASSERT_EQ(g.cues.size(), 1u);
  EXPECT_EQ(g.cues[0], REEL_BLOOM_CUE);
  // Half-way up at 0.2 s: value 1 toward -5, value 2 toward 0.4, value 3 kept.
  first.Update(0.2f);
  EXPECT_NEAR(g.glow[0], -2.0f, 1e-5f);
  EXPECT_NEAR(g.glow[1], 0.25f, 1e-5f);
  EXPECT_EQ(g.glow[2], 0.7f);
  EXPECT_EQ(first.IsCovering(), 0);
  first.Update(0.3f);  // past the middle, coming down
  EXPECT_EQ(first.IsCovering(), 1);
  EXPECT_NEAR(g.glow[0], 1.0f + (-6.0f) * 0.75f, 1e-5f);
  // A second bloom while the first runs goes to the other instance.
  Replay_QueueBloom(&reel, 0.5f);
  ASSERT_EQ(reel.next_transition, &Replay_GetBloom(2));
  HIGHLIGHT_BLOOM& second = Replay_GetBloom(2);
  EXPECT_EQ(second.duration, 0.5f);
  second.Start();  // before the first ends
  second.Update(0.25f);
  first.Update(0.4f);
  EXPECT_EQ(first.IsDone(), 1);
  first.End();
  second.Update(0.3f);
  EXPECT_EQ(second.IsDone(), 1);
  second.End();
  EXPECT_EQ(g.glow_on, 0);
  EXPECT_EQ(g.glow[0], 1.0f);
  EXPECT_EQ(g.glow[1], 0.1f);
  EXPECT_EQ(g.glow[2], 0.7f);
}

TEST_F(TRANSITIONS, TheFrameIsDoneTheMomentItCoversTurnsOnTheReelsTargetAndItsEndChangesNothing) {
  // No overlay world: the frame's element is gone at once, so it covers
  // (and is done) from its start.
  Replay_QueueFrame(&reel, 0x12345678u);
  ASSERT_EQ(reel.transition, &Replay_GetFrameTransition());
  HIGHLIGHT_FRAME& frame = Replay_GetFrameTransition();
  EXPECT_EQ(frame.animation.element_name, 0x12345678u);
  frame.Start();
  EXPECT_EQ(frame.IsCovering(), 1);
  EXPECT_EQ(frame.IsDone(), frame.IsCovering());
  EXPECT_EQ(reel.render_to_target, 0);
  frame.Update(1.0f / 60.0f);
  EXPECT_EQ(reel.render_to_target, 1);
  frame.End();
  EXPECT_EQ(frame.IsActive(), 1);
  EXPECT_EQ(frame.animation.element_name, 0x12345678u);
}

}  // namespace reel_transitions_test
