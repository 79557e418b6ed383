/*
 * Keeps, animates and draws a message panel, and runs single frames from inside long operations.
 * Entries sit on circular lists with sentinels, and the front of the active list is what the panel
 * shows. GameText_UpdateBusyPanel steps the opening, showing and closing states, while
 * GameText_PresentBusyFrame bypasses them by putting its own entry in front, fully open, for one
 * frame. GameText_InitBusyPanel must come first, because it builds the lists and sets the flag
 * that lets busy frames run. Layout leaves the clip rectangle that DrawEntry uses, so it has to
 * run before drawing.
 */
#include "ui/text/progress_frame.h"

#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "engine/time/timer.h"
#include "render/view/view.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"

namespace progress_frame_local {

constexpr uint32_t FLAG_REPEAT = 1u << 0;
constexpr uint32_t FLAG_SCROLLING = 1u << 1;
constexpr float ENTRY_HEIGHT = 60.0f;
// Both rates are in units per second: closing covers 400 and opening about 857, so a 60 unit panel
// closes in 0.15 seconds and opens in 0.07.
constexpr float CLOSE_RATE = 60.0f * 6.6666665f;
constexpr float OPEN_RATE = 60.0f * 14.285714f;

GAMETEXT_BUSY_SERVICES services{};
GAMETEXT_BUSY_ENTRY entries[GAMETEXT_BUSY_ENTRIES];
// Sentinels of the free, parked and active lists (a fourth stays empty).
GAMETEXT_BUSY_ENTRY free_list, parked, active, spare;
int32_t state = GAMETEXT_BUSY_IDLE;
float shown_height = ENTRY_HEIGHT;
TEXT_VALUE title;
// The one entry that busy frames show. It waits on the parked list between frames and is null
// until the panel is initialised.
GAMETEXT_BUSY_ENTRY* pending = nullptr;
int32_t enabled = 0;
// Taken when a busy frame ends, not when it starts.
uint64_t last_ticks = 0;
int32_t busy_frames = 0;
int32_t note_wanted = 0;
// Set while a busy frame runs: the main loop's frame it runs holds the
// panel's own update, which must not close the panel the frame shows.
int32_t in_busy_frame = 0;
// Left, top, right and bottom; Layout moves the top edge to fit the current entry.
float clip[4] = {132.0f, 388.0f, 510.0f, 448.0f};

// An empty list is a sentinel linked to itself, which lets the link functions work without null
// tests. It must be done before the first push.
void Empty(GAMETEXT_BUSY_ENTRY* sentinel) { sentinel->next = sentinel->prev = sentinel; }

void Unlink(GAMETEXT_BUSY_ENTRY* e) {
  e->prev->next = e->next;
  e->next->prev = e->prev;
  // Linking the entry to itself means that unlinking it again leaves other entries alone.
  e->next = e->prev = e;
}

// The entry must be off any list already, as its old neighbours are not repaired here.
void PushBack(GAMETEXT_BUSY_ENTRY* sentinel, GAMETEXT_BUSY_ENTRY* e) {
  e->prev = sentinel->prev;
  e->next = sentinel;
  sentinel->prev->next = e;
  sentinel->prev = e;
}

void PushFront(GAMETEXT_BUSY_ENTRY* sentinel, GAMETEXT_BUSY_ENTRY* e) {
  e->next = sentinel->next;
  e->prev = sentinel;
  // The old first entry is relinked before the sentinel's next is overwritten, since that is the
  // only way to reach it.
  sentinel->next->prev = e;
  sentinel->next = e;
}

GAMETEXT_BUSY_ENTRY* First() { return active.next != &active ? active.next : nullptr; }

// Writes a text value into a buffer; the buffer's text.
const char16_t* Written(const TEXT_VALUE& value, char16_t* buffer, int32_t capacity) {
  KZSTRINGBUFFER pipe(buffer, capacity);
  TEXT_VALUE::Write(&value, &pipe);
  // The result is used after the pipe is gone and lives only as long as the caller's buffer.
  return pipe.WideBuffer();
}

// Sets the entry's height and the shared clip. Scrolling entries keep the fixed 60 units; others
// grow with their wrapped line. A text 80 high gives 90 with its margin and a clip top of 358,
// while one 20 high stays at 60 with a top of 388.
void Layout(GAMETEXT_BUSY_ENTRY* e) {
  if (e->flags & FLAG_SCROLLING) {
    e->height = ENTRY_HEIGHT;
    clip[0] = 132.0f, clip[1] = 388.0f, clip[2] = 510.0f, clip[3] = 448.0f;
    return;
  }
  clip[0] = 132.0f, clip[1] = 448.0f - e->height, clip[2] = 510.0f, clip[3] = 448.0f;
  char16_t line[256];
  const char16_t* text = Written(e->lines[e->current_line], line, 256);
  const float h = services.text_height && text[0] ? services.text_height(text) + 10.0f : 0.0f;
  e->height = h > ENTRY_HEIGHT ? h : ENTRY_HEIGHT;
  clip[1] = 448.0f - e->height;
}

// Moves the entry on by t seconds and tells whether it is done. Passing the limit steps to the
// next line, wrapping after the last, and ends the entry unless it repeats. Reaching last_line
// ends it even when it repeats; a last_line of -1 never matches.
bool Advance(GAMETEXT_BUSY_ENTRY* e, float t) {
  bool finished = false;
  float value, limit;
  if (e->flags & FLAG_SCROLLING) {
    e->scroll -= 128.0f * t;
    value = e->scroll;
    limit = e->scroll_end;
  } else {
    e->line_timer -= t;
    value = e->line_timer;
    limit = 0.0f;
  }
  if (value < limit) {
    e->current_line = (e->current_line + 1) % GAMETEXT_BUSY_LINES;
    finished = (e->flags & FLAG_REPEAT) == 0;
  }
  return finished || e->current_line == e->last_line;
}

// Answers true only if the height was at the target on entry, so the step that arrives still
// returns false. From 0 to 60 in steps of 1/60 second it takes five moves, and the sixth call
// reports true. Clamping to the target is what makes the exact float comparison work.
bool Slide(float target, float t) {
  if (shown_height == target) return true;
  if (shown_height > target) {
    shown_height -= CLOSE_RATE * t;
    if (shown_height < target) shown_height = target;
  } else {
    shown_height += OPEN_RATE * t;
    if (shown_height > target) shown_height = target;
  }
  return false;
}

void Park(GAMETEXT_BUSY_ENTRY* e) {
  Unlink(e);
  e->current_line = 0;
  PushBack(&parked, e);
}


void DrawEntry(const GAMETEXT_BUSY_ENTRY* e) {
  // Nothing is drawn until the panel has slid open to the entry's full height.
  if (e->height > shown_height || !services.draw_text) return;
  const float lowered = (e->flags & FLAG_SCROLLING) ? 0.0f : e->height - ENTRY_HEIGHT;
  char16_t line[256];
  const char16_t* text = Written(e->lines[e->current_line], line, 256);
  // The scroll value is the x position, so lowering it in Advance moves the text left.
  if (text[0]) services.draw_text(text, e->scroll, 392.0f - lowered, clip, 1);
  char16_t title_text[128];
  const char16_t* shown = Written(title, title_text, 128);
  // A taller entry starts higher: a height of 90 puts the title at 362 instead of 392.
  const float y = 392.0f - (e->height - ENTRY_HEIGHT);
  const float title_clip[4] = {50.0f, y, 510.0f, 448.0f};
  services.draw_text(shown[0] ? shown : u" ZQ12", 50.0f, y, title_clip, 1);
}

}  // namespace progress_frame_local

namespace PFL = progress_frame_local;

namespace progress_frame_local {

constexpr uint32_t kTextColour = 0xFFC0C0C0u;
constexpr float kPanelLeft = 132.0f, kPanelRight = 510.0f;

// The value is the text itself, not a pointer to a cell holding it.
void WriteWide(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  pipe->WriteWideText(static_cast<const char16_t*>(value));
}

// The shared menu text set up from screen units (y down) to canvas units
// (y up), left or right aligned in x0..x1; braces in the text stay text.
GAMETEXT* Prepared(float x0, float x1, float top, int32_t right, int32_t wrap) {
  // There is one shared text object, so each call replaces the previous setup; draw or measure
  // before preparing again.
  GAMETEXT* t = GameText_GetMenuText();
  if (!t) return nullptr;
  t->ResetStyle();
  t->font_key = GAMETEXT_DEFAULT_FONT;
  t->colour = kTextColour;
  // The canvas origin is the middle of the 640 x 480 screen: x 132 becomes -188 and y 392 becomes
  // -152.
  t->left = x0 - 320.0f;
  t->right = x1 - 320.0f;
  t->top = 240.0f - top;
  t->bottom = t->top - 448.0f;
  t->justification = right ? KZTEXT_JUSTIFY_RIGHT : KZTEXT_JUSTIFY_LEFT;
  t->wrap = wrap;
  t->pen[0] = t->pen[1] = t->pen[2] = t->pen[3] = 0.0f;
  t->SelectFont();
  return t;
}

}  // namespace progress_frame_local

void GameText_DrawBusyText(const char16_t* text, float x, float y, const float* clip, int32_t alignment) {
  if (!text || !text[0]) return;
  const bool right = alignment == 2;
  // Right-aligned text treats x as its right edge and takes the left one from the clip, otherwise
  // the reverse. Only the clip's horizontal edges are used; without a clip the screen's edges 0
  // and 640 stand in.
  const float x0 = right ? (clip ? clip[0] : 0.0f) : x;
  const float x1 = right ? x : (clip ? clip[2] : 640.0f);
  GAMETEXT* t = progress_frame_local::Prepared(x0, x1, y, right, 0);
  if (!t) return;
  alignas(16) GFX_VIEW saved;
  // The current view is kept and put back after printing, so drawing in the GUI view does not
  // disturb the caller; if there was none, null is set again.
  const int32_t had = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(GameText_GetGuiView());
  FORMAT_ARGUMENT argument{text, &progress_frame_local::WriteWide};
  FORMAT_ARGUMENT_LIST arguments{0, 1, &argument};
  t->PrintString(u"{0}", &arguments);
  Gfx_SetView(had ? &saved : nullptr);
}

float GameText_MeasureBusyText(const char16_t* text) {
  if (!text || !text[0]) return 0.0f;
  namespace L = progress_frame_local;
  GAMETEXT* t = L::Prepared(L::kPanelLeft, L::kPanelRight, 0.0f, 0, 1);
  if (!t) return 0.0f;
  FORMAT_ARGUMENT argument{text, &L::WriteWide};
  FORMAT_ARGUMENT_LIST arguments{0, 1, &argument};
  t->MeasureString(u"{0}", &arguments);
  // The height is the distance the pen moved from the top. Canvas y runs upward, so a pen at 200
  // under a top of 240 gives -40, returned as 40.
  const float height = t->pen[1] - t->top;
  return height < 0.0f ? -height : height;
}

void GameText_SetBusyServices(const GAMETEXT_BUSY_SERVICES* services) {
  PFL::services = services ? *services : GAMETEXT_BUSY_SERVICES{};
}
const GAMETEXT_BUSY_SERVICES* GameText_GetBusyServices() { return &PFL::services; }

void GameText_InitBusyPanel() {
  PFL::state = GAMETEXT_BUSY_IDLE;
  PFL::shown_height = PFL::ENTRY_HEIGHT;
  TEXT_VALUE::SetLocalized(&PFL::title, GAMETEXT_BUSY_TITLE);
  // The lists are rebuilt from nothing, so old links are dropped; the sentinels must be reset
  // before entries are pushed.
  PFL::Empty(&PFL::free_list);
  PFL::Empty(&PFL::parked);
  PFL::Empty(&PFL::active);
  PFL::Empty(&PFL::spare);
  for (GAMETEXT_BUSY_ENTRY& e : PFL::entries) {
    for (TEXT_VALUE& line : e.lines) TEXT_VALUE::Release(&line);
    e.current_line = 0;
    e.last_line = -1;
    e.flags = 0;
    e.start_time = e.line_timer = e.scroll = e.scroll_end = 0.0f;
    e.height = PFL::ENTRY_HEIGHT;
    PFL::PushBack(&PFL::free_list, &e);
  }
  // The first free entry is set aside for busy frames and stays out of the free list from here on.
  PFL::pending = PFL::free_list.next;
  PFL::Unlink(PFL::pending);
  PFL::pending->height = PFL::ENTRY_HEIGHT;
  PFL::PushBack(&PFL::parked, PFL::pending);
  PFL::enabled = 1;
  PFL::last_ticks = Util_ReadTimer();
}

void GameText_UpdateBusyPanel(float t) {
  if (PFL::in_busy_frame) return;
  GAMETEXT_BUSY_ENTRY* first = PFL::First();
  switch (PFL::state) {
    case GAMETEXT_BUSY_IDLE:
      // An entry opens the panel only when its line timer has reached its start time.
      if (first && first->line_timer - first->start_time >= 0.0f) PFL::state = GAMETEXT_BUSY_OPENING;
      break;
    case GAMETEXT_BUSY_CLOSING:
      // A new entry reopens the panel from whatever height the closing has reached.
      if (first) PFL::state = GAMETEXT_BUSY_OPENING;
      else if (PFL::Slide(0.0f, t)) PFL::state = GAMETEXT_BUSY_IDLE;
      break;
    case GAMETEXT_BUSY_OPENING:
      if (!first) {
        PFL::state = GAMETEXT_BUSY_CLOSING;
        break;
      }
      PFL::Layout(first);
      if (PFL::Slide(first->height, t)) PFL::state = GAMETEXT_BUSY_SHOWING;
      break;
    case GAMETEXT_BUSY_SHOWING:
      if (!first) {
        PFL::state = GAMETEXT_BUSY_CLOSING;
      } else if (PFL::Advance(first, t)) {
        PFL::Park(first);
        // The panel goes through closing even when another entry waits; the next update then turns
        // it to opening.
        PFL::state = GAMETEXT_BUSY_CLOSING;
      } else {
        PFL::Layout(first);
        PFL::Slide(first->height, t);
      }
      break;
    default:
      break;
  }
}

void GameText_DrawBusyPanel() {
  // While opening or closing, the panel's text is not drawn.
  if (PFL::state != GAMETEXT_BUSY_SHOWING) return;
  if (const GAMETEXT_BUSY_ENTRY* first = PFL::First()) PFL::DrawEntry(first);
}

void GameText_DrawBusyNote() {
  const GAMETEXT_BUSY_ENTRY* first = PFL::First();
  // This tests the height but not the panel's state, unlike GameText_DrawBusyPanel.
  if (!first || first->height > PFL::shown_height || !PFL::services.draw_text) return;
  TEXT_VALUE note;
  TEXT_VALUE::SetLocalized(&note, GAMETEXT_BUSY_NOTE);
  char16_t text[128];
  const float y = 392.0f - (first->height - PFL::ENTRY_HEIGHT);
  const float note_clip[4] = {32.0f, y, 608.0f, 448.0f};
  PFL::services.draw_text(PFL::Written(note, text, 128), 608.0f, y, note_clip, 2);
}

void GameText_PresentBusyFrame(MENU_PROCESS* process, int32_t with_note) {
  const GAMETEXT_BUSY_SERVICES& s = PFL::services;
  if (!PFL::enabled || !s.run_frame) return;
  const uint64_t now = Util_ReadTimer();
  // Calls less than 1/60 second after the last frame return at once, so tight loops may call this
  // freely.
  if (now - PFL::last_ticks < Util_SecondsToTicks(1.0f / 60.0f)) return;
  GAMETEXT_BUSY_ENTRY* entry = PFL::pending;
  PFL::Unlink(entry);
  // Going in front makes this entry the one that layout and drawing pick, ahead of any already
  // active.
  PFL::PushFront(&PFL::active, entry);
  PFL::Layout(entry);
  // Height and state are set directly, so the panel is fully open in this single frame with no
  // slide.
  PFL::shown_height = entry->height;
  PFL::state = GAMETEXT_BUSY_SHOWING;
  PFL::note_wanted = with_note ? 1 : 0;
  PFL::in_busy_frame = 1;
  s.run_frame(process);
  PFL::in_busy_frame = 0;
  PFL::note_wanted = 0;
  ++PFL::busy_frames;
  // The state stays at showing; if no other entry is active, the next normal update finds the list
  // empty and starts closing.
  PFL::Park(entry);
  // The clock is read again so that the frame's own duration does not count towards the next
  // interval.
  PFL::last_ticks = Util_ReadTimer();
}

int32_t GameText_IsBusyNoteWanted() { return PFL::note_wanted; }

void GameText_ClearBusyPanel() {
  while (GAMETEXT_BUSY_ENTRY* e = PFL::First()) PFL::Park(e);
  // From height 0 the next entry slides open from the bottom.
  PFL::shown_height = 0.0f;
  PFL::state = GAMETEXT_BUSY_IDLE;
}

int32_t GameText_GetBusyPanelState() { return PFL::state; }
float GameText_GetBusyPanelHeight() { return PFL::shown_height; }
int32_t GameText_CountBusyFrames() { return PFL::busy_frames; }
