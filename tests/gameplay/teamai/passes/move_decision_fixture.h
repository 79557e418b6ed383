// A started match for the move-decision and pass tests: live play, every
// player parked on the far baseline out of the way, a seeded game
// generator and every seam table of the pass code empty again afterwards.
// Home attacks +z (its basket at z = 1274.445).
#pragma once
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/ball/physics/pass_flight.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/pass_outcome.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/support/match_fixture.h"

namespace move_decision_fixture {

// Moves the actor and his pose together (the joints keep their offsets), as
// a frame's pose pass would.
inline void Put(GAME_ACTOR* a, float x, float z) {
  const float dx = x - a->physics->position[0], dz = z - a->physics->position[2];
  if (a->pose)
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
      a->pose[j].m[3][0] += dx;
      a->pose[j].m[3][2] += dz;
    }
  a->physics->position[0] = x;
  a->physics->position[2] = z;
}
// Brings a pose left behind by a move of the physics record back onto the
// actor: the joints keep their offsets from the first joint, which stands
// at the actor's position.
inline void SyncPose(GAME_ACTOR* a) {
  if (!a->pose || !a->physics) return;
  const float dx = a->physics->position[0] - a->pose[0].m[3][0], dz = a->physics->position[2] - a->pose[0].m[3][2];
  for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
    a->pose[j].m[3][0] += dx;
    a->pose[j].m[3][2] += dz;
  }
}

class MOVE_DECISION_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start(Counts());
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    Util_GetGameRandomGenerator().Seed(85);
    int32_t i = 0;
    for (TEAM_GAME_RECORD* t : {Home(), Away()})
      for (GAME_ACTOR* a = t->first_player; a; a = Actor_GetNextTeammate(a), ++i) {
        Put(a, -700.0f + 150.0f * static_cast<float>(i % 10), -1400.0f);
        for (float& v : a->physics->velocity) v = 0.0f;
      }
    for (int32_t s = 0; s < 2; ++s) saved_slider_[s] = GameMode_GetSliderBlock()->values[28][s];
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) GameMode_GetSliderBlock()->values[28][s] = saved_slider_[s];
    MultiAnim_SetPassSeams(nullptr);
    TeamAI_SetMoveSeams(nullptr);
    Ball_SetPathSeams(nullptr);
    TeamAI_SetGameplayOptionWord(0);
    MATCH_TEST::TearDown();
  }
  virtual match_fixture::MATCH_COUNTS Counts() const { return {}; }
  static void Put(GAME_ACTOR* a, float x, float z) { move_decision_fixture::Put(a, x, z); }
  static void Move(GAME_ACTOR* a, float vx, float vz) {
    a->physics->velocity[0] = vx;
    a->physics->velocity[2] = vz;
  }
  // The pass slider of both sides (a raw value, -1..1).
  static void SetPassSlider(float value) {
    GameMode_GetSliderBlock()->values[28][0] = GameMode_GetSliderBlock()->values[28][1] = value;
  }
  // A decision from the origin to the target with one option.
  static MOVE_DECISION Pass(float ox, float oz, float tx, float tz, int32_t kind = 0, float lane = 1.0f,
                            float cover = 1.0f) {
    MOVE_DECISION d{};
    d.predicted_point[0] = ox;
    d.predicted_point[2] = oz;
    d.predicted_point[3] = 1.0f;
    d.target_point[0] = tx;
    d.target_point[2] = tz;
    d.target_point[3] = 1.0f;
    d.option_count = 1;
    d.options[0].pass_kind = kind;
    d.options[0].lane_value = lane;
    d.options[0].target_cover = cover;
    return d;
  }
  // The draws the call takes from the game generator.
  template <typename F>
  static int32_t CountDraws(F&& call) {
    RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    call();
    const uint64_t next = Util_GetGameRandomGenerator().Next();
    for (int32_t n = 0; n < 64; ++n)
      if (before.Next() == next) return n;
    return -1;
  }
  float saved_slider_[2] = {};
};

}  // namespace move_decision_fixture
