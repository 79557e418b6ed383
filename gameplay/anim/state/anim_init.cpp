/*
 * Runs the match's animation start-up as a walk over one constant table of steps, telling an
 * optional trace hook about a row before running it. The step functions take no arguments and
 * return nothing, so a result that outlives its step goes through the namespace variables: the
 * turn pair entry passes from step 62 to step 63, and the dribbler graph from step 46 to its
 * getter. The trace hook and the arena services are set through their own setters and stay set
 * after the walk. The actor list has to exist beforehand, because step 2 gives records to the
 * actors it finds there.
 */
#include "gameplay/anim/state/anim_init.h"

#include "gameplay/anim/ball/block_candidates.h"

#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/body/ball_hands.h"
#include "gameplay/ball/core/ball_anim_tables.h"
#include "gameplay/ball/shots/warm_up_shots.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/courteval/contests/dunk_contest_rows.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/passes/guard_stance.h"
#include "gameplay/multianim/locomotion/locomotion_sets.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/contacts/offball_moves.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/offball_state.h"
#include "gameplay/multianim/passes/pass_table.h"
#include "gameplay/multianim/ball/root_motion.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"

namespace anim_init_local {

// Null means the walk runs untraced.
ANIM_INIT_TRACE trace = nullptr;
// Passed back to the hook as it was given; Anim_SetInitTrace keeps it null while no hook is set.
void* trace_user = nullptr;
// Both function pointers start null, which ResolvePerformerEntry treats as an arena without
// performer animations.
ANIM_INIT_SERVICES services{};
// Null until step 46 has run; a later run overwrites it with that run's lookup.
const void* dribbler_graph = nullptr;
// Step 62 must stay ahead of step 63: with the rows swapped, step 63 would get the null that
// Anim_InitGameplay stores before the walk.
ANIM_CHOICE_WITH_PAIRS* turn_pair_entry = nullptr;  // handed on by the record lists

// The pointer is used without a null test, so the reference tables must exist before a step asks
// for them. The steps call this from inside their bodies, so the lookup happens when a step runs
// and not when the step table is built.
ANIM_REF_TABLES& Tables() { return *Anim_GetRefTables(); }

// The index is not checked. Step 63 passes 0 to 3 from four separate rows, so the trace shows one
// line per entry.
void TurnRefEntry(int32_t k) { Anim_ResolveChoiceEntryAndRefs(Tables().turn_ref_entries[k]); }

// The performer entry names nothing in the data; the arena's first
// performer takes its place when the arena has them.
void ResolvePerformerEntry() {
  // May be null: the test after the resolving call covers a missing entry and an entry without a
  // reference.
  ANIM_CHOICE* entry = Tables().performer_entry;
  // The ordinary lookup comes first and the arena's clip is written over its result, so the
  // arena's choice is the one that remains.
  Anim_ResolveChoiceEntries(entry, 1);
  // Leaves the resolved entry as it is when there is nothing to write to, the service is unset or
  // the arena reports 0.
  if (!entry || !entry->ref || !services.Arena_HasPerformerAnims || !services.Arena_HasPerformerAnims()) return;
  // Group 0, index 0 is the first performer. An unset getter gives the same result as a getter
  // that returns null.
  void* resource = services.Arena_GetPerformerEntry ? services.Arena_GetPerformerEntry(0, 0) : nullptr;
  // The clip and the hash are replaced together so that the reference does not pair one clip with
  // the name of another. Without a resource they become null and 0, even if the lookup above had
  // found a clip.
  entry->ref->animation = static_cast<ANIM_CLIP*>(resource);
  // The hash is the resource's first 32-bit word, so a resource handed over by the arena must
  // begin with its name hash.
  entry->ref->name_hash = resource ? *static_cast<const uint32_t*>(resource) : 0u;
}

// Short names that keep the table rows readable. The value describes a row to readers of the table
// and the trace; the walk itself decides by the function pointer, so a row marked NOTHING must
// also carry a null function.
constexpr ANIM_INIT_HOW RUNS = ANIM_INIT_RUNS;
constexpr ANIM_INIT_HOW NOTHING = ANIM_INIT_NOTHING;

// Steps whose module holds nothing here yet run nothing: the ball, team-AI,
// multi-actor, game-type and court-evaluation modules' tables, the
// pass table's ball points and the words those
// modules clear between their steps.
const ANIM_INIT_STEP steps[] = {
    {1, "Util_FillMemory", RUNS, Anim_ResetStatePools},
    {2, "Anim_AttachStates", RUNS, [] { Anim_AttachStates(0); }},
    {3, "Anim_ResetFreeThrowSequence", RUNS, Anim_ResetFreeThrowSequence},
    {4, "MultiAnim_ResetPairState", NOTHING, nullptr},
    {5, "Util_FillMemory", NOTHING, nullptr},
    {6, "MultiAnim_InitHandoffTables", RUNS, MultiAnim_InitHandoffTables},
    {7, "Anim_ResolveRunAndPassTables", RUNS, Anim_ResolveRunAndPassTables},
    {7, "Anim_PrecomputeBallPoints", RUNS, Anim_PrecomputePassBallPoints},
    {7, "Anim_ResolveMultiTables", RUNS, Anim_ResolveMultiTables},
    {8, "Anim_ResolveSharedTables", RUNS, Anim_ResolveSharedTables},
    {9, "Ball_ResolveAnimRefs", NOTHING, nullptr},
    {10, "Anim_PrepareRowFrames", RUNS, Anim_PrepareRowFrames},
    {11, "TeamAI_ResolvePairHandEvents", NOTHING, nullptr},
    {11, "TeamAI_ResolvePairHandEvents", NOTHING, nullptr},
    {12, "Player_ResetEventLists", NOTHING, nullptr},
    // The ball module's reference tables: the paired tables and the three
    // rebound-tip tables (their cells point into this game's package).
    {13, "Ball_ResolveRefTables", RUNS,
     [] {
       // The two calls share one row, so the trace hook hears of them once, under the row's name.
       Ball_ResolvePairedTables();
       Ball_ResolveTipTables();
     }},
    // The ball module's event-time tables are its jump table and the
    // warm-up shots' jump table.
    {14, "Ball_ResolveEventTimeTables", RUNS,
     [] {
       // The row count goes first and the table second; the resolvers in this table do not agree
       // on that order, so check the signature when adding a call.
       Ball_ResolveJumpTable(BALL_JUMP_ROWS, Ball_GetJumpTable());
       Ball_ResolveWarmUpShots();
     }},
    {15, "Ball_InitPointTables", NOTHING, nullptr},
    {16, "MultiAnim_ResolvePairRows", RUNS, MultiAnim_ResolveBallGatherRecords},
    {17, "Ball_ResolveSideEventTables", NOTHING, nullptr},
    {18, "Anim_ResolvePairTables", RUNS, Anim_ResolvePairTables},
    {19, "MultiAnim_ResolvePairRows", RUNS, [] { MultiAnim_ResolveRootTables(Anim_GetBallSaveRows(), ANIM_BALL_SAVE_ROWS); }},
    // The catch tables derive their rows' root motion.
    {20, "Ball_ResolveRootMotionRows", RUNS, Ball_ResolveCatchTables},
    {21, "Anim_ResolveSequenceTables", RUNS, Anim_ResolveSequenceTables},
    {22, "Anim_ResolveDirectionRows", RUNS,
     [] { Anim_ResolveDirectionRows(Tables().direction_rows.count, Tables().direction_rows.rows); }},
    {23, "MultiAnim_AttachPlayerRecords", NOTHING, nullptr},
    {24, "MultiAnim_ResolveContactTables", RUNS,
     [] {
       // The dive rows go through the same root-table resolver as the ball-save rows of step 19,
       // with their own row count.
       MultiAnim_ResolveRootTables(Anim_GetDiveRows(), ANIM_DIVE_ROWS);
       MultiAnim_ResolveContactTables();
     }},
    {25, "Ball_ResolveEventRows", RUNS, Ball_ResolveBallEventTables},
    {26, "Ball_InitPointIndices", NOTHING, nullptr},
    {27, "GameType_InitSituationTrackers", NOTHING, nullptr},
    {28, "Anim_ResolveStateChoiceTables", RUNS, Anim_ResolveStateChoiceTables},
    {29, "Anim_ResolveStateRowTables", RUNS, Anim_ResolveStateRowTables},
    {29, "Anim_ResolveScreenRows", RUNS, Anim_ResolveScreenRows},
    {30, "Anim_PrepareCollisionTables", RUNS, Anim_PrepareCollisionTables},
    {31, "Util_FillMemory", RUNS, MultiAnim_ResetModuleTable},
    {32, "MultiAnim_CountCandidateLists", NOTHING, nullptr},
    {33, "Anim_ResetChoiceTrees", RUNS, Anim_ResetChoiceTrees},
    {34, "GameType_ResolveDunkContestTables", NOTHING, nullptr},
    {35, "CourtEval_MeasureDunkContestRows", RUNS, CourtEval_MeasureDunkContestRows},
    {36, "Anim_ResetPlayerPairFlags", NOTHING, nullptr},
    {37, "Anim_ResetStateCounters", NOTHING, nullptr},
    {38, "MultiAnim_ResolveTables", RUNS,
     [] {
       // Six calls run under a single traced row. A call added here stays invisible to the trace
       // unless it gets a row of its own.
       MultiAnim_ResolveOffBallTable();
       MultiAnim_ResolveOffBallMoves();
       MultiAnim_SetUpPassLists();
       MultiAnim_ResolveLocomotionSets();
       // Installs the shipped sets after the call above has resolved the locomotion sets, so keep
       // these two calls in this order.
       MultiAnim_SetLocomotionSets(MultiAnim_GetShippedLocomotionSets());
       MultiAnim_ResolveBoxOutTables();
     }},
    {39, "Anim_ResolveTwoRefRows", RUNS,
     [] { Anim_ResolveTwoRefRows(Tables().two_ref_rows.count, Tables().two_ref_rows.rows); }},
    {40, "Anim_ResolveMotionRows", RUNS,
     [] { Anim_ResolveMotionRows(Tables().motion_rows.rows, Tables().motion_rows.count); }},
    {41, "Anim_ResolveEventRows", RUNS,
     [] { Anim_ResolveEventRows(Tables().event_rows.count, Tables().event_rows.rows); }},
    {42, "MultiAnim_ResolveOffsetTables", NOTHING, nullptr},
    {43, "Anim_ResolveTurnTables", RUNS, Anim_ResolveTurnTables},
    {44, "Anim_ResolveMoveRefs", NOTHING, nullptr},
    {45, "MultiAnim_ResolveGroupTables", RUNS, MultiAnim_ResolveGroupTables},
    {46, "Util_FindResource", RUNS,
     [] {
       // The result is stored without a test, so a failed lookup replaces the graph of an earlier
       // run with null.
       dribbler_graph = Util_FindResource(ANIM_DATA_KIND, ANIM_DRIBBLER_GRAPH_CONTEXT_HASH, 0,
                                          ANIM_GRAPH_RESOURCE_TYPE, 0, nullptr, 0);
     }},
    {47, "MultiAnim_ResolveGroupRows", NOTHING, nullptr},
    {47, "MultiAnim_ResetQueues", NOTHING, nullptr},
    // The bump records' two references each.
    {47, "MultiAnim_ResolveRefPairs", RUNS, MultiAnim_ResolveBumpRecords},
    {47, "MultiAnim_ResolveRefPairs", NOTHING, nullptr},
    {48, "Ball_ResolveMotionRows", NOTHING, nullptr},
    {48, "Ball_ResolveMotionRows", NOTHING, nullptr},
    {48, "Ball_ResolveMotionRows", NOTHING, nullptr},
    {49, "MultiAnim_ResolveRefRows", NOTHING, nullptr},
    {50, "Anim_PrepareNodeRows", RUNS, Anim_PrepareNodeRows},
    {51, "MultiAnim_ClearSlots", NOTHING, nullptr},
    {52, "Anim_ResolveGroupPoseTable", RUNS, Anim_ResolveGroupPoseTable},
    {53, "Ball_ResolveCountedTables", NOTHING, nullptr},
    {54, "GameType_ResolveTrackerRefs", NOTHING, nullptr},
    {54, "GameType_ResolveTrackerRows", NOTHING, nullptr},
    {55, "Anim_ResolveOffsetRows", RUNS,
     [] {
       // The block table has no row of its own; it is resolved here and appears in the trace as
       // part of the offset rows.
       Anim_ResolveOffsetRows();
       Anim_ResolveBlockTable();
     }},
    {56, "TeamAI_ResolveTables", RUNS, TeamAI_ResolveTables},
    {56, "TeamAI_ResolveRefs", NOTHING, nullptr},
    {57, "GameType_ResolveDrillChoices", NOTHING, nullptr},
    {58, "Anim_ResolveRecordRefs", RUNS, Anim_ResolveRecordRefs},
    {58, "Anim_ResolveChoiceLists", RUNS, Anim_ResolveChoiceLists},
    {59, "TeamAI_ResolveMoreTables", NOTHING, nullptr},
    {60, "Anim_ResolvePairRows", RUNS, Anim_ResolvePairRows},
    {60, "Anim_ResolvePhaseRows", RUNS, Anim_ResolvePhaseRows},
    {61, "GameType_ResolveDrillRefs", NOTHING, nullptr},
    {62, "Anim_ResolveRefArrays", RUNS, Anim_ResolveRefArrays},
    {62, "Anim_ResolveLinkRows", RUNS, Anim_ResolveLinkRows},
    {62, "Anim_ResolveRecordLists", RUNS, [] { turn_pair_entry = Anim_ResolveRecordLists(); }},
    {63, "Anim_ResolveChoiceEntryAndPairs", RUNS, [] { Anim_ResolveChoiceEntryAndPairs(turn_pair_entry); }},
    {63, "Anim_ResolveChoiceEntries", RUNS, [] { Anim_ResolveChoiceEntries(Tables().turn_plain_entry, 1); }},
    {63, "Anim_ResolveChoiceEntryAndRefs", RUNS, [] { TurnRefEntry(0); }},
    {63, "Anim_ResolveChoiceEntryAndRefs", RUNS, [] { TurnRefEntry(1); }},
    {63, "Anim_ResolveChoiceEntryAndRefs", RUNS, [] { TurnRefEntry(2); }},
    {63, "Anim_ResolveChoiceEntryAndRefs", RUNS, [] { TurnRefEntry(3); }},
    {64, "Anim_ResolveSingleRef", RUNS, Anim_ResolveSingleRef},
    {64, "Anim_ResolveRecordTriples", RUNS, Anim_ResolveRecordTriples},
    {65, "MultiAnim_ResolveRefLists", NOTHING, nullptr},
    {65, "MultiAnim_ResolveSlotTables", RUNS, MultiAnim_SetUpPassHelpers},
    {65, "MultiAnim_InitSlots", NOTHING, nullptr},
    {65, "MultiAnim_ResolveCountedLists", NOTHING, nullptr},
    {66, "GameType_ResolveDrillEntries", NOTHING, nullptr},
    {67, "MultiAnim_ResolveRefArray", NOTHING, nullptr},
    {68, "Anim_ResolveChoiceEntryAndPairs", RUNS,
     [] { Anim_ResolveChoiceEntryAndPairs(Tables().locomotion_pair_entry); }},
    {68, "Anim_ResolveChoiceEntries", RUNS,
     [] { Anim_ResolveChoiceEntries(Tables().locomotion_entries.rows, Tables().locomotion_entries.count); }},
    {69, "Anim_ResolveChoiceTablesO", RUNS, Anim_ResolveChoiceTablesO},
    {70, "Anim_ResolveRegisteredRefs", RUNS, Anim_ResolveRegisteredRefs},
    {70, "Anim_ResolveEntryTables", RUNS, Anim_ResolveEntryTables},
    {70, "Anim_ResolveChoiceEntries", RUNS, [] { Anim_ResolveChoiceEntries(Tables().entry_table_last_entry, 1); }},
    {71, "Anim_ResolveChoiceEntries", RUNS, ResolvePerformerEntry},
};

}  // namespace anim_init_local
namespace AIL = anim_init_local;

// Returns the live static table, so the pointer stays valid for the whole program and must not be
// freed.
const ANIM_INIT_STEP* Anim_GetInitSteps(int32_t* out_count) {
  // Counts rows, not step numbers. Step 7 alone has three rows, so the count is larger than
  // ANIM_INIT_STEP_COUNT and is the right bound for a loop over the table.
  if (out_count) *out_count = static_cast<int32_t>(sizeof AIL::steps / sizeof AIL::steps[0]);
  return AIL::steps;
}

// Replaces the former hook; there is one hook at a time, not a list.
void Anim_SetInitTrace(ANIM_INIT_TRACE trace, void* user) {
  AIL::trace = trace;
  // Dropping the user pointer together with the hook keeps no reference to an object its owner may
  // destroy.
  AIL::trace_user = trace ? user : nullptr;
}

// The record is copied, so the caller's may be a temporary, but the functions it points to must
// stay callable until step 71 has run. Null clears both pointers, and the performer entry then
// keeps its ordinary resolution.
void Anim_SetInitServices(const ANIM_INIT_SERVICES* services) { AIL::services = services ? *services : ANIM_INIT_SERVICES{}; }
// Refers to the stored record itself, so a later Anim_SetInitServices shows through a reference
// taken earlier.
const ANIM_INIT_SERVICES& Anim_GetInitServices() { return AIL::services; }

// Can be run again for another match: step 1 renews the pooled records and step 2 attaches them
// afresh.
void Anim_InitGameplay() {
  // Forgets the entry of an earlier run before the walk begins.
  AIL::turn_pair_entry = nullptr;
  for (const ANIM_INIT_STEP& s : AIL::steps) {
    // The hook is called before the step, so after a failure the last traced row is the one that
    // was running. It receives a pointer into the static table, which it may keep.
    if (AIL::trace) AIL::trace(&s, AIL::trace_user);
    // Rows without a function are traced and then passed over.
    if (s.run) s.run();
  }
}

// Step 8 of the table, also callable on its own.
void Anim_ResolveSharedTables() {
  ANIM_REF_TABLES& t = *Anim_GetRefTables();
  // Takes the rows first and the count second, like the motion rows of step 40; the direction,
  // two-ref and event rows take the count first.
  Anim_ResolveHeadingRows(t.heading_rows.rows, t.heading_rows.count);
}

const void* Anim_GetDribblerGraph() { return AIL::dribbler_graph; }
