/*
 * Checks how a team's players are given crash, get-back and safety codes when a shot goes up, how
 * those codes and the formation spots become behaviour stack entries, and what the module reset
 * clears. The fixture starts a match, puts five home players at known places and installs an empty
 * reach, so a test that needs crashers supplies its own tables. Most tests then call the
 * assignment for the home side and read the codes back by slot. Reach, services, trace, spot
 * holders and the random generator are global state shared by the tests, which is why setup and
 * teardown put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace crash_roles_test {

using match_fixture::MATCH_TEST;
using match_fixture::ClearTeamBoxes;
using match_fixture::TeamBox;
using generator_checks::SameGenerator;
using generator_checks::DrawsSince;


// One rating row whose distances hold at every ball distance.
struct REACH_TABLE {
  UTIL_TABLE_POINT point;
  const UTIL_TABLE_POINT* points[2];
  UTIL_TABLE_ROW row;
  const UTIL_TABLE_ROW* rows[2];
  // Both arrays point into the object itself, so a copied REACH_TABLE would still refer to the one
  // it was copied from. Build it in place and keep it alive while its rows are in use. The null
  // second element ends each list. With a single row and a single point, rating and ball distance
  // cannot change the result: REACH_TABLE(300) reads 300 throughout.
  explicit REACH_TABLE(float distance) : point{0.0f, distance}, points{&point, nullptr}, row{0.0f, points}, rows{&row, nullptr} {}
};

using court_turn::Turn;

class CRASH_ROLES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // The cases below set the reach they need; the shipped one is tested on its own.
    static const ACTOR_CRASH_REACH no_reach{};
    // The zeroed tables let nobody crash through reach, so a test sees only the rule it sets up.
    // The object is static because it is handed over by address and is used after SetUp returns.
    Actor_SetCrashReach(&no_reach);
    // A fixed seed makes any draw repeatable from run to run.
    Util_GetGameRandomGenerator().Seed(11);
    // Written for home attacking +z: two near the attacked basket, three deep.
    const float at[5][2] = {{0, 1000}, {300, 800}, {-500, -900}, {100, -1100}, {600, -1000}};
    // Slots count from 1 and the table from 0. Slots 3, 4 and 5 get negative z, which makes them
    // the deep players that the safety tests rely on.
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), at[s - 1][0], at[s - 1][1]);
    Ball_GetCurrentBall()->position[2] = Turn() * 1100.0f;
  }
  // The point turned onto the court with the home side's direction.
  static void Place(GAME_ACTOR* a, float x, float z) { MATCH_TEST::Place(a, Turn() * x, Turn() * z); }
  // The services and the trace are removed before the reset runs, because the reset calls into
  // both and a test may have installed objects or lambdas that end with its body. Holders are
  // emptied while the match still exists, so that no pointer to one of its actors is carried into
  // the next test.
  void TearDown() override {
    Actor_SetCrashReach(nullptr);
    Actor_SetOffenceServices(nullptr);
    Actor_SetOffenceResetTrace(nullptr);
    Actor_ResetOffenceModule();
    Actor_GetInboundSetup()->inbounder = nullptr;
    ClearTeamBoxes();
    for (int32_t i = 0; i < TRANSITION_SPOT_HOLDERS; ++i) Actor_GetAdvanceSpotHolders()[i] = nullptr;
    MATCH_TEST::TearDown();
  }
  // Takes a slot from 1 to 5; the code array starts at 0, so slot 4 is element 3.
  static int32_t Code(int32_t slot) { return Actor_GetCrashCodes()[slot - 1]; }
  // Sets up the last 20 seconds of period 4, less than one 24 second shot clock. A negative margin
  // puts the home side behind: -3 gives 77 against 80. Points are added to the boxes rather than
  // set, so a second call needs ClearTeamBoxes first.
  static void TrailLate(int32_t margin) {
    RULES_STATE* r = Rules_GetState();
    r->period = 4;
    r->game_clock.value = 20.0f;
    r->shot_clock_length = 24.0f;
    GameType_SetRuleWord(0, 1u);
    Player_AddBoxPoints(TeamBox(1), 80, 0);
    Player_AddBoxPoints(TeamBox(0), 80 + margin, 0);
  }
};

// ------------------------------------------------- assignment

TEST_F(CRASH_ROLES_TEST, RuleBitTenSendsEveryoneToTheBoards) {
  GameType_SetRuleWord(2, 1u << 10);
  Actor_AssignCrashRoles(Home());
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(Code(s), CRASH_BOARDS) << s;
}

TEST_F(CRASH_ROLES_TEST, SafetiesComeFromTheDeepestPlayersOrderedByTheirDistanceFromTheMiddle) {
  // Aggressiveness 0 takes the last row: three safeties. The three deep
  // players by |x|: slot 4 (100), slot 3 (500), slot 5 (600).
  Actor_AssignCrashRoles(Home());
  // The safety codes do not follow depth: of the three deep players, the one closest to the middle
  // takes SAFETY_2 and the widest takes SAFETY_0.
  EXPECT_EQ(Code(4), CRASH_SAFETY_2);
  EXPECT_EQ(Code(3), CRASH_SAFETY_1);
  EXPECT_EQ(Code(5), CRASH_SAFETY_0);
  EXPECT_EQ(Code(1), CRASH_UNDECIDED) << "empty reach tables crash nobody";
  EXPECT_EQ(Code(2), CRASH_UNDECIDED);

  GameType_SetRuleWord(2, 1u << 5);  // no safeties: everyone gets back
  Actor_AssignCrashRoles(Home());
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(Code(s), CRASH_GET_BACK) << s;
}

TEST_F(CRASH_ROLES_TEST, TrailingByThreeLateLeavesNobodyUndecided) {
  // The reach is still empty here, so the other four become GET_BACK through the late rule and not
  // by distance. A lone safety gets the middle code, SAFETY_1.
  TrailLate(-3);
  Actor_AssignCrashRoles(Home());
  // Aggressiveness 1: the first row, one safety (the deepest, slot 4).
  EXPECT_EQ(Code(4), CRASH_SAFETY_1);
  for (int32_t s : {1, 2, 3, 5}) EXPECT_EQ(Code(s), CRASH_GET_BACK) << s;

  for (int32_t margin : {-7, 0}) {
    // Without this the scores would pile up: 77 to 80 followed by margin -7 would read 150 to 160,
    // ten behind instead of seven.
    ClearTeamBoxes();
    TrailLate(margin);
    Actor_AssignCrashRoles(Home());
    EXPECT_EQ(Code(1), CRASH_UNDECIDED) << "margin " << margin << " is not the late case";
  }
}

TEST_F(CRASH_ROLES_TEST, ReachTablesDecideTheNearestUndecidedPlayers) {
  // Within the first distance a player crashes for certain, beyond the second he does not, and
  // between them one random draw decides. The reach keeps pointers into both tables, so they have
  // to outlive the assignments below.
  const REACH_TABLE sure(300.0f), maybe(600.0f);
  const ACTOR_CRASH_REACH reach = {sure.rows, maybe.rows, nullptr};
  Actor_SetCrashReach(&reach);
  // Distances are measured from the basket at 1274.445: z 1074 is 200 away, 824 is 450 and 474 is
  // 800. In the last case a speed of 2000 covers the missing 500 in a quarter of a second, so the
  // expected crash shows that movement counts as well as position.
  struct CASE {
    const char* name;
    float z2;  // slot 2's z (x 0); the basket is at 1274.445
    float vz;  // slot 2's velocity
    int32_t draws;
    int32_t code;  // -1: either 1 or 2 by the draw
  } cases[] = {
      {"inside the sure distance", 1074.0f, 0.0f, 0, CRASH_BOARDS},
      {"between the distances", 824.0f, 0.0f, 1, -1},
      {"beyond the maybe distance", 474.0f, 0.0f, 0, CRASH_UNDECIDED},
      {"beyond, but moving into reach", 474.0f, 2000.0f, 0, CRASH_BOARDS},
  };
  for (const CASE& c : cases) {
    Place(Slot(Home(), 2), 0.0f, c.z2);
    Slot(Home(), 2)->physics->velocity[2] = Turn() * c.vz;
    // A copy, not a reference: the live generator moves on during the assignment, and the draws
    // are counted from this saved state.
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    Actor_AssignCrashRoles(Home());
    EXPECT_EQ(DrawsSince(before), c.draws) << c.name;
    EXPECT_EQ(Code(1), CRASH_BOARDS) << c.name << ": slot 1 stands 274 from the basket";
    // A draw that fails gives GET_BACK, not UNDECIDED, so the middle case accepts either outcome
    // but still rejects an undecided player.
    if (c.code >= 0) EXPECT_EQ(Code(2), c.code) << c.name;
    else EXPECT_TRUE(Code(2) == CRASH_BOARDS || Code(2) == CRASH_GET_BACK) << c.name;
    Slot(Home(), 2)->physics->velocity[2] = 0.0f;
  }
}

TEST_F(CRASH_ROLES_TEST, TheShippedReachCrashesTheNearOnesByTheirReboundingRating) {
  // Null selects the shipped reach in place of the empty one from SetUp.
  Actor_SetCrashReach(nullptr);
  Player_SetGameFlags(0, 1);  // ratings read through the per-game cache
  Ball_GetCurrentBall()->position[2] = Turn() * 1200.0f;  // a shot from 74 off the basket
  // The cases bound the shipped distances without fixing them. For a shot from 74, rating 25 must
  // surely crash at 74 and never at 300, while rating 99 must surely crash at 200 and never at
  // 480. Retuning within those bounds keeps the test passing.
  struct CASE {
    int32_t rating;
    float distance;  // slot 1's, from the basket
    int32_t code;
  } cases[] = {
      {25, 74.0f, CRASH_BOARDS},   {99, 200.0f, CRASH_BOARDS},  // within the sure distance
      {25, 300.0f, CRASH_UNDECIDED}, {99, 480.0f, CRASH_UNDECIDED},  // beyond the maybe distance
  };
  for (const CASE& c : cases) {
    Place(Slot(Home(), 1), 0.0f, 1274.445f - c.distance);
    // Written straight into the cache, which the game flag set above makes the assignment read, so
    // the case controls the rating exactly.
    Player_GetActorGameState(Slot(Home(), 1))->rating_cache[22] = c.rating;
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    Actor_AssignCrashRoles(Home());
    EXPECT_EQ(Code(1), c.code) << c.rating << " at " << c.distance;
    EXPECT_EQ(DrawsSince(before), 0) << "no draw outside the two distances";
  }
}

TEST_F(CRASH_ROLES_TEST, CrashPlacesRunOutAndTheRatingOffsetMovesTheRow) {
  // Rows at rating 0 (reach 5000) and 2000 (reach 0); an offset of +2000
  // reads beyond the second row, so nobody crashes.
  const UTIL_TABLE_POINT far{0.0f, 5000.0f}, none{0.0f, 0.0f};
  const UTIL_TABLE_POINT* far_points[] = {&far, nullptr};
  const UTIL_TABLE_POINT* none_points[] = {&none, nullptr};
  const UTIL_TABLE_ROW low{0.0f, far_points}, high{2000.0f, none_points};
  const UTIL_TABLE_ROW* rows[] = {&low, &high, nullptr};
  // The same rows serve as both distances, which leaves no gap between them in which a draw could
  // decide.
  ACTOR_CRASH_REACH reach = {rows, rows, nullptr};
  Actor_SetCrashReach(&reach);
  TrailLate(-3);  // the first row: four crash places, one safety
  Actor_AssignCrashRoles(Home());
  int32_t crashers = 0;
  for (int32_t s = 1; s <= 5; ++s) crashers += Code(s) == CRASH_BOARDS;
  // Four crash places and one safety use up all five players, and slot 4 is the safety because it
  // stands deepest.
  EXPECT_EQ(crashers, 4);
  EXPECT_EQ(Code(4), CRASH_SAFETY_1);

  // The offset is 2000 at all three points, so the result does not depend on which of them is
  // read.
  const UTIL_TABLE_POINT offset[3] = {{0.0f, 2000.0f}, {1.0f, 2000.0f}, {2.0f, 2000.0f}};
  reach.rating_offset = offset;
  Actor_SetCrashReach(&reach);
  Actor_AssignCrashRoles(Home());
  // The score still trails by three late in the game, so players out of reach become GET_BACK here
  // rather than UNDECIDED.
  for (int32_t s : {1, 2, 3, 5}) EXPECT_EQ(Code(s), CRASH_GET_BACK) << s;
}

TEST_F(CRASH_ROLES_TEST, HalfCourtGamesCrashTheFarPlayersAndTheLateInbounder) {
  Rules_GetState()->half_court = 1;
  Actor_GetInboundSetup()->inbounder = Slot(Home(), 4);
  // Puts slot 1 at 1036 from the basket, 0.32 short of the limit. Slot 3, at z -900, is more than
  // 2100 away and crashes. In half court it is the far players who go to the boards.
  Place(Slot(Home(), 1), 0.0f, 1274.445f - 1036.0f);
  Actor_AssignCrashRoles(Home());
  EXPECT_EQ(Code(4), CRASH_NONE);
  EXPECT_EQ(Code(1), CRASH_UNDECIDED) << "just inside 1036.32";
  EXPECT_EQ(Code(3), CRASH_BOARDS);
  RULES_STATE* r = Rules_GetState();
  r->period = 4;
  // The inbounder joins the crash in period 4 only below 180 seconds: 179 gives BOARDS, while
  // exactly 180 gives NONE.
  r->game_clock.value = 179.0f;
  Actor_AssignCrashRoles(Home());
  EXPECT_EQ(Code(4), CRASH_BOARDS);
  r->game_clock.value = 180.0f;
  Actor_AssignCrashRoles(Home());
  EXPECT_EQ(Code(4), CRASH_NONE);
}

// ------------------------------------------------- behaviours

TEST_F(CRASH_ROLES_TEST, EachCodePushesItsBehaviour) {
  // BOARDS and GET_BACK push the same rebound row and differ only in its crash flag; the three
  // safety codes share one row and differ in position. Comparing the row alone would not tell them
  // apart.
  struct CASE {
    int32_t code;
    const BEHAVIOR_DESC* row;
    int32_t param;  // crash flag or safety position; -1 none
  } cases[] = {
      {CRASH_BOARDS, &Behavior_Rebound, 1},   {CRASH_GET_BACK, &Behavior_Rebound, 0},
      {CRASH_UNDECIDED, &Behavior_DefaultRebound, -1}, {CRASH_SAFETY_0, &Behavior_Safety, 0},
      {CRASH_SAFETY_1, &Behavior_Safety, 1},  {CRASH_SAFETY_2, &Behavior_Safety, 2},
  };
  GAME_ACTOR* p = Slot(Home(), 2);
  for (const CASE& c : cases) {
    // An entry left on the stack beforehand makes the count of 1 meaningful: without the clear it
    // would be 2.
    Behavior_Push(p, &Behavior_GoToSpot);
    Actor_GetCrashCodes()[1] = c.code;
    Actor_PushCrashBehaviour(p);
    ASSERT_EQ(p->behavior_stack->count, 1) << c.code << ": the stack was cleared first";
    BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
    EXPECT_EQ(top->row, c.row) << c.code;
    if (c.row == &Behavior_Rebound) {
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(top)->crash, c.param);
    } else if (c.row == &Behavior_Safety) {
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SAFETY_PARAMS>(top)->position, c.param);
    }
  }
  // Nothing for code 0, a flagged actor or one already waiting for the rebound.
  Behavior_ClearStack(p);
  // The code is still SAFETY_2 from the last case, so it is the waiting entry, and after it the
  // spectator flag, that stops the push. The code goes to NONE only after the flag is removed, so
  // each check has a single cause.
  Behavior_Push(p, &Behavior_ReboundWait);
  Actor_PushCrashBehaviour(p);
  EXPECT_EQ(Behavior_GetTop(p)->row, &Behavior_ReboundWait);
  Behavior_ClearStack(p);
  p->flags |= ACTOR_FLAG_SPECTATOR;
  Actor_PushCrashBehaviour(p);
  EXPECT_EQ(p->behavior_stack->count, 0);
  p->flags &= ~ACTOR_FLAG_SPECTATOR;
  Actor_GetCrashCodes()[1] = CRASH_NONE;
  Actor_PushCrashBehaviour(p);
  EXPECT_EQ(p->behavior_stack->count, 0);
}

TEST_F(CRASH_ROLES_TEST, FormationSpotsFollowThePlaceInTheList) {
  const float spots[4] = {0.0f, -5.0f, 0.0f, 1.0f};
  // The index is the element of the holder array that the player takes, and the spot is the place
  // he is sent to. Place 1, for example, holds index 2.
  struct EXPECTED {
    int32_t index;
    int32_t spot;  // 0 free roam
  };
  // Places 0..4 take indices 0, 2, 3, 4, 1; spots 4, 0, 2, 3, 1 (with the swap 4, 2, 2, 3, 3).
  const EXPECTED plain[5] = {{0, 4}, {2, 0}, {3, 2}, {4, 3}, {1, 1}};
  // Swapping turns spot 0 into 2 and spot 1 into 3 and leaves the others alone, so no player roams
  // free in this pass.
  const EXPECTED swapped[5] = {{0, 4}, {2, 2}, {3, 2}, {4, 3}, {1, 3}};
  for (int32_t swap = 0; swap < 2; ++swap) {
    int32_t k = 0;
    // The checks search the whole stack, so entries from the unswapped pass could otherwise
    // satisfy the swapped one.
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) Behavior_ClearStack(p);
    Actor_PushSpotBehaviours(Home(), spots, swap);
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p), ++k) {
      const EXPECTED& e = (swap ? swapped : plain)[k];
      EXPECT_EQ(Actor_GetAdvanceSpotHolders()[e.index], p) << "place " << k;
      if (e.spot == 0) {
        BEHAVIOR_ENTRY* f = Behavior_FindEntry(p, &Behavior_FreeRoam);
        ASSERT_NE(f, nullptr) << "place " << k;
        EXPECT_EQ(Behavior_GetParams<BEHAVIOR_FREE_ROAM_PARAMS>(f)->side, -1.0f);
        EXPECT_EQ(Behavior_GetParams<BEHAVIOR_FREE_ROAM_PARAMS>(f)->rest[3], 1.0f);
        continue;
      }
      BEHAVIOR_ENTRY* g = Behavior_FindEntry(p, &Behavior_GoToSpot);
      ASSERT_NE(g, nullptr) << "place " << k;
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SPOT_PARAMS>(g)->spot, e.spot) << "place " << k << " swap " << swap;
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SPOT_PARAMS>(g)->index, e.index);
      // Only spots 1 and 3 add a hold entry to the go-to entry: places 3 and 4 in both passes.
      EXPECT_EQ(Behavior_FindEntry(p, &Behavior_HoldSpot) != nullptr, e.spot == 1 || e.spot == 3) << "place " << k;
    }
  }
  // A running free roam keeps its entry and takes the new index.
  GAME_ACTOR* roamer = Actor_GetNextTeammate(Home()->first_player);
  BEHAVIOR_ENTRY* f = Behavior_PushUnderPinned(roamer, &Behavior_FreeRoam);
  // 9 lies outside the indices 0 to 4, so reading 2 afterwards proves that the existing entry was
  // updated. The roamer is place 1, which the unswapped list sends to free roam.
  Behavior_GetParams<BEHAVIOR_FREE_ROAM_PARAMS>(f)->index = 9;
  const int32_t before = roamer->behavior_stack->count;
  Actor_PushSpotBehaviours(Home(), spots, 0);
  EXPECT_EQ(roamer->behavior_stack->count, before);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_FREE_ROAM_PARAMS>(Behavior_FindEntry(roamer, &Behavior_FreeRoam))->index, 2);
}

TEST_F(CRASH_ROLES_TEST, StandingGoesOnEveryActorButTheSkippedOnes) {
  GAME_ACTOR* skipped = Slot(Away(), 3);
  skipped->flags |= ACTOR_FLAG_SKIP;
  Actor_PushStandingBehaviour();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // The list holds actors of several kinds, and one without a stack has nothing to check.
    if (!a->behavior_stack) continue;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    // A null top also relies on the skipped player's stack being empty before the call.
    if (a->flags & ACTOR_FLAG_SKIP) EXPECT_EQ(top, nullptr) << a->kind;
    else EXPECT_TRUE(top && top->row == &Behavior_GameTypeIdle) << a->kind;
  }
  skipped->flags &= ~ACTOR_FLAG_SKIP;
}

// ------------------------------------------------- reset

std::vector<std::string>& Trace() {
  // The trace lambda captures nothing, so it reaches the list through this function. The list
  // lasts for the whole run, which is why the test clears it first.
  static std::vector<std::string> t;
  return t;
}

TEST_F(CRASH_ROLES_TEST, ResetFollowsTheRecordedTrace) {
  Trace().clear();
  Actor_SetOffenceResetTrace([](const char* name) { Trace().push_back(name); });
  static int32_t overlay_argument;
  // Assigned separately because a static initialiser runs only once. Starting at -1 tells a call
  // with argument 0 apart from no call at all.
  overlay_argument = -1;
  ACTOR_OFFENCE_SERVICES s{};
  s.reset_overlay = [](int32_t a) { overlay_argument = a; };
  Actor_SetOffenceServices(&s);
  // Dirty state of every kind the reset clears.
  Actor_GetCrashCodes()[2] = CRASH_BOARDS;
  Actor_GetOffenceCounters()[3] = 7;
  Actor_PauseAfterDeadBall(Slot(Home(), 2), 1);
  // Confirms that the pause really was set; otherwise the zero expected after the reset would
  // prove nothing.
  ASSERT_NE(Actor_GetPauseIndex(), 0);
  CourtEval_GetHelpEntry(Slot(Away(), 1))->help_flag = 1;
  CourtEval_GetTeamControl(Home())->claimer = Slot(Home(), 1);
  CourtEval_GetTeamControl(Away())->keep_flag = 1;

  Actor_ResetOffenceModule();
  const std::vector<std::string> expected = {"Actor_ResetPauseIndex", "CourtEval_ResetHelpEntries", "Overlay_Reset",
                                             "GameType_QueryValue"};
  // The whole list is compared, so a step that is added, dropped or moved fails the test.
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(overlay_argument, 0);
  EXPECT_EQ(Actor_GetCrashCodes()[2], CRASH_NONE);
  EXPECT_EQ(Actor_GetOffenceCounters()[3], 0);
  EXPECT_EQ(Actor_GetPauseIndex(), 0);
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Away(), 1))->help_flag, 0);
  EXPECT_EQ(CourtEval_GetTeamControl(Home())->claimer, nullptr);
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->keep_flag, 0) << "no game type answers: value 0";
}

}  // namespace crash_roles_test
