#pragma once
// The pictures of the main window's commands, drawn in code so that the
// program needs no image files: one consistent set of small flat pictures.
#include <QIcon>
#include <QPixmap>

namespace talvem {

enum class TMainIcon {
  None,
  New, Open, Save, SaveAs, History, Exit,
  Optimise, Choice, Quick, Stop, Test,
  Print, Summary, Pdf, Dxf, Labels, Label, Costs, Preview, Catalogue,
  Materials, Params, Check, Utilities, Calculator, Folder, ErrorList, Language,
  MaterialSelect, ChooseMaterial, InsertRow, DeleteRow, ToggleRow, FindStock, Find, FindNext, FirstRow, LastRow,
  Import, Paste, Export, ExportAll, Copy, OrderData, Barcode, Banding, Cut45, Rotate, Merge, Colours, Grain,
  Sort, SortAsc, SortDesc, CarryBack, UpdateMaterials, Cursal, XSmart, CutSequence, FlipVertical,
  FlipHorizontal, Table, Columns,
  First, Previous, PreviousDiff, Next, NextDiff, Last, ZoomOut, ZoomIn, Zoom, FontSmaller, FontBigger, FontZoom,
  Enlarge, Reduce,
  Help, Remote, Manual, Info, Web, Update, Pause, Access, Mode,
  FlagItalian, FlagEnglish, FlagSpanish, FlagFrench, FlagGerman, FlagCustom,
};

// The picture at the sizes the menus and tool bars use.
QIcon MainIcon(TMainIcon icon);
// The picture of an image number, where the program chooses pictures by
// number (banding 75, 45-degree cut 106, the drawing size switch 91 and 92,
// the language flags 32-34 and 93-95).
QIcon MainIconByIndex(int index);
// A small swatch of a Windows colour value (the colour items of the order).
QIcon ColourSwatchIcon(unsigned int windowsColour);
// The program's logo for the main tool bar.
QPixmap ProgramLogo(int height);

}  // namespace talvem
