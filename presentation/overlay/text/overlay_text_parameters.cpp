/*
 * Expands one already hashed overlay token key into text on the caller's string buffer, with one
 * switch for live play and one for replays. The live switch hands each key it knows to a family
 * function, which reads further fields of the token through the shared cursor where it needs them.
 * The replay switch answers the few keys whose values differ in a replay and passes the rest on,
 * so a key added to the live switch works in replays too. The written text is the real result,
 * since both functions return 0 on every path.
 */
#include "presentation/overlay/text/overlay_text_parameters.h"

#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/text/featured_game_texts.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/overlay/text/panel_line_texts.h"
#include "presentation/overlay/text/ranking_texts.h"
#include "presentation/overlay/text/ticker_texts.h"
#include "presentation/overlay/text/training_camp_texts.h"
#include "ui/text/tokens/text_args.h"

namespace K = overlay_keys;

int32_t Overlay_ExpandTextParameter(uint32_t hash, KZSTRINGBUFFER* pipe, const char16_t** cursor,
                                    OVERLAY_ELEMENT* element) {
  // A null buffer ends the call before the cursor is touched, so the token's remaining fields stay
  // unread.
  if (!pipe) return 0;
  // The keys serve as case labels, so they must be distinct compile-time constants; two keys with
  // equal hashes would not compile.
  switch (hash) {
    // The trailing 0 on the clock, shot clock and period calls selects the live source; the replay
    // switch passes 1 to the same functions.
    case K::kClockTime: Overlay_ExpandClockTime(pipe, 0); break;
    case K::kMinuteTens: Overlay_ExpandClockMinuteTens(pipe, 0); break;
    case K::kMinuteUnits: Overlay_ExpandClockMinuteUnits(pipe, 0); break;
    case K::kColon: Overlay_ExpandClockColon(pipe, 0); break;
    case K::kSecondTens: Overlay_ExpandClockSecondTens(pipe, 0); break;
    case K::kSecondUnits: Overlay_ExpandClockSecondUnits(pipe, 0); break;
    case K::kSubMinuteTens: Overlay_ExpandClockSubMinuteTens(pipe, 0); break;
    case K::kSubMinuteUnits: Overlay_ExpandClockSubMinuteUnits(pipe, 0); break;
    case K::kDecimalPoint: Overlay_ExpandClockDecimalPoint(pipe, 0); break;
    case K::kTenths: Overlay_ExpandClockTenths(pipe, 0); break;
    case K::kShotClock: Overlay_ExpandShotClock(pipe, 0); break;
    case K::kQuarter: Overlay_ExpandPeriodLabel(pipe, 0); break;
    case K::kQuarterShort: Overlay_ExpandPeriodLabelShort(pipe, 0); break;
    case K::kQuarterAlt: Overlay_ExpandPeriodLabelAlt(pipe, 0); break;
    // The first number is the side, 0 for home and 1 for away; the second is the replay flag, 0
    // here.
    case K::kHomeTeamName: Overlay_ExpandTeamName(pipe, 0, 0, cursor); break;
    case K::kAwayTeamName: Overlay_ExpandTeamName(pipe, 1, 0, cursor); break;
    // Team one goes with argument 1 and team two with 0, the reverse of the side numbers used for
    // the team names above. The replay score call keeps the same pairing.
    case K::kTeamOneScore: Overlay_ExpandScoreLine(pipe, 1); break;
    case K::kTeamTwoScore: Overlay_ExpandScoreLine(pipe, 0); break;
    case K::kTimeout: Overlay_ExpandTimeout(pipe, cursor); break;
    case K::kController: Overlay_ExpandControllerText(pipe, cursor); break;
    case K::kCounters: Overlay_ExpandContestCounter(pipe, cursor); break;
    case K::kRecordLine: Overlay_ExpandRecordAndNames(pipe, cursor); break;
    case K::kStandings: Overlay_ExpandConferenceStandings(pipe, cursor); break;
    // Both keys share one function; the last argument, 0 or 1, tells it whether the last game or
    // the last meeting was asked for.
    case K::kLastGame: Overlay_ExpandLastGame(pipe, cursor, element, 0); break;
    case K::kLastMeeting: Overlay_ExpandLastGame(pipe, cursor, element, 1); break;
    case K::kCamp: Overlay_ExpandTrainingCampText(pipe, cursor); break;
    case K::kSeriesRound: Overlay_ExpandSeriesRound(pipe, cursor); break;
    case K::kCareerPlayer: Overlay_ExpandCareerPlayer(pipe, cursor); break;
    // This key needs a second field: the series status is written only if the next field is the
    // game type key, and any other field leaves the text empty.
    case K::kGameTypeLine:
      if (Overlay_ReadTokenField(cursor) == K::kGameType) Overlay_ExpandSeriesStatus(pipe);
      break;
    case K::kDrills: Overlay_ExpandDrillsChallenge(pipe, cursor); break;
    case K::kHighlightPlayer: Overlay_ExpandHighlightStat(pipe, cursor); break;
    case K::kGameTypeName: Overlay_ExpandGameTypeName(pipe, cursor); break;
    case K::kTeamTitles: Overlay_ExpandTeamTitle(pipe, cursor); break;
    case K::kDunkContest: Overlay_ExpandDunkContestText(pipe, cursor); break;
    // The league panel key is a prefix. Its next field is read once into a local, because a second
    // read would take the field after it, and the chosen function then carries on from the cursor.
    case K::kLeaguePanel: {
      const uint32_t part = Overlay_ReadTokenField(cursor);
      if (part == K::kSchedule) Overlay_ExpandScheduleRow(pipe, cursor);
      else if (part == K::kLeaders) Overlay_ExpandLeaderRow(pipe, cursor);
      else if (part == K::kFeaturedGame) Overlay_ExpandFeaturedGame(pipe, cursor);
      else if (part == K::kCalendar) Overlay_ExpandCalendar(pipe, cursor);
      else if (part == K::kHudPlayer) Overlay_ExpandHudGame(pipe, cursor);
      break;
    }
    case K::kStatRank: Overlay_ExpandStatRank(pipe, cursor, element); break;
    case K::kTombstone: Overlay_ExpandTombstone(pipe, cursor); break;
    case K::kSlab: Overlay_ExpandSlab(pipe, cursor); break;
    case K::kFeaturedPlayers: Overlay_ExpandFeaturedPlayers(pipe, cursor); break;
    case K::kComparison[0]:
    case K::kComparison[1]: Overlay_ExpandTeamComparison(pipe, cursor); break;
    case K::kGradePanel: Overlay_ExpandGradePanel(pipe, cursor); break;
    case K::kWinnerCard: Overlay_ExpandLegendsWinnerCard(pipe, cursor); break;
    case K::kVenue: Overlay_ExpandVenue(pipe, cursor); break;
    case K::kTwentyOne: Overlay_ExpandTwentyOneColumn(pipe, cursor); break;
    case K::kLadderScorebug: Overlay_ExpandLadderScorebug(pipe, cursor); break;
    case K::kTicker:
    case K::kTickerShort: Overlay_ExpandTicker(pipe, cursor); break;
    case K::kPlayerLine: Overlay_ExpandPlayerLine(pipe, cursor); break;
    // The last argument allows the second object and its count; with 0, as for the next key, only
    // the first object and the value can be written.
    case K::kComparedObjects: Overlay_ExpandElementObjects(pipe, cursor, element, 1); break;
    case K::kElementObject: Overlay_ExpandElementObjects(pipe, cursor, element, 0); break;
    case K::kFixedNumber: Overlay_ExpandFixedNumber(pipe); break;
    case K::kHorseScorebug: Overlay_ExpandHorseScorebug(pipe, cursor); break;
    case K::kTeaser: Overlay_ExpandTeaserText(pipe, cursor); break;
    case K::kCampLine: Overlay_ExpandCampLine(pipe, cursor); break;
    case K::kDrillValues: Overlay_ExpandDrillValues(pipe, cursor); break;
    case K::kStreet: Overlay_ExpandStreetText(pipe, cursor); break;
    case K::kCareerGoal: Overlay_ExpandCareerGoal(pipe, cursor); break;
    case K::kPrompt: Overlay_ExpandPrompt(pipe, cursor); break;
    // The 0 and 1 tell the record panel from the title panel, which accept different fields in the
    // same function.
    case K::kMomentRecord: Overlay_ExpandMomentRecord(pipe, cursor, 0); break;
    case K::kMomentTitle: Overlay_ExpandMomentRecord(pipe, cursor, 1); break;
    default: break;
  }
  return 0;
}

int32_t Overlay_ExpandReplayTextParameter(uint32_t hash, KZSTRINGBUFFER* pipe, const char16_t** cursor,
                                          OVERLAY_ELEMENT* element) {
  // Tested here as well as in the live switch, because the replay cases below use the buffer
  // without going through that switch.
  if (!pipe) return 0;
  switch (hash) {
    case K::kHomeTeamName: Overlay_ExpandTeamName(pipe, 0, 1, cursor); return 0;
    case K::kAwayTeamName: Overlay_ExpandTeamName(pipe, 1, 1, cursor); return 0;
    case K::kShotClock: Overlay_ExpandShotClock(pipe, 1); return 0;
    // Goes to the same function with the same arguments as in the live switch, so the player line
    // does not change in a replay.
    case K::kPlayerLine: Overlay_ExpandPlayerLine(pipe, cursor); return 0;
    case K::kReplayPlayer: Overlay_ExpandReplayPlayerName(pipe, cursor); return 0;
    case K::kClockTime: Overlay_ExpandClockTime(pipe, 1); return 0;
    case K::kQuarter: Overlay_ExpandPeriodLabel(pipe, 1); return 0;
    case K::kTeamOneScore:
    case K::kTeamTwoScore: {
      // The service pointer may be null; the number written is then 0, so the score text still
      // appears.
      const auto score = Overlay_GetTokenServices().Replay_GetScore;
      // The comparison gives 1 for team one and 0 for team two, which is the argument the score
      // service expects.
      GAMETEXT_ARGS().Int(score ? score(hash == K::kTeamOneScore) : 0).Write(pipe, OVERLAY_TEXT_REPLAY_SCORE);
      return 0;
    }
    // The cursor has not been moved at this point, so the live switch sees the token just as this
    // function received it.
    default: return Overlay_ExpandTextParameter(hash, pipe, cursor, element);
  }
}
