// The crowd in a match: the match start computes the attendance and starts
// the 60 slots on the crowd package's machines; each game frame advances
// them with the crowd mood; the game itself draws the same numbers with or
// without a crowd.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/crowd/crowd_momentum.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/players/order/game_order.h"
#include "presentation/arena/arena_init.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/hud/crowd_mood.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/crowd/crowd_writer.h"

namespace crowd_match_test {
namespace {

class CROWD_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Arena_RegisterCrowdDataHandler();
    Arena_RegisterCrowdAnimHandler();
    Anim_RegisterClipHandlers();
    std::vector<uint8_t> package;
    ASSERT_TRUE(CrowdWriter_BuildPackage(&package));
    files.Add("crowd.iff", package);
    ASSERT_EQ(Util_LoadContext(&context, CROWDANIM_CONTEXT, u"pkgmem:crowd.iff", 0, &heap.list, nullptr, work.data(),
                               static_cast<uint32_t>(work.size()), 0, 1, 1),
              1);
    // A league game whose record fills the arena to 0.8 of 18,000.
    CROWD_ATTENDANCE_SERVICES a;
    a.venue_capacity = [] { return 18000.0f; };
    a.Arena_ComputeCrowdLevel = [](float out[4]) {
      out[0] = 0.8f;
      out[1] = 0.9f;
      out[2] = 0.75f;
      out[3] = 0.25f;
    };
    Arena_SetCrowdAttendanceServices(&a);
    CROWD_REACTION_SERVICES r;
    r.Presentation_GetCrowdMoodProgress = &Presentation_GetCrowdMoodProgress;
    Arena_SetCrowdReactionServices(&r);
    CROWD_ANIM_SERVICES s;
    s.Arena_GetCrowdLevel = &Arena_GetCrowdLevel;
    s.Arena_ChooseCrowdReaction = &Arena_ChooseCrowdReaction;
    Arena_SetCrowdAnimServices(&s);
  }
  void TearDown() override {
    Arena_StopCrowd();
    Presentation_ForceCrowdMood(-1);
    Arena_SetCrowdAttendanceServices(nullptr);
    Arena_SetCrowdReactionServices(nullptr);
    Arena_SetCrowdAnimServices(nullptr);
    Util_UnloadContextByHash(CROWDANIM_CONTEXT);
    test_support::ResetResourceRegistry();
    GAME_START_TEST::TearDown();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(64 * 1024);
  KZSTATICCONTEXT context;
};

TEST_F(CROWD_MATCH, TheMatchStartFillsTheStandsAndEachFrameAdvancesTheSixtySlots) {
  Arena_SetCrowdLevel(0.0f);
  Arena_StartCrowd(0);
  ASSERT_EQ(Arena_IsCrowdAnimationOn(), 1);
  EXPECT_FLOAT_EQ(Arena_GetCrowdLevel(), 0.8f);
  EXPECT_EQ(Arena_GetHomeFanCount(), 10800);
  EXPECT_EQ(Arena_GetAwayFanCount(), 3600);
  // No model scene ships, so the stand itself does not show.
  EXPECT_EQ(Arena_IsCrowdActive(), 0);
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    const CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    EXPECT_EQ(s->heading_kind, 7) << j;
    EXPECT_EQ(s->machine, j >= 40 ? 1 : 0) << j;
    ASSERT_NE(Arena_GetSlotStateAnim(s), nullptr) << j;
  }

  StartLiveGame(7);
  // A calm crowd: after a few seconds of play every slot heads for calm or
  // the calm kind's spread, and every slot's clip time stays in its clip.
  Presentation_ForceCrowdMood(0);
  for (int32_t f = 0; f < 600; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    Arena_UpdateCrowd(Presentation_GetCrowdMood(0), 1.0f / 60.0f);
  }
  int32_t calm = 0;
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    const CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    const float d = Arena_GetSlotStateDuration(s);
    EXPECT_GE(s->time, 0.0f);
    EXPECT_LE(s->time, d);
    calm += s->heading_kind == 1;
  }
  EXPECT_EQ(calm, CROWD_SLOT_COUNT);
  // The intro cheers forced on the whole crowd make it busy for gameplay.
  Arena_ForceCrowdKind(7);
  EXPECT_EQ(Arena_IsCrowdBusy(), 1);
  Arena_ClearForcedCrowdKind();
  EXPECT_EQ(Arena_IsCrowdBusy(), 0);
}

// The crowd draws only the engine's generator: ten seconds of the same
// seeded game leave the game's generator where it was without a crowd.
TEST_F(CROWD_MATCH, TheGameDrawsTheSameNumbersWithOrWithoutACrowd) {
  uint64_t last[2] = {};
  for (int32_t with = 0; with < 2; ++with) {
    if (with) Arena_StartCrowd(0);
    StartLiveGame(7);
    for (int32_t f = 0; f < 600; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      Arena_UpdateCrowd(Presentation_GetCrowdMood(0), 1.0f / 60.0f);
    }
    last[with] = Util_GetGameRandomGenerator().last;
    EXPECT_EQ(Arena_IsCrowdAnimationOn(), with);
  }
  EXPECT_EQ(last[0], last[1]);
}

}  // namespace
}  // namespace crowd_match_test
