/*
 * Builds the dialog from resource strings: a read-only browser with the guide's HTML above a Close
 * button.
 */
#include "app/QuickGuide.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

CQuickGuide::CQuickGuide(QWidget* parent) : QDialog(parent) {
    setObjectName(ResourceName(IDD_QUICK_GUIDE));
    setWindowTitle(StringTable::Load(IDS_QUICK_GUIDE_CAPTION));
    auto* text = new QTextBrowser(this);
    text->setObjectName(ResourceName(IDC_QUICK_GUIDE_TEXT));
    text->setHtml(StringTable::Load(IDS_QUICK_GUIDE_TEXT));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in Qt, so the button box reports it through rejected(); accepted()
    // would not fire for it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(560, 620);
}
