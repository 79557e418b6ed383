// Process services in place of the Win32 process, environment and
// debugger-output calls.
#pragma once
#include <cstdint>

// Copies the variable's value into buffer (capacity in bytes, NUL included).
// Returns the value's length; 0 when it is not set. When the value does not
// fit, nothing is copied and the length needed (with the NUL) is returned.
uint32_t Platform_GetEnvironmentVariable(const char* name, char* buffer, uint32_t capacity);
// Sets the variable, or removes it when value is null. 1 on success.
int Platform_SetEnvironmentVariable(const char* name, const char* value);

// Debugger output: there is no debugger channel on Linux, so it goes to stderr.
void Platform_OutputDebugString(const char* text);
// 1 when stderr is a terminal (a person watching), 0 when it is piped or a file.
int Platform_IsErrorOutputTerminal();

// Bit i set when processor i may run this process.
int Platform_GetProcessAffinityMask(uint64_t* process_mask, uint64_t* system_mask);
int Platform_SetCurrentThreadAffinityMask(uint64_t mask);
uint32_t Platform_GetProcessorCount();
