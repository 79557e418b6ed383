/*
 * Puts several screen-covering effects behind one interface, so a highlight reel can run them
 * without knowing which kind it holds. A queue function fills in a static instance and gives its
 * address to the reel as the current or next transition. Playback begins with Start; Update,
 * IsCovering and IsDone then follow its progress until End. Fade, bloom and player screen work
 * through the shared service table, while wipe and frame play overlay clips. The instances are
 * shared, so queueing into one again overwrites its settings.
 */
#include "presentation/replay/reel_transitions.h"

#include "presentation/replay/highlight_reel.h"

namespace reel_transitions_local {

REEL_TRANSITION_SERVICES services{};
HIGHLIGHT_WIPE wipe;
// The first is filled by Replay_QueueFade, the second by Replay_QueueFadeOut, so one can wait
// while the other runs.
HIGHLIGHT_FADE fades[2];
// Two, so that a bloom can be queued while the other is still running with its own timing.
HIGHLIGHT_BLOOM blooms[2];
HIGHLIGHT_FRAME frame;
HIGHLIGHT_PLAYER_SCREEN player_screen;

// Reduces a service's answer to 0 or 1; an empty entry counts as no.
int32_t Yes(int32_t (*f)()) { return f && f() ? 1 : 0; }
float Seconds(float (*f)()) { return f ? f() : 0.0f; }

// The queued transition becomes the next when the current one runs.
void Queue(HIGHLIGHT_REEL* reel, HIGHLIGHT_TRANSITION* t) {
  // There is one waiting place: a second transition queued during the same run replaces the first.
  // A current transition that is not active is replaced directly.
  if (reel->transition && reel->transition->IsActive()) reel->next_transition = t;
  else reel->transition = t;
}

bool CurrentActive(const HIGHLIGHT_REEL* reel) { return reel->transition && reel->transition->IsActive(); }

void SetGlow(int32_t on, float v1, float v2, float v3) {
  const float values[3] = {v1, v2, v3};
  if (services.Gfx_SetGlow) services.Gfx_SetGlow(on, values);
}

}  // namespace reel_transitions_local

namespace RTL = reel_transitions_local;

void Replay_SetReelTransitionServices(const REEL_TRANSITION_SERVICES* services) {
  // The table is copied, so the caller's struct need not live on, and later changes to it have no
  // effect here. Null empties every entry.
  RTL::services = services ? *services : REEL_TRANSITION_SERVICES{};
}
const REEL_TRANSITION_SERVICES& Replay_GetReelTransitionServices() { return RTL::services; }

// ------------------------------------------------------------------- wipe

void HIGHLIGHT_WIPE::Reset() {
  // The handle is borrowed: only the pointer is dropped, and the clip itself is left alone.
  animation = nullptr;
  active = 0;
}
// An active wipe without a clip counts as covering and done at once, so a reel waiting on it is
// not held up.
int32_t HIGHLIGHT_WIPE::IsCovering() { return active && (!animation || Player_IsOverlayClipCovering(animation)) ? 1 : 0; }
int32_t HIGHLIGHT_WIPE::IsDone() { return active && (!animation || Player_IsOverlayClipGone(animation)) ? 1 : 0; }
float HIGHLIGHT_WIPE::GetMiddleTime() { return animation ? Player_GetOverlayClipMiddleTime(animation) : 0.0f; }
float HIGHLIGHT_WIPE::GetTotalTime() { return animation ? Player_GetOverlayClipTotalTime(animation) : 0.0f; }
void HIGHLIGHT_WIPE::Start() {
  if (animation) Player_StartOverlayClip(animation);
  active = 1;
}

// ------------------------------------------------------------------- fade

void HIGHLIGHT_FADE::Reset() {
  colour = REEL_FADE_COLOUR;
  duration = REEL_FADE_SECONDS;
  hold = REEL_FADE_HOLD;
  active = 0;
}
int32_t HIGHLIGHT_FADE::IsCovering() { return active && RTL::Yes(RTL::services.Main_HasScreenFadeCovered) ? 1 : 0; }
// With no fade service set, an active fade reports done straight away.
int32_t HIGHLIGHT_FADE::IsDone() { return active && !RTL::Yes(RTL::services.Main_IsScreenFadeActive) ? 1 : 0; }
void HIGHLIGHT_FADE::Start() {
  // Out to the colour and back in, held covered for the hold.
  if (RTL::services.Main_StartScreenFade) RTL::services.Main_StartScreenFade(0, 2, colour, duration);
  // The hold lies on top of the fade time: with the defaults, 0.8 + 0.4 gives a total of 1.2
  // seconds.
  if (RTL::services.Main_SetScreenFadeHold) RTL::services.Main_SetScreenFadeHold(hold);
  if (RTL::services.Main_ClearScreenHold) RTL::services.Main_ClearScreenHold();
  active = 1;
}

// ------------------------------------------------------------------ bloom

void HIGHLIGHT_BLOOM::Reset() {
  // Clears the bookkeeping only. The renderer's glow is put back by End, which needs the saved
  // values, so End must come before this for a running bloom.
  elapsed = 0.0f;
  duration = REEL_FADE_SECONDS;
  saved_switch = 0;
  saved_value1 = saved_value2 = saved_value3 = 0.0f;
  carried = 0;
  active = 0;
}

void HIGHLIGHT_BLOOM::Start() {
  if (!carried) {
    int32_t on = 0;
    float values[3] = {};
    // Must be read before the glow is switched on below, or the saved switch would be 1 whatever
    // it was before. Without the service, the saved glow is off with zero values.
    if (RTL::services.Gfx_GetGlow) RTL::services.Gfx_GetGlow(&on, values);
    saved_switch = on;
    saved_value1 = values[0];
    saved_value2 = values[1];
    saved_value3 = values[2];
  }
  elapsed = 0.0f;
  // Begins from the saved values, so the first step of the ramp has no jump.
  RTL::SetGlow(1, saved_value1, saved_value2, saved_value3);
  if (RTL::services.Audio_PlayCue) RTL::services.Audio_PlayCue(REEL_BLOOM_CUE);
  active = 1;
}

void HIGHLIGHT_BLOOM::Update(float dt) {
  if (!active) return;
  elapsed += dt;
  // Up from 0 to 1 over the first half, back to 0 over the second.
  const float m = duration * 0.5f;
  // With a duration of 0.8, m is 0.4: elapsed 0.2 gives 0.5, 0.4 gives 1 and 0.6 gives 0.5 again.
  // A duration of zero or less gives 0 and avoids dividing by zero.
  const float t = m <= 0.0f ? 0.0f : elapsed < m ? elapsed / m : 1.0f - (elapsed - m) / m;
  // Moves towards -5 at the peak: a saved value of 1 is -2 when t is 0.5.
  const float v1 = saved_value1 + (-5.0f - saved_value1) * t;
  // The peak is at least 0.4 but never below the saved value: 0.2 rises to 0.4, while 0.6 stays at
  // 0.6 throughout.
  const float top = saved_value2 > 0.4f ? saved_value2 : 0.4f;
  const float v2 = saved_value2 + (top - saved_value2) * t;
  RTL::SetGlow(1, v1, v2, saved_value3);
}

void HIGHLIGHT_BLOOM::End() {
  // Restores the switch too, so a glow that was off goes off again. This has to happen before the
  // saved values are cleared.
  RTL::SetGlow(saved_switch, saved_value1, saved_value2, saved_value3);
  saved_switch = 0;
  saved_value1 = saved_value2 = saved_value3 = 0.0f;
  carried = 0;
  active = 0;
}

// ------------------------------------------------------------------ frame

int32_t HIGHLIGHT_FRAME::IsCovering() { return Player_IsOverlayClipCovering(&animation); }
float HIGHLIGHT_FRAME::GetMiddleTime() { return Player_GetOverlayClipMiddleTime(&animation); }
void HIGHLIGHT_FRAME::Update(float) {
  // The reel is told to draw into its target as soon as the clip covers the screen; this step sets
  // the flag and does not clear it.
  if (reel && IsCovering()) reel->render_to_target = 1;
}
void HIGHLIGHT_FRAME::Start() {
  Player_StartOverlayClip(&animation);
  active = 1;
}

// --------------------------------------------------------- player screen

void HIGHLIGHT_PLAYER_SCREEN::Reset() {
  subject = 0;
  player = nullptr;
  screen = 0;
  active = 0;
}
// This and IsDone pass on the service's answer without checking active, unlike the wipe, fade and
// bloom.
int32_t HIGHLIGHT_PLAYER_SCREEN::IsCovering() { return RTL::Yes(RTL::services.Overlay_IsPlayerScreenCovering); }
int32_t HIGHLIGHT_PLAYER_SCREEN::IsDone() { return RTL::Yes(RTL::services.Overlay_IsPlayerScreenDone); }
float HIGHLIGHT_PLAYER_SCREEN::GetMiddleTime() { return RTL::Seconds(RTL::services.Overlay_GetPlayerScreenMiddleTime); }
float HIGHLIGHT_PLAYER_SCREEN::GetTotalTime() { return RTL::Seconds(RTL::services.Overlay_GetPlayerScreenDisplayTime); }
void HIGHLIGHT_PLAYER_SCREEN::Update(float dt) {
  if (RTL::services.Overlay_UpdatePlayerScreen) RTL::services.Overlay_UpdatePlayerScreen(dt);
}
void HIGHLIGHT_PLAYER_SCREEN::Draw() {
  if (RTL::services.Overlay_MarkPlayerScreenDrawn) RTL::services.Overlay_MarkPlayerScreenDrawn();
}
void HIGHLIGHT_PLAYER_SCREEN::Start() {
  // A player takes precedence: the subject is passed as 0 whenever a player is set.
  if (RTL::services.Overlay_ShowPlayerScreen) RTL::services.Overlay_ShowPlayerScreen(screen, player, player ? 0 : subject);
  active = 1;
}
void HIGHLIGHT_PLAYER_SCREEN::End() {
  if (RTL::services.Overlay_ClosePlayerScreen) RTL::services.Overlay_ClosePlayerScreen();
}

// -------------------------------------------------------------- instances

HIGHLIGHT_WIPE& Replay_GetWipe() { return RTL::wipe; }
// Numbered from one: 2 picks the second instance, and any other value picks the first.
HIGHLIGHT_FADE& Replay_GetFade(int32_t which) { return RTL::fades[which == 2 ? 1 : 0]; }
HIGHLIGHT_BLOOM& Replay_GetBloom(int32_t which) { return RTL::blooms[which == 2 ? 1 : 0]; }
HIGHLIGHT_FRAME& Replay_GetFrameTransition() { return RTL::frame; }
HIGHLIGHT_PLAYER_SCREEN& Replay_GetPlayerScreen() { return RTL::player_screen; }

void Replay_ResetReelTransitions() {
  RTL::wipe.Reset();
  for (HIGHLIGHT_FADE& f : RTL::fades) f.Reset();
  for (HIGHLIGHT_BLOOM& b : RTL::blooms) b.Reset();
  RTL::frame.Reset();
  // The frame inherits the base Reset, which clears only active, so the reel pointer is dropped
  // separately. Its clip and binding stay as they are.
  RTL::frame.reel = nullptr;
  RTL::player_screen.Reset();
}

// ---------------------------------------------------------------- queueing

void Replay_QueueWipe(HIGHLIGHT_REEL* reel, OverlayClipHandle* animation) {
  if (!reel || !animation) return;
  RTL::wipe.animation = animation;
  // Cleared before queueing, because Queue looks at the flag: if this wipe is already the reel's
  // current transition, it stays current instead of becoming its own successor.
  RTL::wipe.active = 0;
  RTL::Queue(reel, &RTL::wipe);
}

void Replay_QueueFade(HIGHLIGHT_REEL* reel, uint32_t colour, float duration, float hold) {
  if (!reel) return;
  HIGHLIGHT_FADE& f = RTL::fades[0];
  // Only stored here; the screen fade receives these values when Start runs.
  f.colour = colour;
  f.duration = duration;
  f.hold = hold;
  RTL::Queue(reel, &f);
}

void Replay_QueueFadeOut(HIGHLIGHT_REEL* reel, uint32_t colour, float duration) {
  if (!reel) return;
  HIGHLIGHT_FADE& f = RTL::fades[1];
  f.colour = colour;
  f.duration = duration;
  f.hold = REEL_FADE_HOLD;
  RTL::Queue(reel, &f);
}

void Replay_QueueBloom(HIGHLIGHT_REEL* reel, float duration) {
  if (!reel) return;
  HIGHLIGHT_BLOOM* target = &RTL::blooms[0];
  if (RTL::CurrentActive(reel)) {
    // The running bloom keeps its instance; the other one carries its
    // saved glow on, so the glow restored at the end is the first one's.
    HIGHLIGHT_BLOOM* from = reel->transition == &RTL::blooms[0] ? &RTL::blooms[0] : &RTL::blooms[1];
    target = from == &RTL::blooms[0] ? &RTL::blooms[1] : &RTL::blooms[0];
    const HIGHLIGHT_BLOOM saved = *from;
    // Has to come before the copies, since it zeroes the saved glow and the carried flag.
    target->Reset();
    target->saved_switch = saved.saved_switch;
    target->saved_value1 = saved.saved_value1;
    target->saved_value2 = saved.saved_value2;
    target->saved_value3 = saved.saved_value3;
    target->carried = 1;
  } else {
    // Leaves carried at 0, so Start reads the glow from the renderer.
    target->Reset();
  }
  // Set after either Reset, which would put the default duration back.
  target->duration = duration;
  RTL::Queue(reel, target);
}

void Replay_QueueFrame(HIGHLIGHT_REEL* reel, uint32_t element) {
  if (!reel) return;
  HIGHLIGHT_FRAME& f = RTL::frame;
  Player_SetOverlayClip(&f.animation, element, 1.0f, 0, OVERLAY_CLIP_UNKNOWN_DURATION);
  // A missing service entry counts as not in a match.
  const int32_t in_match = Player_GetOverlayClipServices().is_match_updating && Player_GetOverlayClipServices().is_match_updating();
  f.binding = RTL::services.Overlay_CreateFrameElement ? RTL::services.Overlay_CreateFrameElement(element, in_match) : nullptr;
  // Update writes through this pointer, so the reel must stay valid until the frame is reset or
  // queued for another.
  f.reel = reel;
  RTL::Queue(reel, &f);
}

void Replay_QueuePlayerScreen(HIGHLIGHT_REEL* reel, int32_t screen, int32_t subject) {
  if (!reel) return;
  // Preparation happens at queue time, ahead of the Start that shows the screen.
  if (RTL::services.Overlay_PreparePlayerScreen) RTL::services.Overlay_PreparePlayerScreen(screen);
  HIGHLIGHT_PLAYER_SCREEN& p = RTL::player_screen;
  p.screen = screen;
  p.subject = subject;
  // Clears a player left by an earlier queueing, which would otherwise win over the subject in
  // Start.
  p.player = nullptr;
  RTL::Queue(reel, &p);
}

void Replay_QueuePlayerScreenFor(HIGHLIGHT_REEL* reel, int32_t screen, const PLAYERDATA* player) {
  if (!reel) return;
  if (RTL::services.Overlay_PreparePlayerScreen) RTL::services.Overlay_PreparePlayerScreen(screen);
  HIGHLIGHT_PLAYER_SCREEN& p = RTL::player_screen;
  p.screen = screen;
  // Only the pointer is kept, and it is passed on in Start, so the player must still exist by
  // then.
  p.player = player;
  p.subject = 0;
  RTL::Queue(reel, &p);
}
