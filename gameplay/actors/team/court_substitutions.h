// Substitutions on the floor. The team AI files the incoming players per
// court slot in the team's possession record (requested); the actor core
// turns them into swaps at the moments its callers choose:
// Actor_ApplyPendingSubstitutions when the team AI reports them (the swaps
// go to the team AI, which carries them out), Actor_SwapPendingPlayers
// during a dead ball (the players change actors at once), and
// Actor_ExchangeActors when two actors must trade bodies on the floor.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;
struct ACTOR_LINEUP_ENTRY;
struct TeamCoachRecord;

// One line of the report to the team AI's announcement. Built on the
// stack and never stored, so it keeps native references.
struct ACTOR_SUBSTITUTION_REPORT {
  int32_t court_slot;  // 1..5
  PLAYERDATA* outgoing;
  PLAYERDATA* incoming;
};

// What the exchange asks of the layers above gameplay; an empty entry
// answers 0.
struct ACTOR_SUBSTITUTION_SERVICES {
  // 1 while the active camera takes position and lens from the gameplay camera.
  int32_t (*is_gameplay_camera_active)();
};
// The table is copied; null empties it.
void Actor_SetSubstitutionServices(const ACTOR_SUBSTITUTION_SERVICES* services);
const ACTOR_SUBSTITUTION_SERVICES& Actor_GetSubstitutionServices();

// Files a swap {slot's actor, pending player} for every pending slot whose
// player differs from the slot's current one and clears those entries (an
// entry naming the current player is cleared without a swap). With protect
// set, the rules' restart actor keeps his slot's entry pending while free
// throws are left, unless his player is the rules' exempt player or is
// himself pending somewhere. Clears notify_all, hands the swaps to the
// announcement and returns their number; 0 for a record no team owns.
int32_t Actor_ApplyPendingSubstitutions(TeamCoachRecord* record, int32_t protect);

// Brings every pending player onto his slot's actor at once: a player on
// the floor already trades places with the slot's player, a bench player
// trades with him, a player without an actor takes the slot's actor and
// the slot's player leaves the game. Clears the entries and request_count;
// 1 when any entry was applied. An entry whose player is carried by an
// actor of neither of the team's lists is cleared unapplied.
int32_t Actor_SwapPendingPlayers(TEAM_GAME_RECORD* team);

// The two actors trade bodies: the body's references (attachments, poses,
// scale, controller, animation state, animation player, physics) change
// hands, while each actor keeps the contents of its control record and of
// its animation state (apart from the speed, move angle and state-routine
// words, which stay with the body) and its move mask goes with it. A held
// ball stays in the body's hand, so its holder follows the body. Flag bit 2
// changes hands too unless the gameplay camera is active. The second
// actor's script record is cleared, he goes to the stand state when the
// flag word of the record he now has is set, and his body is protected
// for 3 s.
void Actor_ExchangeActors(GAME_ACTOR* first, GAME_ACTOR* second);

// 0 while any on-court player's state is of category 0x0a, 0x16, 0x17,
// 0x25, 0x26, 0x27, 0x2e or 0x30 (a move that a substitution would cut
// short), else 1. No player keeps a special-state mark yet.
int32_t Actor_AreSubstitutionsAllowed();
// 1 when the first official of the all-actor list plays an animation of
// category 0x3d (a substitution waits meanwhile); 0 without an official.
int32_t Actor_IsLeadOfficialInCategory3D();
// The first index at or after start (0 or more) of the new list whose
// player is not in the old list; new_count when there is none.
int32_t Actor_FindEnteringPlayer(int32_t start, const ACTOR_LINEUP_ENTRY* old_list, int32_t old_count,
                                 const ACTOR_LINEUP_ENTRY* new_list, int32_t new_count);
// 0 in play types 4 and 5 and without bench actors, else 1 (the career
// option of league mode 3 is not kept yet, so it allows them).
int32_t Actor_AreSubstitutionsEnabled();
