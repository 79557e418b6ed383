// The rule compiler's text reader: any text is read or refused with a
// line's reason; a text that compiles and whose chunk the rule runtime
// accepts prints back to a text that compiles to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/script/rule_text.h"
#include "tools/script/rule_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  RULE_WRITER_DATABASE model;
  std::string error;
  if (!RuleText_Parse(text, &model, &error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (!RuleWriter_Build(model, &bytes, &error)) return 0;
  RULE_WRITER_DATABASE read;
  if (!RuleWriter_Read(bytes.data(), bytes.size(), model.v1, &read, &error)) return 0;
  RULE_WRITER_DATABASE again;
  std::vector<uint8_t> rebuilt;
  if (!RuleText_Parse(RuleText_Print(read), &again, &error) || !RuleWriter_Build(again, &rebuilt, &error) ||
      rebuilt != bytes)
    std::abort();
  return 0;
}
