/*
 * Drives animation clip records from description to bytes to bound form, and checks event lookup,
 * binding, unbinding and refusal of damaged input. Writer functions turn a description into stored
 * bytes; the plain tests work on one block directly, while the package tests wrap the bytes as
 * items, load them through the registered handlers and look the results up by name. The refusal
 * tests take bytes that pass, spoil them, and expect a zero result with the data left as it was.
 * The package fixture shares one registry, heap and work buffer among the loads of a test, so a
 * context has to be unloaded before the heap is expected to be empty. A last test puts animation
 * graph blocks through a check that must not write.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/players/resource_fixups.h"
#include "tests/support/blob_words.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/package_test_fixture.h"

namespace anim_clip_test {

using namespace package_test;
using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Two joints with both channels, three keys, four events (one with a
// payload), a named channel and a curve channel.
CLIP_DESCRIPTION Full() {
  CLIP_DESCRIPTION d = Plain(3, 2);
  // Bits 0 and 1 select the two joints, so both joints get a rotation and a translation channel.
  d.rotation_mask = d.translation_mask = 3;
  // Three keys leave two gaps of 1/30 s, about 0.067 s in all. The event times below run past
  // that, and the clip is still expected to load, so events are not bounded by the duration.
  d.duration = 2 / 30.0f;
  // Id 23 occurs twice and two events share the time 0.5, which lets the walk tests tell first
  // from last and show how ties behave. The closing entry is not listed here, yet it follows these
  // four in the stored list.
  d.events = {{23, 0.1f, {7, 8}}, {5, 0.3f, {}}, {23, 0.5f, {}}, {7, 0.5f, {}}};
  CLIP_WRITER_NAMED_CHANNEL ball;
  ball.name_hash = 0x7432485Bu;
  ball.joint = 1;
  // One key for each of the clip's three keys; this has to change together with the key count
  // given to Plain.
  ball.keys.assign(3, Joint({1, 0, 0, 0}, 1, 2, 3));
  d.named = {ball};
  d.curves = {{{0, 1}, {20, 2}}};
  return d;
}

TEST(AnimClip, EventWalksCompareTimesStrictlyAndStopAtTheClosingEntry) {
  WINDOW_CLIP c(Full());
  const ANIM_CLIP* clip = c.Clip();
  ANIM_EVENT* first = Anim_GetEventList(clip);
  ASSERT_NE(first, nullptr);
  ANIM_EVENT* last = Anim_GetLastEvent(clip);
  // The last event is the fourth real one, at first + 3. The closing entry sits at first + 4 and
  // must not be returned, which is also why stepping on from the last event gives null.
  ASSERT_EQ(last, first + 3);
  EXPECT_EQ(Anim_NextEvent(last), nullptr);
  EXPECT_EQ(Anim_PrevEvent(clip, first), nullptr);
  EXPECT_EQ(Anim_PrevEvent(clip, last), first + 2);
  EXPECT_EQ(first->payload.get()[1], 8u) << "payloads are bound";
  EXPECT_EQ(first[1].payload.get(), nullptr);
  EXPECT_EQ(Anim_FindEvent(clip, 23), first);
  EXPECT_EQ(Anim_FindLastEvent(clip, 23), first + 2);
  // The search starts behind the event passed in, so starting at the first 23 finds the second
  // one, and starting at the second finds nothing.
  EXPECT_EQ(Anim_FindNextEvent(23, first), first + 2);
  EXPECT_EQ(Anim_FindNextEvent(23, first + 2), nullptr);
  // Of the two events at 0.5 the forward search returns the earlier in list order, first + 2. The
  // backward search from 0.5 skips both of them and lands on the event at 0.3.
  EXPECT_EQ(Anim_FindEventAfterTime(clip, 0.3f), first + 2) << "an event at t is not after t";
  EXPECT_EQ(Anim_FindEventBeforeTime(clip, 0.5f), first + 1) << "nor before it";
  EXPECT_EQ(Anim_FindEventAfterTime(clip, 0.5f), nullptr);
  EXPECT_EQ(Anim_FindEventBeforeTime(clip, 0.1f), nullptr);
  EXPECT_EQ(Anim_FindIdAfterTime(clip, 23, 0.1f), first + 2);
  EXPECT_EQ(Anim_FindIdAfterTime(clip, 5, 0.3f), nullptr);
  EXPECT_EQ(Anim_FindIdBeforeTime(clip, 23, 0.5f), first);
  // Id and time are tested together: 0.6 lies after every event, and the 7 at first + 3 is the one
  // that matches.
  EXPECT_EQ(Anim_FindIdBeforeTime(clip, 7, 0.6f), first + 3);
  EXPECT_FLOAT_EQ(Anim_GetEventTime(clip, 7), 0.5f);
  // Ids the list lacks: every walk ends at the closing entry.
  for (int32_t id : {99, ANIM_EVENT_END_ID}) {
    // The closing entry carries ANIM_EVENT_END_ID itself, so a walk that compared ids before
    // testing for the end would wrongly return it. The times -1 and 9 lie outside the whole list,
    // so the id alone decides the timed searches.
    EXPECT_EQ(Anim_FindEvent(clip, id), nullptr);
    EXPECT_EQ(Anim_FindLastEvent(clip, id), nullptr);
    EXPECT_EQ(Anim_FindIdAfterTime(clip, id, -1.0f), nullptr);
    EXPECT_EQ(Anim_FindIdBeforeTime(clip, id, 9.0f), nullptr);
    EXPECT_EQ(Anim_GetEventTime(clip, id), ANIM_NO_EVENT_TIME);
  }

  // A clip without events has a null list rather than one holding just a closing entry, so the
  // lookups must cope with null before reading an entry.
  WINDOW_CLIP empty(Plain(2));
  EXPECT_EQ(Anim_GetEventList(empty.Clip()), nullptr);
  EXPECT_EQ(Anim_GetLastEvent(empty.Clip()), nullptr);
  // The literal pins the value of the no-event time: the lowest finite float, which is below any
  // finite event time.
  EXPECT_EQ(Anim_GetEventTime(empty.Clip(), 23), -3.4028235e38f);
  EXPECT_EQ(Anim_FindEventAfterTime(empty.Clip(), -1.0f), nullptr);
}

TEST(AnimClip, TheEventKindTableHasItsFlagsAndItsIgnoredIds) {
  // One sampled row: the exact flag word for an id, and whether its handler is the shared ignoring
  // one. An ignored id can still carry flags, as 22 does with 2.
  struct CASE {
    int32_t id;
    uint32_t flags;
    int ignored;
  };
  const CASE cases[] = {{0, 0, 1},   {11, 0, 1},  {14, 3, 0},  {18, 1, 0},  {21, 1, 0},  {22, 2, 1},
                        {27, 2, 0},  {28, 0, 0},  {29, 1, 0},  {33, 0, 0},  {57, 3, 0},  {58, 2, 1},
                        {71, 0, 0},  {72, 2, 1},  {74, 0, 1},  {92, 1, 1},  {93, 1, 0},  {96, 0, 0},
                        {98, 0, 0},  {109, 0, 0}, {146, 2, 1}, {151, 0, 0}, {154, 0, 0}, {161, 2, 1},
                        {162, 0, 1}, {172, 0, 1}, {173, 0, 0}, {174, 0, 0}};
  for (const CASE& k : cases) {
    const ANIM_EVENT_KIND* row = Anim_GetEventKind(k.id);
    // A null row ends the test here, since the next lines read through it.
    ASSERT_NE(row, nullptr) << k.id;
    EXPECT_EQ(row->flags, k.flags) << k.id;
    EXPECT_EQ(row->handler == &Anim_IgnoreEvent, k.ignored != 0) << k.id;
    EXPECT_NE(row->handler, nullptr);
  }
  // The totals cover the rows that the sample above leaves out. A changed flag or handler in any
  // row shifts a count, unless another row makes up for it.
  int stops = 0, skippable = 0, ignored = 0;
  for (const ANIM_EVENT_KIND& row : ANIM_EVENT_KIND_TABLE.rows) {
    stops += (row.flags & ANIM_EVENT_STOPS_SLICE) != 0;
    skippable += (row.flags & ANIM_EVENT_TAIL_SKIPPABLE) != 0;
    ignored += row.handler == &Anim_IgnoreEvent;
  }
  EXPECT_EQ(stops, 17);
  // The terms add up to 96 rows with this flag.
  EXPECT_EQ(skippable, 1 + 6 + 14 + 2 + 17 + 1 + 3 + 3 + 41 + 2 + 6);
  EXPECT_EQ(ignored, 32);
  // Ids run from 0 to 174. The first id past the end and a negative one both have to give null
  // instead of indexing the table.
  EXPECT_EQ(Anim_GetEventKind(175), nullptr);
  EXPECT_EQ(Anim_GetEventKind(-1), nullptr);
}

TEST(AnimClip, FixUpThenUnfixRestoresTheStoredBytes) {
  WINDOW_CLIP c(Full());
  // The fixture has already bound the record in its pages, so the bytes differ from the stored
  // copy before anything is undone.
  EXPECT_NE(std::memcmp(c.pages, c.stored.data(), c.size), 0);
  EXPECT_EQ(Anim_CheckClip(c.pages, c.size), 1) << "a bound record checks in its bound form";
  // Unfixing has to be an exact inverse: the whole block is compared, so a pointer or flag left in
  // bound form would show up.
  EXPECT_EQ(Anim_UnfixRecord(c.Clip()), 1);
  EXPECT_EQ(std::memcmp(c.pages, c.stored.data(), c.size), 0);
  EXPECT_EQ(Anim_FixUpRecord(nullptr), 0);
  EXPECT_EQ(Anim_UnfixRecord(nullptr), 0);
  EXPECT_EQ(Anim_FixUpMultiRecord(nullptr), 0);
}

// ------------------------------------------------------------- packages

constexpr uint32_t kGroup = 0xC11B5u;
constexpr uint32_t kClip = 0x100u, kAlias = 0x101u, kMulti = 0x200u, kMultiAlias = 0x201u, kEmpty = 0x202u,
                   kPoses = 0x300u;

// Items to be packed together. blobs[i] holds the bytes of items[i], so both vectors must grow in
// step, which Add takes care of.
struct PARTS {
  std::vector<std::vector<uint8_t>> blobs;
  std::vector<PACKAGE_WRITER_ITEM> items;
  void Add(uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
    blobs.push_back(bytes);
    // The offset 0 is a placeholder; Write replaces it once the position of the part in the block
    // is known.
    items.push_back(Item(name, type, {0}));
  }
};

CLIP_DESCRIPTION Mirrored(CLIP_DESCRIPTION d) {
  // The description came in by value, so the caller's copy keeps its flags. The extra flag gives
  // an alias a header that differs from its source's.
  d.flags |= ANIM_CLIP_MIRRORED;
  return d;
}

PARTS GoodParts() {
  PARTS p;
  std::vector<uint8_t> b;
  // Builder results are tested with EXPECT because ASSERT needs a function returning void. Add
  // copies the bytes, so b can be reused for the next part.
  EXPECT_TRUE(ClipWriter_Build(Full(), &b));
  p.Add(kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE, b);
  EXPECT_TRUE(ClipWriter_BuildAlias(Mirrored(Full()), kClip, &b));
  p.Add(kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE, b);
  const std::vector<CLIP_DESCRIPTION> two = {Full(), Plain(4, 1)};
  EXPECT_TRUE(ClipWriter_BuildMulti(two, &b));
  p.Add(kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, b);
  EXPECT_TRUE(ClipWriter_BuildMultiAlias({Mirrored(Full()), Mirrored(Plain(4, 1))}, kMulti, &b));
  p.Add(kMultiAlias, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, b);
  // A multi-clip with no actors is valid input and has to load with the others.
  EXPECT_TRUE(ClipWriter_BuildMulti({}, &b));
  p.Add(kEmpty, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, b);
  p.Add(kPoses, ANM_POSE_TABLE_RESOURCE_TYPE, {1, 2, 3, 4});
  return p;
}

// Fixture for tests that go through package files. It registers the clip handlers in a newly
// initialised registry for each test and offers Write and Load to build a file and bring it in.
struct ClipPackage : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);

  void SetUp() override {
    Util_GetResourceRegistry().Init();
    Anim_RegisterClipHandlers();
  }
  void TearDown() override {
    // The handlers are reached through global accessors and outlive the fixture. Registration
    // leaves handlers that are already linked where they are, so they are unlinked here for the
    // next SetUp to append them again.
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
  }
  // One block with every part 16-aligned.
  void Write(const std::string& name, const PARTS& parts) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    for (size_t i = 0; i < parts.blobs.size(); ++i) {
      // Rounds the block up to the next multiple of 16 before the part is appended: 100 bytes
      // become (100 + 15) & ~15 = 112. The item's offset is taken after this padding, so it names
      // the aligned start.
      b.data.resize((b.data.size() + 15) & ~size_t{15});
      PACKAGE_WRITER_ITEM item = parts.items[i];
      item.offsets = {static_cast<uint32_t>(b.data.size())};
      d.items.push_back(item);
      b.data.insert(b.data.end(), parts.blobs[i].begin(), parts.blobs[i].end());
    }
    d.blocks = {b};
    std::vector<uint8_t> file;
    // A failed ASSERT leaves only this helper, not the calling test, which would go on to a Load
    // of a file that was not added.
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  }
  int Load(KZSTATICCONTEXT* c, const std::string& name, uint32_t group = kGroup) {
    return Util_LoadContext(c, group, Path(name).c_str(), 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, kTag, __LINE__);
  }
};

TEST_F(ClipPackage, HandlersAreAppendedInOrderBeforeTheSentinel) {
  // The registry's own entry closes the list into a ring, so its prev is the handler appended
  // last. Reading backwards gives the pose table, multiple actor and single actor handlers.
  KZRESOURCEHANDLER* head = &Util_GetResourceRegistry().handlers;
  ASSERT_EQ(head->prev, &Anim_GetPoseTableHandler());
  EXPECT_EQ(head->prev->prev, &Anim_GetMultipleActorHandler());
  EXPECT_EQ(head->prev->prev->prev, &Anim_GetSingleActorHandler());
  Anim_RegisterClipHandlers();
  EXPECT_EQ(head->prev, &Anim_GetPoseTableHandler()) << "a second run moves nothing";
  EXPECT_EQ(head->prev->prev->prev, &Anim_GetSingleActorHandler());
}

TEST_F(ClipPackage, ClipsMultiClipsAndAliasesBindAndAreFoundByName) {
  Write("clips.iff", GoodParts());
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "clips.iff"), 1);
  ANIM_CLIP* clip = Anim_FindClip(kGroup, kClip);
  // The alias is looked up with group 0 although it was loaded under kGroup, so 0 acts as a search
  // that is not tied to one group.
  ANIM_CLIP* alias = Anim_FindClip(0, kAlias);
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(Anim_HasClip(kGroup, kClip), 1);
  EXPECT_EQ(Anim_HasClip(kGroup, 0x999u), 0);
  EXPECT_EQ(Anim_FindClip(kGroup, kMulti), nullptr) << "types are told apart";
  EXPECT_EQ(Anim_FindEvent(clip, 5)->time, 0.3f);
  EXPECT_EQ(alias->events.get(), clip->events.get()) << "the alias shares the source's data";
  EXPECT_EQ(alias->key_poses.get(), clip->key_poses.get());
  EXPECT_EQ(Anim_GetCurveChannels(alias)[0].get(), Anim_GetCurveChannels(clip)[0].get());
  EXPECT_EQ(alias->link.get(), clip);
  // Binding an alias links both ways: the source also points back at its alias.
  EXPECT_EQ(clip->link.get(), alias);
  EXPECT_NE(alias->word_b & ANIM_CLIP_MIRRORED, 0u) << "and keeps its own header";

  ANIM_MULTI_CLIP* multi = Anim_FindMultiClip(kGroup, kMulti);
  ANIM_MULTI_CLIP* multi_alias = Anim_FindMultiClip(kGroup, kMultiAlias);
  ASSERT_NE(multi, nullptr);
  ASSERT_NE(multi_alias, nullptr);
  ASSERT_EQ(multi->actor_count, 2u);
  // Actor 1 was built from Plain(4, 1), so its four keys tell it apart from actor 0 with three.
  ANIM_CLIP* second = Anim_MultiClipEntries(multi)[1].clip.get();
  EXPECT_EQ(Anim_ClipKeyCount(second), 4u);
  EXPECT_EQ(Anim_MultiClipEntries(multi_alias)[1].clip->root_keys.get(), second->root_keys.get());
  EXPECT_EQ(multi_alias->link.get(), multi);
  EXPECT_EQ(Anim_HasMultiActorAnim(kGroup, kMultiAlias), 1);

  EXPECT_EQ(Anim_RequireClip(kGroup, kClip), clip);
  // Requiring a clip marks it as in use, and requiring a multi-clip passes the mark on to its
  // actors' clips. Has and Find are not what sets the flag being tested here.
  EXPECT_NE(clip->word_c & ANIM_CLIP_IN_USE, 0u);
  EXPECT_EQ(Anim_RequireMultiClip(kGroup, kMulti), multi);
  EXPECT_NE(second->word_c & ANIM_CLIP_IN_USE, 0u);
  ANIM_MULTI_CLIP* empty = Anim_RequireMultiClip(kGroup, kEmpty);
  ASSERT_NE(empty, nullptr) << "a multi-clip of no actors marks nothing and is returned";
  EXPECT_EQ(empty->actor_count, 0u);
  EXPECT_EQ(Anim_RequireClip(kGroup, 0x999u), nullptr) << "outside an online game a missing clip is null";

  // A second bind of bound records converts nothing again.
  KZPACKAGE_ITEM* item = Util_FindItemInTable(c.header, kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE);
  // The copy is taken after the Require calls, so it already includes the in-use mark, and any
  // difference below comes from the second Bind.
  const ANIM_CLIP before = *clip;
  EXPECT_EQ(Anim_GetSingleActorHandler().Bind(item, c.header), 1);
  EXPECT_EQ(std::memcmp(&before, clip, sizeof before), 0);
  KZPACKAGE_ITEM* multi_item = Util_FindItemInTable(c.header, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE);
  EXPECT_EQ(Anim_GetMultipleActorHandler().Bind(multi_item, c.header), 1);
  EXPECT_EQ(Anim_MultiClipEntries(multi)[1].clip.get(), second);
  EXPECT_EQ(Util_UnloadContextByHash(kGroup), 1);
  // Unloading by group hash must give back everything the load took from the heap.
  EXPECT_EQ(heap.Used(), 0u);
}

// ------------------------------------------------------------- bad input

using blob_words::BAD;
using blob_words::PointAt;
using blob_words::SetWord;
using blob_words::Target;
using blob_words::Word;

// Spoilers of the stored Full() clip (header at 0, event list from 60).
const BAD kBadClips[] = {
    {"no closing event", [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 48) + 48, 7); }},
    {"events past the block", [](std::vector<uint8_t>* b) { SetWord(b, 48, 0x10001); }},
    {"events before the block", [](std::vector<uint8_t>* b) { PointAt(b, 48, 0u - 64u); }},
    {"a payload outside", [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 48) + 8, 0x7FFF0001u); }},
    {"a key count of 0", [](std::vector<uint8_t>* b) { SetWord(b, 20, Word(*b, 20) & 0x1FFFFu); }},
    {"more keys than written", [](std::vector<uint8_t>* b) { SetWord(b, 20, Word(*b, 20) + (40u << 17)); }},
    {"more rotation channels", [](std::vector<uint8_t>* b) { SetWord(b, 16, Word(*b, 16) + (60u << 14)); }},
    {"more curve pointers than the header holds",
     [](std::vector<uint8_t>* b) { SetWord(b, 16, Word(*b, 16) | (63u << 26)); }},
    {"misaligned key poses", [](std::vector<uint8_t>* b) { PointAt(b, 40, Target(*b, 40) + 2); }},
    {"no root keys", [](std::vector<uint8_t>* b) { SetWord(b, 44, 0); }},
    {"key poses over the root keys", [](std::vector<uint8_t>* b) { PointAt(b, 40, Target(*b, 44)); }},
    {"events over the header", [](std::vector<uint8_t>* b) { PointAt(b, 48, 0); }},
    {"a huge named-channel count", [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 52), 0x7FFFFFFFu); }},
    {"a negative named-channel count", [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 52), 0xFFFFFFFFu); }},
    {"a named joint past the map",
     [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 52) + 8, (Word(*b, Target(*b, 52) + 8) & 0xFFFF0000u) | 64u); }},
    {"a curve that ends before the clip",
     [](std::vector<uint8_t>* b) {
       // The clip is made longer while its curve stays as written. With the duration raised from
       // 2/30 s to 1 s the curve no longer reaches the end, and the check has to refuse that.
       const float longer = 1.0f;
       std::memcpy(b->data() + 32, &longer, 4);
     }},
    {"a link outside", [](std::vector<uint8_t>* b) { SetWord(b, 4, 0x40001); }},
};

// Adds a valid stored clip to the package fixture, as the starting point that each case damages in
// its own copy.
struct BadClips : ClipPackage {
  std::vector<uint8_t> stored;
  void SetUp() override {
    // This override hides the base version, so the registry and handlers are set up only through
    // this explicit call.
    ClipPackage::SetUp();
    ASSERT_TRUE(ClipWriter_Build(Full(), &stored));
  }
};

TEST_F(BadClips, ADamagedClipIsRefusedWholeAndTheContextStaysUsable) {
  for (const BAD& bad : kBadClips) {
    std::vector<uint8_t> spoilt = stored;
    // Stored pointers are relative to their own field and offset by one, with 0 for null: target =
    // field + word - 1. Writing 0x10001 at byte 48 thus points to 48 + 0x10000 = 65584, past the
    // block. Event entries take 12 bytes, so the closing entry after four events is 48 bytes into
    // the list.
    bad.spoil(&spoilt);
    void* pages = Window_AllocPages(spoilt.size(), 1);
    std::memcpy(pages, spoilt.data(), spoilt.size());
    EXPECT_EQ(Anim_CheckClip(pages, spoilt.size()), 0) << bad.what;
    Window_FreePages(pages, spoilt.size());

    PARTS p;
    p.Add(kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE, spoilt);
    Write("bad.iff", p);
    KZSTATICCONTEXT c;
    EXPECT_EQ(Load(&c, "bad.iff"), 0) << bad.what;
    // A refused load still leaves the header and its item table readable, which allows the raw
    // data to be inspected.
    KZPACKAGE_ITEM* item = Util_FindItemInTable(c.header, kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE);
    ASSERT_NE(item, nullptr) << bad.what;
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(Util_FindResourceChunk(item, c.header, ANIM_CLIP_DATA_KIND, &size));
    ASSERT_NE(data, nullptr) << bad.what;
    // Load has already tried to bind this data. Equal bytes show that the refusal came before the
    // first pointer was converted, not halfway through.
    EXPECT_EQ(std::memcmp(data, spoilt.data(), spoilt.size()), 0) << bad.what << ": nothing written";
    EXPECT_EQ(Anim_GetSingleActorHandler().Bind(item, c.header), 0) << bad.what;
    // The failed context is unloaded explicitly, because the next round loads under the same group
    // again.
    c.Unload();
  }
  // Loaded after all the refusals, in the same registry and heap, to show that they left nothing
  // behind that blocks a valid package.
  Write("good.iff", GoodParts());
  KZSTATICCONTEXT good;
  ASSERT_EQ(Load(&good, "good.iff"), 1);
  EXPECT_NE(Anim_FindClip(kGroup, kAlias), nullptr);
  EXPECT_EQ(Util_UnloadContextByHash(kGroup), 1);
  EXPECT_EQ(heap.Used(), 0u);
}

TEST_F(BadClips, MultiClipsAndAliasesThatDoNotFitAreRefused) {
  std::vector<uint8_t> multi, b;
  ASSERT_TRUE(ClipWriter_BuildMulti({Full(), Full()}, &multi));
  // A package expected to fail, with the name and type of the item whose Bind is then called
  // directly. The other parts only serve as its sources.
  struct CASE {
    const char* what;
    PARTS parts;
    uint32_t name, type;
  };
  std::vector<CASE> cases;
  {
    std::vector<uint8_t> shared = multi;
    // Actor entries start at byte 12, take 16 bytes and begin with the clip pointer. The second
    // entry is aimed at the first one's clip, which would otherwise be converted twice.
    PointAt(&shared, 12 + 16, Target(shared, 12));
    CASE k{"two actors on one clip", {}, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    k.parts.Add(kMulti, k.type, shared);
    cases.push_back(k);
  }
  {
    std::vector<uint8_t> many = multi;
    // The count is chosen to overflow: 0x10000000 entries of 16 bytes make 2^32, which is 0 in 32
    // bits, so a size computed that way would appear to fit.
    SetWord(&many, 8, 0x10000000u);
    CASE k{"an actor count past the block", {}, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    k.parts.Add(kMulti, k.type, many);
    cases.push_back(k);
  }
  {
    std::vector<uint8_t> spoilt = multi;
    const uint32_t second = Target(spoilt, 12 + 16);
    // The first actor stays valid and only the second loses its closing event. The multi-clip must
    // be refused before the first actor is converted.
    SetWord(&spoilt, Target(spoilt, second + 48) + 48, 7);
    CASE k{"a damaged second actor", {}, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    k.parts.Add(kMulti, k.type, spoilt);
    cases.push_back(k);
  }
  {
    CASE k{"an alias whose source is missing", {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), 0x777u, &b));
    k.parts.Add(kAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"an alias of another layout", {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_Build(Full(), &b));
    k.parts.Add(kClip, k.type, b);
    CLIP_DESCRIPTION more = Full();
    // Source and alias agree except for this setting, so the source is found and the refusal has
    // to come from comparing the layouts.
    more.compact = 1;
    EXPECT_TRUE(ClipWriter_BuildAlias(more, kClip, &b));
    k.parts.Add(kAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"an alias of an alias", {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    // The two aliases name each other, so neither leads to a clip with data of its own. Following
    // links without a limit would go round forever.
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kAlias + 1, &b));
    k.parts.Add(kAlias, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kAlias, &b));
    k.parts.Add(kAlias + 1, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"a multi alias with more actors than its source", {}, kMultiAlias, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    // The source has one actor and the alias two, so the alias's second actor has nothing to
    // share.
    EXPECT_TRUE(ClipWriter_BuildMulti({Full()}, &b));
    k.parts.Add(kMulti, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildMultiAlias({Full(), Full()}, kMulti, &b));
    k.parts.Add(kMultiAlias, k.type, b);
    cases.push_back(k);
  }
  for (const CASE& k : cases) {
    Write("bad.iff", k.parts);
    KZSTATICCONTEXT c;
    EXPECT_EQ(Load(&c, "bad.iff"), 0) << k.what;
    KZPACKAGE_ITEM* item = Util_FindItemInTable(c.header, k.name, k.type);
    ASSERT_NE(item, nullptr) << k.what;
    // The cast sets the type of the conditional to the base pointer, to which the other branch
    // then converts.
    KZRESOURCEHANDLER* handler = k.type == ANM_SINGLE_ACTOR_RESOURCE_TYPE
                                     ? static_cast<KZRESOURCEHANDLER*>(&Anim_GetSingleActorHandler())
                                     : &Anim_GetMultipleActorHandler();
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(Util_FindResourceChunk(item, c.header, ANIM_CLIP_DATA_KIND, &size));
    // Taken between Load and the direct Bind, so the comparison below shows what that Bind alone
    // wrote.
    const std::vector<uint8_t> before(data, data + size);
    EXPECT_EQ(handler->Bind(item, c.header), 0) << k.what;
    EXPECT_EQ(std::memcmp(data, before.data(), size), 0) << k.what << ": nothing written";
    c.Unload();
  }
  EXPECT_EQ(heap.Used(), 0u);
}

GRAPH_DESCRIPTION Graph() {
  GRAPH_DESCRIPTION g;
  g.nodes = {{0x55u, 0}, {0x66u, 1}};
  // The lists get 1 to 5 entries, so none is empty and a mix-up between two counts changes the
  // sizes.
  for (uint32_t i = 0; i < 5; ++i) g.list_counts[i] = i + 1;
  // Only transition lists 0 and 9 have entries. The empty ones in between let a case test the
  // pointer of a list with no entries.
  g.transition_counts[0] = 2;
  g.transition_counts[9] = 1;
  return g;
}

TEST(AnimGraphCheck, AGraphPassesOnlyWhenEveryListAndPointerWordFitsItsBlock) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(GraphWriter_Build(Graph(), &good));
  // Runs the check on a separate copy of the block and compares the bytes before freeing it, so
  // every case also proves that the check only reads. It uses EXPECT because the lambda returns a
  // value.
  auto check = [](const std::vector<uint8_t>& b) {
    void* pages = Window_AllocPages(b.size(), 1);
    std::memcpy(pages, b.data(), b.size());
    const int32_t ok = Player_CheckAnimGraph(pages, b.size());
    EXPECT_EQ(std::memcmp(pages, b.data(), b.size()), 0) << "the check writes nothing";
    Window_FreePages(pages, b.size());
    return ok;
  };
  EXPECT_EQ(check(good), 1);
  std::vector<uint8_t> empty;
  ASSERT_TRUE(GraphWriter_Build(GRAPH_DESCRIPTION{}, &empty));
  // A graph with nothing in it is valid; zero counts go with absent lists.
  EXPECT_EQ(check(empty), 1);
  // Bytes 68 and 72 of the header hold the pointers to the nodes and to list B. The cases derive
  // their offsets from these targets, so they follow the layout that the writer chose.
  const uint32_t nodes = Target(good, 68), list_b = Target(good, 72);
  struct CASE {
    const char* what;
    uint32_t at, value;  // a word to write
    int32_t ok;
  };
  // Values use the same self-relative form. A word of 1 gives its own field, which is inside the
  // block and passes. The list B word works out as field - field - 8 - 1 = -9, before the block,
  // and list_b - 80 + 1 stored at byte 80 lands exactly on list B. Transition counts start at byte
  // 28, so 28 + 36 is the tenth.
  const CASE cases[] = {
      {"a node pointer of 1 names its own field", nodes + 28, 1, 1},
      {"a node count past the block", 0, 1000, 0},
      {"a transition count past the block", 28 + 36, 0xFFFFFFFFu, 0},
      {"a node word outside", nodes + 36, 0x100001u, 0},
      {"a list B word before the block", list_b + 16, 0u - (list_b + 16) - 8, 0},
      {"the fix-up-only header word outside", 76, 0x7FFFFFF1u, 0},
      {"list C over list B", 80, list_b - 80 + 1, 0},
      {"a list without its entries", 84, 0, 0},
      {"an empty list's pointer outside", 96 + 4, 0x100001u, 0},
  };
  for (const CASE& k : cases) {
    // Each case starts from the valid block again, so a single changed word accounts for the
    // result.
    std::vector<uint8_t> b = good;
    SetWord(&b, k.at, k.value);
    EXPECT_EQ(check(b), k.ok) << k.what;
  }
  // The header has a pointer field at byte 100, so a block of 100 bytes ends before it and must be
  // refused without that field being read.
  std::vector<uint8_t> short_block(good.begin(), good.begin() + 100);
  EXPECT_EQ(check(short_block), 0) << "a header cut short";
}

}  // namespace anim_clip_test
