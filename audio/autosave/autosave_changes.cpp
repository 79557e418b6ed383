#include "audio/autosave/autosave_changes.h"

namespace autosave_changes_local {

int32_t enabled = 0;
int32_t changed[AUTOSAVE_KIND_COUNT] = {};

}  // namespace autosave_changes_local

void Autosave_MarkChanged(int32_t kind, int32_t flag) {
  if (!autosave_changes_local::enabled || kind < 0 || kind >= AUTOSAVE_KIND_COUNT) return;
  autosave_changes_local::changed[kind] = flag ? 1 : 0;
}

void Autosave_Reset() {
  for (int32_t& flag : autosave_changes_local::changed) flag = 0;
}

int32_t Autosave_IsChanged(int32_t kind) {
  if (kind < 0 || kind >= AUTOSAVE_KIND_COUNT) return 0;
  return autosave_changes_local::changed[kind];
}

void Autosave_InitPendingImage() {}
void Autosave_RefreshPendingImage() {}
