/*
 * Runs the dialogs' look and timing: each painter opens, draws, advances and closes a request,
 * moving its state from opening through open and closing to closed. The outside world is reached
 * through one table of service functions, and the layout drawing calls back for the autosave
 * texture, the autosave texts and the notice text and fade. The perspective painters measure the
 * text first, derive box, bar and animation range from it, then wait for the box element's
 * animation before changing state. The notice painters count time themselves instead. Painters are
 * long-lived shared objects, so Open has to run for a request before its Draw or Update means
 * anything.
 */
#include "ui/menu/dialogs/dialog_painters.h"

#include <cmath>
#include <cstdio>

#include "engine/hash/name_hash.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"
#include "ui/menu/menu_sounds.h"

namespace dialog_painters_local {

constexpr uint32_t SOUND_MOVE = 0xCB9F3ED4u;
constexpr uint32_t SOUND_BACK = 0xEDF6663Fu;
constexpr uint32_t SOUND_SELECT = 0x6573D2D1u;
constexpr uint32_t LOADING_TEXT = 0x07C5263Cu;
constexpr uint32_t LEAVE_ONLINE_FRANCHISE_TEXT = 0xA1AA7366u;
constexpr uint32_t FRANCHISE_LAYOUT = FRANCHISE_NOTICE_LAYOUT;
constexpr uint32_t MENTOR_LAYOUT = 0x801562DEu;
constexpr uint32_t ONLINE_LAYOUT = 0x7508B638u;
// The button label parts by index.
constexpr uint32_t BUTTON_PARTS[DIALOG_MAX_BUTTONS] = {0x6C46F504u, 0xF54FA4BEu, 0x82489428u, 0x1C2C018Bu,
                                                       0x6B2B311Du, 0xF22260A7u, 0x85255031u, 0x159A4DA0u,
                                                       0x629D7D36u, 0xF3DA5DCDu};

// Starts empty, and each function is tested before it is called, so the painters run without any
// service set: nothing is drawn and text heights stay 0.
DIALOG_PAINTER_SERVICES services{};
// Written by the autosave painter's Advance and read by the autosave layout's draw row through
// VelkoMenu_GetAutosaveFrameTexture; 0 means no frame has been chosen yet.
uint32_t autosave_texture = 0;
int32_t autosave_kind = 0;
uint32_t autosave_texts[3] = {};
int32_t last_opened_kind = -1;

void Sound(uint32_t hash) {
  if (VelkoMenu_AreSoundsEnabled()) VelkoMenu_PlaySoundByHash(hash);
}

// These layouts get a box sized to their text. With other layouts Measure skips RefreshLayout and
// uses a fixed box height.
bool IsDialogLayout(uint32_t layout) {
  return layout == DIALOG_LAYOUT_DEFAULT || layout == DIALOG_LAYOUT_LARGE || layout == DIALOG_LAYOUT_RECORDS;
}

// The result can still be null when neither process exists, so HoveredButton and the autosave Draw
// test it before reading from it.
MENU_PROCESS* DrawProcess(const DIALOG_REQUEST* request) {
  return request->callers_process ? request->callers_process : VelkoMenu_GetMainProcess();
}

void DrawLayout(uint32_t layout, const DIALOG_REQUEST* request, const float* rectangle) {
  if (layout && services.draw_layout) services.draw_layout(layout, DrawProcess(request), rectangle);
}

// The layout the request names, else the default dialog layout.
uint32_t RequestLayout(const DIALOG_REQUEST* request) {
  if (request->layout) return static_cast<const MENU_LAYOUT*>(request->layout)->name_hash;
  return DIALOG_LAYOUT_DEFAULT;
}

bool HasLayout(uint32_t layout) { return services.has_layout && services.has_layout(layout); }

// Painters keep the layout's hash, not its pointer, and ask for the layout again at each use, so a
// layout that was unloaded or reloaded in between is not reached through an old pointer.
MENU_LAYOUT* FindLayout(uint32_t layout) {
  return layout && services.bind_layout ? services.bind_layout(layout) : nullptr;
}

// The box element's segment has finished, or there is no element to wait
// for (no layout, no such element, or its scene not loaded).
bool BoxFinished(uint32_t layout) {
  MENU_SCENE_ITEM* box = VelkoMenu_FindItem(FindLayout(layout), DIALOG_ELEMENT_BOX);
  // Counting a missing box as finished keeps a dialog without a loaded layout from waiting in the
  // opening or closing state for an animation that cannot run.
  return !box || !box->scene || VelkoMenu_GetItemPhase(box) == 3;
}

// The button under the pointer of the caller's process, or -1.
int32_t HoveredButton(const DIALOG_REQUEST* request) {
  const MENU_PROCESS* process = DrawProcess(request);
  if (!process || process->pointer_controller < 0 || process->pointer_controller >= MENU_USER_SLOTS) return -1;
  const MENU_POINTER_RECORD& record = process->pointers[process->pointer_controller];
  if (!record.click || !record.hovered_element) return -1;
  // The third 32-bit word of the hovered element is compared as its name, so this depends on the
  // element's memory layout.
  const uint32_t name = static_cast<const uint32_t*>(record.hovered_element)[2];
  // A part that matches but lies past the request's last button gives -1: with two buttons,
  // hovering the part at index 2 selects nothing.
  for (int32_t i = 0; i < DIALOG_MAX_BUTTONS; ++i)
    if (BUTTON_PARTS[i] == name) return i < VelkoMenu_CountDialogButtons(request) ? i : -1;
  return -1;
}

}  // namespace dialog_painters_local

namespace DPT = dialog_painters_local;

void VelkoMenu_SetDialogPainterServices(const DIALOG_PAINTER_SERVICES* services) {
  // The table is copied, so the caller's struct need not outlive the call. Null puts back the
  // empty table.
  DPT::services = services ? *services : DIALOG_PAINTER_SERVICES{};
}
const DIALOG_PAINTER_SERVICES* VelkoMenu_GetDialogPainterServices() { return &DPT::services; }

uint32_t VelkoMenu_GetAutosaveFrameTexture() { return DPT::autosave_texture; }

void VelkoMenu_SetAutosaveTexts(int32_t kind, uint32_t first, uint32_t second, uint32_t third) {
  DPT::autosave_kind = kind;
  // Only kind 2 brings its own texts. The other kinds clear the stored ones, so texts from an
  // earlier call cannot show up later.
  const bool kept = kind == 2;
  DPT::autosave_texts[0] = kept ? first : 0;
  DPT::autosave_texts[1] = kept ? second : 0;
  DPT::autosave_texts[2] = kept ? third : 0;
  VelkoMenu_SetDialogModeTop(kind == 1 || kind == 2 ? 1 : 0);
}

uint32_t VelkoMenu_GetAutosaveText(int32_t part) {
  // Guards the array index used for kind 2. A result of 0 means no line, and DrawAutosave skips
  // that part.
  if (part < 0 || part > 2) return 0;
  switch (DPT::autosave_kind) {
    case 0: return part == 0 ? 0x42BFAC1Fu : part == 1 ? VelkoMenu_GetAutosaveCustomText() : 0;
    case 1: return part == 0 ? 0xAEB68744u : part == 1 ? 0x72DDE7D2u : 0;
    case 2: return DPT::autosave_texts[part];
    default: return 0;
  }
}

float VelkoMenu_GetOpenProgress(const DIALOG_REQUEST* request) {
  // The cast tells whether the painter has an opening box at all; a null request, no painter or
  // another painter type counts as progress 0.
  const auto* painter = request ? dynamic_cast<const PERSPECTIVE_PAINTER*>(request->painter) : nullptr;
  return painter ? painter->GetOpenProgress() : 0.0f;
}

void DIALOG_PAINTER::PreviousButton(DIALOG_REQUEST* request) {
  // Selection stops at both ends instead of wrapping, and no sound plays when it cannot move.
  if (request->selected < 1) return;
  DPT::Sound(DPT::SOUND_MOVE);
  --request->selected;
}

void DIALOG_PAINTER::NextButton(DIALOG_REQUEST* request) {
  if (request->selected + 1 >= VelkoMenu_CountDialogButtons(request)) return;
  DPT::Sound(DPT::SOUND_MOVE);
  ++request->selected;
}

void DIALOG_PAINTER::Cancel(DIALOG_REQUEST* request) {
  DPT::Sound(DPT::SOUND_BACK);
  request->cancelled = 1;
  // Cancelling a second time while closing must not call BeginClose again, since that could start
  // the closing animation over. BeginClose leaves the state alone, so its callers set it.
  if (request->state != DIALOG_STATE_CLOSING) {
    BeginClose(request);
    request->state = DIALOG_STATE_CLOSING;
  }
}

void DIALOG_PAINTER::FinishClose(DIALOG_REQUEST* request) {
  if (request->state == DIALOG_STATE_CLOSING) request->state = DIALOG_STATE_CLOSED;
}

// ---------------------------------------------------------------- perspective

void VelkoMenu_SetElementFrames(MENU_LAYOUT* layout, uint32_t element_hash, const PERSPECTIVE_PAINTER::SEGMENT& segment,
                                int32_t forwards) {
  // Sets one element to play a range given in frames, which are converted to seconds for the item.
  // Backwards only swaps the two ends, so frames 0 to 20 become 20 to 0 for closing.
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, element_hash);
  if (!item) return;
  const float start = VelkoMenu_FramesToSeconds(static_cast<int32_t>(segment.start));
  const float end = VelkoMenu_FramesToSeconds(static_cast<int32_t>(segment.end));
  VelkoMenu_SetItemPlayMode(item, static_cast<uint32_t>(segment.mode));
  item->range_start = forwards ? start : end;
  item->range_end = forwards ? end : start;
  item->mark_a = VelkoMenu_FramesToSeconds(static_cast<int32_t>(segment.mark_a));
  item->mark_b = VelkoMenu_FramesToSeconds(static_cast<int32_t>(segment.mark_b));
  item->rate = segment.rate;
  // Time goes to the new start and the phase back to 0 before the time is applied, so the element
  // shows the first pose at once rather than where the last run stopped.
  item->time = item->range_start;
  VelkoMenu_SetItemPhase(item, 0);
  VelkoMenu_ApplyItemTime(item);
}

void PERSPECTIVE_PAINTER::Open(DIALOG_REQUEST* request, const void* argument) {
  // RefreshLayout fills the segment only when the layout has the frame segment. Without this
  // reset, a layout lacking it would play the range of the dialog before.
  segment.rate = segment.start = segment.end = 0.0f;
  request->painter_kind = DIALOG_PAINTER_PERSPECTIVE;
  DPT::last_opened_kind = request->painter_kind;
  shown_buttons = VelkoMenu_CountDialogButtons(request);
  reopen = 0;
  layout_hash = DPT::RequestLayout(request);
  // Comes before the frames are set, because Measure may switch to the large layout and, through
  // RefreshLayout, computes the segment that the box element is about to play.
  Measure(request);
  VelkoMenu_SetElementFrames(DPT::FindLayout(layout_hash), DIALOG_ELEMENT_BOX, segment, 1);
  segment_playing = 1;
  request->state = DIALOG_STATE_OPENING;
  request->selected = 0;
  last_request = request;
  // Copied after Measure, which clears the rectangle and places the box itself. Without an
  // argument, Measure's placement stands.
  if (const float* rect = static_cast<const float*>(argument))
    for (int32_t i = 0; i < 4; ++i) rectangle[i] = rect[i];
}

// Settles the layout, bar height, box height and placement from the text. painter_kind must
// already be set, since it decides whether there is a bar.
void PERSPECTIVE_PAINTER::Measure(DIALOG_REQUEST* request) {
  float height = 0.0f;
  const bool has_text = request->text_hash != 0 || !request->text.IsEmpty();
  if (has_text && DPT::services.measure_text) height = DPT::services.measure_text(request, layout_hash);
  // Only the default layout can grow into the large one; a layout the request named itself is
  // kept. The text is measured again because the service is told which layout it measures for.
  if (height > DIALOG_TEXT_HEIGHT_LIMIT && layout_hash == DIALOG_LAYOUT_DEFAULT) {
    layout_hash = DIALOG_LAYOUT_LARGE;
    if (DPT::services.measure_text) height = DPT::services.measure_text(request, layout_hash);
  }
  bar_offset = bar_base_offset;
  // The bar has 21 units for each button plus 29 for its edges and prompt, so two buttons give 71.
  // The 21 has to match DIALOG_BUTTON_ROW, by which DrawButtonBar steps its rows.
  bar_height = request->painter_kind == DIALOG_PAINTER_MESSAGEBOX
                   ? 0.0f
                   : 21.0f * static_cast<float>(VelkoMenu_CountDialogButtons(request)) + 29.0f;
  for (float& r : rectangle) r = 0.0f;
  if (DPT::IsDialogLayout(layout_hash)) {
    RefreshLayout(request, height);
    // With a bar of 71 and a box of 203.36 this gives -66.18: the box reaches up to 137.18 and the
    // bar down to -137.18, equally far from the middle.
    rectangle[1] = (bar_height - box_height) * 0.5f;
  } else {
    box_height = 192.0f;
  }
}

void PERSPECTIVE_PAINTER::RefreshLayout(DIALOG_REQUEST*, float h) {
  // A height of 0 means no text and stays 0; other heights are held between 60 and the limit, so a
  // very short text still gets a usable box.
  if (h != 0.0f) h = h < 60.0f ? 60.0f : h > DIALOG_TEXT_HEIGHT_LIMIT ? DIALOG_TEXT_HEIGHT_LIMIT : h;
  const float k = DPT::IsDialogLayout(layout_hash) ? 37.0f : 0.0f;
  // Scales linearly from k for no text to 369.72 for text at the limit. In a dialog layout, text
  // of half the limit gives 332.72 * 0.5 + 37 = 203.36.
  box_height = (369.72f - k) * h / DIALOG_TEXT_HEIGHT_LIMIT + k;
  if (layout_hash == DIALOG_LAYOUT_RECORDS) box_height += 90.0f;
  // A taller text opens over more frames and faster.
  float share = h / DIALOG_TEXT_HEIGHT_LIMIT;
  // Bounds the rate set below between 0.5 and 2.5, so a box with little or no text still opens at
  // a visible speed.
  share = share < 0.2f ? 0.2f : share > 1.0f ? 1.0f : share;
  if (const MENU_SEGMENT_ITEM* frames = VelkoMenu_FindSegment(DPT::FindLayout(layout_hash), DIALOG_ELEMENT_FRAME_SEGMENT)) {
    segment.start = static_cast<float>(frames->start_frame);
    // Only part of the authored frames is played, in proportion to the text. For frames 0 to 40
    // and text of half the limit, the segment ends at 20 and the rate is 1.25. Rounding up keeps a
    // partly used last frame.
    segment.end = segment.start +
                  std::ceil(static_cast<float>(frames->end_frame - frames->start_frame) * h / DIALOG_TEXT_HEIGHT_LIMIT);
    segment.mark_a = static_cast<float>(frames->mark_a_frame);
    segment.mark_b = static_cast<float>(frames->mark_b_frame);
    segment.mode = static_cast<int32_t>(frames->play_mode);
    segment.rate = 2.5f * share;
  }
}

float PERSPECTIVE_PAINTER::GetOpenProgress() const {
  // Progress is read from the animated value itself, so it follows the layout's clock. Without a
  // value to read it is 0, and the bar stays at its base offset.
  if (!text_parameter) return 0.0f;
  const float k = DPT::IsDialogLayout(layout_hash) ? 37.0f : 0.0f;
  // Takes k off both sides so that the height of an empty box counts as 0. With k 37 and a box of
  // 203.36, a current value of 120.18 gives 83.18 / 166.36 = 0.5.
  const float progress = (*text_parameter - k) / (box_height - k);
  return progress > 1.0f ? 1.0f : progress;
}

void PERSPECTIVE_PAINTER::Draw(DIALOG_REQUEST* request) {
  // A closed request is no longer drawn, except for the tasks kind, which stays visible after
  // closing.
  if (request->state != DIALOG_STATE_CLOSED || request->painter_kind == DIALOG_PAINTER_PERSPECTIVE_TASKS)
    DPT::DrawLayout(layout_hash, request, rectangle);
}

void PERSPECTIVE_PAINTER::Close(DIALOG_REQUEST*) {
  // The painter is shared, so a request still using it after this Close has to be set up again;
  // Update sees the flag and calls Open.
  reopen = 1;
  segment.rate = segment.start = segment.end = 0.0f;
}

void PERSPECTIVE_PAINTER::Update(DIALOG_REQUEST* request, float) {
  // The layout is advanced first, so the progress and the finished test below see this frame's
  // animation and not the last one's.
  if (DPT::services.advance_layout) DPT::services.advance_layout(layout_hash, DPT::DrawProcess(request));
  if (request->state == DIALOG_STATE_OPENING || request->state == DIALOG_STATE_CLOSING) {
    // The bar slides with the box: halfway open, a bar of 71 sits 35.5 below its base offset.
    // Closing runs the same values back.
    bar_offset = bar_base_offset - bar_height * GetOpenProgress();
    // The box element's segment runs on the layout's clock.
    if (!DPT::BoxFinished(layout_hash)) return;
    if (request->state == DIALOG_STATE_OPENING) {
      request->state = DIALOG_STATE_OPEN;
      PutBarToRest();
      highlight[0] = 2;
      highlight[1] = 0;
      segment_playing = 0;
    } else {
      request->state = DIALOG_STATE_CLOSED;
    }
  } else {
    const int32_t count = VelkoMenu_CountDialogButtons(request);
    // The button count can change while the dialog is up. The frames are set again and finished at
    // once, so the box stands fully open instead of playing its opening a second time.
    if (count != shown_buttons) {
      MENU_LAYOUT* layout = DPT::FindLayout(layout_hash);
      VelkoMenu_SetElementFrames(layout, DIALOG_ELEMENT_BOX, segment, 1);
      VelkoMenu_FinishItemByHash(layout, DIALOG_ELEMENT_BOX);
      segment_playing = 1;
      PutBarToRest();
      highlight[0] = request->selected < 2 ? 2 : 0;
      highlight[1] = request->selected < 2 ? 0 : request->selected;
      shown_buttons = count;
    }
    // Another dialog used this painter since: open again for this one.
    if (reopen || last_request != request) {
      // A null argument leaves the placement to Measure. Open also puts the state back to opening,
      // so the dialog animates in again.
      Open(request, nullptr);
      if (request->buttons) request->selected = 0;
    }
  }
}

void PERSPECTIVE_PAINTER::PreviousButton(DIALOG_REQUEST* request) {
  if (request->selected < 1) return;
  VelkoMenu_PlaySoundByHash(DPT::SOUND_MOVE);
  // The first slot keeps the row being left and the second the row reached, so the old value has
  // to be stored before selected changes.
  highlight[0] = request->selected;
  highlight[1] = --request->selected;
}

void PERSPECTIVE_PAINTER::NextButton(DIALOG_REQUEST* request) {
  if (request->selected + 1 >= VelkoMenu_CountDialogButtons(request)) return;
  VelkoMenu_PlaySoundByHash(DPT::SOUND_MOVE);
  highlight[0] = request->selected;
  highlight[1] = ++request->selected;
}

void PERSPECTIVE_PAINTER::PointerMoved(DIALOG_REQUEST* request) {
  const int32_t index = DPT::HoveredButton(request);
  // A pointer resting on the selected button is ignored, otherwise the move sound would repeat on
  // every call.
  if (index < 0 || index == request->selected) return;
  DPT::Sound(DPT::SOUND_MOVE);
  highlight[0] = request->selected;
  highlight[1] = index;
  request->selected = index;
}

int32_t PERSPECTIVE_PAINTER::PointerSelect(DIALOG_REQUEST* request) {
  const int32_t index = DPT::HoveredButton(request);
  if (index < 0) return 0;
  DPT::Sound(DPT::SOUND_SELECT);
  // The selection is set before closing starts, so a click on a row that was not lit still leaves
  // that row as the answer.
  request->selected = index;
  BeginClose(request);
  request->state = DIALOG_STATE_CLOSING;
  return 1;
}

void PERSPECTIVE_PAINTER::BeginClose(DIALOG_REQUEST*) {
  // Plays the opening's own segment backwards, so the segment from Open must still be in place.
  // The state is left to the caller.
  VelkoMenu_SetElementFrames(DPT::FindLayout(layout_hash), DIALOG_ELEMENT_BOX, segment, 0);
  segment_playing = -1;
  highlight[0] = 0;
  highlight[1] = 9;
}

void PERSPECTIVE_STATIC_PAINTER::Open(DIALOG_REQUEST* request, const void* argument) {
  PERSPECTIVE_PAINTER::Open(request, argument);
  // Set after the base Open, which writes its own kind into the request. The base has also left
  // the request opening; it is made open here without waiting for the box animation.
  request->painter_kind = DIALOG_PAINTER_PERSPECTIVE_TASKS;
  PutBarToRest();
  if (request->state != DIALOG_STATE_CLOSED) request->state = DIALOG_STATE_OPEN;
}

void PERSPECTIVE_STATIC_PAINTER::RefreshLayout(DIALOG_REQUEST* request, float text_height) {
  PERSPECTIVE_PAINTER::RefreshLayout(request, text_height);
  segment.start = segment.end;  // fully open at once
}

void MESSAGEBOX_PAINTER::Open(DIALOG_REQUEST* request, const void* argument) {
  // Set before Measure, which gives this kind a bar height of 0 and so centres the box alone. The
  // request's state and selection are not touched by this Open.
  request->painter_kind = DIALOG_PAINTER_MESSAGEBOX;
  layout_hash = DPT::RequestLayout(request);
  shown_buttons = VelkoMenu_CountDialogButtons(request);
  Measure(request);
  VelkoMenu_SetElementFrames(DPT::FindLayout(layout_hash), DIALOG_ELEMENT_BOX, segment, 1);
  segment_playing = 1;
  last_request = request;
  // A one-shot draw names its place as a screen rectangle {x, y, width,
  // height} of the 640 x 480 canvas from its top left: the box is centred
  // on it (the layer offset is the box's bottom centre, y up).
  if (const float* rect = static_cast<const float*>(argument)) {
    // For the rectangle {100, 100, 200, 80} the centre is (200, 140), which gives x -120. With a
    // box height of 203.36, y is 240 - 140 - 101.68 = -1.68.
    rectangle[0] = rect[0] + rect[2] * 0.5f - 320.0f;
    rectangle[1] = 240.0f - (rect[1] + rect[3] * 0.5f) - box_height * 0.5f;
    rectangle[2] = rectangle[3] = 0.0f;
  }
}

// Draws whatever the state, unlike the base painter, because Open does not put the request into an
// open state.
void MESSAGEBOX_PAINTER::Draw(DIALOG_REQUEST* request) { DPT::DrawLayout(layout_hash, request, rectangle); }

// ------------------------------------------------------------------- parallel

void BLANKSCREEN_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  for (uintptr_t& w : request->painter_words) w = 0;
  request->painter_kind = DIALOG_PAINTER_BLANKSCREEN;
}

void BLANKSCREEN_PAINTER::Draw(DIALOG_REQUEST*) {
  if (DPT::services.fill_black) DPT::services.fill_black();
}

void HIDDEN_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  for (uintptr_t& w : request->painter_words) w = 0;
  request->painter_kind = DIALOG_PAINTER_HIDDEN;
}

void AUTOSAVEBUG_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  request->painter_kind = DIALOG_PAINTER_AUTOSAVEBUG;
  phase = 0.0f;
  // Advancing by nothing picks the frame texture for phase 0, so a valid name is published before
  // the first Draw.
  Advance(0.0f);
}

int32_t AUTOSAVEBUG_PAINTER::Advance(float seconds) {
  phase += seconds;
  // Keeps the phase in one second, the length of a full cycle, however long the step: 0.9 plus 0.3
  // becomes 0.2.
  phase -= std::floor(phase);
  const int32_t f = static_cast<int32_t>(phase * FRAMES);
  // Catches a product that rounds up to FRAMES or a phase that is not usable, so the name below
  // stays within the existing frames.
  frame = f < 0 || f >= FRAMES ? 0 : f;
  char name[16];
  std::snprintf(name, sizeof name, "autosave_%02d", frame);
  char16_t wide[16] = {};
  // The name is plain ASCII, such as autosave_07 for frame 7, so widening it character by
  // character is enough. The zeroed array and the limit of 15 keep it terminated.
  for (int32_t i = 0; name[i] && i < 15; ++i) wide[i] = static_cast<char16_t>(name[i]);
  frame_texture = Util_HashWideString(wide, KZHASH_NO_LIMIT);
  DPT::autosave_texture = frame_texture;
  return frame;
}

void AUTOSAVEBUG_PAINTER::Draw(DIALOG_REQUEST* request) {
  const MENU_PROCESS* process = DPT::DrawProcess(request);
  // The animation moves here and not in Update, before the layout is drawn so that its draw row
  // finds the new texture. Each Draw adds a frame's time, so drawing twice in a frame would double
  // the speed.
  Advance(process ? process->frame_seconds : 0.0f);
  static const float ZERO[4] = {};
  DPT::DrawLayout(DIALOG_LAYOUT_AUTOSAVE, request, ZERO);
}

void LOADINGSCREEN_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  for (uintptr_t& w : request->painter_words) w = 0;
  request->painter_kind = DIALOG_PAINTER_LOADINGSCREEN;
}

void LOADINGSCREEN_PAINTER::Draw(DIALOG_REQUEST* request) {
  static const float ZERO[4] = {};
  DPT::DrawLayout(DIALOG_LAYOUT_LOADING, request, ZERO);
  // Drawn after the layout so that the text lies on top of it.
  if (DPT::services.draw_loading_text) DPT::services.draw_loading_text(DPT::LOADING_TEXT);
}

void LOADINGSCREEN_PAINTER::Update(DIALOG_REQUEST* request, float seconds) {
  progress_time += seconds;
  // There is no closing animation, so a request in the closing state is closed by the next Update.
  FinishClose(request);
}

void MENUHELPOVERLAY_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  for (uintptr_t& w : request->painter_words) w = 0;
  request->painter_kind = DIALOG_PAINTER_MENUHELPOVERLAY;
}

// -------------------------------------------------------------------- notices

void FRANCHISE_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  // Looked up once per Open. Without the layout, Update closes the request at its first call, so a
  // notice that cannot be shown does not hold up the dialogs.
  has_layout = DPT::HasLayout(DPT::FRANCHISE_LAYOUT) ? 1 : 0;
  phase = 0.0f;
  sub_step = 0;
  sub_step_timer = 0.0f;
  scene_frame = 0.0f;
  request->state = DIALOG_STATE_OPENING;
}

void FRANCHISE_PAINTER::Draw(DIALOG_REQUEST* request) {
  static const float ZERO[4] = {};
  if (has_layout) DPT::DrawLayout(DPT::FRANCHISE_LAYOUT, request, ZERO);
}

void FRANCHISE_PAINTER::Update(DIALOG_REQUEST* request, float seconds) {
  if (!has_layout) {
    request->state = DIALOG_STATE_CLOSED;
    return;
  }
  // Step comes first because it computes scene_frame, which is then written to the element as its
  // time before the layout is advanced.
  Step(request, seconds);
  if (MENU_SCENE_ITEM* element = VelkoMenu_FindItem(DPT::FindLayout(DPT::FRANCHISE_LAYOUT), FRANCHISE_NOTICE_ELEMENT))
    VelkoMenu_SetItemTime(element, VelkoMenu_FramesToSeconds(scene_frame));
  if (DPT::services.advance_layout) DPT::services.advance_layout(DPT::FRANCHISE_LAYOUT, DPT::DrawProcess(request));
}

// Reports the time spent in the current phase with mode 0 for fading in, 1 for fading out and 2
// for steady, which VelkoMenu_FranchiseNoticeText turns into alpha.
int32_t FRANCHISE_PAINTER::GetFade(const DIALOG_REQUEST* request, float* value, int32_t* mode) const {
  *value = VelkoMenu_FramesToSeconds(phase * 60.0f);
  *mode = request->state == DIALOG_STATE_OPENING ? 0 : request->state == DIALOG_STATE_CLOSING ? 1 : 2;
  return 1;
}

int32_t VelkoMenu_FranchiseNoticeText(int32_t kind, MENU_NOTICE_TEXT* part) {
  const DIALOG_REQUEST* dialog = VelkoMenu_GetOverlayDialog();
  if (!dialog || !part || kind < 0 || kind > 3) return 0;
  float v = 0.0f;
  int32_t mode = -1;
  if (!dialog->painter || !dialog->painter->GetFade(dialog, &v, &mode)) mode = -1;
  v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  uint32_t a = part->colour >> 24;
  // Alpha is scaled by the clamped fade. From 255 with a fade of 0.25, faded is 63, so fading in
  // shows 63 and fading out 255 - 63 = 192. Any other mode keeps the full alpha.
  const auto faded = static_cast<uint32_t>(v * static_cast<float>(a));
  if (mode == 0) a = faded;
  else if (mode == 1) a -= faded;
  // The headline, kind 0, does not fade. Kind 3 has text 0, which DrawNoticeText takes as nothing
  // to draw.
  if (kind >= 1) part->colour = (part->colour & 0x00FFFFFFu) | a << 24;
  static constexpr uint32_t TEXTS[4] = {FRANCHISE_NOTICE_HEADLINE_TEXT, FRANCHISE_NOTICE_TEXT_A,
                                        FRANCHISE_NOTICE_TEXT_B, 0};
  part->text_id = TEXTS[kind];
  return 1;
}

void FRANCHISE_PAINTER::Step(DIALOG_REQUEST* request, float seconds) {
  // Seconds of the three steps of one notice, 6 in all; a queued notice is looked for only after
  // the third.
  static constexpr float SUB_STEPS[3] = {1.0f, 4.0f, 1.0f};
  phase += seconds;
  const float frames = phase * 60.0f;
  if (request->state == DIALOG_STATE_OPENING) {
    scene_frame = frames;
    if (frames >= 60.0f) {
      request->state = DIALOG_STATE_OPEN;
      // The phase counts from the start of each state, so it is reset at the change; otherwise the
      // next state would begin partway through.
      phase = 0.0f;
      sub_step = 0;
      sub_step_timer = 0.0f;
      notices_shown = 1;
    }
  } else if (request->state == DIALOG_STATE_OPEN) {
    scene_frame = 60.0f + frames;
    if (scene_frame >= 1000.0f) scene_frame -= 940.0f;
    sub_step_timer += seconds;
    if (sub_step_timer >= SUB_STEPS[sub_step]) {
      // The surplus is carried over instead of being dropped: a timer at 1.02 leaves 0.02 for the
      // next step, so long runs do not drift.
      sub_step_timer -= SUB_STEPS[sub_step];
      if (++sub_step == 3) {
        sub_step = 0;
        // A further notice reuses the open dialog and starts the three steps again without a new
        // opening. Only an empty queue, or no queue service, begins the closing.
        if (DPT::services.take_queued_notice && DPT::services.take_queued_notice()) {
          ++notices_shown;
        } else {
          request->state = DIALOG_STATE_CLOSING;
          phase = 0.0f;
        }
      }
    }
  } else if (request->state == DIALOG_STATE_CLOSING) {
    scene_frame = 60.0f - frames;
    if (frames >= 60.0f) request->state = DIALOG_STATE_CLOSED;
  }
}

void MENTOR_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  has_layout = DPT::HasLayout(DPT::MENTOR_LAYOUT) ? 1 : 0;
  phase = 0.0f;
  scroll = 0.0f;
  const float width = DPT::services.mentor_hint_width ? DPT::services.mentor_hint_width() : 0.0f;
  // The text has to travel its scaled width plus a fixed 47, so even an empty hint scrolls for a
  // while and the dialog still ends.
  scroll_distance = width * 0.49f + 47.0f;
  const float duration = DPT::services.mentor_line_duration ? DPT::services.mentor_line_duration() : 0.0f;
  // Shown for 3 seconds longer than the spoken line and at least 3.5. A width of 200 and a line of
  // 2 seconds give a distance of 145 over 5 seconds, so a speed of 29.
  display_length = duration + 3.0f < 3.5f ? 3.5f : duration + 3.0f;
  scroll_speed = scroll_distance / display_length;
  request->state = DIALOG_STATE_OPENING;
}

void MENTOR_PAINTER::Update(DIALOG_REQUEST* request, float seconds) {
  if (!has_layout) {
    request->state = DIALOG_STATE_CLOSED;
    return;
  }
  Step(request, seconds);
}

void MENTOR_PAINTER::Step(DIALOG_REQUEST* request, float seconds) {
  phase += seconds;
  const float frames = phase * 60.0f;
  if (request->state == DIALOG_STATE_OPENING) {
    scene_frame = frames;
    if (frames >= 70.0f) {
      request->state = DIALOG_STATE_OPEN;
      phase = 0.0f;
      // The line starts only once the opening's 70 frames are over. This branch runs once per
      // opening, so it is not started twice.
      if (DPT::services.play_mentor_line) DPT::services.play_mentor_line();
    }
  } else if (request->state == DIALOG_STATE_OPEN) {
    scene_frame = 70.0f + frames;
    if (scene_frame >= 1000.0f) scene_frame -= 930.0f;
    // A step of more than 5 seconds counts as one 60th, so a long stall does not scroll the hint
    // away unread.
    scroll += scroll_speed * (seconds > 5.0f ? 1.0f / 60.0f : seconds);
    if (scroll >= scroll_distance) {
      request->state = DIALOG_STATE_CLOSING;
      phase = 0.0f;
    }
  } else if (request->state == DIALOG_STATE_CLOSING) {
    scene_frame = 70.0f - frames;
    if (frames >= 70.0f) request->state = DIALOG_STATE_CLOSED;
  }
}

void ONLINEBUG_PAINTER::Open(DIALOG_REQUEST* request, const void*) {
  scene_frame = 100.0f;
  phase = 0.0f;
  total_time = 0.0f;
  request->state = DIALOG_STATE_OPENING;
}

void ONLINEBUG_PAINTER::Draw(DIALOG_REQUEST* request) {
  static const float ZERO[4] = {};
  DPT::DrawLayout(DPT::ONLINE_LAYOUT, request, ZERO);
}

void ONLINEBUG_PAINTER::Update(DIALOG_REQUEST* request, float seconds) {
  total_time += seconds;
  if (request->state == DIALOG_STATE_OPENING) {
    scene_frame = 100.0f + phase * 60.0f;
    request->state = DIALOG_STATE_OPEN;  // the phase starts at 0
    phase = 0.0f;
  } else if (request->state == DIALOG_STATE_OPEN) {
    phase += seconds;
    // Goes back by 65 frames to repeat 100 to 165: a phase of 1.1 seconds would be frame 166 and
    // becomes frame 101.
    if (100.0f + phase * 60.0f >= 165.0f) phase -= 65.0f / 60.0f;
    scene_frame = 100.0f + phase * 60.0f;
  } else if (request->state == DIALOG_STATE_CLOSING) {
    scene_frame = 100.0f - phase * 60.0f;
    request->state = DIALOG_STATE_CLOSED;
  }
}

void ONLINEBUG_PAINTER::Cancel(DIALOG_REQUEST* request) {
  // Does not close the dialog or mark it cancelled. It asks whether to leave the online franchise,
  // and only while the dialog is open and such a franchise is active; the state is left as it is.
  if (request->state != DIALOG_STATE_OPEN) return;
  if (!DPT::services.is_online_franchise_active || !DPT::services.is_online_franchise_active()) return;
  if (VelkoMenu_ConfirmBox(request->callers_process, DPT::LEAVE_ONLINE_FRANCHISE_TEXT, nullptr, -1, -1) &&
      DPT::services.leave_online_franchise)
    DPT::services.leave_online_franchise();
}

int32_t ONLINEBUG_PAINTER::ShownPercentage(float progress) const {
  // Shows no percentage in the first 8 seconds after Open, with -1 as the sign for that. Later the
  // fraction is cut off, so 0.456 gives 45.
  if (total_time < 8.0f) return -1;
  return static_cast<int32_t>(progress * 100.0f);
}

namespace dialog_painters_local {

// VelkoMenu_GetDialogPainter hands out these same objects on each call, so requests of one kind
// share one painter's fields. That is why the perspective painter remembers its last request.
LOADINGSCREEN_PAINTER loading;
BLANKSCREEN_PAINTER blank;
PERSPECTIVE_PAINTER perspective;
PERSPECTIVE_PAINTER perspective_tasks;
AUTOSAVEBUG_PAINTER autosave;
MESSAGEBOX_PAINTER message_box;
MENUHELPOVERLAY_PAINTER help;
HIDDEN_PAINTER hidden;
MENTOR_PAINTER mentor;
FRANCHISE_PAINTER franchise;
ONLINEBUG_PAINTER online;
// Indexed directly by painter kind, so the order must follow the kind numbers; a new kind needs
// its entry at the matching place.
DIALOG_PAINTER* const painters[DIALOG_PAINTER_KINDS] = {&loading,  &blank,  &perspective, &perspective_tasks,
                                                        &autosave, &message_box, &help,   &hidden,
                                                        &mentor,   &franchise,   &online};

}  // namespace dialog_painters_local

DIALOG_PAINTER* VelkoMenu_GetDialogPainter(int32_t kind) {
  // A kind outside the table gives null, which callers have to expect.
  return kind >= 0 && kind < DIALOG_PAINTER_KINDS ? DPT::painters[kind] : nullptr;
}
