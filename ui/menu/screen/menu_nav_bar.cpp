/*
 * Keeps a window of icons on the current item of each menu cascade level, and animates and draws
 * the backdrops, the icon bar and the cursor bar that show those icons. Notify functions turn a
 * numeric code into segments to play; update functions poll whether the awaited item has ended and
 * then move process->navigation.state on. The single static bar holds the first-icon offsets they
 * share, which must be brought up to date before an item index is turned into an icon number.
 * Element callbacks go the other way, from icon to item, and DrawIcon uses the text ones to paint
 * labels and register hit rectangles.
 */
#include "ui/menu/screen/menu_nav_bar.h"

#include "engine/hash/name_hash.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/menu_request.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/layout/layout.h"
#include "ui/layout/navigation.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/ui_view.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_pointer.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"
#include "ui/text/hint_text.h"

namespace menu_nav_bar_local {

// One instance serves every process, so the offsets, counts and pending segment are shared.
// Pointers from VelkoMenu_NavIconOffset lead into it and stay valid across a reset, which only
// overwrites the values.
MENU_NAV_BAR bar = {};
int32_t highlighted_icon = -1;

constexpr uint32_t kFocus[10] = {0x879F601Du, 0x1E9631A7u, 0x69910131u, 0xF7F59492u, 0x80F2A404u,
                                 0x19FBF5BEu, 0x6EFCC528u, 0xFE43D8B9u, 0x8944E82Fu, 0x975A2C98u};
// kForward, kBack and kIdle share their index, the icon's place on the backdrop.
// VelkoMenu_BackdropUpdate relies on this: it finds the ended segment at k in one of the first two
// and plays kIdle[k], so the three must keep the same order.
constexpr uint32_t kForward[10] = {0x89193EFAu, 0xC3AA12D9u, 0x5B612954u, 0x2E20A79Bu, 0xB186580Fu,
                                   0xC3CE7E1Cu, 0x5B054591u, 0x2E44CB5Eu, 0xBF39BCF8u, 0xC362CB53u};
constexpr uint32_t kBack[10] = {0xA27CC6AEu, 0xD73D4861u, 0x4FF673ECu, 0x3DBE55FFu, 0xA218AA6Bu,
                                0xD75924A4u, 0x4F921F29u, 0x33C96882u, 0xA2B41F24u, 0xA93ADD1Du};
constexpr uint32_t kIdle[10] = {0x89193EFAu, 0x10106F40u, 0x67175FD6u, 0xF973CA75u, 0x8E74FAE3u,
                                0x177DAB59u, 0x607A9BCFu, 0xF0C5865Eu, 0x87C2B6C8u, 0xA93ADD1Du};
// These segments pose a whole backdrop by its place relative to the current level rather than by
// icon, so they are played without Entry.
constexpr uint32_t kAbove = 0xA499CB2Bu;
constexpr uint32_t kStepBack = 0xA4FA9BB9u;
constexpr uint32_t kCurrentLevel = 0x9E50744Au;
constexpr uint32_t kBelow = 0x6DCEC137u;
constexpr uint32_t kClosed = 0x3048A6C7u;
constexpr uint32_t kChosen = 0x4BF2EAC0u;
constexpr uint32_t kOpened = 0xB4DBDE7Bu;
constexpr uint32_t kPreviewElementParts = 10;

// The icon segment players' table, by mode: idle, in, out, focus, unfocus.
constexpr uint32_t kIconModes[5] = {"NAV_ICON_IDLE"_kzhash, "NAV_ICON_IN"_kzhash, "NAV_ICON_OUT"_kzhash,
                                    "NAV_ICON_FOCUS"_kzhash, "NAV_ICON_UNFOCUS"_kzhash};
// The cursor bar's eight icons, by direction.
constexpr uint32_t kCursorIcons[8] = {0x265C57B5u, 0xBF55060Fu, 0xC8523699u, 0x5636A33Au,
                                      0x213193ACu, 0xB838C216u, 0xCF3FF280u, 0x5F80EF11u};

// A null process stands for the main one. The result can still be null, which is why callers test
// it before going on.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

// The current level: the last queued one, or level 0 without any, as the
// pointer's hover counts its icons.
int32_t Level(const MENU_PROCESS* process) {
  return process->navigation.queue_count > 0 ? process->navigation.queue_count - 1 : 0;
}

// A level outside the offset table reads as offset 0, so lookups by icon need no range check of
// their own.
int32_t Offset(int32_t level) {
  const int32_t* at = VelkoMenu_NavIconOffset(level);
  return at ? *at : 0;
}

// The current row's place among the level's icons.
int32_t IconOfCurrent(MENU_PROCESS* process) {
  // For example, visible index 7 with offset 3 is icon 4. Without a current item the result is -1,
  // which Entry turns into segment 0 and Play then ignores, so nothing is animated.
  const int32_t level = Level(process);
  const int32_t v = VelkoMenu_GetLevelVisibleIndex(process, level);
  return v == MENU_NO_INDEX ? -1 : v - Offset(level);
}

// Segment 0 means none. An icon outside the ten gives it, and so leaves nothing to play and
// nothing pending.
uint32_t Entry(const uint32_t* table, int32_t i) { return i >= 0 && i < 10 ? table[i] : 0u; }

void Play(int32_t level, uint32_t segment) {
  if (segment) VelkoMenu_PlayBackdropSegment(level < 0 ? 0 : level, segment);
}

// A missing item, or one whose phase bits read 3, has ended.
// A missing item, one without a scene (it cannot animate), or one whose
// phase bits read 3, has ended.
bool Ended(MENU_LAYOUT* layout, uint32_t item_hash) {
  MENU_SCENE_ITEM* item = layout ? VelkoMenu_FindItem(layout, item_hash) : nullptr;
  return !item || !item->scene || VelkoMenu_GetItemPhase(item) == 3;
}

// A null slot counts as unavailable here but as not locked in Locked, so an icon without an item
// never gets the locked text or marker.
bool Available(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot) {
  return slot && !VelkoMenu_CheckItemUnavailable(process, slot);
}

bool Locked(const MENU_CASCADE_SLOT* slot) {
  return slot && slot->target && !GameMode_IsRequestAvailable(slot->target->setting);
}

// Swaps the colour and keeps the alpha, so a fading element goes on fading: 0x80FFFFFF with
// 0x5F5F5F gives 0x805F5F5F.
uint32_t WithRgb(uint32_t colour, uint32_t rgb) { return (colour & 0xFF000000u) | (rgb & 0x00FFFFFFu); }

// State 0: the closing ended, the cascade finishes; states 1 and 2: once
// the entry item ended, 3 (and the state-1 step runs).
template <typename IDLE>
void AdvanceOnEnd(MENU_PROCESS* process, MENU_LAYOUT* layout, uint32_t item, IDLE idle) {
  // Called on every update, this does nothing until the item has ended. Because a missing layout
  // or item counts as ended, a transition cannot hang on a template that is not there.
  MENU_NAVIGATION& nav = process->navigation;
  if (nav.state == 0) {
    if (!Ended(layout, item)) return;
    VelkoMenu_SetInputBlocked(process, 0);
    VelkoMenu_FinishTransition(process);
  } else if (nav.state == 1 || nav.state == 2) {
    if (!Ended(layout, item)) return;
    // The old state is kept because 3 is written before idle runs. The callback belongs to state 1
    // alone; state 2 reaches 3 without it.
    const int32_t was = nav.state;
    nav.state = 3;
    if (was == 1) idle();
  }
}

void PlayIcons(MENU_LAYOUT* layout, const uint32_t* icons, int32_t count, int32_t mode) {
  for (int32_t i = 0; layout && i < count; ++i) VelkoMenu_PlayItemSegmentByHash(layout, icons[i], kIconModes[mode]);
}

void PlayIcon(MENU_LAYOUT* layout, const uint32_t* icons, int32_t count, int32_t icon, int32_t mode) {
  // The range check lets callers pass a highlight that lies outside the bar, such as -1 for none.
  if (layout && icon >= 0 && icon < count) VelkoMenu_PlayItemSegmentByHash(layout, icons[icon], kIconModes[mode]);
}

// The highlight follows h: the old icon plays out, the new one in.
void FollowHighlight(MENU_LAYOUT* layout, const uint32_t* icons, int32_t count, int32_t h) {
  int32_t previous = -1, current = -1, highlight = -1;
  VelkoMenu_GetNavigationCursor(&previous, &current, &highlight);
  // An unchanged highlight returns early, so repeated notifications do not restart the focus
  // segment.
  if (h == highlight) return;
  // The old icon plays out only when there was both a highlight and a previous item. After a reset
  // to -1 the new icon therefore plays in alone.
  if (highlight >= 0 && previous >= 0) PlayIcon(layout, icons, count, highlight, 4);
  VelkoMenu_SetNavigationCursor(previous, current, h);
  if (current >= 0) PlayIcon(layout, icons, count, h, 3);
}

MENU_CASCADE_SLOT* IconSlot(const MENU_NAV_ELEMENT* e, int32_t level) {
  // The icon is 0-based here: icon 2 at offset 3 is visible item 5. The slot can be null when the
  // level has fewer items than the bar has icons.
  return VelkoMenu_GetVisibleItemSlot(e->process, Offset(level) + e->slot->icon);
}

bool ActiveSlot(const MENU_NAV_ELEMENT* e) {
  const int32_t level = Level(e->process);
  // Level 4's backdrop also serves all deeper levels, so at level 6 the slots marked 4 are the
  // active ones.
  return e->slot->level == level || (e->slot->level == 4 && level >= 5);
}

// An icon's label: greyed when it cannot be used, dark on the current item.
void IconText(MENU_NAV_ELEMENT* e, int32_t level, bool mark_current) {
  MENU_CASCADE_SLOT* slot = IconSlot(e, level);
  if (!slot) {
    e->shown = 0;
    return;
  }
  VelkoMenu_ItemLabelToText(slot, &e->text);
  // Greying is tested first, so an unavailable item stays grey even while it is the current one.
  if (!Available(e->process, slot)) e->colour = WithRgb(e->colour, MENU_GREYED_COLOUR);
  else if (mark_current && Offset(level) + e->slot->icon == VelkoMenu_GetLevelVisibleIndex(e->process, level))
    e->colour = WithRgb(e->colour, MENU_CURRENT_COLOUR);
  e->shown = -1;
}

void Picture(MENU_NAV_ELEMENT* e, const MENU_CASCADE_SLOT* slot) {
  // An element without a picture is hidden rather than drawn empty, whether the slot, its target
  // or the texture is missing.
  e->picture = slot && slot->target ? VelkoMenu_FindNavTexture(slot->target->picture) : nullptr;
  e->shown = e->picture ? -1 : 0;
}

}  // namespace menu_nav_bar_local

namespace NBL = menu_nav_bar_local;

MENU_NAV_BAR* VelkoMenu_GetNavBar() { return &NBL::bar; }

int32_t* VelkoMenu_NavIconOffset(int32_t level) {
  // Entry 0 belongs to level -1, so level 0 is offsets[1]. An empty queue thus has a valid place
  // when a caller passes queue_count - 1.
  return level >= -1 && level < MENU_CASCADE_LEVELS ? &NBL::bar.offsets[level + 1] : nullptr;
}

void VelkoMenu_SetNoLevelIconOffset(int32_t word) { NBL::bar.offsets[0] = word == 0 ? 1 : 0; }

void VelkoMenu_ResetNavBar() { NBL::bar = {}; }

void VelkoMenu_UpdateNavIconOffsets(MENU_PROCESS* process, int32_t) {
  if (!(process = NBL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu) return;
  const MENU_NAVIGATION& nav = process->navigation;
  if (menu->kind == 2) {
    const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
    // Kind 2 pages instead of scrolling: with more than 8 items the window starts at item 8 once
    // the pointer has moved, otherwise at 0. With 8 or fewer the offset is left as it was. The
    // result is used unchecked, so queue_count must not exceed MENU_CASCADE_LEVELS.
    if (VelkoMenu_CountTopVisibleItems(process) > 8 && top)
      *VelkoMenu_NavIconOffset(nav.queue_count - 1) = top->pointer_moved ? 8 : 0;
  } else {
    // Kind 1 scrolls by three items at a time, other kinds by one, so in kind 1 an offset that
    // starts as a multiple of 3 stays one.
    const int32_t step = menu->kind == 1 ? 3 : 1;
    const int32_t icons = VelkoMenu_GetNavState()->icon_count;
    for (int32_t level = 0; icons > 0 && level < nav.queue_count; ++level) {
      const int32_t e = VelkoMenu_GetLevelVisibleIndex(process, level);
      if (e == MENU_NO_INDEX) continue;
      // The window moves only as far as needed to hold the item. With 9 icons, step 3 and offset
      // 0, item 10 lies past the last icon 8, so the offset becomes 3 and the item sits on icon 7.
      // Going back to item 2 returns the offset to 0. An item already inside leaves the offset
      // alone.
      int32_t& offset = *VelkoMenu_NavIconOffset(level);
      while (e > offset + icons - 1) offset += step;
      while (e < offset) offset -= step;
    }
  }
  // This runs whichever branch was taken above, so every update with a current item sets the hint
  // text to 0.
  if (VelkoMenu_GetCurrentVisibleIndex(process) != MENU_NO_INDEX) GameText_SetHintText(0);
}

void VelkoMenu_NavTemplateNotify(MENU_PROCESS*, int32_t code) { VelkoMenu_PlayNavTemplateSegment(code); }

// ------------------------------------------------------------ backdrops

void VelkoMenu_BackdropNotify(MENU_PROCESS* process, int32_t code) {
  if (!(process = NBL::Resolve(process))) return;
  const int32_t level = NBL::Level(process);
  auto window = [&] { VelkoMenu_UpdateNavIconOffsets(process, 0); };
  auto icon = [&] { return NBL::IconOfCurrent(process); };
  uint32_t& pending = NBL::bar.pending;
  switch (code) {
    case 0:
    case 3:
      // The window must move before icon() is read, or the segment would be chosen for the item's
      // place in the old window.
      window();
      NBL::Play(level, NBL::Entry(NBL::kFocus, icon()));
      break;
    case 1: {
      window();
      pending = NBL::Entry(NBL::kBack, icon());
      NBL::Play(level, pending);
      const int32_t n = VelkoMenu_CountTopVisibleItems(process);
      // On the last visible item, such as index 4 of 5, the backdrop is finished at once. Pending
      // is cleared so that the update does not play an idle segment after it.
      if (n > 0 && VelkoMenu_GetCurrentVisibleIndex(process) == n - 1) {
        pending = 0;
        VelkoMenu_FinishBackdrop(level < 0 ? 0 : level);
      }
      break;
    }
    case 2:
      window();
      pending = NBL::Entry(NBL::kForward, icon());
      NBL::Play(level, pending);
      break;
    case 4:
      NBL::Play(level + 1, NBL::kAbove);
      NBL::Play(level, NBL::kStepBack);
      // The idle segment is only recorded here, not played; the segments started are those for the
      // level above and the step back.
      pending = NBL::Entry(NBL::kIdle, icon());
      break;
    case 5:
    case 6:
      pending = 0;
      // All five backdrops get a pose. With level 2 and code 5, backdrops 0 and 1 play kBelow, 2
      // plays kCurrentLevel, and 3 and 4 play kAbove. Code 6 plays kClosed on 0 to 2 instead.
      for (int32_t l = 0; l < 5; ++l)
        NBL::Play(l, l > level ? NBL::kAbove : code == 6 ? NBL::kClosed : l == level ? NBL::kCurrentLevel : NBL::kBelow);
      break;
    case 7: {
      MENU_CASCADE_SLOT* slot = VelkoMenu_GetVisibleItemSlot(process, VelkoMenu_GetCurrentVisibleIndex(process));
      // Only an available item that opens a level plays the chosen segment. For any other item the
      // pending segment is kept, so the running animation still gets its idle step.
      if (slot && slot->target && slot->target->menu && VelkoMenu_ItemOpensLevel(slot) &&
          NBL::Available(process, slot)) {
        NBL::Play(level, NBL::kChosen);
        pending = 0;
      }
      break;
    }
    case 8:
      NBL::Play(level, NBL::kOpened);
      pending = NBL::Entry(NBL::kIdle, icon());
      break;
    default: break;
  }
}

void VelkoMenu_BackdropUpdate(MENU_PROCESS* process, int32_t) {
  if (!(process = NBL::Resolve(process))) return;
  const int32_t level = NBL::Level(process);
  // Levels from 5 up have no layout looked up, and a null layout counts as ended, so their
  // transitions go on at once.
  MENU_LAYOUT* layout = level < 5 ? VelkoMenu_FindNavLayout(VelkoMenu_GetBackdropLayoutHash(level)) : nullptr;
  VelkoMenu_UpdateNavIconOffsets(process, 0);
  MENU_NAVIGATION& nav = process->navigation;
  // State 2 is handled here because AdvanceOnEnd would only set 3 and not continue the step back.
  if (nav.state == 2) {
    if (!NBL::Ended(layout, MENU_BACKDROP_END_ITEM)) return;
    // The state is written before the cascade steps back, so a state set by that step is not
    // overwritten.
    nav.state = 3;
    // A step back goes on level by level until the queue is empty or the
    // stop level closes the cascade.
    if (nav.queue_count > 0) VelkoMenu_CascadeBack(process);
    return;
  }
  // State 1 plays the idle segment straight away and clears pending, so the check below returns in
  // the same update.
  NBL::AdvanceOnEnd(process, layout, MENU_BACKDROP_END_ITEM, [&] {
    NBL::Play(level, NBL::Entry(NBL::kIdle, NBL::IconOfCurrent(process)));
    NBL::bar.pending = 0;
  });
  // Pending holds a segment hash that is also looked up as an item; if the layout has no such item
  // it counts as ended.
  if (nav.state != 3 || !NBL::bar.pending || !NBL::Ended(layout, NBL::bar.pending)) return;
  for (int32_t k = 0; k < 10; ++k) {
    if (NBL::bar.pending != NBL::kForward[k] && NBL::bar.pending != NBL::kBack[k]) continue;
    NBL::Play(level, NBL::kIdle[k]);
    break;
  }
  // Cleared even when no table entry matched, so each pending segment is handled once.
  NBL::bar.pending = 0;
}

// ------------------------------------------------------------ icon bars

void VelkoMenu_IconBarNotify(MENU_PROCESS* process, int32_t code) {
  if (!(process = NBL::Resolve(process))) return;
  MENU_LAYOUT* layout = VelkoMenu_FindNavLayout(MENU_NAV_BAR_LAYOUT);
  int32_t previous = -1, current = -1, highlight = -1;
  VelkoMenu_GetNavigationCursor(&previous, &current, &highlight);
  switch (code) {
    case 0:
      // Dropping the highlight makes the next code 1 to 4 play its icon in again, even if the item
      // has not changed.
      VelkoMenu_SetNavigationCursor(previous, current, -1);
      [[fallthrough]];
    case 5:
    case 7: NBL::PlayIcons(layout, MENU_BAR_ICONS, 9, 0); break;
    case 6: NBL::PlayIcons(layout, MENU_BAR_ICONS, 9, 2); break;
    case 1:
    case 2:
    case 3:
    case 4:
      VelkoMenu_UpdateNavIconOffsets(process, 0);
      // The cursor holds a visible index while the bar wants an icon: item 10 at offset 3
      // highlights icon 7. The offsets are updated first for that reason.
      NBL::FollowHighlight(layout, MENU_BAR_ICONS, 9, current - NBL::Offset(NBL::Level(process)));
      break;
    default: break;
  }
}

void VelkoMenu_IconBarUpdate(MENU_PROCESS* process, int32_t) {
  if (!(process = NBL::Resolve(process))) return;
  MENU_LAYOUT* layout = VelkoMenu_FindNavLayout(MENU_NAV_BAR_LAYOUT);
  VelkoMenu_UpdateNavIconOffsets(process, 0);
  // The first icon's end stands for the whole bar. The cursor is then set without previous item or
  // highlight, so code 1 plays the current icon in and none out.
  NBL::AdvanceOnEnd(process, layout, MENU_BAR_ICONS[0], [&] {
    VelkoMenu_SetNavigationCursor(-1, VelkoMenu_GetCurrentVisibleIndex(process), -1);
    VelkoMenu_IconBarNotify(process, 1);
  });
}

void VelkoMenu_CursorBarNotify(MENU_PROCESS* process, int32_t code) {
  if (!(process = NBL::Resolve(process))) return;
  MENU_LAYOUT* layout = VelkoMenu_FindNavLayout(MENU_CURSOR_BAR_LAYOUT);
  int32_t previous = -1, current = -1, highlight = -1;
  VelkoMenu_GetNavigationCursor(&previous, &current, &highlight);
  switch (code) {
    case 0:
      VelkoMenu_SetNavigationCursor(previous, current, -1);
      NBL::PlayIcons(layout, NBL::kCursorIcons, 8, 1);
      break;
    case 5:
      NBL::PlayIcons(layout, NBL::kCursorIcons, 8, 0);
      VelkoMenu_SetNavigationCursor(previous, current, -1);
      break;
    case 6: NBL::PlayIcons(layout, NBL::kCursorIcons, 8, 2); break;
    case 7:
      // Code 7 brings the icons in only while the state is 1; in other states they are left alone.
      if (process->navigation.state == 1) NBL::PlayIcons(layout, NBL::kCursorIcons, 8, 1);
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      VelkoMenu_UpdateNavIconOffsets(process, 0);
      // Unlike the icon bar, the cursor value is used as the icon number directly, with no offset
      // taken off.
      NBL::FollowHighlight(layout, NBL::kCursorIcons, 8, current);
      break;
    default: break;
  }
}

void VelkoMenu_CursorBarUpdate(MENU_PROCESS* process, int32_t) {
  if (!(process = NBL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || menu->kind != 2) return;
  MENU_LAYOUT* layout = VelkoMenu_FindNavLayout(MENU_CURSOR_BAR_LAYOUT);
  NBL::AdvanceOnEnd(process, layout, MENU_CURSOR_BAR_ITEM, [&] {
    const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
    // The cursor must be set before the notification, which reads it back to choose the icon to
    // highlight.
    VelkoMenu_SetNavigationCursor(top ? top->previous_cursor : -1, top ? top->cursor : -1, -1);
    VelkoMenu_CursorBarNotify(process, 1);
  });
}

// ------------------------------------------------------------ element callbacks

void VelkoMenu_NavIconLabel(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  // The sign and the added 100 are stripped to get the 1-based number: 103 and -3 both give 3, the
  // item at offset + 2. A negative icon differs only in that it is never greyed.
  int32_t number = e->slot->icon < 0 ? -e->slot->icon : e->slot->icon;
  if (number >= 100) number -= 100;
  const int32_t level = e->slot->level;
  // Level 1's labels are filled only while the current item opens a level; otherwise the element
  // keeps its text.
  if (level == 1 && !VelkoMenu_ItemOpensLevel(VelkoMenu_GetCurrentCascadeSlot(e->process))) return;
  MENU_CASCADE_SLOT* slot = VelkoMenu_GetVisibleItemSlot(e->process, NBL::Offset(level) + number - 1);
  if (!slot) return;
  VelkoMenu_ItemLabelToText(slot, &e->text);
  if (e->slot->icon >= 0 && !NBL::Available(e->process, slot)) e->colour = NBL::WithRgb(e->colour, 0x808080u);
}

void VelkoMenu_NavIconShown(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process)) || !NBL::bar.bar_ready) return;
  if (e->slot->level == 1) {
    e->shown = 0;
    return;
  }
  const bool variant = e->slot->icon >= 100;
  const int32_t n = variant ? e->slot->icon - 100 : e->slot->icon;
  e->shown = n - 1 < VelkoMenu_CountTopVisibleItems(e->process) ? -1 : 0;
  const bool current = NBL::Offset(0) + n - 1 == VelkoMenu_GetCurrentVisibleIndex(e->process);
  // Each number has a plain and a highlighted element, and at most one shows. With offset 0 and
  // current index 2, icon 3 is hidden and 103 shown; for any other item it is the reverse.
  if (current != variant) e->shown = 0;
}

void VelkoMenu_NavIconText(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process)) || !NBL::ActiveSlot(e)) return;
  const int32_t level = NBL::Level(e->process);
  NBL::IconText(e, level, true);
  // VelkoMenu_NavIconLockedMarker reads this count, so the labels of a level have to be filled
  // before its markers are right.
  if (level >= 0 && level < MENU_CASCADE_LEVELS) NBL::bar.counts[level] = VelkoMenu_CountTopVisibleItems(e->process);
}

void VelkoMenu_NavIconOpensLevel(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  e->shown = NBL::ActiveSlot(e) && VelkoMenu_ItemOpensLevel(NBL::IconSlot(e, NBL::Level(e->process))) ? -1 : 0;
}

void VelkoMenu_NavIconLockedText(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process)) || !NBL::ActiveSlot(e)) return;
  if (NBL::Locked(NBL::IconSlot(e, NBL::Level(e->process)))) TEXT_VALUE::SetLocalized(&e->text, MENU_LOCKED_TEXT);
}

void VelkoMenu_NavIconLockedMarker(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  const int32_t level = NBL::Level(e->process);
  const int32_t icon = e->slot->icon;
  const int32_t count = level >= 0 && level < MENU_CASCADE_LEVELS ? NBL::bar.counts[level] : 0;
  // Icons 8 and 9 need a recorded count that reaches them: icon 8 is hidden until the labels have
  // seen at least 9 items. After a reset the count is 0, so they start hidden.
  if (icon >= 8 && count < icon + 1) {
    e->shown = 0;
    return;
  }
  e->shown = NBL::ActiveSlot(e) && NBL::Locked(NBL::IconSlot(e, level)) ? -1 : 0;
}

namespace menu_nav_bar_local {

// The opened level's menu while the finished cascade rests on an item that
// opens one and can be used.
const MENU_DEFINITION* PreviewMenu(MENU_PROCESS* process) {
  // State 3 is required so that no preview shows while the backdrops are still moving.
  if (process->navigation.state != 3) return nullptr;
  MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
  if (!VelkoMenu_ItemOpensLevel(slot) || !Available(process, slot)) return nullptr;
  return slot->target->menu;
}

}  // namespace menu_nav_bar_local

void VelkoMenu_NavPreview(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  const MENU_DEFINITION* menu = NBL::PreviewMenu(e->process);
  if (!menu || e->slot->icon < 0 || e->slot->icon >= static_cast<int32_t>(NBL::kPreviewElementParts)) return;
  auto* items = static_cast<MENU_CASCADE_ITEM*>(menu->cascade_items);
  // The previewed menu's item slots are rebuilt from their definitions first. Each filter works on
  // the fresh slot, and the result is stored for the visible-item lookup below. This runs for
  // every previewed icon, so a filter must bear being called many times.
  for (int32_t i = 0; items && i < menu->cascade_item_count; ++i) {
    MENU_CASCADE_SLOT fresh = {&items[i].target, nullptr, items[i].label, 0, 0};
    if (items[i].filter) items[i].filter(e->process, &fresh);
    items[i].slot = fresh;
  }
  VelkoMenu_ItemLabelToText(VelkoMenu_GetVisibleItemSlotOf(menu, e->slot->icon), &e->text);
}

void VelkoMenu_NavPreviewShown(MENU_NAV_ELEMENT* e) {
  if (!e || !(e->process = NBL::Resolve(e->process))) return;
  e->shown = NBL::PreviewMenu(e->process) ? -1 : 0;
}

void VelkoMenu_NavStatusText(MENU_NAV_ELEMENT* e) {
  if (!e || !(e->process = NBL::Resolve(e->process))) return;
  const int32_t level = NBL::Level(e->process);
  MENU_CASCADE_SLOT* slot =
      VelkoMenu_GetVisibleItemSlot(e->process, VelkoMenu_GetCurrentVisibleIndex(e->process) - NBL::Offset(level));
  if (NBL::Available(e->process, slot)) TEXT_VALUE::SetLocalized(&e->text, MENU_NAV_STATUS_TEXT);
}

void VelkoMenu_BarIconText(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  NBL::IconText(e, NBL::Level(e->process), true);
}

void VelkoMenu_BarIconTexture(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  NBL::Picture(e, NBL::IconSlot(e, NBL::Level(e->process)));
}

void VelkoMenu_BarIconShown(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  e->shown = e->slot->icon < VelkoMenu_CountTopVisibleItems(e->process) ? -1 : 0;
}

void VelkoMenu_CursorIconText(MENU_NAV_ELEMENT* e) { VelkoMenu_BarIconText(e); }

void VelkoMenu_CursorIconLockedText(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  if (NBL::Locked(NBL::IconSlot(e, NBL::Level(e->process)))) TEXT_VALUE::SetLocalized(&e->text, MENU_LOCKED_TEXT);
}

void VelkoMenu_CursorIconTexture(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  if (e->slot->icon == 8) {
    e->shown = 0;
  } else if (e->slot->word) {
    // A nonzero word shows the element without a picture, whatever its item's target holds.
    e->picture = nullptr;
    e->shown = -1;
  } else {
    NBL::Picture(e, NBL::IconSlot(e, NBL::Level(e->process)));
  }
}

void VelkoMenu_CursorIconOpensLevel(MENU_NAV_ELEMENT* e) {
  if (!e || !e->slot || !(e->process = NBL::Resolve(e->process))) return;
  e->shown = VelkoMenu_ItemOpensLevel(NBL::IconSlot(e, NBL::Level(e->process))) ? -1 : 0;
}

void VelkoMenu_ClearElementText(MENU_NAV_ELEMENT* e) {
  if (e) TEXT_VALUE::SetText(&e->text, u"", 0);
}

// ------------------------------------------------------------ drawing

namespace menu_nav_bar_local {

constexpr uint32_t kIconColour = 0xFF2A3440u;
constexpr uint32_t kCurrentIconColour = 0xFFE8B020u;
constexpr uint32_t kLabelColour = 0xFFFFFFFFu;

// One slot record per icon of a bar: {level, icon}; the backdrops' slots
// follow the current level, so their level is read when drawn.
struct ICON_ROW {
  const uint32_t* names;
  int32_t count;
  void (*text)(MENU_NAV_ELEMENT* e);
};
constexpr ICON_ROW kBackdropRow = {MENU_BACKDROP_ICONS, 10, &VelkoMenu_NavIconText};
constexpr ICON_ROW kBarRow = {MENU_BAR_ICONS, 9, &VelkoMenu_BarIconText};
constexpr ICON_ROW kCursorRow = {kCursorIcons, 8, &VelkoMenu_CursorIconText};

// Indexed by bar (0 backdrop, 1 icon bar, 2 cursor bar) and icon. The draw rows keep pointers into
// it, so it must outlive the bindings.
MENU_NAV_SLOT slots[3][10];

// An icon element: its box at the element's placement (x, y its lower left
// corner on the canvas, y up, the two further floats its width and height), the item's
// label in the default font, the current item lit; under a moved pointer
// the box is a hit rectangle.
void DrawIcon(const MENU_DRAW_CALL* call) {
  auto* slot = static_cast<MENU_NAV_SLOT*>(call->argument);
  MENU_PROCESS* process = Resolve(call->process);
  if (!slot || !process || !call->offset) return;
  // The slot's word, written by Bindings, tells which bar the icon belongs to.
  const ICON_ROW& row = slot->word == 1 ? kBarRow : slot->word == 2 ? kCursorRow : kBackdropRow;
  MENU_NAV_SLOT current = *slot;
  // The stored slot is shared and holds level 0, so a copy gets the current level, capped at 4.
  // This is what lets it pass ActiveSlot: at level 6 the copy says 4.
  if (&row == &kBackdropRow) current.level = Level(process) >= 5 ? 4 : Level(process);
  MENU_NAV_ELEMENT e = {&current, process, 0, {}, kLabelColour, nullptr};
  row.text(&e);
  // A hidden element never received a label, so leaving here skips no release of its text.
  if (!e.shown) return;
  const float x = call->offset[0], y = call->offset[1];
  // A width or height that is not positive falls back to 96 by 24.
  const float w = call->offset[2] > 0.0f ? call->offset[2] : 96.0f;
  const float h = call->offset[3] > 0.0f ? call->offset[3] : 24.0f;
  const int32_t level = Level(process);
  const bool lit = Offset(level) + slot->icon == VelkoMenu_GetLevelVisibleIndex(process, level);
  GameText_FillRect(lit ? kCurrentIconColour : kIconColour, x, y, -2.0f, w, h);
  char16_t buffer[64];
  KZSTRINGBUFFER pipe(buffer, 64);
  TEXT_VALUE::Write(&e.text, &pipe);
  // The label's cell centred in the box: its top half the font's height
  // above the middle, the pen the ascent above that (y up).
  const float at[3] = {x + w * 0.5f,
                       y + h * 0.5f + 0.5f * VelkoMenu_FontHeight(GAMETEXT_DEFAULT_FONT) +
                           VelkoMenu_FontAscent(GAMETEXT_DEFAULT_FONT),
                       -3.0f};
  if (pipe.WideBuffer()[0]) GameText_DrawText(pipe.WideBuffer(), at, 1.0f, 1.0f, MENU_TEXT_ALIGN_CENTRE, e.colour, 0);
  TEXT_VALUE::Release(&e.text);
  if (!process->pointer_moved) return;
  float hw = 320.0f, hh = 240.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  // Corners are scaled by the canvas half extents, so x = -160 on a half width of 320 becomes
  // -0.5. They run from lower left through lower right and upper right to upper left.
  const float corners[4][2] = {
      {x / hw, y / hh}, {(x + w) / hw, y / hh}, {(x + w) / hw, (y + h) / hh}, {x / hw, (y + h) / hh}};
  VelkoMenu_AddHitRectangle(process, call->layout, call->element, call->element, corners);
}

VELKO_DRAW_BINDING draws[3][10];
VELKO_LAYOUT_BINDINGS bindings[3];

const VELKO_LAYOUT_BINDINGS* Bindings(int32_t which) {
  const ICON_ROW& row = which == 1 ? kBarRow : which == 2 ? kCursorRow : kBackdropRow;
  VELKO_LAYOUT_BINDINGS& b = bindings[which];
  // The set is built on the first call and reused afterwards; a null draws pointer marks it as not
  // built. The tables are static, so the returned pointer stays valid.
  if (!b.draws) {
    for (int32_t i = 0; i < row.count; ++i) {
      slots[which][i] = {0, i, which};
      draws[which][i] = {row.names[i], &DrawIcon, &slots[which][i]};
    }
    b = {nullptr, 0, nullptr, 0, draws[which], row.count};
  }
  return &b;
}

}  // namespace menu_nav_bar_local

const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetBackdropBindings() { return NBL::Bindings(0); }
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetIconBarBindings() { return NBL::Bindings(1); }
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetCursorBarBindings() { return NBL::Bindings(2); }
