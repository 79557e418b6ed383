// A UI scene's screen handler: when the UI runtime shows a scene, the page
// that shows it finds the handler of the screen's hash and attaches it (the
// screen's listeners, text handler and value databases); detaching removes
// exactly these when the scene goes. Handlers are static objects; a
// registered handler is found by its screen until it is unregistered or
// destroyed. Main thread only.
#pragma once
#include <cstdint>

struct KZUIELEMENT;

class ELEMENT_HANDLER {
 public:
  ELEMENT_HANDLER() = default;
  ELEMENT_HANDLER(const ELEMENT_HANDLER&) = delete;
  ELEMENT_HANDLER& operator=(const ELEMENT_HANDLER&) = delete;
  virtual ~ELEMENT_HANDLER();

  virtual void Attach(KZUIELEMENT* root) = 0;
  virtual void Detach(KZUIELEMENT* root) = 0;
  virtual int32_t Handles(uint32_t screen) const = 0;
  // Drawing behind the screen: 1 when something was drawn.
  virtual int32_t DrawBehind() { return 0; }
  // The fifth operation's default; no page reads it yet.
  virtual int32_t Option() { return 1; }

  ELEMENT_HANDLER* next_registered = nullptr;
  int32_t registered = 0;
};

// Registering twice, or unregistering one not registered, changes nothing.
void UI_RegisterElementHandler(ELEMENT_HANDLER* handler);
void UI_UnregisterElementHandler(ELEMENT_HANDLER* handler);
// The first registered handler of the screen; null when none.
ELEMENT_HANDLER* UI_FindElementHandler(uint32_t screen);
