/*
 * Draws the program's toolbar and menu icons with QPainter instead of loading image files. Small
 * shape helpers (page, folder, board, badge, arrow, table and so on) draw in a 24-unit square, and
 * DrawIcon combines them, one switch case per TMainIcon value. Render scales that square to a
 * pixmap of the requested size, and MainIcon collects four sizes into one QIcon that it caches per
 * enum value. The helpers set the pen and brush they need and leave them set, so a later helper or
 * case inherits whatever the previous one left. ColourSwatchIcon and ProgramLogo draw a colour
 * square and the logo banner directly.
 */
#include "mainwindow/ui/Tg_pgm_Icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <map>

namespace talvem {
namespace {

// The set's colours.
const QColor kInk(55, 63, 74);
// The shared palette; outlines are derived from these with darker() and highlights with lighter(),
// e.g. kBlue.darker(130) for the border of a blue badge.
const QColor kBlue(47, 111, 181);
const QColor kLightBlue(120, 170, 225);
const QColor kGreen(52, 150, 60);
const QColor kRed(208, 58, 47);
const QColor kOrange(232, 144, 42);
const QColor kYellow(242, 194, 49);
const QColor kWood(222, 178, 110);
const QColor kWoodDark(170, 120, 60);
const QColor kPaper(252, 252, 250);
const QColor kGrey(150, 156, 164);

using Painter = QPainter;

// Round caps and joins keep short strokes from ending in square corners at small sizes. w is in
// 24-unit space, so Render scales it: 1.4 becomes 2.8 pixels in the 48-pixel icon.
void Pen(Painter& p, const QColor& c, double w = 1.4) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet of paper with a folded corner.
void Page(Painter& p, double l = 5, double t = 2, double r = 19, double b = 22) {
  // The outline cuts the top-right corner 5 units in each direction; the two lines drawn after it
  // add the crease of the fold inside that cut.
  QPainterPath path;
  path.moveTo(l, t);
  path.lineTo(r - 5, t);
  path.lineTo(r, t + 5);
  path.lineTo(r, b);
  path.lineTo(l, b);
  path.closeSubpath();
  Pen(p, kInk, 1.1);
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(r - 5, t), QPointF(r - 5, t + 5));
  p.drawLine(QPointF(r - 5, t + 5), QPointF(r, t + 5));
}

// Draws n lines spaced gap apart, starting at t; e.g. t = 8, n = 4, gap = 3 puts lines at y = 8,
// 11, 14 and 17. Only the pen is used.
void TextLines(Painter& p, double l, double t, double r, int n, double gap = 3) {
  Pen(p, kGrey, 1.2);
  for (int i = 0; i < n; ++i) p.drawLine(QPointF(l, t + i * gap), QPointF(r, t + i * gap));
}

// The back of the folder and its tab are drawn one shade darker first, then the slanted front in c
// on top, so the order of the three draws gives the depth.
void Folder(Painter& p, const QColor& c = kYellow) {
  Pen(p, c.darker(150), 1.1);
  p.setBrush(c.darker(110));
  p.drawRoundedRect(QRectF(2, 5, 20, 15), 1.5, 1.5);
  p.drawRect(QRectF(2, 4, 8, 3));
  p.setBrush(c);
  QPolygonF front;
  front << QPointF(4, 9) << QPointF(22.5, 9) << QPointF(20.5, 20) << QPointF(2, 20);
  p.drawPolygon(front);
}

// Body first, then the paper shutter, the darker slot on the shutter and the paper label, each
// drawn over the one before.
void Floppy(Painter& p, const QColor& c = kBlue) {
  Pen(p, c.darker(140), 1.1);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 3, 12, 7));
  p.setBrush(c.darker(130));
  p.drawRect(QRectF(14, 4.5, 2.5, 4));
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 14, 10, 7));
}

// The head is a filled triangle whose two rear corners lie head units back from b at 0.5 radian on
// either side of the shaft. For a = (12,12), b = (22.5,12), head = 5 the angle is 0 and the
// corners are about (18.11, 14.40) and (18.11, 9.60). The pen drops to width 1 for the head so the
// tip stays pointed, and the brush is left set to c.
void Arrow(Painter& p, QPointF a, QPointF b, const QColor& c, double w = 2.4, double head = 5) {
  Pen(p, c, w);
  p.drawLine(a, b);
  const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
  QPolygonF h;
  h << b << QPointF(b.x() - head * std::cos(angle - 0.5), b.y() - head * std::sin(angle - 0.5))
    << QPointF(b.x() - head * std::cos(angle + 0.5), b.y() - head * std::sin(angle + 0.5));
  p.setBrush(c);
  Pen(p, c, 1);
  p.drawPolygon(h);
}

// The handle starts at 0.7r along both axes, which is about 0.99r from the centre, so it begins at
// the rim of the lens and reaches 1.7r diagonally outwards.
void Magnifier(Painter& p, double x, double y, double r, const QColor& c = kInk) {
  Pen(p, c, 2.2);
  p.setBrush(QColor(210, 230, 250));
  p.drawEllipse(QPointF(x, y), r, r);
  Pen(p, c, 3);
  p.drawLine(QPointF(x + r * 0.7, y + r * 0.7), QPointF(x + r * 1.7, y + r * 1.7));
}

// A wooden panel, the stock item of the program.
void Board(Painter& p, const QRectF& r, const QColor& c = kWood) {
  Pen(p, kWoodDark, 1.1);
  p.setBrush(c);
  p.drawRect(r);
  Pen(p, kWoodDark.lighter(120), 0.8);
  for (double y = r.top() + 3; y < r.bottom() - 1; y += 3.5) {
    QPainterPath grain;
    grain.moveTo(r.left() + 2, y);
    grain.cubicTo(r.left() + r.width() / 3, y - 1, r.left() + 2 * r.width() / 3, y + 1, r.right() - 2, y);
    p.setBrush(Qt::NoBrush);
    p.drawPath(grain);
  }
}

// A page with a coloured band and a short word ("PDF", "DXF").
void BandPage(Painter& p, const QColor& c, const char* word) {
  // The band runs from x = 1.5 to 22.5 while the page spans 4 to 20, so it sticks out on both
  // sides. The word is centred in the band in white, 7 pixels high and bold.
  Page(p, 4, 1, 20, 23);
  p.setBrush(c);
  Pen(p, c.darker(130), 1);
  p.drawRect(QRectF(1.5, 12, 21, 8));
  QFont f;
  f.setPixelSize(7);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(1.5, 12, 21, 8), Qt::AlignCenter, QString::fromLatin1(word));
}

// The disc has radius 5. '+' and '-' share the horizontal stroke, '+' adds the vertical one, 'x'
// and 'v' draw their own strokes, and any other character, such as the ' ' used by OrderData,
// leaves just the plain disc.
void Badge(Painter& p, double x, double y, const QColor& c, char sign) {
  Pen(p, c.darker(130), 1);
  p.setBrush(c);
  p.drawEllipse(QPointF(x, y), 5, 5);
  Pen(p, Qt::white, 1.8);
  if (sign == '+' || sign == '-') p.drawLine(QPointF(x - 2.8, y), QPointF(x + 2.8, y));
  if (sign == '+') p.drawLine(QPointF(x, y - 2.8), QPointF(x, y + 2.8));
  if (sign == 'x') {
    p.drawLine(QPointF(x - 2.3, y - 2.3), QPointF(x + 2.3, y + 2.3));
    p.drawLine(QPointF(x - 2.3, y + 2.3), QPointF(x + 2.3, y - 2.3));
  }
  if (sign == 'v') {
    p.drawLine(QPointF(x - 2.5, y), QPointF(x - 0.5, y + 2.2));
    p.drawLine(QPointF(x - 0.5, y + 2.2), QPointF(x + 2.8, y - 2.2));
  }
}

// The first of the rows bands is filled light blue as the header. Row lines start at i = 2 because
// the line at i = 1 is the header's lower edge, already drawn. For height 16 and rows 4 the header
// is 4 units tall and the lines fall at 4 and 8 units below it. cols = 1 draws no dividers.
void Table(Painter& p, const QRectF& r, int rows = 4, int cols = 3) {
  Pen(p, kInk, 1);
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setBrush(kLightBlue);
  p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / rows));
  Pen(p, kGrey, 0.9);
  for (int i = 2; i < rows; ++i) {
    const double y = r.top() + i * r.height() / rows;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
  for (int j = 1; j < cols; ++j) {
    const double x = r.left() + j * r.width() / cols;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  }
}

// Input sheet, grey body, output sheet with two text lines, then a small green light on the body.
void Printer(Painter& p) {
  Pen(p, kInk, 1.1);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 2, 12, 8));
  p.setBrush(QColor(120, 128, 140));
  p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 15, 12, 7));
  TextLines(p, 8, 18, 16, 2, 2.5);
  p.setBrush(kGreen);
  Pen(p, kGreen, 1);
  p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
}

// The outline has 16 points, each π/8 apart, alternating between radius r and 0.72r, which gives 8
// teeth. A paper-coloured hole of radius 0.3r goes on top.
void Gear(Painter& p, double cx, double cy, double r, const QColor& c) {
  QPainterPath path;
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a = i * M_PI / teeth;
    const double rr = i % 2 == 0 ? r : r * 0.72;
    const QPointF pt(cx + rr * std::cos(a), cy + rr * std::sin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  Pen(p, c.darker(140), 1);
  p.setBrush(c);
  p.drawPath(path);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(cx, cy), r * 0.3, r * 0.3);
}

// A circular saw blade: the program's optimisation.
void SawBlade(Painter& p, double cx, double cy, double r, const QColor& c) {
  QPainterPath path;
  const int teeth = 12;
  for (int i = 0; i < teeth; ++i) {
    const double a = i * 2 * M_PI / teeth;
    const double b = a + 2 * M_PI / teeth * 0.7;
    path.lineTo(QPointF(cx + r * std::cos(a), cy + r * std::sin(a)));
    path.lineTo(QPointF(cx + r * 0.78 * std::cos(b), cy + r * 0.78 * std::sin(b)));
  }
  path.closeSubpath();
  Pen(p, c.darker(150), 1);
  p.setBrush(c);
  p.drawPath(path);
  p.setBrush(c.lighter(140));
  p.drawEllipse(QPointF(cx, cy), r * 0.45, r * 0.45);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(cx, cy), r * 0.14, r * 0.14);
}

// A fixed seven-point lightning bolt in the 24-unit square, filled with c.
void Bolt(Painter& p, const QColor& c) {
  QPolygonF bolt;
  bolt << QPointF(14, 1) << QPointF(5, 13) << QPointF(11, 13) << QPointF(8, 23) << QPointF(19, 9) << QPointF(13, 9)
       << QPointF(16, 1);
  Pen(p, c.darker(150), 1);
  p.setBrush(c);
  p.drawPolygon(bolt);
}

// Sets both the font and a plain pen of colour c, so a helper called next must set its own pen
// again, which Pen does.
void Letter(Painter& p, const QString& text, const QRectF& r, int px, const QColor& c, bool bold = true) {
  QFont f;
  f.setPixelSize(px);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

// Each stripe is 0.5 units wider (or taller) than a third, so it overlaps the next one and no gap
// shows at their shared edge. The grey border is drawn last with no brush, so it does not cover
// the stripes.
void Flag(Painter& p, const QColor& a, const QColor& b, const QColor& c, bool vertical) {
  const QRectF r(2, 5, 20, 14);
  p.setPen(Qt::NoPen);
  const QColor colours[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(colours[i]);
    if (vertical)
      p.drawRect(QRectF(r.left() + i * r.width() / 3, r.top(), r.width() / 3 + 0.5, r.height()));
    else
      p.drawRect(QRectF(r.left(), r.top() + i * r.height() / 3, r.width(), r.height() / 3 + 0.5));
  }
  Pen(p, kGrey, 0.8);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

// dir flips the x offsets, so one triangle shape serves both directions. For right = true the tip
// is at x = 16, a twin adds a second triangle 6 units back, and the bar sits at x = 18 beyond the
// tip; for left all of these are mirrored around x = 12.
void NavArrow(Painter& p, bool right, bool bar, bool twin) {
  const double dir = right ? 1 : -1;
  auto tri = [&](double cx) {
    QPolygonF t;
    t << QPointF(cx - 4 * dir, 6) << QPointF(cx + 4 * dir, 12) << QPointF(cx - 4 * dir, 18);
    Pen(p, kBlue.darker(130), 1);
    p.setBrush(kBlue);
    p.drawPolygon(t);
  };
  tri(12);
  if (twin) tri(12 - 6 * dir);
  if (bar) {
    Pen(p, kBlue.darker(130), 2.4);
    p.drawLine(QPointF(12 + 6 * dir, 6), QPointF(12 + 6 * dir, 18));
  }
}

// Cases that begin with raw p.setPen or p.setBrush calls rely on setting them themselves, because
// the painter still holds whatever the previous drawing left. None draws nothing, which leaves a
// transparent pixmap.
void DrawIcon(Painter& p, TMainIcon icon) {
  using I = TMainIcon;
  switch (icon) {
    case I::None: break;
    case I::New: Page(p); Badge(p, 17, 17, kGreen, '+'); break;
    case I::Open: Folder(p); break;
    case I::Save: Floppy(p); break;
    case I::SaveAs: Floppy(p); Badge(p, 18, 18, kOrange, '+'); break;
    // A clock face over a light-blue folder: the two lines from (15,15) are its hands.
    case I::History: Folder(p, kLightBlue); Pen(p, kInk, 1.4); p.setBrush(kPaper);
      p.drawEllipse(QPointF(15, 15), 5.5, 5.5); p.drawLine(QPointF(15, 15), QPointF(15, 11.5));
      p.drawLine(QPointF(15, 15), QPointF(17.5, 16)); break;
    case I::Exit:
      Pen(p, kInk, 1.2); p.setBrush(QColor(160, 110, 70)); p.drawRect(QRectF(4, 2, 11, 20));
      p.setBrush(kYellow); p.drawEllipse(QPointF(12.5, 12), 1, 1);
      Arrow(p, QPointF(12, 12), QPointF(22.5, 12), kRed, 2.6); break;
    case I::Optimise: Board(p, QRectF(2, 12, 20, 10)); SawBlade(p, 12, 9, 8, kGrey); break;
    case I::Choice: Gear(p, 9, 9, 7.5, kGrey); Table(p, QRectF(11, 11, 11, 11), 3, 2); break;
    case I::Quick: Bolt(p, kYellow); break;
    // Starting at π/8 and stepping by π/4 places the eight corners so that the octagon's edges are
    // flat at the top, bottom and sides, with radius 10 around (12,12).
    case I::Stop: {
      QPolygonF oct;
      for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 8 + i * M_PI / 4;
        oct << QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a));
      }
      Pen(p, kRed.darker(140), 1); p.setBrush(kRed); p.drawPolygon(oct);
      Pen(p, Qt::white, 2.4); p.drawLine(QPointF(8, 12), QPointF(16, 12)); break;
    }
    case I::Test:
      Pen(p, kInk, 1.2); p.setBrush(QColor(200, 235, 200));
      { QPolygonF flask; flask << QPointF(9, 2) << QPointF(15, 2) << QPointF(15, 9) << QPointF(21, 21)
                               << QPointF(3, 21) << QPointF(9, 9);
        p.drawPolygon(flask); }
      p.setBrush(kGreen); { QPolygonF liquid; liquid << QPointF(6.5, 15) << QPointF(17.5, 15) << QPointF(21, 21)
                                                      << QPointF(3, 21);
        p.drawPolygon(liquid); } break;
    case I::Print: Printer(p); break;
    case I::Summary:
      Pen(p, kInk, 1.1); p.setBrush(QColor(210, 180, 130)); p.drawRoundedRect(QRectF(4, 3, 16, 20), 1.5, 1.5);
      p.setBrush(kPaper); p.drawRect(QRectF(6, 6, 12, 15)); p.setBrush(kGrey); p.drawRect(QRectF(9, 1.5, 6, 3.5));
      TextLines(p, 8, 9.5, 16, 4, 3); break;
    case I::Pdf: BandPage(p, kRed, "PDF"); break;
    case I::Dxf: BandPage(p, kBlue, "DXF"); break;
    // Both values share the tag shape; Labels first draws a lighter second tag offset by (4,5), so
    // the orange tag drawn afterwards lies on top of it.
    case I::Labels: case I::Label: {
      auto tag = [&](double dx, double dy, const QColor& c) {
        QPolygonF t;
        t << QPointF(2 + dx, 6 + dy) << QPointF(13 + dx, 6 + dy) << QPointF(18 + dx, 11 + dy)
          << QPointF(13 + dx, 16 + dy) << QPointF(2 + dx, 16 + dy);
        Pen(p, c.darker(140), 1.1); p.setBrush(c); p.drawPolygon(t);
        p.setBrush(kPaper); p.drawEllipse(QPointF(13 + dx, 11 + dy), 1.3, 1.3);
      };
      if (icon == I::Labels) tag(4, 5, kYellow.lighter(110));
      tag(0, 0, kOrange);
      break;
    }
    case I::Costs:
      Pen(p, QColor(170, 130, 20), 1.2); p.setBrush(kYellow); p.drawEllipse(QPointF(12, 12), 10, 10);
      Letter(p, QString(QChar(0x20AC)), QRectF(2, 2, 20, 20), 13, QColor(140, 100, 10)); break;
    case I::Preview: Page(p); Magnifier(p, 11, 11, 4.5, kBlue); break;
    case I::Catalogue:
      // i % 2 picks the column and i / 2 the row with a step of 11, so the four 9-unit boards
      // start at (2,2), (13,2), (2,13) and (13,13).
      for (int i = 0; i < 4; ++i) Board(p, QRectF(2 + (i % 2) * 11, 2 + (i / 2) * 11, 9, 9));
      break;
    case I::Materials:
      Board(p, QRectF(2, 14, 20, 7), kWood.darker(110)); Board(p, QRectF(3, 8, 18, 6)); Board(p, QRectF(4, 3, 16, 5),
                                                                                            kWood.lighter(110));
      break;
    case I::Params:
      Pen(p, kInk, 1.6);
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 6 + i * 6), QPointF(20, 6 + i * 6));
      p.setBrush(kBlue); Pen(p, kBlue.darker(140), 1);
      p.drawRoundedRect(QRectF(13, 3.5, 4, 5), 1, 1); p.drawRoundedRect(QRectF(6, 9.5, 4, 5), 1, 1);
      p.drawRoundedRect(QRectF(11, 15.5, 4, 5), 1, 1); break;
    case I::Check: Board(p, QRectF(2, 5, 14, 14)); Badge(p, 17, 16, kGreen, 'v'); break;
    case I::Utilities:
      Pen(p, kGrey.darker(130), 3.4); p.drawLine(QPointF(6, 18), QPointF(15, 9));
      Pen(p, kGrey.darker(130), 1.2); p.setBrush(kGrey); p.drawEllipse(QPointF(16.5, 7.5), 5, 5);
      // The white rectangle is drawn with no pen over the top of the grey head, cutting the notch
      // into it.
      p.setBrush(Qt::white); p.setPen(Qt::NoPen); p.drawRect(QRectF(16, 2, 3, 5)); break;
    case I::Calculator:
      Pen(p, kInk, 1.1); p.setBrush(QColor(90, 100, 115)); p.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
      p.setBrush(QColor(200, 230, 200)); p.drawRect(QRectF(7, 4, 10, 4)); p.setPen(Qt::NoPen); p.setBrush(kPaper);
      // Nine keys in a 3 × 3 grid: the column comes from i % 3 at 3.3-unit steps and the row from
      // i / 3 at 3.8-unit steps.
      for (int i = 0; i < 9; ++i) p.drawRect(QRectF(7.5 + (i % 3) * 3.3, 10 + (i / 3) * 3.8, 2.4, 2.6));
      break;
    case I::Folder: Folder(p); break;
    case I::ErrorList: Page(p); TextLines(p, 8, 8, 16, 4); Badge(p, 17, 17, kRed, 'x'); break;
    case I::Language: Flag(p, kGreen, kPaper, kRed, true); break;
    case I::MaterialSelect: Board(p, QRectF(2, 6, 15, 13)); Arrow(p, QPointF(22, 2), QPointF(14, 10), kBlue, 2.2, 4.5);
      break;
    case I::ChooseMaterial: Board(p, QRectF(2, 3, 14, 9)); Board(p, QRectF(2, 13, 14, 9), kWood.darker(115));
      Badge(p, 18, 17, kBlue, 'v'); break;
    case I::InsertRow: Table(p, QRectF(2, 3, 16, 18), 5, 2); Badge(p, 18, 17, kGreen, '+'); break;
    case I::DeleteRow: Table(p, QRectF(2, 3, 16, 18), 5, 2); Badge(p, 18, 17, kRed, 'x'); break;
    case I::ToggleRow:
      Pen(p, kInk, 1.2); p.setBrush(kGreen); p.drawRoundedRect(QRectF(2, 7, 20, 10), 5, 5);
      p.setBrush(kPaper); p.drawEllipse(QPointF(16.5, 12), 4, 4); break;
    case I::FindStock: Board(p, QRectF(2, 2, 13, 13)); Magnifier(p, 14, 14, 4.5); break;
    case I::Find: Magnifier(p, 10, 10, 6); break;
    case I::FindNext: Magnifier(p, 9, 9, 5.5); Arrow(p, QPointF(13, 20), QPointF(22, 20), kBlue, 2, 4); break;
    case I::FirstRow: Table(p, QRectF(4, 3, 16, 18), 5, 2); Arrow(p, QPointF(2, 14), QPointF(2, 5), kBlue, 2, 4);
      break;
    case I::LastRow: Table(p, QRectF(4, 3, 16, 18), 5, 2); Arrow(p, QPointF(2, 10), QPointF(2, 20), kBlue, 2, 4);
      break;
    case I::Import: Page(p, 9, 2, 22, 22); TextLines(p, 12, 9, 19, 4); Arrow(p, QPointF(1, 12), QPointF(11, 12), kGreen);
      break;
    case I::Paste:
      Pen(p, kInk, 1.1); p.setBrush(QColor(210, 180, 130)); p.drawRoundedRect(QRectF(3, 3, 14, 18), 1.5, 1.5);
      Page(p, 10, 9, 21, 23); p.setBrush(kGrey); p.drawRect(QRectF(7, 1.5, 6, 3.5)); break;
    case I::Export: Page(p, 2, 2, 15, 22); TextLines(p, 5, 9, 12, 4); Arrow(p, QPointF(12, 12), QPointF(23, 12), kBlue);
      break;
    case I::ExportAll: Page(p, 4, 1, 15, 18); Page(p, 2, 4, 13, 22); Arrow(p, QPointF(11, 13), QPointF(23, 13), kBlue);
      break;
    case I::Copy: Page(p, 2, 2, 14, 17); Page(p, 9, 7, 21, 22); break;
    case I::OrderData: Page(p); TextLines(p, 8, 8, 16, 2); Badge(p, 16, 17, kBlue, ' ');
      Letter(p, QStringLiteral("i"), QRectF(11, 12, 10, 10), 8, Qt::white); break;
    case I::Barcode:
      p.setPen(Qt::NoPen); p.setBrush(kInk);
      { const double bars[] = {2, 1, 1, 2, 1, 3, 1, 1, 2, 1, 1, 2};
        double x = 3;
        for (int i = 0; i < 12; ++i) {
          if (i % 2 == 0) p.drawRect(QRectF(x, 4, bars[i], 16));
          x += bars[i] * 1.0 + 0.4;
        } }
      break;
    case I::Banding:
      Board(p, QRectF(3, 5, 18, 14)); Pen(p, kRed, 2.4); p.drawLine(QPointF(3, 5), QPointF(21, 5));
      p.drawLine(QPointF(21, 5), QPointF(21, 19)); break;
    case I::Cut45: {
      QPolygonF bar;
      bar << QPointF(2, 8) << QPointF(22, 8) << QPointF(16, 16) << QPointF(2, 16);
      Pen(p, kInk, 1.1); p.setBrush(QColor(185, 190, 198)); p.drawPolygon(bar);
      Pen(p, kRed, 1.6); p.drawLine(QPointF(23, 6.5), QPointF(15, 17.5)); break;
    }
    case I::Rotate:
      // drawArc takes sixteenths of a degree: starting at 90 degrees with a span of 180 draws the
      // left half of the circle, and the short arrow at its lower end points the turn to the
      // right.
      Board(p, QRectF(7, 9, 14, 9)); Pen(p, kBlue, 2); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(2, 2, 12, 12), 90 * 16,
                                                                                            180 * 16);
      Arrow(p, QPointF(8, 14), QPointF(11, 14), kBlue, 2, 4); break;
    case I::Merge: Board(p, QRectF(2, 3, 9, 8)); Board(p, QRectF(13, 3, 9, 8)); Arrow(p, QPointF(12, 12), QPointF(12, 21),
                                                                                       kGreen, 2.2, 4);
      break;
    case I::Colours: {
      const QColor c[4] = {kRed, kYellow, kGreen, kBlue};
      for (int i = 0; i < 4; ++i) {
        Pen(p, c[i].darker(140), 1); p.setBrush(c[i]);
        p.drawRect(QRectF(3 + (i % 2) * 9, 3 + (i / 2) * 9, 8, 8));
      }
      break;
    }
    case I::Grain: Board(p, QRectF(3, 3, 18, 18)); break;
    // The three sort icons share the digits: SortDesc shows "9" above "1", the others "1" above
    // "9". Sort adds a one-column table, SortAsc an arrow pointing down from y = 3 to 21, and
    // SortDesc an arrow pointing up.
    case I::Sort: case I::SortAsc: case I::SortDesc:
      Letter(p, icon == I::SortDesc ? QStringLiteral("9\n1") : QStringLiteral("1\n9"), QRectF(1, 1, 12, 22), 9,
             kInk);
      if (icon == I::Sort) Table(p, QRectF(12, 4, 10, 16), 4, 1);
      else Arrow(p, QPointF(17, icon == I::SortAsc ? 3 : 21), QPointF(17, icon == I::SortAsc ? 21 : 3), kBlue, 2.2, 4.5);
      break;
    case I::CarryBack: Table(p, QRectF(9, 3, 13, 18), 4, 2); Arrow(p, QPointF(12, 12), QPointF(1, 12), kGreen); break;
    case I::UpdateMaterials: Table(p, QRectF(2, 3, 15, 16), 4, 2); Badge(p, 18, 17, kGreen, 'v'); break;
    case I::Cursal:
      Pen(p, kInk, 1.1); p.setBrush(QColor(185, 190, 198)); p.drawRect(QRectF(1, 15, 22, 5));
      SawBlade(p, 12, 9, 7, kGrey); break;
    case I::XSmart:
      Pen(p, kInk, 1.1); p.setBrush(QColor(90, 100, 115)); p.drawRoundedRect(QRectF(2, 4, 20, 12), 2, 2);
      p.setBrush(QColor(185, 190, 198)); p.drawRect(QRectF(1, 17, 22, 4)); p.setBrush(QColor(120, 220, 120));
      p.drawRect(QRectF(5, 7, 8, 5)); break;
    case I::CutSequence: Board(p, QRectF(2, 2, 20, 20)); Pen(p, kRed, 1.4); p.drawLine(QPointF(9, 2), QPointF(9, 22));
      p.drawLine(QPointF(9, 12), QPointF(22, 12)); Letter(p, QStringLiteral("1"), QRectF(2, 6, 7, 10), 8, kRed);
      break;
    case I::FlipVertical: Board(p, QRectF(4, 2, 16, 8)); Board(p, QRectF(4, 14, 16, 8), kWood.darker(115));
      Pen(p, kBlue, 1.4); p.drawLine(QPointF(1, 12), QPointF(23, 12)); break;
    case I::FlipHorizontal: Board(p, QRectF(2, 4, 8, 16)); Board(p, QRectF(14, 4, 8, 16), kWood.darker(115));
      Pen(p, kBlue, 1.4); p.drawLine(QPointF(12, 1), QPointF(12, 23)); break;
    case I::Table: Table(p, QRectF(2, 3, 20, 18)); break;
    case I::Columns: Table(p, QRectF(2, 4, 20, 16), 3, 4); Arrow(p, QPointF(6, 12), QPointF(1.5, 12), kBlue, 1.6, 3);
      Arrow(p, QPointF(18, 12), QPointF(22.5, 12), kBlue, 1.6, 3); break;
    case I::First: NavArrow(p, false, true, false); break;
    case I::Previous: NavArrow(p, false, false, false); break;
    case I::PreviousDiff: NavArrow(p, false, false, true); break;
    case I::Next: NavArrow(p, true, false, false); break;
    case I::NextDiff: NavArrow(p, true, false, true); break;
    case I::Last: NavArrow(p, true, true, false); break;
    case I::ZoomOut: Magnifier(p, 10, 10, 6.5); Pen(p, kInk, 2); p.drawLine(QPointF(7, 10), QPointF(13, 10)); break;
    case I::ZoomIn: Magnifier(p, 10, 10, 6.5); Pen(p, kInk, 2); p.drawLine(QPointF(7, 10), QPointF(13, 10));
      p.drawLine(QPointF(10, 7), QPointF(10, 13)); break;
    case I::Zoom: Magnifier(p, 10, 10, 6.5); Letter(p, QStringLiteral("%"), QRectF(4, 4, 12, 12), 8, kInk); break;
    case I::FontSmaller: Letter(p, QStringLiteral("A"), QRectF(0, 6, 14, 16), 11, kInk); Letter(p, QStringLiteral("-"),
                                                                                                 QRectF(12, 0, 12, 12),
                                                                                                 14, kRed);
      break;
    case I::FontBigger: Letter(p, QStringLiteral("A"), QRectF(0, 4, 16, 18), 15, kInk); Letter(p, QStringLiteral("+"),
                                                                                                QRectF(12, 0, 12, 12),
                                                                                                13, kGreen);
      break;
    case I::FontZoom: Letter(p, QStringLiteral("A"), QRectF(0, 2, 13, 20), 15, kInk); Letter(p, QStringLiteral("a"),
                                                                                              QRectF(11, 7, 12, 14),
                                                                                              10, kInk);
      break;
    case I::Enlarge: Pen(p, kInk, 1.2); p.setBrush(kPaper); p.drawRect(QRectF(3, 3, 18, 18));
      Arrow(p, QPointF(9, 15), QPointF(19, 5), kBlue, 2, 4); Arrow(p, QPointF(15, 9), QPointF(5, 19), kBlue, 2, 4); break;
    case I::Reduce: Pen(p, kInk, 1.2); p.setBrush(kPaper); p.drawRect(QRectF(3, 3, 18, 18));
      Arrow(p, QPointF(20, 4), QPointF(14, 10), kBlue, 2, 4); Arrow(p, QPointF(4, 20), QPointF(10, 14), kBlue, 2, 4);
      break;
    case I::Help: Pen(p, kBlue.darker(130), 1); p.setBrush(kBlue); p.drawEllipse(QPointF(12, 12), 10, 10);
      Letter(p, QStringLiteral("?"), QRectF(2, 2, 20, 20), 15, Qt::white); break;
    case I::Remote:
      // The arc from 0 to 180 degrees is the upper half-circle of a headset band, with the two ear
      // pads and a microphone line below it.
      Pen(p, kInk, 2.2); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(4, 3, 16, 16), 0, 180 * 16);
      p.setBrush(kBlue); Pen(p, kBlue.darker(130), 1); p.drawRoundedRect(QRectF(2.5, 10, 5, 8), 2, 2);
      p.drawRoundedRect(QRectF(16.5, 10, 5, 8), 2, 2); Pen(p, kInk, 1.4); p.drawLine(QPointF(19, 18),
                                                                                      QPointF(14, 21.5));
      break;
    case I::Manual:
      Pen(p, kBlue.darker(140), 1.1); p.setBrush(kBlue); p.drawRoundedRect(QRectF(4, 2, 16, 20), 1.5, 1.5);
      p.setBrush(kPaper); p.drawRect(QRectF(7, 2, 13, 17)); TextLines(p, 9.5, 6, 17.5, 4, 3); break;
    case I::Info: Pen(p, kBlue.darker(130), 1); p.setBrush(kBlue); p.drawEllipse(QPointF(12, 12), 10, 10);
      Letter(p, QStringLiteral("i"), QRectF(2, 2, 20, 20), 15, Qt::white); break;
    case I::Web: Pen(p, kBlue.darker(120), 1.3); p.setBrush(kLightBlue); p.drawEllipse(QPointF(12, 12), 10, 10);
      p.setBrush(Qt::NoBrush); p.drawEllipse(QPointF(12, 12), 4.5, 10); p.drawLine(QPointF(2, 12), QPointF(22, 12));
      break;
    // The arc starts at 30 degrees and spans 300, leaving a 60-degree gap near the top right where
    // the arrow head sits.
    case I::Update: Pen(p, kGreen, 2.4); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(3, 3, 18, 18), 30 * 16, 300 * 16);
      Arrow(p, QPointF(18, 4), QPointF(20.5, 8.5), kGreen, 2, 5); break;
    case I::Pause: p.setPen(Qt::NoPen); p.setBrush(kBlue); p.drawRoundedRect(QRectF(6, 4, 4, 16), 1, 1);
      p.drawRoundedRect(QRectF(14, 4, 4, 16), 1, 1); break;
    case I::Access:
      Pen(p, kInk, 1.2); p.setBrush(kYellow); p.drawEllipse(QPointF(8, 12), 5, 5); p.setBrush(kPaper);
      p.drawEllipse(QPointF(8, 12), 1.6, 1.6); Pen(p, kYellow.darker(150), 2.4); p.drawLine(QPointF(13, 12),
                                                                                          QPointF(22, 12));
      p.drawLine(QPointF(19, 12), QPointF(19, 16)); break;
    case I::Mode: Board(p, QRectF(2, 2, 20, 9)); Pen(p, kInk, 1.1); p.setBrush(QColor(185, 190, 198));
      p.drawRect(QRectF(2, 15, 20, 5)); break;
    case I::FlagItalian: Flag(p, QColor(0, 146, 70), kPaper, QColor(206, 43, 55), true); break;
    case I::FlagEnglish:
      p.setPen(Qt::NoPen); p.setBrush(QColor(1, 33, 105)); p.drawRect(QRectF(2, 5, 20, 14));
      Pen(p, kPaper, 3.4); p.drawLine(QPointF(2, 5), QPointF(22, 19)); p.drawLine(QPointF(2, 19), QPointF(22, 5));
      Pen(p, kPaper, 4.4); p.drawLine(QPointF(12, 5), QPointF(12, 19)); p.drawLine(QPointF(2, 12), QPointF(22, 12));
      Pen(p, QColor(200, 16, 46), 2.4); p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(2, 12), QPointF(22, 12)); break;
    case I::FlagSpanish: Flag(p, QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27), false); break;
    case I::FlagFrench: Flag(p, QColor(0, 85, 164), kPaper, QColor(239, 65, 53), true); break;
    case I::FlagGerman: Flag(p, QColor(20, 20, 20), QColor(221, 0, 0), QColor(255, 206, 0), false); break;
    case I::FlagCustom: Flag(p, kPaper, kPaper, kPaper, true);
      Letter(p, QStringLiteral("?"), QRectF(2, 5, 20, 14), 11, kBlue); break;
  }
}

// The pixmap starts transparent so only the drawn shapes are opaque. Scaling by size / 24 lets all
// drawing code use the 24-unit square; at size 16 the factor is about 0.667, so a radius of 10
// becomes about 6.7 pixels.
QPixmap Render(TMainIcon icon, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size / 24.0, size / 24.0);
  DrawIcon(p, icon);
  return pixmap;
}

}  // namespace

// The function-local cache is built lazily and never cleared, so each enum value is drawn once per
// process. None returns a null QIcon and is never stored. The four pixmap sizes let Qt pick the
// closest one for each place where the icon is shown.
QIcon MainIcon(TMainIcon icon) {
  static std::map<TMainIcon, QIcon> cache;
  if (icon == TMainIcon::None) return {};
  auto it = cache.find(icon);
  if (it != cache.end()) return it->second;
  QIcon result;
  for (int size : {16, 24, 32, 48}) result.addPixmap(Render(icon, size));
  cache.emplace(icon, result);
  return result;
}

// Only the listed indices give an icon; any other index, including a negative one, returns a null
// QIcon.
QIcon MainIconByIndex(int index) {
  switch (index) {
    case 32: return MainIcon(TMainIcon::FlagItalian);
    case 33: return MainIcon(TMainIcon::FlagEnglish);
    case 34: return MainIcon(TMainIcon::FlagSpanish);
    case 75: return MainIcon(TMainIcon::Banding);
    case 91: return MainIcon(TMainIcon::Reduce);
    case 92: return MainIcon(TMainIcon::Enlarge);
    case 93: return MainIcon(TMainIcon::FlagFrench);
    case 94: return MainIcon(TMainIcon::FlagGerman);
    case 95: return MainIcon(TMainIcon::FlagCustom);
    case 106: return MainIcon(TMainIcon::Cut45);
    default: return {};
  }
}

// The value packs red in the lowest byte, green in the next and blue in the third, and the top
// byte is ignored. For 0x00336699 this gives red 0x99 (153), green 0x66 (102) and blue 0x33 (51).
QIcon ColourSwatchIcon(unsigned int windowsColour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(QColor(windowsColour & 0xFF, (windowsColour >> 8) & 0xFF, (windowsColour >> 16) & 0xFF));
  p.drawRect(2, 2, 11, 11);
  return QIcon(pixmap);
}

// The banner is four times as wide as it is tall, so after scaling by height / 24 it is laid out
// in a 96 × 24 unit area: the board fills x 1 to 21 and the name's text box x 24 to 96. For height
// 32 the pixmap is 128 × 32 and the scale is about 1.333.
QPixmap ProgramLogo(int height) {
  const int width = height * 4;
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double s = height / 24.0;
  p.scale(s, s);
  // A panel cut into pieces, beside the program's name.
  Board(p, QRectF(1, 3, 20, 18));
  // Three red cuts divide the board: one full-height cut at x = 12, then one cross cut on each
  // side at different heights, so the pieces do not line up.
  Pen(p, kRed, 1.2);
  p.drawLine(QPointF(12, 3), QPointF(12, 21));
  p.drawLine(QPointF(1, 12), QPointF(12, 12));
  p.drawLine(QPointF(12, 15), QPointF(21, 15));
  QFont f;
  f.setPixelSize(13);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(kBlue.darker(120));
  p.drawText(QRectF(24, 0, 72, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Talvem"));
  return pixmap;
}

}  // namespace talvem
