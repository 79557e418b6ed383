// The frame profiler: up to 32 named timers per frame, each split into up to
// 16 coloured sections. Timers are created anew each frame in the same order
// and keep their statistics (peak with hold, running sum) by position as
// long as the name stays the same. Main thread only.
//
// The overlay that draws the bars belongs to the renderer; until there is a
// display, drawing leaves no trace.
#pragma once
#include <cstdint>

constexpr int KZPROFILER_TIMER_COUNT = 32;
constexpr int KZPROFILER_SECTION_COUNT = 16;
constexpr int KZPROFILER_NAME_CHARS = 32;
constexpr int KZPROFILER_PEAK_HOLD_FRAMES = 120;
constexpr int KZPROFILER_TEXT_CHARS = 40;

enum KZPROFILER_TIMER_STATE : int32_t {
  KZPROFILER_TIMER_FREE = 0,
  KZPROFILER_TIMER_RUNNING = 1,
  KZPROFILER_TIMER_STOPPED = 2,
};

struct KZPROFILER_SECTION {
  uint64_t elapsed;
  uint32_t colour;  // alpha in the top byte
};

struct KZPROFILER_TIMER {
  int32_t state;
  char16_t name[KZPROFILER_NAME_CHARS];
  float tick_factor;
  uint64_t last_mark;
  KZPROFILER_SECTION sections[KZPROFILER_SECTION_COUNT];
  int32_t open_section;  // 1..16
  uint64_t peak;
  int32_t peak_hold;
  uint64_t sum;
  int32_t frames;
};

struct KZPROFILER {
  int32_t averaging;
  int32_t show_values;
  int32_t show_names;
  int32_t right_side;
  float bar_scale;
  float value_scale;
  int32_t margin_x;
  int32_t margin_y;
  int32_t created_this_frame;
  KZPROFILER_TIMER timers[KZPROFILER_TIMER_COUNT];
};

void Util_ProfilerInit(KZPROFILER* profiler);
void Util_ProfilerSetValueScale(KZPROFILER* profiler, float scale);
void Util_ProfilerBeginFrame(KZPROFILER* profiler);
// The slot's index, or -1 when 32 are in use this frame. The name is cut at
// 31 characters.
int Util_ProfilerCreateTimer(KZPROFILER* profiler, const char16_t* name, uint32_t colour, uint64_t start_time,
                             float tick_factor);
void Util_ProfilerMark(KZPROFILER* profiler, int index, uint32_t colour, uint64_t time);
void Util_ProfilerStop(KZPROFILER* profiler, int index, uint64_t time);
// The value the overlay shows for a timer: with averaging off the sum of
// this frame's fully opaque sections, with averaging on the running mean,
// times the tick factor and the value scale.
float Util_ProfilerTimerValue(const KZPROFILER* profiler, int index);
// The overlay's text for a timer: "%s %.3f" of the name (empty while names
// are hidden) and the value, cut to 40 characters; the name alone while
// values are hidden. Returns the length.
int32_t Util_ProfilerTimerText(const KZPROFILER* profiler, int index, char16_t* out, int32_t capacity);
void Util_DrawProfiler(KZPROFILER* profiler);
// Prepares the profiling overlay's view and timers at engine start.
void Util_StartProfiling();
