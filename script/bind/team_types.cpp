/*
 * Answers the script rows about a club: profile, score, fouls, runs, rivalry, players and game
 * situation. ScriptBind_FindTeamTypeRows turns a type number into a table of rows; many rows of
 * the club's own table only hand the club on under a facet type, whose table then holds the
 * readings. A reading takes the club from the value, finds its side with ScriptBind_TeamSide where
 * it needs one, and asks the rules, the stats or the event services. Returning 0 means the row has
 * no value. The argument byte picks the stat scope for points and leaders. No state is kept here
 * beyond the constant tables.
 */
#include "script/bind/stat_query_builders.h"
#include "script/bind/team_types.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <utility>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/schedule/schedule.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "script/bind/event_reads.h"
#include "script/bind/script_types.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/team_standings.h"
#include "stats/value/stat_value.h"

namespace team_types_local {

// Null for a null value as well as for one without a club, so one test in the caller covers both.
const TEAMDATA* Club(const SCRIPT_VALUE* object) {
  return object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
}
// ScriptBind_TeamSide gives 1 for whatever is not the home team, so a null club or a club outside
// the match gets the home team as its opponent.
const TEAMDATA* OpponentOf(const TEAMDATA* club) {
  return ScriptBind_TeamSide(club) ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
}
// A club that is not the home team, null included, reads the record of side 1.
const TEAM_GAME_RECORD* SideRecord(const TEAMDATA* club) { return Player_GetTeamGameRecord(ScriptBind_TeamSide(club)); }
const RULES_COURT_SIDE* CourtSide(const TEAMDATA* club) {
  const TEAM_GAME_RECORD* record = SideRecord(club);
  return record ? record->court_side : nullptr;
}
// Drops the fraction toward zero (-2.7 gives -2). Converting NaN or a number outside the int32
// range is undefined in C++, so NaN becomes 0 and the ends are clamped first. The comparison is
// made in double because float cannot hold 2147483647 exactly.
int32_t Truncated(float number) {
  if (!(number == number)) return 0;
  const double t = std::trunc(static_cast<double>(number));
  if (t >= 2147483647.0) return 0x7fffffff;
  if (t <= -2147483648.0) return static_cast<int32_t>(0x80000000u);
  return static_cast<int32_t>(t);
}
// The on-court actors of the side: the record's list along the teammates.
template <typename F>
void ForEachOnCourt(const TEAMDATA* club, F&& f) {
  const TEAM_GAME_RECORD* record = SideRecord(club);
  for (const GAME_ACTOR* a = record ? record->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) f(a);
}
// The setting or the shipped 5 without a rules state.
int32_t TeamFoulLimit(bool penalty) {
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  if (!s) return 5;
  return penalty ? s->penalty_foul_limit : s->team_foul_limit;
}
int32_t FoulOutCount() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? static_cast<int32_t>(type->rules.words[1]) : 0;
}

// Facet: the whole club value; the dispatcher stamps the facet type.
int32_t Facet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}
// The same copy as Facet for object rows, whose handlers take no argument byte.
int32_t FacetObject(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}
// The club pointer under another type; fails for a null club.
int32_t Retyped(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  return Script_SetPointerValue(result, club, 0);
}
// Fills a row that exists in a table but has no value for any club.
int32_t AlwaysFails(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE*) { return 0; }

// ----------------------------------------------------------- the club (106)

int32_t Fatigue(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  float sum = 0.0f;
  int32_t n = 0;
  // Takes the mean energy of the side's on-court players and grades it: energies 0.5, 0.5, 0.6,
  // 0.6 and 0.7 give 2.9 / 5 = 0.58, which is level 2.
  ForEachOnCourt(Club(object), [&](const GAME_ACTOR* a) {
    // Both halves of the comma expression hang on the test, so an actor without a game state
    // enters neither the sum nor the count and does not pull the mean down.
    if (const PLAYER_GAME_STATE* s = Player_GetActorGameState(a)) sum += s->energy, ++n;
  });
  // No on-court actor leaves the mean undefined: level 0.
  return Script_SetIntValue(result, n ? ScriptBind_FatigueLevel(sum / static_cast<float>(n)) : 0, 0);
}

int32_t UserControlled(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  // User sides are numbered one above ScriptBind_TeamSide: 1 is the home side and 2 the away side.
  // One match among the ten slots is enough, and the loop stops there.
  const int32_t wanted = ScriptBind_TeamSide(Club(object)) ? 2 : 1;
  int32_t found = 0;
  for (int32_t slot = 0; slot < 10 && !found; ++slot) found = GameMode_GetUserSide(slot) == wanted;
  return Script_SetBoolValue(result, found, 0);
}

int32_t Opponent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetPointerValue(result, OpponentOf(Club(object)), 0);
}

// Row 27: the current scheduled game with the club (an in-match copy as
// its side's next-match team) and the club's opponent in the game.
int32_t ScheduledPair(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  // An in-match copy stands for its side's league team; any other team is
  // itself (a roster team is not the away side).
  const TEAMDATA* club = Club(object);
  // Both tests compare pointers, so a league team with the same id as an in-match copy stays
  // itself. The leading club test keeps a null club from matching a match team that is null.
  const TEAMDATA* team = club && club == Player_GetHomeGameTeam()   ? GameMode_GetHomeTeam()
                         : club && club == Player_GetAwayGameTeam() ? GameMode_GetAwayTeam()
                                                                    : club;
  return Script_SetPairValue(result, RosterData_GetCurrentScheduledGame(), team, nullptr, 0);
}

int32_t GroupWord(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // Takes the bits from 26 upward, with the 26 bits below them shifted out.
  return Script_SetIntValue(result, static_cast<int32_t>(club->word496 >> 26), 0);
}

// The club under the rivalry type; only from the club type itself.
int32_t RivalryFacet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result || object->type != SCRIPT_TYPE_TEAM) return 0;
  // A null club is not refused here; the rows in kRivalry fail on it themselves.
  return Script_SetPointerValue(result, Club(object), 0);
}

// ------------------------------------------------------------ profile (96)

int32_t StaffId(const COACHDATA* staff) { return RosterRecord_ReadField(staff, COACHDATA_STAFF_ID); }

// One template serves the profile rows except 7, which kProfile gives to TimeoutCallerFacet
// because it hands on a value instead of a number. Row 13 is the default case.
template <int32_t ROW>
int32_t Profile(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // May be null. Rows 4-6 are the ones that need it and fail without it; the others still answer.
  const RULES_COURT_SIDE* side = CourtSide(club);
  switch (ROW) {
    case 0: return Script_SetIntValue(result, club->team_id, 0);
    case 1:
    case 2: {
      // Row 1 reads staff slot 0 and row 2 slot 5; an empty slot means no value.
      const COACHDATA* staff = club->staff[ROW == 1 ? 0 : 5].get();
      return staff ? Script_SetIntValue(result, StaffId(staff), 0) : 0;
    }
    case 3: {
      const STADIUMDATA* arena = club->arena.get();
      return arena ? Script_SetIntValue(result, RosterData_GetStadiumVenueId(arena), 0) : 0;
    }
    // The total of the two kinds that rows 5 and 6 give singly.
    case 4: return side ? Script_SetIntValue(result, side->timeouts[0] + side->timeouts[1], 0) : 0;
    case 5: return side ? Script_SetIntValue(result, side->timeouts[0], 0) : 0;
    case 6: return side ? Script_SetIntValue(result, side->timeouts[1], 0) : 0;
    case 8: {
      // Counts the side's on-court players whose stat 77 is not zero, the same test that rows
      // 12-16 of Players put to the roster.
      int32_t n = 0;
      ForEachOnCourt(club, [&](const GAME_ACTOR* a) {
        const PLAYERDATA* p = Player_GetMatchPlayerOf(a);
        if (p && Stats_GetPlayerValue(p, 77, 0, 0) != 0.0f) ++n;
      });
      return Script_SetIntValue(result, n, 0);
    }
    case 9: return Script_SetIntValue(result, static_cast<int32_t>((club->word756 >> 23) & 15u), 0);
    case 10: {
      const int32_t division = static_cast<int32_t>((club->word756 >> 23) & 15u);
      // The four-bit field can hold 0 to 15 but only 0-5 have an answer here: 2 gives true, 4
      // gives false and 7 gives no value. Row 9 hands out the raw field without this limit.
      if (division > 5) return 0;
      return Script_SetBoolValue(result, division <= 2, 0);
    }
    // Also 1 for a club that is on neither side.
    case 11: return Script_SetIntValue(result, ScriptBind_TeamSide(club), 0);
    case 12: return Script_SetIntValue(result, 1, 0);
    default: {
      // Mean age over the whole roster, kept as a fraction: ages 22, 25 and 27 give 74 / 3, about
      // 24.67.
      int32_t sum = 0, n = 0;
      for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(club); p; p = RosterRecord_GetNextPlayer(club, p))
        sum += RosterRecord_GetAge(p), ++n;
      // An empty roster has no mean; leaving here avoids dividing by zero.
      if (!n) return 0;
      return Script_SetFloatValue(result, 0, static_cast<float>(sum) / static_cast<float>(n));
    }
  }
}
// Row 7: the club under the timeout-caller facet.
int32_t TimeoutCallerFacet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!Club(object)) return 0;
  return Script_CopyValueWithType(result, object, 0);
}

// The timeout caller's row: the kind the rules stored for the timeout
// they called (0 short, 1 full); 2 (neither applied) has no value.
int32_t TimeoutKind(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  // Reads the rules' flow alone. The value passed in is not looked at, so the answer is the same
  // whichever club the facet was made from.
  const RULES_GAME_FLOW* flow = Rules_GetGameFlow();
  if (!flow || !result || flow->timeout_kind == 2) return 0;
  return Script_SetIntValue(result, flow->timeout_kind, 0);
}

// ------------------------------------------------------------- score (97)

int32_t Margin(const TEAMDATA* club, uint8_t argument) {
  // Each side's points are cut to whole numbers before subtracting, so the margin agrees with the
  // two scores that row 0 shows: 54 to 49 gives 5. An argument without a scope makes both sides 0
  // and so the margin 0.
  return Truncated(ScriptBind_TeamPointsInScope(club, argument)) -
         Truncated(ScriptBind_TeamPointsInScope(OpponentOf(club), argument));
}
template <int32_t ROW>
int32_t Score(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // Row 0 is the club's points, row 1 its margin and row 2 the same margin with the sign turned,
  // so a club trailing by 5 gets -5 and 5.
  if (ROW == 0) return Script_SetIntValue(result, Truncated(ScriptBind_TeamPointsInScope(club, argument)), 0);
  return Script_SetIntValue(result, ROW == 1 ? Margin(club, argument) : -Margin(club, argument), 0);
}

// The current possession's record; false without a current possession.
bool CurrentStanding(SCRIPT_POSSESSION_STANDING* out) {
  // A false return covers a missing service, a negative possession number and a failed lookup; out
  // should be used only after true.
  const auto standing = event_reads::S().possession_standing;
  const int32_t possession = event_reads::CurrentPossession();
  return possession >= 0 && standing && standing(possession, out);
}
// Stamp k (0..3) of a side in the record.
float StampOf(const SCRIPT_POSSESSION_STANDING& r, int32_t side, int32_t k) {
  // These numbers are the stamp values in kStampRows, so the two must change together.
  switch (k) {
    case 0: return r.fell_behind[side];
    case 1: return r.lost_lead[side];
    case 2: return r.ten_up_start[side];
    default: return r.last_ten[side];
  }
}
// Rows 3-12 read the record: the larger of the largest lead and the
// current margin, then the whole seconds from one stamp (of the club's side
// or the other, 0 while unset) to the event clock; rows 11 and 12 time the
// fourth stamp only while the third is set.
struct STAMP_ROW {
  // Names the stamp a row times: whether it belongs to the other side, and its number in StampOf.
  bool other_side;
  int32_t stamp;
};
// Entry i serves row i + 5. Row 5 is {true, 0}, the time since the other side fell behind; row 7
// is {false, 0}, the same stamp for the club itself; row 12 is the last entry, {true, 3}.
constexpr STAMP_ROW kStampRows[8] = {{true, 0}, {false, 1}, {false, 0}, {true, 1},
                                     {false, 2}, {true, 2}, {false, 3}, {true, 3}};
template <int32_t ROW>
int32_t Standing(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  SCRIPT_POSSESSION_STANDING r{};
  if (!club || !result || !CurrentStanding(&r)) return 0;
  const int32_t own = ScriptBind_TeamSide(club), other = 1 - own;
  // Taking in the current margin keeps the answer from falling below the lead held now: a recorded
  // 8 with a margin of 10 gives 10.
  if (ROW == 3) return Script_SetIntValue(result, std::max(r.largest_lead[own], Margin(club, argument)), 0);
  // The other side's largest lead, so the club's margin is negated to see it from there: a margin
  // of -6 counts as a lead of 6.
  if (ROW == 4) return Script_SetIntValue(result, std::max(r.largest_lead[other], -Margin(club, argument)), 0);
  // Rows 3 and 4 have returned by now, so for rows 5-12 the index runs from 0 to 7.
  const STAMP_ROW row = kStampRows[ROW - 5];
  const int32_t side = row.other_side ? other : own;
  const float stamp = StampOf(r, side, row.stamp);
  // -1 marks an unset stamp. For rows 11 and 12 an unset third stamp means no value at all, while
  // a set third with an unset fourth falls through to the 0 below. This test must therefore come
  // first.
  if (row.stamp == 3 && StampOf(r, side, 2) == -1.0f) return 0;
  if (stamp == -1.0f) return Script_SetIntValue(result, 0, 0);
  // With the event clock at 431.8 and a stamp of 400.5 the row gives 31.
  return Script_SetIntValue(result, Truncated(event_reads::Now() - stamp), 0);
}

// Crowd momentum (688; its rows answer only as registry B's 697): the
// side's two momentum values; no value for a club of neither side.
constexpr uint32_t kCrowdMomentumB = 697;
template <int32_t WHICH>
int32_t CrowdMomentum(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  const auto momentum = event_reads::S().Crowd_GetSideMomentum;
  if (!club || !result || object->type != kCrowdMomentumB || !momentum) return 0;
  // Compares pointers rather than calling ScriptBind_TeamSide, which would count a club of neither
  // side as side 1 and give it the away side's momentum.
  const int32_t side = club == Player_GetHomeGameTeam() ? 0 : club == Player_GetAwayGameTeam() ? 1 : -1;
  if (side < 0) return 0;
  return Script_SetFloatValue(result, 0, momentum(side, WHICH));
}

// Game point (99) row 0, in play types 4 and 5 only: the basket in play
// would reach the target score with the winning margin.
int32_t GamePoint(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  const int32_t play_type = GameMode_GetPlayType();
  if (!club || !result || (play_type != 4 && play_type != 5)) return 0;
  const int32_t value = Rules_GetShotPoints();
  const int32_t points = Truncated(ScriptBind_TeamPointsInScope(club, argument));
  // Both conditions must hold. With a target of 21, a winning margin of 2 and a basket worth 2, a
  // club at 19 to 18 reaches 21 and leads by 3, so true; at 19 to 20 it would reach 21 but lead by
  // only 1, so false.
  return Script_SetBoolValue(result,
                             points + value >= GameMode_GetTargetScore() &&
                                 Margin(club, argument) + value >= GameMode_GetWinningMargin(),
                             0);
}

// Row 13: no actor in the referees' list, the kind list after the bench's.
int32_t NoReferees(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return result ? Script_SetBoolValue(result, Actor_GetKindHead(ACTOR_KIND_REFEREE) == nullptr, 0) : 0;
}

// ------------------------------------------------------------- fouls (98)

int32_t FoulsToLimit(const RULES_COURT_SIDE& side) { return TeamFoulLimit(false) - side.period_fouls; }
// Measures against the penalty limit, where FoulsToLimit uses the team foul limit; the two can
// differ, and row 2 of Fouls relies on both.
int32_t FoulsToBonus(const RULES_COURT_SIDE& side) {
  return ScriptBind_FoulsToBonus(TeamFoulLimit(true), side.period_fouls, side.late_fouls, Rules_GetGameClock());
}

// Counts the roster players whose stat 17 has reached a threshold that rises from half the
// foul-out count as the game goes on, but stays at least one below that count.
int32_t PlayersInFoulTrouble(const TEAMDATA* club) {
  const int32_t out = FoulOutCount();
  int32_t period = 1;
  float clock = 0.0f;
  Rules_GetPeriodAndClock(&period, &clock);
  const float length = Rules_GetPeriodLength();
  // The share is the earlier periods plus the clock over four period lengths. A period length of 0
  // gives share 0 instead of a division by zero, and the lower bound of a half then applies.
  const float share = length > 0.0f ? (static_cast<float>(period - 1) * length + clock) / (4.0f * length) : 0.0f;
  // With 6 fouls to go out, 720-second periods, period 3 and a clock of 360, the share is 1800 /
  // 2880 = 0.625, and 6 * 0.625 = 3.75 gives a threshold of 3.
  int32_t threshold = Truncated(static_cast<float>(out) * std::max(0.5f, share));
  // From a share of 1 on, as in a fifth period, the product would be 6 or more; the cut to 5 keeps
  // players who are one foul from going out in the count.
  if (threshold > out - 1) threshold = out - 1;
  int32_t n = 0;
  // Walks the whole roster, so players on the bench count as well.
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(club); p; p = RosterRecord_GetNextPlayer(club, p))
    if (Truncated(Stats_GetPlayerValue(p, 17, 0, 0)) >= threshold) ++n;
  return n;
}

template <int32_t ROW>
int32_t Fouls(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  // Answered before the court side is fetched, since the roster count does not need it and should
  // not fail for want of it.
  if (ROW == 3) return Script_SetIntValue(result, PlayersInFoulTrouble(club), 0);
  const RULES_COURT_SIDE* side = CourtSide(club);
  if (!side) return 0;
  if (ROW == 0) return Script_SetIntValue(result, FoulsToLimit(*side), 0);
  const int32_t bonus = FoulsToBonus(*side);
  if (ROW == 1) return Script_SetIntValue(result, bonus, 0);
  const int32_t limit = FoulsToLimit(*side);
  // The bonus is tested first and so outranks the team limit. With a team limit of 4, a penalty
  // limit of 6 and plenty of clock, 4 fouls give limit 0 and bonus 2, state 1; 5 fouls give state
  // 2; 6 give bonus 0, state 3; 7 give state 4.
  const int32_t state = bonus < 0 ? 4 : bonus == 0 ? 3 : limit < 0 ? 2 : limit == 0 ? 1 : 0;
  return Script_SetIntValue(result, state, 0);
}

// ----------------------------------------------- possession counts (94)

// The events of the kind in the current possession, whoever made them.
template <int32_t KIND>
int32_t PossessionCount(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  // The club must be there but does not filter the count.
  if (!Club(object) || !result) return 0;
  const auto& s = event_reads::S();
  int32_t n = 0;
  // Starts at the possession's first event of the kind and steps to newer ones. With no service or
  // no such event the loop does not run and the row gives 0 rather than failing.
  for (const void* node = s.Replay_FindFirstEventInPossession ? s.Replay_FindFirstEventInPossession(KIND) : nullptr;
       node; node = event_reads::NewerIn(node, KIND))
    ++n;
  return Script_SetIntValue(result, n, 0);
}

// -------------------------------------------------------------- runs (107)

// The side's run values: entry k is its points while the opponent scored
// k. The best run is the first largest entry of at least 8 and at least
// its index; with none, 0 points at index 0 and entry 0's start time.
template <int32_t ROW>
int32_t Runs(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  const int32_t side = ScriptBind_TeamSide(club);
  const int32_t* values = Rules_GetScoringRunValues(side);
  const float* times = Rules_GetScoringRunStartTimes(side);
  if (!values || !times) return 0;
  // Rows 2 and 4 read entry 0 as it stands, points and start time, without the minimum of 8 that
  // the best run must meet.
  if (ROW == 2) return Script_SetIntValue(result, values[0], 0);
  if (ROW == 4) return Script_SetIntValue(result, Truncated(times[0]), 0);
  int32_t best = -1;
  // The strict comparison keeps the earliest of equal entries: 9, 12, 12 picks index 1, so row 0
  // gives 12 and row 1 gives 1. The test against k refuses a run the opponent has outscored, such
  // as 8 points against 9.
  for (int32_t k = 0; k < RULES_SCORING_RUN_VALUES; ++k)
    if (values[k] >= 8 && values[k] >= k && (best < 0 || values[k] > values[best])) best = k;
  // Turns "none found" into index 0, so that rows 1 and 3 can use it without reading before the
  // arrays.
  const int32_t at = best < 0 ? 0 : best;
  if (ROW == 0) return Script_SetIntValue(result, best < 0 ? 0 : values[at], 0);
  if (ROW == 1) return Script_SetIntValue(result, at, 0);
  return Script_SetIntValue(result, Truncated(times[at]), 0);
}

// ----------------------------------------------------------- rivalry (101)

uint8_t RivalryByte(const TEAMDATA* team) { return team->bytes480[3]; }
// Looks one way only, from a to the team it refers to, which is why Rivalry asks in both
// directions. It compares addresses, so a copy of the rival team would not match.
bool RivalOf(const TEAMDATA* a, const TEAMDATA* b) {
  return reinterpret_cast<const TEAMDATA*>(a->reference484.get()) == b;
}

// T is the next match's team with the club's id, O the other team.
template <int32_t ROW>
int32_t Rivalry(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result || object->type != SCRIPT_TYPE_TEAM_RIVALRY) return 0;
  // Reads the club's own byte, so it is answered before the next match's teams are needed and
  // works without them.
  if (ROW == 4) return Script_SetBoolValue(result, RivalryByte(club) == 5, 0);
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  if (!home || !away) return 0;
  // Matched by id rather than by pointer, so an in-match copy of a team still finds its league
  // team. A club in neither place has no value for rows 0-3.
  const TEAMDATA* t = home->team_id == club->team_id ? home : away->team_id == club->team_id ? away : nullptr;
  if (!t) return 0;
  const TEAMDATA* o = t == home ? away : home;
  const bool rivals = RivalOf(t, o) || RivalOf(o, t);
  switch (ROW) {
    // A rivalry counts as strong as its weaker side: bytes 4 and 2 give 2. Teams that are not
    // rivals give 0 here, but no value in row 2.
    case 0: return Script_SetIntValue(result, rivals ? std::min(RivalryByte(t), RivalryByte(o)) : 0, 0);
    case 1: return Script_SetIntValue(result, RivalryByte(t), 0);
    // True when the other team's byte is the lower one; equal bytes give false.
    case 2: return rivals ? Script_SetBoolValue(result, RivalryByte(o) < RivalryByte(t), 0) : 0;
    default: return Script_SetIntValue(result, t->byte135, 0);
  }
}

// ----------------------------------------------------------- players (108)

constexpr int32_t kLeaderStats[5] = {55, 18, 108, 15, 16};

// Rows 0-4 give the roster's leader in kLeaderStats[ROW], 5 the best performer, 6 the featured
// player, 7-11 the players by slot and 12-16 by position. Where a search finds nobody, a null
// player is handed to Script_SetObjectValue, whose return value becomes the row's.
template <int32_t ROW>
int32_t Players(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result) return 0;
  if (ROW == 5) {
    // The side's best player of the game; ties keep the earlier one.
    const auto score = event_reads::S().Presentation_GetPerformanceScore;
    // This row walks the match's player list for the side, not the club's roster as rows 0-4 do.
    const bool home = ScriptBind_TeamSide(club) == 0;
    const PLAYERDATA* best = nullptr;
    float high = 0.0f;
    for (const PLAYERDATA* p = home ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer(); p;
         p = home ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p)) {
      // Without the score service every player is skipped and the result is a null player.
      if (!Player_GetGameState(p) || !score) continue;
      const float v = score(p);
      // high starts at 0, so the test on best is what lets a first player with a negative score be
      // taken.
      if (!best || v > high) best = p, high = v;
    }
    return Script_SetObjectValue(result, best, 0);
  }
  if (ROW == 6) {
    // The player the possession's record features for the side on offence.
    SCRIPT_POSSESSION_STANDING r{};
    if (!CurrentStanding(&r)) return 0;
    // Entry 0 is the home side's player and entry 1 the away side's. The side on offence decides,
    // so both clubs get the same player.
    return Script_SetObjectValue(result, r.featured[r.offence_is_home ? 0 : 1], 0);
  }
  if (ROW <= 4) {
    // Ties go to the later player; an argument outside the selector
    // compares zeros, so the last player leads.
    const int32_t scope = ScriptBind_StatScopeOfArgument(argument);
    const PLAYERDATA* best = nullptr;
    float high = 0.0f;
    for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(club); p; p = RosterRecord_GetNextPlayer(club, p)) {
      // The scope is tested here so that a negative one does not reach the stats call.
      const float v = scope < 0 ? 0.0f : Stats_GetPlayerValue(p, kLeaderStats[ROW], scope, 0);
      if (!best || v >= high) best = p, high = v;
    }
    return Script_SetObjectValue(result, best, 0);
  }
  if (ROW >= 7 && ROW <= 11) {
    // Slots count from 1: row 7 asks for slot 1 and row 11 for slot 5.
    const GAME_ACTOR* a = Player_FindBySlot(SideRecord(club), ROW - 6);
    return Script_SetObjectValue(result, a ? Player_GetMatchPlayerOf(a) : nullptr, 0);
  }
  // Rows 12-16 stand for positions 0-4. The first roster player who has the position and a nonzero
  // stat 77 is taken, so roster order settles it when several fit.
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(club); p; p = RosterRecord_GetNextPlayer(club, p))
    if (RosterRecord_ReadField(p, PLAYERDATA_POSITION) == ROW - 12 && Stats_GetPlayerValue(p, 77, 0, 0) != 0.0f)
      return Script_SetObjectValue(result, p, 0);
  return Script_SetObjectValue(result, nullptr, 0);
}

// ------------------------------------------------------------------ tables

const std::array<SCRIPT_FIELD_ROW, 36> kTeam = [] {
  // The index is the row number that scripts use, so entries must keep their places. Rows 19 and
  // 20 are not assigned and stay unfilled; the array's 36th entry is the end row.
  auto r = Script_UnfilledRows<35>();
  r[0] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_PLAY, &Facet);
  // Retyped rows carry only the club pointer and fail for a null club; Facet rows copy the whole
  // value and leave that test to the readings behind them.
  r[1] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_PLAYERS, &Retyped);
  r[2] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_GAME_POINT, &Facet);
  r[3] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_FOULS, &Facet);
  r[4] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_POSSESSION_COUNTS, &Facet);
  r[5] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_PROFILE, &Facet);
  r[6] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_SCORE, &Facet);
  r[7] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_SHOTS, &Retyped);
  r[8] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_RUNS, &Retyped);
  r[9] = Script_ObjectRow(SCRIPT_TYPE_TEAM_CROWD_MOMENTUM, &FacetObject);
  r[10] = Script_ObjectRow(SCRIPT_TYPE_TEAM_RIVALRY, &RivalryFacet);
  r[11] = Script_ObjectRow(SCRIPT_TYPE_TEAM_STANDINGS, &ScriptBind_TeamStandingsValue);
  r[12] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_COACH_FLAG, &Facet);
  r[13] = Script_ObjectRow(1, &NoReferees);
  r[14] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_EMPTY_B, &Facet);
  r[15] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_EMPTY_A, &Facet);
  r[16] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_EMPTY_C, &Facet);
  r[17] = Script_ArgumentRow(1, &Fatigue);
  r[18] = Script_ArgumentRow(1, &UserControlled);
  r[21] = Script_ObjectRow(SCRIPT_TYPE_TEAM, &Opponent);
  r[22] = Script_ObjectRow(SCRIPT_TEAM_STATS, &Stats_MakeTeamStatsValue);
  r[23] = Script_ObjectRow(SCRIPT_TYPE_TEAM_SCOPE_QUERY, &ScriptBind_StartTeamScopeQuery);
  r[24] = Script_ObjectRow(SCRIPT_TYPE_TEAM_WINDOW_QUERY, &ScriptBind_StartTeamWindowQuery);
  r[25] = Script_ObjectRow(SCRIPT_TYPE_TEAM_RATINGS, &Script_GetObjectAsSecondWord);
  r[26] = Script_CastRow(67);
  r[27] = Script_ObjectRow(590, &ScheduledPair);
  r[28] = Script_CastRow(554);
  r[29] = Script_CastRow(565);
  r[30] = Script_CastRow(556);
  r[31] = Script_CastRow(558);
  r[32] = Script_CastRow(560);
  r[33] = Script_ArgumentRow(1, &GroupWord);
  r[34] = Script_CastRow(661);
  return r;
}();

// Positions must match the ROW numbers in Profile. The whole-number and yes/no rows carry type 1,
// while the last, the mean age, is a float and carries type 0.
const std::array<SCRIPT_FIELD_ROW, 15> kProfile = {
    Script_ArgumentRow(1, &Profile<0>),  Script_ArgumentRow(1, &Profile<1>),
    Script_ArgumentRow(1, &Profile<2>),  Script_ArgumentRow(1, &Profile<3>),
    Script_ArgumentRow(1, &Profile<4>),  Script_ArgumentRow(1, &Profile<5>),
    Script_ArgumentRow(1, &Profile<6>),  Script_ObjectRow(SCRIPT_TYPE_TEAM_TIMEOUT_CALLER, &TimeoutCallerFacet),
    Script_ArgumentRow(1, &Profile<8>),  Script_ArgumentRow(1, &Profile<9>),
    Script_ArgumentRow(1, &Profile<10>), Script_ArgumentRow(1, &Profile<11>),
    Script_ArgumentRow(1, &Profile<12>), Script_ArgumentRow(0, &Profile<13>),
    SCRIPT_FIELD_ROW{}};

// Fourteen rows are made and 0-12 assigned, so row 13 stays unfilled. From row 3 on, the template
// number must equal the index, because Standing derives its stamp from it.
const std::array<SCRIPT_FIELD_ROW, 15> kScore = [] {
  auto r = Script_UnfilledRows<14>();
  r[0] = Script_ArgumentRow(1, &Score<0>);
  r[1] = Script_ArgumentRow(1, &Score<1>);
  r[2] = Script_ArgumentRow(1, &Score<2>);
  r[3] = Script_ArgumentRow(1, &Standing<3>);
  r[4] = Script_ArgumentRow(1, &Standing<4>);
  r[5] = Script_ArgumentRow(1, &Standing<5>);
  r[6] = Script_ArgumentRow(1, &Standing<6>);
  r[7] = Script_ArgumentRow(1, &Standing<7>);
  r[8] = Script_ArgumentRow(1, &Standing<8>);
  r[9] = Script_ArgumentRow(1, &Standing<9>);
  r[10] = Script_ArgumentRow(1, &Standing<10>);
  r[11] = Script_ArgumentRow(1, &Standing<11>);
  r[12] = Script_ArgumentRow(1, &Standing<12>);
  return r;
}();

// Row 4 keeps its place in the numbering but has no value.
const std::array<SCRIPT_FIELD_ROW, 6> kFouls = {Script_ArgumentRow(1, &Fouls<0>), Script_ArgumentRow(1, &Fouls<1>),
                                                Script_ArgumentRow(1, &Fouls<2>), Script_ArgumentRow(1, &Fouls<3>),
                                                Script_ArgumentRow(1, &AlwaysFails), SCRIPT_FIELD_ROW{}};

// Makes one row per index, with Players compiled for that number, and adds the end row. The 17
// asked for below cover rows 0-16, the full range Players handles.
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> PlayerRows(std::index_sequence<I...>) {
  return {Script_ArgumentRow(SCRIPT_TYPE_PLAYER, &Players<static_cast<int32_t>(I)>)..., SCRIPT_FIELD_ROW{}};
}
const auto kPlayers = PlayerRows(std::make_index_sequence<17>());

const std::array<SCRIPT_FIELD_ROW, 4> kPossessionCounts = {
    Script_ArgumentRow(1, &PossessionCount<DIRECTOR_EVENT_SHOOT>),
    Script_ArgumentRow(1, &PossessionCount<DIRECTOR_EVENT_BLOCK>),
    Script_ArgumentRow(1, &PossessionCount<DIRECTOR_EVENT_OFFENSE_REBOUND>), SCRIPT_FIELD_ROW{}};

const std::array<SCRIPT_FIELD_ROW, 6> kRuns = {Script_ArgumentRow(1, &Runs<0>), Script_ArgumentRow(1, &Runs<1>),
                                               Script_ArgumentRow(1, &Runs<2>), Script_ArgumentRow(1, &Runs<3>),
                                               Script_ArgumentRow(1, &Runs<4>), SCRIPT_FIELD_ROW{}};

const std::array<SCRIPT_FIELD_ROW, 6> kRivalry = {
    Script_ObjectRow(1, &Rivalry<0>), Script_ObjectRow(1, &Rivalry<1>), Script_ObjectRow(1, &Rivalry<2>),
    Script_ObjectRow(1, &Rivalry<3>), Script_ObjectRow(1, &Rivalry<4>), SCRIPT_FIELD_ROW{}};

// The coach-flag facet's one row retypes the club to its value type.
const std::array<SCRIPT_FIELD_ROW, 2> kCoachFlag = {Script_ArgumentRow(SCRIPT_TYPE_TEAM_COACH_FLAG_VALUE, &Facet),
                                                    SCRIPT_FIELD_ROW{}};
// The second row is present but unfilled; only row 0 is answered.
const std::array<SCRIPT_FIELD_ROW, 3> kGamePoint = {Script_ArgumentRow(1, &GamePoint), Script_UnfilledRow(),
                                                    SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 3> kCrowdMomentum = {Script_ArgumentRow(0, &CrowdMomentum<0>),
                                                        Script_ArgumentRow(0, &CrowdMomentum<1>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kTimeoutCaller = {Script_ObjectRow(1, &TimeoutKind), SCRIPT_FIELD_ROW{}};
// Shared by the three empty facet types, whose single row has no value.
const std::array<SCRIPT_FIELD_ROW, 2> kEmpty = {Script_ArgumentRow(1, &AlwaysFails), SCRIPT_FIELD_ROW{}};

}  // namespace team_types_local
namespace TTL = team_types_local;

// Translates the script's argument into the stats scope. The numbers do not run in step (3 gives
// 5, 4 gives 1), and 1, 2, 8 and everything above 10 give -1, which callers must catch before
// asking for a stat.
int32_t ScriptBind_StatScopeOfArgument(uint8_t argument) {
  switch (argument) {
    case 0: return 0;
    case 3: return 5;
    case 4: return 1;
    case 5: return 2;
    case 6: return 3;
    case 7: return 4;
    case 9: return 7;
    case 10: return 8;
    default: return -1;
  }
}

// A null club or an argument without a scope counts as 0 points rather than an error, so Margin
// and GamePoint need no failure path for it.
float ScriptBind_TeamPointsInScope(const TEAMDATA* club, uint8_t argument) {
  const int32_t scope = ScriptBind_StatScopeOfArgument(argument);
  if (!club || scope < 0) return 0.0f;
  return Stats_GetTeamValue(club, 55, scope, 0);
}

// There is no answer for "neither side": a null club and a club outside the match both give 1.
// Code that must tell them apart has to compare with both match teams, as CrowdMomentum does.
int32_t ScriptBind_TeamSide(const TEAMDATA* club) { return club && club == Player_GetHomeGameTeam() ? 0 : 1; }

// The level rises as energy falls. The bounds are strict, so a mean of exactly 0.6f is level 1,
// not 2.
int32_t ScriptBind_FatigueLevel(float mean_energy) {
  if (mean_energy < 0.55f) return 3;
  if (mean_energy < 0.6f) return 2;
  if (mean_energy < 0.65f) return 1;
  return 0;
}

// Below 120 on the clock a second count applies, two late fouls, and whichever runs out first
// decides. With limit 5, 3 period fouls and 1 late foul, a clock of 90 gives min(2, 1) = 1, while
// a clock of 120 gives 2. The result goes negative once a limit is passed, which row 2 of Fouls
// reports as state 4.
int32_t ScriptBind_FoulsToBonus(int32_t limit, int32_t period_fouls, int32_t late_fouls, float clock) {
  const int32_t to_limit = limit - period_fouls;
  if (clock < 120.0f) return std::min(to_limit, 2 - late_fouls);
  return to_limit;
}

// Covers only the tables built here. Some types the club rows hand out, such as
// SCRIPT_TYPE_TEAM_STANDINGS, give null and have their own lookup. On null, count is left
// unwritten.
const SCRIPT_FIELD_ROW* ScriptBind_FindTeamTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_TEAM: return Script_TableRows(TTL::kTeam, count);
    case SCRIPT_TYPE_TEAM_PROFILE: return Script_TableRows(TTL::kProfile, count);
    case SCRIPT_TYPE_TEAM_SCORE: return Script_TableRows(TTL::kScore, count);
    case SCRIPT_TYPE_TEAM_FOULS: return Script_TableRows(TTL::kFouls, count);
    case SCRIPT_TYPE_TEAM_RUNS: return Script_TableRows(TTL::kRuns, count);
    case SCRIPT_TYPE_TEAM_RIVALRY: return Script_TableRows(TTL::kRivalry, count);
    case SCRIPT_TYPE_TEAM_POSSESSION_COUNTS: return Script_TableRows(TTL::kPossessionCounts, count);
    case SCRIPT_TYPE_TEAM_PLAYERS: return Script_TableRows(TTL::kPlayers, count);
    case SCRIPT_TYPE_TEAM_COACH_FLAG: return Script_TableRows(TTL::kCoachFlag, count);
    case SCRIPT_TYPE_TEAM_CROWD_MOMENTUM: return Script_TableRows(TTL::kCrowdMomentum, count);
    case SCRIPT_TYPE_TEAM_GAME_POINT: return Script_TableRows(TTL::kGamePoint, count);
    case SCRIPT_TYPE_TEAM_TIMEOUT_CALLER: return Script_TableRows(TTL::kTimeoutCaller, count);
    case SCRIPT_TYPE_TEAM_EMPTY_A:
    case SCRIPT_TYPE_TEAM_EMPTY_B:
    case SCRIPT_TYPE_TEAM_EMPTY_C: return Script_TableRows(TTL::kEmpty, count);
    default: return nullptr;
  }
}
