/*
 * Drives the editing of a reel's timeline events, from the tool grid through the pickers, sliders
 * and caption placement to the finished event. Using a grid tool that needs an event inserts one
 * at the playhead, selects it and records the tool in the session word; the picker, slider and
 * placing steps then fill that selected event in. Accepting goes back to the timeline and applies
 * the event at the playhead, while backing out deletes it again. The camera tool differs: it opens
 * its picker without inserting an event here and restores the earlier choice on back. All steps
 * share the one session record, so the configured tool, selected event and page must agree for a
 * step to act on the right thing.
 */
#include "presentation/replay/reel_events.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/hash/name_hash.h"

#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_playback.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_parameters.h"

// Indexed by grid row, then column. Both cells of row 0 hold tool 0, which is why a sideways move
// on that row leaves the help text alone.
const int32_t REEL_TOOL_GRID[6][2] = {{0, 0}, {1, 7}, {4, 5}, {3, 8}, {2, 6}, {9, 10}};

const uint32_t REEL_CAPTION_COLOURS[12][2] = {
    {0xFF00477Fu, 0xFF8DC3E9u}, {0xFF000000u, 0xFF6F0000u}, {0xFFFF8F00u, 0x8FFFFF00u},
    {0xFF443266u, 0xFF8C489Fu}, {0xFFCCCCCCu, 0xFF3366CCu}, {0xFF336600u, 0xFF99CC00u},
    // The same six again in the order 2, 4, 5, 6, 3, 1.
    {0xFF000000u, 0xFF6F0000u}, {0xFF443266u, 0xFF8C489Fu}, {0xFFCCCCCCu, 0xFF3366CCu},
    {0xFF336600u, 0xFF99CC00u}, {0xFFFF8F00u, 0x8FFFFF00u}, {0xFF00477Fu, 0xFF8DC3E9u}};

// Indexed by the fade picker's row, so the row count for the fade tool and the bounds check in
// Replay_ChooseFadeColour must stay at four entries.
const uint32_t REEL_FADE_COLOURS[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFF802020u, 0xFF000080u};

// Styles 2 and 3 share one element.
const REEL_OVERLAY_STYLE REEL_OVERLAY_STYLES[5] = {
    {0x3A1C6B20u, 2.0f}, {0x3A1C6B21u, 1.0f}, {0x3A1C6B22u, 2.0f}, {0x3A1C6B22u, 2.0f}, {0x3A1C6B24u, 2.0f}};

// Non-zero marks a team code that has the team overlay styles. Codes outside 0..57 are rejected
// before this is read.
const uint8_t REEL_TEAM_CODES[58] = {1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1,
                                     1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace reel_events_local {

uint32_t g_sounds[REEL_SOUND_COUNT];

ReelMakerSession& S() { return Replay_GetReelMaker(); }
void Sound(uint32_t id) {
  if (Replay_GetReelMakerServices().Ui_PlaySound) Replay_GetReelMakerServices().Ui_PlaySound(id);
}
constexpr uint32_t kMoveSound = 0xCB9F3ED4u;
constexpr uint32_t kAcceptSound = 0x140165D2u;
constexpr uint32_t kBackSound = 0x8D0324F9u;

// The cursor moves only on the timeline page with the interface showing, and not during the free
// camera, a running selection or while the timeline awaits something.
bool GridMovable() {
  const ReelMakerSession& s = S();
  return s.page == REEL_PAGE_TIMELINE && !s.ui_hidden && !(s.flags & REEL_FLAG_FREE_CAMERA) &&
         !(s.timeline.flags & (REEL_MARKING | REEL_AWAITING));
}
// With help false the shown help entry stays as it was, but its fade timer restarts and the move
// sound plays either way.
void AfterMove(bool help) {
  ReelMakerSession& s = S();
  if (help) s.help_index = Replay_GetGridTool();
  s.help_fade = 0.0f;
  Sound(kMoveSound);
}

}  // namespace reel_events_local

namespace REELEV = reel_events_local;

// Null names or a count of 0 clear the rows to 0. With three names, row 4 takes names[4 % 3], the
// second one.
void Replay_SetReelSoundNames(const uint32_t* names, int32_t count) {
  // The set may hold fewer cues than rows: they repeat.
  for (int32_t i = 0; i < REEL_SOUND_COUNT; ++i) REELEV::g_sounds[i] = names && count > 0 ? names[i % count] : 0;
}
uint32_t Replay_GetReelSoundName(int32_t index) {
  return index >= 0 && index < REEL_SOUND_COUNT ? REELEV::g_sounds[index] : 0;
}

// The caption uses the slider twice: stage 0 is its duration, stage 1 its scale. A tool without a
// slider gets an all-zero range, so stepping would pin the value at 0.
REEL_SLIDER_RANGE Replay_GetSliderRange(int32_t tool, int32_t stage) {
  switch (tool) {
    case REEL_TOOL_CAPTION: return stage ? REEL_SLIDER_RANGE{0.5f, 2.0f, 0.05f} : REEL_SLIDER_RANGE{0.2f, 3.0f, 0.1f};
    case REEL_TOOL_SPEED: return {0.1f, 3.0f, 0.1f};
    case REEL_TOOL_PAUSE: return {0.1f, 2.5f, 0.1f};
    case REEL_TOOL_FADE: return {0.1f, 3.0f, 0.1f};
    default: return {0.0f, 0.0f, 0.0f};
  }
}

// The tool lives in bits 2 to 5 of the session word; tool 9 is stored as 9 << 2 = 0x24. Bits 6 and
// 7 belong to the camera's side picker, so the setter must leave them and the others untouched.
uint32_t Replay_GetConfiguredTool() { return REELEV::S().session_word >> 2 & 0xFu; }
void Replay_SetConfiguredTool(uint32_t tool) {
  ReelMakerSession& s = REELEV::S();
  s.session_word = (s.session_word & ~(0xFu << 2)) | (tool & 0xFu) << 2;
}
int32_t Replay_GetGridTool() {
  const ReelMakerSession& s = REELEV::S();
  return REEL_TOOL_GRID[std::clamp(s.grid_row, 0, 5)][std::clamp(s.grid_column, 0, 1)];
}

// Styles 0 and 1 suit any match, 2 needs the home code marked, 3 the away code and 4 both. A code
// of -1, meaning unknown, counts as unmarked.
int32_t Replay_IsOverlayStyleAvailable(int32_t style, int32_t home_code, int32_t away_code) {
  auto marked = [](int32_t code) { return code >= 0 && code < 58 && REEL_TEAM_CODES[code]; };
  switch (style) {
    case 0:
    case 1: return 1;
    case 2: return marked(home_code);
    case 3: return marked(away_code);
    case 4: return marked(home_code) && marked(away_code);
    default: return 0;
  }
}

// Maps a picker row to a style by counting down n over the available styles only, since n-- is
// reached only when the availability test passes. With just the home code marked, styles 0, 1 and
// 2 are available: n = 2 gives style 2 and n = 3 gives -1.
int32_t Replay_GetAvailableOverlayStyle(int32_t n, int32_t home_code, int32_t away_code) {
  for (int32_t style = 0; style < 5; ++style)
    if (Replay_IsOverlayStyleAvailable(style, home_code, away_code) && n-- == 0) return style;
  return -1;
}

void Replay_GridUp() {
  if (!REELEV::GridMovable()) return;
  ReelMakerSession& s = REELEV::S();
  // Adding 5 modulo 6 steps back one row without going negative: row 0 wraps to 5.
  s.grid_row = (s.grid_row + 5) % 6;
  REELEV::AfterMove(true);
}
void Replay_GridDown() {
  if (!REELEV::GridMovable()) return;
  ReelMakerSession& s = REELEV::S();
  s.grid_row = (s.grid_row + 1) % 6;
  REELEV::AfterMove(true);
}
void Replay_GridLeft() {
  if (!REELEV::GridMovable()) return;
  ReelMakerSession& s = REELEV::S();
  s.grid_column = (s.grid_column + 1) % 2;
  REELEV::AfterMove(s.grid_row != 0);
}
// With two columns, a step either way lands on the same cell.
void Replay_GridRight() { Replay_GridLeft(); }

// The range follows the configured tool and slider stage, so both must be set before stepping. The
// clamp also takes a partial last step: 2.95 + 0.1 stops at 3.0.
void Replay_StepSliderUp() {
  ReelMakerSession& s = REELEV::S();
  const REEL_SLIDER_RANGE r = Replay_GetSliderRange(static_cast<int32_t>(Replay_GetConfiguredTool()), s.slider_stage);
  s.slider_value = std::clamp(s.slider_value + r.step, r.minimum, r.maximum);
}
void Replay_StepSliderDown() {
  ReelMakerSession& s = REELEV::S();
  const REEL_SLIDER_RANGE r = Replay_GetSliderRange(static_cast<int32_t>(Replay_GetConfiguredTool()), s.slider_stage);
  s.slider_value = std::clamp(s.slider_value - r.step, r.minimum, r.maximum);
}

// Null for an index out of range, including the -1 that means no selection. The pointer addresses
// a slot of the session's array, so fetch it again after an insertion or deletion.
ReelEditEvent* Replay_GetEvent(int32_t index) {
  ReelMakerSession& s = REELEV::S();
  return index >= 0 && index < s.save.event_count ? &s.save.events[index] : nullptr;
}
int32_t Replay_GetEventCount() { return REELEV::S().save.event_count; }

// Scans from the last event back, so with events in time order the latest one at or before the
// time wins. With speed 0.5 at time 2 and 2.0 at time 5, time 4 gives 0.5, time 5 gives 2.0 and
// time 1 gives the default 1.0.
float Replay_GetSpeedAt(float time) {
  const ReelMakerSession& s = REELEV::S();
  for (int32_t i = s.save.event_count - 1; i >= 0; --i)
    if (s.save.events[i].type == REEL_KIND_SPEED && s.save.events[i].time <= time) return s.save.events[i].slot_a.f;
  return 1.0f;
}

// Inserts an event at the playhead, gives it defaults for its kind and selects it. When the
// insertion fails it returns -1 and leaves the selection unchanged, so callers test for >= 0;
// index 0 is a valid result.
int32_t Replay_AddEvent(int32_t kind) {
  ReelMakerSession& s = REELEV::S();
  const int32_t i = VelkoMenu_ReelInsertKey(&s.timeline, kind, s.playhead);
  if (i < 0) return -1;
  ReelEditEvent& e = s.save.events[i];
  e.flags = 0;
  // A slot's kind says which member holds its value: 1 for the float, 2 for the integer. The two
  // must be written together.
  auto f = [](REEL_SLOT& slot, float v) { slot.kind = 1, slot.f = v; };
  auto n = [](REEL_SLOT& slot, int32_t v) { slot.kind = 2, slot.i = v; };
  switch (kind) {
    case REEL_KIND_CAPTION: f(e.slot_a, 1.0f), n(e.slot_b, 0); break;
    case REEL_KIND_SOUND: n(e.slot_a, 0), n(e.slot_b, 0); break;
    // The second slot keeps the speed in force before this event, which Replay_DeleteEvent puts
    // back.
    case REEL_KIND_SPEED: f(e.slot_a, 1.0f), f(e.slot_b, s.speed); break;
    case REEL_KIND_PAUSE: f(e.slot_a, 0.0f), n(e.slot_b, 0); break;
    // Style -1 means not chosen yet; the overlay picker tests its sign to tell its style list from
    // its player list.
    case REEL_KIND_OVERLAY: n(e.slot_a, -1), n(e.slot_b, 0); break;
    case REEL_KIND_FADE: f(e.slot_a, 1.0f), n(e.slot_b, 0); break;
    default: break;
  }
  s.selected_event = i;
  return i;
}

namespace reel_events_local {
// The value is not clamped here, so callers must pass a start inside the range for the tool and
// stage. The current ones do: 1.6 is the middle of the caption's 0.2 to 3.0, for example.
void OpenSlider(float value, uint32_t label, int32_t stage) {
  ReelMakerSession& s = S();
  s.slider_stage = stage;
  s.slider_value = value;
  s.slider_label = label;
  s.page = REEL_PAGE_SLIDER;
}
}  // namespace reel_events_local

// Event tools insert first and open their picker or slider only if that worked, so a failed
// insertion leaves the page as it is. The tool is configured before the picker opens because the
// picker's rows depend on it.
void Replay_UseTool() {
  ReelMakerSession& s = REELEV::S();
  const int32_t tool = Replay_GetGridTool();
  REELEV::Sound(REELEV::kAcceptSound);
  int32_t added = 0;
  switch (tool) {
    case REEL_TOOL_PLAY: Replay_TogglePlay(); break;
    case REEL_TOOL_ADD_CLIP: Replay_StartAddClip(s.user_slot); break;
    case REEL_TOOL_CAPTION:
      if ((added = Replay_AddEvent(REEL_KIND_CAPTION)) >= 0) Replay_SetConfiguredTool(tool), Replay_OpenPicker();
      break;
    case REEL_TOOL_SOUND:
      Replay_StopReelSounds();
      if ((added = Replay_AddEvent(REEL_KIND_SOUND)) >= 0) Replay_SetConfiguredTool(tool), Replay_OpenPicker();
      break;
    case REEL_TOOL_CAMERA:
      s.flags &= ~REEL_FLAG_FREE_CAMERA;
      // Kept so that backing out of the picker can restore the choice made before it opened.
      s.remembered_choice = s.camera_choice;
      Replay_SetConfiguredTool(tool);
      Replay_OpenPicker();
      break;
    case REEL_TOOL_SPEED:
      if ((added = Replay_AddEvent(REEL_KIND_SPEED)) >= 0) Replay_SetConfiguredTool(tool), REELEV::OpenSlider(1.0f, 0xF0D1E12Bu, 0);
      break;
    case REEL_TOOL_PAUSE:
      if ((added = Replay_AddEvent(REEL_KIND_PAUSE)) >= 0) Replay_SetConfiguredTool(tool), REELEV::OpenSlider(1.3f, 0x6A1B501Au, 0);
      break;
    case REEL_TOOL_SELECT: VelkoMenu_ReelBeginMarking(&s.timeline, 0); break;
    case REEL_TOOL_OVERLAY:
      if ((added = Replay_AddEvent(REEL_KIND_OVERLAY)) >= 0) Replay_SetConfiguredTool(tool), Replay_OpenPicker();
      break;
    case REEL_TOOL_FADE:
      if ((added = Replay_AddEvent(REEL_KIND_FADE)) >= 0) {
        Replay_SetConfiguredTool(tool);
        // This survives the assignment at the end of the function because opening the picker has
        // left the timeline page.
        s.help_index = 16;
        s.fade_total = s.fade_remaining = 0.0f;
        s.fade_colour = 0xFF000000u;
        Replay_OpenPicker();
      }
      break;
    case REEL_TOOL_SAVE: Replay_SaveExportMenu(s.menu, s.user_slot); break;
    default: break;
  }
  // Tools that opened a picker or slider have changed the page by now and keep their own help
  // entry.
  if (s.page == REEL_PAGE_TIMELINE) s.help_index = tool;
}

// The fade picker's choice: the colour, then the duration slider.
void Replay_ChooseFadeColour(int32_t row) {
  ReelMakerSession& s = REELEV::S();
  ReelEditEvent* e = Replay_GetEvent(s.selected_event);
  if (!e || row < 0 || row > 3) return;
  e->slot_b.kind = 2;
  // The cast to a signed slot keeps the colour's bits; a reader must convert it back to unsigned
  // to get the ARGB value.
  e->slot_b.i = static_cast<int32_t>(REEL_FADE_COLOURS[row]);
  REELEV::OpenSlider(1.55f, 0x52D92FCBu, 0);
}

// Speed, pause and fade finish with one accept. A caption takes two, duration then scale, and goes
// on to the placing page, so it is not applied until its position is accepted.
void Replay_SliderAccept() {
  ReelMakerSession& s = REELEV::S();
  ReelEditEvent* e = Replay_GetEvent(s.selected_event);
  // Read before anything else because Replay_ReturnToTimeline resets the configured tool to 0.
  const uint32_t tool = Replay_GetConfiguredTool();
  REELEV::Sound(REELEV::kAcceptSound);
  if (!e) return Replay_ReturnToTimeline(0);
  if (tool == REEL_TOOL_CAPTION && s.slider_stage == 0) {
    // The duration waits in the session until the scale is accepted too, when both are written to
    // the event.
    s.kept_duration = s.slider_value;
    s.caption_x = s.caption_y = 0.0f;
    REELEV::OpenSlider(1.25f, 0xC0DF8C1Eu, 1);
    return;
  }
  if (tool == REEL_TOOL_CAPTION) {
    // The third component is the caption's scale, which the placement limits are computed from.
    e->vector_a[2] = s.slider_value;
    e->slot_a.kind = 1;
    e->slot_a.f = s.kept_duration;
    s.page = REEL_PAGE_PLACING;
    s.help_index = 21;
    return;
  }
  if (tool == REEL_TOOL_SPEED || tool == REEL_TOOL_PAUSE || tool == REEL_TOOL_FADE) {
    e->slot_a.kind = 1;
    e->slot_a.f = s.slider_value;
    const int32_t i = s.selected_event;
    Replay_ReturnToTimeline(0);
    Replay_ApplyEventAt(i, s.playhead, 1);
    return;
  }
  // A tool that has no slider of its own leaves nothing to store, so the event is dropped.
  const int32_t i = s.selected_event;
  Replay_ReturnToTimeline(0);
  Replay_DeleteEvent(i);
}

// Cancels the whole event, whichever stage is showing: going back from the caption's scale does
// not return to its duration.
void Replay_SliderBack() {
  ReelMakerSession& s = REELEV::S();
  REELEV::Sound(REELEV::kBackSound);
  if (Replay_GetConfiguredTool() == REEL_TOOL_CAPTION) s.kept_duration = 0.0f;
  const int32_t i = s.selected_event;
  Replay_ReturnToTimeline(0);
  Replay_DeleteEvent(i);
}

void Replay_GetGraphicPlacementLimits(float* limit_x, float* limit_y) {
  const ReelMakerSession& s = REELEV::S();
  const ReelEditEvent* e = Replay_GetEvent(s.selected_event);
  const float scale = e ? e->vector_a[2] : 1.0f;
  *limit_x = std::max(0.0f, s.safe_half_width - (0.55f * s.caption_node_width * scale + 50.0f));
  *limit_y = std::max(0.0f, s.safe_half_height - (0.95f * s.caption_node_height * scale + 50.0f));
}

void Replay_GraphicPlacementStep(float frame_time, float stick_x, float stick_y, float limit_x, float limit_y,
                                 uint32_t pressed) {
  ReelMakerSession& s = REELEV::S();
  s.help_index = 21;
  // A dead zone of 0.35 on the stick's length, compared squared (0.35 * 0.35 = 0.1225). Beyond it
  // the speed is 130 units per second at full tilt, so half a second moves the caption 65 units.
  if (stick_x * stick_x + stick_y * stick_y > 0.1225f) {
    s.caption_x = std::clamp(s.caption_x + 130.0f * frame_time * stick_x, -limit_x, limit_x);
    s.caption_y = std::clamp(s.caption_y + 130.0f * frame_time * stick_y, -limit_y, limit_y);
  }
  ReelEditEvent* e = Replay_GetEvent(s.selected_event);
  // Bit 4 accepts and bit 8 backs out; when both arrive together, accepting wins. Until then the
  // position exists only in the session.
  if (pressed & 4u) {
    REELEV::Sound(REELEV::kAcceptSound);
    if (e) {
      const float scale = e->vector_a[2];
      e->vector_a[0] = s.caption_x, e->vector_a[1] = s.caption_y, e->vector_a[2] = scale, e->vector_a[3] = 1.0f;
    }
    const int32_t i = s.selected_event;
    Replay_ReturnToTimeline(0);
    Replay_ApplyEventAt(i, s.playhead, 1);
  } else if (pressed & 8u) {
    REELEV::Sound(REELEV::kBackSound);
    const int32_t i = s.selected_event;
    Replay_ReturnToTimeline(0);
    Replay_DeleteEvent(i);
  }
}

// Leaves selected_event as it is, so callers can still apply or delete that event afterwards. The
// camera is reapplied last, once the page and the free camera flag have settled.
void Replay_ReturnToTimeline(int32_t reapply_camera) {
  ReelMakerSession& s = REELEV::S();
  Replay_SetConfiguredTool(0);
  s.grid_row = s.grid_column = 0;
  s.page = REEL_PAGE_TIMELINE;
  s.help_index = 0;
  // The free camera is kept while any photo bit is set.
  if (!(s.flags & REEL_FLAG_PHOTO_MASK)) s.flags &= ~REEL_FLAG_FREE_CAMERA;
  if (reapply_camera) Replay_ApplyReelCamera(0);
}

// Links each camera event to the one before it by index, -1 for the first. Camera events at
// indices 1, 4 and 6 get -1, 1 and 4. The links are positions in the array, so they must be
// rebuilt when events shift.
void Replay_RechainCameraEvents() {
  ReelMakerSession& s = REELEV::S();
  int32_t previous = -1;
  for (int32_t i = 0; i < s.save.event_count; ++i) {
    ReelEditEvent& e = s.save.events[i];
    if (e.type != REEL_KIND_CAMERA) continue;
    e.slot_b.kind = 2;
    e.slot_b.i = previous;
    previous = i;
  }
}

// A speed event after the playhead has not taken effect yet, so only one at or before it restores
// the earlier speed. The selection is cleared whichever event was deleted.
void Replay_DeleteEvent(int32_t index) {
  ReelMakerSession& s = REELEV::S();
  ReelEditEvent* e = Replay_GetEvent(index);
  if (!e) return;
  // Camera and speed events are undone at the playhead before they go.
  if (e->type == REEL_KIND_SPEED && e->time <= s.playhead) s.speed = e->slot_b.f;
  // Noted before the deletion, after which the slot may hold another event.
  const bool camera = e->type == REEL_KIND_CAMERA;
  VelkoMenu_ReelDeleteKeyAt(&s.timeline, index);
  Replay_RechainCameraEvents();
  s.selected_event = -1;
  if (camera) Replay_SetPlayhead(s.playhead);
}

// ---------------------------------------------------------------- picker

namespace reel_events_local {
void TeamCodes(int32_t* home, int32_t* away) {
  *home = *away = -1;
  // Without this service both codes stay -1, which leaves only overlay styles 0 and 1 on offer.
  if (Replay_GetReelMakerServices().GameMode_GetTeamCodes) Replay_GetReelMakerServices().GameMode_GetTeamCodes(home, away);
}
uint32_t RowText(const char* table, int32_t row) { return Replay_GetReelMakerText(table, row); }
// Bits 6 and 7 of the session word are non-zero while the camera picker is asking for a side.
bool SidePicker() { return (S().session_word >> 6 & 3u) != 0; }
// The overlay picker lists players once the event has its style.
bool PlayerRows() {
  const ReelEditEvent* e = Replay_GetEvent(S().selected_event);
  return Replay_GetConfiguredTool() == REEL_TOOL_OVERLAY && e && e->slot_a.i >= 0;
}
// The player row whose text was last asked for. Player rows share one text id, so the name is
// found through this row; each row's text must therefore be expanded before the next row's is
// requested.
int32_t g_written_row = -1;
}  // namespace reel_events_local

ReelEditEvent* Replay_GetPickerEvent() {
  const ReelMakerSession& s = REELEV::S();
  return s.page == REEL_PAGE_PICKER ? Replay_GetEvent(s.selected_event) : nullptr;
}

// Counts rows for the configured tool and its current sub-step. It must agree with
// Replay_GetPickerRowText and Replay_ApplyPickerChoice, which interpret the same row numbers.
int32_t Replay_GetPickerCount() {
  switch (Replay_GetConfiguredTool()) {
    case REEL_TOOL_CAPTION: return 12;
    case REEL_TOOL_SOUND: return REEL_SOUND_COUNT;
    case REEL_TOOL_CAMERA: return REELEV::SidePicker() ? 2 : Replay_GetOfferedCameraChoices(nullptr, 0);
    case REEL_TOOL_OVERLAY: {
      if (REELEV::PlayerRows()) {
        const auto count = Replay_GetReelMakerServices().GameMode_GetMatchPlayerCount;
        return count ? count() : 0;
      }
      int32_t home, away, n = 0;
      REELEV::TeamCodes(&home, &away);
      while (Replay_GetAvailableOverlayStyle(n, home, away) >= 0) ++n;
      return n;
    }
    case REEL_TOOL_FADE: return 4;
    default: return 0;
  }
}

// Builds the text's name and hashes it: table FADE with row 2 gives the hash of REELMAKER_FADE_2.
// The row is not range-checked here.
uint32_t Replay_GetReelMakerText(const char* table, int32_t row) {
  char name[48];
  std::snprintf(name, sizeof name, "REELMAKER_%s_%d", table, row);
  return Util_HashString(name, KZHASH_NO_LIMIT);
}

uint32_t Replay_GetToolNameText(int32_t tool) {
  return tool >= REEL_TOOL_PLAY && tool <= REEL_TOOL_SAVE ? Replay_GetReelMakerText("TOOL", tool) : 0u;
}

uint32_t Replay_GetHelpText(int32_t index) {
  return index >= 0 && index < REEL_HELP_TEXTS ? Replay_GetReelMakerText("HELP", index) : 0u;
}

uint32_t Replay_GetCaptionStyleText(int32_t style) { return REELEV::RowText("CAPTION", style); }

uint32_t Replay_GetPickerRowText(int32_t row) {
  switch (Replay_GetConfiguredTool()) {
    case REEL_TOOL_CAPTION: return REELEV::RowText("CAPTION", row);
    case REEL_TOOL_SOUND: return REELEV::RowText("SOUND", row);
    case REEL_TOOL_CAMERA: {
      if (REELEV::SidePicker()) return REELEV::RowText("SIDE", row);
      int32_t offered[REEL_CAMERA_CHOICES];
      const int32_t n = Replay_GetOfferedCameraChoices(offered, REEL_CAMERA_CHOICES);
      if (row < 0 || row >= n) return 0;
      // A choice's own text comes first; otherwise the table is indexed by the choice's number,
      // not by the row, because the offered list may skip choices.
      const uint32_t own = Replay_GetCameraChoiceText(offered[row]);
      return own ? own : REELEV::RowText("CAMERA", offered[row]);
    }
    case REEL_TOOL_OVERLAY: {
      if (REELEV::PlayerRows()) {
        REELEV::g_written_row = row;
        return 0x1648B895u;
      }
      int32_t home, away;
      REELEV::TeamCodes(&home, &away);
      return REELEV::RowText("OVERLAY", Replay_GetAvailableOverlayStyle(row, home, away));
    }
    case REEL_TOOL_FADE: return REELEV::RowText("FADE", row);
    default: return 0;
  }
}

// Null unless the overlay picker has reached its player list, so a row number from another picker
// cannot be taken for a player.
const PLAYERDATA* Replay_GetPickerPlayer(int32_t row) {
  const auto player = Replay_GetReelMakerServices().Main_GetMatchPlayer;
  return player && row >= 0 && row < Replay_GetPickerCount() && REELEV::PlayerRows() ? player(row) : nullptr;
}

const PLAYERDATA* Replay_GetWrittenPickerPlayer() { return Replay_GetPickerPlayer(REELEV::g_written_row); }

void Replay_ChooseGraphicStyle(int32_t row) {
  ReelEditEvent* e = Replay_GetEvent(REELEV::S().selected_event);
  if (!e || row < 0 || row > 11) return;
  e->slot_b.kind = 2;
  e->slot_b.i = row;
  REELEV::OpenSlider(1.6f, 0xF810CC8Fu, 0);
}

void Replay_ApplyPickerChoice(int32_t row) {
  ReelMakerSession& s = REELEV::S();
  ReelEditEvent* e = Replay_GetEvent(s.selected_event);
  const uint32_t tool = Replay_GetConfiguredTool();
  // Handled before the event check because the camera picker can be open with no event selected.
  if (tool == REEL_TOOL_CAMERA) return Replay_ChooseCamera(row);
  // The event being configured went (a clip operation): back to the timeline.
  if (!e) return Replay_ReturnToTimeline(0);
  switch (tool) {
    case REEL_TOOL_CAPTION: return Replay_ChooseGraphicStyle(row);
    case REEL_TOOL_FADE: return Replay_ChooseFadeColour(row);
    case REEL_TOOL_SOUND:
      e->slot_a.kind = 2;
      e->slot_a.i = std::clamp(row, 0, REEL_SOUND_COUNT - 1);
      Replay_StopReelSounds();
      break;
    case REEL_TOOL_OVERLAY: {
      // The first choice in the overlay picker sets the style and keeps the picker open. A style
      // of 0 or more then turns its rows into players, and the second choice lands below.
      if (e->slot_a.i < 0) {
        int32_t home, away;
        REELEV::TeamCodes(&home, &away);
        e->slot_a.i = Replay_GetAvailableOverlayStyle(row, home, away);
        s.picker_row = 0;
        return;  // then the player
      }
      // A reference to the player's in-match record, as saving expects.
      const PLAYERDATA* player = Replay_GetPickerPlayer(row);
      // Stored as an offset rather than a pointer; 0 stands for no player or one outside the
      // window.
      e->int_value = player && Window_Contains(player) ? static_cast<int32_t>(Window_ToOffset(player)) : 0;
      break;
    }
    default: break;
  }
  // Reached by choices that complete an event; the caption and fade have already returned, as a
  // slider follows them.
  const int32_t i = s.selected_event;
  Replay_ReturnToTimeline(0);
  Replay_ApplyEventAt(i, s.playhead, 1);
  s.selected_event = -1;
}

namespace reel_events_local {
void StepPicker(int32_t by) {
  ReelMakerSession& s = S();
  const int32_t n = Replay_GetPickerCount();
  // Guards the modulo below against an empty picker.
  if (n <= 0) return;
  // Adding n first keeps the result from going negative: stepping up from row 0 of 4 gives (0 + 4
  // - 1) % 4 = 3.
  s.picker_row = (s.picker_row + n + by) % n;
  if (MENU_LIST* list = Replay_GetPickerListRecord()) VelkoMenu_SetListSelection(list, s.picker_row);
  if (Replay_GetConfiguredTool() == REEL_TOOL_SOUND) Replay_PreviewPickerSound(s.picker_row);
}
}  // namespace reel_events_local

void Replay_PickerStepUp() { REELEV::StepPicker(-1); }
void Replay_PickerStepDown() { REELEV::StepPicker(1); }

// ---------------------------------------------------------------- picker list

namespace reel_events_local {
intptr_t PickerRows(intptr_t, intptr_t, intptr_t, intptr_t) { return Replay_GetPickerCount(); }
intptr_t PickerValue(intptr_t row, intptr_t, intptr_t, intptr_t) {
  return Replay_GetItemValue(static_cast<int32_t>(row));
}
uintptr_t PickerText(intptr_t row, intptr_t, intptr_t, intptr_t) {
  TEXT_VALUE text;
  if (const uint32_t id = Replay_GetPickerRowText(static_cast<int32_t>(row))) TEXT_VALUE::SetLocalized(&text, id);
  return text.word;
}
intptr_t PickerChoice(intptr_t row, intptr_t, intptr_t, intptr_t) {
  Replay_ApplyPickerChoice(static_cast<int32_t>(row));
  return 1;
}
intptr_t PickerStyle(intptr_t, intptr_t, intptr_t, intptr_t) {
  return reinterpret_cast<intptr_t>(Replay_GetEditingLayout());
}
constexpr MENU_BINDING_CALL kPickerRows = {{.integer = &PickerRows}, 0, 0, {}};
constexpr MENU_BINDING_CALL kPickerValue = {{.integer = &PickerValue}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kPickerText = {{.text = &PickerText}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kPickerChoice = {{.integer = &PickerChoice}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kPickerStyle = {{.integer = &PickerStyle}, 0, 0, {}};
constexpr MENU_LIST_COLUMN kPickerColumn = {.format = MenuColumnFormat(15, 0, 3),
                                            .value = &kPickerText,
                                            .width = &Replay_GetItemMinimumWidth,
                                            .draw = &Replay_DrawPickerRow};
constexpr const MENU_LIST_COLUMN* kPickerColumns[] = {&kPickerColumn, nullptr};
constexpr MENU_LIST_PAGE kPickerPage = {.row_count = &kPickerRows, .row_value = &kPickerValue, .columns = kPickerColumns};
constexpr const MENU_LIST_PAGE* kPickerPages[] = {&kPickerPage, nullptr};
// The accept button's action is the choice.
constexpr MENU_LIST_DEFINITION kPickerList = {.flags = MENU_LISTDEF_ROWS_SCROLL | MENU_LISTDEF_VERTICAL_BAR,
                                              .actions = {&kPickerChoice, nullptr, nullptr},
                                              .style = &kPickerStyle,
                                              .groups = {kPickerPages}};

// A private copy of the menu's list style 0, taken on first use and kept, so later changes to that
// style do not reach it.
struct EDITING_LIST_STYLE {
  MENU_LIST_STYLE style{};
  int32_t set = 0;
};
EDITING_LIST_STYLE g_list_style;
}  // namespace reel_events_local

const MENU_LIST_DEFINITION* Replay_GetPickerList() { return &REELEV::kPickerList; }

// The list record only while the picker page is open and the menu's first list was made from the
// picker's definition; otherwise null. Callers must cope with null, as the picker also runs on the
// session's row alone.
MENU_LIST* Replay_GetPickerListRecord() {
  ReelMakerSession& s = REELEV::S();
  MENU_LIST* list = s.page == REEL_PAGE_PICKER ? VelkoMenu_GetList(s.menu, 0) : nullptr;
  return list && list->definition == &REELEV::kPickerList ? list : nullptr;
}

void Replay_OpenPicker() {
  ReelMakerSession& s = REELEV::S();
  // Set before the record is looked up, since Replay_GetPickerListRecord answers null on any other
  // page.
  s.page = REEL_PAGE_PICKER;
  s.picker_row = 0;
  VelkoMenu_ResetAllSlotInputs();
  MENU_LIST* list = Replay_GetPickerListRecord();
  if (!list) return;
  VelkoMenu_SetListBounds(list, REEL_PICKER_LEFT, REEL_PICKER_RIGHT, REEL_PICKER_TOP, REEL_PICKER_BOTTOM);
  VelkoMenu_LayoutList(list);
  VelkoMenu_SetListFocused(list, 1);
  VelkoMenu_SetListSelection(list, 0);
  VelkoMenu_RefreshLists(s.menu);
}

void Replay_DrawPickerRow(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float, float height) {
  const uint32_t id = list && cell && list->style ? Replay_GetPickerRowText(list->binding_row) : 0u;
  GAMETEXT* t = id ? GameText_GetMenuText() : nullptr;
  if (!t) return;
  // The list draws through the GUI view (y down, its rows the canvas's less
  // 16 at the top); the text runs across the whole row, centred.
  constexpr float kGuiTop = 16.0f;
  t->ResetStyle();
  t->font_key = cell->font;
  t->left = x + list->style->cell_margin_left;
  // The right edge comes from the list's inner width, not the cell's, so the text is centred over
  // the row.
  t->right = x + list->inner_right - list->inner_left - list->style->cell_margin_right;
  t->top = y - kGuiTop;
  t->bottom = y - kGuiTop + height;
  t->colour = 0xFF000000u;
  t->justification = KZTEXT_JUSTIFY_CENTRE;
  t->wrap = 0;
  t->SelectFont();
  GameText_SetLocalizedText(t, id);
}

float Replay_GetItemMinimumWidth(MENU_LIST* list, MENU_LIST_CELL* cell) {
  // The row's text as its draw prints it, its tokens expanded (a player
  // row's name, not the stored form of its token, which is far wider than
  // the list and would leave no column room to draw in).
  int32_t row = -1;
  // Only the cell is passed in, so its row is found by locating the pointer between one row's
  // first cell and the next row's. The last row has no upper bound to test.
  for (int32_t r = 0; list && cell && r < list->row_count && row < 0; ++r)
    if (cell >= list->row_cells[r] && (r + 1 == list->row_count || cell < list->row_cells[r + 1])) row = r;
  const uint32_t id = row >= 0 ? Replay_GetPickerRowText(row) : 0u;
  if (!id) return 20.0f;
  char16_t printed[128];
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  // Supplies the parameter handlers that expand the tokens. For a player row they depend on the
  // row that Replay_GetPickerRowText has just noted.
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST arguments{0, 1, &entry};
  GameText_FormatToBuffer(printed, 128, id, &arguments);
  TEXT_VALUE text;
  TEXT_VALUE::SetText(&text, printed, static_cast<int32_t>(std::char_traits<char16_t>::length(printed)));
  const float width = VelkoMenu_MeasureListText(cell->font, &text);
  TEXT_VALUE::Release(&text);
  return std::max(20.0f, width);
}

intptr_t Replay_GetItemValue(int32_t row) { return row; }

const MENU_LIST_STYLE* Replay_GetEditingLayout() {
  REELEV::EDITING_LIST_STYLE& l = REELEV::g_list_style;
  if (!l.set) l.style = *VelkoMenu_GetListStyle(0), l.set = 1;
  return &l.style;
}

// In the camera picker, back from the side question only clears its bits and shows the camera list
// again. Back from that list restores the remembered choice, which the return to the timeline then
// reapplies.
void Replay_PickerBack() {
  ReelMakerSession& s = REELEV::S();
  REELEV::Sound(REELEV::kBackSound);
  if (Replay_GetConfiguredTool() == REEL_TOOL_CAMERA) {
    if (REELEV::SidePicker()) {
      s.session_word &= ~(3u << 6);
      return;
    }
    s.camera_choice = s.remembered_choice;
  } else {
    // The playhead is put back after the deletion, so cancelling leaves it exactly where it was.
    const float at = s.playhead;
    Replay_DeleteEvent(s.selected_event);
    s.playhead = at;
  }
  Replay_StopReelSounds();
  Replay_ReturnToTimeline(1);
}
