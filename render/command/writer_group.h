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
// spliced into the primary one, their high-water marks raised.
void Gfx_CloseCommandWriters(GFX_COMMAND_BUFFER* buffer);
// Moves every writer's replaying-thread jobs onto the primary writer's
// list and, when it then holds a job, queues one callback that runs them.
void Gfx_FinishJobGraph(GFX_COMMAND_BUFFER* buffer);
// The callback that Gfx_FinishJobGraph queues.
void Gfx_RunJobListCallback(GFX_COMMAND_BUFFER* buffer, void* job_list);
// Carves a job with room for `capacity` dependents from the writer's memory
// and adds it to the writer's replaying-thread job list; null when it does
// not fit or the writer has no such list.
class KZJOBGRAPH_JOB;
KZJOBGRAPH_JOB* Gfx_CreateJob(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument,
                              THREAD_EVENT* completion, uint16_t capacity);
