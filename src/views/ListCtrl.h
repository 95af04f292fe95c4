#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <vector>

class CElement;

// The rows of a report list: texts per column and the element each row shows.
class CListCtrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        CElement* data = nullptr;
        QStringList texts;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void AddColumn(const QString& header, Qt::Alignment alignment);
    void AppendRows(std::vector<Row> rows);
    void RemoveRow(int row);
    void RemoveAll();
    void SetText(int row, int column, const QString& text);
    void SetData(int row, CElement* data) { m_rows[row].data = data; }
    const Row& At(int row) const { return m_rows[row]; }
    int Find(const CElement* data) const;

private:
    QStringList m_headers;
    std::vector<Qt::Alignment> m_alignments;
    std::vector<Row> m_rows;
};

// A report-style list with grid lines, whole-row single selection and one element per row.
class CListCtrl : public QTableView {
    Q_OBJECT
public:
    CListCtrl(unsigned id, QWidget* parent);

    void InsertColumn(const QString& header, int width, Qt::Alignment alignment);
    // Appends a row; its other columns start empty.
    int InsertItem(const QString& text, CElement* data);
    void AppendItems(std::vector<CListCtrlModel::Row> rows);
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
    CListCtrlModel* m_pModel;
};
