// The global layouts bound from a package with their on-bound hooks, the
// legend's counted entries, and the help-legend bar cycling them on a
// running menu process.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/state/league_header.h"
#include "render/scene/scene_records.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/text/front_end/global_layouts.h"

namespace global_layouts_test {

using namespace layout_writer;
// The package is loaded under this hash, and the tests pass it again when they bind a layout's
// elements.
constexpr uint32_t kContext = "GLOBAL_LAYOUTS_TEST"_kzhash;
constexpr uint32_t kLegendItem = 0x1A21CE27u;

// Two global layouts: the legend row (its reset hook plays the legend
// item's segment) and a row whose hook plays four items to their end; the
// legend layout with the bar's item.
int AddLayouts(PACKAGE_DESCRIPTION* d) {
  LAYOUT reset;
  reset.items.push_back(Scene(kLegendItem, u"mm_legend", 1, 0.0f, 0.5f));
  // The segment starts at frame 15, which at 60 frames a second is the 0.25 s expected after the
  // reset hook has run.
  reset.items.push_back(Segment(0x9E50744Au, 15, 30, 0, 0, 1));
  LAYOUT hide;
  // Only one of the hook's four items is put in this layout, so the hook also has to pass over
  // items that are absent.
  hide.items.push_back(Scene(0x12DA9043u, u"mm_legend", 1, 0.0f, 0.5f));
  LAYOUT bar;
  bar.items.push_back(Scene("LEGEND_BAR"_kzhash, u"mm_legend", 1, 0.0f, 0.5f));
  // The layouts themselves are given no name. The hash of a row names the package item, and
  // binding later copies it into the layout.
  const struct {
    uint32_t hash;
    const LAYOUT* layout;
  } rows[] = {{0x4577FE54u, &reset}, {0xAADE51EDu, &hide}, {GAMETEXT_LEGEND_LAYOUT, &bar}};
  // Taken before the new block is appended, so the count of existing blocks is the index the new
  // one will have.
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  // All the layouts share one block, each starting on a multiple of 16: after 100 bytes of data,
  // for example, padding moves the next start to 112.
  for (const auto& r : rows) {
    while (b.data.size() % 16) b.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = r.hash;
    item.type_hash = LAYOUT_RESOURCE_TYPE;
    // An item has one offset for each block up to its own. Those of the earlier blocks are marked
    // as having no data there, and only the last is filled in.
    item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    item.offsets[block] = static_cast<uint32_t>(b.data.size());
    d->items.push_back(item);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(*r.layout);
    b.data.insert(b.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(b);
  return 1;
}

// A value other than 1 shows that the word is kept as returned and not reduced to a yes or no.
int32_t HideWord() { return 7; }

class GlobalLayouts : public ::testing::Test {
 protected:
  // The registry and the legend state are global, so both are reset here. Handlers must be
  // registered before the package is loaded, as they are what takes in its scenes and layouts.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(LayoutWriter_AddFrontEnd(&d), 1);
    AddLayouts(&d);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("global.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "global.iff", &heap, &work), 1);
    *GameText_GetLegendState() = {};
  }
  void TearDown() override {
    // The process goes first, while the layouts it may be showing are still loaded. The rows of
    // the global table are then cleared before the unload, since they would otherwise point into a
    // package that is gone.
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GameText_SetLayoutHideSource(nullptr);
    for (int32_t i = 0; i < GAMETEXT_GLOBAL_LAYOUT_COUNT; ++i) GameText_GetGlobalLayouts()[i].layout = nullptr;
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  // A menu whose legend shows the given entries (entry 20 as asked).
  void Start(std::vector<int32_t> entries, int32_t entry20) {
    // Static, because the process made from it goes on running after Start has returned.
    static const MENU_DEFINITION kMenu = {
        .name_hash = "LEGEND_MENU"_kzhash, .hook = &VelkoMenu_StandardScreenHook, .flags = 1u << 8};
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess("LEGEND_MENU"_kzhash, &kMenu));
    ASSERT_NE(process, nullptr);
    VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
    MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
    ASSERT_NE(top, nullptr);
    // Clearing the whole legend drops whatever the screen set up in its first frame, so the counts
    // depend only on the arguments.
    for (MENU_LEGEND_ENTRY& e : top->legend) e = {};
    // The value encodes the index: entry 3 gets text 0x1003, which lets a test tell from the
    // printed hash which entry was written.
    for (int32_t i : entries) top->legend[i] = {nullptr, 0x1000u + static_cast<uint32_t>(i), 1};
    top->legend[20] = {nullptr, 0x2000u, entry20};
    // At a quarter of a second a frame, the legend's two seconds take 8 frames.
    process->frame_seconds = 0.25f;
  }
  // The bar's index after each of n frames of a quarter second.
  std::vector<int32_t> Run(int32_t frames) {
    MENU_LAYOUT* bar = GameText_FindLegendLayout();
    EXPECT_NE(bar, nullptr);
    VelkoMenu_BindLayoutElements(bar, nullptr, 1, kContext);
    MENU_SCENE_ITEM* item = VelkoMenu_FindItem(bar, "LEGEND_BAR"_kzhash);
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < frames; ++i) {
      EXPECT_NE(item, nullptr);
      GameText_AutoScrollLegend(process, bar, item);
      indices.push_back(GameText_GetLegendState()->index);
    }
    return indices;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  // Declared after the files, the heap and the work buffer, so it is destroyed before them.
  KZSTATICCONTEXT context;
  MENU_PROCESS* process = nullptr;
};

TEST_F(GlobalLayouts, BindingRunsTheRowsHooksAndTakesTheHideWord) {
  GameText_SetLayoutHideSource(&HideWord);
  // The pop-up text and the scroll flag are set to non-zero values first, so that finding them at
  // 0 afterwards proves that binding cleared them.
  GameText_SetPopupText(0x1234u);
  GameText_SetLegendScrollFlag(1);
  GameText_BindGlobalLayouts();
  EXPECT_EQ(GameText_AreGlobalLayoutsBound(), 1);
  EXPECT_EQ(GameText_GetLayoutHideWord(), 7);
  EXPECT_EQ(GameText_GetLegendState()->popup_text, 0u);
  EXPECT_EQ(GameText_GetLegendState()->scroll_flag, 0) << "the legend-reset hook";
  // The row numbers are positions in the global table: 14 is the legend row and 2 the row with the
  // four items. A row whose layout the package lacks keeps a null pointer, and binding still
  // counts as done.
  const GAMETEXT_GLOBAL_LAYOUT* rows = GameText_GetGlobalLayouts();
  ASSERT_NE(rows[14].layout, nullptr);
  EXPECT_EQ(rows[14].layout->name_hash, 0x4577FE54u) << "a layout without a name takes the row's";
  EXPECT_TRUE(VelkoMenu_IsLayoutBound(rows[14].layout));
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemTimeByHash(rows[14].layout, kLegendItem), 0.25f) << "segment from frame 15";
  ASSERT_NE(rows[2].layout, nullptr);
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(rows[2].layout, 0x12DA9043u), 3) << "played to its end";
  EXPECT_EQ(rows[0].layout, nullptr) << "not in the package";
}

TEST_F(GlobalLayouts, TheLegendCountsItsOwnEntriesOnly) {
  // Five entries are listed and entry 20 is enabled too, but only 3 and 5 count.
  // VelkoMenu_GetLegendEntry turns a position among the counted entries into a legend index and
  // gives -1 past the last.
  Start({0, 1, 3, 5, 21}, 1);
  EXPECT_EQ(VelkoMenu_GetLegendCount(process), 2) << "0, 1, 20 and 21 are reserved";
  EXPECT_EQ(VelkoMenu_GetLegendEntry(process, 0), 3);
  EXPECT_EQ(VelkoMenu_GetLegendEntry(process, 1), 5);
  EXPECT_EQ(VelkoMenu_GetLegendEntry(process, 2), -1);
  // The count is taken from the entries at each call, so switching one off shows at once.
  VelkoMenu_GetMenuInstance(process, 0)->legend[5].enabled = 0;
  EXPECT_EQ(VelkoMenu_GetLegendCount(process), 1);
}

// An entry writes its text hash's localized text, or through its callback.
TEST_F(GlobalLayouts, LegendEntriesWriteTheirTextOrThroughTheirCallback) {
  // Records the hashes instead of drawing them. PrintText arrives here as well, which is how the
  // callback's text is seen.
  struct PRINTS final : KZTEXT {
    std::vector<uint32_t> ids;
    void PrintTextArgs(uint32_t id, FORMAT_ARGUMENT_LIST**) override { ids.push_back(id); }
  };
  Start({3}, 0);
  // Start enabled entry 3 only; this call fills entry 5 with a callback and the value 0x3000. The
  // callback prints one more than its value, so 0x3001 in the record proves that the value was
  // handed through the callback and not printed directly.
  VelkoMenu_SetButtonLegendCallback(process, 5, [](MENU_PROCESS*, int32_t value, KZTEXT* text) {
    text->PrintText(static_cast<uint32_t>(value) + 1);
  }, 0x3000u);
  PRINTS text;
  VelkoMenu_WriteLegendEntry(process, 3, &text);
  VelkoMenu_WriteLegendEntry(process, 5, &text);
  VelkoMenu_WriteLegendEntry(process, 4, &text);   // empty
  VelkoMenu_WriteLegendEntry(process, 22, &text);  // past the legend
  EXPECT_EQ(text.ids, (std::vector<uint32_t>{0x1003u, 0x3001u}));
}

TEST_F(GlobalLayouts, TheBarCyclesItsEntriesEveryTwoSecondsAndShowsEntry20OnlyWhenEnabled) {
  // Every 2 s (8 frames) the next entry; one entry never moves.
  struct CASE {
    std::vector<int32_t> entries;
    int32_t entry20;
    std::vector<int32_t> every_eighth;
  };
  // Without entry 20 three positions wrap after index 2; with it there are four and the wrap comes
  // after index 3. A single counted entry stays at 0 even when entry 20 is enabled.
  const CASE cases[] = {
      {{4}, 1, {0, 0, 0, 0}},
      {{2, 3, 4}, 0, {1, 2, 0, 1}},
      {{2, 3, 4}, 1, {1, 2, 3, 0}},
  };
  for (const CASE& c : cases) {
    Start(c.entries, c.entry20);
    GameText_BindGlobalLayouts();
    GameText_BeginLegend(process);
    // The timer reaches 0 on frame 8 and passes below it on frame 9.
    const std::vector<int32_t> all = Run(33);
    std::vector<int32_t> sampled;
    // Index 8 is the ninth frame, where the first step shows. Later steps follow 8 frames apart,
    // so the samples at 8, 16, 24 and 32 each see one more step, and 33 frames cover them.
    for (int32_t i = 8; i <= 32; i += 8) sampled.push_back(all[static_cast<size_t>(i)]);
    EXPECT_EQ(sampled, c.every_eighth) << c.entries.size() << " entries, entry 20 " << c.entry20;
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    // Cleared so that TearDown does not destroy the same process again, and the next case starts a
    // new one.
    process = nullptr;
  }
}

}  // namespace global_layouts_test

namespace global_layouts_test {

TEST_F(GlobalLayouts, ThePopUpPlaysOutForATextAndInWhenCleared) {
  MENU_LAYOUT* bar = GameText_FindLegendLayout();
  ASSERT_NE(bar, nullptr);
  VelkoMenu_BindLayoutElements(bar, nullptr, 1, kContext);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(bar, "LEGEND_BAR"_kzhash);
  GAMETEXT_LEGEND_STATE* l = GameText_GetLegendState();
  // SetUp left the pop-up text at 0, so the first call takes the path without a text. The flag
  // records that this animation was started, which keeps the second call from changing anything.
  GameText_AnimatePopup(bar, item);
  EXPECT_EQ(l->popup_shown, 1) << "no text: shown";
  GameText_AnimatePopup(bar, item);
  EXPECT_EQ(l->popup_shown, 1) << "once";
  // With a text set the flag falls back to 0, so the animation can start again once the text is
  // cleared.
  GameText_SetPopupText(0x55u);
  GameText_AnimatePopup(bar, item);
  EXPECT_EQ(l->popup_shown, 0);
}

TEST(GlobalLayoutTexts, KindTextsAndThePageArrowsEasing) {
  EXPECT_EQ(GameText_GetKindText(0), 0x1E507D00u);
  EXPECT_EQ(GameText_GetKindText(10), 0u) << "kind 10 writes nothing";
  EXPECT_EQ(GameText_GetKindText(25), 0x42A30C1Au);
  EXPECT_EQ(GameText_GetKindText(26), 0x6F05DE92u);
  // An eighth of the way from frame 10 to frame 10 + 80 x 0.5.
  EXPECT_FLOAT_EQ(GameText_PageArrowTime(10, 90, 0.5f, 10), (10 + 40 * 0.125f) / 60);
  // Frame 200 is first limited to 90. The goal is frame 50, 40 frames back, and an eighth of that
  // is 5, so the result is frame 85 expressed in seconds.
  EXPECT_FLOAT_EQ(GameText_PageArrowTime(10, 90, 0.5f, 200), (90 - 40 * 0.125f) / 60) << "clamped to the end";
  EXPECT_FLOAT_EQ(GameText_PageArrowTime(10, 90, 1.0f, 90), 90.0f / 60) << "arrived";
}

}  // namespace global_layouts_test

namespace global_layouts_test {

TEST_F(GlobalLayouts, PresenceFollowsTheCountAndPagesTurnFourEntriesAtATime) {
  Start({2, 3, 4, 5, 6, 7}, 0);
  MENU_LAYOUT* bar = GameText_FindLegendLayout();
  ASSERT_NE(bar, nullptr);
  VelkoMenu_BindLayoutElements(bar, nullptr, 1, kContext);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(bar, "LEGEND_BAR"_kzhash);
  ASSERT_NE(item, nullptr);
  // The caller keeps the count between calls; the update stores the current number of entries in
  // it, 6 here for entries 2 to 7.
  int32_t last = 0;
  GameText_UpdateLegendPresence(process, bar, item, &last);
  EXPECT_EQ(last, 6);
  EXPECT_TRUE(item->flags & MENU_ITEM_VISIBLE);
  VelkoMenu_GetMenuInstance(process, 0)->flags |= MENU_INSTANCE_COVERED;
  GameText_UpdateLegendPresence(process, bar, item, &last);
  EXPECT_FALSE(item->flags & MENU_ITEM_VISIBLE) << "a covered menu hides it";
  // The covered flag is taken off again before the paging part, which uses the same menu.
  VelkoMenu_GetMenuInstance(process, 0)->flags &= ~MENU_INSTANCE_COVERED;

  // Six entries: pages at 0 and 4, then back to 0, one every two seconds.
  GameText_BeginLegend(process);
  std::vector<int32_t> pages;
  // The first turn shows on the ninth frame, when the timer has passed below 0. Samples are taken
  // at frames 8, 17 and 26 counted from 0. Index 0 goes to 4, and since 8 would lie past the six
  // entries, the next turn returns to 0.
  for (int32_t frame = 0; frame < 27; ++frame) {
    GameText_PageLegend(process, bar);
    if (frame % 9 == 8) pages.push_back(GameText_GetLegendState()->index);
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{4, 0, 4}));
  // Ending the legend leaves the index alone and only stops later calls from moving it.
  GameText_EndLegend();
  GameText_PageLegend(process, bar);
  EXPECT_EQ(GameText_GetLegendState()->index, 4) << "an ended legend stays";
}


// The mode badges' nodes by league mode and career flag, and the pending
// hide by the word taken at binding.
TEST_F(GlobalLayouts, ModeBadgesAndThePendingHideShowTheirNodes) {
  // A scene with a single node is enough, as the callbacks only change the mask of the node they
  // are given. The node's data has the 16 bytes its definition declares.
  scene_writer::SCENE one;
  scene_writer::DEFINITION d;
  d.name_hash = 0x500u;
  d.data_size = 16;
  one.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x501u;
  n.data.assign(16, 0);
  one.nodes.push_back(n);
  scene_fixture::BOUND_SCENE scene(one);
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  // Badge 0 shows in league mode 0. In mode 3 the flag decides: badge 1 shows while it is 0 and
  // badge 2 while it is 1. Badge 3 stays hidden in the row that tries it.
  struct CASE {
    int32_t league_mode, prebuilt, badge;
    uint32_t pass_mask;
  } const cases[] = {
      {0, 0, 0, ~0u}, {0, 0, 1, 0u}, {0, 0, 2, 0u}, {3, 0, 0, 0u}, {3, 0, 1, ~0u},
      {3, 0, 2, 0u},  {3, 1, 1, 0u}, {3, 1, 2, ~0u}, {0, 0, 3, 0u},
  };
  for (const CASE& c : cases) {
    GameMode_SetLeagueMode(c.league_mode);
    GameMode_SetPrebuiltFlag(c.prebuilt);
    // The mask starts at a value that is neither all ones nor zero, so a callback that leaves it
    // untouched fails in every row.
    node->pass_mask = 0x5u;
    const MENU_ELEMENT_CONTEXT context{&c.badge, nullptr, node, nullptr, nullptr, nullptr};
    GameText_ModeBadgeCallback(&context);
    EXPECT_EQ(node->pass_mask, c.pass_mask) << "mode " << c.league_mode << " flag " << c.prebuilt << " badge " << c.badge;
  }
  // League mode and flag are global and would carry over into other tests.
  GameMode_SetLeagueMode(0);
  GameMode_SetPrebuiltFlag(0);
  const MENU_ELEMENT_CONTEXT hide{nullptr, nullptr, node, nullptr, nullptr, nullptr};
  GameText_SetLayoutHideSource(&HideWord);
  // The callback uses the word stored at binding, so a changed source has no effect until the
  // layouts are bound again. With the source removed, the second binding stores a word that no
  // longer hides the node.
  GameText_BindGlobalLayouts();
  GameText_PendingHideCallback(&hide);
  EXPECT_EQ(node->pass_mask, 0u) << "a word of 7 hides";
  GameText_SetLayoutHideSource(nullptr);
  GameText_BindGlobalLayouts();
  GameText_PendingHideCallback(&hide);
  EXPECT_EQ(node->pass_mask, ~0u);
}


// Item rows on the legend layout's scene item: shown by a word, by the
// current menu's value, hidden when the context names a process.
TEST_F(GlobalLayouts, ItemRowsShowTheirItemByAWordByTheMenuValueOrHideIt) {
  GameText_BindGlobalLayouts();
  MENU_LAYOUT* layout = GameText_GetGlobalLayouts()[14].layout;
  ASSERT_NE(layout, nullptr);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, kLegendItem);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(VelkoMenu_GetItemScene(item), nullptr);
  auto shown = [&] { return (item->flags & MENU_ITEM_VISIBLE) != 0; };
  int32_t word = 0;
  // The row's parameter is the address of a pointer to the word. The callback follows both at each
  // call, so changing the word to 5 is enough to show the item, and any non-zero value would be
  // read the same way as 1.
  const int32_t* const flag = &word;
  const MENU_ELEMENT_CONTEXT by_word{&flag, nullptr, nullptr, &item->head, nullptr, nullptr};
  GameText_VisibleWhenTrueCallback(&by_word);
  EXPECT_FALSE(shown());
  word = 5;
  GameText_VisibleWhenTrueCallback(&by_word);
  EXPECT_TRUE(shown());
  Start({2}, 0);
  // The two contexts differ only in the value their parameter points to. The one with 5 does not
  // match the menu's 4 and hides the item; the one with 4 shows it again.
  VelkoMenu_SetMenuStyle(process, 4);
  const int32_t four = 4, five = 5;
  const MENU_ELEMENT_CONTEXT on_four{&four, process, nullptr, &item->head, nullptr, nullptr};
  const MENU_ELEMENT_CONTEXT on_five{&five, process, nullptr, &item->head, nullptr, nullptr};
  GameText_VisibleOnMenuValueCallback(&on_five);
  EXPECT_FALSE(shown());
  GameText_VisibleOnMenuValueCallback(&on_four);
  EXPECT_TRUE(shown());
  // The hide callback goes by the process in the context: with none the item stays visible, and
  // with one it is hidden.
  const MENU_ELEMENT_CONTEXT no_process{nullptr, nullptr, nullptr, &item->head, nullptr, nullptr};
  GameText_HideItemCallback(&no_process);
  EXPECT_TRUE(shown()) << "no process named";
  GameText_HideItemCallback(&on_four);
  EXPECT_FALSE(shown());
}

// The text rows of the global layouts, each on a text that records what is
// printed and in which colour.
TEST_F(GlobalLayouts, TextRowsWriteTheirTextsByHashKindTitlePopUpAndLegendEntry) {
  // The colour is stored with each hash at the moment of printing, so a test can check the colour
  // a callback had set for that text.
  struct PRINTS final : KZTEXT {
    std::vector<uint32_t> ids;
    std::vector<uint32_t> colours;
    void PrintTextArgs(uint32_t id, FORMAT_ARGUMENT_LIST**) override {
      ids.push_back(id);
      colours.push_back(colour);
    }
  };
  Start({3, 5, 7}, 0);
  // A fresh text is made for each call, so the lists hold only what that one callback printed and
  // no colour carries over from the call before.
  auto run = [&](void (*callback)(const MENU_ELEMENT_CONTEXT*), const void* parameter) {
    PRINTS text;
    const MENU_ELEMENT_CONTEXT c{parameter, process, nullptr, nullptr, nullptr, &text};
    callback(&c);
    return std::make_pair(text.ids, text.colours);
  };
  using IDS = std::vector<uint32_t>;
  const uint32_t hash = 0x4321u;
  EXPECT_EQ(run(&GameText_LocalizedTextCallback, &hash).first, IDS{0x4321u});
  // The kind callback takes the address of a pointer to a record and reads the kind from its first
  // byte, so single bytes serve as records here. The hash callback above takes the address of the
  // hash itself.
  const uint8_t kinds[] = {26, 10, 1};
  const uint8_t* record = &kinds[0];
  EXPECT_EQ(run(&GameText_KindTextCallback, &record).first, IDS{0x6F05DE92u}) << "kind 26";
  record = &kinds[1];
  EXPECT_EQ(run(&GameText_KindTextCallback, &record).first, IDS{}) << "kind 10 has no text";
  record = &kinds[2];
  EXPECT_EQ(run(&GameText_KindTextCallback, &record).first, IDS{0x90B2A846u});

  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  // Bit 4 of the menu's flags decides the colour alone: clear gives the grey, set gives full
  // white.
  top->flags &= ~(1u << 4);
  EXPECT_EQ(run(&GameText_DimmedTitleCallback, nullptr), std::make_pair(IDS{0x08C442ACu}, IDS{0x80808080u}));
  top->flags |= 1u << 4;
  EXPECT_EQ(run(&GameText_DimmedTitleCallback, nullptr).second, IDS{0xFFFFFFFFu});

  GameText_SetPopupText(0x5151u);
  EXPECT_EQ(run(&GameText_PopupTextCallback, nullptr).first, IDS{0x5151u});

  // Legend entries: nothing until the legend is active; kind 0 the legend's
  // text, kind 1 nothing, kinds 2-5 the counted entries from the shown one
  // (here the second, entry 5) on, none past the last.
  const int32_t kind[] = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(run(&GameText_LegendEntryCallback, &kind[2]).first, IDS{});
  GameText_BeginLegend(process);
  // Starting from the second of entries 3, 5 and 7, kind 2 writes entry 5 as 0x1005 and kind 3
  // writes entry 7 as 0x1007. Kinds 4 and 5 would need positions 3 and 4, which lie past the three
  // entries, so they print nothing.
  GameText_GetLegendState()->index = 1;
  const IDS expected[] = {{0x761FB676u}, {}, {0x1005u}, {0x1007u}, {}, {}};
  for (int32_t k = 0; k < 6; ++k)
    EXPECT_EQ(run(&GameText_LegendEntryCallback, &kind[k]).first, expected[k]) << "kind " << k;
  GameText_EndLegend();
}

}  // namespace global_layouts_test
