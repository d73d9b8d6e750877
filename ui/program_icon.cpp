/*
 * Paints the program's icon at run time, one pixmap for each size, and gathers them in a QIcon. It
 * needs a running QGuiApplication, as QPixmap does.
 */
#include "ui/program_icon.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

namespace {

// Drawn on a 64 by 64 grid, as the SVG file is: a slate tile, an arrow in from the left, an
// arrow out to the right, and "K2" between them.
QPixmap PaintIcon(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so the corners outside the rounded tile must be
    // cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are grid units: at size 16 the scale is 0.25, and the 4 unit pen
    // comes out 1 pixel wide.
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x48, 0x58));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);

    // Draws a shaft from one point to the corner and a single stroke back to head; without a brush
    // the open path is not filled.
    auto arrow = [&painter](const QColor& colour, QPointF from, QPointF corner, QPointF head) {
        QPen pen(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path(from);
        path.lineTo(corner);
        path.lineTo(head);
        painter.drawPath(path);
    };
    arrow(QColor(0xf6, 0xae, 0x2d), {14, 20}, {32, 20}, {26, 14});
    arrow(QColor(0x86, 0xbb, 0xd8), {50, 44}, {32, 44}, {38, 50});

    QFont font(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString text = QStringLiteral("K2");
    // Centres the text on x = 32: a width of 20 would start it at 22. The 38 is the baseline, not
    // the top.
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    painter.drawText(QPointF(32 - width / 2, 38), text);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    // Each size is painted afresh, so a small icon is not a shrunken large one.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(PaintIcon(size));
    return icon;
}
