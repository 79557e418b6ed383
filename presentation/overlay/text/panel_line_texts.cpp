/*
 * Writes the overlay's line texts: the featured player's line, an element's bound objects, seat
 * labels, teasers, camp and drill values, street game texts, HUD awards, career goals, moments and
 * play prompts. Each expander reads the next field of its token from the cursor, asks the
 * overlay's service table for the current state, and writes a localized text with that value.
 * Reading a field uses it up, so fields must be read once and in token order. Unknown fields and
 * most missing sources end with nothing written. The top scorer and seat label functions return
 * their results to the caller instead, and the expanders here reach them through the same service
 * table.
 */
#include "presentation/overlay/text/panel_line_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/match_teams.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"
#include "gameplay/drills/challenge_session.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/service_calls.h"
#include "stats/text/stat_text.h"
#include "engine/text/string.h"
#include "ui/menu/user_slots.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/schedule_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace panel_line_texts_local {

namespace K = overlay_keys;
using service_calls::Ask;
const OVERLAY_TOKEN_SERVICES& S() { return Overlay_GetTokenServices(); }

// The stat number for points, used for player values and team values alike.
constexpr int32_t kPoints = 55;

// The player line's stats: points, rebounds, stat 18, stat 15, and the
// larger of 16 and 15 (15 on a tie), with the event pages' line slot of
// each.
struct LINE_STAT {
  uint32_t key;
  // An other of 0 means the row has no second stat, so stat number 0 could not be used there.
  int32_t stat, other;
  // Slots number the event page's own line and are unrelated to the stat numbers: stat 15 sits in
  // slot 4 and stat 16 in slot 3.
  int32_t slot, other_slot;
};
constexpr LINE_STAT kLineStats[] = {
    {K::kTotalPoints, 55, 0, 18, 0}, {K::kRebounds, 108, 0, 19, 0}, {K::kLineStat18, 18, 0, 2, 0},
    {K::kLineStat15, 15, 0, 4, 0},   {K::kLineBoards, 15, 16, 4, 3},
};

// A named object of the element: a player or a team by its value's kind.
const OVERLAY_PARAMETER* Value(const OVERLAY_ELEMENT* element, uint32_t name) {
  return element ? Overlay_FindParameter(element->parameters, name) : nullptr;
}
// The kind decides what the untyped object is cast to, so it has to match what was bound. Kinds
// other than 1 and 2, and a parameter without an object, write nothing.
void WriteObject(KZSTRINGBUFFER* pipe, const OVERLAY_PARAMETER* p, const char16_t** cursor) {
  const void* object = p ? Overlay_GetParameterObject(p, 0) : nullptr;
  if (!object) return;
  if (p->kind == 1) {
    const auto* player = static_cast<const PLAYERDATA*>(object);
    GameText_ExpandPlayerToken(pipe, &player, cursor);
  } else if (p->kind == 2) {
    const auto* team = static_cast<const TEAMDATA*>(object);
    GameText_ExpandTeamToken(pipe, &team, cursor);
  }
}

// Runs the name token into a local buffer so that callers can compare or wrap the result. The form
// is the tail of a token with its closing brace, such as LAST}, and the text is copied out because
// the buffer ends with the call.
std::u16string NameForm(const PLAYERDATA* player, const char16_t* form) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* rest = form;
  GameText_ExpandPlayerNameToken(&pipe, &player, &rest);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

}  // namespace panel_line_texts_local

namespace PLT = panel_line_texts_local;

// Side 0 is home and 1 is away; any other side, or a side without players, gives null.
const PLAYERDATA* Overlay_GetSideTopScorer(int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  const auto points = PLT::S().Stats_GetPlayerGameValue;
  const PLAYERDATA* best = nullptr;
  float most = 0.0f;
  for (const PLAYERDATA* p = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
       p = side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p)) {
    const float v = PLT::Ask(points, p, PLT::kPoints);
    // The first player is taken whatever his points, so a scoreless side still has a result. The
    // strict comparison keeps the earlier player on a tie: with 12, 20 and 20 points the second
    // player wins.
    if (!best || v > most) best = p, most = v;
  }
  return best;
}

// Compares the two sides' top scorers. Home wins a tie, so 18 against 18 gives the home player,
// and if one side has nobody the other side's player is used.
const PLAYERDATA* Overlay_GetPresentationFeaturedPlayer() {
  const PLAYERDATA* home = Overlay_GetSideTopScorer(0);
  const PLAYERDATA* away = Overlay_GetSideTopScorer(1);
  if (!home || !away) return home ? home : away;
  const auto points = PLT::S().Stats_GetPlayerGameValue;
  return PLT::Ask(points, away, PLT::kPoints) > PLT::Ask(points, home, PLT::kPoints) ? away : home;
}

void Overlay_ExpandPlayerLine(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  // The event pages' player, with his line as the pages keep it, while
  // they show one; else the featured player with his stats of this game.
  const bool page = PLT::Ask(s.FrontEndPage_IsEventPageActive) != 0;
  const PLAYERDATA* player =
      page ? PLT::Ask(s.FrontEndPage_PickEventPagePlayer) : PLT::Ask(s.Overlay_GetPresentationFeaturedPlayer);
  // Comes before the first field is read, so without a player the cursor stays where it was.
  if (!pipe || !player) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == PLT::K::kPlayer) {
    if (!page) {
      // Outside the event pages the rest of the token is left to the player expander, so the forms
      // it knows work here. On a page only the name field followed by the last name field is
      // answered, and the second is read only if the first matched.
      GameText_ExpandPlayerToken(pipe, &player, cursor);
    } else if (Overlay_ReadTokenField(cursor) == PLT::K::kName && Overlay_ReadTokenField(cursor) == PLT::K::kLast) {
      const std::u16string last = PLT::NameForm(player, u"LAST}");
      GAMETEXT_ARGS().Wide(last.c_str()).Write(pipe, OVERLAY_TEXT_NAME_FORM);
    }
    return;
  }
  if (part != PLT::K::kStat) return;
  const uint32_t which = Overlay_ReadTokenField(cursor);
  // One stat has two addresses: the page's line is read by slot, and the live game by player and
  // stat number. The choice follows the same flag that picked the player, so the name and numbers
  // come from one source.
  const auto value_of = [&](int32_t stat, int32_t slot) {
    return page ? static_cast<float>(PLT::Ask(s.FrontEndPage_GetEventPageLine, slot))
                : PLT::Ask(s.Stats_GetPlayerGameValue, player, stat);
  };
  for (const PLT::LINE_STAT& l : PLT::kLineStats) {
    if (which != l.key) continue;
    StatValueArgument value{l.stat, value_of(l.stat, l.slot)};
    // Both the number and the stat it belongs to are replaced. With 4 for stat 15 and 6 for stat
    // 16 the value becomes stat 16 with 6; with 5 and 5 it stays stat 15.
    if (l.other) {
      const float other = value_of(l.other, l.other_slot);
      if (other > value.value) value = {l.other, other};
    }
    Stats_ExpandStatValueToken(pipe, &value, cursor);
    return;
  }
}

// Looks up the element's parameters by name. With pair at 0 the second object's name and count are
// not recognized, while the first object and the value work either way.
void Overlay_ExpandElementObjects(KZSTRINGBUFFER* pipe, const char16_t** cursor, const OVERLAY_ELEMENT* element,
                                  int32_t pair) {
  if (!pipe || !element) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == PLT::K::kObjectName) {
    PLT::WriteObject(pipe, PLT::Value(element, PLT::K::kObjectValues[0]), cursor);
  } else if (pair && part == PLT::K::kSecondName) {
    PLT::WriteObject(pipe, PLT::Value(element, PLT::K::kObjectValues[1]), cursor);
  } else if (pair && part == PLT::K::kSecondCount) {
    // The second object's count, written only beside a second object.
    const OVERLAY_PARAMETER* count = PLT::Value(element, PLT::K::kCountValue);
    if (count && count->kind == 4 && PLT::Value(element, PLT::K::kObjectValues[1]))
      GAMETEXT_ARGS().Int(static_cast<int32_t>(count->words[0])).Write(pipe, OVERLAY_TEXT_OBJECT_COUNT);
  } else if (part == PLT::K::kValue) {
    // The value word holds the comparison value's float bits.
    const OVERLAY_PARAMETER* v = PLT::Value(element, PLT::K::kValue);
    // Kind 4 is the only kind whose first word is read as a plain value here; another kind would
    // give a meaningless number.
    if (!v || v->kind != 4) return;
    float value = 0.0f;
    // Copies the bits instead of converting the integer: the word 0x3F800000 becomes 1.0, where a
    // cast would give 1065353216.
    std::memcpy(&value, &v->words[0], sizeof value);
    GAMETEXT_ARGS().Real(value).Write(pipe, OVERLAY_TEXT_OBJECT_VALUE);
  }
}

void Overlay_ExpandFixedNumber(KZSTRINGBUFFER* pipe) {
  if (pipe) GAMETEXT_ARGS().Int(OVERLAY_FIXED_NUMBER).Write(pipe, OVERLAY_TEXT_FIXED_NUMBER);
}

// Writes the name of the user controlling the seat's shooter, or P and the seat counted from one:
// seat 0 gives P1 and seat 11 gives P12. Returns the length without the terminator, or 0 if the
// arguments are refused. The minimum capacity of 4 holds P, two digits and the terminator.
int32_t Overlay_GetSeatLabel(int32_t seat, char16_t* out, int32_t capacity) {
  if (!out || capacity < 4 || seat < 0) return 0;
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  // The downcast is made only after the kind is checked, because GetShooter belongs to the horse
  // type. In another game type the label falls back to the seat number.
  const auto* horse = type && type->GetKind() == GAMETYPE_HORSE_KIND ? static_cast<const GAMETYPE_HORSE*>(type) : nullptr;
  const GAME_ACTOR* shooter = horse ? horse->GetShooter(seat) : nullptr;
  const int32_t slot = shooter ? Player_GetControllingUserSlot(shooter) : -1;
  const USER_SLOT* user = slot >= 0 ? VelkoMenu_GetUserSlotForController(slot) : nullptr;
  int32_t n = 0;
  // Stops at the terminator, at the full length of the name field, or one unit short of the
  // capacity, which leaves room for the final zero.
  if (user)
    for (; n < capacity - 1 && n < USER_SLOT_NAME_UNITS && user->name[n]; ++n) out[n] = user->name[n];
  if (n == 0) {
    // No user's name: the seat's number.
    out[n++] = u'P';
    if (seat + 1 >= 10) out[n++] = static_cast<char16_t>(u'0' + (seat + 1) / 10);
    out[n++] = static_cast<char16_t>(u'0' + (seat + 1) % 10);
  }
  out[n] = 0;
  return n;
}

void Overlay_ExpandHorseScorebug(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  if (!pipe || PLT::Ask(s.GameType_GetCurrentKind) != GAMETYPE_HORSE_KIND) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  int32_t seat = -1;
  for (int32_t k = 0; k < 6; ++k)
    if (part == PLT::K::kSeats[k]) seat = k;
  const int32_t n = PLT::Ask(s.GameType_GetShooterCount);
  // Limits both table indexes. The texts are grouped by player count from 2 to 6, so with four
  // shooters seat 2 reads row 2, column 2.
  if (seat < 0 || seat >= n || n < 2 || n > 6) return;
  char16_t label[24];
  if (!PLT::Ask(s.Overlay_GetSeatLabel, seat, label, 24)) return;
  GAMETEXT_ARGS().Wide(label).Write(pipe, OVERLAY_TEXT_HORSE_SEAT[n - 2][seat]);
}

void Overlay_ExpandTeaserText(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe || !PLT::Ask(PLT::S().Presentation_IsTeaserActive)) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  for (int32_t k = 0; k < 3; ++k)
    if (part == PLT::K::kMoments[k]) GameText_WriteTextId(pipe, OVERLAY_TEXT_TEASER[k]);
}

void Overlay_ExpandCampLine(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == PLT::K::kUserPoints || part == PLT::K::kOtherPoints) {
    // The user's points are those of the home team and the other points those of the away team; no
    // controller is consulted.
    const TEAMDATA* team =
        part == PLT::K::kUserPoints ? PLT::Ask(s.Player_GetHomeGameTeam) : PLT::Ask(s.Player_GetAwayGameTeam);
    if (team)
      GAMETEXT_ARGS()
          .Int(static_cast<int32_t>(PLT::Ask(s.Stats_GetTeamGameValue, team, PLT::kPoints)))
          .Write(pipe, OVERLAY_TEXT_NUMBER);
  } else if (part == PLT::K::kTimeLeft || part == PLT::K::kTimePlayed) {
    const float clock = PLT::Ask(s.Rules_GetGameClock);
    // The clock runs down, so time played is the period length minus the clock: 720 and 700.5 give
    // 19.5. A clock above the period length would make this negative, and it is then written as 0.
    const float played = PLT::Ask(s.Rules_GetPeriodLength) - clock;
    GAMETEXT_ARGS().Real(part == PLT::K::kTimeLeft ? clock : (played > 0.0f ? played : 0.0f)).Write(pipe, OVERLAY_TEXT_ONE_DECIMAL);
  } else if (part == PLT::K::kCampColumns) {
    const auto* camp = static_cast<const SCOREBUG_TRAINING_CAMP*>(PLT::Ask(s.Overlay_GetScorebugOfKind, SCOREBUG_KIND_TRAINING_CAMP));
    const uint32_t which = Overlay_ReadTokenField(cursor);
    // The camp pointer is part of the loop condition, so without a training camp scorebug no line
    // is looked up.
    for (int32_t n = 0; camp && n < 4; ++n)
      if (which == PLT::K::kCampLines[n])
        if (const SCOREBUG_CAMP_ENTRY* line = camp->GetLine(n))
          GAMETEXT_ARGS().Int(line->value).Real(line->number).Write(pipe, OVERLAY_TEXT_CAMP_COLUMNS);
  } else if (part == PLT::K::kCampLabel) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_LABEL);
  }
}

void Overlay_ExpandDrillValues(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  const uint32_t part = Overlay_ReadTokenField(cursor);
  for (int32_t n = 0; n < 4; ++n) {
    int32_t value = 0;
    // The field is compared first, so a counter is asked for only when its key matches, and a
    // refusal writes nothing rather than 0.
    if (part == PLT::K::kDrillValueParts[n] && PLT::Ask(s.Contest_GetDrillCounter, n, &value))
      GAMETEXT_ARGS().Int(value).Write(pipe, OVERLAY_TEXT_NUMBER);
  }
  // Counter 0 is asked with no place for a value, only to learn whether it is available; the title
  // is held back if it is not.
  if (part == PLT::K::kTitle && PLT::Ask(s.Contest_GetDrillCounter, 0, nullptr)) {
    const int32_t mode = GameType_GetChallengeMode();
    // Modes 0 and 1 have their own titles, and every other mode shares the third.
    GameText_WriteTextId(pipe, OVERLAY_TEXT_DRILL_TITLE[mode == 0 ? 0 : mode == 1 ? 1 : 2]);
  }
}

void Overlay_ExpandReplayPlayerName(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const auto* player = static_cast<const PLAYERDATA*>(PLT::Ask(PLT::S().Overlay_GetSubjectPlayer, 232));
  if (!pipe || !player) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part != PLT::K::kFirst && part != PLT::K::kLast) return;
  const std::u16string first = PLT::NameForm(player, u"FIRST}"), last = PLT::NameForm(player, u"LAST}");
  const std::u16string nickname = PLT::NameForm(player, u"NICKNAME}");
  // A nickname counts only if it is not empty and differs, ignoring case, from both the first and
  // the last name. It then replaces either part, so both the first and last name fields write the
  // nickname.
  const bool own = !nickname.empty() && !Util_WideStringsEqualNoCase(nickname.c_str(), first.c_str()) &&
                   !Util_WideStringsEqualNoCase(nickname.c_str(), last.c_str());
  // Refers to one of the three strings above without copying it; they live until the write below
  // is done.
  const std::u16string& name = own ? nickname : part == PLT::K::kFirst ? first : last;
  GAMETEXT_ARGS().Wide(name.c_str()).Write(pipe, OVERLAY_TEXT_NAME_FORM);
}

const PLAYERDATA* Overlay_GetStreetValue() {
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  const int32_t variant = PLT::Ask(s.GameType_GetStreetVariant);
  // Variant 0 means there is no street contest to ask, so the result is null.
  return variant ? PLT::Ask(s.Contest_GetStreetPlayer, variant) : nullptr;
}

void Overlay_ExpandStreetText(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  const int32_t play = PLT::Ask(s.GameMode_GetPlayType);
  // Street texts appear only in play types 4 and 5. The test comes before the first field is read.
  if (!pipe || (play != 4 && play != 5)) return;
  const int32_t variant = PLT::Ask(s.GameType_GetStreetVariant);
  // The state in which either contest's timer holds a running time; in other states its remaining
  // time is not shown.
  constexpr int32_t kTimed = 6;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == PLT::K::kStreetItem || part == PLT::K::kStreetStage) {
    int32_t stage = 0;
    // Only variant 2 has a dunk turn. For other variants the slot stays -1 and the range test
    // below ends the call, which also protects the four item texts from a bad index.
    const int32_t slot = variant == 2 ? PLT::Ask(s.Contest_GetDunkTurn, &stage) : -1;
    if (slot < 0 || slot > 3) return;
    if (part == PLT::K::kStreetItem) GameText_WriteTextId(pipe, OVERLAY_TEXT_STREET_ITEM[slot]);
    else GameText_WriteTextId(pipe, OVERLAY_TEXT_STREET_STAGE[stage == 2 ? 1 : 0]);
    return;
  }
  if (part == PLT::K::kStreetPhase) {
    // The null argument asks for the state alone. The bounds below put state 3 in phase 0, state 9
    // in phase 1, state 12 in phase 2 and state 13 in phase 3.
    const int32_t state = variant == 2 ? PLT::Ask(s.Contest_GetStreetTimer, 0, nullptr) : -1;
    // The dunk contest's sixteen states in four phases.
    if (state >= 0) GameText_WriteTextId(pipe, OVERLAY_TEXT_STREET_PHASE[state < 4 ? 0 : state < 10 ? 1 : state < 13 ? 2 : 3]);
  } else if (part == PLT::K::kStreetTime) {
    float left = 0.0f;
    // The sources are tried in order: the dunk timer, the timer of contest 1, then the game clock.
    // Each later one is asked only if those before it did not apply, so the time kept belongs to
    // the source that was accepted.
    const bool dunk = variant == 2 && PLT::Ask(s.Contest_GetStreetTimer, 0, &left) == kTimed;
    const bool three = !dunk && variant && PLT::Ask(s.Contest_GetStreetTimer, 1, &left) == kTimed;
    // League mode 1 counts the street game's own clock down.
    const bool countdown = !dunk && !three && PLT::Ask(s.GameMode_GetLeagueMode) == 1;
    if (countdown) left = std::max(PLT::Ask(s.Rules_GetGameClock), 0.0f);
    // Rounded up, so 4.2 shows as 5 and 0 appears only once the time has run out. If no source
    // applied, nothing is written.
    if (dunk || three || countdown)
      GAMETEXT_ARGS().Int(static_cast<int32_t>(std::ceil(left))).Write(pipe, OVERLAY_TEXT_NUMBER);
  } else if (part == PLT::K::kStreetRoundOne) {
    GAMETEXT_ARGS().Int(1).Write(pipe, OVERLAY_TEXT_STREET_ROUND);
  } else {
    for (int32_t k = 0; k < 5; ++k)
      if (part == PLT::K::kStreetTexts[k]) GameText_WriteTextId(pipe, OVERLAY_TEXT_STREET[k]);
    for (uint32_t key : PLT::K::kStreetPlayers)
      if (part == key)
        if (const PLAYERDATA* player = Overlay_GetStreetValue()) GameText_ExpandPlayerToken(pipe, &player, cursor);
  }
}

namespace panel_line_texts_local {
// The HUD mode of the coach award: its subject is a team.
constexpr int32_t kHudCoachMode = 3;

void WriteHudDates(KZSTRINGBUFFER* pipe) {
  LEAGUE_DATE first = 0, last = 0;
  // The two dates are meaningful only if the service says so; otherwise no date text is written.
  if (!Ask(S().Presentation_GetHudDates, &first, &last)) return;
  const LEAGUE_DATE* from = &first;
  const LEAGUE_DATE* to = &last;
  // A month's award names its month by its first day; the week its days.
  if (Ask(S().Presentation_GetHudMode) != 0) {
    GAMETEXT_ARGS().Cell(from, &GameText_ExpandLeagueDate).Write(pipe, OVERLAY_TEXT_HUD_DATE);
    return;
  }
  GAMETEXT_ARGS()
      .Cell(from, &GameText_ExpandLeagueDate)
      .Cell(to, &GameText_ExpandLeagueDate)
      .Write(pipe, OVERLAY_TEXT_HUD_DATE_RANGE);
}

// Packs the team with the cursor into one cell, so the team can be placed inside a longer sentence
// while its writer still has the token's remaining fields. The cell is a local and needs to last
// only until Write returns.
void WriteTeamIn(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor, uint32_t text) {
  const OVERLAY_TEAM_CELL cell{team, cursor};
  GAMETEXT_ARGS().Cell(&cell, &Overlay_WriteTeamCell).Write(pipe, text);
}

// The component's opponent in its game: for the coach award the game's
// other team than his, else the other team than the player's.
void WriteHudOpponent(KZSTRINGBUFFER* pipe, const char16_t** cursor, int32_t component) {
  const OVERLAY_TOKEN_SERVICES& s = S();
  const SCHEDULE_GAME* game = Ask(s.Presentation_GetHudPlayerGame, component);
  const TEAMDATA* own = Ask(s.Presentation_GetHudPlayerTeam, component);
  if (!game || !own) return;
  const TEAMDATA* first = RosterData_GetGameTeam0(game);
  const TEAMDATA* second = RosterData_GetGameTeam1(game);
  // Teams are matched by id, not by pointer. A team that is not the game's first is taken to be
  // its second.
  const bool own_first = first && first->team_id == own->team_id;
  const TEAMDATA* opponent = own_first ? second : first;
  // The index tells which place the own team has in the game: 0 when it is first, 1 when it is
  // second.
  if (opponent) WriteTeamIn(pipe, opponent, cursor, OVERLAY_TEXT_HUD_OPPONENT[own_first ? 0 : 1]);
}
}  // namespace panel_line_texts_local

void Overlay_ExpandHudGame(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == PLT::K::kHudDate) {
    PLT::WriteHudDates(pipe);
    return;
  }
  int32_t component = 0;
  // The second component is marked by an extra field in front, so the real part has to be read
  // again after it. Without that field, component 0 is meant.
  if (part == PLT::K::kHudSecond) component = 1, part = Overlay_ReadTokenField(cursor);
  const int32_t mode = PLT::Ask(s.Presentation_GetHudMode);
  const PLAYERDATA* player = PLT::Ask(s.Presentation_GetHudPlayer, component);
  const TEAMDATA* team = PLT::Ask(s.Presentation_GetHudPlayerTeam, component);
  int32_t stat = 0;
  if (part == PLT::K::kStat) {
    const uint32_t slot = Overlay_ReadTokenField(cursor);
    // The formatter writes to the buffer itself and is called directly, so its pointer is tested
    // here along with the subject, which may be a player or a team.
    for (int32_t n = 0; n < 6; ++n)
      if (slot == PLT::K::kHudSlots[n] && (player || team) && s.Presentation_FormatHudPlayerSlot)
        s.Presentation_FormatHudPlayerSlot(pipe, component, n);
    return;
  }
  if (part == PLT::K::kRebounds) stat = 108;
  else if (part == PLT::K::kHudBlocks) stat = 16;
  else if (part == PLT::K::kHudPoints) stat = PLT::kPoints;
  // Stat 0 stands for a part that is no stat, which lets the named parts below follow in the same
  // chain.
  if (stat) {
    if (player)
      GAMETEXT_ARGS().Int(PLT::Ask(s.Presentation_GetHudPlayerStat, component, stat)).Write(pipe, OVERLAY_TEXT_NUMBER);
  } else if (part == PLT::K::kHudGame) {
    // The schedule expander gets the cursor's position by value, so the caller's cursor does not
    // move past the fields it reads.
    if (const SCHEDULE_GAME* game = PLT::Ask(s.Presentation_GetHudPlayerGame, component))
      GameText_ExpandScheduleGameToken(pipe, &game, cursor ? *cursor : nullptr);
  } else if (part == PLT::K::kHudOpponent) {
    PLT::WriteHudOpponent(pipe, cursor, component);
  } else if (part == PLT::K::kHudSubject) {
    // The mode picks the subject: the coach award writes a team line, and other modes write the
    // player. The missing kind is not replaced by the other.
    if (mode == PLT::kHudCoachMode && team) PLT::WriteTeamIn(pipe, team, cursor, OVERLAY_TEXT_HUD_TEAM_LINE);
    else if (mode != PLT::kHudCoachMode && player) GameText_ExpandPlayerToken(pipe, &player, cursor);
  } else if (part == PLT::K::kTeam) {
    if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
  }
}

void Overlay_ExpandCareerGoal(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part != PLT::K::kTitle && part != PLT::K::kDescription) return;
  const bool title = part == PLT::K::kTitle;
  // Step 1 shows the introduction whatever the goal type is, so the type is not looked at until
  // later steps.
  if (PLT::Ask(s.Overlay_GetDynamicGoalsStep) == 1) {
    GameText_WriteTextId(pipe, title ? OVERLAY_TEXT_GOAL_INTRO_TITLE
                                     : OVERLAY_TEXT_GOAL_INTRO[PLT::Ask(s.GameMode_IsCareerFlagSet) ? 1 : 0]);
    return;
  }
  const int32_t type = PLT::Ask(s.Overlay_GetCareerGoalType);
  // Types count from 1 and the text tables from 0, so type 4 reads entry 3; a type outside 1 to 4
  // writes nothing.
  if (type < 1 || type > 4) return;
  GameText_WriteTextId(pipe, title ? OVERLAY_TEXT_GOAL_TITLE[type - 1] : OVERLAY_TEXT_GOAL_DESCRIPTION[type - 1]);
}

void Overlay_ExpandMomentRecord(KZSTRINGBUFFER* pipe, const char16_t** cursor, int32_t title_panel) {
  if (!pipe) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  // The title panel's line reads the game type's pair of the flags.
  const int32_t flags = PLT::Ask(title_panel && part == PLT::K::kMomentFlags ? s.GameType_GetMomentFlags
                                                                              : s.Overlay_GetMomentFlags);
  // Bit 1 marks a career record and bit 2 a season record, and both can be set at once.
  const bool career = (flags & 1) != 0, season = (flags & 2) != 0;
  // The same title text is reached by a different field in each panel. Career outranks season
  // here, so flags of 3 give the career title.
  if (part == (title_panel ? PLT::K::kName : PLT::K::kTitle)) {
    if (career || season) GameText_WriteTextId(pipe, OVERLAY_TEXT_MOMENT_TITLE[career ? 0 : 1]);
    return;
  }
  if (title_panel && part != PLT::K::kMomentFlags) return;
  if (part == PLT::K::kMomentFlags) {
    // The line does tell the combinations apart: flags 1 read entry 1, flags 3 entry 2 and flags 2
    // entry 0. With no flag set there is no line.
    if (career) GameText_WriteTextId(pipe, OVERLAY_TEXT_MOMENT_LINE[season ? 2 : 1]);
    else if (season) GameText_WriteTextId(pipe, OVERLAY_TEXT_MOMENT_LINE[0]);
  } else if (part == PLT::K::kHeader) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_MOMENT_HEADER);
  } else {
    for (int32_t k = 0; k < 7; ++k)
      if (part == PLT::K::kMomentLabels[k]) GameText_WriteTextId(pipe, OVERLAY_TEXT_MOMENT_LABEL[k]);
  }
}

void Overlay_ExpandPrompt(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = PLT::S();
  int32_t side = 0, slot = 0, mode = 0;
  // The panel service fills side, slot and mode, and its refusal means that no instruction is
  // showing.
  if (!pipe || !PLT::Ask(s.FrontEndPage_GetInstructionPanel, &side, &slot, &mode)) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  // The panel counts slots from 0 and the player lookup from 1, hence the added one. The result
  // may be null, which is handled separately for the player name and for the plays.
  const GAME_ACTOR* actor = Player_FindBySlot(Player_GetTeamGameRecord(side), slot + 1);
  if (part == PLT::K::kPromptPlayer) {
    if (const PLAYERDATA* player = actor ? Actor_GetPlayerRow(actor) : nullptr)
      GameText_ExpandPlayerToken(pipe, &player, cursor);
    return;
  }
  constexpr int32_t kPlayNames = 5;
  for (int32_t n = 0; n < 4; ++n) {
    uint32_t glyph = 0, text = 0;
    if (part != PLT::K::kPrompts[n] || !PLT::Ask(s.FrontEndPage_GetInstructionPrompt, n, &glyph, &text)) continue;
    // The label is optional, but the separator after it is written for every prompt that matches.
    if (const uint32_t label = PLT::Ask(s.PlayBook_GetSlotLabel, n)) GameText_WriteTextId(pipe, label);
    GameText_WriteTextId(pipe, OVERLAY_TEXT_PROMPT_SEPARATOR);
    // In this mode the play's name replaces the text that came with the prompt.
    if (mode == kPlayNames) {
      // The instructed player's plays; an empty slot asks the team's first
      // player on court.
      const GAME_ACTOR* who = actor;
      for (int32_t court = 1; !who && court <= 5; ++court) who = Player_FindBySlot(Player_GetTeamGameRecord(side), court);
      // With nobody found on court the text becomes 0, so the prompt ends after its separator
      // instead of showing the prompt's own text.
      text = who ? PLT::Ask(s.GameType_GetPlayNameText, PLT::Ask(s.Overlay_GetPlayerPlay, side, who, n)) : 0u;
    }
    if (text) GameText_WriteTextId(pipe, text);
  }
}
