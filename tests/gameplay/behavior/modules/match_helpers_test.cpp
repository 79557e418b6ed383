/*
 * Exercises the match-wide behavior helpers on a started match: a test writes the globals a helper
 * reads, such as the clock, the game state, the margin or the play type, calls the helper and
 * reads the result back through its getter. Services outside the module are replaced by tables of
 * captureless lambdas, so their answers travel through the `g_` variables at namespace scope.
 * Those variables outlive a test, which therefore sets or clears what it uses before relying on
 * it. The module's own state is shared too, and the fixture resets it on both sides of each test.
 */
#include "gameplay/behavior/modules/match_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/courteval/game_state/courteval_game_order.h"
#include "gameplay/courteval/offence/situation_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace match_helpers_test {
namespace {

class MatchHelpers : public match_fixture::MATCH_TEST {
 protected:
  // The match is started before the resets, so they have the last word over anything the start
  // wrote. The fixed seed makes the random picks below repeat from run to run.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Behavior_ResetMatchHelpers();
    TeamAI_ResetRecords();
    Util_GetGameRandomGenerator().Seed(5);
  }
  // The service and trace tables belong to the test bodies, so they are detached first; the module
  // must not call into a finished test during the later teardown.
  void TearDown() override {
    Behavior_SetModuleServices(nullptr);
    Behavior_SetHookTrace(nullptr);
    Anim_SetClipServices(nullptr);
    Behavior_ResetMatchHelpers();
    TeamAI_ResetRecords();
    MATCH_TEST::TearDown();
  }
  // Sets the absolute root time that start times such as the dead ball's are measured against.
  static void At(float seconds) { GameTimer_SetRootSeconds(seconds); }
};

// With the clock at 100, a start at 98.1 is 1.9 s old and inside the two-second limit of state 10,
// while 97.9 is 2.1 s old and outside it. State 8 takes the same 2.1 s as recent and refuses 94.9,
// which is 5.1 s old. The exact limits are not tested.
TEST_F(MatchHelpers, ARecentDeadBallLastsTwoSecondsInLivePlayAndFiveOtherwise) {
  At(100.0f);
  // Asked before a start is set: without one the answer is 0, whatever the clock says.
  EXPECT_EQ(Behavior_IsRecentDeadBall(), 0) << "none yet";
  Behavior_SetDeadBallStart(98.1f);
  GameType_SetState(10);
  EXPECT_EQ(Behavior_IsRecentDeadBall(), 1);
  Behavior_SetDeadBallStart(97.9f);
  EXPECT_EQ(Behavior_IsRecentDeadBall(), 0);
  GameType_SetState(8);
  EXPECT_EQ(Behavior_IsRecentDeadBall(), 1);
  Behavior_SetDeadBallStart(94.9f);
  EXPECT_EQ(Behavior_IsRecentDeadBall(), 0);
}

// A pair is set by its first member, and the second is the next teammate. The pair side is either
// the mode itself or, in mode -2, worked out from the pair and the margin.
TEST_F(MatchHelpers, PairsWrapToTheTeamsFirstPlayerAndGiveThePairSide) {
  // Goes to the end of the list, the one player with no next teammate, so that the partner can
  // only come from the wrap to the first player.
  GAME_ACTOR* last = Home()->first_player;
  while (Actor_GetNextTeammate(last)) last = Actor_GetNextTeammate(last);
  Behavior_SetStatePairA(last);
  EXPECT_EQ(Behavior_GetStatePair(0, 0), last);
  EXPECT_EQ(Behavior_GetStatePair(0, 1), Home()->first_player);
  GAME_ACTOR* b = Away()->first_player;
  Behavior_SetStatePairB(b);
  EXPECT_EQ(Behavior_GetStatePair(1, 1), Actor_GetNextTeammate(b));
  EXPECT_EQ(Behavior_GetPairSide(last), 0) << "side mode 0";
  // Mode -2 derives the side: both members of pair A give -1, a member of pair B gives 1, and a
  // player two places after `b`, who is in neither pair, gives 0.
  Behavior_SetPairSideMode(-2);
  match_fixture::SetMargin(0);
  EXPECT_EQ(Behavior_GetPairSide(last), -1);
  EXPECT_EQ(Behavior_GetPairSide(Home()->first_player), -1);
  EXPECT_EQ(Behavior_GetPairSide(b), 1);
  EXPECT_EQ(Behavior_GetPairSide(Actor_GetNextTeammate(Actor_GetNextTeammate(b))), 0);
  // The margin counts from the home side, so 16 puts the away team behind. That takes pair B's
  // side from 1 to 0 and leaves pair A at -1.
  match_fixture::SetMargin(16);
  EXPECT_EQ(Behavior_GetPairSide(b), 0) << "the away team trails by 16";
  EXPECT_EQ(Behavior_GetPairSide(last), -1);
  // A mode of 3 comes back unchanged, even at the margin that gave 0 just before.
  Behavior_SetPairSideMode(3);
  EXPECT_EQ(Behavior_GetPairSide(b), 3);
  // Only the given player's place is emptied. The partner stays, so code that reads a pair must
  // allow for one null member.
  Behavior_ClearPairGlobals(last);
  EXPECT_EQ(Behavior_GetStatePair(0, 0), nullptr);
  EXPECT_NE(Behavior_GetStatePair(0, 1), nullptr);
}

int32_t g_script_value = -1;
// One counter for each variant from 0 to 17, indexed by the variant itself.
uint8_t g_counters[18];
int32_t g_recording = 0;

// The steps build on each other: the script value and the recording flag carry over from one pick
// to the next until they are assigned again.
TEST_F(MatchHelpers, PresentationVariantsFromTheScriptValueAndCountedPicks) {
  BEHAVIOR_MODULE_SERVICES s{};
  s.ScriptBind_GetPresentationValue = [] { return g_script_value; };
  s.Overlay_IsTelemetryRecording = [] { return g_recording; };
  s.Overlay_GetPlayCallTelemetryRecord = [] { return g_counters; };
  Behavior_SetModuleServices(&s);
  // The array is global and counts are compared exactly, so it has to start from zero.
  std::memset(g_counters, 0, sizeof g_counters);
  g_script_value = 1;
  GameType_SetState(10);
  Behavior_PickPresentationVariants();
  EXPECT_EQ(Behavior_GetVariantA(), 1);
  EXPECT_EQ(Behavior_GetVariantB(), 1);
  EXPECT_EQ(g_counters[1], 0) << "telemetry off";
  g_recording = 1;
  // In state 10 a script value of 1 gave A = 1 and B = 1, whereas 12 gives A = 0 and B = 12. With
  // recording on, the pick also adds one to counter 12.
  g_script_value = 12;
  Behavior_PickPresentationVariants();
  EXPECT_EQ(Behavior_GetVariantA(), 0);
  EXPECT_EQ(Behavior_GetVariantB(), 12);
  EXPECT_EQ(g_counters[12], 1);
  // 18 is one past the last counter index, so B falls back to 0 instead of taking a value that
  // would index outside the array.
  g_script_value = 18;
  Behavior_PickPresentationVariants();
  EXPECT_EQ(Behavior_GetVariantB(), 0);
  // The script value is still 18 here, so the change of A from 0 to 1 comes from the state alone.
  GameType_SetState(3);
  Behavior_PickPresentationVariants();
  EXPECT_EQ(Behavior_GetVariantA(), 1);
  EXPECT_EQ(Behavior_GetVariantB(), 0);
  GameType_SetState(11);
  match_fixture::SetClock(2, 0.0f);
  // State 11 at the end of period 2 picks B at random. The loop shows that 9 to 14 do not come up
  // in 40 draws; it does not show that each permitted value does.
  for (int32_t i = 0; i < 40; ++i) {
    Behavior_PickPresentationVariants();
    const int32_t v = Behavior_GetVariantB();
    EXPECT_TRUE((v >= 0 && v <= 8) || (v >= 15 && v <= 17)) << v;
  }
  // The fixture does not know these globals, so the test puts their starting values back itself.
  g_recording = 0;
  g_script_value = -1;
}

TEST_F(MatchHelpers, TheReactionCodeClearsEveryActorsBit7AndTheRefereeTests) {
  // Sets bits 0 and 7 together. After the reaction code is set, 0x81 must have become 0x01: bit 7
  // cleared and its neighbour in the same word left alone. Actors without an animation state are
  // skipped.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->flag_word1 |= 0x81u;
  Behavior_SetReactionCode(23);
  EXPECT_EQ(Behavior_GetReactionCode(), 23);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) EXPECT_EQ(a->anim_state->flag_word1 & 0x81u, 1u);
  // The category sits in the top byte of the descriptor word. The descriptors are static because
  // the referee's animation state keeps their address after this body returns.
  static const ANIM_STATE_DESC kCat3C = {0x3C000000u};
  static const ANIM_STATE_DESC kCat3D = {0x3D000000u};
  GAME_ACTOR* lead = nullptr;
  // The lead referee is found by kind index 1, not by his place in the list.
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    if (Actor_AsStaff(r)->kind_index == 1) lead = r;
  ASSERT_NE(lead, nullptr);
  // The referee is now in category 3C, but the code is still 23, inside the excluded range 22 to
  // 25, so the answer is 0. Changing only the code to 5 turns it to 1.
  lead->anim_state->desc = &kCat3C;
  EXPECT_EQ(Behavior_AnyReactionInCategory3C(), 0) << "codes 22..25";
  Behavior_SetReactionCode(5);
  EXPECT_EQ(Behavior_AnyReactionInCategory3C(), 1);
  EXPECT_EQ(Behavior_LeadRefereeInCategory3D(), 0);
  lead->anim_state->desc = &kCat3D;
  EXPECT_EQ(Behavior_LeadRefereeInCategory3D(), 1);
  Behavior_ClearReactionCode();
  EXPECT_EQ(Behavior_GetReactionCode(), 0);
}

// One traced hook call, kept in the order of the calls. The actor is only pointed to and belongs
// to the match.
struct HOOK_CALL {
  int32_t kind, slot;
  const GAME_ACTOR* actor;
};
std::vector<HOOK_CALL> g_hooks;

// Every cheerleader and every mascot must get a slot 3 call, checked against a fresh walk of the
// actor lists so that the numbers follow the fixture's line-up.
TEST_F(MatchHelpers, TheCelebrationRunsThePerformersTheCrewAndAThirdOfTheSpectators) {
  g_hooks.clear();
  Behavior_SetHookTrace([](int32_t kind, int32_t slot, const GAME_ACTOR* a) { g_hooks.push_back({kind, slot, a}); });
  Behavior_RunCourtSideCelebration();
  int32_t performers = 0, crew = 0, spectators = 0;
  // Calls are told apart by actor kind and slot. The local names differ from the kinds: the crew
  // are the mascot kind and the spectators the camera operator kind.
  for (const HOOK_CALL& c : g_hooks) {
    if (c.kind == ACTOR_KIND_CHEERLEADER && c.slot == 3) ++performers;
    if (c.kind == ACTOR_KIND_MASCOT && c.slot == 3) ++crew;
    if (c.kind == ACTOR_KIND_CAMERA_OPERATOR && c.slot == 2) ++spectators;
  }
  auto count = [](int32_t kind) {
    int32_t n = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) ++n;
    return n;
  };
  EXPECT_EQ(performers, count(ACTOR_KIND_CHEERLEADER));
  EXPECT_GT(performers, 0);
  EXPECT_EQ(crew, count(ACTOR_KIND_MASCOT));
  // Which camera operators react is left open. The test asks only for more than none and fewer
  // than all, so it does not fix the one-third share exactly.
  EXPECT_GT(spectators, 0);
  EXPECT_LT(spectators, counts_.camera_operators);
  // The first traced call fixes the order as well: the cheerleaders run before the other groups.
  EXPECT_EQ(g_hooks.front().kind, ACTOR_KIND_CHEERLEADER);
}

// The expected pairs follow the size of z with its sign ignored. The home players lie at 50, 100,
// 300, 600 and 900, which gives slots 4, 2, 1, 5, 3. The home spots with a 2 after the point lie
// at 10, 250 and 700, so slot 4 gets the first, slot 2 the second and slot 1 the third.
TEST_F(MatchHelpers, SlotSpotsGoToThePlayersByDepth) {
  const float zs[5] = {-300.0f, 100.0f, 900.0f, -50.0f, 600.0f};
  for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Home(), slot), 0.0f, zs[slot - 1]);
  // The spot at 400 has a 1 after its point and is passed over; if it counted, slot 1 would get it
  // before the one at 700. The spot at 200 belongs to the away side.
  std::vector<BEHAVIOR_SLOT_SPOT> spots = {
      {{0, 0, 700, 1}, 2, 0}, {{0, 0, -10, 1}, 2, 0}, {{0, 0, 400, 1}, 1, 0}, {{0, 0, 200, 1}, 2, 1},
      {{0, 0, -250, 1}, 2, 0}};
  // The getters return addresses inside this array, so it must not be resized or moved while the
  // assignment is in use.
  Behavior_AssignSlotSpots(spots.data(), static_cast<int32_t>(spots.size()));
  EXPECT_EQ(Behavior_GetFirstSlotSpotPlayer(0), Slot(Home(), 4));
  EXPECT_EQ(Behavior_GetSlotSpot(0, 4), &spots[1]);
  EXPECT_EQ(Behavior_GetSlotSpot(0, 2), &spots[4]);
  EXPECT_EQ(Behavior_GetSlotSpot(0, 1), &spots[0]);
  // Slot 3 is the farthest out and the three spots are gone by then, so it has none.
  EXPECT_EQ(Behavior_GetSlotSpot(0, 3), nullptr);
  int32_t away = 0;
  // The away players are not placed here, so the test only asks that exactly one of them holds the
  // single away spot.
  for (int32_t slot = 1; slot <= 5; ++slot) away += Behavior_GetSlotSpot(1, slot) == &spots[3];
  EXPECT_EQ(away, 1);
}

// A claim needs a row of the requested number that is unclaimed and belongs to the actor's side
// or, with side -1, to either.
TEST_F(MatchHelpers, VenueSpotsAreClaimedOnceAndMirroredForTheAwaySide) {
  BEHAVIOR_VENUE_SPOT rows[3] = {};
  rows[0] = {{100, 0, 300, 1}, 0, 0, 4, 0, {0, 0, 0, 1}, 0};
  rows[1] = {{-100, 0, 500, 1}, 0, -1, 4, 9, {0, 0, 0, 1}, 0};
  rows[2] = {{50, 0, 250, 1}, 0, 1, 5, 0, {0, 0, 0, 1}, 0};
  BEHAVIOR_VENUE_SPOT out{};
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 1);
  ASSERT_EQ(Behavior_ClaimVenueSpot(home, &out, 4, rows, 3), 1);
  EXPECT_EQ(out.point[2], 300.0f);
  EXPECT_EQ(rows[0].claimed, 1);
  // The heading looks from the point (100, 300) to the court's origin, which is why both
  // differences are negative.
  EXPECT_EQ(out.heading, static_cast<int32_t>(Util_Atan2Angle16(-100.0f, -300.0f)));
  ASSERT_EQ(Behavior_ClaimVenueSpot(away, &out, 4, rows, 3), 1) << "the row of either side";
  // The row stores z as 500. The away side gets the point mirrored to -500, while the row itself
  // keeps its value.
  EXPECT_EQ(out.point[2], -500.0f);
  EXPECT_EQ(Behavior_ClaimVenueSpot(home, &out, 4, rows, 3), 0) << "both claimed";
  EXPECT_EQ(Behavior_ClaimVenueSpot(home, &out, 5, rows, 3), 0) << "the away side's row";
  // Finding differs from claiming: row 1 is already claimed and is still returned, with its x of
  // -100 as stored. Both numbers must match, so asking for 8 in place of 9 finds nothing.
  ASSERT_EQ(Behavior_FindVenueSpot(3, 4, 9, rows, &out), 1);
  EXPECT_EQ(out.point[0], -100.0f);
  EXPECT_EQ(Behavior_FindVenueSpot(3, 4, 8, rows, &out), 0);
}

// Role numbers are fixed ranges: 0 for a contest actor, 1 and 2 for the coaches, 3 to 7 for the
// players on court and 8 to 14 for the bench. 15 lies past the end and gives null.
TEST_F(MatchHelpers, SceneRolesNameTheTeamsActorsInListOrder) {
  EXPECT_EQ(Behavior_GetSceneRoleActor(Home(), 0), nullptr) << "no contest actors";
  EXPECT_EQ(Behavior_GetSceneRoleActor(Home(), 1), Actor_GetSideHead(ACTOR_KIND_COACH, 0));
  EXPECT_EQ(Behavior_GetSceneRoleActor(Away(), 2), Actor_GetSideHead(ACTOR_KIND_SECOND_COACH, 1));
  GAME_ACTOR* p = Home()->first_player;
  for (int32_t role = 3; role <= 7; ++role, p = Actor_GetNextTeammate(p))
    EXPECT_EQ(Behavior_GetSceneRoleActor(Home(), role), p) << role;
  GAME_ACTOR* b = Home()->first_bench;
  // A bench may be shorter than seven. Once the list runs out, `b` stays null and the remaining
  // roles must give null as well.
  for (int32_t role = 8; role <= 14; ++role, b = b ? Actor_GetNextTeammate(b) : nullptr)
    EXPECT_EQ(Behavior_GetSceneRoleActor(Home(), role), b) << role;
  EXPECT_EQ(Behavior_GetSceneRoleActor(Home(), 15), nullptr);
  EXPECT_EQ(Behavior_FindCareerPlayer(), nullptr);
}

int32_t g_loading = 0;
int32_t g_online = 0;

// A kind-1 handle names its resource by id and has to be resolved, while a kind-0 handle carries
// its pointer directly. Being set and being resolved are separate: the first handle has an id, so
// it is set, yet it never resolves here.
TEST_F(MatchHelpers, AHandleWaitsOnlyWhileALoadIsPending) {
  ANIM_CLIP_SERVICES clip{};
  clip.online_game_in_progress = [] { return g_online; };
  // Counts down as it is polled. With 3 it answers 1 three times and then 0, so a loop that waits
  // on it comes to an end.
  clip.package_loading = [] { return g_loading > 0 ? (--g_loading, 1) : 0; };
  Anim_SetClipServices(&clip);
  BEHAVIOR_HANDLE h{1, 0x1234567u, nullptr};
  EXPECT_EQ(Behavior_HandleIsSet(&h), 1);
  g_online = 1;
  g_loading = 3;
  EXPECT_EQ(Behavior_ResolveHandle(&h), nullptr) << "the load ends without the clip: none, no endless wait";
  // Zero shows that the resolve really polled through the whole load and did not give up at the
  // first miss.
  EXPECT_EQ(g_loading, 0);
  EXPECT_EQ(Behavior_AnyHandleResolved(&h, 1), 0);
  EXPECT_EQ(Behavior_AllHandlesReady(&h, 1), 0);
  int32_t value = 5;
  // A kind-0 handle with a pointer is set and resolves to that same pointer; with a null pointer
  // and no id it counts as not set.
  BEHAVIOR_HANDLE plain{0, 0, &value};
  EXPECT_EQ(Behavior_ResolveHandle(&plain), &value);
  EXPECT_EQ(Behavior_HandleIsSet(&plain), 1);
  BEHAVIOR_HANDLE empty{0, 0, nullptr};
  EXPECT_EQ(Behavior_HandleIsSet(&empty), 0);
  EXPECT_EQ(Behavior_AllHandlesReady(&plain, 1), 1) << "only kind-1 handles are asked";
  g_online = 0;
}

int32_t g_reached = 0;
std::vector<int32_t> g_consumed;

// One record is stepped four times. A point not yet reached changes nothing, the first step after
// it is reached sets ready, and the following one sets done.
TEST_F(MatchHelpers, TheSyncStepIsReadyAtTheFirstReachedPointAndDoneAtTheNext) {
  BEHAVIOR_MODULE_SERVICES s{};
  s.Online_IsSyncPointReached = [](int32_t) { return g_reached; };
  s.Online_ConsumeSyncPoint = [](int32_t p) { g_consumed.push_back(p); };
  Behavior_SetModuleServices(&s);
  g_consumed.clear();
  BEHAVIOR_SYNC_RECORD r{nullptr, 0, 9, 0, 0};
  g_reached = 0;
  Behavior_SyncPointStep(&r);
  EXPECT_EQ(r.ready, 0);
  g_reached = 1;
  Behavior_SyncPointStep(&r);
  EXPECT_EQ(r.ready, 1);
  EXPECT_EQ(r.done, 0);
  Behavior_SyncPointStep(&r);
  EXPECT_EQ(r.done, 1);
  // A step after done must not consume the point again: the list holds 9 twice, matching one
  // consume for ready and one for done.
  Behavior_SyncPointStep(&r);
  EXPECT_EQ(g_consumed, (std::vector<int32_t>{9, 9}));
  // A record whose resource is not loaded waits.
  BEHAVIOR_HANDLE h{1, 0x7654321u, nullptr};
  // The sync point still answers reached, so the unresolved handle alone keeps this record from
  // becoming ready.
  BEHAVIOR_SYNC_RECORD waiting{&h, 1, 9, 0, 0};
  Behavior_SyncPointStep(&waiting);
  EXPECT_EQ(waiting.ready, 0);
}

// The offence's plan is the late-game rule row of its margin and clock,
// the defence's the late-game plan row (none before period 4); before the
// fourth period the offence plays for the period's last shot in its last
// 24 s and has no plan before them.
TEST_F(MatchHelpers, EndGamePlansAreRefreshedOnlyOnRequest) {
  // Marker plans, recognised by address. If a record still points at them, the refresh left it
  // alone.
  static const ACTOR_LATE_PLAN_ENTRY kOld = {3, 0.5f};
  static const ACTOR_LATE_PLAN_RESULT kOldDefence = {2, 13, 1.0f};
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  TeamCoachRecord* offence = Player_GetTeamCoachRecord(0);
  TeamCoachRecord* defence = Player_GetTeamCoachRecord(1);
  offence->late_game_plan_entry = &kOld;
  defence->defence_plan = &kOldDefence;
  match_fixture::SetClock(4, 20.0f);
  match_fixture::SetMargin(2);
  // With the request flag at 0 the refresh must leave the old plan in place, although period 4
  // with 20 s left would otherwise pick one.
  r->plan_refresh = 0;
  Behavior_RefreshEndGamePlans();
  EXPECT_EQ(offence->late_game_plan_entry, &kOld);
  // In play type 4 the request is used up even though no plan is picked, so a caller has to raise
  // the flag again later.
  r->plan_refresh = 1;
  GameMode_SetPlayType(4);
  Behavior_RefreshEndGamePlans();
  EXPECT_EQ(r->plan_refresh, 0);
  EXPECT_EQ(offence->late_game_plan_entry, &kOld) << "play type 4 picks nothing";
  GameMode_SetPlayType(0);
  struct CASE {
    int32_t period;
    float clock;
    const ACTOR_LATE_PLAN_ENTRY* offence;
    const ACTOR_LATE_PLAN_RESULT* defence;
  } cases[] = {
      // Two up with 20 s left: the leader holds the ball, the trailer's plan row 0.
      {4, 20.0f, &Actor_LateGameRuleTable[0].result, &Actor_LateGamePlanTable[0].result},
      {1, 300.0f, nullptr, nullptr},
      {2, 20.0f, &Actor_EarlyGameRuleTable[0].result, nullptr},
  };
  // The margin stays at 2 throughout. Period 1 with 300 s left is outside the last 24 s, so both
  // plans become null and replace those of the case before. Period 2 with 20 s left gives the
  // offence the early-game row and the defence nothing.
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " clock " << c.clock);
    match_fixture::SetClock(c.period, c.clock);
    // Each refresh clears the flag, so without this line the later cases would only see the first
    // case's plans.
    r->plan_refresh = 1;
    Behavior_RefreshEndGamePlans();
    EXPECT_EQ(offence->late_game_plan_entry, c.offence);
    EXPECT_EQ(defence->defence_plan, c.defence);
  }
  // The cases compare addresses only. These two lines fix what the rows hold, so a reordered table
  // is noticed.
  EXPECT_EQ(Actor_LateGameRuleTable[0].result.code, 1);
  EXPECT_EQ(Actor_EarlyGameRuleTable[0].result.code, 2);
  // The marks and the period-start word.
  for (int32_t side = 0; side < 2; ++side) {
    Player_GetTeamCoachRecord(side)->period_counter23 = 4;
    Player_GetTeamCoachRecord(side)->timeout_counters[2] = 7;
  }
  // Tells the two resets apart: the first clears the marks and leaves this word at 1, the second
  // also sets it to 0.
  r->period_start = 1;
  Behavior_ResetTeamAiMarks();
  EXPECT_EQ(Player_GetTeamCoachRecord(1)->period_counter23, 0);
  EXPECT_EQ(Player_GetTeamCoachRecord(0)->timeout_counters[2], 0);
  EXPECT_EQ(r->period_start, 1);
  Behavior_ResetTeamAiMarksAndRule();
  EXPECT_EQ(r->period_start, 0);
}

// Five rows of four 32-bit words, with the sort key in the first word of each.
uint32_t g_rows[4 * 5];
uint32_t g_key = 0;

// A row is 16 bytes, so the answer is its byte offset plus 1, which keeps 0 free for not found.
// Key 30 is at index 2 and gives 2 x 16 + 1 = 33.
TEST_F(MatchHelpers, TheSortedRowSearchAnswersItsIndexTimes16Plus1) {
  for (int32_t i = 0; i < 5; ++i) g_rows[4 * i] = 10u * static_cast<uint32_t>(i + 1);
  BEHAVIOR_MODULE_SERVICES s{};
  s.Overlay_GetSortedRows = [](int32_t* count) {
    *count = 5;
    return static_cast<const uint32_t*>(g_rows);
  };
  s.Overlay_GetSubjectKey = [](uint32_t* key) {
    *key = g_key;
    return g_key ? 1 : 0;
  };
  // Has to come before the table is installed, since it checks the answer without any services.
  EXPECT_EQ(Behavior_FindSortedRow(), 0) << "no overlay rows";
  Behavior_SetModuleServices(&s);
  for (uint32_t i = 0; i < 5; ++i) {
    g_key = 10u * (i + 1);
    EXPECT_EQ(Behavior_FindSortedRow(), static_cast<int32_t>(i * 16 + 1));
  }
  // 25 falls between the keys 20 and 30. The search needs an exact match and does not settle for a
  // neighbour.
  g_key = 25;
  EXPECT_EQ(Behavior_FindSortedRow(), 0);
}

// The first start has no online service and registers the guards. The second runs with a game in
// progress online and must also remove the registration left by the first.
TEST_F(MatchHelpers, ReplayGuardsRegisterOutsideOnlineGamesAndDropTheirMarks) {
  Behavior_StartReplayGuards();
  EXPECT_EQ(Behavior_AreReplayGuardsRegistered(), 1);
  Behavior_TickReplayGuards(0.5f);
  BEHAVIOR_MODULE_SERVICES s{};
  s.Online_IsGameInProgress = [] { return 1; };
  Behavior_SetModuleServices(&s);
  Behavior_StartReplayGuards();
  EXPECT_EQ(Behavior_AreReplayGuardsRegistered(), 0);
}

// Linking takes the first free node, so node 0 gets the actor and node 1 becomes the next free
// one. The reset of the local mode values also releases the nodes, so a node's owner must not be
// relied on after it.
TEST_F(MatchHelpers, CrowdNodesAreLinkedUntilTheLocalModeResetUnlinksThem) {
  GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_MOP_BOY);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Behavior_LinkCrowdNode(a), 1);
  EXPECT_EQ(Behavior_GetCrowdNode(0)->owner, a);
  EXPECT_EQ(Behavior_FirstFreeNode(), Behavior_GetCrowdNode(1));
  Behavior_SetLocalModeValues(3, 4);
  EXPECT_EQ(Behavior_IsLocalModeActive(), 1);
  EXPECT_EQ(Behavior_GetLocalModeValue(1), 4);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 3) << "the values are the sides' vacant places";
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 4);
  // Written straight into the module's own array, to show that the reset clears this word along
  // with the two values set above.
  Behavior_GetLocalModeWords()[2] = 9;
  Behavior_ResetLocalModeValues();
  EXPECT_EQ(Behavior_IsLocalModeActive(), 0);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 0);
  EXPECT_EQ(Behavior_GetLocalModeWords()[2], 0);
  EXPECT_EQ(Behavior_GetCrowdNode(0)->owner, nullptr);
}

// Slots count from 1 and the record's array from 0, so the actor in slot 2 owns `slots[1]`. The
// situation record is shared by the whole team, which is how ending one actor's slot can change
// the roles of the others.
TEST_F(MatchHelpers, ASlotSituationEndsForItsActorAndSwapsTheOtherRolesBack) {
  CourtEval_ResetSituationRecords();
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* partner = Slot(Home(), 4);
  COURTEVAL_SITUATION* s = CourtEval_GetSituationRecord(a);
  ASSERT_EQ(s, CourtEval_GetSituationRecord(partner));
  ASSERT_NE(s, CourtEval_GetSituationRecord(Slot(Away(), 2))) << "one record a team";
  // The partner needs a running option entry, because ending the situation writes 6 into word 25
  // of its parameters.
  BEHAVIOR_ENTRY* option = Behavior_Push(partner, &Behavior_PlayOption);
  COURTEVAL_SITUATION_SLOT& own = s->slots[1];
  own.queued[0] = 3;
  own.queued[1] = 8;
  own.partner = partner;
  s->slots[0].role = 4;
  s->slots[2].role = 5;
  s->slots[3].role = 1;
  At(12.0f);
  // The mode is not 3 yet, so the call must do nothing; `done` stands for the whole slot here.
  Behavior_ResetSituationSlots(s, a, 1);
  EXPECT_EQ(own.done, 0) << "only in mode 3";
  s->mode = 3;
  // Now the queue moves up by one, from 3, 8 to 8, 0, and the slot's timer takes the current time
  // of 12 s. Among the other slots, roles 4 and 5 change places and role 1 stays.
  Behavior_ResetSituationSlots(s, a, 1);
  EXPECT_EQ(own.queued[0], 8);
  EXPECT_EQ(own.queued[1], 0);
  EXPECT_EQ(own.done, 1);
  EXPECT_FLOAT_EQ(own.timer, 12.0f);
  EXPECT_EQ(s->slots[0].role, 5);
  EXPECT_EQ(s->slots[2].role, 4);
  EXPECT_EQ(s->slots[3].role, 1);
  EXPECT_EQ(Behavior_GetWord(option->params, 25), 6);
  EXPECT_EQ(s->mode, 3) << "kept";
  // The last argument decides about the mode: 1 kept it at 3, and 0 ends it.
  Behavior_ResetSituationSlots(s, a, 0);
  EXPECT_EQ(s->mode, 0);
  CourtEval_ResetSituationRecords();
}

// Two clears share a slot but not its roles: one acts on 4 and 5, the other on 1. Each is also
// tried on a role of the other, which it must leave alone.
TEST_F(MatchHelpers, TheRoleClearsTakeTheirRolesOnlyAndTheDecisionExitClearsRole1) {
  CourtEval_ResetSituationRecords();
  GAME_ACTOR* a = Slot(Away(), 3);
  COURTEVAL_SITUATION* s = CourtEval_GetSituationRecord(a);
  COURTEVAL_SITUATION_SLOT& slot = s->slots[2];
  // Gives the time and the mark nonzero values too, so that a clear which only touched the role
  // would be noticed.
  auto set = [&slot](int32_t role) {
    slot.role = role;
    slot.time = 4.0f;
    slot.mark = 2;
  };
  for (int32_t role : {4, 5}) {
    set(role);
    Behavior_ClearSituationRole(s, a);
    EXPECT_EQ(slot.role, 0) << role;
    EXPECT_EQ(slot.time, 0.0f);
    EXPECT_EQ(slot.mark, 0);
  }
  set(1);
  Behavior_ClearSituationRole(s, a);
  EXPECT_EQ(slot.role, 1);
  Behavior_ClearSituationRole1(s, a);
  EXPECT_EQ(slot.role, 0);
  set(4);
  Behavior_ClearSituationRole1(s, a);
  EXPECT_EQ(slot.role, 4);
  // The court evaluation decision's exit runs the second on the actor's
  // team record.
  set(1);
  // Called with a null entry: the exit works from the actor alone and looks up the team record by
  // itself.
  Behavior_ExitCourtEvalDecision(a, nullptr);
  EXPECT_EQ(slot.role, 0);
  EXPECT_EQ(slot.mark, 0);
  // No expectation follows: a null record, and below it an actor without a court slot, simply have
  // to be accepted.
  Behavior_ClearSituationRole(nullptr, a);
  Behavior_ClearSituationRole1(s, Home()->first_bench);  // no court slot
  // The game start clears the records.
  set(5);
  // Role 5 outlives the behavior start; the slot is emptied only by the court evaluation's module
  // reset that follows.
  Behavior_StartGame();
  EXPECT_EQ(CourtEval_GetSituationRecord(a)->slots[2].role, 5) << "the court evaluation's own reset";
  CourtEval_ResetModuleState();
  EXPECT_EQ(CourtEval_GetSituationRecord(a)->slots[2].role, 0);
}

}  // namespace
}  // namespace match_helpers_test
