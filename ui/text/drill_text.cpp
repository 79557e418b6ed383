/*
 * Expands the drill names of a localized text into what the current challenge holds. The handler's
 * Expand reads a group name off the cursor and passes the cursor on; the group function reads the
 * name or names that follow and calls a writer. Writers query the game type and choose a number, a
 * time or a placeholder text by drill kind. The state shared here is the handler with its link
 * count and a table of overlay callbacks, where an unset entry makes the dependent text fall back
 * or stay empty.
 */
#include "ui/text/drill_text.h"

#include <algorithm>
#include <cmath>

#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_panel.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/hooks/scene_services.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace drill_text_local {

// Empty until GameText_SetDrillServices fills it, so each entry is tested for null before its
// call.
GAMETEXT_DRILL_SERVICES services{};
DRILLSCHALLENGE_PARAMETER_HANDLER handler;

// kNumberText takes one integer and kTimeText two; kValueText takes one argument, integer or text.
// The last two are placeholders written without arguments.
constexpr uint32_t kNumberText = 0x21E76B6Eu;
constexpr uint32_t kTimeText = 0xC0D77AE3u;
constexpr uint32_t kValueText = 0xC4EA5593u;
constexpr uint32_t kNoValueText = 0x24F72B5Cu;
constexpr uint32_t kNoCountText = 0x013E6B09u;
constexpr int32_t kPanelKey = 6;
constexpr int32_t kModeTwoTextId = 343;

void WriteNumber(KZSTRINGBUFFER* pipe, int32_t n) {
  GAMETEXT_ARGS().IntWith(n, &GameText_WriteInteger).Write(pipe, kNumberText);
}

// Whole seconds and hundredths, each truncated toward zero.
void WriteTime(KZSTRINGBUFFER* pipe, float t) {
  // 7.25 gives 7 and 25. Subtracting in double avoids another rounding to float before the
  // fraction is scaled.
  const int32_t whole = static_cast<int32_t>(t);
  const int32_t hundredths = static_cast<int32_t>((static_cast<double>(t) - whole) * 100.0);
  GAMETEXT_ARGS()
      .IntWith(whole, &GameText_WriteInteger)
      .IntWith(hundredths, &GameText_WriteInteger)
      .Write(pipe, kTimeText);
}

// A result in the kind's form: a number for higher-is-better kinds, else a time.
void WriteResult(KZSTRINGBUFFER* pipe, bool higher, float value) {
  // Scores come in as floats, as times do; the cast drops a fraction, so 21.9 would be written as
  // 21.
  if (higher)
    WriteNumber(pipe, static_cast<int32_t>(value));
  else
    WriteTime(pipe, value);
}

int32_t Kind() { return GameType_GetDrillKind(); }
bool Idle() { return GameType_IsDrillSequenceIdle() != 0; }
// Dereferences the pointer unchecked, so call it only while a drill record exists.
const ChallengeRecord& Record() { return *GameType_GetDrillRecord(); }
// While idle the whole allowance is shown, otherwise what is left of it. Both queries take the
// record, so one must exist even when idle.
int32_t AttemptsOrTotal() {
  return Idle() ? GameType_GetDrillAttemptsTotal(&Record()) : GameType_GetDrillAttemptsLeft(&Record());
}

// A kind missing here is handled by the later branches of GameText_WriteDrillAttempts and may end
// at the placeholder, so a new kind with attempts has to be added.
bool CountsAttempts(int32_t kind) {
  switch (kind) {
    case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 15: case 16: case 17: case 19: case 20: return true;
    default: return false;
  }
}

}  // namespace drill_text_local
namespace DTL = drill_text_local;

// Copies the table, so the caller's struct need not outlive the call.
void GameText_SetDrillServices(const GAMETEXT_DRILL_SERVICES* services) {
  DTL::services = services ? *services : GAMETEXT_DRILL_SERVICES{};
}
const GAMETEXT_DRILL_SERVICES* GameText_GetDrillServices() { return &DTL::services; }
DRILLSCHALLENGE_PARAMETER_HANDLER* GameText_GetDrillHandler() { return &DTL::handler; }

// Only the step from 0 to 1 touches the ring, since linking a node that is already in it would
// break the chain. Each link needs its own GameText_UnlinkDrillHandler.
void GameText_LinkDrillHandler() {
  DRILLSCHALLENGE_PARAMETER_HANDLER& h = DTL::handler;
  // At the end of the ring, just before its head.
  if (h.link_count++ == 0) h.LinkFront(GameText_GetParameterList()->prev);
}
void GameText_UnlinkDrillHandler() { GameText_UnlinkCountedParameterHandler(&DTL::handler); }

// Reading a name moves the cursor past it, so the group function starts at the name after it. An
// unlisted group name is consumed and writes nothing.
intptr_t DRILLSCHALLENGE_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                    const char16_t** cursor) {
  if (!pipe || !cursor || !*cursor) return 0;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x67A5F806u: GameText_ExpandDrillVersusToken(pipe, cursor); break;
    case 0x6A6B2F92u: GameText_ExpandDrillLineToken(pipe, cursor); break;
    case 0x8715EC39u: GameText_ExpandDrillInfoToken(pipe, cursor); break;
    case 0xC9B5EBAAu: GameText_ExpandDrillOverlayItemToken(pipe, cursor); break;
    default: break;
  }
  // The result is 0 for known and unknown names alike, so it can't tell a caller whether text was
  // written.
  return 0;
}

void GameText_WriteDrillName(KZSTRINGBUFFER* pipe) {
  GAMETEXT_ARGS().Text(GameType_GetDrillNameText(DTL::Kind())).Write(pipe, DTL::kValueText);
}
void GameText_WriteDrillDescription(KZSTRINGBUFFER* pipe) {
  GAMETEXT_ARGS().Text(GameType_GetDrillDescriptionText(DTL::Kind(), 1)).Write(pipe, DTL::kValueText);
}
// The line names ask for 0 to 3 whatever the kind has; for a kind with two lines, 2 and 3 write
// nothing.
void GameText_WriteDrillLine(KZSTRINGBUFFER* pipe, int32_t n) {
  const int32_t kind = DTL::Kind();
  if (n >= 0 && n < GameType_GetDrillLineCount(kind)) GameType_WriteDrillLine(kind, n, pipe);
}

void GameText_ExpandDrillLineToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x2C6F8550u: GameText_WriteDrillName(pipe); break;
    case 0xF6B973BEu: GameText_WriteDrillDescription(pipe); break;
    case 0x094EB518u: GameText_WriteDrillLine(pipe, 0); break;
    case 0x7E49858Eu: GameText_WriteDrillLine(pipe, 1); break;
    case 0xE740D434u: GameText_WriteDrillLine(pipe, 2); break;
    case 0x9047E4A2u: GameText_WriteDrillLine(pipe, 3); break;
    default: break;
  }
}

void GameText_WriteDrillAttempts(KZSTRINGBUFFER* pipe) {
  const int32_t kind = DTL::Kind();
  if (DTL::CountsAttempts(kind)) {
    const int32_t a = DTL::AttemptsOrTotal();
    // The dribble course shows the current attempt out of the total. With 5 in total and 4 left it
    // writes 5 - 4 + 1 = 2 of 5; with 0 left the sum is 6 and the cap holds it at 5.
    if (kind == CHALLENGE_KIND_DRIBBLE_COURSE) {
      const int32_t total = GameType_GetDrillAttemptsTotal(&DTL::Record());
      GAMETEXT_ARGS()
          .IntWith(std::min(total - a + 1, total), &GameText_WriteInteger)
          .IntWith(total, &GameText_WriteInteger)
          .Write(pipe, 0xFA6A8F95u);
    } else {
      DTL::WriteNumber(pipe, a);
    }
  } else if (kind == CHALLENGE_KIND_SIGN_OUT) {
    // Counts down from 3, so an extra count of 1 shows 2.
    DTL::WriteNumber(pipe, DTL::Idle() ? 3 : 3 - GameType_GetDrillExtraCount(&DTL::Record()));
  } else if (kind == CHALLENGE_KIND_KNOCKOUT) {
    DTL::WriteNumber(pipe, GameType_GetDrillKind14Count());
  } else {
    GameText_WriteTextId(pipe, DTL::kNoCountText);
  }
}

// Writes the current record's score word, or 0 while idle; kinds measured in time get the
// placeholder.
void GameText_WriteDrillBestValue(KZSTRINGBUFFER* pipe) {
  if (GameType_IsDrillHigherBetter(DTL::Kind()))
    DTL::WriteNumber(pipe, DTL::Idle() ? 0 : DTL::Record()[CHALLENGE_WORD_SCORE]);
  else
    GameText_WriteTextId(pipe, DTL::kNoValueText);
}

// The mode decides the source of the target: a grade threshold, the leading result so far, or a
// value kept in the drill state. The same higher flag then picks number or time for each.
void GameText_WriteDrillTarget(KZSTRINGBUFFER* pipe) {
  const int32_t kind = DTL::Kind();
  const bool higher = GameType_IsDrillHigherBetter(kind) != 0;
  const ChallengeResultsBlock* state = GameType_GetDrillState();
  switch (GameType_GetDrillMode()) {
    case CHALLENGE_MODE_SINGLE:
    case CHALLENGE_MODE_RECORDS: {
      // The value to be graded: the active clock for time kinds, the score for the others.
      const float v = !higher ? CourtEval_GetActiveClock()
                              : DTL::Idle() ? 0.0f : static_cast<float>(DTL::Record()[CHALLENGE_WORD_SCORE]);
      int32_t g = DTL::services.Overlay_GetDrillGrade ? DTL::services.Overlay_GetDrillGrade(v) : 0;
      // Score kinds aim one grade above the one reached, so 1 gives 2 while 3 stays 3. Time kinds
      // keep the grade the clock reaches, with 0 raised to 1. Without the grade service g starts
      // at 0 and both end at grade 1.
      if (higher)
        g = std::min(g + 1, 3);
      else if (g == 0)
        g = 1;
      const float t = GameType_GetDrillMode() == CHALLENGE_MODE_RECORDS ? GameType_GetDrillThreshold(state, g)
                                                                        : GameType_GetDrillKindThreshold(kind, g);
      DTL::WriteResult(pipe, higher, t);
      break;
    }
    case CHALLENGE_MODE_TURNS:
    case CHALLENGE_MODE_VERSUS: {
      // Leaves before the sort, because order[0] names a leader only once there is a result.
      if (GameType_GetDrillResultCount() == 0) {
        GameText_WriteTextId(pipe, DTL::kNoValueText);
        break;
      }
      int32_t order[CHALLENGE_PARTICIPANTS] = {};
      // The last argument sets the direction, 1 for scores and 2 for times, so that the leader
      // lands in order[0]. The participant count must not exceed CHALLENGE_PARTICIPANTS, the size
      // of order.
      GameType_SortDrillResults(state, order, GameType_GetChallengeParticipantCount(), higher ? 1 : 2);
      float best = 0.0f;
      GameType_GetDrillResultValue(state, order[0], &best);
      DTL::WriteResult(pipe, higher, best);
      break;
    }
    case CHALLENGE_MODE_TARGET: DTL::WriteResult(pipe, higher, GameType_GetDrillStateValue(state)); break;
    default: break;
  }
}

void GameText_WriteDrillClock(KZSTRINGBUFFER* pipe) {
  const int32_t kind = DTL::Kind();
  // With a limit of 30 and the clock at 28.5, 1.5 seconds remain, so sign-out hides its clock and
  // the branch below writes its attempts instead.
  const bool hidden =
      kind == CHALLENGE_KIND_SIGN_OUT && GameType_GetDrillKindTimeLimit(kind) - CourtEval_GetActiveClock() < 2.0f;
  if (GameType_DrillKindShowsClock(kind) && !hidden) {
    float t = CourtEval_GetActiveClock();
    // These two kinds show the shot clock instead, at its full length while it is inactive and
    // never below 0.
    if (kind == CHALLENGE_KIND_FASTBREAK || kind == CHALLENGE_KIND_FULL_COURT_PRESSURE)
      t = std::max(Rules_IsShotClockActive() ? Rules_GetShotClock() : Rules_GetShotClockLength(), 0.0f);
    DTL::WriteTime(pipe, t);
  } else if (kind == CHALLENGE_KIND_SIGN_OUT) {
    DTL::WriteNumber(pipe, DTL::AttemptsOrTotal());
  } else {
    GameText_WriteTextId(pipe, DTL::kNoCountText);
  }
}

void GameText_ExpandDrillInfoToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x1068202Cu: GameText_WriteDrillAttempts(pipe); break;
    case 0x527FAAB1u: GameText_WriteDrillBestValue(pipe); break;
    case 0x52D9DFAEu: GameText_WriteDrillClock(pipe); break;
    case 0xD908A019u: GameText_WriteDrillTarget(pipe); break;
    case 0x26A83945u:
      if (GameType_GetDrillMode() == CHALLENGE_MODE_TARGET && DTL::services.Overlay_GetTextById)
        GameText_WriteTextId(pipe, DTL::services.Overlay_GetTextById(DTL::kModeTwoTextId));
      break;
    default: break;
  }
}

// The first name is either a text for the whole drill, chosen by kind, or a side. Only a side is
// followed by a second name, which picks its label or its value.
void GameText_ExpandDrillVersusToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const int32_t kind = DTL::Kind();
  const uint32_t s = Util_ReadTokenNameHash(cursor);
  if (s == 0xDC62BADBu) {
    switch (kind) {
      case CHALLENGE_KIND_SHOOTING: GameText_WriteTextId(pipe, 0x9D9085C6u); break;
      case CHALLENGE_KIND_FULL_COURT_PRESSURE: GameText_WriteTextId(pipe, 0xFD26E937u); break;
      case CHALLENGE_KIND_FASTBREAK: GameText_WriteTextId(pipe, 0x1C768ECCu); break;
      default: break;
    }
    return;
  }
  if (s != 0xEDA754A1u && s != 0x74AE051Bu) return;
  const bool a = s == 0xEDA754A1u;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x68B693B2u:
      if (kind == CHALLENGE_KIND_SHOOTING) {
        // The two sides of a shooting drill are roles 0 and 2. Without an actor, a service or a
        // player no label is written.
        const GAME_ACTOR* actor = GameType_GetDrillRoleActor(kind, a ? 0 : 2);
        const PLAYERDATA* player =
            actor && DTL::services.Overlay_GetActorPlayer ? DTL::services.Overlay_GetActorPlayer(actor) : nullptr;
        if (player) GAMETEXT_ARGS().Cell(player, &GameText_WritePlayerArgument).Write(pipe, 0x7AE7CD00u);
      } else if (kind == CHALLENGE_KIND_FASTBREAK || kind == CHALLENGE_KIND_FULL_COURT_PRESSURE) {
        GameText_WriteTextId(pipe, a ? 0xF54399B1u : 0xF9535E90u);
      }
      break;
    case 0xC5CDF5E1u:
      if (kind == CHALLENGE_KIND_SHOOTING) {
        const CourtRegionTable* rounds = GameType_GetDrillResults();
        const int32_t code = a ? 1 : -1;
        int32_t count = 0;
        // Owner 1 counts for the first side and -1 for the other; a region with a different owner
        // counts for neither. Without a table the loop never runs and 0 is written.
        for (int32_t i = 0; rounds && i < rounds->count; ++i)
          if (rounds->regions[i].owner == code) ++count;
        GAMETEXT_ARGS().IntWith(count, &GameText_WriteInteger).Write(pipe, DTL::kValueText);
      } else if (kind == CHALLENGE_KIND_FULL_COURT_PRESSURE) {
        const float seconds = GameType_GetDrillTimeValue(&DTL::Record(), a ? 0 : 1);
        GAMETEXT_ARGS().Cell(&seconds, &GameText_WriteClockTime).Write(pipe, 0x0B11C16Eu);
      } else if (kind == CHALLENGE_KIND_FASTBREAK) {
        // Sides are relative to the selected team: own is team one's score if the selected record
        // is that of team 0, else team two's.
        const bool first = CourtEval_GetSelectedTeamRecord() == Player_GetTeamGameRecord(0);
        const int32_t own = first ? Rules_GetTeamOneScore() : Rules_GetTeamTwoScore();
        const int32_t other = first ? Rules_GetTeamTwoScore() : Rules_GetTeamOneScore();
        GAMETEXT_ARGS().IntWith(a ? own : other, &GameText_WriteInteger).Write(pipe, DTL::kValueText);
      }
      break;
    default: break;
  }
}

void GameText_ExpandDrillOverlayItemToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const GAMETEXT_DRILL_SERVICES& s = DTL::services;
  // Looked up before the cursor is read, so without an element the item name stays unread.
  const void* element = s.Overlay_GetActiveElement ? s.Overlay_GetActiveElement(DTL::kPanelKey) : nullptr;
  if (!element) return;
  int32_t index = -1;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x62E4E114u: index = 0; break;
    case 0xFBEDB0AEu: index = 1; break;
    case 0x8CEA8038u: index = 2; break;
    case 0x128E159Bu: index = 3; break;
    default: return;
  }
  const GAMETEXT_OVERLAY_ITEM* item = s.Overlay_GetElementItem ? s.Overlay_GetElementItem(element, index) : nullptr;
  if (!item) return;
  // Per layout, each value's writer: I an integer, T a localized text.
  static constexpr const char* kLayouts[] = {"", "II", "TI", "TTI", "ITI", "ITTI", "TTTI"};
  // layout is unsigned, so this one bound is enough before it indexes the table.
  if (item->layout >= std::size(kLayouts)) return;
  GAMETEXT_ARGS args;
  const char* form = kLayouts[item->layout];
  // Argument i comes from values[i]: layout 4, ITI, passes an integer, a text and an integer. A
  // layout may have at most four letters, the size of values. Layout 0 passes no arguments but
  // still writes its text.
  for (int32_t i = 0; form[i]; ++i) {
    if (form[i] == 'I')
      args.IntWith(static_cast<int32_t>(item->values[i]), &GameText_WriteInteger);
    else
      args.Text(item->values[i]);
  }
  args.Write(pipe, item->text);
}
