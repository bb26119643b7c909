/*
 * Tests how the quote print turns the cost window's controls into printable text and settings: the
 * parameter notes built by BuildQuoteParamNotes, the template path, the default PDF name, the
 * document header values and the alignment of the tabular columns. Each test first sets fields of
 * the shared controls through Cost() and only then calls the function under test, since the
 * functions read those controls when called. The QuotePrint fixture resets the controls before
 * every test, so one test's choices never reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "materials/PrezzoTestSupport.h"
#include "printing/TgModPdp_Render.h"
#include "printing/TgPrezzo_Print.h"

namespace talvem {
namespace {

// The heading line: the group's caption as the window shows it, between dashes.
std::string Heading() { return "-" + TranslatePadded(" Parametri per l'analisi dei Costi ") + "-"; }

// Takes the record by value and consumes the copy with TakeField, one field per line, until
// nothing is left.
std::vector<std::string> Lines(std::string record) {
  std::vector<std::string> lines;
  while (!record.empty()) lines.push_back(TakeField(record));
  return lines;
}

class QuotePrint : public test::QuotePlan {
 protected:
  // Starting from a default TCostControls clears whatever an earlier test left. The summary box
  // must be on or no notes are built at all, and the material box gives each notes test its
  // material line.
  void SetUp() override {
    QuotePlan::SetUp();
    Cost() = TCostControls{};
    Cost().CheckBox1_StPar = true;
    Cost().CheckBox_Mat = true;
    Cost().RadioButton_Mat_sno = false;
  }
};

TEST_F(QuotePrint, NotesStartWithAnEmptyLineAndTheHeadingAndEndWithTheVatLine) {
  TCostControls& k = Cost();
  k.RadioButton_Mat_spa = true;
  k.Edit_Mat_sfr = "10";
  k.CheckBox_Iva = true;
  k.Edit_Iva = "22";
  // With the material box on and the Edit_Mat_sfr value of 10, the material line reads "pari al
  // 10%". The VAT box on adds the rate line as the last line.
  const std::vector<std::string> lines = Lines(BuildQuoteParamNotes(DefaultQuoteNoteCaptions(), false));
  EXPECT_EQ(lines, (std::vector<std::string>{"", Heading(),
                                              "Costo del Materiale (sfrido: pari al 10%)", "Aliquota IVA 22%"}));
}

// The cases show the order in which the waste word is chosen. "None" wins even with the
// whole-panel box on, then "all", then the whole-panel caption. Only when none of these is set
// does the percentage from Edit_Mat_sfr appear, here "pari al 5%".
TEST_F(QuotePrint, TheWasteWordFollowsTheChoiceInItsOrder) {
  struct Case {
    bool none, all, whole;
    std::string waste;
  } cases[] = {{true, false, true, "nessuno"},
               {false, true, true, "tutto"},
               {false, false, true, "intero pannello"},
               {false, false, false, "pari al 5%"}};
  for (const Case& c : cases) {
    TCostControls& k = Cost();
    k.RadioButton_Mat_sno = c.none;
    k.RadioButton_Mat_sca = c.all;
    k.CheckBox_Mat_InP = c.whole;
    k.Edit_Mat_sfr = "5";
    TQuoteNoteCaptions cap = DefaultQuoteNoteCaptions();
    cap.WholePanel = "intero pannello";
    const std::vector<std::string> lines = Lines(BuildQuoteParamNotes(cap, false));
    // Three lines: the empty line, the heading and the material line. The VAT box is left off, so
    // no rate line follows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Costo del Materiale (sfrido: " + c.waste + ")");
  }
}

TEST_F(QuotePrint, CutEdgingMarkupAndMinimumLinesFollowTheirBoxes) {
  TCostControls& k = Cost();
  k.CheckBox_Mat = false;
  k.CheckBox_Tgl = k.CheckBox_Tgl_pam = k.CheckBox_Tgl_pfs = k.CheckBox_Tgl_sfr = true;
  k.Edit_Tgl_pam = "1,50";
  k.Edit_tgl_pfs = "0,20";
  k.CheckBox_Brd = true;
  k.Edit_Brd = "0,80";
  k.CheckBox_Ric = true;
  k.Edit_Ric1 = "10";
  k.Edit_Ric2 = "5";
  k.CheckBox_Min = true;
  k.Edit_Min = "3,00";
  TQuoteNoteCaptions cap = DefaultQuoteNoteCaptions();
  cap.CutPerM = "parte a m";
  cap.EdgingPer = "costo al m";
  // The second argument true appends "+ area del taglio" to the per-metre cut line.
  EXPECT_EQ(Lines(BuildQuoteParamNotes(cap, true)),
            (std::vector<std::string>{"", Heading(), "Costo del Taglio",
                                      "parte a m 1,50 + area del taglio", "parte fissa 0,20",
                                      "Costo della Bordatura: costo al m 0,80", "Ricarico 10% 5%",
                                      "Minimo fatturabile 3,00"}));
  // "+ area del taglio" counts only while it is shown.
  EXPECT_EQ(Lines(BuildQuoteParamNotes(cap, false))[3], "parte a m 1,50");
}

TEST_F(QuotePrint, WithoutTheSummaryBoxThereAreNoNotes) {
  Cost().CheckBox1_StPar = false;
  Cost().CheckBox_Iva = true;
  EXPECT_EQ(BuildQuoteParamNotes(DefaultQuoteNoteCaptions(), true), "");
}

TEST_F(QuotePrint, TheTemplateTakesTheExtensionOfTheMode) {
  Cost().Edit12 = "Offerta";
  // Any extension typed in the box, such as ".old", is replaced by the one of the mode: MsR for
  // panels, MsL in bar mode.
  EXPECT_EQ(GetQuoteTemplatePath(), "Offerta.MsR");
  Cost().Edit12 = "Offerta.old";
  EXPECT_EQ(GetQuoteTemplatePath(), "Offerta.MsR");
  UseBarMode();
  Cost().Edit12 = "Offerta";
  EXPECT_EQ(GetQuoteTemplatePath(), "Offerta.MsL");
}

TEST_F(QuotePrint, ThePdfNameIsTheOrderTitleElseTheClientElseStPreventivo) {
  gCurrentFiles.OrderFileName.clear();
  Cost().Edit_ClNom.clear();
  // The order file name without its extension comes first. Otherwise the client name is used,
  // passed through KeepFileNameChars. With both empty the name is "StPreventivo".
  EXPECT_EQ(QuotePdfDefaultName(), "StPreventivo");
  Cost().Edit_ClNom = "Rossi & Figli: srl";
  EXPECT_EQ(QuotePdfDefaultName(), KeepFileNameChars("Rossi & Figli: srl"));
  gCurrentFiles.OrderFileName = "Cucina.ord";
  EXPECT_EQ(QuotePdfDefaultName(), "Cucina");
}

TEST_F(QuotePrint, TheHeaderValuesAreTheBoxesAsShown) {
  TCostControls& k = Cost();
  k.Edit_ClNom = "Rossi";
  k.Edit_ClCit = "Pisa";
  k.Edit_Rif = "R1";
  k.Edit_Prv = "1.234,50";
  k.Edit_Ntt = "1.200,00";
  k.Edit_Iva = "22";
  k.Edit_Mq = "3,5";
  k.DateTimePicker1 = 45000.75;
  FillQuoteDocHeader();
  const TDocHeaderValues& h = gModPdpRender.DocHeaderValues;
  EXPECT_EQ(h.DocHdrClientName, "Rossi");
  EXPECT_EQ(h.DocHdrCity, "Pisa");
  EXPECT_EQ(h.DocHdrReference, "R1");
  EXPECT_EQ(h.DocHdrQuoteTotal, "1.234,50");
  EXPECT_EQ(h.DocHdrNet, "1.200,00");
  EXPECT_EQ(h.DocHdrVatRate, "22");
  EXPECT_EQ(h.DocHdrAreaLength, "3,5");
  // The date keeps only the whole day: the fraction .75 is dropped.
  EXPECT_DOUBLE_EQ(h.DocHdrDate, 45000);
}

TEST_F(QuotePrint, TheTabularPrintRightAlignsTheNumbersOfTheMode) {
  SetQuoteColumns();
  TColumnSet left, right, centred;
  QuoteTableColumnSets(left, right, centred);
  EXPECT_TRUE(right.test(5));   // second size
  EXPECT_TRUE(right.test(7));   // "Prezzo U"
  EXPECT_TRUE(centred.test(2)); // "Materiale"
  EXPECT_TRUE(left.test(1));
  UseBarMode();
  SetQuoteColumns();
  QuoteTableColumnSets(left, right, centred);
  // In bar mode column 5 holds "UM" and is centred, so "Prezzo U" moves to column 6.
  EXPECT_FALSE(right.test(5));  // "UM" in bar mode
  EXPECT_TRUE(centred.test(5));
  EXPECT_TRUE(right.test(6));   // "Prezzo U"
}

}  // namespace
}  // namespace talvem
