#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/free_throw_update.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "tests/support/match_fixture.h"

namespace free_throw_update_test {
namespace {

using match_fixture::MATCH_TEST;

struct RELEASE {
  int32_t timing_class;
  GAME_ACTOR* shooter;
  float accuracy;
  int32_t shot_word;
};
std::vector<RELEASE> g_releases;
int32_t g_active_user = 1;
float g_timing = 0.0f;
int32_t g_fixed = 0;
int32_t g_owner = -7;
const MULTIANIM_SHOT_ENTRY* g_entry = nullptr;
int32_t g_choose_calls = 0;
uint32_t g_kinds[2] = {};

void Record(int32_t k, GAME_ACTOR* a, GAME_BALL*, int32_t, float q, int32_t w, int32_t) {
  g_releases.push_back({k, a, q, w});
}
MULTIANIM_SHOT_CHOICE g_choice{};
struct PARTNER_START {
  GAME_ACTOR* actor;
  GAME_ACTOR* partner;
  float start_value;
  int32_t heading;
  float dx, dz;
};
std::vector<PARTNER_START> g_partner_starts;
const MULTIANIM_SHOT_ENTRY* Choose(GAME_ACTOR*, const uint32_t* choice, MULTIANIM_SHOT_CHOICE* out) {
  if (g_choose_calls < 2) g_kinds[g_choose_calls] = choice[0] & 0x7fu;
  ++g_choose_calls;
  *out = g_choice;
  return g_entry;
}

class FreeThrowUpdate : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_releases.clear();
    g_active_user = 1, g_timing = 0.0f, g_fixed = 0, g_owner = -7;
    g_entry = nullptr, g_choose_calls = 0, g_choice = MULTIANIM_SHOT_CHOICE{};
    g_partner_starts.clear();
    MULTIANIM_SEAMS s{};
    s.ShotMeter_HasActiveUser = [] { return g_active_user; };
    s.ShotMeter_GetTiming = [] { return g_timing; };
    s.ShotMeter_IsFixedRelease = [] { return g_fixed; };
    s.ShotMeter_SetOwner = [](int32_t o) { g_owner = o; };
    s.Rules_ReleaseShot = Record;
    s.Ball_ChooseShotEntry = Choose;
    s.Anim_StartPartnerShotState = [](GAME_ACTOR* a, GAME_ACTOR* p, int32_t one, float v, int32_t h, float dx, float dz,
                                      int32_t zero, int32_t last) {
      EXPECT_EQ(one, 1);
      EXPECT_EQ(zero, 0);
      EXPECT_EQ(last, 1);
      g_partner_starts.push_back({a, p, v, h, dx, dz});
    };
    MultiAnim_SetSeams(&s);
    Anim_SetUpFreeThrow();
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    ASSERT_NE(shooter_->anim_player, nullptr);
    layer_ = shooter_->anim_player->layer_a;
    ASSERT_NE(layer_, nullptr);
    saved_layer_ = *layer_;
    shooter_->anim_state->desc = &ANIM_STATE_FREE_THROW_METER;
    shooter_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    layer_->clip = nullptr, layer_->time = 0.0f, layer_->rate = 1.0f;
  }
  void TearDown() override {
    *layer_ = saved_layer_;
    MultiAnim_SetSeams(nullptr);
    Anim_SetUpFreeThrow();
    MATCH_TEST::TearDown();
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      layer_->time += 1.0f / 60.0f;
      MultiAnim_UpdateFreeThrowState(shooter_);
    }
  }
  GAME_ACTOR* shooter_ = nullptr;
  ANIM_LAYER* layer_ = nullptr;
  ANIM_LAYER saved_layer_{};
};

TEST(FreeThrowTiming, ClassesAtTheBoundaries) {
  const struct {
    float t;
    int32_t k;
  } rows[] = {{0.0f, 3}, {-0.25f, 2}, {-0.2501f, 1}, {-0.01f, 2}, {0.01f, 4}, {0.25f, 5}, {1.0f, 5}};
  for (const auto& r : rows) EXPECT_EQ(ShotMeter_ClassifyTiming(r.t), r.k) << r.t;
}

TEST(FreeThrowTiming, TableShotSpeedSpansTheRatingsInEitherOrder) {
  const struct {
    float low, high, mean, v;
  } rows[] = {{1.0f, 2.0f, 25.0f, 1.0f}, {1.0f, 2.0f, 99.0f, 2.0f}, {2.0f, 1.0f, 25.0f, 2.0f},
              {2.0f, 1.0f, 99.0f, 1.0f}, {1.0f, 2.0f, 0.0f, 1.0f},  {2.0f, 1.0f, 120.0f, 1.0f}};
  for (const auto& r : rows) EXPECT_NEAR(MultiAnim_GetTableShotSpeed(r.low, r.high, r.mean), r.v, 1e-4f) << r.mean;
}

// In a free-throw game state the shooter slides onto his spot over the
// window and the ball leaves through the rules once, however many frames
// the state runs; the lock stays while he still holds the ball.
TEST_F(FreeThrowUpdate, TheShooterSlidesOntoTheSpotAndReleasesOnce) {
  GameType_SetState(14);
  Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
  Place(shooter_, 30.0f, 800.0f);
  MULTIANIM_SHOT_WORDS* w = MultiAnim_GetShotWords(shooter_);
  *w = MULTIANIM_SHOT_WORDS{};
  w->slide_x = -30.0f, w->slide_z = 38.2f, w->slide_start = 0.1f, w->slide_end = 0.6f, w->shot_word = 5;
  Frames(3);
  EXPECT_FLOAT_EQ(shooter_->physics->position[0], 30.0f);  // before the window
  Frames(60);
  EXPECT_NEAR(shooter_->physics->position[0], 0.0f, 1e-3f);
  EXPECT_NEAR(shooter_->physics->position[2], 838.2f, 1e-3f);
  ASSERT_EQ(g_releases.size(), 1u);
  EXPECT_EQ(g_releases[0].shooter, shooter_);
  EXPECT_EQ(g_releases[0].timing_class, 3);
  EXPECT_EQ(g_releases[0].shot_word, 5);
  EXPECT_NE(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(MultiAnim_GetFreeThrowGlobals()->owner_pending, 0);
  EXPECT_EQ(g_owner, MultiAnim_GetFreeThrowGlobals()->owner);
}

TEST_F(FreeThrowUpdate, TheFixedReleaseCountsAsPerfectAndNoUserNeverReleases) {
  GameType_SetState(14);
  g_timing = 0.2f;
  g_fixed = 1;
  Frames(1);
  ASSERT_EQ(g_releases.size(), 1u);
  EXPECT_EQ(g_releases[0].accuracy, 1.0f);
  EXPECT_EQ(g_releases[0].timing_class, 4);
  Anim_SetUpFreeThrow();
  g_active_user = 0;
  Frames(5);
  EXPECT_EQ(g_releases.size(), 1u);
}

// The user's meter still running reads timing 1: the ball waits for the
// meter's finish and then leaves once with the timing it stored.
TEST_F(FreeThrowUpdate, AUsersShotWaitsForHisMeterToFinish) {
  GameType_SetState(14);
  g_timing = 1.0f;
  Frames(10);
  EXPECT_TRUE(g_releases.empty());
  EXPECT_EQ(MultiAnim_GetFreeThrowGlobals()->released, 0);
  g_timing = -0.1f;
  Frames(5);
  ASSERT_EQ(g_releases.size(), 1u);
  EXPECT_EQ(g_releases[0].timing_class, 2);
}

// Released and no longer carrying: a stick push leaves in live play at once,
// in the free-throw states only at the interrupt event.
TEST_F(FreeThrowUpdate, AStickPushLeavesInLivePlayOnly) {
  MultiAnim_GetFreeThrowGlobals()->released = 1;
  Ball_GetCurrentBall()->state = 8;
  shooter_->controller->stick_magnitude = 0.8f;
  GameType_SetState(14);
  Frames(1);
  EXPECT_NE(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  GameType_SetState(GAME_STATE_LIVE);
  Frames(1);
  EXPECT_EQ(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST_F(FreeThrowUpdate, ATableShotPlacesTheSpotByTheAttackAndNoEntryChangesNothing) {
  uint32_t choice[2] = {5u, 0u};
  MultiAnim_GetShotWords(shooter_)->state_word = 77;
  uint32_t a = 11, b = 12;
  EXPECT_EQ(MultiAnim_StartTableShot(choice, shooter_, &a, &b), 0);
  EXPECT_EQ(g_kinds[0], 5u);
  EXPECT_EQ(a, 11u);
  EXPECT_EQ(MultiAnim_GetShotWords(shooter_)->state_word, 77);
  const MULTIANIM_SHOT_ENTRY e = {1.0f, 1.0f, 0.0f, 3u, 4u, 9, 50.0f, -100.0f};
  g_entry = &e;
  Place(shooter_, 0.0f, 0.0f);
  ASSERT_EQ(MultiAnim_StartTableShot(choice, shooter_, &a, &b), 1);
  EXPECT_EQ(a, 3u);
  EXPECT_EQ(b, 4u);
  const MULTIANIM_SHOT_WORDS* w = MultiAnim_GetShotWords(shooter_);
  const float d = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
  EXPECT_EQ(w->state_word, 9);
  EXPECT_NEAR(w->slide_x, d * 50.0f * shooter_->scale, 1e-3f);
  EXPECT_NEAR(w->slide_z, d * (1274.445f - 100.0f * shooter_->scale), 1e-2f);
  EXPECT_TRUE(g_partner_starts.empty());  // no partner named
}

// A partner and a second partner: the shooter joins the partner's shot
// state with the partner's heading turned by the chosen one and the slide,
// and keeps the second partner with his contest value.
TEST_F(FreeThrowUpdate, ATableShotWithPartnersStartsThePartnerShotState) {
  const MULTIANIM_SHOT_ENTRY e = {1.0f, 1.0f, 0.7f, 3u, 4u, 9, 50.0f, -100.0f};
  g_entry = &e;
  GAME_ACTOR* p = Slot(Away(), 1);
  GAME_ACTOR* q = Slot(Away(), 2);
  const int32_t saved_heading = p->anim_player->heading;
  p->anim_player->heading = 0x1000;
  g_choice.partner = p;
  g_choice.second_partner = q;
  g_choice.heading = 0x0800;
  g_choice.start_value = 0.25f;
  uint32_t choice[2] = {5u, 0u};
  uint32_t a = 0, b = 0;
  Place(shooter_, 0.0f, 0.0f);
  ASSERT_EQ(MultiAnim_StartTableShot(choice, shooter_, &a, &b), 1);
  ASSERT_EQ(g_partner_starts.size(), 1u);
  const MULTIANIM_SHOT_WORDS* w = MultiAnim_GetShotWords(shooter_);
  EXPECT_EQ(g_partner_starts[0].actor, shooter_);
  EXPECT_EQ(g_partner_starts[0].partner, p);
  EXPECT_FLOAT_EQ(g_partner_starts[0].start_value, 0.25f);
  EXPECT_EQ(g_partner_starts[0].heading, 0x1800);
  EXPECT_FLOAT_EQ(g_partner_starts[0].dx, w->slide_x);
  EXPECT_FLOAT_EQ(g_partner_starts[0].dz, w->slide_z);
  EXPECT_EQ(w->second_partner, q);
  EXPECT_EQ(w->partner_words[1], 1);
  EXPECT_FLOAT_EQ(w->contest_value, Anim_GetRatedChance(shooter_, q, 0.7f));
  p->anim_player->heading = saved_heading;
}

}  // namespace
}  // namespace free_throw_update_test
