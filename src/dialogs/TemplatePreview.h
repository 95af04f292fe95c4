#pragma once

#include "document/TrussTemplate.h"

#include <QWidget>
#include <optional>

// The truss a template makes, drawn to fit the widget: members, joints, supports and the panel loads.
class CTemplatePreview : public QWidget {
    Q_OBJECT
public:
    explicit CTemplatePreview(QWidget* parent = nullptr);

    // None shows an empty frame (the shape cannot be built).
    void SetTemplate(std::optional<CTrussTemplate> shape);
    const std::optional<CTrussTemplate>& Template() const { return m_Template; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CTrussTemplate> m_Template;
};
