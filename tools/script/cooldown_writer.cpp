#include "tools/script/cooldown_writer.h"

namespace {

void Put(std::vector<uint8_t>* out, size_t at, uint32_t v) {
  for (int32_t i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> CooldownWriter_Build(const std::vector<COOLDOWN_WRITER_ENTRY>& entries, uint32_t count) {
  std::vector<uint8_t> out(4 + 12 * 1024, 0);
  Put(&out, 0, count);
  for (size_t i = 0; i < entries.size() && i < 1024; ++i) {
    Put(&out, 4 + 12 * i, entries[i].key);
    Put(&out, 8 + 12 * i, entries[i].rule);
    Put(&out, 12 + 12 * i, entries[i].minutes);
  }
  return out;
}
