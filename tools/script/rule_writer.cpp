#include "tools/script/rule_writer.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/memory/window.h"
#include "script/director/director.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_database.h"
#include "tools/package/package_writer.h"

namespace {

int32_t Refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return 0;
}

int32_t PoolOfKind(char kind) {
  switch (kind) {
    case 'B': return 1;
    case 'b': return 2;
    case 'H': return 3;
    case 'h': return 4;
    case 'W': return 5;
    case 'w': return 6;
    case 'f': return 7;
    case 't': return 9;
    default: return -1;
  }
}

// A pool's distinct values in order of first use and the tree over them.
struct POOL {
  std::vector<uint32_t> values;
  std::map<uint32_t, uint32_t> index;
  std::vector<uint16_t> tree;
  std::vector<std::vector<uint8_t>> codes;  // per value: its bits, first bit first

  void Use(uint32_t v) {
    if (index.emplace(v, static_cast<uint32_t>(values.size())).second) values.push_back(v);
  }
  void Build(uint32_t lo, uint32_t hi, std::vector<uint8_t>* path) {
    if (hi - lo == 1) {
      tree.push_back(static_cast<uint16_t>(0x8000u | lo));
      codes[lo] = *path;
      return;
    }
    const uint32_t mid = lo + (hi - lo) / 2;
    const size_t at = tree.size();
    tree.push_back(0);
    path->push_back(1);
    Build(lo, mid, path);
    path->back() = 0;
    tree[at] = static_cast<uint16_t>(tree.size() - at);
    Build(mid, hi, path);
    path->pop_back();
  }
  int32_t Finish() {
    if (values.empty()) return 1;
    if (values.size() > 0x4000) return 0;
    codes.assign(values.size(), {});
    std::vector<uint8_t> path;
    Build(0, static_cast<uint32_t>(values.size()), &path);
    return 1;
  }
};

struct BITS {
  std::vector<uint8_t> bytes;
  uint32_t bit = 0;
  void Put(uint8_t b) {
    if (bit == 0) bytes.push_back(0);
    if (b) bytes.back() |= static_cast<uint8_t>(1u << bit);
    bit = (bit + 1) & 7;
  }
};

uint32_t DistanceWidth(uint64_t d) { return d < 0x80 ? 1 : d < 16384 ? 2 : 4; }

uint32_t Continuing(uint8_t f) {
  if (f & 0x18) return ((f & 1) ? 1 : 0) + ((f & 4) ? 1 : 0);
  return ((f & 1) ? 1 : 0) + ((f & 2) ? 1 : 0) + ((f & 4) ? 1 : 0);
}

// Every entry must be reached from a condition's start, and every
// continuation must land on an entry: the stream has no length of its own,
// so an entry nothing reaches could not be read back.
int32_t CheckReached(const RULE_WRITER_TABLE& t, std::string* error) {
  const size_t n = t.entries.size();
  std::vector<uint8_t> reached(n, 0);
  std::vector<uint32_t> todo(t.starts.begin(), t.starts.end());
  while (!todo.empty()) {
    const uint32_t i = todo.back();
    todo.pop_back();
    if (i >= n) return Refuse(error, "a condition or entry continues past the stream");
    if (reached[i]) continue;
    reached[i] = 1;
    const RULE_WRITER_ENTRY& e = t.entries[i];
    if (e.flags == 0xFF) continue;
    if (!(e.flags & 0x80)) {
      if (Continuing(e.flags) > 0) todo.push_back(i + 1);
      for (uint32_t b : e.branches) todo.push_back(b);
    } else if (e.flags & 0x01) {
      todo.push_back(i + 1);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (!reached[i]) return Refuse(error, "entry " + std::to_string(i) + " of event " + std::to_string(t.event_id) +
                                              " is never reached");
  }
  return 1;
}

// The stream of one table, laid out until every distance fits its width.
int32_t EncodeStream(const RULE_WRITER_TABLE& t, std::vector<uint8_t>* out, std::vector<uint32_t>* positions,
                     std::string* error) {
  const uint32_t c = static_cast<uint32_t>(t.starts.size());
  const uint32_t k = t.slot_count;
  const size_t n = t.entries.size();
  std::vector<std::vector<uint32_t>> widths(n);
  for (size_t i = 0; i < n; ++i) widths[i].assign(t.entries[i].branches.size(), 1);
  for (int pass = 0; pass < 16; ++pass) {
    out->clear();
    positions->assign(n, 0);
    std::vector<std::pair<size_t, size_t>> fixups;  // (entry, branch) at byte offsets
    std::vector<size_t> distance_at;
    for (size_t i = 0; i < n; ++i) {
      const RULE_WRITER_ENTRY& e = t.entries[i];
      (*positions)[i] = static_cast<uint32_t>(out->size());
      out->push_back(e.flags);
      if (e.flags == 0xFF) continue;
      if (!(e.flags & 0x80)) {
        if (e.branches.size() + 1 != std::max<uint32_t>(Continuing(e.flags), 1u))
          return Refuse(error, "a comparison's branches do not match its flags");
        if (e.flags & 0x20) {
          out->push_back(static_cast<uint8_t>(static_cast<int8_t>(e.threshold)));
        } else {
          uint32_t bits;
          std::memcpy(&bits, &e.threshold, 4);
          for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<uint8_t>(bits >> s));
        }
        for (size_t b = 0; b < e.branches.size(); ++b) {
          if (e.branches[b] >= n) return Refuse(error, "a branch names an entry past the stream");
          fixups.push_back({i, b});
          distance_at.push_back(out->size());
          out->insert(out->end(), widths[i][b], 0);
        }
        continue;
      }
      const uint32_t w = k >= 128 ? 2 : 1;
      auto put = [&](uint32_t v, uint32_t width) {
        if (width == 2) out->push_back(static_cast<uint8_t>(v >> 8));
        out->push_back(static_cast<uint8_t>(v));
      };
      if (e.flags & 0x02) {
        if (e.target >= c) return Refuse(error, "a hand-over names a condition past its table");
        put(e.target, c >= 256 ? 2 : 1);
      } else if (e.flags & 0x04) {
        out->push_back(static_cast<uint8_t>(e.chance));
      }
      if (e.flags & 0x08) {
        put(static_cast<uint32_t>(e.ranges.size()), w);
      } else if (e.ranges.size() != 1) {
        return Refuse(error, "an entry without a range count has one range");
      }
      const uint32_t run_bit = w == 2 ? 0x8000u : 0x80u;
      for (const RULE_WRITER_RANGE& r : e.ranges) {
        if (r.run) {
          if (r.length >= run_bit || r.first + r.length > k) return Refuse(error, "a range names slots past its table");
          put(run_bit | r.length, w);
          put(r.first, w);
        } else {
          if (r.first >= k) return Refuse(error, "a range names a slot past its table");
          put(r.first, w);
        }
      }
    }
    bool stable = true;
    for (size_t f = 0; f < fixups.size(); ++f) {
      const auto [i, b] = fixups[f];
      const uint32_t target = (*positions)[t.entries[i].branches[b]];
      const size_t at = distance_at[f];
      if (target < at) return Refuse(error, "a branch goes backwards");
      const uint64_t d = target - at;
      const uint32_t w = DistanceWidth(d);
      if (w > widths[i][b]) {
        widths[i][b] = w;
        stable = false;
        continue;
      }
      // A wider field than needed keeps its width (layouts only grow).
      uint8_t* p = out->data() + at;
      if (widths[i][b] == 1) {
        p[0] = static_cast<uint8_t>(d);
      } else if (widths[i][b] == 2) {
        p[0] = static_cast<uint8_t>(0x80 | (d & 0x3F));
        p[1] = static_cast<uint8_t>(d >> 6);
      } else {
        p[0] = static_cast<uint8_t>(0xC0 | (d & 0x3F));
        p[1] = static_cast<uint8_t>(d >> 6);
        p[2] = static_cast<uint8_t>(d >> 14);
        p[3] = static_cast<uint8_t>(d >> 22);
      }
    }
    if (stable) return 1;
  }
  return Refuse(error, "the condition stream's distances do not settle");
}

struct CHUNK {
  std::vector<uint8_t> b;
  uint32_t Reserve(size_t n, uint32_t align = 4) {
    while (b.size() % align) b.push_back(0);
    const uint32_t at = static_cast<uint32_t>(b.size());
    b.insert(b.end(), n, 0);
    return at;
  }
  uint32_t Append(const void* data, size_t n, uint32_t align = 4) {
    const uint32_t at = Reserve(n, align);
    if (n) std::memcpy(b.data() + at, data, n);
    return at;
  }
  void Put32(uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
  void Put16(uint32_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
  void Point(uint32_t field, uint32_t target) { Put32(field, target - field + 1); }
};

}  // namespace

int32_t RuleWriter_Build(const RULE_WRITER_DATABASE& m, std::vector<uint8_t>* out, std::string* error) {
  const uint32_t n_events = m.v1 ? 335u : RULE_V2_EVENT_COUNT;
  POOL pools[RULE_POOL_COUNT];
  pools[0].Use(0);
  uint32_t max_c = 0, max_k = 0;
  int64_t last_event = -1;
  for (const RULE_WRITER_TABLE& t : m.tables) {
    if (t.event_id >= n_events || static_cast<int64_t>(t.event_id) <= last_event)
      return Refuse(error, "event tables must name ascending event ids of the registry");
    last_event = t.event_id;
    const uint32_t c = static_cast<uint32_t>(t.starts.size()), r = static_cast<uint32_t>(t.rules.size());
    if (t.expressions.size() != c || t.initial_bits.size() != (c + 7) / 8)
      return Refuse(error, "a table's conditions, expressions and initial bits disagree");
    if (t.slot_count < r || t.owners.size() != t.slot_count || t.extra_rules.size() != t.slot_count - r)
      return Refuse(error, "a table's slots, owners and extra slots disagree");
    if (c > 0xFFFF || t.slot_count > 0xFFFF || r > RULE_MAX_RULES) return Refuse(error, "a table is too large");
    max_c = std::max(max_c, c);
    max_k = std::max(max_k, t.slot_count);
    for (const RULE_WRITER_RULE& rule : t.rules) {
      for (const RULE_WRITER_ACTION& a : rule.actions) {
        if (a.native == 0) return Refuse(error, "native 0 is the end marker");
        pools[0].Use(a.native);
        for (const RULE_WRITER_VALUE& v : a.values) {
          const int32_t p = PoolOfKind(v.kind);
          if (p < 0) return Refuse(error, "an argument has no kind");
          if (p == 9 && v.bits >= m.strings.size()) return Refuse(error, "a text names a string past the table");
          pools[p].Use(v.bits);
        }
      }
    }
  }
  for (POOL& p : pools) {
    if (!p.Finish()) return Refuse(error, "a value pool is too large");
  }
  if (m.expressions.size() > 0xFFFF) return Refuse(error, "too many expressions");

  CHUNK ch;
  const uint32_t e_count = static_cast<uint32_t>(m.expressions.size());
  ch.Reserve(sizeof(RULE_DATABASE) + 4ull * e_count);
  RULE_DATABASE h{};
  h.identity = m.identity;
  h.spare = m.spare;
  h.max_stack = m.max_stack;
  h.expression_count = static_cast<uint16_t>(e_count);
  h.max_conditions = static_cast<uint16_t>(max_c);
  h.max_slots = static_cast<uint16_t>(max_k);
  h.string_count = static_cast<uint32_t>(m.strings.size());
  std::memcpy(ch.b.data(), &h, sizeof h);

  const uint32_t strings = m.strings.empty() ? 0 : ch.Reserve(4 * m.strings.size());
  if (strings) ch.Point(16, strings);
  const uint32_t events = ch.Reserve(4 * n_events);
  ch.Point(20, events);
  const uint32_t pool_index = ch.Reserve(4 * RULE_POOL_COUNT);
  ch.Point(24, pool_index);
  for (uint32_t p = 0; p < RULE_POOL_COUNT; ++p) {
    if (pools[p].values.empty()) continue;
    const uint32_t rec = ch.Reserve(sizeof(RULE_VALUE_POOL));
    ch.Point(pool_index + 4 * p, rec);
    std::vector<uint8_t> values;
    const uint32_t width = RULE_POOL_WIDTH[p];
    for (uint32_t v : pools[p].values) {
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&v);
      values.insert(values.end(), bytes, bytes + width);
    }
    ch.Point(rec, ch.Append(values.data(), values.size()));
    ch.Point(rec + 4, ch.Append(pools[p].tree.data(), 2 * pools[p].tree.size(), 2));
  }
  for (const RULE_WRITER_TABLE& t : m.tables) {
    const uint32_t c = static_cast<uint32_t>(t.starts.size()), r = static_cast<uint32_t>(t.rules.size());
    const uint32_t table = ch.Reserve(sizeof(RULE_EVENT_TABLE) + 4ull * r);
    ch.Point(events + 4 * t.event_id, table);
    ch.Put32(table, r);
    ch.Put16(table + 4, static_cast<uint16_t>(c));
    ch.Put16(table + 6, static_cast<uint16_t>(t.slot_count));
    if (!t.initial_bits.empty()) ch.Point(table + 8, ch.Append(t.initial_bits.data(), t.initial_bits.size(), 1));
    std::vector<uint8_t> stream;
    std::vector<uint32_t> positions;
    if (!CheckReached(t, error)) return 0;
    if (!EncodeStream(t, &stream, &positions, error)) return 0;
    std::vector<uint8_t> conds(4ull * c);
    uint32_t previous = 0;
    for (uint32_t i = 0; i < c; ++i) {
      if (t.starts[i] >= t.entries.size()) return Refuse(error, "a condition starts past its stream");
      const uint32_t pos = positions[t.starts[i]];
      if (pos < previous || pos - previous > 0xFFFF) return Refuse(error, "conditions must start in stream order");
      const uint16_t advance = static_cast<uint16_t>(pos - previous);
      previous = pos;
      if (i > 0 && t.expressions[i] >= e_count) return Refuse(error, "a condition names an expression past the table");
      std::memcpy(&conds[4 * i], &t.expressions[i], 2);
      std::memcpy(&conds[4 * i + 2], &advance, 2);
    }
    if (!stream.empty()) ch.Point(table + 12, ch.Append(stream.data(), stream.size(), 1));
    if (c) ch.Point(table + 16, ch.Append(conds.data(), conds.size()));
    for (uint16_t o : t.owners) {
      if (o >= c) return Refuse(error, "a slot's owner is not a condition");
    }
    for (uint16_t x : t.extra_rules) {
      if (x >= r) return Refuse(error, "an extra slot names a rule past the table");
    }
    if (!t.owners.empty()) ch.Point(table + 20, ch.Append(t.owners.data(), 2 * t.owners.size(), 2));
    if (!t.extra_rules.empty()) ch.Point(table + 24, ch.Append(t.extra_rules.data(), 2 * t.extra_rules.size(), 2));
    for (uint32_t i = 0; i < r; ++i) {
      const RULE_WRITER_RULE& rule = t.rules[i];
      BITS bits;
      auto code = [&](uint32_t pool, uint32_t v) {
        for (uint8_t b : pools[pool].codes[pools[pool].index.at(v)]) bits.Put(b);
      };
      for (const RULE_WRITER_ACTION& a : rule.actions) {
        code(0, a.native);
        for (const RULE_WRITER_VALUE& v : a.values) code(static_cast<uint32_t>(PoolOfKind(v.kind)), v.bits);
      }
      code(0, 0);
      const uint32_t rec = ch.Reserve(sizeof(RULE_RECORD) + std::max<size_t>(bits.bytes.size(), 1));
      ch.Put32(rec, rule.control);
      ch.Put32(rec + 4, rule.channels);
      if (!bits.bytes.empty()) std::memcpy(ch.b.data() + rec + 8, bits.bytes.data(), bits.bytes.size());
      ch.Point(table + 28 + 4 * i, rec);
    }
  }
  for (uint32_t x = 0; x < e_count; ++x) {
    if (m.expressions[x].empty()) return Refuse(error, "an expression is empty");
    ch.Point(28 + 4 * x, ch.Append(m.expressions[x].data(), m.expressions[x].size(), 1));
  }
  for (size_t s = 0; s < m.strings.size(); ++s) {
    std::u16string text = m.strings[s];
    text.push_back(u'\0');
    ch.Point(strings + 4 * static_cast<uint32_t>(s), ch.Append(text.data(), 2 * text.size(), 2));
  }
  ch.Reserve(0, 4);
  *out = std::move(ch.b);
  return 1;
}

int32_t RuleWriter_Read(const uint8_t* data, size_t size, int32_t v1, RULE_WRITER_DATABASE* m, std::string* error) {
  if (size > 0x7FFFFFFFu) return Refuse(error, "the chunk is too large");
  uint8_t* copy = static_cast<uint8_t*>(Window_AllocPages(size ? size : 1, 1));
  if (!copy) return Refuse(error, "no memory");
  struct FREE {
    uint8_t* p;
    size_t n;
    ~FREE() { Window_FreePages(p, n ? n : 1); }
  } release{copy, size};
  std::memcpy(copy, data, size);
  if (!Script_FixUpRuleDatabase(copy, static_cast<uint32_t>(size), v1))
    return Refuse(error, Script_GetRuleDatabaseError());
  const RULE_DATABASE* db = reinterpret_cast<const RULE_DATABASE*>(copy);
  const uint8_t* end = copy + size;
  *m = RULE_WRITER_DATABASE{};
  m->identity = db->identity;
  m->spare = db->spare;
  m->max_stack = db->max_stack;
  m->v1 = v1;
  for (uint32_t x = 0; x < db->expression_count; ++x) {
    const uint8_t* p = Script_GetRuleExpression(db, x);
    const uint8_t* q = p;
    // The check proved the end opcode is reached; walk its operands.
    static constexpr uint8_t OPERANDS[13] = {0, 2, 2, 1, 4, 0, 0, 0, 0, 0, 0, 1, 0};
    while (*q != 0) q += 1 + (*q < 13 ? OPERANDS[*q] : 0);
    m->expressions.emplace_back(p, q + 1);
  }
  const uint8_t* table_of_strings = static_cast<const uint8_t*>(Script_RulePointer(db->strings));
  for (uint32_t s = 0; s < db->string_count; ++s) {
    uint32_t field;
    std::memcpy(&field, table_of_strings + 4 * s, 4);
    const char16_t* text = static_cast<const char16_t*>(Script_RulePointer(field));
    std::u16string t;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text);; p += 2) {
      char16_t ch;
      std::memcpy(&ch, p, 2);
      if (!ch) break;
      t.push_back(ch);
    }
    m->strings.push_back(t);
  }
  for (uint32_t e = 0; e < Script_GetRuleEventCount(v1); ++e) {
    const RULE_EVENT_TABLE* t = Script_GetRuleEventTable(db, v1, e);
    if (!t) continue;
    RULE_WRITER_TABLE out;
    out.event_id = e;
    out.slot_count = t->slot_count;
    const uint32_t c = t->condition_count, k = t->slot_count, r = t->rule_count;
    const uint8_t* bits = static_cast<const uint8_t*>(Script_RulePointer(t->initial_bits));
    if (bits) out.initial_bits.assign(bits, bits + (c + 7) / 8);
    const uint8_t* conds = static_cast<const uint8_t*>(Script_RulePointer(t->conditions));
    const uint8_t* stream = static_cast<const uint8_t*>(Script_RulePointer(t->stream));
    const uint64_t avail = stream ? static_cast<uint64_t>(end - stream) : 0;
    // The entries the conditions reach, in stream order; this writer lays
    // them out back to back.
    std::map<uint64_t, RULE_CONDITION_ENTRY> reached;
    std::vector<uint64_t> starts, todo;
    uint64_t start = 0;
    for (uint32_t i = 0; i < c; ++i) {
      uint16_t expr, advance;
      std::memcpy(&expr, conds + 4 * i, 2);
      std::memcpy(&advance, conds + 4 * i + 2, 2);
      out.expressions.push_back(expr);
      start += advance;
      starts.push_back(start);
      todo.push_back(start);
    }
    while (!todo.empty()) {
      const uint64_t pos = todo.back();
      todo.pop_back();
      if (reached.count(pos)) continue;
      RULE_CONDITION_ENTRY entry;
      if (!Script_ReadConditionEntry(stream, avail, pos, c, k, &entry)) return Refuse(error, "unreadable entry");
      reached[pos] = entry;
      if (entry.kind == RULE_ENTRY_COMPARE) {
        for (int64_t nx : entry.next) {
          if (nx >= 0) todo.push_back(static_cast<uint64_t>(nx));
        }
      } else if (entry.kind != RULE_ENTRY_END && entry.following >= 0) {
        todo.push_back(static_cast<uint64_t>(entry.following));
      }
    }
    std::map<uint64_t, uint32_t> index_of;
    uint64_t expect = 0;
    for (const auto& [pos, entry] : reached) {
      if (pos != expect) return Refuse(error, "the condition stream has gaps");
      index_of[pos] = static_cast<uint32_t>(index_of.size());
      expect = pos + entry.length;
    }
    for (uint64_t s : starts) out.starts.push_back(index_of.at(s));
    for (const auto& [pos, entry] : reached) {
      RULE_WRITER_ENTRY w;
      w.flags = entry.flags;
      if (entry.kind == RULE_ENTRY_COMPARE) {
        w.threshold = entry.threshold;
        const uint8_t f = entry.flags;
        const bool two_way = f & 0x18;
        const int64_t order[3] = {entry.next[RULE_LESS], two_way ? -1 : entry.next[RULE_EQUAL], entry.next[RULE_GREATER]};
        const bool cont[3] = {(f & 1) != 0, !two_way && (f & 2), (f & 4) != 0};
        bool first = true;
        for (int o = 0; o < 3; ++o) {
          if (!cont[o]) continue;
          if (first) {
            first = false;
            continue;
          }
          w.branches.push_back(index_of.at(static_cast<uint64_t>(order[o])));
        }
      } else if (entry.kind != RULE_ENTRY_END) {
        w.target = entry.target;
        w.chance = entry.chance;
        for (uint32_t g = 0; g < entry.range_count; ++g) {
          RULE_WRITER_RANGE range;
          if (!Script_ReadConditionRange(stream, avail, entry, g, k, &range.first, &range.length))
            return Refuse(error, "unreadable range");
          const uint32_t w_bytes = k >= 128 ? 2 : 1;
          // A run is coded with its bit even for length 1; read the value back.
          uint64_t p = entry.ranges;
          for (uint32_t skip = 0; skip <= g; ++skip) {
            uint32_t v = stream[p];
            if (w_bytes == 2) v = (v << 8) | stream[p + 1];
            const bool run = v & (w_bytes == 2 ? 0x8000u : 0x80u);
            if (skip == g) range.run = run;
            p += run ? 2 * w_bytes : w_bytes;
          }
          w.ranges.push_back(range);
        }
      }
      out.entries.push_back(w);
    }
    const uint8_t* owners = static_cast<const uint8_t*>(Script_RulePointer(t->owners));
    for (uint32_t s = 0; s < k; ++s) {
      uint16_t o;
      std::memcpy(&o, owners + 2 * s, 2);
      out.owners.push_back(o);
    }
    const uint8_t* extra = static_cast<const uint8_t*>(Script_RulePointer(t->extra_rules));
    for (uint32_t s = 0; s + r < k; ++s) {
      uint16_t x;
      std::memcpy(&x, extra + 2 * s, 2);
      out.extra_rules.push_back(x);
    }
    for (uint32_t i = 0; i < r; ++i) {
      const RULE_RECORD* rec = Script_GetRuleRecord(t, i);
      RULE_WRITER_RULE rule;
      rule.control = rec->control;
      rule.channels = rec->channels;
      SCRIPT_BIT_CURSOR cursor = {Script_GetRuleActions(rec), 0, db, end};
      uint32_t rows = 0;
      const SCRIPT_NATIVE_ROW* natives = Script_GetNativesTable(v1, &rows);
      for (;;) {
        uint32_t native = 0;
        if (!Script_ReadNativeIndex(&cursor, &native)) return Refuse(error, "unreadable action");
        if (native == 0) break;
        RULE_WRITER_ACTION a;
        a.native = native;
        const char* kinds = Script_GetSignatureKinds(v1, natives[native].signature_class);
        for (const char* kind = kinds; *kind; ++kind) {
          RULE_WRITER_VALUE v;
          v.kind = *kind;
          int32_t ok;
          switch (*kind) {
            case 'B': case 'b': {
              uint8_t b = 0;
              ok = Script_ReadPoolU8(&cursor, static_cast<uint32_t>(PoolOfKind(*kind)), &b);
              v.bits = b;
              break;
            }
            case 'H': case 'h': case 't': {
              uint16_t h16 = 0;
              ok = Script_ReadPoolU16(&cursor, static_cast<uint32_t>(PoolOfKind(*kind)), &h16);
              v.bits = h16;
              break;
            }
            default:
              ok = Script_ReadPoolU32(&cursor, static_cast<uint32_t>(PoolOfKind(*kind)), &v.bits);
          }
          if (!ok) return Refuse(error, "unreadable argument");
          a.values.push_back(v);
        }
        rule.actions.push_back(a);
      }
      out.rules.push_back(rule);
    }
    m->tables.push_back(std::move(out));
  }
  return 1;
}

int32_t RuleWriter_BuildPackage(const std::vector<uint8_t>& chunk, uint32_t name_hash, std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = chunk;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = DIRECTOR_RESOURCE_TYPE;
  item.offsets = {0};
  d.items.push_back(item);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
