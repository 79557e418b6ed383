#include "gameplay/anim/choice/locomotion_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_speed.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace locomotion_rows_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSpeed = 460.0f;  // cm/s: the run row's clip at its row's top

int32_t Wrap(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

// A started match (the game start's own order) with the default clip set
// loaded into the animation group before it, so that every player plays its
// default animation and chooses from the locomotion table.
class Locomotion : public match_fixture::GAME_START_TEST {
 protected:
  LOADED_CLIPS clips;

  void SetUp() override {
    GAME_START_TEST::SetUp();
    ASSERT_NEAR(GameMode_GetGameSpeed(), 0.5f, 1e-6f) << "frames run at their own length";
  }
  // Starts the game and spreads the players out, each facing +z. Each is a
  // user's, so that the control pass leaves the stick the test sets.
  void StartSpread() {
    Player_StartGame(1);
    // Straight into live play: the opening tip would line the players up
    // round the circle.
    GameType_SetState(GAME_STATE_LIVE);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      a->controller->user_slot = i;
      Place(a, -600.0f + 300.0f * static_cast<float>(i % 5), -900.0f + 600.0f * static_cast<float>(i / 5));
      Anim_TurnActorTo(a, 0);
      Stick(a, 0, 0.0f);
    }
    // The referees wait for the tip at the centre, in the sliders' way:
    // they stand along a side line instead.
    int32_t k = 0;
    for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r), ++k)
      Place(r, 850.0f, 900.0f + 150.0f * static_cast<float>(k));
  }
  static void Stick(GAME_ACTOR* a, int32_t angle, float magnitude) {
    a->controller->stick_angle = angle & 0xFFFF;
    a->controller->stick_magnitude = magnitude;
  }
  static float X(const GAME_ACTOR* a) { return a->physics->position[0]; }
  static float Z(const GAME_ACTOR* a) { return a->physics->position[2]; }
  static const ANIM_CLIP* Playing(const GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
  // In the locomotion state, resting (kind 0) in a group of the standing
  // speeds.
  static bool Resting(const GAME_ACTOR* a) {
    const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(a->anim_state);
    return a->anim_state->desc == &ANIM_STATE_ACTION && b->active.kind == 0 && b->active.group &&
           b->active.group->speed_low == 0.0f;
  }
};

TEST_F(Locomotion, APlayerRunsToAPointInTheRunRowsTimeFacingItAndStopsIntoTheIdle) {
  StartSpread();
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Playing(p), clips.Clip(PLAYER_OTHER_DEFAULT_ANIMATION)) << "the default animation player's clip";
  // 10 m away, 60 degrees to the side of where he faces.
  const float start[2] = {X(p), Z(p)};
  const float target[2] = {start[0] + 1000.0f * std::sin(1.0471976f), start[1] + 1000.0f * std::cos(1.0471976f)};
  int32_t frame = 0, ran = 0;
  float distance = 1000.0f;
  for (; frame < 600; ++frame) {
    const float dx = target[0] - X(p), dz = target[1] - Z(p);
    distance = std::sqrt(dx * dx + dz * dz);
    if (distance < 40.0f) break;
    // A run's stick: a full one sprints.
    Stick(p, static_cast<int32_t>(Util_Atan2Angle16(dx, dz)), 0.9f);
    Player_StepGameFrame(kFrame);
    ran += Playing(p) == clips.Clip(ANIM_CLIP_RUN);
  }
  const float seconds = static_cast<float>(frame) * kFrame;
  EXPECT_LT(distance, 40.0f) << "arrived";
  EXPECT_LT(seconds, 1000.0f / kRunSpeed + 0.5f) << "within the run row's time and the start-up";
  EXPECT_GT(seconds, (1000.0f - 40.0f) / kRunSpeed) << "no faster than the run clip";
  EXPECT_GT(ran, frame / 2) << "on the run row's clip";
  // The row turns the runner towards the stick: he faces the point.
  const int32_t direction = p->controller->stick_angle;
  EXPECT_LT(std::abs(Wrap(Anim_GetActorFacing(p) - direction)), 910) << "within 5 degrees";
  EXPECT_EQ(Wrap(p->physics->facing - Anim_GetActorFacing(p)), 0);

  // The stop: the stick let go, the speed falls through the rows to the
  // stand row, whose idle plays on the spot.
  Stick(p, p->controller->stick_angle, 0.0f);
  int32_t idle_at = -1;
  for (int32_t f = 0; f < 60 && idle_at < 0; ++f) {
    Player_StepGameFrame(kFrame);
    if (Playing(p) == clips.Clip(ANIM_CLIP_IDLE)) idle_at = f;
  }
  ASSERT_GE(idle_at, 0) << "the idle within a second";
  EXPECT_TRUE(Resting(p)) << "the locomotion state rests in its stand group";
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(kFrame);  // the blend-in settles
  const float stopped[2] = {X(p), Z(p)};
  EXPECT_LT(std::hypot(stopped[0] - target[0], stopped[1] - target[1]), 150.0f) << "stopped near the point";
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  EXPECT_LT(std::hypot(X(p) - stopped[0], Z(p) - stopped[1]), 2.0f) << "and stays";
  EXPECT_LT(std::abs(Wrap(Anim_GetActorFacing(p) - direction)), 910) << "still facing the way he came";
}

TEST_F(Locomotion, FivePlayersAskedToSlideMoveSidewaysFacingTheirMen) {
  StartSpread();
  // The defence slides: the shuffles sit in the defenders' sets only, in the
  // band between the stand and the run (a stick of 0.1 to 0.55). Each
  // defender guards a man, who stands far ahead of him: with nobody holding
  // the ball he faces his man as the ball's player, and his start eases him
  // in toward him.
  std::vector<GAME_ACTOR*> five;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) five.push_back(a);
  ASSERT_EQ(five.size(), 5u);
  Player_StepGameFrame(kFrame);
  for (GAME_ACTOR* a : five) {
    ASSERT_NE(a->assignment, nullptr) << "the defender's record names his man";
    Place(a->assignment, X(a), 1300.0f);
  }
  // Two to the right of their facing, two to the left (side A), one back;
  // the middle two slide apart, not into each other.
  const int32_t kAngles[5] = {-16384, -16384, 16384, 16384, 32768};
  std::vector<float> x, z;
  for (size_t i = 0; i < five.size(); ++i) {
    Anim_SelectBySpeedAndAngle(five[i], &Anim_DefenceChoiceTable);
    Stick(five[i], kAngles[i], 0.5f);
    x.push_back(X(five[i]));
    z.push_back(Z(five[i]));
  }
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(kFrame);
  const uint32_t kSlides[5] = {ANIM_CLIP_SHUFFLE_R, ANIM_CLIP_SHUFFLE_R, ANIM_CLIP_SHUFFLE_L, ANIM_CLIP_SHUFFLE_L,
                               ANIM_CLIP_SHUFFLE_BACK};
  for (size_t i = 0; i < five.size(); ++i) {
    SCOPED_TRACE(i);
    GAME_ACTOR* a = five[i];
    EXPECT_EQ(Playing(a), clips.Clip(kSlides[i]));
    float s, c;
    Util_AngleSinCos(kAngles[i], &s, &c);
    const float along = (X(a) - x[i]) * s + (Z(a) - z[i]) * c;  // along the stick
    EXPECT_GT(along, 120.0f) << "a second of sliding";
    if (i < 4) EXPECT_GT(Z(a) - z[i], 30.0f) << "eased in toward his man ahead";
    EXPECT_LT(std::abs(Wrap(Anim_GetActorFacing(a))), 5461) << "facing his man ahead, within 30 degrees";
  }
}

// A slider whose move swings to the other side plants and pushes off that
// way within a few steps, keeping his facing: he never goes on round the
// way he was sliding. Both ways, and from either side of the lateral.
TEST_F(Locomotion, ASliderWhoseMoveTurnsBackPlantsAndSlidesTheOtherWay) {
  StartSpread();
  // Each defender's man stands far ahead of him, so that facing him is
  // facing +z.
  Player_StepGameFrame(kFrame);
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    ASSERT_NE(d->assignment, nullptr);
    Place(d->assignment, X(d), 1300.0f);
  }
  GAME_ACTOR* a = Away()->first_player;
  Anim_SelectBySpeedAndAngle(a, &Anim_DefenceChoiceTable);
  // {first side, the other side's stick}: the other side a little behind
  // the lateral, as a defender keeping goal-side of his man goes, both ways
  // and further behind.
  const struct {
    int32_t from, to;
    uint32_t slide;
  } kCases[] = {{16384, -19384, ANIM_CLIP_SHUFFLE_R}, {-16384, 19384, ANIM_CLIP_SHUFFLE_L},
                {16384, -22384, ANIM_CLIP_SHUFFLE_R}};
  Stick(a, kCases[0].from, 0.5f);
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(kFrame);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.to);
    Stick(a, c.from, 0.5f);
    for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(kFrame);
    ASSERT_NE(Playing(a), clips.Clip(c.slide)) << "sliding the first way";
    Stick(a, c.to, 0.5f);
    float s, co;
    Util_AngleSinCos(c.to, &s, &co);
    const float x0 = X(a), z0 = Z(a);
    int32_t slid_at = -1, planted = 0;
    float least = 0.0f;  // the most he goes the old way
    for (int32_t f = 0; f < 60; ++f) {
      Player_StepGameFrame(kFrame);
      planted += Playing(a) == clips.Clip(ANIM_CLIP_SHUFFLE_PLANT);
      if (slid_at < 0 && Playing(a) == clips.Clip(c.slide)) slid_at = f;
      least = std::min(least, (X(a) - x0) * s + (Z(a) - z0) * co);
    }
    EXPECT_GT(planted, 0) << "the plant played";
    ASSERT_GE(slid_at, 0) << "the other slide within a second";
    EXPECT_LT(slid_at, 30) << "within half a second";
    EXPECT_GT((X(a) - x0) * s + (Z(a) - z0) * co, 60.0f) << "and he goes that way";
    EXPECT_GT(least, -25.0f) << "no more than a step the old way";
    EXPECT_LT(std::abs(Wrap(Anim_GetActorFacing(a))), 8192) << "no turn round: the stick off the side turns him a little";
  }
}

// The stand row's turn: without locomotion sets a standing player stays in
// the rows' state. (In the locomotion state a stick this small names no
// facing, and the stand's turn step leaves him as he stands.)
TEST_F(Locomotion, ASmallStickTurnsAStandingPlayerOnTheSpotWithTheTurnClip) {
  StartSpread();
  MultiAnim_SetLocomotionSets(nullptr);
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  const float before[2] = {X(p), Z(p)};
  Stick(p, 16384, 0.05f);  // a quarter turn to the left
  int32_t turned = 0;
  for (int32_t f = 0; f < 90; ++f) {
    Player_StepGameFrame(kFrame);
    turned += Playing(p) == clips.Clip(ANIM_CLIP_TURN_L90);
  }
  EXPECT_GT(turned, 0) << "the turn on the spot played";
  EXPECT_LT(std::abs(Wrap(Anim_GetActorFacing(p) - 16384)), 910);
  EXPECT_LT(std::hypot(X(p) - before[0], Z(p) - before[1]), 25.0f) << "on the spot";
  EXPECT_EQ(p->anim_state->choice_row, &Anim_KindChoiceTableA.rows[0]);
}

// Everything the frames leave behind that a replay would compare.
std::vector<uint8_t> RunSeeded(uint32_t seed, int32_t* moved) {
  Util_GetGameRandomGenerator().Seed(seed);
  Player_StartGame(1);
  std::vector<float> start;
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
    a->controller->user_slot = i;  // the sticks below are the users'
    a->physics->position[0] = -600.0f + 300.0f * static_cast<float>(i % 5);
    a->physics->position[2] = -900.0f + 600.0f * static_cast<float>(i / 5);
    start.push_back(a->physics->position[0]);
    start.push_back(a->physics->position[2]);
  }
  RANDOM_GENERATOR sticks;
  sticks.Seed(seed + 1);
  for (int32_t frame = 0; frame < 600; ++frame) {
    if (frame % 45 == 0)
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
        a->controller->stick_angle = static_cast<int32_t>(sticks.Next() & 0xFFFFu);
        a->controller->stick_magnitude = static_cast<float>(sticks.Next() % 11u) / 10.0f;
      }
    Player_StepGameFrame(kFrame);
  }
  std::vector<uint8_t> bytes;
  auto add = [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  *moved = 0;
  i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    *moved += std::hypot(a->physics->position[0] - start[2 * static_cast<size_t>(i)],
                         a->physics->position[2] - start[2 * static_cast<size_t>(i) + 1]) > 100.0f;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->physics) add(a->physics, sizeof(ACTOR_PHYSICS));
    if (!a->anim_player) continue;
    const ANIM_PLAYER* p = a->anim_player;
    add(p->pose, sizeof(ANIM_JOINT) * ANIM_POSE_JOINTS);
    add(p->layer_a, sizeof(ANIM_LAYER));
    add(p->layer_b, sizeof(ANIM_LAYER));
    add(&p->heading, sizeof p->heading);
  }
  add(Player_GetGameStates(), sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
  add(&Util_GetGameRandomGenerator(), sizeof(RANDOM_GENERATOR));
  return bytes;
}

// A holder in live play moves with the dribble table: its clips start the
// dribble and turn him towards the stick as the plain rows do. One who
// stands without having dribbled, or who has ended his dribble, keeps the
// plain rows; one who stops after dribbling goes on bouncing the ball.
TEST_F(Locomotion, AHolderWhoMovesDribblesFacingHisWayAndOneWhoEndedHisDribbleDoesNot) {
  constexpr uint32_t kDribbling = 1u << 5, kEnded = 1u << 6;
  const struct {
    const char* name;
    uint32_t flags;  // the state's first flag word before he moves
    float stick;
    uint32_t clip;
    bool dribbling;
  } kCases[] = {
      {"runs", 0u, 1.0f, ANIM_CLIP_DRIBBLE_RUN, true},
      {"walks", 0u, 0.3f, ANIM_CLIP_DRIBBLE_WALK, true},
      {"stands without a dribble", 0u, 0.0f, ANIM_CLIP_IDLE, false},
      {"stands after a dribble", kDribbling, 0.0f, ANIM_CLIP_DRIBBLE_IDLE, true},
      {"runs after ending his dribble", kEnded, 1.0f, ANIM_CLIP_RUN, false},
  };
  const int32_t direction = 10923;  // 60 degrees off his facing
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StartSpread();
    GAME_ACTOR* p = Actor_GetFirstPlayer();
    Ball_AttachToActor(Ball_GetCurrentBall(), p);
    p->anim_state->flag_word1 = (p->anim_state->flag_word1 & ~(kDribbling | kEnded)) | c.flags;
    Stick(p, direction, c.stick);
    for (int32_t f = 0; f < 90; ++f) Player_StepGameFrame(kFrame);
    EXPECT_EQ(Playing(p), clips.Clip(c.clip));
    EXPECT_EQ((p->anim_state->flag_word1 & kDribbling) != 0, c.dribbling);
    if (c.stick > 0.0f)
      EXPECT_LT(std::abs(Wrap(Anim_GetActorFacing(p) - direction)), 1820) << "facing his way within 10 degrees";
  }
  // The ball gone, the runner goes back to the plain rows.
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  Ball_AttachToActor(Ball_GetCurrentBall(), nullptr);
  for (int32_t f = 0; f < 90; ++f) Player_StepGameFrame(kFrame);
  EXPECT_NE(Playing(p), clips.Clip(ANIM_CLIP_DRIBBLE_RUN));
}

TEST_F(Locomotion, TwoSeededRunsOfTheDefaultClipsEndByteIdentical) {
  int32_t moved_a = 0, moved_b = 0;
  const std::vector<uint8_t> a = RunSeeded(4321, &moved_a);
  const std::vector<uint8_t> b = RunSeeded(4321, &moved_b);
  EXPECT_GE(moved_a, 5) << "root motion took most players somewhere";
  ASSERT_EQ(a.size(), b.size());
  size_t first = 0;
  while (first < a.size() && a[first] == b[first]) ++first;
  EXPECT_EQ(first, a.size()) << "the runs part at byte " << first;
}

TEST(LocomotionRows, EveryTableCoversEverySpeedAndAngleAndItsRowsNameTheirEntries) {
  for (const ANIM_CHOICE_TABLE* t : {&Anim_KindChoiceTableA, &Anim_DribbleChoiceTable, &Anim_DefenceChoiceTable}) {
    EXPECT_TRUE(Anim_IsLocomotionTable(t));
    EXPECT_EQ(t->kind, 1) << "rows by the state's speed";
    EXPECT_EQ(t->rows[0].low_speed, 0.0f);
    EXPECT_EQ(t->rows[t->row_count - 1].high_speed, 1.0f);
    for (int32_t r = 0; r < t->row_count; ++r) {
      const ANIM_CHOICE_BAND& row = t->rows[r];
      if (r > 0) EXPECT_EQ(row.low_speed, t->rows[r - 1].high_speed);
      EXPECT_EQ(row.entries[0].min_angle, -32768);
      EXPECT_EQ(row.entries[row.entry_count - 1].max_angle, 32768);
      for (int32_t e = 1; e < row.entry_count; ++e) EXPECT_EQ(row.entries[e].min_angle, row.entries[e - 1].max_angle);
      // The walk from the named entry reaches every entry.
      const ANIM_CHOICE* named = &row.entries[row.first];
      EXPECT_EQ(Anim_FindChoiceEntry(&row, nullptr, 0), named) << "the named entry faces ahead";
      for (int32_t e = 0; e < row.entry_count; ++e) {
        const ANIM_CHOICE& entry = row.entries[e];
        const int32_t mid = (entry.min_angle + entry.max_angle) / 2;
        EXPECT_EQ(Anim_FindChoiceEntry(&row, nullptr, mid), &entry);
      }
    }
  }
  EXPECT_FALSE(Anim_IsLocomotionTable(&Anim_KindChoiceTableB));
}

}  // namespace
}  // namespace locomotion_rows_test
