/*
 * Each step of the pose pass here has an empty body.
 */
#include "gameplay/rules/state/rules_poses.h"

void Rules_PoseCoaches() {}
void Rules_PoseSecondCoaches() {}
void Rules_PoseCheerleaders() {}
void Rules_PoseBallBoys() {}
void Rules_PoseKind13Actors() {}
void Rules_BuildActorMatrices() {}
