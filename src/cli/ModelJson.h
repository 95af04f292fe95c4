#pragma once

#include <QJsonObject>

class CKestranaDoc;

// The model and its results as JSON, numbers in the document's units. withSettings adds every field of the
// settings record.
QJsonObject ModelToJson(const CKestranaDoc& doc, bool withSettings);
