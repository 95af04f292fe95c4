/*
 * Shows a table whose rows can put off making their texts until something reads them. Appended
 * elements start as rows without texts; the first read goes through Made, which builds the texts,
 * pads them to the column count and hands them to the callback that the list sets in its
 * constructor. That callback measures the texts into m_widths and queues ApplyWidths for after the
 * paint. Texts that arrive ready-made are measured at once instead. Columns go in before rows,
 * since a row is padded to the columns that exist at that moment.
 */
#include "views/ListCtrl.h"

#include "res/StringTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

int CListCtrlModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CListCtrlModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant CListCtrlModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Reading the text may make the row. For a column past the row's texts, value gives an empty
    // string rather than failing.
    if (role == Qt::DisplayRole)
        return At(index.row()).texts.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments[index.column()] | Qt::AlignVCenter);
    return {};
}

CListCtrlModel::Row& CListCtrlModel::Made(int row) const {
    Row& r = m_rows[row];
    if (!r.bMade) {
        // The element pointer is followed here, so it must still be valid when an unmade row is
        // first read, and SetRowTexts must have been called by then.
        r.texts = m_texts(*r.data, r.bWithUnits);
        // If the function returns 2 texts for 4 columns, 2 empty ones are added, so that SetText
        // can index each column.
        while (r.texts.size() < m_headers.size())
            r.texts.append(QString());
        // Set before the callback runs, so that reading this row from the callback would not make
        // it a second time.
        r.bMade = true;
        if (m_made)
            m_made(r.texts);
    }
    return r;
}

const CListCtrlModel::Row& CListCtrlModel::At(int row) const {
    return Made(row);
}

QVariant CListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments[section] | Qt::AlignVCenter);
    return {};
}

void CListCtrlModel::AddColumn(const QString& header, Qt::Alignment alignment) {
    const int column = static_cast<int>(m_headers.size());
    // Headers and alignments grow together between the two notifications, because both are indexed
    // by the same column number.
    beginInsertColumns({}, column, column);
    m_headers.append(header);
    m_alignments.push_back(alignment);
    endInsertColumns();
}

void CListCtrlModel::AppendRows(std::vector<Row> rows) {
    if (rows.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    // The last index is inclusive: 3 rows appended to 5 are announced as 5 to 7. An empty vector
    // would put the last row before the first, hence the early return.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (Row& row : rows) {
        while (row.texts.size() < m_headers.size())
            row.texts.append(QString());
        m_rows.push_back(std::move(row));
    }
    endInsertRows();
}

void CListCtrlModel::AppendElements(const std::vector<CElement*>& elements) {
    if (elements.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(elements.size()) - 1);
    m_rows.reserve(m_rows.size() + elements.size());
    // The first false leaves the row unmade, so no text is built here however long the list is.
    for (CElement* e : elements)
        m_rows.push_back({e, {}, false, false});
    endInsertRows();
}

void CListCtrlModel::RemakeRows(const std::vector<CElement*>& elements, bool withUnits) {
    // Only rows that exist are replaced: 10 elements for 8 rows use the first 8, and 5 elements
    // leave the last 3 rows as they were.
    const size_t count = std::min(elements.size(), m_rows.size());
    if (count == 0)
        return;
    for (size_t i = 0; i < count; ++i)
        m_rows[i] = {elements[i], {}, false, withUnits};
    // The old texts are already gone; this signal makes the view ask again, and that makes the
    // texts of the rows it shows.
    emit dataChanged(index(0, 0), index(static_cast<int>(count) - 1, columnCount() - 1), {Qt::DisplayRole});
}

void CListCtrlModel::RemoveRow(int row) {
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void CListCtrlModel::RemoveAll() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// Made comes first so that a later first read cannot replace the new text with one built from the
// element. The column is indexed unchecked, so it must have existed when the row was padded. An
// unchanged text sends no signal.
void CListCtrlModel::SetText(int row, int column, const QString& text) {
    QString& cell = Made(row).texts[column];
    if (cell == text)
        return;
    cell = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

// Compares the pointers alone, so a search makes no texts and follows no element. The first match
// wins, and a null argument finds the first row without an element.
int CListCtrlModel::Find(const CElement* data) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].data == data)
            return static_cast<int>(i);
    }
    return -1;
}

CListCtrl::CListCtrl(unsigned id, QWidget* parent) : QTableView(parent), m_pModel(new CListCtrlModel(this)) {
    setObjectName(ResourceName(id));
    setModel(m_pModel);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    // Fixed heights keep the row layout independent of the contents, so the rows need not make
    // their texts to be placed.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Rows make their texts while the view paints or measures them: the columns widen once that is done.
    m_pModel->SetRowMade([this](const QStringList& texts) {
        bool wider = false;
        // FitText stands before the "or", so each column is measured even after an earlier one has
        // widened.
        for (int column = 0; column < texts.size(); ++column)
            wider = FitText(column, texts[column]) || wider;
        // A paint may make many rows in a row; the flag lets only the first widening queue a call,
        // and ApplyWidths clears it.
        if (wider && !m_bWidthsPending) {
            m_bWidthsPending = true;
            QMetaObject::invokeMethod(this, &CListCtrl::ApplyWidths, Qt::QueuedConnection);
        }
    });
}

void CListCtrl::InsertColumn(const QString& header, int width, Qt::Alignment alignment) {
    // The model gets the column first, because the header can give a size hint and take a width
    // only for a section that exists.
    m_pModel->AddColumn(header, alignment);
    const int column = m_pModel->columnCount() - 1;
    setColumnWidth(column, std::max(width, horizontalHeader()->sectionSizeHint(column)));
    // The width is read back from the view, so m_widths starts from what the view really set. It
    // must gain one entry per column, as FitText ignores columns without one.
    m_widths.push_back(columnWidth(column));
}

int CListCtrl::InsertItem(const QString& text, CElement* data) {
    // The row keeps the default bMade, so its text stays as given and the text function is not
    // called for it.
    std::vector<CListCtrlModel::Row> rows(1);
    rows[0].data = data;
    rows[0].texts.append(text);
    AppendItems(std::move(rows));
    return m_pModel->rowCount() - 1;
}

// The texts are measured before the move, which leaves nothing to measure, and the columns are
// widened before the rows appear.
void CListCtrl::AppendItems(std::vector<CListCtrlModel::Row> rows) {
    for (const CListCtrlModel::Row& row : rows) {
        for (int column = 0; column < row.texts.size(); ++column)
            FitText(column, row.texts[column]);
    }
    ApplyWidths();
    m_pModel->AppendRows(std::move(rows));
}

void CListCtrl::SetItemText(int row, int column, const QString& text) {
    if (FitText(column, text))
        ApplyWidths();
    m_pModel->SetText(row, column, text);
}

// A column grows to the widest text it was given and never shrinks, so that no text is cut and the columns
// do not jump when values change.
bool CListCtrl::FitText(int column, const QString& text) {
    if (column >= static_cast<int>(m_widths.size()))
        return false;
    // The text as the item view lays it out (to the next whole pixel), its margins on either side and the
    // grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a style margin of 2, margin is 3, and a text 40.3 pixels wide needs 41 + 6 + 2 = 49
    // pixels.
    const int width =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 2 * margin + 2;
    if (width <= m_widths[static_cast<size_t>(column)])
        return false;
    m_widths[static_cast<size_t>(column)] = width;
    return true;
}

void CListCtrl::ApplyWidths() {
    // Cleared first, so that rows made from now on can queue another call.
    m_bWidthsPending = false;
    for (int column = 0; column < static_cast<int>(m_widths.size()); ++column) {
        // Only widens: a column dragged wider by hand stays so, and one dragged narrower returns
        // to the width its texts need.
        if (columnWidth(column) < m_widths[static_cast<size_t>(column)])
            setColumnWidth(column, m_widths[static_cast<size_t>(column)]);
    }
}

// Reading an unmade row makes it, as the view's own reads do. The row must exist; a column out of
// range gives an empty string.
QString CListCtrl::GetItemText(int row, int column) const { return m_pModel->At(row).texts.value(column); }

// Only the pointer changes; texts already made stay until SetItemText or RemakeRows replaces them.
void CListCtrl::SetItemData(int row, CElement* data) { m_pModel->SetData(row, data); }

CElement* CListCtrl::GetItemData(int row) const { return m_pModel->At(row).data; }

int CListCtrl::FindItem(const CElement* data) const { return m_pModel->Find(data); }

// A single-selection view would move the selection to the next row; the document's selection is empty
// once the element has gone, and so is the list's.
void CListCtrl::DeleteItem(int row) {
    // The current index is tested too, because clearSelection in mousePressEvent leaves it on a
    // row that is no longer selected. Both are cleared while the row still exists.
    if (selectionModel()->isRowSelected(row) || currentIndex().row() == row)
        selectionModel()->clear();
    m_pModel->RemoveRow(row);
}

void CListCtrl::DeleteAllItems() { m_pModel->RemoveAll(); }

int CListCtrl::GetItemCount() const { return m_pModel->rowCount(); }

int CListCtrl::GetSelectedItem() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void CListCtrl::SelectItem(int row) {
    const QModelIndex index = m_pModel->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    viewport()->update();
}

// A press below the last row leaves no row selected, as in the platform's report lists.
void CListCtrl::mousePressEvent(QMouseEvent* event) {
    // The base class handles the press first, so that the selection it makes or keeps can be taken
    // back afterwards.
    QTableView::mousePressEvent(event);
    if (!indexAt(event->position().toPoint()).isValid())
        clearSelection();
}
