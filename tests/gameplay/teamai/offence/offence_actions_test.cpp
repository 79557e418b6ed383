#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/floor_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace offence_actions_test {

// The decisions draw from the game's generator: seeded, so that no test
// depends on what an earlier one left in it (an unseeded generator draws 0
// every time); restored at the end.
class OffenceActions : public floor_spot_fixture::FLOOR_SPOT_TEST {
 protected:
  void SetUp() override {
    FLOOR_SPOT_TEST::SetUp();
    kept_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(87);
  }
  void TearDown() override {
    Util_GetGameRandomGenerator() = kept_;
    FLOOR_SPOT_TEST::TearDown();
  }

 private:
  RANDOM_GENERATOR kept_{};
};

TEST_F(OffenceActions, TheScreenSideOfTheCornerSpotsIsFixed) {
  GAME_ACTOR* b = Slot(Home(), 1);
  GAME_ACTOR* s = Slot(Home(), 4);
  AtSpot(b, 8);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(TeamAI_ChooseScreenSide(b, s), 0);
  AtSpot(b, 9);
  EXPECT_EQ(TeamAI_ChooseScreenSide(b, s), 1);
  // Elsewhere the side with more open spots before the holder wins: spot
  // 5 comes before 3 in the right-to-left list and is held, while 4, 6
  // and 8 before him left to right are open.
  AtSpot(b, 3);
  AtSpot(Slot(Home(), 2), 5);
  EXPECT_EQ(TeamAI_ChooseScreenSide(b, s), 1);
  AtSpot(Slot(Home(), 2), 4);
  TeamAI_LeaveSpot(Slot(Home(), 2));
  AtSpot(Slot(Home(), 3), 4);
  EXPECT_EQ(TeamAI_ChooseScreenSide(b, s), 0);
}

TEST_F(OffenceActions, AScreenAcrossTheCentreLineIsRefused) {
  GAME_ACTOR* r = Slot(Home(), 1);
  GAME_ACTOR* s = Slot(Home(), 4);
  AtSpot(r, 4);  // x = 320 for home attacking +z
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(s, d * 60.0f, d * 600.0f);
  EXPECT_EQ(TeamAI_CanScreen(s, r), 1);
  Place(s, d * -60.0f, d * 600.0f);
  EXPECT_EQ(TeamAI_CanScreen(s, r), 0) << "the other side of x = 0";
  Place(s, d * 300.0f, d * 1400.0f);
  EXPECT_EQ(TeamAI_CanScreen(s, r), 0) << "more than 762 cm apart";
  Place(s, d * 60.0f, d * 600.0f);
  AtSpot(r, 19);
  EXPECT_EQ(TeamAI_CanScreen(s, r), 0) << "not a perimeter spot";
}

TEST_F(OffenceActions, NoOffBallOptionWithinASecondOfTheLastAction) {
  Home()->control->phase = 6;
  GAME_ACTOR* b = Slot(Home(), 1);
  for (int32_t slot = 1; slot <= 5; ++slot) AtSpot(Slot(Home(), slot), (int32_t[]){0, 3, 7, 6, 20, 19}[slot]);
  b->anim_state->time_in_state = 5.0f;
  GameTimer_SetRootSeconds(20.0f);
  TeamAI_SetLastOffenceActionTime(0, 19.5f);
  const uint64_t before = Util_GetGameRandomGenerator().Next();
  Util_GetGameRandomGenerator().Seed(before);
  TeamAI_ChooseOffBallOption(b, 3);
  const uint64_t next = Util_GetGameRandomGenerator().Next();
  Util_GetGameRandomGenerator().Seed(before);
  EXPECT_EQ(next, Util_GetGameRandomGenerator().Next()) << "nothing drawn";
  for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(TeamAI_GetSlotRecordAt(0, slot)->state, 0);
}

// A user's team with offence style 1 weighs every option 0 and draws
// nothing; style 2 keeps only the two-man option, so no cut's screen and no
// post entry starts.
TEST_F(OffenceActions, OffenceStylesOneAndTwoHoldBackTheOptions) {
  Home()->control->phase = 6;
  GAME_ACTOR* b = Slot(Home(), 1);
  b->controller->user_slot = 0;
  const int32_t spots[6] = {0, 3, 7, 6, 20, 19};
  const std::vector<PLAYERDATA> saved = match_fixture::Rows().rows[0];
  for (PLAYERDATA& p : match_fixture::Rows().rows[0])
    for (int32_t n = 30; n < 92; ++n) RosterRecord_SetAttribute(&p, n, 60);
  b->anim_state->time_in_state = 5.0f;
  GameTimer_SetRootSeconds(30.0f);
  auto set_style = [](int32_t style) {
    GAMEMODE_TEAM_SETTINGS t = GameMode_GetTeamSettings(0);
    t.offence_style = style;
    GameMode_SetTeamSettings(0, t);
  };
  auto round = [&] {
    for (int32_t slot = 1; slot <= 5; ++slot) {
      TeamAI_GetSlotRecordAt(0, slot)->state = 0;
      Behavior_ClearStack(Slot(Home(), slot));
      AtSpot(Slot(Home(), slot), spots[slot]);
    }
    TeamAI_SetLastOffenceActionTime(0, 0.0f);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    TeamAI_ChooseOffBallOption(b, 3);
    RANDOM_GENERATOR after = Util_GetGameRandomGenerator(), copy = before;
    return after.Next() != copy.Next();
  };
  set_style(1);
  for (int32_t i = 0; i < 5; ++i) EXPECT_FALSE(round()) << "style 1 draws nothing";
  set_style(2);
  int32_t drew = 0, screens = 0;
  for (int32_t i = 0; i < 40; ++i) {
    drew += round() ? 1 : 0;
    for (int32_t slot = 1; slot <= 5; ++slot) screens += TeamAI_GetSlotRecordAt(0, slot)->state == 2;
    EXPECT_EQ(TeamAI_PickedPostPlayer, nullptr);
  }
  EXPECT_EQ(drew, 40) << "the two-man search draws";
  EXPECT_EQ(screens, 0);
  GameMode_ResetTeamSettings();
  match_fixture::Rows().rows[0] = saved;
}

TEST_F(OffenceActions, TheLaneClipStopsAPathAtTheLanesFirstSide) {
  float p[4] = {0.0f, 0.0f, 1000.0f, 1.0f};
  const float from[4] = {-600.0f, 0.0f, 1000.0f, 1.0f};
  EXPECT_EQ(TeamAI_ClipPathAtLane(p, from), 1);
  EXPECT_FLOAT_EQ(p[0], -259.08f);
  EXPECT_FLOAT_EQ(p[2], 1000.0f);
  float out[4];
  const float a0[4] = {0, 0, 0, 1}, a1[4] = {10, 0, 0, 1}, b0[4] = {0, 0, 5, 1}, b1[4] = {10, 0, 5, 1};
  EXPECT_EQ(TeamAI_IntersectSegments(out, a0, a1, b0, b1), 0) << "parallel";
  float q[4] = {600.0f, 0.0f, 200.0f, 1.0f};
  EXPECT_EQ(TeamAI_ClipPathAtLane(q, from), 0) << "outside the lane";
}

// The catch decision: the run to a spot is popped first, then a receiver
// farther than 853.44 cm from the basket decides nothing (no draw), while
// one nearer does.
TEST_F(OffenceActions, NoCatchDecisionBeyond853Cm) {
  Home()->control->phase = 6;
  GameType_SetState(10);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 2);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    float distance;
    bool decides;
  };
  for (const CASE& c : {CASE{900.0f, false}, CASE{853.5f, false}, CASE{700.0f, true}}) {
    Behavior_ClearStack(r);
    Behavior_Push(r, &BEHAVIOR_RUN_TO_SPOT);
    Place(r, 150.0f, d * (1274.445f - c.distance));
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    TeamAI_DecideOnCatch(r, passer);
    RANDOM_GENERATOR after = Util_GetGameRandomGenerator(), copy = before;
    EXPECT_EQ(after.Next() != copy.Next(), c.decides) << c.distance;
    EXPECT_FALSE(Behavior_IsTopRow(r, &BEHAVIOR_RUN_TO_SPOT)) << c.distance;
  }
}

// A receiver who may not pass on (pass-locked) and stands within his range
// of the basket at a high spot takes one of the two action behaviours: the
// shot attempt, or the drive from where he caught the ball.
TEST_F(OffenceActions, APassLockedReceiverInRangeShootsOrDrives) {
  Home()->control->phase = 6;
  GameType_SetState(10);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 2);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (int32_t slot = 3; slot <= 5; ++slot) Place(Slot(Home(), slot), -600.0f, -d * 600.0f);
  r->controller->move_locks = 1u << 1;
  int32_t shots = 0;
  for (int32_t i = 0; i < 20; ++i) {
    Behavior_ClearStack(passer);
    Behavior_ClearStack(r);
    Place(passer, -150.0f, d * (1274.445f - 700.0f));
    AtSpot(r, 13, false);
    TeamAI_DecideOnCatch(r, passer);
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(r);
    ASSERT_NE(top, nullptr) << i;
    EXPECT_TRUE(top->row == &Behavior_ShotAttempt || top->row == &BEHAVIOR_HANDLER_SET_PLAY) << i;
    EXPECT_EQ(r->behavior_stack->count, 1) << i;
    shots += top->row == &Behavior_ShotAttempt;
  }
  EXPECT_GT(shots, 0);
  r->controller->move_locks = 0;
}

// A user's screen call by code: the code's word B reaches the screen, the
// play-call panel hears of it only while shown, and the option state is
// refreshed either way.
TEST_F(OffenceActions, TheScreenCallByCodeCarriesTheCodesWord) {
  GameType_SetState(10);
  static int32_t shown = 0, told = 0, refreshed = 0;
  shown = told = refreshed = 0;
  TEAMAI_SCREEN_CALL_SEAMS seams{};
  seams.is_play_call_panel_shown = [] { return shown; };
  seams.tell_play_call_panel = [](GAME_ACTOR*, int32_t) { ++told; };
  seams.refresh_option_state = [](GAME_ACTOR*) { ++refreshed; };
  TeamAI_SetScreenCallSeams(&seams);
  Actor_BuildMatchups(Away());  // the screen is set against the handler's defender
  GAME_ACTOR* b = Slot(Home(), 1);
  GAME_ACTOR* s = Slot(Home(), 4);
  AtSpot(b, 3);
  struct CASE {
    int32_t code, word;
  };
  for (const CASE& c : {CASE{47, 0}, CASE{102, 1}, CASE{103, 3}, CASE{104, 2}}) {
    Behavior_ClearStack(s);
    AtSpot(s, 5);
    shown = c.code == 104;
    TeamAI_CallScreenByCode(b, c.code, 4);
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(s, &BEHAVIOR_PLAY_SCREEN);
    ASSERT_NE(e, nullptr) << c.code;
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PLAY_SCREEN_PARAMS>(e)->roll_chance, c.word) << c.code;
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(refreshed, 4);
  TeamAI_SetScreenCallSeams(nullptr);
}

// The screen call's screener: a named slot, else the nearest unflagged
// team-mate of the slots from count - 2 (one less when the handler's own
// slot reaches it; any slot while a set runs). A set keeps the screener's
// stack; the call cancels his requested move and lands in the rules'
// record with its time and whether the slot named him.
TEST_F(OffenceActions, TheScreenCallPicksItsScreenerAndNotesTheCall) {
  GameType_SetState(10);
  Actor_BuildMatchups(Away());
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    int32_t handler, slot, set, flagged, screener;
  };
  // Nearest first: slots 2, 3, 4, 5 stand ever farther from the handler.
  const CASE cases[] = {
      {1, 5, 0, 0, 5},  // named
      {1, 0, 0, 0, 3},  // slot 2 lies below count - 2
      {1, 0, 0, 3, 4},  // the flagged slot 3 is skipped
      {4, 0, 0, 0, 2},  // the handler's slot reaches count - 2: one less
      {1, 0, 2, 0, 2},  // a set: every slot
  };
  for (const CASE& c : cases) {
    Home()->control->called_play = c.set;
    GAME_ACTOR* b = Slot(Home(), c.handler);
    Place(b, 0.0f, d * 700.0f);
    float z = 760.0f;
    for (int32_t slot = 1; slot <= 5; ++slot) {
      GAME_ACTOR* m = Slot(Home(), slot);
      m->flags &= ~ACTOR_FLAG_SKIP;
      if (slot == c.flagged) m->flags |= ACTOR_FLAG_SKIP;
      Behavior_ClearStack(m);
      Behavior_Push(m, &BEHAVIOR_RUN_TO_SPOT);
      m->controller->requested_move = 7;
      if (m != b) Place(m, 120.0f, d * z), z += 60.0f;
    }
    GameTimer_SetRootSeconds(42.0f);
    *Rules_GetScreenCall() = RULES_SCREEN_CALL{};
    TeamAI_CallScreen(b, 0, c.slot);
    GAME_ACTOR* s = Slot(Home(), c.screener);
    EXPECT_NE(Behavior_FindEntry(s, &BEHAVIOR_PLAY_SCREEN), nullptr) << c.screener;
    EXPECT_EQ(Behavior_FindEntry(s, &BEHAVIOR_RUN_TO_SPOT) != nullptr, c.set != 0) << "a set keeps his stack";
    EXPECT_EQ(s->controller->requested_move, 0) << "his move state refreshed";
    const RULES_SCREEN_CALL* call = Rules_GetScreenCall();
    EXPECT_EQ(call->screener, s) << c.screener;
    EXPECT_FLOAT_EQ(call->time, 42.0f);
    EXPECT_EQ(call->named, c.slot != 0 ? 1 : 0);
  }
  for (int32_t slot = 1; slot <= 5; ++slot) Slot(Home(), slot)->flags &= ~ACTOR_FLAG_SKIP;
  Home()->control->called_play = 0;
}

// Without a matched defender no screen is set, except while the set kind is
// 3, 4 or 6 and the handler is not flagged: then the defender actually
// guarding him (the nearest free one, assigned) is screened.
TEST_F(OffenceActions, ASetScreensTheHandlersActualGuard) {
  GAME_ACTOR* b = Slot(Home(), 1);
  GAME_ACTOR* s = Slot(Home(), 4);
  AtSpot(b, 3);
  struct CASE {
    int32_t set;
    bool flagged, screened;
  };
  for (const CASE& c : {CASE{0, false, false}, CASE{2, false, false}, CASE{3, false, true}, CASE{4, false, true},
                        CASE{6, false, true}, CASE{3, true, false}}) {
    Actor_ResetMatchups(Away());
    Home()->control->called_play = c.set;
    b->flags = c.flagged ? (b->flags | ACTOR_FLAG_SKIP) : (b->flags & ~ACTOR_FLAG_SKIP);
    Behavior_ClearStack(s);
    TeamAI_SetScreen(s, b, 1, 1, 0);
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(s, &BEHAVIOR_PLAY_SCREEN);
    EXPECT_EQ(e != nullptr, c.screened) << c.set << " " << c.flagged;
    if (e) {
      GAME_ACTOR* guard = Behavior_GetParams<BEHAVIOR_PLAY_SCREEN_PARAMS>(e)->defender;
      ASSERT_NE(guard, nullptr);
      EXPECT_EQ(guard->team, Away());
      EXPECT_EQ(Actor_GetOpponent(guard), b) << "the guard is assigned to him";
    }
  }
  b->flags &= ~ACTOR_FLAG_SKIP;
  Home()->control->called_play = 0;
}

// A receiver caught in the post-hold state: outside sets 1 and 4 he backs
// down unless he runs a post-up or a cut (and no distance limit applies);
// sets 1 and 4 decide as anywhere else, even from beyond 853.44 cm.
TEST_F(OffenceActions, APostHoldCatchBacksDownUnlessASetDecides) {
  Home()->control->phase = 6;
  GameType_SetState(10);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 5);
  static GAME_ACTOR* held = nullptr;
  held = r;
  TEAMAI_CATCH_SEAMS seams{};
  seams.Anim_IsInPostHold = [](const GAME_ACTOR* a) { return a == held ? 1 : 0; };
  TeamAI_SetCatchSeams(&seams);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(r, 150.0f, d * (1274.445f - 900.0f));
  enum RUNS { NOTHING, POST_UP, CUT };
  struct CASE {
    int32_t set;
    RUNS runs;
    bool backs_down, decides;
  };
  for (const CASE& c : {CASE{0, NOTHING, true, false}, CASE{2, NOTHING, true, false}, CASE{5, POST_UP, false, false},
                        CASE{0, CUT, false, false}, CASE{1, NOTHING, false, true}, CASE{4, NOTHING, false, true}}) {
    Home()->control->called_play = c.set;
    Behavior_ClearStack(r);
    if (c.runs == POST_UP) Behavior_Push(r, &BEHAVIOR_POST_UP), Behavior_Push(r, &BEHAVIOR_RUN_TO_SPOT);
    if (c.runs == CUT) Behavior_Push(r, &BEHAVIOR_SET_PLAY_CUT);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    TeamAI_DecideOnCatch(r, passer);
    RANDOM_GENERATOR after = Util_GetGameRandomGenerator(), copy = before;
    EXPECT_EQ(Behavior_IsTopRow(r, &BEHAVIOR_BACK_DOWN), c.backs_down) << c.set << " " << c.runs;
    if (!c.backs_down) EXPECT_EQ(after.Next() != copy.Next(), c.decides) << c.set << " " << c.runs;
  }
  TeamAI_SetCatchSeams(nullptr);
  Home()->control->called_play = 0;
}

// The pass entry of the catch decision weighs 0 for a pass-locked receiver
// (move-lock group 1): only the shot set-up and the drive are drawn, so the
// passer never takes his alternative roll, which a free receiver often
// leaves him.
TEST_F(OffenceActions, APassLockedReceiverLeavesNoPassEntry) {
  Home()->control->phase = 6;
  GameType_SetState(10);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 2);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  const std::vector<PLAYERDATA> saved = match_fixture::Rows().rows[0];
  for (GAME_ACTOR* a : {passer, r}) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    ASSERT_NE(row, nullptr);
    for (int32_t n = 0; n < 92; ++n) RosterRecord_SetAttribute(row, n, 60);
  }
  RosterRecord_SetAttribute(Actor_GetPlayerRow(r), 35, 10);
  RosterRecord_SetAttribute(Actor_GetPlayerRow(passer), 37, 100);
  for (int32_t slot = 3; slot <= 5; ++slot) Place(Slot(Home(), slot), -600.0f, -d * 600.0f);
  auto rolls = [&](bool locked) {
    r->controller->move_locks = locked ? 1u << 1 : 0u;
    int32_t n = 0;
    for (int32_t i = 0; i < 40; ++i) {
      Behavior_ClearStack(passer);
      Behavior_ClearStack(r);
      Place(passer, -150.0f, d * (1274.445f - 700.0f));
      AtSpot(r, 13, false);
      TeamAI_DecideOnCatch(r, passer);
      n += Behavior_FindEntry(passer, &BEHAVIOR_ROLL_TO_BASKET) ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(rolls(false), 0);
  EXPECT_EQ(rolls(true), 0);
  r->controller->move_locks = 0;
  match_fixture::Rows().rows[0] = saved;
}

// ------------------------------------------------- in a match

struct POSSESSION {
  std::vector<int32_t> spots;  // each frame's five spots
  std::set<int32_t> held;      // every spot held at some frame
  int32_t most_distinct = 0;
  int32_t actions = 0;  // frames in which an off-ball action or screen ran
};

class OffenceInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  static POSSESSION RunPossession();
};

POSSESSION OffenceInAMatch::RunPossession() {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  // The first live frame starts the possession in phase 0; the possession
  // then runs as a broken play.
  Player_StepGameFrame(1.0f / 60.0f);
  TeamAI_SetPossessionPhaseNow(o->control, TEAM_COACH_PHASE_BROKEN);
  POSSESSION run;
  for (int32_t f = 0; f < 600; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    std::set<int32_t> distinct;
    bool acting = false;
    for (int32_t slot = 1; slot <= 5; ++slot) {
      const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecordAt(o->side_index, slot);
      run.spots.push_back(r->spot);
      if (r->spot != 0) distinct.insert(r->spot), run.held.insert(r->spot);
      acting = acting || r->state == 2 || r->state == 6;
    }
    for (GAME_ACTOR* a = o->first_player; a; a = Actor_GetNextTeammate(a))
      acting = acting || Behavior_FindEntry(a, &BEHAVIOR_PLAY_SCREEN);
    run.most_distinct = std::max<int32_t>(run.most_distinct, static_cast<int32_t>(distinct.size()));
    run.actions += acting ? 1 : 0;
  }
  return run;
}

TEST_F(OffenceInAMatch, AComputerOffenceSpreadsOverFiveSpotsAndStartsAnOffBallAction) {
  const POSSESSION first = RunPossession();
  const POSSESSION second = RunPossession();
  EXPECT_EQ(first.most_distinct, 5) << "five distinct spots held at once";
  EXPECT_GT(first.actions, 0) << "an off-ball option or screen started";
  EXPECT_TRUE(first.spots == second.spots) << "two seeded runs differ";
  EXPECT_EQ(first.actions, second.actions);
}

// The screen call in a running match: the holder calls for a screen, a
// team-mate of the last slots takes it against the holder's defender, the
// call is noted, and his slot shows the screen over the next frames.
TEST_F(OffenceInAMatch, ACalledScreenIsNotedAndMarked) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* b = Ball_GetCurrentBall()->holder;
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->team, o);
  TeamAI_CallScreen(b, 0, 0);
  GAME_ACTOR* s = Rules_GetScreenCall()->screener;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->team, o);
  EXPECT_GE(Actor_GetCourtSlot(s), 2);
  EXPECT_EQ(Rules_GetScreenCall()->named, 0);
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(s, &BEHAVIOR_PLAY_SCREEN);
  ASSERT_NE(e, nullptr);
  const BEHAVIOR_PLAY_SCREEN_PARAMS* p = Behavior_GetParams<BEHAVIOR_PLAY_SCREEN_PARAMS>(e);
  EXPECT_EQ(p->handler, b);
  EXPECT_EQ(p->defender, Player_FindMatchedOpponent(b));
  for (int32_t f = 0; f < 30; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_EQ(TeamAI_GetSlotRecord(s)->state, 2) << f;
  }
}

}  // namespace offence_actions_test
