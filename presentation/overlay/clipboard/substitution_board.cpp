/*
 * Runs one editing session per side over three lineups: current (on court), planned (current with
 * queued requests laid over it) and shown (what controllers edit). Start must run first, as it
 * sets the owners to -1. The first Join takes the lineups and builds candidates and presets; later
 * joiners only add a claim. Cycling and preset steps change shown alone. Apply gives up the
 * caller's claim and, once no claim is left, sends the differences between shown and planned to
 * the team's coach record.
 */
#include "presentation/overlay/clipboard/substitution_board.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/teams/injuries.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"

namespace SBD {

// Position codes to try for each board position, in order: position 3 gathers players for code 3
// first, then 2, then 4.
constexpr int32_t kCodes[5][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 3}, {3, 2, 4}, {4, 3, 2}};
constexpr int32_t kPositionOfSlot[6] = {5, 0, 1, 2, 3, 4};
constexpr uint32_t kPresetTexts[10] = {0xDA39E214u, 0x4370FC7Bu, 0x732A1CBCu, 0xABE3FC3Cu, 0x3F1AD570u,
                                       0x1E597D42u, 0xADDFAFDFu, 0xBF2994A8u, 0x5FA502B0u, 0x21D2FD66u};
constexpr int32_t kSavedLineups = 7;

SUBSTITUTION_BOARD board;

const OVERLAY_CLIPBOARD_SERVICES& S() { return Overlay_GetClipboardServices(); }
// Only sides 0 and 1 have a board, so callers must handle null for side 2 even though owner and
// view_mode have room for it.
SUBSTITUTION_BOARD_SIDE* Side(int32_t side) { return side == 0 || side == 1 ? &board.sides[side] : nullptr; }
TeamCoachRecord* Pending(int32_t side) {
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  return team ? team->control : nullptr;
}
bool Restricted() { return Overlay_IsCoachingRestricted() != 0; }
// The view mode blocks edits only while the clipboard is open. It starts at 1, so presets, claims
// and substitutes are locked there until it is set to 0.
bool ViewLocked(int32_t side) {
  return Overlay_IsClipboardOpen() && side >= 0 && side <= 2 && board.view_mode[side] != 0;
}
bool OutOfGame(const PLAYERDATA* p) { return p && S().Player_HasOutOfGameMark && S().Player_HasOutOfGameMark(p); }
int32_t Primary(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYERDATA_POSITION); }
// Without the service the result is -1, which matches none of the codes in kCodes.
int32_t Secondary(const PLAYERDATA* p) {
  return S().RosterRecord_GetSecondaryPosition ? S().RosterRecord_GetSecondaryPosition(p) : -1;
}
TEAMDATA* MatchTeam(int32_t side) { return side == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam(); }

// The board position of the controller's own on-court player; -1 none.
int32_t OwnPosition(int32_t side, int32_t c) {
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  for (int32_t slot = 0; team && slot <= 5; ++slot) {
    const GAME_ACTOR* a = Player_FindBySlot(team, slot);
    if (a && a->controller && a->controller->user_slot == c) return kPositionOfSlot[slot];
  }
  return -1;
}
// Ignores -1, so OwnPosition's result can be passed straight in. Position 5 is accepted: a
// controller whose player is in slot 0 can hold a claim there, though no player is ever shown at
// it.
void ClaimIfFree(SUBSTITUTION_BOARD_SIDE* b, int32_t position, int32_t c) {
  if (position < 0 || position >= BOARD_POSITIONS || b->claims[position].claimed) return;
  b->claims[position] = BOARD_CLAIM{1, c};
}

// Position i belongs to court slot i + 1. Position 5 stays null in all three lineups, and
// Overlay_CycleSubstitute relies on that null.
void TakeLineups(int32_t side) {
  SUBSTITUTION_BOARD_SIDE* b = Side(side);
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  const TeamCoachRecord* pending = Pending(side);
  const bool queued = pending && pending->request_count != 0;
  for (int32_t i = 0; i < BOARD_POSITIONS; ++i) b->current[i] = b->planned[i] = b->shown[i] = nullptr;
  for (int32_t i = 0; i < 5; ++i) {
    b->current[i] = Actor_GetPlayerRow(Player_FindBySlot(team, i + 1));
    b->planned[i] = queued && pending->requested[i] ? pending->requested[i] : b->current[i];
    b->shown[i] = b->planned[i];
  }
}

// Null counts as found while the list has empty entries, so callers test the player for null
// first.
bool InList(PLAYERDATA* const* list, const PLAYERDATA* p) {
  for (int32_t i = 0; i < BOARD_CANDIDATES; ++i)
    if (list[i] == p) return true;
  return false;
}

// The in-match players of the side in the team's order (at most 20); the
// first five are its starters.
int32_t TeamPlayers(int32_t side, PLAYERDATA* out[BOARD_CANDIDATES]) {
  const TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  int32_t n = 0;
  for (PLAYERDATA* p = team && team->first_player_fn ? team->first_player_fn() : nullptr; p && n < BOARD_CANDIDATES;
       p = team->next_player_fn ? team->next_player_fn(p) : nullptr)
    out[n++] = p;
  return n;
}

// Needs current and planned from TakeLineups. Each code pass walks the team in order and adds
// available players whose primary or secondary position matches; the position's current and
// planned players fit any code, so they enter in the first pass. Under restricted coaching the
// position's own starter heads the list and other starters are left out. Unused entries stay null,
// as does the whole list of position 5.
void BuildCandidates(int32_t side) {
  SUBSTITUTION_BOARD_SIDE* b = Side(side);
  std::memset(b->candidates, 0, sizeof(b->candidates));
  PLAYERDATA* players[BOARD_CANDIDATES] = {};
  const int32_t count = TeamPlayers(side, players);
  const bool restricted = Restricted();
  const auto starter = [&](int32_t slot) { return slot < count && slot < 5 ? players[slot] : nullptr; };
  for (int32_t p = 0; p < 5; ++p) {
    PLAYERDATA** list = b->candidates[p];
    int32_t n = 0;
    if (restricted && starter(p) && Actor_IsPlayerAvailable(starter(p))) list[n++] = starter(p);
    for (int32_t code : kCodes[p]) {
      for (int32_t i = 0; i < count && n < BOARD_CANDIDATES; ++i) {
        PLAYERDATA* player = players[i];
        if (!player || !Actor_IsPlayerAvailable(player) || InList(list, player)) continue;
        const bool fits = Primary(player) == code || Secondary(player) == code || player == b->current[p] ||
                          player == b->planned[p];
        if (!fits) continue;
        bool other_starter = false;
        for (int32_t s = 0; restricted && s < 5; ++s) other_starter = other_starter || (s != p && starter(s) == player);
        if (!other_starter) list[n++] = player;
      }
    }
  }
}

// Preset 0 is the plan; presets 1..7 the team's saved lineups 1..7 (its
// depth chart's levels) taken from a copy of the in-match team record, in
// which every player who cannot play or has left the team is taken out and
// the team's lineup filler completes each lineup again.
void BuildPresets(int32_t side) {
  if (Restricted()) return;
  SUBSTITUTION_BOARD_SIDE* b = Side(side);
  std::memset(b->presets, 0, sizeof(b->presets));
  // Filled before the team lookup, so preset 0 exists even when no match team is found and presets
  // 1 to 7 stay null.
  for (int32_t i = 0; i < BOARD_POSITIONS; ++i) b->presets[0][i] = b->planned[i];
  const TEAMDATA* team = MatchTeam(side);
  if (!team) return;
  TEAMDATA copy = *team;
  for (int32_t lineup = 1; lineup <= kSavedLineups; ++lineup) {
    const int32_t level = lineup - 1;
    for (int32_t position = 0; position < 5; ++position) {
      PLAYERDATA* p = GameMode_GetLineupEntry(&copy, level, position);
      if (p && (OutOfGame(p) || !Actor_IsPlayerAvailable(p) || !RosterData_IsPlayerOnTeam(&copy, p)))
        GameMode_SetLineupEntry(&copy, level, position, nullptr);
    }
    GameMode_FillLineup(&copy, lineup);
    for (int32_t position = 0; position < 5; ++position)
      b->presets[lineup][position] = GameMode_GetLineupEntry(&copy, level, position);
  }
}

void ShowPreset(SUBSTITUTION_BOARD_SIDE* b, int32_t n) {
  for (int32_t i = 0; i < BOARD_POSITIONS; ++i) b->shown[i] = b->presets[n][i];
}
void ShowCurrent(SUBSTITUTION_BOARD_SIDE* b) {
  for (int32_t i = 0; i < BOARD_POSITIONS; ++i) b->shown[i] = b->current[i];
}

int32_t ClaimOf(const SUBSTITUTION_BOARD_SIDE* b, int32_t c) {
  for (int32_t i = 0; i < BOARD_POSITIONS; ++i)
    if (b->claims[i].claimed && b->claims[i].controller == c) return i;
  return -1;
}

// Steps round the eight presets, with the on-court lineup as a ninth stop while substitutions are
// pending. Forward from preset 7 the index wraps to 0 but the court lineup is shown; the next
// forward step shows preset 0. Backward from preset 0 the court lineup comes first, then preset 7.
void StepPreset(int32_t c, int32_t step) {
  const int32_t side = Overlay_GetControllerSide(c);
  SUBSTITUTION_BOARD_SIDE* b = Side(side);
  if (!b || Restricted() || ViewLocked(side)) return;
  b->text_word = 0;
  const bool pending = Overlay_HasPendingSubstitutions(side) != 0;
  if (b->show_current) {
    b->show_current = 0;
    b->preset_index = step > 0 ? 0 : BOARD_PRESETS - 1;
    ShowPreset(b, b->preset_index);
    return;
  }
  b->preset_index = (b->preset_index + step + BOARD_PRESETS) % BOARD_PRESETS;
  const int32_t wrap = step > 0 ? 0 : BOARD_PRESETS - 1;
  if (b->preset_index == wrap && pending) {
    b->show_current = 1;
    ShowCurrent(b);
    return;
  }
  ShowPreset(b, b->preset_index);
}

}  // namespace SBD

using SBD::board;

SUBSTITUTION_BOARD* Overlay_GetSubstitutionBoard() { return &board; }
int32_t Overlay_GetBoardPosition(int32_t court_slot) {
  return court_slot >= 0 && court_slot <= 5 ? SBD::kPositionOfSlot[court_slot] : 5;
}

// The zeroed block needs -1 written in as owner and claimant, because 0 is a valid controller
// number.
void Overlay_StartSubstitutionBoard() {
  std::memset(static_cast<void*>(&board), 0, sizeof(board));
  for (int32_t s = 0; s < 3; ++s) {
    board.view_mode[s] = 1;
    board.owner[s] = -1;
  }
  for (SUBSTITUTION_BOARD_SIDE& b : board.sides)
    for (BOARD_CLAIM& claim : b.claims) claim = BOARD_CLAIM{0, -1};
}
// Leaves every owner at 0, which Join reads as a board already taken, so Start has to run again
// before the next session.
void Overlay_StopSubstitutionBoard() { std::memset(static_cast<void*>(&board), 0, sizeof(board)); }

// Returns 1 only to the controller that opens the side's board; a later one gets 0 even when its
// claim succeeds.
int32_t Overlay_JoinSubstitutionBoard(int32_t c) {
  if (c < 0 || c >= CLIPBOARD_CONTROLLERS) return 0;
  const int32_t side = Overlay_GetControllerSide(c);
  SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b) return 0;
  if (board.owner[side] != -1) {
    SBD::ClaimIfFree(b, SBD::OwnPosition(side, c), c);
    return 0;
  }
  // Must come first: the candidate lists and preset 0 are built from the current and planned
  // lineups it takes.
  SBD::TakeLineups(side);
  SBD::BuildCandidates(side);
  for (BOARD_CLAIM& claim : b->claims) claim = BOARD_CLAIM{0, -1};
  SBD::BuildPresets(side);
  board.owner[side] = c;
  b->preset_index = 0;
  b->show_current = 0;
  // With the clipboard open every controller on the side is claimed for at once, so Apply then
  // waits until each claim is given up.
  if (Overlay_IsClipboardOpen()) {
    for (int32_t i = 0; i < CLIPBOARD_CONTROLLERS; ++i)
      if (Overlay_GetControllerSide(i) == side) SBD::ClaimIfFree(b, SBD::OwnPosition(side, i), i);
  } else {
    SBD::ClaimIfFree(b, SBD::OwnPosition(side, c), c);
  }
  return 1;
}

// When applying, a 0 from Apply means a claim is still held or the team has no coach record; the
// call then fails, though the caller's own claim is already gone. Otherwise planned returns to
// current and the coach record is not touched. Remaining claims are cleared by the next opening
// join.
int32_t Overlay_LeaveSubstitutionBoard(int32_t c, int32_t apply) {
  const int32_t side = Overlay_GetControllerSide(c);
  SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b || !Overlay_IsControllerOnBoard(c) || board.owner[side] == -1) return 0;
  if (apply || Overlay_HasGameTypeRule6Bit3()) {
    if (!Overlay_ApplyControllerSubstitutions(c)) return 0;
  } else {
    for (int32_t i = 0; i < BOARD_POSITIONS; ++i) b->planned[i] = b->current[i];
  }
  board.owner[side] = -1;
  return 1;
}

// The last controller to finish queues the edits for all. If 0 owns the board and 0 and 2 hold
// claims, the call by 0 hands ownership to 2 and returns 0; the call by 2 queues the changes. A
// result of 1 can also mean that nothing had changed.
int32_t Overlay_ApplyControllerSubstitutions(int32_t c) {
  const int32_t side = Overlay_GetControllerSide(c);
  SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b) return 0;
  const int32_t own = SBD::ClaimOf(b, c);
  if (own >= 0) {
    b->claims[own] = BOARD_CLAIM{0, -1};
    if (board.owner[side] == c) {
      board.owner[side] = -1;
      for (const BOARD_CLAIM& claim : b->claims)
        if (claim.claimed) {
          board.owner[side] = claim.controller;
          break;
        }
    }
  }
  for (const BOARD_CLAIM& claim : b->claims)
    if (claim.claimed) return 0;
  TeamCoachRecord* record = SBD::Pending(side);
  if (!record) return 0;
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  for (int32_t slot = 0; slot <= 5; ++slot) {
    if (!Player_FindBySlot(team, slot)) continue;
    const int32_t p = SBD::kPositionOfSlot[slot];
    PLAYERDATA* shown = b->shown[p];
    // Only positions that differ from the plan go on. Slot 0 leads to position 5, whose null
    // player is dropped here. Availability is tested again because it can change after the lists
    // are built.
    if (shown == b->planned[p] || !shown || !GameMode_IsPlayerAvailable(shown) || SBD::OutOfGame(shown)) continue;
    Actor_RemovePlayParticipant(record, slot);
    Actor_AddPlayParticipant(record, slot, shown);
  }
  if (record->request_count != 0) record->substitution_flags |= TEAM_COACH_SUB_REQUEST;
  else record->substitution_flags &= ~TEAM_COACH_SUB_REQUEST;
  return 1;
}

// Taken positions are skipped and the ends do not wrap: from 1 with 2 taken, down lands on 3; with
// 2, 3 and 4 taken the claim stays at 1. A controller without a claim gets the first free
// position, from 0 going down or from 4 going up.
void Overlay_MoveBoardClaim(int32_t c, int32_t down) {
  const int32_t side = Overlay_GetControllerSide(c);
  SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b || c < 0 || c >= CLIPBOARD_CONTROLLERS || SBD::Restricted() || SBD::ViewLocked(side)) return;
  const int32_t q = SBD::ClaimOf(b, c);
  const int32_t step = down ? 1 : -1;
  const auto free = [&](int32_t p) { return p >= 0 && p < 5 && !b->claims[p].claimed; };
  if (q >= 0) {
    for (int32_t p = q + step; p >= 0 && p < 5; p += step)
      if (free(p)) {
        b->claims[q] = BOARD_CLAIM{0, -1};
        b->claims[p] = BOARD_CLAIM{1, c};
        return;
      }
    return;
  }
  for (int32_t p = down ? 0 : 4; p >= 0 && p < 5; p += step)
    if (free(p)) {
      b->claims[p] = BOARD_CLAIM{1, c};
      return;
    }
}

void Overlay_CycleSubstitute(int32_t c, int32_t position, int32_t forward) {
  const int32_t side = Overlay_GetControllerSide(c);
  SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b || position < 0 || position >= 5 || SBD::ViewLocked(side)) return;
  // The claim's holder may cycle the position even under restricted coaching; anyone else needs
  // unrestricted coaching and a place on the board.
  const bool claims = b->claims[position].claimed && b->claims[position].controller == c;
  if (!claims && (SBD::Restricted() || !Overlay_IsControllerOnBoard(c))) return;
  PLAYERDATA** list = b->candidates[position];
  int32_t at = -1;
  for (int32_t i = 0; i < BOARD_CANDIDATES && at < 0; ++i)
    if (list[i] && list[i] == b->shown[position]) at = i;
  // A shown player who is not in the list, such as a preset player whose positions do not fit,
  // gives no starting point, so the position stays as it is.
  if (at < 0) return;
  const int32_t step = forward ? 1 : -1;
  for (int32_t n = 1; n <= BOARD_CANDIDATES; ++n) {
    // The second addition and remainder keep the index from going negative: backward from 0, n = 1
    // gives entry 19. Empty entries are skipped because they equal the null in shown[5], so with 8
    // candidates that search goes on to entry 7. At n = 20 it is back at the starting player, who
    // is shown, so a full round without a free candidate changes nothing.
    PLAYERDATA* next = list[((at + step * n) % BOARD_CANDIDATES + BOARD_CANDIDATES) % BOARD_CANDIDATES];
    bool shown = false;
    for (PLAYERDATA* s : b->shown) shown = shown || s == next;
    if (shown) continue;
    b->shown[position] = next;
    return;
  }
}

void Overlay_CycleOwnSubstitute(int32_t c, int32_t forward) {
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(Overlay_GetControllerSide(c));
  const int32_t own = b ? SBD::ClaimOf(b, c) : -1;
  if (own >= 0) Overlay_CycleSubstitute(c, own, forward);
}

void Overlay_NextLineupPreset(int32_t c) { SBD::StepPreset(c, 1); }
void Overlay_PreviousLineupPreset(int32_t c) { SBD::StepPreset(c, -1); }

// Text 0 stands for the on-court lineup. Without pending requests that is also preset 0; with them
// preset 0 is the changed plan and takes text 8. A nonzero text_word gives text 9, but only when
// nothing is pending.
uint32_t Overlay_GetLineupPresetText(int32_t side) {
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b) return SBD::kPresetTexts[0];
  if (Overlay_HasPendingSubstitutions(side)) {
    if (b->show_current) return SBD::kPresetTexts[0];
    return SBD::kPresetTexts[b->preset_index == 0 ? 8 : b->preset_index];
  }
  return SBD::kPresetTexts[b->text_word ? 9 : b->preset_index];
}

int32_t Overlay_IsControllerOnBoard(int32_t c) {
  const int32_t side = Overlay_GetControllerSide(c);
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  return b && (board.owner[side] == c || SBD::ClaimOf(b, c) >= 0) ? 1 : 0;
}
int32_t Overlay_IsControllerOnSideBoard(int32_t side, int32_t c) {
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  return b && c >= 0 && c < CLIPBOARD_CONTROLLERS && SBD::ClaimOf(b, c) >= 0 ? 1 : 0;
}
// Position 5 comes back both for no claim and for a claim on 5; the return value tells them apart.
int32_t Overlay_GetClaimedPosition(int32_t* position, int32_t c) {
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(Overlay_GetControllerSide(c));
  const int32_t own = b ? SBD::ClaimOf(b, c) : -1;
  if (position) *position = own >= 0 ? own : 5;
  return own >= 0 ? 1 : 0;
}
int32_t Overlay_GetPositionController(int32_t side, int32_t position) {
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  if (!b || position < 0 || position >= BOARD_POSITIONS) return -1;
  return b->claims[position].controller;
}
PLAYERDATA* Overlay_GetShownPlayer(int32_t side, int32_t position) {
  const SUBSTITUTION_BOARD_SIDE* b = SBD::Side(side);
  return b && position >= 0 && position < 5 ? b->shown[position] : nullptr;
}
int32_t Overlay_GetBoardViewMode(int32_t side) { return side >= 0 && side <= 2 ? board.view_mode[side] : 0; }
void Overlay_SetBoardViewMode(int32_t value, int32_t side) {
  if (side >= 0 && side <= 2) board.view_mode[side] = value;
}
// Reads the coach record live, so preset stepping and texts follow requests queued or removed
// after the board took its lineups.
int32_t Overlay_HasPendingSubstitutions(int32_t side) {
  const TeamCoachRecord* record = SBD::Pending(side);
  return record && record->request_count != 0 ? 1 : 0;
}
