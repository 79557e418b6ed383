/*
 * Builds the whole set of teaser moments once, in fixed storage, and hands them out by index. The
 * tables supply the constructor arguments for scenes, hype animations and cheers; POPULATION's
 * constructor walks them, places each object in the POOL for its class and records its address in
 * one shared list. The functions at the end only read that state, one through the list and two
 * straight from a pool. The pointers they return belong to the population, must not be deleted,
 * and stay valid from this file's static initialisation until exit. A moment's place in the list
 * is the index callers use, so changing the build order changes those indices.
 */
#include "presentation/teaser/teaser_instances.h"

#include <new>

#include "presentation/teaser/teaser_anims.h"
#include "presentation/teaser/teaser_exterior.h"
#include "presentation/teaser/teaser_moments.h"

namespace teaser_instances_local {

// A number may stand more than once: 29 appears twice here and both entries count, so ROLES passes
// a count of 6. The role lists have no end mark; their length travels beside the pointer.
constexpr int32_t kBusRoles[] = {1, 15, 29, 29, 24, 25};
// The same numbers as the bus list without 15, in another order, which gives a count of 5.
constexpr int32_t kCarsRoles[] = {1, 29, 24, 25, 29};
constexpr int32_t kWalkRoles[] = {1, 15, 24, 29, 29};
// Ten entries: one 1, four 15s and five 16s. Repeats are how a list asks for several of the same
// role.
constexpr int32_t kHuddleRoles[] = {1, 15, 15, 15, 15, 16, 16, 16, 16, 16};
// Also ten entries, but 24 and 25 take the place of one 15 and one 16 of the huddle list.
constexpr int32_t kLockerRoles[] = {1, 24, 25, 15, 15, 15, 16, 16, 16, 16};
constexpr int32_t kStarRoles[] = {1, 15};

// Unlike the role lists, these travel as a bare pointer with no length, so the closing 0 is the
// only end mark and 0 can't be a subject itself. What a list means depends on the row's subject
// kind: this one is used both by kind 2 rows, which take the team of the first listed, and by kind
// 1 rows, which take the list as such.
constexpr int32_t kList242[] = {242, 0};
constexpr int32_t kList242And243[] = {242, 243, 0};
// Shared by two groups of hype rows: four multi-actor ones near the top of the table and eleven
// single ones further down. A change here reaches both groups.
constexpr int32_t kList242And245[] = {242, 245, 0};
// Used by a single hype row, the last one of category 1.
constexpr int32_t kList242And245And246[] = {242, 245, 246, 0};
// Used by the category 2 rows. Their times need not start near zero: one row runs from 55.6 to
// 57.5, so these rows take a short piece out of an animation rather than its beginning.
constexpr int32_t kList1224[] = {1224, 0};
// Used by the category 4 rows, which are also the only hype rows with an availability test. Ten of
// them ask for actor kind two and eight for kind one; a new row for this list needs the test that
// matches its animation.
constexpr int32_t kList1214[] = {1214, 0};

}  // namespace teaser_instances_local

namespace TIL = teaser_instances_local;

// Expands to two initialisers, the list's address and its number of entries, so a table row can't
// disagree with its list when a role is added or removed. For kBusRoles that is the pointer and 24
// / 4 = 6. The argument must be the name of an array in the local namespace: sizeof on a pointer
// would give a wrong count.
#define ROLES(r) TIL::r, static_cast<int32_t>(sizeof TIL::r / sizeof TIL::r[0])
// The rows come in pairs that share the animation, the two values after it and the roles, and
// differ in name hash, camera and time window. The bus pair shows camera 1 from 7.5 to 12.5 and
// camera 3 from 13.0 to 18.0 of the same animation. Windows of a pair may overlap; both hall walk
// rows run from 0.0 to 6.0. The row constant must match the number of rows: with a larger one the
// rest would be zero-filled, and a scene would still be built from each of them.
const TEASER_CAMERA_SCENE_ROW TEASER_CAMERA_SCENE_TABLE[TEASER_CAMERA_SCENE_ROWS] = {
    {0xFFE3776Au, u"AMB_INT_GRG_BUS_01", 4, 0x90867B84u, ROLES(kBusRoles), 1, 7.5f, 12.5f},
    {0x66EA26D0u, u"AMB_INT_GRG_BUS_01", 4, 0x90867B84u, ROLES(kBusRoles), 3, 13.0f, 18.0f},
    {0x1C3AF425u, u"AMB_INT_GRG_CARS_01", 5, 0xE2CB26A8u, ROLES(kCarsRoles), 1, 1.0f, 5.0f},
    {0x8533A59Fu, u"AMB_INT_GRG_CARS_01", 5, 0xE2CB26A8u, ROLES(kCarsRoles), 2, 0.0f, 5.0f},
    {0x607620DCu, u"AMB_INT_HALL_WALK_01", 2, 0x4C525E05u, ROLES(kWalkRoles), 4, 0.0f, 6.0f},
    {0xF97F7166u, u"AMB_INT_HALL_WALK_01", 2, 0x4C525E05u, ROLES(kWalkRoles), 5, 0.0f, 6.0f},
    {0x711E13C5u, u"AMB_INT_HALL_HUDDLE_01", 2, 0x18A0C121u, ROLES(kHuddleRoles), 1, 4.0f, 11.0f},
    {0xE817427Fu, u"AMB_INT_HALL_HUDDLE_01", 2, 0x18A0C121u, ROLES(kHuddleRoles), 2, 0.0f, 12.5f},
    {0x089AA393u, u"AMB_INT_LOCKER_CCH_01", 2, 0xAFBE950Bu, ROLES(kLockerRoles), 6, 0.0f, 16.5f},
    {0x9193F229u, u"AMB_INT_LOCKER_CCH_01", 2, 0xAFBE950Bu, ROLES(kLockerRoles), 7, 4.0f, 14.5f},
    {0xCAB8D196u, u"AMB_INT_LOCKER_STAR_01_100506_GUmPRo_01", 2, 0xA4BD2962u, ROLES(kStarRoles), 9, 0.0f, 10.0f},
    {0x53B1802Cu, u"AMB_INT_LOCKER_STAR_01_100506_GUmPRo_01", 2, 0xA4BD2962u, ROLES(kStarRoles), 12, 3.0f, 13.0f},
};
#undef ROLES

using TIL::kList242;
using TIL::kList242And243;
using TIL::kList242And245;
using TIL::kList242And245And246;
using TIL::kList1224;
using TIL::kList1214;

// Name, category, draw key, multi-actor, animation, t0..t3, subject kind
// (0 a named player, 1 a list, 2 the team of the first listed), list,
// availability test, player, rule values A and C, prop flag.
const TEASER_HYPE_ROW TEASER_HYPE_TABLE[TEASER_HYPE_ROWS] = {
    {0x605283D9u, 1, 3, 1, 0x22706CEDu, {0.0f, 1.0f, 12.0f, 13.0f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xDEC1EA2Au, 1, 3, 1, 0xA21FABC3u, {0.0f, 1.0f, 12.0f, 13.0f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xAB5CD28Bu, 1, 4, 1, 0xE22049CBu, {0.0f, 2.0f, 10.0f, 12.8f}, 1, kList242And245, nullptr, 0x00000000u, 4, 2, 0},
    {0x32558331u, 1, 4, 1, 0x7B291871u, {0.0f, 2.0f, 9.0f, 10.0f}, 1, kList242And245, nullptr, 0x00000000u, 4, 2, 0},
    {0x4552B3A7u, 1, 4, 1, 0x0C2E28E7u, {0.0f, 2.0f, 9.0f, 10.0f}, 1, kList242And245, nullptr, 0x00000000u, 4, 2, 0},
    {0xDB362604u, 1, 4, 1, 0x924ABD44u, {0.0f, 2.0f, 9.0f, 11.0f}, 1, kList242And245, nullptr, 0x00000000u, 4, 2, 0},
    {0x2AD72504u, 1, 5, 1, 0x37641949u, {0.0f, 0.5f, 8.5f, 8.8f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xB3DE74BEu, 1, 5, 1, 0xAE6D48F3u, {0.0f, 0.5f, 8.5f, 8.8f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xC4D94428u, 1, 5, 1, 0xD96A7865u, {0.0f, 0.5f, 10.0f, 10.5f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x5ABDD18Bu, 1, 5, 1, 0x470EEDC6u, {0.0f, 0.5f, 10.0f, 10.5f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x2DBAE11Du, 1, 5, 1, 0x3009DD50u, {0.0f, 0.5f, 8.5f, 8.8f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xB4B3B0A7u, 1, 5, 1, 0xA9008CEAu, {0.0f, 0.5f, 8.5f, 8.8f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x2BB3BB5Au, 1, 6, 1, 0x1021C90Eu, {0.0f, 0.0f, 9.0f, 9.5f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xB2BAEAE0u, 1, 6, 1, 0x56FA5F54u, {0.0f, 0.0f, 9.0f, 9.5f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xC5BDDA76u, 1, 6, 1, 0xFC101DF7u, {0.0f, 0.0f, 7.8f, 7.8f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x5BD94FD5u, 1, 6, 1, 0x65194C4Du, {0.0f, 0.0f, 7.8f, 7.8f}, 2, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xE3EB56B6u, 1, 0, 0, 0xADC4C52Du, {12.0f, 13.9f, 14.1f, 16.0f}, 0, nullptr, nullptr, 0xB2DF7BF4u, 5, 0, 1},
    {0xE7B3E8E7u, 1, 0, 0, 0x3AAEE655u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0xC5D84B62u, 1, 0, 0},
    {0x1E1F7D82u, 1, 0, 0, 0x4DA9D6C3u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x5CD11AD8u, 2, 0, 0},
    {0x1D838EECu, 1, 0, 0, 0xD4A08779u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0x2BD62A4Eu, 3, 0, 0},
    {0xA5DA3541u, 1, 0, 0, 0xA3A7B7EFu, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xB5B2BFEDu, 4, 0, 0},
    {0x2C2625FFu, 1, 0, 0, 0x3DC3224Cu, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0xC2B58F7Bu, 5, 0, 0},
    {0x55750E4Fu, 1, 0, 0, 0x4AC412DAu, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x5BBCDEC1u, 6, 0, 0},
    {0x5ADD888Du, 1, 0, 0, 0xD3CD4360u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x2CBBEE57u, 7, 0, 0},
    {0xAECA4AC5u, 1, 0, 0, 0xA4CA73F6u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xBC04F3C6u, 8, 0, 0},
    {0xCF628176u, 1, 0, 0, 0x34756E67u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xCB03C350u, 9, 0, 0},
    {0x8621EDE1u, 1, 0, 0, 0x43725EF1u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0xABC44AB5u, 0, 0, 0},
    {0x06D4FDA8u, 1, 0, 0, 0x23B5D714u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0xDCC37A23u, 1, 0, 0},
    {0x80A2CABBu, 1, 0, 0, 0x54B2E782u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x45CA2B99u, 2, 0, 0},
    {0x0E502B63u, 1, 0, 0, 0xCDBBB638u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0x32CD1B0Fu, 3, 0, 0},
    {0x5ECF8F13u, 1, 0, 0, 0xBABC86AEu, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xACA98EACu, 4, 0, 0},
    {0x9904E223u, 1, 0, 0, 0x24D8130Du, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0xDBAEBE3Au, 5, 0, 0},
    {0x3AA19EA3u, 1, 0, 0, 0xCAD67221u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x42A7EF80u, 6, 0, 0},
    {0xDAC31EB1u, 1, 0, 0, 0xBDD142B7u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x35A0DF16u, 7, 0, 0},
    {0x22E28736u, 1, 0, 0, 0x2D6E5F26u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xA51FC287u, 8, 0, 0},
    {0x52CF3D4Eu, 1, 0, 0, 0x5A696FB0u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xD218F211u, 9, 0, 0},
    {0xD76EDBCFu, 1, 0, 0, 0x089884D7u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0x80E91976u, 0, 0, 0},
    {0x1DBD6361u, 1, 0, 0, 0x7F9FB441u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0xF7EE29E0u, 1, 0, 0},
    {0x24DA3C01u, 1, 0, 0, 0xE696E5FBu, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x6EE7785Au, 2, 0, 0},
    {0xA3993595u, 1, 0, 0, 0x9191D56Du, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0x19E048CCu, 3, 0, 0},
    {0xA6945B0Cu, 1, 0, 0, 0x0FF540CEu, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xB2DF7BF4u, 4, 0, 0},
    {0x74982404u, 1, 0, 0, 0x78F27058u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0xC5D84B62u, 5, 0, 0},
    {0xC11DFF7Eu, 1, 0, 0, 0xE1FB21E2u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x5CD11AD8u, 6, 0, 0},
    {0x05182F78u, 1, 0, 0, 0x96FC1174u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x2BD62A4Eu, 7, 0, 0},
    {0x9E6CC667u, 1, 0, 0, 0x06430CE5u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xB5B2BFEDu, 8, 0, 0},
    {0x41D8BFFDu, 1, 0, 0, 0x71443C73u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xC2B58F7Bu, 9, 0, 0},
    {0x7FF79BEDu, 1, 0, 0, 0x1183B596u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0x5BBCDEC1u, 0, 0, 0},
    {0x19E4D093u, 1, 0, 0, 0x66848500u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x2CBBEE57u, 1, 0, 0},
    {0x92F1681Du, 1, 0, 0, 0xFF8DD4BAu, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0xBC04F3C6u, 2, 0, 0},
    {0x0BF839A7u, 1, 0, 0, 0x888AE42Cu, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xCB03C350u, 3, 0, 0},
    {0xDCB99A96u, 1, 0, 0, 0x16EE718Fu, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xABC44AB5u, 4, 0, 0},
    {0xCEBC9E51u, 1, 0, 0, 0x61E94119u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0xDCC37A23u, 5, 0, 0},
    {0x2A2B573Du, 1, 0, 0, 0xF8E010A3u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x45CA2B99u, 6, 0, 0},
    {0x4B998B2Fu, 1, 0, 0, 0x8FE72035u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x32CD1B0Fu, 7, 0, 0},
    {0x4ED9EF68u, 1, 0, 0, 0x1F583DA4u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xACA98EACu, 8, 0, 0},
    {0xD7D0BED2u, 1, 0, 0, 0x685F0D32u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xDBAEBE3Au, 9, 0, 0},
    {0xDFD6F972u, 1, 0, 0, 0x5EC22351u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0x42A7EF80u, 0, 0, 0},
    {0x79A142A7u, 1, 0, 0, 0x29C513C7u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x35A0DF16u, 1, 0, 0},
    {0x06304327u, 1, 0, 0, 0xB0CC427Du, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0xA51FC287u, 2, 0, 0},
    {0xB9C74C95u, 1, 0, 0, 0xC7CB72EBu, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xD218F211u, 3, 0, 0},
    {0x3ABAB361u, 1, 0, 0, 0x59AFE748u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0x80E91976u, 4, 0, 0},
    {0x2761E660u, 1, 0, 0, 0x2EA8D7DEu, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0xF7EE29E0u, 5, 0, 0},
    {0x1F8A21C0u, 1, 0, 0, 0xB7A18664u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x6EE7785Au, 6, 0, 0},
    {0x5E59760Eu, 1, 0, 0, 0xC0A6B6F2u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0x19E048CCu, 7, 0, 0},
    {0x0ABEC892u, 1, 0, 0, 0x5019AB63u, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xB2DF7BF4u, 8, 0, 0},
    {0x06C60A55u, 1, 0, 0, 0x271E9BF5u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0xC5D84B62u, 9, 0, 0},
    {0x9FCF5BEFu, 1, 0, 0, 0x47D91210u, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0x5CD11AD8u, 0, 0, 0},
    {0x7C9EAA73u, 1, 0, 0, 0x30DE2286u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0x2BD62A4Eu, 1, 0, 0},
    {0x454B4D81u, 1, 0, 0, 0xA9D7733Cu, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0xB5B2BFEDu, 2, 0, 0},
    {0x3B440C7Cu, 1, 0, 0, 0xDED043AAu, {0.0f, 0.5f, 4.0f, 5.0f}, 0, nullptr, nullptr, 0xC2B58F7Bu, 3, 0, 0},
    {0x41741421u, 1, 0, 0, 0x40B4D609u, {0.0f, 0.5f, 4.5f, 5.5f}, 0, nullptr, nullptr, 0x5BBCDEC1u, 4, 0, 0},
    {0x14871BF9u, 1, 0, 0, 0x37B3E69Fu, {0.0f, 0.5f, 2.5f, 3.5f}, 0, nullptr, nullptr, 0x2CBBEE57u, 5, 0, 0},
    {0x556EA080u, 1, 0, 0, 0xAEBAB725u, {0.0f, 0.5f, 3.0f, 4.0f}, 0, nullptr, nullptr, 0xBC04F3C6u, 6, 0, 0},
    {0x8566C651u, 1, 0, 0, 0xD9BD87B3u, {0.0f, 0.5f, 3.5f, 4.5f}, 0, nullptr, nullptr, 0xCB03C350u, 7, 0, 0},
    {0x03D452A4u, 1, 0, 1, 0x8C9C32AFu, {0.0f, 1.0f, 6.0f, 7.5f}, 0, nullptr, nullptr, 0x42A7EF80u, 0, 0, 0},
    {0xED552C43u, 1, 0, 1, 0xFB9B0239u, {0.0f, 1.0f, 7.0f, 8.5f}, 0, nullptr, nullptr, 0x35A0DF16u, 1, 0, 0},
    {0xD0186C41u, 1, 0, 1, 0x6B241FA8u, {0.0f, 1.0f, 8.0f, 9.5f}, 0, nullptr, nullptr, 0xA51FC287u, 2, 0, 0},
    {0x70E7BC52u, 1, 0, 1, 0x1C232F3Eu, {0.0f, 1.0f, 9.0f, 10.5f}, 0, nullptr, nullptr, 0xD218F211u, 3, 0, 0},
    {0xA0ECA5F6u, 1, 0, 1, 0x4ED2C459u, {0.0f, 1.0f, 6.0f, 7.5f}, 0, nullptr, nullptr, 0x80E91976u, 4, 0, 0},
    {0x23B990ABu, 1, 0, 1, 0x39D5F4CFu, {0.0f, 1.0f, 7.0f, 8.5f}, 0, nullptr, nullptr, 0xF7EE29E0u, 5, 0, 0},
    {0xBAB0C111u, 1, 0, 1, 0xA0DCA575u, {0.0f, 1.0f, 8.0f, 9.5f}, 0, nullptr, nullptr, 0x6EE7785Au, 6, 0, 0},
    {0x3AC12582u, 1, 0, 1, 0xD7DB95E3u, {0.0f, 1.0f, 9.0f, 10.5f}, 0, nullptr, nullptr, 0x19E048CCu, 7, 0, 0},
    {0xA3C87438u, 1, 0, 1, 0x49BF0040u, {0.0f, 1.0f, 6.0f, 7.5f}, 0, nullptr, nullptr, 0xB2DF7BF4u, 8, 0, 0},
    {0xD4CF44AEu, 1, 0, 1, 0x3EB830D6u, {0.0f, 1.0f, 7.0f, 8.5f}, 0, nullptr, nullptr, 0xC5D84B62u, 9, 0, 0},
    {0xA61792D4u, 1, 0, 1, 0xA7B1616Cu, {0.0f, 1.0f, 8.0f, 9.5f}, 0, nullptr, nullptr, 0x5CD11AD8u, 0, 0, 0},
    {0xF1E544F2u, 1, 0, 1, 0xD0B651FAu, {0.0f, 1.0f, 9.0f, 10.5f}, 0, nullptr, nullptr, 0x2BD62A4Eu, 1, 0, 0},
    {0x422962AFu, 1, 0, 0, 0x49029A22u, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 0, 0, 0},
    {0xB5A15510u, 1, 0, 0, 0x3E05AAB4u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 1, 0, 0},
    {0x2393C0B3u, 1, 0, 0, 0x6CF441D3u, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 2, 0, 0},
    {0x6E3ADD09u, 1, 0, 0, 0x1BF37145u, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 3, 0, 0},
    {0x5EE89AE2u, 1, 0, 0, 0x82FA20FFu, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 4, 0, 0},
    {0x6FDB0BC4u, 1, 0, 0, 0xF5FD1069u, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x687D03F1u, 1, 0, 0, 0x6B9985CAu, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 6, 0, 0},
    {0x176E2745u, 1, 0, 0, 0x1C9EB55Cu, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 7, 0, 0},
    {0x8E6776FFu, 1, 0, 0, 0x8597E4E6u, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 8, 0, 0},
    {0xF9604669u, 1, 0, 0, 0xF290D470u, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 9, 0, 0},
    {0x6704D3CAu, 1, 0, 0, 0x622FC9E1u, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 0, 0, 0},
    {0x1003E35Cu, 1, 0, 0, 0x1528F977u, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 1, 0, 0},
    {0x2C263205u, 1, 0, 0, 0x75EF7092u, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 2, 0, 0},
    {0xB52F63BFu, 1, 0, 0, 0x02E84004u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 3, 0, 0},
    {0xCB81EC39u, 1, 0, 0, 0x9BE111BEu, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 4, 0, 0},
    {0x5288BD83u, 1, 0, 0, 0xECE62128u, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x07896F75u, 1, 0, 0, 0x7282B48Bu, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 6, 0, 0},
    {0x9E803ECFu, 1, 0, 0, 0x0585841Du, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 7, 0, 0},
    {0xE9870E59u, 1, 0, 0, 0x9C8CD5A7u, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 8, 0, 0},
    {0xB0A98A36u, 1, 0, 0, 0xEB8BE531u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 9, 0, 0},
    {0x015F684Du, 1, 0, 0, 0x7B34F8A0u, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 0, 0, 0},
    {0x0A95711Eu, 1, 0, 0, 0x0C33C836u, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 1, 0, 0},
    {0xC2FBAE4Fu, 1, 0, 0, 0xF2776C5Du, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 2, 0, 0},
    {0xB123A8B3u, 1, 0, 0, 0x85705CCBu, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 3, 0, 0},
    {0x14F3531Cu, 1, 0, 0, 0x1C790D71u, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 4, 0, 0},
    {0x8DFA02A6u, 1, 0, 0, 0x6B7E3DE7u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0xFAFD3230u, 1, 0, 0, 0xF51AA844u, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 6, 0, 0},
    {0x6499A793u, 1, 0, 0, 0x821D98D2u, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 7, 0, 0},
    {0xF41800A6u, 1, 0, 0, 0x1B14C968u, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 8, 0, 0},
    {0x87BA202Eu, 1, 0, 0, 0x6C13F9FEu, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 9, 0, 0},
    {0x4CEE0BD9u, 1, 0, 0, 0xFCACE46Fu, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 0, 0, 0},
    {0x556BC8CCu, 1, 0, 0, 0x8BABD4F9u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 1, 0, 0},
    {0xE2A05CD9u, 1, 0, 0, 0xEB6C5D1Cu, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 2, 0, 0},
    {0xC3BBE463u, 1, 0, 0, 0x9C6B6D8Au, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 3, 0, 0},
    {0x5B60D376u, 1, 0, 0, 0x05623C30u, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 4, 0, 0},
    {0xBEB7DCC5u, 1, 0, 0, 0x72650CA6u, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 5, 0, 0},
    {0x27BE8D7Fu, 1, 0, 0, 0xEC019905u, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 6, 0, 0},
    {0xADD3A1BDu, 1, 0, 0, 0x9B06A993u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 7, 0, 0},
    {0x8C74D671u, 1, 0, 0, 0x020FF829u, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 8, 0, 0},
    {0x157D87CBu, 1, 0, 0, 0x7508C8BFu, {0.0f, 0.5f, 3.5f, 4.5f}, 1, kList242, nullptr, 0x00000000u, 9, 0, 0},
    {0x627AB75Du, 1, 0, 0, 0xE5B7D52Eu, {0.0f, 0.5f, 4.0f, 5.0f}, 1, kList242, nullptr, 0x00000000u, 0, 0, 0},
    {0xD1B3D6C0u, 1, 0, 0, 0x92B0E5B8u, {0.0f, 0.5f, 4.5f, 5.5f}, 1, kList242, nullptr, 0x00000000u, 1, 0, 0},
    {0xDB6308FCu, 1, 0, 0, 0x3B6C8C62u, {0.0f, 0.5f, 2.0f, 3.0f}, 1, kList242, nullptr, 0x00000000u, 2, 0, 0},
    {0x8C868258u, 1, 0, 0, 0x4C6BBCF4u, {0.0f, 0.5f, 2.5f, 3.5f}, 1, kList242, nullptr, 0x00000000u, 3, 0, 0},
    {0x158FD3E2u, 1, 0, 0, 0xD562ED4Eu, {0.0f, 0.5f, 3.0f, 4.0f}, 1, kList242, nullptr, 0x00000000u, 4, 0, 0},
    {0x6C994FE5u, 1, 0, 1, 0x40094C6Bu, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And243, nullptr, 0x00000000u, 0, 0, 0},
    {0x0417AC2Du, 1, 0, 1, 0x370E7CFDu, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And243, nullptr, 0x00000000u, 1, 0, 0},
    {0x8AB86779u, 1, 0, 1, 0x57C9F518u, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And243, nullptr, 0x00000000u, 2, 0, 0},
    {0x31041A2Cu, 1, 0, 1, 0x20CEC58Eu, {0.0f, 1.0f, 8.0f, 9.5f}, 1, kList242And243, nullptr, 0x00000000u, 3, 0, 0},
    {0xA80D4B96u, 1, 0, 1, 0xB9C79434u, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And243, nullptr, 0x00000000u, 4, 0, 0},
    {0xDF0A7B00u, 1, 0, 1, 0xCEC0A4A2u, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And243, nullptr, 0x00000000u, 5, 0, 0},
    {0x416EEEA3u, 1, 0, 1, 0x50A43101u, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And243, nullptr, 0x00000000u, 6, 0, 0},
    {0xC88AEBAAu, 1, 0, 1, 0x27A30197u, {0.0f, 1.0f, 8.0f, 9.5f}, 1, kList242And243, nullptr, 0x00000000u, 7, 0, 0},
    {0x5183BA10u, 1, 0, 1, 0xBEAA502Du, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And243, nullptr, 0x00000000u, 8, 0, 0},
    {0x26848A86u, 1, 0, 1, 0xC9AD60BBu, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And243, nullptr, 0x00000000u, 9, 0, 0},
    {0xB8E01F25u, 1, 0, 1, 0x59127D2Au, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And243, nullptr, 0x00000000u, 0, 0, 0},
    {0xCFE72FB3u, 1, 0, 1, 0x2E154DBCu, {0.0f, 1.0f, 8.0f, 9.5f}, 1, kList242And243, nullptr, 0x00000000u, 1, 0, 0},
    {0x56EE7E09u, 1, 0, 1, 0x188863DFu, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And243, nullptr, 0x00000000u, 2, 0, 0},
    {0x8DC8B63Au, 1, 0, 1, 0x6F8F5349u, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And243, nullptr, 0x00000000u, 3, 0, 0},
    {0xDCCD159Fu, 1, 0, 1, 0xF68602F3u, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And243, nullptr, 0x00000000u, 4, 0, 0},
    {0xD3C4E746u, 1, 0, 1, 0x81813265u, {0.0f, 1.0f, 8.0f, 9.5f}, 1, kList242And243, nullptr, 0x00000000u, 5, 0, 0},
    {0xEEC7A079u, 1, 0, 1, 0x1FE5A7C6u, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And243, nullptr, 0x00000000u, 6, 0, 0},
    {0x77CEF1C3u, 1, 0, 1, 0x68E29750u, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And245, nullptr, 0x00000000u, 0, 0, 0},
    {0xC3C5F0ECu, 1, 0, 1, 0xF1EBC6EAu, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And245, nullptr, 0x00000000u, 1, 2, 0},
    {0x5ACCA156u, 1, 0, 1, 0x86ECF67Cu, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And245, nullptr, 0x00000000u, 2, 0, 0},
    {0xF406A3D5u, 1, 0, 1, 0x1653EBEDu, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And245, nullptr, 0x00000000u, 3, 2, 0},
    {0xF874B835u, 1, 0, 1, 0x6154DB7Bu, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And245, nullptr, 0x00000000u, 4, 0, 0},
    {0x617DE98Fu, 1, 0, 1, 0x0193529Eu, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And245, nullptr, 0x00000000u, 5, 2, 0},
    {0x5E7C25D6u, 1, 0, 1, 0x76946208u, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And245, nullptr, 0x00000000u, 6, 0, 0},
    {0x62CAA4A1u, 1, 0, 1, 0xEF9D33B2u, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And245, nullptr, 0x00000000u, 7, 2, 0},
    {0xFBC3F51Bu, 1, 0, 1, 0x989A0324u, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And245, nullptr, 0x00000000u, 8, 0, 0},
    {0x8CC4C58Du, 1, 0, 1, 0x06FE9687u, {0.0f, 1.0f, 5.0f, 6.5f}, 1, kList242And245, nullptr, 0x00000000u, 9, 2, 0},
    {0x12A0502Eu, 1, 0, 1, 0x71F9A611u, {0.0f, 1.0f, 6.0f, 7.5f}, 1, kList242And245, nullptr, 0x00000000u, 0, 0, 0},
    {0xAA292520u, 1, 0, 1, 0xE8F0F7ABu, {0.0f, 1.0f, 7.0f, 8.5f}, 1, kList242And245And246, nullptr, 0x00000000u, 3, 0, 0},
    {0xAE9D803Eu, 2, 0, 0, 0xA265DDD8u, {5.2f, 5.2f, 5.9f, 6.2f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0x3794D184u, 2, 0, 0, 0x3C01487Bu, {55.6f, 56.5f, 56.7f, 57.5f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0x4093E112u, 2, 0, 0, 0x4B0678EDu, {12.0f, 12.5f, 13.1f, 13.6f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0xDEF774B1u, 2, 0, 0, 0xD20F2957u, {3.0f, 3.4f, 4.4f, 5.0f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0xA9F04427u, 2, 0, 0, 0xA265DDD8u, {20.0f, 21.0f, 21.5f, 22.0f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0x01EB9E98u, 2, 0, 0, 0x3C01487Bu, {8.0f, 8.5f, 9.5f, 10.0f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0x98E2CF22u, 2, 0, 0, 0x4B0678EDu, {30.0f, 30.5f, 31.2f, 32.0f}, 1, kList1224, nullptr, 0x00000000u, 0, 0, 0},
    {0x05E9EC1Fu, 4, 0, 0, 0xA50819C1u, {3.0f, 4.0f, 4.3f, 5.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x662AE66Bu, 4, 0, 0, 0xA50819C1u, {6.0f, 7.0f, 7.2f, 8.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0xFF23B7D1u, 4, 0, 0, 0x35B70450u, {3.0f, 4.0f, 4.3f, 5.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x88248747u, 4, 0, 0, 0x35B70450u, {6.0f, 7.0f, 7.2f, 8.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x164012E4u, 4, 0, 0, 0x42B034C6u, {1.0f, 1.5f, 3.0f, 3.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x61472272u, 4, 0, 0, 0x2277BD23u, {1.0f, 1.5f, 3.0f, 3.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0xF84E73C8u, 4, 0, 0, 0x55708DB5u, {1.0f, 1.5f, 3.0f, 3.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x8F49435Eu, 4, 0, 0, 0xCC79DC0Fu, {1.0f, 1.5f, 3.0f, 3.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x5F025009u, 4, 0, 0, 0xBB7EEC99u, {1.0f, 1.5f, 3.0f, 3.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0xC60B01B3u, 4, 0, 0, 0x251A793Au, {1.0f, 1.5f, 3.0f, 3.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindTwo, 0x00000000u, 0, 0, 0},
    {0x2A3DDFC6u, 4, 0, 0, 0x521D49ACu, {3.0f, 4.0f, 4.3f, 5.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0xB3348E7Cu, 4, 0, 0, 0x521D49ACu, {6.0f, 7.0f, 7.2f, 8.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0xC433BEEAu, 4, 0, 0, 0xCB141816u, {3.0f, 4.0f, 4.3f, 5.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0x5A572B49u, 4, 0, 0, 0xCB141816u, {6.0f, 7.0f, 7.2f, 8.0f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0x2D501BDFu, 4, 0, 0, 0xBC132880u, {2.0f, 2.5f, 4.0f, 4.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0x5FF4F972u, 4, 0, 0, 0xBC132880u, {2.0f, 2.5f, 4.0f, 4.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0xC6FDA8C8u, 4, 0, 0, 0x2CAC3511u, {2.0f, 2.5f, 4.0f, 4.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
    {0xB1FA985Eu, 4, 0, 0, 0x2CAC3511u, {2.0f, 2.5f, 4.0f, 4.5f}, 1, kList1214, &Presentation_IsHomeArenaActorKindOne, 0x00000000u, 0, 0, 0},
};

// A cheer row holds just the name hash and the category; the draw key is the same for all of them
// and is given where they are built. Four of the seven share category 6, so the category alone
// doesn't identify a cheer.
const TEASER_CHEER_ROW TEASER_CHEER_TABLE[TEASER_CHEER_ROWS] = {
    {0x23CF8226u, 4}, {0x8750FDC8u, 2}, {0x033B5F27u, 5}, {0x067DD1E9u, 6},
    {0x6C2E34EBu, 6}, {0xD683D0FEu, 6}, {0xD2198B03u, 6},
};

namespace teaser_instances_local {

// Fixed room for up to N objects of one class, built one by one at run time. Raw bytes are used
// because an array of T would need a default constructor and would construct all its elements at
// once. Objects never move, so their addresses can be kept elsewhere. The pool has no destructor
// of its own: its owner must call Destroy, or the objects' destructors don't run.
template <typename T, int32_t N>
struct POOL {
  // One row of bytes for each object. Aligning the whole array is enough for every row, because
  // sizeof(T) is a multiple of T's alignment.
  alignas(T) unsigned char bytes[N][sizeof(T)];
  // Number of live objects, and at the same time the next free slot. Slots 0 to built - 1 hold
  // objects; the bytes above them hold none and must not be read as T.
  int32_t built = 0;
  // Constructs the next object from the given arguments and returns its address, which is never
  // null. It doesn't compare built with N, so N must cover every call the owner makes.
  template <typename... A>
  T* Build(A&&... a) {
    // Placement new constructs in the pool's own bytes and allocates nothing. The cast to A&& does
    // what std::forward does: it passes each argument on as the lvalue or rvalue it came as.
    return new (bytes[built++]) T(static_cast<A&&>(a)...);
  }
  // Gives null for a negative index or one not built yet, so callers can probe without knowing the
  // count. With two objects built, 0 and 1 give objects and 2 gives null. std::launder is needed
  // because the pointer is made from the byte array and not from the one that placement new
  // returned.
  T* At(int32_t i) { return i >= 0 && i < built ? std::launder(reinterpret_cast<T*>(bytes[i])) : nullptr; }
  // Ends the objects' lives from the last built to the first and leaves the pool empty, so a
  // second call does nothing.
  void Destroy() {
    // The count drops only after the destructor has run. At accepts an index only below built, so
    // lowering the count first would make it return null for the very object to be destroyed.
    for (; built > 0; --built) At(built - 1)->~T();
  }
};

// Built in the list's order by one initialiser, destroyed in reverse at exit.
struct POPULATION {
  // The size of each pool must equal the number of Build calls made on it in the constructor
  // below; a further moment of a class needs a larger pool as well as its own Build call.
  POOL<ANTHEMS, 1> anthems;
  // Sized by the constant that also sizes the scene table, so the loop over the table fills the
  // pool exactly. The hype and cheer pools follow the same rule.
  POOL<CAMERA_SCENE, TEASER_CAMERA_SCENE_ROWS> scenes;
  POOL<DUNK_ANIMATION, 1> dunks;
  POOL<EXTERIOR_IMAGE, 1> exteriors;
  POOL<HYPE_ANIMATION, TEASER_HYPE_ROWS> hypes;
  POOL<INTRO_CHEERS, TEASER_CHEER_ROWS> cheers;
  POOL<JUMPER_ANIMATION, 1> jumpers;
  POOL<MOVIE_CLIP, 2> movies;
  POOL<RING_CEREMONY, 1> rings;
  // The moments of all classes as base pointers, in build order and without gaps. It owns nothing:
  // the pointers lead into the pools above, so a copied POPULATION would still point into the one
  // it was copied from. TEASER_INSTANCE_COUNT must be at least 7 plus the scene, hype and cheer
  // row counts, the 7 being one each of anthems, dunk, exterior, jumper and rings and two movies.
  TEASER_MOMENT* order[TEASER_INSTANCE_COUNT] = {};
  // Number of entries filled so far; it also limits what Presentation_GetTeaserInstance accepts.
  int32_t count = 0;

  // Appends without a bounds check, relying on the array's size. The pointer that Build returns is
  // converted to the base class here, which lets one list hold all the classes.
  void Add(TEASER_MOMENT* m) { order[count++] = m; }
  // The member initialisers have run before this body starts, so the pools are empty and count is
  // 0 at the first Add. Inserting a moment anywhere but at the end shifts the index of all those
  // after it.
  POPULATION() {
    Add(anthems.Build(0x329DA9D1u, 6, 2));
    // Scenes take the indices from 1 on, in table order. Category 6 and draw key 0 are the same
    // for all of them and so are not part of the table.
    for (const TEASER_CAMERA_SCENE_ROW& r : TEASER_CAMERA_SCENE_TABLE)
      Add(scenes.Build(r.name_hash, 6, 0, r.animation, r.scene_package, r.marker, r.roles, r.role_count, r.camera,
                       r.window_start, r.window_end));
    Add(dunks.Build(0x3A1471D1u, 1, 0));
    // This comes after the anthems, the scenes and the dunk, so its index is
    // TEASER_CAMERA_SCENE_ROWS + 2. The arguments are name, category and draw key; the kind is set
    // by the class.
    Add(exteriors.Build(0x47AB077Cu, 6, 0));
    // Passes every setting from the row, with the subject fields depending on each other: kind 0
    // rows have a player hash and a null list, while kinds 1 and 2 have a list and a zero hash.
    // The four times never decrease within a row but may be equal, as in 0.0, 0.0, 7.8, 7.8. Two
    // rows may share an animation under different names, for example to use the times 3.0 to 5.0
    // and 6.0 to 8.0 of it.
    for (const TEASER_HYPE_ROW& r : TEASER_HYPE_TABLE)
      Add(hypes.Build(r.name_hash, r.category, r.draw_key, r.multi, r.animation_hash, r.t, r.subject_kind, r.subjects,
                      r.availability, r.player_hash, r.rule_a, r.rule_c, r.prop));
    // Only name and category differ between cheers; the draw key is 0 for each.
    for (const TEASER_CHEER_ROW& r : TEASER_CHEER_TABLE) Add(cheers.Build(r.name_hash, r.category, 0));
    Add(jumpers.Build(0x32360179u, 1, 0));
    // MOVIE_CLIP keeps the file pointer without copying the text, so the name has to outlive the
    // clip, as a string literal does. The length is also the longest duration: this clip accepts
    // 0.2 to 5.0 seconds.
    Add(movies.Build(0xAF8C2D53u, 6, 1, u"vornexterior_hd.mov", 5.0f));
    // Must stay the second movie built, because Presentation_GetTeaserMovieClip finds it as index
    // 1. Its length of 4.0 gives a range of 0.2 to 4.0 seconds.
    Add(movies.Build(0x52B120F6u, 6, 1, u"blimp_sd.mov", 4.0f));
    Add(rings.Build(0x51F56C7Cu, 0, 7, u"AMB_INT_RING_CEREMONY"));
  }
  // Needed because the pools hold raw bytes, for which the language runs no destructors. The calls
  // mirror the constructor from bottom to top, and each pool also goes backwards, so the moments
  // end in the exact reverse of their build order. A new pool needs its line here at the mirrored
  // place.
  ~POPULATION() {
    rings.Destroy();
    movies.Destroy();
    jumpers.Destroy();
    cheers.Destroy();
    hypes.Destroy();
    exteriors.Destroy();
    dunks.Destroy();
    scenes.Destroy();
    // Last, as the anthems moment was built first. The list still holds the old addresses after
    // this, so nothing that runs later at exit may use the access functions.
    anthems.Destroy();
  }
};
// The single instance, built during static initialisation. It has to stay below the tables:
// objects in one file are initialised in the order of their definitions, and the constructor reads
// the rows. Between files there is no such order, so initialisers elsewhere must not count on the
// moments being there.
POPULATION population;

}  // namespace teaser_instances_local

// Looks up a moment of any class by its build position. Since the list has no gaps, a caller can
// count up from 0 and stop at the first null.
TEASER_MOMENT* Presentation_GetTeaserInstance(int32_t i) {
  // Compares with the number of moments added and not with the array's size, so an unfilled entry
  // is never reached.
  return i >= 0 && i < TIL::population.count ? TIL::population.order[i] : nullptr;
}
// The index counts movie clips only, not all moments: 0 is the exterior movie, 1 the blimp, and
// anything else gives null. Both clips also stand in the common list, as the same objects.
MOVIE_CLIP* Presentation_GetTeaserMovieClip(int32_t i) { return TIL::population.movies.At(i); }
// Returns the same object that the common list holds, but as its own class, so the caller needs
// neither its index nor a cast.
EXTERIOR_IMAGE* Presentation_GetExteriorImage() { return TIL::population.exteriors.At(0); }
