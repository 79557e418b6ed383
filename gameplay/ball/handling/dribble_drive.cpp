#include "gameplay/ball/handling/dribble_drive.h"

namespace dribble_drive_local {
BALL_DRIBBLE_SERVICES services = {};
}  // namespace dribble_drive_local

namespace DDL = dribble_drive_local;

void Ball_SetDribbleServices(const BALL_DRIBBLE_SERVICES* services) {
  DDL::services = services ? *services : BALL_DRIBBLE_SERVICES{};
}

const BALL_DRIBBLE_SERVICES& Ball_GetDribbleServices() { return DDL::services; }

int32_t Ball_ProjectOnDribblePath(const GAME_BALL* ball, const float* point, float* along) {
  return DDL::services.Ball_ProjectOnDribblePath && ball && point && along
             ? DDL::services.Ball_ProjectOnDribblePath(ball, point, along)
             : 0;
}

int32_t Ball_GetKindWord(const GAME_BALL* ball) {
  return DDL::services.Ball_GetKindWord && ball ? DDL::services.Ball_GetKindWord(ball) : 0;
}

int32_t Ball_DribbleKindAllowsClose(GAME_ACTOR* dribbler) {
  return DDL::services.Ball_DribbleKindAllowsClose && dribbler ? DDL::services.Ball_DribbleKindAllowsClose(dribbler)
                                                               : 0;
}

float MultiAnim_GetDribbleValue(GAME_ACTOR* holder) {
  return DDL::services.MultiAnim_GetDribbleValue && holder ? DDL::services.MultiAnim_GetDribbleValue(holder) : 0.0f;
}

int32_t Ball_RequestMoveAnimation(GAME_ACTOR* actor, int32_t move, int32_t* result) {
  return DDL::services.Ball_RequestMoveAnimation && actor && result
             ? DDL::services.Ball_RequestMoveAnimation(actor, move, result)
             : 0;
}

void TeamAI_RefreshAiTimer(GAME_ACTOR* actor) {
  if (DDL::services.TeamAI_RefreshAiTimer && actor) DDL::services.TeamAI_RefreshAiTimer(actor);
}
