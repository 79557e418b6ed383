#include "modes/franchise/living_import.h"

int32_t Franchise_ImportLivingSeason(SCHEDULE*, const void*, uint32_t, uint32_t* data_date) {
  if (data_date) *data_date = 0;
  return 0;
}
