/*
 * A dialog for choosing the kind of optimisation run and its parameters. Prepare copies gSysParams
 * into the controls, and the coverage, minutes and trials into gScOttz's working values. The
 * edits, sliders and step buttons change those working values through helper functions, and the
 * shown texts and slider positions are refreshed from them. The ScOttzTrackBarSync flag is cleared
 * whenever code moves a slider, so the slider handlers then skip their work. A kind button stores
 * RunOtzKind, marks ScOttzChosen and accepts. Only then does ShowScOttzDialog write the controls
 * back with StoreChoices. Hovering over tagged controls loads a help page into RichEdit_Otz, and
 * the control states can be saved to and loaded from a configuration file.
 */
#include "optimisation/ui/TgScOttz.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgScFile.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// The help pages of the parameters window that the dialog's controls share:
// the kinds by their number, the coverage 31 and the time 32.
constexpr int kHelpCoverage = 31;
constexpr int kHelpMinutes = 32;
const char* const kHelpPrefix = "FormDatSys";
// These dynamic property names tag a control with its help page number and with whether a bar-mode
// page exists for it. eventFilter reads both back.
const char* const kHelpNumberProperty = "helpNumber";
const char* const kHelpBarProperty = "helpBarMode";

QPushButton* MakeButton(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                        int height = 27) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, top, width, height);
  // With autoDefault off, a button does not become the dialog's default button when it gets focus.
  b->setAutoDefault(false);
  return b;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* caption, const char* hint, int left,
                            int top) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromLatin1(caption));
  b->setToolTip(ToQ(hint));
  b->setGeometry(left, top, 26, 22);
  return b;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                        int width = 420) {
  auto* c = new QCheckBox(ToQ(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(left, top, width, 20);
  return c;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(left, top, width, 20);
  return l;
}

// The edits are also watched by eventFilter, which parses each one when it loses focus.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(left, top, 70, 22);
  e->setAlignment(Qt::AlignRight);
  return e;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, int low, int high, int left, int top) {
  auto* t = new QSlider(Qt::Horizontal, parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setRange(low, high);
  t->setGeometry(left, top, 190, 22);
  return t;
}

}  // namespace

TFormScOttz::TFormScOttz(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormScOttz");
  setWindowTitle(QStringLiteral("Tipo ottimizzazione"));
  setFixedSize(700, 560);

  // The kinds and the quick keys on the left.
  Label_Otz = MakeLabel(this, "Label_Otz", "Ottimizzazione", 16, 10, 160);
  BitBtn1 = MakeButton(this, "BitBtn1", "Standard", 16, 36, 160, 34);
  BitBtn2 = MakeButton(this, "BitBtn2", "Elaborata", 16, 76, 160, 34);
  BitBtn5_Auto = MakeButton(this, "BitBtn5_Auto", "Automatica", 16, 116, 160, 34);
  BitBtn3_Comb = MakeButton(this, "BitBtn3_Comb", "Combinata", 16, 156, 160, 34);
  BitBtn4 = MakeButton(this, "BitBtn4", "Annulla", 16, 206, 160, 30);
  // Quick keys 1 to 5 sit 32 pixels apart on one row. Each one passes its own i + 1, captured by
  // value, to QuickKeyClick.
  QPushButton** quick[] = {&Button_Tr1, &Button_Tr2, &Button_Tr3, &Button_Tr4, &Button_Tr5};
  const char* quickNames[] = {"Button_Tr1", "Button_Tr2", "Button_Tr3", "Button_Tr4", "Button_Tr5"};
  for (int i = 0; i < 5; ++i) {
    *quick[i] = MakeButton(this, quickNames[i], std::to_string(i + 1), 16 + i * 32, 250, 30, 26);
    connect(*quick[i], &QPushButton::clicked, this, [this, i] { QuickKeyClick(i + 1); });
  }

  // The parameters on the right.
  constexpr int x = 200;
  RadioButton2_ParOpt = new QRadioButton(QStringLiteral("Utilizza parametri Semplici"), this);
  RadioButton2_ParOpt->setObjectName("RadioButton2_ParOpt");
  RadioButton2_ParOpt->setGeometry(x, 10, 230, 20);
  RadioButton1_ParOpt = new QRadioButton(QStringLiteral("Utilizza parametri Avanzati"), this);
  RadioButton1_ParOpt->setObjectName("RadioButton1_ParOpt");
  RadioButton1_ParOpt->setGeometry(x + 240, 10, 230, 20);

  Panel_Cop = new QWidget(this);
  Panel_Cop->setObjectName("Panel_Cop");
  Panel_Cop->setGeometry(x, 36, 480, 120);
  // The item index of the three levels is stored as CoverageLevel.
  RadioGroup1_Cop = new TRadioGroup(Panel_Cop, "RadioGroup1_Cop", " Copertura ");
  RadioGroup1_Cop->setGeometry(8, 0, 300, 20 + 3 * 22 + 8);
  RadioGroup1_Cop->SetItems({"Minima", "Media", "Massima"});
  Label1_Cop = MakeLabel(Panel_Cop, "Label1_Cop", "", 8, 98, 460);

  // Label_Cop and the advanced coverage and time controls lie over Panel_Cop's area.
  // UpdateScOttzVisibility shows them only in advanced mode and shows the level group only in
  // simple mode, so the two sets are never visible together.
  Label_Cop = MakeLabel(this, "Label_Cop", "", x, 40, 300);
  Edit10 = MakeEdit(this, "Edit10", x, 62);
  JvXPButton1 = MakeToolButton(this, "JvXPButton1", "-", "Decrementa la percentuale di copertura", x + 76, 62);
  TrackBar2 = MakeTrackBar(this, "TrackBar2", kCoverageBarMin, kCoverageBarMax, x + 106, 62);
  JvXPButton2 = MakeToolButton(this, "JvXPButton2", "+", "Incrementa la percentuale di copertura", x + 300, 62);

  Label_Min = MakeLabel(this, "Label_Min", "Tempo max di calcolo in minuti", x, 92, 300);
  Edit11 = MakeEdit(this, "Edit11", x, 114);
  SpeedButton3 = MakeToolButton(this, "SpeedButton3", "/2", "Dimezza il numero di minuti", x + 76, 114);
  TrackBar1 = MakeTrackBar(this, "TrackBar1", 1, kMinutesBarMax, x + 106, 114);
  SpeedButton4 = MakeToolButton(this, "SpeedButton4", "x2", "Raddoppia il numero di minuti", x + 300, 114);

  CheckBox1 = MakeCheckBox(this, "CheckBox1", "Fissare il massimo numero di prove", x, 146);
  Edit12 = MakeEdit(this, "Edit12", x, 170);
  SpeedButton1 = MakeToolButton(this, "SpeedButton1", "/2", "Dimezza il numero di prove", x + 76, 170);
  Label_Tr3Min = MakeLabel(this, "Label_Tr3Min", "min", x + 106, 192, 40);
  TrackBar3 = MakeTrackBar(this, "TrackBar3", 1, kTrialsBarMax, x + 106, 170);
  Label_Tr3Max = MakeLabel(this, "Label_Tr3Max", "max", x + 270, 192, 40);
  SpeedButton2 = MakeToolButton(this, "SpeedButton2", "x2", "Raddoppia il numero di prove", x + 300, 170);

  CheckBox2 = MakeCheckBox(this, "CheckBox2", "Ordinamento casuale dei pezzi da produrre", x, 218);
  // These three captions are built in Prepare around the stock word.
  CheckBox6 = MakeCheckBox(this, "CheckBox6", "", x, 242);
  CheckBox11 = MakeCheckBox(this, "CheckBox11", "", x, 266);
  CheckBox20 = MakeCheckBox(this, "CheckBox20", "", x, 290);
  CheckBox5 = MakeCheckBox(this, "CheckBox5", "Ridurre il programma ad icona durante l'elaborazione", x, 314);
  CheckBox7 = MakeCheckBox(this, "CheckBox7", "Mettere in pausa a fine ottimizzazione", x, 338);
  CheckBox_Toll = MakeCheckBox(this, "CheckBox_Toll", "Applica la tolleranza produttiva in %", x, 362, 300);
  SpinEdit_Glob_Toll = new QSpinBox(this);
  SpinEdit_Glob_Toll->setObjectName("SpinEdit_Glob_Toll");
  SpinEdit_Glob_Toll->setRange(0, 999);
  SpinEdit_Glob_Toll->setGeometry(x + 310, 360, 60, 22);
  Label8 = MakeLabel(this, "Label8", "", x, 388, 480);

  Label_Prec = MakeLabel(this, "Label_Prec", "", 16, 414, 668);
  RichEdit_Otz = new QTextEdit(this);
  RichEdit_Otz->setObjectName("RichEdit_Otz");
  RichEdit_Otz->setReadOnly(true);
  RichEdit_Otz->setGeometry(16, 440, 560, 108);
  Button_Salva = MakeButton(this, "Button_Salva", "Salva", 590, 440, 94);
  Button_Salva->setToolTip(QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_Carica = MakeButton(this, "Button_Carica", "Carica", 590, 474, 94);
  Button_Carica->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));

  connect(BitBtn1, &QPushButton::clicked, this, &TFormScOttz::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormScOttz::BitBtn2Click);
  connect(BitBtn5_Auto, &QPushButton::clicked, this, &TFormScOttz::BitBtn5_AutoClick);
  connect(BitBtn3_Comb, &QPushButton::clicked, this, &TFormScOttz::BitBtn3_CombClick);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormScOttz::BitBtn4Click);
  connect(Button_Salva, &QPushButton::clicked, this, &TFormScOttz::Button_SalvaClick);
  connect(Button_Carica, &QPushButton::clicked, this, &TFormScOttz::Button_CaricaClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormScOttz::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFormScOttz::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFormScOttz::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFormScOttz::SpeedButton4Click);
  connect(JvXPButton1, &QToolButton::clicked, this, &TFormScOttz::JvXPButton1Click);
  connect(JvXPButton2, &QToolButton::clicked, this, &TFormScOttz::JvXPButton2Click);
  connect(TrackBar1, &QSlider::valueChanged, this, &TFormScOttz::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TFormScOttz::TrackBar2Change);
  connect(TrackBar3, &QSlider::valueChanged, this, &TFormScOttz::TrackBar3Change);
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormScOttz::CheckBox1Click);
  // The radio buttons and the tolerance box only refresh visibility through CheckBox1Click. A
  // switch of mode fires toggled on both radio buttons.
  connect(RadioButton1_ParOpt, &QRadioButton::toggled, this, &TFormScOttz::CheckBox1Click);
  connect(RadioButton2_ParOpt, &QRadioButton::toggled, this, &TFormScOttz::CheckBox1Click);
  connect(CheckBox_Toll, &QCheckBox::toggled, this, &TFormScOttz::CheckBox1Click);
  // FocusOut of these edits is handled in eventFilter.
  for (QLineEdit* edit : {Edit10, Edit11, Edit12}) edit->installEventFilter(this);

  // Field help: the kinds, the coverage and the time have pages of their
  // own; the coverage and the kinds Standard, Elaborata and Combinata have
  // pages of bar mode too.
  SetHelpNumber(BitBtn1, 0, true);
  // Each tagged control gets a help page number. The true argument also allows the bar-mode page
  // of the same number.
  SetHelpNumber(BitBtn2, 2, true);
  SetHelpNumber(BitBtn5_Auto, 3, false);
  SetHelpNumber(BitBtn3_Comb, 4, true);
  SetHelpNumber(Edit10, kHelpCoverage, true);
  SetHelpNumber(TrackBar2, kHelpCoverage, true);
  SetHelpNumber(Edit11, kHelpMinutes, false);
  SetHelpNumber(TrackBar1, kHelpMinutes, false);
}

void TFormScOttz::SetHelpNumber(QWidget* control, int number, bool addBarMode) {
  control->setProperty(kHelpNumberProperty, number);
  control->setProperty(kHelpBarProperty, addBarMode);
  // Mouse tracking delivers MouseMove without a pressed button, so hovering alone updates the
  // help.
  control->setMouseTracking(true);
  control->installEventFilter(this);
}

// No event is consumed: each one is passed on to the base filter after the checks.
bool TFormScOttz::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == Edit10) Edit10Exit();
    if (watched == Edit11) Edit11Exit();
    if (watched == Edit12) Edit12Exit();
  }
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    const QVariant number = watched->property(kHelpNumberProperty);
    // Only controls tagged by SetHelpNumber carry the property, so Edit12 and the checkboxes load
    // no help.
    if (number.isValid()) ShowFieldHelp(number.toInt(), watched->property(kHelpBarProperty).toBool());
  }
  return QDialog::eventFilter(watched, event);
}

void TFormScOttz::Prepare() {
  // Clearing ScOttzChosen makes closing the window count as no choice. A last tag of -1 ensures
  // the first hover always loads a page.
  gScOttz.ScOttzTrackBarSync = false;
  gScOttz.ScOttzChosen = false;
  gScOttz.ScOttzLastHelpTag = -1;

  // The texts built around the stock word are set after the translation of
  // the others, each fixed piece translated on its own.
  TranslateFormControls(this);
  setWindowTitle(ToQ(Translate("Tipo ottimizzazione")));
  const std::string& plural = gColumns.PanelWordPlural;
  Label_Cop->setText(ToQ(Translate("Copertura ottimale ") + gColumns.PanelWordArt));
  CheckBox6->setText(ToQ(Translate("Utilizzo casuale ") + plural + Translate(" disponibili")));
  CheckBox11->setText(ToQ(Translate("Dare priorità ai piani di taglio uguali per "_cp) + gColumns.PanelWord));
  CheckBox20->setText(ToQ(Translate("Calcolo ") + plural + Translate(" occorrenti")));

  const TgSysParamsState& p = gSysParams;
  // The working values start from the parameters, and only StoreChoices writes them back.
  gScOttz.ScOttzWorkCoverage = p.Coverage;
  gScOttz.ScOttzWorkMinutes = p.MaxMinutes;
  gScOttz.ScOttzWorkTrials = p.MaxTrials;
  CheckBox1->setChecked(p.FixMaxTrials);
  CheckBox2->setChecked(p.RandomPieceOrder);
  CheckBox5->setChecked(p.MinimiseWhileRunning);
  CheckBox6->setChecked(p.RandomPanelUse);
  CheckBox7->setChecked(gScOttz.PauseAfterRun);
  CheckBox11->setChecked(p.EqualPlansPriority);
  CheckBox20->setChecked(p.PanelsNeededMode);
  (p.SimpleParams ? RadioButton2_ParOpt : RadioButton1_ParOpt)->setChecked(true);
  RadioGroup1_Cop->SetItemIndex(p.CoverageLevel);
  Label_Prec->setText(ToQ(gScOttz.PrevOtzChoiceText));
  // Only priorities 1 and 2 have a caption; any other value clears the label.
  switch (p.CutPriority) {
    case 1: Label8->setText(ToQ(Translate("Priorità al taglio Orizzontale"_cp))); break;
    case 2: Label8->setText(ToQ(Translate("Priorità al taglio Verticale"_cp))); break;
    default: Label8->clear(); break;
  }
  // The percent is clamped into the spin range before the int cast, so 1500 shows as 999.
  SpinEdit_Glob_Toll->setValue(static_cast<int>(std::clamp<std::int64_t>(p.TolPercent, 0, 999)));
  // The tolerance box is shown only when tolerance is enabled. It starts checked when the stored
  // percent is above 0.
  CheckBox_Toll->setVisible(p.TolEnabled);
  CheckBox_Toll->setChecked(p.TolPercent > 0);

  // The texts are shown before the sliders are synced, and the sync leaves ScOttzTrackBarSync set.
  ShowScOttzValues();
  SyncScOttzTrackBars();
}

void TFormScOttz::StoreChoices() {
  TgSysParamsState& p = gSysParams;
  p.Coverage = gScOttz.ScOttzWorkCoverage;
  p.MaxMinutes = gScOttz.ScOttzWorkMinutes;
  p.MaxTrials = gScOttz.ScOttzWorkTrials;
  p.FixMaxTrials = CheckBox1->isChecked();
  p.RandomPieceOrder = CheckBox2->isChecked();
  p.MinimiseWhileRunning = CheckBox5->isChecked();
  p.RandomPanelUse = CheckBox6->isChecked();
  gScOttz.PauseAfterRun = CheckBox7->isChecked();
  p.EqualPlansPriority = CheckBox11->isChecked();
  p.PanelsNeededMode = CheckBox20->isChecked();
  p.SimpleParams = RadioButton2_ParOpt->isChecked();
  p.CoverageLevel = RadioGroup1_Cop->ItemIndex();
  // The percent changes only when tolerance is enabled. An unchecked box stores 0, and a negative
  // spin value becomes 0.
  if (p.TolEnabled) p.TolPercent = CheckBox_Toll->isChecked() ? std::max(0, SpinEdit_Glob_Toll->value()) : 0;
  // The summary text is built from the edits as typed, not from the working values.
  gScOttz.PrevOtzChoiceText =
      BuildPrevOtzChoiceText(gOtzVal.RunOtzKind, p.SimpleParams, p.CoverageLevel, FromQ(Edit11->text()),
                             FromQ(Edit10->text()), FromQ(Edit12->text()));
}

void TFormScOttz::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormScOttz::FormShow() {
  // On each show the level group is widened to the panel with equal margins, so a 480 panel and an
  // x of 8 give 464.
  const int margin = RadioGroup1_Cop->x();
  RadioGroup1_Cop->resize(Panel_Cop->width() - 2 * margin, RadioGroup1_Cop->height());
}

// --- Values, bars and visibility

void TFormScOttz::ShowScOttzValues() {
  Edit10->setText(ToQ(RoundAndFormatNum(gScOttz.ScOttzWorkCoverage, true, kCoverageFormat)));
  Edit11->setText(ToQ(RoundAndFormatNum(gScOttz.ScOttzWorkMinutes, true, kMinutesFormat)));
  Edit12->setText(ToQ(RoundAndFormatNum(gScOttz.ScOttzWorkTrials, true, kTrialsFormat)));
  UpdateScOttzVisibility();
}

void TFormScOttz::SyncScOttzTrackBars() {
  // While the flag is clear, the valueChanged handlers return at once. Without it, setting the
  // positions would pass them back through MinutesBarMoved and the others and rewrite the working
  // values.
  gScOttz.ScOttzTrackBarSync = false;
  const TScOttzBarPositions bars = ComputeScOttzBars();
  TrackBar1->setValue(bars.Minutes);
  TrackBar2->setValue(bars.Coverage);
  TrackBar3->setValue(bars.Trials);
  gScOttz.ScOttzTrackBarSync = true;
}

void TFormScOttz::UpdateScOttzVisibility() {
  const bool advanced = RadioButton1_ParOpt->isChecked();
  // The trials controls appear only in advanced mode with CheckBox1 checked.
  const bool trials = CheckBox1->isChecked() && advanced;
  for (QWidget* w : std::initializer_list<QWidget*>{TrackBar3, Label_Tr3Min, Label_Tr3Max, SpeedButton1,
                                                   SpeedButton2, Edit12})
    w->setVisible(trials);
  // The pause box appears only when AccessAfterOptPolicy is 2.
  CheckBox7->setVisible(gAccess.AccessAfterOptPolicy == 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Cop, Edit10, TrackBar2, JvXPButton1, JvXPButton2,
                                                   Label_Min, Edit11, TrackBar1, SpeedButton3, SpeedButton4,
                                                   CheckBox1, CheckBox2, CheckBox6})
    w->setVisible(advanced);
  RadioGroup1_Cop->setVisible(!advanced);
  Label1_Cop->setVisible(!advanced);
  SpinEdit_Glob_Toll->setVisible(gSysParams.TolEnabled && CheckBox_Toll->isChecked());
}

void TFormScOttz::CheckBox1Click() { UpdateScOttzVisibility(); }

void TFormScOttz::TrackBar1Change() {
  // A position set by code is ignored, and only a user move updates the working value.
  if (!gScOttz.ScOttzTrackBarSync) return;
  MinutesBarMoved(TrackBar1->value());
  // Only the texts are refreshed here; the other sliders are not resynced.
  ShowScOttzValues();
}

void TFormScOttz::TrackBar2Change() {
  if (!gScOttz.ScOttzTrackBarSync) return;
  CoverageBarMoved(TrackBar2->value());
  ShowScOttzValues();
}

void TFormScOttz::TrackBar3Change() {
  if (!gScOttz.ScOttzTrackBarSync) return;
  TrialsBarMoved(TrackBar3->value());
  ShowScOttzValues();
}

namespace {
template <typename Step>
void StepButton(TFormScOttz& form, Step step, void (TFormScOttz::*show)(), void (TFormScOttz::*sync)()) {
  if (!gScOttz.ScOttzTrackBarSync) return;
  step();
  (form.*show)();
  (form.*sync)();
}
}  // namespace

void TFormScOttz::SpeedButton1Click() {
  StepButton(*this, HalveScOttzTrials, &TFormScOttz::ShowScOttzValues, &TFormScOttz::SyncScOttzTrackBars);
}

void TFormScOttz::SpeedButton2Click() {
  StepButton(*this, DoubleScOttzTrials, &TFormScOttz::ShowScOttzValues, &TFormScOttz::SyncScOttzTrackBars);
}

void TFormScOttz::SpeedButton3Click() {
  StepButton(*this, HalveScOttzMinutes, &TFormScOttz::ShowScOttzValues, &TFormScOttz::SyncScOttzTrackBars);
}

void TFormScOttz::SpeedButton4Click() {
  StepButton(*this, DoubleScOttzMinutes, &TFormScOttz::ShowScOttzValues, &TFormScOttz::SyncScOttzTrackBars);
}

void TFormScOttz::JvXPButton1Click() {
  StepButton(*this, LowerScOttzCoverage, &TFormScOttz::ShowScOttzValues, &TFormScOttz::SyncScOttzTrackBars);
}

void TFormScOttz::JvXPButton2Click() {
  StepButton(*this, RaiseScOttzCoverage, &TFormScOttz::ShowScOttzValues, &TFormScOttz::SyncScOttzTrackBars);
}

void TFormScOttz::Edit10Exit() {
  // The typed text is parsed into the working value when the edit is left, and the sliders follow.
  // The edit keeps the text as typed.
  gScOttz.ScOttzWorkCoverage = ParseNumMsg(FromQ(Edit10->text()), kCoverageFormat);
  SyncScOttzTrackBars();
}

void TFormScOttz::Edit11Exit() {
  gScOttz.ScOttzWorkMinutes = ParseNumMsg(FromQ(Edit11->text()), kMinutesFormat);
  SyncScOttzTrackBars();
}

void TFormScOttz::Edit12Exit() {
  gScOttz.ScOttzWorkTrials = ParseNumMsg(FromQ(Edit12->text()), kTrialsFormat);
  SyncScOttzTrackBars();
}

// --- Kinds and quick keys

void TFormScOttz::ChooseKind(std::int64_t kind) {
  // The kinds used here are 0 Standard, 2 Elaborata, 3 Automatica and 4 Combinata.
  gOtzVal.RunOtzKind = kind;
  gScOttz.ScOttzChosen = true;
  accept();
}

void TFormScOttz::BitBtn1Click() { ChooseKind(0); }

void TFormScOttz::BitBtn2Click() { ChooseKind(2); }

void TFormScOttz::BitBtn5_AutoClick() {
  // In bar mode Automatica also checks random panel use and random piece order. StoreChoices then
  // reads those boxes.
  if (gGlobal.LinearMode) {
    CheckBox6->setChecked(true);
    CheckBox2->setChecked(true);
  }
  ChooseKind(3);
}

void TFormScOttz::BitBtn3_CombClick() { ChooseKind(4); }

void TFormScOttz::BitBtn4Click() { reject(); }

void TFormScOttz::QuickKeyClick(int key) {
  // Every quick key switches to simple parameters. Keys 1 and 2 pick level 0 or 1 and run
  // Elaborata in bar mode or Automatica otherwise. Keys 3 to 5 pick levels 0 to 2 with Combinata,
  // so key 4 gives Media.
  RadioButton2_ParOpt->setChecked(true);
  switch (key) {
    case 1:
    case 2:
      RadioGroup1_Cop->SetItemIndex(key - 1);
      if (gGlobal.LinearMode)
        BitBtn2Click();
      else
        BitBtn5_AutoClick();
      break;
    default:
      RadioGroup1_Cop->SetItemIndex(key - 3);
      BitBtn3_CombClick();
      break;
  }
}

// --- Field help

void TFormScOttz::ShowFieldHelp(std::int64_t number, bool addBarMode) {
  // No help is loaded when the ShowFieldHelp parameter is off.
  if (!gSysParams.ShowFieldHelp) return;
  // Bar-mode pages are numbered 1000 higher, so coverage 31 becomes 1031.
  if (addBarMode && gGlobal.LinearMode) number += 1000;
  // Repeated mouse moves over the same control do not reload its page.
  if (number == gScOttz.ScOttzLastHelpTag) return;
  gScOttz.ScOttzLastHelpTag = number;
  LoadHelpRtfEx(kHelpPrefix, number, *RichEdit_Otz, gScOttz.ScOttzHelpPath);
}

// --- Configurations

TOtzKindConfig TFormScOttz::ConfigFromControls() const {
  TOtzKindConfig c;
  c.FixMaxTrials = CheckBox1->isChecked();
  c.EqualPlansPriority = CheckBox11->isChecked();
  c.RandomPieceOrder = CheckBox2->isChecked();
  c.PanelsNeededMode = CheckBox20->isChecked();
  c.MinimiseWhileRunning = CheckBox5->isChecked();
  c.RandomPanelUse = CheckBox6->isChecked();
  c.PauseAfterRun = CheckBox7->isChecked();
  c.CoverageText = FromQ(Edit10->text());
  c.MinutesText = FromQ(Edit11->text());
  c.TrialsText = FromQ(Edit12->text());
  c.MinutesBar = TrackBar1->value();
  c.CoverageBar = TrackBar2->value();
  c.TrialsBar = TrackBar3->value();
  c.SimpleParams = RadioButton2_ParOpt->isChecked();
  c.CoverageLevel = RadioGroup1_Cop->ItemIndex();
  return c;
}

void TFormScOttz::ControlsFromConfig(const TOtzKindConfig& c) {
  CheckBox1->setChecked(c.FixMaxTrials);
  CheckBox11->setChecked(c.EqualPlansPriority);
  CheckBox2->setChecked(c.RandomPieceOrder);
  CheckBox20->setChecked(c.PanelsNeededMode);
  CheckBox5->setChecked(c.MinimiseWhileRunning);
  CheckBox6->setChecked(c.RandomPanelUse);
  CheckBox7->setChecked(c.PauseAfterRun);
  // The working values follow the texts only when an edit is left.
  Edit10->setText(ToQ(c.CoverageText));
  Edit11->setText(ToQ(c.MinutesText));
  Edit12->setText(ToQ(c.TrialsText));
  // A slider keeps a value within its range by itself.
  TrackBar1->setValue(static_cast<int>(std::clamp<std::int64_t>(c.MinutesBar, 1, kMinutesBarMax)));
  // The value is clamped in 64 bits before the cast, so a stored value beyond the int range cannot
  // wrap.
  TrackBar2->setValue(static_cast<int>(std::clamp<std::int64_t>(c.CoverageBar, kCoverageBarMin, kCoverageBarMax)));
  TrackBar3->setValue(static_cast<int>(std::clamp<std::int64_t>(c.TrialsBar, 1, kTrialsBarMax)));
  (c.SimpleParams ? RadioButton2_ParOpt : RadioButton1_ParOpt)->setChecked(true);
  RadioGroup1_Cop->SetItemIndex(static_cast<int>(c.CoverageLevel));
}

void TFormScOttz::SaveScOttzConfig(const std::string& fileName) {
  SaveOtzKindConfigFile(ChosenPath(fileName), ConfigFromControls());
}

void TFormScOttz::LoadScOttzConfig(const std::string& fileName) {
  // The bars take the stored positions without moving the working values.
  const bool sync = gScOttz.ScOttzTrackBarSync;
  gScOttz.ScOttzTrackBarSync = false;
  TOtzKindConfig config;
  // A file that fails to load leaves every control as it was.
  if (LoadOtzKindConfigFile(ChosenPath(fileName), config)) ControlsFromConfig(config);
  gScOttz.ScOttzTrackBarSync = sync;
}

void TFormScOttz::Button_SalvaClick() {
  // The sliders are frozen while the file dialog is open and are set to synced afterwards in every
  // case.
  gScOttz.ScOttzTrackBarSync = false;
  const std::string name = ChooseFileName({}, {}, {}, false, true, {}, {}, kOtzKindConfigExt);
  SaveScOttzConfig(name);
  gScOttz.ScOttzTrackBarSync = true;
}

void TFormScOttz::Button_CaricaClick() {
  gScOttz.ScOttzTrackBarSync = false;
  const std::string name = ChooseFileName({}, {}, {}, false, false, {}, {}, kOtzKindConfigExt);
  LoadScOttzConfig(name);
  gScOttz.ScOttzTrackBarSync = true;
}

// --- The dialog's use

bool ShowScOttzDialog() {
  // A new form is built for every call.
  TFormScOttz form(QApplication::activeWindow());
  form.Prepare();
  ShowFormModal(form);
  const bool chosen = gScOttz.ScOttzChosen;
  // StoreChoices reads the controls, so it runs while the form still exists. Cancelling or closing
  // the window leaves gSysParams untouched.
  if (chosen) form.StoreChoices();
  return chosen;
}

// SetScOttzDialog is given ShowScOttzDialog.
void InstallScOttzDialog() { SetScOttzDialog(&ShowScOttzDialog); }

}  // namespace talvem
