/*
 * Decides which plays a side may call at the moment, lists them in pages for the quick menus, and
 * passes the chosen play to the rules. Overlay_GetPlayMode sorts the situation into modes 0..3,
 * and that mode selects the play book section and the team that receives the call. Menu state
 * lives in one shared record per side, holding page, choice, count and listed plays, which the
 * reset, fill and entry functions all work on. A focused play borrows the same record: it stores a
 * court slot as the choice, and Overlay_CallFocusedPlay reads it back.
 */
#include "presentation/overlay/clipboard/play_calls.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"

namespace PLC {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kDeadBall = 8;
constexpr int32_t kLive = 10;
// Indexed by play mode: six categories on offence in mode 0, two in each of the others.
constexpr int32_t kCategoryCounts[4] = {6, 2, 2, 2};
// Maps a menu entry to a choice, -1 being an entry without one. Entries 2 and 3 are crossed: entry
// 2 gives choice 3 and entry 3 gives choice 2. Entry 7 turns the page and is handled before this
// table matters.
constexpr int32_t kChoiceOfEntry[8] = {0, 1, 3, 2, -1, -1, 4, -1};
constexpr int32_t kListIds = 20;
// Near inbound plays use ids 0..19 and far ones 30..49.
constexpr int32_t kFarFirstId = 30;

// Entries of the service table may be null, so callers test each function pointer before using it.
const OVERLAY_CLIPBOARD_SERVICES& S() { return Overlay_GetClipboardServices(); }
QUICK_PLAY_RECORD* Record(int32_t side) {
  // Other sides give null, which the accessors below turn into 0 or no action.
  return side == 0 || side == 1 ? &Overlay_GetQuickMenuBlock()->plays[side] : nullptr;
}
int32_t SideOf(const TEAM_GAME_RECORD* team) {
  if (!team) return CLIPBOARD_SIDE_NONE;
  return team == Overlay_GetSideTeam(0) ? 0 : team == Overlay_GetSideTeam(1) ? 1 : CLIPBOARD_SIDE_NONE;
}
uint32_t Play(int32_t side, int32_t mode, int32_t category, int32_t slot) {
  return S().PlayBook_GetPlay ? S().PlayBook_GetPlay(side, mode, category, slot) : 0u;
}
void Call(TEAM_GAME_RECORD* team, uint32_t play, int32_t slot) {
  if (team && S().Rules_CallPlay) S().Rules_CallPlay(team, play, slot);
}
bool FarInbound() {
  const RULES_STATE* r = Rules_GetState();
  // The absolute value treats both ends of the court alike, and a spot exactly at the limit counts
  // as far.
  return std::fabs(r->inbound_spot[2]) >= PLAY_CALL_FAR_DEPTH;
}
// The controller drives the on-court player at court slot 1.
GAME_ACTOR* DrivenPointGuard(int32_t side, int32_t c) {
  GAME_ACTOR* a = Player_FindBySlot(Overlay_GetSideTeam(side), 1);
  return a && a->controller && a->controller->user_slot == c ? a : nullptr;
}

}  // namespace PLC

int32_t Overlay_GetPlayMode(int32_t* mode, int32_t side) {
  const int32_t k = GameType_GetCurrentStateId();
  const bool flag = PLC::S().Actor_GetPlayModeFlag && PLC::S().Actor_GetPlayModeFlag();
  // Written before the early return, so a caller that ignores the result still reads a defined 0.
  if (mode) *mode = 0;
  if (k != PLC::kLive && !(k == PLC::kDeadBall && flag)) return 0;
  // A side not on offence gets mode 3. The offence has 0 in live play; on a dead ball the next
  // line makes it 1 for a far inbound spot and 2 for a near one.
  int32_t m = PLC::SideOf(Rules_GetState()->offence) != side ? 3 : 0;
  if (k == PLC::kDeadBall && m == 0) m = PLC::FarInbound() ? 1 : 2;
  if (mode) *mode = m;
  return 1;
}
int32_t Overlay_GetPanelPlayMode(int32_t* mode, int32_t side) {
  if (!Overlay_GetClipboardPanel(4 + (side == 1 ? 1 : 0)) || side < 0 || side > 1) {
    if (mode) *mode = 0;
    return 0;
  }
  return Overlay_GetPlayMode(mode, side);
}
int32_t Overlay_GetPlayCategoryCount(int32_t mode) { return mode >= 0 && mode < 4 ? PLC::kCategoryCounts[mode] : 0; }
int32_t Overlay_IsCareerOffline() {
  // Stage 4 is the one career stage that does not count here.
  return GameMode_GetLeagueMode() == PLC::kCareerLeagueMode && GameMode_GetCareerStage() != 4 ? 1 : 0;
}

int32_t Overlay_MayCallPlay(int32_t side, int32_t c, int32_t kind) {
  int32_t allowed = 1;
  if (GameMode_GetLeagueMode() == PLC::kCareerLeagueMode) {
    // When the career flag is set, none of the point guard tests apply and the call stays allowed.
    if (!(PLC::S().GameMode_IsCareerFlagSet && PLC::S().GameMode_IsCareerFlagSet())) {
      GAME_ACTOR* guard = PLC::DrivenPointGuard(side, c);
      allowed = guard ? 1 : 0;
      if (guard && GameMode_GetCareerStage() != 4) {
        const GAME_BALL* ball = Ball_GetCurrentBall();
        int32_t mode = 0;
        // Outside stage 4 the guard must also hold the ball, his team must not be defending, and
        // the panel must not be in an inbound mode.
        const bool panel = Overlay_GetPanelPlayMode(&mode, side) && (mode == 1 || mode == 2);
        allowed = ball && ball->holder == guard && Rules_GetState()->defence != Overlay_GetSideTeam(side) && !panel;
      }
    }
  } else if (Overlay_HasGameTypeRule6Bit3()) {
    allowed = PLC::DrivenPointGuard(side, c) ? 1 : 0;
  }
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 6) allowed = 0;
  if (!allowed) return 0;
  // Kind 3 skips the game state test. Kind 2 also needs a dead or live ball, and other kinds are
  // refused.
  if (kind == 3) return 1;
  const int32_t k = GameType_GetCurrentStateId();
  return kind == 2 && (k == PLC::kDeadBall || k == PLC::kLive) ? 1 : 0;
}

void Overlay_ResetPlayMenu(int32_t side) {
  QUICK_PLAY_RECORD* r = PLC::Record(side);
  if (!r) return;
  r->page = 0;
  // During a focused play only the page is reset. The choice and count that
  // Overlay_BeginFocusedPlay stored must survive, as the later call reads them.
  if (Overlay_IsFocusedPlayOn()) return;
  r->list_mode = GameType_GetCurrentStateId() == PLC::kDeadBall ? 1 : 0;
  if (r->list_mode) {
    // The far flag has to be set before counting and filling, because both derive their first id
    // from it.
    r->far = Rules_GetState()->inbound_team && PLC::FarInbound() ? 1 : 0;
    const int32_t first = r->far ? PLC::kFarFirstId : 0;
    r->count = 0;
    for (int32_t id = first; id < first + PLC::kListIds; ++id)
      if (PLC::S().Behavior_FindLauncher && PLC::S().Behavior_FindLauncher(id)) ++r->count;
    Overlay_FillPlayList(side);
  }
  r->choice = 0;
}

void Overlay_FillPlayList(int32_t side) {
  QUICK_PLAY_RECORD* r = PLC::Record(side);
  if (!r) return;
  for (uint32_t& p : r->listed) p = 0;
  const int32_t first = r->far ? PLC::kFarFirstId : 0;
  int32_t number = 0;
  for (int32_t id = first; id < first + PLC::kListIds; ++id) {
    const uint32_t value = PLC::S().Behavior_FindLauncher ? PLC::S().Behavior_FindLauncher(id) : 0u;
    if (!value) continue;
    // Only ids with a launcher are numbered, so gaps take up no place. On page 1 the play numbered
    // 7 lands at index 2, while number 4 gives -1 and is skipped.
    const int32_t at = number++ - r->page * 5;
    if (at >= 0 && at < 5) r->listed[at] = value;
  }
}

void Overlay_SetPlayChoice(int32_t side, int32_t value) {
  if (QUICK_PLAY_RECORD* r = PLC::Record(side)) r->choice = value;
}
int32_t Overlay_GetPlayChoice(int32_t side) { return PLC::Record(side) ? PLC::Record(side)->choice : 0; }
int32_t Overlay_GetPlayPage(int32_t side) { return PLC::Record(side) ? PLC::Record(side)->page : 0; }
int32_t Overlay_GetPlayCount(int32_t side) { return PLC::Record(side) ? PLC::Record(side)->count : 0; }
void Overlay_SetPlayCount(int32_t side, int32_t n) {
  if (QUICK_PLAY_RECORD* r = PLC::Record(side)) r->count = n;
}
int32_t Overlay_GetPlayPageCount(int32_t side) {
  const int32_t count = Overlay_GetPlayCount(side);
  // Five plays to a page, and at least one page: 0 and 5 plays give 1, 6 give 2, 11 give 3. The
  // result is never 0, so the page turn can use it as a divisor.
  return (count - 1 > 0 ? count - 1 : 0) / 5 + 1;
}
int32_t Overlay_IsPlayListMode(int32_t side) { return PLC::Record(side) ? PLC::Record(side)->list_mode : 0; }
uint32_t Overlay_GetListedPlay(int32_t side, int32_t i) {
  const QUICK_PLAY_RECORD* r = PLC::Record(side);
  return r && r->list_mode && i >= 0 && i < 5 ? r->listed[i] : 0u;
}
int32_t Overlay_GetDefensivePage(int32_t side) {
  return side == 0 || side == 1 ? Overlay_GetQuickMenuBlock()->defensive_page[side] : 0;
}
uint32_t Overlay_GetDefensiveSet(int32_t side, int32_t i) {
  // Sets are offered only to the side now defending. The defensive page serves as the category of
  // mode 3.
  if (i < 0 || PLC::SideOf(Rules_GetState()->defence) != side) return 0;
  return PLC::Play(side, 3, Overlay_GetDefensivePage(side), i);
}
uint32_t PlayBook_GetSlotLabel(int32_t slot) {
  constexpr uint32_t kSlotLabels[4] = {0x1BAA8A50u, 0x0D23769Cu, 0x46708BA0u, 0xBAC71F70u};
  return slot >= 0 && slot < 4 ? kSlotLabels[slot] : 0u;
}

uint32_t GameType_GetPlayNameText(uint32_t play) {
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  return s.GameType_GetPlayNameText ? s.GameType_GetPlayNameText(play) : 0u;
}

uint32_t Overlay_GetPlayFor(int32_t side, int32_t mode, int32_t category, int32_t slot) {
  // In mode 0 a category above 0 is a court slot, and the play comes from the player standing
  // there. Category 0 and the other modes read the team's plays.
  if (mode != 0 || category <= 0) return PLC::Play(side, mode, category, slot);
  const GAME_ACTOR* a = Player_FindBySlot(Overlay_GetSideTeam(side), category);
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  if (!p || !PLC::S().PlayBook_GetPlayerPlay) return 0;
  return PLC::S().PlayBook_GetPlayerPlay(side, p, category, slot);
}
// The untyped pointer must be a GAME_ACTOR; the cast cannot check it.
uint32_t Overlay_GetPlayerPlay(int32_t side, const void* on_court_player, int32_t i) {
  const auto* a = static_cast<const GAME_ACTOR*>(on_court_player);
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  if (!p || !PLC::S().PlayBook_GetPlayerPlay) return 0;
  return PLC::S().PlayBook_GetPlayerPlay(side, p, Actor_GetCourtSlot(a), i);
}

void Overlay_BeginFocusedPlay(int32_t home, int32_t calling_slot, int32_t focused_slot) {
  if (GameMode_GetPlayType() == 6) return;
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(home ? 0 : 1);
  const GAME_ACTOR* caller = Player_FindBySlot(team, calling_slot);
  const int32_t c = caller && caller->controller ? caller->controller->user_slot : -1;
  // An uncontrolled caller gives -1 and ends here. The clipboard must also be live, with this
  // controller's quick menu closed and its use allowed.
  if (c < 0 || c >= CLIPBOARD_CONTROLLERS || Overlay_GetClipboardState() != CLIPBOARD_LIVE ||
      Overlay_IsQuickMenuOpen(c) || !Overlay_CanUseClipboard(c))
    return;
  const int32_t side = Overlay_GetControllerSide(c);
  PLAYERDATA* focused = Actor_GetPlayerRow(Player_FindBySlot(team, focused_slot));
  if (!focused || side > 1) return;
  if (!(PLC::S().Overlay_IsPresentationBlocked && PLC::S().Overlay_IsPresentationBlocked()))
    Overlay_CloseSideMenus(side, 0);
  // Focus, choice and count are in place before the menu opens, so the menu finds them ready. The
  // choice here is the focused player's court slot, not a list index.
  Overlay_SetFocusedPlay(1, focused);
  Overlay_SetPlayChoice(side, focused_slot);
  Overlay_SetPlayCount(side, PLC::S().PlayBook_CountPlayerPlays
                                 ? PLC::S().PlayBook_CountPlayerPlays(side, focused, focused_slot)
                                 : 0);
  Overlay_OpenQuickMenu(QUICK_MENU_PLAYS, c);
  Overlay_ClearClipboardIdle(c);
}

void Overlay_CallFocusedPlay(int32_t choice) {
  if (choice < 0 || choice >= 5 || !Overlay_IsFocusedPlayOn()) return;
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
    // The first controller showing the plays menu decides the side, and the function returns after
    // that one call.
    if (Overlay_GetQuickMenuKind(c) != QUICK_MENU_PLAYS) continue;
    const int32_t side = Overlay_GetControllerSide(c);
    if (side > 1) return;
    const int32_t slot = Overlay_GetPlayChoice(side);
    // Choice 2 on page 1 asks for the player's play 7.
    const uint32_t play = PLC::S().PlayBook_GetPlayerPlay
                              ? PLC::S().PlayBook_GetPlayerPlay(side, Overlay_GetFocusedPlayer(), slot,
                                                                choice + Overlay_GetPlayPage(side) * 5)
                              : 0u;
    PLC::Call(Rules_GetState()->offence, play, slot);
    return;
  }
}

void Overlay_EndFocusedPlay(int32_t home) {
  const int32_t side = home ? 0 : 1;
  Overlay_SetFocusedPlay(0, nullptr);
  Overlay_ReleaseClipboardSide(side);
  Overlay_SetPlayChoice(side, 0);
}

int32_t Overlay_OnOffensivePlayEntry(int32_t c, int32_t entry, int32_t side) {
  QUICK_PLAY_RECORD* r = PLC::Record(side);
  if (!r || entry < 0 || entry > 7) return 0;
  int32_t d = PLC::kChoiceOfEntry[entry];
  if (entry == 7) {
    // Paging makes sense only where plays are listed by page: for a focused play or in list mode.
    // Elsewhere the entry is unhandled.
    if (!Overlay_IsFocusedPlayOn() && !r->list_mode) return 0;
    r->page = (r->page + 1) % Overlay_GetPlayPageCount(side);
    // The listed plays hold a single page, so they must be refilled after the page changes. Past
    // the last page it wraps to 0.
    if (r->list_mode) Overlay_FillPlayList(side);
    return 1;
  }
  if (d < 0) return 0;
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  // Outside list mode entry 6 calls the fixed play; in list mode it falls through and takes the
  // fifth listed play.
  if (entry == 6 && !r->list_mode) {
    PLC::Call(offence, PLAY_CALL_FIXED_PLAY, 0);
    Overlay_CloseQuickMenu(c, 0);
    return 1;
  }
  // The play is called only if the side is on offence, but the menu closes and the entry counts as
  // handled either way.
  if (offence && PLC::SideOf(offence) == side) {
    const uint32_t play = r->list_mode ? (d < 5 ? r->listed[d] : 0u) : PLC::Play(side, 0, 0, d);
    PLC::Call(offence, play, 0);
  }
  Overlay_CloseQuickMenu(c, 0);
  return 1;
}

int32_t Overlay_OnDefensiveSetEntry(int32_t entry, int32_t side, int32_t c) {
  if (entry < 0 || entry > 7 || side < 0 || side > 1) return 0;
  QUICK_MENU_BLOCK* b = Overlay_GetQuickMenuBlock();
  if (entry == 7) {
    // There are two defensive pages, and the flip switches between 0 and 1.
    b->defensive_page[side] ^= 1;
    return 1;
  }
  // The shared table gives entry 6 choice 4, which has no meaning for defensive sets, so it is
  // excluded here.
  const int32_t d = entry == 6 ? -1 : PLC::kChoiceOfEntry[entry];
  if (d < 0) return 0;
  const int32_t page = b->defensive_page[side];
  // In play type 8 the first page accepts only choice 0; a refused entry leaves the menu open.
  if (GameMode_GetPlayType() == 8 && page == 0 && d != 0) return 0;
  TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (defence && PLC::SideOf(defence) == side) {
    const uint32_t play = PLC::Play(side, 3, page, d);
    if (play && PLC::S().Rules_CallDefensivePlay) PLC::S().Rules_CallDefensivePlay(defence, play);
  }
  Overlay_CloseQuickMenu(c, 0);
  return 1;
}

void Overlay_CallPanelPlay(int32_t c, int32_t category, int32_t play_slot) {
  const int32_t side = Overlay_GetControllerSide(c);
  int32_t mode = 0;
  if (!Overlay_GetPanelPlayMode(&mode, side)) return;
  const uint32_t play = Overlay_GetPlayFor(side, mode, category, play_slot);
  if (mode == 0) {
    // Mode 0 passes the category on as the player's court slot, with 0 for a team play. The
    // inbound modes below always pass slot 0.
    if (category >= 0 && category <= 5) PLC::Call(Rules_GetState()->offence, play, category);
  } else if (mode == 1 || mode == 2) {
    PLC::Call(Rules_GetState()->offence, play, 0);
  } else if (Rules_GetState()->defence && PLC::S().Rules_CallDefensivePlay) {
    PLC::S().Rules_CallDefensivePlay(Rules_GetState()->defence, play);
  }
}
