/*
 * Turns style numbers into fonts and colours and hands out the paths and texts stored by the
 * setters. Set the font name before asking for fonts: each is built from the name held at that
 * moment.
 */
#include "CSkin.h"

bool g_bIsCurrent4k = false;
CSkin gSkin;

namespace {
struct FontEntry
{
    int weight;
    int pixelSize;
};

// The position is the style number, so inserting a row renumbers every later style. Style 3 is
// {75, 14}: bold, 14 pixels high.
constexpr FontEntry kFonts[] = {
    {50, 12}, {50, 11}, {62, 15}, {75, 14}, {50, 11}, {75, 11}, {50, 13}, {75, 13}, {50, 14}, {75, 14},
    {50, 15}, {75, 15}, {50, 16}, {75, 16}, {50, 17}, {75, 17}, {50, 18}, {75, 18}, {50, 19}, {75, 19},
    {50, 20}, {75, 20}, {50, 21}, {75, 21}, {50, 22}, {75, 22}, {50, 24}, {75, 24}, {75, 27}, {50, 28},
};
constexpr int kFontCount = int(sizeof(kFonts) / sizeof(kFonts[0]));
constexpr FontEntry kDefaultFont = {50, 14};
constexpr int kAntialiasedStyle = 28;
} // namespace

CSkin::CSkin() = default;

QFont CSkin::GetFontStyle(CSkin::FontStyle style) const
{
    const int index = int(style);
    const FontEntry entry = (index >= 0 && index < kFontCount) ? kFonts[index] : kDefaultFont;
    // The -1 leaves the point size unset; the size comes from setPixelSize.
    QFont font(m_strFontName, -1, entry.weight, false);
    font.setPixelSize(entry.pixelSize);
    if (index == kAntialiasedStyle)
        font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor CSkin::GetColorStyle(CSkin::ColorStyle style) const
{
    // Numbers 0, 2 and 3 have no case and also end up white.
    switch (int(style)) {
    case 1:
        return QColor(97, 108, 114);
    case 4:
        return QColor(204, 255, 238);
    case 5:
        return QColor(88, 88, 88);
    case 6:
        return QColor(85, 179, 104);
    case 7:
        return QColor(169, 169, 169);
    default:
        return QColor(255, 255, 255);
    }
}

QString CSkin::GetImagePath() const
{
    // The flag is read on every call, so a path fetched before it changes is stale.
    return g_bIsCurrent4k ? m_strImagePath : m_strImagePathEx;
}

QString CSkin::GetBackupPath() const
{
    return m_strBackupPath;
}

QString CSkin::GetTempFilePath() const
{
    return m_strTempFilePath;
}

QString CSkin::GetTitleExText() const
{
    return m_strTitleExText;
}

QString CSkin::GetCheckEmailFormat()
{
    return QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$");
}

void CSkin::SetFontName(const QString& name)
{
    m_strFontName = name;
}

void CSkin::SetImagePath(const QString& path)
{
    m_strImagePath = path;
}

void CSkin::SetImagePathEx(const QString& path)
{
    m_strImagePathEx = path;
}

void CSkin::SetBackupPath(const QString& path)
{
    m_strBackupPath = path;
}

void CSkin::SetTempFilePath(const QString& path)
{
    m_strTempFilePath = path;
}

void CSkin::SetTitleExText(const QString& text)
{
    m_strTitleExText = text;
}
