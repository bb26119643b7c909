#include "mainwindow/ui/Tg_pgm_Summary.h"

#include <QGroupBox>

#include "core/TgLibrer_Text.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/qt/QtText.h"
#include "printing/PrintingServices.h"

namespace talvem {

void BindSummaryCommands(TForm1& form) {
  // The menu item, its popups and the tool buttons share the handler.
  form.BindHandler("StampaRiepilogo1Click",
                   [&form] { ShowPlanSummary(TrimText(FromQ(form.GroupBox4->title())), false); });
}

}  // namespace talvem
