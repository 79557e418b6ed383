/*
 * Builds small animation packages, loads them, runs the resolvers over hand-made tables and checks
 * the animations and numbers they store. A test describes clips, gives them names, loads them
 * under a context hash, then compares what a resolver wrote with a direct lookup of the same name
 * or with values worked out from the root keys. The resource registry, the installed table set and
 * the service pointers are global, so the fixture sets them up before a test and takes them down
 * after it. Packages are normally loaded before the resolver runs, since a name with no resource
 * leaves its reference null. The last tests run the whole initialisation pass and hold its order
 * against a written list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/teamai/states/midair_collision.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace anim_tables_test {

using namespace package_test;
using clip_fixture::Plain;

// Gives the bit pattern of a float, not its rounded value: Bits(2.0f) is 0x40000000, not 2. Event
// words and actor words are raw 32-bit integers that the resolvers read back as floats, so a plain
// conversion would store the wrong number. The memcpy does this without breaking the aliasing
// rules.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// A clip of n keys whose root runs along the given points (x, z per key).
CLIP_DESCRIPTION Walk(uint32_t n, float step_x, float step_z, int32_t heading_step = 0) {
  CLIP_DESCRIPTION d = Plain(n);
  // Key k stands k steps from the origin, so n keys span n - 1 steps. Walk(31, 3, 4) ends at (90,
  // 120), which is 150 cm from the start, and at 30 keys a second that takes 1 s.
  for (uint32_t k = 0; k < n; ++k) {
    d.root_keys[k].x = step_x * static_cast<float>(k);
    d.root_keys[k].z = step_z * static_cast<float>(k);
    // The key index is made signed before the multiplication; otherwise a negative heading step
    // would be converted to unsigned first.
    d.root_keys[k].heading = heading_step * static_cast<int32_t>(k);
  }
  return d;
}

// Collects what one package will hold: an item header with the hashed name and resource type,
// paired with the bytes built for it. Two collections may use the same name, which is how the
// tests get rival copies. An ASSERT in these helpers leaves the helper but not the calling test,
// so after a failed build the item is absent and later lookups in that test fail too.
struct PACKAGE_ITEMS {
  std::vector<std::pair<PACKAGE_WRITER_ITEM, std::vector<uint8_t>>> items;
  void Clip(const char* name, const CLIP_DESCRIPTION& d) {
    std::vector<uint8_t> b;
    ASSERT_TRUE(ClipWriter_Build(d, &b));
    items.push_back({Item(Hash(name), ANM_SINGLE_ACTOR_RESOURCE_TYPE, {0}), b});
  }
  void Multi(const char* name, const std::vector<CLIP_DESCRIPTION>& actors) {
    std::vector<uint8_t> b;
    ASSERT_TRUE(ClipWriter_BuildMulti(actors, &b));
    items.push_back({Item(Hash(name), ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, {0}), b});
  }
  void Poses(const char* name) {
    std::vector<uint8_t> b;
    // One joint with the identity rotation is enough, because the test that uses pose tables asks
    // only whether the name resolves.
    ASSERT_TRUE(ClipWriter_BuildPoseTable({{clip_fixture::Joint({1, 0, 0, 0})}}, &b));
    items.push_back({Item(Hash(name), ANM_POSE_TABLE_RESOURCE_TYPE, {0}), b});
  }
};

// Fixture that owns everything a loaded package leans on. Contexts are held by pointer and each
// work buffer is a vector of its own, so growing the outer vectors moves neither the contexts nor
// the buffer memory already handed to the loader. Members are destroyed in reverse order, which
// removes the contexts before the buffers and the heap they were loaded with.
struct AnimTables : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<std::vector<uint8_t>> work;
  std::vector<std::unique_ptr<KZSTATICCONTEXT>> contexts;
  ANIM_REF_TABLES tables{};

  // The registry is emptied before the clip handlers are registered, so nothing from an earlier
  // test can be found. The table set starts zeroed for each test, and a resolver therefore sees
  // just the tables that the test fills in.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Anim_RegisterClipHandlers();
    Anim_SetRefTables(&tables);
  }
  // Clears the global pointers first, since the table set belongs to this fixture and one test
  // installs services that live on its stack. The contexts are then unloaded while the three type
  // handlers are still linked, and the handlers are unlinked last.
  void TearDown() override {
    MultiAnim_SetLocomotionSets(nullptr);  // the game start installed the shipped sets
    Anim_SetRefTables(nullptr);
    Anim_SetClipServices(nullptr);
    for (auto& c : contexts) c->Unload();
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
  }
  // Writes and loads a package of the items into the context of that hash.
  void Load(uint32_t context_hash, const PACKAGE_ITEMS& p) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(BuildAlignedPackage(p.items, &file));
    // The number of contexts so far makes the file name unique within a test: the first package is
    // p0.iff, the second p1.iff. It has to be read before the new context is added.
    const std::string name = "p" + std::to_string(contexts.size()) + ".iff";
    files.Add(name, file);
    contexts.push_back(std::make_unique<KZSTATICCONTEXT>());
    work.emplace_back(256 * 1024);
    ASSERT_EQ(Util_LoadContext(contexts.back().get(), context_hash, Path(name).c_str(), 0, &heap.list, nullptr,
                               work.back().data(), static_cast<uint32_t>(work.back().size()), 0, kTag, __LINE__),
              1);
  }
  // The tests pass context 0 to search every loaded context, and a real hash when they must know
  // which package the clip came from.
  static ANIM_CLIP* Find(uint32_t context, const char* name) { return Anim_FindClip(context, Hash(name)); }
};

// --------------------------------------------------------------- the rules

TEST_F(AnimTables, ThePlainRuleTakesAnyTypeAndTheGroupWinsWhereverItStands) {
  PACKAGE_ITEMS group, other;
  // Both packages hold SHARED, with different steps, so that comparing pointers shows which copy
  // was picked. The group is loaded first and ends up behind the other package, so a search that
  // took the first match would return the wrong one.
  group.Clip("SHARED", Walk(4, 1, 0));
  other.Clip("SHARED", Walk(4, 2, 0));
  other.Multi("PAIR", {Plain(3), Plain(3)});
  other.Poses("POSES");
  Load(ANIM_PACKAGE_GROUP_HASH, group);
  Load(0x5EC0u, other);  // linked in front of the group
  ANIM_REF shared{Hash("SHARED"), {}};
  EXPECT_EQ(Anim_ResolveNameHash(&shared), Find(ANIM_PACKAGE_GROUP_HASH, "SHARED"));
  EXPECT_NE(shared.animation.get(), Find(0x5EC0u, "SHARED"));
  for (const char* name : {"PAIR", "POSES"}) {
    ANIM_REF ref{Hash(name), {}};
    EXPECT_NE(Anim_ResolveNameHash(&ref), nullptr) << name << " resolves as readily as a clip";
  }
}

TEST_F(AnimTables, TheTypedRuleFallsBackUnlessToldNot) {
  PACKAGE_ITEMS p;
  p.Multi("PAIR", {Plain(3), Plain(3)});
  p.Clip("FIRST", Plain(3));
  p.Clip("WALK", Walk(3, 1, 0));
  Load(0x5EC0u, p);
  ANIM_CLIP* any = Anim_FindSingleActorAnim(Hash("NOWHERE"), ANIM_PACKAGE_GROUP_HASH, 0);
  ASSERT_NE(any, nullptr) << "the first single-actor animation anywhere";
  // Either clip is accepted, since the test does not fix the order in which a package's items are
  // searched. PAIR comes first in the package and must be passed over because of its type.
  EXPECT_TRUE(any == Find(0, "FIRST") || any == Find(0, "WALK"));
  EXPECT_EQ(Anim_FindSingleActorAnim(Hash("NOWHERE"), ANIM_PACKAGE_GROUP_HASH, 1), nullptr);
  EXPECT_EQ(Anim_FindSingleActorAnim(Hash("WALK"), ANIM_PACKAGE_GROUP_HASH, 1), Find(0, "WALK"))
      << "a name outside the context is found in any context";
  EXPECT_EQ(Anim_FindSingleActorAnim(Hash("PAIR"), 0, 1), nullptr) << "types are told apart";
  EXPECT_EQ(Anim_FindMultiActorAnim(Hash("PAIR"), 0, 1), Anim_FindMultiClip(0, Hash("PAIR")));
  // Fallback is allowed here and animations of both types are loaded, so null shows that zero and
  // the no-animation hash are turned away before the fallback is tried.
  for (uint32_t none : {0u, ANIM_NO_ANIMATION_HASH}) {
    EXPECT_EQ(Anim_FindSingleActorAnim(none, 0, 0), nullptr);
    EXPECT_EQ(Anim_FindMultiActorAnim(none, 0, 0), nullptr);
  }
}

TEST_F(AnimTables, APackageLoadedLateResolvesOnFirstRead) {
  ANIM_MOTION_ROW rows[1] = {{{Hash("LATE"), {}}, 0, 0, 0, 0, 0, 0}};
  tables.motion_rows = {rows, 1};
  // The pass runs while nothing is loaded and must leave the row unresolved without spoiling it.
  // The name hash stays in the reference, which lets the first read after loading look it up again
  // and store the result.
  Anim_InitGameplay();
  EXPECT_FALSE(rows[0].ref.animation);
  PACKAGE_ITEMS p;
  p.Clip("LATE", Plain(3));
  Load(0x1A7Eu, p);
  EXPECT_EQ(Anim_GetRefAnimation(&rows[0].ref), Find(0, "LATE"));
  EXPECT_EQ(rows[0].ref.animation.get(), Find(0, "LATE")) << "and keeps it";
  ANIM_REF none{ANIM_NO_ANIMATION_HASH, {}};
  EXPECT_EQ(Anim_GetRefAnimation(&none), nullptr);
  EXPECT_EQ(Anim_GetRefAnimation(nullptr), nullptr);
}

// ------------------------------------------------------------ containers

TEST_F(AnimTables, ChoiceListsResolveEveryRowButNotEndRowsOrLinks) {
  PACKAGE_ITEMS p;
  p.Clip("RUN", Plain(3));
  p.Clip("JUMP", Plain(3));
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  ANIM_CLIP* marker = Find(0, "JUMP");
  // This list can be reached only through the link in table[0]. Its RUN reference would resolve if
  // visited, so finding it still null proves that the resolver walks the installed array and
  // nothing else.
  CHOICE_ROW outside[2] = {};
  outside[0].ref.name_hash = Hash("RUN");
  outside[1].mask = CHOICE_LIST_END_MASK;
  CHOICE_ROW table[5] = {};
  table[0] = {{Hash("RUN"), {}}, 0x03021F0Fu, 0xF8u, {CHOICE_LINK_LIST, 0, outside}, 100, -1800, 0, CHOICE_ROW_MASK};
  table[1] = {{ANIM_NO_ANIMATION_HASH, {}}, 0, 0, {CHOICE_LINK_HASH, Hash("JUMP"), nullptr}, 0, 0, 0x12, 0x7FFFFFF2u};
  table[2].mask = CHOICE_LIST_END_MASK;
  table[2].ref.animation = marker;  // a stray word the end row keeps
  table[3] = {{Hash("JUMP"), {}}, 0, Bits(2.0f), {}, 105, 3580, 0, CHOICE_ROW_MASK};
  table[4].mask = CHOICE_LIST_END_MASK;
  CHOICE_ROW before[5];
  std::memcpy(before, table, sizeof table);
  // The count covers the whole array, which holds two lists one after the other. The end row at
  // index 2 is skipped and does not stop the pass, so row 3 is still resolved.
  tables.choice_rows = {table, 5};
  Anim_ResolveChoiceLists();
  EXPECT_EQ(table[0].ref.animation.get(), Find(0, "RUN"));
  EXPECT_FALSE(table[1].ref.animation) << "a row that plays nothing";
  EXPECT_EQ(table[3].ref.animation.get(), marker);
  EXPECT_EQ(std::memcmp(&table[2], &before[2], sizeof(CHOICE_ROW)), 0) << "end rows are never resolved";
  EXPECT_EQ(std::memcmp(&table[4], &before[4], sizeof(CHOICE_ROW)), 0);
  for (int i : {0, 1, 3}) {
    EXPECT_EQ(table[i].link.kind, before[i].link.kind);
    EXPECT_EQ(table[i].link.list, before[i].link.list);
    EXPECT_EQ(table[i].link.hash, before[i].link.hash);
    EXPECT_EQ(table[i].mask, before[i].mask);
    EXPECT_EQ(table[i].angle, before[i].angle);
  }
  EXPECT_FALSE(outside[0].ref.animation) << "a link is not followed";
  EXPECT_EQ(Anim_GetChoiceRowList(&table[0]), outside);
  EXPECT_EQ(Anim_GetChoiceRowLinkHash(&table[1]), Hash("JUMP"));
  EXPECT_EQ(Anim_GetChoiceRowList(&table[1]), nullptr);
  // Length counts the rows in front of the first end mark: two from the start of the array, one
  // when counting starts at row 3. The end row itself is not included.
  EXPECT_EQ(Anim_GetChoiceListLength({table}), 2);
  EXPECT_EQ(Anim_GetChoiceListLength({&table[3]}), 1);
}

TEST_F(AnimTables, ChoiceEntriesSkipNullReferencesAndWalkTheirLists) {
  PACKAGE_ITEMS p;
  p.Clip("A", Plain(3));
  p.Clip("B", Plain(3));
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  ANIM_REF a{Hash("A"), {}}, b{Hash("B"), {}}, c{Hash("A"), {}};
  ANIM_CHOICE entries[3] = {};
  entries[0].ref = &a;
  entries[2].ref = &b;  // entries[1] has no reference
  // The return value is the last reference resolved, here b from entry 2. A null array gives null
  // even with a count of 2.
  EXPECT_EQ(Anim_ResolveChoiceEntries(entries, 3), &b);
  EXPECT_TRUE(a.animation && b.animation);
  EXPECT_EQ(Anim_ResolveChoiceEntries(nullptr, 2), nullptr);

  ANIM_REF e{Hash("B"), {}}, pa{Hash("A"), {}}, pb{Hash("B"), {}};
  ANIM_CHOICE_PAIR_ITEM one{&pa, &pb, -16384}, half{nullptr, &c, 0};
  // The list carries no count and ends at the null pointer. The second item has a null first cell,
  // which must be skipped and not taken for the end; its other cell is the last one resolved and
  // so becomes the return value.
  ANIM_CHOICE_PAIR_ITEM* const pairs[] = {&one, &half, nullptr};
  ANIM_CHOICE_WITH_PAIRS with_pairs{{6, &e, -32768, 32768, 0, {}, nullptr, nullptr, nullptr}, pairs};
  EXPECT_EQ(Anim_ResolveChoiceEntryAndPairs(&with_pairs), &c) << "B before A; null cells skipped";
  EXPECT_TRUE(e.animation && pa.animation && pb.animation && c.animation);

  ANIM_REF r{Hash("A"), {}};
  ANIM_CHOICE_REF_ITEM item{&r, 8192}, empty{nullptr, 0};
  // An item with a null reference stands in front of the real one, and the entry's own reference
  // is null as well. Neither may stop the walk before it reaches r.
  ANIM_CHOICE_REF_ITEM* const refs[] = {&empty, &item, nullptr};
  ANIM_CHOICE_WITH_REFS with_refs{{7, nullptr, 0, 0, 0, {}, nullptr, nullptr, nullptr}, refs};
  EXPECT_EQ(Anim_ResolveChoiceEntryAndRefs(&with_refs), &r);
  EXPECT_TRUE(r.animation);
}

// ------------------------------------------------------------ derived values

TEST_F(AnimTables, EventRowsTakeTheMarkNegatedWhenMirroredTravelAndEndHeading) {
  CLIP_DESCRIPTION d = Walk(31, 3.0f, 4.0f, 64);  // 1 s, (90, 120) cm
  // The mark takes x from the first event word and z from the third. The 7 in the middle goes to
  // neither field, so a slip by one word would show up in the checks.
  d.events = {{161, 0.5f, {Bits(12.5f), Bits(7.0f), Bits(-30.0f)}}};
  CLIP_DESCRIPTION mirrored = d;
  mirrored.flags |= ANIM_CLIP_MIRRORED;
  PACKAGE_ITEMS p;
  p.Clip("MARK", d);
  p.Clip("MARK_M", mirrored);
  p.Clip("NO_MARK", Walk(31, 3.0f, 4.0f));
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  // The third row starts with -9 in both mark fields. Its clip has no event 161, so keeping -9
  // tells an untouched field from one that was written with zero.
  ANIM_EVENT_ROW rows[3] = {{{Hash("MARK"), {}}, 1, 6, 0, 0, 0, 0},
                            {{Hash("MARK_M"), {}}, 1, 6, 0, 0, 0, 0},
                            {{Hash("NO_MARK"), {}}, 2, 0, -9.0f, -9.0f, 0, 0}};
  Anim_ResolveEventRows(3, rows);
  EXPECT_FLOAT_EQ(rows[0].mark_x, 12.5f);
  EXPECT_FLOAT_EQ(rows[0].mark_z, -30.0f);
  EXPECT_FLOAT_EQ(rows[1].mark_x, -12.5f) << "mirrored";
  EXPECT_FLOAT_EQ(rows[1].mark_z, -30.0f);
  EXPECT_FLOAT_EQ(rows[2].mark_x, -9.0f) << "nothing stored without the event";
  // Travel is the straight distance between the first and last root positions: the square root of
  // 90 * 90 + 120 * 120 is 150.
  EXPECT_NEAR(rows[0].travel, 150.0f, 1e-3f);
  EXPECT_EQ(rows[0].end_heading, static_cast<int16_t>(Anim_SampleRootAngle(Find(0, "MARK"), 1.0f)));
  // The heading grows by 64 a key and the last key holds 30 * 64 = 1920. Without this check the
  // comparison above would also pass if both sides were zero.
  EXPECT_NE(rows[0].end_heading, 0);
  EXPECT_EQ(rows[0].kind, 1) << "constant words kept";
  EXPECT_EQ(rows[0].flags, 6u);
}

TEST_F(AnimTables, TwoRefRowsTakeForwardTravelAndTheEndDirection) {
  // 1 s: x 0..30, z 0..60, with the last 0.1 s running along +x only.
  CLIP_DESCRIPTION d = Plain(31);
  // Key 27 falls at 0.9 s. Up to there the root moves along z alone, from 0 to 60; the last three
  // keys add 10 each to x while z stands still. The final 0.1 s therefore has a delta of (30, 0),
  // quite unlike the direction of the whole clip.
  for (uint32_t k = 0; k < 31; ++k) {
    d.root_keys[k].x = k <= 27 ? 0.0f : 10.0f * static_cast<float>(k - 27);
    d.root_keys[k].z = k <= 27 ? 60.0f * static_cast<float>(k) / 27.0f : 60.0f;
  }
  PACKAGE_ITEMS p;
  p.Clip("APPROACH", d);
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  // The derived values come from the first reference. The second row lacks that one but has a
  // valid second reference, which must still be resolved while both numbers stay zero.
  ANIM_TWO_REF_ROW rows[2] = {{{Hash("APPROACH"), {}}, {ANIM_NO_ANIMATION_HASH, {}}, 5, 0, 0},
                              {{Hash("MISSING"), {}}, {Hash("APPROACH"), {}}, 2, 0, 0}};
  Anim_ResolveTwoRefRows(2, rows);
  const ANIM_CLIP* clip = Find(0, "APPROACH");
  ANIM_ROOT_DELTA whole{}, end{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &whole);
  Anim_SampleRootDelta(clip, clip->duration - 0.1f, clip->duration, &end);
  EXPECT_NEAR(rows[0].forward_travel, 60.0f, 1e-3f);
  EXPECT_EQ(rows[0].end_direction,
            static_cast<int32_t>(Util_Atan2Angle16(-end.dx, rows[0].forward_travel - end.dz)));
  // The angle of (-30, 60) is about -26.57 degrees. A full turn is 65536 units, so -26.57 / 360 *
  // 65536 gives about -4836.
  EXPECT_NEAR(rows[0].end_direction, -4836, 2) << "(-30, 60 - 0): x negated, z taken from the travel";
  EXPECT_EQ(rows[1].end_direction, 0) << "a missing animation leaves zeros";
  EXPECT_TRUE(rows[1].b.animation);
}

TEST_F(AnimTables, ContactRowsTakeFourLiftAndPlantTimesWithMinusOne) {
  CLIP_DESCRIPTION d = Walk(31, 1.0f, 0.0f);
  // Event 40 fills the lift times and event 41 the plant times, each in time order and up to four;
  // unused places get -1, which cannot be mistaken for a real time. Event 95 gives the contact
  // time. The second clip adds just event 48, the source of the peak time.
  d.events = {{40, 0.1f, {}}, {41, 0.2f, {}}, {40, 0.4f, {}}, {41, 0.5f, {}}, {95, 0.6f, {}}, {41, 0.8f, {}}};
  CLIP_DESCRIPTION peak = d;
  peak.events.push_back({48, 0.9f, {}});
  PACKAGE_ITEMS p;
  p.Clip("PLANTS", d);
  p.Clip("PEAK", peak);
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  CONTACT_EVENT_ROW rows[3] = {};
  rows[0].a.name_hash = Hash("PLANTS");
  rows[0].flags = CONTACT_ROW_HAND_PLANTS;
  rows[1].a.name_hash = Hash("PEAK");
  // A row flagged by name still gets its times and speed from the clip during the pass. What it
  // does not get is the stored pointer, so later reads must look the name up again.
  rows[1].flags = CONTACT_ROW_HAND_PLANTS | CONTACT_ROW_BY_NAME;
  rows[2].a.name_hash = Hash("PLANTS");
  // A leftover value, so that finding zero afterwards shows the resolver cleared the field and did
  // not merely skip it.
  rows[2].hand_point[2] = 5.0f;
  Anim_ResolveContactEventRows(3, rows);
  const float lifts[4] = {0.1f, 0.4f, -1.0f, -1.0f}, plants[4] = {0.2f, 0.5f, 0.8f, -1.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(rows[0].lift_times[i], lifts[i]) << i;
    EXPECT_FLOAT_EQ(rows[0].plant_times[i], plants[i]) << i;
    EXPECT_FLOAT_EQ(rows[1].plant_times[i], plants[i]) << i;
  }
  EXPECT_FLOAT_EQ(rows[0].peak_time, -1.0f);
  EXPECT_FLOAT_EQ(rows[1].peak_time, 0.9f);
  EXPECT_FLOAT_EQ(rows[0].contact_time, 0.6f);
  // The root moves 1 cm a key at 30 keys a second, which is 30 cm/s.
  EXPECT_NEAR(rows[0].early_speed, 30.0f, 1e-3f) << "cm/s over the first 0.25 s";
  EXPECT_FALSE(rows[1].a.animation) << "a row named at each use stores nothing";
  EXPECT_EQ(Anim_GetRowAnimation(&rows[1], 0), Find(0, "PEAK"));
  EXPECT_FLOAT_EQ(rows[2].lift_times[0], 0.0f) << "without bit 15 no plant times";
  EXPECT_FLOAT_EQ(rows[2].hand_point[2], 0.0f) << "and no height";
}

TEST_F(AnimTables, ContactRowsTakeTheHandPointAtTheFirstPlantInTheRootFrame) {
  // The root walks +z at 100 cm/s facing +x; at the plant (0.5 s) it
  // stands at z 50.
  CLIP_DESCRIPTION d = Plain(31);
  for (uint32_t k = 0; k < 31; ++k) {
    d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
    d.root_keys[k].heading = 0x4000;
  }
  d.events = {{41, 0.5f, {}}};
  // Nine channels are needed for index 8 to exist, and only 4 and 8 hold a hand position. The
  // others sit at the origin, so reading a wrong one would give about (50, 0, 0) in the root frame
  // and fail the check. The position is constant over all keys, so only the root's own motion
  // depends on the time of the plant.
  for (uint32_t c = 0; c < 9; ++c) {
    const KZVECTOR4 at = c == 4 ? KZVECTOR4{30, 90, 40, 1} : c == 8 ? KZVECTOR4{-20, 70, 60, 1} : KZVECTOR4{0, 0, 0, 1};
    d.named.push_back({0x100u + c, -1, std::vector<ANIM_JOINT>(31, ANIM_JOINT{{1, 0, 0, 0}, at})});
  }
  PACKAGE_ITEMS p;
  p.Clip("VAULT", d);
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  CONTACT_EVENT_ROW rows[2] = {};
  rows[0].a.name_hash = rows[1].a.name_hash = Hash("VAULT");
  rows[0].flags = CONTACT_ROW_HAND_PLANTS;
  rows[1].flags = CONTACT_ROW_HAND_PLANTS | CONTACT_ROW_SECOND_HAND;
  Anim_ResolveContactEventRows(2, rows);
  // The stored order is sideways, forward, height. At the plant the root is at z 50 facing +x, so
  // world x becomes forward and sideways is 50 minus world z. Channel 4 at (30, 90, 40) gives 50 -
  // 40 = 10, 30 and 90; channel 8 at (-20, 70, 60) gives -10, -20 and 70.
  const float first[3] = {10.0f, 30.0f, 90.0f}, second[3] = {-10.0f, -20.0f, 70.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(rows[0].hand_point[i], first[i], 0.05f) << i;
    EXPECT_NEAR(rows[1].hand_point[i], second[i], 0.05f) << "the second hand channel " << i;
  }
}

TEST_F(AnimTables, DirectionRowsAndPartnerPlacementsComeFromTheSecondActor) {
  CLIP_DESCRIPTION second = Plain(4);
  // The second actor's placement relative to the first is kept in its actor words: x and z as
  // float bits, then the heading as a 16-bit angle. Here the distance is the square root of 900 +
  // 1600, which is 50.
  second.actor_words[0] = Bits(30.0f);
  second.actor_words[1] = Bits(-40.0f);
  second.actor_words[2] = 0x2000u;  // an eighth of a turn
  PACKAGE_ITEMS p;
  p.Multi("BUMP", {Plain(4), second});
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  ANIM_DIRECTION_ROW rows[2] = {{{Hash("BUMP"), {}}, 0, 0}, {{Hash("MISSING"), {}}, 5, 6}};
  Anim_ResolveDirectionRows(2, rows);
  EXPECT_EQ(rows[0].direction, static_cast<int32_t>(Util_Atan2Angle16(30.0f, -40.0f)));
  EXPECT_FLOAT_EQ(rows[0].distance, 50.0f);
  EXPECT_EQ(rows[1].direction, 5) << "a missing animation keeps its words";

  CONTACT_EVENT_ROW row{};
  row.a.name_hash = Hash("BUMP");
  row.b.name_hash = ANIM_NO_ANIMATION_HASH;
  row.flags = CONTACT_ROW_MULTI | CONTACT_ROW_PLACEMENT;
  row.angle = 99.0f;
  Anim_ResolveContactEventRows(1, &row);
  // A contact row looks from the second actor back to the first, so both offsets change sign and
  // the second actor's heading is subtracted. The angle of (-30, 40) is about -36.87 degrees; less
  // the 45 degrees of 0x2000 that leaves about -81.87. The row stores degrees, unlike the
  // direction rows above, which keep 16-bit units.
  const float expected = (Util_Atan2Angle16(-30.0f, 40.0f) - 8192.0f) * 360.0f / 65536.0f;
  EXPECT_FLOAT_EQ(row.angle, expected);
  EXPECT_FLOAT_EQ(row.distance, 50.0f);
  CONTACT_EVENT_ROW fixed = row;
  fixed.flags = CONTACT_ROW_MULTI;
  fixed.angle = 99.0f;
  Anim_ResolveContactEventRows(1, &fixed);
  EXPECT_FLOAT_EQ(fixed.angle, 99.0f) << "without bit 1 the angle is the row's own";
}

// The clips have different key counts, and rows are read without running a resolver first, so the
// accessors themselves must do the lookup. Slot 0 reads the first reference and slot 1 the second.
TEST_F(AnimTables, RowAccessorsTakeVariantsSlotZeroAndTheMultiAnimation) {
  PACKAGE_ITEMS p;
  p.Clip("SOLO", Plain(3));
  p.Clip("SOLO_M", Plain(4));
  p.Multi("DUO", {Plain(5), Plain(6)});
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  CONTACT_EVENT_ROW solo{}, duo{}, duo_by_name{};
  solo.a.name_hash = Hash("SOLO");
  solo.b.name_hash = Hash("SOLO_M");
  duo.a.name_hash = duo_by_name.a.name_hash = Hash("DUO");
  duo.b.name_hash = duo_by_name.b.name_hash = ANIM_NO_ANIMATION_HASH;
  duo.flags = CONTACT_ROW_MULTI;
  duo_by_name.flags = CONTACT_ROW_MULTI | CONTACT_ROW_BY_NAME;
  ANIM_MULTI_CLIP* multi = Anim_FindMultiClip(0, Hash("DUO"));
  EXPECT_EQ(Anim_GetRowAnimation(&solo, 0), Find(0, "SOLO"));
  EXPECT_EQ(Anim_GetRowAnimation(&solo, 1), Find(0, "SOLO_M"));
  EXPECT_EQ(solo.b.animation.get(), Find(0, "SOLO_M")) << "resolved on first use";
  EXPECT_EQ(Anim_GetRowMultiAnimation(&solo, 0), nullptr);
  // Both rows must give the same answers, although the one flagged by name may not keep the
  // pointer. Slot 1 is null because the second reference names nothing; it does not stand for the
  // second actor of the pair.
  for (CONTACT_EVENT_ROW* row : {&duo, &duo_by_name}) {
    EXPECT_EQ(Anim_GetRowMultiAnimation(row, 0), multi);
    EXPECT_EQ(Anim_GetRowAnimation(row, 0), Anim_GetMultiClipActorClip(multi, 0));
    EXPECT_EQ(Anim_GetRowAnimation(row, 1), nullptr);
  }
  EXPECT_FALSE(duo_by_name.a.animation);
}

TEST_F(AnimTables, RootExtentsAreSampledEveryQuarterSecond) {
  // 1.1 s; x swings out to 50 at 0.4 s, sampled only at 0.25 and 0.5.
  CLIP_DESCRIPTION d = Plain(34);
  for (uint32_t k = 0; k < 34; ++k) {
    const float t = static_cast<float>(k) / 30.0f;
    // At 0.25 s x is 31.25 and at 0.5 s it is 47.5, so the largest sample stays below the limit of
    // 48 while the true peak is 50. The clip lasts 1.1 s, so the last sample is at 1.0 s, where z
    // is -300 and not yet the final -330.
    d.root_keys[k].x = t <= 0.4f ? 125.0f * t : 50.0f - 25.0f * (t - 0.4f);
    d.root_keys[k].z = -10.0f * static_cast<float>(k);
  }
  PACKAGE_ITEMS extent_pkg, group;
  extent_pkg.Clip("SWING", d);
  group.Clip("ELSEWHERE", d);
  Load(ANIM_EXTENT_CONTEXT_HASH, extent_pkg);
  Load(ANIM_PACKAGE_GROUP_HASH, group);
  ANIM_CLIP* swing = Find(ANIM_EXTENT_CONTEXT_HASH, "SWING");
  // Each row starts with extents of 9 to show whether they are written. The first row takes the
  // full path. The third has no lookup request and keeps state 0, yet its extents are cleared. The
  // fourth is looked up but does not ask for extents. A row whose name is not found still ends in
  // state 2.
  ANIM_EXTENT_ROW rows[4] = {{Hash("SWING"), {}, 1, 0, 1, 9, 9},
                             {Hash("ELSEWHERE"), {}, 2, 0, 1, 9, 9},  // not in the context: no fall-back
                             {Hash("SWING"), {}, 0, 0, 1, 9, 9},      // keeps its (empty) resource
                             {Hash("SWING"), {}, 1, 0, 0, 9, 9}};
  ANIM_EXTENT_LIST lists[2] = {{}, {rows, 4}};
  // The second argument is an index into the lists, not a count: list 0 is empty and list 1 holds
  // the rows.
  Anim_ResolveRootExtentRows(lists, 1);
  EXPECT_EQ(rows[0].animation.get(), swing);
  EXPECT_EQ(rows[0].state, 2);
  EXPECT_NE(swing->word_c & ANIM_CLIP_IN_USE, 0u);
  float ex = 0, ez = 0;
  // Steps of 0.25 are exact in binary floating point, so this loop samples at the same times as
  // the resolver without any drift.
  for (float t = 0; t < swing->duration; t += 0.25f) {
    ANIM_ROOT_DELTA dd{};
    Anim_SampleRootDelta(swing, 0, t, &dd);
    ex = std::max(ex, std::fabs(dd.dx));
    ez = std::max(ez, std::fabs(dd.dz));
  }
  EXPECT_FLOAT_EQ(rows[0].extent_x, ex);
  EXPECT_FLOAT_EQ(rows[0].extent_z, ez);
  EXPECT_LT(rows[0].extent_x, 48.0f) << "the swing's peak between samples is not seen";
  EXPECT_NEAR(rows[0].extent_z, 300.0f, 1e-2f) << "the last sample is at 1.0 s";
  EXPECT_FALSE(rows[1].animation);
  EXPECT_EQ(rows[1].state, 2);
  EXPECT_FLOAT_EQ(rows[1].extent_x, 0.0f);
  EXPECT_FALSE(rows[2].animation);
  EXPECT_EQ(rows[2].state, 0);
  EXPECT_FLOAT_EQ(rows[2].extent_x, 0.0f);
  EXPECT_EQ(rows[3].animation.get(), swing);
  EXPECT_FLOAT_EQ(rows[3].extent_x, 0.0f) << "no flag, no extents";
}

TEST_F(AnimTables, AnOnlineGameWaitsForAMissingExtentOnlyWhileAPackageLoads) {
  // The first callback answers yes and the second no. With no package on its way the missing name
  // is final, so the call has to return with the row in state 2 and no animation; if it waited
  // here, the test would hang.
  ANIM_CLIP_SERVICES online{[] { return 1; }, [] { return 0; }};
  Anim_SetClipServices(&online);
  ANIM_EXTENT_ROW row{Hash("NEVER"), {}, 1, 0, 1, 0, 0};
  ANIM_EXTENT_LIST list{&row, 1};
  Anim_ResolveRootExtentRows(&list, 0);  // returns: nothing is loading
  EXPECT_FALSE(row.animation);
  EXPECT_EQ(row.state, 2);
}

TEST_F(AnimTables, MotionAndHeadingRowsDeriveFromTheirClips) {
  PACKAGE_ITEMS p;
  p.Clip("STRIDE", Walk(31, 3.0f, 4.0f, 40));
  p.Multi("DUO", {Walk(10, 0.0f, -2.0f), Walk(10, 5.0f, 0.0f)});
  p.Clip("FOLLOW", Plain(3));
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  ANIM_MOTION_ROW motion{{Hash("STRIDE"), {}}, 0, 0, 0, 0, 0, 0x5EA5u};
  Anim_ResolveMotionRows(&motion, 1);
  EXPECT_NEAR(motion.distance, 150.0f, 1e-3f);
  // The root runs straight, so the early direction equals the direction of the whole clip. Each
  // key covers 5 cm, the length of (3, 4), and 30 keys a second make 150 cm/s.
  EXPECT_EQ(motion.direction, static_cast<int32_t>(Util_Atan2Angle16(3.0f, 4.0f)));
  EXPECT_EQ(motion.early_direction, motion.direction);
  EXPECT_NEAR(motion.early_speed, 150.0f, 0.5f);
  EXPECT_NE(motion.turn, 0);
  EXPECT_EQ(motion.spare, 0x5EA5u) << "not written";

  HEADING_ROW rows[2] = {};
  rows[0].main.name_hash = Hash("DUO");
  // With this set the heading comes from the pair's first actor, who runs along -z, half a turn or
  // 32768. The second actor runs along +x, so picking him would give 16384.
  rows[0].first_actor = 1;
  rows[0].sample_time = 0.1f;
  // The follow-ups before this one are left empty, which checks that a gap does not end the walk.
  // The 77 in the next row is a stale heading that must be overwritten.
  rows[0].follow_ups[2].ref.name_hash = Hash("FOLLOW");
  rows[1].main.name_hash = Hash("STRIDE");
  rows[1].heading = 77;
  rows[1].sample_time = 0.1f;
  tables.heading_rows = {rows, 2};
  Anim_ResolveSharedTables();
  EXPECT_NEAR(rows[0].heading, 32768, 2) << "the first actor's clip runs along -z";
  EXPECT_EQ(rows[0].follow_ups[2].ref.animation.get(), Find(0, "FOLLOW"));
  EXPECT_EQ(rows[1].heading, static_cast<int32_t>(Util_Atan2Angle16(3.0f, 4.0f)));
}

TEST_F(AnimTables, ModuleResolversWalkEveryContainerTheyHold) {
  PACKAGE_ITEMS p;
  p.Clip("X", Plain(3));
  p.Multi("DUO", {Plain(5), Plain(6)});
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  const uint32_t x = Hash("X");
  // All cells name the same clip, but each container below is given its own cells, so a null cell
  // points straight to the walker that missed it. Cells 0 and 1 belong to the offset pointers, 2
  // to the pair row, 3 and 4 to the link row, 5 and 6 to the registered run, 7 to the single
  // reference and 8 to the registration table. Cell 9 belongs to none and must stay null.
  std::vector<ANIM_REF> cells(40, ANIM_REF{x, {}});
  ANIM_REF* pointers[3] = {&cells[0], nullptr, &cells[1]};
  ANIM_OFFSET_ROW offset{{x, {}}, {0.7f, 1.2f}, {1, 0, 0}};
  ANIM_TWO_CELL_ROW<5> offset_two{{{x, {}}, {x, {}}}, {}};
  ANIM_PAIR_ROW pair{&cells[2], nullptr, 7};
  ANIM_PHASE_ROW phase{{x, {}}, {5.0f, 12.0f, 0.0f, 0.3333f}};
  ANIM_LINK_ROW link{&cells[3], {}, &cells[4]};
  ANIM_REF_RECORD record{{{x, {}}, {x, {}}}};
  ANIM_REF_RECORD* records[2] = {&record, nullptr};
  ANIM_TWO_CELL_ROW<1> triple{{{x, {}}, {x, {}}}, {9}};
  tables.offset_cells = {pointers, 3};
  tables.offset_rows = {&offset, 1};
  tables.offset_two_cell_rows[1] = {&offset_two, 1};
  tables.pair_runs[12] = {&pair, 1};
  tables.phase_rows[1] = {&phase, 1};
  tables.link_rows[0] = {&link, 1};
  tables.record_lists[4] = {records, 2};
  tables.triple_rows = {&triple, 1};
  tables.registered_runs[5] = {&cells[5], 2};
  tables.single_ref = &cells[7];
  MULTI_ANIM_CANDIDATE candidates[2] = {};
  candidates[1].animations[1] = {x, {}};
  candidates[1].weight = 0.5f;
  MIDAIR_CANDIDATE collision{};
  collision.animations[0] = {Hash("DUO"), {}};
  collision.animations[1] = {ANIM_NO_ANIMATION_HASH, {}};
  tables.collision_candidates[4] = {&collision, 1};
  tables.pair_candidates[1] = {&candidates[1], 1};
  ANIM_REGISTRATION_ROW* registration = Anim_GetRegistrationTable(2);
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(Anim_GetRegistrationTable(3), nullptr);
  registration[9].ref = &cells[8];
  Anim_ResolveOffsetRows();
  Anim_PrepareCollisionTables();
  Anim_ResolvePairRows();
  Anim_ResolvePhaseRows();
  Anim_ResolveLinkRows();
  Anim_ResolveRecordLists();
  Anim_ResolveRecordTriples();
  Anim_ResolveRegisteredRefs();
  Anim_ResolveSingleRef();
  // The registration table is not part of the fixture's table set, so nothing else resets this
  // entry. Left in place, it would point into a local vector after the test ends.
  registration[9].ref = nullptr;
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(cells[i].animation) << i;
  EXPECT_FALSE(cells[9].animation);
  for (const ANIM_REF* r : {&offset.ref, &offset_two.refs[0], &offset_two.refs[1], &phase.ref, &record.refs[0],
                            &record.refs[1], &triple.refs[0], &triple.refs[1]})
    EXPECT_TRUE(r->animation);
  EXPECT_FLOAT_EQ(offset.values[1], 1.2f) << "parameters untouched";
  EXPECT_FLOAT_EQ(phase.values[3], 0.3333f);
  EXPECT_EQ(pair.word, 7);
  EXPECT_TRUE(collision.animations[0].animation && candidates[1].animations[1].animation);
  EXPECT_FALSE(collision.animations[1].animation || candidates[1].animations[0].animation);
  EXPECT_FLOAT_EQ(candidates[1].weight, 0.5f);
}

TEST_F(AnimTables, CollisionListsArePreparedRowByRowByTheirStrategies) {
  // The pair's first actor runs along z, the second along x: a quarter turn
  // between their travels at the start.
  PACKAGE_ITEMS p;
  p.Multi("MEET", {Walk(11, 0.0f, 10.0f), Walk(11, 10.0f, 0.0f)});
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  // Two rows in a mid-air list and in the charge list (kind 4); a row
  // naming nothing in between.
  MIDAIR_CANDIDATE midair[2] = {}, landing[1] = {}, charge[2] = {};
  for (MIDAIR_CANDIDATE* c : {&midair[0], &midair[1], &charge[0], &charge[1]}) c->animations[0] = {Hash("MEET"), {}};
  tables.collision_candidates[1] = {midair, 2};
  tables.collision_candidates[3] = {landing, 1};
  tables.collision_candidates[4] = {charge, 2};
  Anim_PrepareCollisionTables();
  for (const MIDAIR_CANDIDATE* c : {&midair[0], &midair[1], &charge[0], &charge[1]}) {
    ASSERT_TRUE(c->animations[0].animation);
    EXPECT_EQ(c->valid, 1);
    // The difference is cut to 16 bits and then read as signed, which gives the short way round:
    // 0x1000 - 0xF000 becomes 0x2000 and not -0xE000. Here the headings are 0 for +z and 0x4000
    // for +x, so the turn is a quarter, 16384.
    const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(c->parts[1].travel_heading - c->parts[0].travel_heading));
    EXPECT_NEAR(std::abs(turn), 16384, 4) << "each part's travel from its own clip";
    EXPECT_EQ(c->approach_heading, c->parts[0].travel_heading);
  }
  EXPECT_EQ(landing[0].valid, 0) << "no animation: not usable";

  // Two players standing where the resource sets them, the second 70 cm
  // ahead of the first and facing him: at the contact (event 41) he stands
  // 70 cm ahead in the first's frame, turned half round.
  CLIP_DESCRIPTION first = Walk(11, 0.0f, 0.0f), second = Walk(11, 0.0f, 0.0f);
  // Neither root moves, so the placement at the contact is exactly the one in the second actor's
  // words: 20 to the side, 70 ahead, half a turn round.
  first.events = second.events = {{41, 0.1f, {}}};
  second.actor_words[0] = Bits(20.0f);
  second.actor_words[1] = Bits(70.0f);
  second.actor_words[2] = 0x8000u;
  PACKAGE_ITEMS placed;
  placed.Multi("FACE", {first, second});
  Load(ANIM_PACKAGE_GROUP_HASH, placed);
  MIDAIR_CANDIDATE facing[1] = {};
  facing[0].animations[0] = {Hash("FACE"), {}};
  tables.collision_candidates[0] = {facing, 1};
  Anim_PrepareCollisionTables();
  ASSERT_EQ(facing[0].valid, 1);
  EXPECT_NEAR(facing[0].lateral[0], 20.0f, 1e-3f);
  EXPECT_NEAR(facing[0].lateral[1], 70.0f, 1e-3f);
  // Half a turn can come out as +0x8000 or -0x8000, and both mean the same heading, so the sign is
  // dropped.
  EXPECT_EQ(std::abs(facing[0].relative_heading), 0x8000);
}

// ------------------------------------------------------------------ the pass

struct TRACE {
  std::vector<std::pair<int32_t, std::string>> ops;
};

// Trace callback that notes the number and name of each step in the order of the pass. Steps
// without a function are reported too, and the check ties the two facts together: a step has a
// function exactly when it is marked as one that runs.
void Record(const ANIM_INIT_STEP* s, void* user) {
  auto* t = static_cast<TRACE*>(user);
  t->ops.emplace_back(s->step, s->name);
  EXPECT_EQ(s->run != nullptr, s->how == ANIM_INIT_RUNS) << s->name;
}

// Holds the full order of the pass, so moving, renaming or adding a step means changing this list
// as well. One step number can cover several calls: step 7 has three and step 63 has six. The list
// is therefore longer than the highest step number.
TEST_F(AnimTables, OneTraceOfTheInitialisationAgainstItsList) {
  // Steps 30 and 55-70 carry the runtime's own resolvers in their order.
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {1, "Util_FillMemory"}, {2, "Anim_AttachStates"}, {3, "Anim_ResetFreeThrowSequence"},
      {4, "MultiAnim_ResetPairState"}, {5, "Util_FillMemory"}, {6, "MultiAnim_InitHandoffTables"},
      {7, "Anim_ResolveRunAndPassTables"}, {7, "Anim_PrecomputeBallPoints"}, {7, "Anim_ResolveMultiTables"},
      {8, "Anim_ResolveSharedTables"}, {9, "Ball_ResolveAnimRefs"}, {10, "Anim_PrepareRowFrames"},
      {11, "TeamAI_ResolvePairHandEvents"}, {11, "TeamAI_ResolvePairHandEvents"}, {12, "Player_ResetEventLists"},
      {13, "Ball_ResolveRefTables"}, {14, "Ball_ResolveEventTimeTables"}, {15, "Ball_InitPointTables"},
      {16, "MultiAnim_ResolvePairRows"}, {17, "Ball_ResolveSideEventTables"}, {18, "Anim_ResolvePairTables"},
      {19, "MultiAnim_ResolvePairRows"}, {20, "Ball_ResolveRootMotionRows"}, {21, "Anim_ResolveSequenceTables"},
      {22, "Anim_ResolveDirectionRows"}, {23, "MultiAnim_AttachPlayerRecords"},
      {24, "MultiAnim_ResolveContactTables"}, {25, "Ball_ResolveEventRows"}, {26, "Ball_InitPointIndices"},
      {27, "GameType_InitSituationTrackers"}, {28, "Anim_ResolveStateChoiceTables"},
      {29, "Anim_ResolveStateRowTables"}, {29, "Anim_ResolveScreenRows"}, {30, "Anim_PrepareCollisionTables"}, {31, "Util_FillMemory"},
      {32, "MultiAnim_CountCandidateLists"}, {33, "Anim_ResetChoiceTrees"},
      {34, "GameType_ResolveDunkContestTables"}, {35, "CourtEval_MeasureDunkContestRows"},
      {36, "Anim_ResetPlayerPairFlags"}, {37, "Anim_ResetStateCounters"}, {38, "MultiAnim_ResolveTables"},
      {39, "Anim_ResolveTwoRefRows"}, {40, "Anim_ResolveMotionRows"}, {41, "Anim_ResolveEventRows"},
      {42, "MultiAnim_ResolveOffsetTables"}, {43, "Anim_ResolveTurnTables"}, {44, "Anim_ResolveMoveRefs"},
      {45, "MultiAnim_ResolveGroupTables"}, {46, "Util_FindResource"}, {47, "MultiAnim_ResolveGroupRows"},
      {47, "MultiAnim_ResetQueues"}, {47, "MultiAnim_ResolveRefPairs"}, {47, "MultiAnim_ResolveRefPairs"},
      {48, "Ball_ResolveMotionRows"}, {48, "Ball_ResolveMotionRows"}, {48, "Ball_ResolveMotionRows"},
      {49, "MultiAnim_ResolveRefRows"}, {50, "Anim_PrepareNodeRows"}, {51, "MultiAnim_ClearSlots"},
      {52, "Anim_ResolveGroupPoseTable"}, {53, "Ball_ResolveCountedTables"}, {54, "GameType_ResolveTrackerRefs"},
      {54, "GameType_ResolveTrackerRows"}, {55, "Anim_ResolveOffsetRows"}, {56, "TeamAI_ResolveTables"},
      {56, "TeamAI_ResolveRefs"}, {57, "GameType_ResolveDrillChoices"}, {58, "Anim_ResolveRecordRefs"},
      {58, "Anim_ResolveChoiceLists"}, {59, "TeamAI_ResolveMoreTables"}, {60, "Anim_ResolvePairRows"},
      {60, "Anim_ResolvePhaseRows"}, {61, "GameType_ResolveDrillRefs"}, {62, "Anim_ResolveRefArrays"},
      {62, "Anim_ResolveLinkRows"}, {62, "Anim_ResolveRecordLists"}, {63, "Anim_ResolveChoiceEntryAndPairs"},
      {63, "Anim_ResolveChoiceEntries"}, {63, "Anim_ResolveChoiceEntryAndRefs"},
      {63, "Anim_ResolveChoiceEntryAndRefs"}, {63, "Anim_ResolveChoiceEntryAndRefs"},
      {63, "Anim_ResolveChoiceEntryAndRefs"}, {64, "Anim_ResolveSingleRef"}, {64, "Anim_ResolveRecordTriples"},
      {65, "MultiAnim_ResolveRefLists"}, {65, "MultiAnim_ResolveSlotTables"}, {65, "MultiAnim_InitSlots"},
      {65, "MultiAnim_ResolveCountedLists"}, {66, "GameType_ResolveDrillEntries"},
      {67, "MultiAnim_ResolveRefArray"}, {68, "Anim_ResolveChoiceEntryAndPairs"},
      {68, "Anim_ResolveChoiceEntries"}, {69, "Anim_ResolveChoiceTablesO"}, {70, "Anim_ResolveRegisteredRefs"},
      {70, "Anim_ResolveEntryTables"}, {70, "Anim_ResolveChoiceEntries"}, {71, "Anim_ResolveChoiceEntries"}};
  TRACE trace;
  Anim_SetInitTrace(Record, &trace);
  Anim_InitGameplay();
  // The trace is a local variable, so the hook is removed as soon as the pass is over. The second
  // run further down confirms that nothing is recorded without it.
  Anim_SetInitTrace(nullptr, nullptr);
  EXPECT_EQ(trace.ops, expected);
  int32_t count = 0;
  const ANIM_INIT_STEP* steps = Anim_GetInitSteps(&count);
  ASSERT_EQ(count, static_cast<int32_t>(expected.size()));
  // The step constant is the last step number, 71, and not the number of entries, which the count
  // gives.
  EXPECT_EQ(steps[count - 1].step, ANIM_INIT_STEP_COUNT);
  const size_t traced = trace.ops.size();
  Anim_InitGameplay();  // unhooked: nothing more recorded
  EXPECT_EQ(trace.ops.size(), traced);
}

TEST_F(AnimTables, ThePassResolvesTheInstalledTablesAndThePerformerEntry) {
  PACKAGE_ITEMS p;
  p.Clip("TURN", Plain(3));
  p.Clip("PERFORMER", Plain(3));
  Load(ANIM_PACKAGE_GROUP_HASH, p);
  const uint32_t turn = Hash("TURN");
  // Cells 0 to 7 are spread over the entries below, one for each reference the pass should reach:
  // 0 to 2 for the turn pairs, 3 for the plain entry, 4 and 5 for the entry with a reference list,
  // 6 for the last entry and 7 for the run entry.
  std::vector<ANIM_REF> cells(12, ANIM_REF{turn, {}});
  ANIM_CHOICE_PAIR_ITEM item{&cells[0], &cells[1], 0};
  ANIM_CHOICE_PAIR_ITEM* const items[] = {&item, nullptr};
  ANIM_CHOICE_WITH_PAIRS turn_pairs{{6, &cells[2], 0, 0, 0, {}, nullptr, nullptr, nullptr}, items};
  ANIM_CHOICE plain{3, &cells[3], 0, 0, 0, {}, nullptr, nullptr, nullptr};
  ANIM_CHOICE_REF_ITEM ref_item{&cells[4], 0};
  ANIM_CHOICE_REF_ITEM* const ref_items[] = {&ref_item, nullptr};
  ANIM_CHOICE_WITH_REFS with_refs{{7, &cells[5], 0, 0, 0, {}, nullptr, nullptr, nullptr}, ref_items};
  ANIM_CHOICE last{1, &cells[6], 0, 0, 0, {}, nullptr, nullptr, nullptr};
  ANIM_CHOICE run{1, &cells[7], 0, 0, 0, {}, nullptr, nullptr, nullptr};
  // The performer's reference has no name to look up, so its animation can come only from the init
  // services. The first pass runs without them and must leave both fields empty.
  ANIM_REF performer_ref{0, {}};
  ANIM_CHOICE performer{1, &performer_ref, 0, 0, 0, {}, nullptr, nullptr, nullptr};
  tables.turn_pair_entry = &turn_pairs;
  tables.turn_plain_entry = &plain;
  tables.turn_ref_entries[3] = &with_refs;
  tables.entry_table_last_entry = &last;
  tables.run_entries[6] = {&run, 1};
  tables.performer_entry = &performer;
  Anim_InitGameplay();
  for (int i = 0; i <= 7; ++i) EXPECT_TRUE(cells[i].animation) << i;
  EXPECT_FALSE(performer_ref.animation) << "no hash in the data: null";
  EXPECT_EQ(performer_ref.name_hash, 0u);

  // Static, so the lambda below can use it without a capture. It is assigned on a line of its own
  // because a static initialiser runs just once, and a repeated run of the test would then keep a
  // clip from a package already unloaded.
  static ANIM_CLIP* performer_clip;
  performer_clip = Find(0, "PERFORMER");
  ANIM_INIT_SERVICES arena{[] { return 1; }, [](int32_t, int32_t) -> void* { return performer_clip; }};
  Anim_SetInitServices(&arena);
  Anim_InitGameplay();
  // The services live on this test's stack and the fixture's teardown does not reset them, so they
  // are removed here, straight after the pass.
  Anim_SetInitServices(nullptr);
  EXPECT_EQ(performer_ref.animation.get(), performer_clip);
  EXPECT_EQ(performer_ref.name_hash, performer_clip->first_word) << "the resource's first word";
}

}  // namespace anim_tables_test
