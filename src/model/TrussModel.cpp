/*
 * Sets up a model whose answer sheet is a section of the extension block, and empties it again.
 */
#include "model/TrussModel.h"

#include "model/EditLabel.h"
#include "model/FixedSupport.h"
#include "model/Force.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "model/RollerSupport.h"

CTrussModel::CTrussModel() : m_lfLabelFont(CLogFont::FromPointSize(12, QStringLiteral("Arial"))) {
    m_Extensions.Register(m_Answers);
}

CTrussModel::~CTrussModel() {
    DeleteAllElements();
}

void CTrussModel::DeleteAllElements() {
    // The draw list holds bare pointers, so it is emptied before the lists that own those
    // elements.
    m_DrawList.clear();
    m_LabelList.clear();
    m_ReactionList.clear();
    m_MemberList.clear();
    m_ForceList.clear();
    m_RollerList.clear();
    m_HingeList.clear();
    m_JointList.clear();
    m_Extensions.Clear();
}
