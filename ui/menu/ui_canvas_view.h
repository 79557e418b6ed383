// The UI canvas's view over a scope of 2-D drawing: the view in force when
// the scope opens is kept and set back when it closes (no view when there
// was none).
#pragma once
#include <cstdint>

#include "render/view/view.h"

struct UI_CANVAS_VIEW {
  UI_CANVAS_VIEW();
  ~UI_CANVAS_VIEW();
  UI_CANVAS_VIEW(const UI_CANVAS_VIEW&) = delete;
  UI_CANVAS_VIEW& operator=(const UI_CANVAS_VIEW&) = delete;

 private:
  alignas(16) GFX_VIEW kept_;
  int32_t had_ = 0;
};
