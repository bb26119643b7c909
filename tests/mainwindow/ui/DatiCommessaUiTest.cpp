/*
 * Drives the order data dialog through EditOrderData with scripted handlers. The fields are filled
 * from gDatiCommessa, edits are stored only on OK, today is offered when there is no date, and the
 * operator can be picked from TabNomeOp.tab in the archive folder. SetUp points the data folder at
 * a temporary folder with Archivi and names the order file Cucina.ord, whose name appears in the
 * dialog's title.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabell2.h"
#include "mainwindow/ui/TgDatiCommessa.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// The helpers find the dialog's controls by object name; the tests depend on these names.
QLineEdit* Edit(QDialog& d, const char* name) { return test::Child<QLineEdit>(&d, name); }
QDateEdit* Date(QDialog& d) { return test::Child<QDateEdit>(&d, "DateTimePicker1"); }
QPlainTextEdit* Memo(QDialog& d) { return test::Child<QPlainTextEdit>(&d, "Memo1"); }
void Click(QDialog& d, const char* name) { QTest::mouseClick(test::Child<QPushButton>(&d, name), Qt::LeftButton); }

class OrderDataDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    gCurrentFiles.OrderFileName = tmp_.File("Archivi/Cucina.ord");
    // The notes hold one '|' at the end of each line, and the date is a day count stored as a
    // double.
    gDatiCommessa = {"Cucina Rossi", "Mario", static_cast<double>(DaysFromCivil(2025, 3, 7)), "prima|seconda riga|"};
  }
  test::TempFolder tmp_;
};

TEST_F(OrderDataDialog, ShowsTheOrderDataAndStoresTheFieldsOnOk) {
  // The handler is registered before EditOrderData because the dialog is modal, and the handler
  // runs while it is up.
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Dati Commessa: Cucina");
    EXPECT_EQ(FromQ(test::Child<QGroupBox>(&d, "GroupBox2")->title()), " Annotazioni ");
    EXPECT_EQ(FromQ(test::Child<QPushButton>(&d, "SpeedButton_Op")->toolTip()), "Visualizza l'elenco degli operatori");
    EXPECT_EQ(FromQ(Edit(d, "Edit1")->text()), "Cucina Rossi");
    EXPECT_EQ(FromQ(Edit(d, "Edit2")->text()), "Mario");
    EXPECT_EQ(Date(d)->date(), QDate(2025, 3, 7));
    EXPECT_EQ(Date(d)->text(), QString("07/03/2025"));
    // Each '|' ends a line, so the trailing one gives no empty last line.
    EXPECT_EQ(Memo(d)->toPlainText(), QString("prima\nseconda riga"));
    Edit(d, "Edit1")->setText(ToQ("Citt\xE0 nuova"));
    Edit(d, "Edit2")->setText("Anna");
    Date(d)->setDate(QDate(2026, 2, 1));
    Memo(d)->setPlainText("uno | due\n\ntre");
    Click(d, "BitBtn1");
  });
  EXPECT_TRUE(EditOrderData());
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Citt\xE0 nuova");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Anna");
  EXPECT_EQ(gDatiCommessa.OrderDate, static_cast<double>(DaysFromCivil(2026, 2, 1)));
  // Each line gets a closing '|', the empty line gives "||", and the '|' inside the first line
  // became a blank ("uno | due" becomes "uno   due").
  EXPECT_EQ(gDatiCommessa.OrderNotes, "uno   due||tre|");  // a "|" inside a line made a blank
}

// Both the cancel button and closing the window make EditOrderData return false and leave the
// stored fields as they were.
TEST_F(OrderDataDialog, CancelChangesNothing) {
  const TgDatiCommessaState before = gDatiCommessa;
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit1")->setText("Altro");
    Memo(d)->clear();
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(EditOrderData());
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit1")->setText("Altro");
    d.close();
  });
  EXPECT_FALSE(EditOrderData());
  EXPECT_EQ(gDatiCommessa.OrderTitle, before.OrderTitle);
  EXPECT_EQ(gDatiCommessa.OrderDate, before.OrderDate);
  EXPECT_EQ(gDatiCommessa.OrderNotes, before.OrderNotes);
}

TEST_F(OrderDataDialog, WithoutADateTodayIsOffered) {
  // The fake clock fixes "today"; SetClock(nullptr) at the end runs even when an EXPECT fails,
  // since EXPECT does not stop the test.
  FakeClock clock;
  clock.SetNow({2026, 1, 15, 10, 30, 0, 0});
  SetClock(&clock);
  // With the state reset there is no date, so the dialog shows the clock's day and OK stores it as
  // a day count.
  gDatiCommessa = {};
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(Date(d)->date(), QDate(2026, 1, 15));
    EXPECT_EQ(Memo(d)->toPlainText(), QString());
    Click(d, "BitBtn1");
  });
  EXPECT_TRUE(EditOrderData());
  EXPECT_EQ(gDatiCommessa.OrderDate, static_cast<double>(DaysFromCivil(2026, 1, 15)));
  EXPECT_EQ(gDatiCommessa.OrderNotes, "");
  SetClock(nullptr);
}

TEST_F(OrderDataDialog, TheOperatorComesFromItsValueTable) {
  // The table file holds name and description pairs. The inner handler is registered inside the
  // outer one, so it catches the table window that SpeedButton_Op opens. Choosing row 2 selects
  // the second pair, "Bruno".
  test::WriteBytes(tmp_.File("Archivi/TabNomeOp.tab"), test::CrLf({"Anna", "mattino", "Bruno", "sera"}));
  test::OnNextDialog([](QDialog& d) {
    test::OnNextDialog([](QDialog& table) {
      EXPECT_EQ(FromQ(table.windowTitle()), "TabellaNome operatore");
      auto* grid = test::Child<TStringGrid>(&table, "StringGrid1");
      grid->Data().SetRow(2);
      QTest::mouseClick(test::Child<QPushButton>(&table, "BitBtn_OK"), Qt::LeftButton);
    });
    Click(d, "SpeedButton_Op");
    EXPECT_EQ(FromQ(Edit(d, "Edit2")->text()), "Bruno");
    Click(d, "BitBtn1");
  });
  EXPECT_TRUE(EditOrderData());
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Bruno");
  // The pick is confirmed with the table's OK button, which the flag records.
  EXPECT_TRUE(gTabell2.TablePickOk);
}

}  // namespace
}  // namespace talvem
