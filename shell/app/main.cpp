// The program's entry. Start-up, the main loop and shutdown come from the
// application shell; for now the engine's foundation is brought up and the
// process ends cleanly.
#include <cstdio>

#include "engine/memory/window.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (!Window_Base()) {
    std::fprintf(stderr, "KAV ZQ12: could not reserve the engine's address window\n");
    return 1;
  }
  return 0;
}
