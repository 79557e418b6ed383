// Dialog painters: static objects shared by every dialog of their kind; what
// is per dialog lives in the DIALOG_REQUEST. A painter draws the dialog and
// animates its opening (state 0 to 1) and closing (state 2 to 3).
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "ui/menu/dialogs/dialog_core.h"

struct MENU_LAYOUT;

class DIALOG_PAINTER {
 public:
  virtual ~DIALOG_PAINTER() = default;
  virtual void Open(DIALOG_REQUEST* request, const void* argument) = 0;
  virtual void Draw(DIALOG_REQUEST* request) = 0;
  virtual void Close(DIALOG_REQUEST* request) = 0;
  virtual void TimedOut(DIALOG_REQUEST* request) = 0;
  virtual void Update(DIALOG_REQUEST* request, float seconds) = 0;
  virtual void PreviousButton(DIALOG_REQUEST* request);
  virtual void NextButton(DIALOG_REQUEST* request);
  virtual void Cancel(DIALOG_REQUEST* request);
  virtual void PointerMoved(DIALOG_REQUEST*) {}
  virtual int32_t PointerSelect(DIALOG_REQUEST*) { return 0; }
  virtual void BeginClose(DIALOG_REQUEST*) {}
  // The dialog's fade: a value (0..1 once clamped) and its mode, 0 fading
  // in, 1 fading out, any other kept. 0 when the painter has no fade.
  virtual int32_t GetFade(const DIALOG_REQUEST*, float*, int32_t*) const { return 0; }

  // Shared bodies: the painter's own Open with no argument; state 2 to 3.
  void OpenAgain(DIALOG_REQUEST* request) { Open(request, nullptr); }
  static void FinishClose(DIALOG_REQUEST* request);
};

// The standard dialog box: the text box opens and closes over a text-frame
// segment, the button bar slides in under it.
class PERSPECTIVE_PAINTER : public DIALOG_PAINTER {
 public:
  struct SEGMENT {
    float rate;
    float start;
    float end;
    float mark_a;
    float mark_b;
    int32_t mode;
  };
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
  void Close(DIALOG_REQUEST* request) override;
  void TimedOut(DIALOG_REQUEST* request) override { Measure(request); }
  void Update(DIALOG_REQUEST* request, float seconds) override;
  void PreviousButton(DIALOG_REQUEST* request) override;
  void NextButton(DIALOG_REQUEST* request) override;
  void PointerMoved(DIALOG_REQUEST* request) override;
  int32_t PointerSelect(DIALOG_REQUEST* request) override;
  void BeginClose(DIALOG_REQUEST* request) override;
  // Box height and text-frame segment from the measured text height.
  virtual void RefreshLayout(DIALOG_REQUEST* request, float text_height);

  void Measure(DIALOG_REQUEST* request);
  void PutBarToRest() { bar_offset = bar_base_offset - bar_height; }
  // (current value - k) / (box height - k), at most 1; 0 without a parameter.
  float GetOpenProgress() const;

  uint32_t layout_hash = 0;  // the bound dialog layout (0 none)
  float bar_base_offset = 253.79227f;
  float bar_offset = 253.79227f;
  float bar_height = 0.0f;
  int32_t shown_buttons = 0;
  int32_t reopen = 0;
  float rectangle[4] = {};
  const float* text_parameter = nullptr;  // the dialog text's material parameter
  float box_height = 192.0f;
  SEGMENT segment = {};
  int32_t segment_playing = 0;  // 1 forwards, -1 backwards, 0 at rest
  const DIALOG_REQUEST* last_request = nullptr;
  int32_t highlight[2] = {2, 0};
};

// Plays the segment (frames, 60 a second) on the layout's scene element:
// forwards from its start to its end, or backwards from its end to its
// start; the element restarts at the first frame it plays. Nothing without
// the layout or the element.
void VelkoMenu_SetElementFrames(MENU_LAYOUT* layout, uint32_t element_hash, const PERSPECTIVE_PAINTER::SEGMENT& segment,
                                int32_t forwards);

class PERSPECTIVE_STATIC_PAINTER : public PERSPECTIVE_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void RefreshLayout(DIALOG_REQUEST* request, float text_height) override;
};

class MESSAGEBOX_PAINTER : public PERSPECTIVE_STATIC_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
  void Update(DIALOG_REQUEST*, float) override {}
  void BeginClose(DIALOG_REQUEST*) override {}
};

class PARALLEL_PAINTER : public DIALOG_PAINTER {
 public:
  void TimedOut(DIALOG_REQUEST* request) override { OpenAgain(request); }
  void Close(DIALOG_REQUEST*) override {}
  void Update(DIALOG_REQUEST* request, float) override { FinishClose(request); }
};

class BLANKSCREEN_PAINTER : public PARALLEL_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
};

class HIDDEN_PAINTER : public PARALLEL_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST*) override {}
};

class AUTOSAVEBUG_PAINTER : public PARALLEL_PAINTER {
 public:
  static constexpr int32_t FRAMES = 15;
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
  // Advances the phase by seconds (wrapping into [0, 1)) and answers the
  // frame 0..14 it selects.
  int32_t Advance(float seconds);
  float phase = 0.0f;
  int32_t frame = 0;
  uint32_t frame_texture = 0;  // the selected frame's texture name hash
};

class LOADINGSCREEN_PAINTER : public PARALLEL_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
  void Update(DIALOG_REQUEST* request, float seconds) override;
  float progress_time = 0.0f;
};

class MENUHELPOVERLAY_PAINTER : public PARALLEL_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST*) override {}
  void Close(DIALOG_REQUEST*) override {}
};

// The animated notices: a phase clock driving one segment element at 60
// frames a second.
class FRANCHISE_PAINTER : public DIALOG_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
  void Close(DIALOG_REQUEST*) override {}
  void TimedOut(DIALOG_REQUEST*) override {}
  void Update(DIALOG_REQUEST* request, float seconds) override;
  // The notice's timeline without the layout's clock.
  void Step(DIALOG_REQUEST* request, float seconds);
  // The timeline is the fade: the texts fade in while opening and out while
  // closing, a second each; while showing they keep their colour.
  int32_t GetFade(const DIALOG_REQUEST* request, float* value, int32_t* mode) const override;
  int32_t has_layout = 0;
  float sub_step_timer = 0.0f;
  int32_t sub_step = 0;
  float phase = 0.0f;  // seconds
  float scene_frame = 0.0f;
  int32_t notices_shown = 0;
};

class MENTOR_PAINTER : public DIALOG_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST*) override {}
  void Close(DIALOG_REQUEST*) override {}
  void TimedOut(DIALOG_REQUEST*) override {}
  void Update(DIALOG_REQUEST* request, float seconds) override;
  void Step(DIALOG_REQUEST* request, float seconds);
  int32_t has_layout = 0;
  float phase = 0.0f;
  float scroll = 0.0f;
  float scroll_distance = 0.0f;
  float scroll_speed = 0.0f;
  float display_length = 0.0f;
  float scene_frame = 0.0f;
};

class ONLINEBUG_PAINTER : public DIALOG_PAINTER {
 public:
  void Open(DIALOG_REQUEST* request, const void* argument) override;
  void Draw(DIALOG_REQUEST* request) override;
  void Close(DIALOG_REQUEST*) override {}
  void TimedOut(DIALOG_REQUEST*) override {}
  void Update(DIALOG_REQUEST* request, float seconds) override;
  void Cancel(DIALOG_REQUEST* request) override;
  // The transfer percentage once the notice has been up 8 s; -1 before.
  int32_t ShownPercentage(float progress) const;
  float total_time = 0.0f;
  float phase = 0.0f;
  float scene_frame = 0.0f;
};

// The franchise notice layout, its segment element and the element names of
// its four text parts, by part kind 0..3.
constexpr uint32_t FRANCHISE_NOTICE_LAYOUT = 0x43724D71u;
constexpr uint32_t FRANCHISE_NOTICE_ELEMENT = 0xC3E05418u;
inline constexpr uint32_t FRANCHISE_NOTICE_PARTS[4] = {"NOTICE_HEADLINE"_kzhash, "NOTICE_LINE_A"_kzhash,
                                                        "NOTICE_LINE_B"_kzhash, "NOTICE_FOOTER"_kzhash};
constexpr uint32_t FRANCHISE_NOTICE_HEADLINE_TEXT = 0xAAB4861Fu;
constexpr uint32_t FRANCHISE_NOTICE_TEXT_A = 0x8E11698Du;
constexpr uint32_t FRANCHISE_NOTICE_TEXT_B = 0x79DD3583u;

// A text part of the notice: its colour (ARGB) and the text it shows (0:
// the empty text).
struct MENU_NOTICE_TEXT {
  uint32_t colour;
  uint32_t text_id;
};
// Fills a text part of the overlay dialog's notice (kind 0..3): the alpha
// follows the dialog's fade for kinds 1-3 (the colour's other bytes kept),
// then kind 0 shows the headline, kinds 1 and 2 the two lines and kind 3
// the empty text. 0 and the part untouched without an overlay dialog or
// for another kind.
int32_t VelkoMenu_FranchiseNoticeText(int32_t kind, MENU_NOTICE_TEXT* part);

// The painter of a kind 0..10 (null outside).
DIALOG_PAINTER* VelkoMenu_GetDialogPainter(int32_t kind);
// Seconds of a frame count at 60 frames a second.
inline float VelkoMenu_FramesToSeconds(float frames) { return frames / 60.0f; }

constexpr uint32_t DIALOG_LAYOUT_DEFAULT = 0xD60B0EB4u;
constexpr uint32_t DIALOG_LAYOUT_LARGE = 0x35977123u;
constexpr uint32_t DIALOG_LAYOUT_RECORDS = 0x678F6EE3u;
constexpr uint32_t DIALOG_LAYOUT_AUTOSAVE = 0xE13BCD1Fu;
constexpr uint32_t DIALOG_LAYOUT_LOADING = 0xD5842896u;
constexpr float DIALOG_TEXT_HEIGHT_LIMIT = 306.0f;

// What the painters call in the layer drawing, the text measuring, audio and
// the franchise and online clients; filled by those as they exist. An unset
// entry draws nothing and answers 0.
struct DIALOG_PAINTER_SERVICES {
  // Whether a layout resource of the name exists; the resource, or null.
  int32_t (*has_layout)(uint32_t layout_hash) = nullptr;
  const void* (*find_layout)(uint32_t layout_hash) = nullptr;
  // Draws the layout as the top layer of the process with the rectangle.
  void (*draw_layout)(uint32_t layout_hash, MENU_PROCESS* process, const float* rectangle) = nullptr;
  // The layout bound with the dialog bindings, or null: the painters play
  // their segments on its elements.
  MENU_LAYOUT* (*bind_layout)(uint32_t layout_hash) = nullptr;
  // Registers and advances the layout's animation by the process's frame
  // time.
  void (*advance_layout)(uint32_t layout_hash, MENU_PROCESS* process) = nullptr;
  // Fills the UI canvas with opaque black at depth 1.
  void (*fill_black)() = nullptr;
  // The wrapped height of the dialog's text in the box's text part.
  float (*measure_text)(const DIALOG_REQUEST* request, uint32_t layout_hash) = nullptr;
  // The loading text at (320, 380), size 20, colour 0xFFC0C0C0, centred.
  void (*draw_loading_text)(uint32_t text_id) = nullptr;
  int32_t (*take_queued_notice)() = nullptr;
  void (*play_mentor_line)() = nullptr;
  float (*mentor_line_duration)() = nullptr;
  float (*mentor_hint_width)() = nullptr;
  int32_t (*is_online_franchise_active)() = nullptr;
  void (*leave_online_franchise)() = nullptr;
  float (*transfer_progress)() = nullptr;
};
void VelkoMenu_SetDialogPainterServices(const DIALOG_PAINTER_SERVICES* services);
const DIALOG_PAINTER_SERVICES* VelkoMenu_GetDialogPainterServices();
// The autosave icon's selected frame texture (name hash), 0 none.
uint32_t VelkoMenu_GetAutosaveFrameTexture();
// The save manager's autosave kind and three texts (kept for kind 2 only,
// cleared otherwise); the top entry of the dialog mode stack becomes 1 for
// kinds 1 and 2 and 0 for kind 0.
void VelkoMenu_SetAutosaveTexts(int32_t kind, uint32_t first, uint32_t second, uint32_t third);
// The text of autosave text part 0..2 for the kind: kind 0 {0x42BFAC1F, the
// custom text, none}, kind 1 {0xAEB68744, 0x72DDE7D2, none}, kind 2 the
// three kept texts; 0 outside.
uint32_t VelkoMenu_GetAutosaveText(int32_t part);
// The perspective painter's open progress for the request's painter, 0 for
// any other painter.
float VelkoMenu_GetOpenProgress(const DIALOG_REQUEST* request);
