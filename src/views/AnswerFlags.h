#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CDC;
class CKestranaDoc;

// The joints whose equilibrium failed with the student's last checked numbers, as the drawing marks them: a
// red ring round the joint and the sums that are off beside it. They stand until the truss changes.
class CAnswerFlags {
public:
    struct Flag {
        QString joint;
        QStringList lines;
    };

    void Set(std::vector<Flag> flags) { m_flags = std::move(flags); }
    void Clear() { m_flags.clear(); }
    bool IsEmpty() const { return m_flags.empty(); }
    const std::vector<Flag>& Flags() const { return m_flags; }

    void Draw(CDC& dc, const CKestranaDoc& doc) const;

private:
    std::vector<Flag> m_flags;
};
