#pragma once
// The string grid widget: a QTableView that shows a GridData. Row 0 of the
// data is the fixed caption row (the horizontal header) and column 0 the fixed
// row-code column (the vertical header), so they stay in place when the grid
// scrolls. Every cell, fixed ones included, can be painted through OnDrawCell
// with the program's canvas; typing, cell selection and edits reach the
// program through the other hooks.
#include <QBasicTimer>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>

#include "platform/base/Canvas.h"
#include "platform/base/GridData.h"

namespace talvem {

class TStringGrid;

struct GridCellState {
  bool Selected = false;
  bool Focused = false;
  bool Fixed = false;
};

class GridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridTableModel(TStringGrid& grid);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void Reset();
  void CellChanged(int col, int row);

 private:
  TStringGrid& grid_;
};

class TStringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TStringGrid(QWidget* parent = nullptr, const QString& objectName = {});
  ~TStringGrid() override;

  GridData& Data() { return *data_; }
  const GridData& Data() const { return *data_; }
  // Shows a grid model kept elsewhere (the program's own state) instead of
  // the widget's own; the model must outlive the widget or be replaced first.
  void SetData(GridData& data);

  // Data column/row of a view index and back.
  int DataCol(int viewCol) const { return viewCol + FixedC(); }
  int DataRow(int viewRow) const { return viewRow + FixedR(); }
  QModelIndex IndexOf(int col, int row) const;

  // Paints a cell; without it cells are painted by the style.
  std::function<void(Canvas& canvas, int col, int row, const TRect& rect, GridCellState state)> OnDrawCell;
  // A key pressed on the grid or in its cell editor: key is a Qt::Key, set it to 0 to swallow it.
  std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
  // A character typed (Windows-1252); set it to 0 to swallow it.
  std::function<void(char& ch)> OnKeyPress;
  // Before the current cell moves; clear canSelect to keep it where it is.
  std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
  // The editor gave a cell a text other than the one it held.
  std::function<void(int col, int row, const std::string& text)> OnSetEditText;
  // The cell editor closed without the program closing it (SetEditorMode):
  // the focus went elsewhere (a click, a menu, another tab or window) or Tab
  // moved on. The cell already holds what was typed; a window takes it here
  // as its Enter takes it. Not called when Esc dropped the typing.
  std::function<void(int col, int row)> OnEditorClosed;
  std::function<void(int col, int row)> OnCellClick;
  std::function<void(int col, int row)> OnCellDblClick;

  // Brings the view in line with the data after changes made through CellRef.
  void Refresh();
  // Fixed cells are shown by the headers.
  int FixedR() const;
  int FixedC() const;
  // True while the in-place editor is open.
  bool EditorMode() const { return state() == QAbstractItemView::EditingState; }
  // Opens or closes the in-place editor on the current cell.
  void SetEditorMode(bool on);
  using QTableView::edit;
  // Pixel rectangle of a data cell in viewport coordinates (fixed cells in header coordinates).
  QRect CellRect(int col, int row) const;

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  friend class GridTableModel;
  friend class GridCellDelegate;
  friend class GridHeader;
  bool HandleKey(QKeyEvent* event);
  void ApplyLayout();
  void FollowCurrentFromData();
  // Keeps the data's ClientWidth: the cells' area plus the fixed column.
  void UpdateClientWidth();

  void Attach();
  void Detach();

  GridData ownData_;
  GridData* data_ = &ownData_;
  std::unique_ptr<GridTableModel> model_;
  bool syncing_ = false;
  // The cell whose editor is open, and whether SetEditorMode is closing it.
  QPersistentModelIndex editedIndex_;
  bool closingEditor_ = false;
  // A click on the current cell opens its editor once no double click
  // followed; a key typed before then opens it at once.
  QBasicTimer clickEditTimer_;
  QPersistentModelIndex clickEditIndex_;
};

}  // namespace talvem
