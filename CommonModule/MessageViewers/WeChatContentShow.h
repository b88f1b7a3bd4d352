#pragma once

#include "MessageRecords.h"
#include "PictureBudget.h"

#include <QString>
#include <QWidget>

#include <functional>

class KVWechatView;
class QLabel;

namespace Ui {
class WeChatContentShow;
}

// One message of a WeChat conversation column: its date, and the message on
// the left (received) or the right (sent) as the kind operation chosen by
// its type shows it, with the message's own box beside it (hidden for a
// deleted message). A tick writes the message's flag and its driver item's
// selected flag, then lets the viewer recompute the conversation. Every
// text of the device is shown as plain text.
class WeChatContentShow : public QWidget
{
    Q_OBJECT

public:
    WeChatContentShow(WeChatSMSBase* message, KVWechatView* viewer, QString key, QWidget* parent = nullptr);
    ~WeChatContentShow() override;

    // The look of the rows' boxes, set once on the widget that holds the
    // rows: a style sheet per box is parsed again for every row.
    static QString BoxStyle();

    void SetDate(QString date);
    // Whether the message's box is checked.
    bool getCheckBoxState() const;
    void setCheckedContent(bool checked);
    // Chooses the kind operation by the message type.
    void ShowMessage();

    void SetWeChatTextData(QString text, QString accept, bool unused);
    void setVoiceShow(const QString& accept, const bool& deleted);
    void setVoiceCallsShow(const QString& accept, const bool& deleted);
    void setRedBagShow(const QString& accept, const bool& deleted);
    void setLocationShow(const QString& accept, const bool& deleted);
    void setBusinessCard(const QString& accept, const bool& deleted);
    void setTransferShow(WeChatSMSInfo* message);
    void SetNetPhoneshow(WeChatSMSBase* message);
    void setWeChatDocumentShow(WeChatSMSInfo* message);
    void setPdfShow(const int& accept, const bool& deleted);
    void setDocShow(const int& accept, const bool& deleted);
    void setPPTShow(const int& accept, const bool& deleted);
    void setXlsShow(const int& accept, const bool& deleted);
    void setZipShow(const int& accept, const bool& deleted);
    void SetAccountTextData(WeChatSMSInfo* message);
    void setWeChatImageShow(WeChatSMSBase* message);
    void setWeChatVideoShow(WeChatSMSBase* message);
    void SetWeChatEmjoi(WeChatSMSBase* message);

    WeChatSMSBase* Message() const { return m_pMessage; }
    // The picture of an image or video row.
    PictureBudget::State PictureState() const { return m_nPictureState; }

public slots:
    void slotCheckBox(int stateValue);
    void slotLabelClicked();

private:
    void Init();
    QWidget* ActiveBox() const;
    // The message to the left (received) or right (sent) by its spacers.
    void SetSide(bool received, bool align = true);
    void WhiteStrip(const char* radius);
    void ClearMargins();
    // A kind shown as one picture of its own in the content label.
    void ShowPicture(bool received, bool deleted, const char* receivedImage, const char* sentImage,
                     int receivedMargin, int sentMargin, const QSize& size);
    void ShowDocumentIcon(int accept, bool deleted, const char* receivedImage, const char* sentImage, bool zip);
    // Sizes the content label to the picture of a file fitted into the
    // bounds, shows a placeholder, and the picture once decoded at that
    // size off the GUI thread (`failed` runs when the decode fails); false,
    // with nothing done, when the picture's header is unreadable or
    // declares more than the picture budget.
    bool ShowScaled(const QString& path, const QSize& bounds, const std::function<void()>& failed);

    Ui::WeChatContentShow* ui;
    QString m_strImagePath;
    QString m_strKey;
    WeChatSMSBase* m_pMessage;
    KVWechatView* m_pViewer;
    PictureBudget::State m_nPictureState = PictureBudget::Failed;
};
