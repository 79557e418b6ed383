/*
 * Treats a command buffer's linked list of writers as one unit, with the first writer in the list
 * as the primary. Further writers record apart and are spliced into the primary before a target
 * change and when the writers are closed, which brings their commands into one stream. Callback
 * records and jobs are carved from writer memory, so they last until that memory is rewound. A
 * frame begins with the reset of the buffer, which also empties the callback list.
 */
#include "render/command/writer_group.h"

#include <new>

#include "engine/thread/job_graph.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_state.h"

namespace writer_group_local {

// Carved records hold pointers: 8-byte aligned.
constexpr uint32_t kRecordAlignment = 8;

// The head of the list, which need not be the buffer's designated writer; null for a null buffer
// or an empty list.
GFX_COMMAND_WRITER* Primary(GFX_COMMAND_BUFFER* buffer) { return buffer ? buffer->writers : nullptr; }

// Both lists are circular with the head as sentinel, so a head whose next is itself is empty.
// Waiting jobs count as well as ready ones.
int HasJobs(const KZJOBGRAPH_JOBLIST* list) {
  return list->ready.next != &list->ready || list->waiting.next != &list->waiting;
}

}  // namespace writer_group_local

void Gfx_ClearCommandBufferHeader(GFX_COMMAND_BUFFER* buffer) {
  if (buffer) *buffer = GFX_COMMAND_BUFFER{};
}

void Gfx_ResetCommandBuffer(GFX_COMMAND_BUFFER* buffer, uint32_t frame_number) {
  if (!buffer) return;
  // The number is set before the rewinds, because a writer's reset copies its owner's frame_number
  // into its frame stamp.
  buffer->frame_number = frame_number;
  // Callback records sit in writer memory that the loop below rewinds, so the list must not keep
  // pointers to them.
  buffer->callback_head = buffer->callback_tail = nullptr;
  buffer->post_head = buffer->post_tail = nullptr;
  buffer->designated = Gfx_FindCommandWriter(buffer, GFX_MAIN_WRITER_ID);
  if (!buffer->designated) buffer->designated = buffer->writers;
  for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next) {
    Gfx_RewindCommandWriter(w);
    w->pending_draws = 0;
  }
}

GFX_COMMAND_WRITER* Gfx_FindCommandWriter(GFX_COMMAND_BUFFER* buffer, uint32_t kind_hash) {
  if (!buffer) return nullptr;
  for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next)
    if (w->id == kind_hash) return w;
  return nullptr;
}

GFX_FRAME_CALLBACK* Gfx_AddFrameCallback(GFX_COMMAND_BUFFER* buffer, GFX_FRAME_CALLBACK_FUNCTION function,
                                         void* data, int32_t at_end) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  void* memory = Gfx_CarveCommandMemory(primary, sizeof(GFX_FRAME_CALLBACK), writer_group_local::kRecordAlignment);
  if (!memory) return nullptr;
  GFX_FRAME_CALLBACK* record = new (memory) GFX_FRAME_CALLBACK{nullptr, function, data};
  // In an empty list at_end makes no difference. With A and B queued, adding C gives A, B, C for
  // at_end 1 and C, A, B for any other value.
  if (!buffer->callback_head) {
    buffer->callback_head = buffer->callback_tail = record;
  } else if (at_end == 1) {
    buffer->callback_tail->next = record;
    buffer->callback_tail = record;
  } else {
    record->next = buffer->callback_head;
    buffer->callback_head = record;
  }
  return record;
}

void Gfx_MergeCommandWriters(GFX_COMMAND_BUFFER* buffer) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  if (!primary) return;
  int spliced = 0;
  for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next) {
    if (!Gfx_SpliceWriter(primary, w)) continue;
    Gfx_ForgetWriterState(w);
    spliced = 1;
  }
  // The primary's stream now ends in other writers' commands, so its cache no longer tells which
  // state is in force there. Without this a later record could be skipped as already set.
  if (spliced) Gfx_ForgetWriterState(primary);
}

void Gfx_BroadcastTargetSlot(GFX_COMMAND_BUFFER* buffer, uint32_t slot, GFX_TEXTURE* surface, uint32_t p0,
                             uint32_t p1, uint32_t p2) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  if (!primary || slot >= GFX_TARGET_SLOT_COUNT) return;
  // Merging first puts what was recorded so far ahead of the target change, so earlier draws keep
  // their earlier targets.
  Gfx_MergeCommandWriters(buffer);
  Gfx_SetTargetSlot(primary, slot, surface, p0, p1, p2);
  for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next) {
    Gfx_SetTargetSlot(w, slot, surface, p0, p1, p2);
    // The writer knows the new surface but has nothing to record for it, since the primary carries
    // the change for the group. For slot 2 this clears the bit of value 4 and leaves the other
    // slots' changes pending.
    w->target_set->change_mask &= ~(1u << slot);
  }
}

void Gfx_BroadcastTargets(GFX_COMMAND_BUFFER* buffer, GFX_TEXTURE* colour, GFX_TEXTURE* depth, uint32_t p0,
                          uint32_t p1, uint32_t p2) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  if (!primary) return;
  Gfx_MergeCommandWriters(buffer);
  Gfx_SetColorAndDepthTargets(primary, colour, depth, p0, p1, p2);
  for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next) {
    Gfx_SetColorAndDepthTargets(w, colour, depth, p0, p1, p2);
    w->target_set->change_mask = 0;
  }
}

void Gfx_BroadcastDefaultTargets(GFX_COMMAND_BUFFER* buffer) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  if (!primary) return;
  Gfx_MergeCommandWriters(buffer);
  Gfx_SetBackBufferTargets(primary);
  for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next) {
    Gfx_SetBackBufferTargets(w);
    w->target_set->change_mask = 0;
  }
}

void Gfx_BroadcastClipState(GFX_COMMAND_BUFFER* buffer, const GFX_DEVICE_VIEWPORT* clip) {
  for (GFX_COMMAND_WRITER* w = writer_group_local::Primary(buffer); w; w = w->next) Gfx_SetClipState(w, clip);
}

void Gfx_BroadcastView(GFX_COMMAND_BUFFER* buffer, const GFX_VIEW* view) {
  for (GFX_COMMAND_WRITER* w = writer_group_local::Primary(buffer); w; w = w->next) Gfx_SetCurrentView(w, view);
}

void Gfx_CloseCommandWriters(GFX_COMMAND_BUFFER* buffer) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  if (!primary) return;
  // Ending comes before splicing because it flushes pending lazy state; commands flushed after the
  // splice would miss the primary's stream.
  for (GFX_COMMAND_WRITER* w = primary; w; w = w->next) Gfx_EndCommandWriter(w);
  for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next) Gfx_SpliceWriter(primary, w);
  for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next) {
    const uint32_t used = Gfx_GetCommandBytesUsed(w);
    // The mark keeps the largest use seen: at 4096, a frame that used 3000 bytes leaves it and one
    // that used 5000 raises it to 5000.
    if (used > w->high_water) w->high_water = used;
  }
  // What the writers recorded is the replay's now.
  for (GFX_COMMAND_WRITER* w = primary; w; w = w->next) Gfx_ClearWriterState(w);
}

void* Gfx_ExternalJobScheduler() { return nullptr; }

void Gfx_FinishJobGraph(GFX_COMMAND_BUFFER* buffer) {
  GFX_COMMAND_WRITER* primary = writer_group_local::Primary(buffer);
  if (!primary) return;
  for (uint32_t h = 0; h < GFX_WRITER_JOB_LISTS; ++h) {
    KZJOBGRAPH_JOBLIST* list = primary->job_lists[h];
    if (!list) continue;
    // Lists merge index by index into the primary's, and a head shared with the primary is passed
    // over so that a list is not spliced into itself.
    for (GFX_COMMAND_WRITER* w = primary->next; w; w = w->next)
      if (w->job_lists[h] && w->job_lists[h] != list) Gfx_MergeJobGraph(list, w->job_lists[h]);
  }
  KZJOBGRAPH_JOBLIST* c = primary->job_lists[GFX_JOB_HEAD_C];
  // Tested after the merge, so jobs created on further writers count too. The callback goes to the
  // end of the list, behind those already queued.
  if (c && writer_group_local::HasJobs(c)) Gfx_AddFrameCallback(buffer, &Gfx_RunJobListCallback, c, 1);
  if (!Gfx_ExternalJobScheduler()) primary->job_lists[GFX_JOB_HEAD_A] = primary->job_lists[GFX_JOB_HEAD_B] = nullptr;
}

void Gfx_RunJobListCallback(GFX_COMMAND_BUFFER*, void* job_list) {
  Gfx_RunJobGraph(static_cast<KZJOBGRAPH_JOBLIST*>(job_list));
}

namespace writer_group_local {

uint32_t dropped_jobs = 0;

KZJOBGRAPH_JOB* CreateJob(GFX_COMMAND_WRITER* writer, uint32_t head, void (*function)(void*), void* argument,
                          THREAD_EVENT* completion, uint16_t capacity) {
  if (!writer || !writer->job_lists[head]) return nullptr;
  // One carve holds the job and, right behind it, its array of dependent pointers. With 8-byte
  // pointers a capacity of 4 adds 32 bytes.
  const uint32_t bytes = sizeof(KZJOBGRAPH_JOB) + sizeof(KZJOBGRAPH_JOB*) * capacity;
  void* memory = Gfx_CarveCommandMemory(writer, bytes, alignof(KZJOBGRAPH_JOB) > 8 ? alignof(KZJOBGRAPH_JOB) : 8);
  if (!memory) return nullptr;
  KZJOBGRAPH_JOB** dependents = reinterpret_cast<KZJOBGRAPH_JOB**>(static_cast<uint8_t*>(memory) + sizeof(KZJOBGRAPH_JOB));
  KZJOBGRAPH_JOB* job = new (memory) KZJOBGRAPH_JOB(function, argument, dependents, capacity, completion);
  Util_JobListAdd(writer->job_lists[head], job);
  return job;
}

}  // namespace writer_group_local

KZJOBGRAPH_JOB* Gfx_CreateJob(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument,
                              THREAD_EVENT* completion, uint16_t capacity) {
  return writer_group_local::CreateJob(writer, GFX_JOB_HEAD_C, function, argument, completion, capacity);
}

// Gives null while the writer has no head A, which its reset carves only when the owning buffer
// has a job_graph_event.
KZJOBGRAPH_JOB* Gfx_CreateScheduledJob(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument,
                                       THREAD_EVENT* completion, uint16_t capacity) {
  return writer_group_local::CreateJob(writer, GFX_JOB_HEAD_A, function, argument, completion, capacity);
}

// A null job on either side gives 0, so the result of a failed Gfx_CreateJob can be passed on
// without a test.
int Gfx_AddJobDependency(KZJOBGRAPH_JOB* dependent, KZJOBGRAPH_JOB* prerequisite) {
  return dependent && prerequisite ? Util_JobGraphAddDependency(dependent, prerequisite) : 0;
}

void Gfx_MergeJobGraph(KZJOBGRAPH_JOBLIST* destination, KZJOBGRAPH_JOBLIST* source) {
  if (destination && source) Util_JobGraphSplice(destination, source);
}

void Gfx_RunJobGraph(KZJOBGRAPH_JOBLIST* head) {
  if (head) Util_JobGraphRunReady(head, &writer_group_local::dropped_jobs);
}

uint32_t Gfx_GetDroppedJobCount() { return writer_group_local::dropped_jobs; }
