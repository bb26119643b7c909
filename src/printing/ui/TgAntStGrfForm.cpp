/*
 * Builds and runs the dialog of the tabular print parameters. TFormAntStGrf lays out six tabs of
 * controls over a TTabularDialog D that holds every value. ShowValues copies D into the controls
 * and ReadValues copies them back, so each command that saves, exports or loads calls ReadValues
 * first. The form never prints by itself: an output button records an Action and closes.
 * ShowTabularPrint then runs that output and reopens the form, until it closes with no action. The
 * chosen columns go back to the caller through the selection string.
 */
#include "printing/ui/TgAntStGrfForm.h"

#include <QFontDialog>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>

#include "core/TgComuni.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgLibrer_Parse.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgPosiz.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLegNum.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "core/TgOrdina.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgSceltaFile.h"
#include "core/ui/TgScFile.h"
#include "core/ui/TgTabell2.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "printing/TgAStGrfDialog.h"
#include "printing/ui/TgAStGrfUi.h"
#include "exchange/ExchangeServices.h"
#include "printing/PrintingServices.h"
#include "settings/TgDatSys.h"

namespace talvem {

namespace {

// Passes the caption through Translate and converts it for Qt widgets.
QString Tr(const std::string& text) { return ToQ(Translate(text)); }

// The stacked preview pages in the image preview window (tests look at the
// pages through the hook instead).
void ShowPreviewPages(const std::string& title) {
  // When the hook is set, no preview window is opened at all.
  if (gPrintGrid.ShowPreview) {
    gPrintGrid.ShowPreview(title);
    return;
  }
  ShowImagePreview(false, false, title, 1, 1, 0, 0, 0, false, false, false, false, false, false);
}

QPushButton* Btn(QWidget* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  // Every control gets an object name. CaptionOf and ApplyCheckBoxRules rely on it to pair a
  // caption with its box.
  auto* b = new QPushButton(Tr(caption), parent);
  b->setObjectName(name);
  if (!hint.empty()) b->setToolTip(Tr(hint));
  return b;
}

QCheckBox* Chk(QWidget* parent, const char* name, const std::string& caption) {
  auto* c = new QCheckBox(Tr(caption), parent);
  c->setObjectName(name);
  return c;
}

QSpinBox* Spin(QWidget* parent, const char* name) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  // A QSpinBox starts with the range 0..99, which would clip loaded margins, offsets or negative
  // values. The full int range keeps each stored value as it is; the copies box narrows it again.
  s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return s;
}

QListWidget* CheckList(QWidget* parent, const char* name) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  return l;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  return m;
}

std::vector<std::string> MemoLines(const QPlainTextEdit& m) {
  std::vector<std::string> lines;
  const QString text = m.toPlainText();
  // An empty memo gives no lines rather than one empty line, because splitting an empty text gives
  // one empty element. For example, "a\nb" gives {"a","b"}, and a trailing newline adds a final
  // empty line.
  if (text.isEmpty()) return lines;
  for (const QString& l : text.split('\n')) lines.push_back(FromQ(l));
  return lines;
}

void SetMemoLines(QPlainTextEdit& m, const std::vector<std::string>& lines) {
  QStringList q;
  for (const auto& l : lines) q << ToQ(l);
  // The lines are joined with newlines, so MemoLines gives the same lines back. The one exception
  // is a single empty line, which comes back as none.
  m.setPlainText(q.join('\n'));
}

QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  for (QWidget* x : widgets) h->addWidget(x);
  // The stretch keeps the widgets at their natural width, packed to the left, instead of spreading
  // them over the grid cell.
  h->addStretch();
  return w;
}

// The caption of a box: its buddy, named after it.
QLabel* CaptionOf(QWidget* parent, const std::string& caption, QWidget* box) {
  auto* l = new QLabel(Tr(caption), parent);
  // The name "Label_" + the box's name is what ApplyCheckBoxRules looks up to hide a caption
  // together with its box. The box must already be named when this runs.
  l->setObjectName(QStringLiteral("Label_") + box->objectName());
  l->setBuddy(box);
  return l;
}

QWidget* Labelled(QWidget* parent, const std::string& caption, QWidget* box) {
  return Row(parent, {CaptionOf(parent, caption, box), box});
}

QFont ToQFont(const TTabularFont& f) {
  QFont q(ToQ(f.Name), f.Size);
  // Style is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out. For example, 5 gives bold
  // underlined. ChooseFontFor packs the same bits back.
  q.setBold(f.Style & 1);
  q.setItalic(f.Style & 2);
  q.setUnderline(f.Style & 4);
  q.setStrikeOut(f.Style & 8);
  return q;
}

}  // namespace

// Creates the controls and connects their commands only. The column lists, the rounding table and
// every value stay empty until ShowValues is called, as ShowTabularPrint does before the first
// show.
TFormAntStGrf::TFormAntStGrf(TTabularDialog& dialog, QWidget* parent) : QDialog(parent), D(dialog) {
  setObjectName("FormAntStGrf");
  setWindowTitle(Tr("Parametri di Stampa"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  main->addWidget(PageControl1);

  // ---- "Parametri"
  auto* par = new QWidget;
  auto* pl = new QGridLayout(par);
  SpinEdit_MSx = Spin(par, "SpinEdit_MSx");
  SpinEdit_MDx = Spin(par, "SpinEdit_MDx");
  SpinEdit_MSu = Spin(par, "SpinEdit_MSu");
  SpinEdit_MGiu = Spin(par, "SpinEdit_MGiu");
  SpinEdit_Copie = Spin(par, "SpinEdit_Copie");
  // Every copy is a print job of its own: more than this is a typing slip.
  SpinEdit_Copie->setRange(1, kTabularMaxCopies);
  SpinEdit_Blocchi = Spin(par, "SpinEdit_Blocchi");
  SpinEdit_Font = Spin(par, "SpinEdit_Font");
  ComboBox_Interl = new QComboBox(par);
  ComboBox_Interl->setObjectName("ComboBox_Interl");
  // The combo is editable, so any spacing text can be typed. ReadValues stores the text as shown,
  // not a number.
  ComboBox_Interl->setEditable(true);
  for (const char* item : {" 1.00", " 1.05", " 1,10", " 1,20", " 1,50", " 1,80", " 2,00", " 2,20", " 2,50", " 3,00",
                           " 3,50"})
    ComboBox_Interl->addItem(item);
  // A button used as a colour swatch: ShowLineColour paints its background, and a click picks the
  // line colour.
  Panel6 = Btn(par, "Panel6", "");
  Panel6->setMinimumWidth(40);
  auto* orient = new QGroupBox(Tr("Orientamento"), par);
  orient->setObjectName("RadioGroup_Orient");
  auto* ol = new QVBoxLayout(orient);
  RadioButton_Vert = new QRadioButton(Tr("Verticale"), orient);
  RadioButton_Oriz = new QRadioButton(Tr("Orizzontale"), orient);
  ol->addWidget(RadioButton_Vert);
  ol->addWidget(RadioButton_Oriz);
  TrackBar1 = new QSlider(Qt::Horizontal, par);
  TrackBar1->setObjectName("TrackBar1");
  // The preview zoom is kept as a step from 0 to 10 in D.PreviewZoom.
  TrackBar1->setRange(0, 10);
  CheckBox_AntAuto = Chk(par, "CheckBox_AntAuto", "Anteprima automatica");
  RadioGroup_TpSt = new QGroupBox(Tr(" Prossima stampa "), par);
  RadioGroup_TpSt->setObjectName("RadioGroup_TpSt");
  auto* tl = new QVBoxLayout(RadioGroup_TpSt);
  RadioButton_Testo = new QRadioButton(Tr("Testo -> Word"), RadioGroup_TpSt);
  RadioButton_Testo->setObjectName("RadioButton_Testo");
  RadioButton_Tab = new QRadioButton(Tr("Tabellare"), RadioGroup_TpSt);
  RadioButton_Tab->setObjectName("RadioButton_Tab");
  tl->addWidget(RadioButton_Testo);
  tl->addWidget(RadioButton_Tab);
  Button_Salva = Btn(par, "Button_Salva", "Salva", "Memorizza la configurazione dei parametri utilizzati nella finestra");
  Button_Carica = Btn(par, "Button_Carica", "Carica", "Carica una configurazione precedentemente memorizzata");
  Button4 = Btn(par, "Button4", "Salva in Default");
  Button_ApriPdf = Btn(par, "Button_ApriPdf", "Cartella PDF", "Apre la cartella contenete i file PDF");
  int r = 0;
  // Two controls share each row: r moves on only after the second column is placed.
  pl->addWidget(Labelled(par, "Margine Sx", SpinEdit_MSx), r, 0);
  pl->addWidget(Labelled(par, "Margine Dx", SpinEdit_MDx), r++, 1);
  pl->addWidget(Labelled(par, "Margine Superiore", SpinEdit_MSu), r, 0);
  pl->addWidget(Labelled(par, "Margine Inferiore", SpinEdit_MGiu), r++, 1);
  pl->addWidget(Labelled(par, "N. copie", SpinEdit_Copie), r, 0);
  pl->addWidget(Labelled(par, "Interlinea", ComboBox_Interl), r++, 1);
  pl->addWidget(Labelled(par, "Spazio fra i blocchi", SpinEdit_Blocchi), r, 0);
  pl->addWidget(Labelled(par, "Aumento / Riduzione caratteri in stampa", SpinEdit_Font), r++, 1);
  pl->addWidget(Labelled(par, "Colore delle linee", Panel6), r, 0);
  pl->addWidget(orient, r++, 1);
  pl->addWidget(Labelled(par, "Ingrandimento anteprima", TrackBar1), r, 0);
  pl->addWidget(CheckBox_AntAuto, r++, 1);
  pl->addWidget(RadioGroup_TpSt, r, 0);
  pl->addWidget(Row(par, {Button_Salva, Button_Carica, Button4, Button_ApriPdf}), r++, 1);
  PageControl1->addTab(par, Tr("Parametri"));

  // ---- " Dati "
  auto* dati = new QWidget;
  auto* dl = new QGridLayout(dati);
  StringGridVis = new TStringGrid(dati, "StringGridVis");
  // The grid draws D.Grid. The row and sort commands below change D.Grid and then call Refresh to
  // show the result.
  StringGridVis->SetData(D.Grid);
  // Columns cannot be dragged. FillColumnLists reads each dialog column's caller number from row
  // 0, and ReadValues keeps the lists in column order.
  StringGridVis->horizontalHeader()->setSectionsMovable(false);
  CheckBox_mnc = Chk(dati, "CheckBox_mnc", "Modifica dati prima riga/colonna");
  CheckBox_Griglia = Chk(dati, "CheckBox_Griglia", "Stampa griglia");
  CheckBox_Media = Chk(dati, "CheckBox_Media", "Media colonne");
  CheckBox_Spazia = Chk(dati, "CheckBox_Spazia", "Spaziare le colonne come in tabella");
  CheckBox_Tronca = Chk(dati, "CheckBox_Tronca", "Tronca dati");
  CheckBox_Taglia = Chk(dati, "CheckBox_Taglia", "Taglia");
  SpinEdit_MaxCar = Spin(dati, "SpinEdit_MaxCar");
  CheckBox_Ordine = Chk(dati, "CheckBox_Ordine", "Mantieni ordine colonne");
  CheckBox_Rinumera = Chk(dati, "CheckBox_Rinumera", "Rinumera");
  CheckBox_SalvaSel = Chk(dati, "CheckBox_SalvaSel", "Salva");
  GroupBox_ord = new QGroupBox(Tr("Ordina"), dati);
  GroupBox_ord->setObjectName("GroupBox_ord");
  auto* gl = new QHBoxLayout(GroupBox_ord);
  // Both buttons share one caption. UpdateSortBox rewrites their hints and the box title with the
  // heading of the current column.
  Button_ordCre = Btn(GroupBox_ord, "Button_ordCre", "Ordina", "Ordinamento Crescente");
  Button_ordDec = Btn(GroupBox_ord, "Button_ordDec", "Ordina", "Ordinamento Decrescente");
  gl->addWidget(Button_ordCre);
  gl->addWidget(Button_ordDec);
  Button_InsRiga = Btn(dati, "Button_InsRiga", "Inserisci", "Inserisce una nuova riga prima della riga attiva");
  Button_Canc = Btn(dati, "Button_Canc", "Cancella", "Cancella la riga attiva");
  Button_exp = Btn(dati, "Button_exp", "Esporta");
  BitBtn6 = Btn(dati, "BitBtn6", "Carattere", "Consente la modifica del carattere di stampa");
  CheckListBox_Dati = CheckList(dati, "CheckListBox_Dati");
  Button1 = Btn(dati, "Button1", "Seleziona tutti");
  Button2 = Btn(dati, "Button2", "Deseleziona tutti");
  auto* dataBox = new QGroupBox(Tr("Dati da stampare"), dati);
  auto* dbl = new QVBoxLayout(dataBox);
  dbl->addWidget(CheckListBox_Dati);
  dbl->addWidget(Row(dataBox, {Button1, Button2}));
  dbl->addWidget(CheckBox_SalvaSel);
  dl->addWidget(StringGridVis, 0, 0, 1, 3);
  dl->addWidget(Row(dati, {CheckBox_mnc, CheckBox_Griglia, CheckBox_Spazia, CheckBox_Media}), 1, 0, 1, 3);
  dl->addWidget(Row(dati, {CheckBox_Tronca, CheckBox_Taglia, CaptionOf(dati, "Max car. colonna", SpinEdit_MaxCar),
                           SpinEdit_MaxCar, CheckBox_Ordine, CheckBox_Rinumera}),
                2, 0, 1, 3);
  dl->addWidget(Row(dati, {GroupBox_ord, Button_InsRiga, Button_Canc, Button_exp, BitBtn6}), 3, 0, 1, 2);
  dl->addWidget(dataBox, 3, 2);
  dl->setRowStretch(0, 1);
  PageControl1->addTab(dati, Tr(" Dati "));

  // ---- "Intestazione"
  auto* intest = new QWidget;
  auto* il = new QGridLayout(intest);
  Memo_Int = Memo(intest, "Memo_Int");
  Memo_IntDati = Memo(intest, "Memo_IntDati");
  CheckBox_StInt = Chk(intest, "CheckBox_StInt", "Stampare ");
  CheckBox_IntPag = Chk(intest, "CheckBox_IntPag", "su ogni inizio pag.");
  CheckBox_IntBordo = Chk(intest, "CheckBox_IntBordo", "con bordo");
  CheckBox_SalvaInt = Chk(intest, "CheckBox_SalvaInt", "Salva Intestazione");
  BitBtn5 = Btn(intest, "BitBtn5", "Carattere");
  JvXPButton1 = Btn(intest, "JvXPButton1", "Ins. Intestazione");
  JvXPButton2 = Btn(intest, "JvXPButton2", "Ins. Intestazione");
  JvXPButton3 = Btn(intest, "JvXPButton3", "Cancella Int.");
  JvXPButton4 = Btn(intest, "JvXPButton4", "Cancella Dati");
  Edit_Titolo = new QLineEdit(intest);
  Edit_Titolo->setObjectName("Edit_Titolo");
  CheckBox_SalvaTit = Chk(intest, "CheckBox_SalvaTit", "Salva");
  JvXPButton8 = Btn(intest, "JvXPButton8", "Assegna il titolo di default");
  JvXPButton9 = Btn(intest, "JvXPButton9", "...",
                    "Visualizza tabella in cui \xE8 possibile codificare i vari nomi da dare al documento di stampa");
  CheckBox_Logo = Chk(intest, "CheckBox_Logo", "Inserire");
  CheckBox_CentraX = Chk(intest, "CheckBox_CentraX", "Centra");
  CheckBox_CentraY = Chk(intest, "CheckBox_CentraY", "Centra");
  SpinEdit_X1 = Spin(intest, "SpinEdit_X1");
  SpinEdit_X2 = Spin(intest, "SpinEdit_X2");
  SpinEdit_Y1 = Spin(intest, "SpinEdit_Y1");
  SpinEdit_Y2 = Spin(intest, "SpinEdit_Y2");
  Edit_Logo = new QLineEdit(intest);
  Edit_Logo->setObjectName("Edit_Logo");
  ButtonIm2 = Btn(intest, "ButtonIm2", "Sfoglia...");
  ButtonDefIm2 = Btn(intest, "ButtonDefIm2", "Default", "Imposta i dati di Default");
  il->addWidget(Row(intest, {CheckBox_StInt, CheckBox_IntPag, CheckBox_IntBordo, BitBtn5, CheckBox_SalvaInt}), 0, 0,
                1, 2);
  il->addWidget(Memo_Int, 1, 0);
  il->addWidget(Memo_IntDati, 1, 1);
  il->addWidget(Row(intest, {JvXPButton1, JvXPButton2, JvXPButton3, JvXPButton4}), 2, 0, 1, 2);
  il->addWidget(Row(intest, {CaptionOf(intest, "Titolo", Edit_Titolo), Edit_Titolo, CheckBox_SalvaTit, JvXPButton8,
                             JvXPButton9}),
                3, 0, 1, 2);
  auto* logo = new QGroupBox(Tr("Immagine / Logo"), intest);
  auto* ll = new QGridLayout(logo);
  ll->addWidget(Row(logo, {CheckBox_Logo, Edit_Logo, ButtonIm2, ButtonDefIm2}), 0, 0, 1, 2);
  ll->addWidget(Row(logo, {CaptionOf(logo, "da X1", SpinEdit_X1), SpinEdit_X1,
                           CaptionOf(logo, "a X2 (=0 auto)", SpinEdit_X2), SpinEdit_X2, CheckBox_CentraX}),
                1, 0);
  ll->addWidget(Row(logo, {CaptionOf(logo, "da Y1", SpinEdit_Y1), SpinEdit_Y1,
                           CaptionOf(logo, "a Y2 (=0 auto)", SpinEdit_Y2), SpinEdit_Y2, CheckBox_CentraY}),
                1, 1);
  il->addWidget(logo, 4, 0, 1, 2);
  PageControl1->addTab(intest, Tr("Intestazione"));

  // ---- "Note finali"
  auto* note = new QWidget;
  auto* nl = new QGridLayout(note);
  Memo_Note = Memo(note, "Memo_Note");
  Memo_NoteDati = Memo(note, "Memo_NoteDati");
  CheckBox_StNote = Chk(note, "CheckBox_StNote", "Stampare");
  CheckBox_NoteBordo = Chk(note, "CheckBox_NoteBordo", "con bordo");
  CheckBox_SalvaNote = Chk(note, "CheckBox_SalvaNote", "Salva Note finali");
  BitBtn4 = Btn(note, "BitBtn4", "Carattere");
  JvXPButton5 = Btn(note, "JvXPButton5", "Cancella Note");
  JvXPButton7 = Btn(note, "JvXPButton7", "Cancella Dati");
  nl->addWidget(Row(note, {CheckBox_StNote, CheckBox_NoteBordo, BitBtn4, CheckBox_SalvaNote}), 0, 0, 1, 2);
  nl->addWidget(Memo_Note, 1, 0);
  nl->addWidget(Memo_NoteDati, 1, 1);
  nl->addWidget(Row(note, {JvXPButton5, JvXPButton7}), 2, 0, 1, 2);
  PageControl1->addTab(note, Tr("Note finali"));

  // ---- "Totali"
  auto* tot = new QWidget;
  auto* ttl = new QGridLayout(tot);
  CheckListBox_Tot = CheckList(tot, "CheckListBox_Tot");
  CheckBox_StTot = Chk(tot, "CheckBox_StTot", "Stampare i Totali");
  Edit_ScrTot = new QLineEdit(tot);
  Edit_ScrTot->setObjectName("Edit_ScrTot");
  SpinEdit_ColTot = Spin(tot, "SpinEdit_ColTot");
  StringGrid_ArrTot = new TStringGrid(tot, "StringGrid_ArrTot");
  // One row per grid column, none of them fixed.
  rounding_.FixedRows = 0;
  rounding_.FixedCols = 0;
  rounding_.Editable = false;
  StringGrid_ArrTot->SetData(rounding_);
  StringGrid_ArrTot->setToolTip(Tr("Arrotondamento sui totali colonna"));
  Button_SelTot = Btn(tot, "Button_SelTot", "Seleziona tutti");
  Button_DesTot = Btn(tot, "Button_DesTot", "Deseleziona tutti");
  auto* totBox = new QGroupBox(Tr("Colonne su cui calcolare i totali"), tot);
  auto* tbl = new QVBoxLayout(totBox);
  tbl->addWidget(CheckListBox_Tot);
  tbl->addWidget(Row(totBox, {Button_SelTot, Button_DesTot}));
  ttl->addWidget(Row(tot, {CheckBox_StTot, CaptionOf(tot, "Scritta", Edit_ScrTot), Edit_ScrTot,
                           CaptionOf(tot, "sulla colonna", SpinEdit_ColTot), SpinEdit_ColTot}),
                 0, 0, 1, 2);
  ttl->addWidget(totBox, 1, 0);
  ttl->addWidget(StringGrid_ArrTot, 1, 1);
  PageControl1->addTab(tot, Tr("Totali"));

  // ---- "Stili"
  auto* stili = new QWidget;
  auto* sl = new QHBoxLayout(stili);
  auto styleBox = [&](const std::string& caption, const char* list, const char* sel, const char* des,
                      QListWidget*& l, QPushButton*& s, QPushButton*& d) {
    auto* box = new QGroupBox(Tr(caption), stili);
    auto* bl = new QVBoxLayout(box);
    l = CheckList(box, list);
    s = Btn(box, sel, "Seleziona tutti");
    d = Btn(box, des, "Deseleziona tutti");
    bl->addWidget(l);
    bl->addWidget(Row(box, {s, d}));
    sl->addWidget(box);
  };
  styleBox("Grassetto", "CheckListBox_Gras", "Button_SelGras", "Button_DesGras", CheckListBox_Gras, Button_SelGras,
           Button_DesGras);
  styleBox("Colore Rosso", "CheckListBox_Rosso", "Button_SelRosso", "Button_DesRosso", CheckListBox_Rosso,
           Button_SelRosso, Button_DesRosso);
  styleBox("Colore Blu", "CheckListBox_Blu", "Button_SelBlu", "Button_DesBlu", CheckListBox_Blu, Button_SelBlu,
           Button_DesBlu);
  PageControl1->addTab(stili, Tr("Stili"));

  // ---- The outputs
  BitBtn1_Ant = Btn(this, "BitBtn1_Ant", "Anteprima");
  BitBtn2 = Btn(this, "BitBtn2", "Stampa");
  BitBtn_Pdf = Btn(this, "BitBtn_Pdf", "-> PDF");
  BitBtn_Chiudi = Btn(this, "BitBtn_Chiudi", "Chiudi");
  main->addWidget(Row(this, {BitBtn1_Ant, BitBtn2, BitBtn_Pdf, BitBtn_Chiudi}));

  // ---- Commands
  connect(BitBtn1_Ant, &QPushButton::clicked, this, [this] { RequestAndClose(TTabularAction::Preview); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // Cancelling the printer choice leaves the form open, with no request.
    if (ChoosePrinter(this)) RequestAndClose(TTabularAction::Print);
  });
  connect(BitBtn_Pdf, &QPushButton::clicked, this, [this] { RequestAndClose(TTabularAction::Pdf); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] { RequestAndClose(TTabularAction::None); });
  // Picking either kind of next print closes the form as Chiudi does. ReadValues then stores the
  // pick in D.NextPrint, which ShowTabularPrint turns into gPrintGrid.PrintKindTabular.
  connect(RadioButton_Testo, &QRadioButton::clicked, this, [this] { RequestAndClose(TTabularAction::None); });
  connect(RadioButton_Tab, &QRadioButton::clicked, this, [this] { RequestAndClose(TTabularAction::None); });
  for (QPushButton* b : {JvXPButton1, JvXPButton2})
    connect(b, &QPushButton::clicked, this, [this] { InsertHeading(); });
  connect(Button_exp, &QPushButton::clicked, this, [this] {
    // The current title and column choices are taken into D before the export reads them.
    ReadValues();
    // Headings and data as the dialog shows them, for the export of a tabular print.
    ExportGridDialog(D.Grid, D.Grid.ColCount(), D.LastRow + 1, true, 1, false, TrimText(D.Title), 1);
  });
  connect(JvXPButton3, &QPushButton::clicked, this, [this] { Memo_Int->clear(); });
  connect(JvXPButton4, &QPushButton::clicked, this, [this] { Memo_IntDati->clear(); });
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { Memo_Note->clear(); });
  connect(JvXPButton7, &QPushButton::clicked, this, [this] { Memo_NoteDati->clear(); });
  connect(JvXPButton8, &QPushButton::clicked, this, [this] { Edit_Titolo->setText(ToQ(D.CallerTitle)); });
  connect(JvXPButton9, &QPushButton::clicked, this, [this] {
    // The title becomes whatever the table returns.
    const std::string t = PickFromValueTable(Translate("dei titoli"), "Titoli_St.tab", FromQ(Edit_Titolo->text()),
                                             true, true);
    Edit_Titolo->setText(ToQ(t));
  });
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    // An empty path means the choice was cancelled, and nothing is read or written.
    const std::string path = ChooseFileName("", "", "", true, true, "", "", "~16");
    if (path.empty()) return;
    ReadValues();
    SaveTabularPrintConfig(ChosenPath(path), D);
  });
  connect(Button_Carica, &QPushButton::clicked, this, [this] {
    const std::string path = ChooseFileName("", "", "", true, false, "", "", "~16");
    if (path.empty()) return;
    // ReadValues first, so D matches the controls before the file's values are laid over it.
    // ShowValues then refreshes every control, the column lists included.
    ReadValues();
    LoadTabularPrintConfig(ChosenPath(path), D);
    ShowValues();
  });
  connect(Button4, &QPushButton::clicked, this, [this] {
    ReadValues();
    // This is the same file that ShowTabularPrint loads at the start, so these values become the
    // starting ones next time under this settings name.
    SaveTabularPrintSettings(TabularSettingsPath(gPrintGrid.SettingsName), D);
  });
  connect(Button_ApriPdf, &QPushButton::clicked, this, [] {
    std::string folder = gFolders.PdfFolder;
    // A folder starting with '.' is taken as relative to the data folder. For example, "./Pdf"
    // opens DataFolder + "./Pdf".
    if (!folder.empty() && folder[0] == '.') folder = gFolders.DataFolder + folder;
    OpenFolderOrSay(folder);
  });
  connect(Button_ordCre, &QPushButton::clicked, this, [this] { Sort(true); });
  connect(Button_ordDec, &QPushButton::clicked, this, [this] { Sort(false); });
  connect(Button_InsRiga, &QPushButton::clicked, this, [this] {
    // With Rinumera checked, the row numbers are rewritten after the insert; the grid only needs
    // redrawing.
    InsertTabularRow(D, CheckBox_Rinumera->isChecked());
    StringGridVis->Refresh();
  });
  connect(Button_Canc, &QPushButton::clicked, this, [this] {
    DeleteTabularRow(D, CheckBox_Rinumera->isChecked());
    StringGridVis->Refresh();
  });
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    ChooseFontFor(D.TableFont);
    // Only the table font changes the shown grid, so only it refits the columns. The heading and
    // notes fonts are just stored in D.
    ApplyTableFont();
  });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { ChooseFontFor(D.HeadingFont); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { ChooseFontFor(D.NotesFont); });
  connect(Panel6, &QPushButton::clicked, this, [this] {
    // A negative LineColour is raised to 0 before it is offered to the picker. ShowLineColour
    // applies the same clamp.
    D.LineColour = ChooseColour(std::max(D.LineColour, 0));
    ShowLineColour();
  });
  connect(ButtonIm2, &QPushButton::clicked, this, [this] {
    std::string file = ChooseFileName(Translate("File Immagine da inserire"), FromQ(Edit_Logo->text()), "", true,
                                      false, "", "File|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;*.jpeg|File PNG|*.png|File BitMap|*.bmp", "");
    if (file.empty()) return;
    // A name without an extension gets ".bmp": "Logo1" becomes "Logo1.bmp".
    if (GetExtNoDot(file).empty()) file += ".bmp";
    Edit_Logo->setText(ToQ(file));
  });
  connect(ButtonDefIm2, &QPushButton::clicked, this, [this] {
    const double usable = gAStGrf.UsableWidth;
    Edit_Logo->setText("Logo1.bmp");
    // The logo goes into the last quarter of the usable width. With a usable width of 200, X1 =
    // round(200*3/4+1) = 151 and X2 = round(200-3) = 197. Y2 = 0 is the automatic value its
    // caption names.
    SpinEdit_X1->setValue(static_cast<int>(std::nearbyint(usable * 3 / 4 + 1)));
    SpinEdit_X2->setValue(static_cast<int>(std::nearbyint(usable - 3)));
    SpinEdit_Y1->setValue(3);
    SpinEdit_Y2->setValue(0);
    CheckBox_CentraX->setChecked(true);
    CheckBox_CentraY->setChecked(true);
  });
  auto all = [this](QPushButton* b, QListWidget* l, bool on) {
    // l and on are captured by value, so each button keeps its own list and state after this
    // helper returns.
    connect(b, &QPushButton::clicked, this, [l, on] { SetCheckListAll(*l, on); });
  };
  all(Button1, CheckListBox_Dati, true);
  all(Button2, CheckListBox_Dati, false);
  all(Button_SelTot, CheckListBox_Tot, true);
  all(Button_DesTot, CheckListBox_Tot, false);
  all(Button_SelGras, CheckListBox_Gras, true);
  all(Button_DesGras, CheckListBox_Gras, false);
  all(Button_SelRosso, CheckListBox_Rosso, true);
  all(Button_DesRosso, CheckListBox_Rosso, false);
  all(Button_SelBlu, CheckListBox_Blu, true);
  all(Button_DesBlu, CheckListBox_Blu, false);
  connect(CheckBox_mnc, &QCheckBox::clicked, this, [this](bool on) {
    // Checked, only row 0 stays fixed and column 0 becomes editable. Otherwise rows 0 and 1 and
    // column 0 are fixed. Row 0 holds the caller's column numbers and row 1 the headings, as
    // FillColumnLists reads them.
    D.Grid.FixedRows = on ? 1 : 2;
    D.Grid.FixedCols = on ? 0 : 1;
    StringGridVis->Refresh();
  });
  for (QCheckBox* c : {CheckBox_StInt, CheckBox_StNote, CheckBox_Spazia, CheckBox_Logo})
    connect(c, &QCheckBox::clicked, this, [this] { ApplyCheckBoxRules(); });
  // Clicking a cell makes its column the sort column, so the sort box's title and hints follow it.
  StringGridVis->OnCellClick = [this](int, int) { UpdateSortBox(); };
  StringGridVis->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    DrawDialogCell(canvas, col, row, rect);
  };
  StringGrid_ArrTot->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    DrawRoundingCell(canvas, col, row, rect);
  };
  // The columns to print are shown in colour: the selection follows "Dati da stampare".
  auto takeSelection = [this] {
    D.Selection = GetCheckListFlags(*CheckListBox_Dati);
    StringGridVis->viewport()->update();
  };
  connect(PageControl1, &QTabWidget::currentChanged, this, [this, takeSelection](int index) {
    // Index 1 is the " Dati " tab. Its selection colours are refreshed each time the tab is shown.
    if (index != 1) return;
    takeSelection();
    if (fitted_) return;
    // Shown for the first time the grid knows its width, which the columns then share.
    fitted_ = true;
    FitGridColumnsToText(*StringGridVis, 0, D.Grid.ColCount() - 1, 0, D.Grid.RowCount() - 1, 0);
    StringGridVis->Refresh();
  });
  connect(CheckListBox_Dati, &QListWidget::itemChanged, this, takeSelection);
  connect(CheckListBox_Tot, &QListWidget::itemChanged, this, [this] { StringGrid_ArrTot->viewport()->update(); });
  StringGrid_ArrTot->OnCellDblClick = [this](int, int row) {
    // The selected code is the start value of the choice. A result of 0 or less clears the
    // description but is still stored as the code.
    if (row < 0 || row >= rounding_.RowCount()) return;
    const int code = ChooseNumFormatCode(Translate("Colonna N.") + std::to_string(row + 1),
                                         static_cast<int>(ParseIntQuiet(rounding_.Cell(2, row))));
    rounding_.SetCell(1, row, code > 0 ? DescribeNumFormatCode(code) : std::string());
    rounding_.SetCell(2, row, std::to_string(code));
  };
  resize(900, 620);
}

void TFormAntStGrf::ApplyTableFont() {
  // An empty font name falls back to Arial, and a size of 0 or less to 9.
  D.Grid.FontName = D.TableFont.Name.empty() ? std::string("Arial") : D.TableFont.Name;
  D.Grid.FontSize = D.TableFont.Size > 0 ? D.TableFont.Size : 9;
  StringGridVis->Refresh();
  // The fit runs on the grid after the first Refresh, in its new font. The second Refresh shows
  // the new widths.
  FitGridColumnsToText(*StringGridVis, 0, D.Grid.ColCount() - 1, 0, D.Grid.RowCount() - 1, 0);
  StringGridVis->Refresh();
}

void TFormAntStGrf::DrawDialogCell(Canvas& canvas, int col, int row, const TRect& rect) {
  const TTabularCellLook look = TabularDialogCellLook(D, col, row, TooltipColour());
  // Data cells get the full look from TabularDialogCellLook through DrawGridCell. Fixed cells are
  // drawn here in the grid font, never bold.
  if (row >= D.Grid.FixedRows && col >= D.Grid.FixedCols) {
    DrawGridCell(canvas, D.Grid, col, row, look.Centre, look.Right, rect, look.Background, look.Font, -1);
    return;
  }
  // The fixed cells keep the colour of their column, a little darker.
  const std::string& text = D.Grid.Cell(col, row);
  canvas.Font.Name = D.Grid.FontName;
  canvas.Font.Size = D.Grid.FontSize;
  canvas.Font.Color = look.Font;
  canvas.Font.Bold = false;
  const int width = canvas.TextWidth(text);
  // The text is centred only when it fits. Otherwise it starts 3 px in, so a long text is cut on
  // the right only. For example, a text 40 wide in a cell 100 wide starts at Left + 30.
  const int x = look.Centre && width <= rect.Width() ? rect.Left + (rect.Width() - width) / 2 : rect.Left + 3;
  // Centred vertically, but never placed above the top of the cell.
  const int y = rect.Top + std::max((rect.Height() - canvas.TextHeight(text)) / 2, 0);
  canvas.Brush = BrushSpec{look.Background, BrushStyle::Solid};
  canvas.TextRect(rect, x, y, text);
}

void TFormAntStGrf::DrawRoundingCell(Canvas& canvas, int col, int row, const TRect& rect) {
  // Row k of the rounding table stands for list item k. A checked totals item turns its row red on
  // a bluish stripe.
  const bool totals = row >= 0 && row < CheckListBox_Tot->count() &&
                      CheckListBox_Tot->item(row)->checkState() == Qt::Checked;
  const bool even = row % 2 == 1;  // the second, fourth, ... row
  TColor background = clWhite, font = clBlack;
  if (totals) {
    background = even ? 0xE1E1FF : 0xF2F2FF;
    font = clRed;
  } else {
    background = even ? TooltipColour() : clWhite;
    // In rows without totals the code column is blue; column 1, the description, is drawn centred.
    if (col == 2) font = clBlue;
  }
  DrawGridCell(canvas, rounding_, col, row, col == 1, false, rect, background, font, 0);
}

void TFormAntStGrf::ShowLineColour() {
  const QColor q = ToQColor(static_cast<TColor>(std::max(D.LineColour, 0)));
  Panel6->setStyleSheet(QStringLiteral("background-color: %1").arg(q.name()));
}

// Uses the palette's tooltip background as the stripe colour of the tables, so it follows the
// platform style.
TColor TFormAntStGrf::TooltipColour() const { return FromQColor(palette().color(QPalette::ToolTipBase)); }

void TFormAntStGrf::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Refits the columns of the rounding table to the new size on every resize.
  FitGridColumnsToText(*StringGrid_ArrTot, 0, rounding_.ColCount() - 1, 0, -1, -1);
}

void TFormAntStGrf::InsertHeading() {
  // Turns on the heading print first, so its options are shown.
  CheckBox_StInt->setChecked(true);
  ApplyCheckBoxRules();
  // Only JvXPButton1 is disabled after use; JvXPButton2 stays enabled.
  JvXPButton1->setEnabled(false);
  std::vector<std::string> company;
  for (int n = 1; n <= kCompanyHeaderLineCount; ++n) company.push_back(CompanyHeaderLine(n));
  std::vector<std::string> heading = MemoLines(*Memo_Int);
  InsertCompanyHeading(heading, company);
  SetMemoLines(*Memo_Int, heading);
}

void TFormAntStGrf::ChooseFontFor(TTabularFont& font) {
  bool ok = false;
  QFontDialog dialog(ToQFont(font), this);
  // Cancel leaves the font untouched.
  if (ui::ExecModal(dialog) != QDialog::Accepted) return;
  const QFont q = dialog.selectedFont();
  ok = true;
  font.Name = FromQ(q.family());
  // pointSize() is -1 for a font sized in pixels; the old size is then kept.
  font.Size = q.pointSize() > 0 ? q.pointSize() : font.Size;
  font.Style = (q.bold() ? 1 : 0) | (q.italic() ? 2 : 0) | (q.underline() ? 4 : 0) | (q.strikeOut() ? 8 : 0);
  (void)ok;
}

void TFormAntStGrf::RequestAndClose(TTabularAction action) {
  Action = action;
  // Accepted in every case, None included. The caller looks only at Action.
  done(QDialog::Accepted);
}

void TFormAntStGrf::Sort(bool ascending) {
  const int col = D.Grid.Col();
  // With no current column, nothing is sorted and no wait window appears.
  if (col < 0 || col >= D.Grid.ColCount()) return;
  ShowWaitMessage(Translate("Ordino Tabella"));
  SortTabularPrintRows(D.Grid, col, ascending);
  CloseWaitWindow();
  StringGridVis->Refresh();
}

void TFormAntStGrf::FillColumnLists() {
  const int n = D.Grid.ColCount();
  // The table always has at least one row, even with no columns. With n columns, each of the five
  // lists gets n items.
  rounding_.SetSize(3, std::max(n, 1));
  std::string codes = D.RoundingCodes;
  // Filling the lists is not a choice of the user.
  const QSignalBlocker blockDati(CheckListBox_Dati), blockTot(CheckListBox_Tot);
  // Each added item would otherwise fire itemChanged, and takeSelection would rewrite D.Selection
  // from a half-filled list.
  for (QListWidget* l : {CheckListBox_Dati, CheckListBox_Tot, CheckListBox_Gras, CheckListBox_Rosso, CheckListBox_Blu})
    l->clear();
  for (int k = 0; k < n; ++k) {
    // The caller's grid column k: its heading is in the dialog column that shows it.
    std::string heading;
    // Row 0 holds each dialog column's caller column number. The heading of caller column k is row
    // 1 of the column whose number is k. If several columns match, the last one wins; if none
    // matches, the item reads "Colonna k".
    for (int c = 0; c < n; ++c)
      if (ParseIntQuiet(D.Grid.Cell(c, 0)) == k) heading = D.Grid.Cell(c, 1);
    const std::string item = DefaultIfBlank(TrimText(heading), Translate("Colonna") + " " + std::to_string(k));
    for (QListWidget* l :
         {CheckListBox_Dati, CheckListBox_Tot, CheckListBox_Gras, CheckListBox_Rosso, CheckListBox_Blu}) {
      auto* it = new QListWidgetItem(ToQ(item), l);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(Qt::Unchecked);
    }
    // codes is consumed one field per column, in the form ReadValues writes: one code and a '|'
    // per row.
    const std::int64_t code = TakeFieldInt(codes);
    rounding_.SetCell(0, k, item);
    rounding_.SetCell(1, k, code > 0 ? DescribeNumFormatCode(static_cast<int>(code)) : std::string());
    rounding_.SetCell(2, k, std::to_string(code));
  }
  SetCheckListFromFlags(*CheckListBox_Dati, D.Selection);
  SetCheckListFromFlagsStrict(*CheckListBox_Tot, D.TotalsFlags);
  SetCheckListFromFlagsStrict(*CheckListBox_Gras, D.BoldFlags);
  SetCheckListFromFlagsStrict(*CheckListBox_Rosso, D.RedFlags);
  SetCheckListFromFlagsStrict(*CheckListBox_Blu, D.BlueFlags);
  StringGrid_ArrTot->Refresh();
  StringGridVis->viewport()->update();
}

void TFormAntStGrf::ShowValues() {
  SpinEdit_MSx->setValue(D.LeftMargin);
  SpinEdit_MDx->setValue(D.RightMargin);
  SpinEdit_MSu->setValue(D.TopMargin);
  SpinEdit_MGiu->setValue(D.BottomMargin);
  SpinEdit_Copie->setValue(D.Copies);
  SpinEdit_Blocchi->setValue(D.BlockSpacing);
  SpinEdit_Font->setValue(D.FontDelta);
  ShowLineColour();
  // The typed spacing text is restored as it was, not picked from the list.
  ComboBox_Interl->setEditText(ToQ(D.LineSpacingText));
  (D.Orientation == 1 ? RadioButton_Oriz : RadioButton_Vert)->setChecked(true);
  TrackBar1->setValue(D.PreviewZoom);
  CheckBox_AntAuto->setChecked(D.AutoPreview);
  // The next print always starts as tabular, whatever D.NextPrint held. setChecked does not emit
  // clicked, so this does not close the form.
  RadioButton_Tab->setChecked(true);
  CheckBox_mnc->setChecked(D.EditFirstRowCol);
  CheckBox_Griglia->setChecked(D.PrintGridLines);
  CheckBox_Media->setChecked(D.MeanColumns);
  CheckBox_Spazia->setChecked(D.SpaceAsTable);
  CheckBox_Tronca->setChecked(D.TruncateData);
  CheckBox_Taglia->setChecked(D.Cut);
  SpinEdit_MaxCar->setValue(D.MaxChars);
  CheckBox_Ordine->setChecked(D.KeepColumnOrder);
  CheckBox_SalvaSel->setChecked(D.SaveSelection);
  SetMemoLines(*Memo_Int, D.HeadingLines);
  SetMemoLines(*Memo_IntDati, D.HeadingData);
  SetMemoLines(*Memo_Note, D.NotesLines);
  SetMemoLines(*Memo_NoteDati, D.NotesData);
  CheckBox_StInt->setChecked(D.PrintHeading);
  CheckBox_IntPag->setChecked(D.HeadingEveryPage);
  CheckBox_IntBordo->setChecked(D.HeadingBorder);
  CheckBox_SalvaInt->setChecked(D.SaveHeading);
  CheckBox_StNote->setChecked(D.PrintNotes);
  CheckBox_NoteBordo->setChecked(D.NotesBorder);
  CheckBox_SalvaNote->setChecked(D.SaveNotes);
  Edit_Titolo->setText(ToQ(D.Title));
  CheckBox_SalvaTit->setChecked(D.SaveTitle);
  CheckBox_Logo->setChecked(D.LogoInsert);
  CheckBox_CentraX->setChecked(D.LogoCentreX);
  CheckBox_CentraY->setChecked(D.LogoCentreY);
  SpinEdit_X1->setValue(D.LogoX1);
  SpinEdit_X2->setValue(D.LogoX2);
  SpinEdit_Y1->setValue(D.LogoY1);
  SpinEdit_Y2->setValue(D.LogoY2);
  Edit_Logo->setText(ToQ(D.LogoFile));
  CheckBox_StTot->setChecked(D.PrintTotals);
  Edit_ScrTot->setText(ToQ(D.TotalsLabel));
  SpinEdit_ColTot->setValue(D.TotalsColumn);
  // Set here from D because setChecked on CheckBox_mnc does not emit clicked, so its handler does
  // not run.
  D.Grid.FixedRows = D.EditFirstRowCol ? 1 : 2;
  D.Grid.FixedCols = D.EditFirstRowCol ? 0 : 1;
  // The columns are refitted after the fixed rows and columns are set.
  ApplyTableFont();
  // The lists are filled after the font, so StringGridVis is redrawn with the selection colours at
  // the end.
  FillColumnLists();
  ApplyCheckBoxRules();
  UpdateSortBox();
}

void TFormAntStGrf::ReadValues() {
  D.LeftMargin = SpinEdit_MSx->value();
  D.RightMargin = SpinEdit_MDx->value();
  D.TopMargin = SpinEdit_MSu->value();
  D.BottomMargin = SpinEdit_MGiu->value();
  D.Copies = SpinEdit_Copie->value();
  D.BlockSpacing = SpinEdit_Blocchi->value();
  D.FontDelta = SpinEdit_Font->value();
  D.LineSpacingText = FromQ(ComboBox_Interl->currentText());
  D.Orientation = RadioButton_Oriz->isChecked() ? 1 : 0;
  D.PreviewZoom = TrackBar1->value();
  D.AutoPreview = CheckBox_AntAuto->isChecked();
  // 0 means text to Word and 1 tabular, as ShowTabularPrint reads it.
  D.NextPrint = RadioButton_Testo->isChecked() ? 0 : 1;
  D.EditFirstRowCol = CheckBox_mnc->isChecked();
  D.PrintGridLines = CheckBox_Griglia->isChecked();
  D.MeanColumns = CheckBox_Media->isChecked();
  D.SpaceAsTable = CheckBox_Spazia->isChecked();
  D.TruncateData = CheckBox_Tronca->isChecked();
  D.Cut = CheckBox_Taglia->isChecked();
  D.MaxChars = SpinEdit_MaxCar->value();
  D.KeepColumnOrder = CheckBox_Ordine->isChecked();
  D.SaveSelection = CheckBox_SalvaSel->isChecked();
  D.HeadingLines = MemoLines(*Memo_Int);
  D.HeadingData = MemoLines(*Memo_IntDati);
  D.NotesLines = MemoLines(*Memo_Note);
  D.NotesData = MemoLines(*Memo_NoteDati);
  D.PrintHeading = CheckBox_StInt->isChecked();
  D.HeadingEveryPage = CheckBox_IntPag->isChecked();
  D.HeadingBorder = CheckBox_IntBordo->isChecked();
  D.SaveHeading = CheckBox_SalvaInt->isChecked();
  D.PrintNotes = CheckBox_StNote->isChecked();
  D.NotesBorder = CheckBox_NoteBordo->isChecked();
  D.SaveNotes = CheckBox_SalvaNote->isChecked();
  D.Title = FromQ(Edit_Titolo->text());
  D.SaveTitle = CheckBox_SalvaTit->isChecked();
  D.LogoInsert = CheckBox_Logo->isChecked();
  D.LogoCentreX = CheckBox_CentraX->isChecked();
  D.LogoCentreY = CheckBox_CentraY->isChecked();
  D.LogoX1 = SpinEdit_X1->value();
  D.LogoX2 = SpinEdit_X2->value();
  D.LogoY1 = SpinEdit_Y1->value();
  D.LogoY2 = SpinEdit_Y2->value();
  D.LogoFile = FromQ(Edit_Logo->text());
  D.PrintTotals = CheckBox_StTot->isChecked();
  D.TotalsLabel = FromQ(Edit_ScrTot->text());
  D.TotalsColumn = SpinEdit_ColTot->value();
  D.Selection = GetCheckListFlags(*CheckListBox_Dati);
  D.TotalsFlags = GetCheckListFlags(*CheckListBox_Tot);
  D.BoldFlags = GetCheckListFlags(*CheckListBox_Gras);
  D.RedFlags = GetCheckListFlags(*CheckListBox_Rosso);
  D.BlueFlags = GetCheckListFlags(*CheckListBox_Blu);
  std::string codes;
  // One field per rounding row, "code|": codes 0 and 3 give "0|3|", the form FillColumnLists reads
  // back.
  for (int k = 0; k < rounding_.RowCount(); ++k) codes += rounding_.Cell(2, k) + "|";
  D.RoundingCodes = codes;
}

void TFormAntStGrf::ApplyCheckBoxRules() {
  const bool heading = CheckBox_StInt->isChecked();
  CheckBox_IntPag->setVisible(heading);
  CheckBox_IntBordo->setVisible(heading);
  BitBtn5->setVisible(heading);
  const bool notes = CheckBox_StNote->isChecked();
  CheckBox_NoteBordo->setVisible(notes);
  BitBtn4->setVisible(notes);
  // "Media colonne" is offered only while the columns are not spaced as in the table.
  CheckBox_Media->setVisible(!CheckBox_Spazia->isChecked());
  const bool logo = CheckBox_Logo->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Logo, ButtonIm2, ButtonDefIm2, SpinEdit_X1, SpinEdit_X2,
                                                    SpinEdit_Y1, SpinEdit_Y2, CheckBox_CentraX, CheckBox_CentraY}) {
    w->setVisible(logo);
    // findChild searches all descendants, so captions placed in the logo group box are found too.
    // A box without a caption is skipped.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("Label_") + w->objectName())) caption->setVisible(logo);
  }
}

void TFormAntStGrf::UpdateSortBox() {
  const int col = D.Grid.Col();
  // The heading comes from row 1 of the current column. It is empty when there is no such column
  // or the grid has fewer than two rows.
  const std::string heading =
      col >= 0 && col < D.Grid.ColCount() && D.Grid.RowCount() > 1 ? TrimText(D.Grid.Cell(col, 1)) : std::string();
  GroupBox_ord->setTitle(ToQ(GetSortMenuCaption(heading, 12)));
  GroupBox_ord->setToolTip(ToQ(GetSortHint(heading)));
  Button_ordCre->setToolTip(Tr("Ordinamento Crescente rispetto alla colonna ") + ToQ("\"" + heading + "\""));
  Button_ordDec->setToolTip(Tr("Ordinamento Decrescente rispetto alla colonna ") + ToQ("\"" + heading + "\""));
}

// Runs the whole print dialog. It builds D from the caller's grid, the given defaults and the
// stored settings, and shows the form until it closes with no action. It then stores the
// parameters and returns the column selection through selection.
void ShowTabularPrint(GridData& grid, int lastRow, int separatorRow, const std::string& title,
                      const std::string& settingsName, std::string& selection, bool alignSwitch,
                      const TColumnSet& leftCols, const TColumnSet& rightCols, const TColumnSet& centredCols,
                      int orientation, bool notesGiven) {
  TTabularDialog d;
  d.LastRow = lastRow;
  d.SeparatorRow = separatorRow;
  d.LeftCols = leftCols;
  d.RightCols = rightCols;
  d.CentredCols = centredCols;
  d.AlignSwitch = alignSwitch;
  d.CallerTitle = title;
  d.Selection = selection;
  DefaultYesFlags(d.Selection, 9);
  // These defaults come before the stored settings, which are loaded next and may override them.
  d.PrintGridLines = true;
  d.MeanColumns = true;
  d.SpaceAsTable = true;
  d.PrintHeading = false;
  d.PrintNotes = notesGiven;
  gPrintGrid.SettingsName = settingsName.empty() ? std::string("Default") : settingsName;
  LoadTabularPrintSettings(TabularSettingsPath(gPrintGrid.SettingsName), d);
  // Only 0 or 1 from the caller overrides the stored orientation; any other value keeps the stored
  // one.
  if (orientation == 0 || orientation == 1) d.Orientation = orientation;
  // A saved title wins over the caller's.
  d.Title = d.SaveTitle ? d.KeptTitle : title;
  if (!d.SaveNotes && notesGiven) {
    // The caller's notes are read from the temporary notes file only when no notes are saved. If
    // the file cannot be read, the loaded notes stay.
    if (auto lines = ReadTextLines(GetPrintNotesTempPath('2'))) d.NotesLines = *lines;
  }
  CopyGridToTabularDialog(d, grid);
  // A LastRow below 1 is taken as not given. The last data row is then looked up from row 1, and
  // is never below 0.
  if (d.LastRow < 1) d.LastRow = std::max(0, TabularLastDataRow(grid, 1));

  TFormAntStGrf form(d);
  form.ShowValues();
  double wf = 1, hf = 1;
  ScaleForm(form, wf, hf);
  // With automatic preview, the pages are shown once before the form first opens.
  if (d.AutoPreview && RunTabularPrint(d, TTabularAction::Preview)) ShowPreviewPages(d.Title);
  form.PageControl1->setCurrentIndex(0);
  for (;;) {
    // Reset on every round, so closing with Escape or the close box, which set no action, ends the
    // loop.
    form.Action = TTabularAction::None;
    ui::ExecModal(form);
    // Read even on close, so every change reaches the parameters stored after the loop.
    form.ReadValues();
    const TTabularAction action = form.Action;
    if (action == TTabularAction::None) break;
    switch (action) {
      case TTabularAction::Preview:
        if (RunTabularPrint(d, TTabularAction::Preview)) ShowPreviewPages(d.Title);
        break;
      case TTabularAction::Print: RunTabularPrint(d, TTabularAction::Print); break;
      case TTabularAction::Pdf: PrintTabularToPdf(d); break;
      default: break;
    }
  }
  gPrintGrid.PrintKindTabular = d.NextPrint != 0;
  ReadTabularPrintParams(d);
  selection = d.Selection;
}

}  // namespace talvem
