// The multi-actor animations' contact tests as the actor core uses them.
// No multi-actor animation is played yet: no partner record exists, so a
// state is a contact state only by its category, and no two players are in
// a contact that a push must respect.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t MULTIANIM_CONTACT_CATEGORY = 0x35;

// 1 when the state's category (top byte of its id) is 0x35; else 0 (and 0
// for a null record or a record without a state).
int32_t MultiAnim_IsInContactState(const ANIM_STATE* state);
// 1 when the two players are in a contact the push must respect.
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
