#include "tools/scene/expression_writer.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "render/scene/expression.h"

namespace expression_writer_local {

template <typename T>
void Put(std::vector<uint8_t>* out, uint32_t at, T value) {
  std::memcpy(out->data() + at, &value, sizeof(value));
}

}  // namespace expression_writer_local

using namespace expression_writer_local;

uint32_t ExpressionWriter_OpOffset(const EXPRESSION_DESCRIPTION& d, int32_t i) {
  uint32_t at = sizeof(GFX_EXPRESSION);
  for (int32_t k = 0; k < i && k < static_cast<int32_t>(d.ops.size()); ++k)
    at += sizeof(GFX_EXPRESSION_OP) + 8 * static_cast<uint32_t>(d.ops[k].operands.size());
  return at;
}

std::vector<uint8_t> ExpressionWriter_Write(const EXPRESSION_DESCRIPTION& d) {
  const int32_t count = static_cast<int32_t>(d.ops.size());
  const uint32_t terminator = ExpressionWriter_OpOffset(d, count);
  const uint32_t locals = terminator + sizeof(GFX_EXPRESSION_OP) + 8;
  const uint32_t size = locals + 16u * d.local_count;
  std::vector<uint8_t> out(size, 0);
  auto valid = [&](int32_t i) { return i >= -1 && i <= count; };
  Put<uint8_t>(&out, 0, GFX_EXPRESSION_STORED);
  Put<uint16_t>(&out, 4, d.local_count);
  if (d.local_count) Put<uint32_t>(&out, 8, locals - 8 + 1);
  for (int32_t i = 0; i < count; ++i) {
    const EXPRESSION_WRITER_OP& op = d.ops[i];
    if (!valid(op.next) || !valid(op.result_op) || !valid(op.branch_taken) || !valid(op.branch_other)) return {};
    const uint32_t at = ExpressionWriter_OpOffset(d, i);
    Put<uint32_t>(&out, at, op.operation_hash ? op.operation_hash : Util_HashNameConst(op.operation.c_str()));
    if (op.local >= 0) {
      if (op.local >= d.local_count) return {};
      Put<uint32_t>(&out, at + 4, locals + 16u * op.local - (at + 4) + 1);
    } else if (!op.external.empty() || op.external_hash) {
      Put<uint32_t>(&out, at + 4, op.external_hash ? op.external_hash : Util_HashNameConst(op.external.c_str()));
      Put<uint8_t>(&out, at + 8, 1);
    }
    const uint32_t next = ExpressionWriter_OpOffset(d, op.next < 0 ? i + 1 : op.next);
    Put<int16_t>(&out, at + 12, static_cast<int16_t>(next - at));
    const uint32_t target = ExpressionWriter_OpOffset(d, op.result_op < 0 ? count : op.result_op);
    Put<uint16_t>(&out, at + 14, static_cast<uint16_t>(target + sizeof(GFX_EXPRESSION_OP) + 8 * op.result_slot - at));
    Put<uint16_t>(&out, at + 16, static_cast<uint16_t>(op.operands.size()));
    for (size_t k = 0; k < op.operands.size(); ++k)
      Put<double>(&out, at + sizeof(GFX_EXPRESSION_OP) + 8 * static_cast<uint32_t>(k), op.operands[k]);
    if (op.branch_taken >= 0 || op.branch_other >= 0) {
      if (op.operands.size() < 2) return {};
      const uint32_t words[2] = {
          (ExpressionWriter_OpOffset(d, op.branch_taken < 0 ? i + 1 : op.branch_taken) - at) & 0xffff,
          (ExpressionWriter_OpOffset(d, op.branch_other < 0 ? i + 1 : op.branch_other) - at) & 0xffff};
      std::memcpy(out.data() + at + sizeof(GFX_EXPRESSION_OP) + 8, words, sizeof(words));
    }
  }
  Put<uint16_t>(&out, terminator + 16, 1);
  Put<double>(&out, terminator + sizeof(GFX_EXPRESSION_OP), d.terminator_value);
  for (size_t k = 0; k < d.local_values.size() && k < d.local_count; ++k)
    Put<double>(&out, locals + 16 * static_cast<uint32_t>(k), d.local_values[k]);
  return out;
}
