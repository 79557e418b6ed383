#include "gameplay/anim/courtside/single_clip_states.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/clip_writer.h"
#include "tests/support/game_type_fixture.h"

namespace single_clip_states_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

constexpr float kDt = 1.0f / 30.0f;
const ANIM_STATE_DESC kPlain = {0x01000000u};

// An actor with its own records; the root's last step is kDt.
struct RIG {
  PLAYER_ACTOR actor{};
  ANIM_STATE state{};
  ACTOR_CONTROLLER controller{};
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ACTOR_PHYSICS physics{};
  explicit RIG(int32_t kind = ACTOR_KIND_REFEREE) {
    actor.kind = kind;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.anim_player = &player;
    actor.physics = &physics;
    for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) player.pose[j].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    controller.user_slot = -1;
    state.desc = &State01I;
    physics.position[3] = 1.0f;
    Anim_ResetMoveSpring(&actor);
    GameTimer_InitRoot();
    GameTimer_StepRoot(kDt);
  }
  int32_t Locked() const { return state.state_flags & ANIM_STATE_MOVE_LOCK ? 1 : 0; }
  // In free movement: move 0's state hands on at once.
  bool Free() const { return state.desc == &ANIM_STATE_LOCOMOTION || state.desc == &ANIM_STATE_ACTION; }
};

class SINGLE_CLIP_TEST : public testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void SetUp() override {
    Util_GetGameRandomGenerator().Seed(77);
    GameType_SetState(GAME_STATE_LIVE);
    CourtEval_ResetCaptureRequests();
  }
  void TearDown() override {
    for (int32_t b = 0; b < 2; ++b)
      for (int32_t r = 0; r < 2; ++r) *Anim_GetSequenceClipTable(b, r) = {};
    for (ANIM_REF* cells : {ANIM_TWIN_CLIP_REFS, ANIM_HELD_LOOP_REFS})
      cells[0].animation = cells[1].animation = nullptr;
    for (ANIM_REF& r : ANIM_LANDING_REFS) r.animation = nullptr;
    ANIM_GREETING_REF.animation = ANIM_DRILL_WAIT_REF.animation = nullptr;
    Anim_SetSingleClipServices(nullptr);
    Anim_SetSeatedClipRandomPhase(0);
    GameType_ResetStates();
  }
  WINDOW_CLIP clip{Plain(31)};   // 1 s
  WINDOW_CLIP other{Plain(16)};  // 0.5 s
};

TEST_F(SINGLE_CLIP_TEST, TablesHoldTheGivenHashes) {
  EXPECT_EQ(ANIM_TWIN_CLIP_REFS[0].name_hash, 0x981fd827u);
  EXPECT_EQ(ANIM_TWIN_CLIP_REFS[1].name_hash, 0x0116899du);
  EXPECT_EQ(ANIM_HELD_LOOP_ROW.entries->ref->name_hash, 0x6e5a5584u);
  EXPECT_EQ(ANIM_HELD_LOOP_FREE_ROW.entries->ref->name_hash, 0x89324b10u);
  const uint32_t landing[ANIM_LANDING_KINDS] = {0u,          0x64c127e1u, 0xfdd5ea80u, 0x8eb6d508u, 0x8eb6d508u,
                                                0x8eb6d508u, 0x6e5a5584u, 0xb335f0edu, 0x1a63b69fu};
  for (int32_t k = 0; k < ANIM_LANDING_KINDS; ++k) EXPECT_EQ(ANIM_LANDING_REFS[k].name_hash, landing[k]) << k;
  EXPECT_EQ(ANIM_GREETING_REF.name_hash, 0xbfc93b3du);
  EXPECT_EQ(ANIM_DRILL_WAIT_REF.name_hash, 0xb0b56f66u);
  // The move table leads to the sequence and twin-clip states.
  EXPECT_EQ(Anim_GetMoveState(157), &ANIM_STATE_SEQUENCE_A);
  EXPECT_EQ(Anim_GetMoveState(158), &ANIM_STATE_SEQUENCE_B);
  EXPECT_EQ(Anim_GetMoveState(167), &ANIM_STATE_TWIN_CLIP);
  EXPECT_EQ(Anim_GetSequenceClipTable(2, 0), nullptr);
}

// An empty row, an index outside the table or a row whose animation is not
// loaded never plays: the actor is handed to free movement with the index
// reset to the state's own; a filled row plays from its start and the
// sequence update ends it past the row's end time.
TEST_F(SINGLE_CLIP_TEST, SequenceRowsPlayOrHandOverAtOnce) {
  struct CASE {
    int32_t state_b;
    int32_t index;
    int32_t filled;  // 0 empty, 1 the clip, 2 named but not loaded
    bool plays;
  } cases[] = {
      {0, 3, 0, false}, {1, 3, 0, false}, {0, 12, 1, false}, {1, -1, 1, false},
      {0, 4, 2, false}, {0, 4, 1, true},  {1, 9, 1, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state_b << " " << c.index << " " << c.filled);
    RIG r;
    ANIM_SEQUENCE_CLIP_TABLE* t = Anim_GetSequenceClipTable(c.state_b, 0);
    *t = {};
    if (c.filled && c.index >= 0 && c.index < ANIM_SEQUENCE_ROWS)
      t->rows[c.index] = {{c.filled == 1 ? 1u : 0x1234567u, c.filled == 1 ? clip.Clip() : nullptr}, 0.2f, 0.7f};
    if (c.filled && !(c.index >= 0 && c.index < ANIM_SEQUENCE_ROWS)) t->rows[0] = {{1u, clip.Clip()}, 0.2f, 0.7f};
    r.state.sequence_index = c.index;
    Anim_SwitchState(&r.actor, c.state_b ? &ANIM_STATE_SEQUENCE_B : &ANIM_STATE_SEQUENCE_A);
    if (!c.plays) {
      EXPECT_TRUE(r.Free());
      EXPECT_EQ(r.state.sequence_index, c.state_b);
      EXPECT_EQ(r.Locked(), 0);
      EXPECT_EQ(r.state.choice_table,
                c.state_b ? &ANIM_SEQUENCE_FALLBACK_B : &ANIM_SEQUENCE_FALLBACK_A_OTHER);
      continue;
    }
    EXPECT_EQ(r.state.desc, c.state_b ? &ANIM_STATE_SEQUENCE_B : &ANIM_STATE_SEQUENCE_A);
    EXPECT_EQ(r.Locked(), 1);
    EXPECT_EQ(r.player.layer_a->clip, clip.Clip());
    EXPECT_FLOAT_EQ(r.player.layer_a->time, 0.2f);
    EXPECT_GE(r.player.layer_a->rate, 0.9f);
    EXPECT_LT(r.player.layer_a->rate, 1.1f);
    EXPECT_EQ(r.state.saved_time, 0.7f);
    r.player.layer_a->time = 0.71f;
    r.state.desc->update(&r.actor);
    EXPECT_TRUE(r.Free());
  }
}

TEST_F(SINGLE_CLIP_TEST, TwinClipPlaysOneOfTwoOrHandsOver) {
  {
    RIG r;
    Anim_SwitchState(&r.actor, &ANIM_STATE_TWIN_CLIP);
    EXPECT_TRUE(r.Free()) << "no clip loaded: nothing to wait for";
  }
  ANIM_TWIN_CLIP_REFS[0].animation = clip.Clip();
  ANIM_TWIN_CLIP_REFS[1].animation = other.Clip();
  int32_t seen[2] = {0, 0};
  for (int32_t i = 0; i < 16; ++i) {
    RIG r;
    Anim_SwitchState(&r.actor, &ANIM_STATE_TWIN_CLIP);
    ASSERT_EQ(r.state.desc, &ANIM_STATE_TWIN_CLIP);
    EXPECT_EQ(r.Locked(), 1);
    EXPECT_EQ(r.player.layer_a->time, 0.0f);
    EXPECT_GE(r.player.layer_a->rate, 0.9f);
    EXPECT_LT(r.player.layer_a->rate, 1.15f);
    ++seen[r.player.layer_a->clip == clip.Clip() ? 0 : 1];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

// One band, one entry: re-selection keeps the entry that names the loop.
struct HELD_RIG : RIG {
  ANIM_CHOICE entries[2] = {};
  ANIM_CHOICE_BAND row = {0, 0.0f, 1.0f, entries, 1};
  ANIM_CHOICE_TABLE table = {&row, 0, 0, {nullptr, nullptr}, 1};
  HELD_RIG() : RIG(ACTOR_KIND_PLAYER) {
    entries[0] = entries[1] = {0, nullptr, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
    state.choice_table = &table;
    state.choice_row = &row;
    state.choice_entry = &entries[0];
  }
};

TEST_F(SINGLE_CLIP_TEST, HeldLoopKeepsThePhaseOfTheSameLoop) {
  ANIM_HELD_LOOP_REFS[0].animation = clip.Clip();
  ANIM_HELD_LOOP_REFS[1].animation = clip.Clip();
  for (const ANIM_STATE_DESC* d : {&ANIM_STATE_HELD_LOOP, &ANIM_STATE_HELD_LOOP_FREE}) {
    HELD_RIG r;
    Anim_SetClip(&r.actor, clip.Clip(), 0.42f, 1.07f);
    r.state.move_index = 99;
    Anim_SwitchState(&r.actor, d);
    EXPECT_EQ(r.state.desc, d);
    EXPECT_EQ(r.state.saved_entry, &r.entries[0]);
    EXPECT_EQ(r.state.move_index, 0);
    EXPECT_EQ(r.player.layer_a->clip, clip.Clip());
    EXPECT_FLOAT_EQ(r.player.layer_a->time, 0.42f);
    EXPECT_FLOAT_EQ(r.player.layer_a->rate, 1.07f);
    // Another clip playing: a random phase and rate.
    HELD_RIG q;
    Anim_SetClip(&q.actor, other.Clip(), 0.3f, 1.0f);
    Anim_SwitchState(&q.actor, d);
    EXPECT_EQ(q.player.layer_a->clip, clip.Clip());
    EXPECT_GE(q.player.layer_a->time, 0.0f);
    EXPECT_LT(q.player.layer_a->time, clip.Clip()->duration - 0.01f);
    EXPECT_GE(q.player.layer_a->rate, 0.85f);
    EXPECT_LT(q.player.layer_a->rate, 1.15f);
  }
}

TEST_F(SINGLE_CLIP_TEST, HeldLoopUpdatesByButtonStickAndEntry) {
  ANIM_HELD_LOOP_REFS[0].animation = clip.Clip();
  ANIM_HELD_LOOP_REFS[1].animation = clip.Clip();
  struct CASE {
    const ANIM_STATE_DESC* state;
    uint32_t buttons;
    float magnitude;
    bool entry_changed;
    bool stays;
    bool turns;
  } cases[] = {
      {&ANIM_STATE_HELD_LOOP, 0x20u, 0.51f, false, true, true},
      {&ANIM_STATE_HELD_LOOP, 0x20u, 0.5f, false, true, false},
      {&ANIM_STATE_HELD_LOOP, 0x00u, 0.0f, false, false, false},  // released: ends
      {&ANIM_STATE_HELD_LOOP_FREE, 0x00u, 0.51f, false, true, true},
      {&ANIM_STATE_HELD_LOOP_FREE, 0x00u, 0.5f, false, true, false},
      {&ANIM_STATE_HELD_LOOP, 0x20u, 0.0f, true, false, false},
      {&ANIM_STATE_HELD_LOOP_FREE, 0x00u, 0.0f, true, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttons << " " << c.magnitude << " " << c.entry_changed);
    HELD_RIG r;
    Anim_SwitchState(&r.actor, c.state);
    r.controller.buttons = c.buttons;
    r.controller.stick_magnitude = c.magnitude;
    r.controller.stick_angle = 0x4000;
    if (c.entry_changed) r.state.choice_entry = &r.entries[1];
    r.state.desc->update(&r.actor);
    EXPECT_EQ(r.state.desc == c.state, c.stays);
    if (!c.stays) {
      EXPECT_TRUE(r.Free());
      EXPECT_EQ(r.Locked(), 0);
    }
    const int32_t limit = static_cast<int32_t>(std::trunc(kDt * ANIM_HELD_LOOP_TURN_RATE));
    EXPECT_EQ(r.physics.facing, c.turns ? limit : 0);
  }
}

TEST_F(SINGLE_CLIP_TEST, SeatedClipPlaysTheFirstEntryPlainOrAtRandomPhase) {
  ANIM_REF cell = {1u, clip.Clip()};
  for (int32_t phase : {0, 1}) {
    HELD_RIG r;
    r.entries[0].ref = &cell;
    r.state.move_index = 152;
    Anim_SetSeatedClipRandomPhase(phase);
    Anim_SwitchState(&r.actor, &ANIM_STATE_SEATED_CLIP);
    EXPECT_EQ(r.state.move_index, 0);
    EXPECT_EQ(r.player.layer_a->clip, clip.Clip());
    if (!phase) {
      EXPECT_EQ(r.player.layer_a->time, 0.0f);
      EXPECT_EQ(r.player.layer_a->rate, 1.0f);
    } else {
      EXPECT_GE(r.player.layer_a->time, 0.1f * clip.Clip()->duration);
      EXPECT_LT(r.player.layer_a->time, 0.9f * clip.Clip()->duration);
      EXPECT_GE(r.player.layer_a->rate, 0.9f);
      EXPECT_LT(r.player.layer_a->rate, 1.1f);
    }
  }
}

// Kind 0 (and a kind outside the table) has no animation and hands over;
// the rate is 1.25 in live play, else 1.1; the kind-19 cue is base + 65.
TEST_F(SINGLE_CLIP_TEST, LandingPlaysTheKindsClip) {
  // Every cell filled: kind 0 still names none.
  for (ANIM_REF& cell : ANIM_LANDING_REFS) cell.animation = other.Clip();
  ANIM_LANDING_REFS[4].animation = clip.Clip();
  struct CASE {
    uint32_t kind;
    int32_t game_state;
    const ANIM_CLIP* expect;
    float rate;
  } cases[] = {
      {0, GAME_STATE_LIVE, nullptr, 0.0f},  {9, GAME_STATE_LIVE, nullptr, 0.0f},
      {1, GAME_STATE_LIVE, other.Clip(), 1.25f}, {4, 9, clip.Clip(), 1.1f},
      {8, GAME_STATE_LIVE, other.Clip(), 1.25f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind);
    RIG r;
    GameType_SetState(c.game_state);
    CourtEval_ResetCaptureRequests();
    Anim_StateParams<ANIM_SINGLE_CLIP_WORDS1>(&r.state)->word1 = c.kind;
    Anim_SwitchState(&r.actor, &ANIM_STATE_LANDING);
    EXPECT_EQ(CourtEval_GetLastCaptureRequest().channel, 19);
    EXPECT_EQ(CourtEval_GetLastCaptureRequest().interest, 65);
    if (!c.expect) {
      EXPECT_TRUE(r.Free());
      EXPECT_EQ(r.Locked(), 0);
      continue;
    }
    EXPECT_EQ(r.state.desc, &ANIM_STATE_LANDING);
    EXPECT_EQ(r.Locked(), 1);
    EXPECT_EQ(r.player.layer_a->clip, c.expect);
    EXPECT_FLOAT_EQ(r.player.layer_a->rate, c.rate);
  }
}

// A pair lead of two actors 100 cm apart along +z, the partner ahead.
struct PAIR_RIG : RIG {
  RIG partner;
  BODY_CONTACT_ROW row{};
  PAIR_RIG() : RIG(ACTOR_KIND_PLAYER) {
    partner.physics.position[2] = 100.0f;
    state.desc = &ANIM_STATE_PAIR_LEAD;
    *Anim_PairStateWords(&state) = {};
    BODY_CONTACT_WORDS* w = Words();
    w->placement[0] = 30.0f;
    w->event95_time = 1.0f;
    w->partner = &partner.actor;
    w->row = &row;
    controller.user_slot = 0;
    controller.stick_magnitude = 1.0f;
    player.layer_a->time = 0.7f;
  }
  BODY_CONTACT_WORDS* Words() { return &Anim_PairStateWords(&state)->contact; }
};

TEST_F(SINGLE_CLIP_TEST, PairLeadBreaksAwayOnlyPast120Degrees) {
  constexpr int32_t kDegree = 65536 / 360;
  struct CASE {
    int32_t angle;
    int32_t user_slot;
    uint32_t assist;
    uint32_t row_flags;
    int32_t ended;
    float magnitude;
    float clip_time;
    bool breaks;
  } cases[] = {
      {125 * kDegree, 0, 0, 0, 0, 1.0f, 0.7f, true},
      {-125 * kDegree, 0, 0, 0, 0, 1.0f, 0.7f, true},
      {119 * kDegree, 0, 0, 0, 0, 1.0f, 0.7f, false},
      {125 * kDegree, -1, 0, 0, 0, 1.0f, 0.7f, false},  // computer-controlled
      {125 * kDegree, 0, 1, 0, 0, 1.0f, 0.7f, false},   // an assist flag
      {125 * kDegree, 0, 0, 0x40, 0, 1.0f, 0.7f, false},
      {125 * kDegree, 0, 0, 0, 1, 1.0f, 0.7f, false},
      {125 * kDegree, 0, 0, 0, 0, 0.9f, 0.7f, false},
      {125 * kDegree, 0, 0, 0, 0, 1.0f, 0.6f, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.user_slot << " " << c.row_flags);
    PAIR_RIG r;
    r.row.flags = c.row_flags;
    r.Words()->ended = c.ended;
    r.controller.stick_angle = c.angle;
    r.controller.user_slot = c.user_slot;
    r.controller.assist_flags = c.assist;
    r.controller.stick_magnitude = c.magnitude;
    r.player.layer_a->time = c.clip_time;
    Anim_UpdatePairLead(&r.actor);
    EXPECT_EQ(r.Free(), c.breaks);
    EXPECT_NEAR(r.physics.position[0], 30.0f * kDt, 1e-4f) << "the path advances first";
  }
}

TEST_F(SINGLE_CLIP_TEST, PairTurnAwayHandsOverWithoutAClip) {
  for (int32_t user_slot : {-1, 0}) {
    PAIR_RIG r;
    r.state.desc = &ANIM_STATE_PAIR_LEAD_TURN;
    r.controller.user_slot = user_slot;
    r.controller.requested_move = 0;
    r.state.side_pose[0] = r.state.side_pose[1] = 5;
    r.Words()->turn_after = 1;
    Anim_FinishPairTurnAway(&r.actor, nullptr);
    EXPECT_TRUE(r.Free());
    EXPECT_EQ(r.state.side_pose[0], 0);
    EXPECT_EQ(r.state.side_pose[1], 0);
  }
}

// A computer-controlled actor turns away from the attacked basket (+z here)
// by the turn clip of the side it already leans to, found by name in the
// animation group.
TEST_F(SINGLE_CLIP_TEST, PairTurnAwayTurnsFromTheBasketByItsSide) {
  using namespace package_test;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  test_support::ResetResourceRegistry();
  Anim_RegisterClipHandlers();
  ITEM_PARTS items;
  for (uint32_t hash : {ANIM_PAIR_TURN_LEFT_HASH, ANIM_PAIR_TURN_RIGHT_HASH}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ClipWriter_Build(Plain(hash == ANIM_PAIR_TURN_LEFT_HASH ? 31 : 16), &bytes));
    items.push_back({Item(hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {}), bytes});
  }
  std::vector<uint8_t> file;
  ASSERT_TRUE(BuildAlignedPackage(items, &file));
  files.Add("turns.iff", file);
  KZSTATICCONTEXT context;
  std::vector<uint8_t> work(256 * 1024);
  ASSERT_EQ(LoadPackage(&context, ANIM_PACKAGE_GROUP_HASH, "turns.iff", &heap, &work), 1);
  const ANIM_CLIP* left = Anim_FindSingleActorAnim(ANIM_PAIR_TURN_LEFT_HASH, ANIM_PACKAGE_GROUP_HASH, 1);
  const ANIM_CLIP* right = Anim_FindSingleActorAnim(ANIM_PAIR_TURN_RIGHT_HASH, ANIM_PACKAGE_GROUP_HASH, 1);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  struct CASE {
    int32_t facing;
    const ANIM_CLIP* clip;
    int32_t target;
  } cases[] = {{0x9000, left, 0xC000}, {0x8000, left, 0xC000}, {0x7000, right, 0x4000}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.facing);
    PAIR_RIG r;
    r.state.desc = &ANIM_STATE_PAIR_LEAD_TURN;
    r.controller.user_slot = -1;
    Anim_TurnActorTo(&r.actor, c.facing);
    r.Words()->turn_after = 1;
    Anim_FinishPairTurnAway(&r.actor, nullptr);
    EXPECT_EQ(r.state.desc, &ANIM_STATE_PAIR_LEAD_TURN);
    EXPECT_EQ(r.Words()->turn_after, 0);
    EXPECT_EQ(r.player.layer_a->clip, c.clip);
    EXPECT_EQ(Anim_GetActorFacing(&r.actor) & 0xFFFF, c.target);
  }
  context.Unload();
  Anim_GetSingleActorHandler().Unlink();
  Anim_GetMultipleActorHandler().Unlink();
  Anim_GetPoseTableHandler().Unlink();
}

// However far the target facing, the pivot turns 30 degrees a second at
// most, carrying the actor about its partner; a requested move leaves.
TEST_F(SINGLE_CLIP_TEST, PairPivotTurnsAtMostThirtyDegreesPerSecond) {
  const int32_t limit = static_cast<int32_t>(std::trunc(kDt * ANIM_PAIR_PIVOT_TURN_RATE));
  struct CASE {
    int32_t target;
    float weight;
    int32_t turn;
  } cases[] = {{0x7000, 1.0f, limit}, {-0x7000, 1.0f, -limit}, {10, 1.0f, 10}, {0x7000, 0.01f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.target);
    PAIR_RIG r;
    r.state.desc = &ANIM_STATE_PAIR_PIVOT;
    ANIM_PAIR_STATE_WORDS* w = Anim_PairStateWords(&r.state);
    w->target_facing = c.target;
    w->pivot_weight = c.weight;
    Anim_UpdatePairPivot(&r.actor);
    EXPECT_EQ(static_cast<int16_t>(r.physics.facing), c.turn);
    EXPECT_EQ(static_cast<int16_t>(r.partner.physics.facing), c.turn);
    const float a = static_cast<float>(c.turn) * (6.2831855f / 65536.0f);
    // The actor stood 100 cm behind the partner: it swings round it.
    EXPECT_NEAR(r.physics.position[0], -100.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(r.physics.position[2], 100.0f - 100.0f * std::cos(a), 1e-3f);
  }
  PAIR_RIG r;
  r.state.desc = &ANIM_STATE_PAIR_PIVOT;
  r.state.state_flags = ANIM_STATE_MOVE_LOCK;
  Anim_PairStateWords(&r.state)->pivot_weight = 1.0f;
  r.controller.requested_move = 5;
  r.controller.on_state_switch = nullptr;
  Anim_UpdatePairPivot(&r.actor);
  EXPECT_NE(r.state.desc, &ANIM_STATE_PAIR_PIVOT) << "the move starts at once";
  EXPECT_EQ(r.physics.facing, 0);
}

TEST_F(SINGLE_CLIP_TEST, PairFollowFacingTurnsAtMostAQuarterTurnPerSecond) {
  const int32_t limit = static_cast<int32_t>(std::trunc(kDt * ANIM_PAIR_FOLLOW_TURN_RATE));
  for (int32_t target : {0x6000, -0x6000, 25}) {
    PAIR_RIG r;
    r.state.desc = &ANIM_STATE_PAIR_FOLLOW_FACING;
    Anim_PairStateWords(&r.state)->target_facing = target;
    Anim_UpdatePairFollowFacing(&r.actor);
    const int32_t want = target > limit ? limit : target < -limit ? -limit : target;
    EXPECT_EQ(static_cast<int16_t>(r.physics.facing), want) << target;
  }
}

TEST_F(SINGLE_CLIP_TEST, DrillWaitLoopsUntilSwitchedOut) {
  ANIM_DRILL_WAIT_REF.animation = clip.Clip();
  RIG r;
  Anim_SwitchState(&r.actor, &ANIM_STATE_DRILL_WAIT);
  EXPECT_EQ(r.Locked(), 1);
  EXPECT_EQ(r.player.layer_a->clip, clip.Clip());
  r.player.layer_a->time = 1.0f;
  r.state.desc->finish(&r.actor, clip.Clip());
  EXPECT_EQ(r.state.desc, &ANIM_STATE_DRILL_WAIT);
  EXPECT_EQ(r.player.layer_a->time, 0.0f);
  Anim_SwitchState(&r.actor, &kPlain);
  EXPECT_EQ(r.Locked(), 0);
}

// The greeting in a match: the enter turns by the pose match and posts its
// cue; the update lets go without the ball or outside live play, tries a
// pass or a facing turn by the requested move, and refreshes the holder
// timer unless the greeting hold is on top.
class SINGLE_CLIP_MATCH_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    a = Slot(Home(), 1);
    a->anim_state->state_flags = 0;
    GameType_SetState(GAME_STATE_LIVE);
    CourtEval_ResetCaptureRequests();
    calls = {};
    ANIM_SINGLE_CLIP_SERVICES sv{};
    sv.Ball_GetPoseMatchTurn = [](const GAME_ACTOR*, const ANIM_CLIP*, float t) { return t == 0.0f ? 0x300 : 0; };
    sv.Rules_RefreshHolderTimer = [](GAME_ACTOR*) { ++calls.timer; };
    sv.TeamAI_StartPass = [](GAME_ACTOR*) {
      ++calls.pass;
      return calls.pass_starts;
    };
    sv.Behavior_IsGreetingHoldOnTop = [](GAME_ACTOR*) { return calls.hold_on_top; };
    Anim_SetSingleClipServices(&sv);
    ANIM_GREETING_REF.animation = clip.Clip();
  }
  void TearDown() override {
    Anim_SetSingleClipServices(nullptr);
    ANIM_GREETING_REF.animation = nullptr;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    a->anim_state->state_flags = 0;
    *Anim_GetSequenceClipTable(0, 1) = {};
    MATCH_TEST::TearDown();
  }
  struct CALLS {
    int32_t timer, pass, pass_starts, hold_on_top;
  };
  static inline CALLS calls{};
  GAME_ACTOR* a = nullptr;
  WINDOW_CLIP clip{Plain(31)};
};

// A roster player plays the roster table; any other actor the other one.
TEST_F(SINGLE_CLIP_MATCH_TEST, SequenceTableFollowsTheRosterPlayer) {
  Anim_GetSequenceClipTable(0, 1)->rows[2] = {{1u, clip.Clip()}, 0.0f, 0.5f};
  a->anim_state->sequence_index = 2;
  Anim_SwitchState(a, &ANIM_STATE_SEQUENCE_A);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_SEQUENCE_A);
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  RIG r;
  r.state.sequence_index = 2;
  Anim_SwitchState(&r.actor, &ANIM_STATE_SEQUENCE_A);
  EXPECT_TRUE(r.Free()) << "the other actors' table is empty";
}

TEST_F(SINGLE_CLIP_MATCH_TEST, EnterPlaysWithThePoseMatchTurnAndPostsCue18) {
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  const int32_t before = Anim_GetActorFacing(a);
  Anim_SwitchState(a, &ANIM_STATE_GREETING);
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  EXPECT_EQ((Anim_GetActorFacing(a) - before) & 0xFFFF, 0x300);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().channel, 18);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().interest, Anim_GetActorCueBase(a) + 75);
}

TEST_F(SINGLE_CLIP_MATCH_TEST, UpdateLetsGoWithoutBallOrOutsideLivePlay) {
  struct CASE {
    bool ball;
    int32_t game_state;
    uint32_t word1_before, word1_after;
  } cases[] = {{false, GAME_STATE_LIVE, 0x203u, 0x003u}, {true, 9, 0x203u, 0x400u}};
  // Without locomotion sets the hand-on lands in ANIM_STATE_LOCOMOTION,
  // which keeps the words (the locomotion state's enter clears them).
  MultiAnim_SetLocomotionSets(nullptr);
  for (const CASE& c : cases) {
    Ball_SetHolder(Ball_GetCurrentBall(), c.ball ? a : nullptr);
    GameType_SetState(GAME_STATE_LIVE);
    Anim_SwitchState(a, &ANIM_STATE_GREETING);
    GameType_SetState(c.game_state);
    Anim_StateParams<ANIM_SINGLE_CLIP_WORDS1>(a->anim_state)->word1 = c.word1_before;
    Anim_UpdateGreeting(a);
    // The coast keeps the words; without its clip loaded it hands on at once.
    EXPECT_TRUE(a->anim_state->desc == &ANIM_STATE_COAST || a->anim_state->prev_desc == &ANIM_STATE_COAST);
    EXPECT_EQ(Anim_StateParams<ANIM_SINGLE_CLIP_WORDS1>(a->anim_state)->word1, c.word1_after);
    a->anim_state->state_flags = 0;
  }
}

TEST_F(SINGLE_CLIP_MATCH_TEST, UpdateTriesAPassByMoveAndRefreshesTheTimer) {
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  struct CASE {
    int32_t move;
    int32_t hold_on_top;
    int32_t pass_starts;
    int32_t passes, timers;
  } cases[] = {{5, 0, 1, 1, 1}, {16, 1, 0, 1, 0}, {18, 0, 1, 0, 1}, {0, 0, 1, 0, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.move);
    a->anim_state->state_flags = 0;
    Anim_SwitchState(a, &ANIM_STATE_GREETING);
    calls = {0, 0, c.pass_starts, c.hold_on_top};
    a->controller->requested_move = c.move;
    Anim_UpdateGreeting(a);
    EXPECT_EQ(calls.pass, c.passes);
    EXPECT_EQ(calls.timer, c.timers);
    EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_GREETING);
  }
  a->controller->requested_move = 0;
}

}  // namespace single_clip_states_test
