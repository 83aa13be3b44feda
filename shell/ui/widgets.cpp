/*
 * Hand-drawn widgets and small helpers for windows, menus and prompts. The widgets paint
 * themselves in paintEvent from values fixed at construction and from their current size, focus
 * and enabled state. The Esc helper works through an event filter owned by the window it watches,
 * so it needs no cleanup.
 */
#include "shell/ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace hx::shell {
namespace {

// Sees the keys that reach the window, its controls' unused ones included.
class EscapeCloses : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key press that a control ignores is passed up to its parent, so testing for the window
    // itself is enough. Returning false leaves other events to their normal handling.
    if (event->type() != QEvent::KeyPress || watched != parent() ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
      return false;
    }
    static_cast<QWidget*>(watched)->close();
    return true;
  }
};

}  // namespace

void closesOnEscape(QWidget* window) { window->installEventFilter(new EscapeCloses(window)); }

QString accessText(const char* prompt) {
  QString text = QString::fromUtf8(prompt);
  // Literal ampersands are doubled first; the other order would also double the access mark. "R&D
  // \<Open" becomes "R&&D &Open".
  text.replace('&', "&&");
  text.replace("\\<", "&");
  return text;
}

void stylePopup(QMenu* menu) {
  menu->setFont(QFont("Arial", 11));
  menu->setStyleSheet("QMenu { padding: 6px; } QMenu::item { padding: 4px 24px; }");
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

FaceButton::FaceButton(const QString& caption, const QPixmap& face, QWidget* parent)
    : QPushButton(caption, parent), face_(face) {
  setCursor(Qt::PointingHandCursor);
}

void FaceButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(rect(), face_);
  if (!isEnabled()) p.fillRect(rect(), QColor(90, 90, 90, 190));
  if (hasFocus()) {
    p.setPen(QPen(QColor(255, 210, 60), 2));
    // The inset keeps the two-pixel frame inside the widget, where it is not clipped.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(isEnabled() ? Qt::white : QColor(220, 220, 220));
  p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, text());
}

RoundShape::RoundShape(int borderWidth, int curvature, QColor border, QColor fill, QWidget* parent)
    : QWidget(parent),
      border_(borderWidth),
      curvature_(curvature),
      borderColour_(border),
      fill_(fill) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(borderColour_, border_));
  p.setBrush(fill_);
  // A pen is centred on its path, so moving the path in by half the width keeps the border whole.
  const qreal half = border_ / 2.0;
  // Curvature 0..99 as a share of the shorter side, as the rounded shapes of the old forms.
  const qreal radius = std::min(width(), height()) * curvature_ / 200.0;
  // With a shorter side of 40 and curvature 50 the radius is 10.
  p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius, radius);
}

}  // namespace hx::shell
