// Menu layouts as the writer stores them, loaded through the layout handler:
// fix-up and its refusals, binding (scenes, nested layouts, ranges, times),
// the item operations, segments and the clock.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "render/resource/texture.h"
#include "render/scene/scene_instance.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "engine/diag/assert.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"

namespace menu_layout_test {

using namespace layout_writer;

// Builds a package in memory from the front end's layouts and the test's own, loads it under one
// context hash and checks the layout functions on the loaded records. The fixture does this afresh
// for each of its tests. Teardown empties the list of animated layouts first, because that list
// holds pointers to layouts of the context it then unloads. Most tests fetch a layout by its name
// hash, bind it and act on items found in its tree, so they change the loaded records in place.
// Texture slots, the warning handler and the hit rectangles live outside the fixture, and the
// tests that touch them put them back.
constexpr uint32_t kContext = "MENU_LAYOUT_TEST"_kzhash;
// Item, segment and target names are narrow literals while layout and scene names are UTF-16, so
// the literal's type picks the hash function.
uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// Layouts of the test's own, beside the front end's: scene items with and
// without a scene, a looping item and a layout with an inline container.
std::vector<NAMED_LAYOUT> TestLayouts() {
  std::vector<NAMED_LAYOUT> out;
  LAYOUT items;
  // Binding finds no scene of this name, which gives the tests an item that is in the tree but has
  // nothing to play.
  items.items.push_back(Scene(H("MISSING"), u"no_such_scene", 1, 0.0f, 1.0f));
  // Play mode 3 over the range 0 to 2 with marks at 0.5 and 1.0, so every phase has a stretch of
  // time or an end point of its own.
  ITEM loop = Scene(H("LOOP"), u"mm_backdrop", 3, 0.0f, 2.0f);
  loop.mark_a = 0.5f;
  loop.mark_b = 1.0f;
  items.items.push_back(loop);
  ITEM wrap = Scene(H("WRAP"), u"mm_button1", 2, 0.0f, 1.0f);
  // Mark A lies away from the range start so that a start at the mark can be told from a start at
  // 0.
  wrap.mark_a = 0.25f;
  items.items.push_back(wrap);
  // The end frame -5 and the second mark -1 are negative on purpose: applied to an item, both have
  // to come out as 0 seconds.
  items.items.push_back(Segment(H("ZERO"), 0, -5, 0, -1, 1));
  // Frames 30 to 120 with marks at 60 and 90, which at 60 frames a second is 0.5 to 2.0 seconds
  // with marks at 1.0 and 1.5, in play mode 3 at rate 2.
  items.items.push_back(Segment(H("LOOPING"), 30, 120, 60, 90, 3, 2.0f));
  // An inline item carries its layout inside itself instead of naming another one, so INNER must
  // be found by a search that starts at the outer layout.
  ITEM inline_item;
  inline_item.kind = MENU_ITEM_INLINE;
  inline_item.name_hash = H("INLINE");
  LAYOUT inner;
  inner.items.push_back(Scene(H("INNER"), u"mm_button2", 1, 0.0f, 1.0f));
  inline_item.inner.push_back(inner);
  items.items.push_back(inline_item);
  out.push_back({u"test_items", items});
  // Two layouts that nest each other.
  LAYOUT a, b;
  a.items.push_back(Nested(H("TO_B"), u"cycle_b"));
  b.items.push_back(Nested(H("TO_A"), u"cycle_a"));
  // Gives a search something to find beyond the first link of the cycle.
  b.items.push_back(Scene(H("IN_B"), u"mm_button3", 1, 0.0f, 1.0f));
  out.push_back({u"cycle_a", a});
  out.push_back({u"cycle_b", b});
  return out;
}

int AddTestLayouts(PACKAGE_DESCRIPTION* d) {
  // The index the new block will have: it is taken before the block is pushed at the end, and the
  // offsets below rely on nothing else being added in between.
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  // Each layout starts at a multiple of 16 within the block: after one that ends at byte 100,
  // zeros are added and the next starts at 112.
  for (const NAMED_LAYOUT& l : TestLayouts()) {
    while (b.data.size() % 16) b.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = H(l.name.c_str());
    item.type_hash = LAYOUT_RESOURCE_TYPE;
    // One offset for each block up to this one, all marked as absent; only the last is then filled
    // in. With two blocks already there the list becomes absent, absent, offset.
    item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    // Has to be read after the padding and before the bytes are appended, when the size of the
    // data is the start of this layout.
    item.offsets[block] = static_cast<uint32_t>(b.data.size());
    d->items.push_back(item);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    b.data.insert(b.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(b);
  return 1;
}

// Holds one loaded package with everything the load was given. The process is zeroed for each test
// and gets only its frame length set.
class MenuLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a single test, so handlers and contexts of an earlier one must go
    // before new ones are registered.
    test_support::ResetResourceRegistry();
    // Both handlers have to be registered before the load, because it is during the load that the
    // stored layouts are fixed up.
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    // A fatal failure in here skips the test body, but TearDown still runs.
    ASSERT_EQ(LayoutWriter_AddFrontEnd(&d), 1);
    AddTestLayouts(&d);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("layouts.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "layouts.iff", &heap, &work), 1);
    // Each clock step of a test is one sixtieth of a second, so 60 syncs make one second at rate
    // 1.
    process.frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    VelkoMenu_ClearAnimatedLayouts();
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  // Returns the loaded record itself and not a copy: two calls with one name give the same
  // pointer, and a change made through it stays until the context is unloaded.
  MENU_LAYOUT* Layout(const char16_t* name) {
    return static_cast<MENU_LAYOUT*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, kContext, H(name), LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  }
  // Binds with the kContext scenes and no binding tables. A reset of 1 restarts times and ranges,
  // 0 keeps them. The fatal assertions need a function that returns void, so a missing layout is
  // only recorded here and some callers assert on the result again.
  MENU_LAYOUT* Bound(const char16_t* name, int32_t reset = 1) {
    MENU_LAYOUT* l = Layout(name);
    EXPECT_NE(l, nullptr);
    VelkoMenu_BindLayoutElements(l, nullptr, reset, kContext);
    return l;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  // Declared after the heap and the work buffer that the load is given, so it is destroyed before
  // them.
  KZSTATICCONTEXT context;
  MENU_PROCESS process = {};
};

TEST_F(MenuLayout, TheWritersLayoutsBindAndUnbindByteForByte) {
  for (const NAMED_LAYOUT& l : LayoutWriter_FrontEndLayouts()) {
    SCOPED_TRACE(testing::Message() << "layout " << H(l.name.c_str()));
    // The layout is built a second time as the reference, which relies on the writer giving the
    // same bytes for the same layout.
    const std::vector<uint8_t> stored = LayoutWriter_Build(l.layout);
    KZRESOURCECONTEXT* holder = nullptr;
    RESOURCE_ITEM* item = Util_FindResourceItem(kContext, H(l.name.c_str()), LAYOUT_RESOURCE_TYPE, &holder);
    ASSERT_NE(item, nullptr);
    // The bytes and the layout are two views of one block of memory, so each bind or unbind below
    // shows through both.
    auto* data = static_cast<uint8_t*>(holder->GetData(item, KZRESOURCE_DATA_KIND, 0, nullptr, 0));
    auto* layout = reinterpret_cast<MENU_LAYOUT*>(data);
    EXPECT_EQ(layout->package_word, kContext);
    ASSERT_TRUE(layout->first_item);
    EXPECT_TRUE(Window_Contains(layout->first_item.get(), sizeof(MENU_ITEM)));
    EXPECT_NE(std::memcmp(data, stored.data(), stored.size()), 0) << "fixed up";
    LAYOUT_RESOURCE_HANDLER handler(LAYOUT_RESOURCE_TYPE);
    EXPECT_EQ(handler.Unbind(item, holder->header), 1);
    EXPECT_EQ(std::memcmp(data, stored.data(), stored.size()), 0) << "back to the stored bytes";
    // Must come while the layout is in its stored form: a return of 0 says that this call left the
    // fix-up to the next one.
    EXPECT_EQ(handler.Bind(item, holder->header), 0) << "only the bind with the context fixes up";
    EXPECT_EQ(handler.BindWithCallback(item, holder->header, holder, nullptr, nullptr), 1);
    // Read through the link that was just fixed up again, which shows that the second bind works
    // like the first.
    EXPECT_EQ(layout->first_item.get()->kind, l.layout.items[0].kind);
  }
}

// Each damage of a stored layout is refused whole, nothing written.
TEST_F(MenuLayout, ADamagedLayoutIsRefusedWholeWithNothingWritten) {
  // The cases below need this seed's layout: a scene item with parts and callbacks comes first,
  // and a second item follows directly behind it.
  const std::vector<uint8_t> good = LayoutWriter_FuzzSeeds().back();
  const uint32_t first = offsetof(MENU_LAYOUT, first_item);
  const uint32_t item0 = sizeof(MENU_LAYOUT);  // the scene item with parts and callbacks
  const uint32_t item1 = item0 + sizeof(MENU_SCENE_ITEM);
  // Reads a stored word through a copy, since the bytes of a vector are not MENU_LAYOUT objects.
  const auto word = [&](uint32_t at) {
    uint32_t v;
    std::memcpy(&v, good.data() + at, 4);
    return v;
  };
  // Links are stored relative to their own field, and zero means no link. One minus the offset of
  // the parts field therefore leads from that field back to the start of its item, so the parts
  // would lie over the records. Links that go backwards are unsigned values that wrap around.
  const struct {
    const char* what;
    // Byte offset into the seed at which the four bytes of the value are written.
    uint32_t at;
    uint32_t value;
  } cases[] = {
      {"first item past the end", first, static_cast<uint32_t>(good.size())},
      {"first item misaligned", first, word(first) + 1},
      {"item kind 8", item0 + offsetof(MENU_ITEM, kind), 8},
      {"record size of another kind", item0 + offsetof(MENU_ITEM, size), sizeof(MENU_RECTANGLE_ITEM)},
      {"next item back at itself", item0 + offsetof(MENU_ITEM, next), 1},
      {"next item back at the container", item1 + offsetof(MENU_ITEM, next), 1u - item1},
      {"part count over the limit", item0 + offsetof(MENU_SCENE_ITEM, part_count), MENU_LAYOUT_ARRAY_LIMIT + 1},
      {"parts past the end", item0 + offsetof(MENU_SCENE_ITEM, part_count), 4000},
      {"parts without their array", item0 + offsetof(MENU_SCENE_ITEM, parts), 0},
      {"parts over the records", item0 + offsetof(MENU_SCENE_ITEM, parts), 1u - static_cast<uint32_t>(offsetof(MENU_SCENE_ITEM, parts))},
      {"callbacks with no count", item0 + offsetof(MENU_SCENE_ITEM, callback_count), 0},
      {"scene name outside", item0 + offsetof(MENU_SCENE_ITEM, scene_name), 0x80000000u},
      {"a bound scene stored", item0 + offsetof(MENU_SCENE_ITEM, scene), 64},
      {"a run-time word stored", offsetof(MENU_LAYOUT, root), 64},
      {"a part's run-time target stored",
       item0 + static_cast<uint32_t>(offsetof(MENU_SCENE_ITEM, parts)) +
           word(item0 + static_cast<uint32_t>(offsetof(MENU_SCENE_ITEM, parts))) +
           static_cast<uint32_t>(offsetof(MENU_NODE_OFFSET, node)),
       64},
      {"a callback's run-time channel stored",
       item0 + static_cast<uint32_t>(offsetof(MENU_SCENE_ITEM, callbacks)) +
           word(item0 + static_cast<uint32_t>(offsetof(MENU_SCENE_ITEM, callbacks))) +
           static_cast<uint32_t>(offsetof(MENU_CALLBACK_ENTRY, channel)),
       64},
  };
  const uint64_t pages = KZWINDOW_GRANULE;
  // The fix-up runs on window memory, as loaded layouts do, while the vectors remain untouched
  // copies to compare with.
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  ASSERT_NE(blob, nullptr);
  std::memcpy(blob, good.data(), good.size());
  // The undamaged seed has to pass first, otherwise a refusal below could have another cause than
  // the damage. Undoing it must give the stored bytes back.
  ASSERT_EQ(VelkoMenu_FixUpLayout(blob, good.size(), 1), 1) << "the seed itself is good";
  VelkoMenu_UndoLayout(reinterpret_cast<MENU_LAYOUT*>(blob));
  ASSERT_EQ(std::memcmp(blob, good.data(), good.size()), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the good bytes each time, so that a case holds exactly one damage and nothing of
    // the case before.
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + c.at, &c.value, 4);
    std::memcpy(blob, bad.data(), bad.size());
    EXPECT_EQ(VelkoMenu_FixUpLayout(blob, bad.size(), 1), 0);
    EXPECT_EQ(std::memcmp(blob, bad.data(), bad.size()), 0);
  }
  // A name that never ends inside the block.
  std::vector<uint8_t> cut = good;
  while (cut.size() > good.size() - 4 && cut.back() == 0) cut.pop_back();
  // At most four zero bytes were taken off the end. The block still holds older bytes behind the
  // cut, so the refusal has to come from the size that is passed and not from what follows in
  // memory.
  std::memcpy(blob, cut.data(), cut.size());
  EXPECT_EQ(VelkoMenu_FixUpLayout(blob, cut.size(), 1), 0) << "the last name's end cut off";
  // Too short to hold the layout's own fields, so it must be refused whatever the bytes are.
  EXPECT_EQ(VelkoMenu_FixUpLayout(blob, sizeof(MENU_LAYOUT) - 4, 1), 0) << "shorter than a layout";
  Window_FreePages(blob, pages);
}

TEST_F(MenuLayout, BindingResolvesScenesNestedLayoutsAndRanges) {
  MENU_LAYOUT* menu = Bound(u"mainmenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->tag, MENU_LAYOUT_SHOWN);
  EXPECT_TRUE(VelkoMenu_IsLayoutBound(menu));
  MENU_SCENE_ITEM* button = VelkoMenu_FindItem(menu, H("BUTTON2"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(VelkoMenu_GetItemScene(button), nullptr);
  // The bound scene is checked by the hash of its UTF-16 name, the name the item stores.
  EXPECT_EQ(VelkoMenu_GetItemScene(button)->name_hash, H(u"mm_button2"));
  EXPECT_TRUE(button->flags & MENU_ITEM_VISIBLE);
  EXPECT_FLOAT_EQ(button->range_end, 1.0f);
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemPlacement(menu, H("BUTTON2"))[1], 0.0f);
  EXPECT_EQ(VelkoMenu_FindItem(menu, H("LIST")), nullptr) << "a rectangle is not a scene item";
  EXPECT_NE(VelkoMenu_FirstItemOfKind(menu, MENU_ITEM_RECTANGLE), nullptr);
  EXPECT_EQ(VelkoMenu_FindSegment(menu, H("HIGHLIGHT_ON"))->end_frame, 30);

  // The nested legend: bound, named, shown, and its item found through it;
  // its stored range is negative, so it takes the scene's.
  MENU_NESTED_ITEM* nested = VelkoMenu_FindNestedLayout(menu, u"legend");
  ASSERT_NE(nested, nullptr);
  MENU_LAYOUT* legend = nested->layout.get();
  // The nested item points at the same record that a look-up by name gives, so switching it off
  // below acts on the layout itself.
  ASSERT_EQ(legend, Layout(u"legend"));
  EXPECT_EQ(legend->tag, MENU_LAYOUT_SHOWN);
  EXPECT_EQ(legend->name_hash, H(u"legend"));
  MENU_SCENE_ITEM* entry = VelkoMenu_FindItem(menu, H("LEGEND"));
  ASSERT_NE(entry, nullptr);
  EXPECT_FLOAT_EQ(entry->range_start, 0.0f);
  EXPECT_FLOAT_EQ(entry->range_end, 0.5f);
  // A name that is only the beginning of a layout's name must not match.
  EXPECT_EQ(VelkoMenu_FindNestedLayout(menu, u"legen"), nullptr);

  // Switched off: unfound, and rebinding the parent leaves it off.
  VelkoMenu_SetLayoutEnabled(legend, 0);
  EXPECT_EQ(VelkoMenu_FindItem(menu, H("LEGEND")), nullptr);
  VelkoMenu_BindLayoutElements(menu, nullptr, 1, kContext);
  EXPECT_EQ(legend->tag, MENU_LAYOUT_OFF);
  EXPECT_EQ(VelkoMenu_FindItem(menu, H("LEGEND")), nullptr);
  VelkoMenu_SetLayoutEnabled(legend, 1);
  // Switching the layout on again needs no new bind: the search returns the same item as before.
  EXPECT_EQ(VelkoMenu_FindItem(menu, H("LEGEND")), entry);
}

TEST_F(MenuLayout, RebindingWithoutTheResetKeepsTimesAndRanges) {
  MENU_LAYOUT* menu = Bound(u"mainmenu");
  MENU_SCENE_ITEM* button = VelkoMenu_FindItem(menu, H("BUTTON1"));
  ASSERT_NE(button, nullptr);
  // Moves the range to 0.5 to 1.0, so that a range start kept by the bind can be told from one at
  // 0.
  VelkoMenu_PlayItemSegmentByHash(menu, H("BUTTON1"), H("HIGHLIGHT_OFF"));
  // Inside the segment's range and not at its start, so a restart would show.
  VelkoMenu_SetItemTime(button, 0.75f);
  VelkoMenu_BindLayoutElements(menu, nullptr, 0, kContext);
  EXPECT_FLOAT_EQ(button->time, 0.75f);
  EXPECT_FLOAT_EQ(button->range_start, 0.5f);
  EXPECT_FLOAT_EQ(button->range_end, 1.0f);
  VelkoMenu_BindLayoutElements(menu, nullptr, 1, kContext);
  EXPECT_FLOAT_EQ(button->time, 0.0f) << "the reset starts it again";
  EXPECT_FLOAT_EQ(button->range_end, 1.0f);
}

TEST_F(MenuLayout, AnItemWithoutASceneStaysHiddenAndAMissingItemCountsAsFinished) {
  MENU_LAYOUT* items = Bound(u"test_items");
  MENU_SCENE_ITEM* missing = VelkoMenu_FindItem(items, H("MISSING"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(VelkoMenu_GetItemScene(missing), nullptr);
  EXPECT_FALSE(missing->flags & MENU_ITEM_VISIBLE) << "stored visible, unbound hidden";
  // A request to show the item has no effect while it has no scene, and the time set next is
  // dropped in the same way.
  VelkoMenu_SetItemVisible(missing, 1);
  EXPECT_FALSE(missing->flags & MENU_ITEM_VISIBLE);
  VelkoMenu_SetItemTime(missing, 0.5f);
  EXPECT_EQ(VelkoMenu_GetItemTime(missing), 0.0f);
  MENU_SCENE_ITEM* loop = VelkoMenu_FindItem(items, H("LOOP"));
  // The same request on an item that has a scene works in both directions.
  VelkoMenu_SetItemVisibleByHash(items, H("LOOP"), 0);
  EXPECT_FALSE(loop->flags & MENU_ITEM_VISIBLE);
  VelkoMenu_SetItemVisibleByHash(items, H("LOOP"), 1);
  EXPECT_TRUE(loop->flags & MENU_ITEM_VISIBLE);

  // Phase 3 is the finished one, so code that waits for an item to finish does not wait for ever
  // on one that is not there.
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(items, H("NOT_THERE")), 3);
  EXPECT_EQ(VelkoMenu_GetItemTimeByHash(items, H("NOT_THERE")), 0.0f);
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(items, H("ZERO")), 3) << "a segment is not a scene item";
  EXPECT_EQ(VelkoMenu_FindItem(nullptr, H("LOOP")), nullptr);
  // Checks only that a null layout is accepted and the call returns.
  VelkoMenu_SetLayoutEnabled(nullptr, 1);
}

TEST_F(MenuLayout, PhasesFollowTimesByPlayMode) {
  MENU_LAYOUT* items = Bound(u"test_items");
  MENU_SCENE_ITEM* loop = VelkoMenu_FindItem(items, H("LOOP"));  // mode 3, marks 0.5 and 1, end 2
  MENU_SCENE_ITEM* once = VelkoMenu_FindItem(items, H("INNER"));  // mode 1, end 1
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(once, nullptr) << "found in the inline container";
  // In mode 3 both marks belong to phase 1: 0.5 and 1.0 give 1, 1.5 gives 2 and the end at 2.0
  // gives 3. Mode 1 knows only 0 before its end and 3 from there on.
  const struct {
    MENU_SCENE_ITEM* item;
    float t;
    int32_t phase;
  } cases[] = {{loop, 0.25f, 0}, {loop, 0.5f, 1}, {loop, 1.0f, 1}, {loop, 1.5f, 2}, {loop, 2.0f, 3},
               {once, 0.5f, 0},  {once, 1.0f, 3}, {once, 3.0f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    VelkoMenu_SetItemTime(c.item, c.t);
    EXPECT_EQ(VelkoMenu_GetItemPhase(c.item), c.phase);
    // The time is not held to the range: 3.0 on the item that ends at 1.0 reaches its scene as
    // 3.0.
    EXPECT_FLOAT_EQ(VelkoMenu_GetItemScene(c.item)->time, c.t) << "the scene is re-timed";
  }
  // Setting a phase sets the stored time only.
  VelkoMenu_SetItemPhase(loop, 2);
  EXPECT_FLOAT_EQ(loop->time, 1.0f);
  // For the mode 1 item phase 1 puts the time at 1.0, which is its end, and so it reads back as
  // phase 3.
  VelkoMenu_SetItemPhase(once, 1);
  EXPECT_FLOAT_EQ(once->time, 1.0f);
  EXPECT_EQ(VelkoMenu_GetItemPhase(once), 3);
  // Acts on the whole tree, the inline container's items included.
  VelkoMenu_SetTreePhase(items, 0);
  EXPECT_FLOAT_EQ(loop->time, 0.0f);
  EXPECT_FLOAT_EQ(once->time, 0.0f);
  EXPECT_TRUE(VelkoMenu_IsTreeAnimating(items));
  // The item without a scene is part of this tree and does not count as finished here.
  EXPECT_FALSE(VelkoMenu_IsAnyItemFinished(items));
  VelkoMenu_FinishTree(items);
  EXPECT_FLOAT_EQ(loop->time, 1.0f) << "mode 3 finishes at mark B";
  // SetItemTime with the same 1.0 gave phase 1 above, so the time alone does not decide the phase.
  EXPECT_EQ(VelkoMenu_GetItemPhase(loop), 2);
  EXPECT_EQ(VelkoMenu_GetItemPhase(once), 3);
  EXPECT_TRUE(VelkoMenu_IsAnyItemFinished(items));
  // Goes further than finishing the tree: the item leaves its loop through play mode 4 and stands
  // at the end of its range, 2.0, instead of at mark B.
  VelkoMenu_FinishItemByHash(items, H("LOOP"));
  EXPECT_EQ(VelkoMenu_GetItemPlayMode(loop), 4u);
  EXPECT_FLOAT_EQ(loop->time, 2.0f);
  EXPECT_EQ(VelkoMenu_GetItemPhase(loop), 3);
}

TEST_F(MenuLayout, SegmentsSetRangesInFramesAndZeroFramesGiveZero) {
  MENU_LAYOUT* items = Bound(u"test_items");
  MENU_SCENE_ITEM* once = VelkoMenu_FindItem(items, H("INNER"));
  VelkoMenu_SetItemTime(once, 0.5f);
  // Copies the whole segment to the item: range, marks, play mode and rate, with frames turned
  // into seconds, so 30 becomes 0.5 and 120 becomes 2.0. The item also starts again at phase 0.
  VelkoMenu_ApplyItemSegment(items, once, H("LOOPING"));
  EXPECT_EQ(VelkoMenu_GetItemPlayMode(once), 3u);
  EXPECT_FLOAT_EQ(once->range_start, 30 * 0.016666668f);
  EXPECT_FLOAT_EQ(once->range_end, 120 * 0.016666668f);
  EXPECT_FLOAT_EQ(once->mark_a, 1.0f);
  EXPECT_FLOAT_EQ(once->mark_b, 1.5f);
  EXPECT_FLOAT_EQ(once->rate, 2.0f);
  EXPECT_FLOAT_EQ(once->time, once->range_start);
  EXPECT_EQ(VelkoMenu_GetItemPhase(once), 0);
  // The negative end and mark of this segment become exactly 0, not a small negative time.
  VelkoMenu_PlayItemSegmentByHash(items, H("INNER"), H("ZERO"));
  EXPECT_EQ(once->range_start, 0.0f);
  EXPECT_EQ(once->range_end, 0.0f);
  EXPECT_EQ(once->mark_b, 0.0f);
  // ZERO was applied last and has play mode 1, so that is the value an unknown name must leave
  // standing.
  VelkoMenu_PlayItemSegmentByHash(items, H("INNER"), H("NO_SEGMENT"));
  EXPECT_EQ(VelkoMenu_GetItemPlayMode(once), 1u) << "an unknown segment changes nothing";
  EXPECT_EQ(VelkoMenu_FramesToSeconds(0), 0.0f);
  EXPECT_EQ(VelkoMenu_FramesToSeconds(-3), 0.0f);
  EXPECT_EQ(VelkoMenu_SecondsToFrames(-1.0f), 0);
  // 0.999 seconds is 59.94 frames, and the fraction is cut off, not rounded up to 60. Negative
  // seconds give frame 0.
  EXPECT_EQ(VelkoMenu_SecondsToFrames(0.999f), 59);
}

// The clock: mode 3 loops between its marks until its phase moves on,
// mode 2 wraps, mode 1 stops finished; the layout is finished once no item
// animates.
TEST_F(MenuLayout, TheClockLoopsWrapsAndFinishesItems) {
  MENU_LAYOUT* items = Bound(u"test_items");
  MENU_SCENE_ITEM* loop = VelkoMenu_FindItem(items, H("LOOP"));
  MENU_SCENE_ITEM* wrap = VelkoMenu_FindItem(items, H("WRAP"));
  MENU_SCENE_ITEM* once = VelkoMenu_FindItem(items, H("INNER"));
  EXPECT_FLOAT_EQ(wrap->time, 0.25f) << "mode 2 starts at mark A";
  // The first of 150 steps, taken by itself to see the layout while its items are still playing
  // in.
  VelkoMenu_SyncItemClock(items, &process);
  EXPECT_FALSE(VelkoMenu_IsLayoutFinished(items)) << "items still play in";
  // 150 steps are 2.5 seconds, enough for the mode 1 item to pass its end at 1.0 and for the loop
  // to have passed 2.0 had it not been held between its marks.
  for (int i = 1; i < 150; ++i) VelkoMenu_SyncItemClock(items, &process);
  EXPECT_EQ(VelkoMenu_GetItemPhase(loop), 1);
  EXPECT_GE(loop->time, 0.5f);
  // Allows for one step of 1/60 second beyond mark B.
  EXPECT_LE(loop->time, 1.0f + 1.0f / 60.0f) << "held between the marks";
  EXPECT_EQ(VelkoMenu_GetItemPhase(once), 3);
  EXPECT_FLOAT_EQ(once->time, 1.0f);
  EXPECT_LT(wrap->time, 1.0f);
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemScene(wrap)->time, wrap->time);
  EXPECT_TRUE(VelkoMenu_IsLayoutFinished(items)) << "a loop inside its marks and an unbound item hold nothing back";
  VelkoMenu_SetItemPhase(loop, 2);
  // From mark B at 1.0 the end at 2.0 is one second away, and 90 steps are 1.5 seconds. The time
  // must stop at exactly 2.0 and not run on to 2.5.
  for (int i = 0; i < 90; ++i) VelkoMenu_SyncItemClock(items, &process);
  EXPECT_EQ(VelkoMenu_GetItemPhase(loop), 3) << "out of the loop it runs to the end";
  EXPECT_FLOAT_EQ(loop->time, 2.0f);
}

TEST_F(MenuLayout, ANestedReferenceBackUpTheTreeIsLeftUnbound) {
  MENU_LAYOUT* a = Bound(u"cycle_a");
  MENU_NESTED_ITEM* to_b = VelkoMenu_FindNestedLayout(a, u"cycle_b");
  ASSERT_NE(to_b, nullptr);
  ASSERT_EQ(to_b->layout.get(), Layout(u"cycle_b"));
  // The item that names cycle_a is still found by its name within cycle_b; only its link stays
  // null, which keeps the tree finite for every walk.
  EXPECT_EQ(VelkoMenu_FindNestedLayout(a, u"cycle_a")->layout.get(), nullptr) << "the way back to the root";
  EXPECT_NE(VelkoMenu_FindItem(a, H("IN_B")), nullptr);
  EXPECT_EQ(VelkoMenu_FindItem(a, H("NOWHERE")), nullptr) << "a search ends";
}

TEST_F(MenuLayout, TheTreeIsWalkedDepthFirstByKind) {
  MENU_LAYOUT* menu = Bound(u"mainmenu");
  MENU_ITEM_ITERATOR it;
  std::vector<uint32_t> scenes;
  // The walk goes into a nested layout where its item stands, so LEGEND comes up although it
  // belongs to another layout.
  for (MENU_ITEM* i = VelkoMenu_StartItemIteration(&it, menu, MENU_ITEM_SCENE); i; i = VelkoMenu_NextItemInTree(&it))
    scenes.push_back(i->name_hash);
  EXPECT_EQ(scenes, (std::vector<uint32_t>{H("BACKDROP"), H("BUTTON1"), H("BUTTON2"), H("BUTTON3"), H("LEGEND")}));
  int32_t all = 0;
  // A kind of -1 takes items of every kind, and starting the iteration again reuses the same
  // iterator.
  for (MENU_ITEM* i = VelkoMenu_StartItemIteration(&it, menu, -1); i; i = VelkoMenu_NextItemInTree(&it)) ++all;
  EXPECT_EQ(all, 10) << "four scenes, two segments, the list, the legend and its scene, the nav-bar rectangle";
  std::vector<uint32_t> own;
  // These two stay within the one container and pass over other kinds, so the legend's scene is
  // missing and four are left of the five above.
  for (MENU_SCENE_ITEM* s = VelkoMenu_FirstItem(menu); s; s = VelkoMenu_NextItem(menu, s)) own.push_back(s->head.name_hash);
  EXPECT_EQ(own.size(), 4u) << "one container only";
}

TEST_F(MenuLayout, TheFramesListHoldsLayoutsWithATargetKeyOnce) {
  MENU_LAYOUT* menu = Bound(u"mainmenu");
  VelkoMenu_SyncItemClock(menu, &process);
  // Null arrays ask for the count alone.
  EXPECT_EQ(VelkoMenu_GetAnimatedLayouts(nullptr, nullptr, 8), 0) << "a screen layout needs no update";
  // A target key makes the layout one that needs an update, and only then does the clock put it on
  // the list.
  menu->target_key = H("SLOT");
  EXPECT_TRUE(VelkoMenu_LayoutNeedsUpdate(menu));
  VelkoMenu_SyncItemClock(menu, &process);
  // The second sync in the same frame must not enter the layout again.
  VelkoMenu_SyncItemClock(menu, &process);
  MENU_LAYOUT* listed[4] = {};
  MENU_PROCESS* processes[4] = {};
  ASSERT_EQ(VelkoMenu_GetAnimatedLayouts(listed, processes, 4), 1);
  EXPECT_EQ(listed[0], menu);
  EXPECT_EQ(processes[0], &process);
  VelkoMenu_ClearAnimatedLayouts();
  EXPECT_EQ(VelkoMenu_GetAnimatedLayouts(nullptr, nullptr, 8), 0);
  // Clearing the list also clears the mark in the layout, so that a later sync can list it again.
  EXPECT_EQ(menu->listed, 0u);
  menu->target_key = 0;
}

}  // namespace menu_layout_test

namespace menu_layout_test {

// Layers by pass: a layout with a render-target key draws only in pass 0,
// one without only in pass 1 (counted by its draw rows).
int32_t draws = 0;
// The draw function is a plain pointer with no place for data of the test, so it counts in a
// variable at namespace scope.
void CountDraw(const MENU_DRAW_CALL*) { ++draws; }
const VELKO_DRAW_BINDING kCountRows[] = {{0, &CountDraw, nullptr}};
// Pairs of a table and its length; only the draw rows are filled in.
const VELKO_LAYOUT_BINDINGS kCounting = {nullptr, 0, nullptr, 0, kCountRows, 1};

TEST_F(MenuLayout, ALayoutWithATargetKeyDrawsOnlyInPassZero) {
  MENU_LAYOUT* menu = Layout(u"mainmenu");
  // Bound directly and not through Bound, because the draw rows have to be passed in.
  VelkoMenu_BindLayoutElements(menu, &kCounting, 1, kContext);
  const struct {
    uint32_t key;
    int32_t pass;
    int drawn;
  } cases[] = {{0, 1, 1}, {0, 0, 0}, {H("PASS_SLOT"), 1, 0}, {H("PASS_SLOT"), 0, 1}, {0, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " pass " << c.pass);
    menu->target_key = c.key;
    // The counter is shared by all cases and must start at zero for each.
    draws = 0;
    VelkoMenu_DrawLayout(menu, nullptr, nullptr, 0, &process, c.pass);
    EXPECT_EQ(draws > 0, c.drawn != 0);
  }
  // No frame of this test is in flight: its targets need not be waited for.
  MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(H("PASS_SLOT"));
  ASSERT_NE(slot, nullptr);
  EXPECT_NE(slot->colour, nullptr) << "prepared with its textures";
  for (GFX_TEXTURE* t : {slot->colour, slot->depth, slot->resolve})
    if (t) t->last_use = 0;
  // A slot left taken would count against the next test, which expects to get all but one at
  // least.
  VelkoMenu_ReleaseTextureSlot(slot);
  menu->target_key = 0;
  VelkoMenu_ReleaseLayout(menu);
}

int32_t warnings = 0;
// The comma expression counts the warning and then returns 0.
int CountWarning(const char*, const char*, const char*, int) { return ++warnings, 0; }

// Sixteen keys take every slot; the next key gets none, and its layout
// draws nothing (with one warning at most).
TEST_F(MenuLayout, TheSeventeenthKeyGetsNoSlotAndItsLayoutDrawsNothing) {
  std::vector<MENU_TEXTURE_SLOT*> taken;
  // Tries twice as many keys as there are slots and keeps only those that got one, so the slots
  // are surely all taken afterwards, even if one was in use before.
  for (uint32_t k = 1; k <= 32; ++k)
    if (MENU_TEXTURE_SLOT* s = VelkoMenu_GetTextureSlot(0x5100u + k)) taken.push_back(s);
  EXPECT_LE(taken.size(), static_cast<size_t>(MENU_TEXTURE_SLOT_COUNT));
  EXPECT_GE(taken.size(), static_cast<size_t>(MENU_TEXTURE_SLOT_COUNT - 1)) << "the screen's slot may hold one";
  EXPECT_EQ(VelkoMenu_GetTextureSlot(0x5200u), nullptr);
  // Must hold with all slots taken: a known key is looked up before a free slot is needed.
  EXPECT_EQ(VelkoMenu_GetTextureSlot(0x5101u), taken[0]) << "a key keeps its slot";
  MENU_LAYOUT* menu = Layout(u"mainmenu");
  VelkoMenu_BindLayoutElements(menu, &kCounting, 1, kContext);
  menu->target_key = 0x5300u;
  Util_SetWarningHandler(&CountWarning);
  warnings = draws = 0;
  // Drawn twice, so that a warning given on every failed draw would be counted as two.
  VelkoMenu_DrawLayout(menu, nullptr, nullptr, 0, &process, 0);
  VelkoMenu_DrawLayout(menu, nullptr, nullptr, 0, &process, 0);
  // The handler is shared by the whole program and goes back before the checks.
  Util_SetWarningHandler(nullptr);
  EXPECT_EQ(draws, 0);
  EXPECT_LE(warnings, 1);
  // Releasing a slot also gives up its key, so the look-up after it finds nothing.
  for (MENU_TEXTURE_SLOT* s : taken) VelkoMenu_ReleaseTextureSlot(s);
  EXPECT_EQ(VelkoMenu_FindTextureSlot(0x5101u), nullptr);
  menu->target_key = 0;
  VelkoMenu_ReleaseLayout(menu);
}

}  // namespace menu_layout_test

namespace menu_layer_test {

TEST(MenuLayerSlots, TheSlotHeightIsTheNearestPowerOfTwoTheLargerOnATie) {
  // 768 lies halfway between 512 and 1024 and takes 1024, while 720 is nearer to 512. The width is
  // a power of two as well but is not rounded to the nearest: a height of 512 at 16 to 9 gives
  // about 910, and 512 is expected.
  const struct {
    int32_t display;
    float aspect;
    int32_t width, height;
  } cases[] = {{768, 1.0f, 1024, 1024}, {720, 1.0f, 512, 512},  {720, 16.0f / 9.0f, 512, 512},
               {1080, 4.0f / 3.0f, 1024, 1024}, {384, 2.0f, 1024, 512}, {1, 1.0f, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    int32_t w = 0, h = 0;
    VelkoMenu_SlotSizeFor(c.display, c.aspect, &w, &h);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(w, c.width);
  }
}

TEST(MenuLayerSlots, AFrameKeepsTheFirstSixtyFourHitRectanglesAndAPointerInsideOneClicks) {
  alignas(16) static MENU_PROCESS process = {};
  // Only a pointer marked as moved is tested against the rectangles; the others stay as they are.
  process.pointers[2].moved = 1;
  process.pointers[2].x = 0.75f;  // (0.5, 0) on the screen
  process.pointers[2].y = 0.5f;
  VelkoMenu_ResetHitRectangles();
  MENU_ITEM element{};
  // One rectangle more than the limit, which has to be dropped without an error.
  for (int i = 0; i < 65; ++i) {
    // Strips 0.02 wide, side by side from the left edge. The last of the 65 ends at 0.3, so the
    // pointer at 0.5 is outside them all.
    const float x0 = -1.0f + 0.02f * static_cast<float>(i);
    const float q[4][2] = {{x0, -0.1f}, {x0 + 0.02f, -0.1f}, {x0 + 0.02f, 0.1f}, {x0, 0.1f}};
    VelkoMenu_AddHitRectangle(&process, nullptr, &element, nullptr, q);
  }
  EXPECT_EQ(VelkoMenu_GetHitPointCount(), MENU_HIT_POINT_LIMIT);
  EXPECT_EQ(process.pointers[2].click, 0) << "no kept rectangle reaches x 0.5";
  const float wide[4][2] = {{0.25f, -0.5f}, {0.75f, -0.5f}, {0.75f, 0.5f}, {0.25f, 0.5f}};
  // The list is full at this point, and without the reset the wide rectangle would not be kept.
  VelkoMenu_ResetHitRectangles();
  VelkoMenu_AddHitRectangle(&process, nullptr, &element, nullptr, wide);
  EXPECT_EQ(process.pointers[2].click, 1);
  EXPECT_EQ(process.pointers[2].hovered_element, &element);
  // The word holds the bits of a float, hence the copy. The pointer is in the middle of the
  // rectangle: 0.5 is halfway from 0.25 to 0.75.
  float relative;
  std::memcpy(&relative, &process.pointers[2].words[1], 4);
  EXPECT_FLOAT_EQ(relative, 0.5f);
  EXPECT_EQ(process.pointers[0].click, 0) << "a pointer that did not move is not tested";
  // The rectangles are kept outside the process object and would otherwise still be there for a
  // later test.
  VelkoMenu_ResetHitRectangles();
}

}  // namespace menu_layer_test
