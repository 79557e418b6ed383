#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/choice_routines.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/clip_fixture.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace choice_routines_test {

TEST(ChoiceRoutines, SignedBlendEndsAtZeroAndOne) {
  for (const float x : {0.0f, 0.25f, 0.5f, 1.0f}) {
    EXPECT_EQ(Anim_SignedBlend(-1.0f, x), 0.0f) << x;
    EXPECT_EQ(Anim_SignedBlend(1.0f, x), 1.0f) << x;
  }
  EXPECT_FLOAT_EQ(Anim_SignedBlend(-0.5f, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Anim_SignedBlend(0.5f, 0.5f), 0.75f);
}

TEST(ChoiceRoutines, RowByAngleTakesTheNearestCentreOfTheWindowsHoldingTheAngle) {
  const ANIM_ANGLE_ROW front{{}, 0xe000, 0x2000, 0x0000};       // wraps through 0
  const ANIM_ANGLE_ROW right{{}, 0x1000, 0x5000, 0x3000};
  const ANIM_ANGLE_ROW everywhere{{}, 0x7000, 0x7000, 0x8000};  // start = end: whole circle
  const ANIM_ANGLE_ROW* const rows[] = {&front, &right, nullptr};
  const ANIM_ANGLE_ROW* const with_all[] = {&front, &right, &everywhere, nullptr};
  struct CASE {
    const ANIM_ANGLE_ROW* const* rows;
    int32_t a;
    const ANIM_ANGLE_ROW* picked;
  } cases[] = {
      {rows, 0xf000, &front},       {rows, 0x1000, &front}, {rows, 0x1800, &front},  // ties keep the first
      {rows, 0x1a00, &right},       {rows, 0x8000, nullptr}, {with_all, 0x8000, &everywhere},
      {with_all, 0x10000, &front},  // the angle is taken modulo a turn
  };
  for (const CASE& c : cases) EXPECT_EQ(Anim_PickRowByAngle(c.a, c.rows), c.picked) << std::hex << c.a;
  EXPECT_EQ(Anim_PickRowByAngle(0, nullptr), nullptr);
}

TEST(ChoiceRoutines, ThreeAngleMatchLimits) {
  const ANIM_ANGLE_OFFSETS row{{0x1000, 0x2000, -0x1000}};
  // a' = a - 0x1000; the three tests are 12743, 8192 and 7282 wide.
  EXPECT_EQ(Anim_MatchesThreeAngles(0x1000, 1, &row, 0, 0x2000, -0x1000), 1);
  EXPECT_EQ(Anim_MatchesThreeAngles(0x1000, 1, &row, 12743, 0x2000, -0x1000), 1);
  EXPECT_EQ(Anim_MatchesThreeAngles(0x1000, 1, &row, 12744, 0x2000, -0x1000), 0);
  EXPECT_EQ(Anim_MatchesThreeAngles(0x1000, 1, &row, 0, 0x2000 + 8193, -0x1000), 0);
  EXPECT_EQ(Anim_MatchesThreeAngles(0x1000, 1, &row, 0, 0x2000, -0x1000 - 7283), 0);
  // Mirrored: the offsets change sign.
  EXPECT_EQ(Anim_MatchesThreeAngles(-0x1000, -1, &row, 0, -0x2000, 0x1000), 1);
}

TEST(ChoiceRoutines, FiltersBuildValueAndMask) {
  struct SIDE {
    int32_t c, d, s1, s2;
    uint32_t value, mask;
  } sides[] = {
      {1, 0, 0, 0, 0x40, 0xc0},        {2, 0, 1, 0, 0xc1, 0xc1}, {0, 1, 0, 1, 0x0a, 0xca},
      {0, 2, 1, 1, 0x12, 0xd2},        {0, 3, 0, 0, 0x20, 0xe0}, {0, 9, 0, 0, 0x04, 0xc4},
  };
  for (const SIDE& c : sides) {
    uint32_t v = 99, m = 99;
    Anim_BuildSideFilter(&v, &m, c.c, c.d, c.s1, c.s2);
    EXPECT_EQ(v, c.value) << c.c << " " << c.d;
    EXPECT_EQ(m, c.mask) << c.c << " " << c.d;
  }
  struct ROLE {
    int32_t a, b, ok;
    uint32_t bits;
  } roles[] = {{0, 1, 1, (1u << 15) | (1u << 13)}, {1, 2, 1, (1u << 16) | (1u << 14)}, {0, 0, 0, 0},
               {0, 3, 0, 0},                       {2, 1, 0, 0},                        {0, 4, 0, 0}};
  for (const ROLE& c : roles) {
    uint32_t v = 99, m = 99;
    EXPECT_EQ(Anim_BuildRoleFilter(&v, &m, c.a, c.b), c.ok) << c.a << " " << c.b;
    EXPECT_EQ(v, c.bits);
    EXPECT_EQ(m, c.bits);
  }
}

// A row 60.96 cm away and a quarter turn off costs 4 + 4: exactly 8.0 is
// not below the limit.
TEST(ChoiceRoutines, NearestPlacementRefusesACostOfExactly8) {
  float dx = 60.96f;
  int32_t tries = 0;
  while (dx * dx * 0.0010763912f != 4.0f && tries++ < 64) dx = std::nextafter(dx, dx * dx * 0.0010763912f < 4.0f ? 100.0f : 0.0f);
  ASSERT_EQ(dx * dx * 0.0010763912f + 4.0f, 8.0f) << "the fixture's distance";
  const float position[4] = {0, 0, 0, 1};
  ANIM_PLACEMENT_ROW rows[2] = {};
  rows[0].mask = 3;
  rows[0].z = dx;
  rows[0].angle = 0x4000;
  int32_t flag = -1;
  EXPECT_EQ(Anim_FindNearestPlacement(rows, 1, 1, 1, position, 0, &flag), nullptr);
  EXPECT_EQ(flag, -1) << "untouched without a row";
  rows[0].angle = 0x3fff;
  EXPECT_EQ(Anim_FindNearestPlacement(rows, 1, 1, 1, position, 0, &flag), &rows[0]) << "a hair nearer";
  EXPECT_EQ(flag, 1);
}

TEST(ChoiceRoutines, NearestPlacementMirrorsXAndAngleAndNeedsEveryMaskBit) {
  const float position[4] = {100.0f, 0, 0, 1};
  ANIM_PLACEMENT_ROW rows[3] = {};
  rows[0] = {{}, 1u, -100.0f, 0.0f, -0x1000};  // mirrored onto the position
  rows[1] = {{}, 3u, 90.0f, 0.0f, 0x1000};
  rows[2] = {{}, 2u, 100.0f, 0.0f, 0x1000};
  int32_t flag = -1;
  EXPECT_EQ(Anim_FindNearestPlacement(rows, 3, 1, 0, position, 0x1000, &flag), &rows[0]);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Anim_FindNearestPlacement(rows, 3, 1, 1, position, 0x1000, &flag), &rows[1]) << "unmirrored";
  EXPECT_EQ(Anim_FindNearestPlacement(rows, 3, 2, 1, position, 0x1000, &flag), &rows[2]);
  EXPECT_EQ(Anim_FindNearestPlacement(rows, 3, 4, 1, position, 0x1000, &flag), nullptr);
}

TEST(ChoiceRoutines, ClampBehindPointKeepsItWithinReachOfAFarReference) {
  struct CASE {
    float ref_x, ref_z, x, z, out_x, out_z;
  } cases[] = {
      {700.0f, 0.0f, 0.0f, 0.0f, 700.0f - 685.8f, 0.0f},
      {-700.0f, 0.0f, 0.0f, 0.0f, -700.0f + 685.8f, 0.0f},
      {700.0f, 0.0f, 500.0f, 0.0f, 500.0f, 0.0f},
      {0.0f, 1400.0f, 0.0f, 0.0f, 0.0f, 1400.0f - 1356.3601f},
      {685.8f, -1356.3601f, -900.0f, 900.0f, -900.0f, 900.0f},  // on the limits: untouched
  };
  for (const CASE& c : cases) {
    float p[4] = {c.x, 0, c.z, 1};
    const float r[4] = {c.ref_x, 0, c.ref_z, 1};
    Anim_ClampBehindPoint(p, r);
    EXPECT_FLOAT_EQ(p[0], c.out_x);
    EXPECT_FLOAT_EQ(p[2], c.out_z);
  }
}

TEST(ChoiceRoutines, EnvelopeRampsHoldsAndFallsThroughBothPhases) {
  const ANIM_ENVELOPE single{0.0f, 2.0f, 10.0f, 10.0f, 1.0f, 3.0f, 10.0f, 10.0f, -1.0f};
  const ANIM_ENVELOPE second{-2.0f, -2.0f, 4.0f, 7.0f, -1.0f, -1.0f, 6.0f, 8.0f, -1.0f};
  const ANIM_ENVELOPE peaked{-2.0f, -2.0f, 4.0f, 7.0f, -1.0f, -1.0f, 6.0f, 8.0f, 5.0f};
  struct CASE {
    const ANIM_ENVELOPE* e;
    float t, value;
  } cases[] = {
      {&single, 0.0f, 0.0f},  {&single, 0.5f, 1.0f}, {&single, 1.0f, 2.0f}, {&single, 2.0f, 2.0f},
      {&single, 2.5f, 1.0f},  {&single, 3.0f, 0.0f}, {&second, 5.0f, 1.0f}, {&second, 6.5f, 2.0f},
      {&second, 7.5f, 1.0f},  {&second, 9.0f, 0.0f}, {&peaked, 4.5f, 1.0f}, {&peaked, 5.5f, 1.0f},
  };
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Anim_EvalEnvelope(c.e, 2.0f, c.t), c.value) << c.t;
}

struct TIMED : ::testing::Test {
  void SetUp() override { GameTimer_InitRoot(); }
  void TearDown() override { GameTimer_InitRoot(); }
};

TEST_F(TIMED, RecentValueLastsTenSecondsAfterItsStamp) {
  ANIM_STAMP_RECORD r{5.0f, 0.0f, 7};
  GameTimer_SetRootSeconds(15.0f);
  EXPECT_EQ(Anim_GetRecentValue(&r), 7) << "10 s after the stamp";
  GameTimer_SetRootSeconds(15.01f);
  EXPECT_EQ(Anim_GetRecentValue(&r), 0);
  EXPECT_EQ(r.stamp, INFINITY);
  EXPECT_EQ(Anim_GetRecentValue(&r), 0) << "stays cleared";
}

TEST_F(TIMED, StampsAheadOfTheGameTime) {
  GameTimer_SetRootSeconds(3.0f);
  const ANIM_STAMP_RECORD r{3.5f, 3.0f, 0};
  EXPECT_EQ(Anim_IsStampAhead(&r), 1);
  EXPECT_EQ(Anim_IsStampAhead2(&r), 0) << "equal is not later";
}

TEST(ChoiceRoutines, RequestBitsCountDownFromBit21) {
  ANIM_REQUEST_OWNER owner{{0xffu, 0x3u}, 5};
  uint32_t w = (1u << 21) | 1u;
  EXPECT_EQ(Anim_AdvanceRequestBits(&w, &owner), 1);
  EXPECT_EQ(w, (1u << 20) | 1u);
  EXPECT_EQ(owner.words[0], 0xf7u);
  EXPECT_EQ(owner.words[1], 0x2u);
  EXPECT_EQ(owner.cleared, 0);
  EXPECT_EQ(Anim_AdvanceRequestBits(&w, &owner), 1);
  EXPECT_EQ(w, (1u << 19) | 1u);
  EXPECT_EQ(Anim_AdvanceRequestBits(&w, &owner), 1) << "the second further call reports done";
  EXPECT_EQ(w, 1u);
  EXPECT_EQ(Anim_AdvanceRequestBits(&w, &owner), 0) << "nothing left";
}

TEST(ChoiceRoutines, TargetRecordKeepsWord10) {
  ANIM_STATE s{};
  s.target_record[10] = 42.0f;
  s.target_record[12] = 9.0f;
  const float target[6] = {1, 2, 3, 4, 5, 6};
  Anim_InitTargetRecord(&s, target, 11.0f, 7.0f, 8.0f, 9.0f, 13.0f);
  const float expected[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1.0f, 42.0f, 11.0f, 0.0f, 13.0f};
  for (int32_t i = 0; i < 14; ++i) EXPECT_EQ(s.target_record[i], expected[i]) << i;
}

TEST(ChoiceRoutines, ScriptWordsResetAndReady) {
  ANIM_STATE s{};
  ACTOR_CONTROLLER c{};
  GAME_ACTOR a{};
  a.anim_state = &s;
  a.controller = &c;
  c.assist_flags = (1u << 20) | 1u;
  s.script_word = 3;
  s.script_words[0] = s.script_extra[0] = s.script_last = 9;
  Anim_ResetScriptWords(&a, 1);
  EXPECT_EQ(c.assist_flags, 1u);
  EXPECT_EQ(s.script_words[0], 0);
  EXPECT_EQ(s.script_word, 3) << "kept";
  EXPECT_EQ(s.script_extra[0], 9) << "only cleared while the script word is 1";
  EXPECT_EQ(s.script_ready, 0);
  EXPECT_EQ(s.script_last, 0);
  Anim_ResetScriptWords(&a, 0);
  EXPECT_EQ(s.script_word, 1);
  EXPECT_EQ(s.script_extra[0], 0);
  EXPECT_EQ(s.script_ready, 1);
}

// One actor with its own records, facing 0.
struct ACTOR_FIXTURE {
  ANIM_STATE state{};
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 0u, nullptr);
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  ACTOR_FIXTURE() {
    actor.anim_state = &state;
    actor.anim_player = &player;
    actor.physics = &physics;
  }
};

TEST(ChoiceRoutines, AngleSectorsAroundTheReferenceFacing) {
  ACTOR_FIXTURE f;
  f.state.stored_facing = 0x4000;
  struct CASE {
    float dx, dz;
    int32_t state_facing, sector;
  } cases[] = {
      {0.0f, 1.0f, 0, 4},   // straight ahead: r = 0x8000
      {0.0f, -1.0f, 0, 0},  // behind: r = 0
      {1.0f, 0.0f, 0, 2},   // a quarter turn one way ...
      {-1.0f, 0.0f, 0, 1},  // ... and the other
      {1.0f, 0.0f, 1, 4},   // the stored facing points the same way
  };
  for (const CASE& c : cases) {
    const float placement[8] = {0, 0, 0, 1, c.dx, 0, c.dz, 0};
    EXPECT_EQ(Anim_AngleSector(&f.actor, placement, 0x2000, 0x6000, c.state_facing), c.sector) << c.dx << " " << c.dz;
  }
}

TEST(ChoiceRoutines, TurnTowardsAtRateIsLimitedPerFrame) {
  GameTimer_InitRoot();
  GameTimer_StepRoot(0.1f);
  struct CASE {
    uint32_t clip_word;
    int32_t target, facing;
  } cases[] = {{0, 0x4000, 3276}, {0x10, 0x4000, 1638}, {0, 0x0100, 0x0100}, {0, -0x4000, 0x10000 - 3276}};
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.player.clip_word = c.clip_word;
    Anim_TurnTowardsAtRate(&f.actor, c.target);
    EXPECT_EQ(f.player.heading, c.facing) << std::hex << c.target;
    EXPECT_EQ(f.physics.facing, c.facing);
  }
  GameTimer_InitRoot();
}

TEST(ChoiceRoutines, TimedFacingLocksAndPicksTheFlipByFacing) {
  for (const int32_t heading : {0x1000, 0x6000}) {
    ACTOR_FIXTURE f;
    f.player.heading = heading;
    const float target[4] = {5.0f, 0, 0, 0};
    Anim_StartTimedFacing(&f.actor, target, 1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(f.state.state_flags & 1u);
    EXPECT_EQ(f.state.timed_facing.target, 5.0f);
    EXPECT_EQ(f.state.timed_facing.active, 1);
    EXPECT_EQ(f.state.flip_word, heading == 0x1000 ? 0x8000 : 0);
  }
}

TEST(ChoiceRoutines, ApproachSpeedClosesTheDistanceByEvent41) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{41, 0.75f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  clip_fixture::WINDOW_CLIP plain(clip_fixture::Plain(31));
  struct CASE {
    const ANIM_CLIP* clip;
    float x, speed;
  } cases[] = {{clip.Clip(), 0.25f, -200.0f}, {clip.Clip(), 0.75f, 9.0f}, {plain.Clip(), 0.25f, 9.0f}};
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.physics.move_distance = 100.0f;
    f.physics.approach_speed = 9.0f;
    f.physics.approach_words[0] = 1.0f;
    f.player.layer_a->clip = c.clip;
    f.player.layer_a->rate = 0.5f;
    Anim_SetApproachSpeed(&f.actor, c.x);
    EXPECT_FLOAT_EQ(f.physics.approach_speed, c.speed) << c.x;
    EXPECT_EQ(f.physics.approach_words[0], 0.0f);
    EXPECT_EQ(f.player.layer_a->rate, 1.0f);
  }
}

TEST(ChoiceRoutines, EaseInRunsOnFrameTimeAndEaseOutOnlyPastItsTotalForwards) {
  GameTimer_InitRoot();
  GameTimer_StepRoot(0.25f);
  constexpr int32_t kLinear = 9;
  ACTOR_FIXTURE in;
  ANIM_EASE_RECORD ease{100.0f, -40.0f, 0.0f, 0.0f, 1.0f};
  Anim_StepEaseIn(&in.actor, &ease, kLinear);
  Anim_StepEaseIn(&in.actor, &ease, kLinear);
  EXPECT_FLOAT_EQ(ease.total, 0.5f);
  EXPECT_FLOAT_EQ(in.physics.position[0], 50.0f);
  EXPECT_FLOAT_EQ(in.physics.position[2], -20.0f);
  GameTimer_InitRoot();

  struct CASE {
    float time, rate;
    bool eases;
    float x;
  } cases[] = {{0.25f, 1.0f, false, 0.0f}, {0.5f, 1.0f, false, 0.0f}, {0.75f, 1.0f, true, 50.0f},
               {0.75f, -1.0f, false, 0.0f}, {0.75f, 0.0f, true, 50.0f}};
  for (const CASE& c : cases) {
    ACTOR_FIXTURE out;
    ANIM_EASE_RECORD e{100.0f, 0.0f, 0.0f, 0.5f, 1.0f};
    out.player.layer_a->time = c.time;
    out.player.layer_a->rate = c.rate;
    EXPECT_EQ(Anim_StepEaseOut(&out.actor, &e, kLinear), c.eases ? nullptr : out.player.layer_a) << c.time;
    EXPECT_FLOAT_EQ(out.physics.position[0], c.x) << c.time;
  }
}

// Root heights rising to a peak of 30 cm at 0.5 s and falling again (A),
// and falling to 0 at 0.5 s then rising to 45 cm (V).
CLIP_DESCRIPTION HeightClip(bool valley, float event33) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (int32_t i = 0; i < 31; ++i) {
    const float up = static_cast<float>(i <= 15 ? i : 30 - i) * 2.0f;
    const float v = i <= 15 ? static_cast<float>(15 - i) * 2.0f : static_cast<float>(i - 15) * 3.0f;
    d.root_keys[i].y = valley ? v : up;
  }
  d.events = {{33, event33, {}}};
  return d;
}

TEST(ChoiceRoutines, RootHeightScanStopsAtTheFirstSampleThatDoesNotRise) {
  clip_fixture::WINDOW_CLIP peak(HeightClip(false, 0.8f));
  clip_fixture::WINDOW_CLIP valley(HeightClip(true, 1.0f));
  float when = -1.0f;
  EXPECT_NEAR(Anim_ScanRootHeightMax(peak.Clip(), &when, 0.0f, 5.0f), 28.0f, 1e-3f) << "7/15 s; 8/15 s is level";
  EXPECT_NEAR(when, 7.0f / 15.0f, 1e-5f);
  EXPECT_NEAR(Anim_ScanRootHeightMax(valley.Clip(), &when, 0.0f, 5.0f), 30.0f, 1e-3f) << "falls at once";
  EXPECT_EQ(when, 0.0f);
  EXPECT_NEAR(Anim_RootRiseBeforeEvent33(peak.Clip(), 0.0f), 28.0f - 12.0f, 1e-3f);
  EXPECT_EQ(Anim_RootRiseBeforeEvent33(valley.Clip(), 0.0f), 0.0f) << "higher at the event: no rise";
  clip_fixture::WINDOW_CLIP plain(clip_fixture::Plain(31));
  EXPECT_EQ(Anim_RootRiseBeforeEvent33(plain.Clip(), 0.0f), 0.0f) << "no event 33";
}

class SLOTS_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    *Anim_GetPendingRecord() = ANIM_PENDING_RECORD{};
  }
  void TearDown() override {
    *Anim_GetPendingRecord() = ANIM_PENDING_RECORD{};
    Anim_SetChoiceRoutineServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(SLOTS_TEST, PlayerSlotsAreIndexedByCourtSlotAndTeam) {
  ANIM_PLAYER_SLOT table[10] = {};
  for (ANIM_PLAYER_SLOT& s : table) s = {{1, 2, 7}, 1};
  Anim_ClearPlayerSlot(table, Slot(Away(), 2), 7);
  Anim_ClearPlayerSlot(table, Slot(Home(), 4), 8);  // another value: kept
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(table[i].in_use, i == 6 ? 0 : 1) << i;
  EXPECT_EQ(table[6].words[0], 0);
}

TEST_F(SLOTS_TEST, PendingActorsFillSlot0UntilItHoldsBoth) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  ANIM_PENDING_RECORD* r = Anim_GetPendingRecord();
  Anim_RecordPendingActor(0, a);
  EXPECT_EQ(r->slots[0].actor, a) << "a zero value leaves slot 0 open";
  Anim_RecordPendingActor(3, a);
  EXPECT_EQ(r->slots[0].value, 3);
  Anim_RecordPendingActor(4, b);
  EXPECT_EQ(r->slots[1].actor, b);
  EXPECT_EQ(r->slots[1].value, 4);
  Rules_GetState()->restart_actor = a;
  Anim_RecordPendingActor(9, a);
  EXPECT_EQ(r->slots[1].value, 4) << "the inbounder is not recorded";
  Rules_GetState()->restart_actor = nullptr;
  GameType_SetRuleWord(2, 1u << 10);
  Anim_RecordPendingActor(9, b);
  EXPECT_EQ(r->slots[1].value, 4) << "rule bit 10";
}

TEST_F(SLOTS_TEST, BoxoutActionPostsSideAndResult) {
  static int32_t posted[2];
  static int32_t calls;
  calls = 0;
  ANIM_CHOICE_ROUTINE_SERVICES s{};
  s.Presentation_PostBoxoutActionEvent = [](GAME_ACTOR*, GAME_ACTOR*, int32_t side, int32_t result) {
    posted[0] = side;
    posted[1] = result;
    ++calls;
  };
  Anim_SetChoiceRoutineServices(&s);
  struct CASE {
    int32_t kind, outcome, side, result;
  } cases[] = {{1, 0, 0, 2}, {2, 1, 0, 1}, {3, 2, 1, 0}, {4, 0, 1, 2}};
  for (const CASE& c : cases) {
    Anim_PostBoxoutAction(c.kind, Slot(Home(), 1), Slot(Away(), 1), c.outcome);
    EXPECT_EQ(posted[0], c.side) << c.kind;
    EXPECT_EQ(posted[1], c.result) << c.kind;
  }
  Anim_PostBoxoutAction(0, nullptr, nullptr, 0);
  Anim_PostBoxoutAction(5, nullptr, nullptr, 0);
  EXPECT_EQ(calls, 4) << "other kinds post nothing";
}

TEST_F(SLOTS_TEST, ScriptReadyMarksOnlyPlayersWithoutAssistBit20) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  b->controller->assist_flags = 1u << 20;
  Anim_MarkScriptReady(nullptr);
  EXPECT_EQ(a->anim_state->script_ready, 1);
  EXPECT_EQ(b->anim_state->script_ready, 0);
  Anim_MarkScriptReady(b);
  EXPECT_EQ(b->anim_state->script_word, 1);
  b->anim_state->script_word = 2;
  Anim_ResetScriptWordsForPlayers(Home());
  EXPECT_EQ(b->anim_state->script_word, 1);
  EXPECT_EQ(b->controller->assist_flags, 0u);
}

}  // namespace choice_routines_test
