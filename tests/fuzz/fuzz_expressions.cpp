// The evaluator of the number fields and the calculator: a finite value and a
// known error code for any text.
#include <cmath>

#include "FuzzHarness.h"
#include "core/TgLibrer_Eval.h"

namespace talvem::fuzz {

int Expressions(const std::uint8_t* data, std::size_t size) {
  FreshProgram();
  const std::string text = Capped(data, size, 256);
  int position = 0;
  TExprError error = 0;
  const double v = EvalExpression(text, position, error);
  TALVEM_FUZZ_CHECK("expressions", std::isfinite(v), "a value that is not finite");
  TALVEM_FUZZ_CHECK("expressions", error >= 0 && error <= 10, "an unknown error code");
  TALVEM_FUZZ_CHECK("expressions", error == 0 || v == 0, "a value with an error");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Expressions)
