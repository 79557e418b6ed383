// The "cloth" workers and the jobs that deliver cloth vertices within the
// frame.
//
// While the main thread records a frame, a model submits one job per
// garment into the frame memory of the current command buffer. Up to four
// workers, one per distinct configured processor, take the jobs, run the
// solver and write the vertices into the frame's memory. "pusher", replaying
// the frame, waits for each job's vertices at its call command and copies
// them into the cloth mesh's vertex buffer with a discarding lock; at the end
// of the frame's commands it waits until every cloth job of that frame is
// retired, so the frame memory is not reused under a job.
//
// Jobs of one frame run in parallel; a job of a later frame is taken only
// when no job of an earlier frame is queued, taken, solving, solved or
// writing (states 3 to 7). Frame ids are the command buffer's frame counter,
// compared by their age behind the latest queued one, so the order survives
// the counter's wrap.
//
// A model may submit more than one job of an instance in a frame (its draws
// step without output and its rig completion with output; a held replay
// draws a player twice). Such jobs all write the instance, so they run one
// at a time in the order they were queued: a job is not taken while an
// earlier job of its instance is in states 3 to 7, and takes the instance
// as that job left it. Other instances' jobs pass it meanwhile.
//
// One lock guards both lists, every link, the states 3 and 4, the latest
// frame id, the queue count and the waiting count. A worker writes states 5 to 8 without it;
// state 8 is stored with release after the vertices and read with acquire.
// The three events are auto-reset hints: every waiter checks its condition
// again before it waits again.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/playermodel/cloth/cloth_solver.h"

struct CLOTH_SCHEDULER;
struct GFX_COMMAND_WRITER;

// A counted list: the cursor, the count and entries of two words.
struct UTIL_LIST_ENTRY {
  const void* first;
  const void* second;
};
struct UTIL_COUNTED_LIST {
  int32_t cursor;
  int32_t count;
  const UTIL_LIST_ENTRY* entries;
};
// The first word of the entry at the cursor, the cursor moved on; null when
// the cursor is negative or past the count (the cursor stays).
const void* Util_NextListValue(UTIL_COUNTED_LIST* list);

enum CLOTH_JOB_STATE : int32_t {
  CLOTH_JOB_IDLE = 1,        // in no list
  CLOTH_JOB_SUBMITTING = 2,
  CLOTH_JOB_QUEUED = 3,
  CLOTH_JOB_TAKEN = 4,
  CLOTH_JOB_SOLVING = 5,
  CLOTH_JOB_SOLVED = 6,
  CLOTH_JOB_WRITING = 7,
  CLOTH_JOB_READY = 8,  // vertices written, waiting for the upload
  CLOTH_JOB_RETIRING = 9,
};

// One cloth solve for one frame, in the frame memory of the command buffer
// that was current when it was submitted. A job in no list links to itself.
struct alignas(16) CLOTH_JOB {
  CLOTH_JOB* next;
  CLOTH_JOB* prev;
  CLOTH_SCHEDULER* scheduler;
  CLOTH_JOB_PARAMETERS parameters;
  uint32_t frame_id;
  int32_t state;   // CLOTH_JOB_STATE; read and written through std::atomic_ref
  uint32_t order;  // the scheduler's queue count when it was queued
};

constexpr int32_t CLOTH_MAX_WORKERS = 4;
// Room for the solver's frames and the sanitizers' on top of them.
constexpr uint32_t CLOTH_WORKER_STACK_BYTES = 256 * 1024;

class CLOTHTHREAD_WORKER final : public KZTHREAD {
 public:
  // Pins the thread to its processor where that processor exists, hands the
  // solver the worker's target block, then takes and runs jobs until the
  // scheduler stops and nothing it could take is left. 0.
  uint32_t Run(uint32_t processor, uintptr_t scheduler) override;

  int32_t slot = 0;
  // -1 until the thread has started, then 1 when it runs only on its
  // processor, 0 when that processor is not there.
  std::atomic<int32_t> pinned{-1};
  // The step's target buffer, the worker's own (16 P bytes fit for every P).
  alignas(128) uint8_t target[CLOTH_TARGET_BYTES];
};

// The two functions a job runs on its worker: the solver and the vertex
// writer (tests hold a job in a state through their own).
struct CLOTH_JOB_RUNNER {
  void (*solve)(CLOTH_JOB_PARAMETERS* job) = &PlayerModel_RunClothSimulation;
  void (*write)(CLOTH_JOB_PARAMETERS* job) = &PlayerModel_WriteClothOutput;
};

struct CLOTH_SCHEDULER {
  CLOTHTHREAD_WORKER workers[CLOTH_MAX_WORKERS];
  int32_t worker_count;  // 1 to 4 while started, else 0
  UTIL_LOCK lock;
  THREAD_EVENT work_event;     // once per queued job; idle workers wait on it
  THREAD_EVENT retired_event;  // a job left its list; the end-of-frame wait waits on it
  THREAD_EVENT output_event;   // a job's vertices are ready; the finish waits on it
  uint32_t latest_frame;       // of the most recently queued job
  uint32_t queued;             // jobs queued so far (wraps): the next job's order
  CLOTH_JOB output_list;       // sentinels, in queue order
  CLOTH_JOB plain_list;
  int32_t waiting;  // workers waiting on the work event
  int32_t stop;
  int32_t ready;  // lock, events and lists made (once: jobs may outlive a stop)
  CLOTH_JOB_RUNNER runner;
};

// The one scheduler of the program.
CLOTH_SCHEDULER* PlayerModel_GetClothScheduler();
// Makes the lock, the three events and the empty lists once. Start calls
// it; tests that drive a scheduler of their own by hand call it too.
void PlayerModel_InitClothScheduler(CLOTH_SCHEDULER* scheduler);

// Registers the end-frame hook, names the six timing stages and starts one
// worker per distinct processor value of the list (-1 is none, the first of
// equal values wins, at most four), or one on the only value or on 0 when
// fewer than two are given. Each entry's first word points at its int32_t
// processor value. A start while workers run stops them first. 1.
int PlayerModel_StartClothThreads(int32_t count, UTIL_COUNTED_LIST* list);
// Ends the workers after the jobs they can still take are done and removes
// the hook; jobs already waiting for their upload are finished by the
// replay as before. Nothing when none runs. The shell calls it in its
// shutdown order, before the pipeline ends.
void PlayerModel_StopClothThreads();

// Main thread, while a frame is recorded: a job for the instance and the
// part's palette; with output its vertices are uploaded where the frame
// calls for them. Null for a null instance or part, a part whose palette is
// missing or shorter than the bones the cloth's skin bindings name, no open
// frame, no workers, or no room in the frame. The parameters stay valid
// until the frame has been replayed.
CLOTH_JOB_PARAMETERS* PlayerModel_SubmitClothJob(CLOTH_INSTANCE* instance, const GFX_SKINNED_PART* part,
                                                 const float force[4], float scale, int32_t reset, float dt,
                                                 int32_t with_output);
// Under the lock: the latest frame id, the job's order, state 3, the job at
// the tail of its list; the work event.
void PlayerModel_QueueClothJob(CLOTH_SCHEDULER* scheduler, CLOTH_JOB* job);
// The oldest queued job (on equal frames the one with output) that no job
// of an earlier frame in states 3 to 7 holds back, now in state 4; a job
// whose instance an earlier job still holds is passed over. Without one:
// null when wait is 0 or the scheduler stops, else waits for work.
CLOTH_JOB* PlayerModel_TakeClothJob(CLOTH_SCHEDULER* scheduler, int32_t wait);
// 1 when the list holds a job older than the frame in states 3 to 7.
int PlayerModel_HasOlderClothJob(CLOTH_SCHEDULER* scheduler, const CLOTH_JOB* list, uint32_t frame_id);
// Under the lock: 1 when a job of the same instance queued before this one
// is in states 3 to 7 (it has yet to solve or write the instance).
int PlayerModel_HasEarlierInstanceJob(CLOTH_SCHEDULER* scheduler, const CLOTH_JOB* job);
// The worker's part: solve, then write the vertices (state 8, output event)
// or, without output, retire the job.
void PlayerModel_RunClothJob(CLOTH_JOB* job);
// The replaying thread's part of a job with output: waits for state 8,
// uploads, retires.
void PlayerModel_FinishClothJob(CLOTH_JOB* job);
void PlayerModel_FinishClothJobCommand(void* job);
// Copies the vertex buffer's bytes from the output with a discarding lock
// when its device object exists and it is the cloth mesh's buffer.
void PlayerModel_UploadClothOutput(CLOTH_JOB* job);

// The end-frame hook: records the end-of-frame wait for the current frame.
void PlayerModel_ClothFrameHook();
struct CLOTH_FRAME_RECORD {
  CLOTH_SCHEDULER* scheduler;
  uint32_t frame_id;
};
void PlayerModel_ClothFrameCommand(void* record);
// Waits until no job of the frame or an older one is left in either list.
void PlayerModel_WaitClothFrame(CLOTH_SCHEDULER* scheduler, uint32_t frame_id);
// 1 when the first job of either list is of the frame or older (the
// program's scheduler).
int PlayerModel_ClothFramePending(uint32_t frame_id);
// Waits for the frames in flight when a job of the frame is pending; models
// call it before they release an instance.
void PlayerModel_FlushClothFrame(uint32_t frame_id);

// Frame memory carved downward from the node (a command writer), rounded
// down to the alignment (at least 8); when the node is full the next node
// of its buffer gives it. Null when none has room.
void* PlayerModel_AllocFrameMemory(GFX_COMMAND_WRITER* node, uint32_t size, uint32_t alignment);
