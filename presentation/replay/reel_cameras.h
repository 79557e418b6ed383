// Reel cameras: the choices 0..78 (the default camera, two subject-relative
// cameras, 28 broadcast and 48 preset cameras) and which are offered, camera
// events stored from and applied to the camera state, and the point the
// camera looks at. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t REEL_CAMERA_CHOICES = 79;
constexpr int32_t REEL_FOCUS_BALL = 6;  // the focus stage's subject kind of the ball
int32_t Replay_IsCameraChoiceAvailable(int32_t n);
// The offered choices in order; their count.
int32_t Replay_GetOfferedCameraChoices(int32_t* out, int32_t capacity);
uint32_t Replay_GetCameraChoiceText(int32_t n);
void Replay_SetDefaultCamera();
void Replay_ApplyCameraEvent(int32_t index, int32_t direction);
// The camera state on the active game camera: the position stage for the
// choice, the focus, the lens, the effects and a cut; then one update.
void Replay_ApplyReelCamera(int32_t cut);
// The focus stage on the ball (followed without a subject), else on the
// subject point or the fixed target.
void Replay_SetCameraFocus();
// Choices 1 and 2: the offset or point of where the game camera stands now
// becomes vector A, the focus and a 50 mm lens are set and the camera cuts.
void Replay_ApplyCameraChoice();
// The editing screen's camera each frame: a followed player's point, then
// the camera system's update at the picture's pace.
void Replay_StepReelCamera(float frame_time);
// The current clip's recorded ball a look-ahead on (kept within the clip),
// and its velocity; 0 (zero vectors) without an edited clip or a ball.
int32_t Replay_GetRecordedBall(float seconds_ahead, float position[4], float velocity[4]);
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
// The current clip's players handed to the free camera's controller, which
// moves it under the session's controller and may lock onto one of them.
constexpr int32_t REEL_CLIP_PLAYERS = 32;
void Replay_ShowClipPlayers(float frame_time);
void Replay_ChooseFreeCameraRow(int32_t row);
// A camera event at the playhead from the current state; its index or -1.
int32_t Replay_AddCameraEvent(int32_t choice, int32_t side, float lens);
