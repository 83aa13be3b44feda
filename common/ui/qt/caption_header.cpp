/*
 * Paints a caption from what the model returns for its column, asking again on every paint, and
 * falls back to the palette where the model gives no colour. The style's own section painting is
 * not called.
 */
#include "common/ui/qt/caption_header.h"

#include <QPainter>

namespace hx::ui {

CaptionHeader::CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void CaptionHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid() || !model()) return;
  const auto role = [&](int r) { return model()->headerData(logicalIndex, orientation(), r); };
  const QVariant background = role(Qt::BackgroundRole);
  const QColor colour = background.canConvert<QBrush>() ? background.value<QBrush>().color()
                                                        : palette().color(QPalette::Button);
  painter->save();
  painter->fillRect(rect, colour);
  // A factor of 140 divides the brightness by 1.4, so a value of 210 becomes 150.
  painter->setPen(colour.darker(140));  // the line between two captions
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  if (const QVariant font = role(Qt::FontRole); font.canConvert<QFont>())
    painter->setFont(font.value<QFont>());
  const QVariant text = role(Qt::ForegroundRole);
  painter->setPen(text.canConvert<QBrush>() ? text.value<QBrush>().color()
                                            : palette().color(QPalette::ButtonText));
  const QVariant align = role(Qt::TextAlignmentRole);
  const int flags = align.isValid() ? align.toInt() : int(Qt::AlignCenter | Qt::TextWordWrap);
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  // GridView measures caption heights with this same margin off both sides, so the two must agree:
  // a 100 pixel column with a margin of 4 wraps at 92.
  painter->drawText(rect.adjusted(margin, 0, -margin, 0), flags, role(Qt::DisplayRole).toString());
  painter->restore();
}

}  // namespace hx::ui
