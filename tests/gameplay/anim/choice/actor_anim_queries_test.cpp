#include "gameplay/anim/choice/actor_anim_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace actor_anim_queries_test {

constexpr int32_t Deg(float d) { return static_cast<int32_t>(d * 65536.0f / 360.0f + (d < 0 ? -0.5f : 0.5f)); }

struct RIG {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 0u, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  ACTOR_CONTROLLER controller = {};
  COLLISION_BODY body = {};
  PLAYER_ACTOR actor = {};
  explicit RIG(int32_t kind = ACTOR_KIND_PLAYER) {
    actor.kind = kind;
    actor.scale = actor.base_scale = 1.0f;
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.body = &body;
    controller.user_slot = -1;
    physics.position[3] = 1.0f;
  }
  void Place(float x, float z, int32_t facing) {
    physics.position[0] = x;
    physics.position[2] = z;
    physics.facing = facing & 0xFFFF;
    player.heading = facing & 0xFFFF;
  }
  // The pose's root turned about the vertical: the root motion's facing
  // lies that far from the physics facing.
  void TurnRoot(int32_t angle) {
    player.pose[0].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    Util_RotateQuaternionY(&player.pose[0].rotation, angle);
  }
};

std::unique_ptr<clip_fixture::WINDOW_CLIP> EventClip(const std::vector<CLIP_WRITER_EVENT>& events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = events;
  return std::make_unique<clip_fixture::WINDOW_CLIP>(d);
}

const ANIM_STATE_DESC kCategory3 = {0x03000000u};
const ANIM_STATE_DESC kCategory1 = {0x01000000u};

TEST(ActorAnimQueries, InterruptibleInItsOrder) {
  GameTimer_InitRoot();
  auto yes_then_no = EventClip({{5, 0.1f, {}}, {6, 0.3f, {}}});
  auto no_then_yes = EventClip({{6, 0.1f, {}}, {5, 0.3f, {}}});
  auto late_yes = EventClip({{5, 0.9f, {}}});
  struct CASE {
    const char* name;
    const ANIM_CLIP* clip;
    float time;
    uint32_t clip_word;
    uint32_t flag_word1;
    const ANIM_STATE_DESC* desc;
    const ANIM_STATE_DESC* prev;
    float time_in_state;
    float speed;
    float turn_degrees;  // physics facing minus the root-motion facing
    int32_t expected;
  } cases[] = {
      {"moving at the limit, within 80", nullptr, 0, 0, 0, &kCategory1, nullptr, 1, 228.6f, 79.9f, 1},
      {"just too slow", nullptr, 0, 0, 0, &kCategory1, nullptr, 1, 228.5f, 0, 0},
      {"fast but turned 80", nullptr, 0, 0, 0, &kCategory1, nullptr, 1, 400, 80.0f, 0},
      {"fast, turned the other way", nullptr, 0, 0, 0, &kCategory1, nullptr, 1, 400, -79.9f, 1},
      {"the later event 6 decides", yes_then_no->Clip(), 0.5f, 0, 0, &kCategory1, nullptr, 1, 400, 0, 0},
      {"the later event 5 decides", no_then_yes->Clip(), 0.5f, 0, 0, &kCategory1, nullptr, 1, 0, 0, 1},
      {"an event ahead of the time is not read", late_yes->Clip(), 0.5f, 0, 0, &kCategory1, nullptr, 1, 0, 0, 0},
      {"only event 5 passed", yes_then_no->Clip(), 0.2f, 0, 0, &kCategory1, nullptr, 1, 0, 0, 1},
      {"flag 11 with 8", nullptr, 0, (1u << 11) | (1u << 8), 0, &kCategory1, nullptr, 1, 0, 0, 1},
      {"flag 11 with 5", nullptr, 0, (1u << 11) | (1u << 5), 0, &kCategory1, nullptr, 1, 400, 0, 0},
      {"flag 13", nullptr, 0, 1u << 13, 0, &kCategory3, nullptr, 1, 400, 0, 0},
      {"flag 11 alone decides nothing", nullptr, 0, 1u << 11, 0, &kCategory3, nullptr, 1, 0, 0, 1},
      {"state bit 9 without 5", nullptr, 0, 0, 1u << 9, &kCategory3, nullptr, 1, 400, 0, 0},
      {"state bit 9 with 5", nullptr, 0, 0, (1u << 9) | (1u << 5), &kCategory3, nullptr, 1, 0, 0, 1},
      {"category 3", nullptr, 0, 0, 0, &kCategory3, nullptr, 1, 0, 0, 1},
      {"left category 3 0.05 s ago", nullptr, 0, 0, 0, &kCategory1, &kCategory3, 0.05f, 0, 0, 1},
      {"left category 3 0.06 s ago", nullptr, 0, 0, 0, &kCategory1, &kCategory3, 0.06f, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r;
    r.player.layer_a->clip = c.clip;
    r.player.layer_a->time = c.time;
    r.player.clip_word = c.clip_word;
    r.state.flag_word1 = c.flag_word1;
    r.state.desc = c.desc;
    r.state.prev_desc = c.prev;
    r.state.time_in_state = c.time_in_state;
    r.physics.velocity[2] = c.speed;
    r.physics.facing = 0x2000;
    r.TurnRoot(Deg(c.turn_degrees));
    EXPECT_EQ(Anim_IsInterruptible(&r.actor), c.expected);
  }
  // A teaser moment of type 8 lets anything be interrupted.
  ANIM_ACTOR_QUERY_SERVICES services = {};
  services.Presentation_GetTeaserMomentType = [] { return 8; };
  Anim_SetActorQueryServices(&services);
  RIG r;
  r.state.desc = &kCategory1;
  EXPECT_EQ(Anim_IsInterruptible(&r.actor), 1);
  Anim_SetActorQueryServices(nullptr);
  EXPECT_EQ(Anim_IsInterruptible(&r.actor), 0);
}

TEST(ActorAnimQueries, TurningWithRoot) {
  struct CASE {
    float carry, speed, threshold, turn_degrees;
    int32_t expected;
  } cases[] = {
      {0.34f, 305.0f, -1.0f, 0, 1},   // the default threshold is 304.8
      {0.34f, 304.8f, -1.0f, 0, 0},
      {0.33f, 500.0f, -1.0f, 0, 0},   // the carry weight must exceed 0.33
      {0.5f, 101.0f, 100.0f, 49.9f, 1},
      {0.5f, 101.0f, 100.0f, 50.0f, 0},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.state.speed_carry_weight = c.carry;
    r.physics.velocity[2] = c.speed;
    r.TurnRoot(Deg(c.turn_degrees));
    EXPECT_EQ(Anim_IsTurningWithRoot(&r.actor, c.threshold), c.expected) << c.speed << " " << c.turn_degrees;
  }
}

TEST(ActorAnimQueries, HoldMarkLapsesAfterTenSeconds) {
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(100.0f);
  RIG r;
  r.controller.user_slot = 0;
  r.controller.stick_magnitude = 0.9f;
  r.state.desc = &kCategory3;
  ANIM_ACTOR_QUERY_SERVICES services = {};
  services.GameMode_GetUserSlotValue6 = [](int32_t) { return 1; };
  Anim_SetActorQueryServices(&services);
  Anim_MarkHeld(&r.actor);
  EXPECT_TRUE(r.state.flag_word2 & ANIM_STATE_HELD_BIT);
  GameTimer_SetRootSeconds(110.0f);
  EXPECT_EQ(Anim_IsUserPushingStick(&r.actor), 0) << "held for exactly 10 s";
  EXPECT_EQ(r.state.hold_mark_flag, 1u);
  GameTimer_SetRootSeconds(110.01f);
  EXPECT_EQ(Anim_IsUserPushingStick(&r.actor), 1);
  EXPECT_EQ(r.state.hold_mark_flag, 0u);
  EXPECT_EQ(r.state.hold_mark_time, 3.4028235e38f);
  Anim_SetActorQueryServices(nullptr);
  GameTimer_InitRoot();
}

TEST(ActorAnimQueries, UserPushingStickByCategory) {
  const ANIM_STATE_DESC c12 = {0x0c000000u}, c21 = {0x15000000u}, c31 = {0x1f000000u};
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t kind, user_slot, setup6;
    uint32_t balance;
    float stick;
    int32_t expected;
  } cases[] = {
      {&c12, ACTOR_KIND_PLAYER, -1, 0, 1u, 0.71f, 1},  // the balance query, even for the computer
      {&c31, ACTOR_KIND_PLAYER, 0, 1, 0u, 0.9f, 0},
      {&c31, ACTOR_KIND_REFEREE, 0, 1, 1u, 0.9f, 0},
      {&c12, ACTOR_KIND_PLAYER, 0, 1, 1u, 0.7f, 0},
      {&c21, ACTOR_KIND_PLAYER, 0, 1, 1u, 0.9f, 0},
      {&kCategory1, ACTOR_KIND_PLAYER, -1, 1, 0u, 0.9f, 0},
      {&kCategory1, ACTOR_KIND_PLAYER, 0, 0, 0u, 0.9f, 0},
      {&kCategory1, ACTOR_KIND_PLAYER, 0, 1, 0u, 0.71f, 1},
  };
  static uint32_t balance = 0;
  static int32_t setup6 = 0;
  ANIM_ACTOR_QUERY_SERVICES services = {};
  services.MultiAnim_GetBalanceBits = [](const GAME_ACTOR*) { return balance; };
  services.GameMode_GetUserSlotValue6 = [](int32_t) { return setup6; };
  Anim_SetActorQueryServices(&services);
  GameTimer_InitRoot();
  for (const CASE& c : cases) {
    RIG r(c.kind);
    r.state.desc = c.desc;
    r.controller.user_slot = c.user_slot;
    r.controller.stick_magnitude = c.stick;
    balance = c.balance;
    setup6 = c.setup6;
    EXPECT_EQ(Anim_IsUserPushingStick(&r.actor), c.expected) << std::hex << c.desc->id << " " << c.kind;
  }
  Anim_SetActorQueryServices(nullptr);
}

TEST(ActorAnimQueries, ReleaseHoldCutsBothLinksAndRestoresTheBody) {
  RIG a, b;
  a.actor.scale = 1.3f;
  a.actor.base_scale = 1.1f;
  a.body.flags = ANIM_HOLD_BODY_FLAG | 1u;
  a.body.priority = 1000;
  a.body.linked_actor = &b.actor;
  b.body.linked_actor = &a.actor;
  a.physics.blend_channel = {{0.2f, 0.3f}, {5.0f, 6.0f}, 0};
  b.physics.blend_channel = {{0.2f, 0.3f}, {5.0f, 6.0f}, 1};
  Anim_ReleaseActorHold(&a.actor);
  EXPECT_EQ(a.body.linked_actor, nullptr);
  EXPECT_EQ(b.body.linked_actor, nullptr);
  EXPECT_EQ(a.body.flags, 1u);
  EXPECT_EQ(a.body.priority, 0);
  EXPECT_FLOAT_EQ(a.actor.scale, 1.1f);
  EXPECT_FLOAT_EQ(a.body.radius, Actor_GetCollisionRadius(&a.actor));
  EXPECT_FLOAT_EQ(a.body.capped_radius, std::fmin(a.body.radius, 1.1f * 30.48f));
  EXPECT_EQ(a.physics.blend_channel.weights[0], 1.0f);
  EXPECT_EQ(a.physics.blend_channel.bounds[0], 3.4028235e38f);
  EXPECT_EQ(a.physics.blend_channel.bounds[1], -3.4028235e38f);
  Anim_ReleaseActorHold(&b.actor);
  EXPECT_EQ(b.physics.blend_channel.weights[0], 0.2f) << "an idle channel is left alone";
}

TEST(ActorAnimQueries, AttentionIsAcknowledgedOnlyWhenRequested) {
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(7.0f);
  static int32_t refreshes = 0;
  ANIM_ACTOR_QUERY_SERVICES services = {};
  services.TeamAI_RefreshFormation = [](GAME_ACTOR*) { ++refreshes; };
  services.Rules_RefreshAssignments = [](GAME_ACTOR*) { ++refreshes; };
  Anim_SetActorQueryServices(&services);
  RIG idle;
  idle.state.flag_word1 = (1u << 7) | (1u << 8);
  Anim_AcknowledgeAttention(&idle.actor);
  EXPECT_EQ(idle.state.flag_word1, (1u << 7) | (1u << 8));
  EXPECT_EQ(idle.state.attention_time, 0.0f);
  EXPECT_EQ(refreshes, 0);
  for (int32_t kind : {ACTOR_KIND_PLAYER, ACTOR_KIND_REFEREE}) {
    RIG r(kind);
    r.state.flag_word1 = 0x1E0u | 1u;
    refreshes = 0;
    Anim_AcknowledgeAttention(&r.actor);
    EXPECT_EQ(r.state.flag_word1, (1u << 6) | 1u);
    EXPECT_EQ(r.state.attention_time, 7.0f);
    EXPECT_EQ(refreshes, kind == ACTOR_KIND_PLAYER ? 2 : 0);
  }
  Anim_SetActorQueryServices(nullptr);
  GameTimer_InitRoot();
}

TEST(ActorAnimQueries, AttentionIsRaisedOnceAndNotAfterItsAcknowledgement) {
  constexpr uint32_t feet = (1u << 22) | (1u << 23);
  struct CASE {
    uint32_t before, after;
  } cases[] = {
      {feet | 1u, (1u << 5) | 1u},
      {feet | (1u << 6), 1u << 6},        // acknowledged: the feet are still cleared
      {feet | (1u << 5), feet | (1u << 5)},  // already raised: nothing changes
  };
  for (const CASE& c : cases) {
    RIG r;
    r.state.flag_word1 = c.before;
    Anim_RaiseAttention(&r.actor);
    EXPECT_EQ(r.state.flag_word1, c.after) << std::hex << c.before;
  }
}

TEST(ActorAnimQueries, PendingFacingIsApplied) {
  RIG r;
  r.state.own_facing = 0x4000;
  Anim_ApplyPendingFacing(&r.actor);
  EXPECT_EQ(r.player.heading, 0) << "no pending facing";
  r.state.state_flags = ANIM_STATE_OWN_FACING | ANIM_STATE_MOVE_LOCK;
  Anim_ApplyPendingFacing(&r.actor);
  EXPECT_EQ(r.state.state_flags, ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(r.player.heading, 0x4000);
  EXPECT_NEAR(r.player.sin_heading, 1.0f, 1e-5f);
  EXPECT_EQ(r.state.facing_target, 0x4000);
}

TEST(ActorAnimQueries, PartnerDirection) {
  const ANIM_STATE_DESC post = {0x4b000000u};
  struct CASE {
    const char* name;
    int32_t partner_kind;  // 0: none
    float px, pz;
    int32_t row_direction, row_second;  // row_direction -1: no row
    int32_t expected;
  } cases[] = {
      {"nobody", 0, 0, 0, -1, 0, 0},
      {"a linked referee is no partner", ACTOR_KIND_REFEREE, 0, 100, -1, 0, 0},
      {"in front", ACTOR_KIND_PLAYER, 0, 100, -1, 0, 1},
      {"to the right (+x)", ACTOR_KIND_PLAYER, 100, 0, -1, 0, 2},
      {"to the left", ACTOR_KIND_PLAYER, -100, 0, -1, 0, 3},
      {"behind", ACTOR_KIND_PLAYER, 10, -100, -1, 0, 4},
      {"row code 1 is behind", ACTOR_KIND_PLAYER, 0, 100, 1, 0, 4},
      {"row code 3 maps to 2", ACTOR_KIND_PLAYER, 0, 100, 3, 0, 2},
      {"second flag keeps the code", ACTOR_KIND_PLAYER, 0, 100, 3, 1, 3},
      {"code 0 measures the row's actor", ACTOR_KIND_PLAYER, -100, 0, 0, 0, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG a, b(c.partner_kind ? c.partner_kind : ACTOR_KIND_PLAYER);
    b.Place(c.px, c.pz, 0);
    ANIM_SITUATION_ROW row = {1, 1, c.row_second, c.row_direction, &b.actor};
    if (c.row_direction >= 0) {
      a.state.desc = &post;
      a.state.situation_row = &row;
    } else if (c.partner_kind) {
      a.body.linked_actor = &b.actor;
    }
    EXPECT_EQ(Anim_GetPartnerDirection(&a.actor), c.expected);
  }
}

TEST(ActorAnimQueries, TimedFlagLapsesAfterTenSeconds) {
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(100.0f);
  RIG r;
  r.state.reaction_code = 3;
  r.state.reaction_time = 90.0f;
  EXPECT_EQ(Anim_TestTimedFlag(&r.state), 3) << "exactly 10 s: still set";
  EXPECT_EQ(r.state.reaction_time, 90.0f);
  GameTimer_SetRootSeconds(100.01f);
  EXPECT_EQ(Anim_TestTimedFlag(&r.state), 0);
  EXPECT_TRUE(std::isinf(r.state.reaction_time) && r.state.reaction_time > 0.0f);
  r.state.reaction_code = 2;  // a flag raised after the lapse stays raised
  EXPECT_EQ(Anim_TestTimedFlag(&r.state), 2);
  EXPECT_EQ(Anim_TestTimedFlag(nullptr), 0);
  GameTimer_InitRoot();
}

TEST(ActorAnimQueries, NoPendingCatchOnlyInACatchState) {
  const ANIM_STATE_DESC catching = {0x11000000u};
  const struct {
    const ANIM_STATE_DESC* desc;
    int32_t pending, want;
  } cases[] = {{&catching, 0, 1}, {&catching, 1, 0}, {&kCategory1, 0, 0}, {nullptr, 0, 0}};
  for (const auto& c : cases) {
    RIG r;
    r.state.desc = c.desc;
    r.state.pending_catch = c.pending;
    EXPECT_EQ(Anim_HasNoPendingCatch(&r.actor), c.want) << c.pending;
  }
  EXPECT_EQ(Anim_HasNoPendingCatch(nullptr), 0);
}

TEST(ActorAnimQueries, CatchMoveCapture) {
  const ANIM_STATE_DESC catching = {0x11000000u};
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t user_slot, pending_catch, move;
    int32_t result, pending;
  } cases[] = {
      {&kCategory1, -1, 0, 5, 0, 0},   // outside a catch state nothing is kept
      {&catching, -1, 0, 5, 5, 5},     // the computer's pass move is kept
      {&catching, 0, 0, 5, 5, 5},      // a human's too while nothing forbids it
      {&catching, -1, 0, 42, 42, 0},   // without a catch only 53
      {&catching, -1, 0, 53, 53, 53},
      {&catching, -1, 1, 42, 42, 42},  // with a catch 42, 43 and 53..72
      {&catching, -1, 1, 72, 72, 72},
      {&catching, -1, 1, 73, 73, 0},
  };
  static int32_t filtered = 0;
  ANIM_ACTOR_QUERY_SERVICES services = {};
  services.Anim_FilterRequest = [](GAME_ACTOR*, int32_t) { ++filtered; };
  Anim_SetActorQueryServices(&services);
  for (const CASE& c : cases) {
    RIG r;
    r.state.desc = c.desc;
    r.state.pending_catch = c.pending_catch;
    r.controller.user_slot = c.user_slot;
    r.controller.requested_move = c.move;
    r.controller.move_arg = 9;
    filtered = 0;
    EXPECT_EQ(Anim_CaptureCatchMove(&r.actor), c.result) << c.move;
    EXPECT_EQ(r.state.pending_move, c.pending) << c.move;
    EXPECT_EQ(r.state.pending_move_argument, c.pending ? 9 : 0);
    EXPECT_EQ(filtered, c.desc == &catching ? 1 : 0);
  }
  // A human in a catch whose clip forbids it still runs the filter but keeps no pass.
  RIG r;
  r.state.desc = &catching;
  r.controller.user_slot = 0;
  r.controller.requested_move = 5;
  r.player.clip_word = 1u << 20;
  filtered = 0;
  EXPECT_EQ(Anim_CaptureCatchMove(&r.actor), 5);
  EXPECT_EQ(r.state.pending_move, 0);
  EXPECT_EQ(filtered, 1);
  Anim_SetActorQueryServices(nullptr);
}

TEST(ActorAnimQueries, StickAndActionPermissions) {
  game_type_fixture::NORMAL_GAME game_type;
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(50.0f);
  static float changed = -3.4028235e38f;
  ANIM_ACTOR_QUERY_SERVICES services = {};
  services.Rules_GetPossessionChangeTime = [] { return changed; };
  Anim_SetActorQueryServices(&services);
  struct CASE {
    int32_t kind, game_state, user_slot;
    float changed;
    int32_t expected;
  } cases[] = {
      {ACTOR_KIND_REFEREE, GAME_STATE_LIVE, -1, -1e30f, 1},
      {ACTOR_KIND_PLAYER, 3, 0, -1e30f, 1},
      {ACTOR_KIND_PLAYER, GAME_STATE_LIVE, 0, 49.0f, 0},   // a human takes the 0
      {ACTOR_KIND_PLAYER, GAME_STATE_LIVE, -1, 48.1f, 1},  // the computer, 1.9 s after a change
      {ACTOR_KIND_PLAYER, GAME_STATE_LIVE, -1, 48.0f, 0},
      {ACTOR_KIND_PLAYER, 18, -1, 45.1f, 1},                   // 5 s outside live play
  };
  for (const CASE& c : cases) {
    RIG r(c.kind);
    GameType_SetState(c.game_state);
    r.controller.user_slot = c.user_slot;
    changed = c.changed;
    EXPECT_EQ(Anim_MayUseStick(&r.actor), c.expected) << c.kind << " " << c.game_state << " " << c.changed;
  }
  // In a throw-in only the first recorded situation player may steer, and
  // only while he does not hold the ball.
  static GAME_ACTOR* first = nullptr;
  services.Rules_GetSituationPlayer = [](int32_t) { return first; };
  Anim_SetActorQueryServices(&services);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  RIG thrower, other;
  thrower.controller.user_slot = other.controller.user_slot = 0;
  first = nullptr;
  EXPECT_EQ(Anim_MayUseStick(&thrower.actor), 0) << "nobody recorded";
  first = &thrower.actor;
  EXPECT_EQ(Anim_MayUseStick(&thrower.actor), 1);
  EXPECT_EQ(Anim_MayUseStick(&other.actor), 1) << "the first player has no ball";
  GameType_ResetStates();
  Anim_SetActorQueryServices(nullptr);
  GameTimer_InitRoot();
}

}  // namespace actor_anim_queries_test
