// The "COACHS_CLIPBOARD" text tokens on hostile token text, for an element
// of the clipboard's text scene without values and no clipboard started:
// every word must be read within the text and the output kept within the
// pipe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/pipe.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "ui/menu/ui_current_element.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<char16_t> token(size / 2 + 1, 0);
  if (size >= 2) std::memcpy(token.data(), data, size & ~size_t{1});
  static KZUIELEMENT element{};
  VelkoMenu_SetCurrentElement(CLIPBOARD_TEXT_SCENE, &element);
  Overlay_LinkClipboardTextHandler();
  char16_t out[64] = {};
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = token.data();
  KZLOCALIZE_PARAMETER_HANDLER::Dispatch(GameText_GetParameterList(), &pipe, CLIPBOARD_TEXT_NAMESPACE, &cursor);
  if (cursor < token.data() || cursor > token.data() + token.size()) abort();
  if (pipe.Length() >= 64) abort();
  Overlay_UnlinkClipboardTextHandler();
  VelkoMenu_ClearCurrentElement();
  return 0;
}
