// The moments that make faces react, on top of the expression layer: a
// contact animation, a catch, a ball scramble, a dive, a collision, a
// back-down, a pick collision, a tracker's mood, a ball contact; the exit
// of the landing lead-in (the state that captures channel 5), which hands
// the face back to the mode selector; and the ball test of that selector.
//
// What the hooks read of other modules comes through
// EXPRESSION_HOOK_SERVICES: the rules' per-slot back-down timer nodes and
// back-down hook, the presentation's back-down event, the throw-in player
// with his partner test and the rules' designated actor. No routine fills
// an entry yet, and a null entry
// answers as a world without it: no slot timer counts, nothing is posted,
// there is no throw-in player (the partner test gives 0) and no designated
// actor. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GameTimer;

struct EXPRESSION_HOOK_SERVICES {
  GameTimer* (*slot_timer)(int32_t court_slot);  // 1..5; null none
  void (*back_down_hook)(GAME_ACTOR* offence, GAME_ACTOR* defence);
  void (*Presentation_PostBackDownStartEvent)(GAME_ACTOR* offence, GAME_ACTOR* defence);
  GAME_ACTOR* (*throw_in_player)();
  int32_t (*throw_in_partner_test)();  // 0, 1 or 2
  GAME_ACTOR* (*designated_actor)();
};
// Copied; null restores the empty world.
void TeamAI_SetExpressionHookServices(const EXPRESSION_HOOK_SERVICES* services);
const EXPRESSION_HOOK_SERVICES& TeamAI_GetExpressionHookServices();

void TeamAI_ReactToContactAnim(GAME_ACTOR* actor, int32_t strong);
void TeamAI_EnterCatchExpression(GAME_ACTOR* actor);
void TeamAI_ReactToBallScramble(GAME_ACTOR* actor);
void TeamAI_ReactToDive(GAME_ACTOR* actor);
void TeamAI_ReactToCollision(GAME_ACTOR* first, GAME_ACTOR* second);
void TeamAI_ReactToBackDown(GAME_ACTOR* offence, GAME_ACTOR* defence);
void TeamAI_ReactToPickCollision(GAME_ACTOR* first, GAME_ACTOR* second);
// The trackers' moods (36 to 44 and 11): a mode of the same group (22..25,
// 27..30) or the same mode refreshes only the snapshot.
void TeamAI_SetExpressionMode(GAME_ACTOR* actor, int32_t mode);
void TeamAI_ReactToBallContact(GAME_ACTOR* actor);
// The exit of the landing lead-in (0x4e000004).
void TeamAI_ExitCaptureState(GAME_ACTOR* actor);
int32_t TeamAI_IsBallInContest(const GAME_ACTOR* actor);
