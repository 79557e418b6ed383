// The 94 numbered statistics of the VIP context's profile (vip_context.h),
// their names, grades and the shot style, and the loading screens' slot
// whose stored summary they read. Every query answers 0 (or the text
// VIP_TEXT_NONE where it answers a text) without a context. Main thread only.
#pragma once
#include <cstdint>

struct USER_SLOT;
struct TEAMDATA;

// Statistic i (0..93); 0 without a context or for an unlisted index.
float GameText_GetVipStat(int32_t i);
// The name text of statistic i: the move's name for 43..47 (list B) and
// 51..55 (list A), VIP_TEXT_NONE for an empty move entry, else 0.
uint32_t GameText_GetVipStatName(int32_t i);
int32_t GameText_IsVipFirstListStat(int32_t i);   // 22..33
int32_t GameText_IsVipSecondListStat(int32_t i);  // 34..42
float GameText_GetVipShotStyle();                 // statistic 66
// The roster team of the profile's team entry k; null for -1 or none.
TEAMDATA* GameText_GetVipTeam(int32_t k);

// Grades A, B and C (VIP_TEXT_NONE without a context); D and E are in
// vip_context.h and grade any value.
uint32_t GameText_GradeVipStatA(float value);
uint32_t GameText_GradeVipStatB(float value);
uint32_t GameText_GradeVipStatC(float value);

// The expected-for-the-minutes scaling: 0.5 is a value exactly as expected.
struct VIP_MINUTES_CURVE {
  float at1, at5, at12;
};
float GameText_EvaluateVipCurve(const VIP_MINUTES_CURVE& curve, float minutes);
float GameText_NormaliseVipValue(float value, const VIP_MINUTES_CURVE& curve, float minutes);
float GameText_SplitNormaliseVipValue(float value, float lo, float hi);

// The loading screens' slot and its summary value of statistic 48, 49, 50,
// 51, 73, 91, 92 or 93 (any other index, or no slot, 0).
void GameText_SetLoadingVipSlot(USER_SLOT* slot);
float GameText_GetLoadingVipValue(int32_t i);
