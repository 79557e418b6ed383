// The help rows (rotation, on the ball, behind a screen) and the shadow of a named player.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/help_defence.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/match_fixture.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/defence/close_defence.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/rules/state/rules_state.h"

namespace help_defence_test {

using match_fixture::MATCH_TEST;

// The installed court evaluation: the split spot at a fixed point with the
// flags, done once `split_done`; the switch and the readiness recorded.
float spot_x = 0.0f;
uint32_t spot_flags = 0;
bool split_done = false;
int32_t split_type = 0;
bool ready = false;

// The shared frame of the defence rows: live play at 50 s with everybody
// parked far off; the ball, the spot entries and the slots cleared after.
class DEFENCE_ROW_TEST : public MATCH_TEST {
 public:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  const BEHAVIOR_DESC* Frame(float t) {
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(d);
    return Behavior_GetTop(d) ? Behavior_GetTop(d)->row : nullptr;
  }
  GAME_ACTOR* d = nullptr;
  BEHAVIOR_ENTRY* e = nullptr;
};

class HELP_ROTATE_TEST : public DEFENCE_ROW_TEST {
 protected:
  void SetUp() override {
    DEFENCE_ROW_TEST::SetUp();
    spot_x = 300.0f;
    spot_flags = 0;
    split_done = false;
    split_type = 0;
    ready = false;
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    d = Slot(Away(), 1);
    target = Slot(Home(), 2);
    own = Slot(Home(), 1);
    Place(d, 0.0f, 0.0f);
    Place(target, 400.0f, 300.0f);
    Place(own, -200.0f, 300.0f);
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = own;
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
    e = Behavior_Push(d, &BEHAVIOR_HELP_ROTATE);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_HELP_ROTATE_TARGET, target);
    Behavior_PutFloat(e, BEHAVIOR_HELP_ROTATE_END, 50.75f);
    Behavior_PutWord(e, BEHAVIOR_HELP_ROTATE_MODE, 1);
  }
  void TearDown() override {
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
    DEFENCE_ROW_TEST::TearDown();
  }
  void Install() {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_ComputeSplitSpot = [](COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, int32_t t) {
      split_type = t;
      spot->point[0] = spot_x;
      spot->point[2] = 0.0f;
      spot->point[3] = 1.0f;
      spot->flags = spot_flags;
      return split_done ? 0 : t;
    };
    s.CourtEval_IsDefenderReady = [](GAME_ACTOR*) { return ready ? 1 : 0; };
    CourtEval_SetSpotServices(&s);
  }
  int32_t Mode() { return Behavior_GetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE); }
  GAME_ACTOR* Tracked() { return CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))->tracked_opponent; }
  GAME_ACTOR* target = nullptr;
  GAME_ACTOR* own = nullptr;
};

// He runs to the split spot of his mode (flag 0x40: full stick); after the
// end time mode 1 steps to 4; he stops once the split reports done.
TEST_F(HELP_ROTATE_TEST, HeCoversAtTheSplitSpotStepsHisModeAndEndsWhenItIsDone) {
  Install();
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ROTATE);
  EXPECT_EQ(split_type, 1);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  spot_flags = GUARD_SPOT_CLOSE_MODE;
  Frame(50.5f);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(Mode(), 1) << "before the end time";
  Frame(50.8f);
  EXPECT_EQ(Mode(), 4);
  EXPECT_EQ(split_type, 4);
  split_done = true;
  EXPECT_EQ(Frame(50.9f), nullptr);
}

// The target with the ball is taken over at once (forced); in mode 7 his
// own man with the ball is taken back (not forced); mode 6 waits for the
// target's defender to be ready.
TEST_F(HELP_ROTATE_TEST, TheBallDecidesTheSwitchAndModeSixWaitsForReadiness) {
  Install();
  Behavior_PutWord(e, BEHAVIOR_HELP_ROTATE_MODE, 6);
  Frame(51.0f);
  EXPECT_EQ(Mode(), 6) << "not ready";
  ready = true;
  Ball_SetHolder(Ball_GetCurrentBall(), own);
  Frame(51.1f);
  EXPECT_EQ(Mode(), 7) << "ready: the own man is not taken before mode 7";
  EXPECT_EQ(Frame(51.2f), nullptr);
  EXPECT_EQ(Actor_GetOpponent(d), own);
  EXPECT_EQ(Tracked(), own);

  e = Behavior_Push(d, &BEHAVIOR_HELP_ROTATE);
  Behavior_PutActor(e, BEHAVIOR_HELP_ROTATE_TARGET, target);
  Ball_SetHolder(Ball_GetCurrentBall(), target);
  EXPECT_EQ(Frame(51.3f), nullptr);
  EXPECT_EQ(Actor_GetOpponent(d), target) << "the switch takes the rotation target";
  EXPECT_EQ(Tracked(), target);
}

// Once its time is up a split mode hands the own man on and covers the
// target alone (mode 7): to the next rotator when the entry names one (he
// starts his rotation onto the own man), else to nobody while the own man
// is still his.
TEST_F(HELP_ROTATE_TEST, ASplitModeHandsTheOwnManOnOnceItsTimeIsUp) {
  Install();
  GAME_ACTOR* next = Slot(Away(), 3);
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named);
    Behavior_ClearStack(next);
    Behavior_PutWord(e, BEHAVIOR_HELP_ROTATE_MODE, 4);
    Behavior_PutActor(e, 4, named ? next : nullptr);
    Frame(50.5f);
    EXPECT_EQ(Mode(), 4) << "before the end time";
    Frame(50.8f);
    EXPECT_EQ(Mode(), 7);
    EXPECT_EQ(split_type, 7) << "the target alone";
    const BEHAVIOR_ENTRY* n = Behavior_FindEntry(next, &BEHAVIOR_HELP_ROTATE);
    ASSERT_EQ(n != nullptr, named);
    if (n) EXPECT_EQ(Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(n->params, BEHAVIOR_HELP_ROTATE_TARGET))), own);
  }
  Behavior_ClearStack(next);
}

// Outside live play, or once his side has the ball, the rotation ends.
TEST_F(HELP_ROTATE_TEST, TheRotationEndsWithLivePlayAndWithTheDefence) {
  Install();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Frame(50.1f), nullptr);
  GameType_SetState(GAME_STATE_LIVE);
  e = Behavior_Push(d, &BEHAVIOR_HELP_ROTATE);
  Behavior_PutActor(e, BEHAVIOR_HELP_ROTATE_TARGET, target);
  Behavior_PutWord(e, BEHAVIOR_HELP_ROTATE_MODE, 4);
  EXPECT_EQ(Frame(50.2f), &BEHAVIOR_HELP_ROTATE);
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  EXPECT_EQ(Frame(50.3f), nullptr);
  EXPECT_EQ(Actor_GetOpponent(d), own) << "his assignment stays";
}

// Court evaluation's own split spot keeps the rotation going and runs the
// defender at it.
TEST_F(HELP_ROTATE_TEST, CourtEvaluationsSplitSpotRunsTheRotation) {
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ROTATE);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
}

// The installed double-team spot at a fixed point, with the spread asked;
// the danger and its spread factor.
int32_t asked_spread = -1;
float threat = 0.0f;

class HELP_ON_BALL_TEST : public DEFENCE_ROW_TEST {
 public:
  void SetUp() override {
    DEFENCE_ROW_TEST::SetUp();
    CourtEval_ResetHelpEntries();
    spot_x = 600.0f;
    asked_spread = -1;
    threat = 0.5f;
    d = Slot(Away(), 2);
    target = Slot(Home(), 1);
    own = Slot(Home(), 2);
    Place(d, 0.0f, 0.0f);
    Place(target, 100.0f, 0.0f);
    Place(own, -300.0f, 0.0f);
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = own;
    CourtEval_GetTeamControl(Away())->primary_help = d;
    COURTEVAL_HELP_ENTRY* h = CourtEval_GetHelpEntry(d);
    h->help_target = target;
    h->help_flag = 1;
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
    e = Behavior_Push(d, &BEHAVIOR_HELP_ON_BALL);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_HELP_ON_BALL_TARGET, target);
    Behavior_PutFloat(e, BEHAVIOR_HELP_ON_BALL_FIRST_END, 50.75f);
    Behavior_PutWord(e, BEHAVIOR_HELP_ON_BALL_SPREAD, 10923);
  }
  void TearDown() override {
    TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
    control->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
    control->primary_help = nullptr;
    TeamAI_GetHelpRecord()->mode = 0;
    CourtEval_ResetHelpEntries();
    DEFENCE_ROW_TEST::TearDown();
  }
  void Install() {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_ComputeDoubleTeamSpot = [](COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*, int32_t spread) {
      asked_spread = spread;
      spot->point[0] = spot_x;
      spot->point[2] = 0.0f;
      spot->point[3] = 1.0f;
      spot->flags = 0;
      return 1;
    };
    s.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR*) { return threat; };
    s.CourtEval_GetHelpSpreadFactor = [](float u) { return 2.0f * u; };
    CourtEval_SetSpotServices(&s);
  }
  bool Sprinting() { return (d->controller->buttons & 0x1u) != 0; }
  GAME_ACTOR* target = nullptr;
  GAME_ACTOR* own = nullptr;
};

// The spread is the pushed angle scaled by the danger's factor; far from
// the spot he sprints, and lets go once the target is nearly as far from
// it (0.85 of the target's distance); the first approach hurries from
// 91.44 cm on.
TEST_F(HELP_ON_BALL_TEST, HeSprintsToTheDoubleTeamSpotAtTheScaledSpread) {
  Install();
  Place(target, 900.0f, 0.0f);
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ON_BALL);
  EXPECT_EQ(asked_spread, 10923);
  EXPECT_TRUE(Sprinting()) << "600 from the spot, the target 300";
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  Place(target, 1400.0f, 0.0f);
  Frame(50.1f);
  EXPECT_FALSE(Sprinting()) << "0.85 x 800 is past his 600";

  threat = 0.25f;
  Place(target, 900.0f, 0.0f);
  Place(d, 450.0f, 0.0f);
  Frame(50.2f);
  EXPECT_EQ(asked_spread, 5461);
  EXPECT_FALSE(Sprinting()) << "150 from the spot: no hurry";
  Behavior_PutWord(e, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH, 1);
  Place(target, 700.0f, 0.0f);
  Frame(50.3f);
  EXPECT_TRUE(Sprinting()) << "the first approach hurries beyond 91.44";
  Place(target, 2000.0f, 0.0f);
  Frame(50.4f);
  EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH), 0);
}

// After the first phase the help ends when the help entry, the primary
// role or the man changed, and when far he stands behind the target's
// facing; before it, none of that is asked.
TEST_F(HELP_ON_BALL_TEST, AfterItsFirstPhaseTheHelpEndsWhenItsRoleIsGone) {
  Install();
  struct CASE {
    const char* what;
    void (*change)(HELP_ON_BALL_TEST*);
    bool ends;
  };
  const CASE cases[] = {
      {"all holds", [](HELP_ON_BALL_TEST*) {}, false},
      {"not the primary helper",
       [](HELP_ON_BALL_TEST*) { CourtEval_GetTeamControl(Away())->primary_help = nullptr; }, true},
      {"the entry names another", [](HELP_ON_BALL_TEST* t) { CourtEval_GetHelpEntry(t->d)->help_target = t->own; },
       true},
      {"the target is his man",
       [](HELP_ON_BALL_TEST* t) { CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(t->d)] = t->target; },
       true},
      {"far and behind the target",
       [](HELP_ON_BALL_TEST* t) {
         t->Place(t->target, 0.0f, 0.0f);
         t->Place(t->d, 0.0f, -300.0f);
         t->target->anim_player->sin_heading = 0.0f;
         t->target->anim_player->cos_heading = 1.0f;
       },
       true},
      {"far but in front of the target",
       [](HELP_ON_BALL_TEST* t) {
         t->Place(t->target, 0.0f, 0.0f);
         t->Place(t->d, 0.0f, 300.0f);
         t->target->anim_player->sin_heading = 0.0f;
         t->target->anim_player->cos_heading = 1.0f;
       },
       false},
  };
  for (const CASE& k : cases) {
    TearDown();
    SetUp();
    Install();
    k.change(this);
    EXPECT_EQ(Frame(50.7f), &BEHAVIOR_HELP_ON_BALL) << k.what << ": the first phase";
    EXPECT_EQ(Frame(50.8f) == nullptr, k.ends) << k.what;
  }
}

// Outside live play and in a double team it ends; court evaluation's spot
// moves him.
TEST_F(HELP_ON_BALL_TEST, TheComputedSpotMovesHimAndOutsideLivePlayItEnds) {
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ON_BALL);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);  // court evaluation gives him his spot
  TeamAI_GetHelpRecord()->mode = 3;
  EXPECT_EQ(Frame(50.1f), nullptr);
  TeamAI_GetHelpRecord()->mode = 0;
  Behavior_Push(d, &BEHAVIOR_HELP_ON_BALL);
  Behavior_PutActor(Behavior_GetTop(d), BEHAVIOR_HELP_ON_BALL_TARGET, target);
  GameType_SetState(8);
  EXPECT_EQ(Frame(50.2f), nullptr);
}

// The installed man spot at a fixed point; the shadow lookup recorded. At
// centre court the guard gap of two players d apart across the court is
// d less what the farther one is farther from the basket.
GAME_ACTOR* shadow_passer = nullptr;
GAME_ACTOR* shadow_receiver = nullptr;
const ANIM_STATE_DESC kSpecial = {0x0A000000u};  // category 10
const ANIM_STATE_DESC kPaired = {0x16000000u};   // a multi-actor category
const ANIM_STATE_DESC kPlain = {0x01000000u};

class SHADOW_TEST : public DEFENCE_ROW_TEST {
 public:
  void SetUp() override {
    DEFENCE_ROW_TEST::SetUp();
    spot_x = 0.0f;
    shadow_passer = shadow_receiver = nullptr;
    Rules_GetState()->defence = Away();
    d = Slot(Away(), 1);
    target = Slot(Home(), 1);
    partner = Slot(Home(), 2);
    Place(d, 0.0f, 0.0f);
    Place(target, 600.0f, 0.0f);
    Place(partner, 600.0f, 500.0f);
    target->anim_state->desc = &kPlain;
    Ball_SetHolder(Ball_GetCurrentBall(), target);
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
    e = Behavior_Push(d, &BEHAVIOR_SHADOW_PLAYER);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_SHADOW_TARGET, target);
    Behavior_PutFloat(e, BEHAVIOR_SHADOW_COUNTDOWN, 0.25f);
    Behavior_PutWord(e, BEHAVIOR_SHADOW_RELEASE, 1);
  }
  void TearDown() override {
    MultiAnim_SetStatePartner(target, nullptr);
    target->anim_state->desc = &kPlain;
    DEFENCE_ROW_TEST::TearDown();
  }
  void Install() {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_ComputeGuardSpot = [](COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT*) {
      spot->point[0] = spot_x;
      spot->point[2] = 0.0f;
      spot->point[3] = 1.0f;
      spot->flags = 0;
      return 1;
    };
    s.CourtEval_FindShadowEntry = [](GAME_ACTOR*, GAME_ACTOR* from, GAME_ACTOR* to) {
      shadow_passer = from;
      shadow_receiver = to;
      return 1;
    };
    CourtEval_SetSpotServices(&s);
  }
  const BEHAVIOR_DESC* Frame(float t) {
    GameTimer_StepRoot(0.1f);
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(d);
    return Behavior_GetTop(d) ? Behavior_GetTop(d)->row : nullptr;
  }
  GAME_ACTOR* target = nullptr;
  GAME_ACTOR* partner = nullptr;
};

// Far from the holder (with the gap) he runs to the man spot and stays;
// once within 487.68 cm of the target's point 0.3 s ahead it is done and
// the shared finish hands over to the recovery.
TEST_F(SHADOW_TEST, HeShadowsTheHolderUntilCloseThenTheFinishEndsIt) {
  Install();
  spot_x = 500.0f;
  Place(d, 0.0f, 0.0f);
  Place(target, 600.0f, 0.0f);
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_SHADOW_PLAYER);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  EXPECT_NEAR(Behavior_GetWordFloat(e->params, BEHAVIOR_SHADOW_COUNTDOWN), 0.15f, 1e-5f);
  Place(d, 200.0f, 0.0f);
  EXPECT_EQ(Frame(50.1f), &BEHAVIOR_SHADOW_PLAYER) << "400 away, 681 with the gap";
  Place(d, 400.0f, 0.0f);
  target->physics->velocity[0] = -400.0f;
  EXPECT_EQ(Frame(50.2f), &BEHAVIOR_DEFENCE_RECOVERY) << "his point 0.3 s ahead is 80 away, 207 with the gap";
  target->physics->velocity[0] = 0.0f;
}

// A target in a special state is shadowed 121.92 cm from him toward the
// defender; once close the release flag goes and the countdown is waited
// out.
TEST_F(SHADOW_TEST, InTheTargetsSpecialStateItWaitsOutTheCountdownWithoutRelease) {
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  target->anim_state->desc = &kSpecial;
  Place(d, 350.0f, 0.0f);  // 250 away, 413 with the gap
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_SHADOW_PLAYER) << "no spot entry needed: the point is his own";
  EXPECT_GT(d->controller->stick_magnitude, 0.0f) << "toward 478.08";
  EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_SHADOW_RELEASE), 0);
  EXPECT_EQ(Frame(50.1f), &BEHAVIOR_SHADOW_PLAYER) << "0.05 s left";
  EXPECT_EQ(Frame(50.2f), &BEHAVIOR_DEFENCE_RECOVERY);
}

// A paired target's partner is handed to the shadow lookup when the
// defender is far; a score of 0 asks nothing.
TEST_F(SHADOW_TEST, APairedTargetsPassIsFollowedWhenFar) {
  Install();
  target->anim_state->desc = &kPaired;
  MultiAnim_SetStatePartner(target, partner);
  Frame(50.0f);
  EXPECT_EQ(shadow_passer, nullptr) << "no pass score";
  Behavior_PutFloat(e, BEHAVIOR_SHADOW_SCORE, 0.7f);
  Frame(50.1f);
  EXPECT_EQ(shadow_passer, target);
  EXPECT_EQ(shadow_receiver, partner);
  EXPECT_EQ(Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(e->params, BEHAVIOR_SHADOW_PARTNER))), partner);
}

// Without a spot entry the pass goes to the court events' shadow lookup for
// the pair: the picked player's running shadow is the answer, else the push
// makes one; neither gives nothing.
GAME_ACTOR* picked = nullptr;
BEHAVIOR_ENTRY* pushed = nullptr;
TEST_F(SHADOW_TEST, WithoutASpotEntryThePassGoesToTheCourtEventsShadowLookup) {
  const COURTEVAL_COURT_EVENT_SERVICES saved = *CourtEval_GetCourtEventServices();
  COURTEVAL_COURT_EVENT_SERVICES court = saved;
  court.Behavior_PickShadow = [](GAME_ACTOR* from, GAME_ACTOR* to) {
    shadow_passer = from;
    shadow_receiver = to;
    return picked;
  };
  court.Behavior_PushShadow = [](GAME_ACTOR*, GAME_ACTOR*) { return pushed; };
  CourtEval_SetCourtEventServices(&court);
  target->anim_state->desc = &kPaired;
  MultiAnim_SetStatePartner(target, partner);
  Behavior_PutFloat(e, BEHAVIOR_SHADOW_SCORE, 0.7f);
  Frame(50.0f);
  EXPECT_EQ(shadow_passer, target) << "the shadow row's far pass reaches the lookup";
  EXPECT_EQ(shadow_receiver, partner);
  struct CASE {
    GAME_ACTOR* pick;
    bool push;
    int32_t found;
  };
  const CASE cases[] = {{nullptr, true, 0}, {d, false, 1}, {partner, true, 1}, {partner, false, 0}};
  for (const CASE& c : cases) {
    picked = c.pick;
    pushed = c.push ? e : nullptr;
    EXPECT_EQ(CourtEval_FindShadowEntry(d, target, partner), c.found) << (c.pick == d) << c.push;
  }
  EXPECT_EQ(CourtEval_FindShadowEntry(d, target, nullptr), 0) << "no receiver, no lookup";
  picked = nullptr;
  pushed = nullptr;
  CourtEval_SetCourtEventServices(&saved);
}

// Court evaluation's spot moves the holder's shadow; it ends at once off
// defence, with a loose ball, outside its states and once the target has
// neither the ball nor a special state.
TEST_F(SHADOW_TEST, TheComputedSpotMovesHimAndItEndsWhenItsConditionsGo) {
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_SHADOW_PLAYER);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);  // court evaluation gives him his spot
  struct CASE {
    const char* what;
    void (*change)(SHADOW_TEST*);
  };
  const CASE cases[] = {
      {"off defence", [](SHADOW_TEST*) { Rules_GetState()->defence = Home(); }},
      {"a loose ball", [](SHADOW_TEST*) { Ball_GetCurrentBall()->state = 7; }},
      {"a throw-in", [](SHADOW_TEST*) { GameType_SetState(GAME_STATE_DEAD_BALL); }},
      {"no ball, no special state", [](SHADOW_TEST*) { Ball_SetHolder(Ball_GetCurrentBall(), nullptr); }},
  };
  for (const CASE& k : cases) {
    TearDown();
    SetUp();
    const int32_t state = Ball_GetCurrentBall()->state;
    k.change(this);
    EXPECT_EQ(Frame(50.0f), nullptr) << k.what;
    Ball_GetCurrentBall()->state = state;
  }
}

// The installed help-behind entries: the screen alignment, the hand-over
// and the least tight spot.
bool hands_over = false;
const ANIM_STATE_DESC kScreening = {0x2D000000u};

class HELP_BEHIND_TEST : public DEFENCE_ROW_TEST {
 public:
  void SetUp() override {
    DEFENCE_ROW_TEST::SetUp();
    spot_x = 300.0f;
    hands_over = false;
    d = Slot(Away(), 3);
    partner = Slot(Away(), 4);
    handler = Slot(Home(), 1);
    second = Slot(Home(), 2);
    Place(d, -300.0f, 0.0f);
    Place(partner, 200.0f, 200.0f);
    Place(handler, 300.0f, 300.0f);
    Place(second, 0.0f, 0.0f);
    second->anim_player->heading = 0x4000;  // facing +x
    partner->anim_state->desc = &kPlain;
    Ball_SetHolder(Ball_GetCurrentBall(), handler);
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
    Behavior_ClearStack(partner);
    e = Behavior_Push(d, &BEHAVIOR_HELP_BEHIND);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_HELP_BEHIND_HANDLER, handler);
    Behavior_PutActor(e, BEHAVIOR_HELP_BEHIND_PARTNER, partner);
    Behavior_PutActor(e, BEHAVIOR_HELP_BEHIND_SECOND, second);
  }
  void TearDown() override {
    partner->anim_state->desc = &kPlain;
    Behavior_ClearStack(partner);
    DEFENCE_ROW_TEST::TearDown();
  }
  void Install() {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_IsHelpHandOver = [](GAME_ACTOR*, GAME_ACTOR*) { return hands_over ? 1 : 0; };
    s.CourtEval_ComputeGuardSpotMinTight = [](COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*, float) {
      spot->point[0] = spot_x;
      spot->point[2] = 0.0f;
      spot->point[3] = 1.0f;
      spot->flags = GUARD_SPOT_BEATEN;
      return 1;
    };
    CourtEval_SetSpotServices(&s);
  }
  int32_t Phase() { return Behavior_GetWord(e->params, BEHAVIOR_HELP_BEHIND_PHASE); }
  const float* SlotSpot() { return CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))->spot; }
  GAME_ACTOR* partner = nullptr;
  GAME_ACTOR* handler = nullptr;
  GAME_ACTOR* second = nullptr;
};

// Before the screen he stands 137.16 cm from the second actor at 120
// degrees off that one's way to the basket on the side he faces, pulled
// 30.48 cm toward the basket; near it with the step-out flag the partner
// steps out; an aligned screen that hands over makes phase 2.
TEST_F(HELP_BEHIND_TEST, BeforeTheScreenHeWaitsBehindTheSecondActor) {
  Install();
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_BEHIND);
  const float dir = static_cast<float>(Actor_GetAttackDirection(second->team));
  // 137.16 at 120 degrees: (118.79, -68.58 along the basket); the pull
  // toward a basket 1274.445 away bends x by under 3 cm.
  EXPECT_NEAR(SlotSpot()[0], 118.79f - 30.48f * 118.79f / 1346.6f, 0.5f);
  EXPECT_NEAR(SlotSpot()[2] * dir, -68.58f + 30.48f * 1343.0f / 1348.3f, 0.5f);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(Phase(), 0);
  // The screen lines up: the partner straight ahead of the handler (+z) and
  // the defender running into him within half a second.
  Place(handler, 200.0f, 0.0f);
  d->physics->velocity[0] = 1000.0f;
  d->physics->velocity[2] = 400.0f;
  Frame(50.1f);
  EXPECT_EQ(Phase(), 0) << "aligned without the hand-over";
  hands_over = true;
  Frame(50.2f);
  EXPECT_EQ(Phase(), 2);

  TearDown();
  SetUp();
  Install();
  Behavior_PutWord(e, BEHAVIOR_HELP_BEHIND_STEP_OUT, 1);
  Place(d, 115.0f, -40.0f * static_cast<float>(Actor_GetAttackDirection(second->team)));
  Frame(50.0f);
  ASSERT_NE(Behavior_GetTop(partner), nullptr);
  EXPECT_EQ(Behavior_GetTop(partner)->row, &BEHAVIOR_STEP_OUT);
}

// Once the partner screens, phase 1 runs to now + 2u + 0.5 (1 - u) (u 0.5
// without help settings: 1.25 s) at the least tight spot against the ball
// handler.
TEST_F(HELP_BEHIND_TEST, TheScreenStartsTheTimedHelpThatTheGapOrTheClockEnds) {
  Install();
  partner->anim_state->desc = &kScreening;
  Frame(50.0f);
  EXPECT_EQ(Phase(), 1);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, BEHAVIOR_HELP_BEHIND_RELEASE), 51.25f);
  EXPECT_EQ(Frame(50.1f), &BEHAVIOR_HELP_BEHIND);
  EXPECT_FLOAT_EQ(SlotSpot()[0], 300.0f);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(Frame(51.2f), &BEHAVIOR_HELP_BEHIND);
  EXPECT_EQ(Frame(51.3f), nullptr) << "past the release time";
}

// Court evaluation's least-tight spot moves the timed help; it ends without the
// ball in the handler's hands (unless on the score side) and without a
// partner or outside live play in phase 0.
TEST_F(HELP_BEHIND_TEST, TheComputedSpotMovesHimAndItEndsWhenItsConditionsGo) {
  partner->anim_state->desc = &kScreening;
  Frame(50.0f);
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Frame(50.1f), &BEHAVIOR_HELP_BEHIND);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);  // court evaluation gives him his spot
  struct CASE {
    const char* what;
    void (*change)(HELP_BEHIND_TEST*);
    bool ends;
  };
  const CASE cases[] = {
      {"the handler lost the ball", [](HELP_BEHIND_TEST*) { Ball_SetHolder(Ball_GetCurrentBall(), nullptr); }, true},
      {"lost, on the score side",
       [](HELP_BEHIND_TEST* t) {
         Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
         Behavior_PutWord(t->e, BEHAVIOR_HELP_BEHIND_SCORE_SIDE, 1);
       },
       false},
      {"no partner", [](HELP_BEHIND_TEST* t) { Behavior_PutWord(t->e, BEHAVIOR_HELP_BEHIND_PARTNER, 0); }, true},
      {"a throw-in", [](HELP_BEHIND_TEST*) { GameType_SetState(GAME_STATE_DEAD_BALL); }, true},
  };
  for (const CASE& k : cases) {
    TearDown();
    SetUp();
    k.change(this);
    EXPECT_EQ(Frame(50.0f) == nullptr, k.ends) << k.what;
  }
}

}  // namespace help_defence_test
