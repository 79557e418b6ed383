// The thread timeline graph: rows of coloured segments, one row a thread,
// rebuilt every frame from the frame cycle's measurements. The rows are
// kept here; drawing them is the debug display's.
#pragma once
#include <cstdint>

constexpr uint32_t UTIL_TIMELINE_MAX_ROWS = 8;
constexpr uint32_t UTIL_TIMELINE_MAX_SEGMENTS = 16;

struct UTIL_TIMELINE_SEGMENT {
  uint64_t end;  // ticks from the row's start
  uint32_t colour;
};

struct UTIL_TIMELINE_ROW {
  const char* name;
  uint64_t start;
  uint32_t colour;  // of the segment being built
  uint32_t segment_count;
  UTIL_TIMELINE_SEGMENT segments[UTIL_TIMELINE_MAX_SEGMENTS];
  int32_t closed;
};

struct UTIL_TIMELINE {
  float settings[2];  // the scale and its second setting
  int32_t layout;
  int32_t enabled;
  uint32_t row_count;
  UTIL_TIMELINE_ROW rows[UTIL_TIMELINE_MAX_ROWS];
};

void Util_TimelineInit(UTIL_TIMELINE* graph, float first, float second);
void Util_TimelineSetLayout(UTIL_TIMELINE* graph, int32_t layout);
void Util_TimelineReset(UTIL_TIMELINE* graph);
// A new row starting at `start` in a colour; null when the graph is full.
UTIL_TIMELINE_ROW* Util_TimelineAddRow(UTIL_TIMELINE* graph, const char* name, uint64_t start, uint32_t colour);
// Ends the current segment at `end` and starts the next in `colour`.
void Util_TimelineAddSegment(UTIL_TIMELINE_ROW* row, uint64_t end, uint32_t colour);
// Ends the last segment at `end`.
void Util_TimelineCloseRow(UTIL_TIMELINE_ROW* row, uint64_t end);
