// The writers of one command buffer as a group: the frame's reset, finding
// a writer by kind, splicing the further writers into the primary one,
// broadcasting targets, clip state and view to every writer, closing them
// at the frame's end, the frame-callback list that the replaying thread
// runs before the commands, and the frame-end finish that queues the
// frame's jobs as one such callback.
//
// Everything but running the callbacks happens on the recording thread;
// the buffer's hand-over to the replaying thread orders the rest.
#pragma once
#include <cstdint>

#include "render/command/command_list.h"

struct KZJOBGRAPH_JOBLIST;

// Sets the 13 header words to 0.
void Gfx_ClearCommandBufferHeader(GFX_COMMAND_BUFFER* buffer);
// Start of a frame: the frame number, an empty callback list, the
// designated writer, and every writer rewound in list order.
void Gfx_ResetCommandBuffer(GFX_COMMAND_BUFFER* buffer, uint32_t frame_number);
// The first writer of the kind; null when none or for a null buffer.
GFX_COMMAND_WRITER* Gfx_FindCommandWriter(GFX_COMMAND_BUFFER* buffer, uint32_t kind_hash);
// Carves a callback record {null, function, data} from the primary writer
// (the second when the primary has no memory); at_end 1 appends it, any
// other value puts it at the front. Null, and the list unchanged, when the
// carve does not fit.
GFX_FRAME_CALLBACK* Gfx_AddFrameCallback(GFX_COMMAND_BUFFER* buffer, GFX_FRAME_CALLBACK_FUNCTION function,
                                         void* data, int32_t at_end);
// Splices every further writer into the primary one; a spliced writer, and
// then the primary, forget their recorded state.
void Gfx_MergeCommandWriters(GFX_COMMAND_BUFFER* buffer);
// Merge, then the slot on the primary and every further writer; a further
// writer keeps no pending change of that slot.
void Gfx_BroadcastTargetSlot(GFX_COMMAND_BUFFER* buffer, uint32_t slot, GFX_TEXTURE* surface, uint32_t p0,
                             uint32_t p1, uint32_t p2);
// Merge, then the targets on every writer; the further writers keep no
// pending target change at all.
void Gfx_BroadcastTargets(GFX_COMMAND_BUFFER* buffer, GFX_TEXTURE* colour, GFX_TEXTURE* depth, uint32_t p0,
                          uint32_t p1, uint32_t p2);
void Gfx_BroadcastDefaultTargets(GFX_COMMAND_BUFFER* buffer);
// On every writer in list order, without a merge.
void Gfx_BroadcastClipState(GFX_COMMAND_BUFFER* buffer, const GFX_DEVICE_VIEWPORT* clip);
void Gfx_BroadcastView(GFX_COMMAND_BUFFER* buffer, const GFX_VIEW* view);
// End of the frame's recording: every writer ended, the further writers
// spliced into the primary one, their high-water marks raised and every
// writer's recording state cleared.
void Gfx_CloseCommandWriters(GFX_COMMAND_BUFFER* buffer);
// The frame job graph. Each writer carves three heads at every reset:
// head A and head B only when the buffer has its first and second frame
// events (an external job scheduler), head C always: the frame's graph,
// run on the replaying thread before the command list.
class KZJOBGRAPH_JOB;
constexpr uint32_t GFX_JOB_HEAD_A = 0, GFX_JOB_HEAD_B = 1, GFX_JOB_HEAD_C = GFX_WRITER_REPLAY_JOB_LIST;
// The installed external job scheduler: none is.
void* Gfx_ExternalJobScheduler();
// Carves a job with room for `capacity` dependents from the writer's memory
// (its next writer's without memory) into head C, or head A for the
// scheduled form; null when it does not fit or the head is missing.
KZJOBGRAPH_JOB* Gfx_CreateJob(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument,
                              THREAD_EVENT* completion, uint16_t capacity);
KZJOBGRAPH_JOB* Gfx_CreateScheduledJob(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument,
                                       THREAD_EVENT* completion, uint16_t capacity);
// The dependent waits for the prerequisite; 0 (nothing changes) beyond the
// prerequisite's capacity.
int Gfx_AddJobDependency(KZJOBGRAPH_JOB* dependent, KZJOBGRAPH_JOB* prerequisite);
// Appends the source's ready and waiting lists to the destination's.
void Gfx_MergeJobGraph(KZJOBGRAPH_JOBLIST* destination, KZJOBGRAPH_JOBLIST* source);
// Runs a head on the calling thread in dependency order; jobs left waiting
// are dropped, their events signalled and counted (Gfx_GetDroppedJobCount).
void Gfx_RunJobGraph(KZJOBGRAPH_JOBLIST* head);
uint32_t Gfx_GetDroppedJobCount();
// Merges every writer's heads (A and B into the first writer's, C into its
// C) and, when the first writer's C then holds a job, queues one frame
// callback that runs it; without a scheduler the first writer's A and B
// are cleared.
void Gfx_FinishJobGraph(GFX_COMMAND_BUFFER* buffer);
// The callback that Gfx_FinishJobGraph queues.
void Gfx_RunJobListCallback(GFX_COMMAND_BUFFER* buffer, void* job_list);
