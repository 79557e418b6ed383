// The reel maker's preview and editing-screen geometry: the caption's size
// factor, the fade's alpha, the bars' positions and the cut marks' colour.
// Main thread only.
#pragma once
#include <cstdint>

// The caption's size factor now (0 when not drawn).
float Replay_GetCaptionSize(float total, float remaining, int32_t configuring);
// The fade rectangle's alpha 0..255 (0 outside 0 < remaining < total).
int32_t Replay_GetFadeAlpha(float total, float remaining);
// The fade as drawn over the preview this frame: colour with alpha, or 0.
uint32_t Replay_GetPreviewFadeColour();
// x of the playhead and of an event marker on the 324-unit bar.
float Replay_GetPlayheadX(float position, float length);
float Replay_GetEventMarkerX(float time, float clip_start, float clip_length);
// A memory-bar segment's width for a clip of size bytes.
float Replay_GetClipSegmentWidth(int32_t size, int32_t buffer_size);
// The cut page's span colour (packed ARGB): yellow while unfinished, red
// shorter than 1 s or too large, green when it fits.
uint32_t Replay_GetCutSpanColour(float in, float out, int32_t out_set, int32_t fits);

// The editing screen's element callbacks' answers.
// The kind name shown after a jump: the selected event's kind, else entry
// 10 at the reel's start, 11 at its end, 0 otherwise.
uint32_t Replay_GetEventKindHelp();
// The grid cell lit for a tool (1, 2, 8, 6, 4, 5, 9, 3, 7, 10, 11).
int32_t Replay_UpdateGridItemHighlight(int32_t tool);
uint32_t Replay_UpdatePlayPauseText();
// The tool-name line's alpha for the layout's alpha a and the help fade
// timer t, and whether it shows the kind name (1) or the tool name (0).
int32_t Replay_UpdateToolHelpText(int32_t layout_alpha, float t, int32_t* shows_kind);
