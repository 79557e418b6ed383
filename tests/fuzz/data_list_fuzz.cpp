// The data set's file list on hostile bytes: the input's first line is the
// name asked for, the rest the list. The answer must be that of splitting
// the list into its lines and comparing each whole line with the name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/main/run/data_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t feed = input.find('\n');
  if (feed == std::string::npos) return 0;
  const std::string name = input.substr(0, feed);
  if (name.find('\0') != std::string::npos) return 0;  // a C name ends at its first zero
  const std::string list = input.substr(feed + 1);
  int32_t expected = 0;
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    expected |= !name.empty() && list.compare(at, end - at, name) == 0;
    at = end + 1;
  }
  if (Main_DataListNamesFile(list.data(), list.size(), name.c_str()) != expected) std::abort();
  return 0;
}
