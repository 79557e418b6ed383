// The diagram preview of a set play: five markers walk the players' paths
// and a ball marker flies between them, driven by the steps' Decode and
// Apply on a private copy of the play-state block (no players, no Execute,
// no option decisions, no time-outs). Coordinates are the play's own frame
// (scales 1). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/plays/play_state.h"

constexpr float PLAY_PREVIEW_MARKER_SPEED = 500.0f;  // cm/s
constexpr float PLAY_PREVIEW_BALL_SPEED = 1500.0f;
constexpr int32_t PLAY_PREVIEW_SUB_STEPS = 16;       // points at 0, 1/15 .. 1 of a segment

struct SetPlayPreview {
  float markers[PLAY_SLOTS][4];
  float ball[4];
  int32_t holder;  // the marker holding the ball marker
  int32_t target;  // the marker the ball marker flies to; -1 none
  const PLAY_RECORD* data;
  PLAY_STATE block;  // its first-receiver word set
  int32_t word_index;
  float step_time;
  int32_t finished;
};

// Starts (or restarts) the diagram of the play: every entry and marker at
// its start spot, the ball marker on the handler's marker. A null play
// leaves the preview finished.
void Ball_StartSetPlayPreview(SetPlayPreview* preview, const PLAY_RECORD* data);
// One frame of the diagram.
void Ball_UpdateSetPlay(SetPlayPreview* preview, float dt);
// Moves the slot's marker along its entry's first path at 500 cm/s through
// the sixteen points of each segment (straight to the entry's target
// without points); 1 when the end is reached.
int32_t Ball_AdvancePreviewPosition(int32_t slot, SetPlayPreview* preview, float dt);
// The ball marker: on the holder's marker without a target, else toward the
// target's marker at 1500 cm/s, the target becoming the holder on arrival.
void Ball_AdvanceWaypointPreview(SetPlayPreview* preview, float dt);
