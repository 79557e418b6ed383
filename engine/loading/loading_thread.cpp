#include "engine/loading/loading_thread.h"

#include <mutex>
#include <new>

#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/scene_list.h"
#include "engine/memory/memory.h"
#include "engine/resource/async_context.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_iterator.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/text/string.h"
#include "engine/thread/async_thread.h"

namespace loading_thread_local {

// Storage that no constructor ran on (a module's static storage) is all
// zero bytes, where a constructed context has its vtable and sibling links
// that point at itself. Read as bytes: naming a member of an object that
// was never built is itself undefined.
bool NeverConstructed(const KZRESOURCECONTEXT* context) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(context);
  for (size_t i = 0; i < sizeof(KZRESOURCECONTEXT); ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// The request first: while one is pending the worker may be linking or
// unlinking the context, and its links are not the main thread's to read.
bool Busy(KZCONTEXTMANAGER& manager, KZRESOURCECONTEXT* context) {
  return manager.FindRequestForContext(context) || context->IsLinked() || context->InUse();
}

// Any pending request for the context refuses a new load, a cancelled one
// too: that one may still be running, and its completion unloads the
// context on the main thread while the worker would already be loading it
// again.
bool HasRequest(KZCONTEXTMANAGER& manager, KZRESOURCECONTEXT* context) {
  return manager.FindRequestForContext(context) != nullptr;
}

// Registers the UI scenes of a loaded context tree: children first, the
// main scene linked into the global list once, every other scene of the
// context handed over once. Streamed packages hold none.
void RegisterTree(KZRESOURCECONTEXT* context) {
  for (KZRESOURCE_LINK* link = context->children.next; link != &context->children; link = link->next)
    if (link->owner) RegisterTree(link->owner);
  if (!context->header || context->header->magic == KZPACKAGE_STREAMED_MAGIC) return;
  const LOADING_SCENE_SERVICES* services = Loading_GetSceneServices();
  void* main_scene = LoadingScene_FindMainScene(context);
  if (main_scene && LoadingScene_IsInNoList(main_scene)) {
    LoadingScene_Append(main_scene);
    if (services && services->register_scene) services->register_scene(main_scene);
  }
  KZRESOURCE_ITERATOR it;
  for (RESOURCE_ITEM* item = Util_BeginContextItems(&it, context, 0, KZUI_SCENE_TYPE); item;
       item = Util_NextResourceItem(&it)) {
    // The children's scenes were handed over by their own walk.
    if (it.holder != context) continue;
    void* scene = Util_GetResourceItemData(&it, KZUI_SCENE_DATA_KIND, 0, nullptr, 0);
    if (scene && scene != main_scene && services && services->register_scene)
      services->register_scene(scene);
  }
}

// Takes the main scenes of a context tree out of the global list before
// its memory goes away.
void UnlistTree(KZRESOURCECONTEXT* context) {
  for (KZRESOURCE_LINK* link = context->children.next; link != &context->children; link = link->next)
    if (link->owner) UnlistTree(link->owner);
  if (!context->header || context->header->magic == KZPACKAGE_STREAMED_MAGIC) return;
  void* scene = LoadingScene_FindMainScene(context);
  if (scene && !LoadingScene_IsInNoList(scene)) LoadingScene_Remove(scene);
}

LOADING_FAILURE_REPORT failure_report = nullptr;
// The paths already told, by hash; past the table's end a path is told
// again rather than lost.
constexpr int32_t kToldPaths = 64;
uint32_t told_paths[kToldPaths] = {};
int32_t told_count = 0;
// A module's own file may be bound on the request thread.
std::mutex told_lock;

}  // namespace loading_thread_local

void Loading_ReportFailedFile(const char16_t* path) {
  using namespace loading_thread_local;
  if (!failure_report || !path || !*path) return;
  const uint32_t hash = Util_HashWideString(path, static_cast<int32_t>(KZCONTEXTMANAGER_PATH_CHARACTERS));
  {
    std::lock_guard<std::mutex> hold(told_lock);
    for (int32_t i = 0; i < told_count; ++i)
      if (told_paths[i] == hash) return;
    if (told_count < kToldPaths) told_paths[told_count++] = hash;
  }
  KZFILEHANDLE probe;
  const int opened = File_GetFileSystem().OpenForRead(&probe, path);
  if (opened) probe.Close();
  failure_report(path, opened ? 0 : 1);
}

namespace loading_thread_local {

// Cleared around a streamed context's completion.
int32_t tell_failure = 1;

void ServiceCallback(uint32_t status, uint32_t phase, KZRESOURCE_GLOBAL*, KZRESOURCECONTEXT*,
                     KZRESOURCECONTEXT* context, uint32_t, const char16_t* path, uintptr_t user1,
                     uintptr_t user2) {
  LOADING_THREAD& service = Loading_GetService();
  // Status 1 is a load the request thread ran and that failed (a cancelled
  // one completes with 0 or 2). A streamed context's failure is its
  // caller's to tell (AsyncServiceCallback).
  if (phase == 0 && status == 1 && path != nullptr && tell_failure) Loading_ReportFailedFile(path);
  // A cancelled load completes with status 0 but is never linked, and is
  // unloaded right after: its scenes are not registered.
  if ((phase == 0 || phase == 1) && status == 0 && context && context->IsLinked()) {
    RegisterTree(context);
    if (context->header && context->header->magic == KZPACKAGE_SET_MAGIC) {
      const LOADING_SCENE_SERVICES* services = Loading_GetSceneServices();
      if (services && services->remove_scenes) services->remove_scenes(context);
    }
  }
  if (phase == 2) service.unload_done = 1;
  // A load cancelled while it ran completes with status 0 and is unloaded
  // right after; its caller is told it failed, not that it loaded.
  int success = status == 0;
  if (phase != 2 && context && !context->IsLinked()) success = 0;
  LOADING_THREAD_CALLBACK callback = reinterpret_cast<LOADING_THREAD_CALLBACK>(user1);
  if (callback) callback(success, user2);
}

// A streamed context completes the same way, but its failure is left to
// its caller: the caches ask for some packages streamed that the data set
// holds whole ("logos_small.iff", which the front end loads whole too).
void AsyncServiceCallback(uint32_t status, uint32_t phase, KZRESOURCE_GLOBAL* registry, KZRESOURCECONTEXT* target,
                          KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path, uintptr_t user1,
                          uintptr_t user2) {
  tell_failure = 0;
  ServiceCallback(status, phase, registry, target, context, name_hash, path, user1, user2);
  tell_failure = 1;
}

}  // namespace loading_thread_local

LOADING_THREAD::LOADING_THREAD() = default;

LOADING_THREAD::~LOADING_THREAD() {
  manager.Unbind();
  for (KZCONTEXTMANAGER::ASYNCTHREADREQUEST& slot : slots) {
    slot.links.prev->next = slot.links.next;
    slot.links.next->prev = slot.links.prev;
    slot.links.prev = slot.links.next = &slot.links;
  }
  slot_count = 0;
  slot_array = nullptr;
}

void LOADING_THREAD::Init() {
  manager.Bind(Util_GetGlobalAsyncThread(), work, LOADING_THREAD_WORK_SIZE);
  slot_count = LOADING_THREAD_SLOTS;
  slot_array = slots;
}

KZCONTEXTMANAGER::ASYNCTHREADREQUEST* LOADING_THREAD::TakeSlot() {
  for (int32_t i = 0; i < slot_count; ++i) {
    KZCONTEXTMANAGER::ASYNCTHREADREQUEST& s = slot_array[i];
    if (s.links.next != &s.links || !s.IsFree()) continue;
    s.state = KZCONTEXTREQUEST_STATE_FREE;
    s.kind = 3;
    s.cancelled = 0;
    s.load = {};
    Util_FillMemory(s.path, 0, sizeof s.path);
    s.unload_callback = nullptr;
    s.unload_user1 = s.unload_user2 = 0;
    s.request.ticket = KZASYNCTHREAD::INVALID_TICKET;
    return &s;
  }
  return nullptr;
}

namespace loading_thread_local {

// The service's request: the registry's lists as default lists, linked into
// the registry's top-level list without a parent, and completed through the
// service's callback with the caller's callback and user value as its words.
KZLOAD_REQUEST Request(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* parent,
                       KZRESOURCEHANDLER* own_handlers, KZRESOURCEALLOCATOR* own_allocators,
                       LOADING_THREAD_CALLBACK callback, uintptr_t user, uint32_t min_level, uint32_t file_hash,
                       uint32_t line) {
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  KZLOAD_REQUEST request;
  request.in = {.context = context, .target = parent ? nullptr : &registry, .parent = parent, .name_hash = name_hash,
                .path = path, .own_handlers = own_handlers, .own_allocators = own_allocators,
                .default_handlers = &registry.handlers, .default_allocators = &registry.allocators,
                .min_level = min_level, .file_hash = file_hash, .line = line};
  request.out = {.callback = &ServiceCallback, .user1 = reinterpret_cast<uintptr_t>(callback), .user2 = user};
  return request;
}

}  // namespace loading_thread_local

int LOADING_THREAD::LoadStaticContext(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path,
                                      KZRESOURCECONTEXT* parent, KZRESOURCEHANDLER* own_handlers,
                                      KZRESOURCEALLOCATOR* own_allocators, LOADING_THREAD_CALLBACK callback,
                                      uintptr_t user, uint32_t min_level, uint32_t file_hash, uint32_t line) {
  if (!context || !manager.bound) return 0;
  if (loading_thread_local::NeverConstructed(context)) new (context) KZSTATICCONTEXT();
  else if (loading_thread_local::HasRequest(manager, context)) return 0;
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST* slot = TakeSlot();
  if (!slot) return 0;
  return manager.QueueLoad(slot, loading_thread_local::Request(context, name_hash, path, parent, own_handlers,
                                                               own_allocators, callback, user, min_level,
                                                               file_hash, line));
}

int LOADING_THREAD::LoadContextSet(KZCONTEXTSET* set, uint32_t name_hash, const char16_t* path,
                                   KZRESOURCECONTEXT* parent, KZRESOURCEHANDLER* own_handlers,
                                   KZRESOURCEALLOCATOR* own_allocators, LOADING_THREAD_CALLBACK callback,
                                   uintptr_t user, uint32_t min_level, uint32_t file_hash, uint32_t line) {
  if (!set || !manager.bound) return 0;
  // The storage is built anew for every load; a set that is still linked,
  // loaded or loading keeps its state (building over it would tear its
  // lists).
  if (!loading_thread_local::NeverConstructed(set) && loading_thread_local::Busy(manager, set)) return 0;
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST* slot = TakeSlot();
  if (!slot) return 0;
  new (set) KZCONTEXTSET();
  return manager.QueueLoad(slot, loading_thread_local::Request(set, name_hash, path, parent, own_handlers,
                                                               own_allocators, callback, user, min_level,
                                                               file_hash, line));
}

int LOADING_THREAD::LoadAsyncContext(KZASYNCCONTEXT* context, uint32_t name_hash, const char16_t* path,
                                     int32_t slot_count_of_context, KZASYNCTHREAD* thread, KZRESOURCECONTEXT* parent,
                                     KZRESOURCEHANDLER* own_handlers, KZRESOURCEALLOCATOR* own_allocators,
                                     LOADING_THREAD_CALLBACK callback, uintptr_t user, uint32_t min_level,
                                     uint32_t file_hash, uint32_t line) {
  if (!context || !manager.bound) return 0;
  if (loading_thread_local::NeverConstructed(context)) new (context) KZASYNCCONTEXT();
  else if (loading_thread_local::Busy(manager, context)) return 0;
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST* slot = TakeSlot();
  if (!slot) return 0;
  context->slot_count = static_cast<uint32_t>(slot_count_of_context);
  context->request_thread = thread ? thread : Util_GetGlobalAsyncThread();
  KZLOAD_REQUEST request = loading_thread_local::Request(context, name_hash, path, parent, own_handlers, own_allocators,
                                                         callback, user, min_level, file_hash, line);
  request.out.callback = &loading_thread_local::AsyncServiceCallback;
  return manager.QueueLoad(slot, request);
}

int LOADING_THREAD::SelectContextSetMember(KZCONTEXTSET* set, uint32_t key, KZRESOURCECONTEXT* member,
                                           LOADING_THREAD_CALLBACK callback, uintptr_t user, uint32_t min_level,
                                           uint32_t file_hash, uint32_t line) {
  // The request first, as in Busy: while the set's own load is pending the
  // worker owns its links (a failed load unlinks it there), and a set still
  // loading is not loaded.
  if (!set || !member || loading_thread_local::HasRequest(manager, set) || !set->IsLinked()) return 0;
  if (loading_thread_local::NeverConstructed(member)) new (member) KZSTATICCONTEXT();
  KZCONTEXTMANAGER::ASYNCTHREADREQUEST* slot = TakeSlot();
  if (!slot) return 0;
  // The switch unloads the current member at once: its scene leaves the list.
  if (set->current_member) loading_thread_local::UnlistTree(set->current_member);
  return manager.QueueSelectMember(slot, set, member, key, &loading_thread_local::ServiceCallback,
                                   reinterpret_cast<uintptr_t>(callback), user, min_level, file_hash, line);
}

int LOADING_THREAD::UnloadContext(KZRESOURCECONTEXT* context, LOADING_THREAD_CALLBACK callback, uintptr_t user) {
  if (!context) return 0;
  unload_done = 0;
  // A loaded context's scenes leave the global list before its memory is
  // freed. One still loading has listed none, and the worker may be writing
  // its links: the manager cancels that load.
  if (!manager.FindRequestForContext(context) && context->IsLinked()) loading_thread_local::UnlistTree(context);
  int result = manager.UnloadContext(context, &loading_thread_local::ServiceCallback,
                                     reinterpret_cast<uintptr_t>(callback), user);
  if (!callback && result != 0 && !unload_done) WaitForAll();
  return result;
}

int LOADING_THREAD::UnloadContextByHash(uint32_t name_hash, LOADING_THREAD_CALLBACK callback, uintptr_t user) {
  KZRESOURCECONTEXT* context = Util_FindContext(&Util_GetResourceRegistry().contexts, name_hash);
  if (!context) {
    KZCONTEXTMANAGER::ASYNCTHREADREQUEST* request = manager.FindRequestByName(name_hash);
    if (request) context = request->load.in.context;
  }
  if (!context) return 0;
  return UnloadContext(context, callback, user);
}

int LOADING_THREAD::IsIdle() { return manager.HasPending() ? 0 : 1; }

void LOADING_THREAD::WaitForAll() { manager.WaitForAll(); }

LOADING_THREAD& Loading_GetService() {
  static LOADING_THREAD service;
  return service;
}

void Loading_SetFailureReport(LOADING_FAILURE_REPORT report) { loading_thread_local::failure_report = report; }

void Loading_RegisterService() { KZLIBRARY::RegisterInitFunction(&Loading_GetService(), 0); }
