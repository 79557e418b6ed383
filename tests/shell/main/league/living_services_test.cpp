// The living season's services as the program installs them: the import's
// slices are measured in seconds of the engine timer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/time/timer.h"
#include "league/game_mode/season/living_season.h"
#include "shell/main/league/living_services.h"

namespace living_services_test {

TEST(ProgramLivingServices, TheImportClockCountsSecondsOfTheEngineTimer) {
  const GAMEMODE_LIVING_SERVICES kept = GameMode_GetLivingServices();
  Util_InitTimer();
  Main_InstallLivingServices();
  const GAMEMODE_LIVING_SERVICES& s = GameMode_GetLivingServices();
  ASSERT_NE(s.now_seconds, nullptr);
  const double start = s.now_seconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double waited = s.now_seconds() - start;
  EXPECT_GE(waited, 0.045);
  EXPECT_LT(waited, 5.0) << "seconds, not ticks";
  GameMode_SetLivingServices(&kept);
}

}  // namespace living_services_test
