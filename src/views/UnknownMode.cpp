/*
 * A left press is passed to the view's bad-mode report and a release raises a fatal message;
 * neither reads the mouse data.
 */
#include "views/UnknownMode.h"

#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "views/KestranaView.h"

void CUnknownMode::OnPress(const SMouse&) { m_view.BadModeCode(); }

void CUnknownMode::OnRelease(const SMouse&) {
    m_view.GetDocument()->UI().FatalMessage(
        QStringLiteral("Internal Error: Bad program mode passed to the left mouse button release handler.\n"));
}
