/*
 * Binds a fixed table of layouts by hash, runs their hooks, and drives the legend bar, the pop-up
 * and the element callbacks from one shared legend state. Rows hold no layout until
 * GameText_BindGlobalLayouts has run, and the frame hooks skip such rows. GameText_BeginLegend
 * resets and arms the state, the per-frame functions move its index, and
 * GameText_LegendEntryCallback maps that index to an entry of the current menu and has it written
 * as text. Legend entries are counted afresh from the menu on each query, so the index can briefly
 * lie past a count that has shrunk. The helpers at the end serve lists: a row's record, the scroll
 * fraction, the arrow's easing and a stat sort.
 */
#include "ui/text/front_end/global_layouts.h"

#include "engine/font/text.h"
#include "engine/resource/resource_registry.h"
#include "engine/memory/window.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_stat_value.h"
#include "render/scene/scene_records.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/lists/list_helpers.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_draw.h"

namespace global_layouts_local {

constexpr uint32_t kLegendScrolls = 1u << 8;  // menu flag: the legend bar cycles its entries

// Segments and items of the legend and badge hooks.
constexpr uint32_t kSegmentIn = 0x9E50744Au;
constexpr uint32_t kSegmentBadge = 0x227D1706u;
constexpr uint32_t kSegmentFadeOut = 0x1A2C5982u;
constexpr uint32_t kSegmentNext = 0xEC05AA89u;
constexpr uint32_t kItemBadge = 0x68B8F624u;
constexpr uint32_t kItemLegend = 0x1A21CE27u;
constexpr uint32_t kItemBadgeTimer = 0xAFCE66BAu;
constexpr uint32_t kSegmentBadgeTimer = 0xA15F1DEEu;
constexpr uint32_t kHiddenItems[4] = {0x12DA9043u, 0xC69BAF9Cu, 0xE60E2512u, 0x324F1ACDu};
// The dimmed title's text and the menu flag that lights it; the legend's
// own text (entry kind 0).
constexpr uint32_t kTitleText = 0x08C442ACu;
constexpr uint32_t kTitleLit = 1u << 4;
constexpr uint32_t kLegendText = 0x761FB676u;

// One state serves the legend bar, the paged legend and the pop-up, so index and timer have a
// single owner at a time in practice: GameText_AutoScrollLegend and GameText_PageLegend both count
// the same timer down. It starts zeroed, which means inactive and without a pop-up text.
GAMETEXT_LEGEND_STATE legend = {};
int32_t bound = 0;
// A copy taken at binding, not a live value; GameText_PendingHideCallback reads this copy on each
// call.
int32_t hide_word = 0;
int32_t (*hide_source)() = nullptr;

// Clears only the scroll flag; the index, timer and pop-up fields survive a rebind of these
// layouts, apart from the pop-up text, which the binder itself clears afterwards.
void ResetLegendHook(MENU_LAYOUT* layout) {
  legend.scroll_flag = 0;
  VelkoMenu_PlayItemSegmentByHash(layout, kItemLegend, kSegmentIn);
  VelkoMenu_PlayItemSegmentByHash(layout, kItemBadgeTimer, kSegmentBadgeTimer);
}
void BadgeHook(MENU_LAYOUT* layout) { VelkoMenu_PlayItemSegmentByHash(layout, kItemBadge, kSegmentBadge); }
void HideLegendHook(MENU_LAYOUT* layout) {
  for (uint32_t h : kHiddenItems) VelkoMenu_FinishItemByHash(layout, h);
}

// The table is writable: binding fills the layout column, and GameText_GetGlobalLayouts hands out
// the rows themselves. Bindings and on_bound are read only during a bind pass, so a change to them
// takes effect at the next one, while frame_hook is read on each frame call.
GAMETEXT_GLOBAL_LAYOUT rows[GAMETEXT_GLOBAL_LAYOUT_COUNT] = {
    {0xA866354Eu, nullptr, 0, nullptr, nullptr, nullptr},
    {0x1D32E0B7u, nullptr, 0, nullptr, nullptr, nullptr},
    {0xAADE51EDu, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0x2EB4B055u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0xD41DDA91u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0xD06EFC56u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0xB31B07D0u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0x1C391655u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0x2EB4B055u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0xE33E9AADu, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0xDCE4EAD9u, nullptr, 1, &HideLegendHook, nullptr, nullptr},
    {0x16D0048Au, nullptr, 0, nullptr, nullptr, nullptr},
    {0x08E386ADu, nullptr, 0, nullptr, nullptr, nullptr},
    {0xBDD26F6Bu, nullptr, 0, nullptr, nullptr, nullptr},
    {0x4577FE54u, nullptr, 0, &ResetLegendHook, nullptr, nullptr},
    {0x90F75744u, nullptr, 0, &ResetLegendHook, nullptr, nullptr},
    {0xB83021EBu, nullptr, 0, &BadgeHook, nullptr, nullptr},
    {0xB5695D8Du, nullptr, 0, nullptr, nullptr, nullptr},
    {0xE02E2421u, nullptr, 1, nullptr, nullptr, nullptr},
    {0xD2D95F93u, nullptr, 0, nullptr, nullptr, nullptr},
    {0x39BF6DC4u, nullptr, 0, nullptr, nullptr, nullptr},
    {0x0365E1D6u, nullptr, 0, nullptr, nullptr, nullptr},
};

MENU_LAYOUT* FindLayout(uint32_t hash) {
  auto* l = static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  // The order of the tests matters: the whole extent of a layout must lie in the window before the
  // pointer is handed on to the fixed-up test. Failing either test gives null, which callers treat
  // as a layout that is not there.
  return Window_Contains(l, sizeof(MENU_LAYOUT)) && VelkoMenu_IsLayoutFixedUp(l) ? l : nullptr;
}

MENU_LAYOUT* Scene(MENU_PROCESS* process) { return static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process)); }

// A legend entry counts when it is not reserved, has a text and is enabled.
bool Counted(const MENU_INSTANCE* top, int32_t i) {
  // Leaves indices 2 to 19, so at most 18 entries can count. Entry 20 is kept out here because
  // GameText_AutoScrollLegend gives it a step of its own.
  if (i <= 1 || i >= 20) return false;
  const MENU_LEGEND_ENTRY& e = top->legend[i];
  return e.value != 0 && e.enabled != 0;
}

}  // namespace global_layouts_local

namespace GLL = global_layouts_local;

void GameText_BindGlobalLayouts() {
  for (GAMETEXT_GLOBAL_LAYOUT& row : GLL::rows) {
    // Overwritten before the test, so on a rebind a layout that can no longer be found leaves null
    // here and not the pointer from the previous pass.
    row.layout = GLL::FindLayout(row.name_hash);
    if (!row.layout) continue;
    if (row.layout->name_hash == 0) row.layout->name_hash = row.name_hash;
    VelkoMenu_BindLayoutElements(row.layout, row.bindings, row.bind_flag, 0);
    // Runs after the elements are bound, since the hooks play or finish items of this very layout.
    if (row.on_bound) row.on_bound(row.layout);
  }
  // The source must be set before binding to have an effect; without one the word is 0 and the
  // pending-hide node stays shown. A later change of the source's answer is not seen until the
  // next bind pass.
  GLL::hide_word = GLL::hide_source ? GLL::hide_source() : 0;
  // Says that a bind pass has run, not that each layout was found; a row's own layout pointer
  // tells that.
  GLL::bound = 1;
  GLL::legend.popup_text = 0;
}

void GameText_RunLayoutFrameHooks(MENU_PROCESS* process) {
  for (const GAMETEXT_GLOBAL_LAYOUT& row : GLL::rows)
    if (row.layout && row.frame_hook) row.frame_hook(process);
}

// Looks the layout up on each call. Its hash has no row in the table, so the result does not
// depend on binding.
MENU_LAYOUT* GameText_FindLegendLayout() { return GLL::FindLayout(GAMETEXT_LEGEND_LAYOUT); }
GAMETEXT_GLOBAL_LAYOUT* GameText_GetGlobalLayouts() { return GLL::rows; }
int32_t GameText_AreGlobalLayoutsBound() { return GLL::bound; }
int32_t GameText_GetLayoutHideWord() { return GLL::hide_word; }
void GameText_SetLayoutHideSource(int32_t (*source)()) { GLL::hide_source = source; }

void GameText_StartLegendItems(MENU_PROCESS* process) {
  struct ITEM_SEGMENT {
    uint32_t item, segment;
  };
  // A segment of 0 means that none is played: the last three items only get their phase.
  static constexpr ITEM_SEGMENT kItems[5] = {{GLL::kItemBadge, GLL::kSegmentBadge},
                                             {GLL::kItemLegend, 0xE8B4E16Au},
                                             {0xB20D2EF5u, 0},
                                             {0x401587EFu, 0},
                                             {0x23966287u, 0}};
  MENU_LAYOUT* scene = GLL::Scene(process);
  if (!scene) return;
  for (const ITEM_SEGMENT& i : kItems) {
    if (i.segment) VelkoMenu_PlayItemSegmentByHash(scene, i.item, i.segment);
    // Set after the segment call, so that phase 3 is the last thing asked of the item.
    VelkoMenu_SetItemPhaseByHash(scene, i.item, 3);
  }
}

int32_t VelkoMenu_GetLegendCount(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!top) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < MENU_LEGEND_ENTRIES; ++i) n += GLL::Counted(top, i) ? 1 : 0;
  return n;
}

int32_t VelkoMenu_GetLegendEntry(MENU_PROCESS* process, int32_t n) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!top || n < 0) return -1;
  // The count in n drops only on entries that count, because the && skips the decrement for the
  // others. With entries 2, 5 and 7 counting and n = 1, entry 2 lowers n to 0 and entry 5 is
  // returned.
  for (int32_t i = 0; i < MENU_LEGEND_ENTRIES; ++i)
    if (GLL::Counted(top, i) && n-- == 0) return i;
  return -1;
}

void VelkoMenu_WriteLegendEntry(MENU_PROCESS* process, int32_t entry, KZTEXT* text) {
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  // The range check admits the reserved entries as well, so entry 20 can be written here although
  // VelkoMenu_GetLegendEntry never returns it.
  if (!top || entry < 0 || entry >= MENU_LEGEND_ENTRIES) return;
  VelkoMenu_WritePageHint(process, &top->legend[entry], text);
}

void VelkoMenu_JumpItemToEnd(MENU_PROCESS* process, uint32_t item_hash) {
  VelkoMenu_FinishItemByHash(GLL::Scene(process), item_hash);
}

void VelkoMenu_SetItemState(MENU_PROCESS* process, uint32_t item_hash, int32_t state) {
  VelkoMenu_SetItemPhaseByHash(GLL::Scene(process), item_hash, state);
}

// ------------------------------------------------------------ help legend

GAMETEXT_LEGEND_STATE* GameText_GetLegendState() { return &GLL::legend; }

// Restarts the cycle at the first entry with a full period. The pop-up fields and the scroll flag
// are left alone. The scroll limit becomes 0, so GameText_ScrollLegendDown does nothing until a
// limit is stored through GameText_GetLegendState.
void GameText_BeginLegend(MENU_PROCESS*) {
  GAMETEXT_LEGEND_STATE& l = GLL::legend;
  l.index = 0;
  l.timer = GAMETEXT_LEGEND_PERIOD;
  l.automatic = l.fade_done = 0;
  l.scroll_position = l.scroll_limit = 0;
  l.active = 1;
}

// Only drops the flag that paging, scrolling and the entry texts test; index and timer keep their
// values until the next GameText_BeginLegend.
void GameText_EndLegend() { GLL::legend.active = 0; }

void GameText_AutoScrollLegend(MENU_PROCESS* process, MENU_LAYOUT* layout, MENU_SCENE_ITEM* item) {
  GAMETEXT_LEGEND_STATE& l = GLL::legend;
  if (!process) process = VelkoMenu_GetMainProcess();
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!item || !menu || !top) return;
  l.automatic = 1;
  // A menu that does not cycle holds the item at time 0 on each call and leaves index and timer as
  // they are.
  if (!(menu->flags & GLL::kLegendScrolls)) {
    VelkoMenu_SetItemTime(item, 0.0f);
    return;
  }
  // Time 0 marks an item that is at its start, for instance one held there by the branch above.
  // Clearing popup_shown lets GameText_AnimatePopup play its no-text segment again.
  if (VelkoMenu_GetItemTime(item) == 0.0f) {
    l.popup_shown = 0;
    VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentBadge);
  }
  if (VelkoMenu_HasDialogObject(process)) VelkoMenu_SetItemPhase(item, 3);
  // Returning before the timer is touched pauses the cycle while the menu is covered; it resumes
  // with the time that was left.
  if (top->flags & MENU_INSTANCE_COVERED) return;
  const int32_t count = VelkoMenu_GetLegendCount(process);
  if (count <= 1) return;
  l.timer -= process->frame_seconds;
  // The timer stays below half a second for many frames, so fade_done keeps the fade to one start
  // per period.
  if (l.timer < 0.5f && !l.fade_done) {
    VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentFadeOut);
    l.fade_done = 1;
  }
  if (l.timer < 0.0f) {
    VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentNext);
    // The cycle has count + 1 steps, the extra one being entry 20's. With 3 counted entries the
    // index runs 0, 1, 2, 3, 0 when entry 20 is enabled and 0, 1, 2, 0 when it is not. The modulo
    // also brings back an index left too high by a shrinking count: 5 with 2 entries gives 6 % 3 =
    // 0.
    l.index = (l.index + 1) % (count + 1);
    // The step past the last entry shows entry 20 when it is enabled.
    if (l.index == count && !top->legend[20].enabled) l.index = 0;
    // Adding the period, not assigning it, carries the overshoot over: -0.01 becomes 1.99, so the
    // pace does not drift with the frame rate.
    l.timer += GAMETEXT_LEGEND_PERIOD;
    l.fade_done = 0;
  }
}

void GameText_PageLegend(MENU_PROCESS* process, MENU_LAYOUT* layout) {
  GAMETEXT_LEGEND_STATE& l = GLL::legend;
  if (!process) process = VelkoMenu_GetMainProcess();
  if (!process) return;
  const int32_t count = VelkoMenu_GetLegendCount(process);
  if (l.active && count > 4) {
    l.timer -= process->frame_seconds;
    if (l.timer < 0.0f) {
      // The index is the first entry of the page. With 10 entries it runs 0, 4, 8 and then, as 12
      // is past the end, 0 again; the last page shows two entries.
      l.index += 4;
      if (l.index >= count) l.index = 0;
      l.timer += GAMETEXT_LEGEND_PERIOD;
    }
  }
  // Done even when the legend is inactive or fits on one page, so the layout's clock keeps being
  // synced.
  if (layout) VelkoMenu_SyncItemClock(layout, process);
}

void GameText_ScrollLegendUp() {
  if (GLL::legend.active && GLL::legend.scroll_position > 0) --GLL::legend.scroll_position;
}

void GameText_ScrollLegendDown() {
  // Keeps a window of six inside the limit: with a limit of 8 the position stops at 2, and with 6
  // or less it never leaves 0.
  if (GLL::legend.active && GLL::legend.scroll_position + 6 < GLL::legend.scroll_limit) ++GLL::legend.scroll_position;
}

void GameText_SetLegendScrollFlag(int32_t value) { GLL::legend.scroll_flag = value; }
void GameText_SetPopupText(uint32_t text_hash) { GLL::legend.popup_text = text_hash; }

// ------------------------------------------------------ element callbacks

namespace global_layouts_local {
constexpr uint32_t kSegmentPopupOut = 0x9C320D6Au;
constexpr uint32_t kSegmentPopupIn = 0x13F11BA3u;
constexpr uint32_t kSegmentPresenceIn = 0x68D03734u;
constexpr uint32_t kSegmentPresenceOut = 0xCCD5037Au;
constexpr uint32_t kSegmentBadgeTimerEnd = 0x40E55CA0u;
constexpr uint32_t kKindTexts[26] = {0x1E507D00u, 0x90B2A846u, 0x03FC627Bu, 0xA1FE0715u, 0x90DF24ACu, 0x61F1FEB0u,
                                     0x23E1AD0Du, 0xBA16D8D5u, 0x54F53D4Au, 0xAB81A673u, 0,           0x2FBBF990u,
                                     0x274D59F2u, 0x34E0DCFEu, 0x59819212u, 0x3EFB6DA7u, 0xA5C18947u, 0x96278CA4u,
                                     0xD1880BAFu, 0xACE6AA0Bu, 0x6666882Cu, 0x21A41DFEu, 0x77E2F33Cu, 0x8632A35Cu,
                                     0xE87C5FECu, 0x42A30C1Au};
constexpr uint32_t kKindTextOther = 0x6F05DE92u;
}  // namespace global_layouts_local

// Acts on changes only: popup_shown is 0 after the segment for a set text and 1 after the one for
// no text, so each plays once per change. Replacing one non-zero text with another plays nothing.
// From the zeroed state, a first call without a text plays kSegmentPopupIn.
void GameText_AnimatePopup(MENU_LAYOUT* layout, MENU_SCENE_ITEM* item) {
  GAMETEXT_LEGEND_STATE& l = GLL::legend;
  if (!item) return;
  if (l.popup_text && l.popup_shown == 1) {
    VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentPopupOut);
    l.popup_shown = 0;
  } else if (!l.popup_text && l.popup_shown == 0) {
    VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentPopupIn);
    l.popup_shown = 1;
  }
}

// The caller owns last_count and must keep it between frames, with one such counter per item.
void GameText_UpdateLegendPresence(MENU_PROCESS* process, MENU_LAYOUT* layout, MENU_SCENE_ITEM* item,
                                   int32_t* last_count) {
  if (!item || !last_count) return;
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  // Leaves last_count untouched, so a change that happens under cover is played once the menu is
  // uncovered: 0 before and 3 after still plays the in segment.
  if (!top || (top->flags & MENU_INSTANCE_COVERED)) {
    VelkoMenu_SetItemVisible(item, 0);
    return;
  }
  VelkoMenu_SetItemVisible(item, 1);
  const int32_t count = VelkoMenu_GetLegendCount(process);
  // Only crossings of zero animate; going from 3 entries to 5 plays nothing.
  if (*last_count == 0 && count != 0) VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentPresenceIn);
  if (*last_count != 0 && count == 0) VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentPresenceOut);
  *last_count = count;
}

void GameText_UpdateBadgeTimer(MENU_LAYOUT* layout) {
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, GLL::kItemBadgeTimer);
  if (item && VelkoMenu_GetItemTime(item) > VelkoMenu_FramesToSeconds(230))
    VelkoMenu_ApplyItemSegment(layout, item, GLL::kSegmentBadgeTimerEnd);
}

void GameText_ModeBadgeCallback(const MENU_ELEMENT_CONTEXT* context) {
  if (!context || !context->node || !context->parameter) return;
  const int32_t badge = *static_cast<const int32_t*>(context->parameter);
  constexpr int32_t kCareerMode = 3;
  const bool career = GameMode_GetLeagueMode() == kCareerMode;
  // The three cases exclude each other, so for any mode and flag exactly one of the badges 0, 1
  // and 2 is shown. Another badge number falls through to the last test and is hidden.
  const bool shown = badge == 0 ? !career : badge == 1 ? career && !GameMode_IsCareerFlagSet()
                                          : badge == 2 && career && GameMode_IsCareerFlagSet();
  context->node->pass_mask = shown ? 0xFFFFFFFFu : 0u;
}

void GameText_PendingHideCallback(const MENU_ELEMENT_CONTEXT* context) {
  if (context && context->node) context->node->pass_mask = GLL::hide_word ? 0u : 0xFFFFFFFFu;
}

namespace global_layouts_local {
// The kind is tested before the cast, because only an item of kind MENU_ITEM_SCENE may be viewed
// as a MENU_SCENE_ITEM. The item callbacks rely on a null result also covering a null context.
MENU_SCENE_ITEM* ContextItem(const MENU_ELEMENT_CONTEXT* context) {
  return context && context->item && context->item->kind == MENU_ITEM_SCENE
             ? reinterpret_cast<MENU_SCENE_ITEM*>(context->item)
             : nullptr;
}
}  // namespace global_layouts_local

void GameText_VisibleWhenTrueCallback(const MENU_ELEMENT_CONTEXT* context) {
  MENU_SCENE_ITEM* item = GLL::ContextItem(context);
  // The parameter is the address of a pointer to the word, so the word can be attached later;
  // while that pointer is null the item's visibility is left as it is. The context is read only
  // once the item is known, which proves it is not null.
  const auto* const* value = item ? static_cast<const int32_t* const*>(context->parameter) : nullptr;
  if (value && *value) VelkoMenu_SetItemVisible(item, **value != 0);
}

void GameText_VisibleOnMenuValueCallback(const MENU_ELEMENT_CONTEXT* context) {
  MENU_SCENE_ITEM* item = GLL::ContextItem(context);
  if (!item || !context->parameter) return;
  MENU_PROCESS* process = context->process ? context->process : VelkoMenu_GetMainProcess();
  VelkoMenu_SetItemVisible(item, VelkoMenu_GetMenuStyle(process) == *static_cast<const int32_t*>(context->parameter));
}

void GameText_HideItemCallback(const MENU_ELEMENT_CONTEXT* context) {
  MENU_SCENE_ITEM* item = GLL::ContextItem(context);
  if (item && context->process) VelkoMenu_SetItemVisible(item, 0);
}

void GameText_LocalizedTextCallback(const MENU_ELEMENT_CONTEXT* context) {
  if (context && context->text && context->parameter)
    GameText_SetLocalizedText(context->text, *static_cast<const uint32_t*>(context->parameter));
}

void GameText_KindTextCallback(const MENU_ELEMENT_CONTEXT* context) {
  // As with the visibility word, the parameter is the address of a record pointer, so the same
  // element follows whichever record is put there.
  const auto* const* record = context && context->text ? static_cast<const uint8_t* const*>(context->parameter) : nullptr;
  if (!record || !*record) return;
  // A text of 0, as kind 10 has, leaves the element's present text in place and does not clear it.
  if (const uint32_t text = GameText_GetKindText(**record)) GameText_SetLocalizedText(context->text, text);
}

void GameText_DimmedTitleCallback(const MENU_ELEMENT_CONTEXT* context) {
  if (!context || !context->text) return;
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(context->process, 0);
  // Without a current menu instance the title takes the grey colour.
  context->text->colour = top && (top->flags & GLL::kTitleLit) ? 0xFFFFFFFFu : 0x80808080u;
  GameText_SetLocalizedText(context->text, GLL::kTitleText);
}

void GameText_PopupTextCallback(const MENU_ELEMENT_CONTEXT* context) {
  if (context && context->text) GameText_SetLocalizedText(context->text, GLL::legend.popup_text);
}

void GameText_LegendEntryCallback(const MENU_ELEMENT_CONTEXT* context) {
  if (!context || !context->text || !context->parameter || !GLL::legend.active) return;
  const int32_t kind = *static_cast<const int32_t*>(context->parameter);
  if (kind == 0) {
    context->text->PrintText(GLL::kLegendText);
  } else if (kind >= 2 && kind <= 5) {
    // Turns a slot into a counted entry: with index 4, kind 3 asks for n = 5, the sixth one. Past
    // the last entry the answer is -1 and nothing is written, which is also what happens on the
    // extra step for entry 20 in GameText_AutoScrollLegend.
    const int32_t entry = VelkoMenu_GetLegendEntry(context->process, GLL::legend.index + kind - 2);
    if (entry >= 0) VelkoMenu_WriteLegendEntry(context->process, entry, context->text);
  }
}

uint32_t GameText_GetKindText(uint32_t kind) { return kind < 26 ? GLL::kKindTexts[kind] : GLL::kKindTextOther; }

float GameText_PageArrowTime(float start_frame, float end_frame, float fraction, float time_frames) {
  // The bounds are sorted so that an arrow whose animation runs backwards, with start above end,
  // is clamped correctly too.
  const float lo = start_frame < end_frame ? start_frame : end_frame;
  const float hi = start_frame < end_frame ? end_frame : start_frame;
  const float t = time_frames < lo ? lo : time_frames > hi ? hi : time_frames;
  // The fraction keeps the original direction from start to end. With start 0, end 80, fraction
  // 0.5 and time 0 the goal is frame 40, the step is 40 * 0.125 = 5 frames and the result 5 / 60,
  // about 0.083 seconds. Each call leaves seven eighths of the distance, so the arrow slows as it
  // nears its goal.
  return (((end_frame - start_frame) * fraction + start_frame - t) * 0.125f + t) / 60.0f;
}

const MENU_LEGEND_ENTRY* VelkoMenu_GetPageListA(MENU_PROCESS* process) { return VelkoMenu_GetMenuHookA(process); }
const MENU_LEGEND_ENTRY* VelkoMenu_GetPageListB(MENU_PROCESS* process) { return VelkoMenu_GetMenuHookB(process); }

int32_t VelkoMenu_GetPageCountA(MENU_PROCESS* process) {
  const MENU_LEGEND_ENTRY* list = VelkoMenu_GetPageListA(process);
  // Page lists reuse the legend entry type, and here its enabled word holds a count and not a yes
  // or no.
  return list ? list->enabled : 0;
}

int32_t VelkoMenu_GetPageCountB(MENU_PROCESS* process) {
  const MENU_LEGEND_ENTRY* list = VelkoMenu_GetPageListB(process);
  return list ? list->enabled : 0;
}

void VelkoMenu_WritePageHint(MENU_PROCESS* process, const MENU_LEGEND_ENTRY* list, KZTEXT* text) {
  if (!list || !text) return;
  // The callback wins over the hash and gets the value as its argument, so it is called even when
  // the value is 0.
  if (list->callback) list->callback(process, static_cast<int32_t>(list->value), text);
  else if (list->value) text->PrintText(list->value);
}

const void* GameText_GetListRowRecord(const MENU_LIST* list, int32_t row) {
  if (!list || row < 0 || row >= list->row_count || !list->row_values) return nullptr;
  // The row value is reinterpreted as a pointer without any type check; the caller must know what
  // records the list holds. A row value of 0 comes back as null.
  return reinterpret_cast<const void*>(list->row_values[row]);
}

float GameText_GetListScrollFraction(const MENU_LIST* list) {
  if (!list || !list->vertical_bar || list->row_count < 2 || !list->style) return 0.5f;
  const float gap = list->style->row_gap;
  float above = 0.0f, total = 0.0f;
  for (int32_t r = 0; r < list->row_count; ++r) {
    const float h = VelkoMenu_GetListRowHeight(list, r) + gap;
    if (r < list->first_row) above += h;
    total += h;
  }
  // Each row added a gap, but none follows the last row, so one is taken off. With 10 rows of
  // height 20, a gap of 5, an inner height of 100 and first row 4, above is 100, total 250 and
  // range 145, giving about 0.69.
  const float range = total - gap - (list->inner_bottom - list->inner_top);
  // Keeps the division below from a zero or negative range, when all rows fit, and the result from
  // passing 1.
  if (range <= 0.0f || above > range) return 0.5f;
  return above / range;
}

float GameText_CompareListRowsByStat(MENU_LIST* list, const MENU_LIST_CELL*, const MENU_LIST_CELL*, int32_t row_a,
                                     int32_t row_b) {
  const auto* a = static_cast<const PLAYERDATA*>(GameText_GetListRowRecord(list, row_a));
  const auto* b = static_cast<const PLAYERDATA*>(GameText_GetListRowRecord(list, row_b));
  if (!a || !b) return 0.0f;
  const auto stat = static_cast<int32_t>(VelkoMenu_GetColumnKey(list, list->sort_column));
  const float va = RosterRecord_GetPlayerStatValue(a, stat), vb = RosterRecord_GetPlayerStatValue(b, stat);
  // Comparing rounded values first makes the order agree with the numbers on display; the raw
  // values then only settle rows that look equal. The result is positive when row a has the larger
  // value.
  const int64_t da = RosterRecord_RoundStatValue(stat, va), db = RosterRecord_RoundStatValue(stat, vb);
  return da != db ? static_cast<float>(da - db) : va - vb;
}
