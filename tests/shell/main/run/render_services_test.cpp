// The program's render services as its installer hands them down: the
// character shadows take their light count from the league's player detail
// level and their capsule skip from the venue's kind.
#include <gtest/gtest.h>

#include <cstdint>

#include "league/game_mode/settings/general_options.h"
#include "league/roster/history/arena_records.h"
#include "render/model/character_ao.h"
#include "render/render_services.h"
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

}  // namespace render_services_test
