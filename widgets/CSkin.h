#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// Set once at start-up: the screen is a high-density (4K) one, so images come
// from the double-size folder.
extern bool g_bIsCurrent4k;

// The look of the program in one place: the font family, the numbered font
// and colour styles, the image folder for the current screen and the two
// working folders. The program has one instance, gSkin.
class CSkin
{
public:
    // Numbers 0 to 29; any other number gives the font of style 8.
    enum FontStyle : int {};
    // Numbers 0 to 7; any other number gives white.
    enum ColorStyle : int {};

    CSkin();

    QFont GetFontStyle(CSkin::FontStyle style) const;
    QColor GetColorStyle(CSkin::ColorStyle style) const;
    // The image folder for the current screen, ending in "/".
    QString GetImagePath() const;
    QString GetBackupPath() const;
    QString GetTempFilePath() const;
    QString GetTitleExText() const;
    static QString GetCheckEmailFormat();

    void SetFontName(const QString& name);
    void SetImagePath(const QString& path);
    void SetImagePathEx(const QString& path);
    void SetBackupPath(const QString& path);
    void SetTempFilePath(const QString& path);
    void SetTitleExText(const QString& text);

private:
    QString m_strFontName;
    QString m_strImagePath;   // 4K screens
    QString m_strImagePathEx; // other screens
    QString m_strBackupPath;
    QString m_strTempFilePath;
    QString m_strTitleExText;
};

extern CSkin gSkin;
