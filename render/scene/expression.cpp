/*
 * Checks, binds, runs and unbinds small expression programs stored as a header, a chain of
 * instructions with 8-byte slots, and a block of locals. Binding validates the whole program and
 * then replaces name hashes by operation words and stored references by window offsets; unbinding
 * reverses this. A run follows the instructions' next offsets, each operation writing its result
 * into a slot that a later instruction reads, until an instruction with operation 0 gives the
 * answer. The operator, function and host tables share one numbering of words. Host operations
 * must be registered before a program using them is bound, and only a bound program can be run.
 */
#include "render/scene/expression.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "gameplay/anim/services/small_math.h"

namespace expression_local {

using FN = GFX_EXPRESSION_OPERATION;

inline int32_t R(double x) { return Gfx_ExpressionRound(x); }

// 32-bit integer operations that never trap: x % 0 and INT_MIN % -1 are 0.
inline int32_t Mod(int32_t a, int32_t b) { return b == 0 || b == -1 ? 0 : a % b; }
// The count is limited to 63 because the shifts below work on 64-bit values, where a larger or
// negative count is undefined.
inline int32_t ShiftCount(double x) {
  const int32_t k = R(x);
  return k < 0 ? 0 : k > 63 ? 63 : k;
}
// Shifts as unsigned 64-bit and keeps the low 32 bits, so overflow just drops bits: 1 shifted by
// 31 gives INT_MIN, and counts from 32 to 63 give 0.
inline int32_t Lsh(int32_t a, int32_t k) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(a)) << k));
}
// Sign extension to 64 bits makes counts above 31 meaningful: -8 shifted by 1 is -4, and by 40 it
// is -1.
inline int32_t Rsh(int32_t a, int32_t k) { return static_cast<int32_t>(static_cast<int64_t>(a) >> k); }

// An instruction's slots directly follow its header, so stepping back by the header size from the
// first slot finds the instruction.
inline GFX_EXPRESSION_OP* OwnOp(double* operands) {
  return reinterpret_cast<GFX_EXPRESSION_OP*>(reinterpret_cast<uint8_t*>(operands) - sizeof(GFX_EXPRESSION_OP));
}
// The second slot holds no number but two 32-bit words: the low half of the first is the signed
// offset taken when c is true, that of the second when it is false. The choice is written into the
// instruction's own next, which the run loop reads after the operation returns. Running therefore
// changes the program itself.
inline void Branch(double* result, double* o, bool c) {
  uint32_t words[2];
  std::memcpy(words, &o[1], sizeof(words));
  OwnOp(o)->next = static_cast<int16_t>(words[c ? 0 : 1] & 0xffff);
  *result = c ? 1.0 : 0.0;
}

// Operators. A variable operation without a variable (its name did not
// resolve) writes 0 and changes nothing.
// A host's variable may be 4-aligned: it is read and written bytewise.
inline double Load(const double* v) {
  double x;
  std::memcpy(&x, v, sizeof(x));
  return x;
}
inline void Store(double* v, double x) { std::memcpy(v, &x, sizeof(x)); }

void LoadVariable(double* r, int32_t, double*, double* v) { *r = v ? Load(v) : 0.0; }
void Pass(double* r, int32_t, double* o, double*) { *r = o[0]; }
// The condition is rounded first, so 0.4 counts as zero while 0.5 rounds to 1 and counts as true.
void Bneqz(double* r, int32_t, double* o, double*) { Branch(r, o, R(o[0]) != 0); }
void Beqz(double* r, int32_t, double* o, double*) { Branch(r, o, R(o[0]) == 0); }
void Comma(double* r, int32_t, double* o, double*) { *r = o[1]; }
void Add(double* r, int32_t, double* o, double*) { *r = o[0] + o[1]; }
void Sub(double* r, int32_t, double* o, double*) { *r = o[0] - o[1]; }
void Mul(double* r, int32_t, double* o, double*) { *r = o[0] * o[1]; }
void Div(double* r, int32_t, double* o, double*) { *r = o[0] / o[1]; }
// Both operands are rounded before the remainder: 7.6 and 3 give 8 % 3 = 2.
void ModOp(double* r, int32_t, double* o, double*) { *r = Mod(R(o[0]), R(o[1])); }
void LshOp(double* r, int32_t, double* o, double*) { *r = Lsh(R(o[0]), ShiftCount(o[1])); }
void RshOp(double* r, int32_t, double* o, double*) { *r = Rsh(R(o[0]), ShiftCount(o[1])); }
void CmpEq(double* r, int32_t, double* o, double*) { *r = o[0] == o[1] ? 1.0 : 0.0; }
void CmpNe(double* r, int32_t, double* o, double*) { *r = o[0] != o[1] ? 1.0 : 0.0; }
void CmpLt(double* r, int32_t, double* o, double*) { *r = o[0] < o[1] ? 1.0 : 0.0; }
void CmpLe(double* r, int32_t, double* o, double*) { *r = o[0] <= o[1] ? 1.0 : 0.0; }
void CmpGt(double* r, int32_t, double* o, double*) { *r = o[0] > o[1] ? 1.0 : 0.0; }
void CmpGe(double* r, int32_t, double* o, double*) { *r = o[0] >= o[1] ? 1.0 : 0.0; }
void And(double* r, int32_t, double* o, double*) { *r = R(o[0]) & R(o[1]); }
void Or(double* r, int32_t, double* o, double*) { *r = R(o[0]) | R(o[1]); }
void Xor(double* r, int32_t, double* o, double*) { *r = R(o[0]) ^ R(o[1]); }
void Not(double* r, int32_t, double* o, double*) { *r = R(o[0]) == 0 ? 1.0 : 0.0; }
void Minus(double* r, int32_t, double* o, double*) { *r = -o[0]; }
void Complement(double* r, int32_t, double* o, double*) { *r = ~R(o[0]); }
void Question(double* r, int32_t, double* o, double*) { *r = R(o[0]) != 0 ? o[1] : o[2]; }
// Both operands are already values in slots, so the short circuit here skips only a rounding and
// no part of the program.
void Land(double* r, int32_t, double* o, double*) { *r = R(o[0]) != 0 && R(o[1]) != 0 ? 1.0 : 0.0; }
void Lor(double* r, int32_t, double* o, double*) { *r = R(o[0]) != 0 || R(o[1]) != 0 ? 1.0 : 0.0; }

// Reads the variable, combines it with the operand through F and stores the result, which is also
// the instruction's value, so assignments can be chained. The variable is read even for plain
// assignment, where F ignores it.
template <double (*F)(double var, double x)>
void Assigning(double* r, int32_t, double* o, double* v) {
  if (!v) {
    *r = 0.0;
    return;
  }
  const double x = F(Load(v), o[0]);
  Store(v, x);
  *r = x;
}
double Set(double, double x) { return x; }
double Plus(double a, double x) { return a + x; }
double Minus2(double a, double x) { return a - x; }
double Times(double a, double x) { return a * x; }
double Over(double a, double x) { return a / x; }
// This and the bitwise and shift forms below round both sides to 32-bit integers, so the variable
// loses its fraction: 5.5 with remainder 4 becomes 6 % 4 = 2.
double Rem(double a, double x) { return Mod(R(a), R(x)); }
double XorV(double a, double x) { return R(a) ^ R(x); }
double AndV(double a, double x) { return R(a) & R(x); }
double OrV(double a, double x) { return R(a) | R(x); }
double RshV(double a, double x) { return Rsh(R(a), ShiftCount(x)); }
double LshV(double a, double x) { return Lsh(R(a), ShiftCount(x)); }

// Step is 1 or -1, and Post selects whether the value before or after the change is the result;
// the variable is changed the same way in both.
template <int Step, bool Post>
void Increment(double* r, int32_t, double*, double* v) {
  if (!v) {
    *r = 0.0;
    return;
  }
  const double old = Load(v);
  Store(v, old + Step);
  *r = Post ? old : old + Step;
}

// Functions.
double Truncate(double x) { return std::trunc(x); }
double Floor(double x) {
  const double t = Truncate(x);
  return x < 0 && x != t ? t - 1 : t;
}
// Radians quantised to the nearest 16-bit angle unit.
float Quantised(double x) {
  // One unit is about 0.0000959 radians, so smaller changes in x can vanish. A quarter turn,
  // 1.5707964, gives 16384 units.
  const float units = static_cast<float>(x) * static_cast<float>(65536.0 / 6.283185307179586476925);
  return static_cast<float>(Util_RoundToInt(units)) * KZANGLE_TO_RADIANS;
}

void Abs(double* r, int32_t, double* o, double*) { *r = std::fabs(o[0]); }
// The helper's answer is a fraction of a turn; the factor 2 pi makes it radians, as with Asin.
void Acos(double* r, int32_t, double* o, double*) { *r = Util_AcosTurns(static_cast<float>(o[0])) * 6.2831855f; }
void Asin(double* r, int32_t, double* o, double*) { *r = Util_AsinTurns(static_cast<float>(o[0])) * 6.2831855f; }
void Atan(double* r, int32_t, double* o, double*) { *r = Util_Atan2(static_cast<float>(o[0]), 1.0f); }
void Atan2(double* r, int32_t, double* o, double*) {
  *r = Util_Atan2(static_cast<float>(o[0]), static_cast<float>(o[1]));
}
// Only a positive value with a fraction moves up after truncation: 2.1 gives 3 and -2.5 gives -2.
void Ceil(double* r, int32_t, double* o, double*) {
  const double t = Truncate(o[0]);
  *r = o[0] > 0 && o[0] != t ? t + 1 : t;
}
// The lower bound is applied first and the upper one last, so the upper wins when the bounds are
// crossed: 5 with bounds 10 and 3 gives 3.
void Clamp(double* r, int32_t, double* o, double*) {
  const double lo = o[0] > o[1] ? o[0] : o[1];
  *r = lo < o[2] ? lo : o[2];
}
// NaN fails all of the comparisons and gives 0.
void Saturate(double* r, int32_t, double* o, double*) {
  *r = o[0] > 0 && o[0] < 1 ? o[0] : o[0] >= 1 ? 1.0 : 0.0;
}
void Cos(double* r, int32_t, double* o, double*) { *r = std::cos(Quantised(o[0])); }
void Sin(double* r, int32_t, double* o, double*) { *r = std::sin(Quantised(o[0])); }
void Tan(double* r, int32_t, double* o, double*) {
  const float a = Quantised(o[0]);
  *r = std::sin(a) / std::cos(a);
}
void Degrees(double* r, int32_t, double* o, double*) { *r = o[0] * 180.0 * 0.31830987f; }
void Radians(double* r, int32_t, double* o, double*) { *r = o[0] * 3.14159265358979323846 * 0.0055555557f; }
void FloorFn(double* r, int32_t, double* o, double*) { *r = Floor(o[0]); }
// Measured from the floor, not from truncation, so -0.25 gives 0.75.
void Frac(double* r, int32_t, double* o, double*) { *r = o[0] - Floor(o[0]); }
void Int(double* r, int32_t, double* o, double*) { *r = Truncate(o[0]); }
void Round(double* r, int32_t, double* o, double*) { *r = R(o[0]); }
void Lerp(double* r, int32_t, double* o, double*) { *r = o[0] + (o[1] - o[0]) * o[2]; }
void SmoothStep(double* r, int32_t, double* o, double*) {
  // Equal edges divide by zero: a value above them gives infinity and thus 1, one below gives 0,
  // and one on them gives NaN. With edges 0 and 10, the value 5 gives t = 0.5 and the result 2 *
  // 0.25 = 0.5.
  double t = (o[2] - o[0]) / (o[1] - o[0]);
  t = t > 0 ? (t < 1 ? t : 1.0) : 0.0;  // NaN gives 0
  *r = (3 - 2 * t) * t * t;
}
// Each base is log2 times a constant: K 0 is base 2, K 1 multiplies by ln 2 and K 2 by log10 of 2.
// For 100 in base 10, 6.643856 * 0.30103 is about 2.
template <int K>
void Log(double* r, int32_t, double* o, double*) {
  static const float scale[3] = {1.0f, 0.6931472f, 0.30103f};
  *r = std::log2(static_cast<float>(o[0])) * scale[K];
}
void Pow2(double* r, int32_t, double* o, double*) { *r = Util_Exp2(static_cast<float>(o[0])); }
// Uses e^x = 2^(x * log2 e); the next function does the same with log2 of 10.
void PowE(double* r, int32_t, double* o, double*) { *r = Util_Exp2(static_cast<float>(o[0] * 1.442695f)); }
void Pow10(double* r, int32_t, double* o, double*) { *r = Util_Exp2(static_cast<float>(o[0] * 3.321928f)); }
void Pow(double* r, int32_t, double* o, double*) {
  *r = Util_Pow(static_cast<float>(o[0]), static_cast<float>(o[1]));
}
void Sqr(double* r, int32_t, double* o, double*) { *r = o[0] * o[0]; }
void Sqrt(double* r, int32_t, double* o, double*) { *r = Util_Sqrt(static_cast<float>(o[0])); }
// The sRGB decoding curve: a straight line near black, a 2.4 power above it. Engamma is the
// inverse, with its threshold on the linear side.
void Degamma(double* r, int32_t, double* o, double*) {
  *r = o[0] <= 0.040449936 ? o[0] * (1 / 12.92)
                           : Util_Pow(static_cast<float>((o[0] + 0.055) * (1 / 1.055)), 2.4f);
}
void Engamma(double* r, int32_t, double* o, double*) {
  *r = o[0] <= 0.0031308 ? o[0] * 12.92 : 1.055 * Util_Pow(static_cast<float>(o[0]), 0.41666666f) - 0.055;
}
// n is the instruction's slot count. Starting from o[0] needs at least one slot, which the
// function table's minimum of 1 enforces when the program is checked. A NaN in a later slot is
// passed over, since the comparison fails.
void Min(double* r, int32_t n, double* o, double*) {
  double m = o[0];
  for (int32_t i = 1; i < n; ++i)
    if (o[i] < m) m = o[i];
  *r = m;
}
void Max(double* r, int32_t n, double* o, double*) {
  double m = o[0];
  for (int32_t i = 1; i < n; ++i)
    if (o[i] > m) m = o[i];
  *r = m;
}

// What binding checks of an operator: its operand slots and whether it
// needs a variable or is a branch.
struct OPERATOR_NEEDS {
  // A minimum: the check accepts more slots than this. For a branch the second slot is the pair of
  // targets.
  uint8_t operands;
  uint8_t variable;
  uint8_t branch;
};
// Indexed by the same row as GFX_EXPRESSION_OPERATORS, so the order of the two tables must agree;
// a row added to one has to be added at the same place in the other.
constexpr OPERATOR_NEEDS kOperatorNeeds[GFX_EXPRESSION_OPERATOR_COUNT] = {
    {0, 1, 0},                                                  // loadvariable
    {1, 0, 0}, {1, 0, 0}, {1, 0, 0},                            // break continue plus
    {2, 0, 1}, {2, 0, 1},                                       // bneqz beqz
    {2, 0, 0},                                                  // comma
    {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0},      // add sub mul div mod
    {2, 0, 0}, {2, 0, 0},                                       // lsh rsh
    {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0},  // comparisons
    {2, 0, 0}, {2, 0, 0}, {2, 0, 0},                            // and or xor
    {1, 0, 0}, {1, 0, 0}, {1, 0, 0},                            // not minus complement
    {3, 0, 0},                                                  // question
    {2, 0, 0}, {2, 0, 0},                                       // land lor
    {1, 1, 0},                                                  // assign
    {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0},      // add sub mul div mod assign
    {1, 1, 0}, {1, 1, 0}, {1, 1, 0},                            // xor and or assign
    {1, 1, 0}, {1, 1, 0},                                       // rsh lsh assign
    {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};                // post/pre inc/dec

constexpr int32_t kHostSlots = 64;
constexpr int32_t kTableRows = GFX_EXPRESSION_OPERATOR_COUNT + GFX_EXPRESSION_FUNCTION_COUNT;

// Entries are only appended, never moved or removed, so a word handed out keeps its meaning in the
// programs already bound.
FN g_host[kHostSlots];
int32_t g_host_count = 0;

// Registry word w (1-based): operators, then functions, then host operations.
FN OperationOfWord(uint32_t w) {
  if (w == 0) return nullptr;
  const uint32_t i = w - 1;
  if (i < static_cast<uint32_t>(GFX_EXPRESSION_OPERATOR_COUNT)) return GFX_EXPRESSION_OPERATORS[i].operation;
  if (i < static_cast<uint32_t>(kTableRows))
    return GFX_EXPRESSION_FUNCTIONS[i - GFX_EXPRESSION_OPERATOR_COUNT].operation;
  // The bound is the number registered so far, so a word for an unused host slot finds nothing.
  if (i < static_cast<uint32_t>(kTableRows + g_host_count)) return g_host[i - kTableRows];
  return nullptr;
}

// The table word of a hash (operators first), 0 when neither table has it.
uint32_t TableWord(uint32_t hash) {
  for (int32_t i = 0; i < GFX_EXPRESSION_OPERATOR_COUNT; ++i)
    if (GFX_EXPRESSION_OPERATORS[i].name_hash == hash) return static_cast<uint32_t>(i + 1);
  for (int32_t i = 0; i < GFX_EXPRESSION_FUNCTION_COUNT; ++i)
    if (GFX_EXPRESSION_FUNCTIONS[i].name_hash == hash)
      return static_cast<uint32_t>(GFX_EXPRESSION_OPERATOR_COUNT + i + 1);
  return 0;
}

// The hash unbinding writes back for a table word. The word names the row,
// so rows that share one operation ("break", "continue", "plus") each get
// their own name back.
uint32_t HashOfWord(uint32_t w) {
  if (w == 0 || w - 1 >= static_cast<uint32_t>(kTableRows)) return 0;
  if (w - 1 < static_cast<uint32_t>(GFX_EXPRESSION_OPERATOR_COUNT)) return GFX_EXPRESSION_OPERATORS[w - 1].name_hash;
  return GFX_EXPRESSION_FUNCTIONS[w - 1 - GFX_EXPRESSION_OPERATOR_COUNT].name_hash;
}

inline GFX_EXPRESSION_OP* At(GFX_EXPRESSION* p, uint32_t offset) {
  return reinterpret_cast<GFX_EXPRESSION_OP*>(reinterpret_cast<uint8_t*>(p) + offset);
}

// Marks of the program's 8-byte units.
enum : uint8_t { kNone = 0, kInstruction = 1, kSlot = 2, kBranchTarget = 3 };

struct SHAPE {
  uint32_t end = 0;            // one past the terminator's header and slots
  uint32_t locals_begin = 0;   // program offsets of the locals block
  uint32_t locals_end = 0;
};

// Bounds of a local variable reference (the double at field + value - 1
// must lie in the locals block, 8-aligned).
int LocalInside(const SHAPE& s, int64_t at) {
  return at >= s.locals_begin && at + 8 <= s.locals_end && (at & 7) == 0;
}

// The structural check of a program before anything is written. bound
// says which form the fields are in.
int CheckProgram(GFX_EXPRESSION* p, uint32_t size, bool bound, SHAPE* shape) {
  // Slots are read and written as doubles, hence the 8-byte alignment.
  if (!p || size < sizeof(GFX_EXPRESSION) || (reinterpret_cast<uintptr_t>(p) & 7) != 0 ||
      !Window_Contains(p, size))
    return 0;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(p);
  std::vector<uint8_t> marks(size / 8 + 1, kNone);
  uint32_t at = sizeof(GFX_EXPRESSION);
  bool ended = false;
  while (!ended) {
    // at never passes size, since a length beyond the remainder is refused below; this unsigned
    // subtraction therefore cannot wrap.
    if (size - at < sizeof(GFX_EXPRESSION_OP)) return 0;
    const GFX_EXPRESSION_OP* op = At(p, at);
    // Computed in 64 bits so that a large count cannot wrap to a small length.
    const uint64_t length = sizeof(GFX_EXPRESSION_OP) + 8ull * op->count;
    if (length > size - at) return 0;
    marks[at / 8] = kInstruction;
    for (uint32_t i = 0; i < op->count; ++i) marks[(at + sizeof(GFX_EXPRESSION_OP)) / 8 + i] = kSlot;
    // An operation 0 answers its first slot.
    if (op->operation == 0 && size - at < sizeof(GFX_EXPRESSION_OP) + 8) return 0;
    // Only an instruction with both words 0 ends the program. Operation 0 with a nonzero variable
    // word ends one run and the walk goes on, so a program can hold several runs.
    ended = op->operation == 0 && op->variable == 0;
    at += static_cast<uint32_t>(length);
  }
  shape->end = at;
  if (p->locals != 0) {
    int64_t l;
    if (bound) {
      const uint8_t* a = static_cast<const uint8_t*>(Window_FromOffset(p->locals));
      l = a - base;
    } else {
      // The stored form is a signed distance from the field plus 1, which keeps 0 for "none". The
      // field is at program offset 8, so a stored 57 means 8 + 56 = 64.
      l = 8 + static_cast<int64_t>(static_cast<int32_t>(p->locals - 1u));
    }
    const int64_t bytes = 16ll * p->local_count;
    if (l < at || (l & 7) != 0 || l + bytes > size) return 0;  // after the instructions, inside
    shape->locals_begin = static_cast<uint32_t>(l);
    shape->locals_end = static_cast<uint32_t>(l + bytes);
  }
  for (uint32_t a = sizeof(GFX_EXPRESSION); a < shape->end;) {
    GFX_EXPRESSION_OP* op = At(p, a);
    const uint32_t next_at = a + sizeof(GFX_EXPRESSION_OP) + 8u * op->count;
    const bool skipped = op->operation == 0;
    if (!skipped) {
      // In the stored form the operation is a name hash. A name in neither table gives word 0 and
      // skips the operand checks, as only the resolver can know it.
      uint32_t word = bound ? op->operation : TableWord(op->operation);
      if (bound && !OperationOfWord(word)) return 0;
      const uint32_t row = word - 1;
      const bool needs_variable = word && row < GFX_EXPRESSION_OPERATOR_COUNT && kOperatorNeeds[row].variable;
      if (word && row < GFX_EXPRESSION_OPERATOR_COUNT) {
        if (op->count < kOperatorNeeds[row].operands) return 0;
        if (kOperatorNeeds[row].branch) {
          uint32_t words[2];
          std::memcpy(words, base + a + sizeof(GFX_EXPRESSION_OP) + 8, sizeof(words));
          for (uint32_t w : words) {
            // Targets count from the start of the branch instruction and may go backward: at
            // offset 64, a low half of 0xfff0 is -16 and leads to 48, which must be the start of
            // an instruction.
            const int64_t t = a + static_cast<int64_t>(static_cast<int16_t>(w & 0xffff));
            if (t < 0 || t >= shape->end || (t & 7) != 0 || marks[t / 8] != kInstruction) return 0;
          }
          // Takes the target slot out of the slots a result may land on; otherwise a run could
          // overwrite offsets that were checked here.
          marks[(a + sizeof(GFX_EXPRESSION_OP)) / 8 + 1] = kBranchTarget;
        }
      } else if (word && row < static_cast<uint32_t>(kTableRows)) {
        const GFX_EXPRESSION_FUNCTION& f = GFX_EXPRESSION_FUNCTIONS[row - GFX_EXPRESSION_OPERATOR_COUNT];
        if (op->count < f.minimum_operands || op->count > f.maximum_operands) return 0;
      }
      if (needs_variable && op->variable == 0) return 0;
      // Also holds for a branch that has run, since the value it left in next is one of its two
      // checked targets.
      const int64_t next = a + static_cast<int64_t>(op->next);
      if (next < 0 || next >= shape->end || (next & 7) != 0 || marks[next / 8] != kInstruction) return 0;
    }
    // An instruction of operation 0 ends a run: its variable word only marks
    // it as not the last one. Binding and unbinding leave it as it is, so it
    // is no variable in either form.
    if (!skipped && op->variable != 0 && !(op->external && !bound)) {
      int64_t v;
      if (bound) {
        const uint8_t* target = static_cast<const uint8_t*>(Window_FromOffset(op->variable));
        // Besides being in the window, the host's 8 bytes must not overlap the program: with size
        // 256, starts from -7 to 255 are refused, while -8 and 256 just touch it and pass.
        v = target - base;
        // A bound external variable is the host's: only its bytes must be in the window.
        if (!LocalInside(*shape, v) && (!Window_Contains(target, 8) || (v > -8 && v < size))) return 0;
      } else {
        // The variable field is 4 bytes into the instruction and uses the same distance plus 1: an
        // instruction at 32 with 29 stored refers to 32 + 4 + 28 = 64.
        v = a + 4 + static_cast<int64_t>(static_cast<int32_t>(op->variable - 1u));
        if (!LocalInside(*shape, v)) return 0;
      }
    }
    a = next_at;
  }
  // Results land on slots; none may change a branch's targets.
  for (uint32_t a = sizeof(GFX_EXPRESSION); a < shape->end;) {
    GFX_EXPRESSION_OP* op = At(p, a);
    if (op->operation != 0) {
      // The result offset is unsigned and counts from the instruction, so a value can go to its
      // own slots or to those further on, never to an earlier instruction.
      const uint64_t r = a + uint64_t{op->result};
      if (r >= shape->end || (r & 7) != 0 || marks[r / 8] != kSlot) return 0;
    }
    a += sizeof(GFX_EXPRESSION_OP) + 8u * op->count;
  }
  return 1;
}

}  // namespace expression_local

using namespace expression_local;

// clang-format off
const GFX_EXPRESSION_OPERATOR GFX_EXPRESSION_OPERATORS[GFX_EXPRESSION_OPERATOR_COUNT] = {
    {"loadvariable"_kzhash, "loadvariable", LoadVariable},
    {"break"_kzhash, "break", Pass}, {"continue"_kzhash, "continue", Pass}, {"plus"_kzhash, "plus", Pass},
    {"bneqz"_kzhash, "bneqz", Bneqz}, {"beqz"_kzhash, "beqz", Beqz},
    {"comma"_kzhash, "comma", Comma},
    {"add"_kzhash, "add", Add}, {"sub"_kzhash, "sub", Sub}, {"mul"_kzhash, "mul", Mul}, {"div"_kzhash, "div", Div},
    {"mod"_kzhash, "mod", ModOp},
    {"lsh"_kzhash, "lsh", LshOp}, {"rsh"_kzhash, "rsh", RshOp},
    {"cmpeq"_kzhash, "cmpeq", CmpEq}, {"cmpne"_kzhash, "cmpne", CmpNe}, {"cmplt"_kzhash, "cmplt", CmpLt},
    {"cmple"_kzhash, "cmple", CmpLe}, {"cmpgt"_kzhash, "cmpgt", CmpGt}, {"cmpge"_kzhash, "cmpge", CmpGe},
    {"and"_kzhash, "and", And}, {"or"_kzhash, "or", Or}, {"xor"_kzhash, "xor", Xor},
    {"not"_kzhash, "not", Not}, {"minus"_kzhash, "minus", Minus}, {"complement"_kzhash, "complement", Complement},
    {"question"_kzhash, "question", Question},
    {"land"_kzhash, "land", Land}, {"lor"_kzhash, "lor", Lor},
    {"assign"_kzhash, "assign", Assigning<Set>},
    {"addassign"_kzhash, "addassign", Assigning<Plus>}, {"subassign"_kzhash, "subassign", Assigning<Minus2>},
    {"mulassign"_kzhash, "mulassign", Assigning<Times>}, {"divassign"_kzhash, "divassign", Assigning<Over>},
    {"modassign"_kzhash, "modassign", Assigning<Rem>},
    {"xorassign"_kzhash, "xorassign", Assigning<XorV>}, {"andassign"_kzhash, "andassign", Assigning<AndV>},
    {"orassign"_kzhash, "orassign", Assigning<OrV>},
    {"rshassign"_kzhash, "rshassign", Assigning<RshV>}, {"lshassign"_kzhash, "lshassign", Assigning<LshV>},
    {"postinc"_kzhash, "postinc", Increment<1, true>}, {"postdec"_kzhash, "postdec", Increment<-1, true>},
    {"preinc"_kzhash, "preinc", Increment<1, false>}, {"predec"_kzhash, "predec", Increment<-1, false>},
};

// The row position decides the word, following the operators. The two numbers are the fewest and
// most slots accepted; min and max take any count from 1.
const GFX_EXPRESSION_FUNCTION GFX_EXPRESSION_FUNCTIONS[GFX_EXPRESSION_FUNCTION_COUNT] = {
    {"abs"_kzhash, "abs", 1, 1, Abs},
    {"acos"_kzhash, "acos", 1, 1, Acos}, {"asin"_kzhash, "asin", 1, 1, Asin},
    {"atan"_kzhash, "atan", 1, 1, Atan}, {"atan2"_kzhash, "atan2", 2, 2, Atan2},
    {"ceil"_kzhash, "ceil", 1, 1, Ceil}, {"clamp"_kzhash, "clamp", 3, 3, Clamp},
    {"saturate"_kzhash, "saturate", 1, 1, Saturate},
    {"cos"_kzhash, "cos", 1, 1, Cos}, {"sin"_kzhash, "sin", 1, 1, Sin}, {"tan"_kzhash, "tan", 1, 1, Tan},
    {"degrees"_kzhash, "degrees", 1, 1, Degrees}, {"radians"_kzhash, "radians", 1, 1, Radians},
    {"floor"_kzhash, "floor", 1, 1, FloorFn}, {"frac"_kzhash, "frac", 1, 1, Frac},
    {"int"_kzhash, "int", 1, 1, Int}, {"round"_kzhash, "round", 1, 1, Round},
    {"lerp"_kzhash, "lerp", 3, 3, Lerp},
    {0x7ce1ec7eu, "smootstep", 3, 3, SmoothStep},
    {"log2"_kzhash, "log2", 1, 1, Log<0>}, {"loge"_kzhash, "loge", 1, 1, Log<1>},
    {"log10"_kzhash, "log10", 1, 1, Log<2>},
    {"pow2"_kzhash, "pow2", 1, 1, Pow2}, {"powe"_kzhash, "powe", 1, 1, PowE}, {"pow10"_kzhash, "pow10", 1, 1, Pow10},
    {"pow"_kzhash, "pow", 2, 2, Pow},
    {"sqr"_kzhash, "sqr", 1, 1, Sqr}, {"sqrt"_kzhash, "sqrt", 1, 1, Sqrt},
    {"degamma"_kzhash, "degamma", 1, 1, Degamma}, {"engamma"_kzhash, "engamma", 1, 1, Engamma},
    {"min"_kzhash, "min", 1, 2147483647, Min}, {"max"_kzhash, "max", 1, 2147483647, Max},
};
// clang-format on
static_assert("smoothstep"_kzhash == 0x7ce1ec7eu, "the smootstep row's key");

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Values out of range stop at the limits,
// so 3e9 gives 2147483647. NaN is sorted out first, because it would pass both limit tests and
// converting it to an integer is undefined.
int32_t Gfx_ExpressionRound(double x) {
  const double t = std::trunc(x < 0 ? x - 0.5 : x + 0.5);
  if (!(t == t)) return 0;
  if (t <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (t >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(t);
}

// Registering the same function again returns its first word and uses no new slot. 0 means a null
// function or a full table. The first host operation gets kTableRows + 1.
uint32_t Gfx_RegisterExpressionOperation(GFX_EXPRESSION_OPERATION operation) {
  if (!operation) return 0;
  for (int32_t i = 0; i < g_host_count; ++i)
    if (g_host[i] == operation) return static_cast<uint32_t>(kTableRows + i + 1);
  if (g_host_count == kHostSlots) return 0;
  g_host[g_host_count++] = operation;
  return static_cast<uint32_t>(kTableRows + g_host_count);
}

// An already bound program is only checked again; the resolver is not called. In any other state
// than stored or bound it is refused.
int Gfx_BindExpression(GFX_EXPRESSION* p, uint32_t size, GFX_EXPRESSION_RESOLVER resolver, void* context) {
  SHAPE shape;
  if (p && size >= sizeof(GFX_EXPRESSION) && p->state == GFX_EXPRESSION_BOUND)
    return CheckProgram(p, size, true, &shape);
  if (!p || size < sizeof(GFX_EXPRESSION) || p->state != GFX_EXPRESSION_STORED || !CheckProgram(p, size, false, &shape))
    return 0;
  // A name that does not resolve binds nothing: the stored bytes come back.
  std::vector<uint8_t> stored(reinterpret_cast<uint8_t*>(p), reinterpret_cast<uint8_t*>(p) + size);
  int ok = 1;
  p->state = GFX_EXPRESSION_BOUND;
  if (p->locals) Util_FixUpSelfRelative(&p->locals);
  for (uint32_t a = sizeof(GFX_EXPRESSION); a < shape.end;) {
    GFX_EXPRESSION_OP* op = At(p, a);
    a += sizeof(GFX_EXPRESSION_OP) + 8u * op->count;
    if (op->operation == 0) continue;
    uint32_t word = TableWord(op->operation);
    if (!word && resolver) {
      // Only a host's word: a table word would unbind to its row's name and
      // be checked against its row's operands, which the stored name was not.
      const uintptr_t answer = resolver(op->operation, GFX_EXPRESSION_KIND_OPERATION, context);
      word = answer > static_cast<uintptr_t>(kTableRows) && answer <= UINT32_MAX &&
                     OperationOfWord(static_cast<uint32_t>(answer))
                 ? static_cast<uint32_t>(answer)
                 : 0;
    }
    op->operation = word;
    // The loop goes on after a failure, so the resolver is still asked for the remaining names the
    // tables lack.
    if (!word) ok = 0;
    if (op->variable == 0) continue;
    if (op->external) {
      void* address =
          resolver ? reinterpret_cast<void*>(resolver(op->variable, GFX_EXPRESSION_KIND_VARIABLE, context)) : nullptr;
      const uint8_t* at = static_cast<const uint8_t*>(address);
      const uint8_t* begin = reinterpret_cast<const uint8_t*>(p);
      // The host's double needs its 8 bytes in the window, an address that is a multiple of 4, and
      // no overlap with the program, because a write to the variable would otherwise change
      // instructions.
      if (!address || !Window_Contains(address, sizeof(double)) || (reinterpret_cast<uintptr_t>(address) & 3) != 0 ||
          (at + sizeof(double) > begin && at < begin + size)) {
        op->variable = 0;
        ok = 0;
      } else {
        // Kept as a window offset, the form in which the check and the run read every bound
        // variable, local or external.
        op->variable = Window_ToOffset(address);
      }
    } else {
      Util_FixUpSelfRelative(&op->variable);
    }
  }
  if (!ok) std::memcpy(p, stored.data(), size);
  return ok;
}

// A stored program returns 1 untouched. Unlike binding, nothing is rolled back: when a name cannot
// be found its field becomes 0, the rest is still converted and the result is 0.
int Gfx_UnbindExpression(GFX_EXPRESSION* p, uint32_t size, GFX_EXPRESSION_RESOLVER resolver, void* context) {
  if (!p || size < sizeof(GFX_EXPRESSION)) return 0;
  if (p->state == GFX_EXPRESSION_STORED) return 1;
  SHAPE shape;
  if (!CheckProgram(p, size, true, &shape)) return 0;
  int ok = 1;
  p->state = GFX_EXPRESSION_STORED;
  // Taken while the locals field is still a window offset; the loop needs it to tell locals from
  // host variables, so the field itself is converted last.
  const uint8_t* locals = static_cast<const uint8_t*>(Window_FromOffset(p->locals));
  for (uint32_t a = sizeof(GFX_EXPRESSION); a < shape.end;) {
    GFX_EXPRESSION_OP* op = At(p, a);
    a += sizeof(GFX_EXPRESSION_OP) + 8u * op->count;
    if (op->operation == 0) continue;
    uint32_t hash = HashOfWord(op->operation);
    // Host words have no row and so no hash of their own; the resolver is given the word here,
    // where binding gave it the hash.
    if (!hash && resolver)
      hash = static_cast<uint32_t>(resolver(op->operation, GFX_EXPRESSION_KIND_OPERATION, context));
    op->operation = hash;
    if (!hash) ok = 0;
    if (op->variable == 0) continue;
    op->external = 0;
    const uint8_t* v = static_cast<const uint8_t*>(Window_FromOffset(op->variable));
    // Where the variable lies decides its kind, and external is set anew from that instead of
    // being trusted as it stands.
    if (locals && v >= locals && v < locals + 16u * p->local_count) {
      Util_UndoSelfRelative(&op->variable);
    } else {
      op->external = 1;
      // Here the resolver gets the variable's address and answers with its name hash, the reverse
      // of the call when binding.
      const uint32_t h =
          resolver
              ? static_cast<uint32_t>(resolver(reinterpret_cast<uintptr_t>(v), GFX_EXPRESSION_KIND_VARIABLE, context))
              : 0;
      op->variable = h;
      if (!h) ok = 0;
    }
  }
  if (p->locals) Util_UndoSelfRelative(&p->locals);
  return ok;
}

// Starts at the instruction given, not at the program header, so a caller chooses which run to
// execute. The program must be bound, since each word is looked up and called directly.
double Gfx_RunExpression(GFX_EXPRESSION_OP* op) {
  for (uint32_t steps = 0; op->operation != 0; ++steps) {
    // Ends programs that loop without reaching an operation 0. A run that reaches one after
    // exactly the limit still returns its value.
    if (steps == GFX_EXPRESSION_STEP_LIMIT) return 0.0;
    uint8_t* at = reinterpret_cast<uint8_t*>(op);
    double* variable = static_cast<double*>(Window_FromOffset(op->variable));
    // The slot count goes along as n, which min and max use to find their last operand.
    OperationOfWord(op->operation)(reinterpret_cast<double*>(at + op->result), op->count,
                                   reinterpret_cast<double*>(at + sizeof(GFX_EXPRESSION_OP)), variable);
    // next is read only after the call, because a branch has just written it.
    op = reinterpret_cast<GFX_EXPRESSION_OP*>(at + op->next);
  }
  double value;
  // The answer is the first slot of the ending instruction, filled by an earlier result or stored
  // there as a constant; the check made sure that the slot exists.
  std::memcpy(&value, reinterpret_cast<uint8_t*>(op) + sizeof(GFX_EXPRESSION_OP), sizeof(value));
  return value;
}

// Measures a program of either form within limit bytes and returns 0 when it runs past them. It
// checks only extents, not operations or jumps.
uint32_t Gfx_GetExpressionSize(const GFX_EXPRESSION* p, uint32_t limit) {
  if (!p || limit < sizeof(GFX_EXPRESSION)) return 0;
  const auto* base = reinterpret_cast<const uint8_t*>(p);
  uint64_t at = sizeof(GFX_EXPRESSION);
  for (;;) {
    if (limit - at < sizeof(GFX_EXPRESSION_OP)) return 0;
    GFX_EXPRESSION_OP op;
    std::memcpy(&op, base + at, sizeof(op));
    at += sizeof(GFX_EXPRESSION_OP) + 8ull * op.count;
    if (at > limit) return 0;
    if (op.operation == 0 && op.variable == 0) break;
  }
  uint64_t end = at;
  if (p->locals != 0) {
    // The state selects how the locals field is read, as a stored distance or as a window offset.
    const int64_t l = p->state == GFX_EXPRESSION_STORED
                          ? 8 + static_cast<int64_t>(static_cast<int32_t>(p->locals - 1u))
                          : static_cast<const uint8_t*>(Window_FromOffset(p->locals)) - base;
    const int64_t locals_end = l + 16ll * p->local_count;
    if (l < 0 || locals_end > limit) return 0;
    // The larger end counts: instructions ending at 96 and 3 locals from 96 give 96 + 48 = 144.
    // That the locals follow the instructions is not required here, but it is in CheckProgram.
    if (static_cast<uint64_t>(locals_end) > end) end = static_cast<uint64_t>(locals_end);
  }
  return static_cast<uint32_t>(end);
}

// Accepts only the stored form; a bound program gives 0. The cast drops const only to fit the
// parameter, as the check does not write to the program.
int Gfx_CheckExpression(const GFX_EXPRESSION* p, uint32_t size) {
  SHAPE shape;
  return p && size >= sizeof(GFX_EXPRESSION) && p->state == GFX_EXPRESSION_STORED &&
         CheckProgram(const_cast<GFX_EXPRESSION*>(p), size, false, &shape);
}
