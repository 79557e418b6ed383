// Frame jobs and the job-list operations.
//
// A job list holds a frame's jobs in a ready list and a waiting list, both
// doubly linked around a sentinel and run from the front. A job waits while
// it has unfinished prerequisites; when its last one has run it goes to the
// front of the ready list, so it runs next. No shared job graph of worker
// threads exists: Util_GetJobGraph answers null, and jobs run on the thread
// that replays the frame through Util_JobGraphRunReady. Job lists carry no
// lock; a job's completion event tells other threads it has run.
//
// Jobs are carved from one frame's memory and never freed: running a job
// calls its destructor in place, which marks it finished.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"

class KZJOBGRAPH_JOB;

struct KZJOBGRAPH_LINK {
  KZJOBGRAPH_LINK* prev;
  KZJOBGRAPH_LINK* next;
  KZJOBGRAPH_JOB* job;  // null in a list's sentinel
};

struct KZJOBGRAPH_JOBLIST;
struct KZJOBGRAPH;

using KZJOBGRAPH_FUNCTION = void (*)(void* argument);

class KZJOBGRAPH_JOB {
 public:
  // dependents: storage for `capacity` dependent jobs, carved with the job.
  KZJOBGRAPH_JOB(KZJOBGRAPH_FUNCTION fn, void* arg, KZJOBGRAPH_JOB** dependent_storage, uint16_t capacity,
                 THREAD_EVENT* completion_event = nullptr);
  KZJOBGRAPH_JOB(const KZJOBGRAPH_JOB&) = delete;
  KZJOBGRAPH_JOB& operator=(const KZJOBGRAPH_JOB&) = delete;
  virtual ~KZJOBGRAPH_JOB();

  KZJOBGRAPH_LINK link{};
  int32_t unfinished_prerequisites = 0;
  uint16_t dependent_count = 0;
  uint16_t dependent_capacity = 0;
  KZJOBGRAPH_JOB** dependents = nullptr;
  KZJOBGRAPH* graph = nullptr;
  KZJOBGRAPH_FUNCTION function = nullptr;
  void* argument = nullptr;
  THREAD_EVENT* completion = nullptr;
  volatile int32_t finished = 0;
  KZJOBGRAPH_JOBLIST* list = nullptr;
};

struct KZJOBGRAPH_JOBLIST {
  KZJOBGRAPH_LINK ready;
  KZJOBGRAPH_LINK waiting;
};

void Util_JobListInit(KZJOBGRAPH_JOBLIST* list);
// Appends a new job at the end of the list's ready list.
void Util_JobListAdd(KZJOBGRAPH_JOBLIST* list, KZJOBGRAPH_JOB* job);

// Always null: the program never creates a worker job graph.
KZJOBGRAPH* Util_GetJobGraph();
// Job waits for prerequisite: it joins the prerequisite's dependents and
// moves to the end of its list's waiting list. 0 (and nothing changes) when
// the prerequisite's dependents array is full.
int Util_JobGraphAddDependency(KZJOBGRAPH_JOB* job, KZJOBGRAPH_JOB* prerequisite);
// Appends source's ready and waiting lists to the ends of target's and
// leaves source empty.
void Util_JobGraphSplice(KZJOBGRAPH_JOBLIST* target, KZJOBGRAPH_JOBLIST* source);
// Runs the ready list until it is empty; jobs still waiting then are
// dropped without running, their completion events signalled so no waiter
// blocks for ever, and counted into `dropped` when given. Returns how many
// of the jobs run had a function.
int Util_JobGraphRunReady(KZJOBGRAPH_JOBLIST* list, uint32_t* dropped = nullptr);
