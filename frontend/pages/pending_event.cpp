#include "frontend/pages/pending_event.h"

namespace pending_event_local {
const void* process = nullptr;
uint32_t hash = 0;
int32_t value = 0;
}  // namespace pending_event_local

namespace PEL = pending_event_local;

void FrontEndPage_SetPendingEvent(void* process, uint32_t event_hash, int32_t value) {
  if (!process || !event_hash) return;
  PEL::process = process;
  PEL::hash = event_hash;
  PEL::value = value;
}

uint32_t FrontEndPage_GetPendingEvent(const void* process, int32_t* out_value) {
  if (!process || process != PEL::process) return 0;
  if (out_value) *out_value = PEL::value;
  return PEL::hash;
}

void FrontEndPage_ClearPendingEvent() {
  PEL::process = nullptr;
  PEL::hash = 0;
  PEL::value = 0;
}
