#pragma once

#include "reports/ReportAppendix.h"

#include <QString>
#include <memory>

class CKestranaDoc;

// Writes the printed report's pages to a PDF on US letter paper, landscape, without a window. The file
// appears whole or not at all; false with a message naming it when it cannot be written.
// Appended pages, when given, follow the report's own.
bool WritePdfReport(const CKestranaDoc& doc, const QString& path, QString* error,
                    std::unique_ptr<IReportAppendix> appendix = nullptr);
