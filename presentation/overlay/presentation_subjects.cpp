#include "presentation/overlay/presentation_subjects.h"

int32_t Overlay_GetSubjectKind(int32_t) { return -1; }
void* Overlay_GetSubjectObject(int32_t) { return nullptr; }
void* Overlay_GetSubjectValue(int32_t) { return nullptr; }
