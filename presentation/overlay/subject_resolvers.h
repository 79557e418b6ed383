// The two resolvers behind the subject look-ups: the actor a subject id
// names on or beside the court, and the game object (a player record) it
// names. Each answers at the moment of the call; randomised ids draw from
// the presentation's generator, never gameplay's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;
struct TEAMDATA;
struct COACHDATA;
struct DIRECTOR_EVENT;
struct MENU_ELEMENT_CONTEXT;

GAME_ACTOR* Overlay_ResolveSubjectActor(int32_t subject_id);
void* Overlay_ResolveSubjectObject(int32_t subject_id);

// The first game player (home, then away) with the unique id; null when he
// is not in the match.
PLAYERDATA* Overlay_FindGamePlayerByUniqueId(int32_t unique_id);
// The unique id the fixed player table gives subject 270..1102; -1 outside.
int32_t Overlay_GetFixedPlayerId(int32_t subject_id);
int32_t Overlay_IsMarqueePlayer(const PLAYERDATA* player);
// The first marquee player of the home team's list, then the away team's.
PLAYERDATA* Overlay_FindMarqueePlayer();

// The event the subject ids read: the one the rules are evaluating, else
// the newest of the director-event history; null when it is empty.
const DIRECTOR_EVENT* Overlay_GetSubjectEvent();
// Payload players of an event found from event (of that kind itself, else
// the newest older one; without an event the newest of the kind): the
// second player of a made shot, the first of a shot's start, the secondary
// and first players of a foul, the second of a ball save's outcome. An
// event of the kind without that part gives null, no event the fallback.
PLAYERDATA* Overlay_FindMadeShotSecondPlayer(const DIRECTOR_EVENT* event, PLAYERDATA* fallback);
PLAYERDATA* Overlay_FindShotInitiatedPlayer(const DIRECTOR_EVENT* event, PLAYERDATA* fallback);
PLAYERDATA* Overlay_FindFoulSecondaryPlayer(const DIRECTOR_EVENT* event, PLAYERDATA* fallback);
PLAYERDATA* Overlay_FindFoulPlayer(const DIRECTOR_EVENT* event, PLAYERDATA* fallback);
PLAYERDATA* Overlay_FindBallSaveSecondPlayer(const DIRECTOR_EVENT* event, PLAYERDATA* fallback);

// Actor queries, null-safe. The actor of an object: a game team stays
// itself (none), any other player is first mapped to the match's own
// record (none when he is not in the match).
GAME_ACTOR* Overlay_GetActorOfObject(const void* object);
PLAYERDATA* Overlay_GetPlayerOfActor(const GAME_ACTOR* actor);  // kinds 1 and 2
PLAYERDATA* Overlay_GetActorPlayerAny(const GAME_ACTOR* actor);
// Kinds 6 and 7 and the home record's actors the home team; other actors
// of kinds 1..7 but referees the away team; others none.
TEAMDATA* Overlay_GetGameTeamOfActor(const GAME_ACTOR* actor);
// A coach actor's team staff record.
COACHDATA* Overlay_GetStaffOfActor(const GAME_ACTOR* actor);
TEAMDATA* Overlay_GetTeamDataOfRecord(const TEAM_GAME_RECORD* team);
// The heading word (16-bit angle) of the actor's model; 0 without one.
int32_t Overlay_GetActorRootWord(const GAME_ACTOR* actor);
// The actor's mean heading over the next seconds of its primary layer's
// animation (at most what is left of it): 2..25 root samples, one per
// 0.2 s, at the ends of equal steps; the angle of their summed directions
// is added to the model's heading. 0 and out untouched without a model.
int32_t Overlay_GetSubjectFutureHeading(const GAME_ACTOR* actor, int32_t* out, float seconds);
// The root position of the actor's model (its pose's translation row);
// 0 and out untouched without an actor or pose.
int32_t Overlay_GetSubjectRootPosition(const GAME_ACTOR* actor, float out[4]);
// The home team record for the home in-match team, the away one for any
// other team; null for no team.
TEAM_GAME_RECORD* Overlay_GetTeamRecordOfGameTeam(const TEAMDATA* game_team);

// Value accessors: stat 77 of the player in scope 0 is not 0; an on-court
// actor of the player's side carries a player with his unique id.
int32_t Overlay_HasStat77(const PLAYERDATA* player);
// The integer mean of the team's values in the seven rating rows that the
// player profile's composite averages (33, 7, 6, 5, 3, 2, 1); 0 for null.
int32_t Overlay_GetTeamAverageRating(const TEAMDATA* team);
int32_t Overlay_IsPlayerOnCourtList(const PLAYERDATA* player);

// The n-th (1-based) bench actor of the record.
GAME_ACTOR* Overlay_GetBenchActor(const TEAM_GAME_RECORD* team, int32_t n);
// The n-th (1-based) actor of the referee, cheerleader and camera-operator lists.
GAME_ACTOR* Overlay_GetListedActor(int32_t n);
GAME_ACTOR* Overlay_GetListedActor2(int32_t n);
GAME_ACTOR* Overlay_GetListedActor3(int32_t n);
// The actor whose player has the highest overall fraction on court (and on
// the bench unless on_court_only); the first found wins ties.
GAME_ACTOR* Overlay_GetBestOverallActor(const TEAM_GAME_RECORD* team, int32_t on_court_only);
// One actor drawn evenly among those at or above the threshold (the k-th
// replaces the choice when a draw modulo k is 0).
GAME_ACTOR* Overlay_PickRandomActorAbove(const TEAM_GAME_RECORD* team, int32_t on_court_only, float threshold);
// The coach actor of the record's side.
GAME_ACTOR* Overlay_GetCoachActorOfRecord(const TEAM_GAME_RECORD* team);

// Element callback whose parameter points at {localized text id, subject
// id}: when the subject's team is of team kind 4, the element's text
// prints that text; otherwise the text is left.
struct OVERLAY_KIND4_TEXT_ROW {
  uint32_t text_id;
  int32_t subject;
};
void Overlay_SetTextForKind4TeamSubject(const MENU_ELEMENT_CONTEXT* context);
