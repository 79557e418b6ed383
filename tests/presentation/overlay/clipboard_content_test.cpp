// The clipboard's shipped content: its two scene packages and the lineup
// pictures are the same bytes on every build, each tree binds and unbinds
// back to its stored bytes, and every element the binding table names is
// a material item of a plate scene element, in the table's layout group
// under the group element the game shows by side and display.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/overlay/clipboard_writer.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace clipboard_content_test {

namespace cw = clipboard_writer;

// The tree's stored bytes in the address window, bound there.
struct BOUND {
  std::vector<uint8_t> stored;
  uint8_t* blob = nullptr;
  KZUIELEMENT* root = nullptr;
  explicit BOUND(const ui_writer::ELEMENT& tree) : stored(ui_writer::UiWriter_BuildTree(tree)) {
    blob = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 0x7E57, __LINE__));
    std::memcpy(blob, stored.data(), stored.size());
    root = reinterpret_cast<KZUIELEMENT*>(blob);
    if (!UiElement_BindTree(blob, stored.size(), root)) root = nullptr;
  }
  ~BOUND() {
    if (root) UiElement_UnbindTree(root);
    UiTest_EnsureUiHeap()->Free(blob, 0x7E57, __LINE__);
  }
};

// name -> {layout group index (the root's child), its parent's kind}.
struct SEEN {
  int32_t group;
  uint32_t parent_kind;
  int32_t count;
};
void Walk(const KZUIELEMENT* e, int32_t group, std::map<uint32_t, SEEN>* seen) {
  for (const KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) {
    if (c->kind == KZUI_KIND_MATERIAL) {
      SEEN& s = (*seen)[c->name];
      s = SEEN{group, e->kind, s.count + 1};
    }
    Walk(c, group, seen);
  }
}

TEST(CLIPBOARD_CONTENT, ThePackagesAndPicturesAreTheSameBytesOnEveryBuild) {
  std::vector<uint8_t> a, b, qa, qb;
  ASSERT_EQ(cw::ClipboardWriter_BuildClipboardPackage(&a), 1);
  ASSERT_EQ(cw::ClipboardWriter_BuildClipboardPackage(&b), 1);
  ASSERT_EQ(cw::ClipboardWriter_BuildQuickMenuPackage(&qa), 1);
  ASSERT_EQ(cw::ClipboardWriter_BuildQuickMenuPackage(&qb), 1);
  EXPECT_EQ(a, b);
  EXPECT_EQ(qa, qb);
  std::vector<PLAYER_CONTENT_ITEM> pictures;
  ASSERT_EQ(cw::ClipboardWriter_PictureItems(&pictures), 1);
  ASSERT_EQ(pictures.size(), 5u);
  for (const uint32_t name : {0xE31F0FE3u, 0x3787F7CCu, 0xDFEA1EBCu, 0x6A094684u, 0xD6A4435Du}) {
    bool found = false;
    for (const PLAYER_CONTENT_ITEM& p : pictures) found = found || (p.name_hash == name && !p.record.empty());
    EXPECT_TRUE(found) << std::hex << name;
  }
  const auto entries = cw::ClipboardWriter_DirectoryEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, CLIPBOARD_SCENE);
  EXPECT_EQ(entries[1].first, QUICK_MENU_SCENE);
  EXPECT_EQ(entries[2].first, QUICK_MENU_SCENE_MODE4) << "league mode 4's quick menus";
  EXPECT_EQ(entries[2].second, entries[1].second) << "in the quick menus' package";
}

TEST(CLIPBOARD_CONTENT, EveryBoundNameIsAPlateMaterialInItsLayoutGroupAndTheTreesRoundTrip) {
  std::map<uint32_t, SEEN> seen;
  {
    BOUND clipboard(cw::ClipboardWriter_ClipboardTree());
    ASSERT_NE(clipboard.root, nullptr) << "the clipboard tree binds";
    EXPECT_EQ(clipboard.root->name, CLIPBOARD_SCENE);
    // The five layout groups in the table's order, each with its side.
    const uint32_t groups[5] = {0xB01F7670u, 0x00564221u, 0x830F8A8Cu, 0xFB98DB9Cu, 0x2C11759Du};
    // First the depth clear, then the groups.
    ASSERT_NE(clipboard.root->FirstChild(), nullptr);
    EXPECT_EQ(clipboard.root->FirstChild()->kind, KZUI_KIND_SCENE);
    int32_t g = 0;
    for (const KZUIELEMENT* c = clipboard.root->FirstChild()->NextSibling(); c; c = c->NextSibling(), ++g) {
      ASSERT_LT(g, 5);
      EXPECT_EQ(c->name, groups[g]);
      Walk(c, g, &seen);
    }
    EXPECT_EQ(g, 5);
    UiElement_UnbindTree(clipboard.root);
    EXPECT_EQ(std::memcmp(clipboard.blob, clipboard.stored.data(), clipboard.stored.size()), 0)
        << "unbinding restores the stored bytes";
    clipboard.root = nullptr;
  }
  {
    BOUND quick(cw::ClipboardWriter_QuickMenuTree(QUICK_MENU_SCENE));
    ASSERT_NE(quick.root, nullptr) << "the quick-menu tree binds";
    EXPECT_EQ(quick.root->name, QUICK_MENU_SCENE);
    Walk(quick.root, 5, &seen);
  }
  {
    // League mode 4's menus: the same elements by kind and side, no
    // binding names (the bindings answer only the main scene).
    BOUND mode4(cw::ClipboardWriter_QuickMenuTree(QUICK_MENU_SCENE_MODE4));
    ASSERT_NE(mode4.root, nullptr);
    EXPECT_EQ(mode4.root->name, QUICK_MENU_SCENE_MODE4);
    for (const uint32_t menu : {0x1C769DD6u, 0x3403F5F1u, 0x857FCC6Cu, 0xAD0AA44Bu, 0xB4DA2D66u, 0xC3DD1DF0u,
                                0xF62CA37Cu, 0x4665972Du})
      EXPECT_NE(VelkoMenu_FindChildElement(mode4.root, menu), nullptr) << std::hex << menu;
    std::map<uint32_t, SEEN> none;
    Walk(mode4.root, 6, &none);
    EXPECT_TRUE(none.empty());
  }
  // Every row: its name once, a plate's material, in its layout group (the
  // energy groups in the quick menus).
  for (int32_t row = 0; row < CLIPBOARD_BINDING_ROWS; ++row) {
    const uint32_t name = Overlay_GetClipboardBindingTable()[row].name;
    ASSERT_EQ(Overlay_FindClipboardBindingRow(name), row) << "names are unique";
    const auto it = seen.find(name);
    ASSERT_NE(it, seen.end()) << Overlay_GetClipboardBindingName(row);
    const int32_t want = row < 5 * CLIPBOARD_LAYOUT_ROWS + 1 ? (row == 0 ? 0 : (row - 1) / CLIPBOARD_LAYOUT_ROWS) : 5;
    EXPECT_EQ(it->second.group, want) << Overlay_GetClipboardBindingName(row);
    EXPECT_EQ(it->second.parent_kind, KZUI_KIND_SCENE) << Overlay_GetClipboardBindingName(row);
    EXPECT_EQ(it->second.count, 1) << Overlay_GetClipboardBindingName(row);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(CLIPBOARD_BINDING_ROWS)) << "no name outside the table";
}

// Each of the texts' strings is one token of the clipboard's namespace,
// and every layout group has its texts.
TEST(CLIPBOARD_CONTENT, EachTextStringIsOneClipboardTokenAndEveryGroupHasItsTexts) {
  const auto texts = cw::ClipboardWriter_Texts();
  ASSERT_FALSE(texts.empty());
  std::map<uint32_t, std::u16string> by_id(texts.begin(), texts.end());
  EXPECT_EQ(by_id.size(), texts.size()) << "ids are unique";
  for (const auto& [id, text] : texts) {
    EXPECT_EQ(text.rfind(u"{0:COACHS_CLIPBOARD:", 0), 0u);
    EXPECT_EQ(text.find(u'}'), text.size() - 1);
  }
  BOUND clipboard(cw::ClipboardWriter_ClipboardTree());
  ASSERT_NE(clipboard.root, nullptr);
  int32_t count = 0;
  const auto walk = [&](const auto& self, const KZUIELEMENT* e) -> void {
    for (const KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling()) {
      if (c->kind == KZUI_KIND_TEXT) ++count;
      self(self, c);
    }
  };
  walk(walk, clipboard.root);
  EXPECT_GT(count, 5 * 60) << "every layout group has its texts";
}

}  // namespace clipboard_content_test
