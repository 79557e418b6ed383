/*
 * Expands career-mode and game-mode tokens into a text pipe: name hashes are read one after
 * another from a shared cursor, and a switch on them writes a value or a text id, or hands the
 * rest of the token to the player, team or date expanders. Values come from league and rules
 * queries and from a replaceable table of callbacks; an unset callback gives no text or a default.
 * The points lines of the last game also leave their amounts in ten shared components, so the
 * total and its doubled form depend on which lines were expanded since the last reset.
 */
#include "ui/text/career_mode_text.h"

#include <cmath>

#include "engine/text/format.h"
#include "gameplay/drills/challenge_panel.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/field_descriptors.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "stats/value/stat_value.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace career_mode_text_local {

// A copy of the caller's table, empty until one is set, so a callback is tested for null before it
// is called.
GAMETEXT_CAREER_SERVICES services{};
// Points of the last game, component n at index n - 1. They outlive a single expansion: a value
// stays until its line is expanded again or the components are reset.
int32_t components[10] = {};

// A text id that Int and its kin write through; the three constants after it are token hashes
// compared with what Read returns. Both are plain uint32_t, so the compiler will not catch a
// mix-up.
constexpr uint32_t TEXT_INTEGER = 0xE97B1592u;
constexpr uint32_t POINTS = 0x05A96361u;
constexpr uint32_t AS_TEXT = 0xE3920695u;
constexpr uint32_t NAME = 0x68B693B2u;

// Moves the cursor past one name, so a caller that needs the hash twice must keep it. A null
// cursor or text gives 0, which no case in this file uses, and the switches then fall to default.
uint32_t Read(const char16_t** cursor) { return cursor && *cursor ? Util_ReadTokenNameHash(cursor) : 0u; }
void Int(KZSTRINGBUFFER* pipe, uint32_t text, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, text); }
// Writes v and keeps it as component n (1..10).
void Points(KZSTRINGBUFFER* pipe, int32_t n, int32_t v) {
  Int(pipe, TEXT_INTEGER, v);
  components[n - 1] = v;
}
// A decimal: rounded to the nearest integer unless the field gives a format.
void WriteDecimal(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  // The value arrives as the address of the cell's pointer, not of the float, hence the double
  // indirection.
  const float* v = *static_cast<const float* const*>(value);
  if (format && *format) {
    Util_WriteArgFloat(pipe, v, format);
    return;
  }
  // lround takes halves away from zero: 2.5 is written as 3 and -2.5 as -3.
  const int32_t n = static_cast<int32_t>(std::lround(*v));
  Util_WriteArgInt32(pipe, &n, format);
}
// The cell keeps the address of the parameter v, so the arguments must be written within this
// statement, while v still lives.
void Decimal(KZSTRINGBUFFER* pipe, uint32_t text, float v) {
  GAMETEXT_ARGS().Cell(&v, &WriteDecimal).Write(pipe, text);
}
void Money(KZSTRINGBUFFER* pipe, int32_t v) {
  GAMETEXT_ARGS().Cell(&v, &GameText_WriteMoney).Write(pipe, TEXT_INTEGER);
}
// Adds what the points lines have stored so far; a line not yet expanded counts with its old
// value, or 0 after a reset.
int32_t Sum() {
  int32_t s = 0;
  for (int32_t c : components) s += c;
  return s;
}
// With a null player nothing is written and the rest of the token stays unread. The expander takes
// the address of the pointer, as argument cells do.
void PlayerTokens(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  if (player) GameText_ExpandPlayerToken(pipe, &player, cursor);
}
void TeamTokens(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor) {
  if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
}
// 0 when no game is scheduled or the date callback is unset, so the doubled total then writes
// nothing.
int32_t IsBonusGame() {
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  return game && services.GameMode_IsCareerBonusDate &&
         services.GameMode_IsCareerBonusDate(RosterData_GetGameDate(game));
}

// What the points callbacks need about the last game, gathered once per token; in_match is null
// when there is no career player or no lookup callback.
struct LAST_GAME {
  PLAYERDATA* in_match;
  int32_t user;
  int32_t score;
};

// Clears component n first, so a milestone that is no longer listed cannot leave old points in the
// sum. An index at or past the count writes nothing, while a listed one with its flag set, or
// without an entry, writes 0.
void Milestone(KZSTRINGBUFFER* pipe, int32_t index, int32_t n) {
  components[n - 1] = 0;
  if (!services.GameMode_GetCareerMilestoneCount || services.GameMode_GetCareerMilestoneCount() <= index) return;
  const GAMETEXT_CAREER_MILESTONE* entry =
      services.GameMode_GetCareerMilestone ? services.GameMode_GetCareerMilestone(index) : nullptr;
  const int32_t v = entry && entry->flag == 0 && services.GameMode_GetCareerMilestonePoints
                        ? services.GameMode_GetCareerMilestonePoints(entry->id)
                        : 0;
  Points(pipe, n, v);
}

// Takes the goal as a callback so that one body serves both goals. If either callback is unset,
// nothing is written and component n keeps its value.
void Goal(KZSTRINGBUFFER* pipe, const LAST_GAME& g, int32_t (*goal)(), int32_t n) {
  if (!services.GameMode_EvaluateCareerGoal || !goal) return;
  Points(pipe, n, services.GameMode_EvaluateCareerGoal(g.in_match, 1, goal()));
}

// 0x11BA7CA6: the last game's points.
void LastGame(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  LAST_GAME g{};
  g.in_match = player && services.Main_FindGamePlayerById ? services.Main_FindGamePlayerById(player) : nullptr;
  g.user = Rules_MapNoneToMinusOne(GameMode_FindFirstUserSlot());
  // The cast drops the fraction, 79.9 becoming 79, and the grade points, grade text and bonus
  // points all work from that whole number.
  g.score = static_cast<int32_t>(Rules_GetPlayerPerformanceScore(g.user));
  const uint32_t part = Read(cursor);
  switch (part) {
    case 0x09A2AD83u:
      switch (Read(cursor)) {
        case POINTS:
          if (services.GameMode_GetCareerGradePoints) Points(pipe, 2, services.GameMode_GetCareerGradePoints(g.score));
          break;
        case AS_TEXT: GameText_WriteTextId(pipe, Rules_GetRatingGradeText(static_cast<float>(g.score))); break;
        default: break;
      }
      break;
    case 0x0FD40469u: {
      if (!services.GameMode_GetCareerMatchupPoints) break;
      const uint32_t form = Read(cursor);
      // The form is checked before the points are asked for; an unknown form writes nothing and
      // leaves component 1 alone.
      if (form != POINTS && form != AS_TEXT) break;
      const int32_t v = services.GameMode_GetCareerMatchupPoints(g.in_match);
      if (form == POINTS) {
        Points(pipe, 1, v);
        break;
      }
      const float s = services.GameMode_GetCareerDifficultyScale ? services.GameMode_GetCareerDifficultyScale() : 1.0f;
      const float f = static_cast<float>(v);
      // The limits grow with the difficulty scale. For 250 points at scale 1.0 the limits are 400,
      // 200 and 100, which gives the second text; at 1.5 they are 600, 300 and 150, which gives
      // the third.
      GameText_WriteTextId(pipe, f >= 400.0f * s   ? 0x66D86578u
                                 : f >= 200.0f * s ? 0x764545C2u
                                 : f >= 100.0f * s ? 0x1FDCACD8u
                                                   : 0x7108999Au);
      break;
    }
    case 0x1E79A4E9u:
      switch (Read(cursor)) {
        case POINTS:
          if (services.GameMode_GetCareerChannelPoints) Points(pipe, 8, services.GameMode_GetCareerChannelPoints());
          break;
        case AS_TEXT: Int(pipe, 0xBDE1CFC5u, Rules_GetUserChannelValue(g.user, 40)); break;
        default: break;
      }
      break;
    case 0x2F3A5DF0u:
      if (Read(cursor) == POINTS) Milestone(pipe, 0, 6);
      break;
    case 0xB6330C4Au:
      if (Read(cursor) == POINTS) Milestone(pipe, 1, 7);
      break;
    case 0x3362EEADu:
      if (Read(cursor) == POINTS && services.GameMode_GetCareerBonusPoints)
        Points(pipe, 5, services.GameMode_GetCareerBonusPoints(g.score));
      break;
    case 0x34787195u: {
      if (Read(cursor) != POINTS) break;
      // Cleared before the conditions are tested, so points from an earlier game do not stay in
      // the sum when this one earns none.
      components[9] = 0;
      const PLAYERDATA* featured = services.Overlay_GetFeaturedPlayer ? services.Overlay_GetFeaturedPlayer() : nullptr;
      const PLAYERDATA* career = GameMode_GetCareerPlayerInGame();
      // Players are matched by unique_id rather than by pointer, so two separate records of one
      // player still agree.
      if (featured && career && featured->unique_id == career->unique_id && GameMode_GetCareerStage() == 4 &&
          services.GameMode_GetCareerAwardPoints)
        Points(pipe, 10, services.GameMode_GetCareerAwardPoints(1));
      break;
    }
    case 0xDD6C8F81u:
      if (Read(cursor) == POINTS) Goal(pipe, g, services.GameMode_GetCareerGoalA, 3);
      break;
    case 0x4465DE3Bu:
      if (Read(cursor) == POINTS) Goal(pipe, g, services.GameMode_GetCareerGoalB, 4);
      break;
    case 0x5007A522u: {
      const uint32_t form = Read(cursor);
      if ((form != POINTS && form != AS_TEXT) || !services.GameMode_GetCareerWinPoints) break;
      const int32_t v = services.GameMode_GetCareerWinPoints(g.in_match);
      if (form == POINTS)
        Points(pipe, 9, v);
      else
        GameText_WriteTextId(pipe, v > 0 ? 0xCCAE7FC9u : 0xB49E3419u);
      break;
    }
    case 0x771EA896u:
      // The same factor of 2 that the doubled total below applies.
      if (IsBonusGame()) Int(pipe, 0x7F94D247u, 2);
      break;
    // Must be expanded after the points lines it adds up: with 100 in component 1, 80 in component
    // 2 and the rest 0 it writes 180.
    case 0x8FC1134Du: Int(pipe, TEXT_INTEGER, Sum()); break;
    case 0xCC781F33u:
      // Written with Int, not Points, so the doubled amount is never stored and cannot be added
      // again; a sum of 180 shows as 360.
      if (IsBonusGame()) Int(pipe, TEXT_INTEGER, 2 * Sum());
      break;
    default: break;
  }
}

// 0xA5F34688: the running drill's result, grade and counters.
void Drill(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const int32_t kind = GameType_GetDrillKind();
  const ChallengeResultsBlock* state = GameType_GetDrillState();
  const float t = GameType_GetDrillStateValue(state);
  const int32_t higher = GameType_IsDrillHigherBetter(kind);
  // Drills where higher is better show a decimal, the others a clock time; the result and the
  // threshold share this choice.
  auto value = [&](float v) {
    if (higher)
      Decimal(pipe, 0xBDE1CFC5u, v);
    else
      GAMETEXT_ARGS().Cell(&v, &GameText_WriteClockTime).Write(pipe, 0xF22AC392u);
  };
  switch (Read(cursor)) {
    case 0x0AB6E778u: {
      static constexpr uint32_t kGrades[4] = {0x735330D1u, 0x5A576762u, 0x5918EEA0u, 0x776845F9u};
      const int32_t grade = GameType_CountChallengeRecordTiers(state, kind, t);
      // The tier count is clamped to the table: -1 takes entry 0 and 5 takes entry 3.
      GameText_WriteTextId(pipe, kGrades[grade < 0 ? 0 : grade > 3 ? 3 : grade]);
      break;
    }
    case 0x52D807DFu: GameText_WriteTextId(pipe, higher ? 0xCCC0B408u : 0x6099EF23u); break;
    case 0xAF9EF206u: GameText_WriteTextId(pipe, higher ? 0x877495D3u : 0xD06C7306u); break;
    case 0x659B6CB4u: value(t); break;
    case 0xEAE9C918u: value(GameType_GetDrillThreshold(state, 1)); break;
    case NAME: GAMETEXT_ARGS().Text(GameType_GetDrillNameText(kind)).Write(pipe, TEXT_INTEGER); break;
    case 0x75DBE059u: {
      const int32_t n = services.GameType_GetDrillCounterA ? services.GameType_GetDrillCounterA(state) : 0;
      if (n >= 1) Int(pipe, 0x7EBB080Eu, n);
      break;
    }
    case 0xECD2B1E3u: {
      // Both the count and the item index callback are needed, since the text names the item next
      // to its count.
      const int32_t n = services.GameType_GetDrillCounterB ? services.GameType_GetDrillCounterB(state) : 0;
      if (n < 1 || !services.GameType_GetDrillItemIndex) break;
      GAMETEXT_ARGS()
          .Int(n)
          .Text(RosterRecord_GetEntryText(services.GameType_GetDrillItemIndex(state)))
          .Write(pipe, 0x7D3EF550u);
      break;
    }
    default: break;
  }
}

// The trade record as the trade screens keep it: up to twelve items.
struct TRADE_ITEM_LIST {
  struct ITEM {
    uint8_t first_slot;
    uint8_t second_slot;
    uint16_t player;  // 0xFFFF none
    uint8_t pick;     // bits 0-1 round (0 none), 2-6 draft slot, 7 next season
    uint8_t spare;
  };
  ITEM items[12];
};
// The finders return untyped pointers that TradeSummary casts to ITEM, so its fields must stay
// packed in these 6 bytes.
static_assert(sizeof(TRADE_ITEM_LIST::ITEM) == 6, "trade item");

// Bits 8-15 of a draft order entry hold the slot of the team that has the pick. The result is null
// without the query or when the slot has no team.
const TEAMDATA* PickHolder(int32_t season, int32_t round, int32_t slot) {
  const GAMETEXT_FRANCHISE_QUERIES* queries = GameText_GetFranchiseQueries();
  if (!queries->draft_order_entry) return nullptr;
  return RosterData_GetTeamBySlotOrNull(
      static_cast<uint8_t>((queries->draft_order_entry(season, round, slot) >> 8) & 0xFF));
}

// A valid player index wins over the pick byte, and an item with neither writes nothing. own
// decides whether the pick's holder is named.
void TradeItem(KZSTRINGBUFFER* pipe, const TRADE_ITEM_LIST::ITEM& item, const TEAMDATA* own) {
  if (const PLAYERDATA* player = RosterData_GetPlayerOrNull(item.player)) {
    GAMETEXT_ARGS()
        .Cell(player, &GameText_WritePlayerArgument)
        .Text(RosterRecord_GetValueTierTextId(player))
        .Write(pipe, 0x5480550Cu);
    return;
  }
  const int32_t round = item.pick & 3;
  if (round == 0) return;
  const uint32_t r = round == 1 ? 0xC1B0BBF9u : 0xE85C7A6Au;
  // Example: pick 0x8D gives round 1, slot 3 and next 1.
  const int32_t slot = (item.pick >> 2) & 0x1F;
  const int32_t next = item.pick >> 7;
  const int32_t y = 2012 + GameMode_GetSeasonIndex();
  const bool draft_room = services.Career_GetDraftRoomWord && services.Career_GetDraftRoomWord() != 0;
  // A pick of the draft now being held is shown by its position, so the zero-based slot gets 1
  // added and no holder is looked up.
  if (draft_room && next == 0) {
    GAMETEXT_ARGS().Int(y).Text(r).Int(slot + 1).Write(pipe, 0xE6AB32BBu);
    return;
  }
  const TEAMDATA* owner = PickHolder(draft_room ? 0 : next, round, slot);
  int32_t year = y + 1;
  if (!draft_room) {
    const int32_t phase = GameMode_GetSeasonPhase();
    // Phases 9 to 12 count one year ahead. With season index 0, next 1 and phase 10 the year is
    // 2012 + 1 + 1 = 2014.
    year = y + next + (phase >= 9 && phase <= 12 ? 1 : 0);
  }
  if (owner == own)
    GAMETEXT_ARGS().Int(year).Text(r).Write(pipe, 0x145CB8EBu);
  else
    GAMETEXT_ARGS()
        .Int(year)
        .Text(r)
        .Cell(owner, &GameText_WriteTeamArgument)
        .Write(pipe, draft_room ? 0x931E65D8u : 0x16FF739Cu);
}

// 0xAAAB2365: both teams, what the first gets (the second team's given
// items), the separator, and what the second gets.
void TradeSummary(KZSTRINGBUFFER* pipe) {
  const GAMETEXT_TRADE_CONTEXT* trade = services.Main_GetTradeContext ? services.Main_GetTradeContext() : nullptr;
  if (!trade) return;
  GAMETEXT_ARGS()
      .Cell(trade->team_a, &GameText_WriteTeamArgument)
      .Cell(trade->team_b, &GameText_WriteTeamArgument)
      .Write(pipe, 0xAF073F64u);
  for (int32_t pass = 0; pass < 2; ++pass) {
    // Both passes search for team_b; only the finder changes, and with it the side of the item
    // that team_b is matched against.
    const auto find =
        pass == 0 ? services.Franchise_FindTradeItemBySecondTeam : services.Franchise_FindTradeItemByFirstTeam;
    const TEAMDATA* own = pass == 0 ? trade->team_a : trade->team_b;
    for (int32_t i = 0; find && trade->record && i < 12; ++i)
      if (const void* item = find(trade->record, trade->team_b, i))
        TradeItem(pipe, *static_cast<const TRADE_ITEM_LIST::ITEM*>(item), own);
    if (pass == 0) GameText_WriteTextId(pipe, 0x11C5736Cu);
  }
}

}  // namespace career_mode_text_local

namespace CMT = career_mode_text_local;

// Null restores the empty table. The parameter hides the namespace's variable of the same name, so
// the qualified name is needed.
void GameText_SetCareerServices(const GAMETEXT_CAREER_SERVICES* services) {
  CMT::services = services ? *services : GAMETEXT_CAREER_SERVICES{};
}
const GAMETEXT_CAREER_SERVICES* GameText_GetCareerServices() { return &CMT::services; }

// Counts from 1, like the n given to Points; anything outside 1..10 answers 0.
int32_t GameText_GetCareerPointsComponent(int32_t n) { return n >= 1 && n <= 10 ? CMT::components[n - 1] : 0; }
// Call before expanding the points lines of another game, or amounts from lines that are skipped
// this time remain in the total.
void GameText_ResetCareerPointsComponents() {
  for (int32_t& c : CMT::components) c = 0;
}

void GameText_ExpandCareerModeToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  using namespace career_mode_text_local;
  if (!pipe || !cursor || !*cursor) return;
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  const GAMETEXT_CAREER_SERVICES& s = services;
  const int32_t progress = s.GameMode_GetCareerProgressCount ? s.GameMode_GetCareerProgressCount() : 0;
  auto integer = [&](int32_t (*get)()) {
    if (get) Int(pipe, TEXT_INTEGER, get());
  };
  switch (Read(cursor)) {
    case 0x68E1BDE3u: PlayerTokens(pipe, player, cursor); break;
    case 0x202B741Au:
      if (player && s.Main_FindGamePlayerById) PlayerTokens(pipe, s.Main_FindGamePlayerById(player), cursor);
      break;
    case 0x2A384BC0u:
      if (player) TeamTokens(pipe, player->team.get(), cursor);
      break;
    case 0x0877E981u:
      if (Read(cursor) != 0x9C3508B2u) break;
      if (GameMode_GetCareerStage() == 4) {
        // floor rounds down below zero too, where a bare cast would round towards zero: -0.5
        // becomes -1.
        if (player) Int(pipe, TEXT_INTEGER, static_cast<int32_t>(std::floor(Stats_GetPlayerValue(player, 70, 27, 0))));
      } else {
        integer(s.GameMode_GetCareerProgressCount);
      }
      break;
    case 0x11BA7CA6u: LastGame(pipe, cursor); break;
    case 0x4D1F0984u: {
      const int32_t n = s.GameMode_GetCareerSelectionIndex ? s.GameMode_GetCareerSelectionIndex() : 0;
      switch (Read(cursor)) {
        case 0x32BA2884u:
          if (progress != 0) GameText_WriteTextId(pipe, 0xF65FE31Cu);
          break;
        case 0xAF58E22Fu:
          // The selection index starts at 0 and is shown from 1.
          if (progress != 0 && s.GameMode_GetCareerSelectionIndex) Int(pipe, TEXT_INTEGER, n + 1);
          break;
        case 0xF2754BABu:
          if (progress == 0) {
            if (Read(cursor) == NAME) GameText_WriteTextId(pipe, 0x00945A39u);
          } else if (const void* entry = s.RosterData_GetRosterEntry ? s.RosterData_GetRosterEntry(n) : nullptr) {
            // The roster entry is read as starting with a team pointer.
            TeamTokens(pipe, *static_cast<const TEAMDATA* const*>(entry), cursor);
          }
          break;
        default: break;
      }
      break;
    }
    case 0x527FAAB1u: integer(s.GameMode_GetCareerRecordWord0); break;
    case 0xEC0BB1B1u: integer(s.GameMode_GetCareerRecordWord1); break;
    case 0x56EA1626u: {
      // Read once and kept, because each further Read would move on to the next name.
      const uint32_t part = Read(cursor);
      if (part == 0x357B23EEu && s.GameMode_GetCareerStepsDone && s.GameMode_GetCareerStepsLeft)
        Int(pipe, TEXT_INTEGER, s.GameMode_GetCareerStepsDone() + s.GameMode_GetCareerStepsLeft());
      else if (part == 0x9C3508B2u)
        integer(s.GameMode_GetCareerStepsDone);
      else if (part == 0xED296966u)
        integer(s.GameMode_GetCareerStepsLeft);
      break;
    }
    case 0xB2F2BB1Bu:
      if (s.GameMode_GetCareerPointsBalance) Money(pipe, s.GameMode_GetCareerPointsBalance());
      break;
    case 0xFE021208u:
      if (s.GameMode_GetCareerPointsEarned) Money(pipe, s.GameMode_GetCareerPointsEarned());
      break;
    case 0xB6B2D8C6u: {
      if (Read(cursor) != 0x9C06D163u || !s.GameMode_GetCareerGradeCount) break;
      const uint32_t part = Read(cursor);
      const bool graded = s.GameMode_GetCareerGradeCount() != 0;
      // The average is used only when graded is true; 70 stands in when grades exist but the
      // average callback is unset.
      const float average = s.GameMode_GetCareerAverageGrade ? s.GameMode_GetCareerAverageGrade() : 70.0f;
      if (part == 0x2871E1A4u) {
        if (graded)
          Decimal(pipe, TEXT_INTEGER, average);
        else
          GameText_WriteTextId(pipe, 0x0386FC99u);
      } else if (part == 0xAE0E6C84u) {
        GameText_WriteTextId(pipe, graded ? Rules_GetRatingGradeText(average) : 0x56BF6235u);
      }
      break;
    }
    case 0xC6C44B34u: {
      static constexpr uint32_t kStages[6] = {0u, 0xC5DC7C42u, 0x9AD1D930u, 0x6786B639u, 0xBD03707Du, 0x5CCD5960u};
      const int32_t stage = GameMode_GetCareerStage();
      // Read comes first in the condition, so the name is consumed even when the stage is out of
      // range.
      if (Read(cursor) == 0x0D0244DCu && stage >= 0 && stage <= 5) GameText_WriteTextId(pipe, kStages[stage]);
      break;
    }
    case 0xE29C2A8Du: {
      if (!s.GameMode_FindEventDate) break;
      const LEAGUE_DATE d = s.GameMode_FindEventDate(39, 0);
      if (!d) {
        GameText_WriteTextId(pipe, 0xF11081D3u);
        break;
      }
      const int32_t n = RosterData_DaysBetween(GameMode_GetLeagueDate(), d);
      // Exactly one day has its own text; 0 and larger counts share the other.
      Int(pipe, n == 1 ? 0xB18BD23Du : 0x611928D2u, n);
      break;
    }
    case 0xA5F34688u: Drill(pipe, cursor); break;
    default: break;
  }
}

void GameText_ExpandGameModeToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  using namespace career_mode_text_local;
  if (!pipe || !cursor || !*cursor) return;
  switch (Read(cursor)) {
    case 0x1B792D4Au: TeamTokens(pipe, GameMode_GetBrowseTeam(), cursor); break;
    case 0x31DE3808u: {
      const LEAGUE_DATE date = GameMode_GetLeagueDate();
      const LEAGUE_DATE* cell = &date;
      // The date expander gets the text position by value, so the caller's cursor stays just after
      // the date token's name.
      GameText_ExpandLeagueDate(pipe, &cell, *cursor);
      break;
    }
    case 0xAAAB2365u:
      if (*cursor) TradeSummary(pipe);
      break;
    default: break;
  }
}
