/*
 * Joins a relay, repeats the join as a heartbeat, sends framed datagrams and leaves, all over a
 * socket the caller owns. Join opens that socket to the relay and resends one join datagram until
 * a reply of the right size decides the matter; the socket stays open only on success. Heartbeat
 * and Send need the socket that Join left open, and neither waits for an answer. Leave tries to
 * send a last datagram and releases the socket whether or not it went out. The builders and the
 * reply reader touch no socket, and the relay id they write comes from the extra word of the
 * relay's address.
 */
#include "net/session/relay_service.h"

#include <cstring>

#include "engine/util/byte_order.h"
#include "net/account/user_account.h"
#include "net/log/tangler_log.h"
#include "net/session/session_packets.h"

namespace relay_service_local {

// The high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
// undefined. Bytes 00 00 00 01 00 00 00 02 give 0x100000002.
uint64_t LoadBigEndian64(const uint8_t* p) {
  return uint64_t{Util_LoadBigEndian32(p)} << 32 | Util_LoadBigEndian32(p + 4);
}

// One whole datagram on the connected socket; 1 when every byte went out.
int SendWhole(KZSOCKETSTREAM* socket, const void* bytes, uint32_t length) {
  uint32_t sent = 0;
  return socket->Send(bytes, length, &sent, 1.0f) == KZSOCKET_OK && sent == length;
}

}  // namespace relay_service_local

// An open socket is not enough: one opened without a remote address has no relay to talk to.
int Tangler_IsRelayConnected(const KZSOCKETSTREAM& socket) {
  return socket.IsOpen() && socket.remote_address.address != 0;
}

// The layout is 4 header bytes, 16 of session id and 8 of user id, 28 in all.
uint32_t Tangler_BuildRelayJoin(uint8_t out[RELAY_JOIN_BYTES], const uint8_t relay_session_id[16], uint16_t relay_id,
                                uint64_t user_id) {
  Util_StoreBigEndian32(out, Tangler_RelayHeaderWord(RELAY_TYPE_JOIN, 0, RELAY_JOIN_BYTES, relay_id));
  std::memcpy(out + 4, relay_session_id, 16);
  Tangler_StoreBigEndian64(out + 20, user_id);
  return RELAY_JOIN_BYTES;
}

uint32_t Tangler_BuildRelayLeave(uint8_t out[RELAY_LEAVE_BYTES], uint16_t relay_id, uint64_t user_id) {
  Util_StoreBigEndian32(out, Tangler_RelayHeaderWord(RELAY_TYPE_LEAVE, 0, RELAY_LEAVE_BYTES, relay_id));
  Tangler_StoreBigEndian64(out + 4, user_id);
  return RELAY_LEAVE_BYTES;
}

// The exact size is checked before any read, and the outputs stay untouched on failure. The result
// takes bytes 0 to 3 and the id bytes 4 to 11; the last four are not read.
int Tangler_ReadRelayJoinReply(const uint8_t* bytes, uint32_t length, uint32_t* result, uint64_t* user_id) {
  if (length != RELAY_JOIN_REPLY_BYTES) return 0;
  *result = Util_LoadBigEndian32(bytes);
  *user_id = relay_service_local::LoadBigEndian64(bytes + 4);
  return 1;
}

namespace KZTANGLER {
namespace RELAY_SERVICE {

// Blocks the caller while it waits for replies: with both settings at zero, up to 10 tries with a
// wait of 1.0 each.
int Join(KZSOCKETSTREAM* socket, const uint8_t relay_session_id[16], const KZSOCKETADDRESS& relay, uint64_t user_id) {
  constexpr const char* label = "KZTANGLER::RELAY_SERVICE::Join";
  TANGLER_LOG(label, "INFO", "relay", "UserId", user_id, TANGLER_IPV4{relay.address},
              TANGLER_PORT{relay.port, relay.extra});
  if (socket->IsOpen()) Leave(socket, relay, user_id);
  socket->Release();
  // The extra word is left out of the socket address because it holds the relay id, which travels
  // in the header instead.
  if (socket->OpenDatagram(KZSOCKETADDRESS{}, KZSOCKETADDRESS{relay.address, relay.port, 0}) != KZSOCKET_OK) {
    TANGLER_LOG(label, "FAILED", "Socket->Open()");
    socket->Release();
    return 0;
  }
  uint8_t join[RELAY_JOIN_BYTES];
  Tangler_BuildRelayJoin(join, relay_session_id, relay.extra, user_id);
  const uint64_t setting_attempts = Tangler_GetServerSettingU64(RELAY_SETTING_JOIN_ATTEMPTS);
  const uint64_t attempts = setting_attempts ? setting_attempts : 10;
  const float setting_wait = Tangler_GetServerSetting(RELAY_SETTING_JOIN_WAIT);
  const float wait = setting_wait != 0.0f ? setting_wait : 1.0f;
  // Only silence, a receive error or a datagram of the wrong size leads to another try. A reply of
  // the right size ends the loop, and a refusal is not retried.
  for (uint64_t attempt = 0; attempt < attempts; ++attempt) {
    if (!relay_service_local::SendWhole(socket, join, sizeof join)) {
      TANGLER_LOG(label, "FAILED", "Socket->SendTo()");
      socket->Release();
      return 0;
    }
    // One byte more than a reply: a longer datagram reads as the wrong
    // size, not as a reply cut short.
    uint8_t reply[RELAY_JOIN_REPLY_BYTES + 1];
    uint32_t got = 0;
    const int r = socket->Receive(reply, sizeof reply, &got, wait, wait);
    uint32_t result = 0;
    uint64_t echoed = 0;
    if (r != KZSOCKET_OK || !Tangler_ReadRelayJoinReply(reply, got, &result, &echoed)) {
      TANGLER_LOG(label, "TIMEOUT", static_cast<uint64_t>(attempt));
      // A hard socket error may have closed the socket.
      if (!socket->IsOpen() &&
          socket->OpenDatagram(KZSOCKETADDRESS{}, KZSOCKETADDRESS{relay.address, relay.port, 0}) != KZSOCKET_OK) {
        socket->Release();
        return 0;
      }
      continue;
    }
    // The echoed id must be ours as well; a success meant for another user fails the join.
    if (result == 0 && echoed == user_id) {
      TANGLER_LOG(label, "SUCCESS");
      return 1;
    }
    TANGLER_LOG(label, "FAILED", "result", TANGLER_CODE{result});
    socket->Release();
    return 0;
  }
  TANGLER_LOG(label, "FAILED");
  socket->Release();
  return 0;
}

int Heartbeat(KZSOCKETSTREAM* socket, const uint8_t relay_session_id[16], const KZSOCKETADDRESS& relay,
              uint64_t user_id) {
  TANGLER_LOG("KZTANGLER::RELAY_SERVICE::Heartbeat", "INFO");
  if (!Tangler_IsRelayConnected(*socket)) return 0;
  uint8_t join[RELAY_JOIN_BYTES];
  Tangler_BuildRelayJoin(join, relay_session_id, relay.extra, user_id);
  return relay_service_local::SendWhole(socket, join, sizeof join);
}

// The datagram has to go out before Release closes the socket. A socket that is already closed
// gives 0 but is still released.
int Leave(KZSOCKETSTREAM* socket, const KZSOCKETADDRESS& relay, uint64_t user_id) {
  constexpr const char* label = "KZTANGLER::RELAY_SERVICE::Leave";
  TANGLER_LOG(label, "INFO");
  uint8_t leave[RELAY_LEAVE_BYTES];
  Tangler_BuildRelayLeave(leave, relay.extra, user_id);
  const int sent = socket->IsOpen() && relay_service_local::SendWhole(socket, leave, sizeof leave);
  socket->Release();
  if (!sent) {
    TANGLER_LOG(label, "FAILED", "Socket->SendTo()");
    return 0;
  }
  TANGLER_LOG(label, "SUCCESS");
  return 1;
}

int Send(KZSOCKETSTREAM* socket, const void* datagram, const KZSOCKETADDRESS&) {
  // The length is the 11-bit field above the low 16 bits, so at most 2047: a header word of
  // 0x001c0000 gives 28. At least four bytes must be readable at datagram.
  const uint32_t length = (Util_LoadBigEndian32(datagram) >> 16) & 0x7ffu;
  return relay_service_local::SendWhole(socket, datagram, length);
}

}  // namespace RELAY_SERVICE
}  // namespace KZTANGLER
