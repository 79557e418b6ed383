#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/clip_package.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_shot_start_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

constexpr uint32_t kTestShot = 0x51a7e001u;
constexpr uint32_t kTestFinish = 0x51a7e002u;

// A package of two test clips: a jump shot of 1 s whose release event 19
// lies at 0.3 s, and a finishing clip whose root ends at (60, -100).
std::vector<uint8_t> TestPackage() {
  CLIP_DESCRIPTION shot = clip_fixture::Plain(31);
  shot.events = {{19, 0.3f, {}}};
  shot.word_c |= BALL_CLIP_JUMP_SHOT;
  CLIP_DESCRIPTION finish = clip_fixture::Plain(31);
  for (size_t k = 0; k < finish.root_keys.size(); ++k) {
    const float f = static_cast<float>(k) / 30.0f;
    finish.root_keys[k].x = 60.0f * f;
    finish.root_keys[k].z = -100.0f * f;
  }
  return clip_package::Build({{kTestShot, shot}, {kTestFinish, finish}});
}

struct CALLS {
  int32_t notices = 0, refreshes = 0, contact = 0, sampled = 0;
  int32_t turn_result = 0, drive_result = 0, drive_state = 0;
  uint32_t mask = ~0u, value = 0;
};
CALLS g;

BALL_SHOT_START_SEAMS Seams() {
  BALL_SHOT_START_SEAMS s{};
  s.MultiAnim_TryTurnShot = [](GAME_ACTOR*, int32_t) { return g.turn_result; };
  s.Ball_ChooseDriveMove = [](GAME_ACTOR*, BALL_DRIVE_CHOICE* out) {
    static const int32_t move = 1;
    out->situation_mask = g.mask;
    out->situation_value = g.value;
    if (!g.drive_result) return 0;
    out->move = &move;
    out->kind = 26;
    return 1;
  };
  s.Anim_TestDriveState = [](GAME_ACTOR*) { return g.drive_state; };
  s.Rules_NoticeShotStart = [](GAME_ACTOR*) { ++g.notices; };
  s.Behavior_RefreshShotAi = [](GAME_ACTOR*) { ++g.refreshes; };
  s.MultiAnim_SetUpShotContact = [](GAME_ACTOR*) { ++g.contact; };
  s.Ball_SetUpShotSampling = [](GAME_ACTOR*, const ANIM_CLIP*) { ++g.sampled; };
  return s;
}

class BallShotStart : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g = CALLS{};
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    shooter_->controller->user_slot = -1;
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
    const BALL_SHOT_START_SEAMS s = Seams();
    Ball_SetShotStartSeams(&s);
  }
  void TearDown() override {
    Ball_SetShotStartSeams(nullptr);
    Ball_SetSignatureRows(nullptr, 0);
    Ball_SetFinishRows(nullptr, 0);
    for (int32_t t = 0; t < BALL_SHOT_ROW_TABLES; ++t) Ball_SetShotRows(t, nullptr, 0);
    Anim_SetShotServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // depth cm in front of the attacked basket, facing it.
  void At(float x, float depth) {
    Place(shooter_, x, d_ * (1274.445f - depth));
    Face(d_ > 0.0f ? 0 : 0x8000);
  }
  void Face(int32_t facing) {
    shooter_->physics->facing = facing;
    shooter_->anim_player->heading = facing;
  }
  const ANIM_CLIP* Playing() const { return shooter_->anim_player->layer_a->clip; }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
};

// Without a drive chooser's situation no style row fits: row 0 (style kind
// 26, shot kind 0) plays the default jump shot and the shooter moves on
// into the shot state, locked, with the notices run; with a situation the
// rows pick by mask, and a kind with neither a package nor a named script
// plays the plain jump shot's package (without one the shooter would stand
// or run on in the shot state for good).
TEST_F(BallShotStart, TheStyleRowPicksThePackageAndTheShooterMovesOnIntoTheShotState) {
  LOADED_CLIPS clips;
  const struct {
    uint32_t mask, value;
    int32_t row, style_kind, shot_kind;
    uint32_t clip;
  } rows[] = {{~0u, 0u, 0, 26, 0, ANIM_CLIP_SHOT_JUMP},
              {0x7fu, 0x4u, 0, 26, 0, ANIM_CLIP_SHOT_JUMP},
              {0x7fu, 0x1u, 1, 21, 1, ANIM_CLIP_SHOT_JUMP},
              {0x7fu, 0x50u, 2, 22, 3, ANIM_CLIP_SHOT_JUMP},
              {0x7fu, 0x30u, 4, 24, 3, ANIM_CLIP_SHOT_JUMP}};
  for (const auto& r : rows) {
    g.mask = r.mask, g.value = r.value, g.notices = g.contact = 0;
    At(0.0f, 400.0f);
    const ANIM_STATE_DESC* before = shooter_->anim_state->desc;
    shooter_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    ASSERT_EQ(Ball_EnterShotStart(shooter_), 0) << r.row;
    const BALL_SHOT_START_WORDS* w = Ball_GetShotStartWords(shooter_);
    EXPECT_EQ(w->style_row, r.row);
    EXPECT_EQ(w->style_kind, r.style_kind);
    EXPECT_EQ(w->shot_kind, r.shot_kind);
    EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(r.clip)) << r.row;
    EXPECT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
    EXPECT_EQ(shooter_->anim_state->prev_desc, before);
    EXPECT_EQ(w->shot.jump_kind, -1);
    EXPECT_NE(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_EQ(g.notices, 1);
    EXPECT_EQ(g.contact, r.shot_kind == 3 ? 1 : 0);
    if (shooter_->body) EXPECT_FLOAT_EQ(shooter_->body->radius, shooter_->scale * 33.528f);
    Anim_SwitchState(shooter_, before);
  }
}

// A basket more than 120 degrees behind: a started turn shot takes over
// (1); a drive move without bit 2 of its value takes over when the state
// test holds (2); otherwise the shot starts, a chosen move (value 2, the
// drive style) playing on as the shot without a clip of its own.
TEST_F(BallShotStart, ATurnShotOrTheDriveMoveTakesOver) {
  LOADED_CLIPS clips;
  const struct {
    int32_t behind, turn, drive, value, state, result;
  } rows[] = {{1, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 2},
              {0, 0, 1, 4, 1, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 1, 2, 0, 0}};
  for (const auto& r : rows) {
    At(0.0f, 400.0f);
    if (r.behind) Face(Anim_GetActorFacing(shooter_) ^ 0x8000);
    g.turn_result = r.turn, g.drive_result = r.drive, g.drive_state = r.state;
    g.mask = 0x7fu, g.value = static_cast<uint32_t>(r.value);
    const ANIM_STATE_DESC* before = shooter_->anim_state->desc;
    EXPECT_EQ(Ball_EnterShotStart(shooter_), r.result) << r.behind << r.turn << r.drive << r.value << r.state;
    EXPECT_EQ(shooter_->anim_state->desc == &MULTIANIM_STATE_SHOT, r.result == 0);
    Anim_SwitchState(shooter_, before);
  }
}

// The hold flags: the restore sets 0x20 (clears it under 0x40) and drops
// 0xc00000; the clear drops 5, 7 and 8 and sets 6 when 5 was set.
TEST_F(BallShotStart, TheHoldFlagsRestoreAndClear) {
  const struct {
    uint32_t before, restored, cleared;
  } rows[] = {{0x00c00000u, 0x20u, 0x00c00000u},
              {0x40u, 0x40u, 0x40u},
              {0x1a0u | 0x400000u, 0x1a0u, 0x40u | 0x400000u},
              {0x180u, 0x1a0u, 0u}};
  ANIM_STATE* s = shooter_->anim_state;
  for (const auto& r : rows) {
    s->flag_word1 = r.before;
    Anim_RestoreHoldFlag(shooter_);
    EXPECT_EQ(s->flag_word1, r.restored) << std::hex << r.before;
    s->flag_word1 = r.before;
    Anim_ClearHoldFlags(shooter_);
    EXPECT_EQ(s->flag_word1, r.cleared) << std::hex << r.before;
  }
}

// The row test sees each side whose animation resolves; the last row that
// passes either side wins. Installed as the choice's tables, a special
// type mask that no common row takes falls back to the plain one.
TEST_F(BallShotStart, TheLastPassingRowWinsAndTheCommonRowsFallBackToThePlainMask) {
  LOADED_CLIPS clips;
  static std::vector<int32_t> g_seen;
  g_seen.clear();
  BALL_SHOT_START_SEAMS s = Seams();
  s.Anim_TestShotRow = [](const BALL_SHOT_ROW* row, int32_t mirrored, const BALL_SHOT_REQUEST* q) {
    g_seen.push_back(mirrored);
    return row->use_probability == 1.0f && (q->type_mask & 0x1000u) ? 1 : 0;
  };
  Ball_SetShotStartSeams(&s);
  const ANIM_REF jump = {ANIM_CLIP_SHOT_JUMP, {}}, none = {ANIM_NO_ANIMATION_HASH, {}};
  const BALL_SHOT_ROW rows[] = {{jump, none, 1.0f}, {none, jump, 1.0f}, {jump, jump, 0.5f}};
  BALL_SHOT_REQUEST q{};
  q.type_mask = q.mirrored_type_mask = 0x1000u;
  BALL_SHOT_CHOICE c{};
  EXPECT_EQ(Ball_PickShotRow(shooter_, &q, &c, rows, 3), &rows[1]);
  EXPECT_EQ(c.row, &rows[1]);
  EXPECT_EQ(g_seen, (std::vector<int32_t>{0, 1, 0, 1}));
  Ball_SetShotRows(BALL_SHOT_ROWS_COMMON, rows, 3);
  q.type_mask = q.mirrored_type_mask = 0x2000u;
  ASSERT_NE(Ball_ChooseShotAnimation(shooter_, &q, &c), nullptr);
  EXPECT_EQ(q.type_mask, 0x1000u);
  EXPECT_EQ(c.flag, 0);
  // Under rule bit 15 the signature rows come first about half the time;
  // without it never (and nothing is drawn for them).
  Ball_SetShotRows(BALL_SHOT_ROWS_SIGNATURE, &rows[0], 1);
  Util_GetGameRandomGenerator().Seed(17);
  const uint32_t saved_rules = GameType_GetRuleWord(0);
  for (uint32_t rules : {0u, 1u << 15}) {
    GameType_SetRuleWord(0, rules);
    int32_t signature = 0;
    constexpr int32_t kTries = 400;
    for (int32_t i = 0; i < kTries; ++i) {
      const auto* r = static_cast<const BALL_SHOT_ROW*>(Ball_ChooseShotAnimation(shooter_, &q, &c));
      ASSERT_NE(r, nullptr);
      // The signature row is the only one whose mirrored side is empty.
      signature += r->mirrored.name_hash == ANIM_NO_ANIMATION_HASH ? 1 : 0;
    }
    if (rules)
      EXPECT_NEAR(signature, kTries / 2, kTries / 8);
    else
      EXPECT_EQ(signature, 0);
  }
  GameType_SetRuleWord(0, saved_rules);
}

// The row evaluation: the actor's own rows keep a fitting row only below its
// use probability (1 always, 0 never, a half about half the time); the
// other tables take it whatever the probability, and a table outside 0..3
// or an empty one gives none.
TEST_F(BallShotStart, TheOwnRowsKeepAFittingRowOnlyBelowItsUseProbability) {
  LOADED_CLIPS clips;
  BALL_SHOT_START_SEAMS s = Seams();
  s.Anim_TestShotRow = [](const BALL_SHOT_ROW*, int32_t, const BALL_SHOT_REQUEST*) { return 1; };
  Ball_SetShotStartSeams(&s);
  const ANIM_REF jump = {ANIM_CLIP_SHOT_JUMP, {}};
  BALL_SHOT_REQUEST q{};
  EXPECT_EQ(Ball_EvalContactRows(shooter_, &q, BALL_SHOT_ROWS_OWN), nullptr);
  EXPECT_EQ(Ball_EvalContactRows(shooter_, &q, -1), nullptr);
  EXPECT_EQ(Ball_EvalContactRows(shooter_, &q, BALL_SHOT_ROW_TABLES), nullptr);
  Util_GetGameRandomGenerator().Seed(5);
  for (const float p : {0.0f, 0.5f, 1.0f}) {
    const BALL_SHOT_ROW row = {jump, jump, p};
    Ball_SetShotRows(BALL_SHOT_ROWS_OWN, &row, 1);
    Ball_SetShotRows(BALL_SHOT_ROWS_COMMON, &row, 1);
    int32_t own = 0, common = 0;
    constexpr int32_t kTries = 400;
    for (int32_t i = 0; i < kTries; ++i) {
      own += Ball_EvalContactRows(shooter_, &q, BALL_SHOT_ROWS_OWN) ? 1 : 0;
      common += Ball_EvalContactRows(shooter_, &q, BALL_SHOT_ROWS_COMMON) ? 1 : 0;
    }
    EXPECT_EQ(common, kTries) << p;
    if (p == 0.5f)
      EXPECT_NEAR(own, kTries / 2, kTries / 8);
    else
      EXPECT_EQ(own, p == 1.0f ? kTries : 0) << p;
  }
}

// Finishing rows: none unless the actor can finish; a scripted row the
// evaluation accepts wins over the others; without one the unscripted row
// whose end lies nearest the basket, mirrored with its angle negated.
TEST_F(BallShotStart, AFinishIsTheAcceptedScriptedRowElseTheNearestEnd) {
  LOADED_CLIPS clips(TestPackage());
  static int32_t g_can = 0, g_accept = 0;
  BALL_SHOT_START_SEAMS s = Seams();
  s.Ball_CanFinishFromDistance = [](GAME_ACTOR*, float) { return g_can; };
  s.Ball_EvalContactRowBack = [](GAME_ACTOR*, const BALL_FINISH_ROW*, int32_t, const float*, float*) {
    return g_accept;
  };
  Ball_SetShotStartSeams(&s);
  const ANIM_REF finish = {kTestFinish, {}}, none = {ANIM_NO_ANIMATION_HASH, {}};
  // The target lies at (-40, -100) in the shooter's frame: the clip's root
  // ends at (60, -100), its mirrored form at (-60, -100), so the mirrored
  // row ends nearer though the plain one comes later; a row naming rating
  // groups never qualifies.
  const BALL_FINISH_ROW rows[] = {{1, 0x1u, 0u, finish, none, 10.0f, 0.2f},
                                  {0, 0x1u, 0u, none, finish, 20.0f, 0.4f},
                                  {0, 0x1u, 0u, finish, none, 30.0f, 0.6f},
                                  {0, 0x1u, 0x1u, finish, finish, 40.0f, 0.8f}};
  Ball_SetFinishRows(rows, 4);
  At(-40.0f * d_, 100.0f);
  BALL_SHOT_REQUEST q{};
  q.type_mask = q.mirrored_type_mask = 0x1u;
  q.facing_offset = 100;
  BALL_FINISH_CHOICE c{};
  g_can = 0;
  EXPECT_EQ(Ball_ChooseFinishAnimation(shooter_, &q, &c), nullptr);
  g_can = 1, g_accept = 1;
  ASSERT_NE(Ball_ChooseFinishAnimation(shooter_, &q, &c), nullptr);
  EXPECT_FLOAT_EQ(c.time, 0.2f);
  g_accept = 0;
  ASSERT_NE(Ball_ChooseFinishAnimation(shooter_, &q, &c), nullptr);
  EXPECT_EQ(c.mirrored, 1);
  EXPECT_EQ(c.facing, -Util_DegreesToAngle16(20.0f) + 100);
  EXPECT_FLOAT_EQ(c.time, 0.4f);
}

// In a match frame, the ball's shot start being the shooting state's
// general choice as shipped.
class BallShotStartMatch : public BallShotStart {
 protected:
  void SetUp() override {
    BallShotStart::SetUp();
    Ball_SetShotStartSeams(nullptr);
    saved_ = Anim_GetActorQueryServices();
    ANIM_ACTOR_QUERY_SERVICES aq = saved_;
    aq.Ball_IsFreeStateEntrySet = [](int32_t state) { return state == GAME_STATE_LIVE ? 1 : 0; };
    Anim_SetActorQueryServices(&aq);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
    At(0.0f, 400.0f);
  }
  void TearDown() override {
    Anim_SetActorQueryServices(&saved_);
    BallShotStart::TearDown();
  }
  void StepUntilShot() {
    for (int32_t f = 0; f < 10 && shooter_->anim_state->desc != &MULTIANIM_STATE_SHOT; ++f)
      Player_StepGameFrame(1.0f / 60.0f);
  }
  ANIM_ACTOR_QUERY_SERVICES saved_{};
};

// A computer holder 4 m out with the default package alone plays the
// default jump shot, holding the ball.
TEST_F(BallShotStartMatch, AComputerShooterFourMetresOutPlaysTheDefaultJumpShot) {
  LOADED_CLIPS clips;
  Behavior_StartHandlerAction(shooter_, BEHAVIOR_ACTION_NO_DRAW, 1);
  StepUntilShot();
  EXPECT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP));
  EXPECT_EQ(Ball_GetShotStartWords(shooter_)->style_kind, 26);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, shooter_);
}

// With a test clip as the jump-shot package's only entry the shooter plays
// that clip, and the ball leaves his hands at its event 19.
TEST_F(BallShotStartMatch, ATestClipInThePackageIsPlayedAndReleasesAtItsEvent) {
  LOADED_CLIPS clips(TestPackage());
  const ANIM_REF test = {kTestShot, {}};
  const BALL_SIGNATURE_ROW row = {22, 0, -180.0f, 180.0f, 0.0f, 94.0f, 3u, test, test, 0, {0.0f, 0.0f}, 1.0f, 0u};
  Ball_SetSignatureRows(&row, 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Behavior_StartHandlerAction(shooter_, BEHAVIOR_ACTION_NO_DRAW, 1);
  StepUntilShot();
  ASSERT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  EXPECT_EQ(Playing(), LOADED_CLIPS::Clip(kTestShot));
  ASSERT_NE(Ball_GetShotLayer(shooter_), nullptr);
  EXPECT_EQ(Ball_GetShotLayer(shooter_)->animation, LOADED_CLIPS::Clip(kTestShot)) << "kept as the shot's animation";
  EXPECT_EQ(ball->holder, shooter_);
  for (int32_t f = 0; f < 40 && ball->holder == shooter_; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(ball->holder, shooter_) << "released at event 19";
  EXPECT_GE(shooter_->anim_player->layer_a->time, 0.3f);
}


// The program's path: a seeded game start with the default clips and the
// services as shipped. A computer holder 4 m out whose request is the jump
// shot (move 19) plays the default jump shot through the ball's shot start
// and lets the ball go at its release event as a shot.
class BallShotStartProgram : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Ball_ResetShotLayers();
    GAME_START_TEST::TearDown();
  }
};

TEST_F(BallShotStartProgram, AMove19RequestPlaysTheDefaultJumpShotAndReleasesTheBall) {
  LOADED_CLIPS clips;
  StartLiveGame(11);
  GAME_ACTOR* shooter = Slot(Home(), 1);
  ASSERT_NE(shooter, nullptr);
  shooter->controller->user_slot = -1;
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != shooter) Place(a, -700.0f + 20.0f * static_cast<float>(i), -d * 900.0f);
  Place(shooter, 0.0f, d * (1274.445f - 400.0f));
  shooter->physics->facing = shooter->anim_player->heading = d > 0.0f ? 0 : 0x8000;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, shooter);
  const ANIM_CLIP* jump = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  ASSERT_NE(jump, nullptr);
  int32_t f = 0;
  // A behaviour whose every frame asks for the jump shot, as the holder's
  // shot rows ask for it.
  static const BEHAVIOR_DESC kAskJumpShot = {[](GAME_ACTOR* a, void*) {
                                               Behavior_WriteRequestedMove(a->controller, 19);
                                               return BEHAVIOR_STAY;
                                             },
                                             nullptr, BEHAVIOR_ROW_NO_REACTIONS, &kAskJumpShot};
  ASSERT_NE(Behavior_Push(shooter, &kAskJumpShot), nullptr);
  for (; f < 20 && shooter->anim_state->desc != &MULTIANIM_STATE_SHOT; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(shooter->anim_state->desc, &MULTIANIM_STATE_SHOT) << "after " << f << " frames";
  EXPECT_EQ(Ball_GetShotStartWords(shooter)->style_kind, 26);
  EXPECT_EQ(shooter->anim_player->layer_a->clip, jump);
  EXPECT_EQ(Ball_GetShotLayer(shooter)->animation, jump);
  int32_t released = 0;
  for (; released < 90 && ball->holder == shooter; ++released) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_NEAR(static_cast<float>(released) / 60.0f, 0.76f, 0.05f) << "the clip's release event";
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, shooter);
}

}  // namespace
}  // namespace ball_shot_start_test
