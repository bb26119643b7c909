#pragma once
// A plan output for the tests of the PDF and DXF commands: every plan in the
// order it was made, titled "i/n", first and last of the document marked,
// each drawn with RenderCutPlan on the current PDF page or written with
// ExportPlanDxf. Identical plans are not grouped. Every call is logged.
#include <string>
#include <vector>

#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "exchange/TgEspDxf.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "printing/TgGrafic.h"

namespace talvem::test {

struct PlanOutputCall {
  std::string title;  // empty for the call of all plans
  bool toPdf = false, toDxf = false, materialFilter = false;
  std::int64_t planKey = 0;
};

inline std::vector<PlanOutputCall>& PlanOutputCalls() {
  static std::vector<PlanOutputCall> calls;
  return calls;
}

inline void DrawTestPlan(const std::string& title, bool onScreen, bool toPdf, std::int64_t planKey,
                         std::int64_t copies, bool first, bool last, bool toDxf) {
  PlanOutputCalls().push_back({title, toPdf, toDxf, false, planKey});
  gGrafic.PlanDocFirst = first;
  gGrafic.PlanDocLast = last;
  TPlanNode* stock = nullptr;
  if (!FindStockOfPlan(stock, planKey) || !stock) return;
  if (toDxf) {
    ExportPlanDxf(title, *stock);
  } else {
    RenderCutPlan(title, stock, onScreen, 600, 400, toPdf, true, true, true, true, true, false, copies);
  }
}

inline void OutputTestPlans(bool toPdf, bool toDxf, bool materialFilter) {
  PlanOutputCalls().push_back({"", toPdf, toDxf, materialFilter, 0});
  const std::int64_t n = gOtzVal.PlanCount;
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t key = GetPlanKeyAt(gListe.UsedPanelList, n - i + 1);
    DrawTestPlan(std::to_string(i) + "/" + std::to_string(n), false, toPdf, key, 1, i == 1, i == n, toDxf);
  }
}

// Installs the test output for its lifetime.
class ScopedTestPlanOutput {
 public:
  ScopedTestPlanOutput() {
    PlanOutputCalls().clear();
    SetPlanOutput(&OutputTestPlans, &DrawTestPlan);
  }
  ~ScopedTestPlanOutput() {
    SetPlanOutput({}, {});
    SetPlanPdfDialogs({}, {});
  }
  ScopedTestPlanOutput(const ScopedTestPlanOutput&) = delete;
  ScopedTestPlanOutput& operator=(const ScopedTestPlanOutput&) = delete;
};

}  // namespace talvem::test
