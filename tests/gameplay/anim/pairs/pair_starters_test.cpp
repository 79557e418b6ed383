#include "gameplay/anim/pairs/pair_starters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/clip_fixture.h"
#include "tools/anim/clip_writer.h"
#include "tests/support/match_fixture.h"

namespace pair_starters_test {

using clip_fixture::WINDOW_MULTI;
using clip_fixture::Plain;
using match_fixture::MATCH_TEST;

// A two-actor clip of still keys, in the address window.
struct WORLD {
  const ANIM_CONTACT_CANDIDATE* contact = nullptr;
  const ANIM_SCREEN_ROW* screen = nullptr;
  ANIM_MULTI_CLIP* facing = nullptr;
  int32_t contact_searches = 0;
  int32_t plays = 0;
  MULTIANIM_PLAYBACK_START last{};
  int32_t can_receive = 1;
};
WORLD world;
const ANIM_STATE_DESC kDribble = {0x03000000u};

class PAIR_STARTERS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    world = WORLD{};
    a = Slot(Home(), 1);
    mate = Slot(Home(), 2);
    b = Slot(Away(), 1);
    for (int32_t i = 0; i < 3; ++i) *Actors()[i]->physics = ACTOR_PHYSICS{};
    a->body = &bodies[0];
    b->body = &bodies[1];
    mate->body = &bodies[2];
    for (int32_t i = 0; i < 3; ++i) Actor_SetAiRecords(Actors()[i], &ai[i], &reactions[i]);
    GameTimer_SetRootSeconds(30.0f);
    GameType_SetState(GAME_STATE_LIVE);
    GameMode_SetPlayType(0);
    Player_SetGameFlags(0, 1);
    Anim_ResetReceiveRolls();
    Util_GetGameRandomGenerator().Seed(1234);
    candidate = ANIM_CONTACT_CANDIDATE{multi.Multi(), multi.Multi(), 25};
    ANIM_PAIR_STARTER_SERVICES sv{};
    sv.Anim_FindContactCandidate = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t, int32_t) {
      ++world.contact_searches;
      return world.contact;
    };
    sv.Anim_FindScreenCandidate = [](int32_t, GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t) { return world.screen; };
    sv.Anim_FindFacingPairCandidate = [](GAME_ACTOR*, GAME_ACTOR*) { return world.facing; };
    sv.MultiAnim_StartPlayback = [](MULTIANIM_PLAYBACK_START* s) {
      ++world.plays;
      s->taken = s->count;
      s->offsets[1][0] = 12.0f;
      s->offsets[1][1] = -7.0f;
      world.last = *s;
      return 1;
    };
    sv.dribble_state = &kDribble;
    sv.Anim_CanReceiveBall = [](GAME_ACTOR*, int32_t, GAME_ACTOR*) { return world.can_receive; };
    Anim_SetPairStarterServices(&sv);
  }
  void TearDown() override {
    Anim_SetPairStarterServices(nullptr);
    Anim_RestoreModuleTables();
    Anim_ResetReceiveRolls();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameMode_SetPlayType(0);
    a->body = b->body = mate->body = nullptr;
    for (int32_t i = 0; i < 3; ++i) Actor_SetAiRecords(Actors()[i], nullptr, nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR** Actors() {
    actors[0] = a;
    actors[1] = b;
    actors[2] = mate;
    return actors;
  }
  static void Face(GAME_ACTOR* x, int32_t facing) {
    x->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    x->anim_state->own_facing = facing;
    x->physics->facing = facing;
  }
  static void SetRating(GAME_ACTOR* x, int32_t index, int32_t value) {
    Player_GetActorGameState(x)->rating_cache[index] = value;
  }
  // One placement row (a copy of row k) that plays the fixture's clip.
  void InstallRow(int32_t k) {
    row = Anim_GetModuleTables()->turn_rows.rows[k];
    refs[0] = ANIM_REF{0x1u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
    row.pair = refs;
    Anim_GetModuleTables()->turn_rows = {&row, 1};
  }
  WINDOW_MULTI multi{{Plain(31, 1), Plain(31, 1)}};
  ANIM_CONTACT_CANDIDATE candidate{};
  ANIM_TURN_ROW row{};
  ANIM_REF refs[2] = {};
  COLLISION_BODY bodies[3] = {};
  ActorAiRecord ai[3] = {};
  ActorReactionRecord reactions[3] = {};
  GAME_ACTOR* actors[3] = {};
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  GAME_ACTOR* mate = nullptr;
};

TEST_F(PAIR_STARTERS_TEST, PlacementMarksSetThePlayersMarksAndTheGlobalBits) {
  Anim_ClearPlacementWord();
  a->anim_state->planted_foot = 3;
  a->anim_state->foot_slide[1] = 4.0f;
  a->physics->placed_flag = 0;
  a->anim_state->placement_marks[0] = a->anim_state->placement_marks[1] = 0;
  Anim_SetPlacementMarks(a);
  EXPECT_EQ(a->physics->placed_flag, 1);
  EXPECT_EQ(a->anim_state->planted_foot, 0);
  EXPECT_FLOAT_EQ(a->anim_state->foot_slide[1], 0.0f);
  EXPECT_EQ(a->anim_state->placement_marks[0], 1);
  EXPECT_EQ(a->anim_state->placement_marks[1], 1);
  EXPECT_EQ(Anim_GetPlacementWord(), 3u);
  // Any other kind gets the placed flag only.
  Anim_ClearPlacementWord();
  const int32_t kind = mate->kind;
  mate->kind = ACTOR_KIND_PLAYER + 1;
  mate->anim_state->placement_marks[0] = 0;
  Anim_SetPlacementMarks(mate);
  mate->kind = kind;
  EXPECT_EQ(mate->physics->placed_flag, 1);
  EXPECT_EQ(mate->anim_state->placement_marks[0], 0);
  EXPECT_EQ(Anim_GetPlacementWord(), 0u);
}

// ------------------------------------------------------------ contact pair

TEST_F(PAIR_STARTERS_TEST, ContactSearchThatFindsNothingLeavesBothActorsUntouched) {
  Place(a, 0.0f, 200.0f);
  Place(b, 0.0f, 260.0f);
  std::vector<uint8_t> before[2];
  for (int32_t i = 0; i < 2; ++i) {
    const uint8_t* s = reinterpret_cast<const uint8_t*>(Actors()[i]->anim_state);
    before[i].assign(s, s + sizeof(ANIM_STATE));
  }
  const COLLISION_BODY body_a = bodies[0], body_b = bodies[1];
  RANDOM_GENERATOR generator = Util_GetGameRandomGenerator();

  EXPECT_EQ(Anim_StartContactPair(a, b, 0), 0);
  EXPECT_EQ(world.contact_searches, 1);
  for (int32_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::memcmp(before[i].data(), Actors()[i]->anim_state, sizeof(ANIM_STATE)), 0) << i;
  EXPECT_EQ(bodies[0].flags, body_a.flags);
  EXPECT_EQ(bodies[1].priority, body_b.priority);
  EXPECT_EQ(world.plays, 0);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), generator.Next()) << "nothing drawn";
}

TEST_F(PAIR_STARTERS_TEST, ContactPairHoldsBothAndPassesTheKindOn) {
  world.contact = &candidate;
  Place(a, 0.0f, 200.0f);
  Place(b, 0.0f, 260.0f);
  a->controller->stick_magnitude = 0.75f;
  a->controller->stick_angle = 0x1000;
  ASSERT_EQ(Anim_StartContactPair(a, b, 0), 1);
  EXPECT_EQ(a->anim_state->desc, &kDribble);
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_CONTACT_SLIDE);
  for (GAME_ACTOR* x : {a, b}) {
    EXPECT_TRUE(x->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_TRUE(x->body->flags & ANIM_HOLD_BODY_FLAG);
    EXPECT_EQ(x->body->priority, ANIM_HOLD_PRIORITY_PAIR);
  }
  const ANIM_CONTACT_PAIR_WORDS* w = Anim_ContactPairWords(a->anim_state);
  EXPECT_EQ(w->candidate, &candidate);
  EXPECT_EQ(w->other, b);
  EXPECT_EQ(w->kind_value, 25);
  EXPECT_FLOAT_EQ(w->stick_magnitude, 0.75f);
  const ANIM_CONTACT_SLIDE_WORDS* s = Anim_StateParams<ANIM_CONTACT_SLIDE_WORDS>(b->anim_state);
  EXPECT_EQ(s->slide_kind, 25);
  EXPECT_FLOAT_EQ(s->path.dx, 12.0f);
  EXPECT_FLOAT_EQ(s->path.dz, -7.0f);
  EXPECT_FLOAT_EQ(s->path.duration, 0.3f);
  EXPECT_EQ(world.last.actors[0], a);
  EXPECT_EQ(world.last.actors[1], b);
  EXPECT_EQ(world.last.facing, 0) << "straight at the basket";
  EXPECT_FLOAT_EQ(world.last.blend_in, 0.3f);
  // A playback that takes one actor only leaves the slide without a
  // displacement (not the reset fill).
  ANIM_PAIR_STARTER_SERVICES sv{};
  sv.Anim_FindContactCandidate = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t, int32_t) { return world.contact; };
  sv.dribble_state = &kDribble;
  sv.MultiAnim_StartPlayback = [](MULTIANIM_PLAYBACK_START* start) { return start->taken = 1, 1; };
  Anim_SetPairStarterServices(&sv);
  ASSERT_EQ(Anim_StartContactPair(a, b, 0), 1);
  EXPECT_FLOAT_EQ(s->path.dx, 0.0f);
  EXPECT_FLOAT_EQ(s->path.dz, 0.0f);
  const std::vector<int32_t> mine = {27, 31, 30, 37, 39, 62, 63, 92, 55, 56};
  const std::vector<int32_t> theirs = {24, 28, 18, 19, 55, 56, 77, 78};
  EXPECT_NE(std::find(mine.begin(), mine.end(), reactions[0].reaction_id), mine.end());
  EXPECT_NE(std::find(theirs.begin(), theirs.end(), reactions[1].reaction_id), theirs.end());
}

TEST_F(PAIR_STARTERS_TEST, ContactFlagStaysClearInPlayTypesFourToSix) {
  world.contact = &candidate;
  SetRating(a, 8, 0);
  SetRating(b, 12, 74);  // chance 1
  for (int32_t type : {0, 3, 4, 5, 6, 7}) {
    GameMode_SetPlayType(type);
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    Anim_SwitchState(b, &ANIM_STATE_MOVE);
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    ASSERT_EQ(Anim_StartContactPair(a, b, 0), 1);
    EXPECT_EQ(Anim_ContactPairWords(a->anim_state)->contact_flag, type >= 4 && type <= 6 ? 0 : 1) << type;
  }
  // The point table at the rating difference: 0 and above never pushes.
  GameMode_SetPlayType(0);
  SetRating(a, 8, 60);
  SetRating(b, 12, 60);
  for (int32_t i = 0; i < 20; ++i) {
    ASSERT_EQ(Anim_StartContactPair(a, b, 0), 1);
    EXPECT_EQ(Anim_ContactPairWords(a->anim_state)->contact_flag, 0);
  }
}

// ------------------------------------------------------------ receive rolls

TEST_F(PAIR_STARTERS_TEST, ReceiveRollsAreCachedPerCourtSlotUntilAnotherPlayerAsks) {
  SetRating(a, 8, 50);
  SetRating(mate, 8, 50);
  const uint32_t first = Anim_GetReceiveRollBits(a, b);
  EXPECT_TRUE(first & 8u);
  RANDOM_GENERATOR generator = Util_GetGameRandomGenerator();
  EXPECT_EQ(Anim_GetReceiveRollBits(a, b), first);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), generator.Next()) << "a cached result draws nothing";
  Util_GetGameRandomGenerator() = generator;
  Anim_GetReceiveRollBits(a, Slot(Away(), 2));  // another slot rolls anew
  generator.Next();
  generator.Next();
  generator.Next();
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), generator.Next());
  // Another player clears all five; the first player then rolls again.
  Anim_GetReceiveRollBits(mate, b);
  generator = Util_GetGameRandomGenerator();
  Anim_GetReceiveRollBits(a, b);
  generator.Next();
  generator.Next();
  generator.Next();
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), generator.Next());
}

TEST_F(PAIR_STARTERS_TEST, RollThreeAlwaysFailsInPlayTypesFourToSix) {
  SetRating(a, 8, 0);
  SetRating(mate, 8, 0);
  // Three recent repeats: roll 3 has chance 1 in normal play.
  for (GAME_ACTOR* x : {a, mate}) *x->anim_state->repeat_counter = ANIM_REPEAT_COUNTER{3, 40.0f};
  for (int32_t type : {0, 4, 5, 6}) {
    GameMode_SetPlayType(type);
    for (int32_t i = 0; i < 50; ++i) {
      const uint32_t bits = Anim_GetReceiveRollBits(i % 2 ? a : mate, b);
      if (type == 0)
        EXPECT_FALSE(bits & 4u);
      else
        EXPECT_EQ(bits, 15u) << type;
    }
  }
}

TEST_F(PAIR_STARTERS_TEST, SeededReceiveRollsSucceedAtTheCurvesRates) {
  struct CASE {
    int32_t rating;
    int32_t repeats;
    float rates[3];  // success of rolls 1, 2, 3
  } cases[] = {
      {0, 0, {0.1f, 0.0f, 0.2f}},
      {50, 0, {0.025f, 0.025f, 0.05f}},
      {99, 0, {0.0f, 0.1f, 0.0f}},
      {25, 1, {0.25f, 0.0f, 0.35f}},
      {75, 2, {0.8f, 0.05f, 0.99f}},
  };
  constexpr int32_t kRuns = 6000;
  for (const CASE& k : cases) {
    for (GAME_ACTOR* x : {a, mate}) {
      SetRating(x, 8, k.rating);
      *x->anim_state->repeat_counter = ANIM_REPEAT_COUNTER{k.repeats, k.repeats ? 40.0f : 0.0f};
    }
    int32_t successes[3] = {};
    for (int32_t i = 0; i < kRuns; ++i) {
      const uint32_t bits = Anim_GetReceiveRollBits(i % 2 ? a : mate, b);
      for (int32_t r = 0; r < 3; ++r) successes[r] += (bits & (1u << r)) ? 0 : 1;
    }
    for (int32_t r = 0; r < 3; ++r) {
      const float rate = static_cast<float>(successes[r]) / kRuns;
      if (k.rates[r] == 0.0f)
        EXPECT_EQ(successes[r], 0) << k.rating << " roll " << r + 1;
      else
        EXPECT_NEAR(rate, k.rates[r], 0.02f) << k.rating << " roll " << r + 1;
    }
  }
}

// ------------------------------------------------------------ placement pair

TEST_F(PAIR_STARTERS_TEST, RatingNinetyNineWithoutRepeatsLeavesOnlyTheFarRows) {
  SetRating(a, 8, 99);
  *a->anim_state->repeat_counter = ANIM_REPEAT_COUNTER{};
  const uint32_t bits = Anim_GetReceiveRollBits(a, b);
  EXPECT_EQ(bits & 5u, 5u) << "rolls 1 and 3 have chance 0";
  // The thirteen rows with their derived slots at the actor's own spot,
  // whatever other tests resolved into them.
  ANIM_TURN_ROW rows[13];
  ASSERT_EQ(Anim_GetModuleTables()->turn_rows.count, 13);
  for (int32_t i = 0; i < 13; ++i) {
    rows[i] = Anim_GetModuleTables()->turn_rows.rows[i];
    rows[i].offset_x = rows[i].offset_z = 0.0f;
    rows[i].angle = 0;
  }
  Anim_GetModuleTables()->turn_rows = {rows, 13};
  // Straight at the basket (w and F 0), the other just ahead.
  struct CASE {
    float distance;
    uint32_t excluded;
    int32_t row;
  } cases[] = {
      // Roll 2 succeeds one time in ten: the far rows are open then.
      {600.0f, 0u, 0},
      {600.0f, bits & ~2u, 8},
      {600.0f, bits | 2u, -1},
      {300.0f, 0u, 1},
      {300.0f, bits & ~2u, -1},
      {540.0f, ANIM_PLACEMENT_MID_FLAG | ANIM_PLACEMENT_FAR_FLAG, 10},
  };
  for (const CASE& k : cases) {
    Place(a, 0.0f, 1274.445f - k.distance);
    Place(b, 0.0f, 1274.445f - k.distance + 60.0f);
    EXPECT_EQ(Anim_PickPairPlacementRow(a, b, 0, k.excluded, 0), k.row) << k.distance << " " << k.excluded;
  }
}

TEST_F(PAIR_STARTERS_TEST, PlacementPairNeedsTheStickWithinOneHundredFiftyDegrees) {
  InstallRow(8);
  SetRating(a, 8, 99);
  a->physics->velocity[2] = 5.0f;  // heading 0
  a->controller->stick_magnitude = 1.0f;
  struct CASE {
    int32_t stick;
    int32_t started;
  } cases[] = {{27307, 1}, {27308, 0}, {-27307, 1}, {-27308, 0}, {0, 1}};
  for (const CASE& k : cases) {
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    Anim_SwitchState(b, &ANIM_STATE_MOVE);
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Place(a, 0.0f, 1274.445f - 600.0f);
    Place(b, 0.0f, 1274.445f - 540.0f);
    a->controller->stick_angle = k.stick;
    EXPECT_EQ(Anim_StartPlacementPair(a, b, 0), k.started) << k.stick;
    EXPECT_EQ(a->anim_state->desc == &ANIM_STATE_PAIR_CAT7, k.started == 1) << k.stick;
  }
  // The far row's pair: category 7, both held, the partner's path onto its slot.
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_PATH_CAT7);
  EXPECT_EQ(b->body->priority, ANIM_HOLD_PRIORITY_PAIR);
  const ANIM_PATH_WORDS* w = Anim_StateParams<ANIM_PATH_WORDS>(b->anim_state);
  EXPECT_EQ(w->partner, a);
  EXPECT_FLOAT_EQ(w->path_dx, 12.0f);
  EXPECT_FLOAT_EQ(w->path_duration, 0.28333f) << "no event 95";
  EXPECT_FLOAT_EQ(world.last.blend_out, 0.28333f);
  // Excluding every bit but bit 3 leaves no row.
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_StartPlacementPair(a, b, ~8u), 0);
}

TEST_F(PAIR_STARTERS_TEST, TryPlacementPairTriesTheContactPairOnlyWhenDeep) {
  a->controller->stick_angle = 0x8000;  // against the velocity: no placement pair
  a->physics->velocity[2] = 5.0f;
  const std::pair<float, int32_t> cases[] = {
      {-121.92f, 0}, {-122.0f, 1}, {-50.0f, 0}, {0.0f, 0}, {0.5f, 1}, {900.0f, 1}};
  for (auto [z, searched] : cases) {
    world.contact_searches = 0;
    Place(a, 0.0f, z);
    Place(b, 0.0f, z + 60.0f);
    EXPECT_EQ(Anim_TryPlacementPair(a, b, 0), 0);
    EXPECT_EQ(world.contact_searches, searched) << z;
  }
  // A found contact makes the try a start; a refused receiver tries nothing.
  world.contact = &candidate;
  EXPECT_EQ(Anim_TryPlacementPair(a, b, 0), 1);
  world.can_receive = 0;
  world.contact_searches = 0;
  EXPECT_EQ(Anim_TryPlacementPair(a, b, 0), 0);
  EXPECT_EQ(world.contact_searches, 0);
}

// ------------------------------------------------------------ screen

TEST_F(PAIR_STARTERS_TEST, ScreenOutsideTheOthersSixtyDegreeConeIsRefused) {
  ANIM_SCREEN_ROW screen{};
  screen.ref = ANIM_REF{0x1u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  screen.stays_inside = 1;
  world.screen = &screen;
  const std::pair<int32_t, int32_t> cases[] = {{10923, 1}, {10924, 0}, {-10923, 1}, {-10924, 0}, {0, 1}};
  for (auto [facing, started] : cases) {
    for (GAME_ACTOR* x : {a, b}) {
      Anim_SwitchState(x, &ANIM_STATE_MOVE);
      x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    }
    a->anim_state->prev_desc = nullptr;
    a->anim_state->flag_word1 |= 0x20u;
    a->anim_player->clip_word = 0x10u;
    Place(b, 0.0f, 0.0f);
    Place(a, 0.0f, 100.0f);
    Face(b, facing);
    a->controller->stick_magnitude = 1.0f;
    a->controller->stick_angle = 0x8000;  // towards the other
    b->controller->stick_magnitude = 0.0f;
    EXPECT_EQ(Anim_StartScreenContact(a, b), started) << facing;
    EXPECT_EQ(a->anim_state->desc == &ANIM_STATE_SCREEN_MOVER, started == 1) << facing;
  }
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_SCREEN_PARTNER);
  EXPECT_EQ(Anim_ScreenWords(a->anim_state)->partner, b);
  EXPECT_EQ(a->body->priority, ANIM_HOLD_PRIORITY_PAIR);
}

TEST_F(PAIR_STARTERS_TEST, ScreenMoverLeavesAfterATwelfthOfASecondTurnedAway) {
  Anim_SwitchState(a, &ANIM_STATE_SCREEN_MOVER);
  Anim_SwitchState(b, &ANIM_STATE_SCREEN_PARTNER);
  for (GAME_ACTOR* x : {a, b}) x->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  ANIM_SCREEN_WORDS* w = Anim_ScreenWords(a->anim_state);
  *w = ANIM_SCREEN_WORDS{};
  w->partner = b;
  w->may_leave = 1;
  Place(a, 0.0f, 0.0f);
  Place(b, 0.0f, 100.0f);
  a->controller->stick_magnitude = 1.0f;
  a->controller->stick_angle = 21845;  // just inside 120 degrees of the partner
  GameTimer_InitRoot();
  GameTimer_StepRoot(0.05f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Anim_UpdateScreenMover(a), 0);
  EXPECT_FLOAT_EQ(w->away_time, 0.0f);
  a->controller->stick_angle = 21846;
  EXPECT_EQ(Anim_UpdateScreenMover(a), 0);  // 0.05 s away
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_SCREEN_MOVER);
  EXPECT_EQ(Anim_UpdateScreenMover(a), 1);  // 0.1 s
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_SCREEN_MOVER);
  EXPECT_NE(b->anim_state->desc, &ANIM_STATE_SCREEN_PARTNER) << "the partner is let go first";
}

// ------------------------------------------------------------ greeting

TEST_F(PAIR_STARTERS_TEST, GreetingStartsFurtherIntoTheClipTheCloserThePair) {
  ANIM_GREETING_ROW saved = ANIM_GREETING_ROWS[0];
  ANIM_GREETING_ROWS[0].a.animation = reinterpret_cast<ANIM_CLIP*>(multi.Multi());
  ANIM_GREETING_ROWS[0].reach = 100.0f;
  a->scale = mate->scale = 1.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  struct CASE {
    float distance;
    int32_t started;
    float start;
  } cases[] = {{120.0f, 0, 0.0f}, {111.0f, 0, 0.0f}, {100.0f, 1, 0.0f}, {50.0f, 1, 0.15f}, {0.0f, 1, 0.3f}};
  for (const CASE& k : cases) {
    for (GAME_ACTOR* x : {a, mate}) x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, &ANIM_STATE_GREETING);
    Anim_SwitchState(mate, &ANIM_STATE_MOVE);
    Face(a, 0);
    Place(a, 0.0f, 0.0f);
    Place(mate, 0.0f, k.distance);
    world.plays = 0;
    EXPECT_EQ(Anim_StartGreeting(mate), k.started) << k.distance;
    EXPECT_EQ(world.plays, k.started);
    if (!k.started) continue;
    EXPECT_NEAR(world.last.start_time, k.start, 1e-6f) << k.distance;
    EXPECT_EQ(world.last.animation, multi.Multi());
    EXPECT_FLOAT_EQ(world.last.blend_in, 0.2f);
  }
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_GREETING_PAIR);
  EXPECT_EQ(mate->anim_state->desc, &ANIM_STATE_GREETING_PAIR);
  EXPECT_EQ(mate->body->priority, ANIM_HOLD_PRIORITY_GREETING);
  EXPECT_EQ(Actor_GetReactionRecord(mate)->state_code, 18);
  // Outside live play nothing starts.
  GameMode_SetPlayType(3);
  Anim_SwitchState(a, &ANIM_STATE_GREETING);
  EXPECT_EQ(Anim_StartGreeting(mate), 0);
  ANIM_GREETING_ROWS[0] = saved;
}

// ------------------------------------------------------------ facing pair

TEST_F(PAIR_STARTERS_TEST, FacingPairGivesOnlyTheOtherATwoSecondPath) {
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  EXPECT_EQ(Anim_StartFacingPair(a, b), 0);
  EXPECT_EQ(a->anim_state->desc, before);
  EXPECT_EQ(world.plays, 0);

  world.facing = multi.Multi();
  Face(a, 0x1234);
  ASSERT_EQ(Anim_StartFacingPair(a, b), 1);
  EXPECT_EQ(world.last.facing, 0x1234);
  EXPECT_FLOAT_EQ(world.last.blend_out, 0.3f);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_OPTIONAL_PATH);
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_OPTIONAL_PATH);
  const ANIM_OPTIONAL_PATH_WORDS* wa = Anim_StateParams<ANIM_OPTIONAL_PATH_WORDS>(a->anim_state);
  const ANIM_OPTIONAL_PATH_WORDS* wb = Anim_StateParams<ANIM_OPTIONAL_PATH_WORDS>(b->anim_state);
  EXPECT_EQ(wa->active, 0);
  EXPECT_EQ(wb->active, 1);
  EXPECT_FLOAT_EQ(wb->path.dx, 12.0f);
  EXPECT_FLOAT_EQ(wb->path.duration, 2.0f);
}

// Without a stand-in the starter asks the facing pair search itself: the
// pair standing as the clip records them (both at the origin, one facing)
// fits its first row.
TEST_F(PAIR_STARTERS_TEST, FacingPairWithoutAStandInAsksTheSearch) {
  ANIM_PAIR_STARTER_SERVICES sv{};
  sv.MultiAnim_StartPlayback = [](MULTIANIM_PLAYBACK_START* s) {
    ++world.plays;
    s->taken = s->count;
    return 1;
  };
  Anim_SetPairStarterServices(&sv);
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  EXPECT_EQ(Anim_StartFacingPair(a, b), 0) << "empty rows: none found";
  ANIM_REF* rows = Anim_GetFacingPairRows();
  rows[0] = ANIM_REF{0x1u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  EXPECT_EQ(Anim_StartFacingPair(a, b), 1);
  rows[0] = ANIM_REF{};
  EXPECT_EQ(world.plays, 1);
}

// ------------------------------------------------------------ single-actor starters

const ANIM_STATE_DESC kForced = {0x4d000000u};
const ANIM_STATE_DESC kCategory4C = {0x4c000000u};
const ANIM_STATE_DESC kCategory4D = {0x4d000001u};

TEST_F(PAIR_STARTERS_TEST, ForcedClipNeedsAUserEntryOfAtLeastOneHalf) {
  ANIM_PAIR_STARTER_SERVICES sv{};
  sv.forced_clip_state = &kForced;
  sv.Presentation_GetSlotEntryFloatAt = [](int32_t slot, int32_t index) { return slot == 2 && index == 3 ? 0.5f : 0.49f; };
  sv.Presentation_GetSlotEntryIntAt = [](int32_t, int32_t) { return 0x3000; };
  sv.Presentation_GetSlotBaseWord = [](int32_t) { return 0xf000; };
  Anim_SetPairStarterServices(&sv);
  struct CASE {
    int32_t user, other_user;
    uint32_t other_assist;
    const ANIM_STATE_DESC* other_state;
    int32_t other_locked, entry, forced;
  } cases[] = {
      {-1, -1, 0, &ANIM_STATE_MOVE, 0, 3, 0},   // a computer actor forces nobody
      {2, 1, 0, &ANIM_STATE_MOVE, 0, 3, 0},     // an unassisted user is left alone
      {2, -1, 0, &kCategory4D, 1, 3, 0},        // locked outside category 0x4c
      {2, -1, 0, &ANIM_STATE_MOVE, 0, 4, 0},    // entry value below 0.5
      {2, 1, 1, &ANIM_STATE_MOVE, 0, 3, 1},     // an assisted user is forced
      {2, -1, 0, &kCategory4C, 1, 3, 1},        // the category-0x4c lock is cleared
  };
  for (const CASE& k : cases) {
    a->controller->user_slot = k.user;
    b->controller->user_slot = k.other_user;
    b->controller->assist_flags = k.other_assist;
    Anim_SwitchState(b, k.other_state);
    b->anim_state->state_flags = k.other_locked ? ANIM_STATE_MOVE_LOCK : 0u;
    b->controller->stick_magnitude = 0.0f;
    EXPECT_EQ(Anim_ForceUserIntoClip(a, b, k.entry), k.forced) << k.user << " " << k.entry;
    if (!k.forced) continue;
    EXPECT_EQ(b->controller->stick_angle, 0x2000) << "base plus entry, 16-bit";
    EXPECT_FLOAT_EQ(b->controller->stick_magnitude, 0.5f);
  }
  a->controller->user_slot = b->controller->user_slot = -1;
}

TEST_F(PAIR_STARTERS_TEST, ContestPairSlidesBothOntoTheirPointsAndHoldsByPartner) {
  static ANIM_CONTEST_SETUP setup;
  setup = ANIM_CONTEST_SETUP{};
  const ANIM_CLIP* clip = Anim_GetMultiClipActorClip(multi.Multi(), 0);
  setup.second = b;
  setup.clips[0] = setup.clips[1] = clip;
  setup.targets[0][0] = 30.0f;
  setup.targets[1][2] = 140.0f;
  setup.facings[0] = 0x400;
  setup.facings[1] = 0x8000;
  ANIM_PAIR_STARTER_SERVICES sv{};
  sv.Contest_GetSetup = [] { return static_cast<const ANIM_CONTEST_SETUP*>(&setup); };
  Anim_SetPairStarterServices(&sv);
  Place(a, 0.0f, 0.0f);
  Place(b, 0.0f, 100.0f);
  Face(a, 0x1000);
  a->scale = 1.1f;
  Anim_StartContestPair(a);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_APPROACH_JUMP);
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_SIDE_PATH);
  EXPECT_FLOAT_EQ(b->scale, 1.1f);
  const ANIM_APPROACH_WORDS* wa = Anim_StateParams<ANIM_APPROACH_WORDS>(a->anim_state);
  const ANIM_APPROACH_WORDS* wb = Anim_StateParams<ANIM_APPROACH_WORDS>(b->anim_state);
  EXPECT_EQ(wa->facing & 0xffff, 0x1400);
  EXPECT_FLOAT_EQ(wb->path.dz, 40.0f) << "the target point less the position";
  EXPECT_FLOAT_EQ(wb->path.duration, 0.25f);
  EXPECT_EQ(a->body->priority, ANIM_HOLD_PRIORITY_PAIR);
  EXPECT_EQ(b->body->priority, ANIM_HOLD_PRIORITY_PAIR);
  EXPECT_EQ(a->body->linked_actor, b);
  // Alone, the first actor holds at the contest priority.
  setup.second = nullptr;
  a->body->linked_actor = b->body->linked_actor = nullptr;
  Anim_StartContestPair(a);
  EXPECT_EQ(a->body->priority, ANIM_HOLD_PRIORITY_CONTEST);
}

TEST_F(PAIR_STARTERS_TEST, LandingCandidateStartsOnlyAtScoreEightyOrBelowOutsidePlay) {
  static float score;
  static int32_t starts;
  ANIM_PAIR_STARTER_SERVICES sv{};
  sv.MultiAnim_SearchCandidates = [](GAME_ACTOR*, const uint8_t* list, int32_t, const void** best) {
    *best = list;
    return score;
  };
  sv.MultiAnim_StartGroupLanding = [](GAME_ACTOR*, const void*) { return ++starts, 1; };
  Anim_SetPairStarterServices(&sv);
  GameType_SetState(3);
  struct CASE {
    int32_t kind;
    float score;
    int32_t started;
  } cases[] = {{1, 80.0f, 1}, {1, 80.01f, 0}, {4, 10.0f, 1}, {6, 10.0f, 0}};
  for (const CASE& k : cases) {
    score = k.score;
    starts = 0;
    EXPECT_EQ(Anim_StartLandingCandidate(a, k.kind), k.started) << k.kind << " " << k.score;
    EXPECT_EQ(starts, k.started);
  }
  score = 0.0f;
  for (int32_t state : {GAME_STATE_DEAD_BALL, GAME_STATE_LIVE}) {
    GameType_SetState(state);
    EXPECT_EQ(Anim_StartLandingCandidate(a, 1), 0) << state;
  }
  // Without a walk-pair search nothing is found.
  ANIM_LANDING_PAIR_RESULT result{};
  EXPECT_EQ(Anim_HasLandingPair(a, b, &result), 0);
}

TEST_F(PAIR_STARTERS_TEST, CoastResumesOnlyWithBitNineAndWithoutTheBall) {
  struct CASE {
    uint32_t flags;
    int32_t holds;
    int32_t coasts;
  } cases[] = {{0x200u, 0, 1}, {0x100u, 0, 0}, {0x200u, 1, 0}};
  for (const CASE& k : cases) {
    Anim_SwitchState(a, &ANIM_STATE_HOLD);
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Anim_StateParams<ANIM_COAST_WORDS>(a->anim_state)->clip_flags = k.flags;
    a->anim_state->hold_mark_flag = 1;
    Ball_SetHolder(Ball_GetCurrentBall(), k.holds ? a : nullptr);
    Anim_ResumeCoast(a);
    EXPECT_EQ(a->anim_state->hold_mark_flag, 0u);
    // Without a loaded coast clip the coast lets go at once: any switch
    // out of the hold shows the resume.
    EXPECT_EQ(a->anim_state->desc != &ANIM_STATE_HOLD, k.coasts == 1) << k.flags << " " << k.holds;
  }
}

}  // namespace pair_starters_test
