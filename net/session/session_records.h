// The records a game session exchanges with other machines or is given by
// its users. The wire records are packed little-endian layouts (the host's
// order); the parameter and machine-information records live in memory
// only and hold native pointers and callbacks.
#pragma once
#include <cstddef>
#include <cstdint>

// Only pointers to these two classes are held below, so forward declarations are enough.
class KZHEAPINTERFACE;
namespace KZTANGLER {
class PARTY_SESSION;
}

// Sizes the machine array in SessionState as well as the stall handler's rows and matrix, so
// changing it changes wire layouts and trips the size checks.
constexpr uint32_t SESSION_MAX_MACHINES = 10;
constexpr uint32_t SESSION_NAME_BYTES = 48;  // 47 characters and the NUL
constexpr uint32_t SESSION_INVITE_DATA_MAX = 1232;

#pragma pack(push, 1)
// Packed to 10 bytes; with natural alignment it would take 12 and shift every field after it in
// the records below.
struct MACHINE_ADDRESS {
  uint32_t lan_address;     // host-order IPv4
  uint32_t public_address;  // host-order IPv4
  uint16_t public_port;
};

// 8 bytes of id, 10 of address and 6 carried make 24.
struct SESSION_INFO {
  uint64_t session_id;
  MACHINE_ADDRESS host;
  uint8_t carried[6];
};

// The session begins at 24 and is 24 bytes long, which puts tail at 48 and the end at 56.
struct INVITE_RECORD {
  uint64_t id;
  uint64_t inviter_id;
  uint32_t friend_value;
  uint8_t spare[4];
  SESSION_INFO session;
  uint8_t tail[8];
};

// An entry is emptied by Tangler_ClearSessionMachine, which zeroes Id but keeps the address, so
// test Id rather than the address to see whether it is occupied.
struct SESSION_MACHINE {
  uint64_t Id;  // 0 = empty entry
  char name[SESSION_NAME_BYTES];
  uint32_t application_value;
  MACHINE_ADDRESS address;
  uint16_t data_id;
  uint8_t user_byte;
  uint8_t private_slot;
  uint8_t reserved[6];
};

// Ten 80-byte machines put nonce at 800; the 56-byte invite runs from 808 to 864, and six 4-byte
// fields bring the total to 888.
struct SessionState {
  SESSION_MACHINE Machine[SESSION_MAX_MACHINES];
  uint64_t nonce;
  INVITE_RECORD party_invite;  // party sessions only
  uint32_t machine_count;
  float relay_ping;
  float peer_ping;
  float bandwidth;
  uint32_t dirty;
  uint32_t reserved;
};
#pragma pack(pop)

// These checks stop the build when an edit moves or resizes a wire field, which would otherwise
// make machines misread each other's records.
static_assert(sizeof(MACHINE_ADDRESS) == 10 && offsetof(MACHINE_ADDRESS, public_address) == 4 &&
              offsetof(MACHINE_ADDRESS, public_port) == 8);
static_assert(sizeof(SESSION_INFO) == 24 && offsetof(SESSION_INFO, host) == 8 && offsetof(SESSION_INFO, carried) == 18);
static_assert(sizeof(INVITE_RECORD) == 56 && offsetof(INVITE_RECORD, inviter_id) == 8 &&
              offsetof(INVITE_RECORD, friend_value) == 16 && offsetof(INVITE_RECORD, session) == 24 &&
              offsetof(INVITE_RECORD, tail) == 48);
static_assert(sizeof(SESSION_MACHINE) == 80 && offsetof(SESSION_MACHINE, name) == 8 &&
              offsetof(SESSION_MACHINE, application_value) == 56 && offsetof(SESSION_MACHINE, address) == 60 &&
              offsetof(SESSION_MACHINE, data_id) == 70 && offsetof(SESSION_MACHINE, user_byte) == 72 &&
              offsetof(SESSION_MACHINE, private_slot) == 73);
static_assert(sizeof(SessionState) == 888 && offsetof(SessionState, nonce) == 800 &&
              offsetof(SessionState, party_invite) == 808 && offsetof(SessionState, machine_count) == 864 &&
              offsetof(SessionState, relay_ping) == 868 && offsetof(SessionState, peer_ping) == 872 &&
              offsetof(SessionState, bandwidth) == 876 && offsetof(SessionState, dirty) == 880);

// Id, application value, name and the data id with the two bytes after it
// (user byte and private flag) to zero; the address stays.
void Tangler_ClearSessionMachine(SESSION_MACHINE* machine);
// Copies at most 47 characters and terminates; the rest of the field is 0.
void Tangler_CopySessionName(char name[SESSION_NAME_BYTES], const char* text);

// A 16-byte property or context {id, 4 bytes, 64-bit value} of the parameters.
struct SESSION_PROPERTY {
  uint32_t id;
  uint32_t spare;
  uint64_t value;
};
static_assert(sizeof(SESSION_PROPERTY) == 16);

// Every member defaults to zero or null, so a user sets only what it needs. Each callback is
// paired with a user pointer that is handed back to it; that pointer is the first argument of
// removed_callback but the last of the other callbacks that take several arguments.
struct GAME_SESSION_PARAMS {
  int32_t party = 0;
  int32_t is_private = 0;
  int32_t rematch = 0;
  int32_t public_slots = 0;
  int32_t private_slots = 0;
  // The data members here are plain pointers with separate sizes, so copying the parameters copies
  // the pointers and not the bytes behind them.
  const void* client_data = nullptr;
  uint32_t client_data_size = 0;
  void* host_data_buffer = nullptr;
  uint32_t host_data_capacity = 0;
  void* client_data_area = nullptr;
  void (*machine_data_callback)(const void* data, uint32_t size, uint64_t machine_id, void* user) = nullptr;
  void* machine_data_user = nullptr;
  void (*removed_callback)(void* user, uint64_t machine_id) = nullptr;
  void* removed_user = nullptr;
  // Hands over its data by writing a pointer and a size through its arguments, whereas
  // piggyback_send_callback is given a buffer and the room in it.
  void (*host_data_callback)(const void** pointer, uint32_t* size, void* user) = nullptr;
  void* host_data_user = nullptr;
  void (*host_data_received_callback)(const void* buffer, uint32_t size, void* user) = nullptr;
  void* host_data_received_user = nullptr;
  uint32_t (*application_value_callback)(void* user) = nullptr;
  void* application_value_user = nullptr;
  void (*piggyback_receive_callback)(const uint8_t* bytes, uint32_t count, uint64_t sender_id, void* user) = nullptr;
  void* piggyback_receive_user = nullptr;
  uint32_t (*piggyback_send_callback)(uint8_t* buffer, uint32_t room, uint64_t destination_id, void* user) = nullptr;
  void* piggyback_send_user = nullptr;
  // When non-zero, StartNewRelay and FindExistingRelay return SESSION_RESULT_NEVER_RELAY before
  // touching the relay record.
  int32_t NeverUseRelay = 0;
  int32_t AlwaysUseRelay = 0;
  uint32_t PropertyId_Relay_1 = 0;
  uint32_t PropertyId_Relay_2 = 0;
  uint32_t PropertyId_Relay_3 = 0;
  uint32_t PropertyId_Relay_HostId = 0;
  int32_t game_mode = 0;
  int32_t arbitrated = 0;
  uint32_t search_procedure = 0;
  uint32_t search_result_count = 0;
  KZHEAPINTERFACE* allocator = nullptr;
  // Count and pointer go together: the pointer may stay null only while the count is 0. The search
  // properties below follow the same pattern.
  uint32_t extra_property_count = 0;
  const SESSION_PROPERTY* extra_properties = nullptr;
  uint32_t search_property_count = 0;
  const SESSION_PROPERTY* search_properties = nullptr;
  uint32_t reserved = 0;
  int32_t user_index = 0;
  uint8_t user_byte = 0;
  int32_t private_join = 0;
  void (*application_packet_callback)(uint32_t kind, const void* payload, uint32_t length, void* user) = nullptr;
  void* application_packet_user = nullptr;
  KZTANGLER::PARTY_SESSION* linked_party = nullptr;
  const void* invite_data = nullptr;
  uint32_t invite_data_size = 0;
};

// Not packed, and its user_byte is 32 bits wide, so it can't be copied bytewise from a
// SESSION_MACHINE. The stall handler compares user_id with a packet's sender.
struct MACHINE_INFO {
  uint64_t user_id = 0;
  uint32_t application_value = 0;
  uint32_t user_byte = 0;
  int32_t local = 0;
  uint16_t data_id = 0;
  uint16_t data_id_received = 0;
  char name[SESSION_NAME_BYTES] = {};
};
