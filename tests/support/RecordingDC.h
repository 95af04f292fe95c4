#pragma once

#include "platform/DC.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <vector>

// The device a recording context draws on: a letter page in landscape in a PDF kept in memory, at the
// writer's 1200 dots per inch.
struct CPdfTarget {
    CPdfTarget();
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    QPainter painter;
};

// A printer context in the view's mapping (MM_LOENGLISH at the device's resolution) that records every
// text output with its position, font and colour.
class CRecordingDC : private CPdfTarget, public CDC {
public:
    struct Text {
        QString text;
        CPoint at;
        CLogFont font;
        QColor color;
    };

    CRecordingDC();
    void TextOut(CPoint p, const QString& text) override;

    // What was written since the last call, and forgets it.
    std::vector<Text> TakeTexts();
    const std::vector<Text>& Texts() const { return m_texts; }
    QStringList Strings() const;
    // The first text equal to s, or null.
    const Text* Find(const QString& s) const;

private:
    std::vector<Text> m_texts;
};
