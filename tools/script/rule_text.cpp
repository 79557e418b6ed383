#include "tools/script/rule_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "script/natives/native_call.h"

namespace {

struct OPNAME {
  const char* name;
  uint8_t op;
  uint32_t operand;  // bytes: 1 signed byte, 2 big-endian u16, 4 float, 8 unsigned byte
};
constexpr OPNAME OPS[] = {{"global", 1, 2}, {"field", 2, 2}, {"push", 3, 1}, {"float", 4, 4}, {"add", 5, 0},
                          {"sub", 6, 0},    {"mul", 7, 0},   {"div", 8, 0},  {"pct", 9, 0},   {"neg", 10, 0},
                          {"arg", 11, 8},   {"mod", 12, 0}};

std::string FloatText(float f) {
  char buf[48];
  if (!std::isfinite(f)) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    std::snprintf(buf, sizeof buf, "~%08x", bits);
  } else {
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
  }
  return buf;
}

int32_t ParseNumber(const std::string& t, int64_t lo, int64_t hi, int64_t* out) {
  if (t.empty()) return 0;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(t.c_str(), &end, 0);
  if (errno || *end || v < lo || v > hi) return 0;
  *out = v;
  return 1;
}

int32_t ParseFloat(const std::string& t, float* out) {
  if (t.size() == 9 && t[0] == '~') {
    char* end = nullptr;
    const unsigned long bits = std::strtoul(t.c_str() + 1, &end, 16);
    if (*end) return 0;
    const uint32_t b = static_cast<uint32_t>(bits);
    std::memcpy(out, &b, 4);
    return 1;
  }
  if (t.empty()) return 0;
  char* end = nullptr;
  const float f = std::strtof(t.c_str(), &end);
  if (*end || !std::isfinite(f)) return 0;
  *out = f;
  return 1;
}

void PutUtf8(std::string* out, uint32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string QuoteText(const std::u16string& s) {
  std::string out = "\"";
  for (char16_t c : s) {
    if (c == u'"' || c == u'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    }
  }
  (void)PutUtf8;
  return out + "\"";
}

// Splits a line into tokens; a quoted string is one token, kept quoted.
int32_t Tokens(const std::string& line, std::vector<std::string>* out) {
  out->clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '"') {
      size_t j = i + 1;
      while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
      if (j >= line.size()) return 0;
      out->push_back(line.substr(i, j - i + 1));
      i = j + 1;
      continue;
    }
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#') ++j;
    out->push_back(line.substr(i, j - i));
    i = j;
  }
  return 1;
}

int32_t Unquote(const std::string& t, std::u16string* out) {
  out->clear();
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return 0;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '\\') {
      if (i + 2 >= t.size()) return 0;
      const char e = t[++i];
      if (e == '"' || e == '\\') {
        out->push_back(static_cast<char16_t>(e));
      } else if (e == 'u' && i + 4 < t.size()) {
        char hex[5] = {t[i + 1], t[i + 2], t[i + 3], t[i + 4], 0};
        char* end = nullptr;
        const unsigned long v = std::strtoul(hex, &end, 16);
        if (*end || v == 0) return 0;
        out->push_back(static_cast<char16_t>(v));
        i += 4;
      } else {
        return 0;
      }
    } else if (c >= 0x20 && c < 0x7F) {
      out->push_back(static_cast<char16_t>(c));
    } else {
      return 0;  // other characters are written as \uXXXX
    }
  }
  return 1;
}

int32_t ParseRange(const std::string& t, uint32_t k, RULE_WRITER_RANGE* r) {
  if (t.size() < 2 || t[0] != 'r') return 0;
  const size_t plus = t.find('+');
  int64_t first = 0, length = 1;
  if (plus == std::string::npos) {
    if (!ParseNumber(t.substr(1), 0, 0x7FFF, &first)) return 0;
    r->run = false;
  } else {
    if (!ParseNumber(t.substr(1, plus - 1), 0, 0xFFFF, &first) ||
        !ParseNumber(t.substr(plus + 1), 0, 0x7FFF, &length))
      return 0;
    r->run = true;
  }
  (void)k;
  r->first = static_cast<uint32_t>(first);
  r->length = static_cast<uint32_t>(length);
  return 1;
}

}  // namespace

int32_t RuleText_Parse(const std::string& text, RULE_WRITER_DATABASE* m, std::string* error) {
  *m = RULE_WRITER_DATABASE{};
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> t;
  int line_no = 0;
  bool have_header = false;
  RULE_WRITER_TABLE* table = nullptr;
  RULE_WRITER_RULE* rule = nullptr;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(line_no) + ": " + why;
    return 0;
  };
  while (std::getline(in, line)) {
    ++line_no;
    if (!Tokens(line, &t)) return fail("an unclosed string");
    if (t.empty()) continue;
    const std::string& w = t[0];
    int64_t n = 0;
    if (w == "database") {
      if (have_header || t.size() != 8 || (t[1] != "v1" && t[1] != "v2") || t[2] != "identity" || t[4] != "stack" ||
          t[6] != "spare")
        return fail("database v1|v2 identity N stack N spare N, once, first");
      m->v1 = t[1] == "v1";
      int64_t id = 0, stack = 0, spare = 0;
      if (!ParseNumber(t[3], 0, 0xFFFFFFFFll, &id) || !ParseNumber(t[5], 1, 255, &stack) ||
          !ParseNumber(t[7], 0, 255, &spare))
        return fail("a header value out of range");
      m->identity = static_cast<uint32_t>(id);
      m->max_stack = static_cast<uint8_t>(stack);
      m->spare = static_cast<uint8_t>(spare);
      have_header = true;
      continue;
    }
    if (!have_header) return fail("the database line comes first");
    if (w == "expression") {
      if (table) return fail("expressions come before the events");
      std::vector<uint8_t> code;
      for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] == "skip") {
          if (++i >= t.size() || !ParseNumber(t[i], 13, 255, &n)) return fail("skip takes an opcode 13-255");
          code.push_back(static_cast<uint8_t>(n));
          continue;
        }
        const OPNAME* op = nullptr;
        for (const OPNAME& o : OPS) {
          if (t[i] == o.name) op = &o;
        }
        if (!op) return fail("unknown operation " + t[i]);
        code.push_back(op->op);
        if (op->operand == 0) continue;
        if (++i >= t.size()) return fail(std::string(op->name) + " takes an operand");
        if (op->operand == 4) {
          float f;
          if (!ParseFloat(t[i], &f)) return fail("not a float: " + t[i]);
          uint32_t b;
          std::memcpy(&b, &f, 4);
          for (int s = 0; s < 32; s += 8) code.push_back(static_cast<uint8_t>(b >> s));
        } else if (op->operand == 2) {
          if (!ParseNumber(t[i], 0, 0xFFFF, &n)) return fail("an index 0-65535");
          code.push_back(static_cast<uint8_t>(n >> 8));
          code.push_back(static_cast<uint8_t>(n));
        } else if (op->operand == 1) {
          if (!ParseNumber(t[i], -128, 127, &n)) return fail("push takes -128..127");
          code.push_back(static_cast<uint8_t>(static_cast<int8_t>(n)));
        } else {
          if (!ParseNumber(t[i], 0, 255, &n)) return fail("arg takes 0..255");
          code.push_back(static_cast<uint8_t>(n));
        }
      }
      code.push_back(0);
      m->expressions.push_back(code);
      continue;
    }
    if (w == "string") {
      std::u16string s;
      if (table || t.size() != 2 || !Unquote(t[1], &s)) return fail("string \"TEXT\", before the events");
      m->strings.push_back(s);
      continue;
    }
    if (w == "event") {
      if (table) return fail("an event is open");
      if (t.size() < 5 || t[2] != "slots" || t[4] != "bits") return fail("event ID slots K bits B...");
      int64_t id = 0, k = 0;
      if (!ParseNumber(t[1], 0, 348, &id) || !ParseNumber(t[3], 0, 0xFFFF, &k)) return fail("an event id or slot count");
      m->tables.emplace_back();
      table = &m->tables.back();
      table->event_id = static_cast<uint32_t>(id);
      table->slot_count = static_cast<uint32_t>(k);
      for (size_t i = 5; i < t.size(); ++i) {
        if (!ParseNumber(t[i], 0, 255, &n)) return fail("bits are bytes");
        table->initial_bits.push_back(static_cast<uint8_t>(n));
      }
      rule = nullptr;
      continue;
    }
    if (!table) return fail("outside an event: " + w);
    if (w == "end") {
      table = nullptr;
      rule = nullptr;
      continue;
    }
    if (w == "condition") {
      int64_t expr = 0, at = 0;
      if (t.size() != 4 || t[2] != "at" || !ParseNumber(t[1], 0, 0xFFFF, &expr) || !ParseNumber(t[3], 0, 0xFFFFFF, &at))
        return fail("condition EXPR at ENTRY");
      table->expressions.push_back(static_cast<uint16_t>(expr));
      table->starts.push_back(static_cast<uint32_t>(at));
      continue;
    }
    if (w == "stop" || w == "compare" || w == "handover" || w == "fire") {
      RULE_WRITER_ENTRY e;
      if (w == "stop") {
        if (t.size() != 1) return fail("stop takes nothing");
        table->entries.push_back(e);
        continue;
      }
      if (t.size() < 3 || !ParseNumber(t[1], 0, 0xFE, &n)) return fail("an entry's flags");
      e.flags = static_cast<uint8_t>(n);
      if (w == "compare") {
        if (e.flags & 0x80) return fail("a comparison's flags have bit 7 clear");
        if (e.flags & 0x20) {
          if (!ParseNumber(t[2], -128, 127, &n)) return fail("a byte threshold");
          e.threshold = static_cast<float>(n);
        } else if (!ParseFloat(t[2], &e.threshold)) {
          return fail("a float threshold");
        }
        size_t i = 3;
        if (i < t.size()) {
          if (t[i] != "->") return fail("branches follow ->");
          for (++i; i < t.size(); ++i) {
            if (!ParseNumber(t[i], 0, 0xFFFFFF, &n)) return fail("a branch names an entry");
            e.branches.push_back(static_cast<uint32_t>(n));
          }
        }
      } else {
        if (!(e.flags & 0x80) || ((e.flags & 0x02) != 0) != (w == "handover"))
          return fail("flags that do not make a " + w);
        if (!ParseNumber(t[2], 0, w == "fire" ? 255 : 0xFFFF, &n)) return fail("a target or chance");
        if (w == "fire")
          e.chance = static_cast<uint32_t>(n);
        else
          e.target = static_cast<uint32_t>(n);
        for (size_t i = 3; i < t.size(); ++i) {
          RULE_WRITER_RANGE r;
          if (!ParseRange(t[i], table->slot_count, &r)) return fail("a range: rS or rF+L");
          e.ranges.push_back(r);
        }
      }
      table->entries.push_back(e);
      continue;
    }
    if (w == "owners" || w == "extra") {
      auto& list = w == "owners" ? table->owners : table->extra_rules;
      for (size_t i = 1; i < t.size(); ++i) {
        if (!ParseNumber(t[i], 0, 0xFFFF, &n)) return fail("an index 0-65535");
        list.push_back(static_cast<uint16_t>(n));
      }
      continue;
    }
    if (w == "rule") {
      if ((t.size() != 11 && t.size() != 13) || t[1] != "priority" || t[3] != "cooldown" || t[5] != "repeat" ||
          t[7] != "unit" || t[9] != "channels" || (t.size() == 13 && t[11] != "stamp"))
        return fail("rule priority P cooldown N repeat N unit N channels MASK [stamp N]");
      int64_t p = 0, cd = 0, rep = 0, unit = 0, ch = 0, stamp = 0;
      if (!ParseNumber(t[2], 0, 255, &p) || !ParseNumber(t[4], 0, 1023, &cd) || !ParseNumber(t[6], 0, 3, &rep) ||
          !ParseNumber(t[8], 0, 3, &unit) || !ParseNumber(t[10], 0, 0xFFFFFFFFll, &ch) ||
          (t.size() == 13 && !ParseNumber(t[12], 0, 1023, &stamp)))
        return fail("a rule value out of range");
      table->rules.emplace_back();
      rule = &table->rules.back();
      rule->control = static_cast<uint32_t>(p | (stamp << 8) | (cd << 18) | (rep << 28) | (unit << 30));
      rule->channels = static_cast<uint32_t>(ch);
      continue;
    }
    if (w == "action") {
      if (!rule) return fail("an action outside a rule");
      if (t.size() < 2 || !ParseNumber(t[1], 1, 0xFFFFFFFFll, &n)) return fail("action NATIVE VALUE...");
      uint32_t rows = 0;
      const SCRIPT_NATIVE_ROW* natives = Script_GetNativesTable(m->v1, &rows);
      if (static_cast<uint64_t>(n) >= rows) return fail("a native past the registry's table");
      RULE_WRITER_ACTION a;
      a.native = static_cast<uint32_t>(n);
      const char* kinds = Script_GetSignatureKinds(m->v1, natives[a.native].signature_class);
      if (t.size() - 2 != std::strlen(kinds)) return fail("native " + t[1] + " takes " + std::to_string(std::strlen(kinds)) + " values");
      for (size_t i = 0; kinds[i]; ++i) {
        const std::string& v = t[2 + i];
        RULE_WRITER_VALUE value;
        value.kind = kinds[i];
        int64_t lo = 0, hi = 0;
        switch (kinds[i]) {
          case 'B': hi = 255; break;
          case 'b': lo = -128; hi = 127; break;
          case 'H': hi = 0xFFFF; break;
          case 'h': lo = -32768; hi = 32767; break;
          case 'W': hi = 0xFFFFFFFFll; break;
          case 'w': lo = INT32_MIN; hi = INT32_MAX; break;
          default: break;
        }
        if (kinds[i] == 'f') {
          float f;
          if (!ParseFloat(v, &f)) return fail("not a float: " + v);
          std::memcpy(&value.bits, &f, 4);
        } else if (kinds[i] == 't') {
          if (v.size() < 2 || v[0] != '@' || !ParseNumber(v.substr(1), 0, 0xFFFF, &n)) return fail("a text is @S");
          value.bits = static_cast<uint32_t>(n);
        } else {
          if (!ParseNumber(v, lo, hi, &n)) return fail("a value out of its kind's range: " + v);
          const uint32_t mask = (kinds[i] == 'b') ? 0xFFu : (kinds[i] == 'h') ? 0xFFFFu : 0xFFFFFFFFu;
          value.bits = static_cast<uint32_t>(n) & mask;
        }
        a.values.push_back(value);
      }
      rule->actions.push_back(a);
      continue;
    }
    return fail("unknown statement " + w);
  }
  if (table) return fail("an event is not closed");
  if (!have_header) return fail("no database line");
  return 1;
}

std::string RuleText_Print(const RULE_WRITER_DATABASE& m) {
  std::string out;
  char buf[128];
  std::snprintf(buf, sizeof buf, "database %s identity 0x%08x stack %u spare %u\n", m.v1 ? "v1" : "v2", m.identity,
                m.max_stack, m.spare);
  out += buf;
  for (const std::vector<uint8_t>& code : m.expressions) {
    out += "expression";
    for (size_t i = 0; i < code.size();) {
      const uint8_t op = code[i++];
      if (op == 0) break;
      if (op >= 13) {
        out += " skip " + std::to_string(op);
        continue;
      }
      const OPNAME& o = OPS[op - 1];
      out += std::string(" ") + o.name;
      if (o.operand == 4 && i + 4 <= code.size()) {
        uint32_t b = code[i] | (code[i + 1] << 8) | (code[i + 2] << 16) | (static_cast<uint32_t>(code[i + 3]) << 24);
        float f;
        std::memcpy(&f, &b, 4);
        out += " " + FloatText(f);
        i += 4;
      } else if (o.operand == 2 && i + 2 <= code.size()) {
        out += " " + std::to_string((code[i] << 8) | code[i + 1]);
        i += 2;
      } else if (o.operand == 1 && i < code.size()) {
        out += " " + std::to_string(static_cast<int8_t>(code[i++]));
      } else if (o.operand == 8 && i < code.size()) {
        out += " " + std::to_string(code[i++]);
      }
    }
    out += "\n";
  }
  for (const std::u16string& s : m.strings) out += "string " + QuoteText(s) + "\n";
  for (const RULE_WRITER_TABLE& t : m.tables) {
    out += "event " + std::to_string(t.event_id) + " slots " + std::to_string(t.slot_count) + " bits";
    for (uint8_t b : t.initial_bits) {
      std::snprintf(buf, sizeof buf, " 0x%02x", b);
      out += buf;
    }
    out += "\n";
    for (size_t i = 0; i < t.starts.size(); ++i)
      out += "  condition " + std::to_string(t.expressions[i]) + " at " + std::to_string(t.starts[i]) + "\n";
    for (const RULE_WRITER_ENTRY& e : t.entries) {
      if (e.flags == 0xFF) {
        out += "  stop\n";
        continue;
      }
      std::snprintf(buf, sizeof buf, "0x%02x", e.flags);
      if (!(e.flags & 0x80)) {
        out += std::string("  compare ") + buf + " " +
               ((e.flags & 0x20) ? std::to_string(static_cast<int>(e.threshold)) : FloatText(e.threshold));
        if (!e.branches.empty()) {
          out += " ->";
          for (uint32_t b : e.branches) out += " " + std::to_string(b);
        }
      } else {
        out += std::string((e.flags & 0x02) ? "  handover " : "  fire ") + buf + " " +
               std::to_string((e.flags & 0x02) ? e.target : e.chance);
        for (const RULE_WRITER_RANGE& r : e.ranges)
          out += r.run ? " r" + std::to_string(r.first) + "+" + std::to_string(r.length) : " r" + std::to_string(r.first);
      }
      out += "\n";
    }
    out += "  owners";
    for (uint16_t o : t.owners) out += " " + std::to_string(o);
    out += "\n  extra";
    for (uint16_t x : t.extra_rules) out += " " + std::to_string(x);
    out += "\n";
    for (const RULE_WRITER_RULE& r : t.rules) {
      const uint32_t c = r.control;
      std::snprintf(buf, sizeof buf, "  rule priority %u cooldown %u repeat %u unit %u channels 0x%08x", c & 0xFF,
                    (c >> 18) & 0x3FF, (c >> 28) & 3, c >> 30, r.channels);
      out += buf;
      if ((c >> 8) & 0x3FF) out += " stamp " + std::to_string((c >> 8) & 0x3FF);
      out += "\n";
      for (const RULE_WRITER_ACTION& a : r.actions) {
        out += "    action " + std::to_string(a.native);
        for (const RULE_WRITER_VALUE& v : a.values) {
          switch (v.kind) {
            case 'f': {
              float f;
              std::memcpy(&f, &v.bits, 4);
              out += " " + FloatText(f);
              break;
            }
            case 't': out += " @" + std::to_string(v.bits); break;
            case 'b': out += " " + std::to_string(static_cast<int8_t>(v.bits)); break;
            case 'h': out += " " + std::to_string(static_cast<int16_t>(v.bits)); break;
            case 'w': out += " " + std::to_string(static_cast<int32_t>(v.bits)); break;
            default: out += " " + std::to_string(v.bits);
          }
        }
        out += "\n";
      }
    }
    out += "end\n";
  }
  return out;
}
