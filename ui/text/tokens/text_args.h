// Argument lists for the game's localized texts: a text named by hash is
// formatted with up to eight values, each with its writer. The list keeps
// its values itself, so it lives as long as the statement that writes it:
//   GAMETEXT_ARGS().Int(feet).Int(inches).Write(pipe, 0xD656DA98u);
// A hash that no loaded table holds writes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "engine/text/format.h"

// The text into which one argument is formatted.
constexpr uint32_t GAMETEXT_ONE_ARGUMENT = 0xC871649Eu;

class GAMETEXT_ARGS {
 public:
  GAMETEXT_ARGS() = default;
  GAMETEXT_ARGS(const GAMETEXT_ARGS&) = delete;
  GAMETEXT_ARGS& operator=(const GAMETEXT_ARGS&) = delete;

  GAMETEXT_ARGS& Int(int32_t v) { return Add(&Util_WriteArgInt32).i = v, *this; }
  GAMETEXT_ARGS& Real(float v) { return Add(&Util_WriteArgFloat).f = v, *this; }
  // A localized text by hash (a missing one writes the empty text).
  GAMETEXT_ARGS& Text(uint32_t id) { return Add(&KZLOCALIZE::WriteTextArgument).u = id, *this; }
  GAMETEXT_ARGS& Wide(const char16_t* text) { return Add(&Util_WriteArgWideText).p = text ? text : u"", *this; }
  // A writer that takes the address of a pointer to its value or record
  // (the game's writers and token expanders).
  GAMETEXT_ARGS& Cell(const void* record, FORMAT_ARG_WRITER writer) { return Add(writer).p = record, *this; }
  // An i32 for a writer that takes the address of its i32.
  GAMETEXT_ARGS& IntWith(int32_t v, FORMAT_ARG_WRITER writer) { return Add(writer).i = v, *this; }

  void Write(KZSTRINGBUFFER* pipe, uint32_t text_id) {
    FORMAT_ARGUMENT_LIST list{0, count_, entries_};
    Util_GetLocalize().FormatString(pipe, text_id, count_ ? &list : nullptr);
  }

 private:
  union VALUE {
    int32_t i;
    uint32_t u;
    float f;
    const void* p;
  };
  static constexpr int32_t kMax = 8;
  VALUE& Add(FORMAT_ARG_WRITER writer) {
    // Past the last slot the value goes nowhere and is not listed.
    if (count_ >= kMax) return spill_;
    entries_[count_] = {&values_[count_], writer};
    return values_[count_++];
  }
  FORMAT_ARGUMENT entries_[kMax] = {};
  VALUE values_[kMax] = {};
  VALUE spill_ = {};
  int32_t count_ = 0;
};

// A text without arguments.
inline void GameText_WriteTextId(KZSTRINGBUFFER* pipe, uint32_t text_id) {
  if (pipe && text_id) Util_GetLocalize().FormatString(pipe, text_id, nullptr);
}
