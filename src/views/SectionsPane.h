#pragma once

#include "analysis/SectionWork.h"
#include "analysis/StaticsTruss.h"
#include "platform/Point.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class CKestranaDoc;
class CKestranaView;
class CSectionOverlay;
class QPushButton;
class QTextBrowser;

// The method of sections beside the drawing: the student drags a cut across the truss, the pane shows the
// working of the side kept and the drawing its free body. Other Side keeps the other side instead. It reads
// the model and never changes it.
class CSectionsPane : public QWidget {
    Q_OBJECT
public:
    CSectionsPane(CKestranaDoc& doc, CKestranaView& view, QWidget* parent = nullptr);
    ~CSectionsPane() override;

    // Reads the document's truss afresh and waits for a cut.
    void Start();
    // The cut line in logical units as it is drawn (done false) and when it is let go (done true); an empty
    // line takes the cut back.
    void OnCut(const std::vector<CPoint>& line, bool done);
    void OnOtherSide();
    // The results the section was worked from no longer stand for the model: the pane says so and the
    // drawing goes back to itself.
    void CheckStillValid();
    // The drawing shows nothing of the section while the pane is hidden.
    void Detach();
    const CSectionWork* Work() const { return m_Work ? &*m_Work : nullptr; }
    const CStaticsTruss& Truss() const { return m_Truss; }
    QString Text() const;

private:
    void Rework(int side);
    void Show(const QStringList& lines);
    void OnExport();

    CKestranaDoc& m_doc;
    QPointer<CKestranaView> m_pView;
    CStaticsTruss m_Truss;
    std::optional<CSectionCut> m_Cut;
    std::vector<CPoint> m_Line;
    std::optional<CSectionWork> m_Work;
    std::unique_ptr<CSectionOverlay> m_pOverlay;

    QTextBrowser* m_pText = nullptr;
    QPushButton* m_pOtherSide = nullptr;
    QPushButton* m_pExport = nullptr;
};
