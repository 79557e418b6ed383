/*
 * Eases a scroll offset towards a target chosen by item index and turns the offset into a bar
 * thumb. Init gives the sizes, ScrollTo or JumpTo sets the target, and repeated Update calls move
 * the offset there.
 */
#include "ui/menu/lists/list_scroller.h"

#include <algorithm>
#include <cmath>

namespace list_scroller_local {

constexpr float kDamping = 0.8f;

}  // namespace list_scroller_local

void LIST_SCROLLER::Clear() { *this = LIST_SCROLLER{}; }

void LIST_SCROLLER::Init(int32_t item_count, float view, float size, float ease_rate) {
  count = item_count;
  view_length = view;
  item_size = size;
  rate = ease_rate;
}

void LIST_SCROLLER::Stop() { offset = target = velocity = 0.0f; }

int32_t LIST_SCROLLER::ScrollTo(int32_t index) {
  if (index < 0 || index >= count) return 0;
  float p = static_cast<float>(index) * item_size;
  if (p <= offset) {
    target = p;
    return 1;
  }
  // Puts the item's end at the view's end: index 7 with items of 20 and a view of 100 gives 160 -
  // 100 = 60. A result below the offset means the item is already in full view, so the target goes
  // back to the offset.
  target = p + item_size - view_length;
  if (target < offset) {
    target = offset;
    return 0;
  }
  return 1;
}

void LIST_SCROLLER::JumpTo(int32_t index) {
  if (index < 0 || index >= count) return;
  target = std::min(static_cast<float>(index) * item_size, static_cast<float>(count) * item_size - view_length);
  offset = target;
}

float LIST_SCROLLER::PhaseInItem() const {
  int32_t size = static_cast<int32_t>(item_size);
  if (size == 0) return 0.0f;
  return static_cast<float>(static_cast<int32_t>(offset) % size);
}

int32_t LIST_SCROLLER::FirstVisible() const {
  return item_size != 0.0f ? static_cast<int32_t>(offset / item_size) : 0;
}

int32_t LIST_SCROLLER::Update(float seconds) {
  float s = rate * seconds;
  float d = target - offset;
  float v = velocity;
  // A cubic that starts at the current velocity and would reach the target at rest when s = 1.
  // From rest with d = 100, s = 0.5 moves it by 50.
  offset += v * s + (3 * d - 2 * v) * s * s + (v - 2 * d) * s * s * s;
  velocity = (v + 2 * (3 * d - 2 * v) * s + 3 * (v - 2 * d) * s * s) * list_scroller_local::kDamping;
  if (std::fabs(offset - target) < 1.0f && std::fabs(velocity) < 0.3f) {
    // A scroller already at rest also gets here, so the old velocity decides whether this is an
    // arrival.
    bool moving = v != 0.0f;
    offset = target;
    velocity = 0.0f;
    return moving ? 1 : 0;
  }
  return 0;
}

void ListScroller_PlaceThumb(const LIST_SCROLLER* scroller, float span, int32_t round_page, float* position,
                             float* step) {
  *position = 0.0f;
  *step = span;
  if (!scroller || scroller->item_size == 0.0f) return;
  float page = scroller->view_length / scroller->item_size;
  if (round_page) page = std::round(page);
  // Ten items at four a page have 10 - 4 + 1 = 7 positions, so a span of 70 gives steps of 10.
  float steps = static_cast<float>(scroller->count) - page + 1.0f;
  if (static_cast<float>(scroller->count) < page || !(steps > 0.0f)) return;
  *step = span / steps;
  float within = std::fmod(scroller->offset, scroller->item_size) / scroller->item_size;
  *position = within * *step + static_cast<float>(static_cast<int32_t>(scroller->offset / scroller->item_size)) * *step;
}
