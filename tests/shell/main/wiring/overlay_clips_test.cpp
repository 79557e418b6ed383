#include "gameplay/players/replay/overlay_clips.h"

#include <gtest/gtest.h>

#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "shell/main/wiring/gameplay_services.h"
#include <memory>

#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"

namespace overlay_clips_test {

constexpr uint32_t kName = 0x5EC0FFEE;
constexpr uint32_t kSetting = 0x7E57AB1E;

// The overlay registry as the shell hands it to the handles, started
// empty; elements get a scene or a bound layout from the test.
struct Clips : ::testing::Test {
  OverlayClipHandle handle;
  KZHEAPINTERFACE* ui_heap = UiTest_EnsureUiHeap();  // before the databases below
  KZUIDYNAMICDATABASE root_values, clock_values;
  UI_SCENE_NODE clock{OVERLAY_CLOCK_NODE_KIND, &clock_values, nullptr, nullptr};
  UI_SCENE_NODE root{0x1234, &root_values, &clock, nullptr};
  // A layout of three scene items ending at 4, 6 and 1 s, at 1.5, 2.5 and
  // 0.5 s.
  std::unique_ptr<overlay_test::PACKAGE> package;
  MENU_LAYOUT* layout = nullptr;
  MENU_SCENE_ITEM* items[3] = {};

  void SetUp() override {
    overlay_test::PACKAGE::ResetRegistry();
    package = std::make_unique<overlay_test::PACKAGE>();
    layout_writer::LAYOUT l;
    const char16_t* scenes[3] = {u"clip_a", u"clip_b", u"clip_c"};
    const float ends[3] = {4.0f, 6.0f, 1.0f}, times[3] = {1.5f, 2.5f, 0.5f};
    const uint32_t names[3] = {"CLIP_A"_kzhash, "CLIP_B"_kzhash, "CLIP_C"_kzhash};
    for (int i = 0; i < 3; ++i) l.items.push_back(layout_writer::Scene(names[i], scenes[i], 1, 0.0f, ends[i]));
    ASSERT_EQ(package->Load("CLIPS_TEST"_kzhash, "clips.iff",
                            overlay_test::PACKAGE::Build({{u"clip_layout", l}},
                                                         {{u"clip_a", 4.0f}, {u"clip_b", 6.0f}, {u"clip_c", 1.0f}}, {})),
              1);
    layout = static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, "CLIPS_TEST"_kzhash,
                                                         "clip_layout"_kzhash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
    ASSERT_NE(layout, nullptr);
    VelkoMenu_BindLayoutElements(layout, nullptr, 1, "CLIPS_TEST"_kzhash);
    int i = 0;
    for (MENU_SCENE_ITEM* item = VelkoMenu_FirstItem(layout); item && i < 3; item = VelkoMenu_NextItem(layout, item))
      items[i++] = item;
    ASSERT_EQ(i, 3);
    for (i = 0; i < 3; ++i) items[i]->time = times[i];
    Overlay_Init(Overlay_GetManager(), 0, 0);
    // The overlay start shows elements of its own when an earlier test left
    // a roster holding the camp's team (the tutorial's panels): the clip
    // tests begin with none.
    Overlay_EndTutorial();
    OVERLAY_MANAGER* m = Overlay_GetManager();
    for (OVERLAY_ELEMENT*& head : m->layers)
      while (head) Overlay_RemoveElement(m, head);
    Player_SetOverlayClipServices(Main_GetOverlayClipServices());
    Player_InitOverlayClip(&handle);
  }
  void TearDown() override {
    Player_ResetOverlayClip(&handle);
    Player_SetOverlayClipServices(nullptr);
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    package.reset();
  }
  OVERLAY_ELEMENT* Element() { return Overlay_FindElement(Overlay_GetManager(), kName, nullptr); }
  OVERLAY_ELEMENT* ShowScene() {
    OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), kName, 2);
    e->ui_scene = 1;
    e->scene = &root;
    return e;
  }
  OVERLAY_ELEMENT* ShowMenu() {
    OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), kName, 2);
    e->layout = layout;
    return e;
  }
  bool AnyElement() {
    for (OVERLAY_ELEMENT* layer : Overlay_GetManager()->layers)
      if (layer) return true;
    return false;
  }
};

TEST_F(Clips, NameZeroAnswersNoneAndDoesNothing) {
  EXPECT_EQ(handle.speed, 1.0f);
  EXPECT_EQ(handle.cached_duration, OVERLAY_CLIP_UNKNOWN_DURATION);
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 0.0f);
  EXPECT_EQ(handle.cached_duration, OVERLAY_CLIP_UNKNOWN_DURATION);
  EXPECT_EQ(Player_GetOverlayClipTime(&handle), 0.0f);
  EXPECT_EQ(Player_IsOverlayClipFinished(&handle), 1);
  EXPECT_EQ(Player_IsOverlayClipGone(&handle), 1);
  Player_PrepareOverlayClip(&handle);
  Player_StartOverlayClip(&handle);
  Player_HideOverlayClip(&handle);
  EXPECT_EQ(Player_ShowOverlayClip(&handle), nullptr);
  EXPECT_FALSE(AnyElement());
}

TEST_F(Clips, AnAbsentElementIsMeasuredAgainAndAFoundLengthStaysAfterItGoes) {
  Player_SetOverlayClip(&handle, kName, 0.5f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  EXPECT_EQ(handle.speed, 0.5f);
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 2.0f);
  EXPECT_EQ(handle.cached_duration, OVERLAY_CLIP_UNKNOWN_DURATION);
  EXPECT_EQ(Player_GetOverlayClipTime(&handle), 0.0f);
  EXPECT_EQ(Player_IsOverlayClipFinished(&handle), 1);
  EXPECT_EQ(Player_IsOverlayClipGone(&handle), 1);

  // A scene without the length value: 2.0, still not kept.
  OVERLAY_ELEMENT* e = ShowScene();
  EXPECT_EQ(Player_IsOverlayClipGone(&handle), 0);
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 2.0f);
  EXPECT_EQ(handle.cached_duration, OVERLAY_CLIP_UNKNOWN_DURATION);
  const UI_VALUE duration = UI_VALUE::Float(3.5f), time = UI_VALUE::Float(1.25f);
  root_values.SetValue(OVERLAY_CLIP_DURATION_VALUE, &duration);
  clock_values.SetValue(OVERLAY_CLIP_TIME_VALUE, &time);
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 3.5f);
  EXPECT_EQ(Player_GetOverlayClipTime(&handle), 1.25f);  // from the clock node under the scene

  Player_HideOverlayClip(&handle);
  Overlay_RemoveElement(Overlay_GetManager(), e);
  EXPECT_EQ(Player_IsOverlayClipGone(&handle), 1);
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 3.5f);
  // A new set forgets it; a menu element's length is its first item's end.
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  ShowMenu();
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 4.0f);
  EXPECT_EQ(handle.cached_duration, 4.0f);
  EXPECT_EQ(Player_GetOverlayClipTime(&handle), 1.5f);
  // A given length is kept as it is.
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, 9.0f);
  EXPECT_EQ(Player_GetOverlayClipDuration(&handle), 9.0f);
}

TEST_F(Clips, ClosedOrAtItsLengthIsFinished) {
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  OVERLAY_ELEMENT* e = ShowMenu();
  struct CASE {
    float time;
    bool close;
    int32_t finished;
  } cases[] = {{3.99f, false, 0}, {4.0f, false, 1}, {5.0f, false, 1}, {0.5f, true, 1}};
  for (const CASE& c : cases) {
    items[0]->time = c.time;
    if (c.close) Player_HideOverlayClip(&handle);
    EXPECT_EQ(Player_IsOverlayClipFinished(&handle), c.finished) << c.time;
  }
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_HIDDEN);
  // A closed element is replaced by a fresh one when shown again.
  EXPECT_NE(Player_ShowOverlayClip(&handle), e);
}

// A transition element covers at the middle of its length and ends with
// it; a closed or missing one covers.
TEST_F(Clips, ATransitionCoversFromTheMiddleOfItsLength) {
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  EXPECT_EQ(Player_IsOverlayClipCovering(&handle), 1) << "no element";
  ShowMenu();
  EXPECT_EQ(Player_GetOverlayClipMiddleTime(&handle), 2.0f);
  EXPECT_EQ(Player_GetOverlayClipTotalTime(&handle), 4.0f);
  struct CASE {
    float time;
    bool close;
    int32_t covering;
  } cases[] = {{1.99f, false, 0}, {2.0f, false, 1}, {0.5f, true, 1}};
  for (const CASE& c : cases) {
    items[0]->time = c.time;
    if (c.close) Player_HideOverlayClip(&handle);
    EXPECT_EQ(Player_IsOverlayClipCovering(&handle), c.covering) << c.time;
  }
}

TEST_F(Clips, StartRewindsMenuItemsOrQueuesTheSceneAnimation) {
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  OVERLAY_ELEMENT* menu = ShowMenu();
  EXPECT_EQ(Player_ShowOverlayClip(&handle), menu);
  EXPECT_EQ(handle.scene_flag, 0u);
  menu->flags |= OVERLAY_CLIP_FRESH;
  Player_StartOverlayClip(&handle);
  for (const MENU_SCENE_ITEM* item : items) EXPECT_EQ(item->time, 0.0f);
  EXPECT_EQ(Overlay_CountQueuedCommands(menu), 0);
  EXPECT_EQ(menu->flags & (OVERLAY_CLIP_RUNNING | OVERLAY_CLIP_FRESH), OVERLAY_CLIP_RUNNING);
  Overlay_HideElement(menu);
  Overlay_RemoveElement(Overlay_GetManager(), menu);

  OVERLAY_ELEMENT* scene = ShowScene();
  Player_ShowOverlayClip(&handle);
  EXPECT_EQ(handle.scene_flag, 1u);
  items[1]->time = 2.5f;
  Player_StartOverlayClip(&handle);
  ASSERT_EQ(Overlay_CountQueuedCommands(scene), 1);
  EXPECT_EQ(scene->first_command->kind, OVERLAY_CLIP_PLAY_COMMAND);
  EXPECT_EQ(scene->first_command->delay, 0.0f);
  EXPECT_EQ(scene->first_command->argument1, OVERLAY_CLIP_START_ANIMATION);
  EXPECT_EQ(items[1]->time, 2.5f);
}

TEST_F(Clips, PrepareHoldsTheSceneAndStartReleasesIt) {
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  OVERLAY_ELEMENT* e = ShowScene();
  Player_PrepareOverlayClip(&handle);
  EXPECT_EQ(e->flags & (OVERLAY_CLIP_RUNNING | OVERLAY_CLIP_IN_MATCH_UPDATE | OVERLAY_CLIP_HELD), OVERLAY_CLIP_HELD);
  float rate = -1.0f;
  EXPECT_EQ(KZUIDATABASE::GetFloat(&clock_values, OVERLAY_SCENE_RATE, &rate), 1);
  EXPECT_EQ(rate, 0.0f);
  ASSERT_EQ(Overlay_CountQueuedCommands(e), 1);
  EXPECT_EQ(e->first_command->argument1, OVERLAY_CLIP_PREPARE_ANIMATION);

  Player_StartOverlayClip(&handle);
  EXPECT_EQ(e->flags & (OVERLAY_CLIP_RUNNING | OVERLAY_CLIP_HELD), OVERLAY_CLIP_RUNNING);
  EXPECT_EQ(KZUIDATABASE::GetFloat(&root_values, OVERLAY_SCENE_RATE, &rate), 1);
  EXPECT_EQ(rate, 1.0f);
  EXPECT_EQ(Overlay_CountQueuedCommands(e), 2);
  // Starting a missing element shows it first.
  Overlay_HideElement(e);
  Overlay_RemoveElement(Overlay_GetManager(), e);
  Player_StartOverlayClip(&handle);
  ASSERT_NE(Element(), nullptr);
  EXPECT_TRUE(Element()->flags & OVERLAY_CLIP_RUNNING);
}

TEST_F(Clips, EachStartAppliesThePendingSettingsWhichStayOnTheHandle) {
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  const int32_t free_before = Overlay_CountFreeParameters();
  OVERLAY_PARAMETER* pending = nullptr;
  Overlay_SetElementValue(&pending, kSetting, 77);
  handle.pending = pending;
  OVERLAY_ELEMENT* e = ShowMenu();
  Player_StartOverlayClip(&handle);
  OVERLAY_PARAMETER* applied = Overlay_FindParameter(e->parameters, kSetting);
  ASSERT_NE(applied, nullptr);
  EXPECT_NE(applied, pending);
  EXPECT_EQ(applied->words[0], 77u);
  applied->words[0] = 5;
  Player_StartOverlayClip(&handle);
  EXPECT_EQ(applied->words[0], 77u);  // applied again
  EXPECT_EQ(handle.pending, pending);
  // Reset gives the handle's list back to the pool; the scene flag stays.
  handle.scene_flag = 1;
  Player_ResetOverlayClip(&handle);
  EXPECT_EQ(handle.pending, nullptr);
  EXPECT_EQ(handle.scene_flag, 1u);
  EXPECT_EQ(handle.element_name, 0u);
  EXPECT_EQ(Overlay_CountFreeParameters(), free_before - 1);  // only the element's copy is out
}

TEST_F(Clips, ShowingMarksElementsOfTheMatchUpdate) {
  static int32_t updating = 1;
  OVERLAY_CLIP_SERVICES services = *Main_GetOverlayClipServices();
  services.is_match_updating = [] { return updating; };
  Player_SetOverlayClipServices(&services);
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  OVERLAY_ELEMENT* e = ShowMenu();
  e->flags |= OVERLAY_CLIP_RUNNING;
  updating = 1;
  Player_PrepareOverlayClip(&handle);
  EXPECT_EQ(e->flags & (OVERLAY_CLIP_RUNNING | OVERLAY_CLIP_IN_MATCH_UPDATE), OVERLAY_CLIP_IN_MATCH_UPDATE);
  EXPECT_EQ(Overlay_CountQueuedCommands(e), 0);  // a menu element gets no scene animation
  updating = 0;
  EXPECT_EQ(Player_ShowOverlayClip(&handle), e);
  EXPECT_EQ(e->flags & OVERLAY_CLIP_IN_MATCH_UPDATE, 0u);
  updating = 1;
  Player_ShowOverlayClip(&handle);
  EXPECT_TRUE(e->flags & OVERLAY_CLIP_IN_MATCH_UPDATE);
}

TEST_F(Clips, AFullPoolShowsNothing) {
  for (uint32_t n = 1; n <= OVERLAY_ELEMENT_POOL; ++n) ASSERT_NE(Overlay_Show(Overlay_GetManager(), n, 0), nullptr);
  Player_SetOverlayClip(&handle, kName, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  EXPECT_EQ(Player_ShowOverlayClip(&handle), nullptr);
  Player_PrepareOverlayClip(&handle);
  Player_StartOverlayClip(&handle);
  EXPECT_EQ(Element(), nullptr);
  EXPECT_EQ(Player_IsOverlayClipFinished(&handle), 1);
}

}  // namespace overlay_clips_test
