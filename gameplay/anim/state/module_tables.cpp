/*
 * Keeps the animation-reference tables and their per-game state in static storage, and fills the
 * references in place. One record of descriptors is built at start-up by Defaults; resolvers
 * without a parameter read it on each call, so a table swapped in there takes effect at the next
 * resolve. The resolvers for placement and screen rows also sample the resolved clip, and a clip
 * that is not loaded by then leaves their derived values as they were. Several resolvers clear the
 * state that belongs to their tables too, so running one again in mid-game also drops that state.
 */
#include "gameplay/anim/state/module_tables.h"

#include "gameplay/anim/pairs/group_starters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "gameplay/anim/courtside/reaction_anims.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/reactions/reaction_states.h"

namespace module_tables_local {

// The free-throw routine's fixed clips: left-handed shooter, any other.
ANIM_FREE_THROW_CLIPS free_throw_clips = {{{0x98A36FCDu, nullptr}, {0x62AC52AEu, nullptr}}, {}};

// Every hash here is 0, so resolving gives null cells until another array is installed.
ANIM_REF contest_clips[ANIM_CONTEST_CLIPS] = {};

// Row 0 is empty and never chosen.
ANIM_GROUP_POSE_ROW group_pose_rows[] = {
    {{0, nullptr}, {0, nullptr}, {0, 0, 0, 0}, 0},
    {{0xCD51DC2Au, nullptr}, {0x68731C29u, nullptr}, {6, 5, 1, 3}, 0},
    {{0x54588D90u, nullptr}, {0xF17A4D93u, nullptr}, {6, 5, 1, 3}, 0},
    {{0x26666729u, nullptr}, {0x8344A72Au, nullptr}, {7, 3, 4, 2}, 0},
    {{0xBF6F3693u, nullptr}, {0x1A4DF690u, nullptr}, {7, 3, 2, 1}, 0},
    {{0xA81422D0u, nullptr}, {0x0D36E2D3u, nullptr}, {8, 4, 1, 5}, 0},
    {{0xDA2AC869u, nullptr}, {0x7F08086Au, nullptr}, {9, 3, 1, 5}, 0},
    {{0x3424A945u, nullptr}, {0x91066946u, nullptr}, {9, 4, 2, 1}, 0},
    {{0xAA403CE6u, nullptr}, {0x0F62FCE5u, nullptr}, {9, 3, 4, 2}, 0},
    {{0xB450E435u, nullptr}, {0x11722436u, nullptr}, {10, 4, 5, 1}, 0},
};

// The placement rows' pairs: the plain clip (the mirrored one is not named).
ANIM_REF turn_pairs[13][2] = {
    {{0xBA097182u, nullptr}, {}}, {{0xB98DA5ECu, nullptr}, {}}, {{0x751BA352u, nullptr}, {}},
    {{0xEC12F2E8u, nullptr}, {}}, {{0x9B15C27Eu, nullptr}, {}}, {{0x057157DDu, nullptr}, {}},
    {{0xCA9E72A3u, nullptr}, {}}, {{0xC8D8CCFAu, nullptr}, {}}, {{0xC91AA6CDu, nullptr}, {}},
    {{0xCC55B048u, nullptr}, {}}, {{0xBE840D30u, nullptr}, {}}, {{0x6130B94Cu, nullptr}, {}},
    {{0x63760715u, nullptr}, {}},
};

// Row k takes pair k, so the order of the rows and of turn_pairs must stay in step. The zeros at
// the end are the partner offsets and angle, which ResolveTurnRow fills in; base_angle is 0 as
// well, so for these rows it adds nothing to the heading.
constexpr ANIM_TURN_ROW TurnRow(int32_t k, float min, float far, float near, int32_t w0, int32_t w1, int32_t f0,
                                int32_t f1, uint32_t flags) {
  return ANIM_TURN_ROW{turn_pairs[k], min, far, near, {w0, w1}, {f0, f1}, 0, 2.0f, flags, 0, 0.0f, 0.0f, 0};
}

ANIM_TURN_ROW turn_rows[13] = {
    TurnRow(0, 457.2f, 914.4f, 1828.8f, -10923, 10923, -32768, 13653, 4),
    TurnRow(1, 60.96f, 609.6f, 1828.8f, -13653, 10923, -32768, 12743, 4),
    TurnRow(2, 60.96f, 609.6f, 1828.8f, -10923, 14564, -32768, 32768, 4),
    TurnRow(3, 60.96f, 609.6f, 1828.8f, -12743, 10923, -32768, 32768, 4),
    TurnRow(4, 60.96f, 609.6f, 1828.8f, -12743, 10923, -32768, 32768, 4),
    TurnRow(5, 60.96f, 609.6f, 1828.8f, -12743, 10923, -32768, 32768, 4),
    TurnRow(6, 487.68f, 3017.52f, 3017.52f, -12743, -6372, -32768, 11833, 2),
    TurnRow(7, 914.4f, 3017.52f, 3017.52f, -4551, 1820, -32768, 32768, 2),
    TurnRow(8, 487.68f, 3017.52f, 3017.52f, -6372, 1820, -32768, 9102, 2),
    TurnRow(9, 487.68f, 3017.52f, 3017.52f, -6372, 1820, -32768, 11833, 2),
    TurnRow(10, 60.96f, 548.64f, 609.6f, -10923, 10923, -32768, 32768, 1),
    TurnRow(11, 60.96f, 548.64f, 609.6f, -10923, 10923, -32768, 32768, 1),
    TurnRow(12, 60.96f, 548.64f, 609.6f, -10923, 10923, -32768, 32768, 1),
};

// The two choice trees: no list of them is known before the default clip set.
const ANIM_CHOICE_TREE choice_trees[2] = {};

// Tables of which only sizes and layouts are known hold no rows.
constexpr ANIM_REF_ROW_TABLE EmptyRows(int32_t stride, int32_t refs) { return {nullptr, 0, stride, refs}; }

// Starts from a zeroed record, so a table that is not named below, such as the sequence and state
// group tables, has null rows and a count of 0, and its resolver passes over it. Tables without
// rows still carry their stride and number of references.
ANIM_MODULE_TABLES Defaults() {
  ANIM_MODULE_TABLES t{};
  t.choice_trees = {choice_trees, 2};
  t.group_rows = {nullptr, 0, 0};
  t.contest_rows = {nullptr, 0};
  t.contest_clips = contest_clips;
  t.free_throw_clips = &free_throw_clips;
  t.group_poses = {group_pose_rows, static_cast<int32_t>(sizeof(group_pose_rows) / sizeof(group_pose_rows[0]))};
  t.choice_tables_o = {nullptr, 0};
  t.turn_rows = {turn_rows, 13};
  for (ANIM_REF_ROW_TABLE& r : t.pair_rows) r = EmptyRows(2 * sizeof(ANIM_REF), 2);
  // A reference takes 8 bytes, so the strides of these three lists are 32, 48 and 16 bytes, with
  // no room for other data in a row.
  t.pair_lists[0] = EmptyRows(4 * sizeof(ANIM_REF), 4);
  t.pair_lists[1] = EmptyRows(6 * sizeof(ANIM_REF), 6);
  t.pair_lists[2] = EmptyRows(2 * sizeof(ANIM_REF), 2);
  for (ANIM_REF_ROW_TABLE& r : t.multi_tables) r = EmptyRows(2 * sizeof(ANIM_REF), 2);
  for (ANIM_REF_ROW_TABLE& r : t.state_ref_tables) r = EmptyRows(sizeof(ANIM_REF), 1);
  t.state_module_tables = {nullptr, 0};
  for (ANIM_REF_ROW_TABLE& r : t.state_counted_tables) r = EmptyRows(sizeof(ANIM_REF), 1);
  t.state_counted_pair = EmptyRows(2 * sizeof(ANIM_REF), 2);
  for (ANIM_REF_ROW_TABLE& r : t.reaction_tables) r = EmptyRows(sizeof(ANIM_REF), 1);
  t.screen_rows = {nullptr, 0};
  t.node_rows = {nullptr, 0, nullptr, 0};
  Anim_InstallCourtsideEventTables(t.state_event_tables, ANIM_STATE_EVENT_TABLES);
  return t;
}

ANIM_MODULE_TABLES tables = Defaults();

int32_t choice_tree_words[ANIM_CHOICE_TREE_WORDS] = {};
int32_t contest_globals[2] = {};
ANIM_GROUP_POSE_STATE group_pose_state{};
ANIM_PAIR_RETRY_SLOT retry_slots[ANIM_PAIR_RETRY_SLOTS] = {};
const void* contact_graph = nullptr;
ANIM_CLIP* state_choice_lookups[2] = {};
ANIM_NODE_ROW_STATE node_row_state{};

// Keeps the low 16 bits and reads them as signed, so sums and differences of angles wrap round:
// 40000 becomes -25536.
int16_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }


void ResolveChoiceTable(const ANIM_CHOICE_TABLE* table) {
  if (!table || !table->rows) return;
  for (int32_t r = 0; r < table->row_count; ++r) {
    const ANIM_CHOICE_BAND& row = table->rows[r];
    Anim_ResolveChoiceEntries(row.entries, row.entry_count);
  }
}

// A null list ends the loop at once whatever its count says, and a null table inside a list is
// skipped.
void ResolveChoiceTables(const ANIM_CHOICE_TABLE_LIST& list) {
  for (int32_t k = 0; list.tables && k < list.count; ++k) ResolveChoiceTable(list.tables[k]);
}

// Expresses the partner's placement relative to the direction in which the plain clip sets off.
// That direction comes from the root's movement over the first 1/15 of clip time; the movement
// over the whole clip is then turned by it, and the final root angle is measured from it. The
// mirrored clip is resolved but never sampled.
void ResolveTurnRow(ANIM_TURN_ROW& row) {
  if (!row.pair) return;
  Anim_ResolveNameHash(&row.pair[0]);
  Anim_ResolveNameHash(&row.pair[1]);
  const ANIM_CLIP* clip = row.pair[0].animation.get();
  if (!clip) return;
  ANIM_ROOT_DELTA early{};
  Anim_SampleRootDelta(clip, 0.0f, 1.0f / 15.0f, &early);
  // The base angle is added before the wrap, so the heading stays in the signed 16-bit range even
  // when the sum does not.
  const int32_t heading = Short(Heading(early.dx, early.dz) + row.base_angle);
  ANIM_ROOT_DELTA whole{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &whole);
  const KZVECTOR4 end{whole.dx, 0.0f, whole.dz, 0.0f};
  KZVECTOR4 turned{};
  Util_RotateVecByAngle16(&turned, &end, heading);
  row.offset_x = turned.x;
  row.offset_z = turned.z;
  // The difference can leave the 16-bit range: a final angle of 20000 with a heading of -20000
  // gives 40000, stored as -25536.
  row.angle = Short(Anim_SampleRootAngle(clip, clip->duration) - heading);
}

// Copies the bits, because the entry keeps floats in integer words. A plain conversion would turn
// the bits of 1.0 into 1065353216.0.
float EntryWord(const ANIM_MULTI_CLIP* m, int32_t k, int32_t w) {
  float f;
  std::memcpy(&f, &Anim_MultiClipEntries(m)[k].words[w], sizeof f);
  return f;
}

// Derives the row from a clip shared by several actors: actor 0 gives the start heading and the
// root's end, entry 1 gives the partner's place. Unlike in the placement rows, the offsets and the
// root's end are stored unrotated; only the bearing is relative to the start heading.
void ResolveScreenRow(ANIM_SCREEN_ROW& row) {
  Anim_ResolveNameHash(&row.ref);
  // The reference cell is typed as a single clip, but these rows must name multi-actor clips, as
  // the data is read with that layout.
  const auto* multi = reinterpret_cast<const ANIM_MULTI_CLIP*>(row.ref.animation.get());
  const ANIM_CLIP* first = Anim_GetMultiClipActorClip(multi, 0);
  // Entry 1 is read below, so at least two actors are needed. The clip is tested first, so the
  // actor count is not read through a null pointer.
  if (!first || multi->actor_count < 2) return;
  row.start_heading = Anim_SampleRootAngle(first, 0.0f);
  // Word 2 of the entry is an integer angle, while words 0 and 1 hold float offsets and go through
  // EntryWord.
  row.partner_heading = static_cast<int32_t>(Anim_MultiClipEntries(multi)[1].words[2]);
  row.partner_offset_x = EntryWord(multi, 1, 0);
  row.partner_offset_z = EntryWord(multi, 1, 1);
  // A direction of -30000 with a start heading of 10000 gives -40000, which wraps to 25536.
  row.partner_bearing = Short(Heading(row.partner_offset_x, row.partner_offset_z) - row.start_heading);
  ANIM_ROOT_DELTA whole{};
  Anim_SampleRootDelta(first, 0.0f, first->duration, &whole);
  row.root_end_x = whole.dx;
  row.root_end_z = whole.dz;
}

}  // namespace module_tables_local

namespace MTL = module_tables_local;

ANIM_MODULE_TABLES* Anim_GetModuleTables() { return &MTL::tables; }
// Only the descriptors are rebuilt. They point at the same static arrays as before, so references
// and derived values already written into those rows stay.
void Anim_RestoreModuleTables() { MTL::tables = MTL::Defaults(); }

void Anim_ResolveRefRowTable(const ANIM_REF_ROW_TABLE* table) {
  // A stride smaller than one reference would make neighbouring rows overlap, and a stride of 0
  // would resolve the same cell again and again, so such a table is left alone.
  if (!table || !table->rows || table->stride < static_cast<int32_t>(sizeof(ANIM_REF))) return;
  auto* base = static_cast<uint8_t*>(table->rows);
  // Caps the references at what fits in a row: a stride of 20 bytes holds two, even if the table
  // asks for three. Without the cap the last ones would run into the next row's data.
  const int32_t refs = std::min<int32_t>(table->refs_per_row, table->stride / static_cast<int32_t>(sizeof(ANIM_REF)));
  for (int32_t r = 0; r < table->count; ++r) {
    auto* row = reinterpret_cast<ANIM_REF*>(base + static_cast<size_t>(r) * static_cast<size_t>(table->stride));
    for (int32_t k = 0; k < refs; ++k) Anim_ResolveNameHash(&row[k]);
  }
}

// ------------------------------------------------------------ containers

ANIM_CLIP* Anim_ResolvePairList(const ANIM_PAIR_LIST* list) {
  ANIM_CLIP* last = nullptr;
  if (!list) return last;
  for (int32_t k = 0; k < list->count; ++k) {
    // The direct array wins if both are set. With neither set each pass yields null, and the
    // function returns null whatever the count.
    ANIM_REF* ref = list->refs ? &list->refs[k] : list->ref_pointers ? list->ref_pointers[k] : nullptr;
    // A null pointer in the list keeps the earlier result, but a reference that resolves to null
    // replaces it, so a null return does not mean that nothing was found.
    if (ref) last = Anim_ResolveNameHash(ref);
  }
  return last;
}

void Anim_ResolveChoiceSet(const ANIM_CHOICE_SET* set) {
  if (!set) return;
  // Absent lists need no test here or in the tree walk below, because Anim_ResolvePairList returns
  // at once for null.
  for (const ANIM_PAIR_LIST* list : set->lists) Anim_ResolvePairList(list);
  for (const ANIM_PAIR_LIST_SET& lists : set->list_sets)
    for (int32_t k = 0; lists.lists && k < lists.count; ++k) Anim_ResolvePairList(lists.lists[k]);
}

void Anim_ResolveChoiceTree(const ANIM_CHOICE_TREE* tree) {
  if (!tree) return;
  Anim_ResolvePairList(tree->root);
  for (const ANIM_PAIR_LIST* list : tree->branches) Anim_ResolvePairList(list);
  for (const auto& group : tree->groups)
    for (const ANIM_PAIR_LIST* list : group) Anim_ResolvePairList(list);
}

void Anim_ResetChoiceTrees() {
  // The words are cleared even when no tree is installed. With the default trees, which are empty,
  // this is the only effect of the call.
  std::memset(MTL::choice_tree_words, 0, sizeof MTL::choice_tree_words);
  const ANIM_CHOICE_TREE_TABLE& trees = MTL::tables.choice_trees;
  for (int32_t k = 0; trees.rows && k < trees.count; ++k) Anim_ResolveChoiceTree(&trees.rows[k]);
}

int32_t* Anim_GetChoiceTreeWords() { return MTL::choice_tree_words; }

// ------------------------------------------------------------------- rows

void Anim_ResolveGroupRows(const ANIM_GROUP_ROW_TABLE* table) {
  if (!table || !table->rows || (table->flags & ANIM_GROUP_ROWS_SKIP)) return;
  for (int32_t r = 0; r < table->count; ++r) {
    Anim_ResolveNameHash(&table->rows[r].a);
    Anim_ResolveNameHash(&table->rows[r].b);
  }
}

void Anim_ResolveContestClips() {
  for (int32_t k = 0; MTL::tables.contest_clips && k < ANIM_CONTEST_CLIPS; ++k)
    Anim_ResolveNameHash(&MTL::tables.contest_clips[k]);
}

void Anim_ResolveContestTables() {
  // Both words go back to 0 before the rows are looked at, so an empty table resets them too.
  MTL::contest_globals[0] = MTL::contest_globals[1] = 0;
  const ANIM_CONTEST_TABLE& t = MTL::tables.contest_rows;
  for (int32_t r = 0; t.rows && r < t.count; ++r) {
    Anim_ResolveNameHash(&t.rows[r].a);
    Anim_ResolveNameHash(&t.rows[r].b);
  }
  Anim_ResolveContestClips();
}

int32_t* Anim_GetContestGlobals() { return MTL::contest_globals; }

void Anim_ResolveFreeThrowClips() {
  ANIM_FREE_THROW_CLIPS* clips = MTL::tables.free_throw_clips;
  if (!clips) return;
  // The routine's clips have a hash of 0 in the default set, so only the two fallbacks can find a
  // resource there.
  for (ANIM_REF& ref : clips->fallback) Anim_ResolveNameHash(&ref);
  for (ANIM_REF& ref : clips->routine) Anim_ResolveNameHash(&ref);
}

void Anim_ResetGroupPoses() {
  // Drops all requests with the actor pointers they hold, but leaves the pose rows resolved, so
  // the poses can be reset without resolving the table again.
  MTL::group_pose_state = ANIM_GROUP_POSE_STATE{};
  Anim_ResetGroupStarters();
}
ANIM_GROUP_POSE_STATE* Anim_GetGroupPoseState() { return &MTL::group_pose_state; }

void Anim_ResolveGroupPoseTable() {
  const ANIM_GROUP_POSE_TABLE& t = MTL::tables.group_poses;
  for (int32_t r = 0; t.rows && r < t.count; ++r) {
    Anim_ResolveNameHash(&t.rows[r].a);
    Anim_ResolveNameHash(&t.rows[r].b);
  }
  Anim_ResetGroupPoses();
}

void Anim_ResolveChoiceTablesO() { MTL::ResolveChoiceTables(MTL::tables.choice_tables_o); }

void Anim_ResolveTurnTables() {
  // Looked up again on each call and kept, so Anim_GetContactGraph only hands out the stored
  // pointer and never searches.
  MTL::contact_graph =
      Util_FindResource(ANIM_DATA_KIND, ANIM_BODY_UP_GRAPH_CONTEXT, 0, ANIM_GRAPH_RESOURCE_TYPE, 0, nullptr, 0);
  const ANIM_TURN_TABLE& t = MTL::tables.turn_rows;
  for (int32_t r = 0; t.rows && r < t.count; ++r) MTL::ResolveTurnRow(t.rows[r]);
}

const void* Anim_GetContactGraph() { return MTL::contact_graph; }

void Anim_ResolvePairTables() {
  // The slots hold actor pointers and deadlines; clearing them here keeps those of an earlier game
  // from carrying over.
  for (ANIM_PAIR_RETRY_SLOT& slot : MTL::retry_slots) slot = ANIM_PAIR_RETRY_SLOT{};
  for (const ANIM_REF_ROW_TABLE& t : MTL::tables.pair_rows) Anim_ResolveRefRowTable(&t);
  for (const ANIM_REF_ROW_TABLE& t : MTL::tables.pair_lists) Anim_ResolveRefRowTable(&t);
}

ANIM_PAIR_RETRY_SLOT* Anim_GetPairRetrySlots() { return MTL::retry_slots; }

void Anim_ResolveMultiTables() {
  for (const ANIM_REF_ROW_TABLE& t : MTL::tables.multi_tables) Anim_ResolveRefRowTable(&t);
}

// ------------------------------------------------------ state-choice share

void Anim_ResolveStateChoiceTables() {
  // Looked up for their side effect on the lookup order only: nothing below
  // depends on what they find.
  MTL::state_choice_lookups[0] = Anim_FindSingleActorAnim(0x7ADFEDDEu, ANIM_PACKAGE_GROUP_HASH, 0);
  MTL::state_choice_lookups[1] = Anim_FindSingleActorAnim(0xCCEAFCCCu, ANIM_PACKAGE_GROUP_HASH, 0);
  ANIM_MODULE_TABLES& t = MTL::tables;
  for (const ANIM_REF_ROW_TABLE& r : t.state_ref_tables) Anim_ResolveRefRowTable(&r);
  MTL::ResolveChoiceTables(t.state_module_tables);
  for (const ANIM_REF_ROW_TABLE& r : t.state_counted_tables) Anim_ResolveRefRowTable(&r);
  Anim_ResolveRefRowTable(&t.state_counted_pair);
  // The reaction lists and the sit-down rows: resolved with their derived values.
  TeamAI_DeriveReactionReach();
  TeamAI_DeriveSitDownRows();
  for (const ANIM_REF_ROW_TABLE& r : t.reaction_tables) Anim_ResolveRefRowTable(&r);
  // The players' reaction catalogue (with the celebrations), the
  // shot-disrupt and reach rows, and every actor starts unbusy.
  GameType_PrepareReactionCatalogue();
  GameType_ResolveShotDisruptTable();
  GameType_ResolveReachTable();
  GameType_ResetReactionFlags();
}

// An index other than 0 or 1 gives null instead of a read outside the array. Both slots are also
// null until the state-choice tables have been resolved.
ANIM_CLIP* Anim_GetStateChoiceLookup(int32_t k) { return k == 0 || k == 1 ? MTL::state_choice_lookups[k] : nullptr; }

void Anim_ResolveSequenceTables() {
  for (const ANIM_SEQUENCE_TABLE& t : MTL::tables.sequence_tables)
    if (t.rows && t.count > 0) Anim_ResolveRowTable(t.count, t.rows);
}

void Anim_ResolveStateRowTables() {
  for (const ANIM_CONTACT_EVENT_TABLE& t : MTL::tables.state_event_tables)
    if (t.rows && t.count > 0) Anim_ResolveContactEventRows(t.count, t.rows);
  for (const ANIM_GROUP_ROW_TABLE& t : MTL::tables.state_group_tables) Anim_ResolveGroupRows(&t);
  // Runs whether or not any table above has rows, so this call is needed even with every table
  // empty.
  Anim_CacheCourtZones();
}

void Anim_ResolveScreenRows() {
  const ANIM_SCREEN_TABLE& t = MTL::tables.screen_rows;
  for (int32_t r = 0; t.rows && r < t.count; ++r) MTL::ResolveScreenRow(t.rows[r]);
}

void Anim_PrepareNodeRows() {
  // Cleared before any test, so each early return leaves ready at 0 and no row from an earlier
  // call.
  MTL::node_row_state = ANIM_NODE_ROW_STATE{};
  const ANIM_NODE_TABLES& n = MTL::tables.node_rows;
  if (!n.play_list || n.play_count <= 0) return;  // the flag and the play word stay clear
  // Only the first entry of the play list is prepared. With a row_count of 3 it must be 0, 1 or 2;
  // anything else leaves the state cleared.
  const int32_t index = n.play_list[0];
  if (!n.rows || index < 0 || index >= n.row_count) return;
  Anim_ResolveNameHash(&n.rows[index].ref);
  MTL::node_row_state.play_word = index;
  // Points into the installed rows, so after those are replaced this must run again before the
  // state is read.
  MTL::node_row_state.row = &n.rows[index];
  // Says that a row was chosen, not that its animation was found: the lookup's result is not
  // tested, so a reader has to check the reference itself.
  MTL::node_row_state.ready = 1;
}

const ANIM_NODE_ROW_STATE* Anim_GetNodeRowState() { return &MTL::node_row_state; }
