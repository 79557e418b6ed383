#include "gameplay/anim/action/action_input.h"
#include "gameplay/behavior/stack/behavior_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/action_rig.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/game_type_fixture.h"

namespace action_input_test {

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

struct RIG : action_rig::RIG {
  RIG() {
    actor.base_scale = 1.0f;
    w = LOCOMOTION_BLOCK{};
    w.hold_release_time = -1.0f;
  }
};

// The services a test installs; every test starts from none.
class ActionInput : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  ANIM_ACTION_INPUT_SERVICES services = {};
  void SetUp() override {
    Anim_SetActionInputServices(nullptr);
    GameTimer_InitRoot();
    Ball_ResetCurrentBall();
    Rules_ResetState();  // home on offence, attacking +z
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  }
  void TearDown() override {
    Anim_SetActionInputServices(nullptr);
    Anim_SetReleaseClipRows(nullptr);
    GameType_ResetStates();
    GameTimer_InitRoot();
    Ball_ResetCurrentBall();
  }
  void Install() { Anim_SetActionInputServices(&services); }
};

TEST_F(ActionInput, LineUpSpotKeepsTheStoredFacingOnCourtAndFacesBackOntoItOutside) {
  struct CASE {
    float x, z;
    int32_t facing;
  } cases[] = {
      {770.0f, 0.0f, 1234},      // inside the 15.24 margin
      {800.0f, 0.0f, -0x4000},   // beyond the +x sideline
      {-800.0f, 0.0f, 0x4000},   // beyond the -x sideline
      {0.0f, 1440.0f, 1234},     // beyond the end line, inside the margin
      {0.0f, 1500.0f, 0x8000},   // beyond the +z end line
      {0.0f, -1500.0f, 0},       // beyond the -z end line
      {800.0f, 1500.0f, 0x8000}  // a corner: the end line decides
  };
  for (const CASE& c : cases) {
    RIG r;
    r.At(c.x, c.z);
    r.w.measure[0].facing = 1234;
    r.w.active.flags = 0x60u;
    EXPECT_EQ(Anim_FaceLineUpSpot(&r.actor), c.facing) << c.x << ", " << c.z;
    EXPECT_EQ(r.w.active.flags, 0x60u) << "the line-up mode leaves the style bits";
  }
  // A line-up behaviour's facing comes first.
  services.Behavior_GetLineUpFacing = [](const GAME_ACTOR*, int32_t* f) {
    *f = 777;
    return 1;
  };
  Install();
  RIG r;
  r.At(800.0f, 0.0f);
  EXPECT_EQ(Anim_FaceLineUpSpot(&r.actor), 777);
}

TEST_F(ActionInput, StickAwayFromBasketAllowsMoreUnderModeThree) {
  struct CASE {
    int32_t stick_degrees, mode, away;
  } cases[] = {{90, 1, 1}, {90, 3, 0}, {80, 1, 0}, {100, 3, 1}, {-90, 0, 1}, {-90, 3, 0}};
  for (const CASE& c : cases) {
    RIG r;  // at centre court: the basket is straight along +z
    r.controller.stick_angle = c.stick_degrees * 65536 / 360;
    r.state.facing_mode = c.mode;
    EXPECT_EQ(Anim_IsStickAwayFromBasket(&r.actor), c.away) << c.stick_degrees << " under mode " << c.mode;
  }
}

TEST_F(ActionInput, HalfTurnModeTurnsAtMostAQuarterTurnPerCall) {
  for (int32_t facing = 0; facing < 65536; facing += 997) {
    RIG r;
    r.physics.facing = facing;
    r.w.measure[0].facing = 10;
    const int32_t wanted = Anim_FaceTowardBasketHalfTurn(&r.actor);
    EXPECT_LE(std::abs(Short(wanted - facing)), 0x4000) << facing;
  }
  struct CASE {
    int32_t facing, stored_difference, result;
  } cases[] = {
      {0x6000, 0, 0x2000},     // a quarter of the way back
      {0x1000, 0, 0},          // within reach: straight at the basket
      {0x8000, 100, -0x4000},  // facing away: the stored difference picks the side
      {0x8000, -100, 0x4000},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.physics.facing = c.facing;
    r.w.measure[0].facing = c.stored_difference;
    r.w.active.flags = 0x60u;
    EXPECT_EQ(Short(Anim_FaceTowardBasketHalfTurn(&r.actor)), c.result) << c.facing;
    EXPECT_EQ(r.w.active.flags, 0x0Cu) << "style bits 2 and 3 set, 5 and 6 cleared";
  }
  // An inbound receiver off the middle faces along the court.
  RIG r;
  BEHAVIOR_STACK stack{};
  r.actor.behavior_stack = &stack;
  Behavior_Push(&r.actor, &Behavior_AssignmentPositioning);
  r.At(200.0f, 0.0f);
  EXPECT_EQ(Anim_FaceTowardBasketHalfTurn(&r.actor), -0x4000);
  r.At(50.0f, 0.0f);  // near the middle: the basket
  EXPECT_EQ(Anim_FaceTowardBasketHalfTurn(&r.actor), static_cast<int32_t>(Util_Atan2Angle16(-50.0f, 1274.445f)));
}

TEST_F(ActionInput, FacingModeTableAnswersTheFilledModes) {
  services.Rules_GetRestartPoint = [](float out[4]) {
    out[0] = 100.0f, out[1] = 0.0f, out[2] = 0.0f, out[3] = 1.0f;
    return 1;
  };
  services.Actor_GetHeldFacing = [](GAME_ACTOR*) { return 4321; };
  struct CASE {
    int32_t mode;
    int32_t facing;
  } cases[] = {
      {4, 0},       // the offence basket straight ahead
      {5, 0x4000},  // the restart point along +x
      {8, 0},       // no team: the basket it attacks is the home one
      {9, 4321},
      {12, 99},     // on court: the stored facing
      {0, 555},     // an empty mode keeps the facing
      {17, 555},
  };
  Install();
  for (const CASE& c : cases) {
    RIG r;
    r.physics.facing = 555;
    r.w.measure[0].facing = 99;
    EXPECT_EQ(Short(MultiAnim_GetModeFacing(&r.actor, c.mode)), c.facing) << "mode " << c.mode;
  }
  Anim_SetActionInputServices(nullptr);
  RIG r;
  r.physics.facing = 555;
  EXPECT_EQ(Anim_FaceRestartPoint(&r.actor), 555) << "no restart point: the facing stays";
  EXPECT_EQ(Anim_FaceHeldFacing(&r.actor), 555);
}

TEST_F(ActionInput, DistanceToPlay) {
  RIG r;
  EXPECT_EQ(Anim_GetDistanceToPlay(nullptr, &r.actor), 30480.0f) << "no ball record anywhere";
  RIG holder;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, &holder.actor);
  ball->position[0] = 300.0f;
  ball->position[2] = 400.0f;
  EXPECT_FLOAT_EQ(Anim_GetDistanceToPlay(nullptr, &r.actor), 500.0f);
  EXPECT_EQ(Anim_GetPlayHolder(nullptr, &r.actor), &holder.actor);
  ball->state = 3;  // a shot: the distance to the attacked basket
  EXPECT_FLOAT_EQ(Anim_GetDistanceToPlay(nullptr, &holder.actor), 1274.445f);
  EXPECT_EQ(Anim_IsBallInShotOrLoose(&r.actor), 1);
  Ball_ResetCurrentBall();
  EXPECT_EQ(Anim_IsBallInShotOrLoose(&r.actor), 0);
}

TEST_F(ActionInput, StepCorrection) {
  clip_fixture::WINDOW_CLIP clip([] {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
    return d;
  }());
  static const ANIM_CLIP* step_clip;
  step_clip = clip.Clip();
  services.MultiAnim_GetRecordClip = [](const LOCOMOTION_ENTRY*, float* start) {
    *start = 0.0f;
    return step_clip;
  };
  services.MultiAnim_GetStepEndTime = [](GAME_ACTOR*, const LOCOMOTION_BLOCK*, int32_t) { return 1.0f; };
  LOCOMOTION_ENTRY primary = {};
  struct CASE {
    const char* name;
    int32_t with_clip;
    uint32_t flags;
    float target_z;
    int32_t facing;
    float expected[4];
    uint32_t flags_after;
    int32_t turn;
  } cases[] = {
      {"bit 1 clear: nothing", 0, 0x1u, 50.0f, 0, {0, 0, 50, 1}, 0x1u, 0},
      {"on the target: no direction, velocity 0", 0, 0x3u, 0.0f, 0, {0, 1, 0, 0}, 0x3u, 0},
      {"ahead without root motion", 0, 0x3u, 100.0f, 0x1000, {0, 1, 100, 0}, 0x3u, -0x1000},
      {"too far to correct", 0, 0x3u, 400.0f, 0, {0, 0, 0, 0}, 0x0u, 0},
      {"the root path ends on the target", 1, 0x3u, 100.0f, 0, {0, 0.7f, 0, 0}, 0x3u, 0},
  };
  for (const CASE& c : cases) {
    ANIM_ACTION_INPUT_SERVICES s = {};
    if (c.with_clip) s = services;
    Anim_SetActionInputServices(&s);
    RIG r;
    r.physics.facing = c.facing;
    r.w.active.entry = &primary;
    r.w.active.flags = c.flags;
    r.w.glide[2] = c.target_z;
    r.w.glide[3] = 1.0f;
    const int32_t turn = Anim_PlanStepCorrection(&r.w, &r.actor);
    EXPECT_EQ(Short(turn), c.turn) << c.name;
    EXPECT_EQ(r.w.active.flags, c.flags_after) << c.name;
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(r.w.glide[i], c.expected[i], 1e-4f) << c.name << " word " << i;
  }
}

TEST_F(ActionInput, ValueBandPick) {
  const ANIM_CLIP* some = reinterpret_cast<const ANIM_CLIP*>(&services);  // only tested for null
  const ANIM_VALUE_BAND_ENTRY low = {0.0f, 0.3f, 0, 0x100u, some};
  const ANIM_VALUE_BAND_ENTRY mid = {0.3f, 0.6f, 0, 0x100u | ANIM_BAND_NOT_TURNING, some};
  const ANIM_VALUE_BAND_ENTRY boosted = {0.6f, 1.0f, 0, 0x200u, some};
  const ANIM_VALUE_BAND_ENTRY tight = {0.7f, 0.8f, 0, 0x100u | ANIM_BAND_NO_MARGIN, some};
  const ANIM_VALUE_BAND_ENTRY loose = {0.7f, 0.8f, 0, 0x100u, some};
  const ANIM_VALUE_BAND_ENTRY* list[] = {&low, &mid, &boosted, nullptr};
  const ANIM_VALUE_BAND_ENTRY* empty[] = {nullptr};
  static int32_t boost, doubled;
  services.MultiAnim_GetBoostLevel = [](GAME_ACTOR*) { return boost; };
  services.MultiAnim_IsDoubleInputHeld = [](GAME_ACTOR*) { return doubled; };
  Install();
  struct CASE {
    const char* name;
    float value;
    int32_t boost, doubled, mode, committed;
    const ANIM_VALUE_BAND_ENTRY* preferred;
    const ANIM_VALUE_BAND_ENTRY* const* list;
    const ANIM_VALUE_BAND_ENTRY* result;
  } cases[] = {
      {"the band holding the value", 0.5f, 0, 0, 0, 0, nullptr, list, &mid},
      {"nothing fits: the first entry, never null", 0.95f, 0, 0, 0, 0, nullptr, list, &low},
      {"boosted: raised to 0.9 at level 1", 0.5f, 1, 0, 0, 0, nullptr, list, &boosted},
      {"both inputs held: level 0", 0.5f, 1, 1, 0, 0, nullptr, list, &mid},
      {"the preferred entry within its margin", 0.82f, 0, 0, 0, 0, &loose, list, &loose},
      {"no margin: the list decides", 0.25f, 0, 0, 0, 0, &tight, list, &low},
      {"refused while turning", 0.5f, 0, 0, 2, 1, nullptr, list, nullptr},
      {"mode 2 without a commitment", 0.5f, 0, 0, 2, 0, nullptr, list, &mid},
      {"an empty list", 0.5f, 0, 0, 0, 0, nullptr, empty, nullptr},
  };
  for (const CASE& c : cases) {
    RIG r;
    LOCOMOTION_ENTRY primary = {};
    r.w.active.entry = &primary;
    r.w.active.kind = c.committed ? 0 : 1;
    boost = c.boost;
    doubled = c.doubled;
    EXPECT_EQ(Anim_PickEntryByValueBand(&r.actor, c.mode, c.value, c.list, c.preferred), c.result) << c.name;
  }
}

TEST_F(ActionInput, InputRowsAndTheirDefaultCallback) {
  const STICK_GESTURE_PATTERN* rows = Anim_GetActionInputRows();
  const uint16_t sequences[] = {0xa001, 0xa002, 0xa008, 0xa020, 0xa080};
  for (int32_t i = 0; i < 5; ++i) {
    const STICK_GESTURE_PATTERN& row = rows[31 + i];
    EXPECT_EQ(row.stages[0], sequences[i]);
    EXPECT_EQ(row.stages[1], 0);
    EXPECT_EQ(row.window, 0.5f);
    EXPECT_EQ(row.threshold, 1.0f);
    EXPECT_EQ(row.reserved, 1u);
    EXPECT_EQ(row.callback, i == 0 ? &Anim_ReleaseHeldAction : &Anim_ReleaseHeldTurn);
  }
  EXPECT_EQ(Anim_GetIdleInputRow()->window, 0.3f);
  EXPECT_EQ(Anim_GetIdleInputRow()->reserved, 32u);
}

// The pending move is taken only while none is pending; a served active
// entry lacking the move's tags marks 0x8000; 0x1000 is always released.
TEST_F(ActionInput, SetPendingMoveKeepsAPendingMoveAndMarksARepick) {
  LOCOMOTION_ENTRY plain = {};
  plain.flags_b = 0x1000u;  // served, no tags of the moves below
  LOCOMOTION_ENTRY carrying = plain;
  carrying.flags_b = 0xfff000u;
  carrying.flags_a = 0xffffffffu;
  struct CASE {
    const char* name;
    uint32_t pending, input;
    const LOCOMOTION_ENTRY* entry;
    uint32_t want_pending, want_flags;
  } cases[] = {
      {"both 12 and 13 dropped", 0xABCD0000u, 0x3005u, nullptr, 0xABCD0005u, 0x6FFFu},
      {"one of them kept", 0, 0x1005u, nullptr, 0x1005u, 0x6FFFu},
      {"a pending move stays", 0x7u, 0x1005u, nullptr, 0x7u, 0x6FFFu},
      {"served entry lacks the tags", 0, 0x20u, &plain, 0x20u, 0xEFFFu},
      {"served entry carries them", 0, 0x20u, &carrying, 0x20u, 0x6FFFu},
  };
  for (const CASE& c : cases) {
    RIG r;
    STICK_GESTURE_PATTERN row = {};
    r.w.active.flags = 0xFFFFu;
    r.w.active.entry = c.entry;
    r.w.pending_move = c.pending;
    row.reserved = c.input;
    MultiAnim_SetPendingMove(&r.actor, &row);
    EXPECT_EQ(r.w.pending_move, c.want_pending) << c.name;
    EXPECT_EQ(r.w.active.flags, c.want_flags) << c.name;
  }
  RIG outside;
  outside.state.desc = &ANIM_STATE_MOVE;
  STICK_GESTURE_PATTERN row = {};
  row.reserved = 5;
  MultiAnim_SetPendingMove(&outside.actor, &row);
  EXPECT_EQ(outside.w.pending_move, 0u);
}

TEST_F(ActionInput, UpdateActionInputHoldsAndReleases) {
  static int32_t held;
  static GAME_ACTOR* first_situation_player;
  services.Presentation_IsSlotEntryActive = [](int32_t, int32_t column) { return column == 0 ? held : 0; };
  services.Rules_GetSituationPlayer = [](int32_t i) { return i == 0 ? first_situation_player : nullptr; };
  Install();
  GameTimer_SetRootSeconds(10.0f);
  LOCOMOTION_SET open = {nullptr, 0, 0x80000001u, 0};
  struct CASE {
    const char* name;
    int32_t user, state, held, bit29, kind, is_situation_player;
    uint32_t flags_after;
    float release_after;
  } cases[] = {
      {"held: bit 12 and a release time", 0, 10, 1, 0, 1, 0, ANIM_ACTION_INPUT_HELD, 10.5f},
      {"released: no release time", 0, 10, 0, 0, 1, 0, 0, -1.0f},
      {"released but kept by the open action", 0, 10, 0, 1, 3, 0, ANIM_ACTION_INPUT_HELD | (1u << 29), -1.0f},
      {"released with bit 29 but not a kept kind", 0, 10, 0, 1, 1, 0, 1u << 29, -1.0f},
      {"computer control: only bit 12 cleared", -1, 10, 1, 0, 1, 0, 0, 3.0f},
      {"game state 8, first situation player", 0, 8, 1, 0, 1, 1, 0, 3.0f},
      {"game state 8, another player", 0, 8, 1, 0, 1, 0, ANIM_ACTION_INPUT_HELD, 10.5f},
      {"another game state", 0, 9, 1, 0, 1, 0, 0, 3.0f},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.controller.user_slot = c.user;
    GameType_SetState(c.state);
    held = c.held;
    first_situation_player = c.is_situation_player ? &r.actor : nullptr;
    r.w.active.kind = c.kind;
    r.w.active.set = &open;
    r.w.active.flags = ANIM_ACTION_INPUT_HELD | (c.bit29 ? 1u << 29 : 0u);
    r.w.hold_release_time = c.user == -1 || c.state != 10 ? 3.0f : -1.0f;
    if (c.state == 8) r.w.hold_release_time = c.is_situation_player ? 3.0f : -1.0f;
    Anim_UpdateActionInput(&r.actor);
    EXPECT_EQ(r.w.active.flags, c.flags_after) << c.name;
    EXPECT_EQ(r.w.hold_release_time, c.release_after) << c.name;
  }
}

TEST_F(ActionInput, ReleaseCallbacks) {
  GameTimer_SetRootSeconds(10.0f);
  LOCOMOTION_ENTRY primary = {};
  LOCOMOTION_SET open = {nullptr, 0, 0x80000001u, 0};
  struct CASE {
    const char* name;
    int32_t turn;  // 0: the action callback
    int32_t kind;
    int32_t open_secondary;
    float release_time;
    int32_t turn_gap;
    int32_t held_after;
    float release_after;
  } cases[] = {
      {"action: kept kind, time passed", 0, 3, 1, 9.0f, 0, 0, -1.0f},
      {"action: committed, not kept", 0, 0, 0, 9.0f, 0, 1, 9.0f},
      {"action: not committed", 0, 1, 0, 9.0f, 0, 0, 9.0f},
      {"action: before the release time", 0, 1, 0, 11.0f, 0, 1, 11.0f},
      {"turn: committed", 1, 0, 0, 9.0f, 100, 0, 9.0f},
      {"turn: not committed, small turn", 1, 1, 0, 9.0f, 10923, 1, 9.0f},
      {"turn: not committed, large turn", 1, 1, 0, 9.0f, 10924, 0, 9.0f},
      {"turn: before the release time", 1, 0, 0, 11.0f, 0, 1, 11.0f},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.w.active.entry = &primary;
    r.w.active.set = c.open_secondary ? &open : nullptr;
    r.w.active.kind = c.kind;
    r.w.active.flags = ANIM_ACTION_INPUT_HELD;
    r.w.pending_move = 0x12345678u;
    r.w.hold_release_time = c.release_time;
    r.w.measure[0].direction = c.turn_gap;
    if (c.turn)
      Anim_ReleaseHeldTurn(&r.actor, nullptr);
    else
      Anim_ReleaseHeldAction(&r.actor, nullptr);
    EXPECT_EQ((r.w.active.flags & ANIM_ACTION_INPUT_HELD) != 0, c.held_after != 0) << c.name;
    EXPECT_EQ(r.w.hold_release_time, c.release_after) << c.name;
    EXPECT_EQ(r.w.pending_move, 0x12340000u) << c.name;
  }
}

TEST_F(ActionInput, PairTurnFollowsTheStickWithinTheFrameLimit) {
  const ANIM_STATE_DESC pair_state = {0x02000000u};
  RIG holder, partner;
  partner.state.desc = &pair_state;
  holder.state.desc = &pair_state;
  Anim_StateParams<ANIM_PAIR_HOLD_WORDS>(&holder.state)->partner = &partner.actor;
  holder.At(0.0f, 100.0f);
  holder.physics.velocity[2] = 1.0f;  // moving along +z
  holder.controller.stick_angle = 0x4000;
  Ball_SetHolder(Ball_GetCurrentBall(), &holder.actor);

  Anim_TurnPairWithStick(&holder.actor, 1.0f);  // frame step 0: m = 0
  EXPECT_EQ(holder.physics.facing, 0);
  EXPECT_EQ(partner.physics.facing, 0);
  EXPECT_FLOAT_EQ(holder.physics.position[2], 100.0f);

  GameTimer_StepRoot(1.0f / 30.0f);
  const int32_t m = static_cast<int32_t>(1.0f * 8192.0f * GameTimer_GetLastStep());
  Anim_TurnPairWithStick(&holder.actor, 1.0f);
  EXPECT_EQ(Short(holder.physics.facing), m);
  EXPECT_EQ(Short(partner.physics.facing), m);
  const float a = static_cast<float>(m) * KZANGLE_TO_RADIANS;
  EXPECT_NEAR(holder.physics.position[0], 100.0f * std::sin(a), 1e-3f);
  EXPECT_NEAR(holder.physics.position[2], 100.0f * std::cos(a), 1e-3f);

  partner.state.desc = &ANIM_STATE_ACTION;  // not a pair state: nothing
  Anim_TurnPairWithStick(&holder.actor, 1.0f);
  EXPECT_EQ(Short(holder.physics.facing), m);
  Ball_ResetCurrentBall();
}

TEST_F(ActionInput, PartnerReleaseClip) {
  clip_fixture::WINDOW_CLIP a(clip_fixture::Plain(2)), b(clip_fixture::Plain(2));
  ANIM_RELEASE_CLIP_ROW rows[ANIM_RELEASE_CLIP_ROWS] = {};
  rows[2].reference_a.animation = a.Clip();
  rows[2].reference_b.animation = b.Clip();
  rows[2].flags = 0x20u;
  Anim_SetReleaseClipRows(rows);
  static GAME_ACTOR* marked;
  services.Behavior_GetMarkedActor = [](const GAME_ACTOR*) { return marked; };
  Install();
  struct CASE {
    const char* name;
    uint32_t record_flags;
    int32_t stick_degrees, use_a;
    const ANIM_CLIP* clip;
  } cases[] = {
      {"stick away, reference B", 0x20u, 110, 0, b.Clip()},
      {"stick away, reference A", 0x20u, -110, 1, a.Clip()},
      {"stick at 90 degrees", 0x20u, 90, 0, nullptr},
      {"no release flag bit 6", 0x60u, 110, 0, nullptr},
      {"no row of the record's bits", 0x10u, 110, 0, nullptr},
  };
  for (const CASE& c : cases) {
    RIG actor, partner, holder;
    partner.At(0.0f, -100.0f);  // the actor is along +z of the partner
    partner.controller.stick_angle = c.stick_degrees * 65536 / 360;
    Ball_SetHolder(Ball_GetCurrentBall(), &holder.actor);
    marked = &holder.actor;
    const ANIM_PAIR_CLIP_RECORD record = {c.record_flags};
    ANIM_PARTNER_RELEASE_WORDS* w = Anim_StateParams<ANIM_PARTNER_RELEASE_WORDS>(&actor.state);
    w->partner = &partner.actor;
    w->record = &record;
    w->use_reference_a = c.use_a;
    EXPECT_EQ(Anim_PickPartnerReleaseClip(&actor.actor), c.clip) << c.name;
    Ball_ResetCurrentBall();
  }
}

TEST_F(ActionInput, OffBallFacingCase) {
  Install();
  RIG actor, holder;
  EXPECT_EQ(Anim_GetOffBallFacingCase(&actor.actor), 0) << "no ball record";
  Ball_SetHolder(Ball_GetCurrentBall(), &holder.actor);
  EXPECT_EQ(Anim_GetOffBallFacingCase(&holder.actor), 0) << "the holder";
  actor.actor.kind = ACTOR_KIND_REFEREE;
  EXPECT_EQ(Anim_GetOffBallFacingCase(&actor.actor), 1);
  actor.actor.kind = ACTOR_KIND_PLAYER;  // without a team: on defence
  EXPECT_EQ(Anim_GetOffBallFacingCase(&actor.actor), 0);
  GameMode_SetOverrideEnabled(1);
  CourtEval_GetDrillBlock()->flags = DRILL_FLAG_SPOT_2;
  EXPECT_EQ(Anim_GetOffBallFacingCase(&actor.actor), 1) << "bit 2 of the drill's flag word";
  CourtEval_GetDrillBlock()->flags = 0;
  GameMode_SetOverrideEnabled(0);
  holder.state.flag_word1 = 0x2000u;
  actor.At(0.0f, 1200.0f);
  EXPECT_EQ(Anim_GetOffBallFacingCase(&actor.actor), 1) << "near the basket against a marked holder";
  actor.At(0.0f, 1000.0f);
  EXPECT_EQ(Anim_GetOffBallFacingCase(&actor.actor), 0);
  Ball_ResetCurrentBall();
}

class ActionInputMatch : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    Anim_SetActionInputServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(ActionInputMatch, PressureDefenderBySlotSetting) {
  Start();
  static int32_t setting, extra[5];
  ANIM_ACTION_INPUT_SERVICES services = {};
  services.Team_GetSlotDefenceSetting = [](const TEAM_GAME_RECORD*, int32_t slot) { return slot == 1 ? setting : 0; };
  services.Main_GetGamePlayerSlot = [](const GAME_ACTOR*) { return 3; };
  services.Main_GetGamePlayerExtra = [](int32_t side, int32_t slot) {
    return side == 0 && slot == 3 ? static_cast<const int32_t*>(extra) : nullptr;
  };
  Anim_SetActionInputServices(&services);
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_ACTOR* attacker = Slot(Home(), 1);
  CourtEval_GetTeamControl(Away())->assigned_opponents[1] = attacker;
  CourtEval_GetTeamControl(Home())->assigned_opponents[1] = defender;
  struct CASE {
    const char* name;
    int32_t setting, extra5, user;
    int32_t pressure;
  } cases[] = {
      {"setting 1", 1, 2, -1, 1},
      {"setting 2", 2, 0, -1, 1},
      {"setting 2 against a match setting 2", 2, 2, -1, 0},
      {"another setting", 3, 0, -1, 0},
      {"a user in control mode 0", 1, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    setting = c.setting;
    extra[4] = c.extra5;
    defender->controller->user_slot = c.user;
    defender->controller->mode = 0;
    EXPECT_EQ(Anim_IsPressureDefender(defender), c.pressure) << c.name;
  }
  defender->controller->user_slot = -1;
  setting = 1;
  EXPECT_EQ(Anim_IsPressureDefender(attacker), 0) << "the offence";
  CourtEval_GetTeamControl(Away())->assigned_opponents[1] = nullptr;
  EXPECT_EQ(Anim_IsPressureDefender(defender), 0) << "no opponent";
}

}  // namespace action_input_test
