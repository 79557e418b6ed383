// The overlays' UI listener and scene helpers: an overlay scene's draw is
// bracketed by the text handler only when it carries the overlay mark,
// team looks show their row's image nodes, the scene walkers and duration,
// and the overlay scenes hidden and restored.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "league/roster/league_date.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/overlay_ui.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "engine/resource/resource_context.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace overlay_ui_test {

struct OverlayUi : ::testing::Test {
  KZHEAPINTERFACE* ui_heap = UiTest_EnsureUiHeap();
  OVERLAY_MANAGER* m = Overlay_GetManager();
  void SetUp() override { Overlay_Init(m, 0, 0); }
  void TearDown() override {
    while (Overlay_GetTextHandler()->install_count) Overlay_RemoveTextHandler();
    Overlay_SetTextHandlerElement(nullptr);
    *m = OVERLAY_MANAGER{};
  }
  static int32_t Int(KZUIDATABASE* db, uint32_t key, int32_t fallback = -1) {
    int32_t v = fallback;
    KZUIDATABASE::GetInt(db, key, &v);
    return v;
  }
};

TEST_F(OverlayUi, OnlyAMarkedSceneGetsTheTextHandlerAndItsElementBetweenItsDrawEvents) {
  // The runtime's element and its values live in the address window.
  void* memory = ui_heap->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 0x7E57, __LINE__);
  auto* values = new (memory) KZUIDYNAMICDATABASE();
  auto* scene = static_cast<KZUIELEMENT*>(ui_heap->Alloc(sizeof(KZUIELEMENT), 16, 4, 0x7E57, __LINE__));
  *scene = KZUIELEMENT{};
  scene->name = 0x5EC0;
  scene->database = reinterpret_cast<KZUIELEMENTVALUEDATABASE*>(values);
  OVERLAY_ELEMENT* e = Overlay_Show(m, 0x5EC0, 1);
  OVERLAY_UI_HANDLER* h = Overlay_GetUiHandler();
  EXPECT_EQ(h->HandleCallback(OVERLAY_PRE_DRAW_EVENT, scene), 0) << "no overlay mark";
  EXPECT_EQ(Overlay_GetTextHandler()->install_count, 0);
  const UI_VALUE mark = UI_VALUE::Int(1);
  values->SetValue(OVERLAY_MARK_VALUE, &mark);
  EXPECT_EQ(h->HandleCallback(OVERLAY_PRE_DRAW_EVENT, scene), 1);
  EXPECT_EQ(Overlay_GetTextHandler()->install_count, 1);
  EXPECT_EQ(Overlay_GetTextHandler()->element, e);
  EXPECT_TRUE(static_cast<KZUIMATERIALCALLBACKHANDLER*>(h)->IsLinked() || !VelkoMenu_GetUiSystem());
  EXPECT_EQ(h->HandleCallback(OVERLAY_POST_DRAW_EVENT, scene), 1);
  EXPECT_EQ(Overlay_GetTextHandler()->install_count, 0);
  EXPECT_FALSE(static_cast<KZUIMATERIALCALLBACKHANDLER*>(h)->IsLinked());
  // Only "OVERLAY" events are the handler's.
  EXPECT_EQ(h->HandleEvent(Util_HashNameConst("OTHER"), 0, 0, 0), 0);
  EXPECT_EQ(h->HandleEvent(OVERLAY_GAME_EVENT, 0, 0, 0), 1);
  values->~KZUIDYNAMICDATABASE();
  ui_heap->Free(memory, 0x7E57, __LINE__);
  ui_heap->Free(scene, 0x7E57, __LINE__);
}

TEST_F(OverlayUi, TeamLooksWalkersAndTheHiddenScenes) {
  KZUIDYNAMICDATABASE root_values, image_a_values, image_b_values, clock_a_values, clock_b_values;
  UI_SCENE_NODE image_b{OVERLAY_IMAGE_NODE_KIND, &image_b_values, nullptr, nullptr};
  UI_SCENE_NODE image_a{OVERLAY_IMAGE_NODE_KIND, &image_a_values, nullptr, &image_b};
  UI_SCENE_NODE clock_b{OVERLAY_CLOCK_NODE_KIND, &clock_b_values, nullptr, nullptr};
  UI_SCENE_NODE clock_a{OVERLAY_CLOCK_NODE_KIND, &clock_a_values, &image_a, &clock_b};
  UI_SCENE_NODE root{0x1234, &root_values, &clock_a, nullptr};
  const UI_VALUE a_name = UI_VALUE::Int(static_cast<int32_t>(Overlay_GetTeamLookName(3)));
  image_a_values.SetValue(OVERLAY_NODE_NAME_VALUE, &a_name);
  // Row 3 shows its node with its texture and hides the other.
  Overlay_ApplyTeamLook(&root, 3);
  EXPECT_EQ(Int(&image_a_values, OVERLAY_VISIBLE_VALUE), 1);
  EXPECT_EQ(Int(&image_b_values, OVERLAY_VISIBLE_VALUE), 0);
  UI_VALUE texture{};
  EXPECT_TRUE(image_a_values.Lookup(OVERLAY_IMAGE_TEXTURE_VALUE, &texture));
  EXPECT_EQ(Overlay_GetTeamLook(&root), 3);
  // Look 0 shows every image node; a name finds its row; outside 0..85 is 0.
  Overlay_ApplyTeamLook(&root, 0);
  EXPECT_EQ(Int(&image_b_values, OVERLAY_VISIBLE_VALUE), 1);
  EXPECT_EQ(Overlay_GetTeamLook(&root), 0);
  Overlay_ApplyTeamLookByName(&root, Overlay_GetTeamLookName(3));
  EXPECT_EQ(Overlay_GetTeamLook(&root), 3);
  const UI_VALUE far = UI_VALUE::Int(200);
  root_values.SetValue(OVERLAY_TEAM_LOOK_VALUE, &far);
  EXPECT_EQ(Overlay_GetTeamLook(&root), 0);

  // A listed node shows; the others hide only when asked.
  const uint32_t none[] = {0};
  const uint32_t listed[] = {Overlay_GetTeamLookName(3), 0};
  const UI_VALUE hidden = UI_VALUE::Int(0);
  image_a_values.SetValue(OVERLAY_VISIBLE_VALUE, &hidden);
  Overlay_ShowListedNodes(&root, listed, 0);
  EXPECT_EQ(Int(&image_a_values, OVERLAY_VISIBLE_VALUE), 1);
  EXPECT_EQ(Int(&image_b_values, OVERLAY_VISIBLE_VALUE), 0) << "left as the look set it";
  Overlay_ShowListedNodes(&root, none, 1);
  EXPECT_EQ(Int(&image_a_values, OVERLAY_VISIBLE_VALUE), 0);
  EXPECT_EQ(Overlay_FindSceneChild(&clock_a, Overlay_GetTeamLookName(3)), &image_a);
  EXPECT_EQ(Overlay_FindSceneChild(&clock_a, 12345), nullptr);

  // The clock nodes in tree order, deepest first; the longest end.
  EXPECT_EQ(Overlay_NextSceneNode(&root, nullptr), &clock_a);
  EXPECT_EQ(Overlay_NextSceneNode(&root, &clock_a), &clock_b);
  EXPECT_EQ(Overlay_NextSceneNode(&root, &clock_b), nullptr);
  const UI_VALUE three = UI_VALUE::Float(3.0f), five = UI_VALUE::Float(5.0f);
  clock_a_values.SetValue(OVERLAY_SCENE_END, &three);
  clock_b_values.SetValue(OVERLAY_SCENE_END, &five);
  EXPECT_FLOAT_EQ(Overlay_GetSceneDuration(&root), 5.0f);
  root_values.SetValue(OVERLAY_END_TIME_VALUE, &three);
  EXPECT_FLOAT_EQ(Overlay_GetSceneDuration(&root), 3.0f);

  // An overlay scene hidden keeps its own visibility to restore.
  OVERLAY_ELEMENT* e = Overlay_Show(m, 0x77, 0);
  e->ui_scene = 1;
  e->scene = &root;
  const UI_VALUE shown = UI_VALUE::Int(1);
  root_values.SetValue(OVERLAY_VISIBLE_VALUE, &shown);
  Overlay_HideUiScenes();
  EXPECT_EQ(Int(&root_values, OVERLAY_VISIBLE_VALUE), 0);
  EXPECT_EQ(Int(&root_values, OVERLAY_SAVED_VISIBLE_VALUE), 1);
  Overlay_RestoreUiScenes();
  EXPECT_EQ(Int(&root_values, OVERLAY_VISIBLE_VALUE), 1);
  EXPECT_EQ(Int(&root_values, OVERLAY_SAVED_VISIBLE_VALUE), -1) << "the saved value is removed";
  e->scene = nullptr;
}

}  // namespace overlay_ui_test

namespace overlay_ui_test {

uint32_t featured = 0;
uint32_t Featured() { return featured; }

TEST_F(OverlayUi, ASpecialDayPicksItsLogoRowAndWithoutADateRowOrTextureNothingIsBound) {
  Overlay_RefreshHolidayTable();
  const LEAGUE_DATE end_of_year = RosterData_MakeDate(2012, 12, 31, 0, 0);
  for (int32_t row = 0; row < OVERLAY_HOLIDAY_LOGOS; ++row) {
    const LEAGUE_DATE day = Overlay_GetLastHolidayDate(row, end_of_year);
    if (!day) continue;
    int32_t first = 0;
    while (!Overlay_IsDateHoliday(first, day)) ++first;
    const bool logo = (first >= 1 && first <= 6) || (first >= 8 && first <= 10);
    EXPECT_EQ(Overlay_GetHolidayLogoTexture(day) != 0, logo) << row;
  }
  EXPECT_EQ(Overlay_GetHolidayLogoTexture(Overlay_GetLastHolidayDate(1, end_of_year)),
            Overlay_GetHolidayLogoTexture(Overlay_GetLastHolidayDate(2, end_of_year)))
      << "rows 1 and 2 share a logo";
  EXPECT_EQ(Overlay_GetHolidayLogoTexture(0), 0u);
  // The featured game's date: none, then a logo day whose texture is not loaded.
  OVERLAY_UI_SERVICES s;
  s.Overlay_GetFeaturedGameDate = &Featured;
  Overlay_SetUiServices(&s);
  featured = 0;
  EXPECT_EQ(Overlay_SetHolidayLogo(nullptr, 1), 2);
  featured = Overlay_GetLastHolidayDate(3, end_of_year);
  ASSERT_NE(Overlay_GetHolidayLogoTexture(featured), 0u);
  EXPECT_EQ(Overlay_SetHolidayLogo(nullptr, 1), 2);
  Overlay_SetUiServices(nullptr);
  Overlay_ClearHolidayTable();
}

}  // namespace overlay_ui_test

namespace overlay_ui_test {

// A UI-scene element from the UI runtime: its loaded element tree joins
// the active scenes marked and with its draw events, the element's
// instance reads and writes the tree's own values, the draw events bracket
// its parameters, and its hide takes the tree out again.
struct OverlayUiScene : OverlayUi {
  void SetUp() override {
    OverlayUi::SetUp();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    system = VelkoMenu_GetUiSystem();
    while (UI_SYSTEM::GetTopElement(system)) UI_SYSTEM::RemoveTopElement(system);
  }
  void TearDown() override {
    Overlay_Shutdown(m);
    while (UI_SYSTEM::GetTopElement(system)) UI_SYSTEM::RemoveTopElement(system);
    KZUIDYNAMICCONTEXT* root = VelkoMenu_GetRootUiContext();
    for (RESOURCE_ITEM* item : items) {
      root->RemoveItem(item);
      root->FreeItem(item);
    }
    OverlayUi::TearDown();
  }
  // The tree stored, copied into the window, bound and named in the root
  // UI context.
  KZUIELEMENT* Named(const ui_writer::ELEMENT& tree) {
    const std::vector<uint8_t> stored = ui_writer::UiWriter_BuildTree(tree);
    auto* bytes = static_cast<uint8_t*>(ui_heap->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
    std::memcpy(bytes, stored.data(), stored.size());
    auto* root = reinterpret_cast<KZUIELEMENT*>(bytes);
    EXPECT_EQ(UiElement_BindTree(bytes, stored.size(), root), 1);
    RESOURCE_ITEM* item = VelkoMenu_GetRootUiContext()->AllocItem();
    item->name_hash = tree.name;
    item->type_hash = KZUIELEMENT_TYPE;
    EXPECT_EQ(VelkoMenu_GetRootUiContext()->AddItem(item, root), 1);
    items.push_back(item);
    return root;
  }
  UI_SYSTEM* system = nullptr;
  std::vector<RESOURCE_ITEM*> items;
};

int32_t g_scene_finishes = 0;
void SceneFinished(OVERLAY_ELEMENT*) { ++g_scene_finishes; }

TEST_F(OverlayUiScene, TheRuntimesElementOfItsNameIsShownMarkedPlacedAndBracketedAndLeavesWithTheHide) {
  constexpr uint32_t kName = Util_HashNameConst("OverlayUiSceneTest");
  ui_writer::ELEMENT clock;
  clock.name = Util_HashNameConst("CLOCK");
  clock.kind = OVERLAY_CLOCK_NODE_KIND;
  ui_writer::ELEMENT tree;
  tree.name = kName;
  tree.kind = 0xAC016BC1u;  // a group
  tree.children = {clock};
  KZUIELEMENT* runtime = Named(tree);
  ASSERT_EQ(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, kName, KZUIELEMENT_TYPE), runtime);

  OVERLAY_ELEMENT* e = Overlay_Show(m, kName, 1);
  ASSERT_NE(e, nullptr);
  e->anchor = 9;
  // Its clock runs (a scene that has finished hides by itself).
  KZUIDATABASE* clock_values = UiElement_Database(runtime->FirstChild());
  ASSERT_NE(clock_values, nullptr) << "the runtime made the tree's values when it joined";
  const UI_VALUE rate = UI_VALUE::Float(1.0f), end = UI_VALUE::Float(10.0f), visible = UI_VALUE::Int(1);
  clock_values->SetValue(OVERLAY_SCENE_RATE, &rate);
  clock_values->SetValue(OVERLAY_SCENE_END, &end);
  clock_values->SetValue(OVERLAY_VISIBLE_VALUE, &visible);
  Overlay_Update(m, nullptr, 0.0f, 0);
  EXPECT_EQ(e->ui_scene, 1);
  EXPECT_EQ(e->ui_tree, runtime);
  EXPECT_TRUE(UI_SYSTEM::IsDisplayed(system, runtime));
  EXPECT_EQ(runtime->priority, e->draw_priority);
  KZUIDATABASE* values = UiElement_Database(runtime);
  EXPECT_EQ(Int(values, OVERLAY_MARK_VALUE), 1);
  EXPECT_EQ(runtime->flag_byte & 3, 3) << "both draw events asked";
  // The instance is the tree's own: its clock node and values.
  ASSERT_NE(e->scene, nullptr);
  EXPECT_EQ(e->scene->database, values);
  UI_SCENE_NODE* clock_node = Overlay_FirstSceneNode(e->scene);
  ASSERT_NE(clock_node, nullptr);
  EXPECT_EQ(clock_node->database, UiElement_Database(runtime->FirstChild()));
  EXPECT_EQ(Int(clock_node->database, OVERLAY_NODE_NAME_VALUE), static_cast<int32_t>(clock.name));
  // Ready the update after its show, placed in the runtime's values.
  Overlay_Update(m, nullptr, 0.0f, 0);
  EXPECT_EQ(e->state, OVERLAY_STATE_READY);
  EXPECT_EQ(Int(values, OVERLAY_ALIGN_X_VALUE), 2);
  EXPECT_EQ(Int(values, OVERLAY_ALIGN_Y_VALUE), 1);

  // A kind-1 command waits while the scene animates, even with delay 0;
  // its finish runs once, when the scene's time reaches its end, and the
  // command then stays current and keeps the element.
  g_scene_finishes = 0;
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, Util_HashNameConst("Intro"), 0, nullptr, &SceneFinished);
  for (int i = 0; i < 4; ++i) Overlay_Update(m, nullptr, 0.25f, 0);
  EXPECT_EQ(g_scene_finishes, 0) << "the scene still plays";
  const UI_VALUE at_end = UI_VALUE::Float(10.0f);
  clock_values->SetValue(OVERLAY_SCENE_TIME, &at_end);
  Overlay_Update(m, nullptr, 0.25f, 0);
  EXPECT_EQ(g_scene_finishes, 1);
  Overlay_Update(m, nullptr, 0.25f, 0);
  EXPECT_EQ(g_scene_finishes, 1) << "once";
  EXPECT_NE(e->current_command, nullptr);
  EXPECT_EQ(Overlay_FindElement(m, kName, nullptr), e);

  // The runtime's draw events bring the element's parameters.
  Overlay_AddUiHandler();
  EXPECT_EQ(UI_SYSTEM::DispatchElementCallback(system, OVERLAY_PRE_DRAW_EVENT, runtime), 1);
  EXPECT_EQ(Overlay_GetTextHandler()->element, e);
  EXPECT_EQ(UI_SYSTEM::DispatchElementCallback(system, OVERLAY_POST_DRAW_EVENT, runtime), 1);
  EXPECT_EQ(Overlay_GetTextHandler()->install_count, 0);
  Overlay_RemoveUiHandler();

  Overlay_Hide(m, kName);
  EXPECT_FALSE(UI_SYSTEM::IsDisplayed(system, runtime));
  EXPECT_EQ(e->scene, nullptr);
  Overlay_Update(m, nullptr, 0.0f, 0);
  EXPECT_EQ(Overlay_FindElement(m, kName, nullptr), nullptr);
}

}  // namespace overlay_ui_test
