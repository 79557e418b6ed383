// The program's start-up sets the game mode's scale level, and match tests
// seed their play through it: every test of this binary ends with the
// level it started with, so a test's play does not depend on which tests
// ran before it in the same process.
#include <gtest/gtest.h>

#include <cstdint>

#include "league/game_mode/state/game_mode_init.h"

namespace scale_level_listener {
namespace {

class KEEP_SCALE_LEVEL : public ::testing::EmptyTestEventListener {
  int32_t level_ = 0;
  void OnTestStart(const ::testing::TestInfo&) override { level_ = GameMode_GetScaleLevel(); }
  void OnTestEnd(const ::testing::TestInfo&) override { GameMode_SetScaleLevel(0, 0, level_); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new KEEP_SCALE_LEVEL);
  return true;
}();

}  // namespace
}  // namespace scale_level_listener
