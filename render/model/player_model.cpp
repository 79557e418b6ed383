#include "render/model/player_model.h"

namespace player_model_local {
int32_t processors[PLAYERMODEL_MAX_CLOTH_THREADS] = {};
int32_t processor_count = 0;
}  // namespace player_model_local

void PlayerModel_StartClothThreads(int32_t count, const int32_t* list) {
  namespace L = player_model_local;
  L::processor_count = 0;
  for (int32_t i = 0; list && i < count; ++i) {
    int32_t seen = 0;
    for (int32_t k = 0; k < L::processor_count; ++k) seen |= L::processors[k] == list[i];
    if (!seen && L::processor_count < PLAYERMODEL_MAX_CLOTH_THREADS) L::processors[L::processor_count++] = list[i];
  }
}

int32_t PlayerModel_GetClothProcessors(int32_t* out, int32_t capacity) {
  namespace L = player_model_local;
  for (int32_t i = 0; out && i < L::processor_count && i < capacity; ++i) out[i] = L::processors[i];
  return L::processor_count;
}

void PlayerModel_InitModule() {}
