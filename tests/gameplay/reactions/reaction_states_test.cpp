// The standing and move reaction states: their starts, the stick's cut,
// the duration, the ball held before a reaction, the turn in place, the
// capture offer, and the made basket's reaction in a match frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/angle.h"

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/basket_wait.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/behavior/courtside/play_reaction.h"
#include "gameplay/courteval/defence/guard_spot_double.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "tests/gameplay/reactions/reaction_fixture.h"

namespace reaction_states_test {
namespace {

using reaction_fixture::Row;

struct OFFER {
  GAME_ACTOR* actor;
  int32_t mark_class;
  int32_t priority;
};
std::vector<OFFER>& Offers() {
  static std::vector<OFFER> offers;
  return offers;
}

class REACTION_STATES : public reaction_fixture::REACTION_TEST {
 protected:
  void SetUp() override {
    REACTION_TEST::SetUp();
    Offers().clear();
    REACTION_STATE_SERVICES s{};
    s.Replay_OfferAnimationCapture = [](GAME_ACTOR* a, int32_t c, int32_t p) { Offers().push_back({a, c, p}); };
    GameType_SetReactionStateServices(&s);
  }
  void TearDown() override {
    Rules_SetScoringServices(nullptr);
    REACTION_TEST::TearDown();
  }
  static float& Time(GAME_ACTOR* a) { return a->anim_player->layer_a->time; }
};

// A made basket through the rules: the shooter's positive reaction is the
// standing reaction, and while capturing its moment is offered once.
TEST_F(REACTION_STATES, AMadeBasketsShooterReactsAndIsOfferedToCapture) {
  StartWith({Row(ANIM_CLIP_IDLE_STRETCH, {14})});
  RULES_SCORING_SERVICES s{};
  s.Behavior_StartPositiveReaction = [](GAME_ACTOR* a) { GameType_PlayReaction(a, 0); };
  Rules_SetScoringServices(&s);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* shooter = Player(1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 3;
  ball->shooter = shooter;
  ball->last_holder = shooter;
  ball->flags = 0x200u;
  ball->position[1] = 300.0f;
  ball->position[2] = 1200.0f;
  // One frame first: the shooter is in the state his controller asks for.
  Anim_StepActor(shooter);
  Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(GameType_IsInReaction(shooter), 1);
  EXPECT_EQ(shooter->anim_player->layer_a->clip, Clip(ANIM_CLIP_IDLE_STRETCH));
  EXPECT_EQ(GameType_IsReactionBusy(shooter), 1);
  ASSERT_EQ(Offers().size(), 1u);
  EXPECT_EQ(Offers()[0].actor, shooter);
  EXPECT_EQ(Offers()[0].mark_class, 3);  // a record of slot 0
  EXPECT_EQ(Offers()[0].priority, GameType_GetCapturePriority(2));
  // His team-mates do not take a shooter's record; a busy shooter does
  // not react again.
  EXPECT_EQ(GameType_PlayReaction(Player(2), 0), 0);
  EXPECT_EQ(GameType_PlayReaction(shooter, 0), 0);
  // The frames go on: he stays in the reaction until the stick or its end.
  for (int32_t f = 0; f < 10; ++f) Anim_StepActor(shooter);
  EXPECT_EQ(GameType_IsInReaction(shooter), 1);
}

// The stick cuts a situation reaction (after 3 s when tagged 12), never a
// kind reaction; duration 0 plays for 1000 s.
TEST_F(REACTION_STATES, TheStickCutsOnlySituationReactions) {
  struct CASE {
    const char* what;
    std::initializer_list<int32_t> tags;
    int32_t kind;
    float time;
    bool cut;
  } cases[] = {
      {"situation, untagged, at 0.2 s", {}, 0, 0.2f, true},
      {"situation, tag 12, at 2 s", {12}, 0, 2.0f, false},
      {"situation, tag 12, at 3.1 s", {12}, 0, 3.1f, true},
      {"kind 3, at 3.1 s", {}, 3, 3.1f, false},
  };
  StartWith({});
  GAME_ACTOR* a = Player(1);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    REACTION_CHOICE choice{};
    choice.animation = Clip(ANIM_CLIP_IDLE_STRETCH);
    choice.tags = ReactionTags_Of(c.tags);
    choice.duration = 0.0f;
    GameType_StartReaction(choice, a, c.kind);
    ASSERT_EQ(GameType_IsInReaction(a), 1);
    EXPECT_EQ(Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state)->duration, 1000.0f);
    Time(a) = c.time;
    a->controller->stick_magnitude = 0.5f;
    GameType_UpdateReaction(a);
    EXPECT_EQ(GameType_IsInReaction(a) == 0, c.cut);
    EXPECT_EQ(GameType_IsReactionBusy(a) == 0, c.cut);
    if (!c.cut) EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
    GameType_SwitchToDefaultState(a);
  }
}

// A player reacting straight from a move state (his shot's move index still
// set, the controller's request already back to 0) stands on in the reaction
// through the actors' step; a move asked for after the start still cuts it.
TEST_F(REACTION_STATES, AMoveLeftFromBeforeTheReactionDoesNotCutIt) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  for (const bool asked_after : {false, true}) {
    SCOPED_TRACE(asked_after ? "a move asked for after the start" : "the shot's move left behind");
    a->anim_state->move_index = 19;
    a->controller->requested_move = 0;
    a->controller->stick_magnitude = 0.0f;
    REACTION_CHOICE choice{};
    choice.animation = Clip(ANIM_CLIP_IDLE_STRETCH);
    choice.tags = ReactionTags_Of({14});
    choice.duration = 1.5f;
    GameType_StartReaction(choice, a, 0);
    ASSERT_EQ(GameType_IsInReaction(a), 1);
    if (asked_after) a->controller->requested_move = 19;
    for (int32_t f = 0; f < 3; ++f) Anim_StepActor(a);
    EXPECT_EQ(GameType_IsInReaction(a) == 0, asked_after);
    GameType_SwitchToDefaultState(a);
  }
}

// A holder for whom nothing fits with the ball: the second selection looks
// as if his hands were free and the ball goes only when it finds one.
TEST_F(REACTION_STATES, TheBallIsReleasedOnlyForAReaction) {
  REACTION_RECORD needs_hands = Row(ANIM_CLIP_IDLE_LOOK, {});
  StartWith({needs_hands});
  GAME_ACTOR* a = Player(1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, a);
  ASSERT_EQ(ball->holder, a);
  EXPECT_EQ(GameType_PlayReaction(a, 0), 1);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(GameType_IsInReaction(a), 1);
  GameType_SwitchToDefaultState(a);
  rows_.clear();
  GameType_GetReactionCatalogue()->situations[0][0] = {nullptr, 0};
  Ball_SetHolder(ball, a);
  EXPECT_EQ(GameType_PlayReaction(a, 0), 0);
  EXPECT_EQ(ball->holder, a);
  EXPECT_EQ(GameType_IsInReaction(a), 0);
}

// A reaction tagged 75 ends in the basket-facing wait: standing, turned to
// the basket his team attacks and busy; an untagged one ends as usual.
TEST_F(REACTION_STATES, ATag75ReactionWaitsFacingTheBasket) {
  StartWith({});
  for (const bool tagged : {true, false}) {
    SCOPED_TRACE(tagged);
    GAME_ACTOR* a = Player(tagged ? 1 : 2);
    Place(a, 200.0f, 0.0f);
    REACTION_CHOICE choice{};
    choice.animation = Clip(ANIM_CLIP_IDLE_STRETCH);
    choice.tags = tagged ? ReactionTags_Of({10, 75}) : ReactionTags_Of({10});
    GameType_StartReaction(choice, a, 0);
    a->anim_state->desc->finish(a, choice.animation);
    EXPECT_EQ(a->anim_state->desc == &ANIM_STATE_BASKET_WAIT, tagged);
    if (!tagged) continue;
    EXPECT_EQ(a->anim_player->layer_a->clip, Clip(ANIM_CLIP_IDLE));
    EXPECT_EQ(GameType_IsReactionBusy(a), 1);
    float basket[4];
    GameType_GetAttackedBasket(a, basket);
    const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - 200.0f, basket[2])) & 0xFFFF;
    EXPECT_EQ(a->physics->facing, to);
    EXPECT_EQ(GameType_IsInReactionFamily(a), 1);
    GameType_EndReactionFamily(a);
    EXPECT_EQ(GameType_IsReactionBusy(a), 0);
    EXPECT_EQ(GameType_IsInReactionFamily(a), 0);
  }
}

// The playback rate is 1 + 0.15 r with r the one draw the start takes.
TEST_F(REACTION_STATES, TheStartDrawsItsRateOnce) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  REACTION_CHOICE choice{};
  choice.animation = Clip(ANIM_CLIP_IDLE_STRETCH);
  choice.tags = ReactionTags_Of({10});  // the positive expression: no idle draw
  RANDOM_GENERATOR peek = Util_GetGameRandomGenerator();
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(peek.Next()));
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  GameType_StartReaction(choice, a, 0);
  EXPECT_EQ(reaction_fixture::DrawsSince(before), 1);
  EXPECT_FLOAT_EQ(a->anim_player->layer_a->rate, 1.0f + 0.15f * r);
}

TEST_F(REACTION_STATES, TurnInPlaceRateFollowsTheDrive) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  GameTimer_InitRoot();
  GameTimer_StepRoot(1.0f / 60.0f);
  const int32_t full = static_cast<int32_t>(GameTimer_GetLastStep() * 18204.0f);
  const struct {
    float drive;
    int32_t step;
  } cases[] = {{0.0f, static_cast<int32_t>(full * 0.2f)}, {0.4f, static_cast<int32_t>(full * 0.2f)},
               {1.0f, full}, {2.0f, full}};
  for (const auto& c : cases) {
    a->physics->facing = 0;
    GameType_TurnInPlace(a, 16384, c.drive);
    EXPECT_EQ(a->physics->facing, c.step) << c.drive;
    EXPECT_EQ(a->anim_player->heading, c.step);
  }
  GameTimer_DetachRoot();
}

TEST_F(REACTION_STATES, CapturePriorities) {
  EXPECT_EQ(GameType_GetCapturePriority(2), 50);
  EXPECT_EQ(GameType_GetCapturePriority(4), 40);
  EXPECT_EQ(GameType_GetCapturePriority(1), 100);
  EXPECT_EQ(GameType_GetCapturePriority(42), 74);
  EXPECT_EQ(GameType_GetCapturePriority(43), 0);
}

// A move reaction toward a point within 60.96 cm does not start; with the
// standing fallback the standing reaction plays instead.
TEST_F(REACTION_STATES, AMoveReactionNeedsRoomElseTheStandingOnePlays) {
  const MOVE_REACTION_RECORD m = reaction_fixture::MoveRow(ANIM_CLIP_WALK);
  StartWith({Row(ANIM_CLIP_IDLE_LOOK, {})}, {m});
  GAME_ACTOR* a = Player(1);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  const float near[4] = {0.0f, 0.0f, 50.0f, 1.0f};
  EXPECT_EQ(GameType_StartMoveReaction(a, near, 0), 0);
  EXPECT_EQ(GameType_IsInMoveReaction(a), 0);
  // Group 0 has no fallback table: nothing, fallback asked or not.
  EXPECT_EQ(GameType_StartMoveReaction(a, near, 1), 0);
  GameType_GetReactionCatalogue()->groups[0][MOVE_TABLE_NEAR_FALLBACK] = {moves_.data(), 1};
  EXPECT_EQ(GameType_StartMoveReaction(a, near, 1), 1);
  EXPECT_EQ(GameType_IsInReaction(a), 1);
  GameType_SwitchToDefaultState(a);
  const float far[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  ASSERT_EQ(GameType_StartMoveReaction(a, far, 0), 1);
  EXPECT_EQ(GameType_IsInMoveReaction(a), 1);
  EXPECT_EQ(GameType_IsReactionBusy(a), 1);
  if (a->ai_record) EXPECT_EQ(a->ai_record->ai_flags & 0x20u, 0x20u);
  GameType_SwitchToDefaultState(a);
  if (a->ai_record) EXPECT_EQ(a->ai_record->ai_flags & 0x20u, 0u);
}

// The table follows the clip the actor plays: standing, or close to his
// movement target, the near table; moving and far from it, the far one.
TEST_F(REACTION_STATES, AStandingActorTakesTheNearMoveTableAMovingOneTheFar) {
  StartWith({}, {reaction_fixture::MoveRow(ANIM_CLIP_WALK)});
  std::vector<MOVE_REACTION_RECORD> far_rows = {reaction_fixture::MoveRow(ANIM_CLIP_JOG)};
  GameType_GetReactionCatalogue()->groups[0][MOVE_TABLE_FAR] = {far_rows.data(), 1};
  GameType_PrepareReactionCatalogue();
  GAME_ACTOR* a = Player(1);
  const float target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  struct CASE {
    uint32_t playing;
    float remaining;
    uint32_t chosen;
  };
  for (const CASE& c : {CASE{ANIM_CLIP_IDLE, 500.0f, ANIM_CLIP_WALK}, CASE{ANIM_CLIP_RUN, 500.0f, ANIM_CLIP_JOG},
                        CASE{ANIM_CLIP_RUN, 50.0f, ANIM_CLIP_WALK}}) {
    GameType_SwitchToDefaultState(a);
    Place(a, 0.0f, 0.0f);
    a->physics->facing = 0;
    Anim_PlayOnActorSimple(a, Clip(c.playing), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    a->physics->move_distance = c.remaining;
    ASSERT_EQ(GameType_StartMoveReaction(a, target, 0), 1) << std::hex << c.playing << " " << c.remaining;
    EXPECT_EQ(a->anim_player->layer_a->clip, Clip(c.chosen)) << std::hex << c.playing << " " << c.remaining;
  }
  GameType_SwitchToDefaultState(a);
  a->physics->move_distance = 0.0f;
}

// A reaction playing a walking clip ends (5) once the stick is pushed
// almost all the way.
TEST_F(REACTION_STATES, AWalkingMoveReactionStopsForAStickPushedHard) {
  StartWith({}, {reaction_fixture::MoveRow(ANIM_CLIP_WALK)});
  GAME_ACTOR* a = Player(1);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  const float far[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  ASSERT_EQ(GameType_StartMoveReaction(a, far, 0), 1);
  a->controller->user_slot = -1;
  a->controller->buttons = 0;
  for (const auto& [deflection, stop] : {std::pair{0.95f, 5}, std::pair{0.7f, 0}}) {
    a->controller->stick_magnitude = deflection;
    EXPECT_EQ(GameType_GetMoveReactionStop(a, 1), stop) << deflection;
  }
  a->controller->stick_magnitude = 0.0f;
  GameType_SwitchToDefaultState(a);
}

// A man nearer the basket holds his defender's move, unless he stands.
TEST_F(REACTION_STATES, OnlyAManWhoIsNotStandingIsCloserToTheBasket) {
  StartWith({});
  GAME_ACTOR* man = Player(1);
  GAME_ACTOR* d = Slot(Away(), 1);
  float basket[4];
  GameType_GetAttackedBasket(man, basket);
  Place(man, basket[0], basket[2]);
  Place(d, 0.0f, 0.0f);
  Anim_PlayOnActorSimple(man, Clip(ANIM_CLIP_WALK), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  EXPECT_EQ(GameType_IsCloserToBasket(man, d), 1);
  Anim_PlayOnActorSimple(man, Clip(ANIM_CLIP_IDLE), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  EXPECT_EQ(GameType_IsCloserToBasket(man, d), 0);
}

// The move entries outside play type 6: a busy player moves on from a
// standing reaction or the animation system's reaction state, not from the
// basket-facing wait; a defender under a full-court press does not, nor
// the double team's basket defender (his move permission).
TEST_F(REACTION_STATES, TheMoveEntriesKeepTheGateAndTheDefence) {
  const MOVE_REACTION_RECORD m = reaction_fixture::MoveRow(ANIM_CLIP_WALK);
  StartWith({Row(ANIM_CLIP_IDLE_LOOK, {})}, {m});
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  const float far[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  GAME_ACTOR* a = Player(1);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  ASSERT_EQ(GameType_PlayReaction(a, 0), 1);
  EXPECT_EQ(GameType_CanStartMoveReaction(a), 1);
  EXPECT_EQ(GameType_PlayMoveReactionOrStand(a, far, 0), 1);
  EXPECT_EQ(GameType_IsInMoveReaction(a), 1);
  EXPECT_EQ(GameType_PlayMoveReactionOrStand(a, far, 0), 0) << "already moving";
  GameType_SwitchToDefaultState(a);
  ASSERT_EQ(Anim_EnterBasketFacingWait(a), 1);
  ASSERT_EQ(GameType_IsReactionBusy(a), 1);
  EXPECT_EQ(GameType_CanStartMoveReaction(a), 0);
  EXPECT_EQ(GameType_PlayMoveReactionOrStand(a, far, 0), 0);
  a->anim_state->desc = &ANIM_STATE_REACTION;
  EXPECT_EQ(GameType_CanStartMoveReaction(a), 1);
  GameType_SwitchToDefaultState(a);

  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, -400.0f);
  d->physics->facing = 0;
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  ASSERT_NE(c, nullptr);
  c->current_scheme = 12;  // a full-court press
  EXPECT_EQ(GameType_PlayMoveReactionOrStand(d, far, 0), 0);
  EXPECT_EQ(GameType_CanMoveNow(d), 0);
  c->current_scheme = 20;
  CourtEval_GetDoubleTeamRecord()->first_defender = d;
  EXPECT_EQ(GameType_CanMoveNow(d), 0);
  CourtEval_GetDoubleTeamRecord()->first_defender = nullptr;
  c->current_scheme = 1;
  EXPECT_EQ(GameType_CanMoveNow(d), 1);
  EXPECT_EQ(GameType_PlayMoveReactionOrStand(d, far, 0), 1);
}

// About one move reaction in ten is marked to chain; a chained one never is.
TEST_F(REACTION_STATES, AboutOneMoveReactionInTenChains) {
  const MOVE_REACTION_RECORD m = reaction_fixture::MoveRow(ANIM_CLIP_WALK);
  StartWith({}, {m});
  GameType_GetReactionCatalogue()->follow_up = {moves_.data(), 1};
  GAME_ACTOR* a = Player(1);
  const float far[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  int32_t marked = 0, started = 0;
  for (int32_t i = 0; i < 2000; ++i) {
    Place(a, 0.0f, 0.0f);
    a->physics->facing = 0;
    GameType_ResetReactionStamps();
    if (!GameType_StartMoveReaction(a, far, 0)) continue;
    ++started;
    marked += Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state)->chain_again;
    GameType_SwitchToDefaultState(a);
  }
  ASSERT_GT(started, 1000);
  EXPECT_NEAR(static_cast<float>(marked) / static_cast<float>(started), 0.1f, 0.03f);
}

// A move start with one candidate takes four draws, in order: the 0.3
// special pass, the candidate's weight draw, the chain-again mark (set
// below 0.1) and the idle expression's value.
TEST_F(REACTION_STATES, AMoveStartDrawsItsChainMarkThird) {
  const MOVE_REACTION_RECORD m = reaction_fixture::MoveRow(ANIM_CLIP_WALK);
  StartWith({}, {m});
  GAME_ACTOR* a = Player(1);
  const float far[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  int32_t marks[2] = {0, 0};
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    Util_GetGameRandomGenerator().Seed(seed);
    Place(a, 0.0f, 0.0f);
    a->physics->facing = 0;
    GameType_ResetReactionStamps();
    RANDOM_GENERATOR peek = Util_GetGameRandomGenerator();
    peek.Next();
    peek.Next();
    const bool mark = Util_RandomBitsToFloat(static_cast<uint32_t>(peek.Next())) < 0.1f;
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    ASSERT_EQ(GameType_StartMoveReaction(a, far, 0), 1);
    EXPECT_EQ(reaction_fixture::DrawsSince(before), 4);
    EXPECT_EQ(Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state)->chain_again, mark ? 1 : 0);
    ++marks[mark ? 1 : 0];
    GameType_SwitchToDefaultState(a);
  }
  EXPECT_GT(marks[0], 0);
  EXPECT_GT(marks[1], 0);
}

// At its end a move reaction marked to chain is followed by a chained one
// (the stop test's 7, the finish's start from the follow-up table); a
// chained one, marked or not, ends for good (3) and never chains again.
TEST_F(REACTION_STATES, AChainedMoveReactionNeverChainsAgain) {
  const MOVE_REACTION_RECORD m = reaction_fixture::MoveRow(ANIM_CLIP_WALK);
  StartWith({}, {m});
  GameType_GetReactionCatalogue()->follow_up = {moves_.data(), 1};
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  GAME_ACTOR* a = Player(1);
  const float d = static_cast<float>(Player_GetAttackDirection(a));
  const float target[4] = {0.0f, 0.0f, -d * 900.0f, 1.0f};
  for (const int32_t chained : {0, 1}) {
    SCOPED_TRACE(chained);
    Place(a, 0.0f, -d * 300.0f);  // in his own half
    a->physics->facing = 0;
    GameType_ResetReactionStamps();
    ASSERT_EQ(chained ? GameType_StartChainedMoveReaction(target, a) : GameType_StartMoveReaction(a, target, 0), 1);
    REACTION_STATE_WORDS* w = Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state);
    EXPECT_EQ(w->chained, chained);
    w->chain_again = 1;
    a->anim_player->layer_a->time = w->duration;
    EXPECT_EQ(GameType_GetMoveReactionStop(a, 1), chained ? 3 : 7);
    GameType_FinishMoveReaction(a, a->anim_player->layer_a->clip);
    ASSERT_EQ(GameType_IsInMoveReaction(a), chained ? 0 : 1);
    if (!chained) {
      EXPECT_EQ(Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state)->chained, 1);
      GameType_SwitchToDefaultState(a);
    }
  }
}

// A reaction of a kind after a delay: kinds 0-9 the kind table's reaction
// (at once, or from a timed row), kinds 10 and 11 the timed move request.
TEST_F(REACTION_STATES, KindReactionsPlayAfterTheirDelay) {
  StartWith({});
  static REACTION_RECORD kind3[1] = {Row(ANIM_CLIP_IDLE_LOOK, {})};
  GameType_GetReactionCatalogue()->kinds[3] = {kind3, 1};
  GameType_PrepareReactionCatalogue();
  GameTimer_InitRoot();
  GAME_ACTOR* a = Player(1);
  Behavior_PlayReaction(a, 3, 0.0f, 0);
  EXPECT_EQ(GameType_IsInReaction(a), 1);
  EXPECT_EQ(Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state)->value, 3);
  GameType_SwitchToDefaultState(a);
  Behavior_PlayReaction(a, 3, 0.5f, 0);
  EXPECT_EQ(GameType_IsInReaction(a), 0);
  ASSERT_NE(Behavior_FindEntry(a, &BEHAVIOR_KIND_REACTION), nullptr);
  GameTimer_StepRoot(0.3f);
  Behavior_RunStack(a);
  EXPECT_EQ(GameType_IsInReaction(a), 0);
  GameTimer_StepRoot(0.3f);
  Behavior_RunStack(a);
  EXPECT_EQ(GameType_IsInReaction(a), 1);
  EXPECT_EQ(Behavior_FindEntry(a, &BEHAVIOR_KIND_REACTION), nullptr);
  Behavior_PlayReaction(Player(2), 10, 0.2f, 0);
  EXPECT_NE(Behavior_FindEntry(Player(2), &Behavior_TimedReaction), nullptr);
  GameTimer_DetachRoot();
}

}  // namespace
}  // namespace reaction_states_test
