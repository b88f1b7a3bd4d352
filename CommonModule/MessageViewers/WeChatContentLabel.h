#pragma once

#include "KVLabel.h"

#include <QMovie>
#include <QPixmap>
#include <QString>

#include <memory>

// The label of a WeChat message row. Text mode: SetPaddingWidth and
// SetContent lay the text out in lines by pixel width (KVLabel), always as
// plain text. Picture mode (emoji): "[emoji]" until the first download
// result addressed to this label arrives through LoadPix; a ".gif" file
// plays as an animation, a ".jpg" file shows as a still picture, anything
// else (or a failure) keeps "[emoji]". Pictures are decoded at the shown
// size, and only when their declared size is within the picture budget (an
// animation's frames within its frame budget); the labels showing one
// animation share its decoder.
class WeChatContentLabel : public KVLabel
{
    Q_OBJECT

public:
    static constexpr int kEmojiSide = 100;

    explicit WeChatContentLabel(QWidget* parent = nullptr);

    // 0 animation, 1 still picture, 2 "[emoji]".
    int PixType() const { return m_nPixType; }
    bool PixLoaded() const { return m_bPixLoaded; }

signals:
    void labelClicked();

public slots:
    void LoadPix(bool isSuccess, const QString& path, void* pTaskIndex);

private:
    void SetPix();

    QPixmap m_pixmap;
    QString m_strPixPath;
    // Shared by every label showing the same file.
    std::shared_ptr<QMovie> m_movie;
    int m_nPixType = 2;
    bool m_bPixLoaded = false;
};
