// The per-frame hooks the gameplay step calls for the contests and for the
// career, where the user always controls the career player: with him on
// the bench nobody is user-controlled and the game camera shows camera 25
// until he comes back. The camera, the overlay's off-court flag, the user
// indicators and the ordinary user-control step come through the table the
// shell fills; a null entry does nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct GAMETYPE_CAREER_SERVICES {
  void (*Camera_UseCamera25)();
  void (*Camera_RestoreCamera)();
  void (*Overlay_SetCareerOffCourt)(int32_t flag);
  void (*Presentation_RefreshUserIndicators)();
  // The ordinary user-control step, outside the career's control.
  void (*CourtEval_StepUserControl)();
};
void GameType_SetCareerServices(const GAMETYPE_CAREER_SERVICES* services);
const GAMETYPE_CAREER_SERVICES& GameType_GetCareerServices();

// The dunk-contest update, the three-point-contest update, the career
// control, then the coaching boosts' countdown.
void GameType_StepContests(float frame_time);

// In league mode 3 with the career option on (or the drill option on with
// drill flag 0x100): the career player's actor gets the first present user
// of his side; without him on the court every user is released, camera 25
// shows and the overlay's off-court flag is set. Otherwise the ordinary
// user-control step.
void GameType_UpdateCareerControl();
