/*
 * Runs the action replay's start, showing and end on top of the highlight reel. Start hands the
 * reel to the store and makes it current; the enter hook holds the capture and switches camera and
 * menu to the replay, and the end hook undoes this. Engine calls go through the reel services
 * table, whose entries may be empty.
 */
#include "presentation/replay/director_action_replay.h"

#include "camera/director/director.h"
#include "presentation/replay/reel_transitions.h"
#include "presentation/replay/replay_stream.h"

namespace director_action_replay_local {

VIRTUAL_DIRECTOR_ACTION_REPLAY instance;
ACTION_REPLAY* current = nullptr;

void Run(void (*f)()) {
  if (f) f();
}
// An empty entry answers 0, so a missing query counts as "no".
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

}  // namespace director_action_replay_local

namespace DARL = director_action_replay_local;

// Row i holds order i + 1. The nine action rows and two own rows match the overrides of the two
// classes, so a changed override needs its row changed by hand.
const REPLAY_REEL_SLOT VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[REPLAY_REEL_SLOTS] = {
    {1, REPLAY_SLOT_REEL},    {2, REPLAY_SLOT_REEL},    {3, REPLAY_SLOT_REEL},    {4, REPLAY_SLOT_ACTION},
    {5, REPLAY_SLOT_REEL},    {6, REPLAY_SLOT_ACTION},  {7, REPLAY_SLOT_REEL},    {8, REPLAY_SLOT_REEL},
    {9, REPLAY_SLOT_REEL},    {10, REPLAY_SLOT_REEL},   {11, REPLAY_SLOT_REEL},   {12, REPLAY_SLOT_ACTION},
    {13, REPLAY_SLOT_ACTION}, {14, REPLAY_SLOT_ACTION}, {15, REPLAY_SLOT_ACTION}, {16, REPLAY_SLOT_ACTION},
    {17, REPLAY_SLOT_ACTION}, {18, REPLAY_SLOT_REEL},   {19, REPLAY_SLOT_REEL},   {20, REPLAY_SLOT_REEL},
    {21, REPLAY_SLOT_REEL},   {22, REPLAY_SLOT_ACTION}, {23, REPLAY_SLOT_REEL},   {24, REPLAY_SLOT_REEL},
    {25, REPLAY_SLOT_REEL},   {26, REPLAY_SLOT_OWN},    {27, REPLAY_SLOT_OWN},    {28, REPLAY_SLOT_REEL},
    {29, REPLAY_SLOT_REEL},   {30, REPLAY_SLOT_REEL},   {31, REPLAY_SLOT_REEL},   {32, REPLAY_SLOT_REEL},
    {33, REPLAY_SLOT_REEL},   {34, REPLAY_SLOT_REEL},
};

void ACTION_REPLAY::OnEnterReplay() {
  HoldCapture();
  const REPLAY_REEL_SERVICES& s = Replay_GetReelServices();
  DARL::Run(s.Camera_EnterReplay);
  DARL::Run(s.Main_PushReplayMenu);
  // Remembers whether a push really happened, so the end hook never pops a menu this reel did not
  // push.
  menu_pushed = s.Main_PushReplayMenu ? 1 : 0;
}

void ACTION_REPLAY::OnReelEnd() {
  const REPLAY_REEL_SERVICES& s = Replay_GetReelServices();
  // While either query answers yes the menu stays and menu_pushed remains set.
  if (menu_pushed && !DARL::Ask(s.Main_IsRestoringState) && !DARL::Ask(s.FrontEndPage_KeepsReplayMenus)) {
    DARL::Run(s.Main_PopReplayMenu);
    menu_pushed = 0;
  }
  render_to_target = 0;
  DARL::Run(s.Camera_LeaveReplay);
  HIGHLIGHT_FRAME& frame = Replay_GetFrameTransition();
  if (frame.IsActive()) {
    frame.End();
    frame.Reset();
    // The frame transition is shared, so the reel drops its pointers to it; other transitions
    // stay.
    if (transition == &frame) transition = nullptr;
    if (next_transition == &frame) next_transition = nullptr;
  }
  ReleaseCapture(0);
}

float ACTION_REPLAY::GetClipEnd() { return stream ? Replay_GetWindowLength(stream) : 0.0f; }

void ACTION_REPLAY::OnLastClip() {
  const REPLAY_REEL_SERVICES& s = Replay_GetReelServices();
  if (s.Presentation_ChooseReelTransition) s.Presentation_ChooseReelTransition(this, 3);
}

int32_t ACTION_REPLAY::Start() {
  if (active) return 0;
  Replay_StartReelAtStore(this);
  DARL::current = this;
  return 0;
}

void ACTION_REPLAY::Stop() {
  // Stopping a reel that is not current leaves the current one named.
  if (DARL::current == this) DARL::current = nullptr;
  HIGHLIGHT_REEL::Stop();
}

int32_t VIRTUAL_DIRECTOR_ACTION_REPLAY::Start() {
  ACTION_REPLAY::Start();
  Camera_GetDirector().director_reel = this;
  return 0;
}

void VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop() {
  Camera_GetDirector().director_reel = nullptr;
  ACTION_REPLAY::Stop();
}

VIRTUAL_DIRECTOR_ACTION_REPLAY* Replay_GetDirectorActionReplay() { return &DARL::instance; }
ACTION_REPLAY* Replay_GetCurrentActionReplay() { return DARL::current; }

void Replay_ResetReel(ACTION_REPLAY* reel) {
  // The qualified call bypasses the virtual override, so the camera's director_reel is left as it
  // was.
  if (reel) reel->ACTION_REPLAY::Start();
}
