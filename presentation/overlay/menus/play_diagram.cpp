/*
 * Loops the preview of one play, kept in a single shared record, and hands every new position to
 * the screen through optional callbacks. Setup clears that record and reads the reference
 * position, so it has to run before a play is shown. Showing a play restarts the preview and
 * places the elements once; each animate call then moves time on and places them again.
 */
#include "presentation/overlay/menus/play_diagram.h"

#include "gameplay/ball/plays/play_table.h"

namespace play_diagram_local {
PLAY_DIAGRAM_SERVICES services;
OVERLAY_PLAY_DIAGRAM diagram = {};

// Needs a non-null play, which both callers check. Reloading both timers makes every repeat wait
// through the start delay again.
void Restart() {
  Ball_StartSetPlayPreview(&diagram.preview, diagram.play);
  diagram.start_delay = PLAY_DIAGRAM_START_DELAY;
  diagram.end_hold = PLAY_DIAGRAM_END_HOLD;
}

void Place() {
  OVERLAY_PLAY_DIAGRAM& d = diagram;
  const float depth = d.reference[2] + 50.0f;
  for (int32_t n = 0; n < PLAY_SLOTS; ++n) {
    float at[2];
    Overlay_MapPlayDiagramPoint(d.preview.markers[n], at);
    d.dots[n][0] = at[0];
    d.dots[n][1] = at[1];
    // Each dot gets its own depth: with R.z = 0 they lie at 50, 54, 58, 62 and 66, and the ball at
    // 76.
    d.dots[n][2] = depth + 4.0f * static_cast<float>(n);
    if (services.place_element) services.place_element(PLAY_DIAGRAM_DOTS[n], at[0], at[1], d.dots[n][2]);
  }
  float at[2];
  Overlay_MapPlayDiagramPoint(d.preview.ball, at);
  d.ball[0] = at[0] + 5.0f;
  d.ball[1] = at[1] + 17.0f;
  d.ball[2] = d.dots[PLAY_SLOTS - 1][2] + 10.0f;
  if (services.place_element) services.place_element(PLAY_DIAGRAM_BALL, d.ball[0], d.ball[1], d.ball[2]);
}
}  // namespace play_diagram_local

namespace PDGL = play_diagram_local;

PLAY_DIAGRAM_SERVICES& Overlay_GetPlayDiagramServices() { return PDGL::services; }
const OVERLAY_PLAY_DIAGRAM* Overlay_GetPlayDiagram() { return &PDGL::diagram; }

void Overlay_MapPlayDiagramPoint(const float court[4], float out[2]) {
  const float* r = PDGL::diagram.reference;
  out[0] = r[0] - court[0];
  out[1] = r[1] - 100.0f + court[2];
}

void Overlay_PlayDiagramSetup() {
  PDGL::diagram = OVERLAY_PLAY_DIAGRAM{};
  const PLAY_DIAGRAM_SERVICES& s = PDGL::services;
  if (s.pose_part) {
    const float none[3] = {0.0f, 0.0f, 0.0f}, mark[3] = {-40.0f, 27.0f, 11.0f};
    for (uint32_t dot : PLAY_DIAGRAM_DOTS) {
      s.pose_part(dot, 0, 0, 5.0f, none);
      s.pose_part(dot, PLAY_DIAGRAM_DOT_PART, PLAY_DIAGRAM_DOT_SUB_PART, 3.0f, mark);
    }
    s.pose_part(PLAY_DIAGRAM_BALL, 0, 0, 2.0f, none);
  }
  // A failed lookup zeroes R, whatever the callback left in it.
  if (s.element_position && !s.element_position(PLAY_DIAGRAM_REFERENCE, PDGL::diagram.reference))
    for (float& c : PDGL::diagram.reference) c = 0.0f;
}

void Overlay_PlayDiagramShow(uint32_t handle) {
  OVERLAY_PLAY_DIAGRAM& d = PDGL::diagram;
  d.handle = handle;
  d.play = Ball_PlayHandleKind(handle) == PLAY_HANDLE_DATA ? Ball_GetPlayRecord(Ball_PlayHandleIndex(handle)) : nullptr;
  if (d.play) PDGL::Restart();
  if (PDGL::services.show_diagram) PDGL::services.show_diagram(d.play ? 1 : 0);
  if (d.play) PDGL::Place();
}

void Overlay_PlayDiagramAnimate(float dt) {
  OVERLAY_PLAY_DIAGRAM& d = PDGL::diagram;
  if (!d.play) return;
  // Time left over from the delay is dropped: with 0.1 s remaining and dt 0.3, the preview first
  // advances on the next call.
  if (d.start_delay > 0.0f) {
    d.start_delay -= dt;
    if (d.start_delay < 0.0f) d.start_delay = 0.0f;
  } else if (d.preview.finished) {
    d.end_hold -= dt;
    if (d.end_hold <= 0.0f) PDGL::Restart();
  } else {
    Ball_UpdateSetPlay(&d.preview, dt);
  }
  PDGL::Place();
}
