// The network library's log: one line per call, the caller's tag followed
// by each value, written to the debug output. The online log (coded events
// sent to the online service) is off while no online service exists, so
// nothing is reported there.
#pragma once
#include <cstdint>

struct TANGLER_LOG_VALUE {
  enum KIND : int32_t { INTEGER = 0, TEXT = 1 };
  KIND kind;
  int64_t integer;
  const char* text;
};

inline TANGLER_LOG_VALUE Tangler_LogInteger(int64_t value) { return {TANGLER_LOG_VALUE::INTEGER, value, nullptr}; }
inline TANGLER_LOG_VALUE Tangler_LogText(const char* text) { return {TANGLER_LOG_VALUE::TEXT, 0, text}; }

// "<tag>: <value> <value> ...\n"; integers in decimal, a null text as "(null)".
void Tangler_LogLine(const char* tag, const TANGLER_LOG_VALUE* values, int32_t count);
// Lines written since the process started.
uint32_t Tangler_GetLogLineCount();
// 1 when coded events go to the online log; 0 without an online service.
int32_t Tangler_IsOnlineLoggingOn();
// Reports a coded event to the online log when it is on.
void Tangler_ReportEvent(uint32_t code, uint32_t line, uint32_t first_hash, uint32_t second_hash);
