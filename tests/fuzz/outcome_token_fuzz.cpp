// The outcome records' token expander on hostile token text, as a text
// package holds it: the first byte picks the location in script global 48
// (any byte, so most lie outside 0..2), the rest is the UTF-16 token after
// the namespace. Every part must be read within the text and the output
// kept within the pipe.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/text/pipe.h"
#include "presentation/overlay/team_outcomes.h"
#include "script/bind/script_globals.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Script_InitGlobals();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Script_SetGlobalNumber(OUTCOME_LOCATION_GLOBAL, static_cast<int8_t>(data[0]));
  std::vector<char16_t> text((size - 1) / 2 + 1, u'\0');
  std::memcpy(text.data(), data + 1, (size - 1) / 2 * 2);
  const char16_t* cursor = text.data();
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  Overlay_GetOutcomeHandler()->Expand(nullptr, &pipe, &cursor);
  return 0;
}
