// kzrules: the rule compiler. Compiles the text form (tools/script/rule_text.h)
// into a rule database chunk, as a package item or bare, and prints a bare
// chunk back as text.
//   kzrules compile <source> <out.iff> <item name>
//   kzrules chunk <source> <out.bin>
//   kzrules dump <chunk.bin> v1|v2
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "tools/app/staged_file.h"
#include "tools/script/rule_text.h"
#include "tools/script/rule_writer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: kzrules compile <source> <out.iff> <item name>\n"
               "       kzrules chunk <source> <out.bin>\n"
               "       kzrules dump <chunk.bin> v1|v2\n");
  return 2;
}

int Read(const char* path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kzrules: cannot read %s\n", path);
    return 0;
  }
  std::stringstream s;
  s << in.rdbuf();
  *out = s.str();
  return 1;
}

int Compile(const char* source, std::vector<uint8_t>* chunk) {
  std::string text, error;
  if (!Read(source, &text)) return 0;
  RULE_WRITER_DATABASE model;
  if (!RuleText_Parse(text, &model, &error) || !RuleWriter_Build(model, chunk, &error)) {
    std::fprintf(stderr, "%s: %s\n", source, error.c_str());
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string verb = argv[1];
  if (verb == "compile" && argc == 5) {
    std::vector<uint8_t> chunk, package;
    if (!Compile(argv[2], &chunk)) return 1;
    const uint32_t name = Util_HashString(argv[4], KZHASH_NO_LIMIT);
    if (!RuleWriter_BuildPackage(chunk, name, &package)) {
      std::fprintf(stderr, "kzrules: the package cannot be built\n");
      return 1;
    }
    return Tool_WriteStagedFile(argv[3], package, "kzrules") ? 0 : 1;
  }
  if (verb == "chunk" && argc == 4) {
    std::vector<uint8_t> chunk;
    if (!Compile(argv[2], &chunk)) return 1;
    return Tool_WriteStagedFile(argv[3], chunk, "kzrules") ? 0 : 1;
  }
  if (verb == "dump" && argc == 4) {
    const std::string registry = argv[3];
    if (registry != "v1" && registry != "v2") return Usage();
    std::string bytes, error;
    if (!Read(argv[2], &bytes)) return 1;
    RULE_WRITER_DATABASE model;
    if (!RuleWriter_Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), registry == "v1", &model,
                         &error)) {
      std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
      return 1;
    }
    std::fputs(RuleText_Print(model).c_str(), stdout);
    return 0;
  }
  return Usage();
}
