/*
 * Checks that stored animation clips, multi-actor clips, their aliases and player graphs are
 * validated, bound, searched and unbound as the runtime needs. Writers turn small descriptions
 * into byte blobs; the first tests bind a blob directly in window pages, while the package tests
 * wrap blobs as items, load them under one group and look the records up by name. Binding rewrites
 * words in place and links an alias to its source, so many tests compare a block's bytes before
 * and after. Handlers must be registered before a load, and a context unloaded before the heap is
 * checked for leftovers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/resource/resource_lookup.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "tests/support/blob_words.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace anim_clip_test {

using namespace package_test;
using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using blob_words::BAD;
using blob_words::PointAt;
using blob_words::SetWord;
using blob_words::Target;
using blob_words::Word;

// Two joints with both channels, three keys, four events (one with a
// payload), a named channel and a curve channel.
CLIP_DESCRIPTION Full() {
  // Three keys with no extra gaps sit on frames 0, 1 and 2, which is why the duration below is 2 /
  // 30 of a second.
  CLIP_DESCRIPTION d = Plain(3, 2);
  // Bits 0 and 1 are set, one for each of the two joints, in both masks.
  d.rotation_mask = d.translation_mask = 3;
  d.duration = 2 / 30.0f;
  // Times must not fall from one event to the next, but two events may share a time, as the last
  // two do at 0.5. They also lie beyond the clip's duration of about 0.067 seconds, which the clip
  // check accepts.
  d.events = {{23, 0.1f, {7, 8}}, {5, 0.3f, {}}, {23, 0.5f, {}}, {7, 0.5f, {}}};
  CLIP_WRITER_NAMED_CHANNEL ball;
  ball.name_hash = 0x7432485Bu;
  ball.joint = 1;
  // One pose for each of the clip's three keys; a change to the key count above needs the same
  // change here.
  ball.keys.assign(3, Joint({1, 0, 0, 0}, 1, 2, 3));
  d.named = {ball};
  d.curves = {{{0, 1}, {20, 2}}};
  return d;
}

TEST(AnimClip, EventWalksCompareTimesStrictlyAndStopAtTheClosingEntry) {
  // The constructor binds the blob in its pages, so the pointers read below are already live.
  WINDOW_CLIP c(Full());
  const ANIM_CLIP* clip = c.Clip();
  ANIM_EVENT* first = Anim_GetEventList(clip);
  ASSERT_NE(first, nullptr);
  ANIM_EVENT* last = Anim_GetLastEvent(clip);
  // Four events put the last at first + 3. The closing entry behind it is not an event, and the
  // walks below must not hand it out.
  ASSERT_EQ(last, first + 3);
  EXPECT_EQ(Anim_NextEvent(last), nullptr);
  EXPECT_EQ(Anim_PrevEvent(clip, first), nullptr);
  EXPECT_EQ(Anim_PrevEvent(clip, last), first + 2);
  EXPECT_EQ(first->payload.get()[1], 8u) << "payloads are bound";
  EXPECT_EQ(first[1].payload.get(), nullptr);
  EXPECT_EQ(Anim_FindEvent(clip, 23), first);
  // Id 23 occurs at index 0 and index 2, so the forward and the backward search have different
  // answers and cannot be swapped unnoticed.
  EXPECT_EQ(Anim_FindLastEvent(clip, 23), first + 2);
  EXPECT_EQ(Anim_FindNextEvent(23, first), first + 2);
  EXPECT_EQ(Anim_FindNextEvent(23, first + 2), nullptr);
  // The two searches leave out the time asked for. From 0.3 forward the answer is the first event
  // at 0.5, and from 0.5 backward it skips both events at 0.5 and lands on the one at 0.3.
  EXPECT_EQ(Anim_FindEventAfterTime(clip, 0.3f), first + 2) << "an event at t is not after t";
  EXPECT_EQ(Anim_FindEventBeforeTime(clip, 0.5f), first + 1) << "nor before it";
  EXPECT_EQ(Anim_FindEventAfterTime(clip, 0.5f), nullptr);
  EXPECT_EQ(Anim_FindEventBeforeTime(clip, 0.1f), nullptr);
  // The first 23 lies exactly at 0.1 and does not count, so the walk passes the 5 at 0.3 and stops
  // at the 23 at 0.5. The backward search from 0.5 drops that later 23 in the same way and answers
  // with the first.
  EXPECT_EQ(Anim_FindIdAfterTime(clip, 23, 0.1f), first + 2);
  EXPECT_EQ(Anim_FindIdAfterTime(clip, 5, 0.3f), nullptr);
  EXPECT_EQ(Anim_FindIdBeforeTime(clip, 23, 0.5f), first);
  EXPECT_EQ(Anim_FindIdBeforeTime(clip, 7, 0.6f), first + 3);
  EXPECT_FLOAT_EQ(Anim_GetEventTime(clip, 7), 0.5f);
  // Ids the list lacks: every walk ends at the closing entry.
  for (int32_t id : {99, ANIM_EVENT_END_ID}) {
    // The closing entry carries ANIM_EVENT_END_ID itself, so a walk that compared ids before
    // testing for the end would return that entry instead of null.
    EXPECT_EQ(Anim_FindEvent(clip, id), nullptr);
    EXPECT_EQ(Anim_FindLastEvent(clip, id), nullptr);
    EXPECT_EQ(Anim_FindIdAfterTime(clip, id, -1.0f), nullptr);
    EXPECT_EQ(Anim_FindIdBeforeTime(clip, id, 9.0f), nullptr);
    EXPECT_EQ(Anim_GetEventTime(clip, id), ANIM_NO_EVENT_TIME);
  }

  // A clip without events has a null list, not a list holding just a closing entry, so each search
  // has to cope with null before it reads an id.
  WINDOW_CLIP empty(Plain(2));
  EXPECT_EQ(Anim_GetEventList(empty.Clip()), nullptr);
  EXPECT_EQ(Anim_GetLastEvent(empty.Clip()), nullptr);
  // The answer for a missing event is pinned as a number here: the lowest finite float, which no
  // real event time falls below.
  EXPECT_EQ(Anim_GetEventTime(empty.Clip(), 23), -3.4028235e38f);
  EXPECT_EQ(Anim_FindEventAfterTime(empty.Clip(), -1.0f), nullptr);
}

TEST(AnimClip, TheEventKindTableHasItsFlagsAndItsIgnoredIds) {
  // One row to look up: the flag bits it must carry and whether its handler is the one that does
  // nothing.
  struct CASE {
    int32_t id;
    uint32_t flags;
    int ignored;
  };
  const CASE cases[] = {{0, 0, 1},   {11, 0, 1},  {14, 3, 0},  {18, 1, 0},  {21, 1, 0},  {22, 2, 1},
                        {27, 2, 0},  {28, 0, 0},  {29, 1, 0},  {33, 0, 0},  {57, 3, 0},  {58, 2, 1},
                        {71, 0, 0},  {72, 2, 1},  {74, 0, 1},  {92, 1, 1},  {93, 1, 0},  {96, 0, 0},
                        {98, 0, 0},  {99, 2, 1},  {100, 2, 1}, {109, 0, 0}, {146, 2, 1}, {151, 0, 0}, {154, 0, 0}, {161, 2, 1},
                        {162, 0, 1}, {172, 0, 1}, {173, 0, 0}, {174, 0, 0}};
  for (const CASE& k : cases) {
    const ANIM_EVENT_KIND* row = Anim_GetEventKind(k.id);
    ASSERT_NE(row, nullptr) << k.id;
    EXPECT_EQ(row->flags, k.flags) << k.id;
    // An ignored id still has a row and a handler, so a caller can run the handler without testing
    // for null. Being ignored means that the handler is Anim_IgnoreEvent.
    EXPECT_EQ(row->handler == &Anim_IgnoreEvent, k.ignored != 0) << k.id;
    EXPECT_NE(row->handler, nullptr);
  }
  // The cases above sample single rows; these totals over the whole table catch a changed flag or
  // handler in a row that no case names.
  int stops = 0, skippable = 0, ignored = 0;
  for (const ANIM_EVENT_KIND& row : ANIM_EVENT_KIND_TABLE.rows) {
    // The comparison gives 0 or 1, so each row adds at most one whatever the value of the flag's
    // bit.
    stops += (row.flags & ANIM_EVENT_STOPS_SLICE) != 0;
    skippable += (row.flags & ANIM_EVENT_TAIL_SKIPPABLE) != 0;
    ignored += row.handler == &Anim_IgnoreEvent;
  }
  EXPECT_EQ(stops, 17);
  // The terms add up to 96 rows.
  EXPECT_EQ(skippable, 1 + 6 + 14 + 2 + 17 + 1 + 3 + 3 + 41 + 2 + 6);
  EXPECT_EQ(ignored, 34);
  // Id 174 has a row in the cases above and 175 has none, so these two lookups probe just outside
  // either end of the table. A negative id must not wrap round into an index.
  EXPECT_EQ(Anim_GetEventKind(175), nullptr);
  EXPECT_EQ(Anim_GetEventKind(-1), nullptr);
}

TEST(AnimClip, FixUpThenUnfixRestoresTheStoredBytes) {
  WINDOW_CLIP c(Full());
  // Without this, the comparison after the unfix would pass even if neither the fix-up nor the
  // unfix had changed anything.
  EXPECT_NE(std::memcmp(c.pages, c.stored.data(), c.size), 0);
  EXPECT_EQ(Anim_CheckClip(c.pages, c.size), 1) << "a bound record checks in its bound form";
  EXPECT_EQ(Anim_UnfixRecord(c.Clip()), 1);
  EXPECT_EQ(std::memcmp(c.pages, c.stored.data(), c.size), 0);
  // Null is refused with 0, the same answer as any other failure, and not dereferenced.
  EXPECT_EQ(Anim_FixUpRecord(nullptr), 0);
  EXPECT_EQ(Anim_UnfixRecord(nullptr), 0);
  EXPECT_EQ(Anim_FixUpMultiRecord(nullptr), 0);
}

TEST(AnimClip, KeySegmentsSearchNoFurtherThanTheLastPairAndClampOnlyAbove) {
  CLIP_DESCRIPTION four = Plain(4);
  // A stored gap counts the frames skipped between two keys, so each key lies gap + 1 frames after
  // the one before: 0, then 0 + 0 + 1 = 1, then 1 + 2 + 1 = 4, then 4 + 1 + 1 = 6.
  four.gaps = {0, 2, 1};  // frames 0, 1, 4, 6
  four.duration = 6 / 30.0f;
  CLIP_DESCRIPTION two = Plain(2);
  CLIP_DESCRIPTION one = Plain(1);
  one.duration = 0.2f;
  CLIP_DESCRIPTION scaled = four;
  scaled.time_scale = 2.0f;
  WINDOW_CLIP c4(four), c2(two), c1(one), cs(scaled);
  // A time to look up, given in frames, with the lower key index and the fraction of the way to
  // the next key that must come back.
  struct CASE {
    const char* what;
    const WINDOW_CLIP* clip;
    float frame;  // at 30 keys per second and time scale 1
    uint32_t k;
    float u;
  };
  // The fraction is (frame - lower key) / (upper key - lower key), held to 1 at most. Frame 1.5
  // lies between keys at 1 and 4, so it gives 0.5 / 3; frame -3 gives -3 / 1 because nothing holds
  // it at 0. With a time scale of 2, frame 2.5 is read as frame 5, halfway between the keys at 4
  // and 6.
  const CASE cases[] = {
      {"inside the first segment", &c4, 0.5f, 0, 0.5f},
      {"on the second key: still the first segment", &c4, 1.0f, 0, 1.0f},
      {"past the second key", &c4, 1.5f, 1, 0.5f / 3},
      {"on a key", &c4, 4.0f, 1, 1.0f},
      {"the last segment", &c4, 5.0f, 2, 0.5f},
      {"past the last key: the last key", &c4, 100.0f, 2, 1.0f},
      {"before the start: no lower clamp", &c4, -3.0f, 0, -3.0f},
      {"two keys: one segment", &c2, 0.25f, 0, 0.25f},
      {"two keys past the end", &c2, 9.0f, 0, 1.0f},
      {"one key: that key", &c1, 3.0f, 0, 0.0f},
      {"the time scale speeds the frames up", &cs, 2.5f, 2, 0.5f},
  };
  for (const CASE& k : cases) {
    // Start values that no case expects, so an output the search leaves unwritten fails the checks
    // below.
    uint32_t k0 = 99, k1 = 99;
    float u = -9.0f;
    Anim_FindKeySegment(k.clip->Clip(), &k0, k.frame / 30.0f, &k1, &u);
    EXPECT_EQ(k0, k.k) << k.what;
    // A clip of one key has no pair to blend, so both indices name key 0; otherwise the second
    // index is the one after the first.
    EXPECT_EQ(k1, Anim_ClipKeyCount(k.clip->Clip()) == 1 ? 0u : k.k + 1) << k.what;
    EXPECT_NEAR(u, k.u, 1e-5f) << k.what;
  }

  // Long clips with uneven gaps answer as a key-by-key walk does, on keys,
  // between them and at the ends (sixteen keys are taken at a time; the
  // counts put the last jump on and beside the last pair).
  for (uint32_t n : {17u, 18u, 33u, 34u, 40u}) {
    CLIP_DESCRIPTION long_clip = Plain(n);
    long_clip.gaps.clear();
    uint32_t frames = 0;
    for (uint32_t i = 0; i + 1 < n; ++i) {
      // Indices divisible by 5 get a gap of 254, which is 255 frames, and the others 1 to 3
      // frames. Mixing very long and very short segments means that neither an even spacing nor a
      // fixed step could find the right key by luck.
      long_clip.gaps.push_back(static_cast<uint8_t>(i * 37 % 5 == 0 ? 254 : i % 3));
      frames += long_clip.gaps.back() + 1u;
    }
    long_clip.duration = static_cast<float>(frames) / 30.0f;
    WINDOW_CLIP cl(long_clip);
    // Each time also a step of the float either side: a time a hair past a
    // key is in the next segment, one a hair before it is not.
    std::vector<float> times;
    // The half-frame steps begin below 0 and run past the last key, so both ends are covered as
    // well as the keys themselves.
    for (float frame = -2.0f; frame < static_cast<float>(frames) + 3.0f; frame += 0.5f)
      for (float t : {frame / 30.0f, std::nextafter(frame / 30.0f, 1e9f), std::nextafter(frame / 30.0f, -1e9f)})
        times.push_back(t);
    // Extreme inputs. The infinite and the huge time must end on the last pair with a fraction of
    // 1. With a time that is not a number every comparison is false, so the search stays on the
    // first pair and passes the value through. The last is a denormal just above 0.
    for (float t : {1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e-40f})
      times.push_back(t);
    for (float t : times) {
      // The frame is worked out in single precision from the same float the search gets, because
      // rounding decides on which side of a key the hair-off times fall.
      const float frame = 30.0f * t;
      uint32_t want_k = 0, at = 0, next = long_clip.gaps[0] + 1u;
      // The reference walk. Here at and next are the frames of the current pair; a time exactly on
      // next stays in the pair, and want_k stops at n - 2, the last pair. With gaps 254 and 1 the
      // keys are at 0, 255 and 257: frame 255 gives pair 0 and fraction 1, frame 256 gives pair 1
      // and fraction 0.5.
      while (frame > static_cast<float>(next) && want_k + 2 < n) {
        at = next;
        next += long_clip.gaps[++want_k] + 1u;
      }
      // The argument order matters: std::min returns its first argument when the comparison is
      // false, so a fraction that is not a number survives. The other way round it would come out
      // as 1.
      const float want_u = std::min((frame - static_cast<float>(at)) / static_cast<float>(next - at), 1.0f);
      uint32_t k0 = 99, k1 = 99;
      float u = -9.0f;
      Anim_FindKeySegment(cl.Clip(), &k0, t, &k1, &u);
      ASSERT_EQ(k0, want_k) << n << " keys, frame " << frame;
      EXPECT_EQ(k1, want_k + 1) << frame;
      // Nothing compares near a value that is not a number, so this case needs a check of its own.
      if (std::isnan(want_u))
        EXPECT_TRUE(std::isnan(u)) << frame;
      else
        EXPECT_NEAR(u, want_u, 1e-6f) << frame;
    }
  }
}

TEST(AnimClip, MultiAliasDataWithoutActorsOnlyLinksTheRecords) {
  // Both records share one allocation, and decltype lets the cast name this unnamed struct.
  struct {
    ANIM_MULTI_CLIP alias, source;
  }* pair = static_cast<decltype(pair)>(Window_AllocPages(sizeof *pair, 1));
  // The first words differ and both actor counts are 0, so there are no entries to read. Any
  // change beyond the two links would show in the checks on first_word and actor_count.
  pair->alias = {7, {}, 0};
  pair->source = {9, {}, 0};
  Anim_CopyMultiAliasData(&pair->alias, &pair->source);
  EXPECT_EQ(pair->alias.link.get(), &pair->source);
  EXPECT_EQ(pair->source.link.get(), &pair->alias);
  EXPECT_EQ(pair->alias.first_word, 7u);
  EXPECT_EQ(pair->source.actor_count, 0u);
  Window_FreePages(pair, sizeof *pair);
}

// ------------------------------------------------------------- packages

constexpr uint32_t kGroup = 0xC11B5u;
// Names of the package's items. The tests also use kAlias + 1 and kPoses + 1 for extra items, so
// those values have to stay free.
constexpr uint32_t kClip = 0x100u, kAlias = 0x101u, kMulti = 0x200u, kMultiAlias = 0x201u, kEmpty = 0x202u,
                   kPoses = 0x300u;

// The items of a package still to be laid out. The two vectors run in parallel: blobs[i] holds the
// bytes of items[i], so entries are added through Add.
struct PARTS {
  std::vector<std::vector<uint8_t>> blobs;
  std::vector<PACKAGE_WRITER_ITEM> items;
  void Add(uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
    blobs.push_back(bytes);
    // Offset 0 is a placeholder that ClipPackage::Write replaces once it knows where the blob
    // lands.
    items.push_back(Item(name, type, {0}));
  }
};

// Takes its description by value, so the caller's stays unflagged. The flag makes an alias's
// header differ from its source's, which shows later that the alias kept its own.
CLIP_DESCRIPTION Mirrored(CLIP_DESCRIPTION d) {
  d.flags |= ANIM_CLIP_MIRRORED;
  return d;
}

// Builds a package in which each item should bind. The buffer b is reused for one blob after
// another, which works because Add stores a copy. The writer calls use EXPECT_TRUE since an ASSERT
// macro cannot return from a function that has a result.
PARTS GoodParts() {
  PARTS p;
  std::vector<uint8_t> b;
  EXPECT_TRUE(ClipWriter_Build(Full(), &b));
  p.Add(kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE, b);
  EXPECT_TRUE(ClipWriter_BuildAlias(Mirrored(Full()), kClip, &b));
  p.Add(kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE, b);
  const std::vector<CLIP_DESCRIPTION> two = {Full(), Plain(4, 1)};
  EXPECT_TRUE(ClipWriter_BuildMulti(two, &b));
  p.Add(kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, b);
  EXPECT_TRUE(ClipWriter_BuildMultiAlias({Mirrored(Full()), Mirrored(Plain(4, 1))}, kMulti, &b));
  p.Add(kMultiAlias, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, b);
  // A multi-clip of no actors is a valid record, not an error.
  EXPECT_TRUE(ClipWriter_BuildMulti({}, &b));
  p.Add(kEmpty, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, b);
  p.Add(kPoses, ANM_POSE_TABLE_RESOURCE_TYPE, {1, 2, 3, 4});
  return p;
}

// Gives each test an emptied registry with the clip handlers in it, files to load from, and its
// own heap, so that heap.Used() shows whether an unload gave everything back.
struct ClipPackage : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);

  void SetUp() override {
    // The reset comes first, since it would otherwise clear away the handlers just registered.
    test_support::ResetResourceRegistry();
    Anim_RegisterClipHandlers();
  }
  // The handler objects are the same from one call of their getters to the next and so outlast a
  // test; they are unlinked to keep them out of the next test's list.
  void TearDown() override {
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
  }
  std::vector<uint8_t> block;  // the last written package's one block

  // One block with every part 16-aligned.
  void Write(const std::string& name, const PARTS& parts) {
    std::vector<uint8_t> data;
    std::vector<PACKAGE_WRITER_ITEM> items;
    for (size_t i = 0; i < parts.blobs.size(); ++i) {
      // Rounds the end up to the next multiple of 16: a 60-byte alias leaves the next part at (60
      // + 15) & ~15 = 64, while a size of 64 stays 64. The padding bytes are zero.
      data.resize((data.size() + 15) & ~size_t{15});
      PACKAGE_WRITER_ITEM item = parts.items[i];
      // Taken after the padding and before the bytes are appended, so it is the place where this
      // part begins.
      item.offsets = {static_cast<uint32_t>(data.size())};
      items.push_back(item);
      data.insert(data.end(), parts.blobs[i].begin(), parts.blobs[i].end());
    }
    WriteBlock(name, data, items);
  }
  // One block as given, items at their own offsets.
  void WriteBlock(const std::string& name, const std::vector<uint8_t>& data,
                  const std::vector<PACKAGE_WRITER_ITEM>& items) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = data;
    d.items = items;
    d.blocks = {b};
    // Kept so that a test can compare the loaded block with exactly what was stored.
    block = data;
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  }
  // Allocations come from heap.list, and work is the loader's scratch space. Returns the loader's
  // result, 1 when the package loads and its items bind; after a refused item the tests still read
  // the context's header and unload it themselves.
  int Load(KZSTATICCONTEXT* c, const std::string& name, uint32_t group = kGroup) {
    return Util_LoadContext(c, group, Path(name).c_str(), 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, kTag, __LINE__);
  }
};

TEST_F(ClipPackage, HandlersAreAppendedInOrderBeforeTheSentinel) {
  // The list is circular with its head as the sentinel, so head->prev is the handler added last
  // and stepping back gives the reverse of the registration order.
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
  // The package was loaded under kGroup, yet a lookup with group 0 finds the alias too.
  ANIM_CLIP* alias = Anim_FindClip(0, kAlias);
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(Anim_HasClip(kGroup, kClip), 1);
  EXPECT_EQ(Anim_HasClip(kGroup, 0x999u), 0);
  EXPECT_EQ(Anim_FindClip(kGroup, kMulti), nullptr) << "types are told apart";
  EXPECT_EQ(Anim_FindEvent(clip, 5)->time, 0.3f);
  EXPECT_EQ(alias->events.get(), clip->events.get()) << "the alias shares the source's data";
  EXPECT_EQ(alias->key_poses.get(), clip->key_poses.get());
  // Sharing reaches the separate curve pointers as well, not just the fields of the fixed header.
  EXPECT_EQ(Anim_GetCurveChannels(alias)[0].get(), Anim_GetCurveChannels(clip)[0].get());
  EXPECT_EQ(alias->link.get(), clip);
  EXPECT_EQ(clip->link.get(), alias);
  EXPECT_NE(alias->word_b & ANIM_CLIP_MIRRORED, 0u) << "and keeps its own header";

  ANIM_MULTI_CLIP* multi = Anim_FindMultiClip(kGroup, kMulti);
  ANIM_MULTI_CLIP* multi_alias = Anim_FindMultiClip(kGroup, kMultiAlias);
  ASSERT_NE(multi, nullptr);
  ASSERT_NE(multi_alias, nullptr);
  ASSERT_EQ(multi->actor_count, 2u);
  // The second actor's clip is used because Full() and Plain(4, 1) differ in key count, 3 against
  // 4, so a mixed-up entry would show.
  ANIM_CLIP* second = Anim_MultiClipEntries(multi)[1].clip.get();
  EXPECT_EQ(Anim_ClipKeyCount(second), 4u);
  EXPECT_EQ(Anim_MultiClipEntries(multi_alias)[1].clip->root_keys.get(), second->root_keys.get());
  EXPECT_EQ(multi_alias->link.get(), multi);
  EXPECT_EQ(Anim_HasMultiActorAnim(kGroup, kMultiAlias), 1);

  // The requiring lookup returns the same record as the plain one and also marks it as in use.
  EXPECT_EQ(Anim_RequireClip(kGroup, kClip), clip);
  EXPECT_NE(clip->word_c & ANIM_CLIP_IN_USE, 0u);
  EXPECT_EQ(Anim_RequireMultiClip(kGroup, kMulti), multi);
  // For a multi-clip the mark goes on the clips of its actors, and reaches the second as well as
  // the first.
  EXPECT_NE(second->word_c & ANIM_CLIP_IN_USE, 0u);
  ANIM_MULTI_CLIP* empty = Anim_RequireMultiClip(kGroup, kEmpty);
  ASSERT_NE(empty, nullptr) << "a multi-clip of no actors marks nothing and is returned";
  EXPECT_EQ(empty->actor_count, 0u);
  EXPECT_EQ(Anim_RequireClip(kGroup, 0x999u), nullptr) << "outside an online game a missing clip is null";

  // A second bind of bound records converts nothing again.
  RESOURCE_ITEM* item = Util_FindItemInTable(c.header, kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE);
  // Copied after Anim_RequireClip set the in-use bit, so the comparison also shows that binding
  // again leaves that bit alone.
  const ANIM_CLIP before = *clip;
  EXPECT_EQ(Anim_GetSingleActorHandler().Bind(item, c.header), 1);
  EXPECT_EQ(std::memcmp(&before, clip, sizeof before), 0);
  RESOURCE_ITEM* multi_item = Util_FindItemInTable(c.header, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE);
  EXPECT_EQ(Anim_GetMultipleActorHandler().Bind(multi_item, c.header), 1);
  EXPECT_EQ(Anim_MultiClipEntries(multi)[1].clip.get(), second);
  EXPECT_EQ(Util_UnloadContextByHash(kGroup), 1);
  EXPECT_EQ(heap.Used(), 0u);
}

// Picks the handler by the item's type. Anything that is neither kind of clip goes to the pose
// table handler, which fits because these packages hold just the three types.
KZRESOURCEHANDLER* HandlerOf(const RESOURCE_ITEM* item) {
  switch (item->type_hash) {
    case ANM_SINGLE_ACTOR_RESOURCE_TYPE: return &Anim_GetSingleActorHandler();
    case ANM_MULTIPLE_ACTOR_RESOURCE_TYPE: return &Anim_GetMultipleActorHandler();
    default: return &Anim_GetPoseTableHandler();
  }
}

// Binds or unbinds every item of the package, in item order or backwards.
int EachItem(KZPACKAGE_HEADER* h, int bind, int backwards) {
  int ok = 1;
  // Goes on after a failure, so each item is visited, and ok stays 1 only if each call returned 1.
  // Backwards, three items are taken as 2, 1, 0; n is below item_count, so the unsigned
  // subtraction cannot wrap.
  for (uint32_t n = 0; n < h->item_count; ++n) {
    RESOURCE_ITEM* item = h->Item(backwards ? h->item_count - 1 - n : n);
    ok &= bind ? HandlerOf(item)->Bind(item, h) : HandlerOf(item)->Unbind(item, h);
  }
  return ok;
}

TEST_F(ClipPackage, UnbindGivesEveryByteBackAndARebindBindsAgain) {
  constexpr uint32_t kSecondAlias = 0x102u;
  PARTS parts;
  std::vector<uint8_t> b;
  // A second alias of the clip lies before its source in the block.
  ASSERT_TRUE(ClipWriter_BuildAlias(Full(), kClip, &b));
  parts.Add(kSecondAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE, b);
  const PARTS good = GoodParts();
  for (size_t i = 0; i < good.blobs.size(); ++i) parts.Add(good.items[i].name_hash, good.items[i].type_hash, good.blobs[i]);
  ASSERT_TRUE(ClipWriter_BuildPoseTable({{Joint({1, 0, 0, 0}, 1, 2, 3)}, {Joint({0, 1, 0, 0})}}, &b));
  // Two poses of one joint each: an 8-byte header plus 12 bytes for each pose.
  EXPECT_EQ(b.size(), 8u + 2 * 12);
  // GoodParts already holds an item named kPoses, so this table takes the next name.
  parts.Add(kPoses + 1, ANM_POSE_TABLE_RESOURCE_TYPE, b);
  Write("round.iff", parts);
  const std::vector<uint8_t> stored = block;
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "round.iff"), 1);
  KZPACKAGE_HEADER* h = c.header;
  uint8_t* data = h->Block(0)->Address();
  ASSERT_EQ(h->Block(0)->size, stored.size());
  // A picture of the block as the load bound it, to compare with later rebinds.
  const std::vector<uint8_t> bound(data, data + stored.size());

  ANIM_CLIP* clip = Anim_FindClip(kGroup, kClip);
  ANIM_CLIP* alias = Anim_FindClip(kGroup, kAlias);
  ANIM_CLIP* second = Anim_FindClip(kGroup, kSecondAlias);
  ASSERT_TRUE(clip && alias && second);
  EXPECT_EQ(second->events.get(), clip->events.get());
  EXPECT_EQ(second->key_poses.get(), clip->key_poses.get());
  EXPECT_EQ(alias->link.get(), clip);
  EXPECT_EQ(second->link.get(), clip);
  // Both aliases point at the clip, but the clip has room for one link, which the last bind wins.
  // That it names this one shows that the loaded package binds kAlias before kSecondAlias,
  // although kSecondAlias was added first.
  EXPECT_EQ(clip->link.get(), second) << "the source names the alias bound last";
  ANIM_MULTI_CLIP* multi = Anim_FindMultiClip(kGroup, kMulti);
  ANIM_MULTI_CLIP* multi_alias = Anim_FindMultiClip(kGroup, kMultiAlias);
  EXPECT_EQ(multi->link.get(), multi_alias);
  EXPECT_EQ(multi_alias->link.get(), multi);
  // Aliasing a multi-clip works actor by actor: each borrowed clip and its own counterpart link to
  // each other, besides the link between the two multi-clips.
  for (uint32_t i = 0; i < 2; ++i) {
    ANIM_CLIP* own = Anim_MultiClipEntries(multi)[i].clip.get();
    ANIM_CLIP* borrowed = Anim_MultiClipEntries(multi_alias)[i].clip.get();
    EXPECT_EQ(borrowed->link.get(), own) << i;
    EXPECT_EQ(own->link.get(), borrowed) << i;
    EXPECT_EQ(borrowed->root_keys.get(), own->root_keys.get()) << i;
  }

  struct ORDER {
    int unbind_backwards, bind_backwards;
  };
  // Runs the four pairings of unbind and bind order. An alias must give back its words even if its
  // source was unbound before it, and must bind even if its source comes after it.
  for (const ORDER& o : {ORDER{0, 0}, ORDER{1, 0}, ORDER{0, 1}, ORDER{1, 1}}) {
    EXPECT_EQ(EachItem(h, 0, o.unbind_backwards), 1);
    EXPECT_EQ(std::memcmp(data, stored.data(), stored.size()), 0) << o.unbind_backwards << o.bind_backwards;
    EXPECT_EQ(EachItem(h, 0, o.unbind_backwards), 1) << "a second unbind changes nothing";
    EXPECT_EQ(std::memcmp(data, stored.data(), stored.size()), 0);
    EXPECT_EQ(EachItem(h, 1, o.bind_backwards), 1);
    // The second pass runs in the opposite order on purpose. If a bound alias wrote its source's
    // link again, the clip would now name the other alias and the checks below would fail.
    EXPECT_EQ(EachItem(h, 1, !o.bind_backwards), 1) << "a second bind is harmless";
    // The picture taken after the load matches only a forward bind, since a backward one leaves
    // the clip linked to the other alias.
    if (!o.bind_backwards) {
      EXPECT_EQ(std::memcmp(data, bound.data(), bound.size()), 0);
    } else {
      EXPECT_EQ(clip->link.get(), alias) << "bound backwards, the first alias binds last";
    }
    EXPECT_EQ(Anim_FindClip(kGroup, kAlias)->events.get(), clip->events.get());
  }
  EXPECT_EQ(Util_UnloadContextByHash(kGroup), 1);
  EXPECT_EQ(heap.Used(), 0u);
}

// An alias header placed before its source binds and unbinds; placed
// between the source's header and its event list it cuts the source's data
// short, and both are refused.
TEST_F(ClipPackage, AnItemsDataEndWhereTheNextItemsDataBegin) {
  std::vector<uint8_t> source, alias;
  ASSERT_TRUE(ClipWriter_Build(Full(), &source));
  ASSERT_TRUE(ClipWriter_BuildAlias(Full(), kClip, &alias));
  const uint32_t header = 60, gap = 64;
  // A stored alias is a bare 60-byte header, which is why it fits into the 64-byte gap made below.
  ASSERT_EQ(alias.size(), header);
  // The source with a gap after its header, its forward pointers moved on.
  std::vector<uint8_t> spread(source.begin(), source.begin() + header);
  spread.resize(header + gap, 0);
  spread.insert(spread.end(), source.begin() + header, source.end());
  // Header words 36 to 56 are measured from the word itself, so moving their targets 64 bytes on
  // adds 64 to each. A word of 0 is a null pointer and stays 0. Pointers inside the moved data
  // travel together with their targets and need no change.
  for (uint32_t at = 36; at < header; at += 4)
    if (Word(spread, at)) SetWord(&spread, at, Word(spread, at) + gap);
  struct CASE {
    const char* what;
    uint32_t source_at, alias_at;
    int ok;
  };
  // In the first case the alias fills bytes 0 to 59 and the source starts at 64. In the second the
  // alias sits at 60, so the source's data are taken to end there, with its event list and keys
  // beyond the end.
  const CASE cases[] = {{"before the source", 64, 0, 1}, {"between header and events", 0, header, 0}};
  for (const CASE& k : cases) {
    std::vector<uint8_t> data(spread.size() + 64, 0);
    std::memcpy(data.data() + k.source_at, spread.data(), spread.size());
    std::memcpy(data.data() + k.alias_at, alias.data(), alias.size());
    WriteBlock("inside.iff", data,
               {Item(kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {k.source_at}),
                Item(kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {k.alias_at})});
    KZSTATICCONTEXT c;
    EXPECT_EQ(Load(&c, "inside.iff"), k.ok) << k.what;
    // The header and its block can still be read after a refused load.
    const uint8_t* block_data = c.header->Block(0)->Address();
    if (k.ok) {
      EXPECT_EQ(Anim_FindClip(0, kAlias)->events.get(), Anim_FindClip(0, kClip)->events.get());
      EXPECT_EQ(EachItem(c.header, 0, 0), 1);
    }
    // The same comparison serves both cases: the bound pair was unbound just above, and the
    // refused pair must leave the block as stored.
    EXPECT_EQ(std::memcmp(block_data, data.data(), data.size()), 0) << k.what;
    c.Unload();
  }
  EXPECT_EQ(heap.Used(), 0u);
}

// The data of an item come from the first block of the clip kind in which
// it has an offset; an alias may borrow from another block, and an item's
// data end only at other items' data in its own block.
TEST_F(ClipPackage, ItemsAreFoundInTheFirstBlockOfTheirKindThatHoldsThem) {
  std::vector<uint8_t> source, alias;
  ASSERT_TRUE(ClipWriter_Build(Full(), &source));
  ASSERT_TRUE(ClipWriter_BuildAlias(Full(), kClip, &alias));
  PACKAGE_DESCRIPTION d;
  d.blocks.resize(3);
  d.blocks[0].allocator_kind = d.blocks[0].data_kind = kTopKind;
  // As large as the real clip but filled with a byte pattern that is no clip, and of another kind.
  // The clip item has an offset here too, so a lookup that ignored the kind would stop at this
  // block.
  d.blocks[0].data.assign(source.size(), 0xEE);
  d.blocks[1].data = alias;
  // The extra 64 bytes make room for the pose table at offset 64 behind the 60-byte alias.
  d.blocks[1].data.resize(alias.size() + 64, 0);
  d.blocks[2].data = source;
  constexpr uint32_t kNone = 0xFFFFFFFFu;
  // One offset for each block, with kNone where the item has nothing. The pose table lies at 8 in
  // block 0 and at 64 in block 1; neither may shorten the clip in block 2.
  d.items = {Item(kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {0, kNone, 0}),
             Item(kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {kNone, 0, kNone}),
             Item(kPoses, ANM_POSE_TABLE_RESOURCE_TYPE, {8, 64, kNone})};
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("blocks.iff", file);
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "blocks.iff"), 1);
  KZPACKAGE_HEADER* h = c.header;
  ANIM_CLIP* clip = Anim_FindClip(kGroup, kClip);
  ASSERT_EQ(reinterpret_cast<uint8_t*>(clip), h->Block(2)->Address()) << "the other kind's block is passed over";
  ANIM_CLIP* borrowed = Anim_FindClip(kGroup, kAlias);
  ASSERT_EQ(reinterpret_cast<uint8_t*>(borrowed), h->Block(1)->Address());
  EXPECT_EQ(borrowed->events.get(), clip->events.get());
  uint32_t size = 0;
  EXPECT_EQ(Anim_FindItemDataInContext(kClip, h, ANM_SINGLE_ACTOR_RESOURCE_TYPE, &size), clip);
  EXPECT_EQ(size, source.size()) << "offsets in other blocks end nothing";
  EXPECT_EQ(Anim_FindItemDataInContext(kAlias, h, ANM_SINGLE_ACTOR_RESOURCE_TYPE, &size), borrowed);
  EXPECT_EQ(size, 64u) << "the pose table's data end the alias's";
  // The right name with the wrong type finds nothing, and the size is set back to 0 instead of
  // keeping the 64 from the call before.
  EXPECT_EQ(Anim_FindItemDataInContext(kAlias, h, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(EachItem(h, 0, 0), 1);
  for (uint32_t b = 1; b < 3; ++b)
    EXPECT_EQ(std::memcmp(h->Block(b)->Address(), d.blocks[b].data.data(), d.blocks[b].data.size()), 0) << b;
  c.Unload();
  EXPECT_EQ(heap.Used(), 0u);
}

namespace loading {
// State for the two callbacks, which take no arguments and so can reach the test only through
// globals. A load_at of -1 matches no poll, so nothing is ever loaded.
int online = 0, polls = 0, load_at = -1;
ClipPackage* fixture = nullptr;
KZSTATICCONTEXT* context = nullptr;
// Whether the lookups should believe that an online game is running.
int32_t Online() { return online; }
// Loading for three polls; the package arrives on the poll load_at.
int32_t Loading() {
  if (polls == load_at) fixture->Load(context, "late.iff");
  // The old count is compared, so polls 0, 1 and 2 say that loading goes on and the fourth says it
  // has ended. The counter therefore stands at 4 when a lookup waits in vain.
  return polls++ < 3;
}
}  // namespace loading

TEST_F(ClipPackage, TheRequiringLookupsWaitOnlyWhileAPackageIsLoading) {
  Write("late.iff", GoodParts());
  const ANIM_CLIP_SERVICES services{&loading::Online, &loading::Loading};
  Anim_SetClipServices(&services);
  KZSTATICCONTEXT c;
  loading::fixture = this;
  loading::context = &c;
  // What the game state is, on which poll the package arrives, and what must follow: whether the
  // clip is found and how many polls the lookup made.
  struct CASE {
    const char* what;
    int online, load_at;
    int found, polls;
  };
  // In the last case poll 0 finds nothing, poll 1 loads the package, and the lookup after it
  // succeeds, so the count stops at 2 although loading would have gone on.
  const CASE cases[] = {
      {"outside an online game nothing waits", 0, 0, 0, 0},
      {"a clip no load brings is null once loading ends", 1, -1, 0, 4},
      {"a clip that arrives during the load is found", 1, 1, 1, 2},
  };
  for (const CASE& k : cases) {
    loading::online = k.online;
    loading::polls = 0;
    loading::load_at = k.load_at;
    ANIM_CLIP* clip = Anim_RequireClip(kGroup, kClip);
    EXPECT_EQ(clip != nullptr, k.found != 0) << k.what;
    EXPECT_EQ(loading::polls, k.polls) << k.what;
    if (clip) {
      EXPECT_NE(clip->word_c & ANIM_CLIP_IN_USE, 0u) << k.what;
      // The package has to go before the next case, which would otherwise find the clip without
      // waiting.
      c.Unload();
    }
  }
  // The online flag is still 1 from the last case, so this lookup waits too; the package arrives
  // on the very first poll.
  loading::polls = 0;
  loading::load_at = 0;
  ANIM_MULTI_CLIP* multi = Anim_RequireMultiClip(kGroup, kMulti);
  ASSERT_NE(multi, nullptr) << "multi-actor clips wait the same way";
  EXPECT_NE(Anim_MultiClipEntries(multi)[1].clip->word_c & ANIM_CLIP_IN_USE, 0u);
  c.Unload();
  // The callbacks read pointers to this fixture and to the local context, both of which end with
  // the test.
  Anim_SetClipServices(nullptr);
  EXPECT_EQ(heap.Used(), 0u);
}

// ------------------------------------------------------------- bad input


void SetFloat(std::vector<uint8_t>* b, uint32_t at, float v) { std::memcpy(b->data() + at, &v, 4); }

// Spoilers of the stored Full() clip (header at 0, event list from 60).
const BAD kBadClips[] = {
    {"no closing event", [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 48) + 48, 7); }},
    {"events past the block", [](std::vector<uint8_t>* b) { SetWord(b, 48, 0x10001); }},
    {"events before the block", [](std::vector<uint8_t>* b) { PointAt(b, 48, 0u - 64u); }},
    {"a payload outside", [](std::vector<uint8_t>* b) { SetWord(b, Target(*b, 48) + 8, 0x7FFF0001u); }},
    {"a chance clip's row cut short by the block's end",
     [](std::vector<uint8_t>* b) {
       // Event entries are 12 bytes with the id at 0, the time at 4 and the payload pointer at 8.
       // The first event gets an id whose payload is checked as a row, and its pointer is then
       // aimed 4 bytes before the block's end.
       SetWord(b, Target(*b, 48), 99);
       PointAt(b, Target(*b, 48) + 8, static_cast<uint32_t>(b->size() - 4));
     }},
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
       // Lengthens the clip from 2 / 30 of a second to a whole one while the curve stays as
       // written, so the curve no longer reaches the clip's end.
       const float longer = 1.0f;
       std::memcpy(b->data() + 32, &longer, 4);
     }},
    {"a link outside", [](std::vector<uint8_t>* b) { SetWord(b, 4, 0x40001); }},
    {"a link to less than a record", [](std::vector<uint8_t>* b) { PointAt(b, 4, static_cast<uint32_t>(b->size() - 4)); }},
    {"a duration of 0", [](std::vector<uint8_t>* b) { SetFloat(b, 32, 0.0f); }},
    {"a negative duration", [](std::vector<uint8_t>* b) { SetFloat(b, 32, -0.5f); }},
    {"an infinite duration", [](std::vector<uint8_t>* b) { SetFloat(b, 32, INFINITY); }},
    {"a time scale of 0", [](std::vector<uint8_t>* b) { SetFloat(b, 28, 0.0f); }},
    {"a time scale that is not a number", [](std::vector<uint8_t>* b) { SetFloat(b, 28, NAN); }},
    {"events out of order", [](std::vector<uint8_t>* b) { SetFloat(b, Target(*b, 48) + 12 + 4, 0.05f); }},
    {"an event time that is not a number", [](std::vector<uint8_t>* b) { SetFloat(b, Target(*b, 48) + 4, NAN); }},
};

// Adds a good stored clip to the package fixture. Tests spoil copies of it, so one kind of damage
// does not carry over into the next case.
struct BadClips : ClipPackage {
  std::vector<uint8_t> stored;
  void SetUp() override {
    // The base must run first, because it registers the handlers that the loads below depend on.
    ClipPackage::SetUp();
    ASSERT_TRUE(ClipWriter_Build(Full(), &stored));
  }
};

TEST_F(BadClips, ADamagedClipIsRefusedWholeAndTheContextStaysUsable) {
  for (const BAD& bad : kBadClips) {
    std::vector<uint8_t> spoilt = stored;
    bad.spoil(&spoilt);
    void* pages = Window_AllocPages(spoilt.size(), 1);
    std::memcpy(pages, spoilt.data(), spoilt.size());
    // The check is first called directly on a lone copy of the bytes, so a failure here points at
    // the check and not at the package code.
    EXPECT_EQ(Anim_CheckClip(pages, spoilt.size()), 0) << bad.what;
    Window_FreePages(pages, spoilt.size());

    PARTS p;
    p.Add(kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE, spoilt);
    Write("bad.iff", p);
    KZSTATICCONTEXT c;
    EXPECT_EQ(Load(&c, "bad.iff"), 0) << bad.what;
    // A refused bind fails the load but leaves the item table and the data in place, so the bytes
    // can be inspected.
    RESOURCE_ITEM* item = Util_FindItemInTable(c.header, kClip, ANM_SINGLE_ACTOR_RESOURCE_TYPE);
    ASSERT_NE(item, nullptr) << bad.what;
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(Util_FindResourceChunk(item, c.header, ANIM_CLIP_DATA_KIND, &size));
    ASSERT_NE(data, nullptr) << bad.what;
    // The comparison is with the bytes handed to the writer, so it covers the load's own attempt:
    // the clip is refused before any pointer in it is converted.
    EXPECT_EQ(std::memcmp(data, spoilt.data(), spoilt.size()), 0) << bad.what << ": nothing written";
    EXPECT_EQ(Anim_GetSingleActorHandler().Bind(item, c.header), 0) << bad.what;
    c.Unload();
  }
  // After the row of refusals the same registry must still load a good package and find its alias.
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
  // A package and the one item in it that must be refused; the name and type pick that item out,
  // since others in the package may be good.
  struct CASE {
    const char* what;
    PARTS parts;
    uint32_t name, type;
  };
  std::vector<CASE> cases;
  {
    std::vector<uint8_t> shared = multi;
    // A multi-clip has a 12-byte header and 16-byte entries that begin with the clip pointer, so
    // 12 + 16 is the second actor's pointer. Aimed at the first actor's clip, it would have the
    // same record converted twice.
    PointAt(&shared, 12 + 16, Target(shared, 12));
    CASE k{"two actors on one clip", {}, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    k.parts.Add(kMulti, k.type, shared);
    cases.push_back(k);
  }
  {
    std::vector<uint8_t> many = multi;
    // At 16 bytes an entry this count comes to exactly 2^32 bytes, which is 0 in 32 bits, so a
    // size worked out in 32 bits would seem to fit the block.
    SetWord(&many, 8, 0x10000000u);
    CASE k{"an actor count past the block", {}, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    k.parts.Add(kMulti, k.type, many);
    cases.push_back(k);
  }
  {
    std::vector<uint8_t> spoilt = multi;
    const uint32_t second = Target(spoilt, 12 + 16);
    // Offset 48 of the clip points at its event list, and the closing entry lies 4 * 12 = 48 bytes
    // into that. Giving it an ordinary id leaves the list without an end. The first actor stays
    // good, so the check has to reach the second.
    SetWord(&spoilt, Target(spoilt, second + 48) + 48, 7);
    CASE k{"a damaged second actor", {}, kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    k.parts.Add(kMulti, k.type, spoilt);
    cases.push_back(k);
  }
  {
    CASE k{"an alias whose source is missing", {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    // No item of this package is called 0x777.
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), 0x777u, &b));
    k.parts.Add(kAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"an alias of another layout", {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_Build(Full(), &b));
    k.parts.Add(kClip, k.type, b);
    CLIP_DESCRIPTION more = Full();
    // The alias borrows the source's key data, which its own header must describe; a header marked
    // compact does not match data written without that setting.
    more.compact = 1;
    EXPECT_TRUE(ClipWriter_BuildAlias(more, kClip, &b));
    k.parts.Add(kAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"an alias of an alias", {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    // The two aliases name each other, so following sources would go round for ever and no real
    // data are ever reached.
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kAlias + 1, &b));
    k.parts.Add(kAlias, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kAlias, &b));
    k.parts.Add(kAlias + 1, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"an alias of a bound alias", {}, kAlias + 1, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_Build(Full(), &b));
    k.parts.Add(kClip, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kClip, &b));
    k.parts.Add(kAlias, k.type, b);
    // This one's source is an alias that can itself be bound to the clip, so its pointers may look
    // usable; being an alias still rules it out as a source.
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kAlias, &b));
    k.parts.Add(kAlias + 1, k.type, b);
    cases.push_back(k);
  }
  // Stored alias words the bind would write over and the unbind could not
  // give back, and a source link that is not free.
  struct WORD_CASE {
    const char* what;
    int in_source;
    uint32_t at, value;
  };
  // A bind fills in the link at 4, the gaps at 36, the named channels at 52 and the curves at 56,
  // so in an alias these must be stored as 0. In the last case the word 1 is a pointer to its own
  // field: it stays inside the block but is not null, so the source's link is taken.
  const WORD_CASE words[] = {
      {"an alias with a link of its own", 0, 4, 0x41u},
      {"an alias with key gaps of its own", 0, 36, 0x41u},
      {"an alias with a named-channel word", 0, 52, 0x41u},
      {"an alias with a curve word", 0, 56, 0x41u},
      {"an alias whose source has a stored link", 1, 4, 1u},
  };
  for (const WORD_CASE& w : words) {
    CASE k{w.what, {}, kAlias, ANM_SINGLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_Build(Full(), &b));
    if (w.in_source) SetWord(&b, w.at, w.value);
    k.parts.Add(kClip, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildAlias(Full(), kClip, &b));
    if (!w.in_source) SetWord(&b, w.at, w.value);
    k.parts.Add(kAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"a multi alias with data in its second record", {}, kMultiAlias, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_BuildMulti({Full(), Full()}, &b));
    k.parts.Add(kMulti, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildMultiAlias({Full(), Full()}, kMulti, &b));
    // Writes to offset 40, the key-pose word, of the second actor's record, so the records behind
    // the first have to be looked at too.
    SetWord(&b, Target(b, 12 + 16) + 40, kMulti);
    k.parts.Add(kMultiAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"a multi alias with a link", {}, kMultiAlias, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_BuildMulti({Full()}, &b));
    k.parts.Add(kMulti, k.type, b);
    EXPECT_TRUE(ClipWriter_BuildMultiAlias({Full()}, kMulti, &b));
    // Aims the multi-clip's link at the start of its own block, which is a place inside the block
    // but not null.
    PointAt(&b, 4, 0);
    k.parts.Add(kMultiAlias, k.type, b);
    cases.push_back(k);
  }
  {
    CASE k{"a multi alias with more actors than its source", {}, kMultiAlias, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE};
    EXPECT_TRUE(ClipWriter_BuildMulti({Full()}, &b));
    k.parts.Add(kMulti, k.type, b);
    // The second actor would have no counterpart in the source to borrow from.
    EXPECT_TRUE(ClipWriter_BuildMultiAlias({Full(), Full()}, kMulti, &b));
    k.parts.Add(kMultiAlias, k.type, b);
    cases.push_back(k);
  }
  for (const CASE& k : cases) {
    Write("bad.iff", k.parts);
    KZSTATICCONTEXT c;
    EXPECT_EQ(Load(&c, "bad.iff"), 0) << k.what;
    RESOURCE_ITEM* item = Util_FindItemInTable(c.header, k.name, k.type);
    ASSERT_NE(item, nullptr) << k.what;
    // The cast gives both arms of the conditional the common base pointer type.
    KZRESOURCEHANDLER* handler = k.type == ANM_SINGLE_ACTOR_RESOURCE_TYPE
                                     ? static_cast<KZRESOURCEHANDLER*>(&Anim_GetSingleActorHandler())
                                     : &Anim_GetMultipleActorHandler();
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(Util_FindResourceChunk(item, c.header, ANIM_CLIP_DATA_KIND, &size));
    // Copied after the failed load, so the comparison below is about the direct bind that follows.
    const std::vector<uint8_t> before(data, data + size);
    EXPECT_EQ(handler->Bind(item, c.header), 0) << k.what;
    EXPECT_EQ(std::memcmp(data, before.data(), size), 0) << k.what << ": nothing written";
    c.Unload();
  }
  EXPECT_EQ(heap.Used(), 0u);
}

// Describes a small graph in which the five list counts are 1 to 5, all different, so that one
// list's size cannot pass for another's. Transition lists 0 and 9 hold entries and those between
// them stay empty.
GRAPH_DESCRIPTION Graph() {
  GRAPH_DESCRIPTION g;
  g.nodes = {{0x55u, 0}, {0x66u, 1}};
  for (uint32_t i = 0; i < 5; ++i) g.list_counts[i] = i + 1;
  g.transition_counts[0] = 2;
  g.transition_counts[9] = 1;
  return g;
}

TEST(AnimGraphCheck, AGraphPassesOnlyWhenEveryListAndPointerWordFitsItsBlock) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(GraphWriter_Build(Graph(), &good));
  // Copies the bytes into pages of their own, runs the check on them and compares them afterwards.
  // The check must not convert pointers as the fix-up does.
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
  EXPECT_EQ(check(empty), 1);
  // Read from the good graph, so the cases below follow the writer if it moves these lists.
  const uint32_t nodes = Target(good, 68), list_b = Target(good, 72);
  struct CASE {
    const char* what;
    uint32_t at, value;  // a word to write
    int32_t ok;
  };
  // A stored pointer is the distance from its own field plus 1, with 0 as null, so the word 1
  // points at the field itself. The list B word works out to 9 bytes before the block's start. The
  // count at 28 + 36 belongs to transition list 9. A null pointer fails where the list has
  // entries, and an empty list's pointer must still lie inside the block.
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
    // Each case starts from the good graph, so just one word is wrong at a time.
    std::vector<uint8_t> b = good;
    SetWord(&b, k.at, k.value);
    EXPECT_EQ(check(b), k.ok) << k.what;
  }
  // The fixed header is longer than 100 bytes, so the check has to compare the size with it before
  // reading any count or pointer.
  std::vector<uint8_t> short_block(good.begin(), good.begin() + 100);
  EXPECT_EQ(check(short_block), 0) << "a header cut short";
}

}  // namespace anim_clip_test
