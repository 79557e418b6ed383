#include "presentation/overlay/presentation_subjects.h"

namespace presentation_subjects_local {
struct RANGE {
  int32_t first, last, kind;
};
// The subject numbering's kinds by id; ids in no range are player subjects.
constexpr RANGE kRanges[] = {
    {1103, 1196, 2}, {1197, 1208, 3}, {1209, 1213, 4}, {1214, 1239, 5}, {1241, 1244, 2}, {1253, 1253, 5},
    {1260, 1273, 2}, {1285, 1305, 2}, {1306, 1307, 3},
};
}  // namespace presentation_subjects_local

int32_t Overlay_GetSubjectKind(int32_t id) {
  if (id < 1 || id > OVERLAY_SUBJECT_LAST) return 5;
  for (const auto& r : presentation_subjects_local::kRanges)
    if (id >= r.first && id <= r.last) return r.kind;
  return 0;
}
void* Overlay_GetSubjectObject(int32_t) { return nullptr; }
void* Overlay_GetSubjectValue(int32_t) { return nullptr; }
void* Overlay_GetSubjectRecord(int32_t) { return nullptr; }
