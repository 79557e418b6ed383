// What the network library asks of the online services, installed at
// start-up from the shell's service tables.
#pragma once
#include <cstdint>

// The protocol word of every control message.
constexpr uint16_t ONLINE_PROTOCOL_NUMBER = 12307;

// The control stream carries no peer id, no credentials are stored (nobody
// is signed in) and invitations from account messages are not taken.
void Online_InstallNetworkServices();
