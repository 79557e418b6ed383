/*
 * These tests cover what is handed to the player models and props each frame: ball racks, sweat
 * bursts, appearance clocks and requests, the drink prop, venue spots and the small object pools.
 * Most use a fixture that installs callbacks and then starts a match; the callbacks write what
 * they receive into one global record and read their answers from it. A test therefore sets up
 * actors and answers, runs one update and compares the record with the actors. Game mode, ball
 * count and prop state are global as well and are put back after each test.
 */
#include "gameplay/players/clips/appearance_feeds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/players/sideline/side_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace appearance_feeds_test {

using match_fixture::MATCH_TEST;

// The vectors and the unlock count are written by the callbacks, while pressed, element, spot_mask
// and spots are answers a test sets beforehand. Entry i of requests belongs to entry i of fed,
// since both are appended in the same callback.
struct SEEN {
  std::vector<int32_t> events;
  std::vector<GAME_ACTOR*> fed;
  std::vector<PLAYER_APPEARANCE_REQUEST> requests;
  std::vector<GAME_ACTOR*> posed;
  uint32_t pressed = 0;
  int32_t unlocks = 0;
  int32_t element = 0;
  int32_t spot_mask = 0;
  float spots[8][4] = {};
};
// The callbacks capture nothing, so they can only reach their record as a global.
SEEN seen;

class FeedsTest : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    seen = SEEN{};
    PLAYER_POSE_SERVICES s{};
    s.post_director_event = [](int32_t id) { seen.events.push_back(id); };
    s.update_player_model = [](GAME_ACTOR* a, const PLAYER_APPEARANCE_REQUEST* r) {
      seen.fed.push_back(a);
      // The request is copied because the tests read it after the update has returned. The pose
      // pointers inside the copy still refer to matrices kept elsewhere.
      seen.requests.push_back(*r);
    };
    s.pose_mascot = [](GAME_ACTOR* a) { seen.posed.push_back(a); };
    s.pose_camera_operator = [](GAME_ACTOR* a) { seen.posed.push_back(a); };
    s.input_pressed = [](int32_t, int32_t) { return seen.pressed; };
    // Only key 1 has an element, and only while the test asks for one. The address is just a
    // non-null token, since the unlock callback ignores its argument.
    s.overlay_active_element = [](int32_t key) -> void* { return key == 1 && seen.element ? &seen.element : nullptr; };
    s.overlay_unlock_celebration = [](void*) { ++seen.unlocks; };
    // A spot whose mask bit is clear is reported as absent and its output is left unwritten.
    s.venue_spot = [](int32_t, int32_t i, float out[4]) {
      if (!(seen.spot_mask & (1 << i))) return 0;
      for (int32_t k = 0; k < 4; ++k) out[k] = seen.spots[i][k];
      return 1;
    };
    Player_SetPoseServices(&s);
    Player_ResetDrinkPropState();
    Start();
  }
  void TearDown() override {
    Player_SetPoseServices(nullptr);
    // Game mode settings and the ball list are not part of the fixture's own state, so a test that
    // changed them would otherwise alter the next one.
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetOverrideEnabled(0);
    Player_ResetDrinkPropState();
    Ball_AllocateBalls(1);
    MATCH_TEST::TearDown();
  }
};

// ------------------------------------------------- racks

TEST_F(FeedsTest, RackRowsHoldSeventeenBallsAndHeldBallsLeaveNoGap) {
  // Twenty balls with one held leave 19 to rack: a full row of 17 and two in the second row.
  Ball_AllocateBalls(20);
  GAME_BALL* balls[20];
  int32_t n = 0;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) balls[n++] = b;
  ASSERT_EQ(n, 20);
  GAME_ACTOR* holder = Home()->first_player;
  Ball_SetHolder(balls[4], holder);
  balls[4]->position[0] = 11.0f;
  // Ball 7 is made to look like a shot in flight and ball 9 is given speed, so that racking has
  // motion and shot state to undo besides setting positions.
  balls[7]->state = 3;
  balls[7]->last_holder = holder;
  balls[7]->shot_word = 1;
  balls[9]->velocity[1] = 300.0f;
  Player_RackFreeBalls();
  const float y = 0.95f * 11.811f;
  // k counts rack places and moves on only for free balls, so ball 5 takes place 4, the one the
  // held ball would have had.
  int32_t k = 0;
  for (int32_t i = 0; i < 20; ++i) {
    if (i == 4) continue;
    SCOPED_TRACE(testing::Message() << "ball " << i << " rack place " << k);
    // Places are 91.44 apart along x. Place 16 lies at 762 - 1463.04 = -701.04, and place 17
    // starts again at 762 with the other z.
    const float x = k < 17 ? 762.0f - 91.44f * k : 762.0f - 91.44f * (k - 17);
    const float z = k < 17 ? 100.0f : 8.56f;
    EXPECT_NEAR(balls[i]->position[0], x, 1e-3f);
    EXPECT_NEAR(balls[i]->position[1], y, 1e-4f);
    EXPECT_NEAR(balls[i]->position[2], z, 1e-3f);
    EXPECT_NEAR(balls[i]->model_position[0], x * 0.01f, 1e-5f);
    EXPECT_EQ(balls[i]->state, 0);
    ++k;
  }
  EXPECT_NEAR(balls[17]->position[0], -701.04f, 1e-3f);  // the 17th free ball ends the row
  EXPECT_NEAR(balls[18]->position[0], 762.0f, 1e-3f);
  EXPECT_NEAR(balls[18]->position[2], 8.56f, 1e-3f);
  EXPECT_FLOAT_EQ(balls[4]->position[0], 11.0f);
  EXPECT_EQ(balls[4]->state, 1);
  EXPECT_EQ(balls[7]->shot_word, 0);  // the shot in flight ended
  EXPECT_EQ(balls[9]->velocity[1], 0.0f);
  for (GAME_BALL* b : balls) EXPECT_EQ(b->flags, 0u);  // not play type 4
}

TEST_F(FeedsTest, PlayTypeFourTakesEveryFreeBallButTheFirstOutOfTheMasks) {
  Ball_AllocateBalls(4);
  GAME_BALL* first = Ball_GetFirstBall();
  GAME_BALL* held = first->next;
  Ball_SetHolder(held, Home()->first_player);
  GameMode_SetPlayType(4);
  // Every mask starts full, so a missing bit afterwards can only come from the racking call.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->move_mask = ACTOR_MOVE_MASK_ALL;
  Player_RackFreeBalls();
  EXPECT_EQ(first->flags, 0u);
  EXPECT_EQ(held->flags, 0u);
  EXPECT_EQ(held->next->flags, BALL_FLAG_RACKED);
  EXPECT_EQ(held->next->next->flags, BALL_FLAG_RACKED);
  // A ball's bit in the move mask is its index, not its place in the list or the rack.
  const uint32_t racked = (1u << held->next->index) | (1u << held->next->next->index);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) ASSERT_EQ(a->move_mask, ACTOR_MOVE_MASK_ALL & ~racked);
  // The reset form clears every ball's flags, held ones too, and racks
  // without the play-type step.
  held->flags = 0x40u;
  Player_ResetAndRackFreeBalls();
  for (GAME_BALL* b = first; b; b = b->next) EXPECT_EQ(b->flags, 0u);
  EXPECT_NEAR(held->next->position[0], 762.0f - 91.44f, 1e-3f);  // the held ball took no place
}

// ------------------------------------------------- flying sweat

struct SWEAT_RUN {
  GAME_ACTOR* actor;
  PLAYER_ACTOR* player;
  float y = 100.0f;
  // Drops the joint by the given distance and runs one update. Speed is the fall over dt, so 25 in
  // 0.25 s is 100 cm/s downwards. x and z stay fixed, which leaves y as the only part of the
  // velocity that changes.
  void Frame(float dt, float fall) {
    y -= fall;
    actor->pose[SWEAT_JOINT].m[3][0] = 20.0f;
    actor->pose[SWEAT_JOINT].m[3][1] = y;
    actor->pose[SWEAT_JOINT].m[3][2] = -30.0f;
    actor->pose[SWEAT_JOINT].m[3][3] = 1.0f;
    Player_UpdateFlyingSweat(dt);
  }
};

TEST_F(FeedsTest, HardStopAfterEvent106ThrowsSweatOnceThenAgainAfterTwoSeconds) {
  GAME_ACTOR* a = Home()->first_player;
  PLAYER_ACTOR* p = Actor_AsPlayer(a);
  ASSERT_NE(p, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  SWEAT_RUN run{a, p};
  // A change of velocity needs two velocities, and those need three positions. Holding the timer
  // at 0 lets the two priming frames supply the history without a throw.
  p->appearance.sweat_timer = 0.0f;  // prime the previous position and velocity
  run.Frame(0.25f, 0.0f);
  run.Frame(0.25f, 25.0f);  // falling at 100 cm/s
  p->appearance.sweat_timer = 2.5f;
  std::vector<int32_t> bursts;
  // Even frames stop the joint and odd ones drop it again. The stop at k = 8 comes exactly 2.0 s
  // after the first burst and throws nothing, so the second burst waits for the stop at k = 10.
  for (int32_t k = 0; k < 12; ++k) {
    // Refilled each frame so that the window stays open and only the timer spaces the bursts.
    p->appearance.impact_window = 5.0f;  // event 106
    const size_t before = seen.events.size();
    run.Frame(0.25f, k % 2 ? 25.0f : 0.0f);  // stop, fall, stop, ...
    if (seen.events.size() > before) bursts.push_back(k);
    // The first burst restarts the timer and flies from the joint's present position along the
    // velocity it had before the stop, hence -100 and not 0.
    if (k == 0) {
      EXPECT_EQ(p->appearance.sweat_kind, 0);
      EXPECT_EQ(p->appearance.sweat_timer, 0.0f);
      EXPECT_FLOAT_EQ(p->appearance.sweat_point[1], run.y);
      EXPECT_FLOAT_EQ(p->appearance.sweat_direction[1], -100.0f);
    }
  }
  EXPECT_EQ(bursts, (std::vector<int32_t>{0, 10}));  // 2.5 s apart: the timer must pass 2 s
  for (int32_t id : seen.events) EXPECT_EQ(id, DIRECTOR_EVENT_FLYING_SWEAT);
}

TEST_F(FeedsTest, SweatNeedsTheBallFocusAndASharpEnoughChange) {
  GAME_ACTOR* a = Home()->first_player;
  PLAYER_ACTOR* p = Actor_AsPlayer(a);
  SWEAT_RUN run{a, p};
  // Not the ball focus: another player holds the ball.
  Ball_SetHolder(Ball_GetCurrentBall(), Away()->first_player);
  p->appearance.sweat_timer = 0.0f;
  run.Frame(0.25f, 0.0f);
  run.Frame(0.25f, 25.0f);
  p->appearance.sweat_timer = 2.5f;
  p->appearance.impact_window = 5.0f;
  // The same stop throws sweat when this player holds the ball, so the focus is the only thing
  // missing here.
  run.Frame(0.25f, 0.0f);
  EXPECT_TRUE(seen.events.empty());
  // The focus again (last holder of a free ball), but a change of 75 cm/s
  // (squared 5625) is not hard enough.
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 0);
  EXPECT_EQ(Player_IsBallFocus(a), 1);
  // 18.75 in 0.25 s is 75 cm/s. No burst has reset the timer and the impact window is still open,
  // so only the size of the change can hold the throw back.
  run.Frame(0.25f, 18.75f);
  run.Frame(0.25f, 0.0f);
  EXPECT_TRUE(seen.events.empty());
  // Out of the impact window the air window throws upward sweat.
  p->appearance.impact_window = 0.0f;
  p->appearance.air_window = 1.5f;
  // The joint does not move in this frame or the one before, so the air window works without any
  // change of speed. It runs down by the frame time, from 1.5 to 1.25.
  run.Frame(0.25f, 0.0f);
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(p->appearance.sweat_kind, 1);
  EXPECT_FLOAT_EQ(p->appearance.sweat_direction[1], 1.0f);
  EXPECT_FLOAT_EQ(p->appearance.air_window, 1.25f);
}

// ------------------------------------------------- feeds and clocks

TEST_F(FeedsTest, BenchIsShownUnlessPracticeWithoutOptionOne) {
  struct CASE {
    int32_t play_type, override_on, option, shown;
  };
  // Each row gives play type, override, option and the expected answer. The override hides the
  // bench even in play type 0, and the option has to be exactly 1, since 2 hides it just as 0
  // does.
  const CASE cases[] = {{0, 0, 0, 1}, {0, 1, 0, 0}, {3, 0, 0, 0}, {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 0, 2, 0}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetOverrideEnabled(c.override_on);
    GameMode_SetPlayTypeOption(c.option);
    EXPECT_EQ(Player_IsBenchFed(), c.shown) << c.play_type << " " << c.override_on << " " << c.option;
  }
}

TEST_F(FeedsTest, PracticeHidesTheBenchAndStopsItsClocks) {
  GameMode_SetPlayType(3);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  ASSERT_NE(bench, nullptr);
  Actor_AsPlayer(player)->appearance.appearance_restart_request = 1;
  // One call adds the frame time and turns the restart request into the restarted mark, so a
  // request takes effect once.
  Player_AdvanceAppearanceClocks(0.5f);
  EXPECT_FLOAT_EQ(Actor_AsPlayer(player)->appearance.appearance_clock, 0.5f);
  EXPECT_EQ(Actor_AsPlayer(player)->appearance.appearance_restarted, 1);
  EXPECT_EQ(Actor_AsPlayer(player)->appearance.appearance_restart_request, 0);
  for (GAME_ACTOR* b = bench; b; b = Actor_GetNextOfKind(b)) {
    EXPECT_NE(b->flags & ACTOR_FLAG_SKIP, 0u);
    EXPECT_EQ(Actor_AsBench(b)->appearance.appearance_clock, 0.0f);
  }
  Player_PoseTeamActors(0);
  for (GAME_ACTOR* a : seen.fed) EXPECT_EQ(a->kind, ACTOR_KIND_PLAYER);
  EXPECT_EQ(seen.fed.size(), 10u);
  // Option 1 shows it: a bench actor still clear of bit 0 is clocked and fed.
  GameMode_SetPlayTypeOption(1);
  // The earlier practice call left the whole bench marked as skipped. Only this actor is unmarked,
  // so the feed grows from 10 players to exactly 11.
  bench->flags &= ~ACTOR_FLAG_SKIP;
  Player_AdvanceAppearanceClocks(0.25f);
  EXPECT_FLOAT_EQ(Actor_AsBench(bench)->appearance.appearance_clock, 0.25f);
  seen.fed.clear();
  Player_PoseTeamActors(0);
  EXPECT_EQ(seen.fed.size(), 11u);
}

TEST_F(FeedsTest, RequestCarriesTheClocksThenClearsThem) {
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  PLAYER_ACTOR* p = Actor_AsPlayer(a);
  GAME_ACTOR* hidden = Actor_GetNextOfKind(a);
  GAME_ACTOR* no_model = Actor_GetNextOfKind(hidden);
  // The fields get values that differ from one another, so a request filled from the wrong field
  // would show.
  p->appearance.appearance_words[1] = 77;
  p->appearance.appearance_clock = 0.75f;
  p->appearance.appearance_restarted = 1;
  p->appearance.sweat_timer = 3.0f;
  a->head_words[3] = 0x55;
  a->flags |= 1u << 2 | 1u << 4;
  hidden->flags |= ACTOR_FLAG_SKIP;
  no_model->flags |= 1u << 6;
  Actor_AsPlayer(no_model)->appearance.appearance_clock = 0.5f;
  Player_GetActorGameState(a)->availability = 2;
  GameType_SetState(2);  // states 1..4 are drawn visible
  Player_UpdateWorldPoses();
  ASSERT_FALSE(seen.fed.empty());
  ASSERT_EQ(seen.fed[0], a);
  // The request must hold the values from before the update, while the actor's own clock and
  // restarted mark read 0 afterwards. Clearing before copying would pass the later checks but fail
  // these.
  const PLAYER_APPEARANCE_REQUEST& r = seen.requests[0];
  EXPECT_EQ(r.mode, 4);
  EXPECT_EQ(r.mode_is_four, 1);
  EXPECT_EQ(r.pose, a->pose);
  EXPECT_EQ(r.pose2, a->pose2);
  EXPECT_EQ(r.appearance_words[1], 77);
  EXPECT_FLOAT_EQ(r.appearance_clock, 0.75f);
  EXPECT_EQ(r.appearance_restarted, 1);
  EXPECT_EQ(r.head_word, 0x55);
  EXPECT_EQ(r.on_court, 1);
  EXPECT_EQ(r.flag_bit4, 1);
  EXPECT_EQ(r.availability_is2, 1);
  EXPECT_EQ(r.availability_is1, 0);
  EXPECT_FLOAT_EQ(r.sweat_timer, 3.0f);
  EXPECT_EQ(r.reduced_rate, 0);  // the gameplay camera is active
  EXPECT_EQ(p->appearance.appearance_clock, 0.0f);
  EXPECT_EQ(p->appearance.appearance_restarted, 0);
  for (GAME_ACTOR* f : seen.fed) {
    EXPECT_NE(f, hidden);
    EXPECT_NE(f, no_model);
  }
  EXPECT_EQ(Actor_AsPlayer(no_model)->appearance.appearance_clock, 0.0f);  // cleared though not fed
  // Bench requests carry no on-court fields and draw the bench models;
  // every player on the court draws the floor models, flag bit 2 or not.
  bool bench_seen = false;
  int32_t plain_players = 0;
  for (size_t i = 0; i < seen.fed.size(); ++i)
    if (seen.fed[i]->kind == ACTOR_KIND_BENCH) {
      bench_seen = true;
      EXPECT_EQ(seen.requests[i].on_court, 0);
      EXPECT_EQ(seen.requests[i].mode, 2);
    } else if (Actor_AsPlayer(seen.fed[i]) && !(seen.fed[i]->flags & (1u << 2))) {
      ++plain_players;
      EXPECT_EQ(seen.requests[i].mode, 4);
    }
  EXPECT_TRUE(bench_seen);
  EXPECT_GT(plain_players, 0);
  // The mascot and camera operators without bits 0 and 6 are posed.
  size_t posable = 0;
  for (int32_t kind : {ACTOR_KIND_MASCOT, ACTOR_KIND_CAMERA_OPERATOR})
    for (GAME_ACTOR* m = Actor_GetKindHead(kind); m; m = Actor_GetNextOfKind(m)) ++posable;
  // More than one is needed because one camera operator is taken out below, and the last check
  // should still count somebody.
  ASSERT_GT(posable, 1u);
  EXPECT_EQ(seen.posed.size(), posable);
  Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR)->flags |= 1u << 6;
  seen.posed.clear();
  Player_UpdateWorldPoses();
  EXPECT_EQ(seen.posed.size(), posable - 1);
}

// The models' rigs take the pose block as local joint matrices under the
// shown root: the block the request hands over holds, for a world pose
// built from a known local pose under a turned and scaled root, that local
// pose (rotation rows, no offset in the translation) and the root joint as
// shown.
TEST_F(FeedsTest, RequestsPoseBlockHoldsTheShownPoseAsLocalJointMatrices) {
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ANIM_JOINT local[ANIM_POSE_JOINTS] = {};
  // Each joint gets its own angle about x, so a joint placed under the wrong parent or at the
  // wrong index would not match.
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j) {
    KZQUATERNION x, y;
    Util_QuaternionFromAngleX(&x, 900 * j);
    Util_QuaternionFromAngleY(&y, 500 * (j % 5));
    Util_MultiplyQuaternions(&local[j].rotation, &x, &y);
    local[j].translation = {j == 0 ? 10.0f : 0.5f, j == 0 ? 95.0f : 0.0f, 0.0f, 1.0f};
  }
  KZMATRIX root;
  Util_MatrixFromAngleY(&root, 12000);
  // The scale goes on the three rotation rows and not on the translation. Taking out the parent
  // has to remove it again: using a transpose in place of an inverse would leave the rows 1.05 *
  // 1.05 = 1.1025 times too long.
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) root.m[r][c] *= 1.05f;
  root.m[3][0] = 300.0f, root.m[3][2] = -120.0f;
  KZMATRIX world[PLAYER_SKELETON_JOINTS];
  Player_BuildWorldMatrices(world, local, &root);
  std::memcpy(a->pose, world, sizeof world);
  Player_UpdateWorldPoses();
  ASSERT_FALSE(seen.fed.empty());
  ASSERT_EQ(seen.fed[0], a);
  const ACTOR_MATRIX* block = seen.requests[0].pose2;
  ASSERT_NE(block, nullptr);
  // The root is passed on unchanged and can be compared byte for byte. The other joints are
  // recomputed from their parents, so the loop below starts at 1 and allows for rounding.
  EXPECT_EQ(std::memcmp(&block[0], &world[0], sizeof world[0]), 0);
  KZMATRIX expected[PLAYER_SKELETON_JOINTS];
  Anim_PoseToMatrices(expected, local, PLAYER_SKELETON_JOINTS);
  for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j)
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t c = 0; c < 4; ++c)
        EXPECT_NEAR(block[j].m[r][c], expected[j].m[r][c], 2e-4f) << j << " " << r << c;
}

// ------------------------------------------------- drink prop

TEST_F(FeedsTest, TenPointLeadStartsTheDrinkPropAtTwentyFourSecondsNotAfter) {
  GAME_ACTOR* a = Slot(Home(), 1);
  // User slot 0 already counts as a user, so a test for a non-zero slot would shut this player
  // out.
  a->controller->user_slot = 0;
  seen.pressed = DRINK_PROP_BUTTONS;
  seen.element = 1;
  match_fixture::SetMargin(10);
  DRINK_PROP_STATE* prop = Player_GetDrinkPropState();
  struct CASE {
    int32_t period;
    float clock;
    int32_t margin;
    uint32_t pressed;
    int32_t play_type;
    bool starts;
  };
  // The first five rows each break one condition: clock, period, margin, buttons, play type. The
  // last two start the prop, showing that exactly 24.0 s still counts and that a period after the
  // fourth does too.
  const CASE cases[] = {
      {4, 24.1f, 10, DRINK_PROP_BUTTONS, 0, false}, {3, 10.0f, 10, DRINK_PROP_BUTTONS, 0, false},
      {4, 10.0f, 9, DRINK_PROP_BUTTONS, 0, false},  {4, 10.0f, 10, 1u << 14, 0, false},
      {4, 10.0f, 10, DRINK_PROP_BUTTONS, 3, false}, {4, 24.0f, 10, DRINK_PROP_BUTTONS, 0, true},
      {5, 1.0f, 12, DRINK_PROP_BUTTONS, 0, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " clock " << c.clock << " margin " << c.margin);
    // A start leaves its team and load request behind, so each case needs a fresh state to be
    // judged alone.
    Player_ResetDrinkPropState();
    seen.unlocks = 0;
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.margin);
    seen.pressed = c.pressed;
    GameMode_SetPlayType(c.play_type);
    Player_UpdateDrinkPropRequest();
    EXPECT_EQ(prop->team, c.starts ? Home() : nullptr);
    EXPECT_EQ(prop->load_requested, c.starts ? 1 : 0);
    EXPECT_EQ(seen.unlocks, c.starts ? 1 : 0);
    // No match cache runs here, so the load is refused and the prop is
    // not active until a load succeeds.
    EXPECT_EQ(Player_IsDrinkPropActive(), 0);
    // The load result is set by hand for every case. Where nothing was started the prop must stay
    // inactive, so a successful load is not enough without a team.
    prop->load_result = 1;
    EXPECT_EQ(Player_IsDrinkPropActive(), c.starts ? 1 : 0);
  }
  GameMode_SetPlayType(0);
  // The away side leading by 10 wins it; a computer-controlled player
  // cannot start it.
  Player_ResetDrinkPropState();
  prop->load_result = 1;
  // A negative margin means the away side leads. The home user still presses the buttons but is
  // now on the trailing side, so nothing starts until an away player has a user.
  match_fixture::SetMargin(-11);
  Player_UpdateDrinkPropRequest();
  EXPECT_EQ(prop->team, nullptr);
  Slot(Away(), 2)->controller->user_slot = 1;
  Player_UpdateDrinkPropRequest();
  EXPECT_EQ(prop->team, Away());
  // The start asks for a load of its own, so the result is set again after it.
  prop->load_result = 1;
  EXPECT_EQ(Player_IsDrinkPropActive(), 1);
  // The lead is checked again on each query, so a tie switches off a prop that has started and
  // loaded.
  match_fixture::SetMargin(0);
  EXPECT_EQ(Player_IsDrinkPropActive(), 0);  // the lead is gone
}

// ------------------------------------------------- the rest

TEST_F(FeedsTest, NearestVenueSpotKeepsTheFirstOfEqualsAndNoneGivesMinusOne) {
  GAME_ACTOR* mop = Actor_GetKindHead(ACTOR_KIND_MOP_BOY);
  ASSERT_NE(mop, nullptr);
  Place(mop, 100.0f, 100.0f);
  EXPECT_EQ(Player_FindNearestVenueSpot(mop), -1);
  // Pairs are x and z. From (100, 100), spots 2 and 5 are 50 away, spot 7 is 0 and spot 1 about
  // 566.
  const float spots[8][2] = {{0, 0}, {500, 500}, {150, 100}, {0, 0}, {0, 0}, {100, 50}, {-900, 0}, {100, 100}};
  for (int32_t i = 0; i < 8; ++i) {
    seen.spots[i][0] = spots[i][0];
    seen.spots[i][1] = 999.0f;  // height does not count
    seen.spots[i][2] = spots[i][1];
    seen.spots[i][3] = 1.0f;
  }
  seen.spot_mask = (1 << 1) | (1 << 2) | (1 << 5) | (1 << 6);
  EXPECT_EQ(Player_FindNearestVenueSpot(mop), 2);  // 2 and 5 are both 50 away
  seen.spot_mask |= 1 << 7;
  EXPECT_EQ(Player_FindNearestVenueSpot(mop), 7);
  // Spot 6 is about 1005 away and still wins. The absent spots at (0, 0) are only about 141 away,
  // so this also shows that they are passed over.
  seen.spot_mask = 1 << 6;
  EXPECT_EQ(Player_FindNearestVenueSpot(mop), 6);
  EXPECT_EQ(Player_FindNearestVenueSpot(nullptr), -1);
}

TEST(ObjectPools, LooseListRunsLastToFirstAndTheSingleObjectStandsAtTheIdentity) {
  Player_AllocateLooseObjects(2);
  LOOSE_OBJECT* o = Player_GetLooseObjectList();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->index, 1);
  ASSERT_NE(o->next, nullptr);
  EXPECT_EQ(o->next->index, 0);
  EXPECT_EQ(o->next->next, nullptr);
  for (LOOSE_OBJECT* r = o; r; r = r->next) {
    EXPECT_EQ(r->active, 0);
    EXPECT_EQ(r->one, 1);
    EXPECT_EQ(r->kind, LOOSE_OBJECT_KIND);
    EXPECT_EQ(r->one_b, 1);
    ASSERT_NE(r->kinematic, nullptr);
    EXPECT_EQ(r->kinematic->position[3], 1.0f);
    EXPECT_EQ(r->kinematic->model_position[3], 1.0f);
    // An object's two buffers must differ, and the check after the loop makes sure that two
    // objects do not share one.
    EXPECT_NE(r->buffers[0], r->buffers[1]);
  }
  EXPECT_NE(o->buffers[0], o->next->buffers[0]);
  // Marked active so that the allocation of one object further down has to show a fresh record and
  // not this one's old state.
  o->active = 1;
  // Allocating zero empties the list, so o is not used past this point.
  Player_AllocateLooseObjects(0);
  EXPECT_EQ(Player_GetLooseObjectList(), nullptr);
  Player_AllocateLooseObjects(1);
  EXPECT_EQ(Player_GetLooseObjectList()->active, 0);
  EXPECT_EQ(Player_GetLooseObjectList()->next, nullptr);

  Player_AllocateSingleObject(1);
  LOOSE_OBJECT* s = Player_GetSingleObjectList();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, SINGLE_OBJECT_KIND);
  EXPECT_EQ(s->index, 0);
  EXPECT_EQ(s->next, nullptr);
  EXPECT_EQ(s->buffers[0], nullptr);
  // A first component of 1 with the rest 0 is the identity rotation, again with w first.
  EXPECT_EQ(s->kinematic->orientation_a[0], 1.0f);
  EXPECT_EQ(s->kinematic->orientation_b[0], 1.0f);
  EXPECT_EQ(s->kinematic->orientation_b[1], 0.0f);
  // Both pools outlive the test, so they are emptied for whatever runs next.
  Player_AllocateLooseObjects(0);
  Player_AllocateSingleObject(0);
  EXPECT_EQ(Player_GetSingleObjectList(), nullptr);
}

}  // namespace appearance_feeds_test
