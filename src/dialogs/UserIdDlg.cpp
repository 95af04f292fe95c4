/*
 * Shows a form for a name, a three-part number, a course and a problem, and moves the values
 * between the edits and the public members. LoadFields copies the members into the edits;
 * SaveFields checks the edits and copies them back, stopping at the first refusal. The caller
 * therefore works with the members alone and never touches the edits.
 */
#include "dialogs/UserIdDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CUserIdDlg::CUserIdDlg(QWidget* parent) : CFieldDlg(IDD_USER_ID, QStringLiteral("User Name and ID"), parent) {
    // The numbers passed here are widths in characters, not input limits; those are set in
    // LoadFields and SaveFields.
    m_pName = MakeEdit(IDC_USER_NAME, 30);
    m_pIdPart1 = MakeEdit(IDC_USER_ID1, 4);
    m_pIdPart2 = MakeEdit(IDC_USER_ID2, 3);
    m_pIdPart3 = MakeEdit(IDC_USER_ID3, 5);
    m_pCourse = MakeEdit(IDC_COURSE_ID, 30);
    m_pProblem = MakeEdit(IDC_PROBLEM_ID, 30);

    // The identifier in the 3-2-4 pattern of its default "123-45-6789".
    auto* id = new QHBoxLayout;
    id->addWidget(m_pIdPart1);
    id->addWidget(new QLabel(QStringLiteral("  -"), this));
    id->addWidget(m_pIdPart2);
    id->addWidget(new QLabel(QStringLiteral("  -"), this));
    id->addWidget(m_pIdPart3);
    id->addStretch(1);

    auto* grid = new QGridLayout;
    // Adds a labelled row. With a layout given, the edit already sits inside it, so the layout
    // fills the cell and the edit only serves as the label's buddy.
    const auto row = [&](int r, const char* label, QWidget* edit, QLayout* layout) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        text->setBuddy(edit);
        grid->addWidget(text, r, 0);
        if (layout)
            grid->addLayout(layout, r, 1);
        else
            grid->addWidget(edit, r, 1);
    };
    row(0, "User Name:", m_pName, nullptr);
    row(1, "User ID:", m_pIdPart1, id);
    row(2, "Course ID:", m_pCourse, nullptr);
    row(3, "Problem ID:", m_pProblem, nullptr);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeButtons(QStringLiteral("Solve")));
}

// Measures the width in zeros of the edit's own font, so it follows the font size. Counts below 10
// give a fixed width with 12 pixels added; the longer text fields may grow with the dialog.
QLineEdit* CUserIdDlg::MakeEdit(unsigned id, int minimumChars) {
    QLineEdit* edit = CFieldDlg::MakeEdit(id);
    const int width = edit->fontMetrics().horizontalAdvance(QString(minimumChars, QLatin1Char('0')));
    if (minimumChars < 10)
        edit->setFixedWidth(width + 12);
    else
        edit->setMinimumWidth(width);
    return edit;
}

void CUserIdDlg::LoadFields() {
    m_pName->setText(m_strName);
    // Plain numbers without padding: a part of 7 shows as "7", not "007".
    m_pIdPart1->setText(QString::number(m_nIdPart1));
    m_pIdPart2->setText(QString::number(m_nIdPart2));
    m_pIdPart3->setText(QString::number(m_nIdPart3));
    m_pCourse->setText(m_strCourse);
    m_pProblem->setText(m_strProblem);
    for (QLineEdit* edit : {m_pName, m_pCourse, m_pProblem})
        DataExchange::LimitText(edit, kMaxChars);
}

// A refusal carries the message and the edit it concerns. The number parts are checked before the
// texts, so a bad number is reported ahead of a name that is too long.
std::optional<CUserIdDlg::Refusal> CUserIdDlg::SaveFields() {
    struct IntegerField {
        QLineEdit* edit;
        int maximum;
        int* value;
    };
    // The maxima are the largest numbers of three, two and four digits.
    for (const IntegerField& f : {IntegerField{m_pIdPart1, 999, &m_nIdPart1}, IntegerField{m_pIdPart2, 99, &m_nIdPart2},
                                  IntegerField{m_pIdPart3, 9999, &m_nIdPart3}}) {
        if (auto message = DataExchange::CheckInteger(f.edit->text(), 0, f.maximum, *f.value))
            return Refusal{*message, f.edit};
    }
    struct TextField {
        QLineEdit* edit;
        QString* value;
    };
    // Texts checked before a refused one have already been stored, so the members are complete
    // only when nothing is refused.
    for (const TextField& f :
         {TextField{m_pName, &m_strName}, TextField{m_pProblem, &m_strProblem}, TextField{m_pCourse, &m_strCourse}}) {
        if (auto message = DataExchange::CheckMaxChars(f.edit->text(), kMaxChars))
            return Refusal{*message, f.edit};
        *f.value = f.edit->text();
    }
    return std::nullopt;
}
