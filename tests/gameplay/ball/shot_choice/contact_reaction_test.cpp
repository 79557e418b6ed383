#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/shot_choice/contact_reaction.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace contact_reaction_test {
namespace {

using generator_checks::AdvancedBy;

const ANIM_STATE_DESC kBump = {0x2c000000u, nullptr, nullptr, nullptr, nullptr};
const ANIM_STATE_DESC kShotState = {0x16000000u, nullptr, nullptr, nullptr, nullptr};  // category 22
const ANIM_STATE_DESC kDriveState = {0x0b000000u, nullptr, nullptr, nullptr, nullptr};

class ContactReaction : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(7);
    actor_ = Slot(Home(), 1);
    other_ = Slot(Away(), 1);
    ASSERT_NE(actor_, nullptr);
    ASSERT_NE(other_, nullptr);
    home_ = actor_->anim_state->desc;
    Place(actor_, 0.0f, 300.0f);
    Place(other_, 0.0f, 400.0f);
    BALL_CONTACT_SEAMS s{};
    s.bump_state = &kBump;
    Ball_SetContactSeams(&s);
  }
  void TearDown() override {
    Ball_SetContactSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The actor's state settled (1 s in) in a move of the kind; the
  // other in the state.
  void Stage(int32_t move_kind, const ANIM_STATE_DESC* other_state) {
    static int32_t entry[4];
    entry[3] = move_kind;
    ANIM_STATE* s = actor_->anim_state;
    s->desc = home_;
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    s->move_entry = entry;
    s->time_in_state = 1.0f;
    s->busy_mark = 0;
    s->contact_measure_flag = 0;
    s->contact_reaction_state = nullptr;
    other_->anim_state->desc = other_state;
    actor_->scale = 1.0f;
    actor_->physics->velocity[0] = actor_->physics->velocity[2] = 0.0f;
  }
  // The contact rule value: 1 (rule bit 12 and its slider full).
  static void FullContactValue() {
    GameType_SetRuleWord(0, 1u << 12);
    GameMode_GetSliderBlock()->values[34][0] = GameMode_GetSliderBlock()->values[34][1] = 1.0f;
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  GAME_ACTOR* actor_ = nullptr;
  GAME_ACTOR* other_ = nullptr;
  const ANIM_STATE_DESC* home_ = nullptr;
};

// Busy first, then the button, the settling time, and with a contact
// measure the dead-ball gap to the holder and a human's measure limit.
TEST_F(ContactReaction, WhoMayReactToAContact) {
  struct {
    const char* what;
    int32_t busy, button, human, flag, dead_ball, holder_near;
    float time, measure;
    int32_t may;
  } cases[] = {
      {"busy", 1, 1, 0, 0, 0, 0, 1.0f, 0.0f, 0},
      {"button in the first frame", 0, 1, 0, 1, 1, 1, 0.0f, 5.0f, 1},
      {"settling", 0, 0, 0, 0, 0, 0, 0.3f, 0.0f, 0},
      {"settled", 0, 0, 1, 0, 0, 0, 0.4f, 5.0f, 1},
      {"dead ball, holder within 198 cm", 0, 0, 0, 1, 1, 1, 1.0f, 0.0f, 0},
      {"dead ball, holder farther", 0, 0, 0, 1, 1, 0, 1.0f, 0.0f, 1},
      {"live, human under the measure limit", 0, 0, 1, 1, 0, 1, 1.0f, 0.5f, 1},
      {"live, human at the limit", 0, 0, 1, 1, 0, 1, 1.0f, 0.9f, 0},
      {"live, computer over the limit", 0, 0, 0, 1, 0, 1, 1.0f, 5.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stage(6, &kShotState);
    ANIM_STATE* s = actor_->anim_state;
    s->busy_mark = c.busy;
    s->time_in_state = c.time;
    s->contact_measure_flag = c.flag;
    s->contact_measure = c.measure;
    actor_->controller->buttons = c.button ? 1u << 24 : 0u;
    actor_->controller->user_slot = c.human ? 0 : -1;
    GameType_SetState(c.dead_ball ? GAME_STATE_DEAD_BALL : GAME_STATE_LIVE);
    Ball_AttachToActor(Ball_GetCurrentBall(), other_);
    Place(other_, 0.0f, c.holder_near ? 450.0f : 550.0f);
    EXPECT_EQ(Ball_CanReactToContact(actor_, other_), c.may);
  }
  actor_->controller->buttons = 0u;
  actor_->controller->user_slot = -1;
}

// Only an opponent in a contact-taking category is counted; in a move of
// kind 6 or 9 the chance is drawn once in the state and a winning draw
// starts the bump reaction; other kinds draw nothing.
TEST_F(ContactReaction, ATouchIsCountedAndDrawnOncePerState) {
  FullContactValue();
  SetRating(actor_, 45, 90);  // the high curve: 0.6 at value 1
  SetRating(actor_, 47, 40);  // the low curve: 0.3
  GAME_ACTOR* mate = Slot(Home(), 2);
  Stage(6, &kShotState);
  mate->anim_state->desc = &kShotState;
  const int32_t counted = actor_->anim_state->contact_count;
  EXPECT_EQ(Ball_TestContactReaction(actor_, mate, nullptr, nullptr), 0) << "a team-mate";
  other_->anim_state->desc = &kDriveState;
  EXPECT_EQ(Ball_TestContactReaction(actor_, other_, nullptr, nullptr), 0) << "category 11 takes no contact";
  EXPECT_EQ(actor_->anim_state->contact_count, counted);

  Stage(7, &kShotState);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Ball_TestContactReaction(actor_, other_, nullptr, nullptr), 0);
  EXPECT_EQ(actor_->anim_state->contact_count, counted + 1) << "counted";
  EXPECT_TRUE(AdvancedBy(before, 0)) << "kind 7 draws nothing";

  int32_t started = 0, kept = 0;
  for (int32_t kind : {6, 9}) {
    const float chance = kind == 6 ? 0.6f : 0.3f;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " seed " << seed);
      Stage(kind, &kShotState);
      Util_GetGameRandomGenerator().Seed(seed);
      RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
      const bool wins = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) < chance;
      before = Util_GetGameRandomGenerator();
      const int32_t r = Ball_TestContactReaction(actor_, other_, nullptr, nullptr);
      EXPECT_TRUE(AdvancedBy(before, 1));
      EXPECT_EQ(r, wins ? 1 : 0);
      EXPECT_EQ(actor_->anim_state->desc == &kBump, wins);
      (wins ? started : kept) += 1;
      if (!wins) {
        before = Util_GetGameRandomGenerator();
        actor_->anim_state->time_in_state = 1.5f;
        EXPECT_EQ(Ball_TestContactReaction(actor_, other_, nullptr, nullptr), 0);
        EXPECT_TRUE(AdvancedBy(before, 0)) << "drawn once in the state";
      }
    }
  }
  EXPECT_GT(started, 0);
  EXPECT_GT(kept, 0);
}

// A draw that wins still starts nothing for a player who may not react.
TEST_F(ContactReaction, AWinningDrawStartsNothingForABusyPlayer) {
  FullContactValue();
  SetRating(actor_, 45, 99);
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    Stage(6, &kShotState);
    actor_->anim_state->busy_mark = 1;
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(Ball_TestContactReaction(actor_, other_, nullptr, nullptr), 0);
    EXPECT_NE(actor_->anim_state->desc, &kBump);
  }
}

// In a started match the shot start makes the test the shooter's contact
// callback, and the players' touch reaches it.
TEST_F(ContactReaction, TheShotStartInstallsItAsTheShootersCallback) {
  Ball_SetShotStartSeams(nullptr);
  ASSERT_NE(actor_->body, nullptr);
  actor_->body->handler = nullptr;
  actor_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_EnterShotStart(actor_);
  EXPECT_EQ(actor_->body->handler, &Ball_TestContactReaction);
  Stage(7, &kShotState);
  if (other_->body) other_->body->handler = nullptr;
  const int32_t counted = actor_->anim_state->contact_count;
  float push_a[4] = {}, push_b[4] = {};
  MultiAnim_RunContactCallbacks(actor_, other_, push_a, push_b, 1);
  EXPECT_EQ(actor_->anim_state->contact_count, counted + 1);
}

}  // namespace
}  // namespace contact_reaction_test
