/*
 * Converts tagged UI values and answers binding paths from nested databases. A path enters through
 * GetByName; ResolveName hashes one segment at a time, asks the virtual Lookup and hands the rest
 * of the path to a nested database. Converting an expression value starts such a walk again, so a
 * shared depth counter bounds the recursion. The root, value heap, entry pool and services are
 * file-wide state without locks. The pool must exist before a dynamic database can take a new key,
 * and the services must be set before registration, which skips databases it cannot get.
 */
#include "ui/scene/ui_database.h"

#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/pool_heap.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/state/league_header.h"

// The order is part of the element data format, which stores these indices. The pointer kinds must
// stay at 3..6, the range UiValue_IsPointerIndex tests.
const uint32_t UI_VALUE_TYPE_INDEX[UI_VALUE_TYPE_COUNT] = {UI_TAG_FLOAT,      UI_TAG_INT,  UI_TAG_HASH,  UI_TAG_DATABASE,
                                                           UI_TAG_EXPRESSION, UI_TAG_TEXT, UI_TAG_STRING};

namespace ui_database_local {

constexpr uint32_t kTag = "ui_database.cpp"_kzhash;

KZUIDATABASE* root = nullptr;
// Set together with the pool: the heap holds the pointer arrays, the pool the entries those arrays
// point at.
KZHEAPINTERFACE* heap = nullptr;
// Static room for the pool object, so it can be destroyed and built again in place when the heap
// changes.
alignas(16) uint8_t pool_storage[sizeof(KZPOOLHEAP)];
KZPOOLHEAP* pool = nullptr;
UI_DATABASE_SERVICES services = {};
// How many expression conversions are running inside each other.
int32_t depth = 0;

// The built-in databases live in one window run so that values can point
// at them.
struct BUILTINS {
  UIDB_GLOBAL global;
  UIDB_GAMEMODE game_mode;
  UIDB_OVERLAYS overlays;
  UIDB_PLATFORM platform;
};
BUILTINS* builtins = nullptr;

// Built on the first call rather than at program start, because the objects must lie in window
// pages for a UI_VALUE to hold their offsets.
BUILTINS& Builtins() {
  if (!builtins) {
    void* run = Window_AllocPages(sizeof(BUILTINS), 1);
    builtins = new (run) BUILTINS();
  }
  return *builtins;
}

// The pointer array of a dynamic database, made or moved on the value heap.
void* Resize(void* block, uint32_t bytes) {
  if (!block) return heap->Alloc(bytes, 4, KZHEAP_PLACEMENT_DEFAULT, kTag, __LINE__);
  return heap->Realloc(block, bytes, 4, KZHEAP_PLACEMENT_DEFAULT, kTag, __LINE__);
}

// The test reads the depth before raising it, so levels 0 to 15 pass and a 17th nested conversion
// is refused. The counter rises even on refusal, since the destructor lowers it every time;
// callers must check ok before going on.
struct DEPTH_GUARD {
  int ok;
  DEPTH_GUARD() : ok(depth < UI_NESTING_LIMIT) { ++depth; }
  ~DEPTH_GUARD() { --depth; }
};

// An EXPRESSION through the context, then through the root (when it is not
// the context); 1 with the found value.
int ResolveExpression(const UI_VALUE* value, KZUIDATABASE* context, UI_VALUE* out) {
  const char16_t* path = value->Pointer16();
  if (!path) return 0;
  int32_t found = 0;
  UI_VALUE result = UI_VALUE::Empty();
  if (context) context->GetByName(&result, path, &found);
  // The result is emptied again so that nothing the context's failed search wrote can leak into
  // the root's answer. When the context is the root, a second search would only repeat the first.
  if (!found && root && root != context) {
    result = UI_VALUE::Empty();
    root->GetByName(&result, path, &found);
  }
  if (!found) return 0;
  *out = result;
  return 1;
}

}  // namespace ui_database_local

namespace UDL = ui_database_local;

// Keeps the bit pattern, not the number: 1.0f is stored as payload 0x3F800000. The memcpy avoids
// reading a float through an integer pointer.
UI_VALUE UI_VALUE::Float(float v) {
  UI_VALUE value = {0, UI_TAG_FLOAT};
  std::memcpy(&value.payload, &v, 4);
  return value;
}

float UI_VALUE::FloatBits() const {
  float v;
  std::memcpy(&v, &payload, 4);
  return v;
}

float UI_VALUE::ToFloat(const UI_VALUE* value, KZUIDATABASE* context) {
  if (!value) return 0.0f;
  if (value->tag == UI_TAG_FLOAT) return value->FloatBits();
  if (value->tag == UI_TAG_INT) return static_cast<float>(static_cast<int32_t>(value->payload));
  if (value->tag != UI_TAG_EXPRESSION) return 0.0f;
  UDL::DEPTH_GUARD guard;
  UI_VALUE found;
  if (!guard.ok || !UDL::ResolveExpression(value, context, &found)) return 0.0f;
  // The found value is converted without a context, so a further expression could only go through
  // the root. The guard is still alive here, which makes chained expressions count toward the
  // nesting limit.
  return ToFloat(&found, nullptr);
}

int32_t UI_VALUE::ToInt(const UI_VALUE* value, KZUIDATABASE* context) {
  if (!value) return 0;
  if (value->tag == UI_TAG_INT) return static_cast<int32_t>(value->payload);
  if (value->tag == UI_TAG_FLOAT) {
    // Truncated toward zero; out of range reads as 0 rather than undefined.
    const float f = value->FloatBits();
    // 3.9 gives 3 and -3.9 gives -3. NaN fails both comparisons and so also reads as 0.
    return f > -2147483648.0f && f < 2147483648.0f ? static_cast<int32_t>(f) : 0;
  }
  if (value->tag != UI_TAG_EXPRESSION) return 0;
  UDL::DEPTH_GUARD guard;
  UI_VALUE found;
  if (!guard.ok || !UDL::ResolveExpression(value, context, &found)) return 0;
  return ToInt(&found, nullptr);
}

uint32_t UI_VALUE::ToHash(const UI_VALUE* value, KZUIDATABASE* context) {
  if (!value) return 0;
  if (value->tag == UI_TAG_HASH) return value->payload;
  // A string is hashed at each read, so a STRING and a HASH of the same name compare equal here. A
  // TEXT value is not hashed and gives 0.
  if (value->tag == UI_TAG_STRING) return Util_HashWideString(value->Pointer16(), 0x800000);
  if (value->tag != UI_TAG_EXPRESSION) return 0;
  UDL::DEPTH_GUARD guard;
  UI_VALUE found;
  if (!guard.ok || !UDL::ResolveExpression(value, context, &found)) return 0;
  return ToHash(&found, nullptr);
}

const char16_t* UI_VALUE::ToString(const UI_VALUE* value, KZUIDATABASE* context) {
  if (!value) return nullptr;
  // The pointer leads into window memory and is not a copy; it is good only as long as the string
  // stays there.
  if (value->tag == UI_TAG_STRING) return value->Pointer16();
  if (value->tag != UI_TAG_EXPRESSION) return nullptr;
  UDL::DEPTH_GUARD guard;
  UI_VALUE found;
  if (!guard.ok || !UDL::ResolveExpression(value, context, &found)) return nullptr;
  return ToString(&found, nullptr);
}

KZUIDATABASE* UI_VALUE::ToDatabase(const UI_VALUE* value, KZUIDATABASE* context) {
  if (!value) return nullptr;
  if (value->tag == UI_TAG_DATABASE) return static_cast<KZUIDATABASE*>(Window_FromOffset(value->payload));
  if (value->tag != UI_TAG_EXPRESSION) return nullptr;
  UDL::DEPTH_GUARD guard;
  UI_VALUE found;
  if (!guard.ok || !UDL::ResolveExpression(value, context, &found)) return nullptr;
  return ToDatabase(&found, nullptr);
}

const char16_t* UI_VALUE::GetExpression(const UI_VALUE* value) {
  return value && value->tag == UI_TAG_EXPRESSION ? value->Pointer16() : nullptr;
}

// Follows expressions until a plain value turns up. Unlike the conversions above, a given context
// replaces the root for the whole chain instead of being tried before it. The destination is
// written only in the plain case, so a chain that fails halfway leaves it as it was.
int32_t UI_VALUE::Resolve(const UI_VALUE* source, UI_VALUE* destination, KZUIDATABASE* context) {
  if (!source || !destination) return 0;
  switch (source->tag) {
    case UI_TAG_HASH:
    case UI_TAG_TEXT:
    case UI_TAG_FLOAT:
    case UI_TAG_STRING:
    case UI_TAG_INT:
    case UI_TAG_DATABASE:
      *destination = *source;
      return 1;
    case UI_TAG_EXPRESSION: {
      KZUIDATABASE* where = context ? context : UDL::root;
      const char16_t* path = source->Pointer16();
      if (!where || !path) return 0;
      UDL::DEPTH_GUARD guard;
      if (!guard.ok) return 0;
      int32_t found = 0;
      UI_VALUE result = UI_VALUE::Empty();
      where->GetByName(&result, path, &found);
      if (!found) return 0;
      return Resolve(&result, destination, context);
    }
    default:
      return 0;
  }
}

int32_t UI_VALUE::Increment(UI_VALUE* value) {
  if (!value) return 0;
  if (value->tag == UI_TAG_INT) {
    // Unsigned arithmetic makes the step wrap: 2147483647 becomes -2147483648 with no signed
    // overflow.
    value->payload += 1u;
    return 1;
  }
  if (value->tag == UI_TAG_FLOAT) {
    *value = Float(value->FloatBits() + 1.0f);
    return 1;
  }
  return 0;
}

int32_t UI_VALUE::Decrement(UI_VALUE* value) {
  if (!value) return 0;
  if (value->tag == UI_TAG_INT) {
    value->payload -= 1u;
    return 1;
  }
  if (value->tag == UI_TAG_FLOAT) {
    *value = Float(value->FloatBits() - 1.0f);
    return 1;
  }
  return 0;
}

// With "AB:CD}" the first call hashes "AB" and leaves the cursor on 'C', the second hashes "CD"
// and leaves it on the terminator, and later calls return 0 without moving it. Callers can
// therefore test the character at the cursor to learn whether any path is left.
uint32_t VelkoMenu_HashNextSegment(const char16_t** cursor) {
  if (!cursor || !*cursor) return 0;
  const char16_t* start = *cursor;
  const char16_t* p = start;
  while (*p && *p != u':' && *p != u'}') ++p;
  const uint32_t key = p == start ? 0 : Util_HashWideString(start, static_cast<int32_t>(p - start));
  *cursor = *p ? p + 1 : p;
  return key;
}

// ------------------------------------------------------------------- base

void KZUIDATABASE::GetByName(UI_VALUE* result, const char16_t* path, int32_t* found) {
  const char16_t* cursor = path;
  ResolveName(result, &cursor, found);
}

void KZUIDATABASE::ResolveName(UI_VALUE* result, const char16_t** cursor, int32_t* found) {
  // An EXPRESSION entry is passed over by resolving the rest here: a loop,
  // since the cursor moves on each time.
  for (;;) {
    const uint32_t key = VelkoMenu_HashNextSegment(cursor);
    UI_VALUE value = UI_VALUE::Empty();
    if (!Lookup(key, &value)) {
      if (found) *found = 0;
      *result = UI_VALUE::Empty();
      return;
    }
    if (found) *found = 1;
    if (value.tag == UI_TAG_EXPRESSION) continue;
    // A database is entered only while path characters remain. For "A:B}" the database under "A"
    // is asked for "B"; for "A" or "A:" the database value itself is the result.
    if (value.tag == UI_TAG_DATABASE && *cursor && **cursor) {
      KZUIDATABASE* nested = UI_VALUE::ToDatabase(&value, nullptr);
      if (!nested) {
        if (found) *found = 0;
        *result = UI_VALUE::Empty();
        return;
      }
      nested->ResolveName(result, cursor, found);
      return;
    }
    *result = value;
    return;
  }
}

// A return of 1 means that the key exists, not that its value converted: a STRING entry gives 1
// with 0.0 in out. The same holds for the three getters below.
int32_t KZUIDATABASE::GetFloat(KZUIDATABASE* database, uint32_t key, float* out) {
  UI_VALUE value = UI_VALUE::Empty();
  if (!database || !database->Lookup(key, &value)) return 0;
  if (out) *out = UI_VALUE::ToFloat(&value, database);
  return 1;
}

int32_t KZUIDATABASE::GetInt(KZUIDATABASE* database, uint32_t key, int32_t* out) {
  UI_VALUE value = UI_VALUE::Empty();
  if (!database || !database->Lookup(key, &value)) return 0;
  if (out) *out = UI_VALUE::ToInt(&value, database);
  return 1;
}

int32_t KZUIDATABASE::GetHash(KZUIDATABASE* database, uint32_t key, uint32_t* out) {
  UI_VALUE value = UI_VALUE::Empty();
  if (!database || !database->Lookup(key, &value)) return 0;
  if (out) *out = UI_VALUE::ToHash(&value, database);
  return 1;
}

int32_t KZUIDATABASE::GetString(KZUIDATABASE* database, uint32_t key, const char16_t** out) {
  UI_VALUE value = UI_VALUE::Empty();
  if (!database || !database->Lookup(key, &value)) return 0;
  if (out) *out = UI_VALUE::ToString(&value, database);
  return 1;
}

// ---------------------------------------------------------------- dynamic

KZUIDYNAMICDATABASE::~KZUIDYNAMICDATABASE() { Clear(); }

// Binary search, which relies on the entries being sorted by unsigned key. With keys 10, 20, 30 a
// search for 25 ends at low = 2 and returns -3; SetValue turns that back into position 2. The
// extra -1 keeps a miss at position 0 apart from a hit at index 0.
int32_t KZUIDYNAMICDATABASE::Find(uint32_t key) const {
  const KZPTR32<UIDB_ENTRY>* a = entries.get();
  int32_t low = 0, high = count;
  while (low < high) {
    const int32_t mid = (low + high) / 2;
    const uint32_t k = a[mid]->key;
    if (k == key) return mid;
    if (k < key) low = mid + 1;
    else high = mid;
  }
  return -low - 1;
}

int32_t KZUIDYNAMICDATABASE::Lookup(uint32_t key, UI_VALUE* out) {
  if (count <= 0) return 0;
  const int32_t at = Find(key);
  if (at < 0) return 0;
  const UIDB_ENTRY* e = entries.get()[at].get();
  if (out) *out = {e->payload, e->tag};
  return 1;
}

// Overwrites an existing entry in place, which needs neither pool nor heap; a new key is inserted
// at its sorted position. Only payload and tag are stored, so whatever a pointer value refers to
// must outlive the entry.
int32_t KZUIDYNAMICDATABASE::SetValue(uint32_t key, const UI_VALUE* value) {
  if (!value) return 0;
  // An empty database may have no array to search, so -1 stands for a miss at position 0.
  int32_t at = count > 0 ? Find(key) : -1;
  if (at >= 0) {
    UIDB_ENTRY* e = entries.get()[at].get();
    e->payload = value->payload;
    e->tag = value->tag;
    return 1;
  }
  at = -at - 1;
  if (!UDL::pool || !UDL::heap) return 0;
  // Room is made before the entry is taken from the pool, so a failure at either step leaves the
  // count and the stored values unchanged.
  if (count >= capacity) {
    const int32_t grown = capacity ? capacity * 2 : 2;
    void* block = UDL::Resize(entries.get(), static_cast<uint32_t>(grown) * 4u);
    if (!block || !Window_Contains(block, static_cast<uint64_t>(grown) * 4u)) return 0;
    entries = static_cast<KZPTR32<UIDB_ENTRY>*>(block);
    // Slots from count upward are kept null; Remove and Clear restore this as they give entries
    // up.
    for (int32_t i = count; i < grown; ++i) entries.get()[i] = nullptr;
    capacity = grown;
  }
  auto* e = static_cast<UIDB_ENTRY*>(UDL::pool->Alloc(sizeof(UIDB_ENTRY), 4, KZHEAP_PLACEMENT_DEFAULT, UDL::kTag, __LINE__));
  if (!e) return 0;
  *e = {0, 0, UI_TAG_INT};
  e->key = key;
  e->payload = value->payload;
  e->tag = value->tag;
  KZPTR32<UIDB_ENTRY>* a = entries.get();
  // Opens a gap at the sorted position; the ranges overlap, hence memmove. The growth step above
  // guarantees the one free slot this needs.
  std::memmove(a + at + 1, a + at, static_cast<size_t>(count - at) * sizeof *a);
  a[at] = e;
  ++count;
  return 1;
}

void KZUIDYNAMICDATABASE::Shrink() {
  if (count == 0) {
    if (entries && UDL::heap) UDL::heap->Free(entries.get(), UDL::kTag, __LINE__);
    entries = nullptr;
    capacity = 0;
    return;
  }
  // Removal lowers the count by one at a time, so the halfway point is met exactly: capacity 8
  // shrinks to 4 when the count falls from 5 to 4. Capacity 4 stays until the database is empty.
  if (count == (capacity >> 1) && count > 2) {
    const int32_t half = capacity >> 1;
    void* block = UDL::Resize(entries.get(), static_cast<uint32_t>(half) * 4u);
    // A failed shrink keeps the larger array: still consistent.
    if (block && Window_Contains(block, static_cast<uint64_t>(half) * 4u)) {
      entries = static_cast<KZPTR32<UIDB_ENTRY>*>(block);
      capacity = half;
    }
  }
}

int32_t KZUIDYNAMICDATABASE::Remove(uint32_t key) {
  if (count <= 0) return 0;
  const int32_t at = Find(key);
  if (at < 0) return 0;
  KZPTR32<UIDB_ENTRY>* a = entries.get();
  // The entry goes back to the pool first, while its slot still points at it; the move below
  // overwrites that slot.
  if (UDL::pool) UDL::pool->Free(a[at].get(), UDL::kTag, __LINE__);
  std::memmove(a + at, a + at + 1, static_cast<size_t>(count - at - 1) * sizeof *a);
  a[count - 1] = nullptr;
  --count;
  Shrink();
  return 1;
}

int32_t KZUIDYNAMICDATABASE::Clear() {
  // An array can remain with a count of 0, when SetValue grew it but the pool gave no entry. That
  // case goes on to Shrink, which frees the array.
  if (count == 0 && !entries) return 1;
  KZPTR32<UIDB_ENTRY>* a = entries.get();
  for (int32_t i = 0; i < count; ++i) {
    if (UDL::pool) UDL::pool->Free(a[i].get(), UDL::kTag, __LINE__);
    a[i] = nullptr;
  }
  count = 0;
  Shrink();
  return 1;
}

void KZUIDYNAMICDATABASE::ValueAt(UI_VALUE* result, int32_t index) {
  if (!result) return;
  if (index < 0 || index >= count) {
    *result = UI_VALUE::Empty();
    return;
  }
  const UIDB_ENTRY* e = entries.get()[index].get();
  *result = {e->payload, e->tag};
}

uint32_t KZUIDYNAMICDATABASE::KeyAt(int32_t index) {
  return index >= 0 && index < count ? entries.get()[index]->key : 0;
}

// ----------------------------------------------------------------- static

void KZUISTATICDATABASE::ValueAt(UI_VALUE* result, int32_t index) {
  if (!result) return;
  *result = UI_VALUE::Empty();
  // Lookup leaves the value alone on a miss, so an index out of range, whose key is 0, reads as
  // INT 0 from the built-in databases.
  Lookup(KeyAt(index), result);
}

namespace ui_database_local {
// Listing order for KeyAt; every key here also needs its case in UIDB_GAMEMODE::Lookup.
constexpr uint32_t kGameModeKeys[8] = {0x2234D0C5u, 0x42A3AB02u, 0x730CDF94u, 0x508912C0u,
                                       0x9542FD70u, 0x4EAD4410u, 0x06E75E2Cu, 0x6A7ECAF9u};
constexpr uint32_t kOverlayKeys[5] = {0x45F51643u, 0xAFB53FB0u, 0x858D2E09u, 0xA4F0A6D2u, 0x7DA4E826u};
constexpr uint32_t kPlatformKeys[5] = {0xFE0A448Fu, 0xBDBB9823u, 0x805E80BDu, 0xB809EC5Fu, 0x2E67F91Fu};
// Runs parallel to kPlatformKeys by index, so both must be reordered together. The "WIN32DX" key
// is at index 2 and reads 1.
constexpr int32_t kPlatformValues[5] = {0, 0, 1, 0, 1};
static_assert("FRANCHISE"_kzhash == 0x2234D0C5u && "VISIBLE"_kzhash == 0x45F51643u && "WIN32DX"_kzhash == 0x805E80BDu,
              "built-in keys are name hashes");
}  // namespace ui_database_local

// Computed from game state at each call, so nothing goes stale. In mode 3 without the career flag,
// the first six keys in listing order read 0, 1, 1, 0, 0, 1; the last two are always opposites.
int32_t UIDB_GAMEMODE::Lookup(uint32_t key, UI_VALUE* out) {
  const int32_t mode = GameMode_GetLeagueMode();
  const int32_t career_flag = GameMode_IsCareerFlagSet() ? 1 : 0;
  const int32_t living = GameMode_IsLivingSeasonGameInstalled();
  int32_t v;
  switch (key) {
    case 0x2234D0C5u: v = mode == 1; break;
    case 0x42A3AB02u:
    case 0x730CDF94u: v = mode == 3 && !career_flag; break;
    case 0x508912C0u: v = career_flag; break;
    case 0x9542FD70u: v = mode != 3; break;
    case 0x4EAD4410u: v = mode != 1; break;
    case 0x06E75E2Cu: v = living; break;
    case 0x6A7ECAF9u: v = !living; break;
    default: return 0;
  }
  if (out) *out = UI_VALUE::Int(v);
  return 1;
}

uint32_t UIDB_GAMEMODE::KeyAt(int32_t index) { return index >= 0 && index < 8 ? UDL::kGameModeKeys[index] : 0; }

int32_t UIDB_OVERLAYS::Lookup(uint32_t key, UI_VALUE* out) {
  // The callbacks run on every lookup, even for a key that is then refused. Without a clipboard
  // callback the state is 0, so 0xAFB53FB0 reads 0 and 0x858D2E09 reads 1.
  const int32_t overlay = UDL::services.current_overlay ? UDL::services.current_overlay() : 0;
  const int32_t clipboard = UDL::services.clipboard_state ? UDL::services.clipboard_state() : 0;
  int32_t v;
  switch (key) {
    case 0x45F51643u: v = overlay != 0; break;
    case 0xAFB53FB0u: v = clipboard != 0; break;
    case 0x858D2E09u: v = clipboard == 0; break;
    default: return 0;
  }
  if (out) *out = UI_VALUE::Int(v);
  return 1;
}

uint32_t UIDB_OVERLAYS::KeyAt(int32_t index) { return index >= 0 && index < 5 ? UDL::kOverlayKeys[index] : 0; }

int32_t UIDB_PLATFORM::Lookup(uint32_t key, UI_VALUE* out) {
  for (int32_t i = 0; i < 5; ++i)
    if (UDL::kPlatformKeys[i] == key) {
      if (out) *out = UI_VALUE::Int(UDL::kPlatformValues[i]);
      return 1;
    }
  return 0;
}

uint32_t UIDB_PLATFORM::KeyAt(int32_t index) { return index >= 0 && index < 5 ? UDL::kPlatformKeys[index] : 0; }

// ------------------------------------------------------------ registration

void VelkoMenu_SetDatabaseServices(const UI_DATABASE_SERVICES* services) {
  // The struct is copied, so the caller's need not stay alive, though the databases it points at
  // must. Null clears all services.
  UDL::services = services ? *services : UI_DATABASE_SERVICES{};
}

const UI_DATABASE_SERVICES* VelkoMenu_GetDatabaseServices() { return &UDL::services; }

UIDB_GLOBAL* VelkoMenu_GetGlobalDatabase() { return &UDL::Builtins().global; }

KZUIDATABASE* VelkoMenu_GetBuiltinDatabase(uint32_t key) {
  UDL::BUILTINS& b = UDL::Builtins();
  // A database outside the window is treated as absent, because turning it into a UI_VALUE would
  // be a fatal error.
  const auto in_window = [](KZUIDATABASE* d) { return d && Window_Contains(d, sizeof(void*)) ? d : nullptr; };
  switch (key) {
    case UIDB_KEY_OVERLAYS: return &b.overlays;
    case UIDB_KEY_GAMEMODE: return &b.game_mode;
    case UIDB_KEY_PT_SUBJECT: return in_window(UDL::services.pt_subjects);
    case UIDB_KEY_GAMEINFO: return in_window(UDL::services.game_info);
    case UIDB_KEY_SCORE: return in_window(UDL::services.score);
    case UIDB_KEY_PLATFORM: return &b.platform;
    default: return nullptr;
  }
}

void VelkoMenu_SetRootDatabase(KZUIDATABASE* database) { UDL::root = database; }
KZUIDATABASE* VelkoMenu_GetRootDatabase() { return UDL::root; }

// Only fills the given database; making it the fallback for expressions is up to
// VelkoMenu_SetRootDatabase. Registering again overwrites the entries, but one whose service has
// since been cleared keeps its old value.
void VelkoMenu_RegisterBuiltinDatabases(KZUIDATABASE* root) {
  if (!root) return;
  constexpr uint32_t order[6] = {UIDB_KEY_OVERLAYS, UIDB_KEY_GAMEMODE, UIDB_KEY_PT_SUBJECT,
                                 UIDB_KEY_GAMEINFO, UIDB_KEY_SCORE,    UIDB_KEY_PLATFORM};
  for (uint32_t key : order) {
    KZUIDATABASE* database = VelkoMenu_GetBuiltinDatabase(key);
    if (!database) continue;
    const UI_VALUE value = UI_VALUE::Database(database);
    root->Set(key, &value);
  }
}

void VelkoMenu_CreateValueEntryPool(KZHEAPINTERFACE* heap) {
  if (!heap || heap == UDL::heap) return;
  if (UDL::pool) {
    // Entries still out belong to the old pool, and databases point at them, so the old heap and
    // pool stay in use.
    if (UDL::pool->GetAllocatedCount() != 0) return;
    UDL::pool->~KZPOOLHEAP();
    UDL::pool = nullptr;
  }
  UDL::heap = heap;
  UDL::pool = new (UDL::pool_storage) KZPOOLHEAP(sizeof(UIDB_ENTRY), 4, heap, 0x3000, 0);
}

KZHEAPINTERFACE* VelkoMenu_GetValueHeap() { return UDL::heap; }

// The visit runs before the child list is read, so children it adds to its own node are visited
// too. A node's next link is read after its visit, so a visit must not free the node. Siblings of
// the starting node are not visited, and the recursion goes as deep as the tree.
void UiScene_VisitNodes(UI_SCENE_NODE* root, UI_SCENE_NODE_VISIT visit, void* context) {
  if (!root || !visit) return;
  visit(root, context);
  for (UI_SCENE_NODE* child = root->first_child; child; child = child->next) UiScene_VisitNodes(child, visit, context);
}
