#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/input/actor_controller.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace situation_reads_test {

clip_fixture::WINDOW_CLIP* MakeClip(std::initializer_list<CLIP_WRITER_EVENT> events, uint32_t word_c = 0) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(61);
  d.events = events;
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(new clip_fixture::WINDOW_CLIP(d));
  clip->Clip()->word_c |= word_c;
  return clip.release();
}

ANIM_LIST_ENTRY Entry(uint8_t kind, uint32_t frame, uint32_t fifth = 0, uint32_t flags = 0) {
  ANIM_LIST_ENTRY e{};
  e.kind = kind;
  e.frame_word = frame;
  e.fifth_word = fifth;
  e.flags = flags;
  return e;
}

TEST(SITUATION_READS, ListEventTimeTakesAKindOneEntryNotYetPassed) {
  const ANIM_LIST_ENTRY both[] = {Entry(1, 30, 1), Entry(0, 60)};
  const ANIM_LIST_ENTRY unset[] = {Entry(1, 30, 0), Entry(0, 60)};
  const ANIM_LIST_ENTRY none[] = {Entry(2, 30)};
  struct CASE {
    const ANIM_LIST_ENTRY* entries;
    int32_t count;
    float rate, time, answer;
  };
  const CASE cases[] = {
      {both, 2, 1.0f, 0.4f, 0.5f},   // the kind-1 entry lies ahead
      {both, 2, 1.0f, 0.5f, 0.5f},   // at its own time it still counts
      {both, 2, 1.0f, 0.6f, 1.0f},   // passed: the kind-0 entry
      {unset, 2, 1.0f, 0.0f, 1.0f},  // its fifth word is clear
      {both, 2, 2.0f, 0.0f, 0.25f},  // frame / 60 over the rate
      {both, 2, 0.25f, 0.0f, 1.5f},  // capped at the duration
      {none, 1, 1.0f, 0.0f, 1.5f},   // no entry of either kind
  };
  for (const CASE& c : cases) {
    const ANIM_LIST list{c.entries, c.count, c.rate, 1.5f};
    EXPECT_FLOAT_EQ(Anim_GetListEventTime(&list, c.time), c.answer) << c.rate << " " << c.time;
  }
}

TEST(SITUATION_READS, SideEventUpToTheDecisiveTime) {
  const ANIM_LIST_ENTRY decisive[] = {Entry(0, 30)};  // 0.5 s
  const ANIM_LIST_ENTRY flip[] = {Entry(1, 48, 0, 1u << 15), Entry(0, 30)};  // kind 1 at 0.8 s
  struct CASE {
    std::initializer_list<CLIP_WRITER_EVENT> events;
    const ANIM_LIST_ENTRY* entries;
    int32_t mirror;
    float time;
    int32_t answer;
  };
  const CASE cases[] = {
      {{{14, 0.1f, {}}}, decisive, 0, 0.0f, 23},                       // no side event
      {{{24, 0.8f, {}}, {23, 0.9f, {}}}, decisive, 0, 0.0f, 24},       // all after: the first
      {{{23, 0.1f, {}}, {24, 0.3f, {}}, {25, 0.8f, {}}}, decisive, 0, 0.0f, 24},
      {{{23, 0.1f, {}}, {24, 0.3f, {}}, {25, 0.8f, {}}}, decisive, 1, 0.0f, 23},  // mirrored
      {{{23, 0.1f, {}}, {25, 0.6f, {}}, {24, 0.9f, {}}}, flip, 0, 0.7f, 25},  // the kind-1 entry moves it to 0.8
      {{{24, 0.1f, {}}}, flip, 0, 0.7f, 23},  // and its bit 15 flips the side
      {{{24, 0.1f, {}}}, flip, 0, 0.9f, 24},  // passed: neither
  };
  for (const CASE& c : cases) {
    std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(MakeClip(c.events));
    ANIM_LAYER layer{clip->Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
    const ANIM_CLIP_HOLDER holder{&layer, c.mirror, {c.entries, c.entries == flip ? 2 : 1, 1.0f, 2.0f}};
    EXPECT_EQ(Anim_GetSideEventAt(&holder, c.time), c.answer) << c.mirror << " " << c.time;
  }
}

// A bare actor with a state, physics and a player record (kind 0: it has
// no player tail).
struct BARE {
  ACTOR_PHYSICS physics{};
  ACTOR_CONTROLLER controller{};
  ANIM_STATE state{};
  ANIM_LAYER layer{};
  ANIM_PLAYER player{};
  ANIM_JOINT pose[ANIM_POSE_JOINTS]{};
  COLLISION_BODY body{};
  GAME_ACTOR actor{};
  BARE() {
    for (ANIM_JOINT& j : pose) j = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    player.pose = pose;
    physics.position[3] = 1.0f;
    actor.physics = &physics;
    actor.controller = &controller;
    actor.anim_state = &state;
    actor.anim_player = &player;
    actor.body = &body;
    actor.scale = 1.0f;
    player.layer_a = &layer;
    controller.user_slot = -1;
    state.desc = &ANIM_STATE_MOVE;
    state.hold_mark_time = 3.4028235e38f;
  }
  // The root turned about the vertical: the root motion's facing lies that
  // far from the physics facing.
  void TurnRoot(int32_t angle) { Util_RotateQuaternionY(&pose[0].rotation, angle); }
};

const ANIM_STATE_DESC kLanding = {0x03000000u};

// The receiver-side situation of a pass: the second actor ready to throw.
struct PASS {
  BARE first, second;
  PASS() {
    second.state.flag_word1 = 1u << 5;
    second.state.readiness = 0.35f;
    second.physics.velocity[0] = 75.0f;
  }
};

class SITUATION_RECEIVE : public ::testing::Test {
 protected:
  void SetUp() override {
    GameMode_SetPlayType(0);
    GameTimer_ResetTree();  // hold marks and cool-downs are read against the root time
  }
  void TearDown() override {
    GameMode_SetPlayType(0);
    Anim_SetSituationServices(nullptr);
  }
};

TEST_F(SITUATION_RECEIVE, CanReceiveBallTestsBothActors) {
  struct CASE {
    const char* name;
    void (*change)(PASS&);
    int32_t flag;
    int32_t answer;
  };
  const CASE cases[] = {
      {"ready", [](PASS&) {}, 0, 1},
      {"locked second without the flag", [](PASS& p) { p.second.state.state_flags |= ANIM_STATE_MOVE_LOCK; }, 0, 0},
      {"locked second in another category",
       [](PASS& p) {
         p.second.state.state_flags |= ANIM_STATE_MOVE_LOCK;
         p.second.state.desc = &ANIM_STATE_TURN_IN_PLACE;
       },
       1, 0},
      {"locked second landing for 0.5 s",
       [](PASS& p) {
         p.second.state.state_flags |= ANIM_STATE_MOVE_LOCK;
         p.second.state.desc = &kLanding;
         p.second.state.time_in_state = 0.5f;
       },
       1, 1},
      {"locked second landing for 0.5 s, no flag",
       [](PASS& p) {
         p.second.state.state_flags |= ANIM_STATE_MOVE_LOCK;
         p.second.state.desc = &kLanding;
         p.second.state.time_in_state = 0.5f;
       },
       0, 0},
      {"locked second landing too soon",
       [](PASS& p) {
         p.second.state.state_flags |= ANIM_STATE_MOVE_LOCK;
         p.second.state.desc = &kLanding;
         p.second.state.time_in_state = 0.49f;
       },
       1, 0},
      {"first held", [](PASS& p) { p.first.state.hold_mark_flag = 1; p.first.state.hold_mark_time = 0.0f; }, 0, 0},
      {"first inactive", [](PASS& p) { p.first.actor.flags |= 2u; }, 0, 0},
      {"first cooling down", [](PASS& p) { p.first.state.pair_cooldown = 100.0f; }, 0, 0},
      {"locked first", [](PASS& p) { p.first.state.state_flags |= ANIM_STATE_MOVE_LOCK; }, 0, 0},
      {"second without bit 5", [](PASS& p) { p.second.state.flag_word1 = 0; }, 0, 0},
      {"second not ready", [](PASS& p) { p.second.state.readiness = 0.34f; }, 0, 0},
      {"second heading bit 6", [](PASS& p) { p.second.player.clip_word = 1u << 6; }, 0, 0},
      {"second too slow", [](PASS& p) { p.second.physics.velocity[0] = 74.0f; }, 0, 0},
      {"second slow but committed", [](PASS& p) { p.second.physics.velocity[0] = 0.0f; }, 1, 1},
      {"second turned from its root", [](PASS& p) { p.second.TurnRoot(10100); }, 0, 0},
      {"second turned within 55 degrees of its root", [](PASS& p) { p.second.TurnRoot(-9950); }, 0, 1},
  };
  for (const CASE& c : cases) {
    PASS p;
    c.change(p);
    EXPECT_EQ(Anim_CanReceiveBall(&p.first.actor, c.flag, &p.second.actor), c.answer) << c.name;
  }
  PASS p;
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(1);
  EXPECT_EQ(Anim_CanReceiveBall(&p.first.actor, 0, &p.second.actor), 0) << "play type 4, variant 1";
  GameMode_SetPlayVariant(0);
  GameMode_SetPlayType(0);
  ANIM_SITUATION_SERVICES s{};
  s.Anim_PassesStanceTest = [](const GAME_ACTOR*) { return 1; };
  Anim_SetSituationServices(&s);
  EXPECT_EQ(Anim_CanReceiveBall(&p.first.actor, 0, &p.second.actor), 0) << "in a stance";
}

TEST_F(SITUATION_RECEIVE, CanStartPairMove) {
  BARE a;
  a.state.flag_word1 = 1u << 5;
  EXPECT_EQ(Anim_CanStartPairMove(&a.actor), 0) << "no pose bits 7 to 9";
  GameType_SetDrillKind(2);
  EXPECT_EQ(Anim_CanStartPairMove(&a.actor), 1) << "a kind-2 drill needs only the flag";
  GameType_SetDrillKind(0);
  a.player.clip_word = 1u << 8;
  a.state.readiness = 0.5f;
  EXPECT_EQ(Anim_CanStartPairMove(&a.actor), 1);
  a.body.flags |= ANIM_HOLD_BODY_FLAG;
  EXPECT_EQ(Anim_CanStartPairMove(&a.actor), 0) << "held";
  a.body.flags = 0;
  a.state.state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_CanStartPairMove(&a.actor), 0) << "locked";
}

TEST_F(SITUATION_RECEIVE, CatchSideRowByPattern) {
  // Row patterns: bit 1 from the clip's flag bit 24, bits 3..5 from the
  // row's flag bits 1..3, bit 2 for kind 3.
  std::unique_ptr<clip_fixture::WINDOW_CLIP> two_handed(MakeClip({}, 1u << 24));
  ANIM_CATCH_SIDE_ROW rows[3] = {};
  for (ANIM_CATCH_SIDE_ROW& r : rows) {
    r.ref.name_hash = 0x1234u;
    r.ref.animation = two_handed->Clip();
  }
  rows[0].kind = 3;                       // pattern 6: only ever the default
  rows[1].flags = (1u << 2) | (1u << 10);  // pattern 2 | 16, flips the side
  rows[2].flags = 0;                       // pattern 2
  const ANIM_CATCH_SIDE_TABLE table{rows, 3};
  Anim_SetCatchSideTable(&table);
  BARE a;
  struct CASE {
    const char* name;
    uint32_t state_flags, heading_flags, buttons;
    int32_t hand, facing;
    const ANIM_CATCH_SIDE_ROW* row;
    int32_t mirror;
  };
  const CASE cases[] = {
      {"uncommitted: pattern 1 has no row", 0, 0, 0, 0, 0, &rows[0], 0},
      {"side from bit 23 when uncommitted", 1u << 23, 0, 0, 0, 0, &rows[0], 1},
      {"committed, near, a button: hand 1 adds 16", 1u << 5, 1u << 8, 1u, 1, 0, &rows[1], 0},
      {"hand 0 adds 8", 1u << 5, 1u << 8, 1u, 0, 0, &rows[0], 1},
      {"no button: the plain committed row", 1u << 5, 1u << 8, 0, 1, 0, &rows[2], 1},
      {"wide angle adds bit 7", 1u << 5, 1u << 8, 0, 1, 16000, &rows[0], 1},
      {"between near and wide is neutral", 1u << 5, 1u << 8, 0, 1, 13000, &rows[0], 1},
      {"stick commit with the heading bits", 0, 1u << 7, 0, 1, 0, &rows[2], 1},
  };
  for (const CASE& c : cases) {
    a.state.flag_word1 = c.state_flags;
    a.player.clip_word = c.heading_flags;
    a.controller.buttons = c.buttons;
    a.controller.stick_magnitude = 0.7f;
    a.pose[0].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    a.TurnRoot(c.facing);
    int32_t mirror = -1;
    EXPECT_EQ(Anim_PickCatchSideRow(&a.actor, c.hand, &mirror), c.row) << c.name;
    EXPECT_EQ(mirror, c.mirror) << c.name;
  }
  Anim_SetCatchSideTable(nullptr);
  int32_t mirror = 0;
  EXPECT_EQ(Anim_PickCatchSideRow(&a.actor, 1, &mirror), nullptr);
}

TEST_F(SITUATION_RECEIVE, FacingTablesBySituation) {
  BARE a;
  Anim_SelectEntryFacing(&a.actor);
  EXPECT_EQ(a.state.choice_table, Anim_GetFacingTable(ANIM_FACING_STANDING));
  a.controller.buttons = 1u << 5;
  Anim_SelectEntryFacing(&a.actor);
  EXPECT_EQ(a.state.choice_table, Anim_GetFacingTable(ANIM_FACING_FREE));
  // Seated: the slot's table, nothing for an empty slot.
  const ANIM_CHOICE_TABLE seated{};
  const ANIM_CHOICE_TABLE* tables[ANIM_SEAT_FACING_SLOTS] = {nullptr, &seated};
  Anim_SetSeatFacingTables(tables);
  a.state.seat_state = 2;
  a.state.seat_facing_slot = 0;
  Anim_SelectEntryFacing(&a.actor);
  EXPECT_EQ(a.state.choice_table, Anim_GetFacingTable(ANIM_FACING_FREE)) << "an empty slot changes nothing";
  a.state.seat_facing_slot = 1;
  Anim_SelectEntryFacing(&a.actor);
  EXPECT_EQ(a.state.choice_table, &seated);
  Anim_SetSeatFacingTables(nullptr);

  struct CASE {
    uint32_t buttons;
    int32_t mode;
    int32_t table;
  };
  const CASE cases[] = {{1u << 5, 5, ANIM_FACING_REBOUND_BUTTON},
                        {0, 5, ANIM_FACING_REBOUND_MODE5},
                        {0, 4, ANIM_FACING_REBOUND_MODE4},
                        {0, 2, ANIM_FACING_REBOUND_OTHER}};
  for (const CASE& c : cases) {
    a.controller.buttons = c.buttons;
    a.state.move_mode = c.mode;
    Anim_SelectReboundFacing(&a.actor);
    EXPECT_EQ(a.state.choice_table, Anim_GetFacingTable(c.table)) << c.mode;
  }
}

struct MASCOT {
  int32_t mode = 0;
  int32_t sets = 0;
  float height = 0.0f;
  int32_t parks = 0;
};
MASCOT mascot;

TEST_F(SITUATION_RECEIVE, MascotModeFollowsTheReboundMode) {
  mascot = MASCOT{};
  ANIM_SITUATION_SERVICES s{};
  s.Arena_GetMascotMode = [] { return mascot.mode; };
  s.Arena_SetMascotMode = [](int32_t m) { mascot.mode = m, ++mascot.sets; };
  s.Ball_StepTrackedPrediction = [](float* h) { return *h = mascot.height, 1; };
  s.Ball_ParkTrackedPrediction = [](const float p[4]) { mascot.parks += p[0] == -304800.0f; };
  Anim_SetSituationServices(&s);
  BARE a;
  const float radius = Actor_GetCollisionRadius(&a.actor);
  a.state.move_mode = 4;
  Anim_SyncMascotMode(&a.actor);
  EXPECT_EQ(mascot.mode, 4);
  EXPECT_FLOAT_EQ(a.body.radius, radius + 60.96f);
  EXPECT_FLOAT_EQ(a.body.capped_radius, radius + 60.96f);
  Anim_SyncMascotMode(&a.actor);
  EXPECT_EQ(mascot.sets, 1) << "already in the mode";
  a.state.move_mode = 0;
  Anim_SyncMascotMode(&a.actor);
  EXPECT_EQ(mascot.mode, 0);
  EXPECT_FLOAT_EQ(a.body.radius, radius);
  EXPECT_FLOAT_EQ(a.body.capped_radius, std::fmin(radius, 30.48f));
  a.state.move_mode = 3;
  Anim_SyncMascotMode(&a.actor);
  EXPECT_EQ(mascot.sets, 2) << "other modes change nothing";
  a.state.move_mode = 5;
  mascot.height = -30.0f;
  Anim_SelectReboundFacing(&a.actor);
  EXPECT_EQ(mascot.mode, 5);
  EXPECT_EQ(mascot.parks, 0);
  mascot.height = -30.5f;
  Anim_SelectReboundFacing(&a.actor);
  EXPECT_EQ(mascot.parks, 1) << "a prediction below -30.48 is parked";
}

TEST_F(SITUATION_RECEIVE, RollBySeatNumber) {
  SPECTATOR_ACTOR fan{};
  fan.kind = ACTOR_KIND_SPECTATOR;
  EXPECT_EQ(Anim_RollByMode(&fan), 1);
  fan.seat_number = 2;
  EXPECT_EQ(Anim_RollByMode(&fan), 0);
  fan.seat_number = 1;
  Util_GetGameRandomGenerator().Seed(5);
  int32_t yes = 0;
  for (int32_t i = 0; i < 1000; ++i) yes += Anim_RollByMode(&fan);
  EXPECT_GT(yes, 430);
  EXPECT_LT(yes, 570);
  BARE a;
  EXPECT_EQ(Anim_RollByMode(&a.actor), 0) << "no seat number";
}


ANIM_TEAM_NODE team_nodes[2] = {};

TEST_F(SITUATION_RECEIVE, NearTeamNodeIsStrictAndSkipsDisabledNodes) {
  ANIM_SITUATION_SERVICES s{};
  s.Team_GetNodes = [](const TEAM_GAME_RECORD*, int32_t* count) -> const ANIM_TEAM_NODE* {
    *count = 2;
    return team_nodes;
  };
  Anim_SetSituationServices(&s);
  TEAM_GAME_RECORD team{};
  BARE a;
  a.actor.team = &team;
  team_nodes[0] = ANIM_TEAM_NODE{};
  team_nodes[1] = ANIM_TEAM_NODE{};
  team_nodes[0].matrix[3][0] = 243.84f;  // on the near bound
  team_nodes[0].matrix[3][1] = 500.0f;   // height does not count
  team_nodes[1].matrix[3][2] = 100.0f;
  team_nodes[1].flags = 1u;  // disabled
  EXPECT_EQ(Anim_IsNearTeamNode(&a.actor, 0), 0);
  EXPECT_EQ(Anim_IsNearTeamNode(&a.actor, 1), 1);
  team_nodes[1].flags = 0;
  EXPECT_EQ(Anim_IsNearTeamNode(&a.actor, 0), 1);
  a.actor.team = nullptr;
  EXPECT_EQ(Anim_IsNearTeamNode(&a.actor, 1), 0);
}

TEST_F(SITUATION_RECEIVE, HandContactBoxOnTheBlockingHand) {
  // Identity joints at their own points: hand joint 14 at (0, 200, 0),
  // joint 20 at (100, 200, 0); the box's z axis runs along the hand offset.
  ACTOR_MATRIX pose[21] = {};
  for (ACTOR_MATRIX& m : pose) m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
  pose[14].m[3][1] = 200.0f;
  pose[20].m[3][0] = 100.0f, pose[20].m[3][1] = 200.0f;
  BARE a;
  a.actor.pose = pose;
  BLOCK_CANDIDATE_ROW row{};
  ANIM_BLOCK_WORDS words{};
  words.selection.row = &row;
  GAME_BALL ball{};
  struct CASE {
    uint32_t flags;
    int32_t mirrored;
    float x, y, z;
    int32_t touch;
  };
  // Along the hand's long axis (mostly -y) the box reaches 2.54 + 11.811.
  const CASE cases[] = {
      {4u, 0, 0.0f, 200.0f, 0.0f, 1},      {4u, 0, 0.0f, 186.0f, 0.0f, 1},
      {4u, 0, 0.0f, 185.0f, 0.0f, 0},      {4u, 0, 23.0f, 200.0f, 0.0f, 1},
      {4u, 0, 23.5f, 200.0f, 0.0f, 0},     {4u, 1, 0.0f, 200.0f, 0.0f, 0},  // mirrored: the other hand
      {8u, 1, 0.0f, 200.0f, 0.0f, 1},      {0u, 0, 100.0f, 200.0f, 0.0f, 1},
  };
  for (const CASE& c : cases) {
    row.flags = c.flags;
    words.selection.mirrored = c.mirrored;
    ball.position[0] = c.x, ball.position[1] = c.y, ball.position[2] = c.z, ball.position[3] = 1.0f;
    EXPECT_EQ(Anim_TestHandContact(&ball, &words, &a.actor), c.touch) << c.flags << " " << c.x << " " << c.y;
  }
}

struct SPOTS {
  GAME_ACTOR* focus = nullptr;
};
SPOTS spots;

class SITUATION_SPOT : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    spots = SPOTS{};
    ANIM_SITUATION_SERVICES s{};
    s.Rules_GetFocusPlayer = [](int32_t) { return spots.focus; };
    Anim_SetSituationServices(&s);
  }
  void TearDown() override {
    Anim_SetSituationServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(SITUATION_SPOT, SetSpotStartsTheClipSoItEndsOnTheSpot) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.root_keys.back().z = 100.0f;  // the clip walks 100 cm forward
  clip_fixture::WINDOW_CLIP clip(d);
  GAME_ACTOR* focus = Home()->first_player;
  GAME_ACTOR* other = Actor_GetNextTeammate(focus);
  float point[4];
  int32_t facing = 0;
  EXPECT_EQ(Anim_PlaceAtSetSpot(focus, clip.Clip(), point, &facing), 0) << "no focus player";
  spots.focus = focus;
  // The spot is the jump-ball offset of the focus team's table (restart at
  // the centre: its f = 0 rows) for the actor's slot.
  const float(*table)[2][2] =
      Actor_GetAttackDirection(focus->team) > 0 ? BEHAVIOR_JUMP_OFFSETS_A : BEHAVIOR_JUMP_OFFSETS_B;
  ASSERT_EQ(Anim_PlaceAtSetSpot(focus, clip.Clip(), point, &facing), 1);
  const int32_t expected = Actor_GetAttackDirection(focus->team) > 0 ? -13653 : -19115;
  EXPECT_EQ(facing, expected);
  float s, c;
  Util_AngleSinCos(expected, &s, &c);
  // The focus player takes slot 5 (the jumper's row).
  EXPECT_NEAR(point[0], table[4][0][0] - s * 100.0f * focus->scale, 1e-3f);
  EXPECT_NEAR(point[2], table[4][0][1] - c * 100.0f * focus->scale, 1e-3f);
  EXPECT_EQ(point[1], 0.0f);
  ASSERT_EQ(Anim_PlaceAtSetSpot(other, nullptr, point, &facing), 1);
  const int32_t slot = Actor_GetCourtSlot(other) == 5 ? Actor_GetCourtSlot(focus) - 1 : Actor_GetCourtSlot(other) - 1;
  EXPECT_NEAR(point[0], table[slot][0][0], 1e-3f);
  EXPECT_NEAR(point[2], table[slot][0][1], 1e-3f);
  // Other slots face from the spot toward the module's offset point (none: the origin).
  EXPECT_EQ(facing, static_cast<int32_t>(static_cast<int16_t>(
                        Util_Atan2Angle16(-point[0], -point[2]))));
}

}  // namespace situation_reads_test

namespace situation_reads_test {

TEST(SITUATION_WALK_OFF, ResetSendsResolvedEntriesBackToResolve) {
  ANIM_WALK_OFF_TABLES* t = Anim_GetWalkOffTables();
  const int32_t counts[ANIM_WALK_OFF_ROWS][2] = {{15, 14}, {4, 4}, {4, 4}, {5, 4}, {7, 7}};
  for (int32_t r = 0; r < ANIM_WALK_OFF_ROWS; ++r) {
    EXPECT_EQ(t->rows[r].counts[0], counts[r][0]);
    EXPECT_EQ(t->rows[r].counts[1], counts[r][1]);
  }
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(MakeClip({}));
  ANIM_WALK_OFF_ENTRY& resolved = t->rows[4].sides[1][6];
  ANIM_WALK_OFF_ENTRY& pending = t->rows[0].sides[0][0];
  resolved.name_hash = pending.name_hash = 0x99u;
  resolved.resource = clip->Clip();
  resolved.state = 2;
  pending.resource = clip->Clip();
  pending.state = 0;
  t->loaded = 1;
  t->words[2] = 7;
  Anim_ResetWalkOffTables();
  EXPECT_EQ(t->loaded, 0);
  EXPECT_EQ(t->words[2], 0);
  EXPECT_EQ(resolved.resource.get(), nullptr);
  EXPECT_EQ(resolved.state, 1);
  EXPECT_EQ(pending.resource.get(), clip->Clip()) << "only resolved entries are cleared";
  EXPECT_EQ(pending.state, 0);
  resolved = ANIM_WALK_OFF_ENTRY{};
  pending = ANIM_WALK_OFF_ENTRY{};
}

}  // namespace situation_reads_test
