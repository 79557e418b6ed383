// A cascade level whose layout names the icon bar with pictures, and the
// bar's template layout: nine icon elements stacked down the canvas (icon
// i's box lower left at (-200, 100 - 80 i), 400 x 60), written as one
// package. The three items of the cascade: the first two open nothing, the
// third calls `chosen` when picked.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/resource/resource_context.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_nav_bar.h"

namespace nav_bar_fixture {

constexpr uint32_t kMenuLayout = 0x4E4AB001u;
constexpr float kIconX = -200.0f, kIconTop = 100.0f, kIconStep = 80.0f, kIconW = 400.0f, kIconH = 60.0f;

inline int32_t chosen = 0;
inline void Choose(MENU_PROCESS*, MENU_CASCADE_SLOT*) { ++chosen; }
inline void Label(void* text, uint32_t value) {
  static const char16_t* const kLabels[3] = {u"PLAY", u"CREDITS", u"QUIT"};
  TEXT_VALUE::SetText(static_cast<TEXT_VALUE*>(text), kLabels[value % 3], -1);
}

inline MENU_CASCADE_ITEM items[3] = {{.target = {.kind = 0}, .label = 0},
                                     {.target = {.kind = 0}, .label = 1},
                                     {.target = {.kind = MENU_TARGET_CALL, .call = &Choose}, .label = 2}};
// The labels are the screen's texts, written by the items' filter.
inline void Labelled(MENU_PROCESS*, MENU_CASCADE_SLOT* slot) { slot->label_callback = &Label; }
inline const MENU_DEFINITION kCascade = {.name_hash = 0x4E4AB002u,
                                         .hook = &VelkoMenu_CascadeScreenHook,
                                         .cascade_level = 1,
                                         .kind = 0,
                                         .cascade_items = items,
                                         .layout_hash = kMenuLayout,
                                         .cascade_item_count = 3};

inline void Prepare() {
  chosen = 0;
  for (MENU_CASCADE_ITEM& item : items) item.filter = &Labelled;
}

// The canvas point at the middle of an icon.
inline void IconCentre(int32_t icon, float* x, float* y) {
  *x = kIconX + kIconW * 0.5f;
  *y = kIconTop - kIconStep * static_cast<float>(icon) + kIconH * 0.5f;
}

inline std::vector<uint8_t> Package() {
  using namespace layout_writer;
  LAYOUT menu;
  menu.name_hash = kMenuLayout;
  menu.items.push_back(Rectangle(MENU_NAV_BAR_LAYOUT, -300.0f, 200.0f, 600, 30, 0));
  LAYOUT bar;
  bar.name_hash = MENU_NAV_BAR_LAYOUT;
  for (int32_t i = 0; i < 9; ++i) {
    ITEM icon = Scene(MENU_BAR_ICONS[i], u"nav_bar_fixture_icon", 1, 0.0f, 0.0f);
    icon.offset[0] = kIconX;
    icon.offset[1] = kIconTop - kIconStep * static_cast<float>(i);
    icon.offset[2] = kIconW;
    icon.offset[3] = kIconH;
    bar.items.push_back(icon);
  }
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const LAYOUT* l : {&menu, &bar}) {
    while (block.data.size() % 16) block.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = l->name_hash;
    item.type_hash = LAYOUT_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(*l);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  }
  d.blocks.push_back(block);
  std::vector<uint8_t> out;
  return PackageWriter_Build(d, &out) ? out : std::vector<uint8_t>{};
}

}  // namespace nav_bar_fixture
