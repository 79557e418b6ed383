// The busy panel and busy frames: long operations call
// GameText_PresentBusyFrame from their inner loops to keep the screen alive
// (at most 60 frames a second) with a message panel at the bottom of the
// screen. The main loop and the save-manager dialog screens update and draw
// the same panel every frame. The program fills no lines: what shows is the
// panel's title and, on request, a right-aligned note. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/text_value.h"

struct MENU_PROCESS;

constexpr int32_t GAMETEXT_BUSY_LINES = 60;
constexpr int32_t GAMETEXT_BUSY_ENTRIES = 5;
constexpr uint32_t GAMETEXT_BUSY_TITLE = 0xCAECC173u;
constexpr uint32_t GAMETEXT_BUSY_NOTE = 0x45E91613u;

enum : int32_t {
  GAMETEXT_BUSY_IDLE = 0,
  GAMETEXT_BUSY_CLOSING = 1,
  GAMETEXT_BUSY_OPENING = 2,
  GAMETEXT_BUSY_SHOWING = 3,
};

struct GAMETEXT_BUSY_ENTRY {
  GAMETEXT_BUSY_ENTRY* next;
  GAMETEXT_BUSY_ENTRY* prev;
  TEXT_VALUE lines[GAMETEXT_BUSY_LINES];
  int32_t current_line;
  int32_t last_line;
  uint32_t flags;  // bit 0 repeat, bit 1 scrolling
  float start_time;
  float line_timer;
  float scroll;
  float scroll_end;
  float height;
};

// What a busy frame runs above the UI, and the panel's drawing; the shell
// fills the frame. Without it no busy frame is presented.
struct GAMETEXT_BUSY_SERVICES {
  // One whole frame of the process: the engine pump, every per-frame update
  // with the measured frame time, and the frame rendered with its screen.
  void (*run_frame)(MENU_PROCESS* process) = nullptr;
  // Draws a text at (x, y) clipped to {x0, y0, x1, y1}; alignment 1 left, 2 right.
  void (*draw_text)(const char16_t* text, float x, float y, const float* clip, int32_t alignment) = nullptr;
  // The wrapped height of a text within the panel's width.
  float (*text_height)(const char16_t* text) = nullptr;
};
void GameText_SetBusyServices(const GAMETEXT_BUSY_SERVICES* services);
// The panel's text drawer and measure in the shared menu text (font
// 0x4D0E3361, colour 0xFFC0C0C0) over the GUI view; positions and clips
// are in screen units of the 640 x 480 canvas from its top left.
void GameText_DrawBusyText(const char16_t* text, float x, float y, const float* clip, int32_t alignment);
float GameText_MeasureBusyText(const char16_t* text);
const GAMETEXT_BUSY_SERVICES* GameText_GetBusyServices();

void GameText_InitBusyPanel();
void GameText_UpdateBusyPanel(float seconds);
void GameText_DrawBusyPanel();
// The right-aligned note, under the same height condition as the panel.
void GameText_DrawBusyNote();
// The note is drawn by the screen's own draw through GameText_DrawBusyNote
// while GameText_IsBusyNoteWanted answers 1.
void GameText_PresentBusyFrame(MENU_PROCESS* process, int32_t with_note);
int32_t GameText_IsBusyNoteWanted();
void GameText_ClearBusyPanel();

int32_t GameText_GetBusyPanelState();
float GameText_GetBusyPanelHeight();
// Busy frames presented since start.
int32_t GameText_CountBusyFrames();
