#pragma once

class CJsonWriter;
class CKestranaDoc;

// The model and its results as one JSON object, numbers in the document's units. withSettings adds every
// field of the settings record. Keys come in alphabetical order within each object.
void WriteModelJson(CJsonWriter& json, const CKestranaDoc& doc, bool withSettings);
