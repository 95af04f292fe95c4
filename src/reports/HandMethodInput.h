#pragma once

#include "analysis/StaticsTruss.h"

class CKestranaDoc;

// The truss of a document as the hand methods read it, with the results of its last solution when they
// stand for it.
CStaticsTruss HandMethodTruss(const CKestranaDoc& doc);
