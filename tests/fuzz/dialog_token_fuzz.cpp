// GameText_ExpandDialogToken on hostile token text: a dialog text's token
// as a localization package holds it, with a block whose text holders,
// string records and values are set. Every name and rest must be read
// within the text and the output kept within the pipe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/pipe.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialog_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<char16_t> token(size / 2 + 1, 0);
  if (size >= 2) std::memcpy(token.data(), data, size & ~size_t{1});
  static const char16_t* held = u"held text";
  static const DIALOG_STRING_RECORD wide{u"record", nullptr};
  static const DIALOG_STRING_RECORD narrow{nullptr, "narrow"};
  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_ClearParameterBlock(&block);
  block.words[DIALOG_SLOT_HOLDERS_A] = reinterpret_cast<uintptr_t>(&held);
  block.words[DIALOG_SLOT_HOLDERS_C + 3] = reinterpret_cast<uintptr_t>(&held);
  block.words[DIALOG_SLOT_STRINGS] = reinterpret_cast<uintptr_t>(&wide);
  block.words[DIALOG_SLOT_STRINGS + 1] = reinterpret_cast<uintptr_t>(&narrow);
  static const uint32_t date = (11u << 25) | (1u << 21) | (29u << 16) | ((13u * 60u + 5u) << 5);
  block.words[DIALOG_SLOT_DATE] = reinterpret_cast<uintptr_t>(&date);
  block.words[DIALOG_SLOT_VALUES] = 1234567;
  block.words[DIALOG_SLOT_HASHES_A] = 0x12345679u;
  const DIALOG_PARAMETER_BLOCK* cell = &block;
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = token.data();
  GameText_ExpandDialogToken(&pipe, &cell, &cursor);
  if (cursor < token.data() || cursor > token.data() + token.size()) abort();
  if (pipe.Length() >= 64) abort();
  return 0;
}
