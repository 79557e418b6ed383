// The start and end of an intro pose group as the street game kinds ask
// them. At the start every entry's actors take the pose behaviour, each
// with his clip of the row's animation in the intro animation context (the
// single-actor animation for one actor, his channel of the multi-actor one
// for two or three), from the start time: a single pose at the entry's
// placement, a group's channels at their offsets from it turned by its
// heading. An entry whose animation is missing starts nobody. The end
// takes every actor of the group still posing out of the pose behaviour
// (its exit gives him his default control back) into his default state,
// so that play can start. Main thread only.
#pragma once
#include <cstdint>

struct INTRO_POSE_GROUP;

void CourtEval_StartPoseGroup(const INTRO_POSE_GROUP* group, float start_time);
void CourtEval_EndPoseGroup(const INTRO_POSE_GROUP* group);

// The pose code of a side's pose: the actors, in groups of the row's actor
// count (the last group may be short), walk to their spots and pose there
// (the pose walk, gameplay/reactions/special_states.h) with the row's
// animation in the intro context, a group clip's channels at their offsets.
// The groups stand side by side 243.84 cm apart along x around the spot of
// placement kind `argument` (GameType_GetPosePlacement), each facing its
// heading. A row whose animation is missing walks nobody.
struct INTRO_POSE_ROW;
void CourtEval_StartPoses(GAME_ACTOR* const* actors, int32_t count, const INTRO_POSE_ROW* row, int32_t argument);
