#pragma once

#include "model/AnswerSheet.h"

#include <QDialog>
#include <optional>

class CAnswerCheck;
class CKestranaDoc;
class CKestranaView;
class QLabel;
class QPushButton;
class QTableWidget;

// "Check My Answers": a row for every member and every reaction component, where the student types the value
// worked out by hand and picks T or C for a member. Nothing of the solution shows until Check; then every
// entry is marked with a colour and its word, the joints that do not balance with the student's numbers are
// flagged here and in the drawing, and Hint gives, one press at a time, the joint, the member, the value.
class CCheckAnswersDlg : public QDialog {
    Q_OBJECT
public:
    CCheckAnswersDlg(CKestranaDoc& doc, CKestranaView* view, QWidget* parent);
    ~CCheckAnswersDlg() override;

    // The table's columns.
    enum EColumn { ITEM, VALUE, SENSE, MARK };

    void Check();
    void ShowHint();

private:
    void AddRows();
    std::vector<AnswerEntry> Entries() const;
    // The first row whose value is not a force; -1 when every value reads.
    int UnreadableRow() const;
    void ShowMarks();
    void ClearMark(int row);

    CKestranaDoc& m_doc;
    CKestranaView* m_pView;
    QTableWidget* m_pTable;
    QPushButton* m_pHint;
    QLabel* m_pFeedback;
    QLabel* m_pHintText;
    std::unique_ptr<CAnswerCheck> m_pCheck;
    int m_nHintLevel = 0;
};
