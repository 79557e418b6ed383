// The rules' variables as one declaration tree, walked in pre-order: the
// walk gives every variable its storage (a global slot, a word of a group
// record, a word of the per-player or per-team records), its accessors, its
// row in the namespace types (the globals namespace 659, its nested
// namespaces 593-658 in walk order, 592 a copy of 659) and its native rows
// (84-1391, a counter or integer three, a subject value two, any other
// one). Both registries reach the same storage. Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "script/bind/script_globals.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_registry.h"

namespace script_variables {

// The tree. Root leaves: c counter, t timer, f flag, s small number (each
// a slot). '[' ... ']' a group (a slot of kind 8), '(' ... ')' a nested
// namespace, '{' ... '}' the per-player and '<' ... '>' the per-team
// namespace (no slot). Members: F flag, S small number, I integer, T timer
// (a float in the player records), O subject object, V subject value, E
// subject entity. A count after a letter repeats it.
inline constexpr char kTree[] =
    "c2 t4 f2 c36 f s5 f24 t90 f c18 f5"
    "[((S2)S)((S2)S)(I)]"
    "[(F2I)(F2I)(F2I)(F2IS)(F2IS)(F2I)(S2)(F15)]"
    "[(F6I2F3)] [F2I] [(F6)] s [S4I] s c s [I] [F5TFI]"
    "[(O(F63)(F63)(F63)(F63))(O(F63)(F63)(F63)(F63))(F8S)]"
    "[SO] [S3I2F15] [IS3] [SI] [S3ITVO] [SV2OES3VO]"
    "{(F45)(F)(F)(I)(I)(I)(T3)(I)} <(F66)(I)(I)(I)>"
    "[S8] [S8] s f [F7IF7IO2] [F3I5S] s2 [S4F] [FS3F] [(F4IS7O2)(F3S2I4)(F8S5I2)] f [S15] c15 t f2";

enum LEAF : uint8_t {
  LEAF_NONE,
  LEAF_SLOT_FLAG,
  LEAF_SLOT_COUNTER,
  LEAF_SLOT_SMALL,
  LEAF_SLOT_TIMER,
  LEAF_FLAG,
  LEAF_SMALL,
  LEAF_INT,
  LEAF_TIMER,
  LEAF_OBJECT,
  LEAF_VALUE,
  LEAF_ENTITY,
  LEAF_PLAYER_FLAG,
  LEAF_PLAYER_INT,
  LEAF_PLAYER_FLOAT,
  LEAF_TEAM_FLAG,
  LEAF_TEAM_INT,
};
enum SCOPE : uint8_t { SCOPE_ROOT, SCOPE_GROUP, SCOPE_PLAYER, SCOPE_TEAM };

constexpr int32_t kMembers = 744;  // group members, in storage order
constexpr uint32_t kGlobalsType = 659;
constexpr uint32_t kGlobalsCopyType = 592;
constexpr uint32_t kFirstNestedType = 593;
constexpr uint32_t kFirstVariableNative = 84;

// The walk's callbacks: Open (a nested namespace by its opening bracket,
// with the group slot or -1), Leaf (its kind and storage index: the slot, the
// member number or the record word), Close.
template <class VISITOR>
constexpr void Walk(VISITOR& v) {
  SCOPE stack[8] = {SCOPE_ROOT};
  int32_t depth = 0;
  int32_t slot = 0, member = 0, record_word = 0;
  for (const char* p = kTree; *p; ++p) {
    const char c = *p;
    if (c == ' ') continue;
    if (c == '[' || c == '(' || c == '{' || c == '<') {
      const SCOPE s = c == '{'                     ? SCOPE_PLAYER
                      : c == '<'                   ? SCOPE_TEAM
                      : stack[depth] == SCOPE_ROOT ? SCOPE_GROUP
                                                   : stack[depth];
      if (c == '{' || c == '<') record_word = 0;
      v.Open(c, c == '[' ? slot++ : -1);
      stack[++depth] = s;
      continue;
    }
    if (c == ']' || c == ')' || c == '}' || c == '>') {
      --depth;
      v.Close();
      continue;
    }
    int32_t n = 0;
    while (p[1] >= '0' && p[1] <= '9') n = n * 10 + (*++p - '0');
    if (n == 0) n = 1;
    const SCOPE s = stack[depth];
    for (int32_t i = 0; i < n; ++i) {
      LEAF k = LEAF_NONE;
      if (s == SCOPE_ROOT) {
        k = c == 'c' ? LEAF_SLOT_COUNTER : c == 't' ? LEAF_SLOT_TIMER : c == 'f' ? LEAF_SLOT_FLAG : LEAF_SLOT_SMALL;
        v.Leaf(k, slot++);
      } else if (s == SCOPE_GROUP) {
        k = c == 'F'   ? LEAF_FLAG
            : c == 'S' ? LEAF_SMALL
            : c == 'I' ? LEAF_INT
            : c == 'T' ? LEAF_TIMER
            : c == 'O' ? LEAF_OBJECT
            : c == 'V' ? LEAF_VALUE
                       : LEAF_ENTITY;
        v.Leaf(k, member++);
      } else if (s == SCOPE_PLAYER) {
        k = c == 'F' ? LEAF_PLAYER_FLAG : c == 'I' ? LEAF_PLAYER_INT : LEAF_PLAYER_FLOAT;
        v.Leaf(k, record_word++);
      } else {
        k = c == 'F' ? LEAF_TEAM_FLAG : LEAF_TEAM_INT;
        v.Leaf(k, record_word++);
      }
    }
  }
}

// What the walk fixes about storage.
struct LAYOUT {
  uint8_t slot_leaf[SCRIPT_GLOBAL_SLOTS] = {};    // LEAF_NONE for a group slot
  int16_t group_first[SCRIPT_GLOBAL_SLOTS] = {};  // area word of a group's record
  int16_t group_words[SCRIPT_GLOBAL_SLOTS] = {};  // 0: not a group
  uint8_t member_leaf[kMembers] = {};
  int16_t member_word[kMembers] = {};  // the member's area word
  uint8_t player_leaf[SCRIPT_PLAYER_WORDS] = {};
  uint8_t team_leaf[SCRIPT_TEAM_WORDS] = {};
  int32_t leaves = 0;
  int32_t native_rows = 0;
};

constexpr int32_t RowsOf(uint8_t leaf) {
  switch (leaf) {
    case LEAF_SLOT_COUNTER:
    case LEAF_INT:
    case LEAF_PLAYER_INT:
    case LEAF_TEAM_INT:
      return 3;
    case LEAF_VALUE:
      return 2;
    default:
      return 1;
  }
}

struct LAYOUT_VISITOR {
  LAYOUT* out;
  int32_t area = 0;
  int32_t group_stack[8] = {};
  int32_t depth = 0;
  constexpr void Open(char bracket, int32_t slot) {
    // The per-player and per-team tables lie between group 206 and 207.
    if (bracket == '{') area += SCRIPT_PLAYER_RECORDS * SCRIPT_PLAYER_WORDS;
    if (bracket == '<') area += SCRIPT_TEAM_RECORDS * SCRIPT_TEAM_WORDS;
    group_stack[++depth] = slot;
    if (slot >= 0) out->group_first[slot] = static_cast<int16_t>(area);
  }
  constexpr void Close() {
    const int32_t slot = group_stack[depth--];
    if (slot >= 0) out->group_words[slot] = static_cast<int16_t>(area - out->group_first[slot]);
  }
  constexpr void Leaf(LEAF k, int32_t index) {
    ++out->leaves;
    out->native_rows += RowsOf(k);
    if (k <= LEAF_SLOT_TIMER) {
      out->slot_leaf[index] = k;
    } else if (k <= LEAF_ENTITY) {
      out->member_leaf[index] = k;
      out->member_word[index] = static_cast<int16_t>(area++);
    } else if (k <= LEAF_PLAYER_FLOAT) {
      out->player_leaf[index] = k;
    } else {
      out->team_leaf[index] = k;
    }
  }
};

constexpr LAYOUT MakeLayout() {
  LAYOUT l{};
  LAYOUT_VISITOR v{&l};
  Walk(v);
  return l;
}
inline constexpr LAYOUT kLayout = MakeLayout();

static_assert(kLayout.leaves == 1082 && kLayout.native_rows == 1308, "the walk's leaves and native rows");
static_assert(kLayout.group_first[207] == SCRIPT_TEAM_TABLE_WORD + SCRIPT_TEAM_RECORDS * SCRIPT_TEAM_WORDS,
              "the tables lie between group 206 and group 207");
static_assert(kLayout.group_first[219] + kLayout.group_words[219] == SCRIPT_GROUP_AREA_WORDS, "the area's size");

}  // namespace script_variables

// The rows of a namespace type (592-659, V1 numbering; count without the
// end row); null for any other type.
const SCRIPT_FIELD_ROW* Script_FindVariableTypeRows(uint32_t v1_type, int32_t* count);

// One generated native row: its V1 row, signature class (V1 numbering) and
// native; rows 84 to 1391 in order.
struct SCRIPT_VARIABLE_NATIVE {
  uint32_t row;
  uint32_t signature_class;
  SCRIPT_NATIVE_FN native;
};
const SCRIPT_VARIABLE_NATIVE* Script_GetVariableNatives(int32_t* count);
// Puts the variable natives (rows 76-1391, V2 one higher) into both
// natives tables.
void Script_InstallVariableNatives();
