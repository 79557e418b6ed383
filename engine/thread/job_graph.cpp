/*
 * Runs a frame's jobs in dependency order on the calling thread. Jobs enter a list's ready list,
 * move to its waiting list when given a prerequisite, and return to the front of ready once
 * Util_JobGraphRunReady has counted their prerequisites down. Dependencies must be added before
 * the prerequisite runs, since its dependents are walked once.
 */
#include "engine/thread/job_graph.h"

#include <initializer_list>

namespace jobgraph_local {

void InitHead(KZJOBGRAPH_LINK* head) {
  head->prev = head->next = head;
  head->job = nullptr;
}

void Unlink(KZJOBGRAPH_LINK* l) {
  if (!l->next) return;
  l->prev->next = l->next;
  l->next->prev = l->prev;
  l->prev = l->next = nullptr;
}

void InsertBefore(KZJOBGRAPH_LINK* at, KZJOBGRAPH_LINK* l) {
  l->next = at;
  l->prev = at->prev;
  at->prev->next = l;
  at->prev = l;
}

void PushBack(KZJOBGRAPH_LINK* head, KZJOBGRAPH_LINK* l) { InsertBefore(head, l); }
void PushFront(KZJOBGRAPH_LINK* head, KZJOBGRAPH_LINK* l) { InsertBefore(head->next, l); }

void AppendAll(KZJOBGRAPH_LINK* target, KZJOBGRAPH_LINK* source) {
  // An empty source's links point at its own sentinel, which would otherwise be spliced into
  // target.
  if (source->next == source) return;
  KZJOBGRAPH_LINK* first = source->next;
  KZJOBGRAPH_LINK* last = source->prev;
  first->prev = target->prev;
  target->prev->next = first;
  last->next = target;
  target->prev = last;
  InitHead(source);
}

KZJOBGRAPH_JOB* JobOf(KZJOBGRAPH_LINK* l) { return l->job; }

}  // namespace jobgraph_local

// Without storage the capacity is forced to 0, so Util_JobGraphAddDependency refuses this job as a
// prerequisite instead of writing through null.
KZJOBGRAPH_JOB::KZJOBGRAPH_JOB(KZJOBGRAPH_FUNCTION fn, void* arg, KZJOBGRAPH_JOB** dependent_storage,
                               uint16_t capacity, THREAD_EVENT* completion_event)
    : dependent_capacity(dependent_storage ? capacity : 0),
      dependents(dependent_storage),
      function(fn),
      argument(arg),
      completion(completion_event) {
  link.job = this;
}

KZJOBGRAPH_JOB::~KZJOBGRAPH_JOB() { finished = 1; }

void Util_JobListInit(KZJOBGRAPH_JOBLIST* list) {
  jobgraph_local::InitHead(&list->ready);
  jobgraph_local::InitHead(&list->waiting);
}

void Util_JobListAdd(KZJOBGRAPH_JOBLIST* list, KZJOBGRAPH_JOB* job) {
  job->list = list;
  jobgraph_local::PushBack(&list->ready, &job->link);
}

KZJOBGRAPH* Util_GetJobGraph() { return nullptr; }

int Util_JobGraphAddDependency(KZJOBGRAPH_JOB* job, KZJOBGRAPH_JOB* prerequisite) {
  if (prerequisite->dependent_count >= prerequisite->dependent_capacity) return 0;
  // Adding the same prerequisite twice stores two entries and counts two, which the run takes off
  // again one by one.
  prerequisite->dependents[prerequisite->dependent_count++] = job;
  ++job->unfinished_prerequisites;
  if (job->list) {
    jobgraph_local::Unlink(&job->link);
    jobgraph_local::PushBack(&job->list->waiting, &job->link);
  }
  return 1;
}

void Util_JobGraphSplice(KZJOBGRAPH_JOBLIST* target, KZJOBGRAPH_JOBLIST* source) {
  if (target == source) return;
  for (KZJOBGRAPH_LINK* head : {&source->ready, &source->waiting}) {
    // Owners are rewritten while source still holds the links; AppendAll empties it.
    for (KZJOBGRAPH_LINK* l = head->next; l != head; l = l->next) jobgraph_local::JobOf(l)->list = target;
  }
  jobgraph_local::AppendAll(&target->ready, &source->ready);
  jobgraph_local::AppendAll(&target->waiting, &source->waiting);
}

int Util_JobGraphRunReady(KZJOBGRAPH_JOBLIST* list, uint32_t* dropped) {
  int with_function = 0;
  while (list->ready.next != &list->ready) {
    KZJOBGRAPH_LINK* l = list->ready.next;
    jobgraph_local::Unlink(l);
    KZJOBGRAPH_JOB* job = jobgraph_local::JobOf(l);
    if (job->function) {
      job->function(job->argument);
      ++with_function;
    }
    for (uint16_t i = 0; i < job->dependent_count; ++i) {
      KZJOBGRAPH_JOB* dependent = job->dependents[i];
      // A job with two prerequisites goes 2, 1, 0 and moves at 0. Each goes to the front, so if
      // one job releases B and then C, C runs first.
      if (--dependent->unfinished_prerequisites == 0) {
        jobgraph_local::Unlink(&dependent->link);
        dependent->list = list;
        jobgraph_local::PushFront(&list->ready, &dependent->link);
      }
    }
    // Copied because the job is destroyed before the signal; after the signal nothing here touches
    // the job, as a waiter may already be going on.
    THREAD_EVENT* completion = job->completion;
    job->~KZJOBGRAPH_JOB();
    if (completion) completion->Signal();
  }
  // Jobs still waiting now can never run this frame.
  for (KZJOBGRAPH_LINK* l = list->waiting.next; l != &list->waiting;) {
    KZJOBGRAPH_LINK* next = l->next;
    l->prev = l->next = nullptr;
    // The signal means only that waiting is over: a dropped job's function and destructor are not
    // run here, so this leaves finished at 0.
    if (KZJOBGRAPH_JOB* job = jobgraph_local::JobOf(l); job && job->completion) job->completion->Signal();
    if (dropped) ++*dropped;
    l = next;
  }
  jobgraph_local::InitHead(&list->waiting);
  return with_function;
}
