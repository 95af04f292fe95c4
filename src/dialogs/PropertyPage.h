#pragma once

#include <QString>
#include <QWidget>
#include <optional>

// One page of a property sheet. Its controls are made when its tab is first shown; on every activation it
// shows its values in them, and it takes them back, checked, when it is left, applied or closed with OK.
class CPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit CPropertyPage(const QString& caption, QWidget* parent = nullptr);

    const QString& Caption() const { return m_strCaption; }
    // The page's controls exist: it has been shown at least once.
    bool IsCreated() const { return m_bCreated; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified = true);

    // Steps the sheet runs. Create makes the controls once; OnKillActive answers false, after showing the
    // refusal with the focus on the offending control, when the page may not be left.
    void Create();
    virtual void OnSetActive();
    virtual bool OnKillActive();
    virtual void OnApply();

signals:
    void ModifiedChanged();

protected:
    // A refused control: the message the user is shown and where the focus goes.
    struct Refusal {
        QString message;
        QWidget* control = nullptr;
    };

    virtual void OnInitDialog() = 0;
    // The values into the controls.
    virtual void LoadFields() = 0;
    // The controls into the values, in the order of the checks; the first refused control stops it.
    virtual std::optional<Refusal> SaveFields() = 0;

private:
    QString m_strCaption;
    bool m_bCreated = false;
    bool m_bFirstActivation = true;
    bool m_bModified = false;
};
