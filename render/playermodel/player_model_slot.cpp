#include "render/playermodel/player_model_slot.h"

void* PlayerModel_GetCurrentObject() { return nullptr; }
int32_t PlayerModel_IsSlotEmpty() { return 1; }
