// The multi-actor animations' contact tests as the actor core uses them,
// and the contact state a started group plays in. No partner record of the
// older contact pairs exists, so a state is a contact state of those only
// by its category.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t MULTIANIM_CONTACT_CATEGORY = 0x35;

// 1 when the state's category (top byte of its id) is 0x35; else 0 (and 0
// for a null record or a record without a state).
int32_t MultiAnim_IsInContactState(const ANIM_STATE* state);
// The collision pass's check of two touching players without a contact
// callback: 1 when the push must give way, that is when the ball code's
// judgement of a holder running into an opponent (Ball_OnHolderCollision)
// called a foul, or else when the default dispatch (MultiAnim_OnActorsTouch,
// flag as its holder flag) started a response.
int32_t MultiAnim_CheckPlayerContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag);
// 1 when the category is one of the contact-taking states 0x0a, 0x16,
// 0x17, 0x26, 0x27, 0x30; else 0.
int32_t MultiAnim_TestActorStateCategory(int32_t category);
// 1 when the state is the linked contact state with its linked record
// ready; no state links a contact record yet, so 0.
int32_t MultiAnim_IsState01DReady(const ANIM_STATE* state);
// Names the actor in every entry of the ball's contact table; no
// multi-actor animation fills a ball's contact table yet, so there is no
// entry to name.
void MultiAnim_SetBallContactActor(GAME_BALL* ball, GAME_ACTOR* actor);

// The contact state (0x42000000): the default state of a started group.
// Each frame the group step runs, then (unless the candidate flag word has
// bit 2) the slot-0 participant places every member's hands on the others.
struct ANIM_STATE_DESC;
extern const ANIM_STATE_DESC MULTIANIM_STATE_CONTACT;
int32_t MultiAnim_UpdateContactState(GAME_ACTOR* actor);
void MultiAnim_FinishContactState(GAME_ACTOR* actor, const struct ANIM_CLIP* ended);
void MultiAnim_ExitContactState(GAME_ACTOR* actor);

// The partner joints a hand is drawn to: {joint, near, weight at near,
// far, weight at far}; and the hands: {reach record, own joint}.
struct MULTIANIM_CONTACT_JOINT {
  int32_t joint;
  float near, near_weight, far, far_weight;
};
struct MULTIANIM_CONTACT_HAND {
  int32_t record;
  int32_t joint;
};
extern const MULTIANIM_CONTACT_JOINT HANDOFF_CONTACT_JOINTS[5];
extern const MULTIANIM_CONTACT_HAND MULTIANIM_CONTACT_HANDS[2];
// The weight of a row's two-knot curve at the distance.
float MultiAnim_ContactWeight(const MULTIANIM_CONTACT_JOINT& row, float distance);
// For a slot-0 participant (through the strategy's accessor): every hand
// of the ring pulled toward the best of its partner-joint tests, weighted by
// nearness and the actor's blend; the grip holder's hands are left alone.
struct MULTI_ANIM_UTIL;
void MultiAnim_ApplyContactHands(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
// The common exit of the contact and off-ball states: leave the group,
// release the body, clear the ring through it, then Actor_ExitAnimState
// twice.
void MultiAnim_ExitGroupState(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
