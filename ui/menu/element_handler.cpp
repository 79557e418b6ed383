/*
 * Keeps the registered screen handlers in an intrusive singly linked list, threaded through the
 * handlers themselves, so registering allocates nothing and the list owns none of them.
 */
#include "ui/menu/element_handler.h"

namespace element_handler_local {
ELEMENT_HANDLER* first = nullptr;
}  // namespace element_handler_local

namespace EHL = element_handler_local;

ELEMENT_HANDLER::~ELEMENT_HANDLER() { UI_UnregisterElementHandler(this); }

void UI_RegisterElementHandler(ELEMENT_HANDLER* h) {
  if (!h || h->registered) return;
  // Pushed at the head: when two handlers accept one screen, the later registration is found.
  h->next_registered = EHL::first;
  EHL::first = h;
  h->registered = 1;
}

void UI_UnregisterElementHandler(ELEMENT_HANDLER* h) {
  if (!h || !h->registered) return;
  for (ELEMENT_HANDLER** at = &EHL::first; *at; at = &(*at)->next_registered) {
    if (*at != h) continue;
    *at = h->next_registered;
    break;
  }
  h->next_registered = nullptr;
  h->registered = 0;
}

ELEMENT_HANDLER* UI_FindElementHandler(uint32_t screen) {
  for (ELEMENT_HANDLER* h = EHL::first; h; h = h->next_registered)
    if (h->Handles(screen)) return h;
  return nullptr;
}
