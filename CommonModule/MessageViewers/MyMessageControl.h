#pragma once

#include "MessageRecords.h"
#include "ScanRecords.h"

#include <QWidget>

namespace Ui {
class MyMessageControl;
}

// One item of a conversation or note pane: a date row above a bubble that
// holds a text, a picture or a fixed image. Sent items stand at the right,
// received ones at the left. Its owner calls the setters that fit the item,
// gives the bubble's layout the fixed-size constraint and inserts it.
// Direction texts mean sent exactly when they are "1".
class MyMessageControl : public QWidget
{
    Q_OBJECT

public:
    MyMessageControl(SMS_MESSAGE message, QWidget* parent = nullptr);
    MyMessageControl(OTHER_APP_INFO message, QWidget* parent = nullptr);
    // The note form: no date row.
    explicit MyMessageControl(QWidget* parent = nullptr);
    ~MyMessageControl() override;

    void SetDate(QString date);
    void SetSMSTextData(QString text, QString isSent, bool hideDate, int);
    void SetWhatsAppTextData(QString text, bool isSent, bool hideDate);
    void SetSmsImage(QString path, QString isSent, bool, int);
    void setVideoShow(const QString& isSent, const QString&);
    void setVoiceShow(const QString& isSent, const QString&);
    void setBusinessCard(const QString& isSent, const QString&);
    // One part of a note: its text, or its picture decoded at most 90 x 120.
    void setNoteShow(STNoteRecord* record, bool);
    void SetNoteTextData(QString text, bool);
    void SetTextBackgroundcolor(QString color);

private:
    enum Placement { Sent, Received, Centred };

    void InitCommon();
    void Place(Placement placement);
    void SetTextBubble(const QString& text, bool sent, bool hideDate, const QString& receivedStyle);
    void SetFixedImage(const QString& isSent, const QString& receivedImage, const QString& sentImage);

    Ui::MyMessageControl* ui;
    QString m_strImagePath;
};
