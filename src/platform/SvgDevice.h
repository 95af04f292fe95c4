#pragma once

#include "platform/DrawingGroups.h"

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

class QPaintEngine;

// A paint device that writes what a QPainter draws on it as an SVG document: paths and polygons as
// <path> elements with their fill, stroke and dashes, text as <text> in its font, each group drawn
// between BeginGroup and EndGroup as one <g> with its id. Images, gradients and clipping are not written.
// Units: one device pixel is one SVG user unit, at the given resolution in dots per inch.
class CSvgDevice : public QPaintDevice, public IDrawingGroups {
public:
    CSvgDevice(QSize size, int dotsPerInch, const QString& title);
    ~CSvgDevice() override;
    CSvgDevice(const CSvgDevice&) = delete;
    CSvgDevice& operator=(const CSvgDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    void BeginGroup(const QString& id, const QString& kind) override;
    void EndGroup() override;
    // The whole document, UTF-8; complete once the painter has ended.
    QByteArray Document() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class CEngine;
    QSize m_size;
    int m_nDotsPerInch;
    QString m_strTitle;
    std::unique_ptr<CEngine> m_pEngine;
};
