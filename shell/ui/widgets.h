#pragma once
// Small widgets and helpers the shell's windows share.

#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QString>

namespace hx::shell {

// A prompt with "\<" before its access key as Qt wants it ("&"); literal '&' doubled.
QString accessText(const char* prompt);

// The look of the menu popups: a margin around the prompts, Arial 11.
void stylePopup(QMenu* menu);

// Esc closes `window`, when none of its controls takes the key for itself.
void closesOnEscape(QWidget* window);

// A picture that reports clicks.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A button drawn on a face picture with its caption word-wrapped across the face.
class FaceButton : public QPushButton {
  Q_OBJECT
 public:
  FaceButton(const QString& caption, const QPixmap& face, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap face_;
};

// A framed shape with rounded corners (border width and curvature as given).
class RoundShape : public QWidget {
  Q_OBJECT
 public:
  RoundShape(int borderWidth, int curvature, QColor border, QColor fill, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int border_;
  int curvature_;
  QColor borderColour_;
  QColor fill_;
};

}  // namespace hx::shell
