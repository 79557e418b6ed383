#include "modes/franchise/franchise_queries.h"

#include "modes/franchise/franchise_ratings.h"

uint32_t Franchise_GetDraftOrderEntry(int32_t, int32_t, int32_t) { return 0xFFFFu; }

int32_t Calendar_CountEventsOfType(int32_t) { return 0; }

int32_t Franchise_GetPickValue(uint8_t, const TEAMDATA*) { return 0; }

int32_t Franchise_GradePickValue(int32_t value) {
  static constexpr int32_t kThresholds[10] = {500000,   1500000,  3000000,  5000000,  7500000,
                                              10500000, 14000000, 18500000, 24000000, 32000000};
  for (int32_t grade = 9; grade >= 1; --grade)
    if (value >= kThresholds[grade]) return grade;
  return 0;
}

int32_t Franchise_GetPickValueGrade(uint8_t pick) {
  return Franchise_GradePickValue(Franchise_GetPickValue(pick, Franchise_GetUserTeam()));
}
