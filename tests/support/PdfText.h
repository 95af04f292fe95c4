#pragma once

#include <QString>

// A PDF read back with poppler's tools: the text of every page in the order it was drawn (pdftotext -raw),
// and the number of pages (pdfinfo). Empty text and -1 when a tool is missing or fails.
QString PdfText(const QString& path);
int PdfPageCount(const QString& path);
