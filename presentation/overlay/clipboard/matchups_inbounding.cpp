/*
 * Fills and edits the two clipboard panels on which a side pairs its defenders with opponents and
 * picks an inbound play. The match-ups panel caches five defender and opponent pairs:
 * Overlay_RefreshMatchups rebuilds them when the panel is engaged and after a swap, and the pair
 * queries read only that cache. The inbounding panel keeps one pick per column, which the pick
 * queries read back. Column moves, accepts and releases are refused unless the controller owns the
 * panel. Instruction changes go straight into the opponent's match words, so they need no refresh.
 */
#include "presentation/overlay/clipboard/matchups_inbounding.h"

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/coach/defence_schemes.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"

namespace MUI {

constexpr int32_t kMatchupsSlot = 2;
constexpr int32_t kInboundingSlot = 12;
constexpr int32_t kInstructionW2Cycle = 4;
constexpr int32_t kInstructionW0Cycle = 3;

// The clamp to 0..5 keeps the on-court rows within the five court slots, whatever the rule word
// holds.
int32_t PlayersPerSide() { return std::clamp(static_cast<int32_t>(GameType_GetRuleWord(4)), 0, 5); }

// The player queued for court slot 1..5 of the team, null when none.
PLAYERDATA* PendingFor(const TEAM_GAME_RECORD* team, int32_t court_slot) {
  // With a request_count of 0 the requested entries are not read at all. Court slots count from 1
  // and the array from 0, so slot 3 reads requested[2].
  const TeamCoachRecord* pending = team ? team->control : nullptr;
  if (!pending || pending->request_count == 0 || court_slot < 1 || court_slot > 5) return nullptr;
  return pending->requested[court_slot - 1];
}
PLAYERDATA* ShownDefender(const TEAM_GAME_RECORD* team, const GAME_ACTOR* defender) {
  if (!defender) return nullptr;
  // A queued substitute hides the defender he will replace, so the panel shows the line-up as it
  // will be once the request is carried out.
  if (PLAYERDATA* queued = PendingFor(team, Actor_GetCourtSlot(defender))) return queued;
  return Actor_GetPlayerRow(defender);
}
// Compares player rows against the actors now in the slots and does not look at the pending queue.
// All five slots are searched even when fewer play per side.
bool OnCourt(const TEAM_GAME_RECORD* team, const PLAYERDATA* p) {
  for (int32_t slot = 1; slot <= 5; ++slot)
    if (Actor_GetPlayerRow(Player_FindBySlot(team, slot)) == p) return true;
  return false;
}
int32_t SideOf(int32_t controller) {
  const int32_t side = Overlay_GetControllerSide(controller);
  // Turns the no-side value into -1, so that callers can reject it with a plain test for below
  // zero.
  return side == CLIPBOARD_SIDE_NONE ? -1 : side;
}
// Steps an instruction word down by one, from 0 back to the top value.
void StepDown(int32_t* words, int32_t w, int32_t top) {
  // With a top of 4 the word runs 0, 4, 3, 2, 1, 0. Null words are ignored, so a caller may pass
  // on a failed lookup.
  if (words) words[w] = words[w] == 0 ? top : words[w] - 1;
}

}  // namespace MUI

int32_t* Overlay_GetPlayerMatchWords(int32_t side, int32_t k) {
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  if ((side != 0 && side != 1) || k < 0 || !s.Main_GetGamePlayerExtra) return nullptr;
  return s.Main_GetGamePlayerExtra(side, k);
}
int32_t* Overlay_GetDefensiveInstructions(int32_t side, int32_t k) {
  if (side != 0 && side != 1) return nullptr;
  // The words live in the opponent's record: side 0 instructing against roster index 7 gets the
  // words of side 1, index 7.
  return Overlay_GetPlayerMatchWords(1 - side, k);
}

// With five per side, rows 0..4 are court slots 1..5 and row 7 is the third player of the team
// walk who is not on court. With three per side the bench already starts at row 3.
PLAYERDATA* Overlay_GetLineupPlayer(int32_t row, int32_t away) {
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(away ? 1 : 0);
  if (!team || row < 0) return nullptr;
  const int32_t n = MUI::PlayersPerSide();
  if (row < n) {
    if (PLAYERDATA* queued = MUI::PendingFor(team, row + 1)) return queued;
    return Actor_GetPlayerRow(Player_FindBySlot(team, row + 1));
  }
  int32_t bench = row - n;
  for (PLAYERDATA* p = team->first_player_fn ? team->first_player_fn() : nullptr; p;
       p = team->next_player_fn ? team->next_player_fn(p) : nullptr) {
    if (MUI::OnCourt(team, p)) continue;
    // The counter falls only for players who are off court, so the walk stops at the bench-th of
    // them, counted from 0.
    if (bench-- == 0) return p;
  }
  return nullptr;
}

PLAYERDATA* Overlay_GetCourtPlayer(int32_t other_team, int32_t i) {
  if (i < 0 || i >= 5) return nullptr;
  return Actor_GetPlayerRow(Player_FindBySlot(Player_GetTeamGameRecord(other_team ? 1 : 0), i + 1));
}

// Gameplay's match-up order lists the side's players against the
// opponent's court slots (the order the opponent's court slots guard).
void Overlay_RefreshMatchups(CoachsClipboardPanel_Matchups* panel, int32_t controller) {
  if (!panel) return;
  // Clearing comes before the early returns, so a controller without a side or a missing team
  // record leaves empty pairs and not those of an earlier refresh.
  for (auto& pair : panel->pairs) pair[0] = pair[1] = nullptr;
  const int32_t side = MUI::SideOf(controller);
  if (side < 0) return;
  TEAM_GAME_RECORD* own = Player_GetTeamGameRecord(side);
  TEAM_GAME_RECORD* other = Player_GetTeamGameRecord(1 - side);
  if (!own || !other) return;
  GAME_ACTOR* order[5] = {};
  // order[i] becomes the own defender for the opponent's court slot i + 1, which is why the loop
  // below can read both halves of a pair with the same index.
  GameType_BuildMatchupOrder(order, other, own);
  for (int32_t i = 0; i < MATCHUP_ROWS; ++i) {
    panel->pairs[i][0] = MUI::ShownDefender(own, order[i]);
    panel->pairs[i][1] = Actor_GetPlayerRow(Player_FindBySlot(other, i + 1));
  }
}

// A pair counts only when both halves are present. On failure the result is 0 and the outputs stay
// untouched; either output pointer may be null.
int32_t Overlay_GetMatchupPair(const CoachsClipboardPanel_Matchups* panel, int32_t i, PLAYERDATA** defender,
                               PLAYERDATA** opponent) {
  if (!panel || i < 0 || i >= MATCHUP_ROWS || !panel->pairs[i][0] || !panel->pairs[i][1]) return 0;
  if (defender) *defender = panel->pairs[i][0];
  if (opponent) *opponent = panel->pairs[i][1];
  return 1;
}
CoachsClipboardPanel_Matchups* Overlay_GetSideMatchupsPanel(int32_t side) {
  return static_cast<CoachsClipboardPanel_Matchups*>(
      Overlay_GetClipboardPanel(MUI::kMatchupsSlot + (side != 0 ? 1 : 0)));
}
int32_t Overlay_GetSideMatchupPair(int32_t side, int32_t i, PLAYERDATA** defender, PLAYERDATA** opponent) {
  return Overlay_GetMatchupPair(Overlay_GetSideMatchupsPanel(side), i, defender, opponent);
}

// ---- the match-ups panel
int32_t CoachsClipboardPanel_Matchups::Init() {
  // -1 means that no defender is waiting for a swap partner. The column also stays at -1 until
  // Engage moves it to 0.
  first_pick = -1;
  column = -1;
  for (auto& pair : pairs) pair[0] = pair[1] = nullptr;
  return CoachsClipboardPanel_HighlightPanel::Init();
}
int32_t CoachsClipboardPanel_Matchups::Shutdown() {
  first_pick = -1;
  column = -1;
  for (auto& pair : pairs) pair[0] = pair[1] = nullptr;
  return CoachsClipboardPanel_HighlightPanel::Shutdown();
}
void CoachsClipboardPanel_Matchups::Engage(int32_t controller) {
  column = 0;
  // The pairs are rebuilt on each engage, so substitutions and swaps made since the last one show
  // up.
  Overlay_RefreshMatchups(this, controller);
  SetRow(0);
  CoachsClipboardPanel_HighlightPanel::Engage(controller);
}
void CoachsClipboardPanel_Matchups::Release(int32_t controller) {
  if (!IsOwnedBy(controller)) return;
  column = 0;
  CoachsClipboardPanel_HighlightPanel::Release(controller);
}
int32_t CoachsClipboardPanel_Matchups::ColumnBack(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  // At the edge the column stays put, yet the input still counts as handled and returns 1.
  if (column > 0) --column;
  return 1;
}
int32_t CoachsClipboardPanel_Matchups::ColumnForward(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  if (column < 3 - 1) ++column;
  return 1;
}
int32_t CoachsClipboardPanel_Matchups::Accept(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  const int32_t side = MUI::SideOf(controller);
  if (side < 0) return 0;
  if (column == 1 || column == 2) {
    // For these columns the row is a line-up row of the other side: side 0 looks up the away team.
    // The lookup prefers a queued substitute, so the word changed is then his and not that of the
    // player he replaces.
    const PLAYERDATA* opponent = Overlay_GetLineupPlayer(row, side == 0 ? 1 : 0);
    int32_t* words = opponent ? Overlay_GetDefensiveInstructions(side, Player_GetGamePlayerSlot(opponent)) : nullptr;
    if (column == 1) MUI::StepDown(words, 2, MUI::kInstructionW2Cycle);
    else MUI::StepDown(words, 0, MUI::kInstructionW0Cycle);
    return 1;
  }
  if (column != 0) return 0;
  // Column 0 needs two accepts. The first stores the row, a second on the same row cancels it, and
  // a second on another row swaps the two defenders.
  if (first_pick == -1) {
    first_pick = row;
  } else if (row == first_pick) {
    first_pick = -1;
  } else if (row >= 0 && row < MATCHUP_ROWS && first_pick >= 0 && first_pick < MATCHUP_ROWS) {
    // The swap exchanges the two defenders' court slots, so the list it
    // takes is the side's court order.
    TEAM_GAME_RECORD* own = Player_GetTeamGameRecord(side);
    TEAM_GAME_RECORD* other = Player_GetTeamGameRecord(1 - side);
    // The order is built afresh because the swap takes actors, while the cached pairs hold player
    // rows that may belong to queued substitutes. With first_pick 1 and row 3, the defenders of
    // opponent slots 2 and 4 trade court slots.
    GAME_ACTOR* order[5] = {};
    if (own && other) GameType_BuildMatchupOrder(order, other, own);
    const GAME_ACTOR* lineup[5] = {};
    for (int32_t i = 0; i < 5 && own; ++i) lineup[i] = Player_FindBySlot(own, i + 1);
    if (own && order[first_pick] && order[row] && pairs[first_pick][0] && pairs[row][0])
      GameType_SwapCourtSlots(lineup, own, order[first_pick], order[row]);
    // The swap changes who guards whom, so the cached pairs must be rebuilt before they are read
    // again.
    Overlay_RefreshMatchups(this, controller);
    first_pick = -1;
  }
  return 1;
}

// ---- the inbounding panel
int32_t CoachsClipboardPanel_Inbounding::Init() {
  ResetPicks();
  column = -1;
  spare = -1;
  return CoachsClipboardPanel_HighlightPanel::Init();
}
int32_t CoachsClipboardPanel_Inbounding::Shutdown() {
  ResetPicks();
  column = -1;
  spare = -1;
  return CoachsClipboardPanel_HighlightPanel::Shutdown();
}
void CoachsClipboardPanel_Inbounding::Engage(int32_t controller) {
  column = 0;
  CoachsClipboardPanel_HighlightPanel::Engage(controller);
}
void CoachsClipboardPanel_Inbounding::Release(int32_t controller) {
  if (!IsOwnedBy(controller)) return;
  column = 0;
  CoachsClipboardPanel_HighlightPanel::Release(controller);
}
int32_t CoachsClipboardPanel_Inbounding::ColumnBack(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  if (column > 0) --column;
  return 1;
}
int32_t CoachsClipboardPanel_Inbounding::ColumnForward(int32_t controller) {
  if (!IsOwnedBy(controller)) return 0;
  if (column < 2) ++column;
  return 1;
}
int32_t CoachsClipboardPanel_Inbounding::Accept(int32_t controller) {
  if (!IsOwnedBy(controller) || column < 0 || column > 2) return 0;
  int32_t& pick = picks[column];
  // Accepting the picked row again clears it: a pick of 2 with row 2 becomes -1, while row 4 would
  // replace it. Each column toggles on its own.
  pick = pick != -1 && pick == row ? -1 : row;
  spare = -1;
  return 1;
}

void Overlay_ResetInboundPicks(CoachsClipboardPanel_Inbounding* panel) {
  if (!panel) return;
  panel->ResetPicks();
  panel->spare = -1;
  panel->column = 0;
  panel->row = 0;
}
CoachsClipboardPanel_Inbounding* Overlay_GetSideInboundingPanel(int32_t side) {
  // Overlay_IsInboundPlanIncomplete passes -1 when it finds no side, and this test turns that into
  // a missing panel. Without it -1 would select the panel of side 1.
  if (side < 0) return nullptr;
  return static_cast<CoachsClipboardPanel_Inbounding*>(
      Overlay_GetClipboardPanel(MUI::kInboundingSlot + (side != 0 ? 1 : 0)));
}
int32_t Overlay_IsInboundPick(int32_t side, int32_t row, int32_t column) {
  const CoachsClipboardPanel_Inbounding* p = Overlay_GetSideInboundingPanel(side);
  return p && column >= 0 && column <= 2 && p->picks[column] == row ? 1 : 0;
}
int32_t Overlay_GetInboundPick(int32_t side, int32_t column) {
  const CoachsClipboardPanel_Inbounding* p = Overlay_GetSideInboundingPanel(side);
  return p && column >= 0 && column <= 2 ? p->picks[column] : -1;
}
int32_t Overlay_IsInboundPlanIncomplete() {
  const TEAM_GAME_RECORD* team = Overlay_GetTimeoutTeam();
  // The side is found by comparing record pointers; a timeout team that is neither record gives -1
  // and so counts as incomplete.
  const int32_t side = !team ? -1 : team == Player_GetTeamGameRecord(0) ? 0 : team == Player_GetTeamGameRecord(1) ? 1 : -1;
  const CoachsClipboardPanel_Inbounding* p = Overlay_GetSideInboundingPanel(side);
  if (!p) return 1;
  // Picks 0, 3, 2 are complete and give 0; picks 0, 3, -1 lack the play and give 1.
  return p->picks[0] >= 0 && p->picks[1] >= 0 && p->picks[2] != -1 ? 0 : 1;
}
