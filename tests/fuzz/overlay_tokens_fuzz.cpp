// The "OVERLAY" tokens on hostile token text, through the live and the
// replay handlers and the presentation subjects' "PT_SUBJECT" handler,
// with the default text package bound and no match running: every part
// must be read within the token and the output kept within the pipe. The
// first two bytes pick the handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/text/pipe.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/subject_registers.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/game_text_parameters.h"

namespace {

void BindTexts() {
  static std::vector<uint8_t> table;
  static bool bound = false;
  if (bound) return;
  bound = true;
  if (!LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table)) return;
  Util_GetLocalize().BindTable(table.data(), static_cast<uint32_t>(table.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4096) return 0;
  BindTexts();
  const int32_t which = data[0] % 3;
  data += 2;
  size -= 2;
  std::vector<char16_t> token(size / 2 + 1, 0);
  if (size >= 2) std::memcpy(token.data(), data, size & ~size_t{1});
  uint32_t space = OVERLAY_TOKEN_NAMESPACE;
  if (which == 0) Overlay_InstallTextHandler();
  else if (which == 1) Overlay_InstallReplayTextHandler();
  else Overlay_AttachSubjectTextHandler(), space = PT_SUBJECT_NAMESPACE;
  char16_t out[64] = {};
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = token.data();
  KZLOCALIZE_PARAMETER_HANDLER::Dispatch(GameText_GetParameterList(), &pipe, space, &cursor);
  if (cursor < token.data() || cursor > token.data() + token.size()) abort();
  if (pipe.Length() >= 64) abort();
  if (which == 0) Overlay_RemoveTextHandler();
  else if (which == 1) Overlay_RemoveReplayTextHandler();
  else Overlay_DetachSubjectTextHandler();
  return 0;
}
