/*
 * Holds the one VIP context, a user slot and the profile read from its history, that the report
 * and statistics are built on. GameText_SetVipContext fills it, the getters answer from it, and
 * GameText_StoreVipSummary copies report sentences and statistics into the slot's match record
 * while it is set. Since there is a single context, setting it for another slot replaces the
 * previous one, and null releases it.
 */
#include "ui/text/vip_context.h"

#include "gameplay/rules/history/vip_profile.h"
#include "ui/menu/user_slots.h"
#include "ui/text/user_tokens.h"
#include "ui/text/vip_report.h"
#include "ui/text/vip_stats.h"

namespace vip_context_local {

GAMETEXT_VIP_SERVICES services{};
USER_SLOT* context_slot = nullptr;
VIP_PROFILE profile{};
// Either null or the address of the buffer above. A pointer obtained from GameText_GetVipProfile
// therefore shows other contents once the context is set again.
VIP_PROFILE* context_profile = nullptr;

// Rows must stand in falling order of at_least, because the search takes the first row that fits.
struct GRADE {
  float at_least;
  uint32_t text;
};
// The last row takes every value below the one before it.
constexpr GRADE kGradeD[] = {{0.18f, 0xDBF1DF67u}, {0.16f, 0x9508C5EFu}, {0.14f, 0xBBA8A17Au}, {0.12f, 0x07FA4694u},
                             {0.10f, 0x489CF9C1u}, {0.08f, 0x67A33889u}, {0.06f, 0x4C0331C5u}, {0.05f, 0xB53FEFE4u},
                             {0.04f, 0x2C5A4FD8u}, {0.03f, 0x649C7333u}, {0.02f, 0x28C587DCu}, {0.01f, 0x04C50D2Eu},
                             {0.0f, 0x08F2ADD7u}};
constexpr GRADE kGradeE[] = {{0.21f, 0x9B5F2ECAu}, {0.19f, 0xD5A63442u}, {0.17f, 0xFB0650D7u}, {0.15f, 0x4754B739u},
                             {0.13f, 0x0832086Cu}, {0.11f, 0x270DC924u}, {0.09f, 0x0CADC068u}, {0.07f, 0xF5911E49u},
                             {0.05f, 0x6CF4BE75u}, {0.03f, 0x2432829Eu}, {0.02f, 0x686B7671u}, {0.01f, 0x446BFC83u},
                             {0.0f, 0x485C5C7Au}};

// The loop leaves out the last row, which is returned when nothing fits, negative values included.
// In the first table 0.13 fails 0.18, 0.16 and 0.14 and takes the 0.12 row.
template <size_t N>
uint32_t Grade(const GRADE (&table)[N], float value) {
  for (size_t i = 0; i + 1 < N; ++i)
    if (value >= table[i].at_least) return table[i].text;
  return table[N - 1].text;
}

// Sentences 0..2 of a freshly built report of the category.
void StoreSentences(int32_t category, const USER_SLOT* slot, uint32_t out[3]) {
  // Building comes first, since the sentences are read from the report it leaves behind. Places
  // past the report's count, and all three for a slot whose identifier is 0, get
  // VIP_TEXT_NO_SENTENCE, so no old sentence stays in the record.
  const int32_t count = GameText_BuildVipReport(category);
  for (int32_t k = 0; k < 3; ++k) {
    const uint32_t sentence = category == 0 ? GameText_GetVipReportSentence0(k) : GameText_GetVipReportSentence1(k);
    out[k] = slot->identifier != 0 && k < count ? sentence : VIP_TEXT_NO_SENTENCE;
  }
}

}  // namespace vip_context_local

namespace VCL = vip_context_local;

void GameText_SetVipServices(const GAMETEXT_VIP_SERVICES* services) {
  VCL::services = services ? *services : GAMETEXT_VIP_SERVICES{};
}

const GAMETEXT_VIP_SERVICES& GameText_GetVipServices() { return VCL::services; }

// The slot's extension block is read as the profile itself; the assertion stops the build if the
// two sizes ever part.
TEAM_HISTORY_RECORD* GameText_GetSlotVipProfile(const USER_SLOT* slot) {
  static_assert(sizeof(TEAM_HISTORY_RECORD) == sizeof(USER_SLOT_EXTENSION), "the profile is the extension block");
  return slot ? reinterpret_cast<TEAM_HISTORY_RECORD*>(UserSlot_GetExtension(slot)) : nullptr;
}

int32_t VipProfile_GetGamesA(const TEAM_HISTORY_RECORD* profile) {
  return profile ? static_cast<int32_t>(profile->book.wins) : 0;
}

int32_t VipProfile_GetGamesB(const TEAM_HISTORY_RECORD* profile) {
  return profile ? static_cast<int32_t>(profile->book.losses) : 0;
}

void GameText_SetVipContext(USER_SLOT* slot) {
  // The profile of the slot's index in the current table.
  const int32_t index = slot ? VelkoMenu_GetUserSlotIndex(slot) : USER_SLOT_NO_INDEX;
  // The history comes from the slot table by index, not from the pointer passed in, while the
  // context keeps that pointer.
  const TEAM_HISTORY_RECORD* history = GameText_GetSlotVipProfile(VelkoMenu_GetUserSlot(index));
  VCL::context_slot = slot;
  VipProfile_ReadHistory(history, &VCL::profile);
  // A slot without history leaves the profile null although the slot is set, so readers have to
  // test both.
  VCL::context_profile = history ? &VCL::profile : nullptr;
}

TEAMDATA* VelkoMenu_GetSlotVipTeam(const USER_SLOT* slot, int32_t k) {
  const int32_t index = slot ? VelkoMenu_GetUserSlotIndex(slot) : USER_SLOT_NO_INDEX;
  const TEAM_HISTORY_RECORD* history =
      index == USER_SLOT_NO_INDEX ? nullptr : GameText_GetSlotVipProfile(VelkoMenu_GetUserSlot(index));
  if (!history) return nullptr;
  // A buffer of its own keeps this lookup from overwriting the current context's profile; the next
  // call reuses it.
  static VIP_PROFILE profile;
  VipProfile_ReadHistory(history, &profile);
  return VipProfile_GetTeamEntry(&profile, k);
}

USER_SLOT* GameText_GetVipUserSlot() { return VCL::context_slot; }
VIP_PROFILE* GameText_GetVipProfile() { return VCL::context_profile; }

int32_t GameText_GetVipGamesA() {
  return VCL::context_slot && VCL::context_profile ? VCL::context_profile->games[0] : 0;
}

int32_t GameText_GetVipGamesB() {
  return VCL::context_slot && VCL::context_profile ? VCL::context_profile->games[1] : 0;
}

uint32_t GameText_GradeVipStatD(float value) { return VCL::Grade(VCL::kGradeD, value); }
uint32_t GameText_GradeVipStatE(float value) { return VCL::Grade(VCL::kGradeE, value); }

// Expects the VIP context to be set to this slot, as GameText_UpdateUserMatchRecord does. The
// record's first three sentences are of category 1 and the last three of category 0.
void GameText_StoreVipSummary(USER_SLOT* slot) {
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  if (!m) return;
  VCL::StoreSentences(0, slot, m->sentences + 3);
  VCL::StoreSentences(1, slot, m->sentences);
  // The order fixes the meaning of summary_values: index 3, for example, holds statistic 51.
  static constexpr int32_t kSummaryStats[8] = {91, 92, 93, 51, 48, 49, 50, 73};
  // Without the VIP screen's cache, the values it would have cached.
  const auto cached = VCL::services.FrontEnd_GetVipCachedStat;
  for (int32_t k = 0; k < 8; ++k)
    m->summary_values[k] = cached ? cached(kSummaryStats[k]) : GameText_GetVipStat(kSummaryStats[k]);
}
