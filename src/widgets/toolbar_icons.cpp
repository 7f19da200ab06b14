/*
 * Draws each toolbar picture with antialiased vector shapes on a transparent square pixmap kSide
 * pixels wide and wraps it in a QIcon. The switch picks the drawing; receive and send share one
 * arrow drawing, turned the other way up for receive.
 */
#include "widgets/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vexlo {
namespace {

constexpr int kSide = 24;

void DrawFolder(QPainter& p) {
  p.setPen(QPen(QColor(150, 100, 20), 1.2));
  p.setBrush(QColor(235, 180, 70));
  QPainterPath back;
  // Half-pixel coordinates centre each outline on a row of pixels rather than between two.
  back.moveTo(2.5, 5.5);
  back.lineTo(9.5, 5.5);
  back.lineTo(11.5, 7.5);
  back.lineTo(20.5, 7.5);
  back.lineTo(20.5, 19.5);
  back.lineTo(2.5, 19.5);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(250, 205, 100));
  // The lighter front flap is drawn over the back, slanting from its bottom left corner up and to
  // the right.
  p.drawPolygon(QPolygonF({{2.5, 19.5}, {5.5, 10.5}, {22.5, 10.5}, {20.5, 19.5}}));
}

void DrawDisk(QPainter& p) {
  p.setPen(QPen(QColor(20, 50, 110), 1.2));
  p.setBrush(QColor(50, 100, 180));
  p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
  p.setBrush(QColor(235, 240, 250));
  p.drawRect(QRectF(6.5, 3.5, 11, 7));
  p.setBrush(QColor(20, 50, 110));
  p.drawRect(QRectF(13.5, 4.5, 2, 4));
  p.setBrush(QColor(210, 220, 235));
  p.drawRect(QRectF(6.5, 13.5, 11, 7));
}

void DrawArrow(QPainter& p, bool up) {
  p.setPen(QPen(QColor(20, 110, 30), 1.2));
  p.setBrush(QColor(60, 160, 60));
  p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPolygonF arrow({{12, 6}, {18, 12.5}, {14.2, 12.5}, {14.2, 18}, {9.8, 18}, {9.8, 12.5}, {6, 12.5}});
  // The arrow is drawn pointing up; this transform maps y to kSide minus y, mirroring it top to
  // bottom, so the tip at y 6 lands at y 18.
  if (!up) arrow = QTransform(1, 0, 0, -1, 0, kSide).map(arrow);
  p.drawPolygon(arrow);
}

void DrawInstrument(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.2));
  p.setBrush(QColor(190, 190, 190));
  p.drawRoundedRect(QRectF(2.5, 4.5, 19, 13), 1.5, 1.5);
  p.setBrush(QColor(70, 110, 150));
  p.drawRect(QRectF(5.5, 7.5, 13, 7));
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(QRectF(8.5, 17.5, 7, 2));
  p.drawRect(QRectF(5.5, 19.5, 13, 1.5));
}

}  // namespace

QIcon ToolbarIcon(ToolbarPicture picture) {
  QPixmap pixmap(kSide, kSide);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A value that no case lists leaves the pixmap fully transparent.
  switch (picture) {
    case ToolbarPicture::kOpen: DrawFolder(p); break;
    case ToolbarPicture::kSave: DrawDisk(p); break;
    case ToolbarPicture::kReceive: DrawArrow(p, false); break;
    case ToolbarPicture::kSend: DrawArrow(p, true); break;
    case ToolbarPicture::kInstrument: DrawInstrument(p); break;
  }
  // Painting ends before the pixmap is handed to the icon.
  p.end();
  return QIcon(pixmap);
}

}  // namespace vexlo
