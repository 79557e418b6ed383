#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "gameplay/anim/state/module_tables.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/clip_writer.h"

namespace module_tables_test {

using namespace package_test;

constexpr uint32_t kOther = 0x0123ABCDu;

// Root keys 1/30 s apart: by 1/15 s the root has gone 10 cm along +x,
// by the end (0.1 s) (10, 20) with the heading at 0x2000.
CLIP_DESCRIPTION Moving(int32_t start_heading = 0) {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = 3.0f / 30.0f;
  d.gaps.assign(3, 0);
  d.keys.assign(4, {});
  d.root_keys = {{0, 0, 0, start_heading}, {1, 0, 1, start_heading}, {10, 0, 0, start_heading}, {10, 0, 20, 0x2000}};
  return d;
}

CLIP_DESCRIPTION Still() {
  CLIP_DESCRIPTION d;
  d.key_rate = 30;
  d.duration = 1.0f / 30.0f;
  d.gaps.assign(1, 0);
  d.keys.assign(2, {});
  d.root_keys.assign(2, CLIP_WRITER_ROOT_KEY{});
  return d;
}

struct ITEM_BYTES {
  uint32_t name;
  uint32_t type;
  std::vector<uint8_t> bytes;
};

ITEM_BYTES Single(uint32_t name, const CLIP_DESCRIPTION& d) {
  ITEM_BYTES p{name, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {}};
  EXPECT_TRUE(ClipWriter_Build(d, &p.bytes));
  return p;
}

// A two-actor animation whose second entry holds the partner's offset and
// heading.
ITEM_BYTES Pair(uint32_t name, float x, float z, uint32_t heading) {
  ITEM_BYTES p{name, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, {}};
  EXPECT_TRUE(ClipWriter_BuildMulti({Moving(0x800), Still()}, &p.bytes));
  std::memcpy(p.bytes.data() + 32, &x, 4);
  std::memcpy(p.bytes.data() + 36, &z, 4);
  std::memcpy(p.bytes.data() + 40, &heading, 4);
  return p;
}

struct MODULE_TABLES_TEST : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(512 * 1024);
  KZSTATICCONTEXT group, other;

  void SetUp() override {
    test_support::ResetResourceRegistry();
    Anim_RegisterClipHandlers();
    Anim_RestoreModuleTables();
  }
  void TearDown() override {
    group.Unload();
    other.Unload();
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
    Anim_RestoreModuleTables();
    // With nothing loaded the program's own cells resolve to null again.
    Anim_ResolveFreeThrowClips();
    Anim_ResolveGroupPoseTable();
    Anim_ResolveTurnTables();
  }
  void Load(KZSTATICCONTEXT* c, uint32_t context, const std::string& name, const std::vector<ITEM_BYTES>& parts) {
    ITEM_PARTS items;
    for (const ITEM_BYTES& p : parts) items.push_back({Item(p.name, p.type, {}), p.bytes});
    std::vector<uint8_t> file;
    ASSERT_TRUE(BuildAlignedPackage(items, &file));
    files.Add(name, file);
    ASSERT_EQ(Util_LoadContext(c, context, Path(name).c_str(), 0, &heap.list, nullptr, work.data(),
                               static_cast<uint32_t>(work.size()), 0, kTag, __LINE__),
              1);
  }
  // SHARED in both packages, OUTSIDE only in the other one. An item under
  // the none hash, and the first item that a lookup by name 0 would give,
  // show that neither none hash is looked up.
  void LoadBoth() {
    Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff",
         {Single(Hash("SHARED"), Still()), Single(ANIM_NO_ANIMATION_HASH, Still())});
    Load(&other, kOther, "other.iff", {Single(Hash("SHARED"), Still()), Single(Hash("OUTSIDE"), Still())});
  }
  static ANIM_CLIP* In(uint32_t context, const char* name) {
    return static_cast<ANIM_CLIP*>(
        Util_FindResource(ANIM_DATA_KIND, context, Hash(name), ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
  }
};

// ----------------------------------------------------------- resolution

TEST_F(MODULE_TABLES_TEST, ResolutionRuleForEveryCellOfARowTable) {
  LoadBoth();
  ANIM_GROUP_ROW rows[3] = {};
  rows[0].a = {Hash("SHARED"), {}};
  rows[0].b = {Hash("OUTSIDE"), {}};
  rows[1].a = {0, {}};
  rows[1].b = {ANIM_NO_ANIMATION_HASH, {}};
  rows[2].a = {Hash("NOWHERE"), {}};
  rows[2].words[0] = 0xC0FFEEu;
  const ANIM_GROUP_ROW_TABLE table{rows, 3, 0};
  struct CASE {
    const char* name;
    const ANIM_REF* ref;
    ANIM_CLIP* expected;
  };
  for (int32_t pass = 0; pass < 2; ++pass) {  // a second resolution gives the same cells
    Anim_ResolveGroupRows(&table);
    const CASE cases[] = {
        {"in both: the gameplay group's", &rows[0].a, In(ANIM_PACKAGE_GROUP_HASH, "SHARED")},
        {"outside the group: the second lookup", &rows[0].b, In(kOther, "OUTSIDE")},
        {"hash 0", &rows[1].a, nullptr},
        {"the none hash", &rows[1].b, nullptr},
        {"in no package", &rows[2].a, nullptr},
    };
    for (const CASE& c : cases) EXPECT_EQ(c.ref->animation.get(), c.expected) << c.name << " pass " << pass;
  }
  EXPECT_NE(rows[0].a.animation.get(), In(kOther, "SHARED"));
  EXPECT_EQ(rows[2].words[0], 0xC0FFEEu) << "row data is not written";

  // The skip bit leaves the whole table alone.
  ANIM_GROUP_ROW skipped{};
  skipped.a = {Hash("SHARED"), {}};
  const ANIM_GROUP_ROW_TABLE off{&skipped, 1, ANIM_GROUP_ROWS_SKIP};
  Anim_ResolveGroupRows(&off);
  EXPECT_FALSE(skipped.a.animation);
}

TEST_F(MODULE_TABLES_TEST, PairListsSetsAndTreesResolveEveryList) {
  LoadBoth();
  ANIM_REF refs[2] = {{Hash("OUTSIDE"), {}}, {Hash("SHARED"), {}}};
  const ANIM_PAIR_LIST direct{refs, nullptr, 2};
  EXPECT_EQ(Anim_ResolvePairList(&direct), In(ANIM_PACKAGE_GROUP_HASH, "SHARED")) << "the last resource";
  ANIM_REF far{Hash("OUTSIDE"), {}};
  ANIM_REF* pointers[2] = {&far, nullptr};
  const ANIM_PAIR_LIST indirect{nullptr, pointers, 2};
  EXPECT_EQ(Anim_ResolvePairList(&indirect), In(kOther, "OUTSIDE"));
  EXPECT_EQ(Anim_ResolvePairList(nullptr), nullptr);

  // One cell per list of a tree and of a set.
  ANIM_REF cells[40] = {};
  ANIM_PAIR_LIST lists[40] = {};
  for (int32_t k = 0; k < 40; ++k) {
    cells[k] = {Hash(k % 2 ? "SHARED" : "OUTSIDE"), {}};
    lists[k] = {&cells[k], nullptr, 1};
  }
  ANIM_CHOICE_TREE tree{};
  tree.root = &lists[0];
  for (int32_t b = 0; b < 3; ++b) tree.branches[b] = &lists[1 + b];
  for (int32_t g = 0; g < 5; ++g)
    for (int32_t l = 0; l < 3; ++l) tree.groups[g][l] = &lists[4 + 3 * g + l];
  const ANIM_PAIR_LIST* set_lists[6] = {&lists[22], &lists[23], &lists[24], &lists[25], &lists[26], &lists[27]};
  ANIM_CHOICE_SET set{};
  for (int32_t l = 0; l < 3; ++l) set.lists[l] = &lists[19 + l];
  set.list_sets[0] = {set_lists, 2};
  set.list_sets[1] = {set_lists + 2, 1};
  set.list_sets[2] = {set_lists + 3, 3};
  Anim_ResolveChoiceSet(&set);
  ANIM_MODULE_TABLES* t = Anim_GetModuleTables();
  t->choice_trees = {&tree, 1};
  for (int32_t w = 0; w < ANIM_CHOICE_TREE_WORDS; ++w) Anim_GetChoiceTreeWords()[w] = 9;
  Anim_ResetChoiceTrees();
  for (int32_t w = 0; w < ANIM_CHOICE_TREE_WORDS; ++w) EXPECT_EQ(Anim_GetChoiceTreeWords()[w], 0);
  for (int32_t k = 0; k < 28; ++k) EXPECT_TRUE(cells[k].animation) << "list " << k;
  for (int32_t k = 28; k < 40; ++k) EXPECT_FALSE(cells[k].animation) << "unlisted " << k;
}

TEST_F(MODULE_TABLES_TEST, RowTablesResolveTheirLeadingReferencesOnly) {
  LoadBoth();
  struct ROW_ONE {
    ANIM_REF ref;
    uint32_t data;
  } one[2] = {{{Hash("SHARED"), {}}, 7}, {{Hash("OUTSIDE"), {}}, 8}};
  struct ROW_TWO {
    ANIM_REF a, b;
    float data[2];
  } two[1] = {{{Hash("OUTSIDE"), {}}, {Hash("SHARED"), {}}, {1.5f, 2.5f}}};
  ANIM_MODULE_TABLES* t = Anim_GetModuleTables();
  t->multi_tables[3] = {one, 2, sizeof(ROW_ONE), 1};
  t->multi_tables[7] = {two, 1, sizeof(ROW_TWO), 2};
  Anim_ResolveMultiTables();
  EXPECT_TRUE(one[0].ref.animation && one[1].ref.animation);
  EXPECT_TRUE(two[0].a.animation && two[0].b.animation);
  EXPECT_EQ(one[1].data, 8u);
  EXPECT_EQ(two[0].data[0], 1.5f);

  ANIM_CONTEST_ROW contest[1] = {};
  contest[0].a = {Hash("SHARED"), {}};
  ANIM_REF clips[ANIM_CONTEST_CLIPS] = {{Hash("OUTSIDE"), {}}, {}, {}};
  t->contest_rows = {contest, 1};
  t->contest_clips = clips;
  Anim_GetContestGlobals()[0] = Anim_GetContestGlobals()[1] = 5;
  Anim_ResolveContestTables();
  EXPECT_EQ(Anim_GetContestGlobals()[0], 0);
  EXPECT_EQ(Anim_GetContestGlobals()[1], 0);
  EXPECT_TRUE(contest[0].a.animation);
  EXPECT_TRUE(clips[0].animation);

  ANIM_PAIR_RETRY_SLOT* slots = Anim_GetPairRetrySlots();
  slots[1].deadline = 3.0f;
  t->pair_rows[1] = {two, 1, sizeof(ROW_TWO), 2};
  two[0].a.animation = nullptr;
  Anim_ResolvePairTables();
  EXPECT_EQ(slots[1].deadline, 0.0f);
  EXPECT_TRUE(two[0].a.animation);
}

// --------------------------------------------------------- the tables

TEST_F(MODULE_TABLES_TEST, TheTablesHoldTheirKnownRows) {
  const ANIM_MODULE_TABLES* t = Anim_GetModuleTables();
  ASSERT_EQ(t->group_poses.count, 10);
  EXPECT_EQ(t->group_poses.rows[0].a.name_hash, 0u) << "row 0 is empty";
  EXPECT_EQ(t->group_poses.rows[1].a.name_hash, 0xCD51DC2Au);
  EXPECT_EQ(t->group_poses.rows[9].b.name_hash, 0x11722436u);
  EXPECT_EQ(t->group_poses.rows[9].slot_keys[0], 10);
  EXPECT_EQ(t->group_poses.rows[9].slot_keys[3], 1);
  EXPECT_EQ(t->free_throw_clips->fallback[0].name_hash, 0x98A36FCDu);
  EXPECT_EQ(t->free_throw_clips->fallback[1].name_hash, 0x62AC52AEu);
  ASSERT_EQ(t->turn_rows.count, 13);
  EXPECT_EQ(t->turn_rows.rows[0].pair[0].name_hash, 0xBA097182u);
  EXPECT_EQ(t->turn_rows.rows[12].pair[0].name_hash, 0x63760715u);
  EXPECT_FLOAT_EQ(t->turn_rows.rows[6].far_limit, 3017.52f);
  EXPECT_EQ(t->turn_rows.rows[10].flags, 1u);
  // Tables known only by size and layout hold nothing.
  EXPECT_EQ(t->screen_rows.count, 0);
  for (const ANIM_REF_ROW_TABLE& r : t->reaction_tables) EXPECT_EQ(r.count, 0);
  for (const ANIM_REF_ROW_TABLE& r : t->state_counted_tables) EXPECT_EQ(r.count, 0);
  EXPECT_EQ(t->node_rows.play_count, 0);
}

TEST_F(MODULE_TABLES_TEST, FixedClipsAndGroupPosesResolveFromTheirTables) {
  Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff",
       {Single(0x62AC52AEu, Still()), Single(0x54588D90u, Still()), Single(0xF17A4D93u, Still())});
  Anim_ResolveFreeThrowClips();
  const ANIM_MODULE_TABLES* t = Anim_GetModuleTables();
  EXPECT_FALSE(t->free_throw_clips->fallback[0].animation) << "no left-handed clip loaded";
  EXPECT_TRUE(t->free_throw_clips->fallback[1].animation);

  Anim_GetGroupPoseState()->active = 1;
  Anim_GetGroupPoseState()->requests[4].row = 3;
  Anim_ResolveGroupPoseTable();
  EXPECT_TRUE(t->group_poses.rows[2].a.animation && t->group_poses.rows[2].b.animation);
  EXPECT_FALSE(t->group_poses.rows[1].a.animation);
  EXPECT_EQ(Anim_GetGroupPoseState()->active, 0);
  EXPECT_EQ(Anim_GetGroupPoseState()->requests[4].row, 0);
}

// ------------------------------------------------------ derived values

TEST_F(MODULE_TABLES_TEST, TurnRowsStoreThePartnerPlacementOfTheirClip) {
  Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff", {Single(0xBA097182u, Moving())});
  Anim_ResolveTurnTables();
  const ANIM_TURN_ROW& row = Anim_GetModuleTables()->turn_rows.rows[0];
  ASSERT_TRUE(row.pair[0].animation);
  // Early heading 0x4000 (along +x); (10, 20) turned by it is (20, -10);
  // the end heading 0x2000 less it.
  EXPECT_NEAR(row.offset_x, 20.0f, 0.05f);
  EXPECT_NEAR(row.offset_z, -10.0f, 0.05f);
  EXPECT_EQ(row.angle, -0x2000);
  const ANIM_TURN_ROW& missing = Anim_GetModuleTables()->turn_rows.rows[1];
  EXPECT_FALSE(missing.pair[0].animation);
  EXPECT_EQ(missing.offset_x, 0.0f);
  EXPECT_EQ(Anim_GetContactGraph(), nullptr) << "no body-up graph loaded";
  {
    // The first graph of the body-up graph's package, whatever its name.
    TEST_HANDLER graphs(ANIM_GRAPH_RESOURCE_TYPE);
    Util_RegisterResourceHandler(&graphs);
    KZSTATICCONTEXT body_up;
    Load(&body_up, ANIM_BODY_UP_GRAPH_CONTEXT, "bodyup.iff",
         {{Hash("ANY GRAPH"), ANIM_GRAPH_RESOURCE_TYPE, std::vector<uint8_t>(64, 7)}});
    Anim_ResolveTurnTables();
    EXPECT_NE(Anim_GetContactGraph(), nullptr);
    EXPECT_EQ(Anim_GetContactGraph(), Util_FindResource(ANIM_DATA_KIND, ANIM_BODY_UP_GRAPH_CONTEXT, 0,
                                                        ANIM_GRAPH_RESOURCE_TYPE, 0, nullptr, 0));
    body_up.Unload();
    graphs.Unlink();
    Anim_ResolveTurnTables();
    EXPECT_EQ(Anim_GetContactGraph(), nullptr) << "a new resolution forgets the unloaded graph";
  }

  // A base angle adds to the early heading.
  ANIM_REF pair[2] = {{0xBA097182u, {}}, {}};
  ANIM_TURN_ROW based{};
  based.pair = pair;
  based.base_angle = -0x4000;
  Anim_GetModuleTables()->turn_rows = {&based, 1};
  Anim_ResolveTurnTables();
  EXPECT_NEAR(based.offset_x, 10.0f, 0.05f);
  EXPECT_NEAR(based.offset_z, 20.0f, 0.05f);
  EXPECT_EQ(based.angle, 0x2000);
}

TEST_F(MODULE_TABLES_TEST, ScreenRowsDeriveFromTheTwoActorAnimation) {
  Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff", {Pair(Hash("SCREEN"), 30.0f, 40.0f, 0x1234)});
  ANIM_SCREEN_ROW rows[3] = {};
  rows[0].ref = {Hash("SCREEN"), {}};
  rows[1].ref = {ANIM_NO_ANIMATION_HASH, {}};
  rows[1].start_heading = 77;
  rows[2].ref = {Hash("LATER"), {}};
  for (ANIM_SCREEN_ROW& r : rows) r.angle_tolerance = 3641, r.stays_inside = 1;
  Anim_GetModuleTables()->screen_rows = {rows, 3};
  Anim_ResolveScreenRows();
  const ANIM_SCREEN_ROW& r = rows[0];
  ASSERT_TRUE(r.ref.animation);
  EXPECT_EQ(r.start_heading, 0x800);
  EXPECT_EQ(r.partner_heading, 0x1234);
  EXPECT_FLOAT_EQ(r.partner_offset_x, 30.0f);
  EXPECT_FLOAT_EQ(r.partner_offset_z, 40.0f);
  const double bearing = std::atan2(30.0, 40.0) * 65536.0 / (2.0 * M_PI) - 0x800;
  EXPECT_NEAR(r.partner_bearing, bearing, 4.0);
  EXPECT_NEAR(r.root_end_x, 10.0f, 0.05f);
  EXPECT_NEAR(r.root_end_z, 20.0f, 0.05f);
  EXPECT_EQ(r.angle_tolerance, 3641) << "constants are not written";
  EXPECT_EQ(r.stays_inside, 1);
  EXPECT_FALSE(rows[1].ref.animation);
  EXPECT_EQ(rows[1].start_heading, 77) << "no animation: nothing derived";
  EXPECT_FALSE(rows[2].ref.animation);
}

// ------------------------------------------------------ state share

TEST_F(MODULE_TABLES_TEST, StateRowTablesCloseByCachingTheCourtSideZones) {
  using collision_fixture::P;
  SHAPE_SET_DESCRIPTION d;
  d.shapes = {ShapeSetWriter_Box(1, P(-900, 0, -100), P(-800, 50, 100)),
              ShapeSetWriter_Box(3, P(-900, 0, 200), P(-800, 120, 400)),
              ShapeSetWriter_Box(1, P(800, 0, -100), P(900, 50, 100)),
              ShapeSetWriter_Box(1, P(0, 0, 0), P(1, 1, 1)), ShapeSetWriter_Box(3, P(800, 0, 0), P(900, 9, 9))};
  collision_fixture::WINDOW_SET set(d);
  KZMATRIX owner{};
  ASSERT_EQ(Actor_RegisterShapeSet(set.Set(), &owner), 0);
  Anim_ResolveStateRowTables();
  const ANIM_COURT_ZONES* z = Anim_GetCourtZones();
  ASSERT_EQ(z->side_zone_count, 2) << "the first two kind-1 shapes";
  EXPECT_EQ(z->side_zone_min[0]->x, -900.0f);
  EXPECT_EQ(z->side_zone_max[1]->x, 900.0f);
  EXPECT_EQ(z->box_lower_z, 200.0f) << "the first kind-3 shape";
  EXPECT_EQ(z->box_upper_z, 400.0f);
  EXPECT_EQ(z->box_inner_x, -800.0f) << "the side facing the court";
  EXPECT_EQ(z->box_height, 120.0f);
  Actor_ClearCollisionWorld();
  Anim_CacheCourtZones();
  EXPECT_EQ(z->side_zone_count, 0);
  EXPECT_EQ(z->side_zone_min[0], nullptr);
  EXPECT_EQ(z->box_height, 0.0f);
}

TEST_F(MODULE_TABLES_TEST, StateTablesResolveTheirSequenceAndContactRows) {
  ANIM_SEQUENCE_ROW seq[2] = {};
  seq[0].a = {Hash("SHARED"), {}};
  seq[1].a = {Hash("SHARED"), {}};
  ANIM_SEQUENCE_ROW unused{};
  unused.a = {Hash("SHARED"), {}};
  CONTACT_EVENT_ROW contact{};
  contact.a = {Hash("SHARED"), {}};
  ANIM_MODULE_TABLES* t = Anim_GetModuleTables();
  t->sequence_tables[1] = {&seq[0], 1};
  t->sequence_tables[6] = {&seq[1], 1};
  t->sequence_tables[2] = {&unused, 0};
  t->state_event_tables[11] = {&contact, 1};
  ANIM_GROUP_ROW group_row{};
  group_row.a = {Hash("SHARED"), {}};
  t->state_group_tables[5] = {&group_row, 1, 0};
  Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff", {Single(Hash("SHARED"), Still())});

  Anim_ResolveSequenceTables();
  EXPECT_TRUE(seq[0].a.animation);
  EXPECT_TRUE(seq[1].a.animation);
  EXPECT_FALSE(unused.a.animation) << "a table without rows is not walked";
  Anim_ResolveStateRowTables();
  EXPECT_TRUE(contact.a.animation);
  EXPECT_TRUE(group_row.a.animation);
}

TEST_F(MODULE_TABLES_TEST, StateChoiceLookupsFallBackToTheFirstSingleActorClip) {
  Anim_ResolveStateChoiceTables();
  EXPECT_EQ(Anim_GetStateChoiceLookup(0), nullptr) << "nothing loaded";
  Load(&other, kOther, "other.iff", {Single(0x7ADFEDDEu, Still()), Single(Hash("ANY"), Moving())});
  Anim_ResolveStateChoiceTables();
  EXPECT_EQ(Anim_GetStateChoiceLookup(0),
            Util_FindResource(ANIM_DATA_KIND, kOther, 0x7ADFEDDEu, ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
  EXPECT_NE(Anim_GetStateChoiceLookup(1), nullptr) << "a name that is missing takes the first clip";
  EXPECT_EQ(Anim_GetStateChoiceLookup(2), nullptr);

  // The choice tables' entries resolve; a null entry reference is skipped.
  ANIM_REF cell{0x7ADFEDDEu, {}};
  ANIM_CHOICE entries[2] = {};
  entries[0].ref = &cell;
  const ANIM_CHOICE_BAND row{0, 0.0f, 1.0f, entries, 2};
  ANIM_CHOICE_TABLE table{};
  table.rows = &row;
  table.row_count = 1;
  const ANIM_CHOICE_TABLE* list[1] = {&table};
  Anim_GetModuleTables()->choice_tables_o = {list, 1};
  Anim_ResolveChoiceTablesO();
  EXPECT_TRUE(cell.animation);
}

TEST_F(MODULE_TABLES_TEST, NodeRowsArePreparedForThePlayListsEntry) {
  Load(&group, ANIM_PACKAGE_GROUP_HASH, "group.iff", {Single(Hash("PLAY"), Still())});
  Anim_PrepareNodeRows();
  EXPECT_EQ(Anim_GetNodeRowState()->ready, 0) << "an empty play list";
  EXPECT_EQ(Anim_GetNodeRowState()->play_word, 0);
  ANIM_NODE_ROW rows[3] = {};
  rows[2].ref = {Hash("PLAY"), {}};
  const int32_t play[1] = {2};
  Anim_GetModuleTables()->node_rows = {play, 1, rows, 3};
  Anim_PrepareNodeRows();
  EXPECT_EQ(Anim_GetNodeRowState()->ready, 1);
  EXPECT_EQ(Anim_GetNodeRowState()->play_word, 2);
  EXPECT_TRUE(rows[2].ref.animation);
  const int32_t outside[1] = {3};
  Anim_GetModuleTables()->node_rows = {outside, 1, rows, 3};
  Anim_PrepareNodeRows();
  EXPECT_EQ(Anim_GetNodeRowState()->ready, 0) << "an index outside the table";
}

}  // namespace module_tables_test
