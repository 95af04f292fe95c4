// The property dialogs of the elements, opened from the properties mode and the context menus.
#include "views/ElementCommands.h"
#include "views/KestranaView.h"

void CKestranaView::EditProperties(CElement* element) { CElementCommands(*this).EditProperties(element); }
