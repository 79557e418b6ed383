// The crowd in a match: the match start computes the attendance, creates
// the crowd instance and starts the 60 slots on the crowd package's
// machines; each game frame advances them with the crowd mood, hands their
// poses to the instance and draws the shown seats on the headless device;
// a camera cut refreshes the density; the match end releases the instance.
// The game itself draws the same numbers with or without a crowd.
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
#include "gameplay/anim/clip/anim_pose.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "render/command/render_targets.h"
#include "render/scene/materials/default_shader.h"
#include "tests/presentation/arena/crowd_package_fixture.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/match_fixture.h"

namespace crowd_match_test {
namespace {

// The headless device's command buffer, owned beside the match.
struct DEVICE : replay_device_fixture::REPLAY_DEVICE_TEST {
  void TestBody() override {}
  using REPLAY_DEVICE_TEST::HandBackFrame;
  using REPLAY_DEVICE_TEST::NewFrame;
  using REPLAY_DEVICE_TEST::Replay;
  using REPLAY_DEVICE_TEST::Calls;
  using REPLAY_DEVICE_TEST::SetUp;
  using REPLAY_DEVICE_TEST::TearDown;
  using REPLAY_DEVICE_TEST::writer;
};

class CROWD_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    device.SetUp();
    if (device.IsSkipped() || HasFatalFailure()) GTEST_SKIP() << "no headless device";
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    package.Load();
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
    // The atlas targets go only once no frame in flight holds them.
    device.HandBackFrame();
    Arena_StopCrowd();
    Presentation_ForceCrowdMood(-1);
    Arena_SetCrowdAttendanceServices(nullptr);
    Arena_SetCrowdReactionServices(nullptr);
    Arena_SetCrowdAnimServices(nullptr);
    Arena_SetCrowdRendererServices(nullptr);
    package.Unload();
    device.TearDown();
    GAME_START_TEST::TearDown();
  }
  crowd_package_fixture::CROWD_PACKAGE package;
  DEVICE device;
};

TEST_F(CROWD_MATCH, TheMatchStartFillsTheStandsAndEachFrameAdvancesTheSixtySlots) {
  Arena_SetCrowdLevel(0.0f);
  Arena_StartCrowd(0);
  ASSERT_EQ(Arena_IsCrowdAnimationOn(), 1);
  EXPECT_FLOAT_EQ(Arena_GetCrowdLevel(), 0.8f);
  EXPECT_EQ(Arena_GetHomeFanCount(), 10800);
  EXPECT_EQ(Arena_GetAwayFanCount(), 3600);
  // The crowd model scene ships: the stand shows.
  EXPECT_EQ(Arena_IsCrowdActive(), 1);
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

// Each frame of a live game: the slots advance, their poses reach the
// instance before the world is drawn, and the visible pass draws only the
// seats the density shows, one indexed draw a range on the device; a
// camera cut takes the density from the crowd level; the match end
// releases the instance.
TEST_F(CROWD_MATCH, EachFrameTheStandIsPosedAndDrawnAndTheMatchEndReleasesIt) {
  CROWD_RENDERER_SERVICES r;
  r.Main_IsMatchRunning = [] { return 1; };
  Arena_SetCrowdRendererServices(&r);
  Arena_SetCrowdLevel(0.0f);
  Arena_StartCrowd(0);
  ASSERT_EQ(Arena_IsCrowdActive(), 1);
  ASSERT_NE(Arena_GetCrowdInstance(), nullptr);
  StartLiveGame(7);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 900.0f, 2400.0f, 1.0f}, target{0.0f, 500.0f, -1500.0f, 1.0f};
  view.LookAt(&eye, &target);
  const auto frame = [&] {
    device.NewFrame();
    Gfx_SetCurrentView(device.writer, &view);
    Player_StepGameFrame(1.0f / 60.0f);
    Arena_UpdateCrowd(Presentation_GetCrowdMood(0), 1.0f / 60.0f);
    Arena_PrepareCrowdPoses();
    Arena_DrawCrowd(nullptr, 0);
    const CROWD_DRAW_COUNTS c = Arena_GetCrowdInstance()->LastCounts();
    const CROWD_DRAW_COUNTS& bake = Arena_GetCrowdInstance()->LastBake();
    EXPECT_EQ(bake.members, Arena_GetCrowdInstance()->CardRecordCount()) << "every atlas cell baked";
    device.Replay();
    EXPECT_EQ(static_cast<int32_t>(device.Calls(GFX_CMD_DRAW_INDEXED).size()), bake.range_draws + c.range_draws);
    return c;
  };
  int32_t posed = 0;
  for (int32_t f = 0; f < 30; ++f) {
    const CROWD_DRAW_COUNTS c = frame();
    EXPECT_GT(c.members, 0) << f;
    EXPECT_GE(c.range_draws, c.members) << "every member draws at least its body";
    posed = 0;
    for (int32_t p = 0; p < CROWD_PROTOTYPE_COUNT; ++p)
      posed += Arena_GetCrowdInstance()->SlotDraw(p)->palette != nullptr;
  }
  EXPECT_EQ(posed, CROWD_PROTOTYPE_COUNT) << "each frame all 60 prototypes are posed";
  // Fewer shown seats at a lower density, the level's again after a cut.
  const int32_t full = frame().members;
  Arena_SetCrowdDensity(0.2f);
  const int32_t thin = frame().members;
  EXPECT_LT(thin, full);
  Arena_RefreshCrowdDensity();
  EXPECT_FLOAT_EQ(Arena_GetCrowdDensity(), 0.8f);
  EXPECT_GT(frame().members, thin);
  device.HandBackFrame();
  Arena_StopCrowd();
  EXPECT_EQ(Arena_GetCrowdInstance(), nullptr);
  EXPECT_EQ(Arena_IsCrowdActive(), 0);
  device.NewFrame();
  Arena_DrawCrowd(nullptr, 0);  // nothing to draw once released
  device.Replay();
  EXPECT_TRUE(device.Calls(GFX_CMD_DRAW_INDEXED).empty());
}

// Replay playback: two recorded frames of slot words pose every prototype
// between them; at fraction 0 and 1 each pose slot's root is the recorded
// frame's own; a missing record or a state the machine lacks poses nothing.
TEST_F(CROWD_MATCH, PlaybackPosesThePrototypesBetweenTwoRecordedFrames) {
  Arena_SetCrowdLevel(0.0f);
  Arena_StartCrowd(0);
  ASSERT_EQ(Arena_IsCrowdActive(), 1);
  uint32_t a[CROWD_SLOT_COUNT], b[CROWD_SLOT_COUNT];
  float root_a[CROWD_SLOT_COUNT][3], root_b[CROWD_SLOT_COUNT][3];
  for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
    CROWD_ANIM_SLOT* s = Arena_GetCrowdSlot(j);
    // Times on whole sixtieths, as the record keeps them.
    s->time = 6.0f / 60.0f;
    a[j] = (6u << 10) | static_cast<uint32_t>(s->state);
    ANIM_JOINT joints[ANIM_POSE_JOINTS];
    ASSERT_EQ(Arena_EvaluateSlotPose(s, root_a[j], joints), 1);
    s->time = 18.0f / 60.0f;
    b[j] = (18u << 10) | static_cast<uint32_t>(s->state);
    ASSERT_EQ(Arena_EvaluateSlotPose(s, root_b[j], joints), 1);
  }
  const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
  for (const float fraction : {0.0f, 1.0f}) {
    device.NewFrame();
    Arena_PlayBackCrowdSlots(a, b, fraction);
    for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j) {
      const CROWD_POSE_BOUNDS& bounds = instance->Bounds()[Arena_GetPoseSlotForSlot(j)];
      const float* want = fraction == 0.0f ? root_a[j] : root_b[j];
      const float scale = Arena_GetCrowdSlot(j)->scale;
      EXPECT_NEAR(bounds.root[1], want[1] * scale, 1e-3f) << j << " at " << fraction;
    }
  }
  device.NewFrame();
  const uint32_t stamp = device.writer->frame_stamp;
  Arena_PlayBackCrowdSlots(a, nullptr, 0.5f);
  uint32_t missing[CROWD_SLOT_COUNT];
  for (uint32_t& w : missing) w = 1023;
  Arena_PlayBackCrowdSlots(missing, b, 0.5f);
  for (int32_t p = 0; p < CROWD_PROTOTYPE_COUNT; ++p)
    EXPECT_NE(instance->SlotDraw(p)->frame_stamp, stamp) << "no pose handed over this frame";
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
