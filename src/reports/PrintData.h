#pragma once

#include <cstddef>
#include <cstdint>

// What a printable chunk of the report prints.
enum EPrintCode : int32_t {
    PRINT_MEMBERS = 1000,
    PRINT_REACTIONS = 2000,
    PRINT_FORCES = 3000,
    PRINT_JOINTS = 4000,
    PRINT_ANSWERS = 5000,
    PRINT_CONTINUE = 6000,
    PRINT_SOLUTION_TITLE = 7000,
};

// One chunk of the printed report: a run of rows of one table in one column, the continuation line at a
// column's end, or the solution title. Positions are logical units of the printer context.
struct CPrintData {
    static constexpr size_t npos = static_cast<size_t>(-1);

    int32_t m_nCode = 0;
    int32_t m_nPage = 1;   // 1-based
    int32_t m_nColumn = 0; // 0-based
    // Rows from m_nFirst up to, not including, m_nLast in the table's element list; npos: to its end.
    size_t m_nFirst = npos;
    size_t m_nLast = npos;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    // The first chunk of a table prints its title (and the member table its column headings).
    bool m_bTitle = false;
};
