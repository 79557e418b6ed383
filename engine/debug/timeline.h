// The thread timeline graph: rows of coloured segments, one row a thread,
// rebuilt every frame from the frame cycle's measurements. The rows are
// kept here; their boxes are drawn by the renderer (which the engine stands
// below) through a table it hands down, their names as debug text.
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

// What drawing the graph needs of the renderer: count flat boxes {x0, y0,
// x1, y1} in the back buffer's pixels (row 0 the top), each in its ARGB
// colour, drawn into the current frame in order. The table stays the
// caller's; without one the graph draws no boxes.
struct UTIL_TIMELINE_DRAW_SERVICES {
  void (*draw_boxes)(const float (*boxes)[4], const uint32_t* colours, uint32_t count);
};
void Util_SetTimelineDrawServices(const UTIL_TIMELINE_DRAW_SERVICES* services);  // null: none
const UTIL_TIMELINE_DRAW_SERVICES* Util_GetTimelineDrawServices();

// The graph's panel: rows of UTIL_TIMELINE_ROW_HEIGHT pixels from the top
// edge, names left, bars after the name column; settings[0] milliseconds
// span UTIL_TIMELINE_SPAN pixels.
constexpr float UTIL_TIMELINE_TOP = 232.0f, UTIL_TIMELINE_LEFT = 8.0f, UTIL_TIMELINE_ROW_HEIGHT = 16.0f,
                UTIL_TIMELINE_SPAN = 256.0f;
// Draws the graph into the current frame when it is enabled and has rows:
// each row's name, then its segments as boxes in their colours from the
// row's start; returns the boxes drawn.
uint32_t Util_TimelineDraw(UTIL_TIMELINE* graph);
