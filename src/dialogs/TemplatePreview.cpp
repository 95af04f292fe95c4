/*
 * Paints a scaled sketch of one optional truss shape. SetTemplate replaces the held shape and
 * requests a repaint; paintEvent then rebuilds the whole picture from that shape, caching nothing.
 * Layers go down in a fixed order, members, joints, supports, then loads, so that later symbols
 * cover earlier lines.
 */
#include "dialogs/TemplatePreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Pixels kept free around the truss for its supports and load arrows.
constexpr int kMargin = 28;
constexpr double kJointRadius = 2.5;
constexpr double kSymbol = 9.0;
constexpr double kArrow = 20.0;

} // namespace

CTemplatePreview::CTemplatePreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CTemplatePreview::SetTemplate(std::optional<CTrussTemplate> shape) {
    m_Template = std::move(shape);
    update();
}

void CTemplatePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    // One pixel less on the right and bottom, since a one-pixel pen draws those edges just outside
    // the rectangle.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_Template || m_Template->Joints().empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The floor keeps the divisions below defined for a truss without width or height.
    const double w = std::max(m_Template->Width(), 1e-9);
    const double h = std::max(m_Template->Height(), 1e-9);
    // The tighter direction sets one scale for both axes. A 12 by 3 truss in a 320 by 160 widget
    // gets min(264 / 12, 104 / 3) = 22 pixels per unit, and its origin lands at (28, 113).
    const double scale = std::min((width() - 2.0 * kMargin) / w, (height() - 2.0 * kMargin) / h);
    const QPointF offset((width() - w * scale) / 2, (height() + h * scale) / 2);
    const auto at = [&](int joint) {
        const CTrussTemplate::Point& p = m_Template->Joints()[joint];
        // Template y grows upwards and widget y downwards, hence the subtraction.
        return QPointF(offset.x() + p.x * scale, offset.y() - p.y * scale);
    };

    painter.setPen(QPen(Qt::black, 2));
    for (const auto& [a, b] : m_Template->Members())
        painter.drawLine(at(a), at(b));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    for (int j = 0; j < static_cast<int>(m_Template->Joints().size()); ++j)
        painter.drawEllipse(at(j), kJointRadius, kJointRadius);

    for (const CTrussTemplate::Support& s : m_Template->Supports()) {
        const QPointF p = at(s.joint);
        QPainterPath triangle;
        triangle.moveTo(p);
        triangle.lineTo(p + QPointF(-kSymbol, 1.6 * kSymbol));
        triangle.lineTo(p + QPointF(kSymbol, 1.6 * kSymbol));
        triangle.closeSubpath();
        // Set again for each support, because a roller leaves the brush white.
        painter.setBrush(QColor(200, 200, 200));
        painter.drawPath(triangle);
        if (s.kind == CTrussTemplate::ESupport::Roller) {
            painter.setBrush(Qt::white);
            for (double dx : {-kSymbol / 2, kSymbol / 2})
                painter.drawEllipse(p + QPointF(dx, 1.6 * kSymbol + 3), 3, 3);
        }
    }
    if (!m_Template->LoadValue())
        return;
    painter.setPen(QPen(QColor(200, 0, 0), 1.5));
    painter.setBrush(QColor(200, 0, 0));
    for (const CTrussTemplate::Load& l : m_Template->Loads()) {
        const QPointF p = at(l.joint);
        // Hanging below the joint, or pressing on it from above.
        const QPointF head = l.headOnJoint ? p : p + QPointF(0, kArrow);
        painter.drawLine(head - QPointF(0, kArrow), head);
        QPainterPath tip;
        tip.moveTo(head);
        // The tip opens upwards from the head, so both kinds of arrow point down.
        tip.lineTo(head + QPointF(-3.5, -7));
        tip.lineTo(head + QPointF(3.5, -7));
        tip.closeSubpath();
        painter.drawPath(tip);
    }
}
