/*
 * Reaches the coaches and the venue badges through two tables of function pointers, whose entries
 * are null until set. A slot number splits into a side (low bit) and a role (the bits above) to
 * find a staff record, while the model calls pass the slot whole. Functions that need a coach
 * model look it up on each call and fall back to a default or do nothing without one. The badge
 * update is separate and shows or hides two overlay elements from its own services.
 */
#include "presentation/arena/models/sideline_staff.h"

#include <cstddef>

#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/playermodel/model_parts.h"

namespace sideline_staff_local {
ARENA_SIDELINE_SERVICES services;

// A slot out of range, an unset entry and an unloaded model all come back as null, so callers need
// a single test.
const PLAYERDATA* Model(int32_t slot) {
  return slot >= 0 && slot < ARENA_STAFF_SLOTS && services.PlayerModel_GetCoachModel
             ? services.PlayerModel_GetCoachModel(slot)
             : nullptr;
}
}  // namespace sideline_staff_local

namespace SSL = sideline_staff_local;

void Arena_SetSidelineServices(const ARENA_SIDELINE_SERVICES* s) { SSL::services = s ? *s : ARENA_SIDELINE_SERVICES{}; }
const ARENA_SIDELINE_SERVICES& Arena_GetSidelineServices() { return SSL::services; }

const COACHDATA* Arena_GetSidelineStaff(int32_t slot) {
  if (slot < 0 || slot >= ARENA_STAFF_SLOTS || !SSL::services.Main_GetMatchTeam) return nullptr;
  // Slot 3 gives side 1 and role 1; slot 2 gives side 0 and role 1.
  const TEAMDATA* team = SSL::services.Main_GetMatchTeam(slot & 1);
  return team ? RosterData_GetTeamStaff(team, slot >> 1, 0) : nullptr;
}

int32_t Arena_HaveSidelineStaff() {
  for (int32_t slot = 0; slot < ARENA_STAFF_SLOTS; ++slot)
    if (!Arena_GetSidelineStaff(slot)) return 0;
  return 1;
}

namespace coach_player_local {

// The staff record's parts a coach's player record takes. Its layout names
// no ratings, portrait or body type: its two spare bytes stand for the
// ratings and its 3-bit values at +124 bits 4-6, +128 bits 13-15 and +128
// bits 27-29 for the looks; without a portrait the player keeps his own.
constexpr RECORD_FIELD kStaffRatingA = {113, 0, 8, 0}, kStaffRatingB = {114, 0, 8, 0};
// A field reads as byte offset, first bit and width: {124, 4, 3} takes bits 4 to 6, so a word of
// 0x50 at +124 yields 5.
constexpr RECORD_FIELD kStaffLookA = {124, 4, 3, 0}, kStaffLookB = {128, 13, 3, 0};
constexpr RECORD_FIELD kStaffBodyType = {128, 27, 3, 0};
constexpr RECORD_FIELD kStaffFirstName = {0, 0, 32, 0}, kStaffLastName = {4, 0, 32, 0};

constexpr uint16_t kRatings = offsetof(PLAYERDATA, ratings);
constexpr uint16_t kAppearance = offsetof(PLAYERDATA, appearance);
constexpr RECORD_FIELD kRating29 = {kRatings + 29, 0, 8, 0}, kRating14 = {kRatings + 14, 0, 8, 0};
constexpr RECORD_FIELD kFirstName = {offsetof(PLAYERDATA, first_name), 0, 32, 0};
constexpr RECORD_FIELD kLastName = {offsetof(PLAYERDATA, last_name), 0, 32, 0};
constexpr RECORD_FIELD kReference48 = {offsetof(PLAYERDATA, reference48), 0, 32, 0};
constexpr RECORD_FIELD kLookA = {kAppearance, 9, 3, 0}, kLookB = {kAppearance, 13, 3, 0};
constexpr RECORD_FIELD kBodyType = {kAppearance, 26, 3, 0};
constexpr RECORD_FIELD kBit8 = {kAppearance, 8, 1, 0}, kBit12 = {kAppearance, 12, 1, 0};

struct COPY {
  RECORD_FIELD to, from;
};
constexpr COPY kCopies[] = {{kRating29, kStaffRatingA}, {kRating14, kStaffRatingB}, {kFirstName, kStaffFirstName},
                            {kLastName, kStaffLastName}, {kLookA, kStaffLookA},     {kLookB, kStaffLookB},
                            {kBodyType, kStaffBodyType}};
// Then bit 26 set and 27-28 cleared, bits 12 and 8 and the reference cleared.
struct SET {
  RECORD_FIELD to;
  int32_t value;
};
constexpr SET kSets[] = {{kBodyType, 1}, {kBit12, 0}, {kBit8, 0}, {kReference48, 0}};

}  // namespace coach_player_local

void Arena_FillCoachPlayer(PLAYERDATA* player, const COACHDATA* staff) {
  namespace C = coach_player_local;
  if (!player || !staff) return;
  for (const C::COPY& c : C::kCopies) RosterRecord_StorePlayerField(player, c.to, RosterRecord_ReadField(staff, c.from));
  // These must follow the copies: the staff's body type is written first and then replaced by 1,
  // so a staff value of 3 still ends as 1.
  for (const C::SET& c : C::kSets) RosterRecord_StorePlayerField(player, c.to, c.value);
}

int32_t Arena_HasCoachModel(int32_t slot) { return SSL::Model(slot) ? 1 : 0; }

float Arena_GetCoachHeight(int32_t slot) {
  const PLAYERDATA* p = SSL::Model(slot);
  return p ? PlayerModel_GetHeightScale(p) : ARENA_COACH_HEIGHT_WITHOUT_MODEL;
}

void Arena_ScaleCoachVectors(int32_t slot, float vectors[12]) {
  if (!vectors) return;
  const float s = Arena_GetCoachHeight(slot);
  // The index 4 * v + k touches elements 0-2, 4-6 and 8-10 and leaves each w at 3, 7 and 11 alone.
  // Without a model the factor is 72, not 1.
  for (int32_t v = 0; v < 3; ++v)
    for (int32_t k = 0; k < 3; ++k) vectors[4 * v + k] *= s;
}

void Arena_SetCoachPose(int32_t slot, const void* pose) {
  if (SSL::Model(slot) && SSL::services.PlayerModel_SetCoachPose) SSL::services.PlayerModel_SetCoachPose(slot, pose);
}

int32_t Arena_GetCoachDrawMode() {
  const ARENA_SIDELINE_SERVICES& s = SSL::services;
  const int32_t live = s.Rules_IsPlayLive && s.Rules_IsPlayLive() ? 1 : 0;
  const int32_t setting = s.GameMode_GetMenuSetting ? s.GameMode_GetMenuSetting() : 0;
  // Setting 2 with live play gives 1 + 1 = 2. An unset setting entry counts as 0 and an unset live
  // entry as stopped, which together give 3.
  return (setting == 2 ? 1 : 3) + live;
}

void Arena_DrawSidelineCoach(int32_t slot, const void* pose, const float* transform_a, const float* transform_b,
                             int32_t options) {
  if (Arena_IsSidelineHidden() || !SSL::Model(slot) || !SSL::services.PlayerModel_DrawCoach) return;
  SSL::services.PlayerModel_DrawCoach(slot, Arena_GetCoachDrawMode(), pose, transform_a, transform_b, options);
}

// ----------------------------------------------------------------- badges

namespace venue_badges_local {
ARENA_BADGE_SERVICES services;
// An unset entry answers 0: for the switch that hides both badges, for the covering test it means
// not covered.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
int32_t Ask(int32_t (*f)(int32_t), int32_t k) { return f ? f(k) : 0; }
OVERLAY_MANAGER* Manager() { return services.Overlay_GetManager ? services.Overlay_GetManager() : nullptr; }
// The element is looked up first, so hiding a badge that was never made does nothing. k must be 0
// or 1, as it indexes the badge table directly.
void Hide(int32_t k) {
  if (OVERLAY_MANAGER* m = Manager())
    if (Overlay_FindElement(m, ARENA_VENUE_BADGES[k], nullptr)) Overlay_Hide(m, ARENA_VENUE_BADGES[k]);
}
}  // namespace venue_badges_local

namespace VBL = venue_badges_local;

void Arena_SetBadgeServices(const ARENA_BADGE_SERVICES* s) { VBL::services = s ? *s : ARENA_BADGE_SERVICES{}; }
const ARENA_BADGE_SERVICES& Arena_GetBadgeServices() { return VBL::services; }

void Arena_UpdateVenueBadges() {
  const ARENA_BADGE_SERVICES& s = VBL::services;
  if (!VBL::Ask(s.Main_IsVenueBadgeSwitchOn) || VBL::Ask(s.GameType_GetState) == 12 ||
      VBL::Ask(s.Replay_IsReelPlaying)) {
    VBL::Hide(0);
    VBL::Hide(1);
    return;
  }
  for (int32_t k = 0; k < 2; ++k) {
    if (VBL::Ask(s.Arena_IsVenueBadgeEnabled, k) && VBL::Ask(s.Main_IsBadgeSideCondition, k) &&
        !VBL::Ask(s.Presentation_IsBadgeCovered, k))
      Arena_ShowVenueBadge(k);
    else
      VBL::Hide(k);
  }
}

void Arena_ShowVenueBadge(int32_t k) {
  OVERLAY_MANAGER* m = VBL::Manager();
  if (!m || k < 0 || k > 1) return;
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(m, ARENA_VENUE_BADGES[k], nullptr)) {
    // A badge already on screen is left as it is, so calling this each frame does not show it
    // anew; a missing or hidden one goes on to be shown and placed.
    if (!(e->flags & OVERLAY_FLAG_HIDDEN)) return;
  }
  OVERLAY_ELEMENT* e = Overlay_Show(m, ARENA_VENUE_BADGES[k], 0);
  if (!e) return;
  e->anchor = k == 0 ? 3 : 1;
  e->offset_x = 0.0f;
  e->offset_y = -0.08f;
}
