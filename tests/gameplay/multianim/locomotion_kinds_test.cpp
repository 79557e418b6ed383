/*
 * Runs the locomotion state in a live match on a small hand-built set table and checks what the
 * players then do. Each test loads the clips, builds the tables, installs them, starts a seeded
 * possession and steps whole game frames. One test feeds a player's stick through the order trace
 * and follows the kinds he passes through; the others compare whole runs, with and without the
 * table or twice with the same seed.
 */
#include "gameplay/multianim/locomotion_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/locomotion_start.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/locomotion_playback.h"
#include "gameplay/multianim/locomotion_search.h"
#include "gameplay/multianim/locomotion_state.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/action_rig.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace locomotion_kinds_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint32_t kEnd[2] = {0, 0};

// A stand group (idle, and a stop from a run in its transition list) and a
// run group, in one set that is the table's default row; the clips are the
// default set's.
struct WRITER_TABLES {
  LOCOMOTION_ENTRY stand_rest[2] = {};
  LOCOMOTION_ENTRY stand_moves[2] = {};
  LOCOMOTION_ENTRY run_rest[2] = {};
  LOCOMOTION_GROUP stand = {}, run = {};
  // These pointers lead to members of the same object, so a copy would still refer to the
  // original's lists; the tests use the object in place. The null pointer ends the group list.
  const LOCOMOTION_GROUP* groups[3] = {&stand, &run, nullptr};
  LOCOMOTION_SET set = {};
  LOCOMOTION_SET_TABLE table = {};
  // The clips are looked up here, so a LOADED_CLIPS object must exist first. The tests declare
  // clips ahead of tables, which also makes the tables go first when the body ends.
  WRITER_TABLES() {
    using CLIPS = default_clips_fixture::LOADED_CLIPS;
    stand_rest[0] = {ANIM_CLIP_IDLE, CLIPS::Clip(ANIM_CLIP_IDLE), nullptr, 0x200u, 0, 0.0f, 0, 0, 0};
    stand_moves[0] = {ANIM_CLIP_RUN_STOP, CLIPS::Clip(ANIM_CLIP_RUN_STOP), nullptr, 0x400000u, 0, 0.0f, 0, 0, 0};
    run_rest[0] = {ANIM_CLIP_RUN, CLIPS::Clip(ANIM_CLIP_RUN), nullptr, 0x5000u, 0, 0.0f, 0, 0, 0};
    stand = {0.0f, 0.1f, 1.0f, 0x1u, {stand_rest, stand_moves, nullptr, nullptr, nullptr, nullptr}};
    run = {0.1f, 1.0f, 1.0f, 0x40u, {run_rest, nullptr, nullptr, nullptr, nullptr, nullptr}};
    set = {groups, 0, 0, 0};
    table = {nullptr, 0, &set};
  }
};

class LocomotionKindsMatch : public match_fixture::GAME_START_TEST {
 protected:
  // The set tables are locals of the test bodies and are gone by now, so the installed pointer and
  // the other hooks are cleared before the base teardown touches the match.
  void TearDown() override {
    Player_SetGameOrderTrace(nullptr);
    MultiAnim_SetLocomotionSets(nullptr);
    MultiAnim_SetSeams(nullptr);
    Anim_SetActionStepServices(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

namespace stick {
// The trace hook is a plain function and can carry no state of its own, so the test hands it the
// player and the stick through these variables. With driven null, Hear changes nothing.
GAME_ACTOR* driven = nullptr;
float magnitude = 0.0f;
int32_t angle = 0;
// Just before the players step, the driven player's stick is the test's.
void Hear(const char* step) {
  if (driven && driven->controller && std::string(step) == "Anim_StepPlayers") {
    driven->controller->stick_magnitude = magnitude;
    driven->controller->stick_angle = angle;
  }
}
}  // namespace stick

TEST_F(LocomotionKindsMatch, AStickDrivenPlayerStartsRunsStopsAndRestsOnRootMotion) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  MultiAnim_SetLocomotionSets(&tables.table);
  StartLivePossession(93);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  GAME_ACTOR* p = Slot(Home(), 2);
  stick::driven = p;
  stick::angle = 0x4000;
  Player_SetGameOrderTrace(stick::Hear);
  std::vector<int32_t> kinds;
  float start[2] = {}, run_end[2] = {}, rest[2] = {};
  for (int32_t f = 0; f < 480; ++f) {
    // Full stick is held for frames 60 to 239, three seconds at 60 frames a second, and released
    // for the remaining 240. The rest position is taken at frame 420, three seconds after the
    // release, so the last check catches drift over the final 59 frames.
    stick::magnitude = f >= 60 && f < 240 ? 1.0f : 0.0f;
    if (f == 60) start[0] = p->physics->position[0], start[1] = p->physics->position[2];
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(p->anim_state->desc, &ANIM_STATE_ACTION) << "frame " << f;
    const int32_t k = MultiAnim_LocomotionBlock(p->anim_state)->active.kind;
    // A kind is noted only when it differs from the last one, so the list shows the order of
    // changes, and a single stray frame of another kind would break the expected sequence.
    if (kinds.empty() || kinds.back() != k) kinds.push_back(k);
    if (f == 239) run_end[0] = p->physics->position[0], run_end[1] = p->physics->position[2];
    if (f == 420) rest[0] = p->physics->position[0], rest[1] = p->physics->position[2];
  }
  std::string seq;
  for (int32_t k : kinds) seq += std::to_string(k) + " ";
  EXPECT_EQ(seq, "0 1 6 0 ") << seq;
  EXPECT_GT(std::hypot(run_end[0] - start[0], run_end[1] - start[1]), 600.0f);
  EXPECT_LT(std::hypot(p->physics->position[0] - rest[0], p->physics->position[2] - rest[1]), 5.0f);
  stick::driven = nullptr;
}

// Once a set table is installed the state has something to play: the
// on-court players spend most live-play frames in it and still move.
TEST_F(LocomotionKindsMatch, OnCourtPlayersMoveInTheStateOnceItHasASetTable) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  struct RUN {
    int32_t in_state = 0, total = 0;
    float travel = 0.0f;
  };
  auto run = [this](uint32_t seed) {
    RUN r;
    StartLivePossession(seed);
    for (int32_t f = 0; f < 600; ++f) {
      std::vector<std::pair<float, float>> before;
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
        before.push_back({a->physics->position[0], a->physics->position[2]});
      Player_StepGameFrame(kFrame);
      size_t i = 0;
      // The index advances in the loop header, so actors skipped by continue still use up their
      // entry in before and later ones are measured from their own old position. This relies on
      // the step leaving the order of the actor list alone.
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
        if (a->kind != ACTOR_KIND_PLAYER || !a->anim_state) continue;
        ++r.total;
        if (a->anim_state->desc != &ANIM_STATE_ACTION) continue;
        ++r.in_state;
        r.travel += std::hypot(a->physics->position[0] - before[i].first, a->physics->position[2] - before[i].second);
      }
    }
    return r;
  };
  // The run without a table comes first, because once installed the table stays until TearDown.
  // Both runs use seed 71 so that they can be compared.
  const RUN without = run(71);
  EXPECT_EQ(without.in_state, 0) << "no set table: free movement stays with the animation layer";
  MultiAnim_SetLocomotionSets(&tables.table);
  const RUN with = run(71);
  EXPECT_GT(with.in_state, with.total / 2) << with.in_state << " of " << with.total;
  EXPECT_GT(with.travel, 1000.0f) << "players in the state move on root motion";
}

// Two seeded runs of the stick-free match end with the same bytes.
TEST_F(LocomotionKindsMatch, TwoSeededRunsEndByteIdentical) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  MultiAnim_SetLocomotionSets(&tables.table);
  auto run = [this]() {
    std::vector<uint8_t> bytes;
    StartLivePossession(17);
    for (int32_t f = 0; f < 600; ++f) Player_StepGameFrame(kFrame);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      auto add = [&bytes](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
      };
      add(a->physics->position, sizeof(float) * 3);
      add(&a->physics->facing, sizeof(a->physics->facing));
      // The block is added as raw bytes, any pointers included, so both runs must share one tables
      // object.
      if (a->anim_state && a->anim_state->desc == &ANIM_STATE_ACTION)
        add(MultiAnim_LocomotionBlock(a->anim_state), sizeof(LOCOMOTION_BLOCK));
    }
    return bytes;
  };
  const std::vector<uint8_t> first = run();
  EXPECT_EQ(run(), first);
}

}  // namespace locomotion_kinds_test
