#pragma once

#include <QList>
#include <QWidget>

class KVCustomNOButton;
class QBoxLayout;
class QSpacerItem;

enum TAB_CONTROL_STYLE {
    eTabHorizontal = 0,
    eTabVertical = 1,
};

// The column of feature tabs: one KVCustomNOButton per feature, exactly one
// drawn selected. A click on another tab selects it and emits
// signalTabButtonSwitch with its index.
class KVTabControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KVTabControlWidget(QWidget* parent = nullptr);
    KVTabControlWidget(QWidget* parent, TAB_CONTROL_STYLE style);

    void SetTabControlStyle(TAB_CONTROL_STYLE style);
    // The size of the tabs added from now on.
    void SetCustomButtonGeometry(int width, int height);
    // Image names are relative to the skin's image folder. The caption area
    // starts 30 (B: 50) pixels from the top, below the icon of the image.
    void AddFunctionTabButton(const QString& caption, const QString& normal, const QString& hover,
                              const QString& pressed, const QString& selected, const QString& disabled);
    void AddFunctionTabButtonB(const QString& caption, const QString& normal, const QString& hover,
                               const QString& pressed, const QString& selected, const QString& disabled);
    void AddVerticalSpacer();
    // Select a tab without a signal.
    void SetCurrentTabButton(int index);
    void SetDefaultDownBtn(int index);
    void SetEnableStatus(int index, bool enable);
    int GetTabControlBtnNum() const;
    int GetCurrentTabButton() const;

signals:
    void signalTabButtonSwitch(int index);
    void signalTextChange(void* tab, QString text);

public slots:
    void slotChangeTabBtn(int nNewTabBtnIndex);
    void slotLineEditFocusout(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addTab(const QString& caption, const QString (&images)[5], int captionTop);
    bool isTab(int index) const;
    // Draws the tab selected and the old one normal; false when nothing changed.
    bool selectTab(int index);

    int m_nTabHeight = 100;
    int m_nTabWidth = 135;
    int m_nCurrentTab = 0;
    QBoxLayout* m_pLayout = nullptr;
    QSpacerItem* m_pVerticalSpacer = nullptr;
    QList<KVCustomNOButton*> m_tabs;
};
