// The program's one window: created, switched between windowed and full
// screen, pumped and destroyed by the graphics module, so with the default
// module all of it happens on "pusher". A close travels from the window
// procedure as a quit message with code 0, the GPU record's quit flag and
// exit code, and then the boot block's quit flag.
#pragma once
#include <cstdint>

#include "platform/window.h"

struct GFX_GPU_THREAD;

// The class name from the process command line: the program's base name
// without its extension, at most 255 characters, "test" when empty.
const char* Gfx_GetWindowClassName();
// The same rule over a given command line (program path first, quoted or
// not), into a buffer of at least 256 characters.
void Gfx_ClassNameFromCommandLine(const char* command_line, char* out);

void Gfx_SetWindowIcon(void* icon);
void Gfx_SetWindowTitle(const char* title);
const char* Gfx_GetWindowTitle();

void Gfx_CreateAppWindow(GFX_GPU_THREAD* record, int32_t x, int32_t y);
void Gfx_DestroyAppWindow(GFX_GPU_THREAD* record);
void Gfx_ApplyWindowMode(GFX_GPU_THREAD* record, int32_t show);
void Gfx_CreateWindowPacket(GFX_GPU_THREAD* record);
// Every pending message: quits set the record's quit flag and exit code;
// each goes through the window procedure.
void Gfx_PumpMessages(GFX_GPU_THREAD* record);
// Module operation 9 then listener code 3, only while the window flag is
// set; the per-frame function of the lock-step module. On "pusher" the
// listeners hear code 3 at the main thread's next drain.
void Gfx_PumpWindowMessages();
void Gfx_SetWindowFlag(int32_t flag);
// The main thread's half of the pump with the default module: the input
// events "pusher" took, handed to the keyboard and mouse, then code 3 when
// "pusher" pumped since.
void Gfx_DrainWindowInput();
// 1 when the procedure handled the message itself.
int32_t Gfx_WindowProc(GFX_GPU_THREAD* record, const PLATFORM_MESSAGE& message);
// The GPU thread's cursor pass: shows the cursor when asked, hides it only
// while the pointer is over the client area.
void Gfx_ApplyCursor(GFX_GPU_THREAD* record);
// Per-frame on the main thread: once the quit was seen, sets the boot
// block's quit flag and hides the window.
void Gfx_HideWindowOnQuit();
