/*
 * Provides a printer context that draws into an in-memory PDF and keeps a list of the texts
 * written, which tests read, search or take away.
 */
#include "support/RecordingDC.h"

#include "reports/PrintReport.h"

#include <QPageSize>
#include <utility>

// The page size and layout are set before the painter begins, because beginning starts the first
// page.
CPdfTarget::CPdfTarget() {
    buffer.open(QIODevice::WriteOnly);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    CPrintReport::SetPageLayout(writer);
    painter.begin(&writer);
}

// The PDF target is the first base class, so its painter is already active when the device context
// receives it.
CRecordingDC::CRecordingDC() : CDC(&painter, true) {
    SetMapModeLoEnglish(writer.logicalDpiX(), writer.logicalDpiY());
}

void CRecordingDC::TextOut(CPoint p, const QString& text) {
    m_texts.push_back({text, p, GetFont(), GetTextColor()});
    CDC::TextOut(p, text);
}

std::vector<CRecordingDC::Text> CRecordingDC::TakeTexts() {
    return std::exchange(m_texts, {});
}

QStringList CRecordingDC::Strings() const {
    QStringList strings;
    for (const Text& t : m_texts)
        strings.append(t.text);
    return strings;
}

// The pointer refers into the recorded list, so it holds only until the next text is written or
// the list is taken.
const CRecordingDC::Text* CRecordingDC::Find(const QString& s) const {
    for (const Text& t : m_texts) {
        if (t.text == s)
            return &t;
    }
    return nullptr;
}
