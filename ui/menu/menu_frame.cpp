/*
 * Runs a menu process's frame: an update that lets the child processes go first, then steps the
 * services, wait conditions and menus, and a separate draw. Each child has a thread that sleeps on
 * its own wake event; the parent signals it and waits on a shared event until the child's update
 * is done, so the two take turns. The threads sit in an array that follows the process slots, so a
 * thread has to be stopped while its process can still be found by id.
 */
#include "ui/menu/menu_frame.h"

#include "render/effects/screen_transition.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/wait_conditions.h"

namespace menu_frame_local {

// threads[n] belongs to the process in slot n; SlotOf finds n by comparing process pointers and
// gives -1 for an id without a process.
ASYNC_PROCESS_THREAD threads[MENU_PROCESS_SLOTS];
THREAD_EVENT child_done;

THREAD_EVENT& ChildDone() {
  if (!child_done.handle) child_done.Create(1);
  return child_done;
}

int32_t SlotOf(int32_t id) {
  const MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  if (!process) return -1;
  for (int32_t slot = 0; slot < MENU_PROCESS_SLOTS; ++slot)
    if (VelkoMenu_GetProcessSlot(slot) == process) return slot;
  return -1;
}

// The table must exist before a process updates or draws; its single entries may be null, and
// callers test them first.
const MENU_PROCESS_SERVICES& Services() { return *VelkoMenu_GetProcessServices(); }

bool TransitionOn() { return Services().is_screen_transition_on && Services().is_screen_transition_on(); }
bool OverlayDialog() { return Services().has_overlay_dialog && Services().has_overlay_dialog(); }

// A child runs one frame while its parent waits. A child whose thread has
// ended would never signal: it leaves the list, and a wait notices a thread
// that ends meanwhile.
void RunChildren(MENU_PROCESS* process) {
  THREAD_EVENT& done = ChildDone();
  int32_t kept = 0;
  for (int32_t i = 0; i < process->child_count; ++i) {
    const int32_t child = process->children[i];
    ASYNC_PROCESS_THREAD* thread = VelkoMenu_GetProcessThread(child);
    if (!thread || !thread->IsRunning()) continue;
    // Closes gaps in place: children 5, 7, 9 with the thread of 7 ended become 5, 9, 0 and a count
    // of 2.
    process->children[kept++] = child;
    thread->wake.Signal();
    // A wait that times out only leads to the thread check; while the child still runs, the parent
    // goes on waiting.
    while (!done.Wait(100000))
      if (!thread->IsRunning()) break;
  }
  for (int32_t i = kept; i < process->child_count; ++i) process->children[i] = 0;
  process->child_count = kept;
}

}  // namespace menu_frame_local

ASYNC_PROCESS_THREAD::ASYNC_PROCESS_THREAD() = default;

ASYNC_PROCESS_THREAD::~ASYNC_PROCESS_THREAD() {
  // The flag goes up before the signal so that the woken thread sees it and leaves Run. The event
  // is closed last because Run waits on it.
  stop.store(1);
  if (wake.handle) wake.Signal();
  Close();
  wake.Close();
}

uint32_t ASYNC_PROCESS_THREAD::Run(uint32_t process_id, uintptr_t) {
  const int32_t id = static_cast<int32_t>(process_id);
  while (!stop.load()) {
    wake.Wait(THREAD_EVENT_INFINITE);
    if (stop.load()) break;
    MENU_PROCESS* process = VelkoMenu_FindProcess(id);
    MENU_PROCESS* parent = process ? VelkoMenu_FindProcess(process->parent) : nullptr;
    // Leaves without signalling; the parent gets out of its wait by noticing that the thread has
    // ended.
    if (!process) break;
    // The parent stores its new seconds after its children have run, so a child steps with those
    // of the parent's previous update: after frames of 0.016 and 0.033, the child gets 0.016 in
    // the second.
    const float seconds = parent ? parent->frame_seconds : process->frame_seconds;
    VelkoMenu_UpdateProcess(id, seconds);
    menu_frame_local::ChildDone().Signal();
  }
  return 0;
}

ASYNC_PROCESS_THREAD* VelkoMenu_GetProcessThread(int32_t id) {
  const int32_t slot = menu_frame_local::SlotOf(id);
  return slot < 0 ? nullptr : &menu_frame_local::threads[slot];
}

int32_t VelkoMenu_AddChildProcess(int32_t parent_id, int32_t child_id) {
  MENU_PROCESS* parent = VelkoMenu_FindProcess(parent_id);
  MENU_PROCESS* child = VelkoMenu_FindProcess(child_id);
  ASYNC_PROCESS_THREAD* thread = VelkoMenu_GetProcessThread(child_id);
  if (!parent || !child || parent == child || !thread || parent->child_count >= MENU_MAX_CHILDREN) return 0;
  // Creates the shared event before the thread starts, so the child finds it ready when it first
  // signals.
  menu_frame_local::ChildDone();
  // An earlier stop leaves the flag at 1, and Run would then return at once.
  thread->stop.store(0);
  if (!thread->wake.handle && !thread->wake.Create(1)) return 0;
  if (!thread->Start("menu process", static_cast<uint32_t>(child_id), 0, 0, 0, 0, 1)) return 0;
  // Linked only once the thread has started, so a failed add leaves the parent's list as it was.
  child->parent = parent_id;
  parent->children[parent->child_count++] = child_id;
  return 1;
}

void VelkoMenu_StopProcessThread(int32_t id) {
  ASYNC_PROCESS_THREAD* thread = VelkoMenu_GetProcessThread(id);
  if (!thread) return;
  thread->stop.store(1);
  if (thread->wake.handle) thread->wake.Signal();
  thread->Close();
  thread->wake.Close();
}

void VelkoMenu_UpdateProcess(int32_t id, float seconds) {
  namespace L = menu_frame_local;
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  if (!process) return;
  L::RunChildren(process);
  process->frame_seconds = seconds;
  const MENU_PROCESS_SERVICES& s = L::Services();
  if (s.franchise_frame) s.franchise_frame();
  if (L::TransitionOn()) Gfx_UpdateScreenTransition(seconds);
  if (L::OverlayDialog() && s.update_overlay_dialog) s.update_overlay_dialog();
  if (s.check_draft_notice) s.check_draft_notice();
  if (s.franchise_pulse) s.franchise_pulse(process);
  VelkoMenu_PollWaitConditions();
  // While a dialog is up, the queue step, the menus' update event and the scene command are all
  // skipped.
  if (process->dialog) {
    if (s.update_dialog) s.update_dialog(process);
    return;
  }
  if (s.franchise_queue_step) s.franchise_queue_step();
  // A stack change during the event brings another pass in the same frame; the limit ends the loop
  // even if each pass changes the stack again.
  for (int32_t pass = 0; pass < MENU_STACK_DEPTH; ++pass) {
    process->menu.stack_changed = 0;
    VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE);
    if (!process->menu.stack_changed) break;
  }
  if (s.run_scene_command) s.run_scene_command(process);
}

namespace menu_frame_local {

// A pile of overlays draws bottom-up; a menu covered by a plain push has
// given up its instance and is not drawn.
void DrawStack(MENU_PROCESS* process) {
  MENU_STATE& state = process->menu;
  const MENU_INSTANCE* top = state.instances[state.depth];
  // With overlays at depths 2 and 1 over a menu at 0, the recursion draws 0, 1, 2. The events are
  // sent with the process alone, so depth is lowered for each level and put back before the upper
  // one draws.
  if (!state.opaque[state.depth] && top && (top->flags & MENU_INSTANCE_OVERLAY) && state.depth > 0) {
    const int32_t depth = state.depth;
    state.depth = depth - 1;
    MENU_INSTANCE* below = state.instances[state.depth];
    if (below) below->flags |= MENU_INSTANCE_COVERED;
    DrawStack(process);
    if (below) below->flags &= ~MENU_INSTANCE_COVERED;
    state.depth = depth;
  }
  VelkoMenu_DispatchEvent(process, MENU_EVENT_PRE_DRAW);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DRAW);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POST_DRAW);
}

void DrawOverlayDialog() {
  if (OverlayDialog() && Services().draw_overlay_dialog) Services().draw_overlay_dialog();
}

}  // namespace menu_frame_local

void VelkoMenu_DrawMenuStack(int32_t id) {
  if (MENU_PROCESS* process = VelkoMenu_FindProcess(id)) menu_frame_local::DrawStack(process);
}

void VelkoMenu_DrawProcess(int32_t id) {
  namespace L = menu_frame_local;
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  if (!process || process->no_draw) return;
  // Cleared before drawing and read after it, so a click found at the end was set in between.
  for (MENU_POINTER_RECORD& record : process->pointers) record.click = 0;
  if (process->dialog) {
    if (L::Services().dialog_underlay)
      if (MENU_PROCESS* under = L::Services().dialog_underlay(process)) VelkoMenu_DrawMenuStack(under->id);
    L::DrawOverlayDialog();
    if (L::Services().draw_dialog) L::Services().draw_dialog(process);
    if (L::TransitionOn()) Gfx_DrawScreenTransition();
    // Skips the pointer pass below, so moved marks stay set until a frame is drawn without a
    // dialog.
    return;
  }
  VelkoMenu_DrawMenuStack(id);
  L::DrawOverlayDialog();
  if (L::TransitionOn()) Gfx_DrawScreenTransition();
  process->pointer_moved = 0;
  for (MENU_POINTER_RECORD& record : process->pointers) {
    if (!record.moved) continue;
    record.moved = 0;
    // A pointer that moved but got no click during the drawing loses its hover; one that did not
    // move keeps it.
    if (!record.click) {
      record.words[0] = record.words[1] = 0;
      record.hovered_element = nullptr;
      record.hovered_item = nullptr;
    }
  }
}
