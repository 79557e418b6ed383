// The receiver's catch estimate that the catch states read; the pass plan
// writes it (gameplay/multianim/passes/pass_plan.h).
#pragma once

// The receiver's catch estimate: the point and its time word.
struct PASS_CATCH_ESTIMATE {
  float point[4];
  float time;
};
