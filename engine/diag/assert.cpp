/*
 * Routes warnings and failed assertions from the two entry pointers to a handler or a plain
 * formatter, and prints the text to the console or the debugger. The dispatchers take their
 * handlers from one record that modules find through the boot block, looked up on first use and
 * then cached. Two atomic depth counts tell a dispatcher that a handler is already running, in
 * which case the report is printed directly. The printing functions end in Util_DebugPrintA, which
 * asks the boot block for the output to use.
 */
#include "engine/diag/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/boot.h"
#include "engine/text/format.h"
#include "platform/process.h"

namespace diag_local {

constexpr int BUFFER_CHARS = 1024;

KZASSERT_HANDLERS own_handlers{};
KZASSERT_HANDLERS* handlers = nullptr;
std::atomic<int32_t> warning_depth{0};
std::atomic<int32_t> assert_depth{0};

// UTF-16 to UTF-8 for the byte-oriented outputs; an unpaired surrogate
// becomes U+FFFD.
void WideToUtf8(const char16_t* in, char* out, size_t capacity) {
  size_t n = 0;
  auto put = [&](char c) {
    // The last byte is kept for the terminator, so text that does not fit is cut and the output
    // still ends in 0.
    if (n + 1 < capacity) out[n++] = c;
  };
  while (*in) {
    uint32_t c = *in++;
    // After a high surrogate at the end of the string, *in is the 0 terminator and fails the range
    // test, so the loop does not step past it.
    if (c >= 0xD800 && c <= 0xDBFF && *in >= 0xDC00 && *in <= 0xDFFF) {
      // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(*in++) - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      put(static_cast<char>(c));
    } else if (c < 0x800) {
      put(static_cast<char>(0xC0 | (c >> 6)));
      put(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      put(static_cast<char>(0xE0 | (c >> 12)));
      put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      put(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      put(static_cast<char>(0xF0 | (c >> 18)));
      put(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      put(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  out[n] = 0;
}

int DefaultAssertHandler(const char* message, const char* function, const char* file, int line) {
  Util_ReportAssert(message, function, file, line);
  return 1;
}

KZASSERT_HANDLERS* Handlers() { return handlers ? handlers : Util_InitAssertHandlers(); }

}  // namespace diag_local

KZDIAG_HANDLER Util_WarningEntry = &Util_FormatWarning;
KZDIAG_HANDLER Util_AssertEntry = &Util_FormatAssert;

void Util_InstallDiagnosticEntries() {
  Util_WarningEntry = &Util_DispatchWarning;
  Util_AssertEntry = &Util_DispatchAssert;
}

// The first module to get here publishes its own zeroed record, so the handlers start as null and
// the defaults apply. A module that finds an entry adopts it, and handlers set by one are then
// seen by the other.
KZASSERT_HANDLERS* Util_InitAssertHandlers() {
  if (diag_local::handlers) return diag_local::handlers;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  // Util_GetBootModuleData calls back here while it builds the block.
  if (diag_local::handlers) return diag_local::handlers;
  auto* shared = static_cast<KZASSERT_HANDLERS*>(Util_FindBootEntry(boot, KZASSERT_HANDLERS_KEY));
  if (!shared) {
    shared = &diag_local::own_handlers;
    Util_SetBootEntry(boot, KZASSERT_HANDLERS_KEY, shared);
  }
  diag_local::handlers = shared;
  return shared;
}

void Util_SetWarningHandler(KZDIAG_HANDLER handler) { diag_local::Handlers()->warning_handler = handler; }

void Util_SetAssertHandler(KZDIAG_HANDLER handler) { diag_local::Handlers()->assertion_handler = handler; }

int Util_DispatchWarning(const char* message, const char* function, const char* file, int line) {
  if (diag_local::warning_depth.load() > 0) return Util_ReportAssert(message, function, file, line);
  KZDIAG_HANDLER handler = diag_local::Handlers()->warning_handler;
  if (!handler) handler = &Util_ReportAssert;
  // A handler has to return normally: leaving by an exception would keep the count raised and send
  // later warnings straight to the plain report.
  ++diag_local::warning_depth;
  int result = handler(message, function, file, line);
  --diag_local::warning_depth;
  return result;
}

int Util_DispatchAssert(const char* message, const char* function, const char* file, int line) {
  int result;
  if (diag_local::assert_depth.load() >= 1) {
    Util_ReportAssert(message, function, file, line);
    // A nested failure counts as answered 1, so it goes on to the abort callback or the exit
    // below.
    result = 1;
  } else {
    KZDIAG_HANDLER handler = diag_local::Handlers()->assertion_handler;
    if (!handler) handler = &diag_local::DefaultAssertHandler;
    ++diag_local::assert_depth;
    result = handler(message, function, file, line);
    --diag_local::assert_depth;
    if (result == 0) return 0;
  }
  KZASSERT_HANDLERS* h = diag_local::Handlers();
  if (h->abort_callback) {
    h->abort_callback();
    return 0;
  }
  if (Util_GetBootModuleData()->stay_alive == 0) {
    // Static destructors could wait on threads that are mid-request; the
    // report is out already, so flush and leave at once.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  return result;
}

int Util_ReportAssert(const char* message, const char* function, const char* file, int line) {
  char buffer[diag_local::BUFFER_CHARS];
  // File and message are printed by themselves and only the middle part goes through the buffer,
  // so their length is not bound by its 1024 bytes.
  Util_DebugPrintA(0, file ? file : "");
  Util_FormatNarrow(buffer, sizeof buffer, ":%u:1 : assert failed in %s() : ", static_cast<unsigned>(line),
                    function ? function : "");
  Util_DebugPrintA(0, buffer);
  if (message) Util_DebugPrintA(0, message);
  Util_DebugPrintA(0, "\n");
  return 0;
}

int Util_FormatWarning(const char* message, const char* function, const char* file, int line) {
  char buffer[diag_local::BUFFER_CHARS];
  Util_FormatNarrow(buffer, sizeof buffer, "%s:%s:%d warning: %s\n", file ? file : "", function ? function : "", line,
                    message ? message : "");
  Util_DebugPrintA(0, buffer);
  return 0;
}

int Util_FormatAssert(const char* message, const char* function, const char* file, int line) {
  char buffer[diag_local::BUFFER_CHARS];
  Util_FormatNarrow(buffer, sizeof buffer, "%s:%s:%d assert failed: %s\n", file ? file : "", function ? function : "",
                    line, message ? message : "");
  Util_DebugPrintA(0, buffer);
  // KZ_ASSERT ignores this answer, so while this is the entry a failed assertion is printed and
  // execution goes on.
  return 1;
}

void Util_DebugPrintW(uint32_t channel_hash, const char16_t* text) {
  if (!text) return;
  // A UTF-16 unit takes at most three UTF-8 bytes, as a surrogate pair makes four from two, so
  // 1023 units always fit.
  char buffer[diag_local::BUFFER_CHARS * 3];
  diag_local::WideToUtf8(text, buffer, sizeof buffer);
  Util_DebugPrintA(channel_hash, buffer);
}

void Util_DebugPrintA(uint32_t channel_hash, const char* text) {
  (void)channel_hash;
  if (!text) return;
  if (Util_GetBootModuleData()->console) {
    std::printf("%s", text);
  } else {
    Platform_OutputDebugString(text);
  }
}

void Util_DebugPrintf(const char* format, FORMAT_ARGUMENT_LIST* arguments) {
  char buffer[diag_local::BUFFER_CHARS];
  KZSTRINGBUFFER pipe(buffer, diag_local::BUFFER_CHARS);
  // Rewinds the list so formatting starts at its first argument even when the list was used
  // before; Util_FormatWithArgs leaves the cursor alone.
  if (arguments) arguments->cursor = 0;
  Util_FormatToPipe(&pipe, format, &arguments);
  Util_DebugPrintA(0, buffer);
}

void Util_FormatWithArgs(KZSTRINGBUFFER* pipe, const char* format, FORMAT_ARGUMENT_LIST* arguments) {
  Util_FormatToPipe(pipe, format, &arguments);
}
