/*
 * Turns the numeric subject ids of the rule scripts into the actor or player record they stand for
 * at this moment. Two resolvers divide the work: one answers with actors on the floor, the other
 * with records, and each gives null for an id it has no branch for. Ids about a play start from
 * one current event, walk the replay's event list from there and read a player word out of the
 * payload found. Some ids are defined through other ids and go back through the general subject
 * look-ups. Random subjects draw on the presentation's generator at each look-up, so asking twice
 * can give two answers.
 */
#include "presentation/overlay/subject_resolvers.h"

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "engine/math/angle.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/player_lookups.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/subject_table.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/substitution_events.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/replay/director_events.h"
#include "presentation/teaser/teaser.h"
#include "engine/memory/window.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/hud/league_data.h"
#include "stats/ranking/stat_ranking.h"
#include "ui/layout/layout.h"
#include "ui/text/game_text_draw.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/text/featured_game_texts.h"
#include "script/bind/rating_views.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/script_registry.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_value.h"

namespace subject_resolvers_local {

// Compared with a player's unique_id; the order has no effect, since the test is only whether the
// id is present.
constexpr uint16_t kMarquee[] = {1726, 1736, 1766, 1776, 1786, 1796, 2042, 2054};

TEAM_GAME_RECORD* Home() { return Player_GetTeamGameRecord(0); }

// The teaser player's team-mate with the highest (rank 0) or second highest
// (rank 1) overall fraction, in list order: a later one must exceed, not
// equal, to displace one.
PLAYERDATA* TeaserTeamMate(int32_t rank) {
  // Without a teaser player the team stays null, the loop does not run and the result is null. The
  // rank indexes a two-entry array, so it must be 0 or 1.
  const PLAYERDATA* p = Presentation_GetTeaserSubject();
  const TEAMDATA* team = p ? Overlay_GetTeamOfObject(p) : nullptr;
  PLAYERDATA* best[2] = {};
  float value[2] = {};
  for (int32_t i = 0; team && i < team->player_count && i < 20; ++i) {
    PLAYERDATA* q = team->players[i].get();
    // The teaser player is excluded by pointer and by unique id, so a second record of the same
    // person is left out as well.
    if (!q || q == p || q->unique_id == p->unique_id) continue;
    const float f = RosterRecord_GetOverallFraction(q);
    // With fractions 0.7, 0.9, 0.8 in list order, 0.9 pushes 0.7 down to second and 0.8 then
    // replaces it, leaving 0.9 and 0.8. The null test lets the first candidate in even when his
    // fraction is 0.
    if (!best[0] || f > value[0]) {
      // The old best has to move down before it is overwritten, or the runner-up would be lost.
      best[1] = best[0], value[1] = value[0];
      best[0] = q, value[0] = f;
    } else if (!best[1] || f > value[1]) {
      best[1] = q, value[1] = f;
    }
  }
  return best[rank];
}

// From the other game team than the teaser player's: the player at his
// list position, or (before) the one before it (after it when he is
// first); an empty entry gives that team's first player.
PLAYERDATA* TeaserOpponent(bool before) {
  const PLAYERDATA* p = Presentation_GetTeaserSubject();
  const TEAMDATA* team = p ? Overlay_GetTeamOfObject(p) : nullptr;
  if (!p) return nullptr;
  const TEAMDATA* home = Player_GetHomeGameTeam();
  // The teams are compared by id, not by pointer. A teaser player whose team is unknown, or is not
  // the home team, gets the home team as his opponent.
  const TEAMDATA* other = team && home && team->team_id == home->team_id ? Player_GetAwayGameTeam() : home;
  if (!other) return nullptr;
  int32_t at = -1;
  for (int32_t i = 0; team && i < team->player_count && i < 20 && at < 0; ++i)
    if (const PLAYERDATA* q = team->players[i].get(); q && (q == p || q->unique_id == p->unique_id)) at = i;
  // Position 3 becomes 2 and position 0 becomes 1. A player not found stays at -1 and ends up with
  // the other team's first player.
  if (before && at >= 0) at = at == 0 ? 1 : at - 1;
  // The position comes from one team's list and is used in the other's, which may be shorter, so
  // it is checked again against that team's count.
  PLAYERDATA* q = at >= 0 && at < other->player_count && at < 20 ? other->players[at].get() : nullptr;
  return q ? q : (other->player_count > 0 ? other->players[0].get() : nullptr);
}
TEAM_GAME_RECORD* Away() { return Player_GetTeamGameRecord(1); }

// r in 1..m from the presentation's generator.
int32_t Draw(int32_t m) {
  // The cast to unsigned comes before the modulo so that a negative draw cannot give a negative
  // remainder. A draw of 12 with m = 5 gives 12 % 5 + 1 = 3. m must not be 0.
  return static_cast<int32_t>(static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()) %
                              static_cast<uint32_t>(m)) +
         1;
}

GAME_ACTOR* Slot(const TEAM_GAME_RECORD* team, int32_t slot) { return team ? Player_FindBySlot(team, slot) : nullptr; }

GAME_ACTOR* NthOfKind(int32_t kind, int32_t n) {
  // Counts from 1: n = 1 is the list's head and n = 3 takes two steps. A list shorter than n gives
  // null, as does n below 1.
  GAME_ACTOR* a = Actor_GetKindHead(kind);
  for (int32_t i = 1; a && i < n; ++i) a = Actor_GetNextOfKind(a);
  return n >= 1 ? a : nullptr;
}

GAME_ACTOR* FirstOfKind(int32_t kind) { return Actor_GetKindHead(kind); }

// The player among the list whose overall fraction is highest.
void BestOf(GAME_ACTOR* first, GAME_ACTOR** best, float* best_value) {
  // The best actor and value are carried in and out, so a second call with another list continues
  // the same contest. On equal values the actor seen earlier stays.
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    if (!p) continue;
    const float v = RosterRecord_GetOverallFraction(p);
    if (!*best || v > *best_value) *best = a, *best_value = v;
  }
}

// The holder's defender: his matched opponent, else the faced opponent
// within reach (the posters' own search; one a side, the opponents' first).
GAME_ACTOR* HolderDefender() {
  // A holder that is not of the player kind has no defender here. The faced-opponent search runs
  // only when no matched opponent is found.
  GAME_ACTOR* holder = Anim_GetBallHolder();
  if (!holder || holder->kind != ACTOR_KIND_PLAYER) return nullptr;
  if (GAME_ACTOR* matched = Player_FindMatchedOpponent(holder)) return matched;
  return Presentation_FindFacedOpponent(holder);
}

// Slots 1, 2, 4, 3, 5 of the home record when the team subject equals the
// home team, else of the away record.
GAME_ACTOR* OrderedSlot(int32_t team_subject, int32_t index) {
  // The index is 0..4, so subject 224, which passes index 2, gives slot 4.
  static constexpr int32_t kOrder[] = {1, 2, 4, 3, 5};
  const void* team = Overlay_GetSubjectValue(team_subject);
  // A team subject that resolves to null counts as not home and so reads the away record.
  const bool home = team && team == Overlay_GetSubjectValue(1260);
  return Slot(home ? Home() : Away(), kOrder[index]);
}

GAME_ACTOR* CoachActor(int32_t side) { return Actor_GetSideHead(ACTOR_KIND_COACH, side); }

// The coach of the home side when the team is the home game team, else the
// away side's.
GAME_ACTOR* CoachActorOfTeam(const TEAMDATA* team) {
  // A null team also lands on the away side, so a caller that wants no coach for no team must test
  // first, as subject 1206 does.
  return CoachActor(team && team == Player_GetHomeGameTeam() ? 0 : 1);
}

// A uniformly random court player (slots 1..5) of the record other than
// the given one: the k-th candidate replaces the choice when a draw modulo
// k is 0, on the presentation's generator so that naming a subject never
// moves the match's or the clock-seeded draws.
PLAYERDATA* OtherCourtPlayer(const TEAM_GAME_RECORD* team, const PLAYERDATA* player) {
  // The same player is recognised by unique id, so the excluded record may be another copy of his.
  // With a null player nobody is excluded.
  PLAYERDATA* choice = nullptr;
  uint32_t k = 0;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    PLAYERDATA* p = Overlay_GetActorPlayer(Slot(team, slot));
    if (!p || (player && p->unique_id == player->unique_id)) continue;
    // k grows only for accepted candidates. The first is taken for certain (modulo 1), the second
    // replaces him with chance 1/2 and the third with 1/3, which leaves three candidates at 1/3
    // each.
    if (static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()) % ++k == 0) choice = p;
  }
  return choice;
}

// Payload parts: the main payload (part 1) holds player words from its
// start, the secondary (part 0) one player word.
constexpr int32_t kMain = 1, kSecondary = 0;

PLAYERDATA* PayloadPlayer(const DIRECTOR_EVENT* e, int32_t part, int32_t offset) {
  // The whole four-byte word must fit in the part: offset 4 needs a part of at least 8 bytes. A
  // missing event or part gives null, so callers can pass on a failed search unchecked.
  if (!e || !e->part[part] || static_cast<uint32_t>(offset + 4) > Replay_GetEventPartSize(e->id, part)) return nullptr;
  // The payload stores a window offset instead of a pointer; 0 means no player and must not be
  // converted.
  const uint32_t w = Presentation_GetWord(e->part[part], offset);
  return w ? static_cast<PLAYERDATA*>(Window_FromOffset(w)) : nullptr;
}

// The event itself when of the kind, else the newest older one; without an
// event the newest of the kind.
const DIRECTOR_EVENT* Relative(const DIRECTOR_EVENT* e, int32_t kind) {
  // The search goes from the given event towards older ones only, so a rule looking at an earlier
  // play does not pick up something that happened after it.
  if (!e) return Replay_FindEvent(kind);
  return e->id == kind ? e : Replay_FindOlderEvent(e, kind);
}
PLAYERDATA* RelativePlayer(const DIRECTOR_EVENT* e, int32_t kind, int32_t part, int32_t offset, PLAYERDATA* fallback) {
  // The fallback covers only the case where no event is found. An event whose player word is empty
  // gives null, not the fallback.
  const DIRECTOR_EVENT* found = Relative(e, kind);
  return found ? PayloadPlayer(found, part, offset) : fallback;
}
// The newest event of the kind in the event's possession.
const DIRECTOR_EVENT* InPossession(const DIRECTOR_EVENT* e, int32_t kind) {
  // This takes the last event of the kind in the possession, which can be newer than the event
  // passed in.
  return e ? Replay_FindLastEventOfPossession(kind, Replay_GetPossessionOfEvent(e)) : nullptr;
}
PLAYERDATA* PossessionPlayer(int32_t kind, int32_t part, int32_t offset) {
  return PayloadPlayer(InPossession(Overlay_GetSubjectEvent(), kind), part, offset);
}
// The later of two events (either may be missing).
const DIRECTOR_EVENT* Later(const DIRECTOR_EVENT* a, const DIRECTOR_EVENT* b) {
  // Walks the newer links from a: meeting b proves b is the later one. Otherwise a is returned,
  // which also covers both being the same event.
  if (!a || !b) return a ? a : b;
  for (const DIRECTOR_EVENT* n = a->newer; n; n = n->newer)
    if (n == b) return b;
  return a;
}

GAME_ACTOR* CoachOfActorTeam(const GAME_ACTOR* actor) {
  return actor && actor->team ? Overlay_GetCoachActorOfRecord(actor->team) : nullptr;
}

}  // namespace subject_resolvers_local

namespace SRV = subject_resolvers_local;

const DIRECTOR_EVENT* Overlay_GetSubjectEvent() {
  // While a rule is evaluated on an event, the subjects refer to that event's node; otherwise they
  // refer to the newest event. The event-based ids below depend on this choice.
  const SCRIPT_EVENT* evaluated = Script_GetCurrentEvent();
  if (evaluated && evaluated->node) return static_cast<const DIRECTOR_EVENT*>(evaluated->node);
  return Replay_GetNewestEvent();
}

PLAYERDATA* Overlay_FindMadeShotSecondPlayer(const DIRECTOR_EVENT* e, PLAYERDATA* fallback) {
  // Offset 4 is the second player word of the main payload; the first is at offset 0.
  return SRV::RelativePlayer(e, DIRECTOR_EVENT_MADE_SHOT, SRV::kMain, 4, fallback);
}
PLAYERDATA* Overlay_FindShotInitiatedPlayer(const DIRECTOR_EVENT* e, PLAYERDATA* fallback) {
  return SRV::RelativePlayer(e, DIRECTOR_EVENT_SHOT_INITIATED, SRV::kMain, 0, fallback);
}
PLAYERDATA* Overlay_FindFoulSecondaryPlayer(const DIRECTOR_EVENT* e, PLAYERDATA* fallback) {
  return SRV::RelativePlayer(e, DIRECTOR_EVENT_FOUL, SRV::kSecondary, 0, fallback);
}
PLAYERDATA* Overlay_FindFoulPlayer(const DIRECTOR_EVENT* e, PLAYERDATA* fallback) {
  return SRV::RelativePlayer(e, DIRECTOR_EVENT_FOUL, SRV::kMain, 0, fallback);
}
PLAYERDATA* Overlay_FindBallSaveSecondPlayer(const DIRECTOR_EVENT* e, PLAYERDATA* fallback) {
  return SRV::RelativePlayer(e, DIRECTOR_EVENT_BALL_SAVE_OUTCOME, SRV::kMain, 4, fallback);
}

GAME_ACTOR* Overlay_GetActorOfObject(const void* object) {
  if (!object) return nullptr;
  // The pointer is untyped, so the two game teams are turned away before the cast. Anything else
  // passed in is treated as a player record.
  if (object == Player_GetHomeGameTeam() || object == Player_GetAwayGameTeam()) return nullptr;
  // The record may come from outside the match, so it is first exchanged for the match's own copy,
  // and the actor is looked up by that.
  PLAYERDATA* own = Overlay_GetMatchPlayer(static_cast<const PLAYERDATA*>(object));
  return own ? Overlay_GetPlayerActor(own) : nullptr;
}
PLAYERDATA* Overlay_GetPlayerOfActor(const GAME_ACTOR* actor) {
  // Only players on the court and on the bench qualify; the variant below takes the row of an
  // actor of whatever kind.
  return actor && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) ? Actor_GetPlayerRow(actor)
                                                                                         : nullptr;
}
PLAYERDATA* Overlay_GetActorPlayerAny(const GAME_ACTOR* actor) { return actor ? Actor_GetPlayerRow(actor) : nullptr; }

TEAMDATA* Overlay_GetGameTeamOfActor(const GAME_ACTOR* actor) {
  if (!actor || actor->kind < ACTOR_KIND_PLAYER || actor->kind > ACTOR_KIND_MASCOT ||
      actor->kind == ACTOR_KIND_REFEREE)
    return nullptr;
  // Cheerleaders and mascots count as the home team's, whatever their team field holds.
  if (actor->kind == ACTOR_KIND_CHEERLEADER || actor->kind == ACTOR_KIND_MASCOT) return Player_GetHomeGameTeam();
  // An actor without a team record counts as home only when it is the coach heading side 0;
  // otherwise it is put with the away team.
  const bool home = actor->team ? actor->team == SRV::Home()
                                : (actor->kind == ACTOR_KIND_COACH && actor == SRV::CoachActor(0));
  return home ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
}

COACHDATA* Overlay_GetStaffOfActor(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_COACH) return nullptr;
  return RosterData_GetTeamStaff(Overlay_GetGameTeamOfActor(actor), 0, 0);
}

TEAMDATA* Overlay_GetTeamDataOfRecord(const TEAM_GAME_RECORD* team) {
  return team ? Player_GetGameTeamData(team) : nullptr;
}

int32_t Overlay_GetActorRootWord(const GAME_ACTOR* actor) {
  // 0 is both a real heading and the answer for an actor without an animation player, so the
  // caller cannot tell the two apart.
  return actor && actor->anim_player ? actor->anim_player->heading : 0;
}

int32_t Overlay_GetSubjectFutureHeading(const GAME_ACTOR* actor, int32_t* out, float seconds) {
  // On failure 0 is returned and the output is left untouched. A layer without a clip, or one
  // standing still, still succeeds with the present heading.
  const ANIM_PLAYER* player = actor ? actor->anim_player : nullptr;
  if (!player || !out) return 0;
  const ANIM_LAYER* layer = player->layer_a;
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  int32_t turn = 0;
  if (clip && layer->rate != 0.0f) {
    // Forward playback ends at the clip's duration or the layer's end time, whichever comes first;
    // reverse playback ends at 0.
    const float end = layer->rate > 0.0f ? std::min(clip->duration, layer->end_time) : 0.0f;
    // Dividing by the signed rate gives seconds left in either direction. At time 1.0 with end 3.0
    // and rate 2.0, 1.0 second is left; a layer already past its end gives 0.
    const float left = std::max(0.0f, (end - layer->time) / layer->rate);
    const float span = std::clamp(seconds, 0.0f, left);
    // About one sample per 0.2 seconds, truncated and held to 2..25: a span of 1.1 gives 5, 0.3
    // gives 1 raised to 2, and 6 gives 30 cut to 25.
    const int32_t n = std::clamp(static_cast<int32_t>(span / 0.2f), 2, 25);
    float sines = 0.0f, cosines = 0.0f;
    for (int32_t k = 1; k <= n; ++k) {
      // Seconds are turned into clip time through the rate, so a negative rate steps backwards.
      // Counting from 1 to n leaves out the present moment and includes the end of the span.
      const float t = layer->time + layer->rate * span * static_cast<float>(k) / static_cast<float>(n);
      float sine = 0.0f, cosine = 0.0f;
      Util_AngleSinCos(Anim_SampleRootAngle(clip, t), &sine, &cosine);
      // Adding sines and cosines averages directions across the wrap. Angles 65000 and 500 average
      // to just under a full turn, where a plain mean would give 32750, nearly the opposite way.
      // The result is the mean turn over the span, not the one at its end.
      sines += sine;
      cosines += cosine;
    }
    // When both sums are 0 the samples give no direction, and the turn is taken as 0.
    turn = sines == 0.0f && cosines == 0.0f ? 0 : static_cast<int32_t>(Util_Atan2Angle16(sines, cosines));
  }
  *out = (player->heading + turn) & 0xFFFF;
  return 1;
}

int32_t Overlay_GetSubjectRootPosition(const GAME_ACTOR* actor, float out[4]) {
  if (!actor || !actor->pose || !out) return 0;
  // Row 3 of the pose matrix holds the translation; all four values are copied, and the output is
  // left untouched when 0 is returned.
  for (int32_t i = 0; i < 4; ++i) out[i] = actor->pose->m[3][i];
  return 1;
}

TEAM_GAME_RECORD* Overlay_GetTeamRecordOfGameTeam(const TEAMDATA* game_team) {
  if (!game_team) return nullptr;
  // A team other than the home one is taken to be the away team, so only the match's own team
  // pointers give a meaningful record.
  return game_team == Player_GetHomeGameTeam() ? SRV::Home() : SRV::Away();
}

int32_t Overlay_HasStat77(const PLAYERDATA* player) {
  return player && Stats_GetPlayerValue(player, 77, 0, 0) != 0.0f ? 1 : 0;
}

int32_t Overlay_GetTeamAverageRating(const TEAMDATA* team) {
  if (!team) return 0;
  // The divisor below is this list's length and must change with it. The division drops the
  // fraction: a sum of 523 gives 74.
  constexpr int32_t kRows[] = {33, 7, 6, 5, 3, 2, 1};
  int32_t sum = 0;
  for (int32_t row : kRows) sum += Overlay_GetTeamAverage(team, row);
  return sum / 7;
}

int32_t Overlay_IsPlayerOnCourtList(const PLAYERDATA* player) {
  // Only the record's first_player list is walked, so a player on the bench list gives 0. The
  // match is by unique id, so another copy of the record will do.
  const TEAM_GAME_RECORD* team = player ? Overlay_GetPlayerTeamRecord(player) : nullptr;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (const PLAYERDATA* p = Actor_GetPlayerRow(a); p && p->unique_id == player->unique_id) return 1;
  return 0;
}

GAME_ACTOR* Overlay_GetBenchActor(const TEAM_GAME_RECORD* team, int32_t n) {
  // n counts from 1, and a bench with fewer than n actors gives null.
  if (!team || n < 1) return nullptr;
  GAME_ACTOR* a = team->first_bench;
  for (int32_t i = 1; a && i < n; ++i) a = Actor_GetNextTeammate(a);
  return a;
}
GAME_ACTOR* Overlay_GetListedActor(int32_t n) { return SRV::NthOfKind(ACTOR_KIND_REFEREE, n); }
GAME_ACTOR* Overlay_GetListedActor2(int32_t n) { return SRV::NthOfKind(ACTOR_KIND_CHEERLEADER, n); }
GAME_ACTOR* Overlay_GetListedActor3(int32_t n) { return SRV::NthOfKind(ACTOR_KIND_CAMERA_OPERATOR, n); }

GAME_ACTOR* Overlay_GetBestOverallActor(const TEAM_GAME_RECORD* team, int32_t on_court_only) {
  if (!team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float value = 0.0f;
  SRV::BestOf(team->first_player, &best, &value);
  // The bench continues with the best value from the court list, so a bench player must exceed it;
  // on a tie the court player stays.
  if (!on_court_only) SRV::BestOf(team->first_bench, &best, &value);
  return best;
}

GAME_ACTOR* Overlay_PickRandomActorAbove(const TEAM_GAME_RECORD* team, int32_t on_court_only, float threshold) {
  if (!team) return nullptr;
  GAME_ACTOR* choice = nullptr;
  uint32_t k = 0;
  // Both lists feed one draw, so court and bench players who qualify have equal chances. A null
  // second list simply ends at once.
  for (GAME_ACTOR* first : {team->first_player, on_court_only ? nullptr : team->first_bench})
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a)) {
      const PLAYERDATA* p = Actor_GetPlayerRow(a);
      // A fraction equal to the threshold qualifies. Actors without a player row are skipped
      // before the count, so they do not skew the odds.
      if (!p || RosterRecord_GetOverallFraction(p) < threshold) continue;
      ++k;
      // With three qualifying actors the first is chosen, survives the second with 1/2 and the
      // third with 2/3, which comes to 1/3.
      if (static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()) % k == 0) choice = a;
    }
  return choice;
}

GAME_ACTOR* Overlay_GetCoachActorOfRecord(const TEAM_GAME_RECORD* team) {
  // A record that is not the home one gives the away coach; only null gives none.
  return team ? SRV::CoachActor(team == SRV::Home() ? 0 : 1) : nullptr;
}

PLAYERDATA* Overlay_FindGamePlayerByUniqueId(int32_t unique_id) {
  // The home list is searched first, so an id present in both lists gives the home player.
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (p->unique_id == unique_id) return p;
  for (PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p))
    if (p->unique_id == unique_id) return p;
  return nullptr;
}

// Id 270 reads entry 0 and id 1102 entry 832, so the table needs at least 833 entries. Ids outside
// the range give -1.
int32_t Overlay_GetFixedPlayerId(int32_t id) { return id >= 270 && id <= 1102 ? kOverlayFixedPlayerIds[id - 270] : -1; }

int32_t Overlay_IsMarqueePlayer(const PLAYERDATA* player) {
  if (!player) return 0;
  for (uint16_t id : SRV::kMarquee)
    if (player->unique_id == id) return 1;
  return 0;
}

PLAYERDATA* Overlay_FindMarqueePlayer() {
  // The home team is searched before the away team, each in list order and over at most 20
  // entries. Empty entries are fine, since the test above answers 0 for null.
  for (const TEAMDATA* team : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()})
    for (int32_t i = 0; team && i < team->player_count && i < 20; ++i)
      if (PLAYERDATA* p = team->players[i].get(); Overlay_IsMarqueePlayer(p)) return p;
  return nullptr;
}

GAME_ACTOR* Overlay_ResolveSubjectActor(int32_t id) {
  if (id < 1 || id > 1259) return nullptr;
  // The fixed ids go through the unique id to the match's own players; a player who is not in this
  // match gives null.
  if (id >= 270 && id <= 1102) {
    return Overlay_GetPlayerActor(Overlay_FindGamePlayerByUniqueId(Overlay_GetFixedPlayerId(id)));
  }
  // The tests up to 32 give only upper bounds and rely on their order: id 8 passes the first two
  // and reaches the away record as slot 2. Moving one would change which ids it catches.
  if (id <= 5) return SRV::Slot(SRV::Home(), id);
  if (id == 6) return SRV::Slot(SRV::Home(), SRV::Draw(5));
  if (id <= 11) return SRV::Slot(SRV::Away(), id - 6);
  if (id == 12) return SRV::Slot(SRV::Away(), SRV::Draw(5));
  // 13..17 and 18..22 name the same slots as 1..5 and 7..11.
  if (id <= 17) return SRV::Slot(SRV::Home(), id - 12);
  if (id <= 22) return SRV::Slot(SRV::Away(), id - 17);
  // These follow the rules state, so the same id moves to the other team when the offence changes.
  if (id <= 27) return SRV::Slot(Rules_GetState()->offence, id - 22);
  if (id <= 32) return SRV::Slot(Rules_GetState()->defence, id - 27);
  if (id >= 43 && id <= 49) return Overlay_GetBenchActor(SRV::Home(), id - 42);
  // The draw covers 1..7 whatever the bench's length, so a shorter bench can give null.
  if (id == 50) return Overlay_GetBenchActor(SRV::Home(), SRV::Draw(7));
  if (id >= 51 && id <= 57) return Overlay_GetBenchActor(SRV::Away(), id - 50);
  if (id == 58) return Overlay_GetBenchActor(SRV::Away(), SRV::Draw(7));
  // The team comes from another subject, so these five follow whatever 1299, and the next five
  // whatever 1302, names at the moment.
  if (id >= 222 && id <= 226) return SRV::OrderedSlot(1299, id - 222);
  if (id >= 227 && id <= 231) return SRV::OrderedSlot(1302, id - 227);
  if (id >= 1209 && id <= 1211) return Overlay_GetListedActor(id - 1208);
  if (id >= 1218 && id <= 1223) return Overlay_GetListedActor2(id - 1217);
  if (id >= 1226 && id <= 1235) return Overlay_GetListedActor3(id - 1225);
  switch (id) {
    case 64: {
      // Live play: the holder; during a replay, or without one, the first
      // catcher of the current event's possession.
      if (!Overlay_GetPlayingReel())
        if (GAME_ACTOR* holder = Anim_GetBallHolder()) return holder;
      const DIRECTOR_EVENT* e = Overlay_GetSubjectEvent();
      // Without an event, or without a catch in its possession, the null runs through both helpers
      // below and the answer is null.
      const DIRECTOR_EVENT* caught =
          e ? Replay_FindFirstEventOfPossession(DIRECTOR_EVENT_BALL_CAUGHT, Replay_GetPossessionOfEvent(e)) : nullptr;
      return Overlay_GetActorOfObject(SRV::PayloadPlayer(caught, SRV::kMain, 0));
    }
    case 65: return SRV::HolderDefender();
    case 93: return Overlay_GetActorOfObject(Presentation_GetBestPerformer(2));
    // 95 and 96 count the bench as well; 99 and 100 only the players on the court.
    case 95: return Overlay_GetBestOverallActor(SRV::Home(), 0);
    case 96: return Overlay_GetBestOverallActor(SRV::Away(), 0);
    case 99: return Overlay_GetBestOverallActor(SRV::Home(), 1);
    case 100: return Overlay_GetBestOverallActor(SRV::Away(), 1);
    case 105: return Overlay_PickRandomActorAbove(SRV::Home(), 1, 0.8f);
    case 106: return Overlay_PickRandomActorAbove(SRV::Away(), 1, 0.8f);
    case 132:
    case 133:
    case 134:
    case 135: {
      // A swap of the newest completed change: its player in (its main
      // payload) or out.
      const DIRECTOR_EVENT* swap = Presentation_GetSubstitutionGroupEvent(
          Replay_FindEvent(DIRECTOR_EVENT_SUBSTITUTION_DONE), id <= 133 ? 1 : 2);
      // 132 and 133 are the first swap's player in and out, 134 and 135 the second's.
      return Overlay_GetActorOfObject(SRV::PayloadPlayer(swap, id % 2 == 0 ? SRV::kMain : SRV::kSecondary, 0));
    }
    case 151: {
      // Unlike subject 65, this has no faced-opponent search to fall back on: an unmatched holder
      // gives null.
      GAME_ACTOR* holder = Anim_GetBallHolder();
      return holder ? Player_FindMatchedOpponent(holder) : nullptr;
    }
    case 158:
      // The first on-court actor in one of the celebration states.
      for (GAME_ACTOR* a = Overlay_GetFirstCourtActor(); a; a = Overlay_GetNextCourtActor(a))
        if (Overlay_IsActorCelebrating(a)) return a;
      return nullptr;
    case 1197: return SRV::CoachActor(0);
    case 1198: return SRV::CoachActor(1);
    case 1199: return Overlay_GetCoachActorOfRecord(Rules_GetState()->offence);
    case 1200: return Overlay_GetCoachActorOfRecord(Rules_GetState()->defence);
    case 1207: return SRV::NthOfKind(ACTOR_KIND_SECOND_COACH, 1);
    case 1208: return SRV::NthOfKind(ACTOR_KIND_SECOND_COACH, 2);
    // 66, 77 and 78 have no branch in this function; they are player ids answered by the object
    // resolver, so the general actor look-up is asked.
    case 1201: return SRV::CoachOfActorTeam(Overlay_GetSubjectActor(66));
    case 1202: return SRV::CoachOfActorTeam(Overlay_GetSubjectActor(77));
    case 1203: return SRV::CoachOfActorTeam(Overlay_GetSubjectActor(78));
    // With no leading team this gives the away coach, by the helper's rule; the same holds for the
    // trailing team below.
    case 1204: return SRV::CoachActorOfTeam(Presentation_GetLeadingTeamAt(Overlay_GetSubjectEvent()));
    case 1205: return SRV::CoachActorOfTeam(Presentation_GetTrailingTeamAt(Overlay_GetSubjectEvent()));
    case 1206: {
      const TEAMDATA* team = Presentation_GetTimeoutTeam(Overlay_GetSubjectEvent());
      return team ? SRV::CoachActorOfTeam(team) : nullptr;
    }
    case 1213: return Overlay_GetListedActor(SRV::Draw(3));
    case 1214: return SRV::FirstOfKind(ACTOR_KIND_MASCOT);
    case 1215: return SRV::FirstOfKind(ACTOR_KIND_MOP_BOY);
    case 1216: return SRV::NthOfKind(ACTOR_KIND_MOP_BOY, 2);
    // The call to itself goes one level deep, since 1215 and 1216 are answered directly.
    case 1217: return Overlay_ResolveSubjectActor(SRV::Draw(2) == 1 ? 1215 : 1216);
    case 1224: return Overlay_GetListedActor2(SRV::Draw(6));
    case 1236: return Overlay_GetListedActor3(SRV::Draw(10));
    case 1256:
    case 1257:
    case 1258: {
      // The street game's second variant names its contest actors, which
      // the game types do not keep for this yet.
      if (GameMode_IsLocalVariant2()) return nullptr;
      const TEAM_GAME_RECORD* team = id == 1257 ? SRV::Away() : SRV::Home();
      return team ? team->first_player : nullptr;
    }
    case 1253: return Presentation_GetTeaserActor();
    case 1255: return GameType_GetDunker();
    case 1259: return Actor_GetFirstActor();
    default: return nullptr;
  }
}

void* Overlay_ResolveSubjectObject(int32_t id) {
  if (id < 33 || id > OVERLAY_SUBJECT_LAST) return nullptr;
  if (id <= 42) {
    const TEAMDATA* team = id <= 37 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
    // 33..37 give entries 0..4 of the home list, and 38..42 wrap to 0..4 of the away list. These
    // are list positions, not court slots.
    const int32_t entry = (id - 33) % 5;
    return team && entry < team->player_count ? team->players[entry].get() : nullptr;
  }
  // The actor resolver accepts the same ids, but here the record itself is returned, so no actor
  // is needed.
  if (id >= 270 && id <= 1102) return Overlay_FindGamePlayerByUniqueId(Overlay_GetFixedPlayerId(id));
  if (id >= 252 && id <= 267) {
    // A historic game's legend (the current game's for 252, games 0..14
    // after it): his in-match copy when the match holds him.
    const int32_t game = id == 252 ? GameMode_GetHistoricGameIndex() : id - 253;
    const int32_t legend_id = GameMode_GetMatchupFeaturedPlayerId(game);
    PLAYERDATA* legend = legend_id > 0 ? RosterData_FindPlayerById(legend_id) : nullptr;
    PLAYERDATA* own = legend ? Overlay_GetMatchPlayer(legend) : nullptr;
    // A legend who is not in this match is still returned, as his roster record.
    return own ? own : legend;
  }
  if (id >= 161 && id <= 165) {
    // The current player ranking's first five.
    const bool players = Overlay_GetCurrentRanking().kind == STATS_RANK_PLAYERS;
    // 161 is rank 1 and 165 rank 5. The kind is tested first because the ranked entries are
    // untyped and would otherwise be read as players.
    return players ? const_cast<void*>(Overlay_GetRankedEntry(id - 160)) : nullptr;
  }
  if (id == 166 || id == 167) {
    // The first or second of the top five ranked players who is one of the
    // match's subjects 1..11 (not 6) and whom the presentation would show.
    if (Overlay_GetCurrentRanking().kind != STATS_RANK_PLAYERS) return nullptr;
    // Without this service the loop does not run and both ids give null.
    const auto shown = Overlay_GetFeaturedServices().Script_IsFeaturedPlayerShown;
    int32_t kept = 0;
    for (int32_t rank = 1; rank <= 5 && shown; ++rank) {
      const auto* p = static_cast<const PLAYERDATA*>(Overlay_GetRankedEntry(rank));
      bool subject = false;
      for (int32_t k = 1; p && k <= 11 && !subject; ++k) {
        // Subject 6 is a random home slot: asking for it would spend a draw and could make the
        // answer change from call to call.
        const auto* s = k == 6 ? nullptr : static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(k));
        subject = s && s->unique_id == p->unique_id;
      }
      // kept grows only for a player who passes both tests. If ranks 1, 3 and 4 pass, 166 gives
      // rank 1 and 167 gives rank 3.
      if (subject && shown(p) && ++kept == id - 165) return const_cast<PLAYERDATA*>(p);
    }
    return nullptr;
  }
  if (id == 179 || id == 180) {
    // The featured around-the-league game's first and second team's.
    const SCHEDULE_GAME* game = Overlay_GetFeaturedLeagueGame();
    return game ? const_cast<PLAYERDATA*>(Overlay_GetScheduleTeamFeaturedPlayer(game, id - 179)) : nullptr;
  }
  if (id == 269) {
    if (Overlay_GetCurrentRanking().kind != STATS_RANK_PLAYERS) return nullptr;
    for (int32_t rank = 1; rank <= 5; ++rank) {
      const auto* p = static_cast<const PLAYERDATA*>(Overlay_GetRankedEntry(rank));
      if (!p) return nullptr;
      // The match is asked only whether he plays; what is returned is the ranking's record, not
      // the match's copy.
      if (Overlay_FindGamePlayerByUniqueId(p->unique_id)) return const_cast<PLAYERDATA*>(p);
    }
    return nullptr;
  }
  if (id >= 1308 && id <= 1313) {
    // The n-th on-court actor under a user's control that takes part in
    // play (1308 and 1309 both the first): its player.
    const int32_t n = id == 1308 ? 1 : id - 1308;
    // Counting is the last condition in the chain, so only actors that passed the others advance
    // it. 1310 gives the second and 1313 the fifth.
    int32_t kept = 0;
    for (GAME_ACTOR* a = Overlay_GetFirstCourtActor(); a; a = Overlay_GetNextCourtActor(a))
      if (Arena_GetActorWord3(a->controller) != -1 && !(a->flags & ACTOR_FLAG_SKIP) && ++kept == n)
        return Overlay_GetActorPlayer(a);
    return nullptr;
  }
  switch (id) {
    case 242: return Presentation_GetTeaserSubject();
    case 243:
    case 244: return SRV::TeaserTeamMate(id - 243);
    case 245:
    case 246: return SRV::TeaserOpponent(id == 246);
    case 101: return Presentation_GetBestRatedPlayer(Player_GetHomeGameTeam());
    case 102: return Presentation_GetBestRatedPlayer(Player_GetAwayGameTeam());
    case 115: return Presentation_GetBestRatedPlayer2(Player_GetHomeGameTeam());
    case 116: return Presentation_GetBestRatedPlayer2(Player_GetAwayGameTeam());
    case 107: return Presentation_GetBestPerformer(0);
    case 108: return Presentation_GetBestPerformer(1);
    case 109:
    case 110: {
      // The side's player with the highest stat 7 above 0; first found wins ties.
      const TEAMDATA* team = id == 109 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
      PLAYERDATA* best = nullptr;
      int32_t best_value = 0;
      for (int32_t i = 0; team && i < team->player_count && i < 20; ++i) {
        PLAYERDATA* p = team->players[i].get();
        // The value is cut to a whole number before the comparison, so 12.7 and 12.2 tie and the
        // earlier player stays.
        const int32_t v = p ? static_cast<int32_t>(Stats_GetPlayerValue(p, 7, 0, 0)) : 0;
        if (v > best_value) best = p, best_value = v;
      }
      return best;
    }
    case 59:
    case 60: return Presentation_GetPossessionSidePlayer(Overlay_GetSubjectEvent(), id - 59);
    case 61: return SRV::OtherCourtPlayer(Rules_GetState()->offence, Presentation_GetCurrentShooter());
    case 62:
      // Leaves out whoever subject 64 names; when that is nobody, all five slots can be drawn.
      return SRV::OtherCourtPlayer(Rules_GetState()->offence,
                                   static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(64)));
    // This id and 67, 77, 78 and 90 may reach back to an older possession, while those using
    // PossessionPlayer stay inside the event's own.
    case 66: return Overlay_FindMadeShotSecondPlayer(Overlay_GetSubjectEvent(), nullptr);
    case 67: return Overlay_FindShotInitiatedPlayer(Overlay_GetSubjectEvent(), nullptr);
    case 68: return SRV::PossessionPlayer(DIRECTOR_EVENT_SHOOT, SRV::kMain, 4);
    case 69: {
      const DIRECTOR_EVENT* e = Overlay_GetSubjectEvent();
      const DIRECTOR_EVENT* assist = SRV::InPossession(e, DIRECTOR_EVENT_ASSIST);
      // If this possession has no assist yet, the one before is tried; the test above 0 keeps the
      // number from going negative.
      if (!assist && e && Replay_GetPossessionOfEvent(e) > 0)
        assist = Replay_FindLastEventOfPossession(DIRECTOR_EVENT_ASSIST, Replay_GetPossessionOfEvent(e) - 1);
      return SRV::PayloadPlayer(assist, SRV::kSecondary, 0);
    }
    // The two player words lie deep in the pass payload: offset 32 needs 36 bytes and offset 36
    // needs 40, or the answer is null.
    case 70: return SRV::PossessionPlayer(DIRECTOR_EVENT_PASS, SRV::kMain, 32);
    case 71: return SRV::PossessionPlayer(DIRECTOR_EVENT_PASS, SRV::kMain, 36);
    case 72: return SRV::PossessionPlayer(DIRECTOR_EVENT_STEAL, SRV::kSecondary, 0);
    case 73:
    case 74: {
      const DIRECTOR_EVENT* e = Overlay_GetSubjectEvent();
      // Each rebound kind is sought in the event's possession first and among older events only
      // when it is missing there; the later of the two results then counts.
      auto find = [e](int32_t kind) {
        const DIRECTOR_EVENT* in = SRV::InPossession(e, kind);
        return in ? in : e ? Replay_FindOlderEvent(e, kind) : nullptr;
      };
      const DIRECTOR_EVENT* later =
          SRV::Later(find(DIRECTOR_EVENT_OFFENSE_REBOUND), find(DIRECTOR_EVENT_DEFENSE_REBOUND));
      return SRV::PayloadPlayer(later, SRV::kMain, id == 73 ? 0 : 4);
    }
    case 77: return Overlay_FindFoulSecondaryPlayer(Overlay_GetSubjectEvent(), nullptr);
    case 78: return Overlay_FindFoulPlayer(Overlay_GetSubjectEvent(), nullptr);
    case 79: return SRV::PossessionPlayer(DIRECTOR_EVENT_BALL_SLAPPED, SRV::kMain, 4);
    case 80: return SRV::PossessionPlayer(DIRECTOR_EVENT_BALL_SLAPPED, SRV::kMain, 0);
    case 81: return SRV::PossessionPlayer(DIRECTOR_EVENT_BLOCK, SRV::kSecondary, 0);
    case 82: return SRV::PossessionPlayer(DIRECTOR_EVENT_TURNOVER, SRV::kMain, 0);
    case 85: return SRV::PossessionPlayer(DIRECTOR_EVENT_INBOUND, SRV::kMain, 0);
    case 86: return SRV::PossessionPlayer(DIRECTOR_EVENT_INBOUND, SRV::kMain, 4);
    case 90: return Overlay_FindBallSaveSecondPlayer(Overlay_GetSubjectEvent(), nullptr);
    case 91: return SRV::PossessionPlayer(DIRECTOR_EVENT_PICK_COLLISION, SRV::kMain, 0);
    // 148 to 150 take the newest event of their kind and ignore the event under evaluation.
    case 148: return SRV::PayloadPlayer(Replay_FindEvent(DIRECTOR_EVENT_BOXOUT_ACTION), SRV::kMain, 4);
    case 149: return SRV::PayloadPlayer(Replay_FindEvent(DIRECTOR_EVENT_BOXOUT_ACTION), SRV::kMain, 0);
    case 150: return SRV::PayloadPlayer(Replay_FindEvent(DIRECTOR_EVENT_DOUBLE_TEAM), SRV::kMain, 8);
    case 196:
    case 197: return Overlay_GetStoredSubjectObject(id - 195);
    case 237:
    case 238:
    case 239:
    case 240:
    case 241: {
      // A slot naming one of these ids again would ask itself without end.
      const int32_t held = Overlay_GetSubjectSlot(id - 236);
      return held >= 237 && held <= 241 ? nullptr : Overlay_GetSubjectObject(held);
    }
    case 198: return const_cast<PLAYERDATA*>(Overlay_GetNewShoePlayer());
    case 199:
    case 200:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205: {
      // The HUD's game: its star (the scorer of the side ahead), each side's
      // player to show, and each team's second by stat 20 in scope 3.
      const SCHEDULE_GAME* game = Presentation_GetHudCurrentGame();
      if (!game) return nullptr;
      if (id == 199) return const_cast<PLAYERDATA*>(Presentation_GetLeagueGameStar(game));
      // The remainder picks the side: 200 and 202 give side 0, 201 and 203 side 1.
      if (id <= 203) return const_cast<PLAYERDATA*>(Presentation_GetLeagueGamePlayer(game, (id - 200) % 2));
      return Stats_FindLeadingPlayer(2, id == 204 ? RosterData_GetGameTeam0(game) : RosterData_GetGameTeam1(game), 3, 20);
    }
    case 215:
    case 216:
    case 217:
    case 218: {
      // The award panels' players: the month's or week's by 215 and 216,
      // the rookies' by 217 and 218.
      int32_t active = 0, mode = 0;
      // The remainder gives 0 for 215 and 217 and 1 for 216 and 218, so both pairs ask for the
      // same two subjects and differ only in the mode they accept.
      const void* subject = Presentation_GetHudPlayerSubject((id - 215) % 2, &active, &mode);
      const bool named = id <= 216 ? mode == 0 || mode == 1 : mode == 2;
      // An inactive panel, or one in the other pair's mode, gives null, so a rookie id does not
      // return a month's or week's player.
      return active && named ? static_cast<PLAYERDATA*>(const_cast<void*>(subject)) : nullptr;
    }
    case 219: return Overlay_FindMarqueePlayer();
    case 220:
    case 221:
      return const_cast<PLAYERDATA*>(Overlay_GetCareerOrFeaturedPlayer(RosterData_GetCurrentScheduledGame(), id - 220));
    case 247: return GameMode_GetCareerPlayerInGame();
    default: return nullptr;
  }
}

void Overlay_SetTextForKind4TeamSubject(const MENU_ELEMENT_CONTEXT* context) {
  if (!context || !context->parameter || !context->text) return;
  const auto* row = static_cast<const OVERLAY_KIND4_TEXT_ROW*>(context->parameter);
  const auto* team = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(row->subject));
  // The top six bits of the word must equal 4, as in 0x10000000 >> 26. For another team, or none,
  // the text keeps what it already shows.
  if (team && (team->word496 >> 26) == 4) GameText_SetLocalizedText(context->text, row->text_id);
}
