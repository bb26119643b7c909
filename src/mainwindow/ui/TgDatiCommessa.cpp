/*
 * A fixed-size modal dialog edits the order's title, operator, date and notes. EditOrderData
 * creates it over the active window, Prepare translates its texts and fills the fields from
 * gDatiCommessa, and only an accepted dialog is written back by StoreOrderData; cancelling leaves
 * the order data untouched. The date is kept as a day serial, the notes as one field per memo
 * line.
 */
#include "mainwindow/ui/TgDatiCommessa.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <cstdint>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgDatiCommessa.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgTabell2.h"
#include "platform/base/Clock.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

constexpr int kFormWidth = 420;
constexpr int kFormHeight = 330;
// At most this many note fields are loaded into the memo.
constexpr int kMaxNoteLines = 1001;
// Kept untranslated here; Prepare sets the tooltip again with its translation.
constexpr const char* kOperatorHint = "Visualizza l'elenco degli operatori";

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(left, top, 110, 20);
  return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, top, width, 25);
  // Without auto-default, Enter in a field does not press OK or any other button by itself.
  b->setAutoDefault(false);
  return b;
}

// An invalid date for a value no calendar day has.
QDate DateOfSerial(double serial) {
  // CivilFromSerial failing gives an invalid date; so do components QDate rejects.
  int year = 0, month = 0, day = 0;
  if (!CivilFromSerial(serial, year, month, day)) return {};
  return QDate(year, month, day);
}

}  // namespace

TFormDatCom::TFormDatCom(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormDatCom");
  setWindowTitle(ToQ("Dati Commessa"));
  setFixedSize(kFormWidth, kFormHeight);

  GroupBox1 = new QGroupBox(ToQ(" Dati "), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(8, 4, kFormWidth - 16, 112);
  Label1 = MakeLabel(GroupBox1, "Label1", "Titolo", 10, 22);
  Edit1 = new QLineEdit(GroupBox1);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(124, 20, 270, 22);
  Label2 = MakeLabel(GroupBox1, "Label2", "Nome operatore", 10, 50);
  Edit2 = new QLineEdit(GroupBox1);
  Edit2->setObjectName("Edit2");
  Edit2->setGeometry(124, 48, 240, 22);
  SpeedButton_Op = MakeButton(GroupBox1, "SpeedButton_Op", "...", 368, 47, 26);
  SpeedButton_Op->setToolTip(ToQ(kOperatorHint));
  Label3 = MakeLabel(GroupBox1, "Label3", "Data", 10, 78);
  DateTimePicker1 = new QDateEdit(GroupBox1);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setGeometry(124, 76, 120, 22);

  GroupBox2 = new QGroupBox(ToQ(" Annotazioni "), this);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->setGeometry(8, 120, kFormWidth - 16, 160);
  Memo1 = new QPlainTextEdit(GroupBox2);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(10, 20, kFormWidth - 36, 130);

  BitBtn1 = MakeButton(this, "BitBtn1", "OK", 8, kFormHeight - 36, 80);
  BitBtn2 = MakeButton(this, "BitBtn2", "Annulla", 94, kFormHeight - 36, 80);

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // The "..." button fills the operator from the operator table.
  connect(SpeedButton_Op, &QPushButton::clicked, this, [this] { OperatorListClick(); });
}

void TFormDatCom::Prepare() {
  TranslateFormControls(this);
  // The title names the order file shown.
  setWindowTitle(ToQ(Translate("Dati Commessa") + ": " + GetDisplayFileName(gCurrentFiles.OrderFileName)));
  GroupBox1->setTitle(ToQ(TranslatePadded("Dati")));
  GroupBox2->setTitle(ToQ(TranslatePadded("Annotazioni")));
  Label1->setText(ToQ(Translate("Titolo")));
  Label2->setText(ToQ(Translate("Nome operatore")));
  Label3->setText(ToQ(Translate("Data")));
  BitBtn1->setText(ToQ(Translate("OK")));
  BitBtn2->setText(ToQ(Translate("Annulla")));
  SpeedButton_Op->setToolTip(ToQ(Translate(kOperatorHint)));

  Edit1->setText(ToQ(gDatiCommessa.OrderTitle));
  Edit2->setText(ToQ(gDatiCommessa.OrderOperator));
  DateTimePicker1->setDisplayFormat(ToQ(gDates.ShortDateFormat));
  // A serial of zero or less, or one with no calendar day, falls back to today's date from the
  // program clock.
  if (gDatiCommessa.OrderDate > 0 && DateOfSerial(gDatiCommessa.OrderDate).isValid()) {
    DateTimePicker1->setDate(DateOfSerial(gDatiCommessa.OrderDate));
  } else {
    const DateTime now = GetClock().Now();
    DateTimePicker1->setDate(QDate(now.Year, now.Month, now.Day));
  }
  std::string notes = gDatiCommessa.OrderNotes;
  QStringList lines;
  // Each TakeField takes the front field off notes; loading stops when notes run out or at 1001
  // lines. StoreOrderData rebuilds the notes from the memo alone.
  for (int n = 0; n < kMaxNoteLines && !notes.empty(); ++n) lines << ToQ(TakeField(notes));
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormDatCom::StoreOrderData() const {
  gDatiCommessa.OrderTitle = FromQ(Edit1->text());
  gDatiCommessa.OrderOperator = FromQ(Edit2->text());
  const QDate date = DateTimePicker1->date();
  // The picked day is stored as the whole-day count from DaysFromCivil, held as a double.
  gDatiCommessa.OrderDate = static_cast<double>(DaysFromCivil(date.year(), date.month(), date.day()));
  std::string notes;
  const QString text = Memo1->toPlainText();
  // An empty memo gives empty notes; otherwise every line becomes a field, empty lines included,
  // so a trailing newline adds an empty field.
  if (!text.isEmpty())
    for (const QString& line : text.split(QLatin1Char('\n'))) notes += MakeField(FromQ(line));
  gDatiCommessa.OrderNotes = notes;
}

int TFormDatCom::ShowModalForm() { return ShowFormModal(*this); }

void TFormDatCom::OperatorListClick() {
  // The picker is titled with the label's text, starts from the typed name, and its result
  // replaces the field.
  Edit2->setText(ToQ(PickFromValueTable(FromQ(Label2->text()), kOperatorTableFile, FromQ(Edit2->text()), true, true)));
}

bool EditOrderData() {
  TFormDatCom form(QApplication::activeWindow());
  form.Prepare();
  // A dialog closed in any way but OK returns false before anything is stored.
  if (form.ShowModalForm() != QDialog::Accepted) return false;
  form.StoreOrderData();
  return true;
}

}  // namespace talvem
