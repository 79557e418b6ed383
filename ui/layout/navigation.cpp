#include "ui/layout/navigation.h"

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/resource/texture.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_nav_bar.h"

namespace navigation_local {

// ---------------------------------------------------------- the package

constexpr uint32_t kFileHash = "navigation.cpp"_kzhash;
KZSTATICCONTEXT package;
int32_t package_loaded = 0;

int OnPackageLoaded(int success, uintptr_t) {
  package_loaded = success ? 1 : 0;
  if (success) VelkoMenu_InitMenuIcons();
  return 1;
}

// ------------------------------------------------------------------ icons

MENU_ICON icons[MENU_ICON_COUNT] = {
    {MENU_ICON_TEXTURE, 66, 101, 71, 107, nullptr, {}},  {MENU_ICON_TEXTURE, 72, 101, 121, 107, nullptr, {}},
    {MENU_ICON_TEXTURE, 122, 101, 128, 107, nullptr, {}}, {MENU_ICON_TEXTURE, 66, 108, 71, 115, nullptr, {}},
    {MENU_ICON_TEXTURE, 72, 108, 121, 115, nullptr, {}},  {MENU_ICON_TEXTURE, 126, 108, 128, 115, nullptr, {}},
    {MENU_ICON_TEXTURE, 66, 116, 71, 121, nullptr, {}},  {MENU_ICON_TEXTURE, 72, 116, 121, 121, nullptr, {}},
    {MENU_ICON_TEXTURE, 122, 116, 128, 121, nullptr, {}}, {MENU_ICON_TEXTURE, 64, 2, 96, 22, nullptr, {}},
    {MENU_ICON_TEXTURE, 88, 2, 104, 22, nullptr, {}},    {MENU_ICON_TEXTURE, 96, 2, 128, 22, nullptr, {}},
    {MENU_ICON_TEXTURE, 0, 65, 128, 71, nullptr, {}},    {MENU_ICON_TEXTURE, 0, 73, 128, 79, nullptr, {}},
    {MENU_ICON_TEXTURE, 0, 81, 128, 87, nullptr, {}},    {MENU_ICON_TEXTURE, 0, 89, 128, 95, nullptr, {}},
    {MENU_ICON_TEXTURE, 66, 27, 73, 41, nullptr, {}},    {MENU_ICON_TEXTURE, 74, 27, 95, 41, nullptr, {}},
    {MENU_ICON_TEXTURE, 96, 27, 103, 41, nullptr, {}},   {MENU_ICON_TEXTURE, 65, 49, 104, 63, nullptr, {}},
    {MENU_ICON_TEXTURE, 0, 102, 0, 102, nullptr, {}},    {MENU_ICON_TEXTURE, 16, 102, 32, 120, nullptr, {}},
    {MENU_ICON_TEXTURE, 48, 102, 48, 102, nullptr, {}},  {MENU_ICON_TEXTURE, 0, 102, 16, 120, nullptr, {}},
    {MENU_ICON_TEXTURE, 16, 102, 32, 120, nullptr, {}},  {MENU_ICON_TEXTURE, 48, 102, 62, 120, nullptr, {}},
    {MENU_ICON_TEXTURE, 106, 49, 124, 66, nullptr, {}},  {MENU_ICON_TEXTURE, 106, 25, 124, 42, nullptr, {}},
    {MENU_ICON_TEXTURE, 65, 82, 77, 94, nullptr, {}},    {MENU_ICON_TEXTURE, 86, 82, 98, 94, nullptr, {}},
};

// ------------------------------------------------------------ button glyphs

constexpr int32_t kButtons = 20;
constexpr uint32_t kGlyphStyle = 0x318C8DF8u;
constexpr uint32_t kGlyphs[kButtons] = {
    0,
    0,
    "IG_BUTTON_2"_kzhash,
    "IG_BUTTON_3"_kzhash,
    "IG_BUTTON_4"_kzhash,
    "IG_BUTTON_5"_kzhash,
    "IG_BUTTON_6"_kzhash,
    "IG_BUTTON_7"_kzhash,
    "IG_BUTTON_8"_kzhash,
    "IG_BUTTON_9"_kzhash,
    "IG_BUTTON_10"_kzhash,
    "IG_BUTTON_11"_kzhash,
    "IG_BUTTON_12"_kzhash,
    "IG_BUTTON_13"_kzhash,
    "IG_BUTTON_14"_kzhash,
    "IG_BUTTON_15"_kzhash,
    "IG_BUTTON_16"_kzhash,
    "IG_BUTTON_17"_kzhash,
    "IG_BUTTON_18"_kzhash,
    "IG_BUTTON_19"_kzhash,
};

int32_t Exchanged(MENU_PROCESS* process, int32_t button) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!top || !(top->flags & MENU_INSTANCE_FLAG0)) return button;
  if (button >= 13 && button <= 15) return button + 3;
  if (button >= 16 && button <= 18) return button - 3;
  return button;
}

// --------------------------------------------------- navigation templates

constexpr uint32_t kIconItems[MENU_NAV_ICONS][MENU_NAV_ICON_ITEMS] = {
    {"NAV_ICON0_0"_kzhash, "NAV_ICON0_1"_kzhash, "NAV_ICON0_2"_kzhash, "NAV_ICON0_3"_kzhash},
    {"NAV_ICON1_0"_kzhash, "NAV_ICON1_1"_kzhash, "NAV_ICON1_2"_kzhash, "NAV_ICON1_3"_kzhash},
    {"NAV_ICON2_0"_kzhash, "NAV_ICON2_1"_kzhash, "NAV_ICON2_2"_kzhash, "NAV_ICON2_3"_kzhash},
    {"NAV_ICON3_0"_kzhash, "NAV_ICON3_1"_kzhash, "NAV_ICON3_2"_kzhash, "NAV_ICON3_3"_kzhash},
    {"NAV_ICON4_0"_kzhash, "NAV_ICON4_1"_kzhash, "NAV_ICON4_2"_kzhash, "NAV_ICON4_3"_kzhash},
    {"NAV_ICON5_0"_kzhash, "NAV_ICON5_1"_kzhash, "NAV_ICON5_2"_kzhash, "NAV_ICON5_3"_kzhash},
    {"NAV_ICON6_0"_kzhash, "NAV_ICON6_1"_kzhash, "NAV_ICON6_2"_kzhash, "NAV_ICON6_3"_kzhash},
    {"NAV_ICON7_0"_kzhash, "NAV_ICON7_1"_kzhash, "NAV_ICON7_2"_kzhash, "NAV_ICON7_3"_kzhash},
};
constexpr uint32_t kSegmentInA = 0x4AA48F50u;
constexpr uint32_t kSegmentInB = 0x03D9A4E7u;
constexpr uint32_t kSegmentFocus = 0xC542CEC4u;
constexpr uint32_t kSegmentIdle = 0x27713479u;
constexpr uint32_t kClickablePart = "NAV_BUTTON"_kzhash;

// The parts a nav bar makes clickable: each icon's first item and the
// bar's arrows (the wide bar has one).
constexpr MENU_PART_MARK kBarMarks[10] = {
    {kIconItems[0][0], kClickablePart}, {kIconItems[1][0], kClickablePart}, {kIconItems[2][0], kClickablePart},
    {kIconItems[3][0], kClickablePart}, {kIconItems[4][0], kClickablePart}, {kIconItems[5][0], kClickablePart},
    {kIconItems[6][0], kClickablePart}, {kIconItems[7][0], kClickablePart}, {"NAV_LEFT"_kzhash, kClickablePart},
    {"NAV_RIGHT"_kzhash, kClickablePart}};
constexpr MENU_PART_MARK kWideBarMarks[9] = {
    {kIconItems[0][0], kClickablePart}, {kIconItems[1][0], kClickablePart}, {kIconItems[2][0], kClickablePart},
    {kIconItems[3][0], kClickablePart}, {kIconItems[4][0], kClickablePart}, {kIconItems[5][0], kClickablePart},
    {kIconItems[6][0], kClickablePart}, {kIconItems[7][0], kClickablePart}, {"NAV_BACK"_kzhash, kClickablePart}};

// The two-row bars, one backdrop per cascade level 0-4 (deeper levels use
// the last), the icon bar with pictures and the pointer screens' bar.
MENU_NAV_TEMPLATE templates[] = {
    {4, "template_navbar"_kzhash, nullptr, &VelkoMenu_UpdateNavBar, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_UpdateNavIconOffsets, &VelkoMenu_NavTemplateNotify},
    {8, "template_navbar_wide"_kzhash, nullptr, &VelkoMenu_UpdateNavBarWide, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_UpdateNavIconOffsets, &VelkoMenu_NavTemplateNotify},
    {10, 0x7E59CA50u, &VelkoMenu_GetBackdropBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_BackdropUpdate, &VelkoMenu_BackdropNotify},
    {10, 0x71C0B633u, &VelkoMenu_GetBackdropBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_BackdropUpdate, &VelkoMenu_BackdropNotify},
    {10, 0x06C786A5u, &VelkoMenu_GetBackdropBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_BackdropUpdate, &VelkoMenu_BackdropNotify},
    {10, 0x98A31306u, &VelkoMenu_GetBackdropBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_BackdropUpdate, &VelkoMenu_BackdropNotify},
    {10, 0xEFA42390u, &VelkoMenu_GetBackdropBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar, nullptr,
     &VelkoMenu_BackdropUpdate, &VelkoMenu_BackdropNotify},
    {9, MENU_NAV_BAR_LAYOUT, &VelkoMenu_GetIconBarBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar,
     nullptr, &VelkoMenu_IconBarUpdate, &VelkoMenu_IconBarNotify},
    {8, MENU_CURSOR_BAR_LAYOUT, &VelkoMenu_GetCursorBarBindings, &VelkoMenu_AdvanceNavTemplate, &VelkoMenu_DrawNavBar,
     nullptr, &VelkoMenu_CursorBarUpdate, &VelkoMenu_CursorBarNotify},
};
MENU_NAVIGATION_LISTENER active_listener = {};

// The scene the screen shows: the top instance's, or below an overlay
// without one, the first level under it that has one.
void* ShownScene(MENU_PROCESS* process) {
  if (!process) process = VelkoMenu_GetMainProcess();
  if (!process) return nullptr;
  for (int32_t depth = process->menu.depth; depth >= 0; --depth) {
    const MENU_INSTANCE* instance = process->menu.instances[depth];
    if (!instance) return nullptr;
    if (instance->scene) return instance->scene;
    if (!(instance->flags & MENU_INSTANCE_OVERLAY)) return nullptr;
  }
  return nullptr;
}
constexpr int32_t kTemplateCount = static_cast<int32_t>(sizeof(templates) / sizeof(templates[0]));

MENU_NAV_STATE nav = {};
MENU_NAV_RECORD record = {};

const char16_t* const kQuickNavTemplates[5] = {u"template_quicknav", u"template_quicknav2", u"template_quicknav3",
                                               u"template_quicknav4", u"template_quicknav5"};

// --------------------------------------------------------------- backdrops

constexpr uint32_t kBackdrops[5] = {0x7E59CA50u, 0x71C0B633u, 0x06C786A5u, 0x98A31306u, 0xEFA42390u};
constexpr uint32_t kBackdropItems[10] = {
    "BACKDROP_LAYER0"_kzhash, "BACKDROP_LAYER1"_kzhash, "BACKDROP_LAYER2"_kzhash, "BACKDROP_LAYER3"_kzhash,
    "BACKDROP_LAYER4"_kzhash, "BACKDROP_LAYER5"_kzhash, "BACKDROP_LAYER6"_kzhash, "BACKDROP_LAYER7"_kzhash,
    "BACKDROP_LAYER8"_kzhash, "BACKDROP_LAYER9"_kzhash};
constexpr uint32_t kBackdropFrames[5] = {"BACKDROP_FRAME0"_kzhash, "BACKDROP_FRAME1"_kzhash, "BACKDROP_FRAME2"_kzhash,
                                         "BACKDROP_FRAME3"_kzhash, "BACKDROP_FRAME4"_kzhash};
constexpr uint32_t kBackdropSingle = 0x935CA87Au;
constexpr uint32_t kBackdropExtra = 0x25FAA2E5u;
constexpr uint32_t kExtraSegments[2] = {0x9E50744Au, 0xA499CB2Bu};

MENU_LAYOUT* FindLayout(uint32_t hash, uint32_t context) {
  if (!hash) return nullptr;
  void* found = Util_FindResource(KZRESOURCE_DATA_KIND, context, hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0);
  if (!found && context) found = Util_FindResource(KZRESOURCE_DATA_KIND, 0, hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0);
  auto* layout = static_cast<MENU_LAYOUT*>(found);
  return Window_Contains(layout, sizeof(MENU_LAYOUT)) && VelkoMenu_IsLayoutFixedUp(layout) ? layout : nullptr;
}

// Each backdrop item list of an index: the ten layers, then the five
// frames (the single item for 5 and above).
template <typename F>
void ForBackdropItems(int32_t index, F each) {
  for (uint32_t h : kBackdropItems) each(h);
  if (index >= 5) {
    each(kBackdropSingle);
    return;
  }
  for (uint32_t h : kBackdropFrames) each(h);
}

}  // namespace navigation_local

namespace NL = navigation_local;

// ------------------------------------------------------------ the package

int32_t VelkoMenu_LoadIconNavigation() {
  NL::nav = {};
  if (NL::package.IsLinked()) return 0;
  NL::package_loaded = 0;
  return Loading_GetService().LoadStaticContext(&NL::package, MENU_NAV_CONTEXT, u"iconnav.iff", nullptr, nullptr,
                                                nullptr, &NL::OnPackageLoaded, 0, 0, NL::kFileHash, __LINE__)
             ? 1
             : 0;
}

int32_t VelkoMenu_IsIconNavigationLoaded() { return NL::package_loaded; }

// ------------------------------------------------------------------ icons

void VelkoMenu_InitMenuIcons() {
  for (MENU_ICON& icon : NL::icons) {
    auto* t = static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, icon.texture_hash, MENU_UI_TEXTURE_TYPE, 0, nullptr, 0));
    icon.texture = Window_Contains(t, sizeof(GFX_TEXTURE)) ? t : nullptr;
    for (float& f : icon.uv) f = 0.0f;
    if (!icon.texture || icon.texture->width == 0 || icon.texture->height == 0) continue;
    const float w = icon.texture->width, h = icon.texture->height;
    icon.uv[0] = static_cast<float>(icon.left) / w;
    icon.uv[1] = static_cast<float>(icon.top) / h;
    icon.uv[2] = static_cast<float>(icon.right) / w;
    icon.uv[3] = static_cast<float>(icon.bottom) / h;
  }
}

const MENU_ICON* VelkoMenu_GetMenuIcon(int32_t index) {
  return index >= 0 && index < MENU_ICON_COUNT ? &NL::icons[index] : nullptr;
}

// ------------------------------------------------------------ button glyphs

uint32_t VelkoMenu_GetButtonGlyphRaw(int32_t button) {
  return button >= 0 && button < NL::kButtons ? NL::kGlyphs[button] : 0u;
}

uint32_t VelkoMenu_GetButtonGlyphStyleRaw(int32_t button) {
  return button >= 2 && button < NL::kButtons ? NL::kGlyphStyle : 0u;
}

uint32_t VelkoMenu_GetButtonGlyph(MENU_PROCESS* process, int32_t button) {
  return VelkoMenu_GetButtonGlyphRaw(NL::Exchanged(process, button));
}

uint32_t VelkoMenu_GetButtonGlyphStyle(MENU_PROCESS* process, int32_t button) {
  return VelkoMenu_GetButtonGlyphStyleRaw(NL::Exchanged(process, button));
}

GFX_TEXTURE* VelkoMenu_FindNavTexture(uint32_t hash) {
  void* t = hash ? Util_FindResource(KZRESOURCE_DATA_KIND, MENU_NAV_CONTEXT, hash, MENU_UI_TEXTURE_TYPE, 0, nullptr, 0)
                 : nullptr;
  if (!t)
    t = Util_FindResource(KZRESOURCE_DATA_KIND, MENU_NAV_DEFAULT_CONTEXT, MENU_NAV_DEFAULT_TEXTURE,
                          MENU_UI_TEXTURE_TYPE, 0, nullptr, 0);
  return Window_Contains(t, sizeof(GFX_TEXTURE)) ? static_cast<GFX_TEXTURE*>(t) : nullptr;
}

TEXT_VALUE VelkoMenu_BindingPlaceholderText() {
  TEXT_VALUE value;
  TEXT_VALUE::SetLocalized(&value, MENU_PLACEHOLDER_TEXT);
  return value;
}

// ------------------------------------------------------- layout template

const MENU_DEFINITION* VelkoMenu_GetLayoutMenu(MENU_PROCESS* process) {
  if (!process) process = VelkoMenu_GetMainProcess();
  if (!process || process->menu.depth < 0) return nullptr;
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  const int32_t depth = process->menu.depth;
  if (top && (top->flags & MENU_INSTANCE_OVERLAY) && depth > 0) return process->menu.stack[depth - 1];
  return process->menu.stack[depth];
}

void VelkoMenu_DrawMenuLayoutTemplate(MENU_PROCESS* process) {
  if (!process) process = VelkoMenu_GetMainProcess();
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  const MENU_DEFINITION* current = VelkoMenu_GetCurrentMenu(process);
  if (!top || !current || !(top->flags & MENU_INSTANCE_OVERLAY) || current->scene_hash) return;
  const MENU_DEFINITION* below = VelkoMenu_GetLayoutMenu(process);
  MENU_LAYOUT* layout = below ? NL::FindLayout(below->layout_hash, 0) : nullptr;
  MENU_NESTED_ITEM* item = VelkoMenu_FindNestedLayout(layout, u"template_menulayout");
  MENU_LAYOUT* inner = item ? VelkoMenu_GetItemLayout(&item->head) : nullptr;
  if (inner) VelkoMenu_DrawLayout(inner, nullptr, item->head.offset, 0, process, 1);
}

// --------------------------------------------------- navigation templates

MENU_NAV_STATE* VelkoMenu_GetNavState() { return &NL::nav; }

MENU_NAV_TEMPLATE* VelkoMenu_GetNavTemplates(int32_t* count) {
  if (count) *count = NL::kTemplateCount;
  return NL::templates;
}

uint32_t VelkoMenu_GetNavIconItem(int32_t icon, int32_t item) {
  if (icon < 0 || icon >= MENU_NAV_ICONS || item < 0 || item >= MENU_NAV_ICON_ITEMS) return 0;
  return NL::kIconItems[icon][item];
}

void VelkoMenu_BindNavigationTemplates(MENU_PROCESS* process) {
  NL::nav = {};
  const MENU_NAV_TEMPLATE* active = nullptr;
  auto* scene = static_cast<MENU_LAYOUT*>(NL::ShownScene(process));
  if (scene) {
    for (MENU_NAV_TEMPLATE& row : NL::templates) {
      row.layout = NL::FindLayout(row.name_hash, 0);
      if (!row.layout) continue;
      VelkoMenu_BindLayoutElements(row.layout, row.bindings ? row.bindings() : nullptr, 1, 0);
      if (VelkoMenu_FindItemOfKind(scene, row.name_hash, -1)) {
        NL::nav.icon_count = row.icon_count;
        NL::nav.update = row.update;
        NL::nav.draw = row.draw;
        NL::nav.layout = row.layout;
        active = &row;
      }
      if (row.update == &VelkoMenu_UpdateNavBar) VelkoMenu_MarkItemParts(row.layout, NL::kBarMarks, 10);
      else if (row.update == &VelkoMenu_UpdateNavBarWide) VelkoMenu_MarkItemParts(row.layout, NL::kWideBarMarks, 9);
    }
  }
  if (active) {
    NL::active_listener = {active->listen_update, active->listen_notify};
    VelkoMenu_SetNavigationListener(&NL::active_listener);
  } else {
    VelkoMenu_SetNavigationListener(nullptr);
  }
  NL::nav.done = 1;
}

void VelkoMenu_UpdateNavigationBar(MENU_PROCESS* process) {
  if (NL::nav.update && NL::nav.layout) NL::nav.update(process, NL::nav.layout);
}

void VelkoMenu_DrawNavigationBar(MENU_PROCESS* process) {
  if (NL::nav.draw && NL::nav.layout) NL::nav.draw(process, NL::nav.layout);
}

MENU_LAYOUT* VelkoMenu_FindNavLayout(uint32_t hash) { return NL::FindLayout(hash, 0); }

void VelkoMenu_AdvanceNavTemplate(MENU_PROCESS* process, MENU_LAYOUT* layout) {
  if (layout) VelkoMenu_SyncItemClock(layout, process);
}

void VelkoMenu_UpdateNavBar(MENU_PROCESS* process, MENU_LAYOUT* layout) {
  if (layout) VelkoMenu_SyncItemClock(layout, process);
}

void VelkoMenu_UpdateNavBarWide(MENU_PROCESS* process, MENU_LAYOUT* layout) {
  if (layout) VelkoMenu_SyncItemClock(layout, process);
}

void VelkoMenu_DrawNavBar(MENU_PROCESS* process, MENU_LAYOUT* layout) {
  if (layout) VelkoMenu_DrawLayer(layout, process, nullptr);
}

void VelkoMenu_PlayNavTemplateSegment(int32_t mode) {
  MENU_LAYOUT* layout = NL::nav.layout;
  if (!layout || (mode >= 6 && mode <= 8)) return;
  const int32_t n = NL::nav.icon_count < MENU_NAV_ICONS ? NL::nav.icon_count : MENU_NAV_ICONS;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t* items = NL::kIconItems[i];
    if (mode == 0) {
      for (int32_t k = 0; k < MENU_NAV_ICON_ITEMS; ++k) VelkoMenu_FinishItemByHash(layout, items[k]);
    } else if (mode == 5) {
      for (int32_t k = 0; k < MENU_NAV_ICON_ITEMS; ++k) {
        MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, items[k]);
        if (!item) continue;
        VelkoMenu_ApplyItemSegment(layout, item, (k & 1) ? NL::kSegmentInB : NL::kSegmentInA);
        // The icons play in one frame apart.
        VelkoMenu_SetItemTime(item, VelkoMenu_GetItemTime(item) + static_cast<float>(i) / 60.0f);
      }
    } else if (i == NL::nav.selected) {
      VelkoMenu_PlayItemSegmentByHash(layout, items[1], NL::kSegmentFocus);
    } else {
      VelkoMenu_PlayItemSegmentByHash(layout, items[0], NL::kSegmentIdle);
    }
  }
}

// --------------------------------------------------------------- quick nav

MENU_NAV_RECORD* VelkoMenu_GetNavRecord() { return &NL::record; }

void VelkoMenu_ResetNavEntries(MENU_NAV_RECORD* record) {
  if (!record) return;
  for (MENU_NAV_ENTRY& e : record->entries) {
    for (int32_t k = 0; k < MENU_NAV_ENTRY_WORDS; ++k) e.words[k] = record->entry_template[k];
    e.back = record;
  }
}

void VelkoMenu_RefreshNavEntries(intptr_t position, MENU_NAV_RECORD* record) {
  if (!record) return;
  const int32_t p = position < 1 ? 1 : position > 5 ? 5 : static_cast<int32_t>(position);
  record->position = p;
  NL::nav.selected = p - 1;
}

float VelkoMenu_QuickNavShift(int32_t shown_entries) {
  if (shown_entries >= 10) return 47.0f;
  return shown_entries == 9 ? 23.5f : 0.0f;
}

void VelkoMenu_UpdateQuickNav(MENU_PROCESS* process) {
  MENU_NAV_RECORD* r = &NL::record;
  VelkoMenu_ResetNavEntries(r);
  VelkoMenu_RefreshNavEntries(r->position ? r->position : 1, r);
  if (r->keep_layout) return;
  MENU_LAYOUT* layout = NL::FindLayout(MENU_QUICK_NAV_LAYOUT, MENU_NAV_CONTEXT);
  MENU_NESTED_ITEM* item = VelkoMenu_FindNestedLayout(layout, NL::kQuickNavTemplates[r->position - 1]);
  if (!item) return;
  int32_t shown = 0;
  const int32_t count = r->count < MENU_NAV_ENTRIES ? r->count : MENU_NAV_ENTRIES;
  for (int32_t i = 0; i < count; ++i) shown += r->entries[i].hidden ? 0 : 1;
  item->head.offset[0] = VelkoMenu_QuickNavShift(shown);
  (void)process;
}

// --------------------------------------------------------------- backdrops

uint32_t VelkoMenu_GetBackdropLayoutHash(int32_t index) {
  if (index < 0) index = 0;
  return NL::kBackdrops[index < 5 ? index : 4];
}

void VelkoMenu_PlayBackdropSegment(int32_t index, uint32_t segment_hash) {
  MENU_LAYOUT* layout = NL::FindLayout(VelkoMenu_GetBackdropLayoutHash(index), 0);
  if (!layout) return;
  NL::ForBackdropItems(index, [&](uint32_t h) { VelkoMenu_PlayItemSegmentByHash(layout, h, segment_hash); });
  if (index < 5 && (segment_hash == NL::kExtraSegments[0] || segment_hash == NL::kExtraSegments[1]))
    VelkoMenu_PlayItemSegmentByHash(layout, NL::kBackdropExtra, segment_hash);
}

void VelkoMenu_FinishBackdrop(int32_t index) {
  MENU_LAYOUT* layout = NL::FindLayout(VelkoMenu_GetBackdropLayoutHash(index), 0);
  if (!layout) return;
  NL::ForBackdropItems(index, [&](uint32_t h) { VelkoMenu_FinishItemByHash(layout, h); });
}
