// What the multi-actor code does when two actors' collision shapes touch:
// the contact callbacks first (the higher hold priority's first, the first
// actor's on equal priority; the second only when the first did not take
// the touch), and for two players without a callback the contact check the
// push must respect. The default dispatch of on-court players (a pair move
// or help defence for opponents around the ball holder, a bump between an
// off-ball man and his marker, the body contact while a contact flag is
// set, and otherwise the collision response of the animation layer) is
// where that check sends the touches it does not whistle, and what the
// callbacks fall back on when they refuse.
//
// The pair and help starts belong to the animation pairs, the team AI's help
// pick and the multi-actor animations' loose-ball help, none of them built
// yet, and come through a services table (empty entries start nothing). The
// contact kind of two actors is 5 (none) until a caller sets a query. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"

struct GAME_ACTOR;

struct PLAYER_CONTACT_SERVICES {
  int32_t (*Anim_TryPairOrPairMove)(GAME_ACTOR* holder, GAME_ACTOR* other);
  int32_t (*TeamAI_PickHelpDefender)(GAME_ACTOR* holder, GAME_ACTOR* other);
};
void MultiAnim_SetPlayerContactServices(const PLAYER_CONTACT_SERVICES* services);  // null: all empty
// The table in use (an installer adds to what it holds).
const PLAYER_CONTACT_SERVICES* MultiAnim_GetPlayerContactServices();

// The holder's contact (holder flag set and the holder's flag_word1 bit 5)
// and touch, through the services.
int32_t Anim_OnHolderContact(GAME_ACTOR* holder, GAME_ACTOR* other);
int32_t Anim_OnHolderTouched(GAME_ACTOR* holder, GAME_ACTOR* other);
// 1 when a response started (a pair, a help, a bump or a body contact);
// the collision response's own start answers 0 as well.
int32_t MultiAnim_OnActorsTouch(GAME_ACTOR* a, GAME_ACTOR* b, int32_t holder_flag);
// The callback an actor answers a touch with: its body's handler, or for a
// player whose body has none the body-contact callback his state armed in
// his contact record; null none.
BODY_CONTACT_HANDLER MultiAnim_GetContactCallback(const GAME_ACTOR* actor);
// The callbacks of two touching actors, a the contact pass's first actor:
// with both, the higher hold priority's asks first (a's on equal priority)
// and the other's only when the first did not handle the touch; with one,
// that one; two players with neither get the two-player contact check
// (b, a, flag). 1 when the touch was handled: the push is off.
int32_t MultiAnim_RunContactCallbacks(GAME_ACTOR* a, GAME_ACTOR* b, float push_a[4], float push_b[4], int32_t flag);

// 0..5; 5 none.
int32_t MultiAnim_GetContactKind(GAME_ACTOR* a, GAME_ACTOR* b);
// Null restores the answer 5.
void MultiAnim_SetContactKindQuery(int32_t (*query)(GAME_ACTOR* a, GAME_ACTOR* b));

// 1 in the action state with a secondary record whose low flags have bits
// 1 and 31 set and bit 12 clear; no further multi-actor state yields yet.
int32_t MultiAnim_IsYieldingState(GAME_ACTOR* actor);
// 1 while the actor plays an action of kind 6 whose record has bits 1
// and 31 set and bit 12 clear and whose time has started (not negative):
// a bump may not cut it.
int32_t MultiAnim_RefusesBump(const GAME_ACTOR* actor);
