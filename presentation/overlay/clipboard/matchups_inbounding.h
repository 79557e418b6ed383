// The match-ups and inbounding panels' records and queries, and the
// defensive instructions a side gives against each opponent: five words
// w0..w4 of the opponent's own 24-byte match record (the match's per-player
// words; the clipboard writes w0 in 0..3 and w2 in 0..4 from the match-ups
// panel, all five from the defensive strategies). The match-ups rows are
// the opponent team's players in lineup order; the inbounding rows are
// court slots 1..5 of the timeout team (columns 0 and 1) and five inbound
// plays (column 2). Main thread only.
#pragma once
#include <cstdint>

class CoachsClipboardPanel;
class CoachsClipboardPanel_Inbounding;
class CoachsClipboardPanel_Matchups;
struct PLAYERDATA;

constexpr int32_t MATCHUP_ROWS = 5;
constexpr int32_t INSTRUCTION_WORDS = 5;

// The match record's words of the player at roster index k of the side;
// null without a match record there.
int32_t* Overlay_GetPlayerMatchWords(int32_t side, int32_t roster_index);
// The instruction words of side s against the opponent at roster index k:
// the opponent's match words; null for a side above 1 or no record.
int32_t* Overlay_GetDefensiveInstructions(int32_t side, int32_t roster_index);

// Row `row` of the lineup of the home team (away flag 0) or the away team:
// below the players per side the on-court player at court slot row + 1, or
// the pending substitute queued for that slot; further rows walk the bench
// in team order. Null past the end.
PLAYERDATA* Overlay_GetLineupPlayer(int32_t row, int32_t away);
// The player at court slot i + 1 of the away team when the flag is set,
// else the home one; null for i outside 0..4.
PLAYERDATA* Overlay_GetCourtPlayer(int32_t other_team, int32_t i);

// The five pairs of the controller's side: its defenders in the order of
// the match-up assignment against the opponents at court slots 1..5, each
// shown as the pending substitute of its slot when one is queued.
void Overlay_RefreshMatchups(CoachsClipboardPanel_Matchups* panel, int32_t controller);
int32_t Overlay_GetMatchupPair(const CoachsClipboardPanel_Matchups* panel, int32_t i, PLAYERDATA** defender,
                               PLAYERDATA** opponent);
// The same on the side's match-ups panel (slot 2 + side); 0 without it.
int32_t Overlay_GetSideMatchupPair(int32_t side, int32_t i, PLAYERDATA** defender, PLAYERDATA** opponent);
// The side's panel (the away one for any side above 0), null when none.
CoachsClipboardPanel_Matchups* Overlay_GetSideMatchupsPanel(int32_t side);

// Picks -1, column 0, row 0.
void Overlay_ResetInboundPicks(CoachsClipboardPanel_Inbounding* panel);
CoachsClipboardPanel_Inbounding* Overlay_GetSideInboundingPanel(int32_t side);
// The pick of column 0..2 of the side's panel equals the row.
int32_t Overlay_IsInboundPick(int32_t side, int32_t row, int32_t column);
// The pick of the column; -1 for a column above 2 or without the panel.
int32_t Overlay_GetInboundPick(int32_t side, int32_t column);
// Of the timeout team's panel: 0 when the inbounder and the receiver are
// picked and the play is not -1, else 1.
int32_t Overlay_IsInboundPlanIncomplete();
