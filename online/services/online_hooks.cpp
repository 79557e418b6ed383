/*
 * Fills the network library's table of service callbacks with fixed answers and hands over its
 * address. The table has static storage, so that pointer stays valid while the program runs.
 */
#include "online/services/online_hooks.h"

#include "net/control/control_session.h"

namespace online_hooks_local {

uint16_t GetProtocolNumber() { return ONLINE_PROTOCOL_NUMBER; }
uint64_t GetPeerId() { return 0; }
// Only the id is written; both text buffers stay as the caller left them.
int GetCredentials(int32_t, char*, uint32_t, char*, uint32_t, uint64_t* id) {
  if (id) *id = 0;
  return 0;
}
// Nothing is stored, so nothing is kept.
void StoreCredentials(int32_t, const char*, const char*) {}
int OnInviteFields(const void*) { return 0; }

const TANGLER_ONLINE_SERVICES SERVICES = {&GetProtocolNumber, &GetPeerId, &GetCredentials, &StoreCredentials,
                                           &OnInviteFields};

}  // namespace online_hooks_local

void Online_InstallNetworkServices() { Tangler_SetOnlineServices(&online_hooks_local::SERVICES); }
