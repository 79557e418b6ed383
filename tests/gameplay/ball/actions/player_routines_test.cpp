#include <gtest/gtest.h>

#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/rules/flow/match_clock.h"

#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_call_choice.h"
#include "gameplay/ball/actions/player_routines.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/events/post_up.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "tests/support/match_fixture.h"

namespace player_routines_test {
namespace {

using match_fixture::MATCH_TEST;

class PlayerRoutines : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);
    p_ = Slot(Home(), 1);
    ASSERT_NE(p_, nullptr);
    d_ = static_cast<float>(Actor_GetAttackDirection(p_->team));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != p_) Place(a, -650.0f + 10.0f * static_cast<float>(i), -d_ * 1300.0f);
  }
  void Rate(int32_t index, int32_t value) { Player_GetActorGameState(p_)->rating_cache[index] = value; }
  GAME_ACTOR* p_ = nullptr;
  float d_ = 1.0f;
};

// Rating 25 jumps 45.72 cm, 99 is held at 96.52 cm; u = 980 sqrt(h / 490)
// and the state's height is reached on the way up, or never.
TEST_F(PlayerRoutines, TheJumpReachesItsRatedHeightAndTheStatesTop) {
  const float scale = p_->scale;
  for (int32_t rating : {25, 99}) {
    Rate(39, rating);
    const float h = rating == 25 ? 45.72f : 96.52f;
    EXPECT_FLOAT_EQ(Ball_GetJumpHeight(p_), h) << rating;
    const BALL_JUMP_STATE half = {h * 0.5f / scale, 0.0f};
    float u = 0.0f, t = 0.0f;
    EXPECT_EQ(Ball_GetJumpLaunch(p_, &half, &u, &t), 1);
    EXPECT_NEAR(u, 980.0f * std::sqrt(h / 490.0f), 1e-3f) << rating;
    EXPECT_NEAR(u * t - 490.0f * t * t, h * 0.5f, 1e-2f) << rating;
    EXPECT_LT(t, std::sqrt(h / 490.0f)) << "rising";
    const BALL_JUMP_STATE high = {(h + 10.0f) / scale, 0.0f};
    EXPECT_EQ(Ball_GetJumpLaunch(p_, &high, &u, &t), 0);
    EXPECT_NEAR(t, 2.0f * std::sqrt(h / 490.0f), 1e-4f) << "the whole jump";
  }
}

// A direction whose end falls off the court is never chosen; one ending
// farther from the basket is weighed down, and one toward a close player.
TEST_F(PlayerRoutines, ADirectionOffTheCourtIsNeverChosen) {
  Place(p_, 640.0f, d_ * 300.0f);
  BALL_DIRECTIONS c{};
  c.count = 4;
  c.rows[0] = {150.0f, 0, 0};
  c.rows[1] = {1.0f, 0, 2000};        // toward the basket
  c.rows[2] = {1.0f, -0x4000, 2000};  // across, toward +x or -x by the side
  c.rows[3] = {1.0f, 0x4000, 2000};
  float w[BALL_DIRECTION_ROWS] = {};
  Ball_WeighDirections(w, &c, p_);
  const int32_t off = w[2] == 0.0f ? 2 : 3;
  EXPECT_EQ(w[off], 0.0f);
  EXPECT_EQ(w[5 - off], 0.75f) << "it ends farther from the basket, 11 m off";
  EXPECT_EQ(w[1], 1.0f);
  Util_GetGameRandomGenerator().Seed(3);
  int32_t chosen[4] = {};
  for (int32_t i = 0; i < 200; ++i) {
    BALL_DIRECTION_CHOICE choice{};
    ASSERT_EQ(Ball_ChooseDirection(&choice, &c, p_), 1);
    const int32_t base = static_cast<int32_t>(Util_Atan2Angle16(-640.0f, d_ * 974.445f));
    for (int32_t r = 1; r < 4; ++r)
      if (static_cast<int16_t>(choice.angle - (base + c.rows[r].offset)) == 0) ++chosen[r];
  }
  EXPECT_EQ(chosen[off], 0);
  EXPECT_GT(chosen[1], 0);
  EXPECT_GT(chosen[5 - off], 0);
  // A team-mate 30 cm ahead toward the basket halves that way.
  GAME_ACTOR* mate = Slot(Home(), 2);
  const float toward[2] = {-640.0f, d_ * 974.445f};
  const float len = std::hypot(toward[0], toward[1]);
  Place(mate, 640.0f + toward[0] / len * 30.0f, d_ * 300.0f + toward[1] / len * 30.0f);
  Ball_WeighDirections(w, &c, p_);
  EXPECT_FLOAT_EQ(w[1], 0.5f);
  EXPECT_EQ(Ball_HasOpenDirection(&c, p_, 0.75f), 1);
  EXPECT_EQ(Ball_HasOpenDirection(&c, p_, 0.8f), 0);
}

// Without the open curves: the distance factor from 0.92 at 60.96 cm to 1
// from 304.8 cm on, and 0.92 for a holder with handling 50 or less.
TEST_F(PlayerRoutines, TheHandlingQualityByDistanceAndTheHeldBall) {
  Rules_GetState()->offence = Home();
  const float scale = p_->scale;
  const float bz = d_ * 1274.445f;
  Rate(8, 50);
  struct {
    float distance;
    int32_t holds;
    float quality;
  } const cases[] = {{60.96f, 0, 0.92f}, {400.0f, 0, 1.0f}, {182.88f, 0, 0.92f + 121.92f * 0.08f * 0.00410105f},
                     {400.0f, 1, 0.92f}};
  for (const auto& c : cases) {
    Place(p_, 0.0f, bz - d_ * c.distance);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holds ? p_ : nullptr);
    EXPECT_NEAR(Ball_GetHandlingQuality(p_, 1), c.quality / scale, 1e-5f) << c.distance << " " << c.holds;
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(PlayerRoutines, APendingMoveIsAppliedOnceAndTheBusyFlagGoes) {
  static int32_t told = -1;
  p_->controller->on_move_changed = [](ACTOR_CONTROLLER*, int32_t v) { told = v; };
  EXPECT_EQ(Ball_ApplyPendingMoveOrBackDown(p_), 0);
  p_->anim_state->pending_move = 12;
  p_->anim_state->pending_move_argument = 3;
  p_->anim_state->flag_word1 |= 0x20u;
  EXPECT_EQ(Ball_ApplyPendingMoveOrBackDown(p_), 1);
  EXPECT_EQ(told, 12);
  EXPECT_EQ(p_->controller->move_arg, 3);
  EXPECT_EQ(p_->anim_state->pending_move, 0);
  EXPECT_EQ(p_->anim_state->flag_word1 & 0x20u, 0u);
  EXPECT_EQ(Ball_ApplyPendingMoveOrBackDown(p_), 0);
  p_->controller->on_move_changed = nullptr;
}

// A pending back-down (move 53) in live play starts the back-down through
// the dribble state's start: the holder, 3 m out with a chosen pair row,
// enters the post state; outside live play, or with the request replaced
// by the hook, nothing starts.
TEST_F(PlayerRoutines, APendingBackDownStartsThePostInLivePlay) {
  static const MULTIANIM_POST_CHOICE kChoice = {0u};
  static int32_t replace_with = 0;
  const ANIM_DRIBBLE_SERVICES saved = Anim_GetDribbleServices();
  ANIM_DRIBBLE_SERVICES d = saved;
  d.MultiAnim_FindBackDownDefender = [](GAME_ACTOR*) -> GAME_ACTOR* { return nullptr; };
  d.MultiAnim_ChooseBackDown = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t, int32_t, int32_t,
                                  int32_t) -> const MULTIANIM_POST_CHOICE* { return &kChoice; };
  Anim_SetDribbleServices(&d);
  p_->controller->on_move_changed = [](ACTOR_CONTROLLER* c, int32_t) {
    if (replace_with) c->requested_move = replace_with;
  };
  Place(p_, 0.0f, d_ * (1274.445f - 300.0f));
  Ball_SetHolder(Ball_GetCurrentBall(), p_);
  struct {
    int32_t state, replace;
    bool starts;
  } cases[] = {{8, 0, false}, {GAME_STATE_LIVE, 12, false}, {GAME_STATE_LIVE, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " replaced by " << c.replace);
    static const ANIM_STATE_DESC kHold{0x20000000u};
    p_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(p_, &kHold);
    GameType_SetState(c.state);
    replace_with = c.replace;
    Player_ClearPostStartedThisFrame();
    p_->anim_state->pending_move = BALL_MOVE_BACK_DOWN;
    EXPECT_EQ(Ball_ApplyPendingMoveOrBackDown(p_), 1);
    EXPECT_EQ(p_->anim_state->desc == &Player_PostState, c.starts);
  }
  replace_with = 0;
  Player_ClearPostStartedThisFrame();
  p_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  p_->controller->on_move_changed = nullptr;
  Anim_SetDribbleServices(&saved);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

// One played frame traces the pose pass once: every player, then every
// other actor, then the three object lists in their order.
TEST_F(PlayerRoutines, TheFramesPosePassRunsPlayersThenOthersThenTheLists) {
  static std::vector<int32_t> steps;
  static int32_t players = 0, others = 0;
  steps.clear();
  players = others = 0;
  Ball_SetPosePassTrace([](BALL_POSE_PASS_STEP step, const GAME_ACTOR* a) {
    if (steps.empty() || steps.back() != step) steps.push_back(step);
    if (step == BALL_POSE_PASS_PLAYER) players += a->kind == ACTOR_KIND_PLAYER;
    if (step == BALL_POSE_PASS_OTHER) others += a->kind != ACTOR_KIND_PLAYER;
  });
  GameType_SetState(GAME_STATE_LIVE);
  Player_StepGameFrame(1.0f / 60.0f);
  Ball_SetPosePassTrace(nullptr);
  EXPECT_EQ(steps, (std::vector<int32_t>{BALL_POSE_PASS_PLAYER, BALL_POSE_PASS_OTHER, BALL_POSE_PASS_LIST_A,
                                         BALL_POSE_PASS_LIST_B, BALL_POSE_PASS_LIST_C}));
  int32_t all_players = 0, all = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++all) all_players += a->kind == ACTOR_KIND_PLAYER;
  EXPECT_EQ(players, all_players);
  EXPECT_EQ(others, all - all_players);
}

// A teleport is no motion: the mark makes the place the previous one and
// goes, so the pose pass reads no velocity; an unmarked move keeps its
// previous place. A frame's order clears every mark.
TEST_F(PlayerRoutines, ATeleportIsNoMotionAndItsMarkGoesWithTheFrame) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->physics) a->physics->teleport = 1;
  GameType_SetState(GAME_STATE_LIVE);
  Player_StepGameFrame(1.0f / 60.0f);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->physics) EXPECT_EQ(a->physics->teleport, 0) << "actor kind " << a->kind;
  GAME_ACTOR* other = Slot(Away(), 1);
  ASSERT_NE(other, nullptr);
  ACTOR_PHYSICS* ph = p_->physics;
  ph->previous_position[0] = ph->position[0] - 900.0f;
  ph->teleport = 1;
  other->physics->previous_position[0] = other->physics->position[0] - 3.0f;
  Ball_ApplyActorTeleports();
  EXPECT_EQ(ph->teleport, 0);
  for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(ph->previous_position[c], ph->position[c]) << c;
  EXPECT_EQ(other->physics->previous_position[0], other->physics->position[0] - 3.0f);
  Ball_PostAnimateActor(p_, 1.0f / 60.0f);
  EXPECT_EQ(ph->velocity[0], 0.0f);
  Ball_PostAnimateActor(other, 1.0f / 60.0f);
  EXPECT_NEAR(other->physics->velocity[0], 180.0f, 0.01f);
}

// The weak hand never moves a rating past 25: handling 80 with weak-hand
// skill 25 becomes 25, with 99 stays 80; the strong hand keeps 80.
TEST_F(PlayerRoutines, TheWeakHandNeverMovesTheHandlingRatingPast25) {
  PLAYERDATA* row = Actor_GetPlayerRow(p_);
  const uint32_t word52 = row->word52;
  const uint32_t hands = p_->anim_state->flag_word1;
  row->word52 = word52 & ~0x80000000u;  // a right-hander
  const struct {
    uint32_t bits;
    int32_t skill, want;
  } cases[] = {{0x2u, 25, 25}, {0x2u, 99, 80}, {0x1u, 25, 80}};
  for (const auto& c : cases) {
    p_->anim_state->flag_word1 = (hands & ~0x3u) | c.bits;
    Rate(8, 80);
    Rate(64, c.skill);
    EXPECT_EQ(Ball_GetHandlingRating(p_), c.want) << c.bits << " " << c.skill;
  }
  row->word52 = word52;
  p_->anim_state->flag_word1 = hands;
}

// The handling is pressured only in live play: far (beyond 1066.8 cm) from
// the offence's basket, in a phased set play, or for a defender while the
// option bit 4 is on; the pressured curve then scales the quality.
TEST_F(PlayerRoutines, TheHandlingIsPressuredFarOutInAPhasedPlayOrOnDefenceByOption) {
  static uint32_t options = 0;
  static const TUNING_CURVE3 kHalf = {0.0f, 50.0f, 100.0f, 0.5f, 0.5f, 0.5f};
  BALL_HANDLING_CURVES curves{};
  curves.pressured_factor = &kHalf;
  curves.global_option_flags = [] { return options; };
  Ball_SetHandlingCurves(&curves);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* defender = Slot(Away(), 1);
  COURTEVAL_PLAY_RECORD* play = CourtEval_GetPlayRecord(Home()->side_index);
  const int32_t kind = play->set_play_kind;
  const int32_t game_state = GameType_GetCurrentStateId();
  const float bz = d_ * 1274.445f;
  const struct {
    int32_t state;
    GAME_ACTOR* who;
    float distance;
    uint32_t options;
    int32_t play_kind, want;
  } cases[] = {{10, p_, 400.0f, 0u, 0, 0},  {10, p_, 1100.0f, 0u, 0, 1},     {1, p_, 1100.0f, 0u, 0, 0},
               {10, p_, 400.0f, 0u, 2, 1},  {10, defender, 400.0f, 0x10u, 0, 1}, {10, p_, 400.0f, 0x10u, 0, 0},
               {10, defender, 400.0f, 0u, 0, 0}};
  for (const auto& c : cases) {
    GameType_SetState(c.state);
    Place(c.who, 0.0f, bz - d_ * c.distance);
    options = c.options;
    play->set_play_kind = c.play_kind;
    EXPECT_EQ(Ball_TestSetPlayStart(c.who), c.want) << c.state << " " << c.distance << " " << c.options;
  }
  // Pressured, the curve halves the quality (with a defender only).
  GameType_SetState(10);
  Place(p_, 0.0f, bz - d_ * 1100.0f);
  play->set_play_kind = 0;
  options = 0;
  EXPECT_NEAR(Ball_GetHandlingQuality(p_, 1), 0.5f * Ball_GetHandlingQuality(p_, 0), 1e-6f);
  play->set_play_kind = kind;
  GameType_SetState(game_state);
  Ball_SetHandlingCurves(nullptr);
}

// The play call's ranking: every home player at the same plain ratings,
// then two of them raised; the best by the kind's score (ties stay in team
// order), none below the minimum, kind 1's good players only.
TEST_F(PlayerRoutines, ThePlayCallRanksTheTeamByTheKindsScore) {
  std::vector<GAME_ACTOR*> team;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) team.push_back(a);
  ASSERT_GE(team.size(), 3u);
  auto set = [](GAME_ACTOR* a, int32_t index, int32_t value) { Player_GetActorGameState(a)->rating_cache[index] = value; };
  auto plain = [&] {
    for (GAME_ACTOR* a : team)
      for (int32_t index : {3, 5, 15, 20, 65}) set(a, index, 50);
  };
  plain();
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 0, 0.0f, 0), team[0]) << "a tie keeps team order";
  EXPECT_FLOAT_EQ(Ball_ScorePlayerForPlay(team[0], 0), 0.5f);
  set(team[1], 65, 70);                       // 0.7
  set(team[2], 65, 68), set(team[2], 20, 99);  // 0.68 + 0.196
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 0, 0.0f, 0), team[2]);
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 0, 0.9f, 0), nullptr) << "below the minimum";

  plain();
  set(team[1], 15, 80);                       // 80
  set(team[2], 15, 77), set(team[2], 20, 74);  // 77 + 4 (whole-number bonus)
  EXPECT_FLOAT_EQ(Ball_ScorePlayerForPlay(team[2], 1), 81.0f);
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 1, 80.0f, 0), team[2]);
  set(team[2], 5, 59);
  set(team[1], 5, 60);
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 1, 80.0f, 1), team[1]) << "rating 5 below 60 is skipped";

  plain();
  set(team[1], 3, 70), set(team[1], 20, 99);  // 70: no bonus
  set(team[2], 3, 71);                        // 71
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 2, 0.0f, 0), team[2]);
  set(team[1], 3, 71);
  EXPECT_FLOAT_EQ(Ball_ScorePlayerForPlay(team[1], 2), 91.0f) << "71 plus the full 20";
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 2, 0.0f, 0), team[1]);
  EXPECT_EQ(Ball_RankPlayersForPlay(Home(), 3, 0.0f, 0), nullptr);
}

// The weighted pick: nobody else with weight (rating 65 at 0) leaves the
// one player with weight, the excluded never; two equal weights share the
// picks.
TEST_F(PlayerRoutines, ThePlayersPickByWeightFollowsTheirWeights) {
  std::vector<GAME_ACTOR*> team;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) team.push_back(a);
  ASSERT_GE(team.size(), 3u);
  for (GAME_ACTOR* a : team) Player_GetActorGameState(a)->rating_cache[65] = 0;
  Player_GetActorGameState(team[1])->rating_cache[65] = 80;
  Util_GetGameRandomGenerator().Seed(5);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Ball_PickPlayerByWeight(Home(), 2, nullptr), team[1]);
  Player_GetActorGameState(team[2])->rating_cache[65] = 80;
  int32_t first = 0;
  for (int32_t i = 0; i < 400; ++i) {
    GAME_ACTOR* p = Ball_PickPlayerByWeight(Home(), 2, nullptr);
    ASSERT_TRUE(p == team[1] || p == team[2]);
    first += p == team[1];
    EXPECT_EQ(Ball_PickPlayerByWeight(Home(), 2, team[1]), team[2]) << "excluded";
  }
  EXPECT_NEAR(first / 400.0f, 0.5f, 0.08f);
  EXPECT_EQ(Ball_PickPlayerByWeight(nullptr, 2, nullptr), nullptr);
}

// The featured player of a called play: a rating-65 star outweighs the
// rest; two equal stars share the draws in slot order, the second's
// weight scaled by 0.333 with the boost; slot 1 weighs a fifth.
TEST_F(PlayerRoutines, TheFeaturedPlayerIsDrawnFromTheThreeBestBySlotAndRating) {
  GAME_ACTOR* by_slot[6] = {};
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot >= 1 && slot <= 5) by_slot[slot] = a;
    if (PLAYER_GAME_STATE* g = Player_GetActorGameState(a)) g->rating_cache[65] = 1;
  }
  for (int32_t slot = 1; slot <= 5; ++slot) ASSERT_NE(Player_GetActorGameState(by_slot[slot]), nullptr);
  auto rate = [](GAME_ACTOR* a, int32_t v) { Player_GetActorGameState(a)->rating_cache[65] = v; };
  // Equal position factors for the stars: each takes the other's row.
  auto share = [&](GAME_ACTOR* star, GAME_ACTOR* other, int32_t boost, int32_t draws) {
    int32_t n = 0;
    for (int32_t i = 0; i < draws; ++i) {
      GAME_ACTOR* p = Ball_PickFeaturedPlayer(Home(), boost);
      EXPECT_TRUE(p == star || p == other);
      n += p == star;
    }
    return static_cast<float>(n) / static_cast<float>(draws);
  };
  Util_GetGameRandomGenerator().Seed(3);
  rate(by_slot[3], 99);
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Ball_PickFeaturedPlayer(Home(), 0), by_slot[3]);
  // Stars of one position class (2, factor 1): weights 0.99^3 x the slot's.
  auto position = [](GAME_ACTOR* a, int32_t p) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    const int32_t was = RosterRecord_ReadField(row, PLAYERDATA_POSITION);
    RosterRecord_StoreField(row, PLAYERDATA_POSITION, p);
    return was;
  };
  const int32_t kept3 = position(by_slot[3], 2), kept4 = position(by_slot[4], 2), kept1 = position(by_slot[1], 2);
  rate(by_slot[4], 99);
  EXPECT_NEAR(share(by_slot[3], by_slot[4], 0, 600), 0.5f, 0.07f);
  EXPECT_NEAR(share(by_slot[3], by_slot[4], 1, 600), 0.75f, 0.07f) << "the second best at 0.333";
  rate(by_slot[4], 1);
  rate(by_slot[1], 99);
  EXPECT_NEAR(share(by_slot[1], by_slot[3], 0, 600), 0.2f / 1.2f, 0.05f) << "slot 1 weighs 0.2";
  position(by_slot[3], kept3), position(by_slot[4], kept4), position(by_slot[1], kept1);
  EXPECT_EQ(Ball_PickFeaturedPlayer(nullptr, 0), nullptr);
}

// The iso play features the best kind-0 player, or a good kind-1 player of
// 80 on a random bit, as the team's designated player; the called play is
// a two-man play (3, both slots) about 0.3666 of the time, else 19 or 35
// for one featured player in the first slot.
TEST_F(PlayerRoutines, TheCalledPlaysFeatureTheirPlayers) {
  std::vector<GAME_ACTOR*> team;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) team.push_back(a);
  ASSERT_GE(team.size(), 3u);
  ASSERT_NE(Home()->control, nullptr);
  for (GAME_ACTOR* a : team)
    for (int32_t index : {5, 15, 20, 65}) Player_GetActorGameState(a)->rating_cache[index] = 50;
  Player_GetActorGameState(team[2])->rating_cache[65] = 90;  // the best kind 0
  Util_GetGameRandomGenerator().Seed(9);
  Ball_ChooseIsoPlay(33, Home());
  EXPECT_EQ(Home()->control->designated, team[2]) << "no good kind-1 player";
  Player_GetActorGameState(team[1])->rating_cache[15] = 85;
  Player_GetActorGameState(team[1])->rating_cache[5] = 70;
  int32_t good = 0;
  for (int32_t i = 0; i < 200; ++i) {
    Ball_ChooseIsoPlay(33, Home());
    ASSERT_TRUE(Home()->control->designated == team[1] || Home()->control->designated == team[2]);
    good += Home()->control->designated == team[1];
  }
  EXPECT_NEAR(good / 200.0f, 0.5f, 0.1f) << "a random bit";

  int32_t two_man = 0;
  for (int32_t i = 0; i < 1000; ++i) {
    const uint32_t w = Ball_CallPlay(Home());
    const uint32_t first = (w >> 20) & 7u, second = (w >> 23) & 7u;
    ASSERT_NE(Home()->control->designated, nullptr);
    EXPECT_EQ(first, static_cast<uint32_t>(Actor_GetCourtSlot(Home()->control->designated)));
    if ((w & 0xfffffu) == BALL_PLAY_TWO_MAN) {
      ++two_man;
      EXPECT_NE(second, first) << "two players";
    } else {
      EXPECT_TRUE((w & 0xfffffu) == BALL_PLAY_FEATURED || (w & 0xfffffu) == BALL_PLAY_FEATURED_B) << w;
      EXPECT_EQ(second, 0u);
    }
  }
  EXPECT_NEAR(two_man / 1000.0f, 0.3666f, 0.05f);
}

// The call by the clock follows the team's late-game plan code: none for
// 0 and 1; 2 and 3 an isolation with more than 15 s left, else play 19 for
// the best kind-0 player; 4 the late play with more than 10 s, else play
// 67; 5 play 19 for the best kind-0 player. The offence default's call in
// a match frame takes it before any other.
TEST_F(PlayerRoutines, TheCallByTheClockFollowsTheTeamsLateGamePlan) {
  std::vector<GAME_ACTOR*> team;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) team.push_back(a);
  ASSERT_GE(team.size(), 3u);
  ASSERT_NE(Home()->control, nullptr);
  for (GAME_ACTOR* a : team)
    for (int32_t index : {3, 5, 15, 20, 65}) Player_GetActorGameState(a)->rating_cache[index] = 50;
  Player_GetActorGameState(team[2])->rating_cache[65] = 90;  // the best kind 0
  const uint32_t featured = BALL_PLAY_FEATURED | static_cast<uint32_t>(Actor_GetCourtSlot(team[2])) << 20;
  ACTOR_LATE_PLAN_ENTRY plan{};
  Home()->control->late_game_plan_entry = &plan;
  const struct {
    int32_t mode;
    float clock;
    int32_t expect;  // 0 none, 1 play 19 for the best, 2 play 67, 3 any play
  } cases[] = {{0, 5.0f, 0}, {1, 5.0f, 0}, {2, 5.0f, 1}, {3, 14.0f, 1}, {2, 100.0f, 3},
               {4, 5.0f, 2}, {5, 100.0f, 1}, {6, 5.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    plan.code = c.mode;
    Rules_SetGameClock(c.clock);
    Home()->control->designated = nullptr;
    const uint32_t w = Ball_CallPlayForClock(Home());
    if (c.expect == 0) EXPECT_EQ(w, 0u);
    if (c.expect == 1) {
      EXPECT_EQ(w, featured);
      EXPECT_EQ(Home()->control->designated, team[2]);
    }
    if (c.expect == 2) EXPECT_EQ(w, 67u);
    if (c.expect == 3) EXPECT_NE(Home()->control->designated, nullptr) << "the isolation's featured player";
  }
  plan.code = 5;
  GAME_ACTOR* bound[5] = {};
  EXPECT_EQ(Actor_CallPlay(0, Home(), bound), featured) << "the team's call takes the clock's first";
  Home()->control->late_game_plan_entry = nullptr;
  EXPECT_EQ(Ball_CallPlayForClock(Home()), 0u) << "no plan";
  EXPECT_EQ(Ball_CallPlayForClock(nullptr), 0u);
}

}  // namespace
}  // namespace player_routines_test
