/*
 * Answers which recorded line exists, where it lies in its bank and which take plays next. A bank
 * is read into a checked view over the caller's bytes, and tables bound to it turn a key or a
 * line, category and variant into a bank item, which becomes a streamed reference of byte range
 * and seconds. Aggregates chain such lookups through the children's own links and put a question
 * to them in turn, newest child first. Choosing and playing are separate steps: a pick only
 * proposes an index or take, and the state that prevents repeats is changed by other calls. The
 * slots, scratch list, generators and last ids are shared by all callers without locking.
 */
#include "audio/speech/speech_lookup.h"

#include <cmath>
#include <cstring>

#include "audio/speech/event_response_table.h"
#include "audio/streams/stream_bank.h"
#include "audio/system/audio_services.h"
#include "engine/math/random.h"

namespace speech_lookup_local {

// Points at string literals, so nothing is freed. It keeps the last failure until a read succeeds.
const char* bank_error = "";
DUMMY_SPEECH_LOOKUP dummy;
SPEECH_AGGREGATE_LOOKUP slots[SPEECH_LOOKUP_SLOTS];
// The take union's shared scratch list.
uint16_t union_takes[SPEECH_TAKE_UNION_LIMIT + 1];
// Entry 0 is the latest id and entry 1 the one before it; -1 means none noted.
int32_t last_speech[2] = {-1, -1};
int32_t last_name[2] = {-1, -1};

// Table bytes may be unaligned, so the value is copied out rather than read through a cast
// pointer. It comes in the host's byte order.
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
uint16_t Half(const uint8_t* p) {
  uint16_t h;
  std::memcpy(&h, p, 2);
  return h;
}
int BankFail(const char* why) {
  bank_error = why;
  return 0;
}

struct ROW {
  uint16_t line;
  uint16_t variant;
  uint8_t category;
  uint8_t takes;
  uint16_t first;
};
ROW ReadRow(const uint8_t* p) {
  return {Half(p), Half(p + 2), p[4], p[5], Half(p + 6)};
}
// Sort order of the rows: line, then category, then variant.
bool RowBefore(const ROW& a, const ROW& b) {
  // SPEECH_MAPPING_TABLE::FindRow searches by this same order, so the two must change together.
  if (a.line != b.line) return a.line < b.line;
  if (a.category != b.category) return a.category < b.category;
  return a.variant < b.variant;
}

// Folds only a to z, so accented letters match only themselves.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
bool Skipped(char16_t c) { return c == u'\'' || c == u'-'; }
// Case-insensitive, apostrophes and hyphens skipped.
int CompareNames(const char16_t* a, const char16_t* b) {
  // Skipping happens before each comparison, so "x-ray" equals "XRAY". The loop ends at the first
  // difference or when both names end together, and a name that is a prefix of another sorts
  // before it.
  for (;;) {
    while (*a && Skipped(*a)) ++a;
    while (*b && Skipped(*b)) ++b;
    const char16_t x = Fold(*a), y = Fold(*b);
    if (x != y || !x) return int(x) - int(y);
    ++a;
    ++b;
  }
}

}  // namespace speech_lookup_local

namespace SLL = speech_lookup_local;

// Builds the result in a local and copies it out only after every check, so a failed read leaves
// the caller's bank untouched. The item table is not copied: the bytes must stay in place for as
// long as the bank is used.
int Audio_ReadSpeechBank(const uint8_t* bytes, uint32_t size, SPEECH_BANK* bank) {
  if (!bytes || !bank) return SLL::BankFail("no speech bank record");
  if (size < AUDIO_STREAM_BANK_HEADER_BYTES) return SLL::BankFail("speech bank record shorter than its header");
  SPEECH_BANK b{};
  int32_t n = 0;
  for (; n < 32; ++n) {
    b.file[n] = char16_t(SLL::Half(bytes + n * 2));
    if (!b.file[n]) break;
  }
  // 0 means an empty name. 32 means no terminator was found, so the name could not be used as a
  // string.
  if (n == 0 || n == 32) return SLL::BankFail("speech bank record without a bank file name");
  const uint8_t* w = bytes + 64;
  for (int i = 0; i < 3; ++i) b.source.format[i] = SLL::Word(w + i * 4);
  AUDIO_STREAM_FORMAT& f = b.source.stream_format;
  f = {SLL::Word(w + 12), SLL::Word(w + 16), SLL::Word(w + 20), SLL::Word(w + 24)};
  if (!Audio_IsStreamFormatValid(&f)) return SLL::BankFail("speech bank record with a format out of range");
  const uint32_t count = SLL::Word(w + 28);
  // Worked out in 64 bits because the largest count plus one would wrap to 0 in 32 bits and pass
  // the size test. A count of 2 needs 3 rows, or 24 bytes.
  const uint64_t table = (uint64_t(count) + 1) * 8;
  if (table > size - AUDIO_STREAM_BANK_HEADER_BYTES) return SLL::BankFail("speech bank item table does not fit");
  const uint8_t* items = bytes + AUDIO_STREAM_BANK_HEADER_BYTES;
  // Runs through the closing row too: its length is checked, but it has no following offset to
  // compare with.
  for (uint32_t i = 0; i <= count; ++i) {
    float seconds;
    std::memcpy(&seconds, items + i * 8 + 4, 4);
    if (!std::isfinite(seconds) || seconds < 0) return SLL::BankFail("speech bank item length out of range");
    if (i < count && SLL::Word(items + (i + 1) * 8) < SLL::Word(items + i * 8))
      return SLL::BankFail("speech bank item offsets fall back");
  }
  b.item_count = count;
  b.items = items;
  *bank = b;
  // After the copy the source must name the caller's own array, not the local one that is about to
  // go. Copying a SPEECH_BANK elsewhere needs the same repair, since the pointer would still lead
  // to the old bank.
  bank->source.file = bank->file;
  SLL::bank_error = "";
  return 1;
}

const char* Audio_GetSpeechBankError() { return SLL::bank_error; }

uint32_t Audio_GetSpeechBankItemOffset(const SPEECH_BANK* bank, uint32_t item) {
  // The item count itself is allowed here, unlike in the seconds getter, because the closing row's
  // offset is the end of the last item.
  if (!bank || !bank->items || item > bank->item_count) return 0;
  return SLL::Word(bank->items + item * 8);
}

float Audio_GetSpeechBankItemSeconds(const SPEECH_BANK* bank, uint32_t item) {
  if (!bank || !bank->items || item >= bank->item_count) return 0;
  float s;
  std::memcpy(&s, bank->items + item * 8 + 4, 4);
  return s;
}

// With offsets 0, 4096 and 6144, item 1 gets start 4096 and end 6144. The reference points at the
// source inside the bank, so the bank must outlive it.
void Audio_GetBankItemLine(const SPEECH_BANK* bank, SPEECH_LINE_REF* out, int32_t item) {
  if (!out) return;
  *out = SPEECH_LINE_REF{};
  out->kind = SPEECH_LINE_STREAMED;
  out->source = bank ? &bank->source : nullptr;
  out->entry_index = item;
  // An item out of range still yields a streamed reference with its source and index, but with an
  // empty range and no length.
  if (!bank || item < 0 || uint32_t(item) >= bank->item_count) return;
  uint32_t start = Audio_GetSpeechBankItemOffset(bank, uint32_t(item));
  uint32_t end = Audio_GetSpeechBankItemOffset(bank, uint32_t(item) + 1);
  if (end < start) start = end = 0;
  out->start = start;
  out->end = end;
  out->seconds = Audio_GetSpeechBankItemSeconds(bank, uint32_t(item));
}

int32_t SPEECH_TAKE_RECORD::Take(int32_t i) const {
  // Without a list the takes run from 1, so index 0 is take 1. The index is not checked here;
  // callers keep it below the count.
  if (!list) return i + 1;
  return SLL::Half(list + 2 * i);
}

int32_t SPEECH_TAKE_RECORD::Extra(int32_t i) const {
  if (!extra || i < 0 || i >= extra_count) return 0;
  return SLL::Half(extra + 2 * i);
}

RANDOM_GENERATOR& Audio_GetCommentaryRandomGenerator() {
  // Seeded with 1 on first use, so draws made before a match seeds it follow a fixed sequence.
  static RANDOM_GENERATOR g = [] {
    RANDOM_GENERATOR r{};
    r.Seed(1);
    return r;
  }();
  return g;
}

void Audio_SeedCommentaryRandomFromGame() {
  // Held by reference and only read, so the game's own sequence does not advance.
  const RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  Audio_GetCommentaryRandomGenerator().SeedWords(uint32_t(game.words[game.k]), uint32_t(game.words[game.j] >> 32),
                                                 uint32_t(game.last), 0x5e3c4u);
}

RANDOM_GENERATOR& Audio_GetMatchSoundRandom() {
  static RANDOM_GENERATOR g = [] {
    RANDOM_GENERATOR r{};
    r.Seed(1);
    return r;
  }();
  return g;
}

void Audio_SeedMatchSoundRandomFromGame() {
  // The copy takes the draws below, which leaves the game's generator where it was.
  RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  Audio_GetMatchSoundRandom().SeedWords(uint32_t(game.Next()), uint32_t(game.Next() >> 32), uint32_t(game.last),
                                        0x3a51du);
}

int32_t Audio_MatchSoundIntInRange(int32_t a, int32_t b) {
  // A reversed range gives its first bound without using up a draw.
  if (b < a) return a;
  // 64 bits hold the span even for the full int32 range, 2^32 values. For 3 to 5 the span is 3,
  // and a draw of 7 gives 3 + 7 % 3 = 4.
  const uint64_t span = uint64_t(int64_t(b) - a) + 1;
  const uint32_t draw = uint32_t(Audio_GetMatchSoundRandom().Next());
  return int32_t(int64_t(a) + int64_t(draw % span));
}

int32_t Audio_MatchSoundChance(float probability) {
  return Util_RandomBitsToFloat(uint32_t(Audio_GetMatchSoundRandom().Next())) < probability ? 1 : 0;
}

uint32_t Audio_SpeechRandom(int32_t generator) {
  // Any flag other than 0 and the commentary's selects the match sounds' generator.
  RANDOM_GENERATOR& g = generator == SPEECH_COMMENTARY_GENERATOR ? Audio_GetCommentaryRandomGenerator()
                        : generator                            ? Audio_GetMatchSoundRandom()
                                                               : Util_GetRandomGenerator();
  return uint32_t(g.Next());
}

// The base's answers.
int32_t SPEECH_LOOKUP::GetIndexedLine(uint32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) { return 0; }
int32_t SPEECH_LOOKUP::GetSubLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) { return 0; }
int32_t SPEECH_LOOKUP::FindEntry(int32_t, int32_t, int32_t, int32_t*) { return 0; }
int32_t SPEECH_LOOKUP::PickIndex(uint32_t, int32_t*, int32_t, int32_t, int32_t) { return 0; }
int32_t SPEECH_LOOKUP::PickTake(int32_t, int32_t, int32_t*, int32_t, int32_t, int32_t) { return 0; }
int32_t SPEECH_LOOKUP::PickCategoryTake(int32_t, int32_t, int32_t, int32_t*, int32_t) { return 0; }
void SPEECH_LOOKUP::MarkPlayed(int32_t) {}
void SPEECH_LOOKUP::ClearPlayed(int32_t) {}
void SPEECH_LOOKUP::Unbind() {}

DUMMY_SPEECH_LOOKUP* Audio_GetDummySpeechLookup() { return &SLL::dummy; }

// The event-response table.
void EVENT_RESPONSE_TABLE::Bind(const void* data, const SPEECH_BANK* b) {
  // The const is dropped because the rows keep state: values[7] is written during play, so the
  // bound table must be in writable memory.
  table = static_cast<EVENT_RESPONSE_TABLE_DATA*>(const_cast<void*>(data));
  bank = table ? b : nullptr;
}
void EVENT_RESPONSE_TABLE::Unbind() {
  table = nullptr;
  bank = nullptr;
}
const AUDIO_STREAM_SOURCE* EVENT_RESPONSE_TABLE::GetStreamName() { return bank ? &bank->source : nullptr; }
int32_t EVENT_RESPONSE_TABLE::GetCount() { return table ? int32_t(table->row_count) : 0; }

EVENT_RESPONSE_ROW* EVENT_RESPONSE_TABLE::FindRow(uint32_t key) const {
  if (!table || !table->rows) return nullptr;
  EVENT_RESPONSE_ROW* rows = table->rows.get();
  // The high end starts one past the last row, so low can finish there for a key above all others;
  // hence the bounds test before the final comparison. With keys 10, 20, 30, a search for 20
  // narrows to index 1. Rows must ascend by key.
  uint32_t low = 0, high = table->row_count;
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (rows[mid].key < key) low = mid + 1;
    else high = mid;
  }
  return low < table->row_count && rows[low].key == key ? &rows[low] : nullptr;
}

int32_t EVENT_RESPONSE_TABLE::GetIndexedLine(uint32_t key, int32_t index, int32_t value_index, int32_t minimum,
                                             SPEECH_LINE_REF* out) {
  EVENT_RESPONSE_ROW* row = FindRow(key);
  if (!row || row->item_count <= 0 || index < 0 || index >= row->item_count) return 0;
  // A negative value index skips the test and one above 7 fails. With values[2] at 4, asking for
  // value 2 with minimum 5 gives 0.
  if (value_index >= 0 && (value_index > 7 || row->values[value_index] < minimum)) return 0;
  // Only a call that fetches the line records the index as last used; an existence test leaves the
  // row unchanged.
  if (out) {
    Audio_GetBankItemLine(bank, out, int32_t(row->items.get()[index]));
    row->values[7] = index;
  }
  return 1;
}

int32_t EVENT_RESPONSE_TABLE::PickIndex(uint32_t key, int32_t* index, int32_t flag, int32_t, int32_t) {
  const EVENT_RESPONSE_ROW* row = FindRow(key);
  if (!row || row->item_count <= 0 || !index) return 0;
  const uint32_t count = uint32_t(row->item_count);
  int32_t i = int32_t(Audio_SpeechRandom(flag) % count);
  // Steps past the last index, wrapping at the end: with 4 items, last 3 and draw 3, the pick is
  // 0. A row with a single item has to repeat it. The pick is not recorded here but when
  // GetIndexedLine fetches the line.
  if (i == row->values[7]) i = int32_t((uint32_t(i) + 1) % count);
  *index = i;
  return 1;
}

int32_t EVENT_RESPONSE_TABLE::GetKeyValue(uint32_t key) {
  const EVENT_RESPONSE_ROW* row = FindRow(key);
  return row ? row->values[6] : 0;
}

void EVENT_RESPONSE_TABLE::BeginGame() {
  if (!table || !table->rows) return;
  EVENT_RESPONSE_ROW* rows = table->rows.get();
  // -1 equals no index, so the first pick of a game is unrestricted.
  for (uint32_t i = 0; i < table->row_count; ++i) rows[i].values[7] = -1;
}
void EVENT_RESPONSE_TABLE::EndGame() { BeginGame(); }

// Bind receives no size and checks nothing, so a table has to pass here before it is bound.
int Audio_CheckSpeechMappingTable(const uint8_t* bytes, uint32_t size, uint32_t item_count) {
  if (!bytes || size < 4) return 0;
  const uint32_t count = SLL::Word(bytes);
  // The product is taken in 64 bits so that a huge row count cannot wrap and seem to fit.
  if (uint64_t(count) * SPEECH_MAPPING_ROW_BYTES > size - 4) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    const SLL::ROW r = SLL::ReadRow(bytes + 4 + i * SPEECH_MAPPING_ROW_BYTES);
    // A row with first item 10 and 3 takes uses items 10 to 12, so it needs an item count of at
    // least 13.
    if (uint32_t(r.first) + r.takes > item_count) return 0;
    // The order must be strict: two rows with the same line, category and variant are refused,
    // which leaves the search one possible match.
    if (i > 0 && !SLL::RowBefore(SLL::ReadRow(bytes + 4 + (i - 1) * SPEECH_MAPPING_ROW_BYTES), r)) return 0;
  }
  return 1;
}

void SPEECH_MAPPING_TABLE::Bind(const void* data, const SPEECH_BANK* b) {
  bank = b;
  if (!data) {
    row_count = 0;
    rows = nullptr;
    bank = nullptr;
    return;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  row_count = SLL::Word(p);
  // The rows stay in the caller's memory, which must remain until Unbind or another Bind.
  rows = p + 4;
}

void SPEECH_MAPPING_TABLE::Unbind() {
  bank = nullptr;
  row_count = 0;
  rows = nullptr;
}

const AUDIO_STREAM_SOURCE* SPEECH_MAPPING_TABLE::GetStreamName() { return bank ? &bank->source : nullptr; }

// The parameters start with the category, but the search compares line first, then category, then
// variant, as the rows are sorted. An empty table starts with high at -1, so no row is read.
int32_t SPEECH_MAPPING_TABLE::FindRow(int32_t c, int32_t l, int32_t v) const {
  int32_t low = 0, high = int32_t(row_count) - 1;
  while (low <= high) {
    const int32_t mid = (low + high) / 2;
    const SLL::ROW r = SLL::ReadRow(rows + uint32_t(mid) * SPEECH_MAPPING_ROW_BYTES);
    if (l == r.line && v == r.variant && c == r.category) return mid;
    if (l < r.line || (l == r.line && (c < r.category || (c == r.category && v < r.variant))))
      high = mid - 1;
    else
      low = mid + 1;
  }
  return -1;
}

// Takes count from 1: with first item 40 and 3 takes, take 2 is item 41 and take 4 gives 0. Take
// -1 asks about any take only when there is no out reference; with one it fails like any take
// below 1.
int32_t SPEECH_MAPPING_TABLE::GetCategoryLine(int32_t category, int32_t line, int32_t variant, int32_t take,
                                              SPEECH_LINE_REF* out) {
  const int32_t i = FindRow(category, line, variant);
  if (i < 0) return 0;
  const SLL::ROW r = SLL::ReadRow(rows + uint32_t(i) * SPEECH_MAPPING_ROW_BYTES);
  if (!out && take == -1) return r.takes != 0;
  if (take <= 0 || take > r.takes) return 0;
  if (out) Audio_GetBankItemLine(bank, out, r.first + take - 1);
  return 1;
}

int32_t SPEECH_MAPPING_TABLE::PickCategoryTake(int32_t category, int32_t line, int32_t variant, int32_t* take,
                                               int32_t flag) {
  const int32_t i = FindRow(category, line, variant);
  if (i < 0 || !take) return 0;
  const SLL::ROW r = SLL::ReadRow(rows + uint32_t(i) * SPEECH_MAPPING_ROW_BYTES);
  // A positive take is a request: it is checked against the row and kept, with no draw used.
  if (*take > 0) return *take <= r.takes;
  // Guards the remainder below against a division by zero. With 3 takes a draw of 7 picks 7 % 3 +
  // 1 = 2.
  if (r.takes == 0) return 0;
  *take = int32_t(Audio_SpeechRandom(flag) % r.takes) + 1;
  return 1;
}

// The aggregate.
void SPEECH_AGGREGATE_LOOKUP::AddChild(SPEECH_LOOKUP* child) {
  // The link lives in the child, so a lookup can be in one aggregate's list at a time; adding it
  // to a second would overwrite the link the first relies on. The aggregate does not own its
  // children, and they must outlive their place in the list.
  if (!child || child == this) return;
  for (SPEECH_LOOKUP* c = children; c; c = c->next)
    if (c == child) return;
  child->next = children;
  children = child;
}

void SPEECH_AGGREGATE_LOOKUP::UnlinkAll() {
  SPEECH_LOOKUP* c = children;
  while (c) {
    // The next child is read before the link is cleared, or the walk would end after one child.
    // Nothing is deleted.
    SPEECH_LOOKUP* n = c->next;
    c->next = nullptr;
    c = n;
  }
  children = nullptr;
}

// Returns from the enclosing method with 1 at the first child that answers, so it has to be the
// method's last statement. Children added later hide the answers of earlier ones.
#define KZ_FIRST_CHILD(call)                          \
  for (SPEECH_LOOKUP* c = children; c; c = c->next) \
    if (c->call) return 1;                            \
  return 0

int32_t SPEECH_AGGREGATE_LOOKUP::GetIndexedLine(uint32_t key, int32_t index, int32_t value_index, int32_t minimum,
                                                SPEECH_LINE_REF* out) {
  KZ_FIRST_CHILD(GetIndexedLine(key, index, value_index, minimum, out));
}
int32_t SPEECH_AGGREGATE_LOOKUP::GetSubLine(int32_t line, int32_t sub_id, int32_t variant, int32_t take,
                                            SPEECH_LINE_REF* out) {
  KZ_FIRST_CHILD(GetSubLine(line, sub_id, variant, take, out));
}
int32_t SPEECH_AGGREGATE_LOOKUP::GetLine(int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) {
  KZ_FIRST_CHILD(GetLine(line, variant, take, out));
}
int32_t SPEECH_AGGREGATE_LOOKUP::GetCategoryLine(int32_t category, int32_t line, int32_t variant, int32_t take,
                                                 SPEECH_LINE_REF* out) {
  KZ_FIRST_CHILD(GetCategoryLine(category, line, variant, take, out));
}
int32_t SPEECH_AGGREGATE_LOOKUP::PickIndex(uint32_t key, int32_t* index, int32_t flag, int32_t a, int32_t b) {
  KZ_FIRST_CHILD(PickIndex(key, index, flag, a, b));
}
int32_t SPEECH_AGGREGATE_LOOKUP::PickCategoryTake(int32_t category, int32_t line, int32_t variant, int32_t* take,
                                                  int32_t flag) {
  KZ_FIRST_CHILD(PickCategoryTake(category, line, variant, take, flag));
}
int32_t SPEECH_AGGREGATE_LOOKUP::GetTakeList(int32_t line, int32_t sub_id, int32_t variant,
                                             SPEECH_TAKE_RECORD* out) {
  KZ_FIRST_CHILD(GetTakeList(line, sub_id, variant, out));
}
#undef KZ_FIRST_CHILD

const AUDIO_STREAM_SOURCE* SPEECH_AGGREGATE_LOOKUP::GetStreamName() {
  for (SPEECH_LOOKUP* c = children; c; c = c->next)
    if (const AUDIO_STREAM_SOURCE* s = c->GetStreamName()) return s;
  return nullptr;
}
int32_t SPEECH_AGGREGATE_LOOKUP::GetKeyValue(uint32_t key) {
  for (SPEECH_LOOKUP* c = children; c; c = c->next) {
    const int32_t v = c->GetKeyValue(key);
    // 0 counts as an answer and ends the walk; only a negative value passes the question on.
    if (v >= 0) return v;
  }
  return -1;
}
int32_t SPEECH_AGGREGATE_LOOKUP::GetCount() {
  for (SPEECH_LOOKUP* c = children; c; c = c->next) {
    const int32_t n = c->GetCount();
    // The first positive count is returned, not the sum over the children.
    if (n > 0) return n;
  }
  return 0;
}
void SPEECH_AGGREGATE_LOOKUP::BeginGame() {
  for (SPEECH_LOOKUP* c = children; c; c = c->next) c->BeginGame();
}
void SPEECH_AGGREGATE_LOOKUP::EndGame() {
  for (SPEECH_LOOKUP* c = children; c; c = c->next) c->EndGame();
}

// Merges the children's takes into one ascending set without duplicates. While each child so far
// has a plain 1..count, the largest count is the union. The first listed child turns that into a
// real list: a plain count of 3 joined with {2, 5} gives {1, 2, 3, 5}. The list is the shared
// scratch array, so the record holds only until the next call on any aggregate.
int32_t SPEECH_AGGREGATE_LOOKUP::GetTakes(int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) {
  uint16_t* list = SLL::union_takes;
  int32_t count = 0;  // plain 1..count while listed is false
  bool listed = false;
  for (SPEECH_LOOKUP* c = children; c; c = c->next) {
    SPEECH_TAKE_RECORD r{};
    if (!c->GetTakes(line, variant, &r)) continue;
    if (!listed && !r.list) {
      if (r.count > count) count = r.count;
      continue;
    }
    if (!listed) {
      // The union so far becomes a list.
      for (int32_t i = 0; i < count; ++i) list[i] = uint16_t(i + 1);
      listed = true;
    }
    // Plain records also pass through here once the union is a list, as Take gives i + 1 for them.
    // The scratch array has one entry more than the limit, so the count may go one over before the
    // loop stops; it is cut back below.
    for (int32_t i = 0; i < r.count && count <= SPEECH_TAKE_UNION_LIMIT; ++i) {
      const uint16_t t = uint16_t(r.Take(i));
      int32_t at = 0;
      while (at < count && list[at] < t) ++at;
      // The list is sorted, so the first entry not below the take is either its duplicate or the
      // place to insert it.
      if (at < count && list[at] == t) continue;
      for (int32_t k = count; k > at; --k) list[k] = list[k - 1];
      list[at] = t;
      ++count;
    }
  }
  if (count > SPEECH_TAKE_UNION_LIMIT) count = SPEECH_TAKE_UNION_LIMIT;
  if (out) {
    out->count = uint16_t(count);
    out->list = listed ? reinterpret_cast<const uint8_t*>(list) : nullptr;
    out->extra = nullptr;
  }
  return count > 0;
}

// Chooses at random among the takes in the range that have not been played, so that each is heard
// before one repeats. It does not mark its choice; the played marks belong to the children, and
// this method only reads and clears them.
int32_t SPEECH_AGGREGATE_LOOKUP::PickTake(int32_t line, int32_t variant, int32_t* take, int32_t flag,
                                          int32_t lowest, int32_t highest) {
  // Set first, so a failed pick leaves take 1 rather than an old value.
  if (take) *take = 1;
  SPEECH_TAKE_RECORD r{};
  if (!GetTakes(line, variant, &r)) return 0;
  // The candidates, ascending.
  int32_t candidates[SPEECH_TAKE_UNION_LIMIT];
  int32_t n = 0;
  if (r.list) {
    for (int32_t i = 0; i < r.count && n < SPEECH_TAKE_UNION_LIMIT; ++i) {
      const int32_t t = r.Take(i);
      // Both bounds are inclusive.
      if (t >= lowest && t <= highest) candidates[n++] = t;
    }
  } else {
    const int32_t lo = lowest > 1 ? lowest : 1;
    const int32_t hi = highest < r.count ? highest : r.count;
    for (int32_t t = lo; t <= hi && n < SPEECH_TAKE_UNION_LIMIT; ++t) candidates[n++] = t;
  }
  // The child that holds each candidate and its entry there.
  SPEECH_LOOKUP* holder[SPEECH_TAKE_UNION_LIMIT];
  int32_t entry[SPEECH_TAKE_UNION_LIMIT];
  // The second round is reached only when every take found was already played; their marks have
  // then been cleared and the same candidates are tried again.
  for (int32_t round = 0; round < 2; ++round) {
    int32_t found = 0, unplayed = 0;
    for (int32_t i = 0; i < n; ++i) {
      holder[i] = nullptr;
      for (SPEECH_LOOKUP* c = children; c; c = c->next) {
        int32_t e = -1;
        // The first child with the entry holds the candidate, so when two children have the same
        // take the played mark of the one in front decides. The base FindEntry returns 0, so
        // children that don't override it never hold one.
        if (c->FindEntry(line, variant, candidates[i], &e)) {
          holder[i] = c;
          entry[i] = e;
          break;
        }
      }
      if (!holder[i]) continue;
      ++found;
      if (!holder[i]->IsPlayed(entry[i])) ++unplayed;
    }
    if (found == 0) return 0;
    if (unplayed > 0) {
      // Picks by position among the unplayed: for takes 1 to 4 with 2 and 3 played, a draw of 5
      // gives 5 % 2 = 1, the second unplayed, take 4.
      int32_t pick = int32_t(Audio_SpeechRandom(flag) % uint32_t(unplayed));
      for (int32_t i = 0; i < n; ++i) {
        if (!holder[i] || holder[i]->IsPlayed(entry[i])) continue;
        if (pick-- == 0) {
          if (take) *take = candidates[i];
          break;
        }
      }
      // The last unplayed take is being used up, so all marks are cleared now. If the caller then
      // marks this take, the next pick has every other take to choose from but not this one, which
      // prevents an immediate repeat between cycles.
      if (unplayed == 1 && found > 1)
        for (int32_t i = 0; i < n; ++i)
          if (holder[i]) holder[i]->ClearPlayed(entry[i]);
      return 1;
    }
    for (int32_t i = 0; i < n; ++i)
      if (holder[i]) holder[i]->ClearPlayed(entry[i]);
  }
  return 0;
}

// Gives null outside the slots, while Audio_GetSpeechLookup gives the dummy and so never returns
// null.
SPEECH_AGGREGATE_LOOKUP* Audio_GetOwnSpeechLookup(int32_t slot) {
  if (slot < 0 || slot >= SPEECH_LOOKUP_SLOTS) return nullptr;
  return &SLL::slots[slot];
}

SPEECH_LOOKUP* Audio_GetSpeechLookup(int32_t slot) {
  if (slot < 0 || slot >= SPEECH_LOOKUP_SLOTS) return &SLL::dummy;
  // The arena's lookup wins; without the service, or when it has none for the slot, the module's
  // own aggregate answers.
  if (auto* f = Audio_GetServices().Arena_GetSpeechLookup)
    if (SPEECH_LOOKUP* l = f(slot)) return l;
  return &SLL::slots[slot];
}

// The id is the name's index in the table, which must be sorted in the order of CompareNames. A
// null entry met by the search ends it with -1.
int32_t Audio_FindSpokenNameId(const char16_t* const* names, int32_t count, const char16_t* name) {
  if (!names || !name || !*name) return -1;
  int32_t low = 0, high = count - 1;
  while (low <= high) {
    const int32_t mid = (low + high) / 2;
    if (!names[mid]) return -1;
    const int c = SLL::CompareNames(name, names[mid]);
    if (c == 0) return mid;
    if (c < 0)
      high = mid - 1;
    else
      low = mid + 1;
  }
  return -1;
}

int32_t Audio_GetPlayerSpokenNameId(const void* player, int32_t nickname) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (!player || !s.Player_GetNameText || !s.Roster_GetSpokenNames) return -1;
  // Starts at 0, so a service that leaves it alone makes the search find nothing.
  int32_t count = 0;
  const char16_t* const* names = s.Roster_GetSpokenNames(&count);
  return Audio_FindSpokenNameId(names, count, s.Player_GetNameText(player, nickname));
}

int32_t Audio_GetPlayerSpeechIndex(const void* player) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  return player && s.Player_GetSpeechId ? s.Player_GetSpeechId(player) : -1;
}
int32_t Audio_GetPlayerNameSpeechIndex(const void* player) { return Audio_GetPlayerSpokenNameId(player, 0); }
int32_t Audio_GetTeamSpeechIndex(const void* team) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  return team && s.Team_GetId ? s.Team_GetId(team) : -1;
}
int32_t Audio_GetTeamVariantSpeechIndex(const void* team) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  return team && s.Team_GetSpeechVariant ? s.Team_GetSpeechVariant(team) : -1;
}
// The signed 11-bit field at bits 8-18 of the coach's colour word.
int32_t Audio_GetCoachSpeechIndex(const void* coach) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (!coach || !s.Overlay_GetColourWord) return -1;
  const uint32_t field = (s.Overlay_GetColourWord(coach) >> 8) & 0x7FFu;
  // Moves the field's top bit to the sign bit and shifts back, which copies the sign down: 0x3FF
  // stays 1023, 0x400 becomes -1024 and 0x7FF becomes -1.
  return static_cast<int32_t>(field << 21) >> 21;
}

int32_t Audio_HasPlayerLineInLookup(SPEECH_LOOKUP* l, int32_t line, const void* player) {
  if (!l || !player) return 0;
  const AUDIO_SERVICES& s = Audio_GetServices();
  const int32_t speech = Audio_GetPlayerSpeechIndex(player);
  // 112 and 110 are the character codes of p and n. Take -1 without an out reference asks for any
  // take, and a missing index skips its question.
  if (speech >= 0 && l->GetCategoryLine(112, line, speech, -1, nullptr)) return 1;
  const int32_t name = Audio_GetPlayerNameSpeechIndex(player);
  if (name >= 0 && l->GetCategoryLine(110, line, name, -1, nullptr)) return 1;
  // The career player with its nickname chosen.
  if (s.Overlay_GetSubjectObject && s.Overlay_GetSubjectObject(1280) == player && s.Player_GetNicknameBits &&
      s.Player_GetNicknameBits(player) == 1) {
    const int32_t nick = Audio_GetPlayerSpokenNameId(player, 1);
    if (nick > 0 && l->GetCategoryLine(110, line, nick, -1, nullptr)) return 1;
  }
  return 0;
}
int32_t Audio_HasPlayerLine(int32_t slot, int32_t line, const void* player) {
  return Audio_HasPlayerLineInLookup(Audio_GetSpeechLookup(slot), line, player);
}

int32_t Audio_HasTeamLineInLookup(SPEECH_LOOKUP* l, int32_t line, const void* team) {
  const int32_t index = Audio_GetTeamSpeechIndex(team);
  // The index was fetched before the null test, which works because the getter gives -1 for a null
  // team.
  if (!l || !team || index < 0) return 0;
  if (l->GetCategoryLine(116, line, index, -1, nullptr)) return 1;
  const int32_t variant = Audio_GetTeamVariantSpeechIndex(team);
  return variant >= 0 && l->GetCategoryLine(115, line, variant, -1, nullptr) ? 1 : 0;
}
int32_t Audio_HasTeamLine(int32_t slot, int32_t line, const void* team) {
  return Audio_HasTeamLineInLookup(Audio_GetSpeechLookup(slot), line, team);
}

int32_t Audio_HasCoachLineInLookup(SPEECH_LOOKUP* l, int32_t line, const void* coach) {
  const int32_t index = Audio_GetCoachSpeechIndex(coach);
  if (!l || !coach || index < 0) return 0;
  // The conditional applies to the whole "or", so either category alone gives 1.
  return l->GetCategoryLine(99, line, index, -1, nullptr) || l->GetCategoryLine(109, line, index, -1, nullptr) ? 1 : 0;
}
int32_t Audio_HasCoachLine(int32_t slot, int32_t line, const void* coach) {
  return Audio_HasCoachLineInLookup(Audio_GetSpeechLookup(slot), line, coach);
}

// The users' recent-commentary histories are not kept, so the history a
// take would be checked against is never set up.
int32_t Audio_PickLineTake(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t*) { return -1; }

void Audio_NotePlayerSpeechId(int32_t id) {
  // The old id moves back before the new one is stored. After noting 5 and then 9, the last id is
  // 9 and the previous one 5; noting the same id twice fills both entries.
  SLL::last_speech[1] = SLL::last_speech[0];
  SLL::last_speech[0] = id;
}
void Audio_NotePlayerNameId(int32_t id) {
  SLL::last_name[1] = SLL::last_name[0];
  SLL::last_name[0] = id;
}
int32_t Audio_GetLastPlayerSpeechId(int32_t previous) { return SLL::last_speech[previous ? 1 : 0]; }
int32_t Audio_GetLastPlayerNameId(int32_t previous) { return SLL::last_name[previous ? 1 : 0]; }
void Audio_ClearLastSpeakers() {
  SLL::last_speech[0] = SLL::last_speech[1] = -1;
  SLL::last_name[0] = SLL::last_name[1] = -1;
}
