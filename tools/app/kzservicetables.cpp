// kzservicetables <source folder> <output .cpp> <area>...
//
// Writes the list of service tables that the areas hand down, for the
// shell's walk over them after the installers ran. C++ cannot list a
// structure's members, so this reads the areas' headers: a table is a
// structure with function-pointer members that a `Module_SetName(const T*)`
// installs, and its getter is `Module_GetName()`, answering the table in use
// (`const T&`, `const T*` or `T`). Other functions answering a T (a table of
// defaults, an empty world) are not the table in use. A table without its
// getter is written with none, and the walk fails on it. The output is
// rewritten only when its text changes.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"

namespace kzservicetables_local {

namespace fs = std::filesystem;

// Identifiers and single punctuation marks; comments, preprocessor lines,
// string and character literals and numbers are left out.
std::vector<std::string> Tokenize(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = s.size();
  bool line_start = true;
  while (i < n) {
    const char c = s[i];
    if (c == '\n') {
      line_start = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      const size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
      continue;
    }
    if (c == '#' && line_start) {
      // A directive runs to the end of its line, continued by a backslash.
      while (i < n && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') ++i;
        ++i;
      }
      continue;
    }
    line_start = false;
    if (c == '"' || c == '\'') {
      if (c == '"' && i > 0 && s[i - 1] == 'R') {
        // A raw string: R"delim( ... )delim".
        const size_t open = s.find('(', i);
        if (open == std::string::npos) {  // unterminated: the rest is the string
          i = n;
          continue;
        }
        std::string close = ")";
        close.append(s, i + 1, open - i - 1).push_back('"');
        const size_t end = s.find(close, open);
        i = end == std::string::npos ? n : end + close.size();
        continue;
      }
      ++i;
      while (i < n && s[i] != c) {
        if (s[i] == '\\') ++i;
        ++i;
      }
      ++i;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      out.push_back(s.substr(i, j - i));
      i = j;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '\'')) ++i;
      out.push_back("0");
      continue;
    }
    out.push_back(std::string(1, c));
    ++i;
  }
  return out;
}

bool IsIdent(const std::string& t) {
  return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}
bool IsTypeName(const std::string& t) {
  if (!IsIdent(t) || !std::isupper(static_cast<unsigned char>(t[0]))) return false;
  return std::all_of(t.begin(), t.end(),
                     [](char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(c) || c == '_'; });
}

struct TABLE_TYPE {
  std::string header;
  std::vector<std::string> entries;
};
struct SETTER {
  std::string name, type, header;
};
struct GETTER {
  std::string name, type, header;
};

struct SCAN {
  std::map<std::string, TABLE_TYPE> structs;
  std::vector<SETTER> setters;
  std::vector<GETTER> getters;
};

// `struct T {` at index i: its function-pointer members, `(*name)(` at the
// structure's own level.
void ReadStruct(const std::vector<std::string>& t, size_t i, const std::string& header, SCAN* scan) {
  const std::string name = t[i + 1];
  size_t k = i + 3;
  int braces = 1, parens = 0;
  TABLE_TYPE type{header, {}};
  for (; k < t.size() && braces > 0; ++k) {
    const std::string& x = t[k];
    if (x == "{") ++braces;
    if (x == "}") --braces;
    if (x == ")") --parens;
    if (x == "(") {
      if (braces == 1 && parens == 0 && k + 4 < t.size() && t[k + 1] == "*" && IsIdent(t[k + 2]) && t[k + 3] == ")" &&
          t[k + 4] == "(")
        type.entries.push_back(t[k + 2]);
      ++parens;
    }
  }
  if (!type.entries.empty() && !scan->structs.count(name)) scan->structs[name] = type;
}

void ScanHeader(const std::string& text, const std::string& header, SCAN* scan) {
  const std::vector<std::string> t = Tokenize(text);
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string& x = t[i];
    if (x == "struct" && i + 2 < t.size() && IsTypeName(t[i + 1]) && t[i + 2] == "{") {
      ReadStruct(t, i, header, scan);
      continue;
    }
    if (!IsIdent(x) || i + 1 >= t.size() || t[i + 1] != "(") continue;
    const size_t underscore = x.find('_');
    if (underscore == std::string::npos || underscore == 0 || !std::isupper(static_cast<unsigned char>(x[0]))) continue;
    // Module_Set...(const T* name);
    if (x.compare(underscore, 4, "_Set") == 0 && i + 5 < t.size() && t[i + 2] == "const" && IsTypeName(t[i + 3]) &&
        t[i + 4] == "*") {
      size_t k = i + 5;
      if (IsIdent(t[k])) ++k;
      if (k + 1 < t.size() && t[k] == ")" && t[k + 1] == ";") scan->setters.push_back({x, t[i + 3], header});
      continue;
    }
    // [const] T [&|*] Module_...();
    const bool no_args =
        i + 3 < t.size() && ((t[i + 2] == ")" && t[i + 3] == ";") ||
                             (t[i + 2] == "void" && i + 4 < t.size() && t[i + 3] == ")" && t[i + 4] == ";"));
    if (!no_args || i < 1) continue;
    size_t r = i - 1;
    if (t[r] == "&" || t[r] == "*") {
      if (r == 0) continue;
      --r;
    }
    if (IsTypeName(t[r]) && (r == 0 || t[r - 1] != "::")) scan->getters.push_back({x, t[r], header});
  }
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kzservicetables_local

int main(int argc, char** argv) {
  namespace L = kzservicetables_local;
  namespace fs = std::filesystem;
  if (argc < 4) {
    std::fprintf(stderr, "usage: kzservicetables <source folder> <output .cpp> <area>...\n");
    return 2;
  }
  const fs::path root = argv[1];
  L::SCAN scan;
  std::vector<std::string> headers;
  for (int a = 3; a < argc; ++a) {
    const fs::path area = root / argv[a];
    if (!fs::is_directory(area)) continue;
    for (const auto& e : fs::recursive_directory_iterator(area))
      if (e.is_regular_file() && e.path().extension() == ".h")
        headers.push_back(fs::relative(e.path(), root).generic_string());
  }
  std::sort(headers.begin(), headers.end());
  for (const std::string& h : headers) L::ScanHeader(L::Slurp(root / h), h, &scan);

  std::ostringstream out;
  std::set<std::string> includes;
  std::ostringstream rows, entries;
  size_t count = 0;
  for (const L::SETTER& s : scan.setters) {
    auto type = scan.structs.find(s.type);
    if (type == scan.structs.end()) continue;
    std::string wanted = s.name;
    wanted.replace(wanted.find("_Set"), 4, "_Get");
    const L::GETTER* getter = nullptr;
    for (const L::GETTER& g : scan.getters)
      if (g.type == s.type && g.name == wanted) getter = &g;
    includes.insert(type->second.header);
    includes.insert(s.header);
    if (getter) includes.insert(getter->header);
    entries << "const WALK_ENTRY kEntries" << count << "[] = {\n";
    for (const std::string& e : type->second.entries)
      entries << "    {\"" << e << "\", offsetof(" << s.type << ", " << e << ")},\n";
    entries << "};\n";
    rows << "    {\"" << s.type << "\", \"" << s.name << "\", \"" << (getter ? getter->name : "") << "\", \""
         << type->second.header << "\", sizeof(" << s.type << "), kEntries" << count << ", "
         << type->second.entries.size() << ", ";
    if (getter)
      rows << "+[](void* out) { Copy(out, " << getter->name << "()); }},\n";
    else
      rows << "nullptr},\n";
    ++count;
  }
  out << "// Written by kzservicetables from the areas' headers at build time.\n#include <cstddef>\n\n";
  for (const std::string& h : includes) out << "#include \"" << h << "\"\n";
  out << "#include \"tests/shell/main/service_walk.h\"\n\nnamespace service_walk {\nnamespace {\n"
      << entries.str() << "}  // namespace\n\nconst WALK_TABLE WALK_TABLES[] = {\n"
      << rows.str() << "};\nconst size_t WALK_TABLE_COUNT = " << count << ";\n\n}  // namespace service_walk\n";
  const std::string text = out.str();
  if (fs::exists(argv[2]) && L::Slurp(argv[2]) == text) return 0;
  return Tool_WriteStagedFile(argv[2], std::vector<uint8_t>(text.begin(), text.end()), "kzservicetables") ? 0 : 1;
}
