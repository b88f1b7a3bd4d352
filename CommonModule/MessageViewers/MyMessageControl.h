#pragma once

#include "MessageRecords.h"
#include "PictureBudget.h"
#include "ScanRecords.h"

#include <QWidget>

namespace Ui {
class MyMessageControl;
}

// One item of a conversation or note pane: a date row above a bubble that
// holds a text, a picture or a fixed image. Sent items stand at the right,
// received ones at the left. Its owner calls the setters that fit the item,
// gives the bubble's layout the fixed-size constraint and inserts it.
// Direction texts mean sent exactly when they are "1". A picture takes its
// shown size from the file's header at once and is decoded off the GUI
// thread; a placeholder of that size shows until then.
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

    // The picture of the last picture setter.
    PictureBudget::State PictureState() const { return m_nPictureState; }

private:
    enum Placement { Sent, Received, Centred };

    void InitCommon();
    void Place(Placement placement);
    void SetTextBubble(const QString& text, bool sent, bool hideDate, const QString& receivedStyle);
    void SetFixedImage(const QString& isSent, const QString& receivedImage, const QString& sentImage);
    // The picture of `path` fitted into `box`; when it cannot be had, the
    // skin's `failedImage` fitted into `failedBox` and `failed` run.
    void ShowPicture(const QString& path, const QSize& box, bool grow, const QString& failedImage,
                     const QSize& failedBox, const std::function<void()>& failed);

    Ui::MyMessageControl* ui;
    QString m_strImagePath;
    PictureBudget::State m_nPictureState = PictureBudget::Pending;
    // Counts the pictures asked for: a late result of an earlier one is dropped.
    quint64 m_nRequest = 0;
};
