#pragma once
// The "Tagli" tab of the main form: the plan shown and its drawing in
// Image1, the moves between plans, the counter, the zoom, the enlarged
// drawing, the outputs of one or all plans, the click on the drawing and the
// copy of the shown plan's pieces to the clipboard.
#include <cstdint>

namespace talvem {

class TForm1;

// Binds the tab's commands and events and installs the plan output of the
// PDF and DXF commands.
void BindTagliCommands(TForm1& form);

// The " Disegna " options, the table's plan-only option and the drawing's
// room into gTagli before a plan is drawn.
void ReadDrawOptions(TForm1& form);
// Shows plan index (clamped); the plan already shown only when forced.
void ShowCutPlanByIndex(TForm1& form, bool force, std::int64_t index);
// The shown plan drawn again and its table filled.
void RefreshCutPlanTab(TForm1& form);
// The table of the tab in a view (a negative view keeps the one chosen),
// and the plan drawn again when asked.
void ShowPlanTableView(TForm1& form, bool redraw, bool group, std::int64_t view);
void SetPreviewZoom(TForm1& form, double zoom);
void RefreshZoomCaptions(TForm1& form);
void ResetZoom(TForm1& form);
// With reset the normal layout (table under the drawing), else the other one.
void ToggleDrawingSize(TForm1& form, bool reset);
// The material filter of the results (RadioGroup_Mat) from the plans.
void ShowResultMaterialFilter(TForm1& form);
void CopyPlanPiecesToClipboard(TForm1& form);
// After a plan is opened the next release on the drawing only arms the click.
void DisarmPlanImageClick();

}  // namespace talvem
