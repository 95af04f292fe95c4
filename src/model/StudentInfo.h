#pragma once

#include "platform/Object.h"

#include <QString>
#include <cstdint>

class CArchive;

// Who solved which problem for which course: shown before every Solve, printed in the report header and
// saved with the truss. The identifier is kept as three numbers; its text form is rebuilt from them.
class CStudentInfo : public CObject {
public:
    CStudentInfo();

    // Id text, the three parts, name, course, problem; no class tag precedes the record.
    void Serialize(CArchive& ar) override;

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetCourse() const { return m_strCourse; }
    void SetCourse(const QString& course) { m_strCourse = course; }
    const QString& GetProblem() const { return m_strProblem; }
    void SetProblem(const QString& problem) { m_strProblem = problem; }

    void GetIdParts(int& part1, int& part2, int& part3) const;
    void SetIdParts(int part1, int part2, int part3);
    // "part1-part2-part3" in plain decimal, rebuilt from the parts: 7, 0, -1 give "7-0--1".
    QString GetIdString();
    void BuildIdString();

private:
    QString m_strProblem;
    QString m_strCourse;
    QString m_strName;
    int32_t m_nIdPart3 = 6789;
    int32_t m_nIdPart2 = 45;
    int32_t m_nIdPart1 = 123;
    QString m_strId;
};
