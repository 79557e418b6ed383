// The navigation package that kzui writes, bound on a menu of a running
// menu process: entering the main menu binds its layout and the nav-bar
// template its layout names; right presses through the input pump move the
// nav position and play the icons' segments; and the quick-nav, backdrop,
// button-glyph and layout-menu look-ups over the same packages.
#include <gtest/gtest.h>

#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/layout/navigation.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_nav_bar.h"

namespace menu_navigation_test {

constexpr uint32_t kFrontEnd = "MENU_NAV_TEST_FRONT_END"_kzhash;
// Layouts are named by UTF-16 strings and looked up by this hash; menus and most items here use
// the _kzhash literal instead.
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// The input callbacks below are plain function pointers that cannot capture, so the buttons Frame
// sets reach them through this variable.
uint32_t pressed = 0;
// A one-controller input source: slot 0 is connected and reports the same word for both button
// queries, and other slots report nothing. The first callback ignores its slot and clears the
// word, which is harmless as only slot 0 has buttons. The stick value stays at zero.
constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t) { pressed = 0; },
    [](int32_t s, int32_t) { return s == 0 ? 1 : 0; },
    [](int32_t s, int32_t) { return s == 0 ? pressed : 0u; },
    [](int32_t s, int32_t) { return s == 0 ? pressed : 0u; },
    nullptr,
    [](int32_t, int32_t, int32_t) { return 0.0f; },
    [](int32_t s, uint32_t mask) {
      // Removes just the consumed bits: 0x5 with a mask of 0x4 leaves 0x1.
      if (s == 0) pressed &= ~mask;
    },
    nullptr};

// The shell's scene binding as the menus use it: the menu's layout bound
// as its scene, then the navigation templates.
void BindScene(MENU_PROCESS* process) {
  // The layout to bind is chosen by the current menu's layout_hash, so the menu must already be on
  // the stack when this callback runs.
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  void* layout = Util_FindResource(KZRESOURCE_DATA_KIND, 0, menu->layout_hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0);
  // Without a top instance or a layout nothing is bound, and the scene stays as it was.
  if (!top || !layout) return;
  VelkoMenu_BindLayoutElements(layout, nullptr, 1, kFrontEnd);
  // Stored before the templates are bound, so that the menu's own scene is in place when its
  // layout is asked which nav bar it names.
  top->scene = layout;
  VelkoMenu_BindNavigationTemplates(process);
}

// The main menu: it starts at position 1; right moves the nav position and
// focuses its icon; every update advances the nav bar.
void Hook(MENU_PROCESS* process, int32_t event) {
  MENU_NAV_STATE* nav = VelkoMenu_GetNavState();
  // Positions count from 1 while icons count from 0, so position 1 is the first icon.
  if (event == MENU_EVENT_ACTIVATE) VelkoMenu_RefreshNavEntries(1, VelkoMenu_GetNavRecord());
  if (event == MENU_EVENT_RIGHT) {
    // There is no upper limit here; the test presses right just twice, going from 1 to 3.
    VelkoMenu_RefreshNavEntries(VelkoMenu_GetNavRecord()->position + 1, VelkoMenu_GetNavRecord());
    VelkoMenu_PlayNavTemplateSegment(1);
  }
  // The update callback is null until a template has been bound, hence the test before the call.
  if (event == MENU_EVENT_UPDATE && nav->update) nav->update(process, nav->layout);
  // The standard hook sees the event as well, whichever branch ran above.
  VelkoMenu_StandardScreenHook(process, event);
}

class MenuNavigation : public ::testing::Test {
 protected:
  // The handlers must be registered before the packages load, since loading hands the resources to
  // them. The packages are built in memory by the writers and served under file names, so the test
  // covers writer and loader together.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
    std::vector<uint8_t> front_end, navigation;
    ASSERT_EQ(PackageWriter_Build(d, &front_end), 1);
    ASSERT_EQ(layout_writer::LayoutWriter_BuildNavigation(&navigation), 1);
    files.Add("VelkoFrontend.iff", front_end);
    files.Add(MENU_NAV_PACKAGE, navigation);
    ASSERT_EQ(package_test::LoadPackage(&front_context, kFrontEnd, "VelkoFrontend.iff", &heap, &work), 1);
    // The navigation package has a context and a work buffer of its own, so it can be loaded and
    // unloaded apart from the front end.
    ASSERT_EQ(package_test::LoadPackage(&nav_context, MENU_NAV_CONTEXT, MENU_NAV_PACKAGE, &heap, &nav_work), 1);
    *VelkoMenu_GetNavRecord() = {};
  }
  void TearDown() override {
    // Not all tests create a process. Where one exists it goes before its services are removed and
    // before the layouts it uses are unloaded.
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_SetProcessServices(nullptr);
    *VelkoMenu_GetNavState() = {};
    *VelkoMenu_GetNavRecord() = {};
    int32_t n = 0;
    // The rows are global and would otherwise keep pointers into the package that is unloaded
    // next.
    for (MENU_NAV_TEMPLATE* t = VelkoMenu_GetNavTemplates(&n); n-- > 0; ++t) t->layout = nullptr;
    nav_context.Unload();
    front_context.Unload();
    test_support::ResetResourceRegistry();
  }
  // Finds a layout of either loaded package by its name hash. The result is null when there is
  // none, so callers check it before use.
  MENU_LAYOUT* Layout(uint32_t hash) {
    return static_cast<MENU_LAYOUT*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  }
  // Replaces the button word instead of adding to it, so Frame(0) is a release; then runs one
  // update of a sixtieth of a second.
  void Frame(uint32_t buttons) {
    pressed = buttons;
    VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  std::vector<uint8_t> nav_work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT front_context, nav_context;
  MENU_PROCESS_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(MenuNavigation, EnteringTheMainMenuBindsItsNavBarAndRightPressesFocusTheNextIcon) {
  // Static because TearDown destroys the process after the test body has returned, and the process
  // still points at its definition until then.
  static const MENU_DEFINITION kMain = {.name_hash = "MAIN"_kzhash, .hook = &Hook, .layout_hash = H(u"mainmenu")};
  services.bind_scene = &BindScene;
  // The services and the input must be installed before the process is created, as entering the
  // first menu is what binds the scene.
  VelkoMenu_SetProcessServices(&services);
  VelkoMenu_SetInputServices(&kInput);
  process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess("MAIN"_kzhash, &kMain));
  ASSERT_NE(process, nullptr);
  Frame(0);

  const MENU_NAV_STATE* nav = VelkoMenu_GetNavState();
  MENU_LAYOUT* bar = Layout(H(u"template_navbar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), Layout(H(u"mainmenu")));
  EXPECT_EQ(nav->done, 1);
  EXPECT_EQ(nav->layout, bar) << "the main menu names the nav bar";
  EXPECT_EQ(nav->icon_count, 4);
  EXPECT_TRUE(VelkoMenu_IsLayoutBound(bar));
  int32_t n = 0;
  const MENU_NAV_TEMPLATE* rows = VelkoMenu_GetNavTemplates(&n);
  ASSERT_EQ(n, 9) << "two bars, five backdrops, the icon bar and the cursor bar";
  // A row exists for a template even when the package lacks its layout; the missing layout shows
  // as null.
  EXPECT_EQ(rows[1].layout, nullptr) << "the package has no wide bar";
  ASSERT_NE(VelkoMenu_GetNavigationListener(), nullptr) << "the active template listens to the cascade";
  EXPECT_EQ(VelkoMenu_GetNavigationListener()->notify, &VelkoMenu_NavTemplateNotify);

  // Play the icons in: each a frame after the one before.
  VelkoMenu_PlayNavTemplateSegment(5);
  // The stagger is one frame per icon. Icon 2 is two frames ahead of icon 0, and the second item
  // of icon 1 stands at its segment's start of 10/60 plus one frame, 11/60 in all.
  const float t0 = VelkoMenu_GetItemTimeByHash(bar, VelkoMenu_GetNavIconItem(0, 0));
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemTimeByHash(bar, VelkoMenu_GetNavIconItem(2, 0)), t0 + 2.0f / 60);
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemTimeByHash(bar, VelkoMenu_GetNavIconItem(1, 1)), 10.0f / 60 + 1.0f / 60)
      << "the second items start at their own segment";

  // Two right presses: position 3, icon 2 focused and held in its loop.
  for (int press = 0; press < 2; ++press) {
    // The empty frame in between releases the button, so the loop makes two separate presses
    // instead of one long one. The position goes 1, 2, 3.
    Frame(MENU_BUTTON_RIGHT);
    Frame(0);
  }
  EXPECT_EQ(VelkoMenu_GetNavRecord()->position, 3);
  EXPECT_EQ(nav->selected, 2);
  // Twenty frames are a third of a second, time for the finite segments to run out. What is still
  // in phase 1 afterwards is looping, and phase 3 marks an item that has ended.
  for (int i = 0; i < 20; ++i) Frame(0);
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(bar, VelkoMenu_GetNavIconItem(2, 1)), 1) << "focus holds in its loop";
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(bar, VelkoMenu_GetNavIconItem(0, 0)), 3)
      << "the others idle: a zero-frame segment ends at once";

  // Segment 0 ends the items at once: the phases are read with no update in between.
  VelkoMenu_PlayNavTemplateSegment(0);
  for (int icon = 0; icon < 4; ++icon)
    for (int k = 0; k < MENU_NAV_ICON_ITEMS; ++k)
      EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(bar, VelkoMenu_GetNavIconItem(icon, k)), 3);
}

TEST_F(MenuNavigation, QuickNavShiftsItsTemplateByTheShownEntries) {
  MENU_LAYOUT* quick = Layout(MENU_QUICK_NAV_LAYOUT);
  ASSERT_NE(quick, nullptr);
  VelkoMenu_BindLayoutElements(quick, nullptr, 1, MENU_NAV_CONTEXT);
  MENU_NAV_RECORD* r = VelkoMenu_GetNavRecord();
  // A marker in the entry template. The update is expected to copy it into the entries and to set
  // their back pointer to the record, which the loop checks on entry 3.
  r->entry_template[4] = 0x1234u;
  struct CASE {
    int32_t count, hidden, position;
    float shift;
  };
  // The shift is 23.5 for each shown entry above eight, held at two steps. Eleven entries with two
  // hidden show nine, so 23.5; ten give 47, and sixteen still give 47.
  const CASE cases[] = {{8, 0, 1, 0.0f}, {9, 0, 2, 23.5f}, {11, 2, 3, 23.5f}, {10, 0, 4, 47.0f}, {16, 0, 5, 47.0f}};
  // The position picks the nested template, counting from 1. Each case uses a different position,
  // so no case can pass on an offset left by an earlier one.
  const char16_t* names[] = {u"template_quicknav", u"template_quicknav2", u"template_quicknav3", u"template_quicknav4",
                             u"template_quicknav5"};
  for (const CASE& c : cases) {
    r->count = c.count;
    // Writes the flag of every entry, so that hidden entries of the case before are shown again.
    for (int i = 0; i < MENU_NAV_ENTRIES; ++i) r->entries[i].hidden = i < c.hidden;
    r->position = c.position;
    VelkoMenu_UpdateQuickNav(nullptr);
    MENU_NESTED_ITEM* item = VelkoMenu_FindNestedLayout(quick, names[c.position - 1]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->head.offset[0], c.shift) << c.count << " entries, " << c.hidden << " hidden";
    EXPECT_EQ(r->entries[3].words[4], 0x1234u);
    EXPECT_EQ(r->entries[3].back, r);
  }
  // Eight entries would give a shift of 0, but with keep_layout set the template for position 2
  // keeps the 23.5 it got from the nine-entry case.
  r->keep_layout = 1;
  r->count = 8;
  r->position = 2;
  VelkoMenu_UpdateQuickNav(nullptr);
  EXPECT_EQ(VelkoMenu_FindNestedLayout(quick, names[1])->head.offset[0], 23.5f) << "kept";
}

TEST_F(MenuNavigation, BackdropsPlayTheirItemsAndTheExtraItemOnlyForItsSegments) {
  MENU_LAYOUT* backdrop = Layout(VelkoMenu_GetBackdropLayoutHash(0));
  ASSERT_NE(backdrop, nullptr);
  // An index past the last of the five backdrops falls back to the last one, index 4.
  EXPECT_EQ(VelkoMenu_GetBackdropLayoutHash(9), VelkoMenu_GetBackdropLayoutHash(4));
  VelkoMenu_BindLayoutElements(backdrop, nullptr, 1, MENU_NAV_CONTEXT);
  // This segment starts the extra item together with the listed ones, so all three items checked
  // stand at one second.
  VelkoMenu_PlayBackdropSegment(0, 0x9E50744Au);
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemTimeByHash(backdrop, "BACKDROP_LAYER1"_kzhash), 1.0f);
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemTimeByHash(backdrop, "BACKDROP_FRAME0"_kzhash), 1.0f);
  EXPECT_FLOAT_EQ(VelkoMenu_GetItemTimeByHash(backdrop, 0x25FAA2E5u), 1.0f);
  // Finishing walks the two item lists only. The listed layer goes to phase 3, while the extra
  // item keeps phase 0 although it was started above.
  VelkoMenu_FinishBackdrop(0);
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(backdrop, "BACKDROP_LAYER0"_kzhash), 3);
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(backdrop, 0x25FAA2E5u), 0) << "not in the two lists";
}

TEST_F(MenuNavigation, ButtonGlyphsExchangeTheShoulderRowsOnTabbedMenusAndTheLayoutMenuSkipsOverlays) {
  static const MENU_DEFINITION kBase = {.name_hash = "BASE"_kzhash, .hook = &VelkoMenu_StandardScreenHook};
  static const MENU_DEFINITION kOver = {.name_hash = "OVER"_kzhash, .hook = &VelkoMenu_StandardScreenHook};
  process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess("BASE"_kzhash, &kBase));
  ASSERT_NE(process, nullptr);
  // Numbers without a glyph or a style give 0 instead of failing.
  EXPECT_EQ(VelkoMenu_GetButtonGlyphRaw(1), 0u);
  EXPECT_EQ(VelkoMenu_GetButtonGlyphRaw(20), 0u);
  EXPECT_EQ(VelkoMenu_GetButtonGlyphStyleRaw(2), 0x318C8DF8u);
  EXPECT_EQ(VelkoMenu_GetButtonGlyphStyleRaw(1), 0u);
  EXPECT_EQ(VelkoMenu_GetButtonGlyph(process, 13), VelkoMenu_GetButtonGlyphRaw(13));
  VelkoMenu_SetTabbed(process);
  // On a tabbed menu the rows 13 to 15 and 16 to 18 change places, three apart: 13 reads 16 and 18
  // reads 15. Row 12, just below them, stays as it is.
  EXPECT_EQ(VelkoMenu_GetButtonGlyph(process, 13), VelkoMenu_GetButtonGlyphRaw(16));
  EXPECT_EQ(VelkoMenu_GetButtonGlyph(process, 18), VelkoMenu_GetButtonGlyphRaw(15));
  EXPECT_EQ(VelkoMenu_GetButtonGlyph(process, 12), VelkoMenu_GetButtonGlyphRaw(12));

  EXPECT_EQ(VelkoMenu_GetLayoutMenu(process), &kBase);
  VelkoMenu_PushOverlay(process, &kOver);
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kOver);
  // The overlay is the current menu, yet the layout menu is still the one it covers, so the two
  // look-ups must not be mixed up.
  EXPECT_EQ(VelkoMenu_GetLayoutMenu(process), &kBase) << "under the overlay";

  // The placeholder text and the nav texture fallback (nothing loaded).
  TEXT_VALUE placeholder = VelkoMenu_BindingPlaceholderText();
  EXPECT_NE(placeholder.word, TEXT_VALUE_EMPTY);
  // The caller owns the returned text and has to release it.
  TEXT_VALUE::Release(&placeholder);
  EXPECT_EQ(VelkoMenu_FindNavTexture(0), nullptr);
  VelkoMenu_InitMenuIcons();
  // The icon's rectangle is filled in even when its texture is not loaded. Index 29 is the last
  // one, and 30 gives null.
  EXPECT_EQ(VelkoMenu_GetMenuIcon(29)->right, 98);
  EXPECT_EQ(VelkoMenu_GetMenuIcon(29)->texture, nullptr);
  EXPECT_EQ(VelkoMenu_GetMenuIcon(30), nullptr);
}

}  // namespace menu_navigation_test
