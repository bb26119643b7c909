#pragma once
// The panel behind the buttons of the small dialogs: a vertical gradient
// from the window's base colour down to its button colour.
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace talvem {

class VerticalGradient : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, palette().color(QPalette::Base));
    g.setColorAt(1, palette().color(QPalette::Button));
    p.fillRect(rect(), g);
  }
};

}  // namespace talvem
