/*
 * Finds online services by sending field lists over channel 3 of the control session and matching
 * the replies to waiting slots. The engine's lock guards its slots and reply list, and request
 * callbacks run with it held. Above the engine sit a blocking call, which sleeps on an event until
 * the callback signals it, and a cache whose update hook renews its records one request at a time.
 * Replies and time-outs reach the engine through the control session's update, so a blocking call
 * on that thread moves the waiting to a helper thread and runs the update functions meanwhile.
 */
#include "net/discovery/service_discovery.h"

#include <cstring>
#include <new>

#include "engine/time/timer.h"
#include "net/account/user_account.h"
#include "net/log/tangler_log.h"

namespace discovery_local {

struct LOCKED {
  explicit LOCKED(UTIL_LOCK& l) : lock(l) { lock.Enter(); }
  ~LOCKED() { lock.Leave(); }
  UTIL_LOCK& lock;
};

// The target needs TANGLER_SERVICE_KEY_LENGTH + 1 bytes. A longer key is cut, a null one gives an
// empty key, and the clearing covers at least the last byte, so the result is terminated.
void CopyKey(char* to, const char* from) {
  uint32_t n = 0;
  if (from)
    for (; n < TANGLER_SERVICE_KEY_LENGTH && from[n]; ++n) to[n] = from[n];
  std::memset(to + n, 0, TANGLER_SERVICE_KEY_LENGTH + 1 - n);
}

// Copies every identifying part of a record (not its socket).
void CopyRecord(KZTANGLER::SERVICE* to, const KZTANGLER::SERVICE* from) {
  to->service_name = from->service_name;
  to->user_id = from->user_id;
  to->host_address = from->host_address;
  to->service_address = from->service_address;
  to->service_id = from->service_id;
  std::memcpy(to->uuid, from->uuid, sizeof to->uuid);
  CopyKey(to->key, from->key);
  Tangler_ClearFieldList(&to->directory);
  Tangler_AppendFieldList(&to->directory, &from->directory, 1);
}

void Detach() { Tangler_GetDiscoveryService().Detach(); }
void Attach(KZTANGLER::CONTROL_SESSION* s) { Tangler_GetDiscoveryService().Attach(s); }
void Tick(float elapsed) { Tangler_GetDiscoveryService().Tick(elapsed); }
const TANGLER_CONTROL_CLIENT CLIENT = {&Detach, &Attach, &Tick};

}  // namespace discovery_local

namespace KZTANGLER {

DISCOVERY_SERVICE_PRIVATE::DISCOVERY_SERVICE_PRIVATE() {
  lock.Init();
  Init();
}
DISCOVERY_SERVICE_PRIVATE::~DISCOVERY_SERVICE_PRIVATE() { lock.Destroy(); }

// Frees every slot without calling back, so it must not run while requests wait: a thread in
// Blocking would never be signalled.
void DISCOVERY_SERVICE_PRIVATE::Init() {
  Tangler_InitFieldList(&reply, reply_entries, 32, reply_data, sizeof reply_data);
  for (DISCOVERY_REQUEST& s : slots) s = DISCOVERY_REQUEST{};
  timeout = 10.0f;
}

void DISCOVERY_SERVICE_PRIVATE::Attach(CONTROL_SESSION* session) {
  discovery_local::LOCKED hold(lock);
  channel = session;
  if (session) session->SetHandler(3, &DISCOVERY_SERVICE_PRIVATE::ProcessDiscoveryPacket, this);
}

// Started requests keep their slots here; the next Update finds no channel and completes them as
// cancelled.
void DISCOVERY_SERVICE_PRIVATE::Detach() {
  discovery_local::LOCKED hold(lock);
  if (channel) channel->SetHandler(3, nullptr, nullptr);
  channel = nullptr;
}

uint32_t DISCOVERY_SERVICE_PRIVATE::PendingCount() {
  discovery_local::LOCKED hold(lock);
  uint32_t n = 0;
  for (const DISCOVERY_REQUEST& s : slots) n += s.started ? 1 : 0;
  return n;
}

// Takes the first free slot, fills it and sends the request. 1 leaves the callback to the reply,
// the time-out or a cancellation; after 0 no callback comes. The record must outlive the request,
// since the reply is matched against it and written into it.
int DISCOVERY_SERVICE_PRIVATE::Start(SERVICE* record, uint8_t kind, const DISCOVERY_START& start) {
  discovery_local::LOCKED hold(lock);
  if (!channel || !record) return 0;
  DISCOVERY_REQUEST* slot = nullptr;
  for (DISCOVERY_REQUEST& s : slots)
    if (!s.started) {
      slot = &s;
      break;
    }
  if (!slot) return 0;
  timeout = Tangler_GetFloatSetting(TANGLER_SETTING_DISCOVERY_TIMEOUT, 10.0f);
  // The search-key request's storage lives as long as the request: it is
  // written after this branch.
  FIELD_ENTRY fe[4];
  uint8_t data[16];
  FIELD_LIST request;
  Tangler_InitFieldList(&request, fe, 4, nullptr, 0);
  if (kind == 4) {
    // Only this request carries a binary field, so only it gets data storage, 16 bytes for the
    // UUID. It sends no service name, yet the reply must give one, because Handle matches on name
    // and user.
    Tangler_InitFieldList(&request, fe, 3, data, sizeof data);
    Tangler_AddMessageField(&request, FIELD_USERID, record->user_id, 0);
    Tangler_AddBinaryField(&request, FIELD_UUID, record->uuid, 16, 0);
    Tangler_AddMessageField(&request, FIELD_SESSIONID, start.session_id, 0);
  } else {
    Tangler_AddIntField(&request, FIELD_SERVICENAME, static_cast<int32_t>(record->service_name), 0);
    Tangler_AddMessageField(&request, FIELD_USERID, record->user_id, 0);
    // Zero values are left out. The argument is sign-extended to 64 bits, so -1 travels as
    // 0xFFFFFFFFFFFFFFFF. With both optional fields present the four entries are full.
    if (start.argument)
      Tangler_AddMessageField(&request, FIELD_DISCOVERY_ARGUMENT,
                              static_cast<uint64_t>(static_cast<int64_t>(start.argument)), 0);
    if (start.session_id) Tangler_AddMessageField(&request, FIELD_SESSIONID, start.session_id, 0);
  }
  uint8_t wire[256];
  const uint32_t n = Tangler_WriteFieldList(&request, wire, sizeof wire);
  slot->record = record;
  slot->callback = start.callback;
  slot->user_data = start.user_data;
  slot->time_left = timeout;
  // The order number doubles as the busy mark: 0 is a free slot, and the lower of two is the older
  // request.
  slot->started = next_order++;
  Tangler_ClearFieldList(&record->directory);
  if (!n || !channel->SendMessage(3, kind, 0, 0, wire, n)) {
    *slot = DISCOVERY_REQUEST{};
    return 0;
  }
  return 1;
}

int DISCOVERY_SERVICE_PRIVATE::StartServiceDiscovery(SERVICE* record, const DISCOVERY_START& start) {
  return Start(record, start.session_flag ? 2 : 1, start);
}

int DISCOVERY_SERVICE_PRIVATE::UpdateServiceSearchKey(SERVICE* record, const DISCOVERY_START& start) {
  return Start(record, 4, start);
}

// Ends a request without a reply; the caller holds the lock. The fields are taken out first
// because the slot is freed before the callback runs. The directory then holds just the result,
// which is where Blocking and the cache read it.
void DISCOVERY_SERVICE_PRIVATE::Complete(DISCOVERY_REQUEST* slot, uint32_t result) {
  SERVICE* record = slot->record;
  const DISCOVERY_CALLBACK callback = slot->callback;
  void* user = slot->user_data;
  *slot = DISCOVERY_REQUEST{};
  Tangler_ClearFieldList(&record->directory);
  Tangler_AddIntField(&record->directory, FIELD_RESULT, static_cast<int32_t>(result), 0);
  if (callback) callback(record, user);
}

int DISCOVERY_SERVICE_PRIVATE::ProcessDiscoveryPacket(const CONTROL_MESSAGE* message, void* engine) {
  static_cast<DISCOVERY_SERVICE_PRIVATE*>(engine)->Handle(message);
  return 0;
}

void DISCOVERY_SERVICE_PRIVATE::Handle(const CONTROL_MESSAGE* m) {
  discovery_local::LOCKED hold(lock);
  static uint8_t body[TANGLER_CONTROL_BUFFER_BYTES];
  if (m->length > sizeof body) return;
  std::memcpy(body, m->payload, m->length);
  Tangler_ClearFieldList(&reply);
  // A reply that does not read whole changes no request.
  if (!Tangler_ReadFieldList(&reply, body, m->length)) return;
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(&reply, FIELD_RESULT));
  if (result == TANGLER_RESULT_PENDING) return;
  const uint32_t name = static_cast<uint32_t>(Tangler_GetIntField(&reply, FIELD_SERVICENAME));
  const uint64_t user = Tangler_GetU64Field(&reply, FIELD_USERID);
  if (!name || !user) {
    TANGLER_LOG("KZTANGLER::DISCOVERY_SERVICE_PRIVATE::ProcessDiscoveryPacket", "ERROR", TANGLER_NAME(name), user);
    return;
  }
  // Requests for the same service and user are told apart by age alone: with orders 7 and 9
  // waiting, the first reply ends 7 and the next one 9.
  DISCOVERY_REQUEST* slot = nullptr;
  for (DISCOVERY_REQUEST& s : slots)
    if (s.started && s.record->service_name == name && s.record->user_id == user &&
        (!slot || s.started < slot->started))
      slot = &s;
  if (!slot) {
    TANGLER_LOG("KZTANGLER::DISCOVERY_SERVICE_PRIVATE::ProcessDiscoveryPacket", "IGNORED", "old response");
    return;
  }
  if (m->kind == 0) return;
  SERVICE* record = slot->record;
  // A search-key reply reports its result only: Start cleared the directory, and the record's
  // addresses, UUID and key stay as they were.
  if (m->kind == 4) {
    Tangler_AddIntField(&record->directory, FIELD_RESULT, static_cast<int32_t>(result), 0);
  } else {
    // The whole reply is kept on failure too, so the callback can read the result; the identity
    // fields change only on success.
    Tangler_ClearFieldList(&record->directory);
    Tangler_AppendFieldList(&record->directory, &reply, 1);
    if (result == TANGLER_RESULT_SUCCESS) {
      record->service_name = name;
      record->host_address = Tangler_GetAddressField(&reply, FIELD_ADDRESS);
      record->service_id = Tangler_GetU64Field(&reply, FIELD_SERVICE_ID);
      record->service_address = channel ? channel->TranslateAddress(record->host_address) : record->host_address;
      const void* uuid = nullptr;
      uint32_t length = 0;
      // Cleared first, so a missing UUID reads as zeros and one of 10 bytes leaves 6 zero bytes at
      // the end. A longer one is cut to 16; a wrong length is logged but still taken.
      std::memset(record->uuid, 0, sizeof record->uuid);
      if (Tangler_GetBinaryFieldAndSize(&reply, FIELD_UUID, &uuid, &length)) {
        if (length != 16) TANGLER_LOG("KZTANGLER::DISCOVERY_SERVICE_PRIVATE::ProcessDiscoveryPacket", "ERROR", "invalid UUID");
        std::memcpy(record->uuid, uuid, length < 16 ? length : 16);
      }
      discovery_local::CopyKey(record->key, Tangler_GetStringField(&reply, FIELD_SERVICE_KEY));
    }
  }
  const DISCOVERY_CALLBACK callback = slot->callback;
  void* user_data = slot->user_data;
  *slot = DISCOVERY_REQUEST{};
  if (callback) callback(record, user_data);
}

// Time-outs are settled before the loss of the session, so a request that runs out in the same
// pass ends with TIMEOUT, not CANCELLED. Complete frees the slot, so the second loop does not end
// it again.
void DISCOVERY_SERVICE_PRIVATE::Update(float elapsed) {
  discovery_local::LOCKED hold(lock);
  for (DISCOVERY_REQUEST& s : slots) {
    if (!s.started) continue;
    s.time_left -= elapsed;
    if (s.time_left <= 0.0f) {
      TANGLER_LOG("KZTANGLER::DISCOVERY_SERVICE_PRIVATE::Update", "TIMEOUT", TANGLER_NAME(s.record->service_name));
      Complete(&s, TANGLER_RESULT_TIMEOUT);
    }
  }
  if (channel && channel->GetState() == TANGLER_CONTROL_ONLINE) return;
  for (DISCOVERY_REQUEST& s : slots) {
    if (!s.started) continue;
    TANGLER_LOG("KZTANGLER::DISCOVERY_SERVICE_PRIVATE::Update", "CANCELLED", "no ControlSession");
    Complete(&s, TANGLER_RESULT_CANCELLED);
  }
}

// The thread id lets DiscoverService recognise a caller that would otherwise wait for itself.
void DISCOVERY_SERVICE_PRIVATE::Tick(float elapsed) {
  tick_thread = KZTHREAD_PLATFORM::GetCurrentThreadId();
  Update(elapsed);
}

uint32_t NON_CACHED_DISCOVERY::MAINTHEAD_DISCOVERY::Run(uint32_t, uintptr_t) {
  NON_CACHED_DISCOVERY* owner = reinterpret_cast<NON_CACHED_DISCOVERY*>(user_data);
  result = owner->Blocking(record, kind, argument, session_id);
  return 0;
}

NON_CACHED_DISCOVERY::NON_CACHED_DISCOVERY() {
  lock.Init();
  event.Create(0);
}
NON_CACHED_DISCOVERY::~NON_CACHED_DISCOVERY() {
  event.Close();
  lock.Destroy();
}

// Takes one caller at a time, since the event is shared. Kinds 0, 1 and 2 become message kinds 1,
// 2 and 4; kind 0 passes the argument, the others the session id. Kind 1 with session 5, for
// example, starts with session_flag 1, argument 0 and session_id 5.
uint32_t NON_CACHED_DISCOVERY::Blocking(SERVICE* record, int32_t kind, int32_t argument, uint64_t session_id) {
  discovery_local::LOCKED hold(lock);
  // Reset before the start: the reply may arrive on another thread before Wait is reached, and a
  // later reset would lose its signal.
  event.Reset();
  DISCOVERY_START start{kind == 1 ? 1 : 0, kind == 0 ? argument : 0, kind == 0 ? 0 : session_id,
                        &Tangler_OnDiscoveryDone, this};
  DISCOVERY_SERVICE_PRIVATE& engine = Tangler_GetDiscoveryService();
  const int started =
      kind == 2 ? engine.UpdateServiceSearchKey(record, start) : engine.StartServiceDiscovery(record, start);
  if (!started) return TANGLER_DISCOVERY_NOT_STARTED;
  // The engine's time-out or the session's loss completes every request.
  event.Wait(THREAD_EVENT_INFINITE);
  // The signal is given from inside the engine's locked section; entering the lock waits until the
  // engine has finished with the record.
  engine.lock.Enter();
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(&record->directory, FIELD_RESULT));
  engine.lock.Leave();
  return result;
}

// The helper blocks while this thread keeps the update functions running, without which no reply
// or time-out would be processed. Other hooks run inside this call too, so the caller must expect
// their effects before it returns.
uint32_t NON_CACHED_DISCOVERY::RunOnDiscoveryThread(SERVICE* record, int32_t kind, int32_t argument,
                                                    uint64_t session_id) {
  helper.record = record;
  helper.kind = kind;
  helper.argument = argument;
  helper.session_id = session_id;
  helper.result = TANGLER_DISCOVERY_NOT_STARTED;
  if (!helper.Start("MainThreadDiscovery", 0, reinterpret_cast<uintptr_t>(this), 1, 0x10000, 0, 0))
    return TANGLER_DISCOVERY_NOT_STARTED;
  while (helper.IsRunning()) {
    KZTHREAD_PLATFORM::Sleep(1000);
    KZLIBRARY::RunUpdateFunctions();
  }
  helper.Join();
  helper.Close();
  return helper.result;
}

uint32_t NON_CACHED_DISCOVERY::DiscoverService(SERVICE* record, int32_t kind, int32_t argument,
                                               uint64_t session_id) {
  // Inside the control session's own update the reply could never be read:
  // the update pass skips the running hook.
  if (Tangler_IsInControlUpdate()) return TANGLER_DISCOVERY_NOT_STARTED;
  // On the thread that ticks the engine, Blocking would wait for an event that is signalled from
  // this thread's own updates.
  if (KZTHREAD_PLATFORM::GetCurrentThreadId() == Tangler_GetDiscoveryService().tick_thread)
    return RunOnDiscoveryThread(record, kind, argument, session_id);
  return Blocking(record, kind, argument, session_id);
}

uint32_t NON_CACHED_DISCOVERY::UpdateSearchKey(SERVICE* record, uint64_t session_id) {
  return DiscoverService(record, 2, 0, session_id);
}

// Gives each record its own offset, 0, 1, 2 and so on across all nodes, which spreads renewals
// that would otherwise fall due together.
DISCOVERY_SERVICE_CACHE::DISCOVERY_SERVICE_CACHE() {
  float stagger = 0.0f;
  for (NODE& n : nodes)
    for (DISCOVERY_CACHE_RECORD& r : n.records) {
      r.stagger = stagger;
      stagger += 1.0f;
    }
  last_tick = Util_ReadTimer();
}

DISCOVERY_SERVICE_CACHE::~DISCOVERY_SERVICE_CACHE() { hook.Unlink(); }

void DISCOVERY_SERVICE_CACHE_UPDATE::Update() { Tangler_UpdateServiceCache(); }

}  // namespace KZTANGLER

namespace discovery_local {
// Built on first use and never destroyed, so a thread still waiting in it at exit keeps its lock
// and event.
KZTANGLER::NON_CACHED_DISCOVERY& Blocking() {
  using T = KZTANGLER::NON_CACHED_DISCOVERY;
  alignas(T) static unsigned char blocking_storage[sizeof(T)];
  static T* blocking = new (blocking_storage) T;
  return *blocking;
}
}  // namespace discovery_local

// Never destroyed: the control session, a static object built earlier,
// detaches discovery from its own destructor at exit, and worker threads may
// still look services up.
KZTANGLER::DISCOVERY_SERVICE_PRIVATE& Tangler_GetDiscoveryService() {
  using T = KZTANGLER::DISCOVERY_SERVICE_PRIVATE;
  alignas(T) static unsigned char engine_storage[sizeof(T)];
  static T* engine = new (engine_storage) T;
  return *engine;
}

KZTANGLER::DISCOVERY_SERVICE_CACHE& Tangler_GetServiceCache() {
  using T = KZTANGLER::DISCOVERY_SERVICE_CACHE;
  alignas(T) static unsigned char cache_storage[sizeof(T)];
  static T* cache = new (cache_storage) T;
  return *cache;
}

void Tangler_InstallDiscoveryService() {
  Tangler_SetControlClient(TANGLER_CLIENT_DISCOVERY, &discovery_local::CLIENT);
}

void Tangler_RegisterServiceCacheUpdate() { KZLIBRARY::RegisterUpdateFunction(&Tangler_GetServiceCache().hook, 0); }

uint32_t Tangler_DiscoverService(KZTANGLER::SERVICE* record, uint32_t service_name, uint64_t user_id,
                                 int32_t argument) {
  record->service_name = service_name;
  record->user_id = user_id;
  return discovery_local::Blocking().DiscoverService(record, 0, argument, 0);
}

uint32_t Tangler_DiscoverServiceBySession(KZTANGLER::SERVICE* record, uint32_t service_name, uint64_t user_id,
                                          uint64_t session_id) {
  record->service_name = service_name;
  record->user_id = user_id;
  return discovery_local::Blocking().DiscoverService(record, 1, 0, session_id);
}

// The record needs its name, user and UUID beforehand: the request sends the last two, and the
// reply is matched on the first two.
uint32_t Tangler_UpdateServiceSearchKey(KZTANGLER::SERVICE* record, uint64_t session_id) {
  return discovery_local::Blocking().UpdateSearchKey(record, session_id);
}

void Tangler_OnDiscoveryDone(KZTANGLER::SERVICE*, void* user_data) {
  static_cast<KZTANGLER::NON_CACHED_DISCOVERY*>(user_data)->event.Signal();
}

// Returns 1 when the name is listed or a node was free, 0 for name 0 or a full cache. All nodes
// are searched for the name before a free one is taken, so no name is listed twice.
int Tangler_CacheService(uint32_t service_name) {
  if (!service_name) return 0;
  KZTANGLER::DISCOVERY_SERVICE_PRIVATE& engine = Tangler_GetDiscoveryService();
  discovery_local::LOCKED hold(engine.lock);
  KZTANGLER::DISCOVERY_SERVICE_CACHE& cache = Tangler_GetServiceCache();
  for (auto& n : cache.nodes)
    if (n.name == service_name) return 1;
  for (auto& n : cache.nodes) {
    if (n.name) continue;
    n.name = service_name;
    for (KZTANGLER::DISCOVERY_CACHE_RECORD& r : n.records) {
      KZTANGLER::SERVICE& s = r.service;
      s.service_name = service_name;
      s.user_id = s.service_id = 0;
      s.host_address = s.service_address = KZSOCKETADDRESS{};
      std::memset(s.uuid, 0, sizeof s.uuid);
      std::memset(s.key, 0, sizeof s.key);
      Tangler_ClearFieldList(&s.directory);
      r.countdown = 0.0f;
    }
    return 1;
  }
  return 0;
}

// The pointer leads into the cache, so the engine's lock must be held for as long as it is used.
// Starting a renewal clears the directory, so the previous result is gone until the new reply
// arrives.
KZTANGLER::SERVICE* Tangler_FindCachedService(uint32_t service_name, uint64_t user_id) {
  for (auto& n : Tangler_GetServiceCache().nodes) {
    if (!service_name || n.name != service_name) continue;
    for (KZTANGLER::DISCOVERY_CACHE_RECORD& r : n.records)
      if (r.service.user_id == user_id &&
          static_cast<uint32_t>(Tangler_GetIntField(&r.service.directory, FIELD_RESULT)) == TANGLER_RESULT_SUCCESS)
        return &r.service;
  }
  return nullptr;
}

uint32_t Tangler_CopyCachedService(KZTANGLER::SERVICE* service, uint32_t service_name, uint64_t user_id) {
  KZTANGLER::DISCOVERY_SERVICE_PRIVATE& engine = Tangler_GetDiscoveryService();
  discovery_local::LOCKED hold(engine.lock);
  const KZTANGLER::SERVICE* cached = Tangler_FindCachedService(service_name, user_id);
  if (!cached) return TANGLER_RESULT_UNKNOWN;
  discovery_local::CopyRecord(service, cached);
  return TANGLER_RESULT_SUCCESS;
}

void Tangler_OnCachedDiscoveryDone(KZTANGLER::SERVICE* record, void*) {
  KZTANGLER::DISCOVERY_SERVICE_CACHE& cache = Tangler_GetServiceCache();
  for (auto& n : cache.nodes)
    for (KZTANGLER::DISCOVERY_CACHE_RECORD& r : n.records) {
      if (&r.service != record) continue;
      const bool ok =
          static_cast<uint32_t>(Tangler_GetIntField(&record->directory, FIELD_RESULT)) == TANGLER_RESULT_SUCCESS;
      // With the default periods, a record of stagger 2 is renewed after 1802 seconds on success
      // and retried after 62 on failure.
      r.countdown = r.stagger + (ok ? cache.refresh_period : cache.retry_period);
    }
  if (cache.in_flight > 0) --cache.in_flight;
}

void Tangler_UpdateServiceCache() {
  KZTANGLER::DISCOVERY_SERVICE_CACHE& cache = Tangler_GetServiceCache();
  const uint64_t now = Util_ReadTimer();
  const float elapsed = now > cache.last_tick ? static_cast<float>(now - cache.last_tick) * Util_SecondsPerTick : 0.0f;
  cache.last_tick = now;
  bool any = false;
  for (const auto& n : cache.nodes) any = any || n.name;
  if (!any) return;
  cache.refresh_period = Tangler_GetFloatSetting(TANGLER_SETTING_CACHE_REFRESH, 1800.0f);
  cache.retry_period = Tangler_GetFloatSetting(TANGLER_SETTING_CACHE_RETRY, 60.0f);
  // Only the first record of a node gets a user, that of account slot 0; the others have user 0
  // and stay empty.
  const uint64_t users[DISCOVERY_CACHE_RECORDS] = {Tangler_GetAccountUserId(0), 0, 0, 0};
  KZTANGLER::DISCOVERY_SERVICE_PRIVATE& engine = Tangler_GetDiscoveryService();
  for (auto& n : cache.nodes)
    for (uint32_t i = 0; i < DISCOVERY_CACHE_RECORDS; ++i)
      if (n.records[i].service.user_id != users[i]) n.records[i].countdown = 0.0f;
  const bool online = engine.channel && engine.channel->GetState() == TANGLER_CONTROL_ONLINE;
  const DISCOVERY_START start{0, 0, 0, &Tangler_OnCachedDiscoveryDone, nullptr};
  auto try_start = [&](KZTANGLER::DISCOVERY_CACHE_RECORD& r) {
    if (!online || cache.in_flight != 0 || !engine.StartServiceDiscovery(&r.service, start)) return false;
    ++cache.in_flight;
    return true;
  };
  for (auto& n : cache.nodes) {
    if (!n.name) continue;
    for (uint32_t i = 0; i < DISCOVERY_CACHE_RECORDS; ++i) {
      KZTANGLER::DISCOVERY_CACHE_RECORD& r = n.records[i];
      if (!r.service.user_id) {
        if (!users[i]) continue;
        // The user must be in the record before the start, which sends it. When the start is
        // refused it goes back to 0, so the record stays empty and is tried again on the next
        // pass.
        r.service.user_id = users[i];
        r.countdown = cache.retry_period;
        if (try_start(r)) return;
        r.service.user_id = 0;
        continue;
      }
      r.countdown -= elapsed;
      if (r.countdown > 0.0f) continue;
      // Set before the start, so a refused one is tried again after the retry period, not on every
      // pass; the completion callback overwrites it.
      r.countdown = cache.retry_period;
      // A record whose user left empties; one whose user changed is
      // discovered for the new one.
      r.service.user_id = users[i];
      if (!users[i]) continue;
      if (try_start(r)) return;
    }
  }
}
