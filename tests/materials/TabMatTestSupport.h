#pragma once
// The materials table tests work in a temporary archive folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem::test {

using Rows = std::vector<std::vector<std::string>>;

inline Rows MaterialRows(int first, int last) {
  Rows rows;
  for (int r = first; r <= last; ++r) rows.push_back(gTabMat.StringGrid1.RowTexts(r));
  return rows;
}

inline std::vector<std::string> ShownMessages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

class MaterialsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
    SetGridColumnLayout();
  }

  void UseBarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    SetGridColumnLayout();
  }

  // The table file of the mode, from a data file or from lines.
  std::string TablePath() const { return tmp_.File(gGlobal.LinearMode ? "Materiali.TdB" : "Materiali.TdM"); }
  void InstallTable(const std::string& dataFile) {
    WriteBytes(TablePath(), ReadBytes(DataDir() + "materials/" + dataFile));
  }
  void WriteTable(const std::vector<std::string>& lines) { WriteBytes(TablePath(), CrLf(lines)); }

  // The table in the grid, as if just loaded, from rows of cells 1 to last.
  void SetTableRows(const Rows& rows) {
    LoadMaterialsTable({});
    GridData& grid = gTabMat.StringGrid1;
    grid.SetRowCount(static_cast<int>(rows.size()) + 10);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::vector<std::string> cells = {std::to_string(i + 1)};
      cells.insert(cells.end(), rows[i].begin(), rows[i].end());
      grid.SetRowTexts(static_cast<int>(i) + 1, cells);
    }
    gTabMat.MatTableInGrid = true;
  }

  TempFolder tmp_;
};

}  // namespace talvem::test
