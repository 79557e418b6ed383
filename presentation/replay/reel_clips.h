// The reel's clips: streams of their own cut out of the working document's
// stream, laid back to back in the clip area in reel order, with the table
// of their sizes, lengths and reel starts. Cutting, appending (a later
// clip starts with a camera and an overlay event), adding from a saved
// replay, the cut page, deleting, trimming and the reel's played length.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct REPLAY_STREAM;
struct ReelClipEntry;

// "InPiBiCiDdBhEh" read as seven 16-bit ids, first character low.
constexpr int32_t REEL_CLIP_EXCLUDED_COUNT = 7;
extern const uint16_t REEL_CLIP_EXCLUDED_CHANNELS[REEL_CLIP_EXCLUDED_COUNT];

int32_t Replay_CutClip(void* target, float start, float end);
void Replay_AppendClip(int32_t size);
void Replay_StartAddClip(int32_t user_slot);
// The working document holds a chosen saved replay: cut it whole, or open
// the cut page when it does not fit.
void Replay_TakeLoadedReplayAsClip();
// The session's first clip: the buffers, the chosen replay read into the
// working area and fixed, its whole window cut (it must fit); 1 when made.
int32_t Replay_AddWholeReplayClip(int32_t save_index);
int32_t Replay_CutSpanAsClip(float in, float out);
// The cut page's frame: triggers (-1..1 speeds already read), buttons.
void Replay_CutPageStep(float frame_time, float forward, float backward, uint32_t pressed);
int32_t Replay_DeleteClip();
int32_t Replay_DeleteAtPlayhead();
int32_t Replay_BeginTrimClip();
int32_t Replay_TrimClip(float new_start, float new_end);
void Replay_FinishTrimClip(float new_start, float new_end);
ReelClipEntry* Replay_GetClipEntry(int32_t n);
void Replay_LayoutClipTimes();
float Replay_GetClipEndTime(int32_t n);
int32_t Replay_GetFreeClipMemory();
float Replay_GetReelOutputDuration();
