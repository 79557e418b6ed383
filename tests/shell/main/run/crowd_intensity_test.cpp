// The game's intensity hears the director's made shots through its
// listener on the director's list: a made shot restarts the crowd's swell
// and the excitement rises over the next frames; a missed shot is not
// heard, so nothing is drawn from the game's generator for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/random.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "shell/main/run/crowd_services.h"

namespace crowd_intensity_test {
namespace {

TEST(CrowdIntensity, AMadeShotSwellsTheCrowdAndAMissDrawsNothingFromTheGame) {
  Replay_ClearHistory();
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  Main_RegisterCrowdIntensityListener();
  Actor_ResetIntensity();
  RULES_STATE* r = Rules_GetState();
  r->period = 1;
  r->period_length = 720.0f;
  r->game_clock.value = 700.0f;  // a miss this early would draw for its restart
  for (int32_t f = 0; f < 30; ++f) Actor_UpdateGameIntensity(1.0f / 60.0f);
  const float before = Actor_GetIntensityLevel(0);
  const float timer = Actor_GetSwellState()->timer;

  RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_MISSED_SHOT, nullptr, nullptr);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), game.Next()) << "play draws the numbers it drew before";
  EXPECT_FLOAT_EQ(Actor_GetSwellState()->timer, timer);

  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_MADE_SHOT, nullptr, nullptr);
  EXPECT_FLOAT_EQ(Actor_GetSwellState()->timer, 3.7f) << "the swell restarts 0.3 s before its fall";
  float top = before;
  for (int32_t f = 0; f < 20; ++f) {
    Actor_UpdateGameIntensity(1.0f / 60.0f);
    top = std::max(top, Actor_GetIntensityLevel(0));
  }
  EXPECT_GT(top, before + 0.1f) << "the crowd swells after the basket";
  // The swell has fallen away a second after its restart.
  for (int32_t f = 0; f < 60; ++f) Actor_UpdateGameIntensity(1.0f / 60.0f);
  EXPECT_LT(Actor_GetIntensityLevel(0), top);
  Replay_ClearHistory();
}

}  // namespace
}  // namespace crowd_intensity_test
