// The frame of a menu process: its owner calls the update and then the draw
// once a frame. The update runs the child processes one after another in
// lock-step (each on its own thread), the per-frame services, and then the
// open dialog or the update event of the top menu; the draw renders the
// stack bottom-up through overlays (pre-draw, draw, post-draw per menu),
// then the dialog, the overlay dialog and the screen transition.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/thread/thread.h"

struct MENU_PROCESS;

// Runs a child process's frames on its own thread: it waits for the wake
// event, runs one update with its parent's frame time and signals the
// child-done event, until its stop word is set.
class ASYNC_PROCESS_THREAD final : public KZTHREAD {
 public:
  ASYNC_PROCESS_THREAD();
  ~ASYNC_PROCESS_THREAD() override;
  uint32_t Run(uint32_t process_id, uintptr_t user_data) override;

  THREAD_EVENT wake;
  std::atomic<int32_t> stop{0};
};

// One update of the process; -1 (or an id without a process) does nothing.
// A stack that changes on every update would repeat for ever: at most one
// repeat per stack level a frame, the rest waits for the next frame.
void VelkoMenu_UpdateProcess(int32_t id, float seconds);
// One draw of the process; -1 does nothing.
void VelkoMenu_DrawProcess(int32_t id);
void VelkoMenu_DrawMenuStack(int32_t id);
// The thread of a live process's slot; null for an id without a process.
ASYNC_PROCESS_THREAD* VelkoMenu_GetProcessThread(int32_t id);
// Makes the child a child of the parent (at most 18) and starts its thread;
// 1 when done.
int32_t VelkoMenu_AddChildProcess(int32_t parent_id, int32_t child_id);
// Stops a process's thread: its wake event closed, the thread joined.
void VelkoMenu_StopProcessThread(int32_t id);
