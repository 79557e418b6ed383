// The start of an intro pose group as the street game kinds ask it: every
// entry's actors take the pose behaviour at the entry's placement, each with
// his clip of the row's animation in the intro animation context (the
// single-actor animation for one actor, his entry of the multi-actor one for
// two or three), from the start time. An entry whose animation is missing
// starts nobody. Main thread only.
#pragma once
#include <cstdint>

struct INTRO_POSE_GROUP;

void CourtEval_StartPoseGroup(const INTRO_POSE_GROUP* group, float start_time);
