#include "engine/debug/timeline.h"

void Util_TimelineInit(UTIL_TIMELINE* graph, float first, float second) {
  if (!graph) return;
  *graph = UTIL_TIMELINE{};
  graph->settings[0] = first;
  graph->settings[1] = second;
}

void Util_TimelineSetLayout(UTIL_TIMELINE* graph, int32_t layout) {
  if (graph) graph->layout = layout;
}

void Util_TimelineReset(UTIL_TIMELINE* graph) {
  if (graph) graph->row_count = 0;
}

UTIL_TIMELINE_ROW* Util_TimelineAddRow(UTIL_TIMELINE* graph, const char* name, uint64_t start, uint32_t colour) {
  if (!graph || graph->row_count >= UTIL_TIMELINE_MAX_ROWS) return nullptr;
  UTIL_TIMELINE_ROW* row = &graph->rows[graph->row_count++];
  *row = UTIL_TIMELINE_ROW{name, start, colour, 0, {}, 0};
  return row;
}

void Util_TimelineAddSegment(UTIL_TIMELINE_ROW* row, uint64_t end, uint32_t colour) {
  if (!row || row->closed) return;
  // A full row keeps its first segments and grows its last one.
  if (row->segment_count < UTIL_TIMELINE_MAX_SEGMENTS) {
    row->segments[row->segment_count++] = UTIL_TIMELINE_SEGMENT{end, row->colour};
  } else {
    row->segments[UTIL_TIMELINE_MAX_SEGMENTS - 1].end = end;
  }
  row->colour = colour;
}

void Util_TimelineCloseRow(UTIL_TIMELINE_ROW* row, uint64_t end) {
  if (!row || row->closed) return;
  Util_TimelineAddSegment(row, end, row->colour);
  row->closed = 1;
}
