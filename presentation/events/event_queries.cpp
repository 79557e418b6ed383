/*
 * Answers questions about the match from the stored director events: who took part in a play, what
 * the score was at an event, which foul led to a free throw. Most queries take a node, find the
 * possession it lies in, look up the newest event of some id there and read one payload word as a
 * player or a number. The possession's opening record supplies the offence, the scores and the
 * featured players. Missing events, parts and words pass through the helpers as null or 0, so
 * queries can be chained without tests between them. The lineup snapshots are the only state kept
 * here.
 */
#include "presentation/events/event_queries.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/records/player_data.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_accessors.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/possession_info.h"
#include "presentation/replay/director_events.h"
#include "stats/value/stat_value.h"

namespace event_queries_local {

// Six feet in centimetres; compared as a square, so no root is taken.
constexpr float kFacedReach = 182.88f;
// The age on the event clock past which a shot event no longer counts as fresh in
// Presentation_GetCurrentShooter.
constexpr float kShooterAge = 0.5f;
// One constant serves both baskets because the shot's spot is mirrored first, which puts the
// attacked basket at positive z.
constexpr float kBasketZ = 1274.445f;
constexpr float kCentimetresPerFoot = 30.48f;
constexpr float kWinningFactor = 2.25f;
// The lowest finite float: a player without a game state loses to anyone with a real score, yet is
// still answered when nobody has one.
constexpr float kUnranked = -3.4028235e38f;
// The share of attempts a player must make for the shooting bonus, by
// attempts above the minimum.
constexpr float kMakeThresholds[10] = {0.85f, 0.8f, 0.75f, 0.75f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.62f};
// The skill ratings the best-rated player sums.
constexpr int32_t kSkillRatings[8] = {0, 1, 2, 3, 4, 5, 6, 7};
// A change of possession's reason word when a foul gave the ball.
constexpr uint32_t kChangeReasonFoul = 3;

// The first index is the side, 0 home and 1 away; the second is the court slot less one.
struct LINEUP {
  PLAYERDATA* players[2][5];
  float time[2];
};
LINEUP lineup1 = {};
LINEUP lineup2 = {};

PLAYERDATA* Row(uint32_t w) { return w ? static_cast<PLAYERDATA*>(Window_FromOffset(w)) : nullptr; }
PLAYERDATA* PlayerAt(const void* part, int32_t offset) { return Row(Presentation_GetWord(part, offset)); }

const void* PartA(const DIRECTOR_EVENT* e) { return e ? e->part[0] : nullptr; }
const void* PartB(const DIRECTOR_EVENT* e) { return e ? e->part[1] : nullptr; }

// Reinterprets the word's bits as a float. A null part reads as word 0 and so as 0.0.
float Float(const void* part, int32_t offset) {
  const uint32_t w = Presentation_GetWord(part, offset);
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

int32_t PossessionOf(const DIRECTOR_EVENT* node) { return Replay_GetPossessionOfEvent(node); }

// The newest event of the id in the node's possession.
const DIRECTOR_EVENT* InPossession(const DIRECTOR_EVENT* node, int32_t id) {
  // The search is bounded by the possession, not by the node, so the event found may be newer than
  // the node. A caller that cares about order has to compare times itself.
  return node ? Replay_FindLastEventOfPossession(id, PossessionOf(node)) : nullptr;
}
const DIRECTOR_EVENT* InPreviousPossession(const DIRECTOR_EVENT* node, int32_t id) {
  // Possession 0 has none before it, and a null node gives -1 as well; both answer null.
  const int32_t k = node ? PossessionOf(node) - 1 : -1;
  return k >= 0 ? Replay_FindLastEventOfPossession(id, k) : nullptr;
}

// The node itself when it has the id, else the newest older one.
const DIRECTOR_EVENT* FromNodeBack(const DIRECTOR_EVENT* node, int32_t id) {
  if (!node) return nullptr;
  return node->id == id ? node : Replay_FindOlderEvent(node, id);
}

constexpr auto SideOf = &Presentation_GetPlayerSide;
TEAMDATA* TeamOf(const PLAYERDATA* p) {
  const int32_t side = SideOf(p);
  return side >= 0 ? Presentation_GetSideTeam(side) : nullptr;
}
// A null team counts as home, and a team other than side 0's counts as away.
int32_t SideOfTeam(const TEAMDATA* team) { return team && team != Presentation_GetSideTeam(0) ? 1 : 0; }

const PRESENTATION_POSSESSION_INFO* RecordOf(const DIRECTOR_EVENT* node) {
  return node ? Presentation_GetPossessionInfo(PossessionOf(node)) : nullptr;
}
// The offence's side of the node's record; -1 when unknown.
int32_t OffenceSide(const PRESENTATION_POSSESSION_INFO* r) {
  // The record stores the side plus one, so 2 becomes side 1. Other values mean the offence is not
  // known.
  return r && (r->offence == 1u || r->offence == 2u) ? static_cast<int32_t>(r->offence) - 1 : -1;
}

// The foul of a trip whose side was fouled without the ball: the foul's
// change of possession (its reason a foul) opened a possession between the
// foul and the trip's own, so the foul lies two possessions before the trip.
const DIRECTOR_EVENT* FoulBeforeItsChange(const DIRECTOR_EVENT* trip) {
  // For a trip in possession 7 the foul and its change of possession are looked for in 5, since
  // the change opened 6 and the trip opened 7.
  const int32_t k = trip ? PossessionOf(trip) - 2 : -1;
  if (k < 0) return nullptr;
  const DIRECTOR_EVENT* change = Replay_FindLastEventOfPossession(DIRECTOR_EVENT_CHANGE_OF_POSSESSION, k);
  // Without this reason the change came from something else, and a foul found there would have
  // nothing to do with the trip.
  if (!change || Presentation_GetWord(PartB(change), 4) != kChangeReasonFoul) return nullptr;
  return Replay_FindLastEventOfPossession(DIRECTOR_EVENT_FOUL, k);
}

// The value of one throw of the trip, counted only when a foul that explains it can be found. The
// foul is looked for in the node's possession, then in the one before, then from the start of the
// trip, and last behind a change of possession. The throw itself must lie in the node's
// possession.
int32_t FreeThrowResult(const DIRECTOR_EVENT* node, int32_t id) {
  const DIRECTOR_EVENT* ft = InPossession(node, id);
  if (!ft) return 0;
  const DIRECTOR_EVENT* foul = InPossession(node, DIRECTOR_EVENT_FOUL);
  // Remembered before the fallbacks replace the foul, because the time test below applies only to
  // a foul of the node's own possession.
  const bool own = foul != nullptr;
  if (!foul) foul = InPreviousPossession(node, DIRECTOR_EVENT_FOUL);
  const DIRECTOR_EVENT* start = Replay_FindOlderEvent(ft, DIRECTOR_EVENT_FREE_THROW_START);
  if (!foul && start && PossessionOf(start) != PossessionOf(ft)) {
    // A possession opened between the throws of one trip (a substitution
    // at the line): the trip's foul is found from its start, or its later
    // throws would drop out of the score.
    foul = InPossession(start, DIRECTOR_EVENT_FOUL);
    if (!foul) foul = InPreviousPossession(start, DIRECTOR_EVENT_FOUL);
  }
  if (!foul) foul = FoulBeforeItsChange(start ? start : ft);
  if (!foul) return 0;
  // A foul stamped after the throw cannot have caused it: with the throw at 25.0 and the foul at
  // 30.0 the answer is 0.
  if (own && foul->game_time > ft->game_time) return 0;
  return static_cast<int32_t>(Presentation_GetWord(PartA(ft), 4));
}

// The score on the possession's opening record plus what the offence scored in that possession. An
// away score of 40 with a made shot worth 3 and one good throw gives 44. Points count for the
// whole possession, even those made after the node. A null node asks for the live score.
int32_t ScoreAt(const DIRECTOR_EVENT* node, int32_t side) {
  if (!node) return Presentation_GetSideScore(side);
  const PRESENTATION_POSSESSION_INFO* r = RecordOf(node);
  if (!r) return 0;
  int32_t score = side ? r->away.score : r->home.score;
  // Only the offence's points are added; the other side keeps the score of the record.
  if (OffenceSide(r) == side) {
    // Without a made shot the part is null and the word reads as 0, so nothing is added.
    score += static_cast<int32_t>(Presentation_GetWord(PartB(InPossession(node, DIRECTOR_EVENT_MADE_SHOT)), 0));
    score += Presentation_GetFreeThrowResult1(node) + Presentation_GetFreeThrowResult2(node) +
             Presentation_GetFreeThrowResult3(node);
  }
  return score;
}

const DIRECTOR_EVENT* Substitution(const DIRECTOR_EVENT* node, int32_t n) {
  if (!node) return nullptr;
  // Starts at the newest substitution of the node's possession, or at the newest older one when
  // that possession has none.
  const DIRECTOR_EVENT* e = InPossession(node, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  if (!e) e = Replay_FindOlderEvent(node, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  // Steps back within that event's possession: n of 0 is the newest, 1 the one before it. Asking
  // for more than there are ends at null.
  for (int32_t i = 0; i < n && e; ++i) e = Replay_FindOlderEventInPossession(e, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  return e;
}

constexpr int32_t kMoveIds[] = {DIRECTOR_EVENT_CROSSOVER_SINGLE_MOVE, DIRECTOR_EVENT_BACK_DOWN_START,
                                DIRECTOR_EVENT_DROP_STEP,            DIRECTOR_EVENT_FAKE_PASS,
                                DIRECTOR_EVENT_PRO_HOP,              DIRECTOR_EVENT_TURBO_PRO_HOP,
                                DIRECTOR_EVENT_PUMP_FAKE};
bool IsMove(int32_t id) {
  for (int32_t m : kMoveIds)
    if (m == id) return true;
  return false;
}
// From the node toward older: the first move met before a pass (and before
// the stop node, when one is given).
const DIRECTOR_EVENT* MoveFrom(const DIRECTOR_EVENT* from, const DIRECTOR_EVENT* stop) {
  // Bounds the walk by the size of the history, so it ends even if the links never reach null.
  int32_t steps = 0;
  for (const DIRECTOR_EVENT* n = from; n && n != stop && steps < REPLAY_HISTORY_NODES; n = n->older, ++steps) {
    // A pass hands the ball on, so a move older than it is not reported.
    if (n->id == DIRECTOR_EVENT_PASS) return nullptr;
    if (IsMove(n->id)) return n;
  }
  return nullptr;
}

// Walks a team's roster and keeps the player with the highest sum. The callable is given each
// player in turn and answers an integer; an empty roster or a null team gives null.
template <typename FN>
PLAYERDATA* BestOfRoster(const TEAMDATA* team, FN sum) {
  PLAYERDATA* best = nullptr;
  int32_t best_sum = 0;
  // At most 64 players are visited, which ends the walk whatever the roster links hold.
  int32_t guard = 0;
  for (PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p && guard < 64;
       p = RosterRecord_GetNextPlayer(team, p), ++guard) {
    const int32_t s = sum(p);
    // The first player is taken whatever his sum, so negative sums work too. The strict comparison
    // leaves a tie with the player met first.
    if (!best || s > best_sum) {
      best = p;
      best_sum = s;
    }
  }
  return best;
}

void Store(LINEUP& l, const TEAMDATA* team, GAME_ACTOR* const actors[5]) {
  const int32_t side = SideOfTeam(team);
  for (int32_t i = 0; i < 5; ++i) {
    const GAME_ACTOR* a = actors ? actors[i] : nullptr;
    // The kind must be tested before the cast, since only a player actor has a court slot and a
    // player row.
    const PLAYER_ACTOR* p = a && a->kind == ACTOR_KIND_PLAYER ? static_cast<const PLAYER_ACTOR*>(a) : nullptr;
    // Places each player by his court slot, not by his position in the array. A slot that no actor
    // claims keeps the player stored there earlier.
    if (p && p->court_slot >= 1 && p->court_slot <= 5) l.players[side][p->court_slot - 1] = p->player;
  }
}
void Read(const LINEUP& l, PLAYERDATA* out[5], const TEAMDATA* team) {
  if (!out) return;
  const int32_t side = SideOfTeam(team);
  for (int32_t i = 0; i < 5; ++i) out[i] = l.players[side][i];
}

}  // namespace event_queries_local

namespace EQL = event_queries_local;

// ------------------------------------------------- the node's possession

PLAYERDATA* Presentation_GetShotDefender(const DIRECTOR_EVENT* node) {
  // The defender is the second word of the shot's part 1; the first is the shooter.
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_SHOOT)), 4);
}
PLAYERDATA* Presentation_GetSubstitutionPlayerIn(const DIRECTOR_EVENT* node, int32_t n) {
  return EQL::PlayerAt(EQL::PartB(EQL::Substitution(node, n)), 0);
}
PLAYERDATA* Presentation_GetSubstitutionPlayerOut(const DIRECTOR_EVENT* node, int32_t n) {
  return EQL::PlayerAt(EQL::PartA(EQL::Substitution(node, n)), 0);
}
PLAYERDATA* Presentation_GetFouler(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartA(EQL::InPossession(node, DIRECTOR_EVENT_FOUL)), 0);
}
int32_t Presentation_GetFoulType(const DIRECTOR_EVENT* node) {
  const void* b = EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_FOUL));
  // The part is tested first because a missing one would read as 0 and could not be told from a
  // foul of type 0.
  return b ? static_cast<int32_t>(Presentation_GetWord(b, 20)) : PRESENTATION_QUERY_NONE;
}
int32_t Presentation_GetFoulSituation(const DIRECTOR_EVENT* node) {
  const void* b = EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_FOUL));
  return b ? static_cast<int32_t>(Presentation_GetWord(b, 24)) : PRESENTATION_QUERY_NONE;
}
PLAYERDATA* Presentation_GetTurnoverPlayer(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_TURNOVER)), 0);
}
PLAYERDATA* Presentation_GetScreener(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_PICK_COLLISION)), 0);
}

namespace event_queries_local {
// The later of the newest offensive and the newest defensive rebound. Each kind is looked for in
// the node's possession first, then among events older than the node.
const DIRECTOR_EVENT* Rebound(const DIRECTOR_EVENT* node) {
  const DIRECTOR_EVENT* off = InPossession(node, DIRECTOR_EVENT_OFFENSE_REBOUND);
  if (!off) off = FromNodeBack(node, DIRECTOR_EVENT_OFFENSE_REBOUND);
  const DIRECTOR_EVENT* def = InPossession(node, DIRECTOR_EVENT_DEFENSE_REBOUND);
  if (!def) def = FromNodeBack(node, DIRECTOR_EVENT_DEFENSE_REBOUND);
  if (!off) return def;
  if (!def) return off;
  // On equal times the defensive rebound is answered.
  return off->game_time > def->game_time ? off : def;
}
}  // namespace event_queries_local

PLAYERDATA* Presentation_GetReboundPlayer(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::Rebound(node)), 0);
}
PLAYERDATA* Presentation_GetReboundContester(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::Rebound(node)), 4);
}
PLAYERDATA* Presentation_GetSlapHandler(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_BALL_SLAPPED)), 4);
}
PLAYERDATA* Presentation_GetSlapper(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_BALL_SLAPPED)), 0);
}
PLAYERDATA* Presentation_GetBlocker(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartA(EQL::InPossession(node, DIRECTOR_EVENT_BLOCK)), 0);
}
PLAYERDATA* Presentation_GetStealer(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartA(EQL::InPossession(node, DIRECTOR_EVENT_STEAL)), 0);
}
PLAYERDATA* Presentation_GetPasser(const DIRECTOR_EVENT* node) {
  // Byte 32 is the ninth word of the pass's part; Presentation_GetEventSubject reads the same
  // place.
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_PASS)), 32);
}
PLAYERDATA* Presentation_GetPassReceiver(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_PASS)), 36);
}
PLAYERDATA* Presentation_GetInbounder(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_INBOUND)), 0);
}
PLAYERDATA* Presentation_GetInboundReceiver(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_INBOUND)), 4);
}
PLAYERDATA* Presentation_GetAssister(const DIRECTOR_EVENT* node) {
  return EQL::PlayerAt(EQL::PartA(EQL::InPossession(node, DIRECTOR_EVENT_ASSIST)), 0);
}
int32_t Presentation_GetFreeThrowCount(const DIRECTOR_EVENT* node) {
  const void* b = EQL::PartB(EQL::InPossession(node, DIRECTOR_EVENT_FREE_THROW_START));
  // No start event gives the query's none value, which keeps a missing trip apart from a stored
  // count of 0.
  return b ? static_cast<int32_t>(Presentation_GetWord(b, 4)) : PRESENTATION_QUERY_NONE;
}
int32_t Presentation_GetFreeThrowResult1(const DIRECTOR_EVENT* node) {
  return EQL::FreeThrowResult(node, DIRECTOR_EVENT_FT1);
}
int32_t Presentation_GetFreeThrowResult2(const DIRECTOR_EVENT* node) {
  return EQL::FreeThrowResult(node, DIRECTOR_EVENT_FT2);
}
int32_t Presentation_GetFreeThrowResult3(const DIRECTOR_EVENT* node) {
  return EQL::FreeThrowResult(node, DIRECTOR_EVENT_FT3);
}
int32_t Presentation_GetShotTypeOrChange(const DIRECTOR_EVENT* node) {
  // Only a shot start carries the shot category at part 1 + 4.
  if (!node || node->id != DIRECTOR_EVENT_SHOT_INITIATED) return 0;
  // A change of shot after the node, before the next possession opens, overrides the category
  // stored when the shot began.
  if (Replay_FindEventAfterUntil(node, DIRECTOR_EVENT_CHANGE_SHOT, DIRECTOR_EVENT_POSSESSION_INFO)) return 4;
  return static_cast<int32_t>(Presentation_GetWord(node->part[1], 4));
}

// ------------------------------------------------- the whole history

PLAYERDATA* Presentation_GetLastFreeThrowShooter() {
  return EQL::PlayerAt(EQL::PartB(Replay_FindEvent(DIRECTOR_EVENT_FREE_THROW_START)), 0);
}
PLAYERDATA* Presentation_GetLastInjuredPlayer() {
  return EQL::PlayerAt(EQL::PartA(Replay_FindEvent(DIRECTOR_EVENT_INJURY)), 0);
}
TEAMDATA* Presentation_GetLastSubstitutionTeam() {
  // The side comes from the player who leaves, the first word of part 0, so an event without him
  // names no team.
  const PLAYERDATA* out = EQL::PlayerAt(EQL::PartA(Replay_FindEvent(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION)), 0);
  if (!out) return nullptr;
  return Presentation_GetSideTeam(((out->word116 >> 10) & 3u) != 0u ? 1 : 0);
}

// ------------------------------------------------- the node's subject and score

PLAYERDATA* Presentation_GetEventSubject(const DIRECTOR_EVENT* node) {
  // Ids whose subject is the first word of part B, then of part A.
  static constexpr int32_t kPartB[] = {2,  6,  9,  10, 13, 15, 16, 21, 27, 28, 29, 32, 35, 36, 37, 38, 39, 47, 48, 49,
                                       59, 60, 61, 62, 70, 71, 73, 74, 75, 76, 80, 81, 82, 83, 84, 85, 86, 98, 99, 100};
  static constexpr int32_t kPartA[] = {7, 8, 11, 12, 14, 18, 42, 102, 103};
  if (!node) return nullptr;
  const int32_t id = node->id;
  // These two ids hold their player at other offsets, so they are settled before the lists are
  // searched.
  if (id == DIRECTOR_EVENT_MADE_SHOT) return EQL::PlayerAt(node->part[1], 4);
  if (id == DIRECTOR_EVENT_PASS) return EQL::PlayerAt(node->part[1], 32);
  // The ids are the same as those in Presentation_GetEventPlayer's lists, so an id added to one
  // has to be added to the other for both to agree.
  for (int32_t b : kPartB)
    if (b == id) return EQL::PlayerAt(node->part[1], 0);
  for (int32_t a : kPartA)
    if (a == id) return EQL::PlayerAt(node->part[0], 0);
  return nullptr;
}

const PRESENTATION_POSSESSION_INFO* Presentation_GetPossessionInfo(int32_t k) {
  const DIRECTOR_EVENT* opener = Replay_GetPossessionOpener(k);
  // The id is tested before the cast, because only this event's part 0 has the record's layout.
  // The pointer answered leads into the stored event and is not the caller's to free.
  if (!opener || opener->id != DIRECTOR_EVENT_POSSESSION_INFO) return nullptr;
  return static_cast<const PRESENTATION_POSSESSION_INFO*>(opener->part[0].get());
}

TEAMDATA* Presentation_GetOffenceTeamOf(const DIRECTOR_EVENT* node) {
  const int32_t side = EQL::OffenceSide(EQL::RecordOf(node));
  return side >= 0 ? Presentation_GetSideTeam(side) : nullptr;
}
TEAMDATA* Presentation_GetDefenceTeamOf(const DIRECTOR_EVENT* node) {
  const int32_t side = EQL::OffenceSide(EQL::RecordOf(node));
  // The other side by subtraction: 0 becomes 1 and 1 becomes 0. It is reached only once the
  // offence is known.
  return side >= 0 ? Presentation_GetSideTeam(1 - side) : nullptr;
}
PLAYERDATA* Presentation_GetFeaturedOffencePlayer(const DIRECTOR_EVENT* node) {
  const PRESENTATION_POSSESSION_INFO* r = EQL::RecordOf(node);
  const int32_t side = EQL::OffenceSide(r);
  if (side < 0) return nullptr;
  return EQL::Row(side ? r->away.featured : r->home.featured);
}
PLAYERDATA* Presentation_GetFeaturedDefencePlayer(const DIRECTOR_EVENT* node) {
  const PRESENTATION_POSSESSION_INFO* r = EQL::RecordOf(node);
  const int32_t side = EQL::OffenceSide(r);
  if (side < 0) return nullptr;
  // The sides are crossed here: when away attacks, the home side's featured player is the
  // defender.
  return EQL::Row(side ? r->home.featured : r->away.featured);
}
PLAYERDATA* Presentation_GetPossessionSidePlayer(const DIRECTOR_EVENT* node, int32_t side) {
  const PRESENTATION_POSSESSION_INFO* r = EQL::RecordOf(node);
  // The caller names the side, so this works even where the offence is not known.
  if (!r || side < 0 || side > 1) return nullptr;
  return EQL::Row(side ? r->away.featured : r->home.featured);
}
int32_t Presentation_GetHomeScoreAt(const DIRECTOR_EVENT* node) { return EQL::ScoreAt(node, 0); }
int32_t Presentation_GetAwayScoreAt(const DIRECTOR_EVENT* node) { return EQL::ScoreAt(node, 1); }
int32_t Presentation_GetMarginAt(const DIRECTOR_EVENT* node) {
  // Positive when home leads. A null node compares the live scores.
  return Presentation_GetHomeScoreAt(node) - Presentation_GetAwayScoreAt(node);
}
TEAMDATA* Presentation_GetLeadingTeamAt(const DIRECTOR_EVENT* node) {
  // A level score counts as home leading, and the trailing query uses the same test, so the two
  // name opposite sides even at margin 0.
  return Presentation_GetSideTeam(Presentation_GetMarginAt(node) >= 0 ? 0 : 1);
}
TEAMDATA* Presentation_GetTrailingTeamAt(const DIRECTOR_EVENT* node) {
  return Presentation_GetSideTeam(Presentation_GetMarginAt(node) >= 0 ? 1 : 0);
}

TEAMDATA* Presentation_GetFoulingTeam(const DIRECTOR_EVENT* node) {
  const DIRECTOR_EVENT* foul = EQL::InPossession(node, DIRECTOR_EVENT_FOUL);
  // The foul may have closed the possession before the node's, so that one is tried as well.
  if (!foul) foul = EQL::InPreviousPossession(node, DIRECTOR_EVENT_FOUL);
  return foul ? EQL::TeamOf(EQL::PlayerAt(foul->part[0], 0)) : nullptr;
}

TEAMDATA* Presentation_GetFoulingTeamOfLastCommonFoul(const DIRECTOR_EVENT* node) {
  // Foul types that this query passes over, along with those of 25 and above.
  static constexpr int32_t kKeptApart[] = {3, 11, 12, 14, 15, 16, 18, 19, 20, 21, 22, 23};
  int32_t steps = 0;
  // Starts with the node itself if it is a foul, then goes older across possessions. With types
  // 11, 19 and 4 from newest to oldest, the foul of type 4 is answered.
  for (const DIRECTOR_EVENT* e = EQL::FromNodeBack(node, DIRECTOR_EVENT_FOUL); e && steps < REPLAY_HISTORY_NODES;
       e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_FOUL), ++steps) {
    const int32_t type = static_cast<int32_t>(Presentation_GetWord(e->part[1], 20));
    bool common = type < 25;
    for (int32_t t : kKeptApart) common = common && t != type;
    if (common) return EQL::TeamOf(EQL::PlayerAt(e->part[0], 0));
  }
  return nullptr;
}

TEAMDATA* Presentation_GetTimeoutTeam(const DIRECTOR_EVENT* node) {
  if (const DIRECTOR_EVENT* t = EQL::InPossession(node, DIRECTOR_EVENT_TIMEOUT))
    return Presentation_GetSideTeam(Presentation_GetWord(t->part[1], 4) ? 1 : 0);
  // With no timeout event in the possession, the team held by the live game flow is used instead.
  const RULES_GAME_FLOW* flow = Rules_GetGameFlow();
  const TEAM_GAME_RECORD* team = flow ? flow->timeout_team : nullptr;
  if (!team) return nullptr;
  return Presentation_GetSideTeam(team == Player_GetTeamGameRecord(0) ? 0 : 1);
}

// ------------------------------------------------- shots, moves, opponents

PLAYERDATA* Presentation_GetCurrentShooter() {
  // Two kinds of event can name the shooter. When they disagree, the fresh one beats the stale
  // one, and the remaining cases go by the type word and then by time.
  const DIRECTOR_EVENT* i = Replay_FindEvent(DIRECTOR_EVENT_SHOT_INITIATED);
  const DIRECTOR_EVENT* t = Replay_FindEvent(DIRECTOR_EVENT_AUDIO_SHOT_TYPE);
  if (!i && !t) return nullptr;
  if (!i || !t) return EQL::PlayerAt(EQL::PartB(i ? i : t), 0);
  PLAYERDATA* ip = EQL::PlayerAt(i->part[1], 0);
  PLAYERDATA* tp = EQL::PlayerAt(t->part[1], 0);
  if (ip == tp) return ip;
  const float now = Replay_GetEventClock();
  // At clock 20.0 a shot start from 19.0 is old and a shot type from 19.8 is not, so the player of
  // the shot type is answered.
  const bool i_old = now - i->game_time > EQL::kShooterAge;
  const bool t_old = now - t->game_time > EQL::kShooterAge;
  if (i_old && !t_old) return tp;
  if (t_old && !i_old) return ip;
  // Reached when both events are fresh or both are old. A type word of 1 gives way to the shot
  // start, whichever is newer.
  if (Presentation_GetWord(t->part[1], 4) == 1u) return ip;
  return i->game_time > t->game_time ? ip : tp;
}

int32_t Presentation_GetShotDistanceFeet(const DIRECTOR_EVENT* node) {
  const DIRECTOR_EVENT* start = EQL::InPossession(node, DIRECTOR_EVENT_SHOT_INITIATED);
  if (!start) return PRESENTATION_QUERY_NONE;
  const DIRECTOR_EVENT* shoot = EQL::InPossession(node, DIRECTOR_EVENT_SHOOT);
  const void* part = start->part[1];
  // Where the position block begins in the shot start's part; the block in the shoot event begins
  // at 44.
  int32_t offset = 56;
  // The spot of the shoot event is preferred, but only when its first word names the same player
  // as the start. Otherwise it belongs to another shot and the start's spot stays.
  if (shoot && shoot->part[1] &&
      Presentation_GetWord(shoot->part[1], 0) == Presentation_GetWord(start->part[1], 0)) {
    part = shoot->part[1];
    offset = 44;
  }
  if (!part) return PRESENTATION_QUERY_NONE;
  // The fourth float of a position block is the attack direction, as Presentation_PutPointBlock
  // writes it.
  const float direction = EQL::Float(part, offset + 12);
  const float x = EQL::Float(part, offset) * -direction;
  const float z = EQL::Float(part, offset + 8) * direction;
  const float dz = z - EQL::kBasketZ;
  // With direction -1, a spot of x 300 and z -874.445 mirrors to 300 and 874.445. That is 300
  // across and 400 short of the basket, so 500 cm or 16.4 feet, answered as 16.
  return static_cast<int32_t>(std::sqrt(x * x + dz * dz) / EQL::kCentimetresPerFoot);
}

const DIRECTOR_EVENT* Presentation_GetRankedSubstitution(const DIRECTOR_EVENT* node, int32_t k) {
  if (!node || (k != 1 && k != 2)) return nullptr;
  // Holds the two lowest reason words met so far, the lowest first.
  const DIRECTOR_EVENT* best[2] = {};
  uint32_t reason[2] = {};
  int32_t steps = 0;
  // Back from the node to the possession's start or the newest change.
  for (const DIRECTOR_EVENT* e = node->older; e && steps < REPLAY_HISTORY_NODES; e = e->older, ++steps) {
    if (e->id == DIRECTOR_EVENT_POSSESSION_INFO || e->id == DIRECTOR_EVENT_SUBSTITUTION_DONE) break;
    if (e->id != DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION) continue;
    const uint32_t r = Presentation_GetWord(e->part[1], 4);
    // Reasons 3, 1, 2 from newest to oldest end as 1 and 2: the 1 pushes the 3 to second place,
    // then the 2 replaces it there. With equal reasons the newer event keeps its place.
    if (!best[0] || r < reason[0]) {
      best[1] = best[0];
      reason[1] = reason[0];
      best[0] = e;
      reason[0] = r;
    } else if (!best[1] || r < reason[1]) {
      best[1] = e;
      reason[1] = r;
    }
  }
  return best[k - 1];
}

const DIRECTOR_EVENT* Presentation_GetMoveEventAt(int32_t k) {
  // A negative index asks for the current possession.
  const int32_t possession = k < 0 ? Replay_GetPossessionIndex() : k;
  const DIRECTOR_EVENT* opener = Replay_GetPossessionOpener(possession);
  if (!opener) return nullptr;
  const DIRECTOR_EVENT* next = Replay_GetPossessionOpener(possession + 1);
  // The possession's last event: the newest of all while it is still running, otherwise the one
  // just before the next possession's opener. The walk then goes back to this possession's opener,
  // which is not tested itself.
  const DIRECTOR_EVENT* from = possession == Replay_GetPossessionIndex() ? Replay_GetNewestEvent()
                               : next                                     ? next->older.get()
                                                                          : nullptr;
  return EQL::MoveFrom(from, opener);
}
// No stop node is given, so this walk may cross into earlier possessions until it meets a move or
// a pass.
const DIRECTOR_EVENT* Presentation_GetMoveEventAt(const DIRECTOR_EVENT* node) { return EQL::MoveFrom(node, nullptr); }

PLAYERDATA* Presentation_GetMoveEventPlayer(const DIRECTOR_EVENT* node, int32_t defender) {
  if (!node) return nullptr;
  // The first group of ids stores a defender as its second word; the second group has only the
  // mover, so asking for its defender gives null.
  switch (node->id) {
    case 13:
    case 47:
    case 70:
    case 73:
    case 74: return EQL::PlayerAt(node->part[1], defender ? 4 : 0);
    case 28:
    case 60: return defender ? nullptr : EQL::PlayerAt(node->part[1], 0);
    default: return nullptr;
  }
}

GAME_ACTOR* Presentation_FindFacedOpponent(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* them = actor && actor->team ? actor->team->opponent : nullptr;
  if (!them) return nullptr;
  // With a single opponent there is nothing to choose, so neither distance nor facing is tested.
  if (Actor_IsOneOnOne()) return them->first_player;
  const int32_t facing = Anim_GetActorFacing(actor);
  GAME_ACTOR* best = nullptr;
  // Starts at the widest gap accepted and shrinks to the best one found so far.
  int32_t bound = 32768;
  int32_t guard = 0;
  for (GAME_ACTOR* o = them->first_player; o && guard < ACTOR_PLAYER_POOL;
       o = static_cast<PLAYER_ACTOR*>(o)->next_teammate, ++guard) {
    // Written as a negated less-than, so a distance that is not a number is skipped as well.
    if (!(Player_GetDistanceSqTo(actor, o) < EQL::kFacedReach * EQL::kFacedReach)) continue;
    const int32_t gap = player_geometry_inline::AngleGap(Player_GetAngleTo(actor, o), facing);
    // On equal gaps the opponent later in the team's list replaces the earlier one.
    if (gap <= bound) {
      bound = gap;
      best = o;
    }
  }
  return best;
}

void Presentation_GetActorPosition(const GAME_ACTOR* actor, float out[4]) {
  // A null actor asks for the ball's position; without a ball the point is the origin.
  const GAME_BALL* ball = actor ? nullptr : Ball_GetCurrentBall();
  const float* p = actor ? player_geometry_inline::Position(actor) : ball ? ball->position : nullptr;
  for (int32_t i = 0; i < 3; ++i) out[i] = p ? p[i] : 0.0f;
  // The fourth component carries the attack direction, as it does in a payload's position block.
  out[3] = static_cast<float>(Rules_GetOffenceDirection());
}

// ------------------------------------------------- players of the game

float Presentation_GetPerformanceScore(const PLAYERDATA* player) {
  if (!player) return 0.0f;
  const auto s = [player](int32_t id) { return Stats_GetPlayerValue(player, id, 0, 0); };
  const float s5 = s(5), s6 = s(6), s7 = s(7), s8 = s(8), s15 = s(15), s16 = s(16), s18 = s(18), s55 = s(55),
              s108 = s(108);
  // A weighted sum of stat values; the bonuses below are added to it before the factor for the
  // winning side is applied.
  float score = s55 + s7 + s108 + 1.5f * s18 + 2.0f * s15 + 2.0f * s16;
  if (s18 >= 12.0f) score += 3.0f;
  const auto threshold = [](float attempts, float minimum) {
    // The attempts above the minimum pick the entry: 10 attempts over a minimum of 8 give index 2,
    // a share of 0.75, and 17 or more use the last entry. Attempts must not be below the minimum,
    // or the index would be negative.
    const int32_t i = static_cast<int32_t>(attempts - minimum);
    return EQL::kMakeThresholds[i > 9 ? 9 : i];
  };
  // The attempts test comes first: it keeps the division away from zero and the table index at 0
  // or above. Eight made of 10 is 0.8, which meets 0.75 and adds 15.
  if (s6 >= 8.0f && s5 / s6 >= threshold(s6, 8.0f)) score += 15.0f;
  if (s8 >= 5.0f && s7 / s8 >= threshold(s8, 5.0f)) score += 10.0f;
  const bool home = EQL::SideOf(player) == 0;
  // The null node asks for the live margin. The factor multiplies the bonuses too, so 40 becomes
  // 90.
  if ((Presentation_GetMarginAt(nullptr) > 0) == home) score *= EQL::kWinningFactor;
  return score;
}

PLAYERDATA* Presentation_GetBestPerformer(int32_t side) {
  PLAYERDATA* best = nullptr;
  float best_score = 0.0f;
  // Goes through one side's players with that side's own step function, while the best so far is
  // shared between both calls.
  const auto consider = [&](PLAYERDATA* first, PLAYERDATA* (*next)(const PLAYERDATA*)) {
    int32_t guard = 0;
    for (PLAYERDATA* p = first; p && guard < 64; p = next(p), ++guard) {
      const float score = Player_GetGameState(p) ? Presentation_GetPerformanceScore(p) : EQL::kUnranked;
      if (!best || score > best_score) {
        best = p;
        best_score = score;
      }
    }
  };
  // Side 0 looks at home only and side 1 at away only; other values look at both. Home goes first,
  // so a tie between the sides stays with the home player.
  if (side != 1) consider(Player_GetHomeFirstPlayer(), &Player_GetHomeNextPlayer);
  if (side != 0) consider(Player_GetAwayFirstPlayer(), &Player_GetAwayNextPlayer);
  return best;
}

PLAYERDATA* Presentation_GetBestRatedPlayer(const TEAMDATA* team) {
  return EQL::BestOfRoster(team, [](const PLAYERDATA* p) {
    int32_t sum = 0;
    // The eight ratings weigh the same, as a plain sum.
    for (int32_t index : EQL::kSkillRatings) sum += RosterRecord_GetRating(p, index);
    return sum;
  });
}
PLAYERDATA* Presentation_GetBestRatedPlayer2(const TEAMDATA* team) {
  return EQL::BestOfRoster(team, [](const PLAYERDATA* p) {
    return RosterRecord_GetOverallRating(p) + RosterRecord_GetCompositeRating(p);
  });
}

PLAYERDATA* Presentation_GetTeamFirstPlayer(const TEAMDATA* team) {
  // A team that is not side 0's is treated as away. Presentation_GetTeamNextPlayer chooses by the
  // same test, so a walk has to pass the same team to both.
  return team == Presentation_GetSideTeam(0) ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
}
PLAYERDATA* Presentation_GetTeamNextPlayer(const TEAMDATA* team, const PLAYERDATA* player) {
  return team == Presentation_GetSideTeam(0) ? Player_GetHomeNextPlayer(player) : Player_GetAwayNextPlayer(player);
}

// ------------------------------------------------- lineup snapshots

void Presentation_StoreLineup1(const TEAMDATA* team, GAME_ACTOR* const actors[5], float time) {
  EQL::Store(EQL::lineup1, team, actors);
  // The time is kept for each side, so storing one team leaves the other's time alone.
  EQL::lineup1.time[EQL::SideOfTeam(team)] = time;
}
void Presentation_StoreLineup2(const TEAMDATA* team, GAME_ACTOR* const actors[5]) {
  // Only players are stored here; this snapshot's times are not written.
  EQL::Store(EQL::lineup2, team, actors);
}
void Presentation_ReadLineup1(PLAYERDATA* out[5], const TEAMDATA* team) { EQL::Read(EQL::lineup1, out, team); }
void Presentation_ReadLineup2(PLAYERDATA* out[5], const TEAMDATA* team) { EQL::Read(EQL::lineup2, out, team); }
// Reads 0 until a lineup has been stored for that side, and again after the clear.
float Presentation_GetLineup1Time(const TEAMDATA* team) { return EQL::lineup1.time[EQL::SideOfTeam(team)]; }
// Resets both sides' players and times in the first snapshot; the second keeps its contents.
void Presentation_ClearLineup1() { EQL::lineup1 = {}; }
