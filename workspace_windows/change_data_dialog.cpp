/*
 * Shows one books row in a modal form and returns the edited texts. The constructor keeps a copy
 * of the incoming values and fills one named box per value; the other methods find a box again by
 * that object name. Typing in the GSTIN and invoice number boxes passes through an event filter
 * that capitalises it, and the amount boxes carry a validator. Update leads through `tryAccept`,
 * which closes the dialog when the five amounts are complete, and the caller then reads
 * `values()`.
 */
#include "workspace_windows/change_data_dialog.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "workspace/messages.h"
#include "workspace_windows/hot_key.h"

namespace hx::workspace {
namespace {

// Letters typed into a box come out as capitals, as with Caps Lock on; the text already in the
// box and pasted text keep their case.
class TypedCapitals : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::InputMethod) return typedByInputMethod(watched, event);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString upper = key->text().toUpper();
    // The capitalised event sent below comes through this filter again. Its text already equals
    // its upper case, so it passes here and reaches the box, which is what ends the recursion: "a"
    // is swallowed, "A" is sent and let through. Ctrl and Alt combinations are left alone so that
    // shortcuts keep working.
    if (upper == key->text() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      return false;
    }
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                    key->count());
    QCoreApplication::sendEvent(watched, &typed);
    return true;
  }

 private:
  // Text an input method commits is typed text too.
  static bool typedByInputMethod(QObject* watched, QEvent* event) {
    const auto* im = static_cast<QInputMethodEvent*>(event);
    const QString upper = im->commitString().toUpper();
    // An event that just updates the composition has an empty commit string, equal to its upper
    // case, and passes unchanged.
    if (upper == im->commitString()) return false;
    QInputMethodEvent typed(im->preeditString(), im->attributes());
    typed.setCommitString(upper, im->replacementStart(), im->replacementLength());
    QCoreApplication::sendEvent(watched, &typed);
    return true;
  }
};

// Accepts an empty text, or an optional minus with up to 13 digits and up to 2 decimals: "12.",
// "-.5" and "1234.56" pass, while a third decimal cannot be typed. "-" or "." alone counts as
// unfinished, so it can be typed but is not acceptable input.
QRegularExpressionValidator* amountValidator(QObject* parent) {
  return new QRegularExpressionValidator(
      QRegularExpression(R"((-?(\d{1,13}(\.\d{0,2})?|\.\d{1,2}))?)"), parent);
}

}  // namespace

ChangeDataDialog::ChangeDataDialog(const ChangeDataValues& values, QWidget* parent)
    : QDialog(parent), in_(values) {
  setWindowTitle(msg::kChangeDataCaption);
  setModal(true);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setSizeGripEnabled(true);

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(msg::kChangeDataHeading, this);
  QFont font = heading->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 4);
  heading->setFont(font);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  // The form must be the second item of the layout, after the heading, because `addBox` fetches it
  // with `itemAt(1)` and casts it unchecked.
  layout->addLayout(new QFormLayout);

  addBox(msg::kRecordNo, "recno", values.recno, false);
  addBox(msg::kInvoiceType, "dtype", values.dtype, false);
  auto* capitals = new TypedCapitals(this);
  addBox(msg::kSupplierGstin, "to_gstin", values.gstin, true)->installEventFilter(capitals);
  addBox(msg::kSupplierName, "to_supplier", values.supplier, false);
  addBox(msg::kInvoiceNo, "to_invno", values.invno, true)->installEventFilter(capitals);
  addBox(msg::kInvoiceDate, "to_date", values.date, false);
  const std::pair<const char*, const char*> amounts[] = {{msg::kTaxableAmount, "to_taxable"},
                                                         {msg::kIgstAmount, "to_igst"},
                                                         {msg::kCgstAmount, "to_cgst"},
                                                         {msg::kSgstAmount, "to_sgst"},
                                                         {msg::kCessAmount, "to_cess"}};
  // Matched to `amounts` by position, so both arrays and the loop bound of 5 must change together.
  const std::string* amountValues[] = {&values.taxable, &values.igst, &values.cgst, &values.sgst,
                                       &values.cess};
  for (int i = 0; i < 5; ++i) {
    // Setting a validator does not alter text already in the box. An incoming amount outside the
    // pattern stays as it is until `tryAccept` stops on it.
    addBox(amounts[i].first, amounts[i].second, *amountValues[i], true)
        ->setValidator(amountValidator(this));
  }

  auto* buttons = new QHBoxLayout;
  update_ = new QPushButton(hotKeyCaption(msg::kUpdate), this);
  cancel_ = new QPushButton(hotKeyCaption(msg::kCancel), this);
  update_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(update_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // As the default button, Update also answers the Enter key, so that route passes the amount
  // check too.
  connect(update_, &QPushButton::clicked, this, &ChangeDataDialog::tryAccept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  box("to_gstin")->setFocus();
}

// Boxes whose value goes back are standard entry boxes; the others are plain and read-only, so
// the date that names the row cannot be changed into one that loses it.
QLineEdit* ChangeDataDialog::addBox(const char* label, const char* name, const std::string& value,
                                    bool written) {
  auto* form = static_cast<QFormLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(1)->layout());
  auto* edit = new QLineEdit(QString::fromStdString(value), this);
  edit->setObjectName(name);
  edit->setMinimumWidth(280);
  if (!written) {
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
  }
  form->addRow(label, edit);
  return edit;
}

// An amount left half typed ("-", ".") keeps the dialog open on its box.
void ChangeDataDialog::tryAccept() {
  for (const char* name : {"to_taxable", "to_igst", "to_cgst", "to_sgst", "to_cess"}) {
    if (!box(name)->hasAcceptableInput()) {
      box(name)->setFocus();
      box(name)->selectAll();
      return;
    }
  }
  accept();
}

// Gives null for a name no box carries. Callers use the result unchecked, so their names must
// match those given to `addBox`.
QLineEdit* ChangeDataDialog::box(const char* name) const { return findChild<QLineEdit*>(name); }

ChangeDataValues ChangeDataDialog::values() const {
  // Starting from the incoming copy returns the read-only values, such as the record number and
  // date, exactly as they came, without a trip through a box.
  ChangeDataValues v = in_;
  const auto text = [&](const char* name) { return box(name)->text().toStdString(); };
  v.gstin = text("to_gstin");
  v.invno = text("to_invno");
  v.taxable = text("to_taxable");
  v.igst = text("to_igst");
  v.cgst = text("to_cgst");
  v.sgst = text("to_sgst");
  v.cess = text("to_cess");
  return v;
}

}  // namespace hx::workspace
