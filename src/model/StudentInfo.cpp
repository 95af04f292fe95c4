/*
 * Holds the solver's details and derives the identifier's text from its three numbers. SetIdParts
 * leaves the text as it was; GetIdString, BuildIdString and storing bring it up to date.
 */
#include "model/StudentInfo.h"

#include "model/ArchiveFields.h"

CStudentInfo::CStudentInfo()
    : m_strCourse(QStringLiteral("ZELK 2003 Statics")), m_strName(QStringLiteral("Your Name Here")) {
    BuildIdString();
}

void CStudentInfo::GetIdParts(int& part1, int& part2, int& part3) const {
    part1 = m_nIdPart1;
    part2 = m_nIdPart2;
    part3 = m_nIdPart3;
}

void CStudentInfo::SetIdParts(int part1, int part2, int part3) {
    m_nIdPart1 = part1;
    m_nIdPart2 = part2;
    m_nIdPart3 = part3;
}

QString CStudentInfo::GetIdString() {
    BuildIdString();
    return m_strId;
}

void CStudentInfo::BuildIdString() {
    // Parts are not padded with zeros: 12, 5 and 30 give "12-5-30".
    m_strId = QString::number(m_nIdPart1) + QLatin1Char('-') + QString::number(m_nIdPart2) +
              QLatin1Char('-') + QString::number(m_nIdPart3);
}

void CStudentInfo::Serialize(CArchive& ar) {
    // The text form is always rebuilt from the parts before anyone reads it, the file included.
    if (ar.IsStoring())
        BuildIdString();
    // The order of these calls is the file layout. On loading, the text is taken as read until the
    // next rebuild.
    SerializeField(ar, m_strId);
    SerializeField(ar, m_nIdPart1);
    SerializeField(ar, m_nIdPart2);
    SerializeField(ar, m_nIdPart3);
    SerializeField(ar, m_strName);
    SerializeField(ar, m_strCourse);
    SerializeField(ar, m_strProblem);
}
