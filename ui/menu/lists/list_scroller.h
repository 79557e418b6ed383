// The list scroller of front-end lists that are not spreadsheets
// (carousels, album pages, draft boards): a row pitch, a visible length,
// an item count and a scroll offset eased toward its target. Seven 32-bit
// fields, owned by the screen that embeds it. Main thread only.
#pragma once
#include <cstdint>

struct LIST_SCROLLER {
  float view_length;
  float item_size;
  int32_t count;
  float offset;
  float target;
  float velocity;
  float rate;  // multiplies the frame time in the ease step

  void Clear();
  // Offset, target and velocity stay as they are.
  void Init(int32_t item_count, float view, float size, float ease_rate);
  void Stop();
  // 1 when the target changed; an index outside the items is ignored.
  int32_t ScrollTo(int32_t index);
  // The target clamped so the last page is full (negative for a list
  // shorter than its view), taken at once.
  void JumpTo(int32_t index);
  float PhaseInItem() const;
  int32_t FirstVisible() const;
  // One damped ease step; 1 on the frame the offset arrives.
  int32_t Update(float seconds);
};
static_assert(sizeof(LIST_SCROLLER) == 28, "seven 32-bit fields");

// The thumb of a bar of usable length span: its position and step length
// (one step per item scrolled, smooth within an item). round_page rounds
// the items per page half away from zero (the element bars do, the scene
// bars do not). A list with fewer items than a page has no steps: its
// thumb is the whole span at 0.
void ListScroller_PlaceThumb(const LIST_SCROLLER* scroller, float span, int32_t round_page, float* position,
                             float* step);
