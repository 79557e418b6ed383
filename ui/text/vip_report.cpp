/*
 * Builds random scouting sentences from the current profile and writes statistics, record items
 * and the last game as text. A build draws a level, shuffles the kinds open at that level and
 * stores one text id per kind in a static table. The count and sentence getters only read that
 * table, so a build must come first, and again after the context changes. The item, game and shot
 * getters each refill one static record and return a pointer to it. The token writers take a
 * pointer to such a pointer, hash the first name of the format and pass the rest on where a nested
 * writer needs it.
 */
#include "ui/text/vip_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/rules/history/vip_profile.h"
#include "league/roster/league_date.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"
#include "ui/text/vip_context.h"
#include "ui/text/vip_stats.h"

namespace vip_report_local {

// Entries from count onward stay 0, and count never exceeds VIP_REPORT_SENTENCES.
struct REPORT {
  int32_t count;
  uint32_t sentences[VIP_REPORT_SENTENCES];
};
// Index 0 serves category 0 and index 1 every other category value. The table holds ids without
// the profile they came from, so it does not notice a change of context.
REPORT reports[2] = {};

// The lowest report level that opens each kind; kinds 0..6 are category 0 and 7..17 category 1.
// Levels must not fall within a category: the build takes the first n kinds as the open ones, so a
// higher level placed before a lower one would let a closed kind in and leave an open one out.
constexpr int32_t kKindLevels[VIP_REPORT_KINDS] = {0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2};

constexpr uint32_t kLevelNames[5] = {0xDAB7A7BAu, 0x4FF3B356u, 0x58889BDEu, 0x82B4CAC6u, 0xD0674F6Fu};
// Indexed by item kind, which for statistics 22..42 is the statistic less 22: twelve team records,
// then nine player records.
constexpr uint32_t kItemKindNames[21] = {0x3B2BAD2Du, 0xA19F9F47u, 0xD532CFB8u, 0x4F86FDD2u, 0x3C686E46u, 0xA6DC5C2Cu,
                                         0xD2710CD3u, 0x48C53EB9u, 0x35AC2BFBu, 0xAF181991u, 0x725B3F39u, 0xE8EF0D53u,
                                         0x9C425DACu, 0x06F66FC6u, 0x7518FC52u, 0xEFACCE38u, 0x9B019EC7u, 0x01B5ACADu,
                                         0x7CDCB9EFu, 0xE6688B85u, 0x5F2D7DE4u};

// The unsigned cast keeps every remainder taken from a draw non-negative, so it can serve directly
// as an index.
uint32_t Next() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }

struct LIST {
  const uint32_t* texts;
  uint32_t count;
};
// Takes the length from the array type, so a list can grow without a second edit. Returning LIST
// also gives arrays of different lengths one common type, which the conditional expressions in
// PickKind need.
template <size_t N>
constexpr LIST L(const uint32_t (&a)[N]) {
  return {a, static_cast<uint32_t>(N)};
}
// Uses one draw for a list with entries; an empty list gives 0 without a draw and avoids a
// remainder by zero.
uint32_t Pick(LIST list) { return list.count ? list.texts[Next() % list.count] : 0u; }

// The sentence lists by kind, named A, B, ... in each kind.
constexpr uint32_t k0[] = {0x59DB6217u, 0x5F0F3E34u};
constexpr uint32_t k1a[] = {0xFD8A1AE4u, 0x5E1FDC1Eu, 0xE4408AC8u, 0x9594DEE7u};
constexpr uint32_t k1b[] = {0xE7A33C78u, 0x3537729Cu, 0x02070C71u, 0xA5A50406u};
constexpr uint32_t k1c[] = {0x934D1A3Du, 0x539F701Du, 0x08FD3F29u, 0xD15D0308u,
                            0xC947F744u, 0xC7F965A7u, 0x68F0B26Eu, 0x40BCCC07u};
constexpr uint32_t k1d[] = {0x9E20E344u, 0x3B0434E3u, 0xBA708D89u, 0xB71A52BDu};
constexpr uint32_t k1e[] = {0x39F3656Fu, 0x746CAAF2u, 0x2E9DE18Eu, 0x84884A05u,
                            0x8B155A8Bu, 0x32B0B21Cu, 0x8DB5FF65u, 0x7A837A1Eu};
constexpr uint32_t k1f[] = {0x163CF84Cu, 0x3CBF310Du, 0x7E95191Cu, 0x4461C4A2u, 0xBB02EDDCu, 0x7E14BF42u};
constexpr uint32_t k2a[] = {0x87B6DF68u, 0x542DB580u, 0x6249C6AEu, 0xFAFF572Cu, 0xD0410117u, 0xC217798Au};
constexpr uint32_t k2b[] = {0x8E9C6A9Bu, 0x3B8E0520u, 0xEFD2796Du, 0xFDE223DAu};
constexpr uint32_t k2c[] = {0xC19CB843u, 0xF25C5CB9u, 0xB71A52BDu};
constexpr uint32_t k2d[] = {0xBC33A8C5u, 0x8EC1DF07u};
constexpr uint32_t k2e[] = {0xB6A01E91u, 0x1903CABCu};
constexpr uint32_t k2f[] = {0xA76E6D7Bu, 0x541E6CADu};
constexpr uint32_t k2g[] = {0xBD22D0F9u, 0x8A9E33F3u, 0xF52704D0u};
constexpr uint32_t k2h[] = {0xC3265F13u, 0x06C0C04Eu};
constexpr uint32_t k3a[] = {0x9BAC909Eu, 0xE24F6282u, 0xB40C4791u, 0xEE72C8F0u, 0xA3275D6Au,
                            0x3725B660u, 0x072CA24Bu, 0x6495323Au, 0x70A920B2u};
constexpr uint32_t k3b[] = {0xB9326BF1u, 0x1E5A73D1u, 0x58877C81u, 0x6ECFF9E8u};
constexpr uint32_t k4a[] = {0x5F9E6C93u, 0xCB54F13Fu, 0x2EA5CDA3u, 0x3D1E4A62u};
constexpr uint32_t k4b[] = {0x47041B25u, 0xE8E79717u, 0xF0A960F5u};
constexpr uint32_t k4c[] = {0xB5C91E97u};
// Two rows for each of the kinds 0..3: the even row for a choice value of at least 0.5, the odd
// row for a lower one. Rows with two texts are padded with 0.
constexpr uint32_t k5[8][3] = {{0x09E08006u, 0xC713D0F8u}, {0xB019436Fu, 0x3019B104u, 0x80C724DFu},
                               {0xDDD750ACu, 0x2A294A83u}, {0xBDDC77C8u, 0x87E7EBC0u, 0x9570123Du},
                               {0x5A096A04u, 0x02BD53F2u}, {0x47697B72u, 0xA03FC8F1u},
                               {0x02BD53F2u, 0xF9C9961Fu, 0x35BC4901u}, {0xF95D9B66u, 0x1856F7A8u}};
// The real length of each k5 row. It must follow any edit of the rows, since it keeps the 0
// padding out of the draw.
constexpr uint32_t k5n[8] = {2, 3, 2, 3, 2, 2, 3, 2};
constexpr uint32_t k6a[] = {0x4BCB76CBu};
constexpr uint32_t k6b[] = {0xF85F2759u};
constexpr uint32_t k6c[] = {0x90F5CD40u, 0x9DCD71DBu, 0x00756642u, 0x10F485EFu};
constexpr uint32_t k6d[] = {0x157F5A49u, 0x2CE9CF33u, 0x60BC853Fu};
constexpr uint32_t k6e[] = {0x418F1B9Eu, 0xB87B8980u};
constexpr uint32_t k7a[] = {0xFD9DC442u};
constexpr uint32_t k7b[] = {0xB584D37Bu};
constexpr uint32_t k8a[] = {0x67B14057u, 0x71F03E77u, 0x48423176u, 0x1471AAD9u, 0xC2752048u};
constexpr uint32_t k8b[] = {0x1F5BBA90u, 0xB1CF0959u, 0x10925B2Cu, 0x9DB81BF9u};
constexpr uint32_t k9a[] = {0xE30DC536u, 0x77E38D47u, 0x725FA61Au, 0x0FE8833Fu, 0x3D255401u};
constexpr uint32_t k9b[] = {0x801D96ACu, 0xA1D64F50u, 0x871960C6u, 0xB895723Bu, 0x69400B88u, 0xC6A707B8u};
constexpr uint32_t k9c[] = {0xD3FDF618u, 0x4A1BC203u, 0x05401D81u, 0xE74835C0u, 0xEC0D35CFu, 0x093542F1u};
constexpr uint32_t k10a[] = {0x3A4479C8u, 0xE424515Cu, 0x965E8875u, 0x3BF0B190u, 0xB05CF9C9u, 0x70113691u};
constexpr uint32_t k10b[] = {0x14886AB5u, 0xCB47D6DAu, 0xB73987DDu, 0x45D46465u, 0x48C5E380u,
                             0x5224B977u, 0x7904A353u, 0xDC186306u, 0x8D01160Cu};
constexpr uint32_t k11a[] = {0xE247238Du, 0x7225B238u, 0x1D3EC9EDu, 0x3E2EA834u, 0x3725B660u, 0xE04203D8u};
constexpr uint32_t k11b[] = {0x7C33DF8Bu, 0x754BFFCDu, 0x8DED2CCDu};
constexpr uint32_t k11c[] = {0x49058772u, 0xE1EB76B5u, 0xEEBC4C55u};
constexpr uint32_t k11d[] = {0x2D3DFADEu, 0xD8A454B3u};
constexpr uint32_t k12a[] = {0x2E211B33u, 0x86393C39u, 0xE5A4FC9Bu, 0xB9D2ED37u, 0xA9785FEDu, 0x1F4DA022u};
constexpr uint32_t k12b[] = {0x0D424C3Au, 0xDBA88D0Au, 0x3959396Fu, 0x496933D6u, 0x6BA59073u, 0xB3878CA8u, 0x33AC7F45u};
constexpr uint32_t k13a[] = {0x94459957u, 0x3F3CB586u, 0xE4A3B3C4u, 0xD0BD1D39u, 0x6814DD2Cu, 0x9A2F2D76u};
constexpr uint32_t k13b[] = {0x04AD7E67u, 0xFE281B29u, 0x8546348Eu, 0x07DFA770u, 0x1B857749u, 0x5E1406F7u};
constexpr uint32_t k14a[] = {0x8313AED6u, 0xC40C9472u, 0x4687D0C1u, 0xE46156A4u};
constexpr uint32_t k14b[] = {0x17E6396Cu, 0x765700DBu};
constexpr uint32_t k15a[] = {0xD9280176u, 0x45E1FD53u, 0x72A36C1Du};
constexpr uint32_t k15b[] = {0x7C022AD1u, 0x997F28C1u};
constexpr uint32_t k16a[] = {0xC549F2AEu, 0x46BCBC3Au, 0xA28E9570u, 0x110EC712u};
constexpr uint32_t k16b[] = {0x26E22AC6u, 0xDAD4B0E5u, 0x76F62019u};
constexpr uint32_t k16c[] = {0xFFADE996u, 0xDCAAA7E7u, 0xBBF22F02u};
constexpr uint32_t k17a[] = {0xBCD17CBEu, 0xC2ABA33Bu};
constexpr uint32_t k17b[] = {0xCE5B221Du, 0x1AFDEEEBu};
constexpr uint32_t k17c[] = {0x2FE8511Bu};

// Takes no profile, unlike the VipProfile calls beside it. The profile handed to PickKind
// therefore has to be the context's own, or one rule set would mix two profiles.
float S(int32_t i) { return GameText_GetVipStat(i); }
bool Odd() { return (Next() & 1u) != 0; }

// Kind 5: which of kinds 0..3 the sentence speaks of, and its choice value.
void ChooseKind(const VIP_PROFILE* p, int32_t* chosen, float* value) {
  float c = 0.0f;
  VipProfile_GetKindCountShares(p, 0, &c, nullptr, nullptr);
  int32_t kind = 0;
  // Kind 0 is a candidate whatever its share, so there is always a result; n counts the candidates
  // so far.
  uint32_t n = 1;
  for (int32_t k = 1; k <= 3; ++k) {
    float first = 0.0f, second = 0.0f;
    // The outputs are crossed: second takes the fourth argument and first the last one.
    VipProfile_GetKindCountShares(p, k, nullptr, &second, &first);
    float h;
    // When both shares reach one half a coin decides which side the sentence takes. With neither,
    // the kind is no candidate and uses no draw for the selection.
    if (first >= 0.5f && second >= 0.5f) h = (Next() & 1u) == 0 ? 1.0f : 0.0f;
    else if (second >= 0.5f) h = 0.0f;
    else if (first >= 0.5f) h = 1.0f;
    else continue;
    ++n;
    // Replacing the choice with chance 1/n gives all candidates equal odds without storing them.
    // If kinds 1 and 3 qualify, kind 1 wins with 1/2, then kind 3 with 1/3, which leaves 1/3 for
    // each of 0, 1 and 3. The comma keeps both assignments under the condition, so value and kind
    // stay paired.
    if (Next() % n == 0) kind = k, c = h;
  }
  *chosen = kind;
  *value = c;
}

// Each rule first settles on a list, by thresholds and sometimes a draw of its own, and Pick then
// draws the text. The number of draws thus depends on the kind and the profile, and adding or
// moving one shifts every later result of the shared generator.
uint32_t PickKind(int32_t kind, const VIP_PROFILE* p) {
  switch (kind) {
    case 0:
      return Pick(L(k0));
    case 1: {
      const uint32_t r = Next() % 3;
      if (r == 0) return Pick(VipProfile_GetValueAPerGame(p) >= 0.5f ? L(k1a) : L(k1b));
      if (r == 1) return Pick(S(86) >= 0.5f ? L(k1c) : L(k1d));
      return Pick(VipProfile_GetValueBPerGame(p) >= 0.5f ? L(k1e) : L(k1f));
    }
    case 2: {
      // Draws 2 and 3 read the same counter against different limits. At 5 per game, draw 2 fails
      // its limit of 7 and uses k2f, while draw 3 passes its limit of 4 and uses k2g.
      const uint32_t r = Next() & 3u;
      if (r == 0) return Pick(VipProfile_GetCounterPerGame(p, 0) >= 10.0f ? L(k2a) : L(k2b));
      if (r == 1) return Pick(VipProfile_GetCounterPerGame(p, 2) >= 5.0f ? L(k2c) : L(k2d));
      if (r == 2) return Pick(VipProfile_GetCounterPerGame(p, 3) >= 7.0f ? L(k2e) : L(k2f));
      return Pick(VipProfile_GetCounterPerGame(p, 3) >= 4.0f ? L(k2g) : L(k2h));
    }
    case 3:
      return Pick(S(89) >= 0.5f ? L(k3a) : L(k3b));
    case 4: {
      float b = 0.0f, a = 0.0f;
      VipProfile_GetTripleShares(p, &b, &a);
      // One share must be more than double the other to count as dominant. With a = 0.5 and b =
      // 0.2, 0.5 > 0.4 picks k4a; equal shares, two zeros included, fall to k4c.
      return Pick(a > 2.0f * b ? L(k4a) : b > 2.0f * a ? L(k4b) : L(k4c));
    }
    case 5: {
      int32_t chosen = 0;
      float c = 0.0f;
      ChooseKind(p, &chosen, &c);
      // Chosen kind 2 with value 0 gives row 2 * 2 + 1 = 5, whose length is 2.
      const int32_t list = chosen * 2 + (c >= 0.5f ? 0 : 1);
      return Pick({k5[list], k5n[list]});
    }
    case 6: {
      // Drawn before the rates are known, so this kind uses the same number of draws on every
      // path.
      const bool coin = (Next() & 1u) != 0;
      float f = 0.0f, u = 0.0f;
      VipProfile_GetMoveFlagRates(p, GameText_GetVipServices().Moves_GetMoveRecordFlags, &f, &u);
      // Low totals come first, since a comparison of two small rates would say little. With f = 6
      // and u = 2 the sum 8 passes, the gap 4 exceeds 3, and without the coin f > u picks k6d.
      if (f + u < 5.0f) return Pick(L(k6a));
      if (coin) return Pick(L(k6b));
      return Pick(GameText_IsWithin(f, u, 3.0f) ? L(k6c) : f > u ? L(k6d) : L(k6e));
    }
    case 7:
      return Pick(Odd() ? L(k7a) : L(k7b));
    case 8:
      return Pick(S(62) >= 0.4f ? L(k8a) : L(k8b));
    case 9: {
      const float x = VipProfile_GetRecordTestShare(p, 10);
      // Splits the share at one third and two thirds: x up to 1/3 uses k9a, from 2/3 k9b, and
      // anything between k9c.
      return Pick(1.0f - x >= 2.0f * x ? L(k9a) : x >= 2.0f * (1.0f - x) ? L(k9b) : L(k9c));
    }
    case 10:
      return Pick(S(4) >= 0.45f ? L(k10a) : L(k10b));
    case 11: {
      if (Odd()) {
        // The divisor is held at 1 or more, which avoids a division by zero and keeps a tiny
        // divisor from inflating the ratio. For example, 3 over 12 is 0.25, below 0.3, so k11b.
        const float d = S(14) < 1.0f ? 1.0f : S(14);
        return Pick(S(15) / d >= 0.3f ? L(k11a) : L(k11b));
      }
      return Pick(1.0f - VipProfile_GetMissShare(p) >= 0.4f ? L(k11c) : L(k11d));
    }
    case 12:
      return Pick(S(72) >= 0.5f ? L(k12a) : L(k12b));
    case 13:
      return Pick(VipProfile_GetLogColumnMean(p) >= 2.0f ? L(k13a) : L(k13b));
    case 14:
      return Pick(VipProfile_GetLogFlagShareAll(p) >= 0.35f ? L(k14a) : L(k14b));
    case 15:
      return Pick(VipProfile_GetGroupSuccessShare(p) >= 0.25f ? L(k15a) : L(k15b));
    case 16: {
      float s3 = 0.0f, s0 = 0.0f;
      VipProfile_GetGroupKindShares(p, &s3, 0.2f, &s0);
      // Both shares can reach one half together, so this case must come before the single tests;
      // otherwise the first of them would always win.
      if (s3 >= 0.5f && s0 >= 0.5f) return Pick(Odd() ? L(k16a) : L(k16b));
      if (s3 >= 0.5f) return Pick(L(k16a));
      if (s0 >= 0.5f) return Pick(L(k16b));
      return Pick(L(k16c));
    }
    case 17:
      if (Odd()) return Pick(VipProfile_GetSevenCountPerGame(p) >= 10.0f ? L(k17a) : L(k17b));
      return Pick(L(k17c));
    default:
      return 0;
  }
}

REPORT* Report(int32_t category) { return &reports[category == 0 ? 0 : 1]; }

// Checked on every read as well as on a build, so a cleared context hides sentences that are still
// stored.
bool HasContext() { return GameText_GetVipUserSlot() && GameText_GetVipProfile(); }

int32_t Count(int32_t category) { return HasContext() ? Report(category)->count : 0; }

// An index outside the report gives 0, the same value as no text, so callers can probe without
// asking for the count.
uint32_t Sentence(int32_t category, int32_t i) {
  const REPORT* r = Report(category);
  return HasContext() && i >= 0 && i < r->count ? r->sentences[i] : 0u;
}

// ------------------------------------------------------------ items

VIP_ITEM_RECORD item{};
// Shared storage behind GameText_GetVipScoutingRecord: its next call changes what earlier pointers
// show, even when that call returns null, because the record is cleared before the checks.
VIP_SCOUTING_RECORD scouting{};
VIP_SHOT shot_copy{};
constexpr char16_t kEmpty[] = u"";

bool Empty(const char16_t* t) { return !t || t[0] == 0; }

// Copies the bytes because the array need not be aligned for a 64-bit read and a pointer cast
// would break the aliasing rules. The result follows the machine's byte order.
int64_t Stamp(const uint8_t (&date)[8]) {
  int64_t v;
  std::memcpy(&v, date, 8);
  return v;
}

void WithInteger(KZSTRINGBUFFER* pipe, uint32_t text, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, text); }
void WithReal(KZSTRINGBUFFER* pipe, uint32_t text, float v) { GAMETEXT_ARGS().Real(v).Write(pipe, text); }
void WithText(KZSTRINGBUFFER* pipe, uint32_t text, uint32_t arg) { GAMETEXT_ARGS().Text(arg).Write(pipe, text); }
uint32_t LevelName(int32_t level) { return level >= 0 && level < 5 ? kLevelNames[level] : 0u; }
uint32_t KindName(int32_t kind) { return kind >= 0 && kind < 21 ? kItemKindNames[kind] : 0u; }

// Without a user slot the value comes from the loading screens' source, so statistics can still be
// written when no context is set.
float StatValue(int32_t s) {
  if (!GameText_GetVipUserSlot()) return GameText_GetLoadingVipValue(s);
  const auto cached = GameText_GetVipServices().FrontEnd_GetVipCachedStat;
  // Without the VIP screen's cache, the value the screen would have cached.
  return cached ? cached(s) : GameText_GetVipStat(s);
}

void WriteValueForm(KZSTRINGBUFFER* pipe, int32_t s) {
  if (s < 0 || s >= VIP_STAT_COUNT) return;
  const float v = StatValue(s);
  // Truncates instead of rounding: 0.476 is written as 47.
  const auto percent = [&] { return static_cast<int32_t>(v * 100.0f); };
  if (s == 0) return WithReal(pipe, 0x6615D31Au, v);
  if (s == 1) return WithText(pipe, 0xAD0D342Eu, LevelName(static_cast<int32_t>(v)));
  // These three lie inside the 2..21 range of the next test, so they must be caught first to be
  // shown as percentages.
  if (s == 4 || s == 7 || s == 10) return WithInteger(pipe, 0x24B28E75u, percent());
  if ((s >= 2 && s <= 21)) return WithReal(pipe, 0x0D777F70u, v);
  if (s >= 22 && s <= 42) return WithInteger(pipe, 0xA65C67F0u, static_cast<int32_t>(v));
  if (s == 66) return WithText(pipe, 0xB4CFF3ADu, GameText_GradeVipStatA(v));
  if (s == 78) return WithText(pipe, 0xB4CFF3ADu, GameText_GradeVipStatB(v));
  if (s == 84) return WithText(pipe, 0xB4CFF3ADu, GameText_GradeVipStatC(v));
  if (s == 87) return WithText(pipe, 0xB4CFF3ADu, GameText_GradeVipStatD(v));
  if (s == 90) return WithText(pipe, 0xB4CFF3ADu, GameText_GradeVipStatE(v));
  // The text is derived from the profile itself and the number v is ignored; without a profile or
  // the service nothing is written.
  if (s == 73) {
    const VIP_PROFILE* p = GameText_GetVipProfile();
    const auto style = GameText_GetVipServices().VipProfile_GetPlayStyleText;
    if (p && style) WithText(pipe, 0xB4CFF3ADu, style(p));
    return;
  }
  if (s == 93) return WithReal(pipe, 0x130B48DBu, v);
  if ((s >= 43 && s <= 65) || (s >= 67 && s <= 71) || s == 91 || s == 92)
    return WithInteger(pipe, 0x9DBF1250u, percent());
  // 72, 74..77, 79..83, 85, 86, 88 and 89 have no form.
}

constexpr uint32_t kFixedNames[8] = {0xC18680E1u, 0x0976A3A1u, 0x2B4F592Cu, 0x89631BF7u,
                                     0x63124BB9u, 0xE47B7B76u, 0x901D9800u, 0x75889DAFu};
// Runs parallel to kFixedNames, entry by entry. Static storage matters too, as
// GameText_WriteVipStat passes on the address of an entry.
constexpr int32_t kFixedStats[8] = {48, 49, 50, 51, 73, 91, 92, 93};

const VIP_SCOUTING_TEAM& UserBlock(const VIP_SCOUTING_RECORD& r) { return r.teams[r.side == 1 ? 1 : 0]; }
const VIP_SCOUTING_TEAM& OtherBlock(const VIP_SCOUTING_RECORD& r) { return r.teams[r.side == 1 ? 0 : 1]; }

// The fifth period counts only when the overtime flag is set. Periods of 20, 25, 18 and 22 total
// 85, and an overtime of 9 makes 94.
int32_t Total(const VIP_SCOUTING_RECORD& r, int32_t block) {
  const VIP_SCOUTING_TEAM& t = r.teams[block];
  return t.periods[0] + t.periods[1] + t.periods[2] + t.periods[3] + (r.overtime ? t.periods[4] : 0);
}

// A value of 0 means there is no leader to name, so a fixed text stands in; LeaderValue writes
// nothing in that case.
void Leader(KZSTRINGBUFFER* pipe, const VIP_SCOUTING_TEAM& t, int32_t k) {
  if (t.leader_values[k] > 0) return GameText_WriteText(pipe, t.leader_names[k]);
  GameText_WriteTextId(pipe, 0x7CFA7C1Au);
}

void LeaderValue(KZSTRINGBUFFER* pipe, const VIP_SCOUTING_TEAM& t, int32_t k) {
  static constexpr uint32_t kTexts[3] = {0xDA80AC02u, 0x0F25B602u, 0x6DF4A958u};
  if (t.leader_values[k] >= 1) WithInteger(pipe, kTexts[k], static_cast<int32_t>(t.leader_values[k]));
}

}  // namespace vip_report_local

namespace VRL = vip_report_local;

// Level 3 for an unknown kind lies above the highest level a build draws, 2, so such a kind never
// counts as open.
int32_t GameText_GetVipReportKindLevel(int32_t kind) {
  return kind >= 0 && kind < VIP_REPORT_KINDS ? VRL::kKindLevels[kind] : 3;
}

// Category 0 has 5, 6 and 7 open kinds at levels 0, 1 and 2; category 1 has 7, 10 and 11.
int32_t GameText_CountVipReportKinds(int32_t category, int32_t level) {
  const int32_t first = category == 0 ? 0 : 7, last = category == 0 ? 6 : 17;
  int32_t n = 0;
  for (int32_t k = first; k <= last; ++k)
    if (VRL::kKindLevels[k] <= level) ++n;
  // The bound matches the 64 entries of the order array in GameText_BuildVipReport.
  return std::min(n, 64);
}

// The sign of c does not matter, and a NaN in any argument gives 0.
int32_t GameText_IsWithin(float a, float b, float c) { return std::fabs(a - b) <= std::fabs(c) ? 1 : 0; }

uint32_t GameText_PickVipSentence(const VIP_REPORT_PICK& pick) {
  const int32_t kind = (pick.category == 0 ? 0 : 7) + pick.order;
  const int32_t last = pick.category == 0 ? 6 : 17;
  // The upper bound is per category, so order 7 of category 0 gives 0 instead of running into
  // category 1's first kind. Order 3 of category 1 is kind 10.
  if (pick.order < 0 || kind > last) return 0;
  return VRL::PickKind(kind, pick.profile);
}

int32_t GameText_BuildVipReport(int32_t category) {
  // Drawn before the context is checked, so even a call that returns 0 advances the shared
  // generator.
  const float x = Util_RandomBitsToFloat(VRL::Next());
  int32_t order[64];
  for (int32_t i = 0; i < 64; ++i) order[i] = i;
  // Cleared before the early return, so a failed build leaves an empty report and not the previous
  // one.
  VRL::REPORT* r = VRL::Report(category);
  *r = VRL::REPORT{};
  USER_SLOT* slot = GameText_GetVipUserSlot();
  const VIP_PROFILE* p = GameText_GetVipProfile();
  if (!slot || !p) return 0;
  if (VipProfile_GetGames(p) < 2) {
    // With fewer than two games both reports get the single notice, whichever category was asked
    // for, so this call also replaces the other category's sentences.
    for (VRL::REPORT& each : VRL::reports) each = {1, {VIP_TEXT_TOO_FEW_GAMES}};
    return 1;
  }
  // The level decides only how many kinds are open. With x = 0.7 the level is 1; category 1 then
  // has 10 open kinds, of which 8 are used.
  const int32_t level = x >= 0.95f ? 2 : x >= 0.5f ? 1 : 0;
  const int32_t n = GameText_CountVipReportKinds(category, level);
  r->count = std::min(n, VIP_REPORT_SENTENCES);
  // Swaps stay among the first n entries, so only open kinds move and none appears twice.
  // Shuffling before the cut to eight leaves to chance which kinds drop out. The test of n guards
  // the remainders below.
  for (int32_t k = 0; k < 30 && n > 0; ++k) {
    const uint32_t i = VRL::Next() % static_cast<uint32_t>(n);
    const uint32_t j = VRL::Next() % static_cast<uint32_t>(n);
    std::swap(order[i], order[j]);
  }
  for (int32_t i = 0; i < r->count; ++i) r->sentences[i] = GameText_PickVipSentence({category, level, order[i], slot, p});
  return r->count;
}

void GameText_BuildVipReport0() { GameText_BuildVipReport(0); }
void GameText_BuildVipReport1() { GameText_BuildVipReport(1); }
int32_t GameText_GetVipReportCount0() { return VRL::Count(0); }
int32_t GameText_GetVipReportCount1() { return VRL::Count(1); }
uint32_t GameText_GetVipReportSentence0(int32_t i) { return VRL::Sentence(0, i); }
uint32_t GameText_GetVipReportSentence1(int32_t i) { return VRL::Sentence(1, i); }

// Unknown names write nothing. A fixed name calls this function again with its own statistic and
// the rest of the format, so a format that ends after the fixed name also writes nothing.
void GameText_WriteVipStat(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format || !format[0]) return;
  const int32_t* index = *static_cast<const int32_t* const*>(value);
  if (!index) return;
  const int32_t s = *index;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  if (name == 0x68B693B2u) return VRL::WithText(pipe, 0xB4CFF3ADu, GameText_GetVipStatName(s));
  if (name == 0x9F6BF4C7u) {
    // May be null, for instance for a statistic outside 22..42; the item writer then returns
    // without output.
    const VIP_ITEM_RECORD* item = GameText_GetVipItem(s);
    return GameText_ExpandVipItemToken(pipe, &item, cursor);
  }
  if (name == 0xEA239A84u) return VRL::WriteValueForm(pipe, s);
  for (int32_t k = 0; k < 8; ++k) {
    if (name != VRL::kFixedNames[k]) continue;
    const int32_t* fixed = &VRL::kFixedStats[k];
    return GameText_WriteVipStat(pipe, &fixed, cursor);
  }
}

// The texts in the result are pointers taken from the record book, not copies, so they are valid
// only as long as the book's entry is.
const VIP_ITEM_RECORD* GameText_GetVipItem(int32_t s) {
  const VIP_PROFILE* p = GameText_GetVipProfile();
  if (!GameText_GetVipUserSlot() || !p || !p->history || s < 22 || s > 42) return nullptr;
  VIP_ITEM_RECORD& r = VRL::item;
  r = VIP_ITEM_RECORD{};
  const RULES_RECORD_BOOK& book = p->history->book;
  // The record book's team records are the item kinds 0..11, its player
  // records 12..20; the book keeps no game level for a record.
  if (s <= 33) {
    const RULES_TEAM_RECORD_ENTRY& e = book.team_records[s - 22];
    r.kind = s - 22;
    r.date = RosterData_DateFromTime(VRL::Stamp(e.stamp.date));
    r.main_text = e.opponent_names[1];
    r.first_text = e.opponent_names[0];
    return VRL::Empty(r.main_text) ? nullptr : &r;
  }
  const RULES_PLAYER_RECORD_ENTRY& e = book.player_records[s - 34];
  // Statistic 36, for example, is player record 2, and its kind follows the team records.
  r.kind = RULES_TEAM_RECORDS + s - 34;
  r.date = RosterData_DateFromTime(VRL::Stamp(e.stamp.date));
  r.long_text = e.holder.name;
  r.number = -1;  // the book keeps no number: the no-number form
  // The mask limits the position to 0..7.
  r.position = e.holder.small_b & 7;
  r.main_text = VRL::kEmpty;
  r.first_text = VRL::kEmpty;
  return VRL::Empty(r.long_text) ? nullptr : &r;
}

void GameText_ExpandVipItemToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format || !format[0]) return;
  const VIP_ITEM_RECORD* r = *static_cast<const VIP_ITEM_RECORD* const*>(value);
  if (!r) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0xB0F472D0u: return VRL::WithText(pipe, 0xAD0D342Eu, VRL::LevelName(r->level));
    case 0x522DBD3Cu: return VRL::WithText(pipe, 0xDC951C34u, VRL::KindName(r->kind));
    case 0x9C0BDACEu: {
      // Hands the date over together with its own writer, so the surrounding text can format it as
      // a date instead of a plain number.
      GAMETEXT_ARGS().IntWith(static_cast<int32_t>(r->date), &GameText_ExpandLeagueDate).Write(pipe, 0x56F80081u);
      return;
    }
    case 0xB0FB93D9u: return GameText_WriteText(pipe, r->long_text);
    case 0x0AC1BB96u: return GameText_WriteText(pipe, r->main_text);
    case 0xE061B2F3u:
      // Only 0..99 is shown as a number; anything else, such as the -1 set for player records,
      // uses the fixed text.
      if (r->number >= 0 && r->number <= 99) return VRL::WithInteger(pipe, 0x3E367335u, r->number);
      return GameText_WriteTextId(pipe, 0x7E225075u);
    case 0xA1E76315u: return GameText_ExpandPositionToken(pipe, &r->position, cursor);
    default: return;
  }
}

// Bit 0 is made, bits 1 to 8 a signed x and bits 9 to 15 an unsigned y up to 127. The cast to
// int8_t restores the sign: 0x29ED decodes to made 1, x -10 (from 0xF6) and y 20.
VIP_SHOT GameText_DecodeVipShot(uint32_t w) {
  return {static_cast<int32_t>(w & 1u), static_cast<int32_t>(static_cast<int8_t>((w >> 1) & 0xffu)),
          static_cast<int32_t>((w >> 9) & 0x7fu)};
}

const VIP_SCOUTING_RECORD* GameText_GetVipScoutingRecord() {
  VIP_SCOUTING_RECORD& r = VRL::scouting;
  r = VIP_SCOUTING_RECORD{};
  const VIP_PROFILE* p = GameText_GetVipProfile();
  if (!GameText_GetVipUserSlot() || !p || !p->history || VipProfile_GetGames(p) == 0) return nullptr;
  const RULES_LAST_GAME& g = p->history->book.last_game;
  r.side = (g.flags & RULES_LAST_GAME_HOME) ? 0 : 1;
  r.opponent = g.opponent_name;
  r.overtime = (g.flags & RULES_LAST_GAME_OVERTIME) ? 1 : 0;
  // Only the low byte is the count, and the cap keeps the loop inside the shots array: a count of
  // 85 copies 70.
  r.shot_count = std::min(static_cast<int32_t>(g.chart_count & 0xffu), VIP_SHOTS);
  for (int32_t k = 0; k < r.shot_count; ++k) r.shots[k] = GameText_DecodeVipShot(g.chart[k]);
  // The book keeps the user's team first; the blocks are home, then away.
  for (int32_t b = 0; b < 2; ++b) {
    // Reorders user and opponent into home and away. For an away user side is 1, so block 0 takes
    // the book's team 1, the opponent, and block 1 takes team 0, the user.
    const RULES_LAST_GAME_TEAM& t = g.teams[(b == 0) == (r.side == 0) ? 0 : 1];
    VIP_SCOUTING_TEAM& out = r.teams[b];
    out.name = t.name;
    for (int32_t k = 0; k < 5; ++k) out.periods[k] = t.period_points[k];
    for (int32_t k = 0; k < 3; ++k) {
      out.leader_names[k] = t.leaders[k].name;
      out.leader_values[k] = t.leaders[k].value;
    }
  }
  return &r;
}

const VIP_SHOT* GameText_GetVipShot(const VIP_SCOUTING_RECORD* r, int32_t k) {
  if (!r || k < 0 || k >= r->shot_count) return nullptr;
  // One shared copy, so a caller that compares two shots must copy the first before asking for the
  // second.
  VRL::shot_copy = r->shots[k];
  return &VRL::shot_copy;
}

void GameText_ExpandVipGameToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format || !format[0]) return;
  const VIP_SCOUTING_RECORD* r = *static_cast<const VIP_SCOUTING_RECORD* const*>(value);
  if (!r) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  const auto score = [&](int32_t v) { VRL::WithInteger(pipe, 0x6BD2B40Du, v); };
  // In all three tables the first index is the block, home then away, and the second is the period
  // or leader, matching the fields they select.
  static constexpr uint32_t kPeriods[2][4] = {{0x496A2810u, 0xD06379AAu, 0xA764493Cu, 0x3900DC9Fu},
                                              {0xF3634A5Bu, 0x6A6A1BE1u, 0x1D6D2B77u, 0x8309BED4u}};
  static constexpr uint32_t kLeaders[2][3] = {{0x4938ACE7u, 0x24AA7738u, 0x9FFC6C2Au},
                                              {0x7A944629u, 0x58453465u, 0x8A5AAE20u}};
  static constexpr uint32_t kLeaderValues[2][3] = {{0x21D0F47Fu, 0xDA168416u, 0x43D4DD16u},
                                                   {0xF884BA8Bu, 0x601FE65Du, 0xA2604C6Cu}};
  for (int32_t b = 0; b < 2; ++b)
    for (int32_t k = 0; k < 4; ++k)
      if (name == kPeriods[b][k]) return score(r->teams[b].periods[k]);
  for (int32_t b = 0; b < 2; ++b)
    for (int32_t k = 0; k < 3; ++k) {
      if (name == kLeaders[b][k]) return VRL::Leader(pipe, r->teams[b], k);
      if (name == kLeaderValues[b][k]) return VRL::LeaderValue(pipe, r->teams[b], k);
    }
  const auto pair_share = [&](int32_t k) {
    const uint32_t made = r->pairs[k][0], tried = r->pairs[k][1];
    // No attempts gives 0 and avoids the division. The share is truncated: 7 of 12 writes 58.
    VRL::WithInteger(pipe, 0x23198EB5u, tried >= 1 ? static_cast<int32_t>(static_cast<float>(made) / tried * 100.0f) : 0);
  };
  switch (name) {
    case 0x0AC1BB96u: return GameText_WriteText(pipe, VRL::UserBlock(*r).name);
    case 0x88639413u: return GameText_WriteText(pipe, r->teams[0].name);
    case 0x326AF658u: return GameText_WriteText(pipe, r->teams[1].name);
    // Puts the user's team first whether it played at home or away; the bracketed opponent is left
    // out when its text is empty.
    case 0x9279116Cu:
      GameText_WriteText(pipe, VRL::UserBlock(*r).name);
      GameText_WriteText(pipe, u" vs. ");
      GameText_WriteText(pipe, VRL::OtherBlock(*r).name);
      if (!VRL::Empty(r->opponent)) {
        GameText_WriteText(pipe, u"(");
        GameText_WriteText(pipe, r->opponent);
        GameText_WriteText(pipe, u")");
      }
      return;
    case 0xE886ED8Du: return GameText_WriteText(pipe, r->opponent);
    case 0x522DBD3Cu: return VRL::WithText(pipe, 0xDC951C34u, VRL::KindName(r->kind));
    case 0xB0F472D0u: return VRL::WithText(pipe, 0xAD0D342Eu, VRL::LevelName(r->level));
    // Without overtime the token writes nothing at all, not a 0, in line with Total leaving that
    // period out.
    case 0xA0F38218u: if (r->overtime) score(r->teams[0].periods[4]); return;
    case 0x1AFAE053u: if (r->overtime) score(r->teams[1].periods[4]); return;
    case 0xADE0F18Bu: return score(VRL::Total(*r, 0));
    case 0xFF382291u: return score(VRL::Total(*r, 1));
    case 0x982CA5FAu: return VRL::WithInteger(pipe, 0x97762B7Du, static_cast<int32_t>(r->pairs[0][0]));
    case 0x7F09922Au: return VRL::WithInteger(pipe, 0x661A2372u, static_cast<int32_t>(r->pairs[0][1]));
    case 0xEA6C28B2u: return VRL::WithInteger(pipe, 0xD25DF3EAu, static_cast<int32_t>(r->pairs[1][0]));
    case 0x652A79F0u: return VRL::WithInteger(pipe, 0x5FCA5B45u, static_cast<int32_t>(r->pairs[1][1]));
    case 0x85443168u: return pair_share(0);
    case 0x033C4AF4u: return pair_share(1);
    default: return;
  }
}

intptr_t VIP_SCOUTING_STAT_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                     const char16_t** cursor) {
  const int32_t* index = &stat;
  // The caller's cursor is read but not moved, and the writer works on its own copy.
  if (cursor && *cursor) GameText_WriteVipStat(pipe, &index, *cursor);
  return 0;
}

// One handler, created on first use and shared by all callers, so stat has to be set before each
// expansion or the previous caller's statistic is written.
VIP_SCOUTING_STAT_PARAMETER_HANDLER& GameText_GetVipScoutingStatHandler() {
  static VIP_SCOUTING_STAT_PARAMETER_HANDLER handler;
  return handler;
}
