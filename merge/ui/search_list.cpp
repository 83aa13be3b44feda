/*
 * Puts two caption labels over a list view, outside any layout. The constructor reserves strips
 * for them with viewport margins, so rows do not slide under a caption, and each resize puts them
 * back at the top and bottom edges.
 */
#include "merge/ui/search_list.h"

#include <QScrollBar>

#include "merge/messages.h"

namespace hx::merge {
namespace {

QLabel* captionLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setAutoFillBackground(true);
  return label;
}

}  // namespace

SearchList::SearchList(QWidget* parent)
    : QListView(parent),
      title_(captionLabel(msg::kSearchTitle, this)),
      footer_(captionLabel(msg::kSearchFooter, this)) {
  setObjectName("BILL");
  setFont(QFont("Courier", 14, QFont::Bold));
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setViewportMargins(0, title_->sizeHint().height(), 0, footer_->sizeHint().height());
  setMinimumWidth(260);  // the sessions whole
}

void SearchList::fitRows(int rows) {
  // Without rows sizeHintForRow gives -1, so the font height plus 4 stands in. Five rows of 20,
  // captions of 18 each and a frame of 1 make 100 + 36 + 2 + 6 = 144.
  const int row = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 4;
  setMinimumHeight(row * rows + title_->sizeHint().height() + footer_->sizeHint().height() +
                   2 * frameWidth() + 6);
}

void SearchList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  const int f = frameWidth();
  const int w = width() - 2 * f;
  title_->setGeometry(f, f, w, title_->sizeHint().height());
  footer_->setGeometry(f, height() - f - footer_->sizeHint().height(), w,
                       footer_->sizeHint().height());
}

}  // namespace hx::merge
