// Two decisions of the player AI kept with the per-game player state: the
// pass-target search of a computer ball handler in the transition offence,
// and the test the multi-actor contact code asks before it pairs an actor
// for the contact move.
//
// The search scores the team-mates holding the first three pass orders of
// the break by their cut value (court evaluation), with a bonus for the
// middle-lane runner and for a wider runner on the passer's side, and asks
// for a pass to the best one when the pass is safe. A team-mate nearer than
// 365.76 cm, behind the passer or refused by the receive test is skipped
// unless he runs the middle lane. Without a clear chance (a value above
// 0.85) the ball must have been in its state for more than 3.5 s.
//
// The contact test leaves out, for now, what the multi-actor contact
// records, the contact candidate search and the ball-handling states bring
// (none of them exists yet): a computer-controlled actor is refused only by
// what remains below. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PLAYER_PASS_REQUESTED = 0;
constexpr int32_t PLAYER_PASS_NOT_NOW = 1;
constexpr int32_t PLAYER_PASS_NO_TARGET = 2;

constexpr int32_t PLAYER_CONTACT_MOVE = 110;

int32_t Player_ChooseTransitionPass(GAME_ACTOR* ball_handler);
// 1 when the actor may start the contact move; other names the partner
// (null, or null inside, when there is none).
int32_t Player_CanStartContactMove(GAME_ACTOR* actor, GAME_ACTOR* const* other);
