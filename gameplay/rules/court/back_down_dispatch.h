// The rules' back-down move dispatch, at the least the multi-actor code
// asks of it: the requested move (or the post player's follow-up move
// when none is requested) tried against the handlers in order. No shot
// start exists yet, so a shot request is handled by nobody; the post moves
// (with the side and reverse moves) and the hand change (move 0x36) run
// through the multi-actor module. The in-window form (bits 5 and 31 of
// flag word A set) tries only the post and side moves. The back-down
// control runs the stance choice when the requested move is none of the
// post moves 0x36..0x48. The post states reach the back-down through two
// of their services: once a frame the update turns a faced-up post player
// toward the stick and dispatches an asked move; when the post player's
// clip ends with no move asked, the phase rule runs the stance control (a
// step replayed every frame would never leave its first frame). Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The move the back-down acts on: the controller's, else the follow-up move.
int32_t Rules_GetBackDownMove(const GAME_ACTOR* post);
int32_t Rules_DispatchBackDownMove(GAME_ACTOR* post, GAME_ACTOR* defender);
// The same for a given move (the post input's stored request): 1 when a
// post, side or reverse move or the hand change started.
int32_t Rules_DispatchPostMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move);
int32_t Rules_DispatchBackDownMoveInWindow(GAME_ACTOR* post, GAME_ACTOR* defender);
// Once a frame: the dispatch (the in-window form while its bits are set),
// then the stance control when no post move was asked.
void Rules_UpdateBackDownControl(GAME_ACTOR* post, GAME_ACTOR* defender);
// The post states' per-frame back-down step (their phase update): nothing
// without a back-down contact (contact_opponent).
void Rules_UpdateBackDown(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t phase);
// The post states' phase rule at a clip end: 1 while a back-down contact
// holds (the post player's entry slots 0 and 3 rebind to 1 and 4, then
// his stance control chooses the next pair record; the defender's state
// stays, the post player's records play on him), else 0.
int32_t Rules_RunBackDownPhaseRule(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t phase);
