#include "league/roster/uniform_lookup.h"

#include <cstring>

#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace uniform_lookup_local {

constexpr RECORD_FIELD kNumber = {4, 1, 8, 1};
constexpr RECORD_FIELD kTeamId = {0, 0, 16, 0};
constexpr RECORD_FIELD kSecondText = {12, 0, 32, 0};
constexpr RECORD_FIELD kColourSelectors[3] = {{48, 8, 3, 0}, {48, 11, 3, 0}, {48, 14, 3, 0}};
constexpr RECORD_FIELD kColours[3] = {{24, 0, 32, 0}, {28, 0, 32, 0}, {32, 0, 32, 0}};

int32_t Side(const UNIFORMDATA* u) { return RosterRecord_ReadField(u, UNIFORMDATA_SIDE); }

int32_t IsKind(const UNIFORMDATA* u, int32_t side, int32_t number) {
  return Side(u) == side && RosterData_GetUniformNumber(u) == number;
}

int32_t TextsEqual(const char16_t* a, const char16_t* b) {
  if (!a || !b) return a == b;
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// The n-th uniform that passes the test, null past the end.
template <typename TEST>
UNIFORMDATA* Nth(int32_t n, TEST test) {
  if (n < 0) return nullptr;
  const int32_t count = RosterData_GetUniformCount();
  for (int32_t i = 0; i < count; ++i) {
    UNIFORMDATA* u = RosterData_GetUniform(i);
    if (test(u) && n-- == 0) return u;
  }
  return nullptr;
}

template <typename TEST>
int32_t Count(TEST test) {
  const int32_t count = RosterData_GetUniformCount();
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) n += test(RosterData_GetUniform(i)) ? 1 : 0;
  return n;
}

UNIFORMDATA* FindByText(int32_t side, int32_t number, const char16_t* text, int32_t n, int32_t second) {
  if (!text) return nullptr;
  return Nth(n, [&](const UNIFORMDATA* u) {
    return IsKind(u, side, number) && TextsEqual(second ? u->text12.get() : u->text8.get(), text);
  });
}

}  // namespace uniform_lookup_local

namespace ULL = uniform_lookup_local;

int32_t RosterData_GetUniformNumber(const UNIFORMDATA* uniform) {
  return uniform ? RosterRecord_ReadField(uniform, ULL::kNumber) : 0;
}

int32_t RosterData_CountUniformsOfTeam(const TEAMDATA* team) {
  if (!team) return 0;
  return ULL::Count([&](const UNIFORMDATA* u) { return u->team_id == team->team_id; });
}

UNIFORMDATA* RosterData_GetTeamUniformAt(const TEAMDATA* team, int32_t n) {
  if (!team) return nullptr;
  return ULL::Nth(n, [&](const UNIFORMDATA* u) { return u->team_id == team->team_id; });
}

UNIFORMDATA* RosterData_FindTeamUniformByKey(const TEAMDATA* team, uint32_t key, int32_t n) {
  if (!team) return nullptr;
  return ULL::Nth(n, [&](const UNIFORMDATA* u) { return u->team_id == team->team_id && u->word48 == key; });
}

int32_t RosterData_CountTeamUniforms(int32_t side, int32_t team_id) {
  return ULL::Count([&](const UNIFORMDATA* u) { return u->team_id == team_id && ULL::Side(u) == side; });
}

UNIFORMDATA* RosterData_GetTeamUniform(int32_t side, int32_t team_id, int32_t n) {
  auto test = [&](const UNIFORMDATA* u) { return u->team_id == team_id && ULL::Side(u) == side; };
  if (n < 0 || n >= ULL::Count(test)) n = 0;
  return ULL::Nth(n, test);
}

UNIFORMDATA* RosterData_GetTeamHomeUniform(const TEAMDATA* team, int32_t n) {
  return team ? RosterData_GetTeamUniform(0, team->team_id, n) : nullptr;
}

UNIFORMDATA* RosterData_GetDefaultTeamUniform(int32_t side, const TEAMDATA* team) {
  if (!team) return nullptr;
  return ULL::Nth(0, [&](const UNIFORMDATA* u) {
    return u->team_id == team->team_id && ULL::Side(u) == side && RosterData_GetUniformNumber(u) == 0;
  });
}

int32_t RosterData_CountUniformsOfKind(int32_t side, int32_t number) {
  return ULL::Count([&](const UNIFORMDATA* u) { return ULL::IsKind(u, side, number); });
}

UNIFORMDATA* RosterData_GetUniformOfKind(int32_t side, int32_t number, int32_t n) {
  return ULL::Nth(n, [&](const UNIFORMDATA* u) { return ULL::IsKind(u, side, number); });
}

int32_t RosterData_GetUniformKindIndex(int32_t side, int32_t number, const UNIFORMDATA* uniform) {
  const int32_t count = RosterData_GetUniformCount();
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const UNIFORMDATA* u = RosterData_GetUniform(i);
    if (!ULL::IsKind(u, side, number)) continue;
    if (u == uniform) return n;
    ++n;
  }
  return 0;
}

UNIFORMDATA* RosterData_GetNextUniformOfKind(int32_t side, int32_t number, const UNIFORMDATA* uniform) {
  const int32_t c = RosterData_GetUniformKindIndex(side, number, uniform);
  const int32_t k = RosterData_CountUniformsOfKind(side, number);
  return RosterData_GetUniformOfKind(side, number, c + 1 < k ? c + 1 : 0);
}

UNIFORMDATA* RosterData_GetPreviousUniformOfKind(int32_t side, int32_t number, const UNIFORMDATA* uniform) {
  const int32_t c = RosterData_GetUniformKindIndex(side, number, uniform);
  const int32_t k = RosterData_CountUniformsOfKind(side, number);
  return RosterData_GetUniformOfKind(side, number, c == 0 ? k - 1 : c - 1);
}

UNIFORMDATA* RosterData_FindUniformOfKindByFirstText(int32_t side, int32_t number, const char16_t* text, int32_t n) {
  return ULL::FindByText(side, number, text, n, 0);
}

UNIFORMDATA* RosterData_FindUniformOfKindBySecondText(int32_t side, int32_t number, const char16_t* text, int32_t n) {
  return ULL::FindByText(side, number, text, n, 1);
}

int32_t RosterData_CopyUniform(UNIFORMDATA* destination, const UNIFORMDATA* source, const UNIFORMDATA* text_source,
                               const UNIFORMDATA* colour_source) {
  if (!destination || !source || !text_source || !colour_source) return 0;
  const uint16_t team_id = destination->team_id;
  std::memmove(destination, source, sizeof(UNIFORMDATA));
  RosterRecord_StoreUniformField(destination, ULL::kSecondText, static_cast<int32_t>(text_source->text12.offset));
  for (const RECORD_FIELD& f : ULL::kColourSelectors)
    RosterRecord_StoreUniformField(destination, f, RosterRecord_ReadField(text_source, f));
  for (const RECORD_FIELD& f : ULL::kColours) RosterRecord_StoreUniformField(destination, f, RosterRecord_ReadField(colour_source, f));
  RosterRecord_StoreUniformField(destination, ULL::kTeamId, team_id);
  RosterRecord_StoreUniformField(destination, ULL::kNumber, 0);
  RosterRecord_StoreUniformField(destination, UNIFORMDATA_COLOURS_DEFINED, 1);
  return 1;
}
