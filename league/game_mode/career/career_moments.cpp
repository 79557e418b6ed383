#include "league/game_mode/career/career_moments.h"

#include <cstring>

#include "league/game_mode/career/career_state.h"

namespace career_moments_local {

CAREER_MOMENT_STATE state;

constexpr uint32_t Pack(uint32_t chance, uint32_t priority, uint32_t reward) {
  return chance | priority << 7 | reward << 14;
}

int32_t Validate(const void* buffer) { return GameMode_ValidateCareerMoments(buffer); }

const GAMEMODE_CAREER_SECTION section = {&GameMode_GetCareerMomentStateSize, &GameMode_SaveCareerMoments, &Validate,
                                         [](const void* buffer) { GameMode_LoadCareerMoments(buffer); }};

}  // namespace career_moments_local

#define KIND(chance, priority, reward, title, description) \
  {title, description, career_moments_local::Pack(chance, priority, reward)}

const CAREER_MOMENT_KIND_ROW CAREER_MOMENT_KIND_TABLE[CAREER_MOMENT_KINDS] = {
    {0, 0, 0},
    KIND(50, 50, 250, 0x18C59918, 0xA558D241),    // 1
    KIND(25, 50, 300, 0x5F6E96EE, 0x1EF457A0),    // 2
    KIND(25, 50, 500, 0xDE1C20F7, 0xB7C97CA6),    // 3
    KIND(60, 50, 100, 0x26F254FA, 0xE595F5FA),    // 4
    KIND(25, 50, 250, 0x859918E4, 0xFBD73651),    // 5
    KIND(30, 60, 500, 0x8EB309DC, 0xE01913F5),    // 6
    KIND(25, 50, 250, 0x31C3693B, 0xE01913F5),    // 7
    KIND(35, 50, 250, 0x3B105B36, 0xE01913F5),    // 8
    KIND(25, 50, 200, 0x4341F90C, 0x8ADA73F3),    // 9
    KIND(25, 50, 150, 0x4341F90C, 0xA96FA778),    // 10
    KIND(20, 40, 150, 0x6646E629, 0xCE2F3891),    // 11
    KIND(25, 50, 100, 0x6646E629, 0x573EDC04),    // 12
    KIND(75, 60, 500, 0xCF294382, 0x987BCB13),    // 13
    KIND(100, 90, 1000, 0xB76EDC01, 0x85D3E5E2),  // 14
    KIND(100, 90, 1000, 0xB76EDC01, 0xE1BB0CFB),  // 15
    KIND(100, 90, 1000, 0xB76EDC01, 0x5326F3C1),  // 16
    KIND(100, 90, 500, 0xB76EDC01, 0x3A4D6C73),   // 17
    KIND(100, 90, 500, 0xB76EDC01, 0x45BC9D89),   // 18
    KIND(100, 100, 2000, 0x308F3345, 0x77531ED2), // 19
    KIND(100, 100, 2000, 0x308F3345, 0x1492E31C), // 20
    KIND(100, 100, 2000, 0x308F3345, 0x750D4396), // 21
    KIND(100, 100, 1000, 0x308F3345, 0xC8CD9743), // 22
    KIND(100, 100, 1000, 0x308F3345, 0xB73C66B9), // 23
    KIND(20, 40, 250, 0xD51B4432, 0xAA51401F),    // 24
    KIND(50, 50, 400, 0x6382A0E9, 0xD184D238),    // 25
    KIND(25, 50, 350, 0x4F72BCBB, 0x335CD910),    // 26
    KIND(70, 50, 500, 0x4BC7F556, 0xAAFA5101),    // 27
    KIND(10, 40, 250, 0x9ABD72AB, 0x8DFEB83C),    // 28
    KIND(25, 50, 400, 0xEAAFD46A, 0x5A935E4F),    // 29
    KIND(20, 40, 200, 0x78FB8B10, 0x514BF9A3),    // 30
    KIND(20, 50, 250, 0x6B6B4BD8, 0x83759606),    // 31
    KIND(10, 50, 750, 0xB1DFC28C, 0x7F8686C6),    // 32
    KIND(10, 50, 300, 0x3B35B4C7, 0x5951F4D7),    // 33
    KIND(10, 40, 150, 0xD17DC2BE, 0xA1D7FAD3),    // 34
    KIND(20, 50, 100, 0x014EE6F3, 0xE1DCCAAE),    // 35
    KIND(20, 50, 100, 0x014EE6F3, 0xE1DCCAAE),    // 36
    KIND(25, 50, 150, 0x014EE6F3, 0xFEC07D79),    // 37
    KIND(10, 50, 100, 0x2B407E22, 0x9EBF0BF1),    // 38
};

#undef KIND

const CAREER_MOMENT_KIND_ROW* GameMode_GetMomentKindRow(int32_t kind) {
  return &CAREER_MOMENT_KIND_TABLE[kind >= 1 && kind < CAREER_MOMENT_KINDS ? kind : 0];
}

int32_t GameMode_GetMomentReward(int32_t kind) {
  return static_cast<int32_t>(GameMode_GetMomentKindRow(kind)->packed >> 14 & 0x7FFu);
}

CAREER_MOMENT_STATE* GameMode_GetCareerMomentState() { return &career_moments_local::state; }
int32_t GameMode_GetCareerMomentStateSize() { return static_cast<int32_t>(sizeof(CAREER_MOMENT_STATE)); }

void GameMode_SaveCareerMoments(void* buffer) {
  std::memcpy(buffer, &career_moments_local::state, sizeof(CAREER_MOMENT_STATE));
}

int32_t GameMode_ValidateCareerMoments(const void* buffer) {
  CAREER_MOMENT_STATE candidate;
  std::memcpy(&candidate, buffer, sizeof candidate);
  return candidate.recent_count >= 0 && candidate.recent_count <= CAREER_MOMENT_MAX_RECENT;
}

int32_t GameMode_LoadCareerMoments(const void* buffer) {
  if (!GameMode_ValidateCareerMoments(buffer)) return 0;
  std::memcpy(&career_moments_local::state, buffer, sizeof(CAREER_MOMENT_STATE));
  return 1;
}

const GAMEMODE_CAREER_SECTION* GameMode_GetCareerMomentSection() { return &career_moments_local::section; }
