#pragma once

#include "analysis/SparseMatrix.h"

// The n-by-n identity: 1.0 on the diagonal, inserted in order with the threshold test.
class CIdentityMatrix : public CSparseMatrix {
public:
    explicit CIdentityMatrix(unsigned n, Layout eLayout = Layout::Band);
};
