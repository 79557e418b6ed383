// The top menu's UI scene through the common hooks on a real process: the
// layout its definition names bound when it becomes the top (its name and
// its segment from the start), kept while a level below shows it, let go
// when it leaves; the entry item's restart and the overview image's press.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_scene.h"

namespace menu_scene_test {

using namespace layout_writer;

// Checks which layout a process's top menu is bound to, and what the scene helpers do to that
// layout's items. Pushes, pops and switches reach the bind and unbind services installed by the
// fixture, and the update event reaches the advance service, which moves item times. The loaded
// layout objects are shared by all menus that name them, so the tests compare pointers and read
// times, phases and ranges straight from the items. Handlers have to be registered before the
// package loads, and the services installed before the process is created.
constexpr uint32_t kContext = "MENU_SCENE_TEST"_kzhash;
uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// A layout with the entry item, the overview image and a zero-length item.
int AddSceneLayout(PACKAGE_DESCRIPTION* d) {
  LAYOUT l;
  l.items.push_back(Scene(MENU_ENTRY_ITEM, u"mm_button1", 1, 0.0f, 1.0f));
  // Four seconds of length leave room to set the image's time past frame 230, which is at about
  // 3.83 s.
  l.items.push_back(Scene(MENU_OVERVIEW_IMAGE, u"mm_backdrop", 1, 0.0f, 4.0f));
  // Frames 0 to 12 make 0.2 s at 60 frames a second, the range end that tells the press from the
  // image's own 4 s.
  l.items.push_back(Segment(MENU_OVERVIEW_PRESS_SEGMENT, 0, 12, 0, 0, 1));
  l.items.push_back(Scene(0xC69BAF9Cu, u"mm_button3", 1, 0.0f, 1.0f));  // the next-page button image
  // The index of the block about to be added, so it must be read before the push at the end.
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = LayoutWriter_Build(l);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = H(u"scenemenu");
  item.type_hash = LAYOUT_RESOURCE_TYPE;
  // An item has one offset per block up to its own, and only its own is real: for block 1 the list
  // is no offset, then 0.
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(b);
  return 1;
}

const MENU_DEFINITION kRoot = {.name_hash = 1, .hook = &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kMain = {.name_hash = 2,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .layout_hash = H(u"mainmenu"),
                               .layout_segment = H("HIGHLIGHT_ON")};
// Names the same layout as kMain but no segment, so it can share the layout with kMain or show it
// with its stored play mode.
const MENU_DEFINITION kMainAgain = {.name_hash = 3, .hook = &VelkoMenu_StandardScreenHook, .layout_hash = H(u"mainmenu")};
const MENU_DEFINITION kOther = {.name_hash = 4, .hook = &VelkoMenu_StandardScreenHook, .layout_hash = H(u"scenemenu")};
// No package holds this layout, so the lookup at bind time fails.
const MENU_DEFINITION kMissing = {.name_hash = 5, .hook = &VelkoMenu_StandardScreenHook, .layout_hash = H(u"nothere")};

class MenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(LayoutWriter_AddFrontEnd(&d), 1);
    // Added after the front end, because its block index counts the blocks already there.
    AddSceneLayout(&d);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("scenes.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "scenes.iff", &heap, &work), 1);
    kept = VelkoMenu_GetProcessServices();
    // The copy keeps the services that are not replaced below, and being a member it outlives the
    // process that uses it.
    services = *kept;
    services.bind_scene = &VelkoMenu_BindTopScene;
    services.unbind_scene = &VelkoMenu_UnbindTopScene;
    services.advance_scene = &VelkoMenu_AdvanceTopScene;
    VelkoMenu_SetProcessServices(&services);
    id = VelkoMenu_CreateProcess(0x51CE0001u, &kRoot);
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
    // The tests dispatch the update event themselves, so the frame time that the advance step adds
    // is set by hand.
    process->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    // Destroying the process comes before the services are restored, so its layout is let go
    // through the functions that bound it; the package memory goes after that.
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetProcessServices(kept);
    VelkoMenu_ClearAnimatedLayouts();
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  // Returns the loaded object itself, not a copy, so it can be compared with the process's scene;
  // null when the name is not loaded.
  MENU_LAYOUT* Layout(const char16_t* name) {
    return static_cast<MENU_LAYOUT*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, kContext, H(name), LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  const MENU_PROCESS_SERVICES* kept = nullptr;
  MENU_PROCESS_SERVICES services{};
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(MenuScene, APushedMenuBindsItsLayoutNamedAndPlayingItsSegmentFromTheStart) {
  MENU_LAYOUT* layout = Layout(u"mainmenu");
  ASSERT_NE(layout, nullptr);
  // The layout has to start nameless, or the name check after the push would prove nothing.
  ASSERT_EQ(layout->name_hash, 0u);
  VelkoMenu_PushMenu(process, &kMain);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), layout);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 1);
  EXPECT_EQ(layout->name_hash, kMain.layout_hash) << "a nameless layout takes the menu's name";
  EXPECT_EQ(layout->root.get(), layout);
  // Every scene item of the tree (the nested legend's too) took the
  // segment: mode 3, 0 to 0.5 s, at its start.
  for (const char* name : {"BACKDROP", "BUTTON1", "BUTTON3", "LEGEND"}) {
    // The search starts at the outer layout and also finds items of layouts nested in it.
    MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, H(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(VelkoMenu_GetItemPlayMode(item), 3u) << name;
    EXPECT_FLOAT_EQ(item->range_end, 0.5f) << name;
    EXPECT_FLOAT_EQ(item->time, 0.0f) << name;
    EXPECT_EQ(VelkoMenu_GetItemPhase(item), 0) << name;
  }
  // The pump advances it each update by the frame time.
  for (int i = 0; i < 12; ++i) VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE);
  // Twelve updates of 1/60 s give 0.2 s, past the mark at 10 frames (about 0.167 s) and short of
  // the 0.5 s end.
  EXPECT_NEAR(VelkoMenu_GetItemTimeByHash(layout, H("BUTTON1")), 12.0f / 60.0f, 1e-4f);
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(layout, H("BUTTON1")), 1) << "past mark A (10 frames)";
}

TEST_F(MenuScene, WithoutASegmentOrALoadedLayoutNothingIsPlayedOrBound) {
  VelkoMenu_PushMenu(process, &kMainAgain);
  MENU_LAYOUT* layout = Layout(u"mainmenu");
  // Mode 2 comes from the layout data; a played segment would have made it 3, as with kMain.
  EXPECT_EQ(VelkoMenu_GetItemPlayMode(VelkoMenu_FindItem(layout, H("BACKDROP"))), 2u) << "the stored mode";
  VelkoMenu_SwitchMenu(process, &kMissing);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), nullptr);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 0) << "switched away: let go";
  // The update event is a second chance to bind, so the missing layout is tried there too.
  VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), nullptr) << "the pump finds nothing to bind either";
}

TEST_F(MenuScene, ALayoutStaysBoundWhileALevelBelowShowsItAndGoesWithTheLast) {
  MENU_LAYOUT* layout = Layout(u"mainmenu");
  VelkoMenu_PushMenu(process, &kMain);
  // An overlay keeps the instance below it, so two levels now show one layout and popping the
  // upper must not release it.
  VelkoMenu_PushOverlay(process, &kMainAgain);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), layout);
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 1) << "the covered menu still shows it";
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), layout);
  // A plain push covers it: its instance goes and so does the binding.
  VelkoMenu_PushMenu(process, &kOther);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 0);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(Layout(u"scenemenu")), 1);
  // Back on it, it is bound again for its fresh instance.
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), layout);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 1);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(Layout(u"scenemenu")), 0);
}

TEST_F(MenuScene, TheEntryItemRestartsOnlyWhenFinishedWithALength) {
  VelkoMenu_PushMenu(process, &kOther);
  MENU_LAYOUT* layout = Layout(u"scenemenu");
  MENU_SCENE_ITEM* entry = VelkoMenu_FindItem(layout, MENU_ENTRY_ITEM);
  ASSERT_NE(entry, nullptr);
  // 0.4 s lies inside the item's 0 to 1 s range, so it counts as still playing.
  VelkoMenu_SetItemTime(entry, 0.4f);
  VelkoMenu_RestartTopEntryItem(process);
  EXPECT_FLOAT_EQ(entry->time, 0.4f) << "still playing: left alone";
  VelkoMenu_FinishItem(entry);
  // Writes play mode 1 and leaves the other flag bits alone; in this mode a finished item reads as
  // phase 3, the state the restart looks for.
  entry->flags = (entry->flags & ~MENU_ITEM_MODE_MASK) | (1u << MENU_ITEM_MODE_SHIFT);
  ASSERT_EQ(VelkoMenu_GetItemPhase(entry), 3);
  VelkoMenu_RestartTopEntryItem(process);
  EXPECT_FLOAT_EQ(entry->time, 0.0f);
  EXPECT_EQ(VelkoMenu_GetItemPhase(entry), 0);
  // Without a length there is nothing to play again.
  entry->range_end = entry->range_start;
  VelkoMenu_FinishItem(entry);
  entry->flags = (entry->flags & ~MENU_ITEM_MODE_MASK) | (1u << MENU_ITEM_MODE_SHIFT);
  VelkoMenu_RestartTopEntryItem(process);
  EXPECT_EQ(VelkoMenu_GetItemPhase(entry), 3);
}

TEST_F(MenuScene, TheOverviewImagePlaysItsPressUntilFrame230) {
  VelkoMenu_PushMenu(process, &kOther);
  MENU_LAYOUT* layout = Layout(u"scenemenu");
  MENU_SCENE_ITEM* image = VelkoMenu_FindItem(layout, MENU_OVERVIEW_IMAGE);
  ASSERT_NE(image, nullptr);
  struct CASE {
    float seconds;
    bool pressed;
  };
  // One second is frame 60; frame 230 itself still takes the press, while 231.5 is beyond the
  // limit.
  for (const CASE c : {CASE{1.0f, true}, CASE{230.0f / 60.0f, true}, CASE{231.5f / 60.0f, false}}) {
    // Binding again puts the image's own range back. Without it the 0.2 s end left by the case
    // before would make the last case look pressed.
    VelkoMenu_BindLayoutElements(layout, nullptr, 1, 0);
    VelkoMenu_SetItemTime(image, c.seconds);
    VelkoMenu_PressTopOverviewImage(process);
    // A press is recognised by its range end of 0.2 s; an image left alone still ends at 4 s.
    EXPECT_EQ(std::fabs(image->range_end - 0.2f) < 1e-5f, c.pressed) << c.seconds;
  }
}

TEST_F(MenuScene, TheButtonImagesGoBackToTheirStart) {
  VelkoMenu_PushMenu(process, &kOther);
  MENU_SCENE_ITEM* image = VelkoMenu_FindItem(Layout(u"scenemenu"), 0xC69BAF9Cu);
  ASSERT_NE(image, nullptr);
  VelkoMenu_FinishItem(image);
  // As with the entry item, mode 1 is needed for the finished image to read as phase 3, so that
  // the return to phase 0 is a real change.
  image->flags = (image->flags & ~MENU_ITEM_MODE_MASK) | (1u << MENU_ITEM_MODE_SHIFT);
  ASSERT_EQ(VelkoMenu_GetItemPhase(image), 3);
  VelkoMenu_ResetTopButtonImages(process);
  EXPECT_EQ(VelkoMenu_GetItemPhase(image), 0);
  EXPECT_FLOAT_EQ(image->time, image->range_start);
}

}  // namespace menu_scene_test
