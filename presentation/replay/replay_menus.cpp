/*
 * Runs the splash, the scrolling reel carousel, the timed intro reel and the player-highlight
 * picker. Each screen keeps its state at file level; entering or starting it resets that state,
 * and later input and update calls change it in place. Only the carousel's last choice is carried
 * across resets, so the menu can reopen on it. Sound, menus, reels and teams are reached through a
 * replaceable service table whose entries may be empty, so each is tested before it is called. In
 * the carousel, move and focus calls pick a target reel and a direction, and Replay_ScrollDvdMenu
 * then carries the position there over the elapsed time.
 */
#include "presentation/replay/replay_menus.h"

namespace replay_menus_local {

REPLAY_MENU_SERVICES g_services{};
REPLAY_CAROUSEL g_carousel{};
REPLAY_INTRO g_intro{};
int32_t g_splash_done = 0;

const REPLAY_MENU_SERVICES& S() { return g_services; }
void Sound(uint32_t sound) {
  if (S().Ui_PlaySound) S().Ui_PlaySound(sound);
}
// An empty entry answers 0 here. Callers that need another default test the entry themselves: the
// splash update takes a missing sequence as complete, and the intro update takes a missing reel
// check as still current.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
void Run(void (*f)()) {
  if (f) f();
}

constexpr int32_t kDvdReelCategory = 84;
constexpr int32_t kIntroReelCategory = 72;
constexpr uint32_t kDvdStreamModeFour = 0x1406e0dfu;
constexpr uint32_t kDvdStream = 0x4d8278afu;
constexpr uint32_t kIntroStream = 0xd9e9482du;
constexpr uint32_t kIntroStartSound = 0x788afdedu;
constexpr uint32_t kIntroClipSound = 0xb0c6c3c0u;
// The speech lines of each intro step, four a step, ended by 0. The lines
// live in the speech data; these are their name hashes.
constexpr uint32_t kIntroLines[4][4] = {
    {0x5a1c0e01u, 0x5a1c0e02u, 0, 0},
    {0x5a1c0e11u, 0x5a1c0e12u, 0x5a1c0e13u, 0},
    {0x5a1c0e21u, 0x5a1c0e22u, 0, 0},
    {0x5a1c0e31u, 0, 0, 0},
};

// scroll_state is 0 while the position falls, 1 at rest and 2 while it rises. Going from reel 3 to
// reel 1 gives 0, from 1 to 3 gives 2.
void StartScroll(int32_t from, int32_t to) {
  g_carousel.scroll_state = to < from ? 0 : 2;
  Sound(REPLAY_MENU_SOUND_MOVE);
}

// Speaks one row of kIntroLines, stopping at its first 0, then advances narration so the next call
// takes the next row. Once the fourth row is spoken narration is 4, and the range check makes
// further calls do nothing.
void SpeakNarration() {
  REPLAY_INTRO& i = g_intro;
  if (i.narration < 0 || i.narration > 3) return;
  for (uint32_t line : kIntroLines[i.narration]) {
    if (!line) break;
    if (S().Audio_SpeakLine) S().Audio_SpeakLine(line);
  }
  ++i.narration;
}

}  // namespace replay_menus_local

namespace RML = replay_menus_local;

const float REPLAY_CAROUSEL_POSITIONS[REPLAY_CAROUSEL_REELS] = {0.0833333f, 0.4166667f, 0.75f, 1.0833333f, 1.4166667f};
const uint32_t REPLAY_CAROUSEL_ELEMENTS[REPLAY_CAROUSEL_REELS][2] = {
    {0x2f1b8e41u, 0x8c0f3a12u}, {0x2f1b8e42u, 0x8c0f3a13u}, {0x2f1b8e43u, 0x8c0f3a14u},
    {0x2f1b8e44u, 0x8c0f3a15u}, {0x2f1b8e45u, 0x8c0f3a16u},
};

// The table is copied, so the caller's struct need not outlive the call; null empties every entry.
void Replay_SetMenuServices(const REPLAY_MENU_SERVICES* services) {
  RML::g_services = services ? *services : REPLAY_MENU_SERVICES{};
}
const REPLAY_MENU_SERVICES& Replay_GetMenuServices() { return RML::g_services; }

// ---------------------------------------------------------------- splash

void Replay_EnterSplashScreen() {
  RML::g_splash_done = 0;
  RML::Run(RML::S().Controller_StartSplashSequence);
}

void Replay_UpdateSplashScreen(MENU_PROCESS* process, float dt) {
  const int32_t complete = RML::S().Controller_UpdateSplashSequence ? RML::S().Controller_UpdateSplashSequence(dt) : 1;
  // A finished sequence still waits for a pending menu transition, so the menu is replaced on a
  // later update if one is running.
  if (complete && !RML::Ask(RML::S().Menu_IsTransitionPending)) {
    if (RML::S().Menu_ReplaceWithNext) RML::S().Menu_ReplaceWithNext(process);
    RML::g_splash_done = 0;
  }
}

void Replay_LeaveSplashScreen() { RML::Run(RML::S().Controller_StopSplashSequence); }
void Replay_SetSplashSpeed(int32_t fast) {
  if (RML::S().Controller_SetSplashSpeed) RML::S().Controller_SetSplashSpeed(fast ? 2.0f : 1.0f);
}
void Replay_SetSplashDone() { RML::g_splash_done = 1; }
int32_t Replay_IsSplashDone(int32_t second_word) { return RML::g_splash_done || second_word ? 1 : 0; }

// ---------------------------------------------------------------- carousel

REPLAY_CAROUSEL& Replay_GetCarousel() { return RML::g_carousel; }

// A missing category check counts as not playable, whereas a missing guard check does not block
// the reel.
int32_t Replay_CanPlayDvdReel() {
  if (RML::Ask(RML::S().Presentation_IsReelGuardSet)) return 0;
  return RML::S().Replay_CanPlayReelCategory && RML::S().Replay_CanPlayReelCategory(RML::kDvdReelCategory) ? 1 : 0;
}

namespace replay_menus_local {
// dvd_reel is set only when every check has passed, so callers can clear it first and read it
// afterwards to learn whether the reel started.
void PlayDvdReel() {
  if (!Replay_CanPlayDvdReel()) return;
  if (S().Replay_StartReel && !S().Replay_StartReel(kDvdReelCategory)) return;
  const uint32_t stream = S().GameMode_GetLeagueMode && S().GameMode_GetLeagueMode() == 4 ? kDvdStreamModeFour : kDvdStream;
  if (S().Audio_StartMenuStream) S().Audio_StartMenuStream(stream, 0.2f);
  if (S().Script_RaiseGameEvent) S().Script_RaiseGameEvent(264);
  g_carousel.dvd_reel = 1;
}
}  // namespace replay_menus_local

void Replay_EnterDvdMenu() {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  // Saved around the reset because the whole struct is overwritten; Replay_ActivateDvdMenu reads
  // it to restore the selection.
  const int32_t last = c.last_selected;
  c = REPLAY_CAROUSEL{};
  c.last_selected = last;
  c.highest = REPLAY_CAROUSEL_REELS - 1;
  c.scroll_state = 1;
  RML::Run(RML::S().Overlay_HideAll);
  // The shared word must be read before it is set to 0, and after the reset above, which would
  // wipe the saved copy. Replay_LeaveDvdMenu puts it back.
  c.shared_word = RML::Ask(RML::S().Arena_GetSharedWord);
  if (RML::S().Arena_SetSharedWord) RML::S().Arena_SetSharedWord(0);
  RML::Run(RML::S().Presentation_StartMenuScene);
  RML::PlayDvdReel();
  c.entered = 1;
}

void Replay_LeaveDvdMenu() {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  if (RML::S().Arena_SetSharedWord) RML::S().Arena_SetSharedWord(c.shared_word);
  RML::Run(RML::S().Presentation_RestoreScene);
  const int32_t last = c.last_selected;
  c = REPLAY_CAROUSEL{};
  c.last_selected = last;
}

int32_t Replay_IsDvdMenuActive() { return RML::g_carousel.entered; }

void Replay_UpdateDvdMenu(MENU_PROCESS* process, float dt) {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  // With no current reel the menu pops itself and skips the rest of the update. An empty check
  // entry answers 0 and so pops as well.
  if (!RML::Ask(RML::S().Replay_IsReelCurrent)) {
    if (RML::S().Menu_Pop) RML::S().Menu_Pop(process);
    return;
  }
  if (RML::S().Replay_AdvanceReel) RML::S().Replay_AdvanceReel(dt);
  // stop_requested lets the stop go through once per entry; later presses are ignored until the
  // carousel state is reset.
  if (!c.stop_requested && RML::Ask(RML::S().Replay_IsReelClosing) && RML::Ask(RML::S().Input_AnyReelStopPress)) {
    c.stop_requested = 1;
    RML::Run(RML::S().Audio_StopReelSound);
    RML::Run(RML::S().Replay_StopReel);
  }
}

// Moves the position toward the selected reel and snaps onto it when a step reaches or crosses it,
// so a large dt cannot overshoot. Falling from 0.45 to 0.40 crosses reel 1's 0.4166667, so the
// position becomes exactly that and scroll_state returns to 1.
float Replay_ScrollDvdMenu(float dt) {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  const float target = REPLAY_CAROUSEL_POSITIONS[c.selected];
  if (c.scroll_state == 0) {
    const float before = c.position;
    float after = before - dt * REPLAY_CAROUSEL_SPEED;
    bool passed = before >= target && after <= target;
    // Wrapping matters after activation, which leaves the position at 0: moving from reel 2 down
    // to reel 1 starts below the 0.4166667 target, so the position has to go round the strip to
    // meet it from above.
    if (after < 0.0f) {
      after += REPLAY_CAROUSEL_STRIP;
      // Past the wrap the target is met coming down from the strip's end.
      passed = passed || after <= target;
    }
    c.position = after;
    if (passed) {
      c.position = target;
      c.scroll_state = 1;
    }
  } else if (c.scroll_state == 2) {
    const float before = c.position;
    float after = before + dt * REPLAY_CAROUSEL_SPEED;
    bool passed = before <= target && after >= target;
    if (after > REPLAY_CAROUSEL_STRIP) {
      after -= REPLAY_CAROUSEL_STRIP;
      passed = passed || after >= target;
    }
    c.position = after;
    if (passed) {
      c.position = target;
      c.scroll_state = 1;
    }
  }
  return c.position;
}

void Replay_MoveDvdMenuLower() {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  // A move is accepted only at rest and inside the lowest to highest range, so presses during a
  // scroll are dropped, not queued.
  if (c.scroll_state != 1 || c.selected <= c.lowest) return;
  --c.selected;
  c.scroll_state = 0;
  RML::Sound(REPLAY_MENU_SOUND_MOVE);
}

void Replay_MoveDvdMenuHigher() {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  if (c.scroll_state != 1 || c.selected >= c.highest) return;
  ++c.selected;
  c.scroll_state = 2;
  RML::Sound(REPLAY_MENU_SOUND_MOVE);
}

// Either of a reel's two element hashes selects it. Unlike the move calls this does not wait for
// rest, so a new focus redirects a running scroll; focusing the selected reel changes nothing and
// makes no sound.
void Replay_FocusDvdMenuElement(uint32_t element) {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  for (int32_t reel = 0; reel < REPLAY_CAROUSEL_REELS; ++reel) {
    if (element != REPLAY_CAROUSEL_ELEMENTS[reel][0] && element != REPLAY_CAROUSEL_ELEMENTS[reel][1]) continue;
    if (reel == c.selected) return;
    const int32_t from = c.selected;
    c.selected = reel;
    RML::StartScroll(from, reel);
    return;
  }
}

void Replay_ActivateDvdMenu() {
  REPLAY_CAROUSEL& c = RML::g_carousel;
  RML::Run(RML::S().Overlay_HideAll);
  int32_t s = c.last_selected;
  // The remembered choice is clamped because selected indexes REPLAY_CAROUSEL_POSITIONS without a
  // further check.
  if (s < c.lowest) s = c.lowest;
  if (s > c.highest) s = c.highest;
  c.selected = s;
  c.scroll_state = 1;
  c.position = 0.0f;
  // Cleared first so that the test after PlayDvdReel reflects this attempt; the menu music context
  // is set only when the reel did not start.
  c.dvd_reel = 0;
  RML::PlayDvdReel();
  if (!c.dvd_reel && RML::S().Music_SetContext) RML::S().Music_SetContext(2);
}

// Has to run before Replay_LeaveDvdMenu, whose reset keeps last_selected but drops selected.
void Replay_ExitDvdMenu() { RML::g_carousel.last_selected = RML::g_carousel.selected; }

void Replay_SelectDvdMenuReel() {
  const int32_t reel = RML::g_carousel.selected;
  if (!RML::S().FrontEndPage_HasReel || !RML::S().FrontEndPage_HasReel(reel)) return;
  RML::Sound(REPLAY_MENU_SOUND_SELECT);
  if (RML::S().FrontEndPage_StartReel) RML::S().FrontEndPage_StartReel(reel);
}

// ---------------------------------------------------------------- intro reel

REPLAY_INTRO& Replay_GetIntro() { return RML::g_intro; }

void Replay_StartIntroReel(MENU_PROCESS* caller) {
  REPLAY_INTRO& i = RML::g_intro;
  // The reset comes first because SpeakNarration below reads and advances narration.
  i = REPLAY_INTRO{};
  i.caller = caller;
  if (RML::S().Replay_StartReel) RML::S().Replay_StartReel(RML::kIntroReelCategory);
  if (RML::S().Audio_StartMenuStream) RML::S().Audio_StartMenuStream(RML::kIntroStream, 0.0f);
  i.step = 2;
  i.timer_running = 1;
  RML::SpeakNarration();
  if (RML::S().Audio_PlaySound) RML::S().Audio_PlaySound(RML::kIntroStartSound);
}

int32_t Replay_UpdateIntroReel(float dt, int32_t reel_state) {
  REPLAY_INTRO& i = RML::g_intro;
  if (RML::S().Replay_IsReelCurrent && !RML::S().Replay_IsReelCurrent()) {
    i.exited = 1;
    return 0;
  }
  // Returning here skips the timer, so time spent in reel states 8 and 9 does not count toward the
  // wait.
  if (reel_state == 8 || reel_state == 9) return 0;
  if (i.timer_running) i.timer += dt;
  const float wait = i.step == 2 ? 4.8f : 5.5f;
  return i.timer >= wait ? 1 : 0;
}

void Replay_OnIntroClipChange(int32_t clip, int32_t error) {
  REPLAY_INTRO& i = RML::g_intro;
  if (error) {
    --i.step;
    return;
  }
  if (clip > 2) {
    i.exited = 1;
    return;
  }
  --i.step;
  // The timer restarts at 3.0, not 0, so a wait of 5.5 is over 2.5 seconds after the clip change,
  // and Replay_CanSkipIntro answers 1 after 2.36 seconds.
  i.timer = 3.0f;
  i.timer_running = 1;
  RML::SpeakNarration();
  if (RML::S().Audio_PlaySound) RML::S().Audio_PlaySound(RML::kIntroClipSound);
}

int32_t Replay_CanSkipIntro() { return RML::g_intro.timer >= 5.36f ? 1 : 0; }

// ---------------------------------------------------------------- player-highlight picker

namespace replay_menus_local {
REPLAY_PICKER g_picker{};
// Checks the range before indexing, and looks only at the side being shown.
bool Filled(int32_t entry) {
  return entry >= 0 && entry < REPLAY_PICKER_ENTRIES && g_picker.entries[g_picker.side][entry] != nullptr;
}
}  // namespace replay_menus_local

REPLAY_PICKER& Replay_GetPicker() { return RML::g_picker; }

void Replay_EnterHighlightPicker() {
  REPLAY_PICKER& p = RML::g_picker;
  p = REPLAY_PICKER{};
  const TEAMDATA* teams[2] = {RML::S().GameMode_GetHomeTeam ? RML::S().GameMode_GetHomeTeam() : nullptr,
                              RML::S().GameMode_GetAwayTeam ? RML::S().GameMode_GetAwayTeam() : nullptr};
  // A side without a team is not filled, so its entries stay as the reset left them.
  for (int32_t side = 0; side < 2; ++side)
    if (RML::S().FrontEnd_FillHighlightEntries && teams[side])
      RML::S().FrontEnd_FillHighlightEntries(teams[side], p.entries[side]);
  // The chosen side 1 is home.
  p.side = RML::Ask(RML::S().FrontEnd_GetChosenSide) == 1 ? 0 : 1;
  p.team = teams[p.side];
}

void Replay_SwitchPickerTeam() {
  REPLAY_PICKER& p = RML::g_picker;
  // Flips between 0 (home) and 1 (away). The selection then steps back to a filled entry of the
  // new side, since its list may be shorter, and stops at 0 even if that is empty.
  p.side ^= 1;
  p.team = p.side == 0 ? (RML::S().GameMode_GetHomeTeam ? RML::S().GameMode_GetHomeTeam() : nullptr)
                       : (RML::S().GameMode_GetAwayTeam ? RML::S().GameMode_GetAwayTeam() : nullptr);
  while (p.selected > 0 && !RML::Filled(p.selected)) --p.selected;
  RML::Sound(REPLAY_MENU_SOUND_SWITCH);
}

void Replay_PickerPreviousEntry() {
  REPLAY_PICKER& p = RML::g_picker;
  if (p.selected <= 0 || !RML::Filled(p.selected - 1)) return;
  --p.selected;
  RML::Sound(REPLAY_MENU_SOUND_MOVE);
}

void Replay_PickerNextEntry() {
  REPLAY_PICKER& p = RML::g_picker;
  // The range test keeps the selection inside the table, and an empty next entry ends the list.
  if (p.selected >= REPLAY_PICKER_ENTRIES - 1 || !RML::Filled(p.selected + 1)) return;
  ++p.selected;
  RML::Sound(REPLAY_MENU_SOUND_MOVE);
}

int32_t Replay_SelectPickerEntry(MENU_PROCESS* process) {
  REPLAY_PICKER& p = RML::g_picker;
  const PLAYERDATA* player = RML::Filled(p.selected) ? p.entries[p.side][p.selected] : nullptr;
  // Nothing is posted, played or changed unless the entry holds a player whose highlight package
  // is reported present.
  if (!player || !RML::S().Replay_HasHighlightPackage || !RML::S().Replay_HasHighlightPackage(player)) return 0;
  if (RML::S().Menu_PostEvent) RML::S().Menu_PostEvent(process);
  RML::Sound(REPLAY_MENU_SOUND_SELECT);
  p.playing = RML::S().Replay_StartPackageReel && RML::S().Replay_StartPackageReel(player, 0xff101010u, 0.5f, 0.59f);
  return p.playing;
}

// Each entry moves the list by 21 units, so entry 3 gives -63.
float Replay_GetPickerScroll() { return -21.0f * static_cast<float>(RML::g_picker.selected); }
