// The showcases' player pass: the frame's hand-over list (each record once,
// only posed models with a record, emptied by the draw and by the next
// hand-over) and the match's start and end clearing a showcase's run.
#include <gtest/gtest.h>

#include "presentation/overlay/posed/showcase_draw.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "render/playermodel/match_player.h"

namespace showcase_draw_test {

MATCH_PLAYER records[2];

class SHOWCASE_DRAW : public ::testing::Test {
 protected:
  void TearDown() override {
    Overlay_StopShowcase();
    Overlay_SetShowcaseServices(nullptr);
    Overlay_ReleaseShowcaseDrawList();
  }
};

TEST_F(SHOWCASE_DRAW, AHandedOverRecordIsListedOnceUntilTheDrawOrTheNextHandOver) {
  OVERLAY_SHOWCASE_MODEL a, b, unposed, unattached;
  SHOWCASE_MODEL_SLOT::Attach(&a, &records[0]);
  SHOWCASE_MODEL_SLOT::Attach(&b, &records[1]);
  SHOWCASE_MODEL_SLOT::Attach(&unposed, &records[1]);
  a.valid = b.valid = unattached.valid = 1;
  for (OVERLAY_SHOWCASE_MODEL* m : {&a, &a, &unposed, &unattached, &b}) Overlay_AddShowcaseDrawSlot(m);
  const SHOWCASE_DRAW_LIST& list = Overlay_GetShowcaseDrawList();
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.slots[0].model, &a);
  EXPECT_EQ(list.slots[1].record, &records[1]);
  EXPECT_EQ(Overlay_IsShowcaseDrawingRecord(&records[0]), 1);
  MATCH_PLAYER other{};
  EXPECT_EQ(Overlay_IsShowcaseDrawingRecord(&other), 0);
  EXPECT_EQ(Overlay_IsShowcaseDrawingRecord(nullptr), 0);

  // The records have no draw node here: nothing is drawn, the list empties
  // and their own draws come back.
  EXPECT_EQ(Overlay_DrawShowcasePlayers(), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(Overlay_IsShowcaseDrawingRecord(&records[0]), 0);

  // A hand-over starts the frame's list afresh: a slot no longer handed
  // over is drawn by its own actor again.
  Overlay_AddShowcaseDrawSlot(&a);
  Overlay_SubmitShowcaseModels();
  EXPECT_EQ(list.count, 0);
}

TEST_F(SHOWCASE_DRAW, TheMatchStartAndEndClearARunningShowcaseAndItsHandOver) {
  static int32_t set = 1, raised = 0;
  OVERLAY_SHOWCASE_SERVICES s;
  s.Showcase_FindSet = [](uint32_t, int32_t) -> void* { return &set; };
  s.ScriptBind_RaiseGameEvent = [](int32_t) { ++raised; };
  s.Showcase_FindPlayerRecord = [](const PLAYERDATA*) { return &records[0]; };
  Overlay_SetShowcaseServices(&s);
  for (void (*clear)() : {&Overlay_InitShowcases, &Overlay_ShutdownShowcases}) {
    raised = 0;
    const PLAYERDATA* one[1] = {&records[0].row};
    Overlay_StartShowcase(1, 1, one, one[0]);
    const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
    ASSERT_EQ(run.active, 1);
    EXPECT_EQ(run.models[0].model, &records[0]) << "attached to the player's record";
    OVERLAY_SHOWCASE_MODEL handed;
    SHOWCASE_MODEL_SLOT::Attach(&handed, &records[0]);
    handed.valid = 1;
    Overlay_AddShowcaseDrawSlot(&handed);
    clear();
    EXPECT_EQ(run.active, 0);
    EXPECT_EQ(run.started, 0);
    EXPECT_EQ(run.set, nullptr);
    EXPECT_EQ(run.slot_anchor[0], -1);
    EXPECT_EQ(Overlay_GetShowcaseDrawList().count, 0);
    EXPECT_EQ(raised, 0) << "a clear is not a stop: no game events";
  }
}

}  // namespace showcase_draw_test
