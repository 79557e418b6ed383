#include "gameplay/anim/state/transitional_states.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace transitional_states_test {

constexpr int32_t Deg(float d) { return static_cast<int32_t>(d * 65536.0f / 360.0f + 0.5f); }

// Where an actor sent to a state comes to rest: the free-movement
// dispatcher hands on to locomotion in the same switch.
const ANIM_STATE_DESC* Settled(const ANIM_STATE_DESC* d) { return d == &ANIM_STATE_MOVE ? &ANIM_STATE_LOCOMOTION : d; }

struct RIG {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  ACTOR_CONTROLLER controller = {};
  COLLISION_BODY body = {};
  PLAYER_ACTOR actor = {};
  explicit RIG(int32_t kind = ACTOR_KIND_PLAYER, float dt = 1.0f / 60.0f) {
    actor.kind = kind;
    actor.scale = actor.base_scale = 1.0f;
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.body = &body;
    controller.user_slot = -1;
    physics.position[3] = 1.0f;
    for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) player.pose[j].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    Anim_ResetMoveSpring(&actor);
    GameTimer_InitRoot();
    GameTimer_StepRoot(dt);
  }
  void Enter(const ANIM_STATE_DESC* d, uint32_t flags = ANIM_STATE_MOVE_LOCK) {
    state.desc = d;
    state.state_flags = flags;
  }
  template <class T>
  T* Words() {
    return Anim_StateParams<T>(&state);
  }
  int32_t Update() { return state.desc->update(&actor); }
};

std::unique_ptr<clip_fixture::WINDOW_CLIP> Clip(const std::vector<CLIP_WRITER_EVENT>& events = {}) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = events;
  return std::make_unique<clip_fixture::WINDOW_CLIP>(d);
}

TEST(TransitionalStates, SingleClipLeavesOrStays) {
  game_type_fixture::NORMAL_GAME game_type;
  auto window = Clip({{51, 0.2f, {}}, {52, 0.8f, {}}});
  struct CASE {
    const char* name;
    int32_t kind, game_state;
    uint32_t flag_word1;
    int32_t stick_leaves;
    float stick;
    uint32_t buttons;
    float clip_time;
    bool stays;
  } cases[] = {
      {"one update for a player", ACTOR_KIND_PLAYER, GAME_STATE_LIVE, 0, 0, 0, 0, 0.5f, false},
      {"a player stays in game state 7", ACTOR_KIND_PLAYER, 7, 0, 0, 0, 0, 0.5f, true},
      {"a cheerleader stays inside the lock window", ACTOR_KIND_CHEERLEADER, GAME_STATE_LIVE, 0, 0, 0, 0, 0.5f, true},
      {"and leaves after it", ACTOR_KIND_CHEERLEADER, GAME_STATE_LIVE, 0, 0, 0, 0, 0.9f, false},
      {"bit 15 holds the clip", ACTOR_KIND_PLAYER, GAME_STATE_LIVE, 1u << 15, 0, 0.9f, 0, 0.5f, true},
      {"bit 15, word 4 and a pushed stick", ACTOR_KIND_PLAYER, GAME_STATE_LIVE, 1u << 15, 1, 0.26f, 0, 0.5f, false},
      {"button 5 keeps it", ACTOR_KIND_PLAYER, GAME_STATE_LIVE, 1u << 15, 1, 0.9f, 1u << 5, 0.5f, true},
      {"a stick at 0.25 keeps it", ACTOR_KIND_PLAYER, GAME_STATE_LIVE, 1u << 15, 1, 0.25f, 0, 0.5f, true},
      {"a bench actor off the reference clip in live play", ACTOR_KIND_BENCH, GAME_STATE_LIVE, 1u << 15, 0, 0, 0,
       0.5f, false},
      {"a bench actor outside live play", ACTOR_KIND_BENCH, 9, 1u << 15, 0, 0, 0, 0.5f, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r(c.kind);
    GameType_SetState(c.game_state);
    r.Enter(&ANIM_STATE_SINGLE_CLIP);
    r.state.flag_word1 = c.flag_word1;
    r.Words<ANIM_SINGLE_CLIP_WORDS>()->stick_leaves = c.stick_leaves;
    r.controller.stick_magnitude = c.stick;
    r.controller.buttons = c.buttons;
    r.player.layer_a->clip = window->Clip();
    r.player.layer_a->time = c.clip_time;
    r.Update();
    EXPECT_EQ(r.state.desc, c.stays ? &ANIM_STATE_SINGLE_CLIP : &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(r.state.state_flags & ANIM_STATE_MOVE_LOCK, c.stays ? ANIM_STATE_MOVE_LOCK : 0u);
  }
  GameType_ResetStates();
}

TEST(TransitionalStates, TurnInPlaceTurns135DegreesASecondUpToTheStick) {
  RIG r(ACTOR_KIND_PLAYER, 1.0f / 32.0f);
  r.Enter(&ANIM_STATE_TURN_IN_PLACE);
  r.Words<ANIM_TURN_IN_PLACE_WORDS>()->step_out_on_move = 1;
  r.player.clip_word = 1u << 5;
  r.controller.stick_angle = Deg(160.0f);
  r.controller.stick_magnitude = 0.95f;
  r.controller.requested_move = 18;  // a move of the free state counts as none
  for (int32_t i = 0; i < 32; ++i) r.Update();
  EXPECT_EQ(r.state.desc, &ANIM_STATE_TURN_IN_PLACE);
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), Deg(135.0f));
  EXPECT_EQ(r.physics.facing, Deg(135.0f));
  EXPECT_EQ(r.player.heading, Deg(135.0f));
  for (int32_t i = 0; i < 32; ++i) r.Update();
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), Deg(160.0f)) << "never past the stick";

  r.controller.stick_magnitude = 0.9f;
  r.controller.stick_angle = 0;
  r.Update();
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), Deg(160.0f)) << "the stick must pass 0.9";
  r.controller.requested_move = 5;
  r.Update();
  EXPECT_EQ(r.state.desc, Settled(Anim_GetMoveState(5))) << "a real move steps out";

  // Without word 3 only moves 110, 112 and 114 leave, and not while held;
  // move 112 is the table's own row here, no jump block handed down.
  Anim_SetMoveStateEntries(nullptr);
  RIG h;
  h.Enter(&ANIM_STATE_TURN_IN_PLACE);
  h.controller.requested_move = 5;
  h.Update();
  EXPECT_EQ(h.state.desc, &ANIM_STATE_TURN_IN_PLACE);
  h.controller.requested_move = 112;
  Anim_MarkHeld(&h.actor);
  h.Update();
  EXPECT_EQ(h.state.desc, &ANIM_STATE_TURN_IN_PLACE);
  h.state.hold_mark_flag = 0;
  h.Update();
  EXPECT_EQ(h.state.desc, Settled(Anim_GetMoveState(112)));
}

TEST(TransitionalStates, CoastingNeverReverses) {
  const float starts[][2] = {{300.0f, -120.0f}, {-5.0f, 0.0f}, {0.0f, 1000.0f}};
  for (const auto& s0 : starts) {
    RIG r;
    r.Enter(&ANIM_STATE_COAST);
    ANIM_COAST_WORDS* w = r.Words<ANIM_COAST_WORDS>();
    w->paused = 0;
    w->start_time = 0.0f;
    r.physics.slide_vector[0] = s0[0];
    r.physics.slide_vector[1] = s0[1];
    float previous[2] = {s0[0], s0[1]};
    for (int32_t step = 1; step <= 60; ++step) {
      GameTimer_SetRootSeconds(step * 0.1f);
      r.Update();
      for (int32_t i = 0; i < 2; ++i) {
        const float v = r.physics.slide_vector[i];
        EXPECT_GE(v * s0[i], 0.0f) << "component " << i << " turned around at step " << step;
        EXPECT_LE(std::fabs(v), std::fabs(previous[i]));
        previous[i] = v;
      }
    }
    EXPECT_EQ(r.physics.slide_vector[0], 0.0f);
    EXPECT_EQ(r.physics.slide_vector[1], 0.0f);
  }
  // The first 0.1 s slows the slide by 37.06368 cm along its direction.
  RIG r;
  r.Enter(&ANIM_STATE_COAST);
  ANIM_COAST_WORDS* w = r.Words<ANIM_COAST_WORDS>();
  w->paused = 0;
  w->start_time = 0.0f;
  r.physics.slide_vector[0] = 300.0f;
  r.physics.slide_vector[1] = 400.0f;
  GameTimer_SetRootSeconds(0.1f);
  r.Update();
  EXPECT_NEAR(std::hypot(r.physics.slide_vector[0], r.physics.slide_vector[1]), 500.0f - 37.06368f, 1e-3f);
  EXPECT_NEAR(r.physics.slide_vector[0] / r.physics.slide_vector[1], 0.75f, 1e-5f);
  w->paused = 1;
  GameTimer_SetRootSeconds(1.0f);
  r.Update();
  EXPECT_NEAR(std::hypot(r.physics.slide_vector[0], r.physics.slide_vector[1]), 500.0f - 37.06368f, 1e-3f);
  GameTimer_InitRoot();
}

TEST(TransitionalStates, HoldDoesNothingUntilTheMarkIsTenSecondsOld) {
  RIG r;
  GameTimer_SetRootSeconds(20.0f);
  r.Enter(&ANIM_STATE_HOLD);
  Anim_MarkHeld(&r.actor);
  for (float t : {20.5f, 25.0f, 30.0f}) {
    GameTimer_SetRootSeconds(t);
    r.Update();
    EXPECT_EQ(r.state.desc, &ANIM_STATE_HOLD) << t;
  }
  GameTimer_SetRootSeconds(30.01f);
  r.Update();
  EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(r.state.state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  GameTimer_InitRoot();
}

TEST(TransitionalStates, HoldPathAndMoves) {
  // The hold's path eases in (smoothstep) and stops at its duration.
  RIG r(ACTOR_KIND_PLAYER, 0.25f);
  r.Enter(&ANIM_STATE_HOLD);
  ANIM_HOLD_WORDS* w = r.Words<ANIM_HOLD_WORDS>();
  *w = {};
  w->dx = 100.0f;
  w->duration = 1.0f;
  w->frozen = 1;
  const float expected[] = {15.625f, 50.0f, 84.375f, 100.0f, 100.0f};
  for (float x : expected) {
    r.Update();
    EXPECT_NEAR(r.physics.position[0], x, 1e-3f);
  }
  struct CASE {
    int32_t move, may_leave;
    uint32_t flag_word2;
    bool steps_out;
  } cases[] = {{114, 1, 1u, true}, {114, 1, 0u, false}, {114, 0, 1u, false}, {110, 1, 0u, true}, {115, 1, 0u, true},
               {112, 0, 0u, false}};
  for (const CASE& c : cases) {
    RIG h;
    h.Enter(&ANIM_STATE_HOLD);
    *h.Words<ANIM_HOLD_WORDS>() = {};
    h.Words<ANIM_HOLD_WORDS>()->may_leave = c.may_leave;
    h.state.flag_word2 = c.flag_word2;
    h.controller.requested_move = c.move;
    h.Update();
    // Either way the hold ends; a step out takes the requested move's state.
    EXPECT_EQ(h.state.desc, c.steps_out ? Settled(Anim_GetMoveState(c.move)) : &ANIM_STATE_LOCOMOTION) << c.move;
  }
}

TEST(TransitionalStates, DiveSlidesOnlyInsideItsWindow) {
  auto window = Clip();
  static int32_t follows = 0, passes = 0;
  ANIM_TRANSITIONAL_SERVICES services = {};
  services.MultiAnim_UpdatePairFollow = [](GAME_ACTOR*) { ++follows; };
  services.TeamAI_StartPass = [](GAME_ACTOR*) { ++passes; };
  Anim_SetTransitionalServices(&services);
  struct CASE {
    const char* name;
    float time, weight;
    int32_t hold_word;
    float x;
  } cases[] = {
      {"before the start", 0.1f, 1.0f, 0, 0.0f},
      {"at the start", 0.2f, 1.0f, 0, 0.0f},
      {"half way", 0.4f, 1.0f, 0, 50.0f},
      {"past the catch", 0.8f, 1.0f, 0, 100.0f},
      {"a named hold record is active", 0.4f, 1.0f, 1, 0.0f},
      {"a negative slot weight", 0.4f, -0.5f, 0, 0.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r;
    r.Enter(&ANIM_STATE_DIVE_FOR_BALL);
    ANIM_COAST_WORDS* w = r.Words<ANIM_COAST_WORDS>();
    *w = {};
    w->slide_x = 100.0f;
    w->start_time = 0.2f;
    w->catch_time = 0.6f;
    const int32_t hold_record[2] = {c.hold_word, 0};
    r.state.hold_pointer = hold_record;
    r.player.layer_a->clip = window->Clip();
    r.player.layer_a->time = c.time;
    r.player.layer_a->weight = c.weight;
    follows = 0;
    r.Update();
    EXPECT_NEAR(r.physics.position[0], c.x, 1e-3f);
    EXPECT_EQ(follows, 1) << "the pair follow runs every frame";
  }
  // Word 14 lets a requested pass start the pass.
  RIG r;
  r.Enter(&ANIM_STATE_DIVE_FOR_BALL);
  *r.Words<ANIM_COAST_WORDS>() = {};
  r.controller.requested_move = 16;
  passes = 0;
  r.Update();
  EXPECT_EQ(passes, 0);
  r.Words<ANIM_COAST_WORDS>()->paused = 1;
  r.Update();
  EXPECT_EQ(passes, 1);
  Anim_SetTransitionalServices(nullptr);
}

TEST(TransitionalStates, ContactSlideReissuesOnlyItsMoves) {
  static int32_t reissued = 0;
  struct CASE {
    int32_t kind, move;
    bool steps_out;
  } cases[] = {{25, 112, true}, {25, 110, false}, {26, 110, true}, {26, 112, true},
               {26, 115, true}, {26, 114, false}, {24, 112, false}};
  for (const CASE& c : cases) {
    RIG r;
    r.Enter(&ANIM_STATE_CONTACT_SLIDE);
    ANIM_CONTACT_SLIDE_WORDS* w = r.Words<ANIM_CONTACT_SLIDE_WORDS>();
    *w = {};
    w->slide_kind = c.kind;
    w->path = {60.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    r.controller.requested_move = c.move;
    r.controller.move_arg = 3;
    r.controller.on_move_changed = [](ACTOR_CONTROLLER* controller, int32_t move) {
      ++reissued;
      EXPECT_EQ(controller->move_arg, 3);
      EXPECT_GT(move, 0);
    };
    reissued = 0;
    r.Update();
    EXPECT_EQ(reissued, c.steps_out ? 1 : 0) << c.kind << " " << c.move;
    if (c.steps_out) {
      EXPECT_EQ(r.state.desc, Settled(Anim_GetMoveState(c.move)));
    } else {
      EXPECT_EQ(r.state.desc, &ANIM_STATE_CONTACT_SLIDE);
      EXPECT_NEAR(r.physics.position[0], 1.0f, 1e-3f) << "one frame of the path";
    }
  }
}

TEST(TransitionalStates, EmptyTablesHandOver) {
  // The walk-off has no rows: its enter hands the actor to the free state.
  RIG r;
  r.state.state_flags = ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(&r.actor, &ANIM_STATE_WALK_OFF);
  EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(r.state.state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // The random clip plays nothing and draws nothing.
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  RIG q;
  Anim_SwitchState(&q.actor, &ANIM_STATE_RANDOM_CLIP);
  EXPECT_EQ(q.state.desc, &ANIM_STATE_RANDOM_CLIP);
  EXPECT_EQ(q.player.layer_a->clip, nullptr);
  EXPECT_EQ(std::memcmp(&before, &Util_GetGameRandomGenerator(), sizeof before), 0);
  // A coast whose clip is missing does not hold the actor locked for ever.
  RIG c;
  Anim_LoadStateParams(&c.state, nullptr);
  Anim_SwitchState(&c.actor, &ANIM_STATE_COAST);
  EXPECT_EQ(c.state.desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(c.state.state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST(TransitionalStates, FinishToCoastSidesAndCaptureCodes) {
  static int32_t code = -1;
  ANIM_TRANSITIONAL_SERVICES services = {};
  services.Replay_AddCaptureRecord = [](int32_t kind, const GAME_ACTOR*, int32_t actor_code) {
    EXPECT_EQ(kind, 18);
    code = actor_code;
  };
  Anim_SetTransitionalServices(&services);
  struct CASE {
    int32_t kind;
    float target_x;
    bool lead_in;
    uint32_t side;
    int32_t code;
  } cases[] = {
      {ACTOR_KIND_PLAYER, -100.0f, true, 0x100u, 1}, {ACTOR_KIND_BENCH, 100.0f, true, 0x80u, 2},
      {ACTOR_KIND_COACH, 100.0f, false, 0x80u, 3},   {ACTOR_KIND_CHEERLEADER, -100.0f, false, 0x100u, 5},
      {ACTOR_KIND_MASCOT, 100.0f, true, 0x80u, 4},   {ACTOR_KIND_REFEREE, 100.0f, true, 0x80u, -1},
  };
  for (const CASE& c : cases) {
    RIG r(c.kind);
    r.Enter(c.lead_in ? &ANIM_STATE_COAST_LEAD_IN : &ANIM_STATE_DIVE_FOR_BALL);
    ANIM_COAST_LEAD_WORDS* w = r.Words<ANIM_COAST_LEAD_WORDS>();
    *w = {};
    float* target = c.lead_in ? w->target : w->other_target;
    target[0] = c.target_x;
    target[2] = 100.0f;
    code = -1;
    Anim_FinishToCoast(&r.actor, nullptr);
    // The coast has no clips here, so its enter hands the actor on; the
    // block it was given stays behind.
    EXPECT_EQ(r.Words<ANIM_COAST_WORDS>()->clip_flags, c.side) << c.kind;
    EXPECT_EQ(r.state.prev_desc, &ANIM_STATE_COAST);
    EXPECT_EQ(code, c.code) << c.kind;
  }
  Anim_SetTransitionalServices(nullptr);
}


TEST(TransitionalStates, LeaveRules) {
  game_type_fixture::NORMAL_GAME game_type;
  auto window = Clip({{51, 0.2f, {}}, {52, 0.6f, {}}, {105, 0.8f, {}}});
  RIG other;
  other.Enter(&ANIM_STATE_MOVE);
  RIG turning;
  turning.Enter(&ANIM_STATE_TURN_AND_LEAVE_B);
  struct CASE {
    const char* name;
    const ANIM_STATE_DESC* desc;
    int32_t move;
    float stick, clip_time;
    uint32_t buttons;
    GAME_ACTOR* partner;
    const ANIM_STATE_DESC* after;  // null: the requested move's state
  } cases[] = {
      {"turn and leave: the partner moved on, event 52 passed", &ANIM_STATE_TURN_AND_LEAVE, 0, 0, 0.7f, 0,
       &other.actor, &ANIM_STATE_MOVE},
      {"turn and leave: not before event 52", &ANIM_STATE_TURN_AND_LEAVE, 0, 0, 0.5f, 0, &other.actor,
       &ANIM_STATE_TURN_AND_LEAVE},
      {"turn and leave: a partner still turning", &ANIM_STATE_TURN_AND_LEAVE, 0, 0, 0.7f, 0, &turning.actor,
       &ANIM_STATE_TURN_AND_LEAVE},
      {"turn and leave: the stick inside the lock window", &ANIM_STATE_TURN_AND_LEAVE, 0, 0.5f, 0.5f, 0, nullptr,
       &ANIM_STATE_TURN_AND_LEAVE},
      {"turn and leave: the stick after it", &ANIM_STATE_TURN_AND_LEAVE, 0, 0.5f, 0.7f, 0, nullptr, &ANIM_STATE_MOVE},
      {"clip until stick: a requested move", &ANIM_STATE_CLIP_UNTIL_STICK, 5, 0, 0.5f, 0, nullptr, &ANIM_STATE_MOVE},
      {"clip until stick: the stick without button 5", &ANIM_STATE_CLIP_UNTIL_STICK, 0, 0.2f, 0.5f, 0, nullptr,
       &ANIM_STATE_MOVE},
      {"clip until stick: the stick with button 5 turns", &ANIM_STATE_CLIP_UNTIL_STICK, 0, 0.2f, 0.5f, 1u << 5,
       nullptr, &ANIM_STATE_CLIP_UNTIL_STICK},
      {"timed clip: a pass steps out", &ANIM_STATE_TIMED_CLIP, 9, 0, 0.5f, 0, nullptr, nullptr},
      {"timed clip: a shot only marks word 1", &ANIM_STATE_TIMED_CLIP, 19, 0, 0.5f, 0, nullptr,
       &ANIM_STATE_TIMED_CLIP},
      {"timed path: a shot 0.3 s before event 105", &ANIM_STATE_TIMED_PATH, 20, 0, 0.5f, 0, nullptr, nullptr},
      {"timed path: too close to event 105", &ANIM_STATE_TIMED_PATH, 20, 0, 0.55f, 0, nullptr,
       &ANIM_STATE_TIMED_PATH},
      {"timed path: move 18 is no shot start", &ANIM_STATE_TIMED_PATH, 18, 0, 0.5f, 0, nullptr,
       &ANIM_STATE_TIMED_PATH},
      {"step out: a shot", &ANIM_STATE_STEP_OUT, 17, 0, 0.5f, 0, nullptr, nullptr},
      {"step out: move 18 stays", &ANIM_STATE_STEP_OUT, 18, 0, 0.5f, 0, nullptr, &ANIM_STATE_STEP_OUT},
      {"walk-off: button 5 leaves", &ANIM_STATE_WALK_OFF, 0, 0, 0.5f, 1u << 5, nullptr, &ANIM_STATE_MOVE},
      {"walk-off: the stick turns", &ANIM_STATE_WALK_OFF, 0, 0.5f, 0.5f, 0, nullptr, &ANIM_STATE_WALK_OFF},
      {"move facing: no ball, back to the free state", &ANIM_STATE_MOVE_FACING, 0, 0, 0.5f, 0, nullptr,
       &ANIM_STATE_MOVE},
      {"move facing: button 5 keeps choosing", &ANIM_STATE_MOVE_FACING, 0, 0, 0.5f, 1u << 5, nullptr,
       &ANIM_STATE_MOVE_FACING},
      {"wait for partner: nobody to wait for", &ANIM_STATE_WAIT_FOR_PARTNER, 0, 0, 0.5f, 0, nullptr,
       &ANIM_STATE_MOVE},
  };
  GameType_SetState(GAME_STATE_LIVE);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r;
    r.Enter(c.desc);
    Anim_LoadStateParams(&r.state, nullptr);
    std::memset(r.state.params, 0, sizeof r.state.params);
    r.Words<ANIM_TURN_AND_LEAVE_WORDS>()->partner = c.desc == &ANIM_STATE_TURN_AND_LEAVE ? c.partner : nullptr;
    if (c.desc == &ANIM_STATE_TIMED_CLIP) r.Words<ANIM_TIMED_CLIP_WORDS>()->end_time = 1.0f;
    if (c.desc == &ANIM_STATE_CLIP_UNTIL_STICK) r.Words<ANIM_CLIP_UNTIL_STICK_WORDS>()->keep_team = 1;
    if (c.desc == &ANIM_STATE_STEP_OUT) r.Words<ANIM_STEP_OUT_WORDS>()->path_end = 1.0f;
    r.controller.requested_move = c.move;
    r.controller.stick_magnitude = c.stick;
    r.controller.buttons = c.buttons;
    r.player.layer_a->clip = window->Clip();
    r.player.layer_a->time = c.clip_time;
    r.player.layer_a->rate = 1.0f;
    r.Update();
    const ANIM_STATE_DESC* want = c.after ? c.after : Anim_GetMoveState(c.move);
    if (want == &StateMoves17) {  // the shot state, which an actor without the ball leaves at once
      EXPECT_EQ(r.state.desc, Settled(&ANIM_STATE_MOVE));
    } else {
      EXPECT_EQ(r.state.desc, Settled(want));
    }
    if (c.desc == &ANIM_STATE_TIMED_CLIP && c.move == 19) {
      EXPECT_EQ(r.Words<ANIM_TIMED_CLIP_WORDS>()->shot_seen, 1);
    }
  }
  GameType_ResetStates();
}

TEST(TransitionalStates, TimedClipFinishesAtWordZero) {
  static int32_t finished = 0;
  static const ANIM_STATE_DESC kTimed = {0x01000000u, nullptr, Anim_UpdateTimedClip,
                                         [](GAME_ACTOR*, const ANIM_CLIP*) { ++finished; }, nullptr};
  auto window = Clip();
  RIG r;
  r.Enter(&kTimed);
  ANIM_TIMED_CLIP_WORDS* w = r.Words<ANIM_TIMED_CLIP_WORDS>();
  *w = {};
  w->end_time = 0.5f;
  w->dx = 40.0f;
  w->path_start = 0.2f;
  w->path_end = 0.4f;
  r.player.layer_a->clip = window->Clip();
  r.player.layer_a->rate = 1.0f;
  struct STEP {
    float time, x;
    int32_t finished;
  } steps[] = {{0.1f, 0.0f, 0}, {0.3f, 20.0f, 0}, {0.45f, 40.0f, 0}, {0.5f, 40.0f, 1}};
  for (const STEP& s : steps) {
    r.player.layer_a->time = s.time;
    r.Update();
    EXPECT_NEAR(r.physics.position[0], s.x, 1e-3f) << s.time;
    EXPECT_EQ(finished, s.finished) << s.time;
  }
  // Played backwards the path never starts.
  RIG b;
  b.Enter(&kTimed);
  *b.Words<ANIM_TIMED_CLIP_WORDS>() = *w;
  b.Words<ANIM_TIMED_CLIP_WORDS>()->progress = 0.0f;
  b.player.layer_a->clip = window->Clip();
  b.player.layer_a->rate = -1.0f;
  b.player.layer_a->time = 0.3f;
  b.Update();
  EXPECT_EQ(b.physics.position[0], 0.0f);
}

TEST(TransitionalStates, BlendToSpotClosesInOverTheBlendTime) {
  // A clip without root travel: the solved start is the target itself.
  auto window = Clip();
  RIG r;
  r.Enter(&ANIM_STATE_BLEND_TO_SPOT);
  ANIM_BLEND_TO_SPOT_WORDS* w = r.Words<ANIM_BLEND_TO_SPOT_WORDS>();
  *w = {};
  w->target[0] = 100.0f;
  w->target[2] = -40.0f;
  w->target[3] = 1.0f;
  w->target_facing = 0x4000;
  w->blend_duration = 0.5f;
  r.player.layer_a->clip = window->Clip();
  r.player.layer_a->time = 0.25f;
  r.Update();
  EXPECT_NEAR(r.physics.position[0], 50.0f, 1e-3f);
  EXPECT_NEAR(r.physics.position[2], -20.0f, 1e-3f);
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), 0x2000);
  r.player.layer_a->time = 0.75f;  // past the blend time the spot is reached
  r.Update();
  EXPECT_NEAR(r.physics.position[0], 100.0f, 1e-3f);
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), 0x4000);
}

using match_fixture::MATCH_TEST;

TEST_F(MATCH_TEST, HoldBallExitLetsTheBallLooseOutsideLivePlay) {
  Start();
  Actor_AttachCollisionBodies(0);
  struct CASE {
    int32_t game_state;
    bool loose;
  } cases[] = {{9, true}, {GAME_STATE_LIVE, false}};
  for (const CASE& c : cases) {
    GAME_ACTOR* holder = Slot(Home(), 2);
    GameType_SetState(c.game_state);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, holder);
    ball->flags |= (1u << 25) | (1u << 26) | 1u;
    holder->body->flags |= ANIM_HOLD_BODY_FLAG;
    holder->body->priority = 900;
    holder->anim_state->state_flags = ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(holder, &ANIM_STATE_TIMED_PATH);
    Anim_SwitchState(holder, &ANIM_STATE_MOVE);
    EXPECT_EQ(ball->holder, c.loose ? nullptr : holder) << c.game_state;
    if (c.loose) {
      EXPECT_EQ(ball->state, 7);
      EXPECT_EQ(ball->last_holder, holder);
      EXPECT_EQ(ball->flags, 1u);
    }
    EXPECT_EQ(holder->body->flags & ANIM_HOLD_BODY_FLAG, 0u);
    EXPECT_EQ(holder->body->priority, 0);
    Ball_SetHolder(ball, nullptr);
  }
  GameType_ResetStates();
}

TEST_F(MATCH_TEST, ActionEntryWithTheBall) {
  Start();
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  for (int32_t state : {GAME_STATE_DEAD_BALL, 14, GAME_STATE_LIVE, 9}) {
    GameType_SetState(state);
    const int32_t expected = state == GAME_STATE_DEAD_BALL || state == 14;
    EXPECT_EQ(Anim_MayEnterAction(holder), expected) << state;
    EXPECT_EQ(Anim_MayEnterAction(other), 1) << state;
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  GameType_ResetStates();
}

}  // namespace transitional_states_test
