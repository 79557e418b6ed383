/*
 * Holds the two keyboard layouts as compile-time tables and turns them into the arrays that the
 * rest of the keyboard reads. On its first call, GameText_GetKeyboardLayout spreads the sparse
 * rows over full arrays indexed by key, so that a neighbour number is directly the index of the
 * next key. GameText_GetKeyboardElementMap likewise builds, once, the list that ties each
 * on-screen key to its element name and grid cell. The neighbours in the rows and the screen grids
 * describe the same arrangement separately, so moving a key means editing both. Both getters hand
 * out pointers to shared static storage that lives as long as the program.
 */
#include "ui/text/keyboard.h"

#include "engine/hash/name_hash.h"

namespace keyboard_layouts_local {

// One row: key, the shifted plain, accent and symbol labels, the unshifted
// ones, then the left, right, up and down neighbours.
struct ROW {
  // Index into the filled array, used unchecked by Fill, so it must stay within 0 to 57.
  int32_t key;
  // Slots 0 to 2 are the shifted plain, accent and symbol labels, 3 to 5 the unshifted ones.
  // Layout A's key 17 thus has Q in slot 0, q in slot 3 and the unshifted accent ã in slot 4.
  const char16_t* labels[6];
  // Edges wrap by naming the far key: layout A's key 1 goes left to 15, and 15 goes right to 1.
  // Links need not be symmetrical: in layout B both 27 and 28 lead down to 41, but 41 leads up to
  // 27 only. Rows with 54 on all four sides (41 in A, 56 and 57 in B) are named by no other row
  // and are absent from the screen grids.
  int32_t around[4];
};

// Marks a variant for which the key has no label. Rows with all six null are keys that carry a
// role instead of a character, such as 14 (backspace) and 29 (done).
constexpr const char16_t* N = nullptr;

// Alphabetical.
constexpr ROW kRowsA[] = {
    {1, {u"!", u"Ä", u"!", u"1", u"ä", u"!"}, {15, 2, 57, 4}},
    {2, {u"@", u"Ë", u"@", u"2", u"ë", u"@"}, {1, 3, 10, 5}},
    {3, {u"#", u"Ï", u"#", u"3", u"ï", u"#"}, {2, 31, 51, 6}},
    {4, {u"$", u"Á", u"[", u"4", u"á", u"["}, {16, 5, 1, 7}},
    {5, {u"%", u"É", u"]", u"5", u"é", u"]"}, {4, 6, 2, 8}},
    {6, {u"^", u"Í", u"{", u"6", u"í", u"{"}, {5, 36, 3, 9}},
    {7, {u"&", u"À", u";", u"7", u"à", u";"}, {30, 8, 4, 57}},
    {8, {u"*", u"È", u":", u"8", u"è", u":"}, {7, 9, 5, 10}},
    {9, {u"(", u"Ì", u"'", u"9", u"ì", u"'"}, {8, 25, 6, 51}},
    {10, {u")", u"Ê", u"-", u"0", u"ê", u"-"}, {57, 51, 8, 2}},
    {11, {u"+", N, u"¡", u"-", N, u"¡"}, {43, 56, 21, 34}},
    {14, {N, N, N, N, N, N}, {35, 15, 53, 29}},
    {15, {N, N, N, N, N, N}, {14, 1, 42, 16}},
    {16, {N, N, N, N, N, N}, {29, 4, 15, 30}},
    {17, {u"Q", u"Ã", u".", u"q", u"ã", u"."}, {26, 20, 37, 44}},
    {18, {u"W", u"Û", u"±", u"w", u"û", u"±"}, {46, 44, 26, 47}},
    {19, {u"E", N, u"*", u"e", N, u"*"}, {33, 34, 43, 39}},
    {20, {u"R", u"Ñ", u"/", u"r", u"ñ", u"/"}, {17, 32, 38, 22}},
    {21, {u"T", u"Š", u"?", u"t", u"š", u"?"}, {32, 23, 49, 11}},
    {22, {u"Y", u"ß", u"¥", u"y", u"ß", u"¥"}, {44, 43, 20, 33}},
    {23, {u"U", u"Ž", N, u"u", u"ž", N}, {21, 29, 48, 56}},
    {24, {u"I", u"Ú", u"<", u"i", u"ú", u"<"}, {36, 37, 47, 26}},
    {25, {u"O", u"Ò", u"\"", u"o", u"ò", u"\""}, {9, 26, 36, 46}},
    {26, {u"P", u"Ù", u",", u"p", u"ù", u","}, {25, 17, 24, 18}},
    {29, {N, N, N, N, N, N}, {48, 16, 14, 53}},
    {30, {N, N, N, N, N, N}, {29, 7, 16, 42}},
    {31, {u"A", u"Ö", u"$", u"a", u"ö", u"$"}, {3, 47, 46, 36}},
    {32, {u"S", u"Õ", u"@", u"s", u"õ", u"@"}, {20, 21, 39, 43}},
    {33, {u"D", N, u"&", u"d", N, u"&"}, {45, 19, 22, 38}},
    {34, {u"F", N, u"(", u"f", N, u"("}, {19, 35, 11, 49}},
    {35, {u"G", N, u")", u"g", N, u")"}, {34, 14, 56, 48}},
    {36, {u"H", u"Ó", u"}", u"h", u"ó", u"}"}, {6, 24, 31, 25}},
    {37, {u"J", u"Ý", u">", u"j", u"ý", u">"}, {24, 38, 45, 17}},
    {38, {u"K", N, N, u"k", N, N}, {37, 39, 33, 20}},
    {39, {u"L", N, N, u"l", N, N}, {38, 49, 19, 32}},
    {41, {N, N, N, u"'", N, N}, {54, 54, 54, 54}},
    {42, {N, N, N, N, N, N}, {53, 57, 30, 15}},
    {43, {u"Z", u"Ç", u"¿", u"z", u"ç", u"¿"}, {22, 11, 32, 19}},
    {44, {u"X", u"Å", u"£", u"x", u"å", u"£"}, {18, 22, 17, 45}},
    {45, {u"C", u"Ÿ", u"^", u"c", u"ÿ", u"^"}, {47, 33, 44, 37}},
    {46, {u"V", u"Ô", u"×", u"v", u"ô", u"×"}, {51, 18, 25, 31}},
    {47, {u"B", u"Ü", u"%", u"b", u"ü", u"%"}, {31, 45, 18, 24}},
    {48, {u"N", N, N, u"n", N, N}, {49, 29, 35, 23}},
    {49, {u"M", N, N, u"m", N, N}, {39, 48, 34, 21}},
    {51, {u".", u"Î", u"÷", u".", u"î", u"÷"}, {10, 46, 9, 3}},
    {53, {u" ", u" ", u" ", u" ", u" ", u" "}, {56, 42, 29, 14}},
    {56, {u"@", u" ", N, u"@", N, N}, {11, 53, 23, 35}},
    {57, {u"_", u"Â", u"+", u"_", u"â", u"+"}, {42, 10, 7, 1}},
};

// QWERTY.
constexpr ROW kRowsB[] = {
    {1, {u"!", u"!", N, u"1", u"1", N}, {13, 2, 42, 17}},
    {2, {u"@", u"@", N, u"2", u"2", N}, {1, 3, 43, 18}},
    {3, {u"#", u"#", N, u"3", u"3", N}, {2, 4, 44, 19}},
    {4, {u"$", u"$", N, u"4", u"4", N}, {3, 5, 45, 20}},
    {5, {u"%", u"%", N, u"5", u"5", N}, {4, 6, 46, 21}},
    {6, {u"^", u"^", N, u"6", u"6", N}, {5, 7, 47, 22}},
    {7, {u"&", u"&", N, u"7", u"7", N}, {6, 8, 48, 23}},
    {8, {u"*", u"*", N, u"8", u"8", N}, {7, 9, 49, 24}},
    {9, {u"(", u"(", N, u"9", u"9", N}, {8, 10, 50, 25}},
    {10, {u")", u")", N, u"0", u"0", N}, {9, 11, 51, 26}},
    {11, {u"_", N, N, u"-", u"¿", N}, {10, 12, 52, 27}},
    {12, {u"+", N, N, u"=", u"¡", N}, {11, 14, 53, 28}},
    {13, {N, N, N, N, N, N}, {14, 1, 42, 16}},
    {14, {N, N, N, N, N, N}, {12, 13, 53, 29}},
    {16, {N, N, N, N, N, N}, {29, 17, 13, 30}},
    {17, {u"Q", u"Â", N, u"q", u"â", N}, {16, 18, 1, 31}},
    {18, {u"W", u"Ê", N, u"w", u"ê", N}, {17, 19, 2, 32}},
    {19, {u"E", u"Î", N, u"e", u"î", N}, {18, 20, 3, 33}},
    {20, {u"R", u"Ô", N, u"r", u"ô", N}, {19, 21, 4, 34}},
    {21, {u"T", u"Û", N, u"t", u"û", N}, {20, 22, 5, 35}},
    {22, {u"Y", u"Ä", N, u"y", u"ä", N}, {21, 23, 6, 36}},
    {23, {u"U", u"Ë", N, u"u", u"ë", N}, {22, 24, 7, 37}},
    {24, {u"I", u"Ï", N, u"i", u"ï", N}, {23, 25, 8, 38}},
    {25, {u"O", u"Ö", N, u"o", u"ö", N}, {24, 26, 9, 39}},
    {26, {u"P", u"Ü", N, u"p", u"ü", N}, {25, 27, 10, 40}},
    {27, {u"{", u"Ç", N, u"[", u"ç", N}, {26, 28, 11, 41}},
    {28, {u"}", u"Å", N, u"]", u"å", N}, {27, 29, 12, 41}},
    {29, {N, N, N, N, N, N}, {28, 16, 14, 53}},
    {30, {N, N, N, N, N, N}, {29, 31, 16, 42}},
    {31, {u"A", u"À", N, u"a", u"à", N}, {30, 32, 17, 43}},
    {32, {u"S", u"È", N, u"s", u"è", N}, {31, 33, 18, 44}},
    {33, {u"D", u"Ì", N, u"d", u"ì", N}, {32, 34, 19, 45}},
    {34, {u"F", u"Ò", N, u"f", u"ò", N}, {33, 35, 20, 46}},
    {35, {u"G", u"Ù", N, u"g", u"ù", N}, {34, 36, 21, 47}},
    {36, {u"H", u"Ã", N, u"h", u"ã", N}, {35, 37, 22, 48}},
    {37, {u"J", u"Ñ", N, u"j", u"ñ", N}, {36, 38, 23, 49}},
    {38, {u"K", u"Õ", N, u"k", u"õ", N}, {37, 39, 24, 50}},
    {39, {u"L", N, N, u"l", N, N}, {38, 40, 25, 51}},
    {40, {u":", N, N, u";", N, N}, {39, 41, 26, 52}},
    {41, {u"\"", N, N, u"'", N, N}, {40, 29, 27, 53}},
    {42, {N, N, N, N, N, N}, {53, 43, 30, 13}},
    {43, {u"Z", u"Á", N, u"z", u"á", N}, {42, 44, 31, 2}},
    {44, {u"X", u"É", N, u"x", u"é", N}, {43, 45, 32, 3}},
    {45, {u"C", u"Í", N, u"c", u"í", N}, {44, 46, 33, 4}},
    {46, {u"V", u"Ó", N, u"v", u"ó", N}, {45, 47, 34, 5}},
    {47, {u"B", u"Ú", N, u"b", u"ú", N}, {46, 48, 35, 6}},
    {48, {u"N", u"Ý", N, u"n", u"ý", N}, {47, 49, 36, 7}},
    {49, {u"M", u"ß", N, u"m", u"ß", N}, {48, 50, 37, 8}},
    {50, {u"<", N, N, u",", u"°", N}, {49, 51, 38, 9}},
    {51, {u">", N, N, u".", N, N}, {50, 52, 39, 10}},
    {52, {u"?", N, N, u"/", N, N}, {51, 53, 40, 11}},
    {53, {u" ", u" ", u" ", u" ", u" ", u" "}, {52, 42, 41, 14}},
    {56, {u"@", u" ", N, u"@", u" ", N}, {54, 54, 54, 54}},
    {57, {u"_", N, N, u"_", N, N}, {54, 54, 54, 54}},
};

// COUNT is deduced from the table, so rows can be added or removed without keeping a size in step.
// If two rows named the same key, the later one would win.
template <size_t COUNT>
void Fill(KEYBOARD_KEY (&keys)[KEYBOARD_KEYS], const ROW (&rows)[COUNT]) {
  // Blank every key first, because some have no row: 0 and 54 in both layouts, 12 in layout A.
  // Zeroed neighbours would not do, since 0 is the cancel key; 54 is the value that means no
  // neighbour.
  for (KEYBOARD_KEY& k : keys) k = {{KEYBOARD_KEY_NONE, KEYBOARD_KEY_NONE, KEYBOARD_KEY_NONE, KEYBOARD_KEY_NONE}, 0, {}};
  for (const ROW& r : rows) {
    KEYBOARD_KEY& k = keys[r.key];
    for (int32_t i = 0; i < 4; ++i) k.around[i] = r.around[i];
    // Only the pointers are copied; the labels are string literals, which stay valid for the whole
    // run.
    for (int32_t i = 0; i < 6; ++i) k.labels[i] = r.labels[i];
  }
}

}  // namespace keyboard_layouts_local

// Returns the shared table itself, not a copy. It is const, so press and toggle states belong in
// the key array of KEYBOARD_STATE_RECORD.
const KEYBOARD_KEY* GameText_GetKeyboardLayout(int32_t layout_a) {
  namespace L = keyboard_layouts_local;
  static KEYBOARD_KEY a[KEYBOARD_KEYS], b[KEYBOARD_KEYS];
  // The initialiser of a function-local static runs once, on the first call, so later calls return
  // the tables without refilling them.
  static const bool filled = [] {
    L::Fill(a, L::kRowsA);
    L::Fill(b, L::kRowsB);
    return true;
  }();
  (void)filled;
  return layout_a ? a : b;
}

// Maps a typed character to a key index, with one table for both layouts: letters and digits have
// the same index in each, so q or Q gives key 17 either way. Control codes reach the role keys: 27
// gives cancel, 8 and 127 backspace, 13 and 10 done. An index may have no row in a layout, as 12
// in layout A, and then finds a blank key.
const KEYBOARD_PC_KEY KEYBOARD_PC_KEYS[KEYBOARD_PC_KEY_COUNT] = {
    {27, 27, 0},       {u'1', u'!', 1},   {u'2', u'@', 2},   {u'3', u'#', 3},   {u'4', u'$', 4},
    {u'5', u'%', 5},   {u'6', u'^', 6},   {u'7', u'&', 7},   {u'8', u'*', 8},   {u'9', u'(', 9},
    {u'0', u')', 10},  {u'-', u'_', 11},  {u'=', u'+', 12},  {8, 8, 14},        {u'q', u'Q', 17},
    {u'w', u'W', 18},  {u'e', u'E', 19},  {u'r', u'R', 20},  {u't', u'T', 21},  {u'y', u'Y', 22},
    {u'u', u'U', 23},  {u'i', u'I', 24},  {u'o', u'O', 25},  {u'p', u'P', 26},  {u'[', u'{', 27},
    {u']', u'}', 28},  {u'\\', u'|', 13}, {u'a', u'A', 31},  {u's', u'S', 32},  {u'd', u'D', 33},
    {u'f', u'F', 34},  {u'g', u'G', 35},  {u'h', u'H', 36},  {u'j', u'J', 37},  {u'k', u'K', 38},
    {u'l', u'L', 39},  {u';', u':', 40},  {u'\'', u'"', 41}, {13, 13, 29},      {10, 10, 29},
    {u'z', u'Z', 43},  {u'x', u'X', 44},  {u'c', u'C', 45},  {u'v', u'V', 46},  {u'b', u'B', 47},
    {u'n', u'N', 48},  {u'm', u'M', 49},  {u',', u'<', 50},  {u'.', u'>', 51},  {u'/', u'?', 52},
    {u' ', u' ', 53},  {127, 127, 14},
};

namespace keyboard_layouts_local {

// The rows as the focus walks them by the right neighbours.
constexpr int32_t kScreenA[4][12] = {{1, 2, 3, 31, 47, 45, 33, 19, 34, 35, 14, 15},
                                     {4, 5, 6, 36, 24, 37, 38, 39, 49, 48, 29, 16},
                                     {7, 8, 9, 25, 26, 17, 20, 32, 21, 23, 30, -1},
                                     {10, 51, 46, 18, 44, 22, 43, 11, 56, 53, 42, 57}};
// A cell of -1 pads a short row. The third row does not close on itself: going right from 41 leads
// to 29, at the end of the row above, while 30 goes left to 29 as well.
constexpr int32_t kScreenB[4][14] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13},
                                     {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
                                     {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, -1, -1},
                                     {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, -1, -1}};

// "key_NN" as the name hash of the text.
constexpr uint32_t ElementName(int32_t key) {
  // Always two digits, so key 7 becomes "key_07" and key 57 "key_57"; this holds for keys 0 to 99.
  // The closing 0 ends the string for the hash.
  const char name[] = {'k', 'e', 'y', '_', static_cast<char>('0' + key / 10), static_cast<char>('0' + key % 10), 0};
  return Util_HashNameConst(name);
}

// Writes the entries row by row, left to right, and returns how many it wrote. There is no bound
// check on out, so it needs room for up to 4 * C entries.
template <size_t C>
int32_t FillMap(const int32_t (&screen)[4][C], KEYBOARD_ELEMENT* out) {
  int32_t n = 0;
  // Padding cells produce no entry, yet row and column stay grid positions. In layout A the first
  // three rows give 12, 12 and 11 entries, so key 10 lands at index 35 with row 3, column 0.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < static_cast<int32_t>(C); ++column)
      if (const int32_t key = screen[row][column]; key >= 0) out[n++] = {ElementName(key), key, row, column};
  return n;
}

}  // namespace keyboard_layouts_local

const KEYBOARD_ELEMENT* GameText_GetKeyboardElementMap(int32_t layout_a, int32_t* count) {
  namespace L = keyboard_layouts_local;
  // Sized for the full grids, 4 * 12 and 4 * 14 cells, so the maps fit even if every padding cell
  // became a key.
  static KEYBOARD_ELEMENT a[48], b[56];
  // Computing the counts is also what fills a and b, once, on the first call. Entries past the
  // count stay zeroed and are not keys.
  static const int32_t counts[2] = {L::FillMap(L::kScreenA, a), L::FillMap(L::kScreenB, b)};
  // The count is optional, but a caller that walks the map needs it, as no end marker follows the
  // last entry. Index 0 is layout A, the reverse of the flag's value.
  if (count) *count = counts[layout_a ? 0 : 1];
  return layout_a ? a : b;
}
