// The platform-session layer: the game and party sessions register, find,
// start, end and delete their sessions on the match-making service, one
// field-list request per command over one service connection, serialised
// by the layer's lock. Membership and the user's contexts and properties
// are kept here; membership changes take the lock too, since both
// sessions' threads walk the shared records. Results: 0 success, 1 failure, 122 "buffer too small"
// with the required size.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "net/session/session_records.h"

constexpr uint32_t XSESSION_OK = 0;
constexpr uint32_t XSESSION_FAILED = 1;
constexpr uint32_t XSESSION_BUFFER_TOO_SMALL = 122;
constexpr uint32_t MATCHMAKING_SERVICE_NAME = "MATCHMAKING"_kzhash;
constexpr uint32_t PLATFORM_SESSION_RECORDS = 2;
constexpr uint32_t PLATFORM_USER_PROPERTIES = 10;
constexpr uint32_t PLATFORM_NO_KEY = 0x7fffffffu;
constexpr uint32_t SEARCH_RESULT_BYTES = 56;
constexpr uint32_t SEARCH_PROPERTY_BYTES = 24;
constexpr uint32_t SEARCH_HEADER_BYTES = 8;
constexpr uint32_t SEARCH_EX_BUFFER_BYTES = 2968;    // 10 results with 10 properties each
constexpr uint32_t SEARCH_BY_ID_BUFFER_BYTES = 304;  // one result with 10 properties

// Field names of the match-making requests and replies.
constexpr uint32_t MM_FIELD_SESSION_ID = 0x1605216bu;
constexpr uint32_t MM_FIELD_FLAGS = 0xfc51830au;
constexpr uint32_t MM_FIELD_OPEN_PUBLIC = 0x1fd312d2u;
constexpr uint32_t MM_FIELD_OPEN_PRIVATE = 0xabb3842au;
constexpr uint32_t MM_FIELD_FILLED_PUBLIC = 0x86acffa7u;
constexpr uint32_t MM_FIELD_FILLED_PRIVATE = 0x8b457e74u;
constexpr uint32_t MM_FIELD_HOST_LAN = 0x662c8590u;
constexpr uint32_t MM_FIELD_HOST_PUBLIC = 0x44ce2858u;
constexpr uint32_t MM_FIELD_PROCEDURE = 0x86fdd0d3u;
constexpr uint32_t MM_FIELD_WANTED = 0xfa6ede21u;
constexpr uint32_t MM_FIELD_USERS = 0xbeeb4050u;
constexpr uint32_t MM_FIELD_STAT_1 = 0x665b6ffcu;
constexpr uint32_t MM_FIELD_STAT_TEAM = 0xf2754babu;
constexpr uint32_t MM_FIELD_STAT_3 = 0xfb19b134u;
constexpr uint32_t MM_FIELD_IGNORED = 0xf79ca08du;

// Command hashes (the service's path keys).
constexpr uint32_t MM_COMMAND_CREATE = 0x7f2e277du;
constexpr uint32_t MM_COMMAND_DELETE = 0xcaeabb01u;
constexpr uint32_t MM_COMMAND_START = 0xfc060f82u;
constexpr uint32_t MM_COMMAND_END = 0x324392b5u;
constexpr uint32_t MM_COMMAND_MIGRATE = 0x5753cf75u;
constexpr uint32_t MM_COMMAND_PUBLIC_SLOTS = 0x3a8e9b74u;
constexpr uint32_t MM_COMMAND_SEARCH = 0x44081c21u;
constexpr uint32_t MM_COMMAND_SEARCH_BY_ID = 0x3401e92bu;
constexpr uint32_t MM_COMMAND_WRITE_STATS = 0xa964d5a5u;

#pragma pack(push, 1)
// A property of a search or a search result: id, 4 bytes, type byte, 7
// bytes, value.
struct SEARCH_PROPERTY {
  uint32_t id;
  uint32_t spare;
  uint8_t type;
  uint8_t pad[7];
  uint64_t value;
};
struct SESSION_CONTEXT {
  uint32_t id;
  uint32_t value;
};
// A search result in the caller's buffer; its pointers are 32-bit offsets
// from the buffer's start, 0 for none.
struct SEARCH_RESULT {
  SESSION_INFO info;
  uint32_t open_public;
  uint32_t open_private;
  uint32_t filled_public;
  uint32_t filled_private;
  uint32_t property_count;
  uint32_t context_count;
  uint32_t properties;
  uint32_t contexts;
};
struct SEARCH_RESULTS_HEADER {
  uint32_t count;
  uint32_t first;
};
#pragma pack(pop)
static_assert(sizeof(SEARCH_PROPERTY) == SEARCH_PROPERTY_BYTES && sizeof(SEARCH_RESULT) == SEARCH_RESULT_BYTES &&
              sizeof(SEARCH_RESULTS_HEADER) == SEARCH_HEADER_BYTES);

// Accessors of a result buffer: null when the offset leaves the buffer.
uint32_t Tangler_SearchResultCount(const void* buffer, uint32_t size);
const SEARCH_RESULT* Tangler_SearchResult(const void* buffer, uint32_t size, uint32_t index);
const SEARCH_PROPERTY* Tangler_SearchResultProperty(const void* buffer, uint32_t size, const SEARCH_RESULT* result,
                                                    uint32_t index);

struct FIELD_LIST;
// Lays the reply's fields out as results in the buffer (cleared first);
// returns the number of results kept.
uint32_t Tangler_ParseSearchReply(const FIELD_LIST* reply, void* buffer, uint32_t size);

namespace KZTANGLER {

using XSESSION_HANDLE = SESSION_INFO*;

struct PLATFORM_SESSION {
  SESSION_INFO* session = nullptr;  // null = free record
  int32_t presence = 0;
  struct MEMBER {
    uint64_t user_id;
    uint32_t key;
    uint32_t spare;
  } members[SESSION_MAX_MACHINES];
  int32_t public_slots = 0;
  int32_t last_public_count = 0;
  int32_t owner = 0;
  void Reset();
};

uint32_t XSessionCreate(uint32_t flags, int32_t max_public, int32_t max_private, uint64_t* nonce, SESSION_INFO* info,
                        XSESSION_HANDLE* handle);
uint32_t XSessionDelete(XSESSION_HANDLE handle);
uint32_t XSessionStart(XSESSION_HANDLE handle);
uint32_t XSessionEnd(XSESSION_HANDLE handle);
uint32_t XSessionMigrateHost(int32_t user_index, SESSION_INFO* info);
// 1 when nothing had to be sent or the report went through.
int XLive_UpdateNumberOfPublicSlots(XSESSION_HANDLE handle);
uint32_t XSessionSearchEx(uint32_t procedure, int32_t user_index, uint32_t wanted, uint32_t users,
                          uint32_t property_count, uint32_t context_count, const SEARCH_PROPERTY* properties,
                          const SESSION_CONTEXT* contexts, uint32_t* size, void* results);
uint32_t XSessionSearchByID(uint64_t session_id, uint32_t* size, void* results);
// The stats view: the three values in the order they are sent.
struct SESSION_STATS_VIEW {
  int64_t values[3];
};
uint32_t XSessionWriteStats(XSESSION_HANDLE handle, uint64_t user_id, const SESSION_STATS_VIEW* view);
uint32_t XSessionJoinLocal(XSESSION_HANDLE handle, uint32_t count, const int32_t* user_indices,
                           const int32_t* private_flags);
uint32_t XSessionJoinRemote(XSESSION_HANDLE handle, uint32_t count, const uint64_t* user_ids,
                            const int32_t* private_flags);
uint32_t XSessionLeaveLocal(XSESSION_HANDLE handle, const int32_t* user_indices);
uint32_t XSessionLeaveRemote(XSESSION_HANDLE handle, uint32_t count, const uint64_t* user_ids);
uint32_t XUserSetPropertyEx(int32_t user_index, uint32_t property_id, uint32_t size, const void* value);

}  // namespace KZTANGLER

uint32_t Tangler_SetUserContext(int32_t user_index, uint32_t context_id, int32_t value);
// The record a handle names, or null.
KZTANGLER::PLATFORM_SESSION* Tangler_FindPlatformSession(KZTANGLER::XSESSION_HANDLE handle);
// Frees both records, the user table and the service connection (tests).
void Tangler_ResetPlatformSessions();
