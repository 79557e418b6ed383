/*
 * Turns token paths about the featured league game, the event weekend and the current playoff
 * round into text in a string buffer. A stored index picks the game from the presentation context
 * each time an expander asks, so a new index shows at the next expansion. The expanders take
 * fields one by one from the caller's cursor and choose a text by them; where a team or venue
 * writer needs the rest of the token, the cursor travels with the object in a small cell. Cells
 * and dates live on the stack, so the text has to be written before the expander returns.
 */
#include "presentation/overlay/text/featured_game_texts.h"

#include "league/game_mode/season/brackets.h"
#include "league/roster/roster_lookup.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/service_calls.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace featured_game_texts_local {

namespace K = overlay_keys;

// Stored as given, in range or not; Overlay_GetFeaturedLeagueGame checks it at each read.
int32_t index = 0;

// The presentation's numbered texts of the featured game.
constexpr int32_t kHeadlineDate = 184, kLineDate = 185, kConferenceFinals = 186, kPlayoffs = 187, kSeriesGame = 188;
// Indexed by the conference slot that WriteRoundHeadline works out.
constexpr int32_t kSecondRound[2] = {243, 244}, kFirstRound[2] = {245, 246};
constexpr int32_t kWeekendTitle = 181, kWeekendVenue = 182, kWeekendDates = 183;
constexpr int32_t kWeekendVenueId = 30;

// The venue argument: its token over the rest of the token.
struct VENUE_CELL {
  const STADIUMDATA* venue;
  // The caller's own cursor, so the venue writer sees whatever is left of the token when the text
  // is formatted.
  const char16_t** cursor;
};
// The argument writer receives the address of the stored pointer, hence the extra indirection. The
// venue token gets the cursor's text by value, so the cursor itself does not move here.
void WriteVenue(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const auto* cell = *static_cast<const VENUE_CELL* const*>(value);
  GameText_ExpandVenueToken(pipe, &cell->venue, *cell->cursor);
}

// The formatter is given a pointer to this by-value copy of the date, which stays alive until
// Write has run.
void WriteDate(KZSTRINGBUFFER* pipe, uint32_t text, LEAGUE_DATE date) {
  const LEAGUE_DATE* value = &date;
  GAMETEXT_ARGS().Cell(value, &GameText_ExpandLeagueDate).Write(pipe, text);
}

// The headline of a playoff game by its series round (1 the first).
void WriteRoundHeadline(KZSTRINGBUFFER* pipe, const SCHEDULE_GAME* game) {
  const int32_t round = service_calls::Ask(Overlay_GetTokenServices().Overlay_GetPlayoffRound, game);
  // Conference 0 takes slot 0 and every other number slot 1, which keeps the index inside the
  // two-entry tables. Only rounds 1 and 2 use it.
  const int32_t first_conference = RosterRecord_GetTeamConference(RosterData_GetGameTeam0(game)) == 0 ? 0 : 1;
  // Stays in force for a round outside 1 to 4, such as 0; round 4 returns without a headline.
  int32_t text = kPlayoffs;
  if (round == 1) text = kFirstRound[first_conference];
  else if (round == 2) text = kSecondRound[first_conference];
  else if (round == 3) text = kConferenceFinals;
  else if (round == 4) return;
  GameText_WriteTextId(pipe, Overlay_GetPresentationText(text));
}

// A side's series wins (side 0 the game's first team); 0 outside a series.
int32_t SeriesWins(const SCHEDULE_GAME* game, int32_t side) {
  const GAMEMODE_BRACKET_SERIES* series = GameMode_FindSeriesOfGame(game);
  if (!series) return 0;
  const TEAMDATA* team = side ? RosterData_GetGameTeam1(game) : RosterData_GetGameTeam0(game);
  // Wins are found by matching the team pointer, not by taking side 0 for team A: when the game's
  // first team is the series' team B with 3 wins, side 0 gives 3.
  if (team && team == GameMode_GetSeriesTeamA(series)) return GameMode_GetSeriesTeamAWins(series);
  if (team && team == GameMode_GetSeriesTeamB(series)) return GameMode_GetSeriesTeamBWins(series);
  return 0;
}

}  // namespace featured_game_texts_local

namespace FGT = featured_game_texts_local;

void Overlay_SetFeaturedGameIndex(int32_t index) { FGT::index = index; }

void Overlay_ExpandSeriesRound(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  // Outside a playoff game this returns before the field is read, so the cursor has not moved.
  if (!pipe || !service_calls::Ask(s.RosterData_IsCurrentGamePlayoff)) return;
  const int32_t round = service_calls::Ask(s.Overlay_GetPlayoffRound, RosterData_GetCurrentScheduledGame());
  const uint32_t part = Overlay_ReadTokenField(cursor);
  // Part and round must agree: the conference part in round 2 gives entry 1, while the same part
  // in round 3 writes nothing.
  if (part == FGT::K::kConference && (round == 1 || round == 2))
    GameText_WriteTextId(pipe, OVERLAY_TEXT_SERIES_ROUND[round - 1]);
  else if (part == FGT::K::kConferenceFinals && round == 3)
    GameText_WriteTextId(pipe, OVERLAY_TEXT_SERIES_ROUND[2]);
}

const SCHEDULE_GAME* Overlay_GetFeaturedLeagueGame() {
  if (FGT::index < 0 || FGT::index >= OVERLAY_MATCH_LIST_GAMES) return nullptr;
  return static_cast<const SCHEDULE_GAME*>(Overlay_GetPresentationContext().subjects.featured_games[FGT::index]);
}

void Overlay_ExpandFeaturedGame(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const SCHEDULE_GAME* game = Overlay_GetFeaturedLeagueGame();
  if (!pipe || !game || !Overlay_GetScheduleTeamFeaturedPlayer(game, 0)) return;
  const bool playoff = RosterData_IsGameKind3(game) != 0;
  const LEAGUE_DATE date = RosterData_GetGameDate(game);
  switch (Overlay_ReadTokenField(cursor)) {
    case FGT::K::kFeaturedHeadline:
      if (playoff) FGT::WriteRoundHeadline(pipe, game);
      else FGT::WriteDate(pipe, Overlay_GetPresentationText(FGT::kHeadlineDate), date);
      break;
    case FGT::K::kTime: FGT::WriteDate(pipe, OVERLAY_TEXT_FEATURED_TIP_OFF, date); break;
    case FGT::K::kFeaturedLine:
      if (playoff)
        GAMETEXT_ARGS()
            .Int(GameMode_GetGameIndexInSeries(game) + 1)
            .Write(pipe, Overlay_GetPresentationText(FGT::kSeriesGame));
      else
        FGT::WriteDate(pipe, Overlay_GetPresentationText(FGT::kLineDate), date);
      break;
    case FGT::K::kRecord: {
      // Only the home part picks side 0; any other field counts as side 1.
      const int32_t side = Overlay_ReadTokenField(cursor) == FGT::K::kHome ? 0 : 1;
      if (playoff) {
        // In the playoffs the pair is series wins with the asked side first: 3 and 1 for side 0
        // turns into 1 and 3 for side 1. A game outside a series gives 0 and 0 and so writes
        // nothing.
        const int32_t own = FGT::SeriesWins(game, side), other = FGT::SeriesWins(game, 1 - side);
        if (own || other) GAMETEXT_ARGS().Int(own).Int(other).Write(pipe, OVERLAY_TEXT_RECORD);
      } else if (const TEAMDATA* team = side ? RosterData_GetGameTeam1(game) : RosterData_GetGameTeam0(game)) {
        // The cursor is now past the side field, so the team writer reads the name's form from
        // what follows.
        const OVERLAY_TEAM_CELL cell{team, cursor};
        GAMETEXT_ARGS().Cell(&cell, &Overlay_WriteTeamCell).Write(pipe, OVERLAY_TEXT_FEATURED_TEAM);
      }
      break;
    }
    case FGT::K::kDate: {
      const LEAGUE_DATE* value = &date;
      GameText_ExpandLeagueDate(pipe, &value, cursor ? *cursor : nullptr);
      break;
    }
    default: break;
  }
}

void Overlay_ExpandCalendar(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == FGT::K::kTitle) {
    GameText_WriteTextId(pipe, Overlay_GetPresentationText(FGT::kWeekendTitle));
    return;
  }
  // The franchise's event weekend is not kept by the league: only the
  // living season's fixed one has dates and a venue.
  if (!service_calls::Ask(Overlay_GetTokenServices().GameMode_IsLivingSeasonGame)) return;
  if (part == FGT::K::kDate) {
    // The month argument counts from 0, so 1 is February.
    const LEAGUE_DATE first = RosterData_MakeDate(2011, 1, 18, 0, 0), last = RosterData_MakeDate(2011, 1, 20, 0, 0);
    const LEAGUE_DATE* from = &first;
    const LEAGUE_DATE* to = &last;
    GAMETEXT_ARGS()
        .Cell(from, &GameText_ExpandLeagueDate)
        .Cell(to, &GameText_ExpandLeagueDate)
        .Write(pipe, Overlay_GetPresentationText(FGT::kWeekendDates));
  } else if (part == FGT::K::kVenuePart && cursor) {
    // The cursor is tested first because WriteVenue dereferences it.
    const FGT::VENUE_CELL cell{RosterData_FindVenueById(FGT::kWeekendVenueId, nullptr), cursor};
    if (cell.venue) GAMETEXT_ARGS().Cell(&cell, &FGT::WriteVenue).Write(pipe, Overlay_GetPresentationText(FGT::kWeekendVenue));
  }
}
