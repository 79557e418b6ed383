/*
 * Collects rows of timed segments and turns them into coloured boxes for a renderer-supplied
 * callback. A frame resets the graph, adds rows, appends segments to each and closes it, then
 * draws. Each row carries the colour of its unfinished segment until an end tick arrives. Only the
 * draw services pointer is shared between graphs.
 */
#include "engine/debug/timeline.h"

#include <algorithm>
#include <cstring>

#include "engine/diag/debug_text.h"
#include "engine/time/timer.h"

namespace timeline_local {
// Only the pointer is kept, so the table must outlive its registration.
const UTIL_TIMELINE_DRAW_SERVICES* services = nullptr;
}  // namespace timeline_local

void Util_TimelineInit(UTIL_TIMELINE* graph, float first, float second) {
  // Clearing the graph also leaves enabled at 0, and Util_TimelineDraw returns early until the
  // caller sets it.
  if (!graph) return;
  *graph = UTIL_TIMELINE{};
  graph->settings[0] = first;
  graph->settings[1] = second;
}

void Util_TimelineSetLayout(UTIL_TIMELINE* graph, int32_t layout) {
  if (graph) graph->layout = layout;
}

void Util_TimelineReset(UTIL_TIMELINE* graph) {
  // The slots are reused, so row pointers from before the reset will refer to new rows.
  if (graph) graph->row_count = 0;
}

UTIL_TIMELINE_ROW* Util_TimelineAddRow(UTIL_TIMELINE* graph, const char* name, uint64_t start, uint32_t colour) {
  if (!graph || graph->row_count >= UTIL_TIMELINE_MAX_ROWS) return nullptr;
  // The name is kept as a pointer and must stay valid until the graph is drawn.
  UTIL_TIMELINE_ROW* row = &graph->rows[graph->row_count++];
  *row = UTIL_TIMELINE_ROW{name, start, colour, 0, {}, 0};
  return row;
}

void Util_TimelineAddSegment(UTIL_TIMELINE_ROW* row, uint64_t end, uint32_t colour) {
  if (!row || row->closed) return;
  // A full row keeps its first segments and grows its last one.
  if (row->segment_count < UTIL_TIMELINE_MAX_SEGMENTS) {
    // The ending segment takes the colour set when it began. A red row given (100, green) and
    // closed at 250 is red from 0 to 100 and green from 100 to 250.
    row->segments[row->segment_count++] = UTIL_TIMELINE_SEGMENT{end, row->colour};
  } else {
    row->segments[UTIL_TIMELINE_MAX_SEGMENTS - 1].end = end;
  }
  row->colour = colour;
}

void Util_TimelineCloseRow(UTIL_TIMELINE_ROW* row, uint64_t end) {
  if (!row || row->closed) return;
  // Must come before closed is set, because Util_TimelineAddSegment ignores closed rows.
  Util_TimelineAddSegment(row, end, row->colour);
  row->closed = 1;
}

void Util_SetTimelineDrawServices(const UTIL_TIMELINE_DRAW_SERVICES* services) { timeline_local::services = services; }
const UTIL_TIMELINE_DRAW_SERVICES* Util_GetTimelineDrawServices() { return timeline_local::services; }

uint32_t Util_TimelineDraw(UTIL_TIMELINE* graph) {
  if (!graph || !graph->enabled || graph->row_count == 0) return 0;
  size_t widest = 0;
  for (uint32_t r = 0; r < graph->row_count; ++r)
    if (graph->rows[r].name) widest = std::max(widest, std::strlen(graph->rows[r].name));
  // Eight pixels a character plus one spare column: a longest name of 6 puts the bars at 64.
  const float bars = UTIL_TIMELINE_LEFT + 8.0f * static_cast<float>(widest + 1);
  // Ticks to pixels: settings[0] milliseconds across the span.
  const float ms = graph->settings[0] > 0.0f ? graph->settings[0] : 1.0f;
  const float frequency = Util_TimerFrequency ? static_cast<float>(Util_TimerFrequency) : 1000.0f;
  // With 16 ms across the span and 1,000,000 ticks a second this is 0.016, so 1000 ticks cover 16
  // pixels.
  const float scale = UTIL_TIMELINE_SPAN * 1000.0f / (ms * frequency);
  float boxes[UTIL_TIMELINE_MAX_ROWS * UTIL_TIMELINE_MAX_SEGMENTS][4];
  uint32_t colours[UTIL_TIMELINE_MAX_ROWS * UTIL_TIMELINE_MAX_SEGMENTS];
  uint32_t n = 0;
  for (uint32_t r = 0; r < graph->row_count; ++r) {
    const UTIL_TIMELINE_ROW& row = graph->rows[r];
    const float top = UTIL_TIMELINE_TOP + UTIL_TIMELINE_ROW_HEIGHT * static_cast<float>(r);
    if (row.name) Util_DrawDebugText(row.name, 0, UTIL_TIMELINE_LEFT, top, 0.0f, 0xFFC0C0C0u, nullptr, nullptr, 0, 0);
    uint64_t from = 0;
    for (uint32_t s = 0; s < row.segment_count; ++s) {
      // An end earlier than the previous one is pulled up to it, giving an empty segment that gets
      // no box.
      const uint64_t to = row.segments[s].end > from ? row.segments[s].end : from;
      if (to > from) {
        const float x0 = bars + static_cast<float>(from) * scale, x1 = bars + static_cast<float>(to) * scale;
        boxes[n][0] = x0;
        boxes[n][1] = top + 2.0f;
        // Short segments are widened to one pixel so that they remain visible.
        boxes[n][2] = x1 > x0 + 1.0f ? x1 : x0 + 1.0f;
        boxes[n][3] = top + UTIL_TIMELINE_ROW_HEIGHT - 2.0f;
        colours[n++] = row.segments[s].colour;
      }
      from = to;
    }
  }
  if (n && timeline_local::services && timeline_local::services->draw_boxes)
    timeline_local::services->draw_boxes(boxes, colours, n);
  return n;
}
