#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class CElement;

// The rows of a report list: texts per column and the element each row shows. A row of an element may come
// without texts; they are made from the element when the view first asks for them, so that a long list costs
// only the rows on screen.
class CListCtrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        CElement* data = nullptr;
        QStringList texts;
        // Whether the texts are made, and whether they are to carry units when they are.
        bool bMade = true;
        bool bWithUnits = false;
    };
    using RowTexts = std::function<QStringList(const CElement& element, bool withUnits)>;
    using RowMade = std::function<void(const QStringList& texts)>;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void AddColumn(const QString& header, Qt::Alignment alignment);
    void SetRowTexts(RowTexts texts) { m_texts = std::move(texts); }
    // Told of every row's texts when they are made on the first look.
    void SetRowMade(RowMade made) { m_made = std::move(made); }
    void AppendRows(std::vector<Row> rows);
    // Rows of the elements, their texts made when asked for.
    void AppendElements(const std::vector<CElement*>& elements);
    // The first rows show the elements given, in their order, with texts made anew when asked for.
    void RemakeRows(const std::vector<CElement*>& elements, bool withUnits);
    void RemoveRow(int row);
    void RemoveAll();
    void SetText(int row, int column, const QString& text);
    void SetData(int row, CElement* data) { m_rows[row].data = data; }
    const Row& At(int row) const;
    int Find(const CElement* data) const;

private:
    Row& Made(int row) const;

    QStringList m_headers;
    std::vector<Qt::Alignment> m_alignments;
    // The texts a row shows are made on the first look, which may be through a const view.
    mutable std::vector<Row> m_rows;
    RowTexts m_texts;
    RowMade m_made;
};

// A report-style list with grid lines, whole-row single selection and one element per row.
class CListCtrl : public QTableView {
    Q_OBJECT
public:
    CListCtrl(unsigned id, QWidget* parent);

    // The column is at least as wide as asked and as its header; it widens to every text it is given or
    // that a row makes when it is first shown.
    void InsertColumn(const QString& header, int width, Qt::Alignment alignment);
    // Appends a row; its other columns start empty.
    int InsertItem(const QString& text, CElement* data);
    void AppendItems(std::vector<CListCtrlModel::Row> rows);
    // Rows whose texts the function makes from their elements when they are first shown.
    void SetRowTexts(CListCtrlModel::RowTexts texts) { m_pModel->SetRowTexts(std::move(texts)); }
    void AppendElements(const std::vector<CElement*>& elements) { m_pModel->AppendElements(elements); }
    void RemakeRows(const std::vector<CElement*>& elements, bool withUnits) {
        m_pModel->RemakeRows(elements, withUnits);
    }
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetItemData(int row, CElement* data);
    CElement* GetItemData(int row) const;
    // The row whose item data is the element, or -1.
    int FindItem(const CElement* data) const;
    void DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const;
    // The selected row, or -1.
    int GetSelectedItem() const;
    // Makes the row the selected and focused one and scrolls it into view.
    void SelectItem(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Whether the column had to widen for the text; m_widths keeps the widths the texts need.
    bool FitText(int column, const QString& text);
    void ApplyWidths();

    CListCtrlModel* m_pModel;
    // The widest each column has needed, in pixels.
    std::vector<int> m_widths;
    bool m_bWidthsPending = false;
};
