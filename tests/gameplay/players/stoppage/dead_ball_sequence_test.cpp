/*
 * Runs the dead ball sequence, the inbound start and the team reactions that go with a dead ball
 * on a started match. They work through one global sequence record: a start fills it, its is_over
 * callback is polled against the root timer, and its on_end callback empties it and moves the game
 * state on. Each test starts at a root time of 100 s, so an expected end of 101 means a delay of
 * one second. Much of the state involved is global, which is why the fixture resets it both before
 * and after a test.
 */
#include "gameplay/players/stoppage/dead_ball_sequence.h"

#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace dead_ball_sequence_test {

using match_fixture::MATCH_TEST;

// Callbacks without captures write these counters, so they sit at namespace level; SetUp zeroes
// them so that no count carries over between tests.
int32_t g_transitions;
int32_t g_ended;
// An is_over callback that does not report an end. Its address also serves as a mark: finding it
// in the record tells which start filled it.
int32_t Never() { return 0; }
void CountEnd() { ++g_ended; }

class SEQUENCE_TEST : public MATCH_TEST {
 protected:
  // The play type is saved before it is forced to 0, because a start does nothing in play type 3.
  // The override is switched off because it would shorten the end times.
  void SetUp() override {
    MATCH_TEST::SetUp();
    play_type_ = GameMode_GetPlayType();
    GameMode_SetPlayType(0);
    GameMode_SetOverrideEnabled(0);
    Rules_ResetDeadBallSequence();
    Rules_ResetRestartWords();
    TeamAI_ResetDeadBallPrepareCount();
    TeamAI_ResetCoachDunk();
    Behavior_ResetReactionTiming();
    GameTimer_SetRootSeconds(100.0f);
    g_transitions = g_ended = 0;
    PLAYER_DEAD_BALL_SERVICES s{};
    s.start_play_transition = [] { ++g_transitions; };
    Player_SetDeadBallServices(&s);
  }
  void TearDown() override {
    Player_SetDeadBallServices(nullptr);
    Rules_ResetDeadBallSequence();
    Rules_ResetRestartWords();
    TeamAI_ResetCoachDunk();
    Behavior_ResetReactionTiming();
    Behavior_SetWarpToRestart(0);
    Behavior_SetSidelineWarped(0);
    GameMode_SetOverrideEnabled(0);
    GameMode_SetPlayType(play_type_);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // Matches entries by the address of their row and counts repeats, so a check for 1 also catches
  // a double push. An actor without a stack counts as 0.
  static int32_t CountRow(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
    int32_t n = 0;
    const BEHAVIOR_STACK* s = a->behavior_stack;
    for (int32_t i = 0; s && i < s->count; ++i) n += s->entries[i].row == row;
    return n;
  }
  int32_t play_type_ = 0;
};

TEST_F(SEQUENCE_TEST, SecondStartKeepsTheRecordButPreparesAgain) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  // The third value, 3.0, is there to be ignored: start_time must come out as the current root
  // time, 100.
  const DEAD_BALL_START first = {a, nullptr, 3.0f, 105.0f};
  Rules_StartDeadBallSequence(&Never, &CountEnd, &first, 7);
  const DEAD_BALL_SEQUENCE* s = Rules_GetDeadBallSequence();
  EXPECT_EQ(s->is_over, &Never);
  EXPECT_EQ(s->actor_a, a);
  EXPECT_FLOAT_EQ(s->start_time, 100.0f);  // the record's start word is replaced
  EXPECT_FLOAT_EQ(s->end_time, 105.0f);
  EXPECT_EQ(s->hold_word, 7);
  EXPECT_EQ(TeamAI_GetDeadBallPrepareCount(), 1);

  // A non-zero marker: finding 0 after the second start proves that the preparation ran again even
  // though the record was kept.
  a->behavior_stack->reaction_time = 50.0f;
  const DEAD_BALL_START second = {nullptr, a, 0.0f, 200.0f};
  // Callbacks, actors, end time and hold word all differ from the first start, so an overwritten
  // field would show up in the checks below.
  Rules_StartDeadBallSequence(&Rules_DeadBallTimeUp, nullptr, &second, 0);
  EXPECT_EQ(s->is_over, &Never);
  EXPECT_EQ(s->on_end, &CountEnd);
  EXPECT_EQ(s->actor_a, a);
  EXPECT_EQ(s->actor_b, nullptr);
  EXPECT_FLOAT_EQ(s->end_time, 105.0f);
  EXPECT_EQ(s->hold_word, 7);
  EXPECT_EQ(TeamAI_GetDeadBallPrepareCount(), 2);
  EXPECT_EQ(a->behavior_stack->reaction_time, 0.0f);

  // Not in game state 11 or play type 3.
  GameType_SetState(11);
  // A running record would be kept anyway, so the prepare count is the witness here: staying at 2
  // shows that the call returned before preparing.
  Rules_StartDeadBallSequence(&Never, nullptr, nullptr, 0);
  GameType_SetState(0);
  GameMode_SetPlayType(3);
  Rules_StartDeadBallSequence(&Never, nullptr, nullptr, 0);
  EXPECT_EQ(TeamAI_GetDeadBallPrepareCount(), 2);
}

TEST_F(SEQUENCE_TEST, OverrideShortensLongSequencesOnly) {
  // With the override on, the end is at most two seconds away: 105 becomes 102, while 101 is
  // already nearer and stays.
  GameMode_SetOverrideEnabled(1);
  const DEAD_BALL_START longer = {nullptr, nullptr, 0.0f, 105.0f};
  Rules_StartDeadBallSequence(&Rules_DeadBallTimeUp, &CountEnd, &longer, 0);
  EXPECT_FLOAT_EQ(Rules_GetDeadBallSequence()->end_time, 102.0f);
  GameTimer_SetRootSeconds(101.9f);
  // The end time itself counts as up: 101.9 is still running, 102.0 is over.
  EXPECT_EQ(Rules_DeadBallTimeUp(), 0);
  GameTimer_SetRootSeconds(102.0f);
  EXPECT_EQ(Rules_DeadBallTimeUp(), 1);

  // Without this reset the next start would keep the running record, and its end time would still
  // read 102.
  Rules_ResetDeadBallSequence();
  GameTimer_SetRootSeconds(100.0f);
  const DEAD_BALL_START shorter = {nullptr, nullptr, 0.0f, 101.0f};
  Rules_StartDeadBallSequence(&Rules_DeadBallTimeUp, &CountEnd, &shorter, 0);
  EXPECT_FLOAT_EQ(Rules_GetDeadBallSequence()->end_time, 101.0f);
}

TEST_F(SEQUENCE_TEST, BeginInboundAtOnceOrAfterASecond) {
  Start();
  GAME_ACTOR* a = Slot(Away(), 3);
  Rules_GetDeadBallSequence()->is_over = &Never;  // a running sequence is replaced

  // The second argument is a set of bits: bit 0 starts the inbound at once instead of after a
  // second, and bit 1 leaves out the transition. The values 1, 3, 0 and 2 used in this test cover
  // the four combinations.
  Rules_BeginInbound(a, 1);
  const RULES_STATE* rs = Rules_GetState();
  EXPECT_EQ(rs->offence, Away());
  EXPECT_EQ(rs->defence, Home());
  EXPECT_EQ(rs->restart_actor, a);
  EXPECT_EQ(rs->restart_kind, 6);
  EXPECT_EQ(rs->restart_count_left, 2);
  EXPECT_EQ(Rules_GetRestartWords()->inbound_count_word, 2);
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  // State 18 is the waiting dead ball, so this shows that the immediate path does not pass through
  // it.
  EXPECT_NE(GameType_GetPreviousStateId(), 18);
  EXPECT_EQ(Rules_GetDeadBallSequence()->is_over, nullptr);
  EXPECT_EQ(g_transitions, 1);
  Rules_BeginInbound(a, 3);  // bit 1: no transition
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  // A previous state of 14 shows that the second call entered 14 again rather than skipping the
  // change.
  EXPECT_EQ(GameType_GetPreviousStateId(), 14);
  EXPECT_EQ(g_transitions, 1);

  GameType_SetState(10);
  Rules_BeginInbound(Slot(Home(), 1), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  // This points at the shared record, not at a copy, so the checks further down see each later
  // change through it.
  const DEAD_BALL_SEQUENCE* s = Rules_GetDeadBallSequence();
  EXPECT_EQ(s->on_end, &Rules_EndDeadBallToInboundWithTransition);
  EXPECT_FLOAT_EQ(s->end_time, 101.0f);
  // The poll of the game type: the end comes one second later.
  GameTimer_SetRootSeconds(100.5f);
  EXPECT_EQ(s->is_over(), 0);
  GameTimer_SetRootSeconds(101.0f);
  ASSERT_EQ(s->is_over(), 1);
  // The end callback has to clear the record as well as enter state 14; a record left in place
  // would make the next start keep it.
  s->on_end();
  EXPECT_EQ(s->is_over, nullptr);
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  EXPECT_EQ(g_transitions, 2);

  Rules_BeginInbound(Slot(Home(), 1), 2);
  EXPECT_EQ(Rules_GetDeadBallSequence()->on_end, &Rules_EndDeadBallToInbound);

  // The default dead ball drops the running sequence for its own.
  GameTimer_SetRootSeconds(200.0f);
  Rules_StartDefaultDeadBall();
  EXPECT_EQ(s->on_end, &Rules_EndDeadBallToInboundWithTransition);
  EXPECT_FLOAT_EQ(s->end_time, 201.0f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
}

TEST_F(SEQUENCE_TEST, NegativeDelayPushesOnlyInTheLosingReactions) {
  Start();
  // Clears the recorded dunk so that the ordinary reactions run.
  TeamAI_SetCoachDunk(0, nullptr);
  // The two sides test the delay differently: at -1 the winners push nothing, while the losers
  // push a row whose word 5 is 100 - 1 = 99, a time already past.
  Behavior_GetReactionTiming()->player_delay = -1.0f;
  TeamAI_StartWinningTeamReactions(Home());
  for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(CountRow(Slot(Home(), slot), &Behavior_TimedMoveAway), 0);
  TeamAI_StartLosingTeamReactions(Away());
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* a = Slot(Away(), slot);
    ASSERT_EQ(CountRow(a, &Behavior_TimedMoveAway), 1);
    BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(Behavior_EntryParams(e), 5), 99.0f);
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_WORD_PARAMS>(e)->words[14], 1);
  }
  // A zero delay pushes nothing on either side.
  Behavior_GetReactionTiming()->player_delay = 0.0f;
  // The home side is used because its stacks still lack this row; the away players already hold
  // one from the call above.
  TeamAI_StartLosingTeamReactions(Home());
  EXPECT_EQ(CountRow(Slot(Home(), 1), &Behavior_TimedMoveAway), 0);
  Behavior_GetReactionTiming()->player_delay = 2.5f;
  TeamAI_StartWinningTeamReactions(Home());
  EXPECT_EQ(CountRow(Slot(Home(), 1), &Behavior_TimedMoveAway), 1);
  // The bench waits a random time under 1.5 s.
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  BEHAVIOR_ENTRY* wait = Behavior_FindEntry(bench, &Behavior_Wait);
  ASSERT_NE(wait, nullptr);
  EXPECT_GE(Behavior_GetWordFloat(Behavior_EntryParams(wait), 6), 100.0f);
  EXPECT_LT(Behavior_GetWordFloat(Behavior_EntryParams(wait), 6), 101.5f);
}

TEST_F(SEQUENCE_TEST, CoachDunkKeepsTheLaterSecondCoach) {
  Start();
  // The pool holds two second coaches: both join the home side.
  for (GAME_ACTOR* n = Actor_GetFirstActor(); n; n = n->next_actor)
    if (n->kind == ACTOR_KIND_SECOND_COACH) n->team = Home();
  match_fixture::SetMargin(12);
  TeamAI_SetCoachDunk(1, Home());
  // The bench player nearest the home coach dunks.
  GAME_ACTOR* coach = Actor_GetSideHead(ACTOR_KIND_COACH, 0);
  ASSERT_NE(coach, nullptr);
  ASSERT_EQ(coach->team, Home());
  GAME_ACTOR* near_bench = nullptr;
  int32_t i = 0;
  for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b), ++i) {
    // The distance shrinks by 50 per bench place: 500, 450, 400, then 350 for i = 3. Sharing the
    // coach's z leaves x as the only difference.
    b->physics->position[0] = coach->physics->position[0] + 500.0f - 50.0f * static_cast<float>(i);
    b->physics->position[2] = coach->physics->position[2];
    if (i == 3) near_bench = b;
  }
  // Bench 3 is 350 away; later ones are nearer, so put them far behind.
  i = 0;
  for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b), ++i)
    if (i > 3) b->physics->position[2] += 5000.0f;

  TeamAI_StartWinningTeamReactions(Home());
  const DEAD_BALL_CELEBRANTS* c = TeamAI_GetCelebrants();
  EXPECT_EQ(c->bench_celebrant, near_bench);
  EXPECT_EQ(c->coach_celebrant, coach);
  GAME_ACTOR* later = nullptr;
  int32_t home_second = 0;
  for (GAME_ACTOR* n = Actor_GetFirstActor(); n; n = n->next_actor) {
    if (n->kind != ACTOR_KIND_SECOND_COACH || n->team != Home()) continue;
    ++home_second;
    // Overwritten on each match, so it ends as the last second coach in actor order, the one the
    // celebrant record must hold.
    later = n;
    EXPECT_EQ(CountRow(n, &Behavior_CoachDunk), 1);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(Behavior_EntryParams(Behavior_FindEntry(n, &Behavior_CoachDunk)), 5), 103.0f);
  }
  // With a single second coach the check on the later one would prove nothing, so the count is
  // pinned too.
  EXPECT_EQ(home_second, 2);
  EXPECT_EQ(c->second_coach_celebrant, later);
  EXPECT_EQ(CountRow(near_bench, &Behavior_CoachDunk), 1);

  // Without a lead for the recorded team there is no dunk.
  match_fixture::SetMargin(-3);
  // The celebrants of the first call are still recorded at this point, so a null coach shows that
  // a new call clears them.
  TeamAI_StartWinningTeamReactions(Home());
  EXPECT_EQ(TeamAI_GetCelebrants()->coach_celebrant, nullptr);
  EXPECT_EQ(CountRow(coach, &Behavior_CoachGameEnd), 1);
}

}  // namespace dead_ball_sequence_test
