#include "gameplay/players/court/court_fitting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_event_ops.h"
#include "gameplay/ball/physics/ball_state_step.h"
#include "gameplay/gametype/hooks/ball_events.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/teamai/events/event_commands.h"

namespace court_fitting_test {

TEST(COURT_FITTING, ThreePointLineAtTheArcAndInTheCorner) {
  struct CASE {
    float x, z, margin;
    int32_t beyond;
  } cases[] = {
      {0.0f, 1274.445f - 723.9f, 0.0f, 0},  // exactly on the arc
      {0.0f, 1274.445f - 724.5f, 0.0f, 1},
      {0.0f, 1274.445f - 724.5f, 1.0f, 0},  // the margin widens the line
      {600.0f, 1300.0f, 0.0f, 0},           // corner: x alone decides
      {680.0f, 1300.0f, 0.0f, 1},           // 680 from the basket, yet beyond
      {-680.0f, 1300.0f, 0.0f, 1},
      {680.0f, 1300.0f, 20.0f, 0},
      {600.0f, 1000.0f, 0.0f, 0},  // not the corner: the arc decides
      {680.0f, 1000.0f, 0.0f, 1},
  };
  // The points are written for an offence attacking +z.
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  for (const CASE& c : cases) {
    const float p[4] = {d * c.x, 0.0f, d * c.z, 1.0f};
    EXPECT_EQ(Player_IsBeyondThreePointLine(p, c.margin), c.beyond) << c.x << ", " << c.z << ", " << c.margin;
  }
  EXPECT_EQ(Player_IsBeyondThreePointLine(nullptr, 0.0f), 0);
}

TEST(COURT_FITTING, CourtClampRefusesPointsOutOfReachAndWritesNothing) {
  float out[4] = {7, 7, 7, 7};
  const float far_x[4] = {772.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Player_ClampPointToCourt(far_x, out, 10.0f, 0.0f), 0);
  const float far_z[4] = {0.0f, 0.0f, -1442.56f, 1.0f};
  EXPECT_EQ(Player_ClampPointToCourt(far_z, out, 10.0f, 0.0f), 0);
  EXPECT_EQ(Player_ClampPointToCourt(nullptr, out, 10.0f, 0.0f), 0);
  for (float v : out) EXPECT_EQ(v, 7.0f);

  const float near[4] = {765.0f, 5.0f, -1440.0f, 0.0f};
  ASSERT_EQ(Player_ClampPointToCourt(near, out, 10.0f, 0.0f), 1);
  EXPECT_FLOAT_EQ(out[0], 762.0f);
  EXPECT_EQ(out[1], 5.0f);
  EXPECT_FLOAT_EQ(out[2], -1432.56f);
  EXPECT_EQ(out[3], 1.0f);
  ASSERT_EQ(Player_ClampPointToCourt(near, out, 10.0f, 5.0f), 1);
  EXPECT_EQ(out[0], 765.0f);  // inside the grown court
}

class FIT : public ::testing::Test {
 protected:
  // Toe and heel of both feet, 10 cm either side of the root.
  const float feet[4][4] = {{10, 0, 20, 1}, {10, 0, -5, 1}, {-10, 0, 20, 1}, {-10, 0, -5, 1}};
  void TearDown() override { TeamAI_SetEventCommands(nullptr); }
};

TEST_F(FIT, CourtKindShiftsFeetBackInside) {
  const float at[4] = {758.0f, 0.0f, 0.0f, 1.0f};
  float dx = 9, dz = 9;
  // The toes at 768 come back to the margin's 761 (the lines moved in by 1).
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_COURT, feet, at, 0, 20.0f, -1.0f, 1.0f), 1);
  EXPECT_FLOAT_EQ(dx, -7.0f);
  EXPECT_EQ(dz, 0.0f);
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_COURT, feet, at, 0, 20.0f, -5.0f, 1.0f), 1);
  EXPECT_FLOAT_EQ(dx, -11.0f);
  // At margin 0 the toes are clamped onto the sideline, which is out.
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_COURT, feet, at, 0, 20.0f, 0.0f, 1.0f), 0);
  // Scale and heading: turned a quarter, the toes point along +x.
  const float mid[4] = {740.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_COURT, feet, mid, 16384, 20.0f, -1.0f, 2.0f), 1);
  EXPECT_NEAR(dx, -19.0f, 1e-3f);  // 740 + 2 x 20 = 780
  EXPECT_NEAR(dz, 0.0f, 1e-3f);
  // Feet wider than the court: every shift puts the other side out.
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_COURT, feet, centre, 0, 500.0f, -1.0f, 100.0f), 0);
}

TEST_F(FIT, PointsOutOfReachGiveNoShift) {
  const float at[4] = {900.0f, 0.0f, 0.0f, 1.0f};
  float dx = 9, dz = 9;
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_COURT, feet, at, 0, 20.0f, 1.0f, 1.0f), 0);
  EXPECT_EQ(dx, 0.0f);
  EXPECT_EQ(dz, 0.0f);
  // Without team AI nothing clamps out of the arc.
  const float inside[4] = {0.0f, 0.0f, 1000.0f * static_cast<float>(Rules_GetOffenceDirection()), 1.0f};
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_THREE_POINT, feet, inside, 0, 20.0f, 1.0f, 1.0f), 0);
}

// Just inside the arc of the attacked basket (z = 1274.445 - 715): the push
// out of the band 40 cm inside to 1 cm outside the line moves the feet out
// until all of them stand beyond it.
TEST_F(FIT, ThreePointKindPushesTheFeetOutOfTheArcBand) {
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  const float at[4] = {0.0f, 0.0f, d * (1274.445f - 715.0f), 1.0f};
  float dx, dz;
  ASSERT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_THREE_POINT, feet, at, 0, 40.0f, 1.0f, 1.0f), 1);
  EXPECT_LT(d * dz, 0.0f) << "away from the basket";
  for (const auto& f : feet) {
    const float placed[4] = {at[0] + f[0] + dx, 0.0f, at[2] + f[2] + dz, 1.0f};
    EXPECT_EQ(Player_IsBeyondThreePointLine(placed, 0.0f), 1);
  }
  // Deep inside the arc nothing is within the band: no shift.
  const float deep[4] = {0.0f, 0.0f, 1274.445f - 400.0f, 1.0f};
  EXPECT_EQ(Player_FitPointsToRegion(&dx, &dz, FIT_REGION_THREE_POINT, feet, deep, 0, 40.0f, 1.0f, 1.0f), 0);
}

// ------------------------------------------------------------------ events

struct CALLS {
  std::vector<int32_t> log;
  float position[4] = {};
  float value = 0.0f;
  const GAME_ACTOR* released = nullptr;
};
CALLS g_calls;
ANIM_STATE_DESC g_own{0x10000000u};
ANIM_STATE_DESC g_recovery{0x01000000u};

void InstallRecording() {
  ANIM_STATE_EVENT_OPS a{};
  a.operation_state = [] { return static_cast<const ANIM_STATE_DESC*>(&g_own); };
  a.release_operation = [](GAME_ACTOR*) { g_calls.log.push_back(1); };
  a.catch_operation = [](GAME_ACTOR*) { g_calls.log.push_back(2); };
  a.release_follow_up = [](GAME_ACTOR*, const ANIM_EVENT*, float) { g_calls.log.push_back(3); };
  a.event_operation = [](GAME_ACTOR*, const ANIM_EVENT*) { g_calls.log.push_back(4); };
  a.recovery_state = [] { return static_cast<const ANIM_STATE_DESC*>(&g_recovery); };
  a.set_mark = [](GAME_ACTOR*, int32_t mark, float v) {
    g_calls.log.push_back(40 + mark);
    g_calls.value = v;
  };
  Anim_SetStateEventOps(&a);
  FITTING_EVENT_SERVICES f{};
  f.arena_post_reaction = [](int32_t kind, const float p[4], int32_t, GAME_ACTOR*) {
    g_calls.log.push_back(10 + kind);
    std::memcpy(g_calls.position, p, 16);
  };
  Player_SetFittingEventServices(&f);
  GAMETYPE_BALL_EVENTS g{};
  g.on_release = [](GAME_ACTOR*) { g_calls.log.push_back(20); };
  g.on_catch = [](GAME_ACTOR*) { g_calls.log.push_back(21); };
  GameType_SetBallEvents(&g);
  MultiAnim_SetReleaseStep([](GAME_ACTOR* a) {
    g_calls.log.push_back(30);
    g_calls.released = a;
  });
  Ball_SetStateStep([](GAME_ACTOR*, uint32_t flags) {
    g_calls.log.push_back(70);
    g_calls.value = static_cast<float>(flags >> 16);
  });
  TEAMAI_EVENT_COMMANDS t{};
  t.run_event_command = [](GAME_ACTOR*, int32_t c, float v) {
    g_calls.log.push_back(50 + c);
    g_calls.value = v;
  };
  t.reassign_actor = [](GAME_ACTOR*) { g_calls.log.push_back(60); };
  t.promote_pending_request = [](GAME_ACTOR*) { g_calls.log.push_back(61); };
  t.set_request_deadline = [](GAME_ACTOR*, float d) {
    g_calls.log.push_back(62);
    g_calls.value = d;
  };
  t.run_state_step = [](GAME_ACTOR*) { g_calls.log.push_back(63); };
  TeamAI_SetEventCommands(&t);
}

class EVENTS : public ::testing::Test {
 protected:
  ANIM_STATE state{};
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  ANIM_STATE_DESC desc{0x2F000000u};
  void SetUp() override {
    g_calls = CALLS{};
    InstallRecording();
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.physics = &physics;
    physics.position[0] = 12.0f;
    state.desc = &desc;
  }
  void TearDown() override {
    Anim_SetStateEventOps(nullptr);
    Player_SetFittingEventServices(nullptr);
    GameType_SetBallEvents(nullptr);
    MultiAnim_SetReleaseStep(nullptr);
    Ball_SetStateStep(nullptr);
    TeamAI_SetEventCommands(nullptr);
    GameTimer_SetRootSeconds(0.0f);
  }
};

TEST_F(EVENTS, ReleaseAndCatchSetAndClearTheHandBits) {
  const ANIM_EVENT release{34, 0.5f, {}};
  Player_OnEventBallRelease(&release, nullptr, &actor);
  EXPECT_EQ(g_calls.log, (std::vector<int32_t>{14, 20, 30, 3}));
  EXPECT_EQ(g_calls.released, &actor);  // the release step runs for the actor whose event fired
  EXPECT_EQ(g_calls.position[0], 12.0f);
  EXPECT_EQ(state.flag_word1 & 0x180000u, 0x180000u);

  g_calls = CALLS{};
  state.desc = &g_own;  // its own release operation runs, no follow-up
  Player_OnEventBallRelease(&release, nullptr, &actor);
  EXPECT_EQ(g_calls.log, (std::vector<int32_t>{1, 14, 20, 30}));

  g_calls = CALLS{};
  const ANIM_EVENT catch_event{35, 0.5f, {}};
  Player_OnEventBallCatch(&catch_event, nullptr, &actor);
  EXPECT_EQ(g_calls.log, (std::vector<int32_t>{2, 15, 21}));
  EXPECT_EQ(state.flag_word1 & 0x180000u, 0u);
}

TEST_F(EVENTS, HandOffLocksWithoutAReadyPair) {
  // A category-0x4b player outside the two hand-off states has no ready
  // hand-off pair: the event marks the state like any other.
  desc.id = 0x4B000001u;
  Player_OnEventHandOff(nullptr, nullptr, &actor);
  EXPECT_EQ(state.state_flags & 1u, 1u);
  state.state_flags = 0;
  desc.id = 0x4C000000u;
  Player_OnEventHandOff(nullptr, nullptr, &actor);
  EXPECT_EQ(state.state_flags & 1u, 1u);
}

TEST_F(EVENTS, StateMarksFollowTheCategoryCharacter) {
  GameTimer_SetRootSeconds(3.5f);
  const struct {
    char category;
    int32_t call;
    float value;
  } cases[] = {{'/', 40 + ANIM_MARK_END, 1.0f}, {'*', 40 + ANIM_MARK_TIMED, 1.0f},
               {'5', 40 + ANIM_MARK_TIMED, 3.5f}, {'M', 40 + ANIM_MARK_MOVE, 1.0f},
               {'%', 40 + ANIM_MARK_OPTION, 1.0f}, {'#', 70, 1.0f}, {'A', 63, 0.0f}};
  for (const auto& c : cases) {
    g_calls = CALLS{};
    state.flag_word2 = 0;
    desc.id = static_cast<uint32_t>(c.category) << 24;
    Player_OnEventStateMark(nullptr, nullptr, &actor);
    EXPECT_EQ(state.flag_word2, 1u << 16) << c.category;
    EXPECT_EQ(g_calls.log, std::vector<int32_t>{c.call}) << c.category;
    EXPECT_EQ(g_calls.value, c.value) << c.category;
  }
  // '-' switches to the recovery state and leaves the lock set.
  desc.id = 0x2D000000u;
  state.state_flags = 1u;
  Player_OnEventStateMark(nullptr, nullptr, &actor);
  EXPECT_EQ(state.desc, &g_recovery);
  EXPECT_EQ(state.state_flags & 1u, 1u);
}

TEST_F(EVENTS, StateHookRunsOnlyInTheOperationState) {
  const ANIM_EVENT hook{169, 0.0f, {}};
  Player_OnEventStateHook(&hook, nullptr, &actor);
  EXPECT_TRUE(g_calls.log.empty());
  state.desc = &g_own;
  Player_OnEventStateHook(&hook, nullptr, &actor);
  EXPECT_EQ(g_calls.log, std::vector<int32_t>{4});
  // Without the choice modules no state has the operations.
  Anim_SetStateEventOps(nullptr);
  g_calls = CALLS{};
  Player_OnEventStateHook(&hook, nullptr, &actor);
  Player_OnEventBallRelease(&hook, nullptr, &actor);
  EXPECT_EQ(g_calls.log, (std::vector<int32_t>{14, 20, 30}));
}

TEST_F(EVENTS, AiCommandsByCommandWord) {
  GameTimer_SetRootSeconds(2.0f);
  const uint64_t size = 4096;
  void* page = Window_AllocPages(size, 1);
  uint32_t* words = static_cast<uint32_t*>(page);
  ANIM_EVENT e{143, 0.0f, {}};
  e.payload = words;
  const float value = 1.5f;
  const struct {
    int32_t command;
    std::vector<int32_t> calls;
    float value;
  } cases[] = {{3, {53}, 1.5f}, {5, {55}, 1.5f}, {8, {60}, 0.0f}, {9, {61}, 0.0f}, {0, {60, 62}, 3.5f}};
  for (const auto& c : cases) {
    g_calls = CALLS{};
    words[0] = static_cast<uint32_t>(c.command);
    std::memcpy(&words[1], &value, 4);
    Player_OnEventAiCommand(&e, nullptr, &actor);
    EXPECT_EQ(g_calls.log, c.calls) << c.command;
    EXPECT_EQ(g_calls.value, c.value) << c.command;
  }
  Window_FreePages(page, size);
}

}  // namespace court_fitting_test
