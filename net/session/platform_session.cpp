/*
 * Turns session calls into match-making requests and keeps a small local record of each session.
 * The lock, the service connection with its field list, the records and the user's values all live
 * in one shared layer. Calls on an existing session take the lock and find the record by its
 * handle; those that need the service go through Request, which leaves the reply in the shared
 * list, to be read before the lock is released. A record is filled by XSessionCreate and freed by
 * XSessionDelete. Searches unpack the reply into the caller's buffer as offsets instead of
 * pointers.
 */
#include "net/session/platform_session.h"

#include <cstring>

#include "engine/thread/thread.h"
#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/fields/field_list.h"
#include "net/log/tangler_log.h"
#include "net/service/service.h"

namespace platform_session_local {

constexpr uint32_t LIST_ENTRIES = 1500;

// One context or property of the user. Both kinds share one table keyed by id, so setting a
// property with the id of a context replaces that context's value.
struct USER_ENTRY {
  uint32_t id;
  uint32_t spare;
  uint8_t type;
  uint8_t pad[7];
  uint64_t value;
};

// State shared by the game and party session threads. The service's field list is set up over
// entries and data inside this same object, so a LAYER must stay at one address.
struct LAYER {
  LAYER() {
    lock.Init();
    service.service_name = MATCHMAKING_SERVICE_NAME;
    Tangler_InitFieldList(&service.message, entries, LIST_ENTRIES, data, sizeof data);
    // The members of a record have no default values, so Reset must run before the first lookup or
    // join; it marks each place as free.
    for (KZTANGLER::PLATFORM_SESSION& r : records) r.Reset();
  }
  UTIL_LOCK lock;
  KZTANGLER::SERVICE service;
  FIELD_ENTRY entries[LIST_ENTRIES];
  uint8_t data[1024];
  KZTANGLER::PLATFORM_SESSION records[PLATFORM_SESSION_RECORDS];
  USER_ENTRY user[PLATFORM_USER_PROPERTIES] = {};
  uint32_t user_count = 0;
};

// Builds the layer on the first call and never destroys it, so it stays usable while other static
// objects are being torn down at exit.
LAYER& Layer() {
  static LAYER* layer = new LAYER;
  return *layer;
}

// One request: connect, write the fields the builder added, read the reply
// and its RESULT. The lock is the caller's.
template <typename BUILD>
uint32_t Request(const char* label, uint32_t command, uint8_t* buffer, uint32_t size, BUILD build) {
  // Returns XSESSION_OK only when the exchange completed and the service answered with success.
  // The reply then stays in service.message until the next request, so a caller must take what it
  // needs from it while still holding the lock.
  LAYER& l = Layer();
  if (!l.service.Connect()) {
    TANGLER_LOG(TANGLER_NAME(label), "FAILED", "unable to connect to match making service");
    return XSESSION_FAILED;
  }
  // The list still holds the fields of the previous exchange; without clearing, they would be sent
  // again with this command.
  Tangler_ClearFieldList(&l.service.message);
  build(&l.service.message);
  if (!l.service.SendFieldListRequest(buffer, size, command, 1, 0, 0)) {
    TANGLER_LOG(TANGLER_NAME(label), "FAILED", "unable to send command");
    // A failed send or receive gives up the socket, so that a broken exchange does not carry over
    // into the next command. A reply with a failure result is a complete exchange and leaves the
    // socket alone.
    l.service.socket.Release();
    return XSESSION_FAILED;
  }
  if (!l.service.GetFieldListReply(buffer, size, 1, 5.0f)) {
    TANGLER_LOG(TANGLER_NAME(label), "FAILED", "unable to receive result");
    l.service.socket.Release();
    return XSESSION_FAILED;
  }
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(&l.service.message, FIELD_RESULT));
  if (result != TANGLER_RESULT_SUCCESS) {
    TANGLER_LOG(TANGLER_NAME(label), "FAILED", TANGLER_CODE{result});
    return XSESSION_FAILED;
  }
  return XSESSION_OK;
}

// Commands that send only the session id.
uint32_t SessionIdRequest(const char* label, uint32_t command, uint64_t session_id) {
  uint8_t buffer[72];
  return Request(label, command, buffer, sizeof buffer,
                 [&](FIELD_LIST* m) { Tangler_AddMessageField(m, MM_FIELD_SESSION_ID, session_id, 1); });
}

// Refreshes the service's user id from account slot 0 and tells whether there is one. The id is
// stored even when it is 0, so callers must stop on false before sending. The lock is the
// caller's.
bool StoresUserId(const char* label) {
  const uint64_t id = Tangler_GetAccountUserIdOfSlot(0);
  Layer().service.user_id = id;
  if (id == 0) TANGLER_LOG(TANGLER_NAME(label), "FAILED", "USERID");
  return id != 0;
}

// The search for an existing id comes before the capacity check, so a full table still accepts new
// values for ids it knows. With 10 ids stored, an eleventh id fails while changing any of the 10
// succeeds.
uint32_t SetUserValue(uint32_t id, uint64_t value) {
  LAYER& l = Layer();
  for (uint32_t i = 0; i < l.user_count; ++i)
    if (l.user[i].id == id) {
      l.user[i].value = value;
      return XSESSION_OK;
    }
  if (l.user_count >= PLATFORM_USER_PROPERTIES) return XSESSION_FAILED;
  l.user[l.user_count] = USER_ENTRY{id, 0, 2, {}, value};
  ++l.user_count;
  return XSESSION_OK;
}

// Tells the reply fields that have a fixed meaning from those kept as properties. The list must
// match the cases of the switch in Tangler_ParseSearchReply: a name handled only here would be
// written as a property there without its space having been counted.
bool IsNamed(uint32_t name) {
  switch (name) {
    case MM_FIELD_SESSION_ID:
    case MM_FIELD_OPEN_PUBLIC:
    case MM_FIELD_OPEN_PRIVATE:
    case MM_FIELD_FILLED_PUBLIC:
    case MM_FIELD_FILLED_PRIVATE:
    case MM_FIELD_HOST_LAN:
    case MM_FIELD_HOST_PUBLIC:
    case FIELD_RESULT:
    case MM_FIELD_IGNORED:
      return true;
    default:
      return false;
  }
}

// The first word is the low half: words 1 and 2 give 0x200000001.
uint64_t ValueOf(const FIELD_ENTRY& e) { return uint64_t{e.value.words[0]} | uint64_t{e.value.words[1]} << 32; }

template <typename BUILD>
uint32_t Search(const char* label, uint32_t command, uint32_t required, uint32_t* size, void* results, BUILD build) {
  // A null results pointer is a size query: it stores the required size and returns without taking
  // the lock or contacting the service. Otherwise *size is the real size of the buffer, and a
  // smaller one than required just holds fewer results.
  if (!size) return XSESSION_FAILED;
  if (!results) {
    *size = required;
    return XSESSION_BUFFER_TOO_SMALL;
  }
  // Clearing before anything can fail means a failed search leaves a result count of 0 rather than
  // old data.
  std::memset(results, 0, *size);
  UTIL_SCOPED_LOCK hold(Layer().lock);
  if (!StoresUserId(label)) return XSESSION_FAILED;
  // Static storage keeps this large buffer off the thread's stack; the lock held above keeps two
  // searches from using it at once.
  static uint8_t buffer[23744];
  const uint32_t r = Request(label, command, buffer, sizeof buffer, build);
  if (r != XSESSION_OK) return r;
  // The number of results is not returned, so XSESSION_OK can also mean that nothing was found.
  // Callers learn the count from the buffer's header.
  Tangler_ParseSearchReply(&Layer().service.message, results, *size);
  return XSESSION_OK;
}

}  // namespace platform_session_local

void KZTANGLER::PLATFORM_SESSION::Reset() {
  session = nullptr;
  presence = 0;
  // A free place is user id 0 together with PLATFORM_NO_KEY. Plain zeroing would not do, because
  // id 0 with key 0 stands for the local player.
  for (MEMBER& m : members) m = MEMBER{0, PLATFORM_NO_KEY, 0};
  public_slots = 0;
  // No count of free places can reach this value, so the first slot update never looks unchanged.
  last_public_count = 0x7fffffff;
  owner = 0;
}

// Handles are compared by address, not by session id. The caller must hold the layer's lock for as
// long as it uses the record.
KZTANGLER::PLATFORM_SESSION* Tangler_FindPlatformSession(KZTANGLER::XSESSION_HANDLE handle) {
  // Free records hold a null session, so without this check a null handle would match one of them.
  if (!handle) return nullptr;
  for (KZTANGLER::PLATFORM_SESSION& r : platform_session_local::Layer().records)
    if (r.session == handle) return &r;
  return nullptr;
}

void Tangler_ResetPlatformSessions() {
  platform_session_local::LAYER& l = platform_session_local::Layer();
  UTIL_SCOPED_LOCK hold(l.lock);
  for (KZTANGLER::PLATFORM_SESSION& r : l.records) r.Reset();
  std::memset(l.user, 0, sizeof l.user);
  l.user_count = 0;
  l.service.Close();
}

uint32_t Tangler_SearchResultCount(const void* buffer, uint32_t size) {
  if (!buffer || size < SEARCH_HEADER_BYTES) return 0;
  SEARCH_RESULTS_HEADER h;
  std::memcpy(&h, buffer, sizeof h);
  return h.count;
}

// Returns a pointer into the buffer itself, valid only as long as the buffer is. The whole result
// must fit: with first 8 and index 1 it covers bytes 64 to 119, so the size must be at least 120.
const SEARCH_RESULT* Tangler_SearchResult(const void* buffer, uint32_t size, uint32_t index) {
  if (!buffer || size < SEARCH_HEADER_BYTES) return nullptr;
  SEARCH_RESULTS_HEADER h;
  std::memcpy(&h, buffer, sizeof h);
  if (index >= h.count || h.first == 0) return nullptr;
  // Computed in 64 bits so that a large offset or index cannot wrap around and pass the size
  // check.
  const uint64_t at = uint64_t{h.first} + uint64_t{index} * SEARCH_RESULT_BYTES;
  if (at + SEARCH_RESULT_BYTES > size) return nullptr;
  return reinterpret_cast<const SEARCH_RESULT*>(static_cast<const uint8_t*>(buffer) + at);
}

// In a buffer of 304 bytes holding one result, the properties start at 64. Property 9 starts at
// 280 and ends exactly at 304, so it is still accepted.
const SEARCH_PROPERTY* Tangler_SearchResultProperty(const void* buffer, uint32_t size, const SEARCH_RESULT* result,
                                                    uint32_t index) {
  if (!buffer || !result || index >= result->property_count || result->properties == 0) return nullptr;
  const uint64_t at = uint64_t{result->properties} + uint64_t{index} * SEARCH_PROPERTY_BYTES;
  if (at + SEARCH_PROPERTY_BYTES > size) return nullptr;
  return reinterpret_cast<const SEARCH_PROPERTY*>(static_cast<const uint8_t*>(buffer) + at);
}

// Works in two passes, because the properties are stored behind the last result and their position
// is known only once the results are counted. A session id field opens a new result, and the
// fields after it belong to that result until the next one.
uint32_t Tangler_ParseSearchReply(const FIELD_LIST* reply, void* buffer, uint32_t size) {
  using namespace platform_session_local;
  if (!buffer || size < SEARCH_HEADER_BYTES) return 0;
  std::memset(buffer, 0, size);
  uint8_t* base = static_cast<uint8_t*>(buffer);
  // Pass 1: how many results fit whole with all their properties.
  uint32_t results = 0, properties = 0, kept = 0, kept_properties = 0;
  bool open = false;
  for (uint32_t i = 0; i < reply->count; ++i) {
    const uint32_t name = reply->entries[i].name;
    if (name == MM_FIELD_SESSION_ID) {
      // Stopping here leaves open set, so the result before this one, already complete, is still
      // counted after the loop.
      if (SEARCH_HEADER_BYTES + uint64_t{results + 1} * SEARCH_RESULT_BYTES +
              uint64_t{properties} * SEARCH_PROPERTY_BYTES > size)
        break;
      if (open) {
        // The next session id proves that the previous result fitted with all its properties; only
        // then does it count as kept.
        kept = results;
        kept_properties = properties;
      }
      ++results;
      open = true;
    } else if (open && !IsNamed(name)) {
      // One result with 10 properties takes 8 + 56 + 240 = 304 bytes. In a buffer of that size an
      // eleventh property would need 328, so the result is dropped whole and kept stays 0.
      if (SEARCH_HEADER_BYTES + uint64_t{results} * SEARCH_RESULT_BYTES +
              uint64_t{properties + 1} * SEARCH_PROPERTY_BYTES > size) {
        open = false;  // this result is left out
        break;
      }
      ++properties;
    }
  }
  if (open) {
    kept = results;
    kept_properties = properties;
  }
  (void)kept_properties;
  if (kept == 0) return 0;
  // Pass 2: fill the counted results; their properties follow them.
  SEARCH_RESULT* first = reinterpret_cast<SEARCH_RESULT*>(base + SEARCH_HEADER_BYTES);
  // Starts right behind the kept results, not behind all those seen. With two kept it lies at
  // offset 8 + 2 * 56 = 120.
  uint8_t* property_area = base + SEARCH_HEADER_BYTES + kept * SEARCH_RESULT_BYTES;
  uint32_t placed = 0;
  int32_t current = -1;
  for (uint32_t i = 0; i < reply->count; ++i) {
    const FIELD_ENTRY& e = reply->entries[i];
    if (e.name == MM_FIELD_SESSION_ID) {
      // Ends the pass at the first result that was not kept; its properties would otherwise run
      // past the space that was counted.
      if (static_cast<uint32_t>(current + 1) >= kept) break;
      ++current;
      SEARCH_RESULT& r = first[current];
      r.info.session_id = ValueOf(e);
      continue;
    }
    // Fields ahead of the first session id belong to no result, and the first pass did not count
    // them either.
    if (current < 0) continue;
    SEARCH_RESULT& r = first[current];
    switch (e.name) {
      case MM_FIELD_OPEN_PUBLIC: r.open_public = e.value.words[0]; break;
      case MM_FIELD_OPEN_PRIVATE: r.open_private = e.value.words[0]; break;
      case MM_FIELD_FILLED_PUBLIC: r.filled_public = e.value.words[0]; break;
      case MM_FIELD_FILLED_PRIVATE: r.filled_private = e.value.words[0]; break;
      case MM_FIELD_HOST_LAN: r.info.host.lan_address = e.value.words[0]; break;
      case MM_FIELD_HOST_PUBLIC: r.info.host.public_address = e.value.words[0]; break;
      case FIELD_RESULT:
      case MM_FIELD_IGNORED: break;
      default: {
        SEARCH_PROPERTY p{};
        p.id = e.name;
        p.type = 2;
        p.value = ValueOf(e);
        // Properties are packed without gaps across results, so a result needs only the offset of
        // its first one and a count.
        std::memcpy(property_area + placed * SEARCH_PROPERTY_BYTES, &p, sizeof p);
        if (r.property_count == 0)
          r.properties = static_cast<uint32_t>(property_area - base) + placed * SEARCH_PROPERTY_BYTES;
        ++r.property_count;
        ++placed;
      }
    }
  }
  const SEARCH_RESULTS_HEADER h{kept, SEARCH_HEADER_BYTES};
  std::memcpy(base, &h, sizeof h);
  for (uint32_t i = 0; i < kept; ++i) {
    SEARCH_RESULT& r = first[i];
    // Counts above 10 are cleared instead of rejecting the result. Open 6 with filled 4 stays as
    // it is, while open 6 with filled 5 adds up to 11 and filled becomes 0. An overlong property
    // list is hidden the same way, though its bytes stay in the buffer.
    if (r.open_public >= 11) r.open_public = 0;
    if (r.open_public + r.filled_public >= 11) r.filled_public = 0;
    if (r.open_private >= 11) r.open_private = 0;
    if (r.open_private + r.filled_private >= 11) r.filled_private = 0;
    if (r.property_count >= 11) {
      r.property_count = 0;
      r.properties = 0;
    }
  }
  return kept;
}

namespace KZTANGLER {

// Registers a session and uses the address of info as its handle, so info must stay alive and in
// place until XSessionDelete. An info that already has a session id is only recorded locally, with
// owner 0; an empty one is created on the service and gets owner 1. On failure *handle is null and
// the record stays free.
uint32_t XSessionCreate(uint32_t flags, int32_t max_public, int32_t max_private, uint64_t*, SESSION_INFO* info,
                        XSESSION_HANDLE* handle) {
  using namespace platform_session_local;
  constexpr const char* label = "KZTANGLER::XSessionCreate";
  LAYER& l = Layer();
  if (handle) *handle = nullptr;
  if (!info || !handle) return XSESSION_FAILED;
  // Matches the search side, where an open public count of 11 or more is read as 0.
  if (max_public > 10) max_public = 10;
  const int32_t presence = (flags & 2u) ? 1 : 0;
  UTIL_SCOPED_LOCK hold(l.lock);
  // At most one of the records may carry the presence flag, so a second such session is refused
  // before anything is sent.
  if (presence)
    for (const PLATFORM_SESSION& r : l.records)
      if (r.session && r.presence) return XSESSION_FAILED;
  PLATFORM_SESSION* record = nullptr;
  for (PLATFORM_SESSION& r : l.records)
    if (!r.session) {
      record = &r;
      break;
    }
  if (!record) return XSESSION_FAILED;
  if (!StoresUserId(label)) return XSESSION_FAILED;
  if (info->session_id != 0) {
    record->Reset();
    record->session = info;
    record->presence = presence;
    record->public_slots = max_public;
    record->owner = 0;
    *handle = info;
    return XSESSION_OK;
  }
  std::memset(info, 0, sizeof *info);
  uint8_t buffer[296];
  const uint32_t r = Request(label, MM_COMMAND_CREATE, buffer, sizeof buffer, [&](FIELD_LIST* m) {
    Tangler_AddMessageField(m, MM_FIELD_FLAGS, flags, 1);
    // Widening through int64_t keeps the sign, so a negative count would be sent as a 64-bit
    // negative number.
    Tangler_AddMessageField(m, MM_FIELD_OPEN_PUBLIC, static_cast<uint64_t>(static_cast<int64_t>(max_public)), 1);
    Tangler_AddMessageField(m, MM_FIELD_OPEN_PRIVATE, static_cast<uint64_t>(static_cast<int64_t>(max_private)), 1);
    Tangler_AddMessageField(m, MM_FIELD_FILLED_PUBLIC, 0, 1);
    Tangler_AddMessageField(m, MM_FIELD_FILLED_PRIVATE, 0, 1);
    // The user's contexts and properties are sent only here; a value set later does not reach a
    // session that already exists.
    for (uint32_t i = 0; i < l.user_count; ++i) Tangler_AddMessageField(m, l.user[i].id, l.user[i].value, 1);
  });
  if (r != XSESSION_OK) return r;
  info->session_id = Tangler_Get64BitField(&l.service.message, MM_FIELD_SESSION_ID);
  info->host.lan_address = Tangler_GetControlSession().GetPrivateAddress().address;
  info->host.public_address = Tangler_GetControlSession().GetPublicAddress().address;
  info->host.public_port = 0;
  // The record is filled only after the service accepted the session, so the failure returns above
  // have nothing to undo.
  record->Reset();
  record->session = info;
  record->presence = presence;
  record->public_slots = max_public;
  record->owner = 1;
  *handle = info;
  return XSESSION_OK;
}

uint32_t XSessionDelete(XSESSION_HANDLE handle) {
  using namespace platform_session_local;
  LAYER& l = Layer();
  UTIL_SCOPED_LOCK hold(l.lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  // The record is freed before the request and stays free even when the service refuses, so a
  // failed delete cannot be repeated with the same handle. The service connection is closed either
  // way.
  const uint64_t id = handle->session_id;
  record->Reset();
  const uint32_t r = SessionIdRequest("KZTANGLER::XSessionDelete", MM_COMMAND_DELETE, id);
  l.service.Close();
  return r;
}

uint32_t XSessionStart(XSESSION_HANDLE handle) {
  using namespace platform_session_local;
  UTIL_SCOPED_LOCK hold(Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  if (record->owner) return XSESSION_OK;
  return SessionIdRequest("KZTANGLER::XSessionStart", MM_COMMAND_START, handle->session_id);
}

uint32_t XSessionEnd(XSESSION_HANDLE handle) {
  using namespace platform_session_local;
  UTIL_SCOPED_LOCK hold(Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  if (record->owner) return XSESSION_OK;
  return SessionIdRequest("KZTANGLER::XSessionEnd", MM_COMMAND_END, handle->session_id);
}

uint32_t XSessionMigrateHost(int32_t user_index, SESSION_INFO* info) {
  using namespace platform_session_local;
  constexpr const char* label = "KZTANGLER::XSessionMigrateHost";
  // User index -1 asks for no migration and succeeds without looking at info.
  if (user_index == -1) return XSESSION_OK;
  LAYER& l = Layer();
  UTIL_SCOPED_LOCK hold(l.lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(info);
  if (!record) return XSESSION_FAILED;
  if (!StoresUserId(label)) return XSESSION_FAILED;
  uint8_t buffer[88];
  const uint32_t r = Request(label, MM_COMMAND_MIGRATE, buffer, sizeof buffer, [&](FIELD_LIST* m) {
    Tangler_AddMessageField(m, MM_FIELD_SESSION_ID, info->session_id, 1);
    // The service's own spare field, named 0; the wire table ends at it.
    FIELD_ENTRY zero{};
    zero.tag = FIELD_TAG_U64;
    Tangler_AddFields(m, 1, &zero, nullptr, 1);
  });
  if (r != XSESSION_OK) return r;
  record->owner = 1;
  // A count of free places is never negative, so the next slot update cannot take its count for
  // unchanged.
  record->last_public_count = -1;
  // The new id is written into the same SESSION_INFO, so existing handles stay valid. A reply
  // without a session id keeps the old one.
  if (const uint64_t id = Tangler_Get64BitField(&l.service.message, MM_FIELD_SESSION_ID)) info->session_id = id;
  return XSESSION_OK;
}

int XLive_UpdateNumberOfPublicSlots(XSESSION_HANDLE handle) {
  using namespace platform_session_local;
  UTIL_SCOPED_LOCK hold(Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return 0;
  int32_t free_count = 0;
  // Looks only at the first public_slots places. With 4 public slots, the local player and one
  // remote player in the first two, the count is 2.
  for (int32_t i = 0; i < record->public_slots && i < static_cast<int32_t>(SESSION_MAX_MACHINES); ++i)
    if (record->members[i].user_id == 0 && record->members[i].key == PLATFORM_NO_KEY) ++free_count;
  if (free_count == record->last_public_count) return 1;
  if (record->owner) {
    record->last_public_count = free_count;
    return 1;
  }
  uint8_t buffer[136];
  const uint32_t r = Request("KZTANGLER::XLive_UpdateNumberOfPublicSlots", MM_COMMAND_PUBLIC_SLOTS, buffer,
                             sizeof buffer, [&](FIELD_LIST* m) {
                               Tangler_AddMessageField(m, MM_FIELD_SESSION_ID, handle->session_id, 1);
                               Tangler_AddMessageField(m, MM_FIELD_OPEN_PUBLIC, static_cast<uint64_t>(free_count), 1);
                               Tangler_AddMessageField(m, MM_FIELD_OPEN_PRIVATE, 0, 1);
                               Tangler_AddMessageField(m, MM_FIELD_FILLED_PUBLIC, 0, 1);
                               Tangler_AddMessageField(m, MM_FIELD_FILLED_PRIVATE, 0, 1);
                             });
  if (r != XSESSION_OK) return 0;
  // Stored only after the report succeeded, so a failed report is tried again on the next call
  // even if the count has not changed.
  record->last_public_count = free_count;
  return 1;
}

uint32_t XSessionSearchEx(uint32_t procedure, int32_t, uint32_t, uint32_t users, uint32_t property_count,
                          uint32_t context_count, const SEARCH_PROPERTY* properties, const SESSION_CONTEXT* contexts,
                          uint32_t* size, void* results) {
  return platform_session_local::Search(
      "KZTANGLER::XSessionSearchEx", MM_COMMAND_SEARCH, SEARCH_EX_BUFFER_BYTES, size, results, [&](FIELD_LIST* m) {
        Tangler_AddMessageField(m, MM_FIELD_PROCEDURE, procedure, 1);
        // Asks for at most the 10 results that a buffer of SEARCH_EX_BUFFER_BYTES can hold.
        Tangler_AddMessageField(m, MM_FIELD_WANTED, 10, 1);
        Tangler_AddMessageField(m, MM_FIELD_USERS, users, 1);
        // Context values are widened with their sign, as Tangler_SetUserContext does, so a context
        // of -1 has the same 64 bits in a search as in a created session.
        for (uint32_t i = 0; i < context_count; ++i)
          Tangler_AddMessageField(m, contexts[i].id,
                                  static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(contexts[i].value))), 1);
        for (uint32_t i = 0; i < property_count; ++i)
          Tangler_AddMessageField(m, properties[i].id, properties[i].value, 1);
      });
}

uint32_t XSessionSearchByID(uint64_t session_id, uint32_t* size, void* results) {
  return platform_session_local::Search("KZTANGLER::XSessionSearchByID", MM_COMMAND_SEARCH_BY_ID,
                                        SEARCH_BY_ID_BUFFER_BYTES, size, results, [&](FIELD_LIST* m) {
                                          Tangler_AddMessageField(m, MM_FIELD_SESSION_ID, session_id, 1);
                                        });
}

uint32_t XSessionWriteStats(XSESSION_HANDLE handle, uint64_t user_id, const SESSION_STATS_VIEW* view) {
  using namespace platform_session_local;
  LAYER& l = Layer();
  UTIL_SCOPED_LOCK hold(l.lock);
  if (!Tangler_FindPlatformSession(handle) || !view) return XSESSION_FAILED;
  // Statistics may belong to another user than the one signed in, so the shared service carries
  // that user's id for this one request. It is put back on success and failure alike, before the
  // lock is released.
  const uint64_t previous = l.service.user_id;
  l.service.user_id = user_id;
  uint8_t buffer[120];
  const uint32_t r = Request("KZTANGLER::XSessionWriteStats", MM_COMMAND_WRITE_STATS, buffer, sizeof buffer,
                             [&](FIELD_LIST* m) {
                               Tangler_AddMessageField(m, MM_FIELD_SESSION_ID, handle->session_id, 1);
                               Tangler_AddMessageField(m, MM_FIELD_STAT_1, static_cast<uint32_t>(view->values[0]), 1);
                               Tangler_AddMessageField(m, MM_FIELD_STAT_TEAM, static_cast<uint32_t>(view->values[1]), 1);
                               Tangler_AddMessageField(m, MM_FIELD_STAT_3, static_cast<uint32_t>(view->values[2]), 1);
                             });
  l.service.user_id = previous;
  return r;
}

namespace {
// Adds an id and key pair to the first free place. A pair already present counts as success, so
// repeating a join takes no second place. Fails when every place is taken. The caller holds the
// lock.
uint32_t AddMember(PLATFORM_SESSION* record, uint64_t id, uint32_t key) {
  for (const PLATFORM_SESSION::MEMBER& m : record->members)
    if (m.user_id == id && m.key == key) return XSESSION_OK;
  for (PLATFORM_SESSION::MEMBER& m : record->members)
    if (m.user_id == 0 && m.key == PLATFORM_NO_KEY) {
      m.user_id = id;
      m.key = key;
      return XSESSION_OK;
    }
  return XSESSION_FAILED;
}
}  // namespace

uint32_t XSessionJoinLocal(XSESSION_HANDLE handle, uint32_t, const int32_t*, const int32_t* private_flags) {
  // The game and the party session threads share the records.
  UTIL_SCOPED_LOCK hold(platform_session_local::Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  // A private join takes no public slot and is not recorded, so it does not change the free count.
  if (private_flags && private_flags[0] == 1) return XSESSION_OK;
  return AddMember(record, 0, 0);
}

uint32_t XSessionJoinRemote(XSESSION_HANDLE handle, uint32_t count, const uint64_t* user_ids,
                            const int32_t* private_flags) {
  UTIL_SCOPED_LOCK hold(platform_session_local::Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  // The first flag decides for the whole batch. If the places run out partway, the players added
  // before that stay in the record.
  if (private_flags && private_flags[0] == 1) return XSESSION_OK;
  for (uint32_t i = 0; i < count; ++i)
    if (AddMember(record, user_ids[i], PLATFORM_NO_KEY) != XSESSION_OK) return XSESSION_FAILED;
  return XSESSION_OK;
}

uint32_t XSessionLeaveLocal(XSESSION_HANDLE handle, const int32_t*) {
  UTIL_SCOPED_LOCK hold(platform_session_local::Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  for (PLATFORM_SESSION::MEMBER& m : record->members)
    if (m.user_id == 0 && m.key == 0) {
      // The local player's user id is already 0, so restoring the key is enough to free the place.
      m.key = PLATFORM_NO_KEY;
      return XSESSION_OK;
    }
  return XSESSION_FAILED;
}

// Works through the whole batch even when an id is missing, so the players that are found still
// leave; one missing id makes the result XSESSION_FAILED.
uint32_t XSessionLeaveRemote(XSESSION_HANDLE handle, uint32_t count, const uint64_t* user_ids) {
  UTIL_SCOPED_LOCK hold(platform_session_local::Layer().lock);
  PLATFORM_SESSION* record = Tangler_FindPlatformSession(handle);
  if (!record) return XSESSION_FAILED;
  uint32_t result = XSESSION_OK;
  for (uint32_t i = 0; i < count; ++i) {
    bool found = false;
    for (PLATFORM_SESSION::MEMBER& m : record->members)
      if (user_ids[i] != 0 && m.user_id == user_ids[i]) {
        m = PLATFORM_SESSION::MEMBER{0, PLATFORM_NO_KEY, 0};
        found = true;
        break;
      }
    if (!found) result = XSESSION_FAILED;
  }
  return result;
}

uint32_t XUserSetPropertyEx(int32_t, uint32_t property_id, uint32_t size, const void* value) {
  uint64_t v = 0;
  // Takes at most 8 bytes. A shorter value fills the low bytes on a little-endian machine and the
  // rest stays 0, so a 4-byte -1 becomes 0xffffffff without its sign. A null value stores 0.
  if (value) std::memcpy(&v, value, size < 8 ? size : 8);
  return platform_session_local::SetUserValue(property_id, v);
}

}  // namespace KZTANGLER

// Unlike a 4-byte property, a context keeps its sign: -1 is stored with all 64 bits set.
uint32_t Tangler_SetUserContext(int32_t, uint32_t context_id, int32_t value) {
  return platform_session_local::SetUserValue(context_id, static_cast<uint64_t>(static_cast<int64_t>(value)));
}
