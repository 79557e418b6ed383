/*
 * Answers script reads about the current game type, its sides and its players, along with a few
 * neighbouring tables of switches, events and clutch state. A finder turns a type number into a
 * row table, and each filled row pairs the type of its value with an accessor that reads the live
 * game and writes the result. Some rows yield a game type, a side or a player, whose own table
 * then answers the next read. An accessor with nothing to give returns 0 itself and leaves the
 * result unwritten, which is not the same as writing the value 0. The clutch, win and legends
 * decisions are separate functions that work on inputs gathered by the accessors.
 */
#include "script/bind/game_type_types.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "gameplay/gametype/street/street_games.h"
#include "gameplay/gametype/street/twenty_one.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "script/bind/stage_natives.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/event_reads.h"
#include "script/bind/game_state_types.h"
#include "script/bind/layer_natives.h"
#include "stats/value/stat_value.h"

// Indexed by the duo code, so the order of the rows is part of the data; row 0 is filler because
// codes start at 1. The trailing 0 in each row stops the id scan in ScriptBind_LegendsCode. A new
// row also needs the upper limit of 15 raised there.
const int32_t SCRIPT_LEGENDS_DUOS[16][3] = {
    {0, 0, 0},       {2647, 2648, 0}, {2522, 2524, 0}, {2559, 2558, 0}, {2724, 2723, 0}, {2566, 2565, 0},
    {2683, 2682, 0}, {2597, 2598, 0}, {2472, 2474, 0}, {2669, 2667, 0}, {2537, 2538, 0}, {2407, 2411, 0},
    {2576, 2577, 0}, {2480, 2482, 0}, {2579, 2581, 0}, {2454, 2458, 0},
};
// Same layout for the trio codes 1 to 12: three ids and the 0 that ends the scan.
const int32_t SCRIPT_LEGENDS_TRIOS[13][4] = {
    {0, 0, 0, 0},          {2474, 2576, 2676, 0}, {2577, 2575, 2472, 0}, {2448, 2407, 2559, 0},
    {2436, 2720, 2477, 0}, {2565, 2480, 2647, 0}, {2411, 2508, 2581, 0}, {2687, 2458, 2537, 0},
    {2667, 2538, 2454, 0}, {2589, 2710, 2700, 0}, {2690, 2611, 2591, 0}, {2520, 2704, 2531, 0},
    {2602, 2519, 2462, 0},
};

namespace game_type_types_local {

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }
// The hook is optional; without it nothing counts as blocked.
bool Blocked() { return S().presentation_blocked && S().presentation_blocked(); }
// Gives 0 when no rules are loaded, a size that callers must treat as unknown.
int32_t PlayersPerSide() {
  const uint32_t* rules = GameType_GetRules();
  return rules ? static_cast<int32_t>(rules[4]) : 0;
}

// The win test's reading of the current game type: a half-court game (the
// ladder battle is one) plays to its target, win by two when set; the
// full-court legends game's first word is its win-by flag and its second
// its target.
bool WinReachOfCurrent(SCRIPT_WIN_REACH* out) {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  // Nothing has been written to out at this point, so a caller may use it only after a true
  // return.
  if (!type) return false;
  *out = {};
  out->kind = type->GetKind();
  out->players_per_side = PlayersPerSide();
  if (const auto* half = dynamic_cast<const GAMETYPE_HALFCOURT*>(type)) {
    out->target_words[0] = half->target_score;
    out->win_by_two = half->win_by_two;
  } else if (const auto* full = dynamic_cast<const GAMETYPE_NORMAL_LEGENDS*>(type)) {
    // The target sits in word 1 here but in word 0 for a half-court game, so every reader has to
    // choose the word that fits the kind and size.
    out->target_words[0] = full->win_by_two;
    out->target_words[1] = full->target_score;
  } else {
    // By now out holds the kind and the side size but no target or scores; callers discard it on
    // false.
    return false;
  }
  out->scores[0] = Rules_GetTeamOneScore();
  out->scores[1] = Rules_GetTeamTwoScore();
  out->ones_and_twos = GameType_TestRuleBit(0, 25);
  return true;
}
// 21: a basket of two, or one at the line, wins for the holder.
int32_t TwentyOneInReach(const GAMETYPE_21* game, SCRIPT_VALUE* result) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const PLAYERDATA* holder = ball && ball->holder ? Actor_GetPlayerRow(ball->holder) : nullptr;
  // With no ball, no holder or no player row for the holder, there is no one to judge, so no value
  // is given.
  if (!holder) return 0;
  const int32_t d = GameMode_GetTargetScore(), e = game->GetScoreOfKey(holder->unique_id);
  const bool line = GameType_GetCurrentStateId() == GAME_STATE_FREE_THROWS;
  // The distance must match exactly. With a target of 21, a holder on 20 is in reach only during
  // free throws and a holder on 19 only outside them; on 20 in open play the answer is false.
  return Script_SetBoolValue(result, (d == e + 1 && line) || (d == e + 2 && !line), 0);
}
// Shared by the ladder, street and win tables, so a change here shows in all three.
int32_t WinInReach(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  // Tested first because 21 is judged by the ball holder's own score, not by the two side scores
  // that WinReachOfCurrent collects.
  if (const auto* game = dynamic_cast<const GAMETYPE_21*>(GameType_GetCurrent())) return TwentyOneInReach(game, result);
  SCRIPT_WIN_REACH in;
  if (!WinReachOfCurrent(&in)) return 0;
  // A negative answer means the kind has no such test, and it becomes "no value" instead of false.
  const int32_t v = ScriptBind_WinInReach(in);
  return v < 0 ? 0 : Script_SetBoolValue(result, v, 0);
}

// ------------------------------------------------------------ 8, 9, 10, 24

int32_t SwitchOverride(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // While the override is enabled the row gives no value at all; otherwise it gives a plain 0.
  if (GameMode_IsOverrideEnabled()) return 0;
  return Script_SetIntValue(result, 0, 0);
}
int32_t SwitchReel(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, S().reel_playing && S().reel_playing(), 0);
}
int32_t SwitchOptionI(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // The rule bit is consulted only once the game type has started. Either this flag or a blocked
  // presentation forces the option to read as 0.
  const bool flagged = GameType_IsStarted() && GameType_TestRuleBit(5, 3);
  return Script_SetIntValue(result, !Blocked() && !flagged ? GameMode_GetLocalOptionI() : 0, 0);
}
int32_t SwitchOptionJ(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameMode_GetLocalOptionJ(), 0);
}
int32_t EventMilestone(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  // The object is an event node: its possession is looked up first, and the newest event with id
  // 59 in that possession is the result. If either replay hook is absent, a null pointer is still
  // written as the value.
  const void* node = object ? Script_GetValueObject(object) : nullptr;
  const void* found = nullptr;
  if (S().Replay_FindNewestEventInPossession && S().Replay_GetPossessionOfEvent)
    found = S().Replay_FindNewestEventInPossession(59, S().Replay_GetPossessionOfEvent(node));
  return Script_SetPointerValueAlways(result, found, 0);
}
int32_t OverlayStateNumber(const SCRIPT_EVENT*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, 7, 0);
}
int32_t ClutchZero(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) { return Script_SetIntValue(result, 0, 0); }
int32_t Clutch(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* home = Player_GetHomeGameTeam();
  // Without a home team or an active match the level is written as 0, so a script sees "not
  // clutch" and not a missing value.
  if (!home || !S().active_match || !S().active_match()) return Script_SetIntValue(result, 0, 0);
  const TEAMDATA* away = Player_GetAwayGameTeam();
  // Each total is cut to a whole number before the subtraction, so 98.6 against 95.2 gives 98 - 95
  // = 3.
  const int32_t margin = static_cast<int32_t>(std::trunc(Stats_GetTeamValue(home, 55, 0, 0))) -
                         static_cast<int32_t>(std::trunc(Stats_GetTeamValue(away, 55, 0, 0)));
  // A missing hook leaves the level at 0, which is below both thresholds and so always ends as
  // clutch level 0.
  const float level = S().Gameplay_GetScaledLevel ? S().Gameplay_GetScaledLevel(6) : 0.0f;
  return Script_SetIntValue(result, ScriptBind_ClutchLevel(margin, Rules_GetCurrentPeriod(), Rules_GetGameClock(), level), 0);
}

// Globals 24 and 25: the record's node.
int32_t RecordNode(const SCRIPT_EVENT* context, uint8_t, SCRIPT_VALUE* result) {
  // A missing context is passed on as a null node.
  return Script_SetPointerValueAlways(result, ScriptBind_GetRecordEvent(context ? context->node : nullptr), 0);
}

// ------------------------------------------------------------ B 188-195

int32_t CurrentType(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  // Four rows of kGameType use this accessor with different value types, and it hands out the same
  // pointer for each without looking at the kind. The tables behind those types therefore have to
  // check the kind themselves, as IsLadder and Horse do.
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type) return 0;
  return Script_SetPointerValueAlways(result, type, 0);
}
// Groups the kinds coarsely: 3 gives 0, 4 gives 3, 6 and 7 give 2, and the rest give 1. It needs a
// started game type, whereas KindDetail needs only the rules.
int32_t KindClass(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type || !GameType_IsStarted()) return 0;
  const int32_t kind = type->GetKind();
  return Script_SetIntValue(result, kind == 3 ? 0 : kind == 4 ? 3 : kind == 6 || kind == 7 ? 2 : 1, 0);
}
// Splits what KindClass lumps together: kinds 6 and 7 share class 2 but read 0 and 3 here.
int32_t KindDetail(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type || !GameType_GetRules()) return 0;
  const int32_t p = PlayersPerSide();
  int32_t v = 2;
  switch (type->GetKind()) {
    case 3: v = p == 3 ? 1 : 0; break;
    // One to four players a side map to 4 to 7, so two a side gives 5; other sizes fall to 8.
    case 4: v = p >= 1 && p <= 4 ? 3 + p : 8; break;
    case 6: v = 0; break;
    case 7: v = 3; break;
    default: break;
  }
  return Script_SetIntValue(result, v, 0);
}
// Reads the object as a GAMETYPE_BASE, so it must be a pointer stored by CurrentType. The cast to
// the half-court type in LadderTarget relies on this kind test having passed.
bool IsLadder(const SCRIPT_VALUE* object) {
  const auto* type = object ? static_cast<const GAMETYPE_BASE*>(Script_GetValueObject(object)) : nullptr;
  return type && type->GetKind() == 3;
}
int32_t LadderTarget(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!IsLadder(object)) return 0;
  const auto* half = static_cast<const GAMETYPE_HALFCOURT*>(Script_GetValueObject(object));
  return Script_SetIntValue(result, half->target_score, 0);
}
int32_t HomeCopy(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetPointerValue(result, Player_GetHomeGameTeam(), 0);
}
int32_t AwayCopy(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetPointerValue(result, Player_GetAwayGameTeam(), 0);
}
int32_t StreetTarget(SCRIPT_VALUE* result, uint32_t) { return Script_SetIntValue(result, GameMode_GetTargetScore(), 0); }
// More than three players a side selects word 1 and smaller sides word 0, the same split by size
// that ScriptBind_WinInReach makes for kind 4.
int32_t WinTarget(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  SCRIPT_WIN_REACH in;
  if (!WinReachOfCurrent(&in)) return 0;
  return Script_SetIntValue(result, in.players_per_side > 3 ? in.target_words[1] : in.target_words[0], 0);
}
// Negates the same rule bit that WinReachOfCurrent stores as ones_and_twos; the two reads have to
// stay on one bit.
int32_t PlainScoring(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, !GameType_TestRuleBit(0, 25), 0);
}
const TEAMDATA* SideOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
}
template <int32_t SIZE>
int32_t SideCode(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* side = SideOf(object);
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  // The table has one row for pairs and one for trios. As the size must equal the current one, at
  // most one of them gives a value in a given game.
  if (!side || !type || type->GetKind() != 3 || PlayersPerSide() != SIZE) return 0;
  const auto* ladder = dynamic_cast<const GAMETYPE_LADDER_BATTLE*>(type);
  // A game that is not a ladder battle, or a rung below zero, counts as rung 0, which keeps the
  // player offset from going negative.
  const int32_t rung = ladder ? (ladder->current_rung > 0 ? ladder->current_rung : 0) : 0;
  const int32_t code = ScriptBind_LegendsCode(side, side == Player_GetHomeGameTeam(), rung, SIZE);
  // Only a negative code means no value; 0 is written and says that the players form none of the
  // listed groups.
  return code < 0 ? 0 : Script_SetIntValue(result, code, 0);
}
int32_t SidePoints(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* side = SideOf(object);
  if (!side) return 0;
  // A team that is neither of the two in the match gets -1 and so no value; its index must not
  // reach the record lookup.
  const int32_t index = side == Player_GetHomeGameTeam() ? 0 : side == Player_GetAwayGameTeam() ? 1 : -1;
  if (index < 0) return 0;
  return Script_SetIntValue(result, Rules_SumSideBoxScore(Player_GetTeamGameRecord(index), 0), 0);
}
int32_t SideIsHome(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* side = SideOf(object);
  if (!side) return 0;
  return Script_SetBoolValue(result, side == Player_GetHomeGameTeam(), 0);
}
// The street-mode players: the on-court list without the skipped actors.
template <int32_t N>
int32_t StreetPlayer(SCRIPT_VALUE* result, uint32_t) {
  int32_t n = 0;
  for (const GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    // Skipped actors do not use up an index. With actors A, B and C where B is flagged,
    // StreetPlayer<1> gives C.
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    if (n++ == N) return Script_SetObjectValue(result, Actor_GetPlayerRow(a), 0);
  }
  // Too few players still yields a written null object, not a missing value.
  return Script_SetObjectValue(result, nullptr, 0);
}
// Null both when no game type is current and when the current one is not HORSE, since dynamic_cast
// of a null pointer is null. The HORSE accessors rely on this as their only kind check.
const GAMETYPE_HORSE* Horse() { return dynamic_cast<const GAMETYPE_HORSE*>(GameType_GetCurrent()); }
int32_t LastShooter(SCRIPT_VALUE* result, uint32_t) {
  // HORSE is followed through its shoot event and the other game types through the initiated shot;
  // the shooter is then read from the same place in either event.
  const int32_t id = Horse() ? DIRECTOR_EVENT_SHOOT : DIRECTOR_EVENT_SHOT_INITIATED;
  const void* node = event_reads::Newest(id);
  return Script_SetObjectValue(result, event_reads::PlayerAt(event_reads::Part(node, 1), 0), 0);
}
int32_t HorseWord(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  const GAMETYPE_HORSE* horse = Horse();
  return horse ? Script_SetIntValue(result, horse->GetWordLength(), 0) : 0;
}
int32_t ShooterOutside(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  const GAMETYPE_HORSE* horse = Horse();
  const GAME_ACTOR* shooter = horse ? horse->GetCurrentShooter() : nullptr;
  if (!shooter || !shooter->physics) return 0;
  return Script_SetBoolValue(result, !Player_IsInsideCourt(shooter->physics->position, 60.96f), 0);
}
// Counts the shooters still playing: a filled slot whose letters are fewer than the word length.
// With a word of five letters, a shooter on 4 counts and one on 5 does not; an empty slot is
// rejected before its letters are read.
int32_t ShootersIn(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  const GAMETYPE_HORSE* horse = Horse();
  if (!horse) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < HORSE_MAX_SHOOTERS; ++i)
    n += horse->GetShooter(i) && horse->GetLetters(i) < horse->GetWordLength();
  return Script_SetIntValue(result, n, 0);
}
const PLAYERDATA* PlayerOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const PLAYERDATA*>(Script_GetValueObject(object)) : nullptr;
}
// The game type's pair value for the player: 21 keys its rows by the
// player's unique id; the other kinds keep no pairs.
int32_t PairValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* player = PlayerOf(object);
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!player || !type) return 0;
  const auto* game = dynamic_cast<const GAMETYPE_21*>(type);
  // Outside 21 this writes 0, so a script cannot tell "no pairs" from a score of 0.
  return Script_SetIntValue(result, game ? game->GetScoreOfKey(player->unique_id) : 0, 0);
}
// The HORSE slot of the player's on-court actor: its letters, -1 absent.
int32_t SlotValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* player = PlayerOf(object);
  const GAME_ACTOR* actor = player ? Player_GetOnCourtActorOf(player) : nullptr;
  // A player who is not on court gives no value; -1 is kept for one who is on court but has no
  // slot, or when the game is not HORSE.
  if (!GameType_GetCurrent() || !actor) return 0;
  int32_t v = -1;
  if (const GAMETYPE_HORSE* horse = Horse())
    for (int32_t i = 0; i < HORSE_MAX_SHOOTERS && v < 0; ++i)
      if (horse->GetShooter(i) == actor) v = horse->GetLetters(i);
  return Script_SetIntValue(result, v, 0);
}
// Passes the same player on under type 138, so that a script can go on from a game type player to
// that type's rows.
int32_t PlayerItself(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_SetObjectValue(result, object ? Script_GetValueObject(object) : nullptr, 0);
}

using ROW = SCRIPT_FIELD_ROW;
constexpr ROW A(uint32_t t, SCRIPT_ARGUMENT_ACCESSOR f) { return Script_ArgumentRow(t, f); }
constexpr ROW O(uint32_t t, SCRIPT_ACCESSOR f) { return Script_ObjectRow(t, f); }
// Holds the place of a row that has no accessor. Rows are found by their position, so removing one
// would shift every row after it.
constexpr ROW U = Script_UnfilledRow();
// The zeroed row that closes each table; the array sizes below include it.
constexpr ROW kEnd = {};

constexpr std::array<ROW, 5> kSwitches = {A(1, &SwitchOverride), A(1, &SwitchReel), A(1, &SwitchOptionI),
                                          A(1, &SwitchOptionJ), kEnd};
// Rows 0-1 are the overlays' own: joined with the overlay family. Row 2
// is the active element's value.
constexpr std::array<ROW, 4> kOverlayState = {U, U, Script_IndexedRow(1, &ScriptBind_GetActiveOverlayValue), kEnd};
// Row 1 tests the overlay elements and menu pages: joined with them.
constexpr std::array<ROW, 4> kGameEvent = {A(30, &EventMilestone), U, Script_ContextRow(SCRIPT_TYPE_OVERLAY_STATE, &OverlayStateNumber),
                                           kEnd};
// Row 9 is the presentation flow's.
constexpr std::array<ROW, 11> kClutch = {A(1, &ClutchZero), A(1, &ClutchZero), A(1, &ClutchZero), A(1, &ClutchZero),
                                         A(1, &ClutchZero), A(1, &ClutchZero), A(1, &ClutchZero), A(1, &ClutchZero),
                                         A(1, &Clutch),     U,                  kEnd};

// B's own. The rows that read the ladder record's flags and counters, the
// HORSE shot, state and aim records and the 21 records' values wait for
// those records' words.
constexpr std::array<ROW, 7> kGameType = {O(SCRIPT_TYPE_LADDER_BATTLE, &CurrentType), O(SCRIPT_TYPE_STREET_GAME, &CurrentType),
                                          O(SCRIPT_TYPE_HORSE, &CurrentType),         O(SCRIPT_TYPE_GAME_TYPE_WIN, &CurrentType),
                                          O(1, &KindClass),                           O(1, &KindDetail),
                                          kEnd};
// Filled rows must keep their positions: the win test is row 2, the target row 4, and the home and
// away sides rows 6 and 7.
constexpr std::array<ROW, 11> kLadder = {U, U, O(1, &WinInReach), U, O(1, &LadderTarget),
                                         U, O(SCRIPT_TYPE_GAME_TYPE_SIDE, &HomeCopy),
                                         O(SCRIPT_TYPE_GAME_TYPE_SIDE, &AwayCopy), U, U, kEnd};
constexpr ROW I(uint32_t t, SCRIPT_INDEXED_ACCESSOR f) { return Script_IndexedRow(t, f); }
constexpr std::array<ROW, 13> kStreet = {
    I(1, &StreetTarget), I(SCRIPT_TYPE_GAME_TYPE_PLAYER, &StreetPlayer<0>), I(SCRIPT_TYPE_GAME_TYPE_PLAYER, &StreetPlayer<1>),
    I(SCRIPT_TYPE_GAME_TYPE_PLAYER, &StreetPlayer<2>), I(SCRIPT_TYPE_GAME_TYPE_PLAYER, &StreetPlayer<3>),
    I(SCRIPT_TYPE_GAME_TYPE_PLAYER, &LastShooter), O(1, &WinInReach), U, U, U, U, U, kEnd};
// The four players are rows 13 to 16 and the last shooter row 17, behind the run of unfilled rows.
constexpr std::array<ROW, 19> kHorse = {
    O(1, &HorseWord), O(1, &ShooterOutside), U, O(1, &ShootersIn), U, U, U, U, U, U, U, U, U,
    I(SCRIPT_TYPE_HORSE_PLAYER, &StreetPlayer<0>), I(SCRIPT_TYPE_HORSE_PLAYER, &StreetPlayer<1>),
    I(SCRIPT_TYPE_HORSE_PLAYER, &StreetPlayer<2>), I(SCRIPT_TYPE_HORSE_PLAYER, &StreetPlayer<3>),
    I(SCRIPT_TYPE_HORSE_PLAYER, &LastShooter), kEnd};
constexpr std::array<ROW, 5> kWin = {O(1, &WinInReach), O(1, &WinTarget), O(1, &PlainScoring), U, kEnd};
constexpr std::array<ROW, 5> kSide = {O(1, &SideCode<2>), O(1, &SideCode<3>), O(1, &SidePoints), O(1, &SideIsHome),
                                      kEnd};
// Differs from kHorsePlayer only in row 0: the score pair of 21 here, the HORSE letters there.
constexpr std::array<ROW, 3> kGameTypePlayer = {O(1, &PairValue), O(138, &PlayerItself), kEnd};
constexpr std::array<ROW, 3> kHorsePlayer = {O(1, &SlotValue), O(138, &PlayerItself), kEnd};

}  // namespace game_type_types_local
namespace GTTL = game_type_types_local;

// Gives 0, 1 or 2. The margin must lie within 5 points either way, both ends included, and the
// sign does not matter.
int32_t ScriptBind_ClutchLevel(int32_t margin, int32_t period, float clock, float level) {
  if (margin < -5 || margin > 5) return 0;
  // Overtime periods count as late too, since every period above 3 passes.
  const bool late = period > 3 && clock <= 60.0f;
  // Outside the late stretch both thresholds rise to 999 to keep the result at 0 for ordinary
  // levels. With margin -3, period 4 and 45 seconds left, a level of 0.8 gives 1 and 0.9 gives 2;
  // with 61 seconds left both give 0.
  const float lo = late ? 0.78f : 999.0f, hi = late ? 0.88f : 999.0f;
  return level >= hi ? 2 : level >= lo ? 1 : 0;
}

// Returns 1 when a side is close enough to win, 0 when not, and -1 for a kind it cannot judge. It
// works only on the values passed in.
int32_t ScriptBind_WinInReach(const SCRIPT_WIN_REACH& in) {
  const int32_t one = in.ones_and_twos ? 1 : 0;
  const int32_t s1 = in.scores[0], s2 = in.scores[1];
  const int32_t high = s1 > s2 ? s1 : s2;
  if (in.kind == 3 || (in.kind == 4 && in.players_per_side <= 3)) {
    // The score from which the next basket can reach the target. For a target of 21 this is 19
    // under plain scoring and 20 with ones and twos.
    const int32_t c = in.target_words[0] - 2 + one;
    if (in.win_by_two) return std::abs(s1 - s2) >= 2 - one && high >= c ? 1 : 0;
    return s1 >= c || s2 >= c ? 1 : 0;
  }
  if (in.kind == 4) {
    // A full-court game is measured one point short of the target, whatever the scoring flag says:
    // for 21, without the win-by flag, a side on 20 is in reach and one on 19 is not.
    const int32_t c = in.target_words[1] - 1;
    if (in.target_words[0]) return std::abs(s1 - s2) == 1 && high >= c ? 1 : 0;
    return s1 >= c || s2 >= c ? 1 : 0;
  }
  return -1;
}

namespace game_type_types_local {
// Compares only the low 16 bits of word28, so different records of one player can match. A null on
// either side never matches, which also covers an id that the roster lookup does not find.
bool SamePerson(const PLAYERDATA* a, const PLAYERDATA* b) {
  return a && b && static_cast<uint16_t>(a->word28) == static_cast<uint16_t>(b->word28);
}
}  // namespace game_type_types_local

// Returns the group's code if the players on the floor are exactly that listed duo or trio, 0 if
// they are not, and -1 if the question cannot be answered (no side, a bad size, or an empty slot).
int32_t ScriptBind_LegendsCode(const TEAMDATA* side, int32_t home, int32_t rung, int32_t size) {
  if (!side || (size != 2 && size != 3)) return -1;
  // The home group always starts at slot 0, while the away group moves on by one group per rung:
  // rung 4 of a trio ladder reads slots 12 to 14.
  const int32_t first = home ? 0 : size * rung;
  // Keeps the group within the 20 slots. Rung 5 of a trio ladder ends at 18 and passes; rung 6
  // would end at 21 and is refused.
  if (first < 0 || first + size > 20) return -1;
  // One player of the group carries its code: the roster's first player at home, and for the away
  // side the second of a pair or the first of a trio.
  const PLAYERDATA* carrier = home ? RosterRecord_GetFirstPlayer(side)
                                   : side->players[size == 2 ? first + 1 : first].get();
  if (!carrier) return -1;
  // Both codes share word320: the lowest byte is the duo code and the next byte the trio code.
  const int32_t code = size == 2 ? static_cast<int32_t>(carrier->word320 & 0xFF)
                                 : static_cast<int32_t>((carrier->word320 >> 8) & 0xFF);
  // Must run before the table lookup, as it keeps the code inside the rows that exist.
  if (code < 1 || code > (size == 2 ? 15 : 12)) return 0;
  const int32_t* ids = size == 2 ? SCRIPT_LEGENDS_DUOS[code] : SCRIPT_LEGENDS_TRIOS[code];
  bool found[3] = {false, false, false};
  for (int32_t k = 0; k < size; ++k) {
    const PLAYERDATA* player = side->players[first + k].get();
    if (!player) return -1;
    // Each player is compared with every id of the row, so the order on the floor does not matter.
    // Duo code 1 needs 2647 and 2648 in either slot.
    for (int32_t i = 0; ids[i]; ++i)
      if (GTTL::SamePerson(RosterData_FindPlayerById(ids[i]), player)) found[i] = true;
  }
  for (int32_t i = 0; i < size; ++i)
    if (!found[i]) return 0;
  return code;
}

// Sets just these three entries and leaves the rest of the structure as the caller had it.
void ScriptBind_FillGameTypeGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  calls->type8 = &GTTL::RecordNode;
  calls->type10 = &GTTL::RecordNode;
  calls->v2_type188 = &ScriptBind_GetGameNamespace;
}

// Takes V1 type numbers only; null tells the caller that the type has no table here.
const SCRIPT_FIELD_ROW* ScriptBind_FindGameTypeTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_GAME_SWITCHES: return Script_TableRows(GTTL::kSwitches, count);
    case SCRIPT_TYPE_OVERLAY_STATE: return Script_TableRows(GTTL::kOverlayState, count);
    case SCRIPT_TYPE_GAME_EVENT: return Script_TableRows(GTTL::kGameEvent, count);
    case SCRIPT_TYPE_CLUTCH: return Script_TableRows(GTTL::kClutch, count);
    default: return nullptr;
  }
}

// The counterpart for registry B's own types. Its numbers follow the V2 numbering, so a type
// number must not be passed to the other finder.
const SCRIPT_FIELD_ROW* ScriptBind_GetGameTypeRowsV2(uint32_t v2_type, int32_t* count) {
  switch (v2_type) {
    case SCRIPT_TYPE_GAME_TYPE: return Script_TableRows(GTTL::kGameType, count);
    case SCRIPT_TYPE_LADDER_BATTLE: return Script_TableRows(GTTL::kLadder, count);
    case SCRIPT_TYPE_STREET_GAME: return Script_TableRows(GTTL::kStreet, count);
    case SCRIPT_TYPE_HORSE: return Script_TableRows(GTTL::kHorse, count);
    case SCRIPT_TYPE_GAME_TYPE_WIN: return Script_TableRows(GTTL::kWin, count);
    case SCRIPT_TYPE_GAME_TYPE_SIDE: return Script_TableRows(GTTL::kSide, count);
    case SCRIPT_TYPE_GAME_TYPE_PLAYER: return Script_TableRows(GTTL::kGameTypePlayer, count);
    case SCRIPT_TYPE_HORSE_PLAYER: return Script_TableRows(GTTL::kHorsePlayer, count);
    default: return nullptr;
  }
}
