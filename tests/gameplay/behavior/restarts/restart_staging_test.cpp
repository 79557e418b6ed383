/*
 * Checks how a restart places and stages the players: the place and walk speed given to each one,
 * the order of the placement steps, and the sync signals of the stagings. The fixture starts a
 * match with a fixed random seed and root time, then routes the hooks for court events, trace
 * steps and sync points into shared lists. Each test writes the shared restart record first, calls
 * the placement or staging functions, and reads back the lists, the record and the players.
 * Teardown unhooks everything and resets the modules before the match itself goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_staging.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace restart_staging_test {

using match_fixture::MATCH_TEST;

// The hooks are lambdas without captures, so they can only record into variables at namespace
// scope. SetUp empties all three lists, which keeps one test's entries out of the next.
std::vector<std::string> g_trace;
std::vector<int32_t> g_events;
std::vector<int32_t> g_syncs;

class STAGING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // Seeding after Start() means that draws made while starting cannot shift the sequence the
    // tests see.
    Util_GetGameRandomGenerator().Seed(21);
    GameTimer_SetRootSeconds(40.0f);
    g_trace.clear();
    g_events.clear();
    g_syncs.clear();
    MULTIANIM_RESTART_SEAMS seams{};
    seams.post_court_event = [](int32_t e) { g_events.push_back(e); };
    MultiAnim_SetRestartSeams(&seams);
  }
  void TearDown() override {
    MultiAnim_SetRestartSeams(nullptr);
    Behavior_SetModuleServices(nullptr);
    Behavior_SetPlaceForRestartTrace(nullptr);
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(STAGING_TEST, AScatteredRestartKeepsEveryPlayerInsideTheCourt) {
  Behavior_GetRestartRecord()->scatter = 1;
  // Fifty rounds over all players sample many places, and the fixed seed makes a failure
  // repeatable.
  for (int32_t trial = 0; trial < 50; ++trial) {
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      float place[4];
      int32_t heading = 0;
      const float speed = Rules_GetRestartPlace(place, p, nullptr, &heading);
      EXPECT_LE(std::fabs(place[0]), 762.0f);
      EXPECT_LE(std::fabs(place[2]), 1432.56f);
      EXPECT_GE(speed, 0.4f);
      EXPECT_LE(speed, 0.7625f);
    }
  }
}

TEST_F(STAGING_TEST, TheWalkSpeedIsPointFourAtThePlaceAndRisesToItsCap) {
  GAME_ACTOR* p = Slot(Home(), 1);
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  // Naming the player in entry 0 ties him to places[0], the row the loop rewrites.
  r->named[0] = p;
  struct CASE {
    float distance, speed;
  };
  for (const CASE c : {CASE{0.0f, 0.4f}, CASE{609.6f, 0.58125f}, CASE{1219.2f, 0.7625f}, CASE{2000.0f, 0.7625f}}) {
    Place(p, 0.0f, 0.0f);
    r->places[0][0] = c.distance;
    r->places[0][2] = 0.0f;
    float place[4];
    int32_t heading = 0;
    // The place is held to the court's half width before the speed is worked out. A place 1219.2
    // out becomes 762, so the expected speed is 0.4 + 0.3625 * 0.625 = 0.6265625.
    const float distance_in_court = std::fmin(c.distance, 762.0f);
    const float speed = Rules_GetRestartPlace(place, p, r->places, &heading);
    EXPECT_FLOAT_EQ(place[0], distance_in_court);
    EXPECT_NEAR(speed, std::fmin(0.4f + 0.3625f * distance_in_court / 1219.2f, 0.7625f), 1e-5f) << c.distance;
    // At distance 0 the player is already on his place and no direction is defined, so the heading
    // is checked only for the others.
    if (c.distance > 0.0f) EXPECT_EQ(heading, 0x4000);
  }
}

TEST_F(STAGING_TEST, ThePlacementRunsItsStepsInOrderAndWithoutWalkInsDrawsNothing) {
  Behavior_SetPlaceForRestartTrace([](const char* s) { g_trace.emplace_back(s); });
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  r->throw_in_pending = 1;
  r->next_offence = Away();
  Rules_PlaceForRestart(1);
  const std::vector<std::string> expected = {"restart stamp", "named possession", "players placed", "court event 4"};
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(g_events, std::vector<int32_t>{4});
  EXPECT_EQ(r->restart_flag, 1);
  // 40 is the root time set in SetUp.
  EXPECT_FLOAT_EQ(r->restart_time, 40.0f);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const float d = Behavior_GetRestartDelay(p);
    EXPECT_GE(d, 0.0f);
    EXPECT_LE(d, 0.3f);
    EXPECT_FLOAT_EQ(p->behavior_stack->event_time, -100.0f);
  }
  // With the no-walk-in flag nobody moves, walks in or draws a delay.
  r->no_walk_in = 1;
  r->throw_in_pending = 0;
  r->next_offence = nullptr;
  // One common spot for everyone makes a later move show up as a changed x.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, 111.0f, 222.0f);
  // This is a copy by value, so its next number matches the game generator's only if the placement
  // drew nothing in between.
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  Rules_PlaceForRestart(0);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), copy.Next()) << "no draw";
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    EXPECT_EQ(Behavior_GetRestartDelay(p), 0.0f);
    EXPECT_EQ(Behavior_IsMarkedForWalkIn(p), 0);
    EXPECT_FLOAT_EQ(p->physics->position[0], 111.0f);
  }
}

TEST_F(STAGING_TEST, EveryStagingSignalsSyncPointSixteenAndTheCourtStagingOrdersTheRosters) {
  BEHAVIOR_MODULE_SERVICES services{};
  services.Online_SignalSyncPoint = [](int32_t point) { g_syncs.push_back(point); };
  Behavior_SetModuleServices(&services);
  Scene_StageLayout(1);
  Scene_StageFromRecord();
  Scene_StageLineUp();
  Scene_StageSide(0);
  Scene_StageSide(0);  // the scene flag is set: no second court staging
  Scene_StartArenaActors();
  // Six calls leave five entries, and comparing the whole vector checks the count as well as the
  // point.
  EXPECT_EQ(g_syncs, (std::vector<int32_t>{16, 16, 16, 16, 16}));
  EXPECT_EQ(Scene_IsArenaSceneDone(), 1) << "nothing to prepare: the scene is done";
  EXPECT_EQ(Scene_GetStagingStatus()[0], 1) << "placed at once without a placement set";
  EXPECT_EQ(Scene_IsSceneFlagSet(), 1);
  for (TEAM_GAME_RECORD* team : {Home(), Away()}) {
    // The order restarts at 0 for each team, so slots 1 to 5 must hold 0 to 4. EXPECT_EQ evaluates
    // its arguments once, which makes the increment inside it sound.
    int32_t order = 0;
    for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(Scene_GetRosterOrder(Slot(team, slot)->id), order++);
  }
}

}  // namespace restart_staging_test
