#pragma once

#include "KVLabel.h"

#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QVector>

#include <memory>

// The label of a WeChat message row. Text mode: SetPaddingWidth and
// SetContent lay the text out in lines by pixel width (KVLabel), always as
// plain text. Picture mode (emoji): "[emoji]" until the first download
// result addressed to this label arrives through LoadPix and its picture
// is decoded off the GUI thread; a ".gif" file plays as an animation, a
// ".jpg" file shows as a still picture, anything else (or a failure) keeps
// "[emoji]". Pictures are decoded at the shown size, and only when their
// declared size is within the picture budget (an animation's frames within
// its frame budget); the labels showing one file share one decode of it,
// and an animation plays only while its label is visible.
class WeChatContentLabel : public KVLabel
{
    Q_OBJECT

public:
    static constexpr int kEmojiSide = 100;

    // The frames of one picture file at the shown size (one for a still picture).
    struct Animation
    {
        QVector<QPixmap> frames;
        QVector<int> delays;
    };

    explicit WeChatContentLabel(QWidget* parent = nullptr);

    // 0 animation, 1 still picture, 2 "[emoji]".
    int PixType() const { return m_nPixType; }
    // The download result has been taken and its picture decoded (or refused).
    bool PixLoaded() const { return m_bPixLoaded; }
    // The frames this label shows, shared with every label of the same file.
    std::shared_ptr<const Animation> SharedAnimation() const { return m_animation; }

signals:
    void labelClicked();

public slots:
    void LoadPix(bool isSuccess, const QString& path, void* pTaskIndex);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotNextFrame();

private:
    void SetPix();
    void ScheduleFrame();
    // The decoded picture of the file (null when it cannot be had).
    void ShowDecoded(const std::shared_ptr<const Animation>& animation);

    QPixmap m_pixmap;
    QString m_strPixPath;
    std::shared_ptr<const Animation> m_animation;
    int m_nFrame = 0;
    QTimer m_frameTimer;
    int m_nPixType = 2;
    bool m_bPixTaken = false;
    bool m_bPixLoaded = false;
};
