/*
 * Runs the game start and the module start routines against a real match setup and checks the
 * order of their calls and the state they leave. Two trace callbacks write step names and hook
 * calls as text lines into one shared list, and a test compares that list with one built by
 * walking the actor lists itself. The list and the traces outlive a single test, so the fixture
 * empties the list after its own start and removes the traces at the end. The later tests call
 * single routines with small hand-made clip tables or hook sets.
 */
#include "gameplay/behavior/modules/module_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace module_start_test {
namespace {

// Shared by both trace callbacks, so steps and hooks land in one sequence and their relative order
// can be checked.
std::vector<std::string> g_heard;

// Heard and expected lines both go through this formatter, so they can differ only in kind, slot
// or actor id. Kind 2, slot 1, actor 7 gives "hook 2/1 7".
std::string Hook(int32_t kind, int32_t slot, const GAME_ACTOR* a) {
  return "hook " + std::to_string(kind) + "/" + std::to_string(slot) + " " + std::to_string(a->id);
}
void HearStep(const char* name) { g_heard.emplace_back(name); }
void HearHook(int32_t kind, int32_t slot, const GAME_ACTOR* a) { g_heard.push_back(Hook(kind, slot, a)); }

// The slot's calls for every actor of the kind, in kind-list order.
std::vector<std::string> KindHooks(int32_t kind, int32_t slot) {
  std::vector<std::string> v;
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) v.push_back(Hook(kind, slot, a));
  return v;
}
// Slot 0 is only a filler here: the list has one line per actor whatever the slot, so its size is
// the count.
int32_t CountOfKind(int32_t kind) { return static_cast<int32_t>(KindHooks(kind, 0).size()); }

class ModuleStart : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    // A venue with a crew actor (the mascot) of variant 1.
    ACTOR_VENUE_SERVICES venue{};
    venue.mascot_ready = [] { return 1; };
    venue.home_mascot_byte = [] { return 1u; };
    // Must come before Start, which is where the match and its mascot are set up from these
    // answers.
    Actor_SetVenueServices(&venue);
    Start();
    // Drops lines left by an earlier test, since the list is global.
    g_heard.clear();
  }
  void TearDown() override {
    // The traces are global pointers, so they are removed before the base class takes the match
    // down and cannot report into the next test.
    Behavior_SetStartTrace(nullptr);
    Behavior_SetHookTrace(nullptr);
    Behavior_ResetMatchHelpers();
    TeamAI_ResetRecords();
    MATCH_TEST::TearDown();
  }
};

TEST_F(ModuleStart, TheGameStartRunsTheModuleStepsWithEachKindsHooksInOrder) {
  // What a previous match left.
  GameTimer_SetRootSeconds(40.0f);
  // These values differ from what a fresh start leaves, so the checks after the start prove a
  // reset: code 7 must become 0, and word 5 of side 1 must go from 9 to 0.
  Behavior_SetReactionCode(7);
  Behavior_SetTrackedActor(0, Slot(Home(), 1));
  Behavior_GetTrackedRecord()->ready = 1;
  TeamAI_GetSideRecord(1)[5] = 9;

  Behavior_SetStartTrace(&HearStep);
  Behavior_SetHookTrace(&HearHook);
  Behavior_StartGame();
  // Tracing ends here so that nothing called while checking adds to the list.
  Behavior_SetStartTrace(nullptr);
  Behavior_SetHookTrace(nullptr);

  // A step's name is heard before the hooks it runs, so each group of hook lines follows the name
  // of its step. The start runs slot 1 for all the kinds.
  std::vector<std::string> expected = {"Behavior_StartModule3", "Behavior_ClearStackPool", "Behavior_AttachStacks",
                                       "Behavior_ResetTrackedEvents", "Behavior_RunHookByIndex"};
  auto add = [&expected](const std::vector<std::string>& v) { expected.insert(expected.end(), v.begin(), v.end()); };
  add(KindHooks(ACTOR_KIND_CHEERLEADER, 1));
  expected.emplace_back("Behavior_RunSideHookByIndex");
  add(KindHooks(ACTOR_KIND_MASCOT, 1));
  expected.emplace_back("Behavior_RestartSidelineActors");
  // The second team's sideline actor first.
  expected.push_back(Hook(ACTOR_KIND_COACH, 1, Actor_GetSideHead(ACTOR_KIND_COACH, 1)));
  expected.push_back(Hook(ACTOR_KIND_COACH, 1, Actor_GetSideHead(ACTOR_KIND_COACH, 0)));
  expected.emplace_back("Behavior_RunStartHookAll");
  add(KindHooks(ACTOR_KIND_CAMERA_OPERATOR, 1));
  expected.emplace_back("Behavior_RunCrowdStart");
  add(KindHooks(ACTOR_KIND_MOP_BOY, 1));
  add({"GameType_RunStartHooks", "module counters", "Behavior_StartModule1", "module scratch records",
       "module globals", "Behavior_StartModule2", "Behavior_PrefetchTwoAnims"});
  // Compares whole lists, so a missing, extra or swapped step fails as well as a wrong one.
  EXPECT_EQ(g_heard, expected);

  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(Behavior_GetLastHookSlot(Actor_GetSideHead(ACTOR_KIND_COACH, side)), 1) << side;
    for (int32_t w = 0; w < TEAMAI_SIDE_RECORD_WORDS; ++w) EXPECT_EQ(TeamAI_GetSideRecord(side)[w], 0);
  }
  // The root timer was set to 40 above, and 40 + 60 = 100.
  EXPECT_FLOAT_EQ(Behavior_GetPerformerDecisionTime(), 100.0f) << "60 s after the start";
  EXPECT_EQ(Behavior_GetReactionCode(), 0);
  EXPECT_EQ(Behavior_GetTrackedActor(0), nullptr);
  EXPECT_EQ(Behavior_GetTrackedRecord()->ready, 0);
  // Every crowd actor holds a node, in list order; the rest are free.
  int32_t node = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_MOP_BOY); a; a = Actor_GetNextOfKind(a))
    EXPECT_EQ(Behavior_GetCrowdNode(node++)->owner, a);
  // The loop has counted the crowd actors in node. With n of them, nodes 0 to n - 1 are owned and
  // node n must be the first free one.
  EXPECT_EQ(Behavior_FirstFreeNode(), Behavior_GetCrowdNode(node));
  const float* point = Behavior_GetModuleReferencePoint();
  EXPECT_EQ(point[0], 0.0f);
  EXPECT_EQ(point[2], 0.0f);
  EXPECT_EQ(point[3], 1.0f);
  // The default clip set names none of the modules' clips.
  for (int32_t i = 0; i < BEHAVIOR_MODULE1_ROWS; ++i) {
    // The name hash is filled in even when the lookup finds no clip, so a row can have a hash and
    // a null animation.
    EXPECT_EQ(Behavior_GetModule1Rows()[i].name_hash, BEHAVIOR_MODULE1_HASHES[i]);
    EXPECT_EQ(Behavior_GetModule1Rows()[i].animation, nullptr);
  }
  for (int32_t i = 0; i < BEHAVIOR_MODULE2_ROWS; ++i)
    EXPECT_EQ(Behavior_GetModule2Rows()[i].name_hash, BEHAVIOR_MODULE2_HASHES[i]);
  EXPECT_EQ(Behavior_GetPrefetchedClip(0), nullptr);
  EXPECT_EQ(Behavior_AreVariantTablesResolved(), 1) << "a crew actor exists";
}

TEST_F(ModuleStart, WithoutACrewActorNoVariantTableIsResolved) {
  // SetUp has already started a match with a mascot, so its actors are released before a second
  // start without one.
  match_fixture::ReleaseActors();
  match_fixture::MATCH_COUNTS counts;
  counts.mascots = 0;
  Start(counts);
  EXPECT_EQ(Behavior_AreVariantTablesResolved(), 0);
}

// A crew table array whose variant-1 table holds one row of each kind.
struct CREW_TABLES {
  // The kinds are 0, 1, 5 and 1, and the last row has hash 0, which covers the case with nothing
  // to look up.
  BEHAVIOR_VARIANT_ROW rows[4] = {{nullptr, 0, 0x1111u, {}},
                                  {nullptr, 1, 0x2222u, {}},
                                  {nullptr, 5, 0x3333u, {}},
                                  {nullptr, 1, 0u, {}}};
  BEHAVIOR_VARIANT_ARRAY arrays[BEHAVIOR_CREW_TABLE_ARRAYS] = {};
  // The array points into this object's own rows, so a copy would still point at the original.
  // Index 1 matches the mascot variant set up by the fixture.
  CREW_TABLES() { arrays[0].variants[1] = {rows, 4}; }
  // Unregisters the arrays before their storage goes away, also when an ASSERT leaves the test
  // early.
  ~CREW_TABLES() { Behavior_SetCrewVariantArrays(nullptr); }
};

// Globals, because the service lambdas capture nothing and have nowhere else to store the slot
// they receive.
int32_t g_created = 0, g_destroyed = 0;

TEST_F(ModuleStart, TheCrewsVariantRowsResolveByKindAndResetBackToKind1) {
  default_clips_fixture::LOADED_CLIPS clips;
  CREW_TABLES t;
  Behavior_SetCrewVariantArrays(t.arrays);
  BEHAVIOR_MODULE_SERVICES s{};
  s.Presentation_CreateGenericProp = [](int32_t slot) { g_created = slot; };
  s.Presentation_DestroyGenericProp = [](int32_t slot) { g_destroyed = slot; };
  Behavior_SetModuleServices(&s);
  // The variant picks the table, so with another value the rows below would not be the ones
  // resolved.
  ASSERT_EQ(Actor_AsStaff(Actor_GetKindHead(ACTOR_KIND_MASCOT))->mascot_variant, 1);
  g_created = g_destroyed = 0;
  Behavior_StartModule3();
  EXPECT_EQ(g_created, BEHAVIOR_GENERIC_PROP_SLOT);
  EXPECT_EQ(Behavior_AreVariantTablesResolved(), 1);
  // Kind 0 takes the crew's fixed clip, which the default set lacks: any
  // single-actor clip stands in.
  EXPECT_NE(t.rows[0].resource, nullptr);
  EXPECT_EQ(t.rows[0].kind, 0);
  // Kinds 1 and 5 look their own hash up in the crew group, which holds
  // nothing, and become kind 2; a row without a hash stays kind 1.
  for (int32_t i : {1, 2}) {
    EXPECT_EQ(t.rows[i].kind, 2) << i;
    EXPECT_EQ(t.rows[i].resource, nullptr) << i;
  }
  EXPECT_EQ(t.rows[3].kind, 1);
  // The reset does not restore the original kind. Row 2 goes from 5 to 2 on the start and from 2
  // to 1 here.
  Behavior_ResetVariantClipTables();
  EXPECT_EQ(g_destroyed, BEHAVIOR_GENERIC_PROP_SLOT);
  EXPECT_EQ(Behavior_AreVariantTablesResolved(), 0);
  EXPECT_EQ(t.rows[1].kind, 1);
  EXPECT_EQ(t.rows[2].kind, 1);
  EXPECT_EQ(t.rows[0].kind, 0) << "only kind-2 rows go back";
  // The services struct is a local, so it is unregistered before the test ends.
  Behavior_SetModuleServices(nullptr);
}

TEST_F(ModuleStart, ACrewVariantOf3HasNoTableAndResolvesNothing) {
  CREW_TABLES t;
  // Tables now stand at indexes 1 and 2 while index 3 stays empty. Falling back to a neighbouring
  // table would change the kind 5 row.
  t.arrays[0].variants[2] = {t.rows, 4};
  Behavior_SetCrewVariantArrays(t.arrays);
  ASSERT_NE(Actor_GetKindHead(ACTOR_KIND_MASCOT), nullptr);
  Actor_AsStaff(Actor_GetKindHead(ACTOR_KIND_MASCOT))->mascot_variant = 3;
  Behavior_StartModule3();
  EXPECT_EQ(t.rows[2].kind, 5) << "untouched";
  EXPECT_EQ(t.rows[1].kind, 1);
  Behavior_ResetVariantClipTables();
  EXPECT_EQ(t.rows[2].kind, 5);
}

// Each court-side kind's set: its slot count, a call per actor of the kind,
// and a slot outside the set heard but running nothing.
TEST_F(ModuleStart, TheHookSetsRunPerKind) {
  struct SET {
    const BEHAVIOR_HOOK_SET* set;
    int32_t kind, slots;
  };
  const SET sets[] = {{&BEHAVIOR_SIDELINE_HOOKS, ACTOR_KIND_COACH, 13},
                      {&BEHAVIOR_PERFORMER_HOOKS, ACTOR_KIND_CHEERLEADER, 5},
                      {&BEHAVIOR_CREW_HOOKS, ACTOR_KIND_MASCOT, 4},
                      {&BEHAVIOR_SPECTATOR_HOOKS, ACTOR_KIND_CAMERA_OPERATOR, 3},
                      {&BEHAVIOR_CROWD_HOOKS, ACTOR_KIND_MOP_BOY, 2}};
  Behavior_SetHookTrace(&HearHook);
  for (const SET& s : sets) {
    EXPECT_EQ(s.set->kind, s.kind);
    EXPECT_EQ(s.set->slot_count, s.slots);
    // With no actor of the kind, both lists below would be empty and the comparison would prove
    // nothing.
    ASSERT_GT(CountOfKind(s.kind), 0) << s.kind;
    // First slot, last slot, one past the end, and 0. For the coaches that is 1, 13, 14 and 0.
    for (int32_t slot : {1, s.slots, s.slots + 1, 0}) {
      g_heard.clear();
      Behavior_RunHookSlotForKind(s.set, slot);
      EXPECT_EQ(g_heard, KindHooks(s.kind, slot)) << s.kind << " slot " << slot;
    }
  }
  // The sideline set through the sideline call records the last slot.
  GAME_ACTOR* coach = Actor_GetSideHead(ACTOR_KIND_COACH, 0);
  g_heard.clear();
  Behavior_CallSidelineHook(coach, 13);
  // A null actor must add no line, so the list holds just the coach's call.
  Behavior_CallSidelineHook(nullptr, 5);
  EXPECT_EQ(g_heard, std::vector<std::string>{Hook(ACTOR_KIND_COACH, 13, coach)});
  EXPECT_EQ(Behavior_GetLastHookSlot(coach), 13);
  EXPECT_EQ(Behavior_GetLastHookSlot(Actor_GetKindHead(ACTOR_KIND_MASCOT)), 0) << "not a sideline actor";
}

}  // namespace
}  // namespace module_start_test
