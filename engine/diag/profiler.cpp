/*
 * Measures named stretches of a frame in ticks and turns them into a number or a line of text.
 * Each frame runs begin, create, optional marks and stop, with the index from creation linking the
 * calls. Create and mark open sections, while stop closes the last one and folds the total into
 * the peak and the running mean.
 */
#include "engine/diag/profiler.h"

#include "engine/text/format.h"
#include "engine/time/timer.h"

namespace profiler_local {

bool SameName(const char16_t* a, const char16_t* b) {
  for (int i = 0; i < KZPROFILER_NAME_CHARS; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

// Both the -1 of a full frame and a timer already stopped fail here, so callers may pass the index
// on unchecked.
bool ValidRunning(const KZPROFILER* p, int index) {
  return index >= 0 && index < KZPROFILER_TIMER_COUNT && p->timers[index].state == KZPROFILER_TIMER_RUNNING;
}

}  // namespace profiler_local

void Util_ProfilerInit(KZPROFILER* profiler) {
  *profiler = KZPROFILER{};
  profiler->averaging = 0;
  profiler->show_values = 1;
  profiler->show_names = 1;
  profiler->right_side = 0;
  profiler->bar_scale = 120.0f;
  profiler->value_scale = 100.0f;
  profiler->margin_x = 10;
  profiler->margin_y = 10;
}

void Util_ProfilerSetValueScale(KZPROFILER* profiler, float scale) { profiler->value_scale = scale; }

void Util_ProfilerBeginFrame(KZPROFILER* profiler) {
  // Names and statistics stay in the slots, because creation compares the old name to decide
  // whether to keep them.
  for (KZPROFILER_TIMER& t : profiler->timers) t.state = KZPROFILER_TIMER_FREE;
  profiler->created_this_frame = 0;
}

int Util_ProfilerCreateTimer(KZPROFILER* profiler, const char16_t* name, uint32_t colour, uint64_t start_time,
                             float tick_factor) {
  if (profiler->created_this_frame >= KZPROFILER_TIMER_COUNT) return -1;
  int index = profiler->created_this_frame++;
  KZPROFILER_TIMER& t = profiler->timers[index];
  t.state = KZPROFILER_TIMER_RUNNING;
  for (KZPROFILER_SECTION& s : t.sections) s = {0, 0};
  t.open_section = 1;
  t.sections[0].colour = colour;
  t.last_mark = start_time;
  t.tick_factor = tick_factor;

  // The buffer starts zeroed and the copy stops at 31 characters, so a terminator remains; a null
  // name counts as empty.
  char16_t cut[KZPROFILER_NAME_CHARS] = {};
  for (int i = 0; name && i < KZPROFILER_NAME_CHARS - 1 && name[i]; ++i) cut[i] = name[i];
  // The cut name is compared, since a longer one would never equal the stored text and would lose
  // its statistics each frame.
  if (!profiler_local::SameName(cut, t.name)) {
    t.peak = 0;
    t.peak_hold = 0;
    t.sum = 0;
    t.frames = 0;
  }
  for (int i = 0; i < KZPROFILER_NAME_CHARS; ++i) t.name[i] = cut[i];
  return index;
}

void Util_ProfilerMark(KZPROFILER* profiler, int index, uint32_t colour, uint64_t time) {
  if (!profiler_local::ValidRunning(profiler, index)) return;
  KZPROFILER_TIMER& t = profiler->timers[index];
  // With all 16 sections open the mark is dropped and last_mark stays, so the last section runs on
  // until the stop.
  if (t.open_section >= KZPROFILER_SECTION_COUNT) return;
  // A start at 100, a mark at 150 and a stop at 180 give sections of 50 and 30 ticks.
  t.sections[t.open_section - 1].elapsed = time - t.last_mark;
  t.sections[t.open_section].colour = colour;
  ++t.open_section;
  t.last_mark = time;
}

void Util_ProfilerStop(KZPROFILER* profiler, int index, uint64_t time) {
  if (!profiler_local::ValidRunning(profiler, index)) return;
  KZPROFILER_TIMER& t = profiler->timers[index];
  t.sections[t.open_section - 1].elapsed = time - t.last_mark;
  t.state = KZPROFILER_TIMER_STOPPED;

  uint64_t total = 0;
  for (int i = 0; i < t.open_section; ++i) total += t.sections[i].elapsed;
  if (total > Util_SecondsToTicks(3.0f)) total = 0;  // an outlier, e.g. a stall in a debugger
  // A higher total skips the decrement and restarts the hold; otherwise the 120th stop in a row
  // without one replaces the peak with its own total, even a lower one.
  if (total > t.peak || --t.peak_hold <= 0) {
    t.peak = total;
    t.peak_hold = KZPROFILER_PEAK_HOLD_FRAMES;
  }
  // Zero totals, discarded outliers among them, stay out of the mean.
  if (profiler->averaging && total != 0) {
    t.sum += total;
    ++t.frames;
  }
}

float Util_ProfilerTimerValue(const KZPROFILER* profiler, int index) {
  if (index < 0 || index >= KZPROFILER_TIMER_COUNT) return 0.0f;
  const KZPROFILER_TIMER& t = profiler->timers[index];
  double ticks = 0.0;
  if (profiler->averaging) {
    ticks = t.frames ? static_cast<double>(t.sum) / t.frames : 0.0;
  } else {
    uint64_t opaque = 0;
    // Of 50 opaque and 30 translucent ticks 50 remain; with a tick factor of 0.01 and a value
    // scale of 100 the result is 50.
    for (int i = 0; i < t.open_section && i < KZPROFILER_SECTION_COUNT; ++i) {
      if ((t.sections[i].colour >> 24) == 0xFF) opaque += t.sections[i].elapsed;
    }
    ticks = static_cast<double>(opaque);
  }
  return static_cast<float>(ticks * t.tick_factor * profiler->value_scale);
}

int32_t Util_ProfilerTimerText(const KZPROFILER* profiler, int index, char16_t* out, int32_t capacity) {
  if (!out || capacity <= 0) return 0;
  out[0] = 0;
  if (index < 0 || index >= KZPROFILER_TIMER_COUNT) return 0;
  const char16_t* name = profiler->timers[index].name;
  int32_t limit = capacity < KZPROFILER_TEXT_CHARS + 1 ? capacity : KZPROFILER_TEXT_CHARS + 1;
  if (!profiler->show_values) return Util_Format(out, limit, u"%s", name);
  const char16_t* shown = profiler->show_names ? name : u"";
  return Util_Format(out, limit, u"%s %.3f", shown, Util_ProfilerTimerValue(profiler, index));
}

// The frame end would draw the graphics module's record while its overlay is
// on, but the module keeps neither that record nor a switch for it, and the
// bars' and columns' sizes are not fixed: nothing draws the overlay.
void Util_DrawProfiler(KZPROFILER* profiler) { (void)profiler; }

// Its view and timers would be the graphics module's record's, which the
// module does not keep: nothing to prepare.
void Util_StartProfiling() {}
