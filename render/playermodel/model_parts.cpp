#include "render/playermodel/model_parts.h"

float PlayerModel_GetHeightScale(float height_cm) { return height_cm * 0.0053931614f * 0.95f; }
uint32_t PlayerModel_GetPartSize(int32_t) { return 0; }
uint32_t PlayerModel_GetPartAlignment(int32_t) { return 4; }
void* PlayerModel_CreatePart(int32_t, void*, const void*) { return nullptr; }
void PlayerModel_ReleasePart(int32_t, void*) {}
