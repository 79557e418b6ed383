#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace actor_pass_test {

using match_fixture::MATCH_TEST;

// One actor with joint matrices. The foot joints' frames have no z axis, so
// each foot's toe and heel share the joint's z: toe x = joint x + 3 (foot
// B: - 3), heel x = joint x - 1 (+ 1), both y = joint y - 8.
struct FEET {
  GAME_ACTOR actor{};
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS]{};
  ANIM_STATE state{};
  TEAM_GAME_RECORD team{};
  RULES_COURT_SIDE side{};
  ACTOR_CONTROLLER controller{};
  ACTOR_PHYSICS physics{};
  FEET() {
    for (ACTOR_MATRIX& m : pose) {
      m.m[0][0] = m.m[1][1] = m.m[3][3] = 1.0f;
      m.m[3][2] = 100.0f;  // in the frontcourt, feet on the floor
    }
    actor.pose = pose;
    actor.scale = 1.0f;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.physics = &physics;
    team.court_side = &side;
    side.attack_direction = 1;
    actor.team = &team;
  }
  void Joint(int32_t j, float x, float y, float z) {
    pose[j].m[3][0] = x;
    pose[j].m[3][1] = y;
    pose[j].m[3][2] = z;
  }
};

constexpr uint32_t kFootBits = 0x7700u;

TEST(ActorPass, FootFlagsFromTheFourSamplePoints) {
  struct CASE {
    const char* name;
    int32_t joint;
    float x, y, z;
    int32_t direction;  // 0: no team record
    uint32_t before, after;
  };
  const CASE cases[] = {
      {"both points at 5.08 are on the floor", 8, 0.0f, 13.08f, 100.0f, 1, 0x100u, 0u},
      {"both points at 5.09: airborne", 8, 0.0f, 13.09f, 100.0f, 1, 0u, 0x100u},
      {"toe on the sideline x = 762 is in", 8, 759.0f, 0.0f, 100.0f, 1, 0x200u, 0u},
      {"toe at 762.01 is out", 8, 759.01f, 0.0f, 100.0f, 1, 0u, 0x200u},
      {"foot B's toe at -762.01 is out", 4, -759.01f, 0.0f, 100.0f, 1, 0u, 0x2000u},
      {"past the end line", 4, 0.0f, 0.0f, 1432.57f, 1, 0u, 0x2000u},
      {"past the other end line", 8, 0.0f, 0.0f, -1432.57f, -1, 0u, 0x200u},
      {"on the other end line is in", 8, 0.0f, 0.0f, -1432.56f, -1, 0x200u, 0u},
      {"a side that is not a number is inside", 8, std::nanf(""), 0.0f, 100.0f, 1, 0x200u, 0u},
      {"z = 0 attacking +z", 8, 0.0f, 0.0f, 0.0f, 1, 0x400u, 0u},
      {"z = 0 attacking -z", 8, 0.0f, 0.0f, 0.0f, -1, 0x400u, 0u},
      {"own half attacking +z: backcourt", 8, 0.0f, 0.0f, -10.0f, 1, 0u, 0x400u},
      {"the same half attacking -z", 4, 0.0f, 0.0f, -10.0f, -1, 0x4000u, 0u},
      {"without a team the backcourt bit stays", 8, 0.0f, 0.0f, 10.0f, 0, 0x400u, 0x400u},
      {"an airborne foot keeps out and backcourt", 8, 0.0f, 40.0f, 0.0f, 1, 0x600u, 0x700u},
  };
  for (const CASE& c : cases) {
    FEET f;
    if (c.direction == 0) f.actor.team = nullptr;
    f.side.attack_direction = c.direction;
    f.Joint(c.joint, c.x, c.y, c.z);
    f.state.flag_word2 = c.before | 0x11u;  // other bits are not the feet's
    Anim_UpdateFootFlags(&f.state, &f.actor);
    // The other foot stands at z = 100, in the backcourt when attacking -z.
    const uint32_t foot = c.joint == ANIM_FOOT_A_JOINT ? 0x700u : 0x7000u;
    EXPECT_EQ(f.state.flag_word2 & foot, c.after) << c.name;
    EXPECT_EQ(f.state.flag_word2 & 0x11u, 0x11u) << c.name;
  }
}

// A foot frame turned a quarter about y (its z axis along world x, its x
// axis along world -z): foot A's toe (3, -8, 24) lands 24 cm along x and
// 3 cm back along z, the heel (-1, -8, -7) 7 cm back along x and 1 cm on.
TEST(ActorPass, FootFlagsReadTheSamplePointsThroughTheJointsRotation) {
  FEET f;
  ACTOR_MATRIX& m = f.pose[ANIM_FOOT_A_JOINT];
  m.m[0][0] = 0.0f, m.m[0][2] = -1.0f;
  m.m[2][0] = 1.0f;
  f.Joint(ANIM_FOOT_A_JOINT, 740.0f, 8.0f, 2.0f);  // toe (764, 0, -1), heel (733, 0, 3)
  Anim_UpdateFootFlags(&f.state, &f.actor);
  EXPECT_EQ(f.state.flag_word2 & 0x700u, 0x600u) << "the toe is out and in the backcourt";
  f.Joint(ANIM_FOOT_A_JOINT, 730.0f, 8.0f, 4.0f);  // toe (754, 0, 1): in, frontcourt
  Anim_UpdateFootFlags(&f.state, &f.actor);
  EXPECT_EQ(f.state.flag_word2 & 0x700u, 0u);
}

TEST(ActorPass, AFootLeavingTheFloorOutOfBoundsStaysOutUntilItLandsIn) {
  FEET f;
  struct STEP {
    float x, y;
    uint32_t after;
  };
  // Out on the floor, up in the air over the court, down inside.
  const STEP steps[] = {{770.0f, 0.0f, 0x200u}, {0.0f, 40.0f, 0x300u}, {0.0f, 0.0f, 0u}};
  for (const STEP& s : steps) {
    f.Joint(8, s.x, s.y, 100.0f);
    Anim_UpdateFootFlags(&f.state, &f.actor);
    EXPECT_EQ(f.state.flag_word2 & kFootBits, s.after) << s.x << ", " << s.y;
  }
  // Model scale moves the points: at scale 2 the toe sits 6 cm out from
  // the joint, past the line.
  FEET g;
  g.actor.scale = 2.0f;
  g.Joint(8, 757.0f, 0.0f, 100.0f);
  Anim_UpdateFootFlags(&g.state, &g.actor);
  EXPECT_EQ(g.state.flag_word2 & kFootBits, 0x200u);
}

TEST(ActorPass, FootContactHasHysteresis) {
  struct CASE {
    int32_t was;
    float height;
    int32_t contact;
  };
  const CASE cases[] = {
      {1, 13.0f, 1}, {0, 13.0f, 0}, {0, 12.0f, 1}, {0, 12.01f, 0},
      {1, 14.99f, 1}, {1, 15.0f, 0}, {0, -3.0f, 1},
  };
  for (const CASE& c : cases) {
    for (int32_t foot = 0; foot < 2; ++foot) {
      FEET f;
      const int32_t joint = foot == 0 ? ANIM_FOOT_A_JOINT : ANIM_FOOT_B_JOINT;
      f.state.foot_contact[foot] = c.was;
      f.state.foot_contact[1 - foot] = 1;
      f.Joint(joint, 0.0f, c.height, 0.0f);
      f.Joint(foot == 0 ? ANIM_FOOT_B_JOINT : ANIM_FOOT_A_JOINT, 0.0f, 30.0f, 0.0f);
      Anim_UpdateFootContacts(&f.state, &f.actor);
      EXPECT_EQ(f.state.foot_contact[foot], c.contact) << "foot " << foot << " was " << c.was << " at " << c.height;
      EXPECT_EQ(f.state.foot_contact[1 - foot], 0) << "the other foot at 30 cm leaves";
    }
  }
}

TEST(ActorPass, TheStickProbeLooksAheadByTheDeflection) {
  GameTimer_ResetTree();
  GameTimer_StepRoot(0.05f);
  struct CASE {
    const char* name;
    float x, z, magnitude;
    int32_t angle;
    float before, after;
  };
  const CASE cases[] = {
      {"half deflection 30 cm inside the sideline probes 60.96 ahead", 732.0f, 0.0f, 0.5f, 0x4000, 0.1f, 0.15f},
      {"half deflection 62 cm inside stays in", 700.0f, 0.0f, 0.5f, 0x4000, 0.1f, 0.0f},
      {"full deflection from 62 cm inside goes out", 700.0f, 0.0f, 1.0f, 0x4000, 0.0f, 0.05f},
      {"towards the end line", 0.0f, 1400.0f, 0.5f, 0, 0.0f, 0.05f},
      {"pointing back into the court", 732.0f, 0.0f, 0.5f, 0xC000, 0.1f, 0.0f},
      {"a stick at rest clears it", 800.0f, 0.0f, 0.0f, 0x4000, 0.1f, 0.0f},
  };
  for (const CASE& c : cases) {
    FEET f;
    f.physics.position[0] = c.x;
    f.physics.position[2] = c.z;
    f.controller.stick_magnitude = c.magnitude;
    f.controller.stick_angle = c.angle;
    f.state.out_of_bounds_stick_time = c.before;
    Anim_UpdateOutOfBoundsStickTimer(&f.actor);
    EXPECT_FLOAT_EQ(f.state.out_of_bounds_stick_time, c.after) << c.name;
  }
}

struct TRACE_LINE {
  std::string step;
  const GAME_ACTOR* actor;
};
std::vector<TRACE_LINE>* g_trace = nullptr;
void Record(const char* step, const GAME_ACTOR* actor) { g_trace->push_back({step, actor}); }

TEST_F(MATCH_TEST, TheAllActorPassStepsEveryActorButTheTeamedPlayersInListOrder) {
  Start();
  GameTimer_ResetTree();
  GameTimer_StepRoot(0.05f);
  GAME_ACTOR* loner = Slot(Home(), 2);
  loner->team = nullptr;  // an on-court actor without a team is this pass's
  std::vector<TRACE_LINE> trace;
  g_trace = &trace;
  Anim_SetPassTrace(Record);
  Anim_StepAllActors();
  Anim_SetPassTrace(nullptr);
  g_trace = nullptr;

  const std::vector<std::string> steps = {"button latches", "pre-update hook", "Anim_UpdateFootFlags",
                                          "foot contacts",  "Anim_StepActor",  "stick timers",
                                          "one-frame flag"};
  std::vector<const GAME_ACTOR*> expected;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (!(a->kind == ACTOR_KIND_PLAYER && a->team)) expected.push_back(a);
  ASSERT_EQ(trace.size(), expected.size() * steps.size());
  for (size_t i = 0; i < trace.size(); ++i) {
    EXPECT_EQ(trace[i].step, steps[i % steps.size()]) << i;
    EXPECT_EQ(trace[i].actor, expected[i / steps.size()]) << i;
  }
  EXPECT_NE(std::find(expected.begin(), expected.end(), loner), expected.end());
}

int32_t g_hook_runs = 0;
float g_latch_seen = -1.0f;
void LatchHook(GAME_ACTOR* a) {
  ++g_hook_runs;
  g_latch_seen = a->anim_state->button_latch[0];
  a->anim_state->one_frame_flag = 1;
}

TEST_F(MATCH_TEST, TheAllActorPassKeepsTheStickTimers) {
  Start();
  GameTimer_ResetTree();
  GAME_ACTOR* bench = Actor_GetFirstBench();
  ASSERT_NE(bench, nullptr);
  ANIM_STATE* s = bench->anim_state;
  s->pre_update_hook = LatchHook;
  g_hook_runs = 0;
  struct FRAME {
    float stick;
    int32_t ball;  // the bench actor holds the ball from this frame on
    float moving, idle, idle_with_ball;
  };
  const FRAME frames[] = {
      {0.0f, 0, 0.0f, 0.1f, 0.0f}, {0.0f, 0, 0.0f, 0.2f, 0.0f}, {0.0f, 1, 0.0f, 0.3f, 0.1f},
      {0.0f, 1, 0.0f, 0.4f, 0.2f}, {0.6f, 1, 0.1f, 0.0f, 0.0f}, {0.6f, 1, 0.2f, 0.0f, 0.0f},
      {0.0f, 1, 0.0f, 0.1f, 0.1f}, {0.0f, 0, 0.0f, 0.2f, 0.0f},
  };
  for (const FRAME& f : frames) {
    GameTimer_StepRoot(0.1f);
    s->button_latch[0] = s->button_latch[1] = 7.0f;
    bench->controller->stick_magnitude = f.stick;
    Ball_SetHolder(Ball_GetCurrentBall(), f.ball ? bench : nullptr);
    Anim_StepAllActors();
    EXPECT_NEAR(s->moving_time, f.moving, 1e-5f);
    EXPECT_NEAR(s->idle_time, f.idle, 1e-5f);
    EXPECT_NEAR(s->idle_with_ball_time, f.idle_with_ball, 1e-5f);
    EXPECT_EQ(s->button_latch[1], 0.0f);
    EXPECT_EQ(s->one_frame_flag, 0) << "cleared after the actor's step";
  }
  // Once a frame from the pass, and once more on the first frame, when the
  // step's switch into the free-movement state runs it from that enter.
  EXPECT_EQ(g_hook_runs, 9);
  EXPECT_EQ(g_latch_seen, 0.0f) << "the latches are cleared before the hook";
  // A frozen frame moves no timer.
  GameTimer_StepRoot(0.0f);
  Anim_StepAllActors();
  EXPECT_NEAR(s->idle_time, 0.2f, 1e-5f);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

}  // namespace actor_pass_test
