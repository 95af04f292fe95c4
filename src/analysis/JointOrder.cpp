#include "analysis/JointOrder.h"

#include <algorithm>
#include <numeric>

namespace {

// The joint graph in compressed rows, zero-based.
struct CGraph {
    std::vector<unsigned> start;
    std::vector<unsigned> next;

    unsigned Degree(unsigned j) const { return start[j + 1] - start[j]; }
};

CGraph MakeGraph(unsigned n, const CJointOrder::MemberJoints& members) {
    CGraph g;
    g.start.assign(n + 1, 0);
    for (const auto& [a, b] : members) {
        ++g.start[a];
        ++g.start[b];
    }
    std::partial_sum(g.start.begin(), g.start.end(), g.start.begin());
    std::vector<unsigned> fill(g.start.begin(), g.start.end() - 1);
    g.next.resize(2 * members.size());
    for (const auto& [a, b] : members) {
        g.next[fill[a - 1]++] = b - 1;
        g.next[fill[b - 1]++] = a - 1;
    }
    return g;
}

// Breadth-first levels from root: the joints of its component in level order, where the last level begins,
// and how many levels follow the root's. stamp[j] == search marks the joints this search has reached.
struct CLevels {
    std::vector<unsigned> order;
    std::size_t lastLevel = 0;
    unsigned depth = 0;
};

CLevels Levels(const CGraph& g, unsigned root, std::vector<unsigned>& stamp, unsigned search) {
    CLevels levels;
    levels.order.push_back(root);
    stamp[root] = search;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = levels.order.size();
        for (std::size_t i = begin; i < end; ++i) {
            const unsigned j = levels.order[i];
            for (unsigned k = g.start[j]; k < g.start[j + 1]; ++k) {
                if (stamp[g.next[k]] != search) {
                    stamp[g.next[k]] = search;
                    levels.order.push_back(g.next[k]);
                }
            }
        }
        if (levels.order.size() == end) {
            levels.lastLevel = begin;
            return levels;
        }
        begin = end;
        ++levels.depth;
    }
}

// A joint far from every other of its component (George and Liu): from the root, go to a joint of least
// degree in the last level as long as that makes the level structure deeper.
unsigned PseudoPeripheral(const CGraph& g, unsigned root, std::vector<unsigned>& stamp, unsigned& search) {
    CLevels levels = Levels(g, root, stamp, ++search);
    while (true) {
        const auto last = levels.order.begin() + static_cast<std::ptrdiff_t>(levels.lastLevel);
        const unsigned candidate = *std::min_element(
            last, levels.order.end(), [&g](unsigned a, unsigned b) { return g.Degree(a) < g.Degree(b); });
        CLevels further = Levels(g, candidate, stamp, ++search);
        if (further.depth <= levels.depth)
            return root;
        root = candidate;
        levels = std::move(further);
    }
}

// Cuthill-McKee from each component's pseudo-peripheral joint, neighbours by increasing degree, reversed.
std::vector<unsigned> ReverseCuthillMcKee(const CGraph& g, unsigned n) {
    std::vector<unsigned> order;
    order.reserve(n);
    std::vector<unsigned> stamp(n, 0);
    unsigned search = 0;
    std::vector<bool> placed(n, false);
    std::vector<unsigned> neighbours;
    for (unsigned first = 0; first < n; ++first) {
        if (placed[first])
            continue;
        const unsigned root = PseudoPeripheral(g, first, stamp, search);
        std::size_t head = order.size();
        order.push_back(root);
        placed[root] = true;
        for (; head < order.size(); ++head) {
            const unsigned j = order[head];
            neighbours.clear();
            for (unsigned k = g.start[j]; k < g.start[j + 1]; ++k) {
                if (!placed[g.next[k]]) {
                    placed[g.next[k]] = true;
                    neighbours.push_back(g.next[k]);
                }
            }
            std::stable_sort(neighbours.begin(), neighbours.end(),
                             [&g](unsigned a, unsigned b) { return g.Degree(a) < g.Degree(b); });
            order.insert(order.end(), neighbours.begin(), neighbours.end());
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// No order has a band below half the largest number of members at a joint: a joint's neighbours need
// positions of their own, at most band of them on either side.
unsigned LeastPossibleBand(unsigned n, const CJointOrder::MemberJoints& members) {
    std::vector<unsigned> degree(n + 1, 0);
    for (const auto& [a, b] : members) {
        ++degree[a];
        ++degree[b];
    }
    return (*std::max_element(degree.begin(), degree.end()) + 1) / 2;
}

template <class F> unsigned Band(const CJointOrder::MemberJoints& members, F position) {
    unsigned band = 0;
    for (const auto& [a, b] : members) {
        const unsigned pa = position(a);
        const unsigned pb = position(b);
        band = std::max(band, pa > pb ? pa - pb : pb - pa);
    }
    return band;
}

} // namespace

CJointOrder::CJointOrder(unsigned nJoints, const MemberJoints& members, EChoice choice) {
    m_nListBand = Band(members, [](unsigned j) { return j; });
    m_nBand = m_nListBand;
    if (choice == EChoice::ListOrder ||
        (choice == EChoice::Automatic && 2 * LeastPossibleBand(nJoints, members) >= m_nListBand))
        return;
    const std::vector<unsigned> order = ReverseCuthillMcKee(MakeGraph(nJoints, members), nJoints);
    std::vector<unsigned> position(nJoints);
    for (unsigned k = 0; k < nJoints; ++k)
        position[order[k]] = k + 1;
    const unsigned band = Band(members, [&position](unsigned j) { return position[j - 1]; });
    if (choice == EChoice::Automatic && 2 * band >= m_nListBand)
        return;
    m_Position = std::move(position);
    m_nBand = band;
}

CSparseMatrix CJointOrder::Permuted(const CSparseMatrix& column, bool toMatrix) const {
    if (!IsReordered())
        return column;
    const unsigned rows = column.GetRowCount();
    CSparseMatrix result(column.GetLayout());
    result.Reset(rows, 1, static_cast<int>(column.GetEntryCount()));
    for (unsigned joint = 1; 2 * joint <= rows; ++joint) {
        const unsigned position = (*this)(joint);
        const unsigned from = toMatrix ? joint : position;
        const unsigned to = toMatrix ? position : joint;
        for (unsigned axis = 0; axis < 2; ++axis) {
            const double value = column.GetAt(2 * from - 1 + axis, 1);
            if (value != 0.0)
                result.Insert(2 * to - 1 + axis, 1, value, true);
        }
    }
    return result;
}

CSparseMatrix CJointOrder::ToMatrixOrder(const CSparseMatrix& column) const { return Permuted(column, true); }
CSparseMatrix CJointOrder::ToListOrder(const CSparseMatrix& column) const { return Permuted(column, false); }
