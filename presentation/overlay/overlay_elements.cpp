#include "presentation/overlay/overlay_elements.h"

#include "presentation/overlay/movie.h"

#include "ui/menu/menu_items.h"
#include "ui/scene/ui_database.h"

static_assert(OVERLAY_SCENE_RATE == 0x178A740Bu && OVERLAY_FLOAT_TYPE == 0x3EF19C25u);

namespace overlay_elements_local {

OVERLAY_MANAGER manager = {};
OVERLAY_PARAMETER parameters[OVERLAY_PARAMETER_POOL] = {};
OVERLAY_PARAMETER* free_parameters = nullptr;
OVERLAY_COMMAND commands[OVERLAY_COMMAND_POOL] = {};
OVERLAY_COMMAND* free_commands = nullptr;
const int8_t kLayerPriority[OVERLAY_LAYERS] = {100, 0, -20, -50};

void InitRecord(OVERLAY_ELEMENT* e, uint32_t name_hash) {
  *e = OVERLAY_ELEMENT{};
  e->name_hash = name_hash;
  e->flags = OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL | OVERLAY_FLAG_IMAGES_READY;
  e->display_time_left = 3.4028235e38f;
  e->draw_priority = 25;
}

void ReturnCommand(OVERLAY_COMMAND* c) {
  if (!c) return;
  c->next = free_commands;
  free_commands = c;
}

void WriteRate(UI_SCENE_NODE* node, void* context) {
  if (!node->database) return;
  const UI_VALUE rate = UI_VALUE::Float(*static_cast<float*>(context));
  node->database->SetValue(OVERLAY_SCENE_RATE, &rate);
}

UI_SCENE_NODE* FindClock(UI_SCENE_NODE* node) {
  if (!node) return nullptr;
  if (node->kind == OVERLAY_CLOCK_NODE_KIND) return node;
  for (UI_SCENE_NODE* c = node->first_child; c; c = c->next)
    if (UI_SCENE_NODE* found = FindClock(c)) return found;
  return nullptr;
}

OVERLAY_ELEMENT* current = nullptr;

}  // namespace overlay_elements_local

namespace OEL = overlay_elements_local;

OVERLAY_MANAGER* Overlay_GetManager() { return &OEL::manager; }

OVERLAY_ELEMENT* Overlay_GetCurrentElement() { return OEL::current; }
void Overlay_SetCurrentElement(OVERLAY_ELEMENT* element) { OEL::current = element; }

void Overlay_Init(OVERLAY_MANAGER* manager, uint32_t context_a, uint32_t context_b) {
  if (!manager) return;
  *manager = OVERLAY_MANAGER{};
  OEL::current = nullptr;
  for (int32_t i = 0; i < OVERLAY_ELEMENT_POOL; ++i)
    manager->elements[i].next = i + 1 < OVERLAY_ELEMENT_POOL ? &manager->elements[i + 1] : nullptr;
  manager->free_head = &manager->elements[0];
  manager->context_a = context_a;
  manager->context_b = context_b;
  OEL::free_parameters = nullptr;
  for (int32_t i = OVERLAY_PARAMETER_POOL - 1; i >= 0; --i) {
    OEL::parameters[i] = OVERLAY_PARAMETER{};
    OEL::parameters[i].next = OEL::free_parameters;
    OEL::free_parameters = &OEL::parameters[i];
  }
  OEL::free_commands = nullptr;
  for (int32_t i = OVERLAY_COMMAND_POOL - 1; i >= 0; --i) {
    OEL::commands[i] = OVERLAY_COMMAND{};
    OEL::ReturnCommand(&OEL::commands[i]);
  }
  manager->initialised = 1;
  manager->active = 1;
}

OVERLAY_ELEMENT* Overlay_FindElement(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t* layer_out) {
  if (!manager) return nullptr;
  for (int32_t layer = 0; layer < OVERLAY_LAYERS; ++layer)
    for (OVERLAY_ELEMENT* e = manager->layers[layer]; e; e = e->next)
      if (e->name_hash == name_hash) {
        if (layer_out) *layer_out = layer;
        return e;
      }
  return nullptr;
}

OVERLAY_ELEMENT* Overlay_Show(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t layer) {
  if (!manager || !manager->free_head) return nullptr;
  for (int32_t l = 0; l < OVERLAY_LAYERS; ++l)
    for (OVERLAY_ELEMENT* e = manager->layers[l]; e; e = e->next)
      if (e->name_hash == name_hash) {
        if (!(e->flags & OVERLAY_FLAG_HIDDEN)) return e;
        l = OVERLAY_LAYERS;  // only the first record of the name counts
        break;
      }
  if (layer < 0 || layer >= OVERLAY_LAYERS) return nullptr;
  OVERLAY_ELEMENT* e = manager->free_head;
  manager->free_head = e->next;
  OEL::InitRecord(e, name_hash);
  e->flags |= OVERLAY_FLAG_POOLED;
  e->draw_priority = OEL::kLayerPriority[layer];
  e->next = manager->layers[layer];
  if (e->next) e->next->previous = e;
  manager->layers[layer] = e;
  return e;
}

void Overlay_RemoveElement(OVERLAY_MANAGER* manager, OVERLAY_ELEMENT* element) {
  if (!manager || !element) return;
  if (OEL::current == element) OEL::current = nullptr;
  for (int32_t layer = 0; layer < OVERLAY_LAYERS; ++layer) {
    OVERLAY_ELEMENT* e = manager->layers[layer];
    while (e && e != element) e = e->next;
    if (!e) continue;
    if (e->previous) e->previous->next = e->next;
    else manager->layers[layer] = e->next;
    if (e->next) e->next->previous = e->previous;
    Overlay_CancelCommands(e);
    Overlay_FreeParameters(&e->parameters);
    const bool pooled = (e->flags & OVERLAY_FLAG_POOLED) != 0;
    *e = OVERLAY_ELEMENT{};
    if (pooled) {
      e->next = manager->free_head;
      manager->free_head = e;
    }
    return;
  }
}

void Overlay_HideElement(OVERLAY_ELEMENT* element) {
  if (!element) return;
  element->flags = (element->flags & ~OVERLAY_FLAG_VISIBLE) | OVERLAY_FLAG_HIDDEN;
  if (element->close_callback) element->close_callback(element);
  element->scene = nullptr;
}

void Overlay_HideAll(OVERLAY_MANAGER* manager, int32_t force) {
  if (!manager) return;
  for (OVERLAY_ELEMENT* layer : manager->layers)
    for (OVERLAY_ELEMENT* e = layer; e; e = e->next)
      if (force || (e->flags & OVERLAY_FLAG_HIDE_ALL)) Overlay_HideElement(e);
  if (Overlay_IsMovieOpen()) Overlay_StopMovie();
}

void Overlay_SetCloseCallback(OVERLAY_ELEMENT* element, OVERLAY_ELEMENT_CALLBACK callback) {
  if (element) element->close_callback = callback;
}

void Overlay_SetElementDimmed(OVERLAY_ELEMENT* element, int32_t paused) {
  if (!element) return;
  const uint32_t before = element->flags;
  if (paused) element->flags |= OVERLAY_FLAG_PAUSED;
  else element->flags &= ~OVERLAY_FLAG_PAUSED;
  if (element->flags == before || !element->ui_scene) return;
  float rate = paused ? 0.0f : 1.0f;
  UiScene_VisitNodes(element->scene, OEL::WriteRate, &rate);
}

UI_SCENE_NODE* Overlay_FirstSceneNode(UI_SCENE_NODE* scene) { return OEL::FindClock(scene); }

float Overlay_GetElementTime(const OVERLAY_ELEMENT* element) {
  if (!element) return 0.0f;
  float time = 0.0f;
  if (element->ui_scene) {
    if (UI_SCENE_NODE* node = Overlay_FirstSceneNode(element->scene))
      KZUIDATABASE::GetFloat(node->database, OVERLAY_SCENE_TIME, &time);
    return time;
  }
  if (const MENU_CONTAINER_ITEM* item = VelkoMenu_FirstItem(element->layout)) time = item->time;
  return time;
}

void Overlay_QueueCommand(OVERLAY_ELEMENT* element, int32_t kind, float delay, uint32_t argument1,
                          uint32_t argument2, OVERLAY_ELEMENT_CALLBACK start, OVERLAY_ELEMENT_CALLBACK finish) {
  if (!element || !OEL::free_commands) return;
  OVERLAY_COMMAND* c = OEL::free_commands;
  OEL::free_commands = c->next;
  *c = {kind, delay, argument1, argument2, start, finish, nullptr};
  if (element->last_command) element->last_command->next = c;
  else element->first_command = c;
  element->last_command = c;
}

void Overlay_CancelCommands(OVERLAY_ELEMENT* element) {
  if (!element) return;
  OEL::ReturnCommand(element->current_command);
  element->current_command = nullptr;
  for (OVERLAY_COMMAND* c = element->first_command; c;) {
    OVERLAY_COMMAND* next = c->next;
    OEL::ReturnCommand(c);
    c = next;
  }
  element->first_command = element->last_command = nullptr;
}

int32_t Overlay_CountQueuedCommands(const OVERLAY_ELEMENT* element) {
  int32_t n = 0;
  for (const OVERLAY_COMMAND* c = element ? element->first_command : nullptr; c; c = c->next) ++n;
  return n;
}

OVERLAY_PARAMETER* Overlay_FindParameter(OVERLAY_PARAMETER* list, uint32_t name_hash) {
  for (OVERLAY_PARAMETER* p = list; p; p = p->next)
    if (p->name_hash == name_hash) return p;
  return nullptr;
}

OVERLAY_PARAMETER* Overlay_GetOrAddParameter(OVERLAY_PARAMETER** list, uint32_t name_hash) {
  if (!list) return nullptr;
  if (OVERLAY_PARAMETER* p = Overlay_FindParameter(*list, name_hash)) return p;
  OVERLAY_PARAMETER* p = OEL::free_parameters;
  if (!p) return nullptr;
  OEL::free_parameters = p->next;
  *p = OVERLAY_PARAMETER{};
  p->name_hash = name_hash;
  p->next = *list;
  *list = p;
  return p;
}

void Overlay_SetElementValue(OVERLAY_PARAMETER** list, uint32_t name_hash, uint32_t value) {
  OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(list, name_hash);
  if (!p) return;
  p->kind = 4;
  for (uint32_t& w : p->words) w = 0;
  p->words[0] = value;
  p->format = 0;
}

void Overlay_CopyParameters(const OVERLAY_PARAMETER* source, OVERLAY_PARAMETER** destination) {
  for (const OVERLAY_PARAMETER* s = source; s; s = s->next) {
    OVERLAY_PARAMETER* d = Overlay_GetOrAddParameter(destination, s->name_hash);
    if (!d || d == s) continue;
    d->kind = s->kind;
    for (int32_t i = 0; i < OVERLAY_PARAMETER_WORDS; ++i) d->words[i] = s->words[i];
    d->format = s->format;
    d->format2 = s->format2;
  }
}

void Overlay_FreeParameters(OVERLAY_PARAMETER** list) {
  if (!list) return;
  for (OVERLAY_PARAMETER* p = *list; p;) {
    OVERLAY_PARAMETER* next = p->next;
    p->next = OEL::free_parameters;
    OEL::free_parameters = p;
    p = next;
  }
  *list = nullptr;
}

int32_t Overlay_CountFreeParameters() {
  int32_t n = 0;
  for (const OVERLAY_PARAMETER* p = OEL::free_parameters; p; p = p->next) ++n;
  return n;
}
