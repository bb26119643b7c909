// Draws the edge-banding and 45-degree-cut pictograms delivered in share/Help.
// Build and run from the repository root:
//   g++ -std=c++17 -fPIC scripts/label-pictograms.cpp -o /tmp/label-pictograms $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/label-pictograms share/Help
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <cstdio>

// Draws a 120 by 80 panel at (20,15) on a 160 by 110 image. Each side whose digit is in sides gets
// an 8 px line, and the image is saved as Bordo-name.jpg at quality 90.
static void Panel(const QString& dir, const QString& name, const QString& sides) {
  QImage img(160, 110, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect r(20, 15, 120, 80);
  p.fillRect(r, QColor(235, 215, 170));
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(r);
  // Side 0 top (first length), 1 left (first height), 2 bottom, 3 right.
  p.setPen(QPen(QColor(0, 0, 0), 8, Qt::SolidLine, Qt::FlatCap));
  if (sides.contains('0')) p.drawLine(r.left(), r.top(), r.right(), r.top());
  if (sides.contains('1')) p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  if (sides.contains('2')) p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  if (sides.contains('3')) p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.end();
  if (!img.save(dir + "/Bordo-" + name + ".jpg", "JPEG", 90)) std::printf("fail %s\n", qPrintable(name));
}

// The bar is a trapezium. A cut end moves its top corner in by b - t = 30, the same as the height,
// giving a 45-degree slope; for example, left moves the top start from x 10 to 40.
static void Bar(const QString& dir, const QString& name, bool left, bool right) {
  QImage img(240, 60, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  const double t = 15, b = 45, l = 10, rr = 230;
  QPolygonF poly;
  poly << QPointF(left ? l + (b - t) : l, t) << QPointF(right ? rr - (b - t) : rr, t) << QPointF(rr, b)
       << QPointF(l, b);
  p.setBrush(QColor(190, 190, 200));
  p.setPen(QPen(Qt::black, 2));
  p.drawPolygon(poly);
  p.end();
  // A failed save only prints "fail"; main still returns 0.
  if (!img.save(dir + "/Taglio" + name + ".jpg", "JPEG", 90)) std::printf("fail %s\n", qPrintable(name));
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? argv[1] : ".";
  // All 15 non-empty side sets are drawn, then "Nes" with no side.
  for (const char* s : {"0", "1", "2", "3", "01", "02", "03", "12", "13", "23", "012", "013", "023", "123", "0123"})
    Panel(dir, s, s);
  Panel(dir, "Nes", "");
  Bar(dir, "-", false, false);
  Bar(dir, "-Sx", true, false);
  Bar(dir, "-Dx", false, true);
  Bar(dir, "-SxDx", true, true);
  return 0;
}
