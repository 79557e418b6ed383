#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/players/events/expression_mode.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/gaze/expression_hooks.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "tests/support/match_fixture.h"

namespace expression_layer_test {

using match_fixture::MATCH_TEST;

struct PLAYED {
  GAME_ACTOR* actor;
  int32_t clip;
};
std::vector<PLAYED> g_played;
struct CAPTURE {
  int32_t level;
  GAME_ACTOR* actor;
  int32_t channel;
};
std::vector<CAPTURE> g_captures;
GAME_ACTOR* g_reserved = nullptr;

void PlayFaceClip(void*, int32_t clip, EXPRESSION_CLIP_END, GAME_ACTOR* actor, float, float) {
  g_played.push_back({actor, clip});
}
void StartCapture(int32_t level, GAME_ACTOR* actor, int32_t channel) { g_captures.push_back({level, actor, channel}); }

class Expressions : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_played.clear();
    g_captures.clear();
    g_reserved = nullptr;
    EXPRESSION_SERVICES s{};
    s.Presentation_PlayFaceClip = &PlayFaceClip;
    s.start_capture = &StartCapture;
    s.capture_bonus = [](int32_t channel) { return channel == EXPRESSION_CAPTURE_CHANNEL ? 4 : 0; };
    s.reserved_actor = [] { return g_reserved; };
    TeamAI_SetExpressionServices(&s);
    Util_GetGameRandomGenerator().Seed(4321);
    TeamAI_InitExpressionLayers();
  }
  void TearDown() override {
    TeamAI_SetExpressionServices(nullptr);
    TeamAI_SetExpressionInterest(nullptr);
    g_played.clear();
    g_captures.clear();
    MATCH_TEST::TearDown();
  }
  static float Now() { return GameTimer_GetRootSeconds(); }
};

TEST_F(Expressions, EveryActorGetsARecordWithItsTimersDrawn) {
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++n) {
    const EXPRESSION_RECORD* r = a->expression;
    ASSERT_NE(r, nullptr);
    EXPECT_GE(r->next_blink, 1.0f);
    EXPECT_LT(r->next_blink, 3.0f);
    EXPECT_GE(r->next_glance, 2.0f);
    EXPECT_LT(r->next_glance, 6.0f);
    EXPECT_EQ(r->expressive, 0) << "the shipped expressive list is empty";
    EXPECT_EQ(r->hold_until, 0.0f);
  }
  EXPECT_LE(n, EXPRESSION_POOL_RECORDS);
}

TEST_F(Expressions, AHeldRecordRefusesSwitchesButRow1ClearsTheHoldFirst) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPRESSION_RECORD* r = p->expression;
  ASSERT_EQ(TeamAI_SwitchExpression(EXPR_PLAIN, p), 1);
  r->hold_until = Now() + 5.0f;
  EXPECT_EQ(TeamAI_SwitchExpression(EXPR_MOOD, p), 0);
  TeamAI_ReactToDunk(p);
  EXPECT_EQ(r->row, EXPR_PLAIN) << "a held record keeps its row";
  TeamAI_StartExprRow1(p);
  EXPECT_EQ(r->row, EXPR_HOLD_B);
  EXPECT_GT(r->hold_until, Now() + 7.9f) << "row 1 holds for 8 s";
  EXPECT_FALSE(g_played.empty());
  const int32_t c = g_played.back().clip;
  EXPECT_TRUE(c == 13 || c == 14 || (c >= 82 && c <= 85)) << c;
}

TEST_F(Expressions, ADunkRating59AlwaysGivesDunkAAnd60HalfTheTimeDunkB) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  PLAYER_GAME_STATE* s = Player_GetActorGameState(p);
  ASSERT_NE(s, nullptr);
  Player_SetGameFlags(0, 1);  // the in-game ratings, read from the cache
  for (const auto& c : {std::pair<int32_t, int32_t>{59, 0}, {60, 1}}) {
    s->rating_cache[7] = c.first;
    int32_t b = 0;
    constexpr int32_t kTrials = 2000;
    for (int32_t i = 0; i < kTrials; ++i) {
      TeamAI_ReactToDunk(p);
      b += p->expression->row == EXPR_DUNK_B;
    }
    if (c.second) EXPECT_NEAR(static_cast<double>(b) / kTrials, 0.5, 0.05) << "rating " << c.first;
    else EXPECT_EQ(b, 0) << "rating " << c.first;
  }
}

TEST_F(Expressions, TheMoodOfAnExpressivePlayerPlaysAVariantAndThenAListClip) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPRESSION_RECORD* r = p->expression;
  r->expressive = 1;
  r->mode_id = 2;  // variant chance 1.0
  r->variant = 0;
  TeamAI_SwitchExpression(EXPR_MOOD, p);
  ASSERT_FALSE(g_played.empty());
  const int32_t variant[] = {11, 12, 57, 58, 59};
  EXPECT_NE(std::find(std::begin(variant), std::end(variant), g_played.back().clip), std::end(variant));
  EXPECT_EQ(r->variant, 1);
  TeamAI_SwitchExpression(EXPR_MOOD, p);
  const int32_t list[] = {6, 25, 26, 65, 66};
  EXPECT_NE(std::find(std::begin(list), std::end(list), g_played.back().clip), std::end(list)) << g_played.back().clip;
  EXPECT_EQ(r->variant, 0);
}

TEST_F(Expressions, BenchAndTableActorsGlanceButTheReservedActorNever) {
  GAME_ACTOR* bench = Actor_GetFirstBench();
  GAME_ACTOR* coach = Actor_GetKindHead(ACTOR_KIND_COACH);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  ASSERT_TRUE(bench && coach && referee && player);
  g_reserved = player;
  for (GAME_ACTOR* a : {bench, coach, referee, player}) {
    a->expression->next_glance = -1.0f;
    a->expression->next_blink = 1e9f;
    TeamAI_TickExpression(a, 1);
  }
  EXPECT_EQ(bench->expression->glance_running, 1);
  EXPECT_EQ(coach->expression->glance_running, 1);
  EXPECT_EQ(referee->expression->glance_running, 0) << "officials do not glance";
  EXPECT_EQ(player->expression->glance_running, 0) << "the reserved actor never glances";
  g_reserved = nullptr;
  TeamAI_TickExpression(player, 1);
  EXPECT_EQ(player->expression->glance_running, 1);
}

TEST_F(Expressions, InterestLevel1StartsNoCaptureAndLevel2WithAMomentStartsLevel3PlusTheBonus) {
  uint8_t interest[EXPRESSION_INTEREST_COUNT] = {};
  interest[50] = 1;
  interest[51] = 2;
  TeamAI_SetExpressionInterest(interest);
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  p->anim_player->clip_word = 0x10u;  // bits 4..6: a noteworthy moment
  TeamAI_PlayExpressionClip(p, 50, nullptr, 0.0f);
  EXPECT_TRUE(g_captures.empty());
  TeamAI_PlayExpressionClip(p, 51, nullptr, 0.0f);
  ASSERT_EQ(g_captures.size(), 1u);
  EXPECT_EQ(g_captures[0].level, 3 + 4);
  EXPECT_EQ(g_captures[0].channel, EXPRESSION_CAPTURE_CHANNEL);
  // Bit 7 alone is noteworthy without the extra level; a busy bit stops it.
  p->anim_player->clip_word = 0x80u;
  TeamAI_PlayExpressionClip(p, 51, nullptr, 0.0f);
  ASSERT_EQ(g_captures.size(), 2u);
  EXPECT_EQ(g_captures[1].level, 2 + 4);
  p->anim_player->clip_word = 0x10u | (1u << 8);
  TeamAI_PlayExpressionClip(p, 51, nullptr, 0.0f);
  EXPECT_EQ(g_captures.size(), 2u);
  p->anim_player->clip_word = 0;
}

TEST_F(Expressions, TheClipLookUpsAnswerClip0AndLength0PastTheirTables) {
  const struct {
    int32_t request, clip;
  } requests[] = {{0, 0}, {1, 6}, {176, 181}, {177, 0}, {-1, 0}, {100000, 0}};
  for (const auto& c : requests) EXPECT_EQ(TeamAI_GetRequestClip(c.request), c.clip) << c.request;
  EXPECT_EQ(TeamAI_GetSignatureRowClip(119), 0) << "the shipped player clip table is empty";
  EXPECT_EQ(TeamAI_GetSignatureRowClip(120), 0);
  EXPECT_EQ(TeamAI_GetSignatureRowClip(-5), 0);
  EXPECT_EQ(TeamAI_GetRequestClipLength(177), 0.0f);
  EXPECT_EQ(TeamAI_GetSignatureRowClipLength(120), 0.0f);
  // No face animation resolves: the blink and glances have their default
  // durations.
  EXPECT_NEAR(Presentation_GetExpressionLength(1), 0.13333f, 1e-5f);
  EXPECT_NEAR(Presentation_GetExpressionLength(2), 0.41667f, 1e-5f);
  EXPECT_EQ(Presentation_GetExpressionLength(301), 0.0f);
}

TEST_F(Expressions, AGameEventKeepsTheSnapshotWhenTheModeIsUnchangedAndSkipsContactStates) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPRESSION_RECORD* r = p->expression;
  TeamAI_SwitchExpression(EXPR_PLAIN, p);
  TeamAI_ReactToGameEventB(p);
  EXPECT_EQ(r->row, EXPR_MOOD);
  EXPECT_TRUE(r->mode_id == 38 || r->mode_id == 43) << r->mode_id;
  const ANIM_STATE_DESC* kept = p->anim_state->desc;
  const ANIM_STATE_DESC contact{0x16000000u};
  p->anim_state->desc = &contact;
  TeamAI_SwitchExpression(EXPR_PLAIN, p);
  TeamAI_ReactToGameEvent(p);
  EXPECT_EQ(r->row, EXPR_PLAIN) << "category 0x16 takes no reaction";
  p->anim_state->desc = kept;
}

TEST_F(Expressions, TheGroupReactionFollowsTheSlotsClipOrTheRowsFlagWord) {
  static std::vector<int32_t> tracked;
  tracked.clear();
  EXPRESSION_SERVICES s{};
  s.Presentation_PlayFaceClip = &PlayFaceClip;
  s.play_tracker_clip = [](GAME_ACTOR*, int32_t clip) { tracked.push_back(clip); };
  TeamAI_SetExpressionServices(&s);
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPRESSION_RECORD* r = p->expression;
  struct CASE {
    uint32_t flags;
    int32_t slot_clip;
    const EXPRESSION_ROW* row;  // null: the row is kept
    std::vector<int32_t> modes;  // the mood's mode, when the row is the mood
  } cases[] = {
      {(1u << 17) | (1u << 13), 77, nullptr, {}},  // the slot's clip goes to the tracker
      {(1u << 17) | (1u << 13), 0, EXPR_HOLD_A, {}},
      {1u << 17, 0, EXPR_MOOD, {38, 43}},
      {1u << 18, 0, EXPR_MOOD, {39, 40, 44}},
      {1u << 19, 0, EXPR_ALTERNATE, {}},
      {0u, 0, nullptr, {}},
  };
  for (const CASE& c : cases) {
    r->hold_until = 0.0f;
    r->mode_id = 0;
    r->reaction_delay = 0.0f;
    TeamAI_SwitchExpression(EXPR_PLAIN, p);
    MULTI_ANIM_CANDIDATE row{};
    row.flags_a = c.flags;
    row.participants[2].tracker_clip = c.slot_clip;
    const EXPRESSION_GROUP_PARTICIPANT block{&row, 2, 2.0f};
    TeamAI_ReactToGroupAnim(&block, p, 4);
    EXPECT_EQ(r->row, c.row ? c.row : EXPR_PLAIN) << std::hex << c.flags;
    if (!c.modes.empty())
      EXPECT_NE(std::find(c.modes.begin(), c.modes.end(), r->mode_id), c.modes.end()) << r->mode_id;
    if (c.row == EXPR_ALTERNATE) {
      EXPECT_EQ(r->phase_flags[0], 1) << "a slot other than 0";
      EXPECT_FLOAT_EQ(r->idle_return, 1.0f) << "the length's share 2 / 4";
    }
    if (!c.row && !c.slot_clip) {
      EXPECT_GE(r->reaction_delay, 0.11f);
      EXPECT_LT(r->reaction_delay, 0.41f);
    }
  }
  EXPECT_EQ(tracked, std::vector<int32_t>{77});
  TeamAI_SetExpressionServices(nullptr);
}

TEST_F(Expressions, TheModeSelectorReadsTheSituationAndSwitchesUnlessHeld) {
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 1);
  Ball_AllocateBalls(1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(Player_PickExpressionMode(Actor_GetKindHead(ACTOR_KIND_BENCH)), 21);
  EXPECT_EQ(Player_PickExpressionMode(Actor_GetKindHead(ACTOR_KIND_COACH)), 12);
  EXPECT_EQ(Player_PickExpressionMode(Actor_GetKindHead(ACTOR_KIND_REFEREE)), 33);
  GameType_SetState(8);
  EXPECT_EQ(Player_PickExpressionMode(home), 1) << "outside live play";
  GameType_SetState(10);
  struct CASE {
    int32_t ball_state;
    GAME_ACTOR* actor;
    int32_t mode;
  } cases[] = {{1, away, 18}, {1, home, 0}, {3, home, 4}, {7, away, 10}};
  for (const CASE& c : cases) {
    ball->state = c.ball_state;
    EXPECT_EQ(Player_PickExpressionMode(c.actor), c.mode) << c.ball_state;
  }
  Rules_GiveBallToActor(ball, home);
  EXPECT_EQ(Player_PickExpressionMode(home), 13) << "the holder";
  home->anim_player->clip_word = 0x20u;
  EXPECT_EQ(Player_PickExpressionMode(home), 19) << "a noteworthy moment of his clip";
  home->anim_player->clip_word = 0;

  // The switch: the mood with the mode; held, nothing; unchanged in the
  // mood, only the snapshot.
  EXPRESSION_RECORD* r = away->expression;
  ball->state = 1;
  TeamAI_SwitchExpression(EXPR_PLAIN, away);
  r->hold_until = Now() + 1.0f;
  Player_ChooseExpressionMode(away);
  EXPECT_EQ(r->row, EXPR_PLAIN) << "held";
  r->hold_until = 0.0f;
  Player_ChooseExpressionMode(away);
  EXPECT_EQ(r->row, EXPR_MOOD);
  EXPECT_EQ(r->mode_id, 18);
  const size_t played = g_played.size();
  r->snapshot = nullptr;
  Player_ChooseExpressionMode(away);
  EXPECT_EQ(r->snapshot, away->anim_state->desc);
  EXPECT_EQ(g_played.size(), played) << "no clip for the same mood";
}


// ------------------------------------------------- the reaction hooks

GameTimer g_slot_timer;
int32_t g_posted = 0;
GAME_ACTOR* g_thrower = nullptr;

class ExpressionHooks : public Expressions {
 protected:
  void SetUp() override {
    Expressions::SetUp();
    GameTimer_Init(&g_slot_timer);
    g_posted = 0;
    g_thrower = nullptr;
    EXPRESSION_HOOK_SERVICES h{};
    h.slot_timer = [](int32_t) { return &g_slot_timer; };
    h.Presentation_PostBackDownStartEvent = [](GAME_ACTOR*, GAME_ACTOR*) { ++g_posted; };
    h.throw_in_player = [] { return g_thrower; };
    TeamAI_SetExpressionHookServices(&h);
  }
  void TearDown() override {
    TeamAI_SetExpressionHookServices(nullptr);
    Expressions::TearDown();
  }
};

TEST_F(ExpressionHooks, ATrackerMoodOfTheSameGroupRefreshesOnlyTheSnapshot) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPRESSION_RECORD* r = p->expression;
  TeamAI_SwitchExpression(EXPR_PLAIN, p);
  r->mode_id = 25;
  r->snapshot = nullptr;
  TeamAI_SetExpressionMode(p, 23);
  EXPECT_EQ(r->row, EXPR_PLAIN);
  EXPECT_EQ(r->mode_id, 25);
  EXPECT_EQ(r->snapshot, p->anim_state->desc);
  TeamAI_SetExpressionMode(p, 26);
  EXPECT_EQ(r->row, EXPR_MOOD);
  EXPECT_EQ(r->mode_id, 26);
}

TEST_F(ExpressionHooks, AHeldRecordKeepsItsRowButStillPlaysTheReactionClip) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPRESSION_RECORD* r = p->expression;
  TeamAI_SwitchExpression(EXPR_BRIEF, p);
  r->hold_until = Now() + 5.0f;
  g_played.clear();
  TeamAI_ReactToDive(p);
  EXPECT_EQ(r->row, EXPR_BRIEF);
  ASSERT_EQ(g_played.size(), 1u);
  const int32_t dive[] = {50, 27, 31, 45, 46, 47, 62, 77, 78, 91, 71, 72};
  EXPECT_NE(std::find(std::begin(dive), std::end(dive), g_played[0].clip), std::end(dive));
}

TEST_F(ExpressionHooks, ABackDownCountsOnTheSlotTimerUnlessItIsHeld) {
  GAME_ACTOR* o = Slot(Home(), 4);
  GAME_ACTOR* d = Slot(Away(), 4);
  TeamAI_ReactToBackDown(o, d);
  EXPECT_EQ(g_slot_timer.value, 1.0f);
  EXPECT_EQ(o->expression->row, EXPR_PLAIN);
  EXPECT_EQ(d->expression->row, EXPR_PLAIN);
  GameTimer_Hold(&g_slot_timer);
  g_played.clear();
  TeamAI_ReactToBackDown(o, d);
  EXPECT_EQ(g_slot_timer.value, 1.0f) << "a held timer is left alone";
  EXPECT_EQ(g_posted, 2) << "the event is posted either way";
  ASSERT_EQ(g_played.size(), 2u);
  EXPECT_EQ(g_played[0].actor, o);
  EXPECT_EQ(g_played[1].actor, d);
}

TEST_F(ExpressionHooks, AThrowInPlayerWithNoPartnerNearGetsMode3) {
  GameType_SetState(8);
  GAME_ACTOR* p = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), p);
  ASSERT_EQ(Rules_ActorHasBall(p), 1);
  g_thrower = p;
  TeamAI_ReactToBallContact(p);
  EXPECT_EQ(p->expression->mode_id, 3);
  EXPECT_EQ(p->expression->row, EXPR_MOOD);
  // Without the throw-in, the heading record's bits pick the mode.
  g_thrower = nullptr;
  p->anim_player->clip_word = 0x100u;
  TeamAI_ReactToBallContact(p);
  EXPECT_EQ(p->expression->mode_id, 0);
  p->anim_player->clip_word = 0;
}

TEST_F(ExpressionHooks, TheBallIsInContestWhenFallingLooseOrShotByAnother) {
  GameType_SetState(10);
  GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* shooter = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Away(), 2);
  b->shooter = shooter;
  const struct {
    int32_t state;
    int32_t shooter, other;
  } cases[] = {{3, 0, 1}, {4, 1, 1}, {7, 1, 1}, {1, 0, 0}, {5, 0, 0}};
  for (const auto& c : cases) {
    b->state = c.state;
    EXPECT_EQ(TeamAI_IsBallInContest(shooter), c.shooter) << c.state;
    EXPECT_EQ(TeamAI_IsBallInContest(other), c.other) << c.state;
  }
  GameType_SetState(14);
  b->state = 7;
  EXPECT_EQ(TeamAI_IsBallInContest(other), 0) << "only in live play";
}

}  // namespace expression_layer_test
