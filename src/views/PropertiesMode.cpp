/*
 * On release the joint highlight is erased before the element under the pointer goes to
 * EditProperties.
 */
#include "views/PropertiesMode.h"

#include "views/KestranaView.h"

void CPropertiesMode::OnRelease(const SMouse& m) {
    m_view.EraseJointHighlight();
    m_view.EditProperties(m_view.ElementAt(m.point));
}

void CPropertiesMode::OnHover(const SMouse& m) { m_view.MarkJointUnder(m.point); }
