// Service discovery over the control session's channel 3: the control
// server names the instance of a service for a user (or a session) and the
// reply fills a service record (addresses, id, UUID, key, request paths).
// A request engine of six slots with a time-out, blocking calls for worker
// threads and the main thread, and a cache of the services the account
// service names, refreshed in the background so a record fills at once.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/thread/thread.h"
#include "net/control/control_session.h"
#include "net/service/service.h"

constexpr uint32_t DISCOVERY_SLOTS = 6;
constexpr uint32_t DISCOVERY_CACHE_NODES = 16;
constexpr uint32_t DISCOVERY_CACHE_RECORDS = 4;
constexpr uint32_t FIELD_SERVICENAME = "SERVICENAME"_kzhash;
constexpr uint32_t FIELD_ADDRESS = "ADDRESS"_kzhash;
constexpr uint32_t FIELD_UUID = "UUID"_kzhash;
constexpr uint32_t FIELD_DISCOVERY_ARGUMENT = 0xdd187b64u;
constexpr uint32_t FIELD_SERVICE_ID = 0x714fe811u;
constexpr uint32_t FIELD_SERVICE_KEY = 0xb96e0d43u;
constexpr uint32_t TANGLER_RESULT_PENDING = 0xeb9084a3u;
constexpr uint32_t TANGLER_RESULT_TIMEOUT = 0xbe048b88u;
constexpr uint32_t TANGLER_RESULT_CANCELLED = 0xbd37e528u;
constexpr uint32_t TANGLER_DISCOVERY_NOT_STARTED = 0xdcaa0eaau;
constexpr uint32_t TANGLER_SETTING_DISCOVERY_TIMEOUT = 1497280264u;
constexpr uint32_t TANGLER_SETTING_CACHE_REFRESH = 1802879002u;
constexpr uint32_t TANGLER_SETTING_CACHE_RETRY = 1911417763u;

using DISCOVERY_CALLBACK = void (*)(KZTANGLER::SERVICE* record, void* user_data);

struct DISCOVERY_START {
  int32_t session_flag;
  int32_t argument;
  uint64_t session_id;
  DISCOVERY_CALLBACK callback;
  void* user_data;
};

namespace KZTANGLER {

struct DISCOVERY_REQUEST {
  SERVICE* record = nullptr;
  DISCOVERY_CALLBACK callback = nullptr;
  void* user_data = nullptr;
  float time_left = 0.0f;
  uint32_t started = 0;  // start order while pending; 0 = free
};

class DISCOVERY_SERVICE_PRIVATE {
 public:
  DISCOVERY_SERVICE_PRIVATE();
  ~DISCOVERY_SERVICE_PRIVATE();
  DISCOVERY_SERVICE_PRIVATE(const DISCOVERY_SERVICE_PRIVATE&) = delete;
  DISCOVERY_SERVICE_PRIVATE& operator=(const DISCOVERY_SERVICE_PRIVATE&) = delete;

  void Init();
  void Attach(CONTROL_SESSION* session);
  void Detach();
  int StartServiceDiscovery(SERVICE* record, const DISCOVERY_START& start);
  int UpdateServiceSearchKey(SERVICE* record, const DISCOVERY_START& start);
  static int ProcessDiscoveryPacket(const CONTROL_MESSAGE* message, void* engine);
  void Update(float elapsed_seconds);
  void Tick(float elapsed_seconds);
  uint32_t PendingCount();

  FIELD_LIST reply;
  FIELD_ENTRY reply_entries[32];
  uint8_t reply_data[1024];
  UTIL_LOCK lock;
  CONTROL_SESSION* channel = nullptr;
  float timeout = 10.0f;
  DISCOVERY_REQUEST slots[DISCOVERY_SLOTS];
  uint32_t next_order = 1;
  std::atomic<uint32_t> tick_thread{0};  // the thread that runs the control session's update

 private:
  int Start(SERVICE* record, uint8_t kind, const DISCOVERY_START& start);
  void Complete(DISCOVERY_REQUEST* slot, uint32_t result);
  void Handle(const CONTROL_MESSAGE* message);
};

class NON_CACHED_DISCOVERY {
 public:
  class MAINTHEAD_DISCOVERY final : public KZTHREAD {
   public:
    uint32_t Run(uint32_t, uintptr_t) override;
    SERVICE* record = nullptr;
    int32_t kind = 0;
    int32_t argument = 0;
    uint64_t session_id = 0;
    uint32_t result = 0;
  };

  NON_CACHED_DISCOVERY();
  ~NON_CACHED_DISCOVERY();
  // kind 0: a service for a user, 1: a session's instance, 2: search key.
  uint32_t DiscoverService(SERVICE* record, int32_t kind, int32_t argument, uint64_t session_id);
  uint32_t UpdateSearchKey(SERVICE* record, uint64_t session_id);
  uint32_t RunOnDiscoveryThread(SERVICE* record, int32_t kind, int32_t argument, uint64_t session_id);
  uint32_t Blocking(SERVICE* record, int32_t kind, int32_t argument, uint64_t session_id);

  UTIL_LOCK lock;
  THREAD_EVENT event;
  MAINTHEAD_DISCOVERY helper;
};

struct DISCOVERY_CACHE_RECORD {
  SERVICE service;
  float countdown = 0.0f;
  float stagger = 0.0f;
};

class DISCOVERY_SERVICE_CACHE_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
};

class DISCOVERY_SERVICE_CACHE {
 public:
  DISCOVERY_SERVICE_CACHE();
  ~DISCOVERY_SERVICE_CACHE();
  struct NODE {
    uint32_t name = 0;  // 0 = free
    DISCOVERY_CACHE_RECORD records[DISCOVERY_CACHE_RECORDS];
  };
  NODE nodes[DISCOVERY_CACHE_NODES];
  float refresh_period = 1800.0f;
  float retry_period = 60.0f;
  int32_t in_flight = 0;
  uint64_t last_tick = 0;
  DISCOVERY_SERVICE_CACHE_UPDATE hook;
};

}  // namespace KZTANGLER

KZTANGLER::DISCOVERY_SERVICE_PRIVATE& Tangler_GetDiscoveryService();
KZTANGLER::DISCOVERY_SERVICE_CACHE& Tangler_GetServiceCache();
// The control session's discovery client (attach, detach, tick).
void Tangler_InstallDiscoveryService();
// The slot function of the cache's per-frame hook.
void Tangler_RegisterServiceCacheUpdate();

uint32_t Tangler_DiscoverService(KZTANGLER::SERVICE* record, uint32_t service_name, uint64_t user_id, int32_t argument);
uint32_t Tangler_DiscoverServiceBySession(KZTANGLER::SERVICE* record, uint32_t service_name, uint64_t user_id,
                                          uint64_t session_id);
uint32_t Tangler_UpdateServiceSearchKey(KZTANGLER::SERVICE* record, uint64_t session_id);
void Tangler_OnDiscoveryDone(KZTANGLER::SERVICE* record, void* user_data);

int Tangler_CacheService(uint32_t service_name);
KZTANGLER::SERVICE* Tangler_FindCachedService(uint32_t service_name, uint64_t user_id);
// Fills the caller's record from the cache: "SUCCESS" or "UNKNOWN". The
// library's Tangler_FindService answers through it.
uint32_t Tangler_CopyCachedService(KZTANGLER::SERVICE* service, uint32_t service_name, uint64_t user_id);
void Tangler_UpdateServiceCache();
void Tangler_OnCachedDiscoveryDone(KZTANGLER::SERVICE* record, void* user_data);
