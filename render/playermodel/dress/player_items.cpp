/*
 * Decides which accessory items a player wears and binds their textures, effects and colours to
 * the nodes of a scene part. Each item is a static table row whose class supplies two rules:
 * whether it is worn, read from bit fields of the appearance words, and which two colour codes it
 * takes. The rows are gathered once into a list in type order. Updating and binding first hide the
 * item nodes, then walk that list and show the worn items; the order matters because several items
 * share one node.
 */
#include "render/playermodel/dress/player_items.h"

#include "engine/hash/name_hash.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_queries.h"
#include "league/records/teams/team_data.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

namespace player_items_local {

// The accessory words: W160 .. W176 of the row.
struct FIELDS {
  // Copies of appearance words 1 to 5, each packed with several small fields; a FIELDS built
  // before the row changes keeps the old values.
  uint32_t w160, w164, w168, w172, w176;
  // Bits 9 to 11 of the uniform's word4, so 0 to 7; a player without a uniform gets 0, which hides
  // no sleeves.
  int32_t uniform_style;
  explicit FIELDS(const MATCH_PLAYER* p)
      : w160(p->row.appearance[1]), w164(p->row.appearance[2]), w168(p->row.appearance[3]),
        w172(p->row.appearance[4]), w176(p->row.appearance[5]),
        uniform_style(p->uniform ? static_cast<int32_t>(static_cast<const UNIFORMDATA*>(p->uniform)->word4 >> 9 & 7u)
                                 : 0) {}
};

// The n bits of w from bit lo up, unsigned: Bits(0x00080000, 18, 2) shifts down to 2, masks with 3
// and gives 2. n must stay below 32, or the shift that builds the mask is undefined.
constexpr int32_t Bits(uint32_t w, int32_t lo, int32_t n) { return static_cast<int32_t>(w >> lo & ((1u << n) - 1u)); }
// Four bits as two's complement, -8 to 7: a stored 5 stays 5, a stored 15 becomes 15 - 16 = -1. A
// negative value matches no item but is not 0 either, so a negative elbow value still stops the
// arm items that need 0.
constexpr int32_t Signed4(uint32_t w, int32_t lo) {
  const int32_t v = Bits(w, lo, 4);
  return v >= 8 ? v - 16 : v;
}
// Sleeve-block values 2, 3 and 4 block; 0, 1, 5 and the open 6 and 7 do not.
constexpr bool Blocking(int32_t v) { return v >= 2 && v <= 4; }
int32_t SockStyle(const FIELDS& f) { return Bits(f.w168, 12, 4); }
// Styles 7 and 8 put socks 36, 37, 44 and 45 on the nodes of legs 6 and 11, so leg items must give
// way; ankle items and knee values 2 to 4 do too.
bool SockHigh(const FIELDS& f) { return SockStyle(f) == 7 || SockStyle(f) == 8; }
// Styles 5 and 6 rule out the shirts and the arm values 4 and 5; arm values 1, 2, 3 and 6 do not
// look at the style.
bool UniformHidesSleeves(const FIELDS& f) { return f.uniform_style == 5 || f.uniform_style == 6; }

using ITEM = PLAYERITEMS_MATERIAL;

class PLAYERITEMS_SHIRTS_MATERIAL final : public ITEM {
 public:
  using ITEM::ITEM;
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w168, 18, 2);
    c[1] = 1;
  }
  // Arm value 4 or 5 on either side removes every shirt. With s = 3, both arms 0 and no wrist
  // value 7, types 0, 3 and 4 are worn; a wrist value 7 swaps 3 and 4 for 1 and 2; an arm value
  // such as 1 leaves type 0 alone.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t s = Bits(f.w160, 26, 2), left = Bits(f.w164, 10, 3), right = Bits(f.w164, 13, 3);
    if (left == 4 || left == 5 || right == 4 || right == 5 || UniformHidesSleeves(f)) return 0;
    bool r = true;
    // e is 1 while either arm has a value, which keeps types 1 and 2 off; r starts true so that
    // types 3 and 4 are off in that case as well.
    int32_t e = 1;
    if (left == 0 && right == 0) {
      r = Bits(f.w164, 4, 4) == 7 || Bits(f.w164, 16, 4) == 7;
      e = 0;
    }
    if (type == 0) return s != 0;
    if (type <= 2) return (s == 2 || (s == 3 && r)) && e == 0;
    return s == 3 && !r;
  }
};

class PLAYERITEMS_SHORTS_MATERIAL final : public ITEM {
 public:
  using ITEM::ITEM;
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w168, 20, 2);
    c[1] = 1;
  }
  // The two vetoes read the same fields as KNEE, so this item never appears together with knee
  // items 17 to 19 or 22 to 24.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    return Bits(f.w164, 9, 1) && !Blocking(Bits(f.w168, 4, 3)) && !Blocking(Bits(f.w168, 7, 3));
  }
};

// Legs: the left reads W164 26-29, W168 10-11 and W168 4-6; the right
// W168 0-3, 16-17 and 7-9.
class LEG : public ITEM {
 public:
  constexpr LEG(bool right, uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)
      : ITEM(type, m, t, e, s, f), right(right) {}
  // Types 9 and 14 ignore the player's own choice and take codes 2 and 3, the uniform's colours;
  // the others pair his two-bit code with code 1, near black.
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    const uint32_t pair_type = right ? 14 : 9;
    if (type == pair_type) {
      c[0] = 2;
      c[1] = 3;
      return;
    }
    c[0] = Bits(FIELDS(p).w172, right ? 12 : 10, 2);
    c[1] = 1;
  }
  // Besides its own value k, a leg depends on the ankle field c and the knee field i of the same
  // side, so a change to either can make a leg item disappear.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t k = right ? Signed4(f.w168, 0) : Signed4(f.w164, 26);
    const int32_t c = Bits(f.w168, right ? 16 : 10, 2), i = Bits(f.w168, right ? 7 : 4, 3);
    if (SockHigh(f) || Blocking(i)) return 0;
    // Case n stands for leg value n + 1: type 13 gives 13 - 11 = 2 and needs k == 3. Value 3
    // tolerates ankle value 1 but not 2, and value 4 has no further condition.
    switch (type - (right ? 11 : 6)) {
      case 0: return k == 1 && c == 0 && i != 5;
      case 1: return k == 2 && c == 0 && i != 5;
      case 2: return k == 3 && c != 2;
      case 3: return k == 4;
      default: return k == 5 && i != 5;
    }
  }
  // Selects the bit fields and the base type together, so it must agree with type: type 11 with
  // right false would give 11 - 6 = 5 and fall into the last case.
  bool right;
};

class KNEE : public ITEM {
 public:
  constexpr KNEE(bool right, uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)
      : ITEM(type, m, t, e, s, f), right(right) {}
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w176, right ? 17 : 15, 2);
    c[1] = 1;
  }
  // Item n is worn for knee value n + 1, so type 23 gives 23 - 21 = 2 and needs 3. Values 1 and 5
  // are tested first because they stay on with high socks, while 2 to 4 do not.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t j = Bits(f.w168, right ? 7 : 4, 3);
    const int32_t n = static_cast<int32_t>(type) - (right ? 21 : 16);
    if (n == 0) return j == 1;
    if (n == 4) return j == 5;
    return j == n + 1 && !SockHigh(f);
  }
  bool right;
};

class ANKLE : public ITEM {
 public:
  constexpr ANKLE(bool right, uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)
      : ITEM(type, m, t, e, s, f), right(right) {}
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w176, right ? 21 : 19, 2);
    c[1] = 1;
  }
  // Left types 26 and 27 become 1 and 2 by subtracting 25, right types 28 and 29 by subtracting
  // 27; a field of 0 or 3 therefore shows no ankle item.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t d = Bits(f.w168, right ? 16 : 10, 2);
    return d == static_cast<int32_t>(type) - (right ? 27 : 25) && !SockHigh(f);
  }
  bool right;
};

class PLAYERITEMS_SOCK_MATERIAL final : public ITEM {
 public:
  using ITEM::ITEM;
  // Types 37 and 45 take both uniform colours. The others are white, or near black when bit 14 of
  // the uniform's word4 is set or there is no uniform at all.
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    if (type == 37 || type == 45) {
      c[0] = 2;
      c[1] = 3;
      return;
    }
    const auto* uniform = static_cast<const UNIFORMDATA*>(p->uniform);
    c[0] = !uniform || (uniform->word4 & 0x4000u) ? 1 : 0;
    c[1] = 1;
  }
  // The sock style is common to both feet, but each side checks its own leg and ankle fields, so
  // left and right may show different socks or one none.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t a = SockStyle(f);
    const bool right = type >= 38;
    const int32_t b = right ? Signed4(f.w168, 0) : Signed4(f.w164, 26);
    // Leg values 3 to 5 change which sock fits. Style 4 with leg value 3 and ankle 0 shows item 31
    // instead of 33, style 6 falls back to item 32, and style 5 shows nothing.
    const bool near = b >= 3 && b <= 5;
    // Leg value 1 or 2, or any ankle value, removes the socks of styles 1 to 6; styles 7 and 8 are
    // not affected, since there the leg and ankle items yield.
    const bool crossed = b == 1 || b == 2 || Bits(f.w168, right ? 16 : 10, 2) != 0;
    switch (type - (right ? 38 : 30)) {
      case 0: return a == 1 && !crossed;
      case 1: return (a == 2 || (a == 4 && b == 3)) && !crossed;
      case 2: return (a == 3 || (a == 6 && near)) && !crossed;
      case 3: return a == 4 && b != 3 && !crossed;
      case 4: return a == 5 && !near && !crossed;
      case 5: return a == 6 && !near && !crossed;
      case 6: return a == 7;
      default: return a == 8;
    }
  }
};

// The right arm's counterpart of Long: arm value 5 without elbow value 5, wrist value 7 or a
// sleeve-hiding uniform. The left arm class needs it because item 52 belongs to both arms.
bool Undershirt(const FIELDS& f) {
  return Bits(f.w164, 13, 3) == 5 && Signed4(f.w164, 0) != 5 && Bits(f.w164, 16, 4) != 7 && !UniformHidesSleeves(f);
}

class PLAYERITEMS_LEFT_ARM_MATERIAL final : public ITEM {
 public:
  using ITEM::ITEM;
  // Item 52 is one node for two arms, so one colour must win: the right arm's code when the right
  // side qualifies, even if the left does too, otherwise the left arm's.
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    const FIELDS f(p);
    c[0] = Bits(f.w168, type == 52 && Undershirt(f) ? 28 : 26, 2);
    c[1] = 1;
  }
  static bool Long(const FIELDS& f) {
    const int32_t d = Bits(f.w164, 10, 3), e = Signed4(f.w160, 28);
    return d == 5 && e != 5 && Bits(f.w164, 4, 4) != 7 && !UniformHidesSleeves(f);
  }
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t d = Bits(f.w164, 10, 3), e = Signed4(f.w160, 28);
    const bool w = Bits(f.w164, 4, 4) == 7;
    // The arm value does not follow the type order here: type 51 stands for value 6 and type 49
    // for 4. Values 1, 2, 3 and 6 need a bare elbow and no wrist value 7, while 4 ignores the
    // wrist.
    switch (type) {
      case 46: return d == 1 && e == 0 && !w;
      case 47: return d == 2 && e == 0 && !w;
      case 48: return d == 3 && e == 0 && !w;
      case 51: return d == 6 && e == 0 && !w;
      case 49: return d == 4 && !UniformHidesSleeves(f) && e != 5;
      case 50: return Long(f);
      default: return Undershirt(f) || Long(f);
    }
  }
};

class PLAYERITEMS_RIGHT_ARM_MATERIAL final : public ITEM {
 public:
  using ITEM::ITEM;
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w168, 28, 2);
    c[1] = 1;
  }
  // Mirrors the left arm with types 53 to 58, but has no counterpart of item 52, which the left
  // class already shows for either arm.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t b = Bits(f.w164, 13, 3), c = Signed4(f.w164, 0);
    const bool w = Bits(f.w164, 16, 4) == 7, u = UniformHidesSleeves(f);
    switch (type) {
      case 53: return b == 1 && c == 0 && !w;
      case 54: return b == 2 && c == 0 && !w;
      case 55: return b == 3 && c == 0 && !w;
      case 58: return b == 6 && c == 0 && !w;
      case 56: return b == 4 && !u && c != 5;
      default: return b == 5 && !u && c != 5 && !w;
    }
  }
};

class ELBOW : public ITEM {
 public:
  constexpr ELBOW(bool right, uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)
      : ITEM(type, m, t, e, s, f), right(right) {}
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w168, right ? 24 : 22, 2);
    c[1] = 1;
  }
  // Values 3 and 4 also depend on the wrist of the same side: wrist value 1 removes both, wrist
  // value 3 removes only 4. Type 69 gives 69 - 66 = 3, so it needs a == 4 and a wrist value other
  // than 1 or 3.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const FIELDS f(p);
    const int32_t a = right ? Signed4(f.w164, 0) : Signed4(f.w160, 28);
    const int32_t b = Bits(f.w164, right ? 16 : 4, 4);
    static constexpr int32_t kValues[7] = {1, 2, 3, 4, 5, 6, 7};
    const int32_t n = static_cast<int32_t>(type) - (right ? 66 : 59);
    if (a != kValues[n]) return 0;
    if (n == 2) return b != 1;
    if (n == 3) return b != 1 && b != 3;
    return 1;
  }
  bool right;
};

class WRIST : public ITEM {
 public:
  constexpr WRIST(bool right, uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)
      : ITEM(type, m, t, e, s, f), right(right) {}
  // Types 77 and 85 have a colour field of their own because they can be shown together with 76
  // and 84, which then keep a separate colour.
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    const FIELDS f(p);
    if (!right) c[0] = type == 77 ? Bits(f.w172, 0, 2) : Bits(f.w168, 30, 2);
    else c[0] = type == 85 ? Bits(f.w172, 4, 2) : Bits(f.w172, 2, 2);
    c[1] = 1;
  }
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const int32_t a = Bits(FIELDS(p).w164, right ? 16 : 4, 4);
    static constexpr int32_t kValues[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int32_t n = static_cast<int32_t>(type) - (right ? 81 : 73);
    // Value 5 means two items at once: n = 3 accepts it here and n = 4 accepts it below, while
    // value 4 shows the first alone. Values 0 and 9 to 15 show nothing.
    if (n == 3) return a == 4 || a == 5;
    return a == kValues[n];
  }
  bool right;
};

class FINGER : public ITEM {
 public:
  constexpr FINGER(bool right, uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)
      : ITEM(type, m, t, e, s, f), right(right) {}
  void GetColorSources(const MATCH_PLAYER* p, int32_t* c) const override {
    c[0] = Bits(FIELDS(p).w172, right ? 8 : 6, 2);
    c[1] = 1;
  }
  // Value 5 combines the items of values 3 and 4, so both of the last two cases accept it; 0, 6
  // and 7 show no finger item.
  int32_t IsWorn(const MATCH_PLAYER* p) const override {
    const int32_t a = Bits(FIELDS(p).w164, right ? 23 : 20, 3);
    switch (type - (right ? 93 : 89)) {
      case 0: return a == 1;
      case 1: return a == 2;
      case 2: return a == 3 || a == 5;
      default: return a == 4 || a == 5;
    }
  }
  bool right;
};

}  // namespace player_items_local

namespace player_items_local {

// The sided classes: one body of rules each, the side fixed by the class.
#define KZ_SIDED_ITEM(NAME, BASE, RIGHT)                                                            \
  class NAME final : public BASE {                                                                 \
   public:                                                                                          \
    constexpr NAME(uint32_t type, uint32_t m, uint32_t t, uint32_t e, uint32_t s, uint32_t f)       \
        : BASE(RIGHT, type, m, t, e, s, f) {}                                                       \
  };
// These wrappers add no state or rules, so a rule changed in a base class changes both sides at
// once.
KZ_SIDED_ITEM(PLAYERITEMS_LEFT_LEG_MATERIAL, LEG, false)
KZ_SIDED_ITEM(PLAYERITEMS_RIGHT_LEG_MATERIAL, LEG, true)
KZ_SIDED_ITEM(PLAYERITEMS_LEFT_KNEE_MATERIAL, KNEE, false)
KZ_SIDED_ITEM(PLAYERITEMS_RIGHT_KNEE_MATERIAL, KNEE, true)
KZ_SIDED_ITEM(PLAYERITEMS_LEFT_ANKLE_MATERIAL, ANKLE, false)
KZ_SIDED_ITEM(PLAYERITEMS_RIGHT_ANKLE_MATERIAL, ANKLE, true)
KZ_SIDED_ITEM(PLAYERITEMS_LEFT_ELBOW_MATERIAL, ELBOW, false)
KZ_SIDED_ITEM(PLAYERITEMS_RIGHT_ELBOW_MATERIAL, ELBOW, true)
KZ_SIDED_ITEM(PLAYERITEMS_LEFT_WRIST_MATERIAL, WRIST, false)
KZ_SIDED_ITEM(PLAYERITEMS_RIGHT_WRIST_MATERIAL, WRIST, true)
KZ_SIDED_ITEM(PLAYERITEMS_LEFT_FINGER_MATERIAL, FINGER, false)
KZ_SIDED_ITEM(PLAYERITEMS_RIGHT_FINGER_MATERIAL, FINGER, true)
#undef KZ_SIDED_ITEM

constexpr uint32_t A = 0x1363cdf0u, B = 0xc67345b7u, C = 0x4a761c2bu, D = 0xd43ce53bu, N = 0x0dae36bfu;

// A row holds type, node name hash, texture name hash, effect, second texture and the flag sent as
// parameter 0x14a8acd1. The type is not just a label: the rules subtract a base from it or switch
// on it, so renumbering a row changes when it is worn.
const PLAYERITEMS_SHIRTS_MATERIAL kShirts[5] = {{0, 0x15f6d445u, 0x284c68d8u, A, D, 0}, {1, 0xcd662a18u, 0x1fc834ceu, A, D, 0},
                           {2, 0xfae86489u, 0x1fc834ceu, A, D, 0}, {3, 0x84f8cf82u, 0x14bfdbb5u, A, D, 0},
                           {4, 0xd28dae69u, 0x14bfdbb5u, A, D, 0}};
const PLAYERITEMS_SHORTS_MATERIAL kShorts{5, 0xc8a5141au, 0xe9e01c61u, A, D, 0};
const PLAYERITEMS_LEFT_LEG_MATERIAL kLeftLegs[5] = {
    {6, 0xf0ad3927u, 0xf9667dccu, A, D, 0},
    {7, 0x385bd68au, 0x5d691ad4u, A, D, 0},
    {8, 0x28ae77aau, 0xe1a4d030u, B, D, 0},
    {9, 0xc84fd116u, 0x34a12bb6u, A, D, 0},
    {10, 0x2341dc9eu, 0xe1a4d030u, B, D, 0}};
const PLAYERITEMS_RIGHT_LEG_MATERIAL kRightLegs[5] = {
    {11, 0xa6d858ccu, 0xf9667dccu, A, D, 0},
    {12, 0xfefe1ebfu, 0x5d691ad4u, A, D, 0},
    {13, 0x3769afd5u, 0xe1a4d030u, B, D, 0},
    {14, 0x244e6606u, 0x34a12bb6u, A, D, 0},
    {15, 0x9a3444a0u, 0xe1a4d030u, B, D, 0}};
// Types 17 and 19 share a node, as 22 and 24 do on the right; they need knee values 2 and 4, so
// they never compete for it.
const PLAYERITEMS_LEFT_KNEE_MATERIAL kLeftKnees[5] = {
    {16, 0x14aa6f17u, 0x19c1c1b0u, B, D, 0},
    {17, 0x68ac3cacu, 0xf5080db7u, B, D, 0},
    {18, 0xd028f92bu, 0x6430046bu, B, D, 0},
    {19, 0x68ac3cacu, 0xc884a024u, A, D, 0},
    {20, 0xd0350354u, 0x5d507ec5u, B, D, 0}};
const PLAYERITEMS_RIGHT_KNEE_MATERIAL kRightKnees[5] = {
    {21, 0xb98306fbu, 0x19c1c1b0u, B, D, 0},
    {22, 0x3ed95d47u, 0xf5080db7u, B, D, 0},
    {23, 0x168d311eu, 0x6430046bu, B, D, 0},
    {24, 0x3ed95d47u, 0xc884a024u, A, D, 0},
    {25, 0x7924846eu, 0x5d507ec5u, B, D, 0}};
const PLAYERITEMS_LEFT_ANKLE_MATERIAL kLeftAnkles[2] = {
    {26, 0x82114d57u, 0xc8791905u, B, D, 0},
    {27, 0xcbd2ca91u, 0xe79d0e40u, B, D, 0}};
const PLAYERITEMS_RIGHT_ANKLE_MATERIAL kRightAnkles[2] = {
    {28, 0x7b2fad15u, 0xc8791905u, B, D, 0},
    {29, 0x0d7702a4u, 0xe79d0e40u, B, D, 0}};
constexpr uint32_t S1 = 0x9e84cdc1u, S2 = 0xefcd902cu, S3 = 0x058022e4u;
// The last column is 1 for the left socks and 0 for the right ones, and reaches the material as
// 1.0 or 0.0. Rows 31 and 32 differ only in texture on one node, as do 34 and 35.
const PLAYERITEMS_SOCK_MATERIAL kSocks[16] = {{30, 0x13693efdu, 0xc452025au, S1, N, 1}, {31, 0xc92fef25u, 0x511cf131u, S1, N, 1},
                         {32, 0xc92fef25u, 0x9eee8f94u, S1, N, 1}, {33, 0x76a653e2u, 0x7b24b4a0u, S2, N, 1},
                         {34, 0xdbf9aec3u, 0xb4d6ca05u, S2, N, 1}, {35, 0xdbf9aec3u, 0x45e26204u, S2, N, 1},
                         {36, 0xf0ad3927u, 0xbc03e907u, S3, N, 1}, {37, 0xf0ad3927u, 0x81da22cau, S3, D, 1},
                         {38, 0xd5ccf6c8u, 0xc452025au, S1, N, 0}, {39, 0x640686c9u, 0x511cf131u, S1, N, 0},
                         {40, 0x640686c9u, 0x9eee8f94u, S1, N, 0}, {41, 0xdb8f3a0eu, 0x7b24b4a0u, S2, N, 0},
                         {42, 0x76d0c72fu, 0xb4d6ca05u, S2, N, 0}, {43, 0x76d0c72fu, 0x45e26204u, S2, N, 0},
                         {44, 0xa6d858ccu, 0xbc03e907u, S3, N, 0}, {45, 0xa6d858ccu, 0x81da22cau, S3, D, 0}};
// Rows 50 and 52 reuse the nodes of shirts 3 and 0. They cannot clash, because both need an arm
// value of 5, which removes every shirt.
const PLAYERITEMS_LEFT_ARM_MATERIAL kLeftArms[7] = {{46, 0x2f21f117u, 0x7e289affu, A, D, 0}, {47, 0x2f21f117u, 0x6ff4ec60u, B, D, 0},
                               {48, 0xfce74e14u, 0x6cd24d44u, A, D, 0}, {49, 0x366ea942u, 0x38731057u, A, D, 0},
                               {50, 0x84f8cf82u, 0x14bfdbb5u, A, D, 0}, {51, 0x2f21f117u, 0x0f6b2638u, A, 0x0b05d064u, 1},
                               {52, 0x15f6d445u, 0x284c68d8u, A, D, 0}};
const PLAYERITEMS_RIGHT_ARM_MATERIAL kRightArms[6] = {{53, 0xca08cff5u, 0x7e289affu, A, D, 0}, {54, 0xca08cff5u, 0x6ff4ec60u, B, D, 0},
                                 {55, 0xaa922fffu, 0x6cd24d44u, A, D, 0}, {56, 0xcf504900u, 0x38731057u, A, D, 0},
                                 {57, 0xd28dae69u, 0x14bfdbb5u, A, D, 0}, {58, 0xca08cff5u, 0x0f6b2638u, A, 0x0b05d064u, 0}};
const PLAYERITEMS_LEFT_ELBOW_MATERIAL kLeftElbows[7] = {
    {59, 0x140e9220u, 0x7b411638u, B, D, 0},
    {60, 0x392137b8u, 0x04633a86u, A, D, 0},
    {61, 0xd0794da4u, 0x6aef61feu, C, D, 0},
    {62, 0x97d93774u, 0x6aef61feu, C, D, 0},
    {63, 0xaab91ec4u, 0xb05bc4dau, C, D, 0},
    {64, 0xfc9f9284u, 0x7b411638u, B, D, 0},
    {65, 0x4d09b705u, 0xb6bd4971u, B, D, 0}};
const PLAYERITEMS_RIGHT_ELBOW_MATERIAL kRightElbows[7] = {
    {66, 0xbd1f151au, 0x7b411638u, B, D, 0},
    {67, 0x0eaf7929u, 0x04633a86u, A, D, 0},
    {68, 0x57466038u, 0x6aef61feu, C, D, 0},
    {69, 0x10e61ae8u, 0x6aef61feu, C, D, 0},
    {70, 0x2d863358u, 0xb05bc4dau, C, D, 0},
    {71, 0x3a3a5ab1u, 0x7b411638u, B, D, 0},
    {72, 0x1b7cd6eeu, 0xb6bd4971u, B, D, 0}};
const PLAYERITEMS_LEFT_WRIST_MATERIAL kLeftWrists[8] = {
    {73, 0x205bca84u, 0xd646d276u, C, D, 0},
    {74, 0xd67aee8fu, 0x6aef61feu, C, D, 0},
    {75, 0x1d3be334u, 0x6aef61feu, C, D, 0},
    {76, 0xca236e80u, 0x975511f2u, B, D, 0},
    {77, 0x8d831450u, 0x975511f2u, B, D, 0},
    {78, 0x5c8ff0ecu, 0x841edb78u, B, D, 0},
    {79, 0x11824566u, 0xd69642a5u, B, D, 0},
    {80, 0x373bff1du, 0x98df9350u, B, D, 0}};
const PLAYERITEMS_RIGHT_WRIST_MATERIAL kRightWrists[8] = {
    {81, 0x6eba60eeu, 0xd646d276u, C, D, 0},
    {82, 0x7b538763u, 0x6aef61feu, C, D, 0},
    {83, 0x53da495eu, 0x6aef61feu, C, D, 0},
    {84, 0x9c560f6bu, 0x975511f2u, B, D, 0},
    {85, 0xdbf675bbu, 0x975511f2u, B, D, 0},
    {86, 0x9a2a38d9u, 0x841edb78u, B, D, 0},
    {87, 0xe8bca524u, 0xd69642a5u, B, D, 0},
    {88, 0x9a1296f1u, 0x98df9350u, B, D, 0}};
const PLAYERITEMS_LEFT_FINGER_MATERIAL kLeftFingers[4] = {
    {89, 0x0858897eu, 0x0e46c401u, C, D, 0},
    {90, 0x2377b757u, 0x0e46c401u, C, D, 0},
    {91, 0xdbecea2au, 0xc74ff2bbu, C, D, 0},
    {92, 0x36f26958u, 0xc74ff2bbu, C, D, 0}};
const PLAYERITEMS_RIGHT_FINGER_MATERIAL kRightFingers[4] = {
    {93, 0x5e2de895u, 0x0e46c401u, C, D, 0},
    {94, 0x3e2ca684u, 0x0e46c401u, C, D, 0},
    {95, 0xfb43ca32u, 0xc74ff2bbu, C, D, 0},
    {96, 0x25be5e2eu, 0xc74ff2bbu, C, D, 0}};

// The groups add up to 97 rows, types 0 to 96, and PLAYERITEMS_COUNT has to match: add does not
// check bounds, and a larger count would leave null entries that the loops dereference.
struct LIST {
  const PLAYERITEMS_MATERIAL* items[PLAYERITEMS_COUNT];
  LIST() {
    int32_t n = 0;
    auto add = [&](const auto& group) {
      for (const auto& item : group) items[n++] = &item;
    };
    // Adding the groups in this order makes an item's index equal to its type, for example kSocks
    // starts at index 30; a new group has to keep to that.
    add(kShirts);
    items[n++] = &kShorts;
    add(kLeftLegs);
    add(kRightLegs);
    add(kLeftKnees);
    add(kRightKnees);
    add(kLeftAnkles);
    add(kRightAnkles);
    add(kSocks);
    add(kLeftArms);
    add(kRightArms);
    add(kLeftElbows);
    add(kRightElbows);
    add(kLeftWrists);
    add(kRightWrists);
    add(kLeftFingers);
    add(kRightFingers);
  }
};

// Built on the first call and kept for the rest of the run; it stores addresses only, so the
// tables must remain static objects.
const LIST& List() {
  static const LIST list;
  return list;
}

// An item that is not worn leaves its node untouched instead of hiding it, since another item may
// already have shown that node. The caller must therefore have hidden all item nodes beforehand.
void BindItem(const PLAYERITEMS_MATERIAL& item, GFX_SCENE_INSTANCE* part, const MATCH_PLAYER* player, int32_t light) {
  GFX_SCENE_NODE* node = PlayerModel_FindNode(part, item.material);
  if (!node || !item.IsWorn(player)) return;
  PlayerDress_Show(node, 1);
  // Light binding skips the effect and the historic tweak, and further down the normal and second
  // textures, leaving the colour texture and the colour parameters.
  if (!light) {
    Gfx_ApplyFxTweakables(node, 0x98197a65u, 0xc818ec50u, item.effect);
    if (auto tweak = PlayerDress_GetServices().historic_material_tweak) tweak(node);
  }
  // Carrying the texture's name hash on over "_n" gives the normal map's name without needing the
  // string; two of the results are then replaced by fixed names.
  uint32_t normal = Util_ContinueNameHash(item.texture, u"_n", KZHASH_NO_LIMIT);
  if (normal == 0x13622956u) normal = 0x550ee63bu;
  else if (normal == 0x3285e0c1u) normal = 0x40676f23u;
  uint32_t second = item.second_texture;
  // Only rows with this second texture, the socks apart from 37 and 45, vary by team: 6 or 7 in
  // bits 23 to 26 of word756 selects the other texture. Without a team the row's own stays.
  if (second == 0x0dae36bfu && player->team) {
    const uint32_t division = player->team->word756 >> 23 & 0xfu;
    if (division == 6 || division == 7) second = 0x853d76edu;
  }
  GFX_TEXTURE* texture = PlayerDress_GlobalTexture(0, item.texture);
  // A texture that is not found is replaced by a fixed one from the global context; the normal and
  // second textures below have their own replacements.
  if (!texture) texture = PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0x1f7692b7u);
  const int32_t level = PlayerDress_DetailLevel();
  PlayerDress_BindSlot(node, light ? 0x6b7bcfb6u : PLAYERDRESS_COLOR_SAMPLER, texture);
  // Level 2 takes the shared textures instead of the item's own maps, and does so for light
  // binding too.
  if (level == 2) {
    PlayerDress_BindSharedTextures(node);
  } else if (!light) {
    GFX_TEXTURE* normal_map = PlayerDress_GlobalTexture(0, normal);
    if (!normal_map) normal_map = PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0x74e68a86u);
    GFX_TEXTURE* second_texture = PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, second);
    if (!second_texture) second_texture = PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0xd43ce53bu);
    PlayerDress_BindSlot(node, PLAYERDRESS_NORMAL_SAMPLER, normal_map);
    PlayerDress_BindSlot(node, 0x9ab4ba40u, second_texture);
    PlayerDress_BindSlot(node, 0xeb549571u, PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0xf7f3d5afu));
  }
  int32_t codes[2];
  // Every override has to write both codes, because the array is not initialised.
  item.GetColorSources(player, codes);
  float colours[3][4];
  PlayerItems_ColorFromCode(colours[0], codes[0], player, level);
  PlayerItems_ColorFromCode(colours[1], codes[1], player, level);
  // The third colour does not come from a code: it is white for these four types and 0.005 grey
  // for the others.
  const bool white = item.type == 37 || item.type == 45 || item.type == 51 || item.type == 58;
  const float third = white ? 1.0f : 0.005f;
  colours[2][0] = colours[2][1] = colours[2][2] = third;
  colours[2][3] = 1.0f;
  static constexpr uint32_t kKeys[3] = {0x61a6f1eau, 0xf97e64ebu, 0xa37598cdu};
  for (int32_t i = 0; i < 3; ++i)
    if (PlayerDress_HasParameter(node, kKeys[i]))
      Gfx_SetSceneFloat4Parameter(node, kKeys[i], colours[i][0], colours[i][1], colours[i][2], colours[i][3]);
  // The side flag is sent only for full binding below level 2, and only to nodes whose material
  // has the parameter.
  if (!light && level != 2 && PlayerDress_HasParameter(node, 0x14a8acd1u))
    Gfx_SetSceneFloatParameter(node, 0x14a8acd1u, item.sock ? 1.0f : 0.0f);
}

}  // namespace player_items_local

// The array lives as long as the program, has PLAYERITEMS_COUNT entries and can be indexed by item
// type.
const PLAYERITEMS_MATERIAL* const* PlayerItems_GetList() { return player_items_local::List().items; }

// Code 0 is white and 1 near black, whatever the uniform. Code 3 takes uniform part colour 16 and
// any other code part colour 15. The player may be null and then counts as having no uniform.
void PlayerItems_ColorFromCode(float* out, int32_t code, const MATCH_PLAYER* player, int32_t level) {
  const auto* uniform = player ? static_cast<const UNIFORMDATA*>(player->uniform) : nullptr;
  switch (code) {
    case 0:
      out[0] = out[1] = out[2] = out[3] = 1.0f;
      return;
    case 1:
      out[0] = out[1] = out[2] = 0.01f;
      out[3] = 1.0f;
      return;
    default:
      break;
  }
  // Without a uniform, code 3 becomes a mid grey and the remaining codes a dark blue, so out is
  // filled on every path.
  if (!uniform) {
    static constexpr float kFallback[2][4] = {{0.0f, 0.09f, 0.39f, 1.0f}, {0.26f, 0.26f, 0.26f, 1.0f}};
    for (int32_t i = 0; i < 4; ++i) out[i] = kFallback[code == 3 ? 1 : 0][i];
    return;
  }
  const uint32_t colour = RosterRecord_GetUniformPartColor(uniform, code == 3 ? 16 : 15);
  PlayerModel_ColorToFloats(out, colour, level);
  // Alpha is forced to opaque except at level 2, where the converted colour's alpha is kept.
  if (level != 2) out[3] = 1.0f;
}

// Sets every item node to show, so a nonzero value shows them all, worn or not; the callers here
// pass 0.
void PlayerItems_HideAll(GFX_SCENE_INSTANCE* part, int32_t show) {
  if (!part) return;
  for (const PLAYERITEMS_MATERIAL* item : player_items_local::List().items)
    if (GFX_SCENE_NODE* node = PlayerModel_FindNode(part, item->material)) PlayerDress_Show(node, show);
}

void PlayerItems_UpdateVisibility(GFX_SCENE_INSTANCE* part, const MATCH_PLAYER* player) {
  if (!part || !player) return;
  // Hiding has to be a separate pass. With sock style 2 and bare legs, item 31 shows its node, and
  // setting each item in turn would let the unworn item 32 hide that same node again.
  PlayerItems_HideAll(part, 0);
  for (const PLAYERITEMS_MATERIAL* item : player_items_local::List().items)
    if (item->IsWorn(player))
      if (GFX_SCENE_NODE* node = PlayerModel_FindNode(part, item->material)) PlayerDress_Show(node, 1);
}

// Sets visibility as well as materials, so no call to PlayerItems_UpdateVisibility is needed
// first. A null part or player leaves everything as it was.
void PlayerItems_BindMaterials(GFX_SCENE_INSTANCE* part, const MATCH_PLAYER* player, int32_t light) {
  if (!part || !player) return;
  PlayerItems_HideAll(part, 0);
  for (const PLAYERITEMS_MATERIAL* item : player_items_local::List().items)
    player_items_local::BindItem(*item, part, player, light);
}
