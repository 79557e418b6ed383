#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/ratings/composite_ratings.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/contact_pair_writer.h"

namespace defender_reach_test {

using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kCommittedState{0x24000000u};
const ANIM_STATE_DESC kDoubleState{0x31000000u};
const ANIM_STATE_DESC kPlainState{0x01000001u};

struct REACH_LOG {
  std::vector<ANIM_REACH_TABLE> offered;
  float chance = 1.0f;
} g_log;

class DEFENDER_REACH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Actor_AttachCollisionBodies(0);
    handler_ = Slot(Home(), 1);  // home attacks +z
    defender_ = Slot(Away(), 1);
    ASSERT_NE(handler_, nullptr);
    ASSERT_NE(defender_, nullptr);
    Ball_SetHolder(Ball_GetCurrentBall(), handler_);
    g_log = REACH_LOG{};
    ANIM_DEFENDER_REACH_SERVICES sv{};
    sv.TeamAI_GetReachChance = [](int32_t, GAME_ACTOR*, int32_t, GAME_ACTOR*) { return g_log.chance; };
    sv.TeamAI_ChooseReach = [](GAME_ACTOR*, const ANIM_REACH_TABLE* t, const ANIM_REACH_REQUEST*, GAME_ACTOR*) {
      g_log.offered.push_back(*t);
      return 1;
    };
    Anim_SetDefenderReachServices(&sv);
    Util_GetGameRandomGenerator().Seed(7);
    Set(kPlainState, 0, 800.0f, 0.0f);
  }
  void TearDown() override {
    Anim_SetDefenderReachServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // The handler in a state, facing +z at z with a speed along +z; the
  // defender a metre in front of him, facing him, stick at rest.
  void Set(const ANIM_STATE_DESC& state, uint32_t flags1, float z, float speed) {
    handler_->anim_state->desc = &state;
    handler_->anim_state->flag_word1 = flags1;
    handler_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Place(handler_, 0.0f, z);
    handler_->physics->velocity[0] = 0.0f;
    handler_->physics->velocity[2] = speed;
    handler_->anim_player->heading = handler_->physics->facing = 0;
    Place(defender_, 0.0f, z + 100.0f);
    defender_->anim_player->heading = defender_->physics->facing = 0x8000;
    defender_->controller->stick_magnitude = 0.0f;
  }
  GAME_ACTOR* handler_ = nullptr;
  GAME_ACTOR* defender_ = nullptr;
};

// Beyond 259.08 cm nothing is offered, however the rest stands.
TEST_F(DEFENDER_REACH, ReachEndsAt259Centimetres) {
  struct CASE {
    float gap;
    int32_t reached;
  } cases[] = {{100.0f, 1}, {259.0f, 1}, {260.0f, 0}};
  for (const CASE& c : cases) {
    g_log.offered.clear();
    Place(defender_, 0.0f, 800.0f + c.gap);
    EXPECT_EQ(Anim_TryReachForBall(defender_), c.reached) << c.gap;
    EXPECT_EQ(g_log.offered.size(), static_cast<size_t>(c.reached)) << c.gap;
  }
  // The plain main table.
  Place(defender_, 0.0f, 900.0f);
  g_log.offered.clear();
  ASSERT_EQ(Anim_TryReachForBall(defender_), 1);
  EXPECT_EQ(g_log.offered[0].situation, REACH_SITUATION_PLAIN);
  EXPECT_EQ(g_log.offered[0].rows, 6);
}

// A stick pushed hard more than 100 degrees away from the handler holds
// the defender back, except against committed, slow-post and double
// handlers.
TEST_F(DEFENDER_REACH, StickAwayRefusesUnlessHandlerIsSure) {
  struct CASE {
    const ANIM_STATE_DESC* state;
    uint32_t flags1;
    float magnitude, degrees;
    int32_t reached;
  } cases[] = {
      {&kPlainState, 0, 0.9f, 101.0f, 0},    {&kPlainState, 0, 0.9f, 99.0f, 1},
      {&kPlainState, 0, 0.8f, 150.0f, 1},    {&kCommittedState, 0x20, 0.9f, 150.0f, 1},
      {&kCommittedState, 0, 0.9f, 150.0f, 1}, {&kDoubleState, 0, 0.9f, 150.0f, 1},
  };
  for (const CASE& c : cases) {
    Set(*c.state, c.flags1, 800.0f, 0.0f);
    defender_->controller->stick_magnitude = c.magnitude;
    // The direction to the handler is -z (0x8000); turn the stick from it.
    defender_->controller->stick_angle = 0x8000 + static_cast<int32_t>(c.degrees * 65536.0f / 360.0f);
    EXPECT_EQ(Anim_TryReachForBall(defender_), c.reached) << std::hex << c.state->id << std::dec << " " << c.degrees;
  }
}

// With the slider term on and a counter of 3, double, fast and attention
// handlers are offered their repeat table first; others go to the main
// reach, which a counter of 3 refuses, and on to the fallback.
TEST_F(DEFENDER_REACH, RepeatTablesComeFirst) {
  ANIM_DEFENDER_REACH_SERVICES sv{};
  sv.TeamAI_GetReachChance = [](int32_t, GAME_ACTOR*, int32_t, GAME_ACTOR*) { return 1.0f; };
  sv.TeamAI_ChooseReach = [](GAME_ACTOR*, const ANIM_REACH_TABLE* t, const ANIM_REACH_REQUEST*, GAME_ACTOR*) {
    g_log.offered.push_back(*t);
    return 1;
  };
  sv.Rules_GetSlider35Term = [](const GAME_ACTOR*) { return 0.6f; };
  Anim_SetDefenderReachServices(&sv);
  struct CASE {
    const ANIM_STATE_DESC* state;
    uint32_t flags1;
    float speed;
    int32_t branch, rows;
  } cases[] = {
      {&kDoubleState, 0, 0.0f, REACH_BRANCH_REPEAT, 16},
      {&kPlainState, 0, 250.0f, REACH_BRANCH_REPEAT, 16},
      {&kPlainState, 0x20, 0.0f, REACH_BRANCH_REPEAT, 18},
      {&kPlainState, 0, 0.0f, REACH_BRANCH_FALLBACK, 18},
  };
  for (const CASE& c : cases) {
    Set(*c.state, c.flags1, 800.0f, c.speed);
    defender_->anim_state->decay.counter = 3;
    g_log.offered.clear();
    EXPECT_EQ(Anim_TryReachForBall(defender_), 1);
    ASSERT_EQ(g_log.offered.size(), 1u);
    EXPECT_EQ(g_log.offered[0].branch, c.branch) << std::hex << c.state->id << " " << c.flags1;
    EXPECT_EQ(g_log.offered[0].rows, c.rows);
  }
}

// Without the main chance, a low composite rating under a strict rule word
// offers the wide tables; otherwise the fallback's.
TEST_F(DEFENDER_REACH, FallbackOffersTheWideTableToLowRatedHandlers) {
  PLAYERDATA* row = Player_GetMatchPlayerOf(handler_);
  ASSERT_NE(row, nullptr);
  // The league's rows are shared by later tests: put the ratings back.
  struct RESTORE {
    PLAYERDATA* row;
    int32_t r12, r13;
    ~RESTORE() {
      RosterRecord_SetRating(row, 12, r12);
      RosterRecord_SetRating(row, 13, r13);
    }
  } restore{row, RosterRecord_GetRating(row, 12), RosterRecord_GetRating(row, 13)};
  auto composite_at = [&](int32_t wanted) {
    for (int32_t v = 25; v <= 99; ++v) {
      RosterRecord_SetRating(row, 12, v);
      RosterRecord_SetRating(row, 13, v);
      if (RosterRecord_GetCompositeRating(row) == wanted) return true;
    }
    return false;
  };
  g_log.chance = 0.0f;
  struct CASE {
    int32_t composite;
    uint32_t rule4;
    int32_t rows, wide;
  } cases[] = {{59, 3, 12, 1}, {60, 3, 32, 0}, {59, 2, 32, 0}};
  for (const CASE& c : cases) {
    ASSERT_TRUE(composite_at(c.composite)) << c.composite;
    GameType_SetRuleWord(4, c.rule4);
    Set(kPlainState, 0, 800.0f, 250.0f);  // fast, running at the basket
    g_log.offered.clear();
    EXPECT_EQ(Anim_TryReachForBall(defender_), 1);
    ASSERT_EQ(g_log.offered.size(), 1u);
    EXPECT_EQ(g_log.offered[0].situation, REACH_SITUATION_FAST);
    EXPECT_EQ(g_log.offered[0].rows, c.rows) << c.composite << " " << c.rule4;
    EXPECT_EQ(g_log.offered[0].wide, c.wide);
  }
  // A committed handler gets no wide table at all.
  ASSERT_TRUE(composite_at(59));
  GameType_SetRuleWord(4, 3);
  Set(kCommittedState, 0x20, 800.0f, 0.0f);
  g_log.offered.clear();
  EXPECT_EQ(Anim_TryReachForBall(defender_), 0);
  EXPECT_TRUE(g_log.offered.empty());
}

// The written file installs whole; a damaged one is refused whole and
// leaves the installed rows as they were.
TEST(DEFENDER_REACH_FILE, DamagedFileIsRefusedWhole) {
  CONTACT_PAIR_FILE file;
  ContactPairWriter_FillFile(&file);
  file.rows[3].animation_hash = 0x1234u;
  file.rows[3].min_rating = 40;
  ASSERT_EQ(Anim_InstallContactPairs(&file, sizeof file), 1);
  EXPECT_EQ(Anim_GetRatingPairRows()[3].animation.name_hash, 0x1234u);
  EXPECT_EQ(Anim_GetPushPairRows()[0].min_rating, 100);

  struct CASE {
    const char* what;
    void (*damage)(CONTACT_PAIR_FILE*);
  } cases[] = {
      {"magic", [](CONTACT_PAIR_FILE* f) { f->magic ^= 1u; }},
      {"count", [](CONTACT_PAIR_FILE* f) { f->push_rows = 33; }},
      {"angle", [](CONTACT_PAIR_FILE* f) { f->rows[55].angle = 1.0f / 0.0f; }},
      {"rating", [](CONTACT_PAIR_FILE* f) { f->rows[30].min_rating = 101; }},
  };
  for (const CASE& c : cases) {
    ASSERT_EQ(Anim_InstallContactPairs(&file, sizeof file), 1);
    CONTACT_PAIR_FILE bad = file;
    c.damage(&bad);
    EXPECT_EQ(Anim_InstallContactPairs(&bad, sizeof bad), 0) << c.what;
    EXPECT_STRNE(Anim_GetContactPairError(), "") << c.what;
    EXPECT_EQ(Anim_GetRatingPairRows()[3].animation.name_hash, 0x1234u) << c.what;
  }
  EXPECT_EQ(Anim_InstallContactPairs(&file, sizeof file - 1), 0);
  EXPECT_EQ(Anim_InstallContactPairs(nullptr, sizeof file), 0);
  Anim_ResetContactPairs();
}

// ------------------------------------------------------------ pair choice

struct PREDICT_WORLD {
  float target[4];
  int32_t heading;
  int32_t calls;
} g_predict;

// Rows are tried plain then mirrored: the mask test sees the mirrored side
// bits, a row above the rating is skipped, and the pair is kept only when
// the partner's turn and walk are small enough.
TEST_F(DEFENDER_REACH, ChooserTriesRowsPlainThenMirrored) {
  CLIP_DESCRIPTION first = clip_fixture::Plain(31), second = clip_fixture::Plain(31);
  first.events = {{40, 0.6f, {}}};
  second.events = {{44, 0.8f, {}}};
  WINDOW_MULTI multi({first, second});
  ANIM_DEFENDER_REACH_SERVICES sv{};
  sv.MultiAnim_PredictTargetPoint = [](const ANIM_MULTI_CLIP*, GAME_ACTOR*, const float*, int32_t, float, GAME_ACTOR*,
                                       float point[4], int32_t* heading) {
    ++g_predict.calls;
    std::memcpy(point, g_predict.target, sizeof g_predict.target);
    *heading = g_predict.heading;
    return 1;
  };
  Anim_SetDefenderReachServices(&sv);
  // Shooter A at z 800 facing the basket; B 50 cm in front.
  Place(handler_, 0.0f, 800.0f);
  handler_->anim_player->heading = handler_->physics->facing = 0;
  Place(defender_, 0.0f, 850.0f);
  defender_->anim_player->heading = defender_->physics->facing = 0x8000;

  CONTACT_PAIR_ROW row{};
  row.animation.name_hash = row.mirrored.name_hash = 1;
  row.animation.animation = reinterpret_cast<ANIM_CLIP*>(multi.Multi());
  row.mirrored.animation = row.animation.animation;
  row.flags = 0x8u;  // left side
  row.min_rating = 50;
  struct CASE {
    const char* what;
    int32_t rating;
    uint32_t mask, wanted;
    float target_dx;
    int32_t heading;
    int32_t chosen, mirrored;
  } cases[] = {
      {"plain", 60, 0x18, 0x08, 20.0f, 0x8000, 1, 0},
      {"mirrored side", 60, 0x18, 0x10, 20.0f, 0x8000, 1, 1},
      {"rating below", 49, 0, 0, 20.0f, 0x8000, 0, 0},
      {"too far", 60, 0, 0, 107.0f, 0x8000, 0, 0},
      {"turn over 60 degrees", 60, 0, 0, 20.0f, 0x8000 + 10924, 0, 0},
  };
  for (const CASE& c : cases) {
    g_predict = PREDICT_WORLD{{c.target_dx, 0.0f, 850.0f, 1.0f}, c.heading, 0};
    CONTACT_PAIR_CHOICE out{};
    EXPECT_EQ(Anim_ChooseContactPair(handler_, 0.0f, defender_, c.rating, 1, 1, c.mask, c.wanted, &row, 1, &out),
              c.chosen)
        << c.what;
    if (!c.chosen) continue;
    EXPECT_EQ(out.mirrored, c.mirrored) << c.what;
    EXPECT_NEAR(out.event_time, 0.6f, 1e-5f) << c.what;  // min(0.6, 0.8 - 0.1)
    EXPECT_NEAR(out.second_slide[0], c.target_dx, 1e-3f) << c.what;
    EXPECT_NEAR(out.second_slide_time, 0.1f, 1e-5f) << c.what;
  }
  // A third player standing on B's walk to his target refuses the pair;
  // 30 cm beside it (clear of 22.86) he does not.
  GAME_ACTOR* third = Slot(Home(), 2);
  ASSERT_NE(third, nullptr);
  third->physics->velocity[0] = third->physics->velocity[2] = 0.0f;
  g_predict = PREDICT_WORLD{{100.0f, 0.0f, 850.0f, 1.0f}, 0x8000, 0};
  CONTACT_PAIR_CHOICE walk{};
  Place(third, 50.0f, 880.0f);
  EXPECT_EQ(Anim_ChooseContactPair(handler_, 0.0f, defender_, 60, 1, 1, 0, 0, &row, 1, &walk), 1);
  Place(third, 50.0f, 850.0f);
  EXPECT_EQ(Anim_ChooseContactPair(handler_, 0.0f, defender_, 60, 1, 1, 0, 0, &row, 1, &walk), 0);
  // Event 40 more than 0.5 s behind skips every try before the prediction.
  g_predict.calls = 0;
  CONTACT_PAIR_CHOICE out{};
  EXPECT_EQ(Anim_ChooseContactPair(handler_, 1.2f, defender_, 60, 1, 0, 0, 0, &row, 1, &out), 0);
  EXPECT_EQ(g_predict.calls, 0);
}

struct PAIR_WORLD {
  GAME_ACTOR* shooter = nullptr;
  int32_t mode = 0;
  int32_t second_enters = 0;
  int32_t started = 0;
  int32_t bump_test = 0;
  int32_t bumps = 0;
  float bump_blend = 0.0f, bump_reach = 0.0f;
} g_pair;
const ANIM_STATE_DESC kPairFirst{0x36000000u};
const ANIM_STATE_DESC kPairSecond{0x37000000u, [](GAME_ACTOR*) { ++g_pair.second_enters; }};

// A forced contest pair: the chosen row's pair starts, the shooter in the
// first state and the defender written into the plain wait state without
// its enter; both are locked, linked and held at 2000.
TEST_F(DEFENDER_REACH, ContestPairStartsBothPartners) {
  CLIP_DESCRIPTION first = clip_fixture::Plain(31), second = clip_fixture::Plain(31);
  first.events = {{40, 0.6f, {}}};
  second.events = {{44, 0.8f, {}}};
  WINDOW_MULTI multi({first, second});
  CONTACT_PAIR_FILE file;
  ContactPairWriter_FillFile(&file);
  ASSERT_EQ(Anim_InstallContactPairs(&file, sizeof file), 1);
  CONTACT_PAIR_ROW* row = &Anim_GetRatingPairRows()[2];
  row->animation.name_hash = row->mirrored.name_hash = 1;
  row->animation.animation = reinterpret_cast<ANIM_CLIP*>(multi.Multi());
  row->mirrored.animation = row->animation.animation;
  row->min_rating = 0;

  g_pair = PAIR_WORLD{};
  g_pair.shooter = handler_;
  ANIM_DEFENDER_REACH_SERVICES sv{};
  sv.Anim_GetShooterReleaseTime = [](GAME_ACTOR*, float* time, int32_t* mode) {
    *time = 0.2f;
    *mode = g_pair.mode;
    return g_pair.shooter;
  };
  sv.pair_state = [](int32_t, int32_t slot, int32_t* plain_wait) {
    *plain_wait = slot == 1;
    return slot == 0 ? &kPairFirst : &kPairSecond;
  };
  sv.TeamAI_StartPairAnimation = [](const CONTACT_PAIR_RECORD*) { ++g_pair.started; };
  sv.MultiAnim_PredictTargetPoint = [](const ANIM_MULTI_CLIP*, GAME_ACTOR*, const float*, int32_t, float,
                                       GAME_ACTOR* b, float point[4], int32_t* heading) {
    std::memcpy(point, b->physics->position, sizeof(float) * 4);
    *heading = 0x8000;
    return 1;
  };
  Anim_SetDefenderReachServices(&sv);
  // Shooter 100 cm from the basket, so the pair's reach fits its distance.
  Place(handler_, 0.0f, 1274.445f - 60.0f);
  handler_->anim_player->heading = handler_->physics->facing = 0;
  Place(defender_, 0.0f, 1274.445f - 10.0f);
  defender_->anim_player->heading = defender_->physics->facing = 0x8000;
  handler_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  defender_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;

  ASSERT_EQ(Anim_StartShotContestPair(defender_, 1), 1);
  const CONTACT_PAIR_RECORD* p = Anim_GetCurrentContactPair();
  EXPECT_EQ(p->first, handler_);
  EXPECT_EQ(p->second, defender_);
  EXPECT_EQ(p->choice.row_index, 2);
  EXPECT_FLOAT_EQ(p->start_value, 1.0f);
  EXPECT_NEAR(p->choice.event_time, 0.4f, 1e-5f);  // 0.6 - 0.2, under 0.8 - 0.1
  EXPECT_EQ(handler_->anim_state->desc, &kPairFirst);
  EXPECT_EQ(defender_->anim_state->desc, &kPairSecond);
  EXPECT_EQ(g_pair.second_enters, 0);
  EXPECT_EQ(g_pair.started, 1);
  for (GAME_ACTOR* a : {handler_, defender_}) {
    EXPECT_TRUE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(a->body->priority, 2000);
    EXPECT_TRUE(a->body->flags & (1u << 5));
  }
  EXPECT_EQ(handler_->body->linked_actor, defender_);
  EXPECT_EQ(defender_->body->linked_actor, handler_);

  // Without a shooter to contest nothing starts.
  g_pair.shooter = nullptr;
  EXPECT_EQ(Anim_StartShotContestPair(defender_, 1), 0);
  Anim_ResetContactPairs();
  Anim_ResetCurrentContactPair();
}

// Contacts only between opponents in live play; without a pair the bump
// starts with blend 0.2 and the 0.4 s reach of a clip without event 95.
TEST_F(DEFENDER_REACH, DefenderContactFallsBackToTheBump) {
  g_pair = PAIR_WORLD{};
  ANIM_DEFENDER_REACH_SERVICES sv{};
  sv.Rules_TestBump = [](GAME_ACTOR*, GAME_ACTOR*) { return g_pair.bump_test; };
  sv.Anim_FindBumpCandidate = [](GAME_ACTOR*, GAME_ACTOR*) -> const void* { return &g_pair; };
  sv.start_bump = [](const void*, GAME_ACTOR*, GAME_ACTOR*, float blend, float reach) {
    ++g_pair.bumps;
    g_pair.bump_blend = blend;
    g_pair.bump_reach = reach;
    return 1;
  };
  Anim_SetDefenderReachServices(&sv);
  GAME_ACTOR* mate = Slot(Away(), 2);
  struct CASE {
    const char* what;
    GAME_ACTOR* other;
    int32_t game_state, bump_test, started;
  } cases[] = {
      {"opponents live", handler_, 10, 1, 1},
      {"team-mates", mate, 10, 1, 0},
      {"not live", handler_, 9, 1, 0},
      {"no bump", handler_, 10, 0, 0},
  };
  for (const CASE& c : cases) {
    g_pair.bumps = 0;
    g_pair.bump_test = c.bump_test;
    GameType_SetState(c.game_state);
    EXPECT_EQ(Anim_TryDefenderContact(defender_, c.other), c.started) << c.what;
    EXPECT_EQ(g_pair.bumps, c.started) << c.what;
  }
  EXPECT_FLOAT_EQ(g_pair.bump_blend, 0.2f);
  EXPECT_FLOAT_EQ(g_pair.bump_reach, 0.4f);
  EXPECT_EQ(defender_->body->linked_actor, handler_);
  GameType_SetState(0);
}

// The win roll's curve at the height gaps, seeded: tall defenders win half
// the time, short ones one time in twenty.
TEST_F(DEFENDER_REACH, WinRollFollowsHeightCurve) {
  PLAYERDATA* d = Player_GetMatchPlayerOf(defender_);
  PLAYERDATA* s = Player_GetMatchPlayerOf(handler_);
  ASSERT_TRUE(d && s);
  // Measured rate over the draws against the curve's value at the gap.
  const float gap = std::trunc(Player_GetHeight(defender_)) - std::trunc(Player_GetHeight(handler_));
  const TUNING_CURVE3 curve = {-60.96f, 0.0f, 30.48f, 0.5f, 0.1f, 0.05f};
  const float expected = TeamAI_EvalCurve3(&curve, gap);
  Util_GetGameRandomGenerator().Seed(11);
  int32_t wins = 0;
  constexpr int32_t kDraws = 4000;
  for (int32_t i = 0; i < kDraws; ++i) wins += Anim_RollContactWin(defender_, handler_);
  EXPECT_NEAR(static_cast<float>(wins) / kDraws, expected, 0.03f) << gap;
}

}  // namespace defender_reach_test
