// What a defender closing on a dribbler asks of the layers that model the
// dribble: where he stands along the dribble's predicted path and the
// ball's kind word (the ball layer), whether a dribbler's kind lets a
// backing-away defender close, how strongly a holder is dribbling (the
// multi-actor layer), the request for a move animation (the ball layer's
// animation request) and the refresh of the defender's AI timer (team AI).
// None of them is computed yet; each is a named entry that tests install.
// Without one there is no path, no request is accepted and nobody
// dribbles. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

struct BALL_DRIBBLE_SERVICES {
  // 1 and the point's place along the ball's predicted dribble path in
  // path lengths plus the path offset; 0 without a path.
  int32_t (*Ball_ProjectOnDribblePath)(const GAME_BALL* ball, const float* point, float* along);
  int32_t (*Ball_GetKindWord)(const GAME_BALL* ball);
  // 1 when the dribbler's kind lets a defender backing away from him close.
  int32_t (*Ball_DribbleKindAllowsClose)(GAME_ACTOR* dribbler);
  float (*MultiAnim_GetDribbleValue)(GAME_ACTOR* holder);
  // 1 and the accepted animation when the actor may start the move.
  int32_t (*Ball_RequestMoveAnimation)(GAME_ACTOR* actor, int32_t move, int32_t* result);
  void (*TeamAI_RefreshAiTimer)(GAME_ACTOR* actor);
};
// The table is copied; null restores the world without dribbles.
void Ball_SetDribbleServices(const BALL_DRIBBLE_SERVICES* services);
const BALL_DRIBBLE_SERVICES& Ball_GetDribbleServices();

// 0 without the entry.
int32_t Ball_ProjectOnDribblePath(const GAME_BALL* ball, const float* point, float* along);
int32_t Ball_GetKindWord(const GAME_BALL* ball);
int32_t Ball_DribbleKindAllowsClose(GAME_ACTOR* dribbler);
float MultiAnim_GetDribbleValue(GAME_ACTOR* holder);
int32_t Ball_RequestMoveAnimation(GAME_ACTOR* actor, int32_t move, int32_t* result);
// Nothing without the entry.
void TeamAI_RefreshAiTimer(GAME_ACTOR* actor);
