/*
 * Writes millisecond times as countdowns, single units, local dates and time zones.
 * GameText_WriteTimeRemaining splits a reference and target pair into units and picks the output
 * by form name; date forms go through LocalDate, which shifts the target to local time and hands
 * date and zone to their own writers. GameText_SplitTimeDifference does the calendar arithmetic.
 * The server's time comes from a service table held by pointer, so that table must outlive its
 * use.
 */
#include "ui/text/franchise_time_text.h"

#include "engine/core/system.h"
#include "engine/time/datetime.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace franchise_time_text_local {

const GAMETEXT_ONLINE_TIME_SERVICES* services = nullptr;

constexpr int64_t kSecond = 1000;
constexpr int64_t kDay = 86400 * kSecond;

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

struct SPLIT {
  int32_t days = 0, hours = 0, minutes = 0, seconds = 0;
};
SPLIT Split(int64_t reference, int64_t target) {
  SPLIT s;
  GameText_SplitTimeDifference(0, nullptr, reference, target, nullptr, &s.days, &s.hours, &s.minutes, &s.seconds,
                               nullptr);
  return s;
}

// Gives 0 when no service is set.
int64_t ServerTime() { return services && services->Online_GetServerTime ? services->Online_GetServerTime() : 0; }

// Starts at the largest unit that matters: 3 hours, 4 minutes and 5 seconds without days go to
// with_hours as 3, 4, 5. Below an hour only minutes and seconds are passed.
void Countdown(KZSTRINGBUFFER* pipe, const SPLIT& s, uint32_t with_days, uint32_t with_hours, uint32_t short_form) {
  if (s.days > 0) GAMETEXT_ARGS().Int(s.days).Int(s.hours).Int(s.minutes).Write(pipe, with_days);
  else if (s.hours > 0) GAMETEXT_ARGS().Int(s.hours).Int(s.minutes).Int(s.seconds).Write(pipe, with_hours);
  else GAMETEXT_ARGS().Int(s.minutes).Int(s.seconds).Write(pipe, short_form);
}

void LocalDate(KZSTRINGBUFFER* pipe, int64_t target) {
  // A target of 0 counts as no date and writes nothing.
  if (target == 0) return;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  Util_MillisecondsToDate(GameText_ToLocalTime(target), &year, &month, &day, &hour, &minute, &second, nullptr,
                          nullptr);
  // The converter's day starts at 0 and the record's at 1, hence day + 1; month starts at 0 in
  // both. The writers receive the address of date and zone, so both must live until Write returns.
  const GAMETEXT_DATE date{second, minute, hour, day + 1, month, year};
  const GAMETEXT_ZONE zone = GameText_GetLocalZone();
  GAMETEXT_ARGS().Cell(&date, &GameText_ExpandDate).Cell(&zone, &GameText_WriteTimeZone).Write(pipe, 0x43D8B5E9u);
}

}  // namespace franchise_time_text_local
namespace FTL = franchise_time_text_local;

void GameText_SetOnlineTimeServices(const GAMETEXT_ONLINE_TIME_SERVICES* services) { FTL::services = services; }
const GAMETEXT_ONLINE_TIME_SERVICES* GameText_GetOnlineTimeServices() { return FTL::services; }

// Division truncates toward zero, so hours carry the sign and minutes are a magnitude: -12600000
// gives -3 and 30.
void Util_SplitZoneOffset(GAMETEXT_ZONE* zone, int64_t offset) {
  if (!zone) return;
  constexpr int64_t kHour = 3600 * FTL::kSecond;
  const int64_t rest = offset % kHour;
  zone->hours = static_cast<int16_t>(offset / kHour);
  zone->minutes = static_cast<uint16_t>((rest < 0 ? -rest : rest) / (60 * FTL::kSecond));
}

// When b is not after a, every unit is 0. Any out pointer may be null, and a unit that isn't asked
// for is dropped, not added to a smaller one. The first parameter is unused.
void GameText_SplitTimeDifference(int32_t, int32_t* years, int64_t a, int64_t b, int32_t* months, int32_t* days,
                                  int32_t* hours, int32_t* minutes, int32_t* seconds, int32_t* milliseconds) {
  int32_t out[6] = {};
  if (b > a) {
    // Whole seconds only: the milliseconds are dropped at the end.
    int64_t rest = b - a;
    int32_t y = 0;
    Util_MillisecondsToDate(a, &y, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    int64_t year = y;
    // Takes off whole years, starting with the length of a's year: 400 days from 2023 lose 365,
    // leaving 35 days and year at 2024.
    for (;;) {
      const int64_t length = (FTL::IsLeap(year) ? 366 : 365) * FTL::kDay;
      if (rest < length) break;
      rest -= length;
      ++year, ++out[0];
    }
    static constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The rest is shorter than this year, whose length is the sum of the twelve months, so the
    // loop breaks by the last month and the count stays at 11 or less. 35 days lose 31, giving 1
    // month and 4 days.
    for (int32_t m = 0; m < 12; ++m) {
      const int64_t length = (kMonthDays[m] + (m == 1 && FTL::IsLeap(year) ? 1 : 0)) * FTL::kDay;
      if (rest < length) break;
      rest -= length;
      ++out[1];
    }
    out[2] = static_cast<int32_t>(rest / FTL::kDay);
    rest %= FTL::kDay;
    out[3] = static_cast<int32_t>(rest / (3600 * FTL::kSecond));
    rest %= 3600 * FTL::kSecond;
    out[4] = static_cast<int32_t>(rest / (60 * FTL::kSecond));
    rest %= 60 * FTL::kSecond;
    out[5] = static_cast<int32_t>(rest / FTL::kSecond);
  }
  int32_t* outs[6] = {years, months, days, hours, minutes, seconds};
  for (int32_t i = 0; i < 6; ++i)
    if (outs[i]) *outs[i] = out[i];
  if (milliseconds) *milliseconds = 0;
}

// The system's bias is in seconds and is scaled to milliseconds before it is added.
int64_t GameText_ToLocalTime(int64_t time) {
  int64_t bias = 0;
  Util_GetSystem()->GetTimeZoneBias(&bias);
  return time + bias * FTL::kSecond;
}

GAMETEXT_ZONE GameText_GetLocalZone() {
  int64_t bias = 0;
  KZSYSTEM* system = Util_GetSystem();
  system->GetTimeZoneBias(&bias);
  int64_t offset = bias * FTL::kSecond;
  // Takes the daylight saving hour back out so that the standard zone is found: a bias of -14400
  // seconds becomes -5 hours, which kNamed lists.
  if (system->IsDaylightSaving()) offset -= 3600 * FTL::kSecond;
  GAMETEXT_ZONE zone{};
  Util_SplitZoneOffset(&zone, offset);
  return zone;
}

void GameText_WriteTimeZone(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const auto* zone = *static_cast<const GAMETEXT_ZONE* const*>(value);
  const char16_t* cursor = format;
  if (!zone || Util_ReadTokenNameHash(&cursor) != 0x787C5212u) return;
  static constexpr struct {
    int16_t hours;
    uint32_t name;
  } kNamed[] = {{0, 0x48228ECAu}, {-5, 0xF6A8757Bu}, {-6, 0x96F10B66u}, {-7, 0x7674DD57u}, {-8, 0x91AD6151u}};
  // A zone listed by its hours is written by name and returns before the numeric form.
  for (const auto& z : kNamed)
    if (z.hours == zone->hours) return GAMETEXT_ARGS().Text(z.name).Write(pipe, 0xB1B3E5ECu);
  constexpr uint32_t kLabel = 0x9C27B600u;
  // The sign picks the text and the hours are passed without it: -3 hours and 30 minutes write 3
  // with 0x7A5D0044, then 30 with 0xFE54B5E3.
  if (zone->hours >= 0) GAMETEXT_ARGS().Text(kLabel).Int(zone->hours).Write(pipe, 0x1559E847u);
  else GAMETEXT_ARGS().Text(kLabel).Int(-zone->hours).Write(pipe, 0x7A5D0044u);
  if (zone->minutes > 0) GAMETEXT_ARGS().Int(zone->minutes).Write(pipe, 0xFE54B5E3u);
}

void GameText_WriteTimeRemaining(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const auto* pair = *static_cast<const GAMETEXT_TIME_PAIR* const*>(value);
  if (!pair) return;
  const char16_t* cursor = format;
  const uint32_t form = Util_ReadTokenNameHash(&cursor);
  const FTL::SPLIT s = FTL::Split(pair->reference, pair->target);
  // The last six forms give one unit: days, hours, minutes; without days
  // each moves down one unit.
  const bool d = s.days > 0;
  switch (form) {
    case 0x83BF3FC3u: return FTL::Countdown(pipe, s, 0x059A8FFBu, 0x21C68247u, 0xF9A82ADAu);
    case 0x787C5212u: return FTL::Countdown(pipe, s, 0x8F33F727u, 0x2E97B81Fu, 0xC24C9761u);
    // The server's time decides between date and countdown, while the countdown itself still runs
    // from the pair's reference.
    case 0x530556E2u:
      if (FTL::Split(FTL::ServerTime(), pair->target).days > 1) return FTL::LocalDate(pipe, pair->target);
      return FTL::Countdown(pipe, s, 0x059A8FFBu, 0x21C68247u, 0xF9A82ADAu);
    case 0x5F796883u: return FTL::LocalDate(pipe, pair->target);
    // For 2 days, 3 hours, 4 minutes and 5 seconds these three forms write 2, 3 and 4; with 0 days
    // they write 3, 4 and 5.
    case 0xBAD2E0CEu: return GAMETEXT_ARGS().Int(d ? s.days : s.hours).Write(pipe, 0x700668D0u);
    case 0x23E3B138u: return GAMETEXT_ARGS().Int(d ? s.hours : s.minutes).Write(pipe, 0x700668D0u);
    case 0x0B7940D4u: return GAMETEXT_ARGS().Int(d ? s.minutes : s.seconds).Write(pipe, 0x700668D0u);
    // The unit texts shift by the same test as the numbers, so 0xFE9243CB comes second with days
    // and first without.
    case 0x5642DA3Fu: return GameText_WriteTextId(pipe, d ? 0x22F80091u : 0xFE9243CBu);
    case 0x4243E50Eu: return GameText_WriteTextId(pipe, d ? 0xFE9243CBu : 0x37FE7B70u);
    case 0xEE6325ECu: return GameText_WriteTextId(pipe, d ? 0x37FE7B70u : 0xA536F971u);
    default: return;
  }
}
