#pragma once

#include <memory>
#include <vector>

class CStiffnessTerms;

// The sparse Cholesky factorization of CHOLMOD (SuiteSparse), supernodal or simplicial as its analysis
// chooses, with its fill-reducing order (AMD, and METIS where AMD leaves much fill), on one thread. The
// matrix is assembled straight into CHOLMOD's compressed columns: the lower triangle in the joints' own
// order, exact zeros dropped.
class CCholmodLlt {
public:
    CCholmodLlt();
    ~CCholmodLlt();
    CCholmodLlt(const CCholmodLlt&) = delete;
    CCholmodLlt& operator=(const CCholmodLlt&) = delete;

    // Assembles the terms and finds the order and the factor's structure. False when CHOLMOD ran out of
    // memory.
    bool Analyze(const CStiffnessTerms& terms);
    // From the analysis: the multiply-adds of the factorization and the factor's entries.
    double GetPredictedWork() const;
    double GetFactorEntries() const;
    // True when every pivot of the LDL^T factorization is at least dClearRatio times
    // the threshold, 2^-52 times the largest magnitude in the matrix.
    bool Factor(double dClearRatio);
    // The smallest pivot over the threshold, as far as the check went.
    double GetSmallestPivotRatio() const;
    // The solution for loads in the joints' own order; after a Factor that returned true.
    std::vector<double> Solve(const std::vector<double>& loads) const;

    // CHOLMOD's parallel loops ask for a fixed number of threads, which the OpenMP runtime grants whatever
    // OMP_NUM_THREADS says; allowing no active parallel level keeps them on the calling thread, and a
    // threaded BLAS is held to one thread too.
    static void KeepToOneThread();

private:
    struct CState;
    std::unique_ptr<CState> m_pState;
};
