/*
 * Reads the source once, line by line, appending command words to one area while it notes script
 * entries, label offsets and the operand words that refer to labels. The label references are
 * patched only after the last line, so a command may name a label defined further down. Entry and
 * label offsets both count bytes from the start of the command area, not of the blob, and so stay
 * right when the count and entry table are put in front. The output vector is first touched after
 * the last check has passed.
 */
#include "tools/anim/script_assembler.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/hash/name_hash.h"

namespace script_assembler_local {

struct MNEMONIC {
  const char* name;
  uint32_t op;
};
const MNEMONIC kMnemonics[] = {
    {"play", 0},           {"play_to_time", 1}, {"play_to_time_scaled", 2}, {"jump", 8},
    {"end", 9},            {"clear_velocity", 12}, {"launch", 13},          {"scale_velocity", 14},
    {"launch_up", 17},     {"jump_if", 22},     {"jump_if_not", 23},        {"stop_aligning", 27},
    {"call", 30},          {"return", 31},      {"compare", 32},
    {"jump_at_basket", 10}, {"launch_to_target", 11}, {"velocity_by_angle", 18}, {"align_height", 25},
    {"align", 26},
    {"or_flags", 3},        {"set_low_flags", 4},    {"clear_flags", 5},        {"clear_status", 7},
    {"set_wait", 15},       {"set_value", 16},       {"read_angle", 19},        {"set_lock", 20},
    {"call_condition", 21}, {"wait_if", 24},         {"set_low_flags2", 28},    {"wait_skip", 29},
};
// Operations run from 0 to 32, so this count doubles as the mark for a word that matched no
// mnemonic.
constexpr uint32_t kOperationCount = 33;
constexpr size_t kBlobLimit = 64 * 1024;

// Accepts a token only if the whole of it is a number from -2147483648 to 4294967295. Negative
// text takes the signed path so that -1 becomes 0xffffffff. Base 0 also reads a leading 0 as
// octal: 010 is 8.
int ParseNumber(const std::string& text, uint32_t* out) {
  if (text.empty()) return 0;
  // The strto functions set errno on overflow but do not clear it on success, so a stale value
  // would reject a good number.
  errno = 0;
  char* end = nullptr;
  if (text[0] == '-') {
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno || *end || v < INT32_MIN) return 0;
    *out = static_cast<uint32_t>(static_cast<int32_t>(v));
    return 1;
  }
  const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
  if (errno || *end || v > 0xffffffffull) return 0;
  *out = static_cast<uint32_t>(v);
  return 1;
}

// An operand word waiting for its label: the word's index in the command area, and the source line
// to blame if the label is never defined.
struct FIXUP {
  size_t word;
  std::string label;
  int line;
};

}  // namespace script_assembler_local

int ScriptAssembler_Build(const std::string& source, std::vector<uint8_t>* out, std::string* error) {
  namespace sal = script_assembler_local;
  std::vector<uint32_t> area;
  std::vector<std::pair<uint32_t, uint32_t>> entries;
  std::map<uint32_t, int> script_names;
  std::map<std::string, uint32_t> labels;
  std::vector<sal::FIXUP> fixups;
  // Line of the latest script that has no command yet, 0 when there is none. Labels do not clear
  // it, only a finished command does.
  int pending_script_line = 0;
  auto fail = [&](int line, const std::string& message) {
    if (error) *error = "line " + std::to_string(line) + ": " + message;
    return 0;
  };

  std::istringstream lines(source);
  std::string text;
  int line = 0;
  while (std::getline(lines, text)) {
    ++line;
    const size_t hash_mark = text.find('#');
    if (hash_mark != std::string::npos) text.resize(hash_mark);
    std::istringstream tokens(text);
    std::vector<std::string> t;
    for (std::string w; tokens >> w;) t.push_back(w);
    if (t.empty()) continue;
    if (t[0] == "script") {
      if (t.size() != 2) return fail(line, "script takes one name");
      const uint32_t hash = Util_HashString(t[1].c_str(), KZHASH_NO_LIMIT);
      if (script_names.count(hash)) return fail(line, "script " + t[1] + " defined twice");
      if (pending_script_line) return fail(pending_script_line, "script without commands");
      script_names[hash] = line;
      entries.push_back({hash, static_cast<uint32_t>(area.size() * 4)});
      pending_script_line = line;
      continue;
    }
    if (t.size() == 1 && t[0].size() > 1 && t[0].back() == ':') {
      const std::string name = t[0].substr(0, t[0].size() - 1);
      if (labels.count(name)) return fail(line, "label " + name + " defined twice");
      labels[name] = static_cast<uint32_t>(area.size() * 4);
      continue;
    }
    uint32_t op = sal::kOperationCount;
    for (const sal::MNEMONIC& m : sal::kMnemonics) {
      if (t[0] == m.name) op = m.op;
    }
    // A word that is no mnemonic may still be the operation's number, so "22" assembles as jump_if
    // does.
    if (op == sal::kOperationCount && (!sal::ParseNumber(t[0], &op) || op >= sal::kOperationCount)) {
      return fail(line, "unknown operation " + t[0]);
    }
    uint32_t argument = 0;
    if (t.size() < 2 || !sal::ParseNumber(t[1], &argument)) return fail(line, "a command needs a numeric argument");
    uint32_t skip = 0;
    std::vector<std::string> operands;
    for (size_t i = 2; i < t.size(); ++i) {
      if (t[i].rfind("skip=", 0) == 0) {
        if (!sal::ParseNumber(t[i].substr(5), &skip) || skip > 255) return fail(line, "skip must be 0..255");
      } else {
        operands.push_back(t[i]);
      }
    }
    // For example, jump_if (22) with skip=2 gives 0x16020000. The argument follows as a plain
    // number; a label can only stand among the operands.
    area.push_back(op << 24 | skip << 16);
    area.push_back(argument);
    for (const std::string& o : operands) {
      uint32_t w = 0;
      if (o[0] == '@') {
        // The index is taken before the zero placeholder is pushed below, so it points at that
        // placeholder.
        fixups.push_back({area.size(), o.substr(1), line});
      } else if (o.rfind("f:", 0) == 0) {
        char* end = nullptr;
        const float f = std::strtof(o.c_str() + 2, &end);
        // A bare "f:" needs the size test, because strtof then stops at the terminator and the end
        // test alone would pass it as 0.
        if (o.size() == 2 || *end) return fail(line, "bad float " + o);
        std::memcpy(&w, &f, 4);
      } else if (!sal::ParseNumber(o, &w)) {
        return fail(line, "bad operand " + o);
      }
      area.push_back(w);
    }
    pending_script_line = 0;
  }
  if (pending_script_line) return fail(pending_script_line, "script without commands");
  for (const sal::FIXUP& f : fixups) {
    const auto it = labels.find(f.label);
    if (it == labels.end()) return fail(f.line, "unknown label " + f.label);
    area[f.word] = it->second;
  }
  // One count word, two words a script, then the commands: 2 scripts and 10 command words make 15
  // words, or 60 bytes.
  const size_t words = 1 + 2 * entries.size() + area.size();
  if (words * 4 > sal::kBlobLimit) return fail(line, "the blob exceeds 64 KiB");
  std::vector<uint32_t> blob;
  blob.reserve(words);
  blob.push_back(static_cast<uint32_t>(entries.size()));
  for (const auto& e : entries) {
    blob.push_back(e.first);
    blob.push_back(e.second);
  }
  blob.insert(blob.end(), area.begin(), area.end());
  out->resize(blob.size() * 4);
  for (size_t i = 0; i < blob.size(); ++i) {
    for (int b = 0; b < 4; ++b) (*out)[i * 4 + b] = static_cast<uint8_t>(blob[i] >> (8 * b));
  }
  return 1;
}
