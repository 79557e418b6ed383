// A scene item's text parts in its layer: the stored flag word and part id
// written, checked and kept through binding; each shown part written by
// the first text row that matches it, in the part's style and place;
// clickable parts (stored, or marked by part id) become hit rectangles
// under a moved pointer; the item's scene takes the UI alpha.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_text.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "ui/text/hint_text.h"

namespace layer_text_parts_test {

uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }
constexpr uint32_t kContext = "LAYER_TEXT_PARTS_TEST"_kzhash;
constexpr uint32_t kUiColour = 0xD45246A1u;

// Each part is 200 units wide and 30 high with y as its top edge: a y of -60 gives a box from -60
// to -30, whose centre at -45 is what the pointer test aims for.
scene_writer::TEXT Part(const char16_t* name, uint8_t flags, uint32_t id, float y) {
  scene_writer::TEXT t;
  t.name = name;
  t.box[0] = -100.0f;  // left, right, top, bottom (text runs down its y)
  t.box[1] = 100.0f;
  t.box[2] = y;
  t.box[3] = y + 30.0f;
  t.colour = 0xFF102030u;
  t.flags = flags;
  t.part_id = id;
  return t;
}

// A panel scene: four text parts (shown, hidden, clickable, and one marked
// clickable later by its id) and a node that takes the UI colour.
scene_writer::SCENE PanelScene() {
  scene_writer::SCENE s;
  s.name = u"panel_scene";
  s.end_time = 1.0f;
  scene_writer::PARAMETER p;
  p.name_hash = kUiColour;
  p.type_hash = 0x0f14fd0cu;
  p.flags = scene_writer::Flags(0, 1);
  p.stride = 16;
  p.format = 0x00c30204u;
  scene_writer::DEFINITION d;
  d.name_hash = 0x400u;
  d.data_size = 16;
  d.parameters.push_back(p);
  s.definitions = {d};
  scene_writer::NODE n;
  n.name_hash = 0x401u;
  n.definition = 0;
  // The node's data starts as zeros, so a colour read back from it later can only have been put
  // there by the draw.
  n.data.assign(16, 0);
  s.nodes = {n};
  // 0x80 is the sign bit of the flag byte and hides a part; 0x01 equals GFX_SCENE_TEXT_CLICKABLE.
  // LATER starts with no flags, and its id 0x52 is what the marking test names.
  s.texts = {Part(u"TITLE", 0, 0, -200.0f), Part(u"HIDDEN", 0x80, 0, -160.0f), Part(u"BUTTON", 0x01, 0x51, -60.0f),
             Part(u"LATER", 0, 0x52, 60.0f)};
  return s;
}

// What the text rows were handed.
struct WRITE {
  int32_t row;
  uint32_t item;
  float left, top;
  uint32_t colour;
  float y_axis;
};
std::vector<WRITE> writes;
// Runs once for each part that a row writes, and copies the values out, so the tests need nothing
// from the context after the draw returns.
void Record(const MENU_ELEMENT_CONTEXT* c) {
  writes.push_back({*static_cast<const int32_t*>(c->parameter), c->item->name_hash, c->text->left, c->text->top,
                    c->text->colour, c->text->transform[1][1]});
}
// Each number equals the index of the kTexts row that points at it, so WRITE::row tells which row
// was chosen. Keep the two in the same order.
const int32_t kRows[] = {0, 1, 2, 3, 4};
// An item hash of 0 matches any item, and rows are tried in order. Row 1 repeats row 0 to prove
// that the first match wins; row 2 has the right part name but another item's hash, so BUTTON must
// fall through to row 3. LATER has no row at all.
const VELKO_TEXT_BINDING kTexts[] = {
    {0, H(u"TITLE"), &Record, &kRows[0]},          {0, H(u"TITLE"), &Record, &kRows[1]},
    {H(u"OTHER"), H(u"BUTTON"), &Record, &kRows[2]}, {H(u"PANEL"), H(u"BUTTON"), &Record, &kRows[3]},
    {0, H(u"HIDDEN"), &Record, &kRows[4]}};
const VELKO_LAYOUT_BINDINGS kBindings = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kTexts, 5};

class LayerTextParts : public ::testing::Test {
 protected:
  // The order matters: handlers first, then the package, then the process and the layout, and last
  // the binding, after which the item's scene can be fetched. An ASSERT that fails leaves the
  // later pointers null, which TearDown allows for.
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    layout_writer::LAYOUT panel;
    panel.items.push_back(layout_writer::Scene(H(u"PANEL"), u"panel_scene", 1, 0.0f, 1.0f));
    const std::vector<uint8_t> layout_bytes = layout_writer::LayoutWriter_Build(panel);
    const std::vector<uint8_t> scene_bytes = scene_writer::SceneWriter_Build(PanelScene());
    ASSERT_FALSE(scene_bytes.empty());
    PACKAGE_DESCRIPTION d;
    const struct {
      uint32_t name, type;
      const std::vector<uint8_t>* bytes;
    } items[] = {{H(u"panel"), VELKO_LAYOUT_TYPE, &layout_bytes}, {H(u"panel_scene"), VELKO_SCENE_TYPE, &scene_bytes}};
    for (uint32_t b = 0; b < 2; ++b) {
      PACKAGE_WRITER_BLOCK block;
      block.data = *items[b].bytes;
      PACKAGE_WRITER_ITEM item;
      item.name_hash = items[b].name;
      item.type_hash = items[b].type;
      // Each resource gets its own block: item b has offset 0 in block b and none in the blocks
      // before it. The scene, with b = 1, gets the list {KZPACKAGE_NO_OFFSET, 0}.
      item.offsets.assign(b + 1, KZPACKAGE_NO_OFFSET);
      item.offsets[b] = 0;
      d.items.push_back(item);
      d.blocks.push_back(block);
    }
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("panel.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "panel.iff", &heap, &work), 1);
    static const MENU_DEFINITION kMenu = {.name_hash = "TEXT_PARTS_MENU"_kzhash};
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess("TEXT_PARTS_MENU"_kzhash, &kMenu));
    ASSERT_NE(process, nullptr);
    layout = static_cast<MENU_LAYOUT*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, H(u"panel"), VELKO_LAYOUT_TYPE, 0, nullptr, 0));
    ASSERT_NE(layout, nullptr);
    VelkoMenu_BindLayoutElements(layout, &kBindings, 1, kContext);
    scene = VelkoMenu_GetItemScene(VelkoMenu_FindItem(layout, H(u"PANEL")));
    ASSERT_NE(scene, nullptr);
    // The vector is shared by the tests in this file, so entries left by an earlier one must go
    // before counting starts.
    writes.clear();
  }
  // The layout and the process go before the package that holds the layout's data is unloaded. The
  // UI alpha is global and would otherwise stay at 0.5 for later tests.
  void TearDown() override {
    GameText_SetUiAlpha(1.0f);
    if (layout) VelkoMenu_ReleaseLayout(layout);
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  GFX_SCENE_TEXT* Text(const char16_t* name) { return Gfx_FindSceneText(scene, H(name)); }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  MENU_PROCESS* process = nullptr;
  MENU_LAYOUT* layout = nullptr;
  GFX_SCENE_INSTANCE* scene = nullptr;
};

TEST_F(LayerTextParts, ShownPartsAreWrittenByTheirFirstMatchingRowInThePartsPlace) {
  GameText_SetUiAlpha(0.5f);
  VelkoMenu_DrawLayer(layout, process, nullptr);
  ASSERT_EQ(writes.size(), 2u) << "the hidden part and a row for another item write nothing";
  EXPECT_EQ(writes[0].row, 0) << "the first row of the title, not the second";
  EXPECT_EQ(writes[0].item, H(u"PANEL"));
  EXPECT_FLOAT_EQ(writes[0].left, -100.0f);
  EXPECT_FLOAT_EQ(writes[0].top, -200.0f);
  EXPECT_EQ(writes[0].colour, 0xFF102030u);
  EXPECT_FLOAT_EQ(writes[0].y_axis, -1.0f) << "text runs down the scene's y";
  EXPECT_EQ(writes[1].row, 3) << "the button's row of its own item";
  EXPECT_FLOAT_EQ(writes[1].top, -60.0f);

  // The scene's node took the UI alpha under white.
  GFX_PARAMETER_HANDLE h;
  ASSERT_TRUE(Gfx_FindSceneParameter(&scene->Nodes()[0], kUiColour, &h));
  uint32_t colour = 0;
  Gfx_ReadSceneParameter(h, &colour);
  // Half of 255 is 127.5, cut to 0x7F in the top byte; the other three bytes stay 0xFF.
  EXPECT_EQ(colour, 0x7FFFFFFFu);

  // A hidden item writes none of its parts.
  writes.clear();
  VelkoMenu_SetItemVisible(VelkoMenu_FindItem(layout, H(u"PANEL")), 0);
  VelkoMenu_DrawLayer(layout, process, nullptr);
  EXPECT_TRUE(writes.empty());
}

TEST_F(LayerTextParts, ClickablePartsBecomeHitRectanglesUnderAMovedPointer) {
  // No pointer moved: no rectangles.
  VelkoMenu_DrawLayer(layout, process, nullptr);
  EXPECT_EQ(VelkoMenu_GetHitPointCount(), 0);

  // Pointer 0 on the button's box centre (x 0, y 45 on the canvas), pointer
  // 1 far below it.
  float hw = 320.0f, hh = 240.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  process->pointer_moved = 1;
  process->pointers[0].moved = 1;
  process->pointers[0].x = 0.5f;
  // Pointer y runs from 0 at the top to 1 at the bottom, while canvas y points up. With a half
  // height of 240 the button's centre is at 0.5 - 45 / 480 = 0.40625.
  process->pointers[0].y = 0.5f - 45.0f / (2.0f * hh);
  process->pointers[1].moved = 1;
  process->pointers[1].x = 0.5f;
  process->pointers[1].y = 0.95f;
  VelkoMenu_DrawLayer(layout, process, nullptr);
  EXPECT_EQ(VelkoMenu_GetHitPointCount(), 4) << "one clickable part";
  EXPECT_EQ(process->pointers[0].click, 1);
  EXPECT_EQ(process->pointers[0].hovered_item, Text(u"BUTTON"));
  EXPECT_EQ(process->pointers[0].hovered_element, VelkoMenu_FindItem(layout, H(u"PANEL")));
  float relative = 0;
  // The word holds the bits of a float, so they are copied rather than converted. An x of 0 in a
  // box from -100 to 100 is 0.5 of the way across.
  std::memcpy(&relative, &process->pointers[0].words[1], 4);
  EXPECT_NEAR(relative, 0.5f, 0.05f) << "across the part, from its left";
  EXPECT_EQ(process->pointers[1].hovered_item, nullptr);

  // Marking by part id makes the fourth part clickable; clearing it undoes
  // that.
  const MENU_PART_MARK mark = {H(u"PANEL"), 0x52};
  VelkoMenu_MarkItemParts(layout, &mark, 1);
  // The mark sets the same flag that BUTTON has stored, in the bound scene's own data, so it lasts
  // from draw to draw until it is cleared.
  EXPECT_EQ(Text(u"LATER")->flags, GFX_SCENE_TEXT_CLICKABLE);
  VelkoMenu_DrawLayer(layout, process, nullptr);
  // Two clickable parts at four points each. The count covers the last draw alone and does not add
  // up over draws.
  EXPECT_EQ(VelkoMenu_GetHitPointCount(), 8);
  VelkoMenu_ClearItemPartMarks(layout, &mark, 1);
  EXPECT_EQ(Text(u"LATER")->flags, 0u);
  process->pointer_moved = 0;
}

// The stored flag word and id are written as given, kept by binding and
// unbinding byte for byte, and a flag word with bits above its flag byte is
// refused.
TEST(SceneTextParts, TheFlagWordAndIdAreStoredCheckedAndKept) {
  const std::vector<uint8_t> bytes = scene_writer::SceneWriter_Build(PanelScene());
  ASSERT_FALSE(bytes.empty());
  auto* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(block, nullptr);
  ASSERT_LE(bytes.size(), KZWINDOW_GRANULE);
  std::memcpy(block, bytes.data(), bytes.size());
  auto* r = reinterpret_cast<GFX_SCENE_INSTANCE*>(block);
  const auto size = static_cast<uint32_t>(bytes.size());
  // The bytes are used in place as a scene instance. The check comes before binding because it
  // reads the stored, unbound form.
  ASSERT_EQ(Gfx_CheckSceneData(r, size), 1);
  ASSERT_EQ(Gfx_BindSceneData(r, size, nullptr, nullptr), 1);
  GFX_SCENE_TEXT* hidden = Gfx_FindSceneText(r, H(u"HIDDEN"));
  GFX_SCENE_TEXT* button = Gfx_FindSceneText(r, H(u"BUTTON"));
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_LT(Gfx_SceneTextFlagByte(hidden), 0);
  EXPECT_EQ(button->flags, GFX_SCENE_TEXT_CLICKABLE);
  EXPECT_EQ(button->part_id, 0x51u);
  Gfx_UnbindSceneData(r, nullptr);
  EXPECT_EQ(std::memcmp(block, bytes.data(), bytes.size()), 0);

  // After unbinding, the texts field again holds a stored offset, measured from the field itself
  // and one too high: a value of 0x101 means that the array starts 0x100 bytes after the field,
  // hence the - 1 below. This works on unbound data only.
  const uint32_t texts = static_cast<uint32_t>(offsetof(GFX_SCENE_INSTANCE, texts));
  uint32_t sr = 0;
  std::memcpy(&sr, block + texts, 4);
  uint8_t* flags = block + texts + sr - 1 + offsetof(GFX_SCENE_TEXT, flags);
  flags[1] = 0x01;  // bit 8
  EXPECT_EQ(Gfx_CheckSceneData(r, size), 0);
  flags[1] = 0;
  flags[0] = 0xFF;
  EXPECT_EQ(Gfx_CheckSceneData(r, size), 1) << "every flag byte is valid";
  Window_FreePages(block, KZWINDOW_GRANULE);
}

}  // namespace layer_text_parts_test
