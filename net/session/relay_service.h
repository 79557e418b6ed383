// The relay service: four operations on a UDP socket connected to a relay
// server, for machines of a session that cannot reach each other directly.
// Every datagram to or from the relay starts with a big-endian relay header
// word (type, destination mode, length, the member's relay id); join and
// leave carry the member's user id big-endian, join also the 16-byte relay
// session id. Results are 1 for success and 0 for failure. Only the game
// session's thread calls them.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/net/socket.h"

constexpr uint32_t RELAY_TYPE_JOIN = 0;
constexpr uint32_t RELAY_TYPE_DROPPED = 1;
constexpr uint32_t RELAY_TYPE_LEAVE = 2;
constexpr uint32_t RELAY_JOIN_BYTES = 28;
constexpr uint32_t RELAY_JOIN_REPLY_BYTES = 16;
constexpr uint32_t RELAY_LEAVE_BYTES = 12;
constexpr uint32_t RELAY_SERVICE_NAME = "RELAY"_kzhash;  // 0xaa6e2009
constexpr uint32_t RELAY_SETTING_JOIN_ATTEMPTS = 1230247413u;
constexpr uint32_t RELAY_SETTING_JOIN_WAIT = 842932339u;

namespace KZTANGLER {
namespace RELAY_SERVICE {

// The relay's address is its IPv4 and port with the member's relay id in
// the extra word.
int Join(KZSOCKETSTREAM* socket, const uint8_t relay_session_id[16], const KZSOCKETADDRESS& relay, uint64_t user_id);
int Heartbeat(KZSOCKETSTREAM* socket, const uint8_t relay_session_id[16], const KZSOCKETADDRESS& relay,
              uint64_t user_id);
int Leave(KZSOCKETSTREAM* socket, const KZSOCKETADDRESS& relay, uint64_t user_id);
// Sends a framed datagram whose length is its own header's.
int Send(KZSOCKETSTREAM* socket, const void* datagram, const KZSOCKETADDRESS& relay);

}  // namespace RELAY_SERVICE
}  // namespace KZTANGLER

// 1 while the socket is open and connected to a peer (the relay in use).
int Tangler_IsRelayConnected(const KZSOCKETSTREAM& socket);
// The join and leave datagrams as they go out; the bytes written.
uint32_t Tangler_BuildRelayJoin(uint8_t out[RELAY_JOIN_BYTES], const uint8_t relay_session_id[16], uint16_t relay_id,
                                uint64_t user_id);
uint32_t Tangler_BuildRelayLeave(uint8_t out[RELAY_LEAVE_BYTES], uint16_t relay_id, uint64_t user_id);
// A join reply: 1 when it is 16 bytes (result and echoed id written).
int Tangler_ReadRelayJoinReply(const uint8_t* bytes, uint32_t length, uint32_t* result, uint64_t* user_id);
