// Session packets: a 16-byte header and a payload, every kind's layout, and
// the framing of a packet into a datagram, directly (a 2-byte size, the
// packet and piggy-back bytes) or through the relay (a big-endian relay
// header, a destination list, the packet). Layouts are packed
// little-endian; every packet is built zero-filled.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "net/session/session_records.h"

constexpr uint32_t PACKET_HEADER_BYTES = 16;
constexpr uint32_t PACKET_MAX_BYTES = 1264;
constexpr uint32_t PACKET_MAX_APPLICATION_PAYLOAD = PACKET_MAX_BYTES - PACKET_HEADER_BYTES;
// A direct datagram carries piggy-back bytes only after packets this small.
constexpr uint32_t PACKET_PIGGYBACK_LIMIT = 1261;
constexpr uint32_t PACKET_PIGGYBACK_ROOM = 1262;  // room = this - PacketSize
constexpr uint32_t PACKET_DIRECT_FRAME_BYTES = 2;
constexpr uint32_t PACKET_CHUNK_BYTES = 1216;

constexpr uint32_t PEER_PING_PACKET_KIND = 0xb842213cu;
constexpr uint32_t PEER_PING_REPLY_PACKET_KIND = 0x64f9572fu;
constexpr uint32_t RELAY_PING_PACKET_KIND = 0x175433c5u;
constexpr uint32_t RELAY_PING_REPLY_PACKET_KIND = 0xeb12c902u;
constexpr uint32_t ADD_REMOTE_MACHINE_PACKET_KIND = 0xc607c8d3u;
constexpr uint32_t ADD_REMOTE_MACHINE_REPLY_PACKET_KIND = 0x548ab683u;
constexpr uint32_t REMOVE_REMOTE_MACHINE_PACKET_KIND = 0x5114da2fu;
constexpr uint32_t HOST_HEARTBEAT_PACKET_KIND = 0x5fa7b0a2u;
constexpr uint32_t HOST_HEARTBEAT_REPLY_PACKET_KIND = 0xe2ff5993u;
constexpr uint32_t HOST_LEAVING_PACKET_KIND = 0x02c52413u;
constexpr uint32_t HOST_MIGRATION_PACKET_KIND = 0x75b40d7du;
constexpr uint32_t RELIABLE_TRANSFER_PACKET_KIND = 0xde105954u;
constexpr uint32_t RELIABLE_TRANSFER_REPLY_PACKET_KIND = 0x64a201adu;
constexpr uint32_t GET_INVITE_DATA_PACKET_KIND = 0x24bbd3feu;
constexpr uint32_t GET_INVITE_DATA_REPLY_PACKET_KIND = 0x054af314u;

// Result codes of the session (name hashes of their texts or given values).
constexpr uint32_t SESSION_RESULT_SUCCESS = "SUCCESS"_kzhash;  // 0x504521a8
constexpr uint32_t SESSION_RESULT_FAILED = "FAILED"_kzhash;
constexpr uint32_t SESSION_RESULT_REFUSED = "REFUSED"_kzhash;
constexpr uint32_t SESSION_RESULT_TIMEOUT = 0xbe048b88u;  // "TIMEOUT"
constexpr uint32_t SESSION_RESULT_FINISHED = "FINISHED"_kzhash;

#pragma pack(push, 1)
struct PACKET {
  uint16_t PacketSize;  // header included, 16..1264
  uint16_t port;        // the sender's cached public port
  uint32_t kind;
  uint64_t sender_id;
};

struct PEER_PING_PACKET {
  PACKET header;
  uint64_t send_time;
};
struct RELAY_PING_PACKET {
  PACKET header;
  uint64_t send_time;
  MACHINE_ADDRESS address;
  uint8_t spare[6];
};
// A reply echoes the ping's send time; the relay's carries the replier's
// address.
struct PEER_PING_REPLY_PACKET {
  PACKET header;
  uint64_t send_time;
};
struct RELAY_PING_REPLY_PACKET {
  PACKET header;
  uint64_t send_time;
  MACHINE_ADDRESS address;
  uint8_t spare[6];
};
struct ADD_REMOTE_MACHINE_PACKET {
  PACKET header;
  uint64_t ids[SESSION_MAX_MACHINES];
  uint64_t session_id;
  uint32_t count;
  uint32_t private_flag;
  uint32_t user_byte;
  MACHINE_ADDRESS address;
  char name[SESSION_NAME_BYTES];
  uint8_t spare[2];
};
struct ADD_REMOTE_MACHINE_REPLY_PACKET {
  PACKET header;
  uint32_t result;
  uint64_t session_id;
  MACHINE_ADDRESS host;
  uint8_t spare[2];
};
struct HOST_HEARTBEAT_PACKET {
  PACKET header;
  SessionState state;
  uint32_t host_state;
  uint8_t spare[4];
};
struct HOST_HEARTBEAT_REPLY_PACKET {
  PACKET header;
  SessionState state;
  uint32_t client_state;
  float worst_peer_ping;
  float worst_relay_ping;
  float lowest_bandwidth;
  uint32_t application_value;
  uint32_t result;
  MACHINE_ADDRESS address;
  uint16_t data_id_received;
  uint8_t spare[4];
};
struct HOST_LEAVING_PACKET {
  PACKET header;
  uint64_t old_host;
  uint64_t next_host;
};
struct HOST_MIGRATION_PACKET {
  PACKET header;
  SESSION_INFO info;
  uint64_t old_host;
  uint64_t new_host;
};
struct RELIABLE_TRANSFER_PACKET {
  PACKET header;
  uint16_t transfer_id;
  uint16_t from_host;
  uint32_t offset;
  uint32_t total;
  uint8_t spare[4];
  uint8_t data[PACKET_CHUNK_BYTES];
};
struct RELIABLE_TRANSFER_REPLY_PACKET {
  PACKET header;
  uint16_t transfer_id;
  uint8_t spare[6];
  uint8_t bitmap[PACKET_MAX_BYTES - 24];
};
struct GET_INVITE_DATA_PACKET {
  PACKET header;
  uint64_t session_id;
  MACHINE_ADDRESS address;
  uint8_t spare[6];
};
struct GET_INVITE_DATA_REPLY_PACKET {
  PACKET header;
  uint32_t result;
  uint64_t session_id;
  uint8_t spare[4];
  uint8_t data[SESSION_INVITE_DATA_MAX];
};
#pragma pack(pop)

static_assert(sizeof(PACKET) == 16 && offsetof(PACKET, port) == 2 && offsetof(PACKET, kind) == 4 &&
              offsetof(PACKET, sender_id) == 8);
static_assert(sizeof(PEER_PING_PACKET) == 24 && sizeof(RELAY_PING_PACKET) == 40 &&
              offsetof(RELAY_PING_PACKET, address) == 24);
static_assert(sizeof(PEER_PING_REPLY_PACKET) == 24 && sizeof(RELAY_PING_REPLY_PACKET) == 40 &&
              offsetof(RELAY_PING_REPLY_PACKET, address) == 24);
static_assert(sizeof(ADD_REMOTE_MACHINE_PACKET) == 176 && offsetof(ADD_REMOTE_MACHINE_PACKET, session_id) == 96 &&
              offsetof(ADD_REMOTE_MACHINE_PACKET, count) == 104 && offsetof(ADD_REMOTE_MACHINE_PACKET, private_flag) == 108 &&
              offsetof(ADD_REMOTE_MACHINE_PACKET, user_byte) == 112 && offsetof(ADD_REMOTE_MACHINE_PACKET, address) == 116 &&
              offsetof(ADD_REMOTE_MACHINE_PACKET, name) == 126);
static_assert(sizeof(ADD_REMOTE_MACHINE_REPLY_PACKET) == 40 && offsetof(ADD_REMOTE_MACHINE_REPLY_PACKET, session_id) == 20 &&
              offsetof(ADD_REMOTE_MACHINE_REPLY_PACKET, host) == 28);
static_assert(sizeof(HOST_HEARTBEAT_PACKET) == 912 && offsetof(HOST_HEARTBEAT_PACKET, host_state) == 904);
static_assert(sizeof(HOST_HEARTBEAT_REPLY_PACKET) == 944 && offsetof(HOST_HEARTBEAT_REPLY_PACKET, client_state) == 904 &&
              offsetof(HOST_HEARTBEAT_REPLY_PACKET, worst_peer_ping) == 908 &&
              offsetof(HOST_HEARTBEAT_REPLY_PACKET, worst_relay_ping) == 912 &&
              offsetof(HOST_HEARTBEAT_REPLY_PACKET, lowest_bandwidth) == 916 &&
              offsetof(HOST_HEARTBEAT_REPLY_PACKET, application_value) == 920 &&
              offsetof(HOST_HEARTBEAT_REPLY_PACKET, result) == 924 && offsetof(HOST_HEARTBEAT_REPLY_PACKET, address) == 928 &&
              offsetof(HOST_HEARTBEAT_REPLY_PACKET, data_id_received) == 938);
static_assert(sizeof(HOST_LEAVING_PACKET) == 32 && sizeof(HOST_MIGRATION_PACKET) == 56 &&
              offsetof(HOST_MIGRATION_PACKET, old_host) == 40 && offsetof(HOST_MIGRATION_PACKET, new_host) == 48);
static_assert(offsetof(RELIABLE_TRANSFER_PACKET, offset) == 20 && offsetof(RELIABLE_TRANSFER_PACKET, total) == 24 &&
              offsetof(RELIABLE_TRANSFER_PACKET, data) == 32 && sizeof(RELIABLE_TRANSFER_PACKET) == 32 + 1216);
static_assert(offsetof(RELIABLE_TRANSFER_REPLY_PACKET, bitmap) == 24 && sizeof(RELIABLE_TRANSFER_REPLY_PACKET) == 1264);
static_assert(sizeof(GET_INVITE_DATA_PACKET) == 40 && offsetof(GET_INVITE_DATA_PACKET, address) == 24);
static_assert(offsetof(GET_INVITE_DATA_REPLY_PACKET, session_id) == 20 && offsetof(GET_INVITE_DATA_REPLY_PACKET, data) == 32 &&
              sizeof(GET_INVITE_DATA_REPLY_PACKET) == 32 + 1232);

// A packet's header read from bytes that may be unaligned.
PACKET Tangler_ReadPacketHeader(const void* bytes);
// Starts a packet of that size and kind in a zero-filled buffer.
void Tangler_StartPacket(void* buffer, uint32_t size, uint32_t kind);

// Writes the 2-byte size and the packet; returns the datagram's length, 0
// when the packet is below 16 or above 1264 bytes or does not fit.
uint32_t Tangler_FrameDirectPacket(const void* packet, uint8_t* datagram, uint32_t capacity);

// The relay header word (sent big-endian): type in bits 29-31, destination
// mode in 27-28, the datagram's length in 16-26, the relay id in 0-15.
enum RELAY_DESTINATION : uint32_t { RELAY_TO_ONE = 1, RELAY_TO_ALL = 2, RELAY_TO_OTHERS = 3 };
uint32_t Tangler_RelayHeaderWord(uint32_t type, uint32_t mode, uint32_t length, uint16_t relay_id);
// Header, the destination list (mode 1 only: count 1 and the id, both
// big-endian) and the packet; returns the length, 0 when it does not fit.
uint32_t Tangler_FrameRelayPacket(const void* packet, uint32_t type, uint32_t mode, uint16_t relay_id,
                                  uint64_t destination, uint8_t* datagram, uint32_t capacity);

// What a received datagram holds once its framing is stripped.
struct SESSION_DATAGRAM {
  const uint8_t* packets;        // the first packet
  uint32_t packet_bytes;         // direct: the first packet's size; relay: all bytes after the header
  const uint8_t* piggyback;      // direct only: bytes after the packet
  uint32_t piggyback_bytes;
  const char* error;             // the logged cause when refused, else null
  uint32_t error_kind;           // "INVALID", "UNEXPECTED" or 0 (dropped silently)
};
// Direct framing: 1 with the packet and piggy-back bytes, 0 when refused.
int Tangler_ReadDirectDatagram(const uint8_t* bytes, uint32_t length, SESSION_DATAGRAM* out);
// Relay framing: type 1 is dropped silently, other types than 3 and 4 with
// "UNEXPECTED".
int Tangler_ReadRelayDatagram(const uint8_t* bytes, uint32_t length, SESSION_DATAGRAM* out);

// The next packet of a back-to-back run: its size, or 0 when the bytes left
// cannot hold it (fewer than 16, a size below 16 or past the end), which
// ends the run ("INVALID").
uint32_t Tangler_NextPacketSize(const uint8_t* bytes, uint32_t remaining);

// Writes the value most significant byte first and returns it.
uint64_t Tangler_StoreBigEndian64(void* destination, uint64_t value);
