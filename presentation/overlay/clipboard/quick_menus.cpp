/*
 * Runs the quick menus that controllers open over the game: camera, plays, defensive sets,
 * strategies, substitution and the player picker. Overlay_OpenQuickMenu checks permission, joins
 * the substitution board or starts the picker where the kind needs it, shows the scene items and
 * records kind and open time in block.menus. Overlay_SelectQuickMenuEntry then routes a pressed
 * entry by that recorded kind, and Overlay_CloseQuickMenu undoes what opening did. Menus are kept
 * per controller, while play choices, strategies and picker ownership are kept per side.
 * Overlay_StartQuickMenus and Overlay_StartPlayerPicker must set up the two state blocks first,
 * and Overlay_UpdateQuickMenus must run each frame to advance the clock and keep the scene
 * present.
 */
#include "presentation/overlay/clipboard/quick_menus.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/players/court/player_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_ui.h"
#include "ui/scene/ui_database.h"

namespace QMN {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kSceneLeagueMode = 4;
constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kHide = 0x04AB6415u;
constexpr uint32_t kSubstitutionElement[2] = {0xF62CA37Cu, 0x4665972Du};
constexpr uint32_t kLegendsElement[2] = {0xB4DA2D66u, 0xC3DD1DF0u};
// Seconds of menu clock after opening during which PickEntry ignores presses, so the press that
// led to the menu cannot also choose a player.
constexpr float kPickerQuiet = 1.0f;
constexpr float kBlinkPeriod = 0.3f;

// The scene item that shows a menu kind, indexed by side.
struct KIND_ROW {
  uint32_t element[2];
};
// Indexed by kind, with row 0 unused. Kinds 1 and 3 share one item per side and the other kinds
// share a second, so a hide event sent for one kind also reaches the item of any other kind in its
// group.
constexpr KIND_ROW kKinds[8] = {
    {{0u, 0u}},
    {{0x1C769DD6u, 0x3403F5F1u}},
    {{0x857FCC6Cu, 0xAD0AA44Bu}},
    {{0x1C769DD6u, 0x3403F5F1u}},
    {{0x857FCC6Cu, 0xAD0AA44Bu}},
    {{0x857FCC6Cu, 0xAD0AA44Bu}},
    {{0x857FCC6Cu, 0xAD0AA44Bu}},
    {{0x857FCC6Cu, 0xAD0AA44Bu}},
};
// Entry to choice for kinds 2 to 7; -1 the kind's own use.
constexpr int32_t kChoiceOfEntry[8] = {0, 1, 3, 2, -1, -1, 4, -1};

// One record per controller plus the per-side play, page and strategy state.
// Overlay_StartQuickMenus and Overlay_StopQuickMenus clear it with memset, so its members must
// stay plain data.
QUICK_MENU_BLOCK block;
// One mode, focus actor and candidate list serve both sides; only the owner is kept per side. It
// is reset apart from block, by Overlay_StartPlayerPicker.
QUICK_PICKER_BLOCK picker;
// The menus' clock (seconds of menu frames) and the camera words a
// controller keeps.
float clock;
// Set once the current scene has been seen with a scene or layout, so that a later disappearance
// closes the menus a single time.
int32_t scene_resolved;
// Last code set for each controller, read back by CameraCode when the service table has no getter.
int32_t camera_code[10];
// Holds a preset index, not a camera code; Camera_GetPresetCode turns one into the other.
int32_t camera_preset[10];

// Entries of this table may be null. Callers test a pointer before using it, or go through Yes,
// which counts a null one as no.
const OVERLAY_CLIPBOARD_SERVICES& S() { return Overlay_GetClipboardServices(); }
int32_t Yes(int32_t (*f)()) { return f && f() ? 1 : 0; }
int32_t FlowActive(int32_t state) { return Overlay_IsClipboardFlowStateActive(state); }
bool Career() { return GameMode_GetLeagueMode() == kCareerLeagueMode; }
bool DrillOption() { return Yes(S().CourtEval_IsDrillOptionOn) != 0; }
// A controller's slot is in use when it is this machine's.
bool SlotInUse(int32_t c) { return S().Online_IsControllerSlotFree && S().Online_IsControllerSlotFree(c); }
void Send(uint32_t element, uint32_t event) { Overlay_SendClipboardSceneEvent(element, event); }
// Play type 6 replaces the item of every valid kind with the side's single legends item.
// Out-of-range sides and kinds give 0.
uint32_t KindElement(int32_t kind, int32_t side) {
  if (side < 0 || side > 1 || kind < 1 || kind > 7) return 0;
  return GameMode_GetPlayType() == 6 ? kLegendsElement[side] : kKinds[kind].element[side];
}

}  // namespace QMN

namespace QMN {

// Where each side's menus lay out: the values of three items a side (its
// short list, its kind-2 list and its substitution menu) hold the screen
// rectangle of anchor preset 4 for the home side and 6 for the away side.
constexpr uint32_t kPlaceX = 0x1D57C093u, kPlaceY = 0x6A50F005u, kPlaceWidth = 0x17FF3730u, kPlaceHeight = 0x60F807A6u;
// Runs as the scene's ready callback, because the items can only be found once e->scene exists.
// Item values are written per side, from that side's own anchor rectangle.
void PlaceMenus(OVERLAY_ELEMENT* e) {
  if (!e || !e->scene) return;
  for (int32_t side = 0; side < 2; ++side) {
    int32_t x = 0, y = 0;
    float width = 0.0f, height = 0.0f;
    Overlay_GetAnchorRect(side == 0 ? 4 : 6, &x, &y, &width, &height);
    const UI_VALUE vx = UI_VALUE::Int(x), vy = UI_VALUE::Int(y), vw = UI_VALUE::Float(width), vh = UI_VALUE::Float(height);
    // KindElement is used for the second item so that play type 6 places the legends item instead.
    // An item the scene lacks, or one without a database, is skipped and the others are still
    // placed.
    for (uint32_t item : {kKinds[1].element[side], KindElement(2, side), kSubstitutionElement[side]}) {
      UI_SCENE_NODE* node = Overlay_FindSceneChild(e->scene, item);
      if (!node || !node->database) continue;
      node->database->SetValue(kPlaceX, &vx);
      node->database->SetValue(kPlaceY, &vy);
      node->database->SetValue(kPlaceWidth, &vw);
      node->database->SetValue(kPlaceHeight, &vh);
    }
  }
}

}  // namespace QMN

// Can be called every frame: it returns at once while the scene's element exists, so the flags,
// display time and callbacks are set only on a newly shown element.
void Overlay_EnsureQuickMenuScene() {
  OVERLAY_MANAGER* manager = Overlay_GetManager();
  const uint32_t scene = Overlay_GetQuickMenuScene();
  if (Overlay_FindElement(manager, scene, nullptr)) return;
  OVERLAY_ELEMENT* e = Overlay_Show(manager, scene, 1);
  if (!e) return;
  e->flags &= ~0x7u;
  // This is the largest finite float, so the element does not time out in practice and stays until
  // it is removed.
  e->display_time_left = 3.402823466e+38f;
  e->ready_callback = &QMN::PlaceMenus;
  // The scene's removal closes both sides' menus; a scene that never laid
  // out was not shown, so its giving up closes nothing.
  Overlay_SetCloseCallback(e, [](OVERLAY_ELEMENT* element) {
    if (!element->scene && !element->layout) return;
    Overlay_CloseSideMenus(0, 0);
    Overlay_CloseSideMenus(1, 0);
  });
}

namespace QMN {

TEAM_GAME_RECORD* Team(int32_t side) { return Overlay_GetSideTeam(side); }

// ---- camera
int32_t CameraCode(int32_t c) {
  // The stored code is only a fallback; with a getter present, the camera's own answer wins.
  return S().Camera_GetControllerCode ? S().Camera_GetControllerCode(c) : camera_code[c];
}
// Entries 0 and 1 pick codes 1 and 5 directly and close the menu. Entries 4 and 5 step back or
// forward and leave it open so the user can keep stepping. Other entries return 0 as unhandled.
int32_t CameraEntry(int32_t c, int32_t entry) {
  if (entry == 0 || entry == 1) {
    Overlay_SetControllerCamera(c, entry == 0 ? 1 : 5);
    Overlay_CloseQuickMenu(c, 0);
    return 1;
  }
  if (entry != 4 && entry != 5) return 0;
  const int32_t step = entry == 4 ? -1 : 1;
  // Presets are stepped only when coaching is restricted or the league mode is career, and the
  // camera service also agrees for this controller. Otherwise the plain code list is stepped.
  const bool presets = (Overlay_IsCoachingRestricted() || Career()) && S().Camera_MayCycleControllerPreset &&
                       S().Camera_MayCycleControllerPreset(c);
  if (presets) {
    // The index is stored before it is converted, so the next step continues from the preset and
    // not from its camera code.
    camera_preset[c] = Overlay_StepCameraCode(c, camera_preset[c], step, QUICK_MENU_CAMERA_PRESETS, 1);
    Overlay_SetControllerCamera(c, S().Camera_GetPresetCode ? S().Camera_GetPresetCode(camera_preset[c]) : 0);
  } else {
    Overlay_SetControllerCamera(c, Overlay_StepCameraCode(c, CameraCode(c), step, QUICK_MENU_CAMERA_CODES, 0));
  }
  return 1;
}

// ---- substitution
int32_t SubstitutionEntry(int32_t c, int32_t entry) {
  // Entry 7 must be caught before the table lookup, since the table gives it -1 and it would be
  // refused.
  if (entry == 7) {
    Overlay_NextLineupPreset(c);
    return 1;
  }
  const int32_t choice = kChoiceOfEntry[entry];
  if (choice < 0) return 0;
  Overlay_CycleSubstitute(c, choice, 1);
  return 1;
}
int32_t PickEntry(int32_t c, int32_t entry) {
  // open_time comes from the same clock. A menu opened at 12.0 ignores entries until the clock
  // reaches 13.0.
  if (clock - block.menus[c].open_time < kPickerQuiet) return 0;
  const int32_t choice = kChoiceOfEntry[entry];
  if (choice < 0) return 0;
  Overlay_ApplyPick(c, choice);
  return 1;
}

// ---- the picker's candidates
int32_t Primary(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYERDATA_POSITION); }
int32_t Secondary(const PLAYERDATA* p) {
  return S().RosterRecord_GetSecondaryPosition ? S().RosterRecord_GetSecondaryPosition(p) : -1;
}
bool OnCourt(TEAM_GAME_RECORD* team, const PLAYERDATA* p) {
  // Slot 0 is checked as well as 1 to 5, so a player held there is also kept out of the bench
  // list.
  for (int32_t slot = 0; slot <= 5; ++slot)
    if (Actor_GetPlayerRow(Player_FindBySlot(team, slot)) == p) return true;
  return false;
}
bool OutOfGame(const PLAYERDATA* p) { return p && S().Player_HasOutOfGameMark && S().Player_HasOutOfGameMark(p); }

// Reads picker.mode, so the mode must be set before the call. Mode 3 lists the team's own slots 1
// to 5 by adjusted rating; the other modes list available players who are off the court, best
// overall first, with those matching the focus player's position moved to the front.
void FillCandidates(TEAM_GAME_RECORD* team, const PLAYERDATA* focus) {
  PLAYERDATA* list[32] = {};
  int32_t n = 0;
  if (picker.mode == 3) {
    for (int32_t slot = 1; slot <= 5 && n < 32; ++slot)
      if (PLAYERDATA* p = Actor_GetPlayerRow(Player_FindBySlot(team, slot))) list[n++] = p;
    const auto rating = [](const PLAYERDATA* p) {
      return S().RosterRecord_GetAdjustedRating ? S().RosterRecord_GetAdjustedRating(p) : 0;
    };
    // Without the rating service all ratings are 0, and the stable sort then leaves the players in
    // slot order.
    std::stable_sort(list, list + n, [&](const PLAYERDATA* a, const PLAYERDATA* b) { return rating(a) > rating(b); });
  } else {
    // The limit of 32 counts accepted players, not visited ones, so those filtered out take no
    // room in the list.
    for (PLAYERDATA* p = team->first_player_fn ? team->first_player_fn() : nullptr; p && n < 32;
         p = team->next_player_fn ? team->next_player_fn(p) : nullptr)
      if (!OnCourt(team, p) && !OutOfGame(p) && Actor_IsPlayerAvailable(p)) list[n++] = p;
    std::stable_sort(list, list + n, [](const PLAYERDATA* a, const PLAYERDATA* b) {
      return RosterRecord_GetOverallFraction(a) > RosterRecord_GetOverallFraction(b);
    });
    const int32_t wanted = focus ? Primary(focus) : -1;
    // The partition must be stable to keep the rating order inside both groups. With position 2
    // wanted, players rated 0.9 (position 1), 0.8 (position 2) and 0.7 (secondary 2) come out as
    // 0.8, 0.7, 0.9.
    std::stable_partition(list, list + n,
                          [&](const PLAYERDATA* p) { return Primary(p) == wanted || Secondary(p) == wanted; });
  }
  picker.count = std::min(n, 5);
  // Unused places are set to null so a shorter list leaves no player from an earlier pick;
  // Overlay_ApplyPick treats null as nothing chosen.
  for (int32_t i = 0; i < 5; ++i) picker.candidates[i] = i < n ? list[i] : nullptr;
}

}  // namespace QMN

using QMN::block;
using QMN::picker;

QUICK_MENU_BLOCK* Overlay_GetQuickMenuBlock() { return &block; }
uint32_t Overlay_GetQuickMenuScene() {
  return GameMode_GetLeagueMode() == QMN::kSceneLeagueMode ? QUICK_MENU_SCENE_MODE4 : QUICK_MENU_SCENE;
}

void Overlay_StartQuickMenus() {
  std::memset(static_cast<void*>(&block), 0, sizeof(block));
  // A negative open time marks a closed menu, since the clock itself starts at 0.
  for (QUICK_MENU_RECORD& r : block.menus) r.open_time = -1.0f;
  QMN::clock = 0.0f;
  QMN::scene_resolved = 0;
  Overlay_EnsureQuickMenuScene();
  Overlay_CloseSideMenus(0, 0);
  Overlay_CloseSideMenus(1, 0);
  Overlay_SnapshotStrategySettings();
  // Cleared after the snapshot call, so both sides begin at strategy 0 whatever that call did to
  // these fields.
  block.offensive_strategy[0] = block.offensive_strategy[1] = 0;
  block.defensive_strategy[0] = block.defensive_strategy[1] = 0;
}
// The menus must close before the block is cleared: closing reads each record's kind to leave the
// substitution board, stop the picker and hide the right item.
void Overlay_StopQuickMenus() {
  Overlay_CloseSideMenus(0, 0);
  Overlay_CloseSideMenus(1, 0);
  std::memset(static_cast<void*>(&block), 0, sizeof(block));
}

// The two general limits come first: play type 6 allows only the plays menu, and flow state 18
// allows only substitution. The rules for each kind apply after that.
int32_t Overlay_IsQuickMenuAllowed(int32_t kind, int32_t c) {
  if (kind < 1 || kind > 7) return 0;
  if (GameMode_GetPlayType() == 6 && kind != QUICK_MENU_PLAYS) return 0;
  if (QMN::FlowActive(18) && kind != QUICK_MENU_SUBSTITUTION) return 0;
  const int32_t side = Overlay_GetControllerSide(c);
  switch (kind) {
    case QUICK_MENU_CAMERA:
      // This career exception is tested before the drill rule, so living season state 5 allows the
      // camera menu even while the drill option is on. Otherwise a drill needs flag 0x100 set.
      if (QMN::Career() && QMN::S().GameMode_GetLivingSeasonState && QMN::S().GameMode_GetLivingSeasonState() == 5)
        return 1;
      return QMN::DrillOption() && !CourtEval_IsDrillFlagSet(0x100u) ? 0 : 1;
    case QUICK_MENU_PLAYS: return Overlay_MayCallPlay(side, c, 2);
    case QUICK_MENU_DEFENSIVE_SETS: return !Overlay_IsCoachingRestricted() && Overlay_MayCallPlay(side, c, 3) ? 1 : 0;
    case QUICK_MENU_OFFENSIVE_STRATEGY:
    case QUICK_MENU_DEFENSIVE_STRATEGY:
      return !QMN::Career() && !QMN::DrillOption() && !Overlay_IsCoachingRestricted() ? 1 : 0;
    // Covers substitution and the player choice.
    default: return !QMN::Career() && !QMN::DrillOption() ? 1 : 0;
  }
}

void Overlay_OpenQuickMenu(int32_t kind, int32_t c) {
  // Flow state 19 turns a request for any kind but the player choice into substitution. This comes
  // before the permission test, so the replacement kind is the one that is checked.
  if (kind != QUICK_MENU_PLAYER_CHOICE && QMN::FlowActive(19)) kind = QUICK_MENU_SUBSTITUTION;
  if (c < 0 || c >= CLIPBOARD_CONTROLLERS || !Overlay_IsQuickMenuAllowed(kind, c)) return;
  const int32_t side = Overlay_GetControllerSide(c);
  int32_t ok = 1;
  if (kind == QUICK_MENU_SUBSTITUTION) ok = Overlay_JoinSubstitutionBoard(c);
  if (kind == QUICK_MENU_PLAYER_CHOICE) ok = Overlay_StartPicker(c);
  // Joining or starting has to come first, because its result decides whether anything is shown.
  // Only the scene events depend on the controller being this machine's; the record below is also
  // kept for other controllers.
  if (ok && QMN::SlotInUse(c) && side < 2) {
    QMN::Send(Overlay_GetQuickMenuScene(), QMN::kShow);
    QMN::Send(QMN::KindElement(kind, side), QMN::kShow);
    if (kind == QUICK_MENU_SUBSTITUTION) QMN::Send(QMN::kSubstitutionElement[side], QMN::kShow);
    if (OVERLAY_ELEMENT* slab = Overlay_FindElementByName(u"SlabOverlay")) slab->flags &= ~1u;
  }
  // A plays menu starts from a reset record, and a defensive-set menu starts on page 0, so neither
  // reopens where the side last left it.
  if (kind == QUICK_MENU_PLAYS && side < 2) Overlay_ResetPlayMenu(side);
  if (kind == QUICK_MENU_DEFENSIVE_SETS && side < 2) block.defensive_page[side] = 0;
  block.menus[c].kind = kind;
  block.menus[c].open_time = QMN::clock;
}

// The kind is copied before the record is cleared because the hide events and the play cleanup
// still need it. Calls made after the clearing see this menu as closed, so a nested close does not
// repeat the work.
void Overlay_CloseQuickMenu(int32_t c, int32_t dismiss) {
  if (c < 0 || c >= CLIPBOARD_CONTROLLERS) return;
  const int32_t kind = block.menus[c].kind;
  const int32_t side = Overlay_GetControllerSide(c);
  int32_t ok = 1;
  if (kind == QUICK_MENU_PLAYER_CHOICE) ok = Overlay_StopPicker();
  if (kind == QUICK_MENU_SUBSTITUTION) ok = Overlay_LeaveSubstitutionBoard(c, dismiss);
  block.menus[c].kind = QUICK_MENU_NONE;
  block.menus[c].open_time = -1.0f;
  if (ok && kind != QUICK_MENU_NONE && QMN::SlotInUse(c) && side < 2) {
    QMN::Send(QMN::KindElement(kind, side), QMN::kHide);
    bool engaged = false;
    for (int32_t s = 0; s < CLIPBOARD_CONTROLLERS; ++s) engaged = engaged || Overlay_IsSideEngaged(s);
    // The scene is common to both sides, so it is hidden only when nothing is engaged any more;
    // until then just this menu's own item is hidden.
    if (!engaged) QMN::Send(Overlay_GetQuickMenuScene(), QMN::kHide);
    if (kind == QUICK_MENU_SUBSTITUTION) QMN::Send(QMN::kSubstitutionElement[side], QMN::kHide);
  }
  if (kind == QUICK_MENU_PLAYS && side < 2) {
    block.plays[side].choice = -1;
    // The test is repeated after the rules reset because that call may already have ended the
    // focused play. The side is turned into a home flag: side 0 passes 1 and side 1 passes 0.
    if (Overlay_IsFocusedPlayOn()) {
      if (QMN::S().Rules_ResetCalledPlay) QMN::S().Rules_ResetCalledPlay(QMN::Team(side));
      if (Overlay_IsFocusedPlayOn()) Overlay_EndFocusedPlay(side == 0 ? 1 : 0);
    }
  }
}

// Visits only open menus, so a second call for the same side does nothing. The close callback and
// the frame update can therefore both ask for it.
void Overlay_CloseSideMenus(int32_t side, int32_t dismiss) {
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    if (block.menus[c].kind != QUICK_MENU_NONE && Overlay_GetControllerSide(c) == side) Overlay_CloseQuickMenu(c, dismiss);
}

// The 0 to 7 range check here is what SubstitutionEntry and PickEntry rely on when they index
// kChoiceOfEntry without a test of their own.
int32_t Overlay_SelectQuickMenuEntry(int32_t c, int32_t entry) {
  if (c < 0 || c >= CLIPBOARD_CONTROLLERS || entry < 0 || entry > 7) return 0;
  const int32_t side = Overlay_GetControllerSide(c);
  switch (block.menus[c].kind) {
    case QUICK_MENU_CAMERA: return QMN::CameraEntry(c, entry);
    case QUICK_MENU_PLAYS: return Overlay_OnOffensivePlayEntry(c, entry, side);
    // The handlers take entry, side and controller in differing orders, and all are int32_t, so
    // the compiler will not catch a swapped pair.
    case QUICK_MENU_DEFENSIVE_SETS: return Overlay_OnDefensiveSetEntry(entry, side, c);
    case QUICK_MENU_OFFENSIVE_STRATEGY: return Overlay_OnOffensiveStrategyEntry(entry, c, side);
    case QUICK_MENU_DEFENSIVE_STRATEGY: return Overlay_OnDefensiveStrategyEntry(entry, side, c);
    case QUICK_MENU_SUBSTITUTION: return QMN::SubstitutionEntry(c, entry);
    case QUICK_MENU_PLAYER_CHOICE: return QMN::PickEntry(c, entry);
    default: return 0;
  }
}
// These eight bind one entry each, leaving a function that takes only the controller.
int32_t Overlay_QuickMenuEntry0(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 0); }
int32_t Overlay_QuickMenuEntry1(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 1); }
int32_t Overlay_QuickMenuEntry2(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 2); }
int32_t Overlay_QuickMenuEntry3(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 3); }
int32_t Overlay_QuickMenuEntry4(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 4); }
int32_t Overlay_QuickMenuEntry5(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 5); }
int32_t Overlay_QuickMenuEntry6(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 6); }
int32_t Overlay_QuickMenuEntry7(int32_t c) { return Overlay_SelectQuickMenuEntry(c, 7); }

int32_t Overlay_MayOpenQuickMenu(int32_t c) {
  if (QMN::Yes(QMN::S().Overlay_IsPresentationBlocked)) return 1;
  const int32_t side = Overlay_GetControllerSide(c);
  // One menu per side: another controller's open menu on the same side refuses this one, while the
  // controller's own open menu does not count.
  for (int32_t o = 0; o < CLIPBOARD_CONTROLLERS; ++o)
    if (o != c && block.menus[o].kind != QUICK_MENU_NONE && Overlay_GetControllerSide(o) == side) return 0;
  return 1;
}
int32_t Overlay_IsQuickMenuOpen(int32_t c) {
  return c >= 0 && c < CLIPBOARD_CONTROLLERS && block.menus[c].kind != QUICK_MENU_NONE ? 1 : 0;
}
int32_t Overlay_GetQuickMenuKind(int32_t c) { return c >= 0 && c < CLIPBOARD_CONTROLLERS ? block.menus[c].kind : 0; }
int32_t Overlay_IsAnyQuickMenuOpen() {
  for (const QUICK_MENU_RECORD& r : block.menus)
    if (r.kind != QUICK_MENU_NONE) return 1;
  return 0;
}
int32_t Overlay_IsQuickMenuKindOpen(int32_t kind) {
  for (const QUICK_MENU_RECORD& r : block.menus)
    if (kind != QUICK_MENU_NONE && r.kind == kind) return 1;
  return 0;
}

void Overlay_CloseMenusOnPossessionChange() {
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
    const int32_t kind = block.menus[c].kind;
    // A range test, so it depends on the play, defensive-set and strategy kinds staying next to
    // each other in the enumeration.
    if (kind < QUICK_MENU_PLAYS || kind > QUICK_MENU_DEFENSIVE_STRATEGY) continue;
    const int32_t side = Overlay_GetControllerSide(c);
    // This closes every menu on the side, not just the one found. Kinds are read afresh on each
    // pass, so a teammate's menu closed here is skipped later in the loop.
    if (Overlay_GetClipboardState() == CLIPBOARD_LIVE) Overlay_CloseSideMenus(side, 0);
    else Overlay_ReleaseClipboardSide(side);
  }
}

// The menus close when their scene, once laid out, goes away; a scene the
// content does not hold is asked for again without closing them each frame.
void Overlay_UpdateQuickMenus(float dt) {
  // The clock advances even while the scene is absent, so the picker's quiet time keeps running.
  QMN::clock += dt;
  OVERLAY_MANAGER* manager = Overlay_GetManager();
  if (const OVERLAY_ELEMENT* e = Overlay_FindElement(manager, Overlay_GetQuickMenuScene(), nullptr)) {
    if (e->scene || e->layout) QMN::scene_resolved = 1;
    return;
  }
  // The scene is requested again before the flag is tested, so one that has never laid out is
  // still retried on every update.
  Overlay_EnsureQuickMenuScene();
  if (!QMN::scene_resolved) return;
  // Cleared before closing, so later frames without a scene return above until a new one has laid
  // out.
  QMN::scene_resolved = 0;
  Overlay_CloseSideMenus(0, 0);
  Overlay_CloseSideMenus(1, 0);
}

void Overlay_UpdateBlink(float dt) {
  block.blink_time += dt;
  if (block.blink_time > QMN::kBlinkPeriod) {
    // The remainder is dropped, not carried over. With frames of 0.016 s the sum first passes 0.3
    // on the 19th frame (0.304), so the flag flips every 19 frames.
    block.blink_time = 0.0f;
    block.blink ^= 1;
  }
}
int32_t Overlay_GetBlinkFlag() { return block.blink; }
// Entries 2 and 3 cross over: entry 2 gives choice 3 and entry 3 gives choice 2. Entry 6 gives
// choice 4, and -1 means the entry picks nothing.
int32_t Overlay_GetQuickMenuEntryChoice(int32_t entry) {
  return entry >= 0 && entry < 8 ? QMN::kChoiceOfEntry[entry] : -1;
}

// An active picker is tested first and gets 10 when the rules report a focus actor, otherwise 5.
// Without a picker, flow state 18 gets 5 and everything else 3.
float Overlay_GetQuickMenuIdleLimit() {
  if (Overlay_IsPickerActive()) return QMN::S().Rules_GetFocusActor && QMN::S().Rules_GetFocusActor() ? 10.0f : 5.0f;
  return QMN::FlowActive(18) ? 5.0f : 3.0f;
}
int32_t Overlay_GetOffensiveStrategy(int32_t side) { return side == 0 || side == 1 ? block.offensive_strategy[side] : 0; }
int32_t Overlay_GetDefensiveStrategy(int32_t side) { return side == 0 || side == 1 ? block.defensive_strategy[side] : 0; }

// ---- camera
void Overlay_SetControllerCamera(int32_t c, int32_t code) {
  if (c < 0 || c >= CLIPBOARD_CONTROLLERS) return;
  // The gameplay request and the on-screen hint are only for this machine's controllers; the code
  // itself is recorded below for any valid controller.
  if (QMN::SlotInUse(c)) {
    if (QMN::S().Camera_RequestGameplayCode) QMN::S().Camera_RequestGameplayCode(c, code);
    if (QMN::S().Overlay_StartControllerHint)
      QMN::S().Overlay_StartControllerHint(c, QUICK_MENU_CAMERA_HINT_SECONDS);
  }
  if (QMN::S().Camera_SetControllerCode) QMN::S().Camera_SetControllerCode(c, code);
  QMN::camera_code[c] = code;
}

// Tries each position once, moving by step and wrapping, and returns the first accepted one. The
// extra addition of count handles negative remainders: from 0 with step -1 and count 5, -1 becomes
// 4. With presets the converted code is tested but the index is returned. If nothing is accepted,
// the input comes back unchanged.
int32_t Overlay_StepCameraCode(int32_t c, int32_t code, int32_t step, int32_t count, int32_t presets) {
  if (count <= 0) return code;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t next = ((code + step * i) % count + count) % count;
    const int32_t value = presets && QMN::S().Camera_GetPresetCode ? QMN::S().Camera_GetPresetCode(next) : next;
    if (!QMN::S().Camera_IsCodeAccepted || QMN::S().Camera_IsCodeAccepted(c, value)) return next;
  }
  return code;
}
int32_t Overlay_GetCameraPreset(int32_t c) { return c >= 0 && c < CLIPBOARD_CONTROLLERS ? QMN::camera_preset[c] : 0; }

// ---- picker
void Overlay_StartPlayerPicker() {
  std::memset(static_cast<void*>(&picker), 0, sizeof(picker));
  // Owners hold controller numbers and 0 is a valid one, so -1 marks a free side; left at zero
  // they would make Overlay_StartPicker refuse.
  picker.owner[0] = picker.owner[1] = picker.owner[2] = -1;
}
void Overlay_StopPlayerPicker() { Overlay_StartPlayerPicker(); }

// Picks the mode in order of priority: 2 when a player in slots 1 to 5 of either side has the
// out-of-game mark, else 1 when the rules name a focus actor, else 3 with no focus. It returns 0
// without touching the picker when the side already has an owner.
int32_t Overlay_StartPicker(int32_t c) {
  const int32_t side = Overlay_GetControllerSide(c);
  if (side > 1 || picker.owner[side] != -1) return 0;
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  GAME_ACTOR* focus = nullptr;
  picker.mode = 3;
  for (int32_t s = 0; s < 2 && !focus; ++s)
    for (int32_t slot = 1; slot <= 5 && !focus; ++slot) {
      GAME_ACTOR* a = Player_FindBySlot(Overlay_GetSideTeam(s), slot);
      if (a && QMN::OutOfGame(Actor_GetPlayerRow(a))) focus = a, picker.mode = 2;
    }
  if (!focus && QMN::S().Rules_GetFocusActor && (focus = QMN::S().Rules_GetFocusActor())) picker.mode = 1;
  picker.focus_actor = focus;
  // Needs picker.mode settled above, because that decides whether the list comes from the court or
  // the bench.
  if (team) QMN::FillCandidates(team, Actor_GetPlayerRow(focus));
  picker.owner[side] = c;
  return 1;
}
// Frees both sides at once, as they share one mode and list. Candidates and focus stay in place
// until the next start.
int32_t Overlay_StopPicker() {
  picker.owner[0] = picker.owner[1] = -1;
  picker.mode = 0;
  return 1;
}
int32_t Overlay_IsPickerActive() {
  for (int32_t side = 0; side < 3; ++side) {
    const int32_t c = picker.owner[side];
    // An owner counts only while its controller is still on that side, so a controller that has
    // changed sides no longer keeps the picker active.
    if (c >= 0 && Overlay_GetControllerSide(c) == side) return 1;
  }
  return 0;
}
int32_t Overlay_MaySidePick(int32_t side) {
  if (QMN::Yes(QMN::S().GameMode_IsCareerFlagSet) || GameMode_GetPlayType() == 8 || QMN::Career() ||
      GameMode_GetPlayType() == 3 || side < 0 || side > 1)
    return 0;
  const TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  // Beyond the mode limits above, the team needs a control record with bit 0 of its flags set.
  return team && team->control && (team->control->flags & 1u) ? 1 : 0;
}
int32_t Overlay_GetPickerMode() { return picker.mode; }
PLAYERDATA* Overlay_GetPickerCandidate(int32_t index) {
  return index >= 0 && index < 5 ? picker.candidates[index] : nullptr;
}
// The candidate, mode and focus must be used before the menu closes, because closing a
// player-choice menu stops the picker and sets the mode to 0. An empty candidate changes no
// player, but the menu still closes and the result is 0.
int32_t Overlay_ApplyPick(int32_t c, int32_t i) {
  PLAYERDATA* chosen = Overlay_GetPickerCandidate(i);
  auto* focus = static_cast<GAME_ACTOR*>(picker.focus_actor);
  if (chosen && (picker.mode == 1 || picker.mode == 2) && focus) {
    Actor_AddActorToTeamPlay(focus, chosen);
  } else if (chosen && picker.mode == 3) {
    TEAM_GAME_RECORD* team = Overlay_GetSideTeam(Overlay_GetControllerSide(c));
    // Candidates are player rows while the rules take an actor, so the row is matched back to its
    // actor in slots 1 to 5.
    for (int32_t slot = 1; team && slot <= 5; ++slot) {
      GAME_ACTOR* a = Player_FindBySlot(team, slot);
      if (a && Actor_GetPlayerRow(a) == chosen && QMN::S().Rules_SetChosenPlayer) QMN::S().Rules_SetChosenPlayer(a);
    }
  }
  Overlay_CloseQuickMenu(c, 0);
  // Repeats what the close already did for a player-choice menu, and also ends the picker when the
  // controller's recorded menu was of another kind.
  Overlay_StopPicker();
  return chosen ? 1 : 0;
}
