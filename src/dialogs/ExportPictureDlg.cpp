/*
 * Collects the layout of an exported picture in m_Layout, which the caller fills beforehand and
 * reads after the dialog is accepted. Format and size are two independent choices, and each size
 * choice enables its own control: the page list or the percentage. The scale is a factor in
 * m_Layout but a percentage on screen, converted in LoadFields and back in SaveFields.
 */
#include "dialogs/ExportPictureDlg.h"

#include "dialogs/DataExchange.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

template <class Button> Button* MakeButton(unsigned id, const char* text, QWidget* parent) {
    auto* button = new Button(QString::fromLatin1(text), parent);
    button->setObjectName(ResourceName(id));
    return button;
}

// The pages a picture is fitted to, in the order of the list.
constexpr QPageSize::PageSizeId kPages[] = {QPageSize::Letter, QPageSize::A4};

} // namespace

CExportPictureDlg::CExportPictureDlg(QWidget* parent)
    : CFieldDlg(IDD_EXPORT_PICTURE, QStringLiteral("Export Picture"), parent) {
    m_pSvg =
        MakeButton<QRadioButton>(IDC_PICTURE_SVG, "&SVG picture, one element per member and joint", this);
    m_pPdf = MakeButton<QRadioButton>(IDC_PICTURE_PDF, "P&DF document", this);
    // All four radio buttons share one parent, and Qt would let only one of them be checked. The
    // two groups keep format and size apart, so choosing PDF does not undo the choice of size.
    auto* format = new QButtonGroup(this);
    format->addButton(m_pSvg);
    format->addButton(m_pPdf);

    m_pFit = MakeButton<QRadioButton>(IDC_PICTURE_FIT, "&Fitted to a page:", this);
    m_pPage = new QComboBox(this);
    m_pPage->setObjectName(ResourceName(IDC_PICTURE_PAGE));
    for (const QPageSize::PageSizeId page : kPages)
        m_pPage->addItem(QPageSize::name(page));
    m_pScaled = MakeButton<QRadioButton>(IDC_PICTURE_SCALED, "&At", this);
    m_pPercent = MakeEdit(IDC_PICTURE_PERCENT);
    auto* size = new QButtonGroup(this);
    size->addButton(m_pFit);
    size->addButton(m_pScaled);
    connect(m_pFit, &QRadioButton::toggled, m_pPage, &QComboBox::setEnabled);
    connect(m_pScaled, &QRadioButton::toggled, m_pPercent, &QLineEdit::setEnabled);

    m_pLabelAll = MakeButton<QCheckBox>(IDC_PICTURE_LABEL_ALL, "&Name every joint", this);

    auto* fit = new QHBoxLayout;
    fit->addWidget(m_pFit);
    fit->addWidget(m_pPage);
    fit->addStretch(1);
    auto* scaled = new QHBoxLayout;
    scaled->addWidget(m_pScaled);
    scaled->addWidget(m_pPercent);
    scaled->addWidget(new QLabel(QStringLiteral("percent of the drawing's size"), this));
    scaled->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pSvg);
    layout->addWidget(m_pPdf);
    layout->addSpacing(8);
    layout->addLayout(fit);
    layout->addLayout(scaled);
    layout->addSpacing(8);
    layout->addWidget(m_pLabelAll);
    layout->addWidget(MakeButtons(QStringLiteral("Export...")));
}

void CExportPictureDlg::LoadFields() {
    m_pSvg->setChecked(m_Layout.eFormat == PictureLayout::EFormat::Svg);
    m_pPdf->setChecked(m_Layout.eFormat == PictureLayout::EFormat::Pdf);
    m_pFit->setChecked(m_Layout.bFitToPage);
    m_pScaled->setChecked(!m_Layout.bFitToPage);
    // The index has to agree with kPages, where A4 is at 1. Another page size that is not in the
    // list shows as Letter.
    m_pPage->setCurrentIndex(m_Layout.ePage == QPageSize::A4 ? 1 : 0);
    // Set here too, since the toggled connections stay silent when a button's state does not
    // change.
    m_pPage->setEnabled(m_Layout.bFitToPage);
    // A factor of 1.5 is shown as 150.
    m_pPercent->setText(DataExchange::FormatDouble(m_Layout.dScale * 100.0));
    m_pPercent->setEnabled(!m_Layout.bFitToPage);
    m_pLabelAll->setChecked(m_Layout.bLabelAllJoints);
}

std::optional<CFieldDlg::Refusal> CExportPictureDlg::SaveFields() {
    if (m_pScaled->isChecked()) {
        double percent = m_Layout.dScale * 100.0;
        // The only field that can be refused, so it is checked before m_Layout is touched. When
        // the picture is fitted to a page the percentage is ignored and the old scale kept.
        if (auto refusal = SaveNumber(m_pPercent, kMinPercent, kMaxPercent, percent))
            return refusal;
        // An entry of 250 is stored as 2.5.
        m_Layout.dScale = percent / 100.0;
    }
    m_Layout.bFitToPage = m_pFit->isChecked();
    // A combo box with no selection reports -1, which max turns into the first page instead of an
    // index before the array.
    m_Layout.ePage = kPages[std::max(0, m_pPage->currentIndex())];
    m_Layout.eFormat = m_pPdf->isChecked() ? PictureLayout::EFormat::Pdf : PictureLayout::EFormat::Svg;
    m_Layout.bLabelAllJoints = m_pLabelAll->isChecked();
    return std::nullopt;
}
