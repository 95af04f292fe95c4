// The property dialogs of the elements, opened from the properties mode and the context menus.
#include "views/KestranaView.h"

void CKestranaView::EditProperties(CElement* element) {
    if (element == nullptr)
        return;
}
