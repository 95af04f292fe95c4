/*
 * Builds the identity by sizing the matrix, then inserting its diagonal ones.
 */
#include "analysis/IdentityMatrix.h"

CIdentityMatrix::CIdentityMatrix(unsigned n, Layout eLayout) : CSparseMatrix(eLayout) {
    Reset(n, n, static_cast<int>(n));
    for (unsigned k = 1; k <= n; ++k)
        Insert(k, k, 1.0, false);
}
