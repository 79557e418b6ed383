// The relay, as a session without one behaves: no relay is started,
// found, joined or kept alive.
#include "net/session/game_session.h"

namespace KZTANGLER {

int GAME_SESSION::StartNewRelay(uint32_t) { return 0; }
int GAME_SESSION::JoinExistingRelay(const uint32_t*, const uint32_t*) { return 0; }
int GAME_SESSION::FindExistingRelay(uint64_t, uint32_t*, uint32_t*) { return 0; }
void GAME_SESSION::LeaveRelay() {}
void GAME_SESSION::UpdateRelaySearchKey() {}
int GAME_SESSION::RelayHeartbeat() { return 0; }

}  // namespace KZTANGLER
