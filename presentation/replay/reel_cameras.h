// Reel cameras: the choices 0..78 (the default camera, two subject-relative
// cameras, 28 broadcast and 48 preset cameras) and which are offered, camera
// events stored from and applied to the camera state, and the point the
// camera looks at. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t REEL_CAMERA_CHOICES = 79;
int32_t Replay_IsCameraChoiceAvailable(int32_t n);
// The offered choices in order; their count.
int32_t Replay_GetOfferedCameraChoices(int32_t* out, int32_t capacity);
uint32_t Replay_GetCameraChoiceText(int32_t n);
void Replay_SetDefaultCamera();
void Replay_ApplyCameraEvent(int32_t index, int32_t direction);
void Replay_ApplyReelCamera(int32_t cut);
// The camera picker's choice: a side picker for a two-sided broadcast
// camera, the free camera for the subject cameras, else an event.
void Replay_ChooseCamera(int32_t row);
// The point the camera looks at now, and its velocity (zero when none).
void Replay_GetCameraSubject(float target[4], float velocity[4]);
// The free camera: started with preset 0 (the camera tool) or 1 (the cut
// page) from the game camera's eye and target, under the bounds record the
// instant replay would choose; each frame's step; page 2's dialog rows
// (0 fixed point, 1 follow, 2 use this camera, 3 cancel).
void Replay_EnterFreeCamera(int32_t preset);
void Replay_FreeCameraStep(float frame_time);
void Replay_ChooseFreeCameraRow(int32_t row);
// A camera event at the playhead from the current state; its index or -1.
int32_t Replay_AddCameraEvent(int32_t choice, int32_t side, float lens);
