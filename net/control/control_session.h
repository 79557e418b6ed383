// The control session: the game's one standing connection to the online
// control server, an enciphered stream carrying framed messages on five
// channels (1 keep-alive, 2 user accounts, 3 service discovery; 0 and 4
// unhandled). It reconnects after a randomised delay, runs on the main
// thread from a per-frame hook and handles at most one message a frame.
//
// Message header (12 bytes, big-endian): total length (header included),
// protocol word, spare byte A, sequence 1..254, checksum (0xFF XOR every
// payload byte), channel, kind, spare byte B.
//
// Where the server is and the stream's key are settings of the registry
// store (TANGLER_SETTINGS_KEY): "ControlHost", the 32-character
// "ControlKey" and "LocalAddress", the address every socket of the library
// binds (0, any, when unset). Nothing is built in: an empty host with no
// "tangler_win32dx.dbg" file, or a key that is not 32 characters, makes no
// attempt and the session stays OFFLINE.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/core/hooks.h"
#include "engine/net/socket.h"
#include "net/stream/cypher_stream.h"

constexpr const char* TANGLER_SETTINGS_KEY = "Software\\RI Radadi\\KAV ZQ12\\Online";
constexpr uint32_t TANGLER_CONTROL_BUFFER_BYTES = 32768;
constexpr uint32_t TANGLER_CONTROL_HEADER_BYTES = 12;
constexpr uint32_t TANGLER_CONTROL_CHANNELS = 5;
constexpr uint16_t TANGLER_CONTROL_PORT = 1005;
constexpr uint32_t TANGLER_CONTROL_HOST_CHARS = 256;
constexpr const char* TANGLER_CONTROL_ADDRESS_FILE = "tangler_win32dx.dbg";

constexpr uint32_t TANGLER_REASON_NONE = "NONE"_kzhash;  // 0x4905ed7b
constexpr uint32_t TANGLER_REASON_SHUTDOWN = 0x4dc84b8fu;
constexpr uint32_t TANGLER_REASON_KEEPALIVE = 0xdc2dc551u;

// Server settings the session reloads before each message (F32, 0 = default).
constexpr uint32_t TANGLER_SETTING_READ_TIMEOUT = 0xed95da77u;
constexpr uint32_t TANGLER_SETTING_RECONNECT_BASE = 0x443ed66cu;
constexpr uint32_t TANGLER_SETTING_RECONNECT_SPREAD = 0x85900797u;
constexpr uint32_t TANGLER_SETTING_SEED_TIMEOUT = 0x9cecd43bu;

enum TANGLER_CONTROL_STATE : int32_t {
  TANGLER_CONTROL_OFFLINE = 0,
  TANGLER_CONTROL_STARTING = 1,
  TANGLER_CONTROL_ONLINE = 2,
};

// What a channel handler receives; the payload is the session's receive
// buffer and lives until the handler returns. Checksums and sequence
// numbers are handed on, not checked.
struct CONTROL_MESSAGE {
  uint32_t length;
  const uint8_t* payload;
  uint16_t protocol;
  uint8_t channel;
  uint8_t kind;
  uint8_t sequence;
  uint8_t spare_b;
  uint8_t spare_a;
  uint8_t checksum;
};
using CONTROL_HANDLER = int (*)(const CONTROL_MESSAGE* message, void* argument);

// The header's fields from 12 bytes.
CONTROL_MESSAGE Tangler_ReadControlHeader(const uint8_t header[TANGLER_CONTROL_HEADER_BYTES], uint32_t* total);
uint8_t Tangler_ControlChecksum(const void* payload, uint32_t length);

namespace KZTANGLER {

class CONTROL_SESSION {
 public:
  virtual ~CONTROL_SESSION() = default;
  virtual int32_t GetState() = 0;
  virtual void Disconnect(uint32_t reason, int32_t enabled) = 0;
  virtual int Enable() = 0;
  virtual KZSOCKETADDRESS TranslateAddress(const KZSOCKETADDRESS& address) = 0;
  virtual int IsAvailable() = 0;
  virtual int SendMessage(uint8_t channel, uint8_t kind, uint8_t spare_a, uint8_t spare_b, const void* payload,
                          uint32_t length) = 0;
  virtual void SetHandler(uint32_t channel, CONTROL_HANDLER callback, void* argument) = 0;
  // Copies: the game session's thread reads them while the main thread's
  // update and the login reply set them.
  virtual KZSOCKETADDRESS GetPublicAddress() = 0;
  virtual KZSOCKETADDRESS GetPrivateAddress() = 0;
  virtual void SetPublicAddress(const KZSOCKETADDRESS& address) = 0;
  virtual void SetPrivateAddress(const KZSOCKETADDRESS& address) = 0;
};

struct CONTROL_KEEPALIVE {
  CONTROL_SESSION* session = nullptr;
  float send_countdown = 0.0f;
  float receive_countdown = 0.0f;
  float send_interval = 15.0f;
  float receive_limit = 30.0f;
};

class PRIVATE_CONTROL_SESSION;

class CONTROL_SESSION_INIT final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  PRIVATE_CONTROL_SESSION* session = nullptr;
};

class CONTROL_SESSION_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
  PRIVATE_CONTROL_SESSION* session = nullptr;
};

// Where the message bytes come from: the stream, or a fuzz target's bytes.
struct CONTROL_READER {
  uint32_t (*available)(void* context);
  // All length bytes or 0, waiting at most timeout seconds.
  int (*read)(void* context, void* buffer, uint32_t length, float timeout);
  void* context;
};

class PRIVATE_CONTROL_SESSION final : public CONTROL_SESSION {
 public:
  PRIVATE_CONTROL_SESSION();
  ~PRIVATE_CONTROL_SESSION() override;

  int32_t GetState() override { return state; }
  void Disconnect(uint32_t reason, int32_t enabled) override;
  int Enable() override;
  KZSOCKETADDRESS TranslateAddress(const KZSOCKETADDRESS& address) override { return address; }
  int IsAvailable() override { return 1; }
  int SendMessage(uint8_t channel, uint8_t kind, uint8_t spare_a, uint8_t spare_b, const void* payload,
                  uint32_t length) override;
  void SetHandler(uint32_t channel, CONTROL_HANDLER callback, void* argument) override;
  KZSOCKETADDRESS GetPublicAddress() override { return Unpack(public_address.load(std::memory_order_relaxed)); }
  KZSOCKETADDRESS GetPrivateAddress() override { return Unpack(private_address.load(std::memory_order_relaxed)); }
  void SetPublicAddress(const KZSOCKETADDRESS& address) override {
    public_address.store(Pack(address), std::memory_order_relaxed);
  }
  void SetPrivateAddress(const KZSOCKETADDRESS& address) override {
    private_address.store(Pack(address), std::memory_order_relaxed);
  }

  void Init();
  void Update();
  // Handles at most one message from the reader: 1 when one was taken
  // (dispatched or dropped), 0 when fewer than 12 bytes were there, -1 when
  // the connection must end (a total below 12 or a failed payload read).
  int HandleMessage(const CONTROL_READER& reader);
  // Registers both hooks with priority 0 (the slots of the static objects).
  void RegisterHooks();

  uint32_t last_reason = TANGLER_REASON_NONE;
  uint32_t update_thread[2] = {};
  float read_timeout = 5.0f;
  int32_t enabled = 1;
  uint8_t receive_buffer[TANGLER_CONTROL_BUFFER_BYTES];
  uint64_t last_update_tick = 0;
  // Each address as one word, so that a reader never sees half of one.
  static uint64_t Pack(const KZSOCKETADDRESS& a) {
    return uint64_t{a.address} | uint64_t{a.port} << 32 | uint64_t{a.extra} << 48;
  }
  static KZSOCKETADDRESS Unpack(uint64_t w) {
    return KZSOCKETADDRESS{static_cast<uint32_t>(w), static_cast<uint16_t>(w >> 32), static_cast<uint16_t>(w >> 48)};
  }
  std::atomic<uint64_t> public_address{0};
  std::atomic<uint64_t> private_address{0};
  // B's port minus A's as the two address services saw the game socket (0
  // until a game session asked them); the usage reports send it.
  std::atomic<int32_t> nat_type{0};
  KZCYPHERSTREAM stream;
  int32_t state = TANGLER_CONTROL_OFFLINE;
  int32_t overlay_registered = 0;
  uint8_t send_buffer[TANGLER_CONTROL_BUFFER_BYTES];
  CONTROL_SESSION_INIT init_hook;
  CONTROL_SESSION_UPDATE update_hook;
  CONTROL_KEEPALIVE keepalive;
  uint8_t sequence = 0;
  struct {
    CONTROL_HANDLER callback;
    void* argument;
  } handlers[TANGLER_CONTROL_CHANNELS] = {};
  float reconnect_base = 1.0f;
  float reconnect_spread = 1.0f;
  float reconnect_countdown = 0.0f;
  uint64_t last_attempt_tick = 0;

 private:
  void GoOffline();
  void StartAttempt();
  void BecomeOnline();
  void OnlineStep(float elapsed);
  void ReloadReconnectSettings();
};

}  // namespace KZTANGLER

// The account service and discovery as the session drives them: reset on
// every disconnect, attached (their channel handlers) on connect, advanced
// by the elapsed seconds each online frame. Either may be left null.
struct TANGLER_CONTROL_CLIENT {
  void (*reset)();
  void (*attach)(KZTANGLER::CONTROL_SESSION* session);
  void (*advance)(float elapsed_seconds);
};
enum TANGLER_CONTROL_CLIENT_SLOT : int32_t { TANGLER_CLIENT_ACCOUNT = 0, TANGLER_CLIENT_DISCOVERY = 1 };
// Null clears the slot.
void Tangler_SetControlClient(int32_t slot, const TANGLER_CONTROL_CLIENT* client);

// What the online services supply (Online_InstallNetworkServices): the
// protocol word, the stream's peer id, the stored credentials and the
// invitations taken from account messages. Until installed (or for a null entry): protocol 0,
// peer id 0, no credentials, nothing stored, no invitation taken.
struct TANGLER_ONLINE_SERVICES {
  uint16_t (*get_protocol_number)();
  uint64_t (*get_peer_id)();
  // 1 with a user name, a password and an id for the user slot; 0 none.
  int (*get_credentials)(int32_t slot, char* name, uint32_t name_size, char* password, uint32_t password_size,
                         uint64_t* id);
  // Keeps a signed-in user's name and password; null name and password
  // forget the slot's credentials (a refused login).
  void (*store_credentials)(int32_t slot, const char* name, const char* password);
  // 1 when the invitation's fields were taken.
  int (*on_invite_fields)(const void* fields);
};
void Tangler_SetOnlineServices(const TANGLER_ONLINE_SERVICES* services);
const TANGLER_ONLINE_SERVICES& Tangler_GetOnlineServices();

// Settings by name hash from the server's settings list: the value, or the
// fallback when absent or 0. The account service installs the reader.
using TANGLER_SETTING_READER = float (*)(uint32_t key, float fallback);
void Tangler_SetSettingReader(TANGLER_SETTING_READER reader);
float Tangler_GetFloatSetting(uint32_t key, float fallback);

KZTANGLER::PRIVATE_CONTROL_SESSION& Tangler_GetControlSession();
// 1 while a control session's update runs (its handlers included).
int32_t Tangler_IsInControlUpdate();
// The slot functions of the static objects: the init hook and the update hook.
void Tangler_RegisterControlSessionInit();
void Tangler_RegisterControlSessionUpdate();

// The library's local address record: the private address and the local
// address every socket of the library binds. Loaded from "LocalAddress".
const KZSOCKETADDRESS& Tangler_GetLocalAddress();
void Tangler_LoadLocalAddress();
// "a.b.c.d[:port[:word]]" with blanks and line ends anywhere between the
// parts; at most 31 characters are read. 0 (all zero) when unreadable.
KZSOCKETADDRESS Tangler_ParseAddressText(const char* text, uint32_t length);
// The control key from the settings: 1 with 32 characters copied, else 0.
int Tangler_GetControlKey(char key[CYPHERSTREAM_KEY_LENGTH]);
// The file's address when it holds a non-zero one (port 1005 when none is
// given), else the "ControlHost" setting resolved by name on port 1005;
// all zero when neither gives an address.
KZSOCKETADDRESS Tangler_GetControlServerAddress();
float Tangler_RandomBetween(float low, float high);

void Tangler_InitKeepAlive(KZTANGLER::CONTROL_KEEPALIVE* record, KZTANGLER::CONTROL_SESSION* session);
void Tangler_UpdateKeepAlive(KZTANGLER::CONTROL_KEEPALIVE* record, float elapsed_seconds);
int Tangler_OnKeepAliveMessage(const CONTROL_MESSAGE* message, void* record);

// "OFFLINE", "STARTING", "ONLINE".
const char* Tangler_GetControlStateName(int32_t state);
