/*
 * Builds the older template dialog and turns its clicks into runs of runOlderTemplate. The three
 * buttons come from one table, and each passes its OlderTemplate to write. The wait label is
 * driven through wait_, whose handler the constructor sets before a button can be clicked.
 */
#include "readers/ui/template_dialog.h"

#include <QEvent>
#include <QMouseEvent>

#include "readers/messages.h"

namespace hx::readers {
namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 300;

// Each button is 200 wide, so lefts of 15, 225 and 435 leave gaps of 10 and a margin of 15 on both
// sides of the 650.
struct ButtonPlace {
  OlderTemplate which;
  const char* caption;
  int left;
};
constexpr std::array<ButtonPlace, 3> kButtons{{
    {OlderTemplate::TallyErp9, msg::kOlderTally, 15},
    {OlderTemplate::OwnRecord, msg::kOlderOwn, 225},
    {OlderTemplate::Portal, msg::kOlderPortal, 435},
}};

}  // namespace

TemplateDialog::TemplateDialog(ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      prompter_(prompter) {
  setObjectName("template");
  setModal(true);
  setFixedSize(kWidth, kHeight);
  setStyleSheet("QDialog#template { border: 2px solid #000080; }");

  for (const ButtonPlace& b : kButtons) {
    auto* button = new QPushButton(b.caption, this);
    button->setGeometry(b.left, 70, 200, 90);
    button->setFont(QFont("Arial", 10));
    connect(button, &QPushButton::clicked, this, [this, which = b.which] { write(which); });
    // Filed under the enum value, which is how button() looks it up; the values 0 to 2 must fit
    // the array of three.
    buttons_[static_cast<int>(b.which)] = button;
  }
  exitLabel_ = new QLabel(msg::kPressEsc, this);
  exitLabel_->setObjectName("exitLabel");
  exitLabel_->setGeometry(0, 250, kWidth, 30);
  exitLabel_->setAlignment(Qt::AlignCenter);
  exitLabel_->setFont(QFont("Arial", 11, QFont::Bold));
  exitLabel_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter watches its mouse events.
  exitLabel_->installEventFilter(this);

  waitLabel_ = new QLabel(msg::kWait, this);
  waitLabel_->setObjectName("waitLabel");
  waitLabel_->setGeometry(0, 190, kWidth, 30);
  waitLabel_->setAlignment(Qt::AlignCenter);
  waitLabel_->setFont(QFont("Arial", 10, QFont::Bold));
  waitLabel_->setStyleSheet("color: rgb(200, 0, 0);");
  waitLabel_->hide();
  wait_.setHandler([this](bool visible) {
    waitLabel_->setVisible(visible);
    // Paints at once, because the write that follows keeps the event loop from doing so.
    waitLabel_->repaint();
  });
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == exitLabel_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TemplateDialog::write(OlderTemplate which) { runOlderTemplate(which, prompter_, wait_); }

}  // namespace hx::readers
