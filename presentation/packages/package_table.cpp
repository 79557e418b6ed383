/*
 * Holds the constant package rows and the accessors that callers and recipes use to reach them. A
 * caller fetches a row by number, then either reads its mode, scope, minimum and criteria or calls
 * the recipe in its first criterion. The position in the array is the row number, so inserting or
 * removing a row renumbers those after it. The name hash does not identify a row: rows 17 and 18
 * share one and differ in scope, rows 66 and 69 share one and differ in mode. The replaceable
 * recipe entries are the only state here that changes.
 */
#include "presentation/packages/package_table.h"

#include "engine/math/random.h"
#include "presentation/packages/package_recipes.h"

namespace package_table_local {

// Criteria: n or more clips carrying tag t (and u), of kind k (and tag t);
// a closing moment with chance 1; a recipe.
constexpr PACKAGE_CRITERION T(int32_t n, int32_t t) { return {1, nullptr, 0.0f, 0.0f, n, 0, t, 0}; }
// The initialisers are positional, so the values must follow the field order of PACKAGE_CRITERION:
// enabled, recipe, opening chance, closing chance, minimum count, clip kind, tag a, tag b. TT(3,
// 6, 17) in row 38 gives minimum count 3, kind 0 for any kind, and tags 6 and 17.
constexpr PACKAGE_CRITERION TT(int32_t n, int32_t t, int32_t u) { return {1, nullptr, 0.0f, 0.0f, n, 0, t, u}; }
// Kinds and tags are numbered separately, so K and T are not interchangeable: row 35 uses 20 as a
// tag, row 67 uses 20 as a kind. A count of 0, as in K(0, 18), names the kind without demanding a
// clip of it. The count is also separate from the row's minimum clips: row 61 wants one clip with
// tag 3 but has a minimum of 3.
constexpr PACKAGE_CRITERION K(int32_t n, int32_t k) { return {1, nullptr, 0.0f, 0.0f, n, k, 0, 0}; }
// The arguments run count, kind, tag. KT(0, 7, 15) in row 64 means kind 7 carrying tag 15, and
// swapping the last two would still compile.
constexpr PACKAGE_CRITERION KT(int32_t n, int32_t k, int32_t t) { return {1, nullptr, 0.0f, 0.0f, n, k, t, 0}; }
// The count, kind and tags stay 0 because the recipe picks its own clips. It has to be the row's
// first criterion to be used for building, and in the table it is the only one; the other seven
// are zero-filled, thus disabled, and a disabled criterion always holds.
constexpr PACKAGE_CRITERION R(PACKAGE_RECIPE recipe) { return {1, recipe, 0.0f, 0.0f, 0, 0, 0, 0}; }
// The 1.0f sits in the fourth field, the closing chance; one place earlier it would be the opening
// chance. With count, kind and tags all 0 it asks for no clips of its own. Rows that use it list
// it last.
constexpr PACKAGE_CRITERION kClose = {1, nullptr, 0.0f, 1.0f, 0, 0, 0, 0};

// Every entry starts null, so the rows that depend on them answer unavailable until the setter has
// run.
PACKAGE_RECIPE_SERVICES recipe_services = {};

}  // namespace package_table_local
namespace PTL = package_table_local;

// Row: hash, mode, scope, minimum clips, no-repeat 0, store 0, criteria.
const PACKAGE_ROW PACKAGE_TABLE[PACKAGE_ROW_COUNT] = {
    {},
    {0xf4ae9d52u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageRecentClip)}},  // 1
    {0x5d17a15bu, 1, 2, 1, 0, 0, {PTL::R(Presentation_PackageRandomMix)}},  // 2
    {0xaef709acu, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageRandomMix)}},  // 3
    {0x3472bcf6u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageRetease)}},  // 4
    {0x4aa0cb27u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageGameRecap)}},  // 5
    {0x06bb2c96u, 4, 0, 1, 0, 0, {PTL::R(Presentation_PackageTeamRecap)}},  // 6
    {0xb6cf606bu, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageLeaderRecap)}},  // 7
    {0x82562cc4u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageTrailerRecap)}},  // 8
    {0x12cb3e33u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageAwayRecap)}},  // 9
    {0x38763257u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageLongRecap)}},  // 10
    {0xd065ac04u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageDuel)}},  // 11
    {0xc1f9d4bfu, 2, 0, 1, 0, 0, {PTL::R(Presentation_PackagePlayerRecap)}},  // 12
    {0xcc1f196du, 2, 0, 1, 0, 0, {PTL::R(Presentation_PackagePlayerStory)}},  // 13
    {0x7bc16e61u, 1, 0, 2, 0, 0, {PTL::T(2, 3), PTL::T(0, 24), PTL::K(0, 18), PTL::K(0, 19)}},  // 14
    {0xa234f25cu, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageNewestTagged)}},  // 15
    {0xdac82dc5u, 1, 0, 2, 0, 0, {PTL::T(2, 3)}},  // 16
    {0x21ec91a4u, 4, 0, 2, 0, 0, {PTL::T(2, 3), PTL::kClose}},  // 17
    {0x21ec91a4u, 4, 1, 2, 0, 0, {PTL::T(2, 3), PTL::kClose}},  // 18
    {0x2cc48d1du, 2, 0, 3, 0, 0, {PTL::T(4, 3), PTL::kClose}},  // 19
    {0x2cc48d1du, 2, 1, 3, 0, 0, {PTL::T(4, 3), PTL::kClose}},  // 20
    {0x48a3bc01u, 2, 0, 3, 0, 0, {PTL::K(1, 9), PTL::K(0, 10), PTL::kClose}},  // 21
    {0x56166c6du, 2, 0, 3, 0, 0, {PTL::K(0, 8), PTL::kClose}},  // 22
    {0x56166c6du, 2, 1, 3, 0, 0, {PTL::K(0, 8), PTL::kClose}},  // 23
    {0x999a57eeu, 4, 0, 3, 0, 0, {PTL::K(0, 9), PTL::K(0, 10)}},  // 24
    {0x212b6422u, 2, 0, 3, 0, 0, {PTL::K(3, 7), PTL::kClose}},  // 25
    {0xf6aefc2au, 2, 0, 3, 0, 0, {PTL::K(3, 10), PTL::kClose}},  // 26
    {0xf6aefc2au, 2, 1, 3, 0, 0, {PTL::K(3, 10), PTL::kClose}},  // 27
    {0x55ce85b4u, 4, 0, 3, 0, 0, {PTL::K(3, 10)}},  // 28
    {0x55ce85b4u, 4, 1, 3, 0, 0, {PTL::K(3, 10)}},  // 29
    {0xb99bf5e3u, 2, 0, 3, 0, 0, {PTL::T(3, 7)}},  // 30
    {0xb99bf5e3u, 2, 1, 3, 0, 0, {PTL::T(3, 7)}},  // 31
    {0x0a9940bdu, 2, 0, 3, 0, 0, {PTL::T(3, 6), PTL::kClose}},  // 32
    {0x0a9940bdu, 2, 1, 3, 0, 0, {PTL::T(3, 6), PTL::kClose}},  // 33
    {0x237e455fu, 4, 0, 3, 0, 0, {PTL::T(3, 6)}},  // 34
    {0x55f98605u, 4, 0, 3, 0, 0, {PTL::T(3, 20)}},  // 35
    {0xf3c21926u, 2, 0, 3, 0, 0, {PTL::T(3, 20), PTL::kClose}},  // 36
    {0xf3c21926u, 2, 1, 3, 0, 0, {PTL::T(3, 20), PTL::kClose}},  // 37
    {0xab06f6c2u, 2, 0, 3, 0, 0, {PTL::TT(3, 6, 17)}},  // 38
    {0xa06155ddu, 2, 0, 3, 0, 0, {PTL::K(3, 18)}},  // 39
    {0xa06155ddu, 2, 1, 3, 0, 0, {PTL::K(3, 18)}},  // 40
    {0x000e4b05u, 2, 0, 3, 0, 0, {PTL::K(3, 19)}},  // 41
    {0x000e4b05u, 2, 1, 3, 0, 0, {PTL::K(3, 19)}},  // 42
    {0xf967192au, 2, 0, 3, 0, 0, {PTL::K(0, 18), PTL::K(0, 19)}},  // 43
    {0xf44f0593u, 4, 0, 3, 0, 0, {PTL::K(0, 18), PTL::K(0, 19)}},  // 44
    {0xf44f0593u, 4, 1, 3, 0, 0, {PTL::K(0, 18), PTL::K(0, 19)}},  // 45
    {0x57ca535eu, 2, 0, 3, 0, 0, {PTL::T(1, 3), PTL::T(1, 7), PTL::kClose}},  // 46
    {0xa15c3237u, 2, 0, 3, 0, 0, {PTL::T(1, 3), PTL::T(1, 6), PTL::kClose}},  // 47
    {0x59b9b2a6u, 2, 0, 3, 0, 0, {PTL::T(1, 3), PTL::K(1, 18), PTL::kClose}},  // 48
    {0x3f1d8581u, 2, 0, 3, 0, 0, {PTL::T(1, 3), PTL::K(1, 19), PTL::kClose}},  // 49
    {0x88563182u, 2, 0, 3, 0, 0, {PTL::T(3, 4), PTL::kClose}},  // 50
    {0x88563182u, 2, 1, 3, 0, 0, {PTL::T(3, 4), PTL::kClose}},  // 51
    {0x92e8fd6fu, 4, 0, 3, 0, 0, {PTL::T(3, 4)}},  // 52
    {0x92e8fd6fu, 4, 1, 3, 0, 0, {PTL::T(3, 4)}},  // 53
    {0x4713103bu, 2, 0, 3, 0, 0, {PTL::T(3, 9)}},  // 54
    {0xe40531eau, 4, 0, 3, 0, 0, {PTL::T(3, 9)}},  // 55
    {0xe40531eau, 4, 1, 3, 0, 0, {PTL::T(3, 9)}},  // 56
    {0x432c5b7eu, 2, 0, 4, 0, 0, {PTL::T(1, 3), PTL::T(1, 7), PTL::K(1, 18), PTL::K(1, 19), PTL::kClose}},  // 57
    {0x432c5b7eu, 2, 1, 4, 0, 0, {PTL::T(1, 3), PTL::T(1, 7), PTL::K(1, 18), PTL::K(1, 19), PTL::kClose}},  // 58
    {0x7a46eff9u, 2, 0, 1, 0, 0, {PTL::T(0, 3), PTL::K(0, 18), PTL::K(0, 19), PTL::T(0, 6), PTL::kClose}},  // 59
    {0xcb19c262u, 3, 0, 3, 0, 0, {PTL::TT(3, 3, 6)}},  // 60
    {0x4352fef1u, 3, 0, 3, 0, 0, {PTL::T(1, 3)}},  // 61
    {0x406a7172u, 3, 0, 3, 0, 0, {PTL::K(1, 18), PTL::K(1, 19)}},  // 62
    {0xc48a2d83u, 3, 0, 3, 0, 0, {PTL::K(1, 18)}},  // 63
    {0xf1c3c62bu, 4, 0, 3, 0, 0, {PTL::KT(0, 7, 15), PTL::KT(0, 8, 15)}},  // 64
    {0xf1c3c62bu, 4, 1, 3, 0, 0, {PTL::KT(0, 7, 15), PTL::KT(0, 8, 15)}},  // 65
    {0xf791968bu, 2, 0, 3, 0, 0, {PTL::K(1, 20), PTL::K(1, 21)}},  // 66
    {0xb238da66u, 2, 0, 3, 0, 0, {PTL::K(3, 20)}},  // 67
    {0x50d26c60u, 4, 0, 3, 0, 0, {PTL::K(3, 20)}},  // 68
    {0xf791968bu, 4, 0, 3, 0, 0, {PTL::K(2, 21), PTL::K(2, 20)}},  // 69
    {0x2c9eb472u, 1, 0, 1, 0, 0, {PTL::T(1, 24)}},  // 70
    {0x9d36ad4bu, 2, 0, 1, 0, 0, {PTL::R(Presentation_PackageNewestOwnPlay)}},  // 71
    {0xe7e950d8u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageBothTeams)}},  // 72
    {0xb8d9c488u, 2, 0, 1, 0, 0,
     {PTL::T(0, 3), PTL::K(0, 18), PTL::K(0, 19), PTL::T(0, 6), PTL::K(1, 20), PTL::K(1, 21), PTL::kClose}},  // 73
    {0x6905317du, 4, 0, 1, 0, 0, {PTL::T(0, 3), PTL::K(0, 18), PTL::K(0, 19), PTL::T(0, 6)}},  // 74
    {0x1d51ad0bu, 4, 1, 3, 0, 0, {PTL::T(0, 10)}},  // 75
    {0x99dbee57u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageSelectedMoment)}},  // 76
    {0x0a9f600cu, 4, 0, 1, 0, 0, {PTL::R(Presentation_PackagePanelRow)}},  // 77
    {0xafd3ee07u, 4, 0, 1, 0, 0, {PTL::R(Presentation_PackagePanelRow)}},  // 78
    {0x0cf24de4u, 4, 0, 1, 0, 0, {PTL::R(Presentation_PackagePanelRow)}},  // 79
    {0x90edc271u, 4, 0, 1, 0, 0, {PTL::R(Presentation_PackageTeamRun)}},  // 80
    {0x9730b2f9u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageLeaderStory)}},  // 81
    {0xcad64a6fu, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageNewestScore)}},  // 82
    {0x82a1efe1u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackageNewestScoreOrKind20)}},  // 83
    {0xec7d2e60u, 1, 1, 1, 0, 0, {PTL::R(Presentation_PackageLastPlay)}},  // 84
    {0x7251f9d3u, 1, 0, 1, 0, 0, {PTL::R(Presentation_PackagePhotoMontage)}},  // 85
};

// Row 0 is a zero placeholder that lets the index equal the row number. It is refused along with
// negative numbers and 86 or more, so 1 and 85 are the first and last rows answered. Callers must
// test for null. A returned pointer stays valid for the whole run, since the table is constant
// static data.
const PACKAGE_ROW* Presentation_GetPackageRow(int32_t row) {
  return row >= 1 && row < PACKAGE_ROW_COUNT ? &PACKAGE_TABLE[row] : nullptr;
}

// Replaces all four entries at once. To change one, copy the current set from the getter, edit the
// copy and pass it back; a fresh struct with a single entry filled would clear the other three.
void Presentation_SetPackageRecipeServices(const PACKAGE_RECIPE_SERVICES* services) {
  // The struct is copied, so the caller's own may be a local. Null restores the default, with all
  // entries null.
  PTL::recipe_services = services ? *services : PACKAGE_RECIPE_SERVICES{};
}
// The reference is to the live set, so a later call to the setter shows through it. Entries may be
// null and need a test before being called.
const PACKAGE_RECIPE_SERVICES& Presentation_GetPackageRecipeServices() { return PTL::recipe_services; }

// The engine's generator: the packages are presentation and never move the
// game's own sequence.
uint32_t Presentation_PackageDraw() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }
// Uses up one draw of the same sequence as Presentation_PackageDraw, so adding, dropping or
// reordering calls to either changes what later draws return.
float Presentation_PackageRandom() { return Util_RandomBitsToFloat(Presentation_PackageDraw()); }
