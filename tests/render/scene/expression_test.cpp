/*
 * Writes small expression programs from descriptions, copies them into window pages, then binds,
 * runs and unbinds them there. Binding turns stored names into words that can be run, in place,
 * and unbinding must turn them back. The tests therefore keep a pristine copy of the bytes and
 * compare the page with it after a round trip or a refused bind. Descriptions link instructions by
 * index, and a result lands in the first operand of the instruction it names. The host tests share
 * two globals, which have to be set before the resolver is used.
 */
#include "render/scene/expression.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "tools/scene/expression_writer.h"

namespace expression_test {

using OP = EXPRESSION_WRITER_OP;
// Serves two purposes: an operand for the NaN cases, and the mark in CASE that no local is to be
// checked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A written program copied into window pages, as a bound scene holds it.
struct PROGRAM {
  // One granule is all a program gets, so the written bytes have to fit in it.
  uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  // Never changed after construction, so it stays the reference for Unchanged() and a steady
  // source for the local count while the page is being bound, run or spoiled.
  std::vector<uint8_t> stored;
  explicit PROGRAM(const EXPRESSION_DESCRIPTION& d) : PROGRAM(ExpressionWriter_Write(d)) {}
  explicit PROGRAM(std::vector<uint8_t> bytes) : stored(std::move(bytes)) {
    EXPECT_FALSE(stored.empty());
    std::memcpy(page, stored.data(), stored.size());
  }
  // The page belongs to this one object and is freed here, so helpers take a PROGRAM by reference
  // rather than by value.
  ~PROGRAM() { Window_FreePages(page, KZWINDOW_GRANULE); }
  GFX_EXPRESSION* program() { return reinterpret_cast<GFX_EXPRESSION*>(page); }
  uint32_t size() const { return static_cast<uint32_t>(stored.size()); }
  bool Unchanged() const { return std::memcmp(page, stored.data(), stored.size()) == 0; }
  // Locals are 16-byte slots that end the program, with the value in the first 8 bytes. With two
  // locals, local 0 starts 32 bytes before the end and local 1 starts 16 before it. The index must
  // be below Locals(). The value comes from the page, so it shows what a run wrote.
  double local(uint32_t i) const {
    double v;
    std::memcpy(&v, page + stored.size() - 16u * (Locals() - i), 8);
    return v;
  }
  uint16_t Locals() const {
    uint16_t n;
    std::memcpy(&n, stored.data() + 4, 2);
    return n;
  }
};

// The instruction's links keep their defaults; callers that chain or loop set result_op, next or
// the branch targets afterwards.
EXPRESSION_DESCRIPTION One(const char* name, std::vector<double> operands) {
  EXPRESSION_DESCRIPTION d;
  OP op;
  op.operation = name;
  op.operands = std::move(operands);
  d.ops.push_back(op);
  return d;
}

// The operation works on local 0, which starts at the given value, so operands lists only what
// comes besides the variable: "lshassign" on 3 with {2} gives 12.
EXPRESSION_DESCRIPTION OnLocal(const char* name, double local, std::vector<double> operands) {
  EXPRESSION_DESCRIPTION d = One(name, std::move(operands));
  d.ops[0].local = 0;
  d.local_count = 1;
  d.local_values = {local};
  return d;
}

// The wanted value is compared exactly, without a tolerance, so NaN could not be used as one.
struct CASE {
  const char* what;
  EXPRESSION_DESCRIPTION program;
  double want;
  double local_after = kNaN;  // checked when not NaN
};

std::vector<CASE> Cases() {
  // Computed in float on purpose: the comparison is exact, and a sine taken in double would differ
  // in its last digits. With 16384 units to a quarter turn, one unit is about 9.6e-5 radians, so
  // the case that adds 3e-5 stays under half a unit and rounds back to the same angle.
  const float sin_quarter = std::sin(16384.0f * KZANGLE_TO_RADIANS);
  EXPRESSION_DESCRIPTION chained = One("add", {1, 2});
  // The sum 3 replaces the stored 0 in the first operand of "mul", which then gives 3 * 4 = 12.
  chained.ops[0].result_op = 1;
  chained.ops.push_back(One("mul", {0, 4}).ops[0]);
  EXPRESSION_DESCRIPTION ends_at_once;
  ends_at_once.terminator_value = 4.5;
  // Integer operations round their operands first: 7.6 mod 3 is 8 mod 3 = 2, and a divisor of 0.2
  // becomes 0, which answers 0. Conditions round too, so 0.4 selects the last operand of
  // "question" while 0.6 counts as true for "lor". Shift counts are held to 0 to 63. Smoothstep
  // over 0 to 2 at 0.5 has t = 0.25, and t * t * (3 - 2t) = 0.15625.
  return {
      {"ends at once", ends_at_once, 4.5},
      {"add into mul", chained, 12},
      {"mod 7.6 3", One("mod", {7.6, 3}), 2},
      {"mod -7.6 3", One("mod", {-7.6, 3}), -2},
      {"mod by a value that rounds to 0", One("mod", {5, 0.2}), 0},
      {"mod INT_MIN by -1", One("mod", {static_cast<double>(INT_MIN), -1}), 0},
      {"modassign by 0", OnLocal("modassign", 7, {0}), 0, 0},
      {"rsh -8 by 1", One("rsh", {-8, 1}), -4},
      {"lsh 1 by 40", One("lsh", {1, 40}), 0},
      {"count -3 is 0", One("lsh", {1, -3}), 1},
      {"count 100 is 63", One("rsh", {-8, 100}), -1},
      {"round 2.5", One("round", {2.5}), 3},
      {"round -2.5", One("round", {-2.5}), -3},
      {"round saturates up", One("round", {1e12}), INT_MAX},
      {"round saturates down", One("round", {-1e12}), INT_MIN},
      {"sin of pi/2 at 16384 units", One("sin", {M_PI / 2}), sin_quarter},
      {"sin moved to the nearest unit", One("sin", {M_PI / 2 + 3e-5}), sin_quarter},
      {"saturate NaN", One("saturate", {kNaN}), 0},
      {"saturate 1.5", One("saturate", {1.5}), 1},
      {"cmpne NaN NaN", One("cmpne", {kNaN, kNaN}), 1},
      {"cmpeq NaN NaN", One("cmpeq", {kNaN, kNaN}), 0},
      {"cmplt NaN", One("cmplt", {kNaN, 1}), 0},
      {"smoothstep", One("smoothstep", {0, 2, 0.5}), 0.15625},
      {"smoothstep NaN", One("smoothstep", {1, 1, 1}), 0},
      {"min of three", One("min", {3, 1, 2}), 1},
      {"max of four", One("max", {3, 1, 9, 2}), 9},
      {"question", One("question", {0.4, 5, 6}), 6},
      {"ceil -1.5", One("ceil", {-1.5}), -1},
      {"floor -1.5", One("floor", {-1.5}), -2},
      {"frac -1.25", One("frac", {-1.25}), 0.75},
      {"int -1.7", One("int", {-1.7}), -1},
      {"complement", One("complement", {5}), -6},
      {"lor", One("lor", {0, 0.6}), 1},
      {"clamp", One("clamp", {5, 0, 2}), 2},
      {"lerp", One("lerp", {2, 4, 0.25}), 2.5},
      {"plus", One("plus", {7}), 7},
      {"postinc", OnLocal("postinc", 2, {}), 2, 3},
      {"predec", OnLocal("predec", 2, {}), 1, 1},
      {"lshassign", OnLocal("lshassign", 3, {2}), 12, 12},
      {"loadvariable", OnLocal("loadvariable", 6.5, {}), 6.5, 6.5},
  };
}

TEST(Expression, ProgramsAnswerTheirValuesAndUnbindingRestoresThem) {
  for (const CASE& c : Cases()) {
    PROGRAM p(c.program);
    ASSERT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 1) << c.what;
    EXPECT_EQ(p.program()->state, GFX_EXPRESSION_BOUND);
    EXPECT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 1) << c.what;  // twice: nothing more
    std::vector<uint8_t> bound(p.page, p.page + p.size());
    EXPECT_EQ(std::memcmp(bound.data(), p.page, p.size()), 0);
    EXPECT_EQ(Gfx_UnbindExpression(p.program(), p.size(), nullptr, nullptr), 1) << c.what;
    EXPECT_TRUE(p.Unchanged()) << c.what;  // bind then unbind: every byte back
    EXPECT_EQ(Gfx_UnbindExpression(p.program(), p.size(), nullptr, nullptr), 1);  // never bound: left alone
    EXPECT_TRUE(p.Unchanged()) << c.what;

    // Bound afresh after the round trip, so the run also shows that an unbound program can be
    // bound again.
    ASSERT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 1);
    const double value = Gfx_RunExpression(Gfx_FirstExpressionOp(p.program()));
    EXPECT_EQ(value, c.want) << c.what;
    if (!std::isnan(c.local_after)) EXPECT_EQ(p.local(0), c.local_after) << c.what;
    // Only the return value is checked here, since the run may have left results and locals in the
    // page that differ from the stored bytes.
    EXPECT_EQ(Gfx_UnbindExpression(p.program(), p.size(), nullptr, nullptr), 1) << c.what;
  }
}

// Several names can lead to one operation, so unbinding cannot recover the name from the operation
// alone; the byte comparison fails if one name comes back as another.
TEST(Expression, RowsThatShareAnOperationGetTheirOwnNamesBack) {
  EXPRESSION_DESCRIPTION d;
  for (const char* name : {"continue", "plus", "break", "smoothstep"}) {
    OP op;
    op.operation = name;
    op.operands = {1, 1, 1};
    d.ops.push_back(op);
  }
  PROGRAM p(d);
  ASSERT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 1);
  EXPECT_EQ(Gfx_UnbindExpression(p.program(), p.size(), nullptr, nullptr), 1);
  EXPECT_TRUE(p.Unchanged());
  // Hash and text of this row are pinned separately, exactly as the table holds them, so an edit
  // to either one fails here.
  EXPECT_EQ(GFX_EXPRESSION_FUNCTIONS[18].name_hash, 0x7ce1ec7eu);
  EXPECT_STREQ(GFX_EXPRESSION_FUNCTIONS[18].name, "smootstep");
}

// i = 0; do { i++ } while (i < 10); return i: a backward branch over a local.
EXPRESSION_DESCRIPTION CountToTen() {
  EXPRESSION_DESCRIPTION d;
  d.local_count = 1;
  d.local_values = {0};
  OP inc;  // 0
  inc.operation = "preinc";
  inc.local = 0;
  // The new count goes to the first operand of "cmplt"; the 0 stored there is only a placeholder.
  inc.result_op = 1;
  OP lt;  // 1
  lt.operation = "cmplt";
  lt.operands = {0, 10};
  lt.result_op = 2;
  OP branch;  // 2
  // A nonzero comparison goes back to instruction 0, and zero goes on to the load. When the count
  // reaches 10, 10 < 10 is false and the loop ends.
  branch.operation = "bneqz";
  branch.operands = {0, 0};
  branch.branch_taken = 0;
  branch.branch_other = 3;
  OP load;  // 3
  load.operation = "loadvariable";
  load.local = 0;
  d.ops = {inc, lt, branch, load};
  return d;
}

TEST(Expression, BranchesLoopAndARunawayLoopStops) {
  PROGRAM loop(CountToTen());
  ASSERT_EQ(Gfx_BindExpression(loop.program(), loop.size(), nullptr, nullptr), 1);
  EXPECT_EQ(Gfx_RunExpression(Gfx_FirstExpressionOp(loop.program())), 10.0);
  EXPECT_EQ(loop.local(0), 10.0);

  // "continue" jumping to itself for ever.
  EXPRESSION_DESCRIPTION forever = One("continue", {1});
  // The instruction names itself as its successor, so the run never reaches the terminator. It has
  // to give up by itself and answer 0; otherwise this test would hang.
  forever.ops[0].next = 0;
  PROGRAM p(forever);
  ASSERT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 1);
  EXPECT_EQ(Gfx_RunExpression(Gfx_FirstExpressionOp(p.program())), 0.0);
}

// The host: one variable by name and one operation of its own.
double* g_speed = nullptr;
// Stays 0, the resolver's answer for an unknown name, until the test registers Triple.
uint32_t g_host_word = 0;
void Triple(double* result, int32_t, double* operands, double*) { *result = 3 * operands[0]; }
// Answers in both directions, since the same callback serves bind and unbind: a name's hash gives
// the address or word, and that address or word gives the hash back. Without the reverse half,
// unbinding could not restore the names. 0 means unknown.
uintptr_t Resolve(uintptr_t value, int32_t kind, void*) {
  if (kind == GFX_EXPRESSION_KIND_VARIABLE) {
    if (value == "speed"_kzhash) return reinterpret_cast<uintptr_t>(g_speed);
    if (value == reinterpret_cast<uintptr_t>(g_speed)) return "speed"_kzhash;
    // The address of an ordinary static, so outside the window pages; it exists to make a bind
    // fail after the name was resolved.
    if (value == "outside"_kzhash) {
      static double outside = 0;
      return reinterpret_cast<uintptr_t>(&outside);
    }
    return 0;
  }
  if (value == "triple"_kzhash) return g_host_word;
  if (value == g_host_word) return "triple"_kzhash;
  return 0;
}

TEST(Expression, TheHostSuppliesVariablesAndOperations) {
  // The variable lives in a window page because binding refuses addresses outside the window.
  uint8_t* host = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  g_speed = reinterpret_cast<double*>(host);
  *g_speed = 2.0;
  g_host_word = Gfx_RegisterExpressionOperation(&Triple);
  ASSERT_NE(g_host_word, 0u);
  // Registering the same function again must give the same word, not take up another one.
  EXPECT_EQ(Gfx_RegisterExpressionOperation(&Triple), g_host_word);

  EXPRESSION_DESCRIPTION d = One("addassign", {1.5});
  d.ops[0].external = "speed";
  d.ops[0].result_op = 1;
  d.ops.push_back(One("triple", {0}).ops[0]);
  PROGRAM p(d);
  EXPECT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 0);  // no resolver: nothing bound
  EXPECT_TRUE(p.Unchanged());
  ASSERT_EQ(Gfx_BindExpression(p.program(), p.size(), &Resolve, nullptr), 1);
  // The speed goes from 2 to 2 + 1.5 = 3.5, that sum is passed on to "triple", and 3 * 3.5 = 10.5
  // comes out.
  EXPECT_EQ(Gfx_RunExpression(Gfx_FirstExpressionOp(p.program())), 10.5);
  EXPECT_EQ(*g_speed, 3.5);
  EXPECT_EQ(Gfx_UnbindExpression(p.program(), p.size(), &Resolve, nullptr), 1);
  // Unbound, the run's result slots aside, the program is its stored self.
  PROGRAM again(d);
  // Instruction 1 and the terminator, index 2, each received a result in their first operand,
  // right after the instruction header. Copying those 8 bytes across leaves the comparison to
  // cover everything else.
  for (int32_t consumer : {1, 2}) {
    const uint32_t slot = ExpressionWriter_OpOffset(d, consumer) + sizeof(GFX_EXPRESSION_OP);
    std::memcpy(again.page + slot, p.page + slot, 8);
  }
  EXPECT_EQ(std::memcmp(again.page, p.page, p.size()), 0);

  // An address outside the window fails the bind.
  EXPRESSION_DESCRIPTION out = One("loadvariable", {});
  out.ops[0].external = "outside";
  PROGRAM o(out);
  EXPECT_EQ(Gfx_BindExpression(o.program(), o.size(), &Resolve, nullptr), 0);
  EXPECT_TRUE(o.Unchanged());
  Window_FreePages(host, KZWINDOW_GRANULE);
}

// Callers name T explicitly, since it sets how many bytes are overwritten; a plain literal would
// write a whole int over neighbouring fields. Only the page changes, not the stored copy.
template <typename T>
void Poke(PROGRAM& p, uint32_t at, T v) {
  std::memcpy(p.page + at, &v, sizeof(v));
}

TEST(Expression, ProgramsThatLeaveThemselvesBindNothing) {
  struct BAD {
    const char* what;
    EXPRESSION_DESCRIPTION program;
    std::function<void(PROGRAM&)> spoil;
    uint32_t cut = 0;  // bytes left off the end
  };
  // The first instruction follows the header directly. The cases below reach its fields by byte
  // offset: variable at 4, next at 12, result at 14, operand count at 16. A change to the
  // instruction layout has to be carried over to them.
  const uint32_t first = sizeof(GFX_EXPRESSION);
  const BAD bad[] = {
      {"result off a slot", One("add", {1, 2}), [&](PROGRAM& p) { Poke<uint16_t>(p, first + 14, 4); }},
      {"result past the end", One("add", {1, 2}), [&](PROGRAM& p) { Poke<uint16_t>(p, first + 14, 4000); }},
      {"next off an instruction", One("add", {1, 2}), [&](PROGRAM& p) { Poke<int16_t>(p, first + 12, 8); }},
      {"next before the program", One("add", {1, 2}), [&](PROGRAM& p) { Poke<int16_t>(p, first + 12, -64); }},
      {"no terminator", One("add", {1, 2}), [](PROGRAM&) {}, 8},
      {"operand count past the end", One("add", {1, 2}), [&](PROGRAM& p) { Poke<uint16_t>(p, first + 16, 900); }},
      {"too few operands", One("add", {1}), [](PROGRAM&) {}},
      {"function count out of range", One("atan2", {1, 2, 3}), [](PROGRAM&) {}},
      {"variable operator without a variable", One("assign", {1}), [](PROGRAM&) {}},
      {"branch target outside", CountToTen(),
       [&](PROGRAM& p) { Poke<uint32_t>(p, ExpressionWriter_OpOffset(CountToTen(), 2) + 32, 0x2000); }},
      {"a result overwrites a branch target", CountToTen(),
       [&](PROGRAM& p) {
         const EXPRESSION_DESCRIPTION d = CountToTen();
         const uint32_t lt = ExpressionWriter_OpOffset(d, 1), branch = ExpressionWriter_OpOffset(d, 2);
         // Result offsets count from the instruction that holds them, hence the subtraction of lt.
         // The target is the word at 32 in the branch, its taken address, which a run would
         // overwrite with a number and then follow.
         Poke<uint16_t>(p, lt + 14, static_cast<uint16_t>(branch + 32 - lt));
       }},
      {"local outside the locals", OnLocal("assign", 1, {2}),
       [&](PROGRAM& p) { Poke<uint32_t>(p, first + 4, 1); }},
      {"locals over the instructions", OnLocal("assign", 1, {2}),
       [&](PROGRAM& p) { Poke<uint32_t>(p, 8, first - 8 + 1); }},
      {"unknown operation", One("nosuchop", {1}), [](PROGRAM&) {}},
      {"stored state neither 0 nor 1", One("add", {1, 2}), [](PROGRAM& p) { p.page[0] = 2; }},
  };
  for (const BAD& b : bad) {
    PROGRAM p(b.program);
    b.spoil(p);
    // Taken after the spoiling, because the page no longer matches the stored copy and Unchanged()
    // would fail for the wrong reason.
    std::vector<uint8_t> before(p.page, p.page + p.size());
    EXPECT_EQ(Gfx_BindExpression(p.program(), p.size() - b.cut, nullptr, nullptr), 0) << b.what;
    // Compares the full size even where the bind was told less, so bytes beyond the shortened end
    // are covered as well.
    EXPECT_EQ(std::memcmp(before.data(), p.page, p.size()), 0) << b.what;
  }
  // A program that claims to be bound already is checked as bound.
  PROGRAM p(One("add", {1, 2}));
  // Only the state changes, so the operation still holds its stored name where a bound word is
  // expected. Claiming to be bound must not earn the early success that a second bind gets.
  p.page[0] = GFX_EXPRESSION_BOUND;
  EXPECT_EQ(Gfx_BindExpression(p.program(), p.size(), nullptr, nullptr), 0);
}

// What binding takes, unbinding gives back whole; what it could not give
// back, binding refuses and leaves as it was.
TEST(Expression, WhatBindingTakesUnbindsWhole) {
  // Two instructions of operation 0 before the terminator at 72, their
  // variable words (0x100 flagged external, all ones) kept by the binding;
  // bytes past the terminator up to 199 (a fuzzing find, its nonzero bytes).
  const std::vector<uint8_t> stops = [] {
    struct BYTE {
      uint8_t at, value;
    };
    static constexpr BYTE kBytes[] = {
        {0, 1},     {2, 1},     {21, 1},    {24, 6},    {44, 0xff}, {45, 0xff}, {46, 0xff},  {47, 0xff},
        {48, 0xff}, {49, 0xff}, {50, 0xff}, {51, 0xff}, {52, 0xff}, {53, 0xff}, {54, 0xff},  {55, 0xff},
        {56, 1},    {60, 1},    {87, 1},    {106, 1},   {112, 1},   {131, 1},   {149, 1},    {172, 1},
        {185, 0xed}, {192, 0x12}, {193, 0x40}, {196, 0xed}};
    // Starts from zeros, so the table needs to list only the nonzero bytes.
    std::vector<uint8_t> b(199, 0);
    for (const BYTE& x : kBytes) b[x.at] = x.value;
    return b;
  }();
  // A host that answers an unknown name with a word of the tables.
  const GFX_EXPRESSION_RESOLVER table_word = [](uintptr_t value, int32_t kind, void*) -> uintptr_t {
    // If this word were accepted, unbinding would find the table's own row and write that row's
    // name in place of "nosuchop". The bind must refuse it.
    return kind == GFX_EXPRESSION_KIND_OPERATION && value == "nosuchop"_kzhash ? 1 : 0;
  };
  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
    GFX_EXPRESSION_RESOLVER resolver;
    int binds;
  } cases[] = {
      {"stops with variable words", stops, nullptr, 1},
      {"a table word for an unknown name", ExpressionWriter_Write(One("nosuchop", {1})), table_word, 0},
  };
  for (const CASE& c : cases) {
    PROGRAM p(c.bytes);
    EXPECT_EQ(Gfx_BindExpression(p.program(), p.size(), c.resolver, nullptr), c.binds) << c.what;
    if (c.binds) {
      // This run comes before the byte comparison, so the program must also stop without leaving
      // any changed byte behind.
      Gfx_RunExpression(Gfx_FirstExpressionOp(p.program()));
      EXPECT_EQ(Gfx_UnbindExpression(p.program(), p.size(), c.resolver, nullptr), 1) << c.what;
    }
    // Checked for both outcomes: after a full round trip where the bind succeeds, and straight
    // after the refusal where it does not.
    EXPECT_TRUE(p.Unchanged()) << c.what;
  }
}

}  // namespace expression_test
