/*
 * Implements the operations that rule data calls by number to prepare the director's top shot, and
 * publishes them in one table of id, argument signature and function. Most operations change
 * either the top shot and its camera or the director's shared block, so a rule builds a shot by
 * calling several in turn: pick a camera, set focus, position and lens, then start blends or
 * animators. Order matters, because blend curves, the configured animator channel and the current
 * look slot are read at the moment a later call uses them. Replay operations reach the reels
 * through optional service pointers, each tested before its call. Rule bytes and half-words arrive
 * unsigned and are sign-extended before use as numbers.
 */
#include "camera/director/director_natives.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "camera/aux/aux_cameras.h"
#include "camera/core/camera_system.h"
#include "camera/core/subject_points.h"
#include "camera/director/director.h"
#include "camera/director/director_stories.h"
#include "camera/sites/site_choice.h"
#include "camera/sites/site_table.h"
#include "engine/hash/name_hash.h"
#include "engine/math/color.h"
#include "camera/stages/color_effects.h"
#include "camera/stages/effect_stages.h"
#include "camera/stages/focus_stages.h"
#include "camera/stages/lens_stages.h"
#include "camera/stages/position_stages.h"

// Each row gives the operation id, the word it writes in the look record, whether it is a colour,
// and the low and high limits. A colour row spans four words, so the row after word 0 starts at
// word 4. Limits are applied to the float rows; colour rows go through OpLookColour, which does
// not read them. A row's position is also the template argument of its entry in the natives table,
// so inserting a row shifts the arguments of the rows after it.
const CAMERA_LOOK_ROW CAMERA_LOOK_TABLE[CAMERA_LOOK_ROWS] = {
    {1791, 0, 1, 0.0f, 1.0f},    {1792, 4, 1, 0.0f, 1.0f},     {1793, 8, 0, 0.0f, 1.0f},
    {1794, 9, 0, 0.0f, 1.0f},    {1795, 10, 0, -5.0f, 5.0f},   {1796, 11, 0, 0.0f, 1.0f},
    {1797, 12, 0, 0.0f, 1.0f},   {1798, 13, 0, 0.0f, 1.0f},    {1799, 14, 0, 2.0f, 256.0f},
    {1800, 16, 1, 0.0f, 1.0f},   {1801, 20, 0, 0.0f, 1.0f},    {1802, 21, 0, 0.0f, 1.0f},
    {1803, 24, 0, 0.0f, 1.0f},   {1804, 25, 0, 0.0f, 1.0f},    {1805, 26, 0, 1.0f, 5.0f},
    {1806, 28, 1, 0.0f, 1.0f},   {1807, 32, 1, 0.0f, 1.0f},    {1808, 36, 0, 1.0f, 50.0f},
    {1809, 37, 0, 0.0f, 50.0f},  {1810, 38, 0, 0.0f, 1.0f},    {1811, 39, 0, 0.0f, 1.0f},
    {1812, 40, 0, 0.0f, 2.0f},   {1813, 41, 0, -5.0f, 5.0f},   {1814, 42, 0, 0.0f, 5.0f},
    {1815, 43, 0, 0.0f, 5.0f},   {1816, 44, 0, 0.0f, 0.01f},   {1817, 45, 0, 0.0f, 0.2f},
    {1818, 46, 0, 0.0f, 1.0f},   {1819, 47, 0, 0.0f, 0.1f},    {1820, 48, 0, 0.0f, 0.01f},
    {1821, 49, 0, 0.0f, 0.01f},  {1822, 52, 1, 0.0f, 1.0f},    {1823, 56, 1, 0.0f, 1.0f},
    {1824, 60, 0, 0.0f, 1.0f},   {1825, 61, 0, 0.0f, 1.0f},    {1826, 62, 0, 1.0f, 50.0f},
    {1827, 63, 0, 0.0f, 1.0f},   {1828, 64, 0, 0.0f, 5.0f},    {1829, 65, 0, 0.0f, 5.0f},
    {1830, 66, 0, -5.0f, 5.0f},  {1833, 68, 0, 0.0f, 1.0f},    {1834, 72, 1, 0.0f, 1.0f},
};

// Numbers the float rows alone, stepping over colours, so the index is not a table position. Index
// 0 gives operation 1793 at word 8, because the first two rows are colours, and index 7 gives 1801
// because 1800 is a colour too.
const CAMERA_LOOK_ROW* Camera_GetLookFloatMember(int32_t index) {
  // An extra member with no operation id of its own. It is static because its address is returned
  // to the caller.
  static const CAMERA_LOOK_ROW word69{0, 69, 0, 0.1f, 5.0f};
  if (index < 0 || index >= CAMERA_LOOK_FLOAT_MEMBERS) return nullptr;
  int32_t n = 0;
  // The colour test comes first in the condition, so n advances on float rows alone.
  for (const CAMERA_LOOK_ROW& r : CAMERA_LOOK_TABLE)
    if (!r.colour && n++ == index) return &r;
  // An index inside the limit but past the last float row of the table lands here, on word 69.
  return &word69;
}

// A null row means no known limits, so the value passes unchanged.
float Camera_ClampLookValue(const CAMERA_LOOK_ROW* row, float value) {
  if (!row) return value;
  // NaN is caught first because its comparisons are false, so std::clamp would hand it straight
  // back and it would reach the look record.
  if (std::isnan(value)) return row->low;
  return std::clamp(value, row->low, row->high);
}

// Converts to the angle unit of 65536 per full turn, rounded to nearest: 90 degrees gives 16384
// and -45 gives -8192. Whole turns are kept, not wrapped, so 720 gives 131072.
int32_t Camera_DegreesToUnits(float degrees) {
  const double units = static_cast<double>(degrees) * 65536.0 / 360.0;
  // NaN and infinities become 0 here, and the clamp below limits the rest to the int32_t range,
  // because casting a floating value the integer cannot hold is undefined.
  if (!std::isfinite(units)) return 0;
  return static_cast<int32_t>(std::clamp(std::round(units), -2147483648.0, 2147483647.0));
}

namespace camera_natives_local {

CAMERA_DIRECTOR& D() { return Camera_GetDirector(); }
// Fetched afresh on each call, so an operation acts on whichever shot is on top at that moment.
// The result is dereferenced directly, so a top shot record is a precondition.
CAMERA_SHOT& Top() { return *Camera_GetTopShot(); }
// Null until the shot has been given a camera, which is why operations on the camera test it first
// and otherwise do nothing. Op1617 and Op1626 are the two here that assign it.
CAMERA_OBJECT* Shot() { return Top().camera; }
// Rule bytes are unsigned in the signature but carry signed values: 255 becomes -1 and 128 becomes
// -128.
int32_t S8(uint8_t v) { return static_cast<int8_t>(v); }
int32_t S16(uint16_t v) { return static_cast<int16_t>(v); }
// Valid entries are 0..41. Bytes from 128 up turn negative and are refused, so after this test the
// raw byte can be used as the array index.
bool Entry(uint8_t v) { return S8(v) >= 0 && S8(v) < CAMERA_CONDITIONS; }
// Same test for sites, 0..47.
bool Site(uint8_t v) { return S8(v) >= 0 && S8(v) < CAMERA_DIRECTOR_SITES; }

// Shot camera and shot record.
void Op1617() {
  CAMERA_OBJECT* current = Camera_GetCurrentCamera();
  CAMERA_OBJECT* scratch = Camera_GetDirectorScratchCamera();
  Top().camera = scratch;
  if (current) Camera_CopyStages(scratch, current);
  scratch->time = 0.0f;
  Camera_ResetStages(scratch);
  // Leaves the auxiliary-picture mode that Op1626 sets.
  Top().start_cleared[0] = 0;
}
// Turns the camera the shot already has back to the gameplay sources for focus, position and lens,
// with no change of camera and no copy from the current one. The reset comes last so that the
// stages restart from the new sources.
void Op1618() {
  CAMERA_OBJECT* c = Shot();
  if (!c) return;
  Camera_SetFocusSource(&c->focus, 2);
  Camera_SetPositionSource(&c->position, CAMERA_POSITION_GAMEPLAY, c);
  c->lens.source = 3;
  c->lens.multiplier = 1.0f;
  c->time = 0.0f;
  Camera_ResetStages(c);
}
void Op1623() { Top().elapsed = 0.0f; }
void Op1624() { Top().cut_count = 1; }
void Op1625(float seconds) {
  Camera_SetSuppressGameplayEffect(1);
  Camera_SetEffectDelay(seconds);
}
void Op1627() {
  if (Shot()) Shot()->focus_adjustment.locked = 1;
}
void Op1628() {
  if (Shot()) Shot()->focus_adjustment.locked = 0;
}
void Op1629(uint8_t preset) {
  if (Shot()) Shot()->handheld_effect.preset = S8(preset);
}
void Op1631() {
  if (Shot()) Shot()->depth_of_field.enabled = 1;
}
void Op1632() {
  if (Shot()) Shot()->depth_of_field.enabled = 0;
}
// The focus pull of the stage: kind 2 with the flag, else 1, over the
// duration a at the strength b.
void Op1633(float a, float b, uint8_t flag) {
  if (Shot()) Camera_StartFocusPull(&Shot()->depth_of_field, a, b, S8(flag) != 0 ? 1 : 0);
}
void Op1636() {
  if (Shot()) Shot()->frame_tracking.active = 0;
}
void Op1639(uint8_t curve) { D().frame_offset_curve = S8(curve); }
// The three values name one offset: the horizontal one, as the frame
// offset's own lead room is. The stage's offset is where the move starts
// and the offset it holds now; the move runs toward b over c seconds.
void Op1638(float a, float b, float c) {
  if (!Shot()) return;
  CAMERA_FRAME_OFFSET& f = Shot()->frame_offset;
  f.offset[0] = a;
  f.offset[1] = 0.0f;
  Camera_StartFrameOffsetMove(&f, D().frame_offset_curve, c, b, 0.0f);
}
// Arms the entry from zero without touching its threshold, notify or delay fields, so those keep
// whatever an earlier arming left there.
void Op1645(uint8_t e) {
  if (!Entry(e)) return;
  Top().conditions[e].armed = 1;
  Top().conditions[e].timer = 0.0f;
}
void Op1646(uint8_t e) {
  if (Entry(e)) Camera_DisarmCondition(S8(e));
}
void Op1647() {
  for (int32_t i = 0; i < CAMERA_CONDITIONS; ++i) Camera_DisarmCondition(i);
}
// The disabled flag is separate from the armed one: the entry keeps its timer and threshold, and
// Op1649 can enable it again without a new arming.
void Op1648(uint8_t e) {
  if (Entry(e)) Top().conditions[e].disabled = 1;
}
void Op1649(uint8_t e) {
  if (Entry(e)) Top().conditions[e].disabled = 0;
}

// Focus.
void Op1650(uint16_t kind) {
  if (Shot()) Camera_SetFocusSource(&Shot()->focus, S16(kind));
}
void Op1651(uint16_t a, uint16_t b) {
  if (Shot()) Camera_SetFocusSources2(&Shot()->focus, S16(a), S16(b));
}
void Op1652(uint16_t a, uint16_t b, uint16_t c) {
  if (Shot()) Camera_SetFocusSources3(&Shot()->focus, S16(a), S16(b), S16(c));
}
// Points are passed with w = 1, and offsets and directions elsewhere in these operations with w =
// 0.
void Op1653(float x, float y, float z) {
  const KZVECTOR4 p{x, y, z, 1.0f};
  if (Shot()) Camera_SetFocusPoint(&Shot()->focus, &p);
}
// Changes the kind of the first target in place and gives its first point full weight. The other
// targets and the remaining focus settings stay as they were, since the focus source setter is not
// called.
void Op1654(uint8_t kind) {
  if (!Shot()) return;
  Shot()->focus.targets[0].kind = S8(kind);
  Shot()->focus.targets[0].points[0].weight = 1.0f;
}
void Op1655(uint8_t slot) { Camera_SelectSubjectSlot(S8(slot)); }
// Mask bits 1, 2 and 4 let x, y and z through, and an axis whose bit is clear becomes 0 instead of
// keeping its old offset. Mask 5 with 100, 50, -20 gives (100, 0, -20). The three values are
// declared signed, so they need no sign extension.
void Op1657(uint8_t mask, int16_t x, int16_t y, int16_t z) {
  if (!Shot()) return;
  Shot()->focus.offset = KZVECTOR4{(mask & 1) ? static_cast<float>(x) : 0.0f, (mask & 2) ? static_cast<float>(y) : 0.0f,
                                   (mask & 4) ? static_cast<float>(z) : 0.0f, 0.0f};
}
// Exactly 1 freezes the focus; any other byte, 255 included, releases it.
void Op1658(uint8_t flag) {
  if (Shot()) Shot()->focus.frozen = flag == 1 ? 1 : 0;
}
void Op1659(float lead) {
  if (Shot()) Shot()->focus.lead = lead;
}
void Op1661(float margin) {
  if (Shot()) Shot()->focus.occlusion_margin = margin;
}
// Stored in the director's block, not in the shot, and read when Op1663 starts a focus blend.
// Changing it later does not alter the curve already passed to that blend.
void Op1662(uint8_t curve) { D().blend_curves[0] = S8(curve); }
void Op1663(uint16_t kind, float seconds) {
  CAMERA_OBJECT* c = Shot();
  if (c) Camera_StartFocusBlendToSource(&c->focus_blend, c, S16(kind), D().blend_curves[0], seconds);
}
void Op1664() {
  if (Shot()) Shot()->focus_blend.active = 0;
}
void Op1665() {
  if (Shot()) Shot()->focus_animator.Reset();
}

// Position.
void Op1673(uint8_t preset) {
  if (Shot() && S8(preset) >= 0 && S8(preset) < 28) Camera_SetPositionGameplay(&Shot()->position, S8(preset), Shot());
}
// The site index is checked here, while the step is passed on as given.
void Op1674(uint8_t site, uint8_t step) {
  if (Site(site)) Camera_CutShotToSite(S8(site), S8(step));
}
void Op1675(uint8_t source) {
  if (Shot() && S8(source) >= 0 && S8(source) <= 6) Camera_SetPositionSource(&Shot()->position, S8(source), Shot());
}
void Op1676(float x, float y, float z) {
  const KZVECTOR4 p{x, y, z, 1.0f};
  if (Shot()) Camera_SetPositionPoint(&Shot()->position, &p, Shot());
}
void Op1677(float x, float y, float z) {
  const KZVECTOR4 p{x, y, z, 0.0f};
  if (Shot()) Camera_SetPositionOffset(&Shot()->position, &p, Shot());
}
void Op1678(float lead) {
  if (Shot()) Shot()->position.offset_record.lead = lead;
}
void Op1679(uint8_t flag) {
  if (Shot()) Shot()->position.offset_record.rotate = flag == 1 ? 1 : 0;
}
void Op1682(float degrees) {
  if (Shot()) Shot()->position.orbit.angle = Camera_DegreesToUnits(degrees);
}
void Op1683(float distance) {
  if (Shot()) Shot()->position.orbit.distance = distance;
}
// The subject is resolved before the attachment is made, so one that cannot be resolved leaves the
// previous position source in force. The same happens when the resolving service is not installed.
void Op1684(uint32_t subject) {
  CAMERA_OBJECT* c = Shot();
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (!c || !s.Overlay_ResolveSubject || !s.Overlay_ResolveSubject(static_cast<int32_t>(subject))) return;
  Camera_SetPositionAttached(&c->position, static_cast<int32_t>(subject), c);
}
void Op1688(float x, float y, float z) {
  if (Shot()) Shot()->position.offset = KZVECTOR4{x, y, z, 0.0f};
}
void Op1689(float degrees) {
  if (Shot()) Shot()->position.roll = Camera_DegreesToUnits(degrees);
}
// Empties the weighted list by its count alone; the old entries stay in memory but are no longer
// counted. A rule clears the list with this, adds candidates with Op1704 and then draws with
// Op1705.
void Op1703() { D().weighted_count = 0; }
void Op1704(uint32_t id, float weight) { Camera_AddWeightedSubject(static_cast<int32_t>(id), weight); }
void Op1705(uint8_t skip) { Camera_ChooseWeightedSubject(skip ? 1 : 0); }
// Uses the second blend curve, the one for position, while the lens blends below use the third.
void Op1706(float seconds) {
  CAMERA_OBJECT* c = Shot();
  if (c) Camera_StartPositionBlendInPlace(&c->position_blend, c, D().blend_curves[1], seconds);
}
void Op1716(float seconds) { Camera_SetShotMoveRampIn(seconds); }
void Op1717(float seconds) { Camera_SetShotMoveRampOut(seconds); }

// Lens.
void Op1721(float width, float seconds) {
  CAMERA_OBJECT* c = Shot();
  if (c) Camera_StartLensBlendToWidth(&c->lens_blend, c, width, D().blend_curves[2], seconds);
}
void Op1722(float focal, float seconds) {
  CAMERA_OBJECT* c = Shot();
  if (c) Camera_StartLensBlendToFocal(&c->lens_blend, c, focal, D().blend_curves[2], seconds);
}
// Presets run from 0 to 8; anything else starts no blend.
void Op1723(uint8_t preset, float seconds) {
  CAMERA_OBJECT* c = Shot();
  if (c && S8(preset) >= 0 && S8(preset) < 9)
    Camera_StartLensBlendToPreset(&c->lens_blend, c, S8(preset), D().blend_curves[2], seconds);
}
void Op1730(float rate) {
  if (Shot()) Camera_StartLensZoomIn(&Shot()->lens_animator, rate);
}
void Op1731(float rate) {
  if (Shot()) Camera_StartLensZoomOut(&Shot()->lens_animator, rate);
}
void Op1734() {
  if (Shot()) Shot()->lens_animator.Reset();
}

// Registers.
template <int N>
void OpRegister(uint8_t value) {
  Top().registers.registers[N] = S8(value);
}
// Clears the six registers alone; the value slots and the counter have their own operations.
void Op1735() {
  for (int32_t& r : Top().registers.registers) r = 0;
}
// Slots are numbered from 1 in rule data, so 0 is refused although the array has an element there.
void Op1742(uint8_t slot, uint8_t value) {
  const int32_t s = S8(slot);
  if (s >= 1 && s <= 8) Top().registers.value_slots[s] = S8(value);
}
void Op1743() {
  for (int32_t& v : Top().registers.value_slots) v = 0;
}
void Op1744(uint8_t value) { Top().registers.counter = S8(value); }
void Op1745() { Top().registers.counter += 1; }
// The result is held at 0 or above, so a decrement at 0 stays 0. A negative value, which Op1744
// can store, also goes to 0: -5 gives max(-6, 0) = 0.
void Op1746() { Top().registers.counter = std::max(Top().registers.counter - 1, 0); }
void Op1747() { Top().registers.counter = 0; }

// Stories, selection and exclusions.
void Op1415(float weight, uint8_t kind, uint16_t a, uint16_t b, uint16_t team, float early, float late, float sw,
            float life, float floor) {
  Camera_AddStory(S8(kind), S16(a), weight, S16(b), S16(team), early, late, sw, life, floor);
}
void Op1416(uint8_t kind, uint16_t a, uint16_t b, uint16_t team) {
  Camera_RemoveStories(S8(kind), S16(a), S16(b), S16(team));
}
// The four trailing floats are gathered into an array because the story function takes them as one
// block. Op1418 does the same for lowering.
void Op1417(float amount, uint8_t kind, uint16_t a, uint16_t b, uint16_t team, float v0, float v1, float v2,
            float v3) {
  const float v[4] = {v0, v1, v2, v3};
  Camera_RaiseStories(S8(kind), S16(a), amount, S16(b), S16(team), v);
}
void Op1418(float amount, uint8_t kind, uint16_t a, uint16_t b, uint16_t team, float v0, float v1, float v2,
            float v3) {
  const float v[4] = {v0, v1, v2, v3};
  Camera_LowerStories(S8(kind), S16(a), amount, S16(b), S16(team), v);
}
// Serves both 1419 and 1761. The kinds are set after the value initialisation because that leaves
// 0, which is a real story kind; -1 is what marks a selection as clear.
void OpClearSelectionHistory() {
  CAMERA_DIRECTOR& d = D();
  d.selection = CAMERA_SELECTION{};
  d.selection.kind = -1;
  d.history = CAMERA_SELECTION{};
  d.history.kind = -1;
}
// A zero weight marks a slot as free, so zeroing the records empties the list.
void Op1420() {
  for (CAMERA_SUBJECT_SLOT& s : D().slots) s = CAMERA_SUBJECT_SLOT{};
}
void Op1748(uint8_t kind, uint16_t a, uint16_t b, uint16_t team, uint16_t other) {
  Camera_SetSelection(S8(kind), S16(a), S16(b), S16(team), S16(other));
}
void Op1749() {
  for (int32_t& c : D().category_excluded) c = 0;
}
// Excluding everything and then admitting single categories with Op1751 restricts the choice to
// those. Op1754 and Op1755 work the same way on kinds.
void Op1750() {
  for (int32_t& c : D().category_excluded) c = 1;
}
// A 0 in these arrays admits and a 1 excludes. Categories run from 0 to 4 and kinds from 0 to 37.
void Op1751(uint8_t c) {
  if (S8(c) >= 0 && S8(c) < CAMERA_STORY_CATEGORIES) D().category_excluded[S8(c)] = 0;
}
void Op1752(uint8_t c) {
  if (S8(c) >= 0 && S8(c) < CAMERA_STORY_CATEGORIES) D().category_excluded[S8(c)] = 1;
}
void Op1753() {
  for (int32_t& k : D().kind_excluded) k = 0;
}
void Op1754() {
  for (int32_t& k : D().kind_excluded) k = 1;
}
void Op1755(uint8_t k) {
  if (S8(k) >= 0 && S8(k) < CAMERA_STORY_KINDS) D().kind_excluded[S8(k)] = 0;
}
void Op1756(uint8_t k) {
  if (S8(k) >= 0 && S8(k) < CAMERA_STORY_KINDS) D().kind_excluded[S8(k)] = 1;
}

// Sites.
void Op1691() {
  CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  for (int32_t i = 0; i < CAMERA_SITE_COUNT; ++i) {
    s.enabled[i] = Camera_GetSiteDirectorEnabled(i);
    s.chance[i] = 1.0f;
  }
  s.require_unoccluded = 1;
  s.minimum_distance = 400.0f;
  // The largest finite float, so in effect there is no upper distance limit.
  s.maximum_distance = 3.4028235e38f;
  // Half a turn in angle units, 180 degrees. The elevation limit below is 25 degrees: 25 x 65536 /
  // 360 is 4551.1, rounded to 4551.
  s.maximum_facing = 0x8000;
  s.maximum_elevation = 4551;
}
// Enables the site as well as weighting it, so after Op1694 has disabled them a rule can list just
// the sites it wants.
void Op1692(uint8_t site, float weight) {
  if (!Site(site)) return;
  Camera_GetSiteSettings().enabled[S8(site)] = 1;
  Camera_GetSiteSettings().chance[S8(site)] = weight;
}
void Op1693(uint8_t site) {
  if (Site(site)) Camera_GetSiteSettings().enabled[S8(site)] = 0;
}
void Op1694() {
  for (int32_t& e : Camera_GetSiteSettings().enabled) e = 0;
}
void Op1695() { Camera_GetSiteSettings().require_unoccluded = 0; }
void Op1696(float d) { Camera_GetSiteSettings().minimum_distance = d; }
void Op1697(float d) { Camera_GetSiteSettings().maximum_distance = d; }
void Op1698(float deg) { Camera_GetSiteSettings().maximum_facing = Camera_DegreesToUnits(deg); }
void Op1699(float deg) { Camera_GetSiteSettings().maximum_elevation = Camera_DegreesToUnits(deg); }

// The auxiliary picture: the shot is prepared on auxiliary camera 1.
void Op1626() {
  Camera_DisableAuxViews();
  Top().start_cleared[0] = 1;
  CAMERA_OBJECT* aux = Camera_GetAuxCamera(1);
  if (!aux) return;
  Top().camera = aux;
  // As in Op1617, the copy has to precede the resets of time and stages.
  if (CAMERA_OBJECT* current = Camera_GetCurrentCamera()) Camera_CopyStages(aux, current);
  aux->time = 0.0f;
  Camera_ResetStages(aux);
}
// The shake runs on the camera on screen, not on the shot being prepared.
void Op1630(float amplitude, float seconds) {
  if (CAMERA_OBJECT* c = Camera_GetCurrentCamera()) Camera_StartShake(&c->shake, 0, amplitude, seconds);
}
void Op1634(float a, float b) {
  if (Shot()) Camera_StartFocusPullIn(&Shot()->depth_of_field, a, b);
}
void Op1635(float a, float b) {
  if (Shot()) Camera_StartFocusPullOut(&Shot()->depth_of_field, a, b);
}
void Op1660(float stiffness, float damping) {
  if (Shot()) Shot()->focus.spring.SetConstants(stiffness, damping);
}
// Restarts one channel from zero and remembers it as the configured one. Op1671 and Op1672 carry
// no channel number and change whichever channel was configured last, so they must follow the
// start they belong to. Table rows 1667 to 1670 use channels 1 to 4.
template <int32_t CHANNEL>
void OpFocusChannel(float seconds) {
  if (!Shot()) return;
  CAMERA_FOCUS_ANIMATOR& a = Shot()->focus_animator;
  CAMERA_FOCUS_CHANNEL& c = a.channels[CHANNEL];
  c.active = 1;
  c.elapsed = 0.0f;
  c.duration = seconds;
  a.configured = CHANNEL;
}
void Op1671(float ramp_in, float fade_out) {
  if (!Shot()) return;
  CAMERA_FOCUS_ANIMATOR& a = Shot()->focus_animator;
  a.channels[a.configured].ramp_in = ramp_in;
  a.channels[a.configured].fade_out = fade_out;
}
void Op1672(float strength) {
  if (Shot()) Shot()->focus_animator.channels[Shot()->focus_animator.configured].strength = strength;
}
// Sets up a whole orbit in one call: the subject's point becomes the reference, followed by angle,
// distance and height. Op1681, Op1682 and Op1683 then change the reference, angle or distance
// singly without rebuilding the rest.
void Op1680(uint8_t id, float degrees, float distance, float height) {
  CAMERA_OBJECT* c = Shot();
  if (!c) return;
  // Starts at the origin as a point, so the reference is defined before the lookup fills it in.
  KZVECTOR4 reference{0.0f, 0.0f, 0.0f, 1.0f};
  Camera_GetSubjectPoint(c, S8(id), &reference);
  Camera_SetPositionOrbit(&c->position, &reference, Camera_DegreesToUnits(degrees), distance, height, c);
}
void Op1681(uint8_t id) {
  if (Shot()) Camera_GetSubjectPoint(Shot(), S8(id), &Shot()->position.orbit.reference);
}
void Op1685(uint8_t selector, float from, float to, uint8_t component, float out0, float out1) {
  if (Shot()) Camera_AddPositionModifier(&Shot()->position, S8(selector), from, to, S8(component), out0, out1);
}
void Op1686(float x, float y, float z) {
  const KZVECTOR4 p{x, y, z, 1.0f};
  if (Shot()) Camera_SetPositionTo(&Shot()->position, &p);
}
void Op1687(float x, float y, float z) {
  const KZVECTOR4 v{x, y, z, 0.0f};
  if (Shot()) Camera_SetPositionToRotated(&Shot()->position, &v, Shot());
}
void Op1707() {
  if (Shot()) Shot()->position_animator.Reset();
}
// Position counterpart of OpFocusChannel, with channels 2 to 7 in table rows 1710 to 1715.
// Starting a second channel leaves the first active, since just this channel's fields are written,
// but moves the configured mark to the new one.
template <int32_t CHANNEL>
void OpPositionChannel(float seconds) {
  if (!Shot()) return;
  CAMERA_POSITION_ANIMATOR& a = Shot()->position_animator;
  CAMERA_POSITION_CHANNEL& c = a.channels[CHANNEL];
  c.active = 1;
  c.elapsed = 0.0f;
  c.duration = seconds;
  a.configured = CHANNEL;
}

// The current reel's rows; the "unless replays are off" family does
// nothing while the presentation's highlight package owns the reels.
const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }
void* CurrentReel() { return Sv().Replay_GetCurrentReel ? Sv().Replay_GetCurrentReel() : nullptr; }
// True while a highlight package is playing. Without that service the answer is false and the
// guarded operations run.
bool ReplaysOff() {
  return Sv().Presentation_IsHighlightPackagePlaying && Sv().Presentation_IsHighlightPackagePlaying();
}
// A missing service reads as 0, as it does for the end time below, so arithmetic on the result
// still works.
float ReelTime(const void* reel) {
  return Sv().Replay_GetReelCurrentTime ? Sv().Replay_GetReelCurrentTime(reel) : 0.0f;
}
float ReelEnd(const void* reel) { return Sv().Replay_GetReelEndTime ? Sv().Replay_GetReelEndTime(reel) : 0.0f; }
void SetReelTime(void* reel, float t) {
  if (reel && Sv().Replay_SetReelCurrentTime) Sv().Replay_SetReelCurrentTime(reel, t);
}
void SetReelEnd(void* reel, float t) {
  if (reel && Sv().Replay_SetReelEndTime) Sv().Replay_SetReelEndTime(reel, t);
}
// The event time of (event kind, offset) in the current reel's clip.
bool EventTime(void* reel, uint8_t kind, float offset, uint8_t flag, uint8_t clip, float* t) {
  return reel && Sv().Replay_GetClipEventTime &&
         Sv().Replay_GetClipEventTime(reel, S8(kind), offset, S8(flag), S8(clip), t) != 0;
}
void Op1760(uint8_t a, uint8_t b, uint8_t c, uint8_t flag) { Camera_StartSelectionReel(S8(a), S8(b), S8(c), S8(flag)); }
// Sets the selection first, with kind 0, because the reel started next is built from it. Op1760
// starts from the selection already in place.
void Op1762(uint8_t a, uint16_t subject_a, uint16_t subject_b, uint16_t team, uint8_t b, uint8_t c, uint8_t flag) {
  Camera_SetSelection(0, S16(subject_a), S16(subject_b), S16(team), 0);
  Camera_StartSelectionReel(S8(a), S8(b), S8(c), S8(flag));
}
void Op1763(float rate, float ramp) {
  void* reel = CurrentReel();
  if (reel && Sv().Replay_SetReelPlaybackRate) Sv().Replay_SetReelPlaybackRate(reel, rate, ramp);
}
// A reel that is still seeking is left alone, so a new time does not interrupt the seek in
// progress. Op1781 has no such test but yields to the highlight package instead.
void Op1764(uint8_t kind, float offset, uint8_t flag, uint8_t clip) {
  void* reel = CurrentReel();
  float t = 0.0f;
  if (reel && Sv().Replay_IsReelSeeking && Sv().Replay_IsReelSeeking(reel)) return;
  if (EventTime(reel, kind, offset, flag, clip, &t)) SetReelTime(reel, t);
}
void Op1765(uint8_t kind, float offset, uint8_t flag, uint8_t clip) {
  void* reel = CurrentReel();
  float t = 0.0f;
  if (EventTime(reel, kind, offset, flag, clip, &t)) SetReelEnd(reel, t);
}
void Op1766(uint8_t a, float v) {
  if (Sv().Replay_LeaveReelRequest) Sv().Replay_LeaveReelRequest(S8(a), v);
}
// The reel update runs straight after the option is set instead of waiting for the next frame.
void Op1767(uint8_t flag) {
  void* reel = CurrentReel();
  if (!reel) return;
  if (Sv().Replay_SetReelOption) Sv().Replay_SetReelOption(reel, S8(flag));
  if (Sv().Replay_UpdateReel) Sv().Replay_UpdateReel();
}
// Transitions are chosen by the hash of their name. Op1768 and Op1769 hash a fixed name, while
// Op1770 hashes the one the rule supplies and starts nothing for a null name.
void Transition(uint32_t name, float a, float b) {
  void* reel = CurrentReel();
  if (reel && Sv().Replay_StartReelTransition) Sv().Replay_StartReelTransition(reel, name, a, b);
}
void Op1768(float a, float b) { Transition("FadeToBlack"_kzhash, a, b); }
void Op1769(float seconds) { Transition("Bloom"_kzhash, seconds, 0.0f); }
void Op1770(const char16_t* name) {
  if (name) Transition(Util_HashWideString(name, 256), 0.0f, 0.0f);
}
// Brings the end of the director's own reel to its current time, leaving nothing further to play.
// It works on director_reel, which need not be the current reel the neighbouring operations use.
void Op1773() {
  void* reel = D().director_reel;
  if (reel) SetReelEnd(reel, ReelTime(reel));
}
void Op1779(float rate, float ramp) {
  if (!ReplaysOff()) Op1763(rate, ramp);
}
// Asks the reel to jump to the event, where Op1781 writes the current time directly.
void Op1780(uint8_t kind, float offset, uint8_t flag, uint8_t clip) {
  void* reel = CurrentReel();
  float t = 0.0f;
  if (!ReplaysOff() && EventTime(reel, kind, offset, flag, clip, &t) && Sv().Replay_JumpReel)
    Sv().Replay_JumpReel(reel, t);
}
void Op1781(uint8_t kind, float offset, uint8_t flag, uint8_t clip) {
  void* reel = CurrentReel();
  float t = 0.0f;
  if (!ReplaysOff() && EventTime(reel, kind, offset, flag, clip, &t)) SetReelTime(reel, t);
}
void Op1782(uint8_t kind, float offset, uint8_t flag, uint8_t clip) {
  void* reel = CurrentReel();
  float t = 0.0f;
  if (!ReplaysOff() && EventTime(reel, kind, offset, flag, clip, &t)) SetReelEnd(reel, t);
}
// Relative move: a positive t goes forward and a negative one back. No limit is applied here.
void Op1783(float t) {
  void* reel = CurrentReel();
  if (!ReplaysOff() && reel) SetReelTime(reel, ReelTime(reel) + t);
}
void Op1784(float t) {
  void* reel = CurrentReel();
  if (!ReplaysOff() && reel) SetReelEnd(reel, ReelEnd(reel) + t);
}
// Makes sure at least t seconds remain, within the reel's length. At time 10 with end 12 and
// length 14, t = 5 asks for 15 and is cut to 14, while t = 1 leaves the end at 12.
void Op1785(float t) {
  void* reel = CurrentReel();
  if (ReplaysOff() || !reel) return;
  float end = std::max(ReelEnd(reel), ReelTime(reel) + t);
  // The length cap comes after the maximum; in the other order the extension could run past the
  // end of the reel.
  if (Sv().Replay_GetReelLength) end = std::min(end, Sv().Replay_GetReelLength(reel));
  SetReelEnd(reel, end);
}
// The opposite of Op1785: at most t seconds remain. At time 10 with end 12, t = 1 brings the end
// to 11 and t = 5 leaves it at 12.
void Op1786(float t) {
  void* reel = CurrentReel();
  if (!ReplaysOff() && reel) SetReelEnd(reel, std::min(ReelEnd(reel), ReelTime(reel) + t));
}
void Op1787(float v) {
  void* reel = CurrentReel();
  if (reel && Sv().Replay_SetReelTimingValue) Sv().Replay_SetReelTimingValue(reel, v);
}
// The save-file manager keeps no reel of its own in this program, so only
// the director reel and the playing reel decide.
uint32_t Op1788(uint8_t, float) {
  if (!D().director_reel) return 2;
  if (!Sv().Overlay_GetPlayingReel || !Sv().Overlay_GetPlayingReel()) return 2;
  const float now = Sv().Replay_GetReelTime ? Sv().Replay_GetReelTime() : 0.0f;
  return now < D().replay_start_time ? 1 : 0;
}
// The fade colours a rule names by index: black, white, and the studio's
// dark blue and warm red.
constexpr uint32_t kFadeColours[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF101830u, 0xFF601010u};
// The colour index must be 0..3 and the mode 0..2. Either one out of range drops the whole fade;
// no default colour is used in its place.
void Op1789(uint8_t mode, uint8_t colour, float seconds, float c, float d) {
  const int32_t index = S8(colour);
  if (index < 0 || index >= static_cast<int32_t>(std::size(kFadeColours)) || S8(mode) < 0 || S8(mode) > 2) return;
  if (Sv().Main_StartScreenFade) Sv().Main_StartScreenFade(0, S8(mode), kFadeColours[index], seconds, c, d);
}
void Op1790(uint8_t kind, uint16_t subject) {
  void* reel = CurrentReel();
  if (reel && Sv().Replay_StartSubjectTransition) Sv().Replay_StartSubjectTransition(reel, S8(kind), S16(subject));
}

// The lens animator's tuning values in field order: ramp-in and ramp-out,
// then the width and focal-length limits and the duration. Setting the
// ramp-out alone also starts the animator (the zoom then ends over it);
// 1733 switches the animator off.
void Op1724(float ramp_in, float ramp_out) {
  if (!Shot()) return;
  Shot()->lens_animator.ramp_in = ramp_in;
  Shot()->lens_animator.ramp_out = ramp_out;
}
// The order of the pointer list fixes the meaning of I: rows 1725 to 1729 pass 0 to 4 for the
// width limits, the focal limits and the duration. Moving an entry would redirect those
// operations.
template <int32_t I>
void OpLensTuning(float v) {
  if (!Shot()) return;
  CAMERA_LENS_ANIMATOR& a = Shot()->lens_animator;
  float* const values[] = {&a.minimum_width, &a.maximum_width, &a.minimum_focal, &a.maximum_focal, &a.duration};
  *values[I] = v;
}
void Op1732(float v) {
  if (!Shot()) return;
  Shot()->lens_animator.ramp_out = v;
  Shot()->lens_animator.running = 1;
}
void Op1733() {
  if (Shot()) Shot()->lens_animator.running = 0;
}

// Reels. 1771 starts the director's reel with a number of the newest clip
// and, with the wait flag, runs until the reel plays; its poll reads the
// phase.
uint32_t Op1771Start(uint8_t clips, uint8_t wait) {
  return static_cast<uint32_t>(Camera_StartDirectorReel(S8(clips), S8(wait)));
}
// Returns 2 without a director reel, 1 while the phase is anything but 6, and 0 at phase 6. The
// arguments were used at the start and are ignored here. Without the phase service the phase reads
// as 0, so the answer stays 1.
uint32_t Op1771(uint8_t, uint8_t) {
  void* reel = D().director_reel;
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (!reel) return 2;
  return (s.Replay_GetReelPhase ? s.Replay_GetReelPhase(reel) : 0) != 6 ? 1 : 0;
}
// Gives 1 while a director reel exists and its phase is below 7. A zero flag, or no reel, gives 0
// at once.
uint32_t Op1772(uint8_t flag) {
  void* reel = D().director_reel;
  const CAMERA_SERVICES& s = Camera_GetServices();
  return reel && flag && (s.Replay_GetReelPhase ? s.Replay_GetReelPhase(reel) : 0) < 7 ? 1 : 0;
}
// Accepted without effect.
void Op1775(uint8_t, uint8_t) {}
void Op1776() { Camera_ClearReelCues(); }
// A clock cue on the game-clock source: that source gives no time, so the
// row is accepted and adds no cue.
void Op1778(uint8_t, uint8_t, float, uint8_t) {}

// Erases the function's type so that different parameter lists fit one table. Calling through the
// wrong type is undefined, so the caller has to restore the real type, and the signature string in
// the row is the record of it.
template <typename F>
void (*Fn(F f))() {
  return reinterpret_cast<void (*)()>(f);
}


// Colour effects of the shot camera. The current look slot is the extra
// layer's record once it exists, else the first; every write marks the
// stage changed for the next update.
CAMERA_COLOR_EFFECTS* Effects() { return Shot() ? &Shot()->color_effects : nullptr; }
// Null when the shot has no camera. As the slot is worked out on each call, the same operation
// writes the first look before a layer exists and the second one afterwards, so rules must add the
// layer before setting its values.
CAMERA_LOOK* CurrentLook() {
  CAMERA_COLOR_EFFECTS* e = Effects();
  return e ? &e->looks[e->layer_count ? 1 : 0] : nullptr;
}
void Changed() {
  if (Effects()) Effects()->pending_change = 1;
}
template <int32_t I>
void OpLookFloat(float v) {
  const CAMERA_LOOK_ROW& row = CAMERA_LOOK_TABLE[I];
  if (CAMERA_LOOK* look = CurrentLook()) look->look.values[row.word] = Camera_ClampLookValue(&row, v);
  Changed();
}
// Packs the four components into one ARGB value, then searches the look fields for the colour
// whose offset equals the row's word, because the setter takes a field index and not a word.
template <int32_t I>
void OpLookColour(float alpha, float red, float green, float blue, int32_t) {
  // Without the presentation's subjects no team colour replaces it.
  const CAMERA_LOOK_ROW& row = CAMERA_LOOK_TABLE[I];
  const uint32_t argb = Util_PackColorARGB(alpha, red, green, blue);
  if (CAMERA_LOOK* look = CurrentLook())
    for (int32_t f = 0; f < LOOK_FIELD_COUNT; ++f)
      if (SCREEN_LOOK_FIELDS[f].colour && int32_t(SCREEN_LOOK_FIELDS[f].offset) == row.word)
        Gfx_SetLookColor(&look->look, f, argb);
  Changed();
}
void Op1835(int32_t subject) {
  if (!Effects()) return;
  Camera_AddHighlightSubject(Effects(), subject);
  Changed();
}
// Raises both highlight flags, while Op1837 changes the second of them alone.
void Op1836() {
  if (!Effects()) return;
  Effects()->highlight_flags[1] = Effects()->highlight_flags[2] = 1;
  Changed();
}
void Op1837(uint8_t flag) {
  if (!Effects()) return;
  Effects()->highlight_flags[2] = S8(flag) ? 1 : 0;
  Changed();
}
// Modes run from 0 to 8; another value leaves the mode as it was and does not mark the stage
// changed.
void Op1838(int32_t value) {
  if (!Effects() || value < 0 || value > 8) return;
  Effects()->mode = value;
  Changed();
}
// Later look writes go to the extra layer's record once layer_count is no longer zero.
void Op1839(int32_t layer, float value) {
  if (!Effects()) return;
  Camera_AddLookLayer(Effects(), layer, value);
  Changed();
}
void Op1840(uint8_t flag) {
  if (CAMERA_LOOK* look = CurrentLook()) look->vignette_enabled = S8(flag) ? 1 : 0;
  Changed();
}
// Writes straight into the vignette values, which have no row in the look table and so no limits
// applied here. Op1840 holds the separate switch that enables them.
template <int32_t I>
void OpVignette(float v) {
  if (CAMERA_LOOK* look = CurrentLook()) look->vignette[I] = v;
  Changed();
}
// Sets the lock without marking the stage changed, unlike the look writes above.
void Op1844() {
  if (Effects()) Effects()->lock = 1;
}

}  // namespace camera_natives_local

namespace DNTL = camera_natives_local;

// Returns a static table, so the pointer stays valid for the life of the program and must not be
// freed.
const CAMERA_DIRECTOR_NATIVE* Camera_GetDirectorNatives(int32_t* count) {
  using namespace camera_natives_local;
  // Each row holds the id, the signature, a flag that is 1 for the three operations returning a
  // value, the function and, for 1771, a separate poll. Signature letters follow the parameter
  // types in order: f float, B uint8_t, H uint16_t, h int16_t, W uint32_t, w int32_t, t a wide
  // string. "Bhhh" for 1657 is thus one byte and three signed half-words. The cast hides a
  // mismatch from the compiler, so change both together. Rows are in ascending id order, with
  // gaps.
  static const CAMERA_DIRECTOR_NATIVE rows[] = {
      {1415, "fBHHHfffff", 0, Fn(&Op1415)},
      {1416, "BHHH", 0, Fn(&Op1416)},
      {1417, "fBHHHffff", 0, Fn(&Op1417)},
      {1418, "fBHHHffff", 0, Fn(&Op1418)},
      {1419, "", 0, Fn(&OpClearSelectionHistory)},
      {1420, "", 0, Fn(&Op1420)},
      {1617, "", 0, Fn(&Op1617)},
      {1618, "", 0, Fn(&Op1618)},
      {1623, "", 0, Fn(&Op1623)},
      {1624, "", 0, Fn(&Op1624)},
      {1625, "f", 0, Fn(&Op1625)},
      {1626, "", 0, Fn(&Op1626)},
      {1627, "", 0, Fn(&Op1627)},
      {1628, "", 0, Fn(&Op1628)},
      {1629, "B", 0, Fn(&Op1629)},
      {1630, "ff", 0, Fn(&Op1630)},
      {1631, "", 0, Fn(&Op1631)},
      {1632, "", 0, Fn(&Op1632)},
      {1633, "ffB", 0, Fn(&Op1633)},
      {1634, "ff", 0, Fn(&Op1634)},
      {1635, "ff", 0, Fn(&Op1635)},
      {1636, "", 0, Fn(&Op1636)},
      {1638, "fff", 0, Fn(&Op1638)},
      {1639, "B", 0, Fn(&Op1639)},
      {1645, "B", 0, Fn(&Op1645)},
      {1646, "B", 0, Fn(&Op1646)},
      {1647, "", 0, Fn(&Op1647)},
      {1648, "B", 0, Fn(&Op1648)},
      {1649, "B", 0, Fn(&Op1649)},
      {1650, "H", 0, Fn(&Op1650)},
      {1651, "HH", 0, Fn(&Op1651)},
      {1652, "HHH", 0, Fn(&Op1652)},
      {1653, "fff", 0, Fn(&Op1653)},
      {1654, "B", 0, Fn(&Op1654)},
      {1655, "B", 0, Fn(&Op1655)},
      {1657, "Bhhh", 0, Fn(&Op1657)},
      {1658, "B", 0, Fn(&Op1658)},
      {1659, "f", 0, Fn(&Op1659)},
      {1660, "ff", 0, Fn(&Op1660)},
      {1661, "f", 0, Fn(&Op1661)},
      {1662, "B", 0, Fn(&Op1662)},
      {1663, "Hf", 0, Fn(&Op1663)},
      {1664, "", 0, Fn(&Op1664)},
      {1665, "", 0, Fn(&Op1665)},
      {1667, "f", 0, Fn(&OpFocusChannel<1>)},
      {1668, "f", 0, Fn(&OpFocusChannel<2>)},
      {1669, "f", 0, Fn(&OpFocusChannel<3>)},
      {1670, "f", 0, Fn(&OpFocusChannel<4>)},
      {1671, "ff", 0, Fn(&Op1671)},
      {1672, "f", 0, Fn(&Op1672)},
      {1673, "B", 0, Fn(&Op1673)},
      {1674, "BB", 0, Fn(&Op1674)},
      {1675, "B", 0, Fn(&Op1675)},
      {1676, "fff", 0, Fn(&Op1676)},
      {1677, "fff", 0, Fn(&Op1677)},
      {1678, "f", 0, Fn(&Op1678)},
      {1679, "B", 0, Fn(&Op1679)},
      {1680, "Bfff", 0, Fn(&Op1680)},
      {1681, "B", 0, Fn(&Op1681)},
      {1682, "f", 0, Fn(&Op1682)},
      {1683, "f", 0, Fn(&Op1683)},
      {1684, "W", 0, Fn(&Op1684)},
      {1685, "BffBff", 0, Fn(&Op1685)},
      {1686, "fff", 0, Fn(&Op1686)},
      {1687, "fff", 0, Fn(&Op1687)},
      {1688, "fff", 0, Fn(&Op1688)},
      {1689, "f", 0, Fn(&Op1689)},
      {1691, "", 0, Fn(&Op1691)},
      {1692, "Bf", 0, Fn(&Op1692)},
      {1693, "B", 0, Fn(&Op1693)},
      {1694, "", 0, Fn(&Op1694)},
      {1695, "", 0, Fn(&Op1695)},
      {1696, "f", 0, Fn(&Op1696)},
      {1697, "f", 0, Fn(&Op1697)},
      {1698, "f", 0, Fn(&Op1698)},
      {1699, "f", 0, Fn(&Op1699)},
      {1703, "", 0, Fn(&Op1703)},
      {1704, "Wf", 0, Fn(&Op1704)},
      {1705, "B", 0, Fn(&Op1705)},
      {1706, "f", 0, Fn(&Op1706)},
      {1707, "", 0, Fn(&Op1707)},
      {1710, "f", 0, Fn(&OpPositionChannel<2>)},
      {1711, "f", 0, Fn(&OpPositionChannel<3>)},
      {1712, "f", 0, Fn(&OpPositionChannel<4>)},
      {1713, "f", 0, Fn(&OpPositionChannel<5>)},
      {1714, "f", 0, Fn(&OpPositionChannel<6>)},
      {1715, "f", 0, Fn(&OpPositionChannel<7>)},
      {1716, "f", 0, Fn(&Op1716)},
      {1717, "f", 0, Fn(&Op1717)},
      {1721, "ff", 0, Fn(&Op1721)},
      {1722, "ff", 0, Fn(&Op1722)},
      {1723, "Bf", 0, Fn(&Op1723)},
      {1724, "ff", 0, Fn(&Op1724)},
      {1725, "f", 0, Fn(&OpLensTuning<0>)},
      {1726, "f", 0, Fn(&OpLensTuning<1>)},
      {1727, "f", 0, Fn(&OpLensTuning<2>)},
      {1728, "f", 0, Fn(&OpLensTuning<3>)},
      {1729, "f", 0, Fn(&OpLensTuning<4>)},
      {1730, "f", 0, Fn(&Op1730)},
      {1731, "f", 0, Fn(&Op1731)},
      {1732, "f", 0, Fn(&Op1732)},
      {1733, "", 0, Fn(&Op1733)},
      {1734, "", 0, Fn(&Op1734)},
      {1735, "", 0, Fn(&Op1735)},
      {1736, "B", 0, Fn(&OpRegister<0>)},
      {1737, "B", 0, Fn(&OpRegister<1>)},
      {1738, "B", 0, Fn(&OpRegister<2>)},
      {1739, "B", 0, Fn(&OpRegister<3>)},
      {1740, "B", 0, Fn(&OpRegister<4>)},
      {1741, "B", 0, Fn(&OpRegister<5>)},
      {1742, "BB", 0, Fn(&Op1742)},
      {1743, "", 0, Fn(&Op1743)},
      {1744, "B", 0, Fn(&Op1744)},
      {1745, "", 0, Fn(&Op1745)},
      {1746, "", 0, Fn(&Op1746)},
      {1747, "", 0, Fn(&Op1747)},
      {1748, "BHHHH", 0, Fn(&Op1748)},
      {1749, "", 0, Fn(&Op1749)},
      {1750, "", 0, Fn(&Op1750)},
      {1751, "B", 0, Fn(&Op1751)},
      {1752, "B", 0, Fn(&Op1752)},
      {1753, "", 0, Fn(&Op1753)},
      {1754, "", 0, Fn(&Op1754)},
      {1755, "B", 0, Fn(&Op1755)},
      {1756, "B", 0, Fn(&Op1756)},
      {1760, "BBBB", 0, Fn(&Op1760)},
      {1761, "", 0, Fn(&OpClearSelectionHistory)},
      {1762, "BHHHBBB", 0, Fn(&Op1762)},
      {1763, "ff", 0, Fn(&Op1763)},
      {1764, "BfBB", 0, Fn(&Op1764)},
      {1765, "BfBB", 0, Fn(&Op1765)},
      {1766, "Bf", 0, Fn(&Op1766)},
      {1767, "B", 0, Fn(&Op1767)},
      {1768, "ff", 0, Fn(&Op1768)},
      {1769, "f", 0, Fn(&Op1769)},
      {1770, "t", 0, Fn(&Op1770)},
      {1771, "BB", 1, Fn(&Op1771Start), Fn(&Op1771)},
      {1772, "B", 1, Fn(&Op1772)},
      {1773, "", 0, Fn(&Op1773)},
      {1775, "BB", 0, Fn(&Op1775)},
      {1776, "", 0, Fn(&Op1776)},
      {1778, "BBfB", 0, Fn(&Op1778)},
      {1779, "ff", 0, Fn(&Op1779)},
      {1780, "BfBB", 0, Fn(&Op1780)},
      {1781, "BfBB", 0, Fn(&Op1781)},
      {1782, "BfBB", 0, Fn(&Op1782)},
      {1783, "f", 0, Fn(&Op1783)},
      {1784, "f", 0, Fn(&Op1784)},
      {1785, "f", 0, Fn(&Op1785)},
      {1786, "f", 0, Fn(&Op1786)},
      {1787, "f", 0, Fn(&Op1787)},
      {1788, "Bf", 1, Fn(&Op1788)},
      {1789, "BBfff", 0, Fn(&Op1789)},
      {1790, "BH", 0, Fn(&Op1790)},
      {1791, "ffffw", 0, Fn(&OpLookColour<0>)},
      {1792, "ffffw", 0, Fn(&OpLookColour<1>)},
      {1793, "f", 0, Fn(&OpLookFloat<2>)},
      {1794, "f", 0, Fn(&OpLookFloat<3>)},
      {1795, "f", 0, Fn(&OpLookFloat<4>)},
      {1796, "f", 0, Fn(&OpLookFloat<5>)},
      {1797, "f", 0, Fn(&OpLookFloat<6>)},
      {1798, "f", 0, Fn(&OpLookFloat<7>)},
      {1799, "f", 0, Fn(&OpLookFloat<8>)},
      {1800, "ffffw", 0, Fn(&OpLookColour<9>)},
      {1801, "f", 0, Fn(&OpLookFloat<10>)},
      {1802, "f", 0, Fn(&OpLookFloat<11>)},
      {1803, "f", 0, Fn(&OpLookFloat<12>)},
      {1804, "f", 0, Fn(&OpLookFloat<13>)},
      {1805, "f", 0, Fn(&OpLookFloat<14>)},
      {1806, "ffffw", 0, Fn(&OpLookColour<15>)},
      {1807, "ffffw", 0, Fn(&OpLookColour<16>)},
      {1808, "f", 0, Fn(&OpLookFloat<17>)},
      {1809, "f", 0, Fn(&OpLookFloat<18>)},
      {1810, "f", 0, Fn(&OpLookFloat<19>)},
      {1811, "f", 0, Fn(&OpLookFloat<20>)},
      {1812, "f", 0, Fn(&OpLookFloat<21>)},
      {1813, "f", 0, Fn(&OpLookFloat<22>)},
      {1814, "f", 0, Fn(&OpLookFloat<23>)},
      {1815, "f", 0, Fn(&OpLookFloat<24>)},
      {1816, "f", 0, Fn(&OpLookFloat<25>)},
      {1817, "f", 0, Fn(&OpLookFloat<26>)},
      {1818, "f", 0, Fn(&OpLookFloat<27>)},
      {1819, "f", 0, Fn(&OpLookFloat<28>)},
      {1820, "f", 0, Fn(&OpLookFloat<29>)},
      {1821, "f", 0, Fn(&OpLookFloat<30>)},
      {1822, "ffffw", 0, Fn(&OpLookColour<31>)},
      {1823, "ffffw", 0, Fn(&OpLookColour<32>)},
      {1824, "f", 0, Fn(&OpLookFloat<33>)},
      {1825, "f", 0, Fn(&OpLookFloat<34>)},
      {1826, "f", 0, Fn(&OpLookFloat<35>)},
      {1827, "f", 0, Fn(&OpLookFloat<36>)},
      {1828, "f", 0, Fn(&OpLookFloat<37>)},
      {1829, "f", 0, Fn(&OpLookFloat<38>)},
      {1830, "f", 0, Fn(&OpLookFloat<39>)},
      {1833, "f", 0, Fn(&OpLookFloat<40>)},
      {1834, "ffffw", 0, Fn(&OpLookColour<41>)},
      {1835, "w", 0, Fn(&Op1835)},
      {1836, "", 0, Fn(&Op1836)},
      {1837, "B", 0, Fn(&Op1837)},
      {1838, "w", 0, Fn(&Op1838)},
      {1839, "wf", 0, Fn(&Op1839)},
      {1840, "B", 0, Fn(&Op1840)},
      {1841, "f", 0, Fn(&OpVignette<0>)},
      {1842, "f", 0, Fn(&OpVignette<1>)},
      {1843, "f", 0, Fn(&OpVignette<2>)},
      {1844, "", 0, Fn(&Op1844)},
  };
  // The count is optional and taken from the array itself, so adding a row needs no other number
  // changed.
  if (count) *count = static_cast<int32_t>(sizeof rows / sizeof rows[0]);
  return rows;
}
