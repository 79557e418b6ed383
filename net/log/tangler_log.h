// The network library's log: typed records of hashes and numbers, kept in
// a ring of big-endian words and uploaded as a file to the content
// service once a user is signed in.
//
// A call site logs only while logging is on (Tangler_IsOnlineLoggingOn; off after
// start-up until the server settings switch it on): TANGLER_LOG checks the
// switch, adds the source line and builds the record on the stack. Every
// record begins with the clock (date-and-time high and low words), the
// label's hash and the line, then the call's own values. A record also
// goes to the debug output as one text line. A log call never changes an
// outcome, and no key, password or body byte is ever a value of one: only
// lengths and result hashes.
//
// Records come from any thread; the filter lock is taken before the ring
// lock. Uploads run on the service request thread and complete on the
// main thread.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/hash/name_hash.h"
#include "engine/thread/thread.h"
#include "net/service/service.h"

constexpr uint32_t LOG_RECORD_MAX_PAIRS = 32;
constexpr uint32_t TANGLER_LOG_RING_WORDS = 8192;
constexpr uint32_t TANGLER_LOG_UPLOAD_WORDS = 4096;  // a flush starts at this fill
constexpr uint32_t TANGLER_LOG_FILTER_POOL = 128;

// Pair kinds.
enum TANGLER_LOG_KIND : uint8_t {
  LOG_KIND_NAME = 0,      // a name hash
  LOG_KIND_CODE = 1,      // a 32-bit value
  LOG_KIND_INTEGER = 2,   // signed 32-bit
  LOG_KIND_WIDE_LOW = 3,  // low word of a 64-bit value
  LOG_KIND_WIDE_HIGH = 4,
  LOG_KIND_FLOAT = 5,
  LOG_KIND_IPV4 = 6,
  LOG_KIND_PORT = 7,      // 16-bit port and the 16-bit word beside it
  LOG_KIND_CLOCK_HIGH = 8,
  LOG_KIND_CLOCK_LOW = 9,
};

struct LOG_RECORD {
  uint32_t count = 0;
  struct PAIR {
    uint8_t kind;
    uint32_t value;
  } pairs[LOG_RECORD_MAX_PAIRS];
  // Words the record takes in the ring.
  uint32_t WordCount() const { return 1 + (count + 3) / 4 + count; }
};

// A name: its hash, and its text where the call site has one (for the
// text line only; the record keeps the hash).
struct TANGLER_NAME {
  uint32_t hash;
  const char* text;
  constexpr TANGLER_NAME(const char* name) : hash(Util_HashNameConst(name)), text(name) {}
  constexpr explicit TANGLER_NAME(uint32_t name_hash) : hash(name_hash), text(nullptr) {}
};
// A 32-bit value that is not a count (kind 1).
struct TANGLER_CODE {
  uint32_t value;
};
struct TANGLER_IPV4 {
  uint32_t address;
};
struct TANGLER_PORT {
  uint16_t port;
  uint16_t word;
};

namespace tangler_log_detail {

template <typename T> constexpr char Letter();
template <> constexpr char Letter<TANGLER_NAME>() { return 'h'; }
template <> constexpr char Letter<int32_t>() { return 'i'; }
template <> constexpr char Letter<TANGLER_CODE>() { return 'u'; }
template <> constexpr char Letter<uint64_t>() { return 'w'; }
template <> constexpr char Letter<float>() { return 'f'; }
template <> constexpr char Letter<TANGLER_IPV4>() { return 'a'; }
template <> constexpr char Letter<TANGLER_PORT>() { return 'p'; }

// The signatures of the family, by the values after label and line.
inline constexpr const char* SIGNATURES[] = {
    "",      "h",      "hh",    "hhh",   "hhhh",  "hhhhh",   "hw",    "hhw",    "hhhw",  "hhhhw",
    "hhhwh", "hhap",   "hhhwap", "hhhaa", "hhii",  "hhiiiii", "hww",   "hhww",   "hwiw",  "hhffw",
    "hhu",   "hu",     "hhhww", "hhhiw", "hhhiwu", "hwww",   "hhhwww"};

constexpr bool SameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

template <typename... Args> constexpr bool IsSignature() {
  constexpr char letters[] = {Letter<Args>()..., 0};
  for (const char* s : SIGNATURES)
    if (SameText(s, letters)) return true;
  return false;
}

// What each argument is logged as: texts are names; a plain unsigned
// 32-bit value must say whether it is a name, a code or an address.
inline TANGLER_NAME Normalize(const char* v) { return TANGLER_NAME(v); }
inline TANGLER_NAME Normalize(const TANGLER_NAME& v) { return v; }
inline int32_t Normalize(int32_t v) { return v; }
inline TANGLER_CODE Normalize(TANGLER_CODE v) { return v; }
inline uint64_t Normalize(uint64_t v) { return v; }
inline float Normalize(float v) { return v; }
inline TANGLER_IPV4 Normalize(TANGLER_IPV4 v) { return v; }
inline TANGLER_PORT Normalize(TANGLER_PORT v) { return v; }
template <typename T> using KIND_OF = decltype(Normalize(std::declval<const T&>()));

void Put(LOG_RECORD* record, const TANGLER_NAME& v);
void Put(LOG_RECORD* record, int32_t v);
void Put(LOG_RECORD* record, TANGLER_CODE v);
void Put(LOG_RECORD* record, uint64_t v);
void Put(LOG_RECORD* record, float v);
void Put(LOG_RECORD* record, TANGLER_IPV4 v);
void Put(LOG_RECORD* record, TANGLER_PORT v);
void Begin(LOG_RECORD* record, const TANGLER_NAME& label, int32_t line);
// Writes the record's text line (names by their text where known) and
// submits the record.
void Finish(LOG_RECORD* record, const TANGLER_NAME* names, uint32_t name_count);

}  // namespace tangler_log_detail

// 1 while logging is on.
int32_t Tangler_IsOnlineLoggingOn();
void Tangler_SetOnlineLoggingOn(int32_t on);

// Text lines of other areas' call sites: "<tag>: <value> ...\n", integers
// in decimal, a null text as "(null)", cut at 1,024 characters, to the
// debug output whether or not logging is on.
struct TANGLER_LOG_VALUE {
  enum KIND : int32_t { INTEGER = 0, TEXT = 1 };
  KIND kind;
  int64_t integer;
  const char* text;
};
inline TANGLER_LOG_VALUE Tangler_LogInteger(int64_t value) { return {TANGLER_LOG_VALUE::INTEGER, value, nullptr}; }
inline TANGLER_LOG_VALUE Tangler_LogText(const char* text) { return {TANGLER_LOG_VALUE::TEXT, 0, text}; }
void Tangler_LogLine(const char* tag, const TANGLER_LOG_VALUE* values, int32_t count);
// Text lines written since the process started.
uint32_t Tangler_GetLogLineCount();
// Their record, while logging is on: the label, the line, the category
// name and the event's code.
void Tangler_ReportEvent(uint32_t code, uint32_t line, uint32_t label_hash, uint32_t category_hash);
// The event of a text line written with Tangler_LogLine: the label, the
// line, the level and the message, each text by its name hash. Sends
// whether or not logging is on: its callers test the switch first.
void Tangler_SendLogEvent(uint32_t label_hash, int32_t line, uint32_t level_hash, uint32_t message_hash);

// The family: one member per signature of values after label and line
// (h name, i integer, u code, w 64-bit, f float, a IPv4, p port record).
// Values come by copy: call sites log fields of packed wire records.
template <typename... Args>
void Tangler_Log(const TANGLER_NAME& label, int32_t line, Args... values) {
  using namespace tangler_log_detail;
  static_assert(IsSignature<KIND_OF<Args>...>(), "not a signature of the log family");
  LOG_RECORD record;
  Begin(&record, label, line);
  TANGLER_NAME names[1 + sizeof...(Args)] = {label, TANGLER_NAME(uint32_t{0 * sizeof(Args)})...};
  uint32_t name_count = 1;
  (
      [&] {
        const KIND_OF<Args> v = Normalize(values);
        Put(&record, v);
        if constexpr (std::is_same_v<KIND_OF<Args>, TANGLER_NAME>) names[name_count++] = v;
      }(),
      ...);
  Finish(&record, names, name_count);
}

#define TANGLER_LOG(label, ...)                                                 \
  do {                                                                          \
    if (Tangler_IsOnlineLoggingOn()) Tangler_Log((label), __LINE__, ##__VA_ARGS__);  \
  } while (0)

namespace KZTANGLER::LOG {

class BUFFER {
 public:
  BUFFER();
  ~BUFFER();
  BUFFER(const BUFFER&) = delete;
  BUFFER& operator=(const BUFFER&) = delete;

  // Appends the record unless it is muted or not allowed (filter lock).
  void Submit(const LOG_RECORD& record);
  // Stores the record (ring lock); a full ring loses it and counts it.
  void Append(const LOG_RECORD& record);
  // Starts an upload when words wait, none is in flight and user slot 0
  // has a user id.
  void Flush();
  int AddMuted(uint32_t hash);
  int AddAllowed(uint32_t hash);
  void ClearMuted();
  void ClearAllowed();

  // Diagnostics and tests.
  uint32_t GetWordCount() const { return count; }
  uint32_t GetWordsInFlight() const { return in_flight; }
  uint32_t GetLostCount() const { return lost; }
  // Copies up to max words from the head (big-endian as stored); returns
  // the number copied.
  uint32_t CopyWords(uint32_t* out, uint32_t max);
  // Empties the ring, the counts and both lists (tests).
  void Reset();

  UTIL_LOCK ring_lock;
  uint32_t ring[TANGLER_LOG_RING_WORDS];
  uint32_t head = 0;
  uint32_t count = 0;
  uint32_t in_flight = 0;
  uint32_t lost = 0;
  KZTANGLER::ASYNC_SERVICE_REQUEST request;
  FIELD_ENTRY request_entries[8];
  uint8_t request_data[32768];
  uint8_t request_body[32896];
  UTIL_LOCK filter_lock;
  struct FILTER_ENTRY {
    uint32_t hash;
    int32_t next;
  } pool[TANGLER_LOG_FILTER_POOL];
  int32_t free_list = -1;
  int32_t muted = -1;
  int32_t allowed = -1;

 private:
  int AddTo(int32_t* list, uint32_t hash);
  void ClearList(int32_t* list);
  bool InList(int32_t list, uint32_t hash) const;
  friend void Tangler_OnLogUploaded(KZTANGLER::ASYNC_SERVICE_REQUEST* request, void* user_data);
};

}  // namespace KZTANGLER::LOG

KZTANGLER::LOG::BUFFER& Tangler_GetLogBuffer();
// Flush under the filter lock.
void Tangler_FlushLog();
// The server settings: both lists cleared; logging on while the settings
// hold a true BOOL 0xf502eb2f; settings named 0x4edb11f9 add to the
// allowed list, 0x5cf49a0b to the muted list.
void Tangler_ApplyLogSettings(const FIELD_LIST* settings);
void Tangler_OnLogUploaded(KZTANGLER::ASYNC_SERVICE_REQUEST* request, void* user_data);
