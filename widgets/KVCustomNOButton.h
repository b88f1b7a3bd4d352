#pragma once

#include <QColor>
#include <QPushButton>
#include <QRect>
#include <QString>

class QMenu;

enum BUTTON_STATE {
    eBtnNormal = 0,
    eBtnHover = 1,
    eBtnPressed = 2,
    eBtnSelected = 3, // the current tab, or latched by the owner
    eBtnDisabled = 4,
};

// A push button painted from five state images and five caption colours,
// with its own caption rectangle, font and alignment, and a state the owner
// can latch (SetBtnState): a latched button returns to "selected" when the
// pointer leaves. Space, Return and Escape are swallowed.
class KVCustomNOButton : public QPushButton
{
    Q_OBJECT
    // Where and how the caption is painted (empty while the standard look is
    // painted), for checks that captions fit.
    Q_PROPERTY(QRect captionRect READ GetCaptionRect)
    Q_PROPERTY(int captionFlags READ GetCaptionFlags)

public:
    explicit KVCustomNOButton(QWidget* parent = nullptr);

    // Image names relative to the skin's image folder; an empty name paints
    // the standard push button in that state.
    void SetCustomButtonBkFileName(const QString& normal, const QString& hover, const QString& pressed,
                                   const QString& selected, const QString& disabled);
    void SetCustomButtonTextColor(const QColor& normal, const QColor& hover, const QColor& pressed,
                                  const QColor& selected, const QColor& disabled);
    void SetCustomButtonTextPos(const QRect& rect);
    void SetBtnTextFont(const QFont& font);
    void SetCustomButtonTextAlignmentStyle(Qt::Alignment alignment);
    void SetCustomButtonTextAlignmentStyle(int alignment);
    void SetCustomButtonGeometry(int width, int height);
    void SetBtnState(BUTTON_STATE state);
    void SetCustomButtonEnable(bool enable);
    void SetEditMark(bool mark);
    void SetContextMenu(QMenu* menu);

    QRect GetCaptionRect() const;
    int GetCaptionFlags() const;

    // The number signalClickBtn carries.
    void SetIndex(int index);
    int GetIndex() const;

signals:
    void signalClickBtn(int index);
    void signalDoubleClicked();
    void signalTextChange(QString text);

private slots:
    void slotClickBtn();

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum EffectFlag { HoverEffect = 2, PressEffect = 16 };

    QColor m_textColors[5];
    QString m_bkFileNames[5];
    int m_nIndex = -1;
    int m_nEffectFlags = 51;
    BUTTON_STATE m_eDrawState = eBtnNormal;
    BUTTON_STATE m_eLatchedState = eBtnNormal;
    QRect m_textRect = QRect(QPoint(0, 0), QPoint(99, 99));
    Qt::Alignment m_textAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    QMenu* m_pContextMenu = nullptr;
    bool m_bEditMark = false;
};
