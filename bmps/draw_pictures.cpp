// Draws the program's pictures into PNG files: run once, `bmps_draw <folder>`, and commit them.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

namespace {

QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// Window icon: a rounded navy tile with a white tick over a ledger line.
QImage icon() {
  QImage img = canvas(64, 64);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 64);
  g.setColorAt(0, QColor(20, 60, 140));
  g.setColorAt(1, QColor(8, 24, 70));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(2, 2, 60, 60, 12, 12);
  p.setPen(QPen(QColor(255, 196, 40), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(14, 48, 50, 48);
  p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(16, 30);
  tick.lineTo(27, 40);
  tick.lineTo(48, 16);
  p.drawPath(tick);
  return img;
}

// Logo picture: two interlocking rings, the books and the portal side meeting.
QImage logo() {
  QImage img = canvas(160, 160);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 128, 64), 14));
  p.drawEllipse(QPointF(62, 80), 44, 44);
  p.setPen(QPen(QColor(0, 64, 160), 14));
  p.drawEllipse(QPointF(98, 80), 44, 44);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 196, 40));
  p.drawEllipse(QPointF(80, 80), 12, 12);
  return img;
}

// Face of the feature buttons: a glossy blue bar.
QImage buttonFace() {
  QImage img(200, 90, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 90);
  g.setColorAt(0, QColor(120, 180, 255));
  g.setColorAt(0.45, QColor(40, 100, 200));
  g.setColorAt(1, QColor(10, 40, 110));
  p.fillRect(img.rect(), g);
  p.setPen(QPen(QColor(200, 225, 255), 2));
  p.drawRect(img.rect().adjusted(1, 1, -2, -2));
  return img;
}

// Quit picture: a red round button with a power sign.
QImage quitPicture() {
  QImage img = canvas(96, 96);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(40, 36, 52);
  g.setColorAt(0, QColor(255, 120, 110));
  g.setColorAt(1, QColor(170, 10, 10));
  p.setBrush(g);
  p.setPen(QPen(QColor(90, 0, 0), 3));
  p.drawEllipse(6, 6, 84, 84);
  p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(26, 28, 44, 44), 120 * 16, 300 * 16);
  p.drawLine(48, 20, 48, 48);
  return img;
}

// Background: a calm diagonal blue-grey gradient with faint ledger lines.
QImage background() {
  QImage img(800, 450, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 800, 450);
  g.setColorAt(0, QColor(214, 228, 240));
  g.setColorAt(1, QColor(150, 176, 204));
  p.fillRect(img.rect(), g);
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  for (int y = 20; y < 450; y += 24) p.drawLine(0, y, 800, y);
  return img;
}

// Padlock of the Change Password window.
QImage padlock() {
  QImage img = canvas(64, 64);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 100), 6));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(18, 6, 28, 36), 0, 180 * 16);
  p.drawLine(18, 24, 18, 30);
  p.drawLine(46, 24, 46, 30);
  QLinearGradient g(0, 28, 0, 60);
  g.setColorAt(0, QColor(255, 210, 70));
  g.setColorAt(1, QColor(190, 130, 10));
  p.setPen(QPen(QColor(120, 80, 0), 2));
  p.setBrush(g);
  p.drawRoundedRect(10, 28, 44, 32, 5, 5);
  p.setBrush(QColor(60, 40, 0));
  p.drawEllipse(QPointF(32, 42), 4, 4);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const bool ok = icon().save(dir + "/qor.png") && logo().save(dir + "/logo.png") &&
                  buttonFace().save(dir + "/buttoncolor.png") &&
                  quitPicture().save(dir + "/images.png") &&
                  background().save(dir + "/backcolor.png") && padlock().save(dir + "/padlock.png");
  return ok ? 0 : 1;
}
