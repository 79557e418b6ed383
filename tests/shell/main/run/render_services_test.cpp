// The program's render services as its installers hand them down: the
// character shadows take their light count from the league's player detail
// level and their capsule skip from the venue's kind; the bench props take
// the game's venue kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/roster/history/arena_records.h"
#include "render/model/character_ao.h"
#include "render/playermodel/bench_props.h"
#include "render/render_services.h"
#include "render/view/orbit_camera.h"
#include "shell/main/run/player_model_services.h"
#include "shell/main/run/render_services.h"

namespace render_services_test {

TEST(ProgramRenderServices, TheShadowLightsFollowThePlayerDetailLevelAndTheVenueKindIsTested) {
  const int32_t kept = GameMode_GetPlayerDetailLevel();
  Main_InstallRenderServices();
  for (const int32_t level : {0, 1, 2}) {
    GameMode_SetPlayerDetailLevel(level);
    EXPECT_EQ(Gfx_GetAOLightCount(), level == 2 ? 1 : 2) << level;
  }
  // Without a second venue record the capsules are drawn whatever the kind.
  EXPECT_EQ(Gfx_IsAOCapsulePassSkipped(), 0);
  const GFX_RENDER_SERVICES& services = Gfx_GetRenderServices();
  ASSERT_NE(services.Venue_IsKindThreeToFive, nullptr);
  STADIUMDATA venue{};
  for (uint32_t kind = 0; kind < 8; ++kind) {
    venue.word48 = kind << 22 | 0x7FFu;
    EXPECT_EQ(services.Venue_IsKindThreeToFive(&venue), kind >= 3 && kind <= 5 ? 1 : 0) << kind;
  }
  GameMode_SetPlayerDetailLevel(kept);
  Gfx_SetRenderServices(nullptr);
}

// The kind is bits 17-21 of the venue's word 12; the class in bits 22-24
// and the flags beside it are not read.
TEST(ProgramRenderServices, TheBenchPropsTakeTheGamesVenueKind) {
  const BENCHPROPS_SERVICES kept = BenchProps_GetServices();
  STADIUMDATA* kept_venue = GameMode_GetVenue();
  Main_InstallPlayerModelServices();
  GameMode_SetVenue(nullptr);
  BenchProps_Begin();
  EXPECT_EQ(BenchProps_GetState().venue_kind, 0) << "no venue";
  const struct {
    uint32_t word;
    int32_t kind;
  } cases[] = {{2u << 17 | 5u << 22 | 0x7FFu, 2}, {3u << 17, 3}, {6u << 17 | 1u << 30, 6}, {14u << 17 | 7u << 22, 14},
               {3u << 22 | 3u << 25, 0}};
  STADIUMDATA venue{};
  GameMode_SetVenue(&venue);
  for (const auto& c : cases) {
    venue.word48 = c.word;
    BenchProps_Begin();
    EXPECT_EQ(BenchProps_GetState().venue_kind, c.kind) << std::hex << c.word;
    EXPECT_EQ(BenchProps_GetState().active, 1);
  }
  BenchProps_End();
  GameMode_SetVenue(kept_venue);
  BenchProps_SetServices(&kept);
}


// In venue 729 the orbit camera's target is held at 680 and so is its eye
// once the pitch's swing is added; another venue leaves both at 700.
TEST(ProgramRenderServices, OneVenueHoldsTheOrbitCamerasTargetAndEyeHeights) {
  Main_InstallRenderServices();
  STADIUMDATA* kept = GameMode_GetVenue();
  STADIUMDATA venue{};
  ORBIT_CAMERA_TUNING tall = ORBIT_CAMERA_DEFAULT_TUNING;
  tall.target_y_min = 0.0f;
  tall.target_y_max = 1000.0f;
  tall.eye_y_min = 0.0f;
  tall.eye_y_max = 2000.0f;
  for (const auto& [code, target, eye] : {std::tuple{729u, 680.0f, 680.0f}, std::tuple{728u, 700.0f, 700.0f}}) {
    venue.word48 = code;
    GameMode_SetVenue(&venue);
    ORBIT_CAMERA cam{};
    Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 0, &tall, nullptr);
    cam.target[1] = 700.0f;
    Gfx_SettleOrbitCamera(&cam);
    EXPECT_EQ(cam.target[1], target) << code;
    EXPECT_EQ(cam.eye[1], eye) << code;
    // A pitch of a sixth of a turn lifts the eye by 866 over its target:
    // the venue holds it at 680 again.
    cam.target[1] = 700.0f;
    cam.pitch = 10923;
    Gfx_SettleOrbitCamera(&cam);
    EXPECT_EQ(cam.target[1], target) << code;
    if (code == 729u) EXPECT_LE(cam.eye[1], 680.0f);
    else EXPECT_GT(cam.eye[1], 1500.0f);
  }
  GameMode_SetVenue(kept);
  Gfx_SetRenderServices(nullptr);
}

}  // namespace render_services_test
