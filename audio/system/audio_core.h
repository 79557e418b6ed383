// The audio core's small helpers used across the audio code, and the two
// reverb buses it hands the voice layer. Main thread.
#pragma once
#include <cstdint>

// a + (the global generator's next word) mod (b - a + 1), unsigned.
int32_t Audio_RandomInt(int32_t a, int32_t b);
// a + r (b - a), r in [0, 1) from the global generator.
float Audio_RandomFloatInRange(float a, float b);
// (t1 - t0) as a signed tick count, in seconds.
float Audio_TickSpanToSeconds(uint64_t t1, uint64_t t0);
float Util_LengthSquared4(const float* v);
// Format into 256 characters and discard: the program has no trace output.
// The last text formatted on the calling thread stays readable.
void Audio_Trace(const char* format, ...);
void Audio_Trace2(const char* format, ...);
void Audio_Trace3(const char* format, ...);
const char* Audio_GetLastTrace();
// Whether the output is surround: never reported on this platform.
int32_t Audio_IsSurroundOutput();

// Appends two submix bus definitions, each with one reverb effect (mono
// and stereo); a reverb that cannot be made leaves its bus out. Called by
// the voice layer while it creates its buses.
void Audio_DefineReverbBuses();
