// The camera objects the program's start-up list builds before its run
// (shell/static_objects.cpp holds the one order); each is also built on
// its first use, so code run without the list finds it all the same.
#pragma once

// The two sets of four cameras.
void Camera_BuildCameraSets();
// The gameplay presets, each preset's live settings a copy of its defaults.
void Camera_BuildPresetTable();
// The site choice's scratch camera.
void Camera_BuildSiteCamera();
// The four auxiliary cameras, each after its slot's header.
void Camera_BuildAuxCameras();
// The director's scratch camera.
void Camera_BuildDirectorCamera();
