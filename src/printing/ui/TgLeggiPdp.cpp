/*
 * Dialogs for document templates. TFormLeggiPdp lists the templates and previews the chosen one by
 * printing it into gModPdpRender.DocPreviewBitmap, then either scales it to fit or shows it full
 * size when enlarged. ChooseDocTemplate returns the previewed name when the dialog is accepted,
 * and SelectDocTemplate picks either through that list or through a file dialog. TFormAntpStDoc
 * shows the preview bitmap and keeps the document coordinates of the last released point in
 * gModPdpRender; its menu copies the picture, saves it as BMP or asks for editing through
 * DocPreviewEditRequest. Two radio-button pickers choose a shape kind and an alignment.
 */
#include "printing/ui/TgLeggiPdp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtImageFile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// The caption is used as given, so callers translate it when needed; only the hint is translated
// here. With autoDefault off, a focused button does not become the dialog's default button.
QPushButton* Button(QWidget* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  if (!hint.empty()) b->setToolTip(ToQ(Translate(hint)));
  return b;
}

// Yields a null pixmap when no preview bitmap exists, so the picture label is left empty.
QPixmap PreviewPixmap() {
  auto& bmp = gModPdpRender.DocPreviewBitmap;
  return bmp ? QPixmap::fromImage(SurfaceImage(*bmp)) : QPixmap();
}

}  // namespace

// ---- Template list

TFormLeggiPdp::TFormLeggiPdp(const std::string& current, QWidget* parent) : QDialog(parent) {
  setObjectName("FormLeggiPdp");
  setWindowTitle(ToQ(Translate(" Elenco Modelli documento")));
  resize(760, 620);
  auto* main = new QHBoxLayout(this);

  // The preview group takes the stretch; the template list beside it has a fixed width.
  GroupBox_Ant = new QGroupBox(ToQ(TranslatePadded("Anteprima")), this);
  GroupBox_Ant->setObjectName("GroupBox_Ant");
  auto* antLayout = new QVBoxLayout(GroupBox_Ant);
  ScrollBox1 = new QScrollArea(GroupBox_Ant);
  ScrollBox1->setObjectName("ScrollBox1");
  // A QLabel holds the picture. ApplyPixmap sizes it by hand because the scroll area does not
  // resize its widget.
  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ScrollBox1->setWidget(Image1);
  antLayout->addWidget(ScrollBox1, 1);
  // The navigation row is visible only in enlarged mode, where the template list is hidden.
  Panel_Nav = new QWidget(GroupBox_Ant);
  Panel_Nav->setObjectName("Panel_Nav");
  auto* nav = new QHBoxLayout(Panel_Nav);
  Button_Prec = Button(Panel_Nav, "Button_Prec", "<<", "Visualizza l'anteprima del documento precedente");
  Button_Succ = Button(Panel_Nav, "Button_Succ", ">>", "Visualizza l'anteprima del documento successivo");
  Button_OkNav = Button(Panel_Nav, "Button_OkNav", Translate("OK"), "Seleziona il documento visualizzato");
  Button_Rid = Button(Panel_Nav, "Button_Rid", "-", "Riduci Anteprima");
  for (auto* b : {Button_Prec, Button_Succ, Button_OkNav, Button_Rid}) nav->addWidget(b);
  antLayout->addWidget(Panel_Nav);
  main->addWidget(GroupBox_Ant, 1);

  GroupBox_Mod = new QGroupBox(ToQ(TranslatePadded("Modelli")), this);
  GroupBox_Mod->setObjectName("GroupBox_Mod");
  GroupBox_Mod->setFixedWidth(200);
  auto* modLayout = new QVBoxLayout(GroupBox_Mod);
  ListBox1 = new QListWidget(GroupBox_Mod);
  ListBox1->setObjectName("ListBox1");
  modLayout->addWidget(ListBox1, 1);
  Button_Ok = Button(GroupBox_Mod, "Button_Ok", Translate("OK"), "Seleziona il modulo documento visualizzato");
  Button_Annulla = Button(GroupBox_Mod, "Button_Annulla", Translate("Annulla"));
  Button_Ingr = Button(GroupBox_Mod, "Button_Ingr", "+", "Ingrandisce l\x92" "Anteprima");
  Button_Mod = Button(GroupBox_Mod, "Button_Mod", Translate("Modifica"), "Consente la modifica del modulo selezionato");
  Button_Canc = Button(GroupBox_Mod, "Button_Canc", Translate("Cancella"),
                       "Consente la cancellazione del modulo selezionato");
  BitBtn5 = Button(GroupBox_Mod, "BitBtn5", Translate("Help"), "Help");
  for (auto* b : {Button_Ok, Button_Annulla, Button_Ingr, Button_Mod, Button_Canc, BitBtn5}) modLayout->addWidget(b);
  main->addWidget(GroupBox_Mod);

  // A new row previews the template named by the item's text. Row -1, as after a clear, only
  // updates the arrows.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) PreviewTemplate(FromQ(ListBox1->item(row)->text()));
    UpdateNav();
  });
  // A double click accepts, and Shown gives the template last previewed.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(Button_Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_OkNav, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Ingr, &QPushButton::clicked, this, [this] { SetEnlarged(true); });
  connect(Button_Rid, &QPushButton::clicked, this, [this] { SetEnlarged(false); });
  connect(Button_Prec, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(Button_Succ, &QPushButton::clicked, this, [this] { Step(1); });
  connect(Button_Canc, &QPushButton::clicked, this, [this] { DeleteClick(); });
  // After editing, the shown template is printed again so the preview reflects the changes.
  connect(Button_Mod, &QPushButton::clicked, this, [this] {
    if (shown_.empty()) return;
    EditDocTemplate(shown_, GetDocTemplateExt(), -1, -1);
    PreviewTemplate(shown_);
  });
  connect(BitBtn5, &QPushButton::clicked, this, [] { ShowHelpTopic("utilita/parametri_modulo_schema.html"); });

  // Order matters. SetEnlarged(false) previews nothing while shown_ is still empty, and the
  // current template is previewed last, which also selects its row.
  FillList();
  SetEnlarged(false);
  if (!IsBlank(current)) PreviewTemplate(DocTemplateShownName(current));
}

void TFormLeggiPdp::FillList() {
  // Signals are blocked so that clearing and refilling trigger no previews. The selection is then
  // gone, so UpdateNav turns both arrows off.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (const auto& name : ListDocTemplates()) ListBox1->addItem(ToQ(name));
  UpdateNav();
}

void TFormLeggiPdp::PreviewTemplate(const std::string& name) {
  shown_ = name;
  // Wide lines are used only in the small preview. The old bitmap is dropped first, so a print
  // that produces nothing leaves an empty picture instead of a stale one.
  gModPdpRender.DocWideLines = !enlarged_;
  gModPdpRender.DocPreviewBitmap.reset();
  PrintDocTemplate(name, true, false, false);
  full_ = PreviewPixmap();
  ApplyPixmap();
  GroupBox_Ant->setTitle(ToQ(Translate(" Anteprima: ") + name + " "));
  // The row is matched case-insensitively, with signals blocked so that selecting it does not call
  // PreviewTemplate again. If several rows match, the last one stays selected.
  for (int i = 0; i < ListBox1->count(); ++i) {
    if (UpperText(FromQ(ListBox1->item(i)->text())) == UpperText(name)) {
      const QSignalBlocker block(ListBox1);
      ListBox1->setCurrentRow(i);
    }
  }
  UpdateNav();
}

// Enlarged mode hides the list, shows the arrows, allows scroll bars and maximizes the window. The
// preview is then printed again because the line width depends on enlarged_.
void TFormLeggiPdp::SetEnlarged(bool on) {
  enlarged_ = on;
  GroupBox_Mod->setVisible(!on);
  Panel_Nav->setVisible(on);
  // Scroll bars are off in normal mode because ApplyPixmap scales the picture to fit the viewport.
  ScrollBox1->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  ScrollBox1->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (on)
    setWindowState(windowState() | Qt::WindowMaximized);
  else
    setWindowState(windowState() & ~Qt::WindowMaximized);
  if (!shown_.empty()) PreviewTemplate(shown_);
}

void TFormLeggiPdp::ApplyPixmap() {
  QPixmap pm = full_;
  // Scales with the aspect ratio kept: an 800×1000 picture in a 400×300 viewport takes the smaller
  // factor, 0.3, and becomes 240×300. In enlarged mode the full-size pixmap is shown.
  if (!enlarged_ && !pm.isNull())
    pm = pm.scaled(ScrollBox1->viewport()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image1->setPixmap(pm);
  Image1->resize(pm.size());
}

void TFormLeggiPdp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // After the layout has given the scroll box its new size.
  QTimer::singleShot(0, this, [this] { ApplyPixmap(); });
}

void TFormLeggiPdp::UpdateNav() {
  const int row = ListBox1->currentRow();
  // With no row selected (-1) both arrows are off, and the last row disables the forward arrow.
  Button_Prec->setEnabled(row > 0);
  Button_Succ->setEnabled(row >= 0 && row + 1 < ListBox1->count());
}

void TFormLeggiPdp::Step(int delta) {
  const int row = ListBox1->currentRow() + delta;
  // A step past either end is ignored. A valid step changes the row, and the row-change handler
  // previews that template.
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
}

void TFormLeggiPdp::DeleteClick() {
  if (shown_.empty()) return;
  const std::string path = DocTemplateFile(shown_);
  std::string found;
  // Looks in the archive folder for shown_ plus the template extension, case-insensitively; if
  // several files match, the last one is used.
  for (const auto& f : fs::ListFiles(GetArchiveFolder()))
    if (UpperText(f) == UpperText(shown_ + "." + GetDocTemplateExt())) found = ResolveArchiveFilePath(f);
  // Stops without a message when no file matched or MayDeleteChosenFile refuses.
  if (found.empty() || !MayDeleteChosenFile(found, GetDocTemplateExt())) return;
  if (!ConfirmYesTrDetail("Confermi cancellazione modello", " \"" + shown_ + "\"?")) return;
  // A failed delete is reported, and the list is refilled either way.
  if (!fs::DeleteFile(found)) ShowErrorTrDetail("Cancellazione:", " " + found);
  FillList();
  (void)path;
}

std::string ChooseDocTemplate(const std::string& current) {
  TFormLeggiPdp form(current);
  const int result = ShowFormModal(form, "FormLeggiPdp");
  // Reset after the window closes, since PreviewTemplate turned wide lines on for the small
  // preview.
  gModPdpRender.DocWideLines = false;
  // The previewed name is returned only on OK with a template shown; otherwise the current name
  // comes back unchanged.
  if (result == QDialog::Accepted && !form.Shown().empty()) return form.Shown();
  return current;
}

std::string SelectDocTemplate(bool useList, const std::string& current, const std::string& captionSuffix) {
  if (useList) return ChooseDocTemplate(current);
  const std::string ext = GetDocTemplateExt();
  const std::string name =
      AskStandardFileName(Translate("Parametri per la stampa su modulo prestampato ") + captionSuffix, current, false,
                          Translate("File Parametri") + " |*." + ext, GetArchiveFolder());
  if (name.empty()) return current;
  // Keeps only the file name without its extension and adds the template extension, so
  // "arch/Fattura.txt" becomes "Fattura." plus that extension.
  std::string base = name;
  const auto sep = base.find_last_of("/\\");
  if (sep != std::string::npos) base = base.substr(sep + 1);
  const auto dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  return base + "." + ext;
}

// ---- Document preview

TFormAntpStDoc::TFormAntpStDoc(bool allowEdit, const std::string& caption, int origin, int topOffset, int leftOffset,
                               double scaleY, double scaleX, QWidget* parent)
    : QDialog(parent),
      origin_(origin),
      top_(topOffset),
      left_(leftOffset),
      scaleY_(scaleY),
      scaleX_(scaleX),
      allowEdit_(allowEdit) {
  setObjectName("FormAntpStDoc");
  // A blank caption falls back to the translated default title.
  setWindowTitle(ToQ(IsBlank(caption) ? Translate("Anteprima di Stampa") : caption));
  resize(820, 700);
  auto* layout = new QVBoxLayout(this);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  // Shows the preview bitmap as it is when the window opens. The event filter on the label handles
  // release, double click and context menu.
  const QPixmap pm = PreviewPixmap();
  Image1->setPixmap(pm);
  Image1->resize(pm.size());
  Image1->installEventFilter(this);
  ScrollBox1->setWidget(Image1);
  layout->addWidget(ScrollBox1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // Adds a menu action with a translated caption and an object name, and connects its triggered
  // signal to fn.
  auto add = [this](const char* name, const char* text, auto fn) {
    QAction* a = PopupMenu1->addAction(ToQ(Translate(text)));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  // Editing is requested through the shared flag and the window closes; the item is hidden unless
  // editing is allowed.
  add("Modificamodulo1", "Modifica Modulo", [this] {
    gModPdpRender.DocPreviewEditRequest = true;
    accept();
  })->setVisible(allowEdit_);
  // Shows the document coordinates of the last release recorded by ReleasedAt.
  add("Coordinatepunto1", "Coordinate punto", [] {
    ShowMsg(Translate("Le coordinate del punto sono") + ": x = " + std::to_string(gModPdpRender.DocPreviewClickX) +
             "     y = " + std::to_string(gModPdpRender.DocPreviewClickY));
  });
  add("Copiainappunti1", "Copia in appunti", [this] {
    // Copies the label's pixmap, which is the preview as it is currently shown.
    if (QClipboard* cb = QApplication::clipboard()) cb->setPixmap(Image1->pixmap());
  });
  add("Salvamono1", "Salva immagine monocromatica", [this] { SavePicture(1); });
  add("Salva8bit1", "Salva immagine a colori (8 bit)", [this] { SavePicture(8); });
  add("Salva16bit1", "Salva immagine a colori (16 bit)", [this] { SavePicture(16); });
  add("Salva32bit1", "Salva immagine a colori (32 bit)", [this] { SavePicture(32); });
}

// A release is recorded but still passed on. A double click closes with an edit request only when
// editing is allowed. A context menu opens the popup menu.
bool TFormAntpStDoc::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1) {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* me = static_cast<QMouseEvent*>(event);
      ReleasedAt(me->position().toPoint().x(), me->position().toPoint().y());
    } else if (event->type() == QEvent::MouseButtonDblClick && allowEdit_) {
      gModPdpRender.DocPreviewEditRequest = true;
      accept();
      return true;
    } else if (event->type() == QEvent::ContextMenu) {
      PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormAntpStDoc::ReleasedAt(int px, int py) {
  auto& s = gModPdpRender;
  // Converts label pixels to document coordinates through the origin, offsets and scales given at
  // construction, and shows the result as a tooltip.
  s.DocPreviewClickX = DocPreviewPointX(px, origin_, left_, scaleX_);
  s.DocPreviewClickY = DocPreviewPointY(py, origin_, top_, scaleY_);
  Image1->setToolTip(QStringLiteral("%1,%2").arg(s.DocPreviewClickX).arg(s.DocPreviewClickY));
}

void TFormAntpStDoc::SavePicture(int bits) {
  auto& s = gModPdpRender;
  std::string name = AskStandardFileName(
      "", s.DocPreviewImageName, true,
      "All (*.jpg;*.bmp)|*.jpg;*.bmp;|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp", ResolveFolder(gFolders.PdfFolder));
  if (name.empty()) return;
  // The picture is always a Windows bitmap.
  const auto slash = name.find_last_of("/\\");
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
  name += ".bmp";
  if (!MayWriteChosenFile(name, true)) return;
  QImage img = Image1->pixmap().toImage();
  // 1 gives monochrome, 8 indexed 8-bit, 16 RGB16; any other value, such as 32, gives RGB32.
  switch (bits) {
    case 1: img = img.convertToFormat(QImage::Format_Mono); break;
    case 8: img = img.convertToFormat(QImage::Format_Indexed8); break;
    case 16: img = img.convertToFormat(QImage::Format_RGB16); break;
    default: img = img.convertToFormat(QImage::Format_RGB32); break;
  }
  if (!SaveImageFile(img, ChosenPath(name), "BMP")) {
    ShowErrorTrDetail("Salvataggio:", " " + name);
    return;
  }
  // After a successful save the name becomes the default for the next save.
  s.DocPreviewImageName = name;
}

void ShowDocTemplatePreview(bool allowEdit, const std::string& caption, int origin, int topOffset, int leftOffset,
                            double scaleY, double scaleX) {
  // The flag is cleared first, so the caller sees it set only when this run asks for editing.
  // Without a preview bitmap no window opens.
  gModPdpRender.DocPreviewEditRequest = false;
  if (!gModPdpRender.DocPreviewBitmap) return;
  TFormAntpStDoc form(allowEdit, caption, origin, topOffset, leftOffset, scaleY, scaleX);
  ShowFormModal(form, "FormAntpStDoc");
}

// ---- Pickers

namespace {
QGroupBox* RadioGroup(QDialog& d, const std::string& caption, const std::vector<const char*>& items, int columns,
                      int checked, QButtonGroup*& group) {
  auto* layout = new QVBoxLayout(&d);
  auto* box = new QGroupBox(ToQ(caption), &d);
  box->setObjectName("RadioGroup1");
  auto* grid = new QGridLayout(box);
  group = new QButtonGroup(&d);
  // Ceiling division: six items in two columns give three per column, so item i sits at row i%3,
  // column i/3. Button ids equal item indices.
  const int perColumn = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    auto* r = new QRadioButton(ToQ(Translate(items[static_cast<std::size_t>(i)])), box);
    r->setObjectName(QStringLiteral("Radio%1").arg(i));
    group->addButton(r, i);
    grid->addWidget(r, i % perColumn, i / perColumn);
  }
  // When no button has the checked id, none is checked, and Chosen returns -1 unless the user
  // picks one.
  if (auto* b = group->button(checked)) b->setChecked(true);
  layout->addWidget(box);
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(ToQ(Translate("OK")), &d);
  ok->setObjectName("BitBtn_Ok");
  auto* cancel = new QPushButton(ToQ(Translate("Annulla")), &d);
  cancel->setObjectName("BitBtn_Annulla");
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  return box;
}
}  // namespace

TFormScTipo::TFormScTipo(int kind, QWidget* parent) : QDialog(parent) {
  setObjectName("FormScTipo");
  setWindowTitle(ToQ(Translate("Tipo di disegno")));
  RadioGroup1 = RadioGroup(*this, Translate("Tipo di disegno"),
                           {"Rettangolo", "Linea", "Rettangolo arrotondato", "Ellisse", "Rettangolo pieno",
                            "Rettangolo arrotondato pieno"},
                           2, std::clamp(kind - 1, 0, 5), Buttons);
}

int TFormScTipo::Chosen() const { return Buttons->checkedId(); }

TFormScAllineam::TFormScAllineam(int alignment, QWidget* parent) : QDialog(parent) {
  setObjectName("FormScAllineam");
  setWindowTitle(ToQ(Translate("Scelta Allineamento")));
  RadioGroup1 = RadioGroup(*this, TranslatePadded("Allinemanto"), {"default", "a sinistra", "centrato", "a destra"}, 1,
                           ClampIndex(alignment, 4), Buttons);
}

int TFormScAllineam::Chosen() const { return Buttons->checkedId(); }

bool ChooseShapeKind(int& kind) {
  TFormScTipo form(kind);
  // Cancel or no choice leaves kind unchanged and returns false. Otherwise the 0-based id is
  // turned back into the 1-based kind.
  if (ShowFormModal(form) != QDialog::Accepted || form.Chosen() < 0) return false;
  kind = form.Chosen() + 1;
  return true;
}

bool ChooseAlignment(int& alignment) {
  TFormScAllineam form(alignment);
  if (ShowFormModal(form) != QDialog::Accepted || form.Chosen() < 0) return false;
  // Alignment is the 0-based button id, stored without any shift.
  alignment = form.Chosen();
  return true;
}

}  // namespace talvem
