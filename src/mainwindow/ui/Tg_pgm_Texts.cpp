// The texts of the main form: the translation pass over every caption and
// hint, the texts that follow the mode and the settings, the status bar, the
// drawing options and the mode indicator.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"

namespace talvem {
namespace {

// Reads a dynamic property as raw bytes. A property that was never set gives an empty string,
// which every caller treats as "no design text here". The byte count is passed explicitly, so the
// copy does not stop at the first null byte.
std::string Prop(const QObject* o, const char* name) {
  const QVariant v = o->property(name);
  if (!v.isValid()) return {};
  const QByteArray bytes = v.toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The search resumes just past the inserted text (at + by.size()), not at the start of the token.
// So replacing "{sg}" with a word that itself contains "{sg}" is not scanned again, and the loop
// ends.
void ReplaceAll(std::string& text, const std::string& token, const std::string& by) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
    text.replace(at, token.size(), by);
}

// The kind items of "Ottimizza" and "Tagli" / "Totali" under "Visualizza
// Dati" read as continuations of the item above them.
std::string DittoPrefix(int kind) {
  // Any other kind gives no prefix. That includes 0, which is what toInt() returns for an absent
  // "tgDitto" property.
  if (kind == 1) return "\"" + std::string(10, ' ') + "\"" + std::string(3, ' ');
  if (kind == 2) return std::string(6, ' ') + "\"" + std::string(8, ' ');
  return {};
}

// The action that shows a widget placed on a tool bar.
QAction* ToolWidgetAction(QToolBar* bar, QWidget* widget) {
  // Null when the widget is not on that bar; callers test the result before using it.
  for (QAction* a : bar->actions())
    if (bar->widgetForAction(a) == widget) return a;
  return nullptr;
}

// The program file's date as a short date; empty when it cannot be read.
std::string ProgramFileDate() {
  // The format is fixed as day/month/year and does not follow the locale. A missing file gives an
  // empty date, so the tooltip ends after the version words.
  const QFileInfo file(QCoreApplication::applicationFilePath());
  if (!file.exists()) return {};
  return FromQ(file.lastModified().toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace

// Only the first of "{W}" and "{w}" that occurs is handled, and "{W}" is tried first. The three
// characters of the token are cut out. For "Salva come {w} i dati" the result is Translate("Salva
// come ") + PanelWord + Translate(" i dati"). Empty sides are not sent to Translate. Text with no
// '{' is translated whole. Otherwise "{Pl}", "{Sg}", "{pl}" and "{sg}" are substituted before one
// Translate call.
std::string TForm1::DesignText(const std::string& text) const {
  const auto& w = gColumns;
  for (const char* token : {"{W}", "{w}"}) {
    const std::size_t at = text.find(token);
    if (at == std::string::npos) continue;
    // The shown word stays as it is; only the phrase around it is translated.
    const std::string word = token[1] == 'W' ? w.PanelWordPlural : w.PanelWord;
    const std::string before = text.substr(0, at), after = text.substr(at + 3);
    return (before.empty() ? before : Translate(before)) + word + (after.empty() ? after : Translate(after));
  }
  if (text.find('{') == std::string::npos) return Translate(text);
  // The phrase joined with the base word is one dictionary entry.
  std::string joined = text;
  ReplaceAll(joined, "{Pl}", w.PanelWordPl);
  ReplaceAll(joined, "{Sg}", w.PanelWordSg);
  ReplaceAll(joined, "{pl}", LowerText(w.PanelWordPl));
  ReplaceAll(joined, "{sg}", LowerText(w.PanelWordSg));
  return Translate(joined);
}

// The panel words feed DesignText, so they are filled in first if they are still empty.
void TForm1::ApplyMainFormTexts() {
  if (gColumns.PanelWordPl.empty()) SetPanelWords();
  setWindowTitle(ToQ(Translate("Talvem - Ottimizzazione del Taglio")));
  // The padding goes inside the ditto prefix. For kind 2 the result is the 15-character prefix,
  // then a space, the translated text and a space.
  auto shown = [this](const QObject* o) {
    std::string text = DesignText(Prop(o, "tgText"));
    if (o->property("tgPadded").toBool()) text = " " + text + " ";
    return DittoPrefix(o->property("tgDitto").toInt()) + text;
  };

  // An action gets a new text only when it carries "tgText", and a new tooltip only when it
  // carries "tgHint". Anything set on the action directly is left alone.
  for (auto& [name, item] : items_) {
    QAction* a = item.action;
    if (!Prop(a, "tgText").empty()) a->setText(ToQ(shown(a)));
    const std::string hint = Prop(a, "tgHint");
    if (!hint.empty()) a->setToolTip(ToQ(DesignText(hint)));
  }
  // Widgets without "tgText" still get their hint translated. A widget with text gets it as a
  // group box title, then a button text, then a label text, or else as its tab's title in
  // PageControl1. Any other widget keeps its text.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (Prop(w, "tgText").empty()) {
      if (!Prop(w, "tgHint").empty()) w->setToolTip(ToQ(DesignText(Prop(w, "tgHint"))));
      continue;
    }
    const QString text = ToQ(shown(w));
    if (auto* box = qobject_cast<QGroupBox*>(w))
      box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
      label->setText(text);
    else if (PageControl1->indexOf(w) >= 0)
      PageControl1->setTabText(PageControl1->indexOf(w), text);
    if (!Prop(w, "tgHint").empty()) w->setToolTip(ToQ(DesignText(Prop(w, "tgHint"))));
  }
  // "tgItems" is consumed one field at a time by TakeField. Filling stops at whichever runs out
  // first, the combo's items or the fields, so extra fields are ignored.
  std::string items = Prop(ComboBox2, "tgItems");
  for (int i = 0; i < ComboBox2->count() && !items.empty(); ++i) ComboBox2->setItemText(i, ToQ(DesignText(TakeField(items))));

  // Texts built from the stock words and the state.
  Label4->setText(ToQ(gColumns.PanelWordPlural + Translate(ChoosePluralArticle(" utilizzati", " utilizzate"))));
  SetModeTexts();
  // The hint follows the label print mode: below 1 a click enlarges the drawing, otherwise it
  // prints the label.
  Image1->setToolTip(
      ToQ(Translate(gGlobal.LabelPrintMode < 1 ? "clic per ingrandire" : "clic per stampare la relativa etichetta")));
  Image2->setToolTip(ToQ("Talvem" + Translate(" Versione del ") + ProgramFileDate()));
  gMainFrame.AllMaterialsEntry = "  - " + Translate("Tutti i materiali") + " -";
  SetSideCaptions();
  gMainFrame.TotalsBoxCaption = gColumns.PanelWordPlural;
  gMainFrame.CutsBoxCaption = gColumns.PanelWordPlural;
  UpdateResultBoxCaptions();
  // The first view of the plan's table lists what the ticked box says.
  if (const auto views = RadioGroupItems(RadioGroup1); !views.empty())
    views.front()->setText(ToQ(RemnantsViewCaption(CheckBox_VisSing->isChecked())));

  // Each language index picks a flag icon. Index 1 and any index outside 2..6 keep icon 32.
  const int language = gInterp.LanguageIndex;
  int flag = 32;
  if (language == 2) flag = 33;
  if (language == 3) flag = 34;
  if (language == 4) flag = 93;
  if (language == 5) flag = 94;
  if (language == 6) flag = 95;
  if (QAction* lingua = Item("Lingua1")) lingua->setIcon(MainIconByIndex(flag));
  SetShown("Caratteristichedelprogramma1", fs::FileExists(GetHelpFilePath("CaratteristicheTalvem.pdf")));
  // No manual in PDF comes with the program: offered only once one is in the help folder.
  SetShown("ManualeinPDF1", language == 1 && fs::FileExists(GetManualPdfPath()));
  SetShown("Aggiornamenti1", language == 1);
  SetShown("PersonalizzaLingua1", language >= 2 && language <= 6);
  ShowPauseItem();
}

// The pause item is visible only while access control is on. ApplyMainFormTexts re-checks it on
// each pass.
void TForm1::ShowPauseItem() { SetShown("MettiinPausa1", IsAccessControlOn()); }

// Linear mode swaps icon 106 for 75 on the button and on both menu items, and swaps banding texts
// for 45-degree-cut texts. Calling it again after a mode change brings the three in line.
void TForm1::SetModeTexts() {
  const bool bar = gGlobal.LinearMode;
  if (QAction* banding = Item("ToolButton82_BrTg")) {
    banding->setIcon(MainIconByIndex(bar ? 106 : 75));
    banding->setToolTip(ToQ(Translate(bar ? "Consente di definire se vanno fatti dei tagli a 45\xB0 alle estremit\xE0 "
                                            "dei pezzi da produrre"
                                          : "Definisci la Bordatura dei pezzi da produrre")));
  }
  for (const char* name : {"Bordatura1", "Bordatura2"}) {
    SetCaption(name, Translate(bar ? "Taglio a 45\xB0" : "Bordatura"));
    if (QAction* item = Item(name)) item->setIcon(MainIconByIndex(bar ? 106 : 75));
  }
  // The singular and plural words are placed into the Italian sentence before translation, so each
  // full sentence is one dictionary entry.
  const std::string one = bar ? "profilo" : "pannello";
  const std::string all = bar ? "profili" : "pannelli";
  // The last of each material is left out, as the count beside it says.
  CheckBox_NoUltm->setToolTip(ToQ(Translate("Se spuntato il calcolo del riepilogo viene fatto escludendo l\x92ultimo " +
                                            one + " di ogni materiale, dove di solito lo sfrido \xE8 meno "
                                                  "significativo")));
  CheckBox_ppp->setToolTip(ToQ(Translate("Se spuntato il calcolo delle percentuali di sfrido avviene sul totale dei "
                                         "pezzi prodotti invece che sul totale dei " +
                                         all + " utilizzati")));
}

void TForm1::ShowOptimisationKindItems() {
  // All three items are shown unconditionally; nothing here hides them.
  for (const char* name : {"Standard1", "Elaborata1", "Automatica1"}) SetShown(name, true);
}

void TForm1::SetSideCaptions() {
  Label1->setText(ToQ(SpacedCaption(gColumns.PanelWordPlural)));
  Label2->setText(ToQ(SpacedCaption(Translate("Commessa"))));
}

void TForm1::UpdateResultBoxCaptions() {
  // The same order suffix ends both titles; only the totals title starts with a space.
  const std::string& suffix = gCurrentFiles.OrderCaptionSuffix;
  GroupBox4->setTitle(ToQ(" " + gMainFrame.TotalsBoxCaption + suffix));
  GroupBox_TgRis->setTitle(ToQ(gMainFrame.CutsBoxCaption + suffix));
}

void TForm1::ShowCutParamsStatus() {
  // Only panels 0 and 2 are written here; panel 1 keeps whatever it holds.
  StatusPanel[0]->setText(ToQ(UnitStatusText()));
  StatusPanel[2]->setText(ToQ(CutParamsStatusText()));
}

void TForm1::UpdateDrawOptionBoxes() {
  // The number box is shown only when cut numbering is on and cuts are drawn. ShowCutNumbers needs
  // the box both visible and ticked, so hiding the box also turns the numbers off even if it stays
  // ticked.
  CheckBox_NumVisTgl->setHidden(!(IsCutNumbering() && CheckBox_VisTgl->isChecked()));
  const bool numbers = !CheckBox_NumVisTgl->isHidden();
  gMainCaptions.ShowCutNumbers = numbers && CheckBox_NumVisTgl->isChecked();
  // The scrap box is shown when pieces, remnants or cuts are drawn. The colour box is shown when
  // pieces or cut numbers are.
  CheckBox_VisScr->setHidden(
      !(CheckBox_VisPez->isChecked() || CheckBox_VisRes->isChecked() || CheckBox_VisTgl->isChecked()));
  CheckBox_VisCol->setHidden(!(CheckBox_VisPez->isChecked() || numbers));
}

void TForm1::UpdateModeIndicator() {
  const bool bar = gGlobal.LinearMode;
  // The letter and the logo drop out at different widths. At a form width of 880 the logo shows
  // and the letter does not; above 900 both show.
  if (QAction* a = ToolWidgetAction(ToolBar1, Label28)) a->setVisible(width() > 900);
  if (QAction* a = ToolWidgetAction(ToolBar1, Image2)) a->setVisible(width() > 870);
  Label28->setText(QString::fromLatin1(bar ? " L" : " R"));
  Label28->setToolTip(ToQ(Translate(bar ? "L'ottimizzazione attiva \xE8 quella \"Lineare\""
                                        : "L'ottimizzazione attiva \xE8 quella \"Rettangolare\"")));

  // The two buttons of the help tab, and the logos in the middle.
  const int h = Panel16->height();
  // The two help buttons share one top and keep 16 pixels from the panel's sides.
  const int top = HelpButtonsTop(h, BitBtn_Tele->height());
  BitBtn_Tele->move(Panel16->width() - 16 - BitBtn_Tele->width(), top);
  BitBtn_Man->move(16, top);
  const QSize logo = Label_Help->sizeHint();
  // The logo is centred across the panel, and vertically on a quarter of the height, but never
  // less than 8 pixels from the top. For h=400 and a 60-high logo the top is 70.
  Label_Help->setGeometry((Panel16->width() - logo.width()) / 2, std::max(h / 4 - logo.height() / 2, 8),
                          logo.width(), logo.height());
  if (!Image3->isHidden()) {
    // The picture keeps 16 pixels per side, at most 768 wide on an 800-wide panel. Its height is
    // capped at top - h/4 - 80 with a floor of 40. It is placed 24 pixels below the logo.
    const QSize s = Image3->sizeHint().boundedTo(QSize(Panel16->width() - 32, std::max(top - h / 4 - 80, 40)));
    Image3->setGeometry((Panel16->width() - s.width()) / 2, Label_Help->geometry().bottom() + 24, s.width(),
                        s.height());
  }
}

}  // namespace talvem
