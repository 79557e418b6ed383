// The season records the broadcast shows of the match's two teams under 27
// conditions (leading after a quarter, scoring more than 100, the bench
// outscoring the other bench...), each counted over all of the team's
// earlier games of the season and over its home and its away games alone.
// The table is filled once when the presentation's components start and
// cleared when they shut down; the rules read it through the outcome
// tally types and the texts through the "OUTCOME_INDICATION" tokens
// ({0:OUTCOME_INDICATION:HOME|AWAY:<condition>:WIN_PERCENT|TOTAL|WINS|
// LOSSES}), whose location is script global 48. A counted game is one of
// the season schedule before the current scheduled game's date, of neither
// kind 1 nor the playoff kind, final (status 2), and for the stat rows
// with box-score lines; a level game counts for neither side. The team
// records by a quarter margin the rules ask are counted here too. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "script/bind/outcome_tallies.h"

struct TEAMDATA;

constexpr uint32_t OUTCOME_INDICATION_NAMESPACE = 0xC5F1D5E9u;  // "OUTCOME_INDICATION"
constexpr int32_t OUTCOME_ROWS = OUTCOME_TALLY_SITUATIONS;      // 27
constexpr int32_t OUTCOME_LOCATIONS = OUTCOME_TALLY_VARIANTS;   // 0 all, 1 home games, 2 away games
constexpr int32_t OUTCOME_LOCATION_GLOBAL = 48;
// The texts a record prints through: a perfect record (the ratio and the
// thousandths above 1), any other ratio in thousandths, a count.
constexpr uint32_t OUTCOME_PERFECT_TEXT = 0x277ab0deu;
constexpr uint32_t OUTCOME_RATIO_TEXT = 0xbdb8a8ebu;
constexpr uint32_t OUTCOME_COUNT_TEXT = 0x73da01dfu;

// The condition key of each row (the token's condition part).
extern const uint32_t OUTCOME_ROW_KEYS[OUTCOME_ROWS];

// Writes one record's wins and losses; the caller zeroes them first.
using OUTCOME_FILL = void (*)(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t location);

struct OUTCOME_TABLE {
  OUTCOME_TALLY_BLOCK sides[2];  // home team, away team
  OUTCOME_FILL fills[OUTCOME_ROWS];
};

class OUTCOMEINDICATION_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  OUTCOMEINDICATION_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(OUTCOME_INDICATION_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};

// Clears the table, stores the fills and, unless the presentation is
// blocked or the next match lacks a team, counts every record of both
// teams and links the text handler at the end of the game's list.
void Overlay_FillOutcomeIndications();
// Clears the table (values and fills) and unlinks the handler.
void Overlay_ClearOutcomeIndications();
const OUTCOME_TABLE* Overlay_GetOutcomeTable();
// The home (0) or away (1) half; null for another side.
const OUTCOME_TALLY_BLOCK* Overlay_GetOutcomeBlock(int32_t side);
OUTCOMEINDICATION_PARAMETER_HANDLER* Overlay_GetOutcomeHandler();

// Counts the team's counted games in the location whose stat (own and the
// opponent's, from the box score; 55 the score) meets the mode:
// 0 own > b, 1 own >= b, 2 own < b, 3 own <= b, 4 b <= own <= c, 5-9 the
// same of the opponent's, 10 own > opp, 11 own >= opp, 12 own < opp,
// 13 own <= opp. The bench form sums the lines of players who did not start.
void Overlay_CountStatRecord(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t stat_id, float b, float c,
                             int32_t mode, int32_t location);
void Overlay_CountBenchRecord(const TEAMDATA* team, int32_t* wins, int32_t* losses, int32_t stat_id, float b, float c,
                              int32_t mode, int32_t location);
// Games whose margin over the first quarters (at most 3) equals the sign
// or lies beyond it in its direction; schedule choice 0 the current
// season before the current scheduled game.
void Overlay_CountQuarterLeadRecord(int32_t* wins, int32_t* losses, int32_t quarters, int32_t sign, int32_t schedule,
                                    const TEAMDATA* team);

// The team's record in games decided by a margin over quarters 1..min(q, 3)
// (q 4: only the marked games; above 4 none): a margin of 0 counts exact
// ties, a negative one games trailed by more, a positive one games led by
// more. Source 1 the whole schedule, else the season up to the current
// scheduled game. Answers wins + losses.
int32_t Overlay_CountMarginRecord(int32_t* wins, int32_t* losses, int32_t quarters, int32_t margin, int32_t source,
                                  const TEAMDATA* team);
float Overlay_GetMarginWins(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source);
float Overlay_GetMarginLosses(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source);
float Overlay_GetMarginGames(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source);
// wins / games, 0 without games.
float Overlay_GetMarginRatio(const TEAMDATA* team, int32_t quarters, int32_t margin, int32_t source);
