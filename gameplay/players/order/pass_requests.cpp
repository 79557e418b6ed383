#include "gameplay/players/order/pass_requests.h"

namespace pass_requests_local {
PassRequestRecord records[2] = {};
PLAYER_PASS_REQUEST_SERVICES services{};
}  // namespace pass_requests_local

void Player_SetPassRequestServices(const PLAYER_PASS_REQUEST_SERVICES* services) {
  pass_requests_local::services = services ? *services : PLAYER_PASS_REQUEST_SERVICES{};
}
const PLAYER_PASS_REQUEST_SERVICES& Player_GetPassRequestServices() { return pass_requests_local::services; }

PassRequestRecord* Player_GetPassRequestRecord(int32_t side) {
  return side == 0 || side == 1 ? &pass_requests_local::records[side] : nullptr;
}

void Player_ResetPassRequests() {
  for (PassRequestRecord& r : pass_requests_local::records) r = PassRequestRecord{};
}

void Player_RunTeamPass(int32_t side, GAME_ACTOR* holder, TEAM_GAME_RECORD* team, int32_t slot) {
  PassRequestRecord* record = Player_GetPassRequestRecord(side);
  if (record && pass_requests_local::services.team_pass)
    pass_requests_local::services.team_pass(side, holder, team, slot, record);
}
