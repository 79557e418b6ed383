// "HighlightCreate.iff" as the writer makes it, loaded into the reel
// maker's layout context: the editing screen finds every element by name,
// the items it moves or shows are in them (the playhead placed on the
// bar), and each overlay style's scene lasts that style's duration.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_session.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_text.h"
#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "presentation/replay/reel_events.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/replay/reel_maker_content.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"

namespace reel_maker_content_test {

TEST(ReelMakerContent, TheEditingScreenFindsEveryElementAndItsItemsInTheLoadedPackage) {
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  VelkoMenu_RegisterLayoutHandlers();
  std::vector<uint8_t> bytes;
  ASSERT_EQ(reel_maker_content::ReelMakerContent_BuildPackage(&bytes), 1);
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 16);
  KZSTATICCONTEXT context;
  files.Add("HighlightCreate.iff", bytes);

  // Nothing is found before the package is loaded.
  EXPECT_EQ(Replay_FindReelLayoutElements(), 0);
  EXPECT_EQ(Replay_GetReelLayoutElement(REEL_ELEMENT_TIMELINE_BAR), nullptr);

  ASSERT_EQ(package_test::LoadPackage(&context, REEL_LAYOUT_CONTEXT, "HighlightCreate.iff", &heap, &work), 1);
  EXPECT_EQ(Replay_FindReelLayoutElements(), REEL_ELEMENT_COUNT + REEL_OVERLAY_STYLE_COUNT + 1);
  // The editing screen's own layout, bound with its element rows: the
  // preview element, the grid's cells, the tool-name line and the label.
  MENU_LAYOUT* screen = Replay_BindEditingScreenLayout();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(screen), Replay_GetEditingScreenBindings());
  EXPECT_NE(VelkoMenu_FindItemOfKind(screen, REEL_ITEM_PREVIEW, 5), nullptr) << "a callback element";
  for (const uint32_t cell : REEL_ITEM_GRID_CELLS) EXPECT_NE(VelkoMenu_FindItem(screen, cell), nullptr);
  EXPECT_NE(VelkoMenu_FindItem(screen, REEL_ITEM_TOOL_HELP), nullptr);
  EXPECT_NE(VelkoMenu_FindItem(screen, REEL_ITEM_PLAY_PAUSE), nullptr);
  {
    // What its rows print and show: the tool-name line the kind name in its
    // colour after a jump, then the tool under the cursor fading in, the
    // picker's title on the picker; the lit grid cell in the kind-name
    // colour; the play label; the grid and the label gone on the picker.
    struct CAPTURE : KZTEXT {
      uint32_t id = 0;
      void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST**) override { id = text_id; }
    };
    const VELKO_LAYOUT_BINDINGS* b = Replay_GetEditingScreenBindings();
    const auto print = [&](uint32_t item, uint32_t* colour) {
      CAPTURE text;
      text.colour = 0xFF808080u;
      for (int32_t i = 0; i < b->text_count; ++i)
        if (b->texts[i].item_hash == item && b->texts[i].part_hash == REEL_EDITING_TEXT_PART) {
          const MENU_ELEMENT_CONTEXT c{b->texts[i].parameter, nullptr, nullptr, nullptr, nullptr, &text};
          b->texts[i].callback(&c);
        }
      if (colour) *colour = text.colour;
      return text.id;
    };
    const auto shown = [&](uint32_t hash) {
      auto* item = reinterpret_cast<MENU_SCENE_ITEM*>(VelkoMenu_FindItem(screen, hash));
      for (int32_t i = 0; i < b->item_count; ++i)
        if (b->items[i].item_hash == hash) {
          const MENU_ELEMENT_CONTEXT c{b->items[i].parameter, nullptr, nullptr, &item->head, nullptr, nullptr};
          b->items[i].callback(&c);
        }
      return (item->flags & MENU_ITEM_VISIBLE) != 0;
    };
    ReelMakerSession& s = Replay_GetReelMaker();
    Replay_ResetReelMaker();
    s.page = REEL_PAGE_TIMELINE;
    s.selected_event = -1;
    s.playing = 1;
    s.grid_row = 1;
    const int32_t tool = Replay_GetGridTool();
    const int32_t lit = Replay_UpdateGridItemHighlight(tool);
    uint32_t colour = 0;
    s.help_fade = 1.0f;
    EXPECT_EQ(print(REEL_ITEM_TOOL_HELP, &colour), Replay_GetEventKindHelp());
    EXPECT_EQ(colour, 0xFFF0E68Cu);
    s.help_fade = -0.25f;
    EXPECT_EQ(print(REEL_ITEM_TOOL_HELP, &colour), Replay_GetToolNameText(tool));
    EXPECT_EQ(colour, 0x7F808080u) << "half faded in, its own colour";
    EXPECT_EQ(print(REEL_ITEM_GRID_CELLS[lit - 1], &colour), Replay_GetToolNameText(tool));
    EXPECT_EQ(colour, 0xFFF0E68Cu);
    print(REEL_ITEM_GRID_CELLS[lit % REEL_GRID_CELLS], &colour);
    EXPECT_EQ(colour, 0xFF808080u) << "another cell is not lit";
    EXPECT_EQ(print(REEL_ITEM_PLAY_PAUSE, nullptr), 0x0110FDFFu);
    EXPECT_TRUE(shown(REEL_ITEM_GRID_CELLS[0]));
    EXPECT_TRUE(shown(REEL_ITEM_PLAY_PAUSE));
    Replay_SetConfiguredTool(REEL_TOOL_FADE);
    s.page = REEL_PAGE_PICKER;
    EXPECT_EQ(print(REEL_ITEM_TOOL_HELP, nullptr), 0x68D03844u);
    EXPECT_FALSE(shown(REEL_ITEM_GRID_CELLS[0]));
    EXPECT_FALSE(shown(REEL_ITEM_PLAY_PAUSE));
    Replay_ResetReelMaker();
  }
  for (int32_t e = 0; e < REEL_ELEMENT_COUNT; ++e) EXPECT_NE(Replay_GetReelLayoutElement(e), nullptr) << e;
  EXPECT_EQ(Replay_GetReelLayoutElement(REEL_ELEMENT_COUNT), nullptr);
  auto layout = [](int32_t e) { return static_cast<MENU_LAYOUT*>(const_cast<void*>(Replay_GetReelLayoutElement(e))); };
  constexpr int32_t kRectangle = 1;
  EXPECT_NE(VelkoMenu_FindItemOfKind(layout(REEL_ELEMENT_HELP), REEL_ITEM_PHOTO_ZOOM, kRectangle), nullptr);
  EXPECT_NE(VelkoMenu_FindItemOfKind(layout(REEL_ELEMENT_SLIDER), REEL_ITEM_SLIDER_BAR, kRectangle), nullptr);
  for (const uint32_t corner : REEL_ITEM_SAFE_CORNERS)
    EXPECT_NE(VelkoMenu_FindItemOfKind(layout(REEL_ELEMENT_SAFE_FRAME), corner, kRectangle), nullptr);
  for (const uint32_t set : REEL_ITEM_CAPTION_SETS) EXPECT_NE(VelkoMenu_FindItem(layout(REEL_ELEMENT_CAPTION), set), nullptr);
  // The caption sets' text part, as the package's scenes name it, prints
  // the current caption style's text.
  {
    const VELKO_LAYOUT_BINDINGS* b = VelkoMenu_GetLayoutBindings(layout(REEL_ELEMENT_CAPTION));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->text_count, 1);
    GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemSceneByHash(layout(REEL_ELEMENT_CAPTION), REEL_ITEM_CAPTION_SETS[1]);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(Gfx_FindSceneText(scene, b->texts[0].part_hash), nullptr);
    struct CAPTURE : KZTEXT {
      uint32_t id = 0;
      void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST**) override { id = text_id; }
    } text;
    Replay_GetReelMaker().caption_style = 7;
    const MENU_ELEMENT_CONTEXT context{nullptr, nullptr, nullptr, nullptr, scene, &text};
    b->texts[0].callback(&context);
    EXPECT_EQ(text.id, Replay_GetCaptionStyleText(7));
    EXPECT_NE(text.id, 0u);
    EXPECT_NE(text.id, Replay_GetCaptionStyleText(0));
  }

  const char16_t* styles[REEL_OVERLAY_STYLE_COUNT] = {u"reel_overlay_style_0", u"reel_overlay_style_1",
                                                      u"reel_overlay_style_2", u"reel_overlay_style_3",
                                                      u"reel_overlay_style_4"};
  for (int32_t i = 0; i < REEL_OVERLAY_STYLE_COUNT; ++i) {
    EXPECT_NE(Replay_GetReelOverlayStyleElement(i), nullptr) << i;
    auto* scene = static_cast<GFX_SCENE_INSTANCE*>(Util_FindResource(
        KZRESOURCE_DATA_KIND, REEL_LAYOUT_CONTEXT, Util_HashWideString(styles[i], KZHASH_NO_LIMIT),
        GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
    ASSERT_NE(scene, nullptr) << i;
    EXPECT_FLOAT_EQ(scene->GetEndTime(), reel_maker_content::kOverlayDurations[i]) << i;
  }

  // The playhead follows the clip's position on the 324-unit bar; hidden
  // and shown through its scene item's flag; nothing moves on page 7.
  ReelMakerSession& s = Replay_GetReelMaker();
  Replay_ResetReelMaker();
  s.clip_count = 2;
  s.current_clip = 1;
  s.save.clips[1].start = 4.0f;
  s.save.clips[1].length = 2.0f;
  s.page = REEL_PAGE_TIMELINE;
  MENU_ITEM* playhead = VelkoMenu_FindItemOfKind(layout(REEL_ELEMENT_TIMELINE_BAR), REEL_ITEM_PLAYHEAD, -1);
  ASSERT_NE(playhead, nullptr);
  struct CASE {
    float playhead;
    int32_t page;
    float x;
  } cases[] = {{4.0f, REEL_PAGE_TIMELINE, -162.0f}, {5.5f, REEL_PAGE_TIMELINE, 81.0f}, {6.0f, REEL_PAGE_TIMELINE, 162.0f},
               {4.0f, REEL_PAGE_SLIDER, 162.0f}};
  for (const CASE& c : cases) {
    s.playhead = c.playhead;
    s.page = c.page;
    Replay_DrawPlayhead();
    EXPECT_FLOAT_EQ(playhead->offset[0], c.x) << c.playhead << " page " << c.page;
  }
  EXPECT_EQ(Replay_SetLayoutItemFlag(0, REEL_ELEMENT_TIMELINE_BAR, REEL_ITEM_PLAYHEAD), 1);
  EXPECT_FALSE(reinterpret_cast<MENU_SCENE_ITEM*>(playhead)->flags & MENU_ITEM_VISIBLE);
  EXPECT_EQ(Replay_ShowLayoutItem(REEL_ELEMENT_TIMELINE_BAR, REEL_ITEM_PLAYHEAD), 1);
  EXPECT_TRUE(reinterpret_cast<MENU_SCENE_ITEM*>(playhead)->flags & MENU_ITEM_VISIBLE);
  EXPECT_EQ(Replay_ShowLayoutItem(REEL_ELEMENT_HELP, REEL_ITEM_PLAYHEAD), 0) << "not in that element";
  EXPECT_EQ(Replay_MoveSceneItem(REEL_ELEMENT_TIMELINE_BAR, REEL_ITEM_PLAYHEAD, 1.0f, 2.0f, 0.0f, 0), 1);
  EXPECT_FLOAT_EQ(playhead->offset[0], 163.0f);
  EXPECT_FLOAT_EQ(playhead->offset[1], -34.0f);
  Replay_ResetReelMaker();

  // The safe frame's half extents come from its corners.
  Replay_PlaceReelSafeFrame();
  EXPECT_FLOAT_EQ(s.safe_half_width, 288.0f);
  EXPECT_FLOAT_EQ(s.safe_half_height, 162.0f);

  // A running caption shows its style's item set with the style's colours
  // on the colour nodes; styles 6-11 show the second set.
  MENU_LAYOUT* caption = layout(REEL_ELEMENT_CAPTION);
  GFX_SCENE_INSTANCE* first = VelkoMenu_GetItemSceneByHash(caption, REEL_ITEM_CAPTION_SETS[0]);
  ASSERT_NE(first, nullptr);
  auto colour_of = [&](int32_t node) {
    GFX_PARAMETER_HANDLE h{};
    uint32_t c = 0;
    if (Gfx_FindSceneParameter(VelkoMenu_FindSceneNode(first, REEL_CAPTION_COLOUR_NODES[node]), "UIColor"_kzhash, &h))
      Gfx_ReadSceneParameter(h, &c);
    return c;
  };
  auto shown = [&](int32_t set) {
    return (VelkoMenu_FindItem(caption, REEL_ITEM_CAPTION_SETS[set])->flags & MENU_ITEM_VISIBLE) != 0;
  };
  s.page = REEL_PAGE_TIMELINE;
  s.caption_total = 2.0f;
  s.caption_remaining = 1.0f;
  s.caption_scale = 1.0f;
  for (const int32_t style : {4, 9}) {
    s.caption_style = style;
    Replay_DrawPlayerGraphic();
    EXPECT_EQ(shown(0), style < 6) << style;
    EXPECT_EQ(shown(1), style >= 6) << style;
    EXPECT_EQ(colour_of(0), REEL_CAPTION_COLOURS[style][0]) << style;
    EXPECT_EQ(colour_of(1), REEL_CAPTION_COLOURS[style][1]) << style;
  }
  // Not while the cut page shows, nor once the caption ran out.
  s.caption_style = 0;
  s.page = REEL_PAGE_CUT;
  Replay_DrawPlayerGraphic();
  EXPECT_TRUE(shown(1)) << "untouched on the cut page";
  s.page = REEL_PAGE_TIMELINE;
  s.caption_remaining = 0.0f;
  Replay_DrawPlayerGraphic();
  EXPECT_TRUE(shown(1)) << "untouched without a caption";
  Replay_ResetReelMaker();

  Replay_ClearReelLayoutElements();
  EXPECT_EQ(Replay_GetReelOverlayStyleElement(0), nullptr);
  context.Unload();
  test_support::ResetResourceRegistry();
}

}  // namespace reel_maker_content_test
