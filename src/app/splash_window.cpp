// TForm3: the splash window shown while the program starts.
#include "app/splash_window.h"

#include "layout/named_fonts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QTransform>
#include <QWindow>

namespace chipdex {

namespace {

// The series artwork: a chip on a circuit board under the title, drawn as a
// vector picture scaled to the whole area.
void drawArtwork(QPainter& painter, const QRectF& area) {
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0, QColor(10, 30, 80));
  sky.setColorAt(1, QColor(0, 110, 130));
  painter.fillRect(area, sky);

  // Drawn in a 1000 x 750 frame, scaled to the area.
  painter.save();
  painter.translate(area.topLeft());
  painter.scale(area.width() / 1000.0, area.height() / 750.0);

  // The traces on the right mirror those on the left.
  const QTransform kMirrored(-1, 0, 0, 1, 1000, 0);
  QPen trace(QColor(120, 220, 200, 150), 4);
  painter.setPen(trace);
  for (int i = 0; i < 8; ++i) {
    const qreal y = 330 + i * 40;
    QPainterPath left;
    left.moveTo(0, y + 60);
    left.lineTo(180, y + 60);
    left.lineTo(240, y);
    left.lineTo(330, y);
    painter.drawPath(left);
    painter.drawPath(kMirrored.map(left));
    painter.setBrush(QColor(120, 220, 200));
    painter.drawEllipse(QPointF(0 + 12, y + 60), 6, 6);
    painter.drawEllipse(QPointF(1000 - 12, y + 60), 6, 6);
    painter.setBrush(Qt::NoBrush);
  }

  painter.setPen(QPen(QColor(200, 200, 205), 6));
  for (int i = 0; i < 8; ++i) {
    const qreal y = 330 + i * 40;
    painter.drawLine(QPointF(330, y), QPointF(370, y));
    painter.drawLine(QPointF(630, y), QPointF(670, y));
  }
  painter.setPen(QPen(QColor(90, 90, 100), 3));
  painter.setBrush(QColor(30, 30, 36));
  painter.drawRoundedRect(QRectF(370, 300, 260, 340), 12, 12);
  painter.setBrush(QColor(70, 70, 80));
  painter.drawEllipse(QPointF(405, 335), 12, 12);

  QFont title = ArialFont(120);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(255, 255, 255));
  painter.drawText(QRectF(0, 60, 1000, 170), Qt::AlignCenter, QStringLiteral("Чипдекс"));
  painter.setFont(ArialFont(34));
  painter.setPen(QColor(200, 235, 255));
  painter.drawText(QRectF(0, 210, 1000, 60), Qt::AlignCenter,
                   QStringLiteral("Микросхемы для теле- и видеоаппаратуры"));
  painter.setFont(ArialFont(28));
  painter.setPen(QColor(230, 230, 230));
  painter.drawText(QRectF(370, 300, 260, 340), Qt::AlignCenter, QStringLiteral("IC"));
  painter.restore();
}

}  // namespace

TForm3::TForm3() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("Полидекс"));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
}

void TForm3::ClearPicture() {
  showPicture_ = false;
  repaint();
}

void TForm3::WaitUntilShown(const QWidget& window) {
  constexpr int kLongestWait = 3000;
  constexpr int kLookEvery = 20;
  QTimer look;  // wakes the wait below even when no other event comes
  look.start(kLookEvery);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kLongestWait && !(window.windowHandle() && window.windowHandle()->isExposed()))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The window paints on its first exposure; this delivers what is left of it.
  QCoreApplication::processEvents();
}

void TForm3::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (showPicture_)
    drawArtwork(painter, rect());
  else
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

}  // namespace chipdex
