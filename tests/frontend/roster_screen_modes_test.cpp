// The roster screens' masks: the option mask follows the numbered game
// flags the settings answer (0 always set, 1 the stored one, the others
// clear), and the mode mask is the plain one while no downloadable pack is
// offered.
#include "frontend/pages/roster_screen_modes.h"

#include <gtest/gtest.h>

#include "league/game_mode/settings/general_options.h"

namespace roster_screen_modes_test {

TEST(RosterScreenModes, TheOptionMaskFollowsTheGameFlagsAndTheModeMaskThePack) {
  const int32_t saved = GameMode_GetIndexedFlag(1);
  GameMode_SetIndexedFlag(1, 0);
  EXPECT_EQ(FrontEnd_GetRosterScreenFlags(), 0x910260F7u);
  GameMode_SetIndexedFlag(1, 1);
  EXPECT_EQ(FrontEnd_GetRosterScreenFlags(), 0x910260F7u | 0x80000u);
  GameMode_SetIndexedFlag(1, saved);
  EXPECT_EQ(FrontEnd_GetRosterScreenMode(), 0x11000005u);
}

}  // namespace roster_screen_modes_test
