/*
 * Writes the ticker's texts for one schedule game, chosen by the token's first field. The game's
 * state is read once into a small snapshot, from the live record if there is one and otherwise
 * from the schedule's status. The next field picks a text, and most texts then differ by whether
 * the game has not started, is running or is over. Remaining fields go on through the cursor to
 * the team, player and game tokens.
 */
#include "presentation/overlay/text/ticker_texts.h"

#include <algorithm>

#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "league/schedule/scoreboard.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/service_calls.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/schedule_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/game_player_line.h"
#include "ui/text/tokens/text_args.h"

namespace ticker_texts_local {

namespace K = overlay_keys;
using service_calls::Ask;

// RosterData_GetScoreboardState's result is stored as it comes and compared with these, so the
// numbers must stay in step with it.
enum { kNotStarted = 0, kInProgress = 1, kFinal = 2 };
// Four quarters and room for four overtimes; Total adds up all eight.
constexpr int32_t kPeriods = 8;

struct LIVE {
  // Null when the game has no live record. Period and clock are then 0, and the state is either
  // not started or final.
  const SCOREBOARD_ENTRY* record;
  int32_t state, period, minutes, seconds;
};

LIVE Read(const SCHEDULE_GAME* game) {
  LIVE l{Ask(Overlay_GetTokenServices().RosterData_GetLiveGameRecord, game), 0, 0, 0, 0};
  if (!l.record) {
    // Without a live record a game can't count as in progress: status 2 is final, anything else
    // not started.
    l.state = RosterData_GetGameStatus(game) == 2 ? kFinal : kNotStarted;
    return l;
  }
  l.state = RosterData_GetScoreboardState(l.record);
  l.period = RosterData_GetScoreboardPeriod(l.record);
  l.minutes = RosterData_GetScoreboardMinutes(l.record);
  l.seconds = RosterData_GetScoreboardSeconds(l.record);
  return l;
}

// The period counts from 0 here, while LIVE's period counts from 1: the first overtime is period 5
// there and index 4 here.
int32_t Points(const LIVE& l, int32_t side, int32_t period) {
  return l.record ? RosterData_GetScoreboardPoints(l.record, side, period) : 0;
}
int32_t Total(const LIVE& l, int32_t side) {
  int32_t sum = 0;
  for (int32_t p = 0; p < kPeriods; ++p) sum += Points(l, side, p);
  return sum;
}

void TipOff(KZSTRINGBUFFER* pipe, const SCHEDULE_GAME* game) {
  // The cell refers to this local date, so it must live until Write is done.
  const LEAGUE_DATE date = RosterData_GetGameDate(game);
  const LEAGUE_DATE* value = &date;
  GAMETEXT_ARGS().Cell(value, &GameText_ExpandLeagueDate).Write(pipe, OVERLAY_TEXT_TICKER_TIP_OFF);
}
void Clock(KZSTRINGBUFFER* pipe, int32_t minutes, int32_t seconds, uint32_t text) {
  GAMETEXT_ARGS().Int(minutes).Int(seconds).Write(pipe, text);
}
void Int(KZSTRINGBUFFER* pipe, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, OVERLAY_TEXT_TICKER_CELL); }
// The game's own token expansion over the field format the text gives.
void GameCell(KZSTRINGBUFFER* pipe, const SCHEDULE_GAME* game, uint32_t text) {
  GAMETEXT_ARGS().Cell(game, &GameText_ExpandScheduleGameToken).Write(pipe, text);
}
const TEAMDATA* SideTeam(const SCHEDULE_GAME* game, uint32_t part) {
  // Any field but HOME or AWAY gives null, which Team turns into no text.
  return part == K::kHome ? RosterData_GetGameTeam0(game) : part == K::kAway ? RosterData_GetGameTeam1(game) : nullptr;
}
void Team(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
}
void Player(KZSTRINGBUFFER* pipe, const void* object, const char16_t** cursor) {
  const auto* player = static_cast<const PLAYERDATA*>(object);
  if (player) GameText_ExpandPlayerToken(pipe, &player, cursor);
}

// GAME: SCORE then a period, the overtime or the total, then the side;
// TEAM then the side.
void Game(KZSTRINGBUFFER* pipe, const SCHEDULE_GAME* game, const LIVE& l, const char16_t** cursor) {
  const uint32_t what = Overlay_ReadTokenField(cursor);
  if (what == K::kTeam) {
    Team(pipe, SideTeam(game, Overlay_ReadTokenField(cursor)), cursor);
    return;
  }
  if (what != K::kScore) return;
  const uint32_t which = Overlay_ReadTokenField(cursor);
  // Both fields are read before either is judged. SCORE with the second quarter's key and AWAY
  // gives q 1 and side 1, so Points(l, 1, 1) is written.
  const uint32_t side_part = Overlay_ReadTokenField(cursor);
  const int32_t side = side_part == K::kHome ? 0 : side_part == K::kAway ? 1 : -1;
  if (side < 0) return;
  for (int32_t q = 0; q < 4; ++q)
    if (which == K::kQuarters[q]) return Int(pipe, Points(l, side, q));
  // The fifth value only once a fifth period was played.
  if (which == K::kOvertime && l.period >= 5) Int(pipe, Points(l, side, 4));
  else if (which == K::kTotal) Int(pipe, Total(l, side));
}

}  // namespace ticker_texts_local

namespace TKL = ticker_texts_local;

void Overlay_ExpandTicker(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const uint32_t pick = Overlay_ReadTokenField(cursor);
  const SCHEDULE_GAME* game = nullptr;
  if (pick == TKL::K::kTickerHudGame) game = TKL::Ask(s.Presentation_GetHudCurrentGame);
  // A key's position is the ticker slot asked for, 0 to 3. If no key matches, the game stays null
  // and nothing is written.
  for (int32_t n = 0; n < 4; ++n)
    if (pick == TKL::K::kTickerGames[n]) game = TKL::Ask(s.Presentation_GetTickerGame, n);
  if (game) Overlay_ExpandTickerGame(pipe, game, cursor);
}

void Overlay_ExpandTickerGame(KZSTRINGBUFFER* pipe, const SCHEDULE_GAME* game, const char16_t** cursor) {
  if (!pipe || !game) return;
  const TKL::LIVE l = TKL::Read(game);
  const uint32_t hash = Overlay_ReadTokenField(cursor);
  switch (hash) {
    case TKL::K::kTickerStatus:
      // Periods 1 to 4 take texts 0 to 3, and from the fifth on they share the overtime text. A
      // running game still at period 0 writes nothing, which also keeps the index from falling to
      // -1.
      if (l.state == TKL::kFinal) GameText_WriteTextId(pipe, OVERLAY_TEXT_TICKER_FINAL);
      else if (l.state == TKL::kNotStarted) TKL::TipOff(pipe, game);
      else if (l.period >= 5) TKL::Clock(pipe, l.minutes, l.seconds, OVERLAY_TEXT_TICKER_OVERTIME);
      else if (l.period >= 1) TKL::Clock(pipe, l.minutes, l.seconds, OVERLAY_TEXT_TICKER_PERIOD[l.period - 1]);
      break;
    case TKL::K::kTimeText: TKL::TipOff(pipe, game); break;
    case TKL::K::kTimeLeftText:
      // Before the start the clock reads zero minutes and seconds; a finished game leaves it
      // blank.
      if (l.state == TKL::kInProgress) TKL::Clock(pipe, l.minutes, l.seconds, OVERLAY_TEXT_TICKER_CLOCK);
      else if (l.state == TKL::kNotStarted) TKL::Clock(pipe, 0, 0, OVERLAY_TEXT_TICKER_CLOCK);
      break;
    case TKL::K::kQuarterText:
      if (l.state == TKL::kFinal) GameText_WriteTextId(pipe, OVERLAY_TEXT_TICKER_FINAL);
      else if (l.state == TKL::kNotStarted) TKL::GameCell(pipe, game, OVERLAY_TEXT_TICKER_MATCHUP);
      else if (l.period < 5) GAMETEXT_ARGS().Int(l.period).Write(pipe, OVERLAY_TEXT_TICKER_ORDINAL);
      else GameText_WriteTextId(pipe, OVERLAY_TEXT_TICKER_OVERTIME_LABEL);
      break;
    case TKL::K::kHomeTeam: TKL::Team(pipe, RosterData_GetGameTeam0(game), cursor); break;
    case TKL::K::kHomeScore:
    case TKL::K::kAwayScore: {
      const int32_t side = hash == TKL::K::kHomeScore ? 0 : 1;
      // Before the start the score's place shows the side's team. Afterwards the total is used
      // once either side has a point, so 0 to 2 prints both totals. At 0 to 0, or without a live
      // record, the game's own token fills in.
      if (l.state == TKL::kNotStarted) TKL::Team(pipe, side ? RosterData_GetGameTeam1(game) : RosterData_GetGameTeam0(game), cursor);
      else if (l.record && TKL::Total(l, 0) + TKL::Total(l, 1) > 0) TKL::Int(pipe, TKL::Total(l, side));
      else TKL::GameCell(pipe, game, OVERLAY_TEXT_TICKER_SCORE_GAME);
      break;
    }
    case TKL::K::kGame:
      // A played game without its live picture is the schedule's own.
      if (!l.record || (l.state == TKL::kFinal && RosterData_GetGameStatus(game) == 2)) {
        // The schedule token gets the rest of the token as its format, by value, so the cursor
        // does not move here.
        GameText_ExpandScheduleGameToken(pipe, &game, cursor ? *cursor : nullptr);
        break;
      }
      TKL::Game(pipe, game, l, cursor);
      break;
    case TKL::K::kHomeStar: {
      // A played game writes the star's line of it.
      const auto* star = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(202));
      // Both sources must call the game over. If the record is final but the schedule's status is
      // not yet 2, the star's points still come from the live record below.
      if (l.state == TKL::kFinal && RosterData_GetGameStatus(game) == 2) {
        const GAMETEXT_GAME_PLAYER ref{game, star};
        GameText_ExpandGamePlayerLine(pipe, &ref, cursor);
        break;
      }
      const uint32_t what = Overlay_ReadTokenField(cursor);
      if (what == TKL::K::kStat && l.record) TKL::Int(pipe, RosterData_GetScoreboardScorerPoints(l.record, 0));
      else if (what == TKL::K::kPlayer) TKL::Player(pipe, Overlay_GetSubjectObject(202), cursor);
      break;
    }
    case TKL::K::kTopStar:
      // Shows the higher of the two sides' scorers, so 18 and 23 print 23, and only while the game
      // runs.
      if (l.state == TKL::kInProgress && l.record)
        TKL::Int(pipe, std::max(RosterData_GetScoreboardScorerPoints(l.record, 0),
                                RosterData_GetScoreboardScorerPoints(l.record, 1)));
      break;
    // The two star keys stand for subjects 203 and 204; a subject without an object writes
    // nothing.
    case TKL::K::kStars[0]: TKL::Player(pipe, Overlay_GetSubjectObject(203), cursor); break;
    case TKL::K::kStars[1]: TKL::Player(pipe, Overlay_GetSubjectObject(204), cursor); break;
    default: break;
  }
}
