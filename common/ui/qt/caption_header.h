#pragma once
// A grid's column header that paints each caption on exactly its column's colour, as the layout
// gives it (the style's shading would lighten it), in the model's font, text colour and
// alignment, wrapped at its column's width.

#include <QHeaderView>

namespace hx::ui {

class CaptionHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit CaptionHeader(QWidget* parent = nullptr);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace hx::ui
