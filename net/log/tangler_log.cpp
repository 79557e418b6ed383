/*
 * Builds typed log records, filters them by name hash and queues them as big-endian words in a
 * ring that is uploaded as a file. Begin opens a record, the Put overloads fill it, and it reaches
 * BUFFER::Submit through Finish, which prints it first, or straight from the two event functions.
 * Submit checks the name lists under the filter lock, then Append stores the record under the ring
 * lock. Flush copies words from the head into the buffer's single request, and
 * Tangler_OnLogUploaded drops them after a successful upload. Both locks are entered again by a
 * thread that already holds them, so they must allow re-entry.
 */
#include "net/log/tangler_log.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/core/system.h"
#include "engine/diag/assert.h"

namespace tangler_log_local {

std::atomic<int32_t> logging_on{0};
// Counts the lines of Tangler_LogLine; the text lines printed by Finish are not included.
std::atomic<uint32_t> lines{0};

// Lays the bytes out most significant first and copies them back as a word, so the result has the
// same memory image on any host: 0x01020304 is stored as bytes 01 02 03 04.
uint32_t ToBig(uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v)};
  uint32_t out;
  std::memcpy(&out, b, 4);
  return out;
}

uint64_t Clock() {
  const KZSYSTEM* system = Util_GetSystem();
  return system ? static_cast<uint64_t>(system->clock) : 0;
}

constexpr uint32_t kLogSwitch = 0xf502eb2fu;
constexpr uint32_t kAllowedName = 0x4edb11f9u;
constexpr uint32_t kMutedName = 0x5cf49a0bu;
constexpr uint32_t kFilterTag = 0x1ec6d82u;

constexpr uint32_t kContentService = "CONTENT"_kzhash;
constexpr uint32_t kUploadPath = "UPLOAD"_kzhash;
constexpr uint32_t kDebugLog = "DEBUGLOG"_kzhash;

}  // namespace tangler_log_local

int32_t Tangler_IsOnlineLoggingOn() { return tangler_log_local::logging_on.load(std::memory_order_relaxed); }
void Tangler_SetOnlineLoggingOn(int32_t on) {
  tangler_log_local::logging_on.store(on ? 1 : 0, std::memory_order_relaxed);
}

void Tangler_LogLine(const char* tag, const TANGLER_LOG_VALUE* values, int32_t count) {
  char line[1024];
  size_t used = 0;
  auto put = [&](const char* format, auto value) {
    // snprintf returns the length it wanted, not what it wrote, so used can pass the end of the
    // buffer. Without this test the size left would wrap to a huge unsigned number.
    if (used >= sizeof(line)) return;
    int n = std::snprintf(line + used, sizeof(line) - used, format, value);
    if (n > 0) used += static_cast<size_t>(n);
  };
  put("%s:", tag ? tag : "(null)");
  for (int32_t i = 0; values && i < count; ++i) {
    if (values[i].kind == TANGLER_LOG_VALUE::INTEGER) {
      put(" %" PRId64, values[i].integer);
    } else {
      put(" %s", values[i].text ? values[i].text : "(null)");
    }
  }
  // A cut line still ends with its newline.
  if (used > sizeof(line) - 2) used = sizeof(line) - 2;
  // used is at most 1022 here, so the newline and the closing zero fall on the last two bytes at
  // worst.
  line[used] = '\n';
  line[used + 1] = 0;
  Util_DebugPrintA(0, line);
  tangler_log_local::lines.fetch_add(1, std::memory_order_relaxed);
}

uint32_t Tangler_GetLogLineCount() { return tangler_log_local::lines.load(std::memory_order_relaxed); }

// Makes a record of six pairs: two for the clock, then label, line, category and code. In the ring
// that is 1 count word, 2 words of kinds and 6 values, 9 words in all.
void Tangler_ReportEvent(uint32_t code, uint32_t line, uint32_t label_hash, uint32_t category_hash) {
  if (!Tangler_IsOnlineLoggingOn()) return;
  // The text line was the caller's: only the record.
  LOG_RECORD record;
  tangler_log_detail::Begin(&record, TANGLER_NAME(label_hash), static_cast<int32_t>(line));
  tangler_log_detail::Put(&record, TANGLER_NAME(category_hash));
  tangler_log_detail::Put(&record, TANGLER_CODE{code});
  Tangler_GetLogBuffer().Submit(record);
}

void Tangler_SendLogEvent(uint32_t label_hash, int32_t line, uint32_t level_hash, uint32_t message_hash) {
  LOG_RECORD record;
  tangler_log_detail::Begin(&record, TANGLER_NAME(label_hash), line);
  tangler_log_detail::Put(&record, TANGLER_NAME(level_hash));
  tangler_log_detail::Put(&record, TANGLER_NAME(message_hash));
  Tangler_GetLogBuffer().Submit(record);
}

namespace tangler_log_detail {

// Pairs past the 32nd are dropped without a sign to the caller, so a long record is cut instead of
// running over its array.
void Add(LOG_RECORD* record, uint8_t kind, uint32_t value) {
  if (record->count >= LOG_RECORD_MAX_PAIRS) return;
  record->pairs[record->count++] = {kind, value};
}

void Put(LOG_RECORD* record, const TANGLER_NAME& v) { Add(record, LOG_KIND_NAME, v.hash); }
void Put(LOG_RECORD* record, int32_t v) { Add(record, LOG_KIND_INTEGER, static_cast<uint32_t>(v)); }
void Put(LOG_RECORD* record, TANGLER_CODE v) { Add(record, LOG_KIND_CODE, v.value); }
// The low word must go directly before the high one: Finish joins a WIDE_LOW pair with whatever
// pair follows it. The clock in Begin goes the other way, high word first.
void Put(LOG_RECORD* record, uint64_t v) {
  Add(record, LOG_KIND_WIDE_LOW, static_cast<uint32_t>(v));
  Add(record, LOG_KIND_WIDE_HIGH, static_cast<uint32_t>(v >> 32));
}
void Put(LOG_RECORD* record, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  Add(record, LOG_KIND_FLOAT, bits);
}
void Put(LOG_RECORD* record, TANGLER_IPV4 v) { Add(record, LOG_KIND_IPV4, v.address); }
void Put(LOG_RECORD* record, TANGLER_PORT v) {
  // The port takes the upper half: port 80 with word 5 becomes 0x00500005, which Finish prints as
  // ":80:5".
  Add(record, LOG_KIND_PORT, (static_cast<uint32_t>(v.port) << 16) | v.word);
}

// Must run before any Put, since it sets count to 0. It fixes pairs 0 to 3 as clock high, clock
// low, label and line, and Finish relies on those places.
void Begin(LOG_RECORD* record, const TANGLER_NAME& label, int32_t line) {
  record->count = 0;
  const uint64_t clock = tangler_log_local::Clock();
  Add(record, LOG_KIND_CLOCK_HIGH, static_cast<uint32_t>(clock >> 32));
  Add(record, LOG_KIND_CLOCK_LOW, static_cast<uint32_t>(clock));
  Add(record, LOG_KIND_NAME, label.hash);
  Add(record, LOG_KIND_INTEGER, static_cast<uint32_t>(line));
}

// names must follow the order of the record's name pairs, with the label first, because texts are
// matched by position and not by hash. A name without a text is printed as its hash in hex.
void Finish(LOG_RECORD* record, const TANGLER_NAME* names, uint32_t name_count) {
  // "<label>: <line> <value> ...": names by their text where the call site
  // gave one, 64-bit values whole.
  char text[512];
  size_t used = 0;
  auto put = [&](const char* format, auto... args) {
    if (used >= sizeof text) return;
    const int n = std::snprintf(text + used, sizeof text - used, format, args...);
    if (n > 0) used += static_cast<size_t>(n);
  };
  uint32_t name = 0;
  for (uint32_t i = 2; i < record->count; ++i) {
    const LOG_RECORD::PAIR& p = record->pairs[i];
    const char* sep = i == 2 ? "" : i == 3 ? ": " : " ";
    switch (p.kind) {
      case LOG_KIND_NAME: {
        const char* known = name < name_count ? names[name].text : nullptr;
        ++name;
        if (known) put("%s%s", sep, known);
        else put("%s0x%08" PRIx32, sep, p.value);
        break;
      }
      case LOG_KIND_INTEGER: put("%s%" PRId32, sep, static_cast<int32_t>(p.value)); break;
      case LOG_KIND_WIDE_LOW: {
        // A record cut at its pair limit may end on the low word; the high word then counts as 0.
        // High 1 and low 2 print as 4294967298.
        const uint32_t high = i + 1 < record->count ? record->pairs[i + 1].value : 0;
        put("%s%" PRIu64, sep, (uint64_t{high} << 32) | p.value);
        // Skips the high word just used, which would otherwise be printed again as a hex value.
        ++i;
        break;
      }
      case LOG_KIND_FLOAT: {
        float f;
        std::memcpy(&f, &p.value, 4);
        put("%s%f", sep, static_cast<double>(f));
        break;
      }
      case LOG_KIND_IPV4:
        put("%s%u.%u.%u.%u", sep, p.value >> 24, (p.value >> 16) & 0xFF, (p.value >> 8) & 0xFF, p.value & 0xFF);
        break;
      case LOG_KIND_PORT: put("%s:%u:%u", sep, p.value >> 16, p.value & 0xFFFF); break;
      default: put("%s0x%08" PRIx32, sep, p.value); break;
    }
  }
  if (used > sizeof text - 2) used = sizeof text - 2;
  text[used] = '\n';
  text[used + 1] = 0;
  Util_DebugPrintA(0, text);
  Tangler_GetLogBuffer().Submit(*record);
}

}  // namespace tangler_log_detail

namespace KZTANGLER::LOG {

// Chains the whole pool into the free list, 0 to 1 and so on up to 127, whose next of -1 ends it.
// Both name lists start empty and draw their nodes from here.
BUFFER::BUFFER() {
  ring_lock.Init();
  filter_lock.Init();
  for (uint32_t i = 0; i < TANGLER_LOG_FILTER_POOL; ++i)
    pool[i] = {0, i + 1 < TANGLER_LOG_FILTER_POOL ? static_cast<int32_t>(i + 1) : -1};
  free_list = 0;
}

BUFFER::~BUFFER() {
  filter_lock.Enter();
  Flush();
  ClearList(&muted);
  ClearList(&allowed);
  filter_lock.Leave();
  filter_lock.Destroy();
  ring_lock.Destroy();
}

bool BUFFER::InList(int32_t list, uint32_t hash) const {
  for (int32_t i = list; i >= 0; i = pool[i].next)
    if (pool[i].hash == hash) return true;
  return false;
}

// Every name pair is tested, the label as well as name values such as a level. An empty allowed
// list lets all names through; otherwise one match is enough. A muted name wins over an allowed
// one.
void BUFFER::Submit(const LOG_RECORD& record) {
  filter_lock.Enter();
  bool is_muted = false, is_allowed = allowed < 0;
  for (uint32_t i = 0; i < record.count; ++i) {
    if (record.pairs[i].kind != LOG_KIND_NAME) continue;
    is_muted = is_muted || InList(muted, record.pairs[i].value);
    is_allowed = is_allowed || InList(allowed, record.pairs[i].value);
  }
  if (!is_muted && is_allowed) Append(record);
  filter_lock.Leave();
}

void BUFFER::Append(const LOG_RECORD& record) {
  using tangler_log_local::ToBig;
  const uint32_t n = record.count;
  // Room is checked for the whole record before the first word is written, so the ring holds
  // complete records and a reader can step from one count word to the next.
  const uint32_t words = record.WordCount();
  ring_lock.Enter();
  if (TANGLER_LOG_RING_WORDS - count < words) {
    Flush();
    // The record is given up even if the flush starts an upload, since space is freed when the
    // upload completes.
    ++lost;
    ring_lock.Leave();
    return;
  }
  auto put = [&](uint32_t word) {
    ring[(head + count) % TANGLER_LOG_RING_WORDS] = ToBig(word);
    ++count;
  };
  put(n);
  for (uint32_t g = 0; g < n; g += 4) {
    uint32_t kinds = 0;
    // Four kinds share a word, the first in the low byte. The opening pairs, kinds 8, 9, 0 and 2,
    // pack to 0x02000908.
    for (uint32_t k = 0; k < 4 && g + k < n; ++k) kinds |= uint32_t{record.pairs[g + k].kind} << (8 * k);
    put(kinds);
  }
  for (uint32_t i = 0; i < n; ++i) put(record.pairs[i].value);
  if (count >= TANGLER_LOG_UPLOAD_WORDS) Flush();
  // The loss count is taken and cleared before it is reported, because the report is itself a
  // record that comes back through Append. With lost still set, each report would cause another.
  const uint32_t lost_now = lost;
  lost = 0;
  ring_lock.Leave();
  // Reported outside the ring lock, so the filter lock is never taken
  // while it is held.
  if (lost_now) Tangler_Log("KZTANGLER::LOG::BUFFER::Append", __LINE__, "LOST_LINES", uint64_t{lost_now});
}

void BUFFER::Flush() {
  using namespace tangler_log_local;
  ring_lock.Enter();
  const uint64_t user = Tangler_GetAccountUserId(0);
  // One upload runs at a time: Setup and the copy below rewrite the request's buffers, which the
  // worker may still be using until IsDone. Nothing is lost by leaving early; the words wait for a
  // later flush.
  if (count == 0 || in_flight || user == 0 || !request.IsDone()) {
    ring_lock.Leave();
    return;
  }
  request.Setup(kContentService, static_cast<uint32_t>(user), static_cast<uint32_t>(user >> 32), kUploadPath,
                request_entries, 8, request_data, sizeof request_data, request_body, sizeof request_body);
  FIELD_LIST* list = &request.service.message;
  Tangler_AddIntField(list, "CATEGORY"_kzhash, static_cast<int32_t>(kDebugLog), 1);
  Tangler_AddIntField(list, "FILETYPE"_kzhash, static_cast<int32_t>(kDebugLog), 1);
  char name[40];
  std::snprintf(name, sizeof name, "log_%" PRIu64, Clock());
  Tangler_AddStringField(list, "FILENAME"_kzhash, name, 1);
  Tangler_AddStringField(list, "DESCRIPTION"_kzhash, "debuglog", 1);
  // As many words as the request's data area and body hold: a full ring
  // goes up in two uploads.
  const uint32_t used = static_cast<uint32_t>(list->cursor - list->data_start);
  // Counts the entries so far plus two more, the string bytes and 8 bytes over. The file's share
  // is the smaller of what this leaves in the body and what the strings leave in the data area.
  const uint32_t body_fixed = (list->count + 2) * FIELD_ENTRY_SIZE + used + 8;
  uint32_t room = static_cast<uint32_t>(sizeof request_data) - used;
  if (sizeof request_body - body_fixed < room) room = static_cast<uint32_t>(sizeof request_body) - body_fixed;
  uint32_t words = count < room / 4 ? count : room / 4;
  uint8_t* file = list->cursor;
  // The waiting words may wrap round the ring's end. With head 8000 and 500 words, 192 come from
  // the end and 308 from the start.
  const uint32_t first = TANGLER_LOG_RING_WORDS - head < words ? TANGLER_LOG_RING_WORDS - head : words;
  std::memcpy(file, ring + head, first * 4);
  std::memcpy(file + first * 4, ring, (words - first) * 4);
  FIELD_ENTRY e{};
  e.name = FIELD_FILE;
  e.tag = FIELD_TAG_BINARY;
  e.value.words[0] = 0;
  e.value.words[1] = words * 4;
  // The bytes are already at the cursor: add them from there.
  Tangler_AddFields(list, 1, &e, file, 1);
  // head and count stay as they are until the upload succeeds, so a failed one keeps its words.
  // Records appended meanwhile go behind them. A refused Submit sets in_flight back to 0, or no
  // later flush could start.
  in_flight = words;
  if (!request.Submit(&Tangler_OnLogUploaded, this)) in_flight = 0;
  ring_lock.Leave();
}

// Moves a node from the free list to the front of the given list. Returns 0 when the 128 nodes
// shared by both lists are used up; a hash added twice takes two nodes.
int BUFFER::AddTo(int32_t* list, uint32_t hash) {
  filter_lock.Enter();
  const int32_t i = free_list;
  if (i < 0) {
    filter_lock.Leave();
    return 0;
  }
  free_list = pool[i].next;
  pool[i] = {hash, *list};
  *list = i;
  filter_lock.Leave();
  return 1;
}

// Gives each node back to the free list. It takes no lock itself, so callers hold the filter lock.
void BUFFER::ClearList(int32_t* list) {
  while (*list >= 0) {
    const int32_t i = *list;
    *list = pool[i].next;
    pool[i].next = free_list;
    free_list = i;
  }
}

int BUFFER::AddMuted(uint32_t hash) { return AddTo(&muted, hash); }
int BUFFER::AddAllowed(uint32_t hash) { return AddTo(&allowed, hash); }

void BUFFER::ClearMuted() {
  filter_lock.Enter();
  ClearList(&muted);
  filter_lock.Leave();
}

void BUFFER::ClearAllowed() {
  filter_lock.Enter();
  ClearList(&allowed);
  filter_lock.Leave();
}

// Leaves the words in the ring; copying does not consume them.
uint32_t BUFFER::CopyWords(uint32_t* out, uint32_t max) {
  ring_lock.Enter();
  const uint32_t n = count < max ? count : max;
  for (uint32_t i = 0; i < n; ++i) out[i] = ring[(head + i) % TANGLER_LOG_RING_WORDS];
  ring_lock.Leave();
  return n;
}

void BUFFER::Reset() {
  filter_lock.Enter();
  ring_lock.Enter();
  head = count = in_flight = lost = 0;
  ClearList(&muted);
  ClearList(&allowed);
  ring_lock.Leave();
  filter_lock.Leave();
}

}  // namespace KZTANGLER::LOG

KZTANGLER::LOG::BUFFER& Tangler_GetLogBuffer() {
  // Built on first use, so records logged during other globals' start-up
  // find it.
  static KZTANGLER::LOG::BUFFER buffer;
  return buffer;
}

// Takes the filter lock first so that a log call made inside Flush, which holds the ring lock,
// would still meet the locks in their usual order.
void Tangler_FlushLog() {
  KZTANGLER::LOG::BUFFER& buffer = Tangler_GetLogBuffer();
  buffer.filter_lock.Enter();
  buffer.Flush();
  buffer.filter_lock.Leave();
}

void Tangler_OnLogUploaded(KZTANGLER::ASYNC_SERVICE_REQUEST* request, void* user_data) {
  auto* buffer = static_cast<KZTANGLER::LOG::BUFFER*>(user_data);
  buffer->ring_lock.Enter();
  if (static_cast<uint32_t>(Tangler_GetIntField(&request->service.message, FIELD_RESULT)) == TANGLER_RESULT_SUCCESS) {
    // Reset may have emptied the ring during the upload; the smaller number keeps count from going
    // below zero. With head 8000 and 500 words sent, head moves to 308.
    const uint32_t sent = buffer->in_flight < buffer->count ? buffer->in_flight : buffer->count;
    buffer->head = (buffer->head + sent) % TANGLER_LOG_RING_WORDS;
    buffer->count -= sent;
  }
  // Cleared on failure too, so the words still at the head can go up with the next flush.
  buffer->in_flight = 0;
  buffer->ring_lock.Leave();
}

void Tangler_ApplyLogSettings(const FIELD_LIST* settings) {
  using namespace tangler_log_local;
  KZTANGLER::LOG::BUFFER& buffer = Tangler_GetLogBuffer();
  // Held over the whole change, so Submit on another thread sees the old lists or the finished new
  // ones, not a muted list without its allowed list.
  buffer.filter_lock.Enter();
  buffer.ClearMuted();
  buffer.ClearAllowed();
  const FIELD_ENTRY* on = Tangler_FindField(settings, kLogSwitch);
  Tangler_SetOnlineLoggingOn(on && on->tag == FIELD_TAG_BOOL && on->value.words[0] != 0);
  // With logging off both lists stay empty, which lets Tangler_SendLogEvent records through
  // unfiltered, as that call does not test the switch.
  if (Tangler_IsOnlineLoggingOn()) {
    for (uint32_t i = 0; i < settings->count; ++i) {
      const FIELD_ENTRY& e = settings->entries[i];
      // The reader turns the filters' own tag into U64: either is taken.
      if (e.tag != kFilterTag && e.tag != FIELD_TAG_U64) continue;
      if (e.name == kAllowedName) buffer.AddAllowed(e.value.words[0]);
      if (e.name == kMutedName) buffer.AddMuted(e.value.words[0]);
    }
  }
  buffer.filter_lock.Leave();
}
