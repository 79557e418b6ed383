#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/contact/tip_release.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "tests/support/match_fixture.h"
#include "tests/support/default_clips_fixture.h"

namespace rebound_tips_test {

struct WORLD {
  int32_t searches = 0, found = 1, last_rating = -1, tips = 0;
  const BALL_TIP_TABLE* last_table = nullptr;
  float hand[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float radius = 0.0f;
};
WORLD w;

BALL_TIP_SEAMS Seams() {
  BALL_TIP_SEAMS s{};
  s.TeamAI_SearchTipAnimation = [](BALL_TIP_SEARCH* r, const BALL_TIP_QUERY* q) {
    ++w.searches;
    w.last_rating = q->rating;
    w.last_table = q->table;
    r->found = w.found;
    r->result = w.found ? &q->table->rows[0] : nullptr;
    r->move_flags = 0x4000u;
    return w.found;
  };
  s.Anim_GetHandPrediction = [](const GAME_ACTOR*, int32_t, float out[4], float* radius) {
    for (int32_t i = 0; i < 4; ++i) out[i] = w.hand[i];
    *radius = w.radius;
    return 1;
  };
  s.Ball_DoTip = [](GAME_ACTOR*, GAME_BALL*, uint32_t) {
    ++w.tips;
    return 1;
  };
  return s;
}

// A tip-in needs the hand (height + radius) at 289.56 cm or more and
// within 27.94 cm of the nearer rim centre (0, +-1274.445).
TEST(ReboundTips, TheHandMustReachTheRim) {
  const struct {
    float x, y, z, r;
    int32_t at;
  } cases[] = {
      {0.0f, 289.56f, 1274.445f, 0.0f, 1}, {0.0f, 280.0f, 1274.445f, 9.56f, 1}, {0.0f, 280.0f, 1274.445f, 9.0f, 0},
      {27.9f, 300.0f, 1274.445f, 0.0f, 1}, {0.0f, 300.0f, 1246.0f, 0.0f, 0},    {0.0f, 300.0f, -1250.0f, 0.0f, 1},
  };
  for (const auto& k : cases) {
    const float p[4] = {k.x, k.y, k.z, 1.0f};
    EXPECT_EQ(Ball_IsHandAtRim(p, k.r), k.at) << k.x << " " << k.y << " " << k.z << " " << k.r;
  }
}

TEST(ReboundTips, InstalledTablesAreCheckedForCounts) {
  const BALL_TIP_ROW rows[13] = {};
  EXPECT_EQ(Ball_InstallTipRows(1, rows, 13), 0) << "12 team-mate rows at most";
  EXPECT_EQ(Ball_GetTipTable(1)->count, BALL_TEAMMATE_TIP_ROWS);
  EXPECT_EQ(Ball_InstallTipRows(3, rows, 1), 0);
  EXPECT_EQ(Ball_InstallTipRows(2, nullptr, 1), 0);
  EXPECT_NE(Ball_GetTipTable(0)->rows[0].animation.name_hash, 0u) << "the default set's tip";
}

class REBOUND_TIPS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    const BALL_TIP_SEAMS s = Seams();
    Ball_SetTipSeams(&s);
    StartTipGame();
  }
  // A seeded live game with the ball loose, two away players named and the
  // others far off.
  void StartTipGame() {
    StartLiveGame(3);
    ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 4);
    defender = Slot(Away(), 1);
    mate = Slot(Away(), 2);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != defender && a != mate) Place(a, -700.0f + 20.0f * static_cast<float>(i), -dir * 1200.0f);
  }
  void TearDown() override {
    Ball_SetTipSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The ball resting at (x, 250, z) in the offence's attack frame.
  void BallAt(float x, float z) {
    ball->position[0] = x;
    ball->position[1] = 250.0f;
    ball->position[2] = dir * z;
    for (int32_t i = 0; i < 3; ++i) ball->velocity[i] = 0.0f;
    Ball_TakeRecordWrites(ball);
  }
  void Facing(GAME_ACTOR* a, const float* to) {
    const float* p = a->physics->position;
    const int32_t h = static_cast<int32_t>(std::lround(std::atan2(to[0] - p[0], to[2] - p[2]) * 32768.0 / M_PI)) & 0xffff;
    a->physics->facing = h;
    a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    a->anim_state->own_facing = h;
  }
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* defender = nullptr;
  GAME_ACTOR* mate = nullptr;
  float dir = 1.0f;
};

// A defender tips to a team-mate only from 121.92 to 365.76 cm of the ball
// and not within 152.4 cm of the offence's basket; the team-mate must be
// within 152.4 cm of the ball.
TEST_F(REBOUND_TIPS_MATCH, TheTeammateTipsRange) {
  BALL_TIP_REQUEST r{};
  const struct {
    float gap;  // defender to ball
    float ball_z;
    float mate_gap;
    int32_t searched;
  } cases[] = {{100.0f, 800.0f, 50.0f, 0}, {200.0f, 800.0f, 50.0f, 1}, {370.0f, 800.0f, 50.0f, 0},
               {200.0f, 1200.0f, 50.0f, 0}, {200.0f, 800.0f, 160.0f, 0}};
  for (const auto& k : cases) {
    w.searches = 0;
    BallAt(0.0f, k.ball_z);
    Place(defender, 0.0f, dir * (k.ball_z - k.gap));
    Place(mate, k.mate_gap, dir * k.ball_z);
    Facing(defender, ball->position);
    BALL_TIP_SEARCH rec{};
    Ball_ResetTipSearch(&rec);
    Ball_SearchTeammateTips(&rec, defender, &r, 0.0f, 1);
    EXPECT_EQ(w.searches, k.searched) << k.gap << " " << k.ball_z << " " << k.mate_gap;
  }
}

// Inside 0.5 s of a bump (the inside-position mark) a search uses rating
// 50; later the player's own rating 39.
TEST_F(REBOUND_TIPS_MATCH, TheBumpWindowRating) {
  Player_GetActorGameState(defender)->rating_cache[39] = 77;
  defender->anim_state->flag_word1 |= 1u << 27;
  Anim_SetPairStamp(defender, GameTimer_GetRootSeconds() - 0.4f);
  EXPECT_EQ(Ball_GetTipRating(defender), BALL_TIP_BUMP_RATING);
  Anim_SetPairStamp(defender, GameTimer_GetRootSeconds() - 0.6f);
  EXPECT_EQ(Ball_GetTipRating(defender), 77);
  defender->anim_state->flag_word1 &= ~(1u << 27);
  Anim_SetPairStamp(defender, GameTimer_GetRootSeconds());
  EXPECT_EQ(Ball_GetTipRating(defender), 77) << "no mark, no window";
}

// The tip window of a live game's loose ball, case by case, and what it
// lets the per-frame automatic tips do: a defender in reach tips only while
// it is open.
TEST_F(REBOUND_TIPS_MATCH, TheTipWindowOpensForTheFreeBallOfLivePlay) {
  BallAt(0.0f, 1000.0f);
  Place(mate, 0.0f, -dir * 1300.0f);
  Place(defender, 200.0f, dir * 1000.0f);
  const struct {
    const char* what;
    int32_t game_state, ball_state, play_type, option;
    bool held;
    int32_t open;
  } cases[] = {
      {"a rebound", GAME_STATE_LIVE, 4, 0, 0, false, 1},
      {"a loose ball", GAME_STATE_LIVE, 7, 0, 0, false, 1},
      {"a shot still in flight", GAME_STATE_LIVE, 3, 0, 0, false, 0},
      {"a pass", GAME_STATE_LIVE, 5, 0, 0, false, 0},
      {"a held ball", GAME_STATE_LIVE, 4, 0, 0, true, 0},
      {"a dead ball", 8, 4, 0, 0, false, 0},
      {"practice option 3", GAME_STATE_LIVE, 4, 3, 3, false, 0},
      {"practice option 2", GAME_STATE_LIVE, 4, 3, 2, false, 1},
  };
  const int32_t type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
  for (const auto& k : cases) {
    GameType_SetState(k.game_state);
    GameMode_SetPlayType(k.play_type);
    GameMode_SetPlayTypeOption(k.option);
    if (k.held) Ball_SetHolder(ball, mate);
    ball->state = k.ball_state;
    EXPECT_EQ(Ball_IsTipWindowOpen(), k.open) << k.what;
    w.searches = 0;
    Anim_ResetActorToDefault(defender, 0);
    const int32_t started = Ball_TryAIReboundTips(ball, 25);
    EXPECT_EQ(started, k.open) << k.what;
    if (k.held) Ball_SetHolder(ball, nullptr);
  }
  GameMode_SetPlayType(type);
  GameMode_SetPlayTypeOption(option);
}

// A shot still in flight opens no tip window, but the automatic tips give
// it back the forecast it lost; a loose ball's lost forecast is left to the
// ball frame.
TEST_F(REBOUND_TIPS_MATCH, TheAutomaticTipsRefreshTheForecastOfAShotInFlight) {
  BallAt(0.0f, 1000.0f);
  Place(mate, 0.0f, -dir * 1300.0f);
  Place(defender, 200.0f, dir * 1000.0f);
  GameType_SetState(GAME_STATE_LIVE);
  ball->state = 3;
  Ball_ResetForecast();
  EXPECT_EQ(Ball_TryAIReboundTips(ball, 25), 0);
  EXPECT_EQ(Ball_GetFlightRecorder()->recording, 1);
  EXPECT_EQ(Ball_GetFlightRecorder()->ball, ball);
  ball->state = 7;
  Ball_ResetForecast();
  Anim_ResetActorToDefault(defender, 0);
  Ball_TryAIReboundTips(ball, 25);
  EXPECT_EQ(Ball_GetFlightRecorder()->recording, 0);
}

// The nearest player of a team to a point, with his planar distance (the
// height of the point does not count).
TEST_F(REBOUND_TIPS_MATCH, TheNearestPlayerToAPointAndHisDistance) {
  Place(defender, 100.0f, 500.0f);
  Place(mate, 400.0f, 500.0f);
  const float point[4] = {130.0f, 250.0f, 540.0f, 1.0f};
  float d = 0.0f;
  EXPECT_EQ(Ball_FindNearestPlayerToPoint(Away(), point, &d), defender);
  EXPECT_NEAR(d, 50.0f, 1e-3f);
  EXPECT_EQ(Ball_FindNearestPlayerToPoint(nullptr, point, &d), nullptr);
  EXPECT_TRUE(std::isinf(d));
}

// In a live match a computer defender 300 cm from the loose ball starts a
// tip (the tip state); at 310 cm he does not. In the tip state's frames
// the tip fires once the tipping hand is at the rim, and a request older
// than 10 s expires without a tip.
TEST_F(REBOUND_TIPS_MATCH, AnAutomaticTipInMatchFrames) {
  BallAt(0.0f, 1000.0f);
  Place(mate, 0.0f, -dir * 1300.0f);
  Place(defender, 310.0f, dir * 1000.0f);
  EXPECT_EQ(Ball_TryAIReboundTips(ball, 25), 0);
  EXPECT_EQ(w.searches, 0);
  Place(defender, 300.0f, dir * 1000.0f);
  ASSERT_EQ(Ball_TryAIReboundTips(ball, 25), 1);
  ASSERT_EQ(defender->anim_state->desc, &BALL_TIP_STATE);
  ASSERT_NE(Ball_GetSlotRequest(defender), nullptr);
  EXPECT_EQ(Ball_GetSlotRequest(defender)->category, 0) << "the rebound jump's enter took the found tip";
  EXPECT_EQ(TeamAI_GetContactRecord(defender)->callback, &Ball_OnReboundContact) << "armed";
  // The tip's animation holds him in the state.
  defender->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  w.hand[1] = 250.0f;
  w.hand[2] = dir * 1274.445f;
  for (int32_t f = 0; f < 10; ++f) {
    ball->position[1] = 250.0f;
    Player_StepGameFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(w.tips, 0) << "the hand is below the rim";
  ASSERT_EQ(defender->anim_state->desc, &BALL_TIP_STATE) << Anim_GetStateCategory(defender);
  ASSERT_EQ(ball->holder, nullptr);
  w.hand[1] = 290.0f;
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(w.tips, 1);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(w.tips, 1) << "once";

  BALL_TIP_WORDS* tw = Anim_StateParams<BALL_TIP_WORDS>(defender->anim_state);
  tw->request_flag = 52;
  tw->request_time = GameTimer_GetRootSeconds() - 10.0f;
  w.hand[1] = 250.0f;
  EXPECT_EQ(Ball_UpdateTipState(defender), 0);
  EXPECT_EQ(tw->request_flag, 0);
  EXPECT_EQ(tw->request_time, FLT_MAX);
}

// The rebound jump enters the tip state without a tip request, whatever
// bytes the state before left in the parameter block (a block's words hold
// pointers, so those bytes differ from run to run): in its frames, with the
// hand at the rim, nothing is tipped until a request is made.
TEST_F(REBOUND_TIPS_MATCH, AReboundJumpStartsWithNoTipRequest) {
  BallAt(0.0f, 1000.0f);
  Place(defender, 100.0f, dir * 1100.0f);
  std::memset(defender->anim_state->params, 0x45, sizeof defender->anim_state->params);
  BALL_TIP_SEARCH move{};
  move.found = 1;
  ASSERT_EQ(Ball_SetSlotRequest(defender, &move, static_cast<int32_t>(sizeof move), 52), 1);
  Anim_SwitchState(defender, &BALL_TIP_STATE);
  ASSERT_EQ(defender->anim_state->desc, &BALL_TIP_STATE);
  BALL_TIP_WORDS* tw = Anim_StateParams<BALL_TIP_WORDS>(defender->anim_state);
  EXPECT_EQ(tw->request_flag, 0);
  EXPECT_EQ(tw->move_flags, 0u);
  EXPECT_EQ(tw->bumper, nullptr);
  EXPECT_EQ(tw->follow_up_done, 0);
  defender->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  w.hand[1] = 300.0f;
  w.hand[2] = dir * 1274.445f;
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(defender->anim_state->desc, &BALL_TIP_STATE);
  ASSERT_EQ(ball->holder, nullptr);
  EXPECT_EQ(w.tips, 0) << "no request, no tip";
  tw->request_flag = 52;
  tw->request_time = GameTimer_GetRootSeconds();
  tw->move_flags = 0x4000u;
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(w.tips, 1) << "a request made in the state tips";
}

// The frame's on-court pass starts the automatic tip: a computer defender
// 300 cm from a ball that came off the rim or lies loose goes into the tip
// state within the frame; a shot still in flight is no rebound yet.
TEST_F(REBOUND_TIPS_MATCH, TheFrameStartsATipOfTheReboundingBallNotOfAShotInFlight) {
  const struct {
    int32_t ball_state;
    bool tips;
  } cases[] = {{3, false}, {4, true}, {7, true}};
  for (const auto& k : cases) {
    Anim_ResetActorToDefault(defender, 0);
    BallAt(0.0f, 1000.0f);
    ball->state = k.ball_state;
    Place(mate, 0.0f, -dir * 1300.0f);
    Place(defender, 300.0f, dir * 1000.0f);
    const int32_t searched = w.searches;
    Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_EQ(defender->anim_state->desc == &BALL_TIP_STATE, k.tips) << k.ball_state;
    EXPECT_EQ(w.searches > searched, k.tips) << k.ball_state;
  }
}

// In a live match the catch set-up of a started rebound jump names the
// found move's hand (hand A's joint for 0x4000) and plans the catch: that
// hand's touch of the loose ball catches it, the other hand's is refused;
// a move naming no hand lets both take it. Without the set-up every touch
// was refused (no allowed joint).
TEST_F(REBOUND_TIPS_MATCH, TheCatchSetUpNamesTheHandsThatTakeTheBall) {
  BALL_TIP_SEAMS s = Seams();
  s.Ball_SetupCatch = &Ball_SetupCatch;
  Ball_SetTipSeams(&s);
  BallAt(0.0f, 1000.0f);
  Place(mate, 0.0f, -dir * 1300.0f);
  Place(defender, 300.0f, dir * 1000.0f);
  ASSERT_EQ(Ball_TryAIReboundTips(ball, 25), 1);
  ASSERT_EQ(defender->anim_state->desc, &BALL_TIP_STATE);
  const BALL_TIP_WORDS* tw = Anim_StateParams<BALL_TIP_WORDS>(defender->anim_state);
  EXPECT_EQ(tw->allowed_joints, 0x4000u);
  EXPECT_EQ(tw->grab, 1);
  TEAMAI_TOUCH_RECORD other_hand{};
  other_hand.part = 20;
  EXPECT_EQ(Ball_OnReboundContact(defender, ball, 0.0f, 0, &other_hand), 1) << "hand B is not the move's";
  TEAMAI_TOUCH_RECORD hand{};
  hand.part = 14;
  EXPECT_EQ(Ball_OnReboundContact(defender, ball, 0.0f, 0, &hand), 0) << "hand A's touch counts";
  EXPECT_EQ(ball->holder, defender) << "and catches the ball (before, it was reported used and left loose)";
  Ball_ReleaseFromHolder(ball, 7);

  BALL_TIP_SEARCH none{};
  none.found = 1;
  none.tip_time = 0.55f;
  Ball_SetupCatch(defender, &none, 1);
  EXPECT_EQ(tw->allowed_joints, BALL_CATCH_HAND_BITS) << "no hand named: both";
  EXPECT_FLOAT_EQ(Ball_GetCatchTargetTime(defender), 0.55f) << "the tie-up's target: the planned meeting in the clip";
  EXPECT_EQ(Ball_GetCatchTargetTime(mate), 0.0f) << "not in the tip state";
  BALL_TIP_WORDS before = *tw;
  Ball_SetupCatch(mate, &none, 0);
  EXPECT_EQ(Anim_StateParams<BALL_TIP_WORDS>(mate->anim_state)->grab, 0) << "not in the tip state: nothing";
  none.found = 0;
  Ball_SetupCatch(defender, &none, 0);
  EXPECT_EQ(tw->allowed_joints, before.allowed_joints) << "no move found: nothing";
}

// The pending requests are the retry slots of a failed dive for the free
// ball: a try that fails keeps its slot and deadline, a held ball ends
// both (the last try at the deadline is the dive's own test).
TEST_F(REBOUND_TIPS_MATCH, PendingRequestsWaitAndEndWhenTheBallIsHeld) {
  BallAt(600.0f, 1200.0f);
  Place(defender, 0.0f, -dir * 1200.0f);
  Place(mate, 100.0f, -dir * 1200.0f);
  ANIM_PAIR_RETRY_SLOT* slots = Anim_GetPairRetrySlots();
  const float deadline = GameTimer_GetRoot()->timer.value + 1.0f;
  slots[0] = {defender, deadline};
  slots[1] = {mate, deadline};
  Ball_UpdatePendingTips();
  EXPECT_EQ(slots[0].actor, defender) << "too far to dive: retried later";
  EXPECT_EQ(slots[1].actor, mate);
  EXPECT_FLOAT_EQ(slots[1].deadline, deadline);
  Ball_AttachToActor(ball, Slot(Home(), 1));
  Ball_UpdatePendingTips();
  EXPECT_EQ(slots[0].actor, nullptr) << "a holder ends the requests";
  EXPECT_EQ(slots[1].actor, nullptr);
}

// A tipper who comes down with the ball turns toward his target facing at
// up to 16384 units a second when no follow-up move starts (every frame he
// stays), and not on the frame his follow-up starts; the target stays.
TEST_F(REBOUND_TIPS_MATCH, AHolderInTheTipStateTurnsTowardHisTargetUnlessHisFollowUpStarts) {
  static int32_t follow = 0;
  BALL_TIP_SEAMS s = Seams();
  s.TeamAI_StartTipFollowUp = [](GAME_ACTOR*, int32_t, int32_t) { return follow; };
  Ball_SetTipSeams(&s);
  Player_StepGameFrame(1.0f / 60.0f);  // the frame time the turn is limited by
  Place(defender, 0.0f, dir * 1000.0f);
  const float step = GameTimer_GetLastStep();
  ASSERT_GT(step, 0.0f);
  const int32_t limit = static_cast<int32_t>(std::trunc(step * BALL_TIP_HOLDER_TURN_RATE));
  const struct {
    int32_t follow, offset, turned;
  } cases[] = {{0, 8000, limit}, {0, -8000, -limit}, {0, 100, 100}, {1, 8000, 0}};
  for (const auto& c : cases) {
    follow = c.follow;
    Anim_SwitchState(defender, &BALL_TIP_STATE);
    Ball_AttachToActor(ball, defender);
    BALL_TIP_WORDS* tw = Anim_StateParams<BALL_TIP_WORDS>(defender->anim_state);
    tw->follow_up_done = 0;
    const int32_t before = Anim_GetActorFacing(defender);
    const int32_t target = (before + c.offset) & 0xffff;
    defender->anim_state->facing_target = target;
    Ball_UpdateTipState(defender);
    EXPECT_EQ(static_cast<int16_t>(Anim_GetActorFacing(defender) - before), c.turned) << c.follow << " " << c.offset;
    EXPECT_EQ(defender->anim_state->facing_target, target);
    EXPECT_EQ(tw->follow_up_done, 1);
    if (c.follow == 0 && c.offset == 8000) {
      Ball_UpdateTipState(defender);
      EXPECT_EQ(static_cast<int16_t>(Anim_GetActorFacing(defender) - before), std::min(8000, 2 * limit))
          << "the next frame turns on";
    }
  }
  follow = 0;
}

// A tip-state contact with an opponent calls a loose-ball foul only when
// the ball, as the rules forecast it, lies within the cone toward the
// opponent: the ball's kept landing point while it is fresh, else where
// the ball is 1/15 s ahead.
TEST_F(REBOUND_TIPS_MATCH, ATipContactFoulLooksWhereTheBallIsForecast) {
  static int32_t draws = 0, fouls = 0;
  draws = fouls = 0;
  BALL_TIP_SEAMS s = Seams();
  s.Ball_PlayBumpReaction = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) {};
  s.Rules_CallPersonalFoul = [](GAME_ACTOR*, GAME_ACTOR*) { ++fouls; };
  Ball_SetTipSeams(&s);
  BALL_FRAME_SEAMS f{};
  f.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t, float) {
    ++draws;
    return 1;
  };
  Ball_SetFrameSeams(&f);
  GAME_ACTOR* other = Slot(Home(), 1);
  const float z = dir * 600.0f;
  const struct {
    float ball_x, landing_x, landing_in;
    int32_t foul;
  } cases[] = {
      {300.0f, 300.0f, 1.0f, 1},    // both toward the opponent
      {300.0f, -300.0f, 1.0f, 0},   // the kept landing point is behind the actor
      {-300.0f, 300.0f, 1.0f, 1},   // the ball is behind, its landing point toward him
      {300.0f, -300.0f, 0.01f, 1},  // a landing point about to pass: the ball 1/15 s ahead
  };
  for (const auto& c : cases) {
    draws = fouls = 0;
    Place(defender, 0.0f, z);
    Place(other, 100.0f, z);
    defender->physics->velocity[0] = 300.0f;
    defender->physics->velocity[2] = 0.0f;
    BallAt(c.ball_x, dir * z);
    ball->landing_point[0] = c.landing_x;
    ball->landing_point[2] = z;
    ball->landing_time = GameTimer_GetRootSeconds() + c.landing_in;
    float forecast[4];
    ASSERT_EQ(Rules_PredictCurrentBall(forecast), 1);
    const float v[4] = {50.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Ball_OnTipContact(defender, other, v), 0);
    EXPECT_EQ(fouls, c.foul) << c.ball_x << " " << c.landing_x << " " << c.landing_in;
    EXPECT_EQ(draws, c.foul);
  }
  Ball_SetFrameSeams(nullptr);
}

// The tip at the rim. The offence's tipper wins the ball and it goes up at
// once as his shot at that basket; a defender knocks it away from the rim,
// loose, his touch. Nothing when the ball is out of the hand's reach, held
// or still a shot in flight.
TEST_F(REBOUND_TIPS_MATCH, ATipAtTheRimGoesInForTheOffenceAndOutForTheDefence) {
  static ANIM_CLIP shown{};  // a clip on show: the pose is the standard skeleton's
  GAME_ACTOR* tipper = Slot(Home(), 3);
  const float rim_z = dir * 1274.445f;
  struct CASE {
    GAME_ACTOR* actor;
    float ball_gap;  // ball above the hand, cm
    int32_t ball_state;
    bool held;
    int32_t tipped;
    int32_t after_state;
  };
  const CASE cases[] = {
      {tipper, 10.0f, 4, false, 1, 3},   {defender, 10.0f, 4, false, 1, 7}, {defender, 10.0f, 7, false, 1, 7},
      {tipper, 60.0f, 4, false, 0, 4},   {tipper, 10.0f, 3, false, 0, 3},   {tipper, 10.0f, 4, true, 0, 1},
  };
  for (const CASE& c : cases) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
    c.actor->anim_player->layer_a->clip = &shown;
    Stand(c.actor, 0.0f, rim_z - dir * 20.0f, 300.0f);
    for (int32_t i = 0; i < 3; ++i) c.actor->physics->velocity[i] = 0.0f;
    const float at[4] = {0.0f, 300.0f + c.ball_gap, rim_z - dir * 20.0f, 1.0f};
    Ball_PlaceActionBall(ball, at);
    const float still[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Ball_SetActionVelocity(ball, still);
    ball->state = c.ball_state;
    if (c.held) Ball_AttachToActor(ball, mate);
    ball->last_holder = nullptr;
    EXPECT_EQ(Ball_DoTip(c.actor, ball, 0x4000u), c.tipped) << Actor_GetCourtSlot(c.actor) << " " << c.ball_gap;
    EXPECT_EQ(ball->state, c.after_state);
    c.actor->anim_player->layer_a->clip = nullptr;
    if (!c.tipped) continue;
    if (c.actor == tipper) {
      EXPECT_EQ(ball->holder, nullptr) << "released as his shot";
      EXPECT_EQ(ball->shooter, tipper);
      EXPECT_NEAR(Ball_GetShotRecord()->aim[2], rim_z, 30.0f) << "at the basket he attacks";
    } else {
      EXPECT_EQ(ball->last_holder, defender) << "his touch";
      EXPECT_LT(ball->velocity[2] * dir, -400.0f) << "away from the rim";
      EXPECT_FLOAT_EQ(ball->velocity[1], BALL_TIP_OUT_LIFT);
    }
  }
}

// The tip-in's chance by offensive rebounding (22) and jumping (39).
TEST_F(REBOUND_TIPS_MATCH, TheTipInChanceGrowsWithReboundingAndJumping) {
  PLAYER_GAME_STATE* st = Player_GetActorGameState(mate);
  const struct {
    int32_t r22, r39;
    float chance;
  } cases[] = {{25, 25, 0.3f}, {75, 75, 0.55f}, {99, 99, 0.65f}};
  for (const auto& k : cases) {
    st->rating_cache[22] = k.r22;
    st->rating_cache[39] = k.r39;
    EXPECT_NEAR(Ball_GetTipInChance(mate), k.chance, 1e-5f) << k.r22 << " " << k.r39;
  }
}

// In match frames with the default clips and the real tip: an automatic
// tip of an offence player whose hand is at the rim with the ball there
// goes up as his shot in the next frame.
class REBOUND_TIPS_CLIPS : public REBOUND_TIPS_MATCH {
 protected:
  // The home slot-3 player's automatic tip through the frame step: the
  // tip state on show, then his hands over the rim with the ball falling
  // onto them.
  GAME_ACTOR* TipInThroughTheFrames() {
    BALL_TIP_SEAMS s = Seams();
    s.Anim_GetHandPrediction = &Ball_GetTipHandPrediction;
    s.Ball_DoTip = &Ball_DoTip;
    Ball_SetTipSeams(&s);
    GAME_ACTOR* tipper = Slot(Home(), 3);
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) Place(d, 0.0f, -dir * 1200.0f);
    const float rim_z = dir * 1274.445f;
    BallAt(0.0f, 1000.0f);
    Place(tipper, 200.0f, dir * 1000.0f);
    EXPECT_EQ(Ball_TryAIReboundTips(ball, 25), 1);
    EXPECT_EQ(tipper->anim_state->desc, &BALL_TIP_STATE);
    tipper->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Player_StepGameFrame(1.0f / 60.0f);  // a clip on show
    EXPECT_EQ(tipper->anim_state->desc, &BALL_TIP_STATE);
    EXPECT_EQ(ball->holder, nullptr);
    Stand(tipper, 0.0f, rim_z - dir * 10.0f, 300.0f);
    for (int32_t i = 0; i < 3; ++i) tipper->physics->velocity[i] = 0.0f;
    const float at[4] = {0.0f, 310.0f, rim_z - dir * 10.0f, 1.0f};
    Ball_PlaceActionBall(ball, at);
    ball->state = 4;
    Player_StepGameFrame(1.0f / 60.0f);
    return tipper;
  }
  default_clips_fixture::LOADED_CLIPS clips;  // before the game start resolves the tables
};

// In match frames with the default clips and the real tip: an automatic
// tip of an offence player whose hand is at the rim with the ball there
// goes up as his shot in the next frame.
TEST_F(REBOUND_TIPS_CLIPS, AnAutomaticTipInGoesUpInAMatchFrame) {
  GAME_ACTOR* tipper = TipInThroughTheFrames();
  EXPECT_EQ(ball->shooter, tipper);
  EXPECT_EQ(ball->state, 3) << "his tip-in is in flight";
  EXPECT_EQ(Anim_StateParams<BALL_TIP_WORDS>(tipper->anim_state)->request_flag, 0) << "the request is spent";
}

// The tip-in goes up with no release event of its own: its launch still
// sends the tipper's side to its crash roles and the other side to the
// defensive rebound. The same tip in a second game (the same ball up at
// the same moment) is a new shot and is set up again.
TEST_F(REBOUND_TIPS_CLIPS, ATipInSendsBothSidesToTheRebound) {
  for (int32_t game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    if (game) StartTipGame();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Behavior_ClearStack(a);
    TipInThroughTheFrames();
    ASSERT_EQ(ball->state, 3);
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) {
      const int32_t code = Actor_GetCrashCode(p);
      EXPECT_NE(code, CRASH_NONE) << "slot " << Actor_GetCourtSlot(p);
      const BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
      const BEHAVIOR_DESC* row = code == CRASH_UNDECIDED ? &Behavior_DefaultRebound
                                 : code >= CRASH_SAFETY_0 ? &Behavior_Safety
                                                          : &Behavior_Rebound;
      EXPECT_TRUE(top && top->row == row) << "slot " << Actor_GetCourtSlot(p) << " code " << code;
    }
    for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p))
      EXPECT_NE(Behavior_FindEntry(p, &Behavior_RunMove114Predict), nullptr) << "slot " << Actor_GetCourtSlot(p);
  }
}

// A missed last free throw tipped in: the flag that makes a basket a free
// throw is the last free throw's, and the tip-in is a new shot. The tipper
// becomes its shooter, which ends the free throw: both sides go to the
// rebound, the shot counts (no three from the rim), and when it drops in
// it is his two-point field goal, not a made free throw.
TEST_F(REBOUND_TIPS_CLIPS, ATippedInLastFreeThrowIsAFieldGoal) {
  constexpr uint32_t kThreePoint = 0x400u;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Behavior_ClearStack(a);
  Rules_GetState()->free_throw_in_flight = 1;
  ball->flags |= kThreePoint;
  GAME_ACTOR* tipper = TipInThroughTheFrames();
  ASSERT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, tipper);
  EXPECT_EQ(Rules_GetState()->free_throw_in_flight, 0);
  EXPECT_NE(ball->flags & RULES_BALL_SHOT_COUNTS, 0u);
  EXPECT_EQ(ball->flags & kThreePoint, 0u);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
    EXPECT_NE(Actor_GetCrashCode(p), CRASH_NONE) << "slot " << Actor_GetCourtSlot(p);
  Rules_OnBallThroughHoop(ball, static_cast<int32_t>(dir));
  const BoxScoreBlock* box = Rules_GetPlayerGameRecord(tipper);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->period_rows[0][BOX_TWO_MADE], 1);
  EXPECT_EQ(box->period_rows[0][BOX_FREE_THROWS_MADE], 0);
}

// The game start resolves the tip tables afresh: a cell left pointing at
// another clip (an earlier game's package, since unloaded) is found again
// by its name. A match of street games read freed clip data without it.
TEST_F(REBOUND_TIPS_CLIPS, TheTipTablesAreResolvedAgainByName) {
  ANIM_REF& cell = Ball_GetTipTable(0)->rows[0].animation;
  const ANIM_CLIP* loaded = Anim_FindSingleActorAnim(ANIM_CLIP_TIP, 0, 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(cell.animation.get(), loaded) << "resolved at the game start";
  cell.animation = Anim_FindSingleActorAnim(ANIM_CLIP_JUMP_BALL_TIP, 0, 1);
  ASSERT_NE(cell.animation.get(), loaded);
  Ball_ResolveTipTables();
  EXPECT_EQ(cell.animation.get(), loaded);
}

}  // namespace rebound_tips_test
