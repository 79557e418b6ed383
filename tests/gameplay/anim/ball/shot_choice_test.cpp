#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/finish_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace shot_choice_test {

using match_fixture::MATCH_TEST;

// What the services saw, in call order.
struct WORLD {
  std::vector<std::string> trace;
  std::vector<int32_t> fallback_sides;
  int32_t query_move = -1;
  int32_t teaser = 0;
  int32_t capable = 0;
  uint32_t query_capability = 99;
  uint32_t query_flags = 0;
  int32_t fallback_ok_on = 0;  // 1-based call that succeeds; 0 none
  int32_t row[24] = {};
};
WORLD world;

class SHOT_CHOICE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    shooter = Slot(Home(), 1);
    saved_row = *Actor_GetPlayerRow(shooter);
    shooter->anim_state->desc = &StateMoves17;
    *Anim_ShotWords(shooter->anim_state) = {};
    Util_GetGameRandomGenerator().Seed(3);
    ANIM_SHOT_SERVICES s{};
    s.Presentation_GetTeaserMode = [] { return world.teaser; };
    s.Ball_BuildShotQuery = [](GAME_ACTOR*, int32_t move, int32_t, uint32_t capability, ANIM_SHOT_QUERY* q) {
      world.trace.push_back("query");
      world.query_move = move;
      world.query_capability = capability;
      q->flags = world.query_flags;
      q->masks[0] = q->masks[1] = 1u << 19;
      return 1;
    };
    s.Ball_FindContactShotRow = [](GAME_ACTOR*, const ANIM_SHOT_QUERY*, ANIM_SHOT_SEARCH*) {
      world.trace.push_back("contact");
      return 0;
    };
    s.Ball_FindStandardShotRow = [](GAME_ACTOR*, const ANIM_SHOT_QUERY* q, ANIM_SHOT_SEARCH*) {
      world.trace.push_back(q->masks[0] & (1u << 19) ? "standard19" : "standard");
      return 0;
    };
    s.Ball_FindApproachShotRow = [](GAME_ACTOR*, ANIM_SHOT_SEARCH*) {
      world.trace.push_back("approach");
      return 0;
    };
    s.Anim_ChooseFallbackShot = [](GAME_ACTOR*, ANIM_SHOT_QUERY*, int32_t side, uint32_t* f1, uint32_t*) {
      world.trace.push_back("fallback");
      world.fallback_sides.push_back(side);
      if (static_cast<int32_t>(world.fallback_sides.size()) != world.fallback_ok_on) return 0;
      *f1 = 1u;
      return 1;
    };
    services = s;
    Anim_SetShotServices(&services);
  }
  void TearDown() override {
    *Actor_GetPlayerRow(shooter) = saved_row;
    Anim_SetShotServices(nullptr);
    MATCH_TEST::TearDown();
  }
  void AtRimDistance(GAME_ACTOR* a, float d) {
    const float dir = static_cast<float>(Player_GetAttackDirection(a));
    Place(a, 0.0f, dir * (1274.445f - d));
  }
  // The dunk test gives the capability with roster rating 7 and game
  // rating 7 at 99 (nobody airborne in the path) and refuses it with game
  // rating 7 at 0.
  void Request(int32_t move) {
    RosterRecord_SetPlayerRatingByte(Actor_GetPlayerRow(shooter), 7, RosterRecord_EncodeRatingByte(99));
    Player_SetGameFlags(0, 1);
    Player_GetActorGameState(shooter)->rating_cache[7] = world.capable ? 99 : 0;
    shooter->controller->requested_move = move;
    shooter->controller->move_arg = 4;
  }
  GAME_ACTOR* shooter = nullptr;
  PLAYERDATA saved_row{};
  ANIM_SHOT_SERVICES services{};
};

void PutFloat(int32_t* row, int32_t n, float v) { __builtin_memcpy(&row[n], &v, sizeof v); }
float Energy(const GAME_ACTOR* a) { return Player_GetActorGameState(a)->energy; }

TEST_F(SHOT_CHOICE_TEST, CloseShotRangeBySizeAndScale) {
  PLAYERDATA* row = Actor_GetPlayerRow(shooter);
  struct CASE {
    float height, weight, scale, expected;
  } cases[] = {
      {206.0f, 240.0f, 1.0f, 487.68f},
      {206.0f, 220.0f, 1.0f, 609.6f},
      {205.0f, 240.0f, 1.0f, 609.6f},
      {206.0f, 220.0f, 0.9f, 548.64f},
      {206.0f, 240.0f, 1.2f, 487.68f},  // a larger model does not widen it
  };
  for (const CASE& c : cases) {
    row->height_cm = c.height;
    row->weight_lb = c.weight;
    shooter->scale = c.scale;
    EXPECT_NEAR(Anim_GetCloseShotRange(shooter), c.expected, 1e-3f) << c.height << " " << c.weight << " " << c.scale;
  }
  shooter->scale = 1.0f;
}

// A holder finishes at the rim from well inside the close-shot range, and a
// big, strong player from farther out than the others (where the close-shot
// range is the smaller for him).
TEST_F(SHOT_CHOICE_TEST, TheFinishRangeIsTheLargerForABigStrongPlayerAndInsideTheCloseShotRange) {
  PLAYERDATA* row = Actor_GetPlayerRow(shooter);
  struct CASE {
    float height, weight, scale, expected;
  } cases[] = {
      {206.0f, 240.0f, 1.0f, ANIM_FINISH_RANGE_BIG},
      {206.0f, 220.0f, 1.0f, ANIM_FINISH_RANGE},
      {205.0f, 240.0f, 1.0f, ANIM_FINISH_RANGE},
      {206.0f, 240.0f, 0.9f, ANIM_FINISH_RANGE_BIG * 0.9f},
      {206.0f, 240.0f, 1.2f, ANIM_FINISH_RANGE_BIG},
  };
  for (const CASE& c : cases) {
    row->height_cm = c.height;
    row->weight_lb = c.weight;
    shooter->scale = c.scale;
    EXPECT_NEAR(Anim_GetFinishRange(shooter), c.expected, 1e-3f) << c.height << " " << c.weight << " " << c.scale;
    EXPECT_LT(Anim_GetFinishRange(shooter), Anim_GetCloseShotRange(shooter)) << c.height << " " << c.weight;
  }
  EXPECT_GT(ANIM_FINISH_RANGE_BIG, ANIM_FINISH_RANGE);
  shooter->scale = 1.0f;
}

TEST_F(SHOT_CHOICE_TEST, RangeLimitScalesAndTeaserLiftsIt) {
  struct CASE {
    const char* name;
    float distance, scale;
    int32_t teaser;
    bool reached;
  } cases[] = {
      {"just inside 609.6", 609.0f, 1.0f, 0, true},
      {"just beyond", 610.5f, 1.0f, 0, false},
      {"inside 548.64 at 0.9", 548.0f, 0.9f, 0, true},
      {"beyond it at 0.9", 549.5f, 0.9f, 0, false},
      {"teaser mode 8 at any distance", 2000.0f, 1.0f, 8, true},
      {"another teaser mode", 2000.0f, 1.0f, 7, false},
  };
  for (const CASE& c : cases) {
    world = WORLD{};
    world.teaser = c.teaser;
    shooter->scale = c.scale;
    AtRimDistance(shooter, c.distance);
    Request(17);
    EXPECT_EQ(Anim_TryCloseRangeShot(shooter), 0) << c.name;
    EXPECT_EQ(world.query_move >= 0, c.reached) << c.name;
    EXPECT_EQ(shooter->controller->requested_move != 17, c.reached) << c.name << ": the request is rewritten only in range";
  }
  shooter->scale = 1.0f;
}

TEST_F(SHOT_CHOICE_TEST, RequestsRemapBeforeTheQuery) {
  AtRimDistance(shooter, 200.0f);
  struct CASE {
    int32_t move;
    int32_t capable;
    bool alternate;
    std::vector<int32_t> allowed;
  } cases[] = {
      {29, 0, false, {34}},
      {25, 0, false, {23}},
      {28, 0, false, {22}},
      {17, 1, true, {25}},
      {17, 0, true, {22, 23}},
      {20, 0, false, {22, 23}},
      {24, 0, false, {24}},
  };
  for (const CASE& c : cases) {
    world = WORLD{};
    world.capable = c.capable;
    shooter->controller->buttons = c.alternate ? 1u << 2 : 0u;
    Request(c.move);
    Anim_TryCloseRangeShot(shooter);
    bool ok = false;
    for (int32_t m : c.allowed) ok = ok || m == world.query_move;
    EXPECT_TRUE(ok) << c.move << " became " << world.query_move;
    // The capability word is the dunk test's answer: its draw word stays 0
    // on the clear path, which left every search without the capability.
    EXPECT_EQ(world.query_capability, c.capable ? 1u : 0u) << c.move;
    // A late failure keeps the rewritten request and the stored shot move.
    EXPECT_EQ(shooter->controller->requested_move, world.query_move);
    EXPECT_EQ(shooter->anim_state->shot_move, world.query_move);
    EXPECT_EQ(shooter->anim_state->shot_argument, 4);
  }
  shooter->controller->buttons = 0;
  world = WORLD{};
  shooter->anim_state->prev_desc = &ANIM_STATE_TIMED_CLIP;
  Request(20);
  EXPECT_EQ(Anim_TryCloseRangeShot(shooter), 0);
  EXPECT_EQ(world.query_move, -1) << "20 straight after a turnaround is refused";
}

TEST_F(SHOT_CHOICE_TEST, ChooserOrderAndTheSecondFallback) {
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 700.0f, 0.0f);  // no hand answers
  AtRimDistance(shooter, 200.0f);
  world.query_flags = 0x1000u;  // defender contact
  world.capable = 1;
  Request(25);  // stays 25 with the capability: side preference 2
  EXPECT_EQ(Anim_TryCloseRangeShot(shooter), 0);
  const std::vector<std::string> order = {"query", "contact", "standard", "approach", "fallback", "fallback"};
  EXPECT_EQ(world.trace, order) << "bit 19 is cleared before the standard search";
  EXPECT_EQ(world.fallback_sides, (std::vector<int32_t>{2, 127}));
  EXPECT_EQ(shooter->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << "no lock without a choice";

  world = WORLD{};
  world.fallback_ok_on = 1;
  Request(26);  // 22 without the capability
  EXPECT_EQ(Anim_TryCloseRangeShot(shooter), 1);
  EXPECT_EQ(world.fallback_sides.size(), 1u) << "a fallback that chooses runs once";
  EXPECT_NE(shooter->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(shooter->anim_state->shot_choice_flags, 1u);
  EXPECT_EQ(shooter->anim_state->shot_side_code, 32) << "choice bit 0";

  world = WORLD{};
  Request(24);  // no contact bits: no side preference, standard keeps bit 19
  Anim_TryCloseRangeShot(shooter);
  EXPECT_EQ(world.trace[1], "standard19");
}

TEST_F(SHOT_CHOICE_TEST, PreferredHandFromNearOpponents) {
  GAME_ACTOR* o = Slot(Away(), 1);
  for (int32_t s = 2; s <= 5; ++s) Place(Slot(Away(), s), 700.0f, 0.0f);
  AtRimDistance(shooter, 400.0f);
  const float dir = static_cast<float>(Player_GetAttackDirection(shooter));
  const float x = shooter->physics->position[0], z = shooter->physics->position[2];
  struct CASE {
    float dx, dz;  // toward the basket is +dz x dir
    int32_t left, right;
  } cases[] = {
      {0.0f, 100.0f, 1, 1},    // straight ahead
      {100.0f, 20.0f, 1, 0},   // on his left (+x facing +z)
      {-100.0f, 20.0f, 0, 1},  // on his right
      {0.0f, 130.0f, 0, 0},    // beyond 121.92
  };
  for (const CASE& c : cases) {
    Place(o, x + c.dx * dir, z + c.dz * dir);
    int32_t l = -1, r = -1;
    Anim_GetPreferredShotHand(&l, shooter, &r);
    EXPECT_EQ(l, c.left) << c.dx << " " << c.dz;
    EXPECT_EQ(r, c.right) << c.dx << " " << c.dz;
  }
}

TEST_F(SHOT_CHOICE_TEST, MirroredRowsSwapTheirSideBits) {
  static int32_t row[24] = {};
  static int32_t mirrored = 0;
  row[17] = 0x101 | 0x8;       // flag word 1: left pair set, an unrelated bit
  row[18] = 0x500 | 0x200000;  // flag word 2: bits 0xa00500 partly set
  ANIM_SHOT_SERVICES s{};
  s.Ball_FindStandardShotRow = [](GAME_ACTOR*, const ANIM_SHOT_QUERY*, ANIM_SHOT_SEARCH* out) {
    out->row = row;
    out->mirrored = mirrored;
    return 1;
  };
  Anim_SetShotServices(&s);
  ANIM_SHOT_QUERY q{};
  for (int32_t m : {0, 1}) {
    mirrored = m;
    uint32_t f1 = 0, f2 = 0;
    ASSERT_EQ(Anim_ChooseStandardShot(shooter, &q, &f1, &f2), 1);
    EXPECT_EQ(f1, m ? 0x202u | 0x8u : 0x101u | 0x8u);
    EXPECT_EQ(f2, m ? 0xa00u | 0x400000u : 0x500u | 0x200000u);
  }
}

TEST_F(SHOT_CHOICE_TEST, EnterWithoutTheBallReturnsToTheDefaultState) {
  AtRimDistance(shooter, 200.0f);
  shooter->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Request(17);
  Anim_EnterShotState(shooter);
  EXPECT_EQ(shooter->anim_state->desc, &ANIM_STATE_LOCOMOTION) << "through the free-movement dispatcher";
  EXPECT_EQ(shooter->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(world.query_move, -1) << "no close-range choice without the ball";
}

// The search answer the chooser tests hand back.
struct SEARCH {
  int32_t row[24] = {};
  ANIM_CLIP entry = {};
  GAME_ACTOR* defender = nullptr;
  int32_t mirrored = 0;
  float slider = 0.0f;
};
SEARCH search;
int32_t Found(ANIM_SHOT_SEARCH* out) {
  out->row = search.row;
  out->entry = &search.entry;
  out->defender = search.defender;
  out->time = 0.3f;
  out->start_offset = 0.1f;
  out->mirrored = search.mirrored;
  return 1;
}

TEST_F(SHOT_CHOICE_TEST, TheStandardShotFactorFollowsTheSliderAndCostsEnergy) {
  search = SEARCH{};
  search.defender = Slot(Away(), 1);
  PutFloat(search.row, 12, 0.6f);
  PutFloat(search.row, 13, 0.6f);
  services.Ball_FindStandardShotRow = [](GAME_ACTOR*, const ANIM_SHOT_QUERY*, ANIM_SHOT_SEARCH* out) {
    return Found(out);
  };
  services.GameMode_GetShotSliderTerm = [](const GAME_ACTOR*) { return search.slider; };
  Anim_SetShotServices(&services);
  ANIM_SHOT_QUERY q{};
  struct CASE {
    float slider, factor;
  } cases[] = {{-0.5f, 0.3f}, {0.0f, 0.6f}, {0.3f, 0.9f}, {0.6f, 1.0f}};
  for (const CASE& c : cases) {
    search.slider = c.slider;
    ASSERT_EQ(Anim_ChooseStandardShot(shooter, &q, nullptr, nullptr), 1);
    EXPECT_NEAR(Anim_ShotWords(shooter->anim_state)->quality, c.factor, 1e-6f) << c.slider;
  }
  // The script takes the entry and the search time; the defender reacts,
  // the shooter heading the group.
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(shooter);
  EXPECT_EQ(r->own_clip, &search.entry);
  EXPECT_FLOAT_EQ(r->shot.search_time, 0.3f);
  EXPECT_EQ(search.defender->anim_state->desc, &ANIM_STATE_HOLD);
  EXPECT_EQ(Anim_GetScriptedDefenceGroup()->participants[0], shooter);
  EXPECT_EQ(Anim_GetScriptedDefenceGroup()->participants[1], search.defender);
  EXPECT_EQ(Anim_ShotWords(shooter->anim_state)->defender, search.defender);

  // Energy only under rule bit 4 of word 2, and never in play type 3.
  Player_GetActorGameState(shooter)->energy = Player_GetActorGameState(search.defender)->energy = 0.5f;
  Anim_ChooseStandardShot(shooter, &q, nullptr, nullptr);
  EXPECT_FLOAT_EQ(Energy(shooter), 0.5f);
  GameType_SetRuleWord(2, 1u << 4);
  GameMode_SetPlayType(3);
  Anim_ChooseStandardShot(shooter, &q, nullptr, nullptr);
  EXPECT_FLOAT_EQ(Energy(shooter), 0.5f);
  GameMode_SetPlayType(0);
  Anim_ChooseStandardShot(shooter, &q, nullptr, nullptr);
  const float own = 0.5f - Energy(shooter), other = 0.5f - Energy(search.defender);
  EXPECT_GT(own, 0.0f);
  EXPECT_NEAR(own / other, 0.0045f / 0.0035f, 1e-3f);
  GameType_SetRuleWord(2, 0);
}

TEST_F(SHOT_CHOICE_TEST, TheContactShotHandsItsPlacementToTheScript) {
  search = SEARCH{};
  PutFloat(search.row, 10, 50.0f);
  PutFloat(search.row, 11, 20.0f);
  PutFloat(search.row, 14, 7.0f);
  services.Ball_FindContactShotRow = [](GAME_ACTOR*, const ANIM_SHOT_QUERY*, ANIM_SHOT_SEARCH* out) {
    return Found(out);
  };
  Anim_SetShotServices(&services);
  ANIM_SHOT_QUERY q{};
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(shooter);
  struct CASE {
    int32_t mirrored;
    uint32_t flags1;
    float x;
    int32_t release;
  } cases[] = {{0, 0u, 50.0f, 1}, {1, 0u, -50.0f, 1}, {0, 1u << 16, 50.0f, 0}};
  for (const CASE& c : cases) {
    search.mirrored = c.mirrored;
    search.row[19] = static_cast<int32_t>(c.flags1);
    r->shot.release_switch = 0;
    ASSERT_EQ(Anim_ChooseContactShot(shooter, &q, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(r->shot.placement[0], c.x);
    EXPECT_FLOAT_EQ(r->shot.placement[1], 20.0f);
    EXPECT_FLOAT_EQ(r->shot.placement[2], 7.0f);
    EXPECT_EQ(r->shot.release_switch, c.release) << c.flags1;
    EXPECT_FLOAT_EQ(r->shot.contact_constant, -30.54462f);
    EXPECT_EQ(Anim_ShotWords(shooter->anim_state)->landing_mark, 1);
  }
  // Row word 4 makes the contact shot cost energy.
  GameType_SetRuleWord(2, 1u << 4);
  Player_GetActorGameState(shooter)->energy = 0.5f;
  Anim_ChooseContactShot(shooter, &q, nullptr, nullptr);
  EXPECT_FLOAT_EQ(Energy(shooter), 0.5f);
  search.row[4] = 1;
  Anim_ChooseContactShot(shooter, &q, nullptr, nullptr);
  EXPECT_LT(Energy(shooter), 0.5f);
  GameType_SetRuleWord(2, 0);
}

struct COMMIT {
  int32_t windows = 0;
  float time_to_release = 0.0f;
  GAME_ACTOR* helper = nullptr;
  GAME_ACTOR* queued = nullptr;
};
COMMIT commit;
int32_t ShooterContact(GAME_ACTOR*, GAME_ACTOR*, float*, float*) { return 0; }

TEST_F(SHOT_CHOICE_TEST, ACommittedAirShotArmsTheContactAndTheHelper) {
  Actor_AttachCollisionBodies(0);
  AtRimDistance(shooter, 200.0f);
  services.Anim_OnShooterContact = ShooterContact;
  services.Actor_StartShotContactWindow = [](GAME_ACTOR*) { ++commit.windows; };
  services.Anim_GetTimeToRelease = [](const GAME_ACTOR*) { return commit.time_to_release; };
  services.CourtEval_FindShotHelper = [](GAME_ACTOR*, int32_t mode) { return mode == 2 ? commit.helper : nullptr; };
  services.Ball_QueueShotReaction = [](GAME_ACTOR* mate, GAME_ACTOR*, int32_t) { commit.queued = mate; };
  Anim_SetShotServices(&services);
  GameType_SetState(GAME_STATE_LIVE);
  struct CASE {
    float time_to_release;
    bool decays;
  } cases[] = {{0.5f, true}, {0.0f, false}};
  for (const CASE& c : cases) {
    commit = COMMIT{};
    commit.time_to_release = c.time_to_release;
    commit.helper = Slot(Home(), 2);
    world = WORLD{};
    world.fallback_ok_on = 1;
    shooter->anim_state->desc = &StateMoves17;
    shooter->anim_state->decay = {};
    shooter->anim_player->clip_word = 0x2000u;  // leaves the floor
    Request(24);
    ASSERT_EQ(Anim_TryCloseRangeShot(shooter), 1);
    EXPECT_EQ(shooter->body->handler, &ShooterContact);
    EXPECT_EQ(commit.windows, 1);
    EXPECT_EQ(shooter->anim_state->desc, &State17B);
    EXPECT_EQ(shooter->anim_state->decay.level_active, c.decays ? 2 : 0);
    if (c.decays) {
      EXPECT_FLOAT_EQ(shooter->anim_state->decay.level, 0.5f);
      EXPECT_FLOAT_EQ(shooter->anim_state->decay.level_end_time, GameTimer_GetRootSeconds() + 1.0f);
    }
    EXPECT_EQ(commit.queued, c.decays ? commit.helper : nullptr);
  }
  shooter->anim_player->clip_word = 0;
  shooter->body->handler = nullptr;
}

// The shot's contest defender is the shooter's partner for the shot's one
// contact call, at the shot's rated contest chance; the next shot starts
// with the call unmade and no partner (the marks of the last one cleared,
// its contact-pair call and its drive contact too).
TEST_F(SHOT_CHOICE_TEST, EachShotPairsItsContestDefenderForItsOneContactCall) {
  search = SEARCH{};
  search.defender = Slot(Away(), 1);
  services.Ball_FindStandardShotRow = [](GAME_ACTOR*, const ANIM_SHOT_QUERY*, ANIM_SHOT_SEARCH* out) {
    return Found(out);
  };
  Anim_SetShotServices(&services);
  ANIM_SHOT_QUERY q{};
  ANIM_STATE* st = shooter->anim_state;
  ASSERT_EQ(Anim_ChooseStandardShot(shooter, &q, nullptr, nullptr), 1);
  EXPECT_EQ(st->partner, search.defender);
  EXPECT_FLOAT_EQ(st->contact_probability, Anim_ShotWords(st)->rated_chance);
  // The call made, the next shot starts afresh.
  st->contact_marks[0] = st->contact_marks[1] = 1;
  st->contact_call_mark = st->drive_contact_mark = 1;
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(4);  // every state a free one
  Ball_AttachToActor(Ball_GetCurrentBall(), shooter);
  Request(17);
  Anim_EnterShotState(shooter);
  EXPECT_EQ(st->contact_marks[0], 0);
  EXPECT_EQ(st->contact_marks[1], 0);
  EXPECT_EQ(st->contact_call_mark, 0);
  EXPECT_EQ(st->drive_contact_mark, 0);
  EXPECT_EQ(st->partner, nullptr) << "the search found no row: no defender";
  EXPECT_EQ(st->contact_probability, 0.0f);
  GameMode_SetPlayTypeOption(0);
  GameMode_SetPlayType(0);
}

std::vector<int32_t> counted;
TEST_F(SHOT_CHOICE_TEST, OnlyAUsersLiveShotIsCounted) {
  services.Player_CountShotAttempt = [](GAME_ACTOR*, int32_t move) { counted.push_back(move); };
  Anim_SetShotServices(&services);
  struct CASE {
    int32_t slot, state, move;
    bool counts;
  } cases[] = {{0, 10, 17, true}, {0, 10, 20, true}, {0, 10, 18, false}, {0, 10, 19, false},
               {-1, 10, 17, false}, {0, 14, 17, false}};
  const int32_t slot = shooter->controller->user_slot;
  for (const CASE& c : cases) {
    counted.clear();
    shooter->controller->user_slot = c.slot;
    GameType_SetState(c.state);
    shooter->anim_state->desc = &StateMoves17;
    Request(c.move);
    Anim_EnterShotState(shooter);
    EXPECT_EQ(counted, c.counts ? std::vector<int32_t>{c.move} : std::vector<int32_t>{})
        << c.slot << " " << c.state << " " << c.move;
  }
  shooter->controller->user_slot = slot;
}

}  // namespace shot_choice_test
