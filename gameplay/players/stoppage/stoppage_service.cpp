#include "gameplay/players/stoppage/stoppage_service.h"

namespace stoppage_service_local {
PLAYER_STOPPAGE stoppage = {};
int32_t situation_flag = 0;
}  // namespace stoppage_service_local

namespace SSL = stoppage_service_local;

void Player_ResetStoppageService() {
  SSL::stoppage = PLAYER_STOPPAGE{};
  SSL::situation_flag = 0;
}

int32_t Player_RegisterStoppage(PLAYER_STOPPAGE_HANDLER start, PLAYER_STOPPAGE_HANDLER end, const int32_t params[4],
                                float due) {
  if (SSL::stoppage.pending) return 0;
  SSL::stoppage = PLAYER_STOPPAGE{start, end, {}, due, 1};
  for (int32_t i = 0; i < 4 && params; ++i) SSL::stoppage.params[i] = params[i];
  return 1;
}

const PLAYER_STOPPAGE* Player_GetStoppage() { return &SSL::stoppage; }

void Player_StepStoppageService(float now) {
  if (SSL::stoppage.pending != 1 || now < SSL::stoppage.due) return;
  SSL::stoppage.pending = 2;
  if (SSL::stoppage.start) SSL::stoppage.start(SSL::stoppage.params);
}

void Player_EndStoppage() {
  if (SSL::stoppage.pending != 2) return;
  PLAYER_STOPPAGE done = SSL::stoppage;
  SSL::stoppage = PLAYER_STOPPAGE{};
  if (done.end) done.end(done.params);
}

int32_t Player_GetSituationStoppageFlag() { return SSL::situation_flag; }
void Player_SetSituationStoppageFlag(int32_t flag) { SSL::situation_flag = flag; }
