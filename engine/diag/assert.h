// Warnings, failed assertions and debug output.
//
// Code reports a broken expectation through one of two process-wide entry
// points. Until the engine's static objects are set up the entries are the
// plain formatters; afterwards they are the dispatchers, which call the
// replaceable handlers kept in a record shared through the boot block. A
// failed assertion whose handler answers nonzero calls the abort callback
// when one is set, else ends the process with exit code 1 unless the boot
// block's stay-alive flag is set. A handler that fails again while it runs
// gets the plain report, never a recursive handler call.
//
// Text goes to the standard output while the boot block's console flag is
// set, else to the debugger output. Messages are cut at 1023 characters.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct FORMAT_ARGUMENT_LIST;

using KZDIAG_HANDLER = int (*)(const char* message, const char* function, const char* file, int line);
using KZDIAG_ABORT_CALLBACK = void (*)();

// Shared by every module of the process under this boot-block key.
constexpr uint32_t KZASSERT_HANDLERS_KEY = 0x9D479F51u;

struct KZASSERT_HANDLERS {
  KZDIAG_HANDLER warning_handler;     // null: the default report
  KZDIAG_HANDLER assertion_handler;   // null: the default report answering 1
  KZDIAG_ABORT_CALLBACK abort_callback;
};

// The entry pair. Constant-initialised to the formatters, so reports work
// from inside static constructors too.
extern KZDIAG_HANDLER Util_WarningEntry;
extern KZDIAG_HANDLER Util_AssertEntry;
// Points the entries at the dispatchers (done by the engine's static set-up).
void Util_InstallDiagnosticEntries();

KZASSERT_HANDLERS* Util_InitAssertHandlers();
void Util_SetWarningHandler(KZDIAG_HANDLER handler);
void Util_SetAssertHandler(KZDIAG_HANDLER handler);

int Util_DispatchWarning(const char* message, const char* function, const char* file, int line);
int Util_DispatchAssert(const char* message, const char* function, const char* file, int line);
// "<file>:<line>:1 : assert failed in <function>() : <message>\n"; returns 0.
int Util_ReportAssert(const char* message, const char* function, const char* file, int line);
// "%s:%s:%d warning: %s\n" (file, function, line, message); returns 0.
int Util_FormatWarning(const char* message, const char* function, const char* file, int line);
// "%s:%s:%d assert failed: %s\n"; returns 1.
int Util_FormatAssert(const char* message, const char* function, const char* file, int line);

// The channel hash is accepted and not used.
void Util_DebugPrintW(uint32_t channel_hash, const char16_t* text);
void Util_DebugPrintA(uint32_t channel_hash, const char* text);
// Formats into a 1024-character buffer, then prints.
void Util_DebugPrintf(const char* format, FORMAT_ARGUMENT_LIST* arguments);
// The formatter's entry in its thinnest form.
void Util_FormatWithArgs(KZSTRINGBUFFER* pipe, const char* format, FORMAT_ARGUMENT_LIST* arguments);

#define KZ_WARNING(message) Util_WarningEntry((message), __func__, __FILE__, __LINE__)
#define KZ_ASSERT(condition, message)                                  \
  do {                                                                 \
    if (!(condition)) Util_AssertEntry((message), __func__, __FILE__, __LINE__); \
  } while (0)
