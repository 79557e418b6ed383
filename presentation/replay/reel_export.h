// The reel's export and photo: the save and export dialog's results, the
// 30 s limit of a shared video, export playback and the per-frame export
// step that hands one preview frame to the highlight exporter for each
// 1/24 s x the speed in effect of reel time, and the photo's sub-states.
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;
struct MENU_PROCESS;

constexpr float REEL_VIDEO_LIMIT = 30.0f;
constexpr uint32_t REEL_TOO_LONG_TEXT = 0xD19B4999u;

// 1 when the reel may be shared as a video (played length within 30 s).
int32_t Replay_CanExportReelVideo();
// Tool 10: the save and export dialog for the user slot that pressed it
// (only the one that opened the session).
void Replay_SaveExportMenu(MENU_PROCESS* menu, int32_t user_slot);
// The on-screen keyboard's frame while the title and description are
// asked: the export keeps running; 1 while it does.
int32_t Replay_ExportProgressCallback(void* menu);
// The dialog's results 0..3 (save, video, TGA frames, JPEG frames).
void Replay_ApplySaveExportChoice(MENU_PROCESS* menu, int32_t result);
void Replay_StartVideoExport(MENU_PROCESS* menu);
void Replay_StartExportPlayback();
// Step 5 of the export step: the reel advanced by one export frame; 0 once
// its end is reached (the export is then asked to finish).
int32_t Replay_AdvanceExportFrame();
// Page 4's frame: pressed buttons as the menu reports them.
void Replay_ExportStep(MENU_PROCESS* menu, uint32_t pressed);
void Replay_HandExportFrame();
// The shared video's end: the export run under its progress dialog, then
// the media record made for the two teams and shared; 0 when aborted.
int32_t Replay_BeginVideoExport(MENU_PROCESS* menu, uint32_t home_team, uint32_t away_team);
// The progress dialog's step: playhead x 100 / reel length as percent, 0
// once the exporter has stopped.
int32_t Replay_ExportProgressBarCallback(int32_t* percent);
void Replay_CancelExport();
// The preview colour target the exporter reads (null without a device).
void Replay_SetPreviewTarget(GFX_TEXTURE* colour);
GFX_TEXTURE* Replay_GetPreviewTarget();
// The photo: started by the timeline's button, then each frame.
void Replay_StartPhoto();
void Replay_PhotoStep(MENU_PROCESS* menu, float frame_time, uint32_t pressed);
void Replay_EndPhoto();
