// The pass table resource: the checked bind and its undo, the derived
// release data of the records and the per-kind lists of the set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/multianim/passes/pass_table.h"
#include "gameplay/players/clips/ball_points.h"
#include "tests/support/default_clips_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"
#include "tools/package/package_writer.h"

namespace pass_table_test {

// A stored table copied into window pages (bound tables hold window offsets).
struct WINDOW_TABLE {
  // Untouched copy of the bytes, against which the pages are compared after a bind and its undo.
  std::vector<uint8_t> stored;
  uint8_t* pages = nullptr;
  uint64_t size = 0;
  explicit WINDOW_TABLE(std::vector<uint8_t> bytes) : stored(std::move(bytes)) {
    size = stored.size();
    pages = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(pages, stored.data(), size);
  }
  // The pages are freed with the size they were allocated with, so size must keep its value for
  // the object's life.
  ~WINDOW_TABLE() { Window_FreePages(pages, size); }
  // A copy would hold the same pages and free them a second time.
  WINDOW_TABLE(const WINDOW_TABLE&) = delete;
  WINDOW_TABLE& operator=(const WINDOW_TABLE&) = delete;
  // A view of the pages and not a copy: binding through it changes the bytes that Unchanged
  // compares.
  PASS_TABLE* Table() const { return reinterpret_cast<PASS_TABLE*>(pages); }
  bool Unchanged() const { return std::memcmp(pages, stored.data(), size) == 0; }
  // Overwrites one 32-bit word in the pages only. The stored copy keeps the old value, and the
  // offset is not checked against the size.
  void Put(size_t at, uint32_t v) { std::memcpy(pages + at, &v, 4); }
};

// The records carry name hashes 1 to 4, so a test can tell from the hash which list and which
// entry a bound pointer reached. The first list holds two records, which also lets the step
// between records be tested.
PASS_TABLE_DESCRIPTION ThreeLists() {
  PASS_TABLE_DESCRIPTION d;
  d.lists[MultiAnim_PassListIndex(PASS_GROUP_FALLBACK_A, 0)] = {PassTableResourceWriter_Record(1, 0, -90, 90, 0, 60),
                                                                PassTableResourceWriter_Record(2, 0, -60, 60, 5, 30)};
  d.lists[MultiAnim_PassListIndex(PASS_GROUP_CANDIDATES, 1)] = {PassTableResourceWriter_Record(3, 45, 0, 90, 0, 20)};
  d.lists[MultiAnim_PassListIndex(PASS_GROUP_AUXILIARY, 4)] = {PassTableResourceWriter_Record(4, 0, -180, 180, 0, 80)};
  return d;
}

// The handler goes in right behind the given one, wherever it was.
TEST(PassTableHandler, LinksBehindTheGivenHandler) {
  // The ring and both neighbours live on the stack, while the pass table handler outlives the
  // test. All must be unlinked before returning, or the handler would keep pointers to dead nodes.
  KZRESOURCEHANDLER_SENTINEL ring;
  KZRESOURCEHANDLER a(1), b(2);
  a.LinkFront(&ring);
  b.LinkFront(&a);  // ring, a, b
  PASS_TABLE_RESOURCEHANDLER& own = MultiAnim_GetPassTableHandler();
  MultiAnim_LinkResourceHandler(&a);
  EXPECT_EQ(a.next, &own);
  EXPECT_EQ(own.next, &b);
  EXPECT_EQ(b.prev, &own);
  MultiAnim_LinkResourceHandler(&b);  // moved: ring, a, b, own
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.next, &own);
  EXPECT_EQ(own.next, &ring);
  EXPECT_EQ(ring.prev, &own);
  own.Unlink();
  b.Unlink();
  a.Unlink();
}

TEST(PassTableBind, RoundTripsByteForByteAndRebindsFromTheStoredForm) {
  WINDOW_TABLE w(PassTableResourceWriter_Build(ThreeLists()));
  ASSERT_EQ(MultiAnim_CheckPassTable(w.pages, w.size), 1);
  // The second round binds the words that the first undo left behind, which works only if they are
  // back in their stored form.
  for (int pass = 0; pass < 2; ++pass) {
    MultiAnim_FixUpPassTable(w.Table());
    const PASS_ANIM_RECORD* a = w.Table()->lists[MultiAnim_PassListIndex(PASS_GROUP_FALLBACK_A, 0)].get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[1].animation.name_hash, 2u) << "bind " << pass;
    EXPECT_EQ(w.Table()->lists[MultiAnim_PassListIndex(PASS_GROUP_AUXILIARY, 4)]->animation.name_hash, 4u);
    EXPECT_FALSE(w.Table()->lists[MultiAnim_PassListIndex(PASS_GROUP_DIRECT, 0)]) << "an empty list stays null";
    MultiAnim_UndoPassTableFixUp(w.Table());
    EXPECT_TRUE(w.Unchanged()) << "unbind restores the stored words, bind " << pass;
  }
}

TEST(PassTableBind, ValueOnePointsAtItsOwnField) {
  // A count of 0: the check does not follow the pointer, the fix-up still
  // turns it into its target.
  WINDOW_TABLE w(PassTableResourceWriter_Build(PASS_TABLE_DESCRIPTION{}));
  const size_t field = offsetof(PASS_TABLE, lists);
  // A stored pointer counts from its own field, plus one, so that 0 can mean null: the target is
  // field + value - 1, and value 1 is the field itself.
  w.Put(field, 1);
  ASSERT_EQ(MultiAnim_CheckPassTable(w.pages, w.size), 1);
  MultiAnim_FixUpPassTable(w.Table());
  EXPECT_EQ(reinterpret_cast<uint8_t*>(w.Table()->lists[0].get()), w.pages + field);
  EXPECT_FALSE(w.Table()->lists[1]) << "0 stays null";
  MultiAnim_UndoPassTableFixUp(w.Table());
  uint32_t back = 0;
  std::memcpy(&back, w.pages + field, 4);
  EXPECT_EQ(back, 1u);
}

TEST(PassTableBind, DamagedBlocksAreRefusedWhole) {
  const std::vector<uint8_t> good = PassTableResourceWriter_Build(ThreeLists());
  // The block begins with the counts and the pointer fields follow, so offset 0 is the count
  // belonging to field0.
  const size_t count0 = 0, field0 = offsetof(PASS_TABLE, lists);
  struct CASE {
    const char* what;
    size_t at;
    uint32_t value;
    int accepted;
  };
  // The last two values use the same offset rule with field0 at 0x64: 0x60 - 0x64 + 1 leads to
  // 0x60, inside the header, and 0xd4 - 0x64 + 1 leads to 0xd4, which is misaligned. An empty list
  // is spared the count test, but its pointer must still stay within the block.
  const CASE cases[] = {
      {"a negative count is an empty list", count0, static_cast<uint32_t>(-5), 1},
      {"an empty list's pointer past the block (the fix-up would follow it)", field0 + 4 * 3, 0x40000u, 0},
      {"a count reaching past the block", count0, 1000, 0},
      {"a count whose bytes overflow", count0, 0x7FFFFFFFu, 0},
      {"a pointer past the block", field0, 0x10000u, 0},
      {"a pointer before the block", field0, static_cast<uint32_t>(-0x200), 0},
      {"a list in the header's bytes", field0, static_cast<uint32_t>(0x60 - 0x64 + 1), 0},
      {"a misaligned list", field0, 0xd4u - 0x64u + 1u, 0},
  };
  for (const CASE& c : cases) {
    // A new copy for each row, so one row's damage cannot reach the next.
    WINDOW_TABLE w(good);
    w.Put(c.at, c.value);
    // Taken after the damage is written, so the comparison shows what the check itself changed.
    std::vector<uint8_t> before(w.pages, w.pages + w.size);
    EXPECT_EQ(MultiAnim_CheckPassTable(w.pages, w.size), c.accepted) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), w.pages, w.size), 0) << c.what << ": the check writes nothing";
  }
  WINDOW_TABLE w(good);
  EXPECT_EQ(MultiAnim_CheckPassTable(w.pages, sizeof(PASS_TABLE) - 4), 0) << "a block shorter than the header";
  EXPECT_EQ(MultiAnim_CheckPassTable(nullptr, 0), 0);
}

// A package of timing clips for the derived fields: "pt_pass" with its
// release (event 18) at 0.2 s, a ball channel, hand event 23 first, root
// travel of 2 cm a key along z and a turned heading; its mirrored alias;
// and a two-actor clip whose first actor's release is at 0.3 s.
constexpr uint32_t kPass = 0x70A55001u, kMirrored = 0x70A55002u, kPair = 0x70A55003u;
// A 16-bit turn: 0x1000 is 22.5 degrees.
constexpr int32_t kHeading = 0x1000;

CLIP_DESCRIPTION TimingClip(float release) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(13);
  // Key i lies at z = 2i and the heading is the same in every key, so the travel to the release
  // shows which key was reached.
  for (uint32_t i = 0; i < 13; ++i) d.root_keys[i] = {0.0f, 0.0f, 2.0f * static_cast<float>(i), kHeading};
  d.events = {{23, 0.1f, {}}, {18, release, {}}};
  CLIP_WRITER_NAMED_CHANNEL ball;
  ball.name_hash = ANIM_BALL_CHANNEL;
  // The ball keeps one place in all 13 keys, so the expected position does not hang on how keys
  // are blended.
  ball.keys.assign(13, clip_fixture::Joint({1, 0, 0, 0}, 5.0f, 50.0f, 10.0f));
  d.named = {ball};
  return d;
}

std::vector<uint8_t> TimingPackage() {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  auto append = [&](uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
    // Rounds the block up to a multiple of 16 before each item, for example from 20 to 32. The
    // item's offset is read after this padding and before its bytes are added; another order would
    // make it point at the wrong place.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name;
    item.type_hash = type;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  };
  std::vector<uint8_t> bytes;
  // EXPECT and not ASSERT, since a fatal assertion can be used only in a function that returns
  // void.
  EXPECT_EQ(ClipWriter_Build(TimingClip(0.2f), &bytes), 1);
  append(kPass, ANM_SINGLE_ACTOR_RESOURCE_TYPE, bytes);
  CLIP_DESCRIPTION mirrored = TimingClip(0.2f);
  mirrored.flags |= ANIM_CLIP_MIRRORED;
  EXPECT_EQ(ClipWriter_BuildAlias(mirrored, kPass, &bytes), 1);
  append(kMirrored, ANM_SINGLE_ACTOR_RESOURCE_TYPE, bytes);
  // The two actors release at different times, 0.3 and 0.1 s, so the record's release time shows
  // whose clip was read.
  EXPECT_EQ(ClipWriter_BuildMulti({TimingClip(0.3f), TimingClip(0.1f)}, &bytes), 1);
  append(kPair, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, bytes);
  d.blocks.push_back(std::move(block));
  std::vector<uint8_t> file;
  EXPECT_EQ(PackageWriter_Build(d, &file), 1);
  return file;
}

TEST(PassTableRecords, DeriveReleaseDataFromTheTimingClip) {
  // The clips must stay loaded while the records are resolved and checked, because the records
  // find them by name hash.
  default_clips_fixture::LOADED_CLIPS clips(TimingPackage());
  PASS_ANIM_RECORD r[4] = {PassTableResourceWriter_Record(kPass, 0, -90, 90, 0, 60),
                           PassTableResourceWriter_Record(kMirrored, 0, -90, 90, 0, 60),
                           PassTableResourceWriter_Record(kPair, 0, -90, 90, 0, 60),
                           PassTableResourceWriter_Record(0, 0, -90, 90, 0, 60)};
  // Of the two single-actor records only this one asks for the end heading; the mirrored one
  // leaves the bit clear and must keep 0.
  r[0].mask = PASS_MASK_END_HEADING;
  r[2].mask = 1ull << 38;
  MultiAnim_ResolvePassRecords(r, 4);

  ASSERT_NE(r[0].animation.animation.get(), nullptr);
  EXPECT_FLOAT_EQ(r[0].release_time, 0.2f);
  // The release at 0.2 s falls on key 6, at 30 keys a second, and 6 x 2 cm is 12. Element 1 holds
  // the travel along z.
  EXPECT_FLOAT_EQ(r[0].root_travel[1], 12.0f) << "six keys of 2 cm to the release";
  EXPECT_FLOAT_EQ(r[0].ball_at_release[0], 5.0f);
  EXPECT_FLOAT_EQ(r[0].ball_at_release[1], 50.0f);
  EXPECT_FLOAT_EQ(r[0].ball_at_release[3], 0.0f);
  EXPECT_NEAR(r[0].ball_at_release_start[1], 50.0f, 1e-3f);
  EXPECT_EQ(r[0].end_heading & 0xFFFF, kHeading) << "bit 1 asks for the end heading";
  EXPECT_EQ(r[1].end_heading, 0) << "no switch and no bit: no end heading";
  // Both hand bits are masked in, so the test also fails if the other hand is set as well.
  EXPECT_EQ(r[0].mask & (PASS_MASK_FIRST_HAND | PASS_MASK_SECOND_HAND), PASS_MASK_FIRST_HAND);
  EXPECT_EQ(r[1].mask & (PASS_MASK_FIRST_HAND | PASS_MASK_SECOND_HAND), PASS_MASK_SECOND_HAND)
      << "a mirrored clip swaps the hands";
  EXPECT_FLOAT_EQ(r[2].release_time, 0.3f) << "a two-actor record times its first participant's clip";
  // The lowest float is about -3.4e38, well under the limit tested, and no real time comes near
  // it.
  EXPECT_LT(r[3].release_time, -1e38f) << "no animation: the lowest float";
  EXPECT_EQ(r[3].mask, 0u);

  PASS_ANIM_RECORD kept = PassTableResourceWriter_Record(kPass, 0, -90, 90, 0, 60);
  kept.mask = 1ull << 24;
  MultiAnim_ResolvePassRecords(&kept, 1);
  // The whole mask is compared: the clip has a hand event, yet no hand bit may be added to the
  // data.
  EXPECT_EQ(kept.mask, 1ull << 24) << "bit 24 keeps the data's hand bits";
}

TEST(PassTableSetUp, CopiesTheGroupsIntoThePerKindRows) {
  PASS_TABLE_DESCRIPTION d = ThreeLists();
  // More group-1 records than kind 2's 66 static candidates, and fewer for
  // kind 1: only the records the table holds are linked.
  d.lists[MultiAnim_PassListIndex(PASS_GROUP_CANDIDATES, 2)].assign(70, PassTableResourceWriter_Record(5, 0, 0, 0, 0, 0));
  // The second fallback group fills count_2 of the same row, so kind 3 ends with count 0 and
  // count_2 1.
  d.lists[MultiAnim_PassListIndex(PASS_GROUP_FALLBACK_B, 3)] = {PassTableResourceWriter_Record(6, 0, 0, 0, 0, 0)};
  // Kind 4 has no static candidates to link, so this record must not appear in its row.
  d.lists[MultiAnim_PassListIndex(PASS_GROUP_CANDIDATES, 4)] = {PassTableResourceWriter_Record(7, 0, 0, 0, 0, 0)};
  WINDOW_TABLE w(PassTableResourceWriter_Build(d));
  ASSERT_EQ(MultiAnim_CheckPassTable(w.pages, w.size), 1);
  // Check, fix up, set, then set up: the fix-up follows pointers that the check has vetted, and
  // the set-up reads the lists through the bound pointers.
  MultiAnim_FixUpPassTable(w.Table());
  MultiAnim_SetPassTable(w.Table());
  MultiAnim_SetUpPassLists();

  EXPECT_EQ(MultiAnim_GetPassFallbackRow(0)->count, 2);
  EXPECT_EQ(MultiAnim_GetPassFallbackRow(0)->list->animation.name_hash, 1u);
  EXPECT_EQ(MultiAnim_GetPassFallbackRow(3)->count_2, 1);
  EXPECT_EQ(MultiAnim_GetPassFallbackRow(3)->count, 0);
  EXPECT_EQ(MultiAnim_GetPassCandidateRecordRow(1)->count, 1) << "the table's one record, not 75";
  // The row takes the smaller of the two counts: 70 records against 66 candidates gives 66, and
  // for kind 1 a single record against 75 gives 1.
  EXPECT_EQ(MultiAnim_GetPassCandidateRecordRow(2)->count, 66) << "no more than the static candidates";
  EXPECT_EQ(MultiAnim_GetPassCandidateRecordRow(4)->list, nullptr) << "kinds 3 and 4 have no candidates";
  // The auxiliary rows have a single source group, so their second list stays empty for every
  // kind.
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) {
    EXPECT_EQ(MultiAnim_GetPassAuxiliaryRow(k)->list_2, nullptr) << "kind " << k;
    EXPECT_EQ(MultiAnim_GetPassAuxiliaryRow(k)->count_2, 0);
  }
  EXPECT_EQ(MultiAnim_GetPassAuxiliaryRow(4)->count, 1);
  // Kinds run from 0 to 4; an index past them gives null and not an empty row.
  EXPECT_EQ(MultiAnim_GetPassFallbackRow(5), nullptr);

  // The table and the rows would otherwise still refer to pages that are freed when the local
  // table is destroyed. Setting up again without a table empties the rows, and only then is the
  // fix-up undone.
  MultiAnim_SetPassTable(nullptr);
  MultiAnim_SetUpPassLists();
  EXPECT_EQ(MultiAnim_GetPassFallbackRow(0)->count, 0) << "no table: every row empty";
  EXPECT_EQ(MultiAnim_GetPassCandidateRecordRow(2)->list, nullptr);
  MultiAnim_UndoPassTableFixUp(w.Table());
  // Compares the header alone, where the counts and list pointers lie; the records behind it are
  // left out. A result of 0 means that the bytes are equal.
  EXPECT_FALSE(std::memcmp(w.pages, w.stored.data(), sizeof(PASS_TABLE)));
}

}  // namespace pass_table_test
