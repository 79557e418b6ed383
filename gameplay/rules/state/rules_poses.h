// The rules code's share of the pose pass: the poses of the coaches,
// second coaches, cheerleaders, ball boys and its own kind-13 actors, and
// the joint matrices of all actors. The rendering engine has no court-side
// model that takes a pose and no model that reads the matrices yet, so
// nothing is handed over. Main thread only.
#pragma once

void Rules_PoseCoaches();
void Rules_PoseSecondCoaches();
void Rules_PoseCheerleaders();
void Rules_PoseBallBoys();
void Rules_PoseKind13Actors();
void Rules_BuildActorMatrices();
