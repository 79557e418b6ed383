// The players' reactions as the program wires them: a reaction's expression
// goes to the expression layer (an expression id as its mode, the positive
// and negative game-event moods, the hold rows A and B, the reaction delay
// as the idle), and its capture offer carries the activity's bonus.
#include <gtest/gtest.h>

#include "tests/support/replay_recording.h"

#include "gameplay/coach/capture_marks.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/sideline/idle_activity.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/stop_and_face.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/support/match_fixture.h"

namespace reaction_services_test {

class REACTION_SERVICES : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_InitExpressionLayers();
    Main_InstallGameplayServices();
  }
  void TearDown() override {
    GameType_SetReactionStateServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

// Expression id 5 is mood 39; tag 10 a positive mood (44, 40 or 39), tag 11
// a negative one (43 or 38).
TEST_F(REACTION_SERVICES, AReactionsExpressionIsTheLayersMood) {
  struct CASE {
    int32_t slot, expression, tag;
    std::initializer_list<int32_t> moods;
  };
  for (const CASE& c : {CASE{1, 5, 0, {39}}, CASE{2, 0, 10, {44, 40, 39}}, CASE{3, 0, 11, {43, 38}}}) {
    SCOPED_TRACE(c.slot);
    GAME_ACTOR* a = Slot(Home(), c.slot);
    GameType_SetReactionExpression(a, c.expression, ReactionTags_Of({c.tag}), 0);
    const EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->row, EXPR_MOOD);
    bool listed = false;
    for (int32_t m : c.moods) listed = listed || r->mode_id == m;
    EXPECT_TRUE(listed) << r->mode_id;
  }
}

// Tags 10 and 51 start expression A (the first hold row), slot 8 expression
// B (the second), and a reaction without a mood sets the layer's reaction
// delay to the idle value, 0.1..0.4 s (plus the layer's 0.01).
TEST_F(REACTION_SERVICES, ExpressionsAAndBAreTheHoldRowsAndTheIdleIsTheDelay) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GameType_SetReactionExpression(a, 0, ReactionTags_Of({10, 51}), 0);
  EXPECT_EQ(TeamAI_GetExpressionRecord(a)->row, EXPR_HOLD_A);
  GAME_ACTOR* b = Slot(Home(), 2);
  GameType_SetReactionExpression(b, 0, ReactionTags_Of({}), 8);
  EXPECT_EQ(TeamAI_GetExpressionRecord(b)->row, EXPR_HOLD_B);
  GAME_ACTOR* c = Slot(Home(), 3);
  const EXPRESSION_ROW* row = TeamAI_GetExpressionRecord(c)->row;
  GameType_SetReactionExpression(c, 0, ReactionTags_Of({}), 0);
  EXPECT_EQ(TeamAI_GetExpressionRecord(c)->row, row);
  EXPECT_GE(TeamAI_GetExpressionRecord(c)->reaction_delay, 0.11f);
  EXPECT_LE(TeamAI_GetExpressionRecord(c)->reaction_delay, 0.41f);
}

// While capturing, a shooter's reaction (tag 14, slot 0's class 3) is
// offered at the table's 50 plus his activity's bonus: 10 for the ball
// holder's idle, none for a player at the offence's idle.
TEST_F(REACTION_SERVICES, TheOfferCarriesTheActivitysCaptureBonus) {
  TeamAI_AttachActivityRecords();
  Replay_ClearCaptureMarks();
  replay_recording::SetRecording(1);
  struct CASE {
    int32_t slot, activity_id, priority;
  };
  for (const CASE& c : {CASE{1, TEAMAI_ACTIVITY_HOLDER, 60}, CASE{2, TEAMAI_ACTIVITY_OFFENCE, 50}}) {
    GAME_ACTOR* a = Slot(Home(), c.slot);
    ACTIVITY_RECORD* r = TeamAI_GetActivityRecord(a);
    r->activity = &IdleActivity;
    r->activity_id = c.activity_id;
    GameType_OfferReactionCapture(a, ReactionTags_Of({14}), 0x0F, 0, 0);
    EXPECT_EQ(Replay_GetCaptureMarkPriority(a), c.priority) << c.slot;
  }
  replay_recording::SetRecording(0);
  Replay_ClearCaptureMarks();
}

// The reactions' world reads the director-event history: the shoot event's
// player and the shot start's category word after a shot, the outcome's
// shooter, made flag and points after the basket; so the shooter's
// situation keeps tag 93 (the shoot event's player) and his team-mate's
// excludes it. A player's level is his rating-27 level.
TEST_F(REACTION_SERVICES, TheWorldReadsTheShotsDirectorEvents) {
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  const REACTION_WORLD_SERVICES& w = GameType_GetReactionWorld();
  ASSERT_NE(w.Replay_GetNewestShootPlayer, nullptr);
  GAME_ACTOR* shooter = Slot(Home(), 2);
  EXPECT_EQ(w.Replay_GetNewestShootPlayer(), nullptr);
  REACTION_SHOT_OUTCOME o{};
  EXPECT_EQ(w.Replay_GetNewestShotOutcome(&o), 0);
  Ball_GetCurrentBall()->shooter = shooter;
  Presentation_PostShootEvent(shooter);
  EXPECT_EQ(w.Replay_GetNewestShootPlayer(), shooter);
  GAME_ACTOR* initiated = nullptr;
  int32_t word = -1;
  ASSERT_EQ(w.Replay_GetShotInitiated(&initiated, &word), 1);
  EXPECT_EQ(initiated, shooter);
  EXPECT_GE(word, 0);
  Presentation_PostShotMadeEvents(shooter, 3);
  ASSERT_EQ(w.Replay_GetNewestShotOutcome(&o), 1);
  EXPECT_EQ(o.shooter, shooter);
  EXPECT_EQ(o.made, 1);
  EXPECT_EQ(o.points, 3);
  EXPECT_EQ(o.counted, 1);
  EXPECT_GE(o.age, 0.0f);
  EXPECT_EQ(w.Replay_GetAssister(), nullptr) << "no assist was credited";
  REACTION_TAGS r{}, t{};
  GameType_BuildReactionSituation(&t, shooter, &r, GAME_STATE_LIVE, 0);
  EXPECT_FALSE(ReactionTags_Has(r, 93));
  GameType_BuildReactionSituation(&t, Slot(Home(), 3), &r, GAME_STATE_LIVE, 0);
  EXPECT_TRUE(ReactionTags_Has(r, 93));
  // Tag 21 stays open only to a level-4 player (rating 27 from 60).
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* a = Slot(Home(), slot);
    const bool top = Player_GetRating(Player_GetActorGameState(a), 27) >= 60;
    GameType_BuildReactionSituation(&t, a, &r, GAME_STATE_LIVE, 0);
    EXPECT_EQ(ReactionTags_Has(r, 21), !top) << slot;
  }
  Ball_GetCurrentBall()->shooter = nullptr;
  Replay_ClearHistory();
}

// Reaction row 8 starts the crash-and-face of a player of the offence.
TEST_F(REACTION_SERVICES, ReactionRowEightStartsTheOffencesCrashAndFace) {
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  ASSERT_NE(offence, nullptr);
  GAME_ACTOR* a = Slot(offence, 4);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Behavior_FindEntry(a, &BEHAVIOR_CRASH_AND_FACE), nullptr);
  Rules_GetReactionRow(8)->action(a, nullptr);
  EXPECT_NE(Behavior_FindEntry(a, &BEHAVIOR_CRASH_AND_FACE), nullptr);
}

}  // namespace reaction_services_test
