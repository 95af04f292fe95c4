#pragma once

#include "platform/Archive.h"
#include "platform/DC.h"

#include <QImage>
#include <QPainter>
#include <memory>

// An image with a device context on it: MM_LOENGLISH at 100 dpi with both origins at (0, 0), so the
// logical point (x, y) is the pixel (x, -y).
class CImageCanvas {
public:
    explicit CImageCanvas(int width = 400, int height = 400)
        : m_image(width, height, QImage::Format_ARGB32), m_painter(std::make_unique<QPainter>()) {
        m_image.fill(Qt::white);
        Open();
    }
    ~CImageCanvas() { Close(); }

    CDC& DC() { return *m_pDC; }
    // The image as drawn so far.
    QImage Snapshot() {
        Close();
        QImage copy = m_image.copy();
        Open();
        return copy;
    }
    QColor PixelAt(int x, int y) { return Snapshot().pixelColor(x, -y); }
    // Fills the image with a pattern of many colours, so that not-xor drawing shows on every pixel.
    void FillPattern() {
        Close();
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                m_image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
        Open();
    }

private:
    void Open() {
        m_painter->begin(&m_image);
        m_pDC = std::make_unique<CDC>(m_painter.get());
        m_pDC->SetMapModeLoEnglish(100, 100);
    }
    void Close() {
        m_pDC.reset();
        m_painter->end();
    }

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<CDC> m_pDC;
};

// Writes an object's record through its own Serialize, without a class tag.
template <class T> QByteArray StoreRecord(T& object) {
    CArchive ar = CArchive::ForStoring();
    object.Serialize(ar);
    return ar.Buffer();
}

// Reads a record into object and returns the number of bytes left over.
template <class T> qsizetype LoadRecord(T& object, const QByteArray& bytes) {
    CArchive ar = CArchive::ForLoading(bytes);
    object.Serialize(ar);
    return ar.BytesLeft();
}
