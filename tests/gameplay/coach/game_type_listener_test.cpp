#include <gtest/gtest.h>

#include "gameplay/coach/sound_cues.h"
#include "gameplay/coach/game_type_listener.h"

namespace game_type_listener_test {

int32_t match = 0, replay = 0;

TEST(GameTypeListener, ReplayCameraThenCourtSideInAMatchElseTheOrigin) {
  GameType_ResetSoundServices();
  GAMETYPE_SOUND_SERVICES& sv = GameType_GetSoundServices();
  float p[4] = {9, 9, 9, 9};
  GameType_GetListenerPosition(p);
  EXPECT_EQ(p[0], 0.0f);
  EXPECT_EQ(p[3], 1.0f);
  EXPECT_EQ(GameType_GetListenerHeading(), 0x8000);
  sv.is_match_active = [] { return match; };
  sv.camera_heading = [] { return int32_t(0x1234); };
  sv.replay_listener = [](float* position, uint16_t* heading) -> int32_t {
    if (!replay) return 0;
    position[0] = 100.0f;
    position[2] = -50.0f;
    *heading = 0x4000;
    return 1;
  };
  struct CASE {
    int32_t match, replay;
    float x, z;
    uint16_t heading;
  } cases[] = {{0, 0, 0.0f, 0.0f, 0x8000}, {1, 0, -762.0f, 0.0f, 0x1234}, {1, 1, 100.0f, -50.0f, 0x4000},
               {0, 1, 100.0f, -50.0f, 0x4000}};
  for (const CASE& c : cases) {
    match = c.match;
    replay = c.replay;
    GameType_GetListenerPosition(p);
    EXPECT_EQ(p[0], c.x) << c.match << c.replay;
    EXPECT_EQ(p[1], 0.0f);
    EXPECT_EQ(p[2], c.z);
    EXPECT_EQ(p[3], 1.0f);
    EXPECT_EQ(GameType_GetListenerHeading(), c.heading);
  }
  GameType_ResetSoundServices();
}

}  // namespace game_type_listener_test
