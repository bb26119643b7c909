/*
 * Shows a GridData in a QTableView. Row 0 and column 0 of the data become the two headers, and the
 * remaining cells become the model's index space: data column c is view column c - FixedC().
 * GridTableModel reads and writes cells through the grid. GridCellDelegate and GridHeader send
 * painting to OnDrawCell when it is set. TStringGrid installs callbacks on the data so that
 * layout, cell and current-cell changes reach the view. The syncing_ flag stops each direction of
 * that mirroring from echoing back into the other.
 */
#include "platform/qt/StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimerEvent>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

namespace talvem {

// ---- model -----------------------------------------------------------------

GridTableModel::GridTableModel(TStringGrid& grid) : grid_(grid) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  // Subtracts the header row. For example, 5 data rows with FixedRows 1 give 4 model rows, and the
  // count never goes below 0.
  return parent.isValid() ? 0 : std::max(grid_.data_->RowCount() - grid_.FixedR(), 0);
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(grid_.data_->ColCount() - grid_.FixedC(), 0);
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return ToQ(grid_.data_->Cell(grid_.DataCol(index.column()), grid_.DataRow(index.row())));
  return {};
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int c = grid_.DataCol(index.column()), r = grid_.DataRow(index.row());
  const std::string text = FromQ(value.toString());
  // An editor closed on the text it opened with gave the cell nothing.
  if (text == grid_.data_->Cell(c, r)) return true;
  grid_.data_->SetCell(c, r, text);
  // OnSetEditText is called only after the cell already holds the new text, and only when the text
  // differs from the old one.
  if (grid_.OnSetEditText) grid_.OnSetEditText(c, r, text);
  return true;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // A horizontal header section reads its caption from data row 0, and a vertical one reads its
  // row code from data column 0.
  if (orientation == Qt::Horizontal) return ToQ(grid_.data_->Cell(grid_.DataCol(section), 0));
  return ToQ(grid_.data_->Cell(0, grid_.DataRow(section)));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grid_.data_->Editable) f |= Qt::ItemIsEditable;
  return f;
}

void GridTableModel::Reset() {
  // An empty reset pair makes attached views query the row and column counts and every cell again
  // after the layout has changed.
  beginResetModel();
  endResetModel();
}

void GridTableModel::CellChanged(int col, int row) {
  // A change in the fixed row refreshes a horizontal header section. The corner cell (col and row
  // both fixed) refreshes nothing. For example, with one fixed row and one fixed column, cell (3,
  // 0) refreshes horizontal section 2.
  if (row < grid_.FixedR()) {
    if (col >= grid_.FixedC()) emit headerDataChanged(Qt::Horizontal, col - grid_.FixedC(), col - grid_.FixedC());
    return;
  }
  if (col < grid_.FixedC()) {
    emit headerDataChanged(Qt::Vertical, row - grid_.FixedR(), row - grid_.FixedR());
    return;
  }
  const QModelIndex i = index(row - grid_.FixedR(), col - grid_.FixedC());
  emit dataChanged(i, i);
}

// ---- painting ----------------------------------------------------------------

class GridCellDelegate : public QStyledItemDelegate {
 public:
  GridCellDelegate(TStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!grid_.OnDrawCell) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    QtCanvas canvas(*painter, 96, 96);
    canvas.Font.Name = grid_.data_->FontName;
    canvas.Font.Size = grid_.data_->FontSize;
    GridCellState st;
    st.Selected = option.state & QStyle::State_Selected;
    // Focused means the painted index is the view's current index, whether or not the widget has
    // keyboard focus.
    st.Focused = index == grid_.currentIndex();
    const QRect r = option.rect;
    grid_.OnDrawCell(canvas, grid_.DataCol(index.column()), grid_.DataRow(index.row()),
                     TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, st);
    painter->restore();
  }

 protected:
  // The view installs the delegate as the filter of every cell editor, so keys
  // typed in the editor reach the grid's hooks here.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && grid_.HandleKey(static_cast<QKeyEvent*>(event))) return true;
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TStringGrid& grid_;
};

class GridHeader : public QHeaderView {
 public:
  GridHeader(Qt::Orientation o, TStringGrid& grid) : QHeaderView(o, &grid), grid_(grid) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!grid_.OnDrawCell) {
      QHeaderView::paintSection(painter, rect, logicalIndex);
      return;
    }
    painter->save();
    QtCanvas canvas(*painter, 96, 96);
    canvas.Font.Name = grid_.data_->FontName;
    canvas.Font.Size = grid_.data_->FontSize;
    GridCellState st;
    st.Fixed = true;
    // A horizontal section maps to a caption cell in row 0, and a vertical section maps to a
    // row-code cell in column 0.
    const int col = orientation() == Qt::Horizontal ? grid_.DataCol(logicalIndex) : 0;
    const int row = orientation() == Qt::Horizontal ? 0 : grid_.DataRow(logicalIndex);
    grid_.OnDrawCell(canvas, col, row, TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, st);
    painter->restore();
  }

 private:
  TStringGrid& grid_;
};

// ---- grid ----------------------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent, const QString& objectName) : QTableView(parent) {
  setObjectName(objectName);
  ownData_.Name = FromQ(objectName);
  model_ = std::make_unique<GridTableModel>(*this);
  setHorizontalHeader(new GridHeader(Qt::Horizontal, *this));
  setVerticalHeader(new GridHeader(Qt::Vertical, *this));
  setModel(model_.get());
  setItemDelegate(new GridCellDelegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::DoubleClicked);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // ApplyLayout's own setColumnWidth calls also emit sectionResized. The syncing_ check stops them
  // from being written back into the data while it lays out; only a user drag stores a new width.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (syncing_) return;
    syncing_ = true;
    data_->SetColWidth(DataCol(logical), size);
    syncing_ = false;
  });
  // An editor whose window was not active when it opened (just after a
  // message closed, with no window manager) hears nothing when another
  // widget of that window takes the focus: it is closed here as the focus
  // leaving it would close it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Only an editor in this grid's window is closed, and only when focus moves to a widget
    // outside the editor itself.
    if (!EditorMode() || !now || now->window() != window()) return;
    QWidget* editor = indexWidget(editedIndex_);
    if (!editor || editor == now || editor->isAncestorOf(now)) return;
    // The typed text is committed before closing, so the cell keeps it, as it would on an ordinary
    // loss of focus.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  });
  Attach();
  ApplyLayout();
}

TStringGrid::~TStringGrid() {
  // An editor destroyed with the grid is no typing ended.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  OnEditorClosed = nullptr;
  Detach();
}

void TStringGrid::Attach() {
  // Each hook captures this, so Detach must clear them before the widget goes away or before the
  // data is swapped.
  data_->OnLayoutChanged = [this] { ApplyLayout(); };
  data_->OnCellChanged = [this](int c, int r) { model_->CellChanged(c, r); };
  data_->OnCurrentChanged = [this] { FollowCurrentFromData(); };
}

void TStringGrid::Detach() {
  data_->OnLayoutChanged = nullptr;
  data_->OnCellChanged = nullptr;
  data_->OnCurrentChanged = nullptr;
}

void TStringGrid::SetData(GridData& data) {
  // Attaching the same data again would only rebuild the layout, so the call does nothing.
  if (&data == data_) return;
  Detach();
  data_ = &data;
  if (data_->Name.empty()) data_->Name = FromQ(objectName());
  Attach();
  ApplyLayout();
}

// Clamped to 0 or 1 because only one header row and one header column exist. FixedRows 3 gives 1,
// and -2 gives 0.
int TStringGrid::FixedR() const { return std::min(std::max(data_->FixedRows, 0), 1); }
int TStringGrid::FixedC() const { return std::min(std::max(data_->FixedCols, 0), 1); }

QModelIndex TStringGrid::IndexOf(int col, int row) const {
  // A fixed cell maps to a negative model row or column, so the returned index is invalid.
  return model_->index(row - FixedR(), col - FixedC());
}

void TStringGrid::ApplyLayout() {
  if (syncing_) return;
  syncing_ = true;
  // The model reset below drops the view's current index, so the data's current cell is saved and
  // restored afterwards.
  const int keepCol = data_->Col(), keepRow = data_->Row();
  model_->Reset();
  horizontalHeader()->setVisible(FixedR() > 0);
  verticalHeader()->setVisible(FixedC() > 0);
  verticalHeader()->setDefaultSectionSize(data_->DefaultRowHeight);
  verticalHeader()->setMinimumSectionSize(4);
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setFixedHeight(FixedR() > 0 ? data_->RowHeight(0) : 0);
  for (int c = FixedC(); c < data_->ColCount(); ++c) {
    const int w = data_->ColWidth(c);
    setColumnWidth(c - FixedC(), w);
    // A width of 0 or less hides the column instead of drawing it with no width.
    setColumnHidden(c - FixedC(), w <= 0);
  }
  if (FixedC() > 0) verticalHeader()->setFixedWidth(std::max(data_->ColWidth(0), 0));
  QFont f(MapFontFamily(data_->FontName));
  f.setPointSize(data_->FontSize);
  setFont(f);
  // syncing_ is cleared before the current cell is restored, so FollowCurrentFromData is not
  // skipped when it is called directly below or through OnCurrentChanged.
  syncing_ = false;
  data_->SetCurrent(keepCol, keepRow);
  FollowCurrentFromData();
}

void TStringGrid::Refresh() { ApplyLayout(); }

void TStringGrid::FollowCurrentFromData() {
  if (syncing_) return;
  const QModelIndex i = IndexOf(data_->Col(), data_->Row());
  // A fixed current cell has no view index and is ignored. An unchanged index skips a needless
  // move.
  if (!i.isValid() || i == currentIndex()) return;
  // The guard keeps currentChanged from calling OnSelectCell or writing the cell back into the
  // data.
  syncing_ = true;
  setCurrentIndex(i);
  syncing_ = false;
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // A painter may colour the whole current row, not only the current cell.
  if (current.row() != previous.row()) viewport()->update();
  if (syncing_ || !current.isValid()) return;
  const int c = DataCol(current.column()), r = DataRow(current.row());
  if (OnSelectCell) {
    bool can = true;
    OnSelectCell(c, r, can);
    // A veto moves back to the previous index under syncing_, so the hook is not asked about that
    // move. With no valid previous index the new cell stays current.
    if (!can && previous.isValid()) {
      syncing_ = true;
      setCurrentIndex(previous);
      syncing_ = false;
      return;
    }
  }
  syncing_ = true;
  data_->SetCurrent(c, r);
  syncing_ = false;
}

void TStringGrid::SetEditorMode(bool on) {
  if (on) {
    edit(currentIndex());
  } else if (EditorMode()) {
    // Looks for the editor first at the recorded index, then at the current cell, then at the
    // focused widget.
    QWidget* editor = indexWidget(editedIndex_);
    if (!editor) editor = indexWidget(currentIndex());
    if (!editor) editor = QApplication::focusWidget();
    if (editor) {
      commitData(editor);
      // closingEditor_ keeps closeEditor from calling OnEditorClosed when the program itself
      // closes the editor.
      closingEditor_ = true;
      closeEditor(editor, QAbstractItemDelegate::NoHint);
      closingEditor_ = false;
    }
  }
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == SelectedClicked && (editTriggers() & SelectedClicked)) {
    // The view would wait for a double click itself and drop every key typed
    // meanwhile.
    if (state() == EditingState || !(model_->flags(index) & Qt::ItemIsEditable)) return false;
    clickEditIndex_ = index;
    clickEditTimer_.start(QApplication::doubleClickInterval(), this);
    return true;
  }
  // Any trigger other than a single click on the current cell cancels a pending click edit, so the
  // editor is not opened twice.
  clickEditTimer_.stop();
  const bool done = QTableView::edit(index, trigger, event);
  // editedIndex_ is recorded only when an editor widget really appeared for the index.
  if (done && indexWidget(index)) editedIndex_ = index;
  return done;
}

void TStringGrid::timerEvent(QTimerEvent* event) {
  if (event->timerId() != clickEditTimer_.timerId()) {
    QTableView::timerEvent(event);
    return;
  }
  clickEditTimer_.stop();
  // The delayed edit opens only if the clicked cell is still current and no editor opened in the
  // meantime.
  if (clickEditIndex_.isValid() && clickEditIndex_ == currentIndex() && state() != EditingState)
    edit(currentIndex(), AllEditTriggers, nullptr);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The edited cell is taken before the base class releases the editor, while indexWidget still
  // maps editedIndex_ to it.
  const QPersistentModelIndex edited = editor && indexWidget(editedIndex_) == editor ? editedIndex_ : QPersistentModelIndex();
  QTableView::closeEditor(editor, hint);
  // RevertModelCache is the hint Esc gives, so dropped typing does not call OnEditorClosed.
  if (!edited.isValid() || closingEditor_ || hint == QAbstractItemDelegate::RevertModelCache) return;
  if (OnEditorClosed) OnEditorClosed(DataCol(edited.column()), DataRow(edited.row()));
}

QRect TStringGrid::CellRect(int col, int row) const {
  if (row >= FixedR() && col >= FixedC()) return visualRect(IndexOf(col, row));
  return {};
}

bool TStringGrid::HandleKey(QKeyEvent* event) {
  if (OnKeyDown) {
    int key = event->key();
    OnKeyDown(key, event->modifiers());
    // A hook that sets key to 0 swallows the press, and OnKeyPress is not asked.
    if (key == 0) return true;
  }
  if (OnKeyPress && !event->text().isEmpty()) {
    const std::string t = FromQ(event->text());
    // Only text that converts to a single byte goes to OnKeyPress; longer text passes through
    // unchanged.
    if (t.size() == 1) {
      char ch = t[0];
      OnKeyPress(ch);
      if (ch == 0) return true;
      if (ch != t[0]) {
        // The hook replaced the character: type the replacement instead.
        QKeyEvent replaced(event->type(), 0, event->modifiers(), ToQ(std::string(1, ch)));
        QObject* target = QApplication::focusWidget();
        // The replacement goes only to a focused widget other than the grid, such as the cell
        // editor. Without one, the key is still swallowed.
        if (target && target != this) QApplication::sendEvent(target, &replaced);
        return true;
      }
    }
  }
  return false;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event)) return;
  QTableView::keyPressEvent(event);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  const QModelIndex i = currentIndex();
  // Runs after the base press handling has moved the current index to the clicked cell.
  if (OnCellClick && i.isValid()) OnCellClick(DataCol(i.column()), DataRow(i.row()));
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // Both the resize and the geometry update can change the viewport width or margins, so
  // ClientWidth is recomputed after each.
  UpdateClientWidth();
}

void TStringGrid::updateGeometries() {
  QTableView::updateGeometries();
  UpdateClientWidth();
}

void TStringGrid::UpdateClientWidth() {
  // The row-code column stands in the viewport's left margin.
  data_->ClientWidth = viewport()->width() + viewportMargins().left();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  clickEditTimer_.stop();  // a double click is no click on the current cell
  QTableView::mouseDoubleClickEvent(event);
  const QModelIndex i = currentIndex();
  if (OnCellDblClick && i.isValid()) OnCellDblClick(DataCol(i.column()), DataRow(i.row()));
}

}  // namespace talvem
