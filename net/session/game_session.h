// The game session: the peer-to-peer session of an online match, up to ten
// machines of which one is the host. All session work runs on its own
// thread ("GameSessionThread"); the main thread calls the public
// operations and a per-frame hook delivers the queued application packets.
//
// The host keeps the authoritative SessionState and sends it in a
// heartbeat once a second; clients copy it, follow the host's state and
// answer. Sessions are found, created and joined through the match-making
// service (platform_session.h); a linked party's members follow its host
// into the session (party_session.h). Pings measure each member's round trip
// (reachability.cpp) and the set-up data go out in acknowledged chunks
// (reliable_transfer.cpp). Machines that cannot reach each other directly
// talk through a relay server (session_reach.cpp): the host reserves one and
// publishes it, joiners join it, and it is left at the start of play when
// every machine answered direct pings. Two address services tell the
// machine its public address as a translating router shows it.
//
// Senders are taken on their word only where the datagram came from the
// member's own address: a direct datagram naming a member is taken only
// from that member's public, LAN or current primary IPv4.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/hash/name_hash.h"
#include "engine/net/socket.h"
#include "engine/thread/thread.h"
#include "net/service/service.h"
#include "net/session/platform_session.h"
#include "net/session/relay_service.h"
#include "net/session/reliable_transfer.h"
#include "net/session/session_packets.h"
#include "net/session/session_records.h"

constexpr uint32_t SESSION_QUEUE_ENTRIES = 32;
constexpr uint16_t SESSION_GAME_PORT = 3658;
constexpr uint32_t SESSION_LOG_TAG = 0x29c281bdu;
constexpr uint32_t SESSION_PACKET_OVERHEAD = 72;

// Reasons and results.
constexpr uint32_t SESSION_REASON_NETWORK_LOST = 0x4ba5d7c8u;
constexpr uint32_t SESSION_REASON_DROPPED_SELF = 0x6b45d96fu;
constexpr uint32_t SESSION_REASON_MIGRATION_FAILED = 0x02e0a58au;
constexpr uint32_t SESSION_REASON_NOT_MEMBER = "host does not think we are part of the session"_kzhash;
constexpr uint32_t SESSION_RESULT_CREATE_FAILED = 0x5476fa05u;
constexpr uint32_t SESSION_RESULT_LOCAL_JOIN_FAILED = 0x2d00c6adu;
constexpr uint32_t SESSION_RESULT_ASK_HOST_FAILED = 0xf1eb6f77u;
constexpr uint32_t SESSION_RESULT_NO_RELAY = 0x4052d791u;
constexpr uint32_t SESSION_RESULT_SEARCH_FAILED = 0x012b243au;
constexpr uint32_t SESSION_RESULT_NO_MATCHES = 0xcff7dc82u;
constexpr uint32_t SESSION_RESULT_NONE_JOINED = 0xc6620ccbu;
constexpr uint32_t SESSION_RESULT_NO_MEMORY = 0xf3c166d4u;
constexpr uint32_t SESSION_RESULT_FRIEND_NOT_FOUND = 0xa46ccea7u;
// Host replies to a join request.
constexpr uint32_t JOIN_REPLY_NO_SESSION = 0x799eab23u;
constexpr uint32_t JOIN_REPLY_WRONG_STATE = 0x7c2387f4u;
constexpr uint32_t JOIN_REPLY_WRONG_SESSION = 0x4cddb3d0u;
constexpr uint32_t JOIN_REPLY_INVALID_ID = 0xc76d4934u;
constexpr uint32_t JOIN_REPLY_FULL = 0x50b97f20u;
// Results of GetInviteData.
constexpr uint32_t INVITE_RESULT_BUSY = 0x5df9a095u;
constexpr uint32_t INVITE_RESULT_NO_ID = 0xc95c26dfu;
constexpr uint32_t INVITE_RESULT_NO_NAME = 0xf6941461u;
constexpr uint32_t INVITE_RESULT_OURSELVES = 0x2927051au;  // "ignore ourselves"
constexpr uint32_t INVITE_RESULT_NO_RELAY = 0x60fb378eu;
constexpr uint32_t INVITE_RESULT_REFUSED = 0x8d1aef6bu;
// Heartbeat reply errors.
constexpr uint32_t HEARTBEAT_REPLY_WE_ARE_HOST = 0x5a6d204au;
constexpr uint32_t HEARTBEAT_REPLY_UNKNOWN_HOST = 0x6d9fcd58u;

// Server settings read at every reset.
constexpr uint32_t SESSION_SETTING_JOIN_RECEIVE_TIMEOUT = 0x374b9961u;
constexpr uint32_t SESSION_SETTING_SESSION_RECEIVE_TIMEOUT = 0x95b4c409u;
constexpr uint32_t SESSION_SETTING_JOIN_TIMEOUT = 0x13c26a85u;
constexpr uint32_t SESSION_SETTING_GAME_PORT = 0xc822e7bbu;
constexpr uint32_t SESSION_SETTING_PARTY_PORT = 0x6dbfc05bu;
constexpr uint32_t SESSION_SETTING_PING_INTERVAL = 0x28b5cc9du;
constexpr uint32_t SESSION_SETTING_HEARTBEATS_BEFORE_DATA = 0x56a98448u;
constexpr uint32_t SESSION_SETTING_HEARTBEATS_BEFORE_PINGS = 0xd17ce56au;
constexpr uint32_t SESSION_SETTING_NAT_REPLY_TIMEOUT = 0x72b409b8u;
constexpr uint32_t SESSION_SETTING_PINGS_PER_ADDRESS = 0x48963754u;
constexpr uint32_t SESSION_SETTING_RESEND_INTERVAL = 0x3eb74b87u;
constexpr uint32_t SESSION_SETTING_ACKNOWLEDGE_INTERVAL = 0xec970692u;
constexpr uint32_t SESSION_SETTING_NEVER_RELAY = 0xc24a03b6u;
constexpr uint32_t SESSION_SETTING_ALWAYS_RELAY = 0xeccf2ea4u;
constexpr uint32_t SESSION_SETTING_HOST_ID_PROPERTY = 0x1215eb18u;

// Relay and address-service results and names.
constexpr uint32_t SESSION_RESULT_NEVER_RELAY = "NeverUseRelay"_kzhash;
constexpr uint32_t SESSION_RESULT_RELAY_JOIN_FAILED = 0xe87d7656u;
constexpr uint32_t NAT_SERVICE_A = 0xa4de8f8fu;
constexpr uint32_t NAT_SERVICE_B = 0x3dd7de35u;
constexpr uint32_t NAT_FIELD_SERVICE_ID = 0x714fe811u;
constexpr uint32_t NAT_FIELD_LAN_ADDRESS = 0x662c8590u;
constexpr uint32_t NAT_FIELD_PUBLIC = 0x44ce2858u;
constexpr uint32_t NAT_DATAGRAM_BYTES = 144;

constexpr uint32_t SESSION_CONTEXT_GAME_MODE = 0x800Bu;
constexpr uint32_t SESSION_CONTEXT_ARBITRATED = 0x800Au;

enum GAME_SESSION_STATE : int32_t {
  SESSION_NONE = 0,
  SESSION_SEARCHING = 1,
  SESSION_CREATING = 2,
  SESSION_CREATING_FROM_INVITE = 3,
  SESSION_READY = 4,
  SESSION_STARTING = 5,
  SESSION_STARTED = 6,
  SESSION_PLAYING = 7,
  SESSION_FINISHING = 8,
  SESSION_FINISHED = 9,
  SESSION_DESTROYING = 10,
};
// "NONE" .. "DESTROYING"; "UNKNOWN" outside.
const char* Tangler_GetSessionStateName(int32_t state);

namespace KZTANGLER {

// The friend entry's 32-bit value an invite record carries (its session
// id is FRIEND_GET_EXTRA).
constexpr uint32_t FRIEND_GET_INVITE_VALUE = 0x58abf91eu;

struct REMOTE_MACHINE {
  uint64_t last_heard;
  int32_t address_state;
  KZSOCKETADDRESS primary;
  KZSOCKETADDRESS alternate;
  int32_t heartbeat_count;
  int32_t needs_state;
  int32_t reported_state;
  float reported_peer_ping;
  float reported_relay_ping;
  float measured_peer_ping;
  float measured_relay_ping;
  int32_t ping_received;
  int32_t reachable;
  int32_t pings_left;
  float reported_bandwidth;
  uint16_t data_id_received;
  // All zero except needs-state 1 and pings left 10.
  void Fresh();
};

class PARTY_SESSION;

class GAME_SESSION {
 public:
  // One sending machine's blob arriving (reliable_transfer.cpp).
  class RELIABLE_RECEIVE {
   public:
    struct CHUNK {
      uint64_t sender_id;
      uint16_t from_host;
      const uint8_t* data;
      uint32_t offset, length, total;
    };
    uint64_t sender_id = 0;  // 0: free
    uint64_t window_start = 0, last_packet = 0;
    uint32_t window_bytes = 0;
    float best_rate = 0.0f;  // bytes/s
    GAME_SESSION* session = nullptr;
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    int32_t active = 0;
    float acknowledge_timer = 0.0f;
    float acknowledge_interval = 1.0f;
    uint16_t transfer_id = 0;
    uint16_t from_host = 0;
    TRANSFER_MAP map = {};  // bit set = chunk received
    // Frees the slot; the acknowledge interval keeps its value.
    void Reset();
    void ReceiveOnePacket(uint16_t id, const CHUNK& chunk);
    void Tick(float dt);
    float Progress() const;
  };
  class GAME_SESSION_THREAD final : public KZTHREAD {
   public:
    uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
    GAME_SESSION* session = nullptr;
  };
  class GAME_SESSION_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
   public:
    void Update() override;
    GAME_SESSION* session = nullptr;
  };
  struct QUEUED_PACKET {
    uint8_t bytes[PACKET_MAX_BYTES];
  };

  GAME_SESSION();
  GAME_SESSION(const GAME_SESSION&) = delete;
  GAME_SESSION& operator=(const GAME_SESSION&) = delete;

  // The virtual operations in slot order.
  virtual ~GAME_SESSION();
  virtual int StartSession(const GAME_SESSION_PARAMS& params);
  virtual int StartDestroy(uint32_t reason);
  virtual int DropMachine(uint64_t machine_id);
  virtual int StartSessionFromInvite(const INVITE_RECORD& invite, const GAME_SESSION_PARAMS& params);
  virtual int StartGame();
  virtual int EndGame(uint32_t result, float first, float second);

  int32_t GetState() const { return state.load(std::memory_order_acquire); }
  int IsHost();
  int IsDirty();
  void SetDirty();
  // 1 while the relay socket is connected (kept by the session thread).
  int IsUsingRelay() const { return relay_in_use.load(std::memory_order_acquire); }
  uint64_t GetSessionId() const;
  void GetRelaySessionId(uint8_t out[16]) const;
  uint64_t GetOwnId() const { return own_id; }
  const MACHINE_ADDRESS* GetHostAddress() const { return &session_state.Machine[0].address; }
  // On the session thread or the service request thread the public
  // address comes from the address services the first time; elsewhere (the
  // main thread) it is the cached one, or the control session's.
  void GetLocalAddress(MACHINE_ADDRESS* out);
  // The address a service saw this machine's game socket send from, all
  // zero when it cannot be had.
  KZSOCKETADDRESS GetNatPublicAddress(SERVICE* service, uint32_t service_name);
  // A's IPv4, B's port and A's extra word (B's port minus A's is the NAT
  // type value), or all zero.
  KZSOCKETADDRESS GetNatPublicAddressPair();
  int UsesPresence() const { return uses_presence; }
  float GetRelayPing() const;
  float GetPeerPing() const;
  float GetBandwidth() const;
  float GetPing() const;
  float GetWorstPeerPing() const;
  float GetWorstRelayPing() const;
  float GetLowestBandwidth() const;
  float GetDataProgress() const;
  uint32_t GetMachines(uint32_t maximum, MACHINE_INFO* out, int include_all);
  void DeliverApplicationPacketQueue();
  uint32_t GetPacketOverhead() const { return SESSION_PACKET_OVERHEAD; }
  int BroadcastApplicationPacket(uint32_t kind, const void* payload, uint32_t length, int include_self, int relay);
  int SendApplicationPacket(uint32_t kind, const void* payload, uint32_t length, uint32_t count,
                            const uint64_t* machine_ids);
  int SendApplicationPeerPacket(uint32_t kind, uint64_t machine_id, const void* payload, uint32_t length);
  int InvitePeerToJoin(const void* friend_record, const char16_t* text);
  uint32_t GetInviteData(const INVITE_RECORD& invite, int32_t user_index, void* buffer, uint32_t capacity);
  int GetFriendOsInviteData(uint32_t friend_index, INVITE_RECORD* out, KZHEAPINTERFACE* allocator);

  // The thread's work.
  uint32_t ThreadMain();
  void SetInfo(SESSION_INFO value);  // under the machine-list lock
  void Reset();
  void ReadSettings();
  void ApplyRelayKeys();
  int ChangeState(int32_t from, int32_t to);
  int IsControlAvailable();

  // Packets and transport.
  int SendPeerPacket(void* packet, uint64_t destination);
  int SendDirect(void* packet, int size, uint64_t destination, const KZSOCKETADDRESS& address, const char* label);
  int SendPacket(void* packet, uint64_t destination, int relay);
  int BroadcastPacket(void* packet, int include_self, int relay);
  int SendExternalPacket(const MACHINE_ADDRESS& destination, uint64_t destination_id, void* packet, int relay);
  int GetPackets(uint32_t buffer_size, uint8_t* buffer, float wait, float second_wait, uint32_t* count);
  // GetPackets' relay half: one datagram of the relay socket, its header
  // taken off.
  int TakeRelayDatagram(uint32_t buffer_size, uint8_t* buffer, uint32_t* count);
  int SendThroughRelay(void* packet, uint32_t mode, uint64_t destination, int relay_flag, const char* label);
  void DispatchPacket(const uint8_t* packet, uint32_t size);
  // Walks packets back to back and dispatches each.
  void DispatchPackets(const uint8_t* bytes, uint32_t count);
  int AddPacketToApplicationPacketQueue(const uint8_t* packet, uint32_t size);
  int OpenGameSocket();
  void CloseGameSocket();
  // Empties whatever waits on the game socket.
  void DrainGameSocket();

  // Creating, searching and joining.
  int CreateSessionAsHost();
  int CreateSessionAsClient();
  int AttemptJoin(const SEARCH_RESULT& result, const void* buffer, uint32_t size);
  int AskHostIfWeCanJoin(const MACHINE_ADDRESS& host, const uint32_t relay_address[2],
                         const uint32_t relay_session[4], uint64_t host_id, int32_t private_flag);
  int CreateSessionFromInvite();
  void Process_Add_Remote_Machine_Packet(const uint8_t* packet, uint32_t size);
  void Process_Get_Invite_Data_Packet(const uint8_t* packet, uint32_t size);
  uint32_t CreationFlags() const;
  void SetCreationContexts(int32_t arbitrated_value);
  int NamesThisMachine(const MACHINE_ADDRESS& host);
  // A linked party's member waits until the party host publishes its game
  // session, then joins from it: 0 when destroyed meanwhile.
  int WaitForLinkedParty();
  // 1 when a linked party runs with this machine as its host.
  int HostsLinkedParty();
  // Takes the linked party's other machines along (when add_members) and
  // publishes this session and its host id in the party's state.
  void PublishToLinkedParty(int add_members);
  void DeletePlatformSession();
  // The handle is read by the main thread's IsHost: set under the
  // machine-list lock.
  void SetPlatformSession(XSESSION_HANDLE handle);

  // Heartbeat, membership and migration.
  void Heartbeat();
  void Process_Host_Heartbeat_Packet(const uint8_t* packet, uint32_t size);
  void Process_Host_Heartbeat_Reply_Packet(const uint8_t* packet, uint32_t size);
  int AddRemoteMachine(int32_t private_flag, uint64_t user_id, uint8_t user_byte, const char* name,
                       const MACHINE_ADDRESS* address);
  void RemoveRemoteMachine(uint64_t user_id);
  void Process_Remove_Remote_Machine_Packet(const uint8_t* packet, uint32_t size);
  void StartHostMigration();
  void Process_Host_Leaving_Packet(const uint8_t* packet, uint32_t size);
  void Process_Host_Migration_Packet(const uint8_t* packet, uint32_t size);
  void LeaveSession();
  int StartArbitration();
  int EndArbitration();
  int StartPlayingSession();
  int32_t FindMachine(uint64_t user_id) const;
  uint32_t ApplicationValue();
  void FillHeartbeat(HOST_HEARTBEAT_PACKET* packet);

  // Relay (session_reach.cpp). Relay addresses go between machines in
  // their published form (Tangler_PublishRelayAddress); results are codes,
  // "SUCCESS" when done.
  uint32_t StartNewRelay(uint32_t relay_address[2], uint32_t relay_session[4], uint32_t machines);
  uint32_t JoinExistingRelay(const uint32_t relay_address[2], const uint32_t relay_session[4]);
  uint32_t FindExistingRelay(uint64_t session_id, uint32_t relay_address[2], uint32_t relay_session[4]);
  void LeaveRelay();
  // Joins the relay record's relay under its session id (socket lock held).
  int JoinRelayRecord();
  // The relay socket's state into IsUsingRelay's word.
  void NoteRelayState();
  void UpdateRelaySearchKey();
  int RelayHeartbeat();
  void UpdatePeerPings(float dt);
  // The next address variant of a member not yet reachable: 1 when it is
  // done with (reachable, or given up).
  int ProbeStep(int32_t member);
  // A ping packet's checks: the sender's index, or -1 when it is dropped.
  int32_t TakePingPacket(const char* label, const uint8_t* packet, uint32_t size, uint32_t least);
  // A member's address from its record and header port while unknown.
  void LearnAddress(int32_t member, const MACHINE_ADDRESS& address, uint16_t port);
  void Process_Peer_Ping_Packet(const uint8_t* packet, uint32_t size);
  void Process_Peer_Ping_Reply_Packet(const uint8_t* packet, uint32_t size);
  void Process_Relay_Ping_Packet(const uint8_t* packet, uint32_t size);
  void Process_Relay_Ping_Reply_Packet(const uint8_t* packet, uint32_t size);
  void Process_Reliable_Transfer_Packet(const uint8_t* packet, uint32_t size);
  void Process_Reliable_Transfer_Reply_Packet(const uint8_t* packet, uint32_t size);
  // The receive ticks of the first machine-count slots.
  void TickReceiveSlots(float dt);
  // GetDataProgress's value, kept by the session thread.
  void PublishDataProgress();
  void SendEmptyAcknowledgement(uint64_t destination);

  // Identity.
  uint64_t own_id = 0;
  char own_name[SESSION_NAME_BYTES] = {};
  uint32_t log_tag = SESSION_LOG_TAG;
  // Session.
  SessionState session_state;
  REMOTE_MACHINE remote[SESSION_MAX_MACHINES];
  GAME_SESSION_PARAMS params;
  XSESSION_HANDLE platform_session = nullptr;
  // Written by the thread that runs the session (and by the platform session
  // through its handle) under the machine-list lock, which GetSessionId
  // takes: other threads read the id while it changes.
  SESSION_INFO info;
  INVITE_RECORD invite;
  uint64_t invited_host_id = 0;
  void* arbitration = nullptr;
  std::atomic<int32_t> state{SESSION_NONE};
  std::atomic<int32_t> state_before_destroy{SESSION_NONE};
  uint32_t last_result = 0;
  int32_t uses_presence = 0;
  uint16_t host_data_id = 0;
  uint16_t game_port = SESSION_GAME_PORT;
  KZSOCKETSTREAM game_socket;
  // Timing.
  int32_t pings_disabled = 0;
  float ping_timer = 0.0f;
  float ping_interval = 0.25f;
  std::atomic<int32_t> finish_requested{0};
  uint64_t last_host_heartbeat = 0;
  std::atomic<uint64_t> last_heartbeat_sent{0};
  uint64_t start_time = 0, create_time = 0, ready_time = 0;
  uint32_t join_attempts = 0;
  uint32_t search_result_count = 0;
  // Settings.
  float join_receive_timeout = 1.0f;
  float session_receive_timeout = 1.0f / 60.0f;
  float join_timeout = 10.0f;
  float MaxMissingHeartbeatTime = 10.0f;
  float nat_reply_timeout = 5.0f;
  int32_t heartbeats_before_data = 2;
  int32_t heartbeats_before_pings = 1;
  int32_t pings_per_address = 10;
  int32_t client_heartbeat_count = 0;
  // Results.
  uint32_t end_result = 0;
  float end_values[2] = {};
  // Locks: the state lock is taken inside the machine-list lock, never the
  // other way round. The socket lock keeps the main thread's application
  // sends and the thread's sends and receives apart.
  UTIL_LOCK state_lock;
  mutable UTIL_LOCK machine_lock;
  UTIL_LOCK queue_lock;
  UTIL_LOCK socket_lock;
  // Transfer.
  RELIABLE_RECEIVE receive_slots[SESSION_MAX_MACHINES];
  RELIABLE_SEND sender;
  std::atomic<float> data_progress{1.0f};
  // Queue.
  QUEUED_PACKET queue[SESSION_QUEUE_ENTRIES];
  uint32_t queue_count = 0;
  // The relay record (its socket connected while in use) and its session
  // id; the two address services; the cached public address.
  SERVICE relay;
  std::atomic<int32_t> relay_in_use{0};
  std::atomic<uint32_t> session_thread_id{0};
  SERVICE nat_a, nat_b;
  uint32_t relay_session_id[4] = {};
  uint32_t cached_public_address = 0;
  uint16_t cached_public_port = SESSION_GAME_PORT;
  uint16_t cached_public_extra = 0;
  int32_t is_party = 0;
  // Set by a linked game session's thread: this session's own thread marks
  // itself dirty at its next pass (it owns the fields SetDirty writes).
  std::atomic<int32_t> dirty_requested{0};
  GAME_SESSION_THREAD thread;
  GAME_SESSION_UPDATE hook;
  // Set by the thread once its first loop ran (tests and diagnostics).
  std::atomic<int32_t> thread_running{0};
  // Bit s: the session entered state s since its last start (tests and
  // diagnostics). A client passes FINISHED within one pass of the thread,
  // too briefly for anyone reading the state to be sure to see it.
  std::atomic<int32_t> states_entered{0};

 private:
  int Start(const GAME_SESSION_PARAMS& params, const INVITE_RECORD* invite_record, int32_t first_state);
  int TakeFromMember(const KZSOCKETADDRESS& source, uint64_t sender) const;
  void Exit();
};

}  // namespace KZTANGLER

// One packet a join wait read (the asker's side of a join).
enum JOIN_WAIT_OUTCOME : int32_t { JOIN_WAIT_IGNORED = 0, JOIN_WAIT_ACCEPTED = 1, JOIN_WAIT_REFUSED = 2 };
struct JOIN_WAIT_PACKET {
  int32_t outcome;
  uint32_t result;      // the reply's code
  uint64_t host_id;     // the replying host
  uint16_t host_port;   // its header's port
  MACHINE_ADDRESS host;
  const char* note;     // what the wait logs, or null
};
JOIN_WAIT_PACKET Tangler_ReadJoinWaitPacket(const uint8_t* packet, uint32_t size, uint64_t session_id);
// One packet an invite-data wait read: 1 when it ends the wait (result,
// sender and the bytes copied, at most the capacity and 1232), else 0.
struct INVITE_WAIT_PACKET {
  uint32_t result;
  uint64_t sender;
  uint32_t copied;
};
int Tangler_ReadInviteWaitPacket(const uint8_t* packet, uint32_t size, uint64_t session_id, void* buffer,
                                 uint32_t capacity, INVITE_WAIT_PACKET* out);

// The relay address as a published property: low word the port word (port,
// then the relay id) with its two halves exchanged, high word the IPv4.
void Tangler_PublishRelayAddress(const KZSOCKETADDRESS& relay, uint32_t out[2]);
KZSOCKETADDRESS Tangler_ReadPublishedRelayAddress(const uint32_t published[2]);
// A NAT reply datagram's address field {IPv4, port, extra}: 1 when the
// datagram reads as a field list holding it.
int Tangler_ReadNatReply(const uint8_t* bytes, uint32_t length, KZSOCKETADDRESS* out);

KZTANGLER::GAME_SESSION* Tangler_GetGameSession();
struct TANGLER_OVERLAY_SESSION;
// The status overlay's lines of the game session (0) or the party session (1).
void Tangler_GetSessionOverlay(int32_t which, TANGLER_OVERLAY_SESSION* out);
// 1 when the server settings hold the key, whatever its value.
int Tangler_HasServerSetting(uint32_t key);
