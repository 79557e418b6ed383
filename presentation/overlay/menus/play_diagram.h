// The playbook screens' play diagram: five dots and the ball walk the
// highlighted play's preview on a small court, waiting 0.5 s before it
// starts and holding 2 s after it ends before it starts again. Court points
// map into the diagram from the reference element's position R: (x, y, z)
// goes to (R.x - x, R.y - 100 + z) at depth R.z + 50 (x mirrored, z the
// diagram's vertical). The screen's elements are reached through
// PLAY_DIAGRAM_SERVICES. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/plays/set_play_preview.h"

constexpr float PLAY_DIAGRAM_START_DELAY = 0.5f;
constexpr float PLAY_DIAGRAM_END_HOLD = 2.0f;
constexpr uint32_t PLAY_DIAGRAM_DOTS[PLAY_SLOTS] = {0xBD309FF2u, 0x961DCC31u, 0xE11AFCA7u, 0xCA37AF64u, 0x06B9DF6Fu};
constexpr uint32_t PLAY_DIAGRAM_BALL = 0x7432485Bu;
constexpr uint32_t PLAY_DIAGRAM_REFERENCE = 0x3144EF5Bu;
constexpr uint32_t PLAY_DIAGRAM_DOT_PART = 0x68BF19CCu;
constexpr uint32_t PLAY_DIAGRAM_DOT_SUB_PART = 0x9363CAA8u;

struct PLAY_DIAGRAM_SERVICES {
  // The element's position; 0 when the screen's scene has no such element.
  int32_t (*element_position)(uint32_t element, float out[3]) = nullptr;
  // A uniform scale and a translation on the element's first part (part 0)
  // or on every sub-part of that name inside the named part.
  void (*pose_part)(uint32_t element, uint32_t part, uint32_t sub_part, float scale, const float translation[3]) = nullptr;
  void (*place_element)(uint32_t element, float x, float y, float depth) = nullptr;
  void (*show_diagram)(int32_t shown) = nullptr;
};
PLAY_DIAGRAM_SERVICES& Overlay_GetPlayDiagramServices();

struct OVERLAY_PLAY_DIAGRAM {
  uint32_t handle;           // the shown play; 0 none
  const PLAY_RECORD* play;   // null: hidden
  SetPlayPreview preview;
  float start_delay;
  float end_hold;
  float reference[3];        // R
  float dots[PLAY_SLOTS][3];  // diagram x, y, depth
  float ball[3];
};
const OVERLAY_PLAY_DIAGRAM* Overlay_GetPlayDiagram();

// Finds the elements, poses the dots (scale 5; their marks 3 at (-40, 27,
// 11)) and the ball (scale 2), clears the animation and takes R.
void Overlay_PlayDiagramSetup();
// The play of the handle ((index << 4) | 1) from its start, shown; a
// handle that names no play of the play data hides the diagram.
void Overlay_PlayDiagramShow(uint32_t handle);
void Overlay_PlayDiagramAnimate(float dt);
// A court point of the play's frame in diagram x and y.
void Overlay_MapPlayDiagramPoint(const float court[4], float out[2]);
