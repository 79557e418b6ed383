// The program's entry: everything from start-up to shutdown is the shell's.
#include "shell/main/run/main_run.h"
#include "shell/static_objects.h"

int main(int argc, char** argv) {
  Main_RegisterStaticObjects();
  return Main_Entry(argc, argv);
}
