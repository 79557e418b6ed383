// Scene expression programs from hostile package bytes: bind (with a host
// that knows one variable and one operation), run, unbind. A refused
// program must be left as it was; a bound one must run and unbind inside
// its bytes (the sanitizers watch the reads and writes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "render/scene/expression.h"

namespace {

double* g_variable = nullptr;
uint32_t g_word = 0;

void Twice(double* result, int32_t, double* operands, double*) { *result = 2 * operands[0]; }

uintptr_t Resolve(uintptr_t value, int32_t kind, void*) {
  if (kind == GFX_EXPRESSION_KIND_VARIABLE) {
    if (value == "time"_kzhash) return reinterpret_cast<uintptr_t>(g_variable);
    return value == reinterpret_cast<uintptr_t>(g_variable) ? "time"_kzhash : 0;
  }
  if (value == "twice"_kzhash) return g_word;
  return value == g_word ? "twice"_kzhash : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < sizeof(GFX_EXPRESSION) || size > 60000) return 0;
  static uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t* host = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  if (!page || !host) return 0;
  g_variable = reinterpret_cast<double*>(host);
  *g_variable = 1.5;
  if (!g_word) g_word = Gfx_RegisterExpressionOperation(&Twice);
  std::memset(page, 0, KZWINDOW_GRANULE);
  std::memcpy(page, input, size);
  std::memcpy(before, page, KZWINDOW_GRANULE);
  auto* program = reinterpret_cast<GFX_EXPRESSION*>(page);
  const uint32_t n = static_cast<uint32_t>(size);
  const int stored = program->state == GFX_EXPRESSION_STORED;
  if (!Gfx_BindExpression(program, n, &Resolve, nullptr)) {
    if (std::memcmp(before, page, KZWINDOW_GRANULE) != 0) abort();
    return 0;
  }
  // A program that arrives in bound form is only checked: its variables
  // could be any double of the window, so only programs bound here run.
  if (!stored) return 0;
  Gfx_RunExpression(Gfx_FirstExpressionOp(program));
  if (Gfx_UnbindExpression(program, n, &Resolve, nullptr) != 1) abort();
  if (std::memcmp(before + n, page + n, KZWINDOW_GRANULE - n) != 0) abort();  // nothing past its bytes
  return 0;
}
