// The instant replay's menus: while it runs only its two menus may show
// the legend overview. The career timeline's handler: linked into the
// game's ring by its screen and taken out when a screen is left.
#include <gtest/gtest.h>

#include "presentation/arena/timeline_handler.h"
#include "presentation/replay/instant_replay.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_parameters.h"

namespace replay_menus_test {

TEST(ReplayMenus, WhileTheInstantReplayRunsOnlyItsTwoMenusAreAllowed) {
  const MENU_DEFINITION first{}, second{}, other{};
  Replay_SetInstantReplayMenus(&first, &second);
  struct CASE {
    int32_t running;
    const MENU_DEFINITION* menu;
    int32_t allowed;
  };
  for (const CASE c : {CASE{0, &other, 1}, CASE{0, nullptr, 1}, CASE{1, &first, 1}, CASE{1, &second, 1},
                       CASE{1, &other, 0}, CASE{1, nullptr, 0}}) {
    if (c.running) Replay_GetInstantReplayState().flags |= INSTANT_REPLAY_OPEN;
    else Replay_GetInstantReplayState().flags &= ~INSTANT_REPLAY_OPEN;
    EXPECT_EQ(Replay_IsInstantReplayMenuAllowed(c.menu), c.allowed) << c.running;
  }
  Replay_GetInstantReplayState().flags &= ~INSTANT_REPLAY_OPEN;
  Replay_SetInstantReplayMenus(nullptr, nullptr);
}

TEST(TimelineHandler, TheUnlinkTakesTheHandlerOutOfTheRingOnlyWhenLinked) {
  KZLOCALIZE_PARAMETER_HANDLER_LIST* ring = GameText_GetParameterList();
  TIMELINE_PARAMETER_HANDLER* h = Arena_GetTimelineHandler();
  const int record = 7;
  Arena_LinkTimelineTexts(&record);
  Arena_LinkTimelineTexts(&record);
  EXPECT_EQ(ring->next, h) << "linked once, first in the ring";
  EXPECT_EQ(h->record, &record);
  EXPECT_EQ(h->linked, 1u);
  Arena_UnlinkTimelineTexts();
  EXPECT_FALSE(h->IsLinked());
  EXPECT_NE(ring->next, h);
  EXPECT_EQ(h->linked, 0u);
  Arena_UnlinkTimelineTexts();
  EXPECT_FALSE(h->IsLinked());
}

}  // namespace replay_menus_test
