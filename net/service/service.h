// Web-service requests: one HTTP/1.1 POST per connection whose body is a
// field list enciphered with Blowfish under the service's key, and a reply
// whose body is again one. KZTANGLER::SERVICE runs an exchange on the
// caller's thread; KZTANGLER::ASYNC_SERVICE_REQUEST runs a whole exchange
// on the service request thread and completes on the main thread.
//
// The sealed bodies are a compatibility format of the online services, not
// a security promise: ECB mode under keys every client shares.
//
// Nothing here allocates: list storage, body buffers and header text are
// the owner's or on the stack. A service record is used by one thread at a
// time.
#pragma once
#include <cstdint>

#include "engine/crypto/blowfish.h"
#include "engine/net/socket.h"
#include "engine/thread/async_thread.h"
#include "net/fields/field_list.h"

constexpr uint32_t TANGLER_SERVICE_KEY_LENGTH = 32;
constexpr uint32_t TANGLER_SERVICE_DIRECTORY_ENTRIES = 32;
constexpr uint32_t TANGLER_SERVICE_DIRECTORY_BYTES = 1024;
// The reply's header is read in at most this many bytes.
constexpr uint32_t TANGLER_REPLY_HEADER_BYTES = 2047;
constexpr uint32_t TANGLER_RESULT_UNKNOWN = "UNKNOWN"_kzhash;  // 0x926359dd

// Results the asynchronous exchange leaves in RESULT when it fails.
constexpr uint32_t TANGLER_ASYNC_NO_SERVICE = 0x7edfbe10u;
constexpr uint32_t TANGLER_ASYNC_CONNECT_FAILED = 0xb0bd4540u;
constexpr uint32_t TANGLER_ASYNC_SEND_FAILED = 0x70f26991u;
constexpr uint32_t TANGLER_ASYNC_REPLY_FAILED = 0x279cf198u;

namespace KZTANGLER {

class SERVICE {
 public:
  SERVICE();
  SERVICE(const SERVICE&) = delete;
  SERVICE& operator=(const SERVICE&) = delete;

  // 1 when connected (looking the service up first when its address is
  // all zero).
  int Connect();
  int SendFieldListRequest(void* buffer, uint32_t buffer_size, uint32_t path_key, int encipher,
                           uint32_t attachment_length, uint32_t attachment_name);
  // Reads one reply into the buffer and its fields into the message list,
  // then closes the socket. A refused reply leaves the message list as it
  // was and logs its error text.
  int GetFieldListReply(void* buffer, uint32_t buffer_size, int decipher, float timeout_seconds);
  // Closes the socket and forgets the address, so the next connect looks
  // the service up again. Returns 0.
  int Close();

  KZBLOWFISH_CONTEXT cipher;
  FIELD_LIST message;
  uint64_t service_id = 0;
  uint64_t user_id = 0;
  KZSOCKETADDRESS host_address;
  KZSOCKETADDRESS service_address;
  KZSOCKETSTREAM socket;
  uint32_t service_name = 0;
  uint8_t uuid[16] = {};
  char key[TANGLER_SERVICE_KEY_LENGTH + 1] = {};
  FIELD_LIST directory;
  FIELD_ENTRY directory_entries[TANGLER_SERVICE_DIRECTORY_ENTRIES];
  uint8_t directory_data[TANGLER_SERVICE_DIRECTORY_BYTES];
};

class ASYNC_SERVICE_REQUEST : public KZASYNCTHREAD::REQUEST {
 public:
  using CALLBACK = void (*)(ASYNC_SERVICE_REQUEST* request, void* user_data);

  ASYNC_SERVICE_REQUEST() = default;
  void Execute() override;
  void Complete() override;
  // Takes the request back from the thread's queues (its completion will
  // not run) and destroys the socket.
  ~ASYNC_SERVICE_REQUEST() override;

  void Setup(uint32_t service_name, uint32_t user_id_low, uint32_t user_id_high, uint32_t path_key,
             FIELD_ENTRY* entries, uint32_t capacity, void* data, uint32_t data_size, void* body,
             uint32_t body_size);
  int Submit(CALLBACK callback, void* user_data);

  SERVICE service;
  uint32_t path_key = 0;
  void* body = nullptr;
  uint32_t body_size = 0;
  CALLBACK callback = nullptr;
  void* user_data = nullptr;
  int64_t last_ticket = KZASYNCTHREAD::INVALID_TICKET;
};

// The start-up hook that starts the service request thread.
class ASYNC_SERVICE_INSTANCE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  ~ASYNC_SERVICE_INSTANCE() override;
};

}  // namespace KZTANGLER

// What this library needs of its service discovery and user accounts,
// which the account service installs (Tangler_InstallAccountService):
// until then, the defaults answer "UNKNOWN" (no service found) and user id
// 0 (nobody signed in).
struct TANGLER_SERVICE_SEAMS {
  // Fills the record (address, id, key, path directory) of the service of
  // that name for the user; returns a result hash, "SUCCESS" when found.
  uint32_t (*find_service)(KZTANGLER::SERVICE* service, uint32_t service_name, uint64_t user_id);
  // The "USERID" of the account in a user slot, 0 when none.
  uint64_t (*get_user_id)(int32_t slot);
};
// Null restores the defaults; a null entry answers as its default.
void Tangler_SetServiceSeams(const TANGLER_SERVICE_SEAMS* seams);
const TANGLER_SERVICE_SEAMS* Tangler_GetServiceSeams();
uint32_t Tangler_FindService(KZTANGLER::SERVICE* service, uint32_t service_name, uint64_t user_id);
uint64_t Tangler_GetAccountUserId(int32_t slot);

KZASYNCTHREAD* Tangler_GetServiceRequestThread();
KZTANGLER::ASYNC_SERVICE_INSTANCE& Tangler_GetServiceInstance();
// Puts the service instance into its start-up slot.
void Tangler_RegisterServiceInstance();
