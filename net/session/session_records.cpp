/*
 * Resets a machine entry and fills its fixed-width name field; clearing leaves the address and
 * reserved bytes as they were, and a null text gives an all-zero name.
 */
#include "net/session/session_records.h"

#include <cstring>

void Tangler_ClearSessionMachine(SESSION_MACHINE* machine) {
  machine->Id = 0;
  machine->application_value = 0;
  std::memset(machine->name, 0, sizeof machine->name);
  machine->data_id = 0;
  machine->user_byte = 0;
  machine->private_slot = 0;
}

void Tangler_CopySessionName(char name[SESSION_NAME_BYTES], const char* text) {
  std::memset(name, 0, SESSION_NAME_BYTES);
  if (!text) return;
  for (uint32_t i = 0; i < SESSION_NAME_BYTES - 1 && text[i]; ++i) name[i] = text[i];
}
