// The coached practice: lesson progress in the play lists and the user's
// practice block, the lesson drill's attempts, time and forwarders, the
// drill manager's step, conditions and pass scoring, the sequence's states
// and situations, the pass launch record, off-ball control and a drill row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/practice_sequence.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/practice_roles.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/drills/tutorial_lessons.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "gameplay/players/drills/sequence_hooks.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/practice/drill_manager.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_item_plays.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/sequence_screen.h"
#include "tests/support/match_fixture.h"

namespace practice_drills_test {

using match_fixture::MATCH_TEST;

// What the services saw.
struct SEEN {
  int32_t block[RULES_PRACTICE_BLOCK_WORDS] = {};
  bool user = false;
  std::vector<int32_t> results;
  std::vector<int32_t> attempts;
  std::vector<int32_t> events;
  std::vector<std::string> trace;
  std::vector<std::string> pushes;  // "actor handle:what"
  int32_t pair_answer = 1;
};
SEEN* seen = nullptr;

std::string Who(const GAME_ACTOR* a) { return std::to_string(Actor_GetCourtSlot(a)) + (a->team == Player_GetTeamGameRecord(0) ? "h" : "a"); }
void Note(const GAME_ACTOR* a, const std::string& what) { seen->pushes.push_back(Who(a) + ":" + what); }

RULES_PRACTICE_SERVICES Services() {
  RULES_PRACTICE_SERVICES s{};
  s.Behavior_PushRoleBehaviour = [](GAME_ACTOR* a, int32_t k, int32_t v) {
    Note(a, "m" + std::to_string(k) + (v ? "=" + std::to_string(v) : ""));
  };
  s.Behavior_PushPracticeIdle = [](GAME_ACTOR* a, const float p[4]) {
    Note(a, "idle@" + std::to_string(static_cast<int32_t>(p[2])));
  };
  s.Behavior_StopAndFace = [](GAME_ACTOR* a, int32_t x, int32_t y, int32_t z) {
    Note(a, "face" + std::to_string(x) + std::to_string(y) + std::to_string(z));
  };
  s.Behavior_PushDefenceReturn = [](GAME_ACTOR* a) { Note(a, "return"); };
  s.Behavior_PushIsolationSetup = [](GAME_ACTOR* a, int32_t) { Note(a, "iso"); };
  s.Behavior_PushPostUp = [](GAME_ACTOR* a) { Note(a, "post"); };
  s.Behavior_PushTalkingPhase = [](GAME_ACTOR* a) { Note(a, "talk"); };
  s.Behavior_PushResultsPhase = [](GAME_ACTOR* a) { Note(a, "results"); };
  s.Behavior_PushArrival = [](GAME_ACTOR* a) { Note(a, "arrive"); };
  s.Behavior_PushPostPosition = [](GAME_ACTOR* a, int32_t v) { Note(a, "postpos" + std::to_string(v)); };
  s.Behavior_PushDrillWait = [](GAME_ACTOR* a) { Note(a, "wait"); };
  s.Behavior_PushDrillStartMove = [](GAME_ACTOR* a) { Note(a, "startmove"); };
  s.Behavior_PushWaitAtSpot = [](GAME_ACTOR* a) { Note(a, "waitspot"); };
  s.GameType_IsStationFinished = [](int32_t station) { return station == 9 ? 1 : 0; };
  s.Presentation_PostPlayerWarpEvent = [] { seen->pushes.push_back("warp"); };
  s.Main_FadeInFromColour = [](uint32_t layer, uint32_t colour, float seconds) {
    seen->pushes.push_back("fade " + std::to_string(layer) + " " + std::to_string(colour) + " " +
                           std::to_string(static_cast<int32_t>(seconds * 100.0f)));
  };
  s.Rules_CopyLineupTargets = [](const RULES_SITUATION_RECORD* r, TEAM_GAME_RECORD* team, const RULES_SITUATION_RECORD*) {
    seen->pushes.push_back(std::string("copy ") + (r->ball ? "A" : "B") + (team == Player_GetTeamGameRecord(0) ? "h" : "a"));
  };
  s.MultiAnim_PairPlayers = [](GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag) {
    Note(a, "pair" + Who(b) + std::to_string(flag));
    return seen->pair_answer;
  };
  s.VelkoMenu_GetFirstUserSlot = [] { return seen->user ? seen->block : nullptr; };
  s.Overlay_OnDrillResult = [](int32_t passed) { seen->results.push_back(passed); };
  s.Overlay_OnDrillAttempt = [](int32_t made) { seen->attempts.push_back(made); };
  s.ScriptBind_RaiseGameEvent = [](int32_t e) { seen->events.push_back(e); };
  s.Player_OnSequenceStep = [](void*, int32_t from, int32_t to) {
    seen->trace.push_back(std::to_string(from) + ">" + std::to_string(to));
  };
  return s;
}

// Leaves no practice state behind.
struct PRACTICE_STATE {
  SEEN s;
  RULES_PLAY_ITEM items[RULES_PLAY_ROWS][4] = {};
  PRACTICE_STATE() {
    seen = &s;
    const RULES_PRACTICE_SERVICES services = Services();
    Rules_SetPracticeServices(&services);
    for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) Rules_SetPlayRowItems(row, items[row], 4);
  }
  ~PRACTICE_STATE() {
    Rules_ClearLessonDrill();
    Rules_SetTutorialPhase(0);
    GameType_ResetTutorialDrills();
    Rules_RestorePlayRows();
    Rules_SetPracticeServices(nullptr);
    Rules_SetPassLaunchServices(nullptr);
    Rules_ResetOffBallControl();
    Rules_RestoreSituationTables();
    Rules_ResetPracticeSequence();
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    seen = nullptr;
  }
};

uint32_t Flags(int32_t row, int32_t i) { return Rules_GetPlayItem(row, i)->flags; }

TEST(PracticeProgress, StoredProgressOpensRowsAndPlays) {
  struct CASE {
    const char* name;
    bool user;
    int32_t word0, selection1, mask0, mask1;
    uint32_t row0[4], row1[4];
    int32_t row1_selection;
  };
  const CASE cases[] = {
      // Only row 0 and its first play open.
      {"no stored progress", false, 0, 0, 0, 0, {0, 1, 1, 1}, {1, 1, 1, 1}, 1},
      {"word 0 clear", true, 0, 0, 0b11, 0, {0, 1, 1, 1}, {1, 1, 1, 1}, 1},
      // Plays 0 and 1 taken open play 2 only.
      {"two taken", true, 1, 1, 0b11, 0, {2, 2, 0, 1}, {1, 1, 1, 1}, 1},
      // A closed row keeps its reset bits whatever its mask says.
      {"closed row", true, 1, 1, 0, 0b1111, {0, 1, 1, 1}, {1, 1, 1, 1}, 1},
      // Row 1 open without plays taken: its first play opens.
      {"open row", true, 1, 0, 0, 0, {0, 1, 1, 1}, {0, 1, 1, 1}, 0},
      // Bits past the row's four plays name nothing.
      {"bits past the count", true, 1, 0, 0, static_cast<int32_t>(0xFFFFFFF0u), {0, 1, 1, 1}, {0, 1, 1, 1}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    PRACTICE_STATE st;
    st.s.user = c.user;
    st.s.block[0] = c.word0;
    for (int32_t row = 1; row < RULES_PLAY_ROWS; ++row) st.s.block[RULES_PROFILE_SELECTIONS + row] = 1;
    st.s.block[RULES_PROFILE_SELECTIONS + 1] = c.selection1;
    st.s.block[RULES_PROFILE_MASKS] = c.mask0;
    st.s.block[RULES_PROFILE_MASKS + 1] = c.mask1;
    Rules_ResetLessonProgress();
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(Flags(0, i), c.row0[i]) << "row 0 play " << i;
      EXPECT_EQ(Flags(1, i), c.row1[i]) << "row 1 play " << i;
    }
    EXPECT_EQ(Rules_GetPlaySelection(0), 0);
    EXPECT_EQ(Rules_GetPlaySelection(1), c.row1_selection);
    EXPECT_EQ(Rules_GetPlaySelection(2), 1);
  }
}

TEST(PracticeProgress, TakenPlaysRoundTripThroughTheProfile) {
  PRACTICE_STATE st;
  st.s.user = true;
  st.s.block[0] = 1;
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) st.s.block[RULES_PROFILE_SELECTIONS + row] = row > 2 ? 1 : 0;
  st.s.block[RULES_PROFILE_MASKS + 0] = 0b0111;
  st.s.block[RULES_PROFILE_MASKS + 2] = 0b0001;
  st.s.block[RULES_PROFILE_RESULTS + 2] = 250;
  int32_t stored[RULES_PRACTICE_BLOCK_WORDS];
  std::memcpy(stored, st.s.block, sizeof(stored));
  Rules_ResetLessonProgress();
  int32_t count = 0, taken = 0;
  Rules_CountTakenPlays(0, &count, &taken);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(Rules_GetPlayRowWord(2), 250);
  std::memset(st.s.block, 0, sizeof(st.s.block));
  std::memcpy(st.s.block + RULES_PROFILE_SELECTIONS, stored + RULES_PROFILE_SELECTIONS, 18 * sizeof(int32_t));
  Rules_StorePlayFlagsInProfile();
  EXPECT_EQ(0, std::memcmp(st.s.block, stored, sizeof(stored)));
  Rules_CountTakenPlays(9, &count, &taken);
  EXPECT_EQ(count, 0);
}

class PRACTICE_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    trainee_ = Slot(Home(), 1);
    trainee_->controller->user_slot = 0;
    GameTimer_SetRootSeconds(100.0f);
  }
  void TearDown() override {
    trainee_->controller->user_slot = -1;
    MATCH_TEST::TearDown();
  }
  // The lesson's drill started with a phase.
  TUTORIAL_MODE_BASE_DRILL_MANAGER* StartDrill(int32_t lesson = 2) {
    Rules_SetTutorialPhase(1);
    Rules_StartLessonDrill(lesson);
    return Rules_GetActiveDrill();
  }
  PRACTICE_STATE st_;
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(PRACTICE_MATCH, TheLastAttemptAgainstThePassScoreDecidesTheLesson) {
  // Lesson 0: fifteen attempts, pass score 2000.
  for (const int32_t last : {600, 599}) {
    SCOPED_TRACE(last);
    st_.s.user = true;
    st_.s.results.clear();
    Rules_ResetLessonProgress();
    StartDrill(0);
    GAMETYPE_DRILL_ATTEMPTS* attempts = Rules_GetTutorialAttempts();
    for (int32_t i = 0; i < 13; ++i) Rules_CountDrillAttempt(Rules_GetTutorialAttempts(), 100, 1);
    Rules_CountDrillAttempt(Rules_GetTutorialAttempts(), 500, 0);  // a failure adds nothing
    EXPECT_EQ(attempts->done, 0);
    Rules_CountDrillAttempt(Rules_GetTutorialAttempts(), last + 100, 1);
    EXPECT_EQ(attempts->done, 1);
    EXPECT_EQ(attempts->count, 0);
    EXPECT_EQ(Rules_GetPlayRowWord(0), 1400 + last);
    EXPECT_EQ(st_.s.block[RULES_PROFILE_RESULTS], 1400 + last);
    const bool passed = last == 600;
    EXPECT_EQ(st_.s.results, std::vector<int32_t>{passed ? 1 : 0});
    EXPECT_EQ(Rules_GetPlaySelection(1), passed ? 0 : 1);
    EXPECT_EQ(Rules_IsItemNew(Rules_GetPlayItem(1, 0)), passed ? 0 : 1);
    Rules_ClearLessonDrill();
  }
}

TEST_F(PRACTICE_MATCH, TimeLeftAndForwardersNeedARunningDrillWithAPhase) {
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = StartDrill(0);
  ASSERT_EQ(d, GameType_DrillByLesson(0));
  EXPECT_EQ(Rules_GetState()->drill_word, 1) << "a rules-code drill runs";
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  EXPECT_EQ(d->trainee, trainee_);
  EXPECT_EQ(d->phase, 0);
  GameTimer_SetRootSeconds(104.0f);
  EXPECT_FLOAT_EQ(Rules_GetDrillTimeLeft(), 6.0f);
  GameTimer_SetRootSeconds(112.0f);
  EXPECT_FLOAT_EQ(Rules_GetDrillTimeLeft(), 0.0f);
  // The made basket reaches the drill: its modifier is held.
  Rules_NotifyDrillMadeShot(trainee_, Ball_GetCurrentBall());
  EXPECT_EQ(d->objectives.modifier_count, 1);
  Rules_SetTutorialPhase(0);
  Rules_NotifyDrillMadeShot(trainee_, Ball_GetCurrentBall());
  Rules_NotifyDrillPass(trainee_, Slot(Home(), 2));
  Rules_NotifyDrillAction21(nullptr, trainee_, 1);
  EXPECT_EQ(d->objectives.modifier_count, 1);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  EXPECT_EQ(Rules_FinishLessonDrill(7), 7);
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  Rules_SetTutorialPhase(1);
  // A contact move of type 1 adds its modifier.
  Rules_NotifyDrillAction21(nullptr, trainee_, 1);
  EXPECT_EQ(d->objectives.modifier_count, 2);
  // A pass fails the shooting-move lesson's phase 0.
  Rules_NotifyDrillPass(trainee_, Slot(Home(), 2));
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  EXPECT_EQ(Rules_GetTutorialAttempts()->count, 1);
  Rules_ClearLessonDrill();
  EXPECT_EQ(Rules_GetActiveDrill(), nullptr);
  EXPECT_EQ(Rules_GetState()->drill_word, 0);
  EXPECT_EQ(d->trainee, nullptr);
  EXPECT_EQ(d->phase, -1);
}

TEST_F(PRACTICE_MATCH, ACatchByAnotherPlayerFailsThePassingLesson) {
  auto* d = static_cast<TUTORIALMODE_DRILL_PASSING*>(StartDrill(8));
  d->passer = trainee_;
  d->receiver = Slot(Home(), 2);
  Rules_NotifyDrillPassCaught(Slot(Away(), 1));
  EXPECT_EQ(d->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  EXPECT_EQ(Rules_GetTutorialAttempts()->count, 1);
  EXPECT_EQ(d->passer, nullptr);
}

TEST_F(PRACTICE_MATCH, TheHintFillsOnlyTheCallersWords) {
  RULES_PRACTICE_SERVICES s = Services();
  s.Player_IsReadyForSequence = [](GAME_ACTOR*) { return 1; };
  s.Player_FillSequenceHint = [](int32_t, GAME_ACTOR*, const void*, const void*, int32_t* out) {
    for (int32_t i = 0; i < RULES_SEQUENCE_HINT_WORDS; ++i) out[i] = 7;
  };
  Rules_SetPracticeServices(&s);
  st_.items[0][0].play = 1;
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->state = 3;
  c->row = 0;
  c->item_index = 0;
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  int32_t out[RULES_SEQUENCE_HINT_WORDS + 2];
  for (const int32_t words : {5, RULES_SEQUENCE_HINT_WORDS}) {
    std::fill(std::begin(out), std::end(out), -1);
    Rules_GetSequenceHint(out, words);
    for (int32_t i = 0; i < RULES_SEQUENCE_HINT_WORDS + 2; ++i) EXPECT_EQ(out[i], i < words ? 7 : -1) << words << " " << i;
  }
}

TEST_F(PRACTICE_MATCH, SituationsPlaceTheirPlayersOrNobody) {
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  for (const int32_t index : {22, -1}) {
    RULES_PLAY_ITEM item{};
    item.situation = index;
    const float x = trainee_->physics->position[0];
    EXPECT_EQ(Rules_SetUpPracticeSituation(c, &item), index);
    EXPECT_EQ(trainee_->physics->position[0], x);
    EXPECT_EQ(c->placed[0] + c->placed[1], 0);
  }
  // The pick-and-roll: two placed for the offence, three left unplaced.
  RULES_PLAY_ITEM item{};
  item.situation = 1;
  EXPECT_EQ(Rules_SetUpPracticeSituation(c, &item), 1);
  EXPECT_EQ(Rules_GetSituationA(1)->count, 2);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 3);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 3);
  EXPECT_EQ(c->placed[0], 2);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  EXPECT_FLOAT_EQ(Slot(Home(), 5)->physics->position[2], 853.44f * d);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Slot(Home(), 1));
  EXPECT_EQ(Rules_ArePlayEntriesReady(Rules_GetSituationA(1)), 1);
  trainee_->controller->user_slot = -1;
  EXPECT_EQ(Rules_ArePlayEntriesReady(Rules_GetSituationA(1)), 0);
}

// The shipped lessons: three plays a row naming the shipped situations;
// without stored progress only row 0's first play is open, and entering
// state 3 on it sets up the half-court set, five a side.
TEST_F(PRACTICE_MATCH, TheShippedLessonsOpenRowZeroAndSetUpItsFirstSituation) {
  Rules_RestorePlayRows();
  st_.s.user = false;
  Rules_ResetLessonProgress();
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) {
    ASSERT_EQ(Rules_GetPlayCount(row), 3) << row;
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Rules_GetPlayItem(row, i)->situation, i);
      EXPECT_NE(Rules_GetPlayItem(row, i)->play, 0);
      EXPECT_EQ(Rules_IsItemNew(Rules_GetPlayItem(row, i)), row == 0 && i == 0 ? 0 : 1) << row << " " << i;
    }
    EXPECT_EQ(Rules_GetPlaySelection(row), row == 0 ? 0 : 1);
  }
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->row = 0;
  c->item_index = 0;
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  Rules_SetPracticeSequenceState(c, 3);
  EXPECT_EQ(c->state, 3);
  EXPECT_EQ(c->item, Rules_GetPlayItem(0, 0));
  EXPECT_EQ(c->placed[0], 5);
  EXPECT_EQ(c->placed[1], 5);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces() + GameMode_GetAwayVacantPlaces(), 0);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Slot(Home(), 1));
  EXPECT_EQ(Rules_ArePlayEntriesReady(Rules_GetSituationA(0)), 1);
  // Each placed player's lesson counterpart is the other side's player of
  // his entry; a skipped actor's is the other team's first player.
  for (int32_t i = 0; i < 5; ++i) {
    GAME_ACTOR* attacker = Rules_GetSituationA(0)->entries[i].actor;
    GAME_ACTOR* defender = Rules_GetSituationB(0)->entries[i].actor;
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(Rules_GetLessonCounterpart(attacker), defender) << i;
    EXPECT_EQ(Rules_GetLessonCounterpart(defender), attacker) << i;
    EXPECT_EQ(Rules_GetDrillTarget(attacker), defender) << "the drill target is the counterpart " << i;
    EXPECT_EQ(Rules_FindPlayEntry(attacker, c->item, 0), i);
    EXPECT_EQ(Rules_FindPlayEntry(attacker, c->item, 1), -1) << "not an entry of the other side";
    EXPECT_EQ(Rules_FindPlayEntry(defender, c->item, 1), i);
  }
  EXPECT_EQ(Rules_FindPlayEntry(Slot(Home(), 1), nullptr, 0), -1);
  EXPECT_EQ(Rules_FindPlayEntry(Slot(Home(), 1), c->item, 2), -1);
  EXPECT_EQ(Rules_FindPlayEntry(nullptr, c->item, 0), -1);
  EXPECT_EQ(Rules_GetLessonCounterpart(nullptr), nullptr);
  GAME_ACTOR* skipped = Slot(Home(), 3);
  skipped->flags |= ACTOR_FLAG_SKIP;
  EXPECT_EQ(Rules_GetLessonCounterpart(skipped), Away()->first_player);
  skipped->flags &= ~ACTOR_FLAG_SKIP;
  // So is that of a player the sequence parked in the practice wait or idle.
  RULES_PRACTICE_SERVICES with_roles = Services();
  with_roles.Behavior_GetTopRoleMember = &Behavior_GetTopRoleMember;
  Rules_SetPracticeServices(&with_roles);
  for (const bool idle : {false, true}) {
    GAME_ACTOR* parked = nullptr;
    for (int32_t i = 0; i < 5 && !parked; ++i)
      if (Rules_GetSituationB(0)->entries[i].actor != Away()->first_player) parked = Rules_GetSituationA(0)->entries[i].actor;
    ASSERT_NE(parked, nullptr);
    const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (idle) Behavior_PushPracticeIdle(parked, point);
    else Behavior_PushPracticeWait(parked);
    EXPECT_EQ(Rules_GetLessonCounterpart(parked), Away()->first_player) << idle;
    Behavior_ClearStack(parked);
    EXPECT_NE(Rules_GetLessonCounterpart(parked), Away()->first_player) << idle;
  }
  c->item_index = -1;
  EXPECT_EQ(Rules_GetLessonCounterpart(Slot(Home(), 1)), nullptr) << "no current play";
  EXPECT_EQ(Rules_GetDrillTarget(Slot(Home(), 1)), Away()->first_player);
}

// A situation's players get a reset stack with the stand behaviour under
// the pushes of their role kinds; a matchup entry pairs its player with his
// nearest opponent (the other order when that fails); in the mentor's
// states 7 to 9 neither the role pushes nor the matchup happen.
TEST_F(PRACTICE_MATCH, SituationRolesPushTheirBehavioursAndMatchupsPair) {
  static const float kSpot[4] = {0.0f, 0.0f, 700.0f, 1.0f};
  static const float* const kList[] = {kSpot, nullptr};
  RULES_SITUATION_RECORD* a = Rules_GetSituationA(5);
  RULES_SITUATION_RECORD* b = Rules_GetSituationB(5);
  *a = RULES_SITUATION_RECORD{{}, 1, 5, {}, {}};
  *b = RULES_SITUATION_RECORD{{}, 0, 1, {}, {}};
  const int32_t roles[5] = {1, 2, 10, 16, 3};
  for (int32_t i = 0; i < 5; ++i) a->entries[i] = RULES_SITUATION_ENTRY{1 << i, 0, roles[i], 0.0f, kList, nullptr, 0};
  a->entries[0].flags = RULES_SITUATION_BALL | RULES_SITUATION_POST_UP;
  a->entries[2].flags = RULES_SITUATION_MATCHUP;
  // A post-up start asks the multi-actor code for its post move.
  static int32_t post_asks = 0;
  post_asks = 0;
  const PLAYER_POST_SERVICES saved_post = Player_GetPostServices();
  PLAYER_POST_SERVICES post = saved_post;
  post.MultiAnim_PickPostChoice = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t, int32_t, int32_t,
                                     int32_t) -> const MULTIANIM_POST_CHOICE* {
    ++post_asks;
    return nullptr;
  };
  Player_SetPostServices(&post);
  b->entries[0] = RULES_SITUATION_ENTRY{1, 0, 1, 180.0f, kList, nullptr, 0};
  Slot(Home(), 5)->controller->assist_flags = RULES_PRACTICE_ASSIST;
  RULES_PLAY_ITEM item{};
  item.situation = 5;
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  st_.s.pair_answer = 0;
  Rules_SetUpPracticeSituation(c, &item);
  EXPECT_EQ(st_.s.pushes,
            (std::vector<std::string>{"warp", "fade 0 4278190080 75", "3h:pair1a0", "1a:pair3h1", "1h:face111", "2h:m4",
                                      "2h:iso", "2h:m7", "3h:m10=63", "4h:post", "4h:m5=128", "1a:return", "copy Ah",
                                      "copy Ba"}));
  EXPECT_GT(post_asks, 0) << "the ball holder's post-up was tried";
  EXPECT_TRUE(Behavior_IsTopRow(Slot(Home(), 5), &Rules_PracticeStand)) << "role 3: the stand behaviour only";
  EXPECT_EQ(Slot(Home(), 5)->controller->assist_flags & RULES_PRACTICE_ASSIST, 0u);
  // The mentor's talking state sets the situation up again without them.
  st_.s.pushes.clear();
  c->row = 0;
  c->item_index = 0;
  RULES_PLAY_ITEM* row_item = Rules_GetPlayItem(0, 0);
  row_item->situation = 5;
  post_asks = 0;
  Rules_SetPracticeSequenceState(c, 7);
  for (const std::string& p : st_.s.pushes) EXPECT_EQ(p.find("pair"), std::string::npos) << p;
  EXPECT_EQ(post_asks, 0) << "no post-up in the mentor's states";
  Player_SetPostServices(&saved_post);
  EXPECT_EQ(std::count(st_.s.pushes.begin(), st_.s.pushes.end(), "2h:iso"), 0);
  EXPECT_EQ(st_.s.pushes.back(), Who(Rules_PickBestPlayer(Away(), 0x1f)) + ":talk");
  Rules_RestoreSituationTables();
}

// The sequence's reset: active players stand, skipped ones wait (members
// 12 and 7) unless already waiting; the user's player without assists gets
// assist bit 24 and lets go of his controls. The demonstration then sends
// the play player to wait and the mentor to idle at his first spot.
TEST_F(PRACTICE_MATCH, TheSequenceResetAndTheMentorsDemonstration) {
  GAME_ACTOR* bench = Slot(Away(), 4);
  bench->flags |= ACTOR_FLAG_SKIP;
  trainee_->controller->assist_flags = 0;
  trainee_->controller->stick_magnitude = 1.0f;
  trainee_->controller->buttons = 0x5;
  Rules_ResetSequenceBehaviours();
  EXPECT_EQ(st_.s.pushes, (std::vector<std::string>{"4a:m12", "4a:m7"}));
  EXPECT_TRUE(Behavior_IsTopRow(Slot(Home(), 2), &Rules_PracticeStand));
  EXPECT_EQ(trainee_->controller->assist_flags, RULES_PRACTICE_ASSIST);
  EXPECT_EQ(trainee_->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(trainee_->controller->buttons, 0u);
  bench->flags &= ~ACTOR_FLAG_SKIP;
  st_.s.pushes.clear();
  Rules_RestorePlayRows();
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->row = 0;
  c->item_index = 0;
  Rules_SetUpPracticeSituation(c, Rules_GetPlayItem(0, 0));
  st_.s.pushes.clear();
  // The play player of play 0 (the isolation) is the second team's; he has
  // no spot on the offence's side, so the mentor idles at centre court.
  Rules_StartMentorDemonstration(0, 0);
  GAME_ACTOR* play_player = Rules_GetPlayPlayerDefault(0, 0);
  ASSERT_NE(play_player, nullptr);
  EXPECT_EQ(play_player->team, Away());
  EXPECT_EQ(st_.s.pushes, (std::vector<std::string>{Who(play_player) + ":m12",
                                                    Who(Rules_PickBestPlayer(Away(), 0x1f)) + ":idle@0"}));
  // A play player of the offence's side gives the mentor his first spot.
  st_.s.pushes.clear();
  RULES_SITUATION_RECORD* a = Rules_GetSituationA(0);
  a->entries[1].actor = play_player;
  Rules_StartMentorDemonstration(0, 0);
  const int32_t z = static_cast<int32_t>(914.4f * static_cast<float>(Actor_GetAttackDirection(Home())));
  EXPECT_EQ(st_.s.pushes.back(), Who(Rules_PickBestPlayer(Away(), 0x1f)) + ":idle@" + std::to_string(z));
}

// A situation's fresh start: the ball goes, stacks go back to their base
// (a pinned top stays), every stack gets the AI mark, nobody is placed.
TEST_F(PRACTICE_MATCH, TheStackResetReleasesTheBallAndKeepsAPinnedTop) {
  static const BEHAVIOR_DESC kRow = {[](GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }, nullptr, 0, &kRow};
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  GAME_ACTOR* busy = Slot(Home(), 2);
  GAME_ACTOR* pinned = Slot(Home(), 3);
  Behavior_ClearStack(busy);
  Behavior_Push(busy, &kRow);
  Behavior_Push(busy, &kRow);
  Behavior_ClearStack(pinned);
  Behavior_Push(pinned, &Rules_PracticeStand);
  Behavior_Push(pinned, &kRow);
  pinned->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  Ball_PracticeResetStacks();
  EXPECT_EQ(Ball_GetCurrentBall()->holder, nullptr);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 8);
  EXPECT_EQ(busy->behavior_stack->count, 0);
  EXPECT_EQ(pinned->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(pinned, &kRow));
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    EXPECT_NE(a->behavior_stack->flags & BEHAVIOR_STACK_FLAG0, 0u);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 5);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 5);
  pinned->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
  Behavior_ClearStack(pinned);
}

TEST(PracticeSituations, FacingRoundsAndTurnsByTheAttackDirection) {
  EXPECT_EQ(Rules_GetSituationFacing(90.0f, -1), (0x4000 + 0x8000 + 0x8000) & 0xFFFF);
  EXPECT_EQ(Rules_GetSituationFacing(90.0f, 1), 0x4000 + 0x8000);
  // Half away from zero: 0.5 units up, -0.5 down.
  EXPECT_EQ(Rules_GetSituationFacing(0.5f * 360.0f / 65536.0f, 1), 0x8001);
  EXPECT_EQ(Rules_GetSituationFacing(-0.5f * 360.0f / 65536.0f, 1), 0x7FFF);
}

TEST_F(PRACTICE_MATCH, TheSequenceStatesRunInOrder) {
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  // State 3 without a handler drops to 0.
  Rules_SetPracticeSequenceState(c, 3);
  EXPECT_EQ(c->state, 0);
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  for (const int32_t s : {1, 3, 5, 6}) Rules_SetPracticeSequenceState(c, s);
  // State 6 runs the lesson's drill with the tutorial phase on.
  EXPECT_EQ(Rules_GetActiveDrill(), GameType_DrillByLesson(0));
  EXPECT_EQ(Rules_GetTutorialPhase(), 1);
  EXPECT_EQ(GameType_DrillByLesson(0)->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  for (const int32_t s : {7, 8, 9}) Rules_SetPracticeSequenceState(c, s);
  EXPECT_EQ(st_.s.trace, (std::vector<std::string>{"0>3", "3>0", "0>1", "1>3", "3>5", "5>6", "6>7", "7>8", "8>9"}));
  EXPECT_EQ(st_.s.events, (std::vector<int32_t>{255, 249, 251, 253}));
  EXPECT_EQ(c->previous_state, 8);
  EXPECT_EQ(c->remembered_state, 1);
  // Leaving state 6 left the lesson: no drill, no phase, the attempt stopped.
  EXPECT_EQ(Rules_GetActiveDrill(), nullptr);
  EXPECT_EQ(Rules_GetTutorialPhase(), 0);
  EXPECT_EQ(GameType_DrillByLesson(0)->attempt_state, TUTORIAL_ATTEMPT_IDLE);
}

// The player code's side of the sequence: leaving a state runs the drill
// flow's exit actions, so a move-drill attempt ends with state 3 and the
// mentor's states raise their leave events after their start events.
TEST_F(PRACTICE_MATCH, LeavingAStateEndsItsMoveDrillAndTheMentorsStatesTheirEvents) {
  RULES_PRACTICE_SERVICES s = Services();
  s.Player_OnSequenceStep = &Player_OnSequenceStep;
  Rules_SetPracticeServices(&s);
  PLAYER_DRILL_SERVICES drill{};
  drill.ScriptBind_RaiseGameEvent = [](int32_t e) { seen->events.push_back(e); };
  Player_SetDrillServices(&drill);
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  Rules_SetPracticeSequenceState(c, 3);
  MoveDrillTracker* tracker = Player_GetMoveDrillTracker();
  tracker->actor = trainee_;
  tracker->mode = MOVE_DRILL_MODE_FIXED;
  Rules_SetPracticeSequenceState(c, 5);
  EXPECT_EQ(tracker->mode, MOVE_DRILL_MODE_OFF);
  for (const int32_t state : {7, 8, 9, 0}) Rules_SetPracticeSequenceState(c, state);
  EXPECT_EQ(st_.s.events, (std::vector<int32_t>{249, 250, 251, 252, 253, 254}));
  Player_SetDrillServices(nullptr);
  Player_ClearMoveDrillTracker();
}

// Ready: on court with a ball and free to act; busy: locked or in a move
// drill. The hint shows a step record's step, or the handler's control now.
TEST_F(PRACTICE_MATCH, TheReadinessTestsAndTheStepHint) {
  struct CASE {
    bool ball, locked, skipped, tracked;
    int32_t ready, busy;
  };
  const CASE cases[] = {{true, false, false, false, 1, 0}, {false, false, false, false, 0, 0},
                        {true, true, false, false, 0, 1},  {true, false, true, false, 0, 0},
                        {true, false, false, true, 0, 1}};
  for (const CASE& k : cases) {
    Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
    if (k.ball) Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
    trainee_->anim_state->state_flags = k.locked ? ANIM_STATE_MOVE_LOCK : 0u;
    if (k.skipped) trainee_->flags |= ACTOR_FLAG_SKIP;
    else trainee_->flags &= ~ACTOR_FLAG_SKIP;
    Player_GetMoveDrillTracker()->actor = k.tracked ? trainee_ : nullptr;
    Player_GetMoveDrillTracker()->mode = k.tracked ? MOVE_DRILL_MODE_FIXED : MOVE_DRILL_MODE_OFF;
    EXPECT_EQ(Player_IsReadyForSequence(trainee_), k.ready) << k.ball << k.locked << k.skipped << k.tracked;
    EXPECT_EQ(Player_IsBusyForSequence(trainee_), k.busy) << k.ball << k.locked << k.skipped << k.tracked;
  }
  trainee_->flags &= ~ACTOR_FLAG_SKIP;
  trainee_->anim_state->state_flags = 0;
  Player_ClearMoveDrillTracker();
  EXPECT_EQ(Player_IsReadyForSequence(nullptr), 0);
  MoveDrillResult step{};
  step.group_index = 2;
  step.failure_code = 5;
  step.required.stick1_magnitude = 0.75f;
  step.required.action_count = 1;
  step.required.actions[0] = 9;
  int32_t hint[PLAYER_SEQUENCE_HINT_WORDS];
  std::memset(hint, 0x55, sizeof(hint));
  Player_FillSequenceHint(1, trainee_, nullptr, &step, hint);
  EXPECT_EQ(hint[PLAYER_HINT_READY], 1);
  EXPECT_EQ(hint[PLAYER_HINT_SLOT], 1);
  EXPECT_EQ(hint[PLAYER_HINT_GROUP], 2);
  EXPECT_EQ(hint[PLAYER_HINT_FAILURE], 5);
  EXPECT_EQ(0, std::memcmp(&hint[PLAYER_HINT_CONTROL], &step.required, sizeof(step.required)));
  EXPECT_EQ(hint[PLAYER_SEQUENCE_HINT_WORDS - 1], 0);
  Player_FillSequenceHint(0, nullptr, nullptr, &step, hint);
  for (const int32_t w : hint) EXPECT_EQ(w, 0);
}

// The sequence's own update with the overlay's sequence screen the shell
// installs: the step to 5 needs a player of the offence who passes the
// state's test, 5 returns after 2 s unless paused, 7..9 hand over after
// 5.5 s.
struct SEQUENCE_OVERLAY {
  SEQUENCE_OVERLAY() {
    BALL_SEQUENCE_OVERLAY_SERVICES o{};
    o.Overlay_RestartSequence = &Overlay_RestartSequence;
    o.Overlay_IsSequencePaused = &Overlay_IsSequencePaused;
    o.Overlay_ContinueSequence = &Overlay_ContinueSequence;
    o.Overlay_ShowSequenceResult = &Overlay_ShowSequenceResult;
    o.Overlay_EndSequence = &Overlay_EndSequence;
    Ball_SetSequenceOverlayServices(&o);
    Overlay_ResetSequenceScreen();
  }
  ~SEQUENCE_OVERLAY() {
    Ball_SetSequenceOverlayServices(nullptr);
    Overlay_ResetSequenceScreen();
  }
};
GAME_ACTOR* g_ready = nullptr;

TEST_F(PRACTICE_MATCH, TheSequenceUpdateWaitsForAReadyPlayerThenReturnsAfterTwoSeconds) {
  SEQUENCE_OVERLAY overlay;
  RULES_PRACTICE_SERVICES s = Services();
  s.Player_IsReadyForSequence = [](GAME_ACTOR* p) { return p == g_ready ? 1 : 0; };
  s.Player_IsBusyForSequence = [](GAME_ACTOR* p) { return p != g_ready ? 1 : 0; };
  Rules_SetPracticeServices(&s);
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  g_ready = nullptr;
  Rules_SetPracticeSequenceState(c, 3);
  c->replay = 1;
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 3) << "nobody is ready";
  EXPECT_EQ(c->replay, 1);
  g_ready = Slot(Home(), 3);
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 5);
  EXPECT_EQ(c->remembered_state, 3);
  // The replay restarts the overlay's sequence once.
  EXPECT_EQ(c->replay, 0);
  EXPECT_EQ(Overlay_GetSequenceScreen()->state, 1);
  GameTimer_SetRootSeconds(101.9f);
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 5);
  Overlay_GetSequenceScreen()->paused = 1;
  GameTimer_SetRootSeconds(102.0f);
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 5) << "paused";
  Overlay_GetSequenceScreen()->paused = 0;
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 3);
  // State 4 goes on with a player who is not busy; after 2 s the overlay
  // continues (its screen in state 8), the sequence stays in 5.
  Rules_SetPracticeSequenceState(c, 4);
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 5);
  EXPECT_EQ(c->remembered_state, 4);
  Overlay_GetSequenceScreen()->state = 8;
  GameTimer_SetRootSeconds(104.0f);
  Ball_UpdatePracticeSequence(c);
  EXPECT_EQ(c->state, 5);
  EXPECT_EQ(Overlay_GetSequenceScreen()->state, 9);
  EXPECT_EQ(st_.s.trace, (std::vector<std::string>{"0>3", "3>5", "5>3", "3>4", "4>5"}));
  g_ready = nullptr;
}

TEST_F(PRACTICE_MATCH, TheOverlayTakesStatesSevenToNineOnlyAfterFiveAndAHalfSeconds) {
  SEQUENCE_OVERLAY overlay;
  struct CASE {
    int32_t state, screen;
    int32_t advance, next_screen;  // after 5.5 s
  };
  const CASE cases[] = {{7, 4, 1, 4}, {7, 6, 0, 6}, {8, 2, 0, 3}, {9, 10, 1, 10}, {9, 8, 0, 8}};
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  for (const CASE& k : cases) {
    GameTimer_SetRootSeconds(100.0f);
    Rules_SetPracticeSequenceState(c, k.state);
    Overlay_ResetSequenceScreen();
    Overlay_GetSequenceScreen()->state = k.screen;
    GameTimer_SetRootSeconds(105.49f);
    Ball_UpdatePracticeSequence(c);
    EXPECT_EQ(Overlay_GetSequenceScreen()->state, k.screen) << k.state;
    EXPECT_EQ(Overlay_GetSequenceScreen()->advance, 0) << k.state;
    GameTimer_SetRootSeconds(105.5f);
    Ball_UpdatePracticeSequence(c);
    EXPECT_EQ(Overlay_GetSequenceScreen()->state, k.next_screen) << k.state << " " << k.screen;
    EXPECT_EQ(Overlay_GetSequenceScreen()->advance, k.advance) << k.state << " " << k.screen;
    EXPECT_EQ(c->state, k.state);
  }
}

TEST_F(PRACTICE_MATCH, TheSequenceTidiesAReadyHandlerAndReleasesSkippedHolders) {
  struct CASE {
    int32_t state;
    uint32_t flags;
    int32_t locked, category;
    bool cleared;
  };
  static const ANIM_STATE_DESC kPost = {0x24000000u};
  static const ANIM_STATE_DESC kOther = {0x02000000u};
  const CASE cases[] = {
      {1, 0x40u | 0x3c0u | 0x80000000u, 0, 2, true}, {1, 0x60u | 0x100u, 0, 2, false}, {1, 0x100u, 0, 2, false},
      {1, 0x40u | 0x100u, 1, 0x24, false},           {3, 0x40u | 0x100u, 1, 0x24, true}, {3, 0x40u | 0x100u, 1, 2, false},
      {2, 0x40u | 0x100u, 0, 2, false},
  };
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  ANIM_STATE* a = trainee_->anim_state;
  const ANIM_STATE_DESC* desc = a->desc;
  for (const CASE& k : cases) {
    c->state = k.state;
    a->flag_word1 = k.flags;
    a->flag_word2 = 0x3e0u;
    a->state_flags = k.locked ? ANIM_STATE_MOVE_LOCK : 0u;
    a->desc = k.category == 0x24 ? &kPost : &kOther;
    Ball_UpdatePracticeSequence(c);
    EXPECT_EQ(a->flag_word1, k.cleared ? (k.flags & ~0x800003e0u) : k.flags) << k.state << " " << k.flags;
    EXPECT_EQ(a->flag_word2, 0x3e0u);
  }
  a->desc = desc;
  a->flag_word1 = a->flag_word2 = a->state_flags = 0;
  // A ball held by a skipped actor goes out of play; the user's player keeps
  // his stick.
  c->state = 2;
  trainee_->flags |= ACTOR_FLAG_SKIP;
  trainee_->controller->mode = 0;
  Ball_UpdatePracticeSequenceAndBalls(c);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, nullptr);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 8);
  EXPECT_EQ(trainee_->controller->mode & 0x800, 0);
  trainee_->flags &= ~ACTOR_FLAG_SKIP;
  Ball_UpdatePracticeSequenceAndBalls(c);
  EXPECT_EQ(trainee_->controller->mode & 0x800, 0x800);
}

TEST_F(PRACTICE_MATCH, TheNearestOffencePlayerToTheBallWhoPassesTheTest) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, 1200.0f, 0.0f);
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Away(), 1));
  Place(Slot(Away(), 1), 0.0f, d * 300.0f);
  Place(Slot(Home(), 2), 0.0f, d * 500.0f);
  Place(Slot(Home(), 4), 0.0f, d * 450.0f);
  EXPECT_EQ(Actor_GetNearestOffenceHandler(nullptr), Slot(Home(), 4)) << "the holder is not on the offence";
  g_ready = Slot(Home(), 2);
  EXPECT_EQ(Actor_GetNearestOffenceHandler([](GAME_ACTOR* p) { return p == g_ready ? 1 : 0; }), Slot(Home(), 2));
  EXPECT_EQ(Actor_GetNearestOffenceHandler([](GAME_ACTOR*) { return 0; }), nullptr);
  Rules_GetState()->offence = nullptr;
  EXPECT_EQ(Actor_GetNearestOffenceHandler(nullptr), nullptr);
  g_ready = nullptr;
}

TEST_F(PRACTICE_MATCH, AForwardPassNeedsTheGapAndTheDefenderNearAwardsChannel36) {
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  const float basket = 1274.445f * d;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 3000.0f, -3000.0f);
  for (const float apart : {350.0f, 300.0f}) {
    SCOPED_TRACE(apart);
    Rules_GetPassRecord()->forward_passer = nullptr;
    Place(receiver, 0.0f, basket - 450.0f * d);
    Place(trainee_, 0.0f, basket - (450.0f + apart) * d);
    EXPECT_EQ(Rules_OnPassLaunched(trainee_, receiver, 0, 0.6f), 1);
    EXPECT_EQ(Rules_GetPassRecord()->forward_passer, apart > 304.8f ? trainee_ : nullptr);
    EXPECT_EQ(Rules_GetPassRecord()->catcher, receiver);
  }
  EXPECT_EQ(Rules_OnPassLaunched(nullptr, receiver, 0, 0.6f), 0);
  // From a category-0x1e state: the defender nearer the basket within
  // 182.88 of the passer earns channel 36.
  static const ANIM_STATE_DESC kSweep = {0x1E000000u};
  GAME_ACTOR* defender = Slot(Away(), 3);
  defender->controller->user_slot = 1;
  trainee_->anim_state->desc = &kSweep;
  // Weight 1 on every channel of every player type.
  std::vector<uint8_t> weights(8 + RULES_CHANNEL_WEIGHTS_BYTES, 0);
  const uint32_t head[2] = {static_cast<uint32_t>(weights.size()), 5};  // rows at 8
  std::memcpy(weights.data(), head, sizeof(head));
  for (size_t i = 8; i + 4 <= weights.size(); i += 4) {
    const float one = 1.0f;
    std::memcpy(weights.data() + i, &one, 4);
  }
  Rules_StartPlayerChannels();
  ASSERT_EQ(Rules_SetChannelWeights(weights.data(), static_cast<uint32_t>(weights.size())), 1);
  for (const float gap : {150.0f, 190.0f}) {
    SCOPED_TRACE(gap);
    Place(trainee_, 0.0f, basket - 800.0f * d);
    Place(defender, 0.0f, basket - (800.0f - gap) * d);
    float sum = 0.0f;
    int32_t before = 0, after = 0;
    Rules_GetChannelEntry(1, RULES_PASS_CHANNEL, &sum, &before, nullptr);
    Rules_OnPassLaunched(trainee_, receiver, 0, 0.6f);
    Rules_GetChannelEntry(1, RULES_PASS_CHANNEL, &sum, &after, nullptr);
    EXPECT_EQ(after - before, gap < 182.88f ? 1 : 0);
  }
  defender->controller->user_slot = -1;
  Rules_SetChannelWeights(nullptr, 0);
  Rules_ResetChannels();
}

TEST_F(PRACTICE_MATCH, AroundTheWorldPassesToAnOpenSpotOnly) {
  GAME_ACTOR* defender = Slot(Away(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), defender);
  ChallengeRecord* drill = GameType_GetDrillRecord();
  const ChallengeRecord saved = *drill;
  (*drill)[CHALLENGE_WORD_KIND] = RULES_DRILL_KIND_AROUND_THE_WORLD;
  for (int32_t i = 0; i < RULES_DRILL_SPOTS; ++i) (*drill)[CHALLENGE_WORD_COUNTERS + i] = 3;
  // The drill scratch as the challenge's start leaves it (another drill's
  // test may have used the shared block): no pass made, no receiver.
  std::memset(CourtEval_GetDrillScratch(), 0, DRILL_SCRATCH_WORDS * sizeof(int32_t));
  defender->controller->stick_magnitude = 1.0f;
  const int32_t level = defender->behavior_stack->count;
  EXPECT_EQ(Rules_UpdateAroundTheWorldDefender(defender, nullptr), RULES_DRILL_ROW_DONE);
  EXPECT_EQ(defender->behavior_stack->count, level);
  EXPECT_EQ(defender->controller->stick_magnitude, 0.0f);
  // One open spot: the pass goes to the player of its court slot, once.
  (*drill)[CHALLENGE_WORD_COUNTERS + 3] = 2;
  for (int32_t run = 0; run < 2; ++run) {
    EXPECT_EQ(Rules_UpdateAroundTheWorldDefender(defender, nullptr), RULES_DRILL_ROW_DONE);
    ASSERT_EQ(defender->behavior_stack->count, level + 1);
  }
  ASSERT_TRUE(Behavior_IsTopRow(defender, &Behavior_PassBall));
  auto* pass = Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(Behavior_GetTop(defender));
  EXPECT_EQ(static_cast<GAME_ACTOR*>(pass->receiver), Slot(Home(), 4));
  // Another drill kind: the stick is released and nothing more.
  Behavior_ClearStack(defender);
  (*drill)[CHALLENGE_WORD_KIND] = RULES_DRILL_KIND_SIGN_OUT;
  defender->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Rules_UpdateAroundTheWorldDefender(defender, nullptr), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(defender->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(defender->behavior_stack->count, level);
  *drill = saved;
}

// A drive with the stick: ball, speed, a heading near his facing and his
// way to the basket, and the stick pushed.
TEST_F(PRACTICE_MATCH, ADriveNeedsTheBallTheSpeedTheHeadingsAndTheStick) {
  GAME_ACTOR* p = Slot(Home(), 2);
  Place(p, 0.0f, 0.0f);
  const int32_t toward = Rules_GetAngleToBasket(p);
  struct CASE {
    const char* what;
    bool ball;
    float speed;
    int32_t facing_off;
    int32_t heading_off;
    float stick;
    int32_t driving;
  };
  const CASE cases[] = {
      {"a drive", true, 400.0f, 0, 0, 0.9f, 1},
      {"at the least speed and stick", true, 365.76f, 0, 0, 0.8f, 1},
      {"near 45 degrees off both", true, 400.0f, -8100, 8100, 0.9f, 1},
      {"without the ball", false, 400.0f, 0, 0, 0.9f, 0},
      {"too slow", true, 360.0f, 0, 0, 0.9f, 0},
      {"facing away", true, 400.0f, 9000, 0, 0.9f, 0},
      {"away from the basket", true, 400.0f, 0, 0x8000, 0.9f, 0},
      {"a light stick", true, 400.0f, 0, 0, 0.7f, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (c.ball) Ball_AttachToActor(ball, p);
    else if (ball->holder == p) Ball_ReleaseFromHolder(ball, 7);
    const int32_t heading = (toward + c.heading_off) & 0xFFFF;
    float s = 0.0f, co = 1.0f;
    Util_AngleSinCos(heading, &s, &co);
    p->physics->velocity[0] = s * c.speed;
    p->physics->velocity[2] = co * c.speed;
    p->physics->facing = (heading + c.facing_off) & 0xFFFF;
    p->controller->stick_magnitude = c.stick;
    EXPECT_EQ(Rules_IsDrivingWithStick(p), c.driving);
  }
  p->physics->velocity[0] = p->physics->velocity[2] = 0.0f;
  p->controller->stick_magnitude = 0.0f;
}

// On the stack a done row leaves and the pass it pushed is thrown; the
// SIGN_OUT defender closes out beneath his pass-out.
TEST_F(PRACTICE_MATCH, CloseoutDefendersLeaveTheirPassOutOnTheStack) {
  GAME_ACTOR* defender = Slot(Away(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), defender);
  ChallengeRecord* drill = GameType_GetDrillRecord();
  const ChallengeRecord saved = *drill;
  for (int32_t i = 0; i < RULES_DRILL_SPOTS; ++i) (*drill)[CHALLENGE_WORD_COUNTERS + i] = i == 1 ? 0 : 3;
  std::memset(CourtEval_GetDrillScratch(), 0, DRILL_SCRATCH_WORDS * sizeof(int32_t));
  for (const int32_t kind : {RULES_DRILL_KIND_AROUND_THE_WORLD, RULES_DRILL_KIND_SIGN_OUT}) {
    SCOPED_TRACE(kind);
    (*drill)[CHALLENGE_WORD_KIND] = kind;
    Behavior_ClearStack(defender);
    const int32_t level = defender->behavior_stack->count;
    defender->controller->buttons = 0xFFu;
    Behavior_Push(defender, kind == RULES_DRILL_KIND_SIGN_OUT ? &Rules_SignOutDefender : &Rules_AroundTheWorldDefender);
    Behavior_RunStack(defender);
    const BEHAVIOR_STACK* st = defender->behavior_stack;
    EXPECT_EQ(Behavior_FindEntry(defender, &Rules_SignOutDefender), nullptr);
    EXPECT_EQ(Behavior_FindEntry(defender, &Rules_AroundTheWorldDefender), nullptr);
    ASSERT_TRUE(Behavior_IsTopRow(defender, &Behavior_PassBall));
    EXPECT_EQ(static_cast<GAME_ACTOR*>(Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(Behavior_GetTop(defender))->receiver),
              Slot(Home(), 2));
    if (kind == RULES_DRILL_KIND_SIGN_OUT) {
      ASSERT_EQ(st->count, level + 2);
      EXPECT_EQ(st->entries[st->count - 2].row, &BEHAVIOR_DRILL_GUARD_CONTEST);
      EXPECT_EQ(defender->controller->buttons & RULES_SIGN_OUT_MOVE_BITS, 0u) << "a computer defender";
    } else {
      EXPECT_EQ(st->count, level + 1);
    }
  }
  // Every spot full: nothing pushed, the stick released.
  for (int32_t i = 0; i < RULES_DRILL_SPOTS; ++i) (*drill)[CHALLENGE_WORD_COUNTERS + i] = 3;
  Behavior_ClearStack(defender);
  defender->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Rules_UpdateSignOutDefender(defender, nullptr), RULES_DRILL_ROW_DONE);
  EXPECT_EQ(Behavior_FindEntry(defender, &Behavior_PassBall), nullptr);
  EXPECT_EQ(defender->controller->stick_magnitude, 0.0f);
  // Another kind: the stick is released and nothing more.
  (*drill)[CHALLENGE_WORD_KIND] = RULES_DRILL_KIND_AROUND_THE_WORLD;
  defender->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Rules_UpdateSignOutDefender(defender, nullptr), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(defender->controller->stick_magnitude, 0.0f);
  Behavior_ClearStack(defender);
  *drill = saved;
}

// The drill rows' answers to the ball: a free ball is chased, a shot in
// flight gets the stop-and-face; the move-to-spot row arrives within 15.24,
// the line-up's holder ends with action 1, the receiver's pass result
// chooses his action, the rebound row's holder keeps the ball.
TEST_F(PRACTICE_MATCH, DrillRowsAnswerTheBallAndTheirOwnTargets) {
  GAME_ACTOR* p = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_DRILL_SPOT_PARAMS spot{{100.0f, 0.0f, 200.0f, 1.0f}, 1000.0f};
  struct CASE {
    int32_t state, result;
    const char* push;  // "" none
  } cases[] = {{3, RULES_DRILL_ROW_DONE, "2h:face011"}, {4, RULES_DRILL_ROW_DONE, "2h:face011"},
               {6, RULES_DRILL_ROW_CONTINUE, ""}};
  for (const CASE& c : cases) {
    st_.s.pushes.clear();
    ball->state = c.state;
    Place(p, 500.0f, 500.0f);
    EXPECT_EQ(Rules_UpdateDrillMoveToSpot(p, &spot), c.result) << c.state;
    EXPECT_EQ(st_.s.pushes, c.push[0] ? std::vector<std::string>{c.push} : std::vector<std::string>{}) << c.state;
  }
  ball->state = 7;  // loose: chased (his stack gets the chase)
  const int32_t level = p->behavior_stack->count;
  EXPECT_EQ(Rules_UpdateDrillMoveToSpot(p, &spot), RULES_DRILL_ROW_DONE);
  EXPECT_GT(p->behavior_stack->count, level);
  Behavior_ClearStack(p);
  ball->state = 6;
  Place(p, 110.0f, 200.0f);
  p->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Rules_UpdateDrillMoveToSpot(p, &spot), RULES_DRILL_ROW_ARRIVED);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
  spot.deadline = 50.0f;  // the clock reads 100
  Place(p, 500.0f, 500.0f);
  p->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Rules_UpdateDrillMoveToSpot(p, &spot), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f) << "past the deadline he stands";
  // The line-up: the holder asks for action 1 and is done; another steers
  // to the centre line.
  Ball_AttachToActor(ball, p);
  EXPECT_EQ(Rules_UpdateDrillLineUp(p, nullptr), RULES_DRILL_ROW_DONE);
  EXPECT_EQ(p->controller->requested_move, RULES_DRILL_ACTION_LINED_UP);
  GAME_ACTOR* q = Slot(Home(), 3);
  Place(q, 0.0f, 0.0f);
  EXPECT_EQ(Rules_UpdateDrillLineUp(q, nullptr), RULES_DRILL_ROW_CONTINUE);
  EXPECT_GT(q->controller->stick_magnitude, 0.0f);
  // The rebound row with the ball held: the holder keeps it, a team-mate
  // stops and faces, an opponent does neither; every stick is released.
  st_.s.pushes.clear();
  EXPECT_EQ(Rules_UpdateDrillRebound(q, nullptr), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(Rules_UpdateDrillRebound(Slot(Away(), 1), nullptr), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(st_.s.pushes, std::vector<std::string>{"3h:face111"});
  EXPECT_EQ(q->controller->stick_magnitude, 0.0f);
  // The receiver: result 3 asks for action 42, 1 for 43; both pop.
  for (const auto& [result, action] : {std::pair{3, RULES_DRILL_ACTION_CAUGHT}, std::pair{1, RULES_DRILL_ACTION_MISSED}}) {
    RULES_DRILL_RECEIVE_PARAMS r{};
    r.receiver = q;
    r.pass_result = result;
    EXPECT_EQ(Rules_UpdateDrillReceiveBall(q, &r), RULES_DRILL_ROW_DONE);
    EXPECT_EQ(q->controller->requested_move, action);
  }
  // The return row: the holder is steered to the point moved 601.98 toward
  // the basket he attacks, and the row ends.
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  RULES_DRILL_SPOT_PARAMS back{{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f};
  Place(p, 0.0f, 601.98f * d);
  st_.s.pushes.clear();
  EXPECT_EQ(Rules_UpdateDrillReturnToSpot(p, &back), RULES_DRILL_ROW_DONE);
  EXPECT_EQ(st_.s.pushes, std::vector<std::string>{"2h:arrive"});
  ball->state = 6;
  Ball_ReleaseFromHolder(ball, 6);
  EXPECT_EQ(Rules_UpdateDrillReturnToSpot(p, &back), RULES_DRILL_ROW_CONTINUE) << "state 6 waits";
}

// The check-ball wait shoots near the basket and otherwise posts up and
// waits; the attack shoots for a holder not catching; the delayed start
// waits for its time, then near the basket takes the drill's start move.
TEST_F(PRACTICE_MATCH, CheckBallAttackAndDelayedStartRows) {
  GAME_ACTOR* h = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, h);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  // A drill's defender of his beside or behind him leaves the shot open;
  // one between him and the basket keeps him waiting.
  GAME_ACTOR* guard = Slot(Away(), 1);
  struct CASE {
    float z;
    float guard_x, guard_z;  // no drill without a guard
    int32_t result;
    bool shoots;
    std::vector<std::string> pushes;
  } cases[] = {{1274.445f - 100.0f, 0.0f, 0.0f, RULES_DRILL_ROW_DONE, true, {}},
               {600.0f, 0.0f, 0.0f, RULES_DRILL_ROW_CONTINUE, false, {"2h:postpos0", "2h:wait"}},
               {600.0f, 0.0f, 700.0f, RULES_DRILL_ROW_CONTINUE, false, {"2h:postpos0", "2h:wait"}},
               {600.0f, 150.0f, 580.0f, RULES_DRILL_ROW_DONE, true, {}},
               {600.0f, 0.0f, 450.0f, RULES_DRILL_ROW_DONE, true, {}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z << " " << c.guard_x << " " << c.guard_z);
    Behavior_ClearStack(h);
    st_.s.pushes.clear();
    Place(h, 0.0f, c.z * d);
    const bool drill = c.guard_z != 0.0f;
    GameType_SetDrillRunning(drill ? 1 : 0);
    GameType_SetDrillActor(1, drill ? guard : nullptr);
    if (drill) Place(guard, c.guard_x, c.guard_z * d);
    EXPECT_EQ(Rules_UpdateDrillCheckBallWait(h, nullptr), c.result);
    EXPECT_EQ(Behavior_IsTopRow(h, &Behavior_ShotAttempt), c.shoots ? 1 : 0);
    EXPECT_EQ(st_.s.pushes, c.pushes);
  }
  GameType_SetDrillRunning(0);
  GameType_SetDrillActor(1, nullptr);
  // The attack: a holder outside a catch shoots; another player waits
  // while the ball is held.
  Behavior_ClearStack(h);
  RULES_DRILL_SPOT_PARAMS attack{{0.0f, 0.0f, 0.0f, 1.0f}, 1000.0f};
  EXPECT_EQ(Rules_UpdateDrillAttack(h, &attack), RULES_DRILL_ROW_DONE);
  EXPECT_TRUE(Behavior_IsTopRow(h, &Behavior_ShotAttempt));
  ball->state = 1;
  EXPECT_EQ(Rules_UpdateDrillAttack(Slot(Home(), 3), &attack), RULES_DRILL_ROW_CONTINUE);
  // The delayed start: before its time only the stick is released.
  GAME_ACTOR* q = Slot(Home(), 4);
  Place(q, 0.0f, (1274.445f - 100.0f) * d);
  RULES_DRILL_START_PARAMS start{150.0f};  // the clock reads 100
  st_.s.pushes.clear();
  q->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Rules_UpdateDrillRandomStart(q, &start), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(q->controller->stick_magnitude, 0.0f);
  EXPECT_TRUE(st_.s.pushes.empty());
  start.start_time = 50.0f;
  EXPECT_EQ(Rules_UpdateDrillRandomStart(q, &start), RULES_DRILL_ROW_DONE);
  EXPECT_EQ(st_.s.pushes, std::vector<std::string>{"4h:startmove"}) << "near the basket";
  Behavior_ClearStack(h);
}

// A station defender: done once his station is finished; with the
// attacker holding the ball near the station he stands facing by the
// side; away from it he steers back to the station.
TEST_F(PRACTICE_MATCH, AStationDefenderStandsSteersOrIsDone) {
  GAME_ACTOR* def = Slot(Away(), 2);
  GAME_ACTOR* att = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, att);
  ball->state = 1;
  RULES_DRILL_STATION_PARAMS r{};
  r.point[2] = 500.0f;
  r.point[3] = 1.0f;
  r.station = 9;
  r.side = -1;
  r.attacker = att;
  r.mode = 1;
  EXPECT_EQ(Rules_UpdateDrillCourseStation(def, &r), RULES_DRILL_ROW_DONE);
  r.station = 1;
  Place(def, 0.0f, 550.0f);
  EXPECT_EQ(Rules_UpdateDrillCourseStation(def, &r), RULES_DRILL_ROW_CONTINUE);
  EXPECT_EQ(def->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(def->controller->stick_angle, 0x8000);
  Place(def, 0.0f, 900.0f);
  def->controller->stick_magnitude = 0.0f;
  EXPECT_EQ(Rules_UpdateDrillCourseStation(def, &r), RULES_DRILL_ROW_CONTINUE);
  EXPECT_GT(def->controller->stick_magnitude, 0.0f) << "steered back to his station";
}

TEST_F(PRACTICE_MATCH, TheWalkUpHoldsTheBallThenAsksForTheAction) {
  GAME_ACTOR* p = Slot(Home(), 3);
  RULES_WALK_UP_RECORD r{1, 0, 0.05f};
  GameType_SetState(GAME_STATE_LIVE);
  Ball_AttachToActor(Ball_GetCurrentBall(), p);
  EXPECT_EQ(Rules_UpdatePracticeWalkUp(p, &r), 0);
  EXPECT_EQ(r.done, 1);
  p->controller->requested_move = 0;
  GameTimer_InitRoot();
  GameTimer_StepRoot(1.0f / 60.0f);
  for (int32_t f = 0; f < 2 && p->controller->requested_move == 0; ++f) Rules_UpdatePracticeWalkUp(p, &r);
  EXPECT_EQ(p->controller->requested_move, 0);
  for (int32_t f = 0; f < 3; ++f) Rules_UpdatePracticeWalkUp(p, &r);
  EXPECT_EQ(p->controller->requested_move, RULES_WALK_UP_ACTION);
  GameType_SetState(8);
  EXPECT_EQ(Rules_UpdatePracticeWalkUp(p, &r), 1);
}

TEST_F(PRACTICE_MATCH, APairRecordTakesItsAnglesByTheKindsMode) {
  RULES_PAIR_SERVICES s{};
  s.MultiAnim_GetKindAngle = [](const RULES_PAIR_KIND*, const GAME_ACTOR*) { return 0x2000; };
  s.MultiAnim_StartPairRecord = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t relative, int32_t*) { return relative; };
  Rules_SetPairServices(&s);
  GAME_ACTOR* other = Slot(Away(), 1);
  struct CASE {
    int32_t mode, relative;
  };
  for (const CASE c : {CASE{1, 0x2000}, CASE{2, 0x6000}, CASE{3, 0xE000}, CASE{4, 0xA000}}) {
    SCOPED_TRACE(c.mode);
    RULES_PAIR_KIND kind{c.mode};
    RULES_PAIR_RECORD r{};
    r.actor = trainee_;
    EXPECT_EQ(Rules_SetUpPairRecord(&r, other, &kind, 1.0f, 2.0f, 3.0f, 1), c.relative);
    EXPECT_EQ(r.base_angle, 0x2000);
    EXPECT_EQ(r.values[4], 3.0f);
    // Not the leader: the actor's facing is the base, the relative angle a
    // half turn less.
    Anim_TurnActorTo(other, 0x1000);
    EXPECT_EQ(Rules_SetUpPairRecord(&r, other, &kind, 1.0f, 2.0f, 3.0f, 0), (c.relative - 0x8000) & 0xFFFF);
    EXPECT_EQ(r.previous_kind, &kind);
  }
  Rules_SetPairServices(nullptr);
}

// The pair tests: an idle user stick needs a user without assists or mode
// bits 0 and 2, an allowed action and the stick below 0.9; a pair move
// needs the user's turn, then the team's first assignment in a locomotion
// that cannot stop, or with the flag the dribble state on a pairing move row
// with its window open.
TEST_F(PRACTICE_MATCH, PairTestsReadTheUserTheStickAndTheDribbleRow) {
  struct Q {
    int32_t allowed = 1, turn = 1, can_stop = 1, kind = 8, window = 1;
  };
  static Q q;
  static GAME_ACTOR* first = nullptr;
  static const GAME_ACTOR* asked = nullptr;
  static const TEAM_GAME_RECORD* asked_team = nullptr;
  first = Slot(Home(), 3);
  RULES_PAIR_SERVICES s{};
  s.Anim_IsControlActionAllowed = [](const GAME_ACTOR*, int32_t) { return q.allowed; };
  s.MultiAnim_IsUserTurnAllowed = [](const GAME_ACTOR*) { return q.turn; };
  s.MultiAnim_GetFirstAssignment = [](const TEAM_GAME_RECORD* team, int32_t flag) {
    asked_team = team;
    return flag == 0 ? first : nullptr;
  };
  s.Anim_CanStopLocomotion = [](const GAME_ACTOR* actor) {
    asked = actor;
    return q.can_stop;
  };
  s.Anim_GetDribbleMoveKind = [](const GAME_ACTOR*) { return q.kind; };
  s.TeamAI_IsStateWindowOpen = [](const GAME_ACTOR*) { return q.window; };
  Rules_SetPairServices(&s);
  ACTOR_CONTROLLER* c = trainee_->controller;
  c->assist_flags = 0;
  c->mode = 0;
  c->stick_magnitude = 0.5f;
  EXPECT_EQ(Rules_IsUserStickIdle(trainee_), 1);
  c->stick_magnitude = 0.9f;
  EXPECT_EQ(Rules_IsUserStickIdle(trainee_), 0);
  c->stick_magnitude = 0.0f;
  c->mode = 0x4;
  EXPECT_EQ(Rules_IsUserStickIdle(trainee_), 0);
  c->mode = 0;
  q.allowed = 0;
  EXPECT_EQ(Rules_IsUserStickIdle(trainee_), 0);
  q.allowed = 1;
  EXPECT_EQ(Rules_IsUserStickIdle(Slot(Home(), 2)), 0) << "no user";

  static const ANIM_STATE_DESC kOther = {0x02000000u};
  const ANIM_STATE_DESC* saved = trainee_->anim_state->desc;
  struct CASE {
    Q q;
    const ANIM_STATE_DESC* state;
    int32_t flag, answer;
  } cases[] = {
      {{1, 0, 1, 8, 1}, &ANIM_STATE_DRIBBLE, 1, 0},   // no turn
      {{1, 1, 0, 9, 0}, &kOther, 0, 1},               // locomotion cannot stop
      {{1, 1, 1, 8, 1}, &ANIM_STATE_DRIBBLE, 0, 0},   // no flag
      {{1, 1, 1, 8, 1}, &ANIM_STATE_DRIBBLE, 1, 1},
      {{1, 1, 1, 22, 1}, &ANIM_STATE_DRIBBLE, 1, 1},
      {{1, 1, 1, 23, 1}, &ANIM_STATE_DRIBBLE, 1, 0},  // not a pairing row
      {{1, 1, 1, 28, 0}, &ANIM_STATE_DRIBBLE, 1, 0},  // window shut
      {{1, 1, 1, 8, 1}, &kOther, 1, 0},               // not dribbling
  };
  for (const CASE& k : cases) {
    q = k.q;
    trainee_->anim_state->desc = k.state;
    EXPECT_EQ(Rules_CanStartPairMove(trainee_, k.flag), k.answer) << k.q.kind << " " << k.flag;
  }
  EXPECT_EQ(asked, first) << "the stop is asked of the first assignment";
  EXPECT_EQ(asked_team, trainee_->team);
  // Without a first assignment only the dribble row decides.
  first = nullptr;
  q = {1, 1, 0, 9, 0};
  trainee_->anim_state->desc = &kOther;
  EXPECT_EQ(Rules_CanStartPairMove(trainee_, 0), 0);
  trainee_->anim_state->desc = saved;
  q = Q{};
  Rules_SetPairServices(nullptr);
}

// The reaction test: the holder's state category and id, the actor's bars,
// a user's assist setting and control, a busy holder's remembered code.
struct REACT {
  int32_t leaning = 0, count_word = 0, allowed = 1;
};
REACT react;
TEST_F(PRACTICE_MATCH, WhoMayReactToTheBallHolder) {
  RULES_PAIR_SERVICES q{};
  q.Anim_IsControlActionAllowed = [](const GAME_ACTOR*, int32_t action) { return action == 1 ? react.allowed : 0; };
  q.MultiAnim_IsLeaningAway = [](const GAME_ACTOR*) { return react.leaning; };
  q.Ball_GetCountWord = [](const GAME_BALL*) { return react.count_word; };
  Rules_SetPairServices(&q);
  GAME_ACTOR* holder = Slot(Home(), 2);
  GAME_ACTOR* computer = Slot(Away(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  static const ANIM_STATE_DESC kFree = {0x02000000u}, kCatch = {0x0A000000u}, kReach = {0x30000000u},
                               kShot = {0x27000000u};
  struct CASE {
    const char* name;
    const ANIM_STATE_DESC* state;
    GAME_ACTOR* actor;
    uint32_t actor_flags, mode;
    int32_t leaning, count_word, allowed;
    float assist, body;
    int32_t answer;
  };
  const CASE cases[] = {
      {"category 2", &kFree, computer, 0, 0, 1, 0, 1, 0.0f, 0.0f, 0},
      {"a catch", &kCatch, computer, 0, 0, 0, 0, 1, 0.0f, 0.0f, 0},
      {"leaning away", &kCatch, computer, 0, 0, 1, 0, 1, 0.0f, 0.0f, 1},
      {"the reach state", &kReach, computer, 0, 0, 0, 0, 1, 0.0f, 0.0f, 1},
      {"barred", &kReach, computer, 0x10000u, 0, 0, 0, 1, 0.0f, 0.0f, 0},
      {"a counted ball", &kReach, computer, 0, 0, 0, 2, 1, 0.0f, 0.0f, 0},
      {"a user ignores the count", &kReach, nullptr, 0, 0, 0, 2, 1, 0.8f, 0.0f, 1},
      {"a user at assist 0", &kReach, nullptr, 0, 0, 0, 0, 1, 0.0f, 0.0f, 0},
      {"assist 0.3 without the action", &kReach, nullptr, 0, 0, 0, 0, 0, 0.3f, 0.0f, 0},
      {"assist 0.3 with the override", &kReach, nullptr, 0x40000u, 0, 0, 0, 0, 0.3f, 0.0f, 1},
      {"a shot high above the ball", &kShot, computer, 0, 0, 1, 0, 1, 0.0f, 500.0f, 0},
      {"a shot at the ball", &kShot, computer, 0, 0, 1, 0, 1, 0.0f, -500.0f, 1},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    GAME_ACTOR* actor = k.actor ? k.actor : trainee_;
    react = REACT{k.leaning, k.count_word, k.allowed};
    holder->anim_state->desc = k.state;
    holder->controller->mode = static_cast<int32_t>(k.mode);
    actor->anim_state->flag_word1 = k.actor_flags;
    GameMode_GetUserSetup(0)->assist = k.assist;
    Ball_GetCurrentBall()->position[1] = holder->pose ? holder->pose[0].m[3][1] - k.body : -k.body;
    EXPECT_EQ(Rules_CanReactToHolder(actor, holder), k.answer);
    actor->anim_state->flag_word1 = 0;
  }
  // A busy holder answers his remembered reaction for 10 s, then forgets it.
  holder->anim_state->desc = &kCatch;
  holder->controller->mode = 0x2000;
  holder->anim_state->reaction_code = 7;
  holder->anim_state->reaction_time = 95.0f;
  EXPECT_EQ(Rules_CanReactToHolder(computer, holder), 7);
  holder->anim_state->reaction_time = 89.0f;
  EXPECT_EQ(Rules_CanReactToHolder(computer, holder), 0);
  EXPECT_EQ(holder->anim_state->reaction_code, 0);
  EXPECT_TRUE(std::isinf(holder->anim_state->reaction_time));
  holder->controller->mode = 0;
  holder->anim_state->desc = &kFree;
  Rules_SetPairServices(nullptr);
}

// The program's frame: off-ball control ends the frame the holder loses the
// ball; a passing drill of play type 3 option 6 counts and scores a pass.
class PracticeInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    match_fixture::GAME_START_TEST::TearDown();
  }
  PRACTICE_STATE st_;
};

TEST_F(PracticeInAMatch, OffBallControlEndsTheFrameTheHolderLosesTheBall) {
  StartLiveGame(5);
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  holder->controller->user_slot = 0;
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  ASSERT_EQ(Rules_BeginOffBallControl(holder, mate), 1);
  EXPECT_EQ(mate->controller->user_slot, 0);
  EXPECT_EQ(holder->controller->user_slot, -1);
  EXPECT_EQ(Rules_BeginOffBallControl(holder, mate), 0);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Rules_IsControlHandedOver(), 1);
  EXPECT_EQ(Rules_GetControlTakeoverActor(), mate);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Rules_IsControlHandedOver(), 0);
  EXPECT_EQ(Rules_GetControlTakeoverActor(), nullptr);
  EXPECT_EQ(holder->controller->user_slot, 0);
  EXPECT_EQ(mate->controller->user_slot, -1);
  // A swap still running when the next match resets the rules is dropped.
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  ASSERT_EQ(Rules_BeginOffBallControl(holder, mate), 1);
  Rules_ResetState();
  EXPECT_EQ(Rules_GetOffBallControl()->active, 0);
}

TEST_F(PracticeInAMatch, APassingDrillCountsAndScoresACaughtPass) {
  StartLiveGame(5);
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(6);
  GAME_ACTOR* trainee = Slot(Home(), 1);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  trainee->controller->user_slot = 0;
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, -1500.0f, -d * 1500.0f);
  // The receiver's defender sits straight behind him, the passer off to the
  // side: the passing angle scores.
  Place(trainee, -500.0f, d * 400.0f);
  Place(receiver, 0.0f, d * 400.0f);
  Place(Slot(Away(), 2), 0.0f, d * 200.0f);
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee);
  // The overlay's state-6 start: the lesson's drill begins, and the
  // frame's practice hook steps it through the sequence's update.
  Rules_GetPracticeSequence()->state = 5;
  Ball_SetPracticeSequenceState6(8);
  EXPECT_EQ(Rules_GetPracticeSequence()->state, 6);
  EXPECT_EQ(Rules_GetPracticeSequence()->lesson, 8);
  auto* drill = static_cast<TUTORIALMODE_DRILL_PASSING*>(Rules_GetActiveDrill());
  ASSERT_EQ(drill, GameType_DrillByLesson(8));
  ASSERT_EQ(drill->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  ASSERT_EQ(drill->trainee, trainee);
  // Fourteen attempts are behind: this one ends the lesson.
  Rules_GetTutorialAttempts()->count = 14;
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(drill->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  EXPECT_EQ(trainee->controller->mode & 0x800, 0x800);
  // The pass leaves and is caught (the launch and the catch of the ball code).
  Rules_OnPassLaunched(trainee, receiver, 0, RULES_PASS_VALUE_NOT_GIVEN);
  EXPECT_EQ(drill->phase, 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 5);
  static const ANIM_STATE_DESC kCatch = {0x0A000000u};
  receiver->anim_state->desc = &kCatch;
  Rules_GiveBallToActor(ball, receiver);
  EXPECT_EQ(drill->trainee, receiver);
  EXPECT_EQ(drill->attempt_state, TUTORIAL_ATTEMPT_SUCCEEDED);
  ASSERT_GE(drill->objectives.modifier_count, 1);
  EXPECT_EQ(drill->objectives.modifiers[0], Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_PASS_AWAY));
  EXPECT_EQ(st_.s.attempts, std::vector<int32_t>{1});
  // 100 of 4000: the lesson is not passed.
  EXPECT_EQ(st_.s.results, std::vector<int32_t>{0});
  EXPECT_GE(Rules_GetPlayRowWord(8), 100);
}

// The walk-up row in the frame: a computer player at the walk-up point
// with the ball holds it, then asks for the action once his countdown runs
// out; the dead ball pops the row.
TEST_F(PracticeInAMatch, TheWalkUpRowHoldsThenAsksForTheActionAndLeavesAtTheDeadBall) {
  StartLiveGame(5);
  GAME_ACTOR* p = Slot(Home(), 3);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  Place(p, 0.0f, RULES_WALK_UP_Z * d);
  Ball_AttachToActor(Ball_GetCurrentBall(), p);
  auto* r = Behavior_GetParams<RULES_WALK_UP_RECORD>(Behavior_Push(p, &Rules_PracticeWalkUp));
  ASSERT_NE(r, nullptr);
  *r = RULES_WALK_UP_RECORD{0, 0, 0.25f};
  int32_t asked = -1;
  for (int32_t f = 0; f < 40 && asked < 0; ++f) {
    p->controller->requested_move = 0;
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_TRUE(Behavior_IsTopRow(p, &Rules_PracticeWalkUp)) << f;
    if (p->controller->requested_move == RULES_WALK_UP_ACTION) asked = f;
  }
  EXPECT_EQ(r->phase, 1);
  EXPECT_EQ(r->done, 1);
  EXPECT_GE(asked, 14) << "not before the countdown";
  EXPECT_LT(asked, 40);
  GameType_SetState(8);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_FALSE(Behavior_IsTopRow(p, &Rules_PracticeWalkUp));
}

// The rules' shot outcomes reach a running lesson drill: the shooting-move
// lesson, past its release, ends well on its trainee's miss and on his
// basket (the basket's modifier held); with no phase nothing hears of it.
TEST_F(PracticeInAMatch, MadeAndMissedShotsReachTheRunningLessonDrill) {
  StartLiveGame(5);
  GAME_ACTOR* trainee = Slot(Home(), 1);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  trainee->controller->user_slot = 0;
  struct CASE {
    const char* name;
    bool made;
    int32_t phase;
    int32_t state;
  };
  const CASE cases[] = {{"missed", false, 1, TUTORIAL_ATTEMPT_SUCCEEDED},
                        {"made", true, 1, TUTORIAL_ATTEMPT_SUCCEEDED},
                        {"made without a phase", true, 0, TUTORIAL_ATTEMPT_RUNNING}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Rules_SetTutorialPhase(1);
    Rules_StartLessonDrill(0);
    TUTORIAL_MODE_BASE_DRILL_MANAGER* d = Rules_GetActiveDrill();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->trainee, trainee);
    d->AdvancePhase();
    Rules_SetTutorialPhase(c.phase);
    const int32_t attempts = Rules_GetTutorialAttempts()->count;
    GameType_SetState(10);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, nullptr);
    ball->state = 3;
    ball->shooter = trainee;
    ball->last_holder = trainee;
    ball->flags = 0x200u;
    ball->position[0] = 0.0f;
    ball->position[1] = 300.0f;
    ball->position[2] = 1200.0f * static_cast<float>(Actor_GetAttackDirection(Home()));
    if (c.made) Rules_OnBallThroughHoop(ball, Actor_GetAttackDirection(Home()) > 0 ? 1 : 0);
    else Rules_OnShotEnded(ball, 1);
    EXPECT_EQ(d->attempt_state, c.state);
    EXPECT_EQ(Rules_GetTutorialAttempts()->count - attempts, c.state == TUTORIAL_ATTEMPT_SUCCEEDED ? 1 : 0);
    if (c.made && c.phase) EXPECT_EQ(d->objectives.modifier_count, 1);
    Rules_SetTutorialPhase(1);
    Rules_ClearLessonDrill();
    Player_StepGameFrame(1.0f / 60.0f);
  }
}

// A lesson item's play: entering state 3 runs the item's move sequence on
// the handler, the frame's drill update ends it, and its result reaches the
// controller as the lesson step: a steady handler passes and the item is
// taken.
TEST_F(PracticeInAMatch, ALessonItemPlaysItsMoveSequenceAndForwardsTheResult) {
  StartLiveGame(5);
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(6);
  Rules_RestorePlayRows();
  GAME_ACTOR* handler = Slot(Home(), 1);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  handler->controller->user_slot = 0;
  Ball_AttachToActor(Ball_GetCurrentBall(), handler);
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->row = 0;
  c->item_index = 0;
  Rules_SetPracticeSequenceState(c, 3);
  RULES_PLAY_ITEM* item = Rules_GetPlayItem(0, 0);
  ASSERT_EQ(c->item, item);
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  ASSERT_EQ(t->mode, MOVE_DRILL_MODE_FIXED);
  EXPECT_EQ(t->sequence, Rules_GetItemPlaySequence(item->play));
  GAME_ACTOR* player = t->actor;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player, Actor_GetBallHandler());
  // Entering state 3 again keeps the running attempt.
  const float started = t->step_start;
  GameTimer_SetRootSeconds(started + 0.1f);
  Rules_SetPracticeSequenceState(c, 3);
  EXPECT_EQ(t->step_start, started);

  for (int32_t f = 0; f < 4 * 60 && t->mode != MOVE_DRILL_MODE_OFF; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(t->mode, MOVE_DRILL_MODE_OFF);
  EXPECT_EQ(c->work[1], 1) << "answered";
  EXPECT_EQ(c->work[2], 1) << "passed";
  EXPECT_NE(item->flags & RULES_PLAY_ITEM_TAKEN, 0u);

  // A result for an item that is not the controller's is dropped.
  c->work[1] = 0;
  Rules_ForwardPracticeResult(1, Rules_GetPlayItem(0, 2), nullptr);
  EXPECT_EQ(c->work[1], 0);
  EXPECT_EQ(Rules_GetItemPlaySequence(0), nullptr);
  EXPECT_EQ(Rules_GetItemPlaySequence(RULES_ITEM_PLAYS + 1), nullptr);
}

}  // namespace practice_drills_test
