/*
 * Runs package loads and set member switches on a worker thread and reports them through
 * callbacks. A queue method fills a caller's request slot, Post links it into the pending list and
 * submits it, Execute does the loading on the worker, and Complete frees the slot, links the
 * context to its owner and calls back. Cancel and UnloadContext either withdraw a request that has
 * not run or mark it so that Complete unloads the context afterwards. Callbacks get status 0 for
 * success, 1 for failure and 2 for cancelled. Bind has to come before any request.
 */
#include "engine/resource/context_manager.h"

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/thread.h"

namespace context_manager_local {

// Leaves the link pointing to itself, so a slot freed first and destroyed later can be unlinked
// twice.
void Unlink(KZCONTEXTREQUEST_LINK* l) {
  l->prev->next = l->next;
  l->next->prev = l->prev;
  l->prev = l->next = l;
}

void LinkFront(KZCONTEXTREQUEST_LINK* l, KZCONTEXTREQUEST_LINK* head) {
  l->prev = head;
  l->next = head->next;
  head->next->prev = l;
  head->next = l;
}

// A copy of what the callbacks are given, taken before the slot is freed.
struct SNAPSHOT {
  KZLOAD_REQUEST load;
  char16_t path[KZCONTEXTMANAGER_PATH_CHARACTERS];
  // Phase 0 reports the load or switch, phase 2 the unloading. The path comes from the snapshot's
  // own array, because load.in.path still points into the slot, which may be in use again by then.
  void Call(KZCONTEXTMANAGER_CALLBACK cb, uint32_t status, uint32_t phase, uintptr_t u1, uintptr_t u2) const {
    if (cb) cb(status, phase, load.in.target, load.in.parent, load.in.context, load.in.name_hash, path, u1, u2);
  }
  // The completion callback of the load or switch (phase 0).
  void Done(uint32_t status) const { Call(load.out.callback, status, 0, load.out.user1, load.out.user2); }
};

void Take(SNAPSHOT* s, KZCONTEXTMANAGER::ASYNCTHREADREQUEST* r) {
  s->load = r->load;
  for (uint32_t i = 0; i < KZCONTEXTMANAGER_PATH_CHARACTERS; ++i) s->path[i] = r->path[i];
}

}  // namespace context_manager_local

// A slot destroyed while pending takes itself off the list, so no later walk meets its memory.
KZCONTEXTMANAGER::ASYNCTHREADREQUEST::~ASYNCTHREADREQUEST() { context_manager_local::Unlink(&links); }

KZCONTEXTMANAGER::~KZCONTEXTMANAGER() { Unbind(); }

KZCONTEXTMANAGER::ASYNCTHREADREQUEST* KZCONTEXTMANAGER::FromLink(KZCONTEXTREQUEST_LINK* link) {
  return static_cast<ASYNCTHREADREQUEST*>(link->owner);
}

// The request data is not cleared, but a callback may queue into the slot as soon as it is free,
// so whoever still has to report takes a snapshot first.
void KZCONTEXTMANAGER::Free(ASYNCTHREADREQUEST* slot) {
  context_manager_local::Unlink(&slot->links);
  slot->state = KZCONTEXTREQUEST_STATE_FREE;
  slot->kind = 3;
  slot->cancelled = 0;
}

// A second Bind is refused until Unbind. Without a thread the global one is used.
int KZCONTEXTMANAGER::Bind(KZASYNCTHREAD* t, void* w, uint32_t size) {
  if (bound) return 0;
  thread = t ? t : Util_GetGlobalAsyncThread();
  // Only the pointer is kept; the caller owns the buffer and must keep it alive while requests can
  // use it.
  work = w;
  work_size = size;
  bound = 1;
  return 1;
}

// Does not cancel anything. Pending requests should be finished first, for example with
// WaitForAll, since Cancel needs the thread that is cleared here.
void KZCONTEXTMANAGER::Unbind() {
  bound = 0;
  thread = nullptr;
  work = nullptr;
  work_size = 0;
}

int KZCONTEXTMANAGER::Post(ASYNCTHREADREQUEST* slot) {
  slot->request.manager = this;
  slot->load.in.work = work;
  slot->load.in.work_size = work_size;
  slot->state = KZCONTEXTREQUEST_STATE_QUEUED;
  slot->cancelled = 0;
  // State and link are set before Submit, because the worker may run the request at once and
  // Execute writes the state itself.
  context_manager_local::LinkFront(&slot->links, &pending);
  if (!thread || thread->Submit(&slot->request) == KZASYNCTHREAD::INVALID_TICKET) {
    // Never to run: nothing stays pending for it.
    Free(slot);
    return 0;
  }
  return 1;
}

namespace context_manager_local {

// Copies a path whole; one too long for the slot is refused, not cut.
int CopyPath(char16_t* out, const char16_t* path) {
  if (!path) return 0;
  // The terminator has to fit too, so the longest accepted path is one character shorter than the
  // array.
  for (uint32_t i = 0; i < KZCONTEXTMANAGER_PATH_CHARACTERS; ++i) {
    out[i] = path[i];
    if (path[i] == 0) return 1;
  }
  out[0] = 0;
  return 0;
}

}  // namespace context_manager_local

int KZCONTEXTMANAGER::QueueLoad(ASYNCTHREADREQUEST* slot, const KZLOAD_REQUEST& request) {
  const KZLOAD_REQUEST::INPUT& in = request.in;
  if (!bound || !slot || !slot->IsFree() || !in.context || in.context->IsLinked() || (!in.parent && !in.target))
    return 0;
  // A pending request for the same context blocks a new one, unless it has been cancelled.
  ASYNCTHREADREQUEST* other = FindRequestForContext(in.context);
  if (other && !other->cancelled) return 0;
  // Copied to a local array first, so a path that is refused leaves the slot unchanged.
  char16_t copy[KZCONTEXTMANAGER_PATH_CHARACTERS];
  if (!context_manager_local::CopyPath(copy, in.path)) return 0;
  for (uint32_t i = 0; i < KZCONTEXTMANAGER_PATH_CHARACTERS; ++i) slot->path[i] = copy[i];
  slot->kind = KZCONTEXTREQUEST_LOAD;
  slot->load = request;
  KZLOAD_REQUEST::INPUT& own = slot->load.in;
  own.path = slot->path;
  // The parent wins when both are given. Complete looks at target first, so it has to be empty for
  // the context to become the parent's child.
  if (in.parent) own.target = nullptr;
  // Missing handlers and allocators are inherited from the parent, or from the registry when there
  // is no parent.
  if (!own.default_handlers) own.default_handlers = in.parent ? in.parent->default_handlers : &in.target->handlers;
  if (!own.default_allocators)
    own.default_allocators = in.parent ? in.parent->default_allocators : &in.target->allocators;
  // Removes the callback of an earlier Cancel on this slot, which Complete could otherwise call
  // for the new request.
  slot->unload_callback = nullptr;
  return Post(slot);
}

int KZCONTEXTMANAGER::QueueLoad(ASYNCTHREADREQUEST* slot, KZRESOURCE_GLOBAL* registry, KZRESOURCECONTEXT* context,
                                uint32_t name, const char16_t* path, KZRESOURCEHANDLER* default_handlers,
                                KZRESOURCEALLOCATOR* default_allocators, KZRESOURCEHANDLER* own_handlers,
                                KZRESOURCEALLOCATOR* own_allocators, KZCONTEXTMANAGER_CALLBACK callback,
                                uintptr_t user1, uintptr_t user2, uint32_t min_level, uint32_t file_hash,
                                uint32_t line) {
  // The parent stays empty, so Complete links the context into the registry's own list.
  return QueueLoad(slot, {.in = {.context = context, .target = registry, .name_hash = name, .path = path,
                                 .own_handlers = own_handlers, .own_allocators = own_allocators,
                                 .default_handlers = default_handlers, .default_allocators = default_allocators,
                                 .min_level = min_level, .file_hash = file_hash, .line = line},
                          .out = {.callback = callback, .user1 = user1, .user2 = user2}});
}

int KZCONTEXTMANAGER::QueueLoadIntoSet(ASYNCTHREADREQUEST* slot, KZRESOURCECONTEXT* parent,
                                       KZRESOURCECONTEXT* context, uint32_t name, const char16_t* path,
                                       KZRESOURCEHANDLER* default_handlers, KZRESOURCEALLOCATOR* default_allocators,
                                       KZRESOURCEHANDLER* own_handlers, KZRESOURCEALLOCATOR* own_allocators,
                                       KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1, uintptr_t user2,
                                       uint32_t min_level, uint32_t file_hash, uint32_t line) {
  // The target stays empty, so Complete adds the context as a child of the parent.
  return QueueLoad(slot, {.in = {.context = context, .parent = parent, .name_hash = name, .path = path,
                                 .own_handlers = own_handlers, .own_allocators = own_allocators,
                                 .default_handlers = default_handlers, .default_allocators = default_allocators,
                                 .min_level = min_level, .file_hash = file_hash, .line = line},
                          .out = {.callback = callback, .user1 = user1, .user2 = user2}});
}

int KZCONTEXTMANAGER::QueueSelectMember(ASYNCTHREADREQUEST* slot, KZCONTEXTSET* set, KZRESOURCECONTEXT* member,
                                        uint32_t key, KZCONTEXTMANAGER_CALLBACK callback, uintptr_t user1,
                                        uintptr_t user2, uint32_t min_level, uint32_t file_hash, uint32_t line) {
  if (!bound || !slot || !slot->IsFree() || !set || !member) return 0;
  // The set's current member asked again (one context taking member after
  // member) is linked under the set: it leaves before the check.
  if (set->current_member == member) {
    member->Unload();
    set->current_member = nullptr;
  }
  if (member->IsLinked()) return 0;
  // The old member leaves now, on the calling thread, because the new one loads into the same set
  // memory. It is gone even if the submission below then fails.
  if (set->current_member) {
    set->current_member->Unload();
    set->current_member = nullptr;
  }
  for (KZCONTEXTREQUEST_LINK* l = pending.next; l != &pending;) {
    ASYNCTHREADREQUEST* r = FromLink(l);
    // Steps on before the slot is freed; a freed link points to itself and the walk would never
    // end.
    l = l->next;
    // Withdraws older requests for this member without waiting; one that cannot be withdrawn stays
    // pending.
    if (r->load.in.context != member || !thread->CancelRequest(&r->request, 0)) continue;
    context_manager_local::SNAPSHOT s;
    context_manager_local::Take(&s, r);
    Free(r);
    s.Done(2);
  }
  slot->path[0] = 0;
  slot->kind = KZCONTEXTREQUEST_SELECT_MEMBER;
  // Assigning the whole structure also clears what the slot's last use left behind, such as a
  // target. Post adds the work buffer.
  slot->load.in = {.context = member, .parent = set, .name_hash = key, .path = slot->path, .min_level = min_level,
                   .file_hash = file_hash, .line = line};
  slot->load.out = {.callback = callback, .user1 = user1, .user2 = user2};
  slot->unload_callback = nullptr;
  return Post(slot);
}

void KZCONTEXTMANAGER::ASYNCTHREADREQUEST::Execute() {
  int result = 0;
  if (kind == KZCONTEXTREQUEST_LOAD) {
    result = load.in.context->Load(load);
  } else if (kind == KZCONTEXTREQUEST_SELECT_MEMBER) {
    result = static_cast<KZCONTEXTSET*>(load.in.parent)->SelectMember(load.in.name_hash, load.in.context, 0);
  }
  // A request that never ran keeps its queued state, and Complete reports it with status 2.
  state = result ? KZCONTEXTREQUEST_STATE_SUCCEEDED : KZCONTEXTREQUEST_STATE_FAILED;
}

void KZCONTEXTMANAGER::ASYNCTHREADREQUEST::Complete() {
  using namespace context_manager_local;
  SNAPSHOT s;
  Take(&s, this);
  int32_t was = state, was_kind = kind, was_cancelled = cancelled;
  KZCONTEXTMANAGER_CALLBACK unload_cb = unload_callback;
  uintptr_t v1 = unload_user1, v2 = unload_user2;
  // Everything needed was copied above. Freeing the slot before the callbacks lets a callback
  // queue its next request into it, so no member may be read after this.
  KZCONTEXTMANAGER::Free(this);
  KZRESOURCECONTEXT* context = s.load.in.context;
  if (was == KZCONTEXTREQUEST_STATE_SUCCEEDED) {
    if (was_kind == KZCONTEXTREQUEST_SELECT_MEMBER) {
      // Linking waits until here, so the worker never changes the list of children.
      static_cast<KZCONTEXTSET*>(s.load.in.parent)->LinkCurrentMember();
    } else if (!was_cancelled) {
      if (s.load.in.target) {
        context->UnlinkSibling();
        context->siblings.LinkFront(&s.load.in.target->contexts);
      } else if (s.load.in.parent) {
        s.load.in.parent->AddChild(context);
      }
    }
    // A load cancelled too late still reports success first. Its context is then unloaded below,
    // and the unload callback gets phase 2 with 0 or 1.
    s.Done(0);
  } else if (was == KZCONTEXTREQUEST_STATE_FAILED) {
    s.Done(1);
  } else {
    s.Done(2);
    s.Call(unload_cb, 2, 2, v1, v2);
  }
  if (was_cancelled) {
    context->UnlinkSibling();
    int ok = context->Unload();
    s.Call(unload_cb, ok ? 0 : 1, 2, v1, v2);
  }
}

int KZCONTEXTMANAGER::Cancel(ASYNCTHREADREQUEST* r, KZCONTEXTMANAGER_CALLBACK cb, uintptr_t u1, uintptr_t u2,
                              int wait) {
  // A repeated cancel without waiting keeps the first callback; one that waits goes on and
  // replaces it.
  if (r->cancelled && !wait) return 0;
  // Stored before the attempt to withdraw, because when that fails Complete reads them and does
  // the unloading.
  r->cancelled = 1;
  r->unload_callback = cb;
  r->unload_user1 = u1;
  r->unload_user2 = u2;
  if (!thread->CancelRequest(&r->request, wait)) return 0;
  context_manager_local::SNAPSHOT s;
  context_manager_local::Take(&s, r);
  // As in Complete, the slot is free before the first callback. The load callback comes first,
  // then the unload, then its callback.
  Free(r);
  s.Done(2);
  s.load.in.context->Unload();
  s.Call(cb, 2, 2, u1, u2);
  return 1;
}

// Returns 1 when the unloading was done or the request withdrawn, 2 when Complete will do it
// later, and 0 for no context or an unbound manager.
int KZCONTEXTMANAGER::UnloadContext(KZRESOURCECONTEXT* context, KZCONTEXTMANAGER_CALLBACK cb, uintptr_t u1,
                                    uintptr_t u2) {
  if (!bound || !context) return 0;
  for (KZCONTEXTREQUEST_LINK* l = pending.next; l != &pending;) {
    ASYNCTHREADREQUEST* r = FromLink(l);
    l = l->next;
    if (r->load.in.parent == context) {
      // A child the worker is loading now reads and writes the parent's
      // memory (a set's member loads into the set's block): it ends before
      // the parent is unloaded. Restart the walk: a cancel frees the slot
      // and may run callbacks.
      if (Cancel(r, cb, u1, u2, 1)) l = pending.next;
    }
  }
  ASYNCTHREADREQUEST* own = FindRequestForContext(context);
  // Does not wait: a load in progress is only marked, and the caller gets 2.
  if (own) return Cancel(own, cb, u1, u2) ? 1 : 2;
  context->UnlinkSibling();
  int ok = context->Unload();
  // No request stands behind this unload, so the callback gets no registry and no parent.
  if (cb) cb(ok ? 0 : 1, 2, nullptr, nullptr, context, context->name_hash, u"", u1, u2);
  return 1;
}

void KZCONTEXTMANAGER::WaitForAll() {
  while (HasPending()) {
    // Sleeping alone would not end the wait: slots leave the list when their completion runs, and
    // the update functions drive that. A callback that queues another request prolongs the wait.
    KZLIBRARY::RunUpdateFunctions();
    if (HasPending()) KZTHREAD_PLATFORM::Sleep(1000);
  }
}

// Finds the newest request first, since Post links at the front, and also returns cancelled ones.
KZCONTEXTMANAGER::ASYNCTHREADREQUEST* KZCONTEXTMANAGER::FindRequestForContext(KZRESOURCECONTEXT* context) {
  for (KZCONTEXTREQUEST_LINK* l = pending.next; l != &pending; l = l->next) {
    if (FromLink(l)->load.in.context == context) return FromLink(l);
  }
  return nullptr;
}

KZCONTEXTMANAGER::ASYNCTHREADREQUEST* KZCONTEXTMANAGER::FindRequestByName(uint32_t name) {
  for (KZCONTEXTREQUEST_LINK* l = pending.next; l != &pending; l = l->next) {
    // For a member switch this field holds the member's key, so a key can match here as well as a
    // context name.
    if (FromLink(l)->load.in.name_hash == name) return FromLink(l);
  }
  return nullptr;
}
