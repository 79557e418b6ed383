/*
 * Gives the clipboard's panels their response to controller input, built up in layers. The base
 * keeps readiness, engagement and the owning controller; the layers above add a play category, a
 * highlighted row or the shared substitution board. A panel must be updated once after Init before
 * it can be engaged, and most handlers that act first check that the controller counts as the
 * owner. A handler returns 1 when it took the input and 0 when it did not.
 */
#include "presentation/overlay/clipboard/clipboard_panels.h"

#include <algorithm>

#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "presentation/overlay/clipboard/substitution_board.h"

int32_t Overlay_GetControllerSide(int32_t controller) {
  if (controller < 0 || controller >= CLIPBOARD_CONTROLLERS) return CLIPBOARD_SIDE_NONE;
  const auto side_of = [](int32_t user) {
    const int32_t side = GameMode_GetUserSide(user);
    // User sides 1 and 2 become clipboard sides 0 and 1; anything else means no side.
    return side == 1 ? 0 : side == 2 ? 1 : CLIPBOARD_SIDE_NONE;
  };
  const int32_t own = side_of(controller);
  // The controller's own side wins; a linked user slot is consulted only when it has none.
  if (own != CLIPBOARD_SIDE_NONE) return own;
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  // Without the service there is no link, so the result is no side. A link is followed one step
  // only.
  const int32_t linked = s.GameMode_GetLinkedUserSlot ? s.GameMode_GetLinkedUserSlot(controller) : -1;
  return linked >= 0 && linked < CLIPBOARD_CONTROLLERS ? side_of(linked) : CLIPBOARD_SIDE_NONE;
}

int32_t Overlay_ControllerMatchesOwner(int32_t controller, int32_t owner) {
  // An unowned panel matches nobody, not even a controller passed as -1.
  if (owner == -1) return 0;
  if (owner == controller) return 1;
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  // The link is read from the controller towards the owner: if controller 2 is linked to slot 0,
  // it counts as owner of a panel held by 0.
  const int32_t linked = s.GameMode_GetLinkedUserSlot ? s.GameMode_GetLinkedUserSlot(controller) : -1;
  return linked >= 0 && linked == owner ? 1 : 0;
}

// ---- the base
CoachsClipboardPanel::CoachsClipboardPanel(uint32_t own, uint32_t kind) : own_hash(own), kind_hash(kind) {}
CoachsClipboardPanel::~CoachsClipboardPanel() = default;
int32_t CoachsClipboardPanel::Init() {
  ready = 0;
  engaged = 0;
  owner = -1;
  return 0;
}
// The qualified call runs the base reset alone, even when a derived panel is shutting down;
// derived classes clear their own fields first.
int32_t CoachsClipboardPanel::Shutdown() { return CoachsClipboardPanel::Init(); }
// Engage and Release do nothing until this has run after Init.
void CoachsClipboardPanel::Update(float) { ready = 1; }
void CoachsClipboardPanel::Engage(int32_t controller) {
  if (!ready) return;
  // There is no test for a present owner, so a later Engage takes the panel over.
  owner = controller;
  engaged = 1;
}
void CoachsClipboardPanel::Release(int32_t controller) {
  if (!IsOwnedBy(controller) || !ready) return;
  engaged = 0;
  owner = -1;
}
int32_t CoachsClipboardPanel::IsOwnedBy(int32_t controller) const {
  return Overlay_ControllerMatchesOwner(controller, owner);
}
// The defaults from here on decline every input; a panel overrides those it responds to.
int32_t CoachsClipboardPanel::RowBack(int32_t) { return 0; }
int32_t CoachsClipboardPanel::RowForward(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnBack(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnForward(int32_t) { return 0; }
int32_t CoachsClipboardPanel::RowBackAlt(int32_t) { return 0; }
int32_t CoachsClipboardPanel::RowForwardAlt(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnBackAlt(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnForwardAlt(int32_t) { return 0; }
int32_t CoachsClipboardPanel::Input400000(int32_t) { return 0; }
int32_t CoachsClipboardPanel::Input800000(int32_t) { return 0; }
int32_t CoachsClipboardPanel::Input100000(int32_t) { return 0; }
int32_t CoachsClipboardPanel::Input200000(int32_t) { return 0; }
int32_t CoachsClipboardPanel::Accept(int32_t) { return 0; }
int32_t CoachsClipboardPanel::AcceptAlt1(int32_t) { return 0; }
int32_t CoachsClipboardPanel::Back(int32_t) { return 0; }
int32_t CoachsClipboardPanel::AcceptAlt2(int32_t) { return 0; }
int32_t CoachsClipboardPanel::PagePrevious(int32_t) { return 0; }
int32_t CoachsClipboardPanel::PageNext(int32_t) { return 0; }
int32_t CoachsClipboardPanel::OptionBack(int32_t) { return 0; }
int32_t CoachsClipboardPanel::OptionForward(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnBackReleased(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnForwardReleased(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnBackAltReleased(int32_t) { return 0; }
int32_t CoachsClipboardPanel::ColumnForwardAltReleased(int32_t) { return 0; }

// ---- the game panel
CoachsClipboardPanel_GamePanel::~CoachsClipboardPanel_GamePanel() = default;
int32_t CoachsClipboardPanel_GamePanel::Init() {
  word = 0;
  return CoachsClipboardPanel::Init();
}
int32_t CoachsClipboardPanel_GamePanel::Shutdown() {
  word = 0;
  return CoachsClipboardPanel::Shutdown();
}

int32_t CoachsClipboardPanel_HeatCheck::Back(int32_t controller) {
  // A controller that does not own the panel gets 0, and the panel stays open.
  if (!IsOwnedBy(controller)) return 0;
  Release(controller);
  return 1;
}

// ---- the play-call panel
int32_t CoachsClipboardPanel_PlayCall::Init() {
  category = 0;
  return CoachsClipboardPanel_GamePanel::Init();
}
int32_t CoachsClipboardPanel_PlayCall::Shutdown() {
  category = 0;
  return CoachsClipboardPanel_GamePanel::Shutdown();
}
void CoachsClipboardPanel_PlayCall::Engage(int32_t controller) {
  category = 0;
  CoachsClipboardPanel_GamePanel::Engage(controller);
}
void CoachsClipboardPanel_PlayCall::Release(int32_t controller) {
  category = 0;
  CoachsClipboardPanel_GamePanel::Release(controller);
}
int32_t CoachsClipboardPanel_PlayCall::CallAndRelease(int32_t controller, int32_t play_slot) {
  if (!IsOwnedBy(controller)) return 0;
  // The call must come before Release, which sets the category back to 0.
  Overlay_CallPanelPlay(controller, category, play_slot);
  Release(controller);
  return 1;
}
int32_t CoachsClipboardPanel_PlayCall::Accept(int32_t c) { return CallAndRelease(c, 0); }
int32_t CoachsClipboardPanel_PlayCall::AcceptAlt1(int32_t c) { return CallAndRelease(c, 3); }
// Back is one of the four play buttons here: it calls slot 1 and then releases the panel, instead
// of only closing it.
int32_t CoachsClipboardPanel_PlayCall::Back(int32_t c) { return CallAndRelease(c, 1); }
int32_t CoachsClipboardPanel_PlayCall::AcceptAlt2(int32_t c) { return CallAndRelease(c, 2); }
int32_t CoachsClipboardPanel_PlayCall::StepCategory(int32_t controller, int32_t step) {
  if (!IsOwnedBy(controller) || Overlay_IsFocusedPlayOn()) return 0;
  int32_t mode = 0;
  if (!Overlay_GetPanelPlayMode(&mode, Overlay_GetControllerSide(controller))) return 0;
  // Mode 0 has no category stepping while the offline career condition holds.
  if (mode == 0 && Overlay_IsCareerOffline()) return 0;
  const int32_t count = Overlay_GetPlayCategoryCount(mode);
  if (count <= 0) return 0;
  // Wraps both ways; the added count is needed because % keeps the sign. With 5 categories,
  // stepping back from 0 gives (-1 + 5) % 5 = 4. It also brings a category left from a mode with
  // more entries back into range.
  category = ((category + step) % count + count) % count;
  return 1;
}
int32_t CoachsClipboardPanel_PlayCall::OptionBack(int32_t c) { return StepCategory(c, -1); }
int32_t CoachsClipboardPanel_PlayCall::OptionForward(int32_t c) { return StepCategory(c, 1); }

// ---- the highlight panel
CoachsClipboardPanel_HighlightPanel::CoachsClipboardPanel_HighlightPanel(uint32_t own, uint32_t kind, int32_t rows)
    : CoachsClipboardPanel_GamePanel(own, kind), row_count(rows) {}
int32_t CoachsClipboardPanel_HighlightPanel::Init() {
  // -1 means no row is highlighted.
  row = -1;
  return CoachsClipboardPanel_GamePanel::Init();
}
int32_t CoachsClipboardPanel_HighlightPanel::Shutdown() {
  row = -1;
  return CoachsClipboardPanel_GamePanel::Shutdown();
}
void CoachsClipboardPanel_HighlightPanel::Update(float dt) { CoachsClipboardPanel_GamePanel::Update(dt); }
int32_t CoachsClipboardPanel_HighlightPanel::SetRow(int32_t r) {
  // Stops at the ends instead of wrapping: with 5 rows, 5 becomes 4 and -1 becomes 0. With no rows
  // the result is 0. The return value is the row count, not the new row.
  row = std::clamp(r, 0, std::max(row_count - 1, 0));
  return row_count;
}
void CoachsClipboardPanel_HighlightPanel::Engage(int32_t controller) {
  SetRow(0);
  CoachsClipboardPanel_GamePanel::Engage(controller);
}
void CoachsClipboardPanel_HighlightPanel::Release(int32_t controller) {
  // Checked here as well as in the base, so that another controller's call does not clear the
  // highlight below.
  if (!IsOwnedBy(controller)) return;
  CoachsClipboardPanel_GamePanel::Release(controller);
  row = -1;
}
int32_t CoachsClipboardPanel_HighlightPanel::RowBack(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  SetRow(row - 1);
  return 1;
}
int32_t CoachsClipboardPanel_HighlightPanel::RowForward(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  SetRow(row + 1);
  return 1;
}
int32_t CoachsClipboardPanel_HighlightPanel::RowBackAlt(int32_t c) { return RowBack(c); }
int32_t CoachsClipboardPanel_HighlightPanel::RowForwardAlt(int32_t c) { return RowForward(c); }
int32_t CoachsClipboardPanel_HighlightPanel::Back(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  Release(controller);
  return 1;
}

// ---- the substitutions panel
void CoachsClipboardPanel_Substitutions::Engage(int32_t controller) {
  Overlay_JoinSubstitutionBoard(controller);
  SetRow(0);
  // Goes straight to the base, as the row has just been set and the highlight panel's Engage would
  // only set it again.
  CoachsClipboardPanel::Engage(controller);
}
void CoachsClipboardPanel_Substitutions::Release(int32_t controller) {
  // Tested before leaving the board, because being on the board is one way to count as an owner.
  if (!IsOwnedBy(controller)) return;
  Overlay_LeaveSubstitutionBoard(controller, 1);
  CoachsClipboardPanel_HighlightPanel::Release(controller);
}
int32_t CoachsClipboardPanel_Substitutions::IsOwnedBy(int32_t controller) const {
  if (CoachsClipboardPanel::IsOwnedBy(controller)) return 1;
  // Widens ownership to controllers on the board of the owner's side, so teammates can share the
  // panel. An unowned panel has no side to look up, hence the test on owner.
  return owner >= 0 && Overlay_IsControllerOnSideBoard(Overlay_GetControllerSide(owner), controller) ? 1 : 0;
}
int32_t CoachsClipboardPanel_Substitutions::RowBack(int32_t c) {
  // Rows move this controller's claim on the board, not the panel's highlighted row; 0 is back and
  // 1 forward.
  Overlay_MoveBoardClaim(c, 0);
  return 1;
}
int32_t CoachsClipboardPanel_Substitutions::RowForward(int32_t c) {
  Overlay_MoveBoardClaim(c, 1);
  return 1;
}
int32_t CoachsClipboardPanel_Substitutions::ColumnBack(int32_t c) {
  // Columns change the substitute for the controller's own claim, with the same 0 and 1 for
  // direction.
  Overlay_CycleOwnSubstitute(c, 0);
  return 1;
}
int32_t CoachsClipboardPanel_Substitutions::ColumnForward(int32_t c) {
  Overlay_CycleOwnSubstitute(c, 1);
  return 1;
}
int32_t CoachsClipboardPanel_Substitutions::OptionBack(int32_t c) {
  Overlay_PreviousLineupPreset(c);
  return 1;
}
int32_t CoachsClipboardPanel_Substitutions::OptionForward(int32_t c) {
  Overlay_NextLineupPreset(c);
  return 1;
}
int32_t CoachsClipboardPanel_Substitutions::Accept(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  const int32_t side = Overlay_GetControllerSide(controller);
  // Accept only closes an open view mode, and takes the input just when there was one to close.
  const int32_t was = Overlay_GetBoardViewMode(side);
  if (was) Overlay_SetBoardViewMode(0, side);
  return was ? 1 : 0;
}
int32_t CoachsClipboardPanel_Substitutions::Back(int32_t controller) {
  // A non-zero result releases the whole panel. Otherwise the panel stays up, and only its owner
  // has anything to hand over.
  if (Overlay_LeaveSubstitutionBoard(controller, 1)) {
    Release(controller);
    return 1;
  }
  if (controller != owner) return 0;
  // Hand the panel to another controller of the side that it counts as owned by.
  const int32_t side = Overlay_GetControllerSide(controller);
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
    // IsOwnedBy judges each candidate by the present owner, so owner may change only after the
    // test passes. The lowest matching index wins: if 0 backs out while 2 and 3 share its board, 2
    // takes over. Without a match the owner stays and the result is 0.
    if (c == controller || Overlay_GetControllerSide(c) != side || !IsOwnedBy(c)) continue;
    owner = c;
    return 1;
  }
  return 0;
}

// ---- the inbounding panel
CoachsClipboardPanel_Inbounding::CoachsClipboardPanel_Inbounding(uint32_t own, uint32_t kind)
    : CoachsClipboardPanel_HighlightPanel(own, kind, 5) {}
CoachsClipboardPanel_Inbounding::~CoachsClipboardPanel_Inbounding() = default;
